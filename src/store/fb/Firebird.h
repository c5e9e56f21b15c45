#pragma once

#include <firebird/Interface.h>

// The engine's entry points and the status type every call of the layer
// uses. Only the layer's own sources include this header.
namespace Motor {
Firebird::IMaster *mestre();
Firebird::IUtil *utilitario();
Firebird::IProvider *provedor();

// Character set of every connection and text parameter.
constexpr unsigned CharSetWin1252 = 53;
inline constexpr const char *NomeCharSet = "WIN1252";

// A status whose errors become ErroBanco with the engine's message text.
class Status : public Firebird::BaseStatusWrapper<Status>
{
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    static void checkException(Status *status);
};

// Releases an interface whose closing call (close, free, commit, detach)
// failed or was never made; those calls release it themselves on success.
template <typename Interface> void libera(Interface *&interface)
{
    if (interface != nullptr) {
        interface->release();
        interface = nullptr;
    }
}
} // namespace Motor
