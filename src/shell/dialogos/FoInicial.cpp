/*
 * Runs the start dialog and carries out the choice made in it. The dialog itself loads no
 * declaration: its radio buttons, list and keys only settle a choice and accept or reject.
 * ExecutaInicial then reads the choice and opens the selected row, creates a declaration, or
 * imports and lets the user pick one. The selected row is read while the dialog still exists; the
 * other two paths run after it is destroyed.
 */
#include "shell/dialogos/FoInicial.h"

#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "shell/controles/Ampulheta.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/controles/CoresZelm.h"
#include "shell/dialogos/Aguarde.h"
#include "shell/dialogos/BarraBotoesDialogo.h"
#include "shell/dialogos/FoAbreDeclaracao.h"
#include "shell/dialogos/FoNovaDeclaracao.h"
#include "shell/dialogos/ListaDeclaracoes.h"
#include "shell/dialogos/UtilJanelas.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "store/ColecaoZelm.h"

#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {
constexpr int Largura = 520;
constexpr int Altura = 413;
constexpr int AlturaMinima = 409;

QPointer<TFoInicial> g_foInicial;

enum class TEscolha { Nenhuma, Nova, Importa, Abrir };

// The row chosen is loaded; a refused number is shown, and nothing loaded
// is never reported as loaded.
bool abreEscolhida(QWidget *janelaPrincipal, const TListaDeclaracoes &lista, TZelm &declaracao,
                   TColecaoZelm &catalogo)
{
    // Left open when the declaration opens, for ExecutaInicial to close at its end; a refused file
    // closes it sooner, below.
    MostraAguarde(janelaPrincipal);
    const Ampulheta espera;
    try {
        lista.AtribuiLinhaAtual(declaracao);
    } catch (const EContribuinteInvalido &erro) {
        erro.Exibe();
        return false;
    }
    try {
        return catalogo.AbreDeclaracao(declaracao);
    } catch (const EArquivoDeclaracao &) {
        FechaAguarde();
        return false;
    }
}
} // namespace

TFoInicial::TFoInicial(QWidget *janelaPrincipal)
    : QDialog(janelaPrincipal), m_janelaPrincipal(janelaPrincipal)
{
    setObjectName(QString::fromLatin1(NomeJanela));
    setWindowTitle(QStringLiteral("Zelm 2016"));
    PreparaDialogoLista(this);
    setStatusTip(QStringLiteral("Clique o CPF que deseja abrir"));
    QFont negrito = font();
    negrito.setBold(true);
    setFont(negrito);

    auto *layout = new QVBoxLayout(this);
    auto *opcoes = new QFrame(this);
    opcoes->setObjectName(QStringLiteral("Shape1"));
    opcoes->setFrameShape(QFrame::Box);
    opcoes->setAutoFillBackground(true);
    QPalette corOpcoes = opcoes->palette();
    // The same colours as the frame of the please-wait window, written in decimal: 15591647 is
    // 0xEDE8DF and 14602425 is 0xDED0B9. Change both places together to keep them alike.
    corOpcoes.setColor(QPalette::Window, CoresZelm::DeValor(15591647));
    corOpcoes.setColor(QPalette::WindowText, CoresZelm::DeValor(14602425));
    opcoes->setPalette(corOpcoes);
    auto *colunaOpcoes = new QVBoxLayout(opcoes);
    m_rbNova = CriaOpcao("RbNova", QStringLiteral("Criar uma &nova declaração"),
                         QStringLiteral("Cria uma nova declaração"));
    m_rbImporta =
        CriaOpcao("RbImporta", QStringLiteral("&Importar dados"), QStringLiteral("Importar dados."));
    m_rbAbrir = CriaOpcao("RbAbrir", QStringLiteral("A&brir uma declaração já existente"),
                          QStringLiteral("Abre uma declaração já existente"));
    m_rbAbrir->setChecked(true);
    // Adding them to this layout moves the buttons from the dialog into the frame; as siblings
    // there, they exclude one another.
    for (QRadioButton *opcao : {m_rbNova, m_rbImporta, m_rbAbrir})
        colunaOpcoes->addWidget(opcao);
    layout->addWidget(opcoes);

    m_lista = new TListaDeclaracoes(
        {QStringLiteral(
             "IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, AN_RETENCA, DATA_GERA, IN_RETIFIC, IN_ENCERRA, IN_STATUS"),
         TZelm::ExercicioVigente, false},
        this);
    m_lista->Grade()->setObjectName(QStringLiteral("DBGrContribu"));
    layout->addWidget(m_lista, 1);

    m_botoes = new TBarraBotoesDialogo({"OKBtn", "SpeedBtnFinishInativo", "CancelBtn"}, this);
    layout->addWidget(m_botoes);

    // setChecked does not emit clicked, so the constructor and FormShow can choose a button
    // without running these handlers; FormShow therefore sets the list's state itself.
    connect(m_rbNova, &QRadioButton::clicked, this, &TFoInicial::RbImportaClick);
    connect(m_rbImporta, &QRadioButton::clicked, this, &TFoInicial::RbImportaClick);
    connect(m_rbAbrir, &QRadioButton::clicked, this, &TFoInicial::RbAbrirClick);
    connect(m_lista, &TListaDeclaracoes::HabilitaOk, this, &TFoInicial::HabilitaOk);
    // A row chosen in the list accepts at once, without the OK check of OKBtnClick.
    connect(m_lista, &TListaDeclaracoes::Escolhida, this, &QDialog::accept);
    connect(m_botoes->Ok(), &QAbstractButton::clicked, this, &TFoInicial::OKBtnClick);
    connect(m_botoes->Cancelar(), &QAbstractButton::clicked, this, &QDialog::reject);

    setFixedWidth(Largura);
    setMinimumHeight(AlturaMinima);
    resize(Largura, Altura);
}

QRadioButton *TFoInicial::CriaOpcao(const char *nome, const QString &legenda, const QString &dica)
{
    auto *opcao = new QRadioButton(legenda, this);
    opcao->setObjectName(QString::fromLatin1(nome));
    opcao->setToolTip(dica);
    QFont arial(QStringLiteral("Arial"));
    arial.setBold(true);
    opcao->setFont(arial);
    // Its own text colour: the frame's colour is the frame line's.
    QPalette paleta = opcao->palette();
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    paleta.setColor(QPalette::ButtonText, CoresZelm::Texto);
    opcao->setPalette(paleta);
    opcao->installEventFilter(this);
    return opcao;
}

bool TFoInicial::AbreLista()
{
    return m_lista->Abre();
}

void TFoInicial::HabilitaOk(bool habilitar)
{
    m_botoes->HabilitaOk(habilitar);
}

void TFoInicial::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A spontaneous show, such as restoring a minimised window, must not run FormShow: it would
    // reset the option and row the user had chosen.
    if (!evento->spontaneous())
        FormShow();
}

void TFoInicial::FormShow()
{
    Posiciona();
    // An empty list leaves nothing to open, so Nova becomes the choice and the open option is
    // disabled. Otherwise opening is the choice and the list is put on its first row.
    if (m_lista->Vazia()) {
        m_rbNova->setChecked(true);
        m_rbNova->setFocus();
        m_rbAbrir->setEnabled(false);
        m_lista->Habilita(false);
    } else {
        m_rbAbrir->setEnabled(true);
        m_rbAbrir->setChecked(true);
        m_rbAbrir->setFocus();
        m_lista->Habilita(true);
        m_lista->PosicionaLinha(0);
    }
}

void TFoInicial::Posiciona()
{
    if (m_janelaPrincipal == nullptr) {
        if (const QScreen *tela = screen())
            move(tela->availableGeometry().center() - rect().center());
        return;
    }
    const QRect moldura = m_janelaPrincipal->frameGeometry();
    const double escala = m_janelaPrincipal->logicalDpiY() / 96.0;
    // The frame height less the inner height is just the title bar and borders, so the main
    // window's height drops out. With a frame top of 100, heights of 800 and 760 and 96 dpi, the
    // result is 100 + 800 + 70 - 760 - 15 = 195; at 144 dpi the 70 becomes 105 and the result 230.
    const int topo = moldura.top() + moldura.height() + static_cast<int>(std::lround(70 * escala)) -
                     m_janelaPrincipal->height() - 15;
    const int esquerda = moldura.left() + (m_janelaPrincipal->width() - width()) / 2;
    move(esquerda, topo);
}

// Serves Nova and Importa alike: neither needs a row, so OK is enabled and the list is switched
// off.
void TFoInicial::RbImportaClick()
{
    HabilitaOk(true);
    m_lista->Habilita(false);
}

// OK is not set here; its state is left to the list's HabilitaOk signal.
void TFoInicial::RbAbrirClick()
{
    m_lista->Habilita(true);
    m_lista->AplicaFiltro();
}

void TFoInicial::OKBtnClick()
{
    if (m_botoes->OkHabilitado())
        accept();
}

void TFoInicial::keyPressEvent(QKeyEvent *evento)
{
    if (!TBarraBotoesDialogo::TrataTecla(evento, *this, [this] { OKBtnClick(); }))
        QDialog::keyPressEvent(evento);
}

bool TFoInicial::eventFilter(QObject *objeto, QEvent *evento)
{
    // Typing on a radio button feeds the list's type-ahead search too.
    if (evento->type() == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent *>(evento)->text();
        // Arrow keys have no text and Enter or Esc give a control character, so they stay out of
        // the search. The event is not swallowed: the button still gets the key.
        if (!texto.isEmpty() && texto.at(0).isPrint())
            m_lista->Digita(texto);
    }
    return QDialog::eventFilter(objeto, evento);
}

bool ExecutaInicial(QWidget *janelaPrincipal, TZelm &declaracao, TColecaoZelm &catalogo,
                    const TImportacaoInicial &importa)
{
    if (!g_foInicial.isNull())
        return false;
    declaracao.Limpa();
    declaracao.SetChave(QString());
    auto janela = std::make_unique<TFoInicial>(janelaPrincipal);
    g_foInicial = janela.get();
    if (!janela->AbreLista())
        return false;
    TRoteiroJanela<TFoInicial>::Agenda(janela.get());
    const bool ok = janela->exec() == QDialog::Accepted;

    TEscolha escolha = TEscolha::Nenhuma;
    if (janela->RbAbrir()->isChecked())
        escolha = TEscolha::Abrir;
    else if (janela->RbNova()->isChecked())
        escolha = TEscolha::Nova;
    else if (janela->RbImporta()->isChecked())
        escolha = TEscolha::Importa;

    bool resultado = false;
    // Must come before the reset below, because the row is read from the dialog's own list.
    if (ok && escolha == TEscolha::Abrir)
        resultado = abreEscolhida(janelaPrincipal, janela->Lista(), declaracao, catalogo);
    janela.reset();

    // An empty importa is tested before the call, which would throw std::bad_function_call;
    // choosing Importa then gives false. After a completed import the user picks the declaration
    // in the open dialog.
    if (ok && escolha == TEscolha::Nova)
        resultado = ExecutaNovaDeclaracao(janelaPrincipal, declaracao, catalogo);
    else if (ok && escolha == TEscolha::Importa && importa && importa(catalogo))
        resultado =
            ExecutaAbreDeclaracao(janelaPrincipal, declaracao, catalogo, TituloAbreDeclaracao::Importacao);
    // abreEscolhida and ExecutaAbreDeclaracao leave the wait window open after success, so it is
    // closed here; with no window up the call does nothing.
    FechaAguarde();
    return resultado;
}
