/*
 * Builds the selection of RRA items and turns its rows into TLinhaRra, including eight monthly
 * series of twelve values. One order rules it all: the names from ColunasMensaisRra, the positions
 * from cPrimeiroMes on and the pointers from SeriesRra must run through series and months alike. A
 * row is read by position when it comes from SelecaoLinhasRra, or by column name through
 * LeLinhaRra. TConsultaRraZelm counts and lists the items of one type in the declaration's source
 * transaction.
 */
#include "store/VerificaAnexos.h"

#include "domain/declaracao/Zelm.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "store/LinhaRra.h"
#include "store/VerificaAnexosLeitura.h"

#include <QDate>

namespace {

const char *const Meses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                             "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// The order is that of SeriesRra, where VL_RIP65 pairs with parcelaIsenta65. A swap in only one of
// the two would put amounts in the wrong series without an error.
const char *const Series[] = {"VL_RENDIME",  "VL_RETIDO", "VL_DEDUCAO_PO", "VL_DEDUCAO_PA",
                              "VL_MOLESTIA", "VL_CUSTAS", "VL_RIP65",      "QTDE_MESES"};

QString ColunasMensais()
{
    QString colunas;
    // Each name brings its own leading comma, so the result joins straight on to the last fixed
    // column of the selection.
    for (const QString &coluna : ColunasMensaisRra())
        colunas += QStringLiteral(", rra.") + coluna;
    return colunas;
}

void CarregaRra(const Consulta &consulta, TLinhaRra &linha)
{
    LeLinhaSelecionadaRra(consulta, linha);
}

// Positions of the columns of SelecaoLinhasRra.
enum ColunaSelecionada : int {
    // Follows the SELECT list in SelecaoLinhasRra one for one from 0, which makes cPrimeiroMes 12.
    // A fixed column added there needs its enumerator at the same place here.
    cId,
    cInPfPj,
    cNrPfPj,
    cNome,
    cNatureza,
    cTipo,
    cInPfPjAdvogado,
    cNrAdvogado,
    cNomeAdvogado,
    cProcesso,
    cDataLaudo,
    cMolestia,
    cPrimeiroMes
};

} // namespace

const QStringList &ColunasMensaisRra()
{
    static const QStringList colunas = [] {
        QStringList lista;
        // Series outside, months inside: VL_RENDIME takes 0 to 11, and VL_RETIDO_FEV is 1 * 12 + 1
        // = 13, of 96 names in all.
        for (const char *serie : Series)
            for (const char *mes : Meses)
                lista << QStringLiteral("%1_%2").arg(QLatin1String(serie), QLatin1String(mes));
        return lista;
    }();
    return colunas;
}

QString SelecaoLinhasRra(int primeiras)
{
    // beneficiarios is joined twice, for the beneficiary's name and for the lawyer's. The left
    // joins keep an item that finds no match there; its name column is then null.
    static const QString Colunas =
        QStringLiteral("rra.RRA_ITEM_ID, rra.IN_PF_PJ, rra.NR_PF_PJ, ben1.NM_NM_EMPR, "
                       "rra.NATUREZA, rra.IN_TIPO_RRA, rra.IN_PF_PJ_ADVOGADO, rra.NR_ADVOGADO, "
                       "ben2.NM_NM_EMPR AS NM_NM_EMPR_ADVOGADO, rra.RRA_PROCESSO, rra.DATA_LAUDO, "
                       "rra.IN_MOLESTIA") +
        ColunasMensais() +
        QStringLiteral(" FROM rra_item rra "
                       "LEFT JOIN beneficiarios ben1 ON rra.in_pf_pj = ben1.in_pf_pj "
                       "AND rra.nr_pf_pj = ben1.nr_pf_pj "
                       "LEFT JOIN beneficiarios ben2 ON rra.in_pf_pj_advogado = ben2.in_pf_pj "
                       "AND rra.nr_advogado = ben2.nr_pf_pj");
    // FIRST is Firebird's row limit: 50 gives SELECT FIRST 50, while 0 or less sets no limit. The
    // text ends without a WHERE, so callers can append their own, as ItensPorTipo does.
    return primeiras > 0 ? QStringLiteral("SELECT FIRST %1 ").arg(primeiras) + Colunas
                         : QStringLiteral("SELECT ") + Colunas;
}

void LeLinhaSelecionadaRra(const Consulta &consulta, TLinhaRra &linha)
{
    linha.id = consulta.campo(cId).inteiro();
    linha.inPfPj = consulta.campo(cInPfPj).texto();
    linha.nrPfPj = consulta.campo(cNrPfPj).texto();
    linha.nomeBeneficiario = consulta.campo(cNome).texto();
    linha.natureza = consulta.campo(cNatureza).texto();
    linha.tipoRra = consulta.campo(cTipo).texto();
    linha.inPfPjAdvogado = consulta.campo(cInPfPjAdvogado).texto();
    linha.nrAdvogado = consulta.campo(cNrAdvogado).texto();
    linha.nomeAdvogado = consulta.campo(cNomeAdvogado).texto();
    linha.processo = consulta.campo(cProcesso).texto();
    const QDate laudo = consulta.campo(cDataLaudo).data();
    linha.dataLaudo = laudo.isValid() ? laudo.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    linha.inMolestia = consulta.campo(cMolestia).texto();
    // The counter runs on across the series without a reset, so VL_RETIDO_FEV is read from column
    // 12 + 13 = 25 and the last value from 107. QTDE_MESES is read as Dinheiro like the amounts.
    int coluna = cPrimeiroMes;
    for (TLinhaRra::Serie *serie : SeriesRra(linha))
        for (Dinheiro &valor : *serie)
            valor = consulta.dinheiro(coluna++);
}

std::array<TLinhaRra::Serie *, 8> SeriesRra(TLinhaRra &linha)
{
    // The pointers lead into linha itself, so writing through them fills it, and they last no
    // longer than it does.
    return {&linha.rendimento, &linha.retido, &linha.deducaoPO,       &linha.deducaoPA,
            &linha.molestia,   &linha.custas, &linha.parcelaIsenta65, &linha.qtdeMeses};
}

// Fills a row through a lookup by column name, so the source's column order is free. inPfPj and
// inPfPjAdvogado are not set here and keep what linha held.
void LeLinhaRra(const std::function<Campo(const QString &coluna)> &campo, TLinhaRra &linha)
{
    linha.id = campo(QStringLiteral("RRA_ITEM_ID")).inteiro();
    linha.nrPfPj = campo(QStringLiteral("NR_PF_PJ")).texto();
    linha.nomeBeneficiario = campo(QStringLiteral("NM_NM_EMPR")).texto();
    linha.tipoRra = campo(QStringLiteral("IN_TIPO_RRA")).texto();
    linha.natureza = campo(QStringLiteral("NATUREZA")).texto();
    linha.processo = campo(QStringLiteral("RRA_PROCESSO")).texto();
    linha.nrAdvogado = campo(QStringLiteral("NR_ADVOGADO")).texto();
    linha.nomeAdvogado = campo(QStringLiteral("NM_NM_EMPR_ADVOGADO")).texto();
    linha.inMolestia = campo(QStringLiteral("IN_MOLESTIA")).texto();
    const QDate laudo = campo(QStringLiteral("DATA_LAUDO")).data();
    linha.dataLaudo = laudo.isValid() ? laudo.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    const QStringList &colunas = ColunasMensaisRra();
    const auto series = SeriesRra(linha);
    // The names form one flat list: series 7, month 11 gives 7 * 12 + 11 = 95, the last of them.
    for (size_t serie = 0; serie < series.size(); ++serie)
        for (size_t mes = 0; mes < TLinhaRra::Meses; ++mes)
            (*series[serie])[mes] =
                campo(colunas.at(static_cast<qsizetype>(serie * TLinhaRra::Meses + mes))).dinheiro();
}

TConsultaRraZelm::TConsultaRraZelm(TZelm &declaracao)
{
    m_transacaoDeclaracao = &TColecoesZelm::De(declaracao).TransacaoFontes();
    AbreBancoDeclaracao(TColecaoZelm::ArquivoDe(declaracao), false);
}

void TConsultaRraZelm::AbreConsulta(Consulta &consulta)
{
    consulta.fecha();
    AbreDataSet(consulta);
}

int32_t TConsultaRraZelm::TotalPorTipo(const QString &tipo)
{
    // Only "1" picks RRADEC; any other type, an empty one included, gets RRAJUS.
    return ContaLinhas(*this, *m_transacaoDeclaracao,
                       tipo == QLatin1String("1") ? QStringLiteral("SELECT RRADEC FROM RRA_ITEM_TOTAL")
                                                  : QStringLiteral("SELECT RRAJUS FROM RRA_ITEM_TOTAL"));
}

std::unique_ptr<ILeituraAnexo<TLinhaRra>> TConsultaRraZelm::ItensPorTipo(const QString &tipo)
{
    // The type is a bound parameter, so one text, built a single time, serves every type.
    static const QString Sql =
        SelecaoLinhasRra() + QStringLiteral(" WHERE rra.in_tipo_rra = ? ORDER BY rra.RRA_ITEM_ID");
    return std::make_unique<TLeituraConsulta<TLinhaRra>>(*this, *m_transacaoDeclaracao, Sql,
                                                         QVariantList{tipo}, CarregaRra);
}
