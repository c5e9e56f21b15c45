/*
 * Lets the user choose a path through a folder tree, a file list, a name field and a type combo,
 * for saving or for opening. The tree leads: a new current folder, clicked or set by VaiParaPasta,
 * fires currentChanged, whose handler updates m_pastaAtual and points the list at that folder.
 * Execute fills the types, calls the subclass's Prepara and runs the dialog, and the subclass's
 * Confirma turns the name field into the resulting path. F5 replaces the tree's or the list's
 * model, so code must reach them through m_modeloPastas and m_modeloLista and never hold on to an
 * old one.
 */
#include "shell/dialogos/KRODialogoArquivo.h"

#include "domain/ambiente/PastaPrograma.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/LarguraTexto.h"
#include "shell/dialogos/ModeloArquivos.h"
#include "shell/dialogos/Moldura.h"
#include "shell/dialogos/UtilJanelas.h"
#include "shell/mensagens/RespostasDialogo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {
const QString TodosArquivos = QStringLiteral("Todos os arquivos (*.*)");
constexpr int ColunaNome = 0;
// The shares of the dialog's width the folder tree and the list take.
constexpr int PartesArvore = 2;
constexpr int PartesLista = 3;
// The name's width the list of a 620 px dialog gives it.
constexpr int LarguraNomeInicial = 220;

// The pattern's extension: the four characters before the closing
// parenthesis, ".cmp" for "... (*.cmp)".
QString ExtensaoDoTipo(const QString &item)
{
    // For "Texto (*.txt)", 13 characters long, this takes 4 characters from position 8: ".txt".
    // Only three-letter extensions fit. "(*.*)" would give "(*.*", so both callers leave out entry
    // 0.
    return item.size() < 5 ? QString() : item.mid(item.size() - 5, 4);
}

// Files that others wrote may differ in case from the name typed.
QString LocalizaSemCaixa(const QString &caminho)
{
    // An exact match wins, without reading the folder.
    if (QFileInfo::exists(caminho))
        return caminho;
    const QFileInfo info(caminho);
    const QDir pasta = info.dir();
    // Hidden and system files are listed too, or a name typed in another case would not find them.
    const QStringList nomes = pasta.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &nome : nomes) {
        if (nome.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return pasta.filePath(nome);
    }
    // Nothing matched: the path goes back unchanged, so the caller still has to check that the
    // file exists.
    return caminho;
}

// The backup folder if it exists, otherwise the program's own folder. The save dialog falls back
// on it when a requested folder is missing.
QString PastaPadrao()
{
    const QString copias = PastaPrograma::copiaSeguranca();
    return QDir(copias).exists() ? copias : PastaPrograma::programa();
}

QLabel *Rotulo(const QString &nome, const QString &texto, QWidget *parent)
{
    auto *rotulo = new QLabel(texto, parent);
    rotulo->setObjectName(nome);
    return rotulo;
}

QWidget *Linha(const QString &nome, QWidget *parent)
{
    auto *linha = new QWidget(parent);
    linha->setObjectName(nome);
    QPalette paleta = linha->palette();
    paleta.setColor(QPalette::Window, CoresZelm::Moldura);
    linha->setPalette(paleta);
    // Without this the widget would not paint its palette colour and the line would not show.
    linha->setAutoFillBackground(true);
    linha->setFixedHeight(1);
    return linha;
}
} // namespace

// The default types are kept in m_tiposPadrao because PreparaTipos empties and refills the combo
// at each Execute.
TKRODialogoArquivo::TKRODialogoArquivo(const QString &titulo, const QString &acao, const QStringList &tipos,
                                       QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_tiposPadrao(tipos)
{
    setWindowTitle(titulo);
    QPalette paleta = palette();
    for (const auto papel : {QPalette::Window, QPalette::Base, QPalette::Button})
        paleta.setColor(papel, CoresZelm::Janela);
    for (const auto papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        paleta.setColor(papel, CoresZelm::Texto);
    setPalette(paleta);
    QFont fonte = font();
    fonte.setFamily(QStringLiteral("Arial"));
    setFont(fonte);

    m_arvore = new QTreeView;
    m_arvore->setObjectName(QStringLiteral("ShellTreeView1"));
    m_arvore->setHeaderHidden(true);
    m_arvore->setFrameShape(QFrame::NoFrame);
    // m_pastaAtual is still empty, so RefazArvore selects no folder. That matters here: its
    // currentChanged handler uses the list and the list's model, which are created only below.
    RefazArvore();

    m_modeloLista = new TModeloArquivos(QDir::AllDirs | QDir::Files, this);
    m_lista = new QTableView;
    m_lista->setObjectName(QStringLiteral("ShellListView1"));
    m_lista->setModel(m_modeloLista);
    m_lista->setSortingEnabled(true);
    m_lista->sortByColumn(0, Qt::AscendingOrder);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setShowGrid(false);
    m_lista->setWordWrap(false);
    m_lista->verticalHeader()->hide();
    m_lista->verticalHeader()->setDefaultSectionSize(m_lista->fontMetrics().height() + 4);
    m_lista->horizontalHeader()->setHighlightSections(false);
    m_lista->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lista->setFrameShape(QFrame::NoFrame);
    CriaColunas();

    auto *painel1 = new QWidget(this);
    painel1->setObjectName(QStringLiteral("Panel1"));
    auto *pastas = new QHBoxLayout(painel1);
    pastas->setContentsMargins(8, 8, 8, 4);
    pastas->addWidget(new TMoldura(QStringLiteral("Shape1"), m_arvore, painel1), PartesArvore);
    pastas->addWidget(new TMoldura(QStringLiteral("Shape2"), m_lista, painel1), PartesLista);

    auto *painel3 = new QWidget(this);
    painel3->setObjectName(QStringLiteral("Panel3"));
    m_nome = new QLineEdit;
    m_nome->setObjectName(QStringLiteral("Edit1"));
    m_nome->setFrame(false);
    m_tipos = new QComboBox;
    m_tipos->setObjectName(QStringLiteral("ComboBox2"));
    m_tipos->addItems(tipos);
    auto *confirmar = new TBotaoPainel(acao, painel3);
    confirmar->setObjectName(QStringLiteral("SpeedButton2"));
    confirmar->setFixedSize(75, 25);
    auto *cancelar = new TBotaoPainel(tr("Cancelar"), painel3);
    cancelar->setObjectName(QStringLiteral("SpeedButton3"));
    cancelar->setFixedSize(75, 25);
    auto *campos = new QGridLayout(painel3);
    campos->setContentsMargins(8, 4, 8, 8);
    campos->addWidget(Rotulo(QStringLiteral("Label2"), tr("Nome do Arquivo:"), painel3), 0, 0);
    campos->addWidget(new TMoldura(QStringLiteral("Shape3"), m_nome, painel3), 1, 0);
    campos->addWidget(confirmar, 1, 1);
    campos->addWidget(Rotulo(QStringLiteral("Label3"), tr("Arquivos do Tipo:"), painel3), 2, 0);
    campos->addWidget(new TMoldura(QStringLiteral("Shape4"), m_tipos, painel3), 3, 0);
    campos->addWidget(cancelar, 3, 1);
    campos->setColumnStretch(0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(painel1, 1);
    layout->addWidget(Linha(QStringLiteral("Shape5"), this));
    layout->addWidget(painel3);

    connect(m_arvore, &QTreeView::clicked, this, [this] { ArvoreClicada(); });
    connect(m_tipos, &QComboBox::currentIndexChanged, this, &TKRODialogoArquivo::AplicaTipo);
    connect(confirmar, &QAbstractButton::clicked, this, [this] { Confirma(); });
    connect(cancelar, &QAbstractButton::clicked, this, &QDialog::reject);
    // The table gets keys and focus itself, while mouse events go to its viewport, so each of them
    // needs the filter.
    m_arvore->installEventFilter(this);
    m_lista->installEventFilter(this);
    m_lista->viewport()->installEventFilter(this);

    resize(620, 420);
    // The first folder selection, left to the end because it runs the handler that needs both
    // views and the column sizer.
    VaiParaPasta(QDir::homePath());
}

// The folders read again from the disk: a new model for the tree, which
// goes back to the folder it showed.
void TKRODialogoArquivo::RefazArvore()
{
    auto *modelo = new TModeloArquivos(QDir::AllDirs | QDir::Drives, this);
    // A folder deep in the tree is scrolled into view once its parents have
    // been read.
    connect(modelo, &QFileSystemModel::directoryLoaded, this, [this](const QString &pasta) {
        // The closing slash keeps a sibling from passing for a parent: "/dados/ab" is no parent of
        // "/dados/abc". A root folder already ends in one.
        const QString dentro = pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
        if (m_pastaAtual == pasta || m_pastaAtual.startsWith(dentro))
            m_arvore->scrollTo(m_arvore->currentIndex());
    });
    // setModel gives the view a new selection model and does not delete the old one, so that is
    // done here.
    const QItemSelectionModel *anterior = m_arvore->selectionModel();
    m_arvore->setModel(modelo);
    delete anterior;
    for (int coluna = 1; coluna < modelo->columnCount(); ++coluna)
        m_arvore->hideColumn(coluna);
    // There is no earlier model on the first call, from the constructor. Later ones are deleted
    // only after the view has moved to the new model.
    if (m_modeloPastas != nullptr)
        m_modeloPastas->deleteLater();
    m_modeloPastas = modelo;
    // The selection model changes with each new model, so this connection has to be made again
    // every time.
    connect(m_arvore->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) {
                // An invalid index means no folder is current; m_pastaAtual then keeps the last
                // one.
                if (!atual.isValid())
                    return;
                m_pastaAtual = m_modeloPastas->filePath(atual);
                m_modeloLista->setRootPath(m_pastaAtual);
                m_lista->setRootIndex(m_modeloLista->index(m_pastaAtual));
                // Drops the current row as well as the selection, so that a row of the previous
                // folder is not taken as chosen.
                m_lista->selectionModel()->clear();
                AjustaColunas();
            });
    // Comes after the connection above, so that selecting the folder again also refreshes the list
    // through the handler.
    if (!m_pastaAtual.isEmpty())
        VaiParaPasta(m_pastaAtual);
}

// The folder's files read again from the disk (their sizes and dates
// included), with the type chosen.
void TKRODialogoArquivo::RefazLista()
{
    auto *modelo = new TModeloArquivos(QDir::AllDirs | QDir::Files, this);
    // A new model starts without filters; copying them keeps the chosen type in force.
    modelo->setNameFilters(m_modeloLista->nameFilters());
    modelo->setRootPath(m_pastaAtual);
    // The sort column and direction are noted before the model changes and applied again
    // afterwards.
    const int coluna = m_lista->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder ordem = m_lista->horizontalHeader()->sortIndicatorOrder();
    const QItemSelectionModel *anterior = m_lista->selectionModel();
    m_lista->setModel(modelo);
    delete anterior;
    m_lista->setRootIndex(modelo->index(m_pastaAtual));
    m_lista->sortByColumn(coluna, ordem);
    m_modeloLista->deleteLater();
    m_modeloLista = modelo;
    // Has to follow the assignment of m_modeloLista, since CriaColunas connects to the model it
    // finds there.
    CriaColunas();
}

// The name shares what the size, the type and the date leave, each of them
// whole; the sizer follows the model it was made for.
void TKRODialogoArquivo::CriaColunas()
{
    // The sizer is the context object of the connections below, so deleting it also cuts them, and
    // a replaced model can no longer call AjustaColunas.
    delete m_colunas;
    m_colunas = new TColunasAoTexto(*m_lista, {ColunaNome});
    // The folder is read in the background: its rows and their details come
    // after the list shows.
    connect(m_modeloLista, &QFileSystemModel::directoryLoaded, m_colunas, [this] { AjustaColunas(); });
    connect(m_modeloLista, &QAbstractItemModel::dataChanged, m_colunas, [this] { AjustaColunas(); });
}

// The dialog widens, as far as its screen allows, until the list holds its
// size, type and date whole and the name as wide as the list gave it at
// first; the folder tree keeps its share.
void TKRODialogoArquivo::AjustaColunas()
{
    m_colunas->Ajusta();
    // Before it shows, the dialog has no widths to go by: the show applies it.
    if (!isVisible())
        return;
    const int nome = LarguraColunaTexto(*m_lista, ColunaNome,
                                        m_modeloLista->headerData(ColunaNome, Qt::Horizontal).toString());
    // Takes the name column's share out of the minimum width and puts the initial 220 in its
    // place, but never goes beyond the full width. With a minimum of 300, a name share of 60 and a
    // full width of 520, cheia is min(520, 300 - 60 + 220) = 460.
    const int cheia =
        std::min(m_colunas->LarguraInteira(), m_colunas->LarguraMinima() - nome + LarguraNomeInicial);
    // Swaps the columns' minimum for cheia and keeps whatever else the list's minimum width
    // includes: with a list minimum of 310, 310 - 300 + 460 = 470.
    const int desejada = m_lista->minimumWidth() - m_colunas->LarguraMinima() + cheia;
    // The dialog only ever grows here; a list that is wide enough leaves it alone.
    if (m_lista->width() >= desejada)
        return;
    // The list takes its share of what the dialog gains.
    const int lados = m_arvore->width() + m_lista->width();
    const int antes = width();
    // desejada * 5 / 3 is the width tree and list need together for the list's 3 parts to reach
    // desejada. With desejada 470 that is 783; if both now take 590 in a dialog of 620, the dialog
    // goes to 620 + 783 - 590 = 813.
    AlargaJanela(*this, antes + desejada * (PartesArvore + PartesLista) / PartesLista - lados);
    // It stays centred where it stood.
    move(x() - (width() - antes) / 2, y());
    // Comes last, so that it works on the position the move has just given.
    MantemNaTela(*this);
}

void TKRODialogoArquivo::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // isVisible() is already true during the show event, so the widening that AjustaColunas
    // skipped earlier takes place now.
    AjustaColunas();
}

// In the save dialog this also stops a click on the list from replacing the name.
void TKRODialogoArquivo::SetNomeSomenteLeitura(bool valor)
{
    m_nome->setReadOnly(valor);
}

bool TKRODialogoArquivo::Execute()
{
    const QString inicial = m_nomeArquivo.isEmpty() ? m_diretorioInicial : m_nomeArquivo;
    // An answer waiting for this title and path settles the call without showing the dialog. If it
    // is not a confirmation, m_nomeArquivo stays as it was.
    if (const auto resposta = TRespostasDialogo::Retira(windowTitle(), inicial)) {
        if (resposta->confirmada)
            m_nomeArquivo = resposta->caminho;
        return resposta->confirmada;
    }
    m_emExecucao = true;
    // The flag is reset on every way out, exceptions included.
    const auto fim = qScopeGuard([this] { m_emExecucao = false; });
    // Must come before Prepara, which may search the combo for the type that fits the file name.
    PreparaTipos();
    Prepara();
    m_nome->setFocus();
    return exec() == QDialog::Accepted;
}

void TKRODialogoArquivo::PreparaTipos()
{
    {
        // With signals on, refilling the combo would run AplicaTipo and set m_indiceFiltro to 0
        // before it is read below.
        const QSignalBlocker bloqueio(m_tipos);
        m_tipos->clear();
        // A caller's filter gets the all-files entry in front, so "A (*.aaa)|B (*.bbb)" makes
        // three entries and B has index 2.
        if (m_filtro.isEmpty())
            m_tipos->addItems(m_tiposPadrao);
        else
            m_tipos->addItems(QStringList{TodosArquivos} + m_filtro.split(QLatin1Char('|')));
        m_tipos->setCurrentIndex(m_indiceFiltro >= 0 && m_indiceFiltro < m_tipos->count() ? m_indiceFiltro
                                                                                          : 0);
    }
    // The blocked signal did not apply the type, so it is applied by hand.
    AplicaTipo();
}

// Remembers the chosen index in m_indiceFiltro, which the next Execute starts from. Entry 0, or an
// entry too short to hold an extension, gives an empty filter list, and that shows every file.
void TKRODialogoArquivo::AplicaTipo()
{
    const int indice = m_tipos->currentIndex();
    if (indice >= 0)
        m_indiceFiltro = indice;
    const QString extensao = indice > 0 ? ExtensaoDoTipo(m_tipos->itemText(indice)) : QString();
    m_modeloLista->setNameFilters(extensao.isEmpty() ? QStringList()
                                                     : QStringList{QLatin1Char('*') + extensao});
}

// The first entry whose extension ends the name wins, in any case: "copia.DBK" picks the "(*.dbk)"
// entry. With no match the type stays. A change of index runs AplicaTipo, which filters the list.
void TKRODialogoArquivo::SelecionaTipoDoArquivo(const QString &nome)
{
    for (int indice = 1; indice < m_tipos->count(); ++indice) {
        const QString extensao = ExtensaoDoTipo(m_tipos->itemText(indice));
        if (!extensao.isEmpty() && nome.endsWith(extensao, Qt::CaseInsensitive)) {
            m_tipos->setCurrentIndex(indice);
            return;
        }
    }
}

// Only moves the tree; the currentChanged handler brings the list along. A path the model does not
// know is ignored, and the folder on display stays.
void TKRODialogoArquivo::VaiParaPasta(const QString &pasta)
{
    const QModelIndex indice = m_modeloPastas->index(QDir::cleanPath(pasta));
    if (!indice.isValid())
        return;
    m_arvore->setCurrentIndex(indice);
    m_arvore->scrollTo(indice);
}

QString TKRODialogoArquivo::CaminhoSelecionado() const
{
    const QModelIndexList linhas = m_lista->selectionModel()->selectedRows();
    return linhas.isEmpty() ? QString() : m_modeloLista->filePath(linhas.first());
}

void TKRODialogoArquivo::PedeArquivo()
{
    MostraMensagem(tr("Selecione um arquivo."), TErro::Erro, TErro::BotoesOk, 0);
}

void TKRODialogoArquivo::PedeArquivoNaLista()
{
    // If nothing is selected, the arriving focus makes eventFilter select the first row.
    m_lista->setFocus();
    PedeArquivo();
}

// Shared by the double click and the Enter key. An empty spot asks for a file, a folder is opened
// in the tree, and a file confirms the dialog.
void TKRODialogoArquivo::AtivaLista(const QModelIndex &indice)
{
    if (!indice.isValid()) {
        PedeArquivo();
    } else if (m_modeloLista->isDir(indice)) {
        VaiParaPasta(m_modeloLista->filePath(indice));
    } else {
        Confirma();
    }
}

bool TKRODialogoArquivo::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto tecla = [evento](std::initializer_list<int> teclas) {
        // The event type is tested first, so the cast happens only for a key press.
        return evento->type() == QEvent::KeyPress &&
               std::find(teclas.begin(), teclas.end(), static_cast<QKeyEvent *>(evento)->key()) !=
                   teclas.end();
    };
    const auto enter = [&tecla] { return tecla({Qt::Key_Return, Qt::Key_Enter}); };
    // F5 reads again only the view that has the focus.
    if (tecla({Qt::Key_F5}) && (objeto == m_lista || objeto == m_arvore)) {
        if (objeto == m_lista)
            RefazLista();
        else
            RefazArvore();
        return true;
    }
    if (objeto == m_lista->viewport()) {
        if (evento->type() == QEvent::MouseButtonDblClick) {
            AtivaLista(m_lista->indexAt(static_cast<QMouseEvent *>(evento)->position().toPoint()));
            return true;
        }
        // The row was already selected when the button went down, so ListaClicada can read it
        // although the table has not yet handled the release.
        if (evento->type() == QEvent::MouseButtonRelease)
            ListaClicada();
    } else if (objeto == m_lista) {
        if (enter()) {
            const QModelIndexList linhas = m_lista->selectionModel()->selectedRows();
            AtivaLista(linhas.isEmpty() ? QModelIndex() : linhas.first());
            return true;
        }
        // Coming in by keyboard with nothing selected picks the first row, so the arrow keys and
        // Enter have a place to start from.
        if (evento->type() == QEvent::FocusIn && !m_lista->selectionModel()->hasSelection()) {
            const QModelIndex primeiro = m_modeloLista->index(0, 0, m_lista->rootIndex());
            if (primeiro.isValid())
                m_lista->setCurrentIndex(primeiro);
        }
    } else if (objeto == m_arvore && enter()) {
        m_arvore->expand(m_arvore->currentIndex());
        // Enter stops here; passed on, it could reach the dialog's own handling of the key.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

TKROSaveDialogBox::TKROSaveDialogBox(QWidget *parent)
    : TKRODialogoArquivo(tr("Salvar arquivo"), tr("Salvar"),
                         {TodosArquivos, tr("Cópia de Segurança de Banco de Dados (*.cmp)"),
                          tr("Cópia de Segurança de Declaração") + QStringLiteral(" (*.dbk)")},
                         parent)
{
}

void TKROSaveDialogBox::Prepara()
{
    // A missing initial folder is replaced without a message, while a missing folder in the file
    // name is reported below. The name's folder is set later and so prevails.
    if (!DiretorioInicial().isEmpty())
        VaiParaPasta(QDir(DiretorioInicial()).exists() ? DiretorioInicial() : PastaPadrao());
    const QString nome = NomeArquivo();
    if (nome.isEmpty())
        return;
    const QFileInfo info(nome);
    // A bare name keeps the folder on display.
    if (nome.contains(QLatin1Char('/'))) {
        if (info.dir().exists()) {
            VaiParaPasta(info.path());
        } else {
            MostraMensagem(tr("Diretório não localizado, será selecionado o diretório padrão."), TErro::Erro,
                           TErro::BotoesOk, 0);
            VaiParaPasta(PastaPadrao());
        }
    }
    CampoNome()->setText(info.fileName());
    SelecionaTipoDoArquivo(info.fileName());
}

void TKROSaveDialogBox::ListaClicada()
{
    if (!CampoNome()->isReadOnly())
        CampoNome()->setText(QFileInfo(CaminhoSelecionado()).fileName());
}

void TKROSaveDialogBox::Confirma()
{
    // No question about an existing file here: the callers ask in their own
    // words.
    const QString nome = CampoNome()->text();
    const QString selecionado = CaminhoSelecionado();
    if (!nome.isEmpty()) {
        // No extension is added. An absolute name replaces the folder on display, and cleanPath
        // resolves the dots: "../x.dbk" in "/a/b" becomes "/a/x.dbk".
        SetNomeArquivo(QDir::cleanPath(QDir(PastaAtual()).filePath(nome)));
        accept();
    } else if (!selecionado.isEmpty()) {
        // A row chosen without a name keeps the caller's name.
        accept();
    } else {
        PedeArquivoNaLista();
    }
}

TKROOpenDialogBox::TKROOpenDialogBox(QWidget *parent)
    : TKRODialogoArquivo(tr("Abrir arquivo"), tr("Abrir"),
                         {TodosArquivos, tr("Texto (*.txt)"), tr("Declaração (*.dec)")}, parent)
{
}

void TKROOpenDialogBox::Prepara()
{
    if (!DiretorioInicial().isEmpty())
        VaiParaPasta(DiretorioInicial());
}

void TKROOpenDialogBox::ListaClicada()
{
    const QFileInfo selecionado(CaminhoSelecionado());
    // A folder or an empty selection clears the field, so that Confirma asks for a file instead of
    // taking a folder's name.
    CampoNome()->setText(selecionado.isFile() ? selecionado.fileName() : QString());
}

// The name belonged to the folder shown before. Only a click in the tree comes here; a move made
// by VaiParaPasta leaves the field alone.
void TKROOpenDialogBox::ArvoreClicada()
{
    CampoNome()->clear();
}

void TKROOpenDialogBox::Confirma()
{
    const QString nome = CampoNome()->text();
    if (nome.isEmpty()) {
        PedeArquivoNaLista();
        return;
    }
    // A name with its folder is taken as typed, a bare one in the folder on
    // display. One found nowhere leaves the caller's name as it was; the
    // dialog still closes with OK.
    const QString caminho = LocalizaSemCaixa(QDir::cleanPath(QDir(PastaAtual()).filePath(nome)));
    // A folder of that name exists but is no file, so its path is not stored either.
    if (QFileInfo(caminho).isFile())
        SetNomeArquivo(caminho);
    accept();
}
