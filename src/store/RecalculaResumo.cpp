#include "store/RecalculaResumo.h"

#include "domain/declaracao/Resumo.h"
#include "store/fb/Comando.h"

#include <QStringList>

namespace {
const QStringList Meses12 = {
    QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"), QStringLiteral("ABR"),
    QStringLiteral("MAI"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AGO"),
    QStringLiteral("SET"), QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ"),
};
const QStringList Meses13 = Meses12 + QStringList{QStringLiteral("13")};

// A stored amount in whole ten-thousandths, rounded as the store boundary
// rounds it, so that the sums are integer sums.
QString Decimilesimos(const QString &coluna)
{
    return QStringLiteral("CAST(%1 * 10000 AS BIGINT)").arg(coluna);
}

// The sum over every row of "A_JAN + A_FEV + ..." over the given months of
// every prefix, in ten-thousandths.
QString Soma(const QStringList &prefixos, const QStringList &meses = Meses13)
{
    QStringList colunas;
    for (const QString &prefixo : prefixos) {
        for (const QString &mes : meses)
            colunas << Decimilesimos(prefixo + QLatin1Char('_') + mes);
    }
    return QStringLiteral("SUM(%1)").arg(colunas.join(QStringLiteral(" + ")));
}

const QStringList Deducoes = {QStringLiteral("VL_DEDUCAO_PO"), QStringLiteral("VL_DEDUCAO_PP"),
                              QStringLiteral("VL_DEDUCAO_DP"), QStringLiteral("VL_DEDUCAO_PA")};

QString TotaisItens()
{
    return QStringLiteral("(SELECT %1 AS RES_RENDIMENTO, %2 AS RES_DEDUCAO, %3 AS RES_RETIDO, "
                          "%4 AS RES_MOLESTIA FROM ZELM_ITENS) RES_ITENS")
        .arg(Soma({QStringLiteral("VL_RENDIME")}), Soma(Deducoes), Soma({QStringLiteral("VL_RETIDO")}),
             Soma({QStringLiteral("VL_MOLESTIA")}));
}

QString TotaisIsentos()
{
    const QString anuais = QStringList{Decimilesimos(QStringLiteral("VL_ANUAL_OUTRO")),
                                       Decimilesimos(QStringLiteral("VL_ANUAL_LUCDIV")),
                                       Decimilesimos(QStringLiteral("VL_ANUAL_TITSOC"))}
                               .join(QStringLiteral(" + "));
    return QStringLiteral("(SELECT %1 AS RES_ISENTOS_MENSAIS, SUM(%2) AS RES_ISENTOS_ANUAIS, "
                          "%3 AS RES_COPA FROM ISENTOS) RES_ISENTOS")
        .arg(Soma({QStringLiteral("VL_RIP65"), QStringLiteral("VL_DAC"), QStringLiteral("VL_PDV"),
                   QStringLiteral("VL_AP"), QStringLiteral("VL_BOLSA"), QStringLiteral("VL_COMP_APO")}),
             anuais, Soma({QStringLiteral("VL_COPA")}, Meses12));
}

QString TotaisJudiciais()
{
    return QStringLiteral("(SELECT %1 AS RES_JUD_RENDIMENTO, %2 AS RES_JUD_DEDUCAO, %3 AS RES_JUD_RETIDO, "
                          "%4 AS RES_JUD_DEPOSITO, %5 AS RES_JUD_ANOATUAL, %6 AS RES_JUD_ANOANTERIOR "
                          "FROM JUDICIAIS) RES_JUDICIAIS")
        .arg(Soma({QStringLiteral("VL_RENDIME")}), Soma(Deducoes), Soma({QStringLiteral("VL_RETIDO")}),
             Soma({QStringLiteral("VL_DEPOSITO")}), Soma({QStringLiteral("VL_ANOATUAL")}),
             Soma({QStringLiteral("VL_ANOANTERIOR")}));
}

QString TotaisRemessa()
{
    return QStringLiteral("(SELECT SUM(%1) AS RES_REMESSA, SUM(%2) AS RES_RETIDO_REMESSA "
                          "FROM TB_VALOR_REMESSA) RES_REMESSAS")
        .arg(Decimilesimos(QStringLiteral("TVRE_VL_RENDIMENTO_PAGO")),
             Decimilesimos(QStringLiteral("TVRE_VL_IRRF")));
}

QString TotaisPlanos()
{
    return QStringLiteral(
               "(SELECT COUNT(TPO_ID) AS RES_OPERADORAS FROM TB_PS_OPERADORA) RES_OPERADORAS CROSS JOIN "
               "(SELECT COUNT(TPT_ID) AS RES_TITULARES, SUM(%1) AS RES_PAGO_TITULARES "
               "FROM TB_PS_TITULAR) RES_TITULARES CROSS JOIN "
               "(SELECT COUNT(TPD_ID) AS RES_DEPENDENTES, SUM(%2) AS RES_PAGO_DEPENDENTES "
               "FROM TB_PS_DEPENDENTE) RES_DEPENDENTES")
        .arg(Decimilesimos(QStringLiteral("TPT_VL_PAGO")), Decimilesimos(QStringLiteral("TPD_VL_PAGO")));
}

// A column of the row as a whole number, NULL (a sum over no rows) as zero.
int64_t Inteiro(const Comando &linha, const char *coluna)
{
    const int indice = linha.indiceColuna(QLatin1String(coluna));
    return indice < 0 || linha.nulo(indice) ? 0 : linha.inteiro(indice);
}

Dinheiro Quantia(const Comando &linha, const char *coluna)
{
    return Dinheiro::deDecimilesimos(Inteiro(linha, coluna));
}

Dinheiro Quantidade(const Comando &linha, const char *coluna)
{
    return Dinheiro::deInteiro(Inteiro(linha, coluna));
}
} // namespace

QString OrigemResumo()
{
    return QStringList{TotaisItens(), TotaisIsentos(), TotaisJudiciais(), TotaisRemessa(), TotaisPlanos()}
        .join(QStringLiteral(" CROSS JOIN "));
}

void LeResumo(TResumo &resumo, const Comando &linha)
{
    resumo.TotRendimentos.SetValor(Quantia(linha, "RES_RENDIMENTO"));
    resumo.TotDeducoes.SetValor(Quantia(linha, "RES_DEDUCAO"));
    resumo.TotRetido.SetValor(Quantia(linha, "RES_RETIDO"));
    resumo.TotCompensacaoAnoAtual.SetValor(Quantia(linha, "RES_JUD_ANOATUAL"));
    resumo.TotCompensacaoAnosAnteriores.SetValor(Quantia(linha, "RES_JUD_ANOANTERIOR"));
    resumo.TotIsentos.SetValor(Quantia(linha, "RES_ISENTOS_MENSAIS") + Quantia(linha, "RES_ISENTOS_ANUAIS") +
                               Quantia(linha, "RES_COPA") + Quantia(linha, "RES_MOLESTIA"));
    resumo.TotRendSubJudice.SetValor(Quantia(linha, "RES_JUD_RENDIMENTO"));
    resumo.TotDedSubJudice.SetValor(Quantia(linha, "RES_JUD_DEDUCAO"));
    resumo.TotRetidoSubJudice.SetValor(Quantia(linha, "RES_JUD_RETIDO"));
    resumo.TotDepositoSubJudice.SetValor(Quantia(linha, "RES_JUD_DEPOSITO"));
    resumo.TotRemessa.SetValor(Quantia(linha, "RES_REMESSA"));
    resumo.TotRetidoRemessa.SetValor(Quantia(linha, "RES_RETIDO_REMESSA"));
    resumo.QtdOperadoras.SetValor(Quantidade(linha, "RES_OPERADORAS"));
    resumo.QtdTitulares.SetValor(Quantidade(linha, "RES_TITULARES"));
    resumo.QtdDependentes.SetValor(Quantidade(linha, "RES_DEPENDENTES"));
    resumo.TotPagoDependentes.SetValor(Quantia(linha, "RES_PAGO_DEPENDENTES"));
    resumo.TotPagoTitulares.SetValor(Quantia(linha, "RES_PAGO_TITULARES"));
}

void RecalculaResumo(TResumo &resumo, Transacao &transacao)
{
    Comando consulta(transacao, QStringLiteral("SELECT * FROM ") + OrigemResumo());
    consulta.abre();
    consulta.proximo();
    LeResumo(resumo, consulta);
    consulta.fecha();
}
