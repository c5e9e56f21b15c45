/*
 * Writes payments through stored procedures and reads them back through a query. Inserting and
 * updating share one helper that turns the payment's texts into typed parameters, so both refuse
 * the same unreadable texts. A write confirms the transaction only after the procedure has run
 * successfully. Reading goes through ListaLinhas, and ListaValores builds objects on top of its
 * rows.
 */
#include "store/ValorRemessaDAO.h"

#include "domain/anexos/ValorRemessa.h"
#include "domain/verificacao/VerificaAnexos.h"
#include "store/VerificaAnexosLeitura.h"

#include <QDate>

namespace {

const QDate DataZero(1899, 12, 30);

// Converts all the texts before binding the first field, so a false return leaves none of these
// parameters set. The caller must then not execute the procedure.
bool DefineCampos(Procedimento &procedimento, const TkroValorRemessa &valor)
{
    QDate data = DataZero;
    if (!valor.GetData().isEmpty()) {
        // An impossible day such as 31/02/2020 gives an invalid date and refuses the payment; only
        // an empty text falls back to DataZero.
        data = QDate::fromString(valor.GetData(), QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid())
            return false;
    }
    bool tipoLido = false;
    bool formaLida = false;
    // An empty code does not convert either, so it refuses the payment instead of being stored as
    // 0.
    const int tipo = valor.GetCdTipoRendimento().toInt(&tipoLido);
    const int forma = valor.GetCdFormaTributacao().toInt(&formaLida);
    const std::optional<Dinheiro> pago = Dinheiro::leTexto(valor.GetVlRendimentoPago());
    const std::optional<Dinheiro> irrf = Dinheiro::leTexto(valor.GetVlIrrf());
    if (!tipoLido || !formaLida || !pago || !irrf)
        return false;
    procedimento.defineParametro(QStringLiteral("TVRE_DATA"), data);
    procedimento.defineParametro(QStringLiteral("TVRE_CD_RETENCAO"), valor.GetCdRetencao());
    procedimento.defineParametro(QStringLiteral("TVRE_CD_TIPO_RENDIMENTO"), tipo);
    procedimento.defineParametro(QStringLiteral("TVRE_CD_FORMA_TRIBUTACAO"), forma);
    procedimento.defineParametro(QStringLiteral("TVRE_VL_RENDIMENTO_PAGO"), *pago);
    procedimento.defineParametro(QStringLiteral("TVRE_VL_IRRF"), *irrf);
    procedimento.defineParametro(QStringLiteral("TREM_ID"), valor.GetIdRemessa());
    return true;
}

} // namespace

std::optional<int32_t> TkroValorRemessaDAO::Inclui(const TkroValorRemessa &valor)
{
    Procedimento procedimento(QStringLiteral("INCLUI_VL_REMESSA"));
    Vincula(procedimento);
    // The short circuit keeps the procedure from running when a field does not read.
    if (!DefineCampos(procedimento, valor) || !Executa(procedimento))
        return std::nullopt;
    const int32_t id = procedimento.saida(QStringLiteral("TVRE_ID_O")).inteiro();
    m_transacao.confirmaRetendo();
    return id;
}

bool TkroValorRemessaDAO::Atualiza(const TkroValorRemessa &valor)
{
    Procedimento procedimento(QStringLiteral("ATUALIZAR_VL_REMESSA"));
    Vincula(procedimento);
    // The key selects the row to change; DefineCampos does not bind it.
    procedimento.defineParametro(QStringLiteral("TVRE_ID"), valor.GetId());
    if (!DefineCampos(procedimento, valor) || !Executa(procedimento))
        return false;
    m_transacao.confirmaRetendo();
    return true;
}

bool TkroValorRemessaDAO::Exclui(int32_t id)
{
    Procedimento procedimento(QStringLiteral("EXCLUI_VL_REMESSA"));
    Vincula(procedimento);
    procedimento.defineParametro(QStringLiteral("TVRE_ID"), id);
    if (!Executa(procedimento))
        return false;
    m_transacao.confirmaRetendo();
    return true;
}

// The rows are read in full first, then each becomes an object owned by the returned vector.
std::vector<std::unique_ptr<TkroValorRemessa>> TkroValorRemessaDAO::ListaValores(int32_t idRemessa)
{
    std::vector<std::unique_ptr<TkroValorRemessa>> valores;
    for (const TLinhaValorRemessa &linha : ListaLinhas(idRemessa)) {
        auto valor = std::make_unique<TkroValorRemessa>();
        valor->CarregaLinha(linha);
        // Set after CarregaLinha so that the payment carries the key that was asked for.
        valor->SetIdRemessa(idRemessa);
        valores.push_back(std::move(valor));
    }
    return valores;
}

std::vector<TLinhaValorRemessa> TkroValorRemessaDAO::ListaLinhas(int32_t idRemessa)
{
    std::vector<TLinhaValorRemessa> linhas;
    m_transacao.garanteAtiva();
    TLeituraConsulta<TLinhaValorRemessa> leitura(*this, m_transacao, SqlValoresRemessa(),
                                                 QVariantList{idRemessa}, LeLinhaValorRemessa);
    // The same row object is moved from and handed back to Proxima, so LeLinhaValorRemessa must
    // fill every field on each turn.
    for (TLinhaValorRemessa linha; leitura.Proxima(linha);)
        linhas.push_back(std::move(linha));
    return linhas;
}
