/*
 * Steps through the beneficiaries of a declaration and stops at each income statement that is to
 * be printed. Proximo drives the walk: Avanca puts the next beneficiary into m_beneficiario, then
 * Prepara loads the statement into the person or the company object, both built over that same
 * beneficiary, and decides whether it prints. When a number is given, a lookup in the constructor
 * replaces the list and the walk covers that beneficiary alone. What the accessors return
 * describes the current statement, so it must be read before Proximo is called again.
 */
#include "reports/comprovantes/PercursoComprovantes.h"

#include "domain/comprovantes/ComprovantePF.h"
#include "domain/comprovantes/ComprovantePJ.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/declaracao/Resumo.h"
#include "domain/declaracao/Zelm.h"
#include "store/CargaComprovantes.h"
#include "store/ColecaoBeneficiario.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "store/RraDAO.h"

#include <algorithm>

namespace {
constexpr int DigitosCpf = 11;
constexpr int DigitosCnpj = 14;
constexpr uint8_t TipoPessoaFisica = 1;
} // namespace

TPercursoComprovantes::TPercursoComprovantes(TZelm &declaracao, const QString &ni,
                                             const QString &arquivoErros)
    : m_declaracao(declaracao), m_beneficiario(std::make_unique<TBeneficiarioZelm>(&declaracao)),
      m_pf(std::make_unique<TComprovantePF>(*m_beneficiario)),
      m_pj(std::make_unique<TComprovantePJ>(*m_beneficiario)), m_unico(!ni.isEmpty())
{
    Transacao &transacao = TColecoesZelm::De(declaracao).TransacaoColecoes();
    // The statements of the whole run come set by set, so each costs no
    // query of its own.
    m_carga = std::make_unique<TCargaComprovantes>(declaracao, transacao);
    if (m_unico) {
        // A collection of the run's own, so an editor walking the
        // declaration's beneficiaries keeps its place.
        m_beneficiarios =
            std::make_unique<TColecaoBeneficiario>(transacao, TColecaoZelm::ArquivoDe(declaracao));
        m_beneficiarios->SetOrdem(TColecaoBeneficiario::PorNi);
        m_beneficiarios->SetModoSequencial(false);
        m_beneficiario->SetNiTolerante(ni);
        m_beneficiarios->CarregaBeneficiario(*m_beneficiario);
        // Avanca completes names just on the branch that reads the list, so the single beneficiary
        // gets its name here.
        CompletaNome();
    }
    m_erros.AbreEscrita(arquivoErros);
    m_itensTotal = declaracao.GetResumoTotal().QtdBeneficiarios.GetValor().parteInteira();
}

TPercursoComprovantes::~TPercursoComprovantes() = default;

// Fills in a missing name for an 11-digit number and keeps a name that is already there. The DAO
// is made at the first need and reused for the rest of the run.
void TPercursoComprovantes::CompletaNome()
{
    if (!m_beneficiario->Nome().GetTexto().isEmpty() || m_beneficiario->GetNi().size() != DigitosCpf)
        return;
    if (!m_rra)
        m_rra = std::make_unique<TkroRraDAO>(m_declaracao);
    m_beneficiario->Nome().SetTextoTolerante(
        m_rra->NomeBeneficiario(m_beneficiario->GetBase(), TipoPessoaFisica));
}

bool TPercursoComprovantes::Avanca()
{
    // The end is final: once it is reached, m_carga is not asked for another beneficiary.
    if (m_fim)
        return false;
    if (m_unico) {
        if (!m_primeiro) {
            m_fim = true;
            return false;
        }
        m_primeiro = false;
    } else if (m_carga->ProximoBeneficiario(*m_beneficiario)) {
        CompletaNome();
    } else {
        m_fim = true;
        return false;
    }
    // A number that cannot be read ends the walk, as the end of the list does.
    if (m_beneficiario->GetNi().isEmpty()) {
        m_fim = true;
        return false;
    }
    return true;
}

// Judges by one sum over the listed lines. A statement whose amounts all lie outside them gets
// false here, and Prepara then prints it only if it has accumulated income.
bool TPercursoComprovantes::ValoresPessoaFisica(const TComprovantePF &c)
{
    const TQuadroRendTributaveis &q3 = c.Quadro3();
    const TQuadroRendIsentos &q4 = c.Quadro4();
    const TQuadroTribExclusiva &q5 = c.Quadro5();
    const Dinheiro soma = q3.TotalLinha1.GetValor() + q3.TotalLinha2.GetValor() + q3.TotalLinha3.GetValor() +
                          q3.TotalLinha4.GetValor() + q3.TotalLinha5.GetValor() + q4.Linha2.GetValor() +
                          q4.Linha3.GetValor() + q4.Linha4.GetValor() + q4.Linha5.GetValor() +
                          q4.Linha6.GetValor() + q4.Abono.GetValor() + q4.BolsaMedico.GetValor() +
                          q4.VoluntarioCopa.GetValor() + q4.Contribuicoes8995.GetValor() +
                          q4.AnualOutros.GetValor() + q5.Linha1.GetValor() + q5.TotalLinha3.GetValor();
    return soma != Dinheiro();
}

// Loads the current beneficiary's statement; true when it is to print.
bool TPercursoComprovantes::Prepara()
{
    const QString ni = m_beneficiario->GetNi();
    m_pessoaFisica = ni.size() == DigitosCpf;
    TComprovante &comprovante = m_pessoaFisica ? static_cast<TComprovante &>(*m_pf) : *m_pj;
    // The two statement objects serve the whole run, so the values of the previous beneficiary
    // must go before the load.
    comprovante.Limpa();
    m_carga->CarregaComprovante(comprovante);
    // Counted before the statement is judged, so those that are skipped also move the percentage
    // on.
    m_itensLidos += comprovante.QuantidadeItens();
    // A company with contribution lines alone starts in this mode. One with both kinds starts with
    // false, and Proximo switches it for the second pass.
    m_in4 = !m_pessoaFisica && m_pj->TemIn4() && !m_pj->TemOutros();

    const qsizetype declarante = m_declaracao.GetContribuinte().GetNi().size();
    const bool rra = m_pessoaFisica && m_pf->TemRra();
    // An 11-digit declarant gives no company statements, and a declarant with neither 11 nor 14
    // digits gives none at all, except that a person's accumulated income overrides both.
    const bool semComprovante = !comprovante.PossuiDados() || (declarante == DigitosCpf && !m_pessoaFisica) ||
                                (declarante != DigitosCpf && declarante != DigitosCnpj);
    if (semComprovante && !rra)
        return false;
    if ((!m_pessoaFisica && m_pj->PodeImprimir()) || (m_pessoaFisica && ValoresPessoaFisica(*m_pf)) || rra)
        return true;
    // Reached when there is data but nothing printable. The count below goes up even if the list
    // file is not open.
    if (m_erros.Aberto())
        m_erros.GravaLinha(m_beneficiario->GetNiFormatado() + u';' + m_beneficiario->Nome().GetTexto());
    ++m_naoImpressos;
    return false;
}

int TPercursoComprovantes::Percentual() const
{
    if (m_itensTotal <= 0)
        return 0;
    // Multiplying first keeps the fraction: 50 items of 200 give 5000 / 200 = 25, where 50 / 200
    // would give 0.
    return static_cast<int>(std::min<int64_t>(100, m_itensLidos * 100 / m_itensTotal));
}

bool TPercursoComprovantes::Proximo()
{
    // Tested before the second pass so that a postponed statement returns in the mode it had:
    // after Adia on the first pass of a company with both kinds, m_in4 is still false and
    // m_repeteIn4 still waits.
    if (m_adiado) {
        m_adiado = false;
        return true;
    }
    if (m_repeteIn4) {
        m_repeteIn4 = false;
        m_in4 = true;
        return true;
    }
    while (Avanca()) {
        if (Prepara()) {
            m_repeteIn4 = !m_pessoaFisica && !m_in4 && m_pj->TemIn4();
            m_algoImpresso = true;
            return true;
        }
    }
    return false;
}
