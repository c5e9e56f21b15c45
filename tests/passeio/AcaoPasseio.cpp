/*
 * Writes a step of the walk as one line of text, reads it back, and plays it on the live widgets
 * with simulated Qt events. Windows and widgets are never kept by pointer: naming turns them into
 * a name plus a rank, and playing looks the name up again among what exists at that moment. Both
 * directions must therefore count ranks over the same lists in the same order, which is why they
 * share the same helpers. The one state kept between calls is a counter of begun actions, by which
 * an action notices that others ran inside it.
 */
#include "passeio/AcaoPasseio.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <csignal>

namespace {
// The class name comes from the meta object, so a class without Q_OBJECT shows up under its
// nearest base that has one.
QString nomeProprio(const QObject *objeto)
{
    const QString nome = objeto->objectName();
    return nome.isEmpty() ? QString::fromLatin1(objeto->metaObject()->className()) : nome;
}

// Spaces would split the line.
QString protege(const QString &texto)
{
    // A space becomes %20 and a percent sign %25, which desprotege turns back. The slash and the #
    // of paths and ranks stay as they are, so that the line can be read and edited by hand.
    return QString::fromLatin1(QUrl::toPercentEncoding(texto, "#/:_-.+,"));
}

QString desprotege(const QString &texto)
{
    return QUrl::fromPercentEncoding(texto.toLatin1());
}

// Child widgets in the order the parent holds them. CaminhoWidget and WidgetDoCaminho both count
// ranks over this list, so a change to the filter must suit both. Dialogs and menus with a parent
// are left out, since they are windows with names of their own. Hidden children stay in, so hiding
// a sibling does not shift the ranks of the others.
QList<QWidget *> filhosDiretos(const QWidget *pai)
{
    QList<QWidget *> filhos;
    for (QObject *filho : pai->children())
        if (auto *widget = qobject_cast<QWidget *>(filho); widget != nullptr && !widget->isWindow())
            filhos << widget;
    return filhos;
}

// "nome" or "nome#n", n the rank among the items of that name.
QString comRanking(const QString &nome, qsizetype ranking)
{
    // The first of a name carries no suffix: two widgets called "ok" become "ok" and "ok#1".
    return ranking == 0 ? nome : nome + QLatin1Char('#') + QString::number(ranking);
}

// Undoes comRanking. "ok#2" gives "ok" and 2; "ok" gives rank 0. When what follows the last # is
// no number, as in "C#", the # belongs to the name and the whole segment comes back with rank 0.
std::pair<QString, qsizetype> separaRanking(const QString &segmento)
{
    const qsizetype cerquilha = segmento.lastIndexOf(QLatin1Char('#'));
    bool ok = false;
    const qsizetype ranking = cerquilha < 0 ? 0 : segmento.mid(cerquilha + 1).toLongLong(&ok);
    if (cerquilha < 0 || !ok)
        return {segmento, 0};
    return {segmento.left(cerquilha), ranking};
}
} // namespace

// Menus and other popups stay in the list, as they are windows the walk can act in. The order
// matters to NomeJanela and JanelaDoNome, whose ranks are positions in it.
QList<QWidget *> JanelasVisiveis()
{
    QList<QWidget *> janelas;
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        const Qt::WindowType tipo = janela->windowType();
        if (janela->isVisible() && tipo != Qt::ToolTip && tipo != Qt::Desktop && tipo != Qt::SplashScreen)
            janelas << janela;
    }
    // The application keeps its windows in a hash: the order of the names
    // and places makes the walk the same from run to run.
    std::stable_sort(janelas.begin(), janelas.end(), [](const QWidget *a, const QWidget *b) {
        const QString na = nomeProprio(a);
        const QString nb = nomeProprio(b);
        if (na != nb)
            return na < nb;
        if (a->x() != b->x())
            return a->x() < b->x();
        return a->y() < b->y();
    });
    return janelas;
}

// The rank is the number of windows of the same name that come before this one in JanelasVisiveis.
// For a window not in that list the loop runs to its end, and the name made then finds no window.
QString NomeJanela(const QWidget *janela)
{
    const QString nome = nomeProprio(janela);
    qsizetype ranking = 0;
    for (const QWidget *outra : JanelasVisiveis()) {
        if (outra == janela)
            break;
        if (nomeProprio(outra) == nome)
            ++ranking;
    }
    return comRanking(nome, ranking);
}

QWidget *JanelaDoNome(const QString &nome)
{
    const auto [proprio, ranking] = separaRanking(nome);
    qsizetype visto = 0;
    // The && keeps visto from advancing on windows of other names. With rank 1, the first match
    // compares 0 with 1 and is passed over, and the second is returned.
    for (QWidget *janela : JanelasVisiveis())
        if (nomeProprio(janela) == proprio && visto++ == ranking)
            return janela;
    return nullptr;
}

QString CaminhoWidget(const QWidget *widget)
{
    QStringList segmentos;
    // Climbs from the widget up to its window, which is left out of the path. A widget that is not
    // a window has a parent, so the call to filhosDiretos below gets one.
    for (const QWidget *atual = widget; atual != nullptr && !atual->isWindow();
         atual = atual->parentWidget()) {
        const QString nome = nomeProprio(atual);
        qsizetype ranking = 0;
        for (const QWidget *irmao : filhosDiretos(atual->parentWidget())) {
            if (irmao == atual)
                break;
            if (nomeProprio(irmao) == nome)
                ++ranking;
        }
        segmentos.prepend(comRanking(nome, ranking));
    }
    // The window itself would give an empty path, which Le would lose when it skips empty parts;
    // "." holds its place in the line.
    return segmentos.isEmpty() ? QStringLiteral(".") : segmentos.join(QLatin1Char('/'));
}

// Walks down one segment at a time, picking at each level the child of that name and rank. One
// segment without a match makes the whole path null, so a path written for an earlier state of the
// window may find nothing.
QWidget *WidgetDoCaminho(QWidget *janela, const QString &caminho)
{
    if (caminho == QLatin1String("."))
        return janela;
    QWidget *atual = janela;
    for (const QString &segmento : caminho.split(QLatin1Char('/'))) {
        const auto [nome, ranking] = separaRanking(segmento);
        QWidget *achado = nullptr;
        qsizetype visto = 0;
        for (QWidget *filho : filhosDiretos(atual))
            if (nomeProprio(filho) == nome && visto++ == ranking) {
                achado = filho;
                break;
            }
        if (achado == nullptr)
            return nullptr;
        atual = achado;
    }
    return atual;
}

namespace {
// The kinds whose lines carry a path and a point. Keys, closing and the signal have lines of
// another shape, and Descreve and Le treat them before looking here.
struct TNomeTipo
{
    TAcaoPasseio::TTipo tipo;
    const char *nome;
};
constexpr TNomeTipo NomesTipos[] = {
    {TAcaoPasseio::TTipo::Clique, "clique"},   {TAcaoPasseio::TTipo::Duplo, "duplo"},
    {TAcaoPasseio::TTipo::Direito, "direito"}, {TAcaoPasseio::TTipo::Paira, "paira"},
    {TAcaoPasseio::TTipo::Roda, "roda"},       {TAcaoPasseio::TTipo::Arrasta, "arrasta"},
};

QString textoPonto(const QPoint &lugar)
{
    return QStringLiteral("%1,%2").arg(lugar.x()).arg(lugar.y());
}

// Accepts exactly two whole numbers: "12,5" gives the point 12,5, while "12", "12,5,3" and "12,x"
// give nothing.
std::optional<QPoint> lePonto(const QString &texto)
{
    const QStringList xy = texto.split(QLatin1Char(','));
    bool okX = false;
    bool okY = false;
    if (xy.size() != 2)
        return std::nullopt;
    const QPoint lugar(xy[0].toInt(&okX), xy[1].toInt(&okY));
    if (!okX || !okY)
        return std::nullopt;
    return lugar;
}

// The text a key types, as a keyboard gives it: capitals with Shift, the
// accented letters, the keypad's digits and signs; none with Ctrl.
QString textoDaTecla(QKeyCombination tecla)
{
    const Qt::KeyboardModifiers modificadores = tecla.keyboardModifiers();
    if (modificadores.testFlag(Qt::ControlModifier))
        return {};
    const int codigo = tecla.key();
    const bool maiuscula = modificadores.testFlag(Qt::ShiftModifier);
    if (codigo >= Qt::Key_A && codigo <= Qt::Key_Z) {
        // Qt names letter keys by their capitals, so the distance from Key_A picks the small
        // letter: Key_C is 2 past Key_A and gives "c".
        const QChar letra(u'a' + (codigo - Qt::Key_A));
        return maiuscula ? QString(letra.toUpper()) : QString(letra);
    }
    // In this range the key codes equal the Latin-1 codes of the letters. The multiplication and
    // division signs lie among them but are no letters.
    if (codigo >= Qt::Key_Agrave && codigo <= Qt::Key_ydiaeresis && codigo != Qt::Key_multiply &&
        codigo != Qt::Key_division) {
        const QChar letra(codigo);
        return maiuscula ? QString(letra.toUpper()) : QString(letra.toLower());
    }
    if (codigo >= Qt::Key_Space && codigo <= Qt::Key_AsciiTilde)
        return QString(QChar(codigo));
    switch (codigo) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    default:
        return {};
    }
}
} // namespace

// The line made here is what Le reads, so a change of shape or order has to be made in both.
QString TAcaoPasseio::Descreve() const
{
    switch (tipo) {
    case TTipo::Tecla:
        // Both texts go in with a single arg call: an escaped name may hold %20, which a second
        // arg call would take for a place marker. The portable form keeps key names the same in
        // every language.
        return QStringLiteral("tecla %1 %2")
            .arg(protege(janela), QKeySequence(tecla).toString(QKeySequence::PortableText));
    case TTipo::Fecha:
        return QStringLiteral("fecha %1").arg(protege(janela));
    case TTipo::Sinal:
        return QStringLiteral("sinal %1").arg(protege(janela));
    default:
        break;
    }
    QString nome;
    for (const TNomeTipo &par : NomesTipos)
        if (par.tipo == tipo)
            nome = QLatin1String(par.nome);
    QString linha =
        QStringLiteral("%1 %2 %3 %4").arg(nome, protege(janela), protege(caminho), textoPonto(ponto));
    if (tipo == TTipo::Roda)
        linha += QLatin1Char(' ') + QString::number(roda);
    else if (tipo == TTipo::Arrasta)
        linha += QLatin1Char(' ') + textoPonto(ate);
    return linha;
}

// Gives nothing for a line that is not well formed, including one with parts too many or too few,
// so a caller never gets a half-filled action.
std::optional<TAcaoPasseio> TAcaoPasseio::Le(const QString &linha)
{
    const QStringList partes = linha.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (partes.size() < 2)
        return std::nullopt;
    TAcaoPasseio acao;
    acao.janela = desprotege(partes[1]);
    const QString &verbo = partes[0];
    if (verbo == QLatin1String("tecla") && partes.size() == 3) {
        // "," alone is a key; QKeySequence reads it as a separator.
        const QKeySequence sequencia = partes[2] == QLatin1String(",")
                                           ? QKeySequence(Qt::Key_Comma)
                                           : QKeySequence::fromString(partes[2], QKeySequence::PortableText);
        if (sequencia.isEmpty())
            return std::nullopt;
        acao.tipo = TTipo::Tecla;
        // A sequence may hold several combinations; an action is one key press, so only the first
        // is kept.
        acao.tecla = sequencia[0];
        return acao;
    }
    if (verbo == QLatin1String("fecha") && partes.size() == 2) {
        acao.tipo = TTipo::Fecha;
        return acao;
    }
    if (verbo == QLatin1String("sinal") && partes.size() == 2) {
        acao.tipo = TTipo::Sinal;
        return acao;
    }
    const TNomeTipo *tipo = nullptr;
    for (const TNomeTipo &par : NomesTipos)
        if (verbo == QLatin1String(par.nome))
            tipo = &par;
    if (tipo == nullptr)
        return std::nullopt;
    acao.tipo = tipo->tipo;
    // Verb, window, path and point make four parts; the wheel adds its turn and the drag its end
    // point.
    const qsizetype esperadas = acao.tipo == TTipo::Roda || acao.tipo == TTipo::Arrasta ? 5 : 4;
    if (partes.size() != esperadas)
        return std::nullopt;
    acao.caminho = desprotege(partes[2]);
    const auto lugar = lePonto(partes[3]);
    if (!lugar)
        return std::nullopt;
    acao.ponto = *lugar;
    if (acao.tipo == TTipo::Roda) {
        bool ok = false;
        acao.roda = partes[4].toInt(&ok);
        if (!ok)
            return std::nullopt;
    } else if (acao.tipo == TTipo::Arrasta) {
        const auto fim = lePonto(partes[4]);
        if (!fim)
            return std::nullopt;
        acao.ate = *fim;
    }
    return acao;
}

namespace {
// Actions begun, nested ones (run inside a window an action opened) too.
int acoesIniciadas = 0;
} // namespace

// True means that the target was found and the action begun, not that it had an effect. Names are
// resolved at the time of the call, and every event sent may close, hide or delete widgets, or run
// further actions before it returns.
bool ExecutaAcao(const TAcaoPasseio &acao)
{
    // This action's own number, compared with the counter later on to learn whether others began
    // meanwhile.
    const int esta = ++acoesIniciadas;
    QWidget *janela = JanelaDoNome(acao.janela);
    if (janela == nullptr)
        return false;
    if (acao.tipo == TAcaoPasseio::TTipo::Tecla) {
        // A key goes to the focused widget when that is in the named window; else to the widget
        // that window remembers as its focus, and failing that to the window itself.
        QWidget *foco = QApplication::focusWidget();
        if (foco == nullptr || foco->window() != janela)
            foco = janela->focusWidget() != nullptr ? janela->focusWidget() : janela;
        // Press and release apart: what the press opens or closes may take
        // the widget away before the release.
        const QPointer<QWidget> recebe(foco);
        const Qt::Key tecla = acao.tecla.key();
        const QString texto = textoDaTecla(acao.tecla);
        QTest::sendKeyEvent(QTest::Press, foco, tecla, texto, acao.tecla.keyboardModifiers());
        if (recebe != nullptr)
            QTest::sendKeyEvent(QTest::Release, recebe, tecla, texto, acao.tecla.keyboardModifiers());
        return true;
    }
    if (acao.tipo == TAcaoPasseio::TTipo::Fecha) {
        // The window's close box.
        janela->close();
        return true;
    }
    if (acao.tipo == TAcaoPasseio::TTipo::Sinal) {
        // As `kill` does; the program reads it from its event loop.
        std::raise(SIGTERM);
        return true;
    }
    QWidget *alvo = WidgetDoCaminho(janela, acao.caminho);
    if (alvo == nullptr || !alvo->isVisible())
        return false;
    // A click on a window behind brings it forward first, as the window
    // system does; hovering and the wheel do not.
    if (acao.tipo != TAcaoPasseio::TTipo::Paira && acao.tipo != TAcaoPasseio::TTipo::Roda &&
        QApplication::activePopupWidget() == nullptr && QApplication::activeModalWidget() == nullptr &&
        QApplication::activeWindow() != janela)
        janela->activateWindow();
    // Each event only while the widget is still there and seen, as the
    // mouse reaches only what is on the screen.
    const QPointer<QWidget> recebe(alvo);
    // The QPointer turns null when the widget is deleted, so a widget that is gone is never asked
    // whether it is visible.
    const auto visivel = [&recebe] { return recebe != nullptr && recebe->isVisible(); };
    switch (acao.tipo) {
    case TAcaoPasseio::TTipo::Clique:
    case TAcaoPasseio::TTipo::Duplo:
    case TAcaoPasseio::TTipo::Direito: {
        const Qt::MouseButton botao =
            acao.tipo == TAcaoPasseio::TTipo::Direito ? Qt::RightButton : Qt::LeftButton;
        // The press may already delete the widget, as a button that closes its window can, so the
        // release goes through the guarded pointer.
        QTest::mousePress(alvo, botao, {}, acao.ponto);
        if (recebe != nullptr)
            QTest::mouseRelease(recebe, botao, {}, acao.ponto);
        if (acao.tipo == TAcaoPasseio::TTipo::Direito && visivel()) {
            // The window system's menu key event that follows the button.
            QContextMenuEvent menu(QContextMenuEvent::Mouse, acao.ponto, alvo->mapToGlobal(acao.ponto));
            QApplication::sendEvent(alvo, &menu);
        }
        // A window the first click opened took the input, and the walk went
        // on in it: the window system gave that window the second click.
        if (acao.tipo == TAcaoPasseio::TTipo::Duplo && visivel() && acoesIniciadas == esta) {
            QTest::mouseDClick(recebe, Qt::LeftButton, {}, acao.ponto);
            if (recebe != nullptr)
                QTest::mouseRelease(recebe, Qt::LeftButton, {}, acao.ponto);
        }
        return true;
    }
    case TAcaoPasseio::TTipo::Paira:
        QTest::mouseMove(alvo, acao.ponto);
        return true;
    case TAcaoPasseio::TTipo::Roda: {
        // A plain mouse wheel: no pixel distance, only a vertical angle. A turn of -120 is 15
        // degrees, one notch of a common wheel, towards the user.
        QWheelEvent roda(QPointF(acao.ponto), QPointF(alvo->mapToGlobal(acao.ponto)), QPoint(),
                         QPoint(0, acao.roda), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(alvo, &roda);
        return true;
    }
    case TAcaoPasseio::TTipo::Arrasta: {
        // A drag from 12,5 to 40,5 presses at 12,5, moves through 16,5 and 26,5 to 40,5, and lets
        // go there.
        QTest::mousePress(alvo, Qt::LeftButton, {}, acao.ponto);
        // Through the way between, as a hand moves.
        for (const QPoint &lugar : {acao.ponto + QPoint(4, 0), (acao.ponto + acao.ate) / 2, acao.ate})
            if (visivel())
                QTest::mouseMove(recebe, lugar);
        // Sent even when the widget was hidden on the way, so that a living widget that got the
        // press gets its release too.
        if (recebe != nullptr)
            QTest::mouseRelease(recebe, Qt::LeftButton, {}, acao.ate);
        return true;
    }
    default:
        return false;
    }
}
