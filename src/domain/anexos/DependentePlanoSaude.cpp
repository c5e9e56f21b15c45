/*
 * Converts birth dates between the stored year-first text and the typed day-first text, formats
 * CPFs, and checks a dependant's birth date against the calendar year and a special event. The
 * conversions cut by position without testing for digits, so the caller answers for the layout.
 * ValidaDataNascimento first turns its input year-first through DataAaaaMmDd and works on that
 * form alone.
 */
#include "domain/anexos/DependentePlanoSaude.h"

#include <QDate>

namespace {

constexpr uint16_t AnoInvalido = 253;
constexpr uint16_t DataInvalida = 254;
constexpr uint16_t NascimentoAposEvento = 267;
constexpr uint16_t NascimentoAntesDe1901 = 268;
constexpr uint16_t VerifiqueNascimento = 274;

const QString SemData = QStringLiteral("30/12/1899");

bool Bissexto(int ano)
{
    return ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0);
}

} // namespace

QString RemoveBarras(const QString &texto)
{
    QString resultado = texto;
    resultado.remove(u'/');
    return resultado;
}

// Fixed positions: "20050131" gives "31012005", and an empty text stays empty.
QString InverteDataAaaaMmDd(const QString &texto)
{
    return texto.mid(6, 2) + texto.mid(4, 2) + texto.left(4);
}

QString FormataDataNascimento(const QString &texto)
{
    if (texto.size() != 8)
        return texto;
    return texto.left(2) + u'/' + texto.mid(2, 2) + u'/' + texto.mid(4);
}

TkroDependentePlanoSaude::TkroDependentePlanoSaude(TkroTitularPlanoSaude *titular) : m_titular(titular)
{
    m_dependente.SetOpcional(true);
}

// The link to the holder stays too.
void TkroDependentePlanoSaude::Limpa()
{
    m_id = 0;
    m_valorPago.Limpa();
    m_dependente.Limpa();
    m_dataNascimento.clear();
}

QString TkroDependentePlanoSaude::DataAaaaMmDd(const QString &data)
{
    const QString s = RemoveBarras(data);
    return s.mid(4) + s.mid(2, 2) + s.left(2);
}

QString TkroDependentePlanoSaude::RemoveSeparadores(const QString &texto)
{
    QString resultado = texto;
    resultado.remove(u'-');
    resultado.remove(u'.');
    resultado.remove(u'/');
    return resultado;
}

QString TkroDependentePlanoSaude::FormataCpf(const QString &texto)
{
    if (texto.size() != 11)
        return texto;
    return texto.left(3) + u'.' + texto.mid(3, 3) + u'.' + texto.mid(6, 3) + u'-' + texto.mid(9);
}

// Only the years count: someone born in December 2005 is already of age for 2023, since 2023 -
// 2005 = 18.
bool TkroDependentePlanoSaude::MaiorDeIdade(const QString &dataNascimento, const QString &anoCalendario)
{
    return anoCalendario.toInt() - dataNascimento.left(4).toInt() > 17;
}

uint16_t TkroDependentePlanoSaude::ValidaDataNascimento(const QString &data, const QString &anoCalendario,
                                                        bool situacaoEspecial, const QString &dataEvento)
{
    const QString s = DataAaaaMmDd(data);
    // Eight characters are "yyyymmdd" and six are "yymmdd"; any other length, empty included, is
    // 254.
    if (s.size() != 8 && s.size() != 6)
        return DataInvalida;
    QString dia;
    QString mes;
    QString anoTexto;
    if (s.size() == 6) {
        dia = s.mid(4, 2);
        mes = s.mid(2, 2);
        const QString curto = s.left(2);
        // "09" becomes 2009, "10" becomes 1910.
        anoTexto = (curto.toInt() < 10 ? QStringLiteral("20") : QStringLiteral("19")) + curto;
    } else {
        dia = s.mid(6, 2);
        mes = s.mid(4, 2);
        anoTexto = s.left(4);
    }
    bool numero = false;
    const int ano = anoTexto.toInt(&numero);
    if (!numero)
        return DataInvalida;
    // 29/02 skips the calendar test, so that a common year can get its own answer, 274, at the
    // end.
    const bool vinteENoveFevereiro = dia == QLatin1String("29") && mes == QLatin1String("02");
    if (!vinteENoveFevereiro) {
        const int anoTeste = ano < 1900 ? (Bissexto(ano) ? 2000 : 2001) : ano;
        if (!QDate(anoTeste, mes.toInt(), dia.toInt()).isValid())
            return DataInvalida;
    }
    uint16_t achado = 0;
    if (ano >= 1851 && ano <= 1900)
        achado = NascimentoAntesDe1901;
    if (ano < 1851)
        return AnoInvalido;
    if (ano > anoCalendario.toInt())
        achado = AnoInvalido;
    const QString evento = dataEvento.trimmed();
    // A later finding replaces an earlier one: a birth after the event gives 267 even where the
    // year had already given 253 or 268.
    if (situacaoEspecial && !evento.isEmpty() && evento != SemData &&
        DataAaaaMmDd(evento).toLongLong() < s.toLongLong())
        achado = NascimentoAposEvento;
    if (achado == 0 && vinteENoveFevereiro && !Bissexto(ano))
        return VerifiqueNascimento;
    return achado;
}
