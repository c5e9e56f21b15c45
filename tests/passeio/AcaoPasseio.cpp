#include "passeio/AcaoPasseio.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace {
QString nomeProprio(const QObject *objeto)
{
    const QString nome = objeto->objectName();
    return nome.isEmpty() ? QString::fromLatin1(objeto->metaObject()->className()) : nome;
}

// Spaces would split the line.
QString protege(const QString &texto)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(texto, "#/:_-.+,"));
}

QString desprotege(const QString &texto)
{
    return QUrl::fromPercentEncoding(texto.toLatin1());
}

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
    return ranking == 0 ? nome : nome + QLatin1Char('#') + QString::number(ranking);
}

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
    for (QWidget *janela : JanelasVisiveis())
        if (nomeProprio(janela) == proprio && visto++ == ranking)
            return janela;
    return nullptr;
}

QString CaminhoWidget(const QWidget *widget)
{
    QStringList segmentos;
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
    return segmentos.isEmpty() ? QStringLiteral(".") : segmentos.join(QLatin1Char('/'));
}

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

QString TAcaoPasseio::Descreve() const
{
    switch (tipo) {
    case TTipo::Tecla:
        return QStringLiteral("tecla %1 %2")
            .arg(protege(janela), QKeySequence(tecla).toString(QKeySequence::PortableText));
    case TTipo::Clique:
    case TTipo::Duplo:
        return QStringLiteral("%1 %2 %3 %4,%5")
            .arg(tipo == TTipo::Clique ? QStringLiteral("clique") : QStringLiteral("duplo"), protege(janela),
                 protege(caminho))
            .arg(ponto.x())
            .arg(ponto.y());
    case TTipo::Fecha:
        return QStringLiteral("fecha %1").arg(protege(janela));
    }
    return {};
}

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
        acao.tecla = sequencia[0];
        return acao;
    }
    if ((verbo == QLatin1String("clique") || verbo == QLatin1String("duplo")) && partes.size() == 4) {
        const QStringList xy = partes[3].split(QLatin1Char(','));
        if (xy.size() != 2)
            return std::nullopt;
        acao.tipo = verbo == QLatin1String("clique") ? TTipo::Clique : TTipo::Duplo;
        acao.caminho = desprotege(partes[2]);
        acao.ponto = QPoint(xy[0].toInt(), xy[1].toInt());
        return acao;
    }
    if (verbo == QLatin1String("fecha") && partes.size() == 2) {
        acao.tipo = TTipo::Fecha;
        return acao;
    }
    return std::nullopt;
}

bool ExecutaAcao(const TAcaoPasseio &acao)
{
    QWidget *janela = JanelaDoNome(acao.janela);
    if (janela == nullptr)
        return false;
    switch (acao.tipo) {
    case TAcaoPasseio::TTipo::Tecla: {
        QWidget *foco = QApplication::focusWidget();
        if (foco == nullptr || foco->window() != janela)
            foco = janela->focusWidget() != nullptr ? janela->focusWidget() : janela;
        // Press and release apart: what the press opens or closes may take
        // the widget away before the release.
        const QPointer<QWidget> recebe(foco);
        QTest::keyPress(foco, acao.tecla.key(), acao.tecla.keyboardModifiers());
        if (recebe != nullptr)
            QTest::keyRelease(recebe, acao.tecla.key(), acao.tecla.keyboardModifiers());
        return true;
    }
    case TAcaoPasseio::TTipo::Clique:
    case TAcaoPasseio::TTipo::Duplo: {
        QWidget *alvo = WidgetDoCaminho(janela, acao.caminho);
        if (alvo == nullptr || !alvo->isVisible())
            return false;
        // A click on a window behind brings it forward first, as the
        // window system does.
        if (QApplication::activePopupWidget() == nullptr && QApplication::activeModalWidget() == nullptr &&
            QApplication::activeWindow() != janela)
            janela->activateWindow();
        // Each event only while the widget is still there and seen, as the
        // mouse reaches only what is on the screen: press, release and, for
        // a double click, the second press and its release.
        const QPointer<QWidget> recebe(alvo);
        const auto visivel = [&recebe] { return recebe != nullptr && recebe->isVisible(); };
        QTest::mousePress(alvo, Qt::LeftButton, {}, acao.ponto);
        if (recebe != nullptr)
            QTest::mouseRelease(recebe, Qt::LeftButton, {}, acao.ponto);
        if (acao.tipo == TAcaoPasseio::TTipo::Duplo && visivel()) {
            QTest::mouseDClick(recebe, Qt::LeftButton, {}, acao.ponto);
            if (recebe != nullptr)
                QTest::mouseRelease(recebe, Qt::LeftButton, {}, acao.ponto);
        }
        return true;
    }
    case TAcaoPasseio::TTipo::Fecha:
        // The window's close box.
        janela->close();
        return true;
    }
    return false;
}
