#include "delivery/GravacaoConsultas.h"

#include "domain/ambiente/NormalizacaoTexto.h"

namespace {
const QString Separador = QStringLiteral("|");

// Positions of a payee's row: its key, the kind and the country, the NIF
// and its two waivers, the NI, then the name, the relation and the address
// in the order of the record's fields.
namespace ColunaBeneficiario {
constexpr int Chave = 0;
constexpr int Tipo = 1;
constexpr int Pais = 2;
constexpr int Ni = 6;
constexpr int Textos = 7;
constexpr int UltimoTexto = 16;
} // namespace ColunaBeneficiario

// Positions of a payment's row.
namespace ColunaPagamento {
constexpr int Data = 0;
constexpr int Codigo = 1;
constexpr int TipoRendimento = 2;
constexpr int Rendimento = 3;
constexpr int Imposto = 4;
constexpr int FormaTributacao = 5;
} // namespace ColunaPagamento
} // namespace

void TfoGravacao::GeraRemessa()
{
    if (!m_indicadorRemessa)
        return;
    // Payees by the key the layout orders beneficiaries abroad by (kind,
    // country and the NIF as written), walked in the index of that key, each
    // followed by its payments: the run holds one payee at a time. The
    // nesting is the writer's, not a procedure's: a procedure's rows carry
    // every column of both levels, and moving them cost more than a cursor
    // per payee.
    Comando beneficiarios(
        *m_transacao,
        QStringLiteral("SELECT TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_CD_PAIS, TREM_NIF, "
                       "TREM_IN_BENEF_DISPENSA_NIF, TREM_IN_PAIS_DISPENSA_NIF, TREM_NI, TREM_NOME, "
                       "TREM_CD_REL_FONTE_BENEFICIARIO, TREM_LOGRADOURO, TREM_NUMERO, TREM_COMPLEMENTO, "
                       "TREM_BAIRRO, TREM_CX_POSTAL, TREM_CIDADE, TREM_ESTADO, TREM_TELEFONE "
                       "FROM V_GRAVACAO_REMESSAS ORDER BY CHAVE"));
    // In the writer's index of the payments, which holds this order.
    Comando pagamentos(
        *m_transacao,
        QStringLiteral("SELECT TVRE_DATA, TVRE_CD_RETENCAO, TVRE_CD_TIPO_RENDIMENTO, "
                       "TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF, TVRE_CD_FORMA_TRIBUTACAO "
                       "FROM V_GRAVACAO_VALORES_REMESSA WHERE TREM_ID = ? "
                       "ORDER BY TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_CD_TIPO_RENDIMENTO, "
                       "TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF, TVRE_ID"));
    bool primeira = true;
    beneficiarios.abre();
    while (!Interrompido() && beneficiarios.proximo()) {
        if (primeira) {
            EscreveLinha(QStringLiteral("RPDE|"));
            primeira = false;
        }
        GeraBeneficiarioRemessa(beneficiarios);
        pagamentos.defineInteiro(0, beneficiarios.campo(ColunaBeneficiario::Chave).inteiro());
        pagamentos.abre();
        while (!Interrompido() && pagamentos.proximo())
            GeraValorRemessa(pagamentos);
        pagamentos.fecha();
    }
}

void TfoGravacao::GeraBeneficiarioRemessa(const Comando &beneficiario)
{
    AvancaProgresso();
    const int tipo = beneficiario.campo(ColunaBeneficiario::Tipo).inteiro();
    const bool pessoa = tipo == 1;
    if (pessoa)
        ++m_valores.quantidadePF;
    else
        ++m_valores.quantidadePJ;
    QString linha = QStringLiteral("BRPDE|") + QString::number(tipo) + Separador +
                    QString::number(beneficiario.campo(ColunaBeneficiario::Pais).inteiro()) + Separador;
    for (int coluna = ColunaBeneficiario::Pais + 1; coluna < ColunaBeneficiario::Ni; ++coluna)
        linha += TextoCampo(beneficiario.campo(coluna).texto()) + Separador;
    linha += NiOuVazio(beneficiario.campo(ColunaBeneficiario::Ni).texto(), pessoa) + Separador;
    for (int coluna = ColunaBeneficiario::Textos; coluna <= ColunaBeneficiario::UltimoTexto; ++coluna)
        linha += TextoCampo(beneficiario.campo(coluna).texto()) + Separador;
    EscreveLinha(Substituistring(NormalizaNome(linha, pessoa, m_parametros.tipoImpressao),
                                 QStringLiteral("| |"), QStringLiteral("||")));
}

void TfoGravacao::GeraValorRemessa(const Comando &pagamento)
{
    const Dinheiro imposto = pagamento.campo(ColunaPagamento::Imposto).dinheiro();
    // Appended in place: one line for every payment.
    QString linha;
    linha.reserve(64);
    linha += QLatin1String("VRPDE|");
    linha += TextoData(pagamento.campo(ColunaPagamento::Data).data());
    linha += Separador;
    linha += TextoCampo(pagamento.campo(ColunaPagamento::Codigo).texto());
    linha += Separador;
    linha += TextoCampo(pagamento.campo(ColunaPagamento::TipoRendimento).texto());
    linha += Separador;
    linha += TextoValor(pagamento.campo(ColunaPagamento::Rendimento).dinheiro());
    linha += Separador;
    linha += TextoValor(imposto);
    linha += Separador;
    linha += TextoCampo(pagamento.campo(ColunaPagamento::FormaTributacao).texto());
    linha += Separador;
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
