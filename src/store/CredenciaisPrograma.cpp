/*
 * Reads a fresh configuration object and returns its database user and password.
 */
#include "store/CredenciaisPrograma.h"

#include "domain/ambiente/Configuracao.h"

Credenciais CredenciaisPrograma()
{
    const TConfiguracao configuracao;
    return Credenciais{configuracao.UsuarioBanco(), configuracao.SenhaBanco()};
}
