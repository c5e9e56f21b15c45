/*
 * Checks how income statements of persons and companies are built from stored items, changed,
 * written and read back. The usual path stores items through itens(), loads a statement with
 * CarregaComprovante, edits it, hands it to SalvaComprovante and then loads a second object or
 * queries the tables. The second object shows what the database kept; linhas() shows what was
 * committed, because it reads through a connection of its own. Persons end up in COMPROV_PF and
 * COMPENSAVEIS, companies in COMPROV_PJ and COMPROV_PJ_COMPL.
 */
#include "store/ColecaoComprovante.h"
#include "domain/comprovantes/ComprovantePF.h"
#include "domain/comprovantes/ComprovantePJ.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "store/ColecaoComprovanteCompensavel.h"
#include "store/ColecaoComprovantePF.h"
#include "store/ItensTeste.h"
#include "support/ConteudoBanco.h"

#include <gtest/gtest.h>

namespace {
// Base numbers without check digits. The tables hold them in this form, so queries compare with
// them directly, while SetNi gets the base followed by the digits that beneficiario() computes.
const QString Ana = QStringLiteral("111222333");
const QString Empresa = QStringLiteral("001234567000");

QString q(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Takes whole reais; expectations with centavos use Dinheiro::deReais instead.
Dinheiro reais(int64_t valor)
{
    return Dinheiro::deInteiro(valor);
}

// Income statements of the beneficiaries of a declaration whose items are
// stored through the item collection; the rows are checked through a
// connection of the test's own.
class ColecaoComprovanteTest : public TesteComItens
{
protected:
    TColecaoComprovante &comprovantes() { return m_declaracao.GetComprovantes(); }

    // A new beneficiary on every call, even for a base used before, so a statement that is read
    // back shares no beneficiary object with the one that was saved.
    TBeneficiarioZelm &beneficiario(const QString &base)
    {
        m_beneficiarios.push_back(std::make_unique<TBeneficiarioZelm>(&m_declaracao));
        m_beneficiarios.back()->SetNi(base + TNi::CalculaDigitosNi(base));
        return *m_beneficiarios.back();
    }

    // Every row of a query on the declaration's file, as committed.
    QList<QVariantList> linhas(const QString &sql, const QVariantList &parametros = {})
    {
        return LinhasArquivo(m_arquivo, sql, parametros);
    }

    // Held by pointer, so the references handed out by beneficiario() stay valid when the vector
    // grows. As a fixture member it also outlives the statements, which are locals of the test
    // bodies.
    std::vector<std::unique_ptr<TBeneficiarioZelm>> m_beneficiarios;
};

// A person with a salary and a court-decision item: the statement comes
// from the items; what the user changes goes to the database and comes
// back the same.
TEST_F(ColecaoComprovanteTest, PessoaFisicaMontadaGravadaERelida)
{
    auto salario = novoItem(QStringLiteral("0561"), Ana, QStringLiteral("ANA"));
    itens().SalvaItem(*salario);
    auto judicial = novoItem(QStringLiteral("5936"), Ana, QStringLiteral("ANA"));
    // Replaces the 100 of January, so this item's monthly income adds up to 7.800 - 100 + 5.000 =
    // 12.700.
    judicial->Tributaveis().GetRendimento(1).SetValor(reais(5000));
    itens().SalvaItem(*judicial);
    // An item of somebody else, which must not enter Ana's statement: the count below stays at 2.
    itens().SalvaItem(
        *novoItem(QStringLiteral("0561"), QStringLiteral("222333444"), QStringLiteral("BRUNO")));

    TComprovantePF comprovante(beneficiario(Ana));
    EXPECT_TRUE(comprovantes().CarregaComprovante(comprovante));
    EXPECT_EQ(comprovante.QuantidadeItens(), 2);
    EXPECT_EQ(comprovante.Natureza().GetTexto(),
              q("Rendimentos decorrentes de decisão da Justiça do Trabalho"));
    // 0561: income 100 to 1.200 month by month, the four deduction kinds 1 to
    // 4, tax 10 in every month; the 13th net is 1.300 - 10 - 10.
    EXPECT_EQ(comprovante.Quadro3().TotalLinha1.GetValor(), reais(7800));
    // Over twelve months the first deduction kind gives 12 x 1 and the fourth 12 x 4, the tax 12 x
    // 10, and the four kinds together 12 x (1 + 2 + 3 + 4) = 120. The 5936 item adds nothing to
    // these lines yet; it would have made the income 20.500.
    EXPECT_EQ(comprovante.Quadro3().TotalLinha2.GetValor(), reais(12));
    EXPECT_EQ(comprovante.Quadro3().TotalLinha4.GetValor(), reais(48));
    EXPECT_EQ(comprovante.Quadro3().TotalLinha5.GetValor(), reais(120));
    EXPECT_EQ(comprovante.Quadro3().TotalDeducoes.GetValor(), reais(120));
    // Unlike the monthly lines, the 13th counts both items from the start: 2 x 1.280 = 2.560.
    EXPECT_EQ(comprovante.Quadro5().Linha1.GetValor(), reais(2 * (1300 - 10 - 10)));
    EXPECT_EQ(comprovante.Quadro5().Linha2.GetValor(), reais(20)) << "tax withheld on both items' 13th";
    // Just the court-decision item yields a compensable part. This is an ASSERT because Parcial(0)
    // is read right after it.
    ASSERT_EQ(comprovante.QuantidadeParciais(), 1);
    EXPECT_EQ(comprovante.Parcial(0).TotalRendimentoItem(), reais(7800 - 100 + 5000));

    // Stored as typed; the load keeps it within the item.
    comprovante.Parcial(0).Valor().SetValor(reais(900000));
    // Deliberately out of step with the income above: 30 is less than the tax of the item, which
    // is 12 x 10 = 120.
    comprovante.Parcial(0).Imposto().SetValor(reais(30));
    comprovante.Natureza().SetTexto(QStringLiteral("SALÁRIOS E SENTENÇA"));
    comprovante.InfoCompl().SetTexto(q("Informação de teste"));
    // The first save of a person answers 1; saving the reloaded statement at the end answers 2, as
    // its row is there by then.
    EXPECT_EQ(comprovantes().SalvaComprovante(comprovante), 1);

    // A fresh object, so what it shows can come only from the items and the stored rows.
    TComprovantePF relido(beneficiario(Ana));
    comprovantes().CarregaComprovante(relido);
    EXPECT_EQ(relido.Natureza().GetTexto(), QStringLiteral("SALÁRIOS E SENTENÇA"));
    EXPECT_EQ(relido.InfoCompl().GetTexto(), q("Informação de teste"));
    ASSERT_EQ(relido.QuantidadeParciais(), 1);
    EXPECT_EQ(relido.Parcial(0).Valor().GetValor(), reais(12700)) << "cut to the item's income";
    EXPECT_EQ(relido.Parcial(0).Imposto().GetValor(), reais(120)) << "no tax may remain without income";
    // Once the 12.700 are marked as compensable they join the 7.800 of the 0561 item, and their
    // tax of 120 joins its 120.
    EXPECT_EQ(relido.Quadro3().TotalLinha1.GetValor(), reais(7800 + 12700));
    EXPECT_EQ(relido.Quadro3().TotalLinha5.GetValor(), reais(120 + 120));
    EXPECT_EQ(relido.Quadro5().TotalLinha3.GetValor(), reais(0));
    // The row still holds what the first save wrote, since nothing has been saved after the
    // reload.
    EXPECT_EQ(linhas(QStringLiteral("SELECT Q3L2, Q3L4, Q4L8DESCR FROM COMPROV_PF WHERE NR_PF = ?"), {Ana}),
              (QList<QVariantList>{{12.0, 48.0, QString()}}));
    EXPECT_EQ(comprovantes().SalvaComprovante(relido), 2);
}

// Items of every source count; only those of the declarant's own part make
// the statement the declarant's.
TEST_F(ColecaoComprovanteTest, ItensDeTodasAsFontes)
{
    itens().SalvaItem(*novoItem(QStringLiteral("0561"), Ana, QStringLiteral("ANA")));
    itens().SalvaItem(*novoItem(QStringLiteral("3208"), Ana, QStringLiteral("ANA")));
    // The procedure answers the key of the source, which is later written to E_FONTE_DK.
    const int fundo = executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_ATU_FONTE(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {QVariant(), QStringLiteral("2"), QStringLiteral("111111110001"),
                               QStringLiteral("FUNDO"), 0, QVariant(), QVariant(), QVariant(), 0})
                          .toInt();
    // Key 1 is the declarant's own source. Had the fund received it, moving items there would
    // change nothing and the checks below would prove nothing.
    ASSERT_GT(fundo, 1);
    // Picks the item by its revenue code, which works because the two items have different codes.
    const QString move = QStringLiteral("UPDATE ZELM_ITENS SET E_FONTE_DK = ? WHERE TRIB_TRIBU = ?");
    executa(move, {fundo, QStringLiteral("3208")});

    TComprovantePF comprovante(beneficiario(Ana));
    comprovantes().CarregaComprovante(comprovante);
    // With one item on each source both are still counted, and 2 x 7.800 shows that the fund's
    // income is added too.
    EXPECT_EQ(comprovante.QuantidadeItens(), 2);
    EXPECT_TRUE(comprovante.TemItemDeclarante());
    EXPECT_EQ(comprovante.Quadro3().TotalLinha1.GetValor(), reais(2 * 7800));

    // Now the second item leaves the declarant as well. The sums would be the same as before, so
    // the flag is what tells the two situations apart.
    executa(move, {fundo, QStringLiteral("0561")});
    TComprovantePF doFundo(beneficiario(Ana));
    comprovantes().CarregaComprovante(doFundo);
    EXPECT_EQ(doFundo.QuantidadeItens(), 2);
    EXPECT_FALSE(doFundo.TemItemDeclarante());
}

// The nature equal to the default is stored empty; the line 07 description
// keeps its first 60 characters, trimmed; an empty complementary text is
// stored as null.
TEST_F(ColecaoComprovanteTest, PessoaFisicaGravaComoAColunaPede)
{
    auto item = novoItem(QStringLiteral("0561"), Ana, QStringLiteral("ANA"));
    item->Isentos().AnualOutros().SetValor(reais(1));
    // 59 letters, a space and a Y make 61 characters. The cut at 60 drops the Y, and trimming then
    // drops the space, which leaves the 59 letters expected below.
    item->Isentos().DescricaoOutros().SetTexto(QString(59, QLatin1Char('X')) + QStringLiteral(" Y"));
    itens().SalvaItem(*item);

    TComprovantePF comprovante(beneficiario(Ana));
    comprovantes().CarregaComprovante(comprovante);
    // Differs from the default text by case and outer spaces alone, which still counts as equal,
    // so Q2NT is expected to be empty.
    comprovante.Natureza().SetTexto(QStringLiteral("  rendimento do trabalho ASSALARIADO "));
    EXPECT_EQ(comprovantes().SalvaComprovante(comprovante), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT Q2NT, Q4L8, Q4L8DESCR, INFO_COMPL FROM COMPROV_PF")),
              (QList<QVariantList>{{QString(), 1.0, QString(59, QLatin1Char('X')), QVariant()}}));

    TComprovantePF relido(beneficiario(Ana));
    comprovantes().CarregaComprovante(relido);
    // The empty column is read back as the default in its own spelling, not as the user typed it.
    EXPECT_EQ(relido.Natureza().GetTexto(), QStringLiteral("Rendimento do trabalho assalariado"));
}

// A compensable part that is now zero loses its row; a zero one never
// stored writes nothing.
TEST_F(ColecaoComprovanteTest, CompensavelZeradoApagaALinha)
{
    itens().SalvaItem(*novoItem(QStringLiteral("5936"), Ana, QStringLiteral("ANA")));
    const QString contagem = QStringLiteral("SELECT COUNT(*) FROM COMPENSAVEIS");

    TComprovantePF comprovante(beneficiario(Ana));
    comprovantes().CarregaComprovante(comprovante);
    // Marks the part as changed while its value is still zero, so the save meets a changed part
    // that has nothing to store and must not insert a row for it.
    comprovante.Parcial(0).SetAlterado(true);
    comprovantes().SalvaComprovante(comprovante);
    EXPECT_EQ(linhas(contagem).value(0).value(0).toInt(), 0);

    // Well below the item's income of 7.800, so no cut interferes and the row holds exactly 100.
    comprovante.Parcial(0).Valor().SetValor(reais(100));
    comprovantes().SalvaComprovante(comprovante);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COD_RETENCAO, REND_COMPENSAVEL FROM COMPENSAVEIS")),
              (QList<QVariantList>{{QStringLiteral("5936"), 100.0}}));

    // The third save finds the row of the second one and has to delete it instead of storing a
    // zero.
    comprovante.Parcial(0).Valor().SetValor(Dinheiro());
    comprovantes().SalvaComprovante(comprovante);
    EXPECT_EQ(linhas(contagem).value(0).value(0).toInt(), 0);
}

// Three operators, each with two dependants: 36 strings, by operator and,
// within one, in the dependants' order; and the accumulated income lines.
TEST_F(ColecaoComprovanteTest, PlanosDeSaudeEAcumuladosDoBeneficiario)
{
    itens().SalvaItem(*novoItem(QStringLiteral("0561"), Ana, QStringLiteral("ANA")));
    QStringList esperado;
    for (int operadora = 1; operadora <= 3; ++operadora) {
        const QString cnpj = QStringLiteral("0000000%10001").arg(operadora);
        const QString nome = QStringLiteral("OPERADORA %1").arg(operadora);
        // Each procedure answers the key of its new row, and the next level needs it: operator,
        // then holder, then dependants.
        const int idOperadora =
            executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_OPERADORA(?, ?, ?, ?)"),
                    {QStringLiteral("2"), cnpj, QStringLiteral("12345%1").arg(operadora), nome})
                .toInt();
        const int idTitular =
            executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_TITULAR(?, ?, ?, ?, ?)"),
                    {idOperadora, QStringLiteral("1"), Ana, 100.5 * operadora, QStringLiteral("ANA")})
                .toInt();
        // Each operator contributes four strings for itself and four for each dependant: 4 + 2 x 4
        // = 12, and 36 for three operators. The amounts of the holder are 100,50, 201,00 and
        // 301,50.
        esperado << QStringLiteral("|O|") << cnpj << nome << Dinheiro::deReais(100.5 * operadora).texto();
        // The dependants come back by CPF, one without CPF first.
        executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_DEPENDENTE(?, ?, ?, ?, ?, ?, ?)"),
                {idTitular, QStringLiteral("1"), QStringLiteral("99988877%1").arg(operadora),
                 QStringLiteral("03"), QStringLiteral("01012000"), 10.0, QStringLiteral("FILHO")});
        // Inserted after the dependant with a CPF but expected before it, so insertion order would
        // fail the comparison.
        executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_DEPENDENTE(?, ?, ?, ?, ?, ?, ?)"),
                {idTitular, QVariant(), QVariant(), QStringLiteral("04"), QStringLiteral("01012001"), 20.0,
                 QStringLiteral("SEM CPF")});
        // The null CPF is expected as an empty string, which keeps each group at four strings.
        esperado << QStringLiteral("|D|") << QString() << QStringLiteral("SEM CPF") << QStringLiteral("20,00")
                 << QStringLiteral("|D|") << QStringLiteral("99988877%1").arg(operadora)
                 << QStringLiteral("FILHO") << QStringLiteral("10,00");
    }
    // The figures are spread over different months to exercise the sums: 1000 + 500 = 1500 of
    // income and 75 withheld in March. The month counts 600 + 500,5 = 1100,5 go beyond the ceiling
    // checked below.
    executa(QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, "
                           "RRA_PROCESSO, VL_RENDIME_JAN, VL_RENDIME_DEZ, VL_RETIDO_MAR, QTDE_MESES_JAN, "
                           "QTDE_MESES_FEV) VALUES (0, '1', '1', ?, ?, ?, 1000, 500, 75, 600, 500.5)"),
            {Ana, QStringLiteral("PENSÃO"), QStringLiteral("0001234")});
    // Has no process number and is inserted last, yet it is expected as the first line of the
    // list.
    executa(QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, "
                           "VL_CUSTAS_JAN) VALUES (0, '2', '1', ?, ?, 30)"),
            {Ana, QStringLiteral("APOSENTADORIA")});

    // The judicial compensations of the 13th join the tax withheld on it.
    executa(QStringLiteral("INSERT INTO JUDICIAIS (E_ZELM_ITEM_DK, VL_ANOATUAL_13, VL_ANOANTERIOR_13) "
                           "SELECT ZELM_ITEM_DK, 3, 4.5 FROM ZELM_ITENS"),
            {});

    TComprovantePF comprovante(beneficiario(Ana));
    comprovantes().CarregaComprovante(comprovante);
    EXPECT_EQ(comprovante.PlanosSaude(), esperado);
    // The 10 withheld on the item's 13th plus the compensations 3 and 4,50.
    EXPECT_EQ(comprovante.Quadro5().Linha2.GetValor(), Dinheiro::deReais(17.5));

    ASSERT_EQ(comprovante.ListaRra().Quantidade(), 2);
    const TQuadroRRA &semProcesso = comprovante.ListaRra().Item(0);
    EXPECT_EQ(semProcesso.Descricao.GetTexto(), QStringLiteral("APOSENTADORIA"));
    EXPECT_EQ(semProcesso.CustasJudiciais.GetValor(), reais(30));
    const TQuadroRRA &comProcesso = comprovante.ListaRra().Item(1);
    // The process number is appended to the nature; the line without one shows its nature alone.
    EXPECT_EQ(comProcesso.Descricao.GetTexto(), q("PENSÃO -  Processo Nº: 0001234"));
    EXPECT_EQ(comProcesso.TotalRendimentos.GetValor(), reais(1500));
    EXPECT_EQ(comProcesso.ImpostoRetido.GetValor(), reais(75));
    // 1100,5 months are held at 999,9.
    EXPECT_EQ(comProcesso.QuantidadeMeses(), Dinheiro::deReais(999.9));
    EXPECT_TRUE(comprovante.TemRra());
}

// A company gets one line per code and month; a nature of its own is kept
// per line, and the code's own text again removes the row.
TEST_F(ColecaoComprovanteTest, PessoaJuridicaNaturezaPorLinha)
{
    auto item = novoItem(QStringLiteral("1708"), Empresa, QStringLiteral("EMPRESA LTDA"));
    // Leaves income in January and February only, hence the two month lines. A month without
    // income makes no line.
    for (int mes = 3; mes <= 12; ++mes)
        item->Tributaveis().GetRendimento(mes).SetValor(Dinheiro());
    itens().SalvaItem(*item);

    TComprovantePJ comprovante(beneficiario(Empresa));
    comprovantes().CarregaComprovante(comprovante);
    ASSERT_EQ(comprovante.QuantidadeMeses(), 2);
    // Mes() counts the lines from zero, so 1 is February, stored below as month 02.
    comprovante.Mes(1).SetNaturezaRendimento(QStringLiteral("Consultoria"));
    comprovante.InfoCompl().SetTexto(QStringLiteral("TEXTO"));
    // A company answers this constant rather than the 1 or 2 that a person's save gives.
    EXPECT_EQ(comprovantes().SalvaComprovante(comprovante), TColecaoComprovante::SemLinhaPessoaFisica);
    const QString linhasPj =
        QStringLiteral("SELECT NR_PJ, COD_RETENCAO, MES, NAT_RENDIMENTO FROM COMPROV_PJ");
    // January keeps the text of its code and therefore has no row; just the line with its own
    // nature is stored.
    EXPECT_EQ(linhas(linhasPj), (QList<QVariantList>{{Empresa, QStringLiteral("1708"), QStringLiteral("02"),
                                                      QStringLiteral("Consultoria")}}));

    TComprovantePJ relido(beneficiario(Empresa));
    comprovantes().CarregaComprovante(relido);
    EXPECT_EQ(relido.Mes(0).GetNaturezaRendimento(),
              q("Remuneração de serviços profissionais prestados por pessoa jurídica"));
    EXPECT_EQ(relido.Mes(1).GetNaturezaRendimento(), QStringLiteral("Consultoria"));
    EXPECT_EQ(relido.InfoCompl().GetTexto(), QStringLiteral("TEXTO"));

    // The leading space and the capitals do not make it a nature of its own, so the save deletes
    // the February row.
    relido.Mes(1).SetNaturezaRendimento(
        q(" REMUNERAÇÃO de serviços profissionais prestados por pessoa jurídica"));
    // Emptying the complementary text likewise removes its row in COMPROV_PJ_COMPL.
    relido.InfoCompl().Limpa();
    comprovantes().SalvaComprovante(relido);
    EXPECT_TRUE(linhas(linhasPj).isEmpty());
    EXPECT_TRUE(linhas(QStringLiteral("SELECT * FROM COMPROV_PJ_COMPL")).isEmpty());
}

// The statement import: a person saved twice in one batch is refused; the
// next batch, or interactive work, starts again.
TEST_F(ColecaoComprovanteTest, LoteRecusaPessoaRepetida)
{
    itens().SalvaItem(*novoItem(QStringLiteral("0561"), Ana, QStringLiteral("ANA")));
    TComprovantePF comprovante(beneficiario(Ana));
    comprovantes().CarregaComprovante(comprovante);
    TColecaoComprovantePF &pessoas = comprovantes().PessoaFisica();

    // Starts a batch. From here the collection remembers the persons it has saved.
    pessoas.SetModoInterativo(false);
    EXPECT_EQ(pessoas.SalvaComprovantePF(comprovante), 1);
    // 3 is the refusal of a person who is already in the batch.
    EXPECT_EQ(pessoas.SalvaComprovantePF(comprovante), 3);
    // Asking for batch mode again while in it is not a no-op: it opens a new batch. The person is
    // accepted once more, and the answer is 2 because the row exists from the first one.
    pessoas.SetModoInterativo(false);
    EXPECT_EQ(pessoas.SalvaComprovantePF(comprovante), 2) << "a new batch empties the batch table";
    pessoas.SetModoInterativo(true);
    // Interactive saves do not look for repetition, so the same person may be saved as often as
    // wanted.
    EXPECT_EQ(pessoas.SalvaComprovantePF(comprovante), 2);
    EXPECT_EQ(pessoas.SalvaComprovantePF(comprovante), 2);
}

// A batch commits only with the save that goes beyond the limit.
TEST_F(ColecaoComprovanteTest, LoteConfirmaAposOLimite)
{
    TComprovantePF comprovante(beneficiario(Ana));
    TColecaoComprovantePF &pessoas = comprovantes().PessoaFisica();
    pessoas.SetModoInterativo(false);
    const QString contagem = QStringLiteral("SELECT COUNT(*) FROM COMPROV_PF");
    // The same person is saved each time, so the repeated saves are refused, yet they still count
    // towards the limit.
    for (int32_t i = 0; i < TColecaoComprovantePF::LimiteLote; ++i)
        pessoas.SalvaComprovantePF(comprovante);
    // linhas() sees committed rows only; the row of the first save is still pending in the batch's
    // transaction.
    EXPECT_EQ(linhas(contagem).value(0).value(0).toInt(), 0);
    // Save number LimiteLote + 1 is the one that commits.
    pessoas.SalvaComprovantePF(comprovante);
    EXPECT_EQ(linhas(contagem).value(0).value(0).toInt(), 1);
}

TEST_F(ColecaoComprovanteTest, SemChaveOuNumeroNadaSeGrava)
{
    // Built directly because beneficiario() would give it a number. Without one there is no key
    // for the row, so the text set below is not stored either.
    TBeneficiarioZelm semNumero(&m_declaracao);
    TComprovantePF comprovante(semNumero);
    comprovante.InfoCompl().SetTexto(QStringLiteral("NOTA"));
    EXPECT_EQ(comprovantes().SalvaComprovante(comprovante), TColecaoComprovantePF::NadaGravado);
    EXPECT_TRUE(linhas(QStringLiteral("SELECT * FROM COMPROV_PF")).isEmpty());
}

} // namespace
