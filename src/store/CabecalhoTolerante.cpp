/*
 * Copies one header row into a declaration, which is cleared first and then filled group by group:
 * identity by type of person, indicators, event, nature, file and responsible person. Text goes
 * mostly through the lenient setters, and missing values become defaults or are skipped. The row
 * itself is only read, so the caller must have it positioned on the record beforehand.
 */
#include "store/CabecalhoTolerante.h"

#include "domain/declaracao/Zelm.h"
#include "store/fb/Comando.h"

#include <QDate>

namespace {
// Lengths without the check digits: a CPF has 9 digits before its last two, a CNPJ 12, of which
// the first 8 are the root shared by all branches.
constexpr int LarguraCpf = 9;
constexpr int LarguraCnpj = 12;
constexpr int LarguraRaiz = 8;
constexpr size_t NaturezaPadrao = 8;
// Day zero of the Delphi date count; an event date must lie after it to count as one.
const QDate DataZero(1899, 12, 30);
} // namespace

void CarregaCabecalhoTolerante(const Comando &linha, TZelm &declaracao, const QString &arquivo)
{
    const auto campo = [&linha](const char *nome) { return linha.campo(QString::fromLatin1(nome)); };
    declaracao.Limpa();
    declaracao.SetAnoCalendarioTolerante(campo("AN_RETENCA").texto());
    const QString retificadora = campo("IN_RETIFIC").texto();
    declaracao.SetTipoDeclaracaoTolerante(retificadora.isEmpty() ? QStringLiteral("O") : retificadora);
    declaracao.SetSituacaoEspecial(!campo("IN_ENCERRA").nulo() && campo("IN_ENCERRA").inteiro() != 0);
    declaracao.SetNumeroDisquetes(campo("NR_DISQUETES").inteiro());
    declaracao.SetNumeroEstabelecimentos(campo("NR_ESTABES").inteiro());

    const QString tipo = campo("IN_PF_PJ").texto();
    const QString ni = campo("NR_PF_PJ").texto();
    TContribuinte &contribuinte = declaracao.GetContribuinte();
    // "1" takes the number as a CPF and "2" as a CNPJ; any other value leaves names and numbers as
    // Limpa left them. A stored 12345678900 is cut to 123456789 in the first case.
    if (tipo == QStringLiteral("1")) {
        contribuinte.SetBaseTolerante(ni.left(LarguraCpf));
        contribuinte.Nome().SetTextoTolerante(campo("NM_NM_EMPR").texto());
        declaracao.GetNiEstabelecimento().SetBaseTolerante(ni.left(LarguraCpf));
    } else if (tipo == QStringLiteral("2")) {
        contribuinte.SetBaseTolerante(ni.left(LarguraCnpj));
        contribuinte.Nome().SetTextoTolerante(campo("NM_NM_EMPR").texto());
        declaracao.GetRespCnpj().SetBaseTolerante(campo("RESP_NO_CNPJ").texto());
        const QString filial = campo("NR_EST_RESP").texto();
        // An empty branch or "0000" means the declarant's own number. Otherwise the branch follows
        // the root: 112223330001 with branch 0002 gives 112223330002.
        const bool matriz = filial.isEmpty() || filial == QStringLiteral("0000");
        declaracao.GetNiEstabelecimento().SetBaseTolerante(matriz ? ni.left(LarguraCnpj)
                                                                  : ni.left(LarguraRaiz) + filial);
    }
    // Every indicator the catalogue's row carries: the list of declarations
    // and the import wizard read them from there until the declaration is
    // next opened.
    const auto ligado = [&campo](const char *nome) { return campo(nome).inteiro() == 1; };
    // The columns use two codings, a number 1 or a letter S, so each one must be read with the
    // matching lambda; any other value counts as off.
    const auto sim = [&campo](const char *nome) { return campo(nome).texto() == QStringLiteral("S"); };
    declaracao.SetAdministradoraFundos(ligado("IN_ADM_FC"));
    declaracao.SetDepositariaJudicial(ligado("IN_ADVOGADO"));
    declaracao.SetPlanoSaude(ligado("IN_PLANOSAUDE"));
    declaracao.SetServicoNotarial(ligado("IN_SERVICONOTARIAL"));
    declaracao.SetCopa(ligado("IN_COPA"));
    declaracao.SetOlimpiada(ligado("IN_OLIMPIADA"));
    declaracao.SetRemessa(sim("IN_REMESSA"));
    declaracao.SetLucrosDividendos(sim("IN_LUCDIV"));
    declaracao.SetPagamentoTitularMicro(sim("IN_PAGTITMIC"));
    declaracao.SetSocioOstensivo(sim("IN_OSTENSIVO"));
    declaracao.GetNrRecibo().SetTextoTolerante(campo("NR_RECIBO").texto());
    const QDate evento = campo("DATA_EVENTO").data();
    // 30/12/1899 gives an empty text, while 31/12/1899 is kept and written day first.
    declaracao.SetDataEvento(
        evento.isValid() && evento > DataZero ? evento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    // Zero means no event type, and the value left by Limpa stands.
    if (campo("TIPO_EVENTO").inteiro() != 0)
        declaracao.SetTipoEvento(static_cast<int16_t>(campo("TIPO_EVENTO").inteiro()));

    const auto &naturezas = declaracao.GetNaturezas().Lista();
    // Null becomes -1 so that it fails the range test below; read as a number it could pass for 0,
    // which is a valid index.
    const int natureza = campo("IN_NATUREZADECLAR").nulo() ? -1 : campo("IN_NATUREZADECLAR").inteiro();
    const bool conhecida = natureza >= 0 && natureza < static_cast<int>(naturezas.size());
    // The fallback index is not tested against the size, so the list needs at least nine entries.
    declaracao.SetNaturezaTolerante(&naturezas[conhecida ? static_cast<size_t>(natureza) : NaturezaPadrao]);

    declaracao.SetDataGeracao(campo("DATA_GERA").dataHora());
    declaracao.SetChave(QString());
    declaracao.SetArquivo(arquivo);

    const QString cpfResponsavel = campo("RESP_PF").texto();
    // Without a number the name and contact columns are ignored too, even when filled.
    if (!cpfResponsavel.isEmpty()) {
        TResponsavel &responsavel = declaracao.GetResponsavel();
        responsavel.SetBaseTolerante(cpfResponsavel);
        responsavel.Nome().SetTextoTolerante(campo("NM_RESP").texto());
        responsavel.Fone().Ddd().SetTextoTolerante(campo("ED_DDD").texto());
        responsavel.Fone().Numero().SetTextoTolerante(campo("ED_TELEFONE").texto());
        responsavel.Fone().Ramal().SetTextoTolerante(campo("ED_RAMAL").texto());
        // The phone and the fax take their area code from the same column.
        responsavel.Fax().Ddd().SetTextoTolerante(campo("ED_DDD").texto());
        responsavel.Fax().Numero().SetTextoTolerante(campo("ED_FAX").texto());
        responsavel.Email().SetTextoTolerante(campo("ED_EMAIL").texto());
    }
}
