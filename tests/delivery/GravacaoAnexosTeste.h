/*
 * Fills a test database with the groups that follow the declarant's own payments, runs the writer
 * over it and checks the body that comes out. The filling methods go through executa to stored
 * procedures or plain SQL on the file m_arquivo, and the ids they return tie children to parents:
 * items to a fund or process, dependants to a holder, payments to a payee. Parents therefore come
 * before children, and the declaration's indicators are set and registered before the groups are
 * filled. The body is then checked against the layout's rules by aceitoPeloLeiaute and against an
 * expected file by EXPECT_CORPO. Counts and tax totals asserted by the tests are sums of the
 * amounts set here, so a changed amount or row must be followed there.
 */
#pragma once

#include "delivery/GravacaoTeste.h"
#include "delivery/LeiauteTeste.h"
#include "domain/anexos/RegistroAns.h"
#include "domain/verificacao/VerificaAnexos.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"
#include "support/ConteudoBanco.h"

#include <QMap>

// The groups after the declarant's own payments (funds, processes, RRA,
// health plans, payments abroad, complementary information), filled
// through the template's procedures.
class TesteGravacaoAnexos : public TesteGravacao
{
protected:
    // The body as lines, for a readable failure.
    static std::string texto(const QByteArray &bytes)
    {
        // Latin-1 maps each byte to one character, so no byte is lost on the way to the message.
        // Turning CRLF into LF does hide a difference in line ends, which is why EXPECT_CORPO also
        // compares the raw bytes.
        return QString::fromLatin1(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString();
    }

    // No line is refused by the layout's own rules.
    static void aceitoPeloLeiaute(const QByteArray &corpo)
    {
        // Only the refusals are picked out of what Verifica returns. Comparing their joined text
        // with an empty string, instead of testing a flag, puts the refused lines into the failure
        // message, with the whole body after them.
        TVerificaLeiaute leiaute;
        const auto falhas = leiaute.Verifica(corpo);
        EXPECT_EQ(TVerificaLeiaute::Recusas(falhas).join(u'\n').toStdString(), std::string()) << texto(corpo);
    }

    // Runs one statement on the test's database file with the parameters bound by position. The
    // answer matters for the procedures that return an id and for single-value selects; callers
    // that only insert or update ignore it.
    QVariant executa(const QString &sql, const QVariantList &parametros = {})
    {
        return ExecutaNoArquivo(m_arquivo, sql, parametros);
    }

    // A fund (tipo 0) or process (tipo 1) source.
    int fonte(int tipo, const QString &numero, const QString &nome, const QVariant &tipoProcesso = QVariant(),
              const QVariant &tipoAdvogado = QVariant(), const QVariant &advogado = QVariant(),
              const QVariant &nomeAdvogado = QVariant())
    {
        // The procedure takes the process type last, though it is the fourth argument here, so the
        // list is deliberately in another order than the signature. The id returned is what
        // moveItem stores in E_FONTE_DK.
        return executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_ATU_FONTE(NULL, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("2"), numero, nome, tipo, tipoAdvogado, advogado, nomeAdvogado,
                        tipoProcesso})
            .toInt();
    }

    // An item saved on the declarant's sheet and moved to the source.
    void moveItem(int fonte, const QString &codigo, const QString &base)
    {
        // The item must already be saved, and an update that matches no row goes unnoticed. Source
        // 1 is the declarant's sheet, so an item moved earlier is not touched again. An item meant
        // to stay with the declarant must not share both code and base with one that is to be
        // moved, or it would go along with it.
        executa(QStringLiteral("UPDATE ZELM_ITENS SET E_FONTE_DK = ? WHERE E_FONTE_DK = 1 AND TRIB_TRIBU = ? "
                               "AND E_NR_PF_PJ = ?"),
                {fonte, codigo, base});
    }

    // Short form for an item with one month's income and tax. Saving comes first because moveItem
    // looks for the row on the declarant's sheet.
    void itemEm(int fonte, const QString &codigo, const QString &base, const QString &nome, int mes,
                Dinheiro rendimento, Dinheiro retido = Dinheiro())
    {
        salvaSimples(codigo, base, nome, mes, rendimento, retido);
        moveItem(fonte, codigo, base);
    }

    // An RRA item; series by record name ("RTRT", "RTIRF", "QTMESES" ...),
    // twelve months each, in reais (month counts as counts).
    struct ItemRra
    {
        // "1" is an item the declarant paid itself, "2" one paid through the courts. A person
        // declarant gets only the first kind written.
        QString tipo = QStringLiteral("1");
        // The QVariant members left unset are passed on without a value, which is how an item
        // without process, lawyer, nature or report date is made.
        QVariant processo;
        QVariant tipoAdvogado;
        QVariant advogado;
        QVariant nomeAdvogado;
        QString cpf;
        QString nome;
        QVariant natureza;
        QString molestia = QStringLiteral("N");
        QVariant dataLaudo;
        // Keyed by month from 1 to 12. A series or month that is absent is sent as 0.0, so a case
        // sets only the months it needs.
        QMap<QString, QMap<int, double>> series;
    };

    // Sends one item as a single flat call: 13 leading values, then 8 series of 12 months, 109
    // parameters in all. They are bound by position, so a value added or moved here has to match
    // the procedure's own parameter order.
    void rra(const ItemRra &item)
    {
        QVariantList parametros = {
            QVariant(),        QStringLiteral("1"), item.tipo,        QStringLiteral("1"), item.cpf,
            item.nome,         item.natureza,       item.processo,    item.molestia,       item.dataLaudo,
            item.tipoAdvogado, item.advogado,       item.nomeAdvogado};
        // The procedure's order of the series.
        for (const char *serie : {"RTRT", "RTIRF", "RTPO", "RTPA", "RIMOG", "DAJUD", "RIP65", "QTMESES"}) {
            // Only the eight names in the list are looked up, so a series stored in the item under
            // any other name is dropped without an error.
            for (int mes = 1; mes <= 12; ++mes)
                parametros << item.series.value(QLatin1String(serie)).value(mes, 0.0);
        }
        // The placeholders are counted from the list itself, which keeps their number equal to
        // that of the values bound.
        QString sql = QStringLiteral("EXECUTE PROCEDURE INCLUI_ATU_RRA_ITEM(");
        for (int i = 0; i < parametros.size(); ++i)
            sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        executa(sql + QStringLiteral(")"), parametros);
    }

    // Returns the operator's id, which titular needs. The registration must come with its check
    // digit, as registroAns builds it.
    int operadora(const QString &base, const QString &registro, const QString &nome)
    {
        return executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_OPERADORA('2', ?, ?, ?)"),
                       {base, registro, nome})
            .toInt();
    }

    // Returns the holder's id for dependente. The payment is a QVariant so that a holder can be
    // stored with no amount at all; the tests expect such a holder to be written with 0, as in
    // "TPSE|77788899941|VERA NEVES|0|".
    int titular(int operadora, const QString &base, const QVariant &pago, const QString &nome)
    {
        return executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_TITULAR(?, '1', ?, ?, ?)"),
                       {operadora, base, pago, nome})
            .toInt();
    }

    // Birth date and relation change places between this signature and the procedure, which takes
    // the relation first. An unset base registers the dependant by name only. The date is yyyymmdd
    // text, and the relation is text too: "3" comes out as "03" in the file.
    void dependente(int titular, const QVariant &base, const QVariant &nascimento, const QVariant &relacao,
                    double pago, const QString &nome)
    {
        executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_DEPENDENTE(?, '1', ?, ?, ?, ?, ?)"),
                {titular, base, relacao, nascimento, pago, nome});
    }

    // One payee abroad. The defaults describe a person in country 63 with no exemption, so a case
    // names only what differs.
    struct Remessa
    {
        // Left unset for a payee without a NIF.
        QVariant nif;
        int pais = 63;
        // "1" is a person and "2" a company; the payees are ordered by this kind before country
        // and NIF.
        QString tipo = QStringLiteral("1");
        QString dispensaBeneficiario = QStringLiteral("N");
        QString dispensaPais = QStringLiteral("N");
        QVariant ni;
        QString nome;
        QVariant relacao;
        QVariant logradouro;
        QVariant numero;
        QVariant complemento;
        QVariant bairro;
        QVariant postal;
        QVariant cidade;
        QVariant telefone;
        QVariant estado;
    };

    // Returns the payee's id, under which valorRemessa files the payments.
    int remessa(const Remessa &r)
    {
        // The kind is bound twice, as third and as sixth value. With it the 16 members fill the 17
        // placeholders, otherwise in the order in which the struct declares them.
        return executa(QStringLiteral(
                           "EXECUTE PROCEDURE INCLUI_REMESSA(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?)"),
                       {r.nif, r.pais, r.tipo, r.dispensaBeneficiario, r.dispensaPais, r.tipo, r.ni, r.nome,
                        r.relacao, r.logradouro, r.numero, r.complemento, r.bairro, r.postal, r.cidade,
                        r.telefone, r.estado})
            .toInt();
    }

    // The payee's id is the first argument here but the last one of the procedure. The tax is a
    // QVariant so that a payment without any tax can be told from one with a tax of zero.
    void valorRemessa(int remessa, const QDate &data, const QString &codigo, int tipo, int forma, double pago,
                      const QVariant &irrf)
    {
        executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_VL_REMESSA(?, ?, ?, ?, ?, ?, ?)"),
                {data, codigo, tipo, forma, pago, irrf, remessa});
    }

    // The complementary information of a person's statement.
    void informacao(const QString &base, const QString &texto)
    {
        // Only the person's base and the text carry data. The item that pays the person is saved
        // separately, as informacoes does.
        executa(QStringLiteral(
                    "EXECUTE PROCEDURE INCLUI_ATU_COMPROV_PF(0, NULL, ?, NULL, NULL, NULL, NULL, NULL, "
                    "NULL, NULL, NULL, NULL, NULL, NULL, ?)"),
                {base, texto});
    }

    // Writes with the given callbacks and answers the result.
    uint16_t grava(TRetornosGravacao retornos, QString *mensagem = nullptr,
                   TValoresEnvelope *valores = nullptr)
    {
        // The callbacks are taken by value and moved on, so a caller's own object can be used
        // again after the run. Cancelling and failing are reported through the result code, not by
        // a test failure, which lets the tests assert them.
        TfoGravacao gravacao(parametros(), std::move(retornos));
        // The path ends in a lower-case extension, while the tests look for the finished file as
        // DECLARACAO.DEC.
        QString caminho = QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.dec"));
        const uint16_t resultado = gravacao.GravaDeclaracao(caminho);
        // Message and totals are read after the run because both belong to the writer, which is
        // gone once this method returns.
        if (mensagem != nullptr)
            *mensagem = gravacao.MensagemErro();
        if (valores != nullptr)
            *valores = gravacao.ValoresEnvelope();
        return resultado;
    }

    // A company that declares every group: funds, processes, health plans,
    // payments abroad, World Cup volunteers.
    void empresaComTudo()
    {
        declarante(QStringLiteral("112223330001"), QStringLiteral("Declarante Ltda"));
        // The indicators are set before registra(), the order the tests keep too. Without the
        // matching indicator a group is left out of the body even if its rows exist, so each of
        // these is needed for a complete declaration.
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
        // Beta is created before Alfa although its number is the higher one, so creation order and
        // number order disagree and a body written in creation order would show.
        const int beta = fonte(0, QStringLiteral("555666770001"), QStringLiteral("Fundo Beta de Ações"));
        const int alfa = fonte(0, QStringLiteral("333444550001"), QStringLiteral("Fundo Alfa"));
        // The id is dropped since nothing is moved to this fund.
        fonte(0, QStringLiteral("444555660001"), QStringLiteral("Fundo sem Itens"));

        // Ana carries most of the value series: ordinary income with tax of 150, judicial income
        // with tax of 45, and monthly and yearly exempt amounts. The 45 is the whole judicial tax
        // of this fixture and is totalled apart from the 150.
        auto ana = novoItem(QStringLiteral("0561"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"));
        ana->Tributaveis().GetRendimento(1).SetValor(reais(1000));
        ana->Tributaveis().GetImpostoRetido(1).SetValor(reais(150));
        ana->Tributaveis().GetDeducaoPO(1).SetValor(reais(110));
        ana->InMolestia().SetTexto(QStringLiteral("S"));
        // An item's report date is entered as dd/mm/yyyy text, unlike the QDate of an RRA item;
        // 10/05/2015 is written as 20150510.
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
        // A report date in the year after the payments, the counterpart to Ana's date in 2015.
        pedro->DataLaudo().SetTexto(QStringLiteral("05/01/2016"));
        salva(*pedro);
        moveItem(alfa, QStringLiteral("0561"), QStringLiteral("200300400"));

        // With 7.5 here, 150 for Ana and the processes' 6 and 4.5, the tax withheld comes to 168.
        itemEm(alfa, QStringLiteral("5706"), QStringLiteral("998877660001"),
               QStringLiteral("Empresa Zeta Ltda"), 3, reais(500), reais(7.5));
        // Ana again, in the same fund but under another code. She counts once per code, so the
        // funds give four persons, not three: Ana twice, Pedro and Luiz.
        itemEm(alfa, QStringLiteral("5706"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"), 4,
               reais(90));
        itemEm(beta, QStringLiteral("0561"), QStringLiteral("300400500"), QStringLiteral("Luiz Reis"), 5,
               reais(70));

        // The processes are created in the reverse of their order in the file, which goes by court
        // type and then number: trabalhoUm, trabalhoNove, justicaEstadual. This one has a company
        // as lawyer, kind "2" with a 12-digit CNPJ base.
        const int justicaEstadual =
            fonte(1, QStringLiteral("20000000000000000002"), QString(), 2, QStringLiteral("2"),
                  QStringLiteral("887766550001"), QStringLiteral("Advocacia Reis S/S"));
        // A person as lawyer, kind "1". The base has eight digits where a CPF base has nine, so it
        // stands for 012345678.
        const int trabalhoNove =
            fonte(1, QStringLiteral("10000000000000000009"), QString(), 1, QStringLiteral("1"),
                  QStringLiteral("12345678"), QStringLiteral("João D'Ávila"));
        // Kind "0" comes without a lawyer's number or name.
        const int trabalhoUm =
            fonte(1, QStringLiteral("10000000000000000001"), QString(), 1, QStringLiteral("0"));

        auto maria =
            novoItem(QStringLiteral("0561"), QStringLiteral("555666777"), QStringLiteral("Maria Costa"));
        maria->Tributaveis().GetRendimento(7).SetValor(reais(600));
        maria->InMolestia().SetTexto(QStringLiteral("S"));
        maria->DataLaudo().SetTexto(QStringLiteral("20/02/2016"));
        salva(*maria);
        moveItem(trabalhoUm, QStringLiteral("0561"), QStringLiteral("555666777"));
        // The only company among the processes. With the one in the funds it makes the two
        // companies the tests count, beside seven persons.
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
        // The plain case: no process and no lawyer. Its tax of 150 is all the RRA tax left when
        // the court items are not written.
        ItemRra semAdvogado;
        semAdvogado.cpf = QStringLiteral("111222333");
        semAdvogado.nome = QStringLiteral("Ana Souza");
        semAdvogado.natureza = QStringLiteral("Diferenças salariais");
        // Indexing creates the series and the month on first use, so nothing has to be prepared
        // before a value is set.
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
        // Less than half a cent, so this is the amount that rounds to nothing.
        comAdvogado.series[QStringLiteral("RTPO")][1] = 0.004;
        comAdvogado.series[QStringLiteral("DAJUD")][4] = 30.0;
        comAdvogado.series[QStringLiteral("RIP65")][12] = 80.0;
        comAdvogado.series[QStringLiteral("QTMESES")][2] = 12.0;
        rra(comAdvogado);

        // No nature is set, and the illness report is dated in the year after the calendar year.
        ItemRra laudoPosterior;
        laudoPosterior.cpf = QStringLiteral("333444555");
        laudoPosterior.nome = QStringLiteral("Carla Dias");
        laudoPosterior.molestia = QStringLiteral("S");
        laudoPosterior.dataLaudo = QDate(2016, 1, 5);
        laudoPosterior.series[QStringLiteral("RTRT")][1] = 500.0;
        // The month count that rounds to nothing, beside an income of 500 that does not.
        laudoPosterior.series[QStringLiteral("QTMESES")][1] = 0.04;
        rra(laudoPosterior);

        // Two persons under one process and one lawyer, created with the higher CPF base first.
        // Each has tax of 27.5, so together with the 150 of the first item the RRA tax is 150 + 2
        // * 27.5 = 205.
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
            // The illness flag keeps its default "N" here, so this is a report date on a person
            // not marked as ill.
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
        // The operator with the higher number is created first; the tests expect 334455660001
        // ahead of 556677880001.
        const int saude = operadora(QStringLiteral("556677880001"), registroAns(QStringLiteral("12345")),
                                    QStringLiteral("Saúde Coletiva Ltda"));
        const int bom = operadora(QStringLiteral("334455660001"), registroAns(QStringLiteral("54321")),
                                  QStringLiteral("Plano Bom S/A"));
        const int bruno = titular(saude, QStringLiteral("222333444"), 1200.0, QStringLiteral("Bruno Lima"));
        // Bruno's dependants alternate between those with a CPF base and those with only a name,
        // because the file puts the named ones first. His four and Vera's one make the five DTPSE
        // records that the tests count from.
        dependente(bruno, QStringLiteral("321321321"), QStringLiteral("20050310"), QStringLiteral("3"), 600.0,
                   QStringLiteral("Carla Lima"));
        // One test finds this row by its name to spoil the relation code, so the name has to stay
        // as it is.
        dependente(bruno, QVariant(), QStringLiteral("20100310"), QStringLiteral("4"), 300.5,
                   QStringLiteral("Lia Lima"));
        // One test deletes the name row of this base and then expects four dependants instead of
        // five. The zero payment and the two-digit relation code are cases of their own.
        dependente(bruno, QStringLiteral("654654654"), QStringLiteral("19800101"), QStringLiteral("10"), 0.0,
                   QStringLiteral("Ana Lima"));
        dependente(bruno, QVariant(), QVariant(), QStringLiteral("6"), 120.0, QStringLiteral("Léo Lima"));
        // A holder without dependants, whose eight-digit base stands for 012345678.
        titular(saude, QStringLiteral("12345678"), 0.0, QStringLiteral("Zeca Nunes"));
        // The payment is left unset, not zero. A test looks this holder up by the base to add
        // further dependants.
        const int vera = titular(bom, QStringLiteral("777888999"), QVariant(), QStringLiteral("Vera Neves"));
        dependente(vera, QVariant(), QStringLiteral("20120101"), QStringLiteral("3"), 0.0,
                   QStringLiteral("Tito Neves"));
    }

    // Payees created out of order: persons with lower-case NIFs, an empty
    // NIF, accents, doubled blanks and an apostrophe, a single-blank
    // complement; a company with a CNPJ base; two payments on one day.
    void remessas()
    {
        // The lower-case NIF matters for the order: compared as typed, "Abd7" would come before
        // "abc123", but upper-cased ABC123 comes before ABD7. José and Abel share kind and
        // country, so the NIF alone decides between them.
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
        // The kind puts this payee after all the persons, whatever the country and NIF.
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

        // Has neither a NIF nor any payment, hence the dropped id. It still counts as a
        // beneficiary: José, Abel and Ana María are the three persons abroad.
        Remessa sem;
        sem.dispensaPais = QStringLiteral("S");
        sem.nome = QStringLiteral("Ana María");
        remessa(sem);

        // The first two payments agree in day, code, type and form and differ only in the amounts,
        // so they must not be taken for one. The third is older than both, so creation order is
        // not date order.
        valorRemessa(idJose, QDate(2015, 3, 10), QStringLiteral("0473"), 100, 10, 100.0, 15.0);
        // No tax at all, whereas Abel's payment has a tax of 0.0. Neither adds to the total, which
        // is 15 + 1.5 + 150 = 166.5.
        valorRemessa(idJose, QDate(2015, 3, 10), QStringLiteral("0473"), 100, 10, 50.0, QVariant());
        valorRemessa(idJose, QDate(2015, 2, 1), QStringLiteral("0473"), 100, 10, 10.0, 1.5);
        valorRemessa(idAcme, QDate(2015, 6, 1), QStringLiteral("0473"), 100, 10, 1000.0, 150.0);
        valorRemessa(idAbel, QDate(2015, 7, 1), QStringLiteral("0473"), 100, 10, 70.0, 0.0);
    }

    // Persons with items and their complementary texts: over several lines,
    // over 500 characters, only blanks and breaks.
    void informacoes()
    {
        // Each person gets an item of 10 without tax, which adds three persons to the counts and
        // nothing to the tax totals. The texts are then added in another order than the items.
        salvaSimples(QStringLiteral("0561"), QStringLiteral("100200300"), QStringLiteral("Rui Alves"), 1,
                     reais(10));
        salvaSimples(QStringLiteral("0561"), QStringLiteral("100200301"), QStringLiteral("Rosa Alves"), 1,
                     reais(10));
        salvaSimples(QStringLiteral("0561"), QStringLiteral("100200302"), QStringLiteral("Raul Alves"), 1,
                     reais(10));
        informacao(QStringLiteral("100200302"),
                   QStringLiteral("Primeira linha\r\nsegunda  linha com ação\r\n\r\nfim"));
        QString longo;
        // Ten pieces of 21 characters and 27 of 22 give 804, well past 500. The running number
        // makes each piece different, so the place where the text is divided can be recognised.
        for (int i = 0; longo.size() < 800; ++i)
            longo += QStringLiteral("Informação número %1. ").arg(i);
        informacao(QStringLiteral("100200300"), longo);
        informacao(QStringLiteral("100200301"), QStringLiteral("  \r\n  \r\n"));
    }

    // The declarant's items: every series of the item, the World Cup
    // volunteers' and the 89/95 contributions' codes, a company.
    void itensDoDeclarante()
    {
        // Apart from the income of 1000, the amounts run from 1 to 25 without repeating, so a
        // value written under the wrong record shows up at once. The missing 21 and 22 are used by
        // the two items below.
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
        auto copa =
            novoItem(QStringLiteral("0588"), QStringLiteral("900800701"), QStringLiteral("Vera Copa"));
        // Written only when the declaration has the cup indicator, which empresaComTudo sets.
        copa->Isentos().GetVoluntarioCopa(12).SetValor(reais(21));
        salva(*copa);
        auto contribuicoes =
            novoItem(QStringLiteral("3540"), QStringLiteral("900800702"), QStringLiteral("Otto Previdencia"));
        contribuicoes->Tributaveis().GetRendimento(1).SetValor(reais(100));
        // The last number of the run, kept on an item of its own because these contributions
        // belong to another code than the first item's.
        contribuicoes->Isentos().GetContribuicoes8995(1).SetValor(reais(22));
        salva(*contribuicoes);
        // The declarant's only company. Its 1.5 and the 5 of the first item are the declarant's
        // own share of the tax withheld.
        salvaSimples(QStringLiteral("5706"), QStringLiteral("123123120001"),
                     QStringLiteral("Empresa Dec Ltda"), 2, reais(100), reais(1.5));
    }

    // One declaration with every group and every value record.
    void declaracaoCompleta()
    {
        // The declarant is registered first, since the rest hangs on it. With all groups filled
        // the taxes are 174.5 withheld, 59 judicial, 205 RRA and 166.5 abroad, 605 in total. Items
        // of the declarant and of the funds use different code and base pairs, so moveItem leaves
        // the declarant's own in place.
        empresaComTudo();
        itensDoDeclarante();
        fundosEProcessos();
        itensRra();
        planosSaude();
        remessas();
        informacoes();
    }

    static Dinheiro reais(double valor) { return Dinheiro::deReais(valor); }

    // Appends the check digit to the five given: "54321" becomes "543217", the number the tests
    // expect in the OPSE record.
    static QString registroAns(const QString &cinco) { return cinco + CalculaDigitoRegistroAns(cinco); }
};

// Byte for byte; the lines are shown when they differ.
#define EXPECT_CORPO(corpo, nome)                                                                            \
    do {                                                                                                     \
        EXPECT_EQ(texto(corpo), texto(esperado(nome)));                                                      \
        EXPECT_TRUE((corpo) == esperado(nome)) << "line ends or bytes differ";                               \
    } while (false)
