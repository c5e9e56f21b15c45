/*
 * Prints whole declarations to PDF and compares the text with lists of expected lines. A test
 * creates a declaration, inserts rows straight into the database through the helpers, calls
 * imprime() and checks the lines returned and the pages kept in m_paginas. Helpers that refer to
 * the last item or source look up the highest key at the moment their statement runs, so the order
 * of inserts decides which row is meant. The tests that compare printed layouts are skipped where
 * the default printer is not the PDF one.
 */
#include "reports/declaracao/RelatoDeclaracao.h"

#include "RelatorioTexto.h"
#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "editing/DeclaracaoTeste.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/LeituraPdf.h"
#include "shell/mensagens/FormMessageZelm.h"

#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {
class RelatoDeclaracaoTest : public TesteDeclaracao
{
protected:
    // The clock is fixed so that a printed date or time cannot vary between runs, and the PDF
    // folder is pointed at a temporary one, where imprime() looks for the file.
    RelatoDeclaracaoTest()
    {
        Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
        TArquivoIni(PastaPrograma::arquivoConfiguracao())
            .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"), m_pdfs.path());
    }
    // Clock and message answers are shared by the whole process and would otherwise carry over
    // into the next test.
    ~RelatoDeclaracaoTest() override
    {
        Relogio::fixa(QDateTime());
        TFormMessageZelm::LimpaRespostas();
    }

    // Updates the name if the kind and number already exist, so several rows can share a
    // beneficiary; the last name given stays.
    static void beneficiario(const char *tipo, const char *ni, const char *nome)
    {
        executa(QStringLiteral("UPDATE OR INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                               "VALUES (?, ?, ?) MATCHING (IN_PF_PJ, NR_PF_PJ)"),
                {QString::fromLatin1(tipo), QString::fromLatin1(ni), QString::fromUtf8(nome)});
    }

    // An item of the source with the given amounts (column = reais).
    static void item(const QString &fonte, const char *codigo, const char *tipo, const char *ni,
                     const char *nome, const QList<std::pair<const char *, double>> &valores = {})
    {
        // The name goes in with the item: the report takes names from this table, and accumulated
        // income without one is left out of it.
        beneficiario(tipo, ni, nome);
        QString colunas = QStringLiteral("ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ");
        // The source is SQL text placed in brackets, so it may be a plain key such as "1" or the
        // SELECT that fonte() returns.
        QString marcas = QStringLiteral("0, (%1), ?, ?, ?").arg(fonte);
        QVariantList parametros{QString::fromLatin1(codigo), QString::fromLatin1(tipo),
                                QString::fromLatin1(ni)};
        // Column, mark and parameter grow together, which keeps the bound values in step with the
        // names. {"VL_RENDIME_JAN", 10.0} adds ", VL_RENDIME_JAN", ", ?" and 10.0. Column names
        // become part of the SQL and must come from the test itself.
        for (const auto &[coluna, valor] : valores) {
            colunas += QStringLiteral(", ") + QLatin1String(coluna);
            marcas += QStringLiteral(", ?");
            parametros << valor;
        }
        executa(QStringLiteral("INSERT INTO ZELM_ITENS (%1) VALUES (%2)").arg(colunas, marcas), parametros);
    }

    // The suspended or exempt row of the last item.
    static void doUltimo(const char *tabela, const QList<std::pair<const char *, QVariant>> &valores)
    {
        QString colunas = QStringLiteral("E_ZELM_ITEM_DK");
        // Resolved when the insert runs, so the call must come before another item is added, or
        // the row attaches to that one.
        QString marcas = QStringLiteral("(SELECT MAX(ZELM_ITEM_DK) FROM ZELM_ITENS)");
        QVariantList parametros;
        for (const auto &[coluna, valor] : valores) {
            colunas += QStringLiteral(", ") + QLatin1String(coluna);
            marcas += QStringLiteral(", ?");
            parametros << valor;
        }
        executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(tabela), colunas, marcas),
                parametros);
    }

    // Answers a SELECT for the newest source, not its key. It must be used before a further source
    // is inserted. Type 1 is a process, with its number passed as ni. Without a lawyer list,
    // value() yields null variants and the three lawyer columns become NULL.
    static QString fonte(int tipo, const char *ni, const char *nome, const QVariantList &advogado = {})
    {
        executa(QStringLiteral(
                    "INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, TIPO_PROCESSO, "
                    "IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO) VALUES (0, ?, '2', ?, ?, ?, ?, ?, ?)"),
                {tipo, QString::fromLatin1(ni), QString::fromUtf8(nome), tipo == 1 ? 2 : 0, advogado.value(0),
                 advogado.value(1), advogado.value(2)});
        return QStringLiteral("SELECT MAX(FONTE_DK) FROM FONTES");
    }

    // The beneficiary is a person in every call. A null advogado leaves both lawyer columns NULL
    // and adds no name row. The text of the nature is fixed, so it cannot tell two rows apart.
    static void rra(const char *tipo, const char *processo, const char *advogado, const char *cpf,
                    const char *nome, const QList<std::pair<const char *, double>> &valores)
    {
        beneficiario("1", cpf, nome);
        if (advogado != nullptr)
            beneficiario("1", advogado, "DRA LUCIA ADVOGADA");
        QString colunas =
            QStringLiteral("RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, RRA_PROCESSO, "
                           "IN_PF_PJ_ADVOGADO, NR_ADVOGADO");
        QString marcas = QStringLiteral("0, ?, '1', ?, 'SALARIOS ATRASADOS', ?, ?, ?");
        QVariantList parametros{QString::fromLatin1(tipo), QString::fromLatin1(cpf),
                                QString::fromLatin1(processo),
                                advogado ? QVariant(QStringLiteral("1")) : QVariant(),
                                advogado ? QVariant(QString::fromLatin1(advogado)) : QVariant()};
        for (const auto &[coluna, valor] : valores) {
            colunas += QStringLiteral(", ") + QLatin1String(coluna);
            marcas += QStringLiteral(", ?");
            parametros << valor;
        }
        executa(QStringLiteral("INSERT INTO RRA_ITEM (%1) VALUES (%2)").arg(colunas, marcas), parametros);
    }

    // Prints the declaration to the PDF folder and answers its lines.
    QStringList imprime()
    {
        // The answer has to be queued before printing, which raises a message that nobody is there
        // to close.
        TFormMessageZelm::RespondeProximas({1});
        ImprimeDeclaracaoCompleta(*m_declaracao, catalogo(), false);
        const QString arquivo = UnicoArquivo(m_pdfs.path());
        m_paginas = PaginasPdf(arquivo);
        // Removed so that the next print in the same test again leaves a single file in the
        // folder; the page texts are already in m_paginas.
        QFile::remove(arquivo);
        return LinhasDasPaginas(m_paginas);
    }

    QTemporaryDir m_pdfs;
    QStringList m_paginas;
};

// A company's declaration with every part: its own items (a person with
// deductions, illness, suspended, compensated and exempt amounts and the
// 13th, a company), a fund and a process with their items, accumulated
// income of both kinds, payments abroad and a health plan.
TEST_F(RelatoDeclaracaoTest, EmpresaComTodasAsPartes)
{
    // With a real default printer the output would not reach the PDF folder, and there would be
    // nothing to read.
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    cria(cnpj());
    // Key of the declarant's own source, as opposed to the fund and process sources added below.
    const QString declarante = QStringLiteral("1");
    item(declarante, "0561", "1", "123456789", "ANA SOUZA",
         {{"VL_RENDIME_JAN", 1000.0},
          {"VL_RENDIME_13", 500.0},
          {"VL_DEDUCAO_PO_JAN", 110.0},
          {"VL_RETIDO_JAN", 100.0},
          {"VL_MOLESTIA_FEV", 200.0}});
    // Matched by number because item() takes numeric amounts only and cannot set the date.
    executa(QStringLiteral("UPDATE ZELM_ITENS SET DATA_LAUDO = '2015-02-10' WHERE E_NR_PF_PJ = '123456789'"));
    // Both rows belong to the person above and must be inserted before the company's item, which
    // then becomes the last one.
    doUltimo("JUDICIAIS", {{"VL_RENDIME_MAR", 300.0}, {"VL_DEPOSITO_MAR", 30.0}, {"VL_ANOATUAL_ABR", 20.0}});
    doUltimo("ISENTOS", {{"VL_RIP65_JAN", 10.0},
                         {"VL_ANUAL_OUTRO", 30.0},
                         {"VL_ANUAL_DESCOUTRO", QStringLiteral("AUXILIO")},
                         {"VL_ANUAL_LUCDIV", 40.0},
                         {"VL_ANUAL_TITSOC", 5.0}});
    // The deduction of 99 is stored on purpose: the report must not show it for a company, and the
    // count of deduction rows below relies on that.
    item(declarante, "1708", "2", "998887770001", "PRESTADORA LTDA",
         {{"VL_RENDIME_JAN", 2000.0}, {"VL_RETIDO_JAN", 30.0}, {"VL_DEDUCAO_PO_JAN", 99.0}});
    item(fonte(0, "556667770001", "FUNDO ALFA"), "3426", "2", "776665550001", "COTISTA SA",
         {{"VL_RENDIME_JUN", 1234567.89}});
    item(fonte(1, "0001234-55.2015", "",
               {QStringLiteral("1"), QStringLiteral("987654321"), QStringLiteral("DRA LUCIA ADVOGADA")}),
         "1895", "1", "111222333", "CARLOS LIMA", {{"VL_RENDIME_DEZ", 3000.0}, {"VL_RENDIME_13", 250.0}});
    // No source was added since the process, so the highest key still means it and both items
    // share one heading.
    item(QStringLiteral("SELECT MAX(FONTE_DK) FROM FONTES"), "1895", "2", "887776660001", "ESCRITORIO SA",
         {{"VL_RENDIME_NOV", 700.0}, {"VL_DEDUCAO_PO_NOV", 70.0}});
    rra("1", "PROC-1", "987654321", "222333444", "BEATRIZ COSTA",
        {{"VL_RENDIME_JAN", 800.0}, {"VL_RETIDO_JAN", 80.0}, {"QTDE_MESES_JAN", 2.5}});
    // A second row for the same process and person, with costs in another month, so the report has
    // to deal with two rows of one beneficiary.
    rra("1", "PROC-1", "987654321", "222333444", "BEATRIZ COSTA", {{"VL_CUSTAS_MAR", 15.0}});
    // The other kind of accumulated income, here with no lawyer.
    rra("2", "PROC-2", nullptr, "333444555", "DANIEL ROCHA", {{"VL_RENDIME_MAI", 600.0}});
    executa(QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_IN_BENEF_DISPENSA_NIF, "
                           "TREM_IN_PAIS_DISPENSA_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, "
                           "TREM_CD_REL_FONTE_BENEFICIARIO, TREM_NOME) "
                           "VALUES (0, 'NIF-77', 'N', 'N', 249, '2', 'abc', 'ACME CORP')"));
    // The payment takes the newest recipient, so it is inserted before the next recipient below.
    executa(QStringLiteral(
        "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
        "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
        "VALUES (0, (SELECT MAX(TREM_ID) FROM TB_REMESSA), '2015-07-15', '0473', 100, 10, "
        "1000, 150)"));
    // A recipient with no tax number, marked as exempt from giving one, and with no payment row.
    executa(QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_IN_BENEF_DISPENSA_NIF, "
                           "TREM_IN_PAIS_DISPENSA_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) "
                           "VALUES (0, '', 'S', 'N', 9999, '1', 'JOHN SMITH')"));
    beneficiario("2", "445556660001", "SAUDE BOA SA");
    executa(
        QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) "
                       "VALUES (0, '2', '445556660001', '123456')"));
    beneficiario("1", "555666777", "EDUARDO PAZ");
    executa(QStringLiteral(
        "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
        "VALUES (0, (SELECT MAX(TPO_ID) FROM TB_PS_OPERADORA), '1', '555666777', 1200)"));
    // Belongs to the newest holder, so it must come before the second holder, who is to have no
    // dependant.
    executa(QStringLiteral(
        "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_DT_NASC, TPD_TPRD_CD, TPD_NOME, "
        "TPD_VL_PAGO) VALUES (0, (SELECT MAX(TPT_ID) FROM TB_PS_TITULAR), '20100305', '06', "
        "'LIA PAZ', 300)"));
    beneficiario("1", "666777888", "FABIO SEM DEPENDENTES");
    executa(QStringLiteral(
        "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
        "VALUES (0, (SELECT MAX(TPO_ID) FROM TB_PS_OPERADORA), '1', '666777888', 700)"));

    const QStringList linhas = imprime();
    // An empty answer means no expected line is missing; otherwise it goes into the failure
    // message together with the full print.
    const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QStringLiteral("completa_empresa.txt")));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
    // A company beneficiary shows no deduction rows, even under a code
    // that admits them: the person's item of the declarant (taxable and
    // suspended) and of the process only.
    EXPECT_EQ(linhas.filter(QStringLiteral("Previdência oficial")).size(), 3);
    // The title block only on page 1.
    ASSERT_GT(m_paginas.size(), 3);
    EXPECT_TRUE(m_paginas[0].contains(QStringLiteral("Responsável pelo preenchimento")));
    // Starts at the second page: the declaration's title must be there, the block on who filled it
    // in must not.
    for (qsizetype i = 1; i < m_paginas.size(); ++i) {
        EXPECT_FALSE(m_paginas[i].contains(QStringLiteral("Responsável pelo preenchimento"))) << i;
        EXPECT_TRUE(m_paginas[i].contains(QStringLiteral("Declaração completa"))) << i;
    }
}

// A person's declaration with only a health plan: the page frame, then the
// plan; a holder without dependants prints no dependant titles.
TEST_F(RelatoDeclaracaoTest, PessoaSoComPlanoDeSaude)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    cria(cpf());
    beneficiario("2", "445556660001", "SAUDE BOA SA");
    executa(
        QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) "
                       "VALUES (0, '2', '445556660001', '987654')"));
    beneficiario("1", "666777888", "FABIO SEM DEPENDENTES");
    executa(QStringLiteral(
        "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
        "VALUES (0, (SELECT MAX(TPO_ID) FROM TB_PS_OPERADORA), '1', '666777888', 700)"));
    const QStringList linhas = imprime();
    const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QStringLiteral("completa_pessoa_plano.txt")));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
    // The holder has no dependant row, so even the column title must be absent.
    EXPECT_TRUE(linhas.filter(QStringLiteral("CPF do dependente")).isEmpty());
    EXPECT_EQ(m_paginas.size(), 1);
}

// The event line of a declaration in a special situation, under the
// title on every page, by the declarant's kind and the event's kind.
TEST_F(RelatoDeclaracaoTest, SituacaoEspecialNoCabecalho)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    // The number decides between person and company; the event type then picks the wording for a
    // person, 1 for an estate closed and 2 for leaving the country.
    struct Caso
    {
        QString ni;
        int16_t tipoEvento;
        const char *data;
        const char *linha;
    };
    const Caso casos[] = {
        {cpf(), 1, "15/06/2015", "Data do evento: 15/06/2015 - Encerramento de espólio"},
        {comDigitos(QStringLiteral("987654321")), 2, "01/12/2015",
         "Data do evento: 01/12/2015 - Saída definitiva do país"},
        {cnpj(), 0, "30/09/2015", "Data do evento: 30/09/2015 - Extinção"},
    };
    for (const Caso &caso : casos) {
        TZelm &declaracao = cria(caso.ni);
        declaracao.SetSituacaoEspecial(true);
        declaracao.SetTipoEvento(caso.tipoEvento);
        declaracao.SetDataEvento(QString::fromLatin1(caso.data));
        // The event fields are set on the object in memory, so the declaration is saved again
        // before it is printed.
        catalogo().SalvaDeclaracao(declaracao);
        // One item is enough to get a PDF; a declaration without data prints nothing.
        item(QStringLiteral("1"), "3208", "1", "123456789", "ANA SOUZA", {{"VL_RENDIME_JAN", 10.0}});
        const QStringList linhas = imprime();
        const QString esperada = QString::fromUtf8(caso.linha);
        // Counts lines holding the full text against the pages, so a three-page print needs three
        // of them.
        EXPECT_EQ(linhas.filter(esperada).size(), m_paginas.size()) << caso.linha << "\n"
                                                                    << linhas.join(u'\n').toStdString();
        // Counts by the label alone, which catches an extra event line with a different date or
        // wording.
        EXPECT_EQ(linhas.filter(QStringLiteral("Data do evento")).size(), m_paginas.size()) << caso.linha;
    }
}

// A company of nature 1 pays a pension exempt for serious illness under
// 0561: the illness row with its report date, the exempt rows, and the
// annual band with "Outros" only, since profits are not this nature's.
TEST_F(RelatoDeclaracaoTest, MolestiaGraveSemLucros)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    // The last argument is the nature of the company, which the profit rows depend on.
    cria(cnpj(), QStringLiteral("2015"), 1);
    item(QStringLiteral("1"), "0561", "1", "123456789", "ANA SOUZA",
         {{"VL_RENDIME_JAN", 900.0}, {"VL_MOLESTIA_MAR", 1500.25}, {"VL_MOLESTIA_13", 750.5}});
    // Needs no condition, since the declaration has a single item at this point.
    executa(QStringLiteral("UPDATE ZELM_ITENS SET DATA_LAUDO = '2014-11-20'"));
    // Profits (40.00) and payments to partners (5.00) are stored although this nature does not
    // show them. Without these amounts the two checks for absent rows at the end would prove
    // nothing.
    doUltimo("ISENTOS", {{"VL_ANUAL_OUTRO", 12.34},
                         {"VL_ANUAL_DESCOUTRO", QStringLiteral("INDENIZACAO")},
                         {"VL_ANUAL_LUCDIV", 40.0},
                         {"VL_ANUAL_TITSOC", 5.0}});

    const QStringList linhas = imprime();
    const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QStringLiteral("completa_molestia.txt")));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.filter(QStringLiteral("Lucros e dividendos")).isEmpty());
    EXPECT_TRUE(linhas.filter(QStringLiteral("titular ou sócio")).isEmpty());
}

// Each process heading names its lawyer by the lawyer's kind: a person, a
// law firm, or neither when the kind was never set.
TEST_F(RelatoDeclaracaoTest, ProcessosPorTipoDeAdvogado)
{
    if (ImpressoraPadrao() != NomeImpressoraPdf)
        GTEST_SKIP() << "this system has a printer";
    cria(cnpj());
    item(fonte(1, "0001111-11.2015", "",
               {QStringLiteral("1"), QStringLiteral("987654321"), QStringLiteral("DRA LUCIA ADVOGADA")}),
         "1895", "1", "111222333", "CARLOS LIMA", {{"VL_RENDIME_JAN", 100.0}});
    // Each fonte() call is evaluated before its item() body runs, so the SELECT it returns finds
    // the process just inserted.
    item(fonte(
             1, "0002222-22.2015", "",
             {QStringLiteral("2"), QStringLiteral("445556660001"), QStringLiteral("ESCRITORIO JURIDICO SA")}),
         "1895", "1", "222333444", "BEATRIZ COSTA", {{"VL_RENDIME_FEV", 200.0}});
    // No lawyer list, so kind, number and name are NULL and the heading has to do without them.
    item(fonte(1, "0003333-33.2015", ""), "1895", "1", "333444555", "DANIEL ROCHA",
         {{"VL_RENDIME_MAR", 300.0}});

    const QStringList linhas = imprime();
    const QString falta = FaltaEmOrdem(linhas, LinhasEsperadas(QStringLiteral("completa_advogados.txt")));
    EXPECT_TRUE(falta.isEmpty()) << falta.toStdString() << "\n---\n" << linhas.join(u'\n').toStdString();
}

// Nothing to print is said so, and no file is written; accumulated
// income whose every amount is zero is nothing to print either.
TEST_F(RelatoDeclaracaoTest, SemDadosAvisa)
{
    cria(cnpj());
    // The warning is a message too and needs its answer queued before the call.
    TFormMessageZelm::RespondeProximas({1});
    ImprimeDeclaracaoCompleta(*m_declaracao, catalogo(), false);
    EXPECT_TRUE(UnicoArquivo(m_pdfs.path()).isEmpty());

    // One row with an explicit zero and one with its amounts left unset: both must count as no
    // data.
    rra("1", "PROC-1", nullptr, "222333444", "BEATRIZ COSTA", {{"VL_RENDIME_JAN", 0.0}});
    rra("2", "PROC-2", nullptr, "333444555", "DANIEL ROCHA", {});
    TFormMessageZelm::RespondeProximas({1});
    ImprimeDeclaracaoCompleta(*m_declaracao, catalogo(), false);
    EXPECT_TRUE(UnicoArquivo(m_pdfs.path()).isEmpty());
    // The record covers both runs, as nothing clears it in between, hence two warnings and not
    // one.
    const auto &respondidas = TFormMessageZelm::MensagensRespondidas();
    EXPECT_EQ(std::count_if(respondidas.begin(), respondidas.end(),
                            [](const auto &m) { return m.texto == u"Não existem dados a serem impressos."; }),
              2);
}

// Accumulated income of a beneficiary without a name row is left out, as
// the totals by code leave it out.
TEST_F(RelatoDeclaracaoTest, RraSemNomeDeBeneficiarioFicaDeFora)
{
    cria(cnpj());
    rra("1", "PROC-1", nullptr, "222333444", "BEATRIZ COSTA", {{"VL_RENDIME_JAN", 800.0}});
    // Inserted directly because rra() would also create the name row that this case must lack.
    executa(QStringLiteral(
        "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, "
        "RRA_PROCESSO, VL_RENDIME_JAN) VALUES (0, '1', '1', '444555666', 'X', 'PROC-1', 900)"));
    const QStringList linhas = imprime();
    // Shows that the print did take place, so the missing number below is a real omission. The
    // search uses the nine stored digits as printed, with dots and without check digits.
    EXPECT_FALSE(linhas.filter(QStringLiteral("222.333.444")).isEmpty()) << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.filter(QStringLiteral("444.555.666")).isEmpty()) << linhas.join(u'\n').toStdString();
}

// Both figures agree with taking 124 off the width and sharing the rest among 13 columns: 1047 -
// 124 = 923 = 13 x 71, and 124 leaves nothing to share.
TEST(RelatoDeclaracaoColunas, LarguraDasColunasMensais)
{
    EXPECT_EQ(TFoRelatoDeclaracaoDed::LarguraColuna(1047), 71);
    EXPECT_EQ(TFoRelatoDeclaracaoDed::LarguraColuna(124), 0);
}
} // namespace
