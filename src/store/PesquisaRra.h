#pragma once

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <vector>

// What the accumulated-income search asks: the kind (1 the declarant's, 2
// the courts') and the criteria typed, empty when not given. Numbers under
// "Completo" come as bases without check digits.
struct TCriteriosPesquisaRra
{
    enum class Nome : uint8_t { Exato, Inicio, Contem };
    enum class NiAdvogado : uint8_t { Completo, InicioCpf, InicioCnpj, SomentePF, SomentePJ };

    uint8_t tipo = 1;
    QString cpf;
    bool cpfInicio = false;
    QString nome;
    Nome criterioNome = Nome::Inicio;
    QString processo;
    QString niAdvogado;
    NiAdvogado criterioNiAdvogado = NiAdvogado::Completo;
    QString nomeAdvogado;
    Nome criterioNomeAdvogado = Nome::Inicio;
};

// One item found: numbers as stored (bases), names as kept.
struct TLinhaPesquisaRra
{
    int32_t id = 0;
    QString nrPfPj;
    QString nome;
    QString processo;
    QString nrAdvogado;
    QString nomeAdvogado;
};

// The condition of the search, every typed text a parameter matched
// literally (its wildcards escaped); the names compare upper-cased.
QString MontaFiltroRra(const TCriteriosPesquisaRra &criterios, QVariantList &parametros);
// Digits of a typed number without "-", "." and "/", cut to 12 characters
// or, above 9, to 9.
QString PrefixoNiPesquisa(const QString &texto);
// The items of the kind that meet the criteria, in key order, read on the
// declaration connection.
std::vector<TLinhaPesquisaRra> PesquisaRra(const TCriteriosPesquisaRra &criterios);
