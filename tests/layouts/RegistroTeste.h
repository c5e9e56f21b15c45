#pragma once

#include "layouts/ArquivoDados.h"
#include "layouts/Linha.h"
#include "layouts/Registro.h"

#include <memory>

// A record of a type with free fields of up to 200 characters and the given
// rules, and a line to check with it.
class RegistroTeste
{
public:
    RegistroTeste(TTipoRegistro tipo, int campos, std::initializer_list<const char *> regras = {},
                  bool unico = false)
        : m_registro(TArquivoDados::ObtemInstancia().GetFlagCampo())
    {
        m_registro.SetTipo(tipo);
        m_registro.SetQuantidadeCampos(static_cast<uint8_t>(campos));
        m_registro.SetUnico(unico);
        for (int i = 0; i < campos; ++i)
            m_registro.AdicionaCampo(
                std::make_unique<TCampo>(QStringLiteral("c"), TCampo::Livre, true, 200, QString(), true, 0));
        m_registro.AdicionaRegras(regras);
        m_registro.Linha = &m_linha;
    }

    TRegistro &registro() { return m_registro; }
    bool valida(const QString &texto)
    {
        m_linha.SetTexto(texto, texto.size() + 2);
        return m_registro.Valida();
    }

private:
    TLinha m_linha;
    TRegistro m_registro;
};
