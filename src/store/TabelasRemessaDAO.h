#pragma once

#include "domain/anexos/TabelasRemessa.h"
#include "store/DaoRemessa.h"

#include <memory>
#include <vector>

class TCodigoRetencao;

// The lookup tables of the payments-abroad sheet: lists for the windows,
// existence tests on the declaration's tables, and tests on the
// process-wide copies (TCachesRemessa).
class TkroPaisDAO : public TDaoRemessa
{
public:
    using TDaoRemessa::TDaoRemessa;
    // By name.
    std::vector<TkroPais> ListaPaises();
    bool ExistePais(int32_t codigo);
    bool CarregaLookup(int32_t codigo);
};

class TkroRelFonteBeneficiarioDAO : public TDaoRemessa
{
public:
    using TDaoRemessa::TDaoRemessa;
    bool ExisteCodigo(const QString &codigo);
};

class TkroCdRetencaoRemessaDAO : public TDaoRemessa
{
public:
    using TDaoRemessa::TDaoRemessa;
    // By code.
    std::vector<std::unique_ptr<TCodigoRetencao>> ListaCodigos();
    // The codes whose valid natures contain the text (taken literally).
    std::vector<std::unique_ptr<TCodigoRetencao>> ListaCodigosPorNatureza(const QString &natureza);
    // Fills the code's attributes from the copy; a code not there is
    // cleared, its code included.
    void CarregaLookup(TCodigoRetencao &codigo);
};

class TkroFormaTributacaoDAO : public TDaoRemessa
{
public:
    using TDaoRemessa::TDaoRemessa;
    std::vector<TkroFormaTributacao> ListaFormas();
    // Whether the form is allowed for the IRRF; a blank form never is (and
    // the copy is not read for it), nor a negative IRRF or one that does not
    // read. An empty IRRF is zero.
    bool CarregaLookup(const QString &forma, const QString &irrf);
};

class TkroTipoRendimentoDAO : public TDaoRemessa
{
public:
    using TDaoRemessa::TDaoRemessa;
    std::vector<TkroTipoRendimento> ListaTipos();
    bool ExisteTipo(const QString &tipo);
    // A text that is not a number is no type.
    bool CarregaLookup(const QString &tipo);
};
