#pragma once

class Consulta;
class Procedimento;
class TCodigoRetencao;
class TCompensacao;
class TRendimentosIsentos;
class TRendimentosTributaveis;
class TSubJudice;

// The amounts of an item as the database holds them: read from the item
// rows and from the JUDICIAIS and ISENTOS rows by column position, written
// to INCLUI_ATU_ZELM_ITEM, INCLUI_ATU_JUDICIAL and INCLUI_ATU_ISENTO by
// their place among the procedures' inputs. What a revenue code does not
// admit (a deduction kind, the 13th month, suspended taxation, an exempt
// kind) is zeroed in the item as it is read or written.
namespace ValoresItem {

// The eight series of an item row (positions 5 to 108). The illness-exempt
// income is read only when `leMolestia`.
void CarregaTributaveis(TRendimentosTributaveis &tributaveis, const Consulta &linha,
                        const TCodigoRetencao &codigo, bool empresa, bool leMolestia);
// Columns of a JUDICIAIS and of an ISENTOS row: the item's key, then the
// values.
constexpr int ColunasJudicial = 131;
constexpr int ColunasIsentos = 96;
// The JUDICIAIS values of a row whose columns of that table begin at
// `primeira` (the item's key).
void CarregaJudicial(TSubJudice &subJudice, TCompensacao &compensacao, const Consulta &linha,
                     const TCodigoRetencao &codigo, bool empresa, int primeira = 0);
// The ISENTOS values of a row whose columns of that table begin at
// `primeira`; no kind is filtered here (the save filters).
void CarregaIsentos(TRendimentosIsentos &isentos, const Consulta &linha, int primeira = 0);

// The 104 amounts of INCLUI_ATU_ZELM_ITEM; the deductions total of each
// month becomes the sum of the four kinds, in the item too.
void PreparaTributaveis(Procedimento &procedimento, TRendimentosTributaveis &tributaveis,
                        const TCodigoRetencao &codigo, bool empresa);
// The 130 amounts of INCLUI_ATU_JUDICIAL.
void PreparaJudicial(Procedimento &procedimento, TSubJudice &subJudice, TCompensacao &compensacao,
                     const TCodigoRetencao &codigo, bool empresa);
// The 95 values of INCLUI_ATU_ISENTO.
void PreparaIsentos(Procedimento &procedimento, TRendimentosIsentos &isentos, const TCodigoRetencao &codigo,
                    bool empresa);

// Everything a code without suspended taxation may not hold, or a judicial
// row about to be deleted: suspended block and both compensations.
void LimpaJudicial(TSubJudice &subJudice, TCompensacao &compensacao);
// The suspended block and both compensations all zero.
bool JudicialZerado(const TSubJudice &subJudice, const TCompensacao &compensacao);
} // namespace ValoresItem
