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

int Cursor(const QLineEdit &edit)
{
    return edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
}

// A slash typed where the date has one only moves past it; typed at the end
// of a one-digit day or month it completes it with a "0" before.
void DigitaBarra(QLineEdit &edit)
{
    QString texto = edit.text();
    const int antes = Cursor(edit);
    int posicao = DepoisDaBarra(texto, antes);
    if (posicao == antes && antes == texto.size() && (antes == 1 || antes == 4) &&
        texto.at(antes - 1).isDigit() && (antes == 1 || texto.at(2) == Barra)) {
        // A day or month "0" is no date: it becomes the first one.
        if (texto.at(antes - 1) == u'0')
            texto[antes - 1] = u'1';
        texto.insert(antes - 1, u'0');
        posicao = DepoisDaBarra(texto, antes + 1);
    }
    if (posicao == antes)
        return;
    edit.setText(texto);
    edit.setCursorPosition(posicao);
}
} // namespace

namespace DigitacaoData {
void Digita(QLineEdit &edit, QChar digito)
{
    QString texto = edit.text();
    int posicao = DepoisDaBarra(texto, Cursor(edit));
    if (posicao >= TamanhoData)
        return;
    if (posicao < texto.size())
        texto[posicao] = digito;
    else
        texto.append(digito);
    posicao = DepoisDaBarra(texto, posicao + 1);
    edit.setText(texto);
    edit.setCursorPosition(posicao);
}

bool TrataTecla(QLineEdit &edit, const QKeyEvent &evento, const std::function<void(QChar)> &iniciaData)
{
    const QString digitado = evento.text();
    if (digitado.isEmpty() || !digitado.at(0).isPrint() ||
        (evento.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0)
        return false;
    const QChar caractere = digitado.at(0);
    if (caractere == Barra)
        DigitaBarra(edit);
    else if (!caractere.isDigit() || caractere.unicode() > 127)
        return true;
    else if (edit.text().trimmed().isEmpty() || edit.selectedText() == edit.text())
        iniciaData(caractere);
    else
        Digita(edit, caractere);
    return true;
}
} // namespace DigitacaoData

TEditorDataGrade::TEditorDataGrade(QWidget *pai) : QLineEdit(pai)
{
    setMaxLength(TamanhoData);
}

void TEditorDataGrade::IniciaData(QChar digito)
{
    clear();
    DigitacaoData::Digita(*this, digito);
}

void TEditorDataGrade::keyPressEvent(QKeyEvent *evento)
{
    if (DigitacaoData::TrataTecla(*this, *evento, [this](QChar digito) { IniciaData(digito); }))
        evento->accept();
    else
        QLineEdit::keyPressEvent(evento);
}
