/*
 * Forwards the report requests of the main window to the functions that build each report, adding
 * what the caller does not supply: the parent window and the catalogue, fetched through m_janela
 * at the moment of the call. Most methods share their name with a global function, and the leading
 * :: selects that one, as the member would otherwise hide it. SemDados is the exception that does
 * work of its own, with a query on the open declaration.
 */
#include "reports/RelatoriosZelm.h"

#include "editing/FoPendencias.h"
#include "reports/AssistRelatorios.h"
#include "reports/comprovantes/ImprComprovante.h"
#include "reports/declaracao/RelatoDeclaracao.h"
#include "reports/gerencial/RelatoGerencial.h"
#include "reports/lista/RelatoListaBeneficiarios.h"
#include "reports/mensal/RelatoTotalMensal.h"
#include "reports/recibo/RelatoRecibo.h"
#include "reports/resumo/RelatoResumo.h"
#include "reports/totais/RelatoTotaisCodigo.h"
#include "store/Colecao.h"
#include "store/fb/Comando.h"
#include "store/fb/Transacao.h"

TRelatoriosZelm::TRelatoriosZelm(TJanela janela) : m_janela(std::move(janela)) {}

uint8_t TRelatoriosZelm::ExecutaAssistenteRelatorios(QStringList &arquivos, TZelm &declaracao,
                                                     const QString &titulo, QString &ni)
{
    return ::ExecutaAssistenteRelatorios(m_janela.principal(), arquivos, declaracao, m_janela.catalogo(),
                                         titulo, ni);
}

// The argument is ignored: the answer comes from the declaration database that TColecao has open,
// whichever declaration is passed.
bool TRelatoriosZelm::SemDados(TZelm &)
{
    Conexao *banco = TColecao::ObtemBancoDeclaracao();
    // Without a connected database there is nothing to print, so this counts as having no data.
    if (banco == nullptr || !banco->conectada())
        return true;
    // Declared before the query so that it is destroyed after it.
    Transacao transacao(*banco, Transacao::Tipo::LeituraConfirmada);
    // RDB$DATABASE holds exactly one row, so the query gives one row when at least one EXISTS is
    // true and none otherwise. Finding no row therefore means no data.
    Comando consulta(transacao, QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE "
                                               "EXISTS (SELECT 1 FROM ZELM_ITENS WHERE E_FONTE_DK = 1) "
                                               "OR EXISTS (SELECT 1 FROM FONTES WHERE FONTE_DK > 1) "
                                               "OR EXISTS (SELECT 1 FROM TB_REMESSA) "
                                               "OR EXISTS (SELECT 1 FROM TB_PS_OPERADORA) "
                                               "OR EXISTS (SELECT 1 FROM RRA_ITEM)"));
    consulta.abre();
    return !consulta.proximo();
}

// The last flag changes its sense on the way: the caller says sintetico, and the report function
// receives the opposite.
void TRelatoriosZelm::ImprimeTotaisPorCodigo(TZelm &declaracao, bool visualizar, bool sintetico)
{
    ::ImprimeTotaisPorCodigo(declaracao, m_janela.catalogo(), visualizar, !sintetico);
}

void TRelatoriosZelm::ImprimeListaBeneficiarios(TZelm &declaracao, bool visualizar)
{
    ::ImprimeListaBeneficiarios(declaracao, m_janela.catalogo(), visualizar);
}

void TRelatoriosZelm::ImprimeRelatorioGerencial(bool visualizar)
{
    ::ImprimeRelatorioGerencial(m_janela.catalogo(), visualizar);
}

void TRelatoriosZelm::ImprimeDeclaracaoCompleta(TZelm &declaracao, bool visualizar)
{
    ::ImprimeDeclaracaoCompleta(declaracao, m_janela.catalogo(), visualizar);
}

void TRelatoriosZelm::ImprimeRecibos(const QStringList &arquivos, bool unico, const QString &arquivo)
{
    ::ImprimeRecibos(arquivos, unico, arquivo);
}

void TRelatoriosZelm::ImprimeComprovantes(TZelm &declaracao, const QString &ni, bool visualizar)
{
    ::ImprimeComprovantes(declaracao, ni, visualizar);
}

void TRelatoriosZelm::ImprimePendencias(bool visualizar)
{
    ImprimePendenciasAbertas(visualizar);
}

void TRelatoriosZelm::ImprimeTotalMensalPorCodigo(TZelm &declaracao, bool visualizar)
{
    ::ImprimeTotalMensalPorCodigo(declaracao, m_janela.catalogo(), visualizar);
}

void TRelatoriosZelm::ImprimeResumoDeclaracao(TZelm &declaracao, bool visualizar)
{
    ::ImprimeResumoDeclaracao(declaracao, m_janela.catalogo(), visualizar);
}
