/*
 * Checks the notice that a receipt may carry, from its parsing to the printed pages and the
 * payment slip. The first tests call the parsing and formatting functions directly, with an
 * extract filled in by hand. The report tests write a receipt with a notice line beside a real
 * delivery file, print it and inspect the text, the page count and the messages. A test double
 * replaces the payment slip through a factory, so the fixture has to install it before printing
 * and remove it at the end.
 */
#include "reports/recibo/NotificacaoRecibo.h"

#include "RelatorioTexto.h"
#include "domain/mensagens/Erro.h"
#include "reports/ReciboTeste.h"
#include "reports/recibo/ExtratoRecibo.h"
#include "reports/recibo/GuiaPagamento.h"
#include "reports/recibo/RelatoRecibo.h"
#include "shell/impressao/Impressora.h"

#include <gtest/gtest.h>

namespace {
TEST(ReciboNumeroNotificacaoTest, DigitosEReordenacao)
{
    const QString recibo = QStringLiteral("12.34.56.78.90-12");
    const QString cpf = QStringLiteral("123.456.789-45");
    // The flag changes the twelfth digit from 4 to 5, and the two check digits that follow change
    // with it, from 97 to 78.
    EXPECT_EQ(NumeroNotificacao(recibo, cpf, false), QStringLiteral("15201736948497"));
    EXPECT_EQ(NumeroNotificacao(recibo, cpf, true), QStringLiteral("15201736948578"));
    // The check digits need exactly twelve digits to work on: eleven characters, or a letter among
    // twelve, give an empty text.
    EXPECT_EQ(DigitosNotificacao(QStringLiteral("15201736948")), QString());
    EXPECT_EQ(DigitosNotificacao(QStringLiteral("15201736948x")), QString());
}

TEST(ReciboNumeroNotificacaoTest, MetadeComMeioCentavoParaCima)
{
    // Half of 123,45 is 61,725, and the half cent goes up to 61,73. The last case also shows the
    // thousands separators: 246913578 / 2 = 123456789 cents.
    EXPECT_EQ(MetadeArredondada(Dinheiro::deCentavos(12345)), QStringLiteral("61,73"));
    EXPECT_EQ(MetadeArredondada(Dinheiro::deCentavos(50000)), QStringLiteral("250,00"));
    EXPECT_EQ(MetadeArredondada(Dinheiro::deCentavos(246913578)), QStringLiteral("1.234.567,89"));
}

TEST(ReciboNotificacaoTest, RegistroPorTipoEMarcador)
{
    TExtratoDeclaracao ordinaria;
    ordinaria.anoReferencia = QStringLiteral("2016");
    ordinaria.anoCalendario = QStringLiteral("2015");
    ordinaria.exercicio = QStringLiteral("2016");
    ordinaria.ni = QStringLiteral("12345678909");
    ordinaria.numeroRecibo = QStringLiteral("12.34.56.78.90-12");
    TExtratoDeclaracao especial = ordinaria;
    // Only the years change, so any difference in the parsed notice comes from the reference year
    // being equal to the calendar year.
    especial.anoReferencia = especial.exercicio = QStringLiteral("2015");

    struct TCaso
    {
        QChar tipo;
        bool notificacao;
        bool intimacao;
    };
    // Parsing does not refuse an unknown type: X is read as a plain notice. The refusal happens
    // later, when the receipt is to be printed.
    for (const TCaso &caso : {TCaso{u'1', true, false}, TCaso{u'3', true, false}, TCaso{u'4', false, true},
                              TCaso{u'5', true, true}, TCaso{u'7', true, true}, TCaso{u'8', true, false},
                              TCaso{u'X', true, false}}) {
        const TNotificacao n = LeNotificacao(LinhaNotificacao(caso.tipo), ordinaria);
        EXPECT_EQ(n.notificacao, caso.notificacao) << caso.tipo.toLatin1();
        EXPECT_EQ(n.intimacao, caso.intimacao) << caso.tipo.toLatin1();
    }

    TNotificacao n = LeNotificacao(LinhaNotificacao(u'1'), ordinaria);
    // Without a marker the deadline is 28/02/2011 even for exercise 2016. The "<V02>" marker below
    // gives 29/02/2016, the last day of February in a leap year. In both cases the period starts
    // on the following day.
    EXPECT_EQ(n.prazo, QStringLiteral("28/02/2011"));
    EXPECT_EQ(n.dataPeriodo, QStringLiteral("01/03/2011"));
    EXPECT_EQ(n.vencimento, QStringLiteral("15/04/2016"));
    EXPECT_EQ(n.valorPagar, QStringLiteral("61,73"));
    EXPECT_EQ(n.local, QStringLiteral("0100100"));
    EXPECT_EQ(n.matricula, QStringLiteral("1234567"));
    EXPECT_EQ(n.auditor, QStringLiteral("MARIA FISCAL DA SILVA"));
    EXPECT_TRUE(n.auditorFiscal);
    // Only the first twelve digits are compared; the check digits have their own test above.
    EXPECT_EQ(n.numeroNotificacao.left(12), QStringLiteral("152017369480"));

    n = LeNotificacao(LinhaNotificacao(u'1'), especial);
    EXPECT_EQ(n.prazo, QStringLiteral("31/07/2015"));
    n = LeNotificacao(LinhaNotificacao(u'1', QStringLiteral("<V02>")), ordinaria);
    EXPECT_EQ(n.prazo, QStringLiteral("29/02/2016"));
    EXPECT_EQ(n.dataPeriodo, QStringLiteral("01/03/2016"));

    n = LeNotificacao(LinhaNotificacao(u'8'), ordinaria);
    EXPECT_EQ(n.DiferencaQuantidades(), QStringLiteral("37"));
    // Kept as text, with its leading zeros, and not turned into a number.
    EXPECT_EQ(n.gruposIncorretos, QStringLiteral("000004"));
}

TEST(ReciboNotificacaoTest, ArgumentosDaGuia)
{
    TExtratoDeclaracao e;
    e.nome = QStringLiteral("PAULO PEREIRA");
    e.niFormatado = QStringLiteral("444.555.666-19");
    e.anoCalendario = QStringLiteral("2015");
    e.exercicio = QStringLiteral("2016");
    // The two spaces before "estão" belong to the expected text, which is compared character by
    // character.
    const QString valores =
        QStringLiteral("Os valores constantes nos campos 07, 08, 09 e 10  estão expressos em Real.");
    const TNotificacao atraso = LeNotificacao(LinhaNotificacao(u'5'), e);
    // The slip takes its arguments by position, so one left out would shift all that follow.
    // Places without content hold a single space, not an empty text. The amount stands at index 7
    // and again at 10, with two zero amounts between them.
    EXPECT_EQ(ArgumentosDarf(e, atraso),
              (TArgumentosDarf{e.nome, QStringLiteral(" "), QStringLiteral("01/03/2011"), e.niFormatado,
                               QStringLiteral("2170"), QStringLiteral(" "), QStringLiteral("15/04/2016"),
                               QStringLiteral("61,73"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                               QStringLiteral("61,73"), QStringLiteral("Zelm 2016"), valores,
                               QStringLiteral("15/04/2016"), QStringLiteral(" "), QStringLiteral(" "),
                               QStringLiteral("1")}));
    // A type 8 notice differs from the late one in the revenue code, 0381 instead of 2170, and in
    // a space at the end of the text about the values.
    const TArgumentosDarf incorreta = ArgumentosDarf(e, LeNotificacao(LinhaNotificacao(u'8'), e));
    EXPECT_EQ(incorreta[4], QStringLiteral("0381"));
    EXPECT_EQ(incorreta[12], valores + u' ');
}

// Records each slip asked for and answers as told.
class TGuiaDupla : public IGuiaPagamento
{
public:
    // Static because the factory makes a new object for each request and the test holds none of
    // them. The values outlive a test, so SetUp resets both.
    static inline QList<TArgumentosDarf> chamadas;
    static inline int32_t resposta = 1;
    int32_t DarfPreto(const TArgumentosDarf &argumentos) override
    {
        chamadas.append(argumentos);
        return resposta;
    }
};

class ReciboNotificacaoRelatorioTest : public TesteRecibo
{
protected:
    void SetUp() override
    {
        // With another default printer the test would not produce the PDF output it reads back, so
        // it is skipped.
        if (ImpressoraPadrao() != NomeImpressoraPdf)
            GTEST_SKIP() << "this system has a printer";
        TGuiaDupla::chamadas.clear();
        TGuiaDupla::resposta = 1;
        DefineFabricaGuia([] { return std::make_unique<TGuiaDupla>(); });
        declarante(QStringLiteral("123456789"), QStringLiteral("Paulo Pereira"));
        registra();
        m_arquivo = entrega();
    }
    // Googletest runs this after a skipped SetUp too. Clearing the factory keeps the double from
    // staying installed for later tests.
    void TearDown() override { DefineFabricaGuia({}); }

    // The receipt printed with a notice of that type: its text and pages.
    QString imprimeTipo(QChar tipo, int &paginas, const QString &marcador = QString())
    {
        TGeradorRecibo gerador;
        // The receipt must bear the declarant's own number, or it would be refused before its
        // notice mattered.
        gerador.ni = m_declaracao.GetContribuinte().GetNi();
        gerador.notificacao = LinhaNotificacao(tipo, marcador);
        gerador.Grava(recibo(m_arquivo));
        imprime({m_arquivo});
        QList<int> contagem;
        const QList<QStringList> documentos = impressos(&contagem);
        // value(0) gives 0 pages, and below an empty text, when nothing was printed, where an
        // index would go out of range.
        paginas = contagem.value(0);
        return documentos.value(0).join(u'\n');
    }

    QString m_arquivo;
};

TEST_F(ReciboNotificacaoRelatorioTest, SecoesELegendasPorTipo)
{
    struct TCaso
    {
        QChar tipo;
        bool notificacao;
        bool intimacao;
        const char *legenda;
        const char *paragrafo;
    };
    // Types 5, 6 and 7 carry the same fine captions as 1, 2 and 3 and add the summons. Type 4 has
    // the summons alone, so it has no fine to look for and both texts are null.
    const TCaso casos[] = {
        {u'1', true, false, "MULTA (ICD x NM x 2% x 50%)", "redução de cinqüenta por cento"},
        {u'2', true, false, "MULTA (ICD x NM x 2% x 75%)", "vinte  e cinco por cento"},
        {u'3', true, false, "MULTA (ICD x NM x 2%)", "Fica o contribuinte acima identificado notificado"},
        {u'4', false, true, nullptr, nullptr},
        {u'5', true, true, "MULTA (ICD x NM x 2% x 50%)", "redução de cinqüenta por cento"},
        {u'6', true, true, "MULTA (ICD x NM x 2% x 75%)", "vinte  e cinco por cento"},
        {u'7', true, true, "MULTA (ICD x NM x 2%)", "Caso o  contribuinte  não concorde"},
        {u'8', true, false, "MULTA (QG * R$ 20,00)", "R$ 20,00 (vinte reais)"},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.tipo.toLatin1());
        // The recorded slips pile up over the loop, so each case counts only those added since
        // this point.
        const qsizetype guias = TGuiaDupla::chamadas.size();
        int paginas = 0;
        const QString texto = imprimeTipo(caso.tipo, paginas);
        EXPECT_EQ(texto.contains(QStringLiteral("NOTIFICAÇÃO DE LANÇAMENTO- Zelm 2016")), caso.notificacao);
        EXPECT_EQ(texto.contains(QStringLiteral("INTIMAÇÃO - Zelm 2016")), caso.intimacao);
        EXPECT_EQ(TGuiaDupla::chamadas.size() - guias, caso.notificacao ? 1 : 0);
        const int secoes = (caso.notificacao ? 1 : 0) + (caso.intimacao ? 1 : 0);
        // The receipt itself takes two pages and each section one more. Type 5 has both sections
        // and gives 4 pages, so its footers read "1 de 3" and none is numbered 4.
        EXPECT_EQ(paginas, 2 + secoes) << texto.toStdString();
        // The last page carries no footer; the others count one page less.
        EXPECT_TRUE(texto.contains(QStringLiteral("Página: 1 de %1").arg(paginas - 1)));
        EXPECT_FALSE(texto.contains(QStringLiteral("Página: %1 de").arg(paginas)));
        if (caso.legenda != nullptr)
            EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.legenda))) << texto.toStdString();
        // Paragraphs are wrapped over several printed lines and hold double spaces; simplified()
        // on both sides reduces every run of blanks to one space before comparing.
        if (caso.paragrafo != nullptr)
            EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(caso.paragrafo).simplified()))
                << texto.toStdString();
        if (caso.tipo == u'8') {
            EXPECT_FALSE(texto.contains(QStringLiteral("PRAZO FINAL DA ENTREGA")));
            EXPECT_TRUE(texto.contains(QStringLiteral("Código da receita: 0381")));
        }
    }
    // The first slip came from type 1. No message about the DARF may appear, as the double
    // accepted every slip.
    EXPECT_EQ(TGuiaDupla::chamadas.value(0)[4], QStringLiteral("2170"));
    EXPECT_EQ(mensagens().filter(QStringLiteral("DARF")).size(), 0);
}

// A notice whose type is not a digit, or that ends before its type, has
// no wording to print: the receipt is refused as corrupted, with no notice
// pages and no payment slip.
TEST_F(ReciboNotificacaoRelatorioTest, TipoQueNaoEDigitoRecusaORecibo)
{
    const QString casos[] = {LinhaNotificacao(u'X'), LinhaNotificacao(QChar(0)),
                             LinhaNotificacao(u'1').left(60)};
    for (const QString &linha : casos) {
        SCOPED_TRACE(linha.size());
        TGeradorRecibo gerador;
        gerador.ni = m_declaracao.GetContribuinte().GetNi();
        gerador.notificacao = linha;
        gerador.Grava(recibo(m_arquivo));
        // Messages from earlier cases stay in the list, so only those after this count are
        // compared. The end message is expected even though nothing was printed.
        const qsizetype antes = mensagens().size();
        imprime({m_arquivo});
        EXPECT_TRUE(impressos().isEmpty());
        EXPECT_TRUE(TGuiaDupla::chamadas.isEmpty());
        EXPECT_EQ(mensagens().mid(antes),
                  (QStringList{TErro::FormataMensagem(4, {}), QStringLiteral("Fim da Impressão.")}));
    }
}

TEST_F(ReciboNotificacaoRelatorioTest, GuiaRecusadaAvisaESegue)
{
    // An answer of 0 means the slip was refused. The receipt must print all the same, with the
    // warning coming before the end message.
    TGuiaDupla::resposta = 0;
    int paginas = 0;
    EXPECT_FALSE(imprimeTipo(u'1', paginas).isEmpty());
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Erro ao tentar imprimir o DARF."),
                                        QStringLiteral("Fim da Impressão.")}));
}
} // namespace
