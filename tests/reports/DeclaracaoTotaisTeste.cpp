/*
 * Fills a declaration by direct SQL for the totals and beneficiary-list reports, then prints a
 * report and reads it back as text. Rows hang together by the highest key: suspended and exempt
 * rows join the newest item, and payment values join the newest remittance, so the order of calls
 * decides what belongs to what. The printing helper takes any report as a function, keeps the
 * pages in members for later checks and clears the file away so that another report can follow.
 */
#include "DeclaracaoTotaisTeste.h"

#include "RelatorioTexto.h"
#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "shell/impressao/LeituraPdf.h"
#include "shell/mensagens/FormMessageZelm.h"

#include <QFile>

TesteDeclaracaoTotais::TesteDeclaracaoTotais()
{
    // The clock is shared by the whole program, so the destructor has to reset it for the tests
    // that follow.
    Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
    TArquivoIni(PastaPrograma::arquivoConfiguracao())
        .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"), m_pdfs.path());
}

TesteDeclaracaoTotais::~TesteDeclaracaoTotais()
{
    Relogio::fixa(QDateTime());
    TFormMessageZelm::LimpaRespostas();
}

void TesteDeclaracaoTotais::beneficiario(const char *tipo, const char *ni, const char *nome)
{
    // Repeated calls for the same kind and number update one row, and the last name given stays.
    // This lets items and accumulated income name the same person freely.
    executa(QStringLiteral("UPDATE OR INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                           "VALUES (?, ?, ?) MATCHING (IN_PF_PJ, NR_PF_PJ)"),
            {QString::fromLatin1(tipo), QString::fromLatin1(ni), QString::fromUtf8(nome)});
}

void TesteDeclaracaoTotais::item(const QString &fonte, const char *codigo, const char *tipo, const char *ni,
                                 const char *nome, const Valores &valores)
{
    beneficiario(tipo, ni, nome);
    QString colunas = QStringLiteral("ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ");
    // The source goes into the SQL text in parentheses, so a plain key such as 1 and a SELECT both
    // work as a single value. It is not bound as a parameter.
    QString marcas = QStringLiteral("0, (%1), ?, ?, ?").arg(fonte);
    QVariantList parametros{QString::fromLatin1(codigo), QString::fromLatin1(tipo), QString::fromLatin1(ni)};
    for (const auto &[coluna, valor] : valores) {
        colunas += QStringLiteral(", ") + QLatin1String(coluna);
        marcas += QStringLiteral(", ?");
        parametros << valor;
    }
    executa(QStringLiteral("INSERT INTO ZELM_ITENS (%1) VALUES (%2)").arg(colunas, marcas), parametros);
}

void TesteDeclaracaoTotais::doUltimo(const char *tabela,
                                     const QList<std::pair<const char *, QVariant>> &valores)
{
    QString colunas = QStringLiteral("E_ZELM_ITEM_DK");
    // Takes the newest item at the moment of the insert, so call this straight after the item it
    // belongs to; another item in between would receive the row instead.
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

QString TesteDeclaracaoTotais::fonte(int tipo, const char *ni, const char *nome, int tribunal,
                                     const QVariantList &advogado)
{
    // With no lawyer the list is empty, and value() answers a null variant for each of the three
    // lawyer columns instead of failing on the index.
    executa(QStringLiteral(
                "INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, TIPO_PROCESSO, "
                "IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO) VALUES (0, ?, '2', ?, ?, ?, ?, ?, ?)"),
            {tipo, QString::fromLatin1(ni), QString::fromUtf8(nome), tribunal, advogado.value(0),
             advogado.value(1), advogado.value(2)});
    // Answers the query's text, not a key. It runs later, inside the item's insert, so adding
    // another source before using it would make it point to that one.
    return QStringLiteral("SELECT MAX(FONTE_DK) FROM FONTES");
}

void TesteDeclaracaoTotais::rra(const char *tipo, const char *processo, const char *advogado, const char *cpf,
                                const char *nome, const Valores &valores)
{
    // A null name skips the beneficiary row but still writes the income row, which gives a test an
    // income without a name.
    if (nome != nullptr)
        beneficiario("1", cpf, nome);
    // The length of the number decides the kind: the nine digits of 987654321 give 1, and a
    // twelve-digit number gives 2. The same rule sets the lawyer's kind in the income row below,
    // so the two must agree.
    if (advogado != nullptr)
        beneficiario(strlen(advogado) == 9 ? "1" : "2", advogado, "DRA LUCIA ADVOGADA");
    QString colunas = QStringLiteral("RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, RRA_PROCESSO, "
                                     "IN_PF_PJ_ADVOGADO, NR_ADVOGADO");
    QString marcas = QStringLiteral("0, ?, '1', ?, 'SALARIOS ATRASADOS', ?, ?, ?");
    const bool cpfAdvogado = advogado != nullptr && strlen(advogado) == 9;
    // Order follows the marks: type, person, process, lawyer's kind, lawyer's number. Without a
    // lawyer the last two are null.
    QVariantList parametros{
        QString::fromLatin1(tipo), QString::fromLatin1(cpf), QString::fromLatin1(processo),
        advogado ? QVariant(cpfAdvogado ? QStringLiteral("1") : QStringLiteral("2")) : QVariant(),
        advogado ? QVariant(QString::fromLatin1(advogado)) : QVariant()};
    for (const auto &[coluna, valor] : valores) {
        colunas += QStringLiteral(", ") + QLatin1String(coluna);
        marcas += QStringLiteral(", ?");
        parametros << valor;
    }
    executa(QStringLiteral("INSERT INTO RRA_ITEM (%1) VALUES (%2)").arg(colunas, marcas), parametros);
}

void TesteDeclaracaoTotais::remessa(const char *nif, const char *nome, const char *tipo, const char *ni)
{
    // A null number is stored as a null value, for a beneficiary abroad known by the foreign
    // number alone.
    executa(QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_IN_BENEF_DISPENSA_NIF, "
                           "TREM_IN_PAIS_DISPENSA_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, "
                           "TREM_CD_REL_FONTE_BENEFICIARIO, TREM_NOME, TREM_NI) "
                           "VALUES (0, ?, 'N', 'N', 249, ?, 'abc', ?, ?)"),
            {QString::fromLatin1(nif), QString::fromLatin1(tipo), QString::fromUtf8(nome),
             ni ? QVariant(QString::fromLatin1(ni)) : QVariant()});
}

void TesteDeclaracaoTotais::valorRemessa(const char *data, const char *codigo, double rendimento, double irrf)
{
    // Attaches to the newest remittance, so the remittance must be written first and its values
    // before the next one.
    executa(QStringLiteral(
                "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, "
                "TVRE_VL_IRRF) VALUES (0, (SELECT MAX(TREM_ID) FROM TB_REMESSA), ?, ?, 100, 10, ?, ?)"),
            {QString::fromLatin1(data), QString::fromLatin1(codigo), rendimento, irrf});
}

void TesteDeclaracaoTotais::criaEmpresaCompleta()
{
    cria(cnpj());
    const QString declarante = QStringLiteral("1");
    // 0561: a person with deductions, illness, the 13th, suspended,
    // compensated and exempt amounts; a second person with exempt only.
    item(declarante, "0561", "1", "123456789", "ANA SOUZA",
         {{"VL_RENDIME_JAN", 1000.0},
          {"VL_RENDIME_13", 500.0},
          {"VL_DEDUCAO_PO_JAN", 110.0},
          {"VL_RETIDO_JAN", 100.0},
          {"VL_MOLESTIA_FEV", 200.0}});
    // The flag is text and the item's amounts are doubles, so it is set apart. The match is on the
    // number alone and would reach any item this person already had.
    executa(QStringLiteral("UPDATE ZELM_ITENS SET IN_MOLESTIA = 'S' WHERE E_NR_PF_PJ = '123456789'"));
    doUltimo("JUDICIAIS", {{"VL_RENDIME_MAR", 300.0}, {"VL_DEPOSITO_MAR", 30.0}, {"VL_ANOATUAL_ABR", 20.0}});
    // The description among the amounts is why this helper takes variants where the item helper
    // takes doubles.
    doUltimo("ISENTOS", {{"VL_RIP65_JAN", 10.0},
                         {"VL_BOLSA_13", 45.0},
                         {"VL_ANUAL_OUTRO", 30.0},
                         {"VL_ANUAL_DESCOUTRO", QStringLiteral("AUXILIO")}});
    // No amounts of its own: the exempt row that follows carries this person's only value.
    item(declarante, "0561", "1", "234567890", "BRUNO ISENTO");
    doUltimo("ISENTOS", {{"VL_DAC_MAI", 70.0}});
    // 0588 with a World Cup volunteer; 3208 a company beneficiary.
    item(declarante, "0588", "1", "345678901", "CARLA VOLUNTARIA", {{"VL_RENDIME_JUN", 400.0}});
    doUltimo("ISENTOS", {{"VL_COPA_JUN", 25.0}});
    item(declarante, "3208", "2", "998887770001", "ALUGUEIS LTDA",
         {{"VL_RENDIME_JAN", 2000.0}, {"VL_RETIDO_JAN", 30.0}});
    // 5928: no deduction lines.
    item(declarante, "5928", "1", "456789012", "DIEGO RESGATE",
         {{"VL_RENDIME_MAR", 800.0}, {"VL_DEDUCAO_PO_MAR", 80.0}, {"VL_RETIDO_MAR", 8.0}});

    // The source is written while the arguments are evaluated, before the item's insert runs, so
    // its subquery finds this fund.
    item(fonte(0, "556667770001", "FUNDO ALFA"), "6904", "1", "567890123", "ELISA COTISTA",
         {{"VL_RENDIME_JUN", 1234.56}, {"VL_RETIDO_JUN", 12.34}});
    item(fonte(1, "0001234-55.2015", "", 1,
               {QStringLiteral("1"), QStringLiteral("987654321"), QStringLiteral("DRA LUCIA ADVOGADA")}),
         "5565", "1", "111222333", "CARLOS LIMA", {{"VL_RENDIME_DEZ", 3000.0}, {"VL_RETIDO_DEZ", 300.0}});
    doUltimo("JUDICIAIS", {{"VL_ANOANTERIOR_DEZ", 150.0}});
    item(fonte(1, "0005678-11.2015", "", 2,
               {QStringLiteral("2"), QStringLiteral("776665550001"), QStringLiteral("ADVOCACIA SA")}),
         "5565", "2", "887776660001", "ESCRITORIO SA", {{"VL_RENDIME_NOV", 700.0}});
    item(fonte(1, "0009999-00.2015", "", 3), "5565", "1", "222333444", "FABIO ESTADUAL",
         {{"VL_RENDIME_OUT", 100.0}});

    rra("1", "PROC-1", "987654321", "333444555", "BEATRIZ COSTA",
        {{"VL_RENDIME_JAN", 800.0}, {"VL_RETIDO_JAN", 80.0}, {"QTDE_MESES_JAN", 2.5}});
    // Same process, lawyer and person as the row above, but with costs in March instead of income
    // in January, so one person's process is spread over two rows.
    rra("1", "PROC-1", "987654321", "333444555", "BEATRIZ COSTA",
        {{"VL_CUSTAS_MAR", 15.0}, {"QTDE_MESES_MAR", 1.0}});
    rra("2", "PROC-2", nullptr, "444555666", "DANIEL ROCHA", {{"VL_RENDIME_MAI", 600.0}});
    // Without a name row: left out.
    rra("2", "PROC-3", nullptr, "555666777", nullptr, {{"VL_RENDIME_MAI", 999.0}});

    remessa("NIF-77", "ACME CORP", "2", nullptr);
    valorRemessa("2015-07-15", "0473", 1000, 150);
    // Both values belong to the first remittance, which adds up to 1500 paid and 225 withheld
    // under 0473; the second has 300 and 45 under 0422.
    valorRemessa("2015-07-20", "0473", 500, 75);
    remessa("NIF-88", "JOHN SMITH", "1", "123456789");
    valorRemessa("2015-08-01", "0422", 300, 45);
}

QStringList TesteDeclaracaoTotais::imprime(const std::function<void()> &imprime)
{
    // The answer must be queued before the report runs, because the message comes up during the
    // run.
    TFormMessageZelm::RespondeProximas({1});
    imprime();
    const QString arquivo = UnicoArquivo(m_pdfs.path());
    // If no single file is found, the pages are empty and the count is 0, so a test sees missing
    // text rather than the previous report's pages.
    m_paginas = arquivo.isEmpty() ? QStringList() : PaginasPdf(arquivo);
    m_paginasPdf = arquivo.isEmpty() ? 0 : ContaPaginasPdf(arquivo);
    // Leaves the folder empty for the next call, which again looks for exactly one file.
    QFile::remove(arquivo);
    return LinhasDasPaginas(m_paginas);
}
