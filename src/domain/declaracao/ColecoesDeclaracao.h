#pragma once

#include <functional>
#include <memory>

// What the declaration needs of storage. The domain declares these ports;
// the store implements them and installs, once per process, the factory
// that makes a declaration's bundle. The domain never links the store: it
// only names the store's collections (incomplete here) so that higher
// layers get them back through the declaration.

class TColecaoZelmItem;
class TColecaoBeneficiario;
class TColecaoAnexo;
class TColecaoComprovante;

class TCodigoRetencao;
class TResumo;
class TZelm;
class TZelmAnexo;

// Revenue-code lookup of one source (its year and annex, falling back to
// another annex or year when the exact row is missing).
class IBuscaCodigoRetencao
{
public:
    virtual ~IBuscaCodigoRetencao() = default;
    // Fills the record whose Ano, Anexo and code the caller has set; false
    // when the code is in no year (the record is then left as it was).
    virtual bool BuscaCodigo(TCodigoRetencao &codigo) = 0;
};

// The stored totals of each source of a declaration.
class IColecaoResumo
{
public:
    virtual ~IColecaoResumo() = default;
    // Fills the summary with the totals stored for its source; a source
    // without stored totals keeps what the summary had.
    virtual void CarregaResumo(TResumo &resumo) = 0;
    // Refreshes the whole-declaration totals; the summary is not changed.
    virtual void ReabreTotal(TResumo &resumo) = 0;
};

// The collections of one source (the declarant's own part, a fund or club,
// a judicial process), each created on first use and owned here. They never
// outlive the declaration's bundle that made this one: when that goes, it
// frees them, and from then on asking for one is a programming error
// (std::logic_error).
class IColecoesFonte
{
public:
    virtual ~IColecoesFonte();
    virtual TColecaoZelmItem &Itens() = 0;
    virtual IBuscaCodigoRetencao &CodigosRetencao() = 0;
    virtual void LiberaItens() = 0;
    // Revenue-code rows are per year: a change of year drops them.
    virtual void LiberaCodigosRetencao() = 0;
};

// Everything one declaration keeps open on storage: its two transactions
// and its collections, each created on first use. Freed by the declaration;
// a source bundle made from it may still be held elsewhere (a window's fund),
// so it first frees the collections of every such bundle, while the
// transactions they work in are whole.
class IColecoesDeclaracao
{
public:
    virtual ~IColecoesDeclaracao();

    // The bundle of one source of this declaration (the declaration itself,
    // or a fund or process whose declaration this is).
    virtual std::unique_ptr<IColecoesFonte> CriaColecoesFonte(TZelmAnexo &fonte) = 0;

    virtual TColecaoBeneficiario &Beneficiarios() = 0;
    // Made for the declaration's TipoAnexo at the moment of first use.
    virtual TColecaoAnexo &Anexos() = 0;
    virtual TColecaoComprovante &Comprovantes() = 0;
    virtual IColecaoResumo &Resumos() = 0;

    // Drops the source collection, so that the next use takes the current
    // TipoAnexo.
    virtual void LiberaAnexos() = 0;
    // Drops the beneficiary, source, statement and totals collections; the
    // transactions stay.
    virtual void LiberaColecoes() = 0;
};

using TFabricaColecoes = std::function<std::unique_ptr<IColecoesDeclaracao>(TZelm &declaracao)>;

// Installed by the store's initialisation (the program entry, test
// fixtures); an empty factory uninstalls.
void InstalaFabricaColecoes(TFabricaColecoes fabrica);
bool FabricaColecoesInstalada();
// The bundle of a declaration; without an installed factory this is a
// programming error and throws std::logic_error.
std::unique_ptr<IColecoesDeclaracao> CriaColecoesDeclaracao(TZelm &declaracao);
