#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// What one sending gave back. A file whose path the transmitter cannot take
// is not handed to it (chamado false) and carries a message of ours.
struct TEnvio
{
    bool chamado = false;
    int resultado = 0;
    QString mensagem;
};

// The authority's transmitter as the program sees it: found and loaded once
// for a list of files, then handed each file in turn.
class ITransmissor
{
public:
    enum class TEstado { Pronto, NaoInstalado, Desatualizado };

    virtual ~ITransmissor() = default;
    virtual TEstado Abre() = 0;
    // Only after Abre answered Pronto. `janela` identifies the window the
    // transmitter may own its dialogs to.
    virtual TEnvio Envia(uintptr_t janela, const QString &caminho, bool certificado) = 0;
};

// The transmitter the sending uses; tests put their own in its place.
using TFabricaTransmissor = std::function<std::unique_ptr<ITransmissor>()>;
std::unique_ptr<ITransmissor> CriaTransmissor();
// An empty maker goes back to the real transmitter.
void DefineFabricaTransmissor(TFabricaTransmissor fabrica);
