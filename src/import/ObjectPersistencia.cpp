/*
 * Sends each import line to the writer of the current slot and flushes that writer when its group
 * ends. The caller asks FechaGrupo before PreencheParametros; when a group ends it calls Executa,
 * selects the new slot with SetTipo and calls FechaGrupo again for the same line, so that the new
 * writer also sees it.
 */
#include "import/ObjectPersistencia.h"

#include "import/LinhaImportacao.h"
#include "import/RegistroZelm.h"
#include "import/RegistroZelmItem.h"
#include "import/RegistrosAnexos.h"

#include <initializer_list>
#include <vector>

using T = TTipoRegistro;

TobjectPersistencia::TobjectPersistencia(TDataAccess &dados)
{
    // Slots 1, 2, 4, 5, 7 and 8 stay null. SetTipo ignores them, so m_atual, which starts at 0,
    // does not come to name an empty slot.
    m_escritores[0] = std::make_unique<TRegistroZelm>(dados);
    m_escritores[3] = std::make_unique<TRegistroFonte>(dados, T::FCI);
    m_escritores[6] = std::make_unique<TRegistroFonte>(dados, T::PROC);
    m_escritores[9] = std::make_unique<TRegistroRraItem>(dados);
    m_escritores[10] = std::make_unique<TRegistroSemProcedimento>(dados, std::initializer_list<T>{T::IDREC});
    m_escritores[11] = std::make_unique<TRegistroSemProcedimento>(dados, std::initializer_list<T>{T::PSE});
    m_escritores[12] = std::make_unique<TRegistroOPSE>(dados);
    m_escritores[13] = std::make_unique<TRegistroTPSE>(dados);
    m_escritores[14] = std::make_unique<TRegistroDTPSE>(dados);
    m_escritores[15] = std::make_unique<TRegistroSemProcedimento>(dados, std::initializer_list<T>{T::RPDE});
    m_escritores[16] = std::make_unique<TRegistroBRPDE>(dados);
    m_escritores[17] = std::make_unique<TRegistroVRPDE>(dados);
    m_escritores[18] = std::make_unique<TRegistroZelmItem>(dados);
    m_escritores[19] = std::make_unique<TRegistroInf>(dados);
    m_escritores[20] =
        std::make_unique<TRegistroSemProcedimento>(dados, std::initializer_list<T>{T::FIMZELM});
}

TobjectPersistencia::~TobjectPersistencia() = default;

void TobjectPersistencia::SetTipo(TTipoPersistencia tipo)
{
    if (tipo < QuantidadeSlots && m_escritores[tipo])
        m_atual = tipo;
}

bool TobjectPersistencia::FechaGrupo(const TLinhaI &linha)
{
    TRegistroTransferObject &atual = *m_escritores[m_atual];
    // IniciaNovoGrupo is asked only when the writer accepts the type.
    return !atual.AceitaTipo(linha.GetTipo()) || atual.IniciaNovoGrupo(linha.GetTipo());
}

void TobjectPersistencia::PreencheParametros(const TLinhaI &linha)
{
    // Slot 11 (PSE) receives no parameters, and Executa does not run it either.
    if (m_atual != 11)
        m_escritores[m_atual]->PreencheParametros(linha);
}

bool TobjectPersistencia::Executa()
{
    // The slots whose groups depend on the one flushed start fresh.
    std::vector<int> limpa;
    // Flushing slot 3 clears the marks of 3, 6, 16, 17 and 18. Flushing 16 or 17 clears the same
    // set except its own, so that group stays open for the lines that follow.
    switch (m_atual) {
    case 0:
    case 3:
    case 6:
        limpa = {3, 6, 16, 17, 18};
        break;
    case 16:
        limpa = {3, 6, 17, 18};
        break;
    case 17:
        limpa = {3, 6, 16, 18};
        break;
    case 9:
    case 12:
    case 13:
    case 14:
    case 18:
        limpa = {m_atual};
        break;
    case 19:
    case 20:
        break;
    // Slots 10, 11 and 15 end here: success is reported without running a writer.
    default:
        return true;
    }
    // The result is held so that the marks are cleared after a failed flush too.
    const bool ok = m_escritores[m_atual]->Executa();
    for (int slot : limpa)
        m_escritores[static_cast<size_t>(slot)]->LimpaGrupo();
    return ok;
}
