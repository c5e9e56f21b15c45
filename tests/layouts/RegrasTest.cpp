/*
 * Checks how the generic rules judge a value and how their failures are logged, counted and
 * allowed to stop a list. Most tests load rules into a TPrimitivo, run the list, then read the
 * totals and log lines from the shared analysis state. The limits of single rules are tried
 * through regra(), which calls one validator directly without a list. Totals build up across the
 * objects of a test, so later expectations include earlier failures.
 */
#include "layouts/Regras.h"
#include "AnaliseTeste.h"
#include "layouts/Campo.h"

#include <gtest/gtest.h>

using V = TValidadorAnalise;

namespace {
// The tests compare absolute totals and log positions, so they rely on the base fixture giving
// each one an empty log and zeroed counters.
class Regras : public TesteAnalise
{
protected:
    // Moves the line counter that the log prints: after 12 calls a failure is reported as "Linha:
    // 12".
    static void avancaLinhas(int n)
    {
        for (int i = 0; i < n; ++i)
            estado().ContaLinhaLida(10);
    }
};

// Runs one generic rule on a value.
bool regra(V r, const QString &valor)
{
    // A new primitive per call keeps values and rule lists from carrying over; the calendar year
    // and the counters still come from the shared state.
    TPrimitivo p;
    p.Valor = valor;
    return p.ExecutaValidador(r);
}
} // namespace

TEST_F(Regras, LinhaDoLogByteABytePorCampo)
{
    avancaLinhas(12);
    // The maximum size is 2 and the value "123" has 3 characters, so the size check fails.
    TCampo campo(QStringLiteral("CPF"), TCampo::Digitos, true, 2, QString(), true, 0);
    campo.RotuloRegistro = QStringLiteral(" Registro: BPFDEC");
    campo.Numero = QStringLiteral("3");
    campo.Valor = QStringLiteral("123");
    EXPECT_FALSE(campo.Valida());
    // ASSERT stops the test here if the log is empty, because the next line would index past its
    // end.
    ASSERT_EQ(log().size(), 1);
    EXPECT_EQ(log()[0], QStringLiteral("Linha: 12  Registro: BPFDEC  Campo: 3  Valor: 123      Erro: "
                                       "Tamanho máximo do campo excedido."));
    EXPECT_EQ(estado().Erros(), 1u);
    EXPECT_TRUE(campo.ValorLog.isEmpty());
}

TEST_F(Regras, NumeroDaLinhaRotuloEValorAusente)
{
    // Line numbers are padded to two digits and grow when needed: 7 prints as "07", and 7 + 116 =
    // 123 prints whole.
    avancaLinhas(7);
    TPrimitivo p;
    p.AdicionaRegra(QStringLiteral("RN_Relacao_dependencia_valida"));
    p.RotuloRegistro = QStringLiteral(" Registro: ABCDEFGHIJ"); // 21 characters: never cut
    p.RotuloCampo = QStringLiteral(" Campo: XXXXX");
    // The log shows XXXXX in place of this value, unlike the TCampo in the test above, which
    // prints its own.
    p.Valor = QStringLiteral("05");
    EXPECT_FALSE(p.ExecutaRegras());
    avancaLinhas(116);
    // The 10 characters gain 7 blanks; the separator and the leading blank of the field label make
    // up the 9 blanks expected before "Campo:".
    p.RotuloRegistro = QStringLiteral(" Registro:"); // padded to 17
    EXPECT_FALSE(p.ExecutaRegras());
    const QStringList linhas = log();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0],
              QStringLiteral("Linha: 07  Registro: ABCDEFGHIJ  Campo: XXXXX Valor: XXXXX      Erro: "
                             "Código de relação de dependência inexistente."));
    EXPECT_EQ(linhas[1], QStringLiteral("Linha: 123  Registro:         Campo: XXXXX Valor: XXXXX      Erro: "
                                        "Código de relação de dependência inexistente."));
}

TEST_F(Regras, AvisosSeguemEErroEncerraALista)
{
    TPrimitivo avisos;
    // The 7 characters of "2015AB2" fail the telephone rule and its letters fail the date rule.
    // The repeated telephone rule is not merged, so three warnings are counted, and the list still
    // returns true because warnings do not fail it.
    avisos.AdicionaRegras({"RN_Telefone_valido", "ER_Data_Nascimento_Valida", "RN_Telefone_valido"});
    avisos.Valor = QStringLiteral("2015AB2");
    EXPECT_TRUE(avisos.ExecutaRegras());
    EXPECT_EQ(estado().Avisos(), 3u);
    EXPECT_EQ(log().size(), 3);
    EXPECT_TRUE(log()[0].contains(QStringLiteral("Aviso: Campo com tamanho inválido.")));

    TPrimitivo erro;
    // "1" passes the first rule and fails the second, which is an error and ends the list. The
    // telephone rule would also have refused "1", so the warning total staying at 3 shows that it
    // was not reached.
    erro.AdicionaRegras({"RN_NIF_caracter_valido", "RN_Relacao_dependencia_valida", "RN_Tipo_Advogado",
                         "RN_Telefone_valido"});
    erro.Valor = QStringLiteral("1");
    EXPECT_FALSE(erro.ExecutaRegras());
    EXPECT_EQ(estado().Erros(), 1u);
    EXPECT_EQ(estado().Avisos(), 3u);
    // Three warnings from the first object plus one error from this one.
    EXPECT_EQ(log().size(), 4);
    EXPECT_EQ(estado().TipoNiAdvogado, 0); // the rules after the error did not run
}

TEST_F(Regras, CategoriaDoObjetoDecideAContagem)
{
    TPrimitivo aviso;
    // The object's category decides which counter rises, but a rule that is an error by itself
    // still returns false and ends the list when it is counted as a warning.
    aviso.SetCategoria(TRegraNegocio::Aviso);
    aviso.AdicionaRegras({"RN_Relacao_dependencia_valida", "RN_Tipo_Advogado"});
    aviso.Valor = QStringLiteral("1");
    EXPECT_FALSE(aviso.ExecutaRegras());
    EXPECT_EQ(estado().Avisos(), 1u);
    EXPECT_EQ(estado().Erros(), 0u);
    EXPECT_EQ(estado().TipoNiAdvogado, 0);
    // Five blanks stand before "Aviso:" and six before "Erro:", so that both labels end in the
    // same column.
    EXPECT_TRUE(log()[0].contains(QStringLiteral("XXXXX     Aviso: ")));
    // Category 2 is accepted on the new object below but refused here, where another category and
    // rules are already in place. Set the category before adding rules.
    EXPECT_THROW(aviso.SetCategoria(2), ETabelaLeiaute);

    TPrimitivo erro;
    erro.SetCategoria(2);
    // A warning rule on an object of category 2 counts as an error and makes the list return
    // false, where without a category it would return true.
    erro.AdicionaRegra(V::RN_Telefone_valido);
    erro.Valor = QStringLiteral("1234567");
    EXPECT_FALSE(erro.ExecutaRegras());
    EXPECT_EQ(estado().Erros(), 1u);
    EXPECT_TRUE(log()[1].contains(QStringLiteral("XXXXX      Erro: ")));
}

TEST_F(Regras, RegrasSemDescricaoOuInexistentesSaoFaltasDaTabela)
{
    TPrimitivo p;
    EXPECT_THROW(p.AdicionaRegra(QStringLiteral("ER_TamanhoObrigatorio")), ETabelaLeiaute);
    EXPECT_THROW(p.AdicionaRegra(QStringLiteral("ER_RegraInicial")), ETabelaLeiaute);
    EXPECT_THROW(p.AdicionaRegra(QStringLiteral("RN_Nada")), ETabelaLeiaute);
    // The refused names added nothing, so the list is still empty, and running an empty list is a
    // table fault too.
    EXPECT_THROW(p.ExecutaRegras(), ETabelaLeiaute);
    p.AdicionaRegra(QStringLiteral("rn_telefone_VALIDO"));
    EXPECT_EQ(p.Regras().front(), V::RN_Telefone_valido);
}

TEST_F(Regras, RegraSemOperacaoNaClasseAvisaEDeixaDeContar)
{
    TPrimitivo p;
    p.AdicionaRegras({"ER_OrdemProc", "RN_Relacao_dependencia_valida"});
    EXPECT_FALSE(p.Implementa(V::ER_OrdemProc));
    // "05" fails the second rule in other tests. Here the result is true with no error and no log
    // line, because once an operation is missing the later failure no longer counts.
    p.Valor = QStringLiteral("05");
    EXPECT_TRUE(p.ExecutaRegras());
    ASSERT_EQ(mensagensMostradas().size(), 1);
    EXPECT_EQ(mensagensMostradas()[0],
              QStringLiteral("Erro. Validador não implementado nesta classe ER_OrdemProc TRegras"));
    EXPECT_EQ(estado().Erros(), 0u);
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Regras, ExecutaRegraUmaSoNaoMarcaValido)
{
    TPrimitivo p;
    p.AdicionaRegra(V::RN_Telefone_valido);
    p.Valor = QStringLiteral("1234567");
    p.MarcaValido();
    // A single run reports false even for a warning rule, whereas ExecutaRegras would return true
    // for the same failure.
    EXPECT_FALSE(p.ExecutaRegra(V::RN_Telefone_valido));
    EXPECT_FALSE(p.Valido);
    p.Valor = QStringLiteral("12345678");
    EXPECT_TRUE(p.ExecutaRegra(V::RN_Telefone_valido));
    // Failure clears the mark but success does not set it again; that takes MarcaValido.
    EXPECT_FALSE(p.Valido);
    EXPECT_EQ(estado().Avisos(), 1u);
}

TEST_F(Regras, LimiteDeErros)
{
    // The limit is reached at 5000: with 4999 errors the rule still passes, and one more makes it
    // fail and records interruption reason 2.
    for (uint32_t i = 0; i < 4999; ++i)
        estado().IncErros();
    EXPECT_TRUE(regra(V::Max_Erros_Avisos, QString()));
    EXPECT_EQ(estado().Motivo(), 0);
    estado().IncErros();
    EXPECT_FALSE(regra(V::Max_Erros_Avisos, QString()));
    EXPECT_EQ(estado().GetMotivoInterrupcao(), 2);
}

TEST_F(Regras, RegrasGenericasNosLimites)
{
    // Several date rules compare with this year, so it must be set before the table runs. With
    // 2016, the event date 20161231 passes and 20170101 fails.
    estado().AnoCalendario = QStringLiteral("2016");
    struct Caso
    {
        V regra;
        const char *valor;
        // The validator's own answer, whatever its category: warning rules such as the telephone
        // one also give false here.
        bool passa;
    };
    // Cases sit on both sides of each limit. 1900 is divisible by 100 but not by 400, so it has no
    // 29 February, while 2000 has one. The CPF 11144477735 passes by its check digits: the first
    // weighted sum is 162, remainder 8 by 11, giving 11 - 8 = 3; the second is 204, remainder 6,
    // giving 5. Changing the last digit of the valid CNPJ from 1 to 0 is enough to refuse it.
    const Caso casos[] = {
        {V::RN_Relacao_dependencia_valida, "05", false},
        {V::RN_Relacao_dependencia_valida, "", true},
        {V::RN_Relacao_dependencia_valida, "10", true},
        {V::RN_Telefone_valido, "1234567", false},
        {V::RN_Telefone_valido, "1234567890", false},
        {V::RN_Telefone_valido, "123456789", true},
        {V::RN_Telefone_valido, "", true},
        {V::RN_Data_de_Evento_Valida, "", true},
        {V::RN_Data_de_Evento_Valida, "20160000", false},
        {V::RN_Data_de_Evento_Valida, "20160101", true},
        {V::RN_Data_de_Evento_Valida, "20161231", true},
        {V::RN_Data_de_Evento_Valida, "20170101", false},
        {V::Er_Data_Valida, "", true},
        {V::Er_Data_Valida, "20160229", true},
        {V::Er_Data_Valida, "20150229", false},
        {V::Er_Data_Valida, "2016-1-1", false},
        {V::Er_Data_Valida, "2016", false},
        {V::RN_Data_Pagamento_valida, "20160315", true},
        {V::RN_Data_Pagamento_valida, "20150315", false},
        {V::RN_Data_Pagamento_valida, "20161332", false},
        {V::ER_Data_Nascimento_Valida, "", true},
        {V::ER_Data_Nascimento_Valida, "19000229", false},
        {V::ER_Data_Nascimento_Valida, "20000229", true},
        {V::ER_Data_Nascimento_Valida, "19960229", true},
        {V::ER_Data_Nascimento_Valida, "1996AB01", false},
        {V::ER_Data_Nascimento_Valida, "19", false},
        {V::ER_Data_Nascimento_Valida_Intervalo, "18501231", false},
        {V::ER_Data_Nascimento_Valida_Intervalo, "18510101", true},
        {V::ER_Data_Nascimento_Valida_Intervalo, "20161231", true},
        {V::ER_Data_Nascimento_Valida_Intervalo, "20170101", false},
        // A date the calendar lacks is refused; 29 February is left to the
        // warning.
        {V::ER_Data_Nascimento_Valida_Intervalo, "20150231", false},
        {V::ER_Data_Nascimento_Valida_Intervalo, "20151301", false},
        {V::ER_Data_Nascimento_Valida_Intervalo, "20150229", true},
        {V::RN_Data_do_Laudo_Valida, "20161231", true},
        {V::RN_Data_do_Laudo_Valida, "20170101", false},
        {V::ER_Data_Inferior_do_Laudo_Valida, "18991230", false},
        {V::ER_Data_Inferior_do_Laudo_Valida, "18991231", true},
        {V::RN_Numero_do_Recibo_Valido, "  ", true},
        {V::RN_Numero_do_Recibo_Valido, "000000000000", false},
        {V::RN_Numero_do_Recibo_Valido, "12345", false},
        {V::RN_NIF_caracter_valido, "", true},
        {V::RN_NIF_caracter_valido, "AB12cd", true},
        {V::RN_NIF_caracter_valido, "AB-12", false},
        {V::RN_NIF_caracter_valido, "Ação", false},
        {V::RN_Nome_remessa_valido, "  ", false},
        {V::RN_Nome_remessa_valido, "12345", false},
        {V::RN_Nome_remessa_valido, "John Doe 2", true},
        {V::ER_Registro_Inf_Branco, " ", false},
        {V::RN_Declaracao_situacao_normal_valida, "n", false},
        {V::RN_Declaracao_situacao_normal_valida, "S", true},
        {V::RN_Declaracao_situacao_especial_valida, "s", false},
        {V::RN_CPF_valido_ou_branco, " ", true},
        {V::RN_CPF_valido_ou_branco, "12345678901", false},
        {V::RN_CPF_valido, "11144477735", true},
        {V::RN_CNPJ_valido, "11222333000181", true},
        {V::RN_CNPJ_valido, "11222333000180", false},
        {V::ER_Natureza_RRA_Valida, "", true},
        {V::ER_Natureza_RRA_Valida, "Salários atrasados", true},
        {V::ER_Natureza_RRA_Valida, "1234", false},
        {V::ER_Natureza_RRA_Valida, "ab", false},
        {V::RN_Registro_ANS_valido, "", true},
        {V::RN_Registro_ANS_valido, "12345", false},
    };
    // The values are decoded as UTF-8 because some hold accented letters. Rule name and value are
    // printed on failure, since the line number is the same for the whole table.
    for (const Caso &c : casos)
        EXPECT_EQ(regra(c.regra, QString::fromUtf8(c.valor)), c.passa)
            << TListaValidadores::Nome(c.regra).toStdString() << " " << c.valor;

    // These answers depend on the year and layout version, so they stay outside the table. The
    // year 2015 still holds when the second rule runs under version 6.
    estado().AnoCalendario = QStringLiteral("2015");
    EXPECT_TRUE(regra(V::RN_Declaracao_situacao_normal_valida, QStringLiteral("N")));
    estado().VersaoLeiaute = 6;
    EXPECT_TRUE(regra(V::RN_Declaracao_situacao_especial_valida, QStringLiteral("S")));
}

TEST_F(Regras, MensagemDoCnpjSegueOValor)
{
    TPrimitivo p;
    p.AdicionaRegra(V::RN_CNPJ_valido);
    // An empty CNPJ is refused as a missing field and "123" as an invalid number, so one rule logs
    // two different texts.
    p.Valor = QString();
    EXPECT_FALSE(p.ExecutaRegras());
    p.Valor = QStringLiteral("123");
    EXPECT_FALSE(p.ExecutaRegras());
    EXPECT_TRUE(log()[0].endsWith(QStringLiteral("Campo obrigatório e não informado.")))
        << log()[0].toStdString();
    EXPECT_TRUE(log()[1].endsWith(QStringLiteral("CNPJ inválido.")));
}

TEST_F(Regras, MensagensDaNaturezaEDoRegistroAns)
{
    TPrimitivo p;
    // Both rules are errors, so each run adds a single line: the first stops at the nature rule,
    // and the second gets past it and fails the ANS one.
    p.AdicionaRegras({"ER_Natureza_RRA_Valida", "RN_Registro_ANS_valido"});
    p.Valor = QStringLiteral("x|y|z");
    EXPECT_FALSE(p.ExecutaRegras());
    EXPECT_TRUE(
        log().last().endsWith(QStringLiteral("Natureza dos rendimentos recebidos acumuladamente inválida.")));
    p.Valor = QStringLiteral("Salários");
    EXPECT_FALSE(p.ExecutaRegras());
    EXPECT_EQ(log().size(), 2);
}
