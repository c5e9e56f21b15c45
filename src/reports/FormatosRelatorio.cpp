#include "reports/FormatosRelatorio.h"

#include "domain/ambiente/NormalizacaoTexto.h"
#include "domain/ambiente/UtilTexto.h"
#include "domain/valores/Ni.h"
#include "shell/impressao/relatorio/Banda.h"

#include <QDate>
#include <QImage>
#include <QPainter>

namespace FormatosRelatorio {

QFont Arial(double pontos, bool negrito)
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(pontos);
    fonte.setBold(negrito);
    return fonte;
}

QString Valor(Dinheiro valor)
{
    return valor.textoExibicao(2);
}

QString NiFormatado(const QString &ni)
{
    const QString numero = ni.trimmed();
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
    rotulo.fonte = Arial(pontos, negrito);
    return rotulo;
}

QImage Logotipo()
{
    QImage imagem(240, 72, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(51, 110, 177));
    p.drawRoundedRect(QRectF(2, 2, 236, 68), 12, 12);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(34);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 240, 72), Qt::AlignCenter, QStringLiteral("ZELM 2016"));
    p.end();
    return imagem;
}

} // namespace FormatosRelatorio
