/*
 * Writes declarations to a delivery file, imports that file and checks that nothing is lost,
 * changed or duplicated on the way. Most tests fill a declaration through the collections and call
 * confereIdaEVolta, which writes it, deletes the declaration, imports the file into an empty place
 * and writes again to compare the two texts. The last two import the file into the declaration
 * that produced it, where conflicts arise and are answered by a handler. estado() is shared by all
 * passes of an import, and connections are released before a database is deleted or read afresh.
 */
#include "delivery/GravacaoAnexosTeste.h"
#include "domain/anexos/Remessa.h"
#include "domain/anexos/ValorRemessa.h"
#include "domain/comprovantes/ComprovantePF.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/itens/ZelmItem.h"
#include "import/Analise.h"
#include "import/DataAccess.h"
#include "import/Importacao.h"
#include "layouts/AnaliseTeste.h"
#include "layouts/RegistroFactory.h"
#include "store/ColecaoComprovante.h"
#include "store/RemessaDAO.h"
#include "store/ValorRemessaDAO.h"

#include <QSet>

#include <functional>

namespace {
// Latin-1 turns each byte into one character, so no difference between two files is hidden, and
// plain line feeds let a failed comparison show line by line.
std::string Linhas(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString();
}

// What the program writes, it reads back: a declaration made through the
// collections is written, imported into a fresh catalogue and database with
// no error and no warning, and written again byte for byte the same up to
// the trailer.
class IdaEVolta : public TesteAnaliseEm<TesteGravacaoAnexos>
{
protected:
    // Keeps the record types of the file written in m_registros.
    void confereIdaEVolta()
    {
        const QByteArray ida = gravaCorpo();
        // A record's type is the text before its first bar: a line starting "BPFDEC|" adds BPFDEC.
        // Tests must therefore look at m_registros after confereIdaEVolta has run.
        for (const QString &linha :
             QString::fromLatin1(ida).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            m_registros.insert(linha.section(u'|', 0, 0));
        ASSERT_FALSE(ida.isEmpty());
        const QString entregue = QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.DEC"));

        // A fresh catalogue row and database file.
        m_declaracao.LiberaColecoes();
        m_catalogo.ExcluiDeclaracao(m_declaracao);
        TColecao::LiberaConexoes();
        ASSERT_FALSE(QFile::exists(m_arquivo));

        // No conflict handler is given, because an empty declaration holds no item that could
        // clash.
        importa(entregue, false, {});
        // Warnings count as failures too. That makes this the check that the writer leaves out
        // whatever the reader would complain about, which the tests on person declarants depend
        // on.
        EXPECT_EQ(estado().Erros(), 0u) << log().join(u'\n');
        EXPECT_EQ(estado().Avisos(), 0u) << log().join(u'\n');
        ASSERT_TRUE(QFile::exists(m_arquivo));
        TColecao::LiberaConexoes();

        // With the first file gone, the second text can only come from what the import stored.
        QFile::remove(entregue);
        EXPECT_EQ(Linhas(gravaCorpo()), Linhas(ida));
    }

    QSet<QString> m_registros;

    // The three passes of the wizard over the file, from a fresh state; a
    // conflict with a stored item is answered by `conflito`.
    static void
    importa(const QString &entregue, bool declaracaoExiste,
            const std::function<void(const TZelmItem &, TZelmItem &, uint8_t, TZelmItem &)> &conflito)
    {
        // The shared file data is dropped first and estado() filled afterwards, so each import
        // starts from its own settings, including when a test imports several times.
        TArquivoDados::LiberaArquivoDados();
        // The layout is chosen from the file's first line alone, before the analysis opens the
        // file.
        estado().VersaoLeiaute = SelecionaLeiaute(TArquivoA::LePrimeiraLinha(entregue));
        estado().DeclaracaoExiste = declaracaoExiste;
        estado().TrataConflito = conflito;
        // Declared ahead of the analysis, which keeps a pointer to it, so that it is destroyed
        // after it.
        TBaseImportacao base;
        TFachadaAnalise analise(entregue);
        analise.SetBase(&base);
        // The ASSERT macros return from the function they stand in, which is why these helpers
        // return void; a failure here ends this helper but not the test that called it.
        ASSERT_TRUE(analise.Arquivo().Abre());
        ASSERT_TRUE(analise.PreAnalisaArquivo())
            << estado().VersaoLeiaute << ' ' << TArquivoA::LePrimeiraLinha(entregue) << log().join(u'\n');
        // The rules pass runs only over a file that the first pass accepted, and the file is
        // closed before the result is judged.
        analise.ExecutaPassagemRegras();
        analise.Arquivo().Fecha();
        ASSERT_TRUE(estado().Concluido()) << log().join(u'\n');
        // The import pass works from the finished analysis and the same base, so both must still
        // be alive here.
        TFachadaImportacao importacao(analise);
        ASSERT_TRUE(importacao.ExecutaPassagemImportacao(base));
    }

    // The complementary information of a person's statement, saved as its
    // page saves it.
    void informacaoPeloComprovante(const QString &base, const QString &texto)
    {
        TBeneficiarioZelm beneficiario(&m_declaracao);
        beneficiario.SetNi(ni(base));
        TComprovantePF comprovante(beneficiario);
        // The person must already have a saved item: callers save the item first and add the
        // information afterwards.
        ASSERT_TRUE(m_declaracao.GetComprovantes().CarregaComprovante(comprovante));
        comprovante.InfoCompl().SetTexto(texto);
        ASSERT_EQ(m_declaracao.GetComprovantes().SalvaComprovante(comprovante), 1);
    }

    // A payee abroad whose every free text is `texto` (cut to the field's
    // width), each accepted by the sheet's field rules, saved with one
    // payment as the sheet saves them; `dispensas` holds the NIF's two
    // waivers, the beneficiary's and the country's.
    void remessaPelaFolha(const QString &tipo, const QString &nif, const QString &base, const QString &texto,
                          const QString &dispensas = QStringLiteral("NN"))
    {
        // Goes through the setters and field checks of the sheet and not through SQL, so the texts
        // reach the database in the form the program itself would store.
        TkroRemessa remessa;
        remessa.SetZelm(&m_declaracao);
        remessa.SetInTipoBeneficiario(tipo);
        remessa.SetCdPais(QStringLiteral("63"));
        remessa.SetNif(nif);
        // "SN" means waived for the beneficiary and not by the country; "NS" the reverse. The
        // default "NN" goes with a payee that has a NIF.
        remessa.SetInBenefDispensaNif(dispensas.left(1));
        remessa.SetInPaisDispensaNif(dispensas.right(1));
        if (!base.isEmpty())
            remessa.SetNiTolerante(ni(base));
        remessa.SetNome(texto.left(150));
        // The relation code is given for kind 2 only; for kind 1 it stays unset.
        if (tipo == QLatin1String("2"))
            remessa.SetCdRelFonteBeneficiario(QStringLiteral("500"));
        remessa.SetLogradouro(texto.left(60));
        remessa.SetNumero(QStringLiteral("12B"));
        remessa.SetComplemento(texto.left(25));
        remessa.SetBairro(texto.left(20));
        remessa.SetCidade(texto.left(40));
        remessa.SetEstado(texto.left(40));
        for (const uint8_t campo :
             {TkroRemessa::CampoNif, TkroRemessa::CampoNome, TkroRemessa::CampoNumero,
              TkroRemessa::CampoLogradouro, TkroRemessa::CampoComplemento, TkroRemessa::CampoBairro,
              TkroRemessa::CampoCidade, TkroRemessa::CampoEstado}) {
            // Checked one field at a time, so that a failure names the field. The cast to int in
            // the message matters, since a uint8_t would print as a character.
            remessa.ValidaCampo(campo);
            ASSERT_EQ(remessa.PrimeiroErro(), nullptr) << int(campo) << ' ' << texto.toStdString();
        }
        // The payment refers to its payee by this key, so the payee is stored first.
        const std::optional<int32_t> chave = TkroRemessaDAO(m_declaracao).Inclui(remessa);
        ASSERT_TRUE(chave.has_value());
        TkroValorRemessa valor;
        valor.SetIdRemessa(*chave);
        valor.SetData(QStringLiteral("10/03/2015"));
        valor.SetCdRetencao(QStringLiteral("0473"));
        valor.SetCdTipoRendimento(QStringLiteral("100"));
        valor.SetCdFormaTributacao(QStringLiteral("10"));
        valor.SetVlRendimentoPago(QStringLiteral("100,00"));
        valor.SetVlIrrf(QStringLiteral("15,00"));
        ASSERT_TRUE(TkroValorRemessaDAO(m_declaracao).Inclui(valor).has_value());
    }

    // Amounts are built from whole cents, which avoids any rounding: centavos(15055) is 150,55.
    static Dinheiro centavos(int64_t valor) { return Dinheiro::deCentavos(valor); }

    // A declarant with a nine-digit number, unlike the twelve digits of the companies in the other
    // tests. The special situation is filled in before registra(), with its date, its kind and the
    // notarial flag.
    void pessoa(bool especial)
    {
        declarante(QStringLiteral("444555666"), QStringLiteral("Paulo Pereira"));
        if (especial) {
            m_declaracao.SetSituacaoEspecial(true);
            m_declaracao.SetDataEvento(QStringLiteral("15/06/2015"));
            m_declaracao.SetTipoEvento(1);
            m_declaracao.SetServicoNotarial(true);
        }
        registra();
        salvaSimples(QStringLiteral("0588"), QStringLiteral("777888999"), QStringLiteral("Rita Lima"), 2,
                     centavos(50000));
    }
};
} // namespace

// The plainest case: an original declaration of a company with two people under one code. If this
// fails together with others, start here.
TEST_F(IdaEVolta, EmpresaOriginal)
{
    declarante(QStringLiteral("112223330001"), QStringLiteral("Declarante Ltda"));
    registra();
    salvaSimples(QStringLiteral("0561"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"), 1,
                 centavos(100000), centavos(15055));
    salvaSimples(QStringLiteral("0561"), QStringLiteral("222333444"), QStringLiteral("Bruno Dias"), 12,
                 centavos(250000), centavos(3000));
    confereIdaEVolta();
}

// Adds the header data of an amended declaration, its type R and the number of the earlier
// receipt, together with a special situation and its date; all of it has to survive in the header
// records.
TEST_F(IdaEVolta, EmpresaRetificadoraEmSituacaoEspecial)
{
    declarante(QStringLiteral("112223330001"), QStringLiteral("Declarante Ltda"));
    m_declaracao.SetTipoDeclaracao(QStringLiteral("R"));
    m_declaracao.GetNrRecibo().SetTexto(QStringLiteral("123456789091"));
    m_declaracao.SetSituacaoEspecial(true);
    m_declaracao.SetDataEvento(QStringLiteral("30/09/2015"));
    registra();
    salvaSimples(QStringLiteral("0561"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"), 9,
                 centavos(100000), centavos(15055));
    confereIdaEVolta();
}

// The same journey for a person declarant without a special situation; the next test differs from
// it only by that flag.
TEST_F(IdaEVolta, PessoaNormal)
{
    pessoa(false);
    confereIdaEVolta();
}

TEST_F(IdaEVolta, PessoaEmSituacaoEspecial)
{
    pessoa(true);
    confereIdaEVolta();
}

// Fills one item across its series. Each amount is different, from one cent upwards, so a value
// read into the wrong series changes the second file and cannot pass unnoticed behind an equal
// one.
TEST_F(IdaEVolta, ValoresDeTodasAsSeriesDoItem)
{
    declarante(QStringLiteral("112223330001"), QStringLiteral("Declarante Ltda"));
    registra();
    auto cafe = novoItem(QStringLiteral("0561"), QStringLiteral("100200300"), QStringLiteral("Cafe Agua"));
    TRendimentosTributaveis &tributaveis = cafe->Tributaveis();
    tributaveis.GetRendimento(3).SetValor(centavos(150));
    tributaveis.GetDeducaoPO(1).SetValor(centavos(1));
    tributaveis.GetDeducaoDP(4).SetValor(centavos(123456));
    tributaveis.GetDeducaoPA(2).SetValor(centavos(50));
    // Index 13 is used as well as the months, here, in the 65-year portion and as Pedro's only
    // amount, so a loop that stopped at 12 would lose values.
    tributaveis.GetImpostoRetido(13).SetValor(centavos(29));
    tributaveis.GetMolestia(1).SetValor(centavos(20000));
    cafe->InMolestia().SetTexto(QStringLiteral("S"));
    cafe->DataLaudo().SetTexto(QStringLiteral("10/05/2015"));
    cafe->Compensacao().GetAnoAnterior(1).SetValor(centavos(700));
    cafe->SubJudice().GetRendimento(6).SetValor(centavos(30000));
    cafe->SubJudice().GetImpostoRetido(6).SetValor(centavos(4500));
    cafe->SubJudice().GetDepositoJudicial(7).SetValor(centavos(2000));
    TRendimentosIsentos &isentos = cafe->Isentos();
    isentos.GetParcela65(13).SetValor(centavos(100));
    isentos.GetBolsaMedico(2).SetValor(centavos(300));
    isentos.AnualOutros().SetValor(centavos(500));
    // Fills the description to its full 60 characters, so a cut of even one character on either
    // side would show.
    isentos.DescricaoOutros().SetTexto(QString(60, QLatin1Char('D')));
    isentos.AnualLucros().SetValor(centavos(100000));
    salva(*cafe);
    // A second person under the same code, whose single amount is at index 13: the item must be
    // written and read even though the other months are empty.
    auto pedro =
        novoItem(QStringLiteral("0561"), QStringLiteral("200300400"), QStringLiteral("Pedro Alves Filho"));
    pedro->Tributaveis().GetRendimento(13).SetValor(centavos(5000));
    salva(*pedro);
    confereIdaEVolta();
}

// Every group and every value record the writer writes, a 500-character
// complementary information and a 60-character description of other exempt
// income among them.
TEST_F(IdaEVolta, DeclaracaoComTodosOsGrupos)
{
    empresaComTudo();
    itensDoDeclarante();
    // fonte returns the key that its items are attached to. A first argument of 0 makes a fund,
    // and 1 makes a judicial process, which is told by its number and may carry a lawyer.
    const int fundo = fonte(0, QStringLiteral("114447770001"), QStringLiteral("Fundo Alfa"));
    itemEm(fundo, QStringLiteral("6800"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"), 3,
           reais(500), reais(7.5));
    // A company as beneficiary of the fund beside the person above, so that both kinds of
    // beneficiary record appear in the fund's group.
    itemEm(fundo, QStringLiteral("6800"), QStringLiteral("998877660001"), QStringLiteral("Empresa Zeta Ltda"),
           4, reais(90), reais(1.35));
    const int processo = fonte(1, QStringLiteral("00012345620154010000"), QString(), 1, QStringLiteral("1"),
                               QStringLiteral("111444777"), QStringLiteral("Jose da Silva"));
    itemEm(processo, QStringLiteral("5928"), QStringLiteral("555666777"), QStringLiteral("Maria Costa"), 7,
           reais(600), reais(9));
    itensRra();
    // Health plan rows hang from each other: the holder takes the operator's key and the dependent
    // takes the holder's, so they are made in this order.
    const int saude = operadora(QStringLiteral("556677880001"), registroAns(QStringLiteral("12345")),
                                QStringLiteral("Saúde Coletiva Ltda"));
    const int bruno = titular(saude, QStringLiteral("222333444"), 1200.0, QStringLiteral("Bruno Lima"));
    dependente(bruno, QStringLiteral("321321321"), QStringLiteral("20050310"), QStringLiteral("3"), 600.0,
               QStringLiteral("Carla Lima"));
    // The NIF is given in lower case and the name with accents, and kind and country keep the
    // helper's defaults. Acme below sets kind 2, another country and a relation code, so both
    // kinds of payee are written.
    Remessa jose;
    jose.nif = QStringLiteral("abc123");
    jose.ni = QStringLiteral("111222333");
    jose.nome = QStringLiteral("José Ávila");
    jose.logradouro = QStringLiteral("Rua das Flores");
    jose.numero = QStringLiteral("10");
    jose.cidade = QStringLiteral("Buenos Aires");
    valorRemessa(remessa(jose), QDate(2015, 3, 10), QStringLiteral("0473"), 100, 10, 100.0, 15.0);
    Remessa acme;
    acme.tipo = QStringLiteral("2");
    acme.pais = 249;
    acme.nif = QStringLiteral("xyz9");
    acme.ni = QStringLiteral("998877660001");
    acme.nome = QStringLiteral("Acme Holdings Inc");
    acme.relacao = QStringLiteral("500");
    valorRemessa(remessa(acme), QDate(2015, 6, 1), QStringLiteral("0473"), 100, 10, 1000.0, 150.0);
    informacoes();
    confereIdaEVolta();
    // Every record of the layout but the person declarant's.
    const QStringList todos = {
        "ZELM",    "RESPO", "DECPJ",  "IDREC", "BPFDEC", "BPJDEC", "FCI",   "BPFFCI",  "BPJFCI", "PROC",
        "BPFPROC", "RRA",   "BPFRRA", "RTRT",  "RTPO",   "RTPP",   "RTDP",  "RTPA",    "RTIRF",  "CJAA",
        "CJAC",    "ESRT",  "ESPO",   "ESPP",  "ESDP",   "ESPA",   "ESIR",  "ESDJ",    "RIP65",  "RIBMR",
        "RIDAC",   "RIIRP", "RIAP",   "RIVC",  "RICAP",  "RIMOG",  "DAJUD", "QTMESES", "RIL96",  "RIPTS",
        "RIO",     "PSE",   "OPSE",   "TPSE",  "DTPSE",  "RPDE",   "BRPDE", "VRPDE",   "INF",    "FIMZELM"};
    // Compared as whole sets, so the test fails both when a listed record is no longer written and
    // when one outside the list appears.
    EXPECT_EQ(m_registros, QSet<QString>(todos.begin(), todos.end()));
}

// A person declarant's every report date draws the layout's warning: none
// is written, on the declarant's own items or on its accumulated income.
TEST_F(IdaEVolta, PessoaComDataDeLaudo)
{
    declarante(QStringLiteral("444555666"), QStringLiteral("Paulo Pereira"));
    registra();
    auto rita = novoItem(QStringLiteral("0561"), QStringLiteral("777888999"), QStringLiteral("Rita Lima"));
    rita->Tributaveis().GetRendimento(2).SetValor(centavos(50000));
    // The report date is given twice, on this item and on the accumulated income below, because
    // the two are written by separate record groups.
    rita->InMolestia().SetTexto(QStringLiteral("S"));
    rita->DataLaudo().SetTexto(QStringLiteral("10/02/2015"));
    salva(*rita);
    ItemRra acumulado;
    acumulado.cpf = QStringLiteral("222333444");
    acumulado.nome = QStringLiteral("Bruno Lima");
    acumulado.natureza = QStringLiteral("Aposentadoria");
    acumulado.molestia = QStringLiteral("S");
    acumulado.dataLaudo = QDate(2015, 5, 10);
    // The series are keyed by record name and then by month index: 200.0 is an amount, while
    // QTMESES holds a count of months, 12.
    acumulado.series[QStringLiteral("RTRT")][2] = 200.0;
    acumulado.series[QStringLiteral("QTMESES")][2] = 12.0;
    rra(acumulado);
    confereIdaEVolta();
    // Shows that the accumulated income itself was written, so the absence of warnings does not
    // come from the whole group being left out.
    EXPECT_TRUE(m_registros.contains(QStringLiteral("BPFRRA")));
}

// A person declarant's serious-illness and medical-resident amounts, on its
// own items and on its accumulated income, are records the layout admits
// only from a company: none is written, and the file comes back whole.
TEST_F(IdaEVolta, PessoaComIsentosSoDeEmpresa)
{
    declarante(QStringLiteral("444555666"), QStringLiteral("Paulo Pereira"));
    registra();
    auto rita = novoItem(QStringLiteral("0561"), QStringLiteral("777888999"), QStringLiteral("Rita Lima"));
    // An ordinary amount, which keeps the item in the file when its illness and resident amounts
    // are left out.
    rita->Tributaveis().GetRendimento(2).SetValor(centavos(50000));
    rita->Tributaveis().GetMolestia(3).SetValor(centavos(20000));
    rita->InMolestia().SetTexto(QStringLiteral("S"));
    rita->Isentos().GetBolsaMedico(4).SetValor(centavos(30000));
    salva(*rita);
    ItemRra acumulado;
    acumulado.cpf = QStringLiteral("222333444");
    acumulado.nome = QStringLiteral("Bruno Lima");
    acumulado.natureza = QStringLiteral("Aposentadoria");
    acumulado.molestia = QStringLiteral("S");
    acumulado.series[QStringLiteral("RTRT")][2] = 200.0;
    // The illness amount on the accumulated income, beside the ordinary 200.0, so that the group
    // is still written without it.
    acumulado.series[QStringLiteral("RIMOG")][3] = 150.0;
    acumulado.series[QStringLiteral("QTMESES")][2] = 12.0;
    rra(acumulado);
    confereIdaEVolta();
    EXPECT_TRUE(m_registros.contains(QStringLiteral("BPFRRA")));
    // The round trip compares two files from the same writer, so the missing records are also
    // asserted by name.
    EXPECT_FALSE(m_registros.contains(QStringLiteral("RIMOG")));
    EXPECT_FALSE(m_registros.contains(QStringLiteral("RIBMR")));
}

// Free texts as the editors take them: a leading quote, a quote with a
// "|", control characters (NUL, SOH, TAB, SUB) and accented letters, in
// the description of other exempt income, the complementary information
// and every free text of the payees abroad.
TEST_F(IdaEVolta, TextosComAspasBarrasEControles)
{
    declarante(QStringLiteral("112223330001"), QStringLiteral("Declarante Ltda"));
    m_declaracao.SetRemessa(true);
    registra();
    // The control characters are joined as separate QChars. Inside a literal, \x01 followed by
    // "controle" would take the c as another hexadecimal digit and give a different character.
    const QString controles = QStringLiteral("Ação") + QChar(0) + QStringLiteral("com") + QChar(0x01) +
                              QStringLiteral("controle\tde") + QChar(0x1A) + QStringLiteral("ônibus");
    const QStringList textos = {
        QStringLiteral("\"Aviso\" sobre o pagamento"), QStringLiteral("\"texto com | barra\""),
        QStringLiteral("\"Bolsa\" de estudos"), controles, QStringLiteral("\"Calle\" Florida, nº 5\tção")};
    for (int i = 0; i < textos.size(); ++i) {
        // Gives each text its own person, 100200300 to 100200304, so no item or statement is saved
        // over another.
        const QString base = QStringLiteral("10020030") + QString::number(i);
        auto item = novoItem(QStringLiteral("0561"), base, QStringLiteral("Rui Alves"));
        item->Tributaveis().GetRendimento(1).SetValor(centavos(1000));
        item->Isentos().AnualOutros().SetValor(centavos(500));
        // The description holds 60 characters and is cut here, whereas the complementary
        // information below receives the text whole.
        item->Isentos().DescricaoOutros().SetTexto(textos.at(i).left(60));
        salva(*item);
        informacaoPeloComprovante(base, textos.at(i));
    }
    // The payee's editor refuses a "|" in its texts.
    int nif = 0;
    // One of the five texts holds a bar and is skipped, which leaves four, each used for a payee
    // of kind 1 and one of kind 2.
    for (const QString &texto : textos) {
        if (texto.contains(u'|'))
            continue;
        // Raised before each payee, so it runs from 1 to 8: P1, E2, P3 and so on. It must stay a
        // single digit, because it also completes the nine-digit and twelve-digit base numbers;
        // more texts would need another scheme.
        ++nif;
        remessaPelaFolha(QStringLiteral("1"), QStringLiteral("P%1").arg(nif),
                         QStringLiteral("11122233") + QString::number(nif), texto);
        ++nif;
        remessaPelaFolha(QStringLiteral("2"), QStringLiteral("E%1").arg(nif),
                         QStringLiteral("99887766000") + QString::number(nif), texto);
    }
    confereIdaEVolta();
    // Confirms that the records carrying these texts were in the file, so the equal comparison did
    // cover them.
    EXPECT_TRUE(m_registros.contains(QStringLiteral("BRPDE")));
    EXPECT_TRUE(m_registros.contains(QStringLiteral("INF")));
    EXPECT_TRUE(m_registros.contains(QStringLiteral("RIO")));
}

// The delivery file imported again into the declaration it came from, the
// first conflict answered for all: every fund and process of the file is
// the one already stored (a process by its number and court), the choice
// applies to its items, and no beneficiary is added, so no income is
// declared twice. A stored source keeps what the user gave it.
TEST_F(IdaEVolta, ReimportadaNaPropriaDeclaracaoNaoDuplicaFundosNemProcessos)
{
    declarante(QStringLiteral("112223330001"), QStringLiteral("Declarante Ltda"));
    m_declaracao.SetAdministradoraFundos(true);
    m_declaracao.SetDepositariaJudicial(true);
    registra();
    const int alfa = fonte(0, QStringLiteral("114447770001"), QStringLiteral("Fundo Alfa"));
    itemEm(alfa, QStringLiteral("6800"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"), 3,
           reais(500), reais(7.5));
    itemEm(alfa, QStringLiteral("6800"), QStringLiteral("998877660001"), QStringLiteral("Empresa Zeta Ltda"),
           4, reais(90), reais(1.35));
    const int beta = fonte(0, QStringLiteral("333444550001"), QStringLiteral("Fundo Beta"));
    // Ana is a beneficiary of both funds under the same code, so an import that matched her
    // without regard to the source would touch the wrong item.
    itemEm(beta, QStringLiteral("6800"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"), 5,
           reais(70));
    const QString numero = QStringLiteral("00012345620154010000");
    const int federal = fonte(1, numero, QString(), 1, QStringLiteral("1"), QStringLiteral("111444777"),
                              QStringLiteral("Jose da Silva"));
    itemEm(federal, QStringLiteral("5928"), QStringLiteral("555666777"), QStringLiteral("Maria Costa"), 7,
           reais(600), reais(9));
    // The same process number as above with another court, 3 instead of 1. The two must stay
    // separate sources, each with its own item for Maria.
    const int estadual = fonte(1, numero, QString(), 3);
    itemEm(estadual, QStringLiteral("1895"), QStringLiteral("555666777"), QStringLiteral("Maria Costa"), 8,
           reais(300));
    const QByteArray ida = gravaCorpo();
    // Kept aside: the next generation writes its own file.
    const QString gerado = QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.DEC"));
    const QString entregue = QDir(pastaSaida()).filePath(QStringLiteral("ENTREGUE.DEC"));
    ASSERT_TRUE(QFile::rename(gerado, entregue));
    const QString sqlFontes = QStringLiteral("SELECT FONTE_DK, IN_TIPO, NR_PF_PJ, TIPO_PROCESSO, NM_NM_EMPR, "
                                             "IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO FROM FONTES "
                                             "ORDER BY FONTE_DK");
    // One line per source, readable in a failure.
    const auto leFontes = [this, &sqlFontes] {
        QStringList linhas;
        for (const QVariantList &fonte : LinhasArquivo(m_arquivo, sqlFontes)) {
            QStringList campos;
            for (const QVariant &campo : fonte)
                campos << campo.toString();
            linhas << campos.join(u'|');
        }
        return linhas;
    };
    const QStringList fontes = leFontes();
    // Two funds and two processes are made above; the fifth source comes before them, which is why
    // Fundo Alfa is found at index 1 further down.
    ASSERT_EQ(fontes.size(), 5);
    const auto quantosItens = [this] {
        return LinhasArquivo(m_arquivo, QStringLiteral("SELECT COUNT(*) FROM ZELM_ITENS"))
            .value(0)
            .value(0)
            .toInt();
    };
    const int itens = quantosItens();
    // Two items in Alfa, one in Beta and one in each process.
    ASSERT_EQ(itens, 5);
    // Reads the March column because Ana's 500 in Alfa was entered for month 3; filtering by
    // source keeps her item in Beta out.
    const auto rendimentoDeAnaNoAlfa = [this, alfa] {
        return LinhasArquivo(m_arquivo,
                             QStringLiteral("SELECT VL_RENDIME_MAR FROM ZELM_ITENS WHERE E_FONTE_DK = ? "
                                            "AND E_NR_PF_PJ = '111222333'"),
                             {alfa})
            .value(0)
            .value(0)
            .toDouble();
    };
    // A name the user gave the fund after the file was written.
    ExecutaNoArquivo(m_arquivo,
                     QStringLiteral("UPDATE FONTES SET NM_NM_EMPR = 'Alfa Renomeado' WHERE FONTE_DK = ?"),
                     {alfa});
    // The new name was written straight into the file, past the collections, so what they and the
    // connections hold is released before the import reads it.
    m_declaracao.LiberaColecoes();
    TColecao::LiberaConexoes();

    // The stored sources must come out as they were, apart from the new name; the file still says
    // Fundo Alfa and must not bring it back.
    QStringList esperadas = fontes;
    esperadas[1].replace(QStringLiteral("Fundo Alfa"), QStringLiteral("Alfa Renomeado"));
    // The fund's name can stand in the file as typed or in capitals, so both spellings are
    // replaced to get the text expected from the next generation.
    const std::string volta = QString::fromStdString(Linhas(ida))
                                  .replace(QStringLiteral("Fundo Alfa"), QStringLiteral("Alfa Renomeado"))
                                  .replace(QStringLiteral("FUNDO ALFA"), QStringLiteral("ALFA RENOMEADO"))
                                  .toStdString();

    struct Caso
    {
        const char *nome;
        uint8_t acao;
        double rendimento;
    };
    // The cases run on the same database one after another, so their order counts: keeping leaves
    // 500, replacing writes 500 again, and adding gives 500 + 500 = 1000. Adding comes last
    // because it changes what a later case would start from.
    for (const Caso &caso :
         {Caso{"Manter", TZelmItem::AcaoManter, 500}, Caso{"Substituir", TZelmItem::AcaoSubstituir, 500},
          Caso{"Somar", TZelmItem::AcaoSomar, 1000}}) {
        SCOPED_TRACE(caso.nome);
        int perguntas = 0;
        // Answers the first conflict on the imported item and records the same choice for all the
        // rest. The five items would otherwise ask five times, so exactly one question is
        // expected.
        importa(entregue, true, [&](const TZelmItem &, TZelmItem &importado, uint8_t, TZelmItem &) {
            ++perguntas;
            importado.SetAcao(caso.acao);
            estado().DecisaoParaTodos = caso.acao;
        });
        TColecao::LiberaConexoes();
        EXPECT_EQ(perguntas, 1);
        // An added beneficiary would mean that a source was not recognised and its items were
        // stored a second time.
        EXPECT_EQ(estado().Contador(TContador::BeneficiariosAdicionados), 0u) << log().join(u'\n');
        EXPECT_EQ(leFontes().join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());
        EXPECT_EQ(quantosItens(), itens);
        EXPECT_DOUBLE_EQ(rendimentoDeAnaNoAlfa(), caso.rendimento);
        // Replacing puts the file's own values back, so here the declaration can be written again
        // and compared with the original text.
        if (caso.acao == TZelmItem::AcaoSubstituir) {
            EXPECT_EQ(estado().Contador(TContador::BeneficiariosSubstituidos), 5u);
            // Each source's block once, as before.
            EXPECT_EQ(Linhas(gravaCorpo()), volta);
            // The generated file is removed and the connections released, so the adding case
            // starts as the others did.
            QFile::remove(gerado);
            TColecao::LiberaConexoes();
        }
    }
}

// The delivery file imported again into the declaration it came from, every
// conflict answered "Substituir" for all, twice: a payee abroad without a
// NIF (its reason given) is the one stored, told by its kind, country,
// CPF/CNPJ and name as the file writes them, like one with a NIF by its
// NIF; neither it nor its payments are added again, and the file the
// declaration writes afterwards is the same.
TEST_F(IdaEVolta, ReimportadaNaPropriaDeclaracaoNaoDuplicaRemessaSemNif)
{
    declarante(QStringLiteral("112223330001"), QStringLiteral("Declarante Ltda"));
    m_declaracao.SetRemessa(true);
    registra();
    // An ordinary item, which gives the import a conflict to put to the handler.
    salvaSimples(QStringLiteral("0561"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"), 1,
                 reais(500));
    // Two payees without a NIF, one waived for the beneficiary and one by the country. The second
    // also has no number, so its name, kind and country must be enough to find it. The third has a
    // NIF, stored as typed in lower case.
    remessaPelaFolha(QStringLiteral("1"), QString(), QStringLiteral("111444777"),
                     QStringLiteral("José d'Ávila"), QStringLiteral("SN"));
    remessaPelaFolha(QStringLiteral("2"), QString(), QString(), QStringLiteral("Acme Holdings Inc"),
                     QStringLiteral("NS"));
    remessaPelaFolha(QStringLiteral("1"), QStringLiteral("ab12"), QString(), QStringLiteral("Jane Doe"));
    const QByteArray ida = gravaCorpo();
    // Makes sure that all three payees are in the file; with one left out, the unchanged counts
    // below would say nothing about it.
    ASSERT_EQ(QString::fromLatin1(ida).count(QStringLiteral("BRPDE|")), 3) << Linhas(ida);
    const QString gerado = QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.DEC"));
    const QString entregue = QDir(pastaSaida()).filePath(QStringLiteral("ENTREGUE.DEC"));
    ASSERT_TRUE(QFile::rename(gerado, entregue));
    // A table name cannot be a query parameter, so it is placed in the SQL text; the callers pass
    // fixed names.
    const auto conta = [this](const char *tabela) {
        return LinhasArquivo(m_arquivo, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)))
            .value(0)
            .value(0)
            .toInt();
    };
    ASSERT_EQ(conta("TB_REMESSA"), 3);
    // One payment for each payee, as remessaPelaFolha saves them.
    ASSERT_EQ(conta("TB_VALOR_REMESSA"), 3);
    m_declaracao.LiberaColecoes();
    TColecao::LiberaConexoes();

    // The second round meets the rows as the first one left them, so a payee stored in a form that
    // no longer matches the file would show up as a fourth row.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        importa(entregue, true, [](const TZelmItem &, TZelmItem &importado, uint8_t, TZelmItem &) {
            importado.SetAcao(TZelmItem::AcaoSubstituir);
            estado().DecisaoParaTodos = TZelmItem::AcaoSubstituir;
        });
        TColecao::LiberaConexoes();
        EXPECT_EQ(conta("TB_REMESSA"), 3) << log().join(u'\n');
        EXPECT_EQ(conta("TB_VALOR_REMESSA"), 3);
    }
    // Counts alone would miss a payee whose data had changed, so the declaration is written again
    // and compared with the first file after both rounds.
    EXPECT_EQ(Linhas(gravaCorpo()), Linhas(ida));
    QFile::remove(gerado);
}
