/*
 * Draws the rows of the verification list by the two-character code that opens each row's text.
 * EstiloLinhaVerificacao turns the code into picture, indents, font and colour, and textoLinha
 * applies that style to one cell and cuts the code off the text. Painting, the size hint and the
 * tip all go through textoLinha, so they agree on where the text starts and when it no longer
 * fits. The pictures are drawn by code on a small transparent pixmap, made anew on each call.
 */
#include "editing/DesenhoVerificacao.h"

#include "shell/controles/CoresZelm.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {
constexpr int Lado = 16;
constexpr int ColunaQuemEh = 2;
// Counted after the two code characters, so mid(2, 298) reads no further than the 300th character
// of the description.
constexpr int MaximoTexto = 298;
const QString Dependente = QStringLiteral("Dependente");
// Teal and blue of the headings, dark enough to read on the grid's colour.
constexpr QColor Azul(0, 0, 200);
constexpr QColor Petroleo(0, 96, 96);
constexpr QColor Marinho(0, 0, 128);

QFont fonte(double pontos, bool negrito)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

void folha(QPainter &p, const QColor &cor)
{
    p.setPen(QPen(cor, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    p.drawLine(QPointF(5.5, 5), QPointF(10.5, 5));
    p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
    p.drawLine(QPointF(5.5, 11), QPointF(9, 11));
}
} // namespace

QPixmap FiguraVerificacao(TFiguraVerificacao figura)
{
    QPixmap imagem(Lado, Lado);
    // A new pixmap has undefined contents, so it is cleared before the painter adds to it.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    switch (figura) {
    case TFiguraVerificacao::Declaracao:
        folha(p, Azul);
        break;
    case TFiguraVerificacao::Fundo:
        p.setPen(QPen(Petroleo, 1.2));
        p.setBrush(QColor(190, 225, 225));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 6, 2));
        break;
    case TFiguraVerificacao::Processo:
        p.setPen(QPen(Petroleo, 1.4));
        p.drawLine(QPointF(8, 2), QPointF(8, 14));
        p.drawLine(QPointF(3, 4), QPointF(13, 4));
        p.drawLine(QPointF(4, 14), QPointF(12, 14));
        // Angles are in sixteenths of a degree and run anticlockwise: a start at 180 * 16 with a
        // span of 180 * 16 goes from nine o'clock through six to three, a bowl open at the top.
        p.drawArc(QRectF(1, 4, 5, 5), 180 * 16, 180 * 16);
        p.drawArc(QRectF(10, 4, 5, 5), 180 * 16, 180 * 16);
        break;
    case TFiguraVerificacao::PlanoSaude:
        p.setPen(Qt::NoPen);
        p.setBrush(Petroleo);
        p.drawRect(QRectF(6, 2, 4, 12));
        p.drawRect(QRectF(2, 6, 12, 4));
        break;
    case TFiguraVerificacao::Erro:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
        break;
    case TFiguraVerificacao::Aviso: {
        QPainterPath triangulo;
        triangulo.moveTo(8, 1);
        triangulo.lineTo(15, 14.5);
        triangulo.lineTo(1, 14.5);
        triangulo.closeSubpath();
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(QColor(250, 200, 40));
        p.drawPath(triangulo);
        p.setPen(QPen(Qt::black, 1.8));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12.5));
        break;
    }
    case TFiguraVerificacao::Ok:
        p.setPen(QPen(QColor(0, 130, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
        break;
    }
    p.end();
    return imagem;
}

TEstiloLinhaVerificacao EstiloLinhaVerificacao(const QString &codigo, const QFont &fonteGrade)
{
    TEstiloLinhaVerificacao estilo;
    // What a code not listed below keeps: no picture, the grid's font, black, and the struct's own
    // indent of 50 and offset of 30.
    estilo.fonte = fonteGrade;
    estilo.cor = Qt::black;
    const auto titulo = [&](TFiguraVerificacao figura, const QColor &cor) {
        estilo.figura = FiguraVerificacao(figura);
        estilo.recuo = estilo.recuoDependente = 10;
        estilo.deslocamento = 22;
        estilo.fonte = fonte(9, true);
        estilo.cor = cor;
    };
    // Leaves colour and picture alone, so a section is black and has a picture only where its
    // branch adds one, as code 20 does.
    const auto secao = [&](int recuo, int deslocamento) {
        estilo.recuo = estilo.recuoDependente = recuo;
        estilo.deslocamento = deslocamento;
        estilo.fonte = fonte(9, true);
    };
    const auto achado = [&](TFiguraVerificacao figura) {
        estilo.figura = FiguraVerificacao(figura);
        // The text starts 50 + 30 = 80 pixels from the cell's left edge, or 75 + 30 = 105 for a
        // dependant.
        estilo.recuo = 50;
        estilo.recuoDependente = 75;
        estilo.deslocamento = 30;
        estilo.fonte = fonte(7, false);
    };
    if (codigo == QLatin1String("08")) {
        titulo(TFiguraVerificacao::Declaracao, Azul);
        // Set after titulo, which would put 10 and 22 back: the picture sits at the edge and the
        // text just past its 16 pixels.
        estilo.recuo = estilo.recuoDependente = 0;
        estilo.deslocamento = 17;
    } else if (codigo == QLatin1String("09")) {
        titulo(TFiguraVerificacao::Fundo, Petroleo);
    } else if (codigo == QLatin1String("11")) {
        titulo(TFiguraVerificacao::Processo, Petroleo);
    } else if (codigo == QLatin1String("30")) {
        titulo(TFiguraVerificacao::PlanoSaude, Petroleo);
    } else if (codigo == QLatin1String("13")) {
        secao(32, 18);
    } else if (codigo == QLatin1String("10")) {
        secao(20, 28);
    } else if (codigo == QLatin1String("20")) {
        secao(20, 28);
        estilo.figura = FiguraVerificacao(TFiguraVerificacao::Ok);
    } else if (codigo == QLatin1String("01")) {
        achado(TFiguraVerificacao::Erro);
    } else if (codigo == QLatin1String("00")) {
        achado(TFiguraVerificacao::Aviso);
    }
    return estilo;
}

namespace {
// Where the row's text goes in its cell, and in what style.
struct TTextoLinha
{
    TEstiloLinhaVerificacao estilo;
    int recuo = 0;
    QRect area;
    QString texto;
};

TTextoLinha textoLinha(const QStyleOptionViewItem &opcao, const QModelIndex &indice)
{
    const QString descricao = indice.data().toString();
    TTextoLinha linha;
    linha.estilo = EstiloLinhaVerificacao(descricao.left(2), opcao.font);
    const bool dependente = indice.sibling(indice.row(), ColunaQuemEh).data().toString() == Dependente;
    const QRect celula = opcao.rect;
    linha.recuo = celula.left() + (dependente ? linha.estilo.recuoDependente : linha.estilo.recuo);
    const int inicio = linha.recuo + linha.estilo.deslocamento;
    // right() is the last pixel inside the cell, so the width is one less than the room left: a
    // finding in a 300-pixel cell at 0 gets 299 - 80 = 219.
    linha.area = QRect(inicio, celula.top(), celula.right() - inicio, celula.height());
    linha.texto = descricao.mid(2, MaximoTexto);
    return linha;
}

bool encurtada(const TTextoLinha &linha)
{
    // Measures the whole text against the width that paint shortens it to, so the tip and the
    // shortening go together.
    return QFontMetrics(linha.estilo.fonte).horizontalAdvance(linha.texto) > linha.area.width();
}
} // namespace

void TDelegadoVerificacao::paint(QPainter *pintor, const QStyleOptionViewItem &opcao,
                                 const QModelIndex &indice) const
{
    const TTextoLinha linha = textoLinha(opcao, indice);
    const QRect celula = opcao.rect;
    const bool selecionada = (opcao.state & QStyle::State_Selected) != 0;

    pintor->save();
    pintor->fillRect(celula, CoresZelm::DeValor(0xEDE8DF));
    if (!linha.estilo.figura.isNull())
        pintor->drawPixmap(linha.recuo, celula.top() + (celula.height() - Lado) / 2, linha.estilo.figura);
    pintor->setFont(linha.estilo.fonte);
    pintor->setPen(selecionada ? Marinho : linha.estilo.cor);
    // A line longer than the list is shortened in its middle, so that a
    // heading keeps its number and its year; its tip reads it whole.
    const QString texto =
        QFontMetrics(linha.estilo.fonte).elidedText(linha.texto, Qt::ElideMiddle, linha.area.width());
    pintor->drawText(linha.area, Qt::AlignLeft | Qt::AlignVCenter, texto);
    if (selecionada) {
        pintor->setPen(QPen(Marinho, 1, Qt::DotLine));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is
        // shrunk to stay inside the cell.
        pintor->drawRect(celula.adjusted(0, 0, -1, -1));
    }
    pintor->restore();
}

QSize TDelegadoVerificacao::sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const
{
    QStyleOptionViewItem semLargura = opcao;
    // Only the left edge counts here; the cell's present width must not limit the width asked for.
    semLargura.rect.setWidth(0);
    const TTextoLinha linha = textoLinha(semLargura, indice);
    // The extra pixel makes up for the one textoLinha takes off: a 120-pixel text starting at 80
    // asks for 201, and its area is then 200 - 80 = 120 wide, enough to show it whole.
    const int largura = linha.area.left() - opcao.rect.left() +
                        QFontMetrics(linha.estilo.fonte).horizontalAdvance(linha.texto) + 1;
    const QSize tamanho = QStyledItemDelegate::sizeHint(opcao, indice);
    return {largura, std::max(tamanho.height(), Lado + 4)};
}

bool TDelegadoVerificacao::helpEvent(QHelpEvent *evento, QAbstractItemView *vista,
                                     const QStyleOptionViewItem &opcao, const QModelIndex &indice)
{
    if (evento->type() == QEvent::ToolTip && indice.isValid()) {
        const TTextoLinha linha = textoLinha(opcao, indice);
        if (encurtada(linha)) {
            // The tip is tied to the cell's rectangle, so it goes away when the mouse leaves the
            // cell.
            QToolTip::showText(evento->globalPos(), linha.texto, vista->viewport(), opcao.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(evento, vista, opcao, indice);
}
