/*
 * Cuts a fixed-width notice record into a TNotificacao and derives from it the texts that the
 * notice pages and the payment slip show. LeNotificacao drives the work: it takes fields by
 * position, converts dates and amounts, then adds the halved fine and the two numbers computed
 * from the extract. Nothing here reports an error, so a record that ends early yields empty texts
 * and zero amounts.
 */
#include "reports/recibo/NotificacaoRecibo.h"

#include "domain/valores/Ni.h"
#include "domain/valores/NumeroRecibo.h"
#include "reports/FormatosRelatorio.h"
#include "reports/recibo/ExtratoRecibo.h"

namespace {
// Positions as the record's layout numbers them, from 1.
QString Posicoes(const QString &linha, int de, int ate)
{
    // Positions 3 to 9 become mid(2, 7). A range past the end of the record gives a shorter or
    // empty text.
    return linha.mid(de - 1, ate - de + 1);
}

QString DataBarras(const QString &aaaammdd)
{
    // "20110301" becomes "01/03/2011"; a field cut short by the end of the record is passed on
    // trimmed instead.
    if (aaaammdd.size() != 8)
        return aaaammdd.trimmed();
    return aaaammdd.mid(6, 2) + u'/' + aaaammdd.mid(4, 2) + u'/' + aaaammdd.left(4);
}

Dinheiro Centavos(const QString &campo)
{
    // An empty or non-numeric field converts to 0; "000000000016575" is 165,75.
    return Dinheiro::deCentavos(campo.trimmed().toLongLong());
}

QString SoDigitos(const QString &texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    return digitos;
}

int DigitoModulo11(const QString &texto)
{
    // The text must hold digits alone, since digitValue gives -1 for anything else;
    // DigitosNotificacao checks this first.
    int soma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        soma += peso * texto.at(i).digitValue();
        peso = peso == 14 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}
} // namespace

QString TNotificacao::DiferencaQuantidades() const
{
    return QString::number(std::llabs(quantidadeAnterior.toLongLong() - quantidadePosterior.toLongLong()));
}

QString DigitosNotificacao(const QString &base)
{
    if (base.size() != 12 || SoDigitos(base) != base)
        return {};
    const int primeiro = DigitoModulo11(base);
    // The second digit also covers the first. For base "100000000000" the sum is 13, remainder 2,
    // digit 9; with that 9 appended it is 18 + 14 = 32, remainder 10, digit 1, giving "91".
    const int segundo = DigitoModulo11(base + QString::number(primeiro));
    return QString::number(primeiro) + QString::number(segundo);
}

QString NumeroNotificacao(const QString &numeroRecibo, const QString &ni, bool intimacao)
{
    const QString d = TNumeroRecibo::RemoveSeparadores(numeroRecibo);
    const QString digitosNi = SoDigitos(ni);
    if (d.size() < 10 || digitosNi.size() < 2)
        return {};
    // Positions count from 1 in the receipt number without separators, and its last two digits are
    // not used. "12.34.56.78.90-12" gives "5201736948"; with the leading "1" and one digit of the
    // declarant's number, the base reaches the 12 digits DigitosNotificacao requires.
    const int ordem[] = {5, 2, 10, 1, 7, 3, 6, 9, 4, 8};
    QString base = QStringLiteral("1");
    for (int posicao : ordem)
        base += d.at(posicao - 1);
    // The last digit goes into a summons number and the one before it into a notice number, which
    // is what sets the two apart.
    base += digitosNi.at(digitosNi.size() - (intimacao ? 1 : 2));
    return base + DigitosNotificacao(base);
}

QString MetadeArredondada(Dinheiro valor)
{
    // The amount is held in ten-thousandths, so dividing by 100 gives cents. For 165,75 that is
    // 16575, and (16575 + 1) / 2 = 8288, shown as "82,88".
    const int64_t centavos = valor.decimilesimos() / 100;
    return FormatosRelatorio::Valor(Dinheiro::deCentavos((centavos + 1) / 2));
}

TNotificacao LeNotificacao(const QString &nc, const TExtratoDeclaracao &extrato)
{
    TNotificacao n;
    n.tipo = nc.size() >= 92 ? nc.at(91) : QChar();
    // Type 4 is a summons alone, while 5, 6 and 7 are both summons and notice. A missing type also
    // sets notificacao, so TipoNumerico has to be asked as well.
    n.intimacao = n.tipo == u'4' || n.tipo == u'5' || n.tipo == u'6' || n.tipo == u'7';
    n.notificacao = n.tipo != u'4';
    n.local = Posicoes(nc, 3, 9);
    n.meses = Posicoes(nc, 10, 11);
    n.icd = Centavos(Posicoes(nc, 12, 26));
    n.regraMulta = Posicoes(nc, 27, 76);
    n.multa = Centavos(Posicoes(nc, 77, 91));
    n.matricula = Posicoes(nc, 93, 100).trimmed();
    n.auditor = Posicoes(nc, 101, 160).trimmed();
    n.auditorFiscal = Posicoes(nc, 161, 161) == u"1";
    // The marker decides where the two dates lie. Without it, they come from earlier positions
    // when calendar and exercise years are equal, and are fixed dates otherwise.
    const QString marcador = Posicoes(nc, 177, 181);
    if (marcador == u"<V01>" || marcador == u"<V02>") {
        n.prazo = DataBarras(Posicoes(nc, 261, 268));
        n.dataPeriodo = DataBarras(Posicoes(nc, 269, 276));
    } else if (extrato.anoCalendario == extrato.exercicio) {
        n.prazo = DataBarras(Posicoes(nc, 245, 252));
        n.dataPeriodo = DataBarras(Posicoes(nc, 221, 228));
    } else {
        n.prazo = QStringLiteral("28/02/2011");
        n.dataPeriodo = QStringLiteral("01/03/2011");
    }
    n.vencimento = DataBarras(Posicoes(nc, 213, 220));
    // These positions overlap the ones read as dates in the branch without a marker, so their
    // meaning depends on the kind of record.
    n.quantidadeAnterior = Posicoes(nc, 221, 229);
    n.quantidadePosterior = Posicoes(nc, 230, 238);
    n.gruposIncorretos = Posicoes(nc, 239, 244);
    n.valorPagar = MetadeArredondada(n.multa);
    n.numeroNotificacao = NumeroNotificacao(extrato.numeroRecibo, extrato.ni, false);
    n.numeroIntimacao = NumeroNotificacao(extrato.numeroRecibo, extrato.ni, true);
    return n;
}
