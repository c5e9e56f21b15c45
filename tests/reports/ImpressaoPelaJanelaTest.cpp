#include "MensalResumoFixture.h"
#include "RelatorioTexto.h"
#include "annexes/InstalaAnexos.h"
#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "editing/InstalaEdicao.h"
#include "editing/gravadas/FrPesquisaDeclaracoes.h"
#include "reports/AssistRelatorios.h"
#include "reports/InstalaRelatorios.h"
#include "reports/ReciboTeste.h"
#include "reports/resumo/RelatoResumo.h"
#include "reports/totais/RelatoTotaisCodigo.h"
#include "shell/JanelaLegivel.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/SobreposicaoTeste.h"
#include "shell/impressao/relatorio/RelatorioBandas.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "shell/principal/MenusPrincipal.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

// The program's main window over a declaration, reports chosen with the
// mouse in the print menu and printed to PDF as the user's saved choice
// says, every page watched as it is made.
namespace {
// The page a text starting with `inicio` was printed on, counted by the
// page numbers the footers printed before it; 0 when none.
int PaginaDe(const QStringList &textos, const QString &inicio)
{
    int pagina = 1;
    for (const QString &texto : textos) {
        if (texto.startsWith(inicio))
            return pagina;
        if (texto.startsWith(QStringLiteral("Página ")))
            ++pagina;
    }
    return 0;
}

// The main window opened as the program starts, `inicial` in place of the
// start dialog, reports printed as the user's saved choice says.
void AbreJanela(std::unique_ptr<TZelm2016> &principal, std::function<bool(TZelm &, TColecaoZelm &)> inicial)
{
    TArquivoIni(PastaPrograma::arquivoEscolhasRelatorio())
        .GravaString(QStringLiteral("Relatorio"), QStringLiteral("Impressao"), QStringLiteral("Imprimir"));
    RestauraServicosPrincipal();
    InstalaEdicao();
    InstalaAnexos();
    InstalaRelatorios();
    TServicosPrincipal &servicos = ServicosPrincipal();
    servicos.ExecutaNovidade = [] {};
    servicos.GravaCopiaAutomatica = [](QWidget *) {};
    servicos.ExecutaInicial = std::move(inicial);
    principal = std::make_unique<TZelm2016>();
    principal->AbrirDialogoInicial();
    principal->setEnabled(true);
    principal->show();
    principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
}

// The print menu opened on the window, the report's submenu opened when it
// lies in one, and the report clicked.
void EscolheImpressao(TZelm2016 &principal, const char *nome)
{
    QMenu *menu = principal.Menus().Acao(QStringLiteral("MiImprimir"))->menu();
    menu->popup(principal.mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction *alvo = principal.Menus().Acao(QString::fromLatin1(nome));
    ASSERT_NE(alvo, nullptr) << nome;
    QMenu *onde = menu;
    for (QAction *item : menu->actions()) {
        if (item->menu() == nullptr || !item->menu()->actions().contains(alvo))
            continue;
        // The mouse rests on the submenu's entry, and the right arrow opens
        // it if resting has not yet.
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
        menu->setActiveAction(item);
        onde = item->menu();
        if (!onde->isVisible())
            QTest::keyClick(menu, Qt::Key_Right);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(onde)) << nome;
    }
    ASSERT_TRUE(onde->actions().contains(alvo)) << nome;
    ASSERT_TRUE(alvo->isEnabled()) << nome;
    QTest::mouseClick(onde, Qt::LeftButton, {}, onde->actionGeometry(alvo).center());
    QApplication::processEvents();
}

class ImpressaoPelaJanelaTest : public MensalResumoFixture
{
protected:
    void SetUp() override
    {
        if (ImpressoraPadrao() != NomeImpressoraPdf)
            GTEST_SKIP() << "this system has a printer";
        QStandardPaths::setTestModeEnabled(true);
    }

    void TearDown() override
    {
        m_principal.reset();
        RestauraServicosPrincipal();
    }

    // The main window opened over the declaration written so far.
    void abreJanela()
    {
        const QString ni = m_declaracao->GetContribuinte().GetNi();
        fechaTudo();
        AbreJanela(m_principal, [ni](TZelm &declaracao, TColecaoZelm &catalogo) {
            declaracao.GetContribuinte().SetNi(ni);
            declaracao.SetAnoCalendarioTolerante(QStringLiteral("2015"));
            return catalogo.AbreDeclaracao(declaracao);
        });
        ASSERT_TRUE(m_principal->DeclaracaoAberta());
    }

    void escolheImpressao(const char *nome) { EscolheImpressao(*m_principal, nome); }

    std::unique_ptr<TZelm2016> m_principal;
};

// A delivered declaration and its receipt in a folder, the main window
// opened with none open.
class ReciboPelaJanelaTest : public TesteRecibo
{
protected:
    void SetUp() override
    {
        if (ImpressoraPadrao() != NomeImpressoraPdf)
            GTEST_SKIP() << "this system has a printer";
        QStandardPaths::setTestModeEnabled(true);
    }

    void TearDown() override
    {
        m_principal.reset();
        TRoteiroJanela<TFoAssistRelatorios>::Limpa();
        RestauraServicosPrincipal();
    }

    std::unique_ptr<TZelm2016> m_principal;
};
} // namespace

// Over a declaration filled to its limits, every report that prints without
// its wizard keeps each text apart from the others. The income statements'
// submenu shows only with their sheet, which this declaration hides; their
// pages are checked apart.
TEST_F(ImpressaoPelaJanelaTest, RelatoriosDoMenuSemTextoSobreOutro)
{
    const char *const relatorios[] = {"actImpDecComp",         "actImpListaBenef", "actImpTotCodAnalitico",
                                      "actImpTotCodSintetico", "actImpTotMensCod", "actImpResumoDeclaracao",
                                      "actImpGerencial"};
    valoresExtremos();
    ASSERT_NO_FATAL_FAILURE(abreJanela());
    for (const char *relatorio : relatorios) {
        SCOPED_TRACE(relatorio);
        TFormMessageZelm::LimpaRespostas();
        // "Deseja abrir o arquivo?": no.
        TFormMessageZelm::RespondeProximas(QList<int32_t>(8, RespostaMensagem::Nao));
        TVigiaPaginas vigia;
        escolheImpressao(relatorio);
        EXPECT_GT(vigia.Paginas(), 0);
        EXPECT_TRUE(vigia.Problemas().isEmpty()) << vigia.Problemas().join(u'\n').toStdString();
        EXPECT_FALSE(TFormMessageZelm::MensagensRespondidas().isEmpty());
        for (const auto &mensagem : TFormMessageZelm::MensagensRespondidas())
            EXPECT_TRUE(mensagem.texto.contains(QStringLiteral("gravado no arquivo")))
                << mensagem.texto.toStdString();
    }
}

// Codes enough for the health plan's heading, were it let loose, to fall
// alone at page 1's foot: the summary chosen in the print menu takes it
// to page 2 with the first line it heads.
TEST_F(ImpressaoPelaJanelaTest, ResumoLevaOTituloDoPlanoComSuaPrimeiraLinha)
{
    const QString titulo = QStringLiteral("Plano privado de assistência à saúde - coletivo empresarial");
    const QString seguinte = QStringLiteral("Quantidade de operadoras:");
    pessoaSimples();
    rra("1", "222333444", "BRUNO LIMA", {{"VL_RENDIME_JAN", 100.0}});
    bool sozinho = false;
    for (int codigo = 1000; codigo < 2000 && !sozinho; codigo += 20) {
        for (int i = codigo; i < codigo + 20; ++i)
            item(QStringLiteral("1"), QByteArray::number(i).constData(), "1", "333444555", "CARLA DIAS");
        TFoRelatoResumo form(*m_declaracao);
        form.Relatorio().Banda(QStringLiteral("QRBand1"))->manterComProxima = false;
        const QList<QStringList> paginas = TextosGerados(form.Relatorio());
        sozinho = paginas.size() == 2 && paginas[0].contains(titulo) && paginas[1].contains(seguinte);
    }
    ASSERT_TRUE(sozinho);
    ASSERT_NO_FATAL_FAILURE(abreJanela());

    TFormMessageZelm::RespondeProximas(QList<int32_t>(8, RespostaMensagem::Nao));
    TVigiaPaginas vigia;
    escolheImpressao("actImpResumoDeclaracao");
    EXPECT_EQ(vigia.Paginas(), 2);
    EXPECT_EQ(PaginaDe(vigia.Textos(), titulo), 2) << vigia.Textos().join(u'\n').toStdString();
    EXPECT_EQ(PaginaDe(vigia.Textos(), seguinte), 2);
}

// Rows enough for a code's totals, were they let loose, to open page 2
// alone: the analytic totals chosen in the print menu take the code's last
// row along, so the totals' page shows a row of theirs above them.
TEST_F(ImpressaoPelaJanelaTest, TotaisAnaliticosLevamAUltimaLinhaDoCodigo)
{
    const QString total = QStringLiteral("Quantidade de beneficiários");
    const QString pessoa = QStringLiteral("PESSOA NUMERO ");
    const auto comPessoa = [&pessoa](const QStringList &textos) {
        return std::any_of(textos.begin(), textos.end(),
                           [&pessoa](const QString &texto) { return texto.contains(pessoa); });
    };
    cria(cnpj());
    bool sozinho = false;
    for (int n = 1; n <= 40 && !sozinho; ++n) {
        const QByteArray ni = QByteArray::number(100000000 + n);
        const QByteArray nome = pessoa.toLatin1() + QByteArray::number(n).rightJustified(2, '0');
        item(QStringLiteral("1"), "0561", "1", ni.constData(), nome.constData(), {{"VL_RENDIME_JAN", 10.0}});
        TFoRelatoBenefPorCodigo2010 form(*m_declaracao, true);
        for (TBanda *b = form.Relatorio().Banda(QStringLiteral("BandaTotalRendimentos")); b != nullptr;
             b = b->Filha())
            b->manterComAnterior = false;
        const QList<QStringList> paginas = TextosGerados(form.Relatorio());
        sozinho = paginas.size() == 2 && comPessoa(paginas[0]) && !comPessoa(paginas[1]);
    }
    ASSERT_TRUE(sozinho);
    ASSERT_NO_FATAL_FAILURE(abreJanela());

    TFormMessageZelm::RespondeProximas(QList<int32_t>(8, RespostaMensagem::Nao));
    TVigiaPaginas vigia;
    escolheImpressao("actImpTotCodAnalitico");
    const QStringList &textos = vigia.Textos();
    EXPECT_EQ(vigia.Paginas(), 2);
    EXPECT_EQ(PaginaDe(textos, total), 2) << textos.join(u'\n').toStdString();
    // Between page 1's number and the totals: page 2's header and rows.
    const qsizetype totais = textos.indexOf(total);
    const qsizetype inicio = textos.indexOf(QStringLiteral("Página 1"));
    ASSERT_GE(totais, 0);
    ASSERT_GE(inicio, 0);
    EXPECT_TRUE(comPessoa(textos.mid(inicio, totais - inicio))) << textos.join(u'\n').toStdString();
}

// The receipt printed from the print menu, its folder typed in the wizard
// and the declaration picked with the mouse: the responsible person's phone
// of eight digits prints four and four, one of nine five and four.
TEST_F(ReciboPelaJanelaTest, TelefoneDoResponsavelComOitoOuNoveDigitos)
{
    declarante(QStringLiteral("112223330001"), QStringLiteral("EMPRESA TESTE LTDA"));
    registra();
    salvaSimples(QStringLiteral("0561"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"), 1,
                 Dinheiro::deCentavos(100000), Dinheiro::deCentavos(1500));
    ASSERT_NO_FATAL_FAILURE(AbreJanela(m_principal, [](TZelm &, TColecaoZelm &) { return false; }));
    const struct
    {
        const char *numero;
        const char *impresso;
    } casos[] = {{"33334444", "3333-4444"}, {"912345678", "91234-5678"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.numero);
        m_declaracao.GetResponsavel().Fone().Numero().SetTexto(QString::fromLatin1(caso.numero));
        m_catalogo.GravaDeclaracao(m_declaracao);
        const QString arquivo = entrega();
        TGeradorRecibo gerador;
        gerador.ni = m_declaracao.GetContribuinte().GetNi();
        gerador.Grava(recibo(arquivo));
        TRoteiroJanela<TFoAssistRelatorios>::DefineProximo([&arquivo](TFoAssistRelatorios &janela) {
            QTest::mouseClick(janela.EdArquivo, Qt::LeftButton);
            janela.EdArquivo->selectAll();
            QTest::keyClicks(janela.EdArquivo, QFileInfo(arquivo).absolutePath());
            QTest::mouseClick(janela.findChild<QWidget *>(QStringLiteral("btnNext")), Qt::LeftButton);
            ASSERT_EQ(janela.IndiceAtual(), TFoAssistRelatorios::EstadoRecibos);
            QTableView *grade = janela.FrPesquisaDeclaracoes->Grade();
            ASSERT_EQ(grade->model()->rowCount(), 1);
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                              grade->visualRect(grade->model()->index(0, 0)).center());
            QTest::mouseClick(janela.findChild<QWidget *>(QStringLiteral("btnNext")), Qt::LeftButton);
        });
        TFormMessageZelm::LimpaRespostas();
        // "Deseja abrir o arquivo?": no.
        TFormMessageZelm::RespondeProximas(QList<int32_t>(8, RespostaMensagem::Nao));
        TVigiaPaginas vigia;
        EscolheImpressao(*m_principal, "actImpRecibo");
        EXPECT_FALSE(TRoteiroJanela<TFoAssistRelatorios>::Pendente());
        EXPECT_GT(vigia.Paginas(), 0) << mensagens().join(u'\n').toStdString();
        EXPECT_TRUE(vigia.Textos().contains(QString::fromLatin1(caso.impresso)))
            << vigia.Textos().join(u'\n').toStdString();
        // The next phone's declaration is delivered afresh.
        QFile::remove(recibo(arquivo));
        QFile::remove(arquivo);
    }
}

// The receipt wizard opened from the print menu at its opening size, the
// folder of two delivered declarations typed in: the list of delivered
// files shows every title whole, without a sideways scroll that would cut
// the last one shown at the list's edge; every column holds its bold title,
// and all but the folder and the name their texts whole (those two are
// shortened in their middle, their tips whole), the window within the screen.
TEST_F(ReciboPelaJanelaTest, ListaDasEntregasComTitulosInteiros)
{
    declarante(QStringLiteral("112223330001"), QStringLiteral("EMPRESA TESTE LTDA"));
    registra();
    salvaSimples(QStringLiteral("0561"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"), 1,
                 Dinheiro::deCentavos(100000), Dinheiro::deCentavos(1500));
    ASSERT_NO_FATAL_FAILURE(AbreJanela(m_principal, [](TZelm &, TColecaoZelm &) { return false; }));
    // Two deliveries of the declaration, each kept under a name of its own.
    QString pasta;
    for (const char *fone : {"33334444", "912345678"}) {
        m_declaracao.GetResponsavel().Fone().Numero().SetTexto(QString::fromLatin1(fone));
        m_catalogo.GravaDeclaracao(m_declaracao);
        const QString arquivo = entrega();
        TGeradorRecibo gerador;
        gerador.ni = m_declaracao.GetContribuinte().GetNi();
        gerador.Grava(recibo(arquivo));
        const QString nome = arquivo.chopped(4) + u'-' + QString::fromLatin1(fone) + QStringLiteral(".DEC");
        ASSERT_TRUE(QFile::rename(arquivo, nome));
        ASSERT_TRUE(QFile::rename(recibo(arquivo), recibo(nome)));
        pasta = QFileInfo(arquivo).absolutePath();
    }
    bool vista = false;
    TRoteiroJanela<TFoAssistRelatorios>::DefineProximo([&](TFoAssistRelatorios &janela) {
        QTest::mouseClick(janela.EdArquivo, Qt::LeftButton);
        janela.EdArquivo->selectAll();
        QTest::keyClicks(janela.EdArquivo, pasta);
        QTest::mouseClick(janela.findChild<QWidget *>(QStringLiteral("btnNext")), Qt::LeftButton);
        ASSERT_EQ(janela.IndiceAtual(), TFoAssistRelatorios::EstadoRecibos);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        QApplication::processEvents();
        QTableView *grade = janela.FrPesquisaDeclaracoes->Grade();
        ASSERT_EQ(grade->model()->rowCount(), 2);
        vista = true;
        JanelaLegivel::esperaCabeNaTela(janela);
        EXPECT_EQ(grade->horizontalScrollBar()->maximum(), 0);
        const QRect lista(grade->mapTo(&janela, QPoint(0, 0)), grade->size());
        EXPECT_TRUE(janela.rect().contains(lista));
        const QHeaderView *titulos = grade->horizontalHeader();
        QFont negrito = titulos->font();
        negrito.setBold(true);
        for (int coluna = 1; coluna < grade->model()->columnCount(); ++coluna) {
            if (grade->isColumnHidden(coluna))
                continue;
            const QString titulo = grade->model()->headerData(coluna, Qt::Horizontal).toString();
            SCOPED_TRACE(titulo.toStdString());
            EXPECT_LE(grade->columnViewportPosition(coluna) + grade->columnWidth(coluna),
                      grade->viewport()->width());
            EXPECT_LE(titulos->sectionSizeHint(coluna), grade->columnWidth(coluna));
            EXPECT_LE(QFontMetrics(negrito).horizontalAdvance(titulo), grade->columnWidth(coluna));
            const QModelIndex celula = grade->model()->index(0, coluna);
            if (titulo == QStringLiteral("Pasta") || titulo == QStringLiteral("Nome do arquivo") ||
                titulo.startsWith(QStringLiteral("Nome/"))) {
                EXPECT_EQ(celula.data(Qt::ToolTipRole), celula.data());
            } else {
                EXPECT_LE(static_cast<QAbstractItemView *>(grade)->sizeHintForColumn(coluna),
                          grade->columnWidth(coluna));
            }
        }
        QTest::mouseClick(janela.findChild<QWidget *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    EscolheImpressao(*m_principal, "actImpRecibo");
    EXPECT_FALSE(TRoteiroJanela<TFoAssistRelatorios>::Pendente());
    EXPECT_TRUE(vista);
}
