#pragma once

#include "store/DaoRemessa.h"

#include <memory>
#include <optional>
#include <vector>

class TkroValorRemessa;
struct TLinhaValorRemessa;

// The dated payments of TB_VALOR_REMESSA. A payment whose date, codes or
// amounts do not read is never written. Dates: the zero date stands for
// none, read back as an empty text.
class TkroValorRemessaDAO : public TDaoRemessa
{
public:
    using TDaoRemessa::TDaoRemessa;

    // The key the database gave the new row; nothing when refused.
    std::optional<int32_t> Inclui(const TkroValorRemessa &valor);
    bool Atualiza(const TkroValorRemessa &valor);
    bool Exclui(int32_t id);
    // By date, then key; not bound to a beneficiary record.
    std::vector<std::unique_ptr<TkroValorRemessa>> ListaValores(int32_t idRemessa);
    // The same payments as rows, for a sheet that shows them all.
    std::vector<TLinhaValorRemessa> ListaLinhas(int32_t idRemessa);
};
