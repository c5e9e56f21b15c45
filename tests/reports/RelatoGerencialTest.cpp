#include "reports/gerencial/RelatoGerencial.h"

#include "RelatorioTexto.h"
#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "editing/DeclaracaoTeste.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/LeituraPdf.h"
#include "shell/mensagens/FormMessageZelm.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
TEST(RelatoGerencialCodigos, RraEntraEmOrdemDeTexto)
{
    const QStringList codigos{QStringLiteral("0561"), QStringLiteral("3208")};
    EXPECT_EQ(TFoRelatoGerencial::TextoCodigos(codigos, true), QStringLiteral("0561 1889 3208 "));
    EXPECT_EQ(TFoRelatoGerencial::TextoCodigos(codigos, false), QStringLiteral("0561 3208 "));
    EXPECT_EQ(TFoRelatoGerencial::TextoCodigos({QStringLiteral("3208")}, true), QStringLiteral("1889 3208 "));
    EXPECT_EQ(TFoRelatoGerencial::TextoCodigos({QStringLiteral("0561")}, true), QStringLiteral("0561 1889 "));
    EXPECT_EQ(TFoRelatoGerencial::TextoCodigos({}, true), QStringLiteral("1889 "));
}

class RelatoGerencialTest : public TesteDeclaracao
{
protected:
    RelatoGerencialTest()
    {
        Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
        TArquivoIni(PastaPrograma::arquivoConfiguracao())
            .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"), m_pdfs.path());
    }
    ~RelatoGerencialTest() override
    {
        Relogio::fixa(QDateTime());
        TFormMessageZelm::LimpaRespostas();
    }

    QTemporaryDir m_pdfs;
};

// Three declarations, each read from its own file: a company with items,
// accumulated income, payments abroad and a health plan; a person; and
// one whose file is gone, which is reported and left out.
TEST_F(RelatoGerencialTest, TresDeclaracoesUmaSemArquivo)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    const QString nomeSumido =
        TColecaoZelm::NomeArquivo(cria(comDigitos(QStringLiteral("998887770001")), QStringLiteral("2014")));
    cria(cpf());
    executa(QStringLiteral(
        "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '111222333', 'X')"));
    executa(QStringLiteral(
        "INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
        "VL_RENDIME_JAN, VL_RETIDO_JAN) VALUES (0, 1, '3208', '1', '111222333', 100.10, 1.01)"));
    TZelm &empresa = cria(cnpj());
    empresa.SetRemessa(true);
    empresa.SetPlanoSaude(true);
    catalogo().GravaCatalogo(empresa);
    executa(QStringLiteral(
        "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '123456789', 'A')"));
    executa(QStringLiteral(
        "INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
        "VL_RENDIME_JAN, VL_RENDIME_13, VL_RETIDO_JAN, VL_DEDUCAO_PO_JAN) "
        "VALUES (0, 1, '0561', '1', '123456789', 1000, 500, 100, 50)"));
    executa(QStringLiteral(
        "INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
        "VL_RENDIME_FEV) VALUES (0, 1, '3208', '1', '123456789', 0.33)"));
    executa(
        QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, VL_RENDIME_JAN, "
                       "VL_RENDIME_FEV, VL_RETIDO_JAN, VL_CUSTAS_JAN, VL_MOLESTIA_MAR) "
                       "VALUES (0, '1', '1', '123456789', 0.1, 0.2, 7, 3, 9)"));
    executa(
        QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) "
                       "VALUES (0, 249, '2', 'ACME CORP')"));
    executa(QStringLiteral("INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_CD_RETENCAO, "
                           "TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
                           "VALUES (0, (SELECT MAX(TREM_ID) FROM TB_REMESSA), '0473', 1000, 150)"));
    executa(
        QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) "
                       "VALUES (0, '2', '445556660001', '123456')"));
    executa(QStringLiteral(
        "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
        "VALUES (0, (SELECT MAX(TPO_ID) FROM TB_PS_OPERADORA), '1', '555666777', 1200)"));
    ASSERT_TRUE(QFile::remove(QDir(PastaPrograma::dados()).filePath(nomeSumido)));

    TFormMessageZelm::RespondeProximas({1});
    ImprimeRelatorioGerencial(catalogo(), false);
    const QString arquivo = UnicoArquivo(m_pdfs.path());
    ASSERT_FALSE(arquivo.isEmpty());
    const QStringList linhas = LinhasDasPaginas(PaginasPdf(arquivo));
    const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QStringLiteral("gerencial.txt")));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.filter(QStringLiteral("99.888.777/0001")).isEmpty());
    ASSERT_EQ(mensagens()
                  .filter(QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados "))
                  .size(),
              1);
    EXPECT_TRUE(mensagens().filter(QStringLiteral("Mensagem retornada: ")).value(0).contains(nomeSumido));
}

// A company's sources by kind: items under a fund, two federal courts (one
// with an item) and a labour court without any; the declarant's own items
// count apart.
TEST_F(RelatoGerencialTest, FundosEJusticasPorTipoDeFonte)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    cria(cnpj());
    const auto fonte = [](int tipoProcesso, const QString &ni) {
        executa(QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, "
                               "TIPO_PROCESSO) VALUES (0, 0, '2', ?, 'FONTE', ?)"),
                {comDigitos(ni), tipoProcesso});
    };
    const auto item = [](const QString &beneficiario) {
        executa(QStringLiteral("INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                               "E_NR_PF_PJ, VL_RENDIME_JAN) "
                               "VALUES (0, (SELECT MAX(FONTE_DK) FROM FONTES), '0561', '1', ?, 10)"),
                {beneficiario});
    };
    fonte(0, QStringLiteral("445556660001"));
    item(QStringLiteral("111111111"));
    item(QStringLiteral("222222222"));
    fonte(1, QStringLiteral("556667770001"));
    item(QStringLiteral("333333333"));
    fonte(1, QStringLiteral("667778880001"));
    fonte(2, QStringLiteral("778889990001"));
    executa(QStringLiteral("INSERT INTO ZELM_ITENS (ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                           "E_NR_PF_PJ) VALUES (0, 1, '0561', '1', '444444444')"));

    TFormMessageZelm::RespondeProximas({1});
    ImprimeRelatorioGerencial(catalogo(), false);
    const QString arquivo = UnicoArquivo(m_pdfs.path());
    ASSERT_FALSE(arquivo.isEmpty());
    const QStringList linhas = LinhasDasPaginas(PaginasPdf(arquivo));
    const QString falta =
        FaltaEmOrdem(linhas, {QStringLiteral("Declarante Beneficiários 1"),
                              QStringLiteral("Fundos ou clubes de investimento 0 2"),
                              QStringLiteral("Justiça Federal 2 1"), QStringLiteral("Justiça Trabalho 1 0"),
                              QStringLiteral("Justiça Estadual/Distrito Federal 0 0")});
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
}
} // namespace
