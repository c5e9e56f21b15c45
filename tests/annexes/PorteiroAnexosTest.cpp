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
#include <QPointer>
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
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {
class PorteiroAnexosTest : public TestePrincipalAnexos
{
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
// refused by the sheet and its open dialog cancelled, the declaration chosen
// again from the menu, then the tree to the payments abroad and the complete
// declaration from the print menu.
TEST_F(PorteiroAnexosTest, RecusaDoAbrirNaoEngoleAImpressaoDeOutraFolha)
{
    digitaCpfInvalido();

    EXPECT_TRUE(abrir());
    EXPECT_FALSE(m_mensagens.isEmpty());
    TRoteiroJanela<TFoAbreDeclaracao>::DefineProximo([](TFoAbreDeclaracao &janela) {
        QTableView *grade = janela.Lista().Grade();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(0, 0)).center());
        QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton);
    });
    escolheNoMenu(QStringLiteral("&Declaração"), "MiAbrir");
    ASSERT_TRUE(m_principal->DeclaracaoAberta());
    m_principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_principal.get()));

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
    TZelm &declaracao = m_principal->DeclaracaoAtual();
    TkroRemessa remessa;
    remessa.SetInTipoBeneficiario(QStringLiteral("1"));
    remessa.SetCdPais(QStringLiteral("249"));
    remessa.SetNif(QStringLiteral("NIF1"));
    remessa.SetInBenefDispensaNif(QStringLiteral("N"));
    remessa.SetInPaisDispensaNif(QStringLiteral("N"));
    remessa.SetNome(QStringLiteral("JOHN SMITH"));
    remessa.SetCidade(QStringLiteral("CIDADE"));
    const std::optional<int32_t> id = TkroRemessaDAO(declaracao).Inclui(remessa);
    ASSERT_TRUE(id.has_value());
    TkroValorRemessaDAO pagamentos(declaracao);
    for (const char *data : {"10/03/2015", "11/03/2015", "12/03/2015"}) {
        TkroValorRemessa valor;
        valor.SetIdRemessa(*id);
        valor.SetData(QString::fromLatin1(data));
        valor.SetCdRetencao(QStringLiteral("0473"));
        valor.SetCdTipoRendimento(QStringLiteral("110"));
        valor.SetCdFormaTributacao(QStringLiteral("10"));
        valor.SetVlRendimentoPago(QStringLiteral("10000,00"));
        valor.SetVlIrrf(QStringLiteral("150"));
        ASSERT_TRUE(pagamentos.Inclui(valor).has_value());
    }
    // Stored behind the open declaration: opened again, its sheet shows them.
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
    clicaNaArvore(601);
    ASSERT_EQ(TPaginaDeclaracao::tsRemessa, m_principal->Quadro().PaginaAtiva());
    // The sheet opens on a blank beneficiary: the first stored one is a
    // click away.
    QTest::mouseClick(controle<QToolButton>("btnBbFirst"), Qt::LeftButton);
    QApplication::processEvents();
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
    for (const auto &valor : pagamentos.ListaValores(*id))
        gravados << valor->GetVlRendimentoPago();
    EXPECT_EQ(gravados,
              (QStringList{QStringLiteral("25000"), QStringLiteral("1500"), QStringLiteral("1500")}));
}
} // namespace

// A company abroad typed on the payments-abroad sheet reached through the
// tree, its relation still empty: neither a click on the sheet's blank
// space nor one on the button beside the relation leaves the name, so the
// button opens the pick list with no check of the row before a relation is
// chosen, and the chosen relation is shown.
TEST_F(PorteiroAnexosTest, RelacaoDeEmpresaNovaEscolhidaPeloBotao)
{
    clicaNaArvore(601);
    ASSERT_EQ(TPaginaDeclaracao::tsRemessa, m_principal->Quadro().PaginaAtiva());
    // The list opened with a click, the item reached in it and taken with
    // Enter.
    const auto escolhe = [this](const char *nome, int indice) {
        auto *combo = controle<QComboBox>(nome);
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView *lista = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lista->window()));
        const QModelIndex item = combo->model()->index(indice, 0);
        lista->setCurrentIndex(item);
        QTest::keyClick(lista, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(combo->currentIndex(), indice);
    };
    escolhe("cbbInTipoBeneficiario", 1);
    escolhe("cbbCdPais", controle<QComboBox>("cbbCdPais")->findData(249));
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
