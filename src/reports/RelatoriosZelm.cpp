#include "reports/RelatoriosZelm.h"

#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "editing/FoPendencias.h"
#include "reports/AssistRelatorios.h"
#include "reports/comprovantes/ImprComprovante.h"
#include "reports/declaracao/RelatoDeclaracao.h"
#include "reports/gerencial/RelatoGerencial.h"
#include "reports/mensal/RelatoTotalMensal.h"
#include "reports/resumo/RelatoResumo.h"
#include "reports/recibo/RelatoRecibo.h"
#include "store/Colecao.h"
#include "store/fb/Comando.h"
#include "store/fb/Transacao.h"

namespace {
void Indisponivel(const QString &relatorio)
{
    MostraMensagem(TRelatoriosZelm::TextoIndisponivel(relatorio), TErro::Informacao, TErro::BotoesOk, 0);
}
} // namespace

TRelatoriosZelm::TRelatoriosZelm(TJanela janela) : m_janela(std::move(janela)) {}

QString TRelatoriosZelm::TextoIndisponivel(const QString &relatorio)
{
    return QStringLiteral("O relatório \"%1\" ainda não está disponível nesta versão.").arg(relatorio);
}

uint8_t TRelatoriosZelm::ExecutaAssistenteRelatorios(QStringList &arquivos, TZelm &declaracao,
                                                     const QString &titulo, QString &ni)
{
    return ::ExecutaAssistenteRelatorios(m_janela.principal(), arquivos, declaracao, m_janela.catalogo(),
                                         titulo, ni);
}

bool TRelatoriosZelm::SemDados(TZelm &)
{
    Conexao *banco = TColecao::ObtemBancoDeclaracao();
    if (banco == nullptr || !banco->conectada())
        return true;
    Transacao transacao(*banco, Transacao::Tipo::LeituraConfirmada);
    Comando consulta(transacao, QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE "
                                               "EXISTS (SELECT 1 FROM ZELM_ITENS WHERE E_FONTE_DK = 1) "
                                               "OR EXISTS (SELECT 1 FROM FONTES WHERE FONTE_DK > 1) "
                                               "OR EXISTS (SELECT 1 FROM TB_REMESSA) "
                                               "OR EXISTS (SELECT 1 FROM TB_PS_OPERADORA) "
                                               "OR EXISTS (SELECT 1 FROM RRA_ITEM)"));
    consulta.abre();
    return !consulta.proximo();
}

void TRelatoriosZelm::ImprimeTotaisPorCodigo(TZelm &, bool, bool sintetico)
{
    Indisponivel(sintetico ? QStringLiteral("Totais por código - Sintético")
                           : QStringLiteral("Totais por código - Analítico"));
}

void TRelatoriosZelm::ImprimeListaBeneficiarios(TZelm &, bool)
{
    Indisponivel(QStringLiteral("Lista de beneficiários"));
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
