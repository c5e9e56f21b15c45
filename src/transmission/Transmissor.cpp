/*
 * Keeps one maker of transmitters in a function-local static, shared by the function that replaces
 * it and the one that runs it. Each creation gives the caller a new transmitter to own.
 */
#include "transmission/Transmissor.h"

#include "transmission/TransmissorTramivox.h"

namespace {
std::unique_ptr<ITransmissor> CriaTramivox()
{
    return std::make_unique<TTransmissorTramivox>(TTransmissorTramivox::PastaConfiguracaoPadrao());
}

TFabricaTransmissor &Fabrica()
{
    static TFabricaTransmissor fabrica = CriaTramivox;
    return fabrica;
}
} // namespace

std::unique_ptr<ITransmissor> CriaTransmissor()
{
    return Fabrica()();
}

void DefineFabricaTransmissor(TFabricaTransmissor fabrica)
{
    // Calling an empty std::function would throw, so the default maker takes its place.
    Fabrica() = fabrica ? std::move(fabrica) : TFabricaTransmissor(CriaTramivox);
}
