/*
 * Compares two ways of loading the income statements of beneficiaries: in windows through
 * TCargaComprovantes, and one at a time through the collection of the declaration. The fixture
 * stores a varied declaration, partly through the item collection and partly with plain SQL,
 * before the loader is created. The walk then yields one beneficiary after another, and for each
 * of them both loads fill separate statement objects. Conteudo turns each object into a list of
 * texts, and the two lists must be equal, so a difference in a field that Conteudo does not read
 * goes unseen.
 */
#include "store/CargaComprovantes.h"
#include "domain/comprovantes/ComprovantePF.h"
#include "domain/comprovantes/ComprovantePJ.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "store/ColecaoComprovante.h"
#include "store/ItensTeste.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Numbers are kept without their check digits, nine for a person and twelve for a company;
// CalculaDigitosNi supplies the last two where a full number is needed.
const QString Ana = QStringLiteral("111222333");
const QString Bruno = QStringLiteral("222333444");
const QString Carla = QStringLiteral("333444555");
const QString Empresa = QStringLiteral("001234567000");
const QString Prestadora = QStringLiteral("009876543000");

QString Valor(const TMonetario &valor)
{
    return valor.GetValor().texto();
}

// Everything a statement shows, as text, to compare two loads.
QStringList Conteudo(const TComprovantePF &c)
{
    const TQuadroRendTributaveis &q3 = c.Quadro3();
    const TQuadroRendIsentos &q4 = c.Quadro4();
    const TQuadroTribExclusiva &q5 = c.Quadro5();
    // The list is flat and has no labels: a value is known by its place. The counts come first,
    // and a part missing from one load shifts what follows, so the comparison still fails.
    QStringList linhas{QString::number(c.QuantidadeItens()), QString::number(c.TemItemDeclarante()),
                       c.Natureza().GetTexto(), c.InfoCompl().GetTexto()};
    for (const Dinheiro valor :
         {q3.TotalLinha1.GetValor(), q3.TotalLinha2.GetValor(), q3.TotalLinha3.GetValor(),
          q3.TotalLinha4.GetValor(), q3.TotalLinha5.GetValor(), q3.TotalDeducoes.GetValor(),
          q4.Linha1.GetValor(), q4.Linha2.GetValor(), q4.Linha3.GetValor(), q4.Linha4.GetValor(),
          q4.Linha5.GetValor(), q4.Linha6.GetValor(), q4.Linha7.GetValor(), q4.AnualOutros.GetValor(),
          q5.Linha1.GetValor(), q5.Linha2.GetValor(), q5.TotalLinha3.GetValor()})
        linhas << valor.texto();
    linhas << q4.DescricaoLinha7.GetTexto();
    // The loops run to the object's own count, so loads with different numbers of parts or
    // accumulated-income entries give lists of different lengths.
    for (int i = 0; i < c.QuantidadeParciais(); ++i)
        linhas << c.Parcial(i).GetCodigo() << Valor(c.Parcial(i).Valor()) << Valor(c.Parcial(i).Imposto());
    for (int i = 0; i < c.ListaRra().Quantidade(); ++i) {
        const TQuadroRRA &rra = c.ListaRra().Item(i);
        linhas << rra.Descricao.GetTexto() << Valor(rra.TotalRendimentos) << Valor(rra.CustasJudiciais)
               << Valor(rra.ImpostoRetido) << Valor(rra.Meses);
    }
    linhas << c.PlanosSaude();
    // These calls append to the same list, so the order in which they add their notes is compared
    // too.
    c.AdicionaInfoIsentosOutros(linhas);
    c.AdicionaInfoRendimentosInformados(linhas);
    c.AdicionaInfoDepositosJudiciais(linhas);
    c.AdicionaInfoPlanosSaude(linhas);
    c.AdicionaInfoPrevidencia(linhas);
    c.AdicionaInfoPlr(linhas);
    return linhas;
}

// The company version: two flags for the kinds of retention, the two free texts, then five texts
// for each monthly line.
QStringList Conteudo(const TComprovantePJ &c)
{
    QStringList linhas{QString::number(c.QuantidadeItens()), QString::number(c.TemIn4()),
                       QString::number(c.TemOutros()), c.InfoCompl().GetTexto(), c.InfoComplIn4().GetTexto()};
    for (int i = 0; i < c.QuantidadeMeses(); ++i) {
        const TRendimentoMensalPJ &mes = c.Mes(i);
        linhas << mes.GetCodigo() << QString::number(mes.GetMes()) << Valor(mes.Rendimento())
               << Valor(mes.Imposto()) << mes.GetNaturezaRendimento();
    }
    return linhas;
}

// The statements of a run read set by set against the same statements
// read one query at a time, over a declaration with persons and companies,
// items of two sources, companion rows, stored parts, health plans and
// accumulated income.
class CargaComprovantesTest : public TesteComItens
{
protected:
    // Saves one item through the collection. The optional ajusta runs after the item is filled and
    // before it is saved, so its changes are stored; an empty function tests as false and is
    // skipped.
    void salva(const char *codigo, const QString &base, const char *nome,
               const std::function<void(TZelmItem &)> &ajusta = {})
    {
        auto item = novoItem(QString::fromLatin1(codigo), base, QString::fromLatin1(nome));
        if (ajusta)
            ajusta(*item);
        itens().SalvaItem(*item);
    }

    // Adds an accumulated-income row for a person, with income in January, 7 withheld in February
    // and 3 months counted in January. A null processo stores a row without a process number.
    void rra(const QString &base, const char *natureza, const QVariant &processo, double rendimento)
    {
        executa(
            QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, "
                           "RRA_PROCESSO, VL_RENDIME_JAN, VL_RETIDO_FEV, QTDE_MESES_JAN) "
                           "VALUES (0, '1', '1', ?, ?, ?, ?, 7, 3)"),
            {base, QString::fromLatin1(natureza), processo, rendimento});
    }

    // Builds the chain operator, holder, dependents: each procedure returns the key that the next
    // call needs, so the order is fixed.
    void planoSaude(const char *cnpj, const QString &titular, const char *nome, double pago, int dependentes)
    {
        const int operadora =
            executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_OPERADORA(?, ?, ?, ?)"),
                    {QStringLiteral("2"), QString::fromLatin1(cnpj), QStringLiteral("123456"),
                     QStringLiteral("OPERADORA ") + QString::fromLatin1(cnpj)})
                .toInt();
        const int idTitular =
            executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_TITULAR(?, ?, ?, ?, ?)"),
                    {operadora, QStringLiteral("1"), titular, pago, QString::fromLatin1(nome)})
                .toInt();
        // The first dependent has neither kind nor number, so that case is read too. The next gets
        // "99988877" plus its index, for i = 1 the nine digits 999888771. The amounts grow as 10,
        // 20 and so on.
        for (int i = 0; i < dependentes; ++i)
            executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_DEPENDENTE(?, ?, ?, ?, ?, ?, ?)"),
                    {idTitular, i == 0 ? QVariant() : QVariant(QStringLiteral("1")),
                     i == 0 ? QVariant() : QVariant(QStringLiteral("99988877%1").arg(i)),
                     QStringLiteral("03"), QStringLiteral("01012000"), 10.0 * (i + 1),
                     QStringLiteral("DEPENDENTE %1").arg(i)});
    }

    void fixture()
    {
        // Ana: a salary with exempt income, and a court-decision item whose
        // judicial row holds suspended income and the 13th compensations;
        // a stored nature, compensable part, two operators, two RRA lines.
        salva("0561", Ana, "ANA", [](TZelmItem &item) {
            item.Isentos().AnualOutros().SetValor(Dinheiro::deInteiro(40));
            item.Isentos().DescricaoOutros().SetTexto(QStringLiteral("BOLSA"));
        });
        salva("5936", Ana, "ANA");
        // Finds the item by its code, which works because a single item with 5936 exists; the item
        // must therefore be saved first.
        executa(QStringLiteral("INSERT INTO JUDICIAIS (E_ZELM_ITEM_DK, VL_RENDIME_JAN, VL_ANOATUAL_13, "
                               "VL_ANOANTERIOR_13) SELECT ZELM_ITEM_DK, 50, 3, 4.5 FROM ZELM_ITENS "
                               "WHERE TRIB_TRIBU = '5936'"));
        planoSaude("000000010001", Ana, "ANA", 100.5, 2);
        planoSaude("000000020001", Ana, "ANA", 30, 0);
        rra(Ana, "PENSAO", QStringLiteral("0001234"), 1000);
        rra(Ana, "APOSENTADORIA", QVariant(), 200);
        // Bruno: items of the declarant's part and of a fund, a plan.
        salva("0561", Bruno, "BRUNO");
        salva("3208", Bruno, "BRUNO");
        const QVariant fundo =
            executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_ATU_FONTE(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {QVariant(), QStringLiteral("2"), QStringLiteral("111111110001"), QStringLiteral("FUNDO"),
                     0, QVariant(), QVariant(), QVariant(), 0});
        // Moves Bruno's second item from the declarant to the fund. The code picks it out, as no
        // other item here has 3208.
        executa(QStringLiteral("UPDATE ZELM_ITENS SET E_FONTE_DK = ? WHERE TRIB_TRIBU = '3208'"), {fundo});
        planoSaude("000000030001", Bruno, "BRUNO", 12, 1);
        // Carla: accumulated income only.
        executa(
            QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', ?, ?)"),
            {Carla, QStringLiteral("CARLA")});
        rra(Carla, "SALARIOS", QStringLiteral("77"), 300);
        // Companies: one with both kinds of retention and stored texts and
        // nature, one with a service only.
        salva("1708", Empresa, "EMPRESA LTDA");
        salva("5952", Empresa, "EMPRESA LTDA");
        salva("1708", Prestadora, "PRESTADORA LTDA");

        TBeneficiarioZelm ana(&m_declaracao);
        ana.SetNi(Ana + TNi::CalculaDigitosNi(Ana));
        TComprovantePF pf(ana);
        // Load before changing: the parts and months edited below come from the loaded items, and
        // Parcial(0) needs at least one to exist.
        comprovantes().CarregaComprovante(pf);
        pf.Natureza().SetTexto(QStringLiteral("SALARIOS E SENTENCA"));
        pf.InfoCompl().SetTexto(QStringLiteral("NOTA DE ANA"));
        pf.Parcial(0).Valor().SetValor(Dinheiro::deInteiro(900));
        pf.Parcial(0).Imposto().SetValor(Dinheiro::deInteiro(20));
        comprovantes().SalvaComprovante(pf);

        TBeneficiarioZelm empresa(&m_declaracao);
        empresa.SetNi(Empresa + TNi::CalculaDigitosNi(Empresa));
        TComprovantePJ pj(empresa);
        comprovantes().CarregaComprovante(pj);
        // Months are indexed from 0, so this is the second line of the statement.
        pj.Mes(1).SetNaturezaRendimento(QStringLiteral("Consultoria"));
        pj.InfoCompl().SetTexto(QStringLiteral("TEXTO IR"));
        pj.InfoComplIn4().SetTexto(QStringLiteral("TEXTO IN4"));
        comprovantes().SalvaComprovante(pj);
    }

    // The two loads of one beneficiary's statement.
    void compara(TCargaComprovantes &carga, const TBeneficiarioZelm &lido)
    {
        // Starts from the number alone, so neither load can lean on what the walk already filled
        // in, such as the name.
        TBeneficiarioZelm beneficiario(&m_declaracao);
        beneficiario.SetNi(lido.GetNi());
        // Eleven digits are a person's CPF; otherwise the number is a company's and the other kind
        // of statement is loaded.
        if (lido.GetNi().size() == 11) {
            // Each load gets an object of its own. Loading twice into one object could hide a
            // field that the second load forgot to fill.
            TComprovantePF umAUm(beneficiario);
            TComprovantePF emConjunto(beneficiario);
            comprovantes().CarregaComprovante(umAUm);
            carga.CarregaComprovante(emConjunto);
            EXPECT_EQ(Conteudo(emConjunto), Conteudo(umAUm)) << lido.GetNi().toStdString();
        } else {
            TComprovantePJ umAUm(beneficiario);
            TComprovantePJ emConjunto(beneficiario);
            comprovantes().CarregaComprovante(umAUm);
            carga.CarregaComprovante(emConjunto);
            EXPECT_EQ(Conteudo(emConjunto), Conteudo(umAUm)) << lido.GetNi().toStdString();
        }
    }

    TColecaoComprovante &comprovantes() { return m_declaracao.GetComprovantes(); }
    // The loader is handed the transaction that the collections work in, so it reads there.
    Transacao &transacao() { return TColecoesZelm::De(m_declaracao).TransacaoColecoes(); }
};

// Windows of two beneficiaries: one of persons, one that the change of
// kind cuts short, then the companies; every statement as the one-by-one
// load gives it, the beneficiaries in number order with their names.
TEST_F(CargaComprovantesTest, MesmosComprovantesQueACargaUmAUm)
{
    fixture();
    TCargaComprovantes carga(m_declaracao, transacao(), 2);
    TBeneficiarioZelm beneficiario(&m_declaracao);
    QStringList vistos;
    while (carga.ProximoBeneficiario(beneficiario)) {
        vistos << beneficiario.GetBase() + u' ' + beneficiario.Nome().GetTexto();
        // Loads a statement in the middle of the walk, so it also shows that loading does not move
        // the walk on or make it skip anyone.
        compara(carga, beneficiario);
    }
    // Persons come before companies although 001234567000 starts with a lower digit: the kind is
    // sorted first, then the number. Carla is in the list without having any item.
    EXPECT_EQ(vistos,
              (QStringList{Ana + QStringLiteral(" ANA"), Bruno + QStringLiteral(" BRUNO"),
                           Carla + QStringLiteral(" CARLA"), Empresa + QStringLiteral(" EMPRESA LTDA"),
                           Prestadora + QStringLiteral(" PRESTADORA LTDA")}));
    // After the end the walk keeps answering false and does not start again.
    EXPECT_FALSE(carga.ProximoBeneficiario(beneficiario));

    // Statements asked out of the walk's order, again or alone, open a
    // window of their own and come out the same.
    for (const QString &base : {Prestadora, Ana, Ana, Bruno, Empresa}) {
        TBeneficiarioZelm avulso(&m_declaracao);
        avulso.SetNi(base + TNi::CalculaDigitosNi(base));
        compara(carga, avulso);
    }
}

} // namespace
