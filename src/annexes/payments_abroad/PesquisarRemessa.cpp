/*
 * Shows a search dialog for payments abroad: the criteria go to TPesquisaRemessa, the rows found
 * fill a grid, and choosing one hands its id to the callback given at construction and closes the
 * dialog. Executar runs the search and passes the result to MostraResultado, which stores each
 * row's id in its cells for Posicionar to read. The locate button's enabled state follows whether
 * there are rows and also guards the double click and Ctrl+K. The country list starts empty and is
 * filled by calls to AdicionaPais.
 */
#include "annexes/payments_abroad/PesquisarRemessa.h"

#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "shell/controles/BotoesPesquisa.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/ZelmButton.h"
#include "shell/dialogos/DelegadoSelecao.h"
#include "store/PesquisaRemessa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr uint16_t NadaEncontrado = 295;
// The headings, the widths and the texts of each row are lists of this length in the same order,
// so a change to one needs the others.
constexpr int Colunas = 5;

// The base comes without its check digits, so they are computed and appended before the whole
// number is formatted. An empty base is returned as it is and shows a blank cell.
QString NiExibicao(const QString &base)
{
    return base.isEmpty() ? base : TNi::FormataNi(base + TNi::CalculaDigitosNi(base));
}

} // namespace

// The dialog deletes itself on close, so it must be created with new, and a plain pointer kept to
// it is not valid after that.
TfrmPesquisarRemessa::TfrmPesquisarRemessa(const TZelm &declaracao, TPosicionaRemessa posiciona, QWidget *pai)
    : QDialog(pai), m_declaracao(declaracao), m_posiciona(std::move(posiciona))
{
    setObjectName(QStringLiteral("frmPesquisarRemessa"));
    setWindowTitle(QStringLiteral("Pesquisar rendimentos pagos a residentes ou domiciliados no exterior"));
    // Each request makes a new search: a closed one has no further use.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    CriaControles();
}

TfrmPesquisarRemessa::~TfrmPesquisarRemessa() = default;

void TfrmPesquisarRemessa::CriaControles()
{
    setFont(QFont(QStringLiteral("Arial"), 9));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    setPalette(paleta);
    auto *principal = new QVBoxLayout(this);

    auto *grpDados = new QWidget(this);
    grpDados->setObjectName(QStringLiteral("grpDados"));
    auto *criterios = new QGridLayout(grpDados);
    criterios->setContentsMargins(0, 0, 0, 0);
    const auto rotulo = [grpDados](const QString &texto) { return new QLabel(texto, grpDados); };
    const auto edit = [grpDados](const char *nome, int limite) {
        auto *campo = new QLineEdit(grpDados);
        campo->setObjectName(QString::fromLatin1(nome));
        campo->setMaxLength(limite);
        return campo;
    };
    m_cbbInTipoBeneficiario = new QComboBox(grpDados);
    m_cbbInTipoBeneficiario->setObjectName(QStringLiteral("cbbInTipoBeneficiario"));
    m_cbbInTipoBeneficiario->addItem(QStringLiteral(" "), QString());
    m_cbbInTipoBeneficiario->addItem(QStringLiteral("Pessoa Física"), QStringLiteral("1"));
    m_cbbInTipoBeneficiario->addItem(QStringLiteral("Pessoa Jurídica"), QStringLiteral("2"));
    m_cbbInTipoBeneficiario->installEventFilter(this);
    m_cbbCdPais = new QComboBox(grpDados);
    m_cbbCdPais->setObjectName(QStringLiteral("cbbCdPais"));
    m_cbbCdPais->setMaxVisibleItems(20);
    m_edtNIF = edit("edtNIF", 30);
    m_edtNI = edit("edtNI", 18);
    m_edtNome = edit("edtNome", 150);
    criterios->addWidget(rotulo(QStringLiteral("Beneficiário")), 0, 0);
    criterios->addWidget(m_cbbInTipoBeneficiario, 1, 0);
    criterios->addWidget(rotulo(QStringLiteral("País")), 0, 1);
    criterios->addWidget(m_cbbCdPais, 1, 1);
    criterios->addWidget(rotulo(QStringLiteral("Nº identificaçao fiscal")), 0, 2);
    criterios->addWidget(m_edtNIF, 1, 2);
    criterios->addWidget(rotulo(QStringLiteral("CPF/CNPJ")), 2, 0);
    criterios->addWidget(m_edtNI, 3, 0);
    criterios->addWidget(rotulo(QStringLiteral("Nome/Nome empresarial")), 2, 1);
    criterios->addWidget(m_edtNome, 3, 1, 1, 2);
    criterios->setColumnStretch(1, 1);
    criterios->setColumnStretch(2, 1);
    principal->addWidget(grpDados);
    for (QLineEdit *campo : {m_edtNIF, m_edtNI, m_edtNome})
        connect(campo, &QLineEdit::returnPressed, this, &TfrmPesquisarRemessa::Executar);

    auto *linhaBotoes = new QHBoxLayout;
    m_botoes =
        CriaBotoesPesquisa(this, linhaBotoes,
                           {QStringLiteral("btnTbExecutar"), QStringLiteral("btnTbLimpar"),
                            QStringLiteral("btnTbLocalizar"), QStringLiteral("btnTbLocalizarInativo")});
    principal->addLayout(linhaBotoes);

    m_grd1 = new QTableWidget(0, Colunas, this);
    m_grd1->setObjectName(QStringLiteral("grd1"));
    m_grd1->setHorizontalHeaderLabels({QStringLiteral("Beneficiário"), QStringLiteral("País"),
                                       QStringLiteral("Nº Ident. Fiscal"), QStringLiteral("CPF/CNPJ"),
                                       QStringLiteral("Nome/Nome empresarial")});
    m_grd1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grd1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grd1->setAlternatingRowColors(true);
    // A view does not take ownership of its delegate, so the grid is also given as the parent that
    // deletes it.
    m_grd1->setItemDelegate(new TDelegadoSelecao(m_grd1));
    m_grd1->verticalHeader()->hide();
    QPalette paletaGrade = m_grd1->palette();
    paletaGrade.setColor(QPalette::Base, CoresZelm::LinhaImpar);
    paletaGrade.setColor(QPalette::AlternateBase, CoresZelm::LinhaPar);
    paletaGrade.setColor(QPalette::Highlight, CoresZelm::DeValor(0xEDE8DF));
    m_grd1->setPalette(paletaGrade);
    // Starting widths that add up to 820; the last column then stretches over what the window,
    // opened 900 wide, leaves.
    const int larguras[Colunas] = {110, 150, 150, 150, 260};
    for (int coluna = 0; coluna < Colunas; ++coluna)
        m_grd1->setColumnWidth(coluna, larguras[coluna]);
    m_grd1->horizontalHeader()->setStretchLastSection(true);
    principal->addWidget(m_grd1, 1);
    resize(900, 480);

    connect(m_botoes.executar, &QAbstractButton::clicked, this, &TfrmPesquisarRemessa::Executar);
    connect(m_botoes.limpar, &QAbstractButton::clicked, this, &TfrmPesquisarRemessa::Limpar);
    connect(m_botoes.localizar, &QAbstractButton::clicked, this, &TfrmPesquisarRemessa::Posicionar);
    // A double click or Ctrl+K can come while the locate button is disabled, so both ask
    // PodePosicionar first; the button's own click needs no such check.
    connect(m_grd1, &QTableWidget::cellDoubleClicked, this, [this] {
        if (PodePosicionar())
            Posicionar();
    });
    const auto atalho = [this](const QKeySequence &teclas, void (TfrmPesquisarRemessa::*acao)()) {
        connect(new QShortcut(teclas, this), &QShortcut::activated, this, acao);
    };
    atalho(QKeySequence(Qt::CTRL | Qt::Key_J), &TfrmPesquisarRemessa::Executar);
    atalho(QKeySequence(Qt::CTRL | Qt::Key_H), &TfrmPesquisarRemessa::Limpar);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this), &QShortcut::activated, this, [this] {
        if (PodePosicionar())
            Posicionar();
    });
    // No search has run yet, so there is no row to locate. This needs m_botoes already filled by
    // CriaBotoesPesquisa.
    HabilitaPosicionar(false);
}

void TfrmPesquisarRemessa::AdicionaPais(const QString &nome, const QString &codigo)
{
    m_cbbCdPais->addItem(nome, codigo);
    // Qt makes the first item added to an empty combo the current one. Going back to -1 after each
    // addition leaves no country chosen, so Executar does not limit the search to one the user
    // never picked.
    m_cbbCdPais->setCurrentIndex(-1);
}

void TfrmPesquisarRemessa::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // For a parent window centred at (960, 540) and a dialog of 900 by 480, rect().center() is
    // (449, 239), so the dialog moves to (511, 301).
    if (parentWidget() != nullptr)
        move(parentWidget()->window()->geometry().center() - rect().center());
}

bool TfrmPesquisarRemessa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_cbbInTipoBeneficiario && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // Enter goes forward and Shift+Enter back; returning true ends the key here, before
            // the combo gets it.
            focusNextPrevChild(!(tecla->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Only the criteria are cleared; the rows found and the locate button stay as they are. The type
// returns to its blank item at 0, the country to -1, which is no item at all.
void TfrmPesquisarRemessa::Limpar()
{
    m_cbbInTipoBeneficiario->setCurrentIndex(0);
    m_cbbCdPais->setCurrentIndex(-1);
    m_edtNIF->clear();
    m_edtNI->clear();
    m_edtNome->clear();
}

void TfrmPesquisarRemessa::Executar()
{
    TCriteriosRemessa criterios;
    criterios.tipo = m_cbbInTipoBeneficiario->currentData().toString();
    if (m_cbbCdPais->currentIndex() >= 0)
        criterios.pais = m_cbbCdPais->currentData().toString();
    criterios.nif = m_edtNIF->text();
    criterios.ni = m_edtNI->text();
    criterios.nome = m_edtNome->text();
    TPesquisaRemessa pesquisa(m_declaracao);
    MostraResultado(pesquisa.Executa(criterios));
}

void TfrmPesquisarRemessa::MostraResultado(const std::vector<TResultadoRemessa> &linhas)
{
    m_grd1->setUpdatesEnabled(false);
    m_grd1->setRowCount(static_cast<int>(linhas.size()));
    int linha = 0;
    for (const TResultadoRemessa &achado : linhas) {
        const QString textos[Colunas] = {achado.tipoBeneficiario == QLatin1String("1")
                                             ? QStringLiteral("Pessoa Física")
                                             : QStringLiteral("Pessoa Jurídica"),
                                         achado.nomePais, achado.nif, NiExibicao(achado.ni), achado.nome};
        for (int coluna = 0; coluna < Colunas; ++coluna) {
            auto *celula = new QTableWidgetItem(textos[coluna]);
            // The id travels with each cell of the row, though Posicionar reads it from column 0.
            // setItem gives the cell to the table, which deletes the one it replaces.
            celula->setData(Qt::UserRole, achado.id);
            m_grd1->setItem(linha, coluna, celula);
        }
        ++linha;
    }
    // Updates are on again and the buttons set before the message opens, so the emptied grid can
    // be drawn behind it. When there are rows the first becomes current, which gives Posicionar a
    // row at once.
    m_grd1->setUpdatesEnabled(true);
    HabilitaPosicionar(!linhas.empty());
    if (linhas.empty())
        MostraMensagem(TErro::FormataMensagem(NadaEncontrado, QString()), TErro::Aviso, TErro::BotoesOk, 0);
    else
        m_grd1->setCurrentCell(0, 0);
}

// The two buttons take turns: one is shown while there are rows, the other while there are none.
// The enabled state set here is what PodePosicionar reads.
void TfrmPesquisarRemessa::HabilitaPosicionar(bool habilitado)
{
    m_botoes.localizar->setEnabled(habilitado);
    m_botoes.localizar->setVisible(habilitado);
    m_botoes.localizarInativo->setVisible(!habilitado);
}

bool TfrmPesquisarRemessa::PodePosicionar() const
{
    return m_botoes.localizar->isEnabled();
}

void TfrmPesquisarRemessa::Posicionar()
{
    // Without a current row currentRow() is -1, item() gives null and the dialog stays open.
    const QTableWidgetItem *celula = m_grd1->item(m_grd1->currentRow(), 0);
    if (celula == nullptr)
        return;
    const QString id = QString::number(celula->data(Qt::UserRole).toInt());
    if (m_posiciona)
        m_posiciona(id, QStringLiteral("8"), QStringLiteral("-1"));
    // Closing comes last, after the id has been read and handed on, because WA_DeleteOnClose then
    // destroys the dialog and its grid. With no callback set, the dialog just closes.
    close();
}
