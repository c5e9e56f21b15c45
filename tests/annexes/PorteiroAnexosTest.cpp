#include "annexes/InstalaAnexos.h"
#include "domain/declaracao/Zelm.h"
#include "domain/valores/Ni.h"
#include "editing/FoPendencias.h"
#include "editing/FrZelmVerifica.h"
#include "editing/InstalaEdicao.h"
#include "editing/TkroTree.h"
#include "editing/VerificacaoTeste.h"
#include "shell/dialogos/FoAbreDeclaracao.h"
#include "shell/mensagens/ExibidorMensagensJanela.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "store/Colecao.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "support/BancoTeste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

// The whole program's main window over a real declaration with its annex
// sheets, the messages in the real message window closed with the mouse on
// OK, as a user closes them.
namespace {
const QString Cnpj = QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));

class PorteiroAnexosTest : public TesteComBanco
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        InstalaColecoesZelm();
        TFormMessageZelm::LimpaRespostas();
        RestauraServicosPrincipal();
        InstalaEdicao();
        InstalaAnexos();
        TServicosPrincipal &servicos = ServicosPrincipal();
        servicos.ExecutaNovidade = [] {};
        servicos.ExecutaCalculaResumo = [](TZelm &) { return 1; };
        servicos.GravaCopiaAutomatica = [](QWidget *) {};
        servicos.ExecutaInicial = [](TZelm &declaracao, TColecaoZelm &catalogo) {
            declaracao.GetContribuinte().SetNi(Cnpj);
            declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("EMPRESA TESTE LTDA"));
            declaracao.SetAnoCalendario(QStringLiteral("2015"));
            declaracao.SetCodigoNaturezaTolerante(0);
            declaracao.GetNiEstabelecimento().SetNi(Cnpj);
            const QString cpf =
                QStringLiteral("987654321") + TNi::CalculaDigitosCpf(QStringLiteral("987654321"));
            declaracao.GetResponsavel().SetNi(cpf);
            declaracao.GetResponsavel().Nome().SetTexto(QStringLiteral("MARIA RESPONSAVEL"));
            declaracao.SetPlanoSaude(true);
            declaracao.SetRemessa(true);
            declaracao.SetAdministradoraFundos(true);
            declaracao.SetDepositariaJudicial(true);
            catalogo.IncluiDeclaracao(declaracao);
            // A beneficiary with a taxable payment and no name, for the
            // pending items.
            SalvaItemTeste(declaracao, QStringLiteral("123456789"), QString());
            return true;
        };
        TExibidorMensagensJanela::Instala();
        m_principal = std::make_unique<TZelm2016>();
        // A window of a 1366x768 screen.
        m_principal->resize(1366, 740);
        m_principal->AbrirDialogoInicial();
        ASSERT_TRUE(m_principal->DeclaracaoAberta());
        m_principal->setEnabled(true);
        m_principal->show();
        m_principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_principal.get()));
        // Each message window that shows is read and closed with a click
        // on its OK.
        QObject::connect(&m_vigia, &QTimer::timeout, [this] {
            QWidget *janela = QApplication::activeModalWidget();
            if (janela == nullptr || janela->objectName() != QStringLiteral("FormMessageZelm") ||
                !janela->isVisible() || janela == m_ultima)
                return;
            m_ultima = janela;
            m_mensagens << janela->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            // OK, or Não where a question shows Sim and Não.
            auto *ok = janela->findChild<QAbstractButton *>(QStringLiteral("SpeedButton3"));
            auto *nao = janela->findChild<QAbstractButton *>(QStringLiteral("SpeedButton2"));
            QTest::mouseClick(ok->isVisible() ? ok : nao, Qt::LeftButton);
        });
        m_vigia.start(20);
    }

    void TearDown() override
    {
        TRoteiroJanela<TFoAbreDeclaracao>::Limpa();
        // Still watched: leaving may show a message of its own.
        m_principal.reset();
        m_vigia.stop();
        InstalaExibidorMensagens(nullptr);
        RestauraServicosPrincipal();
        TColecao::LiberaConexoes();
        InstalaFabricaColecoes({});
    }

    template <typename T = QLineEdit> T *controle(const char *nome)
    {
        auto *achado = m_principal->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_NE(nullptr, achado) << nome;
        return achado;
    }

    void digita(const char *nome, const QString &texto)
    {
        QLineEdit *campo = controle(nome);
        QTest::mouseClick(campo, Qt::LeftButton);
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }

    // Ctrl+A where the user types; true when the open dialog came up.
    bool abrir()
    {
        bool abriu = false;
        TRoteiroJanela<TFoAbreDeclaracao>::DefineProximo([&abriu](TFoAbreDeclaracao &) { abriu = true; });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QApplication::processEvents();
        TRoteiroJanela<TFoAbreDeclaracao>::Limpa();
        return abriu;
    }

    std::unique_ptr<TZelm2016> m_principal;
    QTimer m_vigia;
    QPointer<QWidget> m_ultima;
    QStringList m_mensagens;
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

// The tree opens as wide as its captions need, within what the frame's
// widest page leaves of the window, and the splitter still moves.
TEST_F(PorteiroAnexosTest, ArvoreAbreAlargadaEODivisorMove)
{
    QWidget *arvore = m_principal->Arvore().Widget();
    const int aberta = arvore->width();
    EXPECT_GT(aberta, 400);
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
    EXPECT_EQ(150, arrasta(150));
    EXPECT_EQ(50, arrasta(5));
    EXPECT_EQ(aberta, arrasta(aberta + 100));
    EXPECT_EQ(200, arrasta(200));
    // Out of the name field before the window goes: its leave check must
    // not run on a frame half destroyed.
    m_principal->Quadro().MostraFicha(800);
    QApplication::processEvents();
}

// A double click on a pending item leads to its sheet: the tree follows it,
// and the pending-items window closing leaves the user there.
TEST_F(PorteiroAnexosTest, SaltoDeUmaPendenciaSelecionaONoDaFicha)
{
    ASSERT_EQ(101, m_principal->Arvore().NoSelecionado());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    QPointer<TFoPendencias> janela = TFoPendencias::Instancia();
    ASSERT_FALSE(janela.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&janela] { return !janela->Ocupada(); }, 60000));
    const TabelaMemoria &lista = janela->FrZelmVerifica().Lista();
    int linha = -1;
    for (int i = 0; i < lista.quantidadeLinhas() && linha < 0; ++i) {
        const int objeto = lista.valor(i, ColunasVerificacao::Objeto).toInt();
        if (objeto >= 22 && objeto <= 27)
            linha = i;
    }
    ASSERT_GE(linha, 0);
    auto *grade = janela->findChild<QTableView *>(QStringLiteral("DbgErrosEncontrados"));
    janela->FrZelmVerifica().SelecionaLinha(linha);
    const QPoint centro = grade->visualRect(grade->model()->index(linha, 0)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, centro);
    QApplication::processEvents();

    EXPECT_EQ(TPaginaDeclaracao::TsBeneficiariosZelm, m_principal->Quadro().PaginaAtiva());
    const int32_t ficha = m_principal->Arvore().NoSelecionado();
    EXPECT_TRUE(ficha > 200 && ficha < 207) << ficha;

    janela->close();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(TPaginaDeclaracao::TsBeneficiariosZelm, m_principal->Quadro().PaginaAtiva());
    EXPECT_EQ(ficha, m_principal->Arvore().NoSelecionado());
    delete janela.data();
}
} // namespace
