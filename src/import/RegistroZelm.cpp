/*
 * Gathers the header, responsible-person and declarant lines into two calls of the same stored
 * procedure, one through the import transaction and one through the catalogue's. The RZELM line
 * resets both parameter sets, so it must come before the lines that add to them. Executa then puts
 * the stored declarant data over the file's when the declaration already exists, writes the
 * catalogue row until that has succeeded once, and writes the declaration row after it. Many
 * indicators come from the shared analysis state in TArquivoDados, not from the line.
 */
#include "import/RegistroZelm.h"

#include "domain/declaracao/Zelm.h"
#include "import/DataAccess.h"
#include "import/LinhaImportacao.h"
#include "layouts/ArquivoDados.h"
#include "store/Consulta.h"
#include "store/fb/Conexao.h"

using T = TTipoRegistro;

namespace {
QVariant Indicador(bool ligado)
{
    return ligado ? 1 : 0;
}

// Some flag columns take S or N and others 1 or 0 (Indicador), so the helper must match the
// column.
QVariant SimNao(bool ligado)
{
    return ligado ? QStringLiteral("S") : QStringLiteral("N");
}

// What the declarant and responsible-person records would set, kept from
// the stored row when the declaration already exists.
constexpr const char *ColunasDeclarante[] = {
    "NM_NM_EMPR", "IN_NATUREZADECLAR", "RESP_NO_CNPJ", "NR_EST_RESP", "RESP_PF", "NM_RESP",
    "ED_DDD",     "ED_TELEFONE",       "ED_RAMAL",     "ED_FAX",      "ED_EMAIL"};
} // namespace

TRegistroZelm::TRegistroZelm(TDataAccess &dados)
    : TRegistroTransferObject(dados, {T::RZELM, T::RESPO, T::DECPF, T::DECPJ})
{
    m_dados.IniciaTransacao();
    Registra(m_declaracao);
    Registra(m_catalogo);
    // Registra has just bound this procedure to the import transaction; the rebinding must follow
    // it, or the catalogue row would be written through the declaration's transaction.
    m_catalogo.defineTransacao(&m_dados.TransacaoCatalogo());
    // The catalogue is written by the first successful flush only.
    m_segundoPendente = true;
    ReiniciaParametros();
}

// For inputs that get the same value in both calls. ZELM_DK, SCP and ARQUIVO are set for the
// catalogue only, IN_TIPO for the declaration only.
void TRegistroZelm::Define(const char *entrada, const QVariant &valor)
{
    DefineD(entrada, valor);
    DefineC(entrada, valor);
}

void TRegistroZelm::DefineD(const char *entrada, const QVariant &valor)
{
    m_declaracao.defineParametro(QString::fromLatin1(entrada), valor);
}

void TRegistroZelm::DefineC(const char *entrada, const QVariant &valor)
{
    m_catalogo.defineParametro(QString::fromLatin1(entrada), valor);
}

void TRegistroZelm::PreencheParametros(const TLinhaI &linha)
{
    const TArquivoDados &e = TArquivoDados::ObtemInstancia();
    auto campo = [&linha](int i) { return linha.GetCampo(i); };
    // The catalogue takes the name untrimmed, so the two copies may differ in their outer blanks.
    auto nome = [&](int i) {
        DefineD("NM_NM_EMPR", campo(i).trimmed());
        DefineC("NM_NM_EMPR", campo(i));
    };
    // Outside a special situation DATA_EVENTO is not set and keeps the NULL of the reset. Within
    // one, it may still be NULL when the date could not be read, while IN_ENCERRA is 1 all the
    // same.
    auto evento = [&](const QVariant &data) {
        if (e.SituacaoEspecial) {
            Define("DATA_EVENTO", data);
            Define("IN_ENCERRA", QStringLiteral("1"));
        } else {
            Define("IN_ENCERRA", QStringLiteral("0"));
        }
    };
    switch (linha.GetTipo()) {
    case T::RZELM:
        ReiniciaParametros();
        Define("AN_RETENCA", e.AnoCalendario);
        Define("IN_RETIFIC",
               campo(3).toUpper() == QLatin1String("S") ? QStringLiteral("R") : QStringLiteral("O"));
        DefineD("IN_TIPO", 0);
        Define("NR_RECIBO", campo(4));
        // Executa replaces this null key when it finds the declaration in the catalogue.
        DefineC("ZELM_DK", QVariant());
        // Source 1 is the declaration itself, as TRegistroZelmItem::Decide takes it; fund and
        // process records later put their own key here.
        m_dados.FonteAtual = 1;
        break;
    case T::RESPO:
        // The CPF goes without its two check digits: 12345678909 is passed as 123456789.
        Define("RESP_PF", campo(1).left(9));
        DefineD("NM_RESP", campo(2).trimmed());
        DefineC("NM_RESP", campo(2));
        Define("ED_DDD", campo(3));
        Define("ED_TELEFONE", campo(4));
        Define("ED_RAMAL", campo(5));
        Define("ED_FAX", campo(6));
        Define("ED_EMAIL", campo(7));
        Define("NR_DISQUETES", 0);
        Define("NR_ESTABES", 0);
        Define("IN_LUCDIV", QStringLiteral("N"));
        Define("IN_PAGTITMIC", QStringLiteral("N"));
        break;
    case T::DECPF: {
        Define("IN_PF_PJ", QStringLiteral("1"));
        Define("NR_PF_PJ", campo(1).left(9));
        nome(2);
        Define("IN_NATUREZADECLAR", 9);
        Define("IN_REMESSA", SimNao(e.IndExterior));
        const QDate data = Data(campo(7));
        // A date that did not parse is passed as NULL, not as an invalid QDate.
        evento(data.isValid() ? QVariant(data) : QVariant());
        if (e.SituacaoEspecial)
            Define("TIPO_EVENTO", campo(8).toInt());
        Define("IN_PLANOSAUDE", Indicador(e.IndPlanoSaude));
        Define("IN_SERVICONOTARIAL", Indicador(e.IndServicosNotariais));
        Define("IN_GERACAO", 0);
        Define("RESP_NO_CNPJ", QString());
        Define("IN_OSTENSIVO", QStringLiteral("N"));
        Define("IN_ADVOGADO", 0);
        Define("IN_ADM_FC", 0);
        Define("IN_COPA", 0);
        Define("IN_OLIMPIADA", 0);
        DefineC("ARQUIVO", e.NomeBase);
        break;
    }
    case T::DECPJ: {
        Define("IN_PF_PJ", QStringLiteral("2"));
        // The CNPJ loses its two check digits: 11222333000181 is passed as 112223330001.
        Define("NR_PF_PJ", campo(1).left(12));
        nome(2);
        Define("IN_NATUREZADECLAR", campo(3).toInt());
        Define("RESP_NO_CNPJ", campo(4).left(9));
        Define("IN_OSTENSIVO", SimNao(e.IndSocioOstensivo));
        DefineC("SCP", e.IndSocioOstensivo ? QStringLiteral("V") : QStringLiteral("F"));
        Define("IN_ADVOGADO", Indicador(e.IndProcessos));
        Define("IN_ADM_FC", Indicador(e.IndFundos));
        Define("IN_REMESSA", SimNao(e.IndExterior));
        // A company's event date comes from the analysed declaration, not from this line, and is
        // text in day-first form. 30 December 1899 is day zero of OLE-style date numbers, so it
        // counts as no date.
        const QDate data = QDate::fromString(TArquivoDados::ObtemInstancia().Declaracao().GetDataEvento(),
                                             QStringLiteral("dd/MM/yyyy"));
        evento(data.isValid() && data != QDate(1899, 12, 30) ? QVariant(data) : QVariant());
        Define("IN_PLANOSAUDE", Indicador(e.IndPlanoSaude));
        Define("IN_COPA", Indicador(e.IndCopa));
        Define("IN_OLIMPIADA", Indicador(e.IndOlimpiada));
        Define("IN_SERVICONOTARIAL", 0);
        Define("IN_GERACAO", 0);
        // A company sends 0 here in each case; an individual sends field 8, and only in a special
        // situation.
        Define("TIPO_EVENTO", 0);
        DefineC("ARQUIVO", e.NomeBase);
        break;
    }
    default:
        break;
    }
}

void TRegistroZelm::MantemGuardados(Procedimento &procedimento, const Consulta &consulta)
{
    // Replaces what the file's lines put into these inputs, so it must run after they are filled
    // and before the procedure runs. The query must return a column under each listed name.
    for (const char *coluna : ColunasDeclarante)
        procedimento.defineParametro(QString::fromLatin1(coluna),
                                     consulta.campo(QString::fromLatin1(coluna)).valor());
}

bool TRegistroZelm::Executa()
{
    const TArquivoDados &e = TArquivoDados::ObtemInstancia();
    // The page that chose an existing declaration told the user that the
    // file's declarant and responsible person are not taken: what was typed
    // (accents, case, e-mail) stays.
    if (e.DeclaracaoExiste) {
        Consulta guardada(Consulta::Direcao::Unidirecional);
        guardada.defineTransacao(&m_dados.TransacaoImportacao());
        // There is no filter: the row the query opens on supplies the values. An empty result
        // leaves the file's own data in place.
        guardada.defineSql(QStringLiteral("SELECT NM_NM_EMPR, IN_NATUREZADECLAR, RESP_NO_CNPJ, NR_EST_RESP, "
                                          "RESP_PF, NM_RESP, ED_DDD, ED_TELEFONE, ED_RAMAL, ED_FAX, ED_EMAIL "
                                          "FROM ZELMS"));
        if (m_dados.AbreDataSet(guardada) && !guardada.vazia())
            MantemGuardados(m_declaracao, guardada);
    }
    if (m_segundoPendente) {
        // A declaration already in the catalogue keeps its key there, and
        // its declarant and responsible person as the catalogue holds them.
        if (e.DeclaracaoExiste) {
            Consulta consulta(Consulta::Direcao::Unidirecional);
            consulta.defineTransacao(&m_dados.TransacaoCatalogo());
            consulta.defineSql(QStringLiteral(
                "SELECT Z.ZELM_DK, Z.NM_NM_EMPR, Z.IN_NATUREZADECLAR, Z.RESP_NO_CNPJ, Z.NR_EST_RESP, "
                "Z.RESP_PF, R.NM_RESP, R.ED_DDD, R.ED_TELEFONE, R.ED_RAMAL, R.ED_FAX, R.ED_EMAIL "
                "FROM ZELMS Z LEFT JOIN RESPONSAVEIS R ON R.NR_PF = Z.RESP_PF "
                "WHERE Z.IN_PF_PJ = ? AND Z.NR_PF_PJ = ? AND Z.AN_RETENCA = ?"));
            // A declarant type other than 2 is looked up as an individual. The number is cut to 12
            // or 9 characters, exactly as PreencheParametros cuts NR_PF_PJ, or the stored row
            // would not match.
            const QString tipo = e.TipoDeclarante == 2 ? QStringLiteral("2") : QStringLiteral("1");
            consulta.defineParametro(0, tipo);
            consulta.defineParametro(1, tipo == QLatin1String("2") ? e.NiDeclarante.left(12)
                                                                   : e.NiDeclarante.left(9));
            consulta.defineParametro(2, e.AnoCalendario);
            if (m_dados.AbreDataSet(consulta) && !consulta.vazia()) {
                // Read by position, so ZELM_DK must stay first in the SELECT. Without a matching
                // row the key stays null and the file's declarant data is sent.
                DefineC("ZELM_DK", consulta.campo(0).inteiro());
                MantemGuardados(m_catalogo, consulta);
            }
        }
        // A failure here takes the store's failure path: no declaration
        // file is left without its catalogue row unreported.
        if (!Roda(m_catalogo))
            return false;
        // Cleared only after a successful run, so a later Executa tries a failed catalogue write
        // again, and one that succeeded is not repeated.
        m_segundoPendente = false;
        // A new declaration's row is committed with the end of the import,
        // so that an import that fails leaves no row naming a half-made file.
        if (e.DeclaracaoExiste)
            m_dados.ConfirmaCatalogo();
    }
    if (!Roda(m_declaracao))
        return false;
    m_dados.SalvaAlteracoesRetendo();
    return true;
}
