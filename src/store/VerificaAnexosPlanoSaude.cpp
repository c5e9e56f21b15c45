/*
 * Reads a declaration's health-plan data for checking: the operators, the holders under one
 * operator and the dependants under one holder. Each listing hands back a reader whose query has
 * already been opened, and the lambda given with it copies the current row into a plain struct
 * when Proxima finds one. The walk goes down by key, an operator's id feeding Titulares and a
 * holder's id feeding Dependentes. Everything runs in the declaration's source transaction, which
 * this object only borrows.
 */
#include "store/VerificaAnexos.h"

#include "domain/declaracao/Zelm.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "store/VerificaAnexosLeitura.h"

TConsultaPlanoSaudeZelm::TConsultaPlanoSaudeZelm(TZelm &declaracao)
{
    // Only the address is kept, so the transaction must outlive this object and the readers it
    // hands out.
    m_transacaoDeclaracao = &TColecoesZelm::De(declaracao).TransacaoFontes();
    AbreBancoDeclaracao(TColecaoZelm::NomeArquivo(declaracao), false);
}

void TConsultaPlanoSaudeZelm::AbreConsulta(Consulta &consulta)
{
    consulta.fecha();
    AbreDataSet(consulta);
}

int32_t TConsultaPlanoSaudeZelm::TotalOperadoras()
{
    // An executed procedure: its output is the row.
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(m_transacaoDeclaracao);
    consulta.defineSql(QStringLiteral("EXECUTE PROCEDURE CONSULT_PS_OPERADORA_TOTAL"));
    // A failed run counts as no operators; TOTAL is read only after success.
    if (!ExecutaConsulta(consulta))
        return 0;
    return consulta.campo(QStringLiteral("TOTAL")).inteiro();
}

std::unique_ptr<ILeituraAnexo<TLinhaOperadora>> TConsultaPlanoSaudeZelm::Operadoras()
{
    return std::make_unique<TLeituraConsulta<TLinhaOperadora>>(
        *this, *m_transacaoDeclaracao, QStringLiteral("SELECT * FROM CONSULT_TODAS_OPERADORAS"),
        QVariantList{}, [](const Consulta &consulta, TLinhaOperadora &linha) {
            linha.id = consulta.campo(QStringLiteral("TPO_ID")).inteiro();
            linha.inPfPj = consulta.campo(QStringLiteral("TPO_IN_PF_PJ")).texto();
            linha.nrPfPj = consulta.campo(QStringLiteral("TPO_NR_PF_PJ")).texto();
            linha.registroAns = consulta.campo(QStringLiteral("TPO_REGISTRO_ANS")).texto();
            linha.nome = consulta.campo(QStringLiteral("NM_NM_EMPR")).texto();
        });
}

std::unique_ptr<ILeituraAnexo<TLinhaTitular>> TConsultaPlanoSaudeZelm::Titulares(int32_t idOperadora)
{
    // Each call makes a reader with a query of its own, so the holders can stay open while
    // Dependentes is read for each of them.
    return std::make_unique<TLeituraConsulta<TLinhaTitular>>(
        *this, *m_transacaoDeclaracao, QStringLiteral("SELECT * FROM CONSULT_TITULAR_POR_OPERADORA(?)"),
        QVariantList{idOperadora}, [](const Consulta &consulta, TLinhaTitular &linha) {
            linha.id = consulta.campo(QStringLiteral("TPT_ID")).inteiro();
            linha.inPfPj = consulta.campo(QStringLiteral("TPT_IN_PF_PJ")).texto();
            linha.nrPfPj = consulta.campo(QStringLiteral("TPT_NR_PF_PJ")).texto();
            linha.nome = consulta.campo(QStringLiteral("NM_NM_EMPR")).texto();
            linha.valorPago = consulta.campo(QStringLiteral("TPT_VL_PAGO")).dinheiro();
        });
}

std::unique_ptr<ILeituraAnexo<TLinhaDependente>> TConsultaPlanoSaudeZelm::Dependentes(int32_t idTitular)
{
    return std::make_unique<TLeituraConsulta<TLinhaDependente>>(
        *this, *m_transacaoDeclaracao, QStringLiteral("SELECT * FROM CONSULT_DEPENDENTE_POR_TITULAR(?)"),
        QVariantList{idTitular}, [](const Consulta &consulta, TLinhaDependente &linha) {
            linha.id = consulta.campo(QStringLiteral("TPD_ID")).inteiro();
            // Null is recorded apart from the text, so that a caller can tell a null column from
            // one stored with empty text.
            linha.semInPfPj = consulta.campo(QStringLiteral("TPD_IN_PF_PJ")).nulo();
            linha.semNrPfPj = consulta.campo(QStringLiteral("TPD_NR_PF_PJ")).nulo();
            linha.semDataNascimento = consulta.campo(QStringLiteral("TPD_DT_NASC")).nulo();
            linha.nrPfPj = consulta.campo(QStringLiteral("TPD_NR_PF_PJ")).texto();
            linha.dataNascimento = consulta.campo(QStringLiteral("TPD_DT_NASC")).texto();
            // Both names are passed on unmerged, TPD_NOME and NM_NM_EMPR; choosing between them is
            // left to the caller.
            linha.nomeProprio = consulta.campo(QStringLiteral("TPD_NOME")).texto();
            linha.nomeGuardado = consulta.campo(QStringLiteral("NM_NM_EMPR")).texto();
            linha.valorPago = consulta.campo(QStringLiteral("TPD_VL_PAGO")).dinheiro();
        });
}
