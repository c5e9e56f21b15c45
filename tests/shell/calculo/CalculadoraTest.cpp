/*
 * Tests the calculator from its parts up to the whole window: decimal arithmetic, the display
 * mask, the segment display, and then typing, memory, tape, clipboard and dragging. The window
 * tests send clicks and keys and compare the display, the tape and the registers behind them.
 * Those registers are shared by the whole program and outlive the window, so the fixture resets
 * them before opening it and again after closing it. What is shown and what is stored are checked
 * separately, because they can differ in precision and after an error.
 */
#include "shell/calculo/Calculadora.h"

#include "../JanelaLegivel.h"
#include "domain/valores/DragMonetario.h"
#include "shell/calculo/CLEDLabel.h"
#include "shell/calculo/NumeroCalculadora.h"
#include "shell/controles/ZelmButton.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// For readable text only: value() throws on an empty result, which fails the test at once.
TNumeroCalculadora Numero(const char *texto)
{
    return TNumeroCalculadora::leTexto(QString::fromUtf8(texto)).value();
}

TEST(NumeroCalculadora, LeOTextoDigitadoComVirgulaSozinhaComoZero)
{
    EXPECT_EQ(Numero(","), TNumeroCalculadora());
    EXPECT_EQ(Numero(""), TNumeroCalculadora());
    EXPECT_EQ(Numero("12,").textoGeral(), QStringLiteral("12"));
    EXPECT_EQ(Numero(",5").textoGeral(), QStringLiteral("0,5"));
    EXPECT_EQ(Numero("-3,25").textoGeral(), QStringLiteral("-3,25"));
    // The point is refused here, even as a thousands separator. Typing and pasting in the window
    // treat it differently, as the later tests show.
    EXPECT_FALSE(TNumeroCalculadora::leTexto(QStringLiteral("1.234")).has_value());
}

TEST(NumeroCalculadora, ContasDecimaisSaoExatasEFalhamSemExcecao)
{
    // Binary floating point would give 0,30000000000000004 for this sum.
    EXPECT_EQ(Numero("0,1").Opera(QLatin1Char('+'), Numero("0,2"))->textoGeral(), QStringLiteral("0,3"));
    EXPECT_EQ(Numero("2").Opera(QLatin1Char('/'), Numero("3"))->textoGeral(),
              QStringLiteral("0,666666666667"));
    EXPECT_EQ(Numero("1,5").Opera(QLatin1Char('x'), Numero("-4"))->textoGeral(), QStringLiteral("-6"));
    // Division by zero and a product too large to hold both give an empty result, which the caller
    // must check before using it.
    EXPECT_FALSE(Numero("5").Opera(QLatin1Char('/'), TNumeroCalculadora()).has_value());
    const TNumeroCalculadora enorme = Numero("99999999999999999999");
    EXPECT_FALSE(enorme.Opera(QLatin1Char('x'), enorme).has_value());
}

TEST(NumeroCalculadora, MascaraDoVisorPreencheDaDireitaComBrancos)
{
    // The mask has 25 places and the result keeps that width. 1234,5 needs 15 of them,
    // "1.234,500000000", so ten blanks come first; the points between unused places turn blank
    // too.
    const QString mascara = QStringLiteral("ZZZ.ZZZ.ZZZ.ZZ9,999999999");
    EXPECT_EQ(FormataMascara(mascara, Numero("1234,5")), QString(10, QLatin1Char(' ')) + "1.234,500000000");
    EXPECT_EQ(FormataMascara(mascara, TNumeroCalculadora()), QString(14, QLatin1Char(' ')) + "0,000000000");
    EXPECT_EQ(FormataMascara(mascara, Numero("2").Opera(QLatin1Char('/'), Numero("3")).value()),
              QString(14, QLatin1Char(' ')) + "0,666666667");
    EXPECT_NE(FormataMascara(mascara, Numero("123456789012")).at(0), QLatin1Char(' '));
    // The sign keeps its place at the left edge of the mask, so blanks stand between it and the
    // number.
    EXPECT_EQ(FormataMascara(QStringLiteral("-ZZ9,99"), Numero("-5")), QStringLiteral("-  5,00"));
}

TEST(CLEDLabel, DesenhaDaDireitaESeparadorNaoOcupaCelula)
{
    TCLEDLabel led;
    // Cells are 16 pixels wide, and 13 * 16 + 1 = 209 gives cells 0 to 12. A pixel is addressed as
    // 16 * cell + 1 + offset.
    led.resize(209, 30);
    led.SetOnColor(Qt::black);
    // Unlit segments share the background colour, so a tested pixel is black only where something
    // is lit.
    led.SetOffColor(Qt::white);
    led.SetBackGroundColor(Qt::white);
    led.SetText(QStringLiteral("   1,5"));
    QImage imagem = led.grab().toImage();
    // "5" in cell 12, "1" in cell 11 with the comma at its right edge.
    EXPECT_EQ(imagem.pixelColor(16 * 11 + 1 + 10, 18), QColor(Qt::black));
    EXPECT_EQ(imagem.pixelColor(16 * 11 + 1 + 1, 18), QColor(Qt::white));
    EXPECT_EQ(imagem.pixelColor(16 * 11 + 1 + 14, 25), QColor(Qt::black));
    // Cell 10 holds one of the leading blanks. Had the comma taken a cell of its own, the "1"
    // would have moved here.
    EXPECT_EQ(imagem.pixelColor(16 * 10 + 1 + 10, 18), QColor(Qt::white));

    // The error replaces the number: the comma's pixel goes white again although the text was not
    // changed.
    led.SetErro(true);
    imagem = led.grab().toImage();
    // "E" in cell 9 lights its upper left segment.
    EXPECT_EQ(imagem.pixelColor(16 * 9 + 1 + 1, 7), QColor(Qt::black));
    EXPECT_EQ(imagem.pixelColor(16 * 11 + 1 + 14, 25), QColor(Qt::white));
}

class Calculadora : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ReiniciaRegistrosCalculadora();
        ExecutaCalcula(nullptr);
        m_calc = CalculadoraAtual();
        ASSERT_NE(m_calc, nullptr);
    }

    void TearDown() override
    {
        Fecha();
        ReiniciaRegistrosCalculadora();
    }

    void Fecha()
    {
        if (CalculadoraAtual())
            CalculadoraAtual()->close();
        // Closing leaves the window's deletion pending as a posted event. Handling it here makes
        // sure the old window is gone before the next one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Clica(const char *nome)
    {
        auto *botao = m_calc->findChild<QAbstractButton *>(QLatin1String(nome));
        ASSERT_NE(botao, nullptr) << nome;
        QTest::mouseClick(botao, Qt::LeftButton);
    }

    void Tecla(const QString &teclas) { QTest::keyClicks(Display(), teclas); }
    QWidget *Display() const { return m_calc->findChild<QWidget *>(QStringLiteral("PaDisplay")); }
    // Drops the blanks that pad the number to the right; tests that care about padding or the
    // place of the sign read Led()->Text() itself.
    QString Visor() const { return m_calc->Led()->Text().remove(QLatin1Char(' ')); }
    const TRegistrosCalculadora &R() const { return RegistrosCalculadora(); }
    bool Visivel(const char *nome) const
    {
        const auto *marca = m_calc->findChild<QLabel *>(QLatin1String(nome));
        // isHidden reports the label's own state, so the answer does not depend on whether the
        // window is on screen.
        return marca && !marca->isHidden();
    }

    // Plays a whole drag without a mouse. The enter event has to be accepted before the drop is
    // sent, and the data lives on the stack until both events are handled.
    void Solta(const QString &valor)
    {
        TDragMonetario dados(valor);
        QDragEnterEvent entrada(QPoint(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Display(), &entrada);
        ASSERT_TRUE(entrada.isAccepted());
        QDropEvent soltura(QPointF(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Display(), &soltura);
        EXPECT_TRUE(soltura.isAccepted());
    }

    TFoCalcula *m_calc = nullptr;
};

TEST_F(Calculadora, DigitosVirgulaEOperacaoPelosBotoes)
{
    EXPECT_EQ(Visor(), QStringLiteral("0,00"));
    Clica("Bt1");
    EXPECT_EQ(Visor(), QStringLiteral("1"));
    Clica("Bt2");
    EXPECT_EQ(Visor(), QStringLiteral("12"));
    Clica("BtVirgula");
    EXPECT_EQ(Visor(), QStringLiteral("12,"));
    Clica("Bt5");
    EXPECT_EQ(Visor(), QStringLiteral("12,5"));
    // Taken with its padding, because the tape must repeat the display exactly as it stood before
    // the key changed "12,5" into "12,50".
    const QString antes = m_calc->Led()->Text();
    Clica("BtSom");
    EXPECT_EQ(m_calc->Fita().constLast(), antes + "+");
    EXPECT_TRUE(antes.startsWith(QLatin1Char(' ')));
    EXPECT_EQ(Visor(), QStringLiteral("12,50"));
    EXPECT_TRUE(Visivel("LbSom"));
    Clica("Bt3");
    Clica("BtRes");
    EXPECT_EQ(Visor(), QStringLiteral("15,50"));
    EXPECT_TRUE(R().OperacaoPendente.isEmpty());
    EXPECT_EQ(m_calc->Fita().constLast().trimmed(), QStringLiteral("15,50="));
}

struct Sequencia
{
    const char *modo;
    const char *teclas;
    const char *visor;
};

// GoogleTest finds this function by argument lookup and uses it to name the failing case;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const Sequencia &sequencia, std::ostream *saida)
{
    *saida << sequencia.modo << " " << sequencia.teclas;
}

class SequenciasDeTeclas : public Calculadora, public ::testing::WithParamInterface<Sequencia>
{
};

TEST_P(SequenciasDeTeclas, MostraOResultadoNoModoDeCasas)
{
    // The number of places is chosen before typing, by clicking the radio button named in the
    // case.
    Clica(GetParam().modo);
    Tecla(QString::fromUtf8(GetParam().teclas));
    EXPECT_EQ(Visor(), QString::fromUtf8(GetParam().visor));
    EXPECT_FALSE(m_calc->Led()->Erro());
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, SequenciasDeTeclas,
    ::testing::Values(Sequencia{"RbFixa2", "2/3=", "0,66"}, Sequencia{"RbFixa4", "2/3=", "0,6666"},
                      Sequencia{"RbLivre", "2/3=", "0,666666667"},
                      Sequencia{"RbLivre", "10000000/3=", "3.333.333,333333"},
                      Sequencia{"RbLivre", "10000000000/3=", "3.333.333.333,333"},
                      Sequencia{"RbLivre", "0,1+0,2=", "0,3"}, Sequencia{"RbFixa2", "2+3*", "5,00"},
                      Sequencia{"RbFixa2", "2+3*4=", "20,00"}, Sequencia{"RbFixa2", "2+-5=", "-3,00"},
                      Sequencia{"RbFixa2", "7*2==", "14,00"}, Sequencia{"RbFixa2", "123\b", "12,00"},
                      Sequencia{"RbFixa2", "1.5", "1,5"}, Sequencia{"RbFixa2", "5+\b3=", "3,00"},
                      Sequencia{"RbFixa2", "c,5\b+3=", "3,00"}, Sequencia{"RbFixa2", "m55", "5"},
                      Sequencia{"RbFixa2", ",=", "0,00"}));

class Falhas : public Calculadora, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(Falhas, MostraErroEZeraOsRegistrosMenosAMemoria)
{
    // Fills the memory first, to show that it is the one register the failure spares.
    Tecla(QStringLiteral("9m+"));
    Tecla(QString::fromUtf8(GetParam()));
    EXPECT_TRUE(m_calc->Led()->Erro());
    EXPECT_TRUE(m_calc->Fita().contains(QStringLiteral("** Erro **")));
    EXPECT_EQ(R().ValorVisor, TNumeroCalculadora());
    EXPECT_EQ(R().Acumulador, TNumeroCalculadora());
    EXPECT_TRUE(R().OperacaoPendente.isEmpty());
    EXPECT_TRUE(R().TextoDigitado.isEmpty());
    EXPECT_TRUE(R().NovaEntrada);
    EXPECT_EQ(R().Memoria, Numero("9"));
    // The next digit is enough to leave the error state; no clearing key is needed.
    Tecla(QStringLiteral("4"));
    EXPECT_FALSE(m_calc->Led()->Erro());
    EXPECT_EQ(Visor(), QStringLiteral("4"));
}

// In the first case 99999999999 + 1 reaches twelve digits, one more than can be typed. The other
// two divide by zero, once through the equals key and once through an operator.
INSTANTIATE_TEST_SUITE_P(Tabela, Falhas, ::testing::Values("c99999999999+1=", "c5/0=", "c5/0+"));

TEST_F(Calculadora, FalhaNaTeclaDeOperacaoEscreveOVisorAnteriorComIgual)
{
    Tecla(QStringLiteral("5/0"));
    const QString antes = m_calc->Led()->Text();
    Tecla(QStringLiteral("+"));
    const QStringList fita = m_calc->Fita();
    ASSERT_GE(fita.size(), 3);
    // The failed step is listed with the pending "/" and not with the "+" just pressed. After the
    // error line comes the earlier display again, closed with "=".
    EXPECT_EQ(fita.mid(fita.size() - 3),
              QStringList({antes + "/", QStringLiteral("** Erro **"), antes + "="}));
}

// Adding 99999999999 to the memory twice makes 199999999998, too long for the display. Unlike a
// failed operation, this is an error of display alone: the value stays in the registers, and a
// change of mode does not hide the error.
TEST_F(Calculadora, ValorDeDozeDigitosMostraErroSemZerarOsRegistros)
{
    Tecla(QStringLiteral("99999999999m+m+"));
    Clica("BtMR");
    EXPECT_TRUE(m_calc->Led()->Erro());
    EXPECT_TRUE(R().NovaEntrada);
    EXPECT_EQ(R().ValorVisor, Numero("199999999998"));
    EXPECT_EQ(R().TextoDigitado, QStringLiteral("199999999998"));
    Clica("RbLivre");
    EXPECT_TRUE(m_calc->Led()->Erro());
}

// Typing stops at eleven digits for a whole number and, in this case, at thirteen decimals after
// the single whole digit. Further digits and a second comma are dropped without an error.
TEST_F(Calculadora, LimitesDeDigitacaoSaoIgnorados)
{
    Tecla(QStringLiteral("123456789012"));
    EXPECT_EQ(R().TextoDigitado, QStringLiteral("12345678901"));
    Tecla(QStringLiteral("c1,2345678901234567"));
    EXPECT_EQ(R().TextoDigitado, QStringLiteral("1,2345678901234"));
    Tecla(QStringLiteral(","));
    EXPECT_EQ(R().TextoDigitado, QStringLiteral("1,2345678901234"));
}

TEST_F(Calculadora, MemoriaPeloTecladoEPelosBotoes)
{
    Tecla(QStringLiteral("5m+"));
    EXPECT_EQ(R().Memoria, Numero("5"));
    EXPECT_TRUE(Visivel("LbMemoria"));
    Tecla(QStringLiteral("2"));
    // Adding to the memory does not end the entry, so the 2 joins the 5 still on the display. The
    // next click then gives 5 - 52 = -47.
    EXPECT_EQ(R().TextoDigitado, QStringLiteral("52"));
    Clica("BtMSub");
    EXPECT_EQ(R().Memoria, Numero("-47"));
    Tecla(QStringLiteral("m5"));
    EXPECT_FALSE(R().PrefixoMemoria);
    EXPECT_EQ(R().TextoDigitado, QStringLiteral("52"));

    Clica("BtMR");
    EXPECT_EQ(R().ValorVisor, Numero("-47"));
    EXPECT_TRUE(m_calc->Led()->Text().startsWith(QLatin1Char('-')));
    // The first click recalls the memory; a second one straight after it clears the memory.
    Clica("BtMR");
    EXPECT_EQ(R().Memoria, TNumeroCalculadora());
    EXPECT_FALSE(Visivel("LbMemoria"));
    EXPECT_EQ(QString(m_calc->Fita().constLast()).remove(QLatin1Char(' ')), QStringLiteral("-47,00M"));

    Tecla(QStringLiteral("8m+"));
    // The first click clears the display and spares the memory; the second clears the memory as
    // well.
    Clica("BtAC");
    EXPECT_EQ(R().Memoria, Numero("8"));
    EXPECT_EQ(m_calc->Led()->Text(), QStringLiteral("0"));
    EXPECT_EQ(m_calc->Fita().constLast(), QStringLiteral("0C"));
    Clica("BtAC");
    EXPECT_EQ(R().Memoria, TNumeroCalculadora());
    EXPECT_FALSE(Visivel("LbMemoria"));
}

TEST_F(Calculadora, NegativoEmVermelhoComSinalColadoENaoArrasta)
{
    Tecla(QStringLiteral("3-10="));
    const QString texto = m_calc->Led()->Text();
    EXPECT_TRUE(texto.startsWith(QLatin1Char('-')));
    EXPECT_EQ(QString(texto).remove(QLatin1Char(' ')), QStringLiteral("-7,00"));
    EXPECT_EQ(m_calc->Led()->OnColor(), QColor(Qt::red));
    // A negative value cannot be dragged, and a null pointer says so. The s key then turns -7 into
    // 7, which is black again.
    EXPECT_EQ(m_calc->CriaArrasto(), nullptr);
    Tecla(QStringLiteral("s"));
    EXPECT_EQ(m_calc->Led()->OnColor(), QColor(Qt::black));
    EXPECT_EQ(R().TextoDigitado, QStringLiteral("7"));
}

TEST_F(Calculadora, ArrastoLevaOTextoDigitado)
{
    Tecla(QStringLiteral("12,345"));
    const std::unique_ptr<TDragMonetario> dados = m_calc->CriaArrasto();
    ASSERT_NE(dados, nullptr);
    // The dragged text is cut to two decimals: rounding would have made 12,35.
    EXPECT_EQ(dados->Monetario().GetTexto(), QStringLiteral("12,34"));
    Tecla(QStringLiteral("c"));
    EXPECT_EQ(m_calc->CriaArrasto(), nullptr);
    // A cleared display has nothing to drag, but a comma typed alone counts as an entry with the
    // value zero.
    Tecla(QStringLiteral(","));
    ASSERT_NE(m_calc->CriaArrasto(), nullptr);
    EXPECT_EQ(m_calc->CriaArrasto()->Monetario().GetValor(), Dinheiro());
}

TEST_F(Calculadora, SoltarUmValorMostraNoVisorSemMudarODigitado)
{
    Tecla(QStringLiteral("c"));
    Solta(QStringLiteral("1.234,56"));
    EXPECT_EQ(Visor(), QStringLiteral("1.234,56"));
    // The dropped value is shown with as many decimals as were typed, so 7,5 leaves room for just
    // one and 1.234,56 appears as 1.234,5. The typed entry itself is kept.
    Tecla(QStringLiteral("7,5"));
    Solta(QStringLiteral("1.234,56"));
    EXPECT_EQ(Visor(), QStringLiteral("1.234,5"));
    EXPECT_EQ(R().TextoDigitado, QStringLiteral("7,5"));
}

TEST_F(Calculadora, CopiaEColaPelaAreaDeTransferencia)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("1.234,5"));
    QTest::keyClick(Display(), Qt::Key_V, Qt::ControlModifier);
    // The pasted text is taken like typed keys: the point becomes the decimal comma, and the real
    // comma after it is ignored as a second one.
    EXPECT_EQ(R().TextoDigitado, QStringLiteral("1,2345"));
    Tecla(QStringLiteral("*2="));
    QTest::keyClick(Display(), Qt::Key_C, Qt::ControlModifier);
    // The copy carries the full result of 1,2345 * 2, not one shortened to two decimals.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("2,469"));
}

// Backspace removes one typed digit, Return works as the equals key, and Escape clears without
// closing the window.
TEST_F(Calculadora, TeclasEspeciaisDoTeclado)
{
    Tecla(QStringLiteral("12"));
    QTest::keyClick(Display(), Qt::Key_Backspace);
    EXPECT_EQ(R().TextoDigitado, QStringLiteral("1"));
    Tecla(QStringLiteral("+2"));
    QTest::keyClick(Display(), Qt::Key_Return);
    EXPECT_EQ(Visor(), QStringLiteral("3,00"));
    QTest::keyClick(Display(), Qt::Key_Escape);
    EXPECT_EQ(m_calc->Led()->Text(), QStringLiteral("0"));
    EXPECT_TRUE(CalculadoraAtual() != nullptr);
}

// Esc is AC wherever the calculator has the keyboard, and the window stays;
// its captions are whole and readable.
TEST_F(Calculadora, EscNaJanelaZeraEAJanelaELegivel)
{
    JanelaLegivel::esperaLegivel(*m_calc);
    Tecla(QStringLiteral("7+"));
    // Moves the focus off the display panel, so that Escape reaches the window itself.
    m_calc->setFocus();
    QTest::keyClick(m_calc, Qt::Key_Escape);
    EXPECT_EQ(m_calc->Led()->Text(), QStringLiteral("0"));
    EXPECT_TRUE(R().OperacaoPendente.isEmpty());
    EXPECT_TRUE(m_calc->isVisible());
    EXPECT_EQ(m_calc->Fita().last(), QStringLiteral("0C"));
}

TEST_F(Calculadora, ReabrirMostraOUltimoValorComFitaVazia)
{
    Tecla(QStringLiteral("4+5"));
    // A second call while the calculator is open returns the same window and does not build
    // another.
    ExecutaCalcula(nullptr);
    EXPECT_EQ(CalculadoraAtual(), m_calc);
    Fecha();
    EXPECT_EQ(CalculadoraAtual(), nullptr);
    EXPECT_FALSE(R().CalculadoraAberta);

    ExecutaCalcula(nullptr);
    m_calc = CalculadoraAtual();
    ASSERT_NE(m_calc, nullptr);
    EXPECT_EQ(Visor(), QStringLiteral("5,00"));
    EXPECT_TRUE(m_calc->Fita().isEmpty());
    // The new window shows no operation mark, yet the registers still hold 4 and the pending sum,
    // so the equals key completes 4 + 5.
    EXPECT_FALSE(Visivel("LbSom"));
    Tecla(QStringLiteral("="));
    EXPECT_EQ(Visor(), QStringLiteral("9,00"));
}
} // namespace
