#include "shell/PrincipalTeste.h"

#include "domain/declaracao/AnexoFC.h"
#include "domain/itens/ZelmItem.h"
#include "domain/valores/Ni.h"
#include "editing/InstalaEdicao.h"
#include "store/ColecaoAnexo.h"
#include "store/ColecaoZelm.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {
QString comDigitos(const QString &base)
{
    return base + TNi::CalculaDigitosNi(base);
}

// A stored item of a source; answers its key.
QString item(TZelm &declaracao, TZelmAnexo &fonte, const QString &base, const QString &nome,
             const QString &codigo)
{
    TZelmItem novo(declaracao, fonte);
    novo.SetTipoFonte(&fonte == &declaracao ? QStringLiteral("0") : QStringLiteral("1"));
    novo.CodigoRetencao().SetCodigo(codigo);
    novo.Beneficiario().SetNi(comDigitos(base));
    novo.Beneficiario().Nome().SetTexto(nome);
    novo.Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(1000));
    Itens(fonte).SalvaItem(novo);
    return novo.GetChave();
}

// The go-to-field callback of the main window, with the real declaration
// frame, on the declarant's items, a fund's and a process's.
class IrParaCampoBeneficiarios : public TesteFoPrincipal
{
protected:
    void SetUp() override
    {
        RestauraServicosPrincipal();
        InstalaEdicao();
        ServicosPrincipal().ExecutaNovidade = [] {};
        ServicosPrincipal().ExecutaCalculaResumo = [](TZelm &) { return 1; };
        ServicosPrincipal().ExecutaInicial = [this](TZelm &declaracao, TColecaoZelm &catalogo) {
            preencheDeclaracao(declaracao, comDigitos(QStringLiteral("112223330001")),
                               QStringLiteral("EMPRESA DE DEMONSTRACAO LTDA"));
            declaracao.SetAdministradoraFundos(true);
            declaracao.SetDepositariaJudicial(true);
            catalogo.IncluiDeclaracao(declaracao);
            m_primeiro = item(declaracao, declaracao, QStringLiteral("123456789"),
                              QStringLiteral("ANA DE SOUZA"), QStringLiteral("0561"));
            m_segundo = item(declaracao, declaracao, QStringLiteral("234567890"),
                             QStringLiteral("BRUNO LIMA"), QStringLiteral("0561"));
            TAnexoFC fundo(declaracao, TAnexoFC::TipoFundo);
            fundo.Declarante().SetNi(comDigitos(QStringLiteral("998887770001")));
            fundo.Declarante().Nome().SetTexto(QStringLiteral("FUNDO RENDA FIXA"));
            declaracao.GetAnexos().SalvaAnexo(fundo);
            m_fundo = fundo.GetChaveFonte();
            m_itemFundo = item(declaracao, fundo, QStringLiteral("345678901"), QStringLiteral("CARLA DIAS"),
                               QStringLiteral("3426"));
            TAnexoFC processo(declaracao, TAnexoFC::TipoProcesso);
            processo.Declarante().SetTipo(tniProcesso);
            processo.Declarante().SetNi(QStringLiteral("00012345620154010001"));
            processo.SetTipoProcesso(1);
            processo.Advogado().SetNi(comDigitos(QStringLiteral("456789012")));
            processo.Advogado().Nome().SetTexto(QStringLiteral("DORA ADVOGADA"));
            declaracao.GetAnexos().SalvaProcesso(processo);
            m_processo = processo.GetChaveFonte();
            m_itemProcesso = item(declaracao, processo, QStringLiteral("456789012"),
                                  QStringLiteral("DORA LIMA"), QStringLiteral("5936"));
            return true;
        };
        principal().AbrirDialogoInicial();
        principal().setEnabled(true);
        principal().show();
        principal().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principal()));
    }

    QString focado() const
    {
        const QWidget *foco = QApplication::focusWidget();
        return foco == nullptr ? QString() : foco->objectName();
    }

    QString niMostrado(const char *quadro)
    {
        auto *dono = principal().findChild<QWidget *>(QString::fromLatin1(quadro));
        auto *ni = dono->findChild<QLineEdit *>(QStringLiteral("DeCpfCnpjBenef"));
        return ni->text().remove(QRegularExpression(QStringLiteral("\\D")));
    }

    QString m_primeiro, m_segundo, m_fundo, m_itemFundo, m_processo, m_itemProcesso;
};

TEST_F(IrParaCampoBeneficiarios, CadaCodigoNoControleDoRegistroCerto)
{
    struct Caso
    {
        uint8_t codigo;
        const char *quadro;
        const char *controle;
        const char *ni;
    };
    const Caso casos[] = {
        {2, "FrBeneficiariosZelm", "", "23456789092"},
        {22, "FrBeneficiariosZelm", "DblcCodRet", "23456789092"},
        {23, "FrBeneficiariosZelm", "DeCpfCnpjBenef", "23456789092"},
        {24, "FrBeneficiariosZelm", "DeNomeBenef", "23456789092"},
        {25, "FrBeneficiariosZelm", "DgrRendimentosDeducoes", "23456789092"},
        {26, "FrBeneficiariosZelm", "DgcCompensacao", "23456789092"},
        {27, "FrBeneficiariosZelm", "DgsSubJudiceDeducoes", "23456789092"},
        {50, "FrBeneficiariosZelm", "DgsRendimentosIsentos", "23456789092"},
        {51, "FrBeneficiariosZelm", "edtAnualOutros", "23456789092"},
        {52, "FrBeneficiariosZelm", "edtAnualEspecificarOutros", "23456789092"},
        {28, "FrBeneficiariosAnexo", "DeCnpjFundo", ""},
        {29, "FrBeneficiariosAnexo", "DeNomeFundo", ""},
        {30, "FrBeneficiariosAnexo", "DblcCodRet", "34567890175"},
        {31, "FrBeneficiariosAnexo", "DeCpfCnpjBenef", "34567890175"},
        {32, "FrBeneficiariosAnexo", "DeNomeBenef", "34567890175"},
        {33, "FrBeneficiariosAnexo", "DgrRendimentosDeducoes", "34567890175"},
        {34, "FrBeneficiariosAnexo", "DgcCompensacao", "34567890175"},
        {35, "FrBeneficiariosAnexo", "DgsSubJudiceDeducoes", "34567890175"},
        // No fund code of the year admits annual exempt income: the group
        // stays hidden and only the record is shown.
        {59, "FrBeneficiariosAnexo", "", "34567890175"},
        {60, "FrBeneficiariosAnexo", "", "34567890175"},
        {36, "FrBeneficiariosAdv", "DeCpfCnpjAdvogado", ""},
        {37, "FrBeneficiariosAdv", "DeNomeAdvogado", ""},
        {38, "FrBeneficiariosAdv", "DblcCodRet", "45678901249"},
        {39, "FrBeneficiariosAdv", "DeCpfCnpjBenef", "45678901249"},
        {40, "FrBeneficiariosAdv", "DeNomeBenef", "45678901249"},
        {41, "FrBeneficiariosAdv", "DgrRendimentosDeducoes", "45678901249"},
        {42, "FrBeneficiariosAdv", "DgcCompensacao", "45678901249"},
        {43, "FrBeneficiariosAdv", "DgsSubJudiceDeducoes", "45678901249"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(static_cast<int>(caso.codigo));
        const QString quadro = QString::fromLatin1(caso.quadro);
        const bool declarante = quadro == u"FrBeneficiariosZelm";
        const bool fundo = quadro == u"FrBeneficiariosAnexo";
        const QString id = declarante ? QStringLiteral("1") : fundo ? m_fundo : m_processo;
        const QString valor = declarante ? m_segundo
                              : fundo    ? (caso.codigo == 28 || caso.codigo == 29 ? m_fundo : m_itemFundo)
                                         : m_itemProcesso;
        principal().PosicionarCampo(id, valor, caso.codigo);
        QCoreApplication::processEvents();
        if (*caso.controle != '\0') {
            EXPECT_EQ(QString::fromLatin1(caso.controle), focado());
        }
        if (*caso.ni != '\0') {
            EXPECT_EQ(QString::fromLatin1(caso.ni), niMostrado(caso.quadro));
        }
    }
}
} // namespace
