/*
 * Fills a test declaration with rows written straight into its database, then prints reports from
 * it and reads their pages back as text. Small methods each write one kind of row, and three
 * larger ones combine them into a full company, a simple person and a company with its fields at
 * their limits. Those three begin with cria, which supplies the declaration that the rows go into.
 * Several rows find their parent through the highest key so far, so the order of calls matters.
 * The constructor fixes the clock and the PDF folder that imprimePaginas later reads.
 */
#include "MensalResumoFixture.h"

#include "RelatorioTexto.h"
#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "shell/impressao/LeituraPdf.h"
#include "shell/mensagens/FormMessageZelm.h"

#include <QFile>

#include <list>

namespace {
// Columns and parameters of an insert, the fixed ones first.
void insere(const QString &tabela, QString colunas, QString marcas, QVariantList parametros,
            const MensalResumoFixture::Valores &valores,
            const std::function<void(const QString &, const QVariantList &)> &executa)
{
    // Column names, marks and parameters grow together, so each question mark meets its own value.
    // Fixed marks may also hold literals or sub-selects, which take no parameter. Column names
    // enter the SQL as plain text; values are bound.
    for (const auto &[coluna, valor] : valores) {
        colunas += QStringLiteral(", ") + QLatin1String(coluna);
        marcas += QStringLiteral(", ?");
        parametros << valor;
    }
    // The three texts are replaced in one pass, so a percent sign and digit inside one of them
    // would not be taken for a place to fill.
    executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas, marcas), parametros);
}
} // namespace

MensalResumoFixture::MensalResumoFixture()
{
    // Reports that print the date or time give the same text on each run; the day lies in the year
    // after the 2015 payments used below.
    Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
    // Printed files go to the fixture's own folder, the one imprimePaginas searches.
    TArquivoIni(PastaPrograma::arquivoConfiguracao())
        .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"), m_pdfs.path());
}

MensalResumoFixture::~MensalResumoFixture()
{
    // The clock and the prepared answers are shared by the whole test program, so what one test
    // set or left unused must not reach the next.
    Relogio::fixa(QDateTime());
    TFormMessageZelm::LimpaRespostas();
}

// A second call with the same type and number replaces the name instead of adding a row. This lets
// one person have both an item and an accumulated income, as BRUNO LIMA does in empresaCompleta.
void MensalResumoFixture::beneficiario(const char *tipo, const char *ni, const char *nome)
{
    executa(QStringLiteral("UPDATE OR INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                           "VALUES (?, ?, ?) MATCHING (IN_PF_PJ, NR_PF_PJ)"),
            {QString::fromLatin1(tipo), QString::fromLatin1(ni), QString::fromUtf8(nome)});
}

// The source is SQL text, placed in parentheses: "1" becomes (1), the declarant, and what fonte()
// returns becomes a sub-select. It therefore must yield a single key.
void MensalResumoFixture::item(const QString &fonte, const char *codigo, const char *tipo, const char *ni,
                               const char *nome, const Valores &valores)
{
    // The item row holds just the type and number; the name lives in BENEFICIARIOS.
    beneficiario(tipo, ni, nome);
    // The key is sent as 0 and the database is relied on to give the real one, which doUltimo then
    // finds as the highest.
    insere(QStringLiteral("ZELM_ITENS"),
           QStringLiteral("ZELM_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ"),
           QStringLiteral("0, (%1), ?, ?, ?").arg(fonte),
           {QString::fromLatin1(codigo), QString::fromLatin1(tipo), QString::fromLatin1(ni)}, valores,
           [](const QString &sql, const QVariantList &p) { executa(sql, p); });
}

// Adds a row that belongs to the item with the highest key, so it must be called after its item
// and before the next one. Several tables may be filled for the same item in a row.
void MensalResumoFixture::doUltimo(const char *tabela, const Valores &valores)
{
    insere(QLatin1String(tabela), QStringLiteral("E_ZELM_ITEM_DK"),
           QStringLiteral("(SELECT MAX(ZELM_ITEM_DK) FROM ZELM_ITENS)"), {}, valores,
           [](const QString &sql, const QVariantList &p) { executa(sql, p); });
}

// Returns a query for the source's key, not the key itself, ready to be passed to item(). Two
// sources with one number would make that query give two rows, so numbers must differ within a
// declaration.
QString MensalResumoFixture::fonte(int tipo, const char *ni, const char *nome, int justica,
                                   const QVariantList &advogado)
{
    // Asking the list for a missing place gives an empty variant, so a source without a lawyer
    // stores nulls in the three lawyer columns.
    executa(QStringLiteral(
                "INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, TIPO_PROCESSO, "
                "IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO) VALUES (0, ?, '2', ?, ?, ?, ?, ?, ?)"),
            {tipo, QString::fromLatin1(ni), QString::fromUtf8(nome), justica, advogado.value(0),
             advogado.value(1), advogado.value(2)});
    // The number is written into the SQL between quotes, not bound, because the text is later
    // embedded in another insert; it must hold no apostrophe.
    return QStringLiteral("SELECT FONTE_DK FROM FONTES WHERE NR_PF_PJ = '%1'").arg(QString::fromLatin1(ni));
}

// The beneficiary is stored as type 1 in both tables, while tipo concerns the accumulated income
// itself. The nature is a fixed text, which valoresExtremos overwrites for one row.
void MensalResumoFixture::rra(const char *tipo, const char *cpf, const char *nome, const Valores &valores)
{
    beneficiario("1", cpf, nome);
    insere(QStringLiteral("RRA_ITEM"),
           QStringLiteral("RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA"),
           QStringLiteral("0, ?, '1', ?, 'SALARIOS ATRASADOS'"),
           {QString::fromLatin1(tipo), QString::fromLatin1(cpf)}, valores,
           [](const QString &sql, const QVariantList &p) { executa(sql, p); });
}

// Returns the new row's key, since valorRemessa needs it and payments of two remittances may be
// written in turns.
int MensalResumoFixture::remessa(const char *tipo, const char *nome)
{
    executa(QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_IN_BENEF_DISPENSA_NIF, "
                           "TREM_IN_PAIS_DISPENSA_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) "
                           "VALUES (0, 'NIF', 'N', 'N', 249, ?, ?)"),
            {QString::fromLatin1(tipo), QString::fromUtf8(nome)});
    Transacao transacao(*TColecao::ObtemBancoDeclaracao());
    Comando maior(transacao, QStringLiteral("SELECT MAX(TREM_ID) FROM TB_REMESSA"));
    maior.abre();
    // A MAX without grouping gives one row even on an empty table, so the step to it needs no
    // test.
    maior.proximo();
    return static_cast<int>(maior.inteiro(0));
}

// The date is a variant so that an empty one can be passed, leaving the payment without a date.
void MensalResumoFixture::valorRemessa(int remessa, const char *codigo, const QVariant &data, double pago,
                                       double irrf, int tipo, int forma)
{
    executa(QStringLiteral(
                "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) "
                "VALUES (0, ?, ?, ?, ?, ?, ?, ?)"),
            {remessa, data, QString::fromLatin1(codigo), tipo, forma, pago, irrf});
}

// Operator, holder and dependent are written in that order because each of the last two looks up
// the highest key of the one before. The names of operator and holder go to BENEFICIARIOS under
// the same numbers.
void MensalResumoFixture::planoSaude(double titular, double dependente)
{
    beneficiario("2", "445556660001", "SAUDE BOA SA");
    executa(
        QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) "
                       "VALUES (0, '2', '445556660001', '123456')"));
    beneficiario("1", "555666777", "EDUARDO PAZ");
    executa(QStringLiteral(
                "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
                "VALUES (0, (SELECT MAX(TPO_ID) FROM TB_PS_OPERADORA), '1', '555666777', ?)"),
            {titular});
    executa(QStringLiteral(
                "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_DT_NASC, TPD_TPRD_CD, TPD_NOME, "
                "TPD_VL_PAGO) VALUES (0, (SELECT MAX(TPT_ID) FROM TB_PS_TITULAR), '20100305', '06', "
                "'LIA PAZ', ?)"),
            {dependente});
}

// One declaration with something for each section the reports may show: items of the declarant, a
// fund and four processes, accumulated incomes of both types, payments abroad and a health plan.
void MensalResumoFixture::empresaCompleta()
{
    TZelm &declaracao = cria(cnpj());
    declaracao.SetCopa(true);
    // The flag was set after cria made the declaration, so the declaration is stored again.
    catalogo().GravaCatalogo(declaracao);
    const QString declarante = QStringLiteral("1");
    item(declarante, "0561", "1", "123456789", "ANA SOUZA",
         {{"VL_RENDIME_JAN", 1000.0},
          {"VL_RENDIME_FEV", 1000.0},
          {"VL_RENDIME_13", 500.0},
          {"VL_RETIDO_JAN", 100.0},
          {"VL_DEDUCAO_PO_JAN", 110.0},
          {"VL_MOLESTIA_FEV", 200.0}});
    // Both this row and the exempt one after it belong to ANA SOUZA's item, the last one written.
    doUltimo("JUDICIAIS", {{"VL_RENDIME_MAR", 300.0},
                           {"VL_RETIDO_MAR", 30.0},
                           {"VL_DEPOSITO_MAR", 30.0},
                           {"VL_ANOATUAL_ABR", 20.0},
                           {"VL_ANOANTERIOR_13", 5.0}});
    doUltimo("ISENTOS", {{"VL_RIP65_JAN", 10.0},
                         {"VL_RIP65_13", 10.0},
                         {"VL_BOLSA_MAI", 50.0},
                         {"VL_DAC_JUN", 60.0},
                         {"VL_PDV_JUL", 70.0},
                         {"VL_AP_AGO", 80.0},
                         {"VL_COMP_APO_SET", 9.0},
                         {"VL_ANUAL_OUTRO", 30.0},
                         {"VL_ANUAL_LUCDIV", 40.0},
                         {"VL_ANUAL_TITSOC", 5.0}});
    // Shares code 0561 with the item above, so totals must add up to the cent: 1000.00 + 2000.05 =
    // 3000.05 in January and 500.00 + 0.10 = 500.10 for the thirteenth.
    item(declarante, "0561", "1", "222333444", "BRUNO LIMA",
         {{"VL_RENDIME_JAN", 2000.05}, {"VL_RENDIME_13", 0.1}});
    item(declarante, "0588", "1", "333444555", "CARLA DIAS",
         {{"VL_RENDIME_MAR", 500.0}, {"VL_RENDIME_13", 77.0}});
    doUltimo("ISENTOS", {{"VL_COPA_MAR", 25.0}});
    item(declarante, "3208", "1", "444555666", "DAVI COSTA",
         {{"VL_RENDIME_ABR", 800.0}, {"VL_RETIDO_ABR", 12.0}});
    item(declarante, "5565", "1", "555666777", "EDUARDO PAZ",
         {{"VL_RENDIME_MAI", 400.0}, {"VL_DEDUCAO_PO_MAI", 40.0}, {"VL_MOLESTIA_MAI", 100.0}});
    item(declarante, "5928", "1", "666777888", "FABIO SOUZA",
         {{"VL_RENDIME_JUN", 900.0}, {"VL_MOLESTIA_JUN", 90.0}});
    item(declarante, "6904", "2", "776665550001", "GAMA LTDA",
         {{"VL_RENDIME_JUL", 1500.0}, {"VL_DEDUCAO_PP_JUL", 1.0}});

    item(fonte(0, "556667770001", "FUNDO ALFA"), "3426", "2", "887776660001", "COTISTA SA",
         {{"VL_RENDIME_JUN", 1234.56}, {"VL_RETIDO_JUN", 12.34}});
    // The inner call runs before the body of item(), so the process exists when the item's
    // sub-select looks for it. The four processes differ in kind of justice or in lawyer: a
    // person, none, a company, none.
    item(fonte(1, "0001234-55.2015", "", 1,
               {QStringLiteral("1"), QStringLiteral("987654321"), QStringLiteral("DRA LUCIA")}),
         "5928", "1", "111222333", "HELENA REIS", {{"VL_RENDIME_DEZ", 3000.0}, {"VL_RENDIME_13", 250.0}});
    doUltimo("JUDICIAIS", {{"VL_RENDIME_DEZ", 100.0}, {"VL_RETIDO_DEZ", 10.0}, {"VL_ANOATUAL_DEZ", 7.0}});
    // Same code and kind of justice as the process above but another number, so a report has two
    // processes to keep apart.
    item(fonte(1, "0009999-11.2015", "", 1), "5928", "1", "121212121", "IGOR NUNES",
         {{"VL_RENDIME_NOV", 1000.0}});
    doUltimo("JUDICIAIS", {{"VL_RENDIME_NOV", 200.0}, {"VL_RETIDO_NOV", 20.0}, {"VL_ANOATUAL_NOV", 3.0}});
    item(fonte(1, "0005555-22.2015", "", 2,
               {QStringLiteral("2"), QStringLiteral("998887770001"), QStringLiteral("ADVOCACIA SILVA")}),
         "5936", "1", "131313131", "JULIA ALVES", {{"VL_RENDIME_OUT", 600.0}, {"VL_RETIDO_OUT", 6.0}});
    item(fonte(1, "0007777-33.2015", "", 3), "1895", "1", "141414141", "KAIO MOTA",
         {{"VL_RENDIME_SET", 450.0}});

    rra("1", "222333444", "BRUNO LIMA",
        {{"VL_RENDIME_JAN", 800.0}, {"VL_RETIDO_JAN", 80.0}, {"QTDE_MESES_JAN", 2.5}});
    // With BRUNO LIMA's 800.00, January of type 1 comes to 800.30.
    rra("1", "151515151", "LUCAS PRADO", {{"VL_RENDIME_JAN", 0.3}, {"VL_CUSTAS_MAR", 15.0}});
    rra("2", "161616161", "MARIA ROCHA", {{"VL_RENDIME_MAI", 600.0}, {"VL_MOLESTIA_MAI", 60.0}});

    const int acme = remessa("2", "ACME CORP");
    const int john = remessa("1", "JOHN SMITH");
    // Code 0473 is split between two people and written out of order: July takes 1000.00 + 500.00
    // = 1500.00, with 225.00 withheld, while 200.00 has no date and so no month, though it still
    // counts in the code's 1700.00.
    valorRemessa(acme, "0473", QDate(2015, 7, 15), 1000.0, 150.0);
    valorRemessa(john, "0473", QVariant(), 200.0, 30.0);
    valorRemessa(acme, "0473", QDate(2015, 7, 20), 500.0, 75.0);
    valorRemessa(acme, "0422", QDate(2015, 8, 1), 300.0, 45.0);
    valorRemessa(john, "9999", QDate(2015, 9, 1), 111.0, 11.0);

    planoSaude(1200.0, 300.0);
}

// A person as declarant with two items and no fund, process, accumulated income, payment abroad or
// health plan, for the shorter form of a report.
void MensalResumoFixture::pessoaSimples()
{
    cria(cpf());
    const QString declarante = QStringLiteral("1");
    item(declarante, "0588", "1", "333444555", "CARLA DIAS", {{"VL_RENDIME_MAR", 500.0}});
    doUltimo("ISENTOS", {{"VL_COPA_MAR", 25.0}, {"VL_ANUAL_OUTRO", 8.0}});
    item(declarante, "3208", "1", "444555666", "DAVI COSTA", {{"VL_RENDIME_ABR", 800.0}});
}

// Builds a text of exactly tamanho characters that starts with inicio and has spaces where a line
// may break.
QString MensalResumoFixture::TextoLongo(const QString &inicio, int tamanho)
{
    static const QStringList palavras = {"MARIA",  "DA",        "CONCEICAO",   "APARECIDA", "DOS",
                                         "SANTOS", "WANDERLEY", "MAXIMILIANO", "QUEIROZ"};
    QString texto = inicio;
    // Adds whole words, starting over after the ninth, until the length is reached or passed; a
    // start already long enough gets none.
    for (int i = 0; texto.size() < tamanho; ++i)
        texto += u' ' + palavras.at(i % palavras.size());
    // The cut may fall just after a space, which is dropped and made up with W. For "ANA" and 10,
    // "ANA MARIA DA" is cut to "ANA MARIA " and becomes "ANA MARIAW", so no blank at the end
    // shortens the visible text.
    return texto.left(tamanho).trimmed().leftJustified(tamanho, u'W');
}

// Puts the largest amount and long texts in the fields that reports print, so that texts too wide
// for their place show up. Totals add several such amounts and grow wider still.
void MensalResumoFixture::valoresExtremos()
{
    // 99.999.999.999,99
    const double maior = Dinheiro::maximo().emReais();
    TZelm &declaracao = cria(cnpj());
    declaracao.GetContribuinte().Nome().SetTexto(TextoLongo(QStringLiteral("EMPRESA")));
    declaracao.SetCopa(true);
    catalogo().GravaCatalogo(declaracao);

    static const char *const meses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                                        "AGO", "SET", "OUT", "NOV", "DEZ", "13"};
    // The columns' names outlive the inserts that name them.
    static std::list<QByteArray> nomes;
    // Gives each named column the largest amount in each month, after whatever pairs were passed
    // in. Two columns make 26 pairs, from VL_RENDIME_JAN to VL_RETIDO_13, or 24 without the
    // thirteenth, which is last in meses for that reason.
    const auto serie = [&](std::initializer_list<const char *> colunas, Valores valores = {},
                           bool decimoTerceiro = true) {
        for (const char *coluna : colunas)
            for (int m = 0; m < (decimoTerceiro ? 13 : 12); ++m) {
                nomes.push_back(QByteArray(coluna) + '_' + meses[m]);
                // The pair keeps just a pointer to the name, so it must point into the list's own
                // element and not at a temporary.
                valores.append(std::make_pair(nomes.back().constData(), QVariant(maior)));
            }
        return valores;
    };
    // Kept in a variable because its bytes are used in a later statement; the texts built inside a
    // call last until that call ends.
    const QByteArray nome = TextoLongo(QStringLiteral("ANA")).toUtf8();
    const QString declarante = QStringLiteral("1");
    item(declarante, "0561", "1", "123456789", nome.constData(),
         serie({"VL_RENDIME", "VL_RETIDO", "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA",
                "VL_MOLESTIA"}));
    doUltimo("JUDICIAIS", serie({"VL_RENDIME", "VL_RETIDO", "VL_DEPOSITO", "VL_ANOATUAL", "VL_ANOANTERIOR"}));
    doUltimo("ISENTOS", serie({"VL_RIP65", "VL_BOLSA", "VL_DAC", "VL_PDV", "VL_AP", "VL_COMP_APO", "VL_COPA"},
                              {{"VL_ANUAL_OUTRO", maior},
                               {"VL_ANUAL_LUCDIV", maior},
                               {"VL_ANUAL_TITSOC", maior},
                               {"VL_ANUAL_DESCOUTRO", TextoLongo(QStringLiteral("OUTROS"), 100)}}));
    item(declarante, "3208", "1", "444555666", TextoLongo(QStringLiteral("GAMA")).toUtf8().constData(),
         serie({"VL_RENDIME", "VL_RETIDO"}));

    const QVariantList advogado{QStringLiteral("1"), QStringLiteral("987654321"),
                                TextoLongo(QStringLiteral("LUCIA"))};
    item(fonte(0, "556667770001", TextoLongo(QStringLiteral("FUNDO")).toUtf8().constData()), "3426", "2",
         "887776660001", TextoLongo(QStringLiteral("COTISTA")).toUtf8().constData(),
         serie({"VL_RENDIME", "VL_RETIDO"}));
    item(fonte(1, "0001234-55.2015", "", 1, advogado), "5928", "1", "111222333",
         TextoLongo(QStringLiteral("HELENA")).toUtf8().constData(), serie({"VL_RENDIME", "VL_RETIDO"}));

    // Accumulated incomes are written for twelve months, without the thirteenth.
    rra("1", "222333444", TextoLongo(QStringLiteral("BRUNO")).toUtf8().constData(),
        serie({"VL_RENDIME", "VL_MOLESTIA", "VL_DEDUCAO_PO", "VL_DEDUCAO_PA", "VL_RETIDO", "VL_CUSTAS",
               "VL_RIP65"},
              {}, false));
    rra("2", "161616161", TextoLongo(QStringLiteral("MARIA")).toUtf8().constData(),
        serie({"VL_RENDIME"}, {}, false));

    const int exterior = remessa("1", TextoLongo(QStringLiteral("JOHN")).toUtf8().constData());
    valorRemessa(exterior, "0473", QDate(2015, 7, 15), maior, maior);
    planoSaude(maior, maior);

    // The longest texts of the lookup tables each report shows: the revenue
    // codes of the items and of the payments abroad, the income kinds, the
    // taxation forms, the countries and the relations to the source.
    item(declarante, "8739", "2", "112223330001", TextoLongo(QStringLiteral("ORGAO")).toUtf8().constData(),
         serie({"VL_RENDIME", "VL_RETIDO"}));
    // rra() writes a fixed nature, so the long one is put in afterwards, for this person's row
    // alone.
    executa(QStringLiteral("UPDATE RRA_ITEM SET NATUREZA = ? WHERE NR_PF_PJ = '222333444'"),
            {TextoLongo(QStringLiteral("NATUREZA"), 50)});
    const int empresa = remessa("2", TextoLongo(QStringLiteral("ACME")).toUtf8().constData());
    // remessa() takes no country or relation, so they are set through the key it returned, leaving
    // the first remittance as it was.
    executa(QStringLiteral("UPDATE TB_REMESSA SET TREM_CD_PAIS = 150, TREM_NIF = ?, "
                           "TREM_IN_BENEF_DISPENSA_NIF = 'S', TREM_CD_REL_FONTE_BENEFICIARIO = '550' "
                           "WHERE TREM_ID = ?"),
            {QStringLiteral("DE1234567890123456789012345678"), empresa});
    // Small amounts are enough here, since these two rows are meant for the long texts that their
    // codes bring.
    valorRemessa(empresa, "0490", QDate(2015, 8, 1), 10, 1, 240, 12);
    valorRemessa(empresa, "0422", QDate(2015, 8, 2), 10, 1, 110, 10);
}

// Prints through the function given and returns the text of each page, keeping the file's path in
// m_ultimoPdf for a caller that wants to move it.
QStringList MensalResumoFixture::imprimePaginas(const std::function<void()> &imprime)
{
    // The answer must be ready before printing starts, as the message comes up while imprime()
    // runs.
    TFormMessageZelm::RespondeProximas({1});
    imprime();
    // The folder is expected to hold one file, so a test that prints twice has to take the first
    // PDF away in between.
    m_ultimoPdf = UnicoArquivo(m_pdfs.path());
    const QStringList paginas = PaginasPdf(m_ultimoPdf);
    return paginas;
}
