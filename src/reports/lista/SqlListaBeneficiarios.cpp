/*
 * Builds the SQL text for a beneficiary list: code table, existence test, sort keys, full item
 * rows and payments abroad. Nothing is executed here; each function only returns a string, and
 * values go in through positional "?" parameters. The key queries read few columns for all items
 * or sources, while the wide item query fetches a single item by its key. Table aliases and the
 * source order expression recur between queries, so a change to one must be carried to the others.
 */
#include "reports/lista/SqlListaBeneficiarios.h"

#include <QStringList>

namespace SqlListaBeneficiarios {

namespace {
// The thirteen months of a series, each cast before they are added.
QString Soma13(const char *tabela, const char *serie)
{
    // These are column name suffixes, so "DI" and "VL_RETIDO" give DI.VL_RETIDO_JAN through
    // DI.VL_RETIDO_13.
    static const char *const Meses[13] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                                          "AGO", "SET", "OUT", "NOV", "DEZ", "13"};
    QStringList partes;
    // Without COALESCE, one NULL month would turn the whole sum into NULL.
    for (const char *mes : Meses)
        partes << QStringLiteral("CAST(COALESCE(%1.%2_%3, 0) AS NUMERIC(18,2))")
                      .arg(QLatin1String(tabela), QLatin1String(serie), QLatin1String(mes));
    return partes.join(QStringLiteral("\n + "));
}

// Gives a single yearly column the same zero default and two-decimal type as the monthly sums.
QString Anual(const char *tabela, const char *coluna)
{
    return QStringLiteral("CAST(COALESCE(%1.%2, 0) AS NUMERIC(18,2))")
        .arg(QLatin1String(tabela), QLatin1String(coluna));
}
} // namespace

QString CodigosAno()
{
    // Ordering by code and then annex keeps the rows of a code together when it appears under
    // several annexes.
    return QStringLiteral("SELECT COD_RETENCAO, ANO, ANEXO, RESUMO, PF_PJ_AMBOS, REGIME, COMPROVANTE, "
                          "DEDUCAO, RENDIMENTOS_ISENTOS, IN4, SUBJUDICE, NAT_DECLARANTE, DECIMO_TERCEIRO "
                          "FROM CODRET WHERE ANO = ? ORDER BY COD_RETENCAO, ANEXO");
}

// Stops at the first row found; an empty table gives no row at all, not a zero.
QString ExisteItem()
{
    return QStringLiteral("SELECT FIRST 1 1 FROM ZELM_ITENS");
}

QString ChavesItens()
{
    // There is no ORDER BY, so the rows come in no guaranteed order.
    return QStringLiteral("SELECT DI.ZELM_ITEM_DK, DI.E_FONTE_DK, DI.TRIB_TRIBU, BE.IN_PF_PJ, BE.NM_NM_EMPR\n"
                          "FROM ZELM_ITENS DI\n"
                          "INNER JOIN BENEFICIARIOS BE\n"
                          "ON BE.IN_PF_PJ = DI.E_IN_PF_PJ AND BE.NR_PF_PJ = DI.E_NR_PF_PJ");
}

// Uses the same joins as ChavesItens, so the count matches its rows. The name total is in bytes,
// not characters, and is NULL when there are no rows.
QString TamanhoChavesItens()
{
    return QStringLiteral("SELECT COUNT(*), SUM(OCTET_LENGTH(BE.NM_NM_EMPR))\n"
                          "FROM ZELM_ITENS DI\n"
                          "INNER JOIN BENEFICIARIOS BE\n"
                          "ON BE.IN_PF_PJ = DI.E_IN_PF_PJ AND BE.NR_PF_PJ = DI.E_NR_PF_PJ");
}

// The CASE must stay equal to the one in Item, or keys and rows would disagree on order. Source 1
// gets -1 even if it has a TIPO_PROCESSO; another source with TIPO_PROCESSO 2 gets 2.
QString ChavesFontes()
{
    return QStringLiteral("SELECT FONTE_DK, CASE WHEN FONTE_DK = 1 OR TIPO_PROCESSO IS NULL THEN -1 "
                          "ELSE TIPO_PROCESSO END, IN_PF_PJ, NR_PF_PJ FROM FONTES");
}

QString Item()
{
    // The declarant's own source has no court: its order is -1, a fund's 0.
    QStringList colunas{QStringLiteral("CASE WHEN FO.FONTE_DK = 1 OR FO.TIPO_PROCESSO IS NULL THEN -1 "
                                       "ELSE FO.TIPO_PROCESSO END ORDENACAO"),
                        QStringLiteral("DI.TRIB_TRIBU"),
                        QStringLiteral("DI.ZELM_ITEM_DK"),
                        QStringLiteral("DI.E_FONTE_DK"),
                        QStringLiteral("BE.IN_PF_PJ TIPO_BENEFICIARIO"),
                        QStringLiteral("BE.NR_PF_PJ NUMERO_BENEFICIARIO"),
                        QStringLiteral("BE.NM_NM_EMPR NOME_BENEFICIARIO"),
                        QStringLiteral("FO.IN_PF_PJ TIPO_FUNDO"),
                        QStringLiteral("FO.NR_PF_PJ NUMERO_FUNDO"),
                        QStringLiteral("FO.NM_NM_EMPR NOME_FUNDO"),
                        QStringLiteral("FO.IN_PF_PJ_ADVOGADO TIPO_ADVOGADO"),
                        QStringLiteral("FO.NR_ADVOGADO NI_ADVOGADO"),
                        QStringLiteral("FO.NM_ADVOGADO NOME_ADVOGADO")};
    // The sums carry no alias, so their position identifies them: counting from 0, the 13 named
    // columns end at 12 and these seven take 13 to 19.
    for (const char *serie : {"VL_RENDIME", "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP",
                              "VL_DEDUCAO_PA", "VL_RETIDO", "VL_MOLESTIA"})
        colunas << Soma13("DI", serie);
    // Court amounts take positions 20 to 28.
    for (const char *serie : {"VL_RENDIME", "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP",
                              "VL_DEDUCAO_PA", "VL_RETIDO", "VL_DEPOSITO", "VL_ANOATUAL", "VL_ANOANTERIOR"})
        colunas << Soma13("JUD", serie);
    // Exempt monthly series take positions 29 to 33.
    for (const char *serie : {"VL_RIP65", "VL_DAC", "VL_PDV", "VL_BOLSA", "VL_AP"})
        colunas << Soma13("ISE", serie);
    // Positions 34 to 39 mix yearly values, the description and two more monthly sums. The
    // description has no COALESCE and can be NULL.
    colunas << Anual("ISE", "VL_ANUAL_LUCDIV") << Anual("ISE", "VL_ANUAL_TITSOC")
            << Anual("ISE", "VL_ANUAL_OUTRO") << QStringLiteral("ISE.VL_ANUAL_DESCOUTRO")
            << Soma13("ISE", "VL_COPA") << Soma13("ISE", "VL_COMP_APO");
    // The left joins keep an item that has no court or exempt row, its amounts then reading as
    // zero.
    return QStringLiteral("SELECT\n") + colunas.join(QStringLiteral(",\n")) +
           QStringLiteral("\nFROM ZELM_ITENS DI\n"
                          "INNER JOIN FONTES FO ON FO.FONTE_DK = DI.E_FONTE_DK\n"
                          "INNER JOIN BENEFICIARIOS BE\n"
                          "ON BE.IN_PF_PJ = DI.E_IN_PF_PJ AND BE.NR_PF_PJ = DI.E_NR_PF_PJ\n"
                          "LEFT JOIN JUDICIAIS JUD ON JUD.E_ZELM_ITEM_DK = DI.ZELM_ITEM_DK\n"
                          "LEFT JOIN ISENTOS ISE ON ISE.E_ZELM_ITEM_DK = DI.ZELM_ITEM_DK\n"
                          "WHERE DI.ZELM_ITEM_DK = ?");
}

QString Remessas()
{
    // Grouping includes trem_id, so two remittances with the same NIF stay separate. Value rows of
    // 100.00 and 50.00 give one row of 150.00; a remittance without value rows still appears, with
    // NULL sums.
    return QStringLiteral("select tr.trem_id, tr.trem_nif nif, tr.trem_nome nome,\n"
                          "sum(cast(tv.tvre_vl_rendimento_pago as numeric(18,2))) as valor,\n"
                          "sum(cast(tv.tvre_vl_irrf as numeric(18,2))) as irrf,\n"
                          "tp.tpai_nome pais, tr.trem_in_tipo_beneficiario pf_pj, tr.trem_ni ni\n"
                          "from tb_remessa tr\n"
                          "left join tb_valor_remessa tv on tr.trem_id = tv.trem_id\n"
                          "left join tb_pais tp on tr.trem_cd_pais = tp.tpai_cd\n"
                          "group by tr.trem_id, tr.trem_nif, tr.trem_nome, tp.tpai_nome, "
                          "tr.trem_in_tipo_beneficiario, tr.trem_ni\n"
                          "order by tr.trem_in_tipo_beneficiario, tr.trem_nif, tr.trem_ni");
}

} // namespace SqlListaBeneficiarios
