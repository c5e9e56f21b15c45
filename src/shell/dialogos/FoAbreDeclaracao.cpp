/*
 * Lets the user pick a catalogue row and loads that declaration into the caller's object. The OK
 * button, the list's Escolhida signal and the Enter key lead to OKBtnClick, which copies the row
 * into the declaration, has the catalogue open it and accepts only on success. A refused or
 * missing declaration leaves the dialog up for another choice. The please-wait window is closed on
 * the failing paths but stays open after success.
 */
#include "shell/dialogos/FoAbreDeclaracao.h"

#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/AvisoDeclaracao.h"
#include "domain/mensagens/Erro.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/dialogos/Aguarde.h"
#include "shell/dialogos/BarraBotoesDialogo.h"
#include "shell/dialogos/ListaDeclaracoes.h"
#include "shell/dialogos/UtilJanelas.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "store/ColecaoZelm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {
constexpr int Largura = 600;
constexpr int Altura = 462;
constexpr int AlturaMinima = 316;

// Null unless a dialog exists: it clears itself when the unique_ptr in ExecutaAbreDeclaracao
// deletes the dialog, on whichever path that function returns.
QPointer<TFoAbreDeclaracao> g_foAbreDeclaracao;
} // namespace

TFoAbreDeclaracao::TFoAbreDeclaracao(QWidget *janelaPrincipal, TZelm &declaracao, TColecaoZelm &catalogo)
    : QDialog(janelaPrincipal), m_janelaPrincipal(janelaPrincipal), m_declaracao(declaracao),
      m_catalogo(catalogo)
{
    setObjectName(QString::fromLatin1(NomeJanela));
    setWindowTitle(TituloAbreDeclaracao::Abrir);
    PreparaDialogoLista(this);

    auto *layout = new QVBoxLayout(this);
    m_lista = new TListaDeclaracoes({QStringLiteral("ZELM_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, AN_RETENCA, "
                                                    "DATA_GERA, IN_STATUS"),
                                     TZelm::ExercicioVigente, false},
                                    this);
    layout->addWidget(m_lista, 1);
    m_botoes = new TBarraBotoesDialogo({"bbOK", "SpeedBtnFinishInativo", "bbCancel"}, this);
    layout->addWidget(m_botoes);

    connect(m_lista, &TListaDeclaracoes::HabilitaOk, this, &TFoAbreDeclaracao::HabilitaOk);
    connect(m_lista, &TListaDeclaracoes::Escolhida, this, &TFoAbreDeclaracao::OKBtnClick);
    connect(m_botoes->Ok(), &QAbstractButton::clicked, this, &TFoAbreDeclaracao::OKBtnClick);
    connect(m_botoes->Cancelar(), &QAbstractButton::clicked, this, &QDialog::reject);

    setFixedWidth(Largura);
    setMinimumHeight(AlturaMinima);
    resize(Largura, Altura);
}

bool TFoAbreDeclaracao::AbreLista()
{
    if (!m_lista->Abre())
        return false;
    // Nothing to choose in an empty list.
    HabilitaOk(!m_lista->Vazia());
    return true;
}

void TFoAbreDeclaracao::HabilitaOk(bool habilitar)
{
    m_botoes->HabilitaOk(habilitar);
}

void TFoAbreDeclaracao::OKBtnClick()
{
    // The Escolhida signal and Enter arrive here without passing through the button, so its state
    // has to be tested here, along with the presence of a row to load.
    if (!m_botoes->OkHabilitado() || !m_lista->TemLinhaAtual())
        return;
    MostraAguarde(m_janelaPrincipal);
    // Override cursors stack, so each way out below must restore exactly once; a missed restore
    // would leave the wait cursor over the whole program.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool aberta = false;
    try {
        m_declaracao.SetChave(QString());
        m_lista->AtribuiLinhaAtual(m_declaracao);
        aberta = m_catalogo.AbreDeclaracao(m_declaracao);
    } catch (const EContribuinteInvalido &erro) {
        // The cursor and the wait window go before the message is shown, so neither is in the way
        // while the user reads it.
        QApplication::restoreOverrideCursor();
        FechaAguarde();
        erro.Exibe();
        return;
    } catch (const EArquivoDeclaracao &) {
        // The file was refused and the user told; the list stays open.
        QApplication::restoreOverrideCursor();
        FechaAguarde();
        return;
    } catch (...) {
        QApplication::restoreOverrideCursor();
        FechaAguarde();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (!aberta) {
        // The row left the catalogue since the list was read.
        FechaAguarde();
        AvisaDeclaracaoNaoEncontrada(TFiltroDeclaracao::Ni);
        return;
    }
    // The main window closes the please-wait window once it has opened the
    // declaration.
    accept();
}

void TFoAbreDeclaracao::setVisible(bool visivel)
{
    // Only a hidden dialog being shown is placed; a repeated show leaves it where the user has
    // moved it.
    if (visivel && !isVisible())
        PosicionaSobrePrincipal(this, JanelaDona(m_janelaPrincipal), 20);
    QDialog::setVisible(visivel);
}

void TFoAbreDeclaracao::keyPressEvent(QKeyEvent *evento)
{
    if (!TBarraBotoesDialogo::TrataTecla(evento, *this, [this] { OKBtnClick(); }))
        QDialog::keyPressEvent(evento);
}

bool ExecutaAbreDeclaracao(QWidget *janelaPrincipal, TZelm &declaracao, TColecaoZelm &catalogo,
                           const QString &titulo)
{
    if (!g_foAbreDeclaracao.isNull())
        return false;
    // The early return above leaves the declaration untouched; from here on it starts cleared,
    // also when the list fails to open.
    declaracao.Limpa();
    declaracao.SetChave(QString());
    auto janela = std::make_unique<TFoAbreDeclaracao>(janelaPrincipal, declaracao, catalogo);
    g_foAbreDeclaracao = janela.get();
    janela->setWindowTitle(titulo);
    if (!janela->AbreLista())
        return false;
    // Comes before exec, which does not return until the dialog closes.
    TRoteiroJanela<TFoAbreDeclaracao>::Agenda(janela.get());
    return janela->exec() == QDialog::Accepted;
}
