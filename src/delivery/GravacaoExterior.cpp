#include "delivery/GravacaoConsultas.h"

#include "domain/ambiente/NormalizacaoTexto.h"

namespace {
const QString Separador = QStringLiteral("|");

// Positions of the payee query.
namespace ColunaRemessa {
constexpr int Chave = 0;
constexpr int Tipo = 1;
constexpr int Pais = 2;
constexpr int Ni = 6;
// The name, the relation and the address after the NI, in the order of the
// record's fields.
constexpr int Textos = 7;
constexpr int UltimoTexto = 16;
} // namespace ColunaRemessa
} // namespace

void TfoGravacao::GeraRemessa()
{
    if (!m_indicadorRemessa)
        return;
    // By the key the layout orders beneficiaries abroad by: kind, country
    // and the NIF as written. Their payments come in one statement in the
    // same order, read beside them.
    const QString ordemBeneficiario =
        QStringLiteral("R.TREM_IN_TIPO_BENEFICIARIO, R.CHAVE_PAIS, R.CHAVE_NIF, R.TREM_ID");
    Comando remessas(
        *m_transacao,
        QStringLiteral("SELECT R.TREM_ID, R.TREM_IN_TIPO_BENEFICIARIO, R.TREM_CD_PAIS, R.TREM_NIF, "
                       "R.TREM_IN_BENEF_DISPENSA_NIF, R.TREM_IN_PAIS_DISPENSA_NIF, R.TREM_NI, R.TREM_NOME, "
                       "R.TREM_CD_REL_FONTE_BENEFICIARIO, R.TREM_LOGRADOURO, R.TREM_NUMERO, "
                       "R.TREM_COMPLEMENTO, R.TREM_BAIRRO, R.TREM_CX_POSTAL, R.TREM_CIDADE, R.TREM_ESTADO, "
                       "R.TREM_TELEFONE FROM V_GRAVACAO_REMESSAS R ORDER BY ") +
            ordemBeneficiario);
    Comando valores(
        *m_transacao,
        QStringLiteral("SELECT V.TREM_ID, V.TVRE_DATA, V.TVRE_CD_RETENCAO, V.TVRE_CD_TIPO_RENDIMENTO, "
                       "V.TVRE_VL_RENDIMENTO_PAGO, V.TVRE_VL_IRRF, V.TVRE_CD_FORMA_TRIBUTACAO "
                       "FROM V_GRAVACAO_VALORES_REMESSA V "
                       "JOIN V_GRAVACAO_REMESSAS R ON R.TREM_ID = V.TREM_ID ORDER BY ") +
            ordemBeneficiario +
            QStringLiteral(", V.TVRE_DATA, V.TVRE_CD_RETENCAO, V.TVRE_CD_TIPO_RENDIMENTO, "
                           "V.TVRE_VL_RENDIMENTO_PAGO, V.TVRE_VL_IRRF, V.TVRE_ID"));
    bool primeira = true;
    remessas.abre();
    valores.abre();
    valores.proximo();
    while (!Interrompido() && remessas.proximo()) {
        if (primeira) {
            EscreveLinha(QStringLiteral("RPDE|"));
            primeira = false;
        }
        AvancaProgresso();
        const int tipo = remessas.campo(ColunaRemessa::Tipo).inteiro();
        const bool pessoa = tipo == 1;
        if (pessoa)
            ++m_valores.quantidadePF;
        else
            ++m_valores.quantidadePJ;
        QString linha = QStringLiteral("BRPDE|") + QString::number(tipo) + Separador +
                        QString::number(remessas.campo(ColunaRemessa::Pais).inteiro()) + Separador;
        for (int coluna = ColunaRemessa::Pais + 1; coluna < ColunaRemessa::Ni; ++coluna)
            linha += TextoCampo(remessas.campo(coluna).texto()) + Separador;
        linha += NiOuVazio(remessas.campo(ColunaRemessa::Ni).texto(), pessoa) + Separador;
        for (int coluna = ColunaRemessa::Textos; coluna <= ColunaRemessa::UltimoTexto; ++coluna)
            linha += TextoCampo(remessas.campo(coluna).texto()) + Separador;
        EscreveLinha(Substituistring(NormalizaNome(linha, pessoa, m_parametros.tipoImpressao),
                                     QStringLiteral("| |"), QStringLiteral("||")));
        GeraValoresRemessa(valores, remessas.campo(ColunaRemessa::Chave).inteiro());
    }
}

void TfoGravacao::GeraValoresRemessa(Comando &valores, int32_t remessa)
{
    while (!Interrompido() && valores.temLinha() && valores.campo(0).inteiro() == remessa) {
        const Dinheiro imposto = valores.campo(5).dinheiro();
        const QString linha = QStringLiteral("VRPDE|") + TextoData(valores.campo(1).data()) + Separador +
                              TextoCampo(valores.campo(2).texto()) + Separador +
                              TextoCampo(valores.campo(3).texto()) + Separador +
                              TextoValor(valores.campo(4).dinheiro()) + Separador + TextoValor(imposto) +
                              Separador + TextoCampo(valores.campo(6).texto()) + Separador;
        EscreveLinha(NormalizaNome(linha, false, m_parametros.tipoImpressao));
        m_valores.impostoExterior += imposto;
        valores.proximo();
    }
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
