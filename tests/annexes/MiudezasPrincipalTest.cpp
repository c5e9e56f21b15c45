#include "PrincipalAnexosTeste.h"

#include "annexes/payments_abroad/FrValoresRemessa.h"
#include "domain/ambiente/NomesArquivos.h"
#include "domain/anexos/Rra.h"
#include "domain/valores/Dinheiro.h"
#include "import_wizards/AssistImportacao2010.h"
#include "import_wizards/InstalaImportacao.h"
#include "shell/controles/ZelmGridRra.h"
#include "shell/dialogos/UtilJanelas.h"
#include "store/RraDAO.h"
#include "support/ConteudoBanco.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QTableView>
#include <QToolButton>

#include <cstdlib>

// Smaller faults met through the main window: a letter in a number's box,
// a sheet that shows otherwise by the way it is reached, a key taken for
// another, a name cut short, a hidden menu's key and a dialog's place.
namespace {
class MiudezasPrincipalTest : public TestePrincipalAnexos
{
protected:
    void reinicia()
    {
        m_principal.reset();
        ASSERT_NO_FATAL_FAILURE(inicia());
    }

    QComboBox *cpfResponsavel() { return controle<QComboBox>("DblcResponsavel"); }

    // What the accumulated-income sheet shows of its item: the process's
    // heading and label, and the grid's titles.
    QStringList folhaRra()
    {
        auto *folha = controle<QWidget>("frmRraDeclarante");
        auto *titulo = folha->findChild<QLabel *>(QStringLiteral("lblIdentificacaoProcesso"));
        auto *rotulo = folha->findChild<QLabel *>(QStringLiteral("lblNrProcesso"));
        auto *grade = folha->findChild<TZelmGridRra *>(QStringLiteral("ZelmGridRra1"));
        QStringList titulos;
        for (int coluna = 0; coluna < grade->ColCount(); ++coluna)
            titulos << grade->ObtemTextoCelula(coluna, 0).replace(QChar(13), u' ');
        return {titulo->isVisible() ? titulo->text() : QString(),
                rotulo->isVisible() ? rotulo->text() : QString(), titulos.join(u'|')};
    }
};

// A letter typed into the responsible person's empty CPF box is dropped: no
// stored person is picked by it, and Tab leaves the responsible person
// empty.
TEST_F(MiudezasPrincipalTest, LetraNoCpfDoResponsavelNaoEscolhePessoa)
{
    const std::pair<const char *, const char *> pessoas[] = {{"111444777", "MARCOS DA LISTA"},
                                                             {"222333444", "ZELIA DA LISTA"}};
    for (const auto &[base, nome] : pessoas)
        ExecutaNoArquivo(QDir(m_programa.dados()).filePath(NomesArquivos::Catalogo),
                         QStringLiteral("INSERT INTO RESPONSAVEIS (NR_PF, NM_RESP, ED_DDD, ED_TELEFONE, "
                                        "ED_EMAIL) VALUES (?, ?, '61', '33334444', 'lista@exemplo.com.br')"),
                         {QString::fromLatin1(base), QString::fromLatin1(nome)});
    ASSERT_NO_FATAL_FAILURE(reabrePeloMenu());
    // The responsible person the declaration has is erased.
    QTest::mouseClick(cpfResponsavel()->lineEdit(), Qt::LeftButton);
    cpfResponsavel()->lineEdit()->selectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    const TResponsavel &responsavel = m_principal->DeclaracaoAtual().GetResponsavel();
    ASSERT_TRUE(responsavel.GetNi().isEmpty());

    for (const Qt::Key letra : {Qt::Key_M, Qt::Key_Z}) {
        SCOPED_TRACE(letra);
        // The empty name sends the focus to the CPF box.
        QTest::mouseClick(controle("DeNomeResp"), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(cpfResponsavel()->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == cpfResponsavel());
        QTest::keyClick(QApplication::focusWidget(), letra);
        QApplication::processEvents();
        EXPECT_EQ(cpfResponsavel()->currentText(), QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(responsavel.GetNi(), QString());
        EXPECT_EQ(responsavel.Nome().GetTexto(), QString());
        EXPECT_EQ(controle("DeNomeResp")->text(), QString());
        EXPECT_EQ(controle("DeEmail")->text(), QString());
    }
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
}

// The accumulated-income sheet reached from its pending item shows what the
// tree shows: the process's heading and label, and the exempt part's column
// of a company's declaration.
TEST_F(MiudezasPrincipalTest, FolhaDoRraIgualPelaPendenciaEPelaArvore)
{
    {
        TZelm &declaracao = m_principal->DeclaracaoAtual();
        TkroRraDAO dao(declaracao);
        TkroRra rra(&declaracao, TkroRra::TipoDeclarante);
        rra.Beneficiario().SetNi(QStringLiteral("123456789") +
                                 TNi::CalculaDigitosCpf(QStringLiteral("123456789")));
        rra.Beneficiario().Nome().SetTexto(QStringLiteral("ANA DE SOUZA"));
        rra.Natureza().SetTexto(QStringLiteral("SALARIOS ATRASADOS"));
        rra.Processo().SetNumero(QStringLiteral("123"));
        // No number of months: a pending item.
        rra.Valores().GetRendimento(1).SetValor(Dinheiro::deInteiro(1000));
        dao.Grava(rra);
    }
    const QStringList esperada = {
        QStringLiteral("Identificação do processo/requerimento"),
        QStringLiteral("Número do processo/requerimento"),
        QStringLiteral("Mês|Rendimento Tributável|Previdência Oficial|Pensão Alimentícia|Imposto Retido|"
                       "Parcela Isenta 65 Anos|Despesas Acão Judicial|Quantidade de Meses")};
    const struct
    {
        const char *nome;
        std::function<void()> abre;
    } caminhos[] = {{"pendência",
                     [this] {
                         ASSERT_NO_FATAL_FAILURE(abrePendencias());
                         clicaNaPendenciaQue([](const QString &, const QString &descricao) {
                             return descricao.contains(QStringLiteral("quantidade de meses"));
                         });
                     }},
                    {"árvore", [this] { clicaNaArvore(150); }}};
    for (const auto &caminho : caminhos) {
        SCOPED_TRACE(caminho.nome);
        // Each way from a fresh start.
        ASSERT_NO_FATAL_FAILURE(reinicia());
        ASSERT_NO_FATAL_FAILURE(caminho.abre());
        ASSERT_EQ(m_principal->Quadro().PaginaAtiva(), TPaginaDeclaracao::tsRraDeclarante);
        EXPECT_EQ(folhaRra().join(u'\n').toStdString(), esperada.join(u'\n').toStdString());
        if (TFoPendencias *pendencias = TFoPendencias::Instancia())
            pendencias->close();
        QApplication::processEvents();
    }
}

// Alt+Down on a payment's date reached with the arrows from an amount only
// selected opens the date's calendar: the row is not committed and no row
// is added.
TEST_F(MiudezasPrincipalTest, AltBaixoNaDataAlcancadaPelasSetasAbreOCalendario)
{
    int32_t id = 0;
    ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos({"10/03/2015"}, id));
    ASSERT_NO_FATAL_FAILURE(reinicia());
    auto *grade = pagamentosDaPrimeiraRemessa();
    ASSERT_EQ(grade->model()->rowCount(), 1);
    const QModelIndex pago = grade->model()->index(0, TfrValoresRemessa::ColValorPago);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(pago).center());
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), grade);
    for (int vez = 0; vez < 4; ++vez)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    ASSERT_EQ(grade->currentIndex().column(), TfrValoresRemessa::ColData);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();

    QCalendarWidget *calendario = nullptr;
    for (auto *aberto : grade->findChildren<QCalendarWidget *>(QStringLiteral("calendarioRemessa")))
        if (aberto->isVisible())
            calendario = aberto;
    ASSERT_NE(calendario, nullptr);
    EXPECT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(grade->currentIndex().row(), 0);
    QTest::keyClick(calendario, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
}

// The import wizard's declarant page over the main window on a 1024x768
// screen shows a company's name of 150 characters whole.
TEST_F(MiudezasPrincipalTest, NomeEmpresarialInteiroNoAssistenteDeImportacao)
{
    InstalaImportacao();
    const QRect tela = QGuiApplication::screens().at(1)->availableGeometry();
    ASSERT_EQ(tela.size(), QSize(1024, 768));
    m_principal->move(tela.topLeft());
    QApplication::processEvents();
    QString nome;
    for (int palavra = 0; nome.size() < 150; ++palavra)
        nome += QStringLiteral("EMPRESA%1 ").arg(palavra);
    nome = nome.left(149) + u'Z';
    const QString cnpj =
        QStringLiteral("998877660001") + TNi::CalculaDigitosCnpj(QStringLiteral("998877660001"));
    const QString caminho = QDir(m_programa.dados()).filePath(QStringLiteral("importada.txt"));
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        const QStringList linhas = {
            QStringLiteral("ZELM|2016|2015|N||L35QJS2|"),
            QStringLiteral("RESPO|11144477735|JOSE DA SILVA|61|12345678|||jose@exemplo.com.br|"),
            QStringLiteral("DECPJ|") + cnpj + u'|' + nome +
                QStringLiteral("|0|11144477735|N|N|N|S|S|N|N|N||"),
            QStringLiteral("FIMZELM|")};
        arquivo.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    bool viu = false;
    TRoteiroJanela<TFoAssistImportacao2010>::DefineProximo([&](TFoAssistImportacao2010 &assistente) {
        QTest::mouseClick(assistente.EdArquivo, Qt::LeftButton);
        QTest::keyClicks(assistente.EdArquivo, caminho);
        QTest::mouseClick(assistente.findChild<QAbstractButton *>(QStringLiteral("btnNext")), Qt::LeftButton);
        QApplication::processEvents();
        const auto fim = qScopeGuard([&assistente] {
            QTest::mouseClick(assistente.findChild<QAbstractButton *>(QStringLiteral("btnCancel")),
                              Qt::LeftButton);
        });
        ASSERT_EQ(assistente.PaginaAtual(), TFoAssistImportacao2010::PaginaDeclarante)
            << m_mensagens.join(u'|').toStdString();
        viu = true;
        QWidget *mostrado = assistente.DENome;
        EXPECT_EQ(mostrado->property("text").toString(), nome);
        // Every line of it within the label, the label within the page shown.
        EXPECT_GE(mostrado->height(), mostrado->heightForWidth(mostrado->width()));
        QWidget *pagina = assistente.findChild<QWidget *>(QStringLiteral("Panel4"));
        EXPECT_TRUE(pagina->rect().contains(QRect(mostrado->mapTo(pagina, QPoint()), mostrado->size())));
        EXPECT_TRUE(tela.contains(assistente.frameGeometry()));
        if (const QString pasta = qEnvironmentVariable("ZELM_CAPTURAS"); !pasta.isEmpty())
            assistente.grab().save(QDir(pasta).filePath(QStringLiteral("importacao-nome-1024.png")));
    });
    escolheNoMenu(QStringLiteral("&Declaração"), "MiImportar");
    TRoteiroJanela<TFoAssistImportacao2010>::Limpa();
    EXPECT_TRUE(viu);
}

// Alt with the letter of the hidden "Analisador" entry opens nothing: the
// keys typed then still reach the field.
TEST_F(MiudezasPrincipalTest, LetraDeEntradaOcultaNaoAbreMenu)
{
    QMenuBar *barra = m_principal->menuBar();
    const QList<QAction *> entradas = barra->actions();
    ASSERT_TRUE(std::any_of(entradas.begin(), entradas.end(), [](const QAction *entrada) {
        return entrada->text() == QStringLiteral("A&nalisador") && !entrada->isVisible();
    }));
    QLineEdit *email = controle("DeEmail");
    QTest::mouseClick(email, Qt::LeftButton);
    email->selectAll();
    QTest::keyClick(email, Qt::Key_Delete);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));

    EXPECT_EQ(QApplication::focusWidget(), email);
    EXPECT_EQ(email->text(), QStringLiteral("abc"));
    if (QWidget *aberto = QApplication::activePopupWidget())
        aberto->close();
}

// The open-declaration dialog takes its place over the main window before
// it shows, each time it opens: where it shows is where it stays.
TEST_F(MiudezasPrincipalTest, AbrirDeclaracaoColocadaAntesDeAparecer)
{
    struct TVigiaAparecer : QObject
    {
        QList<QRect> aoAparecer;
        bool eventFilter(QObject *objeto, QEvent *evento) override
        {
            if (evento->type() == QEvent::Show && qobject_cast<TFoAbreDeclaracao *>(objeto) != nullptr)
                aoAparecer << static_cast<QWidget *>(objeto)->geometry();
            return false;
        }
    } vigia;
    qApp->installEventFilter(&vigia);
    QList<QRect> mostradas;
    for (int vez = 0; vez < 2; ++vez) {
        TRoteiroJanela<TFoAbreDeclaracao>::DefineProximo([&mostradas](TFoAbreDeclaracao &janela) {
            mostradas << janela.geometry();
            QTest::mouseClick(janela.Botoes().Cancelar(), Qt::LeftButton);
        });
        escolheNoMenu(QStringLiteral("&Declaração"), "MiAbrir");
        TRoteiroJanela<TFoAbreDeclaracao>::Limpa();
    }
    qApp->removeEventFilter(&vigia);
    ASSERT_EQ(mostradas.size(), 2);
    ASSERT_EQ(vigia.aoAparecer.size(), 2);
    // Where it shows is where it stays, but for the frame's margins, which
    // the window system makes known only once the window is shown.
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_LE((vigia.aoAparecer[vez].topLeft() - mostradas[vez].topLeft()).manhattanLength(), 4) << vez;
    EXPECT_EQ(mostradas[0], mostradas[1]);
    const QRect principal = m_principal->geometry();
    for (const QRect &lugar : mostradas)
        EXPECT_LE(std::abs(lugar.center().x() - principal.center().x()), 1) << lugar.x();
}

// A menu of the main window left open under the open-declaration dialog: its
// command does not run while the dialog holds the input (the restore would
// close the declaration the dialog fills), and the dialog's OK then opens
// the declaration chosen.
TEST_F(MiudezasPrincipalTest, MenuSobODialogoDeAbrirNaoExecutaComando)
{
    bool restaurou = false;
    ServicosPrincipal().ExecutaRestauracao = [&restaurou](QWidget *) { return restaurou = true; };
    TRoteiroJanela<TFoAbreDeclaracao>::DefineProximo([this](TFoAbreDeclaracao &janela) {
        QAction *restaurar = m_principal->Menus().Acao(QStringLiteral("MiRestaurarCopia"));
        QMenu *menu = nullptr;
        for (QObject *dono : restaurar->associatedObjects())
            if (auto *candidato = qobject_cast<QMenu *>(dono))
                menu = candidato;
        ASSERT_NE(menu, nullptr);
        menu->popup(janela.geometry().topLeft());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(restaurar).center());
        QApplication::processEvents();
        QTableView *lista = janela.Lista().Grade();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualRect(lista->model()->index(0, 0)).center());
        QTest::mouseClick(janela.Botoes().Ok(), Qt::LeftButton);
    });
    escolheNoMenu(QStringLiteral("&Declaração"), "MiAbrir");
    TRoteiroJanela<TFoAbreDeclaracao>::Limpa();
    EXPECT_FALSE(restaurou);
    EXPECT_TRUE(m_principal->DeclaracaoAberta());
}

// The responsible person's CPF left in hand while another window is active,
// and the declaration closed meanwhile: once the main window is active again
// no field of the closed declaration takes the focus back or acts on it as
// the focus moves on.
TEST_F(MiudezasPrincipalTest, CampoDaDeclaracaoFechadaNaoVoltaComOFoco)
{
    clicaNaArvore(101);
    auto *combo = controle<QComboBox>("DblcResponsavel");
    const auto noCombo = [combo] {
        QWidget *foco = QApplication::focusWidget();
        return foco == combo || combo->isAncestorOf(foco);
    };
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(noCombo());
    combo->setEditText(combo->itemText(0));
    {
        QWidget outra;
        outra.show();
        outra.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
        ASSERT_TRUE(m_principal->FecharDeclaracao());
    }
    m_principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_principal.get()));
    EXPECT_FALSE(noCombo());
    // What the combo does as its edit is left with a text of its list.
    Q_EMIT combo->activated(0);
    QTest::keyClick(m_principal.get(), Qt::Key_Tab);
    QApplication::processEvents();
}

} // namespace
