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
    // and the NIF as written.
    Comando remessas(
        *m_transacao,
        QStringLiteral("SELECT TREM_ID, TREM_IN_TIPO_BENEFICIARIO, TREM_CD_PAIS, TREM_NIF, "
                       "TREM_IN_BENEF_DISPENSA_NIF, TREM_IN_PAIS_DISPENSA_NIF, TREM_NI, TREM_NOME, "
                       "TREM_CD_REL_FONTE_BENEFICIARIO, TREM_LOGRADOURO, TREM_NUMERO, "
                       "TREM_COMPLEMENTO, TREM_BAIRRO, TREM_CX_POSTAL, TREM_CIDADE, TREM_ESTADO, "
                       "TREM_TELEFONE FROM V_GRAVACAO_REMESSAS "
                       "ORDER BY TREM_IN_TIPO_BENEFICIARIO, CHAVE_PAIS, CHAVE_NIF, TREM_ID"));
    bool primeira = true;
    remessas.abre();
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
        GeraValoresRemessa(remessas.campo(ColunaRemessa::Chave).inteiro());
    }
}

void TfoGravacao::GeraValoresRemessa(int32_t remessa)
{
    Comando &valores = m_consultas->valoresRemessa();
    valores.fecha();
    valores.defineInteiro(0, remessa);
    valores.abre();
    while (!Interrompido() && valores.proximo()) {
        const Dinheiro imposto = valores.campo(4).dinheiro();
        const QString linha = QStringLiteral("VRPDE|") + TextoData(valores.campo(0).data()) + Separador +
                              TextoCampo(valores.campo(1).texto()) + Separador +
                              TextoCampo(valores.campo(2).texto()) + Separador +
                              TextoValor(valores.campo(3).dinheiro()) + Separador + TextoValor(imposto) +
                              Separador + TextoCampo(valores.campo(5).texto()) + Separador;
        EscreveLinha(NormalizaNome(linha, false, m_parametros.tipoImpressao));
        m_valores.impostoExterior += imposto;
    }
    valores.fecha();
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
