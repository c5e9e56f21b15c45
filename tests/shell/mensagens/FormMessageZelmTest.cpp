#include "shell/mensagens/FormMessageZelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/calculo/Calculadora.h"
#include "shell/controles/AposEvento.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

bool visivel(const QWidget &janela, const char *nome)
{
    const QWidget *filho = janela.findChild<QWidget *>(QString::fromLatin1(nome));
    return filho != nullptr && filho->isVisibleTo(&janela);
}

// Shows the window and waits until it takes the keyboard.
void mostraAtiva(QWidget &janela)
{
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
}

TEST(FormMessageZelm, IconeEBotoesPeloEstilo)
{
    const struct
    {
        int32_t estilo;
        const char *icone;
        bool simNao;
    } casos[] = {
        {36, "ImageDuvida", true}, {16, "ImageErro", false},   {64, "ImageInformacao", false},
        {48, "Imageaviso", false}, {32, "ImageDuvida", false}, {52, "Imageaviso", true},
        {0, nullptr, false},       {4, nullptr, true},
    };
    const char *todos[] = {"ImageErro", "Imageaviso", "ImageInformacao", "ImageDuvida"};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.estilo);
        const TFormMessageZelm janela(QStringLiteral("texto"), QStringLiteral("Título"), caso.estilo);
        EXPECT_EQ(visivel(janela, "Panel2"), caso.icone != nullptr);
        for (const char *icone : todos)
            EXPECT_EQ(visivel(janela, icone), caso.icone != nullptr && qstrcmp(icone, caso.icone) == 0)
                << icone;
        EXPECT_EQ(visivel(janela, "Panel4"), caso.simNao);
        EXPECT_EQ(visivel(janela, "Panel5"), caso.simNao);
        EXPECT_EQ(visivel(janela, "Panel6"), !caso.simNao);
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Título"));
    }
}

TEST(FormMessageZelm, RespostaPorTecla)
{
    const struct
    {
        int32_t estilo;
        Qt::Key tecla;
        int resposta;
    } casos[] = {
        {36, Qt::Key_Return, 6}, {36, Qt::Key_Enter, 6}, {36, Qt::Key_Space, 6},  {36, Qt::Key_Escape, 7},
        {16, Qt::Key_Return, 1}, {16, Qt::Key_Space, 1}, {16, Qt::Key_Escape, 1}, {64, Qt::Key_Escape, 1},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(::testing::Message() << caso.estilo << " tecla " << caso.tecla);
        TFormMessageZelm janela(QStringLiteral("texto"), QStringLiteral("Erro"), caso.estilo);
        mostraAtiva(janela);
        QTest::keyClick(&janela, caso.tecla);
        EXPECT_FALSE(janela.isVisible());
        EXPECT_EQ(janela.result(), caso.resposta);
    }
}

TEST(FormMessageZelm, RespostaPorBotao)
{
    const struct
    {
        int32_t estilo;
        const char *botao;
        int resposta;
    } casos[] = {{36, "SpeedButton1", 6}, {36, "SpeedButton2", 7}, {64, "SpeedButton3", 1}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.botao);
        TFormMessageZelm janela(QStringLiteral("texto"), QStringLiteral("Aviso"), caso.estilo);
        mostraAtiva(janela);
        auto *botao = janela.findChild<QAbstractButton *>(QString::fromLatin1(caso.botao));
        ASSERT_NE(botao, nullptr);
        EXPECT_EQ(botao->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_EQ(janela.result(), caso.resposta);
    }
}

TEST(FormMessageZelm, AltComALetraSublinhada)
{
    TFormMessageZelm pergunta(QStringLiteral("Confirma?"), QStringLiteral("Confirmação"), 36);
    mostraAtiva(pergunta);
    // OK is not shown, so its letter does nothing. A letter presses its
    // button a moment later, as a click would.
    QTest::keyClick(&pergunta, Qt::Key_O, Qt::AltModifier);
    QTest::qWait(200);
    EXPECT_TRUE(pergunta.isVisible());
    QTest::keyClick(&pergunta, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&pergunta] { return !pergunta.isVisible(); }));
    EXPECT_EQ(pergunta.result(), 7);

    TFormMessageZelm aviso(QStringLiteral("Pronto"), QStringLiteral("Informação"), 64);
    mostraAtiva(aviso);
    QTest::keyClick(&aviso, Qt::Key_S, Qt::AltModifier);
    QTest::qWait(200);
    EXPECT_TRUE(aviso.isVisible());
    QTest::keyClick(&aviso, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&aviso] { return !aviso.isVisible(); }));
    EXPECT_EQ(aviso.result(), 1);
}

// Closing a question through the title bar must never confirm it.
TEST(FormMessageZelm, FecharNaoConfirma)
{
    const std::pair<int32_t, int> casos[] = {{36, 7}, {4, 7}, {16, 1}, {64, 1}};
    for (const auto &[estilo, resposta] : casos) {
        SCOPED_TRACE(estilo);
        TFormMessageZelm janela(QStringLiteral("texto"), QStringLiteral("Título"), estilo);
        mostraAtiva(janela);
        janela.close();
        EXPECT_FALSE(janela.isVisible());
        EXPECT_EQ(janela.result(), resposta);
    }
}

TEST(FormMessageZelm, MostraEsperaAResposta)
{
    QTimer::singleShot(0, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    EXPECT_EQ(TFormMessageZelm::Mostra(QStringLiteral("Deseja sair do programa?"),
                                       QStringLiteral("Confirmação"), 36),
              7);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(FormMessageZelm, AlturaCresceTrezePorLinha)
{
    const TFormMessageZelm umaLinha(QStringLiteral("Uma"), QString(), 64);
    const TFormMessageZelm tresLinhas(QStringLiteral("Uma\ndois\ntrês"), QString(), 64);
    EXPECT_EQ(umaLinha.height(), 13 + 90 + 41);
    EXPECT_EQ(tresLinhas.height(), umaLinha.height() + 26);

    // Carriage returns break lines as the catalogue writes them.
    const TFormMessageZelm comRetornos(QStringLiteral("Uma\rdois\r\ntrês"), QString(), 64);
    EXPECT_EQ(comRetornos.height(), tresLinhas.height());
    EXPECT_EQ(comRetornos.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Uma\ndois\ntrês"));

    // A long paragraph is broken into lines of the window's width.
    const TFormMessageZelm longa(TErro::TextoMensagem(22), QString(), 64);
    EXPECT_GT(longa.height(), umaLinha.height() + 13);
    EXPECT_EQ((longa.height() - 131) % 13, 0);
    EXPECT_LE(longa.width(), 600);
}

TEST(FormMessageZelm, LarguraLimitada)
{
    const QString palavraLonga(120, u'W');
    const TFormMessageZelm comIcone(palavraLonga, QString(), 16);
    const TFormMessageZelm semIcone(palavraLonga, QString(), 0);
    // Capped at 590, then widened once more from the label the cap left.
    EXPECT_EQ(comIcone.width(), 610);
    EXPECT_EQ(semIcone.width(), 693);
    EXPECT_EQ(comIcone.findChild<QLabel *>(QStringLiteral("Label1"))->width(), 610 - 83 - 10);
}

TEST(FormMessageZelm, CoresEFontes)
{
    const TFormMessageZelm janela(QStringLiteral("texto"), QStringLiteral("Erro"), 16);
    const auto *rotulo = janela.findChild<QLabel *>(QStringLiteral("Label1"));
    EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(82, 82, 82));
    EXPECT_EQ(rotulo->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(janela.palette().color(QPalette::Window), QColor(242, 242, 242));
    for (const char *painel : {"Panel1", "Panel2", "Panel3"})
        EXPECT_EQ(janela.findChild<QWidget *>(QString::fromLatin1(painel))->palette().color(QPalette::Window),
                  QColor(242, 242, 242));
    EXPECT_EQ(janela.findChild<QWidget *>(QStringLiteral("Shape1"))->palette().color(QPalette::Window),
              QColor(185, 208, 222));
    const auto *ok = janela.findChild<QAbstractButton *>(QStringLiteral("SpeedButton3"));
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(ok->font().bold());
    EXPECT_EQ(ok->font().family(), QStringLiteral("Arial"));
}

// Shows the message through the program's path, reads the window the user
// sees and clicks its OK, as a user does.
struct TMensagemVista
{
    QRect moldura;
    QSize janela;
    QRect ok;
    QScreen *tela = nullptr;
    int rolagem = -1;
};

TMensagemVista mostraEClica(const QString &texto, QWidget *dono = nullptr)
{
    TMensagemVista vista;
    QTimer::singleShot(0, [&vista] {
        QWidget *janela = QApplication::activeModalWidget();
        ASSERT_NE(janela, nullptr);
        ASSERT_EQ(janela->objectName(), QStringLiteral("FormMessageZelm"));
        vista.moldura = janela->frameGeometry();
        vista.janela = janela->size();
        vista.tela = janela->screen();
        auto *ok = janela->findChild<QAbstractButton *>(QStringLiteral("SpeedButton3"));
        vista.ok = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        if (const auto *rolagem = janela->findChild<QScrollArea *>())
            vista.rolagem = rolagem->verticalScrollBar()->maximum();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(TFormMessageZelm::Mostra(texto, QStringLiteral("Importar"), EstiloMensagem::Erro, dono), 1);
    return vista;
}

// The window the message belongs to, on the 1024x768 test screen beside the
// primary, shown active.
struct TJanelaDona
{
    explicit TJanelaDona(const QRect &lugar)
    {
        janela.setGeometry(lugar);
        janela.show();
        janela.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
    QWidget janela;
};

QScreen *telaDe(int largura)
{
    for (QScreen *tela : QGuiApplication::screens())
        if (tela->geometry().width() == largura)
            return tela;
    return nullptr;
}

// A message opens centred over the window it belongs to, the one given or
// else the active window, on that window's screen and within it; with no
// window at all, centred on the primary screen.
TEST(FormMessageZelm, AbreCentradaSobreSuaJanela)
{
    QScreen *segunda = telaDe(1024);
    ASSERT_NE(segunda, nullptr);
    const QRect area = segunda->availableGeometry();
    const QString texto = QStringLiteral("Data inválida: 31/02/2015.");
    // Within a pixel of it each way, halves rounding; with no window to go
    // by, the frame that the platform adds moves it by half its margins.
    const auto centrada = [](const QRect &moldura, const QRect &sobre, int margens = 2) {
        EXPECT_LE((moldura.center() - sobre.center()).manhattanLength(), margens)
            << moldura.x() << "," << moldura.y() << " " << moldura.width() << "x" << moldura.height()
            << " sobre " << sobre.x() << "," << sobre.y() << " " << sobre.width() << "x" << sobre.height();
    };
    {
        TJanelaDona dona(area.adjusted(200, 150, -100, -50));
        SCOPED_TRACE("sem dona, sobre a janela ativa");
        const TMensagemVista vista = mostraEClica(texto);
        centrada(vista.moldura, dona.janela.frameGeometry());
        EXPECT_EQ(vista.tela, segunda);
    }
    {
        QWidget outra;
        outra.setGeometry(50, 50, 400, 300);
        outra.show();
        TJanelaDona dona(area.adjusted(10, 10, -600, -500));
        outra.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
        SCOPED_TRACE("com dona, sobre ela");
        const TMensagemVista vista = mostraEClica(texto, &dona.janela);
        centrada(vista.moldura, dona.janela.frameGeometry());
        EXPECT_EQ(vista.tela, segunda);
        EXPECT_TRUE(area.contains(vista.moldura));
    }
    {
        SCOPED_TRACE("sem janela alguma, no centro da tela principal");
        const TMensagemVista vista = mostraEClica(texto);
        centrada(vista.moldura, QGuiApplication::primaryScreen()->availableGeometry(),
                 vista.moldura.width() - vista.janela.width() + vista.moldura.height() -
                     vista.janela.height());
    }
}

// A message taller than the screen, a typed path of 2,500 characters in its
// text: the window stands within the screen, its text scrolls and its OK
// stays on the screen to be clicked, on each test screen.
TEST(FormMessageZelm, TextoMaisAltoQueATelaRola)
{
    QString caminho = QStringLiteral("/home/usuario");
    while (caminho.size() < 2500)
        caminho += QStringLiteral("/declaracoes_de_anos_anteriores");
    caminho.truncate(2500);
    const QString texto = QStringLiteral("Arquivo não encontrado: ") + caminho;
    for (QScreen *tela : QGuiApplication::screens()) {
        SCOPED_TRACE(tela->name().toStdString());
        const QRect area = tela->availableGeometry();
        TJanelaDona dona(area.adjusted(100, 100, -100, -100));
        const TMensagemVista vista = mostraEClica(texto, &dona.janela);
        EXPECT_EQ(vista.tela, tela);
        EXPECT_TRUE(area.contains(vista.moldura)) << vista.moldura.y() << " " << vista.moldura.height();
        EXPECT_TRUE(area.contains(vista.ok));
        EXPECT_GT(vista.rolagem, 0);
    }
}

// The calculator stays on top of the program's windows; a message, which
// holds the keyboard, stays above it.
TEST(FormMessageZelm, FicaAcimaDaCalculadora)
{
    ExecutaCalcula(nullptr);
    ASSERT_NE(CalculadoraAtual(), nullptr);
    TFormMessageZelm janela(QStringLiteral("CPF/CNPJ inválido"), QStringLiteral("Erro"), 16);
    mostraAtiva(janela);
    EXPECT_TRUE(janela.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(QApplication::activeWindow(), &janela);
    janela.reject();
    CalculadoraAtual()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReiniciaRegistrosCalculadora();
}

// Message 139 naming a path of long folder names: each name breaks where
// its line ends, so none is cut, and the window has room for every line
// (or scrolls them, as a text taller than the screen does).
TEST(FormMessageZelm, CaminhoDePastasLongasQuebraDentroDosNomes)
{
    QString caminho = QStringLiteral("/home");
    for (int i = 0; i < 11; ++i)
        caminho += QLatin1Char('/') + QString(239, QChar(u'a' + i));
    caminho += QStringLiteral("/copia.cmp");
    TFormMessageZelm janela(TErro::FormataMensagem(139, caminho), QStringLiteral("Erro"), 16);
    mostraAtiva(janela);
    const auto *rotulo = janela.findChild<QLabel *>(QStringLiteral("Label1"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_LE(janela.width(), 610);
    EXPECT_TRUE(janela.screen()->availableGeometry().contains(janela.frameGeometry()));
    EXPECT_LE(rotulo->minimumSizeHint().width(), rotulo->width());
    EXPECT_GE(rotulo->height(), rotulo->heightForWidth(rotulo->width()));
    janela.reject();
}

class RespostasDeTesteTest : public ::testing::Test
{
protected:
    void SetUp() override { TFormMessageZelm::LimpaRespostas(); }
    void TearDown() override { TFormMessageZelm::LimpaRespostas(); }
};

TEST_F(RespostasDeTesteTest, RespondeSemMostrarJanela)
{
    TFormMessageZelm::RespondeProximas({6, 7});
    EXPECT_EQ(TFormMessageZelm::RespostasPendentes(), 2);
    EXPECT_EQ(TFormMessageZelm::Mostra(QStringLiteral("Primeira?"), QStringLiteral("Confirmação"), 36), 6);
    EXPECT_EQ(TFormMessageZelm::Mostra(QStringLiteral("Segunda?"), QStringLiteral("Confirmação"), 36), 7);
    EXPECT_EQ(TFormMessageZelm::RespostasPendentes(), 0);
    const auto &respondidas = TFormMessageZelm::MensagensRespondidas();
    ASSERT_EQ(respondidas.size(), 2);
    EXPECT_EQ(respondidas[0].texto, QStringLiteral("Primeira?"));
    EXPECT_EQ(respondidas[1].titulo, QStringLiteral("Confirmação"));
    EXPECT_EQ(respondidas[1].estilo, 36);
}

} // namespace

namespace {
// The program's message windows shown now, by their text.
QStringList mensagensVisiveis()
{
    QStringList textos;
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (qobject_cast<TFormMessageZelm *>(janela) != nullptr && janela->isVisible())
            for (const QLabel *rotulo : janela->findChildren<QLabel *>())
                if (rotulo->text().startsWith(u'#'))
                    textos << rotulo->text();
    return textos;
}

// Closes each message shown as a user does, with a click on its button
// (Não for a question), and notes what was on the screen each time.
class TFechaMensagens
{
public:
    TFechaMensagens()
    {
        QObject::connect(&m_relogio, &QTimer::timeout, [this] {
            const QStringList abertas = mensagensVisiveis();
            auto *janela = qobject_cast<TFormMessageZelm *>(QApplication::activeModalWidget());
            if (abertas.isEmpty() || janela == nullptr)
                return;
            vistas << abertas.join(u'+');
            auto *botao = janela->findChild<QAbstractButton *>(QStringLiteral("SpeedButton3"));
            if (botao == nullptr || !botao->isVisible())
                botao = janela->findChild<QAbstractButton *>(QStringLiteral("SpeedButton2"));
            QTest::mouseClick(botao, Qt::LeftButton);
        });
        m_relogio.start(20);
    }

    QStringList vistas;

private:
    QTimer m_relogio;
};
} // namespace

// A message asked for while another is open shows once that one is closed,
// never over it, and only once; a question asked while a message waits
// comes after it.
TEST(FormMessageZelm, UmaMensagemDeCadaVez)
{
    {
        TFechaMensagens fecha;
        QTimer::singleShot(0, [] {
            EXPECT_EQ(TFormMessageZelm::Mostra(QStringLiteral("#segunda"), QStringLiteral("Aviso"), 64), 1);
        });
        TFormMessageZelm::Mostra(QStringLiteral("#primeira"), QStringLiteral("Aviso"), 64);
        EXPECT_TRUE(QTest::qWaitFor([&fecha] { return fecha.vistas.size() == 2; }));
        EXPECT_EQ(fecha.vistas, (QStringList{QStringLiteral("#primeira"), QStringLiteral("#segunda")}));
    }
    {
        // The same message asked again while it is open, or while it waits,
        // is already the answer.
        TFechaMensagens fecha;
        QTimer::singleShot(0, [] {
            for (const char *texto : {"#mesma", "#outra", "#outra", "#mesma"})
                TFormMessageZelm::Mostra(QString::fromLatin1(texto), QStringLiteral("Aviso"), 16);
        });
        TFormMessageZelm::Mostra(QStringLiteral("#mesma"), QStringLiteral("Aviso"), 16);
        QTest::qWait(300);
        EXPECT_EQ(fecha.vistas, (QStringList{QStringLiteral("#mesma"), QStringLiteral("#outra")}));
    }
    TFechaMensagens fecha;
    {
        // A message asked for inside a focus change waits for it to end.
        const AposEvento::TDelicado delicado;
        TFormMessageZelm::Mostra(QStringLiteral("#recusa"), QStringLiteral("Aviso"), 64);
    }
    EXPECT_EQ(TFormMessageZelm::Mostra(QStringLiteral("#pergunta"), QStringLiteral("Confirmação"), 36), 7);
    EXPECT_EQ(fecha.vistas, (QStringList{QStringLiteral("#recusa"), QStringLiteral("#pergunta")}));
}
