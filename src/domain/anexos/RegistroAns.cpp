/*
 * Checks, formats and stores a registration made of five digits and a check digit. SetTexto
 * validates a cleaned copy and then hands the text to SetRegistro, which stores without checking.
 */
#include "domain/anexos/RegistroAns.h"

#include "domain/mensagens/Erro.h"

namespace {
constexpr uint16_t RegistroAnsInvalido = 256;
} // namespace

// The text needs at least five characters, all digits; ValidaRegistroAns makes sure of both before
// calling.
QString CalculaDigitoRegistroAns(const QString &texto)
{
    int soma = 0;
    for (int i = 0; i < 5; ++i)
        soma += (6 - i) * texto.at(i).digitValue();
    // For "12345" the sum is 6+10+12+12+10 = 50, the remainder 6 and the digit 5. Remainders 0 and
    // 1 would give 11 and 10, hence their fixed answers.
    const int resto = soma % 11;
    if (resto == 0)
        return QStringLiteral("1");
    if (resto == 1)
        return QStringLiteral("0");
    return QString::number(11 - resto);
}

uint16_t ValidaRegistroAns(const QString &texto)
{
    if (texto.isEmpty())
        return 0;
    if (texto.size() != 6)
        return RegistroAnsInvalido;
    // The first five must be digits for the check digit to mean anything.
    for (int i = 0; i < 5; ++i) {
        if (!texto.at(i).isDigit())
            return RegistroAnsInvalido;
    }
    return texto.mid(5) == CalculaDigitoRegistroAns(texto) ? 0 : RegistroAnsInvalido;
}

QString FormataRegistroAns(const QString &texto)
{
    if (texto.size() != 6)
        return texto;
    return texto.left(5) + u'-' + texto.mid(5);
}

QString RemoveHifen(const QString &texto)
{
    QString resultado = texto;
    resultado.remove(u'-');
    return resultado;
}

void TRegistroAns::SetTexto(const QString &texto)
{
    if (const uint16_t codigo = ValidaRegistroAns(RemoveHifen(texto.trimmed())))
        throw TErro(codigo, texto);
    SetRegistro(texto);
}

void TRegistroAns::SetRegistro(const QString &texto)
{
    // An unchanged text sends no notification.
    if (m_registro == texto)
        return;
    m_registro = texto;
    NotificaAlteracao();
}
