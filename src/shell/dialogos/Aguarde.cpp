/*
 * Keeps a single please-wait window for the program, with free functions that show it, change its
 * message, close it and tell whether it is visible. They share one guarded pointer, so callers in
 * different dialogs act on the same window. MostraAguarde builds the window when none exists and
 * FechaAguarde destroys it, so the next show starts again with the default message.
 */
#include "shell/dialogos/Aguarde.h"

#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "shell/controles/CoresZelm.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr int Largura = 792;
constexpr int Altura = 536;
constexpr uint32_t CorFundoAnimacao = 0xEDE8DF;
constexpr uint32_t CorBordaForma = 0xDED0B9;

// The QPointer turns null when the window is destroyed, also when the main window deletes it as
// its child, so isNull is enough to tell whether a window exists.
QPointer<TfrmAguarde> &janelaAguarde()
{
    static QPointer<TfrmAguarde> janela;
    return janela;
}

QString corCss(const QColor &cor)
{
    return cor.name(QColor::HexRgb);
}
} // namespace

TfrmAguarde::TfrmAguarde(QWidget *janelaPrincipal)
    : QWidget(janelaPrincipal, Qt::Dialog | Qt::FramelessWindowHint), m_lbl1(new QLabel(this)),
      m_ani1(new QLabel(this))
{
    setObjectName(QStringLiteral("frmAguarde"));
    setWindowTitle(QStringLiteral("Aguarde..."));
    setFixedSize(Largura, Altura);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    setPalette(paleta);

    auto *forma = new QFrame(this);
    forma->setObjectName(QStringLiteral("shp1"));
    forma->setStyleSheet(
        QStringLiteral("#shp1 { background: %1; border: 1px solid %2; }")
            .arg(corCss(CoresZelm::DeValor(CorFundoAnimacao)), corCss(CoresZelm::DeValor(CorBordaForma))));

    m_lbl1->setObjectName(QStringLiteral("lbl1"));
    m_lbl1->setText(QStringLiteral("Aguarde, abrindo a declaração"));
    m_lbl1->setAlignment(Qt::AlignCenter);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setBold(true);
    m_lbl1->setFont(fonte);
    m_lbl1->setStyleSheet(QStringLiteral("color: %1;").arg(corCss(CoresZelm::Texto)));

    // The animation plays when its file holds a format the image readers
    // know; without it the window still tells the user to wait.
    m_ani1->setObjectName(QStringLiteral("ani1"));
    m_ani1->setAlignment(Qt::AlignCenter);
    // QLabel does not take ownership of a movie, so the window is made its parent.
    auto *filme =
        new QMovie(QDir(PastaPrograma::programa()).filePath(NomesArquivos::Animacao), QByteArray(), this);
    if (filme->isValid()) {
        m_ani1->setMovie(filme);
        filme->start();
    }

    auto *conteudo = new QVBoxLayout(forma);
    conteudo->addStretch();
    conteudo->addWidget(m_lbl1);
    conteudo->addWidget(m_ani1);
    conteudo->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(forma);

    // Subtracting the window's own centre gives its top left corner. For a main window centred at
    // (960, 540), rect().center() is (395, 267) and the window goes to (565, 273).
    if (janelaPrincipal != nullptr)
        move(janelaPrincipal->geometry().center() - rect().center());
}

void MostraAguarde(QWidget *janelaPrincipal)
{
    if (janelaAguarde().isNull())
        janelaAguarde() = new TfrmAguarde(janelaPrincipal);
    janelaAguarde()->show();
    // Paints now instead of through the event loop, which a caller busy opening a declaration does
    // not return to in time.
    janelaAguarde()->repaint();
}

void TfrmAguarde::DefineMensagem(const QString &mensagem)
{
    m_lbl1->setText(mensagem);
    m_lbl1->repaint();
}

void DefineMensagemAguarde(const QString &mensagem)
{
    if (!janelaAguarde().isNull())
        janelaAguarde()->DefineMensagem(mensagem);
}

void FechaAguarde()
{
    if (janelaAguarde().isNull())
        return;
    janelaAguarde()->close();
    delete janelaAguarde().data();
}

bool AguardeVisivel()
{
    const QWidget *janela = janelaAguarde().data();
    return janela != nullptr && janela->isVisible();
}
