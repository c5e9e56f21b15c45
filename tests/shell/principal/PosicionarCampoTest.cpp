/*
 * Checks where PosicionarCampo takes the user for a given code, and what happens when the current
 * sheet changes. The tests set the state of quadro(), trigger the action, and compare the calls
 * recorded in chamadas, order included, or the sheet that ends up current. quadro() keeps its
 * state between the rows of a table, so the loops set what each row depends on and clear chamadas
 * before they act.
 */
#include "shell/PrincipalTeste.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/declaracao/Resumo.h"

namespace {
using P = TPaginaDeclaracao;

struct Caso
{
    uint8_t codigo;
    // Empty, 0 and 1 are three separate cases. Code 4 from TsInformacoes records nothing when this
    // is empty, and moves to TsFundos when it is 0.
    std::optional<int> tipoFonte;
    P pagina;
    QString valor;
    QStringList chamadas;
};

const QString V = QStringLiteral("12345678909");

const QList<Caso> &casos()
{
    // Built on the first call, when V is already initialised. The 7 in the expected texts is the
    // first argument the loop passes, and the code and value can appear beside it: code 54 gives
    // PlanoSaude 7 54 and then V. Code 2 is listed with two starting sheets, since from
    // TsComprovante it must record no Pagina call, while from TsInformacoes the Pagina call comes
    // first.
    static const QList<Caso> lista{
        {1, 0, P::TsInformacoes, V, {}},
        {45, 0, P::TsInformacoes, V, {}},
        {49, 0, P::TsInformacoes, V, {}},
        {0, {}, P::TsInformacoes, V, {"Comprovante " + V}},
        {3, {}, P::TsComprovante, V, {"Comprovante " + V, "CarregaComprovante"}},
        {2, {}, P::TsComprovante, V, {"Beneficiario FrBeneficiariosZelm " + V}},
        {2, {}, P::TsInformacoes, V, {"Pagina TsBeneficiariosZelm", "Beneficiario FrBeneficiariosZelm " + V}},
        {27,
         {},
         P::TsInformacoes,
         V,
         {"Pagina TsBeneficiariosZelm", "Beneficiario FrBeneficiariosZelm " + V,
          "Foca FrBeneficiariosZelm TSSubJudice DgsSubJudiceDeducoes"}},
        {51,
         {},
         P::TsResumo,
         V,
         {"Pagina TsBeneficiariosZelm", "Beneficiario FrBeneficiariosZelm " + V, "Entra FrBeneficiariosZelm",
          "Foca FrBeneficiariosZelm TsRendimentosIsentos edtAnualOutros"}},
        {4, {}, P::TsInformacoes, V, {}},
        {30, {}, P::TsInformacoes, V, {}},
        {4, 0, P::TsInformacoes, V, {"Pagina TsFundos"}},
        {28,
         0,
         P::TsInformacoes,
         "11222333000181",
         {"Pagina TsFundos", "Anexo FrBeneficiariosAnexo 11222333000181 0",
          "Foca FrBeneficiariosAnexo  DeCnpjFundo"}},
        {33,
         1,
         P::TsInformacoes,
         "0",
         {"Pagina TsAdvogado", "Anexo FrBeneficiariosAdv 7 1",
          "Foca FrBeneficiariosAdv TSRendimentosTrib DgrRendimentosDeducoes"}},
        {59,
         0,
         P::TsInformacoes,
         V,
         {"Pagina TsFundos", "Anexo FrBeneficiariosAnexo 7 0", "Beneficiario FrBeneficiariosAnexo " + V,
          "Refaz FrBeneficiariosAnexo", "Foca FrBeneficiariosAnexo TsRendimentosIsentos edtAnualOutros"}},
        {5, 1, P::TsInformacoes, V, {"Pagina TsAdvogado"}},
        {5, 1, P::TsComprovante, V, {"Anexo FrBeneficiariosAdv 7 1", "Beneficiario FrBeneficiariosAdv " + V}},
        {36,
         1,
         P::TsInformacoes,
         V,
         {"Pagina TsAdvogado", "Anexo FrBeneficiariosAdv 7 1", "Foca FrBeneficiariosAdv  DeCpfCnpjAdvogado"}},
        {43,
         1,
         P::TsInformacoes,
         V,
         {"Pagina TsAdvogado", "Anexo FrBeneficiariosAdv 7 1", "Beneficiario FrBeneficiariosAdv " + V,
          "Foca FrBeneficiariosAdv TSSubJudice DgsSubJudiceDeducoes"}},
        {7, {}, P::TsInformacoes, V, {"Pagina tsRemessa", "Remessa 7 7 " + V}},
        {10, {}, P::TsResumo, V, {"Pagina TsInformacoes", "Foca FrInformacoesZelm  DeNome"}},
        {11, {}, P::TsResumo, V, {"Pagina TsInformacoes"}},
        {46, {}, P::TsResumo, V, {"Pagina TsInformacoes", "Foca FrInformacoesZelm  EdDataEvento"}},
        {44, {}, P::TsInformacoes, V, {"Comprovante " + V, "Pagina TsComprovante"}},
        {54, {}, P::TsInformacoes, V, {"Pagina tsPlanoSaude", "PlanoSaude 7 54 " + V}},
        {57, {}, P::TsInformacoes, V, {"Pagina tsRraDeclarante", "Rra 7 " + V + " 57"}},
        {58, {}, P::TsInformacoes, V, {"Pagina tsRraJustica", "Rra 7 " + V + " 58"}},
    };
    return lista;
}
} // namespace

class PosicionarCampoTest : public TesteFoPrincipal
{
};

TEST_F(PosicionarCampoTest, CadaCodigoLevaAoSeuLugar)
{
    TZelm2016 &janela = principal();
    for (const Caso &caso : casos()) {
        SCOPED_TRACE(testing::Message()
                     << "codigo " << int(caso.codigo) << " pagina " << NomePagina(caso.pagina).toStdString());
        quadro().tipoFonte = caso.tipoFonte;
        quadro().pagina = caso.pagina;
        quadro().chamadas.clear();
        janela.PosicionarCampo(QStringLiteral("7"), caso.valor, caso.codigo);
        EXPECT_EQ(caso.chamadas, quadro().chamadas);
    }
}

TEST_F(PosicionarCampoTest, ComprovanteQueNaoConfirmaPrendeAPagina)
{
    TZelm2016 &janela = principal();
    quadro().pagina = P::TsComprovante;
    quadro().confirma = false;
    janela.PosicionarCampo(QStringLiteral("1"), V, 23);
    // The beneficiary is still looked up, but no Pagina or Foca call follows, so the sheet stays
    // where it was.
    EXPECT_EQ(QStringList{"Beneficiario FrBeneficiariosZelm " + V}, quadro().chamadas);
    EXPECT_EQ(P::TsComprovante, quadro().pagina);
}

TEST_F(PosicionarCampoTest, ErroDoCodigoCincoNoComprovanteLevaAosProcessos)
{
    TZelm2016 &janela = principal();
    quadro().tipoFonte = 1;
    quadro().pagina = P::TsComprovante;
    quadro().falhaAnexo = true;
    janela.PosicionarCampo(QStringLiteral("7"), V, 5);
    // Without the failure, the table's row for code 5 on this sheet records no Pagina call. The
    // failed Anexo is what sends the user to TsAdvogado.
    EXPECT_EQ(P::TsAdvogado, quadro().pagina);
}

TEST_F(PosicionarCampoTest, MudancaDePaginaDaAjudaEFocoDaFicha)
{
    struct CasoPagina
    {
        P pagina;
        // Name of the control that has the focus beforehand. On TsInformacoes, DeCnpjFundo makes
        // the focus move to DeNome, while DeEmail leaves it alone.
        QString ativo;
        // Controls that refuse the focus. On TsComprovante the refusal of edtPrevOficial must lead
        // to a second try, on grdNatRendPJ.
        QStringList recusa;
        QStringList chamadas;
    };
    const QList<CasoPagina> casosPagina{
        {P::TsInformacoes, "DeCnpjFundo", {}, {"Ajuda 12000", "Foca FrInformacoesZelm  DeNome"}},
        {P::TsInformacoes, "DeEmail", {}, {"Ajuda 12000"}},
        {P::TsBeneficiariosZelm, "", {}, {"Ajuda 12010", "Foca FrBeneficiariosZelm  DblcCodRet"}},
        {P::TsFundos, "", {}, {"Ajuda 50100", "Foca FrBeneficiariosAnexo  DeCnpjFundo"}},
        {P::TsAdvogado, "", {}, {"Ajuda 50500"}},
        {P::TsComprovante, "", {}, {"Ajuda 50300", "Foca FrComprovante  edtPrevOficial"}},
        {P::TsComprovante,
         "",
         {"edtPrevOficial"},
         {"Ajuda 50300", "Foca FrComprovante  edtPrevOficial", "Foca FrComprovante  grdNatRendPJ"}},
        {P::tsRemessa, "", {}, {}},
    };
    // Called for its effect alone, as the result is dropped: the loop then works through quadro()
    // and doesn't call the window itself.
    principal();
    for (const CasoPagina &caso : casosPagina) {
        SCOPED_TRACE(NomePagina(caso.pagina).toStdString());
        quadro().pagina = caso.pagina;
        quadro().controleAtivo = caso.ativo;
        quadro().recusaFoco = caso.recusa;
        quadro().chamadas.clear();
        quadro().mudouPagina();
        EXPECT_EQ(caso.chamadas, quadro().chamadas);
    }
}

TEST_F(PosicionarCampoTest, ResumoDesatualizadoERecusadoVoltaAPaginaAnterior)
{
    int recalculos = 0;
    // Replaces the recalculation with one that counts its runs and returns 2, the result this test
    // treats as a refusal.
    ServicosPrincipal().ExecutaCalculaResumo = [&recalculos](TZelm &) {
        ++recalculos;
        return 2;
    };
    principal().DeclaracaoAtual().GetResumoTotal().SetOk(0);
    quadro().pagina = P::TsResumo;
    quadro().mudouPagina();
    EXPECT_EQ(1, recalculos);
    // Nothing clears chamadas in this test, so the list must hold these three calls and nothing
    // else since the setup. The focus still goes to PgResumo after the step back to the previous
    // sheet.
    EXPECT_EQ((QStringList{"Ajuda 50200", "PaginaAnterior", "Foca FrResumo  PgResumo"}), quadro().chamadas);
    EXPECT_FALSE(EstadoProcesso::ComandoEmAndamento);
}
