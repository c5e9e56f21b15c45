/*
 * Carries a database failure, keeping a UTF-8 copy for what().
 */
#include "store/fb/ErroBanco.h"

ErroBanco::ErroBanco(const QString &mensagem, intptr_t codigo, int codigoSql)
    : m_mensagem(mensagem), m_codigo(codigo), m_codigoSql(codigoSql), m_what(mensagem.toUtf8())
{
}
