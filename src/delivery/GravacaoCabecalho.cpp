/*
 * Writes the header line, the responsible person's line and the declarant's line, and gathers
 * along the way much of what the envelope needs in m_valores. GeraCabecalho works from the
 * caller's parameters, while GeraRespo reads the declaration's row. GeraRespo also sets the
 * declarant's kind and the process, health plan and cup indicators, which the writers of the later
 * groups consult, so it has to run before them. LeListasEnvelope writes no line: it runs two short
 * queries and appends their numbers to the envelope's lists.
 */
#include "delivery/Gravacao.h"

#include "domain/ambiente/NormalizacaoTexto.h"
#include "domain/valores/NumeroRecibo.h"
#include "store/fb/Comando.h"

namespace {
const QString Separador = QStringLiteral("|");

QString SimNao(bool valor)
{
    return valor ? QStringLiteral("S") : QStringLiteral("N");
}

// The declaration's own row; the database holds exactly one.
void AbreDeclaracao(Comando &comando)
{
    comando.abre();
    comando.proximo();
}
} // namespace

void TfoGravacao::GeraCabecalho()
{
    // Whatever is not "O" counts as rectifying, so "R" gives "S" in the header and "O" gives "N".
    const bool retificadora = m_parametros.tipoDeclaracao != QLatin1String("O");
    m_valores.tipoDeclaracao = SimNao(retificadora);
    m_valores.numeroReciboBase = m_parametros.numeroRecibo;
    // An original declaration replaces nothing, so its receipt field stays empty even when the
    // caller passed a number; the base above is kept as given.
    m_valores.numeroRecibo =
        retificadora ? m_parametros.numeroRecibo + TNumeroRecibo::CalculaDigitos(m_parametros.numeroRecibo)
                     : QString();
    m_valores.anoCalendario = m_parametros.anoCalendario;
    m_valores.anoReferencia = m_parametros.anoReferencia;
    // An original for 2016 about 2015 gives "ZELM|2016|2015|N||L35QJS2|": the empty receipt still
    // takes its place between two separators.
    EscreveLinha(QStringLiteral("ZELM|") + m_parametros.anoReferencia + Separador +
                 m_parametros.anoCalendario + Separador + m_valores.tipoDeclaracao + Separador +
                 TextoCampo(m_valores.numeroRecibo) + QStringLiteral("|L35QJS2|"));
}

void TfoGravacao::GeraRespo()
{
    Comando consulta(
        *m_transacao,
        QStringLiteral("SELECT RESP_PF, NM_RESP, ED_DDD, ED_TELEFONE, ED_RAMAL, ED_FAX, ED_EMAIL, "
                       "NR_PF_PJ, NM_NM_EMPR, IN_REMESSA, TIPO_EVENTO, IN_ENCERRA, "
                       "IN_SERVICONOTARIAL, IN_PLANOSAUDE, DATA_EVENTO, IN_NATUREZADECLAR, "
                       "RESP_NO_CNPJ, IN_OSTENSIVO, IN_ADVOGADO, IN_ADM_FC, IN_COPA, IN_OLIMPIADA "
                       "FROM ZELMS"));
    AbreDeclaracao(consulta);
    // Cleaned by TextoCampo, so that a separator inside a stored text cannot add a field to the
    // line.
    const auto texto = [&consulta](const char *coluna) {
        return TextoCampo(consulta.campo(QLatin1String(coluna)).texto());
    };
    // A numeric flag: zero is "N", every other number "S".
    const auto indicador = [&consulta](const char *coluna) {
        return SimNao(consulta.campo(QLatin1String(coluna)).inteiro() != 0);
    };
    // The person's record says "N" only for a stored 0; an unset flag is "S".
    const auto naoSeZero = [&consulta](const char *coluna) {
        return SimNao(consulta.campo(QLatin1String(coluna)).texto() != QLatin1String("0"));
    };

    QString respo = QStringLiteral("RESPO|") + GeraCPF(texto("RESP_PF")) + Separador +
                    Nome(consulta.campo(QStringLiteral("NM_RESP")).texto(), true) + Separador;
    for (const char *coluna : {"ED_DDD", "ED_TELEFONE", "ED_RAMAL", "ED_FAX", "ED_EMAIL"})
        respo += texto(coluna) + Separador;
    // Upper case is applied to the finished line, so the e-mail address is raised along with the
    // name.
    EscreveLinha(respo.toUpper());

    const QString ni = texto("NR_PF_PJ");
    const QString nome = consulta.campo(QStringLiteral("NM_NM_EMPR")).texto();
    const QDate dataEvento = consulta.campo(QStringLiteral("DATA_EVENTO")).data();
    m_valores.situacaoEspecial = texto("IN_ENCERRA");
    // The envelope takes the name as stored and the number without check digits; Nome, GeraCPF and
    // GeraCNPJ shape the record's copies.
    m_valores.nomeDeclarante = nome;
    m_valores.niDeclaranteBase = ni;
    m_valores.natureza = texto("IN_NATUREZADECLAR");
    m_valores.dataEvento = dataEvento;
    m_valores.tipoEvento = consulta.campo(QStringLiteral("TIPO_EVENTO")).inteiro();
    // The envelope's indicators, also read by the fund block.
    m_valores.administraFundos = consulta.campo(QStringLiteral("IN_ADM_FC")).inteiro() == 1;
    m_valores.copa = consulta.campo(QStringLiteral("IN_COPA")).inteiro() == 1;
    m_valores.olimpiada = consulta.campo(QStringLiteral("IN_OLIMPIADA")).inteiro() == 1;

    // The length alone tells the two kinds apart: nine characters are a CPF base, any other length
    // is taken for a company.
    m_declarantePJ = ni.size() != 9;
    // IN_REMESSA holds the letter itself, unlike the numeric flags, so it is compared here and
    // copied to the record without conversion.
    m_indicadorRemessa = texto("IN_REMESSA") == QLatin1String("S");
    // A person has neither the process nor the cup group, whatever the row says, so both
    // indicators are put out here.
    if (!m_declarantePJ) {
        m_indicadorProcessos = false;
        m_indicadorCopa = false;
        m_indicadorPlanoSaude = naoSeZero("IN_PLANOSAUDE") == QLatin1String("S");
        m_valores.cpfResponsavelBase = texto("RESP_PF");
        // Outside a special situation the event's date and type stay empty fields; the separators
        // are written all the same.
        const bool especial = m_valores.situacaoEspecial == QLatin1String("1");
        EscreveLinha(QStringLiteral("DECPF|") + GeraCPF(ni) + Separador + Nome(nome, true) + Separador +
                     texto("IN_REMESSA") + Separador + naoSeZero("IN_SERVICONOTARIAL") + Separador +
                     naoSeZero("IN_PLANOSAUDE") + Separador + SimNao(especial) + Separador +
                     (especial ? TextoData(dataEvento) : QString()) + Separador +
                     (especial ? texto("TIPO_EVENTO") : QString()) + Separador);
        return;
    }
    m_indicadorProcessos = indicador("IN_ADVOGADO") == QLatin1String("S");
    m_indicadorCopa = indicador("IN_COPA") == QLatin1String("S");
    m_indicadorPlanoSaude = indicador("IN_PLANOSAUDE") == QLatin1String("S");
    // The event date belongs to a special situation only; the layout refuses
    // it on a normal declaration.
    const QString especial = indicador("IN_ENCERRA");
    // A company's responsible CPF comes from RESP_NO_CNPJ, a person's from RESP_PF.
    m_valores.cpfResponsavelBase = texto("RESP_NO_CNPJ");
    EscreveLinha(
        QStringLiteral("DECPJ|") + GeraCNPJ(ni) + Separador + Nome(nome, false) + Separador +
        Nome(m_valores.natureza, false) + Separador + GeraCPF(Nome(m_valores.cpfResponsavelBase, false)) +
        Separador + texto("IN_OSTENSIVO") + Separador + indicador("IN_ADVOGADO") + Separador +
        indicador("IN_ADM_FC") + Separador + texto("IN_REMESSA") + Separador + indicador("IN_PLANOSAUDE") +
        Separador + indicador("IN_COPA") + Separador + indicador("IN_OLIMPIADA") + Separador + especial +
        Separador + (especial == QLatin1String("S") ? TextoData(dataEvento) : QString()) + Separador);
}

void TfoGravacao::LeListasEnvelope()
{
    // FIRST applies after the ordering, so at most the fifteen lowest numbers are read. Each is
    // cut to the eight-digit CNPJ root, "123456780001" to "12345678", and two funds of one root
    // enter twice.
    Comando fundos(*m_transacao, QStringLiteral("SELECT FIRST 15 NR_PF_PJ FROM FONTES "
                                                "WHERE FONTE_DK > 1 AND IN_TIPO = 0 ORDER BY NR_PF_PJ"));
    for (fundos.abre(); fundos.proximo();)
        m_valores.raizesFundos << fundos.texto(0).left(8);
    Comando operadoras(*m_transacao, QStringLiteral("SELECT FIRST 5 TPO_NR_PF_PJ FROM TB_PS_OPERADORA "
                                                    "ORDER BY TPO_NR_PF_PJ"));
    // Appended, not replaced: a second call on the same object would repeat the entries.
    for (operadoras.abre(); operadoras.proximo();)
        m_valores.operadorasPlanoSaude << operadoras.texto(0).left(12);
}
