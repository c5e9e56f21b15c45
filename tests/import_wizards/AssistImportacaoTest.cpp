/*
 * Drives the import wizard the way a user does: test lines are written to a file, its path is
 * typed, buttons are clicked by name, and the outcome is read from labels, counters, the shared
 * import state and the stored rows. An import goes from the path page to the declarant page, then
 * through the passes, with a decision page for conflicts, to the summary. Answers to message boxes
 * and the script for a decision are queued before the click that starts the import, because they
 * are used up while that click is still running.
 */
#include "import_wizards/ImportacaoTeste.h"

#include "delivery/GravacaoAnexosTeste.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "import_wizards/AberturaArquivo.h"
#include "import_wizards/anteriores/AssistImportacao.h"
#include "layouts/Linha.h"
#include "shell/JanelaLegivel.h"
#include "shell/controles/CoresZelm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

using namespace LinhasTeste;

namespace {
// Completes a 9-digit base with its two check digits: 222333444 becomes 22233344405.
QString Cpf(const char *base)
{
    return QString::fromLatin1(base) + TNi::CalculaDigitosCpf(QString::fromLatin1(base));
}

// The first line of a file and the layout number the wizard must find in it; 0 means that no
// layout matches.
struct CasoArquivo
{
    const char *primeiraLinha;
    uint8_t leiaute;
};

class ArquivoDaImportacao : public TesteAssistImportacao, public ::testing::WithParamInterface<CasoArquivo>
{
};
} // namespace

TEST_P(ArquivoDaImportacao, LeiauteReconhecidoPelaPrimeiraLinha)
{
    const CasoArquivo caso = GetParam();
    abre();
    // Typing the path is enough: the layout is read from the first line with no button clicked, so
    // the state can be checked at once. The RESPO line is the same in every case.
    digita(arquivo({QString::fromLatin1(caso.primeiraLinha), QStringLiteral("RESPO|")}));
    EXPECT_EQ(assistente().Leiaute(), caso.leiaute);
    EXPECT_EQ(habilitado("btnNext"), caso.leiaute != 0);
    EXPECT_EQ(assistente().bgAnaliseInicial->isVisible(), caso.leiaute == 0);
    if (caso.leiaute == 0) {
        EXPECT_EQ(assistente().lbAnaliseInicial->text(), TFoAssistImportacao2010::TextoNaoReconhecido);
        // In red, dark enough to read on the window.
        const QColor cor = assistente().lbAnaliseInicial->palette().color(QPalette::WindowText);
        EXPECT_GT(cor.red(), 0);
        EXPECT_EQ(cor.green(), 0);
        EXPECT_EQ(cor.blue(), 0);
        EXPECT_GE(JanelaLegivel::contraste(cor.rgb(), CoresZelm::Janela.rgb()), 4.5);
    }
}

TEST_F(TesteAssistImportacao, AssistentesAbremCentradosSobreODono)
{
    QWidget dono;
    dono.show();
    ASSERT_EQ(dono.logicalDpiY(), 96);
    TFoAssistImportacao2010 arquivos(&dono, catalogo());
    TFoAssistImportacao anteriores(&dono, catalogo(), QString());
    for (QDialog *janela : {static_cast<QDialog *>(&arquivos), static_cast<QDialog *>(&anteriores)}) {
        SCOPED_TRACE(janela->objectName().toStdString());
        // The owner 233 pixels taller than the wizard: half of it is 116.5,
        // which rounds to the even 116.
        janela->show();
        // The size including the window frame is taken after a first show, and the owner's height
        // is derived from it. With a wizard 400 pixels tall the owner gets 633, and (633 - 400) /
        // 2 is 116.5.
        const QSize tamanho = janela->frameGeometry().size();
        janela->hide();
        dono.setGeometry(100, 50, 1000, tamanho.height() + 233);
        const int barra = dono.frameGeometry().height() - dono.height();
        // Moving the hidden window to the corner makes sure that the position checked comes from
        // the second show and is not left over from the first.
        janela->move(0, 0);
        janela->show();
        // The owner's frame is taller than its client area by barra, so the vertical sum starts at
        // the frame's top, skips barra and adds 116; rounding halves upward would give 117.
        // Horizontally the integer division drops the half pixel: a wizard 601 wide lands 199 from
        // the owner's left edge.
        EXPECT_EQ(janela->pos(), QPoint(dono.frameGeometry().left() + (1000 - tamanho.width()) / 2,
                                        dono.frameGeometry().top() + barra + 116));
    }
}

// The first two rows differ in letter case alone and must both give 6. Year and structure code
// count together, so a known code is not enough by itself. The last row ends after the year, which
// means that a header shorter than expected must be refused like any other unknown one.
INSTANTIATE_TEST_SUITE_P(Leiautes, ArquivoDaImportacao,
                         ::testing::Values(CasoArquivo{"ZELM|2016|2015|N||L35QJS2|", 6},
                                           CasoArquivo{"zelm|2016|2015|n||l35qjs2|", 6},
                                           CasoArquivo{"ZELM|2015|2014|N||M1LB5V2|", 5},
                                           CasoArquivo{"ZELM|2012|2011|N||1A4MA1R|", 2},
                                           // The 2016 structure with the 2015 year is no layout.
                                           CasoArquivo{"ZELM|2015|2014|N||L35QJS2|", 0},
                                           CasoArquivo{"DIRF|2016|", 0}));

// The wizard's own colours: its texts in Arial and grey, readable on the
// window, the notice too; the gauges filled in the rows' blue, the decision's
// "apply to all" on the entry panels' colour.
TEST_F(TesteAssistImportacao, CoresDoAssistenteAplicadasELegiveis)
{
    abre();
    // An unrecognised first line brings up the notice, so the legibility check below covers its
    // red text too.
    digita(arquivo({QStringLiteral("XPTO|1|")}));
    ASSERT_TRUE(assistente().lbAnaliseInicial->isVisible());
    JanelaLegivel::esperaLegivel(assistente());
    // findChild looks the panels up by object name and returns null for a name it does not find,
    // so a panel renamed in the form has to be renamed here as well.
    for (const char *nome : {"Panel1", "Panel4", "Panel6", "Panel7", "Panel13"}) {
        for (QWidget *controle :
             assistente().findChild<QWidget *>(QString::fromLatin1(nome))->findChildren<QWidget *>()) {
            if (!qobject_cast<QLabel *>(controle) && !qobject_cast<QCheckBox *>(controle) &&
                !qobject_cast<QRadioButton *>(controle))
                continue;
            SCOPED_TRACE(JanelaLegivel::textoMostrado(controle).toStdString());
            EXPECT_EQ(controle->font().family(), QStringLiteral("Arial"));
            // The notice is red on purpose, so it is held to the font but not to the common text
            // colour.
            if (controle != assistente().lbAnaliseInicial) {
                EXPECT_EQ(controle->palette().color(QPalette::WindowText), CoresZelm::Texto);
            }
        }
    }
    EXPECT_EQ(assistente().Gauge1->palette().color(QPalette::Highlight), CoresZelm::LinhaImpar);
    // The declarant's page: its name and nature shown disabled still read.
    digita(arquivo(Declaracao({})));
    clica("btnNext");
    ASSERT_EQ(assistente().PaginaAtual(), TFoAssistImportacao2010::PaginaDeclarante);
    // Without this condition the check below could pass on the colours of an enabled field.
    ASSERT_FALSE(assistente().DENome->isEnabled());
    JanelaLegivel::esperaLegivel(assistente());
    EXPECT_EQ(assistente().CBTodosReg->palette().color(QPalette::Window), CoresZelm::PainelEntrada);
}

TEST_F(TesteAssistImportacao, CopiasDeSegurancaSaoRecusadas)
{
    abre();
    // The test creates no such file, so the refusal rests on the ending of the path, and it comes
    // as a message box, not as the notice used for a missing file. Each of the two endings has its
    // own message: 139 for .cmp, 140 for .DBK.
    digita(QStringLiteral("/tmp/copia.cmp"));
    EXPECT_FALSE(habilitado("btnNext"));
    ASSERT_FALSE(mensagensMostradas().isEmpty());
    EXPECT_EQ(mensagensMostradas().last(), TErro::FormataMensagem(139, QStringLiteral("/tmp/copia.cmp")));
    // No reason of the shorter texts typed on the way stays under the path.
    EXPECT_FALSE(assistente().bgAnaliseInicial->isVisible());
    digita(QStringLiteral("/tmp/copia.DBK"));
    EXPECT_FALSE(habilitado("btnNext"));
    EXPECT_EQ(mensagensMostradas().last(), TErro::FormataMensagem(140, QStringLiteral("/tmp/copia.DBK")));
}

TEST_F(TesteAssistImportacao, ArquivoSemLinhaDizPorQueENaoSaiDaPagina1)
{
    abre();
    const QString valido = arquivo({Cabecalho});
    const QString vazio = escreveArquivo(QStringLiteral("vazio.txt"), {});
    // Opening a pipe for reading waits for a writer, and none comes here. The wizard therefore has
    // to look at the kind of file before opening it, or the test would hang. /dev/zero sets a
    // similar trap: it never ends and never yields a line break.
    const QString fila = QDir(QFileInfo(valido).absolutePath()).filePath(QStringLiteral("fila"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    struct Caso
    {
        QString caminho;
        QString motivo;
        // True where the opening itself fails, because the file is absent or may not be read; a
        // folder, a device, a pipe and an empty file are turned away without the question.
        bool pergunta;
    };
    const Caso casos[] = {
        {valido + QStringLiteral("x"), AberturaArquivo::TextoInexistente, true},
        {QDir::tempPath(), AberturaArquivo::TextoNaoEhArquivo, false},
        {QStringLiteral("/dev/zero"), AberturaArquivo::TextoNaoEhArquivo, false},
        {fila, AberturaArquivo::TextoNaoEhArquivo, false},
        {vazio, AberturaArquivo::TextoVazio, false},
        // Write-only even for the administrator.
        {QStringLiteral("/proc/sys/vm/drop_caches"), AberturaArquivo::TextoSemAcesso, true},
    };
    for (const Caso &caso : casos) {
        // A valid path comes first so that Avançar is enabled by it; the later check then shows
        // that the bad path did not disable it.
        digita(valido);
        ASSERT_TRUE(habilitado("btnNext"));
        QTest::keyClick(assistente().EdArquivo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(assistente().EdArquivo, caso.caminho);
        // The reason under the path; Avançar keeps its state and leads nowhere.
        EXPECT_TRUE(assistente().bgAnaliseInicial->isVisible()) << caso.caminho;
        EXPECT_EQ(assistente().lbAnaliseInicial->text(), caso.motivo) << caso.caminho;
        EXPECT_TRUE(habilitado("btnNext")) << caso.caminho;
        // The record of answered boxes is static and outlives a click, so it is emptied for each
        // case and the count below belongs to this click alone. The No queued next stays unused
        // where no question is due, and the following round discards it.
        TFormMessageZelm::LimpaRespostas();
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
        clica("btnNext");
        EXPECT_EQ(assistente().PaginaAtual(), TFoAssistImportacao2010::PaginaArquivo);
        // What cannot be opened asks whether to try again; the rest asks nothing.
        const auto &perguntas = TFormMessageZelm::MensagensRespondidas();
        ASSERT_EQ(perguntas.size(), caso.pergunta ? 1 : 0) << caso.caminho;
        if (caso.pergunta) {
            EXPECT_EQ(perguntas[0].texto, QStringLiteral("Não foi possível abrir o arquivo.\n") +
                                              caso.caminho + QStringLiteral("\nTentar novamente?"));
            EXPECT_EQ(perguntas[0].titulo, QStringLiteral("Abrir Arquivo"));
            EXPECT_EQ(perguntas[0].estilo, EstiloMensagem::Pergunta | EstiloMensagem::SimNao);
        }
    }
    TFormMessageZelm::LimpaRespostas();
}

TEST_F(TesteAssistImportacao, ImportacaoLimpaChegaAoResumoEAoCatalogo)
{
    // Amounts in the lines are in cents with no separator, so 100000 is R$ 1.000,00. The helper
    // stops at the declarant page, before anything is imported.
    ateADeclarante(
        Declaracao({Beneficiario(Cpf("222333444"), QStringLiteral("MARIA"), QStringLiteral("100000")),
                    Beneficiario(Cpf("333444555"), QStringLiteral("JOAO"), QStringLiteral("500"))}));
    EXPECT_EQ(assistente().LAlteracaoDados->text(), TFoAssistImportacao2010::TextoDadosImportacao);
    EXPECT_EQ(assistente().DENome->text(), QStringLiteral("EMPRESA LTDA"));
    EXPECT_EQ(assistente().CbAnoCalendario->currentText(), QStringLiteral("2015"));
    EXPECT_TRUE(habilitado("btnPrior"));
    importa();
    EXPECT_EQ(contador("LbTotBenefAdic"), QStringLiteral("2"));
    EXPECT_EQ(contador("lbErros"), QStringLiteral("0"));
    EXPECT_FALSE(assistente().CheckMostrRel->isVisible());
    EXPECT_FALSE(assistente().MostrarRelatorio());
    EXPECT_FALSE(habilitado("btnCancel"));
    EXPECT_TRUE(habilitado("btnFinish"));
    // value(0) yields a default item when the list is empty, so a query without rows reads as 0 or
    // as empty text and fails the comparison instead of crashing.
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM ZELM_ITENS")).value(0).value(0).toInt(), 2);
    // The catalogue keys the declaration by the first 12 digits of the CNPJ, without the check
    // digits: 11222333000181 is looked up as 112223330001. The file name, by contrast, carries the
    // whole base key.
    EXPECT_EQ(LinhasArquivo(PastaPrograma::catalogo(),
                            QStringLiteral("SELECT ARQUIVO FROM ZELMS WHERE NR_PF_PJ = '112223330001'"))
                  .value(0)
                  .value(0)
                  .toString(),
              QStringLiteral("ZELM2016") + Chave + QStringLiteral(".FDB"));
    clica("btnFinish");
    EXPECT_EQ(assistente().result(), QDialog::Accepted);
}

// A beneficiary line of 1 MB ending with "||": the report names its line as
// too long for its record, not as unended.
TEST_F(TesteAssistImportacao, LinhaLongaDemaisApareceComoTalNoRelatorio)
{
    QStringList linhas =
        Declaracao({Beneficiario(Cpf("222333444"), QStringLiteral("MARIA"), QStringLiteral("100"))});
    // Index 4 is the fifth line, which the report calls 05: it follows the header, the responsible
    // person, the declarant and the revenue code. Record name and CPF stay in place so that the
    // line can still be identified, while the name field alone takes 1024 * 1024 letters.
    linhas[4] = QStringLiteral("BPFDEC|") + Cpf("222333444") + QLatin1Char('|') + QString(1024 * 1024, u'A') +
                QStringLiteral("||");
    ateADeclarante(linhas);
    importa();
    EXPECT_EQ(contador("LbTotBenefAdic"), QStringLiteral("0"));
    EXPECT_TRUE(assistente().MostrarRelatorio());
    const QStringList registro = log();
    ASSERT_FALSE(registro.isEmpty());
    EXPECT_TRUE(registro.first().startsWith(QStringLiteral("Linha: 05  Registro: BPFDEC")));
    EXPECT_TRUE(registro.first().endsWith(TLinha::TextoLinhaLonga + u'.'))
        << registro.first().left(200).toStdString();
    // The line does end with pipes, so a complaint about a missing delimiter would be false. It
    // could arise if a piece cut out of the long line were checked as though it were whole.
    EXPECT_FALSE(registro.join(u'\n').contains(QStringLiteral("delimitador pipe")));
}

namespace {
// Full 11-digit numbers, as the import lines carry them. The base stores the first 9 digits, which
// is why queries use left(9); Dependente is already in that short form.
const QString Maria = Cpf("222333444");
const QString Joao = Cpf("333444555");
const QString Dependente = QStringLiteral("321321321");

class DecisaoImportacao : public TesteAssistImportacao
{
protected:
    // The first import, then the second up to page 4 of the existing
    // declaration.
    void segundaImportacao(const QList<QStringList> &primeira, const QList<QStringList> &segunda,
                           const QString &cnpj = QStringLiteral("11222333000181"))
    {
        // Both rounds use the same CNPJ and so the same declaration. Finish closes the first
        // wizard, and the data file is released before the second one opens it. The second round
        // stops at the declarant page, which leaves the caller time to queue a script or an answer
        // before importa().
        ateADeclarante(Declaracao(primeira, cnpj));
        importa();
        clica("btnFinish");
        TArquivoDados::LiberaArquivoDados();
        ateADeclarante(Declaracao(segunda, cnpj));
    }
    static double rendimento(const QString &cpf, const QString &chave = Chave)
    {
        return consulta(QStringLiteral("SELECT VL_RENDIME_JAN FROM ZELM_ITENS WHERE E_NR_PF_PJ = '%1'")
                            .arg(cpf.left(9)),
                        chave)
            .value(0)
            .value(0)
            .toDouble();
    }
};
} // namespace

TEST_F(DecisaoImportacao, DeclaracaoExistenteMostraSeusIndicadores)
{
    segundaImportacao({Beneficiario(Maria, QStringLiteral("MARIA"), QStringLiteral("100000"))},
                      {Beneficiario(Joao, QStringLiteral("JOAO"), QStringLiteral("500"))});
    EXPECT_EQ(assistente().LAlteracaoDados->text(), TFoAssistImportacao2010::TextoDeclaracaoExiste);
    EXPECT_TRUE(estado().DeclaracaoExiste);
    // The existing declaration's indicators, none of them editable.
    EXPECT_TRUE(assistente().chkRemessa->isChecked());
    // The two boxes are ticked because the first file's declarant line has S in the last two
    // places of its run |N|N|N|S|S|, those of payments abroad and health plan.
    EXPECT_TRUE(assistente().chkPSE->isChecked());
    EXPECT_FALSE(assistente().chkRemessa->isEnabled());
    EXPECT_FALSE(assistente().chkFC->isEnabled());
    EXPECT_FALSE(assistente().DENome->isEnabled());
    importa();
    EXPECT_EQ(contador("LbTotBenefAdic"), QStringLiteral("1"));
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM ZELM_ITENS")).value(0).value(0).toInt(), 2);
}

TEST_F(DecisaoImportacao, TresRespostasAoBeneficiarioJaGravado)
{
    // Each case has its own CNPJ and so its own declaration, which keeps one answer from altering
    // the stored item of another. R$ 1.000,00 is stored and the file brings R$ 250,00: keeping
    // leaves 1000, replacing gives 250 and adding gives 1250. A null counter means that none is
    // checked.
    const struct
    {
        const char *opcao;
        const char *cnpj;
        double valor;
        const char *contador;
    } casos[] = {{"RBManter", "112223330001", 1000.0, nullptr},
                 {"RBSubstitui", "223334440001", 250.0, "LbTotBenefSubs"},
                 {"RBComplementa", "334445550001", 1250.0, "LbTotBenefConsol"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.opcao);
        const QString cnpj = Cnpj(caso.cnpj);
        TArquivoDados::LiberaArquivoDados();
        m_perguntas = 0;
        segundaImportacao({Beneficiario(Maria, QStringLiteral("MARIA"), QStringLiteral("100000"))},
                          {Beneficiario(Maria, QStringLiteral("MARIA"), QStringLiteral("25000"))}, cnpj);
        // The script runs inside importa(), when the wizard stops at the decision page, so it has
        // to be set first. What it captures by reference lives until the end of the round.
        aoDecidir([this, &caso] {
            EXPECT_EQ(assistente().PaginaAtual(), TFoAssistImportacao2010::PaginaDecisao);
            EXPECT_EQ(assistente().LbBenefJaConsta->text(),
                      QStringLiteral("O beneficiário CPF 222.333.444-05 já consta na base para o código de "
                                     "receita 0561."));
            // No option is preselected, so the user cannot move on by accident with an answer
            // nobody gave.
            EXPECT_FALSE(habilitado("btnNext"));
            escolhe(assistente().findChild<QRadioButton *>(QString::fromLatin1(caso.opcao)), false);
        });
        importa();
        EXPECT_EQ(m_perguntas, 1);
        // The base key is the 14-digit CNPJ followed by the calendar year, so each case reads its
        // own file.
        EXPECT_DOUBLE_EQ(rendimento(Maria, cnpj + QStringLiteral("2015")), caso.valor);
        if (caso.contador != nullptr) {
            EXPECT_EQ(contador(caso.contador), QStringLiteral("1"));
        }
        clica("btnFinish");
    }
}

TEST_F(DecisaoImportacao, AbasDosTotaisMostramSeusTitulosInteiros)
{
    segundaImportacao({Beneficiario(Maria, QStringLiteral("MARIA"), QStringLiteral("100000"))},
                      {Beneficiario(Maria, QStringLiteral("MARIA"), QStringLiteral("25000"))});
    aoDecidir([this] {
        QTabWidget *pagina = assistente().PageControl1;
        QTabBar *abas = pagina->tabBar();
        EXPECT_EQ(abas->tabText(1), QStringLiteral("Compensação de Imposto por Decisão Judicial"));
        EXPECT_EQ(abas->tabText(2), QStringLiteral("Tributação com Exigibilidade Suspensa"));
        // Side by side, none scrolled away and none cut.
        for (QToolButton *rolagem : abas->findChildren<QToolButton *>())
            EXPECT_FALSE(rolagem->isVisible());
        const QFontMetrics medida(abas->font());
        for (int i = 0; i < abas->count(); ++i) {
            SCOPED_TRACE(abas->tabText(i).toStdString());
            const QRect aba = abas->tabRect(i);
            EXPECT_TRUE(pagina->rect().contains(aba.translated(abas->pos())));
            // The title is wrapped within the tab's width less a small margin. A title that is too
            // long takes more lines, and its height then exceeds the tab's, which is how a cut
            // title is found.
            const QRect texto =
                medida.boundingRect(aba.adjusted(5, 0, -1, 0), Qt::TextWordWrap, abas->tabText(i));
            EXPECT_LE(texto.height(), aba.height());
        }
        // The mouse moves from tab to tab; the first holds the taxable totals
        // of the stored item, the imported one and their sum.
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(3).center());
        // Tab 3 is visited first so that the click on tab 0 has to make a real change.
        EXPECT_EQ(pagina->currentIndex(), 3);
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(0).center());
        ASSERT_EQ(pagina->currentIndex(), 0);
        const QList<QLineEdit *> totais = pagina->widget(0)->findChildren<QLineEdit *>();
        // Three rows of seven boxes come back as one flat list: index 0 starts the stored item's
        // row, 7 the imported one's and 14 the sum's, here 1.000,00 + 250,00 = 1.250,00. The
        // indexes rest on the order of the boxes as children of the page, so reordering them in
        // the form breaks this test.
        ASSERT_EQ(totais.size(), 21);
        EXPECT_EQ(totais[0]->text(), QStringLiteral("1.000,00"));
        EXPECT_EQ(totais[7]->text(), QStringLiteral("250,00"));
        EXPECT_EQ(totais[14]->text(), QStringLiteral("1.250,00"));
        EXPECT_TRUE(totais[14]->isVisible());
        escolhe(assistente().RBManter, false);
    });
    importa();
    EXPECT_EQ(m_perguntas, 1);
}

TEST_F(DecisaoImportacao, TotaisGrandesAparecemInteiros)
{
    segundaImportacao({Beneficiario(Maria, QStringLiteral("MARIA"), QStringLiteral("999999999999"))},
                      {Beneficiario(Maria, QStringLiteral("MARIA"), QStringLiteral("999999999999"))});
    aoDecidir([this] {
        QCoreApplication::processEvents();
        const QList<QLineEdit *> totais = assistente().PageControl1->widget(0)->findChildren<QLineEdit *>();
        ASSERT_EQ(totais.size(), 21);
        EXPECT_EQ(totais[14]->text(), QStringLiteral("19.999.999.999,98"));
        for (QLineEdit *total : totais) {
            SCOPED_TRACE(total->text().toStdString());
            EXPECT_GE(total->width(), QFontMetrics(total->font()).horizontalAdvance(total->text()) + 8);
        }
        escolhe(assistente().RBManter, false);
    });
    importa();
    EXPECT_EQ(m_perguntas, 1);
}

TEST_F(DecisaoImportacao, AplicarATodosNaoPerguntaDeNovo)
{
    segundaImportacao({Beneficiario(Maria, QStringLiteral("MARIA"), QStringLiteral("100000")),
                       Beneficiario(Joao, QStringLiteral("JOAO"), QStringLiteral("100000"))},
                      {Beneficiario(Maria, QStringLiteral("MARIA"), QStringLiteral("500")),
                       Beneficiario(Joao, QStringLiteral("JOAO"), QStringLiteral("700"))});
    aoDecidir([this] {
        // Avançar with no choice keeps the panel.
        QTest::keyClick(&assistente(), Qt::Key_Return);
        // The Return key goes to the dialog, not to the disabled button, so the wizard itself has
        // to notice that no option is chosen and keep waiting.
        EXPECT_EQ(mensagensMostradas().last(), TFoAssistImportacao2010::TextoSemOpcao);
        EXPECT_EQ(assistente().PaginaAtual(), TFoAssistImportacao2010::PaginaDecisao);
        // With true, the answer given for Maria also settles João's conflict, so the script runs
        // once while both items are replaced: 500 cents give 5.0 and 700 give 7.0.
        escolhe(assistente().RBSubstitui, true);
    });
    importa();
    EXPECT_EQ(m_perguntas, 1);
    EXPECT_DOUBLE_EQ(rendimento(Maria), 5.0);
    EXPECT_DOUBLE_EQ(rendimento(Joao), 7.0);
    EXPECT_EQ(contador("LbTotBenefSubs"), QStringLiteral("2"));
}

TEST_F(DecisaoImportacao, CancelarNaDecisaoMantemOGravado)
{
    segundaImportacao({Beneficiario(Maria, QStringLiteral("MARIA"), QStringLiteral("100000")),
                       Beneficiario(Joao, QStringLiteral("JOAO"), QStringLiteral("100000"))},
                      {Beneficiario(Maria, QStringLiteral("MARIA"), QStringLiteral("500")),
                       Beneficiario(Joao, QStringLiteral("JOAO"), QStringLiteral("700"))});
    aoDecidir([this] { clica("btnCancel"); });
    // The script cancels from inside this click, so the dialog is already rejected when the click
    // returns. Maria is the one asked about and João comes later in the file; both must keep their
    // 1000.0.
    clica("btnNext");
    EXPECT_EQ(m_perguntas, 1);
    EXPECT_EQ(assistente().result(), QDialog::Rejected);
    EXPECT_TRUE(estado().Cancelado());
    EXPECT_DOUBLE_EQ(rendimento(Maria), 1000.0);
    EXPECT_DOUBLE_EQ(rendimento(Joao), 1000.0);
}

// A declaration whose declarant, responsible person and beneficiary were
// typed by hand, in mixed case and with accents, takes its own file back
// with "Manter o atual" for all: page 4 said the file's declarant is
// disregarded, so nothing typed changes; the accumulated-income row adds
// its item without renaming the person.
TEST_F(DecisaoImportacao, ManterOAtualParaTodosDeixaOQueFoiDigitado)
{
    // Turns the second and third flags of the run to S. replace() changes nothing when it finds no
    // match, so this text has to keep step with the flags in Decpj.
    QString declarante = Decpj;
    declarante.replace(QStringLiteral("|N|N|N|S|S|"), QStringLiteral("|N|S|S|S|S|"));
    QStringList linhas{Cabecalho, Respo, declarante, QStringLiteral("IDREC|0561|")};
    linhas += Beneficiario(Maria, QStringLiteral("MARIA SOUZA"), QStringLiteral("100000"));
    linhas << QStringLiteral("RRA|1|||||") << QStringLiteral("IDREC|1889|")
           << QStringLiteral("BPFRRA|") + Maria + QStringLiteral("|MARIA SOUZA|Salários||")
           << Mensal("RTRT", {QStringLiteral("50000")}) << Fim;
    ateADeclarante(linhas);
    importa();
    clica("btnFinish");
    TArquivoDados::LiberaArquivoDados();

    const QString arquivoDeclaracao =
        QDir(PastaPrograma::dados()).filePath(QStringLiteral("ZELM2016") + Chave + QStringLiteral(".FDB"));
    const QString arquivoCatalogo = QDir(PastaPrograma::dados()).filePath(QStringLiteral("ZELM.FDB"));
    const QString empresa = QStringLiteral("Empresa Teste Ltda");
    const QString responsavel = QStringLiteral("João da Silva");
    const QString email = QStringLiteral("joao.silva@exemplo.com.br");
    const QString maria = QStringLiteral("Maria Souza");
    // The import stored the names as the file had them, so the hand-typed ones are written over
    // them here. The declaration and the catalogue both hold the declarant and the responsible
    // person, and the two copies are changed alike; with one left out, the final comparison would
    // fail even if the import had overwritten nothing.
    ExecutaNoArquivo(arquivoDeclaracao,
                     QStringLiteral("UPDATE ZELMS SET NM_NM_EMPR = ?, NM_RESP = ?, ED_EMAIL = ?"),
                     {empresa, responsavel, email});
    ExecutaNoArquivo(arquivoDeclaracao, QStringLiteral("UPDATE FONTES SET NM_NM_EMPR = ? WHERE FONTE_DK = 1"),
                     {empresa});
    ExecutaNoArquivo(arquivoDeclaracao, QStringLiteral("UPDATE BENEFICIARIOS SET NM_NM_EMPR = ?"), {maria});
    ExecutaNoArquivo(arquivoCatalogo, QStringLiteral("UPDATE ZELMS SET NM_NM_EMPR = ?"), {empresa});
    ExecutaNoArquivo(arquivoCatalogo, QStringLiteral("UPDATE RESPONSAVEIS SET NM_RESP = ?, ED_EMAIL = ?"),
                     {responsavel, email});

    ateADeclarante(linhas);
    EXPECT_EQ(assistente().LAlteracaoDados->text(), TFoAssistImportacao2010::TextoDeclaracaoExiste);
    aoDecidir([this] { escolhe(assistente().RBManter, true); });
    // The accumulated income already stored: go on.
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
    importa();
    EXPECT_EQ(m_perguntas, 1);
    clica("btnFinish");
    TArquivoDados::LiberaArquivoDados();

    // Rows as one text, so that a failure shows them.
    const auto linhasDe = [](const QString &arquivo, const QString &sql) {
        QStringList linhas;
        for (const QVariantList &linha : LinhasArquivo(arquivo, sql)) {
            QStringList campos;
            for (const QVariant &campo : linha)
                campos << campo.toString();
            linhas << campos.join(u'|');
        }
        // A row too many would add a line to this text, so the comparisons below also fail when a
        // table holds more rows than expected.
        return linhas.join(u'\n').toStdString();
    };
    const std::string digitado = (empresa + u'|' + responsavel + u'|' + email).toStdString();
    EXPECT_EQ(linhasDe(arquivoDeclaracao, QStringLiteral("SELECT NM_NM_EMPR, NM_RESP, ED_EMAIL FROM ZELMS")),
              digitado);
    EXPECT_EQ(linhasDe(arquivoDeclaracao, QStringLiteral("SELECT NM_NM_EMPR FROM FONTES WHERE FONTE_DK = 1")),
              empresa.toStdString());
    EXPECT_EQ(linhasDe(arquivoDeclaracao, QStringLiteral("SELECT NM_NM_EMPR FROM BENEFICIARIOS")),
              maria.toStdString());
    EXPECT_EQ(
        linhasDe(arquivoCatalogo, QStringLiteral("SELECT Z.NM_NM_EMPR, R.NM_RESP, R.ED_EMAIL FROM ZELMS Z "
                                                 "JOIN RESPONSAVEIS R ON R.NR_PF = Z.RESP_PF")),
        digitado);
    // Kept: the item's value; added: the second accumulated-income item.
    EXPECT_DOUBLE_EQ(rendimento(Maria), 1000.0);
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM RRA_ITEM")).value(0).value(0).toInt(), 2);
}

namespace {
// A declaration typed by hand, its names in mixed case and with accents,
// and files that bring its beneficiaries back through the wizard.
class Reimportacao : public TesteAssistImportacaoEm<TesteGravacaoAnexos>
{
protected:
    // The company with Maria and João under 0561, R$ 1.000,00 each in
    // January, saved as the editor saves them.
    void digitada()
    {
        // The declarant, the responsible person and the health-plan flag are set before registra()
        // is called, and the two items are saved afterwards. salvaSimples takes the CPF without
        // its check digits.
        declarante(QStringLiteral("112223330001"), QStringLiteral("Empresa Teste Ltda"));
        m_declaracao.GetResponsavel().Nome().SetTexto(QStringLiteral("João da Silva"));
        m_declaracao.GetResponsavel().Email().SetTexto(QStringLiteral("joao.silva@exemplo.com.br"));
        m_declaracao.SetPlanoSaude(true);
        registra();
        salvaSimples(QStringLiteral("0561"), Maria.left(9), NomeMaria, 1, reais(1000));
        salvaSimples(QStringLiteral("0561"), Joao.left(9), NomeJoao, 1, reais(1000));
    }
    // The declaration let go, as when the program closes it; the catalogue
    // stays open for the wizard.
    void fecha() { m_declaracao.LiberaColecoes(); }
    // Page 1 to page 7 with the file at that path, the script answering
    // each conflict.
    void importaDecidindo(const QString &caminho, std::function<void()> roteiro)
    {
        ateADeclarante(caminho);
        ASSERT_EQ(assistente().LAlteracaoDados->text(), TFoAssistImportacao2010::TextoDeclaracaoExiste);
        aoDecidir(std::move(roteiro));
        importa();
        clica("btnFinish");
        TArquivoDados::LiberaArquivoDados();
    }

    // The first row found in the declaration's own file, or an empty list when there is none;
    // value() on that list gives an invalid QVariant, which reads as empty text or 0.
    QVariantList linha(const QString &sql) const { return LinhasArquivo(m_arquivo, sql).value(0); }
    // By the number as the base keys it: a CPF's first 9 digits, a CNPJ's 12.
    QString nomeGuardado(const QString &ni) const
    {
        return linha(QStringLiteral("SELECT NM_NM_EMPR FROM BENEFICIARIOS WHERE NR_PF_PJ = '%1'").arg(ni))
            .value(0)
            .toString();
    }

    // The import files spell these names in capitals and without accents, so the stored spelling
    // tells whether the typed name or the file's was kept.
    static inline const QString NomeMaria = QStringLiteral("Maria Souza");
    static inline const QString NomeJoao = QStringLiteral("João Lima");
};

struct CasoEscolha
{
    const char *opcao;
    bool todos;
    const char *nomeMaria;
    double rendimentoMaria;
};

class EscolhaNoConflito : public Reimportacao, public ::testing::WithParamInterface<CasoEscolha>
{
};
} // namespace

// At Maria's conflict the user keeps her stored item, replaces it by the
// file's or by the sum of both, for her alone or for every later conflict;
// João comes under a new code, with no conflict. Only the person whose
// stored item was replaced takes the file's name: João, about whom nothing
// was asked, keeps his as typed.
TEST_P(EscolhaNoConflito, SoQuemFoiSubstituidoTomaONomeDoArquivo)
{
    const CasoEscolha caso = GetParam();
    digitada();
    fecha();
    const QStringList linhas{Cabecalho,
                             Respo,
                             Decpj,
                             QStringLiteral("IDREC|0561|"),
                             QStringLiteral("BPFDEC|") + Maria + QStringLiteral("|MARIA SOUZA||"),
                             Mensal("RTRT", {QStringLiteral("25000")}),
                             QStringLiteral("IDREC|0588|"),
                             QStringLiteral("BPFDEC|") + Joao + QStringLiteral("|JOAO LIMA||"),
                             Mensal("RTRT", {QStringLiteral("70000")}),
                             Fim};
    importaDecidindo(arquivo(linhas), [this, &caso] {
        escolhe(assistente().findChild<QRadioButton *>(QString::fromLatin1(caso.opcao)), caso.todos);
    });
    // Maria's is the one conflict, so the count is 1 with and without apply-to-all. The cases that
    // tick it show that a blanket answer does not reach João's name.
    EXPECT_EQ(m_perguntas, 1);

    EXPECT_EQ(nomeGuardado(Maria.left(9)), QString::fromUtf8(caso.nomeMaria));
    EXPECT_EQ(nomeGuardado(Joao.left(9)), NomeJoao);
    EXPECT_DOUBLE_EQ(linha(QStringLiteral("SELECT VL_RENDIME_JAN FROM ZELM_ITENS WHERE E_NR_PF_PJ = '%1'")
                               .arg(Maria.left(9)))
                         .value(0)
                         .toDouble(),
                     caso.rendimentoMaria);
    // João has two items by now, the typed one under 0561 and the file's under 0588, so the query
    // has to name the code; 70000 cents read as 700.0. Maria has a single item and is found by her
    // CPF alone.
    EXPECT_DOUBLE_EQ(linha(QStringLiteral("SELECT VL_RENDIME_JAN FROM ZELM_ITENS WHERE E_NR_PF_PJ = '%1' "
                                          "AND TRIB_TRIBU = '0588'")
                               .arg(Joao.left(9)))
                         .value(0)
                         .toDouble(),
                     700.0);
}

// With 1000.0 stored and 250.0 imported, the three answers give 1000.0, 250.0 and 1250.0. For the
// name, adding counts as replacing: it too brings in the file's capitals.
INSTANTIATE_TEST_SUITE_P(ManterSubstituirSomar, EscolhaNoConflito,
                         ::testing::Values(CasoEscolha{"RBManter", false, "Maria Souza", 1000.0},
                                           CasoEscolha{"RBManter", true, "Maria Souza", 1000.0},
                                           CasoEscolha{"RBSubstitui", false, "MARIA SOUZA", 250.0},
                                           CasoEscolha{"RBSubstitui", true, "MARIA SOUZA", 250.0},
                                           CasoEscolha{"RBComplementa", false, "MARIA SOUZA", 1250.0},
                                           CasoEscolha{"RBComplementa", true, "MARIA SOUZA", 1250.0}),
                         [](const ::testing::TestParamInfo<CasoEscolha> &info) {
                             return std::string(info.param.opcao + 2) +
                                    (info.param.todos ? "ParaTodos" : "SoEste");
                         });

namespace {
// What of the health plan goes from the declaration before its own file
// comes back, and the operator's name then stored.
struct CasoPlano
{
    const char *nome;
    // Run on the declaration after its delivery file is written, so that the file holds rows the
    // base no longer has.
    QStringList exclusoes;
    const char *operadora;
};

class PlanoNaReimportacao : public Reimportacao, public ::testing::WithParamInterface<CasoPlano>
{
};
} // namespace

// The program's own delivery file of a declaration typed by hand, taken back
// with "Manter o atual" for all: page 4 said the file's declarant is
// disregarded, and what the choice admits (a second accumulated-income item,
// a health-plan holder the declaration lacks, with its dependant) comes in
// under the names as typed. An operator the declaration holds keeps the name
// typed; one new to the declaration comes under the name the file gives it.
TEST_P(PlanoNaReimportacao, ArquivoDoProgramaDeVoltaMantendoTodosDeixaOsNomesDigitados)
{
    const CasoPlano caso = GetParam();
    digitada();
    ItemRra rraMaria;
    rraMaria.cpf = Maria.left(9);
    rraMaria.nome = NomeMaria;
    rraMaria.natureza = QStringLiteral("Diferenças salariais");
    rraMaria.series[QStringLiteral("RTRT")][3] = 500.0;
    rra(rraMaria);
    // The plan is built from the top down because each step hands its identifier to the next: the
    // operator's goes to the holder, the holder's to the dependant.
    const int saude = operadora(QStringLiteral("556677880001"), registroAns(QStringLiteral("12345")),
                                QStringLiteral("Saúde Coletiva Ltda"));
    const int titularMaria = titular(saude, Maria.left(9), 1200.0, NomeMaria);
    dependente(titularMaria, Dependente, QStringLiteral("20050310"), QStringLiteral("3"), 600.0,
               QStringLiteral("Ênio Gonçalves"));
    // The file is written while the declaration is still complete. After the deletions below it
    // would lack the very rows that have to come back.
    const QByteArray corpo = gravaCorpo();
    ASSERT_FALSE(corpo.isEmpty());
    // The file names them as the delivery layout writes names.
    EXPECT_TRUE(corpo.contains("SAUDE COLETIVA LTDA")) << texto(corpo);
    // As if the file came from a payroll program that knows of a holder, or
    // of a whole plan, the declaration lacks: those rows come in anew. The
    // dependant's name stays in the base, as the plan's editor leaves it.
    for (const QString &exclusao : caso.exclusoes)
        executa(exclusao);
    fecha();

    // The accumulated income already stored: go on.
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
    // Both 0561 items in the file collide with stored ones. The answer given at the first conflict
    // covers the second, hence the single question expected below.
    importaDecidindo(QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.DEC")),
                     [this] { escolhe(assistente().RBManter, true); });
    EXPECT_EQ(m_perguntas, 1);

    const QVariantList cabecalho = linha(QStringLiteral("SELECT NM_NM_EMPR, NM_RESP, ED_EMAIL FROM ZELMS"));
    EXPECT_EQ(cabecalho.value(0).toString(), QStringLiteral("Empresa Teste Ltda"));
    EXPECT_EQ(cabecalho.value(1).toString(), QStringLiteral("João da Silva"));
    EXPECT_EQ(cabecalho.value(2).toString(), QStringLiteral("joao.silva@exemplo.com.br"));
    EXPECT_EQ(linha(QStringLiteral("SELECT NM_NM_EMPR FROM FONTES WHERE FONTE_DK = 1")).value(0).toString(),
              QStringLiteral("Empresa Teste Ltda"));
    // The catalogue, which the open dialog and the declaration's opening read.
    const QVariantList catalogo =
        LinhasArquivo(PastaPrograma::catalogo(), QStringLiteral("SELECT Z.NM_NM_EMPR, R.NM_RESP, R.ED_EMAIL "
                                                                "FROM ZELMS Z JOIN RESPONSAVEIS R "
                                                                "ON R.NR_PF = Z.RESP_PF"))
            .value(0);
    EXPECT_EQ(catalogo.value(0).toString(), QStringLiteral("Empresa Teste Ltda"));
    EXPECT_EQ(catalogo.value(1).toString(), QStringLiteral("João da Silva"));
    EXPECT_EQ(catalogo.value(2).toString(), QStringLiteral("joao.silva@exemplo.com.br"));

    EXPECT_EQ(nomeGuardado(Maria.left(9)), NomeMaria);
    EXPECT_EQ(nomeGuardado(Joao.left(9)), NomeJoao);
    EXPECT_EQ(nomeGuardado(Dependente), QStringLiteral("Ênio Gonçalves"));
    EXPECT_EQ(nomeGuardado(QStringLiteral("556677880001")), QString::fromUtf8(caso.operadora));

    // Kept: the items' values; added: the RRA item and the holder with its
    // dependant, under the one operator.
    EXPECT_DOUBLE_EQ(linha(QStringLiteral("SELECT SUM(VL_RENDIME_JAN) FROM ZELM_ITENS")).value(0).toDouble(),
                     2000.0);
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM RRA_ITEM")).value(0).toInt(), 2);
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM TB_PS_OPERADORA")).value(0).toInt(), 1);
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM TB_PS_TITULAR")).value(0).toInt(), 1);
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM TB_PS_DEPENDENTE")).value(0).toInt(), 1);
}

// In the first case the holder goes and the operator stays with its typed name. In the second the
// operator's row and its entry in BENEFICIARIOS both go: with that entry left behind, the typed
// name would still be in the base and the file's name could not be shown to come in.
INSTANTIATE_TEST_SUITE_P(
    OperadoraGuardadaOuNova, PlanoNaReimportacao,
    ::testing::Values(
        CasoPlano{"OperadoraGuardada", {QStringLiteral("DELETE FROM TB_PS_TITULAR")}, "Saúde Coletiva Ltda"},
        CasoPlano{"OperadoraNova",
                  {QStringLiteral("DELETE FROM TB_PS_OPERADORA"),
                   QStringLiteral("DELETE FROM BENEFICIARIOS WHERE NR_PF_PJ = '556677880001'")},
                  "SAUDE COLETIVA LTDA"}),
    [](const ::testing::TestParamInfo<CasoPlano> &info) { return std::string(info.param.nome); });

TEST_F(TesteAssistImportacao, CancelarEmCadaPassagem)
{
    QStringList linhas = Declaracao({Beneficiario(Maria, QStringLiteral("MARIA"), QStringLiteral("100000")),
                                     Beneficiario(Joao, QStringLiteral("JOAO"), QStringLiteral("500"))});
    const struct
    {
        TFoAssistImportacao2010::Fase fase;
        // Analysis is seen on the declarant page and again on the page of the passes, so the phase
        // alone does not tell when to cancel.
        int pagina;
        int relatorio; // -1: as the pre-scan's stop leaves it
    } casos[] = {{TFoAssistImportacao2010::FaseAnalise, TFoAssistImportacao2010::PaginaDeclarante, -1},
                 {TFoAssistImportacao2010::FaseAnalise, TFoAssistImportacao2010::PaginaPassagens, 1},
                 {TFoAssistImportacao2010::FaseImportacao, TFoAssistImportacao2010::PaginaPassagens, 0}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.fase * 10 + caso.pagina);
        TArquivoDados::LiberaArquivoDados();
        abre();
        digita(arquivo(linhas));
        bool cancelado = false;
        assistente().LinhaLida = [&](TFoAssistImportacao2010::Fase fase, uint32_t linha) {
            if (!cancelado && fase == caso.fase && assistente().PaginaAtual() == caso.pagina && linha >= 2) {
                cancelado = true;
                clica("btnCancel");
            }
        };
        clica("btnNext");
        // The declarant case is stopped during the first click. The other two come through it to
        // the declarant page and need a second click to start the passes.
        if (caso.pagina == TFoAssistImportacao2010::PaginaPassagens && !cancelado)
            clica("btnNext");
        EXPECT_TRUE(cancelado);
        EXPECT_EQ(assistente().result(), QDialog::Rejected);
        EXPECT_TRUE(estado().Cancelado());
        if (caso.relatorio >= 0) {
            EXPECT_EQ(assistente().MostrarRelatorio(), caso.relatorio == 1);
        }
        EXPECT_EQ(estado().GetMotivoInterrupcao(), 1);
        // A stop in the import pass tells that the declaration holds part of
        // the file; before it nothing was written.
        const QString parcial = TFoAssistImportacao2010::TextoImportacaoParcial.arg(
            estado().Contador(TContador::BeneficiariosAdicionados));
        // Compared both ways: the warning has to appear when the import pass was stopped and to be
        // absent otherwise. Its text includes the number of beneficiaries added up to the stop, so
        // a wrong number fails too.
        EXPECT_EQ(mensagensMostradas().contains(parcial),
                  caso.fase == TFoAssistImportacao2010::FaseImportacao)
            << mensagensMostradas().join(u'\n');
    }
}

TEST_F(TesteAssistImportacao, PreAnaliseInterrompidaVaiDiretoAoResumo)
{
    abre();
    // A header the pre-scan refuses: the year is not a number.
    digita(arquivo({QStringLiteral("ZELM|2016|20X5|N||L35QJS2|"), Respo, Decpj, Fim}));
    // The header still has the 2016 and the structure code that identify layout 6, so page 1 lets
    // the file through and the refusal comes from the scan this click starts.
    clica("btnNext");
    EXPECT_EQ(assistente().PaginaAtual(), TFoAssistImportacao2010::PaginaResumo);
    EXPECT_TRUE(assistente().CheckMostrRel->isVisibleTo(&assistente()));
    EXPECT_TRUE(assistente().MostrarRelatorio());
    EXPECT_TRUE(estado().Interrompido());
    EXPECT_EQ(contador("LbTotRej"), QStringLiteral("0"));
}

TEST_F(TesteAssistImportacao, CnpjDeOutraDeclaracaoNoAnoFicaNaPagina4)
{
    // Another establishment of the same CNPJ root holds 2015.
    insere({{"2", "112223330002", "EMPRESA FILIAL", "2015"}});
    // The two numbers share the first 8 digits, 11222333, and differ in the establishment, 0002
    // against 0001. The declarant page still opens for such a file; the clash is reported at the
    // next click, which leaves the page where it is.
    ateADeclarante(Declaracao({Beneficiario(Maria, QStringLiteral("MARIA"), QStringLiteral("100"))}));
    clica("btnNext");
    EXPECT_EQ(assistente().PaginaAtual(), TFoAssistImportacao2010::PaginaDeclarante);
    EXPECT_EQ(mensagensMostradas().last(), TErro::FormataMensagem(187, QStringLiteral("11.222.333/0001-81")));
}

TEST_F(TesteAssistImportacao, AnoTrocadoLevaChaveENomeDoArquivo)
{
    ateADeclarante(Declaracao({Beneficiario(Maria, QStringLiteral("MARIA"), QStringLiteral("100"))}));
    // setCurrentIndex() does not emit activated(), which Qt sends for a user's choice, so the
    // signal is emitted by hand to make the wizard react.
    assistente().CbAnoCalendario->setCurrentIndex(1);
    emit assistente().CbAnoCalendario->activated(1);
    EXPECT_EQ(estado().AnoCalendario, QStringLiteral("2016"));
    EXPECT_TRUE(estado().SituacaoEspecial);
    // The key is the whole CNPJ followed by the year: 11222333000181 and 2016. It has to follow
    // the chosen year, or the import would go to the base of 2015.
    EXPECT_EQ(estado().ChaveBase, QStringLiteral("112223330001812016"));
    EXPECT_EQ(assistente().CbAnoCalendario->currentText(), QStringLiteral("2016"));
}

TEST_F(DecisaoImportacao, AnoComDeclaracaoExistentePergunta299)
{
    for (const int resposta : {RespostaMensagem::Nao, RespostaMensagem::Sim}) {
        SCOPED_TRACE(resposta);
        TArquivoDados::LiberaArquivoDados();
        segundaImportacao({Beneficiario(Maria, QStringLiteral("MARIA"), QStringLiteral("100"))},
                          {Beneficiario(Joao, QStringLiteral("JOAO"), QStringLiteral("100"))},
                          Cnpj(resposta == RespostaMensagem::Sim ? "445556660001" : "556667770001"));
        // The existing declaration of 2015 is offered again when 2016 is
        // chosen and then 2015 again: 2016 has none, 2015 asks.
        assistente().CbAnoCalendario->setCurrentIndex(1);
        emit assistente().CbAnoCalendario->activated(1);
        ASSERT_FALSE(estado().DeclaracaoExiste);
        // Queued after the switch to 2016, which asks nothing, and before the return to 2015,
        // which does.
        TFormMessageZelm::RespondeProximas({resposta});
        assistente().CbAnoCalendario->setCurrentIndex(0);
        emit assistente().CbAnoCalendario->activated(0);
        ASSERT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
        EXPECT_EQ(TFormMessageZelm::MensagensRespondidas()[0].titulo,
                  QStringLiteral("Alterar ano-calendário"));
        // Yes goes back to the existing declaration of 2015. No stays with 2016, and the wizard
        // then has to set the combo box back, since the choice had already moved it to 2015.
        const bool sim = resposta == RespostaMensagem::Sim;
        EXPECT_EQ(estado().DeclaracaoExiste, sim);
        EXPECT_EQ(estado().AnoCalendario, sim ? QStringLiteral("2015") : QStringLiteral("2016"));
        EXPECT_EQ(assistente().CbAnoCalendario->currentText(), estado().AnoCalendario);
        TFormMessageZelm::LimpaRespostas();
        clica("btnCancel");
    }
}

TEST_F(TesteAssistImportacao, PerguntaDoRraJaGravado)
{
    // Processes, funds, payments abroad and health plan admitted.
    QString declarante = Decpj;
    declarante.replace(QStringLiteral("|N|N|N|S|S|"), QStringLiteral("|N|S|S|S|S|"));
    const QStringList linhas{Cabecalho,
                             Respo,
                             declarante,
                             QStringLiteral("RRA|1|||||"),
                             QStringLiteral("IDREC|1889|"),
                             QStringLiteral("BPFRRA|") + Maria + QStringLiteral("|MARIA DA SILVA|Salários||"),
                             Mensal("RTRT", {QStringLiteral("100000")}),
                             Fim};
    // The first round finds no accumulated income stored and needs no answer; the rounds in the
    // loop bring the same lines to a declaration that has it.
    ateADeclarante(linhas);
    importa();
    ASSERT_EQ(contador("lbRRADec"), QStringLiteral("1")) << mensagensMostradas().join(u'\n');
    clica("btnFinish");
    const auto quantidadeRra = [] {
        return consulta(QStringLiteral("SELECT COUNT(*) FROM RRA_ITEM")).value(0).value(0).toInt();
    };
    ASSERT_EQ(quantidadeRra(), 1);
    // No comes first because it writes nothing: the Yes round then starts from the same stored
    // state.
    for (const int resposta : {RespostaMensagem::Nao, RespostaMensagem::Sim}) {
        SCOPED_TRACE(resposta);
        TArquivoDados::LiberaArquivoDados();
        ateADeclarante(linhas);
        TFormMessageZelm::RespondeProximas({resposta});
        clica("btnNext");
        if (resposta == RespostaMensagem::Nao) {
            // No: the wizard ends as cancelled, nothing more is written.
            EXPECT_EQ(assistente().result(), QDialog::Rejected);
            EXPECT_TRUE(estado().Cancelado());
            EXPECT_EQ(quantidadeRra(), 1);
        } else {
            ASSERT_EQ(assistente().PaginaAtual(), TFoAssistImportacao2010::PaginaResumo)
                << mensagensMostradas().join(u'\n') << log().join(u'\n');
            EXPECT_EQ(contador("lbRRADec"), QStringLiteral("1"));
        }
    }
}
