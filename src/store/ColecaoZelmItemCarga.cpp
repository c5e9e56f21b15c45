// Loaders of TColecaoZelmItem: item rows, JUDICIAIS and ISENTOS rows into an
// item.

#include "domain/declaracao/CodigoRetencao.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "store/ColecaoZelmItem.h"
#include "store/ValoresItem.h"

namespace {
const QDate DataZero(1899, 12, 30);

// The NI column holds the base; characters past the kind's length are not
// part of it.
QString BaseNi(const QString &tipo, const QString &ni)
{
    return ni.left(tipo == u"1" ? 9 : 12);
}
} // namespace

QString TColecaoZelmItem::TextoData(const QDate &data)
{
    return (data.isValid() ? data : DataZero).toString(QStringLiteral("dd/MM/yyyy"));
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
void TColecaoZelmItem::CarregaComuns(TZelmItem &item, Consulta &linha)
{
    item.Processo().SetTexto(linha.campo(QStringLiteral("E_PROCESSO")).texto());
    item.Vara().SetTexto(linha.campo(QStringLiteral("E_VARA")).texto());
    item.Municipio().SetTexto(linha.campo(QStringLiteral("E_MUNICIPIO")).texto());
    item.InMolestia().SetTexto(linha.campo(QStringLiteral("IN_MOLESTIA")).texto());
    item.DataLaudo().SetTexto(TextoData(linha.campo(QStringLiteral("DATA_LAUDO")).data()));
    item.SetDeducaoEspecializada(
        LeColunaBooleana(linha.campo(QStringLiteral("DEDUCAO_ESPECIALIZADA")).texto()));
}

void TColecaoZelmItem::CarregaObjeto(TZelmItem &item, Consulta &linha)
{
    if (Vazia()) {
        item.Limpa();
        m_copiaCarregada->Limpa();
        item.Beneficiario().Limpa();
        return;
    }
    m_ultimaChave = linha.campo(0).inteiro();
    item.SetChave(QString::number(m_ultimaChave));
    TCodigoRetencao &codigo = item.CodigoRetencao();
    codigo.SetCodigo(linha.campo(QStringLiteral("TRIB_TRIBU")).texto());
    item.Beneficiario().SetCodigoRetencao(codigo.GetCodigo());
    codigo.SetAno(m_declaracao.GetAnoCalendario());
    CarregaComuns(item, linha);
    const bool processo = m_marcadorFonte == u"1" && m_fonte.GetTipoProcesso() != TZelmAnexo::SemTipoProcesso;
    codigo.SetAnexo(m_declaracao.GetDepositariaJudicial() && processo ? QStringLiteral("2")
                                                                      : m_marcadorFonte);
    BuscaCodigo(item);
    const QString tipo = linha.campo(QStringLiteral("E_IN_PF_PJ")).texto();
    item.Beneficiario().SetBaseTolerante(BaseNi(tipo, linha.campo(QStringLiteral("E_NR_PF_PJ")).texto()));
    item.Beneficiario().Nome().SetTextoTolerante(linha.campo(QStringLiteral("NM_NM_EMPR")).texto());
    ValoresItem::CarregaTributaveis(item.Tributaveis(), linha, codigo, Empresa(item), true);
    if (linha.campo(QStringLiteral("TEM_SUBJUDICE")).inteiro() == 1)
        CarregaJudicial(item);
    else
        LimpaJudicial(item);
    if (codigo.GetTemIsentos() && linha.campo(QStringLiteral("TEM_ISENTO")).inteiro() == 1)
        CarregaIsento(item);
    else
        LimpaIsento(item);
    item.SetAlterado(false);
    item.Beneficiario().SetAlterado(false);
    item.CopiaPara(*m_copiaCarregada);
    item.CopiaPara(*m_estadoGravado);
}

void TColecaoZelmItem::CarregaItemGravado(TZelmItem &item, Consulta &linha)
{
    item.SetChave(linha.campo(0).texto());
    const int fonte = linha.campo(QStringLiteral("E_FONTE_DK")).inteiro();
    if (fonte == 1)
        item.SetTipoFonte(QStringLiteral("0"));
    else if (fonte >= 2)
        item.SetTipoFonte(QStringLiteral("1"));
    TCodigoRetencao &codigo = item.CodigoRetencao();
    codigo.SetCodigo(linha.campo(QStringLiteral("TRIB_TRIBU")).texto());
    codigo.SetAno(m_declaracao.GetAnoCalendario());
    codigo.SetAnexo(item.GetTipoFonte());
    const QString tipo = linha.campo(QStringLiteral("E_IN_PF_PJ")).texto();
    const QString ni = linha.campo(QStringLiteral("E_NR_PF_PJ")).texto();
    item.Beneficiario().SetBaseTolerante(ni);
    BuscaCodigo(item);
    CarregaComuns(item, linha);
    // Only an item flagged for serious illness keeps its illness-exempt
    // income in the stored state.
    const bool molestia = linha.campo(QStringLiteral("IN_MOLESTIA")).texto() == u"S";
    item.Beneficiario().SetBaseTolerante(BaseNi(tipo, ni));
    item.Beneficiario().Nome().SetTextoTolerante(linha.campo(QStringLiteral("NM_NM_EMPR")).texto());
    ValoresItem::CarregaTributaveis(item.Tributaveis(), linha, codigo, Empresa(item), molestia);
    if (codigo.GetSubJudice() && linha.campo(QStringLiteral("TEM_SUBJUDICE")).inteiro() == 1)
        CarregaJudicial(item);
    else
        LimpaJudicial(item);
    if (codigo.GetTemIsentos() && linha.campo(QStringLiteral("TEM_ISENTO")).inteiro() == 1)
        CarregaIsento(item);
    else
        LimpaIsento(item);
}

void TColecaoZelmItem::CarregaItemLista(TZelmItem &item, Consulta &linha)
{
    m_ultimaChave = linha.campo(0).inteiro();
    item.SetChave(QString::number(m_ultimaChave));
    TCodigoRetencao &codigo = item.CodigoRetencao();
    codigo.SetCodigo(linha.campo(QStringLiteral("TRIB_TRIBU")).texto());
    item.Beneficiario().SetCodigoRetencao(codigo.GetCodigo());
    codigo.SetAno(m_declaracao.GetAnoCalendario());
    CarregaComuns(item, linha);
    codigo.SetAnexo(QStringLiteral("2"));
    BuscaCodigo(item);
    const QString tipo = linha.campo(QStringLiteral("E_IN_PF_PJ")).texto();
    item.Beneficiario().SetBaseTolerante(BaseNi(tipo, linha.campo(QStringLiteral("E_NR_PF_PJ")).texto()));
    item.Beneficiario().Nome().SetTextoTolerante(linha.campo(QStringLiteral("NM_NM_EMPR")).texto());
    ValoresItem::CarregaTributaveis(item.Tributaveis(), linha, codigo, Empresa(item), true);
    if (linha.campo(QStringLiteral("TEM_SUBJUDICE")).inteiro() == 1)
        CarregaJudicial(item);
    else
        LimpaJudicial(item);
    if (codigo.GetTemIsentos() && linha.campo(QStringLiteral("TEM_ISENTO")).inteiro() == 1)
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
