// The annex sheets of the template: accumulated income, payments abroad,
// health plans and their reference lists.

#include "domain/ambiente/NomesArquivos.h"
#include "store/BancoDireto.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {
// Calls the template's stored procedures directly, without the DAO classes, so a failure here
// points at the schema. Arguments and result columns go by position; a procedure whose parameters
// are reordered needs the lists in these tests changed as well.
class EsquemaAnexosTest : public BancoDireto
{
protected:
    EsquemaAnexosTest() : BancoDireto(NomesArquivos::Modelo) {}

    // INCLUI_ATU_RRA_ITEM; month m of every series is m.
    int salvaRra(const QVariant &chave, const QString &tipo, const QString &ni, const QString &nome,
                 const QVariant &advogado = QVariant(), const QVariant &nomeAdvogado = QVariant())
    {
        // A null key asks for an insertion, operation "1", and a valid key for an alteration,
        // operation "2". Both give back the item's key. The lawyer's kind is sent only when there
        // is a lawyer.
        QVariantList entradas{chave,
                              chave.isValid() ? "2" : "1",
                              tipo,
                              QStringLiteral("1"),
                              ni,
                              nome,
                              QStringLiteral("PENSÃO"),
                              QVariant(),
                              QStringLiteral("N"),
                              QDate(1899, 12, 30),
                              advogado.isValid() ? QVariant(QStringLiteral("1")) : QVariant(),
                              advogado,
                              nomeAdvogado};
        // Eight series of twelve months: i = 0 gives 1, i = 11 gives 12, and i = 12 starts the
        // next series at 1 again.
        for (int i = 0; i < 96; ++i)
            entradas << double(i % 12 + 1);
        return executa(QStringLiteral("INCLUI_ATU_RRA_ITEM"), entradas).value(0).toInt();
    }

    int remessa(const QString &nif)
    {
        // The NIF alone varies between calls. Country 586 and kind "2" are the values the
        // duplicate check has to repeat to find the row.
        return executa(QStringLiteral("INCLUI_REMESSA"),
                       {nif, 586, QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("N"), QVariant(),
                        QVariant(), QStringLiteral("TRANSPORTES SA"), QStringLiteral("900"), QVariant(),
                        QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()})
            .value(0)
            .toInt();
    }
};

TEST_F(EsquemaAnexosTest, RraIncluidoAlteradoNavegadoEExcluido)
{
    // The totals give one row with zeros even when there are no items.
    EXPECT_EQ(linhas(QStringLiteral("SELECT RRADEC, RRAJUS FROM RRA_ITEM_TOTAL")),
              (QList<QVariantList>{{0, 0}}));
    // The only item with a lawyer, so the later steps can watch that person's stored name
    // disappear.
    const int primeiro =
        salvaRra(QVariant(), QStringLiteral("1"), QStringLiteral("111111111"), QStringLiteral("ANA"),
                 QStringLiteral("222222222"), QStringLiteral("DR. LUIZ"));
    const int segundo =
        salvaRra(QVariant(), QStringLiteral("1"), QStringLiteral("333333333"), QStringLiteral("BIA"));
    // Same person as the first item but of the other kind, which keeps the totals and the
    // navigation of the two kinds apart.
    const int daJustica =
        salvaRra(QVariant(), QStringLiteral("2"), QStringLiteral("111111111"), QStringLiteral("ANA"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT RRADEC, RRAJUS FROM RRA_ITEM_TOTAL")),
              (QList<QVariantList>{{2, 1}}));

    const QVariantList lido = executa(QStringLiteral("BUSCA_RRA_ITEM"), {primeiro});
    // Ten descriptive columns, 0 to 9, followed by the 96 monthly amounts: 10 + 96 = 106, so the
    // last amount has index 105.
    ASSERT_EQ(lido.size(), 106);
    EXPECT_EQ(lido.mid(0, 8), (QVariantList{primeiro, QStringLiteral("111111111"), QStringLiteral("ANA"),
                                            QStringLiteral("1"), QStringLiteral("PENSÃO"), QVariant(),
                                            QStringLiteral("222222222"), QStringLiteral("DR. LUIZ")}));
    EXPECT_EQ(lido[9].toDate(), QDate(1899, 12, 30));
    EXPECT_DOUBLE_EQ(lido[10].toDouble(), 1);   // income, January
    EXPECT_DOUBLE_EQ(lido[105].toDouble(), 12); // months, December

    // First, last, next and previous stay within the kind passed in. For kind "1" that is the
    // first and second items, never the third.
    EXPECT_EQ(executa(QStringLiteral("BUSCA_RRA_ITEM_INI"), {QStringLiteral("1")}).value(0).toInt(),
              primeiro);
    EXPECT_EQ(executa(QStringLiteral("BUSCA_RRA_ITEM_FIM"), {QStringLiteral("1")}).value(0).toInt(), segundo);
    EXPECT_EQ(
        executa(QStringLiteral("BUSCA_RRA_ITEM_PROX"), {primeiro, QStringLiteral("1")}).value(0).toInt(),
        segundo);
    EXPECT_EQ(executa(QStringLiteral("BUSCA_RRA_ITEM_ANT"), {segundo, QStringLiteral("1")}).value(0).toInt(),
              primeiro);
    // A kind without items reads as 0, which is no item's key.
    EXPECT_EQ(executa(QStringLiteral("BUSCA_RRA_ITEM_FIM"), {QStringLiteral("3")}).value(0).toInt(), 0);
    EXPECT_EQ(executa(QStringLiteral("BUSCA_RRA_ITEM_INI"), {QStringLiteral("2")}).value(0).toInt(),
              daJustica);

    const QString existe = QStringLiteral("RRA_ITEM_EXISTE");
    // What identifies an item: the kinds, the person's number, the description and the lawyer. The
    // values repeat those of the first item.
    const QVariantList identidade{
        QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("111111111"), QStringLiteral("PENSÃO"),
        QVariant(),          QStringLiteral("1"), QStringLiteral("222222222")};
    // The leading argument is the key of the item being edited. With 0 the first item counts as a
    // duplicate; with its own key it is left out, so it can be saved again unchanged.
    EXPECT_EQ(executa(existe, QVariantList{0} + identidade).value(0).toString(), QStringLiteral("1"));
    EXPECT_EQ(executa(existe, QVariantList{primeiro} + identidade).value(0).toString(), QStringLiteral("0"));

    // The alteration keeps the key, changes the person's name and, through the default arguments,
    // sends no lawyer.
    EXPECT_EQ(
        salvaRra(primeiro, QStringLiteral("1"), QStringLiteral("111111111"), QStringLiteral("ANA MARIA")),
        primeiro);
    EXPECT_EQ(conta(QStringLiteral("BENEFICIARIOS"), QStringLiteral("NR_PF_PJ = '222222222'")), 0)
        << "the lawyer the item no longer names is forgotten";
    // Of three items two remain. The person of the deleted item was used nowhere else, so the
    // stored name goes too.
    executa(QStringLiteral("EXCLUI_RRA_ITEM"), {segundo});
    EXPECT_EQ(conta(QStringLiteral("RRA_ITEM")), 2);
    EXPECT_EQ(conta(QStringLiteral("BENEFICIARIOS"), QStringLiteral("NR_PF_PJ = '333333333'")), 0);
    // The first and third items share this number, and the name is stored by number: the name
    // given with the last alteration is the one kept.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT NM_NM_EMPR FROM BENEFICIARIOS WHERE NR_PF_PJ = '111111111'")).toString(),
        QStringLiteral("ANA MARIA"));
}

TEST_F(EsquemaAnexosTest, RemessasEPagamentosComChavesDoGerador)
{
    const int beneficiario = remessa(QStringLiteral("NIF-1"));
    EXPECT_GT(beneficiario, 0);
    // A beneficiary is recognised by NIF, country and kind together.
    EXPECT_EQ(
        executa(QStringLiteral("CONSULT_TREM_JA_EXISTE"), {QStringLiteral("NIF-1"), 586, QStringLiteral("2")})
            .value(0)
            .toInt(),
        1);

    const int pagamento =
        executa(QStringLiteral("INCLUI_VL_REMESSA"),
                {QDate(2016, 5, 2), QStringLiteral("0610"), 110, 10, 1000.0, 150.0, beneficiario})
            .value(0)
            .toInt();
    // The statement asks for key 1, but the database replaces it with the next generated one. Had
    // 1 been kept, the highest key could not be pagamento + 1.
    Comando insercao(m_transacao, QStringLiteral("INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, "
                                                 "TVRE_CD_RETENCAO) VALUES (1, ?, '0473')"));
    insercao.defineParametro(0, beneficiario);
    insercao.executa();
    EXPECT_EQ(valor(QStringLiteral("select max(tvre_id) from TB_VALOR_REMESSA")).toInt(), pagamento + 1)
        << "a row inserted with its own key gets the generator's";

    // Takes the payment's key first, then the same fields in the same order as the insertion.
    executa(QStringLiteral("ATUALIZAR_VL_REMESSA"),
            {pagamento, QDate(2016, 5, 3), QStringLiteral("9412"), 270, 10, 900.0, 0.0, beneficiario});
    const QList<QVariantList> pagamentos =
        seleciona(QStringLiteral("CONSULT_VL_POR_REMESSA"), {beneficiario});
    ASSERT_EQ(pagamentos.size(), 2);
    // The altered payment comes last, after the row that was inserted without a date, and shows
    // the new date, code and income type.
    EXPECT_EQ(pagamentos.last().mid(0, 4),
              (QVariantList{pagamento, QDate(2016, 5, 3), QStringLiteral("9412"), 270}));

    // Deleting the beneficiary also removes its payments. Counts cannot be negative, so a sum of 0
    // means that both tables are empty.
    executa(QStringLiteral("EXCLUI_REMESSA"), {beneficiario});
    EXPECT_EQ(conta(QStringLiteral("TB_REMESSA")) + conta(QStringLiteral("TB_VALOR_REMESSA")), 0);
}

TEST_F(EsquemaAnexosTest, ListasDeReferenciaDasRemessas)
{
    // These lookups answer with a number of matches, so an absent code gives 0 and not an empty
    // result.
    EXPECT_EQ(executa(QStringLiteral("CONSULT_TPAI_POR_CD"), {586}).value(0).toInt(), 1);
    EXPECT_EQ(executa(QStringLiteral("CONSULT_TPAI_POR_CD"), {105}).value(0).toInt(), 0);
    EXPECT_EQ(executa(QStringLiteral("CONSULT_TQVT_POR_CD"), {QStringLiteral("900")}).value(0).toInt(), 1);
    EXPECT_EQ(executa(QStringLiteral("CONSULT_TTIR_POR_CD"), {QStringLiteral("270")}).value(0).toInt(), 1);
    // Text that is not a number is answered with 0 matches instead of a conversion error.
    EXPECT_EQ(executa(QStringLiteral("CONSULT_TTIR_POR_CD"), {QStringLiteral("abc")}).value(0).toInt(), 0);
    // Counts the rows that break the rule, here a flag other than V or F, so the expected number
    // is 0.
    EXPECT_EQ(conta(QStringLiteral("CONSULT_TODOS_TFOT"),
                    QStringLiteral("TFOT_IN_ZERO NOT IN ('V', 'F') OR TFOT_IN_NAO_ZERO NOT IN ('V', 'F')")),
              0);
    // The codes are ones the payment tests write. The ORDER BY is needed because the lists are
    // compared row by row.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT TCRR_CD_RETENCAO FROM CONSULT_TODOS_TCRR WHERE TCRR_CD_RETENCAO IN "
                              "('0473', '0610', '9412') ORDER BY TCRR_CD_RETENCAO")),
        (QList<QVariantList>{{QStringLiteral("0473")}, {QStringLiteral("0610")}, {QStringLiteral("9412")}}));
    EXPECT_EQ(conta(QStringLiteral("TB_REL_FONTE_BENEFICIARIO")), 9);
    EXPECT_EQ(seleciona(QStringLiteral("CONSULT_TODOS_PAISES")).value(0).value(1).toString(),
              QStringLiteral("AFEGANISTAO"));
}

TEST_F(EsquemaAnexosTest, PlanosDeSaudeComNomesGuardados)
{
    // The answer is the operator's key, or 0 when there is none, so one call tells both whether it
    // exists and which one it is.
    EXPECT_EQ(executa(QStringLiteral("CONSULT_PS_OPERADORA_JA_EXISTE"),
                      {QStringLiteral("999999990001"), QStringLiteral("2")}),
              QVariantList{0});
    const int operadora =
        executa(QStringLiteral("INCLUI_PS_OPERADORA"), {QStringLiteral("2"), QStringLiteral("999999990001"),
                                                        QStringLiteral("123456"), QStringLiteral("SAÚDE SA")})
            .value(0)
            .toInt();
    EXPECT_EQ(executa(QStringLiteral("CONSULT_PS_OPERADORA_JA_EXISTE"),
                      {QStringLiteral("999999990001"), QStringLiteral("2")}),
              QVariantList{operadora});
    // Each level needs the key of the one above: operator, then holder, then dependant.
    const int titular =
        executa(QStringLiteral("INCLUI_PS_TITULAR"),
                {operadora, QStringLiteral("1"), QStringLiteral("111111111"), 500.0, QStringLiteral("ANA")})
            .value(0)
            .toInt();
    const QString inclui = QStringLiteral("INCLUI_PS_DEPENDENTE");
    const int comCpf =
        executa(inclui, {titular, QStringLiteral("1"), QStringLiteral("222222222"), QStringLiteral("06"),
                         QStringLiteral("20100101"), 100.0, QStringLiteral("LUCAS")})
            .value(0)
            .toInt();
    // Without a CPF there is no number under which to keep the name, so it has to be stored in the
    // dependant's own row.
    const int semCpf = executa(inclui, {titular, QVariant(), QVariant(), QVariant(), QVariant(), 50.0,
                                        QStringLiteral("Júlia")})
                           .value(0)
                           .toInt();

    const QList<QVariantList> dependentes =
        seleciona(QStringLiteral("CONSULT_DEPENDENTE_POR_TITULAR"), {titular});
    ASSERT_EQ(dependentes.size(), 2);
    // With a CPF the row's own name column stays null, and the name comes back in the next column
    // instead.
    EXPECT_EQ(dependentes[0][6], QVariant()) << "TPD_NOME of a dependant with CPF";
    EXPECT_EQ(dependentes[0][7].toString(), QStringLiteral("LUCAS"));
    EXPECT_EQ(dependentes[1][0].toInt(), semCpf);
    EXPECT_EQ(dependentes[1][2], QVariant());
    EXPECT_EQ(dependentes[1][6].toString(), QStringLiteral("Júlia"));
    // A second column keeps the name in capitals and without accents: "Júlia" becomes "JULIA".
    EXPECT_EQ(valor(QStringLiteral("SELECT TPD_NOME_CV FROM TB_PS_DEPENDENTE WHERE TPD_ID = ?"), {semCpf})
                  .toString(),
              QStringLiteral("JULIA"));

    // From a dependant both keys above it are found, operator first and then holder.
    EXPECT_EQ(executa(QStringLiteral("CONSULT_PS_TIT_PELO_DEPENDENTE"), {comCpf}),
              (QVariantList{operadora, titular}));
    EXPECT_EQ(executa(QStringLiteral("CONSULT_PS_OPE_PELO_TITULAR"), {titular}), QVariantList{operadora});
    // Here the kind comes before the number, the reverse of the order in
    // CONSULT_PS_OPERADORA_JA_EXISTE.
    EXPECT_EQ(executa(QStringLiteral("CONSULT_PS_BUSCA_NOME"),
                      {QStringLiteral("2"), QStringLiteral("999999990001")}),
              QVariantList{QStringLiteral("SAÚDE SA")});
    EXPECT_EQ(seleciona(QStringLiteral("CONSULT_TITULAR_POR_OPERADORA"), {operadora}).value(0).mid(0, 4),
              (QVariantList{titular, QStringLiteral("111111111"), QStringLiteral("ANA"), 500.0}));
    EXPECT_EQ(executa(QStringLiteral("CONSULT_PS_OPERADORA_TOTAL")), QVariantList{1});

    // One deletion clears the three levels and also the names kept by number in BENEFICIARIOS,
    // since nothing else uses them.
    executa(QStringLiteral("EXCLUI_PS_OPERADORA"), {operadora});
    EXPECT_EQ(conta(QStringLiteral("TB_PS_OPERADORA")) + conta(QStringLiteral("TB_PS_TITULAR")) +
                  conta(QStringLiteral("TB_PS_DEPENDENTE")) + conta(QStringLiteral("BENEFICIARIOS")),
              0);
}
} // namespace
