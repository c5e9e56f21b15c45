/*
 * Checks the body of the delivery file and the envelope values against a declaration stored in a
 * test database. Each test fills the shared m_declaracao through declarante(), changes it where
 * needed, stores it with registra() and then saves items, since items and the writer both need the
 * stored declaration. Two helpers update the database directly, to leave values there that did not
 * come through the item or declaration objects. The written body is then compared with an expected
 * file, or single fields are cut out of it.
 */
#include "delivery/GravacaoTeste.h"

#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"

namespace {
// Bases come without check digits, and their length tells the kind: twelve digits for a company,
// nine for a person. ni() appends the two digits, and declarante() tests for the length 9.
const QString Empresa = QStringLiteral("112223330001");
const QString Pessoa = QStringLiteral("444555666");

// The body as lines, for a readable failure.
std::string texto(const QByteArray &bytes)
{
    // Latin-1 maps each byte to one character, so no byte is lost or rejected on the way to the
    // failure message.
    return QString::fromLatin1(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString();
}

// A macro and not a function, so that a failure is reported at the line of the test. The name
// esperado is looked up where the macro is used, so a local variable called esperado would hide
// the fixture's method.
#define EXPECT_CORPO(corpo, nome) EXPECT_EQ(texto(corpo), texto(esperado(nome)))

class GravacaoTest : public TesteGravacao
{
protected:
    // Sets up the company declarant only. The person comes from umaPessoa0561(), which has to wait
    // until registra() has stored the declaration.
    void empresaComUmaPessoa() { declarante(Empresa, QStringLiteral("Declarante Ltda")); }
    void umaPessoa0561()
    {
        // January, 1000.00 of income and 150.55 withheld; the envelope test expects the same 15055
        // centavos back as the total.
        salvaSimples(QStringLiteral("0561"), QStringLiteral("111222333"), QStringLiteral("Ana Souza"), 1,
                     Dinheiro::deCentavos(100000), Dinheiro::deCentavos(15055));
    }

    void pessoaComUmBeneficiario(bool especial)
    {
        declarante(Pessoa, QStringLiteral("Paulo Pereira"));
        // The special situation has to be set before registra() below, which stores the
        // declaration that the writer reads.
        if (especial) {
            m_declaracao.SetSituacaoEspecial(true);
            m_declaracao.SetDataEvento(QStringLiteral("15/06/2015"));
            m_declaracao.SetTipoEvento(1);
            m_declaracao.SetServicoNotarial(true);
        }
        registra();
        salvaSimples(QStringLiteral("0588"), QStringLiteral("777888999"), QStringLiteral("Rita Lima"), 2,
                     Dinheiro::deCentavos(50000));
    }

    // Changes a stored name the way another program could have left it.
    void gravaNome(const QString &base, const QString &nome)
    {
        // Call it after salva(), as it updates rows that must already exist, in the file that
        // registra() put in m_arquivo. The base is given without check digits. The change goes
        // through a connection of its own and is committed, so that the writer's later connection
        // sees it.
        Conexao conexao;
        conexao.conecta(m_arquivo, credenciaisTeste());
        Transacao transacao(conexao);
        Comando comando(transacao,
                        QStringLiteral("UPDATE BENEFICIARIOS SET NM_NM_EMPR = ? WHERE NR_PF_PJ = ?"));
        comando.defineParametro(0, nome);
        comando.defineParametro(1, base);
        comando.executa();
        transacao.confirma();
    }
};

// A company declarant paying one person under 0561 in January.
TEST_F(GravacaoTest, EmpresaComUmaPessoaEmJaneiro)
{
    empresaComUmaPessoa();
    registra();
    umaPessoa0561();
    TValoresEnvelope valores;
    const QByteArray corpo = gravaCorpo(&valores);
    EXPECT_CORPO(corpo, "EMPRESA_ORIGINAL.DEC");
    EXPECT_EQ(valores.quantidadePF, 1);
    EXPECT_EQ(valores.quantidadePJ, 0);
    EXPECT_EQ(valores.impostoRetido, Dinheiro::deCentavos(15055));
    EXPECT_EQ(valores.tipoDeclaracao, QStringLiteral("N"));
    EXPECT_EQ(valores.niDeclaranteBase, Empresa);
    // This is the base that declarante() gives to GetRespCnpj() for a company, not the 123456789
    // of GetResponsavel().
    EXPECT_EQ(valores.cpfResponsavelBase, QStringLiteral("987654321"));
    EXPECT_EQ(valores.situacaoEspecial, QStringLiteral("0"));
}

// A rectifying declaration of a company that closed: the replaced receipt
// with its check digits, the special situation and its date.
TEST_F(GravacaoTest, RetificadoraDeEmpresaExtinta)
{
    empresaComUmaPessoa();
    m_declaracao.SetTipoDeclaracao(QStringLiteral("R"));
    // Twelve digits, of which parametros() hands the writer the first ten, 1234567890. The
    // envelope must still show all twelve, ending in 91.
    m_declaracao.GetNrRecibo().SetTexto(QStringLiteral("123456789091"));
    m_declaracao.SetSituacaoEspecial(true);
    m_declaracao.SetDataEvento(QStringLiteral("30/09/2015"));
    registra();
    umaPessoa0561();
    TValoresEnvelope valores;
    EXPECT_CORPO(gravaCorpo(&valores), "EMPRESA_RETIFICADORA.DEC");
    EXPECT_EQ(valores.numeroRecibo, QStringLiteral("123456789091"));
    EXPECT_EQ(valores.dataEvento, QDate(2015, 9, 30));
}

TEST_F(GravacaoTest, PessoaEmSituacaoNormal)
{
    pessoaComUmBeneficiario(false);
    EXPECT_CORPO(gravaCorpo(), "PESSOA_NORMAL.DEC");
}

// A person's special situation writes its event date and kind.
TEST_F(GravacaoTest, PessoaEmSituacaoEspecial)
{
    pessoaComUmBeneficiario(true);
    EXPECT_CORPO(gravaCorpo(), "PESSOA_ESPECIAL.DEC");
}
// A person's notary and health-plan indicators read "N" only for a stored 0.
TEST_F(GravacaoTest, IndicadoresDaPessoaSoSaoNComZeroGravado)
{
    pessoaComUmBeneficiario(false);
    const QString caminho = QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.dec"));
    // A null, a 0 and a 1 are stored in turn; the null must read like the 1, so an indicator that
    // was never filled in gives "S".
    for (const auto &[valor, esperado] :
         {std::pair{QVariant(), "S|S"}, std::pair{QVariant(0), "N|N"}, std::pair{QVariant(1), "S|S"}}) {
        SCOPED_TRACE(esperado);
        {
            // The inner block ends the transaction and closes the connection before the writer
            // opens the same database.
            Conexao conexao;
            conexao.conecta(m_arquivo, credenciaisTeste());
            Transacao transacao(conexao);
            Comando comando(transacao, QStringLiteral("UPDATE ZELMS SET IN_SERVICONOTARIAL = ?, "
                                                      "IN_PLANOSAUDE = ?"));
            comando.defineParametro(0, valor);
            comando.defineParametro(1, valor);
            comando.executa();
            transacao.confirma();
        }
        // From the second pass on the file of the pass before is still there, so the overwrite
        // question needs its Yes.
        TfoGravacao gravacao(parametros(), sobrescreve());
        // GravaDeclaracao() may change the path it is given, as with the extension, so each pass
        // starts from a fresh copy and reads back the changed one.
        QString gravado = caminho;
        ASSERT_EQ(gravacao.GravaDeclaracao(gravado), 0);
        const QString corpo = QString::fromLatin1(conteudo(gravado));
        const qsizetype inicio = corpo.indexOf(QStringLiteral("DECPF|"));
        ASSERT_GE(inicio, 0);
        // Field 0 is the record name, so fields 4 and 5 are the fifth and sixth. section() keeps
        // the separator between them, which gives one text such as "S|S".
        EXPECT_EQ(corpo.mid(inicio).section(u'|', 4, 5), QLatin1String(esperado));
    }
}

// Codes in ascending order; in each, persons by the stored CPF text and then
// companies; a code for one kind only gets no query for the other.
TEST_F(GravacaoTest, CodigosComPessoasEEmpresasEmVariasOrdens)
{
    // The items are saved out of order on purpose, so that the order in the file can only come
    // from the writer. Under 0588, for example, 111222333 is saved before 011122233 but has to be
    // written after it.
    empresaComUmaPessoa();
    registra();
    const auto reais = [](int valor) { return Dinheiro::deInteiro(valor); };
    salvaSimples(QStringLiteral("5706"), QStringLiteral("998877660001"), QStringLiteral("Empresa Zeta Ltda"),
                 1, reais(100), reais(15));
    salvaSimples(QStringLiteral("0588"), QStringLiteral("111222333"), QStringLiteral("Bruno Alves"), 1,
                 reais(200));
    salvaSimples(QStringLiteral("5706"), QStringLiteral("912345678"), QStringLiteral("Zeca Souza"), 1,
                 reais(300), reais(45));
    salvaSimples(QStringLiteral("1708"), QStringLiteral("223344550001"), QStringLiteral("Empresa Beta Ltda"),
                 3, reais(400), reais(6));
    salvaSimples(QStringLiteral("0561"), QStringLiteral("555666777"), QStringLiteral("Maria Costa"), 1,
                 reais(500));
    salvaSimples(QStringLiteral("5706"), QStringLiteral("112233440001"), QStringLiteral("Empresa Alfa Ltda"),
                 1, reais(600));
    salvaSimples(QStringLiteral("0588"), QStringLiteral("011122233"), QStringLiteral("Carla Dias"), 1,
                 reais(700));
    salvaSimples(QStringLiteral("5706"), QStringLiteral("023456789"), QStringLiteral("Ana Prado"), 1,
                 reais(800));

    TValoresEnvelope valores;
    EXPECT_CORPO(gravaCorpo(&valores), "CODIGOS_ORDEM.DEC");
    EXPECT_EQ(valores.quantidadePF, 5);
    EXPECT_EQ(valores.quantidadePJ, 3);
    // The withheld amounts are 15 + 45 + 6 = 66, from persons and companies together.
    EXPECT_EQ(valores.impostoRetido, reais(66));
}

// Single non-zero months, amounts that round, the thirteenth month, the
// twelve-month record, the annual records, the judicial values of a code
// under suspended enforceability, the report date rule, and stored names
// with accents, doubled blanks, an apostrophe, the field separator or a
// line break (as an import may leave them).
TEST_F(GravacaoTest, RegistrosDeValores)
{
    empresaComUmaPessoa();
    // Set before registra(), so that the stored declaration already has it when the volunteer
    // amounts are saved below.
    m_declaracao.SetCopa(true);
    registra();
    const auto centavos = [](int64_t valor) { return Dinheiro::deCentavos(valor); };

    auto cafe = novoItem(QStringLiteral("0561"), QStringLiteral("100200300"), QStringLiteral("Cafe Agua"));
    TRendimentosTributaveis &tributaveis = cafe->Tributaveis();
    tributaveis.GetRendimento(3).SetValor(centavos(150));
    tributaveis.GetDeducaoPO(1).SetValor(centavos(1));
    // In ten-thousandths: 12345650 is 1234.5650, which rounds up to 123457 centavos. The 50 on the
    // next line is 0.005, which becomes 1 centavo and not 0.
    tributaveis.GetDeducaoDP(4).SetValor(Dinheiro::deDecimilesimos(12'345'650));
    tributaveis.GetDeducaoPA(2).SetValor(Dinheiro::deDecimilesimos(50));
    // The only ordinary tax withheld in this test. The envelope total of 29 centavos at the end
    // therefore shows that month 13 is counted.
    tributaveis.GetImpostoRetido(13).SetValor(centavos(29));
    tributaveis.GetMolestia(1).SetValor(centavos(20000));
    cafe->InMolestia().SetTexto(QStringLiteral("S"));
    // First case of the report date: the indicator is "S" and the date lies inside calendar year
    // 2015. Pedro has "S" with a date after that year, and Luiz has a date without the indicator.
    cafe->DataLaudo().SetTexto(QStringLiteral("10/05/2015"));
    cafe->Compensacao().GetAnoAnterior(1).SetValor(centavos(700));
    cafe->SubJudice().GetRendimento(6).SetValor(centavos(30000));
    cafe->SubJudice().GetImpostoRetido(6).SetValor(centavos(4500));
    cafe->SubJudice().GetDepositoJudicial(7).SetValor(centavos(2000));
    TRendimentosIsentos &isentos = cafe->Isentos();
    isentos.GetParcela65(13).SetValor(centavos(100));
    isentos.GetBolsaMedico(2).SetValor(centavos(300));
    isentos.AnualOutros().SetValor(centavos(500));
    // Between two separators this text looks just like a zero amount.
    isentos.DescricaoOutros().SetTexto(QStringLiteral("0"));
    isentos.AnualLucros().SetValor(centavos(100000));
    salva(*cafe);
    gravaNome(QStringLiteral("100200300"), QStringLiteral("Café  d'Água"));

    auto pedro =
        novoItem(QStringLiteral("0561"), QStringLiteral("200300400"), QStringLiteral("Pedro Alves Filho"));
    pedro->Tributaveis().GetRendimento(13).SetValor(centavos(5000));
    pedro->InMolestia().SetTexto(QStringLiteral("S"));
    pedro->DataLaudo().SetTexto(QStringLiteral("05/01/2016"));
    // A description with no annual amount beside it, unlike the item before.
    pedro->Isentos().DescricaoOutros().SetTexto(QStringLiteral("Bolsa"));
    salva(*pedro);
    // Written raw, the separator would shift the later fields and the line break would cut the
    // record in two. TextoCampo() makes each such character one blank, so CR and LF give two.
    gravaNome(QStringLiteral("200300400"), QStringLiteral("Pedro|Alves\r\nFilho"));

    auto luiz = novoItem(QStringLiteral("3208"), QStringLiteral("300400500"), QStringLiteral("Luiz Reis"));
    luiz->Tributaveis().GetRendimento(2).SetValor(centavos(1000));
    luiz->DataLaudo().SetTexto(QStringLiteral("10/05/2015"));
    salva(*luiz);

    // World Cup volunteers: twelve months, the thirteenth field always empty.
    auto vera = novoItem(QStringLiteral("0588"), QStringLiteral("400500600"), QStringLiteral("Vera Nunes"));
    vera->Isentos().GetVoluntarioCopa(12).SetValor(centavos(1000));
    salva(*vera);

    TValoresEnvelope valores;
    EXPECT_CORPO(gravaCorpo(&valores), "VALORES.DEC");
    EXPECT_EQ(valores.impostoRetido, centavos(29));
    // The 45.00 withheld under SubJudice() is totalled apart and must not enter the 29 centavos
    // above.
    EXPECT_EQ(valores.impostoJudicial, centavos(4500));
}
} // namespace
