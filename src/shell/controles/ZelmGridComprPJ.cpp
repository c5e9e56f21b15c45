/*
 * Shows a statement's monthly lines as a table in which the description alone can be changed.
 * SetComprovante keeps the statement and AtualizaLinhas fits the row count and height to it; cells
 * are read from the statement through Linha whenever they are asked for, and a typed description
 * goes back the same way in AtribuiTextoCelula. Whoever adds or removes monthly lines must call
 * AtualizaLinhas again, as nothing here watches the statement.
 */
#include "shell/controles/ZelmGridComprPJ.h"

#include "domain/comprovantes/ComprovantePJ.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {
const QStringList Titulos = {QStringLiteral("Mês"), QStringLiteral("Código"),
                             QStringLiteral("Descrição do rendimento"), QStringLiteral("Rendimento"),
                             QStringLiteral("Imp. Retido")};

const QStringList Meses = {QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"),
                           QStringLiteral("Abr"), QStringLiteral("Mai"), QStringLiteral("Jun"),
                           QStringLiteral("Jul"), QStringLiteral("Ago"), QStringLiteral("Set"),
                           QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez")};

constexpr int AlturaLinha = 20;
constexpr int AlturaMaxima = 320;
// The column NAT_RENDIMENTO keeps no more.
constexpr int16_t LarguraDescricao = 100;

// Keys that would open the in-place editor on the current cell.
bool AbreEdicao(const QKeyEvent *evento)
{
    // Ctrl and Alt combinations are not typed text, so Ctrl+C still reaches the base grid; Ctrl+V
    // is tested apart because pasting would open the editor. Characters below 32, such as Enter or
    // Escape, do not count as typing either.
    const bool comando = (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
    if (evento->key() == Qt::Key_F2)
        return true;
    if ((evento->modifiers() & Qt::ControlModifier) != 0 && evento->key() == Qt::Key_V)
        return true;
    return !comando && !evento->text().isEmpty() && evento->text().at(0).unicode() >= 32;
}
} // namespace

TZelmGridComprPJ::TZelmGridComprPJ(QWidget *parent) : TZelmCustomGrid(parent)
{
    verticalHeader()->setDefaultSectionSize(AlturaLinha);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetEditLimit(LarguraDescricao);
    SetFixedCols(0);
    SetFixedRows(1);
    resize(590, AlturaLinha);
    SetColCount(5);
    SetRowCount(2);
    SelecionaCelula(ColunaDescricao, 1);
}

void TZelmGridComprPJ::SetComprovante(TComprovantePJ *comprovante)
{
    // Null is accepted and hides the grid. Later queries read through this pointer, so it must be
    // replaced or cleared before the statement is destroyed.
    m_comprovante = comprovante;
    AtualizaLinhas();
}

void TZelmGridComprPJ::AtualizaLinhas()
{
    // Twelve lines give 13 rows and 260 pixels; twenty give 21 rows, whose 420 pixels are cut to
    // 320 and scrolled.
    const int linhas = m_comprovante ? m_comprovante->QuantidadeMeses() + 1 : 1;
    SetRowCount(linhas);
    if (m_comprovante) {
        setFixedHeight(std::min(AlturaLinha * linhas, AlturaMaxima));
    }
    // With the titles alone the grid hides and returns before selecting row 1, which does not
    // exist.
    if (linhas < 2) {
        setVisible(false);
        return;
    }
    SetFixedRows(1);
    SelecionaCelula(ColunaDescricao, 1);
    setVisible(true);
    Repinta();
}

TRendimentoMensalPJ *TZelmGridComprPJ::Linha(int linha) const
{
    if (m_comprovante == nullptr || linha < 1 || linha > m_comprovante->QuantidadeMeses())
        return nullptr;
    return &m_comprovante->Mes(linha - 1);
}

QString TZelmGridComprPJ::ObtemTextoCelula(int coluna, int linha) const
{
    if (linha == 0)
        return coluna >= 0 && coluna < Titulos.size() ? Titulos[coluna] : QString();
    const TRendimentoMensalPJ *mensal = Linha(linha);
    if (mensal == nullptr)
        return QString();
    switch (coluna) {
    case 0:
        // A month outside 1 to 12 shows blank instead of reading past the list; month 3 reads
        // index 2, Mar.
        return mensal->GetMes() >= 1 && mensal->GetMes() <= Meses.size() ? Meses[mensal->GetMes() - 1]
                                                                         : QString();
    case 1:
        return mensal->GetCodigo();
    case ColunaDescricao:
        return mensal->GetNaturezaRendimento();
    case 3:
        return mensal->Rendimento().GetTextoExibicao();
    case 4:
        return mensal->Imposto().GetTextoExibicao();
    default:
        return QString();
    }
}

bool TZelmGridComprPJ::PodeEditarCelula(int coluna, int linha) const
{
    // Adds the upper bounds only. Columns that are not stored are not refused here; the key and
    // double-click handlers keep the editor from them.
    return TZelmCustomGrid::PodeEditarCelula(coluna, linha) && coluna < ColCount() && linha < RowCount();
}

TZelmCustomGrid::TAreaEditavel TZelmGridComprPJ::ObtemAreaEditavel() const
{
    return {ColunaDescricao, 1, ColunaDescricao, RowCount() - 1};
}

void TZelmGridComprPJ::AtribuiTextoCelula(int coluna, int linha, const QString &texto)
{
    TRendimentoMensalPJ *mensal = Linha(linha);
    if (coluna != ColunaDescricao || mensal == nullptr)
        return;
    mensal->SetNaturezaRendimento(texto);
    Repinta();
}

void TZelmGridComprPJ::AjustaDimensoes()
{
    if (ColCount() != 5)
        return;
    setColumnWidth(0, 36);
    setColumnWidth(1, 46);
    setColumnWidth(3, 100);
    setColumnWidth(4, 84);
    // Room for the vertical scroll bar when the rows do not fit.
    const bool rolagem = rowHeight(0) * RowCount() > viewport()->height();
    // The other four columns take 266 pixels, and 283 leaves 17 more for the bar. At a width of
    // 590 the description gets 324, or 307 raised to the minimum of 320 when the rows scroll.
    setColumnWidth(ColunaDescricao, std::max(width() - (rolagem ? 283 : 266), 320));
}

void TZelmGridComprPJ::DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo,
                                     bool focada)
{
    const bool atual = coluna == Col() && linha == Row();
    if (linha == 0 || (atual && coluna != ColunaDescricao)) {
        TZelmCustomGrid::DesenhaCelula(pintor, coluna, linha, retangulo, focada);
        return;
    }
    const Alinhamento alinhamento = coluna <= 1 ? Centro : coluna == ColunaDescricao ? Esquerda : Direita;
    DesenhaCelulaFixa(pintor, retangulo, linha, alinhamento, ObtemTextoCelula(coluna, linha));
}

// Only the description is stored: the other cells may be selected and
// copied, but an editor there would take a text that goes nowhere.
void TZelmGridComprPJ::keyPressEvent(QKeyEvent *evento)
{
    if (Col() != ColunaDescricao && AbreEdicao(evento)) {
        evento->accept();
        return;
    }
    TZelmCustomGrid::keyPressEvent(evento);
}

void TZelmGridComprPJ::mouseDoubleClickEvent(QMouseEvent *evento)
{
    // A double click off the cells gives column -1 and lands here too. Calling QTableView directly
    // skips the base grid's own handling.
    if (indexAt(evento->position().toPoint()).column() != ColunaDescricao) {
        QTableView::mouseDoubleClickEvent(evento);
        return;
    }
    TZelmCustomGrid::mouseDoubleClickEvent(evento);
}
