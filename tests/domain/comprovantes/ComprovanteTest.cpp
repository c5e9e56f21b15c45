/*
 * Checks how a beneficiary's yearly statement is filled from declaration items, first for a person
 * and at the end for a company. Nearly the same path serves each statement test: novoItem() builds
 * an item with known monthly figures, the test adjusts it, AdicionaItem() feeds it to the
 * statement, and the boxes, notes and flags are read back. Items get their values before they are
 * added. The fixture owns the declaration, the beneficiary and the items, so references to items
 * stay usable for the whole test. Item totals and the yearly limits of TMonetarioMais65 are tried
 * without a statement.
 */
#include "domain/comprovantes/ComprovantePF.h"
#include "domain/comprovantes/ComprovantePJ.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erro.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Reads the literal's bytes as UTF-8, so accented expected texts compare correctly whatever the
// local 8-bit encoding is.
QString q(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Whole currency units, which lets the checks write expected amounts as sums. reais(500) appears
// in the notes as R$ 500,00.
Dinheiro reais(int64_t valor)
{
    return Dinheiro::deInteiro(valor);
}

// Statements of one beneficiary of a 2015 declaration, fed with items built
// here; each item's code carries the attributes the statement reads.
class ComprovanteTest : public ::testing::Test
{
protected:
    ComprovanteTest() { m_declaracao.SetAnoCalendario(QStringLiteral("2015")); }

    // Taxable income `mensal` in months 1 to 12 and in the 13th; tax
    // withheld a tenth of it.
    TZelmItem &novoItem(const QString &codigo, const QString &regime, int64_t mensal)
    {
        // The declaration is passed twice, as the declaration and as the source of the item, which
        // makes these items of the declarant's own part. Each item has its own allocation, so a
        // reference returned earlier stays valid when the vector grows; some tests hold two items
        // at once.
        m_itens.push_back(std::make_unique<TZelmItem>(m_declaracao, m_declaracao));
        TZelmItem &item = *m_itens.back();
        TCodigoRetencao &cod = item.CodigoRetencao();
        cod.SetCodigo(codigo);
        cod.SetRegime(regime);
        // The summary is what the statement uses as nature of income and as the item's name in the
        // notes, hence the "Resumo 0561" and similar in the expected texts.
        cod.SetResumo(QStringLiteral("Resumo ") + codigo);
        for (int mes = 1; mes <= TSerieMensal::Meses; ++mes) {
            item.Tributaveis().GetRendimento(mes).SetValor(reais(mensal));
            // Integer division: 1000 a month gives tax of 100, 10 gives 1, and 1 gives none at
            // all.
            item.Tributaveis().GetImpostoRetido(mes).SetValor(reais(mensal / 10));
        }
        return item;
    }

    // Declared before the beneficiary and the items, which are built on it, so it is destroyed
    // after them.
    TZelm m_declaracao;
    TBeneficiarioZelm m_beneficiario{&m_declaracao};
    std::vector<std::unique_ptr<TZelmItem>> m_itens;
};

// The totals differ in the months they take. Yearly tax is months 1 to 12 plus the current year's
// compensation, 12 x 100 + 7 = 1207. The 13th has its own tax, 100 withheld plus the 5 compensated
// from earlier years, so its net is 1000 - 20 - 105 = 875. Parcela65 takes the year and the 13th
// together, 300 + 30.
TEST_F(ComprovanteTest, TotaisDoItemSomamOAnoEODecimoTerceiroConformeOCampo)
{
    TZelmItem &item = novoItem(QStringLiteral("0561"), QStringLiteral("C"), 1000);
    item.Compensacao().GetAnoAtual(3).SetValor(reais(7));
    item.Compensacao().GetAnoAnterior(13).SetValor(reais(5));
    item.Tributaveis().GetDeducaoPO(13).SetValor(reais(20));
    item.Isentos().GetParcela65(1).SetValor(reais(300));
    item.Isentos().GetParcela65(13).SetValor(reais(30));
    item.Isentos().GetDiarias(13).SetValor(reais(99));
    item.SubJudice().GetRendimento(13).SetValor(reais(500));
    item.SubJudice().GetDepositoJudicial(13).SetValor(reais(50));
    item.SubJudice().GetDeducaoPA(13).SetValor(reais(40));

    const TTotaisZelmItem totais(item);
    EXPECT_EQ(totais.Rendimento.GetValor(), reais(12000));
    EXPECT_EQ(totais.Imposto.GetValor(), reais(1200 + 7)) << "the 13th stays out of the yearly tax";
    EXPECT_EQ(totais.CompensacaoAnosAnteriores.GetValor(), reais(5));
    EXPECT_EQ(totais.ImpostoDecimoTerceiro.GetValor(), reais(100 + 5));
    EXPECT_EQ(totais.LiquidoDecimoTerceiro.GetValor(), reais(1000 - 20 - 105));
    // The suspended 13th is net of its deduction and of its deposit, 500 - 40 - 50 = 410, and the
    // deposit is also reported by itself.
    EXPECT_EQ(totais.LiquidoSuspensoDecimoTerceiro.GetValor(), reais(500 - 40 - 50));
    EXPECT_EQ(totais.DepositoSuspensoDecimoTerceiro.GetValor(), reais(50));
    EXPECT_EQ(totais.Parcela65.GetValor(), reais(330));
    EXPECT_EQ(totais.Diarias.GetValor(), Dinheiro()) << "daily allowances count months 1 to 12 only";
}

TEST_F(ComprovanteTest, TributacaoComumPreencheQuadros3E4)
{
    TZelmItem &item = novoItem(QStringLiteral("0561"), QStringLiteral("C"), 1000);
    for (int mes = 1; mes <= 12; ++mes) {
        item.Tributaveis().GetDeducaoPO(mes).SetValor(reais(10));
        item.Tributaveis().GetDeducaoPA(mes).SetValor(reais(5));
        item.SubJudice().GetDeducaoPO(mes).SetValor(reais(1));
        item.Isentos().GetVoluntarioCopa(mes).SetValor(reais(2));
        item.Isentos().GetAbono(mes).SetValor(reais(3));
    }
    item.Tributaveis().CalculaDeducoes();
    item.Isentos().AnualOutros().SetValor(reais(70));
    item.Isentos().DescricaoOutros().SetTexto(QStringLiteral("AUXÍLIO"));
    item.Isentos().AnualLucros().SetValor(reais(900));

    TComprovantePF comprovante(m_beneficiario);
    comprovante.AdicionaItem(item);
    comprovante.AdicionaItem(novoItem(QStringLiteral("0561"), QStringLiteral("C"), 1));

    const TQuadroRendTributaveis &q3 = comprovante.Quadro3();
    EXPECT_EQ(q3.TotalLinha1.GetValor(), reais(12000 + 12));
    EXPECT_EQ(q3.TotalLinha2.GetValor(), reais(120 + 12));
    EXPECT_EQ(q3.TotalLinha4.GetValor(), reais(60));
    EXPECT_EQ(q3.TotalLinha5.GetValor(), reais(1200));
    const TQuadroRendIsentos &q4 = comprovante.Quadro4();
    EXPECT_EQ(q4.Linha4.GetValor(), reais(900));
    EXPECT_EQ(q4.AnualOutros.GetValor(), reais(70));
    EXPECT_EQ(q4.Linha7.GetValor(), reais(70 + 36 + 24));
    // The fixed names come first and the item's own text last, separated by commas. The second
    // item has no exempt income and adds no name.
    EXPECT_EQ(q4.DescricaoLinha7.GetTexto(),
              q("Benefícios indiretos e reembolso de despesas recebidos por Voluntários da Fifa, da "
                "Subsidiária Fifa no Brasil ou do LOC, Abono pecuniário, AUXÍLIO"));
    // The 13th of both items, net of tax: 1000 - 100 from the first and 1 - 0 from the second, 901
    // in all.
    EXPECT_EQ(comprovante.Quadro5().Linha1.GetValor(), reais(1000 - 100 + 1));
    QStringList linhas;
    comprovante.AdicionaInfoIsentosOutros(linhas);
    // Only the two monthly kinds get a line in this note; the 70 with its free text does not. The
    // comparison is exact down to the blanks, and the two amounts are spaced differently after R$.
    EXPECT_EQ(linhas,
              (QStringList{q("Rendimentos isentos outros:"),
                           q(" - Benefícios indiretos e reembolso de despesas recebidos por Voluntário "
                             "da Fifa, da Subsidiária Fifa no Brasil ou do LOC: R$24,00"),
                           q(" - Abono pecuniário: R$ 36,00")}));
    EXPECT_TRUE(comprovante.TemItemDeclarante());
    EXPECT_EQ(comprovante.QuantidadeItens(), 2);
    EXPECT_TRUE(comprovante.PossuiDados());
    EXPECT_TRUE(comprovante.PodeImprimir());
}

// Both items raise the count and mark the declarant's part, yet fill no box and give no nature of
// income. QuantidadeItens() therefore does not tell whether a statement has content; PossuiDados()
// does.
TEST_F(ComprovanteTest, ItensSemComprovanteSoContam)
{
    TComprovantePF comprovante(m_beneficiario);
    comprovante.AdicionaItem(novoItem(QStringLiteral("3426"), QStringLiteral("F"), 1000));
    comprovante.AdicionaItem(novoItem(QStringLiteral("3249"), QStringLiteral("F"), 500));
    EXPECT_EQ(comprovante.QuantidadeItens(), 2);
    EXPECT_FALSE(comprovante.PossuiDados());
    EXPECT_TRUE(comprovante.Natureza().GetTexto().isEmpty());
    EXPECT_EQ(comprovante.Quadro3().TotalLinha1.GetValor(), Dinheiro());
    EXPECT_EQ(comprovante.Quadro5().Linha1.GetValor(), Dinheiro());
    EXPECT_TRUE(comprovante.TemItemDeclarante()) << "items of the declarant's own part";
}

// The nature of income follows the largest taxable income; on equal income
// the earlier item stays. It is the default whatever the case and blanks.
TEST_F(ComprovanteTest, NaturezaDoMaiorRendimento)
{
    TComprovantePF comprovante(m_beneficiario);
    comprovante.AdicionaItem(novoItem(QStringLiteral("0588"), QStringLiteral("C"), 100));
    // Same income as 0588, so the first summary stays. The later item with 300 a month is larger
    // and takes over.
    comprovante.AdicionaItem(novoItem(QStringLiteral("3208"), QStringLiteral("C"), 100));
    EXPECT_EQ(comprovante.Natureza().GetTexto(), QStringLiteral("Resumo 0588"));
    comprovante.AdicionaItem(novoItem(QStringLiteral("3562"), QStringLiteral("E"), 300));
    EXPECT_EQ(comprovante.ResumoPrincipal(), QStringLiteral("Resumo 3562"));
    // Compared with ResumoPrincipal() after ignoring case and outer blanks, so this still counts
    // as the default text; a different word does not.
    comprovante.Natureza().SetTexto(QStringLiteral("  resumo 3562 "));
    EXPECT_TRUE(comprovante.NaturezaPadrao());
    comprovante.Natureza().SetTexto(QStringLiteral("SALÁRIO"));
    EXPECT_FALSE(comprovante.NaturezaPadrao());
}

TEST_F(ComprovanteTest, TributacaoExclusivaVaiAoQuadro5)
{
    TZelmItem &plr = novoItem(QStringLiteral("3562"), QStringLiteral("E"), 1000);
    for (int mes = 1; mes <= 12; ++mes)
        plr.Tributaveis().GetDeducaoPA(mes).SetValor(reais(50));
    plr.Tributaveis().CalculaDeducoes();
    TComprovantePF comprovante(m_beneficiario);
    comprovante.AdicionaItem(plr);
    EXPECT_EQ(comprovante.Quadro5().Linha3.GetValor(), reais(12000 - 600 - 1200));
    EXPECT_EQ(comprovante.Quadro3().TotalLinha1.GetValor(), Dinheiro());
    EXPECT_TRUE(comprovante.NotaPlr());
    EXPECT_EQ(comprovante.ValorNotaPlr(), reais(12000 - 600 - 1200));

    QStringList linhas;
    comprovante.AdicionaInfoRendimentosInformados(linhas);
    comprovante.AdicionaInfoPlr(linhas);
    // Both notes are appended to one list, and the empty string is the blank line between them.
    EXPECT_EQ(linhas, (QStringList{q("Os rendimentos seguintes estão informados na linha 01, quadro 3 e/ou "
                                     "linha 03, quadro 05:"),
                                   q(" - Resumo 3562: R$ 10.200,00"), QString(),
                                   q("O total informado na linha 03 do Quadro 5 já inclui o valor total pago "
                                     "a título de PLR"),
                                   q(" correspondente a R$ 10.200,00.")}));
}

// Contributions of 1989 to 1995 on pension plans: named once in line 07,
// summed with their 13th in the note.
TEST_F(ComprovanteTest, ContribuicoesAntigasNomeadasUmaVez)
{
    TComprovantePF comprovante(m_beneficiario);
    for (int i = 0; i < 2; ++i) {
        // Each of the two items brings 100 in month 1 and 10 in the 13th, so amounts add up to 2 x
        // 110 = 220 while the description keeps a single name.
        TZelmItem &item = novoItem(QStringLiteral("3540"), QStringLiteral("C"), 1000);
        item.Isentos().GetContribuicoes8995(1).SetValor(reais(100));
        item.Isentos().GetContribuicoes8995(13).SetValor(reais(10));
        comprovante.AdicionaItem(item);
    }
    EXPECT_EQ(comprovante.Quadro4().DescricaoLinha7.GetTexto(), q("Contribuições 89/95-IN 1343/13"));
    EXPECT_EQ(comprovante.ValorNotaContribuicoes(), reais(220));
    EXPECT_EQ(comprovante.Quadro4().Linha7.GetValor(), reais(220));
    QStringList linhas;
    comprovante.AdicionaInfoPrevidencia(linhas);
    // Stops the test before last() is read from a list of the wrong size. The amount stands in the
    // fourth and last line.
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas.last(), q(" entre 1º de janeiro de 1989 a 31 de dezembro de 1995, correspondente a R$ "
                               "220,00."));
}

// A compensable part is kept within the item's income and tax, the tax
// within the value, and what remains of the tax within what remains of the
// income.
TEST_F(ComprovanteTest, ParcialAjustadaAoItem)
{
    // The value and tax asked for, then what AjustaParcial() leaves of them. {20000, 5000} is cut
    // to the item's 12000 and 1200. {500, 900} has its tax cut to the value, 500. {11500, 100}
    // would leave 1100 of tax on the remaining 500 of income, so the part's tax rises to 700 and
    // 500 remains.
    struct Caso
    {
        int64_t valor, imposto, valorAjustado, impostoAjustado;
    };
    // Item: income 12.000, tax 1.200.
    for (const Caso &caso : {Caso{20000, 5000, 12000, 1200}, Caso{6000, 800, 6000, 800},
                             Caso{500, 900, 500, 500}, Caso{11500, 100, 11500, 700}}) {
        SCOPED_TRACE(caso.valor);
        TComprovantePF comprovante(m_beneficiario);
        // This item opens a compensable part, found by its code at index 0; a code that was not
        // added gives -1.
        comprovante.AdicionaItem(novoItem(QStringLiteral("5936"), QStringLiteral("P"), 1000));
        ASSERT_EQ(comprovante.IndiceParcial(QStringLiteral("5936")), 0);
        EXPECT_EQ(comprovante.IndiceParcial(QStringLiteral("5928")), -1);
        TRendimentoParcial &parcial = comprovante.Parcial(0);
        parcial.Valor().SetValor(reais(caso.valor));
        parcial.Imposto().SetValor(reais(caso.imposto));
        comprovante.AjustaParcial(0);
        // One item was added, so index 1 names no part. The amounts checked next have to come out
        // as if this call had not been made.
        comprovante.AjustaParcial(1);
        EXPECT_EQ(parcial.Valor().GetValor(), reais(caso.valorAjustado));
        EXPECT_EQ(parcial.Imposto().GetValor(), reais(caso.impostoAjustado));
        // The part goes to box 3, and the rest, net of the rest of the tax, to box 5. For {6000,
        // 800} that is 12000 - 6000 - (1200 - 800) = 5600.
        EXPECT_EQ(comprovante.Quadro3().TotalLinha1.GetValor(), reais(caso.valorAjustado));
        EXPECT_EQ(comprovante.Quadro3().TotalLinha5.GetValor(), reais(caso.impostoAjustado));
        EXPECT_EQ(comprovante.Quadro5().TotalLinha3.GetValor(),
                  reais(12000 - caso.valorAjustado - (1200 - caso.impostoAjustado)));
        EXPECT_TRUE(comprovante.Alterado());
    }
}

// An item with a part, an ordinary item, a free text and a health plan entry give Limpa()
// something of each kind to remove. The statement must then be usable again: the new item alone
// gives 12 x 10 = 120, with nothing left over from before.
TEST_F(ComprovanteTest, LimpaVoltaAoVazio)
{
    TComprovantePF comprovante(m_beneficiario);
    comprovante.AdicionaItem(novoItem(QStringLiteral("5936"), QStringLiteral("P"), 1000));
    comprovante.AdicionaItem(novoItem(QStringLiteral("0561"), QStringLiteral("C"), 1000));
    comprovante.InfoCompl().SetTexto(QStringLiteral("NOTA"));
    comprovante.PlanosSaude() << QStringLiteral("|O|");
    comprovante.Limpa();
    EXPECT_EQ(comprovante.QuantidadeParciais(), 0);
    EXPECT_EQ(comprovante.QuantidadeItens(), 0);
    EXPECT_FALSE(comprovante.PossuiDados());
    EXPECT_TRUE(comprovante.ResumoPrincipal().isEmpty());
    EXPECT_TRUE(comprovante.InfoCompl().GetTexto().isEmpty());
    EXPECT_TRUE(comprovante.PlanosSaude().isEmpty());
    comprovante.AdicionaItem(novoItem(QStringLiteral("0561"), QStringLiteral("C"), 10));
    EXPECT_EQ(comprovante.Quadro3().TotalLinha1.GetValor(), reais(120)) << "the totals work again";
}

// The year is set before the text because the limit depends on it: 18.649,68 is refused for 2009
// and accepted for 2010. Within one year, 2001, 11.700,00 passes and 12.000,00 is refused with
// code 111.
TEST_F(ComprovanteTest, LimiteMais65PorAno)
{
    struct Caso
    {
        const char *ano;
        const char *texto;
        // Zero when the text is accepted, otherwise the code the exception must carry.
        uint16_t mensagem;
    };
    for (const Caso &caso :
         {Caso{"2015", "20.000,00", 0}, Caso{"2001", "12.000,00", 111}, Caso{"2001", "11.700,00", 0},
          Caso{"2004", "16.231,45", 112}, Caso{"2009", "18.649,68", 116}, Caso{"2010", "18.649,68", 0},
          Caso{"2015", "100.000.000.000,00", 108}}) {
        SCOPED_TRACE(std::string(caso.ano) + " " + caso.texto);
        TMonetarioMais65 valor;
        valor.SetAno(QString::fromLatin1(caso.ano));
        valor.SetValor(reais(1));
        try {
            valor.SetTexto(QString::fromLatin1(caso.texto));
            // Reached only when nothing was thrown, so a case that expects a refusal fails here. A
            // case that expects 0 but throws fails in the handler, where the code is compared with
            // 0.
            EXPECT_EQ(caso.mensagem, 0);
            EXPECT_EQ(valor.GetTextoExibicao(), QString::fromLatin1(caso.texto));
        } catch (const EMonetarioInvalido &erro) {
            EXPECT_EQ(erro.Codigo(), caso.mensagem);
            EXPECT_EQ(valor.GetValor(), reais(1)) << "a refused text leaves the value";
        }
    }
}

// The note is added after what the list already holds: "antes" keeps index 0, the heading with its
// 232 leading blanks takes index 1, and the item's lines follow. The item's ordinary monthly
// income of 10 does not appear.
TEST_F(ComprovanteTest, DepositosJudiciaisComCabecalho)
{
    TZelmItem &item = novoItem(QStringLiteral("0561"), QStringLiteral("C"), 10);
    item.SubJudice().GetRendimento(1).SetValor(reais(500));
    item.SubJudice().GetDepositoJudicial(1).SetValor(reais(80));
    // No deposit goes with this 13th, so its line shows the income alone.
    item.SubJudice().GetRendimento(13).SetValor(reais(40));
    TComprovantePF comprovante(m_beneficiario);
    comprovante.AdicionaItem(item);
    QStringList linhas{QStringLiteral("antes")};
    comprovante.AdicionaInfoDepositosJudiciais(linhas);
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_TRUE(linhas[1].startsWith(QString(232, QLatin1Char(' ')) + q("Os rendimentos e os impostos")));
    EXPECT_EQ(linhas.mid(2),
              (QStringList{q(" - Resumo 0561:"),
                           q("    Rendimento Tributável: R$ 500,00   Depósito Judicial: R$ 80,00"),
                           q("    Décimo Terceiro Salário: R$ 40,00")}));
}

TEST_F(ComprovanteTest, PlanosDeSaudePorOperadoraEDependentes)
{
    TComprovantePF comprovante(m_beneficiario);
    // A flat list in groups of four: mark, number, name and value. |O| opens an operator and |D|
    // one of its dependants. Numbers come without check digits and values as typed; the note
    // completes them, turning 123456780001 into 12.345.678/0001-95 and 1234,5 into 1.234,50.
    comprovante.PlanosSaude() << QStringLiteral("|O|") << QStringLiteral("123456780001")
                              << QStringLiteral("PLANO") << QStringLiteral("1234,5") << QStringLiteral("|D|")
                              << QStringLiteral("529982247") << QStringLiteral("FILHA")
                              << QStringLiteral("10") << QStringLiteral("|D|") << QString()
                              << QStringLiteral("SEM CPF") << QStringLiteral("5");
    QStringList linhas;
    comprovante.AdicionaInfoPlanosSaude(linhas);
    const QString tab = QStringLiteral("\t");
    // The dependants' heading, the column titles and the first dependant share one string with
    // line breaks, while the second dependant is a string of its own. A missing CPF becomes 14
    // blanks, the width of 529.982.247-25, which keeps the columns aligned.
    EXPECT_EQ(linhas,
              (QStringList{
                  q("Pagamentos a planos de saúde:"),
                  q("  Operadora: 12.345.678/0001-95 - PLANO\n   Valor pago no ano referente ao titular: R$ "
                    "1.234,50          "),
                  q("   Valor pago no ano referente aos dependentes:\n    CPF           ") + tab +
                      QStringLiteral("Nome").leftJustified(60) + tab + QStringLiteral("Valor\n    ") +
                      QStringLiteral("529.982.247-25") + tab + QStringLiteral("FILHA").leftJustified(60) +
                      tab + QStringLiteral("R$ ") + QStringLiteral("10,00").rightJustified(13),
                  QStringLiteral("    ") + QString(14, QLatin1Char(' ')) + tab +
                      QStringLiteral("SEM CPF").leftJustified(60) + tab + QStringLiteral("R$ ") +
                      QStringLiteral("5,00").rightJustified(13)}));
    // The last group is left with three of its four fields. The note then gives back the raw list,
    // without even the heading.
    comprovante.PlanosSaude().removeLast();
    QStringList incompletas;
    comprovante.AdicionaInfoPlanosSaude(incompletas);
    EXPECT_EQ(incompletas, comprovante.PlanosSaude()) << "an incomplete group is copied as it is";
}

TEST_F(ComprovanteTest, EmpresaUmaLinhaPorCodigoEMes)
{
    // A monthly value of 0 gives an item without income, in which chosen months are then filled:
    // month 3 with income and tax, month 5 with tax only, the 13th with income only. Just month 3
    // becomes a line.
    TZelmItem &servico = novoItem(QStringLiteral("1708"), QStringLiteral("C"), 0);
    servico.Tributaveis().GetRendimento(3).SetValor(reais(900));
    servico.Tributaveis().GetImpostoRetido(3).SetValor(reais(13));
    servico.Compensacao().GetAnoAtual(3).SetValor(reais(2));
    servico.Tributaveis().GetRendimento(13).SetValor(reais(400));
    servico.Tributaveis().GetImpostoRetido(5).SetValor(reais(10));
    TZelmItem &retencao = novoItem(QStringLiteral("5952"), QStringLiteral("C"), 0);
    // Marked as In4, but its only income is in the 13th. It gives no line, and so TemIn4() stays
    // false further down.
    retencao.CodigoRetencao().SetIn4(true);
    retencao.Tributaveis().GetRendimento(13).SetValor(reais(400));

    TComprovantePJ comprovante(m_beneficiario);
    // Counted among the three items, yet it gives no line although it has income in every month.
    comprovante.AdicionaItem(novoItem(QStringLiteral("3277"), QStringLiteral("N"), 100));
    comprovante.AdicionaItem(retencao);
    EXPECT_FALSE(comprovante.PossuiDados()) << "income only in the 13th gives no line";
    comprovante.AdicionaItem(servico);
    ASSERT_EQ(comprovante.QuantidadeMeses(), 1);
    EXPECT_EQ(comprovante.QuantidadeItens(), 3);
    EXPECT_TRUE(comprovante.TemOutros());
    EXPECT_FALSE(comprovante.TemIn4());
    const int indice = comprovante.IndiceMes(QStringLiteral("1708"), 3);
    ASSERT_EQ(indice, 0);
    EXPECT_EQ(comprovante.IndiceMes(QStringLiteral("1708"), 4), -1);
    EXPECT_EQ(comprovante.IndiceMes(QStringLiteral("1708"), 5), -1) << "tax without income gives no line";
    TRendimentoMensalPJ &linha = comprovante.Mes(indice);
    EXPECT_EQ(linha.Rendimento().GetValor(), reais(900));
    EXPECT_EQ(linha.Imposto().GetValor(), reais(13)) << "compensations are not tax withheld";
    EXPECT_FALSE(comprovante.Alterado());

    // The text is stored without its outer blanks, and changing a line also marks the whole
    // statement as altered.
    linha.SetNaturezaRendimento(QStringLiteral(" Consultoria "));
    EXPECT_EQ(linha.GetNaturezaRendimento(), QStringLiteral("Consultoria"));
    EXPECT_TRUE(comprovante.Alterado());
    comprovante.SetAlterado(false);
    // Equal to the default apart from case and blanks, so the line returns to the default in its
    // own spelling. It counts as a change because the text was "Consultoria" until now.
    linha.SetNaturezaRendimento(QStringLiteral("  RESUMO 1708"));
    EXPECT_TRUE(linha.UsaNaturezaPadrao());
    EXPECT_EQ(linha.GetNaturezaRendimento(), QStringLiteral("Resumo 1708"));
    EXPECT_TRUE(linha.Alterado());
    // Clearing the mark on the statement clears it on its lines too: linha was altered a moment
    // ago and must not be after the next call.
    comprovante.SetAlterado(false);
    linha.SetNaturezaRendimento(QStringLiteral("Resumo 1708"));
    EXPECT_FALSE(linha.Alterado()) << "the own text again changes nothing";

    comprovante.Limpa();
    EXPECT_EQ(comprovante.QuantidadeMeses(), 0);
    EXPECT_FALSE(comprovante.PossuiDados());
}

} // namespace
