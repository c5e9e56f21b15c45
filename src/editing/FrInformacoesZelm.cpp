/*
 * Shows and edits the header of an open declaration: declarant, indicator rows, special event,
 * rectifying choice and the person responsible for filling it in. The controls are built once,
 * with no declaration; Inicia then binds the edits to fields of the current TZelm and Encerra
 * unbinds them, so m_declaracao must be set before Inicia and outlive the binding. Handlers change
 * that object in memory, and SalvaCabecalho hands it to the collection when a group or the sheet
 * is left or a command asks for confirmation. The list of known responsible persons comes from the
 * catalogue through its own transaction and is read again after saves. When a person declares for
 * themselves, the handlers keep the two names equal.
 */
#include "editing/FrInformacoesZelm.h"

#include "domain/ambiente/Meses.h"
#include "domain/declaracao/Naturezas.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/valores/Ni.h"
#include "editing/FrDeclaracao.h"
#include "editing/TransicoesFoco.h"
#include "shell/controles/Ampulheta.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/EditData.h"
#include "shell/controles/RegraSaida.h"
#include "shell/controles/ZelmCombo.h"
#include "shell/controles/ZelmEdit.h"
#include "shell/dialogos/UtilJanelas.h"
#include "shell/principal/EditControleAtivo.h"
#include "store/Colecao.h"
#include "store/ColecaoZelm.h"
#include "store/Consulta.h"
#include "store/fb/Transacao.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Set as the "contextoAjuda" property on the frame and on each edit that cria builds, so they
// share one help context.
constexpr int32_t Contexto = 12000;
constexpr uint16_t MensagemNomePessoa = 49;
constexpr uint16_t MensagemNomeEmpresa = 50;
constexpr uint16_t MensagemRetificadoraCnpj = 22;
constexpr uint16_t MensagemRetificadoraCpf = 23;
constexpr uint16_t MensagemRetificadoraAntiga = 24;
constexpr uint16_t MensagemNomeResp = 194;
constexpr uint16_t MensagemExclusao = 280;
constexpr uint16_t MensagemDataInvalida = 125;
constexpr uint16_t MensagemDataForaDoAno = 132;
// The only answer of the yes/no question that applies an event date; any other value puts the
// earlier date back.
constexpr int32_t RespostaSim = 6;
// Text stored when there is no event date. Inicia and EdDataEventoChange treat it like an empty
// text, and it must have the same layout as FormatoData because dates are compared as text.
const QString DataZero = QStringLiteral("30/12/1899");
const QString FormatoData = QStringLiteral("dd/MM/yyyy");

// The indicator rows, in the form's order.
enum Linha : uint8_t { Notarial, Plano, FC, Depositario, Remessa, Ostensivo, Copa, Olimpiada, Especial };
// The panel name is also the key by which the row is found again with findChild, so renaming one
// here renames it for each lookup that goes through the table. The lookup of "pnlEspecial" in
// CriaControles uses a literal and must follow.
struct TLinha
{
    const char *painel;
    const char *titulo;
};
// Same order as the enum Linha and as the values array in MostraIndicadores, since the three are
// matched by position alone. A row added or moved in one of them must be added or moved in the
// others, or a title shows another row's answer.
constexpr TLinha Linhas[] = {
    {"pnlServicoNotarial", "Titular de serviços notariais e de registros"},
    {"pnlPlanoSaude", "Efetuou pagamentos a plano privado de assistência à saúde - coletivo empresarial"},
    {"pnlFC", "Administrador ou intermediador de fundo ou clube de investimentos"},
    {"pnlDepositario",
     "Instituição financeira que na condição de depositária de crédito efetuou pagamentos de "
     "rendimentos decorrentes de decisão da justiça do trabalho/federal/estadual e do Distrito "
     "Federal"},
    {"pnlRemessa", "Efetuou pagamentos a residentes ou domiciliados no exterior"},
    {"pnlSocioOstensivo", "Sócio ostensivo de sociedade em conta de participação"},
    {"pnlCopa",
     "Efetuou pagamentos relacionados à Copa das Confederações Fifa 2013 e Copa do Mundo Fifa 2014"},
    {"pnlOlimpiada", "Efetuou pagamentos relacionados aos Jogos Olímpicos 2016 e Jogos Paraolímpicos 2016"},
    {"pnlEspecial", "Declaração de situação especial"},
};

// Qt paints the Window colour of a child widget only with autoFillBackground on, so the palette
// alone would change nothing. WindowText is set too, so a caller that wants another text colour
// must set it after this call.
void pintaFundo(QWidget *widget, const QColor &cor)
{
    widget->setAutoFillBackground(true);
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, cor);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    widget->setPalette(paleta);
}

// Changes the colour only; making the edit read-only or disabled is left to the caller, which has
// to keep both in step.
void pintaEdit(QWidget *edit, bool habilitado)
{
    QPalette paleta = edit->palette();
    paleta.setColor(QPalette::Base, habilitado ? QColor(Qt::white) : CoresZelm::EditDesabilitado);
    edit->setPalette(paleta);
}

// The parent owns the edit, so the raw pointers kept in the members are never deleted by hand. The
// limit counts separators when the text is formatted: the CNPJ edit asks for 18, the length of
// "99.999.999/9999-99".
TZelmEdit *cria(QWidget *pai, const char *nome, int limite, bool digitos)
{
    auto *edit = new TZelmEdit(pai);
    edit->setObjectName(QString::fromLatin1(nome));
    edit->SetLimiteTexto(limite);
    edit->setProperty("contextoAjuda", Contexto);
    if (digitos)
        edit->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
    return edit;
}

// Turns a formatted number into its digits, for example "123.456.789-09" into "12345678909". Other
// characters are dropped without complaint, so the result may be shorter than a whole number or
// empty.
QString semSeparadores(const QString &texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit())
            digitos += c;
    return digitos;
}

// An empty text passes, because all_of is true on an empty range. The editTextChanged handler
// depends on this: it clears a bad text, is called again with the empty one and stops there.
bool somenteDigitosSeparadores(const QString &texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) {
        return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('/');
    });
}

// The responsible person's CPF box takes digits and the control keys only:
// any other character is dropped before the combo sees it, so no letter
// picks a stored person.
class TSoDigitos final : public QObject
{
public:
    // The combo is the parent, so the filter lives exactly as long as the box it watches and needs
    // no member to hold it.
    explicit TSoDigitos(QComboBox &caixa) : QObject(&caixa) { caixa.installEventFilter(this); }

protected:
    // Returning true swallows the key. Keys with no text, such as the arrows, and unprintable
    // ones, such as Backspace, pass, as do Ctrl and Alt combinations. Digits must be ASCII:
    // isDigit alone would also accept the digits of other scripts. A paste by Ctrl+V gets through
    // here and is checked by the editTextChanged handler.
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const QString texto = tecla->text();
        return !texto.isEmpty() && texto.at(0).isPrint() &&
               (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0 &&
               !(texto.at(0).isDigit() && texto.at(0).unicode() <= 127);
    }
};
} // namespace

TFrInformacoesZelm::TFrInformacoesZelm(QWidget *pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FrInformacoesZelm"));
    setProperty("contextoAjuda", Contexto);
    CriaControles();
}

// CriaControles registers callbacks that capture this in a shared instance, so the frame is
// withdrawn from it before it goes away.
TFrInformacoesZelm::~TFrInformacoesZelm()
{
    TTransicoesFoco::Instancia().Retira(this);
}

// Builds the controls before connecting any signal, so the initial values, such as the checked
// "Não" and the first event type, run no handler. The handlers that can fire with no declaration
// open test m_declaracao themselves.
void TFrInformacoesZelm::CriaControles()
{
    pintaFundo(this, CoresZelm::Janela);
    auto *coluna = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral(" Declarante - Informações"), this);
    titulo->setObjectName(QStringLiteral("pnlDesc"));
    QFont fonteTitulo(QStringLiteral("Arial"));
    fonteTitulo.setPointSize(11);
    titulo->setFont(fonteTitulo);
    QPalette paletaTitulo = titulo->palette();
    paletaTitulo.setColor(QPalette::WindowText, CoresZelm::DeValor(0x522D00));
    titulo->setPalette(paletaTitulo);
    coluna->addWidget(titulo);

    auto *gbIdentificacao = new QGroupBox(QStringLiteral("Informações do declarante"), this);
    gbIdentificacao->setObjectName(QStringLiteral("GbIdentificacao"));
    auto *grade = new QGridLayout(gbIdentificacao);
    m_lbCpfCgc = new QLabel(QStringLiteral("CNPJ"), gbIdentificacao);
    m_lbCpfCgc->setObjectName(QStringLiteral("LbCpfCgc"));
    m_deCpfCnpj = cria(gbIdentificacao, "DeCpfCnpj", 18, true);
    m_deCpfCnpj->setReadOnly(true);
    // Tab skips the number, which can't be edited here, while a click still gives it the focus so
    // its text can be selected and copied.
    m_deCpfCnpj->setFocusPolicy(Qt::ClickFocus);
    // Wide enough for a whole formatted CNPJ.
    m_deCpfCnpj->setMinimumWidth(
        m_deCpfCnpj->fontMetrics().horizontalAdvance(QStringLiteral("99.999.999/9999-99")) + 16);
    pintaEdit(m_deCpfCnpj, false);
    m_lbNomeRazaoS = new QLabel(QStringLiteral("Nome empresarial"), gbIdentificacao);
    m_lbNomeRazaoS->setObjectName(QStringLiteral("LbNomeRazaoS"));
    m_deNome = cria(gbIdentificacao, "DeNome", 150, false);
    m_deNome->SetAutoAvanco(true);
    m_lbNatureza = new QLabel(QStringLiteral("Natureza do declarante"), gbIdentificacao);
    m_lbNatureza->setObjectName(QStringLiteral("LbNatureza"));
    m_edtNatureza = new QLineEdit(gbIdentificacao);
    m_edtNatureza->setObjectName(QStringLiteral("edtNatureza"));
    m_edtNatureza->setReadOnly(true);
    m_edtNatureza->setFocusPolicy(Qt::NoFocus);
    pintaEdit(m_edtNatureza, false);
    grade->addWidget(m_lbCpfCgc, 0, 0);
    grade->addWidget(m_lbNomeRazaoS, 0, 1);
    grade->addWidget(m_deCpfCnpj, 1, 0);
    grade->addWidget(m_deNome, 1, 1);
    grade->addWidget(m_lbNatureza, 2, 0, 1, 2);
    grade->addWidget(m_edtNatureza, 3, 0, 1, 2);
    grade->setColumnStretch(1, 1);

    m_linhas = new QWidget(gbIdentificacao);
    m_linhas->setObjectName(QStringLiteral("pnlIndicadores"));
    auto *linhas = new QVBoxLayout(m_linhas);
    linhas->setContentsMargins(0, 4, 0, 0);
    linhas->setSpacing(2);
    // Each row's answer label gets the same name, "lbValor", so it must be looked up from its own
    // panel; a search from the frame would find just one of them.
    for (const TLinha &linha : Linhas) {
        auto *painel = new QWidget(m_linhas);
        painel->setObjectName(QString::fromLatin1(linha.painel));
        pintaFundo(painel, CoresZelm::DeValor(0xDFE8ED));
        auto *fila = new QHBoxLayout(painel);
        fila->setContentsMargins(4, 2, 4, 2);
        auto *texto = new QLabel(QString::fromUtf8(linha.titulo), painel);
        texto->setWordWrap(true);
        auto *simNao = new QLabel(painel);
        simNao->setObjectName(QStringLiteral("lbValor"));
        simNao->setMinimumWidth(30);
        fila->addWidget(texto, 1);
        fila->addWidget(simNao);
        linhas->addWidget(painel);
    }
    m_pnlEspecial = m_linhas->findChild<QWidget *>(QStringLiteral("pnlEspecial"));
    m_lbEspecial = m_pnlEspecial->findChild<QLabel *>(QStringLiteral("lbValor"));
    // The event controls live inside the special situation row, so hiding that row hides them as
    // well.
    m_pnlEvento = new QWidget(m_pnlEspecial);
    m_pnlEvento->setObjectName(QStringLiteral("pnlEvento"));
    auto *evento = new QHBoxLayout(m_pnlEvento);
    evento->setContentsMargins(0, 0, 0, 0);
    m_lbTipoEvento = new QLabel(QStringLiteral("Tipo do evento"), m_pnlEvento);
    m_cbTipoEvento = new QComboBox(m_pnlEvento);
    m_cbTipoEvento->setObjectName(QStringLiteral("CbTipoEvento"));
    // The position in this list is the stored event type: 0 for none, 1 and 2 for the two events.
    // Reordering the items would change the meaning of stored declarations, and a new one also
    // needs a wider clamp in Inicia.
    m_cbTipoEvento->addItems({QStringLiteral(" "), QStringLiteral("Encerramento de Espólio"),
                              QStringLiteral("Saída definitiva do país")});
    m_edDataEvento = new TEditData(m_pnlEvento);
    m_edDataEvento->setObjectName(QStringLiteral("EdDataEvento"));
    m_edDataEvento->SetMensagens(MensagemDataInvalida, MensagemDataForaDoAno);
    m_edDataEvento->SetAnoDoDiaCurto(true);
    evento->addWidget(m_lbTipoEvento);
    evento->addWidget(m_cbTipoEvento);
    evento->addWidget(new QLabel(QStringLiteral("Data do evento"), m_pnlEvento));
    evento->addWidget(m_edDataEvento);
    m_pnlEspecial->layout()->addWidget(m_pnlEvento);
    grade->addWidget(m_linhas, 4, 0, 1, 2);
    coluna->addWidget(gbIdentificacao);

    auto *fila = new QHBoxLayout;
    m_gbRespCnpj = new QGroupBox(QStringLiteral("CPF do responsável perante o CNPJ"), this);
    m_gbRespCnpj->setObjectName(QStringLiteral("GbRespCnpj"));
    auto *respCnpj = new QVBoxLayout(m_gbRespCnpj);
    m_deRespNoCnpj = cria(m_gbRespCnpj, "DeRespNoCnpj", 11, true);
    respCnpj->addWidget(m_deRespNoCnpj);
    fila->addWidget(m_gbRespCnpj);
    auto *gbRetificadora = new QGroupBox(QStringLiteral("Declaração retificadora"), this);
    gbRetificadora->setObjectName(QStringLiteral("GbRetificadora"));
    auto *retificadora = new QHBoxLayout(gbRetificadora);
    m_rbNao = new QRadioButton(QStringLiteral("Não"), gbRetificadora);
    m_rbNao->setObjectName(QStringLiteral("RbNaoRetificadora"));
    m_rbNao->setToolTip(QStringLiteral("Declaração original"));
    m_rbNao->setChecked(true);
    m_rbSim = new QRadioButton(QStringLiteral("Sim"), gbRetificadora);
    m_rbSim->setObjectName(QStringLiteral("RbSimRetificadora"));
    m_rbSim->setToolTip(QStringLiteral("Declaração retificadora"));
    m_deNrRecibo = cria(gbRetificadora, "DeNrRecibo", 12, true);
    retificadora->addWidget(m_rbNao);
    retificadora->addWidget(m_rbSim);
    retificadora->addWidget(new QLabel(QStringLiteral("Nº do recibo"), gbRetificadora));
    retificadora->addWidget(m_deNrRecibo, 1);
    fila->addWidget(gbRetificadora, 1);
    coluna->addLayout(fila);

    auto *gbResponsavel = new QGroupBox(QStringLiteral("Responsável pelo preenchimento da declaração"), this);
    gbResponsavel->setObjectName(QStringLiteral("GbResponsavel"));
    auto *resp = new QGridLayout(gbResponsavel);
    m_dblcResponsavel = new TZelmCombo(gbResponsavel);
    m_dblcResponsavel->setObjectName(QStringLiteral("DblcResponsavel"));
    m_dblcResponsavel->setEditable(true);
    m_dblcResponsavel->setInsertPolicy(QComboBox::NoInsert);
    m_dblcResponsavel->setToolTip(QStringLiteral("CPF do responsável pelo preenchimento da declaração."));
    m_dblcResponsavel->lineEdit()->setMaxLength(14);
    new TSoDigitos(*m_dblcResponsavel);
    // Column 0 shows the formatted CPF and carries its nine-digit base under Qt::UserRole; column
    // 1 shows the name. Searches use the base, not the text shown.
    m_listaResponsaveis = new QStandardItemModel(0, 2, this);
    auto *vista = new QTableView(m_dblcResponsavel);
    vista->horizontalHeader()->hide();
    vista->verticalHeader()->hide();
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dblcResponsavel->setModel(m_listaResponsaveis);
    m_dblcResponsavel->setView(vista);
    // The widths come after the view has received the model, because a header with no columns
    // ignores a resize.
    vista->setColumnWidth(0, 120);
    vista->setColumnWidth(1, 330);
    vista->setMinimumWidth(460);
    m_deNomeResp = cria(gbResponsavel, "DeNomeResp", 60, false);
    m_deDDD = cria(gbResponsavel, "DeDDD", 2, true);
    m_deTelefone = cria(gbResponsavel, "DeTelefone", 9, true);
    m_deRamal = cria(gbResponsavel, "DeRamal", 6, true);
    m_deFax = cria(gbResponsavel, "DeFax", 9, true);
    m_deEmail = cria(gbResponsavel, "DeEmail", 50, false);
    const std::pair<const char *, QWidget *> campos[] = {
        {"CPF", m_dblcResponsavel}, {"Nome", m_deNomeResp}, {"DDD", m_deDDD},     {"Telefone", m_deTelefone},
        {"Ramal", m_deRamal},       {"Fax", m_deFax},       {"E-mail", m_deEmail}};
    int coluna2 = 0;
    for (const auto &[rotulo, campo] : campos) {
        // Places the fields on three lines of the grid, labels above. Entries 0 and 1 go to row 0,
        // entries 2 to 5 to row 2 and entry 6 to row 4, each field one row below its label.
        // "Telefone" is entry 3, so its label is at row 2, column 1 and its edit at row 3. The
        // name spans 3 columns and the e-mail 4.
        const int linha = coluna2 < 2 ? 0 : coluna2 < 6 ? 2 : 4;
        const int posicao = coluna2 < 2 ? coluna2 : coluna2 < 6 ? coluna2 - 2 : 0;
        resp->addWidget(new QLabel(QString::fromUtf8(rotulo), gbResponsavel), linha, posicao);
        resp->addWidget(campo, linha + 1, posicao, 1, coluna2 == 1 ? 3 : coluna2 == 6 ? 4 : 1);
        ++coluna2;
    }
    coluna->addWidget(gbResponsavel);
    coluna->addStretch(1);

    for (QGroupBox *grupo : findChildren<QGroupBox *>()) {
        pintaFundo(grupo, CoresZelm::Janela);
        // The title colour is set after pintaFundo, which has just overwritten WindowText with the
        // plain text colour.
        QPalette paleta = grupo->palette();
        paleta.setColor(QPalette::WindowText, CoresZelm::Titulo);
        grupo->setPalette(paleta);
    }

    // textEdited reports only what the user types, so names written into the edit by code don't
    // come back through DeNomeChange.
    connect(m_deNome, &QLineEdit::textEdited, this, [this] { DeNomeChange(); });
    // A change of choice toggles both buttons, one off and one on. Acting only on the one that
    // becomes checked runs the handler once per change.
    connect(m_rbSim, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            RbRetificadoraClick();
    });
    connect(m_rbNao, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            RbRetificadoraClick();
    });
    connect(m_edDataEvento, &TEditData::DataAlterada, this, [this] { EdDataEventoChange(); });
    connect(m_cbTipoEvento, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (m_declaracao != nullptr)
            m_declaracao->SetTipoEvento(static_cast<int16_t>(indice));
    });
    // activated fires only for a choice made by the user, even of the row already current, so
    // refilling the list in AbreLista doesn't count as picking a person.
    connect(m_dblcResponsavel, &QComboBox::activated, this,
            [this](int linha) { DblcResponsavelCloseUp(linha); });
    // Catches what the key filter doesn't see, such as pasted text. One foreign character empties
    // the whole box rather than leaving part of a number that could match somebody else.
    connect(m_dblcResponsavel, &QComboBox::editTextChanged, this, [this](const QString &texto) {
        if (!somenteDigitosSeparadores(texto))
            m_dblcResponsavel->setEditText(QString());
    });

    TTransicoesFoco &transicoes = TTransicoesFoco::Instancia();
    transicoes.Registra(m_deNome, {}, [this](QWidget *destino) { DeNomeExit(destino); });
    // An erased name is refused as it is committed, by every way of leaving
    // it: the declarant's name is never stored empty.
    m_deNome->AntesDeModificar = [this](TZelmCustomEdit *edit) {
        if (m_declaracao != nullptr && edit->text().trimmed().isEmpty())
            throw TErro(m_declaracao->GetContribuinte().GetTipo() == tniCnpj ? MensagemNomeEmpresa
                                                                             : MensagemNomePessoa);
    };
    // The answer tells the combo whether the CPF was accepted; false means the user stays on it.
    m_dblcResponsavel->AoConfirmar = [this] { return DblcResponsavelExit(); };
    // Giving up the edit shows the stored number again; the declaration was not touched while
    // typing, so there is nothing else to undo.
    m_dblcResponsavel->AoDescartar = [this] {
        if (m_declaracao != nullptr)
            m_dblcResponsavel->setEditText(m_declaracao->GetResponsavel().GetNiFormatado());
    };
    // The person's data depends on a CPF: entering the name with the CPF box blank sends the focus
    // back there. The loop below gives the phone, fax and e-mail edits the same rule.
    transicoes.Registra(
        m_deNomeResp,
        [this] {
            if (m_dblcResponsavel->currentText().trimmed().isEmpty())
                m_dblcResponsavel->setFocus();
        },
        [this](QWidget *destino) { DeNomeRespExit(destino); });
    for (TZelmEdit *campo : {m_deDDD, m_deTelefone, m_deRamal, m_deFax, m_deEmail})
        transicoes.Registra(campo,
                            [this] {
                                if (m_dblcResponsavel->currentText().trimmed().isEmpty())
                                    m_dblcResponsavel->setFocus();
                            },
                            {});
    // The frame itself is registered too, so leaving the sheet as a whole saves the header,
    // whichever field was last.
    transicoes.Registra(this, {}, [this](QWidget *destino) { FrameExit(destino); });
    new TTeclasAvanco(this, QKeyCombination(Qt::ControlModifier, Qt::Key_B));
}

QString TFrInformacoesZelm::TextoSimNao(bool valor)
{
    return valor ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// True only for a person, never for a company, whose number equals that of the responsible person.
// The test for an empty number keeps two numbers not yet filled in from counting as the same
// person. With no declaration it is false, which callers such as DeNomeChange use as their null
// check.
bool TFrInformacoesZelm::ProprioResponsavel() const
{
    return m_declaracao != nullptr && m_declaracao->GetContribuinte().GetTipo() == tniCpf &&
           !m_declaracao->GetResponsavel().GetNi().isEmpty() &&
           m_declaracao->GetContribuinte().GetNi() == m_declaracao->GetResponsavel().GetNi();
}

// Loads the sheet from m_declaracao, which must already be set because it is used here unchecked.
// The layout is adjusted before the fields are bound, so the name's length limit fits the kind of
// declarant when its text arrives.
void TFrInformacoesZelm::Inicia(TFrDeclaracao *declaracao)
{
    AbreLista();
    AjustaLeiaute();
    setVisible(true);
    m_host = declaracao;
    AssociaDeclarante();
    AssociaResponsavel();
    const TNatureza *natureza = m_declaracao->GetNatureza();
    m_edtNatureza->setText(natureza != nullptr ? natureza->GetDescricao() : QString());
    // While this is false, RbRetificadoraClick sets the state of the fields but shows no message,
    // so opening a declaration stored as rectifying doesn't warn the user about a choice made
    // earlier.
    m_carregado = false;

    const int ano = m_declaracao->GetAnoCalendario().toInt();
    {
        // The event must fall within the calendar year: for 2015, from 01/01/2015 to 31/12/2015.
        m_edDataEvento->SetLimites(QDate(ano, 1, 1), QDate(ano, 12, 31));
        const QString texto = m_declaracao->GetDataEvento();
        const QDate dia = QDate::fromString(texto, FormatoData);
        // A date that is missing, unreadable or of another year is shown as empty instead of being
        // forced into the limits.
        if (!texto.isEmpty() && texto != DataZero && dia.isValid() && dia.year() == ano) {
            // The declaration holds this same text before the edit gets the date, so if the edit
            // signals a change EdDataEventoChange finds no difference and doesn't ask about
            // removing months.
            m_declaracao->SetDataEvento(texto);
            m_edDataEvento->SetData(dia);
        } else {
            m_edDataEvento->Limpa();
        }
    }
    {
        // With signals blocked, loading the combo writes nothing back to the declaration. A stored
        // type outside 0 to 2 is shown as the nearest end, for example 5 as 2, and remains stored
        // as it was.
        const QSignalBlocker bloqueio(m_cbTipoEvento);
        m_cbTipoEvento->setCurrentIndex(std::clamp<int>(m_declaracao->GetTipoEvento(), 0, 2));
    }
    m_dblcResponsavel->setEditText(m_declaracao->GetResponsavel().GetNiFormatado());
    if (m_declaracao->GetTipoDeclaracao() == QStringLiteral("R"))
        m_rbSim->setChecked(true);
    else
        m_rbNao->setChecked(true);
    // Called directly because toggled fires only on a change: if the right button was already
    // checked, nothing would have set the receipt field for this declaration.
    RbRetificadoraClick();
    TravaNomeResp();
    m_carregado = true;
    if (m_host != nullptr) {
        // The host shows or hides these two optional pages according to the indicators just
        // loaded, so page and answer agree from the start.
        m_host->MostraFundos(m_declaracao->GetAdministradoraFundos());
        m_host->MostraProcessos(m_declaracao->GetDepositariaJudicial());
    }
}

void TFrInformacoesZelm::Encerra()
{
    // The field being edited is left while its value is still bound, so its
    // checks see what it shows; then the closing declaration is dropped, so
    // that no check runs on the emptied fields.
    // The window's remembered focus too: another window active now, Qt
    // would give it back to a field of the closed declaration later.
    for (QWidget *foco : {QApplication::focusWidget(), window()->focusWidget()})
        if (foco != nullptr && isAncestorOf(foco))
            foco->clearFocus();
    m_declaracao = nullptr;
    // These edits hold pointers into the declaration, so they are unbound before the caller can
    // discard it. The CPF combo is not in the list because it is never bound: its handlers copy
    // the number in and out.
    for (TZelmEdit *edit : {m_deCpfCnpj, m_deNome, m_deNomeResp, m_deDDD, m_deTelefone, m_deRamal, m_deFax,
                            m_deEmail, m_deRespNoCnpj, m_deNrRecibo})
        edit->SetDado(nullptr);
    // The query goes before the transaction it points to.
    m_qryResponsaveis.reset();
    m_transResponsaveis.reset();
    m_host = nullptr;
    setVisible(false);
}

// Reads the responsible persons again from the catalogue. The transaction and query are created on
// the first call after Inicia or Encerra and reused later; afterwards each call replaces every
// row, so a row number obtained earlier must not be used once this has run.
void TFrInformacoesZelm::AbreLista()
{
    if (!m_transResponsaveis) {
        m_transResponsaveis =
            std::make_unique<Transacao>(*TColecao::ObtemBancoCatalogo(), Transacao::Tipo::LeituraConfirmada);
        m_qryResponsaveis = std::make_unique<Consulta>();
        m_qryResponsaveis->defineTransacao(m_transResponsaveis.get());
        m_qryResponsaveis->defineSql(QStringLiteral("select * from RESPONSAVEIS order by nr_pf"));
    }
    // The query is closed and the old transaction committed before the query is opened again, so
    // that the new read starts afresh and sees persons saved since the last one.
    m_qryResponsaveis->fecha();
    if (m_transResponsaveis->ativa())
        m_transResponsaveis->confirma();
    TColecao::TentaAbrirDataSet(*m_qryResponsaveis);
    m_listaResponsaveis->removeRows(0, m_listaResponsaveis->rowCount());
    const QString textoAtual = m_dblcResponsavel->currentText();
    for (m_qryResponsaveis->primeiro(); !m_qryResponsaveis->eof(); m_qryResponsaveis->proximo()) {
        const QString base = m_qryResponsaveis->campo(QStringLiteral("NR_PF")).texto().trimmed();
        // The catalogue keeps the nine base digits without the two check digits, which are
        // calculated for display: "123456789" gets "09" and is shown as 123.456.789-09.
        auto *cpf = new QStandardItem(TNi::FormataCpf(base + TNi::CalculaDigitosCpf(base)));
        cpf->setData(base, Qt::UserRole);
        m_listaResponsaveis->appendRow(
            {cpf, new QStandardItem(m_qryResponsaveis->campo(QStringLiteral("NM_RESP")).texto())});
    }
    const QSignalBlocker bloqueio(m_dblcResponsavel);
    // Qt makes the first row current when rows enter an empty combo. No row is chosen here, or the
    // first person of the catalogue would look selected.
    m_dblcResponsavel->setCurrentIndex(-1);
    m_dblcResponsavel->setEditText(textoAtual);
}

// Compares only the first nine digits, the form in which the list keeps its keys: "123.456.789-09"
// is searched as "123456789". Wrong check digits therefore don't prevent a match; the result is -1
// when nobody has that base.
int TFrInformacoesZelm::LinhaDoCpf(const QString &texto) const
{
    const QString base = semSeparadores(texto).left(9);
    for (int linha = 0; linha < m_listaResponsaveis->rowCount(); ++linha)
        if (m_listaResponsaveis->item(linha, 0)->data(Qt::UserRole).toString() == base)
            return linha;
    return -1;
}

// Switches the sheet between a person and a company: labels, name limit (60 or 150), nature, the
// CPF answering for the CNPJ, and the event type, which only a person has. It runs on each opening
// because the same controls serve one declaration after another.
void TFrInformacoesZelm::AjustaLeiaute()
{
    const bool cpf = m_declaracao->GetContribuinte().GetTipo() == tniCpf;
    m_lbCpfCgc->setText(cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    m_lbNomeRazaoS->setText(cpf ? QStringLiteral("Nome") : QStringLiteral("Nome empresarial"));
    m_deNome->SetLimiteTexto(cpf ? 60 : 150);
    m_lbNatureza->setVisible(!cpf);
    m_edtNatureza->setVisible(!cpf);
    m_gbRespCnpj->setVisible(!cpf);
    m_lbTipoEvento->setVisible(cpf);
    m_cbTipoEvento->setVisible(cpf);
    // A person has no nature code to look up here, so 9 is passed to select the person's set of
    // rows.
    if (cpf)
        AjustaIndicadoresNatureza(9);
    else
        AjustaIndicadoresNatureza(m_declaracao->GetCodigoNatureza());
    const bool especial = m_declaracao->GetSituacaoEspecial();
    // The type and date of the event appear only in a declaration of special situation; otherwise
    // the row shows its answer alone.
    m_pnlEvento->setVisible(especial);
    MostraIndicadores();
    if (cpf)
        setTabOrder(m_cbTipoEvento, m_edDataEvento);
    setTabOrder(m_edDataEvento, m_rbNao);
    setTabOrder(m_rbNao, m_rbSim);
    setTabOrder(m_rbSim, m_deNrRecibo);
}

// Chooses which rows apply and in what order. Code 3, for example, shows Plano, FC, Depositario,
// Remessa and Especial, which are positions 1, 2, 3, 4 and 8 of Linhas. Codes outside the listed
// cases get the widest set, without the notarial row.
void TFrInformacoesZelm::AjustaIndicadoresNatureza(uint8_t codigo)
{
    std::vector<Linha> ordem;
    switch (codigo) {
    case 9:
        // A person declarant.
        ordem = {Notarial, Plano, Remessa, Especial};
        break;
    case 1:
    case 2:
        ordem = {Plano, Remessa, Especial};
        break;
    case 3:
    case 4:
        ordem = {Plano, FC, Depositario, Remessa, Especial};
        break;
    default:
        ordem = {Plano, FC, Depositario, Remessa, Ostensivo, Copa, Olimpiada, Especial};
        break;
    }
    auto *disposicao = static_cast<QVBoxLayout *>(m_linhas->layout());
    QList<QWidget *> paineis;
    // Takes each panel out of the layout and hides it, then collects them in table order so that
    // an enum value can index the list. removeWidget doesn't change the parent, so findChild still
    // finds the panels at the next opening.
    for (const TLinha &linha : Linhas) {
        QWidget *painel = m_linhas->findChild<QWidget *>(QString::fromLatin1(linha.painel));
        disposicao->removeWidget(painel);
        painel->setVisible(false);
        paineis << painel;
    }
    for (const Linha linha : ordem) {
        disposicao->addWidget(paineis.at(linha));
        paineis.at(linha)->setVisible(true);
    }
    // The rows that don't apply return to the end of the layout, still hidden, and take no space.
    // isVisibleTo is asked rather than isVisible because the sheet itself may not be shown yet, in
    // which case isVisible would be false for the chosen rows too.
    for (QWidget *painel : paineis)
        if (!painel->isVisibleTo(m_linhas))
            disposicao->addWidget(painel);
}

void TFrInformacoesZelm::MostraIndicadores()
{
    const TZelm &d = *m_declaracao;
    // One value for each entry of Linhas, in the same order; the loop below pairs them by index.
    const bool valores[] = {d.GetServicoNotarial(),
                            d.GetPlanoSaude(),
                            d.GetAdministradoraFundos(),
                            d.GetDepositariaJudicial(),
                            d.GetRemessa(),
                            d.GetSocioOstensivo(),
                            d.GetCopa(),
                            d.GetOlimpiada(),
                            d.GetSituacaoEspecial()};
    for (size_t i = 0; i < std::size(Linhas); ++i) {
        auto *painel = m_linhas->findChild<QWidget *>(QString::fromLatin1(Linhas[i].painel));
        painel->findChild<QLabel *>(QStringLiteral("lbValor"))->setText(TextoSimNao(valores[i]));
    }
}

// Binds the edits to objects inside the declaration, so what is typed there goes to the
// declaration without passing through this class. Encerra must undo it before those objects
// disappear.
void TFrInformacoesZelm::AssociaDeclarante()
{
    m_deCpfCnpj->SetDado(&m_declaracao->GetContribuinte());
    m_deNome->SetDado(&m_declaracao->GetContribuinte().Nome());
    m_deRespNoCnpj->SetDado(&m_declaracao->GetRespCnpj());
    m_deNrRecibo->SetDado(&m_declaracao->GetNrRecibo());
}

// Besides binding, it refreshes the texts, so it is called again whenever code has changed the
// person behind the edits' backs: after a row is copied, the person cleared or the header saved.
// The fax area code has no edit of its own; CopiaLinha fills it.
void TFrInformacoesZelm::AssociaResponsavel()
{
    TResponsavel &responsavel = m_declaracao->GetResponsavel();
    responsavel.Email().SetOpcional(true);
    m_deNomeResp->SetDado(&responsavel.Nome());
    m_deDDD->SetDado(&responsavel.Fone().Ddd());
    m_deTelefone->SetDado(&responsavel.Fone().Numero());
    m_deRamal->SetDado(&responsavel.Fone().Ramal());
    m_deFax->SetDado(&responsavel.Fax().Numero());
    m_deEmail->SetDado(&responsavel.Email());
    for (TZelmEdit *edit : {m_deNomeResp, m_deDDD, m_deTelefone, m_deRamal, m_deFax, m_deEmail})
        edit->AtualizaTexto();
}

// When the declarant is also the responsible person, the name is edited in one place only, the
// declarant's field, and this one becomes a read-only copy that Tab skips. It must run after each
// change of the responsible CPF, which is what decides the case.
void TFrInformacoesZelm::TravaNomeResp()
{
    const bool travado = ProprioResponsavel();
    m_deNomeResp->setReadOnly(travado);
    m_deNomeResp->setFocusPolicy(travado ? Qt::ClickFocus : Qt::StrongFocus);
    pintaEdit(m_deNomeResp, !travado);
    if (travado) {
        const QString nome = m_declaracao->GetContribuinte().Nome().GetTexto();
        if (m_declaracao->GetResponsavel().Nome().GetTexto() != nome) {
            m_declaracao->GetResponsavel().Nome().SetTextoTolerante(nome);
            m_deNomeResp->AtualizaTexto();
        }
    }
}

// Returns false both when nothing is open and when the save was refused; neither TErro nor a
// standard exception leaves it. Handlers that save on the way to something else ignore the answer,
// while ConfirmaEdicao and FrameExit use it to hold the user on the sheet.
bool TFrInformacoesZelm::SalvaCabecalho()
{
    if (m_declaracao == nullptr || m_colecao == nullptr)
        return false;
    try {
        m_colecao->SalvaDeclaracao(*m_declaracao);
    } catch (const TErro &erro) {
        erro.Exibe();
        return false;
    } catch (const std::exception &) {
        // The store has shown its own message.
        return false;
    }
    return true;
}

void TFrInformacoesZelm::LimpaResponsavel()
{
    TResponsavel &responsavel = m_declaracao->GetResponsavel();
    responsavel.Limpa();
    AssociaResponsavel();
}

// Fills the responsible person from the catalogue record behind a row. The list has only number
// and name, so the query is walked to the same base to read the rest. The row must be valid and
// AbreLista must not have run since it was obtained. Only the declaration changes: the caller
// shows the result with AssociaResponsavel.
void TFrInformacoesZelm::CopiaLinha(int linha)
{
    TResponsavel &responsavel = m_declaracao->GetResponsavel();
    const QString base = m_listaResponsaveis->item(linha, 0)->data(Qt::UserRole).toString();
    m_qryResponsaveis->primeiro();
    while (!m_qryResponsaveis->eof() &&
           m_qryResponsaveis->campo(QStringLiteral("NR_PF")).texto().trimmed() != base)
        m_qryResponsaveis->proximo();
    const auto campo = [this](const char *nome) {
        return m_qryResponsaveis->campo(QString::fromLatin1(nome)).texto().trimmed();
    };
    responsavel.Nome().SetTextoTolerante(campo("NM_RESP"));
    responsavel.Fone().Ddd().SetTextoTolerante(campo("ED_DDD"));
    responsavel.Fone().Numero().SetTextoTolerante(campo("ED_TELEFONE"));
    responsavel.Fone().Ramal().SetTextoTolerante(campo("ED_RAMAL"));
    // The list has one area code, the phone's.
    responsavel.Fax().Ddd().SetTextoTolerante(campo("ED_DDD"));
    responsavel.Fax().Numero().SetTextoTolerante(campo("ED_FAX"));
    responsavel.Email().SetTextoTolerante(campo("ED_EMAIL"));
}

// Takes the person picked from the list. Picking the person already in the declaration copies
// nothing, so phone or e-mail typed for this declaration are not replaced by the catalogue's.
void TFrInformacoesZelm::DblcResponsavelCloseUp(int linha)
{
    if (linha < 0 || m_declaracao == nullptr)
        return;
    // Saves the header with the outgoing person still in it, before the new number replaces them.
    // The choice goes on even if this save is refused.
    SalvaCabecalho();
    // Kept as a copy because AbreLista below removes the item it comes from; for the same reason
    // CopiaLinha has to run before that call.
    const QString cpf = m_listaResponsaveis->item(linha, 0)->text();
    TResponsavel &responsavel = m_declaracao->GetResponsavel();
    if (cpf != responsavel.GetNiFormatado()) {
        responsavel.SetNi(semSeparadores(cpf));
        CopiaLinha(linha);
    }
    AbreLista();
    m_dblcResponsavel->setEditText(cpf);
    AssociaResponsavel();
    TravaNomeResp();
}

// Commits the CPF typed in the box and returns false only when it is refused. An empty box clears
// the whole person, an unchanged number leaves the data alone, and a new number either brings the
// data from the catalogue or starts a blank person.
bool TFrInformacoesZelm::DblcResponsavelExit()
{
    if (m_declaracao == nullptr)
        return true;
    TResponsavel &responsavel = m_declaracao->GetResponsavel();
    const QString texto = m_dblcResponsavel->currentText().trimmed();
    if (texto.isEmpty()) {
        LimpaResponsavel();
        TravaNomeResp();
        return true;
    }
    if (texto != responsavel.GetNiFormatado()) {
        try {
            SalvaCabecalho();
            // The search uses the text as typed, so "12345678909" and "123.456.789-09" find the
            // same row.
            const int linha = LinhaDoCpf(texto);
            responsavel.SetNi(semSeparadores(texto));
            m_dblcResponsavel->setEditText(responsavel.GetNiFormatado());
            if (linha >= 0) {
                CopiaLinha(linha);
                SalvaCabecalho();
            } else {
                // Nobody in the catalogue has this number, so the previous person's name, phones
                // and e-mail are cleared; otherwise they would be stored under the new CPF.
                responsavel.Nome().SetTextoTolerante(QString());
                responsavel.Fone().Limpa();
                responsavel.Fax().Limpa();
                responsavel.Email().Limpa();
            }
            AssociaResponsavel();
        } catch (const TErro &erro) {
            // The combo takes the focus back with the text as typed.
            erro.Exibe();
            return false;
        }
    }
    TravaNomeResp();
    if (ProprioResponsavel() && responsavel.Nome().GetTexto().isEmpty()) {
        responsavel.Nome().SetTextoTolerante(m_declaracao->GetContribuinte().Nome().GetTexto());
        m_deNomeResp->AtualizaTexto();
    }
    return true;
}

// Copies the declarant's name to the responsible person at each keystroke when both are the same,
// so the read-only copy follows the typing.
void TFrInformacoesZelm::DeNomeChange()
{
    // An erased name is refused; the responsible person keeps the last one.
    if (!ProprioResponsavel() || m_deNome->text().trimmed().isEmpty())
        return;
    m_declaracao->GetResponsavel().Nome().SetTextoTolerante(m_deNome->text());
    m_deNomeResp->AtualizaTexto();
}

// Runs after the focus leaves the declarant's name: puts number and name in the window title,
// insists on a name, then brings the responsible person's copy into line.
void TFrInformacoesZelm::DeNomeExit(QWidget *)
{
    if (m_declaracao == nullptr)
        return;
    TContribuinte &declarante = m_declaracao->GetContribuinte();
    // window() returns the frame itself when it has no window around it, and then there is no
    // title to update.
    if (QWidget *principal = window(); principal != nullptr && principal != this)
        AtualizaTituloPrograma(principal, declarante.GetNiFormatado() + QStringLiteral(" - ") +
                                              declarante.Nome().GetTexto());
    // A name erased is refused by the field's commit, which keeps the stored
    // one: only a name never given is reported here.
    if (declarante.Nome().GetTexto().trimmed().isEmpty()) {
        const uint16_t codigo = declarante.GetTipo() == tniCnpj ? MensagemNomeEmpresa : MensagemNomePessoa;
        m_deNome->setFocus();
        TErroEdit::SetCodigo(codigo);
        TErro::ExibeMensagem(TErro::FormataMensagem(codigo, QString()), TErro::Erro, TErro::BotoesOk, 0);
        return;
    }
    // DeNomeChange copied the raw text as it was typed; here the name the declaration really holds
    // is compared, so any difference left between the two is removed.
    if (ProprioResponsavel() &&
        m_declaracao->GetResponsavel().Nome().GetTexto() != declarante.Nome().GetTexto()) {
        m_declaracao->GetResponsavel().Nome().SetTextoTolerante(declarante.Nome().GetTexto());
        m_deNomeResp->AtualizaTexto();
    }
}

// Carries the name the other way, from the responsible person to the declarant, when both are the
// same. An empty name is not carried over, so it can't erase the declarant's.
void TFrInformacoesZelm::DeNomeRespExit(QWidget *destino)
{
    if (m_declaracao == nullptr)
        return;
    TResponsavel &responsavel = m_declaracao->GetResponsavel();
    const QString nome = responsavel.Nome().GetTexto();
    if (ProprioResponsavel() && !nome.isEmpty() &&
        nome != m_declaracao->GetContribuinte().Nome().GetTexto()) {
        m_declaracao->GetContribuinte().Nome().SetTextoTolerante(nome);
        m_deNome->AtualizaTexto();
    }
    if (nome.isEmpty() && !responsavel.GetNi().isEmpty()) {
        TErro::ExibeMensagem(TErro::FormataMensagem(MensagemNomeResp, QString()), TErro::Erro,
                             TErro::BotoesOk, 0);
        // After the message, the focus returns only if the user was going to another edit of this
        // group, such as the DDD. Going to the CPF combo or out of the group is allowed, so the
        // number itself can be corrected or cleared. The early return also skips the save in
        // GbExit.
        if (destino != nullptr && destino->parentWidget() == m_deNomeResp->parentWidget() &&
            qobject_cast<TZelmEdit *>(destino) != nullptr) {
            m_deNomeResp->setFocus();
            return;
        }
    }
    GbExit();
}

// Saves the header and reads the list again, so it shows what the catalogue holds after the save.
// Encerra drops the query, so a late call on a closed sheet stops at the first test.
void TFrInformacoesZelm::GbExit()
{
    if (!m_qryResponsaveis || m_declaracao == nullptr || m_colecao == nullptr)
        return;
    SalvaCabecalho();
    AbreLista();
    // An empty list has nothing to choose from, so its drop-down is disabled; the CPF can still be
    // typed.
    m_dblcResponsavel->view()->setEnabled(m_listaResponsaveis->rowCount() > 0);
    AssociaResponsavel();
}

// Makes the declaration type, "R" or "O", follow the buttons and opens or closes the receipt
// number with it. Inicia calls it as well, to set up the fields without the message.
void TFrInformacoesZelm::RbRetificadoraClick()
{
    if (m_declaracao == nullptr)
        return;
    if (m_rbSim->isChecked()) {
        m_declaracao->SetTipoDeclaracao(QStringLiteral("R"));
        if (m_carregado) {
            const QString ano = m_declaracao->GetAnoCalendario();
            // The years are compared as text, which orders them correctly because they have four
            // digits: "1998" is before "1999" and gets the message for old years, while "1999" and
            // later get the one for a person or a company.
            const QString texto =
                ano < QStringLiteral("1999")
                    ? TErro::FormataMensagem(MensagemRetificadoraAntiga, ano)
                    : TErro::FormataMensagem(m_declaracao->GetContribuinte().GetTipo() == tniCpf
                                                 ? MensagemRetificadoraCpf
                                                 : MensagemRetificadoraCnpj,
                                             QString());
            TErro::ExibeMensagem(texto, TErro::Aviso, TErro::BotoesOk, 0);
        }
        m_deNrRecibo->setEnabled(true);
        pintaEdit(m_deNrRecibo, true);
    } else {
        m_declaracao->SetTipoDeclaracao(QStringLiteral("O"));
        // An original declaration has no receipt to refer to, so the number is erased from the
        // declaration and from the edit. Choosing "Sim" again starts with an empty field; the
        // earlier number is not kept.
        m_declaracao->GetNrRecibo().SetTextoTolerante(QString());
        m_deNrRecibo->clear();
        m_deNrRecibo->setEnabled(false);
        pintaEdit(m_deNrRecibo, false);
    }
}

// A date committed, however the field is left (Tab, a click, a command, a
// way out): the question of the months it removes is the commit's own, so
// it comes before any question of the way out, and "Não" (or nobody
// answering, as at a signal) leaves the event date and what is stored as
// they were.
void TFrInformacoesZelm::EdDataEventoChange()
{
    if (m_declaracao == nullptr)
        return;
    const QDate dia = m_edDataEvento->Data();
    // Clearing the date only marks the declaration as having none: nothing is asked, and the
    // stored months are not touched.
    if (dia.isNull()) {
        m_declaracao->SetDataEvento(DataZero);
        return;
    }
    // Empty text and DataZero both mean no date, so they are made equal before the comparison.
    const QString anterior =
        m_declaracao->GetDataEvento().isEmpty() ? DataZero : m_declaracao->GetDataEvento();
    const QString texto = dia.toString(FormatoData);
    // The same date again asks nothing. This also ends the call that may come from putting the
    // earlier date back at the bottom of the method.
    if (texto == anterior)
        return;
    // No month follows December, so there is nothing to remove and no question: 15/12 is applied
    // at once, while 10/05 asks first, naming month 5.
    if (dia.month() == 12) {
        AplicaDataEvento(dia);
        return;
    }
    const int32_t resposta =
        TErro::ExibeMensagem(TErro::FormataMensagem(MensagemExclusao, NomeMes(dia.month()).toLower()),
                             TErro::Confirmacao, TErro::BotoesSimNao, 0);
    if (resposta == RespostaSim) {
        AplicaDataEvento(dia);
        return;
    }
    // The declaration still has the earlier date, so only the edit goes back: to empty if there
    // was none, otherwise to the date parsed from the stored text.
    m_edDataEvento->SetData(anterior == DataZero ? QDate() : QDate::fromString(anterior, FormatoData));
}

// The order matters: the date enters the declaration, the collection records it with the removal
// of the later months, and only then does the host reload, so that it reads what is left. Callers
// have already checked m_declaracao and, where needed, have the user's consent.
void TFrInformacoesZelm::AplicaDataEvento(const QDate &dia)
{
    const Ampulheta espera;
    m_declaracao->SetDataEvento(dia.toString(FormatoData));
    if (m_colecao != nullptr)
        m_colecao->GravaDataEncerramento(*m_declaracao, dia);
    // What was removed must not come back from memory on the next save.
    if (m_host != nullptr)
        m_host->RecarregaAposEncerramento();
}

// Called before a command that needs the sheet stored. False means the command must not go on: the
// field in hand was refused, nothing is open, or the header could not be saved.
bool TFrInformacoesZelm::ConfirmaEdicao()
{
    // The field in hand on this sheet (an edit, the date, the responsible
    // person's CPF) is stored or refused first, also when the user left it
    // for the menu bar or a menu.
    QWidget *ativo = TRegraSaida::FocoDeixado(this);
    // A field is committed only if the focus was left inside this sheet; a field of another sheet
    // is not this one's to confirm.
    if (ativo != nullptr && isAncestorOf(ativo)) {
        ICampoEmEdicao *campo = ICampoEmEdicao::DoFoco(this);
        if (campo != nullptr && !campo->ConfirmaCampo())
            return false;
    }
    if (m_declaracao == nullptr || m_colecao == nullptr)
        return false;
    if (!SalvaCabecalho()) {
        // Brings the user back to the field they were on, since the command may have been chosen
        // from a menu that took the focus away.
        if (ativo != nullptr && isAncestorOf(ativo))
            ativo->setFocus();
        return false;
    }
    return true;
}

void TFrInformacoesZelm::FrameExit(QWidget *)
{
    if (m_declaracao == nullptr)
        return;
    // The year indicators follow each setter of the declaration already.
    QWidget *deixado = QApplication::focusWidget();
    if (!SalvaCabecalho() && deixado != nullptr)
        deixado->setFocus();
}
