#pragma once

#include "layouts/ArquivoDados.h"
#include "support/BancoTeste.h"
#include "support/PastaPrograma.h"

#include <QStringList>

#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

inline std::ostream &operator<<(std::ostream &saida, const QString &texto)
{
    return saida << texto.toStdString();
}

// Lines of the analysis log so far.
QStringList LinhasDoLog();
// Writes a file in the folder, bytes as given.
QString EscreveArquivo(const QString &pasta, const QString &nome, const QByteArray &conteudo);

// A fresh analysis state in a program folder of its own (with copies of the
// build's databases when Base is TesteComBanco), messages recorded.
template <class Base> class TesteAnaliseEm : public Base
{
protected:
    TesteAnaliseEm()
    {
        TArquivoDados::LiberaArquivoDados();
        estado();
    }
    ~TesteAnaliseEm() override { TArquivoDados::LiberaArquivoDados(); }

    static TArquivoDados &estado() { return TArquivoDados::ObtemInstancia(); }
    static QStringList log() { return LinhasDoLog(); }
    QString escreveArquivo(const QString &nome, const QByteArray &conteudo) const
    {
        return EscreveArquivo(this->m_programa.caminho(), nome, conteudo);
    }
    const QStringList &mensagensMostradas() const { return m_mensagens.textos(); }

private:
    RegistroMensagens m_mensagens;
};

using TesteAnalise = TesteAnaliseEm<TesteComPasta>;
using TesteAnaliseComBanco = TesteAnaliseEm<TesteComBanco>;
