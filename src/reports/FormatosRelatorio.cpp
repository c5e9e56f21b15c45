/*
 * Gives the reports one shared way of writing amounts, numbers, names and dates, and of placing
 * labels on a band. The text functions return strings ready to assign to a control, with an empty
 * string where a number or date is missing. The label functions add a control to the band and
 * return a reference to it, so a caller can go on adjusting the same control; Quantia is built on
 * Rotulo, while TextoLongo adds a memo that can grow.
 */
#include "reports/FormatosRelatorio.h"

#include "domain/ambiente/NormalizacaoTexto.h"
#include "domain/ambiente/UtilTexto.h"
#include "domain/declaracao/Zelm.h"
#include "domain/valores/Ni.h"
#include "shell/impressao/relatorio/Banda.h"
#include "shell/impressao/relatorio/Figuras.h"

#include <QDate>
#include <QImage>
#include <QPainter>

namespace FormatosRelatorio {

QString Valor(Dinheiro valor)
{
    return valor.textoExibicao(2);
}

QString NiFormatado(const QString &ni)
{
    const QString numero = ni.trimmed();
    // A base still lacks its two check digits: 9 digits grow to the 11 of a CPF and 12 to the 14
    // of a CNPJ. Other lengths go to FormataNi as they are.
    if (numero.size() == 9 || numero.size() == 12)
        return TNi::FormataNi(numero + TNi::CalculaDigitosNi(numero));
    return numero.isEmpty() ? QString() : TNi::FormataNi(numero);
}

QString NomeCapitalizado(const QString &nome, bool normaliza)
{
    const QString texto = normaliza ? NormalizaNome(nome, false, 0) : nome;
    QString resultado;
    const int palavras = ContaPalavras(texto);
    for (int n = 1; n <= palavras; ++n)
        resultado += ObtemPalavraCapitalizada(texto, n) + u' ';
    return resultado;
}

QString Data(const QDate &data)
{
    if (!data.isValid() || data == QDate(1899, 12, 30))
        return QString();
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

TControle &Rotulo(TBanda &banda, const QString &nome, const QRectF &area, const QString &texto, double pontos,
                  bool negrito, int alinhamento)
{
    TControle &rotulo = banda.Rotulo(nome, area, texto, alinhamento);
    rotulo.fonte = FonteArial(pontos, negrito);
    return rotulo;
}

TControle &Quantia(TBanda &banda, const QString &nome, const QRectF &area, double pontos)
{
    TControle &quantia =
        Rotulo(banda, nome, area, QString(), pontos, false, Qt::AlignRight | Qt::AlignVCenter);
    quantia.encolheParaCaber = true;
    return quantia;
}

TControle &TextoLongo(TBanda &banda, const QString &nome, const QRectF &area, const QString &texto,
                      double pontos)
{
    // The first line where a one-line label centres its text.
    TControle &longo = banda.Adiciona(TControle::TTipo::Memo, nome, area.adjusted(0, 1, 0, 0));
    longo.texto = texto;
    longo.fonte = FonteArial(pontos);
    longo.cresce = true;
    // A name is no reason to split its band over a page break.
    banda.manterJunta = true;
    return longo;
}

} // namespace FormatosRelatorio

QString FormatosRelatorio::TipoDeclaracao(const TZelm &declaracao)
{
    const QString tipo = declaracao.GetTipoDeclaracao();
    return tipo == u"O"   ? QStringLiteral("Tipo: Original")
           : tipo == u"R" ? QStringLiteral("Tipo: Retificadora")
                          : QString();
}

QString FormatosRelatorio::LinhaEvento(const TZelm &declaracao)
{
    // Tested on the bare digits, where 14 is the length of a CNPJ. A formatted CPF also has 14
    // characters, so the number must not pass through NiFormatado first.
    const bool cnpj = declaracao.GetContribuinte().GetNi().size() == 14;
    // The null date arrives here as text and is compared as text; the line then keeps its label
    // and its event, with no date between them.
    const QString data = declaracao.GetDataEvento() == u"30/12/1899" ? QString() : declaracao.GetDataEvento();
    const QString prefixo = QStringLiteral("Data do evento: ") + data;
    if (!declaracao.GetSituacaoEspecial())
        return QString();
    if (cnpj)
        return prefixo + QStringLiteral("  -   Extinção");
    // The event codes count for persons only, since a company has already returned. A code other
    // than 1 or 2 gives an empty line even when the special situation is set.
    if (declaracao.GetTipoEvento() == 1)
        return prefixo + QStringLiteral("  -   Encerramento de espólio");
    if (declaracao.GetTipoEvento() == 2)
        return prefixo + QStringLiteral("  -   Saída definitiva do país");
    return QString();
}
