#pragma once

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// What the user sees of a window: every text drawn readable against what
// is behind it (read from the window's own picture, not from palettes),
// nothing cut, and the window within a 1366x768 screen.
namespace JanelaLegivel {
inline double luminancia(QRgb cor)
{
    const auto canal = [](int valor) {
        const double c = valor / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(qRed(cor)) + 0.7152 * canal(qGreen(cor)) + 0.0722 * canal(qBlue(cor));
}

inline double contraste(QRgb a, QRgb b)
{
    const double la = luminancia(a);
    const double lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most frequent colour of the area is its background; the pixel
// farthest from it is the text's own colour (the rest is anti-aliasing).
inline double contrasteDoTexto(const QImage &imagem, const QRect &area)
{
    QHash<QRgb, int> contagem;
    const QRect dentro = area.intersected(imagem.rect());
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            ++contagem[imagem.pixel(x, y) | 0xFF000000u];
    if (contagem.isEmpty())
        return 0;
    QRgb fundo = contagem.begin().key();
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        if (it.value() > contagem.value(fundo))
            fundo = it.key();
    double maior = 1;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        maior = std::max(maior, contraste(fundo, it.key()));
    return maior;
}

// Where the widget draws its text, without frames and indicators.
inline QRect areaDoTexto(QWidget *widget)
{
    if (auto *botao = qobject_cast<QAbstractButton *>(widget)) {
        QStyleOptionButton opcao;
        opcao.initFrom(botao);
        const bool radio = qobject_cast<QRadioButton *>(widget) != nullptr;
        return widget->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opcao, widget);
    }
    if (qobject_cast<QComboBox *>(widget) != nullptr)
        return widget->rect().adjusted(4, 4, -24, -4);
    if (qobject_cast<QLineEdit *>(widget) != nullptr || qobject_cast<QAbstractSpinBox *>(widget) != nullptr)
        return widget->rect().adjusted(4, 4, -4, -4);
    return widget->contentsRect();
}

inline QString textoMostrado(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (qobject_cast<QCheckBox *>(widget) != nullptr || qobject_cast<QRadioButton *>(widget) != nullptr)
        return static_cast<QAbstractButton *>(widget)->text();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *lista = qobject_cast<QComboBox *>(widget))
        return lista->currentText();
    if (auto *data = qobject_cast<QAbstractSpinBox *>(widget))
        return data->text().trimmed();
    return QString();
}

// The window within a 1366x768 screen, and wholly inside the available
// area of the screen it stands on, none of it past an edge.
inline void esperaCabeNaTela(const QWidget &janela)
{
    EXPECT_LE(janela.frameGeometry().width(), 1366) << janela.objectName().toStdString();
    // The title bar and the task bar take their share of the height.
    EXPECT_LE(janela.frameGeometry().height(), 768 - 40) << janela.objectName().toStdString();
    if (const QScreen *tela = janela.screen(); tela != nullptr && janela.isVisible()) {
        EXPECT_TRUE(tela->availableGeometry().contains(janela.frameGeometry()))
            << janela.objectName().toStdString() << " stands at " << janela.frameGeometry().x() << ","
            << janela.frameGeometry().y() << " " << janela.frameGeometry().width() << "x"
            << janela.frameGeometry().height() << " on " << tela->name().toStdString();
    }
}

// The test screen of that size, on which a test places a window as a user
// of such a screen sees it.
inline QScreen *tela(int largura, int altura)
{
    for (QScreen *tela : QGuiApplication::screens())
        if (tela->geometry().size() == QSize(largura, altura))
            return tela;
    return nullptr;
}

// Each text of the window is whole and stands out from its background by
// at least 4.5:1, disabled and read-only values and headings included.
inline void esperaLegivel(QWidget &janela)
{
    esperaCabeNaTela(janela);
    const QImage imagem = janela.grab().toImage();
    for (QWidget *widget : janela.findChildren<QWidget *>()) {
        const QString texto = textoMostrado(widget);
        if (!widget->isVisibleTo(&janela) || texto.trimmed().isEmpty())
            continue;
        SCOPED_TRACE(widget->objectName().toStdString() + " \"" + texto.toStdString() + "\"");
        const QRect area = areaDoTexto(widget).translated(widget->mapTo(&janela, QPoint(0, 0)));
        EXPECT_GE(contrasteDoTexto(imagem, area), 4.5);
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
            } else if (label->textFormat() != Qt::RichText) {
                EXPECT_LE(label->fontMetrics().boundingRect(label->contentsRect(), 0, texto).width(),
                          label->contentsRect().width());
            }
        } else if (qobject_cast<QAbstractButton *>(widget) != nullptr) {
            EXPECT_LE(widget->sizeHint().width(), widget->width());
            EXPECT_LE(widget->sizeHint().height(), widget->height());
        }
    }
}

// Every shown column of the list holds its title whole, in bold as the
// title of the current column is drawn; a column of fixed width (codes,
// numbers, dates) also the texts of the rows shown. Stretched columns share
// what is left among free texts; `encurtadas` are shortened in their middle
// and tell their whole text in the cell's tip.
inline void esperaColunasInteiras(const QTableView &lista, const QList<int> &encurtadas = {})
{
    const QHeaderView *titulos = lista.horizontalHeader();
    const auto &vista = static_cast<const QAbstractItemView &>(lista);
    const int ultima = lista.model()->columnCount() - 1;
    for (int coluna = 0; coluna <= ultima; ++coluna) {
        if (lista.isColumnHidden(coluna))
            continue;
        SCOPED_TRACE(lista.model()->headerData(coluna, Qt::Horizontal).toString().toStdString());
        if (titulos->isVisibleTo(&lista)) {
            EXPECT_LE(titulos->sectionSizeHint(coluna), lista.columnWidth(coluna));
        }
        const bool esticada = titulos->sectionResizeMode(coluna) == QHeaderView::Stretch ||
                              (coluna == ultima && titulos->stretchLastSection());
        if (encurtadas.contains(coluna)) {
            EXPECT_EQ(lista.textElideMode(), Qt::ElideMiddle);
            for (int linha = 0; linha < lista.model()->rowCount(); ++linha) {
                const QModelIndex celula = lista.model()->index(linha, coluna);
                EXPECT_EQ(celula.data(Qt::ToolTipRole), celula.data());
            }
        } else if (!esticada) {
            EXPECT_LE(vista.sizeHintForColumn(coluna), lista.columnWidth(coluna));
        }
    }
}

// The widget wholly inside the available area of its window's screen.
inline void esperaNaTela(const QWidget &widget)
{
    const QScreen *tela = widget.window()->screen();
    ASSERT_NE(tela, nullptr);
    EXPECT_TRUE(tela->availableGeometry().contains(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size())))
        << widget.objectName().toStdString();
}
} // namespace JanelaLegivel
