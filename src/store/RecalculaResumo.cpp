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

// "A_JAN + A_FEV + ..." over the given months of every prefix.
QString Soma(const QStringList &prefixos, const QStringList &meses = Meses13)
{
    QStringList colunas;
    for (const QString &prefixo : prefixos) {
        for (const QString &mes : meses)
            colunas << prefixo + QLatin1Char('_') + mes;
    }
    return colunas.join(QStringLiteral(" + "));
}

const QStringList Deducoes = {QStringLiteral("VL_DEDUCAO_PO"), QStringLiteral("VL_DEDUCAO_PP"),
                              QStringLiteral("VL_DEDUCAO_DP"), QStringLiteral("VL_DEDUCAO_PA")};

QString ConsultaItens()
{
    return QStringLiteral(
               "SELECT SUM(%1) AS TOTALRENDIMENTO, SUM(%2) AS TOTALDEDUCAO, SUM(%3) AS TOTALRETIDO, "
               "SUM(%4) AS TOTALMOLESTIA FROM ZELM_ITENS")
        .arg(Soma({QStringLiteral("VL_RENDIME")}), Soma(Deducoes), Soma({QStringLiteral("VL_RETIDO")}),
             Soma({QStringLiteral("VL_MOLESTIA")}));
}

QString ConsultaIsentos()
{
    const QString mensais =
        Soma({QStringLiteral("VL_RIP65"), QStringLiteral("VL_DAC"), QStringLiteral("VL_PDV"),
              QStringLiteral("VL_AP"), QStringLiteral("VL_BOLSA")});
    return QStringLiteral("SELECT SUM(%1 + %2 + VL_ANUAL_OUTRO + VL_ANUAL_LUCDIV + VL_ANUAL_TITSOC + %3) "
                          "AS TOTALISENTOS FROM ISENTOS")
        .arg(mensais, Soma({QStringLiteral("VL_COPA")}, Meses12), Soma({QStringLiteral("VL_COMP_APO")}));
}

QString ConsultaJudiciais()
{
    return QStringLiteral("SELECT SUM(%1) AS TOTALRENDIME, SUM(%2) AS TOTALDEDUCAO, SUM(%3) AS TOTALRETIDO, "
                          "SUM(%4) AS TOTALDEPOSITO, SUM(%5) AS TOTALANOATUAL, SUM(%6) AS TOTALANOANTERIOR "
                          "FROM JUDICIAIS")
        .arg(Soma({QStringLiteral("VL_RENDIME")}), Soma(Deducoes), Soma({QStringLiteral("VL_RETIDO")}),
             Soma({QStringLiteral("VL_DEPOSITO")}), Soma({QStringLiteral("VL_ANOATUAL")}),
             Soma({QStringLiteral("VL_ANOANTERIOR")}));
}

// The first row of a query, its columns read as money (NULL as zero).
class Totais
{
public:
    Totais(Transacao &transacao, const QString &sql) : m_comando(transacao, sql)
    {
        m_comando.abre();
        m_comando.proximo();
    }
    ~Totais() { m_comando.fecha(); }
    Totais(const Totais &) = delete;
    Totais &operator=(const Totais &) = delete;

    Dinheiro operator[](const char *coluna) const
    {
        return m_comando.temLinha() ? m_comando.campo(QLatin1String(coluna)).dinheiro() : Dinheiro();
    }

private:
    Comando m_comando;
};

// A count read as a number of whole units.
Dinheiro Conta(Transacao &transacao, const QString &sql)
{
    return Totais(transacao, sql)["QTDE"];
}
} // namespace

void RecalculaResumo(TResumo &resumo, Transacao &transacao)
{
    const Totais itens(transacao, ConsultaItens());
    const Totais isentos(transacao, ConsultaIsentos());
    const Totais judiciais(transacao, ConsultaJudiciais());
    const Totais remessa(transacao, QStringLiteral("select sum(TVRE_VL_RENDIMENTO_PAGO) as TOTALREMESSA, "
                                                   "SUM(TVRE_VL_IRRF) AS TOTALRETIDOREMESSA "
                                                   "from TB_VALOR_REMESSA"));
    const Totais pagoDependentes(
        transacao, QStringLiteral("select sum(tb_ps_dependente.tpd_vl_pago) as Valor from tb_ps_dependente"));
    const Totais pagoTitulares(
        transacao, QStringLiteral("select sum(tb_ps_titular.tpt_vl_pago) as Valor from tb_ps_titular"));

    resumo.TotRendimentos.SetValor(itens["TOTALRENDIMENTO"]);
    resumo.TotDeducoes.SetValor(itens["TOTALDEDUCAO"]);
    resumo.TotRetido.SetValor(itens["TOTALRETIDO"]);
    resumo.TotCompensacaoAnoAtual.SetValor(judiciais["TOTALANOATUAL"]);
    resumo.TotCompensacaoAnosAnteriores.SetValor(judiciais["TOTALANOANTERIOR"]);
    resumo.TotIsentos.SetValor(isentos["TOTALISENTOS"] + itens["TOTALMOLESTIA"]);
    resumo.TotRendSubJudice.SetValor(judiciais["TOTALRENDIME"]);
    resumo.TotDedSubJudice.SetValor(judiciais["TOTALDEDUCAO"]);
    resumo.TotRetidoSubJudice.SetValor(judiciais["TOTALRETIDO"]);
    resumo.TotDepositoSubJudice.SetValor(judiciais["TOTALDEPOSITO"]);
    resumo.TotRemessa.SetValor(remessa["TOTALREMESSA"]);
    resumo.TotRetidoRemessa.SetValor(remessa["TOTALRETIDOREMESSA"]);
    resumo.QtdOperadoras.SetValor(Conta(
        transacao, QStringLiteral("select count(tb_ps_operadora.tpo_id) as qtde from tb_ps_operadora")));
    resumo.QtdTitulares.SetValor(
        Conta(transacao, QStringLiteral("select count(tb_ps_titular.tpt_id) as qtde from tb_ps_titular")));
    resumo.QtdDependentes.SetValor(Conta(
        transacao, QStringLiteral("select count(tb_ps_dependente.tpd_id) as qtde from tb_ps_dependente")));
    resumo.TotPagoDependentes.SetValor(pagoDependentes["VALOR"]);
    resumo.TotPagoTitulares.SetValor(pagoTitulares["VALOR"]);
}
