/*
 * Moves payments between a view and the payments table. The constructor loads the choices and
 * installs the handlers; after that, each insert, change or check copies the view's fields into
 * the single m_valor before using it. A payment's beneficiary key comes not from the view but from
 * the last CarregaValores call, which must therefore precede any insert or change.
 */
#include "annexes/payments_abroad/ValoresRemessaControlador.h"

#include "annexes/payments_abroad/ValoresRemessaVisao.h"
#include "domain/anexos/Remessa.h"
#include "domain/declaracao/CodigoRetencao.h"
#include "domain/declaracao/Zelm.h"
#include "store/TabelasRemessaDAO.h"
#include "store/ValorRemessaDAO.h"

TkroValoresRemessaControlador::TkroValoresRemessaControlador(IkroValoresRemessaVisao &visao,
                                                             TkroRemessa &remessa)
    : m_visao(visao), m_remessa(remessa)
{
    m_valor.SetRemessa(&m_remessa);
    m_dao = std::make_unique<TkroValorRemessaDAO>(*m_visao.GetDeclaracao());
    CarregaCodigos();
    CarregaTiposRendimento();
    CarregaFormasTributacao();
    m_visao.SetAoIncluir([this] { Inclui(); });
    m_visao.SetAoAlterar([this] { Altera(); });
    m_visao.SetAoExcluir([this] { Exclui(); });
    m_visao.SetAoValidarCampo([this](uint8_t campo) { ValidaCampo(campo); });
}

TkroValoresRemessaControlador::~TkroValoresRemessaControlador() = default;

// Only the codes the declarant's nature admits, and the funds' codes only
// for a declarant that administers funds.
void TkroValoresRemessaControlador::CarregaCodigos()
{
    const TZelm &declaracao = *m_visao.GetDeclaracao();
    // Makes a one-character digit to look for in the code's list of natures: nature 3 becomes '3',
    // and a code listing "13" is kept. This holds only for natures 0 to 9.
    const QChar natureza(u'0' + declaracao.GetCodigoNatureza());
    TkroCdRetencaoRemessaDAO dao(declaracao);
    for (const auto &codigo : dao.ListaCodigos()) {
        if (!codigo->GetNatDeclarante().contains(natureza))
            continue;
        // Annex "S" marks the funds' codes.
        if (!declaracao.GetAdministradoraFundos() && codigo->GetAnexo() == QLatin1String("S"))
            continue;
        m_visao.AdicionaCdRetencao(*codigo);
    }
}

void TkroValoresRemessaControlador::CarregaTiposRendimento()
{
    TkroTipoRendimentoDAO dao(*m_visao.GetDeclaracao());
    for (const TkroTipoRendimento &tipo : dao.ListaTipos())
        m_visao.AdicionaTipoRendimento(tipo);
}

void TkroValoresRemessaControlador::CarregaFormasTributacao()
{
    TkroFormaTributacaoDAO dao(*m_visao.GetDeclaracao());
    for (const TkroFormaTributacao &forma : dao.ListaFormas())
        m_visao.AdicionaFormaTributacao(forma);
}

void TkroValoresRemessaControlador::CarregaValores(int32_t idRemessa)
{
    m_idRemessa = idRemessa;
    // Cleared first because AdicionaValores may append to the rows already there, which would mix
    // two beneficiaries' payments.
    m_visao.LimpaValores();
    m_visao.AdicionaValores(m_dao->ListaLinhas(idRemessa));
    m_visao.AjustaPeriodo();
}

void TkroValoresRemessaControlador::LimpaValores()
{
    m_visao.LimpaValores();
}

void TkroValoresRemessaControlador::HabilitaValores(bool habilita)
{
    m_visao.HabilitaValores(habilita);
}

void TkroValoresRemessaControlador::LeVisao()
{
    m_valor.SetId(m_visao.GetId());
    m_valor.SetData(m_visao.GetData());
    m_valor.SetCdRetencao(m_visao.GetCdRetencao());
    m_valor.SetCdTipoRendimento(m_visao.GetCdTipoRendimento());
    m_valor.SetCdFormaTributacao(m_visao.GetCdFormaTributacao());
    m_valor.SetVlIrrf(m_visao.GetIrrf());
    m_valor.SetVlRendimentoPago(m_visao.GetValorPago());
    m_valor.SetIdRemessa(m_idRemessa);
    // Points the payment at the shared beneficiary, so it follows what the beneficiaries'
    // controller last read from the window.
    m_valor.SetRemessa(&m_remessa);
}

void TkroValoresRemessaControlador::Inclui()
{
    LeVisao();
    // The new key goes back to the view, which is how the caller that asked for the insert learns
    // it. Without a key the view's id is left as it was.
    if (const std::optional<int32_t> id = m_dao->Inclui(m_valor))
        m_visao.SetId(*id);
}

void TkroValoresRemessaControlador::Altera()
{
    LeVisao();
    m_dao->Atualiza(m_valor);
}

void TkroValoresRemessaControlador::Exclui()
{
    // Only the key is needed, so m_valor is not refreshed.
    m_dao->Exclui(m_visao.GetId());
}

void TkroValoresRemessaControlador::ValidaCampo(uint8_t campo)
{
    LeVisao();
    m_valor.ValidaCampo(campo);
    // Only the first error is shown, even if the check found several.
    if (!m_valor.SemErros())
        m_visao.MostraErro(*m_valor.PrimeiroErro());
}
