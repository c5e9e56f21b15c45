#pragma once

#include <QLabel>

class QScrollArea;

// A label whose lines break between words and, where a word is wider than
// the line (a path's long folder name), anywhere inside it: no text makes
// its window wider, and a window that sizes itself by lines counts them
// with Linhas. Put in a scroll area, a text taller than its place scrolls.
class TRotuloQuebravel : public QLabel
{
    Q_OBJECT

public:
    explicit TRotuloQuebravel(const QString &texto = QString(), QWidget *pai = nullptr);

    // The lines the text takes at that width in that font.
    static int Linhas(const QString &texto, const QFont &fonte, int largura);
    // The widest of those lines.
    static int LarguraMaisLarga(const QString &texto, const QFont &fonte, int largura);

    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    int LarguraUtil(int largura) const;
};

// The label in a frameless area that scrolls up and down where the text is
// taller than the place the area is given, never sideways.
QScrollArea *RolagemDoRotulo(TRotuloQuebravel *rotulo);
