#include "delivery/GravacaoConsultas.h"

#include "domain/ambiente/NormalizacaoTexto.h"

namespace {
const QString Separador = QStringLiteral("|");

// Positions of the payments-abroad procedure: the level of the row (payee
// or payment), then the payee's fields, then the payment's.
namespace ColunaRemessa {
constexpr int Nivel = 0;
constexpr int Tipo = 2;
constexpr int Pais = 3;
constexpr int Ni = 7;
// The name, the relation and the address after the NI, in the order of the
// record's fields.
constexpr int Textos = 8;
constexpr int UltimoTexto = 17;
constexpr int Data = 18;
constexpr int Codigo = 19;
constexpr int TipoRendimento = 20;
constexpr int Rendimento = 21;
constexpr int Imposto = 22;
constexpr int FormaTributacao = 23;
} // namespace ColunaRemessa
constexpr int NivelPagamento = 1;
} // namespace

void TfoGravacao::GeraRemessa()
{
    if (!m_indicadorRemessa)
        return;
    // Payees by the key the layout orders beneficiaries abroad by (kind,
    // country and the NIF as written), each followed by its payments.
    Comando linhas(*m_transacao, QStringLiteral("SELECT * FROM P_GRAVACAO_REMESSAS"));
    bool primeira = true;
    linhas.abre();
    while (!Interrompido() && linhas.proximo()) {
        if (linhas.campo(ColunaRemessa::Nivel).inteiro() == NivelPagamento) {
            GeraValorRemessa(linhas);
            continue;
        }
        if (primeira) {
            EscreveLinha(QStringLiteral("RPDE|"));
            primeira = false;
        }
        AvancaProgresso();
        const int tipo = linhas.campo(ColunaRemessa::Tipo).inteiro();
        const bool pessoa = tipo == 1;
        if (pessoa)
            ++m_valores.quantidadePF;
        else
            ++m_valores.quantidadePJ;
        QString linha = QStringLiteral("BRPDE|") + QString::number(tipo) + Separador +
                        QString::number(linhas.campo(ColunaRemessa::Pais).inteiro()) + Separador;
        for (int coluna = ColunaRemessa::Pais + 1; coluna < ColunaRemessa::Ni; ++coluna)
            linha += TextoCampo(linhas.campo(coluna).texto()) + Separador;
        linha += NiOuVazio(linhas.campo(ColunaRemessa::Ni).texto(), pessoa) + Separador;
        for (int coluna = ColunaRemessa::Textos; coluna <= ColunaRemessa::UltimoTexto; ++coluna)
            linha += TextoCampo(linhas.campo(coluna).texto()) + Separador;
        EscreveLinha(Substituistring(NormalizaNome(linha, pessoa, m_parametros.tipoImpressao),
                                     QStringLiteral("| |"), QStringLiteral("||")));
    }
}

void TfoGravacao::GeraValorRemessa(const Comando &pagamento)
{
    const Dinheiro imposto = pagamento.campo(ColunaRemessa::Imposto).dinheiro();
    const QString linha = QStringLiteral("VRPDE|") + TextoData(pagamento.campo(ColunaRemessa::Data).data()) +
                          Separador + TextoCampo(pagamento.campo(ColunaRemessa::Codigo).texto()) + Separador +
                          TextoCampo(pagamento.campo(ColunaRemessa::TipoRendimento).texto()) + Separador +
                          TextoValor(pagamento.campo(ColunaRemessa::Rendimento).dinheiro()) + Separador +
                          TextoValor(imposto) + Separador +
                          TextoCampo(pagamento.campo(ColunaRemessa::FormaTributacao).texto()) + Separador;
    EscreveLinha(NormalizaNome(linha, false, m_parametros.tipoImpressao));
    m_valores.impostoExterior += imposto;
}

void TfoGravacao::GeraInfoComp()
{
    Comando informacoes(*m_transacao, QStringLiteral("SELECT NR_PF_PJ, INFO_COMPL FROM V_GRAVACAO_INFOCOMPS "
                                                     "ORDER BY NR_PF_PJ"));
    informacoes.abre();
    while (!Interrompido() && informacoes.proximo()) {
        QString texto = informacoes.campo(1).texto();
        if (texto.trimmed().isEmpty())
            continue;
        // One line: the breaks of the editor's text become single blanks.
        texto.remove(QLatin1Char('\r'));
        EscreveLinha(QStringLiteral("INF|") + GeraCPF(TextoCampo(informacoes.campo(0).texto())) + Separador +
                     Corta(Nome(texto, false), LarguraInformacao) + Separador);
    }
}
