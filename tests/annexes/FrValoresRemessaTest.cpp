#include "annexes/RemessaTeste.h"
#include "shell/JanelaLegivel.h"
#include "shell/controles/LarguraTexto.h"

#include <QClipboard>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

class FrValoresRemessaTest : public TesteRemessa
{
protected:
    void SetUp() override { responde(20); }
};

const Pagamento Valido{QStringLiteral("10/03/2015"), QStringLiteral("0473"), QStringLiteral("110"),
                       QStringLiteral("10"),         QStringLiteral("1500"), QStringLiteral("150")};

} // namespace

// A digit typed into an empty date starts it in the calendar year: the day
// it gives, or its first digit, and January; the part still to type is
// selected. A digit typed into a grid without rows starts a new payment.
TEST_F(FrValoresRemessaTest, DigitoNaDataVazia)
{
    abre();
    beneficiario(false, QStringLiteral("JOHN SMITH"));
    struct Caso
    {
        const char *digito, *texto, *selecionado;
    };
    const Caso casos[] = {{"0", "01/01/2015", "1"}, {"2", "20/01/2015", "0"}, {"4", "04/01/2015", "01"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.digito);
        TFormMessageZelm::LimpaRespostas();
        TFormMessageZelm::RespondeProximas({6, 1, 1, 1});
        QTest::keyClick(grade(), Qt::Key_Escape);
        ASSERT_EQ(valores()->Quantidade(), 0);
        QTest::keyClicks(grade(), QString::fromLatin1(caso.digito));
        ASSERT_EQ(valores()->Quantidade(), 1);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::fromLatin1(caso.texto));
        EXPECT_EQ(editor->selectedText(), QString::fromLatin1(caso.selecionado));
        grade()->setFocus();
    }
    // Typed on, over the text.
    celula(TfrValoresRemessa::ColData, QString());
    QTest::keyClicks(grade(), QStringLiteral("0"));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("5x11"));
    EXPECT_EQ(editor->text(), QStringLiteral("05/11/2015"));
    grade()->setFocus();
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColData), QStringLiteral("05/11/2015"));
}

// At most 11 integer digits: a twelfth becomes the first decimal; a second
// "," is dropped and a third decimal cut.
TEST_F(FrValoresRemessaTest, DecimoSegundoDigitoViraDecimal)
{
    abre();
    beneficiario(false, QStringLiteral("JOHN SMITH"));
    clica("SpeedButton9");
    celula(TfrValoresRemessa::ColValorPago, QString());
    QTest::keyClicks(grade(), QStringLiteral("1"));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("23456789012,3a"));
    EXPECT_EQ(editor->text(), QStringLiteral("12345678901,23"));
    grade()->setFocus();
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColValorPago), QStringLiteral("12.345.678.901,23"));
    celula(TfrValoresRemessa::ColIrrf, QStringLiteral("1,999"));
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColIrrf), QStringLiteral("1,99"));
}

// Each lookup refuses a code it does not hold, and keeps the cell's editor
// open with it; a code of the other kind of beneficiary is not offered.
TEST_F(FrValoresRemessaTest, CodigosProcurados)
{
    struct Caso
    {
        bool empresa;
        int coluna;
        const char *codigo, *mensagem, *titulo;
    };
    const Caso casos[] = {
        {false, TfrValoresRemessa::ColCdRetencao, "9999", "Código de receita inválido", "Erro"},
        {true, TfrValoresRemessa::ColCdRetencao, "9466", "Código não existente", "Código de receita"},
        {false, TfrValoresRemessa::ColTipoRendimento, "999", "Tipo de rendimento inválido", "Erro"},
        // Without the Olimpiada its type is not offered.
        {false, TfrValoresRemessa::ColTipoRendimento, "260", "Tipo de rendimento inválido", "Erro"},
        {false, TfrValoresRemessa::ColFormaTributacao, "99", "Forma de tributação inválida", "Erro"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        abre();
        beneficiario(caso.empresa, QStringLiteral("ACME"), QString::fromLatin1(caso.codigo));
        const QStringList oferecidos = valores()->Opcoes(caso.coluna);
        EXPECT_FALSE(oferecidos.join(u'|').contains(QString::fromLatin1(caso.codigo) + u'-'));
        clica("SpeedButton9");
        responde();
        celula(caso.coluna, QString::fromLatin1(caso.codigo));
        ASSERT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
        EXPECT_EQ(TFormMessageZelm::MensagensRespondidas()[0].texto, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(TFormMessageZelm::MensagensRespondidas()[0].titulo, QString::fromUtf8(caso.titulo));
        EXPECT_TRUE(texto(0, caso.coluna).isEmpty());
        auto *editor = qobject_cast<QComboBox *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->currentText(), QString::fromLatin1(caso.codigo));
        EXPECT_EQ(grade()->currentIndex().column(), caso.coluna);
    }
}

// A code found shows the list's description; letters are not typed.
TEST_F(FrValoresRemessaTest, CodigosAchados)
{
    abre();
    beneficiario(false, QStringLiteral("JOHN SMITH"));
    clica("SpeedButton9");
    celula(TfrValoresRemessa::ColCdRetencao, QStringLiteral("0473"));
    celula(TfrValoresRemessa::ColTipoRendimento, QStringLiteral("11a0"));
    celula(TfrValoresRemessa::ColFormaTributacao, QStringLiteral("1x0"));
    EXPECT_TRUE(respondidas().isEmpty());
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColCdRetencao),
              QStringLiteral("0473-Rendas e proventos de qualquer natureza"));
    EXPECT_TRUE(texto(0, TfrValoresRemessa::ColTipoRendimento).startsWith(QStringLiteral("110-")));
    EXPECT_TRUE(
        texto(0, TfrValoresRemessa::ColFormaTributacao).startsWith(QStringLiteral("10-Retenção do IRRF")));
}

// Typing into a selected amount replaces what it held, in a cell reached
// with the arrows and in one clicked on; nothing typed vanishes.
TEST_F(FrValoresRemessaTest, DigitadoNaCelulaSelecionadaSubstituiOValor)
{
    TfrmRemessa &folha = abre();
    beneficiario(false, QStringLiteral("JOHN SMITH"));
    Pagamento p = Valido;
    p.pago = QStringLiteral("10000,00");
    pagamento(p);
    p.data = QStringLiteral("11/03/2015");
    pagamento(p);
    ASSERT_TRUE(folha.ConfirmaEdicao());
    ASSERT_EQ(valores()->Quantidade(), 2);
    const auto digita = [](const QString &texto) {
        for (const QChar c : texto)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    };
    const auto indice = [this](int linha, int coluna) { return grade()->model()->index(linha, coluna); };

    grade()->setFocus();
    grade()->setCurrentIndex(indice(0, TfrValoresRemessa::ColFormaTributacao));
    QTest::keyClick(grade(), Qt::Key_Right);
    ASSERT_EQ(grade()->currentIndex(), indice(0, TfrValoresRemessa::ColValorPago));
    digita(QStringLiteral("1500,00"));
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColValorPago), QStringLiteral("1.500,00"));

    QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {},
                      grade()->visualRect(indice(1, TfrValoresRemessa::ColValorPago)).center());
    ASSERT_EQ(grade()->currentIndex(), indice(1, TfrValoresRemessa::ColValorPago));
    digita(QStringLiteral("2500,00"));
    EXPECT_EQ(texto(1, TfrValoresRemessa::ColValorPago), QStringLiteral("2.500,00"));

    // A double click opens the cell's editor on its whole text too.
    QTest::mouseDClick(grade()->viewport(), Qt::LeftButton, {},
                       grade()->visualRect(indice(0, TfrValoresRemessa::ColValorPago)).center());
    digita(QStringLiteral("3000,00"));
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColValorPago), QStringLiteral("3.000,00"));

    // The amount's editor opened from the cell's neighbours: by Enter in the
    // taxation form, by Shift+Tab in the IRRF, by a click while the IRRF is
    // being typed; and the IRRF itself.
    const auto abreEm = [this, &indice](int linha, int coluna, const QString &texto) {
        grade()->setFocus();
        grade()->setCurrentIndex(indice(linha, coluna));
        QTest::keyClicks(grade(), texto.left(1));
        QTest::keyClicks(QApplication::focusWidget(), texto.mid(1));
    };
    abreEm(0, TfrValoresRemessa::ColFormaTributacao, QStringLiteral("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(grade()->currentIndex(), indice(0, TfrValoresRemessa::ColValorPago));
    digita(QStringLiteral("4000,00"));
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColValorPago), QStringLiteral("4.000,00"));

    abreEm(1, TfrValoresRemessa::ColIrrf, QStringLiteral("150"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(grade()->currentIndex(), indice(1, TfrValoresRemessa::ColValorPago));
    digita(QStringLiteral("5000,00"));
    EXPECT_EQ(texto(1, TfrValoresRemessa::ColValorPago), QStringLiteral("5.000,00"));

    abreEm(0, TfrValoresRemessa::ColIrrf, QStringLiteral("1"));
    QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {},
                      grade()->visualRect(indice(0, TfrValoresRemessa::ColValorPago)).center());
    ASSERT_EQ(grade()->currentIndex(), indice(0, TfrValoresRemessa::ColValorPago));
    digita(QStringLiteral("6000,00"));
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColValorPago), QStringLiteral("6.000,00"));

    grade()->setFocus();
    grade()->setCurrentIndex(indice(1, TfrValoresRemessa::ColIrrf));
    digita(QStringLiteral("300,00"));
    EXPECT_EQ(texto(1, TfrValoresRemessa::ColIrrf), QStringLiteral("300,00"));

    ASSERT_TRUE(folha.ConfirmaEdicao());
    EXPECT_TRUE(respondidas().isEmpty()) << respondidas().join(u'|').toStdString();
    EXPECT_EQ(valores()->TotalPago(), Dinheiro::deInteiro(11000));

    // A row refused as Enter leaves it selects the amount; the keys typed
    // next replace it, and open no other row's cell.
    responde();
    grade()->setFocus();
    grade()->setCurrentIndex(indice(0, TfrValoresRemessa::ColIrrf));
    digita(QStringLiteral("20000"));
    ASSERT_EQ(respondidas(), QStringList{QStringLiteral("O IRRF não pode ser maior que o valor pago")});
    ASSERT_EQ(grade()->currentIndex(), indice(0, TfrValoresRemessa::ColValorPago));
    digita(QStringLiteral("25000,00"));
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColValorPago), QStringLiteral("25.000,00"));
    EXPECT_EQ(texto(1, TfrValoresRemessa::ColData), QStringLiteral("11/03/2015"));
    EXPECT_EQ(respondidas().size(), 1) << respondidas().join(u'|').toStdString();
}

// Leaving the grid with an invalid taxation form: its message, and the
// save that follows is refused without a second one.
TEST_F(FrValoresRemessaTest, FormaInvalidaRecusaAGravacao)
{
    TfrmRemessa &folha = abre();
    beneficiario(false, QStringLiteral("JOHN SMITH"));
    Pagamento pagamento = Valido;
    pagamento.forma.clear();
    TesteRemessa::pagamento(pagamento);
    celula(TfrValoresRemessa::ColFormaTributacao, QString());
    QTest::keyClicks(grade(), QStringLiteral("9"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    responde();
    controle("cbbInTipoBeneficiario")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(respondidas(), QStringList{QStringLiteral("Forma de tributação inválida")});
    EXPECT_TRUE(folha.EdicaoRecusada());
    EXPECT_TRUE(grade()->hasFocus() || grade()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(gravados().empty());
}

// The date must be of the calendar year; a negative amount (pasted) drops
// the row's changes.
TEST_F(FrValoresRemessaTest, ChecagensDasColunas)
{
    abre();
    beneficiario(false, QStringLiteral("JOHN SMITH"));
    clica("SpeedButton9");
    responde();
    celula(TfrValoresRemessa::ColData, QStringLiteral("10/03/2014"));
    EXPECT_EQ(respondidas(), QStringList{QStringLiteral("Data da remessa deve ser do ano-calendário.")});
    EXPECT_EQ(TFormMessageZelm::MensagensRespondidas()[0].titulo, QStringLiteral("Ano"));
    // The editor is open again with the date refused.
    auto *data = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("10/03/2014"));
    data->selectAll();
    QTest::keyClicks(data, QStringLiteral("10032015"));
    grade()->setFocus();
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColData), QStringLiteral("10/03/2015"));
    // Typed with the slashes over the date there.
    celula(TfrValoresRemessa::ColData, QStringLiteral("25/06/2015"));
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColData), QStringLiteral("25/06/2015"));
    clica("SpeedButton11");
    EXPECT_EQ(valores()->Quantidade(), 0);

    // A negative amount cannot be typed, nor pasted: the paste goes in as
    // its keys, and "-" is refused as typed.
    for (const int coluna : {int{TfrValoresRemessa::ColValorPago}, int{TfrValoresRemessa::ColIrrf}}) {
        SCOPED_TRACE(coluna);
        clica("SpeedButton9");
        responde();
        celula(coluna, QString());
        QTest::keyClicks(grade(), QStringLiteral("1"));
        QApplication::clipboard()->setText(QStringLiteral("-5"));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(editor->text(), QStringLiteral("1"));
        grade()->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(respondidas().isEmpty()) << respondidas().join(u'|').toStdString();
        clica("SpeedButton11");
        EXPECT_EQ(valores()->Quantidade(), 0);
    }
    EXPECT_TRUE(gravados().empty());
}

// Leaving the income type with a type for persons only, on a company, is
// reported and moves to the taxation form, without dropping anything.
TEST_F(FrValoresRemessaTest, TipoSoPessoaFisicaAoSairDaColuna)
{
    m_declaracao.SetOlimpiada(true);
    TfrmRemessa &folha = abre();
    beneficiario(true, QStringLiteral("ACME LTD"));
    clica("SpeedButton9");
    celula(TfrValoresRemessa::ColTipoRendimento, QStringLiteral("260"));
    responde();
    grade()->setCurrentIndex(grade()->model()->index(0, TfrValoresRemessa::ColValorPago));
    EXPECT_EQ(respondidas(),
              QStringList{QStringLiteral(
                  "Esse tipo de rendimento só pode ser utilizado para Beneficiário Pessoa Física")});
    EXPECT_EQ(grade()->currentIndex().column(), TfrValoresRemessa::ColFormaTributacao);
    EXPECT_TRUE(folha.EdicaoRecusada());
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColTipoRendimento).left(4), QStringLiteral("260-"));
}

// The rules of a save, in order; a refusal keeps the row and selects the
// column named.
TEST_F(FrValoresRemessaTest, RegrasDaGravacao)
{
    struct Caso
    {
        const char *nome;
        bool empresa;
        Pagamento pagamento;
        QString mensagem;
        int coluna;
        QString irrfGravado;
    };
    const auto com = [](auto membro, const char *valor) {
        Pagamento p = Valido;
        p.*membro = QString::fromLatin1(valor);
        return p;
    };
    Pagamento forma40SemIrrf = com(&Pagamento::forma, "40");
    forma40SemIrrf.irrf.clear();
    Pagamento forma40Irrf = com(&Pagamento::forma, "40");
    Pagamento iguais = com(&Pagamento::irrf, "1500");
    const Caso casos[] = {
        {"3",
         false,
         com(&Pagamento::data, ""),
         QStringLiteral("A data de remessa deve ser informada"),
         0,
         {}},
        {"4",
         false,
         com(&Pagamento::codigo, ""),
         QStringLiteral("Código de receita inválido ou não informado"),
         1,
         {}},
        {"5",
         false,
         com(&Pagamento::tipo, ""),
         QStringLiteral("O tipo de rendimento deve ser informado"),
         2,
         {}},
        {"6",
         false,
         com(&Pagamento::forma, ""),
         QStringLiteral("A forma de tributação deve ser informada"),
         3,
         {}},
        {"8", false, com(&Pagamento::pago, ""), QStringLiteral("Valor rendimento pago inválido"), 4, {}},
        {"9",
         false,
         forma40Irrf,
         QStringLiteral("O IRRF não pode ser maior que zero para essa forma de tributação"),
         5,
         {}},
        {"10", false, com(&Pagamento::irrf, "0"), QStringLiteral("Valor de IRRF inválido"), 5, {}},
        {"10 sem IRRF", false, forma40SemIrrf, {}, 0, QStringLiteral("0")},
        {"11",
         false,
         com(&Pagamento::irrf, "1500,01"),
         QStringLiteral("O IRRF não pode ser maior que o valor pago"),
         4,
         {}},
        {"11 iguais", false, iguais, {}, 0, QStringLiteral("1500")},
        {"12",
         true,
         com(&Pagamento::tipo, "250"),
         QStringLiteral("Esse tipo de rendimento só pode ser utilizado para Beneficiário Pessoa Física"),
         2,
         {}},
    };
    m_declaracao.SetCopa(true);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TfrmRemessa &folha = abre();
        beneficiario(caso.empresa, QStringLiteral("JOHN SMITH"),
                     QStringLiteral("N") + QString::fromLatin1(caso.nome));
        pagamento(caso.pagamento);
        responde();
        const bool gravou = folha.ConfirmaEdicao();
        EXPECT_EQ(gravou, caso.mensagem.isEmpty());
        EXPECT_EQ(folha.EdicaoRecusada(), !gravou);
        if (gravou) {
            EXPECT_TRUE(respondidas().isEmpty());
            ASSERT_EQ(gravados().size(), 1u);
            EXPECT_EQ(gravados()[0]->GetVlIrrf(), caso.irrfGravado);
            continue;
        }
        EXPECT_EQ(respondidas(), QStringList{caso.mensagem});
        EXPECT_EQ(grade()->currentIndex().column(), caso.coluna);
        EXPECT_TRUE(gravados().empty());
        // The row is kept: corrected, it is stored.
        EXPECT_EQ(valores()->Quantidade(), 1);
    }
}

// Esc asks before dropping the changes of a row; the undo button drops
// them at once; an empty row is dropped when the grid is left.
TEST_F(FrValoresRemessaTest, EscDesfazerELinhaVazia)
{
    TfrmRemessa &folha = abre();
    beneficiario(false, QStringLiteral("JOHN SMITH"));
    pagamento(Valido);
    ASSERT_TRUE(folha.ConfirmaEdicao());
    celula(TfrValoresRemessa::ColValorPago, QStringLiteral("2000"));
    TFormMessageZelm::LimpaRespostas();
    TFormMessageZelm::RespondeProximas({7});
    QTest::keyClick(grade(), Qt::Key_Escape);
    EXPECT_EQ(respondidas(), QStringList{QStringLiteral("Deseja cancelar as alterações?")});
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColValorPago), QStringLiteral("2.000,00"));
    TFormMessageZelm::RespondeProximas({6});
    QTest::keyClick(grade(), Qt::Key_Escape);
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColValorPago), QStringLiteral("1.500,00"));
    // Esc without changes asks nothing.
    TFormMessageZelm::LimpaRespostas();
    QTest::keyClick(grade(), Qt::Key_Escape);
    EXPECT_TRUE(respondidas().isEmpty());

    celula(TfrValoresRemessa::ColValorPago, QStringLiteral("2000"));
    clica("SpeedButton11");
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColValorPago), QStringLiteral("1.500,00"));

    clica("SpeedButton9");
    ASSERT_EQ(valores()->Quantidade(), 2);
    controle("cbbInTipoBeneficiario")->setFocus();
    EXPECT_EQ(valores()->Quantidade(), 1);
    EXPECT_TRUE(respondidas().isEmpty());
    EXPECT_EQ(gravados().size(), 1u);
}

// Three payments stored, in date order, totalled in the footer; one
// deleted after the question; the totals follow.
TEST_F(FrValoresRemessaTest, TotaisEExclusao)
{
    TfrmRemessa &folha = abre();
    beneficiario(false, QStringLiteral("JOHN SMITH"));
    pagamento({QStringLiteral("20/05/2015"), QStringLiteral("0473"), QStringLiteral("110"),
               QStringLiteral("10"), QStringLiteral("1000,50"), QStringLiteral("150,25")});
    pagamento({QStringLiteral("10/02/2015"), QStringLiteral("0473"), QStringLiteral("110"),
               QStringLiteral("40"), QStringLiteral("200"), QString()});
    pagamento({QStringLiteral("15/03/2015"), QStringLiteral("0473"), QStringLiteral("110"),
               QStringLiteral("10"), QStringLiteral("300"), QStringLiteral("45")});
    ASSERT_TRUE(folha.ConfirmaEdicao());
    ASSERT_EQ(valores()->Quantidade(), 3);
    EXPECT_EQ(texto(0, TfrValoresRemessa::ColData), QStringLiteral("10/02/2015"));
    EXPECT_EQ(texto(2, TfrValoresRemessa::ColData), QStringLiteral("20/05/2015"));
    EXPECT_EQ(valores()->TotalPago(), Dinheiro::deCentavos(150'050));
    EXPECT_EQ(valores()->TotalIrrf(), Dinheiro::deCentavos(19'525));

    grade()->setCurrentIndex(grade()->model()->index(2, 0));
    TFormMessageZelm::LimpaRespostas();
    TFormMessageZelm::RespondeProximas({7, 6});
    clica("SpeedButton10");
    EXPECT_EQ(gravados().size(), 3u);
    clica("SpeedButton10");
    EXPECT_EQ(respondidas(),
              QStringList(2, QStringLiteral("Confirma a exclusão das informações da remessa?")));
    EXPECT_EQ(TFormMessageZelm::MensagensRespondidas()[0].titulo,
              QStringLiteral("Excluir informaçoes da remessa"));
    EXPECT_EQ(gravados().size(), 2u);
    EXPECT_EQ(valores()->TotalPago(), Dinheiro::deInteiro(500));
    EXPECT_EQ(valores()->TotalIrrf(), Dinheiro::deInteiro(45));

    // Read again when the declarant changed: a payment stored meanwhile.
    TkroValorRemessaDAO dao(m_declaracao);
    TkroValorRemessa outro;
    outro.SetIdRemessa(folha.GetId());
    outro.SetData(QStringLiteral("01/12/2015"));
    outro.SetCdRetencao(QStringLiteral("0473"));
    outro.SetCdTipoRendimento(QStringLiteral("110"));
    outro.SetCdFormaTributacao(QStringLiteral("10"));
    outro.SetVlRendimentoPago(QStringLiteral("10"));
    outro.SetVlIrrf(QStringLiteral("1"));
    ASSERT_TRUE(dao.Inclui(outro));
    folha.atualizaFormExterno();
    EXPECT_EQ(valores()->Quantidade(), 3);
    EXPECT_EQ(valores()->TotalPago(), Dinheiro::deInteiro(510));
}

// A special situation's event date is the latest date of a payment: one
// typed after it is refused, never replaced by the event's.
TEST_F(FrValoresRemessaTest, DataDoEventoLimitaAsDatas)
{
    m_declaracao.SetSituacaoEspecial(true);
    m_declaracao.SetDataEvento(QStringLiteral("15/06/2015"));
    abre();
    beneficiario(false, QStringLiteral("JOHN SMITH"));
    EXPECT_EQ(valores()->DataMinima(), QDate(2015, 1, 1));
    EXPECT_EQ(valores()->DataMaxima(), QDate(2015, 6, 15));
    clica("SpeedButton9");
    responde();
    celula(TfrValoresRemessa::ColData, QStringLiteral("20082015"));
    ASSERT_EQ(TFormMessageZelm::MensagensRespondidas().size(), 1);
    EXPECT_EQ(TFormMessageZelm::MensagensRespondidas()[0].texto,
              QStringLiteral("Data do pagamento inválida."));
    EXPECT_TRUE(texto(0, TfrValoresRemessa::ColData).isEmpty());
}

// The grid is entered only with a complete beneficiary, which is stored
// first; the first rule broken names the control that gets the focus.
TEST_F(FrValoresRemessaTest, EntradaExigeBeneficiarioCompleto)
{
    struct Caso
    {
        bool pais;
        const char *nome, *mensagem, *foco;
    };
    const Caso casos[] = {
        {false, "JOHN SMITH", "Informe o país de residência", "cbbCdPais"},
        {true, "", "Informe o nome", "edtNome"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        TfrmRemessa &folha = abre();
        escolhe("cbbInTipoBeneficiario", 0);
        if (caso.pais)
            escolhe("cbbCdPais", controle<QComboBox>("cbbCdPais")->findData(249));
        digita("edtNIF", QStringLiteral("NIF9"));
        digita("edtNome", QString::fromLatin1(caso.nome));
        responde();
        grade()->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(respondidas().contains(QString::fromUtf8(caso.mensagem)))
            << respondidas().join(u'|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), controle(caso.foco));
        EXPECT_EQ(folha.GetId(), 0);
        clica("SpeedButton9");
        EXPECT_EQ(valores()->Quantidade(), 0);
    }
}

// With a name typed the add button is ready: its click stores the
// beneficiary and starts a payment. A stored beneficiary shown has it ready
// too.
TEST_F(FrValoresRemessaTest, BotaoIncluiProntoComONomeDoBeneficiario)
{
    abre();
    auto *inclui = controle<QToolButton>("SpeedButton9");
    EXPECT_FALSE(inclui->isEnabled());
    escolhe("cbbInTipoBeneficiario", 0);
    escolhe("cbbCdPais", controle<QComboBox>("cbbCdPais")->findData(249));
    digita("edtNIF", QStringLiteral("NIF7"));
    digita("edtNome", QStringLiteral("JOHN SMITH"));
    EXPECT_TRUE(inclui->isEnabled());
    clica("SpeedButton9");
    EXPECT_GT(m_folha->GetId(), 0);
    EXPECT_EQ(valores()->Quantidade(), 1);
    EXPECT_EQ(QApplication::focusWidget(), grade());

    const int32_t outro = guarda("1", "249", QStringLiteral("NIF8"), QString(), QStringLiteral("JANE DOE"));
    m_folha->Recarrega();
    m_folha->Posicionar(QString::number(outro), QString(), QStringLiteral("9"));
    EXPECT_TRUE(inclui->isEnabled());
}

// The lists of the lookup cells show each choice whole, so that codes
// whose descriptions begin alike can be told apart; the grid's titles and
// amounts are whole too.
TEST_F(FrValoresRemessaTest, ListasECelulasInteiras)
{
    abre(QSize(1366, 700));
    beneficiario(false, QStringLiteral("JOHN SMITH"));
    pagamento(Valido);
    grade()->setFocus();
    QApplication::processEvents();
    JanelaLegivel::esperaColunasInteiras(*grade());
    for (const int coluna : {TfrValoresRemessa::ColCdRetencao, TfrValoresRemessa::ColTipoRendimento,
                             TfrValoresRemessa::ColFormaTributacao}) {
        SCOPED_TRACE(coluna);
        celula(coluna, QString());
        grade()->edit(grade()->currentIndex());
        QComboBox *lista = listaAberta(coluna);
        ASSERT_NE(lista, nullptr);
        lista->showPopup();
        QApplication::processEvents();
        QAbstractItemView *vista = lista->view();
        EXPECT_LE(static_cast<const QAbstractItemView *>(vista)->sizeHintForColumn(0),
                  vista->viewport()->width());
        EXPECT_LE(vista->window()->frameGeometry().width(), 1366);
        lista->hidePopup();
        grade()->setFocus();
        QApplication::processEvents();
    }
}

// A code's description cut at the end of its column is read whole in the
// cell's tip.
TEST_F(FrValoresRemessaTest, DescricaoCortadaLidaInteiraNaDica)
{
    abre();
    beneficiario(false, QStringLiteral("JOHN SMITH"));
    pagamento(Valido);
    grade()->setFocus();
    QApplication::processEvents();
    bool cortada = false;
    for (const int coluna : {TfrValoresRemessa::ColCdRetencao, TfrValoresRemessa::ColTipoRendimento,
                             TfrValoresRemessa::ColFormaTributacao}) {
        SCOPED_TRACE(coluna);
        const QString inteiro = texto(0, coluna);
        cortada = cortada || grade()->fontMetrics().horizontalAdvance(inteiro) > grade()->columnWidth(coluna);
        const QPoint centro = grade()->visualRect(grade()->model()->index(0, coluna)).center();
        QHelpEvent dica(QEvent::ToolTip, centro, grade()->viewport()->mapToGlobal(centro));
        QApplication::sendEvent(grade()->viewport(), &dica);
        EXPECT_EQ(QToolTip::text(), inteiro);
        QToolTip::hideText();
    }
    EXPECT_TRUE(cortada);
}

// Dragging the window's edge through the widths where the three lookup
// columns can each show their title beside the date and the amounts, no
// column is pushed out of sight: the last amount is never cut at the edge.
TEST_F(FrValoresRemessaTest, ColunasCabemSemRolagemQuandoOsTitulosCabem)
{
    abre(QSize(1366, 700));
    beneficiario(false, QStringLiteral("JOHN SMITH"));
    pagamento(Valido);
    QTableView &valores = *grade();
    int vistas = 0;
    for (int largura = 1366; largura >= 600; largura -= 7) {
        m_janela->resize(largura, 700);
        QApplication::processEvents();
        int livre = valores.viewport()->width();
        for (const int coluna :
             {TfrValoresRemessa::ColData, TfrValoresRemessa::ColValorPago, TfrValoresRemessa::ColIrrf})
            livre -= valores.columnWidth(coluna);
        int titulos = 0;
        for (const int coluna : {TfrValoresRemessa::ColCdRetencao, TfrValoresRemessa::ColTipoRendimento,
                                 TfrValoresRemessa::ColFormaTributacao})
            titulos += LarguraColunaTexto(valores, coluna, QString());
        if (titulos > livre)
            continue;
        ++vistas;
        EXPECT_EQ(valores.horizontalScrollBar()->maximum(), 0) << "largura " << largura;
    }
    EXPECT_GT(vistas, 0);
}
