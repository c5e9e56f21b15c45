#pragma once

#include "domain/valores/Dinheiro.h"
#include "import/RegistroTransferObject.h"

#include <array>

class TZelmItem;

// One beneficiary under one revenue code of one source: the beneficiary
// record and its monthly value records go into one call of the item
// procedure and, when present, one call each of the judicial and the
// exempt-income procedures. A beneficiary already stored there is kept,
// substituted or summed as the standing decision, or the conflict handler
// of the analysis state, answers.
class TRegistroZelmItem : public TRegistroTransferObject
{
public:
    explicit TRegistroZelmItem(TDataAccess &dados);
    ~TRegistroZelmItem() override;

    void PreencheParametros(const TLinhaI &linha) override;
    bool Executa() override;

private:
    void Beneficiario(const TLinhaI &linha, bool pessoaFisica);
    void Mensal(const TLinhaI &linha);
    // Runs the judicial and exempt procedures that wait, under the item's
    // key; false when one did not run.
    bool ExecutaPendentes(int32_t chaveItem);
    void Conta(int32_t resultado);
    // Asks the handler (or the run's cancel) what to do with the stored
    // beneficiary; 1 keep, 2 substitute, 3 sum.
    uint8_t Decide();
    void Reinicia();

    Procedimento m_item{QStringLiteral("INCLUI_ATU_ZELM_ITEM")};
    Procedimento m_judicial{QStringLiteral("INCLUI_ATU_JUDICIAL")};
    Procedimento m_isento{QStringLiteral("INCLUI_ATU_ISENTO")};
    // The deduction kinds added up month by month, taxed and suspended.
    std::array<Dinheiro, 13> m_deducoes{};
    std::array<Dinheiro, 13> m_deducoesSuspensas{};
    // The file's name of the beneficiary, taken when the user chooses to
    // replace or sum the stored one.
    QString m_nomeImportado;
};
