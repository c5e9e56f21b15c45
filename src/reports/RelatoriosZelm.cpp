#include "reports/RelatoriosZelm.h"

#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "editing/FoPendencias.h"
#include "reports/AssistRelatorios.h"
#include "reports/declaracao/RelatoDeclaracao.h"
#include "reports/gerencial/RelatoGerencial.h"
#include "reports/lista/RelatoListaBeneficiarios.h"
#include "reports/totais/RelatoTotaisCodigo.h"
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

void TRelatoriosZelm::ImprimeRecibos(const QStringList &, bool, const QString &)
{
    Indisponivel(QStringLiteral("Recibo de entrega"));
}

void TRelatoriosZelm::ImprimeComprovantes(TZelm &, const QString &, bool)
{
    Indisponivel(QStringLiteral("Comprovante de rendimento"));
}

void TRelatoriosZelm::ImprimePendencias(bool visualizar)
{
    ImprimePendenciasAbertas(visualizar);
}

void TRelatoriosZelm::ImprimeTotalMensalPorCodigo(TZelm &, bool)
{
    Indisponivel(QStringLiteral("Total mensal por código"));
}

void TRelatoriosZelm::ImprimeResumoDeclaracao(TZelm &, bool)
{
    Indisponivel(QStringLiteral("Resumo da declaração"));
}
