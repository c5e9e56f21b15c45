#include "delivery/GravacaoConsultas.h"
#include "delivery/LinhasReservadas.h"

#include "domain/ambiente/NormalizacaoTexto.h"
#include "domain/mensagens/Erro.h"

namespace {
constexpr QLatin1Char Separador('|');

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

// Positions of a payment's row: its payee's key, then the record's fields.
namespace ColunaPagamento {
constexpr int Beneficiario = 0;
constexpr int Data = 1;
constexpr int Codigo = 2;
constexpr int TipoRendimento = 3;
constexpr int Rendimento = 4;
constexpr int Imposto = 5;
constexpr int FormaTributacao = 6;
} // namespace ColunaPagamento

// A code kept as a number, written as stored; none when NULL.
void AcrescentaCodigo(QString &linha, const Comando &linhaBanco, int coluna)
{
    if (!linhaBanco.nulo(coluna))
        AcrescentaInteiro(linha, linhaBanco.inteiro(coluna));
}
} // namespace

void TfoGravacao::GeraRemessa()
{
    if (!m_indicadorRemessa)
        return;
    // The payments first, in one walk of their index (payee key, then the
    // record's order), their lines set aside by payee; then the payees in
    // the file's order (kind, country and the NIF as written), walked in the
    // index of that order, each followed by its lines. The two orders differ,
    // and a cursor opened for each payee's payments cost more than the
    // payments.
    TLinhasReservadas pagamentos;
    ReservaValoresRemessa(pagamentos);
    Comando beneficiarios(
        *m_transacao,
        QStringLiteral("SELECT TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_CD_PAIS, TREM_NIF, "
                       "TREM_IN_BENEF_DISPENSA_NIF, TREM_IN_PAIS_DISPENSA_NIF, TREM_NI, TREM_NOME, "
                       "TREM_CD_REL_FONTE_BENEFICIARIO, TREM_LOGRADOURO, TREM_NUMERO, TREM_COMPLEMENTO, "
                       "TREM_BAIRRO, TREM_CX_POSTAL, TREM_CIDADE, TREM_ESTADO, TREM_TELEFONE "
                       "FROM V_GRAVACAO_REMESSAS ORDER BY CHAVE"));
    bool primeira = true;
    QString linhas;
    beneficiarios.abre();
    while (!Interrompido() && beneficiarios.proximo()) {
        if (primeira) {
            EscreveLinha(QStringLiteral("RPDE|"));
            primeira = false;
        }
        GeraBeneficiarioRemessa(beneficiarios);
        if (!pagamentos.Linhas(beneficiarios.inteiro(ColunaBeneficiario::Chave), linhas))
            throw TErro(NaoCriado, pagamentos.MensagemErro());
        EscreveLinhas(linhas);
    }
}

void TfoGravacao::ReservaValoresRemessa(TLinhasReservadas &reservadas)
{
    if (!reservadas.Abre())
        throw TErro(NaoCriado, reservadas.MensagemErro());
    // In the writer's index of the payments, which holds this order.
    Comando pagamentos(
        *m_transacao,
        QStringLiteral("SELECT TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_CD_TIPO_RENDIMENTO, "
                       "TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF, TVRE_CD_FORMA_TRIBUTACAO "
                       "FROM V_GRAVACAO_VALORES_REMESSA "
                       "ORDER BY TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_CD_TIPO_RENDIMENTO, "
                       "TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF, TVRE_ID"));
    // One line rebuilt for every payment.
    QString linha;
    linha.reserve(64);
    pagamentos.abre();
    while (!Interrompido() && pagamentos.proximo()) {
        LinhaValorRemessa(pagamentos, linha);
        if (!reservadas.Acrescenta(pagamentos.inteiro(ColunaPagamento::Beneficiario), linha))
            throw TErro(NaoCriado, reservadas.MensagemErro());
    }
    if (!reservadas.Conclui())
        throw TErro(NaoCriado, reservadas.MensagemErro());
}

void TfoGravacao::GeraBeneficiarioRemessa(const Comando &beneficiario)
{
    AvancaProgresso();
    const int64_t tipo = beneficiario.inteiro(ColunaBeneficiario::Tipo);
    const bool pessoa = tipo == 1;
    if (pessoa)
        ++m_valores.quantidadePF;
    else
        ++m_valores.quantidadePJ;
    QString linha;
    linha.reserve(256);
    linha += QLatin1String("BRPDE|");
    AcrescentaInteiro(linha, tipo);
    linha += Separador;
    AcrescentaInteiro(linha, beneficiario.inteiro(ColunaBeneficiario::Pais));
    linha += Separador;
    // The cleaning of the whole line below keeps every quote, and a field
    // begins with one after it exactly when it did before.
    for (int coluna = ColunaBeneficiario::Pais + 1; coluna < ColunaBeneficiario::Ni; ++coluna) {
        linha += EntreAspas(TextoCampo(beneficiario.texto(coluna)));
        linha += Separador;
    }
    linha += NiOuVazio(beneficiario.texto(ColunaBeneficiario::Ni), pessoa);
    linha += Separador;
    for (int coluna = ColunaBeneficiario::Textos; coluna <= ColunaBeneficiario::UltimoTexto; ++coluna) {
        linha += EntreAspas(TextoCampo(beneficiario.texto(coluna)));
        linha += Separador;
    }
    EscreveLinha(Substituistring(NormalizaNome(std::move(linha), pessoa, m_parametros.tipoImpressao),
                                 QStringLiteral("| |"), QStringLiteral("||")));
}

void TfoGravacao::LinhaValorRemessa(const Comando &pagamento, QString &linha)
{
    const Dinheiro imposto = pagamento.dinheiro(ColunaPagamento::Imposto);
    linha.truncate(0);
    linha += QLatin1String("VRPDE|");
    AcrescentaData(linha, pagamento.data(ColunaPagamento::Data));
    linha += Separador;
    linha += TextoCampo(pagamento.texto(ColunaPagamento::Codigo));
    linha += Separador;
    AcrescentaCodigo(linha, pagamento, ColunaPagamento::TipoRendimento);
    linha += Separador;
    AcrescentaInteiro(linha, CentavosArredondados(pagamento.dinheiro(ColunaPagamento::Rendimento)));
    linha += Separador;
    AcrescentaInteiro(linha, CentavosArredondados(imposto));
    linha += Separador;
    AcrescentaCodigo(linha, pagamento, ColunaPagamento::FormaTributacao);
    linha += Separador;
    NormalizaNomeNoLugar(linha, false, m_parametros.tipoImpressao);
    m_valores.impostoExterior += imposto;
}

void TfoGravacao::GeraInfoComp()
{
    Comando informacoes(*m_transacao, QStringLiteral("SELECT NR_PF_PJ, INFO_COMPL FROM V_GRAVACAO_INFOCOMPS "
                                                     "ORDER BY NR_PF_PJ"));
    informacoes.abre();
    while (!Interrompido() && informacoes.proximo()) {
        QString texto = informacoes.texto(1);
        if (texto.trimmed().isEmpty())
            continue;
        // One line: the breaks of the editor's text become single blanks.
        texto.remove(QLatin1Char('\r'));
        EscreveLinha(QStringLiteral("INF|") + GeraCPF(TextoCampo(informacoes.texto(0))) + Separador +
                     Nome(texto, false, LarguraInformacao) + Separador);
    }
}
