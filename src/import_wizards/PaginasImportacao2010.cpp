/*
 * Builds the widgets of the import wizard's pages and gives them their colours and font. Each page
 * builder returns a page without a parent and keeps in members the controls that are used again;
 * whoever receives the page has to place it under the wizard. FormCreate comes after that, because
 * it finds the pages by object name among the wizard's children. User actions are only connected
 * here, to slots of the wizard class.
 */
#include "import_wizards/AssistImportacao2010.h"

#include "import_wizards/PageControlDecisao.h"
#include "import_wizards/ZelmGridAmostraImp.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/EditData.h"
#include "shell/controles/RotuloQuebravel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The notice's red, dark enough to read at 4.5:1 on the window colour.
const QColor CorAviso(0xc0, 0x00, 0x00);
const QString FonteJanela = QStringLiteral("Arial");

// Changes a copy of the control's palette and sets it back, so other roles and groups keep their
// colours and several calls on one control add up. Without a group the colour applies to the
// active, inactive and disabled states alike.
void Pinta(QWidget *controle, QPalette::ColorRole papel, const QColor &cor,
           QPalette::ColorGroup grupo = QPalette::All)
{
    QPalette paleta = controle->palette();
    paleta.setColor(grupo, papel, cor);
    controle->setPalette(paleta);
}

// Replaces the family alone; size and weight stay as the control had them.
void EmArial(QWidget *controle)
{
    QFont fonte = controle->font();
    fonte.setFamily(FonteJanela);
    controle->setFont(fonte);
}

// The object name decides whether FormCreate styles the page, so it has to be "Panel" followed by
// digits. No parent is set, so ownership passes to whoever places the page.
QWidget *Pagina(const char *nome)
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QString::fromLatin1(nome));
    return pagina;
}

// Word wrap lets long sentences fold at the page's width instead of forcing the wizard to be as
// wide as the text.
QLabel *Rotulo(const QString &texto, const char *nome = nullptr)
{
    auto *rotulo = new QLabel(texto);
    rotulo->setWordWrap(true);
    if (nome != nullptr)
        rotulo->setObjectName(QString::fromLatin1(nome));
    return rotulo;
}

// Enter in an empty file edit opens the file dialog.
class TFiltroEnter final : public QObject
{
public:
    // The edit is the filter's parent and deletes it, so the filter cannot outlast m_edit. The
    // button is only borrowed and must live as long as events reach the edit.
    TFiltroEnter(QLineEdit *edit, QPushButton *botao) : QObject(edit), m_edit(edit), m_botao(botao) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // With something typed, the key goes on to the edit as usual. On an empty edit both the
        // main Return and the keypad's Enter click the button, and returning true ends the event
        // there, so the same key press is not handled a second time.
        if (evento->type() == QEvent::KeyPress && m_edit->text().isEmpty()) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                m_botao->click();
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QLineEdit *m_edit;
    QPushButton *m_botao;
};
} // namespace

// Call this once the pages, the decision panel included, are built and attached: findChildren sees
// only what is already under the wizard, and CBTodosReg and lbAnaliseInicial are used without a
// null check. Controls added to a page later do not get these colours from here.
void TFoAssistImportacao2010::FormCreate()
{
    // Anchored at both ends, so "Panel1" and "Panel13" match while "PainelIndicadores" does not.
    static const QRegularExpression nomePagina(QStringLiteral("^Panel\\d+$"));
    for (QWidget *pagina : findChildren<QWidget *>(nomePagina)) {
        pagina->setAutoFillBackground(true);
        Pinta(pagina, QPalette::Window, CoresZelm::Janela);
        for (QWidget *controle : pagina->findChildren<QWidget *>()) {
            if (qobject_cast<QLabel *>(controle) || qobject_cast<QCheckBox *>(controle) ||
                qobject_cast<QRadioButton *>(controle)) {
                EmArial(controle);
                Pinta(controle, QPalette::WindowText, CoresZelm::Texto);
            } else if (qobject_cast<QProgressBar *>(controle)) {
                EmArial(controle);
                // A progress bar writes its percentage in Text over the empty part and
                // HighlightedText over the filled part; both get the same colour so that the
                // figure does not change as the bar passes under it.
                Pinta(controle, QPalette::Text, CoresZelm::Texto);
                Pinta(controle, QPalette::Highlight, CoresZelm::LinhaImpar);
                Pinta(controle, QPalette::HighlightedText, CoresZelm::Texto);
            } else if (qobject_cast<QLineEdit *>(controle) || qobject_cast<QComboBox *>(controle)) {
                // Read-only and disabled values are greyed, their text still
                // read as the labels' is.
                auto *edicao = qobject_cast<QLineEdit *>(controle);
                // A read-only edit is still enabled, so it needs the grey in every colour group.
                // The totals of the decision panel come through here.
                if (edicao != nullptr && edicao->isReadOnly())
                    Pinta(edicao, QPalette::Base, CoresZelm::EditDesabilitado);
                // Limiting these to the Disabled group means that enabling a control later brings
                // back its normal colours with no further painting. Base and Button are both set
                // because styles differ in which one they use as the background of a combo box.
                for (const QPalette::ColorRole fundo : {QPalette::Base, QPalette::Button})
                    Pinta(controle, fundo, CoresZelm::EditDesabilitado, QPalette::Disabled);
                for (const QPalette::ColorRole texto : {QPalette::Text, QPalette::ButtonText})
                    Pinta(controle, texto, CoresZelm::Texto, QPalette::Disabled);
            }
        }
    }
    CBTodosReg->setAutoFillBackground(true);
    Pinta(CBTodosReg, QPalette::Window, CoresZelm::PainelEntrada);
    // Has to follow the loop, which has just given this label the ordinary text colour along with
    // the other labels of its page.
    Pinta(lbAnaliseInicial, QPalette::WindowText, CorAviso);
}

// File choice page: an edit with a browse button beside it, and below them a notice area that
// starts hidden and empty. The edit and the button are created without a parent; adding the
// layouts to the page makes it their owner.
QWidget *TFoAssistImportacao2010::CriaPagina1()
{
    QWidget *pagina = Pagina("Panel1");
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(
        Rotulo(QStringLiteral("O programa permite a importação da declaração ou de arquivo texto "
                              "conforme leiaute definido pela QVT.")));
    layout->addWidget(Rotulo(QStringLiteral("Para ver as instruções sobre o leiaute selecione Consultas na "
                                            "internet - Leiaute do arquivo da declaração. ")));
    layout->addSpacing(12);
    layout->addWidget(
        Rotulo(QStringLiteral("Selecione ou digite o caminho e nome do arquivo que deseja importar")));
    auto *linha = new QHBoxLayout;
    EdArquivo = new QLineEdit;
    EdArquivo->setObjectName(QStringLiteral("EdArquivo"));
    SpeedButton1 = new QPushButton(QStringLiteral("..."));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // Clicking the button leaves the keyboard focus where it was, and Tab skips it; from the
    // keyboard the file dialog is reached through the Enter filter installed below.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setFixedWidth(32);
    linha->addWidget(EdArquivo, 1);
    linha->addWidget(SpeedButton1);
    layout->addLayout(linha);
    // The notice is wrapped in a widget of its own so that hiding it removes the margins of its
    // inner layout too, and the page shows no gap.
    bgAnaliseInicial = new QWidget;
    bgAnaliseInicial->setObjectName(QStringLiteral("bgAnaliseInicial"));
    auto *aviso = new QVBoxLayout(bgAnaliseInicial);
    lbAnaliseInicial = Rotulo(QString(), "lbAnaliseInicial");
    aviso->addWidget(lbAnaliseInicial);
    bgAnaliseInicial->hide();
    layout->addWidget(bgAnaliseInicial);
    layout->addStretch(1);
    // textChanged also fires when code sets the text, so EdArquivoChange runs for a path put there
    // by the program as well as for a typed one.
    connect(EdArquivo, &QLineEdit::textChanged, this, &TFoAssistImportacao2010::EdArquivoChange);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFoAssistImportacao2010::btLocalizarClick);
    EdArquivo->installEventFilter(new TFiltroEnter(EdArquivo, SpeedButton1));
    return pagina;
}

// Page for the data of the declaration: name, year and nature in a form, then the indicator check
// boxes. The form is placed by layouts, but the indicator area has none, so its panels stay
// wherever setGeometry puts them and hiding one does not move the others.
QWidget *TFoAssistImportacao2010::CriaPagina4()
{
    QWidget *pagina = Pagina("Panel4");
    auto *layout = new QVBoxLayout(pagina);
    LAlteracaoDados = Rotulo(TextoDadosImportacao, "LAlteracaoDados");
    layout->addWidget(LAlteracaoDados);
    auto *formulario = new QFormLayout;
    Label5 = new QLabel(QStringLiteral("Nome Empresarial"));
    Label5->setObjectName(QStringLiteral("Label5"));
    // Shown, not typed: a company's name of up to 150 characters reads whole,
    // on as many lines as it needs.
    DENome = new TRotuloQuebravel;
    DENome->setObjectName(QStringLiteral("DENome"));
    // Without this a QLabel guesses the format, and a name containing something like a tag could
    // be shown as rich text.
    DENome->setTextFormat(Qt::PlainText);
    formulario->addRow(Label5, DENome);
    CbAnoCalendario = new QComboBox;
    CbAnoCalendario->setObjectName(QStringLiteral("CbAnoCalendario"));
    formulario->addRow(QStringLiteral("Ano-calendário"), CbAnoCalendario);
    CbTipoDeclar = new QComboBox;
    CbTipoDeclar->setObjectName(QStringLiteral("CbTipoDeclar"));
    formulario->addRow(QStringLiteral("Natureza do declarante"), CbTipoDeclar);
    layout->addLayout(formulario);
    pnlPF = new QWidget;
    pnlPF->setObjectName(QStringLiteral("pnlPF"));
    layout->addWidget(pnlPF);

    // The indicator panels are stacked at fixed tops by the nature.
    PainelIndicadores = new QWidget;
    PainelIndicadores->setObjectName(QStringLiteral("PainelIndicadores"));
    PainelIndicadores->setMinimumHeight(274);
    // The order of this table is a contract: row i fills m_indicadores[i], and the chk members
    // below pick their boxes by fixed position. Inserting a row in the middle would leave each
    // later member pointing at the wrong box. The table also needs at least as many rows as
    // m_indicadores has entries, since the loop runs to the size of the array.
    const std::pair<const char *, QString> indicadores[] = {
        {"Notoriais", QStringLiteral("Titular de serviços notariais e de registros.")},
        {"PSE", QStringLiteral("Efetuou pagamentos a plano privado de assistência à saúde - coletivo "
                               "empresarial.")},
        {"FC", QStringLiteral("Administrador ou intermediador de fundo ou clube de investimentos.")},
        {"Depositario",
         // On two lines: on one it is wider than the wizard.
         QStringLiteral(
             "Instituição financeira que na condição de depositária de crédito efetuou pagamentos de\n"
             "rendimentos decorrentes de decisão da justiça do trabalho/federal/estadual e do "
             "Distrito Federal.")},
        {"Remessa", QStringLiteral("Efetuou pagamentos a residentes ou domiciliados no exterior.")},
        {"SocioOstensivo", QStringLiteral("Sócio ostensivo de sociedade em conta de participação.")},
        {"Copa",
         QStringLiteral("Efetuou pagamentos relacionados à Copa das Confederações Fifa 2013 e Copa do "
                        "Mundo Fifa 2014.")},
        {"Olimpiada", QStringLiteral("Efetuou pagamentos relacionados aos Jogos Olímpicos 2016 e Jogos "
                                     "Paraolímpicos 2016.")}};
    for (size_t i = 0; i < m_indicadores.size(); ++i) {
        auto *painel = new QWidget(PainelIndicadores);
        // One table name serves both widgets: "PSE" gives the panel pnlPSE and the box chkPSE.
        painel->setObjectName(QStringLiteral("pnl") + QString::fromLatin1(indicadores[i].first));
        auto *caixa = new QCheckBox(indicadores[i].second, painel);
        caixa->setObjectName(QStringLiteral("chk") + QString::fromLatin1(indicadores[i].first));
        auto *linha = new QHBoxLayout(painel);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->addWidget(caixa);
        m_indicadores[i] = {painel, caixa};
        // clicked, unlike toggled, stays silent when code calls setChecked, so filling the boxes
        // from a declaration does not run CheckOpcoes.
        connect(caixa, &QCheckBox::clicked, this, &TFoAssistImportacao2010::CheckOpcoes);
    }
    // These members are second names for the boxes already held in m_indicadores, not further
    // widgets.
    chkNotoriais = m_indicadores[0].caixa;
    chkPSE = m_indicadores[1].caixa;
    chkFC = m_indicadores[2].caixa;
    chkDepositario = m_indicadores[3].caixa;
    chkRemessa = m_indicadores[4].caixa;
    chkSocioOstensivo = m_indicadores[5].caixa;
    chkCopa = m_indicadores[6].caixa;
    chkOlimpiada = m_indicadores[7].caixa;
    auto *especial = new QWidget(PainelIndicadores);
    especial->setObjectName(QStringLiteral("pnlEspecial"));
    auto *linhaEspecial = new QHBoxLayout(especial);
    linhaEspecial->setContentsMargins(0, 0, 0, 0);
    // The special-situation box, the event date and the event type all start disabled, so none can
    // be changed until code enables it.
    chkEspecial = new QCheckBox(QStringLiteral("Declaração de situação especial."));
    chkEspecial->setObjectName(QStringLiteral("chkEspecial"));
    chkEspecial->setEnabled(false);
    linhaEspecial->addWidget(chkEspecial);
    pnlDtEvento = new QWidget;
    pnlDtEvento->setObjectName(QStringLiteral("pnlDtEvento"));
    auto *linhaData = new QHBoxLayout(pnlDtEvento);
    linhaData->setContentsMargins(0, 0, 0, 0);
    EdDataEvento = new TEditData;
    EdDataEvento->setObjectName(QStringLiteral("EdDataEvento"));
    EdDataEvento->setEnabled(false);
    linhaData->addWidget(new QLabel(QStringLiteral("Data do evento")));
    linhaData->addWidget(EdDataEvento);
    linhaEspecial->addWidget(pnlDtEvento);
    PnTipoEvento = new QWidget;
    PnTipoEvento->setObjectName(QStringLiteral("PnTipoEvento"));
    auto *linhaTipo = new QHBoxLayout(PnTipoEvento);
    linhaTipo->setContentsMargins(0, 0, 0, 0);
    CbTipoEvento = new QComboBox;
    CbTipoEvento->setObjectName(QStringLiteral("CbTipoEvento"));
    // The blank first entry lets the box show that no type is chosen; the two real types are
    // therefore at indexes 1 and 2.
    CbTipoEvento->addItems(
        {QString(), QStringLiteral("Encerramento de Espólio"), QStringLiteral("Saída definitiva do país")});
    CbTipoEvento->setEnabled(false);
    linhaTipo->addWidget(CbTipoEvento);
    linhaEspecial->addWidget(PnTipoEvento);
    linhaEspecial->addStretch(1);
    // Placed by hand because the parent has no layout. The row starts at 252, so indicator panels
    // stacked above it have to end before that height or they overlap it.
    especial->setGeometry(0, 252, 600, 24);
    layout->addWidget(PainelIndicadores);
    layout->addStretch(1);
    connect(chkEspecial, &QCheckBox::clicked, this, &TFoAssistImportacao2010::CheckOpcoes);
    // activated comes from a choice made by the user, even of the entry already shown, and not
    // from filling the box or setting its index in code.
    connect(CbAnoCalendario, &QComboBox::activated, this, &TFoAssistImportacao2010::CbAnoCalendarioChange);
    return pagina;
}

// Sample page: the grid starts with a single column and, as the only item with a stretch factor,
// takes the whole height of the page.
QWidget *TFoAssistImportacao2010::CriaPagina5()
{
    QWidget *pagina = Pagina("Panel5");
    auto *layout = new QVBoxLayout(pagina);
    grdAmostra = new TZelmGridAmostraImp;
    grdAmostra->setObjectName(QStringLiteral("grdAmostra"));
    grdAmostra->SetColCount(1);
    layout->addWidget(grdAmostra, 1);
    return pagina;
}

// Progress page with one bar for each stage: Gauge1 stands under the analysis caption, Gauge4
// under the import caption. Neither gets a range here, so both begin with QProgressBar's default
// of 0 to 100.
QWidget *TFoAssistImportacao2010::CriaPagina6()
{
    QWidget *pagina = Pagina("Panel6");
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(Rotulo(QStringLiteral("Análise do arquivo...")));
    Gauge1 = new QProgressBar;
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    layout->addWidget(Gauge1);
    layout->addSpacing(12);
    layout->addWidget(Rotulo(QStringLiteral("Importação do arquivo...")));
    Gauge4 = new QProgressBar;
    Gauge4->setObjectName(QStringLiteral("Gauge4"));
    layout->addWidget(Gauge4);
    layout->addStretch(1);
    return pagina;
}

// Result page: a grid of captions and counters that begin at "0", followed by an error message and
// a report check box, both hidden at first so that an import without findings need not show them.
QWidget *TFoAssistImportacao2010::CriaPagina7()
{
    QWidget *pagina = Pagina("Panel7");
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(Rotulo(QStringLiteral("Declaração importada contém:")));
    auto *grade = new QGridLayout;
    grade->setVerticalSpacing(2);
    // Row order fixes the index in RotulosResumo: "Beneficiários adicionados" is 0, "Erros" 15 and
    // "Avisos" 16. Code that writes a counter by index must change together with this table, and
    // the array needs room for all 17 rows.
    const std::pair<const char *, QString> contadores[] = {
        {"LbTotBenefAdic", QStringLiteral("Beneficiários adicionados:")},
        {"LbTotBenefSubs", QStringLiteral("Beneficiários substituídos:")},
        {"LbTotBenefConsol", QStringLiteral("Beneficiários consolidados:")},
        {"LbDescartados", QStringLiteral("Beneficiários rejeitados:")},
        {"LbTotRej", QStringLiteral("Registros rejeitados:")},
        {"LbAnexosAdic", QStringLiteral("Fundos ou clubes de investimento:")},
        {"LbAdvAdic", QStringLiteral("Processos da justiça do trabalho:")},
        {"LbJustFederal", QStringLiteral("Processos da justiça federal:")},
        {"LbJustEstadual", QStringLiteral("Processos da justiça estadual e do Distrito Federal:")},
        {"lbRRADec", QStringLiteral("Rendimentos recebidos acumuladamente declarante:")},
        {"lbRRAProc", QStringLiteral("Rendimentos recebidos acumuladamente processo:")},
        {"lbRem", QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior:")},
        {"lbOperadora", QStringLiteral("Operadoras de Plano de Saúde Empresarial:")},
        {"lbtdAdicionados", QStringLiteral("Titulares/dependentes adicionados:")},
        {"lbtdrejeitados", QStringLiteral("Titulares/dependentes rejeitados:")},
        {"lbErros", QStringLiteral("Erros:")},
        {"LbAvisos", QStringLiteral("Avisos:")}};
    int linha = 0;
    for (const auto &[nome, legenda] : contadores) {
        auto *valor = new QLabel(QStringLiteral("0"));
        valor->setObjectName(QString::fromLatin1(nome));
        grade->addWidget(new QLabel(legenda), linha, 0);
        grade->addWidget(valor, linha, 1, Qt::AlignRight);
        RotulosResumo[static_cast<size_t>(linha)] = valor;
        ++linha;
    }
    // Column 2 is empty and takes the spare width, which keeps the numbers next to their captions
    // instead of at the far edge of the page.
    grade->setColumnStretch(2, 1);
    layout->addLayout(grade);
    lblMnsErro =
        Rotulo(QStringLiteral("Foram encontrado(s) erro(s) conforme resumo     apresentado,     "
                              "verifique    o relatório de erro(s) e faça as correções necessárias."),
               "lblMnsErro");
    CheckMostrRel = new QCheckBox(QStringLiteral("Mostrar relatório de erro(s)/aviso(s)"));
    CheckMostrRel->setObjectName(QStringLiteral("CheckMostrRel"));
    lblMnsErro->hide();
    CheckMostrRel->hide();
    layout->addWidget(lblMnsErro);
    layout->addWidget(CheckMostrRel);
    layout->addStretch(1);
    return pagina;
}

// Decision panel for a beneficiary that is already in the base: tabs comparing the totals, then
// the choice of what to do. The three rows of each tab correspond to the three radio buttons: base
// to keeping, file to replacing, sum to replacing by both together.
QWidget *TFoAssistImportacao2010::CriaPainelDecisao()
{
    QWidget *painel = Pagina("Panel13");
    auto *layout = new QVBoxLayout(painel);
    LbBenefJaConsta = Rotulo(QString(), "LbBenefJaConsta");
    layout->addWidget(LbBenefJaConsta);
    PageControl1 = new TPageControlDecisao;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Each entry is a tab title with its column headings. The tabs have 7, 2, 7 and 9 columns, so
    // a row of m_totais must hold at least 9 edits.
    const std::pair<QString, QStringList> abas[] = {
        {QStringLiteral("Rendimentos Tributáveis"),
         {QStringLiteral("Rendimento tributável"), QStringLiteral("Previdência oficial"),
          QStringLiteral("Imposto retido"), QStringLiteral("Previdência privada e FAPI"),
          QStringLiteral("Dependentes"), QStringLiteral("Pensão alimentícia"),
          QStringLiteral("Aposentadoria ou moléstia grave")}},
        {QStringLiteral("Compensação de Imposto por Decisão Judicial"),
         {QStringLiteral("Ano-calendário"), QStringLiteral("Anos Anteriores")}},
        {QStringLiteral("Tributação com Exigibilidade Suspensa"),
         {QStringLiteral("Rendimento"), QStringLiteral("Previdência oficial"), QStringLiteral("IRRF"),
          QStringLiteral("Depósito judicial"), QStringLiteral("Previdência privada e FAPI"),
          QStringLiteral("Dependentes"), QStringLiteral("Pensão alimentícia")}},
        {QStringLiteral("Rendimentos Isentos"),
         {QStringLiteral("Parcela isenta 65 anos"), QStringLiteral("Bolsa médico-residente"),
          QStringLiteral("Diárias"), QStringLiteral("Indenizações e rescisão"),
          QStringLiteral("Abono pecuniário"), QStringLiteral("Voluntário Copa"),
          QStringLiteral("Lucros e dividendos"), QStringLiteral("Pagos ao titular ou sócio"),
          QStringLiteral("Outros")}}};
    const QString linhas[] = {QStringLiteral("Base (Atual)"), QStringLiteral("Arquivo (Importado)"),
                              QStringLiteral("Consolidados (Soma)")};
    int aba = 0;
    for (const auto &[titulo, colunas] : abas) {
        auto *pagina = new QWidget;
        auto *grade = new QGridLayout(pagina);
        grade->setHorizontalSpacing(4);
        for (int c = 0; c < colunas.size(); ++c) {
            auto *cabecalho = new QLabel(colunas[c]);
            cabecalho->setWordWrap(true);
            // Row 0 holds the headings and column 0 the row names, which is why the values below
            // are placed at l + 1 and c + 1.
            grade->addWidget(cabecalho, 0, c + 1);
        }
        for (int l = 0; l < 3; ++l) {
            grade->addWidget(new QLabel(linhas[l]), l + 1, 0);
            for (int c = 0; c < colunas.size(); ++c) {
                auto *valor = new QLineEdit;
                valor->setReadOnly(true);
                valor->setAlignment(Qt::AlignRight);
                valor->setMinimumWidth(LarguraMinimaTotal);
                grade->addWidget(valor, l + 1, c + 1);
                // Each tab takes three consecutive rows of m_totais. In the third tab (aba 2), the
                // file row (l 1) is 2 * 3 + 1 = 7, and its column 3 is "Depósito judicial".
                // Entries beyond a tab's last column are not assigned here, so a loop over the
                // totals has to stop at that tab's own column count.
                m_totais[static_cast<size_t>(aba * 3 + l)][static_cast<size_t>(c)] = valor;
            }
        }
        // Row 4 is empty and absorbs the spare height, so the three rows of totals stay together
        // under the headings.
        grade->setRowStretch(4, 1);
        // The panel opens as wide as the totals of zero need; larger totals
        // widen their columns and the tab scrolls rather than show them cut.
        auto *rolagem = new QScrollArea;
        rolagem->setWidgetResizable(true);
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setWidget(pagina);
        // Measured only now because the hint comes from the layout, which has to contain all
        // headings and edits first.
        rolagem->setMinimumWidth(pagina->minimumSizeHint().width());
        PageControl1->addTab(rolagem, titulo);
        ++aba;
    }
    layout->addWidget(PageControl1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Você deseja:")));
    RBManter = new QRadioButton(QStringLiteral("Manter o atual"));
    RBManter->setObjectName(QStringLiteral("RBManter"));
    RBSubstitui = new QRadioButton(QStringLiteral("Substituir pelo importado"));
    RBSubstitui->setObjectName(QStringLiteral("RBSubstitui"));
    RBComplementa = new QRadioButton(QStringLiteral("Substituir pela soma dos dois"));
    RBComplementa->setObjectName(QStringLiteral("RBComplementa"));
    auto *opcoes = new QHBoxLayout;
    // Once in the layout the three buttons share one parent, and Qt then lets only one of them be
    // checked at a time. None is checked here, so the panel starts without a decision.
    for (QRadioButton *opcao : {RBManter, RBSubstitui, RBComplementa}) {
        opcoes->addWidget(opcao);
        connect(opcao, &QRadioButton::clicked, this, &TFoAssistImportacao2010::RBDecideAcaoClick);
    }
    opcoes->addStretch(1);
    layout->addLayout(opcoes);
    CBTodosReg = new QCheckBox(QStringLiteral("Aplicar a todos os registros que estiverem nesta situação"));
    CBTodosReg->setObjectName(QStringLiteral("CBTodosReg"));
    layout->addWidget(CBTodosReg);
    return painel;
}
