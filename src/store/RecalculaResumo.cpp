/*
 * Adds up a declaration's tables into its summary. Small functions compose the SQL text,
 * ConsultasResumo keeps the finished statements, and RecalculaResumo runs them one after the
 * other, collecting each result column in Totais under its alias. The aliases are the only link
 * between a statement and the field it fills, so a renamed one must change in both places. Nothing
 * is written to the summary until all the statements have been read.
 */
#include "store/RecalculaResumo.h"

#include "domain/declaracao/Resumo.h"
#include "store/fb/Comando.h"

#include <QHash>
#include <QStringList>

namespace {
const QStringList Meses12 = {
    QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"), QStringLiteral("ABR"),
    QStringLiteral("MAI"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AGO"),
    QStringLiteral("SET"), QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ"),
};
// Month suffixes of the columns, with the extra suffix 13. It is built from Meses12, which must
// stay defined above it: constants of one source file are initialised in the order they appear.
const QStringList Meses13 = Meses12 + QStringList{QStringLiteral("13")};

// A stored amount in whole ten-thousandths, rounded as the store boundary
// rounds it, so that the sums are integer sums. An exact number of four
// places: the engine rounds it as it rounds "CAST(amount * 10000 AS
// BIGINT)", in two expression nodes instead of four, and on a file just
// attached compiling the expressions is most of what the totals cost.
QString Decimilesimos(const QString &coluna)
{
    return QStringLiteral("CAST(%1 AS NUMERIC(18,4))").arg(coluna);
}

// The sum over every row of "A_JAN + A_FEV + ..." over the given months of
// every prefix, in ten-thousandths.
QString Soma(const QStringList &prefixos, const QStringList &meses = Meses13)
{
    // Each column is cast before the addition, so the rounding is done per amount and not on the
    // total. The default thirteen suffixes make one prefix thirteen terms, from VL_RETIDO_JAN to
    // VL_RETIDO_13.
    QStringList colunas;
    for (const QString &prefixo : prefixos) {
        for (const QString &mes : meses)
            colunas << Decimilesimos(prefixo + QLatin1Char('_') + mes);
    }
    return QStringLiteral("SUM(%1)").arg(colunas.join(QStringLiteral(" + ")));
}

// The four deduction groups, summed alike for the items and for the suspended amounts: 4 prefixes
// by 13 suffixes, 52 columns in each statement.
const QStringList Deducoes = {QStringLiteral("VL_DEDUCAO_PO"), QStringLiteral("VL_DEDUCAO_PP"),
                              QStringLiteral("VL_DEDUCAO_DP"), QStringLiteral("VL_DEDUCAO_PA")};

QString TotaisItens()
{
    // All the pieces go in one arg call, which fills the markers in a single pass. RES_MOLESTIA
    // comes from the items table but ends up in the exempt total.
    return QStringLiteral("SELECT %1 AS RES_RENDIMENTO, %2 AS RES_DEDUCAO, %3 AS RES_RETIDO, "
                          "%4 AS RES_MOLESTIA FROM ZELM_ITENS")
        .arg(Soma({QStringLiteral("VL_RENDIME")}), Soma(Deducoes), Soma({QStringLiteral("VL_RETIDO")}),
             Soma({QStringLiteral("VL_MOLESTIA")}));
}

QString TotaisIsentos()
{
    // These three columns hold one amount for the year, with no month suffix, so they are joined
    // here and not through Soma.
    const QString anuais = QStringList{Decimilesimos(QStringLiteral("VL_ANUAL_OUTRO")),
                                       Decimilesimos(QStringLiteral("VL_ANUAL_LUCDIV")),
                                       Decimilesimos(QStringLiteral("VL_ANUAL_TITSOC"))}
                               .join(QStringLiteral(" + "));
    // VL_COPA is summed over Meses12, without the suffix 13 that the other monthly prefixes
    // include.
    return QStringLiteral("SELECT %1 AS RES_ISENTOS_MENSAIS, SUM(%2) AS RES_ISENTOS_ANUAIS, "
                          "%3 AS RES_COPA FROM ISENTOS")
        .arg(Soma({QStringLiteral("VL_RIP65"), QStringLiteral("VL_DAC"), QStringLiteral("VL_PDV"),
                   QStringLiteral("VL_AP"), QStringLiteral("VL_BOLSA"), QStringLiteral("VL_COMP_APO")}),
             anuais, Soma({QStringLiteral("VL_COPA")}, Meses12));
}

QString TotaisJudiciais()
{
    return QStringLiteral("SELECT %1 AS RES_JUD_RENDIMENTO, %2 AS RES_JUD_DEDUCAO, %3 AS RES_JUD_RETIDO, "
                          "%4 AS RES_JUD_DEPOSITO, %5 AS RES_JUD_ANOATUAL, %6 AS RES_JUD_ANOANTERIOR "
                          "FROM JUDICIAIS")
        .arg(Soma({QStringLiteral("VL_RENDIME")}), Soma(Deducoes), Soma({QStringLiteral("VL_RETIDO")}),
             Soma({QStringLiteral("VL_DEPOSITO")}), Soma({QStringLiteral("VL_ANOATUAL")}),
             Soma({QStringLiteral("VL_ANOANTERIOR")}));
}

QString TotaisRemessa()
{
    // The amounts are one column per row here, so a plain SUM of each cast is enough.
    return QStringLiteral("SELECT SUM(%1) AS RES_REMESSA, SUM(%2) AS RES_RETIDO_REMESSA "
                          "FROM TB_VALOR_REMESSA")
        .arg(Decimilesimos(QStringLiteral("TVRE_VL_RENDIMENTO_PAGO")),
             Decimilesimos(QStringLiteral("TVRE_VL_IRRF")));
}

QStringList TotaisPlanos()
{
    // Three statements, one per table. Over an empty table COUNT gives 0 but SUM gives NULL, which
    // Totais counts as zero.
    return {QStringLiteral("SELECT COUNT(TPO_ID) AS RES_OPERADORAS FROM TB_PS_OPERADORA"),
            QStringLiteral("SELECT COUNT(TPT_ID) AS RES_TITULARES, SUM(%1) AS RES_PAGO_TITULARES "
                           "FROM TB_PS_TITULAR")
                .arg(Decimilesimos(QStringLiteral("TPT_VL_PAGO"))),
            QStringLiteral("SELECT COUNT(TPD_ID) AS RES_DEPENDENTES, SUM(%1) AS RES_PAGO_DEPENDENTES "
                           "FROM TB_PS_DEPENDENTE")
                .arg(Decimilesimos(QStringLiteral("TPD_VL_PAGO")))};
}

// Every column of the one row of each statement, by name, read exactly:
// sums in ten-thousandths, counts in units. A sum over no rows (NULL)
// counts as zero.
class Totais
{
public:
    // Adds the columns of one more statement to those already read. An alias used twice would
    // replace the earlier value, so each must be unique across all the statements, as the RES_
    // names are.
    void le(Transacao &transacao, const QString &sql)
    {
        Comando consulta(transacao, sql);
        consulta.abre();
        if (!consulta.proximo())
            return;
        for (int i = 0; i < consulta.quantidadeColunas(); ++i)
            m_valores.insert(consulta.nomeColuna(i), consulta.dinheiro(i));
    }
    // A name that was not read gives a default amount. This is what makes the health-plan totals
    // zero when their statements are left out, but a misspelt alias would also pass silently as
    // zero.
    Dinheiro valor(const char *coluna) const { return m_valores.value(QLatin1String(coluna)); }

private:
    QHash<QString, Dinheiro> m_valores;
};

// Built once: a report reads the totals of every declaration it lists.
const QStringList &ConsultasResumo(PartesResumo partes)
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid. The second list starts from the first, and the order of the two lines matters.
    static const QStringList semPlanos{TotaisItens(), TotaisIsentos(), TotaisJudiciais(), TotaisRemessa()};
    static const QStringList todas = semPlanos + TotaisPlanos();
    return partes == PartesResumo::Todas ? todas : semPlanos;
}
} // namespace

void RecalculaResumo(TResumo &resumo, Transacao &transacao, PartesResumo partes)
{
    // A statement that throws leaves here before the first SetValor, so the summary keeps its
    // former values whole.
    Totais totais;
    for (const QString &sql : ConsultasResumo(partes))
        totais.le(transacao, sql);
    resumo.TotRendimentos.SetValor(totais.valor("RES_RENDIMENTO"));
    resumo.TotDeducoes.SetValor(totais.valor("RES_DEDUCAO"));
    resumo.TotRetido.SetValor(totais.valor("RES_RETIDO"));
    resumo.TotCompensacaoAnoAtual.SetValor(totais.valor("RES_JUD_ANOATUAL"));
    resumo.TotCompensacaoAnosAnteriores.SetValor(totais.valor("RES_JUD_ANOANTERIOR"));
    // Four sums from two tables: 1000 monthly, 200 annual, 30 of VL_COPA and 5 of VL_MOLESTIA give
    // 1235.
    resumo.TotIsentos.SetValor(totais.valor("RES_ISENTOS_MENSAIS") + totais.valor("RES_ISENTOS_ANUAIS") +
                               totais.valor("RES_COPA") + totais.valor("RES_MOLESTIA"));
    resumo.TotRendSubJudice.SetValor(totais.valor("RES_JUD_RENDIMENTO"));
    resumo.TotDedSubJudice.SetValor(totais.valor("RES_JUD_DEDUCAO"));
    resumo.TotRetidoSubJudice.SetValor(totais.valor("RES_JUD_RETIDO"));
    resumo.TotDepositoSubJudice.SetValor(totais.valor("RES_JUD_DEPOSITO"));
    resumo.TotRemessa.SetValor(totais.valor("RES_REMESSA"));
    resumo.TotRetidoRemessa.SetValor(totais.valor("RES_RETIDO_REMESSA"));
    // Counts travel through Dinheiro like the amounts but stand for units, so they must not be
    // scaled as money.
    resumo.QtdOperadoras.SetValor(totais.valor("RES_OPERADORAS"));
    resumo.QtdTitulares.SetValor(totais.valor("RES_TITULARES"));
    resumo.QtdDependentes.SetValor(totais.valor("RES_DEPENDENTES"));
    resumo.TotPagoDependentes.SetValor(totais.valor("RES_PAGO_DEPENDENTES"));
    resumo.TotPagoTitulares.SetValor(totais.valor("RES_PAGO_TITULARES"));
}
