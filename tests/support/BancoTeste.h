#pragma once

#include "domain/mensagens/ExibidorMensagens.h"
#include "store/fb/Credenciais.h"
#include "support/PastaPrograma.h"

#include <QString>
#include <QStringList>

// The login every test connection uses: the program's default.
Credenciais credenciaisTeste();

// Records the messages the program shows instead of showing them.
class RegistroMensagens : public IExibidorMensagens
{
public:
    RegistroMensagens();
    ~RegistroMensagens();
    RegistroMensagens(const RegistroMensagens &) = delete;
    RegistroMensagens &operator=(const RegistroMensagens &) = delete;

    int32_t Mostra(const QString &texto, const QString &titulo, int32_t estilo) override;
    bool PendenciasAberta() override { return false; }
    void MinimizaPesquisa() override {}

    const QStringList &textos() const { return m_textos; }

private:
    QStringList m_textos;
};

// A test with its own copies of the build's catalogue and template in its
// program folder, its messages recorded and the end of the process replaced
// by a counter (EncerraProcesso then throws EncerramentoInterceptado). The
// process-wide connections are dropped when it ends.
class TesteComBanco : public TesteComPasta
{
protected:
    TesteComBanco();
    ~TesteComBanco() override;

    const QStringList &mensagens() const { return m_mensagens.textos(); }
    int encerramentos() const { return m_encerramentos; }

private:
    RegistroMensagens m_mensagens;
    int m_encerramentos = 0;
};
