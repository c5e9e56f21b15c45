/*
 * Tests the path of a whole record: number of fields, each field, place in the file, and at last
 * the named rules. A fault in an earlier step keeps the later ones from running. Most tests use
 * RegistroTeste to build a record with chosen rules. The history comes from two shared objects,
 * estado() and the analyser instance behind contexto(), and the tests fill both by hand with what
 * the preceding lines would have left: last record at each level, current block, records seen and
 * ordering keys.
 */
#include "AnaliseTeste.h"
#include "RegistroTeste.h"
#include "layouts/RegrasAnalisador.h"

#include <gtest/gtest.h>

using T = TTipoRegistro;

namespace {
class Registros : public TesteAnalise
{
protected:
    // A reference to the one shared instance, so what a test sets here is what the rules read.
    static TRegrasAnalisador &contexto() { return TRegrasAnalisador::ObtemInstancia(); }
    static void vaiParaLinha(uint32_t n)
    {
        // The counter only goes up: a number at or below the current one leaves it unchanged.
        while (estado().GetNumeroLinha() < n)
            estado().ContaLinhaLida(1);
    }
};
} // namespace

TEST_F(Registros, NumeroDeCamposErrado)
{
    // The expected number includes the identifier: 3 means BPFDEC and two fields, and the line
    // below has one more.
    RegistroTeste bpfdec(T::BPFDEC, 3);
    vaiParaLinha(4);
    EXPECT_FALSE(bpfdec.valida(QStringLiteral("BPFDEC|11144477735|NOME|extra|")));
    ASSERT_EQ(log().size(), 1);
    EXPECT_EQ(log()[0], QStringLiteral("Linha: 04  Registro: BPFDEC  Campo: XXXXX Valor: XXXXX      Erro: "
                                       "O número de campos do registro não é o esperado."));
    // As with a faulty line, the label goes back to the placeholder after the real name has been
    // logged.
    EXPECT_EQ(bpfdec.registro().RotuloRegistro, QStringLiteral(" Registro: XXXXX"));
}

TEST_F(Registros, CampoDeClasse2VaiParaAListaEOsDemaisRejeitam)
{
    // Built by hand because each field needs its own type, length and class.
    TRegistro registro(estado().GetFlagCampo());
    TLinha linha;
    registro.SetTipo(T::RESPO);
    registro.SetQuantidadeCampos(4);
    registro.AdicionaCampo(std::make_unique<TCampo>(QStringLiteral("id"), TCampo::Texto, true, 5,
                                                    QStringLiteral("RESPO"), false, 0));
    // With false as third argument a field must fill its length: "1" is too short for 2, while the
    // next field, with true, takes "12A" in 9 without a complaint about its size.
    registro.AdicionaCampo(
        std::make_unique<TCampo>(QStringLiteral("ddd"), TCampo::Digitos, false, 2, QString(), true, 2));
    registro.AdicionaCampo(
        std::make_unique<TCampo>(QStringLiteral("fone"), TCampo::Digitos, true, 9, QString(), true, 2));
    registro.AdicionaCampo(
        std::make_unique<TCampo>(QStringLiteral("nome"), TCampo::Texto, true, 4, QString(), false, 0));
    registro.AdicionaRegras({"RN_Registro_Unico"});
    // The record keeps a pointer, so the line must outlive it, and a new SetTexto is enough to
    // feed it the next text.
    registro.Linha = &linha;

    linha.SetTexto(QStringLiteral("RESPO|1|12A|NOME|"), 20);
    // Both faults are in class 2 fields, so they are logged as warnings and the record is still
    // accepted.
    EXPECT_TRUE(registro.Valida());
    // This list counts from 0 with the identifier first, so fields 1 and 2 here are "Campo: 2" and
    // "Campo: 3" in the log.
    EXPECT_EQ(estado().GetFlagCampo().CamposAtuais(), QStringLiteral("1|2|"));
    EXPECT_EQ(estado().Avisos(), 2u);
    EXPECT_EQ(estado().Erros(), 0u);
    ASSERT_EQ(log().size(), 2);
    EXPECT_EQ(log()[0], QStringLiteral("Linha: 00  Registro: RESPO   Campo: 2  Valor: 1     Aviso: "
                                       "Tamanho de campo menor que o esperado."));
    EXPECT_TRUE(
        log()[1].contains(QStringLiteral("Campo: 3  Valor: 12A     Aviso: Campo contém  caracteres")));

    // A field that is not class 2 rejects the record before its rules.
    linha.SetTexto(QStringLiteral("RESPO|12|1|NOMES|"), 20);
    EXPECT_FALSE(registro.Valida());
    // The list belongs to one line: the two entries of the line before are gone.
    EXPECT_TRUE(estado().GetFlagCampo().CamposAtuais().isEmpty());
    EXPECT_EQ(estado().Erros(), 1u);
    EXPECT_EQ(log().size(), 3);
    EXPECT_TRUE(log().last().contains(QStringLiteral("Campo: 4  Valor: NOMES      Erro: Tamanho máximo")));
}

// Each line's fields are that line's text, whatever the lines before them
// held and whoever still holds an earlier value.
TEST_F(Registros, ValoresDosCamposLinhaALinha)
{
    RegistroTeste inf(T::INF, 3);
    // The reference stays good across lines because the same field object is filled again for each
    // one.
    TCampo &campo = inf.registro().GetCampo(1);
    inf.valida(QStringLiteral("INF|\"Ação \"\"longa\"\" demais\"|X|"));
    // A copy that must survive the lines below: filling the field again may not write into text
    // that somebody else still holds.
    const QString guardado = campo.Valor;
    EXPECT_EQ(guardado, QStringLiteral("Ação \"longa\" demais"));
    // The value for the log is cut to 15 characters here, while Valor keeps the whole text.
    EXPECT_EQ(campo.ValorLog, QStringLiteral("Ação \"longa\" de"));
    struct Caso
    {
        QString linha;
        QString valor1;
        QString valor2;
    };
    // Short and empty values follow the long one, so any leftover of an earlier text would show.
    const Caso casos[] = {
        {QStringLiteral("INF|é|Y|"), QStringLiteral("é"), QStringLiteral("Y")},
        {QStringLiteral("INF|||"), QString(), QString()},
        {QStringLiteral("inf|curto|\"a|b\"|"), QStringLiteral("curto"), QStringLiteral("a|b")},
    };
    for (const Caso &c : casos) {
        inf.valida(c.linha);
        EXPECT_EQ(inf.registro().GetCampo(0).Valor, QStringLiteral("INF")) << c.linha.toStdString();
        EXPECT_EQ(campo.Valor, c.valor1) << c.linha.toStdString();
        EXPECT_EQ(campo.ValorLog, c.valor1) << c.linha.toStdString();
        EXPECT_EQ(inf.registro().GetCampo(2).Valor, c.valor2) << c.linha.toStdString();
    }
    EXPECT_EQ(guardado, QStringLiteral("Ação \"longa\" demais"));
}

TEST_F(Registros, SequenciaDosRegistros)
{
    struct Caso
    {
        T tipo;
        // The three levels hold the last record read at each depth. RZELM marks a level where the
        // case has no parent to offer.
        T nivel1;
        T nivel2;
        T nivel3;
        const char *esperados; // nullptr: passes
    };
    // Each type looks at its own level: BPJDEC passes after IDREC but not after another BPJDEC.
    // The accepted parents differ between value records too: RTRT may follow BPFRRA, RTDP may not.
    const Caso casos[] = {
        {T::IDREC, T::PSE, T::RZELM, T::RZELM, "DECPF, DECPJ, FCI, PROC, RRA"},
        {T::BPJDEC, T::DECPJ, T::IDREC, T::RZELM, nullptr},
        {T::BPJDEC, T::DECPJ, T::BPJDEC, T::RZELM, "IDREC"},
        {T::FCI, T::DECPF, T::RZELM, T::RZELM, "DECPJ"},
        {T::RTRT, T::DECPJ, T::IDREC, T::BPFRRA, nullptr},
        {T::RTRT, T::DECPJ, T::IDREC, T::IDREC, "BPFDEC, BPJDEC, BPFFCI, BPJFCI, BPFPROC, BPJPROC, BPFRRA"},
        {T::RTDP, T::DECPJ, T::IDREC, T::BPFRRA, "BPFDEC, BPJDEC, BPFFCI, BPJFCI, BPFPROC, BPJPROC"},
        {T::RTDP, T::DECPJ, T::IDREC, T::BPJPROC, nullptr},
        {T::RIMOG, T::DECPJ, T::IDREC, T::BPJDEC, "BPFDEC, BPFFCI, BPFPROC, BPFRRA"},
        {T::RIO, T::DECPJ, T::IDREC, T::BPFFCI, nullptr},
        {T::RIO, T::DECPJ, T::IDREC, T::BPFPROC, "BPFDEC, BPFFCI"},
        // RRA values only under an RRA beneficiary.
        {T::DAJUD, T::RRA, T::IDREC, T::BPFRRA, nullptr},
        {T::DAJUD, T::DECPJ, T::IDREC, T::BPFDEC, "BPFRRA"},
        {T::QTMESES, T::PROC, T::IDREC, T::BPFPROC, "BPFRRA"},
        {T::OPSE, T::PSE, T::RZELM, T::RZELM, nullptr},
        {T::TPSE, T::PSE, T::PSE, T::RZELM, "OPSE"},
        {T::DTPSE, T::PSE, T::OPSE, T::TPSE, nullptr},
        {T::BRPDE, T::RPDE, T::RPDE, T::RZELM, nullptr},
        {T::VRPDE, T::RPDE, T::RPDE, T::RPDE, "BRPDE"},
        {T::INF, T::RPDE, T::RPDE, T::RPDE, nullptr},
    };
    // Only the sequence is under test: every parent seen, every block open.
    for (int i = 0; i < QuantidadeTiposRegistro; ++i)
        contexto().SetVisto(static_cast<T>(i), true);
    estado().BlocoFundoIniciado = true;
    estado().BlocoProcessoIniciado = true;
    for (const Caso &c : casos) {
        RegistroTeste r(c.tipo, 2);
        // Operators and dependants belong to block 4 and remittances to block 3; a wrong block
        // would bring a different message.
        estado().BlocoAtual = c.tipo == T::OPSE || c.tipo == T::DTPSE    ? 4
                              : c.tipo == T::BRPDE || c.tipo == T::VRPDE ? 3
                                                                         : 0;
        // Set again for every case, because checking a record can change the levels.
        estado().UltimoNivel1 = c.nivel1;
        estado().UltimoNivel2 = c.nivel2;
        estado().UltimoNivel3 = c.nivel3;
        const QString linha = NomeTipoRegistro(c.tipo) + QStringLiteral("|x|");
        EXPECT_EQ(r.valida(linha), c.esperados == nullptr) << linha.toStdString();
        if (c.esperados) {
            // The message lists all the parents the type accepts, so this also pins the contents
            // and the order of that list.
            EXPECT_TRUE(
                log().last().endsWith(QStringLiteral(" Erro: Este registro precisa estar associado a um "
                                                     "registro do tipo ") +
                                      QString::fromLatin1(c.esperados) + QLatin1Char('.')))
                << log().last().toStdString();
        }
    }
    // The person beneficiary is noted whether it passes or not.
    contexto().TemBeneficiarioPF = false;
    estado().UltimoNivel2 = T::RZELM;
    estado().BlocoAtual = 0;
    RegistroTeste bpfdec(T::BPFDEC, 2);
    EXPECT_FALSE(bpfdec.valida(QStringLiteral("BPFDEC|1|")));
    EXPECT_TRUE(contexto().TemBeneficiarioPF);
}

TEST_F(Registros, RegistroPaiRejeitado)
{
    // The message must name this line, so that the user is led to the first fault and not to its
    // consequences.
    estado().LinhaRejeitada = 17;
    estado().UltimoNivel2 = T::IDREC;
    contexto().UltimoBloco = T::FCI;
    contexto().SetVisto(T::FCI, true);
    // IDREC is the last record at level 2 but is not marked as seen: the sequence is right, yet
    // the parent itself was rejected.
    contexto().SetVisto(T::IDREC, false);
    RegistroTeste bpffci(T::BPFFCI, 2);
    EXPECT_FALSE(bpffci.valida(QStringLiteral("BPFFCI|1|")));
    EXPECT_TRUE(
        log().last().endsWith(QStringLiteral(" Erro:  Registro não importado devido a erro na linha 17 .")))
        << log().last().toStdString();
    contexto().SetVisto(T::IDREC, true);
    // The level is set again after the refusal, and block 2 is the fund's.
    estado().UltimoNivel2 = T::IDREC;
    estado().BlocoAtual = 2;
    EXPECT_TRUE(bpffci.valida(QStringLiteral("BPFFCI|1|")));

    // Values in the fund block need the fund and one of its beneficiaries.
    RegistroTeste rtrt(T::RTRT, 2);
    estado().UltimoNivel3 = T::BPFFCI;
    EXPECT_FALSE(rtrt.valida(QStringLiteral("RTRT|1|")));
    // The last beneficiary is a BPFFCI, but having seen a BPJFCI is enough: either kind in the
    // fund block will do.
    contexto().SetVisto(T::BPJFCI, true);
    EXPECT_TRUE(rtrt.valida(QStringLiteral("RTRT|1|")));
    // In a health-plan block they need nothing.
    contexto().UltimoBloco = T::PSE;
    // Taken back, so that the pass below can come only from the change of block.
    contexto().SetVisto(T::BPJFCI, false);
    EXPECT_TRUE(rtrt.valida(QStringLiteral("RTRT|1|")));
}

TEST_F(Registros, BlocosUmaVezSo)
{
    // In block 2 this same line is accepted. With 1 it counts as the start of another fund block.
    estado().BlocoAtual = 1;
    estado().UltimoNivel2 = T::IDREC;
    contexto().SetVisto(T::IDREC, true);
    RegistroTeste bpffci(T::BPFFCI, 2);
    EXPECT_FALSE(bpffci.valida(QStringLiteral("BPFFCI|1|")));
    EXPECT_TRUE(log().last().endsWith(QStringLiteral(" Erro: Encontrado um segundo bloco com informações de "
                                                     "registros de beneficiário de Fundo ou Clube.")));

    // Once a declarant has been read, a second one is refused whatever its kind.
    estado().DeclaranteLido = true;
    RegistroTeste decpj(T::DECPJ, 2);
    EXPECT_FALSE(decpj.valida(QStringLiteral("DECPJ|1|")));
    EXPECT_TRUE(log().last().endsWith(QStringLiteral("registros de Declarante.")));

    // No block of this kind has been read before, so the first remittance beneficiary passes; its
    // parent RPDE must be both last at level 2 and seen.
    estado().BlocoAtual = 3;
    estado().UltimoNivel2 = T::RPDE;
    contexto().SetVisto(T::RPDE, true);
    contexto().UltimoBloco = T::RPDE;
    RegistroTeste brpde(T::BRPDE, 2);
    EXPECT_TRUE(brpde.valida(QStringLiteral("BRPDE|1|")));
}

TEST_F(Registros, RegistroUnicoNoArquivoEPorPai)
{
    RegistroTeste respo(T::RESPO, 2, {"RN_Registro_Unico"}, true);
    vaiParaLinha(2);
    // The first occurrence is remembered with its line number, 2.
    EXPECT_TRUE(respo.valida(QStringLiteral("RESPO|1|")));
    EXPECT_TRUE(
        respo.valida(QStringLiteral("RESPO|1|"))); // the same line again: the rule pass after the pre-scan
    vaiParaLinha(5);
    EXPECT_FALSE(respo.valida(QStringLiteral("RESPO|1|")));
    // The value column names the line of the first occurrence, which is why it reads "Linha 2".
    EXPECT_TRUE(
        log().last().startsWith(QStringLiteral("Linha: 05  Registro: RESPO   Campo: 1 Valor:  Linha 2     "
                                               " Erro: Este registro deve ser único.")))
        << log().last().toStdString();

    RegistroTeste rimog(T::RIMOG, 2, {"RN_Registro_Unico_Por_Pai"});
    // The parent here is the beneficiary, so one has to be current and seen before its child can
    // be judged.
    estado().UltimoNivel3 = T::BPFDEC;
    contexto().SetVisto(T::BPFDEC, true);
    EXPECT_TRUE(rimog.valida(QStringLiteral("RIMOG|1|")));
    // A new line number makes this a second record and not a repeated check of the same line.
    vaiParaLinha(6);
    EXPECT_FALSE(rimog.valida(QStringLiteral("RIMOG|1|")));
    // Zero means that no line is noted for a type. Without this reset the next beneficiary could
    // not have a RIMOG of its own.
    contexto().LinhaUnicoPorPai.fill(0); // a new beneficiary
    EXPECT_TRUE(rimog.valida(QStringLiteral("RIMOG|1|")));
}

TEST_F(Registros, BeneficiariosDasInformacoesComplementares)
{
    RegistroTeste inf(
        T::INF, 3,
        {"RN_Registro_INF_Valido", "RN_Benificiario_INF_nao_duplicado", "RN_Ordem_benificiario_INF_valida"});
    vaiParaLinha(1);
    EXPECT_FALSE(inf.valida(QStringLiteral("INF|22233344405|texto|")));
    EXPECT_TRUE(log().last().endsWith(QStringLiteral("Registro INF sem beneficiários declarados.")));
    contexto().TemBeneficiarioPF = true;
    vaiParaLinha(2);
    EXPECT_TRUE(inf.valida(QStringLiteral("INF|22233344405|texto|")));
    vaiParaLinha(3);
    // The number alone makes the duplicate; the text is different.
    EXPECT_FALSE(inf.valida(QStringLiteral("INF|22233344405|outro|")));
    EXPECT_TRUE(
        log().last().contains(QStringLiteral("Campo: 2 Valor: 22233344405      Erro: Registro duplicado")));
    vaiParaLinha(4);
    // 11144477735 is below 22233344405, and the beneficiaries must come in ascending order.
    EXPECT_FALSE(inf.valida(QStringLiteral("INF|11144477735|texto|")));
    EXPECT_TRUE(
        log().last().endsWith(QStringLiteral("Registro fora de ordem para o beneficiário informado.")));
    vaiParaLinha(5);
    EXPECT_TRUE(inf.valida(QStringLiteral("INF|33344455506|texto|")));
    // A smaller number rejected by the order rule did not become the last one.
    vaiParaLinha(6);
    EXPECT_FALSE(inf.valida(QStringLiteral("INF|33344455506|texto|")));
}

TEST_F(Registros, DepoisDoInfSoInfOuFim)
{
    estado().InfLido = true;
    RegistroTeste rtrt(T::RTRT, 2);
    EXPECT_FALSE(rtrt.valida(QStringLiteral("RTRT|1|")));
    // This fault does more than reject the line: it stops the analysis.
    EXPECT_TRUE(estado().Interrompido());
    EXPECT_TRUE(log().last().endsWith(
        QStringLiteral("Registro não permitido após a ocorrência de um registro INF.")));
    // The closing record is still accepted after an INF, and even after the interruption.
    RegistroTeste fim(T::FIMZELM, 1, {"RN_FIMZELM"});
    EXPECT_TRUE(fim.valida(QStringLiteral("FIMZELM|")));
}

TEST_F(Registros, ChavesDeOrdem)
{
    struct Caso
    {
        T tipo;
        const char *regra;
        const char *linha;
        bool passa;
        const char *fim; // end of the log line
    };
    // The keys are the fields joined in order, here type 1 and number 0001234. An equal key is
    // refused, and 0001235 passes.
    estado().ChaveProcesso = QStringLiteral("10001234");
    estado().ChaveFundo = QStringLiteral("11222333000181");
    // The key puts persons before companies: BPJDEC 00000000000191 passes after this CPF, although
    // its digits alone are smaller.
    estado().ChaveBeneficiarioDeclarante = ChaveBeneficiarioDeclarante(QStringLiteral("22233344405"));
    // Number 10005, country 20 padded to 020, and date 20160101. The date decides between equal
    // remittances, so 20160102 passes.
    estado().ChaveRemessa = QStringLiteral("1000502020160101");
    // The same key without the date, for lines that have none: country 20 again is accepted, while
    // 19 gives 10005019, which is smaller.
    estado().ChaveRemessaCurta = QStringLiteral("10005020");
    estado().BlocoProcessoIniciado = true;
    estado().BlocoFundoIniciado = true;
    // Date and code joined. Here an equal key passes and only a smaller one is refused; the date
    // weighs first, so 20160314 with 9999 still fails.
    estado().ChaveDataPagamento = QStringLiteral("201603150473");
    estado().CodigoReceitaAtual = QStringLiteral("3208");
    const Caso casos[] = {
        {T::PROC, "ER_OrdemProc", "PROC|1|0001234|", false,
         "Registro fora de ordem para processo 1 0001234."},
        {T::PROC, "ER_OrdemProc", "PROC|1|0001235|", true, ""},
        {T::FCI, "ER_OrdemFCI", "FCI|11222333000181|", false,
         "Registro fora de ordem para fundo ou clube 11222333000181."},
        {T::BPFDEC, "ER_OrdemBenefDec", "BPFDEC|22233344405|", false,
         "Registro duplicado para o beneficiário do declarante."},
        {T::BPFDEC, "ER_OrdemBenefDec", "BPFDEC|11144477735|", false,
         "Registro fora de ordem para beneficiário do declarante."},
        {T::BPJDEC, "ER_OrdemBenefDec", "BPJDEC|00000000000191|", true, ""},
        {T::BRPDE, "ER_OrdemRemessa", "BRPDE|10005|20|20160101|", false,
         "Registro fora de ordem para remessa ."},
        {T::BRPDE, "ER_OrdemRemessa", "BRPDE|10005|20|20160102|", true, ""},
        {T::BRPDE, "ER_OrdemRemessa", "BRPDE|10005|20||", true, ""},
        {T::BRPDE, "ER_OrdemRemessa", "BRPDE|10005|19||", false, "Registro fora de ordem para remessa ."},
        {T::VRPDE, "ER_OrdemValorRemessa", "VRPDE|20160315|0473|", true, ""},
        {T::VRPDE, "ER_OrdemValorRemessa", "VRPDE|20160314|9999|", false,
         "Registro fora de ordem para o valor da remessa 20160314 9999."},
    };
    for (const Caso &c : casos) {
        RegistroTeste r(c.tipo, static_cast<int>(QString::fromLatin1(c.linha).count(QLatin1Char('|'))),
                        {c.regra});
        // The structure rules are not under test here.
        estado().UltimoNivel1 = T::DECPJ;
        // A remittance needs RPDE above it and the beneficiaries need IDREC. These are set again
        // in each pass, because the case before may have changed them.
        estado().UltimoNivel2 = c.tipo == T::BRPDE ? T::RPDE : T::IDREC;
        estado().UltimoNivel3 = T::BRPDE;
        estado().BlocoAtual = c.tipo == T::BRPDE || c.tipo == T::VRPDE ? 3 : 0;
        for (int i = 0; i < QuantidadeTiposRegistro; ++i)
            contexto().SetVisto(static_cast<T>(i), true);
        EXPECT_EQ(r.valida(QString::fromLatin1(c.linha)), c.passa) << c.linha;
        if (!c.passa) {
            EXPECT_TRUE(log().last().endsWith(QString::fromUtf8(c.fim))) << log().last().toStdString();
        }
        TListaValidadores::Restaura();
    }
}
