/*
 * Builds the health plan sheet, binds its operator and holder fields to the declaration's objects,
 * and decides when what was typed gets checked and stored. Inicializa must supply a declaration
 * before the focus handling does anything. From then on MudouFoco drives the work: the field left
 * is checked by SaiDoCampo, the panel left is stored by SaiDoPainel, and the panel reached is
 * prepared by EntraNoPainel. ConfirmaEdicao runs the same field and panel checks on request,
 * without a focus move. Both paths share m_painelAtual, the panel still owing a store, and
 * m_tratandoFoco, which keeps focus moves made by the sheet itself from starting the process
 * again.
 */
#include "annexes/health_plans/FrmPlanoSaude.h"

#include "annexes/health_plans/FrDependentesPlanoSaude.h"
#include "annexes/health_plans/MensagensPlanoSaude.h"
#include "domain/declaracao/Zelm.h"
#include "editing/TransicoesFoco.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/RegraSaida.h"
#include "shell/controles/ZelmEdit.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// The label belongs to its Qt parent, so callers only place it in a layout. The object name is set
// apart from the visible text, so the caption can change without changing the name.
QLabel *Titulo(const QString &texto, const QString &nome, QWidget *pai, int pontos)
{
    auto *rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    QFont fonte(QStringLiteral("Arial"), pontos);
    fonte.setBold(true);
    rotulo->setFont(fonte);
    rotulo->setStyleSheet(QStringLiteral("color: %1;").arg(CoresZelm::Titulo.name()));
    return rotulo;
}

// Creates a field with no data behind it: LigaCampos attaches the object it edits later, and
// detaches it before that object is destroyed. The type and the text limit stay with the field
// across those rebinds.
TZelmEdit *NovoCampo(const QString &nome, TTipoDeDado tipo, int limite, QWidget *pai)
{
    auto *edit = new TZelmEdit(pai);
    edit->setObjectName(nome);
    edit->SetTipoDeDado(tipo);
    edit->SetLimiteTexto(limite);
    // Enter moves on only once something was typed.
    edit->OnPressEnter = [](TZelmCustomEdit *campo) {
        if (!campo->text().isEmpty())
            campo->AvancaFoco();
    };
    return edit;
}

TBotaoPainel *Botao(const QString &legenda, const QString &nome, const QString &dica, QWidget *pai)
{
    auto *botao = new TBotaoPainel(legenda, pai);
    botao->setObjectName(nome);
    botao->setToolTip(dica);
    // A click must not take the focus from the field being edited. If it did, MudouFoco would see
    // a field being left and could store the panel before the button's own action ran.
    botao->setFocusPolicy(Qt::NoFocus);
    return botao;
}

// Installs the layout on the panel given, buttons from left to right in the order of the list. The
// stretch pushes the counter to the right edge; a null counter leaves just the buttons.
QHBoxLayout *LinhaBotoes(QWidget *painel, std::initializer_list<TBotaoPainel *> botoes, QLabel *contador)
{
    auto *linha = new QHBoxLayout(painel);
    linha->setContentsMargins(4, 2, 4, 2);
    for (TBotaoPainel *botao : botoes)
        linha->addWidget(botao);
    linha->addStretch();
    if (contador != nullptr)
        linha->addWidget(contador);
    return linha;
}

} // namespace

TfrmPlanoSaude::TfrmPlanoSaude(QWidget *pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("frmPlanoSaude"));
    CriaControles();
    // Through the sheets' dispatcher, which passes no widget a message's
    // loop has deleted meanwhile.
    m_conexaoFoco = connect(&TTransicoesFoco::Instancia(), &TTransicoesFoco::FocoMudado, this,
                            &TfrmPlanoSaude::MudouFoco);
}

// The focus connection goes first, so that focus changes caused by closing the editor or deleting
// the child widgets cannot reach MudouFoco in a window already half destroyed. Encerra runs here,
// while the window is still whole, because the dependants' panel holds a reference to it and is
// itself deleted later, by the QWidget destructor.
TfrmPlanoSaude::~TfrmPlanoSaude()
{
    disconnect(m_conexaoFoco);
    m_dependentes->Encerra();
}

// Runs once, from the constructor. Every widget made here has a Qt parent inside this window, so
// the member pointers are plain references and need no delete. The fields are created unbound, and
// the buttons are wired at the end, when all of them exist.
void TfrmPlanoSaude::CriaControles()
{
    // A child widget does not paint its own Window colour unless this is on; without it the
    // palette set below would not show as the background.
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    setPalette(paleta);
    setFont(QFont(QStringLiteral("Arial"), 9));

    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(8, 6, 8, 6);
    principal->setSpacing(4);
    principal->addWidget(Titulo(QStringLiteral("Plano privado de assistência à saúde - coletivo empresarial"),
                                QStringLiteral("pnlTitulo"), this, 11));

    // Operator.
    principal->addWidget(Titulo(QStringLiteral("  Identificação da operadora"),
                                QStringLiteral("pnlTitularOperadora"), this, 9));
    m_pnlOperadora = new QFrame(this);
    m_pnlOperadora->setObjectName(QStringLiteral("pnlOperadora"));
    auto *gradeOperadora = new QGridLayout(m_pnlOperadora);
    gradeOperadora->setContentsMargins(4, 0, 4, 0);
    m_edtCNPJOperadora =
        NovoCampo(QStringLiteral("edtCNPJOperadora"), TTipoDeDado::ApenasNumeros, 14, m_pnlOperadora);
    // Seven characters leave room for the stored form, six digits and a hyphen. MudouFoco takes
    // the hyphen out when the field is entered.
    m_edtRegistroANS =
        NovoCampo(QStringLiteral("edtRegistroANS"), TTipoDeDado::ApenasNumeros, 7, m_pnlOperadora);
    m_edtNomeOperadora =
        NovoCampo(QStringLiteral("edtNomeOperadora"), TTipoDeDado::AlfaNumerico, 150, m_pnlOperadora);
    gradeOperadora->addWidget(new QLabel(QStringLiteral("CNPJ"), m_pnlOperadora), 0, 0);
    gradeOperadora->addWidget(new QLabel(QStringLiteral("Registro ANS"), m_pnlOperadora), 0, 1);
    gradeOperadora->addWidget(new QLabel(QStringLiteral("Nome empresarial"), m_pnlOperadora), 0, 2);
    gradeOperadora->addWidget(m_edtCNPJOperadora, 1, 0);
    gradeOperadora->addWidget(m_edtRegistroANS, 1, 1);
    gradeOperadora->addWidget(m_edtNomeOperadora, 1, 2);
    m_edtCNPJOperadora->setFixedWidth(150);
    m_edtRegistroANS->setFixedWidth(90);
    // The other two columns hold fields of fixed width, so the name takes all the extra width when
    // the window grows. The holder's grid does the same with its column 1.
    gradeOperadora->setColumnStretch(2, 1);
    principal->addWidget(m_pnlOperadora);

    auto *navegaOperadora = new QWidget(this);
    navegaOperadora->setObjectName(QStringLiteral("pnlNavegaOperadora"));
    m_btnPesquisaOperadora = Botao(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisaOperadora"),
                                   QStringLiteral("Pesquisar operadora"), navegaOperadora);
    m_btnPrimeiroOperadora = Botao(QStringLiteral("Primeira"), QStringLiteral("btnPrimeiroOperadoraAtivo"),
                                   QStringLiteral("Primeira operadora"), navegaOperadora);
    m_btnAnteriorOperadora = Botao(QStringLiteral("Anterior"), QStringLiteral("btnAnteriorOperadoraAtivo"),
                                   QStringLiteral("Operadora anterior"), navegaOperadora);
    m_btnProximoOperadora = Botao(QStringLiteral("Próxima"), QStringLiteral("btnProximoOperadoraAtivo"),
                                  QStringLiteral("Próxima operadora"), navegaOperadora);
    m_btnUltimoOperadora = Botao(QStringLiteral("Última"), QStringLiteral("btnUltimoOperadoraAtivo"),
                                 QStringLiteral("Última operadora"), navegaOperadora);
    m_btnIncluiOperadora = Botao(QStringLiteral("Incluir"), QStringLiteral("btnIncluiOperadora"),
                                 QStringLiteral("Inclui operadora"), navegaOperadora);
    m_btnExcluiOperadora = Botao(QStringLiteral("Excluir"), QStringLiteral("btnExcluiOperadora"),
                                 QStringLiteral("Exclui operadora"), navegaOperadora);
    m_btnDesfazOperadora =
        Botao(QStringLiteral("Desfazer"), QStringLiteral("btnDesfazOperadora"),
              QStringLiteral("Desfaz as últimas alterações da operadora"), navegaOperadora);
    m_lblContadorOperadora = new QLabel(QStringLiteral("1/1"), navegaOperadora);
    m_lblContadorOperadora->setObjectName(QStringLiteral("lblContadorOperadora"));
    LinhaBotoes(navegaOperadora,
                {m_btnPesquisaOperadora, m_btnPrimeiroOperadora, m_btnAnteriorOperadora,
                 m_btnProximoOperadora, m_btnUltimoOperadora, m_btnIncluiOperadora, m_btnExcluiOperadora,
                 m_btnDesfazOperadora},
                m_lblContadorOperadora);
    principal->addWidget(navegaOperadora);

    // Holder.
    principal->addWidget(
        Titulo(QStringLiteral("  Identificação do titular"), QStringLiteral("pnlTituloTitular"), this, 9));
    m_pnlTitular = new QFrame(this);
    m_pnlTitular->setObjectName(QStringLiteral("pnlTitular"));
    auto *gradeTitular = new QGridLayout(m_pnlTitular);
    gradeTitular->setContentsMargins(4, 0, 4, 0);
    m_edtCPFTitular =
        NovoCampo(QStringLiteral("edtCPFTitular"), TTipoDeDado::ApenasNumeros, 11, m_pnlTitular);
    m_edtNomeTitular =
        NovoCampo(QStringLiteral("edtNomeTitular"), TTipoDeDado::AlfaNumerico, 60, m_pnlTitular);
    m_edtTitularValor = NovoCampo(QStringLiteral("edtTitularValor"), TTipoDeDado::Numerico, 0, m_pnlTitular);
    m_edtTitularValor->setAlignment(Qt::AlignRight);
    // The value's heading has two lines. Aligning the one-line headings to the bottom keeps them
    // next to their fields instead of centred against the taller one.
    gradeTitular->addWidget(new QLabel(QStringLiteral("CPF"), m_pnlTitular), 0, 0, Qt::AlignBottom);
    gradeTitular->addWidget(new QLabel(QStringLiteral("Nome"), m_pnlTitular), 0, 1, Qt::AlignBottom);
    gradeTitular->addWidget(
        new QLabel(QStringLiteral("Valor pago no ano\nreferente ao titular"), m_pnlTitular), 0, 2);
    gradeTitular->addWidget(m_edtCPFTitular, 1, 0);
    gradeTitular->addWidget(m_edtNomeTitular, 1, 1);
    gradeTitular->addWidget(m_edtTitularValor, 1, 2);
    m_edtCPFTitular->setFixedWidth(150);
    m_edtTitularValor->setFixedWidth(130);
    gradeTitular->setColumnStretch(1, 1);
    principal->addWidget(m_pnlTitular);

    auto *navegaTitular = new QWidget(this);
    navegaTitular->setObjectName(QStringLiteral("pnlNavegaTitular"));
    m_btnPesquisaTitular = Botao(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisaTitular"),
                                 QStringLiteral("Pesquisar titular"), navegaTitular);
    m_btnPrimeiroTitular = Botao(QStringLiteral("Primeiro"), QStringLiteral("btnPrimeiroTitularAtivo"),
                                 QStringLiteral("Primeiro titular"), navegaTitular);
    m_btnAnteriorTitular = Botao(QStringLiteral("Anterior"), QStringLiteral("btnAnteriorTitularAtivo"),
                                 QStringLiteral("Titular anterior"), navegaTitular);
    m_btnProximoTitular = Botao(QStringLiteral("Próximo"), QStringLiteral("btnProximoTitularAtivo"),
                                QStringLiteral("Próximo titular"), navegaTitular);
    m_btnUltimoTitular = Botao(QStringLiteral("Último"), QStringLiteral("btnUltimoTitularAtivo"),
                               QStringLiteral("Último titular"), navegaTitular);
    m_btnIncluiTitular = Botao(QStringLiteral("Incluir"), QStringLiteral("btnIncluiTitular"),
                               QStringLiteral("Inclui titular"), navegaTitular);
    m_btnExcluiTitular = Botao(QStringLiteral("Excluir"), QStringLiteral("btnExcluiTitular"),
                               QStringLiteral("Exclui titular"), navegaTitular);
    m_btnDesfazTitular = Botao(QStringLiteral("Desfazer"), QStringLiteral("btnDesfazTitular"),
                               QStringLiteral("Desfaz as últimas alterações do titular"), navegaTitular);
    m_lblContadorTitular = new QLabel(QStringLiteral("1/1"), navegaTitular);
    m_lblContadorTitular->setObjectName(QStringLiteral("lblContadorTitular"));
    LinhaBotoes(navegaTitular,
                {m_btnPesquisaTitular, m_btnPrimeiroTitular, m_btnAnteriorTitular, m_btnProximoTitular,
                 m_btnUltimoTitular, m_btnIncluiTitular, m_btnExcluiTitular, m_btnDesfazTitular},
                m_lblContadorTitular);
    principal->addWidget(navegaTitular);

    // Dependants.
    principal->addWidget(Titulo(QStringLiteral("  Identificação do dependente"),
                                QStringLiteral("pnlTituloDependente"), this, 9));
    // The window is passed twice: as the reference the panel works through and as its Qt parent.
    // The stretch of 1 gives the grid the height the other sections leave over.
    m_dependentes = new TfrDependentesPlanoSaude(*this, this);
    principal->addWidget(m_dependentes, 1);

    // Each call puts the second field right after the first, so the calls have to follow the chain
    // in order. The chain crosses from the operator to the holder, which makes Tab on the
    // operator's name a change of panel and so a store.
    setTabOrder(m_edtCNPJOperadora, m_edtRegistroANS);
    setTabOrder(m_edtRegistroANS, m_edtNomeOperadora);
    setTabOrder(m_edtNomeOperadora, m_edtCPFTitular);
    setTabOrder(m_edtCPFTitular, m_edtNomeTitular);
    setTabOrder(m_edtNomeTitular, m_edtTitularValor);

    // The number is the move wanted, the same for operators and holders: 0 first, 1 previous, 2
    // next, 3 last. The two sets of connections must keep to one numbering.
    connect(m_btnPrimeiroOperadora, &QAbstractButton::clicked, this, [this] { NavegaOperadora(0); });
    connect(m_btnAnteriorOperadora, &QAbstractButton::clicked, this, [this] { NavegaOperadora(1); });
    connect(m_btnProximoOperadora, &QAbstractButton::clicked, this, [this] { NavegaOperadora(2); });
    connect(m_btnUltimoOperadora, &QAbstractButton::clicked, this, [this] { NavegaOperadora(3); });
    connect(m_btnIncluiOperadora, &QAbstractButton::clicked, this, [this] { IncluiOperadora(); });
    connect(m_btnExcluiOperadora, &QAbstractButton::clicked, this, [this] { ExcluiOperadora(); });
    connect(m_btnDesfazOperadora, &QAbstractButton::clicked, this, [this] { DesfazOperadora(); });
    connect(m_btnPesquisaOperadora, &QAbstractButton::clicked, this, [this] { PesquisaOperadora(); });
    connect(m_btnPrimeiroTitular, &QAbstractButton::clicked, this, [this] { NavegaTitular(0); });
    connect(m_btnAnteriorTitular, &QAbstractButton::clicked, this, [this] { NavegaTitular(1); });
    connect(m_btnProximoTitular, &QAbstractButton::clicked, this, [this] { NavegaTitular(2); });
    connect(m_btnUltimoTitular, &QAbstractButton::clicked, this, [this] { NavegaTitular(3); });
    connect(m_btnIncluiTitular, &QAbstractButton::clicked, this, [this] { IncluiTitular(); });
    connect(m_btnExcluiTitular, &QAbstractButton::clicked, this, [this] { ExcluiTitular(); });
    connect(m_btnDesfazTitular, &QAbstractButton::clicked, this, [this] { DesfazTitular(); });
    connect(m_btnPesquisaTitular, &QAbstractButton::clicked, this, [this] { PesquisaTitular(); });
}

// Binds the window to another declaration, or to none when given null. It can be called
// repeatedly, as Recarrega does with the current declaration; the objects being edited are
// replaced, so text not yet stored is not carried over.
void TfrmPlanoSaude::Inicializa(TZelm *declaracao)
{
    // The fields hold addresses inside m_operadora and m_titular, so they are detached before
    // those objects are destroyed. The dependants' panel is disconnected for the same reason,
    // ahead of its DAO going.
    LigaCampos(false);
    m_dependentes->Desliga();
    m_declaracao = declaracao;
    m_dependenteDAO.reset();
    m_titularDAO.reset();
    m_planoSaudeDAO.reset();
    // The holders were built with a raw pointer to the operator, so they are destroyed before it.
    m_titular.reset();
    m_copiaTitular.reset();
    m_operadora.reset();
    m_copiaOperadora.reset();
    if (declaracao == nullptr)
        return;
    m_operadora = std::make_unique<TkroPlanoSaude>(declaracao);
    m_copiaOperadora = TkroPlanoSaude::CreateVazio();
    m_planoSaudeDAO = std::make_unique<TkroPlanoSaudeDAO>(*declaracao);
    // The holder and its copy both point to this one operator object. Replacing m_operadora alone
    // would leave the two with a dangling pointer; the three have to be rebuilt together, in this
    // order.
    m_titular = std::make_unique<TkroTitularPlanoSaude>(m_operadora.get());
    m_copiaTitular = std::make_unique<TkroTitularPlanoSaude>(m_operadora.get());
    m_titularDAO = std::make_unique<TkroTitularPlanoSaudeDAO>(*declaracao);
    m_dependenteDAO = std::make_unique<TkroDependentePlanoSaudeDAO>(*declaracao);
    m_cdsOperadora.defineColunas({QStringLiteral("Id"), QStringLiteral("CNPJ"), QStringLiteral("RegistroAns"),
                                  QStringLiteral("Nome")});
    m_cdsTitular.defineColunas({QStringLiteral("Id"), QStringLiteral("CPF"), QStringLiteral("Nome"),
                                QStringLiteral("Valor"), QStringLiteral("Operadora_id")});
    // Possible only now, since binding takes addresses inside the operator and the holder just
    // created.
    LigaCampos(true);
    CarregaOperadoras();
    // The DAO is needed just for this one read: the list is handed over by value and the panel
    // keeps its own, so it outlives this local object.
    TkroRelacaoDependenciaDAO relacoes(*declaracao);
    m_dependentes->Inicializa(relacoes.ListaRelacoes());
    AtualizaContadorOperadora();
    AtualizaContadorTitular();
}

// With true, m_operadora and m_titular must both exist, because their members' addresses are
// taken. With false neither is touched, so it also works on the first Inicializa, when there is
// nothing to detach yet.
void TfrmPlanoSaude::LigaCampos(bool ligado)
{
    m_edtCNPJOperadora->SetDado(ligado ? &m_operadora->Operadora() : nullptr);
    m_edtRegistroANS->SetDado(ligado ? &m_operadora->RegistroAns() : nullptr);
    m_edtNomeOperadora->SetDado(ligado ? &m_operadora->Operadora().Nome() : nullptr);
    m_edtCPFTitular->SetDado(ligado ? &m_titular->Titular() : nullptr);
    m_edtNomeTitular->SetDado(ligado ? &m_titular->Titular().Nome() : nullptr);
    m_edtTitularValor->SetDado(ligado ? &m_titular->ValorPago() : nullptr);
}

// Puts the sheet on screen with the focus in the first field and the current records loaded,
// whatever the argument. Without a declaration it does nothing.
void TfrmPlanoSaude::Mostra(int32_t)
{
    if (m_declaracao == nullptr)
        return;
    // MudouFoco returns at once while this flag is set, so placing the focus below does not check
    // or store the panel that was in hand. The earlier value comes back on every way out.
    const QScopedValueRollback<bool> guarda(m_tratandoFoco, true);
    if (m_edtCNPJOperadora->isVisible())
        m_edtCNPJOperadora->setFocus();
    // The operator is loaded before the holder, which belongs to it. With no operator in the list
    // this step is skipped and the holder step still runs.
    if (!m_cdsOperadora.vazia())
        CarregaOperadora();
    CarregaTitular();
    AtualizaContadorOperadora();
    AtualizaContadorTitular();
    // The guard kept MudouFoco from recording the move, so the panel is read from where the focus
    // really is. Otherwise the next focus change would compare against a panel from before the
    // sheet was shown.
    m_painelAtual = PainelDe(QApplication::focusWidget());
}

void TfrmPlanoSaude::Recarrega()
{
    Inicializa(m_declaracao);
}

// Focus ----------------------------------------------------------------------

TfrmPlanoSaude::Painel TfrmPlanoSaude::PainelDe(QWidget *controle) const
{
    // Tells which panel a control lies in. isAncestorOf does not count a widget as its own
    // ancestor, so a panel frame itself gives Nenhum, as do the rows of buttons, which are
    // siblings of the frames and not inside them.
    if (controle == nullptr)
        return Painel::Nenhum;
    if (m_pnlOperadora->isAncestorOf(controle))
        return Painel::Operadora;
    if (m_pnlTitular->isAncestorOf(controle))
        return Painel::Titular;
    if (m_dependentes->isAncestorOf(controle))
        return Painel::Dependente;
    return Painel::Nenhum;
}

// Each step here may itself move the focus: a check can send it back to the field, and a store can
// send it elsewhere. That is why the code asks QApplication again between steps instead of
// trusting novo.
void TfrmPlanoSaude::MudouFoco(QWidget *antigo, QWidget *novo)
{
    // The menu bar's key takes the focus for a while: no field is left.
    if (m_tratandoFoco || m_declaracao == nullptr || qobject_cast<QMenuBar *>(novo) != nullptr ||
        qobject_cast<QMenuBar *>(antigo) != nullptr)
        return;
    // Coming in from the tree gives deDentro false and paraDentro true: there is no field to
    // check, but the panel may still change. When the application loses the focus, novo is null
    // and nothing is checked or stored.
    const bool deDentro = antigo != nullptr && isAncestorOf(antigo);
    const bool paraDentro = novo != nullptr && isAncestorOf(novo);
    // Only moves within this window, or out of it to another control of the
    // same window (a dialog or message taking the focus is no leaving).
    if (!paraDentro && (!deDentro || novo == nullptr || novo->window() != window()))
        return;
    const QScopedValueRollback<bool> guarda(m_tratandoFoco, true);
    // A field that refused its text takes the focus back by itself.
    if (deDentro && TErroEdit::ObtemCodigo() != 0)
        return;
    // The result is not needed here: if the check moved the focus, the comparison with novo below
    // fails and the panels are left alone.
    if (deDentro)
        SaiDoCampo(antigo);
    // Leaving the sheet (for the tree, a command) leaves its panel in hand:
    // the change of sheet or the command asks it, once.
    if (QApplication::focusWidget() == novo && paraDentro) {
        // The old panel is stored before the new one is prepared, and a refusal stops there. Going
        // from the holder to the dependants, for example, EntraNoPainel runs only if GravaTitular
        // succeeded and the focus is still on the control reached.
        const Painel painel = PainelDe(novo);
        if (painel != m_painelAtual && SaiDoPainel(m_painelAtual) && QApplication::focusWidget() == novo)
            EntraNoPainel(painel);
    }
    QWidget *atual = QApplication::focusWidget();
    // The registration is typed as six digits, without its "-". A text the
    // field refused is not the stored one: it is checked again when left.
    if (atual == m_edtRegistroANS && novo == m_edtRegistroANS) {
        // The modified mark is set by hand after the text is replaced, comparing both sides
        // without the hyphen. A stored "12345-6" shows as "123456" and counts as unmodified; a
        // refused "123457" still in the field differs and stays marked.
        const QString digitado = RemoveHifen(m_edtRegistroANS->text());
        m_edtRegistroANS->setText(digitado);
        m_edtRegistroANS->setModified(digitado != RemoveHifen(m_operadora->RegistroAns().GetTexto()));
    }
    // With the focus outside the sheet the old value stays. Going from the holder to the tree and
    // back to the holder therefore finds the same panel and stores nothing in between.
    if (atual != nullptr && isAncestorOf(atual))
        m_painelAtual = PainelDe(atual);
}

// Checks one field as it is left; false means the text was refused. The two names have no check of
// their own and pass.
bool TfrmPlanoSaude::SaiDoCampo(QWidget *campo)
{
    if (campo == m_edtCNPJOperadora)
        return VerificaCnpj();
    if (campo == m_edtRegistroANS)
        return VerificaRegistroAns();
    if (campo == m_edtCPFTitular)
        return VerificaCpf();
    // Zero and negative amounts both become the default Dinheiro, the value SaiDoPainel compares
    // with to tell whether an amount was given. A holder with just a negative amount thus counts
    // as empty once the field is left.
    if (campo == m_edtTitularValor && m_titular->ValorPago().GetValor() < Dinheiro::deCentavos(1))
        m_titular->ValorPago().SetValor(Dinheiro());
    return true;
}

// Stores the panel being left; false means it must not be left. A panel with nothing in it passes
// without a store, so a new record merely begun does not hold the user, while a single filled
// field is enough to require one.
bool TfrmPlanoSaude::SaiDoPainel(Painel painel)
{
    switch (painel) {
    case Painel::Operadora:
        if (!m_edtCNPJOperadora->text().isEmpty() || !m_edtRegistroANS->text().isEmpty() ||
            !m_edtNomeOperadora->text().isEmpty())
            return GravaOperadora();
        return true;
    case Painel::Titular: {
        // The amount is read from the bound object and not from the text of the field, so it has
        // to have been passed on by then. An amount alone, with no CPF or name, already causes a
        // store.
        if (!m_edtCPFTitular->text().isEmpty() || !m_edtNomeTitular->text().isEmpty() ||
            m_titular->ValorPago().GetValor() > Dinheiro()) {
            if (!GravaTitular())
                return false;
            // An Id above zero means the holder now exists as a record, so the count can have
            // changed.
            if (m_titular->Id() > 0)
                AtualizaContadorTitular();
        }
        return true;
    }
    case Painel::Dependente:
        return m_dependentes->ConfirmaDependente();
    case Painel::Nenhum:
        break;
    }
    return true;
}

// Prepares the panel just reached, after the previous one was stored. MudouFoco calls it with its
// guard set, so the focus moves made here do not come back as new panel changes.
void TfrmPlanoSaude::EntraNoPainel(Painel painel)
{
    switch (painel) {
    case Painel::Operadora:
        // No operator is loaded and nothing was typed, so a new one is begun. The focus is
        // remembered around the call so that the user ends in the field chosen, wherever
        // IncluiOperadora put it.
        if (m_operadora->Id() == 0 && m_edtCNPJOperadora->text().isEmpty() &&
            m_edtRegistroANS->text().isEmpty() && m_edtNomeOperadora->text().isEmpty()) {
            QWidget *foco = QApplication::focusWidget();
            IncluiOperadora();
            if (foco != nullptr)
                foco->setFocus();
        }
        // Copies are taken of the panels other than the one entered: the holder here, the operator
        // on entering the holder, both on entering the dependants.
        GuardaCopiaTitular();
        break;
    case Painel::Titular:
        // May send the focus back to a panel still without a record. MudouFoco reads the focus
        // again afterwards, so m_painelAtual follows the place it ended in and not the one asked
        // for.
        FocaPendente();
        GuardaCopiaOperadora();
        break;
    case Painel::Dependente:
        FocaPendente();
        GuardaCopias();
        break;
    case Painel::Nenhum:
        break;
    }
}

// Stores what is in hand without a focus change: first the field's text, then the field's check,
// then the whole panel. False at any step means the caller must not go on.
bool TfrmPlanoSaude::ConfirmaPainelAtual()
{
    const QScopedValueRollback<bool> guarda(m_tratandoFoco, true);
    // The field in hand, also when the user left it for the menu bar or a
    // menu.
    QWidget *foco = TRegraSaida::FocoDeixado(this);
    if (foco == nullptr || !isAncestorOf(foco)) {
        // The focus went out of the sheet: the panel it left is still the
        // one in hand, stored now or refused with the focus back in it.
        if (!SaiDoPainel(m_painelAtual))
            return false;
        // With no panel in hand, a second request finds nothing to leave and succeeds without
        // storing again.
        m_painelAtual = Painel::Nenhum;
        return true;
    }
    // This hands the typed text over to the bound object, which the checks and the store below
    // read. Any other kind of control skips the step and relies on its panel's own check.
    if (auto *edit = qobject_cast<TZelmCustomEdit *>(foco); edit != nullptr && !edit->ConfirmaEdicao())
        return false;
    TErroEdit::ObtemCodigo();
    // A refused field keeps the focus it already had: its answer, not the
    // focus, says the panel cannot be stored. A check that moved the focus
    // (another operator found by its CNPJ) ends the try too.
    QWidget *antes = QApplication::focusWidget();
    if (!SaiDoCampo(foco) || QApplication::focusWidget() != antes)
        return false;
    // A dependant's cell stored closes its editor, the grid taking the
    // focus: still the same panel, not a refusal.
    const Painel painel = PainelDe(foco);
    // The store has to come first, since the test after it looks at where the focus ended. If
    // storing the holder moved the focus into the operator's panel, the answer is false even
    // though SaiDoPainel accepted.
    return SaiDoPainel(painel) &&
           (QApplication::focusWidget() == antes || PainelDe(QApplication::focusWidget()) == painel);
}

// Without a declaration there is nothing to store, so the caller is free to proceed.
bool TfrmPlanoSaude::ConfirmaEdicao()
{
    if (m_declaracao == nullptr)
        return true;
    return ConfirmaPainelAtual();
}

// Enforces the order operator, holder, dependants. With neither stored the focus goes to the
// operator's CNPJ; with just the operator stored, to the holder's CPF; with both, it stays where
// it is.
void TfrmPlanoSaude::FocaPendente()
{
    if (m_operadora->Id() == 0)
        m_edtCNPJOperadora->setFocus();
    else if (m_titular->Id() == 0)
        m_edtCPFTitular->setFocus();
}

// Serves the entry to the dependants, the one panel that has both the operator and the holder
// before it.
void TfrmPlanoSaude::GuardaCopias()
{
    GuardaCopiaOperadora();
    GuardaCopiaTitular();
}
