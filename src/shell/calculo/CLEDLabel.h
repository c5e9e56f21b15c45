#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>

class QPainter;

// A seven-segment display: the text is drawn right-aligned in 13 cells of 16
// pixels; "," and "." sit at the right edge of the digit drawn before them
// and take no cell, "-" lights the middle segment, anything else is skipped.
class TCLEDLabel : public QWidget
{
    Q_OBJECT

public:
    explicit TCLEDLabel(QWidget *parent = nullptr);

    int BorderGap() const { return m_borderGap; }
    void SetBorderGap(int valor);
    QColor OnColor() const { return m_onColor; }
    void SetOnColor(const QColor &cor);
    QColor OffColor() const { return m_offColor; }
    void SetOffColor(const QColor &cor);
    QColor BackGroundColor() const { return m_backGroundColor; }
    void SetBackGroundColor(const QColor &cor);
    QString Text() const { return m_text; }
    void SetText(const QString &texto);
    QString Caption() const { return m_text; }
    void SetCaption(const QString &texto) { SetText(texto); }
    // Shows the word "Erro" in place of the text.
    bool Erro() const { return m_erro; }
    void SetErro(bool valor);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    void DesenhaTexto(QPainter &pintor) const;
    void DesenhaErro(QPainter &pintor) const;
    void DesenhaDigito(QPainter &pintor, int celula, uint8_t codigo) const;
    void DesenhaSegmento(QPainter &pintor, int celula, int segmento, const QColor &cor) const;
    void DesenhaSeparador(QPainter &pintor, int celula, bool virgula) const;
    int X(int celula, int dx) const;

    int m_borderGap = 1;
    QColor m_onColor = Qt::black;
    QColor m_offColor;
    QColor m_backGroundColor;
    QString m_text = QStringLiteral("8");
    bool m_erro = false;
};
