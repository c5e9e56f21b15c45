/*
 * Shows and edits an item's amounts by month, with a row of totals and an optional 13th salary. A
 * position on screen is turned into a model column and row by ColunaModelo and LinhaModelo; Serie
 * then gives the monthly series behind the column, which ObtemValor reads and AtribuiValor writes.
 * The base grid has no series, so derived grids supply them, as TZelmGridCompensacao does here.
 * Locks, the editable area and drawing work on screen rows, while reading, writing and the
 * old-year rules work on model rows.
 */
#include "shell/controles/ZelmGridMeses.h"

#include "domain/declaracao/Zelm.h"
#include "domain/itens/SerieMensal.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erro.h"

#include <QHeaderView>

namespace {
// Indexed by model row, where the 13th salary is 13 and the totals 14; on screen the two are the
// other way round.
const QStringList TitulosLinhas = {
    QStringLiteral("Mês"),      QStringLiteral("Janeiro"),     QStringLiteral("Fevereiro"),
    QStringLiteral("Março"),    QStringLiteral("Abril"),       QStringLiteral("Maio"),
    QStringLiteral("Junho"),    QStringLiteral("Julho"),       QStringLiteral("Agosto"),
    QStringLiteral("Setembro"), QStringLiteral("Outubro"),     QStringLiteral("Novembro"),
    QStringLiteral("Dezembro"), QStringLiteral("13º Salário"), QStringLiteral("Totais"),
};

const QString Zero = QStringLiteral("0,00");

// The typed amount cut after its second decimal place (not rounded).
QString CortaDuasCasas(const QString &texto)
{
    // 12,345 becomes 12,34; 7,5 has fewer places than the cut and stays whole.
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    return virgula < 0 ? texto : texto.left(virgula + 3);
}
} // namespace

TZelmGridMeses::TZelmGridMeses(QWidget *parent) : TZelmCustomGrid(parent)
{
    m_titulos = {QStringLiteral("Mês"), QStringLiteral("Rendimento Tributável"), QStringLiteral("Deduções"),
                 QStringLiteral("Imposto Retido"), QStringLiteral("DepositoJudicial")};
    horizontalHeader()->setDefaultSectionSize(64);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetEditLimit(13);
    SetEditorMonetario(true);
    SetGridLineWidth(0);
    SetFixedCols(1);
    SetFixedRows(1);
    SetColCount(4);
    SetRowCount(15);
    resize(590, 269);
    SelecionaCelula(1, 1);
}

void TZelmGridMeses::SetItem(TZelmItem *item)
{
    m_item = item;
    Repinta();
}

void TZelmGridMeses::SetDecimoTerceiro(bool decimoTerceiro)
{
    SetRowCount(decimoTerceiro ? 15 : 14);
    Repinta();
}

int TZelmGridMeses::LinhaModelo(int linha)
{
    // Swaps the last two rows and is its own inverse. On the mapped row, LinhaDecimoTerceiro
    // stands for the totals and LinhaTotais for the 13th salary.
    if (linha == LinhaTotais)
        return LinhaDecimoTerceiro;
    if (linha == LinhaDecimoTerceiro)
        return LinhaTotais;
    return linha;
}

QString TZelmGridMeses::ObtemTextoCelula(int coluna, int linha) const
{
    const int c = ColunaModelo(coluna);
    const int r = LinhaModelo(linha);
    if (r == 0)
        return ObtemTituloColuna(c);
    if (c == 0)
        return ObtemTituloLinha(r);
    if (r == LinhaDecimoTerceiro)
        return ObtemTotal(c);
    return ObtemValor(c, r, true);
}

QString TZelmGridMeses::ObtemTextoEdicao(int coluna, int linha) const
{
    return ObtemValor(ColunaModelo(coluna), LinhaModelo(linha), false);
}

QString TZelmGridMeses::ObtemTituloColuna(int coluna) const
{
    return coluna < m_titulos.size() ? m_titulos[coluna] : QString();
}

QString TZelmGridMeses::ObtemTituloLinha(int linha) const
{
    return linha < TitulosLinhas.size() ? TitulosLinhas[linha] : QString();
}

TSerieMensal *TZelmGridMeses::Serie(int) const
{
    // With no series, cells show 0,00 and typed amounts are dropped until a derived grid overrides
    // this.
    return nullptr;
}

QString TZelmGridMeses::ObtemValor(int coluna, int linha, bool formatado) const
{
    TSerieMensal *serie = TemRegistro() ? Serie(coluna) : nullptr;
    if (serie == nullptr || linha < 1 || linha > TSerieMensal::Meses)
        return Zero;
    const TMonetario &valor = serie->Mes(linha);
    return formatado ? valor.GetTextoExibicao() : valor.GetTexto();
}

QString TZelmGridMeses::ObtemTotal(int coluna) const
{
    TSerieMensal *serie = TemRegistro() ? Serie(coluna) : nullptr;
    return serie ? serie->Total().GetTextoExibicao() : Zero;
}

void TZelmGridMeses::AtribuiValor(int coluna, int linha, const QString &texto)
{
    TSerieMensal *serie = TemRegistro() ? Serie(coluna) : nullptr;
    if (serie == nullptr || linha < 1 || linha > TSerieMensal::Meses)
        return;
    serie->Mes(linha).SetTexto(CortaDuasCasas(texto));
}

uint16_t TZelmGridMeses::RegraAnoAntigo(int linhaModelo, const QString &texto, int32_t &contextoAjuda) const
{
    if (m_item == nullptr)
        return 0;
    // The amounts are compared as text. A comma sorts before the digits, so ,50 is made 0,50 to
    // come after 0,00; an empty text or a plain 0 sorts before it and breaks no rule.
    const QString comparacao = texto.startsWith(QLatin1Char(',')) ? QLatin1Char('0') + texto : texto;
    if (comparacao <= Zero)
        return 0;
    const QString &ano = m_item->Declaracao().GetAnoCalendario();
    const QString &codigo = m_item->CodigoRetencao().GetCodigo();
    const auto eh = [&codigo](std::initializer_list<const char *> codigos) {
        for (const char *um : codigos) {
            if (codigo == QLatin1String(um))
                return true;
        }
        return false;
    };
    // Row 2 is February, so January is free of these two rules. The help context is set even if no
    // rule follows; the caller reads it only with a rule number.
    if (ano == QLatin1String("2002") && linhaModelo > 1) {
        contextoAjuda = 50600;
        if (eh({"8045"}) && m_item->Beneficiario().GetTipo() == tniCpf)
            return 117;
        if (eh({"6799", "3249", "3251"}))
            return 118;
    }
    if (ano == QLatin1String("2003")) {
        // A context of 0 leaves the Help button out of the message. As an example of the rules
        // below, 6904 is refused in January alone, 6883 in January and February.
        contextoAjuda = 0;
        if (eh({"6904", "6891"}) && linhaModelo == 1)
            return 119;
        if (eh({"6875", "6883", "9060", "8863"}) && (linhaModelo == 1 || linhaModelo == 2))
            return 120;
    }
    return 0;
}

void TZelmGridMeses::AtribuiTextoCelula(int coluna, int linha, const QString &texto)
{
    const int c = ColunaModelo(coluna);
    const int r = LinhaModelo(linha);
    int32_t contextoAjuda = 0;
    const uint16_t regra = RegraAnoAntigo(r, texto, contextoAjuda);
    if (regra != 0) {
        TErro::ExibeMensagem(TErro::FormataMensagem(regra, m_item->CodigoRetencao().GetCodigo()), TErro::Erro,
                             contextoAjuda != 0 ? TErro::Ok | TErro::Ajuda : TErro::BotoesOk, contextoAjuda);
        // Zero takes the place of the refused amount, so the value the cell had before is not kept
        // either.
        AtribuiValor(c, r, Zero);
    } else {
        AtribuiValor(c, r, texto);
    }
    Repinta();
}

int TZelmGridMeses::MesEvento() const
{
    return m_item->Declaracao().GetMesEvento();
}

bool TZelmGridMeses::CelulaBloqueada(int coluna, int linha) const
{
    // With an event month of 5, June to December are blocked; the totals and the 13th salary lie
    // past row 12 and are not affected. TemRegistro() comes first because MesEvento() needs the
    // item.
    return TemRegistro() && coluna > 0 && linha >= 1 && linha <= 12 && linha > MesEvento();
}

bool TZelmGridMeses::CelulaTravada(int, int) const
{
    return false;
}

bool TZelmGridMeses::PodeEditarCelula(int coluna, int linha) const
{
    if (!TZelmCustomGrid::PodeEditarCelula(coluna, linha) || coluna >= ColCount() || linha >= RowCount())
        return false;
    return linha != LinhaTotais && !CelulaBloqueada(coluna, linha) && !CelulaTravada(coluna, linha);
}

TZelmCustomGrid::TAreaEditavel TZelmGridMeses::ObtemAreaEditavel() const
{
    // When the 13th salary is shown, the totals row lies inside this area; PodeEditarCelula still
    // refuses it.
    return {1, 1, ColCount() - 1, DecimoTerceiro() ? LinhaDecimoTerceiro : 12};
}

bool TZelmGridMeses::AceitaArrasto() const
{
    return m_item != nullptr && !m_item->GetChave().isEmpty();
}

void TZelmGridMeses::AjustaAlturas()
{
    const int linhas = RowCount();
    const int g = GridLineWidth();
    // Rows get equal whole shares and the remainder goes to the titles and totals. At a height of
    // 269 with 15 rows and no grid lines, d is 17 and resto 11: the titles get 22, the totals 23
    // and the others 17, 266 in all.
    int d = (height() - linhas * g - 3) / linhas;
    const int resto = height() - (g + d) * linhas - 3;
    int extra = 0;
    // Two-line titles need more room: each row gives up a pixel and the title row gains seven.
    if (MultiLinha()) {
        d -= 1;
        extra = 7;
    }
    verticalHeader()->setDefaultSectionSize(d);
    for (int r = 0; r < linhas; ++r)
        setRowHeight(r, d);
    setRowHeight(0, d + resto / 2 + extra);
    setRowHeight(LinhaTotais, 2 * d + resto - (d + resto / 2));
}

void TZelmGridMeses::AjustaLarguras()
{
    const int colunas = ColCount();
    const int livre = width() - columnWidth(0);
    const int w = livre / (colunas - 1);
    // Column 1 takes the remainder: 526 pixels over three columns give 175 each and 176 to the
    // first.
    setColumnWidth(1, livre - w * (colunas - 2));
    for (int c = 2; c < colunas; ++c)
        setColumnWidth(c, w);
}

void TZelmGridMeses::AjustaDimensoes()
{
    // Fourteen rows make sure that the totals row exists, and two columns keep AjustaLarguras from
    // dividing by zero.
    if (RowCount() < 14 || ColCount() < 2)
        return;
    AjustaAlturas();
    AjustaLarguras();
}

void TZelmGridMeses::DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo,
                                   bool focada)
{
    const QString texto = ObtemTextoCelula(coluna, linha);
    // The order matters: focus wins over the rest, and the totals are taken before
    // PodeEditarCelula, which refuses them and would have them drawn as plain fixed cells.
    if (focada)
        DesenhaCelulaFocada(pintor, retangulo, Direita, texto);
    else if (linha == 0)
        DesenhaCabecalho(pintor, retangulo, Centro, texto);
    else if (coluna == 0 && linha != LinhaTotais)
        DesenhaCelulaFixa(pintor, retangulo, linha, Esquerda, texto);
    else if (coluna == 0)
        DesenhaTituloTotais(pintor, retangulo, Centro, texto);
    else if (linha == LinhaTotais)
        DesenhaCelulaTotal(pintor, retangulo, Direita, texto);
    else if (!PodeEditarCelula(coluna, linha))
        DesenhaCelulaFixa(pintor, retangulo, linha, Direita, texto);
    else
        DesenhaCelulaValor(pintor, retangulo, linha, Direita, texto);
}

// Columns 2 and 3 are the ones typed. Column 1 repeats the tax withheld from the taxable income,
// and column 4 is no series but a total asked of the item, so ObtemValor and ObtemTotal fetch it
// apart.
TZelmGridCompensacao::TZelmGridCompensacao(QWidget *parent) : TZelmGridMeses(parent)
{
    SetTitulos({QStringLiteral("Mês"), QStringLiteral("Imposto Retido"), QStringLiteral("Ano-calendário"),
                QStringLiteral("Anos Anteriores"), QStringLiteral("Total")});
    SetColCount(5);
    SelecionaCelula(2, 1);
}

TSerieMensal *TZelmGridCompensacao::Serie(int coluna) const
{
    switch (coluna) {
    case 1:
        return &Item()->Tributaveis().GetSerie(TRendimentosTributaveis::ImpostoRetido);
    case 2:
        return &Item()->Compensacao().GetSerieAnoAtual();
    case 3:
        return &Item()->Compensacao().GetSerieAnoAnterior();
    default:
        return nullptr;
    }
}

QString TZelmGridCompensacao::ObtemValor(int coluna, int linha, bool formatado) const
{
    // Without an item or outside the months the base answers, and since column 4 has no series it
    // gives 0,00.
    if (coluna != 4 || Item() == nullptr || linha < 1 || linha > TSerieMensal::Meses)
        return TZelmGridMeses::ObtemValor(coluna, linha, formatado);
    const TMonetarioTotal &total = Item()->GetTotalImpostoMes(linha);
    return formatado ? total.GetTextoExibicao() : total.GetTexto();
}

QString TZelmGridCompensacao::ObtemTotal(int coluna) const
{
    if (coluna != 4 || Item() == nullptr)
        return TZelmGridMeses::ObtemTotal(coluna);
    return Item()->GetImpostoTotal().GetTextoExibicao();
}

void TZelmGridCompensacao::AtribuiValor(int coluna, int linha, const QString &texto)
{
    // Without this test, column 1 would write into the item's taxable income through Serie.
    if (coluna == 2 || coluna == 3)
        TZelmGridMeses::AtribuiValor(coluna, linha, texto);
}

bool TZelmGridCompensacao::CelulaTravada(int coluna, int) const
{
    return coluna == 1 || coluna == 4;
}

TZelmCustomGrid::TAreaEditavel TZelmGridCompensacao::ObtemAreaEditavel() const
{
    TAreaEditavel area = TZelmGridMeses::ObtemAreaEditavel();
    area.primeiraColuna = 2;
    area.ultimaColuna = 3;
    return area;
}

void TZelmGridCompensacao::DesenhaCelula(QPainter &pintor, int coluna, int linha, const QRect &retangulo,
                                         bool focada)
{
    if (focada)
        DesenhaCelulaFocadaLinha(pintor, retangulo, Direita, ObtemTextoCelula(coluna, linha));
    else if (coluna == 0 && linha == LinhaTotais)
        DesenhaCelulaTotal(pintor, retangulo, Direita, ObtemTextoCelula(coluna, linha));
    else
        TZelmGridMeses::DesenhaCelula(pintor, coluna, linha, retangulo, focada);
}
