/*
 * Searches the beneficiaries of payments abroad by adding one condition for each criterion that is
 * filled in, then reads the hits into a vector ordered by their key. SQL text and values grow
 * together, since the values are matched to the "?" marks by position. The transaction comes from
 * the base class and must be active before the read starts.
 */
#include "store/PesquisaRemessa.h"

#include "domain/valores/Ni.h"
#include "store/VerificaAnexosLeitura.h"

namespace {

constexpr int LarguraCpf = 9;
constexpr int LarguraCnpj = 12;

// "%", "_" and the escape itself stand for themselves; a prefix.
QString InicioLiteral(QString texto)
{
    // The backslash is doubled first, or the escapes added for "%" and "_" would be doubled as
    // well and lose their effect.
    texto.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    texto.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    texto.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return texto + QLatin1Char('%');
}

// Room for a whole typed text with its escapes, longer than any column.
const QString ComoInicio = QStringLiteral(" LIKE CAST(? AS VARCHAR(320)) ESCAPE '\\'");

} // namespace

// A complete number carries check digits that the stored one lacks, so it is cut to match: 14
// digits become 12 and 11 become 9. Nine or fewer are kept as they are.
QString TPesquisaRemessa::PrefixoNiPesquisa(const QString &texto)
{
    const QString ni = TNi::RemoveSeparadores(texto);
    if (ni.size() > LarguraCnpj)
        return ni.left(LarguraCnpj);
    if (ni.size() > LarguraCpf)
        return ni.left(LarguraCpf);
    return ni;
}

std::vector<TResultadoRemessa> TPesquisaRemessa::Executa(const TCriteriosRemessa &criterios)
{
    QString sql =
        QStringLiteral("SELECT R.TREM_ID, R.TREM_IN_TIPO_BENEFICIARIO, P.TPAI_NOME, R.TREM_NIF, R.TREM_NI, "
                       "R.TREM_NOME FROM TB_REMESSA R JOIN TB_PAIS P ON R.TREM_CD_PAIS = P.TPAI_CD "
                       "WHERE 1 = 1");
    QVariantList valores;
    if (!criterios.tipo.isEmpty()) {
        sql += QStringLiteral(" AND R.TREM_IN_TIPO_BENEFICIARIO = ?");
        valores << criterios.tipo;
    }
    if (!criterios.pais.isEmpty()) {
        bool numero = false;
        // A country that is not a number can match no row, so the search ends empty without
        // reaching the database.
        const int pais = criterios.pais.toInt(&numero);
        if (!numero)
            return {};
        sql += QStringLiteral(" AND R.TREM_CD_PAIS = ?");
        valores << pais;
    }
    // An empty text adds neither condition nor value.
    const auto inicio = [&](const QString &coluna, const QString &texto) {
        if (texto.isEmpty())
            return;
        sql += QStringLiteral(" AND ") + coluna + ComoInicio;
        valores << InicioLiteral(texto);
    };
    inicio(QStringLiteral("R.TREM_NIF"), criterios.nif);
    inicio(QStringLiteral("R.TREM_NI"), PrefixoNiPesquisa(criterios.ni.trimmed()));
    inicio(QStringLiteral("R.TREM_NOME"), criterios.nome);
    sql += QStringLiteral(" ORDER BY R.TREM_ID");

    std::vector<TResultadoRemessa> resultados;
    m_transacao.garanteAtiva();
    // Fields are read by position and must follow the order of the select list.
    TLeituraConsulta<TResultadoRemessa> leitura(*this, m_transacao, sql, valores,
                                                [](const Consulta &consulta, TResultadoRemessa &linha) {
                                                    linha.id = consulta.campo(0).inteiro();
                                                    linha.tipoBeneficiario = consulta.campo(1).texto();
                                                    linha.nomePais = consulta.campo(2).texto();
                                                    linha.nif = consulta.campo(3).texto();
                                                    linha.ni = consulta.campo(4).texto();
                                                    linha.nome = consulta.campo(5).texto();
                                                });
    for (TResultadoRemessa linha; leitura.Proxima(linha);)
        resultados.push_back(linha);
    return resultados;
}
