#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

struct TExtratoDeclaracao;
struct TNotificacao;

// The seventeen texts of a payment slip, in the order the slip takes them.
using TArgumentosDarf = std::array<QString, 17>;

// Prints the payment slip of a fine.
class IGuiaPagamento
{
public:
    virtual ~IGuiaPagamento() = default;
    // 1 when printed.
    virtual int32_t DarfPreto(const TArgumentosDarf &argumentos) = 0;
};

// The program's own slip: one page drawn by the band engine on the
// default printer (or a PDF file where there is none).
class TGuiaPagamentoPropria : public IGuiaPagamento
{
public:
    int32_t DarfPreto(const TArgumentosDarf &argumentos) override;
};

// The slip's texts for a notice of the declaration.
TArgumentosDarf ArgumentosDarf(const TExtratoDeclaracao &extrato, const TNotificacao &notificacao);

using TFabricaGuia = std::function<std::unique_ptr<IGuiaPagamento>()>;
std::unique_ptr<IGuiaPagamento> CriaGuiaPagamento();
// Test hook; an empty maker restores the program's own slip.
void DefineFabricaGuia(TFabricaGuia fabrica);
