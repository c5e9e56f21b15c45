#include "PrincipalAnexosTeste.h"
#include "domain/valores/DragMonetario.h"
#include "import_wizards/AssistImportacao2010.h"
#include "import_wizards/InstalaImportacao.h"
#include "shell/assistentes/FoAssistAlteracao.h"
#include "shell/calculo/Calculadora.h"
#include "shell/dialogos/FoNovaDeclaracao.h"

#include <QCloseEvent>
#include <QDrag>
#include <QEventLoop>
#include <QScreen>
#include <QWindow>

// Windows over windows, as a user meets them: the calculator's transfer and
// its window closed under it, a field's message over the calculator that
// stays on top, and the new declaration's fields left with their checks.
namespace {
class JanelasSobrepostas : public TestePrincipalAnexos
{
protected:
    void TearDown() override
    {
        DefineLacoArrasto({});
        TRoteiroJanela<TfrmTipoDeclarante>::Limpa();
        TRoteiroJanela<TFoNovaDeclaracao>::Limpa();
        TRoteiroJanela<TFoAssistAlteracao>::Limpa();
        TRoteiroJanela<TFoAssistImportacao2010>::Limpa();
        if (CalculadoraAtual())
            CalculadoraAtual()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReiniciaRegistrosCalculadora();
        TestePrincipalAnexos::TearDown();
    }

    // Ctrl+L and the digits typed on the calculator's keyboard.
    TFoCalcula *abreCalculadora(const QString &digitos)
    {
        if (!m_principal->isActiveWindow()) {
            m_principal->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_principal.get()));
        }
        teclaCtrl(Qt::Key_L);
        TFoCalcula *calculadora = CalculadoraAtual();
        EXPECT_NE(calculadora, nullptr);
        if (calculadora != nullptr)
            QTest::keyClicks(calculadora->findChild<QWidget *>(QStringLiteral("PaDisplay")), digitos);
        return calculadora;
    }
};

// Records every message window as it shows, before anyone answers it.
class VigiaMensagens : public QObject
{
public:
    VigiaMensagens() { qApp->installEventFilter(this); }
    ~VigiaMensagens() override { qApp->removeEventFilter(this); }

    QList<Qt::WindowFlags> bandeiras;

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && objeto->objectName() == QStringLiteral("FormMessageZelm"))
            bandeiras << static_cast<QWidget *>(objeto)->windowFlags();
        return false;
    }
};

// The transfer is started with a click on "Transportar" and the window is
// closed from its title bar while the drag runs: the transfer ends, the
// window lives until the drag has returned into its click, then goes, and
// the program ends normally. (The offscreen platform runs no drag loop of
// its own: the test runs one and is told when the drag is cancelled.)
TEST_F(JanelasSobrepostas, CalculadoraFechadaDuranteOTransporte)
{
    QPointer<TFoCalcula> calculadora = abreCalculadora(QStringLiteral("123,45"));
    ASSERT_FALSE(calculadora.isNull());
    QEventLoop *laco = nullptr;
    bool cancelado = false;
    bool vivaAoVoltar = false;
    QString levado;
    DefineLacoArrasto({[&](QDrag &arrasto) {
                           if (const auto *dados = qobject_cast<const TDragMonetario *>(arrasto.mimeData()))
                               levado = dados->Monetario().GetTexto();
                           QEventLoop proprio;
                           laco = &proprio;
                           // What the window manager sends on Alt+F4.
                           QTimer::singleShot(0, [&calculadora] {
                               QCloseEvent fechamento;
                               QCoreApplication::sendEvent(calculadora->windowHandle(), &fechamento);
                           });
                           QTimer::singleShot(2000, &proprio, &QEventLoop::quit);
                           proprio.exec();
                           laco = nullptr;
                           vivaAoVoltar = !calculadora.isNull();
                           return Qt::IgnoreAction;
                       },
                       [&] {
                           cancelado = true;
                           if (laco != nullptr)
                               laco->quit();
                       }});
    QTest::mouseClick(calculadora->findChild<QAbstractButton *>(QStringLiteral("BtTransportar")),
                      Qt::LeftButton);
    EXPECT_EQ(levado, QStringLiteral("123,45"));
    EXPECT_TRUE(cancelado);
    ASSERT_TRUE(vivaAoVoltar);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(calculadora.isNull());
    EXPECT_EQ(CalculadoraAtual(), nullptr);

    // Ctrl+L opens it again; then "Sair do programa › Sim".
    ASSERT_NE(abreCalculadora(QStringLiteral("1")), nullptr);
    m_respondeSim = true;
    escolheNoMenu(QStringLiteral("&Declaração"), "MiSair");
    QTRY_VERIFY(!m_principal->isVisible());
}

// A beneficiary's CPF/CNPJ refused while the calculator stays on top: the
// message stands above every window of the program.
TEST_F(JanelasSobrepostas, MensagemAcimaDaCalculadora)
{
    clicaNaArvore(201);
    auto *quadro = m_principal->findChild<QWidget *>(QStringLiteral("FrBeneficiariosZelm"));
    ASSERT_NE(quadro, nullptr);
    auto *cpf = quadro->findChild<QLineEdit *>(QStringLiteral("DeCpfCnpjBenef"));
    QTest::mouseClick(cpf, Qt::LeftButton);
    TFoCalcula *calculadora = abreCalculadora(QStringLiteral("5"));
    ASSERT_NE(calculadora, nullptr);
    ASSERT_TRUE(calculadora->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    m_principal->activateWindow();
    QTest::mouseClick(cpf, Qt::LeftButton);
    QTest::keyClicks(cpf, QStringLiteral("123"));
    m_mensagens.clear();
    VigiaMensagens vigia;
    QTest::mouseClick(quadro->findChild<QLineEdit *>(QStringLiteral("DeNomeBenef")), Qt::LeftButton);
    QTRY_COMPARE(m_mensagens.size(), 1);
    EXPECT_TRUE(calculadora->isVisible());
    ASSERT_EQ(vigia.bandeiras.size(), 1);
    EXPECT_TRUE(vigia.bandeiras.first().testFlag(Qt::WindowStaysOnTopHint));
    calculadora->close();
    desfaz();
}

// "Declaração › Nova…", the declarant kind kept or changed, OK; with the
// number empty, a click into the name: one message for the number, the
// focus back in it, and "Cancelar" closes the dialog.
TEST_F(JanelasSobrepostas, NovaDeclaracaoUmaMensagemPorCampoDeixado)
{
    const struct
    {
        bool pessoaFisica;
        QString mensagem;
    } casos[] = {{false, TErro::FormataMensagem(273, QString())},
                 {true, TErro::FormataMensagem(272, QString())}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.pessoaFisica);
        TRoteiroJanela<TfrmTipoDeclarante>::DefineProximo([&caso](TfrmTipoDeclarante &escolha) {
            if (caso.pessoaFisica)
                QTest::mouseClick(escolha.RbPF(), Qt::LeftButton, {},
                                  QPoint(6, escolha.RbPF()->height() / 2));
            QTest::mouseClick(escolha.Botoes().Ok(), Qt::LeftButton);
        });
        bool mostrada = false;
        bool fechada = false;
        TRoteiroJanela<TFoNovaDeclaracao>::DefineProximo([&](TFoNovaDeclaracao &janela) {
            mostrada = true;
            janela.activateWindow();
            QTest::qWaitForWindowActive(&janela);
            m_mensagens.clear();
            QTest::mouseClick(janela.EdtNI(), Qt::LeftButton);
            QTest::mouseClick(janela.DeNome(), Qt::LeftButton);
            QTest::qWait(400);
            EXPECT_EQ(m_mensagens, QStringList{caso.mensagem});
            EXPECT_TRUE(janela.EdtNI()->hasFocus());
            QTest::mouseClick(janela.Botoes().Cancelar(), Qt::LeftButton);
            fechada = !janela.isVisible();
            if (!fechada)
                janela.reject();
        });
        escolheNoMenu(QStringLiteral("&Declaração"), "MiNova");
        EXPECT_TRUE(mostrada);
        EXPECT_TRUE(fechada);
        QTest::qWait(50);
    }
}

// "Alteração de indicação de matriz do CNPJ" and "Importação de arquivos",
// opened again and again from their menus with the main window in other
// places: each opens centred over it, placed before it shows.
TEST_F(JanelasSobrepostas, AssistentesAbremCentradosSobreAPrincipal)
{
    InstalaImportacao();
    const QRect area = m_principal->screen()->availableGeometry();
    const QPoint lugares[] = {area.topLeft() + QPoint(area.width() / 4, area.height() / 6),
                              area.topLeft() + QPoint(10, 10), area.topLeft() + QPoint(area.width() / 6, 40)};
    struct Vista
    {
        bool aberto = false;
        QRect aoMostrar;
        QRect depois;
        QRect moldura;
    };
    // Where the window stands (its frame's corner, its size) when the window
    // system is told to show it.
    class Mostrar : public QObject
    {
    public:
        QRect *lugar = nullptr;
        bool eventFilter(QObject *objeto, QEvent *evento) override
        {
            auto *janela = qobject_cast<QWidget *>(objeto);
            if (evento->type() == QEvent::Show && janela != nullptr && janela->isWindow() &&
                (qobject_cast<TFoAssistAlteracao *>(janela) ||
                 qobject_cast<TFoAssistImportacao2010 *>(janela)))
                *lugar = QRect(janela->pos(), janela->size());
            return false;
        }
    };
    for (const char *acao : {"ActAltera", "MiImportar"}) {
        for (const QPoint &lugar : lugares) {
            SCOPED_TRACE(::testing::Message() << acao << " " << lugar.x() << "," << lugar.y());
            m_principal->showNormal();
            m_principal->resize(area.width() * 2 / 3, area.height() * 2 / 3);
            m_principal->move(lugar);
            QApplication::processEvents();
            Vista vista;
            Mostrar mostrar;
            mostrar.lugar = &vista.aoMostrar;
            qApp->installEventFilter(&mostrar);
            const auto anota = [&vista](QWidget &janela) {
                vista.aberto = true;
                vista.depois = QRect(janela.pos(), janela.size());
                vista.moldura = janela.frameGeometry();
            };
            TRoteiroJanela<TFoAssistAlteracao>::DefineProximo(anota);
            TRoteiroJanela<TFoAssistImportacao2010>::DefineProximo(anota);
            escolheNoMenu(qstrcmp(acao, "ActAltera") == 0 ? QStringLiteral("&Ferramentas")
                                                          : QStringLiteral("&Declaração"),
                          acao);
            qApp->removeEventFilter(&mostrar);
            TRoteiroJanela<TFoAssistAlteracao>::Limpa();
            TRoteiroJanela<TFoAssistImportacao2010>::Limpa();
            ASSERT_TRUE(vista.aberto);
            const QPoint centro = m_principal->frameGeometry().center();
            // Over its frame, or over its client area below the title bar.
            const int barra = m_principal->frameGeometry().height() - m_principal->height();
            EXPECT_LE((vista.moldura.center() - centro).manhattanLength(), barra + 2)
                << vista.moldura.x() << "," << vista.moldura.y();
            EXPECT_EQ(vista.aoMostrar, vista.depois);
            EXPECT_TRUE(area.contains(vista.moldura));
        }
    }
}
} // namespace
