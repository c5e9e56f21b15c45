#include "shell/controles/EditorDataGrade.h"

#include <QKeyEvent>

namespace {
constexpr int TamanhoData = 10;
const QChar Barra(u'/');

bool PosicaoDaBarra(int posicao)
{
    return posicao == 2 || posicao == 5;
}

// Past the slash at the position, putting it in at the end of the text.
int DepoisDaBarra(QString &texto, int posicao)
{
    if (posicao < texto.size() && texto.at(posicao) == Barra)
        return posicao + 1;
    if (posicao == texto.size() && PosicaoDaBarra(posicao)) {
        texto.append(Barra);
        return posicao + 1;
    }
    return posicao;
}
} // namespace

TEditorDataGrade::TEditorDataGrade(QWidget *pai) : QLineEdit(pai)
{
    setMaxLength(TamanhoData);
}

void TEditorDataGrade::IniciaData(QChar digito)
{
    clear();
    Digita(digito);
}

void TEditorDataGrade::Digita(QChar digito)
{
    QString texto = text();
    int posicao = DepoisDaBarra(texto, hasSelectedText() ? selectionStart() : cursorPosition());
    if (posicao >= TamanhoData)
        return;
    if (posicao < texto.size())
        texto[posicao] = digito;
    else
        texto.append(digito);
    posicao = DepoisDaBarra(texto, posicao + 1);
    setText(texto);
    setCursorPosition(posicao);
}

// A slash typed where the date has one only moves past it.
void TEditorDataGrade::PulaBarra()
{
    QString texto = text();
    const int antes = hasSelectedText() ? selectionStart() : cursorPosition();
    const int posicao = DepoisDaBarra(texto, antes);
    if (posicao == antes)
        return;
    setText(texto);
    setCursorPosition(posicao);
}

void TEditorDataGrade::keyPressEvent(QKeyEvent *evento)
{
    const QString digitado = evento->text();
    if (digitado.isEmpty() || !digitado.at(0).isPrint() ||
        (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    evento->accept();
    const QChar caractere = digitado.at(0);
    if (caractere == Barra)
        PulaBarra();
    else if (!caractere.isDigit() || caractere.unicode() > 127)
        return;
    else if (text().trimmed().isEmpty())
        IniciaData(caractere);
    else
        Digita(caractere);
}
