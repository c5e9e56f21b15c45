/*
 * Builds and runs a modal notices window in which five title bars share one read-only text area.
 * The constructor lays everything out at fixed pixel positions and makes the window the event
 * filter of the bars and of the text's viewport. A mouse release on a bar becomes an index for
 * Desdobra, which loads, sizes and shows that text, or just folds the one already open. The index
 * ties Assuntos, Textos and the label list together, so the three must stay in the same order. The
 * tick box stores its setting at each change, however the window is closed.
 */
#include "shell/dialogos/FoNovidade.h"

#include "domain/ambiente/Configuracao.h"
#include "shell/controles/CoresZelm.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
constexpr int LarguraCliente = 452;
constexpr int AlturaCliente = 261;
constexpr int EsquerdaBarra = 7;
constexpr int LarguraBarra = 438;
constexpr int AlturaBarra = 26;
constexpr int TamanhoTitulo = 17;
constexpr int TopoCaixa = 210;
// The memo's text column: the bar's width less the document's margins and
// the room the text cursor keeps at line ends.
constexpr int LarguraTextoMemo = LarguraBarra - 2 * 4 - 4;

QPointer<TFoNovidade> g_foNovidade;

struct TAssunto
{
    const char *nome;
    QString titulo;
    int topoTitulo;
    bool centrado;
    // Measured from the window's top, not from the bar. Bars are 26 pixels high, so the first ends
    // at 13 + 26 = 39 and its text starts at 40; the second ends at 78 and its text starts at 76,
    // overlapping it by 2 pixels.
    int topoTexto;
};

// The position here is the subject's index: entry n goes with Textos[n] and with the nth label the
// constructor appends. Adding or moving a subject means doing the same in Textos.
const TAssunto Assuntos[] = {
    {"lblRra", QStringLiteral("Rendimentos recebidos acumuladamente"), 13, true, 40},
    {"lbl3", QStringLiteral("   Jogos Olímpicos 2016 e Jogos Paraolímpicos 2016"), 52, false, 76},
    {"lbl4", QStringLiteral("Entidades de Previdência Complementar – Atenção!"), 92, true, 116},
    {"lbl5", QStringLiteral("Aposentadoria, Reserva, Reforma ou Pensão"), 132, true, 156},
    {"lblplr", QStringLiteral("Participação nos Lucros ou Resultados (PLR)"), 172, true, 196},
};

// Each subject's lines as the window shows them, blank runs and the empty
// lines after the text included.
const QStringList Textos[] = {
    {QStringLiteral("      Devem ser declarados no código 1889  os  rendimentos  pagos  de  forma"),
     QStringLiteral("acumulada, inclusive aqueles oriundos de decisões das Justiças do Trabalho,"),
     QStringLiteral("Federal, Estaduais e  do  DF,  relativos  a   anos-calendário   anteriores  ao  do"),
     QStringLiteral("pagamento(Art. 12-A da Lei nº 7.713, de 1988):"),
     QStringLiteral("-  a partir de 11/03/2015, quando submetidos à incidência do imposto sobre a"),
     QStringLiteral("renda com base na tabela progressiva, inclusive os  rendimentos  pagos  pelas"),
     QStringLiteral("entidades de previdência complementar; e"),
     QStringLiteral("-  desde 28/07/2010, se provenientes de aposentadoria, pensão,  transferência"),
     QStringLiteral("para a reserva remunerada ou reforma,  pagos  pela  Previdência  Social da "),
     QStringLiteral("União, dos estados, do DF e dos municípios, e do trabalho."),
     QStringLiteral("Para mais esclarecimentos, consulte o Ajuda para os códigos: 1889, 1895, 5928 e 5936.")},
    {QStringLiteral("       As pessoas jurídicas habilitadas  ao gozo dos Benefícios Fiscais referentes"),
     QStringLiteral("à realização, no Brasil, dos Jogos Olímpicos 2016 e Jogos Paraolímpicos 2016,"),
     QStringLiteral("nos  termos da  Instrução  Normativa  QVT nº 1.335, de  26 de fevereiro de 2013,"),
     QStringLiteral("devem   selecionar  a  opção:  \"Efetuou  pagamentos  relacionados  aos  Jogos"),
     QStringLiteral("Olímpicos 2016 e Jogos Paraolímpicos 2016\"."), QString(), QString(), QString(),
     QString(), QString(), QString()},
    {QStringLiteral(
         "       As     entidades     de     previdência     complementar    que     tenham     pago"),
     QStringLiteral("complementação    de    aposentadoria,    correspondente    aos    valores     das"),
     QStringLiteral("contribuições  efetuadas exclusivamente  pelo beneficiário no período  de 1º de"),
     QStringLiteral("janeiro de  1989 a 31  de  dezembro de 1995,  conforme  a  Instrução  Normativa"),
     QStringLiteral(
         "QVT   nº  1.343,   de  5  de   abril  de  2013,   devem  consultar   as   instruções  de"),
     QStringLiteral("preenchimento  dos  códigos  de  receita   3223,  3540,  3556,  3579  e  5565"),
     QStringLiteral("constantes no Vesko, no Ajuda da Zelm 2016, item 3.1.13, e no Perguntas e Respostas."),
     QString()},
    {QStringLiteral("       Os  proventos  de  aposentadoria,  reserva ou reforma e de  pensão civil ou "
                    "militar  pagos  por  previdência  da  União,  estados, DF  ou  municípios  (regime  "
                    "geral ou do servidor público) deverão ser informados no código 3533."),
     QString(), QString(), QString(), QString()},
    {QStringLiteral(
         "       O  pagamento  de  participação  nos  lucros ou  resultados  (PLR) objeto  de  negociação  "
         "entre  a  empresa  e  seus  empregados  deverá  ser informado no código 3562."),
     QString(), QString()},
};

QFont arial(int pixels, bool negrito)
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    return fonte;
}

// The subjects written line by line were broken for the window's width: the
// memo's font is the largest, up to 12 pixels, in which each of those lines
// fits the memo, so that none breaks again in the middle of a phrase. The
// one-paragraph subjects wrap at word ends.
QFont fonteMemo(int largura)
{
    constexpr int MaiorFonte = 12;
    constexpr int MenorFonte = 9;
    // Tries 12, 11 and 10 pixels. Size 9 is never measured: it is the fallback when the larger
    // ones fail, even if a line is still too wide in it.
    for (int pixels = MaiorFonte; pixels > MenorFonte; --pixels) {
        const QFontMetrics medida(arial(pixels, true));
        bool cabe = true;
        for (const QStringList &linhas : Textos) {
            // Skips subjects with at most one line that isn't empty. The fourth has 5 entries, 4
            // of them empty, and 4 + 1 >= 5 leaves it out; the second has 11 with 6 empty, and 7 <
            // 11 keeps it in.
            if (linhas.count(QString()) + 1 >= linhas.size())
                continue;
            for (const QString &linha : linhas)
                cabe = cabe && medida.horizontalAdvance(linha) <= largura;
        }
        if (cabe)
            return arial(pixels, true);
    }
    return arial(MenorFonte, true);
}

// The height the lines take in the memo, wrapped lines included.
int alturaDasLinhas(const QStringList &linhas, const QFont &fonte, int largura)
{
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal altura = 0;
    for (const QString &linha : linhas) {
        // Each entry gets its own layout since each becomes a paragraph of its own in the memo. An
        // empty entry still yields one line, so blank ones add height too.
        QTextLayout layout(linha, fonte);
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine trecho = layout.createLine(); trecho.isValid(); trecho = layout.createLine()) {
            // The width must be set before the height is read or the next line is created, as it
            // decides how much text this line takes.
            trecho.setLineWidth(largura);
            altura += trecho.height();
        }
        layout.endLayout();
    }
    return static_cast<int>(std::ceil(altura));
}

// Sets both pairs of roles because widgets differ in which they draw with: labels use Window and
// WindowText, text editors Base and Text.
void pinta(QWidget *widget, const QColor &fundo, const QColor &texto)
{
    widget->setAutoFillBackground(true);
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, fundo);
    paleta.setColor(QPalette::Base, fundo);
    paleta.setColor(QPalette::WindowText, texto);
    paleta.setColor(QPalette::Text, texto);
    widget->setPalette(paleta);
}
} // namespace

TFoNovidade::TFoNovidade(QWidget *janelaPrincipal) : QDialog(janelaPrincipal)
{
    setObjectName(QString::fromLatin1(NomeJanela));
    setWindowTitle(QStringLiteral("Novidades"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(LarguraCliente, AlturaCliente);
    pinta(this, Qt::white, CoresZelm::Texto);

    auto *pnl1 = new QFrame(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setGeometry(rect());
    pinta(pnl1, CoresZelm::Janela, CoresZelm::Texto);

    for (int assunto = 0; assunto < static_cast<int>(std::size(Assuntos)); ++assunto) {
        const TAssunto &dados = Assuntos[assunto];
        auto *titulo = new QLabel(dados.titulo, pnl1);
        titulo->setObjectName(QString::fromLatin1(dados.nome));
        titulo->setGeometry(EsquerdaBarra, dados.topoTitulo, LarguraBarra, AlturaBarra);
        titulo->setFont(arial(TamanhoTitulo, true));
        titulo->setAlignment((dados.centrado ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        titulo->setCursor(Qt::PointingHandCursor);
        titulo->setFrameShape(QFrame::Box);
        pinta(titulo, CoresZelm::LinhaImpar, CoresZelm::Texto);
        titulo->installEventFilter(this);
        // Appended in the order of Assuntos, which lets eventFilter use a label's place in the
        // list as the subject's index.
        m_titulos.append(titulo);
    }

    m_mmo2 = new QPlainTextEdit(pnl1);
    m_mmo2->setObjectName(QStringLiteral("mmo2"));
    m_mmo2->setReadOnly(true);
    // Without focus the memo takes no key presses, so they reach the dialog's keyPressEvent, where
    // any key closes the window. The tick box is set up the same way; otherwise Space would toggle
    // it.
    m_mmo2->setFocusPolicy(Qt::NoFocus);
    m_mmo2->setFrameShape(QFrame::NoFrame);
    // A text taller than the room below its title bar scrolls.
    m_mmo2->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mmo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mmo2->setFont(fonteMemo(LarguraTextoMemo));
    pinta(m_mmo2, CoresZelm::Janela, CoresZelm::Texto);
    // Mouse events over the text go to the viewport, not to the editor itself. The scroll bar is a
    // separate widget, so using it does not fold the text.
    m_mmo2->viewport()->installEventFilter(this);
    m_mmo2->hide();

    m_chkNaoMostrar = new QCheckBox(QStringLiteral("Não exibir tela novamente"), pnl1);
    m_chkNaoMostrar->setObjectName(QStringLiteral("chkNaoMostrar"));
    m_chkNaoMostrar->setFont(arial(12, false));
    m_chkNaoMostrar->setGeometry(EsquerdaBarra, TopoCaixa, LarguraBarra, 20);
    pinta(m_chkNaoMostrar, CoresZelm::Janela, CoresZelm::Texto);
    m_chkNaoMostrar->setFocusPolicy(Qt::NoFocus);

    auto *lbl2 = new QLabel(QStringLiteral("O conteúdo dos itens acima está disponível no menu Ajuda"), pnl1);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lbl2->setGeometry(EsquerdaBarra, 234, LarguraBarra, 20);

    // Reading the setting into the box is no change of it.
    m_chkNaoMostrar->setChecked(TConfiguracao().JahMostrou());
    connect(m_chkNaoMostrar, &QCheckBox::toggled, this, &TFoNovidade::chkNaoMostrarClick);
}

void TFoNovidade::chkNaoMostrarClick()
{
    // Stores the new state at once, ticked or unticked, so nothing has to be saved on closing.
    TConfiguracao().GravaJahMostrou(m_chkNaoMostrar->isChecked());
}

void TFoNovidade::Desdobra(int assunto)
{
    // Every title bar folds whatever is open.
    if (m_mmo2->isVisible()) {
        // With a text open, a click on another bar only folds it; a second click is needed to
        // unfold that bar's own subject.
        m_mmo2->hide();
        return;
    }
    const QStringList &linhas = Textos[assunto];
    m_mmo2->setPlainText(linhas.join(u'\n'));
    const int margem = static_cast<int>(std::ceil(m_mmo2->document()->documentMargin()));
    const int topo = Assuntos[assunto].topoTexto;
    const int altura = alturaDasLinhas(linhas, m_mmo2->font(), LarguraTextoMemo) + 2 * margem + 2;
    // The open text covers the title bars below it whole, down to the check
    // box at least: a bar half hidden under it reads as broken.
    const int ateACaixa = TopoCaixa - topo;
    // The height lies between the distance to the tick box and the distance to the window's
    // bottom. For the first subject that is 210 - 40 = 170 up to 261 - 40 = 221, for the last 14
    // up to 65; a longer text scrolls.
    m_mmo2->setGeometry(EsquerdaBarra, topo, LarguraBarra,
                        std::min(std::max(altura, ateACaixa), AlturaCliente - topo));
    m_mmo2->show();
    // The tick box and the label under it are created after the memo and would be drawn over it,
    // so the memo has to come to the front.
    m_mmo2->raise();
}

QStringList TFoNovidade::LinhasMemo() const
{
    // Undoes the join made in Desdobra: empty trailing lines come back too, and a memo never
    // filled gives one empty string.
    return m_mmo2->toPlainText().split(u'\n');
}

void TFoNovidade::keyPressEvent(QKeyEvent *evento)
{
    // Any key closes the window, Shift included.
    evento->accept();
    reject();
}

bool TFoNovidade::eventFilter(QObject *objeto, QEvent *evento)
{
    // Tested first because the bars are filtered from the constructor on, before m_mmo2 is
    // assigned; an event arriving then must not get as far as its viewport.
    if (evento->type() != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(objeto, evento);
    if (objeto == m_mmo2->viewport()) {
        m_mmo2->hide();
        return true;
    }
    const int assunto = static_cast<int>(m_titulos.indexOf(qobject_cast<QLabel *>(objeto)));
    if (assunto >= 0) {
        Desdobra(assunto);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void ExecutaNovidade(QWidget *janelaPrincipal)
{
    if (!g_foNovidade.isNull())
        return;
    // The window has a parent but is owned here: destroyed on return, it leaves the parent's child
    // list, so it is not deleted twice. Its destruction also clears g_foNovidade.
    auto janela = std::make_unique<TFoNovidade>(janelaPrincipal);
    g_foNovidade = janela.get();
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        janela->move(tela->availableGeometry().center() - janela->rect().center());
    TRoteiroJanela<TFoNovidade>::Agenda(janela.get());
    janela->exec();
}
