/*
 * Builds a sample report with made-up rows, opens it in the preview window to save two
 * screenshots, and prints it to a PDF. TFormExemplo sets up the bands in its constructor and
 * leaves callbacks that read m_linha, the current row, while the report runs; the group totals are
 * gathered row by row and emptied after each group footer. The preview and the PDF use separate
 * forms, and each has its pages counted first, because the page footer shows the total. The
 * fixture skips it all when the output folder is not set.
 */
#include "RelatorioTeste.h"
#include "domain/ambiente/Relogio.h"
#include "shell/impressao/FoPreview.h"
#include "shell/impressao/ProtocoloRelatorio.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QDir>
#include <QPdfWriter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// The preview window over a sample report, and the report's pages as PDF,
// for a look by eye: only when ZELM_CAPTURAS names the folder to write them
// to (scripts/capturas-impressao runs this under a virtual display and
// turns the PDF into page images).
namespace {
TFormRelatorio *instancia = nullptr;

// Totals by revenue code, in the shape the reports take: A4 landscape, page
// header, a group per code with its footer, the footer with the declarant,
// the version, the date and "Página n/m".
class TFormExemplo : public TFormRelatorio
{
public:
    TFormExemplo() : TFormRelatorio(QStringLiteral("FoRelatoExemplo"))
    {
        TRelatorioBandas &r = Relatorio();
        // Puts the row back before the first one, so that the same form can be run more than once,
        // as it is for counting the pages and then printing. The capture of r refers to the report
        // itself and outlives the constructor.
        r.antesImprimir = [this, &r] {
            r.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
            m_linha = -1;
        };
        // Counts up before comparing: from -1 this gives rows 0 to 139, which is 140 rows in 7
        // groups of 20.
        r.precisaDados = [this] { return ++m_linha < 140; };
        // The paper is also set here because LarguraUtil is read next, and the positions below are
        // worked out from that width.
        r.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
        const double largura = r.LarguraUtil();

        TBanda &cabecalho = r.CabecalhoPagina(70);
        TControle &titulo = cabecalho.Rotulo(QStringLiteral("lbNomeRelatorio"), QRectF(0, 0, 600, 26),
                                             QStringLiteral("Totais por código - analítico"));
        titulo.fonte = QFont(QStringLiteral("Arial"), 14, QFont::Bold);
        cabecalho.Rotulo(QStringLiteral("lbAnoCalendario"), QRectF(0, 28, 300, 18),
                         QStringLiteral("Ano-calendário: 2015"));
        cabecalho.Rotulo(QStringLiteral("lbTipo"), QRectF(0, 46, 300, 18), QStringLiteral("Tipo: Original"));
        cabecalho.Rotulo(QStringLiteral("lbNomeDecla"), QRectF(400, 28, largura - 400, 18),
                         QStringLiteral("Nome empresarial: EMPRESA EXEMPLO DE SERVIÇOS LTDA"));
        cabecalho.Linha(QStringLiteral("regua"), QRectF(0, 68, largura, 0));

        // The group changes when the key does: rows 0 to 19 give 0 and row 20 gives 1.
        auto &grupo = r.AdicionaGrupo(
            QStringLiteral("GroupHeader"), [this] { return m_linha / 20; }, 30, 40);
        grupo.cabecalho->Rotulo(QStringLiteral("QRLCodigo"), QRectF(0, 6, largura, 18), {})
            .aoImprimir = [this](TControle &controle, QString &texto) {
            controle.fonte.setBold(true);
            texto =
                QStringLiteral("Código de receita: %1 (Rendimento do trabalho assalariado)").arg(Codigo());
        };
        TControle &quantidade =
            grupo.rodape->Rotulo(QStringLiteral("lbTotalBeneficiarios"), QRectF(0, 4, 500, 18), {});
        quantidade.fonte.setBold(true);
        TControle &totalValor =
            grupo.rodape->Rotulo(QStringLiteral("lbTotalRendimentos"), QRectF(largura - 300, 4, 300, 18), {},
                                 Qt::AlignRight | Qt::AlignVCenter);
        totalValor.fonte.setBold(true);
        grupo.rodape->Linha(QStringLiteral("regua"), QRectF(0, 2, largura, 0));
        // quantidade and totalValor are references to controls of the band, so they can still be
        // used after the constructor ends; a plain local such as largura could not. The end of a
        // group shows only when the row has moved on, so the footer uses the running sums and not
        // m_linha.
        grupo.rodape->antesImprimir = [&, this](TBanda &, bool &) {
            quantidade.texto = QStringLiteral("Quantidade de beneficiários: %1").arg(m_quantidade);
            totalValor.texto = QStringLiteral("Total: ") + Dinheiro(m_total);
        };
        // Emptied only after the footer has been printed, so that the next group adds up from
        // zero.
        grupo.rodape->depoisImprimir = [this](TBanda &, bool) { m_quantidade = 0, m_total = 0; };

        TBanda &detalhe = r.Detalhe(20);
        detalhe
            .Adiciona(TControle::TTipo::Campo, QStringLiteral("lbBeneficiarioNome"), QRectF(10, 0, 600, 18))
            .valor = [this] { return QStringLiteral("Beneficiário: %1 DA SILVA SAURO").arg(m_linha + 1); };
        // Three columns of 130 on a step of 140, which leaves 10 between them, starting 420 before
        // the right edge.
        for (int coluna = 0; coluna < 3; ++coluna) {
            TControle &valor = detalhe.Adiciona(TControle::TTipo::Campo, QStringLiteral("valor"),
                                                QRectF(largura - 420 + coluna * 140, 0, 130, 18));
            valor.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            // coluna is captured by value, since the loop changes it long before the callback
            // runs. Row 0 shows 1, 2 and 3 sevenths of 1234567 centavos.
            valor.valor = [this, coluna] { return Dinheiro(Valor() * (coluna + 1) / 7); };
        }
        // Adds the value of the first column with the same integer division, so the group total
        // equals the sum of the figures shown there.
        detalhe.depoisImprimir = [this](TBanda &, bool) { ++m_quantidade, m_total += Valor() / 7; };

        TBanda &rodape = r.RodapePagina(26);
        rodape.Linha(QStringLiteral("regua"), QRectF(0, 2, largura, 0));
        rodape.Rotulo(QStringLiteral("QRLCnpjDeclaranteFooter"), QRectF(0, 6, 300, 18),
                      QStringLiteral("Declarante: 11.222.333/0001-81"));
        rodape.Rotulo(QStringLiteral("qrlVersao"), QRectF(320, 6, 120, 18), {});
        rodape.Rotulo(QStringLiteral("data"), QRectF(460, 6, 200, 18),
                      QStringLiteral("Data: ") + Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
        TControle &pagina = rodape.Adiciona(TControle::TTipo::NumeroPagina, QStringLiteral("pagina"),
                                            QRectF(largura - 200, 6, 200, 18));
        pagina.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        // texto arrives with the page number and leaves as "Página 1/9", say. The total comes from
        // ContaPaginas, which has to run before printing.
        pagina.aoImprimir = [&r](TControle &, QString &texto) {
            texto = QStringLiteral("Página %1/%2").arg(texto).arg(r.TotalPaginas());
        };
    }

private:
    // One code per group, padded to four digits: group 0 gives 0561, group 1 gives 0588 and group
    // 6 gives 723 as 0723.
    QString Codigo() const
    {
        return QStringLiteral("%1").arg(561 + 27 * (m_linha / 20), 4, 10, QLatin1Char('0'));
    }
    qint64 Valor() const { return 1234567 + static_cast<qint64>(m_linha) * 98765; }
    // Takes an amount in centavos: 176366 becomes 1.763,66 and 5 becomes 0,05. The thousands
    // separator comes from the default locale, which SetUp makes Brazilian.
    static QString Dinheiro(qint64 centavos)
    {
        return QStringLiteral("%L1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
    }

    int m_linha = -1;
    int m_quantidade = 0;
    qint64 m_total = 0;
};

class CapturasImpressao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        // Skipping in SetUp also keeps the test body from running, and the folder and the default
        // locale are left untouched.
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        QDir().mkpath(m_pasta);
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }

    QString m_pasta;
};
} // namespace

TEST_F(CapturasImpressao, JanelaEPaginasDoRelatorioExemplo)
{
    // Queued before ExecutaRelatorio, which opens the window the script acts on.
    TRoteiroJanela<TFoPreview>::DefineProximo([this](TFoPreview &janela) {
        // The Print button is the sign that the pages are ready; a picture taken earlier could
        // show an unfinished preview.
        ASSERT_TRUE(
            EsperaAte([&] { return janela.findChild<QToolButton *>(QStringLiteral("Print"))->isEnabled(); }));
        QTest::qWait(200);
        EXPECT_LE(janela.frameGeometry().width(), 1366);
        EXPECT_LE(janela.frameGeometry().height(), 768);
        EXPECT_TRUE(janela.grab().save(QDir(m_pasta).filePath(QStringLiteral("preview-largura.png"))));
        QTest::mouseClick(janela.findChild<QToolButton *>(QStringLiteral("ZoomFit")), Qt::LeftButton);
        QTest::keyClick(&janela, Qt::Key_Right);
        QTest::qWait(100);
        EXPECT_TRUE(janela.grab().save(QDir(m_pasta).filePath(QStringLiteral("preview-inteira.png"))));
        QTest::mouseClick(janela.findChild<QToolButton *>(QStringLiteral("ToolButton2")), Qt::LeftButton);
    });
    ExecutaRelatorio(
        instancia,
        [] {
            auto form = std::make_unique<TFormExemplo>();
            // Counted before the form is handed over, so that "Página n/m" has its total when the
            // preview draws the pages.
            form->Relatorio().ContaPaginas();
            return form;
        },
        true);

    TFormExemplo exemplo;
    // The version label is created empty and filled in here by name, before anything is printed
    // from this form.
    if (TControle *versao = exemplo.Relatorio().Controle(QStringLiteral("qrlVersao")))
        versao->texto = QStringLiteral("Versão 1.0");
    exemplo.Relatorio().ContaPaginas();
    QPdfWriter pdf(QDir(m_pasta).filePath(QStringLiteral("relatorio-exemplo.pdf")));
    // Set before Imprime starts drawing, so that the whole document uses one resolution.
    pdf.setResolution(300);
    EXPECT_TRUE(exemplo.Relatorio().Imprime(pdf));
}
