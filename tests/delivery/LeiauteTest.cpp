/*
 * Tests TVerificaLeiaute, the checker of delivery lines, from three sides. Small builders put
 * lines together, with CPF and CNPJ numbers made by TfoGravacao, and RecusasDaUltima feeds a list
 * of them in order to a new checker, so that the earlier lines set the state the last one is
 * judged against. The first test pairs faulty lines with those written in their place, the second
 * takes the checker's rules one line at a time, and the third runs whole files through Verifica.
 * The first and third count refusals and let warnings pass in what they judge.
 */
#include "delivery/Gravacao.h"
#include "delivery/LeiauteTeste.h"
#include "domain/anexos/RegistroAns.h"
#include "domain/verificacao/VerificaAnexos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
// Contexto opens its lists with this line and Respo. Both must pass without even a warning, or
// RecusasDaUltima reports them before it comes to the line under test.
const QString Cabecalho = QStringLiteral("ZELM|2016|2015|N||L35QJS2|");
const QString Respo = QStringLiteral("RESPO|12345678909|JOSE DA SILVA|61|33334444|||RESP@EXEMPLO.COM.BR|");

// Takes the base without its check digits. The checker computes those digits again, so a number
// with wrong ones would be refused for its CPF and hide the rule under test.
QString cpf(const QString &base)
{
    return TfoGravacao::GeraCPF(base);
}

QString cnpj(const QString &base)
{
    return TfoGravacao::GeraCNPJ(base);
}

// A company declarant: S or N for judicial deposits, funds, payments abroad,
// health plans, in that order.
QString Decpj(const char *indicadores, const QString &situacao = QStringLiteral("N"),
              const QString &data = {})
{
    // The text needs four characters, since i[0] to i[3] are read without a look at its length.
    // They land in c[6] to c[9] of the split line, where aceita reads the flags.
    const QString i = QLatin1String(indicadores);
    return QStringLiteral("DECPJ|") + cnpj(QStringLiteral("112223330001")) +
           QStringLiteral("|DECLARANTE LTDA|0|") + cpf(QStringLiteral("987654321")) + QStringLiteral("|N|") +
           i[0] + u'|' + i[1] + u'|' + i[2] + u'|' + i[3] + QStringLiteral("|N|N|") + situacao + u'|' + data +
           u'|';
}

// A person as declarant, with two characters: payments abroad, which land in c[3], and health
// plans, in c[5]. aceita reads no deposit or fund flag from a DECPF line.
QString Decpf(const char *indicadores)
{
    const QString i = QLatin1String(indicadores);
    return QStringLiteral("DECPF|") + cpf(QStringLiteral("444555666")) + QStringLiteral("|PAULO PEREIRA|") +
           i[0] + QStringLiteral("|N|") + i[1] + QStringLiteral("|N|||");
}

// With S in the four indicators, no flag rule gets in the way of a case that is about something
// else.
const QString Empresa = Decpj("SSSS");

QStringList Contexto(const QString &declarante, std::initializer_list<QString> linhas)
{
    QStringList todas = {Cabecalho, Respo, declarante};
    todas += QList<QString>(linhas);
    return todas;
}

// The refusals the last line gets after the lines before it, which must
// themselves pass.
QStringList RecusasDaUltima(const QStringList &linhas)
{
    // A new checker for each call, because it remembers the records it has accepted; a shared one
    // would refuse the second ZELM as a repeated record.
    TVerificaLeiaute leiaute;
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i) {
        const auto falhas = leiaute.VerificaLinha(linhas.at(i));
        // Textos includes warnings, so an earlier line may not even warn. EXPECT lets the loop go
        // on, and the last line is still judged after a failure here.
        EXPECT_EQ(TVerificaLeiaute::Textos(falhas), QStringList()) << linhas.at(i).toStdString();
    }
    QStringList regras;
    for (const auto &falha : leiaute.VerificaLinha(linhas.last())) {
        if (falha.recusa)
            regras << falha.regra;
    }
    return regras;
}

// The last of linhasDaParte is the faulty line and those before it are its context. linhaEscrita
// takes the place of that last line alone.
struct Caso
{
    const char *nome;
    QStringList linhasDaParte;
    const char *regra;
    // What the writer writes in its place; empty when it leaves the line out.
    QString linhaEscrita;
};

// For each fault the writer mends, the line the Part would have written is
// refused by the layout's own rules, and the line written passes.
TEST(LeiauteTest, LinhasDaParteRecusadasLinhasEscritasAceitas)
{
    const QString idrec = QStringLiteral("IDREC|0561|");
    const QString bpfdec =
        QStringLiteral("BPFDEC|") + cpf(QStringLiteral("111222333")) + QStringLiteral("|ANA SOUZA||");
    const QString proc = QStringLiteral("PROC|1|00012345620155010001||||");
    const QString rra = QStringLiteral("RRA|1|||||");
    const QString bpfrra = QStringLiteral("BPFRRA|") + cpf(QStringLiteral("111222333")) +
                           QStringLiteral("|ANA SOUZA|APOSENTADORIA||");
    // Fourteen bars close the name and thirteen empty values, c[1] to c[13], so the field count is
    // right and the refusal can only come from the values.
    const QString vazio13 = QStringLiteral("RTRT") + QString(14, QLatin1Char('|'));
    // Only the NIF varies, so it alone decides the order: the keys are 1063ABD7 and then
    // 1063ABC123, and C sorts before D, which makes the second line go backwards.
    const auto brpde = [](const char *nif) {
        return QStringLiteral("BRPDE|1|63|") + QLatin1String(nif) + QStringLiteral("|N|N||FULANO||||||||||");
    };
    // One character over the limit, here and in the next text; left(500) and left(60) then give
    // the longest values that must pass.
    const QString texto501 = QString(501, QLatin1Char('A'));
    const QString descricao61 = QString(61, QLatin1Char('B'));

    // Each case breaks its rule through its last line. PROC 1 after PROC 2 gives a key starting
    // with 1 that is not greater than the one starting with 2, hence ER_OrdemProc. The RIVC line
    // carries 1000 in c[12], so that the rule on empty values stays quiet and the missing
    // indicator is what shows.
    const std::vector<Caso> casos = {
        {"DECPJ normal com data de evento",
         {Cabecalho, Respo, Decpj("NNNN", QStringLiteral("N"), QStringLiteral("20150930"))},
         "RN_Data_Declaracao_situacao_especial_valida",
         Decpj("NNNN")},
        {"BPFPROC com laudo posterior ao ano",
         Contexto(Empresa, {proc, idrec,
                            QStringLiteral("BPFPROC|") + cpf(QStringLiteral("555666777")) +
                                QStringLiteral("|MARIA COSTA|20160220|")}),
         "RN_Data_do_Laudo_Valida",
         QStringLiteral("BPFPROC|") + cpf(QStringLiteral("555666777")) + QStringLiteral("|MARIA COSTA||")},
        {"BPFRRA com laudo posterior ao ano",
         Contexto(Empresa, {rra, QStringLiteral("IDREC|1889|"),
                            QStringLiteral("BPFRRA|") + cpf(QStringLiteral("333444555")) +
                                QStringLiteral("|CARLA DIAS||20160105|")}),
         "RN_Data_do_Laudo_Valida",
         QStringLiteral("BPFRRA|") + cpf(QStringLiteral("333444555")) + QStringLiteral("|CARLA DIAS|||")},
        {"INF acima de 500 caracteres",
         Contexto(Empresa,
                  {idrec, bpfdec,
                   QStringLiteral("INF|") + cpf(QStringLiteral("111222333")) + u'|' + texto501 + u'|'}),
         "ER_TamanhoMaximo",
         QStringLiteral("INF|") + cpf(QStringLiteral("111222333")) + u'|' + texto501.left(500) + u'|'},
        {"RIO com descricao acima de 60",
         Contexto(Empresa, {idrec, bpfdec, QStringLiteral("RIO|500|") + descricao61 + u'|'}),
         "ER_TamanhoMaximo", QStringLiteral("RIO|500|") + descricao61.left(60) + u'|'},
        {"Valor mensal que arredonda a nada",
         Contexto(Empresa, {idrec, bpfdec, vazio13}),
         "ER_ValoresNaoNulosMensais",
         {}},
        {"Valor de RRA que arredonda a nada",
         Contexto(Empresa, {rra, QStringLiteral("IDREC|1889|"), bpfrra, vazio13}),
         "ER_ValoresNaoNulosMensais",
         {}},
        {"Quantidade de meses que arredonda a nada",
         Contexto(Empresa, {rra, QStringLiteral("IDREC|1889|"), bpfrra,
                            QStringLiteral("QTMESES") + QString(13, QLatin1Char('|'))}),
         "ER_ValoresNaoNulosMensais",
         {}},
        {"NIF em minusculas fora da ordem",
         Contexto(Empresa, {QStringLiteral("RPDE|"), brpde("ABD7"), brpde("ABC123")}),
         "ER_OrdemRemessa",
         {}},
        {"Processo encontrado duas vezes",
         Contexto(Empresa,
                  {proc, idrec, QString(bpfdec).replace(QStringLiteral("BPFDEC"), QStringLiteral("BPFPROC")),
                   QStringLiteral("PROC|2|00012345620155010001||||"), idrec,
                   QStringLiteral("BPFPROC|") + cpf(QStringLiteral("666777888")) + QStringLiteral("|CAIO||"),
                   proc}),
         "ER_OrdemProc",
         {}},
        {"Processo sem depositaria judicial",
         Contexto(Decpj("NSSS"), {proc}),
         "ER_Declarante_flag_processo",
         {}},
        {"Fundo de declarante pessoa fisica",
         Contexto(Decpf("SS"), {QStringLiteral("FCI|") + cnpj(QStringLiteral("333444550001")) +
                                QStringLiteral("|FUNDO|")}),
         "ER_RegistroAnterior",
         {}},
        {"RRA da justica de declarante pessoa fisica",
         Contexto(Decpf("SS"), {QStringLiteral("RRA|2|00055544420154010001||||")}),
         "RN_TIPO2_PF",
         {}},
        {"RRA da justica sem depositaria judicial",
         Contexto(Decpj("NSSS"), {QStringLiteral("RRA|2|00055544420154010001||||")}),
         "RN_TIPO2_SEMJUSTICA",
         {}},
        {"Plano de saude sem indicador",
         Contexto(Decpj("SSSN"), {QStringLiteral("PSE|")}),
         "ER_Declarante_flag_pse",
         {}},
        {"Voluntario da Copa sem indicador",
         Contexto(Decpj("NNNN"), {idrec, bpfdec, QStringLiteral("RIVC||||||||||||1000||")}),
         "ER_Declarante_flag_Copa",
         {}},
        {"Remessa sem indicador",
         Contexto(Decpj("SSNS"), {QStringLiteral("RPDE|")}),
         "ER_Declarante_flag_nao_Residentes",
         {}},
        {"Titular cuja base perdeu o zero",
         Contexto(Empresa, {QStringLiteral("PSE|"),
                            QStringLiteral("OPSE|") + cnpj(QStringLiteral("556677880001")) +
                                QStringLiteral("|SAUDE|") + QStringLiteral("12345") +
                                CalculaDigitoRegistroAns(QStringLiteral("12345")) + u'|',
                            QStringLiteral("TPSE|12345678|ZECA NUNES|0|")}),
         "ER_TamanhoFixo",
         QStringLiteral("TPSE|") + cpf(QStringLiteral("12345678")) + QStringLiteral("|ZECA NUNES|0|")},
        {"Beneficiario de RRA cuja base perdeu o zero",
         Contexto(Empresa,
                  {rra, QStringLiteral("IDREC|1889|"), QStringLiteral("BPFRRA|12345678|ZECA NUNES|||")}),
         "ER_TamanhoFixo",
         QStringLiteral("BPFRRA|") + cpf(QStringLiteral("12345678")) + QStringLiteral("|ZECA NUNES|||")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Looks for the rule among the refusals instead of asking for it alone, since one line can
        // break several record rules at once.
        EXPECT_TRUE(RecusasDaUltima(caso.linhasDaParte).contains(QLatin1String(caso.regra)))
            << RecusasDaUltima(caso.linhasDaParte).join(u',').toStdString();
        if (caso.linhaEscrita.isEmpty())
            continue;
        QStringList escritas = caso.linhasDaParte;
        escritas.last() = caso.linhaEscrita;
        // The context stays the same, so a pass shows that the new last line is what cures the
        // refusal.
        EXPECT_EQ(RecusasDaUltima(escritas), QStringList());
    }
}

// The helper itself: widths, digits, check digits, allowed values, the
// class-2 fields that only warn, and the order of the records.
TEST(LeiauteTest, RegrasDoVerificador)
{
    // Leaves the checker inside an IDREC with code 0561 and no beneficiary yet: a BPFDEC may
    // follow, a RTRT may not, and 0560 would go backwards.
    const QStringList inicio = {Cabecalho, Respo, Empresa, QStringLiteral("IDREC|0561|")};
    struct Linha
    {
        const char *linha;
        const char *regra;
        bool recusa;
    };
    // The first three CPFs fail at different steps: wrong check digits, ten digits instead of
    // eleven, and a letter in the eleventh place. BPFDEC||| has three fields where the good line
    // has four. Month 13 in 20151340 falls in a class 2 field, so it is found but recusa is false.
    const std::vector<Linha> casos = {
        {"BPFDEC|11122233300|ANA||", "RN_CPF_valido", true},
        {"BPFDEC|1112223339|ANA||", "ER_TamanhoFixo", true},
        {"BPFDEC|1112223339A|ANA||", "ER_Formato", true},
        {"BPFDEC|||", "ER_NumerodeCamposRegistro", true},
        {"BPFDEC|11122233396|ANA|20151340|", "Er_Data_Valida", false},
        {"IDREC|0560|", "Er_OrdemCodRet", true},
        {"RTRT|1|||||||||||||", "ER_RegistroAnterior", true},
        {"XPTO|", "registro desconhecido", true},
        {"BPFDEC|11122233396|ANA||", "", true},
    };
    for (const Linha &caso : casos) {
        SCOPED_TRACE(caso.linha);
        TVerificaLeiaute leiaute;
        // ASSERT leaves the test at once here, as a refused opening line would make the results of
        // the later ones meaningless.
        for (const QString &linha : inicio)
            ASSERT_TRUE(leiaute.VerificaLinha(linha).isEmpty()) << linha.toStdString();
        const auto falhas = leiaute.VerificaLinha(QLatin1String(caso.linha));
        // An empty rule marks a line that must bring no failure at all, warnings included.
        if (qstrlen(caso.regra) == 0) {
            EXPECT_TRUE(falhas.isEmpty()) << TVerificaLeiaute::Textos(falhas).join(u',').toStdString();
            continue;
        }
        // first() needs a list with something in it, so this has to stop the test before the next
        // two lines.
        ASSERT_FALSE(falhas.isEmpty());
        EXPECT_EQ(falhas.first().regra, QLatin1String(caso.regra));
        EXPECT_EQ(falhas.first().recusa, caso.recusa);
    }
}

// Every line of every expected delivery file of the writer's tests passes.
TEST(LeiauteTest, ArquivosEsperadosAceitos)
{
    // The macro must expand to a string literal, as QStringLiteral takes nothing else.
    const QDir pasta(QStringLiteral(ZELM_ESPERADOS));
    const QStringList arquivos = pasta.entryList({QStringLiteral("*.DEC")}, QDir::Files, QDir::Name);
    // Without this an empty or wrong folder would let the test pass with no file read.
    EXPECT_GE(arquivos.size(), 10);
    for (const QString &nome : arquivos) {
        SCOPED_TRACE(nome.toStdString());
        QFile arquivo(pasta.filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        TVerificaLeiaute leiaute;
        const auto falhas = leiaute.Verifica(arquivo.readAll());
        // Compared as one joined text, so that a failure prints the refusals with their line
        // numbers and not just how many there were.
        EXPECT_EQ(TVerificaLeiaute::Recusas(falhas).join(u'\n').toStdString(), std::string());
    }
}
} // namespace
