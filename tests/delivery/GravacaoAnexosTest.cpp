#include "delivery/Envelope.h"
#include "delivery/GravacaoAnexosTeste.h"
#include "domain/valores/Ni.h"

#include <QSet>

namespace {
const QString Empresa = QStringLiteral("112223330001");
const QString Pessoa = QStringLiteral("444555666");

class GravacaoAnexosTest : public TesteGravacaoAnexos
{
protected:
    // A person declaring health plans, with the fixture's plans.
    void pessoaComPlanosDeSaude()
    {
        declarante(Pessoa, QStringLiteral("Paulo Pereira"));
        m_declaracao.SetPlanoSaude(true);
        registra();
        planosSaude();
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

// A fund's or a process's person gets its report date only under a code
// that admits the serious-illness exemption: under another the layout
// warns of the date, so it is left out.
TEST_F(GravacaoAnexosTest, DataDoLaudoDeFundosEProcessosSoComCodigoDeMolestia)
{
    declarante(Empresa, QStringLiteral("Declarante Ltda"));
    m_declaracao.SetAdministradoraFundos(true);
    m_declaracao.SetDepositariaJudicial(true);
    registra();
    const int fundo = fonte(0, QStringLiteral("114447770001"), QStringLiteral("Fundo Alfa"));
    const int processo = fonte(1, QStringLiteral("10000000000000000001"), QString(), 1, QStringLiteral("0"));
    const struct
    {
        int fonte;
        const char *codigo;
        const char *base;
    } itens[] = {{fundo, "0561", "111222333"},
                 {fundo, "5706", "200300400"},
                 {processo, "0561", "300400500"},
                 {processo, "5706", "400500600"}};
    for (const auto &i : itens) {
        auto item = novoItem(QLatin1String(i.codigo), QLatin1String(i.base), QStringLiteral("Com Laudo"));
        item->Tributaveis().GetRendimento(2).SetValor(reais(800));
        item->InMolestia().SetTexto(QStringLiteral("S"));
        item->DataLaudo().SetTexto(QStringLiteral("10/05/2015"));
        salva(*item);
        moveItem(i.fonte, QLatin1String(i.codigo), QLatin1String(i.base));
    }
    const QString corpo = QString::fromLatin1(gravaCorpo());
    auto linha = [](const char *registro, const char *base, const char *data) {
        const QString cpf = QLatin1String(base) + TNi::CalculaDigitosCpf(QLatin1String(base));
        return QLatin1String(registro) + QLatin1Char('|') + cpf + QStringLiteral("|COM LAUDO|") +
               QLatin1String(data) + QStringLiteral("|\r\n");
    };
    EXPECT_TRUE(corpo.contains(linha("BPFFCI", "111222333", "20150510"))) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(linha("BPFFCI", "200300400", ""))) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(linha("BPFPROC", "300400500", "20150510"))) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(linha("BPFPROC", "400500600", ""))) << corpo.toStdString();
    aceitoPeloLeiaute(corpo.toLatin1());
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
    pessoaComPlanosDeSaude();
    TValoresEnvelope valores;
    const QByteArray corpo = gravaCorpo(&valores);
    EXPECT_CORPO(corpo, "PLANO_SAUDE.DEC");
    aceitoPeloLeiaute(corpo);
    EXPECT_EQ(valores.QuantidadeBeneficiarios(), 0);
    EXPECT_EQ(valores.operadorasPlanoSaude,
              QStringList({QStringLiteral("334455660001"), QStringLiteral("556677880001")}));
}

// A dependant registered by CPF whose name row is gone is left out; the
// holder's other dependants are written as before.
TEST_F(GravacaoAnexosTest, DependentePorCpfSemNomeFicaDeFora)
{
    pessoaComPlanosDeSaude();
    executa(QStringLiteral("DELETE FROM BENEFICIARIOS WHERE IN_PF_PJ = '1' AND NR_PF_PJ = '654654654'"));
    const QByteArray corpo = gravaCorpo();
    EXPECT_FALSE(corpo.contains("ANA LIMA"));
    EXPECT_FALSE(corpo.contains("|654654654"));
    EXPECT_EQ(corpo.count("DTPSE|"), 4);
    EXPECT_TRUE(corpo.contains("CARLA LIMA"));
    aceitoPeloLeiaute(corpo);
}

// The dependants are read in the order of their holders' keys and written
// under their holders in the file's order: the holder created last comes
// first in the file, and its dependant registered by CPF, held back behind
// those registered by name, is the last row read.
TEST_F(GravacaoAnexosTest, DependentesDoUltimoTitularLido)
{
    pessoaComPlanosDeSaude();
    const int vera =
        executa(QStringLiteral("SELECT TPT_ID FROM TB_PS_TITULAR WHERE TPT_NR_PF_PJ = '777888999'")).toInt();
    dependente(vera, QStringLiteral("111000111"), QStringLiteral("20130101"), QStringLiteral("3"), 70.0,
               QStringLiteral("Rui Neves"));
    dependente(vera, QVariant(), QStringLiteral("20140101"), QStringLiteral("3"), 50.0,
               QStringLiteral("Bia Neves"));
    const QString corpo = QString::fromLatin1(gravaCorpo());
    const QString cpfRui = QStringLiteral("111000111") + TNi::CalculaDigitosCpf(QStringLiteral("111000111"));
    const QString blocoVera = QStringLiteral("OPSE|33445566000186|PLANO BOM S/A|543217|\r\n"
                                             "TPSE|77788899941|VERA NEVES|0|\r\n"
                                             "DTPSE||20120101|TITO NEVES|03|0|\r\n"
                                             "DTPSE||20140101|BIA NEVES|03|5000|\r\n") +
                              QStringLiteral("DTPSE|%1|20130101|RUI NEVES|03|7000|\r\n").arg(cpfRui) +
                              QStringLiteral("OPSE|55667788000186|");
    EXPECT_TRUE(corpo.contains(blocoVera)) << corpo.toStdString();
    EXPECT_EQ(corpo.count(QStringLiteral("DTPSE|")), 7);
    aceitoPeloLeiaute(corpo.toLatin1());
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
    pessoaComPlanosDeSaude();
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

// Payees come by kind, country as the layout compares it (two digits with a
// leading zero, so 13 before 101), then the NIF as written, upper-cased, a
// shorter NIF before a longer one it begins.
TEST_F(GravacaoAnexosTest, OrdemDosBeneficiariosNoExterior)
{
    declarante(Empresa, QStringLiteral("Declarante Ltda"));
    m_declaracao.SetRemessa(true);
    registra();
    struct Pagador
    {
        const char *nome;
        const char *tipo;
        int pais;
        const char *nif;
    };
    for (const Pagador &pagador : {Pagador{"Pagador A", "1", 101, "A"}, Pagador{"Pagador B", "1", 63, "AB1"},
                                   Pagador{"Pagador C", "1", 63, "ab"}, Pagador{"Pagador D", "1", 63, "AB 1"},
                                   Pagador{"Pagador E", "1", 13, "Z"}, Pagador{"Pagador F", "2", 13, "A"}}) {
        Remessa r;
        r.nome = QLatin1String(pagador.nome);
        r.tipo = QLatin1String(pagador.tipo);
        r.pais = pagador.pais;
        r.nif = QLatin1String(pagador.nif);
        remessa(r);
    }
    const auto nomes = [this] {
        QDir(pastaSaida()).removeRecursively();
        const QByteArray corpo = gravaCorpo();
        aceitoPeloLeiaute(corpo);
        QStringList lidos;
        for (const QByteArray &linha : corpo.split('\n')) {
            if (linha.startsWith("BRPDE|"))
                lidos << QString::fromLatin1(linha.split('|').at(7));
        }
        return lidos;
    };
    EXPECT_EQ(nomes(), QStringList({QStringLiteral("PAGADOR E"), QStringLiteral("PAGADOR C"),
                                    QStringLiteral("PAGADOR D"), QStringLiteral("PAGADOR B"),
                                    QStringLiteral("PAGADOR A"), QStringLiteral("PAGADOR F")}));
    // The key is kept on the row: a changed country and NIF move the payee.
    executa(QStringLiteral("UPDATE TB_REMESSA SET TREM_CD_PAIS = 13, TREM_NIF = 'b' WHERE TREM_NOME = ?"),
            {QStringLiteral("Pagador A")});
    EXPECT_EQ(nomes(), QStringList({QStringLiteral("PAGADOR A"), QStringLiteral("PAGADOR E"),
                                    QStringLiteral("PAGADOR C"), QStringLiteral("PAGADOR D"),
                                    QStringLiteral("PAGADOR B"), QStringLiteral("PAGADOR F")}));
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
    declaracaoCompleta();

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
