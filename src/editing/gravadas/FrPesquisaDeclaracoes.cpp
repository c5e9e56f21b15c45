#include "editing/gravadas/FrPesquisaDeclaracoes.h"

#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "editing/gravadas/DeclaracoesGravadas.h"
#include "editing/gravadas/ModeloGravadas.h"
#include "shell/controles/Ampulheta.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/LarguraTexto.h"
#include "shell/dialogos/UtilJanelas.h"
#include "store/TabelaMemoriaXml.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {
const QString Procurando = QStringLiteral("Procurando declarações...");
// By mode (files still to send, delivered files): nothing found, some found.
const QString Textos[2][2] = {
    {QStringLiteral(
         "O sistema não encontrou no local informado declaração gravada para entrega à QVT e ainda "
         "não transmitida."),
     QStringLiteral(
         "O sistema encontrou no local informado as seguintes declarações já gravadas para entrega à "
         "QVT e ainda não transmitidas. Selecione as declarações que deseja transmitir.")},
    {QStringLiteral("O sistema não encontrou no local informado nenhuma declaração transmitida."),
     QStringLiteral("O sistema encontrou no local informado as seguintes declarações já transmitidas. "
                    "Selecione as declarações para as quais deseja imprimir o recibo.")}};

// The list's columns in the saved packet.
const QList<TCampoXml> CamposXml{{QStringLiteral("string"), 18},  {QStringLiteral("string"), 4},
                                 {QStringLiteral("dateTime"), 0}, {QStringLiteral("string"), 12},
                                 {QStringLiteral("string"), 12},  {QStringLiteral("string"), 255},
                                 {QStringLiteral("string"), 150}, {QStringLiteral("string"), 60},
                                 {QStringLiteral("string"), 1},   {QStringLiteral("string"), 14}};

// The file name, the folder and the name, in the order they take what the
// list leaves: shortened in their middle when the list is narrow.
constexpr int Livres[] = {TModeloGravadas::ColunaArquivo, TModeloGravadas::ColunaPasta,
                          TModeloGravadas::ColunaNome};

bool livre(int coluna)
{
    return std::find(std::begin(Livres), std::end(Livres), coluna) != std::end(Livres);
}

QString comBarraFinal(const QString &pasta)
{
    const QString limpa = QDir::cleanPath(pasta);
    return limpa.endsWith(u'/') ? limpa : limpa + u'/';
}
} // namespace

TFrPesquisaDeclaracoes::TFrPesquisaDeclaracoes(QWidget *pai)
    : QFrame(pai), m_lista(DeclaracoesGravadas::Colunas())
{
    setObjectName(QStringLiteral("FrPesquisaDeclaracoes"));
    m_lbMens = new QLabel(this);
    m_lbMens->setObjectName(QStringLiteral("LbMens"));
    m_lbMens->setWordWrap(true);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("DbgGeradas"));
    m_modelo = new TModeloGravadas(
        m_lista, [this](int linha) { return m_selecionadas.contains(linha); }, this);
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setHighlightSections(false);
    // The file name is what the user picks by: it is shown next to the
    // declarant's number, where a wizard's page shows it without scrolling;
    // the model keeps the list's own column order.
    m_grade->horizontalHeader()->moveSection(TModeloGravadas::ColunaArquivo, TModeloGravadas::ColunaNi + 1);
    m_grade->setWordWrap(false);
    m_grade->setTextElideMode(Qt::ElideMiddle);
    m_grade->viewport()->installEventFilter(this);
    m_grade->setColumnWidth(TModeloGravadas::ColunaMarca, 24);
    QPalette paleta = m_grade->palette();
    // Selected rows are told by their mark and bold text, as the list draws
    // them; the highlight would hide the row colours.
    paleta.setColor(QPalette::Highlight, CoresZelm::Moldura);
    paleta.setColor(QPalette::HighlightedText, Qt::black);
    m_grade->setPalette(paleta);
    connect(m_grade->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFrPesquisaDeclaracoes::SelecaoMudou);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lbMens);
    layout->addWidget(m_grade, 1);
}

void TFrPesquisaDeclaracoes::SetMostraRecibo(bool mostra)
{
    m_grade->setColumnHidden(TModeloGravadas::ColunaRecibo, !mostra);
}

void TFrPesquisaDeclaracoes::ProcuraDeclaracoes()
{
    const Ampulheta espera;
    m_lbMens->setText(Procurando);
    LimpaSelecao();
    QApplication::processEvents();
    m_lista.limpa();
    m_modelo->Atualiza();
    if (m_pasta.isEmpty())
        m_pasta = PastaPrograma::declaracoesGravadas();
    MostraResultado();
}

void TFrPesquisaDeclaracoes::MostraResultado()
{
    m_pasta = comBarraFinal(m_pasta);
    const bool padrao = m_pasta == comBarraFinal(PastaPrograma::declaracoesGravadas());
    DeclaracoesGravadas::Busca(m_lista, m_pasta, padrao, m_comRecibo);
    m_lista.ordena({QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ"), QStringLiteral("DATA_GERA")});
    m_lista.primeiro();
    m_modelo->Atualiza();
    AjustaColunas();
    m_lbMens->setText(Textos[m_modoMensagem][m_lista.vazia() ? 0 : 1]);
    // The list is kept as the user last saw it; a failure to write it
    // changes nothing of the search.
    GravaTabelaXml(m_lista, CamposXml, QDir(PastaPrograma::dados()).filePath(NomesArquivos::ListaGravadas));
}

// Selected rows are drawn bold: every column but the file name, the folder
// and the name is as wide as its title and its texts in bold, so selecting
// a row never cuts them. Those three share what the list leaves, each at
// least as wide as its title, shortened in their middle (the cell's tip
// reads whole); the list is never narrower than that, so the window that
// shows it holds every title whole without a sideways scroll, and it widens
// to show every text whole as far as its screen allows.
void TFrPesquisaDeclaracoes::AjustaColunas()
{
    int piso = 0;
    int inteira = 0;
    m_maiorTexto.clear();
    for (int coluna = 0; coluna < m_modelo->columnCount(); ++coluna) {
        if (m_grade->isColumnHidden(coluna))
            continue;
        if (coluna == TModeloGravadas::ColunaMarca) {
            piso += m_grade->columnWidth(coluna);
            inteira += m_grade->columnWidth(coluna);
            continue;
        }
        const int titulo = LarguraTitulo(coluna);
        int texto = titulo;
        for (int linha = 0; linha < m_modelo->rowCount(); ++linha)
            texto = std::max(texto, LarguraTexto(coluna, linha));
        inteira += texto;
        if (livre(coluna)) {
            m_maiorTexto.insert(coluna, texto);
            piso += titulo;
        } else {
            m_grade->setColumnWidth(coluna, texto);
            piso += texto;
        }
    }
    const int rolagem = m_grade->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grade);
    m_grade->setMinimumWidth(piso + rolagem + 2 * m_grade->frameWidth());
    // A wizard fills the list before its page shows, when a hidden page's
    // sizes are not passed on: the window's layout takes them afresh, and
    // the window widens to the list, towards every text whole.
    QWidget *janela = window();
    if (QLayout *disposicao = janela->layout())
        disposicao->invalidate();
    AlargaJanela(*janela, janela->minimumSizeHint().width() + inteira - piso);
    DivideColunasLivres();
}

// What the other columns leave goes to the file name, the folder and the
// name, each at least its title: the file name, then the folder, up to
// their longest texts, the name the rest.
void TFrPesquisaDeclaracoes::DivideColunasLivres()
{
    int resto = m_grade->viewport()->width();
    for (int coluna = 0; coluna < m_modelo->columnCount(); ++coluna)
        if (!m_grade->isColumnHidden(coluna) && !livre(coluna))
            resto -= m_grade->columnWidth(coluna);
    for (const int coluna : Livres)
        resto -= LarguraTitulo(coluna);
    for (const int coluna : Livres) {
        const int titulo = LarguraTitulo(coluna);
        const int largura = coluna == TModeloGravadas::ColunaNome
                                ? titulo + std::max(resto, 0)
                                : std::clamp(m_maiorTexto.value(coluna), titulo, titulo + std::max(resto, 0));
        resto -= largura - titulo;
        m_grade->setColumnWidth(coluna, largura);
    }
}

int TFrPesquisaDeclaracoes::LarguraTitulo(int coluna) const
{
    return LarguraColunaTexto(*m_grade, coluna, m_modelo->headerData(coluna, Qt::Horizontal).toString());
}

int TFrPesquisaDeclaracoes::LarguraTexto(int coluna, int linha) const
{
    return LarguraColunaTexto(*m_grade, coluna, m_modelo->index(linha, coluna).data().toString());
}

bool TFrPesquisaDeclaracoes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_grade->viewport() && evento->type() == QEvent::Resize)
        DivideColunasLivres();
    return QFrame::eventFilter(objeto, evento);
}

QStringList TFrPesquisaDeclaracoes::ArquivosSelecionados() const
{
    QStringList arquivos;
    for (const int linha : m_selecionadas)
        arquivos << QDir(QDir::fromNativeSeparators(
                             m_lista.valor(linha, DeclaracoesGravadas::Caminho).toString()))
                        .filePath(m_lista.valor(linha, DeclaracoesGravadas::NomeArquivo).toString());
    return arquivos;
}

void TFrPesquisaDeclaracoes::LimpaSelecao()
{
    m_grade->clearSelection();
    m_selecionadas.clear();
}

void TFrPesquisaDeclaracoes::SelecaoMudou()
{
    const QModelIndexList linhas = m_grade->selectionModel()->selectedRows();
    QList<int> agora;
    for (const QModelIndex &indice : linhas)
        agora << indice.row();
    // Rows kept stay in their place; new ones go to the end, in row order.
    m_selecionadas.removeIf([&agora](int linha) { return !agora.contains(linha); });
    std::sort(agora.begin(), agora.end());
    for (const int linha : agora)
        if (!m_selecionadas.contains(linha))
            m_selecionadas << linha;
    m_modelo->AtualizaMarcas();
    emit OnChangeSelection();
}
