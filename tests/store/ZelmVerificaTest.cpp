/*
 * Runs the verification of a whole declaration and compares what it shows and finds. A test
 * prepares a declaration and its database rows, largely through the insert procedures, and then
 * verifica() walks the sections and writes to m_quadro, a frame that records rows, findings and
 * counts. Each section leaves either a row marked as free of findings or headings with the
 * findings under them, and a blank row closes the walk. Errors make the walk fail, warnings alone
 * do not, and a stop by the frame also counts as failure. Two plain tests check the rules for
 * registration digits and birth dates without a declaration.
 */
#include "domain/anexos/DependentePlanoSaude.h"
#include "domain/anexos/RegistroAns.h"
#include "domain/verificacao/VerificaAnexos.h"
#include "store/ItensTeste.h"
#include "store/QuadroVerificaTeste.h"
#include "store/VerificaAnexos.h"
#include "support/ConteudoBanco.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// The blank row that closes a walk, even one that was stopped.
const QString Linha18 = QString(18, QLatin1Char(' '));
// The first two characters of a row are a mark, not text: "20" is a section without findings, "10"
// the heading of one that has some. Other headings use 09, 11, 13 or 30.
const QString IdentificacaoOk = QStringLiteral("20Identificação do declarante");
const QString IdentificacaoPendente = QStringLiteral("10Identificação do declarante");
const QString ResponsavelOk = QStringLiteral("20Responsável pelo preenchimento da declaração");
const QString RespCnpjOk = QStringLiteral("20Responsável perante o CNPJ");
const QString RespCnpjPendente = QStringLiteral("10Responsável perante o CNPJ");
const QString BeneficiariosOk = QStringLiteral("20Beneficiários");
const QString BeneficiariosPendente = QStringLiteral("10Beneficiários");
const QString RraDeclaranteOk = QStringLiteral("20Rendimentos recebidos acumuladamente - Declarante");
const QString PlanoSaudeOk = QStringLiteral("20Plano privado de assistência à saúde - coletivo empresarial");
const QString ExteriorOk = QStringLiteral("20Rendimentos pagos a residentes ou domiciliados no exterior");
const QString FundosOk = QStringLiteral("20Fundo ou clube de investimento");
const QString ProcessosOk = QStringLiteral("20Justiça do trabalho/federal/estadual/Distrito Federal");
const QString RraJusticaOk = QStringLiteral("20Rendimentos recebidos acumuladamente - Justiça");

QString ni(const QString &base)
{
    return base + TNi::CalculaDigitosNi(base);
}

// Six characters ending in the check digit of the first five.
QString registroAns(const QString &cinco)
{
    // For "12345" the digit is 5, which gives "123455"; the tests that want a wrong registration
    // use "123450".
    return cinco + CalculaDigitoRegistroAns(cinco);
}

// Starts each test from a declaration whose responsible persons pass, so that a finding comes from
// what the test itself adds or breaks.
class ZelmVerificaTest : public TesteComItens
{
protected:
    ZelmVerificaTest() { responsaveis(m_declaracao); }

    // A responsible person and a responsible before the CNPJ without fault.
    static void responsaveis(TZelm &declaracao)
    {
        // Works on the declaration it is given, because one test builds declarations of its own
        // and needs the same valid persons there.
        TResponsavel &responsavel = declaracao.GetResponsavel();
        responsavel.SetNi(ni(QStringLiteral("123456789")));
        responsavel.Nome().SetTexto(QStringLiteral("JOSE DA SILVA"));
        responsavel.Fone().Ddd().SetTexto(QStringLiteral("61"));
        responsavel.Fone().Numero().SetTexto(QStringLiteral("33334444"));
        responsavel.Email().SetTexto(QStringLiteral("resp@exemplo.com.br"));
        declaracao.GetRespCnpj().SetNi(ni(QStringLiteral("987654321")));
    }

    // The walk with a fresh limited list, as the frame runs it.
    bool verifica()
    {
        TErros lista(true);
        // The declaration keeps a pointer to this local list, so it has to be set back to null
        // before the function returns. Catching each exception below makes sure that the reset is
        // reached, and turns the exception into a test failure that shows the messages.
        m_declaracao.SetErros(&lista);
        TVerificaAnexosZelm anexos(m_declaracao);
        bool resultado = false;
        try {
            // Rows and findings go to m_quadro and the number of items checked to m_contador.
            // Neither is cleared here, so a second walk in the same test adds to what the first
            // one left.
            resultado = m_declaracao.Verifica(lista, m_quadro, m_contador, anexos);
        } catch (const std::exception &erro) {
            ADD_FAILURE() << erro.what() << " " << mensagens().join(u'|').toStdString();
        } catch (...) {
            ADD_FAILURE() << mensagens().join(u'|').toStdString();
        }
        m_declaracao.SetErros(nullptr);
        return resultado;
    }

    // Saves a beneficiary item that draws no finding: with income and tax in month 1 it avoids the
    // finding about amounts that are all zero.
    void salvaItem(const QString &base, const QString &nome)
    {
        auto item = std::make_unique<TZelmItem>(m_declaracao, m_declaracao);
        item->CodigoRetencao().SetCodigo(QStringLiteral("0561"));
        item->Beneficiario().SetNi(ni(base));
        item->Beneficiario().Nome().SetTexto(nome);
        item->Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(3000));
        item->Tributaveis().GetImpostoRetido(1).SetValor(Dinheiro::deInteiro(100));
        itens().SalvaItem(*item);
    }

    // Statements on the declaration's file in a transaction of their own,
    // committed at once; the first output of the last one.
    QVariant executa(const QString &sql, const QVariantList &parametros = {})
    {
        // Works on the file by its path instead of through the declaration's objects, so the walk
        // meets these rows as stored data.
        return ExecutaNoArquivo(m_arquivo, sql, parametros);
    }

    // Returns the key of the new operator, which titular() needs. The base is a CNPJ without check
    // digits, 12 digits long, and the registration is stored unchecked, so a wrong one can be
    // planted.
    int operadora(const QString &base, const QString &registro, const QString &nome)
    {
        return executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_OPERADORA(?, ?, ?, ?)"),
                       {QStringLiteral("2"), base, registro, nome})
            .toInt();
    }
    // Hangs a holder on an operator by its key and returns the holder's own key for dependente().
    // A valor of 0 is how the tests make a holder with nothing paid.
    int titular(int operadora, const QString &base, double valor, const QString &nome)
    {
        return executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_TITULAR(?, ?, ?, ?, ?)"),
                       {operadora, QStringLiteral("1"), base, valor, nome})
            .toInt();
    }
    // The birth date is passed as year, month and day, "20050310". Null is accepted for the base
    // and for the date, to plant a dependant that lacks them.
    int dependente(int titular, const QVariant &base, const QVariant &nascimento, double valor,
                   const QString &nome)
    {
        // The kind of person follows the base: without a CPF both columns are null, never a kind
        // without a number.
        return executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_DEPENDENTE(?, ?, ?, ?, ?, ?, ?)"),
                       {titular, base.isNull() ? QVariant() : QVariant(QStringLiteral("1")), base,
                        QStringLiteral("03"), nascimento, valor, nome})
            .toInt();
    }
    // Each beneficiary abroad of the fixture has a NIF of its own.
    QString proximoNif() { return QStringLiteral("NIF%1").arg(++m_nifs); }
    // Returns the key of the beneficiary abroad. The row has no payment yet, which the walk
    // reports as 222 unless valorRemessa() or valorCom() adds one.
    int remessa(const QString &nome, const QString &telefone = QString())
    {
        return executa(QStringLiteral(
                           "EXECUTE PROCEDURE INCLUI_REMESSA(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?)"),
                       {proximoNif(), 249, QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("N"),
                        QVariant(), QVariant(), nome, QVariant(), QStringLiteral("MAIN STREET"),
                        QStringLiteral("10"), QVariant(), QVariant(), QVariant(), QStringLiteral("BOSTON"),
                        telefone, QVariant()})
            .toInt();
    }
    // Adds a payment of 1000 to the beneficiary whose key is given. The tax may be null, which is
    // itself something for the walk to report.
    void valorRemessa(int remessa, const QVariant &irrf)
    {
        executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_VL_REMESSA(?, ?, ?, ?, ?, ?, ?)"),
                {QDate(2015, 3, 10), QStringLiteral("0473"), 110, 10, 1000.0, irrf, remessa});
    }
    // A beneficiary abroad without fault but for the columns given, by
    // their position in INCLUI_REMESSA.
    int remessaCom(std::initializer_list<std::pair<int, QVariant>> colunas)
    {
        // Positions used by the tests: 0 NIF, 1 country, 2 kind of person, 5 and 6 kind and number
        // of the CPF or CNPJ, 7 name, 8 relation, 9 street, 11 complement, 12 district, 14 city
        // and 16 state. The order must stay that of the procedure's parameters, since the callers
        // name columns by these numbers.
        QVariantList valores{proximoNif(),
                             249,
                             QStringLiteral("1"),
                             QStringLiteral("N"),
                             QStringLiteral("N"),
                             QVariant(),
                             QVariant(),
                             QStringLiteral("JOHN SMITH"),
                             QVariant(),
                             QStringLiteral("MAIN STREET"),
                             QStringLiteral("10"),
                             QVariant(),
                             QVariant(),
                             QVariant(),
                             QStringLiteral("BOSTON"),
                             QVariant(),
                             QVariant()};
        // The position indexes the list directly and must lie between 0 and 16; if one is given
        // twice, the later value holds.
        for (const auto &[posicao, valor] : colunas)
            valores[posicao] = valor;
        return executa(QStringLiteral(
                           "EXECUTE PROCEDURE INCLUI_REMESSA(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?)"),
                       valores)
            .toInt();
    }
    // A payment without fault but for the columns given, by their position
    // in INCLUI_VL_REMESSA.
    void valorCom(int remessa, std::initializer_list<std::pair<int, QVariant>> colunas)
    {
        // Positions used by the tests: 1 revenue code, 2 income type, 3 form of taxation, 5 tax
        // withheld. The last is the key of the beneficiary abroad, so it should not be overridden.
        // The defaults form a payment that draws no finding.
        QVariantList valores{QDate(2015, 3, 10), QStringLiteral("0473"), 110, 10, 1000.0, 150.0, remessa};
        for (const auto &[posicao, valor] : colunas)
            valores[posicao] = valor;
        executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_VL_REMESSA(?, ?, ?, ?, ?, ?, ?)"), valores);
    }
    // Whether the walk reported the message on that field of that row.
    bool achou(uint16_t codigo, int campo, int remessa, uint8_t objeto) const
    {
        // A finding carries the field number and the owner's key as text. The object tells the
        // levels apart: 7 is the beneficiary abroad and 8 a payment. A payment's finding is filed
        // under the key of its beneficiary, so this cannot tell two payments of one beneficiary
        // apart.
        for (const AchadoRegistrado &achado : m_quadro.comCodigo(codigo))
            if (achado.quemEh == QString::number(campo) && achado.aQuemPertence == QString::number(remessa) &&
                achado.objeto == objeto)
                return true;
        return false;
    }

    // An accumulated-income item with income in January; `meses` months
    // of entitlement.
    void rra(const QString &tipo, const QString &base, const QString &nome, const QVariant &processo,
             double meses, double rendimento = 5000.0)
    {
        // The item takes its name from this table. MATCHING updates a row that already exists, so
        // several items may share a CPF.
        executa(QStringLiteral("UPDATE OR INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                               "VALUES ('1', ?, ?) MATCHING (IN_PF_PJ, NR_PF_PJ)"),
                {base, nome});
        // The key goes in as 0 and the database replaces it. A null processo plants an item
        // without a process, and 0 in meses one with income but no months.
        executa(
            QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, "
                           "RRA_PROCESSO, IN_MOLESTIA, VL_RENDIME_JAN, QTDE_MESES_JAN) "
                           "VALUES (0, ?, '1', ?, ?, ?, 'N', ?, ?)"),
            {tipo, base, QStringLiteral("DIFERENCAS SALARIAIS"), processo, rendimento, meses});
    }
    // Type 0 is a fund, stored with kind "2" and its CNPJ base; any other type is stored with kind
    // "3", as a court process. The source has no items of its own, which the walk reports when the
    // section is checked.
    int fonte(int16_t tipo, const QString &numero, const QString &nome,
              const QVariant &tipoProcesso = QVariant())
    {
        return executa(
                   QStringLiteral(
                       "EXECUTE PROCEDURE INCLUI_ATU_FONTE(NULL, ?, ?, ?, ?, NULL, NULL, NULL, ?)"),
                   {tipo == 0 ? QStringLiteral("2") : QStringLiteral("3"), numero, nome, tipo, tipoProcesso})
            .toInt();
    }

    // Records what the walk sends to the frame. Its limiteErros and pararAposPausas make it ask
    // for a stop.
    QuadroRegistro m_quadro;
    int32_t m_contador = 0;
    // Counts up before use, so the first NIF is NIF1. Distinct NIFs keep the rule on repeated ones
    // from firing in tests about something else.
    int m_nifs = 0;
};

// Nothing to report: each section the declaration has gets its "20" row,
// the walk ends with its blank row and answers true.
TEST_F(ZelmVerificaTest, DeclaracaoSemPendenciasTemAsLinhasDeCadaSecao)
{
    salvaItem(QStringLiteral("111222333"), QStringLiteral("ANA SOUZA"));
    m_declaracao.SetPlanoSaude(true);
    const int op = operadora(QStringLiteral("112223330001"), registroAns(QStringLiteral("12345")),
                             QStringLiteral("SAUDE COLETIVA LTDA"));
    // The keys chain the rows: the operator's goes to the holder and the holder's to the
    // dependant.
    const int tit = titular(op, QStringLiteral("222333444"), 1200.0, QStringLiteral("BRUNO LIMA"));
    dependente(tit, QStringLiteral("333444555"), QStringLiteral("20050310"), 600.0,
               QStringLiteral("CARLA LIMA"));
    m_declaracao.SetRemessa(true);
    valorRemessa(remessa(QStringLiteral("JOHN SMITH")), 150.0);

    EXPECT_TRUE(verifica());
    // The rows must come in this order. The row for the declarant's accumulated income appears
    // although no such item was saved, while funds and court processes, which this test does not
    // turn on, have none.
    EXPECT_EQ(m_quadro.linhas, (QStringList{IdentificacaoOk, ResponsavelOk, RespCnpjOk, BeneficiariosOk,
                                            RraDeclaranteOk, PlanoSaudeOk, ExteriorOk, Linha18}));
    EXPECT_EQ(m_quadro.numErros, 0);
    EXPECT_EQ(m_quadro.numAvisos, 0);
    // The item, the operator, the holder, the dependant, the remittance and
    // its value.
    EXPECT_EQ(m_contador, 6);
    // The frame counts the items on its own, and its count must agree with the counter handed to
    // the walk.
    EXPECT_EQ(m_quadro.verificados, 6);
    EXPECT_TRUE(m_quadro.concluida);
    EXPECT_TRUE(m_quadro.teclasLiberadas);
    // The mark that a verification is running must be taken off at the end.
    EXPECT_FALSE(m_declaracao.GetVerificacaoEmCurso());
}

// A declaration without beneficiaries: the first rule that holds decides
// between 89, 90, 91 and 278, and their kind.
TEST_F(ZelmVerificaTest, DeclaracaoSemBeneficiariosPorTipoEFichas)
{
    // One declaration without beneficiaries: its type and indicators, then the code, the kind of
    // finding and the result expected of the walk.
    struct Caso
    {
        const char *nome;
        QString tipo;
        bool planoSaude;
        bool remessa;
        bool administradora;
        uint16_t codigo;
        TErro::Tipo gravidade;
        bool resultado;
    };
    // An empty original gets 89 as an error, but with payments abroad it gets 278, a mere warning,
    // and passes. A rectifying one gets 91 as a warning when empty. Code 90 comes in both kinds:
    // an error with just a health plan, a warning when a fund administrator without funds has
    // payments abroad.
    const Caso casos[] = {
        {"original vazia", QStringLiteral("O"), false, false, false, 89, TErro::Erro, false},
        {"original com remessas", QStringLiteral("O"), false, true, false, 278, TErro::Aviso, true},
        {"retificadora vazia", QStringLiteral("R"), false, false, false, 91, TErro::Aviso, true},
        {"retificadora só com plano", QStringLiteral("R"), true, false, false, 90, TErro::Erro, false},
        {"retificadora administradora sem fundos", QStringLiteral("R"), false, false, true, 91, TErro::Aviso,
         true},
        {"retificadora administradora sem fundos com remessas", QStringLiteral("R"), false, true, true, 90,
         TErro::Aviso, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new declaration for each case keeps indicators and collections from carrying over. It
        // borrows the key and the file of the fixture's declaration, so the helpers still write to
        // the file that it reads.
        TZelm declaracao;
        declaracao.GetContribuinte().SetNi(m_declaracao.GetContribuinte().GetNi());
        declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("DECLARANTE LTDA"));
        declaracao.SetAnoCalendario(QStringLiteral("2015"));
        declaracao.SetCodigoNaturezaTolerante(0);
        responsaveis(declaracao);
        declaracao.SetChave(m_declaracao.GetChave());
        declaracao.SetArquivo(m_declaracao.GetArquivo());
        declaracao.SetTipoDeclaracao(caso.tipo);
        declaracao.SetPlanoSaude(caso.planoSaude);
        declaracao.SetRemessa(caso.remessa);
        declaracao.SetAdministradoraFundos(caso.administradora);
        // The cases share one file: the payments abroad of the second case would otherwise still
        // be there for the third, which must have none.
        executa(QStringLiteral("DELETE FROM TB_PS_OPERADORA"));
        executa(QStringLiteral("DELETE FROM TB_REMESSA"));
        if (caso.planoSaude) {
            const int op = operadora(QStringLiteral("112223330001"), registroAns(QStringLiteral("12345")),
                                     QStringLiteral("SAUDE COLETIVA LTDA"));
            titular(op, QStringLiteral("222333444"), 1200.0, QStringLiteral("BRUNO LIMA"));
        }
        if (caso.remessa)
            valorRemessa(remessa(QStringLiteral("JOHN SMITH")), 150.0);

        // verifica() walks m_declaracao, so this test repeats its steps for its own declaration,
        // with a fresh frame and counter per case.
        QuadroRegistro quadro;
        int32_t contador = 0;
        TErros lista(true);
        declaracao.SetErros(&lista);
        TVerificaAnexosZelm anexos(declaracao);
        const bool resultado = declaracao.Verifica(lista, quadro, contador, anexos);
        // Taken off before lista goes out of scope, as the declaration holds a plain pointer to
        // it.
        declaracao.SetErros(nullptr);

        EXPECT_EQ(resultado, caso.resultado);
        const std::vector<AchadoRegistrado> achados = quadro.comCodigo(caso.codigo);
        // A failed ASSERT leaves the whole test, not just this case, which protects the access to
        // achados[0] below.
        ASSERT_EQ(achados.size(), 1U);
        EXPECT_EQ(achados[0].tipo, caso.gravidade);
        EXPECT_EQ(achados[0].objeto, 22);
        EXPECT_EQ(achados[0].aQuemPertence, QStringLiteral("1"));
        // A finding's row is its kind in two digits, a # and the code: a kind numbered 1 with code
        // 89 would read 01#89.
        const QString linha = QStringLiteral("%1#%2")
                                  .arg(static_cast<int>(caso.gravidade), 2, 10, QLatin1Char('0'))
                                  .arg(caso.codigo);
        const qsizetype posicao = quadro.linhas.indexOf(linha);
        // Refuses both -1 for a missing row and 0, because the row before it is read next and must
        // be the section's heading.
        ASSERT_GT(posicao, 0);
        EXPECT_EQ(quadro.linhas.at(posicao - 1), BeneficiariosPendente);
        EXPECT_FALSE(quadro.linhas.contains(BeneficiariosOk));
        declaracao.LiberaColecoes();
    }
}

// Something wrong in every section: each gets its heading and findings, no
// "20" row but the sections that stayed clean, and the walk answers false.
TEST_F(ZelmVerificaTest, AchadosEmTodasAsSecoes)
{
    // Identification: an event date outside the calendar year.
    m_declaracao.SetDataEvento(QStringLiteral("15/06/2014"));
    // Responsible person without e-mail (a warning), no RespCnpj.
    m_declaracao.GetResponsavel().Email().SetTextoTolerante(QString());
    m_declaracao.GetRespCnpj().Limpa();
    // A beneficiary item whose amounts are all zero.
    {
        // The amounts are never set and stay at zero, and that is what makes the item faulty.
        auto item = std::make_unique<TZelmItem>(m_declaracao, m_declaracao);
        item->CodigoRetencao().SetCodigo(QStringLiteral("0561"));
        item->Beneficiario().SetNi(ni(QStringLiteral("111222333")));
        item->Beneficiario().Nome().SetTexto(QStringLiteral("ANA SOUZA"));
        itens().SalvaItem(*item);
    }
    // RRA of the declarant with income and no months; of the courts without
    // a process.
    rra(QStringLiteral("1"), QStringLiteral("444555666"), QStringLiteral("DIEGO ALVES"), QVariant(), 0.0);
    // With 12 months given, the missing process is left as what is wrong with this item.
    rra(QStringLiteral("2"), QStringLiteral("555666777"), QStringLiteral("ELISA ROCHA"), QVariant(), 12.0);
    // Health plans: an operator with a wrong registration; a holder with
    // nothing paid and no dependant; a dependant without CPF, birth date or
    // amount.
    m_declaracao.SetPlanoSaude(true);
    // The right sixth digit for 12345 is 5, so the 0 draws 256.
    const int op = operadora(QStringLiteral("112223330001"), QStringLiteral("123450"),
                             QStringLiteral("SAUDE COLETIVA LTDA"));
    // Nothing paid and no dependant: this holder draws a finding of its own, apart from the second
    // holder, who paid 900 but has a faulty dependant.
    titular(op, QStringLiteral("222333444"), 0.0, QStringLiteral("BRUNO LIMA"));
    const int tit = titular(op, QStringLiteral("666777888"), 900.0, QStringLiteral("FABIO MELO"));
    dependente(tit, QVariant(), QVariant(), 0.0, QStringLiteral("GABI MELO"));
    // A fund and a process without items.
    m_declaracao.SetAdministradoraFundos(true);
    // The indicator is on and the fund exists, but without a single item in it.
    fonte(0, QStringLiteral("998877660001"), QStringLiteral("FUNDO DE TESTE"));
    m_declaracao.SetDepositariaJudicial(true);
    fonte(1, QStringLiteral("12345672015"), QStringLiteral("PROCESSO"), 1);
    // Payments abroad: one without values, one with a value lacking its tax.
    m_declaracao.SetRemessa(true);
    // Two different faults, so each beneficiary gets a heading: the first has no payment at all,
    // the second has one whose tax is null.
    remessa(QStringLiteral("JOHN SMITH"));
    valorRemessa(remessa(QStringLiteral("MARY JONES")), QVariant());

    EXPECT_FALSE(verifica());

    const QStringList titulos = m_quadro.titulos();
    // Each level of a section has a heading of its own: section, then person, then dependant or
    // payment date. CPF and CNPJ appear formatted and with check digits, although the rows store
    // just the base.
    for (const QString &esperado :
         {IdentificacaoPendente, QStringLiteral("10Responsável pelo preenchimento da declaração"),
          RespCnpjPendente, BeneficiariosPendente,
          QStringLiteral("11Rendimentos recebidos acumuladamente - Declarante"),
          QStringLiteral("13") + TNi::FormataCpf(ni(QStringLiteral("444555666"))) +
              QStringLiteral(" - DIEGO ALVES"),
          QStringLiteral("30") + TNi::FormataCnpj(ni(QStringLiteral("112223330001"))) +
              QStringLiteral("  Plano privado de assistência à saúde - coletivo empresarial"),
          QStringLiteral("10Titular - ") + TNi::FormataCpf(ni(QStringLiteral("222333444"))) +
              QStringLiteral(" - BRUNO LIMA"),
          QStringLiteral("10         Dependente - GABI MELO"),
          QStringLiteral("11Rendimentos recebidos acumuladamente - Justiça"),
          QStringLiteral("09Rendimentos pagos a residentes ou domiciliados no exterior"),
          QStringLiteral("10Beneficiário - JOHN SMITH"), QStringLiteral("10Beneficiário - MARY JONES"),
          QStringLiteral("10         Data - 10/03/2015"), Linha18})
        EXPECT_TRUE(titulos.contains(esperado)) << esperado.toStdString();
    // A section with findings must not get its "20" row as well.
    for (const QString &limpa : {IdentificacaoOk, ResponsavelOk, RespCnpjOk, BeneficiariosOk, RraDeclaranteOk,
                                 PlanoSaudeOk, FundosOk, ProcessosOk, RraJusticaOk, ExteriorOk})
        EXPECT_FALSE(titulos.contains(limpa)) << limpa.toStdString();

    // Each section's own findings, with their keys.
    for (const uint16_t codigo : {132, 235, 287, 40, 256, 269, 270, 276, 259, 88, 170, 222, 214})
        EXPECT_FALSE(m_quadro.comCodigo(codigo).empty()) << codigo;
    EXPECT_EQ(m_quadro.comCodigo(235).at(0).objeto, 12);
    EXPECT_EQ(m_quadro.comCodigo(287).at(0).objeto, 57);
    EXPECT_EQ(m_quadro.comCodigo(40).at(0).objeto, 58);
    // The owner of the finding is the operator's key, which leads from the finding back to its
    // record.
    EXPECT_EQ(m_quadro.comCodigo(256).at(0).aQuemPertence, QString::number(op));
    EXPECT_EQ(m_quadro.comCodigo(269).at(0).tipo, TErro::Aviso);
    EXPECT_EQ(m_quadro.comCodigo(276).at(0).tipo, TErro::Aviso);
    EXPECT_EQ(m_quadro.comCodigo(222).at(0).objeto, 8);
    EXPECT_GT(m_quadro.numErros, 0);
    // The walk also leaves its result on the declaration, one flag per section, and these must
    // agree with the headings.
    EXPECT_FALSE(m_declaracao.GetRraDeclaranteSemPendencias());
    EXPECT_FALSE(m_declaracao.GetRraJusticaSemPendencias());
    EXPECT_FALSE(m_declaracao.GetPlanoSaudeSemPendencias());
    EXPECT_FALSE(m_declaracao.GetFundosSemPendencias());
    EXPECT_FALSE(m_declaracao.GetProcessosSemPendencias());
    EXPECT_FALSE(m_declaracao.GetExteriorSemPendencias());
}

// Indicators that disagree with the sheets filled are warnings of the
// identification section.
TEST_F(ZelmVerificaTest, IndicadoresContraFichasPreenchidas)
{
    // With one beneficiary saved, the rules for a declaration without beneficiaries stay out of
    // the result.
    salvaItem(QStringLiteral("111222333"), QStringLiteral("ANA SOUZA"));
    m_declaracao.SetAdministradoraFundos(true);
    m_declaracao.SetPlanoSaude(true);
    m_declaracao.SetRemessa(true);
    // Only RRA of the courts: no 172 for the depositary.
    m_declaracao.SetDepositariaJudicial(true);
    rra(QStringLiteral("2"), QStringLiteral("555666777"), QStringLiteral("ELISA ROCHA"),
        QStringLiteral("12345672015"), 12.0);

    // Warnings alone do not fail the walk.
    EXPECT_TRUE(verifica());
    EXPECT_EQ(m_quadro.linhas.at(0), IdentificacaoPendente);
    // Three indicators are on without a sheet to match, and each must be reported once.
    for (const uint16_t codigo : {32, 266, 225})
        ASSERT_EQ(m_quadro.comCodigo(codigo).size(), 1U) << codigo;
    // The depositary indicator is justified by the courts' accumulated-income item, even though no
    // court process is filled.
    EXPECT_TRUE(m_quadro.comCodigo(172).empty());
    EXPECT_EQ(m_quadro.comCodigo(266).at(0).objeto, 53);
    EXPECT_EQ(m_quadro.comCodigo(32).at(0).objeto, 4);
    EXPECT_EQ(m_quadro.comCodigo(225).at(0).objeto, 6);
    EXPECT_TRUE(m_quadro.linhas.contains(RraJusticaOk));

    // A sheet filled with its indicator off.
    ZelmVerificaTest::executa(QStringLiteral("DELETE FROM RRA_ITEM"));
    // Turns the situation round: the indicators go off and the sheets get rows.
    m_declaracao.SetAdministradoraFundos(false);
    m_declaracao.SetPlanoSaude(false);
    m_declaracao.SetRemessa(false);
    m_declaracao.SetDepositariaJudicial(false);
    operadora(QStringLiteral("112223330001"), registroAns(QStringLiteral("12345")),
              QStringLiteral("SAUDE COLETIVA LTDA"));
    fonte(0, QStringLiteral("998877660001"), QStringLiteral("FUNDO DE TESTE"));
    remessa(QStringLiteral("JOHN SMITH"));
    // A new frame drops the rows and findings of the first walk, which would otherwise be counted
    // again. The item counter keeps running, so it is not compared here.
    m_quadro = QuadroRegistro();
    EXPECT_TRUE(verifica());
    // One for the operator, one for the fund and one for the payment abroad. The beneficiary
    // abroad has no payment, yet the walk passes: with its indicator off, the sheet is noticed but
    // not checked.
    EXPECT_EQ(m_quadro.comCodigo(277).size(), 3U);
    EXPECT_EQ(m_quadro.linhas.at(0), IdentificacaoPendente);
}

// The frame stops the walk at its error limit: the sections after the stop
// are skipped, and a walk cut short is no success.
TEST_F(ZelmVerificaTest, LimiteDeErrosInterrompeAVerificacao)
{
    m_declaracao.SetPlanoSaude(true);
    const int op = operadora(QStringLiteral("112223330001"), QStringLiteral("123450"),
                             QStringLiteral("SAUDE COLETIVA LTDA"));
    // The digit of i keeps the five CPF bases distinct, 222333440 to 222333444. Five holders with
    // nothing paid give more errors than the limit of 3 allows.
    for (int i = 0; i < 5; ++i)
        titular(op, QStringLiteral("22233344") + QString::number(i), 0.0, QStringLiteral("BRUNO LIMA"));
    m_declaracao.SetRemessa(true);
    remessa(QStringLiteral("JOHN SMITH"));
    m_quadro.limiteErros = 3;

    EXPECT_FALSE(verifica());
    EXPECT_TRUE(m_quadro.parado);
    // Exactly the limit: no error is added once the frame has asked to stop.
    EXPECT_EQ(m_quadro.numErros, 3);
    // The 270 of the first holders, then nothing of the payments abroad.
    EXPECT_TRUE(m_quadro.comCodigo(222).empty());
    EXPECT_FALSE(m_quadro.linhas.contains(
        QStringLiteral("09Rendimentos pagos a residentes ou domiciliados no exterior")));
    EXPECT_FALSE(m_quadro.linhas.contains(ExteriorOk));
    // The closing blank row is written even after a stop.
    EXPECT_EQ(m_quadro.linhas.last(), Linha18);
}

// Past the process-wide warning limit, warnings no longer reach the frame;
// errors found later still do.
TEST_F(ZelmVerificaTest, LimiteDeAvisosDeixaPassarSoErros)
{
    salvaItem(QStringLiteral("111222333"), QStringLiteral("ANA SOUZA"));
    // Income without months of entitlement: one warning per item.
    executa(QStringLiteral("UPDATE OR INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                           "VALUES ('1', ?, ?) MATCHING (IN_PF_PJ, NR_PF_PJ)"),
            {QStringLiteral("444555666"), QStringLiteral("DIEGO ALVES")});
    // Writes one item more than the limit of warnings, so that the last warning is the one held
    // back. The months column is left out, and that causes the warning.
    executa(QStringLiteral("EXECUTE BLOCK (QUANTOS INTEGER = ?, NR VARCHAR(12) = ?) AS "
                           "DECLARE I INTEGER = 0; "
                           "BEGIN WHILE (I < QUANTOS) DO BEGIN "
                           "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, IN_MOLESTIA, "
                           "VL_RENDIME_JAN) VALUES (0, '1', '1', :NR, 'N', 100); I = I + 1; END END"),
            {TErros::LimiteAvisos() + 1, QStringLiteral("444555666")});
    m_declaracao.SetRemessa(true);
    // Has no payment and is checked after the accumulated income, so its error comes when the
    // warnings are used up.
    remessa(QStringLiteral("JOHN SMITH"));

    EXPECT_FALSE(verifica());
    // There are LimiteAvisos() + 1 faulty items but one finding fewer: the last one is dropped.
    EXPECT_EQ(static_cast<int32_t>(m_quadro.comCodigo(287).size()), TErros::LimiteAvisos());
    EXPECT_EQ(m_quadro.numAvisos, TErros::LimiteAvisos());
    EXPECT_EQ(m_quadro.comCodigo(222).size(), 1U);
    // The item of ANA SOUZA, then LimiteAvisos() + 1 accumulated-income items, then the
    // beneficiary abroad. Items go on being counted after their warnings stop being shown.
    EXPECT_EQ(m_contador, 1 + TErros::LimiteAvisos() + 1 + 1);
}

// Stopping while the declarant's items are checked leaves every later
// section unchecked and without rows; the walk is then no success.
TEST_F(ZelmVerificaTest, ParadaDuranteOsBeneficiariosPulaAsOutrasSecoes)
{
    itens().SetModoInterativo(false);
    // Adding i to a nine-digit number gives 150 distinct CPF bases, more than the walk gets
    // through before its first pause.
    for (int i = 0; i < 150; ++i)
        salvaItem(QString::number(100'000'000 + i), QStringLiteral("BENEFICIARIO TESTE"));
    m_declaracao.SetPlanoSaude(true);
    // This operator and the two records below each hold a fault of a later section, so the absence
    // of 256, 222 and 287 proves that those sections did not run.
    operadora(QStringLiteral("112223330001"), QStringLiteral("123450"),
              QStringLiteral("SAUDE COLETIVA LTDA"));
    m_declaracao.SetRemessa(true);
    remessa(QStringLiteral("JOHN SMITH"));
    rra(QStringLiteral("1"), QStringLiteral("444555666"), QStringLiteral("DIEGO ALVES"), QVariant(), 0.0);
    // The frame asks for a stop at the first pause of the walk.
    m_quadro.pararAposPausas = 1;

    EXPECT_FALSE(verifica());
    // The first pause comes after 100 items, so 50 of the 150 are never checked.
    EXPECT_EQ(m_contador, 100);
    EXPECT_EQ(m_quadro.numErros, 0);
    EXPECT_TRUE(m_quadro.comCodigo(287).empty());
    EXPECT_TRUE(m_quadro.comCodigo(256).empty());
    EXPECT_TRUE(m_quadro.comCodigo(222).empty());
    // The marks 30, 09 and 11 begin headings of the health plans, the payments abroad and the
    // accumulated income.
    for (const QString &linha : m_quadro.linhas) {
        EXPECT_FALSE(linha.startsWith(QLatin1String("30"))) << linha.toStdString();
        EXPECT_FALSE(linha.startsWith(QLatin1String("09"))) << linha.toStdString();
        EXPECT_FALSE(linha.startsWith(QLatin1String("11"))) << linha.toStdString();
    }
    // None of the items read had an error, but a section left half checked must not claim to have
    // no findings.
    EXPECT_FALSE(m_quadro.linhas.contains(BeneficiariosOk));
    EXPECT_EQ(m_quadro.linhas.last(), Linha18);
    // A stopped walk still tells the frame that it has ended.
    EXPECT_TRUE(m_quadro.concluida);
}

// The rule returns 0 for an accepted registration, otherwise the code of the finding.
TEST(VerificaAnexosRegras, RegistroAns)
{
    // Agrees with weights 6 to 2: 6 + 10 + 12 + 12 + 10 = 50, which leaves 6 when divided by 11,
    // and 11 - 6 = 5.
    EXPECT_EQ(CalculaDigitoRegistroAns(QStringLiteral("12345")), QStringLiteral("5"));
    EXPECT_EQ(ValidaRegistroAns(QStringLiteral("123455")), 0);
    EXPECT_EQ(ValidaRegistroAns(QStringLiteral("123454")), 256);
    EXPECT_EQ(ValidaRegistroAns(QStringLiteral("1234")), 256);
    // An empty registration is not refused by this rule, while one that is too short is.
    EXPECT_EQ(ValidaRegistroAns(QString()), 0);
    // A weighted sum that is a multiple of 11 takes 1; a remainder of 1
    // takes 0.
    EXPECT_EQ(CalculaDigitoRegistroAns(QStringLiteral("00000")), QStringLiteral("1"));
    // With the same weights the sum is 6 x 2 = 12, which leaves 1, so the digit is 0.
    EXPECT_EQ(CalculaDigitoRegistroAns(QStringLiteral("00006")), QStringLiteral("0"));
    // Six characters are not enough: a letter among them is refused too.
    EXPECT_EQ(ValidaRegistroAns(QStringLiteral("1234a5")), 256);
}

TEST(VerificaAnexosRegras, DataNascimento)
{
    // Dates are day, month and year without separators, and 0 means accepted. 31022000 is no date
    // at all (254), while 29022001 has its own code for a year that is not a leap year (274).
    // Against the calendar year 2015, 01012016 is too late (253). With 15/06/2015 as the event of
    // a special declaration, a birth on 20/06/2015 comes after it (267); the event 30/12/1899
    // counts as none, so the same birth passes.
    const struct
    {
        const char *data;
        bool especial;
        const char *evento;
        uint16_t codigo;
    } casos[] = {
        {"31022000", false, "", 254},
        {"29022001", false, "", 274},
        {"29022000", false, "", 0},
        {"29021900", false, "", 268},
        {"01011850", false, "", 253},
        {"01011851", false, "", 268},
        {"01012016", false, "", 253},
        {"010190", false, "", 0},
        {"20062015", true, "15/06/2015", 267},
        {"20062015", true, "30/12/1899", 0},
        {"123", false, "", 254},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.data);
        // The calendar year is the same for each case; just the date, the special situation and
        // the event vary.
        EXPECT_EQ(TkroDependentePlanoSaude::ValidaDataNascimento(QString::fromLatin1(caso.data),
                                                                 QStringLiteral("2015"), caso.especial,
                                                                 QString::fromLatin1(caso.evento)),
                  caso.codigo);
    }
    // The database keeps the year first, and the rule and the display want the day first, so
    // stored dates pass through this conversion.
    EXPECT_EQ(InverteDataAaaaMmDd(QStringLiteral("20050310")), QStringLiteral("10032005"));
    EXPECT_EQ(FormataDataNascimento(QStringLiteral("10032005")), QStringLiteral("10/03/2005"));
}

} // namespace

// Each beneficiary abroad holds one fault in a column checked against the
// lookup tables or the text rules; the walk reports it on its field.
TEST_F(ZelmVerificaTest, RemessaCamposContraTabelasETextos)
{
    // Each column list is an initializer_list, which does not own its elements. They live as long
    // as the local array initialized with them, so a copy of a list must not outlive that array.
    struct Caso
    {
        const char *nome;
        std::initializer_list<std::pair<int, QVariant>> colunas;
        // The field number in the finding, which is not the column's position: the relation is
        // column 8 but field 6, and the name is column 7 but field 9.
        int campo;
        uint16_t codigo;
    };
    const QString pessoaCpf = QStringLiteral("123456789");
    // Each case changes just what its fault needs. A company alone draws 200, because the relation
    // stays null; a company with a CPF is expected to draw 223 on field 8. Two cases show that a
    // bar has a code of its own, 290, in whichever field it stands.
    const Caso casos[] = {
        {"país fora da tabela", {{1, 999}}, 1, 232},
        {"relação fora da tabela", {{8, QStringLiteral("999")}}, 6, 200},
        {"empresa sem relação, declarante com CNPJ", {{2, QStringLiteral("2")}}, 6, 200},
        {"NIF com país dispensado", {{4, QStringLiteral("S")}}, 3, 293},
        {"empresa com CPF", {{2, QStringLiteral("2")}, {5, QStringLiteral("1")}, {6, pessoaCpf}}, 8, 223},
        {"pessoa com CNPJ", {{5, QStringLiteral("2")}, {6, QStringLiteral("112223330001")}}, 8, 224},
        {"nome com quatro letras iguais", {{7, QStringLiteral("JOHN  SMIT T T T")}}, 9, 201},
        {"nome com pontuação repetida", {{7, QStringLiteral("JOHN,, SMITH")}}, 9, 201},
        {"nome só de dígitos", {{7, QStringLiteral("12345")}}, 9, 201},
        {"complemento só de dígitos", {{11, QStringLiteral("12")}}, 10, 202},
        {"complemento com barra", {{11, QStringLiteral("APTO|2")}}, 10, 290},
        {"cidade sem letra", {{14, QStringLiteral("1234")}}, 13, 205},
        {"logradouro repetido", {{9, QStringLiteral("AAAA STREET")}}, 14, 206},
        {"bairro sem letra", {{12, QStringLiteral("99")}}, 16, 208},
        {"estado sem letra", {{16, QStringLiteral("123")}}, 17, 221},
        {"estado com barra", {{16, QStringLiteral("NY|NJ")}}, 17, 290},
    };
    m_declaracao.SetRemessa(true);
    // Raised well above the number of faults planted, so that the frame does not stop the walk
    // before the last case.
    m_quadro.limiteErros = 1000;
    std::vector<int> ids;
    for (const Caso &caso : casos) {
        // ids keeps the order of casos, so the same index links a case to its row after the walk.
        ids.push_back(remessaCom(caso.colunas));
        // A payment without fault, so that the beneficiary does not also draw 222 for having none.
        valorCom(ids.back(), {});
    }
    // The counterpart: a complement with letters and a digit and a relation from the table must
    // pass, or the rules would be refusing too much.
    const int semFalta = remessaCom({{11, QStringLiteral("APTO 2")}, {8, QStringLiteral("500")}});
    valorCom(semFalta, {});

    EXPECT_FALSE(verifica());

    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_TRUE(achou(casos[i].codigo, casos[i].campo, ids[i], 7)) << casos[i].nome;
    // No finding of the beneficiary or of its payment may carry this key.
    for (const AchadoRegistrado &achado : m_quadro.achados)
        EXPECT_FALSE((achado.objeto == 7 || achado.objeto == 8) &&
                     achado.aQuemPertence == QString::number(semFalta))
            << achado.codigo;
}

// Each payment holds one fault against the revenue code, income type and
// taxation form tables or the declaration's flags.
TEST_F(ZelmVerificaTest, ValorRemessaContraTabelasEIndicadores)
{
    // Unlike the test above, the fault sits in the payment. The kind of person and the country
    // belong to the beneficiary and are there because some codes depend on them.
    struct Caso
    {
        const char *nome;
        bool empresa;
        int pais;
        std::initializer_list<std::pair<int, QVariant>> colunas;
        int campo;
        uint16_t codigo;
    };
    // The default payment has type 110, form 10 and a tax of 150. So {3, 40} alone pairs a form
    // meant for zero tax with a tax that is not zero (219), and {5, 0.0} alone does the opposite
    // (218). Code 0610 asks for country 586 (317 elsewhere) and, once there, for its income type
    // (318 with type 100).
    const Caso casos[] = {
        {"código fora da tabela", false, 249, {{1, QStringLiteral("9999")}}, 2, 211},
        {"código só de fundos", false, 249, {{1, QStringLiteral("0490")}}, 2, 211},
        {"código de pessoa física para empresa", true, 249, {{1, QStringLiteral("9466")}}, 2, 68},
        {"transporte rodoviário fora do Paraguai", false, 249, {{1, QStringLiteral("0610")}}, 2, 317},
        {"transporte rodoviário com outro tipo", false, 586, {{1, QStringLiteral("0610")}, {2, 100}}, 7, 318},
        {"tipo curto", false, 249, {{2, 99}}, 7, 215},
        {"tipo fora da tabela", false, 249, {{2, 999}}, 7, 220},
        {"tipo da Copa para empresa", true, 249, {{2, 240}}, 7, 311},
        {"tipo da Copa sem o indicador", false, 249, {{2, 250}}, 7, 312},
        {"tipo olímpico sem o indicador", false, 249, {{2, 260}}, 7, 313},
        {"tipo de transporte com outro código", false, 249, {{1, QStringLiteral("0422")}, {2, 270}}, 7, 314},
        {"forma só para IRRF zero", false, 249, {{3, 40}}, 4, 219},
        {"forma fora da tabela", false, 249, {{3, 99}}, 4, 219},
        {"forma só para IRRF diferente de zero", false, 249, {{5, 0.0}}, 4, 218},
    };
    m_declaracao.SetRemessa(true);
    m_quadro.limiteErros = 1000;
    std::vector<int> ids;
    for (const Caso &caso : casos) {
        // The kind stored is "2" for a company and "1" for a person; the rest of the beneficiary
        // keeps its valid defaults.
        ids.push_back(
            remessaCom({{1, caso.pais}, {2, caso.empresa ? QStringLiteral("2") : QStringLiteral("1")}}));
        valorCom(ids.back(), caso.colunas);
    }
    // The accepted side of code 0610: country 586 together with type 110.
    const int paraguai = remessaCom({{1, 586}});
    valorCom(paraguai, {{1, QStringLiteral("0610")}, {2, 110}});
    // The accepted side of three other rules: type 270 passes with code 9412, and form 40 passes
    // when the tax is zero.
    const int fretes = remessaCom({});
    valorCom(fretes, {{1, QStringLiteral("9412")}, {2, 270}, {3, 40}, {5, 0.0}});

    EXPECT_FALSE(verifica());

    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_TRUE(achou(casos[i].codigo, casos[i].campo, ids[i], 8)) << casos[i].nome;
    // Looks at payments alone: in this test the beneficiaries serve to carry the kind and the
    // country.
    for (const AchadoRegistrado &achado : m_quadro.achados)
        EXPECT_FALSE(achado.objeto == 8 && (achado.aQuemPertence == QString::number(paraguai) ||
                                            achado.aQuemPertence == QString::number(fretes)))
            << achado.codigo;
}

// The events' flags admit their income types; a declarant that administers
// funds may use the funds' codes, but a company abroad may not be a branch
// of one of its funds; a nature the code does not admit is refused.
TEST_F(ZelmVerificaTest, RemessaDeAdministradoraDeFundos)
{
    m_declaracao.SetRemessa(true);
    // The two events' indicators open income types 240 and 260, which the payments below use.
    m_declaracao.SetCopa(true);
    m_declaracao.SetOlimpiada(true);
    m_declaracao.SetAdministradoraFundos(true);
    fonte(0, QStringLiteral("998877660001"), QStringLiteral("FUNDO DE TESTE"));
    m_quadro.limiteErros = 1000;
    // Shares the first eight digits, 99887766, with the fund above and differs in the branch
    // number, 0002 against 0001. That makes it a branch of the fund, which is reported as 297.
    const int filial = remessaCom({{2, QStringLiteral("2")},
                                   {5, QStringLiteral("2")},
                                   {6, QStringLiteral("998877660002")},
                                   {7, QStringLiteral("FILIAL SA")}});
    valorCom(filial, {});
    const int eventos = remessaCom({});
    // Code 0490 is refused with 211 in the test of the tables; here it passes because the
    // declarant administers funds.
    valorCom(eventos, {{1, QStringLiteral("0490")}, {2, 240}});
    valorCom(eventos, {{2, 260}});

    EXPECT_FALSE(verifica());

    // Field 8 is the one for the CPF or CNPJ, and object 7 the beneficiary, not the payment.
    EXPECT_TRUE(achou(297, 8, filial, 7));
    for (const AchadoRegistrado &achado : m_quadro.achados)
        EXPECT_FALSE((achado.objeto == 7 || achado.objeto == 8) &&
                     achado.aQuemPertence == QString::number(eventos))
            << achado.codigo;
}

// Two beneficiaries of one kind and country whose NIFs differ only in letter
// case are one line written twice: the second is reported on its NIF.
TEST_F(ZelmVerificaTest, RemessaComONifDeOutraEmOutraCaixa)
{
    m_declaracao.SetRemessa(true);
    // The first of the pair stays without finding; just the repetition is reported.
    const int primeira = remessaCom({{0, QStringLiteral("ab12")}});
    const int segunda = remessaCom({{0, QStringLiteral("AB12")}});
    // The same NIF in another country is another person, so it is no repetition.
    const int outroPais = remessaCom({{0, QStringLiteral("Ab12")}, {1, 586}});
    // A company with the same NIF is no repetition either. It gets a relation because a company
    // without one would draw 200.
    const int outroTipo =
        remessaCom({{0, QStringLiteral("aB12")}, {2, QStringLiteral("2")}, {8, QStringLiteral("500")}});
    for (const int id : {primeira, segunda, outroPais, outroTipo})
        valorCom(id, {});

    EXPECT_FALSE(verifica());

    // One finding for four equal NIFs shows that kind and country take part in the comparison and
    // that the first of the pair is not reported as well.
    ASSERT_EQ(m_quadro.comCodigo(199).size(), 1u);
    EXPECT_TRUE(achou(199, 3, segunda, 7));
}

TEST_F(ZelmVerificaTest, CodigoDeReceitaContraANaturezaDoDeclarante)
{
    m_declaracao.SetRemessa(true);
    // The nature of the declarant decides which revenue codes it may use; with nature 1, code 9453
    // is refused and 0473 accepted.
    m_declaracao.SetCodigoNaturezaTolerante(1);
    const int remessa = remessaCom({});
    valorCom(remessa, {{1, QStringLiteral("9453")}});
    valorCom(remessa, {{1, QStringLiteral("0473")}});

    EXPECT_FALSE(verifica());

    // Both payments belong to one beneficiary and their findings share its key, so the count is
    // what shows that one of the two passed.
    ASSERT_EQ(m_quadro.comCodigo(69).size(), 1u);
    EXPECT_TRUE(achou(69, 2, remessa, 8));
}
