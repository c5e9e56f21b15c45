/*
 * Hosts the search frame in a modal window reached through one shared pointer and rebuilt after
 * each close. ExecutaPesquisar builds or reuses it and runs it; closing ends in FormCloseQuery,
 * which stops the frame and gives up the shared pointer. Deletion is deferred: exec() requests it
 * once its loop has returned, or FormCloseQuery does so itself when no such loop is running.
 */
#include "shell/dialogos/FoPesquisar.h"

#include "shell/controles/CoresZelm.h"
#include "shell/dialogos/FrPesquisarZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "shell/principal/Porteiro.h"

#include <QCloseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {
constexpr int Largura = 748;
constexpr int Altura = 467;
constexpr int MargemInferior = 12;

QPointer<TFoPesquisar> g_foPesquisar;
} // namespace

TFoPesquisar::TFoPesquisar(QWidget *principal) : QDialog(principal), m_principal(principal)
{
    setObjectName(NomesJanelas::FoPesquisar);
    setWindowTitle(QStringLiteral("Pesquisar"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setModal(true);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    setPalette(paleta);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frPesquisarZelm = new TFrPesquisarZelm(this);
    m_frPesquisarZelm->SetSelBeneficiario(false);
    layout->addWidget(m_frPesquisarZelm);
    setFixedSize(Largura, Altura);
}

TFoPesquisar::~TFoPesquisar()
{
    // A closed window awaits deletion with the pointer already cleared, so a newer window may be
    // registered by now and must not be unregistered here.
    if (g_foPesquisar == this)
        g_foPesquisar.clear();
}

int TFoPesquisar::exec()
{
    int resultado = 0;
    {
        const QScopedValueRollback<bool> executando(m_executando, true);
        resultado = QDialog::exec();
    }
    if (m_encerrada)
        deleteLater();
    return resultado;
}

TFoPesquisar *TFoPesquisar::Instancia()
{
    return g_foPesquisar.data();
}

bool TFoPesquisar::FormCloseQuery()
{
    // Closing by the title bar comes here twice, from closeEvent and again through reject() and
    // done(), so the flag makes the work run once.
    if (!m_encerrada) {
        m_encerrada = true;
        m_frPesquisarZelm->Encerra();
        // Cleared ahead of the deferred deletion, so a search opened in between builds a new
        // window instead of reusing this one.
        if (g_foPesquisar == this)
            g_foPesquisar.clear();
        if (!m_executando)
            deleteLater();
    }
    return true;
}

void TFoPesquisar::done(int resultado)
{
    FormCloseQuery();
    QDialog::done(resultado);
}

void TFoPesquisar::showEvent(QShowEvent *evento)
{
    if (m_principal != nullptr) {
        const QRect principal = m_principal->frameGeometry();
        const QRect propria = frameGeometry();
        // Centred across and 12 pixels above the bottom edge: with a main window at left 100 and
        // 1000 wide, a window 748 wide goes to 100 + 126 = 226.
        move(principal.left() + (principal.width() - propria.width()) / 2,
             principal.top() + principal.height() - propria.height() - MargemInferior);
    }
    QDialog::showEvent(evento);
}

void TFoPesquisar::closeEvent(QCloseEvent *evento)
{
    FormCloseQuery();
    QDialog::closeEvent(evento);
    evento->accept();
}

QString TituloPesquisa(int32_t Tipo)
{
    switch (Tipo) {
    case 2:
        return QStringLiteral("Pesquisar beneficiários de declarante");
    case 0:
        return QStringLiteral("Pesquisar beneficiários de fundo ou clube de investimento");
    case 1:
        return QStringLiteral(
            "Pesquisar beneficiários de justiça de trabalho/federal/estadual/Distrito Federal");
    default:
        return QStringLiteral("Pesquisar beneficiários");
    }
}

void ExecutaPesquisar(TZelm &Declaracao, int32_t Tipo, const TPosicionarCampoEvent &PosicionarCampo,
                      QWidget *Principal)
{
    // An existing window keeps its declaration, type and callback; the arguments of this call then
    // go unused.
    if (g_foPesquisar.isNull()) {
        auto *janela = new TFoPesquisar(Principal);
        janela->setWindowTitle(TituloPesquisa(Tipo));
        janela->FrPesquisarZelm().SetTipoPesquisa(Tipo);
        janela->FrPesquisarZelm().Inicia(Declaracao, PosicionarCampo, Principal);
        g_foPesquisar = janela;
    }
    // A separate pointer, because closing clears the shared one while exec() is still running.
    const QPointer<TFoPesquisar> janela = g_foPesquisar;
    janela->setWindowState(Qt::WindowNoState);
    // Already shown: a second modal run of the same window is never started.
    if (janela->isVisible()) {
        janela->raise();
        janela->activateWindow();
        return;
    }
    TRoteiroJanela<TFoPesquisar>::Agenda(janela.data());
    janela->exec();
}
