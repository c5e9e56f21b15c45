#include "delivery/Envelope.h"
#include "delivery/GravacaoAnexosTeste.h"

#include <QSet>

namespace {
const QString Empresa = QStringLiteral("112223330001");
const QString Pessoa = QStringLiteral("444555666");

Dinheiro reais(double valor)
{
    return Dinheiro::deReais(valor);
}

class GravacaoAnexosTest : public TesteGravacaoAnexos
{
protected:
    // A company that declares every group: funds, processes, health plans,
    // payments abroad, World Cup volunteers.
    void empresaComTudo()
    {
        declarante(Empresa, QStringLiteral("Declarante Ltda"));
        m_declaracao.SetAdministradoraFundos(true);
        m_declaracao.SetDepositariaJudicial(true);
        m_declaracao.SetPlanoSaude(true);
        m_declaracao.SetRemessa(true);
        m_declaracao.SetCopa(true);
        registra();
    }

    // Three funds (one without items, created out of order), items under two
    // codes with a company and a person met twice, report dates of both
    // years, exempt and judicial amounts; three processes created out of
    // order with lawyers of each kind and of kind "0", one lawyer whose CPF
    // base lost its leading zero.
    void fundosEProcessos()
    {
        const int beta = fonte(0, QStringLiteral("555666770001"), QStringLiteral("Fundo Beta de Ações"));
        const int alfa = fonte(0, QStringLiteral("333444550001"), QStringLiteral("Fundo Alfa"));
        fonte(0, QStringLiteral("444555660001"), QStringLiteral("Fundo sem Itens"));

        auto ana = novoItem(QStringLiteral("0561"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"));
        ana->Tributaveis().GetRendimento(1).SetValor(reais(1000));
        ana->Tributaveis().GetImpostoRetido(1).SetValor(reais(150));
        ana->Tributaveis().GetDeducaoPO(1).SetValor(reais(110));
        ana->InMolestia().SetTexto(QStringLiteral("S"));
        ana->DataLaudo().SetTexto(QStringLiteral("10/05/2015"));
        ana->SubJudice().GetRendimento(6).SetValor(reais(300));
        ana->SubJudice().GetImpostoRetido(6).SetValor(reais(45));
        ana->Isentos().GetParcela65(2).SetValor(reais(100));
        ana->Isentos().GetAbono(3).SetValor(reais(20));
        ana->Isentos().AnualLucros().SetValor(reais(1000));
        ana->Isentos().AnualTitularSocio().SetValor(reais(30));
        ana->Isentos().AnualOutros().SetValor(reais(50));
        ana->Isentos().DescricaoOutros().SetTexto(QStringLiteral("Prêmio"));
        salva(*ana);
        moveItem(alfa, QStringLiteral("0561"), QStringLiteral("111222333"));

        auto pedro =
            novoItem(QStringLiteral("0561"), QStringLiteral("200300400"), QStringLiteral("Pedro Alves"));
        pedro->Tributaveis().GetRendimento(2).SetValor(reais(800));
        pedro->InMolestia().SetTexto(QStringLiteral("S"));
        pedro->DataLaudo().SetTexto(QStringLiteral("05/01/2016"));
        salva(*pedro);
        moveItem(alfa, QStringLiteral("0561"), QStringLiteral("200300400"));

        itemEm(alfa, QStringLiteral("5706"), QStringLiteral("998877660001"),
               QStringLiteral("Empresa Zeta Ltda"), 3, reais(500), reais(7.5));
        itemEm(alfa, QStringLiteral("5706"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"), 4,
               reais(90));
        itemEm(beta, QStringLiteral("0561"), QStringLiteral("300400500"), QStringLiteral("Luiz Reis"), 5,
               reais(70));

        const int justicaEstadual =
            fonte(1, QStringLiteral("20000000000000000002"), QString(), 2, QStringLiteral("2"),
                  QStringLiteral("887766550001"), QStringLiteral("Advocacia Reis S/S"));
        const int trabalhoNove =
            fonte(1, QStringLiteral("10000000000000000009"), QString(), 1, QStringLiteral("1"),
                  QStringLiteral("12345678"), QStringLiteral("João D'Ávila"));
        const int trabalhoUm =
            fonte(1, QStringLiteral("10000000000000000001"), QString(), 1, QStringLiteral("0"));

        auto maria =
            novoItem(QStringLiteral("0561"), QStringLiteral("555666777"), QStringLiteral("Maria Costa"));
        maria->Tributaveis().GetRendimento(7).SetValor(reais(600));
        maria->InMolestia().SetTexto(QStringLiteral("S"));
        maria->DataLaudo().SetTexto(QStringLiteral("20/02/2016"));
        salva(*maria);
        moveItem(trabalhoUm, QStringLiteral("0561"), QStringLiteral("555666777"));
        itemEm(trabalhoUm, QStringLiteral("5706"), QStringLiteral("223344550001"),
               QStringLiteral("Empresa Beta Ltda"), 8, reais(400), reais(6));
        itemEm(trabalhoNove, QStringLiteral("0561"), QStringLiteral("777888999"), QStringLiteral("Rita Lima"),
               9, reais(300), reais(4.5));
        itemEm(justicaEstadual, QStringLiteral("0561"), QStringLiteral("666777888"),
               QStringLiteral("Caio Prado"), 10, reais(200));
    }

    // Items of both kinds, with and without lawyer, process and illness, a
    // lawyer CPF base that lost its leading zero, a report date after the
    // calendar year, amounts and month counts that round to nothing.
    void itensRra()
    {
        ItemRra semAdvogado;
        semAdvogado.cpf = QStringLiteral("111222333");
        semAdvogado.nome = QStringLiteral("Ana Souza");
        semAdvogado.natureza = QStringLiteral("Diferenças salariais");
        semAdvogado.series[QStringLiteral("RTRT")][3] = 1000.0;
        semAdvogado.series[QStringLiteral("RTIRF")][3] = 150.0;
        semAdvogado.series[QStringLiteral("QTMESES")][1] = 1.5;
        rra(semAdvogado);

        ItemRra comAdvogado;
        comAdvogado.processo = QStringLiteral("00099988820154010001");
        comAdvogado.tipoAdvogado = QStringLiteral("1");
        comAdvogado.advogado = QStringLiteral("12345678");
        comAdvogado.nomeAdvogado = QStringLiteral("João D'Ávila");
        comAdvogado.cpf = QStringLiteral("222333444");
        comAdvogado.nome = QStringLiteral("Bruno Lima");
        comAdvogado.natureza = QStringLiteral("Aposentadoria");
        comAdvogado.molestia = QStringLiteral("S");
        comAdvogado.dataLaudo = QDate(2015, 5, 10);
        comAdvogado.series[QStringLiteral("RIMOG")][2] = 200.0;
        comAdvogado.series[QStringLiteral("RTPO")][1] = 0.004;
        comAdvogado.series[QStringLiteral("DAJUD")][4] = 30.0;
        comAdvogado.series[QStringLiteral("RIP65")][12] = 80.0;
        comAdvogado.series[QStringLiteral("QTMESES")][2] = 12.0;
        rra(comAdvogado);

        ItemRra laudoPosterior;
        laudoPosterior.cpf = QStringLiteral("333444555");
        laudoPosterior.nome = QStringLiteral("Carla Dias");
        laudoPosterior.molestia = QStringLiteral("S");
        laudoPosterior.dataLaudo = QDate(2016, 1, 5);
        laudoPosterior.series[QStringLiteral("RTRT")][1] = 500.0;
        laudoPosterior.series[QStringLiteral("QTMESES")][1] = 0.04;
        rra(laudoPosterior);

        for (const auto &[cpf, nome] :
             {std::pair{QStringLiteral("555666777"), QStringLiteral("Eva Nunes")},
              std::pair{QStringLiteral("444555666"), QStringLiteral("Davi Rocha")}}) {
            ItemRra justica;
            justica.tipo = QStringLiteral("2");
            justica.processo = QStringLiteral("00055544420154010001");
            justica.tipoAdvogado = QStringLiteral("2");
            justica.advogado = QStringLiteral("887766550001");
            justica.nomeAdvogado = QStringLiteral("Advocacia Reis S/S");
            justica.cpf = cpf;
            justica.nome = nome;
            justica.natureza = QStringLiteral("Trabalhista");
            justica.dataLaudo = QDate(2015, 3, 1);
            justica.series[QStringLiteral("RTRT")][6] = 1000.0;
            justica.series[QStringLiteral("RTIRF")][6] = 27.5;
            justica.series[QStringLiteral("RTPA")][6] = 100.0;
            justica.series[QStringLiteral("QTMESES")][6] = 2.5;
            rra(justica);
        }
    }

    // Two operators created out of order; holders by CPF text, one whose
    // base lost its leading zero and one paid nothing; dependants by name
    // (one undated) and by CPF.
    void planosSaude()
    {
        const int saude = operadora(QStringLiteral("556677880001"), registroAns(QStringLiteral("12345")),
                                    QStringLiteral("Saúde Coletiva Ltda"));
        const int bom = operadora(QStringLiteral("334455660001"), registroAns(QStringLiteral("54321")),
                                  QStringLiteral("Plano Bom S/A"));
        const int bruno = titular(saude, QStringLiteral("222333444"), 1200.0, QStringLiteral("Bruno Lima"));
        dependente(bruno, QStringLiteral("321321321"), QStringLiteral("20050310"), QStringLiteral("3"), 600.0,
                   QStringLiteral("Carla Lima"));
        dependente(bruno, QVariant(), QStringLiteral("20100310"), QStringLiteral("4"), 300.5,
                   QStringLiteral("Lia Lima"));
        dependente(bruno, QStringLiteral("654654654"), QStringLiteral("19800101"), QStringLiteral("10"), 0.0,
                   QStringLiteral("Ana Lima"));
        dependente(bruno, QVariant(), QVariant(), QStringLiteral("6"), 120.0, QStringLiteral("Léo Lima"));
        titular(saude, QStringLiteral("12345678"), 0.0, QStringLiteral("Zeca Nunes"));
        const int vera = titular(bom, QStringLiteral("777888999"), QVariant(), QStringLiteral("Vera Neves"));
        dependente(vera, QVariant(), QStringLiteral("20120101"), QStringLiteral("3"), 0.0,
                   QStringLiteral("Tito Neves"));
    }

    // Payees created out of order: persons with lower-case NIFs, an empty
    // NIF, accents, doubled blanks and an apostrophe, a single-blank
    // complement; a company with a CNPJ base; two payments on one day.
    void remessas()
    {
        Remessa jose;
        jose.nif = QStringLiteral("abc123");
        jose.ni = QStringLiteral("111222333");
        jose.nome = QStringLiteral("José d'Ávila  Júnior");
        jose.logradouro = QStringLiteral("Rua  das Flores");
        jose.numero = QStringLiteral("10");
        jose.complemento = QStringLiteral(" ");
        jose.bairro = QStringLiteral("Centro");
        jose.postal = QStringLiteral("1234");
        jose.cidade = QStringLiteral("Buenos Aires");
        jose.estado = QStringLiteral("Capital");
        jose.telefone = QStringLiteral("541112345678");
        const int idJose = remessa(jose);

        Remessa acme;
        acme.tipo = QStringLiteral("2");
        acme.pais = 249;
        acme.nif = QStringLiteral("xyz9");
        acme.ni = QStringLiteral("998877660001");
        acme.nome = QStringLiteral("Acme's Holdings Inc");
        acme.relacao = QStringLiteral("500");
        const int idAcme = remessa(acme);

        Remessa abel;
        abel.nif = QStringLiteral("Abd7");
        abel.nome = QStringLiteral("Abel Gómez");
        const int idAbel = remessa(abel);

        Remessa sem;
        sem.dispensaPais = QStringLiteral("S");
        sem.nome = QStringLiteral("Ana María");
        remessa(sem);

        valorRemessa(idJose, QDate(2015, 3, 10), QStringLiteral("0473"), 100, 10, 100.0, 15.0);
        valorRemessa(idJose, QDate(2015, 3, 10), QStringLiteral("0473"), 100, 10, 50.0, QVariant());
        valorRemessa(idJose, QDate(2015, 2, 1), QStringLiteral("0473"), 100, 10, 10.0, 1.5);
        valorRemessa(idAcme, QDate(2015, 6, 1), QStringLiteral("0473"), 100, 10, 1000.0, 150.0);
        valorRemessa(idAbel, QDate(2015, 7, 1), QStringLiteral("0473"), 100, 10, 70.0, 0.0);
    }

    // Persons with items and their complementary texts: over several lines,
    // over 500 characters, only blanks and breaks.
    void informacoes()
    {
        salvaSimples(QStringLiteral("0561"), QStringLiteral("100200300"), QStringLiteral("Rui Alves"), 1,
                     reais(10));
        salvaSimples(QStringLiteral("0561"), QStringLiteral("100200301"), QStringLiteral("Rosa Alves"), 1,
                     reais(10));
        salvaSimples(QStringLiteral("0561"), QStringLiteral("100200302"), QStringLiteral("Raul Alves"), 1,
                     reais(10));
        informacao(QStringLiteral("100200302"),
                   QStringLiteral("Primeira linha\r\nsegunda  linha com ação\r\n\r\nfim"));
        QString longo;
        for (int i = 0; longo.size() < 800; ++i)
            longo += QStringLiteral("Informação número %1. ").arg(i);
        informacao(QStringLiteral("100200300"), longo);
        informacao(QStringLiteral("100200301"), QStringLiteral("  \r\n  \r\n"));
    }
};

// Funds with their items under two codes, a fund without items, processes
// by court type and number with every kind of lawyer.
TEST_F(GravacaoAnexosTest, FundosEProcessos)
{
    declarante(Empresa, QStringLiteral("Declarante Ltda"));
    m_declaracao.SetAdministradoraFundos(true);
    m_declaracao.SetDepositariaJudicial(true);
    registra();
    fundosEProcessos();
    TValoresEnvelope valores;
    const QByteArray corpo = gravaCorpo(&valores);
    EXPECT_CORPO(corpo, "FUNDOS_PROCESSOS.DEC");
    aceitoPeloLeiaute(corpo);
    EXPECT_EQ(valores.quantidadePF, 7);
    EXPECT_EQ(valores.quantidadePJ, 2);
    EXPECT_EQ(valores.impostoRetido, reais(150 + 7.5 + 6 + 4.5));
    EXPECT_EQ(valores.impostoJudicial, reais(45));
}

// Funds switched off and a company that holds no judicial deposits: neither
// group is written, whatever the sources hold.
TEST_F(GravacaoAnexosTest, FundosEProcessosDesligados)
{
    declarante(Empresa, QStringLiteral("Declarante Ltda"));
    registra();
    fundosEProcessos();
    const QByteArray corpo = gravaCorpo();
    EXPECT_CORPO(corpo, "FUNDOS_DESLIGADOS.DEC");
    aceitoPeloLeiaute(corpo);
}

TEST_F(GravacaoAnexosTest, Rra)
{
    declarante(Empresa, QStringLiteral("Declarante Ltda"));
    m_declaracao.SetDepositariaJudicial(true);
    registra();
    itensRra();
    TValoresEnvelope valores;
    const QByteArray corpo = gravaCorpo(&valores);
    EXPECT_CORPO(corpo, "RRA.DEC");
    aceitoPeloLeiaute(corpo);
    EXPECT_EQ(valores.quantidadePF, 5);
    EXPECT_EQ(valores.impostoRra, reais(150 + 2 * 27.5));
    EXPECT_EQ(valores.impostoRetido, Dinheiro());
}

// A person declarant has no judicial-deposit block: only the items the
// declarant paid itself are written.
TEST_F(GravacaoAnexosTest, RraDaJusticaSoParaEmpresaDepositaria)
{
    declarante(Pessoa, QStringLiteral("Paulo Pereira"));
    registra();
    itensRra();
    TValoresEnvelope valores;
    const QByteArray corpo = gravaCorpo(&valores);
    EXPECT_EQ(corpo.count("RRA|1|"), 3);
    EXPECT_EQ(corpo.count("RRA|2|"), 0);
    EXPECT_EQ(valores.impostoRra, reais(150));
    aceitoPeloLeiaute(corpo);
}

TEST_F(GravacaoAnexosTest, PlanosDeSaude)
{
    declarante(Pessoa, QStringLiteral("Paulo Pereira"));
    m_declaracao.SetPlanoSaude(true);
    registra();
    planosSaude();
    TValoresEnvelope valores;
    const QByteArray corpo = gravaCorpo(&valores);
    EXPECT_CORPO(corpo, "PLANO_SAUDE.DEC");
    aceitoPeloLeiaute(corpo);
    EXPECT_EQ(valores.QuantidadeBeneficiarios(), 0);
    EXPECT_EQ(valores.operadorasPlanoSaude,
              QStringList({QStringLiteral("334455660001"), QStringLiteral("556677880001")}));
}

// Without the health-plan indicator no PSE group is written.
TEST_F(GravacaoAnexosTest, PlanosDeSaudeSemIndicador)
{
    declarante(Empresa, QStringLiteral("Declarante Ltda"));
    registra();
    planosSaude();
    const QByteArray corpo = gravaCorpo();
    EXPECT_FALSE(corpo.contains("PSE|"));
    aceitoPeloLeiaute(corpo);
}

// A relation code that is not a number fails the run with the writer's
// message and leaves no file.
TEST_F(GravacaoAnexosTest, RelacaoQueNaoENumeroFalha)
{
    declarante(Pessoa, QStringLiteral("Paulo Pereira"));
    m_declaracao.SetPlanoSaude(true);
    registra();
    planosSaude();
    executa(QStringLiteral("UPDATE TB_PS_DEPENDENTE SET TPD_TPRD_CD = 'X1' WHERE TPD_NOME = 'Lia Lima'"));
    QString mensagem;
    EXPECT_EQ(grava({}, &mensagem), TfoGravacao::NaoCriado);
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Exception class name = ")));
    EXPECT_TRUE(mensagem.contains(QStringLiteral("\"X1\" não é um código de relação de dependência válido.")))
        << mensagem.toStdString();
    EXPECT_TRUE(QDir(pastaSaida()).entryList(QDir::Files).isEmpty());
}

TEST_F(GravacaoAnexosTest, RemessasEInformacoes)
{
    declarante(Empresa, QStringLiteral("Declarante Ltda"));
    m_declaracao.SetRemessa(true);
    registra();
    remessas();
    informacoes();
    TValoresEnvelope valores;
    const QByteArray corpo = gravaCorpo(&valores);
    EXPECT_CORPO(corpo, "REMESSA_INFORMACOES.DEC");
    aceitoPeloLeiaute(corpo);
    EXPECT_EQ(valores.quantidadePF, 3 + 3);
    EXPECT_EQ(valores.quantidadePJ, 1);
    EXPECT_EQ(valores.impostoExterior, reais(15 + 1.5 + 150));
}

// What the writer mends over the Parts in the declarant's records: a
// normal declaration's stored event date left out, an amount that rounds to
// nothing giving no record, a description cut to the layout's width, no
// World Cup volunteers for a company without the cup indicator.
TEST_F(GravacaoAnexosTest, CasosCorrigidosDoDeclarante)
{
    declarante(Empresa, QStringLiteral("Declarante Ltda"));
    registra();
    executa(QStringLiteral("UPDATE ZELMS SET DATA_EVENTO = ?"), {QDate(2015, 9, 30)});
    auto ana = novoItem(QStringLiteral("0561"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"));
    ana->Tributaveis().GetRendimento(1).SetValor(Dinheiro::deDecimilesimos(40));
    ana->Isentos().AnualLucros().SetValor(Dinheiro::deDecimilesimos(40));
    ana->Isentos().AnualOutros().SetValor(reais(10));
    ana->Isentos().DescricaoOutros().SetTexto(QStringLiteral("Indenização ") + QString(60, QLatin1Char('x')));
    salva(*ana);
    auto vera = novoItem(QStringLiteral("0588"), QStringLiteral("400500600"), QStringLiteral("Vera Nunes"));
    vera->Tributaveis().GetRendimento(1).SetValor(reais(10));
    vera->Isentos().GetVoluntarioCopa(12).SetValor(reais(10));
    salva(*vera);
    const QByteArray corpo = gravaCorpo();
    EXPECT_CORPO(corpo, "CASOS_CORRIGIDOS.DEC");
    aceitoPeloLeiaute(corpo);
}

// Without IN_REMESSA "S" the payments abroad stay out.
TEST_F(GravacaoAnexosTest, RemessasSemIndicador)
{
    declarante(Empresa, QStringLiteral("Declarante Ltda"));
    registra();
    remessas();
    TValoresEnvelope valores;
    const QByteArray corpo = gravaCorpo(&valores);
    EXPECT_FALSE(corpo.contains("RPDE|"));
    EXPECT_EQ(valores.impostoExterior, Dinheiro());
    aceitoPeloLeiaute(corpo);
}

// One declaration with every group and every value record passes the
// layout whole, and its envelope carries the totals and counts of them all.
TEST_F(GravacaoAnexosTest, DeclaracaoCompleta)
{
    empresaComTudo();
    auto todos =
        novoItem(QStringLiteral("0561"), QStringLiteral("900800700"), QStringLiteral("Tereza Todos"));
    TRendimentosTributaveis &tributaveis = todos->Tributaveis();
    tributaveis.GetRendimento(1).SetValor(reais(1000));
    tributaveis.GetDeducaoPO(1).SetValor(reais(1));
    tributaveis.GetDeducaoPP(1).SetValor(reais(2));
    tributaveis.GetDeducaoDP(1).SetValor(reais(3));
    tributaveis.GetDeducaoPA(1).SetValor(reais(4));
    tributaveis.GetImpostoRetido(1).SetValor(reais(5));
    tributaveis.GetMolestia(1).SetValor(reais(6));
    todos->Compensacao().GetAnoAnterior(1).SetValor(reais(7));
    todos->Compensacao().GetAnoAtual(1).SetValor(reais(8));
    TSubJudice &judicial = todos->SubJudice();
    judicial.GetRendimento(1).SetValor(reais(9));
    judicial.GetDeducaoPO(1).SetValor(reais(10));
    judicial.GetDeducaoPP(1).SetValor(reais(11));
    judicial.GetDeducaoDP(1).SetValor(reais(12));
    judicial.GetDeducaoPA(1).SetValor(reais(13));
    judicial.GetImpostoRetido(1).SetValor(reais(14));
    judicial.GetDepositoJudicial(1).SetValor(reais(15));
    TRendimentosIsentos &isentos = todos->Isentos();
    isentos.GetParcela65(1).SetValor(reais(16));
    isentos.GetBolsaMedico(1).SetValor(reais(17));
    isentos.GetDiarias(1).SetValor(reais(18));
    isentos.GetIndenizacao(1).SetValor(reais(19));
    isentos.GetAbono(1).SetValor(reais(20));
    isentos.AnualLucros().SetValor(reais(23));
    isentos.AnualTitularSocio().SetValor(reais(24));
    isentos.AnualOutros().SetValor(reais(25));
    isentos.DescricaoOutros().SetTexto(QString(70, QLatin1Char('x')));
    salva(*todos);
    // The World Cup volunteers' and the 89/95 contributions' codes.
    auto copa = novoItem(QStringLiteral("0588"), QStringLiteral("900800701"), QStringLiteral("Vera Copa"));
    copa->Isentos().GetVoluntarioCopa(12).SetValor(reais(21));
    salva(*copa);
    auto contribuicoes =
        novoItem(QStringLiteral("3540"), QStringLiteral("900800702"), QStringLiteral("Otto Previdencia"));
    contribuicoes->Tributaveis().GetRendimento(1).SetValor(reais(100));
    contribuicoes->Isentos().GetContribuicoes8995(1).SetValor(reais(22));
    salva(*contribuicoes);
    salvaSimples(QStringLiteral("5706"), QStringLiteral("123123120001"), QStringLiteral("Empresa Dec Ltda"),
                 2, reais(100), reais(1.5));
    fundosEProcessos();
    itensRra();
    planosSaude();
    remessas();
    informacoes();

    TValoresEnvelope valores;
    const QByteArray corpo = gravaCorpo(&valores);
    aceitoPeloLeiaute(corpo);
    QSet<QString> registros;
    for (const QString &linha : QString::fromLatin1(corpo).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        registros.insert(linha.section(u'|', 0, 0));
    // Every record of the layout but the person declarant's.
    const QStringList todosRegistros = {
        "ZELM",  "RESPO",   "DECPJ",   "IDREC", "BPFDEC", "BPJDEC", "FCI",  "BPFFCI", "BPJFCI",
        "PROC",  "BPFPROC", "BPJPROC", "RRA",   "BPFRRA", "RTRT",   "RTPO", "RTPP",   "RTDP",
        "RTPA",  "RTIRF",   "CJAA",    "CJAC",  "ESRT",   "ESPO",   "ESPP", "ESDP",   "ESPA",
        "ESIR",  "ESDJ",    "RIP65",   "RIBMR", "RIDAC",  "RIIRP",  "RIAP", "RIVC",   "RICAP",
        "RIMOG", "DAJUD",   "QTMESES", "RIL96", "RIPTS",  "RIO",    "PSE",  "OPSE",   "TPSE",
        "DTPSE", "RPDE",    "BRPDE",   "VRPDE", "INF",    "FIMZELM"};
    EXPECT_EQ(registros, QSet<QString>(todosRegistros.begin(), todosRegistros.end()));

    // Persons: the declarant's 6, funds 4, processes 3, RRA 5, abroad 3;
    // companies: one of each but RRA.
    EXPECT_EQ(valores.quantidadePF, 6 + 4 + 3 + 5 + 3);
    EXPECT_EQ(valores.quantidadePJ, 1 + 1 + 1 + 1);
    EXPECT_EQ(valores.impostoRra, reais(205));
    EXPECT_EQ(valores.impostoExterior, reais(166.5));
    const Dinheiro total = valores.ImpostoTotal();
    EXPECT_EQ(total, reais(5 + 1.5 + 150 + 7.5 + 6 + 4.5) + reais(14 + 45) + reais(205) + reais(166.5));

    // The reserved area of the envelope carries the total and the count.
    TEnvelope envelope;
    ASSERT_EQ(envelope.Abrir(QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.DEC"))),
              CodigoEnvelope::Ok);
    const QString area =
        QString::fromLatin1(envelope.ValorB64(QStringLiteral("area_reservada")).value_or(QByteArray()));
    EXPECT_EQ(area, MontaAreaReservada(valores).value_or(QString()));
    EXPECT_TRUE(
        area.contains(QStringLiteral("%1").arg(CentavosArredondados(total), 15, 10, QLatin1Char('0'))));
    EXPECT_TRUE(
        area.contains(QStringLiteral("%1").arg(valores.QuantidadeBeneficiarios(), 9, 10, QLatin1Char('0'))));
}

// A cancel at any poll of the run, in whichever group it falls, leaves no
// file; every group polls between its rows.
TEST_F(GravacaoAnexosTest, CancelamentoEmQualquerGrupoNaoDeixaArquivo)
{
    empresaComTudo();
    fundosEProcessos();
    itensRra();
    planosSaude();
    remessas();
    informacoes();
    int consultas = 0;
    TRetornosGravacao contagem;
    contagem.cancelado = [&consultas] {
        ++consultas;
        return false;
    };
    ASSERT_EQ(grava(contagem), TfoGravacao::Gravado);
    const int total = consultas;
    // Funds 7 items, processes 5, RRA 5, dependants 6, payees 4 and payments
    // 5, information 2: each row is polled at least once.
    EXPECT_GE(total, 7 + 5 + 5 + 6 + 4 + 5 + 2);
    QFile::remove(QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.DEC")));
    for (int limite = 1; limite <= total; ++limite) {
        SCOPED_TRACE(limite);
        int vistas = 0;
        TRetornosGravacao retornos;
        retornos.cancelado = [&vistas, limite] { return ++vistas >= limite; };
        EXPECT_EQ(grava(retornos), TfoGravacao::Cancelado);
        EXPECT_TRUE(QDir(pastaSaida()).entryList(QDir::Files).isEmpty());
    }
}
} // namespace
