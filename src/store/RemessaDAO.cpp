/*
 * Writes, lists and counts the remittance records of a declaration, and looks for duplicates. Each
 * write creates its procedure, ties it to the shared transaction with Vincula, sets the inputs,
 * runs it and commits while retaining the transaction; a failure is reported in the return value
 * before the commit is reached. Reads first make sure that the transaction is active and then go
 * row by row through the reading helpers. Inclui and Atualiza share DefineCampos, so a new column
 * has to be added there for both.
 */
#include "store/RemessaDAO.h"

#include "domain/anexos/Remessa.h"
#include "domain/verificacao/VerificaAnexos.h"
#include "store/VerificaAnexosLeitura.h"

namespace {

// The columns every write sends, but the key.
bool DefineCampos(Procedimento &procedimento, const TkroRemessa &remessa)
{
    // The record keeps the country as text but the procedure gets a number. Text that does not
    // convert, the empty one included, stops the write before any input is set here.
    bool numero = false;
    const int pais = remessa.GetCdPais().toInt(&numero);
    if (!numero)
        return false;
    const TLinhaRemessa linha = remessa.Linha();
    // Sets a text input by its column name.
    const auto texto = [&procedimento](const char *coluna, const QString &valor) {
        procedimento.defineParametro(QLatin1String(coluna), valor);
    };
    texto("TREM_NIF", linha.nif);
    procedimento.defineParametro(QStringLiteral("TREM_CD_PAIS"), pais);
    texto("TREM_IN_TIPO_BENEFICIARIO", linha.tipoBeneficiario);
    texto("TREM_IN_BENEF_DISPENSA_NIF", linha.benefDispensaNif);
    texto("TREM_IN_PAIS_DISPENSA_NIF", linha.paisDispensaNif);
    // An empty kind is sent as "0", so the procedure does not receive an empty text.
    texto("TREM_IN_PF_PJ", linha.inPfPj.isEmpty() ? QStringLiteral("0") : linha.inPfPj);
    texto("TREM_NI", linha.ni);
    texto("TREM_NOME", linha.nome.trimmed());
    texto("TREM_CD_REL_FONTE_BENEFICIARIO", linha.relacao);
    texto("TREM_LOGRADOURO", linha.logradouro);
    texto("TREM_NUMERO", linha.numero);
    texto("TREM_COMPLEMENTO", linha.complemento);
    texto("TREM_BAIRRO", linha.bairro);
    texto("TREM_CX_POSTAL", linha.cxPostal);
    texto("TREM_CIDADE", linha.cidade);
    texto("TREM_TELEFONE", linha.telefone);
    texto("TREM_ESTADO", linha.estado);
    return true;
}

} // namespace

std::optional<int32_t> TkroRemessaDAO::Inclui(const TkroRemessa &remessa)
{
    Procedimento procedimento(QStringLiteral("INCLUI_REMESSA"));
    Vincula(procedimento);
    // No value stands for both a country that is no number and a procedure that did not run. The
    // order matters: with the inputs incomplete the procedure must not run.
    if (!DefineCampos(procedimento, remessa) || !Executa(procedimento))
        return std::nullopt;
    // The new key is taken from the procedure's output row before the commit.
    const int32_t id = procedimento.saida(QStringLiteral("TREM_ID_O")).inteiro();
    m_transacao.confirmaRetendo();
    return id;
}

bool TkroRemessaDAO::Atualiza(const TkroRemessa &remessa)
{
    Procedimento procedimento(QStringLiteral("ATUALIZAR_REMESSA"));
    Vincula(procedimento);
    // DefineCampos leaves the key out because an insert has none to send.
    procedimento.defineParametro(QStringLiteral("TREM_ID"), remessa.GetId());
    if (!DefineCampos(procedimento, remessa) || !Executa(procedimento))
        return false;
    m_transacao.confirmaRetendo();
    return true;
}

bool TkroRemessaDAO::Exclui(int32_t id)
{
    Procedimento procedimento(QStringLiteral("EXCLUI_REMESSA"));
    Vincula(procedimento);
    procedimento.defineParametro(QStringLiteral("TREM_ID"), id);
    // Without a successful run there is nothing to commit, and the caller learns of it from the
    // false.
    if (!Executa(procedimento))
        return false;
    m_transacao.confirmaRetendo();
    return true;
}

std::vector<std::unique_ptr<TkroRemessa>> TkroRemessaDAO::ListaRemessas()
{
    std::vector<std::unique_ptr<TkroRemessa>> remessas;
    m_transacao.garanteAtiva();
    TLeituraConsulta<TLinhaRemessa> leitura(
        *this, m_transacao, QStringLiteral("SELECT * FROM CONSULT_TODAS_REMESSA"), {}, LeLinhaRemessa);
    // One row variable is refilled at each step, and CarregaLinha passes its content to a new
    // object before the next read. Names lose their outer blanks, as they do when written.
    for (TLinhaRemessa linha; leitura.Proxima(linha);) {
        linha.nome = linha.nome.trimmed();
        auto remessa = std::make_unique<TkroRemessa>();
        remessa->CarregaLinha(linha);
        remessas.push_back(std::move(remessa));
    }
    return remessas;
}

// Tells whether a row with the same country, beneficiary kind and NIF is stored. The key is not
// compared, so a record already saved finds its own row as well.
bool TkroRemessaDAO::JaExiste(const TkroRemessa &remessa)
{
    bool numero = false;
    const int pais = remessa.GetCdPais().toInt(&numero);
    // DefineCampos refuses such a country too, so a record like this could not have been written
    // from here.
    if (!numero)
        return false;
    // NIFs compared as the delivery file writes them: two that differ only
    // in letter case would be one line written twice.
    const QString nif = TkroRemessa::NifComoGravado(remessa.GetNif());
    // Without a NIF (waived) nothing tells two beneficiaries apart here, as
    // in the sheet's own check.
    if (nif.isEmpty())
        return false;
    m_transacao.garanteAtiva();
    // The database narrows the rows by country and kind. The NIF is compared in the loop, because
    // its written form comes from NifComoGravado and both sides must pass through it.
    TLeituraConsulta<QString> nifs(
        *this, m_transacao,
        QStringLiteral(
            "SELECT TREM_NIF FROM TB_REMESSA WHERE TREM_CD_PAIS = ? AND TREM_IN_TIPO_BENEFICIARIO = ?"),
        {pais, remessa.GetInTipoBeneficiario()},
        [](const Consulta &consulta, QString &lido) { lido = consulta.campo(0).texto(); });
    for (QString lido; nifs.Proxima(lido);) {
        // The first match settles the answer, and the remaining rows are not read.
        if (TkroRemessa::NifComoGravado(lido) == nif)
            return true;
    }
    return false;
}

int32_t TkroRemessaDAO::Total()
{
    // As in the other reads, the transaction is made active before the query uses it.
    m_transacao.garanteAtiva();
    return ContaLinhas(*this, m_transacao, QStringLiteral("SELECT COUNT(*) AS TOTAL FROM TB_REMESSA"));
}
