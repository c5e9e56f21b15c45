/*
 * Puts the test's own recorder and counter in place of the message display and the process end.
 */
#include "support/BancoTeste.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "store/Colecao.h"
#include "store/CredenciaisPrograma.h"

RegistroMensagens::RegistroMensagens()
{
    InstalaExibidorMensagens(this);
}

RegistroMensagens::~RegistroMensagens()
{
    InstalaExibidorMensagens(nullptr);
}

int32_t RegistroMensagens::Mostra(const QString &texto, const QString &, int32_t estilo)
{
    m_textos << texto;
    return RespostaJanelaFechada(estilo);
}

TesteComBanco::TesteComBanco()
{
    m_programa.copiaBancosDoBuild();
    EstadoProcesso::DefineEncerramento([this](int) { ++m_encerramentos; });
}

TesteComBanco::~TesteComBanco()
{
    // Runs before m_mensagens is destroyed, so messages shown while connections close are still
    // recorded.
    TColecao::LiberaConexoes();
}

Credenciais credenciaisTeste()
{
    return CredenciaisPrograma();
}
