#pragma once

#include "import/RegistroTransferObject.h"

#include <array>
#include <memory>

// The writer dispatch of the import pass: one writer per writer slot, the
// current one, where a group ends, and which group marks a flush clears.
class TobjectPersistencia
{
public:
    static constexpr int QuantidadeSlots = 21;

    explicit TobjectPersistencia(TDataAccess &dados);
    ~TobjectPersistencia();

    void SetTipo(TTipoPersistencia tipo);
    TTipoPersistencia TipoAtual() const { return m_atual; }
    // The line ends the current writer's group.
    bool FechaGrupo(const TLinhaI &linha);
    void PreencheParametros(const TLinhaI &linha);
    // Flushes the current writer; false when a procedure did not run.
    bool Executa();
    TRegistroTransferObject *Escritor(TTipoPersistencia tipo) { return m_escritores[tipo].get(); }

private:
    std::array<std::unique_ptr<TRegistroTransferObject>, QuantidadeSlots> m_escritores;
    TTipoPersistencia m_atual = 0;
};
