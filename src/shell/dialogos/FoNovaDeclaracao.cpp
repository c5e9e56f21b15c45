/*
 * Runs the two dialogs that start a new declaration: a choice between legal entity and natural
 * person, then a form that fills the declaration and asks the collection to insert it.
 * ExecutaNovaDeclaracao clears the declaration, builds the form, lets the choice configure it and
 * returns true once the form is accepted. While the form is open, an event filter on its focusable
 * fields turns keys and focus changes into checks, and the handlers write into the same
 * declaration that BbOkClick later inserts. The choice must come first, because the kind of person
 * decides limits, captions, visible panels and exit rules.
 */
#include "shell/dialogos/FoNovaDeclaracao.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/declaracao/Resumo.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/DevolucaoFoco.h"
#include "shell/controles/EditData.h"
#include "shell/controles/RegraSaida.h"
#include "shell/dialogos/BarraBotoesDialogo.h"
#include "shell/dialogos/Moldura.h"
#include "shell/dialogos/UtilJanelas.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "store/ColecaoZelm.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {
// Lengths in bare digits, without dots, slash or hyphen. The key filter stops typing at them, and
// edtNIExit pads shorter numbers up to them with zeros on the left.
constexpr int LimiteCpf = 11;
constexpr int LimiteCnpj = 14;
constexpr int TamanhoMinimoCnpjFormatado = 15;
constexpr int LimiteNomePessoa = 60;
constexpr int LimiteNomeEmpresa = 150;
// These numbers select the text in TErro::FormataMensagem. Where a message takes two arguments,
// the callers join them with a semicolon, as in number;year.
constexpr uint16_t MensagemCnpjExiste = 46;
constexpr uint16_t MensagemCpfExiste = 47;
constexpr uint16_t MensagemAnoExtincao = 29;
constexpr uint16_t MensagemDataInvalida = 125;
constexpr uint16_t MensagemDataForaDoAno = 132;
constexpr uint16_t MensagemNaturezaRestrita = 141;
constexpr uint16_t MensagemAnoEncerramento = 142;
constexpr uint16_t MensagemOutroEstabelecimento = 241;
constexpr uint16_t MensagemNomeEmpresa = 247;
constexpr uint16_t MensagemNomePessoa = 250;
constexpr uint16_t MensagemCpfObrigatorio = 272;
constexpr uint16_t MensagemCnpjObrigatorio = 273;
const QString TituloNova = QStringLiteral("Nova declaração");
const QString SemNatureza = QStringLiteral("Informe natureza do declarante.");
const QString FormatoData = QStringLiteral("dd/MM/yyyy");

// Marks the form as open. QPointer turns null by itself when the form is destroyed, so the returns
// that follow its creation in ExecutaNovaDeclaracao need no reset.
QPointer<TFoNovaDeclaracao> g_foNovaDeclaracao;

// The code travels as item data of the list because it is not the row position: code 8 sits in row
// 5.
struct TItemNatureza
{
    QString texto;
    int codigo;
};

// Row order is the order shown. AjustaNatureza has a case for each code listed here; a new code
// without one would be stored but leave the panels as the previous nature left them.
const TItemNatureza Naturezas[] = {
    {QStringLiteral("Pessoa jurídica de direito privado"), 0},
    {QStringLiteral("Órgãos, autarquias e fundações da administração pública federal"), 1},
    {QStringLiteral(
         "Órgãos, autarquias e fundações da administração pública estadual, municipal ou do distrito "
         "federal"),
     2},
    {QStringLiteral("Empresa pública ou sociedade de economia mista federal"), 3},
    {QStringLiteral(
         "Empresa pública ou sociedade de economia mista estadual, municipal ou do distrito federal"),
     4},
    {QStringLiteral("Entidade com alteração de natureza jurídica (uso restrito)"), 8},
};

// Besides naming the widgets, the box name is the key by which Indicador and Painel find the pair
// at run time, so renaming one here means renaming it at those calls too.
struct TIndicador
{
    const char *painel;
    const char *caixa;
    QString texto;
};

// This is the order of creation. The order on screen comes from the lists handed to
// EmpilhaPaineis.
const TIndicador Indicadores[] = {
    {"pnlServicoNotarial", "chkServicoNotarial",
     QStringLiteral("Titular de serviços notariais e de registros.")},
    {"pnlPlanoSaude", "chkPlanoSaude",
     QStringLiteral("Efetuou pagamentos a plano privado de assistência à saúde - coletivo empresarial.")},
    {"pnlFC", "chkFC", QStringLiteral("Administrador ou intermediador de fundo ou clube de investimentos.")},
    {"pnlDepositario", "chkDepositario",
     QStringLiteral(
         "Instituição financeira que na condição de depositária de crédito efetuou pagamentos de "
         "rendimentos decorrentes de decisão da justiça do trabalho/federal/estadual e do Distrito "
         "Federal.")},
    {"pnlRemessa", "chkRemessa",
     QStringLiteral("Efetuou pagamentos a residentes ou domiciliados no exterior.")},
    {"pnlSocioOstensivo", "chkOstensivo",
     QStringLiteral("Sócio ostensivo de sociedade em conta de participação.")},
    {"pnlCopa", "chkCopa",
     QStringLiteral("Efetuou pagamentos relacionados à Copa das Confederações Fifa 2013 e Copa do Mundo Fifa "
                    "2014.")},
    {"pnlOlim", "chkOlim",
     QStringLiteral("Efetuou pagamentos relacionados aos Jogos Olímpicos 2016 e Jogos Paraolímpicos 2016.")},
};

// Characters the number field accepts besides digits: Backspace, Ctrl+C,
// Ctrl+V, Ctrl+X, Enter, Tab and Esc.
bool controleAceito(QChar caractere)
{
    const char16_t codigo = caractere.unicode();
    return codigo == 8 || codigo == 3 || codigo == 22 || codigo == 24 || codigo == 13 || codigo == 9 ||
           codigo == 27;
}

void exibeErro(uint16_t codigo, const QString &argumentos = QString())
{
    TErro::ExibeMensagem(TErro::FormataMensagem(codigo, argumentos), TErro::Erro, TErro::BotoesOk, 0);
}

// Works on a copy of the widget's palette, so roles not set here keep their colours. The automatic
// fill is needed because a plain child widget otherwise lets its parent's background show through.
void pinta(QWidget *widget, const QColor &fundo, const QColor &texto)
{
    widget->setAutoFillBackground(true);
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, fundo);
    paleta.setColor(QPalette::WindowText, texto);
    paleta.setColor(QPalette::Text, texto);
    widget->setPalette(paleta);
}

// The indicators' captions are long sentences: broken at word ends into
// lines of this width, they keep the dialog within the screen.
constexpr int LarguraLegenda = 430;

// Greedy wrap: words join the current line until the next one would pass the limit. If a line
// measures 400 pixels and would reach 445 with the next word, it is closed and that word opens a
// new line. A single word wider than the limit stays whole on its own line. The result depends on
// the font given, so it has to be the one the caption is drawn with.
QString quebraLegenda(const QString &texto, const QFont &fonte)
{
    const QFontMetrics medida(fonte);
    QStringList linhas;
    QString linha;
    for (const QString &palavra : texto.split(u' ', Qt::SkipEmptyParts)) {
        const QString junta = linha.isEmpty() ? palavra : linha + u' ' + palavra;
        if (!linha.isEmpty() && medida.horizontalAdvance(junta) > LarguraLegenda) {
            linhas << linha;
            linha = palavra;
        } else {
            linha = junta;
        }
    }
    // The loop stores a line only when the next word overflows it, so the last one is still
    // pending here. An empty text ends as one empty line.
    linhas << linha;
    return linhas.join(u'\n');
}

// Changes the weight alone; family and size stay as the widget had them.
void negrito(QWidget *widget, bool ligado)
{
    QFont fonte = widget->font();
    fonte.setBold(ligado);
    widget->setFont(fonte);
}

} // namespace

// The first dialog only collects the choice: it writes nothing to a declaration, and its caller
// reads PessoaJuridica or PessoaFisica after acceptance. The main window is kept for positioning
// in showEvent.
TfrmTipoDeclarante::TfrmTipoDeclarante(QWidget *pai, const QWidget *janelaPrincipal)
    : QDialog(pai), m_janelaPrincipal(janelaPrincipal)
{
    setObjectName(QStringLiteral("frmTipoDeclarante"));
    setWindowTitle(TituloNova);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    pinta(this, CoresZelm::Janela, CoresZelm::Texto);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *titulo = new QLabel(QStringLiteral("Declarante"), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    titulo->setFont(QFont(QStringLiteral("Arial")));
    negrito(titulo, true);
    pinta(titulo, CoresZelm::Janela, CoresZelm::Titulo);
    layout->addWidget(titulo);

    auto *moldura = new QFrame(this);
    moldura->setObjectName(QStringLiteral("Shape1"));
    moldura->setFrameShape(QFrame::Box);
    pinta(moldura, CoresZelm::PainelEntrada, CoresZelm::Moldura);
    auto *opcoes = new QVBoxLayout(moldura);
    m_rbPJ = new QRadioButton(QStringLiteral("Pessoa jurídica"), moldura);
    m_rbPJ->setObjectName(QStringLiteral("rbPJ"));
    m_rbPF = new QRadioButton(QStringLiteral("Pessoa física"), moldura);
    m_rbPF->setObjectName(QStringLiteral("rbPF"));
    // Both buttons have the frame as parent, which is what makes Qt treat them as mutually
    // exclusive.
    for (QRadioButton *opcao : {m_rbPJ, m_rbPF}) {
        opcao->setFont(QFont(QStringLiteral("Arial")));
        pinta(opcao, CoresZelm::PainelEntrada, CoresZelm::Texto);
        opcoes->addWidget(opcao);
    }
    // One option is marked from the start, so accepting at once with Enter still yields a definite
    // answer: legal entity.
    m_rbPJ->setChecked(true);
    layout->addWidget(moldura);

    m_botoes = new TBarraBotoesDialogo({"bbOK", "bbOKInabilitado", "bbCancel"}, this);
    layout->addWidget(m_botoes);
    // A small window still shows its whole title.
    layout->addStrut(LarguraDoTitulo(*this));
    connect(m_botoes->Ok(), &QAbstractButton::clicked, this, &QDialog::accept);
    connect(m_botoes->Cancelar(), &QAbstractButton::clicked, this, &QDialog::reject);
}

bool TfrmTipoDeclarante::PessoaJuridica() const
{
    return m_rbPJ->isChecked();
}

bool TfrmTipoDeclarante::PessoaFisica() const
{
    return m_rbPF->isChecked();
}

// Enter accepts whichever option is marked and Escape cancels, without depending on which button
// Qt holds as the default.
void TfrmTipoDeclarante::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        accept();
    else if (evento->key() == Qt::Key_Escape)
        reject();
    else
        QDialog::keyPressEvent(evento);
}

// Positioning is done on showing rather than in the constructor, when the layout has not yet given
// the dialog its final size.
void TfrmTipoDeclarante::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    PosicionaSobrePrincipal(this, m_janelaPrincipal, 0);
}

// The order of construction matters: the fields come first, then the button bar, then the palette,
// which walks the existing children. AtualizaBotaoOk uses the button bar, so nothing may change
// the number or the name before the bar exists.
TFoNovaDeclaracao::TFoNovaDeclaracao(QWidget *janelaPrincipal, TZelm &declaracao, TColecaoZelm &colecao)
    : QDialog(janelaPrincipal), m_janelaPrincipal(janelaPrincipal), m_declaracao(declaracao),
      m_colecao(colecao)
{
    setObjectName(QString::fromLatin1(NomeJanela));
    setWindowTitle(TituloNova);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CriaCampos();
    m_botoes = new TBarraBotoesDialogo({"bbOK", "bbOKInabilitado", "bbCancel"}, this);
    layout->addWidget(m_botoes);
    connect(m_botoes->Ok(), &QAbstractButton::clicked, this, &TFoNovaDeclaracao::BbOkClick);
    connect(m_botoes->Cancelar(), &QAbstractButton::clicked, this, &QDialog::reject);
    AplicaPaleta();

    // Keys reach the dialog first; the entering of any field refreshes OK.
    for (QWidget *filho : findChildren<QWidget *>())
        if (filho->focusPolicy() != Qt::NoFocus)
            filho->installEventFilter(this);
    // Number and name are still empty, so OK starts disabled.
    AtualizaBotaoOk();
}

// Builds the form from top to bottom inside one inner widget. The special situation group and the
// indicator panels are created under the dialog and move to that inner widget when its layout
// takes them, which is where EmpilhaPaineis later looks for the layout.
void TFoNovaDeclaracao::CriaCampos()
{
    auto *moldura = new QWidget(this);
    auto *campos = new QVBoxLayout(moldura);
    auto *formulario = new QFormLayout;
    campos->addLayout(formulario);

    m_lblNI = new QLabel(QStringLiteral("CPF/CNPJ:"), moldura);
    m_lblNI->setObjectName(QStringLiteral("lblNI"));
    m_edtNI = new QLineEdit(moldura);
    m_edtNI->setObjectName(QStringLiteral("edtNI"));
    formulario->addRow(m_lblNI, m_edtNI);

    auto *lblAno = new QLabel(QStringLiteral("Ano-calendário:"), moldura);
    lblAno->setObjectName(QStringLiteral("lblAnoCalendario"));
    m_cbAnoRet = new QComboBox(moldura);
    m_cbAnoRet->setObjectName(QStringLiteral("CbAnoRet"));
    // The position carries meaning: row 0 is the current year, for ordinary declarations, and row
    // 1 the next, for special situations. With a current year of 2015 the list holds 2015 and
    // 2016. CbAnoRetChange and the Sim and Não handlers rely on these rows.
    m_cbAnoRet->addItem(TZelm::AnoVigente);
    m_cbAnoRet->addItem(QString::number(TZelm::AnoVigente.toInt() + 1));
    m_cbAnoRet->setCurrentIndex(0);
    formulario->addRow(lblAno, m_cbAnoRet);

    m_lblNome = new QLabel(QStringLiteral("Nome/Nome empresarial:"), moldura);
    m_lblNome->setObjectName(QStringLiteral("lblNome"));
    m_deNome = new QLineEdit(moldura);
    m_deNome->setObjectName(QStringLiteral("DeNome"));
    formulario->addRow(m_lblNome, m_deNome);

    CriaSituacaoEspecial();
    campos->addWidget(m_grpSitEspecial);

    m_pnlNatureza = new QFrame(moldura);
    m_pnlNatureza->setObjectName(QStringLiteral("pnlNatureza"));
    auto *natureza = new QVBoxLayout(m_pnlNatureza);
    natureza->setContentsMargins(0, 0, 0, 0);
    auto *lblNatureza = new QLabel(QStringLiteral("Natureza do declarante"), m_pnlNatureza);
    lblNatureza->setObjectName(QStringLiteral("lblLbTipoDeclar"));
    m_cbbTipoDeclarante = new QComboBox(m_pnlNatureza);
    m_cbbTipoDeclarante->setObjectName(QStringLiteral("cbbCbTipoDeclarante"));
    for (const TItemNatureza &item : Naturezas)
        m_cbbTipoDeclarante->addItem(item.texto, item.codigo);
    // Qt selects the first item when a list gets its first row. Clearing the selection forces a
    // deliberate choice, since AtualizaBotaoOk and NaturezaInformada take a negative index as no
    // nature given.
    m_cbbTipoDeclarante->setCurrentIndex(-1);
    // The longest natures would widen the dialog past the screen: the field
    // keeps the dialog's width and the open list shows them whole.
    m_cbbTipoDeclarante->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cbbTipoDeclarante->setMinimumContentsLength(30);
    natureza->addWidget(lblNatureza);
    natureza->addWidget(m_cbbTipoDeclarante);
    // Stays hidden for a natural person; ConfiguraPessoaJuridica shows it.
    m_pnlNatureza->hide();
    campos->addWidget(m_pnlNatureza);

    CriaIndicadores();
    for (const TPainelIndicador &indicador : m_indicadores)
        campos->addWidget(indicador.painel);
    // The frame draws its line itself: its colour is not the texts'.
    layout()->addWidget(new TMoldura(QStringLiteral("Shape5"), moldura, this));

    // The activated signal answers the user's choice, not setCurrentIndex. Handlers can therefore
    // move the lists from code without re-entering these slots, but must then do the slot's work
    // themselves.
    connect(m_cbAnoRet, &QComboBox::activated, this, &TFoNovaDeclaracao::CbAnoRetChange);
    connect(m_cbbTipoDeclarante, &QComboBox::activated, this, &TFoNovaDeclaracao::cbbCbTipoDeclaranteChange);
    connect(m_edtNI, &QLineEdit::textChanged, this, &TFoNovaDeclaracao::AtualizaBotaoOk);
    connect(m_deNome, &QLineEdit::textChanged, this, [this](const QString &texto) {
        // The name the Enter key checks is the one typed.
        try {
            m_declaracao.GetContribuinte().Nome().SetTexto(texto);
        } catch (const TErro &) {
            // Refused texts are reported when the field is left.
        }
        AtualizaBotaoOk();
    });
}

// Builds the group in its "Não" state: event type and date disabled, and the type row hidden until
// ConfiguraPessoaFisica shows it.
void TFoNovaDeclaracao::CriaSituacaoEspecial()
{
    m_grpSitEspecial = new QFrame(this);
    m_grpSitEspecial->setObjectName(QStringLiteral("grpGbSitEspecial"));
    m_grpSitEspecial->setFrameShape(QFrame::StyledPanel);
    auto *grupo = new QVBoxLayout(m_grpSitEspecial);
    m_lblSitEspecial = new QLabel(QStringLiteral("Situação especial"), m_grpSitEspecial);
    m_lblSitEspecial->setObjectName(QStringLiteral("Label1"));
    negrito(m_lblSitEspecial, true);
    grupo->addWidget(m_lblSitEspecial);

    auto *extincao = new QFrame(m_grpSitEspecial);
    extincao->setObjectName(QStringLiteral("pnlPnExtincao"));
    auto *opcoes = new QHBoxLayout(extincao);
    opcoes->setContentsMargins(0, 0, 0, 0);
    m_rbSim = new QRadioButton(QStringLiteral("Sim"), extincao);
    m_rbSim->setObjectName(QStringLiteral("rbRbSimEncerramento"));
    m_rbNao = new QRadioButton(QStringLiteral("Não"), extincao);
    m_rbNao->setObjectName(QStringLiteral("rbRbNaoEncerramento"));
    m_rbNao->setChecked(true);
    opcoes->addWidget(m_rbSim);
    opcoes->addWidget(m_rbNao);
    opcoes->addStretch();
    grupo->addWidget(extincao);
    // The clicked signal is not sent by setChecked, so code that marks one of these buttons has to
    // call its handler as well, as CbAnoRetChange does.
    connect(m_rbSim, &QRadioButton::clicked, this, &TFoNovaDeclaracao::rbRbSimEncerramentoClick);
    connect(m_rbNao, &QRadioButton::clicked, this, &TFoNovaDeclaracao::rbRbNaoEncerramentoClick);

    m_pnlTipoEvento = new QFrame(m_grpSitEspecial);
    m_pnlTipoEvento->setObjectName(QStringLiteral("pnlPnTipoEvento"));
    auto *evento = new QHBoxLayout(m_pnlTipoEvento);
    evento->setContentsMargins(0, 0, 0, 0);
    auto *lblEvento = new QLabel(QStringLiteral("Tipo do evento"), m_pnlTipoEvento);
    lblEvento->setObjectName(QStringLiteral("lbl1"));
    m_cbbTipoEvento = new QComboBox(m_pnlTipoEvento);
    m_cbbTipoEvento->setObjectName(QStringLiteral("cbbCbTipoEvento"));
    // BbOkClick stores the row position as the event type: 0 for the blank row, 1 for the estate,
    // 2 for the departure. Reordering the rows would change the stored values.
    m_cbbTipoEvento->addItems(
        {QString(), QStringLiteral("Encerramento de Espólio"), QStringLiteral("Saída definitiva do país")});
    m_cbbTipoEvento->setEnabled(false);
    evento->addWidget(lblEvento);
    evento->addWidget(m_cbbTipoEvento, 1);
    m_pnlTipoEvento->hide();
    grupo->addWidget(m_pnlTipoEvento);

    auto *pnl1 = new QFrame(m_grpSitEspecial);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    auto *linhaData = new QHBoxLayout(pnl1);
    linhaData->setContentsMargins(0, 0, 0, 0);
    auto *lblData = new QLabel(QStringLiteral("Data do evento"), pnl1);
    lblData->setObjectName(QStringLiteral("lbl4"));
    m_edtDataEvento = new TEditData(pnl1);
    m_edtDataEvento->setObjectName(QStringLiteral("edtDataEvento"));
    // The event ends the second year of the list.
    const int anoEvento = TZelm::AnoVigente.toInt() + 1;
    // With a current year of 2015 the accepted range runs from 01/01/2016 to 31/12/2016, the same
    // year as row 1 of the year list.
    m_edtDataEvento->SetLimites(QDate(anoEvento, 1, 1), QDate(anoEvento, 12, 31));
    m_edtDataEvento->SetMensagens(MensagemDataInvalida, MensagemDataForaDoAno);
    m_edtDataEvento->SetAnoDoDiaCurto(true);
    m_edtDataEvento->setEnabled(false);
    // Keeps the field out of the Tab order; rbRbSimEncerramentoClick gives it the full policy when
    // the date is wanted.
    m_edtDataEvento->setFocusPolicy(Qt::ClickFocus);
    linhaData->addWidget(lblData);
    linhaData->addWidget(m_edtDataEvento, 1);
    grupo->addWidget(pnl1);
    // An emptied field clears the date in the declaration; a day such as 5 March 2016 is stored as
    // 05/03/2016.
    connect(m_edtDataEvento, &TEditData::DataAlterada, this, [this](const QDate &dia) {
        m_declaracao.SetDataEvento(dia.isNull() ? QString() : dia.toString(FormatoData));
    });
}

// Creates every pair from the table, hidden, and ties together the boxes that depend on one
// another. It has to run before the first call to Indicador, which searches the list filled here.
void TFoNovaDeclaracao::CriaIndicadores()
{
    for (const TIndicador &indicador : Indicadores) {
        auto *painel = new QFrame(this);
        painel->setObjectName(QString::fromLatin1(indicador.painel));
        painel->setFrameShape(QFrame::NoFrame);
        auto *linha = new QVBoxLayout(painel);
        linha->setContentsMargins(2, 2, 2, 2);
        auto *caixa = new QCheckBox(indicador.texto, painel);
        caixa->setObjectName(QString::fromLatin1(indicador.caixa));
        // The tooltip keeps the caption unbroken; AplicaPaleta wraps the visible text from it.
        caixa->setToolTip(indicador.texto);
        linha->addWidget(caixa);
        painel->hide();
        m_indicadores.append({painel, caixa});
    }
    // Matches the unmarked chkRemessa: this box becomes usable when that one is marked.
    Indicador("chkOlim")->setEnabled(false);
    // Reacts to the user's click alone. ConfiguraPessoaFisica and HabilitaEscolhasLivres apply the
    // same dependence on their own when they set up the boxes.
    connect(Indicador("chkServicoNotarial"), &QCheckBox::clicked, this, [this](bool marcado) {
        QCheckBox *planoSaude = Indicador("chkPlanoSaude");
        planoSaude->setEnabled(marcado);
        if (!marcado)
            planoSaude->setChecked(false);
    });
    // Uses toggled instead of clicked so that it also follows changes made by code, such as the
    // value AplicaRegraRaiz takes from the catalogue.
    connect(Indicador("chkRemessa"), &QCheckBox::toggled, this, [this](bool marcado) {
        QCheckBox *olimpiada = Indicador("chkOlim");
        olimpiada->setEnabled(marcado);
        if (!marcado)
            olimpiada->setChecked(false);
    });
    // The reverse of the link above: this mark implies the other. The two handlers do not chase
    // each other, because marking chkRemessa merely enables chkOlim and setChecked on an already
    // marked box sends no signal.
    connect(Indicador("chkOlim"), &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            Indicador("chkRemessa")->setChecked(true);
    });
}

// Runs once the children exist. Fonts are set before the captions are wrapped, because
// quebraLegenda measures with the box's own font; wrapping first would break the lines at the
// wrong words.
void TFoNovaDeclaracao::AplicaPaleta()
{
    pinta(this, CoresZelm::Janela, CoresZelm::Texto);
    QFont arial(QStringLiteral("Arial"));
    for (QWidget *filho : findChildren<QWidget *>()) {
        // Panel buttons keep the font they were built with.
        if (qobject_cast<TBotaoPainel *>(filho) != nullptr)
            continue;
        // Read before setFont, which would replace the weight along with the family; the titles
        // made bold during construction stay bold this way.
        const bool negritoAntes = filho->font().bold();
        filho->setFont(arial);
        negrito(filho, negritoAntes);
    }
    for (const TPainelIndicador &indicador : m_indicadores) {
        pinta(indicador.painel, CoresZelm::PainelEntrada, CoresZelm::Texto);
        indicador.caixa->setText(quebraLegenda(indicador.caixa->toolTip(), indicador.caixa->font()));
    }
    // A value the dialog locks (a nature taken over) stays readable.
    for (auto *lista : findChildren<QComboBox *>()) {
        QPalette paleta = lista->palette();
        paleta.setColor(QPalette::Disabled, QPalette::ButtonText, CoresZelm::Texto);
        paleta.setColor(QPalette::Disabled, QPalette::Text, CoresZelm::Texto);
        lista->setPalette(paleta);
    }
    QAbstractItemView *naturezas = m_cbbTipoDeclarante->view();
    // The open list is made as wide as its longest entry plus a margin of 24 pixels, independently
    // of the narrower closed field.
    naturezas->setMinimumWidth(naturezas->sizeHintForColumn(0) + 24);
    pinta(m_lblSitEspecial, CoresZelm::PainelEntrada, CoresZelm::Titulo);
}

// Finds a box by its object name. An unknown name yields null, and the callers here use the result
// directly, so the name must be one from the Indicadores table.
QCheckBox *TFoNovaDeclaracao::Indicador(const char *nome) const
{
    for (const TPainelIndicador &indicador : m_indicadores)
        if (indicador.caixa->objectName() == QLatin1String(nome))
            return indicador.caixa;
    return nullptr;
}

// Unlike Indicador, an unknown name falls back to the first pair instead of null, so a mistyped
// name would show the wrong panel. The list must not be empty.
TFoNovaDeclaracao::TPainelIndicador &TFoNovaDeclaracao::Painel(const char *caixa)
{
    for (TPainelIndicador &indicador : m_indicadores)
        if (indicador.caixa->objectName() == QLatin1String(caixa))
            return indicador;
    return m_indicadores.first();
}

// Hides every panel, then takes the requested ones out of the layout and appends them again, so
// they end up last and in the order given. For chkPlanoSaude and chkRemessa, the first goes to the
// end and the second below it. Hiding leaves the marks alone: a caller that drops a panel must
// clear its box itself.
void TFoNovaDeclaracao::EmpilhaPaineis(const QList<const char *> &visiveis)
{
    // The panels share one parent, so the first is enough to reach the layout.
    auto *campos = qobject_cast<QVBoxLayout *>(m_indicadores.first().painel->parentWidget()->layout());
    for (const TPainelIndicador &indicador : m_indicadores)
        indicador.painel->hide();
    // In the order given, under what stays above them.
    for (const char *caixa : visiveis) {
        QFrame *painel = Painel(caixa).painel;
        if (campos != nullptr) {
            campos->removeWidget(painel);
            campos->addWidget(painel);
        }
        painel->show();
    }
}

// Returns false on cancel, with the form left unconfigured, and the caller must then give up. The
// script is scheduled before exec because exec does not return until the choice is closed.
bool TFoNovaDeclaracao::EscolheTipoDeclarante()
{
    TfrmTipoDeclarante escolha(this, m_janelaPrincipal);
    TRoteiroJanela<TfrmTipoDeclarante>::Agenda(&escolha);
    if (escolha.exec() != QDialog::Accepted)
        return false;
    if (escolha.PessoaJuridica())
        ConfiguraPessoaJuridica();
    else if (escolha.PessoaFisica())
        ConfiguraPessoaFisica();
    return true;
}

// Sets the form and the declaration for a CPF. There is no nature to choose, so the code is fixed
// here and the nature list stays hidden; the indicator panels can be shown at once, since they do
// not depend on a nature.
void TFoNovaDeclaracao::ConfiguraPessoaFisica()
{
    m_pessoaJuridica = false;
    m_declaracao.GetContribuinte().SetTipo(tniCpf);
    m_declaracao.GetContribuinte().Nome().SetOpcional(false);
    m_declaracao.SetCodigoNaturezaTolerante(TNaturezas::PessoaFisica);
    m_lblNI->setText(QStringLiteral("CPF"));
    m_lblNome->setText(QStringLiteral("Nome"));
    m_lblSitEspecial->setText(QStringLiteral("Situação especial"));
    m_edtNI->setToolTip(QStringLiteral("CPF do declarante pessoa física"));
    m_deNome->setToolTip(QStringLiteral("Nome do declarante pessoa física"));
    m_cbAnoRet->setToolTip(QStringLiteral("Ano em que foram efetuadas as retenções. É possível preencher "
                                          "declarações dos anos-calendário 2015 e 2016 (espólio ou saída "
                                          "definitiva do país)."));
    m_rbSim->setToolTip(
        QStringLiteral("Assinale \"Sim\" quando estiver enquadrado nos casos decorrentes de saída "
                       "definitiva do país ou encerramento de espólio."));
    m_rbNao->setToolTip(
        QStringLiteral("Assinale \"Não\" quando não estiver enquadrado nos casos decorrentes de "
                       "saída definitiva do país ou encerramento de espólio."));
    m_deNome->setMaxLength(LimiteNomePessoa);
    m_pnlTipoEvento->show();
    EmpilhaPaineis({"chkServicoNotarial", "chkPlanoSaude", "chkRemessa"});
    // chkPlanoSaude follows chkServicoNotarial for a natural person. A disabled box must not keep
    // a mark, because CopiaIndicadores would still store it.
    QCheckBox *planoSaude = Indicador("chkPlanoSaude");
    planoSaude->setEnabled(Indicador("chkServicoNotarial")->isChecked());
    if (!planoSaude->isEnabled())
        planoSaude->setChecked(false);
}

// Sets the form and the declaration for a CNPJ. No indicator panel is shown yet: which ones apply
// depends on the nature, so AjustaNatureza stacks them after the choice. The event type row stays
// hidden, as an extinction is described by its date alone.
void TFoNovaDeclaracao::ConfiguraPessoaJuridica()
{
    m_pessoaJuridica = true;
    m_declaracao.GetContribuinte().SetTipo(tniCnpj);
    m_lblNI->setText(QStringLiteral("CNPJ"));
    m_lblNome->setText(QStringLiteral("Nome empresarial"));
    m_lblSitEspecial->setText(QStringLiteral("Declaração de extinção"));
    m_edtNI->setToolTip(QStringLiteral("CNPJ do declarante pessoa jurídica"));
    m_deNome->setToolTip(QStringLiteral("Nome empresarial do declarante pessoa jurídica"));
    m_cbAnoRet->setToolTip(QStringLiteral("Ano em que foram efetuadas as retenções. É possível preencher "
                                          "declarações dos anos-calendário 2015 e 2016 (extinção)."));
    m_rbSim->setToolTip(
        QStringLiteral("Selecione \"Sim\" caso a declaração seja de encerramento de atividades."));
    m_rbNao->setToolTip(
        QStringLiteral("Selecione \"Não\" caso a declaração não seja de encerramento de atividades."));
    m_deNome->setMaxLength(LimiteNomeEmpresa);
    m_pnlNatureza->show();
}

QString TFoNovaDeclaracao::RotuloNi() const
{
    return m_pessoaJuridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
}

// Stores the nature and shows the indicators that go with it. The boxes named for clearing would
// otherwise keep a mark the user can no longer see: going from code 0 to code 1 with chkFC marked
// hides its panel and removes the mark. A code without a case changes no panel.
void TFoNovaDeclaracao::AjustaNatureza(int codigo)
{
    m_declaracao.SetCodigoNaturezaTolerante(static_cast<uint8_t>(codigo));
    const auto desmarca = [this](std::initializer_list<const char *> caixas) {
        for (const char *caixa : caixas)
            Indicador(caixa)->setChecked(false);
    };
    switch (codigo) {
    case 0:
    case 8:
        EmpilhaPaineis(
            {"chkPlanoSaude", "chkFC", "chkDepositario", "chkRemessa", "chkOstensivo", "chkCopa", "chkOlim"});
        break;
    case 1:
    case 2:
        EmpilhaPaineis({"chkPlanoSaude", "chkRemessa"});
        desmarca({"chkFC", "chkDepositario", "chkOstensivo", "chkCopa"});
        break;
    case 3:
    case 4:
        EmpilhaPaineis({"chkPlanoSaude", "chkFC", "chkDepositario", "chkRemessa"});
        desmarca({"chkOstensivo", "chkCopa"});
        break;
    default:
        break;
    }
}

void TFoNovaDeclaracao::cbbCbTipoDeclaranteChange(int indice)
{
    // For a negative row the item data is empty and converts to 0, which is itself a valid nature.
    // The row test further down keeps that 0 from being applied.
    const int codigo = m_cbbTipoDeclarante->itemData(indice).toInt();
    // The notice for the restricted nature does not undo the choice; the code is applied
    // afterwards like the others.
    if (codigo == 8)
        TErro::ExibeMensagem(TErro::FormataMensagem(MensagemNaturezaRestrita, QString()), TErro::Informacao,
                             TErro::BotoesOk, 0);
    if (indice >= 0)
        AjustaNatureza(codigo);
    AtualizaBotaoOk();
}

// Keeps year, Sim/Não and the event fields in step. The year is stored first because the lookup at
// the end works on the declaration as it then stands.
void TFoNovaDeclaracao::CbAnoRetChange(int indice)
{
    m_declaracao.SetAnoCalendario(m_cbAnoRet->itemText(indice));
    const bool segundo = indice == 1;
    if (segundo) {
        // A formatted CPF has 14 characters and a formatted CNPJ 18: only a
        // number shown as a CNPJ asks for an extinction.
        const uint16_t mensagem = m_edtNI->text().size() < TamanhoMinimoCnpjFormatado
                                      ? MensagemAnoEncerramento
                                      : MensagemAnoExtincao;
        // The answer is not read: this is a notice, and the chosen year stands whatever button
        // closes it.
        TFormMessageZelm::Mostra(TErro::FormataMensagem(mensagem, m_cbAnoRet->itemText(indice)), TituloNova,
                                 EstiloMensagem::Pergunta);
    }
    // Each year leaves a single option usable: row 1 allows Sim, row 0 allows Não. Going back is
    // done through the year list.
    m_rbSim->setEnabled(segundo);
    negrito(m_rbSim, segundo);
    m_rbNao->setEnabled(!segundo);
    negrito(m_rbNao, !segundo);
    (segundo ? m_rbSim : m_rbNao)->setChecked(true);
    // The handler is called by hand, since marking the button from code sends no clicked signal.
    if (segundo)
        rbRbSimEncerramentoClick();
    else
        rbRbNaoEncerramentoClick();
    // The catalogue rule needs a number and concerns declarations not yet in the collection. Its
    // result is not used here, because BbOkClick applies the rule again and stops there on a
    // refusal.
    if (!m_declaracao.GetContribuinte().GetNi().isEmpty() && !m_colecao.LocalizaDeclaracao(m_declaracao))
        AplicaRegraRaiz();
}

// Moves the form to the second year and opens the event fields. Fields are enabled before they get
// the focus, as Qt ignores setFocus on a disabled widget. A legal entity goes straight to the
// date; a natural person gives the event type first.
void TFoNovaDeclaracao::rbRbSimEncerramentoClick()
{
    m_cbAnoRet->setCurrentIndex(1);
    m_edtDataEvento->setEnabled(true);
    m_edtDataEvento->setFocusPolicy(Qt::StrongFocus);
    if (m_pessoaJuridica) {
        m_edtDataEvento->setFocus();
        return;
    }
    m_cbbTipoEvento->setEnabled(true);
    m_cbbTipoEvento->setFocus();
}

// Undoes rbRbSimEncerramentoClick. The date is cleared in the field and also directly in the
// declaration, so no earlier event date survives into an ordinary declaration.
void TFoNovaDeclaracao::rbRbNaoEncerramentoClick()
{
    m_cbAnoRet->setCurrentIndex(0);
    m_edtDataEvento->Limpa();
    m_declaracao.SetDataEvento(QString());
    m_edtDataEvento->setEnabled(false);
    m_edtDataEvento->setFocusPolicy(Qt::ClickFocus);
    if (!m_pessoaJuridica) {
        m_cbbTipoEvento->setCurrentIndex(0);
        m_cbbTipoEvento->setEnabled(false);
    }
}

// Locks or frees the nature and the three boxes whose values come from the catalogue with it. The
// remaining boxes stay editable even when the nature is locked.
void TFoNovaDeclaracao::HabilitaEscolhasLivres(bool habilitar)
{
    for (QWidget *controle :
         {static_cast<QWidget *>(m_cbbTipoDeclarante), static_cast<QWidget *>(Indicador("chkFC")),
          static_cast<QWidget *>(Indicador("chkDepositario")),
          static_cast<QWidget *>(Indicador("chkOstensivo"))})
        controle->setEnabled(habilitar);
    // For a natural person the health plan box is not simply freed: it goes back to following
    // chkServicoNotarial.
    if (!m_pessoaJuridica) {
        QCheckBox *planoSaude = Indicador("chkPlanoSaude");
        planoSaude->setEnabled(Indicador("chkServicoNotarial")->isChecked());
        if (!planoSaude->isEnabled())
            planoSaude->setChecked(false);
    }
}

// Checks a CNPJ against what the catalogue already holds; true means the work may go on. A natural
// person, or a number without a catalogue header, gets free choices. With a header, natures 0, 3,
// 4 and 8 are refused with an error, while the others, such as 1 and 2, have their nature and
// indicators taken over and locked. A name already typed is kept.
bool TFoNovaDeclaracao::AplicaRegraRaiz()
{
    if (!m_pessoaJuridica || !m_colecao.CarregaCabecalhoCatalogo(m_declaracao)) {
        HabilitaEscolhasLivres(true);
        return true;
    }
    if (m_deNome->text().isEmpty())
        m_deNome->setText(m_declaracao.GetContribuinte().Nome().GetTexto());
    const int codigo = m_declaracao.GetCodigoNatureza();
    if (codigo == 0 || codigo == 3 || codigo == 4 || codigo == 8) {
        // The catalogue supplies the number without its check digits; they are calculated and
        // appended before formatting, so the message shows a complete CNPJ, followed by the year
        // as second argument.
        const QString base = m_colecao.NiDoCatalogo(m_declaracao);
        exibeErro(MensagemOutroEstabelecimento, TNi::FormataCnpj(base + TNi::CalculaDigitosCnpj(base)) +
                                                    QStringLiteral(";") + m_declaracao.GetAnoCalendario());
        return false;
    }
    // findData turns the code back into a row. The change sends no activated signal, so
    // AjustaNatureza is called explicitly; it has to come before the marks below, because it
    // clears boxes that the header may set.
    m_cbbTipoDeclarante->setCurrentIndex(m_cbbTipoDeclarante->findData(codigo));
    AjustaNatureza(codigo);
    Indicador("chkPlanoSaude")->setChecked(m_declaracao.GetPlanoSaude());
    Indicador("chkFC")->setChecked(m_declaracao.GetAdministradoraFundos());
    Indicador("chkDepositario")->setChecked(m_declaracao.GetDepositariaJudicial());
    Indicador("chkRemessa")->setChecked(m_declaracao.GetRemessa());
    Indicador("chkOstensivo")->setChecked(m_declaracao.GetSocioOstensivo());
    HabilitaEscolhasLivres(false);
    // Selecting the nature from code does not refresh OK either, so it is done here.
    AtualizaBotaoOk();
    return true;
}

// Swaps the formatted number for bare digits while it is edited. The key filter counts characters,
// and a formatted CNPJ has 18 against a limit of 14, so the separators would leave no room for
// typing. A number that does not validate stays as it was typed.
void TFoNovaDeclaracao::edtNIEnter()
{
    const TContribuinte &contribuinte = m_declaracao.GetContribuinte();
    if (contribuinte.ValidaNi() == 0 && !contribuinte.GetNi().isEmpty()) {
        m_edtNI->setText(contribuinte.GetNi());
        m_edtNI->selectAll();
    }
    AtualizaBotaoOk();
}

// Normalises the number on leaving, stores it and applies the catalogue rule; false means it was
// refused and the message has been shown.
bool TFoNovaDeclaracao::edtNIExit()
{
    m_declaracao.SetChave(QString());
    QString texto = TNi::RemoveSeparadores(m_edtNI->text().trimmed());
    if (texto.isEmpty()) {
        exibeErro(m_pessoaJuridica ? MensagemCnpjObrigatorio : MensagemCpfObrigatorio);
        DevolveFoco(m_edtNI);
        return false;
    }
    const int limite = m_pessoaJuridica ? LimiteCnpj : LimiteCpf;
    // A CPF typed as 123456789 becomes 00123456789. Text already longer than the limit is not cut
    // and goes on to SetNi as it is.
    texto = texto.rightJustified(limite, u'0');
    m_edtNI->setText(texto);
    try {
        m_declaracao.GetContribuinte().SetNi(texto);
    } catch (const EContribuinteInvalido &erro) {
        erro.Exibe();
        DevolveFoco(m_edtNI);
        return false;
    }
    // A number already in the collection is not reported here; BbOkClick does that. The choices
    // are just freed from any earlier lock.
    if (m_colecao.LocalizaDeclaracao(m_declaracao)) {
        HabilitaEscolhasLivres(true);
    } else if (!AplicaRegraRaiz()) {
        return false;
    }
    // With the nature locked by the catalogue the field keeps bare digits; otherwise 14 digits
    // turn into the 18 characters of a formatted CNPJ.
    if (m_cbbTipoDeclarante->isEnabled())
        m_edtNI->setText(m_declaracao.GetContribuinte().GetNiFormatado());
    if (m_deNome->text().isEmpty())
        m_deNome->setText(m_declaracao.GetContribuinte().Nome().GetTexto());
    return true;
}

// Spaces alone count as no name. The length needs no check here, since the field's own limit was
// set with the person kind.
bool TFoNovaDeclaracao::DeNomeExit()
{
    if (!m_deNome->text().trimmed().isEmpty())
        return true;
    exibeErro(m_pessoaJuridica ? MensagemNomeEmpresa : MensagemNomePessoa);
    DevolveFoco(m_deNome);
    return false;
}

// A natural person has no nature to give and passes at once. The focus goes back to the list only
// when it is enabled and can receive it.
bool TFoNovaDeclaracao::NaturezaInformada()
{
    if (!m_pessoaJuridica || m_cbbTipoDeclarante->currentIndex() >= 0)
        return true;
    MostraMensagem(SemNatureza, TErro::Erro, TErro::BotoesOk, 0);
    if (m_cbbTipoDeclarante->isEnabled())
        DevolveFoco(m_cbbTipoDeclarante);
    return false;
}

// Enter on the name jumps to the first choice of the kind in use. At most one candidate is
// visible: the notarial panel appears for a natural person, the nature list for a legal entity. If
// the nature is locked, the focus stays where it is.
void TFoNovaDeclaracao::DeNomeKeyPress()
{
    for (QWidget *seguinte : {static_cast<QWidget *>(Indicador("chkServicoNotarial")),
                              static_cast<QWidget *>(m_cbbTipoDeclarante)})
        if (seguinte->isVisible() && seguinte->isEnabled())
            seguinte->setFocus();
}

void TFoNovaDeclaracao::DevolveFoco(QWidget *campo)
{
    DevolucaoFoco::Devolve(campo);
}

// Makes Enter behave like Tab: forward, or backward with Shift held.
void TFoNovaDeclaracao::EnterAvanca(QKeyEvent *evento)
{
    focusNextPrevChild((evento->modifiers() & Qt::ShiftModifier) == 0);
}

// Tests presence only, not validity, so it can run at each change of text. A malformed number may
// enable OK and is refused later in BbOkClick.
void TFoNovaDeclaracao::AtualizaBotaoOk()
{
    bool usavel = !m_edtNI->text().trimmed().isEmpty() && !m_deNome->text().trimmed().isEmpty();
    if (m_pessoaJuridica)
        usavel = usavel && m_cbbTipoDeclarante->currentIndex() >= 0;
    m_botoes->HabilitaOk(usavel);
}

// Stricter than AtualizaBotaoOk: the contributor stored in the declaration must validate too. The
// number gets there when its field is left or OK runs, so Enter on a number typed for the first
// time normally advances to the next field instead of confirming.
bool TFoNovaDeclaracao::CampoValido() const
{
    return m_botoes->OkHabilitado() && m_declaracao.GetContribuinte().Valida() == 0 &&
           !m_edtNI->text().trimmed().isEmpty() && !m_deNome->text().trimmed().isEmpty();
}

// Reads all eight boxes, including those on hidden panels. It relies on AjustaNatureza and the
// linked boxes to have cleared marks that no longer apply.
void TFoNovaDeclaracao::CopiaIndicadores()
{
    m_declaracao.SetPlanoSaude(Indicador("chkPlanoSaude")->isChecked());
    m_declaracao.SetServicoNotarial(Indicador("chkServicoNotarial")->isChecked());
    m_declaracao.SetAdministradoraFundos(Indicador("chkFC")->isChecked());
    m_declaracao.SetDepositariaJudicial(Indicador("chkDepositario")->isChecked());
    m_declaracao.SetRemessa(Indicador("chkRemessa")->isChecked());
    m_declaracao.SetSocioOstensivo(Indicador("chkOstensivo")->isChecked());
    m_declaracao.SetCopa(Indicador("chkCopa")->isChecked());
    m_declaracao.SetOlimpiada(Indicador("chkOlim")->isChecked());
}

// Takes the form through its final checks and inserts the declaration. A refusal returns with the
// form still open; it closes as accepted only after the insertion, or as rejected if the process
// state reports a failure.
void TFoNovaDeclaracao::BbOkClick()
{
    // Moving the focus lets eventFilter run edtNIExit on the number, with its padding and
    // catalogue rule, before it is read below.
    if (m_edtNI->hasFocus())
        m_deNome->setFocus();
    // Done before the checks, so both summaries are zeroed even when OK is then refused.
    m_declaracao.GetResumo().Zera();
    m_declaracao.GetResumoTotal().Zera();
    if (m_edtNI->text().trimmed().isEmpty())
        return;
    // A date typed and not yet left is stored, or refused with its message.
    if (m_edtDataEvento->isEnabled() && !m_edtDataEvento->ConfirmaEdicao())
        return;
    TContribuinte &contribuinte = m_declaracao.GetContribuinte();
    try {
        // The field may show the number formatted, so the separators are removed again.
        contribuinte.SetNi(TNi::RemoveSeparadores(m_edtNI->text().trimmed()));
        CopiaIndicadores();
        // Number and year must both be in the declaration before the duplicate lookup, whose
        // message names the two together.
        m_declaracao.SetAnoCalendario(m_cbAnoRet->currentText());
        m_declaracao.SetSituacaoEspecial(m_rbSim->isChecked());
        contribuinte.Nome().SetTexto(m_deNome->text());
    } catch (const EContribuinteInvalido &erro) {
        erro.Exibe();
        if (m_deNome->isEnabled())
            m_deNome->setFocus();
        return;
    }
    if (contribuinte.Nome().GetTexto().trimmed().isEmpty()) {
        if (!m_deNome->isEnabled())
            return;
        MostraMensagem(m_pessoaJuridica ? QStringLiteral("Nome empresarial inválido ou ausente.")
                                        : QStringLiteral("Nome inválido ou ausente."),
                       TErro::Erro, TErro::BotoesOk, 0);
        m_deNome->setFocus();
        return;
    }
    if (m_pessoaJuridica && m_cbbTipoDeclarante->currentIndex() < 0) {
        MostraMensagem(SemNatureza, TErro::Erro, TErro::BotoesOk, 0);
        m_cbbTipoDeclarante->setFocus();
        return;
    }
    if (m_colecao.LocalizaDeclaracao(m_declaracao)) {
        exibeErro(m_pessoaJuridica ? MensagemCnpjExiste : MensagemCpfExiste,
                  contribuinte.GetNiFormatado() + QStringLiteral(";") + m_declaracao.GetAnoCalendario());
        return;
    }
    // Applied again because the year may have changed since the number was left, and
    // CbAnoRetChange does not act on a refusal.
    if (!AplicaRegraRaiz())
        return;
    const QString pergunta = QStringLiteral("Confirma a criação da declaração ") + RotuloNi() +
                             QStringLiteral(": ") + contribuinte.GetNiFormatado() + QStringLiteral("?");
    // Only "Sim" creates it; closing the question is no answer.
    if (TFormMessageZelm::Mostra(pergunta, QStringLiteral("Criar declaração"),
                                 EstiloMensagem::Pergunta | EstiloMensagem::SimNao) != RespostaMensagem::Sim)
        return;

    // The insertion starts without a key, whatever the steps above put in the declaration.
    m_declaracao.SetChave(QString());
    if (!m_pessoaJuridica) {
        m_declaracao.SetCodigoNaturezaTolerante(TNaturezas::PessoaFisica);
        // With Não chosen the list is at its blank row, so 0 is stored.
        m_declaracao.SetTipoEvento(static_cast<int16_t>(m_cbbTipoEvento->currentIndex()));
    }
    // Copied a second time because AplicaRegraRaiz may have changed the marks, and the
    // declaration, since the first copy.
    CopiaIndicadores();
    try {
        m_colecao.IncluiDeclaracao(m_declaracao);
    } catch (const TErro &erro) {
        erro.Exibe();
        return;
    } catch (const EArquivoDeclaracao &) {
        // Told by the collection; nothing was made.
        return;
    }
    // A failure of the files has been shown by the collection.
    if (EstadoProcesso::Abortado || EstadoProcesso::BancoIndisponivel) {
        // Closing as rejected makes ExecutaNovaDeclaracao report that nothing was created, even
        // though the insertion threw nothing.
        reject();
        return;
    }
    accept();
}

// Sees the events of the focusable fields before they do. Returning true swallows the key;
// returning false lets the field handle it as usual. Focus events are passed on, because the field
// still has to draw its own change.
bool TFoNovaDeclaracao::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (tecla->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Enter is OK once OK can be used: a refusal of OK (its message
        // shown, the focus where it sent it) is the whole answer to the key.
        if (enter && CampoValido()) {
            BbOkClick();
            return true;
        }
        if (objeto == m_edtNI) {
            const QString texto = tecla->text();
            // Arrows and similar keys carry no text and, like Ctrl combinations, go straight to
            // the field, so editing, copy and paste keep working. Separators that arrive by paste
            // are removed in edtNIExit.
            if (texto.isEmpty() || (tecla->modifiers() & Qt::ControlModifier) != 0)
                return false;
            const QChar caractere = texto.at(0);
            if (enter) {
                // Enter on an empty number is swallowed without moving.
                if (!m_edtNI->text().isEmpty())
                    EnterAvanca(tecla);
                return true;
            }
            const int limite = m_pessoaJuridica ? LimiteCnpj : LimiteCpf;
            // Selected characters will be replaced by the new one, so they do not count. In a full
            // CPF of 11 digits with 3 selected, 8 is below 11 and a digit enters; with none
            // selected, 11 is not, and the digit is swallowed. Other printable characters are
            // refused at any length.
            const bool cabe = m_edtNI->text().size() - m_edtNI->selectedText().size() < limite;
            return !(caractere.isDigit() && cabe) && !controleAceito(caractere);
        }
        // From here on only Enter matters; other keys go to the field untouched.
        if (!enter)
            return false;
        if (objeto == m_deNome) {
            DeNomeKeyPress();
            return true;
        }
        if (objeto == m_cbbTipoDeclarante) {
            // Without a nature the message is shown and the focus does not advance.
            if (NaturezaInformada())
                EnterAvanca(tecla);
            return true;
        }
        // Enter on the check boxes is not listed, so it passes on to the box itself.
        if (objeto == m_cbAnoRet || objeto == m_rbSim || objeto == m_rbNao || objeto == m_edtDataEvento) {
            EnterAvanca(tecla);
            return true;
        }
        return false;
    }
    case QEvent::FocusIn:
        if (objeto == m_edtNI)
            edtNIEnter();
        else
            AtualizaBotaoOk();
        return false;
    case QEvent::FocusOut: {
        // Another window taking the keyboard (a message) is no leaving.
        if (!isVisible() ||
            !TRegraSaida::Deixado(qobject_cast<QWidget *>(objeto), static_cast<QFocusEvent *>(evento)))
            return false;
        // The focus has already moved when these checks run, so their results cannot stop it; a
        // refused field asks for the focus back through DevolveFoco.
        if (objeto == m_edtNI)
            edtNIExit();
        else if (objeto == m_deNome)
            DeNomeExit();
        else if (objeto == m_cbbTipoDeclarante && !m_cbbTipoDeclarante->view()->isVisible())
            // Opening its own list is no leaving of the field.
            NaturezaInformada();
        return false;
    }
    default:
        return QDialog::eventFilter(objeto, evento);
    }
}

// Opens the form for a new declaration and returns whether one was created. Cancelling either
// dialog returns false, but the declaration passed in has been cleared by then.
bool ExecutaNovaDeclaracao(QWidget *janelaPrincipal, TZelm &declaracao, TColecaoZelm &colecao)
{
    // Tested before anything is cleared, so a second call leaves the declaration of the open form
    // untouched.
    if (!g_foNovaDeclaracao.isNull())
        return false;
    declaracao.Limpa();
    declaracao.SetChave(QString());
    auto janela = std::make_unique<TFoNovaDeclaracao>(janelaPrincipal, declaracao, colecao);
    g_foNovaDeclaracao = janela.get();
    if (!janela->EscolheTipoDeclarante())
        return false;
    // The choice has just shown and hidden panels, so the size is worked out again before it is
    // used for positioning.
    janela->adjustSize();
    PosicionaSobrePrincipal(janela.get(), janelaPrincipal, -130);
    // Scheduled beforehand, since exec holds this function until the form closes.
    TRoteiroJanela<TFoNovaDeclaracao>::Agenda(janela.get());
    const bool criada = janela->exec() == QDialog::Accepted;
    // The kind follows the declarant chosen, whatever was typed.
    declaracao.GetContribuinte().SetTipo(janela->PessoaJuridica() ? tniCnpj : tniCpf);
    return criada;
}
