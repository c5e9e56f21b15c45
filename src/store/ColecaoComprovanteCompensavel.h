#pragma once

#include "store/Colecao.h"

class TComprovantePF;
class TZelm;

// The compensable part of each partial income of an individual's statement
// (table COMPENSAVEIS), by beneficiary and revenue code. A partial income
// with no compensable part has no row.
class TColecaoCompensavel : public TColecao
{
public:
    // `transacao` is the declaration's TransacaoColecoes.
    TColecaoCompensavel(TZelm &declaracao, Transacao &transacao);
    ~TColecaoCompensavel() override;

    void AbreConsulta(Consulta &consulta) override;

    // The stored rows of the statement's beneficiary; true when there is one.
    bool AbreCompensaveis(const TComprovantePF &comprovante);
    // Each row's amounts into the partial income of its code, kept in range.
    void CarregaCompensaveis(TComprovantePF &comprovante, Consulta &linhas);
    // The same for the current row (COD_RETENCAO, REND_COMPENSAVEL,
    // IRRF_COMPENSAVEL).
    static void AplicaCompensavel(TComprovantePF &comprovante, const Consulta &linha);
    bool CarregaCompensavel(TComprovantePF &comprovante);
    // The stored row of a partial income among the rows read last.
    bool LocalizaCompensavel(const TComprovantePF &comprovante, int indice);
    // Writes each changed partial income: a stored one that is now zero is
    // deleted, a zero one never stored is left alone. A failed run ends the
    // walk; what was committed before stays.
    void SalvaCompensaveis(TComprovantePF &comprovante);

private:
    TZelm &m_declaracao;
};
