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
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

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
    m_grade->setColumnWidth(TModeloGravadas::ColunaMarca, 24);
    // The file name, the folder and the name, in the order they take what
    // the list leaves.
    m_colunas = new TColunasAoTexto(*m_grade, {TModeloGravadas::ColunaArquivo, TModeloGravadas::ColunaPasta,
                                               TModeloGravadas::ColunaNome});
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
    // The width the column leaves goes to the others of a list shown.
    if (!m_lista.vazia())
        AjustaColunas();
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

// The file name, the folder and the name share what the other columns
// leave, shortened in their middle (see TColunasAoTexto); the window that
// shows the list widens to it, towards every text whole as far as its
// screen allows.
void TFrPesquisaDeclaracoes::AjustaColunas()
{
    m_colunas->Ajusta();
    // A wizard fills the list before its page shows, when a hidden page's
    // sizes are not passed on: the window's layout takes them afresh.
    QWidget *janela = window();
    if (QLayout *disposicao = janela->layout())
        disposicao->invalidate();
    AlargaJanela(*janela, janela->minimumSizeHint().width() + m_colunas->LarguraInteira() -
                              m_colunas->LarguraMinima());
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
