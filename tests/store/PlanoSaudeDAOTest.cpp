/*
 * Saves health-plan operators, their holders and the holders' dependents through their DAOs, then
 * checks them both as the DAOs read them back and as columns queried directly. The model objects
 * form a chain, each built with the address of its parent, and a parent must be saved and given
 * its key before its child is. Most tests start from one saved operator and holder and go on to
 * update, list and delete. The remaining ones cover stored values that the setters would refuse,
 * the search for a fund by the root of its CNPJ, and the accepted relation codes.
 */
#include "store/PlanoSaudeDAO.h"

#include "store/ItensTeste.h"
#include "store/TabelaMemoria.h"
#include "support/ConteudoBanco.h"

#include <gtest/gtest.h>

namespace {

// Bases without check digits, as the database stores them: twelve digits for a CNPJ, nine for a
// CPF. The models are given the full number through comDigitos.
const QString CnpjSaude = QStringLiteral("123456780001");
const QString CpfAna = QStringLiteral("111444777");
const QString CpfBruno = QStringLiteral("222555888");
const QString CpfLucas = QStringLiteral("333666999");

QString comDigitos(const QString &base)
{
    return base + TNi::CalculaDigitosNi(base);
}

class PlanoSaudeDAOTest : public TesteComItens
{
protected:
    // Members are initialised in the order of their declaration, so m_operadora must stay declared
    // before m_titular, and m_titular before m_dependente: each parent then exists when its child
    // receives the address.
    PlanoSaudeDAOTest() : m_operadora(&m_declaracao), m_titular(&m_operadora), m_dependente(&m_titular) {}

    // Queries the stored columns without going through the DAOs, so that an error made alike in
    // writing and in reading still shows.
    QList<QVariantList> linhas(const QString &sql, const QVariantList &parametros = {})
    {
        return LinhasArquivo(m_arquivo, sql, parametros);
    }

    // A saved operator with one holder.
    void salvaOperadoraETitular()
    {
        m_operadora.Operadora().SetNi(comDigitos(CnpjSaude));
        m_operadora.Operadora().Nome().SetTexto(QStringLiteral("SAUDE SA"));
        m_operadora.RegistroAns().SetTexto(QStringLiteral("12345-5"));
        // Inclui returns the new key and the caller stores it in the object. This has to come
        // before the holder is saved, because the holder knows its operator only through the
        // pointer to m_operadora.
        m_operadora.SetId(m_operadoras.Inclui(m_operadora));
        ASSERT_GT(m_operadora.Id(), 0);
        m_titular.Titular().SetNi(comDigitos(CpfAna));
        m_titular.Titular().Nome().SetTexto(QStringLiteral("ANA"));
        // Counted in ten-thousandths: 12'345'678 is 1.234,5678, with two decimals more than cents,
        // so a rounding to cents would be noticed.
        m_titular.ValorPago().SetValor(Dinheiro::deDecimilesimos(12'345'678));
        m_titular.SetId(m_titulares.Inclui(m_titular));
        ASSERT_GT(m_titular.Id(), 0);
    }

    TkroPlanoSaudeDAO m_operadoras{m_declaracao};
    TkroTitularPlanoSaudeDAO m_titulares{m_declaracao};
    TkroDependentePlanoSaudeDAO m_dependentes{m_declaracao};
    TkroPlanoSaude m_operadora;
    TkroTitularPlanoSaude m_titular;
    TkroDependentePlanoSaude m_dependente;
};

TEST_F(PlanoSaudeDAOTest, OperadoraIdaEVolta)
{
    EXPECT_EQ(m_operadoras.TotalOperadoras(), 0);
    // JaExiste answers with the key of the stored operator, or with 0 when there is none.
    EXPECT_EQ(m_operadoras.JaExiste(m_operadora), 0);
    salvaOperadoraETitular();
    // The registration is stored without its "-".
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS FROM TB_PS_OPERADORA")),
        (QList<QVariantList>{{QStringLiteral("2"), CnpjSaude, QStringLiteral("123455")}}));
    EXPECT_EQ(m_operadoras.JaExiste(m_operadora), m_operadora.Id());
    EXPECT_EQ(m_operadoras.TotalOperadoras(), 1);
    EXPECT_EQ(m_operadoras.BuscaNome(comDigitos(CnpjSaude), tniCnpj), QStringLiteral("SAUDE SA"));
    // A CPF is sought by its first nine digits only.
    EXPECT_EQ(m_operadoras.BuscaNome(CpfAna + QStringLiteral("xx"), tniCpf), QStringLiteral("ANA"));
    // This CPF has not been saved; an unknown number gives an empty name, not an error.
    EXPECT_EQ(m_operadoras.BuscaNome(comDigitos(CpfBruno), tniCpf), QString());

    m_operadora.Operadora().Nome().SetTexto(QStringLiteral("SAUDE NOVA SA"));
    m_operadoras.Atualiza(m_operadora);
    const TListaDe<TkroPlanoSaude> lista = m_operadoras.ListaOperadoras();
    ASSERT_EQ(lista.size(), 1U);
    EXPECT_EQ(lista[0]->Id(), m_operadora.Id());
    EXPECT_EQ(lista[0]->Operadora().GetNi(), comDigitos(CnpjSaude));
    EXPECT_EQ(lista[0]->Operadora().Nome().GetTexto(), QStringLiteral("SAUDE NOVA SA"));
    // The "-" dropped on saving does not come back: "12345-5" was set and "123455" is read.
    EXPECT_EQ(lista[0]->RegistroAns().GetTexto(), QStringLiteral("123455"));
    EXPECT_EQ(m_operadoras.ListaOperadorasPorCnpj().size(), 1U);

    m_operadoras.Exclui(m_operadora);
    EXPECT_EQ(m_operadoras.TotalOperadoras(), 0);
    // The holder saved with the operator must be gone too, although only the operator was deleted.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM TB_PS_TITULAR")).value(0).value(0).toInt(), 0);
}

TEST_F(PlanoSaudeDAOTest, TitularIdaEVoltaComValorExato)
{
    salvaOperadoraETitular();
    TkroTitularPlanoSaude bruno(&m_operadora);
    bruno.Titular().SetNi(comDigitos(CpfBruno));
    bruno.Titular().Nome().SetTexto(QStringLiteral("BRUNO"));
    bruno.SetId(m_titulares.Inclui(bruno));
    EXPECT_EQ(m_titulares.JaExiste(bruno), bruno.Id());
    // The holder's key is passed as text here, while the answer is a number.
    EXPECT_EQ(m_titulares.OperadoraDoTitular(QString::number(bruno.Id())), m_operadora.Id());

    // The same amount again, so that the UPDATE, and not only the INSERT, is shown to keep all
    // four decimals.
    m_titular.ValorPago().SetValor(Dinheiro::deDecimilesimos(12'345'678));
    m_titulares.Atualiza(m_titular);
    const TListaDe<TkroTitularPlanoSaude> lista = m_titulares.ListaTitulares(m_operadora);
    ASSERT_EQ(lista.size(), 2U);
    EXPECT_EQ(lista[0]->Titular().GetNi(), comDigitos(CpfAna));
    EXPECT_EQ(lista[0]->Titular().Nome().GetTexto(), QStringLiteral("ANA"));
    // 1.234,5678 comes back to the ten-thousandth.
    EXPECT_EQ(lista[0]->ValorPago().GetValor(), Dinheiro::deDecimilesimos(12'345'678));
    // Compares addresses: a listed holder points to the very operator passed in, not to a copy, so
    // that operator must outlive the list.
    EXPECT_EQ(lista[0]->PlanoSaude(), &m_operadora);
    EXPECT_EQ(lista[1]->Id(), bruno.Id());

    // The cells are read by position below, so the order of the columns matters: 0 is the
    // operator's key, 2 the CPF and 4 the amount.
    TabelaMemoria tabela({QStringLiteral("Operadora_Id"), QStringLiteral("Id"), QStringLiteral("CPF"),
                          QStringLiteral("Nome"), QStringLiteral("Valor")});
    m_titulares.CarregaDataSet(m_operadora.Id(), tabela);
    ASSERT_EQ(tabela.quantidadeLinhas(), 2);
    EXPECT_EQ(tabela.valor(0, 0).toInt(), m_operadora.Id());
    EXPECT_EQ(tabela.valor(0, 2).toString(), comDigitos(CpfAna));
    // The cell holds the plain count of ten-thousandths, not a decimal number.
    EXPECT_EQ(tabela.valor(0, 4).toLongLong(), 12'345'678);

    m_titulares.Exclui(bruno);
    EXPECT_EQ(m_titulares.ListaTitulares(m_operadora).size(), 1U);
}

TEST_F(PlanoSaudeDAOTest, DependenteSemCpfDataERelacao)
{
    salvaOperadoraETitular();
    m_dependente.Dependente().Nome().SetTexto(QStringLiteral("Júlia"));
    m_dependente.ValorPago().SetValor(Dinheiro::deInteiro(50));
    const int32_t semCpf = m_dependentes.Inclui(m_dependente);
    // What was never set is stored as NULL, not as empty text or zeros, and the name keeps its
    // accent and lower case.
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT TPD_IN_PF_PJ, TPD_NR_PF_PJ, TPD_DT_NASC, TPD_TPRD_CD, TPD_NOME "
                              "FROM TB_PS_DEPENDENTE WHERE TPD_ID = ?"),
               {semCpf}),
        (QList<QVariantList>{{QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("Júlia")}}));

    TkroDependentePlanoSaude lucas(&m_titular);
    lucas.Dependente().SetNi(comDigitos(CpfLucas));
    lucas.Dependente().Nome().SetTexto(QStringLiteral("LUCAS"));
    lucas.SetDataNascimento(QStringLiteral("20100305"));
    // One of the codes that RelacoesAceitasPeloLeiaute expects in the list of relations.
    lucas.SetCdRelacao(QStringLiteral("06"));
    lucas.ValorPago().SetValor(Dinheiro::deCentavos(10'099));
    lucas.SetId(m_dependentes.Inclui(lucas));
    EXPECT_EQ(m_dependentes.JaExiste(comDigitos(CpfLucas), m_titular.Id()), lucas.Id());
    // The search is limited to one holder: the same CPF under another holder's key gives 0.
    EXPECT_EQ(m_dependentes.JaExiste(comDigitos(CpfLucas), m_titular.Id() + 1), 0);
    const auto titularidade = m_dependentes.TitularDoDependente(lucas.Id());
    EXPECT_EQ(titularidade.idOperadora, m_operadora.Id());
    EXPECT_EQ(titularidade.idTitular, m_titular.Id());

    const TListaDe<TkroDependentePlanoSaude> lista = m_dependentes.ListaDependentes(m_titular);
    ASSERT_EQ(lista.size(), 2U);
    // Ordered by CPF: NULL first.
    EXPECT_EQ(lista[0]->Id(), semCpf);
    // The NULLs come back as empty texts, so callers test with isEmpty.
    EXPECT_TRUE(lista[0]->Dependente().GetNi().isEmpty());
    EXPECT_EQ(lista[0]->Dependente().Nome().GetTexto(), QStringLiteral("Júlia"));
    EXPECT_TRUE(lista[0]->DataNascimento().isEmpty());
    EXPECT_TRUE(lista[0]->CdRelacao().isEmpty());
    EXPECT_EQ(lista[1]->Dependente().GetNi(), comDigitos(CpfLucas));
    EXPECT_EQ(lista[1]->Dependente().Nome().GetTexto(), QStringLiteral("LUCAS"));
    EXPECT_EQ(lista[1]->DataNascimento(), QStringLiteral("20100305"));
    EXPECT_EQ(lista[1]->CdRelacao(), QStringLiteral("06"));
    EXPECT_EQ(lista[1]->ValorPago().GetValor(), Dinheiro::deCentavos(10'099));

    lucas.ValorPago().SetValor(Dinheiro::deInteiro(7));
    m_dependentes.Atualiza(lucas);
    // LUCAS is still at index 1, since the one without a CPF sorts first and the amount plays no
    // part in the order.
    EXPECT_EQ(m_dependentes.ListaDependentes(m_titular)[1]->ValorPago().GetValor(), Dinheiro::deInteiro(7));
    m_dependentes.Exclui(lucas);
    EXPECT_EQ(m_dependentes.ListaDependentes(m_titular).size(), 1U);
}

// A stored number or name that the strict setters refuse still loads, so
// the window opens and the walk reports it.
TEST_F(PlanoSaudeDAOTest, ListasLeemValoresGuardadosComFalha)
{
    salvaOperadoraETitular();
    // No WHERE is needed, as a single operator is stored. The SQL goes round the model, whose
    // setters would refuse this number.
    ExecutaNoArquivo(m_arquivo, QStringLiteral("UPDATE TB_PS_OPERADORA SET TPO_NR_PF_PJ = '000000000000'"));
    ExecutaNoArquivo(m_arquivo,
                     QStringLiteral("UPDATE BENEFICIARIOS SET NM_NM_EMPR = 'ANA @#' "
                                    "WHERE NR_PF_PJ = ?"),
                     {CpfAna});
    const TListaDe<TkroPlanoSaude> operadoras = m_operadoras.ListaOperadoras();
    ASSERT_EQ(operadoras.size(), 1U);
    // Compares the base, which is what the column holds, without asking for check digits.
    EXPECT_EQ(operadoras[0]->Operadora().GetBase(), QStringLiteral("000000000000"));
    const TListaDe<TkroTitularPlanoSaude> titulares = m_titulares.ListaTitulares(*operadoras[0]);
    ASSERT_EQ(titulares.size(), 1U);
    // Only the start is fixed; what becomes of the refused characters is left open.
    EXPECT_TRUE(titulares[0]->Titular().Nome().GetTexto().startsWith(QStringLiteral("ANA")));
    EXPECT_EQ(encerramentos(), 0);
}

TEST_F(PlanoSaudeDAOTest, FundoOuClubePelaRaizDoCnpj)
{
    ExecutaNoArquivo(m_arquivo, QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, "
                                               "NM_NM_EMPR) VALUES (0, 0, '2', '345678900001', 'FUNDO')"));
    struct Caso
    {
        QString cnpj;
        bool fundo;
    };
    // The root is the first eight digits: 345678900001 and 345678900002 share 34567890, while
    // 345678910001 has 34567891. "3456%" would match the stored fund if the percent sign worked as
    // a wildcard.
    const Caso casos[] = {
        {comDigitos(QStringLiteral("345678900001")), true},
        // Any branch of the fund's root.
        {comDigitos(QStringLiteral("345678900002")), true},
        {comDigitos(QStringLiteral("345678910001")), false},
        // Typed text is a value, never part of the query.
        {QStringLiteral("3456%"), false},
        {QStringLiteral("' OR 1=1 --"), false},
    };
    for (const Caso &caso : casos) {
        // Adds the number being tried to a failure message, since these cases carry no
        // description.
        SCOPED_TRACE(caso.cnpj.toStdString());
        EXPECT_EQ(m_operadoras.EhFundoOuClube(caso.cnpj), caso.fundo);
    }
    EXPECT_EQ(encerramentos(), 0);
}

TEST_F(PlanoSaudeDAOTest, RelacoesAceitasPeloLeiaute)
{
    TkroRelacaoDependenciaDAO relacoes(m_declaracao);
    QStringList codigos;
    for (const TkroRelacaoDependencia &relacao : relacoes.ListaRelacoes())
        codigos << relacao.TPRD_CD;
    // The whole list is compared, so a code added, missing or out of order fails.
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("06"),
                                    QStringLiteral("08"), QStringLiteral("10")}));
}

} // namespace
