/*
 * Builds the controls of the accumulated-income sheet and ties them to the actions of TfrmRra.
 * CriaControles runs first, from the constructor, and LigaEventos after it, because the events are
 * registered on the controls it made. Clicks go straight to the actions, while focus changes pass
 * through TTransicoesFoco: fields complete the item as they are left, and the identification panel
 * and the grid store it. Enter walks the same focus chain that the tab order sets up. The exit
 * handlers check m_encerrando, which the destructor raises.
 */
#include "annexes/rra/FrmRra.h"

#include "domain/anexos/Rra.h"

#include "editing/TransicoesFoco.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/EditData.h"
#include "shell/controles/LarguraTexto.h"
#include "shell/controles/ZelmButton.h"
#include "shell/controles/ZelmEdit.h"
#include "shell/controles/ZelmGridRra.h"

#include <QApplication>
#include <QCheckBox>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Help context given to the sheet and its edits through the "contextoAjuda" property.
constexpr int32_t Contexto = 15000;
// The report date has no message of its own: the program's one for a date.
constexpr uint16_t MensagemDataInvalida = 254;

// A child widget does not paint its own Window colour by default, so the automatic fill is
// switched on along with the palette.
void Pinta(QWidget *widget, const QColor &fundo, const QColor &texto = CoresZelm::Texto)
{
    widget->setAutoFillBackground(true);
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, fundo);
    paleta.setColor(QPalette::WindowText, texto);
    widget->setPalette(paleta);
}

// The parent owns the label. Without a name the object name stays empty, as for captions that no
// code looks up.
QLabel *Rotulo(QWidget *pai, const QString &texto, const char *nome = nullptr)
{
    auto *rotulo = new QLabel(texto, pai);
    if (nome)
        rotulo->setObjectName(QString::fromLatin1(nome));
    return rotulo;
}

// A label in bold and in the title colour, heading a group of fields. Its own palette and font
// keep it apart from the sheet's.
QLabel *Secao(QWidget *pai, const QString &texto, const char *nome = nullptr)
{
    QLabel *rotulo = Rotulo(pai, texto, nome);
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    rotulo->setFont(fonte);
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, CoresZelm::Titulo);
    rotulo->setPalette(paleta);
    return rotulo;
}

// Makes an edit with the sheet's common settings; limite is the longest text in characters.
// Binding it to a part of the item is left to Inicializa.
TZelmEdit *Edit(QWidget *pai, const char *nome, int limite, TTipoDeDado tipo)
{
    auto *edit = new TZelmEdit(pai);
    edit->setObjectName(QString::fromLatin1(nome));
    edit->SetTipoDeDado(tipo);
    edit->SetLimiteTexto(limite);
    edit->SetAutoAvanco(true);
    edit->setProperty("contextoAjuda", Contexto);
    return edit;
}

} // namespace

// Captions and hints are read as UTF-8 for their accents, object names as Latin-1. The width is
// the caption's plus 12, but at least 30: a caption 8 wide gives 30, one 50 wide gives 62.
TZelmButton *TfrmRra::Botao(QWidget *pai, const char *nome, const char *dica, const char *texto)
{
    auto *botao = new TZelmButton(QString::fromUtf8(texto), pai);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setToolTip(QString::fromUtf8(dica));
    // A narrow window squeezes the row of buttons, never a caption; the
    // style's own width for a text button, wider than its caption, would
    // widen the sheet past the window's opening size.
    botao->setMinimumSize(std::max(30, botao->fontMetrics().horizontalAdvance(botao->text()) + 12), 26);
    return botao;
}

// Lays out the sheet once, for the kind in m_tipo. Qt's parents own the widgets, so the member
// pointers stay valid as long as the sheet and nothing here is deleted by hand.
void TfrmRra::CriaControles()
{
    setObjectName(m_tipo == 1 ? QStringLiteral("frmRraDeclarante") : QStringLiteral("frmRraJustica"));
    setProperty("contextoAjuda", Contexto);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(9);
    // Set on the sheet, the font reaches the children by inheritance; the title sets its own size
    // below.
    setFont(fonte);
    Pinta(this, CoresZelm::Janela);
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(8, 4, 8, 8);

    m_pnlTitulo = new QLabel(QStringLiteral("Rendimentos recebidos acumuladamente"), this);
    m_pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont fonteTitulo(QStringLiteral("Arial"));
    fonteTitulo.setPointSize(11);
    m_pnlTitulo->setFont(fonteTitulo);
    QPalette paletaTitulo = m_pnlTitulo->palette();
    paletaTitulo.setColor(QPalette::WindowText, CoresZelm::DeValor(0x522D00));
    m_pnlTitulo->setPalette(paletaTitulo);
    principal->addWidget(m_pnlTitulo);

    m_pnlBeneficiario = new QWidget(this);
    m_pnlBeneficiario->setObjectName(QStringLiteral("pnlBeneficiario"));
    Pinta(m_pnlBeneficiario, CoresZelm::Janela);
    auto *grade = new QGridLayout(m_pnlBeneficiario);
    grade->setContentsMargins(4, 2, 4, 2);
    grade->setVerticalSpacing(2);
    QWidget *p = m_pnlBeneficiario;
    // The row is advanced by the last widget placed in it: the "CPF" and "Nome" captions go in row
    // 1 with linha, the counter joins them with linha++, and the edits land in row 2. A new widget
    // in a row must keep to this or the rows after it overlap.
    int linha = 0;
    grade->addWidget(Secao(p, QStringLiteral("  Identificação do beneficiário")), linha++, 0, 1, 4);
    grade->addWidget(Rotulo(p, QStringLiteral("CPF")), linha, 0);
    grade->addWidget(Rotulo(p, QStringLiteral("Nome")), linha, 1, 1, 2);
    m_lblContadorBeneficiario = Rotulo(p, QStringLiteral("1/1"), "lblContadorBeneficiario");
    m_lblContadorBeneficiario->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(m_lblContadorBeneficiario, linha++, 3);
    // Eleven digits is the full length of a CPF without its punctuation.
    m_edtCpfBeneficiario = Edit(p, "edtCpfBeneficiario", 11, TTipoDeDado::ApenasNumeros);
    m_edtCpfBeneficiario->setFixedWidth(130);
    m_edtNomeBeneficiario = Edit(p, "edtNomeBeneficiario", 60, TTipoDeDado::AlfaNumerico);
    grade->addWidget(m_edtCpfBeneficiario, linha, 0);
    grade->addWidget(m_edtNomeBeneficiario, linha++, 1, 1, 3);

    grade->addWidget(Rotulo(p, QStringLiteral("Código de receita")), linha, 0);
    grade->addWidget(Rotulo(p, QStringLiteral("Descrição")), linha++, 1);
    m_cmbCodReceita = new QComboBox(p);
    m_cmbCodReceita->setObjectName(QStringLiteral("cmbCodReceita"));
    m_cmbCodReceita->addItem(QStringLiteral("1889"));
    // The combo holds a single code and is there to be read, not chosen. Exclui also takes its
    // text for the deletion question.
    m_cmbCodReceita->setEnabled(false);
    m_cmbCodReceita->setToolTip(
        QStringLiteral("Código de receita.  Para descrição completa consulte a ajuda."));
    m_edtDescricaoCodReceita = new QLineEdit(QStringLiteral("Rendimentos recebidos acumuladamente"), p);
    m_edtDescricaoCodReceita->setObjectName(QStringLiteral("edtDescricaoCodReceita"));
    m_edtDescricaoCodReceita->setReadOnly(true);
    m_edtDescricaoCodReceita->setEnabled(false);
    // Disabled and without a focus policy, the description is passed over by Tab and by
    // AvancaComEnter.
    m_edtDescricaoCodReceita->setFocusPolicy(Qt::NoFocus);
    AjustaCaixaAoTexto(*m_edtDescricaoCodReceita);
    grade->addWidget(m_cmbCodReceita, linha, 0);
    grade->addWidget(m_edtDescricaoCodReceita, linha, 1, 1, 2);

    m_pnlControleRra = new QWidget(p);
    m_pnlControleRra->setObjectName(QStringLiteral("pnlControleRra"));
    // The panel itself has to accept the focus: Navega sends it here before saving, and it has a
    // place in the tab order.
    m_pnlControleRra->setFocusPolicy(Qt::StrongFocus);
    auto *botoes = new QHBoxLayout(m_pnlControleRra);
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->setSpacing(2);
    QWidget *c = m_pnlControleRra;
    m_btnPesquisa = Botao(c, "btnPesquisaBeneficiario", "Pesquisar beneficiário", "?");
    m_btnPrimeiro = Botao(c, "btnPrimeiroBeneficiarioAtivo", "Primeiro beneficiário", "|<");
    m_btnAnterior = Botao(c, "btnAnteriorBeneficiarioAtivo", "Beneficiário anterior", "<");
    m_btnProximo = Botao(c, "btnProximoBeneficiarioAtivo", "Próximo beneficiário", ">");
    m_btnUltimo = Botao(c, "btnUltimoBeneficiarioAtivo", "Último beneficiário", ">|");
    m_btnInclui = Botao(c, "btnIncluiBeneficiario", "Inclui beneficiário", "+");
    m_btnExclui = Botao(c, "btnExcluiBeneficiario", "Exclui beneficiário", "-");
    m_btnDesfaz =
        Botao(c, "btnDesfazBeneficiario", "Desfaz as últimas alterações do beneficiáro", "Desfazer");
    // Desfazer cancels what is typed: the field it takes the focus from is
    // left unchecked, and what it holds, a refused text too, is dropped with
    // the rest, as on the beneficiaries sheet.
    m_btnDesfaz->SetModalResult(mrCancel);
    // The order of this list is the order of the buttons on screen.
    for (TZelmButton *botao : {m_btnPesquisa, m_btnPrimeiro, m_btnAnterior, m_btnProximo, m_btnUltimo,
                               m_btnInclui, m_btnExclui, m_btnDesfaz})
        botoes->addWidget(botao);
    grade->addWidget(m_pnlControleRra, linha++, 3, Qt::AlignRight);

    grade->addWidget(Rotulo(p, QStringLiteral("Natureza do rendimento recebido acumuladamente")), linha++, 0,
                     1, 4);
    m_edtNaturezaRra = Edit(p, "edtNaturezaRra", 50, TTipoDeDado::AlfaNumerico);
    grade->addWidget(m_edtNaturezaRra, linha++, 0, 1, 3);

    // The kind changes the wording alone: for the declarant's items the captions also mention a
    // "requerimento". The fields and their limits are the same for both.
    const bool declarante = m_tipo == TkroRra::TipoDeclarante;
    m_lblIdentificacaoProcesso = Secao(p,
                                       declarante ? QStringLiteral("Identificação do processo/requerimento")
                                                  : QStringLiteral("Identificação do processo"),
                                       "lblIdentificacaoProcesso");
    grade->addWidget(m_lblIdentificacaoProcesso, linha++, 0, 1, 4);
    m_lblNrProcesso = Rotulo(p,
                             declarante ? QStringLiteral("Número do processo/requerimento")
                                        : QStringLiteral("Número do processo"),
                             "lblNrProcesso");
    grade->addWidget(m_lblNrProcesso, linha++, 0, 1, 2);
    m_edtNrProcesso = Edit(p, "edtNrProcesso", 20, TTipoDeDado::AlfaNumerico);
    grade->addWidget(m_edtNrProcesso, linha++, 0, 1, 2);

    grade->addWidget(Secao(p, QStringLiteral("Identificação do advogado/escritório de advocacia")), linha++,
                     0, 1, 4);
    grade->addWidget(Rotulo(p, QStringLiteral("CPF/CNPJ")), linha, 0);
    grade->addWidget(Rotulo(p, QStringLiteral("Nome/Nome empresarial")), linha++, 1, 1, 2);
    // Fourteen digits fit a CNPJ, the longer of the two numbers accepted here; a CPF takes eleven.
    m_edtNIAdvogado = Edit(p, "edtNIAdvogado", 14, TTipoDeDado::ApenasNumeros);
    m_edtNIAdvogado->setFixedWidth(130);
    // The limit starts at the longer one, for a firm's name, and is set again in LigaEventos each
    // time the field is entered.
    m_edtNomeAdvogado = Edit(p, "edtNomeAdvogado", 150, TTipoDeDado::AlfaNumerico);
    auto *pnlControleAdvogado = new QWidget(p);
    pnlControleAdvogado->setObjectName(QStringLiteral("pnlControleAdvogado"));
    auto *botoesAdvogado = new QHBoxLayout(pnlControleAdvogado);
    botoesAdvogado->setContentsMargins(0, 0, 0, 0);
    // Both buttons follow the lawyer's number: HabilitaBotoes turns them off while it is empty.
    m_btnExcluiAdvogado =
        Botao(pnlControleAdvogado, "btnExcluiAdvogado", "Exclui o advogado do processo atual", "-");
    m_btnDesfazAdvogado = Botao(pnlControleAdvogado, "btnDesfazAdvogado",
                                "Desfaz as últimas alterações no campo advogado do processo", "Desfazer");
    botoesAdvogado->addWidget(m_btnExcluiAdvogado);
    botoesAdvogado->addWidget(m_btnDesfazAdvogado);
    grade->addWidget(m_edtNIAdvogado, linha, 0);
    grade->addWidget(m_edtNomeAdvogado, linha, 1, 1, 2);
    grade->addWidget(pnlControleAdvogado, linha++, 3, Qt::AlignRight);

    // The row has a panel of its own so that Inicializa can hide it in one step when the declarant
    // is not a company.
    m_pnlMolestia = new QWidget(p);
    m_pnlMolestia->setObjectName(QStringLiteral("pnlMolestia"));
    auto *molestia = new QHBoxLayout(m_pnlMolestia);
    molestia->setContentsMargins(0, 4, 0, 0);
    m_chkMolestia = new QCheckBox(
        QStringLiteral("Beneficiário é portador de moléstia grave atestada por laudo médico"), m_pnlMolestia);
    m_chkMolestia->setObjectName(QStringLiteral("chkMolestia"));
    m_cmbDataMolestia = new TEditData(m_pnlMolestia);
    m_cmbDataMolestia->setObjectName(QStringLiteral("cmbDataMolestia"));
    // The same message serves for both of the box's arguments.
    m_cmbDataMolestia->SetMensagens(MensagemDataInvalida, MensagemDataInvalida);
    m_cmbDataMolestia->setFixedWidth(m_cmbDataMolestia->minimumWidth());
    molestia->addWidget(m_chkMolestia);
    molestia->addSpacing(16);
    molestia->addWidget(
        Rotulo(m_pnlMolestia, QStringLiteral("Data atribuída pelo laudo"), "lblDataMolestia"));
    molestia->addWidget(m_cmbDataMolestia);
    // The stretch takes the spare width, so the box, the caption and the date stay together on the
    // left.
    molestia->addStretch();
    grade->addWidget(m_pnlMolestia, linha++, 0, 1, 4);
    // The two middle columns share the extra width, which goes to the names; the numbers and the
    // buttons keep theirs.
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(2, 1);
    principal->addWidget(m_pnlBeneficiario);

    m_grade = new TZelmGridRra(this);
    m_grade->setObjectName(QStringLiteral("ZelmGridRra1"));
    m_grade->setMinimumHeight(269);
    // Both kinds of amounts start hidden. Inicializa decides on the exempt part, and
    // HabilitaDataLaudo on the illness amounts.
    m_grade->SetMostraMolestia(false);
    m_grade->SetMostraParcelaIsenta(false);
    // With a stretch of 1 the grid takes the height left over by the title and the panel.
    principal->addWidget(m_grade, 1);

    // Each call places the second control after the first, so the calls form a chain and have to
    // run in this order. AvancaComEnter walks the same chain, which means a change here moves
    // Enter as well as Tab.
    setTabOrder(m_edtCpfBeneficiario, m_edtNomeBeneficiario);
    setTabOrder(m_edtNomeBeneficiario, m_pnlControleRra);
    setTabOrder(m_pnlControleRra, m_edtNaturezaRra);
    setTabOrder(m_edtNaturezaRra, m_edtNrProcesso);
    setTabOrder(m_edtNrProcesso, m_edtNIAdvogado);
    setTabOrder(m_edtNIAdvogado, m_edtNomeAdvogado);
    setTabOrder(m_edtNomeAdvogado, m_chkMolestia);
    setTabOrder(m_chkMolestia, m_cmbDataMolestia);
    setTabOrder(m_cmbDataMolestia, m_grade);
    // Comes last because it works on the date box and the grid made above. It also reads m_rra,
    // which the constructor has already created, and binds no item to the grid while m_dao is
    // null.
    HabilitaDataLaudo();
}

// Connects the buttons and registers the focus handlers. Runs once, after CriaControles: a second
// run would connect the buttons twice and make a click act twice.
void TfrmRra::LigaEventos()
{
    connect(m_btnPrimeiro, &QAbstractButton::clicked, this, [this] { Navega(Movimento::Primeiro); });
    connect(m_btnAnterior, &QAbstractButton::clicked, this, [this] { Navega(Movimento::Anterior); });
    connect(m_btnProximo, &QAbstractButton::clicked, this, [this] { Navega(Movimento::Proximo); });
    connect(m_btnUltimo, &QAbstractButton::clicked, this, [this] { Navega(Movimento::Ultimo); });
    connect(m_btnInclui, &QAbstractButton::clicked, this, [this] { Inclui(); });
    connect(m_btnExclui, &QAbstractButton::clicked, this, [this] { Exclui(); });
    // The focus goes to the CPF after undoing, so the user starts again from the restored item's
    // first field.
    connect(m_btnDesfaz, &QAbstractButton::clicked, this, [this] {
        DesfazAlteracoes();
        m_edtCpfBeneficiario->setFocus();
    });
    connect(m_btnPesquisa, &QAbstractButton::clicked, this, [this] { Pesquisa(); });
    connect(m_btnExcluiAdvogado, &QAbstractButton::clicked, this, [this] { ExcluiAdvogado(); });
    connect(m_btnDesfazAdvogado, &QAbstractButton::clicked, this, [this] { DesfazAdvogado(); });
    // Qt emits clicked for the user's action and not for setChecked, so MostraMolestia can set the
    // box for a loaded item without writing back to it.
    connect(m_chkMolestia, &QAbstractButton::clicked, this, [this] { MolestiaClicada(); });

    // Nothing runs once the window is going: its parts may be gone already.
    const auto saida = [this](void (TfrmRra::*acao)()) {
        // Turns a method without arguments into an exit handler that ignores where the focus goes.
        // The method pointer is captured by value, as the handler outlives this function.
        return [this, acao](QWidget *) {
            if (!m_encerrando)
                (this->*acao)();
        };
    };
    // Unlike the others, this handler passes the destination on, since GravaAoSair decides by it
    // whether to store the item.
    const auto gravaAoSair = [this](QWidget *destino) {
        if (!m_encerrando)
            GravaAoSair(destino);
    };
    TTransicoesFoco &transicoes = TTransicoesFoco::Instancia();
    // The panel and the grid are the two parts of the sheet; going from one to the other is what
    // stores the item. The empty argument means nothing is done on entry.
    transicoes.Registra(m_pnlBeneficiario, {}, gravaAoSair);
    transicoes.Registra(m_grade, {}, gravaAoSair);
    transicoes.Registra(m_edtCpfBeneficiario, {}, saida(&TfrmRra::CpfSaiu));
    transicoes.Registra(m_edtNIAdvogado, {}, saida(&TfrmRra::NiAdvogadoSaiu));
    transicoes.Registra(
        m_edtNomeAdvogado,
        [this] {
            // The limit follows the lawyer's type at the moment of entry: 60 characters for a CPF,
            // 150 otherwise. Setting it on entry picks up a number typed just before in the
            // neighbouring field.
            if (!m_encerrando)
                m_edtNomeAdvogado->SetLimiteTexto(m_rra->Advogado().GetTipo() == tniCpf ? 60 : 150);
        },
        saida(&TfrmRra::HabilitaBotoes));
    transicoes.Registra(m_edtNrProcesso, {}, saida(&TfrmRra::ProcessoSaiu));
    // Also run on leaving the box, so that an item whose indicator is still empty gets "N" even if
    // the box was not clicked.
    transicoes.Registra(m_chkMolestia, {}, saida(&TfrmRra::MolestiaClicada));
    // The date is taken both on leaving and on the box's own signal. Whichever comes second finds
    // the text already equal and writes nothing.
    transicoes.Registra(m_cmbDataMolestia, {}, saida(&TfrmRra::DataSaiu));
    connect(m_cmbDataMolestia, &TEditData::DataAlterada, this, &TfrmRra::DataSaiu);
    // Enter is handled by the six text edits; each passes itself as the starting point of the
    // walk.
    for (TZelmEdit *edit : {m_edtCpfBeneficiario, m_edtNomeBeneficiario, m_edtNaturezaRra, m_edtNrProcesso,
                            m_edtNIAdvogado, m_edtNomeAdvogado})
        edit->OnPressEnter = [this](TZelmCustomEdit *sender) { AvancaComEnter(sender); };
}

// Enter moves to the next control of the window, Shift+Enter to the
// previous one; the grid keeps its own Enter.
void TfrmRra::AvancaComEnter(QWidget *atual)
{
    // Read from the keyboard state at the time of the call, as the edit passes on itself but not
    // the key event.
    const bool frente = !(QApplication::keyboardModifiers() & Qt::ShiftModifier);
    QWidget *proximo = atual;
    // The focus chain is a ring over the whole window, so the walk skips controls outside this
    // sheet, hidden or disabled ones, and those Tab would not reach, such as the date box while
    // the illness is unticked. It steps before testing and ends on coming back to the start, so it
    // finishes even when no other control qualifies.
    do {
        proximo = frente ? proximo->nextInFocusChain() : proximo->previousInFocusChain();
    } while (proximo != atual && !(isAncestorOf(proximo) && proximo->isVisible() && proximo->isEnabled() &&
                                   (proximo->focusPolicy() & Qt::TabFocus)));
    // Back at the start means there is nowhere to go, and the focus stays. Otherwise it is passed
    // with Tab's own reason, so the next control is entered as it would be by Tab or Shift+Tab.
    if (proximo != atual)
        proximo->setFocus(frente ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
