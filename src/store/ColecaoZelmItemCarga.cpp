// Loaders of TColecaoZelmItem: item rows, JUDICIAIS and ISENTOS rows into an
// item.

#include "domain/declaracao/CodigoRetencao.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "store/ColecaoZelmItem.h"
#include "store/ValoresItem.h"

namespace {
const QDate DataZero(1899, 12, 30);

// Positions in the item row every item procedure and listing returns (see
// sql/declaracao/32_itens.sql): read by position, with no name lookup per
// row.
namespace Coluna {
constexpr int Chave = 0;
constexpr int Fonte = 1;
constexpr int Codigo = 2;
constexpr int TipoNi = 3;
constexpr int Ni = 4;
constexpr int Nome = 109;
constexpr int Processo = 110;
constexpr int Vara = 111;
constexpr int Municipio = 112;
constexpr int Molestia = 113;
constexpr int DataLaudo = 114;
constexpr int DeducaoEspecializada = 115;
constexpr int TemSubJudice = 116;
constexpr int TemIsento = 117;
} // namespace Coluna

// The NI column holds the base; characters past the kind's length are not
// part of it.
QString BaseNi(const QString &tipo, const QString &ni)
{
    return ni.left(tipo == u"1" ? 9 : 12);
}
} // namespace

QString TColecaoZelmItem::TextoData(const QDate &data)
{
    return ::TextoData(data.isValid() ? data : DataZero);
}

void TColecaoZelmItem::BuscaCodigo(TZelmItem &item)
{
    // A code typed into a new item knows neither its year nor its sheet.
    TCodigoRetencao &codigo = item.CodigoRetencao();
    if (codigo.GetAno().isEmpty())
        codigo.SetAno(m_declaracao.GetAnoCalendario());
    if (codigo.GetAnexo().isEmpty())
        codigo.SetAnexo(m_marcadorFonte);
    m_fonte.GetCodigosRetencao().BuscaCodigo(item.CodigoRetencao());
}

// Process, court, municipality, illness flag, report date and the detailed
// deductions flag, as every loader reads them.
void TColecaoZelmItem::CarregaComuns(TZelmItem &item, const Consulta &linha)
{
    item.Processo().SetTexto(linha.campo(Coluna::Processo).texto());
    item.Vara().SetTexto(linha.campo(Coluna::Vara).texto());
    item.Municipio().SetTexto(linha.campo(Coluna::Municipio).texto());
    item.InMolestia().SetTexto(linha.campo(Coluna::Molestia).texto());
    item.DataLaudo().SetTexto(TextoData(linha.campo(Coluna::DataLaudo).data()));
    item.SetDeducaoEspecializada(LeColunaBooleana(linha.campo(Coluna::DeducaoEspecializada).texto()));
}

void TColecaoZelmItem::CarregaObjeto(TZelmItem &item, Consulta &linha)
{
    if (SemItens(linha)) {
        item.Limpa();
        m_copiaCarregada->Limpa();
        item.Beneficiario().Limpa();
        return;
    }
    const bool processo = m_marcadorFonte == u"1" && m_fonte.GetTipoProcesso() != TZelmAnexo::SemTipoProcesso;
    CarregaLinhaItem(item, linha,
                     m_declaracao.GetDepositariaJudicial() && processo ? QStringLiteral("2")
                                                                       : m_marcadorFonte);
    item.SetAlterado(false);
    item.Beneficiario().SetAlterado(false);
    // The stored state is read again (or cleared) by every save before it
    // is used: only the loaded copy is kept here.
    item.CopiaPara(*m_copiaCarregada);
}

void TColecaoZelmItem::CarregaLinhaGravada(TZelmItem &item, const Consulta &linha)
{
    item.SetChave(linha.campo(Coluna::Chave).texto());
    const int fonte = linha.campo(Coluna::Fonte).inteiro();
    if (fonte == 1)
        item.SetTipoFonte(QStringLiteral("0"));
    else if (fonte >= 2)
        item.SetTipoFonte(QStringLiteral("1"));
    TCodigoRetencao &codigo = item.CodigoRetencao();
    codigo.SetCodigo(linha.campo(Coluna::Codigo).texto());
    codigo.SetAno(m_declaracao.GetAnoCalendario());
    codigo.SetAnexo(item.GetTipoFonte());
    const QString tipo = linha.campo(Coluna::TipoNi).texto();
    const QString ni = linha.campo(Coluna::Ni).texto();
    item.Beneficiario().SetBaseTolerante(ni);
    BuscaCodigo(item);
    CarregaComuns(item, linha);
    // Only an item flagged for serious illness keeps its illness-exempt
    // income in the stored state.
    const bool molestia = linha.campo(Coluna::Molestia).texto() == u"S";
    item.Beneficiario().SetBaseTolerante(BaseNi(tipo, ni));
    item.Beneficiario().Nome().SetTextoTolerante(linha.campo(Coluna::Nome).texto());
    ValoresItem::CarregaTributaveis(item.Tributaveis(), linha, codigo, Empresa(item), molestia);
}

void TColecaoZelmItem::CarregaItemGravado(TZelmItem &item, Consulta &linha)
{
    CarregaLinhaGravada(item, linha);
    const TCodigoRetencao &codigo = item.CodigoRetencao();
    if (codigo.GetSubJudice() && linha.campo(Coluna::TemSubJudice).inteiro() == 1)
        CarregaJudicial(item);
    else
        LimpaJudicial(item);
    if (codigo.GetTemIsentos() && linha.campo(Coluna::TemIsento).inteiro() == 1)
        CarregaIsento(item);
    else
        LimpaIsento(item);
}

void TColecaoZelmItem::CarregaItemComCompanheiros(TZelmItem &item, const Consulta &linha)
{
    constexpr int Judicial = ColunasLinha;
    constexpr int Isento = Judicial + ValoresItem::ColunasJudicial;
    CarregaLinhaGravada(item, linha);
    const TCodigoRetencao &codigo = item.CodigoRetencao();
    LimpaJudicial(item);
    if (codigo.GetSubJudice() && !linha.campo(Judicial).nulo())
        ValoresItem::CarregaJudicial(item.SubJudice(), item.Compensacao(), linha, codigo, Empresa(item),
                                     Judicial);
    LimpaIsento(item);
    if (codigo.GetTemIsentos() && !linha.campo(Isento).nulo())
        ValoresItem::CarregaIsentos(item.Isentos(), linha, Isento);
}

void TColecaoZelmItem::CarregaItemLista(TZelmItem &item, Consulta &linha)
{
    CarregaLinhaItem(item, linha, QStringLiteral("2"));
}

// An item row of a listing or window, its code read on the given sheet, and
// its companion rows when the row says it has them.
void TColecaoZelmItem::CarregaLinhaItem(TZelmItem &item, Consulta &linha, const QString &anexo)
{
    m_ultimaChave = linha.campo(Coluna::Chave).inteiro();
    item.SetChave(QString::number(m_ultimaChave));
    TCodigoRetencao &codigo = item.CodigoRetencao();
    codigo.SetCodigo(linha.campo(Coluna::Codigo).texto());
    item.Beneficiario().SetCodigoRetencao(codigo.GetCodigo());
    codigo.SetAno(m_declaracao.GetAnoCalendario());
    CarregaComuns(item, linha);
    codigo.SetAnexo(anexo);
    BuscaCodigo(item);
    const QString tipo = linha.campo(Coluna::TipoNi).texto();
    item.Beneficiario().SetBaseTolerante(BaseNi(tipo, linha.campo(Coluna::Ni).texto()));
    item.Beneficiario().Nome().SetTextoTolerante(linha.campo(Coluna::Nome).texto());
    ValoresItem::CarregaTributaveis(item.Tributaveis(), linha, codigo, Empresa(item), true);
    if (linha.campo(Coluna::TemSubJudice).inteiro() == 1)
        CarregaJudicial(item);
    else
        LimpaJudicial(item);
    if (codigo.GetTemIsentos() && linha.campo(Coluna::TemIsento).inteiro() == 1)
        CarregaIsento(item);
    else
        LimpaIsento(item);
}

void TColecaoZelmItem::LimpaJudicial(TZelmItem &item)
{
    ValoresItem::LimpaJudicial(item.SubJudice(), item.Compensacao());
}

void TColecaoZelmItem::CarregaJudicial(TZelmItem &item)
{
    LimpaJudicial(item);
    m_consultaJudicial.fecha();
    m_consultaJudicial.defineParametro(0, item.GetChave().toInt());
    if (AbreDataSet(m_consultaJudicial) && !m_consultaJudicial.vazia())
        ValoresItem::CarregaJudicial(item.SubJudice(), item.Compensacao(), m_consultaJudicial,
                                     item.CodigoRetencao(), Empresa(item));
    m_consultaJudicial.fecha();
}

void TColecaoZelmItem::LimpaIsento(TZelmItem &item)
{
    item.Isentos().Limpa();
}

void TColecaoZelmItem::CarregaIsento(TZelmItem &item)
{
    LimpaIsento(item);
    m_consultaIsento.fecha();
    m_consultaIsento.defineParametro(0, item.GetChave().toInt());
    if (AbreDataSet(m_consultaIsento) && !m_consultaIsento.vazia() && item.CodigoRetencao().GetTemIsentos())
        ValoresItem::CarregaIsentos(item.Isentos(), m_consultaIsento);
    m_consultaIsento.fecha();
}
