/*
 * Fills declarations with sample data, shows the editor and its search dialogs, and saves what the
 * screen shows as PNG files. SetUp reads the target folder and skips the test when there is none.
 * Each test stores its items first, opens the editor with inicia, moves to a stored item and calls
 * grava for each view. The pictures are taken from the screen and not from the widget, so a window
 * must be exposed and uncovered when grava runs.
 */
#include "editing/beneficiarios/BeneficiariosTeste.h"

#include "editing/beneficiarios/DialogosPesquisa.h"
#include "store/ColecaoAnexo.h"

#include <QCheckBox>
#include <QDir>
#include <QScreen>

#include <gtest/gtest.h>

// Pictures of the beneficiary editor with data, for a look by eye: only
// when ZELM_CAPTURAS names the folder to write them to
// (scripts/capturas-beneficiarios runs this under a virtual display).
namespace {
// Twelve digits, completed by comDigitos where used; the process number below is used as it
// stands.
const QString Fundo = QStringLiteral("998887770001");
const QString Processo = QStringLiteral("00012345620154010001");

class CapturasBeneficiarios : public TesteBeneficiarios
{
protected:
    // A skip raised here also keeps the test body from running, so m_pasta is never empty in
    // grava.
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        QDir().mkpath(m_pasta);
    }

    void grava(QWidget &janela, const char *nome)
    {
        // Runs the event loop for a while so that layout and painting are finished before the
        // screen is read.
        QTest::qWait(300);
        // The frame geometry takes in the title bar and borders, so these count towards the 1366
        // by 768 limit too.
        const QRect area = janela.frameGeometry();
        EXPECT_LE(area.width(), 1366);
        EXPECT_LE(area.height(), 768);
        // Window 0 stands for the whole screen, so anything lying over this area ends up in the
        // picture.
        const QPixmap tela = janela.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        const QString caminho = QDir(m_pasta).filePath(QLatin1String(nome));
        EXPECT_TRUE(tela.save(caminho)) << caminho.toStdString();
    }

    // A year of a salary with its deductions, 13th salary included.
    static void salario(TZelm &declaracao, TZelmAnexo &fonte, const QString &base, const QString &nome,
                        const QString &cod)
    {
        TZelmItem item(declaracao, fonte);
        // The source is told by address: passing the declaration itself as the source gives "0",
        // any other object gives "1".
        item.SetTipoFonte(&fonte == &declaracao ? QStringLiteral("0") : QStringLiteral("1"));
        item.CodigoRetencao().SetCodigo(cod);
        item.Beneficiario().SetNi(comDigitos(base));
        item.Beneficiario().Nome().SetTexto(nome);
        item.InMolestia().SetTexto(QStringLiteral("S"));
        item.DataLaudo().SetTexto(QStringLiteral("15/03/2015"));
        // Month 13 holds the 13th salary. The income differs by month, from 5210 in January to
        // 5330 in the 13th, so a value shown in the wrong row can be noticed.
        for (int mes = 1; mes <= 13; ++mes) {
            item.Tributaveis().GetRendimento(mes).SetValor(Dinheiro::deInteiro(5200 + 10 * mes));
            item.Tributaveis().GetDeducaoPO(mes).SetValor(Dinheiro::deInteiro(570));
            item.Tributaveis().GetDeducaoDP(mes).SetValor(Dinheiro::deReais(189.59));
            item.Tributaveis().GetImpostoRetido(mes).SetValor(Dinheiro::deReais(612.37));
        }
        item.Isentos().AnualOutros().SetValor(Dinheiro::deInteiro(2400));
        item.Isentos().DescricaoOutros().SetTexto(QStringLiteral("Bolsa de estudo"));
        item.Isentos().AnualLucros().SetValor(Dinheiro::deInteiro(18000));
        Itens(fonte).SalvaItem(item);
    }

    QString m_pasta;
};

TEST_F(CapturasBeneficiarios, PaginasDoDeclarante)
{
    TZelm &declaracao = cria(cnpj(), QStringLiteral("2015"), 0);
    salario(declaracao, declaracao, QStringLiteral("123456789"), QStringLiteral("ANA MARIA DE SOUZA"),
            QStringLiteral("0561"));
    TFrBeneficiarios &quadro = inicia(declaracao);
    // Comes after inicia, which sets its own size of 1100 by 720.
    m_janela->resize(1180, 740);
    // The editor opens on a new item, so the stored one has to be fetched before its pages have
    // anything to show.
    quadro.BbFirstClick();
    quadro.MostraFicha(201);
    grava(*m_janela, "beneficiarios-tributaveis.png");
    quadro.MostraFicha(202);
    grava(*m_janela, "beneficiarios-compensacao.png");
    quadro.MostraFicha(203);
    grava(*m_janela, "beneficiarios-suspensa.png");
    quadro.MostraFicha(204);
    grava(*m_janela, "beneficiarios-isentos.png");
    quadro.MostraFicha(206);
    grava(*m_janela, "beneficiarios-molestia.png");
}

TEST_F(CapturasBeneficiarios, FundosEProcessos)
{
    TZelm &declaracao = cria(cnpj(), QStringLiteral("2015"), 0);
    TAnexoFC fundo(declaracao, TAnexoFC::TipoFundo);
    fundo.Declarante().SetNi(comDigitos(Fundo));
    fundo.Declarante().Nome().SetTexto(QStringLiteral("FUNDO DE INVESTIMENTO RENDA FIXA"));
    declaracao.GetAnexos().SalvaAnexo(fundo);
    TAnexoFC processo(declaracao, TAnexoFC::TipoProcesso);
    // The type is set before the number, since this number is a process number and not a CPF or
    // CNPJ.
    processo.Declarante().SetTipo(tniProcesso);
    processo.Declarante().SetNi(Processo);
    processo.SetTipoProcesso(1);
    processo.Advogado().SetNi(comDigitos(QStringLiteral("345678901")));
    processo.Advogado().Nome().SetTexto(QStringLiteral("CARLA DIAS ADVOGADA"));
    declaracao.GetAnexos().SalvaProcesso(processo);
    {
        // A second object tied to the stored fund only by its key serves as the source of the
        // item. It must not be the declaration itself, or gravaItem would mark the item as the
        // declarant's own.
        TAnexoFC fonte(declaracao, TAnexoFC::TipoFundo);
        fonte.SetChaveFonte(fundo.GetChaveFonte());
        gravaItem(declaracao, fonte, QStringLiteral("123456789"), QStringLiteral("ANA MARIA DE SOUZA"),
                  QStringLiteral("3426"), 84000);
    }
    {
        TAnexoFC fonte(declaracao, TAnexoFC::TipoProcesso);
        fonte.SetChaveFonte(processo.GetChaveFonte());
        fonte.SetTipoProcesso(1);
        // gravaItem withholds a tenth of the income, here 4200 of 42000.
        gravaItem(declaracao, fonte, QStringLiteral("234567890"), QStringLiteral("BRUNO FERREIRA LIMA"),
                  QStringLiteral("5936"), 42000);
    }

    // The totals the editor's own saves keep.
    for (const QString &chave : {fundo.GetChaveFonte(), processo.GetChaveFonte()})
        executa(QStringLiteral("UPDATE RESUMOS SET TOT_BENEF = 1 WHERE E_FONTE_DK = ?"), {chave.toInt()});

    TFrBeneficiarios &fundos = inicia(declaracao, TQuadroBeneficiarios::FrBeneficiariosAnexo);
    m_janela->resize(1180, 740);
    // A source has to be shown before BbFirstClick can reach the items stored under it.
    fundos.NavegaFonteTela(QStringLiteral("PRI"));
    fundos.BbFirstClick();
    grava(*m_janela, "beneficiarios-fundos.png");

    // This replaces m_janela and destroys the previous window with its editor, so fundos must not
    // be used from here on.
    TFrBeneficiarios &processos = inicia(declaracao, TQuadroBeneficiarios::FrBeneficiariosAdv);
    m_janela->resize(1180, 740);
    processos.NavegaFonteTela(QStringLiteral("PRI"));
    processos.BbFirstClick();
    grava(*m_janela, "beneficiarios-processos.png");

    // The callback ignores the choice, as only the look of the dialog matters. The dialog lives on
    // the stack and is destroyed before m_janela, its parent, which therefore never deletes it.
    TfrmPesquisarFundo pesquisaFundo(m_janela.get(), declaracao, [](int32_t) {});
    pesquisaFundo.findChild<QComboBox *>(QStringLiteral("cbbNome"))->setEditText(QStringLiteral("FUNDO"));
    pesquisaFundo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pesquisaFundo));
    // The search runs once the dialog is on screen, so that the picture shows its results.
    pesquisaFundo.btnTbExecutarClick();
    grava(pesquisaFundo, "beneficiarios-pesquisa-fundo.png");
    // Hidden so that it cannot cover the next dialog in its screen picture.
    pesquisaFundo.hide();

    TfrmPesquisarProcesso pesquisaProcesso(m_janela.get(), declaracao, [](int32_t) {});
    pesquisaProcesso.findChild<QComboBox *>(QStringLiteral("cbbNrProcesso"))->setEditText(Processo);
    pesquisaProcesso.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pesquisaProcesso));
    pesquisaProcesso.btnTbExecutarClick();
    grava(pesquisaProcesso, "beneficiarios-pesquisa-processo.png");
}
} // namespace
