#include "shell/dialogos/UtilJanelas.h"

#include "shell/controles/CoresZelm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
// The text a typed key carries, so that an edit receiving it inserts it.
QString textoDaTecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores)
{
    if (modificadores & (Qt::ControlModifier | Qt::AltModifier))
        return QString();
    if (tecla >= Qt::Key_Space && tecla <= Qt::Key_AsciiTilde) {
        const QChar caractere(static_cast<char16_t>(tecla));
        return (modificadores & Qt::ShiftModifier) ? caractere.toUpper() : caractere.toLower();
    }
    switch (tecla) {
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    default:
        return QString();
    }
}
} // namespace

QString TituloPrograma(const QString &nome)
{
    if (nome.isEmpty())
        return QStringLiteral("Zelm 2016 - Versão 1.0");
    return QStringLiteral("Zelm 2016 - ") + nome + QStringLiteral(" - Versão 1.0");
}

void AtualizaTituloPrograma(QWidget *janelaPrincipal, const QString &nome)
{
    if (janelaPrincipal != nullptr)
        janelaPrincipal->setWindowTitle(TituloPrograma(nome));
}

void PreparaDialogoLista(QWidget *dialogo)
{
    dialogo->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    dialogo->setAutoFillBackground(true);
    QPalette paleta = dialogo->palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    dialogo->setPalette(paleta);
}

void PosicionaSobrePrincipal(QWidget *dialogo, const QWidget *janelaPrincipal, int deslocamento)
{
    if (janelaPrincipal == nullptr) {
        if (const QScreen *tela = QGuiApplication::primaryScreen())
            dialogo->move(tela->availableGeometry().center() - dialogo->rect().center());
        return;
    }
    const QRect moldura = janelaPrincipal->frameGeometry();
    const int cliente = janelaPrincipal->height();
    const double escala = janelaPrincipal->logicalDpiY() / 96.0;
    // The dialog's whole size, frame included once the window system has
    // told it; halves round to even.
    const QSize tamanho = dialogo->frameGeometry().size();
    const int topo = moldura.top() + moldura.height() - cliente +
                     static_cast<int>(std::nearbyint((cliente - tamanho.height()) / 2.0 * escala)) +
                     deslocamento;
    dialogo->move(moldura.left() + (janelaPrincipal->width() - tamanho.width()) / 2, topo);
}

void FocaPrimeiroBotaoDisponivel(std::initializer_list<QWidget *> botoes)
{
    for (QWidget *botao : botoes) {
        if (botao != nullptr && botao->isVisible() && botao->isEnabled() &&
            botao->focusPolicy() != Qt::NoFocus) {
            botao->setFocus();
            return;
        }
    }
}

void SimulaTecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores)
{
    QWidget *foco = QApplication::focusWidget();
    if (foco == nullptr)
        return;
    const QString texto = textoDaTecla(tecla, modificadores);
    QCoreApplication::postEvent(foco, new QKeyEvent(QEvent::KeyPress, tecla, modificadores, texto));
    QCoreApplication::postEvent(foco, new QKeyEvent(QEvent::KeyRelease, tecla, modificadores, texto));
}

int LarguraDoTitulo(const QWidget &janela)
{
    QFont fonte = QApplication::font();
    fonte.setBold(true);
    const int caixa = std::max(janela.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &janela), 24);
    return QFontMetrics(fonte).horizontalAdvance(janela.windowTitle()) + 4 * caixa + 16;
}
