/*
 * Builds a two-tab summary sheet and keeps it tied to one declaration. The constructor creates the
 * controls; Inicia then opens a transaction, two queries and their grid models, and binds the
 * amount edits to fields inside the declaration. FrameEnter refreshes what the bindings do not
 * cover: the delivery date, the tabs, boxes and columns that apply, and the rows of both grids.
 * Encerra undoes Inicia in reverse dependency order. The declaration must be set before Inicia,
 * which dereferences it, and FrameEnter does nothing until Inicia has run.
 */
#include "editing/FrResumo.h"

#include "domain/declaracao/Resumo.h"
#include "domain/declaracao/Zelm.h"
#include "domain/valores/DragMonetario.h"
#include "editing/ModeloResumos.h"
#include "shell/controles/AposEvento.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/EditData.h"
#include "shell/controles/ZelmEdit.h"
#include "store/Colecao.h"
#include "store/Consulta.h"
#include "store/ModeloTabelaMemoria.h"
#include "store/fb/Transacao.h"

#include <QDrag>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int32_t Contexto = 50200;
// A delivery date has to be later than this one to count as filled in; AtualizaDataGeracao shows a
// blank field otherwise.
const QDate DataVazia(1899, 12, 30);
// Compared with the sum of the horizontal and vertical movement in pixels, so 12 across and 8 down
// is just enough to start a drag.
constexpr int DistanciaArrasto = 20;
// Tops of the boxes below "Totais" at 96 pixels per inch.
constexpr int TopoCompensacao = 61;
constexpr int TopoSubJudice = 124;
constexpr int TopoGravacaoComJudiciais = 188;
constexpr int TopoCodigosComJudiciais = 250;
constexpr int TopoGravacao = 61;
constexpr int TopoCodigos = 123;
constexpr int MargemInferior = 10;
constexpr int Margem = 6;

// Without autoFillBackground a plain child widget would let its parent show through, and the
// Window colour set here would not be painted.
void pinta(QWidget *widget)
{
    widget->setAutoFillBackground(true);
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    widget->setPalette(paleta);
}

// The title colour goes in after pinta, which sets the same WindowText role and would overwrite
// it.
QGroupBox *grupo(const char *nome, const QString &titulo, QWidget *pai)
{
    auto *caixa = new QGroupBox(titulo, pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    pinta(caixa);
    QPalette paleta = caixa->palette();
    paleta.setColor(QPalette::WindowText, CoresZelm::Titulo.darker(130));
    caixa->setPalette(paleta);
    return caixa;
}

// A read-only amount edit with its caption above it, in the next column of
// the box.
TZelmEdit *valor(QGroupBox *caixa, const char *nome, const QString &rotulo)
{
    // The box must already have been through grade(), since the cast relies on its layout being a
    // QGridLayout.
    auto *grade = static_cast<QGridLayout *>(caixa->layout());
    // A filled column holds two items, caption and edit, so half the item count is the next free
    // column: after two edits there are four items and the third goes to column 2.
    const int coluna = grade->count() / 2;
    auto *edit = new TZelmEdit(caixa);
    edit->setObjectName(QString::fromLatin1(nome));
    edit->SetTipoDeDado(TTipoDeDado::Numerico);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setMinimumWidth(120);
    edit->setProperty("contextoAjuda", Contexto);
    auto *legenda = new QLabel(rotulo, caixa);
    legenda->setBuddy(edit);
    grade->addWidget(legenda, 0, coluna);
    grade->addWidget(edit, 1, coluna);
    return edit;
}

QGridLayout *grade(QGroupBox *caixa)
{
    auto *disposicao = new QGridLayout(caixa);
    disposicao->setContentsMargins(8, 2, 8, 6);
    disposicao->setVerticalSpacing(1);
    disposicao->setHorizontalSpacing(12);
    return disposicao;
}

QTableView *tabela(const char *nome, QWidget *pai)
{
    auto *vista = new QTableView(pai);
    vista->setObjectName(QString::fromLatin1(nome));
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
    vista->verticalHeader()->hide();
    vista->setAlternatingRowColors(true);
    QPalette paleta = vista->palette();
    paleta.setColor(QPalette::Base, CoresZelm::LinhaPar);
    paleta.setColor(QPalette::AlternateBase, CoresZelm::LinhaImpar);
    paleta.setColor(QPalette::Text, Qt::black);
    vista->setPalette(paleta);
    return vista;
}
} // namespace

// The two pages are created without a parent because addTab hands them to the tab widget, which
// then owns them.
TFrResumo::TFrResumo(QWidget *pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FrResumo"));
    setProperty("contextoAjuda", Contexto);
    pinta(this);
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    m_pgResumo = new QTabWidget(this);
    m_pgResumo->setObjectName(QStringLiteral("PgResumo"));
    coluna->addWidget(m_pgResumo);
    m_tsGeral = new QWidget;
    m_tsGeral->setObjectName(QStringLiteral("TsGeral"));
    pinta(m_tsGeral);
    m_tsDiscriminado = new QWidget;
    m_tsDiscriminado->setObjectName(QStringLiteral("TsDiscriminado"));
    pinta(m_tsDiscriminado);
    m_pgResumo->addTab(m_tsGeral, QStringLiteral("Geral"));
    m_pgResumo->addTab(m_tsDiscriminado, QStringLiteral("Discriminado"));
    CriaGeral(m_tsGeral);
    CriaDiscriminado(m_tsDiscriminado);
}

// Defined here, where Transacao and Consulta are complete types, as unique_ptr needs that to
// delete them. Members die in reverse order of declaration, so both queries go before the
// transaction they use.
TFrResumo::~TFrResumo() = default;

void TFrResumo::CriaGeral(QWidget *pagina)
{
    m_gbTotais = grupo("GbTotais", QStringLiteral("Totais"), pagina);
    grade(m_gbTotais);
    m_deTotBen = valor(m_gbTotais, "DeTotBen", QStringLiteral("Número de Beneficiários"));
    m_deTotRend = valor(m_gbTotais, "DeTotRend", QStringLiteral("Rendimentos Tributáveis"));
    m_deTotDed = valor(m_gbTotais, "DeTotDed", QStringLiteral("Deduções"));
    m_deTotIrrf = valor(m_gbTotais, "DeTotIrrf", QStringLiteral("Imposto Retido na Fonte"));

    m_gbCompensacao =
        grupo("GbCompensacao", QStringLiteral("Compensação de imposto por decisão judicial"), pagina);
    grade(m_gbCompensacao);
    m_deTotAnoAtual = valor(m_gbCompensacao, "DeTotAnoAtual", QStringLiteral("Ano calendário"));
    m_deTotAnosAnteriores = valor(m_gbCompensacao, "DeTotAnosAnteriores", QStringLiteral("Anos anteriores"));

    m_gbSubJudice = grupo(
        "GbSubJudice", QStringLiteral("Totais referentes à tributação com exigibilidade suspensa"), pagina);
    grade(m_gbSubJudice);
    m_deTotRendSubJud = valor(m_gbSubJudice, "DeTotRendSubJud", QStringLiteral("Rendimentos tributáveis"));
    m_deTotDedSubJud = valor(m_gbSubJudice, "DeTotDedSubJud", QStringLiteral("Deduções"));
    m_deTotIrrfSubJud = valor(m_gbSubJudice, "DeTotIrrfSubJud", QStringLiteral("Imposto Retido na Fonte"));
    m_deTotDepSubJud = valor(m_gbSubJudice, "DeTotDepSubJud", QStringLiteral("Depósito judicial"));

    m_gbGravacao = grupo("GbGravacao", QStringLiteral("Informações sobre a gravação"), pagina);
    QGridLayout *gravacao = grade(m_gbGravacao);
    m_dtpDataGera = new TEditData(m_gbGravacao);
    m_dtpDataGera->setObjectName(QStringLiteral("DtpDataGera"));
    m_dtpDataGera->setReadOnly(true);
    // Added by hand because this field is not a TZelmEdit. Caption and field still make two items,
    // so valor() puts the volumes in column 1.
    gravacao->addWidget(new QLabel(QStringLiteral("Data de gravação"), m_gbGravacao), 0, 0);
    gravacao->addWidget(m_dtpDataGera, 1, 0);
    m_deQtdVolumes = valor(m_gbGravacao, "DeQtdVolumes", QStringLiteral("Quantidade de volumes"));
    // The volumes edit is bound to the declaration, so a change in its text is also the cue to
    // read the delivery date again.
    connect(m_deQtdVolumes, &QLineEdit::textChanged, this, [this] { AtualizaDataGeracao(); });

    m_gbCodigos = grupo("GbCodigos", QStringLiteral("Códigos constantes da Declaração"), pagina);
    auto *codigos = new QVBoxLayout(m_gbCodigos);
    codigos->setContentsMargins(8, 2, 8, 6);
    m_grdCodigos = tabela("DbgCodigos", m_gbCodigos);
    codigos->addWidget(m_grdCodigos);

    // The first column past the filled ones takes the spare width and keeps the edits together at
    // the left: four edits make eight items, so column 4 stretches. The codes box is left out
    // because its layout is not a grid.
    for (QGroupBox *caixa : {m_gbTotais, m_gbCompensacao, m_gbSubJudice, m_gbGravacao})
        static_cast<QGridLayout *>(caixa->layout())->setColumnStretch(caixa->layout()->count() / 2, 1);
    // The page has no layout and PosicionaGrupos places its boxes, so a resize must be caught
    // here. The filter can run before CriaDiscriminado has made the detail grid, hence the null
    // test in eventFilter.
    pagina->installEventFilter(this);
}

void TFrResumo::CriaDiscriminado(QWidget *pagina)
{
    auto *coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(Margem, Margem, Margem, Margem);
    m_grdResumos = tabela("DbgResumos", pagina);
    m_grdResumos->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grdResumos->setWordWrap(false);
    // Mouse events of an item view arrive at its viewport, so a filter on the view itself would
    // not see the drag.
    m_grdResumos->viewport()->installEventFilter(this);
    coluna->addWidget(m_grdResumos);
}

void TFrResumo::Inicia()
{
    // A second call without Encerra would leave the former models behind and the grids attached to
    // queries about to be replaced.
    if (m_transacao)
        Encerra();
    // Both queries share this transaction, which lets ReabreConsultas renew the view of the
    // database for both with one commit.
    m_transacao =
        std::make_unique<Transacao>(*TColecao::ObtemBancoDeclaracao(), Transacao::Tipo::LeituraConfirmada);
    m_qryResumos = std::make_unique<Consulta>();
    m_qryResumos->defineTransacao(m_transacao.get());
    m_qryCodigos = std::make_unique<Consulta>();
    m_qryCodigos->defineTransacao(m_transacao.get());
    m_qryCodigos->defineSql(QStringLiteral("SELECT * FROM BUSCA_CODIGOS_DEC"));
    // The detail query has no SQL yet, because its text depends on flags that may still change;
    // ReabreConsultas writes it. The model gets the stored m_comFundos, as SetComFundos may have
    // been called before the model existed.
    m_modeloResumos = new TModeloResumos(m_qryResumos->tabela(), this);
    m_modeloResumos->SetComFundos(m_comFundos);
    m_modeloResumos->SetAnoCalendario(m_declaracao->GetAnoCalendario());
    m_grdResumos->setModel(m_modeloResumos);
    m_modeloCodigos = new ModeloTabelaMemoria(m_qryCodigos->tabela(), this);
    m_modeloCodigos->defineTitulo(0, QStringLiteral("Código"));
    m_modeloCodigos->defineTitulo(1, QStringLiteral("Descrição"));
    m_grdCodigos->setModel(m_modeloCodigos);

    // Must stay a reference: the edits keep the addresses taken below, and those of a local copy
    // would dangle once this method returns.
    TResumo &total = m_declaracao->GetResumoTotal();
    const std::pair<TZelmEdit *, TDadoBasico *> ligacoes[] = {
        {m_deTotBen, &total.QtdBeneficiarios},
        {m_deTotRend, &total.TotRendimentos},
        {m_deTotDed, &total.TotDeducoes},
        {m_deTotIrrf, &total.TotRetido},
        {m_deTotAnoAtual, &total.TotCompensacaoAnoAtual},
        {m_deTotAnosAnteriores, &total.TotCompensacaoAnosAnteriores},
        {m_deTotRendSubJud, &total.TotRendSubJudice},
        {m_deTotDedSubJud, &total.TotDedSubJudice},
        {m_deTotIrrfSubJud, &total.TotRetidoSubJudice},
        {m_deTotDepSubJud, &total.TotDepositoSubJudice},
        {m_deQtdVolumes, &m_declaracao->GetNumeroDisquetesValor()},
    };
    for (const auto &[edit, dado] : ligacoes)
        edit->SetDado(dado);
}

// Order matters: first the edits drop their pointers into the declaration, then the views let go
// of the models, then the models go before the queries whose tables they read, and the transaction
// goes last.
void TFrResumo::Encerra()
{
    // The search is recursive, so it reaches the edits inside the boxes of the tab pages too.
    for (TZelmEdit *edit : findChildren<TZelmEdit *>())
        edit->SetDado(nullptr);
    m_grdResumos->setModel(nullptr);
    m_grdCodigos->setModel(nullptr);
    delete m_modeloResumos;
    m_modeloResumos = nullptr;
    delete m_modeloCodigos;
    m_modeloCodigos = nullptr;
    m_qryResumos.reset();
    m_qryCodigos.reset();
    m_transacao.reset();
}

// Only the flag and the model change here. The tab's visibility and the query text follow at the
// next FrameEnter.
void TFrResumo::SetComFundos(bool comFundos)
{
    m_comFundos = comFundos;
    if (m_modeloResumos != nullptr)
        m_modeloResumos->SetComFundos(comFundos);
}

void TFrResumo::FrameEnter()
{
    if (m_declaracao == nullptr || !m_transacao)
        return;
    m_pgResumo->setCurrentWidget(m_tsGeral);
    AtualizaDataGeracao();

    // The same condition decides in ReabreConsultas whether the detail query is opened, so the two
    // must change together.
    const bool detalhe = m_comFundos || m_declaracao->GetDepositariaJudicial();
    const int aba = m_pgResumo->indexOf(m_tsDiscriminado);
    m_pgResumo->setTabVisible(aba, detalhe);
    m_pgResumo->setTabEnabled(aba, detalhe);
    m_tsDiscriminado->setEnabled(detalhe);

    // Stored before the two calls below because PosicionaGrupos picks its list of boxes by it and
    // ReabreConsultas its hidden columns.
    m_judiciais = m_declaracao->GetResumoTotal().PossuiJudiciais();
    for (QGroupBox *caixa : {m_gbCompensacao, m_gbSubJudice}) {
        caixa->setVisible(m_judiciais);
        caixa->setEnabled(m_judiciais);
    }
    PosicionaGrupos();
    ReabreConsultas();
}

void TFrResumo::ReabreConsultas()
{
    // Hidden until the end of the method, so the grid is not drawn while its rows and column
    // widths are being rebuilt.
    m_grdResumos->setVisible(false);
    // Both queries are closed and their models emptied before the commit, so no grid keeps rows of
    // the old transaction.
    m_qryResumos->fecha();
    m_qryCodigos->fecha();
    m_modeloResumos->Atualiza();
    m_modeloCodigos->atualiza();
    // A new transaction, so that the queries see what was saved since.
    if (m_transacao->ativa())
        m_transacao->confirma();

    if (m_comFundos || m_declaracao->GetDepositariaJudicial()) {
        // With m_comFundos off and m_comProcessos on, the text ends in "where ((IN_TIPO = 0) and
        // (FONTE_DK = 1))" and "or IN_TIPO = 1" on lines of their own. The parentheses keep the
        // source condition from touching the process rows.
        QStringList linhas{QStringLiteral("select * from BUSCA_RESUMOS")};
        linhas << (m_comFundos ? QStringLiteral("where IN_TIPO = 0")
                               : QStringLiteral("where ((IN_TIPO = 0) and (FONTE_DK = 1))"));
        if (m_comProcessos)
            linhas << QStringLiteral("or IN_TIPO = 1");
        m_qryResumos->defineSql(linhas.join(QLatin1Char('\n')));
        TColecao::TentaAbrirDataSet(*m_qryResumos);
    }
    m_modeloResumos->SetComFundos(m_comFundos);
    m_modeloResumos->SetAnoCalendario(m_declaracao->GetAnoCalendario());
    m_modeloResumos->Atualiza();
    // Relies on the judicial columns standing side by side in the model's enum; one added outside
    // this range would stay visible without judicial amounts.
    for (int coluna = TModeloResumos::TotAnoAtu; coluna <= TModeloResumos::TotDepSubJud; ++coluna)
        m_grdResumos->setColumnHidden(coluna, !m_judiciais);
    m_grdResumos->resizeColumnsToContents();

    // The codes belong to the general tab, so this query is opened whether or not the detail tab
    // applies.
    TColecao::TentaAbrirDataSet(*m_qryCodigos);
    m_modeloCodigos->atualiza();
    // The query selects every column, but the grid has titles for just the first two, so the rest
    // are hidden.
    for (int coluna = 2; coluna < m_modeloCodigos->columnCount(); ++coluna)
        m_grdCodigos->setColumnHidden(coluna, true);
    m_grdCodigos->resizeColumnToContents(0);
    m_grdCodigos->horizontalHeader()->setStretchLastSection(true);
    m_grdResumos->setVisible(true);
}

// Empty before Inicia and after Encerra, when there is no query.
QString TFrResumo::SqlDiscriminado() const
{
    return m_qryResumos ? m_qryResumos->sql() : QString();
}

void TFrResumo::AtualizaDataGeracao()
{
    if (m_declaracao == nullptr)
        return;
    const QDateTime &geracao = m_declaracao->GetDataGeracao();
    // An invalid date and 30/12/1899 itself both give a blank field without a calendar button;
    // 31/12/1899 would already be shown.
    const bool tem = geracao.isValid() && geracao.date() > DataVazia;
    m_dtpDataGera->BotaoCalendario()->setVisible(tem);
    m_dtpDataGera->SetData(tem ? geracao.date() : QDate());
}

void TFrResumo::PosicionaGrupos()
{
    // The tops are given for 96 dots per inch. At 120 the scale is 1.25, so a top of 124 becomes
    // 155.
    const qreal escala = (screen() != nullptr ? screen()->logicalDotsPerInch() : 96.0) / 96.0;
    const auto escalado = [escala](int pixels) { return qRound(pixels * escala); };
    const int largura = m_tsGeral->width() - 2 * Margem;
    // Kept from top to bottom, as the loop below pushes a box down by the bottom of the one before
    // it.
    QList<std::pair<QGroupBox *, int>> caixas{{m_gbTotais, Margem}};
    if (m_judiciais)
        caixas << std::pair{m_gbCompensacao, escalado(TopoCompensacao)}
               << std::pair{m_gbSubJudice, escalado(TopoSubJudice)}
               << std::pair{m_gbGravacao, escalado(TopoGravacaoComJudiciais)}
               << std::pair{m_gbCodigos, escalado(TopoCodigosComJudiciais)};
    else
        caixas << std::pair{m_gbGravacao, escalado(TopoGravacao)}
               << std::pair{m_gbCodigos, escalado(TopoCodigos)};
    // The form's tops hold while the boxes fit there; a larger font pushes
    // the next box down rather than cutting the one above.
    int fundo = 0;
    // If the first box starts at 6 and is 70 high, fundo becomes 78, and a box meant for 61 starts
    // at 78.
    for (const auto &[caixa, topo] : caixas) {
        const int y = std::max(topo, fundo);
        // The codes box takes the height left: on a page 400 high at scale 1, starting at 123, it
        // gets 400 - 10 - 123 = 267. On a very short page its minimum size hint wins, so the
        // height never turns negative.
        const int altura = caixa == m_gbCodigos ? std::max(m_tsGeral->height() - escalado(MargemInferior) - y,
                                                           caixa->minimumSizeHint().height())
                                                : caixa->sizeHint().height();
        caixa->setGeometry(Margem, y, largura, altura);
        fundo = y + altura + 2;
    }
}

bool TFrResumo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_tsGeral && evento->type() == QEvent::Resize) {
        PosicionaGrupos();
    } else if (m_grdResumos != nullptr && objeto == m_grdResumos->viewport()) {
        if (evento->type() == QEvent::MouseButtonPress) {
            auto *clique = static_cast<QMouseEvent *>(evento);
            // Another button, or a press on empty space, leaves an invalid index, and the moves
            // that follow start no drag.
            m_celulaArrasto = clique->button() == Qt::LeftButton
                                  ? m_grdResumos->indexAt(clique->position().toPoint())
                                  : QModelIndex();
            m_inicioArrasto = clique->position().toPoint();
        } else if (evento->type() == QEvent::MouseMove && m_celulaArrasto.isValid()) {
            auto *movimento = static_cast<QMouseEvent *>(evento);
            if ((movimento->position().toPoint() - m_inicioArrasto).manhattanLength() >= DistanciaArrasto) {
                std::unique_ptr<TDragMonetario> dados = CriaArrasto(m_celulaArrasto);
                // Cleared before the drag runs, so one press starts at most one drag; a cell
                // without an amount also waits for the next press.
                m_celulaArrasto = QModelIndex();
                if (dados) {
                    auto *arrasto = new QDrag(m_grdResumos);
                    // The drag takes ownership of the data, hence release().
                    arrasto->setMimeData(dados.release());
                    // A message asked for while the drag runs waits until it has ended.
                    const AposEvento::TDelicado arrastando;
                    // exec returns only when the drag has ended. The move is then reported as
                    // handled, so the grid does not also use it to change the selection.
                    arrasto->exec(Qt::CopyAction);
                    return true;
                }
            }
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            m_celulaArrasto = QModelIndex();
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// The drag carries the cell's displayed text, formatted as the model shows it, and not a raw
// number.
std::unique_ptr<TDragMonetario> TFrResumo::CriaArrasto(const QModelIndex &indice) const
{
    if (!indice.isValid() || !TModeloResumos::Numerica(indice.column()))
        return nullptr;
    return std::make_unique<TDragMonetario>(indice.data().toString());
}
