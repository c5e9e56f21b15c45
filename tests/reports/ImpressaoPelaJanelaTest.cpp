#include "MensalResumoFixture.h"
#include "RelatorioTexto.h"
#include "annexes/InstalaAnexos.h"
#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "editing/InstalaEdicao.h"
#include "reports/InstalaRelatorios.h"
#include "reports/resumo/RelatoResumo.h"
#include "reports/totais/RelatoTotaisCodigo.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/SobreposicaoTeste.h"
#include "shell/impressao/relatorio/RelatorioBandas.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "shell/principal/MenusPrincipal.h"

#include <QApplication>
#include <QMenu>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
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

class ImpressaoPelaJanelaTest : public MensalResumoFixture
{
protected:
    void SetUp() override
    {
        if (ImpressoraPadrao() != NomeImpressoraPdf)
            GTEST_SKIP() << "this system has a printer";
        QStandardPaths::setTestModeEnabled(true);
    }

    // The main window opened over the declaration written so far.
    void abreJanela()
    {
        const QString ni = m_declaracao->GetContribuinte().GetNi();
        fechaTudo();
        TArquivoIni(PastaPrograma::arquivoEscolhasRelatorio())
            .GravaString(QStringLiteral("Relatorio"), QStringLiteral("Impressao"),
                         QStringLiteral("Imprimir"));
        RestauraServicosPrincipal();
        InstalaEdicao();
        InstalaAnexos();
        InstalaRelatorios();
        TServicosPrincipal &servicos = ServicosPrincipal();
        servicos.ExecutaNovidade = [] {};
        servicos.GravaCopiaAutomatica = [](QWidget *) {};
        servicos.ExecutaInicial = [ni](TZelm &declaracao, TColecaoZelm &catalogo) {
            declaracao.GetContribuinte().SetNi(ni);
            declaracao.SetAnoCalendarioTolerante(QStringLiteral("2015"));
            return catalogo.AbreDeclaracao(declaracao);
        };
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
        m_principal.reset();
        RestauraServicosPrincipal();
    }

    // The print menu opened on the window, the report's submenu opened when
    // it lies in one, and the report clicked.
    void escolheImpressao(const char *nome)
    {
        QMenu *menu = m_principal->Menus().Acao(QStringLiteral("MiImprimir"))->menu();
        menu->popup(m_principal->mapToGlobal(QPoint(40, 40)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction *alvo = m_principal->Menus().Acao(QString::fromLatin1(nome));
        ASSERT_NE(alvo, nullptr) << nome;
        QMenu *onde = menu;
        for (QAction *item : menu->actions()) {
            if (item->menu() == nullptr || !item->menu()->actions().contains(alvo))
                continue;
            // The mouse rests on the submenu's entry, and the right arrow
            // opens it if resting has not yet.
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
