#pragma once

#include "domain/valores/Dinheiro.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class IBuscaFundoRaiz;
class IConsultaFontes;
class IItensFonte;
class TAnexoFC;
class TZelm;

// Rows of one sheet read forward once.
template <typename Linha> class ILeituraAnexo
{
public:
    virtual ~ILeituraAnexo() = default;
    // Fills the next row; false at the end.
    virtual bool Proxima(Linha &linha) = 0;
};

// One stored accumulated-income item, with the names of its beneficiary and
// lawyer. Numbers are stored without check digits; the date is "dd/MM/yyyy"
// or empty.
struct TLinhaRra
{
    static constexpr int Meses = 12;
    using Serie = std::array<Dinheiro, Meses>;

    int32_t id = 0;
    // "1" paid by the declarant, "2" through the courts.
    QString tipoRra;
    QString inPfPj;
    QString nrPfPj;
    QString nomeBeneficiario;
    QString natureza;
    QString inPfPjAdvogado;
    QString nrAdvogado;
    QString nomeAdvogado;
    QString processo;
    QString dataLaudo;
    QString inMolestia;
    Serie rendimento{};
    Serie retido{};
    Serie deducaoPO{};
    Serie deducaoPA{};
    Serie molestia{};
    Serie custas{};
    Serie parcelaIsenta65{};
    // Months of entitlement, in ten-thousandths of a month.
    Serie qtdeMeses{};
};

// The accumulated-income sheets (kind "1" the declarant's, "2" the courts').
class IConsultaRra
{
public:
    virtual ~IConsultaRra() = default;
    virtual int32_t TotalPorTipo(const QString &tipo) = 0;
    virtual std::unique_ptr<ILeituraAnexo<TLinhaRra>> ItensPorTipo(const QString &tipo) = 0;
};

struct TLinhaOperadora
{
    int32_t id = 0;
    QString inPfPj;
    // Without check digits.
    QString nrPfPj;
    QString registroAns;
    QString nome;
};

struct TLinhaTitular
{
    int32_t id = 0;
    QString inPfPj;
    QString nrPfPj;
    QString nome;
    Dinheiro valorPago;
};

// A dependant: with a CPF its name is the one kept with the CPF, without
// one the name stored with the dependant.
struct TLinhaDependente
{
    int32_t id = 0;
    bool semInPfPj = true;
    bool semNrPfPj = true;
    bool semDataNascimento = true;
    QString nrPfPj;
    // "yyyymmdd".
    QString dataNascimento;
    QString nomeProprio;
    QString nomeGuardado;
    Dinheiro valorPago;
};

// The collective health-plan sheet: operators, their holders and the
// holders' dependants.
class IConsultaPlanoSaude
{
public:
    virtual ~IConsultaPlanoSaude() = default;
    virtual int32_t TotalOperadoras() = 0;
    virtual std::unique_ptr<ILeituraAnexo<TLinhaOperadora>> Operadoras() = 0;
    virtual std::unique_ptr<ILeituraAnexo<TLinhaTitular>> Titulares(int32_t idOperadora) = 0;
    virtual std::unique_ptr<ILeituraAnexo<TLinhaDependente>> Dependentes(int32_t idTitular) = 0;
};

// One beneficiary abroad as stored.
struct TLinhaRemessa
{
    int32_t id = 0;
    QString nif;
    QString benefDispensaNif;
    QString paisDispensaNif;
    QString cdPais;
    QString tipoBeneficiario;
    QString relacao;
    QString inPfPj;
    QString ni;
    QString nome;
    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    QString cxPostal;
    QString cidade;
    QString estado;
    QString telefone;
};

// One dated payment abroad; an empty text stands for a missing value.
struct TLinhaValorRemessa
{
    int32_t id = 0;
    // "dd/MM/yyyy".
    QString data;
    QString codigoRetencao;
    QString tipoRendimento;
    QString formaTributacao;
    QString rendimentoPago;
    QString irrf;
};

// A revenue code admitted for payments abroad.
struct TLinhaCodigoRemessa
{
    QString descricao;
    // Digits of the declarant natures the code admits.
    QString naturezasValidas;
    // "F" person, "J" company, "A" either.
    QString tpBeneficiario;
    // "S" when only declarants that administer funds or clubs may use it.
    QString inFundoClube;
};

// A form of taxation: "V" when admitted with a zero, or a non-zero, IRRF.
struct TLinhaFormaTributacao
{
    QString inZero;
    QString inNaoZero;
};

class IConsultaRemessa
{
public:
    virtual ~IConsultaRemessa() = default;
    virtual int32_t Total() = 0;
    virtual std::unique_ptr<ILeituraAnexo<TLinhaRemessa>> ListaRemessas() = 0;
    virtual std::unique_ptr<ILeituraAnexo<TLinhaValorRemessa>> CarregaValores(int32_t idRemessa) = 0;

    // The sheet's lookup tables: the Exists are asked of the declaration's
    // own tables, the rest of the process-wide copies read once.
    virtual bool ExistePais(int32_t codigo) = 0;
    virtual bool PaisEmCache(int32_t codigo) = 0;
    virtual bool ExisteRelacao(const QString &codigo) = 0;
    // A text that is not a number is no income type.
    virtual bool ExisteTipoRendimento(const QString &tipo) = 0;
    virtual bool TipoRendimentoEmCache(int32_t tipo) = 0;
    // False when the code is not one of the payments-abroad codes.
    virtual bool CodigoRetencao(const QString &codigo, TLinhaCodigoRemessa &linha) = 0;
    // False when the form is not in the table.
    virtual bool FormaTributacao(int32_t forma, TLinhaFormaTributacao &linha) = 0;
};

// Everything the walk of a whole declaration reads from storage.
class IVerificaAnexos
{
public:
    virtual ~IVerificaAnexos() = default;
    virtual IConsultaFontes &Fontes() = 0;
    virtual IBuscaFundoRaiz &FundosRaiz() = 0;
    virtual int32_t QuantidadeItensDeclarante() = 0;
    // The declarant's own items, in key order.
    virtual std::unique_ptr<IItensFonte> ItensDeclarante() = 0;
    // Sources of a kind (0 funds and clubs, 1 processes).
    virtual int32_t QuantidadeFontes(int16_t tipo) = 0;
    // Loads each fund or club in turn into the source given.
    virtual std::unique_ptr<ILeituraAnexo<TAnexoFC>> Fundos() = 0;
    virtual IConsultaRra &Rra() = 0;
    virtual IConsultaPlanoSaude &PlanosSaude() = 0;
    virtual IConsultaRemessa &Remessas() = 0;
};

// Checks of one dated payment abroad against its beneficiary, as the
// import's rules run them (the payment record's checks); 0 when valid.
uint16_t ValidaCodigoRetencaoRemessa(const TLinhaValorRemessa &valor, const TLinhaRemessa &remessa,
                                     IConsultaRemessa &consulta, const TZelm &declaracao);
uint16_t ValidaTipoRendimentoRemessa(const TLinhaValorRemessa &valor, const TLinhaRemessa &remessa,
                                     IConsultaRemessa &consulta, const TZelm &declaracao);
// A missing IRRF counts as zero.
uint16_t ValidaFormaTributacaoRemessa(const TLinhaValorRemessa &valor, IConsultaRemessa &consulta);
