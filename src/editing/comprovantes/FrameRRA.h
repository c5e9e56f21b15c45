#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class TQuadroRRA;

// The read-only block of one line of accumulated income received on an
// individual's income statement: process, nature, the six amounts and the
// number of months.
class TTFrameRRA : public QFrame
{
    Q_OBJECT

public:
    explicit TTFrameRRA(QWidget *pai = nullptr);

    // The texts of the line; null shows an empty line (every amount zero).
    void Preenche(const TQuadroRRA *linha);

    QLabel *LbNaturezaProcesso() const { return m_lbNaturezaProcesso; }
    QLabel *LbNatureza() const { return m_lbNatureza; }
    // 0 to 5: lines 01 to 06; 6: the months.
    QLineEdit *Valor(int indice) const { return m_valores[indice]; }

private:
    QLabel *m_lbNaturezaProcesso = nullptr;
    QLabel *m_lbNatureza = nullptr;
    QLineEdit *m_valores[7] = {};
};
