/*
 * Reads a delivery receipt, a text file with the lines HC, RC, an optional NC, VC and TC in that
 * order, and decides whether it belongs to the given declarant and is intact. LeReciboEntrega
 * takes the lines in turn and stops at the first failure, returning the reason as a status. Line
 * marks, numbers and field formats are checked first, then the authentication code through the
 * verifier, and last the control values. Those form a chain: each is a CRC over the texts of its
 * own line and the lines before it, so the order of the lines matters.
 */
#include "reports/recibo/ReciboEntrega.h"

#include "domain/ambiente/ArquivoTexto.h"
#include "domain/ambiente/Win1252.h"
#include "reports/recibo/VerificadorRecibo.h"
#include "store/arquivo/Crc32.h"

namespace {
// Ten digits hold the largest 32-bit value, 4294967295. The RC line has its text in positions 0 to
// 120 and its control value in 121 to 130; the TC line has 48 characters of text before its own.
constexpr int TamanhoControle = 10;
constexpr int FimTextoRc = 121;
constexpr int FimRc = 131;
constexpr int FimTextoTc = 48;

// Number fields are 14 wide, so a shorter number is padded with blanks that must go before it is
// compared. Leading blanks stay.
QString SemBrancosFinais(const QString &texto)
{
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == u' ')
        --fim;
    return texto.left(fim);
}

bool Inteiro(const QString &texto, int &valor)
{
    bool ok = false;
    valor = texto.toInt(&ok);
    // toInt also accepts a sign or surrounding blanks, so " 5" and "+5" are refused by the digit
    // test. valor is written even when the result is false.
    return ok && !texto.isEmpty() &&
           std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}

// The three counted lists from position 4; false when a count is not a
// digit or a list runs past the control value.
bool LePendencias(const QString &vc, std::array<QStringList, 3> &listas)
{
    const qsizetype fim = vc.size() - TamanhoControle;
    qsizetype posicao = 3;
    for (int lista = 0; lista < 3; ++lista) {
        if (posicao >= fim || !vc.at(posicao).isDigit())
            return false;
        const int quantidade = vc.at(posicao).digitValue();
        ++posicao;
        // Tested before the entries are cut, so that no entry takes characters of the control
        // value. A count is one digit, which limits a list to nine entries of four characters.
        if (posicao + 4 * quantidade > fim)
            return false;
        for (int i = 0; i < quantidade; ++i, posicao += 4)
            listas[lista].append(vc.mid(posicao, 4));
        // Skips the one character between two lists, whatever it is. With a count of 2 at position
        // 3, the entries start at 4 and 8, position 12 is skipped and the next count is at 13.
        if (lista < 2)
            ++posicao;
    }
    return true;
}

// texto grows with each call and carries the chain from line to line, so the calls must follow the
// order of the file. The length test refuses a control value that is cut short or has extra
// characters.
bool ConfereUm(QString &texto, const QString &acrescimo, const QString &controle)
{
    texto += acrescimo;
    return controle.size() == TamanhoControle && ControleRecibo(texto) == controle;
}
} // namespace

QString TReciboEntrega::TextoData() const
{
    // Day and month are padded to two digits, the year is not: 5, 3 and 2011 give "05/03/2011".
    return QStringLiteral("%1/%2/%3")
        .arg(dia, 2, 10, QLatin1Char('0'))
        .arg(mes, 2, 10, QLatin1Char('0'))
        .arg(ano);
}

QString TReciboEntrega::TextoHora() const
{
    return QStringLiteral("%1:%2:%3")
        .arg(hora, 2, 10, QLatin1Char('0'))
        .arg(minuto, 2, 10, QLatin1Char('0'))
        .arg(segundo, 2, 10, QLatin1Char('0'));
}

int TReciboEntrega::TotalPendencias() const
{
    int total = 0;
    for (const QStringList &lista : pendencias)
        total += static_cast<int>(lista.size());
    return total;
}

uint32_t CalculaCrcTexto(QByteArrayView texto, uint32_t semente)
{
    return CalculaCRC32(texto, semente);
}

QString ControleRecibo(const QString &texto)
{
    // The text is encoded as Windows-1252 first because the CRC runs over bytes, and an accented
    // letter in another encoding would change the result. Leading zeros keep the width fixed:
    // 12345 becomes "0000012345", as ConfereUm compares texts, not numbers.
    const uint32_t crc = ~CalculaCrcTexto(Win1252::codifica(texto), 0xFFFFFFFFu);
    return QString::number(crc).rightJustified(TamanhoControle, u'0');
}

bool ConfereControlesRecibo(const QString &hc, const QString &rc, const QString &vc, const QString &tc,
                            const QString &nc)
{
    QString texto;
    if (!ConfereUm(texto, hc.left(16), hc.mid(16, TamanhoControle)))
        return false;
    // Takes the rest of the line as control value, so an RC line longer than 131 characters fails
    // the length test.
    if (!ConfereUm(texto, rc.left(FimTextoRc), rc.mid(FimTextoRc)))
        return false;
    // An absent NC line adds nothing to the chain. For a line under ten characters the limit of 0
    // keeps left from getting a negative length, which would return the whole line; the short
    // control value then fails.
    if (!nc.isEmpty() && !ConfereUm(texto, nc.left(std::max<qsizetype>(0, nc.size() - TamanhoControle)),
                                    nc.right(TamanhoControle)))
        return false;
    if (!ConfereUm(texto, vc.left(std::max<qsizetype>(0, vc.size() - TamanhoControle)),
                   vc.right(TamanhoControle)))
        return false;
    return ConfereUm(texto, tc.left(FimTextoTc), tc.mid(FimTextoTc, TamanhoControle));
}

TReciboEntrega LeReciboEntrega(const QString &arquivo, const QString &ni, const QString &controle,
                               IVerificadorRecibo &verificador)
{
    TReciboEntrega recibo;
    // Returns the receipt with whatever fields were read before the failure, so callers should
    // look at the status first.
    const auto recusa = [&recibo](TStatusRecibo status) {
        recibo.status = status;
        return recibo;
    };
    TArquivoTexto texto;
    if (!texto.AbreLeitura(arquivo))
        return recusa(TStatusRecibo::Corrompido);
    QString hc, rc, linha3, vc, tc;
    texto.LeLinha(hc);
    if (!hc.startsWith(QStringLiteral("HC")))
        return recusa(TStatusRecibo::Corrompido);
    if (SemBrancosFinais(hc.mid(2, 14)) != ni)
        return recusa(TStatusRecibo::NiDiferente);

    texto.LeLinha(rc);
    // The length test comes before the fixed positions below are cut, so each of them lies inside
    // the line.
    if (!rc.startsWith(QStringLiteral("RC")) || rc.size() < FimRc)
        return recusa(TStatusRecibo::Corrompido);
    const QString niRecepcao = SemBrancosFinais(rc.mid(2, 14));
    if (niRecepcao != ni)
        return recusa(TStatusRecibo::NiDiferente);
    // Positions 16 to 29 are day, month, four-digit year, hour, minute and second:
    // "05032011142530" is 05/03/2011 14:25:30.
    if (!Inteiro(rc.mid(16, 2), recibo.dia) || !Inteiro(rc.mid(18, 2), recibo.mes) ||
        !Inteiro(rc.mid(20, 4), recibo.ano) || !Inteiro(rc.mid(24, 2), recibo.hora) ||
        !Inteiro(rc.mid(26, 2), recibo.minuto) || !Inteiro(rc.mid(28, 2), recibo.segundo))
        return recusa(TStatusRecibo::Corrompido);
    recibo.codigoAutenticacao = rc.mid(59, 10);

    texto.LeLinha(linha3);
    // The third line is either the notice or already the VC line; one more line is read just in
    // the first case, which keeps TC next in both.
    if (linha3.startsWith(QStringLiteral("NC"))) {
        recibo.linhaNotificacao = linha3;
        texto.LeLinha(vc);
    } else {
        vc = linha3;
    }
    texto.LeLinha(tc);
    texto.Fecha();
    if (!vc.startsWith(QStringLiteral("VC")) || !tc.startsWith(QStringLiteral("TC")) ||
        !LePendencias(vc, recibo.pendencias))
        return recusa(TStatusRecibo::Corrompido);

    // An absent verifier skips this step and the control values still decide; one that is present
    // but unusable ends the reading with its own status.
    switch (verificador.Estado()) {
    case IVerificadorRecibo::TEstado::Ausente:
        break;
    case IVerificadorRecibo::TEstado::Inutilizavel:
        return recusa(TStatusRecibo::BibliotecaInutilizavel);
    case IVerificadorRecibo::TEstado::Pronto:
        if (!verificador.VA5(recibo.codigoAutenticacao, niRecepcao.trimmed(), controle, recibo.dia,
                             recibo.mes, recibo.ano, recibo.hora, recibo.minuto, recibo.segundo))
            return recusa(TStatusRecibo::Corrompido);
        break;
    }
    if (!ConfereControlesRecibo(hc, rc, vc, tc, recibo.linhaNotificacao))
        return recusa(TStatusRecibo::Corrompido);
    return recibo;
}
