/*
 * Runs a pocket calculator window whose state lives in one set of registers outside the window, so
 * a value, a pending operation and the memory survive closing and reopening it. Buttons, keys and
 * pasted text all end in the same click methods, which change the registers and then call
 * AtualizaVisor to format ValorVisor for the LED label. Calcula applies the pending operation, and
 * the tape records the display text at each step. The display can also be dragged out as a money
 * value or take one dropped on it; closing during such a drag delays the window's deletion until
 * the drag returns.
 */
#include "shell/calculo/Calculadora.h"

#include "domain/mensagens/Erro.h"
#include "domain/valores/DragMonetario.h"
#include "shell/calculo/CLEDLabel.h"
#include "shell/controles/AposEvento.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/ZelmButton.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDrag>
#include <QDropEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextDocument>

#include <algorithm>

namespace {
// Position 0 has to stay blank in the formatted text: AtualizaVisor puts the minus sign there and
// treats anything else found in it as overflow.
const QString MascaraVisor = QStringLiteral("ZZZ.ZZZ.ZZZ.ZZ9,999999999");
constexpr int CasasVisor = 9;
// Matches the 13 cells that TCLEDLabel draws; a change in one needs the other.
constexpr int DigitosVisor = 13;
constexpr int DistanciaArrasto = 20;
constexpr int LadoTecla = 31;
constexpr QColor Marinho(0, 0, 128);

TRegistrosCalculadora g_registros;
// Becomes null by itself when the window is deleted, so CalculadoraAtual does not return a
// dangling pointer.
QPointer<TFoCalcula> g_janela;
TLacoArrasto g_lacoArrasto;

// Write access stays inside this source; callers elsewhere get a const reference or a complete
// reset.
TRegistrosCalculadora &Registros()
{
    return g_registros;
}

TNumeroCalculadora LeDigitado(const QString &texto, const TNumeroCalculadora &atual)
{
    // A text that cannot be read leaves the current value as it was.
    return TNumeroCalculadora::leTexto(texto).value_or(atual);
}

// Trailing zeros, and then a trailing ",", go.
void TiraZeros(QString &texto)
{
    // The text must hold a ",", which stops the loop: "10,000" ends as "10", while a plain "100"
    // would shrink to "1".
    while (texto.endsWith(QLatin1Char('0')))
        texto.chop(1);
    if (texto.endsWith(QLatin1Char(',')))
        texto.chop(1);
}

// Decimals are cut, never rounded; a text with fewer stays as it is.
void CortaDecimais(QString &texto, qsizetype virgula, qsizetype casas)
{
    if (texto.size() > virgula + 1 + casas)
        texto.truncate(virgula + 1 + casas);
}

void PintaFundo(QWidget *widget, const QColor &cor)
{
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, cor);
    widget->setPalette(paleta);
    // Without this a child widget would not paint the Window colour set above.
    widget->setAutoFillBackground(true);
}

void PintaTexto(QWidget *widget, const QColor &cor)
{
    QPalette paleta = widget->palette();
    // WindowText colours labels and radio buttons, Text the contents of the tape.
    paleta.setColor(QPalette::WindowText, cor);
    paleta.setColor(QPalette::Text, cor);
    widget->setPalette(paleta);
}

QLabel *CriaMarca(const QString &nome, const QString &texto, int x, QWidget *pai)
{
    auto *marca = new QLabel(texto, pai);
    marca->setObjectName(nome);
    // The row starts just below the LED label, which ends at 6 + 30 = 36. The four operation marks
    // share one x, so one must be hidden before another is shown.
    marca->setGeometry(x, 36, 12, 14);
    marca->hide();
    return marca;
}
} // namespace

const TRegistrosCalculadora &RegistrosCalculadora()
{
    return g_registros;
}

void ReiniciaRegistrosCalculadora()
{
    // Also resets the memory and CalculadoraAberta; a window already open is not repainted here.
    g_registros = TRegistrosCalculadora();
}

TFoCalcula::TFoCalcula(QWidget *janelaPrincipal)
    : QWidget(janelaPrincipal, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FoCalcula"));
    setWindowTitle(QStringLiteral("Calculadora"));
    // Closing frees the window, so whatever must last longer belongs in the registers.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(255, 348);

    auto *panel2 = new QFrame(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setGeometry(20, 13, 218, 81);
    m_meFita = new QPlainTextEdit(panel2);
    m_meFita->setObjectName(QStringLiteral("MeFita"));
    m_meFita->setGeometry(panel2->rect());
    m_meFita->setReadOnly(true);
    m_meFita->setFrameShape(QFrame::NoFrame);
    m_meFita->setFocusPolicy(Qt::NoFocus);
    m_meFita->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_meFita->setFont(QFont(QStringLiteral("Courier New")));
    m_meFita->document()->setDefaultTextOption(QTextOption(Qt::AlignRight));

    m_paDisplay = new QFrame(this);
    m_paDisplay->setObjectName(QStringLiteral("PaDisplay"));
    m_paDisplay->setGeometry(20, 98, 218, 51);
    // The display is the one widget meant to hold the focus; the tape, buttons and radio buttons
    // refuse it, so a click on them does not take the keyboard away.
    m_paDisplay->setFocusPolicy(Qt::StrongFocus);
    m_paDisplay->setAcceptDrops(true);
    m_paDisplay->setToolTip(QStringLiteral(
        "Clique e arraste com mouse o valor do visor para o campo onde se deseja transportar o valor."));
    m_llDisplay = new TCLEDLabel(m_paDisplay);
    m_llDisplay->setObjectName(QStringLiteral("LlDisplay"));
    // The width of 209 is the border gap of 1 plus 13 cells of 16 pixels.
    m_llDisplay->setGeometry(3, 6, 209, 30);
    m_llDisplay->SetText(QStringLiteral("0"));
    m_lbMemoria = CriaMarca(QStringLiteral("LbMemoria"), QStringLiteral("M"), 4, m_paDisplay);
    m_lbSom = CriaMarca(QStringLiteral("LbSom"), QStringLiteral("+"), 18, m_paDisplay);
    m_lbSub = CriaMarca(QStringLiteral("LbSub"), QStringLiteral("--"), 18, m_paDisplay);
    m_lbMult = CriaMarca(QStringLiteral("LbMult"), QStringLiteral("x"), 18, m_paDisplay);
    m_lbDiv = CriaMarca(QStringLiteral("LbDiv"), QStringLiteral("/"), 18, m_paDisplay);

    auto *btTransportar = new TZelmButton(QStringLiteral("&Transportar"), this);
    btTransportar->setObjectName(QStringLiteral("BtTransportar"));
    btTransportar->setGeometry(22, 153, 70, 31);
    btTransportar->setFocusPolicy(Qt::NoFocus);
    btTransportar->setToolTip(QStringLiteral("Após acionar este botão, clique no campo para onde o "
                                             "valor do visor deve ser transportado."));
    QFont pequena = btTransportar->font();
    pequena.setPointSize(7);
    btTransportar->setFont(pequena);
    for (const auto indice :
         {TSchemeColors::ColorText, TSchemeColors::OverColorText, TSchemeColors::DownColorText})
        btTransportar->Scheme().SetCor(indice, Qt::red);
    connect(btTransportar, &QAbstractButton::clicked, this, &TFoCalcula::IniciaArrasto);

    auto *paCasasDecimais = new QFrame(this);
    paCasasDecimais->setObjectName(QStringLiteral("PaCasasDecimais"));
    // Three pixels taller than designed: two rows of captions need 34.
    paCasasDecimais->setGeometry(96, 153, 144, 34);
    // Two rows: the three captions whole in the panel's width.
    auto *casas = new QGridLayout(paCasasDecimais);
    casas->setContentsMargins(2, 0, 2, 0);
    casas->setSpacing(0);
    m_rbFixa2 = new QRadioButton(QStringLiteral("0,00"), paCasasDecimais);
    m_rbFixa4 = new QRadioButton(QStringLiteral("0,0000"), paCasasDecimais);
    m_rbLivre = new QRadioButton(QStringLiteral("&Livre"), paCasasDecimais);
    m_rbFixa2->setObjectName(QStringLiteral("RbFixa2"));
    m_rbFixa4->setObjectName(QStringLiteral("RbFixa4"));
    m_rbLivre->setObjectName(QStringLiteral("RbLivre"));
    m_rbFixa2->setChecked(true);
    int posicao = 0;
    for (QRadioButton *botao : {m_rbFixa2, m_rbFixa4, m_rbLivre}) {
        botao->setFont(pequena);
        botao->setFocusPolicy(Qt::NoFocus);
        // Positions 0, 1 and 2 become row 0 column 0, row 0 column 1 and row 1 column 0.
        casas->addWidget(botao, posicao / 2, posicao % 2);
        ++posicao;
        // Uses clicked, which setChecked does not emit, so only the user's choice reformats the
        // display. The value itself keeps all its decimals.
        connect(botao, &QAbstractButton::clicked, this, [this] { AtualizaVisor(false); });
    }

    CriaTeclado();
    FormShow();
    // Must follow the creation of the children: a widget added later would not have its keys and
    // mouse events seen by eventFilter.
    for (QWidget *filho : findChildren<QWidget *>())
        filho->installEventFilter(this);
    m_paDisplay->setFocus();
}

void TFoCalcula::CriaTeclado()
{
    constexpr int Colunas[] = {21, 56, 91, 130, 169, 207};
    constexpr int Linhas[] = {188, 222, 257, 292};
    for (int digito = 0; digito <= 9; ++digito) {
        // Places the digits with 7, 8 and 9 on top. For 5, the row is (9 - 5) / 3 = 1 and the
        // column (5 - 1) % 3 = 1, giving x 56 and y 222. The 0 goes alone to the last row.
        const int indice = digito == 0 ? 0 : (9 - digito) / 3;
        const int x = digito == 0 ? Colunas[0] : Colunas[(digito - 1) % 3];
        const int y = digito == 0 ? Linhas[3] : Linhas[indice];
        auto *botao = CriaBotao(QStringLiteral("Bt%1").arg(digito), QString::number(digito), x, y, Qt::black);
        // Spans the first two columns: 21 + 66 = 87, the right edge of the second one, 56 + 31.
        if (digito == 0)
            botao->resize(66, LadoTecla);
        connect(botao, &QAbstractButton::clicked, this, [this, digito] { NumeroClick(digito); });
    }
    connect(CriaBotao(QStringLiteral("BtVirgula"), QStringLiteral(","), Colunas[2], Linhas[3], Qt::black),
            &QAbstractButton::clicked, this, &TFoCalcula::VirgulaClick);

    struct Tecla
    {
        const char *nome;
        const char *caption;
        int coluna;
        int linha;
    };
    for (const Tecla &tecla : {Tecla{"BtDiv", "/", 3, 0}, Tecla{"BtMul", "x", 3, 1},
                               Tecla{"BtSub", "--", 3, 2}, Tecla{"BtSom", "+", 3, 3}}) {
        auto *botao = CriaBotao(QLatin1String(tecla.nome), QLatin1String(tecla.caption),
                                Colunas[tecla.coluna], Linhas[tecla.linha], Qt::red);
        // The first character of the caption is the operation code, so "--" gives '-' and "x"
        // gives the multiplication sign that TrataCaractere also sends for '*'. Changing a
        // caption's start changes what the key does.
        const QChar operacao = QLatin1Char(tecla.caption[0]);
        connect(botao, &QAbstractButton::clicked, this, [this, operacao] { OperacaoClick(operacao); });
    }
    for (const Tecla &tecla : {Tecla{"BtMSub", "M--", 4, 2}, Tecla{"BtMSom", "M+", 4, 3}}) {
        auto *botao = CriaBotao(QLatin1String(tecla.nome), QLatin1String(tecla.caption),
                                Colunas[tecla.coluna], Linhas[tecla.linha], Marinho);
        // Here the code is the second character, after the M: "M--" gives '-' and "M+" gives '+'.
        const QChar sinal = QLatin1Char(tecla.caption[1]);
        connect(botao, &QAbstractButton::clicked, this, [this, sinal] { OperacaoMemoriaClick(sinal); });
    }
    connect(CriaBotao(QStringLiteral("BtMC"), QStringLiteral("MC"), Colunas[4], Linhas[0], Marinho),
            &QAbstractButton::clicked, this, &TFoCalcula::LimpaMemoriaClick);
    connect(CriaBotao(QStringLiteral("BtMR"), QStringLiteral("MR"), Colunas[4], Linhas[1], Marinho),
            &QAbstractButton::clicked, this, &TFoCalcula::RecuperaMemoriaClick);
    connect(CriaBotao(QStringLiteral("BtAC"), QStringLiteral("AC"), Colunas[5], Linhas[0], Qt::red),
            &QAbstractButton::clicked, this, &TFoCalcula::LimpaTudoClick);
    connect(CriaBotao(QStringLiteral("BtCE"), QStringLiteral("CE"), Colunas[5], Linhas[1], Qt::black),
            &QAbstractButton::clicked, this, &TFoCalcula::LimpaClick);
    connect(CriaBotao(QStringLiteral("BtSinal"), QStringLiteral("+/--"), Colunas[5], Linhas[2], Qt::black),
            &QAbstractButton::clicked, this, &TFoCalcula::TrocaSinalClick);
    connect(CriaBotao(QStringLiteral("BtRes"), QStringLiteral("="), Colunas[5], Linhas[3], Qt::red),
            &QAbstractButton::clicked, this, &TFoCalcula::ResultadoClick);
}

TZelmButton *TFoCalcula::CriaBotao(const QString &nome, const QString &caption, int x, int y,
                                   const QColor &cor)
{
    auto *botao = new TZelmButton(caption, this);
    botao->setObjectName(nome);
    botao->setGeometry(x, y, LadoTecla, LadoTecla);
    botao->setFocusPolicy(Qt::NoFocus);
    botao->SetFlat(true);
    for (const auto indice :
         {TSchemeColors::ColorText, TSchemeColors::OverColorText, TSchemeColors::DownColorText})
        botao->Scheme().SetCor(indice, cor);
    if (cor != Qt::black) {
        QFont negrito = botao->font();
        negrito.setBold(true);
        botao->setFont(negrito);
    }
    return botao;
}

void TFoCalcula::FormShow()
{
    PintaFundo(this, CoresZelm::DeValor(15921906));
    const QColor texto = CoresZelm::DeValor(5395026);
    const QColor moldura = CoresZelm::DeValor(15591647);
    for (QRadioButton *botao : {m_rbFixa2, m_rbFixa4, m_rbLivre})
        PintaTexto(botao, texto);
    PintaFundo(m_rbFixa2->parentWidget(), moldura);
    PintaFundo(m_paDisplay, palette().color(QPalette::Base));
    PintaTexto(m_meFita, texto);
    PintaTexto(m_paDisplay, texto);
    // Off segments take the background colour, so only lit ones can be seen.
    m_llDisplay->SetOffColor(palette().color(QPalette::Base));
    m_llDisplay->SetBackGroundColor(palette().color(QPalette::Base));
    // Holds until AtualizaVisor first draws a value, which sets black or red.
    m_llDisplay->SetOnColor(texto);
}

QStringList TFoCalcula::Fita() const
{
    const QString texto = m_meFita->toPlainText();
    // Splitting an empty text would give a list with one empty line instead of no lines.
    return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

void TFoCalcula::EscreveLinha(const QString &linha)
{
    m_meFita->appendPlainText(linha);
}

void TFoCalcula::EscreveVisor(const QString &marcador)
{
    // Records the text as displayed, with its decimals already cut, while calculations go on with
    // the full ValorVisor. Callers therefore choose with care whether to write before or after the
    // display is refreshed.
    EscreveLinha(m_llDisplay->Text() + marcador);
}

void TFoCalcula::EscondeMarcas()
{
    for (QLabel *marca : {m_lbSom, m_lbSub, m_lbMult, m_lbDiv})
        marca->hide();
}

// Formats ValorVisor in steps that only ever shorten the decimals. With digitando the display
// follows the decimals typed so far; otherwise the radio buttons decide.
void TFoCalcula::AtualizaVisor(bool digitando)
{
    const TRegistrosCalculadora &r = Registros();
    QString s = FormataMascara(MascaraVisor, r.ValorVisor);
    if (s.at(0) != QLatin1Char(' ')) {
        m_llDisplay->SetErro(true);
        // The next digit then starts a new number instead of extending the one that did not fit.
        Registros().NovaEntrada = true;
        return;
    }
    const qsizetype virgula = s.indexOf(QLatin1Char(','));
    const auto inteiros =
        std::count_if(s.cbegin(), s.cbegin() + virgula, [](QChar c) { return c.isDigit(); });
    // Integer digits have priority over decimals: 11 of them leave room for 13 - 11 = 2 decimals,
    // 5 leave 8, and 4 or fewer leave the full 9.
    CortaDecimais(s, virgula, std::min<qsizetype>(CasasVisor, DigitosVisor - inteiros));
    if (digitando) {
        const qsizetype virgulaDigitada = r.TextoDigitado.indexOf(QLatin1Char(','));
        // Keeps zeros the user has just typed: for "1,50" the count is 4 - 1 - 1 = 2, so "1,50" is
        // shown and not "1,5".
        if (virgulaDigitada >= 0)
            CortaDecimais(s, virgula, r.TextoDigitado.size() - virgulaDigitada - 1);
        else
            TiraZeros(s);
    } else if (m_rbLivre->isChecked()) {
        TiraZeros(s);
    } else {
        // Four decimals are an upper limit here: an 11-digit integer part has already been cut to
        // two.
        CortaDecimais(s, virgula, m_rbFixa2->isChecked() ? 2 : 4);
    }
    if (r.ValorVisor.Negativo()) {
        // Position 0 is known to be blank here. The label gives blanks no cell, so the sign
        // appears directly left of the first digit.
        s[0] = QLatin1Char('-');
        m_llDisplay->SetOnColor(Qt::red);
    } else {
        m_llDisplay->SetOnColor(Qt::black);
    }
    // The flag has to be cleared before SetText, whose repaint then shows the number.
    m_llDisplay->SetErro(false);
    m_llDisplay->SetText(s);
}

// Applies the pending operation with Acumulador on the left and ValorVisor on the right, which
// matters for '-' and '/'. On success the caller still has to settle OperacaoPendente and
// NovaEntrada; on failure they are already reset here and the caller just stops.
bool TFoCalcula::Calcula()
{
    TRegistrosCalculadora &r = Registros();
    std::optional<TNumeroCalculadora> resultado = r.ValorVisor;
    if (!r.OperacaoPendente.isEmpty())
        resultado = r.Acumulador.Opera(r.OperacaoPendente.at(0), r.ValorVisor);
    EscondeMarcas();
    // No result, or one beyond the largest Dinheiro, counts as an error. With no operation pending
    // the displayed value itself goes through this test.
    if (resultado && !resultado->Excede(TNumeroCalculadora::deDinheiro(Dinheiro::maximo()))) {
        r.ValorVisor = *resultado;
        r.TextoDigitado = resultado->textoGeral();
        AtualizaVisor(false);
        return true;
    }
    m_llDisplay->SetErro(true);
    r.NovaEntrada = true;
    r.TextoDigitado.clear();
    // An error drops both operands and the operation, but Memoria is left alone.
    r.ValorVisor = TNumeroCalculadora();
    r.Acumulador = TNumeroCalculadora();
    r.OperacaoPendente.clear();
    EscreveLinha(QStringLiteral("** Erro **"));
    return false;
}

void TFoCalcula::NumeroClick(int digito)
{
    TRegistrosCalculadora &r = Registros();
    if (!r.NovaEntrada) {
        const bool temVirgula = r.TextoDigitado.contains(QLatin1Char(','));
        // Limits the typed text to 11 characters, or 15 counting the comma. Eleven integer digits
        // are the most that leave position 0 of the mask blank.
        if (r.TextoDigitado.size() >= (temVirgula ? 15 : 11))
            return;
    } else {
        r.TextoDigitado.clear();
        r.ValorVisor = TNumeroCalculadora();
        r.NovaEntrada = false;
    }
    r.TextoDigitado += QString::number(digito);
    r.ValorVisor = LeDigitado(r.TextoDigitado, r.ValorVisor);
    AtualizaVisor(true);
}

void TFoCalcula::VirgulaClick()
{
    TRegistrosCalculadora &r = Registros();
    if (!r.NovaEntrada) {
        if (r.TextoDigitado.size() >= 12 || r.TextoDigitado.contains(QLatin1Char(',')))
            return;
    } else {
        // A number begun with the comma reads "0,". The value need not be read again, since a
        // comma alone does not change it.
        r.TextoDigitado = QStringLiteral("0");
        r.ValorVisor = TNumeroCalculadora();
        r.NovaEntrada = false;
    }
    r.TextoDigitado += QLatin1Char(',');
    AtualizaVisor(true);
}

void TFoCalcula::OperacaoClick(QChar operacao)
{
    TRegistrosCalculadora &r = Registros();
    // Chains operations: for 2 + 3 x the tape gets "3+", then "5,00=" and "5,00x" with two fixed
    // decimals, blanks aside. With NovaEntrada set, as right after another operation key, nothing
    // is calculated and the new operation replaces the pending one.
    if (!r.OperacaoPendente.isEmpty() && !r.NovaEntrada) {
        EscreveVisor(r.OperacaoPendente);
        const bool calculou = Calcula();
        EscreveVisor(QStringLiteral("="));
        if (!calculou)
            return;
    }
    // The displayed value becomes the left operand; NovaEntrada, set below, makes the next digit
    // start the right one.
    r.Acumulador = r.ValorVisor;
    r.OperacaoPendente = operacao;
    EscreveVisor(operacao);
    EscondeMarcas();
    switch (operacao.unicode()) {
    case u'+':
        m_lbSom->show();
        break;
    case u'-':
        m_lbSub->show();
        break;
    case u'/':
        m_lbDiv->show();
        break;
    default:
        m_lbMult->show();
        break;
    }
    r.NovaEntrada = true;
    AtualizaVisor(false);
}

void TFoCalcula::ResultadoClick()
{
    TRegistrosCalculadora &r = Registros();
    if (!r.OperacaoPendente.isEmpty()) {
        // Has to come before Calcula, which overwrites the display: this line records the second
        // operand, and the "=" line below the result.
        EscreveVisor(QStringLiteral(" "));
        if (!Calcula())
            return;
    }
    EscreveVisor(QStringLiteral("="));
    r.OperacaoPendente.clear();
    r.NovaEntrada = true;
    AtualizaVisor(false);
}

void TFoCalcula::LimpaTudoClick()
{
    TRegistrosCalculadora &r = Registros();
    // Memory goes only when the entry, the accumulator and the operation are already empty: in
    // normal use one press clears the calculation and a second one the memory.
    if (r.TextoDigitado.isEmpty() && r.Acumulador == TNumeroCalculadora() && r.OperacaoPendente.isEmpty()) {
        r.Memoria = TNumeroCalculadora();
        m_lbMemoria->hide();
    }
    r.TextoDigitado.clear();
    r.ValorVisor = TNumeroCalculadora();
    r.Acumulador = TNumeroCalculadora();
    r.OperacaoPendente.clear();
    // Typing may go on directly, because the entry text is already empty.
    r.NovaEntrada = false;
    EscondeMarcas();
    m_llDisplay->SetErro(false);
    // Written directly and not through AtualizaVisor, so it shows a plain "0" whatever decimals
    // are selected.
    m_llDisplay->SetText(QStringLiteral("0"));
    m_llDisplay->SetOnColor(Qt::black);
    EscreveLinha(QStringLiteral("0C"));
}

// Serves both the CE button and Backspace. During an entry it drops the last character, "123"
// becoming "12". Right after an operation key it cancels only that operation and keeps the value;
// with a new entry due and nothing pending it clears as AC does.
void TFoCalcula::LimpaClick()
{
    TRegistrosCalculadora &r = Registros();
    if (r.NovaEntrada) {
        if (r.OperacaoPendente.isEmpty()) {
            LimpaTudoClick();
        } else {
            r.OperacaoPendente.clear();
            EscondeMarcas();
        }
        return;
    }
    if (r.TextoDigitado.isEmpty())
        return;
    r.TextoDigitado.chop(1);
    r.ValorVisor = LeDigitado(r.TextoDigitado, r.ValorVisor);
    AtualizaVisor(false);
}

void TFoCalcula::TrocaSinalClick()
{
    TRegistrosCalculadora &r = Registros();
    r.ValorVisor = -r.ValorVisor;
    // Rebuilt from the value to keep text and number in step; digits typed afterwards extend this
    // text.
    r.TextoDigitado = r.ValorVisor.textoGeral();
    AtualizaVisor(true);
    EscreveVisor(QStringLiteral("="));
}

void TFoCalcula::LimpaMemoriaClick()
{
    Registros().Memoria = TNumeroCalculadora();
    m_lbMemoria->hide();
}

void TFoCalcula::RecuperaMemoriaClick()
{
    TRegistrosCalculadora &r = Registros();
    // Recalling a value that is already displayed clears the memory, so pressing MR twice in a row
    // recalls and then empties it.
    if (r.ValorVisor == r.Memoria) {
        LimpaMemoriaClick();
    } else {
        r.ValorVisor = r.Memoria;
        r.TextoDigitado = r.Memoria.textoGeral();
        r.NovaEntrada = true;
        AtualizaVisor(false);
    }
    EscreveVisor(QStringLiteral("M"));
}

void TFoCalcula::OperacaoMemoriaClick(QChar sinal)
{
    TRegistrosCalculadora &r = Registros();
    // An operation that gives no result leaves the memory unchanged. The display and the entry in
    // progress are not touched.
    r.Memoria = r.Memoria.Opera(sinal, r.ValorVisor).value_or(r.Memoria);
    m_lbMemoria->show();
}

void TFoCalcula::TrataCaractere(QChar caractere)
{
    TRegistrosCalculadora &r = Registros();
    const QChar c = caractere.toUpper();
    // After an M the next character completes a memory command: "M" then "+" acts as the M+
    // button. Any other character is swallowed and the prefix ends, so "M5" enters no digit.
    if (r.PrefixoMemoria) {
        r.PrefixoMemoria = false;
        if (c == QLatin1Char('+') || c == QLatin1Char('-'))
            OperacaoMemoriaClick(c);
        else if (c == QLatin1Char('C'))
            LimpaMemoriaClick();
        else if (c == QLatin1Char('R'))
            RecuperaMemoriaClick();
        return;
    }
    switch (c.unicode()) {
    // The codes 8, 13 and 27 are the ones TrataTeclaBaixada sends for Backspace, Enter and Escape.
    case 8:
        LimpaClick();
        break;
    case 13:
    case u'=':
        ResultadoClick();
        break;
    case 27:
    case u'C':
        LimpaTudoClick();
        break;
    case u'*':
        OperacaoClick(QLatin1Char('x'));
        break;
    case u'+':
    case u'-':
    case u'/':
        OperacaoClick(c);
        break;
    case u',':
    case u'.':
        VirgulaClick();
        break;
    case u'M':
        r.PrefixoMemoria = true;
        break;
    case u'S':
        TrocaSinalClick();
        break;
    default:
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            NumeroClick(c.unicode() - u'0');
        break;
    }
}

// Returns true when the key was taken, which keeps it from the focused widget. Control
// combinations are settled first, and only C and V are taken.
bool TFoCalcula::TrataTeclaBaixada(const QKeyEvent *evento)
{
    if (evento->modifiers() & Qt::ControlModifier) {
        if (evento->key() == Qt::Key_C)
            CopiaValor();
        else if (evento->key() == Qt::Key_V)
            ColaValor();
        return evento->key() == Qt::Key_C || evento->key() == Qt::Key_V;
    }
    switch (evento->key()) {
    case Qt::Key_Backspace:
        TrataCaractere(QChar(8));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        TrataCaractere(QChar(13));
        return true;
    case Qt::Key_Escape:
        TrataCaractere(QChar(27));
        return true;
    default:
        break;
    }
    // Keys without text, such as the arrows and Shift, are left to Qt.
    if (evento->text().isEmpty())
        return false;
    TrataCaractere(evento->text().at(0));
    return true;
}

void TFoCalcula::CopiaValor()
{
    // Takes the entry text and not the display, so neither the radio buttons nor the thousands
    // points affect what is copied.
    QGuiApplication::clipboard()->setText(Registros().TextoDigitado);
}

void TFoCalcula::ColaValor()
{
    const QString texto = QGuiApplication::clipboard()->text();
    // Pasted text is played as keystrokes, so operators act as well: "2+3=" leaves 5 on the
    // display. Digits extend an entry still in progress.
    for (const QChar c : texto)
        TrataCaractere(c);
}

// Returns null when there is nothing to carry: an empty or unreadable entry, or a negative value.
std::unique_ptr<TDragMonetario> TFoCalcula::CriaArrasto() const
{
    const QString &digitado = Registros().TextoDigitado;
    if (digitado.isEmpty())
        return nullptr;
    const std::optional<TNumeroCalculadora> valor = TNumeroCalculadora::leTexto(digitado);
    if (!valor || valor->Negativo())
        return nullptr;
    try {
        return std::make_unique<TDragMonetario>(valor->textoGeral());
    } catch (const TErro &) {
        // Above the largest amount a field takes: nothing is carried.
        return nullptr;
    }
}

void TFoCalcula::IniciaArrasto()
{
    if (m_arrastando)
        return;
    std::unique_ptr<TDragMonetario> dados = CriaArrasto();
    if (!dados)
        return;
    auto *arrasto = new QDrag(m_llDisplay);
    // QDrag takes ownership of the data, hence the release.
    arrasto->setMimeData(dados.release());
    // The drag runs its own loop inside the click or the mouse move that
    // started it: a close meanwhile only marks the window, which goes once
    // the drag has returned here and the event that started it has ended.
    m_arrastando = true;
    if (g_lacoArrasto.Executa) {
        g_lacoArrasto.Executa(*arrasto);
        // Qt disposes of the QDrag after exec; a replacement loop does not pass through there, so
        // it is done here.
        arrasto->deleteLater();
    } else {
        // A message asked for while the drag runs waits until it has ended.
        const AposEvento::TDelicado arrastando;
        arrasto->exec(Qt::CopyAction);
    }
    m_arrastando = false;
    // closeEvent switched off deletion on close and left it to this point. deleteLater is used
    // because the event that began the drag is still being handled.
    if (m_fechadaNoArrasto)
        deleteLater();
}

bool TFoCalcula::TrataMouseVisor(QObject *objeto, QEvent *evento)
{
    const bool doVisor = objeto == m_paDisplay || objeto == m_llDisplay || objeto == m_lbMemoria ||
                         objeto == m_lbSom || objeto == m_lbSub || objeto == m_lbMult || objeto == m_lbDiv;
    if (!doVisor)
        return false;
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
        m_arrastoArmado = true;
        // Global coordinates keep the distance comparable when press and move reach different
        // widgets of the display.
        m_inicioArrasto = static_cast<QMouseEvent *>(evento)->globalPosition().toPoint();
        return false;
    case QEvent::MouseMove:
        // The distance is the sum of both axes, so 12 pixels across and 8 down reach the 20
        // needed.
        if (m_arrastoArmado &&
            (static_cast<QMouseEvent *>(evento)->globalPosition().toPoint() - m_inicioArrasto)
                    .manhattanLength() >= DistanciaArrasto) {
            // Disarmed before the drag starts, so that moves arriving meanwhile cannot start it
            // again.
            m_arrastoArmado = false;
            IniciaArrasto();
        }
        return false;
    case QEvent::MouseButtonRelease:
        m_arrastoArmado = false;
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast covers both events. Only a
        // money value is accepted.
        auto *arrasto = static_cast<QDragMoveEvent *>(evento);
        if (qobject_cast<const TDragMonetario *>(arrasto->mimeData()))
            arrasto->acceptProposedAction();
        else
            arrasto->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *soltura = static_cast<QDropEvent *>(evento);
        const auto *dados = qobject_cast<const TDragMonetario *>(soltura->mimeData());
        if (!dados)
            return false;
        Registros().ValorVisor = TNumeroCalculadora::deDinheiro(dados->Monetario().GetValor());
        AtualizaVisor(true);
        soltura->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

bool TFoCalcula::eventFilter(QObject *objeto, QEvent *evento)
{
    // Sees keys meant for the children; those that reach the window itself come through
    // keyPressEvent, with the same handling.
    if (evento->type() == QEvent::KeyPress)
        return TrataTeclaBaixada(static_cast<QKeyEvent *>(evento));
    return TrataMouseVisor(objeto, evento);
}

void TFoCalcula::keyPressEvent(QKeyEvent *evento)
{
    if (!TrataTeclaBaixada(evento))
        QWidget::keyPressEvent(evento);
}

void TFoCalcula::closeEvent(QCloseEvent *evento)
{
    g_registros.CalculadoraAberta = false;
    if (m_arrastando) {
        // Closing ends the transfer; the window is freed after it.
        m_fechadaNoArrasto = true;
        setAttribute(Qt::WA_DeleteOnClose, false);
        if (g_lacoArrasto.Cancela)
            g_lacoArrasto.Cancela();
        else
            QDrag::cancel();
    }
    evento->accept();
}

void DefineLacoArrasto(const TLacoArrasto &laco)
{
    // Executa and Cancela are each tested before use, so an empty one falls back to Qt's own drag
    // loop or cancel.
    g_lacoArrasto = laco;
}

void ExecutaCalcula(QWidget *janelaPrincipal)
{
    // One calculator at a time: a second request does nothing until closeEvent clears the flag.
    if (g_registros.CalculadoraAberta)
        return;
    g_janela = new TFoCalcula(janelaPrincipal);
    if (janelaPrincipal)
        g_janela->move(janelaPrincipal->geometry().center() - g_janela->rect().center());
    // Replaces the constructor's "0" with the value kept in the registers since the last use.
    g_janela->AtualizaVisor(false);
    g_registros.CalculadoraAberta = true;
    g_janela->show();
}

TFoCalcula *CalculadoraAtual()
{
    return g_janela;
}
