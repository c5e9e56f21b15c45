/*
 * Builds the editing sheet for one of three kinds of beneficiary (the declarant's own, those of
 * funds, those of court processes) and turns its clicks, keys and focus changes into calls on the
 * sheet's handlers. The constructor makes the source group, the beneficiary group, the value pages
 * and the annual exempt income, then wires them, because the wiring uses the widgets all four
 * steps create. What was typed is taken up as the focus leaves: eventFilter deals with single
 * fields, while the registrations in TTransicoesFoco deal with whole panels and save the item.
 * Both paths depend on m_iniciado, so a sheet not yet started stores nothing when its focus moves.
 */
#include "editing/beneficiarios/FrBeneficiarios.h"

#include "domain/declaracao/AnexoFC.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "editing/TransicoesFoco.h"
#include "editing/beneficiarios/ComboCodigo.h"
#include "editing/beneficiarios/GradeIsentos.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/EditData.h"
#include "shell/controles/RegraSaida.h"
#include "shell/controles/ZelmEdit.h"
#include "shell/controles/ZelmGridMeses.h"
#include "shell/controles/ZelmGridMesesDeducoes.h"
#include "shell/principal/FoPrincipal.h"
#include "store/Consulta.h"
#include "store/PesquisaBeneficiarios.h"
#include "store/fb/Transacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace {
// Used for both messages of the medical report's date.
constexpr uint16_t MensagemDataInvalida = 254;
const QColor Secao = CoresZelm::DeValor(0x9F8757);
const QColor Cabecalho = CoresZelm::DeValor(0x522D00);
const QColor Grade = CoresZelm::DeValor(0xEDE8DF);

// A child widget shows its parent's background unless it fills its own, so the Window colour would
// have no effect without autoFillBackground. The palette is copied from the widget and put back,
// which keeps its other colours.
void pinta(QWidget *widget, const QColor &fundo = CoresZelm::Janela)
{
    widget->setAutoFillBackground(true);
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, fundo);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    widget->setPalette(paleta);
}

// The name is more than a label: LigaEventos finds one of these panels by it.
QWidget *painel(const char *nome, QWidget *pai)
{
    auto *widget = new QWidget(pai);
    widget->setObjectName(QString::fromLatin1(nome));
    return widget;
}

// pinta sets the ordinary text colour, so the section's tone has to be applied after it; the other
// way round the title would lose it.
QGroupBox *grupo(const char *nome, const QString &titulo, QWidget *pai)
{
    auto *caixa = new QGroupBox(titulo, pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    pinta(caixa);
    QPalette paleta = caixa->palette();
    paleta.setColor(QPalette::WindowText, Secao.darker(140));
    caixa->setPalette(paleta);
    return caixa;
}

// limite is the greatest number of characters accepted, for instance 14 for a CNPJ without
// separators and 150 for a name.
TZelmEdit *edit(const char *nome, QWidget *pai, int limite)
{
    auto *campo = new TZelmEdit(pai);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->SetLimiteTexto(limite);
    return campo;
}

// An amount field: an edit of at most 14 characters, switched to numeric data and aligned to the
// right.
TZelmEdit *valor(const char *nome, QWidget *pai)
{
    auto *campo = edit(nome, pai, 14);
    campo->SetTipoDeDado(TTipoDeDado::Numerico);
    campo->setAlignment(Qt::AlignRight);
    return campo;
}

// TabFocus lets Tab reach the button but keeps a mouse click from taking the focus. The field
// being edited stays focused during the click, so the checks and saves tied to leaving it are not
// set off by pressing a button.
QPushButton *botao(const char *nome, const QString &texto, const QString &dica, QWidget *pai)
{
    auto *botao = new QPushButton(texto, pai);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setToolTip(dica);
    botao->setFocusPolicy(Qt::TabFocus);
    botao->setAutoDefault(false);
    return botao;
}

QLabel *rotulo(const QString &texto, QWidget *buddy, QWidget *pai)
{
    auto *legenda = new QLabel(texto, pai);
    legenda->setBuddy(buddy);
    return legenda;
}
} // namespace

// quadro is stored first because the object name and the captions chosen in CriaFonte depend on
// the kind of sheet. All the widgets are created for all kinds, so the handlers do not have to ask
// whether a group exists.
TFrBeneficiarios::TFrBeneficiarios(QWidget *pai, TQuadroBeneficiarios quadro) : QWidget(pai), m_quadro(quadro)
{
    setObjectName(NomeQuadro(quadro));
    pinta(this);
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(4, 2, 4, 2);
    coluna->setSpacing(3);

    m_pnlDesc = new QLabel(this);
    m_pnlDesc->setObjectName(QStringLiteral("pnlDesc"));
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(11);
    fonte.setBold(true);
    m_pnlDesc->setFont(fonte);
    QPalette paleta = m_pnlDesc->palette();
    paleta.setColor(QPalette::WindowText, Cabecalho);
    m_pnlDesc->setPalette(paleta);
    coluna->addWidget(m_pnlDesc);

    CriaFonte();
    coluna->addWidget(m_grpFCProcesso);
    CriaBeneficiario();
    coluna->addWidget(m_grpBeneficiario);
    CriaValores();
    // The value pages get the spare height; the groups above and below keep their natural size.
    coluna->addWidget(m_pcZelmItem, 1);
    CriaAnuais();
    coluna->addWidget(m_grpRendimentosAnuais);
    coluna->addStretch();
    // Comes after the four construction steps: it connects their widgets and looks up the key
    // panel by name.
    LigaEventos();
    // The source group and the annual group start hidden in each kind of sheet, even where they
    // will be needed.
    m_grpFCProcesso->setVisible(false);
    m_grpRendimentosAnuais->setVisible(false);
}

// Desliga runs for a sheet that was started, on the same flag the focus handlers test.
TFrBeneficiarios::~TFrBeneficiarios()
{
    // The declaration may be gone already: nothing is stored from here.
    if (m_iniciado)
        Desliga();
}

// One group serves funds and processes. Both sets of identification fields are made whatever the
// kind; in this method the kind changes just the title and the tips.
void TFrBeneficiarios::CriaFonte()
{
    const bool processos = Processos();
    m_grpFCProcesso = grupo("grpFCProcesso",
                            processos ? QStringLiteral("  Identificação do processo")
                                      : QStringLiteral("  Identificação do fundo ou clube de investimentos"),
                            this);
    auto *grade = new QGridLayout(m_grpFCProcesso);
    grade->setContentsMargins(6, 2, 6, 2);
    grade->setVerticalSpacing(1);
    m_pnIdentificacaoFundo = painel("PnIdentificacaoFundo", m_grpFCProcesso);
    auto *linha = new QGridLayout(m_pnIdentificacaoFundo);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setVerticalSpacing(1);

    // The CNPJ and its caption sit in a panel of their own, so that they can be shown or hidden
    // together.
    m_pnlCnpjFC = painel("pnlCnpjFC", m_pnIdentificacaoFundo);
    auto *cnpj = new QVBoxLayout(m_pnlCnpjFC);
    cnpj->setContentsMargins(0, 0, 0, 0);
    cnpj->setSpacing(1);
    m_deCnpjFundo = edit("DeCnpjFundo", m_pnlCnpjFC, 14);
    m_deCnpjFundo->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
    m_deCnpjFundo->SetAutoAvanco(true);
    // A dynamic property, found by its name at run time: a misspelt name would quietly create
    // another property instead of failing.
    m_deCnpjFundo->setProperty("contextoAjuda", 50100);
    m_deCnpjFundo->setFixedWidth(150);
    auto *lblCnpj = rotulo(QStringLiteral("CNPJ"), m_deCnpjFundo, m_pnlCnpjFC);
    lblCnpj->setObjectName(QStringLiteral("lblCNPJCPF"));
    cnpj->addWidget(lblCnpj);
    cnpj->addWidget(m_deCnpjFundo);

    m_pnlNProcesso = painel("pnlNProcesso", m_pnIdentificacaoFundo);
    auto *numero = new QGridLayout(m_pnlNProcesso);
    numero->setContentsMargins(0, 0, 0, 0);
    numero->setVerticalSpacing(1);
    m_deNrProcesso = edit("DeNrProcesso", m_pnlNProcesso, 20);
    m_deNrProcesso->SetAutoAvanco(true);
    m_deNrProcesso->setProperty("contextoAjuda", 50500);
    m_deNrProcesso->setFixedWidth(190);
    m_cmbTipoProcesso = new QComboBox(m_pnlNProcesso);
    m_cmbTipoProcesso->setObjectName(QStringLiteral("cmbTipoProcesso"));
    m_cmbTipoProcesso->addItems(
        {QStringLiteral("Federal"), QStringLiteral("Trabalho"), QStringLiteral("Estadual/Distrito Federal")});
    // Adding the first item to an empty combo selects it. Going back to -1 leaves the court open
    // until one is picked, instead of proposing "Federal".
    m_cmbTipoProcesso->setCurrentIndex(-1);
    m_cmbTipoProcesso->setProperty("contextoAjuda", 11070);
    // Stored, the process keeps its court: greyed, and still readable.
    QPalette cinza = m_cmbTipoProcesso->palette();
    cinza.setColor(QPalette::Disabled, QPalette::Button, CoresZelm::EditDesabilitado);
    cinza.setColor(QPalette::Disabled, QPalette::ButtonText, CoresZelm::Texto);
    cinza.setColor(QPalette::Disabled, QPalette::Text, CoresZelm::Texto);
    m_cmbTipoProcesso->setPalette(cinza);
    numero->addWidget(rotulo(QStringLiteral("Número do processo"), m_deNrProcesso, m_pnlNProcesso), 0, 0);
    numero->addWidget(m_deNrProcesso, 1, 0);
    numero->addWidget(rotulo(QStringLiteral("Justiça"), m_cmbTipoProcesso, m_pnlNProcesso), 0, 1);
    numero->addWidget(m_cmbTipoProcesso, 1, 1);
    numero->setColumnStretch(2, 1);

    m_deNomeFundo = edit("DeNomeFundo", m_pnIdentificacaoFundo, 150);
    m_deNomeFundo->setProperty("contextoAjuda", 50100);
    m_lblNomeFundo = rotulo(QStringLiteral("Nome empresarial do fundo ou clube de investimentos"),
                            m_deNomeFundo, m_pnIdentificacaoFundo);
    // This panel and the process panel below start in the same cell, and the process panel also
    // spans the column of the name. The two identifications are alternatives: shown together they
    // would overlap.
    linha->addWidget(m_pnlCnpjFC, 0, 0, 2, 1);
    linha->addWidget(m_pnlNProcesso, 0, 0, 2, 2);
    linha->addWidget(m_lblNomeFundo, 0, 1);
    linha->addWidget(m_deNomeFundo, 1, 1);
    // The buttons' row sits above the identification, so that the group is
    // no wider than the sheet at the window's opening size.
    grade->addWidget(m_pnIdentificacaoFundo, 1, 0);

    auto *botoes = painel("pnlBotoesFonte", m_grpFCProcesso);
    auto *fila = new QHBoxLayout(botoes);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(2);
    m_btnPesquisar = botao("btnPesquisar", QStringLiteral("Pesquisar"), QStringLiteral("Pesquisar"), botoes);
    m_btnPrimProc = botao("btnPrimProc", QStringLiteral("|<"), QStringLiteral("Primeiro"), botoes);
    m_btnPrevProc = botao("btnPrevProc", QStringLiteral("<"), QStringLiteral("Anterior"), botoes);
    m_btnNextProc = botao("btnNextProc", QStringLiteral(">"), QStringLiteral("Próximo"), botoes);
    m_btnUltProc = botao("btnUltProc", QStringLiteral(">|"), QStringLiteral("Último"), botoes);
    m_bbAddFundo = botao(
        "BbAddFundo", QStringLiteral("+"),
        processos ? QStringLiteral("Incluir novo processo") : QStringLiteral("Inclui novo registro"), botoes);
    m_bbDesfazerFundo = botao("BbDesfazerFundo", QStringLiteral("Desfazer"),
                              processos ? QStringLiteral("Desfaz as últimas alterações no campo processo")
                                        : QStringLiteral("Desfaz as últimas alterações"),
                              botoes);
    m_bbDeleteFundo =
        botao("BbDeleteFundo", QStringLiteral("-"),
              processos ? QStringLiteral("Exclui processo") : QStringLiteral("Exclui registro"), botoes);
    m_lblContadorFC = new QLabel(botoes);
    m_lblContadorFC->setObjectName(QStringLiteral("lblContadorFC"));
    // A minimum width keeps the arrows on both sides of the counter from shifting as its text
    // grows by a digit or two.
    m_lblContadorFC->setMinimumWidth(90);
    m_lblContadorFC->setAlignment(Qt::AlignCenter);
    // The buttons marked with a symbol get one narrow width; "Pesquisar" and "Desfazer" keep the
    // width of their text.
    for (QPushButton *b :
         {m_btnPrimProc, m_btnPrevProc, m_btnNextProc, m_btnUltProc, m_bbAddFundo, m_bbDeleteFundo})
        b->setFixedWidth(32);
    fila->addWidget(m_btnPesquisar);
    fila->addWidget(m_btnPrimProc);
    fila->addWidget(m_btnPrevProc);
    fila->addWidget(m_lblContadorFC);
    fila->addWidget(m_btnNextProc);
    fila->addWidget(m_btnUltProc);
    fila->addWidget(m_bbAddFundo);
    fila->addWidget(m_bbDesfazerFundo);
    fila->addWidget(m_bbDeleteFundo);
    grade->addWidget(botoes, 0, 0, Qt::AlignRight);

    // The lawyer's group is a child of the source group, so eventFilter sees a focus going from
    // the source's name to the lawyer's name as still inside the source.
    m_grpAdvogado =
        grupo("grpAdvogado", QStringLiteral("  Identificação do advogado/escritório de advocacia"),
              m_grpFCProcesso);
    auto *advogado = new QGridLayout(m_grpAdvogado);
    advogado->setContentsMargins(6, 2, 6, 2);
    advogado->setVerticalSpacing(1);
    m_deCpfCnpjAdvogado = edit("DeCpfCnpjAdvogado", m_grpAdvogado, 14);
    m_deCpfCnpjAdvogado->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
    m_deCpfCnpjAdvogado->setFixedWidth(150);
    m_deNomeAdvogado = edit("DeNomeAdvogado", m_grpAdvogado, 150);
    m_bbDeleteAdv = botao("BbDeleteAdv", QStringLiteral("-"),
                          QStringLiteral("Exclui o Advogado do Processo atual."), m_grpAdvogado);
    m_bbDesfazerAdv =
        botao("BbDesfazerAdv", QStringLiteral("Desfazer"),
              QStringLiteral("Desfaz as últimas alterações no Campo Advogado do Processo"), m_grpAdvogado);
    for (QWidget *w : {static_cast<QWidget *>(m_deCpfCnpjAdvogado), static_cast<QWidget *>(m_deNomeAdvogado)})
        w->setProperty("contextoAjuda", 50500);
    advogado->addWidget(rotulo(QStringLiteral("CPF/CNPJ"), m_deCpfCnpjAdvogado, m_grpAdvogado), 0, 0);
    advogado->addWidget(m_deCpfCnpjAdvogado, 1, 0);
    advogado->addWidget(rotulo(QStringLiteral("Nome/Nome empresarial"), m_deNomeAdvogado, m_grpAdvogado), 0,
                        1);
    advogado->addWidget(m_deNomeAdvogado, 1, 1);
    advogado->addWidget(m_bbDesfazerAdv, 1, 2);
    advogado->addWidget(m_bbDeleteAdv, 1, 3);
    grade->addWidget(m_grpAdvogado, 2, 0);
    grade->setColumnStretch(0, 1);
}

// Makes the group in three rows: the buttons, the key fields, and the line for the serious
// illness, which starts hidden.
void TFrBeneficiarios::CriaBeneficiario()
{
    m_grpBeneficiario = grupo("grpBeneficiario", QStringLiteral("  Identificação do beneficiário"), this);
    auto *grade = new QGridLayout(m_grpBeneficiario);
    grade->setContentsMargins(6, 2, 6, 2);
    grade->setVerticalSpacing(1);
    // No member keeps this panel. LigaEventos finds it by this name to register the save on
    // leaving it, so the name must be changed in both places or in neither.
    auto *chave = painel("PnChaveZelmItem", m_grpBeneficiario);
    auto *linha = new QGridLayout(chave);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setVerticalSpacing(1);
    m_dblcCodRet = new TComboCodigo(chave);
    m_dblcCodRet->setObjectName(QStringLiteral("DblcCodRet"));
    // Has to be set before LigaEventos asks for the line edit, which exists in an editable combo
    // only. NoInsert then keeps typed codes out of the list.
    m_dblcCodRet->setEditable(true);
    m_dblcCodRet->setInsertPolicy(QComboBox::NoInsert);
    m_dblcCodRet->setFixedWidth(90);
    // A label rather than an edit, painted in the colour of a disabled field: it shows the code's
    // description and takes no typing.
    m_descricaoCodigo = new QLabel(chave);
    m_descricaoCodigo->setObjectName(QStringLiteral("DeDescricao"));
    m_descricaoCodigo->setAutoFillBackground(true);
    QPalette paleta = m_descricaoCodigo->palette();
    paleta.setColor(QPalette::Window, CoresZelm::EditDesabilitado);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    m_descricaoCodigo->setPalette(paleta);
    m_descricaoCodigo->setMinimumWidth(300);
    m_deCpfCnpjBenef = edit("DeCpfCnpjBenef", chave, 14);
    m_deCpfCnpjBenef->SetTipoDeDado(TTipoDeDado::ApenasNumeros);
    m_deCpfCnpjBenef->setFixedWidth(150);
    m_deNomeBenef = edit("DeNomeBenef", chave, 150);
    linha->addWidget(rotulo(QStringLiteral("CPF/CNPJ"), m_deCpfCnpjBenef, chave), 0, 0);
    linha->addWidget(m_deCpfCnpjBenef, 1, 0);
    linha->addWidget(rotulo(QStringLiteral("Nome/Nome empresarial"), m_deNomeBenef, chave), 0, 1);
    linha->addWidget(m_deNomeBenef, 1, 1);
    linha->addWidget(rotulo(QStringLiteral("Código de receita"), m_dblcCodRet, chave), 2, 0);
    linha->addWidget(m_dblcCodRet, 3, 0);
    linha->addWidget(m_descricaoCodigo, 3, 1);
    linha->setColumnStretch(1, 1);
    // The buttons' row sits above the identification, so that the group is
    // no wider than the sheet at the window's opening size.
    grade->addWidget(chave, 1, 0);

    auto *botoes = painel("pnlBotoes", m_grpBeneficiario);
    auto *fila = new QHBoxLayout(botoes);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(2);
    m_btnPesqBen =
        botao("btnPesqBen", QStringLiteral("Pesquisar"), QStringLiteral("Pesquisar beneficiário"), botoes);
    m_bbFirst = botao("BbFirst", QStringLiteral("|<"), QStringLiteral("Primeiro"), botoes);
    m_bbPrior = botao("BbPrior", QStringLiteral("<"), QStringLiteral("Anterior"), botoes);
    m_bbNext = botao("BbNext", QStringLiteral(">"), QStringLiteral("Próximo"), botoes);
    m_bbLast = botao("BbLast", QStringLiteral(">|"), QStringLiteral("Último"), botoes);
    m_bbAdd = botao("BbAdd", QStringLiteral("+"), QStringLiteral("Inclui novo registro"), botoes);
    m_bbDesfazer = botao("BbDesfazer", QStringLiteral("Desfazer"),
                         QStringLiteral("Desfaz as últimas alterações"), botoes);
    m_bbDelete = botao("BbDelete", QStringLiteral("-"), QStringLiteral("Exclui registro"), botoes);
    m_lblContador = new QLabel(botoes);
    m_lblContador->setObjectName(QStringLiteral("lblContador"));
    // Same minimum as the source's counter, so its arrows stay put too.
    m_lblContador->setMinimumWidth(90);
    m_lblContador->setAlignment(Qt::AlignCenter);
    for (QPushButton *b : {m_bbFirst, m_bbPrior, m_bbNext, m_bbLast, m_bbAdd, m_bbDelete})
        b->setFixedWidth(32);
    fila->addWidget(m_btnPesqBen);
    fila->addWidget(m_bbFirst);
    fila->addWidget(m_bbPrior);
    fila->addWidget(m_lblContador);
    fila->addWidget(m_bbNext);
    fila->addWidget(m_bbLast);
    fila->addWidget(m_bbAdd);
    fila->addWidget(m_bbDesfazer);
    fila->addWidget(m_bbDelete);
    grade->addWidget(botoes, 0, 0, Qt::AlignRight);

    // The check box and the date have separate panels inside this one, so the date can be handled
    // apart from the box.
    m_pnlMolestia = painel("pnlMolestia", m_grpBeneficiario);
    auto *molestia = new QHBoxLayout(m_pnlMolestia);
    molestia->setContentsMargins(0, 0, 0, 0);
    m_pnlChkMolestia = painel("pnlChkMolestia", m_pnlMolestia);
    auto *chk = new QHBoxLayout(m_pnlChkMolestia);
    chk->setContentsMargins(0, 0, 0, 0);
    m_chkMolestia =
        new QCheckBox(QStringLiteral("Beneficiário é portador de moléstia grave atestada por laudo médico"),
                      m_pnlChkMolestia);
    m_chkMolestia->setObjectName(QStringLiteral("chkMolestia"));
    chk->addWidget(m_chkMolestia);
    // This panel lies outside PnChaveZelmItem, so leaving the date is not a leave of the key
    // panel. LigaEventos registers it separately, with a check of the date before the save.
    m_pnlDtMolestia = painel("pnlDtMolestia", m_pnlMolestia);
    auto *linhaData = new QHBoxLayout(m_pnlDtMolestia);
    linhaData->setContentsMargins(0, 0, 0, 0);
    m_edtDataMolestia = new TEditData(m_pnlDtMolestia);
    m_edtDataMolestia->setObjectName(QStringLiteral("edtDataMolestia"));
    // The report date has no message of its own: the program's one for a date.
    m_edtDataMolestia->SetMensagens(MensagemDataInvalida, MensagemDataInvalida);
    // Tab passes over the date; it gets the focus from a mouse click or from code.
    m_edtDataMolestia->setFocusPolicy(Qt::ClickFocus);
    linhaData->addWidget(
        rotulo(QStringLiteral("Data atribuída pelo laudo"), m_edtDataMolestia, m_pnlDtMolestia));
    linhaData->addWidget(m_edtDataMolestia);
    linhaData->addStretch();
    molestia->addWidget(m_pnlChkMolestia);
    molestia->addWidget(m_pnlDtMolestia);
    molestia->addStretch();
    m_pnlMolestia->setVisible(false);
    grade->addWidget(m_pnlMolestia, 2, 0);
    grade->setColumnStretch(0, 1);
}

// The pages are added in the order taxable income, compensation, suspended tax, exempt income. The
// first page added becomes the current one, which is why the help context set at the start is the
// taxable page's, 12060.
void TFrBeneficiarios::CriaValores()
{
    m_pcZelmItem = new QStackedWidget(this);
    m_pcZelmItem->setObjectName(QStringLiteral("PCZelmItem"));
    m_pcZelmItem->setProperty("contextoAjuda", 12060);
    // Wraps a grid in a page and adds the page to the stack. A stacked widget draws no tabs, so
    // the title is kept as the page's windowTitle, with the "&" of its shortcut letter where it
    // has one.
    const auto pagina = [this](const char *nome, const QString &titulo, QWidget *grade) {
        auto *folha = painel(nome, m_pcZelmItem);
        folha->setWindowTitle(titulo);
        auto *disposicao = new QVBoxLayout(folha);
        disposicao->setContentsMargins(0, 0, 0, 0);
        // The grids are created below without a parent; here they get the page as their owner, and
        // are destroyed with it.
        grade->setParent(folha);
        disposicao->addWidget(grade);
        m_pcZelmItem->addWidget(folha);
        return folha;
    };
    m_dgrRendimentosDeducoes = new TZelmGridRendimentosDeducoes;
    m_dgrRendimentosDeducoes->setObjectName(QStringLiteral("DgrRendimentosDeducoes"));
    m_dgcCompensacao = new TZelmGridCompensacao;
    m_dgcCompensacao->setObjectName(QStringLiteral("DgcCompensacao"));
    m_dgsSubJudiceDeducoes = new TZelmGridSubJudiceDeducoes;
    m_dgsSubJudiceDeducoes->setObjectName(QStringLiteral("DgsSubJudiceDeducoes"));
    m_dgsRendimentosIsentos = new TGradeIsentos;
    m_dgsRendimentosIsentos->setObjectName(QStringLiteral("DgsRendimentosIsentos"));
    m_tsRendimentosTrib =
        pagina("TSRendimentosTrib", QStringLiteral("Re&ndimentos Tributáveis"), m_dgrRendimentosDeducoes);
    m_tsCompensacao = pagina("TSCompensacao", QStringLiteral("Com&pensação de Imposto por Decisão Judicial"),
                             m_dgcCompensacao);
    m_tsSubJudice = pagina("TSSubJudice", QStringLiteral("Tributação com &Exigibilidade Suspensa"),
                           m_dgsSubJudiceDeducoes);
    m_tsRendimentosIsentos =
        pagina("TsRendimentosIsentos", QStringLiteral("RendimentosIsentos"), m_dgsRendimentosIsentos);
    // Keeps the grids from being squeezed flat when the groups around them take up the height.
    m_pcZelmItem->setMinimumHeight(268);
    // The month's name is read whole, "13º Salário" included.
    for (QTableView *grade : std::initializer_list<QTableView *>{
             m_dgrRendimentosDeducoes, m_dgcCompensacao, m_dgsSubJudiceDeducoes, m_dgsRendimentosIsentos})
        grade->setColumnWidth(0, 88);
    m_dgsRendimentosIsentos->SetMultiLinha(true);
}

// Makes three rows, each in its own panel held by a member: profits, amounts paid to the owner or
// partner, and other income with its description.
void TFrBeneficiarios::CriaAnuais()
{
    m_grpRendimentosAnuais =
        grupo("grpRendimentosAnuais", QStringLiteral("  Rendimentos isentos anuais"), this);
    m_grpRendimentosAnuais->setProperty("contextoAjuda", 2010001);
    auto *coluna = new QVBoxLayout(m_grpRendimentosAnuais);
    coluna->setContentsMargins(6, 2, 6, 2);
    coluna->setSpacing(1);
    // Makes a row with its wrapping caption and returns both the panel and its layout. The caller
    // needs the panel as parent for the fields and the layout to place them after the caption.
    const auto linha = [this, coluna](const char *nome, const QString &texto) {
        auto *pnl = painel(nome, m_grpRendimentosAnuais);
        auto *fila = new QHBoxLayout(pnl);
        fila->setContentsMargins(0, 0, 0, 0);
        auto *legenda = new QLabel(texto, pnl);
        legenda->setWordWrap(true);
        fila->addWidget(legenda, 1);
        coluna->addWidget(pnl);
        return std::pair{pnl, fila};
    };
    auto [lucros, filaLucros] =
        linha("pnlLucros", QStringLiteral("Lucros e dividendos pagos a partir de 1996"));
    m_pnlLucros = lucros;
    m_edtAnualLucrosDiv96 = valor("edtAnualLucrosDiv96", lucros);
    filaLucros->addWidget(m_edtAnualLucrosDiv96);
    auto [titular, filaTitular] = linha(
        "pnlTitular", QStringLiteral("Valores pagos a titular ou sócio de microempresa ou empresa de pequeno "
                                     "porte, exceto pró-labore e aluguéis"));
    m_pnlTitular = titular;
    m_edtAnualTitularSocio = valor("edtAnualTitularSocio", titular);
    filaTitular->addWidget(m_edtAnualTitularSocio);
    auto [outros, filaOutros] = linha("pnlOutros", QStringLiteral("Outros (especificar)"));
    m_pnlOutros = outros;
    // Holds up to 60 characters. eventFilter refuses the "|" key and a paste in this field.
    m_edtAnualEspecificarOutros = edit("edtAnualEspecificarOutros", outros, 60);
    m_edtAnualEspecificarOutros->setToolTip(QStringLiteral("Descrição dos demais rendimentos isentos."));
    m_edtAnualEspecificarOutros->setMinimumWidth(300);
    m_edtAnualOutros = valor("edtAnualOutros", outros);
    m_edtAnualOutros->setToolTip(QStringLiteral("Total dos demais rendimentos isentos."));
    // The caption has stretch 1 and the description 2, so the description takes about twice the
    // caption's share of the spare width. The amount has no stretch and is fixed at 130 below.
    filaOutros->addWidget(m_edtAnualEspecificarOutros, 2);
    filaOutros->addWidget(m_edtAnualOutros);
    for (TZelmEdit *campo : {m_edtAnualLucrosDiv96, m_edtAnualTitularSocio, m_edtAnualOutros})
        campo->setFixedWidth(130);
}

// Buttons and combos are connected directly, single fields go through eventFilter, and whole
// panels are registered with TTransicoesFoco. Moving a field to another panel can therefore change
// when its content is saved.
void TFrBeneficiarios::LigaEventos()
{
    connect(m_bbFirst, &QPushButton::clicked, this, [this] { BbFirstClick(); });
    connect(m_bbPrior, &QPushButton::clicked, this, [this] { BbPriorClick(); });
    connect(m_bbNext, &QPushButton::clicked, this, [this] { BbNextClick(); });
    connect(m_bbLast, &QPushButton::clicked, this, [this] { BbLastClick(); });
    connect(m_bbAdd, &QPushButton::clicked, this, [this] { BbAddClick(); });
    connect(m_bbDelete, &QPushButton::clicked, this, [this] { BbDeleteClick(); });
    connect(m_bbDesfazer, &QPushButton::clicked, this, [this] { BbDesfazerClick(); });
    // The four source arrows share one method, told apart by the texts "PRI", "PREV", "NEXT" and
    // "ULT"; a change to one of them has to be made in NavegaFonteTela as well.
    connect(m_btnPrimProc, &QPushButton::clicked, this, [this] { NavegaFonteTela(QStringLiteral("PRI")); });
    connect(m_btnPrevProc, &QPushButton::clicked, this, [this] { NavegaFonteTela(QStringLiteral("PREV")); });
    connect(m_btnNextProc, &QPushButton::clicked, this, [this] { NavegaFonteTela(QStringLiteral("NEXT")); });
    connect(m_btnUltProc, &QPushButton::clicked, this, [this] { NavegaFonteTela(QStringLiteral("ULT")); });
    connect(m_bbAddFundo, &QPushButton::clicked, this, [this] { BbAddFundoClick(); });
    connect(m_bbDeleteFundo, &QPushButton::clicked, this, [this] { BbDeleteFundoClick(); });
    connect(m_bbDesfazerFundo, &QPushButton::clicked, this, [this] { BbDesfazerFundoClick(); });
    connect(m_bbDeleteAdv, &QPushButton::clicked, this, [this] { BbDeleteAdvClick(); });
    connect(m_bbDesfazerAdv, &QPushButton::clicked, this, [this] { BbDesfazerAdvClick(); });
    connect(m_btnPesquisar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    // activated is sent when the user picks an entry, not when code sets the index, so filling the
    // combo from a stored process does not run the change handler.
    connect(m_cmbTipoProcesso, &QComboBox::activated, this,
            [this](int indice) { cmbTipoProcessoChange(indice); });
    connect(m_btnPesqBen, &QPushButton::clicked, this, [this] {
        // The main window may not exist, in which case the click does nothing. Otherwise the
        // search opens for the sheet's own kind, the declarant being what remains when it is
        // neither processes nor funds.
        if (TZelm2016 *principal = TZelm2016::Instancia())
            principal->PesquisarBeneficiarios(Processos() ? TCriteriosPesquisa::PesquisaProcessos
                                              : Fundos()  ? TCriteriosPesquisa::PesquisaFundos
                                                          : TCriteriosPesquisa::PesquisaDeclarante);
    });
    // clicked, not toggled: setting the box from code while an item is loaded does not count as an
    // answer from the user.
    connect(m_chkMolestia, &QCheckBox::clicked, this, [this] { ChkMolestiaClick(); });
    // Connected after CriaValores has added its pages, so the change of page caused by adding the
    // first one is not heard here.
    connect(m_pcZelmItem, &QStackedWidget::currentChanged, this, [this] {
        QWidget *pagina = m_pcZelmItem->currentWidget();
        // The help context follows the page: 12070 for compensation, 12080 for suspended tax,
        // 2010001 for exempt income and 12060 for the taxable page.
        m_pcZelmItem->setProperty("contextoAjuda", pagina == m_tsCompensacao          ? 12070
                                                   : pagina == m_tsSubJudice          ? 12080
                                                   : pagina == m_tsRendimentosIsentos ? 2010001
                                                                                      : 12060);
        // The annual group is asked for on the exempt page alone, and only with an item whose code
        // has exempt income. The test of m_item comes before its use because a page can change
        // while there is no item.
        MostraIsentosAnuais(pagina == m_tsRendimentosIsentos && m_item &&
                            m_item->CodigoRetencao().GetTemIsentos());
    });
    // Sent for typing as well as for changes made by code, so the title keeps up with the code in
    // both cases.
    connect(m_dblcCodRet, &QComboBox::currentTextChanged, this, [this] { AtualizaTituloRetido(); });
    // The code combo is listed together with its line edit: in an editable combo the keys and the
    // focus changes reach the inner edit, and watching the combo alone would miss them.
    for (QObject *alvo : std::initializer_list<QObject *>{
             m_deCpfCnpjBenef, m_dblcCodRet, m_deCnpjFundo, m_deNomeFundo, m_deNrProcesso,
             m_deCpfCnpjAdvogado, m_deNomeAdvogado, m_edtAnualOutros, m_edtAnualEspecificarOutros,
             m_pnIdentificacaoFundo, m_dblcCodRet->lineEdit()})
        alvo->installEventFilter(this);
    // The item is saved when the focus leaves its identification, its value
    // pages, its annual exempt income or the medical report's date.
    TTransicoesFoco &transicoes = TTransicoesFoco::Instancia();
    // Shared by the key panel, the value pages and the annual group. The widget passed in is not
    // used: the item is saved wherever the focus went.
    const auto salva = [this](QWidget *) {
        if (m_iniciado)
            SalvaZelmItem();
    };
    // Unlike the other registrations, this one looks its panel up by object name, since no member
    // holds it.
    transicoes.Registra(
        findChild<QWidget *>(QStringLiteral("PnChaveZelmItem")),
        [this] {
            if (m_iniciado)
                PnChaveZelmItemEnter();
        },
        salva);
    transicoes.Registra(
        m_pcZelmItem,
        [this] {
            if (m_iniciado)
                PCZelmItemEnter();
        },
        salva);
    // The empty first function means that nothing runs when the focus comes in; the annual group
    // matters only when it is left.
    transicoes.Registra(m_grpRendimentosAnuais, {}, salva);
    // The save depends on the answer of GuardaDataLaudo: when it returns false the item is not
    // saved by this leave.
    transicoes.Registra(m_pnlDtMolestia, {}, [this](QWidget *) {
        if (m_iniciado && GuardaDataLaudo())
            SalvaZelmItem();
    });
    // Enter in the taxable grid closes the item and starts another.
    m_dgrRendimentosDeducoes->OnPressEnter = [this] {
        // The order counts: the item on the sheet is saved before BbAddClick moves on to another,
        // and the focus goes to the CPF/CNPJ last, ready for the new beneficiary.
        SalvaZelmItem();
        BbAddClick();
        m_deCpfCnpjBenef->setFocus();
    };
    LigaFoco();
}

// Returning true swallows the event, and this is done for some key presses. A focus loss is acted
// on but still reaches the field, which needs it for its own drawing and state.
bool TFrBeneficiarios::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut && m_iniciado) {
        // Not each loss of focus is a leave. When TRegraSaida says the field was not really left,
        // none of the exits below runs.
        if (!TRegraSaida::Deixado(qobject_cast<QWidget *>(objeto), static_cast<QFocusEvent *>(evento)))
            return false;
        if (objeto == m_deCpfCnpjBenef) {
            // Run by the number's exit, before it judges what is missing;
            // queued for a focus change no exit sees.
            m_niPorSair = true;
            // Posted to run after the current event. With the sheet as its context, the call is
            // dropped if the sheet is destroyed before its turn.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The flag is read and cleared in one step, so SaiNi runs once per exit: if
                    // the number's exit has already taken the flag, the queued call finds false
                    // and does nothing.
                    if (std::exchange(m_niPorSair, false))
                        SaiNi();
                },
                Qt::QueuedConnection);
        } else if (objeto == m_dblcCodRet || objeto == m_dblcCodRet->lineEdit()) {
            // Qt has already moved the focus when it sends FocusOut, so focusWidget() names the
            // new holder. A move between the combo and its own line edit stays within the code
            // field and is not an exit.
            QWidget *foco = QApplication::focusWidget();
            if (foco != m_dblcCodRet && foco != m_dblcCodRet->lineEdit())
                SaiCodigo();
        } else if (objeto == m_deCnpjFundo)
            DeCnpjFundoExit();
        else if (objeto == m_deNrProcesso)
            DeNrProcessoExit();
        else if (objeto == m_deCpfCnpjAdvogado)
            DeCpfCnpjAdvogadoExit();
        else if (objeto == m_edtAnualOutros)
            SaiOutros();
        else if (objeto == m_edtAnualEspecificarOutros)
            SaiEspecificarOutros();
        else if (objeto == m_deNomeFundo || objeto == m_deNomeAdvogado) {
            // Only a focus that leaves the source panel stores the source.
            QWidget *foco = QApplication::focusWidget();
            // The source is stored when the focus goes to no widget of the program, to one outside
            // the group, or to the lawyer's CPF/CNPJ, which is the exception inside it. Going from
            // the source's name to the lawyer's name, for example, stores nothing yet.
            if (foco == nullptr || !m_grpFCProcesso->isAncestorOf(foco) || foco == m_deCpfCnpjAdvogado)
                PnIdentificacaoFundoExit();
        }
    } else if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // TeclaFonte sees the key before the rules for single fields, and a key it accepts goes no
        // further. It is asked only once the sheet has been started; the rules below do not test
        // that.
        if (m_iniciado && TeclaFonte(objeto, tecla))
            return true;
        if (objeto == m_dblcCodRet || objeto == m_dblcCodRet->lineEdit()) {
            // Escape puts the remembered code back and is consumed, so it does not travel on to
            // the window.
            if (tecla->key() == Qt::Key_Escape) {
                m_dblcCodRet->setEditText(m_codigoLembrado);
                return true;
            }
            // Codes are typed in digits: "5" passes, "a" and "-" are swallowed. Keys with no text,
            // such as the arrows, and those giving a control character, such as Backspace, pass on
            // to the edit.
            const QString texto = tecla->text();
            if (!texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isDigit())
                return true;
            // Key_Return is the main keyboard's key and Key_Enter the keypad's; both are tested so
            // that they act alike. Their text is a control character, so the digit rule above lets
            // them reach this point.
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                DblcCodRetPressEnter();
                return true;
            }
        } else if (objeto == m_edtAnualEspecificarOutros) {
            // A paste is refused here, and the clipboard is left as it was.
            if (tecla->matches(QKeySequence::Paste) || tecla->text() == QStringLiteral("|"))
                return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// A separate hundred for each kind of sheet: 400 for processes, 300 for funds and 200 for the
// rest. A kind added later would fall into 200 until it is given its own test here.
int32_t TFrBeneficiarios::CentenaFicha() const
{
    return Processos() ? 400 : Fundos() ? 300 : 200;
}

// Chooses by the same tests, in the same order, as CentenaFicha, so the heading and the number
// agree on the kind; the declarant is again the fallback.
QString TFrBeneficiarios::CabecalhoFixo() const
{
    return Processos() ? QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal")
           : Fundos()  ? QStringLiteral("Fundo ou clube de investimentos")
                       : QStringLiteral("Beneficiário do declarante");
}

// The constructor makes the heading label without text; the caller supplies what it shows, and
// each call replaces the previous text.
void TFrBeneficiarios::DefineDescricao(const QString &descricao)
{
    m_pnlDesc->setText(descricao);
}
