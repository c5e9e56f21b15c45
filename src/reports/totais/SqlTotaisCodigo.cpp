/*
 * Builds the SQL text, for a Firebird database, that feeds the per-code totals; nothing is
 * executed here. The two RRA queries are assembled from shared pieces, a list of eight sums and a
 * common from clause, so that analytic and synthetic figures come from the same rows. Remittances
 * follow a two-step path: one query gives the totals of each code, another lists the payments of
 * the code bound to it. Values that vary between runs enter as ? parameters, which the caller must
 * bind before executing.
 */
#include "reports/totais/SqlTotaisCodigo.h"

#include <QStringList>

namespace SqlTotaisCodigo {

namespace {
// The twelve months of an RRA series, each cast before they are added.
QString SomaMeses(const QString &serie, const QString &apelido)
{
    // These are column name suffixes, so each must match the table's spelling: vl_retido with jan
    // gives rra_item.vl_retido_jan.
    static const char *const Meses[12] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                          "jul", "ago", "set", "out", "nov", "dez"};
    QStringList partes;
    // The coalesce works month by month because in SQL a null operand makes the whole addition
    // null. With January 100.00 and February null the row still adds 100.00; without it, sum()
    // would skip the row and lose January too.
    for (const char *mes : Meses)
        partes << QStringLiteral("cast(coalesce(rra_item.%1_%2, 0) as numeric(18,2))")
                      .arg(serie, QLatin1String(mes));
    return QStringLiteral("sum(%1) as %2").arg(partes.join(QStringLiteral(" + ")), apelido);
}

QString SomasRra()
{
    // Each pair is a column prefix and the alias of its sum. The order here is the column order in
    // both RRA queries, so moving a pair shifts the figures for code that reads by position. The
    // month counts go through the same two-decimal cast as the amounts.
    static const char *const Series[8][2] = {{"vl_rendime", "rendime"},       {"vl_molestia", "molestia"},
                                             {"vl_rip65", "rip65"},           {"vl_deducao_po", "deducao_po"},
                                             {"vl_deducao_pa", "deducao_pa"}, {"vl_retido", "retido"},
                                             {"vl_custas", "custas"},         {"qtde_meses", "meses"}};
    QStringList somas;
    for (const auto &serie : Series)
        somas << SomaMeses(QLatin1String(serie[0]), QLatin1String(serie[1]));
    return somas.join(QStringLiteral(",\n"));
}

// The left join keeps items that have no lawyer, with a null name, while the inner join drops
// items whose beneficiary is not registered. Both match on type and number together and count on
// one beneficiarios row per pair, since a second would double the sums.
const QString DeRra = QStringLiteral("from  rra_item\n"
                                     "left  join beneficiarios adv\n"
                                     "      on   adv.in_pf_pj = rra_item.in_pf_pj_advogado\n"
                                     "      and  adv.nr_pf_pj = rra_item.nr_advogado\n"
                                     "inner join beneficiarios benef\n"
                                     "      on   benef.in_pf_pj = rra_item.in_pf_pj\n"
                                     "      and  benef.nr_pf_pj = rra_item.nr_pf_pj\n");
} // namespace

QString CodigosRemessa()
{
    return QStringLiteral("select tb_cd_retencao_remessa.TCRR_CD_RETENCAO from tb_cd_retencao_remessa "
                          "order by tb_cd_retencao_remessa.TCRR_CD_RETENCAO");
}

QString CodigosAno()
{
    return QStringLiteral("select CODRET.cod_retencao, CODRET.pf_pj_ambos from codret where codret.ano = ? "
                          "ORDER BY CODRET.cod_retencao");
}

// RDB$DATABASE holds exactly one row, so the answer is one row when either table has data and an
// empty result otherwise. Test for the presence of a row, not for a value of 0.
QString ExistemItensOuFontes()
{
    return QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE "
                          "EXISTS (SELECT 1 FROM ZELM_ITENS WHERE E_FONTE_DK = 1) "
                          "OR EXISTS (SELECT 1 FROM FONTES_IMPRESSAO)");
}

QString Fontes()
{
    return QStringLiteral("SELECT FONTE_DK, IN_TIPO, NR_PF_PJ, NM_NM_EMPR, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, "
                          "NM_ADVOGADO, TIPO_PROCESSO FROM FONTES_IMPRESSAO "
                          "ORDER BY IN_TIPO, NR_PF_PJ, FONTE_DK");
}

// The flag changes the order of the rows, never their content. For beneficiaries 1 and 2 with
// natures A and B, true gives 1A, 1B, 2A, 2B and false gives 1A, 2A, 1B, 2B.
QString RraAnalitico(bool beneficiarioAntesNatureza)
{
    // Six group columns come first, then three of the beneficiary, so the eight sums start at
    // index 9, counting from 0.
    return QStringLiteral("select rra_item.in_tipo_rra, rra_item.rra_processo,\n"
                          "       rra_item.in_pf_pj_advogado, rra_item.nr_advogado,\n"
                          "       adv.nm_nm_empr as nm_advogado, rra_item.natureza,\n"
                          "       rra_item.in_pf_pj, rra_item.nr_pf_pj, benef.nm_nm_empr,\n") +
           SomasRra() + u'\n' + DeRra +
           QStringLiteral("group by rra_item.in_tipo_rra, rra_item.rra_processo,\n"
                          "       rra_item.in_pf_pj_advogado, rra_item.nr_advogado,\n"
                          "       adv.nm_nm_empr ,\n"
                          "       rra_item.in_pf_pj, rra_item.nr_pf_pj, rra_item.natureza, benef.nm_nm_empr\n"
                          "order by rra_item.in_tipo_rra, rra_item.rra_processo nulls first,\n"
                          "         rra_item.in_pf_pj_advogado nulls first,\n"
                          "         rra_item.nr_advogado nulls first,\n") +
           (beneficiarioAntesNatureza ? QStringLiteral("         rra_item.nr_pf_pj nulls first,\n"
                                                       "         rra_item.natureza NULLS FIRST")
                                      : QStringLiteral("         rra_item.natureza NULLS FIRST,\n"
                                                       "         rra_item.nr_pf_pj nulls first"));
}

// The first six columns match the analytic query, but the count takes index 6 and the sums start
// at 7. The count is of rra_item rows: a beneficiary with two items in a group counts twice.
QString RraSintetico()
{
    return QStringLiteral("select rra_item.in_tipo_rra, rra_item.rra_processo,\n"
                          "rra_item.in_pf_pj_advogado, rra_item.nr_advogado,\n"
                          "adv.nm_nm_empr as nm_advogado, rra_item.natureza,\n"
                          "count(rra_item.rra_item_id) as qtde,\n") +
           SomasRra() + u'\n' + DeRra +
           QStringLiteral("group by rra_item.in_tipo_rra, rra_item.rra_processo,\n"
                          "       rra_item.in_pf_pj_advogado, rra_item.nr_advogado,\n"
                          "       adv.nm_nm_empr ,\n"
                          "       rra_item.natureza\n"
                          "order by rra_item.in_tipo_rra, rra_item.rra_processo nulls first,\n"
                          "         rra_item.in_pf_pj_advogado nulls first,\n"
                          "         rra_item.nr_advogado nulls first,\n"
                          "         rra_item.natureza nulls first");
}

QString ValoresPorCodigo()
{
    // The description comes from a subquery with max() instead of a join, so a code listed twice
    // in the table cannot multiply the payments being summed. A code not listed there gets an
    // empty description and keeps its totals.
    return QStringLiteral(
        "select v.tvre_cd_retencao,\n"
        "       coalesce((select max(r.TCRR_DESCRICAO) from tb_cd_retencao_remessa r\n"
        "                 where r.TCRR_CD_RETENCAO = v.tvre_cd_retencao), '') as descricao,\n"
        "       count(*) as qtde,\n"
        "       sum(cast(coalesce(v.tvre_vl_rendimento_pago, 0) as numeric(18,2))) as rendimento,\n"
        "       sum(cast(coalesce(v.tvre_vl_irrf, 0) as numeric(18,2))) as retido\n"
        "from tb_valor_remessa v\n"
        "group by v.tvre_cd_retencao\n"
        "order by v.tvre_cd_retencao");
}

QString BeneficiariosRemessa()
{
    // One row per payment, unsummed, with the amounts cast as in ValoresPorCodigo so that they add
    // up to its totals, provided each payment has its TB_REMESSA row. The two amounts have no
    // alias and are best read by position.
    return QStringLiteral(
        "select TB_REMESSA.trem_nome,\n"
        "       cast(coalesce(TB_VALOR_REMESSA.tvre_vl_rendimento_pago, 0) as numeric(18,2)),\n"
        "       cast(coalesce(TB_VALOR_REMESSA.tvre_vl_irrf, 0) as numeric(18,2))\n"
        "FROM TB_REMESSA, TB_VALOR_REMESSA\n"
        "WHERE TB_VALOR_REMESSA.trem_id = TB_REMESSA.trem_id\n"
        "AND TB_VALOR_REMESSA.tvre_cd_retencao = ?\n"
        "ORDER BY TB_REMESSA.trem_ni, TB_REMESSA.trem_id, TB_VALOR_REMESSA.tvre_id");
}

} // namespace SqlTotaisCodigo
