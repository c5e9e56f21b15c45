#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>

// A failure reported by the database engine, with the engine's own message
// text, or a misuse of the database layer found by the layer itself.
class ErroBanco : public std::exception
{
public:
    explicit ErroBanco(const QString &mensagem, intptr_t codigo = 0, int codigoSql = 0);

    const QString &mensagem() const { return m_mensagem; }
    // The engine's first error code (isc_...), 0 for a failure of the layer.
    intptr_t codigo() const { return m_codigo; }
    // The SQLCODE the engine derives from the error, 0 when none.
    int codigoSql() const { return m_codigoSql; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_mensagem;
    intptr_t m_codigo = 0;
    int m_codigoSql = 0;
    QByteArray m_what;
};
