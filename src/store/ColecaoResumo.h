#pragma once

#include "domain/declaracao/ColecoesDeclaracao.h"
#include "store/Colecao.h"

#include <QString>

class TResumo;

// The totals of each source of a declaration (table RESUMOS): a source's
// row loads into a TResumo and is written back from it; the database can
// recompute every row from the stored items.
class TColecaoResumo : public TColecaoDe<TResumo>, public IColecaoResumo
{
public:
    // `transacao` is the declaration's TransacaoColecoes; `arquivo` the
    // declaration's database file name.
    TColecaoResumo(Transacao &transacao, const QString &arquivo);
    ~TColecaoResumo() override;

    void AbreConsulta(Consulta &consulta) override;
    // With no stored totals at all (TOTAL below 1) the summary is zeroed.
    void CarregaObjeto(TResumo &resumo, Consulta &consulta) override;
    void CarregaObjetoCompleto(TResumo &resumo, Consulta &consulta) override;

    bool LocalizaResumo(const TResumo &resumo);
    void CarregaResumo(TResumo &resumo) override;
    void ReabreTotal(TResumo &resumo) override;
    // Nothing is written for a source without a key; the row is committed
    // (retaining) at once.
    void SalvaResumo(TResumo &resumo);
    void RecalculaResumos();
};
