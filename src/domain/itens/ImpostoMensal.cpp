#include "domain/itens/ImpostoMensal.h"

#include <algorithm>
#include <array>

namespace {
struct TFaixa
{
    int64_t limiteInferiorCentavos; // the bracket applies above this base
    int64_t aliquotaMilesimos;
    int64_t deducaoCentavos;
};

using TTabela = std::array<TFaixa, 4>;

constexpr TTabela Tabela2013{{
    {171018, 75, 12831},
    {256391, 150, 32060},
    {341859, 225, 57700},
    {427159, 275, 79058},
}};

// 2015 kept the 2014 table.
constexpr TTabela Tabela2014{{
    {178777, 75, 13408},
    {267929, 150, 33503},
    {357243, 225, 60296},
    {446381, 275, 82615},
}};

const TTabela *tabelaDoAno(const QString &ano)
{
    if (ano == u"2013")
        return &Tabela2013;
    if (ano == u"2014" || ano == u"2015")
        return &Tabela2014;
    return nullptr;
}
} // namespace

Dinheiro CalculaImpostoMensal(const QString &anoCalendario, Dinheiro base)
{
    const TTabela *tabela = tabelaDoAno(anoCalendario);
    if (tabela == nullptr)
        return Dinheiro();
    const int64_t baseDecimilesimos = base.decimilesimos();
    const TFaixa *faixa = nullptr;
    for (const TFaixa &candidata : *tabela) {
        if (baseDecimilesimos > candidata.limiteInferiorCentavos * 100)
            faixa = &candidata;
    }
    if (faixa == nullptr)
        return Dinheiro();
    // Ten-thousandths of a real times thousandths: 10^5 of them make one cent.
    const int64_t impostoCentavos = baseDecimilesimos * faixa->aliquotaMilesimos / 100000;
    // Just above the 2013 exemption limit the deduction exceeds the tax.
    return Dinheiro::deCentavos(std::max<int64_t>(impostoCentavos - faixa->deducaoCentavos, 0));
}
