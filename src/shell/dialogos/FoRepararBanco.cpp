/*
 * Lists the catalogue's declarations and runs a repair on the database file of the selected one,
 * logging its progress in a memo. AbreLista has to fill the list before the window is run.
 * OKBtnClick asks for confirmation and calls Iniciar, which works inside the window's own event
 * handling and lets events through from two callbacks. m_executando blocks a second start and
 * turns closing into a stop request, m_pararSolicitado carries that request to the repair, and
 * m_naoConcluida decides whether the window offers another start or only closing.
 */
#include "shell/dialogos/FoRepararBanco.h"

#include "domain/ambiente/PastaPrograma.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "shell/controles/Ampulheta.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/LarguraTexto.h"
#include "shell/dialogos/BarraBotoesDialogo.h"
#include "shell/dialogos/DelegadoSelecao.h"
#include "shell/dialogos/UtilJanelas.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "store/Campo.h"
#include "store/ColecaoZelm.h"
#include "store/CredenciaisPrograma.h"
#include "store/Reparo.h"
#include "store/TabelaMemoria.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {
constexpr int Largura = 600;
constexpr int AlturaMinima = 474;
constexpr int EstiloPergunta = EstiloMensagem::Pergunta | EstiloMensagem::SimNao;
const QString Titulo = QStringLiteral("Verificação de consistência");
const QString TextoConfirmacao = QStringLiteral(
    "Esta opção deve ser utilizada nos casos em que o programa não consegue abrir a base de dados "
    "por algum problema ocorrido anteriormente (queda de luz, término anormal da aplicação, etc.), "
    "ou se, devido à continuidade de uso (inclusões, exclusões, etc.) a base de dados assumir um "
    "volume de dados maior que o necessário. No primeiro caso, a rotina tentará recuperar a "
    "declaração selecionada na base. Ocorrendo insucesso na operação, será necessário restaurar a "
    "última cópia de segurança ou reimportar os dados. No segundo caso, o programa realizará uma "
    "verificação de consistência e otimização da base através de rotinas internas de "
    "desfragmentação e reindexação dos dados.\n\n"
    "Atenção: Esta opção poderá demorar para ser concluída em função do tamanho do banco de dados, "
    "não podendo ser interrompida sob pena de perda permanente de dados. Certifique-se que tenha "
    "uma cópia de segurança atualizada em local seguro.\n\n"
    "Confirma verificação de consistência do banco?\n\n");
const QString TextoCancelamento = QStringLiteral("O cancelamento da verificação de consistência\n"
                                                 "poderá ocasionar a perda permanente de dados.\n"
                                                 "Confirma o cancelamento da verificação?");
constexpr QColor CorDivisor(92, 160, 199);
constexpr QColor CorDestaque(99, 144, 192);

QPointer<TFoRepararBanco> g_foRepararBanco;

} // namespace

// The catalogue's rows as the list shows them: the formatted number with its
// check digits, the calendar year and the name.
class TModeloRepararBanco : public QAbstractTableModel
{
public:
    // QuantidadeColunas is the column count because it comes last, so a new column goes before it
    // and needs a case in data() and headerData().
    enum Coluna { ColunaNi, ColunaAno, ColunaNome, QuantidadeColunas };

    TModeloRepararBanco(const TabelaMemoria &tabela, QObject *pai)
        : QAbstractTableModel(pai), m_tabela(tabela)
    {
    }

    // The table has already changed when this is called; the reset makes the views read it again.
    // It also drops their selection, so a row must be selected afterwards.
    void Recarrega()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex &pai = QModelIndex()) const override
    {
        // A valid parent means a cell, and cells have no children in a flat table.
        return pai.isValid() ? 0 : m_tabela.quantidadeLinhas();
    }
    int columnCount(const QModelIndex &pai = QModelIndex()) const override
    {
        return pai.isValid() ? 0 : QuantidadeColunas;
    }

    QVariant data(const QModelIndex &indice, int papel) const override
    {
        if (!indice.isValid())
            return QVariant();
        // Rows count from 0 here, so the first row shown, number 0, takes the colour named for odd
        // lines.
        if (papel == Qt::BackgroundRole)
            return indice.row() % 2 == 0 ? CoresZelm::LinhaImpar : CoresZelm::LinhaPar;
        if (papel == Qt::TextAlignmentRole && indice.column() == ColunaAno)
            return QVariant(Qt::AlignCenter);
        if (papel != Qt::DisplayRole)
            return QVariant();
        switch (indice.column()) {
        case ColunaNi: {
            // The stored number comes without its check digits: they are computed from it and
            // appended, and only the full number is formatted.
            const QString base = Texto(indice.row(), "NR_PF_PJ");
            return TNi::FormataNi(base + TNi::CalculaDigitosNi(base));
        }
        case ColunaAno:
            return Texto(indice.row(), "AN_RETENCA");
        case ColunaNome:
            return Texto(indice.row(), "NM_NM_EMPR");
        default:
            return QVariant();
        }
    }

    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
            return QVariant();
        switch (secao) {
        case ColunaNi:
            return QStringLiteral("CPF/CNPJ");
        case ColunaAno:
            return QStringLiteral("Ano-calendário");
        case ColunaNome:
            return QStringLiteral("Nome/Nome empresarial");
        default:
            return QVariant();
        }
    }

    Qt::ItemFlags flags(const QModelIndex &indice) const override
    {
        return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    QString Texto(int linha, const char *coluna) const
    {
        // Trimming matters most for the number, as blanks around it would enter the check digit
        // calculation and end up between number and digits.
        return Campo(m_tabela.valor(linha, QString::fromLatin1(coluna))).texto().trimmed();
    }

private:
    // A reference, not a copy: the model reads the query's current rows, so Recarrega must follow
    // each reopening of the query.
    const TabelaMemoria &m_tabela;
};

TFoRepararBanco::TFoRepararBanco(QWidget *janelaPrincipal)
    : QDialog(janelaPrincipal), m_janelaPrincipal(janelaPrincipal)
{
    setObjectName(QString::fromLatin1(NomeJanela));
    setWindowTitle(QStringLiteral("Verificação de consistência do banco de dados"));
    PreparaDialogoLista(this);

    // The transaction gets its connection only in AbreLista, so the query can't be opened before
    // that.
    m_consulta.defineTransacao(&m_transacao);
    // ARQUIVO is not shown in the list; Iniciar reads it from the selected row to know which file
    // to repair.
    m_consulta.defineSql(QStringLiteral("select ZELM_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, AN_RETENCA, ARQUIVO "
                                        "from ZELMS order by IN_PF_PJ, NR_PF_PJ"));
    m_modelo = new TModeloRepararBanco(m_consulta.tabela(), this);

    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("DBGrDeclaracao"));
    m_grade->setModel(m_modelo);
    m_grade->setItemDelegate(new TDelegadoSelecao(m_grade));
    m_grade->setToolTip(QStringLiteral("Selecione o banco de dados para verificação."));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setWordWrap(false);
    m_grade->verticalHeader()->hide();
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 4);
    QPalette cores = m_grade->palette();
    cores.setColor(QPalette::Base, CoresZelm::PainelEntrada);
    cores.setColor(QPalette::Text, CoresZelm::Texto);
    cores.setColor(QPalette::Highlight, CorDestaque);
    m_grade->setPalette(cores);
    m_grade->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }"
                                          "QHeaderView::section { background-color: %2; color: white; "
                                          "border: 1px solid %1; font-weight: bold; }")
                               .arg(CoresZelm::Moldura.name(), CorDestaque.name()));
    new TColunasAoTexto(*m_grade, {TModeloRepararBanco::ColunaNome});
    // A double click takes the same path as the start button, confirmation question included.
    connect(m_grade, &QAbstractItemView::doubleClicked, this, &TFoRepararBanco::OKBtnClick);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette coresMemo = m_memo->palette();
    coresMemo.setColor(QPalette::Base, CoresZelm::PainelEntrada);
    coresMemo.setColor(QPalette::Text, CoresZelm::Texto);
    m_memo->setPalette(coresMemo);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->setStyleSheet(
        QStringLiteral("QSplitter::handle { background-color: %1; }").arg(CorDivisor.name()));
    m_splitter->addWidget(m_grade);
    m_splitter->addWidget(m_memo);

    m_botoes = new TBarraBotoesDialogo({"OKBtn", "okbtninabilitado", "BitBtn2"}, this);
    m_botoes->setObjectName(QStringLiteral("pnlBotoes"));
    m_botoes->Ok()->setText(QStringLiteral("&Iniciar"));
    m_botoes->OkInativo()->setText(QStringLiteral("&Iniciar"));
    // Stop takes the place of Cancelar while a check runs.
    m_parar = new TBotaoPainel(QStringLiteral("&Parar"), m_botoes);
    m_parar->setObjectName(QStringLiteral("SpeedButton1"));
    // Same size and font as Cancelar, so that swapping the two does not shift the bar.
    m_parar->setFixedSize(m_botoes->Cancelar()->size());
    m_parar->setFont(m_botoes->Cancelar()->font());
    m_parar->hide();
    // The cast is unchecked: it relies on the button bar being laid out by a QHBoxLayout.
    auto *barra = static_cast<QHBoxLayout *>(m_botoes->layout());
    // Placed right after Cancelar. Since MostraExecucao shows only one of the two, this button
    // appears in the other's place.
    barra->insertWidget(barra->indexOf(m_botoes->Cancelar()) + 1, m_parar);
    connect(m_botoes->Ok(), &QAbstractButton::clicked, this, &TFoRepararBanco::OKBtnClick);
    connect(m_botoes->Cancelar(), &QAbstractButton::clicked, this, &TFoRepararBanco::reject);
    connect(m_parar, &QAbstractButton::clicked, this, &TFoRepararBanco::SpeedButton1Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter, 1);
    layout->addWidget(m_botoes);

    setFixedWidth(Largura);
    setMinimumHeight(AlturaMinima);
    resize(Largura, AlturaMinima);
}

TFoRepararBanco::~TFoRepararBanco() = default;

TBotaoPainel *TFoRepararBanco::OKBtn() const
{
    return m_botoes->Ok();
}

TBotaoPainel *TFoRepararBanco::BitBtn2() const
{
    return m_botoes->Cancelar();
}

// Opens the catalogue query and returns whether that worked. An empty catalogue is still a
// success: no row gets selected, and OKBtnClick then does nothing.
bool TFoRepararBanco::AbreLista(TColecaoZelm &colecao)
{
    m_transacao.defineConexao(colecao.ObtemBancoCatalogo());
    const bool aberta = TColecao::TentaAbrirDataSet(m_consulta);
    m_modelo->Recarrega();
    // Selected after the reset, which would drop the selection. This also sets the current index
    // that OKBtnClick and Iniciar work from.
    if (aberta && m_modelo->rowCount() > 0)
        m_grade->selectRow(0);
    return aberta;
}

void TFoRepararBanco::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A spontaneous event comes from the window system, for instance on restoring a minimised
    // window, and must not move the window back or change the focus.
    if (evento->spontaneous())
        return;
    PosicionaSobrePrincipal(this, m_janelaPrincipal, 0);
    m_grade->setFocus();
}

void TFoRepararBanco::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OKBtnClick();
        return;
    case Qt::Key_Escape:
        // The visible button decides what Escape does: with Stop shown it asks about stopping,
        // with Cancelar or Fechar shown it closes the window.
        if (!m_parar->isHidden())
            SpeedButton1Click();
        else if (!BitBtn2()->isHidden())
            reject();
        return;
    default:
        QDialog::keyPressEvent(evento);
    }
}

void TFoRepararBanco::reject()
{
    // The title bar's close button ends up here too. During a run the window must stay, because
    // Iniciar is still using its members further up the call stack.
    if (m_executando)
        SpeedButton1Click();
    else
        QDialog::reject();
}

void TFoRepararBanco::MostraExecucao(bool executando)
{
    m_executando = executando;
    if (executando) {
        // Only the branch for an unfinished run enables it again, so after a completed one the
        // start button stays disabled.
        m_botoes->HabilitaOk(false);
    } else if (m_naoConcluida) {
        // Reached when the confirmation was not answered with Yes or when Repara returned false;
        // the user may start again.
        m_botoes->HabilitaOk(true);
    } else {
        // One run per window: what is left is closing it.
        BitBtn2()->SetGlyph(QPixmap());
        BitBtn2()->setText(QStringLiteral("Fechar"));
    }
    BitBtn2()->setVisible(!executando);
    m_parar->setVisible(executando);
}

void TFoRepararBanco::OKBtnClick()
{
    // Enter and double click call this without going through the button, so its disabled state has
    // to be tested here, along with a run in progress and an empty list.
    if (m_executando || !m_botoes->OkHabilitado() || !m_grade->currentIndex().isValid())
        return;
    // Drops a stop request left from an earlier attempt, which would otherwise end the new run at
    // its first check.
    m_pararSolicitado = false;
    // Set before the question opens, so that an event handled while it is on screen can't start a
    // second run.
    MostraExecucao(true);
    // Runs on each way out, exceptions included, and after m_naoConcluida has its final value,
    // which MostraExecucao(false) reads.
    const auto restaura = qScopeGuard([this] { MostraExecucao(false); });
    if (TFormMessageZelm::Mostra(TextoConfirmacao, Titulo, EstiloPergunta) == RespostaMensagem::Sim)
        Iniciar();
    else
        m_naoConcluida = true;
}

void TFoRepararBanco::Iniciar()
{
    m_naoConcluida = false;
    // The view's row serves directly as the table's row. That holds because no sorting or proxy
    // model stands between them; adding one would require mapping the index first.
    const QString arquivo =
        Campo(m_consulta.tabela().valor(m_grade->currentIndex().row(), QStringLiteral("ARQUIVO")))
            .texto()
            .trimmed();
    m_memo->clear();
    // Called for each line of progress. Handling events here repaints the memo during the run,
    // while user input is held back until the other callback lets it through.
    TReparo reparo(CredenciaisPrograma(), [this](const QString &linha) {
        m_memo->appendPlainText(linha);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QString falha;
    {
        // Its block ends before the error message below opens, so the object is already destroyed
        // by then.
        const Ampulheta ampulheta;
        try {
            // Between the lines of the backup and the restore the window
            // stays usable, so that "&Parar" can be pressed.
            m_naoConcluida = !reparo.Repara(PastaPrograma::dados(), arquivo, [this] {
                QCoreApplication::processEvents();
                // The answer to Repara's check: true once the user has confirmed stopping. The
                // events handled just before are what allow SpeedButton1Click to set it.
                return m_pararSolicitado;
            });
        } catch (const ErroBanco &erro) {
            // Only kept here and shown after the block, once the repair call has been left.
            falha = erro.mensagem();
        }
    }
    if (!falha.isEmpty())
        MostraMensagem(falha, TErro::Erro, TErro::BotoesOk, 0);
}

void TFoRepararBanco::SpeedButton1Click()
{
    if (!m_executando)
        return;
    // Yes only sets the flag, which takes effect when the callback in Iniciar returns it. As the
    // question opens from within that callback, Repara gets no reply until it is answered.
    if (TFormMessageZelm::Mostra(TextoCancelamento, Titulo, EstiloPergunta) == RespostaMensagem::Sim)
        m_pararSolicitado = true;
}

bool ExecutaRepararBanco(QWidget *janelaPrincipal, TColecaoZelm &colecao)
{
    if (!g_foRepararBanco.isNull())
        return false;
    // Owned by this function despite having a parent, so each return below destroys the window and
    // thereby clears g_foRepararBanco.
    auto janela = std::make_unique<TFoRepararBanco>(janelaPrincipal);
    g_foRepararBanco = janela.get();
    if (!janela->AbreLista(colecao))
        return false;
    // The file to be worked on must not stay attached.
    if (Conexao *declaracao = TColecao::ObtemBancoDeclaracao();
        declaracao != nullptr && declaracao->conectada()) {
        // Done only after the list has opened, so a catalogue that can't be read leaves the open
        // declaration connected.
        try {
            declaracao->desconecta();
        } catch (const ErroBanco &) {
            // The attachment is gone either way.
        }
    }
    // Has to come before exec(), which does not return until the window closes.
    TRoteiroJanela<TFoRepararBanco>::Agenda(janela.get());
    return janela->exec() == QDialog::Accepted;
}
