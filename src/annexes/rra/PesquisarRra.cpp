/*
 * Runs a modal window that searches the accumulated-income records of one kind and hands the
 * chosen row to a callback. A search gathers the fields into a criteria structure, reduces numbers
 * typed in full to their base, stores the typed texts in the histories and fills the grid from
 * PesquisaRra. The grid cells carry the record id, which the callback later receives as text. No
 * separate flag says whether a row may be handed over: the visibility of the two locate buttons is
 * that state, set by searching and clearing and read by the double click.
 */
#include "annexes/rra/PesquisarRra.h"

#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Contribuinte.h"
#include "shell/controles/BotoesPesquisa.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/ZelmButton.h"
#include "shell/dialogos/HistoricoPesquisa.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "store/PesquisaRra.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int32_t ContextoAjuda = 11070;
// Number of the message shown when a search returns no rows.
constexpr uint16_t NadaEncontrado = 295;
const QString SecaoProcesso = QStringLiteral("PesquisasProcesso");
// Stands at index 0 of both number criterion lists, the position Executar treats as a full number
// that must pass its check.
const QString Completo = QStringLiteral("Completo");

// Holds the open window, or null when there is none. The QPointer also clears itself when the
// window is destroyed, so an exception leaving exec() does not block later searches.
QPointer<TfrmPesquisarRra> &Instancia()
{
    static QPointer<TfrmPesquisarRra> instancia;
    return instancia;
}

QComboBox *Combo(QWidget *pai, const char *nome, bool editavel)
{
    auto *combo = new QComboBox(pai);
    combo->setObjectName(QString::fromLatin1(nome));
    combo->setEditable(editavel);
    // Enter must not add the typed text to the list; in the editable boxes the entries come from
    // HistoricoPesquisa.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setProperty("contextoAjuda", ContextoAjuda);
    return combo;
}

// Rebuilds a number for display from its base: the check digits are calculated, appended, and the
// whole is formatted. An empty base gives an empty text, so a row without a lawyer's number shows
// a blank cell.
QString NiExibicao(const QString &base)
{
    if (base.isEmpty())
        return QString();
    return TNi::FormataNi(base + TNi::CalculaDigitosNi(base));
}

// The base of a number typed in full; a number its check refuses raises.
QString BaseCompleta(const QString &texto)
{
    TContribuinte numero;
    numero.SetNi(texto);
    return numero.GetBase();
}

// The indexes follow the order of the texts added in CriaControles: 0 exact, 1 initial part, 2 all
// words anywhere. Index 1 is served by the default, as is -1, a combo with nothing selected.
TCriteriosPesquisaRra::Nome CriterioNome(const QComboBox *combo)
{
    switch (combo->currentIndex()) {
    case 0:
        return TCriteriosPesquisaRra::Nome::Exato;
    case 2:
        return TCriteriosPesquisaRra::Nome::Contem;
    default:
        return TCriteriosPesquisaRra::Nome::Inicio;
    }
}

} // namespace

void TfrmPesquisarRra::Executa(int flag, TPosicionarRra posicionar, QWidget *pai)
{
    // A second call made while exec() runs its event loop ends here silently, and its callback is
    // dropped.
    if (!Instancia().isNull())
        return;
    TfrmPesquisarRra janela(flag, std::move(posicionar), pai);
    Instancia() = &janela;
    // Has to come before exec(), which returns only when the window closes.
    TRoteiroJanela<TfrmPesquisarRra>::Agenda(&janela);
    janela.exec();
    Instancia() = nullptr;
}

TfrmPesquisarRra::TfrmPesquisarRra(int flag, TPosicionarRra posicionar, QWidget *pai)
    : QDialog(pai), m_flag(flag), m_posicionar(std::move(posicionar))
{
    setObjectName(QStringLiteral("frmPesquisarRra"));
    CriaControles();
}

TfrmPesquisarRra::~TfrmPesquisarRra() = default;

void TfrmPesquisarRra::CriaControles()
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(9);
    setFont(fonte);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    setPalette(paleta);
    auto *principal = new QVBoxLayout(this);
    auto *criterios = new QGridLayout;
    principal->addLayout(criterios);
    // The last widget of a row advances the counter: CPF takes row 0, Nome 1, the process 2, the
    // lawyer heading 3, and the lawyer's number and name 4 and 5.
    int linha = 0;
    const auto rotulo = [this](const QString &texto) { return new QLabel(texto, this); };
    criterios->addWidget(rotulo(QStringLiteral("CPF")), linha, 0);
    m_cbbCPF = Combo(this, "cbbCPF", true);
    m_cbbCriterioCPF = Combo(this, "cbbCriterioCPF", false);
    // Executar reads index 1 as a search by initial part, so these two texts must keep their
    // order.
    m_cbbCriterioCPF->addItems({Completo, QStringLiteral("Parte inicial do CPF")});
    criterios->addWidget(m_cbbCPF, linha, 1);
    criterios->addWidget(m_cbbCriterioCPF, linha++, 2);
    criterios->addWidget(rotulo(QStringLiteral("Nome")), linha, 0);
    m_cbbNome = Combo(this, "cbbNome", true);
    m_cbbCriterioNome = Combo(this, "cbbCriterioNome", false);
    m_cbbCriterioNome->addItems({QStringLiteral("Exatamente igual ao Nome"),
                                 QStringLiteral("Igual a parte inicial do Nome"),
                                 QStringLiteral("Todas as palavras em qualquer parte do Nome")});
    criterios->addWidget(m_cbbNome, linha, 1);
    criterios->addWidget(m_cbbCriterioNome, linha++, 2);
    // Created empty because its text depends on m_flag; showEvent fills it in.
    m_label1 = rotulo(QString());
    m_label1->setObjectName(QStringLiteral("Label1"));
    criterios->addWidget(m_label1, linha, 0);
    m_cbbProcesso = Combo(this, "cbbProcesso", true);
    criterios->addWidget(m_cbbProcesso, linha++, 1);
    auto *advogado = new QLabel(QStringLiteral("Advogado/Escritório de advocacia"), this);
    QFont negrito = advogado->font();
    negrito.setBold(true);
    advogado->setFont(negrito);
    criterios->addWidget(advogado, linha++, 0, 1, 3);
    criterios->addWidget(rotulo(QStringLiteral("CPF/CNPJ")), linha, 0);
    m_cbbNIAdv = Combo(this, "cbbNIAdv", true);
    m_cbbCriterioNIAdv = Combo(this, "cbbCriterioNIAdv", false);
    // Executar casts the index of this list straight to TCriteriosPesquisaRra::NiAdvogado, so a
    // text added, removed or moved here needs the matching change in that enum.
    m_cbbCriterioNIAdv->addItems({Completo, QStringLiteral("Parte inicial do CPF"),
                                  QStringLiteral("Parte inicial do CNPJ"), QStringLiteral("Somente PF"),
                                  QStringLiteral("Somente PJ")});
    criterios->addWidget(m_cbbNIAdv, linha, 1);
    criterios->addWidget(m_cbbCriterioNIAdv, linha++, 2);
    criterios->addWidget(rotulo(QStringLiteral("Nome/Nome empresarial")), linha, 0);
    m_cbbNomeAdv = Combo(this, "cbbNomeAdv", true);
    m_cbbCriterioNomeAdv = Combo(this, "cbbCriterioNomeAdv", false);
    // Same order as the list for Nome, since CriterioNome interprets both.
    m_cbbCriterioNomeAdv->addItems({QStringLiteral("Exatamente igual ao Nome/Nome empresarial"),
                                    QStringLiteral("Igual a parte inicial do Nome/Nome empresarial"),
                                    QStringLiteral("Todas as palavras em qualquer parte do Nome/Nome ") +
                                        QStringLiteral("empresarial")});
    criterios->addWidget(m_cbbNomeAdv, linha, 1);
    criterios->addWidget(m_cbbCriterioNomeAdv, linha++, 2);
    criterios->setColumnStretch(1, 1);

    auto *linhaBotoes = new QHBoxLayout;
    m_botoes = CriaBotoesPesquisa(this, linhaBotoes,
                                  {QStringLiteral("btnTbExecutar"), QStringLiteral("btnlimpar"),
                                   QStringLiteral("btnTbLocalizar"), QStringLiteral("TbLocalizarInativo")});
    principal->addLayout(linhaBotoes);

    m_gridResultado = new QTableWidget(0, 5, this);
    m_gridResultado->setObjectName(QStringLiteral("gridResultado"));
    m_gridResultado->setProperty("contextoAjuda", ContextoAjuda);
    m_gridResultado->setHorizontalHeaderLabels(
        {QStringLiteral("CPF"), QStringLiteral("Nome"), QStringLiteral("Processo/Requerimento"),
         QStringLiteral("CPF/CNPJ"), QStringLiteral("Nome/Nome empresarial")});
    m_gridResultado->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gridResultado->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without this, a double click would also open a cell editor.
    m_gridResultado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridResultado->setAlternatingRowColors(true);
    m_gridResultado->verticalHeader()->hide();
    QPalette paletaGrade = m_gridResultado->palette();
    paletaGrade.setColor(QPalette::Base, CoresZelm::LinhaImpar);
    paletaGrade.setColor(QPalette::AlternateBase, CoresZelm::LinhaPar);
    paletaGrade.setColor(QPalette::Text, Qt::black);
    paletaGrade.setColor(QPalette::Highlight, CoresZelm::DeValor(0xEDE8DF));
    paletaGrade.setColor(QPalette::HighlightedText, Qt::black);
    m_gridResultado->setPalette(paletaGrade);
    // One width per column; the grid, this array and the loop bound must all stay at five.
    const int larguras[] = {110, 230, 160, 130, 230};
    for (int coluna = 0; coluna < 5; ++coluna)
        m_gridResultado->setColumnWidth(coluna, larguras[coluna]);
    principal->addWidget(m_gridResultado, 1);
    resize(900, 520);

    connect(m_botoes.executar, &QAbstractButton::clicked, this, [this] { Executar(); });
    connect(m_botoes.limpar, &QAbstractButton::clicked, this, [this] { Limpar(); });
    connect(m_botoes.localizar, &QAbstractButton::clicked, this, [this] { Posicionar(); });
    // A double click bypasses the locate button, so it must check the state itself: after Limpar
    // the old rows are still in the grid.
    connect(m_gridResultado, &QTableWidget::cellDoubleClicked, this, [this] {
        if (PodePosicionar())
            Posicionar();
    });
}

// Runs at each show and ends with Limpar, so a window shown again starts with empty fields and
// default criteria.
void TfrmPesquisarRra::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_flag == 0) {
        setWindowTitle(QStringLiteral("Pesquisar beneficiário de rendimentos recebidos acumuladamente"));
        m_label1->setText(QStringLiteral("Processo/Requerimento"));
    } else {
        setWindowTitle(QStringLiteral("Pesquisar beneficiário/processo/advogado/escritório de advocacias de "
                                      "rendimentos recebidos acumuladamente"));
        m_label1->setText(QStringLiteral("Processo"));
    }
    // Beneficiary and lawyer share the number and name sections, so a text stored from one box is
    // offered in the other too.
    HistoricoPesquisa::Carrega(m_cbbCPF, HistoricoPesquisa::SecaoNi);
    HistoricoPesquisa::Carrega(m_cbbNome, HistoricoPesquisa::SecaoNome);
    HistoricoPesquisa::Carrega(m_cbbProcesso, SecaoProcesso);
    HistoricoPesquisa::Carrega(m_cbbNIAdv, HistoricoPesquisa::SecaoNi);
    HistoricoPesquisa::Carrega(m_cbbNomeAdv, HistoricoPesquisa::SecaoNome);
    if (parentWidget()) {
        const QRect pai = parentWidget()->window()->geometry();
        // Both centres are needed because move() takes the top left corner. With a parent of 1000
        // by 800 at (100, 100), its centre is (599, 499); this window at 900 by 520 has centre
        // (449, 259) and goes to (150, 240).
        move(pai.center() - rect().center());
    }
    Limpar();
}

// Resets fields and criteria but leaves the grid's rows; only positioning on them is switched off.
void TfrmPesquisarRra::Limpar()
{
    for (QComboBox *combo : {m_cbbCPF, m_cbbNome, m_cbbProcesso, m_cbbNIAdv, m_cbbNomeAdv})
        combo->setEditText(QString());
    m_cbbCriterioCPF->setCurrentIndex(0);
    // Names start at the initial part, while numbers start at index 0, the full number.
    m_cbbCriterioNome->setCurrentIndex(1);
    m_cbbCriterioNIAdv->setCurrentIndex(0);
    m_cbbCriterioNomeAdv->setCurrentIndex(1);
    HabilitaPosicionar(false);
    if (m_cbbCPF->isVisible())
        m_cbbCPF->setFocus();
}

void TfrmPesquisarRra::HabilitaPosicionar(bool habilitado)
{
    m_botoes.localizar->setVisible(habilitado);
    m_botoes.localizarInativo->setVisible(!habilitado);
}

bool TfrmPesquisarRra::PodePosicionar() const
{
    // isHidden() reports only what setVisible() asked of the button itself; isVisible() would also
    // be false whenever the window is not on screen.
    return !m_botoes.localizar->isHidden();
}

int TfrmPesquisarRra::Resultados() const
{
    return m_gridResultado->rowCount();
}

// Returns true also when nothing was found. Only a refused number is handled here: an error raised
// by PesquisaRra lies outside the try and goes on to the caller.
bool TfrmPesquisarRra::Executar()
{
    // Provisional: a refused number turns it off again, and MostraResultado sets it according to
    // the rows found.
    HabilitaPosicionar(true);
    TCriteriosPesquisaRra criterios;
    criterios.tipo = m_flag == 0 ? 1 : 2;
    try {
        criterios.cpf = m_cbbCPF->currentText().trimmed();
        criterios.cpfInicio = m_cbbCriterioCPF->currentIndex() == 1;
        // A blank field skips the check, which would otherwise apply to an empty number; an
        // initial part is passed on as typed.
        if (!criterios.cpf.isEmpty() && !criterios.cpfInicio)
            criterios.cpf = BaseCompleta(criterios.cpf);
        criterios.nome = m_cbbNome->currentText().trimmed();
        criterios.criterioNome = CriterioNome(m_cbbCriterioNome);
        criterios.processo = m_cbbProcesso->currentText().trimmed();
        criterios.niAdvogado = m_cbbNIAdv->currentText().trimmed();
        criterios.criterioNiAdvogado =
            static_cast<TCriteriosPesquisaRra::NiAdvogado>(m_cbbCriterioNIAdv->currentIndex());
        if (!criterios.niAdvogado.isEmpty() &&
            criterios.criterioNiAdvogado == TCriteriosPesquisaRra::NiAdvogado::Completo)
            criterios.niAdvogado = BaseCompleta(criterios.niAdvogado);
        criterios.nomeAdvogado = m_cbbNomeAdv->currentText().trimmed();
        criterios.criterioNomeAdvogado = CriterioNome(m_cbbCriterioNomeAdv);
    } catch (const TErro &erro) {
        // The rows of the previous search stay in the grid, so they must stop being selectable for
        // positioning.
        HabilitaPosicionar(false);
        erro.Exibe();
        return false;
    }
    // Reached only after the numbers passed their check, so a refused entry never enters the
    // histories.
    HistoricoPesquisa::Guarda(m_cbbCPF, HistoricoPesquisa::SecaoNi);
    HistoricoPesquisa::Guarda(m_cbbNome, HistoricoPesquisa::SecaoNome);
    HistoricoPesquisa::Guarda(m_cbbProcesso, SecaoProcesso);
    HistoricoPesquisa::Guarda(m_cbbNIAdv, HistoricoPesquisa::SecaoNi);
    HistoricoPesquisa::Guarda(m_cbbNomeAdv, HistoricoPesquisa::SecaoNome);
    MostraResultado(PesquisaRra(criterios));
    return true;
}

void TfrmPesquisarRra::MostraResultado(const std::vector<TLinhaPesquisaRra> &linhas)
{
    m_gridResultado->setUpdatesEnabled(false);
    // Drops surplus rows of the previous search; in the rows that remain, setItem deletes the old
    // cell and takes ownership of the new one.
    m_gridResultado->setRowCount(static_cast<int>(linhas.size()));
    int linha = 0;
    for (const TLinhaPesquisaRra &item : linhas) {
        const QString textos[] = {NiExibicao(item.nrPfPj), item.nome, item.processo,
                                  NiExibicao(item.nrAdvogado), item.nomeAdvogado};
        for (int coluna = 0; coluna < 5; ++coluna) {
            auto *celula = new QTableWidgetItem(textos[coluna]);
            // Stored in every cell of the row, though Posicionar reads it from column 0.
            celula->setData(Qt::UserRole, item.id);
            m_gridResultado->setItem(linha, coluna, celula);
        }
        ++linha;
    }
    if (linhas.empty()) {
        HabilitaPosicionar(false);
        MostraMensagem(TErro::FormataMensagem(NadaEncontrado, QString()), TErro::Aviso, TErro::BotoesOk, 0);
    } else {
        HabilitaPosicionar(true);
        // Also makes row 0 the current one, so the locate button works without a click in the
        // grid.
        m_gridResultado->selectRow(0);
    }
    m_gridResultado->setUpdatesEnabled(true);
    // The heading follows the label: for a flag other than 0 it changes from
    // "Processo/Requerimento" to "Processo".
    m_gridResultado->horizontalHeaderItem(2)->setText(m_label1->text());
}

void TfrmPesquisarRra::Posicionar()
{
    // With no current row the index is -1 and item() returns null, so nothing is positioned.
    const QTableWidgetItem *celula = m_gridResultado->item(m_gridResultado->currentRow(), 0);
    if (!celula || !m_posicionar)
        return;
    m_posicionar(QString::number(celula->data(Qt::UserRole).toInt()), QStringLiteral("-1"),
                 m_flag == 0 ? 57 : 58);
}
