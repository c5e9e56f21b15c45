#pragma once

#include "store/DaoRemessa.h"

#include <vector>

// What the payments-abroad search asks: kind ("1", "2" or empty for any),
// country code (empty for any), and the starts of the NIF, the CPF/CNPJ and
// the name, each as typed (empty for any).
struct TCriteriosRemessa
{
    QString tipo;
    QString pais;
    QString nif;
    QString ni;
    QString nome;
};

// One beneficiary found, with its country's name.
struct TResultadoRemessa
{
    int32_t id = 0;
    QString tipoBeneficiario;
    QString nomePais;
    QString nif;
    QString ni;
    QString nome;
};

// The beneficiaries abroad of the open declaration that match the criteria;
// only those whose country is in the country table. The typed texts reach
// the statement as parameters and match themselves only.
class TPesquisaRemessa : public TDaoRemessa
{
public:
    using TDaoRemessa::TDaoRemessa;

    std::vector<TResultadoRemessa> Executa(const TCriteriosRemessa &criterios);

    // The typed number without separators, cut to the width of a stored
    // base: 12 digits when longer, else 9 when longer.
    static QString PrefixoNiPesquisa(const QString &texto);
};
