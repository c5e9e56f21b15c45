/*
 * Writes the database backup on the calling thread while a small window shows its progress. The
 * free function builds the archive and the window, then calls the window's own method, which shows
 * itself, gathers the files and compresses them. No dialog loop runs: the progress callback pumps
 * the event queue, and through it a click or key reaches the archive as a request to cancel.
 */
#include "shell/assistentes/CopiaAutomatica.h"

#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/mensagens/Erro.h"
#include "shell/controles/CoresZelm.h"
#include "store/Colecao.h"
#include "store/CopiaSeguranca.h"
#include "store/CredenciaisPrograma.h"
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "store/fb/Conexao.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString TextoFalha = QStringLiteral("A cópia de segurança automática falhou.");

void mostraFalha()
{
    TErro::ExibeMensagem(TextoFalha, TErro::Erro, TErro::BotoesOk, 0);
}
} // namespace

TFormCopSegAuto::TFormCopSegAuto(QWidget *principal, IArquivoCompactado &arquivo)
    : QDialog(principal, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      LbDiretorio(new QLabel(QStringLiteral("Gravando em..."), this)), GaugeTotal(new QProgressBar(this)),
      BotaoCancelar(new QPushButton(QStringLiteral("&Cancelar"), this)), m_arquivo(arquivo)
{
    setObjectName(QStringLiteral("FormCopSegAuto"));
    setWindowTitle(QStringLiteral("Cópia de segurança automática"));
    setFixedSize(435, 120);
    setStyleSheet(QStringLiteral("TFormCopSegAuto { background: rgb(242,242,242); }"));
    LbDiretorio->setObjectName(QStringLiteral("LbDiretorio"));
    LbDiretorio->setFont(QFont(QStringLiteral("Arial"), 9));
    LbDiretorio->setStyleSheet(QStringLiteral("color: %1;").arg(CoresZelm::Titulo.name()));
    GaugeTotal->setObjectName(QStringLiteral("GaugeTotal"));
    GaugeTotal->setRange(0, 100);
    GaugeTotal->setValue(0);
    GaugeTotal->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid rgb(185,208,222); background: rgb(242,242,242); color: "
        "rgb(82,82,82);"
        " font-weight: bold; text-align: center; } QProgressBar::chunk { background: rgb(87,135,159); }"));
    BotaoCancelar->setObjectName(QStringLiteral("BotaoCancelar"));
    BotaoCancelar->setFlat(true);
    BotaoCancelar->setFocusPolicy(Qt::NoFocus);
    BotaoCancelar->setStyleSheet(QStringLiteral("color: rgb(51,110,177); font-weight: bold;"));
    BotaoCancelar->setFixedSize(90, 25);
    connect(BotaoCancelar, &QPushButton::clicked, this, &TFormCopSegAuto::BotaoCancelarClick);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LbDiretorio);
    layout->addWidget(GaugeTotal);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BotaoCancelar);
    layout->addLayout(botoes);
}

void TFormCopSegAuto::BotaoCancelarClick()
{
    // Only asks the archive to stop. The window stays until GravaCopia returns, and its result
    // then decides what follows.
    m_arquivo.CancelarCompressao();
}

void TFormCopSegAuto::keyPressEvent(QKeyEvent *evento)
{
    // The button takes no focus, so the keys arrive here. Handling Escape also keeps it from
    // QDialog, which would hide the window while the work went on.
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        BotaoCancelarClick();
        return;
    default:
        QDialog::keyPressEvent(evento);
    }
}

void TFormCopSegAuto::GravaCopiaAutomatica()
{
    show();
    const QString pastaCopia = PastaPrograma::copiaSeguranca();
    const QString destino = QDir(pastaCopia).filePath(NomesArquivos::CopiaAutomatica);
    QDir().mkpath(pastaCopia);
    LbDiretorio->setText(QStringLiteral("Gravando em ") + QDir::toNativeSeparators(pastaCopia) +
                         QStringLiteral("..."));
    if (!QFileInfo(PastaPrograma::catalogo()).isReadable()) {
        mostraFalha();
        return;
    }
    // The catalogue is read whole from its file: no attachment may hold
    // pages of it back.
    if (Conexao *catalogo = TColecao::ObtemBancoCatalogo())
        catalogo->desconecta();
    const std::optional<QStringList> arquivos =
        ArquivosDoBanco(PastaPrograma::dados(), CredenciaisPrograma());
    if (!arquivos)
        return;
    GaugeTotal->setValue(0);
    const ResultadoCompressao resultado =
        GravaCopia(m_arquivo, *arquivos, destino, [this](int32_t percentual) {
            // The work holds the thread, so without processEvents the bar would not repaint and a
            // cancel would wait until the compression was over.
            GaugeTotal->setValue(percentual);
            QApplication::processEvents();
        });
    // A result that is neither success nor failure, such as a cancellation, passes both branches:
    // the folder is not registered and no message appears.
    if (resultado == ResultadoCompressao::Sucesso)
        RegistraPastaCopia(QDir::cleanPath(pastaCopia));
    else if (resultado == ResultadoCompressao::Falha)
        mostraFalha();
}

void GravaCopiaAutomatica(QWidget *principal)
{
    // Declared before the window because the window keeps a reference to it; locals are destroyed
    // in reverse order, so the archive outlives its user.
    TArquivoCompactadoZip arquivo;
    TFormCopSegAuto janela(principal, arquivo);
    // The callback's processEvents delivers input to the whole program. Disabled, the main window
    // cannot start another command in the middle of the backup.
    if (principal)
        principal->setEnabled(false);
    janela.GravaCopiaAutomatica();
}
