/*
 * Checks the rules about what a record contains, one named rule at a time. A test sets the state
 * that earlier lines of a declaration would have left, such as the current code, block,
 * beneficiary and event month, and then passes a line to verifica, which returns the log line it
 * caused or an empty string. The state is shared by all calls in a test and carries over from one
 * to the next, so the order of the assignments and of the case rows matters.
 */
#include "AnaliseTeste.h"
#include "RegistroTeste.h"
#include "layouts/RegrasAnalisador.h"

#include <gtest/gtest.h>

using T = TTipoRegistro;

namespace {
class ConteudoRegistro : public TesteAnalise
{
protected:
    // Every test starts from an open structure, so that a line is judged by the rule under test
    // and not by its position.
    ConteudoRegistro() { AbreEstrutura(); }

    // Checks a line with one rule; the log line it wrote, if any.
    static QString verifica(T tipo, const char *regra, const QString &linha)
    {
        PreparaEstrutura(tipo);
        // The expected number of fields is taken from the line itself, one for each "|", so the
        // field count can never be the reason for a fault.
        RegistroTeste r(tipo, static_cast<int>(linha.count(QLatin1Char('|'))), {regra});
        const qsizetype antes = log().size();
        r.valida(linha);
        const QStringList depois = log();
        // Empty means that nothing was logged. Warnings count as well, so a line that is accepted
        // with an Aviso still returns text, and the result of valida is not looked at.
        return depois.size() > antes ? depois.last() : QString();
    }
};

// Thirteen months of values after the identifier, all empty but the given.
QString valores(const char *tipo, std::initializer_list<std::pair<int, const char *>> dados)
{
    // Index 0 is the identifier, 1 to 12 are the months and 13 is the thirteenth salary. The log
    // counts fields from 1, so index 8, August, appears there as "Campo: 9".
    QStringList campos(14);
    campos[0] = QString::fromLatin1(tipo);
    for (const auto &[campo, valor] : dados)
        campos[campo] = QString::fromLatin1(valor);
    // The last "|" is added by hand because join puts one just between fields, and a line without
    // it would be refused.
    return campos.join(QLatin1Char('|')) + QLatin1Char('|');
}
} // namespace

TEST_F(ConteudoRegistro, ValoresContraOCodigoDeReceita)
{
    estado().CodigoReceitaAtual = QStringLiteral("3208");
    const QString rtpo = valores("RTPO", {{1, "100"}});
    EXPECT_EQ(verifica(T::RTPO, "ER_CodretValores", rtpo),
              QStringLiteral(
                  "Linha: 00  Registro: RTPO    Campo: XXXXX Valor: 3208      Erro: Registro não permitido "
                  "para o código de receita ou para a natureza do declarante informado."));
    // The same line passes once the code allows this deduction, so the refusal above came from the
    // code and not from the value.
    estado().CodigoReceita.SetDeducaoPO(true);
    EXPECT_TRUE(verifica(T::RTPO, "ER_CodretValores", rtpo).isEmpty());
    // A company beneficiary is refused even when the code allows the deduction.
    estado().BeneficiarioPJ = true;
    EXPECT_FALSE(verifica(T::RTPO, "ER_CodretValores", rtpo).isEmpty());
    // Anything goes in an RRA block, but the 65+ portion.
    estado().BlocoAtual = 5;
    EXPECT_TRUE(verifica(T::RTPO, "ER_CodretValores", rtpo).isEmpty());
    // RIP65 stays bound to the code inside the RRA block, where RTPO has just passed without
    // regard to it.
    estado().UltimoNivel3 = T::BPFRRA;
    EXPECT_FALSE(verifica(T::RIP65, "ER_CodretValores", valores("RIP65", {{1, "1"}})).isEmpty());
    estado().CodigoReceita.SetIsentoParcela65(true);
    // The code's flag and the declarant type are set together, so this does not show that one of
    // them would be enough.
    estado().TipoDeclarante = 2;
    EXPECT_TRUE(verifica(T::RIP65, "ER_CodretValores", valores("RIP65", {{1, "1"}})).isEmpty());
}

TEST_F(ConteudoRegistro, DecimoTerceiro)
{
    estado().CodigoReceitaAtual = QStringLiteral("3208");
    const QString com13 = valores("RTRT", {{13, "500"}});
    // Index 12 is December, an ordinary month to this rule.
    EXPECT_TRUE(verifica(T::RTRT, "ER_CodretValores13", valores("RTRT", {{12, "5"}})).isEmpty());
    EXPECT_TRUE(
        verifica(T::RTRT, "ER_CodretValores13", com13)
            .endsWith(QStringLiteral("Décimo terceiro não permitido para o código de receita informado.")));
    estado().CodigoReceita.SetDecimoTerceiro(true);
    EXPECT_TRUE(verifica(T::RTRT, "ER_CodretValores13", com13).isEmpty());
    // The permission that lets RTRT through does not help RIDAC, so the rule looks at the record
    // type as well as at the code.
    EXPECT_FALSE(verifica(T::RIDAC, "ER_CodretValores13", valores("RIDAC", {{13, "500"}})).isEmpty());
    estado().BlocoAtual = 5;
    // Under an RRA beneficiary the thirteenth is refused although the code allows it.
    estado().UltimoNivel3 = T::BPFRRA;
    EXPECT_FALSE(verifica(T::RTRT, "ER_CodretValores13", com13).isEmpty());
}

TEST_F(ConteudoRegistro, ValoresNaoNulosEDepoisDoEncerramento)
{
    // Fields left empty count as zero here, so a record without a single value is refused; one
    // value in any month, like the one in March below, is enough.
    EXPECT_TRUE(verifica(T::RTRT, "ER_ValoresNaoNulosMensais", valores("RTRT", {}))
                    .endsWith(QStringLiteral("Pelo menos um campo de valor deve ser diferente de zero.")));
    EXPECT_TRUE(verifica(T::RTRT, "ER_ValoresNaoNulosMensais", valores("RTRT", {{3, "1"}})).isEmpty());

    // No event month has been set yet, so even a December value passes.
    EXPECT_TRUE(verifica(T::RTRT, "RN_Valor_apos_encerramento", valores("RTRT", {{12, "1"}})).isEmpty());
    // The event is in June. A value in June itself and a thirteenth still pass; the one in August
    // is reported, as a warning.
    estado().MesEvento = 6;
    EXPECT_TRUE(
        verifica(T::RTRT, "RN_Valor_apos_encerramento", valores("RTRT", {{6, "1"}, {13, "9"}})).isEmpty());
    EXPECT_TRUE(verifica(T::RTRT, "RN_Valor_apos_encerramento", valores("RTRT", {{6, "1"}, {8, "77"}}))
                    .contains(QStringLiteral("Campo: 9 Valor: 77     Aviso: Não é permitido")));
    estado().UltimoNivel3 = T::BRPDE;
    // VRPDE carries a date instead of monthly fields, so the rule takes the month from it: 30 June
    // passes and 1 July does not.
    estado().BlocoAtual = 3;
    EXPECT_TRUE(
        verifica(T::VRPDE, "RN_Valor_apos_encerramento", QStringLiteral("VRPDE|20160630|")).isEmpty());
    EXPECT_TRUE(verifica(T::VRPDE, "RN_Valor_apos_encerramento", QStringLiteral("VRPDE|20160701|"))
                    .contains(QStringLiteral("Campo: 2 Valor: 20160701     Aviso: ")));
}

TEST_F(ConteudoRegistro, DeclaranteEBeneficiarios)
{
    struct Caso
    {
        T tipo;
        const char *regra;
        // "x" is filler for fields that play no part in the case. The flags of DECPJ depend on the
        // nature in field 4: the ostensive partner flag, for instance, fails with 1 and passes
        // with 8.
        const char *linha;
        // True when the line logs nothing, not even a warning.
        bool passa;
    };
    // A fund or company beneficiary with this same number is refused, because the declarant can be
    // neither.
    estado().NiDeclarante = QStringLiteral("11222333000181");
    estado().TipoDeclarante = 2;
    // BPJFCI repeats this number and is refused, as a fund cannot be its own beneficiary.
    estado().CnpjFundoAtual = QStringLiteral("11444777000161");
    // The two fund numbers both have right check digits and differ in the branch, 0001 against
    // 0002; the second is refused. A dependant needs a CPF or a birth date, so "DTPSE| ||" fails
    // while a date alone is enough. For the lawyer's number, 12 digits are too many for type 1,
    // and type 2 takes 14 but not 15.
    const Caso casos[] = {
        {T::DECPJ, "RN_Socio_ostensivo_valido", "DECPJ|x|x|1|x|S|", false},
        {T::DECPJ, "RN_Socio_ostensivo_valido", "DECPJ|x|x|8|x|s|", true},
        {T::DECPJ, "RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida", "DECPJ|x|x|2|x|N|S|", false},
        {T::DECPJ, "RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida", "DECPJ|x|x|3|x|N|S|", true},
        {T::DECPJ, "RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida",
         "DECPJ|x|x|1|x|N|N|S|", false},
        {T::DECPJ, "RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido",
         "DECPJ|x|x|5|x|N|N|N|S|", false},
        {T::DECPJ, "RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido",
         "DECPJ|x|x|2|x|N|N|N|S|", true},
        {T::DECPF, "RN_Tipo_Evento_Valido", "DECPF|x|x|x|x|x|S|x|3|", false},
        {T::DECPF, "RN_Tipo_Evento_Valido", "DECPF|x|x|x|x|x|S|x|2|", true},
        {T::DECPJ, "RN_Olimpiada_valida", "DECPJ|x|x|x|x|x|x|x|N|x|x|S|x|S|", false},
        {T::DECPJ, "RN_Olimpiada_valida", "DECPJ|x|x|x|x|x|x|x|S|x|x|S|x|S|", true},
        {T::FCI, "RN_Fundo_ou_clube_de_investimento_valido", "FCI|11444777000161|", true},
        {T::FCI, "RN_Fundo_ou_clube_de_investimento_valido", "FCI|11444777000242|", false},
        {T::FCI, "RN_FCI_Diferente_Declarante", "FCI|11222333000181|", false},
        {T::BPJFCI, "RN_Beneficiario_FCI_Diferente_FC", "BPJFCI|11444777000161|", false},
        {T::BPJDEC, "RN_Beneficiario_Pessoa_Juridica_Valido", "BPJDEC|11222333000181|", false},
        {T::BPJDEC, "RN_Beneficiario_Pessoa_Juridica_Valido", "BPJDEC|11444777000161|", true},
        {T::BPFDEC, "RN_Beneficiario_Pessoa_Fisica_Valido", "BPFDEC|11222333000181|", true},
        {T::DTPSE, "RN_CPF_nao_informado_dependente", "DTPSE| ||", false},
        {T::DTPSE, "RN_CPF_nao_informado_dependente", "DTPSE||19800101|", true},
        {T::PROC, "ER_TamanhoNiAdvogado", "PROC|x|x|1|123456789012|", false},
        {T::PROC, "ER_TamanhoNiAdvogado", "PROC|x|x|2|12345678901234|", true},
        {T::PROC, "ER_TamanhoNiAdvogado", "PROC|x|x|2|123456789012345|", false},
        {T::FCI, "ER_Declarante_flag_fc", "FCI|x|", false},
        {T::RPDE, "RN_Declarante_PJ", "RPDE|x|", true},
        {T::FIMZELM, "RN_FIMZELM", "FIMZELM|", true},
    };
    for (const Caso &c : casos) {
        const QString linha = QString::fromLatin1(c.linha);
        EXPECT_EQ(verifica(c.tipo, c.regra, linha).isEmpty(), c.passa) << c.regra << " " << c.linha;
    }
    // The line holds bare digits, but the log shows the number with its punctuation.
    EXPECT_TRUE(
        verifica(T::BPJDEC, "RN_Beneficiario_Pessoa_Juridica_Valido",
                 QStringLiteral("BPJDEC|11222333000181|"))
            .endsWith(QStringLiteral("Campo: 2 Valor: 11.222.333/0001-81      Erro: O declarante não pode "
                                     "ser beneficiário dele mesmo.")));
    EXPECT_TRUE(verifica(T::DECPJ, "RN_Socio_ostensivo_valido", QStringLiteral("DECPJ|x|x|1|x|S|"))
                    .contains(QStringLiteral("Campo: 6 Valor: S      Erro: ")));
    // For an ostensive partner the ban is lifted, and the declarant may be its own beneficiary.
    estado().IndSocioOstensivo = true;
    EXPECT_TRUE(verifica(T::BPJDEC, "RN_Beneficiario_Pessoa_Juridica_Valido",
                         QStringLiteral("BPJDEC|11222333000181|"))
                    .isEmpty());
}

TEST_F(ConteudoRegistro, PlanoDeSaudeEIdrecSemBeneficiario)
{
    // Block 4 is the health plan: PSE opens it, OPSE names the operator and TPSE the holder, so
    // the levels are set in that order.
    estado().BlocoAtual = 4;
    estado().UltimoNivel1 = T::PSE;
    estado().UltimoNivel2 = T::OPSE;
    estado().OperadoraAtual = QStringLiteral("123456");
    estado().TitularExiste = true;
    EXPECT_TRUE(verifica(T::TPSE, "ER_JaExisteTitular", QStringLiteral("TPSE|111|"))
                    .endsWith(QStringLiteral("Titular já existente para a operadora 123456.")));
    // The refused holder must still leave the health plan marked as present.
    EXPECT_TRUE(estado().PlanoSaudeNaBase);

    // Holders must come in ascending order, and 11144477735 is below this one.
    estado().TitularAtual = QStringLiteral("22233344405");
    EXPECT_TRUE(
        verifica(T::TPSE, "ER_OrdemTPSE", QStringLiteral("TPSE|11144477735|"))
            .contains(QStringLiteral("Campo: 2 Valor: 11144477735      Erro: Registro fora de ordem para o "
                                     "titular informado.")));

    // The value record comes straight after IDREC, with no beneficiary between them. That is
    // reported as a warning.
    estado().UltimoIdentificador = QStringLiteral("IDREC");
    estado().CodigoReceitaAtual = QStringLiteral("0561");
    estado().BlocoAtual = 0;
    estado().UltimoNivel1 = T::DECPJ;
    EXPECT_TRUE(verifica(T::RTRT, "ER_MemoriaRegistro", valores("RTRT", {{1, "1"}}))
                    .contains(QStringLiteral("Aviso: ")));
}

TEST_F(ConteudoRegistro, DemaisRegrasDeRegistro)
{
    struct Caso
    {
        T tipo;
        const char *regra;
        const char *linha;
        bool passa;
    };
    estado().OperadoraAtual = QStringLiteral("11444777000161");
    // The key is the dependant's CPF followed by the birth date: 22233344405 and 19800101. The
    // first row repeats it and is refused, while 33344455506 is greater and passes.
    estado().DependenteAtual = QStringLiteral("2223334440519800101");
    estado().CodigoReceitaAtual = QStringLiteral("0561");
    // "F" limits the code to persons, so BPJDEC is refused and BPFDEC passes.
    estado().CodigoReceita.SetPfPjAmbos(QStringLiteral("F"));
    // The rows share one state. The DTPSE rows need the dependant key and therefore come before
    // the OPSE rows, one of which clears it.
    const Caso casos[] = {
        {T::DTPSE, "ER_OrdemDTPSE", "DTPSE|22233344405|19800101|", false},
        {T::DTPSE, "ER_OrdemDTPSE", "DTPSE|33344455506|19800101|", true},
        {T::DTPSE, "ER_OrdemDTPSE", "DTPSE||19800101|", false},
        // A refused operator also empties the holder and dependant keys.
        {T::OPSE, "ER_OrdemOPSE", "OPSE|11444777000161|", false},
        {T::OPSE, "ER_OrdemOPSE", "OPSE|11444777000242|", true},
        {T::BPJDEC, "ER_CodretPJ", "BPJDEC|11444777000161|", false},
        {T::BPFDEC, "ER_CodretPF", "BPFDEC|22233344405|", true},
        {T::PSE, "ER_Declarante_flag_pse", "PSE|", false},
        {T::RPDE, "ER_Declarante_flag_nao_Residentes", "RPDE|", false},
        {T::PROC, "ER_Declarante_flag_processo", "PROC|1|", false},
        {T::INF, "ER_TamanhoNomeAdvogado", "INF|x|", true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(verifica(c.tipo, c.regra, QString::fromLatin1(c.linha)).isEmpty(), c.passa)
            << c.regra << " " << c.linha;

    EXPECT_TRUE(estado().DependenteAtual.isEmpty());

    // A company beneficiary may carry no 13th value.
    AbreEstrutura();
    estado().BlocoAtual = 0;
    estado().BeneficiarioPJ = true;
    // There is no identifier in this list, so index 12 is the thirteenth value; with the
    // identifier in front it becomes field 14 in the log.
    QStringList meses(13);
    meses[12] = QStringLiteral("500");
    const QString com13 = QStringLiteral("RTRT|") + meses.join(QLatin1Char('|')) + QLatin1Char('|');
    EXPECT_TRUE(
        verifica(T::RTRT, "RN_Beneficiario_Juridico_13_Valido", com13)
            .contains(QStringLiteral("Campo: 14 Valor: 500      Erro: Valor não permitido para beneficiário "
                                     "pessoa jurídica.")));
    // "000" is zero, so the rule judges the amount and not whether the field is filled.
    meses[12] = QStringLiteral("000");
    EXPECT_TRUE(verifica(T::RTRT, "RN_Beneficiario_Juridico_13_Valido",
                         QStringLiteral("RTRT|") + meses.join(QLatin1Char('|')) + QLatin1Char('|'))
                    .isEmpty());
}
