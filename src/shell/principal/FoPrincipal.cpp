/*
 * Builds the main window and keeps what it shows in step with the current declaration. The
 * constructor creates the widgets, then the commands and the print dispatcher, and runs the
 * start-up work last, when those members exist. A stack holds two pages, a background picture and
 * a splitter with the tree and the declaration frame, and the open flag decides which one is in
 * front. EstadoMenus gathers the facts that the commands depend on, and atualizaMenus applies them
 * to the frame, the caption and the menus. Closing goes through FormCloseQuery, which may refuse,
 * and then FormClose, which releases the collections and may write a backup.
 */
#include "shell/principal/FoPrincipal.h"

#include "domain/ambiente/Configuracao.h"
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/Erros.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "shell/controles/Ampulheta.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/Hint.h"
#include "shell/dialogos/UtilJanelas.h"
#include "shell/impressao/DespachoImpressao.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/FiltroTeclas.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "shell/principal/MenusPrincipal.h"
#include "shell/principal/Porteiro.h"
#include "store/ColecaoZelm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Set by the constructor and cleared by the destructor, so Instancia() gives null before the
// window exists and after it is gone.
TZelm2016 *instancia = nullptr;

// Colours of the main window, as its description gives them.
constexpr uint32_t CorBarra = 14471358;
constexpr uint32_t CorDivisor = 13082716;
constexpr uint32_t CorAno = 8470793;
constexpr uint32_t CorImagem = 13873041;
// Starting width of the tree; the frame gets the rest of the initial window, 1024 - 233 = 791
// pixels.
constexpr int LarguraArvore = 233;
constexpr int AlturaBarra = 28;
constexpr QSize TamanhoImagem(414, 124);
constexpr QSize TamanhoInicial(1024, 700);
constexpr QSize TamanhoMinimo(800, 600);
constexpr int RespostaSim = 6;
constexpr int32_t EstiloPerguntaSair = 36;

// A plain child widget does not paint its palette's background unless autoFillBackground is on, so
// both settings are needed. The palette is copied and put back to leave its other colours alone.
void pinta(QWidget *widget, const QColor &cor)
{
    widget->setAutoFillBackground(true);
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, cor);
    widget->setPalette(paleta);
}

// The background shown while no declaration is open: the program's
// picture centred, white standing for transparent.
class TPainelImagem : public QWidget
{
public:
    explicit TPainelImagem(QWidget *pai) : QWidget(pai)
    {
        setObjectName(QStringLiteral("PanelImg"));
        pinta(this, CoresZelm::Janela);
    }

protected:
    // The rectangle is placed from the widget's current size at every paint, so the picture stays
    // centred when the window is resized. In a panel 1024 pixels wide its left edge falls at 305.
    void paintEvent(QPaintEvent *) override
    {
        QPainter pintor(this);
        QRect area(QPoint(), TamanhoImagem);
        area.moveCenter(rect().center());
        pintor.setRenderHint(QPainter::Antialiasing);
        // No pen, so the rounded rectangle gets no outline. A pen is set again before drawText,
        // which would otherwise draw nothing.
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(CoresZelm::DeValor(CorImagem));
        pintor.drawRoundedRect(area, 14, 14);
        QFont fonte(QStringLiteral("Arial"));
        fonte.setPixelSize(56);
        fonte.setBold(true);
        pintor.setFont(fonte);
        pintor.setPen(CoresZelm::Janela);
        pintor.drawText(area, Qt::AlignCenter, QStringLiteral("Zelm 2016"));
    }
};
// The window's hint component: every hint of the program is a balloon, in
// the window's own settings.
void CriaDica(QObject *janela)
{
    auto *dica = new TTorvinHint(janela);
    dica->setObjectName(QStringLiteral("ZelmHint"));
    dica->SetHintColor(QApplication::palette().color(QPalette::Base));
    dica->SetHintShadowColor(Qt::black);
    dica->SetHintRadius(14);
    dica->SetHintWidth(200);
    dica->SetHintPauseTime(1500);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(11);
    dica->SetHintFont(fonte, Qt::black);
    dica->SetHintActive(true);
}
} // namespace

TZelm2016::TZelm2016(QWidget *pai) : QMainWindow(pai)
{
    // Registered before anything else is created, so that code called during construction can
    // already reach the window through Instancia().
    instancia = this;
    setObjectName(QStringLiteral("Zelm2016"));
    // Nothing can be clicked while the window is made; the program entry
    // enables it once shown.
    setEnabled(false);
    CriaComponentes();
    CriaAcoes();
    CriaDica(this);
    FormCreate();
}

TZelm2016::~TZelm2016()
{
    // The registration is shared by the whole program; it is dropped only if it still points to
    // this window's tree, leaving another tree's registration alone.
    if (IArvoreNavegacao::ArvoreRegistrada() == m_arvore.get())
        IArvoreNavegacao::RegistraArvore(nullptr);
    // eventFilter dereferences m_arvore, so the window stops listening to the tree before that
    // member is destroyed.
    m_arvore->Widget()->removeEventFilter(this);
    // The frame's sheets keep readers on the declaration's transactions: they
    // go first, while those transactions still exist.
    m_quadro.reset();
    m_declaracao.reset();
    m_errosDeclaracao.reset();
    m_catalogo.reset();
    // Cleared at the end so that the teardown above can still find the window; the test keeps the
    // pointer of a window created later.
    if (instancia == this)
        instancia = nullptr;
}

TZelm2016 *TZelm2016::Instancia()
{
    return instancia;
}

void TZelm2016::CriaComponentes()
{
    setWindowTitle(TituloPrograma(QString()));
    setMinimumSize(TamanhoMinimo);
    resize(TamanhoInicial);
    // Without a primary screen the position is left to the window system. With an available area
    // of 1920 by 1040 at the origin, the window is placed at (448, 170).
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        QRect moldura(QPoint(), TamanhoInicial);
        moldura.moveCenter(tela->availableGeometry().center());
        move(moldura.topLeft());
    }
    pinta(this, CoresZelm::Janela);

    auto *centro = new QWidget(this);
    auto *coluna = new QVBoxLayout(centro);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    // The tool bar row: its bar holds no entries; the year label sits at its
    // right end.
    auto *barra = new QWidget(centro);
    barra->setObjectName(QStringLiteral("ActionToolBar1"));
    barra->setFixedHeight(AlturaBarra);
    pinta(barra, CoresZelm::DeValor(CorBarra));
    auto *linhaBarra = new QHBoxLayout(barra);
    linhaBarra->setContentsMargins(0, 0, 2, 0);
    linhaBarra->addStretch();
    auto *panel1 = new QWidget(barra);
    panel1->setObjectName(QStringLiteral("Panel1"));
    pinta(panel1, CoresZelm::DeValor(CorBarra));
    auto *linhaPanel1 = new QHBoxLayout(panel1);
    linhaPanel1->setContentsMargins(4, 0, 4, 0);
    m_lbAnoRet = new QLabel(panel1);
    m_lbAnoRet->setObjectName(QStringLiteral("LbAnoRet"));
    QFont fonteAno(QStringLiteral("Arial"));
    fonteAno.setPointSize(15);
    fonteAno.setBold(true);
    m_lbAnoRet->setFont(fonteAno);
    QPalette paletaAno = m_lbAnoRet->palette();
    paletaAno.setColor(QPalette::WindowText, CoresZelm::DeValor(CorAno));
    m_lbAnoRet->setPalette(paletaAno);
    linhaPanel1->addWidget(m_lbAnoRet);
    linhaBarra->addWidget(panel1);
    coluna->addWidget(barra);

    auto *panel2 = new QWidget(centro);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setFixedHeight(2);
    pinta(panel2, CoresZelm::DeValor(CorDivisor));
    coluna->addWidget(panel2);

    m_corpo = new QStackedWidget(centro);
    m_panelImg = new TPainelImagem(m_corpo);
    m_corpo->addWidget(m_panelImg);
    m_splDivisor = new QSplitter(Qt::Horizontal, m_corpo);
    m_splDivisor->setObjectName(QStringLiteral("splDivisor"));
    // Keeps a drag of the divider from collapsing either side to nothing.
    m_splDivisor->setChildrenCollapsible(false);
    m_splDivisor->setStyleSheet(
        QStringLiteral("QSplitter::handle { background: %1; }").arg(CoresZelm::DeValor(CorDivisor).name()));
    m_arvore = ServicosPrincipal().CriaArvore(m_splDivisor);
    m_quadro = ServicosPrincipal().CriaQuadroDeclaracao(m_splDivisor);
    m_quadro->LigaMudancaPagina([this] { FrDeclaracaoChange(); });
    // The tree keeps its own limits (a drag below 10 pixels gives 50).
    m_arvore->Widget()->setMinimumWidth(1);
    // The tree's resize events reach eventFilter, which queues tkrotrArvoreResize to correct the
    // width.
    m_arvore->Widget()->installEventFilter(this);
    // The click handler returns a result: false means that the sheet in hand refused to commit and
    // the move in the tree must be abandoned. The other two events share one handler, which shows
    // the selected node's sheet.
    m_arvore->LigaEventos({[this] { return tkrotrArvoreClick(); }, [this] { tkrotrArvoreEnter(); },
                           [this] { tkrotrArvoreEnter(); }});
    IArvoreNavegacao::RegistraArvore(m_arvore.get());
    // The order fixes the indexes: the tree is 0 and the frame 1. The stretch factor, the initial
    // sizes and tkrotrArvoreResize all rely on it.
    m_splDivisor->addWidget(m_arvore->Widget());
    m_splDivisor->addWidget(m_quadro->Widget());
    // The frame takes the extra width when the window grows, while the tree keeps its own.
    m_splDivisor->setStretchFactor(1, 1);
    m_splDivisor->setSizes({LarguraArvore, TamanhoInicial.width() - LarguraArvore});
    pinta(m_arvore->Widget(), CoresZelm::Janela);
    pinta(m_quadro->Widget(), CoresZelm::Janela);
    m_corpo->addWidget(m_splDivisor);
    coluna->addWidget(m_corpo, 1);
    setCentralWidget(centro);
    MostraDeclaracao(false);
}

void TZelm2016::CriaAcoes()
{
    m_menus = new TMenusPrincipal(*this);
    // These functions run when the dispatcher calls them, so they see the state of that moment.
    // The first gives null while no declaration is open, because DeclaracaoAtual() would return an
    // object even then.
    m_despacho = std::make_unique<TDespachoImpressao>(
        ServicosPrincipal().Relatorios(),
        TDespachoImpressao::TJanela{
            [this]() -> TZelm * { return m_declaracaoAberta ? &DeclaracaoAtual() : nullptr; },
            [this] { return EstadoProcesso::BancoIndisponivel || ColecaoCatalogo().Vazia(); },
            [this] { return FecharDeclaracao(); },
            [this](const QString &nome) { return PodeAbrirForm(nullptr, nome); }});
    LigaComandos();
    // Owned by the window, as its key preview.
    new TFiltroTeclas(*this);
}

void TZelm2016::MostraDeclaracao(bool aberta)
{
    m_arvore->Widget()->setVisible(aberta);
    m_quadro->Widget()->setVisible(aberta);
    m_quadro->Widget()->setEnabled(aberta);
    m_corpo->setCurrentWidget(aberta ? static_cast<QWidget *>(m_splDivisor) : m_panelImg);
}

TEstadoMenus TZelm2016::EstadoMenus()
{
    TEstadoMenus estado;
    estado.bancoIndisponivel = EstadoProcesso::BancoIndisponivel;
    // Leaves before ColecaoCatalogo() can create the catalogue on an unavailable database; the
    // remaining fields keep their initial values.
    if (estado.bancoIndisponivel)
        return estado;
    estado.catalogoVazio = ColecaoCatalogo().Vazia();
    estado.declaracaoAberta = m_declaracaoAberta;
    if (m_declaracaoAberta) {
        const TZelm &declaracao = DeclaracaoAtual();
        estado.declaranteCnpj = TNi::TipoNiPorTamanho(declaracao.GetContribuinte().GetNi()) == tniCnpj;
        // A declaration for 2014 with 2015 as the current year counts as earlier, and
        // atualizaMenus then hides the income-statement page; an equal or later year shows it.
        estado.anoAnterior = declaracao.GetAnoCalendario() < declaracao.GetAnoCalendarioVigente();
    }
    estado.comprovanteMostrado = m_comprovanteMostrado;
    return estado;
}

void TZelm2016::atualizaMenus()
{
    const TEstadoMenus estado = EstadoMenus();
    // While the database is unavailable the caption, the year label and the pages stay as they
    // are; the commands are still updated below.
    if (!estado.bancoIndisponivel) {
        TZelm &declaracao = DeclaracaoAtual();
        if (m_declaracaoAberta) {
            // Each optional page follows the declaration, switched only
            // when it differs.
            const bool comprovante = !estado.anoAnterior;
            if (m_quadro->ComprovanteMostrado() != comprovante)
                m_quadro->MostraComprovante(comprovante);
            if (m_quadro->FundosMostrados() != declaracao.GetAdministradoraFundos())
                m_quadro->MostraFundos(declaracao.GetAdministradoraFundos());
            if (m_quadro->ProcessosMostrados() != declaracao.GetDepositariaJudicial())
                m_quadro->MostraProcessos(declaracao.GetDepositariaJudicial());
            AtualizaTituloPrograma(this, declaracao.GetContribuinte().GetNiFormatado() +
                                             QStringLiteral(" - ") +
                                             declaracao.GetContribuinte().Nome().GetTexto());
            m_lbAnoRet->setText(QStringLiteral("Ano-calendário: ") + declaracao.GetAnoCalendario());
            m_comprovanteMostrado = !estado.anoAnterior;
        } else {
            AtualizaTituloPrograma(this, QString());
            m_lbAnoRet->clear();
        }
    }
    m_menus->atualizaMenus(estado);
}

bool TZelm2016::FormatoDataValido(const QString &formato)
{
    // Upper-casing lets Qt's usual "dd/MM/yyyy" match, while "d/M/yyyy" and "dd/MM/yy" are
    // refused.
    return formato.toUpper() == QStringLiteral("DD/MM/YYYY");
}

void TZelm2016::ExibeExcecao(const std::exception &excecao)
{
    // The pointer form of dynamic_cast gives null for an exception of another type instead of
    // throwing; the text then comes from what(), read as UTF-8.
    const auto *erro = dynamic_cast<const TErro *>(&excecao);
    const QString texto = erro != nullptr ? erro->GetMensagem() : QString::fromUtf8(excecao.what());
    MostraMensagem(texto, TErro::Erro, TErro::BotoesOk, 0);
}

void TZelm2016::closeEvent(QCloseEvent *evento)
{
    // A refusal ignores the event, which keeps the window open. FormClose must come after the
    // query, since it releases collections that a program still running needs.
    if (!FormCloseQuery()) {
        evento->ignore();
        return;
    }
    FormClose();
    evento->accept();
}

bool TZelm2016::FormCloseQuery()
{
    // Starts as false and changes only inside the work handed to the gatekeeper, so the window
    // stays open if that work does not run or leaves early.
    bool podeFechar = false;
    // Must live until the function ends: FecharDeclaracao passes the gate again, and within the
    // same try it gets the answer already given, with no second commit or message.
    const TTentativa tentativa(*this);
    Porteiro::ExecutaComando([this, &podeFechar] {
        // Edits are committed before the question, so the user is not asked about leaving while a
        // field is still refused.
        if (!ConfirmaSaidaDeclaracao())
            return;
        const int32_t resposta =
            TFormMessageZelm::Mostra(QStringLiteral("Confirma sair do programa?"),
                                     QStringLiteral("Sair do programa"), EstiloPerguntaSair);
        // The order matters: the declaration is closed only after a yes, and a false answer from
        // closing it keeps the program open.
        podeFechar = resposta == RespostaSim && FecharDeclaracao();
    });
    return podeFechar;
}

void TZelm2016::FormClose()
{
    if (EstadoProcesso::Abortado)
        return;
    const Ampulheta espera;
    // Read before FecharColecoes, because asking for the catalogue afterwards could create it
    // again.
    const bool vazio = EstadoProcesso::BancoIndisponivel || ColecaoCatalogo().Vazia();
    FecharColecoes();
    // The backup needs a catalogue with entries and the automatic copy option checked. The
    // database flag is read again because vazio holds its value from before the collections were
    // closed.
    if (!vazio && m_menus->Acao(QStringLiteral("MiCopiaAuto"))->isChecked() &&
        !EstadoProcesso::BancoIndisponivel) {
        // Blocks clicks and keys in the window while the backup is written.
        setEnabled(false);
        ServicosPrincipal().GravaCopiaAutomatica(this);
    }
}
