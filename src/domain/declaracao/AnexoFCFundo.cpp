/*
 * Checks one fund or club: first its identification, then a clash with a known operator, then its
 * items one by one. Each stage writes its findings into the caller's list, which works as a
 * scratch pad: they are handed to the panel and the list is emptied before the next stage fills
 * it. Findings also clear the declaration's mark that its funds have nothing pending, even when
 * they are warnings the panel hides. The counter belongs to the caller and goes on from the value
 * it arrives with.
 */
#include "domain/declaracao/AnexoFC.h"

#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erros.h"
#include "domain/verificacao/ConsultaFontes.h"
#include "domain/verificacao/QuadroVerifica.h"

namespace {

constexpr int32_t RitmoProgresso = 100;

const QString LinhaIdentificacaoFundo = QStringLiteral("10Identificação do fundo ou clube de investimento");
const QString LinhaBeneficiariosFundo = QStringLiteral("10Beneficiários do fundo ou clube de investimento");
const QString LinhaBeneficiarios = QStringLiteral("10Beneficiários");

} // namespace

void TAnexoFC::Verifica(TErros &lista, IQuadroVerifica &quadro, int32_t &contador, IConsultaFontes &fontes,
                        IBuscaFundoRaiz &fundos)
{
    const std::unique_ptr<IItensFonte> itens = fontes.ItensSomenteLeitura(*this);
    // Latch shared by all stages, so the fund's title appears at most once, whichever stage needs
    // it first.
    bool tituloEscrito = false;
    const auto escreveTitulo = [&] {
        if (!tituloEscrito)
            quadro.AdicionaTituloFundo(m_declarante->GetNiFormatado(), m_declarante->Nome().GetTexto());
        tituloEscrito = true;
    };
    const auto transfere = [&] {
        quadro.TransfereErros(lista);
        lista.Limpa();
    };
    // Only hidden warnings: nothing will show under a heading.
    const auto soAvisosOcultos = [&] { return lista.SemErros() && !quadro.MostraAvisos(); };

    lista.Limpa();
    ValidaIdentificacao(&lista);
    if (lista.Count() > 0) {
        m_declaracao->SetFundosSemPendencias(false);
        if (!soAvisosOcultos()) {
            escreveTitulo();
            quadro.AdicionaLinha(LinhaIdentificacaoFundo);
        }
        transfere();
    }

    VerificaOperadora(&lista, fontes.OperadoraJaExiste(m_declarante->GetBase()));
    if (lista.Count() > 0) {
        m_declaracao->SetFundosSemPendencias(false);
        escreveTitulo();
        transfere();
    }

    TZelmItem item(*m_declaracao, *this);
    item.SetItemProcesso(m_declaracao->GetTipoAnexo());
    bool temItens = false;
    bool primeiroComAchados = true;
    // The stop is tested first, so that no further item is loaded after it.
    while (!quadro.Interrompida() && itens->CarregaProximo(item)) {
        temItens = true;
        if (++contador % RitmoProgresso == 0) {
            quadro.SetVerificados(contador);
            quadro.ProcessaMensagens();
        }
        item.Verifica(&lista, fundos);
        VerificaBeneficiario(&lista, item);
        // A stop noticed here clears the mark even if this item is clean, since the rest stays
        // unchecked.
        if (lista.Count() > 0 || quadro.Interrompida()) {
            m_declaracao->SetFundosSemPendencias(false);
            escreveTitulo();
            if (!soAvisosOcultos() && primeiroComAchados) {
                quadro.AdicionaLinha(LinhaBeneficiariosFundo);
                primeiroComAchados = false;
            }
            transfere();
            quadro.SetVerificados(contador);
        }
        lista.Limpa();
    }

    // A stop before the first load also leaves temItens false, and that must not be reported as a
    // fund without beneficiaries.
    if (!temItens && !quadro.Interrompida()) {
        m_declaracao->SetFundosSemPendencias(false);
        escreveTitulo();
        VerificaSemBeneficiarios(&lista);
        quadro.AdicionaLinha(LinhaBeneficiarios);
        transfere();
    }
    // Brings the display up to date: after 250 items without findings, counted from zero, it would
    // still show 200.
    quadro.SetVerificados(contador);
}
