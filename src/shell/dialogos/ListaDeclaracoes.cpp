/*
 * Lists the rows of table ZELMS in a grid that can be filtered by number, name and year and, if
 * asked, ticked row by row. Abre must come first, since it gives the transaction its connection. A
 * change in a filter field runs FiltroAlterado and AplicaFiltro, which builds the SQL condition
 * and reopens the query; a filter that finds nothing gives way to the previous one. Model and
 * widget read the same in-memory table of the query, and ticks are row numbers in it, so reopening
 * clears them. Characters typed on the grid are gathered and searched for after a pause.
 */
#include "shell/dialogos/ListaDeclaracoes.h"

#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/AvisoDeclaracao.h"
#include "domain/valores/Ni.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/LarguraTexto.h"
#include "shell/dialogos/DelegadoSelecao.h"
#include "store/Colecao.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace {
// Appended straight after the table name or the condition, hence the leading space.
const QString OrdemLista = QStringLiteral(" order by IN_PF_PJ, NR_PF_PJ");
// The typed text, escaped and with its wildcard, may be longer than the
// column it is compared with.
const QString ParametroPrefixo = QStringLiteral("CAST(? AS VARCHAR(320)) ESCAPE '\\'");
// Values of IN_PF_PJ, the column that tells which kind of number the row holds.
const QString Cpf = QStringLiteral("1");
const QString Cnpj = QStringLiteral("2");
constexpr int LimiteNi = 14;
// Escaped at worst, 150 characters become 300, and 301 with the wildcard, which fits the 320 of
// ParametroPrefixo. Raise the two together.
constexpr int LimiteNome = 150;
constexpr int LimiteAno = 4;
constexpr int LarguraStatus = 24;

// Characters the number and year filters accept besides digits: paste,
// backspace, copy, cut, Enter, Tab and Esc.
bool caractereDeControleAceito(QChar caractere)
{
    switch (caractere.unicode()) {
    case 22:
    case 8:
    case 3:
    case 24:
    case 13:
    case 9:
    case 27:
        return true;
    default:
        return false;
    }
}

// The typed text as a LIKE prefix: its own wildcards and the escape
// character match only themselves.
QString prefixoLike(const QString &texto)
{
    QString resultado;
    // Room for the worst case: an escape before each character, plus the final wildcard.
    resultado.reserve(texto.size() * 2 + 1);
    for (const QChar caractere : texto) {
        // "A_1" becomes "A\_1%", which finds texts starting with "A_1" but not "AB1".
        if (caractere == u'\\' || caractere == u'%' || caractere == u'_')
            resultado += u'\\';
        resultado += caractere;
    }
    return resultado + u'%';
}

// The stored number has no check digits and may be padded with spaces: it is trimmed first, so
// that the digits are worked out from the number alone, then completed and formatted.
QString niFormatado(const QString &nrPfPj)
{
    const QString base = nrPfPj.trimmed();
    return TNi::FormataNi(base + TNi::CalculaDigitosNi(base));
}

QPixmap figuraSituacao(int situacao)
{
    QPixmap figura(16, 16);
    figura.fill(Qt::transparent);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing);
    if (situacao == 1) {
        // Written: a disk.
        pintor.setPen(QPen(CoresZelm::Titulo, 1));
        pintor.setBrush(CoresZelm::LegendaAtiva);
        pintor.drawRect(QRectF(2.5, 2.5, 11, 11));
        pintor.setBrush(Qt::white);
        pintor.drawRect(QRectF(5.5, 2.5, 5, 4));
    } else {
        // Sent: a tick in a circle.
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(QColor(46, 139, 87));
        pintor.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        pintor.setPen(QPen(Qt::white, 2));
        pintor.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5)}));
    }
    return figura;
}

int imgSituacao(const Campo &inStatus)
{
    // Any other status becomes 0, which means no picture and keeps the result a valid index of
    // m_figuras.
    const int status = inStatus.inteiro();
    return status == 1 || status == 2 ? status : 0;
}

} // namespace

// The list's rows with the calculated number and status columns, and the
// tick of each row when the list is for choosing several.
class TModeloListaDeclaracoes : public QAbstractTableModel
{
public:
    // Columns in screen order, not counting the tick column. Code that talks to the view must add
    // PrimeiraColuna: with ticks, ColunaNome (1) is view column 2.
    enum Coluna { ColunaNi, ColunaNome, ColunaAno, ColunaSituacao, QuantidadeColunas };

    // The table is held by reference and belongs to the widget's query; the model copies no rows
    // and reads them when the view asks.
    TModeloListaDeclaracoes(TabelaMemoria &tabela, bool marcavel, QObject *pai)
        : QAbstractTableModel(pai), m_tabela(tabela),
          m_marcavel(marcavel), m_figuras{QPixmap(), figuraSituacao(1), figuraSituacao(2)}
    {
    }

    int PrimeiraColuna() const { return m_marcavel ? 1 : 0; }
    int IndiceColuna(Coluna coluna) const { return PrimeiraColuna() + coluna; }

    // To be called after the query has been closed or reopened. Ticks are row numbers, so kept
    // ones would point at other declarations. The reset also makes the view drop its current row,
    // which AbreComFiltro then sets again.
    void Recarrega()
    {
        beginResetModel();
        m_marcadas.clear();
        endResetModel();
    }

    bool Marcada(int linha) const { return m_marcadas.contains(linha); }
    // In the order the rows were ticked, not in list order.
    const QList<int> &Marcadas() const { return m_marcadas; }
    void Marca(int linha, bool marcada)
    {
        // Without this test a row ticked twice would be in the list twice, and removeOne would
        // then leave it ticked.
        if (marcada == Marcada(linha))
            return;
        if (marcada)
            m_marcadas.append(linha);
        else
            m_marcadas.removeOne(linha);
        emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    }
    void LimpaMarcas()
    {
        // Marca takes rows out of m_marcadas, so the loop runs over a copy.
        const QList<int> marcadas = m_marcadas;
        for (const int linha : marcadas)
            Marca(linha, false);
    }

    int rowCount(const QModelIndex &pai = QModelIndex()) const override
    {
        // A flat table: a valid parent is a cell, and cells have no children.
        return pai.isValid() ? 0 : m_tabela.quantidadeLinhas();
    }
    int columnCount(const QModelIndex &pai = QModelIndex()) const override
    {
        return pai.isValid() ? 0 : PrimeiraColuna() + QuantidadeColunas;
    }

    QVariant data(const QModelIndex &indice, int papel) const override
    {
        if (!indice.isValid())
            return QVariant();
        const int linha = indice.row();
        // Answered before the columns are told apart, so that the tick column gets the stripes
        // too. Rows count from 1 here: row 0 is odd.
        if (papel == Qt::BackgroundRole)
            return (linha + 1) % 2 == 1 ? CoresZelm::LinhaImpar : CoresZelm::LinhaPar;
        if (m_marcavel && indice.column() == 0)
            return papel == Qt::CheckStateRole
                       ? QVariant(static_cast<int>(Marcada(linha) ? Qt::Checked : Qt::Unchecked))
                       : QVariant();
        // Back from view column to Coluna: with ticks, view column 2 gives 1, ColunaNome.
        switch (indice.column() - PrimeiraColuna()) {
        case ColunaNi:
            return papel == Qt::DisplayRole ? QVariant(niFormatado(Texto(linha, "NR_PF_PJ"))) : QVariant();
        case ColunaNome:
            return papel == Qt::DisplayRole ? QVariant(Texto(linha, "NM_NM_EMPR")) : QVariant();
        case ColunaAno:
            if (papel == Qt::TextAlignmentRole)
                return QVariant(Qt::AlignCenter);
            return papel == Qt::DisplayRole ? QVariant(Texto(linha, "AN_RETENCA")) : QVariant();
        case ColunaSituacao:
            return Situacao(linha, papel);
        default:
            return QVariant();
        }
    }

    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
            return QVariant();
        switch (secao - PrimeiraColuna()) {
        case ColunaNi:
            return QStringLiteral("CPF/CNPJ");
        case ColunaNome:
            return QStringLiteral("Nome/Nome Empresarial");
        case ColunaAno:
            return QStringLiteral("Ano");
        // The tick and status columns have a blank title.
        default:
            return QString();
        }
    }

    Qt::ItemFlags flags(const QModelIndex &indice) const override
    {
        // No ItemIsUserCheckable, so Qt does not toggle the tick by itself; the clicked handler
        // set up in CriaGrade does it through MarcaLinha.
        return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    QString Texto(int linha, const char *coluna) const
    {
        return m_tabela.valor(linha, QString::fromLatin1(coluna)).toString();
    }

    QVariant Situacao(int linha, int papel) const
    {
        const int situacao = imgSituacao(Campo(m_tabela.valor(linha, QStringLiteral("IN_STATUS"))));
        // Leaves before m_figuras is read: entry 0 is only a filler that lets the status serve as
        // index.
        if (situacao == 0)
            return QVariant();
        if (papel == Qt::DecorationRole)
            return m_figuras[situacao];
        if (papel == Qt::ToolTipRole)
            return situacao == 1 ? QStringLiteral("Gravada") : QStringLiteral("Transmitida");
        return QVariant();
    }

    TabelaMemoria &m_tabela;
    bool m_marcavel;
    QPixmap m_figuras[3];
    QList<int> m_marcadas;
};

TListaDeclaracoes::TListaDeclaracoes(const TOpcoes &opcoes, QWidget *pai) : QWidget(pai), m_opcoes(opcoes)
{
    // The query works through this transaction, which gets its connection only in Abre.
    m_consulta.defineTransacao(&m_transacao);
    // Made before CriaGrade, which hands it to the grid and asks it for the first column.
    m_modelo = new TModeloListaDeclaracoes(m_consulta.tabela(), m_opcoes.marcavel, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each of the two calls adds its widget to the layout, so their order puts the filters above
    // the grid.
    CriaFiltros();
    CriaGrade();

    // Single shot and restarted by Digita at each key: the search runs once, when the typing has
    // paused for PausaDigitacaoMs.
    m_relogioDigitacao.setSingleShot(true);
    m_relogioDigitacao.setInterval(PausaDigitacaoMs);
    connect(&m_relogioDigitacao, &QTimer::timeout, this, &TListaDeclaracoes::LocalizaDigitado);
}

TListaDeclaracoes::~TListaDeclaracoes() = default;

void TListaDeclaracoes::CriaFiltros()
{
    auto *painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel4"));
    painel->setFrameShape(QFrame::Box);
    painel->setAutoFillBackground(true);
    QPalette paleta = painel->palette();
    paleta.setColor(QPalette::Window, CoresZelm::PainelEntrada);
    paleta.setColor(QPalette::WindowText, CoresZelm::Moldura);
    painel->setPalette(paleta);

    auto *filtros = new QHBoxLayout(painel);
    // Makes one labelled filter field and ties it to FiltroAlterado. The last argument is its
    // share of the panel's width: 3, 6 and 2 for number, name and year.
    const auto cria = [this, painel, filtros](const char *nome, const QString &rotulo, int limite,
                                              const QString &dica, int esticar) {
        auto *coluna = new QVBoxLayout;
        auto *legenda = new QLabel(rotulo, painel);
        QPalette cores = legenda->palette();
        cores.setColor(QPalette::WindowText, CoresZelm::Texto);
        legenda->setPalette(cores);
        auto *edit = new QLineEdit(painel);
        edit->setObjectName(QString::fromLatin1(nome));
        edit->setMaxLength(limite);
        edit->setToolTip(dica);
        legenda->setBuddy(edit);
        coluna->addWidget(legenda);
        coluna->addWidget(edit);
        filtros->addLayout(coluna, esticar);
        // textChanged also fires when code sets the text, so the list follows that as well.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { FiltroAlterado(edit); });
        return edit;
    };
    m_edtCPFCNPJ = cria("edtCPFCNPJ", QStringLiteral("CPF/CNPJ"), LimiteNi,
                        QStringLiteral("Informe CPF/CNPJ completo ou parcial para filtrar declarações"), 3);
    m_edtNome =
        cria("edtNome", QStringLiteral("Nome/Nome empresarial"), LimiteNome,
             QStringLiteral("Informe nome/nome empresarial completo ou parcial para filtrar declarações"), 6);
    m_edtAnoCalendario =
        cria("edtAnoCalendario", QStringLiteral("Ano-calendário"), LimiteAno,
             QStringLiteral("Informe ano-calendário completo ou parcial para filtrar declarações"), 2);
    // Only the number and year fields screen their keys; the name takes any character.
    m_edtCPFCNPJ->installEventFilter(this);
    m_edtAnoCalendario->installEventFilter(this);
    layout()->addWidget(painel);
}

void TListaDeclaracoes::CriaGrade()
{
    m_grade = new QTableView(this);
    m_grade->setObjectName(m_opcoes.marcavel ? QStringLiteral("DBGrContribu")
                                             : QStringLiteral("DBGrDeclaracao"));
    m_grade->setModel(m_modelo);
    m_grade->setItemDelegate(new TDelegadoSelecao(m_grade));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setShowGrid(true);
    m_grade->setWordWrap(false);
    m_grade->verticalHeader()->hide();
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 4);
    m_grade->setToolTip(
        m_opcoes.marcavel
            ? QStringLiteral("Clique na caixa de verificação para selecionar as declarações que "
                             "deseja excluir")
            : QStringLiteral("Selecione a declaração que deseja abrir"));
    QFont fonte(QStringLiteral("Arial"));
    fonte.setBold(true);
    m_grade->setFont(fonte);

    // Blue title row with white text; grid lines in the frame colour.
    QPalette paleta = m_grade->palette();
    paleta.setColor(QPalette::Base, CoresZelm::PainelEntrada);
    paleta.setColor(QPalette::Text, CoresZelm::Texto);
    paleta.setColor(QPalette::Highlight, CoresZelm::Moldura);
    m_grade->setPalette(paleta);
    // %1 is the frame colour, used for the grid lines and the title borders; %2 is the background
    // of the titles.
    m_grade->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }"
                                          "QHeaderView::section { background-color: %2; color: white; "
                                          "border: 1px solid %1; font-weight: bold; }")
                               .arg(CoresZelm::Moldura.name(), CoresZelm::LegendaAtiva.name()));
    m_grade->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grade->horizontalHeader()->setHighlightSections(false);

    // Widths belong to the columns the model supplies, so they are set after setModel.
    const int primeira = m_modelo->PrimeiraColuna();
    if (m_opcoes.marcavel)
        m_grade->setColumnWidth(0, LarguraStatus);
    m_grade->setColumnWidth(primeira + TModeloListaDeclaracoes::ColunaSituacao, LarguraStatus);
    new TColunasAoTexto(*m_grade, {primeira + TModeloListaDeclaracoes::ColunaNome});

    m_grade->installEventFilter(this);
    // The signal carries no row: the double click has already made its row current, and CampoAtual
    // and AtribuiLinhaAtual read from there.
    connect(m_grade, &QAbstractItemView::doubleClicked, this, [this] { emit Escolhida(); });
    if (m_opcoes.marcavel)
        connect(m_grade, &QAbstractItemView::clicked, this, [this](const QModelIndex &indice) {
            // Only a click on the tick column toggles; elsewhere in the row it just selects.
            if (indice.column() == 0)
                MarcaLinha(indice.row(), !m_modelo->Marcada(indice.row()));
        });
    layout()->addWidget(m_grade);
}

bool TListaDeclaracoes::Abre()
{
    m_transacao.defineConexao(TColecao::ObtemBancoCatalogo());
    return AbreComFiltro(TFiltro{});
}

// Closes the query and opens it again with the given filter, then resets the model and puts the
// first row as current. The values are bound by position, so their order must be that of the
// question marks in the condition.
bool TListaDeclaracoes::AbreComFiltro(const TFiltro &filtro)
{
    QString sql = QStringLiteral("select ") + m_opcoes.colunas + QStringLiteral(" from ZELMS");
    if (!filtro.condicao.isEmpty())
        sql += QStringLiteral(" where ") + filtro.condicao;
    m_consulta.fecha();
    m_consulta.defineSql(sql + OrdemLista);
    for (int indice = 0; indice < filtro.parametros.size(); ++indice)
        m_consulta.defineParametro(indice, filtro.parametros[indice]);
    const bool aberta = TColecao::TentaAbrirDataSet(m_consulta);
    // Done even when the opening failed, since the old rows are gone by then; listeners learn that
    // no tick is left.
    m_modelo->Recarrega();
    emit MarcasAlteradas(0);
    // Only a filter that opened is remembered, which lets AplicaFiltro go back to it. An empty
    // list counts as opened, and PosicionaLinha then does nothing.
    if (aberta) {
        m_filtroAtual = filtro;
        PosicionaLinha(0);
    }
    return aberta;
}

bool TListaDeclaracoes::Vazia() const
{
    return Quantidade() == 0;
}

int TListaDeclaracoes::Quantidade() const
{
    // A closed query counts as empty, so the range checks made against this method also refuse
    // rows while nothing is open.
    return m_consulta.ativa() ? m_consulta.tabela().quantidadeLinhas() : 0;
}

TListaDeclaracoes::TFiltro TListaDeclaracoes::MontaFiltro() const
{
    TFiltro filtro;
    // Adds a condition and its value together, which keeps the question marks and the parameters
    // in step. With "12" as number, "20" as year and no year limit, there are two conditions
    // joined by AND and the values "12%" and "20%".
    const auto acrescenta = [&filtro](const QString &condicao, const QVariant &valor) {
        if (!filtro.condicao.isEmpty())
            filtro.condicao += QStringLiteral(" AND ");
        filtro.condicao += condicao;
        filtro.parametros.append(valor);
    };
    if (!m_opcoes.anoMaximo.isEmpty())
        acrescenta(QStringLiteral("AN_RETENCA <= ?"), m_opcoes.anoMaximo);
    if (!m_edtCPFCNPJ->text().isEmpty())
        acrescenta(QStringLiteral("NR_PF_PJ LIKE ") + ParametroPrefixo, prefixoLike(m_edtCPFCNPJ->text()));
    // Both sides are in capitals, so the case typed does not matter.
    if (!m_edtNome->text().isEmpty())
        acrescenta(QStringLiteral("Upper(NM_NM_EMPR) LIKE ") + ParametroPrefixo,
                   prefixoLike(m_edtNome->text().toUpper()));
    if (!m_edtAnoCalendario->text().isEmpty())
        acrescenta(QStringLiteral("AN_RETENCA LIKE ") + ParametroPrefixo,
                   prefixoLike(m_edtAnoCalendario->text()));
    return filtro;
}

// True when the number being typed has gone past its base and ends in the right check digit. The
// column holds only the base, so filtering by such a text would find nothing; AplicaFiltro then
// keeps the list as it is.
bool TListaDeclaracoes::NiCompletoComDigito(const QString &texto) const
{
    if (!m_edtCPFCNPJ->hasFocus())
        return false;
    const qsizetype tamanho = texto.size();
    int base = 0;
    // A base of 9 digits followed by one or two check digits.
    if (tamanho == 10 || tamanho == 11)
        base = 9;
    else if (tamanho == 13 || tamanho == 14)
        base = 12;
    else
        return false;
    const QString digitos = TNi::CalculaDigitosNi(texto.left(base));
    if (digitos.size() != 2)
        return false;
    // Which check digit was typed last. "1234567890" has 10 characters and base 9, so the position
    // is 0 and its last "0" is compared with the first of the digits "09"; with "12345678909" the
    // position is 1 and "9" is compared with the second.
    const qsizetype posicao = tamanho - base - 1;
    return texto.at(tamanho - 1) == digitos.at(posicao);
}

void TListaDeclaracoes::FiltroAlterado(QLineEdit *edit)
{
    // Set before filtering, because the notice of an empty result may need it through FiltroEmUso.
    m_ultimoEditado = edit;
    AplicaFiltro();
}

void TListaDeclaracoes::AplicaFiltro()
{
    // Sent first, so that a former refusal is lifted by any change; only an empty result takes it
    // back below.
    emit HabilitaOk(true);
    // Every change of a filter clears the ticks, also one that leaves the
    // list as it is.
    if (m_opcoes.marcavel)
        LimpaMarcas();
    if (NiCompletoComDigito(m_edtCPFCNPJ->text()))
        return;
    // A copy, taken now: AbreComFiltro replaces m_filtroAtual even when the filter finds no rows.
    const TFiltro anterior = m_filtroAtual;
    // Keeps the grid from painting the empty list between the two openings.
    m_grade->setUpdatesEnabled(false);
    // If "1" finds rows and "19" finds none, the list returns to the rows of "1" while the field
    // still shows "19". A query that fails to open takes the other path, with no notice from here.
    if (AbreComFiltro(MontaFiltro()) && Vazia()) {
        AbreComFiltro(anterior);
        emit HabilitaOk(false);
        // Painting is allowed again before the notice, so the restored rows can show behind it.
        m_grade->setUpdatesEnabled(true);
        AvisaDeclaracaoNaoEncontrada(FiltroEmUso());
        return;
    }
    m_grade->setUpdatesEnabled(true);
}

TFiltroDeclaracao TListaDeclaracoes::FiltroEmUso() const
{
    // The filter being typed in; else the last one changed.
    const QWidget *foco = focusWidget();
    // The cast is valid because the pointer has just been found equal to one of the three fields.
    // Anything that is neither name nor year counts as the number.
    const QLineEdit *edit = foco == m_edtCPFCNPJ || foco == m_edtNome || foco == m_edtAnoCalendario
                                ? static_cast<const QLineEdit *>(foco)
                                : m_ultimoEditado;
    if (edit == m_edtNome)
        return TFiltroDeclaracao::Nome;
    if (edit == m_edtAnoCalendario)
        return TFiltroDeclaracao::AnoCalendario;
    return TFiltroDeclaracao::Ni;
}

void TListaDeclaracoes::Habilita(bool habilitar)
{
    for (QWidget *controle :
         std::initializer_list<QWidget *>{m_edtCPFCNPJ, m_edtNome, m_edtAnoCalendario, m_grade})
        controle->setEnabled(habilitar);
    // Disabled, the grid keeps its rows in grey and shows no selection bar.
    QPalette paleta = m_grade->palette();
    paleta.setColor(QPalette::Disabled, QPalette::Text,
                    palette().color(QPalette::Disabled, QPalette::WindowText));
    m_grade->setPalette(paleta);
    if (habilitar) {
        // clearSelection removes the bar but leaves the current index, so enabling can select the
        // same row again.
        if (TemLinhaAtual())
            m_grade->selectRow(LinhaAtual());
    } else {
        m_grade->selectionModel()->clearSelection();
    }
}

bool TListaDeclaracoes::TemLinhaAtual() const
{
    return LinhaAtual() >= 0 && LinhaAtual() < Quantidade();
}

int TListaDeclaracoes::LinhaAtual() const
{
    return m_grade->currentIndex().isValid() ? m_grade->currentIndex().row() : -1;
}

// Moves the table's cursor and the grid's current row together. A row outside the list is ignored,
// which covers both an empty list and the -1 of a search that found nothing.
void TListaDeclaracoes::PosicionaLinha(int linha)
{
    if (linha < 0 || linha >= Quantidade())
        return;
    m_consulta.tabela().posiciona(linha);
    // The current cell goes to the first data column, past the tick column.
    m_grade->setCurrentIndex(m_modelo->index(linha, m_modelo->PrimeiraColuna()));
    m_grade->selectRow(linha);
    m_grade->scrollTo(m_modelo->index(linha, 0));
}

Campo TListaDeclaracoes::CampoAtual(const QString &coluna) const
{
    if (!TemLinhaAtual())
        return Campo();
    // Read by the grid's row and not by the table's cursor, which a click on the grid does not
    // move here.
    return Campo(m_consulta.tabela().valor(LinhaAtual(), coluna));
}

// Needs a current row. Without one CampoAtual gives empty fields, and since whatever is not Cpf is
// taken as CNPJ, the declaration would get that type with an empty number.
void TListaDeclaracoes::AtribuiLinhaAtual(TZelm &declaracao) const
{
    TContribuinte &contribuinte = declaracao.GetContribuinte();
    contribuinte.SetTipo(CampoAtual(QStringLiteral("IN_PF_PJ")).texto() == Cpf ? tniCpf : tniCnpj);
    contribuinte.SetBase(CampoAtual(QStringLiteral("NR_PF_PJ")).texto().remove(u' '));
    declaracao.SetAnoCalendario(CampoAtual(QStringLiteral("AN_RETENCA")).texto());
}

QList<TListaDeclaracoes::TLinhaMarcada> TListaDeclaracoes::Marcadas() const
{
    QList<TLinhaMarcada> resultado;
    const TabelaMemoria &tabela = m_consulta.tabela();
    // The row numbers hold only for the table open now, so the fields are fetched before another
    // filter can replace it. The result keeps the order of ticking.
    for (const int linha : m_modelo->Marcadas())
        resultado.append({Campo(tabela.valor(linha, QStringLiteral("ZELM_DK"))),
                          Campo(tabela.valor(linha, QStringLiteral("ARQUIVO"))),
                          Campo(tabela.valor(linha, QStringLiteral("NR_PF_PJ"))),
                          Campo(tabela.valor(linha, QStringLiteral("IN_PF_PJ")))});
    return resultado;
}

// Ignored in a list without ticks or for a row outside it. Otherwise the count is sent even if the
// row already had that state.
void TListaDeclaracoes::MarcaLinha(int linha, bool marcada)
{
    if (!m_opcoes.marcavel || linha < 0 || linha >= Quantidade())
        return;
    m_modelo->Marca(linha, marcada);
    emit MarcasAlteradas(static_cast<int>(m_modelo->Marcadas().size()));
}

void TListaDeclaracoes::LimpaMarcas()
{
    m_modelo->LimpaMarcas();
    emit MarcasAlteradas(0);
}

void TListaDeclaracoes::Digita(const QString &texto)
{
    m_digitado += texto;
    // Starting a running timer restarts it, so keys that follow closely join into one text.
    m_relogioDigitacao.start();
}

void TListaDeclaracoes::LocalizaDigitado()
{
    // The buffer is emptied before the checks below, so text dropped by them does not lead the
    // next search.
    const QString digitado = std::exchange(m_digitado, QString());
    if (!m_grade->isEnabled() || !m_consulta.ativa() || digitado.isEmpty())
        return;
    const TabelaMemoria &tabela = m_consulta.tabela();
    // First row, in list order, whose type and number pass the test; -1 if there is none.
    const auto procura = [&tabela, this](const auto &confere) {
        for (int linha = 0; linha < Quantidade(); ++linha)
            if (confere(Campo(tabela.valor(linha, QStringLiteral("IN_PF_PJ"))).texto(),
                        Campo(tabela.valor(linha, QStringLiteral("NR_PF_PJ"))).texto()))
                return linha;
        return -1;
    };
    // Three passes, from the most to the least preferred: a CPF starting with the text, then a
    // CNPJ, then the number as displayed. Typing "12" therefore goes to a CPF starting with 12
    // even when a CNPJ does too.
    int linha = procura([&digitado](const QString &tipo, const QString &ni) {
        return tipo == Cpf && ni.startsWith(digitado);
    });
    if (linha < 0)
        linha = procura([&digitado](const QString &tipo, const QString &ni) {
            return tipo == Cnpj && ni.startsWith(digitado);
        });
    // Typed punctuation and check digits are not in the stored number, so they can match only
    // here.
    if (linha < 0)
        linha = procura(
            [&digitado](const QString &, const QString &ni) { return niFormatado(ni).startsWith(digitado); });
    PosicionaLinha(linha);
}

bool TListaDeclaracoes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    if (objeto == m_edtCPFCNPJ || objeto == m_edtAnoCalendario) {
        const QString texto = tecla->text();
        // Keys without text, such as the arrows, and Ctrl shortcuts go on to the field.
        if (texto.isEmpty() || (tecla->modifiers() & Qt::ControlModifier) != 0)
            return false;
        const QChar caractere = texto.at(0);
        // True swallows the key: a letter never reaches the field, while a digit or an accepted
        // control character does.
        return !caractere.isDigit() && !caractereDeControleAceito(caractere);
    }
    // The grid's own search would move the row at once: the type-ahead
    // search takes the characters instead.
    const QString texto = tecla->text();
    // Only printable characters are taken, so Enter, Tab and the arrows keep their usual effect on
    // the grid.
    if (objeto == m_grade && !texto.isEmpty() && texto.at(0).isPrint()) {
        Digita(texto);
        return true;
    }
    return false;
}
