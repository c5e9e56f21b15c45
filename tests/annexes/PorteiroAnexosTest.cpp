#include "PrincipalAnexosTeste.h"
#include "annexes/InstalaAnexos.h"
#include "annexes/payments_abroad/FrValoresRemessa.h"
#include "annexes/payments_abroad/FrmRelFonteBeneficiario.h"
#include "domain/anexos/Remessa.h"
#include "domain/anexos/ValorRemessa.h"
#include "domain/declaracao/Zelm.h"
#include "domain/valores/Ni.h"
#include "editing/InstalaEdicao.h"
#include "editing/TkroTree.h"
#include "shell/JanelaLegivel.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/dialogos/BarraBotoesDialogo.h"
#include "shell/dialogos/FoAbreDeclaracao.h"
#include "shell/dialogos/ListaDeclaracoes.h"
#include "shell/impressao/DespachoImpressao.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "shell/principal/MenusPrincipal.h"
#include "store/Colecao.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "store/RemessaDAO.h"
#include "store/ValorRemessaDAO.h"
#include "support/BancoTeste.h"
#include "support/RelatoriosAnotados.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {
// The texts a widget paints, each with the box it takes, in the widget's
// own coordinates: what the screen shows of a text is what lies inside.
class TTextosPintados final : public QPaintDevice
{
public:
    struct TTexto
    {
        QString texto;
        QRectF area;
    };

    explicit TTextosPintados(QWidget &widget) : m_tamanho(widget.size()), m_motor(*this)
    {
        widget.render(this, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    QPaintEngine *paintEngine() const override { return &m_motor; }
    const QList<TTexto> &Textos() const { return m_textos; }

protected:
    int metric(PaintDeviceMetric medida) const override
    {
        switch (medida) {
        case PdmWidth:
            return m_tamanho.width();
        case PdmHeight:
            return m_tamanho.height();
        case PdmWidthMM:
            return m_tamanho.width() * 254 / 960;
        case PdmHeightMM:
            return m_tamanho.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(medida);
        }
    }

private:
    // Takes every primitive as it is, keeping only the texts and where the
    // painter's transform puts them.
    class TMotor final : public QPaintEngine
    {
    public:
        explicit TMotor(TTextosPintados &dono) : QPaintEngine(AllFeatures), m_dono(dono) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState &estado) override
        {
            if (estado.state() & DirtyTransform)
                m_transformacao = estado.transform();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawRects(const QRectF *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF &ponto, const QTextItem &item) override
        {
            const QRectF caixa(ponto.x(), ponto.y() - item.ascent(), item.width(),
                               item.ascent() + item.descent());
            m_dono.m_textos << TTexto{item.text(), m_transformacao.mapRect(caixa)};
        }

    private:
        TTextosPintados &m_dono;
        QTransform m_transformacao;
    };

    QSize m_tamanho;
    QList<TTexto> m_textos;
    mutable TMotor m_motor;
};

class PorteiroAnexosTest : public TestePrincipalAnexos
{
protected:
    // A payee abroad with payments of 10.000,00 and IRRF 150 on those dates
    // (`id` its key), stored behind the open declaration, which is opened
    // again from the menu and shown at that payee on the payments-abroad
    // sheet reached through the tree.
    void abreExteriorComPagamentos(std::initializer_list<const char *> datas, int32_t &id)
    {
        ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos(datas, id));
        // Stored behind the open declaration: opened again, its sheet shows them.
        ASSERT_NO_FATAL_FAILURE(reabrePeloMenu());
        clicaNaArvore(601);
        ASSERT_EQ(TPaginaDeclaracao::tsRemessa, m_principal->Quadro().PaginaAtiva());
        // The sheet opens on a blank beneficiary: the first stored one is a
        // click away.
        QTest::mouseClick(controle<QToolButton>("btnBbFirst"), Qt::LeftButton);
        QApplication::processEvents();
    }
};

// An operator typed without its registration: the sheet refuses, and the
// command stops with the declaration open on that sheet and the typed data
// in place.
TEST_F(PorteiroAnexosTest, FolhaDoPlanoDeSaudeQueRecusaParaOComando)
{
    m_principal->Quadro().MostraFicha(800);
    QApplication::processEvents();
    ASSERT_EQ(TPaginaDeclaracao::tsPlanoSaude, m_principal->Quadro().PaginaAtiva());
    const QString operadora =
        QStringLiteral("123456780001") + TNi::CalculaDigitosCnpj(QStringLiteral("123456780001"));
    digita("edtCNPJOperadora", operadora);
    digita("edtNomeOperadora", QStringLiteral("SAUDE SA"));
    m_mensagens.clear();

    EXPECT_FALSE(abrir());

    EXPECT_FALSE(m_mensagens.isEmpty());
    EXPECT_TRUE(m_principal->DeclaracaoAberta());
    EXPECT_EQ(TPaginaDeclaracao::tsPlanoSaude, m_principal->Quadro().PaginaAtiva());
    EXPECT_EQ(TNi::RemoveSeparadores(controle("edtCNPJOperadora")->text()), operadora);
    EXPECT_EQ(controle("edtNomeOperadora")->text(), QStringLiteral("SAUDE SA"));
}

// In the program's first window no page of the frame holds the splitter:
// the tree opens at its width and is dragged between its limits whatever
// sheet is shown, the frame staying within the window.
TEST_F(PorteiroAnexosTest, ArvoreAbreNaSuaLarguraEMoveComQualquerFicha)
{
    ASSERT_EQ(QSize(1024, 700), m_principal->size());
    QWidget *arvore = m_principal->Arvore().Widget();
    QWidget *quadro = m_principal->Quadro().Widget();
    // The start dialog leaves the tree as a closing does.
    EXPECT_EQ(191, arvore->width());
    auto *divisor = m_principal->findChild<QSplitter *>(QStringLiteral("splDivisor"));
    const auto arrasta = [divisor, arvore](int alvo) {
        QSplitterHandle *alca = divisor->handle(1);
        const QPoint meio = alca->rect().center();
        const QPoint destino = meio + QPoint(alvo - arvore->width(), 0);
        QTest::mousePress(alca, Qt::LeftButton, {}, meio);
        QTest::mouseMove(alca, destino);
        QTest::mouseRelease(alca, Qt::LeftButton, {}, destino);
        QApplication::processEvents();
        QApplication::processEvents();
        return arvore->width();
    };
    for (const int32_t ficha : {101, 201, 800, 150}) {
        SCOPED_TRACE(ficha);
        m_principal->Quadro().MostraFicha(ficha);
        QApplication::processEvents();
        EXPECT_EQ(280, arrasta(280));
        EXPECT_EQ(50, arrasta(5));
        EXPECT_EQ(191, arrasta(191));
        EXPECT_LE(quadro->mapTo(m_principal.get(), QPoint(quadro->width(), 0)).x(), m_principal->width());
    }
}

// The window goes while the declarant's name, where the opening put the
// focus, still has it: the field's leave check does not run on the frame
// being destroyed.
TEST_F(PorteiroAnexosTest, DestruirAJanelaComOFocoNoNomeNaoVerificaOCampo)
{
    ASSERT_NE(nullptr, QApplication::focusWidget());
    ASSERT_EQ(QStringLiteral("DeNome"), QApplication::focusWidget()->objectName());
    m_mensagens.clear();

    m_principal.reset();
    QApplication::processEvents();

    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
}

// The complete declaration chosen in the print menu with the mouse while
// the empty payments-abroad sheet shows: the report wizard opens, as it
// does from the information page.
TEST_F(PorteiroAnexosTest, ImpressaoComAFolhaDoExteriorVazia)
{
    TRelatoriosAnotados &assistente = m_assistente;
    for (const int32_t ficha : {101, 600, 601}) {
        SCOPED_TRACE(ficha);
        m_principal->Quadro().MostraFicha(ficha);
        QApplication::processEvents();
        assistente.titulos.clear();
        m_mensagens.clear();
        imprimeDeclaracaoCompleta();
        EXPECT_EQ(QStringList{QStringLiteral("Declaração completa")}, assistente.titulos)
            << m_mensagens.join(u'|').toStdString();
    }
}

// The user's road: an invalid CPF on the declarant's beneficiaries, Ctrl+A
// refused by the sheet with no open dialog, the CPF undone and the
// declaration chosen again from the menu, then the tree to the payments
// abroad and the complete declaration from the print menu.
TEST_F(PorteiroAnexosTest, RecusaDoAbrirNaoEngoleAImpressaoDeOutraFolha)
{
    digitaCpfInvalido();

    EXPECT_FALSE(abrir());
    EXPECT_EQ(m_mensagens.size(), 1);
    desfaz();
    ASSERT_NO_FATAL_FAILURE(reabrePeloMenu());

    m_mensagens.clear();
    clicaNaArvore(601);
    ASSERT_EQ(TPaginaDeclaracao::tsRemessa, m_principal->Quadro().PaginaAtiva())
        << int(m_principal->Quadro().PaginaAtiva()) << m_mensagens.join(u'|').toStdString();
    imprimeDeclaracaoCompleta();
    EXPECT_EQ(QStringList{QStringLiteral("Declaração completa")}, m_assistente.titulos)
        << m_mensagens.join(u'|').toStdString();
}

// A refusal raised by another command ("Novidades") and the new item undone
// with the mouse: the save, the check and the print chosen next run.
TEST_F(PorteiroAnexosTest, RecusaDeOutroComandoNaoEngoleOSeguinte)
{
    for (const TComandoConsumidor &comando : consumidores()) {
        SCOPED_TRACE(comando.nome);
        digitaCpfInvalido();
        escolheNoMenu(QStringLiteral("&Ajuda"), "Ouehdenovo1");
        EXPECT_FALSE(m_mensagens.isEmpty());
        desfaz();
        m_assistente.titulos.clear();
        m_mensagens.clear();

        comando.executa();

        EXPECT_EQ(QStringList{comando.janela}, m_assistente.titulos) << m_mensagens.join(u'|').toStdString();
    }
}

// The save, the check and the print whose own check the sheet refuses do
// nothing but show why.
TEST_F(PorteiroAnexosTest, ComandoQueASuaVerificacaoRecusaNaoFazNada)
{
    for (const TComandoConsumidor &comando : consumidores()) {
        SCOPED_TRACE(comando.nome);
        digitaCpfInvalido();
        m_assistente.titulos.clear();

        comando.executa();

        EXPECT_FALSE(m_mensagens.isEmpty());
        EXPECT_TRUE(m_assistente.titulos.isEmpty()) << m_assistente.titulos.join(u'|').toStdString();
        desfaz();
    }
}

// Ctrl+M typed in the invalid CPF: the refusal shows once and the print
// pop-up stays shut, as any refused command does nothing. Were the pop-up
// open, its complete declaration is picked with the mouse: the focus is
// then out of the field, and the report would run over the refused CPF.
// Once the item is undone, Ctrl+M opens the pop-up and its report runs.
TEST_F(PorteiroAnexosTest, CtrlMRecusadoMostraUmaMensagemENaoImprime)
{
    digitaCpfInvalido();
    QMenu *popup = m_principal->Menus().PmImpressao();
    QAction *completa = m_principal->Menus().Acao(QStringLiteral("actImpDecComp"));

    teclaCtrl(Qt::Key_M);
    if (QTest::qWaitFor([popup] { return popup->isVisible(); }, 300)) {
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(completa).center());
        QApplication::processEvents();
    }
    QTest::qWait(100);

    EXPECT_EQ(m_mensagens.size(), 1) << m_mensagens.join(u'|').toStdString();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(m_assistente.titulos.isEmpty()) << m_assistente.titulos.join(u'|').toStdString();

    desfaz();
    m_mensagens.clear();
    m_assistente.titulos.clear();
    teclaCtrl(Qt::Key_M);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(completa).center());
    QApplication::processEvents();
    EXPECT_EQ(QStringList{QStringLiteral("Declaração completa")}, m_assistente.titulos)
        << m_mensagens.join(u'|').toStdString();
}

// In the program's first window the annex sheets show every field without
// a sideways scroll, the payments abroad with a NIF field as wide as its
// longest value.
TEST_F(PorteiroAnexosTest, FolhasDosAnexosSemRolagemLateral)
{
    ASSERT_EQ(QSize(1024, 700), m_principal->size());
    for (const int32_t ficha : {150, 450, 600, 601, 800}) {
        SCOPED_TRACE(ficha);
        m_principal->Quadro().MostraFicha(ficha);
        QApplication::processEvents();
        for (QScrollArea *pagina : m_principal->Quadro().Widget()->findChildren<QScrollArea *>())
            if (pagina->isVisible())
                EXPECT_EQ(0, pagina->horizontalScrollBar()->maximum()) << pagina->objectName().toStdString();
    }
}

// In the program's first window every title of the annex sheets' grids is
// whole, and every box the user cannot type in shows its whole text, from
// its start.
TEST_F(PorteiroAnexosTest, FolhasDosAnexosComTextosInteiros)
{
    ASSERT_EQ(QSize(1024, 700), m_principal->size());
    for (const int32_t ficha : {150, 450, 601, 800}) {
        SCOPED_TRACE(ficha);
        m_principal->Quadro().MostraFicha(ficha);
        QApplication::processEvents();
        QWidget *quadro = m_principal->Quadro().Widget();
        for (QTableView *grade : quadro->findChildren<QTableView *>()) {
            if (!grade->isVisible())
                continue;
            SCOPED_TRACE(grade->objectName().toStdString());
            JanelaLegivel::esperaColunasInteiras(*grade);
            // The last column ends inside the grid, unless the grid scrolls.
            int ultima = grade->model()->columnCount() - 1;
            while (ultima > 0 && grade->isColumnHidden(ultima))
                --ultima;
            if (grade->horizontalScrollBar()->maximum() == 0) {
                EXPECT_LE(grade->columnViewportPosition(ultima) + grade->columnWidth(ultima),
                          grade->viewport()->width());
            }
        }
        for (QAbstractButton *botao : quadro->findChildren<QAbstractButton *>()) {
            if (!botao->isVisible() || botao->text().isEmpty())
                continue;
            SCOPED_TRACE(botao->objectName().toStdString() + " \"" + botao->text().toStdString() + "\"");
            EXPECT_LE(botao->fontMetrics().horizontalAdvance(botao->text()) + 4, botao->width());
        }
        for (QLineEdit *caixa : quadro->findChildren<QLineEdit *>()) {
            if (!caixa->isVisible() || caixa->text().trimmed().isEmpty() ||
                (caixa->isEnabled() && !caixa->isReadOnly()))
                continue;
            SCOPED_TRACE(caixa->objectName().toStdString() + " \"" + caixa->text().toStdString() + "\"");
            EXPECT_LE(caixa->fontMetrics().horizontalAdvance(caixa->text()),
                      JanelaLegivel::areaDoTexto(caixa).width());
            if ((caixa->alignment() & Qt::AlignRight) == 0) {
                EXPECT_EQ(0, caixa->cursorPosition());
            }
        }
    }
}

// An invalid ANS registration typed on the health-plan sheet reached through
// the tree is refused each time it is left, with Tab or with a click on the
// operator's name: one message each time, the focus back in it and the text
// as typed. The operator's "Desfazer" then drops it without a message.
TEST_F(PorteiroAnexosTest, RegistroAnsInvalidoRecusadoACadaSaida)
{
    clicaNaArvore(800);
    ASSERT_EQ(TPaginaDeclaracao::tsPlanoSaude, m_principal->Quadro().PaginaAtiva());
    digita("edtCNPJOperadora",
           QStringLiteral("123456780001") + TNi::CalculaDigitosCnpj(QStringLiteral("123456780001")));
    digita("edtNomeOperadora", QStringLiteral("SAUDE SA"));
    QLineEdit *registro = controle("edtRegistroANS");
    for (const bool tab : {true, false}) {
        SCOPED_TRACE(tab ? "Tab" : "clique no nome");
        QTest::mouseClick(registro, Qt::LeftButton);
        registro->selectAll();
        QTest::keyClicks(registro, QStringLiteral("123456"));
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            m_mensagens.clear();
            if (tab)
                QTest::keyClick(registro, Qt::Key_Tab);
            else
                QTest::mouseClick(controle("edtNomeOperadora"), Qt::LeftButton);
            QTest::qWaitFor([this] { return !m_mensagens.isEmpty(); }, 2000);
            // Time for a second message, were there one.
            QTest::qWait(100);
            EXPECT_EQ(m_mensagens, QStringList{QStringLiteral("Registro ANS inválido: 123456.")});
            EXPECT_EQ(QApplication::focusWidget(), registro);
            EXPECT_EQ(registro->text(), QStringLiteral("123456"));
        }
    }
    // "Desfazer" drops what was typed: the refused text is not checked again.
    m_mensagens.clear();
    QTest::mouseClick(controle<QAbstractButton>("btnDesfazOperadora"), Qt::LeftButton);
    QTest::qWait(100);
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
    EXPECT_TRUE(registro->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), controle("edtCNPJOperadora"));
}

// On the payments-abroad sheet reached through the tree, an amount of
// 10.000,00 selected with the mouse and typed over with 1500,00 holds
// 1.500,00 whether it is left with Enter, with Tab or with a click on
// another cell; after a refused IRRF the amount it selects takes the keys
// typed next. Leaving the grid stores what the cells show.
TEST_F(PorteiroAnexosTest, ValorDigitadoSobreOutroNaGradeDoExterior)
{
    int32_t id = 0;
    ASSERT_NO_FATAL_FAILURE(abreExteriorComPagamentos({"10/03/2015", "11/03/2015", "12/03/2015"}, id));
    TkroValorRemessaDAO pagamentos(m_principal->DeclaracaoAtual());
    QTableView *grade = controle<QTableView>("grdValores");
    ASSERT_EQ(grade->model()->rowCount(), 3);
    const auto celula = [grade](int linha, int coluna) {
        return grade->visualRect(grade->model()->index(linha, coluna)).center();
    };
    constexpr int pago = TfrValoresRemessa::ColValorPago;
    m_mensagens.clear();
    const struct
    {
        const char *como;
        std::function<void()> sai;
    } casos[] = {
        {"Enter", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"clique na data", [&] { QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula(2, 0)); }},
    };
    const auto digita = [](const QString &texto) {
        for (const QChar c : texto)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    const auto texto = [grade](int linha, int coluna) {
        return grade->model()->index(linha, coluna).data().toString();
    };
    for (int linha = 0; linha < 3; ++linha) {
        SCOPED_TRACE(casos[linha].como);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula(linha, pago));
        ASSERT_EQ(grade->currentIndex(), grade->model()->index(linha, pago));
        digita(QStringLiteral("1500,00"));
        casos[linha].sai();
        QApplication::processEvents();
        EXPECT_EQ(texto(linha, pago), QStringLiteral("1.500,00"));
    }
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();

    // An IRRF above the amount refused as Enter leaves it selects the
    // amount: the keys typed next replace it, and open no other row's cell.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula(0, TfrValoresRemessa::ColIrrf));
    digita(QStringLiteral("20000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWaitFor([this] { return !m_mensagens.isEmpty(); }, 2000);
    EXPECT_EQ(m_mensagens, QStringList{QStringLiteral("O IRRF não pode ser maior que o valor pago")});
    ASSERT_EQ(grade->currentIndex(), grade->model()->index(0, pago));
    digita(QStringLiteral("25000,00"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(texto(0, pago), QStringLiteral("25.000,00"));
    EXPECT_EQ(texto(1, TfrValoresRemessa::ColData), QStringLiteral("11/03/2015"));

    // Leaving the grid stores the rows.
    QTest::mouseClick(controle("edtNome"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(m_mensagens.size(), 1) << m_mensagens.join(u'|').toStdString();
    QStringList gravados;
    for (const auto &valor : pagamentos.ListaValores(id))
        gravados << valor->GetVlRendimentoPago();
    EXPECT_EQ(gravados,
              (QStringList{QStringLiteral("25000"), QStringLiteral("1500"), QStringLiteral("1500")}));
}

// The payments grid in the window narrowed to its least width, an IRRF of
// 1.500,00 typed in, then scrolled sideways a column at a time with the
// scroll bar's arrow: at every stop each amount of the row and of the
// totals below is painted whole inside what the grid shows, or elided; a
// column cut at the grid's edge never shows part of an amount as another.
TEST_F(PorteiroAnexosTest, ValorDaGradeDoExteriorRoladaNuncaCortado)
{
    int32_t id = 0;
    ASSERT_NO_FATAL_FAILURE(abreExteriorComPagamentos({"10/03/2015"}, id));
    m_principal->resize(m_principal->minimumSize());
    QApplication::processEvents();
    QTableView *grade = controle<QTableView>("grdValores");
    ASSERT_EQ(grade->model()->rowCount(), 1);
    const QModelIndex irrf = grade->model()->index(0, TfrValoresRemessa::ColIrrf);
    // The row's date clicked, the arrow keys to its IRRF.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualRect(grade->model()->index(0, TfrValoresRemessa::ColData)).center());
    for (int coluna = TfrValoresRemessa::ColData; coluna < TfrValoresRemessa::ColIrrf; ++coluna)
        QTest::keyClick(grade, Qt::Key_Right);
    ASSERT_EQ(grade->currentIndex(), irrf);
    for (const QChar c : QStringLiteral("1500,00"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(irrf.data().toString(), QStringLiteral("1.500,00"));

    // Back to the first column with the arrow at the bar's left end.
    QScrollBar *barra = grade->horizontalScrollBar();
    ASSERT_GT(barra->maximum(), 0);
    for (int volta = barra->maximum(); volta > 0 && barra->value() > 0; --volta) {
        QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(4, barra->height() / 2));
        QApplication::processEvents();
    }
    ASSERT_EQ(barra->value(), 0);
    QWidget *vista = grade->viewport();
    QWidget *rodape = controle<QWidget>("rodapeValores");
    const QRegularExpression valor(QStringLiteral("\\d"));
    bool cortadaNaBorda = false;
    for (int parada = 0; parada <= TfrValoresRemessa::Colunas; ++parada) {
        SCOPED_TRACE(barra->value());
        const QRect celula = grade->visualRect(irrf);
        cortadaNaBorda =
            cortadaNaBorda || (celula.intersects(vista->rect()) && !vista->rect().contains(celula));
        const QRectF mostrada = vista->rect();
        const TTextosPintados naGrade(*vista);
        for (const TTextosPintados::TTexto &texto : naGrade.Textos())
            if (texto.texto.contains(valor)) {
                EXPECT_TRUE(mostrada.left() <= texto.area.left() && texto.area.right() <= mostrada.right())
                    << texto.texto.toStdString() << " em " << texto.area.left() << ".." << texto.area.right()
                    << " de " << mostrada.right();
            }
        // The totals under the columns the grid shows.
        const QPoint origem = rodape->mapFromGlobal(vista->mapToGlobal(QPoint(0, 0)));
        const QRectF sobColunas(origem.x(), 0, vista->width(), rodape->height());
        const TTextosPintados noRodape(*rodape);
        for (const TTextosPintados::TTexto &texto : noRodape.Textos())
            if (texto.texto.contains(valor)) {
                EXPECT_TRUE(sobColunas.left() <= texto.area.left() &&
                            texto.area.right() <= sobColunas.right())
                    << "total " << texto.texto.toStdString() << " em " << texto.area.left() << ".."
                    << texto.area.right() << " de " << sobColunas.left() << ".." << sobColunas.right();
            }
        if (barra->value() == barra->maximum())
            break;
        // The arrow at the bar's right end.
        QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() - 4, barra->height() / 2));
        QApplication::processEvents();
    }
    EXPECT_EQ(barra->value(), barra->maximum());
    EXPECT_TRUE(cortadaNaBorda);
}
} // namespace

// The second payee's NIF typed over with the first's: leaving it with
// Shift+Tab shows the duplicate's message once, the NIF it had comes back
// and the focus is back in it; Tab twice then moves on with no message.
TEST_F(PorteiroAnexosTest, NifDeOutraRemessaRecusadoComUmaMensagem)
{
    int32_t primeira = 0;
    ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos({"10/03/2015"}, primeira));
    TkroRemessa segunda;
    segunda.SetInTipoBeneficiario(QStringLiteral("1"));
    segunda.SetCdPais(QStringLiteral("249"));
    segunda.SetNif(QStringLiteral("NIF2"));
    segunda.SetInBenefDispensaNif(QStringLiteral("N"));
    segunda.SetInPaisDispensaNif(QStringLiteral("N"));
    segunda.SetNome(QStringLiteral("MARY SMITH"));
    ASSERT_TRUE(TkroRemessaDAO(m_principal->DeclaracaoAtual()).Inclui(segunda).has_value());
    ASSERT_NO_FATAL_FAILURE(reabrePeloMenu());
    clicaNaArvore(601);
    // From the blank new row the last payee is the one before.
    QTest::mouseClick(controle<QToolButton>("btnBbPrior"), Qt::LeftButton);
    QApplication::processEvents();
    QLineEdit *nif = controle("edtNIF");
    ASSERT_EQ(nif->text(), QStringLiteral("NIF2"));
    digita("edtNIF", QStringLiteral("NIF1"));
    m_mensagens.clear();

    QTest::keyClick(nif, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::qWait(80);

    EXPECT_EQ(m_mensagens,
              QStringList{QStringLiteral("Já existe remessa para esse tipo de pessoa, país e NIF")});
    EXPECT_TRUE(QTest::qWaitFor([nif] { return QApplication::focusWidget() == nif; }, 1000));
    EXPECT_EQ(nif->text(), QStringLiteral("NIF2"));
    m_mensagens.clear();
    for (int vez = 0; vez < 2; ++vez) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(40);
    }
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
}

// A company abroad typed on the payments-abroad sheet reached through the
// tree, its relation still empty: neither a click on the sheet's blank
// space nor one on the button beside the relation leaves the name, so the
// button opens the pick list with no check of the row before a relation is
// chosen, and the chosen relation is shown.
TEST_F(PorteiroAnexosTest, RelacaoDeEmpresaNovaEscolhidaPeloBotao)
{
    clicaNaArvore(601);
    ASSERT_EQ(TPaginaDeclaracao::tsRemessa, m_principal->Quadro().PaginaAtiva());
    ASSERT_NO_FATAL_FAILURE(escolheNaLista("cbbInTipoBeneficiario", 1));
    ASSERT_NO_FATAL_FAILURE(escolheNaLista("cbbCdPais", controle<QComboBox>("cbbCdPais")->findData(249)));
    digita("edtNIF", QStringLiteral("DE123456789"));
    digita("edtNome", QStringLiteral("BERLIN CONSULTING GMBH"));
    m_mensagens.clear();
    // A click on the sheet's blank space leaves the focus where it was.
    QTest::mouseClick(controle<QWidget>("Panel3"), Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), controle("edtNome"));
    bool aberta = false;
    TRoteiroJanela<TfrmRelFonteBeneficiario>::DefineProximo([&aberta](TfrmRelFonteBeneficiario &lista) {
        aberta = true;
        // The user sees the list before clicking in it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&lista));
        auto *relacoes = lista.findChild<QTableWidget *>(QStringLiteral("grdRelFonteBeneficiario"));
        QTest::mouseClick(relacoes->viewport(), Qt::LeftButton, {},
                          relacoes->visualItemRect(relacoes->item(4, 1)).center());
        QTest::mouseClick(lista.findChild<QAbstractButton *>(QStringLiteral("OKBtn")), Qt::LeftButton);
    });
    QTest::mouseClick(controle<QAbstractButton>("btnRelacao"), Qt::LeftButton);
    QApplication::processEvents();
    TRoteiroJanela<TfrmRelFonteBeneficiario>::Limpa();
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
    EXPECT_EQ(controle("cbbRelFonteBeneficiario")->text(), QStringLiteral("540"));
}
