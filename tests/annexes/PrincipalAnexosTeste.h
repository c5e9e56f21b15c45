#pragma once

#include "annexes/InstalaAnexos.h"
#include "domain/anexos/Remessa.h"
#include "domain/anexos/ValorRemessa.h"
#include "domain/declaracao/Zelm.h"
#include "domain/valores/Ni.h"
#include "editing/FoPendencias.h"
#include "editing/FrZelmVerifica.h"
#include "editing/InstalaEdicao.h"
#include "editing/TkroTree.h"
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
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

inline const QString CnpjAnexos =
    QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));

// The whole program's main window over a real declaration with its annex
// sheets, the messages in the real message window closed with the mouse on
// OK, as a user closes them.

class TestePrincipalAnexos : public TesteComBanco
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
        servicos.ExecutaInicial = [this](TZelm &declaracao, TColecaoZelm &catalogo) {
            declaracao.GetContribuinte().SetNi(CnpjAnexos);
            declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("EMPRESA TESTE LTDA"));
            declaracao.SetAnoCalendario(QStringLiteral("2015"));
            declaracao.SetCodigoNaturezaTolerante(0);
            declaracao.GetNiEstabelecimento().SetNi(CnpjAnexos);
            const QString cpf =
                QStringLiteral("987654321") + TNi::CalculaDigitosCpf(QStringLiteral("987654321"));
            declaracao.GetResponsavel().SetNi(cpf);
            declaracao.GetResponsavel().Nome().SetTexto(QStringLiteral("MARIA RESPONSAVEL"));
            declaracao.SetPlanoSaude(true);
            declaracao.SetRemessa(true);
            if (std::exchange(m_criada, true))
                return catalogo.AbreDeclaracao(declaracao);
            catalogo.IncluiDeclaracao(declaracao);
            return true;
        };
        servicos.Relatorios = [this]() -> IRelatoriosImpressao & { return m_assistente; };
        servicos.ExecutaPendencias = [this](TZelm &, const TPosicionarCampoEvent &) {
            m_assistente.titulos << QStringLiteral("Pendências");
        };
        servicos.ExecutaAssistGeracao = [this](QString &, TZelm &, TColecaoZelm &) {
            m_assistente.titulos << QStringLiteral("Gravação");
            return false;
        };
        TExibidorMensagensJanela::Instala();
        ASSERT_NO_FATAL_FAILURE(inicia());
        // Each message window that shows is read and closed with a click
        // on its OK.
        QObject::connect(&m_vigia, &QTimer::timeout, [this] {
            QWidget *janela = QApplication::activeModalWidget();
            if (janela == nullptr || janela->objectName() != QStringLiteral("FormMessageZelm") ||
                !janela->isVisible() || janela == m_ultima)
                return;
            m_ultima = janela;
            m_mensagens << janela->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            // OK, or the answer set for a question that shows Sim and Não.
            auto *ok = janela->findChild<QAbstractButton *>(QStringLiteral("SpeedButton3"));
            auto *resposta = janela->findChild<QAbstractButton *>(
                m_respondeSim ? QStringLiteral("SpeedButton1") : QStringLiteral("SpeedButton2"));
            QTest::mouseClick(ok->isVisible() ? ok : resposta, Qt::LeftButton);
        });
        m_vigia.start(20);
    }

    // The program started with the declaration opened from the start
    // dialog, as the user finds it.
    void inicia()
    {
        m_principal = std::make_unique<TZelm2016>();
        m_principal->AbrirDialogoInicial();
        ASSERT_TRUE(m_principal->DeclaracaoAberta());
        m_principal->setEnabled(true);
        m_principal->show();
        m_principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_principal.get()));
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

    // The payments-abroad sheet shown on its first payee: its payments grid.
    QTableView *pagamentosDaPrimeiraRemessa()
    {
        clicaNaArvore(601);
        QTest::mouseClick(controle<QToolButton>("btnBbFirst"), Qt::LeftButton);
        QApplication::processEvents();
        return controle<QTableView>("grdValores");
    }

    void digita(const char *nome, const QString &texto)
    {
        QLineEdit *campo = controle(nome);
        QTest::mouseClick(campo, Qt::LeftButton);
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }

    // An item of a list opened with a click, reached in it and taken with
    // Enter.
    void escolheNaLista(const char *nome, int indice)
    {
        auto *combo = controle<QComboBox>(nome);
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView *lista = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lista->window()));
        const QModelIndex item = combo->model()->index(indice, 0);
        lista->setCurrentIndex(item);
        QTest::keyClick(lista, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(combo->currentIndex(), indice);
    }

    // The health-plan sheet's operator, typed as a user does.
    void digitaOperadora()
    {
        digita("edtCNPJOperadora",
               QStringLiteral("123456780001") + TNi::CalculaDigitosCnpj(QStringLiteral("123456780001")));
        digita("edtRegistroANS", QStringLiteral("123455"));
        digita("edtNomeOperadora", QStringLiteral("SAUDE SA"));
    }

    // The health-plan sheet with its operator and the holder ANA typed, the
    // holder stored as its panel is left, and a new dependant's row opened
    // with a click on "Incluir".
    void incluiDependenteDeAna()
    {
        clicaNaArvore(800);
        digitaOperadora();
        digita("edtCPFTitular",
               QStringLiteral("111444777") + TNi::CalculaDigitosCpf(QStringLiteral("111444777")));
        digita("edtNomeTitular", QStringLiteral("ANA"));
        digita("edtTitularValor", QStringLiteral("100,00"));
        QTest::mouseClick(controle<QWidget>("grdDependente"), Qt::LeftButton);
        QApplication::processEvents();
        QTest::mouseClick(controle<QAbstractButton>("btnIncluiDependente"), Qt::LeftButton);
        QApplication::processEvents();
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

    // A click on the tree's node of that sheet.
    void clicaNaArvore(int16_t ficha)
    {
        QTreeWidget &arvore = static_cast<TTkroTree &>(m_principal->Arvore()).Arvore();
        for (QTreeWidgetItemIterator no(&arvore); *no != nullptr; ++no)
            if ((*no)->data(0, Qt::UserRole).toInt() == ficha) {
                arvore.scrollToItem(*no);
                QApplication::processEvents();
                QTest::mouseClick(arvore.viewport(), Qt::LeftButton, {}, arvore.visualItemRect(*no).center());
                QApplication::processEvents();
                return;
            }
        FAIL() << "sem o nó " << ficha;
    }

    // A CPF whose check digits are wrong typed as the declarant's new
    // beneficiary, the focus left in it.
    void digitaCpfInvalido()
    {
        clicaNaArvore(201);
        ASSERT_EQ(TPaginaDeclaracao::TsBeneficiariosZelm, m_principal->Quadro().PaginaAtiva());
        auto *quadro = m_principal->findChild<QWidget *>(QStringLiteral("FrBeneficiariosZelm"));
        auto *cpf = quadro->findChild<QLineEdit *>(QStringLiteral("DeCpfCnpjBenef"));
        QTest::mouseClick(cpf, Qt::LeftButton);
        QTest::keyClicks(cpf, QStringLiteral("12345678900"));
        m_mensagens.clear();
    }

    // "Declaração completa" chosen with the mouse in the print submenu.
    void imprimeDeclaracaoCompleta()
    {
        QMenu *menu = m_principal->Menus().Acao(QStringLiteral("MiImprimir"))->menu();
        menu->popup(m_principal->mapToGlobal(QPoint(40, 40)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction *completa = m_principal->Menus().Acao(QStringLiteral("actImpDecComp"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(completa).center());
        QApplication::processEvents();
    }

    // A menu of the menu bar opened with the mouse.
    void abreMenu(const QString &menu, QMenu *&aberto)
    {
        QMenuBar *barra = m_principal->menuBar();
        const QList<QAction *> menus = barra->actions();
        const auto achado = std::find_if(menus.begin(), menus.end(),
                                         [&menu](const QAction *item) { return item->text() == menu; });
        ASSERT_NE(menus.end(), achado) << menu.toStdString();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(*achado).center());
        aberto = (*achado)->menu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(aberto));
    }

    // A command chosen with the mouse in a menu of the menu bar.
    void escolheNoMenu(const QString &menu, const char *acao)
    {
        QMenu *aberto = nullptr;
        ASSERT_NO_FATAL_FAILURE(abreMenu(menu, aberto));
        QAction *escolhida = m_principal->Menus().Acao(QString::fromLatin1(acao));
        QTest::mouseClick(aberto, Qt::LeftButton, {}, aberto->actionGeometry(escolhida).center());
        QApplication::processEvents();
    }

    // A command of a submenu chosen with the mouse, through its menu of the
    // menu bar.
    void escolheNoSubmenu(const QString &menu, const QString &submenu, const char *acao)
    {
        QMenu *aberto = nullptr;
        ASSERT_NO_FATAL_FAILURE(abreMenu(menu, aberto));
        const QList<QAction *> itens = aberto->actions();
        const auto item = std::find_if(itens.begin(), itens.end(), [&submenu](const QAction *candidato) {
            return candidato->text() == submenu;
        });
        ASSERT_NE(itens.end(), item) << submenu.toStdString();
        // Opened where the pointer resting on its entry opens it.
        QMenu *sub = (*item)->menu();
        sub->popup(aberto->mapToGlobal(aberto->actionGeometry(*item).topRight()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sub));
        QAction *escolhida = m_principal->Menus().Acao(QString::fromLatin1(acao));
        QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(escolhida).center());
        QApplication::processEvents();
    }

    // The first declaration of the list opened again with "Abrir" chosen in
    // the menu, its row and OK clicked, the main window active after it.
    void reabrePeloMenu()
    {
        TRoteiroJanela<TFoAbreDeclaracao>::DefineProximo([](TFoAbreDeclaracao &janela) {
            QTableView *lista = janela.Lista().Grade();
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                              lista->visualRect(lista->model()->index(0, 0)).center());
            QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton);
        });
        escolheNoMenu(QStringLiteral("&Declaração"), "MiAbrir");
        ASSERT_TRUE(m_principal->DeclaracaoAberta());
        m_principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_principal.get()));
    }

    void teclaCtrl(Qt::Key tecla)
    {
        QTest::keyClick(QApplication::focusWidget(), tecla, Qt::ControlModifier);
        QApplication::processEvents();
    }

    // The pending-items window opened with its keys over the item shown, the
    // check run, and the main window active again.
    void abrePendencias()
    {
        ServicosPrincipal().ExecutaPendencias = ExecutaPendencias;
        teclaCtrl(Qt::Key_E);
        TFoPendencias *janela = TFoPendencias::Instancia();
        ASSERT_NE(nullptr, janela);
        ASSERT_TRUE(QTest::qWaitFor([janela] { return !janela->Ocupada(); }, 30000));
        // The user goes back to the main window, which the check's window
        // leaves behind it.
        QTest::qWait(50);
        m_principal->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == m_principal.get(); }));
    }

    // A double click on the first pending item the test picks by the item's
    // key and the item's description.
    static void
    clicaNaPendenciaQue(const std::function<bool(const QString &chave, const QString &descricao)> &escolhe)
    {
        TFoPendencias *janela = TFoPendencias::Instancia();
        ASSERT_NE(nullptr, janela);
        TFrZelmVerifica &quadro = janela->FrZelmVerifica();
        int linha = -1;
        for (int i = 0; i < quadro.Lista().quantidadeLinhas() && linha < 0; ++i)
            if (escolhe(quadro.Lista().valor(i, ColunasVerificacao::QuemEh).toString(),
                        quadro.Lista().valor(i, ColunasVerificacao::Descricao).toString()))
                linha = i;
        ASSERT_GE(linha, 0) << "sem a pendência";
        auto *grade = janela->findChild<QTableView *>(QStringLiteral("DbgErrosEncontrados"));
        quadro.SelecionaLinha(linha);
        const QRect area = grade->visualRect(grade->model()->index(linha, 0));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, area.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, area.center());
        QApplication::processEvents();
    }

    // A double click on the first pending item of that item.
    static void clicaNaPendencia(const QString &chave)
    {
        clicaNaPendenciaQue([&chave](const QString &item, const QString &) { return item == chave; });
    }

    // The save, the check and the print, each as the user chooses it, with
    // the window it opens.
    struct TComandoConsumidor
    {
        const char *nome;
        std::function<void()> executa;
        QString janela;
    };
    std::vector<TComandoConsumidor> consumidores()
    {
        return {{"Ctrl+G", [this] { teclaCtrl(Qt::Key_G); }, QStringLiteral("Gravação")},
                {"Ctrl+E", [this] { teclaCtrl(Qt::Key_E); }, QStringLiteral("Pendências")},
                {"Declaração completa", [this] { imprimeDeclaracaoCompleta(); },
                 QStringLiteral("Declaração completa")}};
    }

    // The new beneficiary's edits dropped with a click on Desfazer.
    void desfaz()
    {
        auto *quadro = m_principal->findChild<QWidget *>(QStringLiteral("FrBeneficiariosZelm"));
        QTest::mouseClick(quadro->findChild<QAbstractButton *>(QStringLiteral("BbDesfazer")), Qt::LeftButton);
        QApplication::processEvents();
    }

    // A payee abroad with payments of 10.000,00 and IRRF 150 on those dates
    // (`id` its key), stored behind the open declaration.
    void gravaExteriorComPagamentos(std::initializer_list<const char *> datas, int32_t &id)
    {
        TZelm &declaracao = m_principal->DeclaracaoAtual();
        TkroRemessa remessa;
        remessa.SetInTipoBeneficiario(QStringLiteral("1"));
        remessa.SetCdPais(QStringLiteral("249"));
        remessa.SetNif(QStringLiteral("NIF1"));
        remessa.SetInBenefDispensaNif(QStringLiteral("N"));
        remessa.SetInPaisDispensaNif(QStringLiteral("N"));
        remessa.SetNome(QStringLiteral("JOHN SMITH"));
        remessa.SetCidade(QStringLiteral("CIDADE"));
        const std::optional<int32_t> incluido = TkroRemessaDAO(declaracao).Inclui(remessa);
        ASSERT_TRUE(incluido.has_value());
        id = *incluido;
        TkroValorRemessaDAO pagamentos(declaracao);
        for (const char *data : datas) {
            TkroValorRemessa valor;
            valor.SetIdRemessa(id);
            valor.SetData(QString::fromLatin1(data));
            valor.SetCdRetencao(QStringLiteral("0473"));
            valor.SetCdTipoRendimento(QStringLiteral("110"));
            valor.SetCdFormaTributacao(QStringLiteral("10"));
            valor.SetVlRendimentoPago(QStringLiteral("10000,00"));
            valor.SetVlIrrf(QStringLiteral("150"));
            ASSERT_TRUE(pagamentos.Inclui(valor).has_value());
        }
    }

    bool m_criada = false;
    // What a question is answered: Não unless a test says Sim.
    bool m_respondeSim = false;
    std::unique_ptr<TZelm2016> m_principal;
    QTimer m_vigia;
    QPointer<QWidget> m_ultima;
    QStringList m_mensagens;
    TRelatoriosAnotados m_assistente;
};
