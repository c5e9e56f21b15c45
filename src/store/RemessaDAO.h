#pragma once

#include "store/DaoRemessa.h"

#include <memory>
#include <optional>
#include <vector>

class TkroRemessa;

// The beneficiaries abroad of TB_REMESSA. A record whose country is not a
// number is never written.
class TkroRemessaDAO : public TDaoRemessa
{
public:
    using TDaoRemessa::TDaoRemessa;

    // The key the database gave the new row; nothing when refused.
    std::optional<int32_t> Inclui(const TkroRemessa &remessa);
    bool Atualiza(const TkroRemessa &remessa);
    // The beneficiary and its payments, in one transaction.
    bool Exclui(int32_t id);
    // In key order, not bound to a declaration.
    std::vector<std::unique_ptr<TkroRemessa>> ListaRemessas();
    // True also for the row itself: the caller decides what a duplicate is.
    bool JaExiste(const TkroRemessa &remessa);
    int32_t Total();
};
