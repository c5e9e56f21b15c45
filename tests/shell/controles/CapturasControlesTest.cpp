/*
 * Fills domain objects with sample figures, binds them to the grids, the calculator and the hint
 * balloon, and saves a picture of each as PNG. Each control gets a size or a font where the
 * picture depends on it, is shown, and is grabbed after pending events have run. The tests check
 * that windows open and files are written, while the look itself is left to the person viewing
 * them.
 */
#include "domain/comprovantes/ComprovantePJ.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "shell/RraTeste.h"
#include "shell/calculo/Calculadora.h"
#include "shell/controles/Hint.h"
#include "shell/controles/NewHint.h"
#include "shell/controles/ZelmGridComprPJ.h"
#include "shell/controles/ZelmGridMeses.h"
#include "shell/controles/ZelmGridMesesDeducoes.h"
#include "shell/controles/ZelmGridRra.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Pictures of the controls for a look by eye: only when ZELM_CAPTURAS names
// the folder to write them to (scripts/capturas-controles runs this under a
// virtual display).
namespace {
class Capturas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so Grava can count on a folder
        // name that is not empty.
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        // Creates missing parent folders too. The result is not looked at here; a folder that
        // could not be made shows up as a failed save in Grava.
        QDir().mkpath(m_pasta);
    }

    void Grava(const QPixmap &imagem, const char *nome) const
    {
        const QString caminho = QDir(m_pasta).filePath(QLatin1String(nome));
        // The image format follows from the extension in the name. EXPECT lets the test go on, so
        // one failed file does not cost the remaining pictures.
        EXPECT_TRUE(imagem.save(caminho)) << caminho.toStdString();
    }

    // An item with a few months typed in.
    static void Preenche(TZelmItem &item)
    {
        // Figures go in as typed text with a decimal comma: income is 1250,50 in month 1 and
        // 7500,50 in month 6. Months 7 to 12 stay empty, so the picture shows filled and blank
        // rows, and index 13 is the 13th salary.
        TRendimentosTributaveis &valores = item.Tributaveis();
        for (int mes = 1; mes <= 6; ++mes) {
            valores.GetRendimento(mes).SetTexto(QStringLiteral("%1,50").arg(mes * 1250));
            valores.GetDeducaoPO(mes).SetTexto(QStringLiteral("%1").arg(mes * 110));
            valores.GetImpostoRetido(mes).SetTexto(QStringLiteral("%1,25").arg(mes * 87));
        }
        valores.GetRendimento(13).SetTexto(QStringLiteral("4500"));
    }

    QString m_pasta;
};

TEST_F(Capturas, GradeMensalCalculadoraEDica)
{
    TZelm declaracao;
    declaracao.SetDataEvento(QStringLiteral("20/09/2015"));
    TZelmItem item(declaracao, declaracao);
    item.CodigoRetencao().SetCodigo(QStringLiteral("0561"));
    Preenche(item);

    TZelmGridRendimentosDeducoes grade;
    grade.setFont(QFont(QStringLiteral("Arial"), 8));
    grade.SetMultiLinha(true);
    // The grid receives the item's address. It is declared after the item, so it is destroyed
    // first.
    grade.SetItem(&item);
    grade.setFixedSize(590, 269);
    grade.show();
    grade.activateWindow();
    // Keyboard focus takes effect in an active window, so the wait comes before setFocus and the
    // choice of a cell.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grade));
    grade.setFocus();
    grade.SelecionaCelula(1, 3);
    QApplication::processEvents();
    // Kept because it is also the background of the balloon picture further down.
    const QPixmap imagemGrade = grade.grab();
    Grava(imagemGrade, "grade-mensal.png");

    TZelmGridIsentos isentos;
    isentos.setFont(QFont(QStringLiteral("Arial"), 8));
    isentos.SetItem(&item);
    isentos.setFixedSize(590, 269);
    isentos.show();
    QApplication::processEvents();
    Grava(isentos.grab(), "grade-isentos.png");

    ExecutaCalcula(nullptr);
    TFoCalcula *calculadora = CalculadoraAtual();
    ASSERT_NE(calculadora, nullptr);
    QApplication::processEvents();
    // The display is found by its object name, so renaming that widget breaks this test. The keys
    // typed into it ask for 1234,5 + 10, that is 1244,5.
    auto *visor = calculadora->findChild<QWidget *>(QStringLiteral("PaDisplay"));
    ASSERT_NE(visor, nullptr);
    QTest::keyClicks(visor, QStringLiteral("1234,5+10="));
    QApplication::processEvents();
    Grava(calculadora->grab(), "calculadora.png");
    calculadora->close();

    // The balloon over the grid, pointing at a cell.
    TTorvinHint componente;
    TNewHint balao(componente);
    const QRect celula = grade.visualRect(grade.model()->index(5, 2));
    const QPoint ponta = grade.mapToGlobal(celula.center());
    balao.Ativa(ponta, QStringLiteral("Informe o valor das deduções do mês de maio."), hdUpRight);
    QApplication::processEvents();
    // The balloon is a window of its own and is missing from the grid's grab, so it is painted
    // onto a copy. Painting detaches the copy and leaves the first pixmap as it was.
    QPixmap composta = imagemGrade;
    QPainter pintor(&composta);
    // The global position is turned into grid coordinates to put the balloon where it stands on
    // screen. Drawing without the window background keeps the grid visible around its shape.
    balao.render(&pintor, grade.mapFromGlobal(balao.pos()), QRegion(), QWidget::DrawChildren);
    // The painter has to let go of the pixmap before it is saved.
    pintor.end();
    Grava(composta, "dica.png");
}

TEST_F(Capturas, GradesDoComprovanteEDoRra)
{
    TZelm declaracao;
    TBeneficiarioZelm beneficiario(&declaracao);
    TComprovantePJ comprovante(beneficiario);
    // The voucher takes each item by reference. Holding them through pointers keeps their
    // addresses fixed while the vector grows.
    std::vector<std::unique_ptr<TZelmItem>> itens;
    for (const char *codigo : {"1708", "5952"}) {
        itens.push_back(std::make_unique<TZelmItem>(declaracao, declaracao));
        TZelmItem &item = *itens.back();
        item.CodigoRetencao().SetCodigo(QString::fromLatin1(codigo));
        item.CodigoRetencao().SetRegime(QStringLiteral("C"));
        item.CodigoRetencao().SetResumo(QStringLiteral("Remuneração de serviços profissionais"));
        for (int mes = 2; mes <= 4; ++mes) {
            // Amounts in cents: month 2 gets 246912, or 2469,12, with 37036, or 370,36, of tax.
            item.Tributaveis().GetRendimento(mes).SetValor(Dinheiro::deCentavos(mes * 123456));
            item.Tributaveis().GetImpostoRetido(mes).SetValor(Dinheiro::deCentavos(mes * 18518));
        }
        comprovante.AdicionaItem(item);
    }
    TZelmGridComprPJ comprPJ;
    comprPJ.setFont(QFont(QStringLiteral("Arial"), 8));
    comprPJ.setFixedWidth(590);
    comprPJ.SetComprovante(&comprovante);
    comprPJ.show();
    comprPJ.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&comprPJ));
    comprPJ.setFocus();
    comprPJ.SelecionaCelula(2, 2);
    QApplication::processEvents();
    Grava(comprPJ.grab(), "grade-comprpj.png");

    RraEmMemoria rra;
    rra.m_mesEvento = 10;
    for (int mes = 1; mes <= 5; ++mes) {
        // Income runs from 2300,00 in month 1 to 11500,00 in month 5; the number of months has a
        // fraction, from 1,5 to 5,5.
        rra.GetSerie(IRraGrade::Rendimento).Mes(mes).SetTexto(QStringLiteral("%1,00").arg(mes * 2300));
        rra.GetSerie(IRraGrade::ImpostoRetido).Mes(mes).SetTexto(QStringLiteral("%1,40").arg(mes * 120));
        rra.GetSerie(IRraGrade::QtdeMeses).Mes(mes).SetTexto(QStringLiteral("%1,5").arg(mes));
    }
    TZelmGridRra grade;
    grade.setFont(QFont(QStringLiteral("Arial"), 8));
    grade.SetRra(&rra);
    grade.setFixedSize(589, 269);
    grade.show();
    QApplication::processEvents();
    Grava(grade.grab(), "grade-rra.png");
}
} // namespace
