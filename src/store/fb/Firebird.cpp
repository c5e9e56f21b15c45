#include "store/fb/Firebird.h"

#include "domain/ambiente/Win1252.h"
#include "store/fb/ErroBanco.h"

#include <ibase.h>

namespace {
// The engine formats its messages in the connection's character set.
ErroBanco erroDoStatus(Firebird::IStatus *status)
{
    char texto[4096];
    const unsigned tamanho = Motor::utilitario()->formatStatus(texto, sizeof(texto), status);
    const intptr_t *erros = status->getErrors();
    const intptr_t codigo = erros[0] == isc_arg_gds ? erros[1] : 0;
    const int codigoSql = static_cast<int>(isc_sqlcode(erros));
    return ErroBanco(Win1252::decodifica(QByteArrayView(texto, tamanho)).trimmed(), codigo, codigoSql);
}
} // namespace

namespace Motor {
Firebird::IMaster *mestre()
{
    static Firebird::IMaster *const master = Firebird::fb_get_master_interface();
    return master;
}

Firebird::IUtil *utilitario()
{
    return mestre()->getUtilInterface();
}

Firebird::IProvider *provedor()
{
    // The dispatcher lives as long as the process: connections and services
    // of every collection go through it.
    static Firebird::IProvider *const dispatcher = mestre()->getDispatcher();
    return dispatcher;
}

Status::Status() : BaseStatusWrapper(mestre()->getStatus()) {}

Status::~Status()
{
    dispose();
}

void Status::checkException(Status *status)
{
    if (status->dirty && (status->getState() & Firebird::IStatus::STATE_ERRORS) != 0)
        throw erroDoStatus(status->status);
}
} // namespace Motor
