/*
 * Tests whole records against the layouts, versions 1 to 6. A line is split into fields, its first
 * field names the record type, the factory builds the record for the wanted layout, and the lines
 * that validation adds to the log are the result. The tests cover the choice of layout from the
 * first line, the field counts and rules of the records, differences between layouts and rules
 * that depend on earlier lines. Such rules read TArquivoDados and TRegrasAnalisador, so a test
 * sets the needed state before a check, and state set for one check can still act on the next.
 */
#include "AnaliseTeste.h"
#include "RegistroTeste.h"
#include "domain/declaracao/Zelm.h"
#include "layouts/ClassesLeiaute.h"
#include "layouts/RegistroFactory.h"
#include "layouts/TabelasLeiaute.h"

#include <QSet>
#include <gtest/gtest.h>

using T = TTipoRegistro;

namespace {
class Leiautes : public TesteAnalise
{
protected:
    Leiautes() { AbreEstrutura(); }

    // Checks a line with the record of its type in the layout; the log lines
    // it wrote.
    static QStringList verifica(TVersaoLeiaute leiaute, const QString &texto, bool preparaEstrutura = true)
    {
        TLinha linha;
        linha.SetTexto(texto, texto.size() + 2);
        const T tipo = TipoRegistroDeNome(linha.GetCampo(0));
        // Starts the structure again and prepares it for this type, so that a lone line is not
        // refused for its place in the file. A test that sets up the place by hand passes false to
        // keep it.
        if (preparaEstrutura) {
            AbreEstrutura();
            PreparaEstrutura(tipo);
        }
        const std::unique_ptr<TRegistro> registro = TRegistroFactory::CriaRegistro(leiaute, tipo);
        // The record keeps a pointer to the local line, which must outlive it; being declared
        // first, the line is destroyed last.
        registro->Linha = &linha;
        const qsizetype antes = log().size();
        registro->Valida();
        return log().mid(antes);
    }
    static QString falha(TVersaoLeiaute leiaute, const QString &texto, bool preparaEstrutura = true)
    {
        const QStringList linhas = verifica(leiaute, texto, preparaEstrutura);
        return linhas.isEmpty() ? QString() : linhas.last();
    }
};

// A line of the type with the given fields after the identifier.
QString linha(const char *identificador, const QStringList &campos)
{
    // The closing bar belongs to the format: fields a and b after X give X|a|b|.
    return QString::fromLatin1(identificador) + QLatin1Char('|') + campos.join(QLatin1Char('|')) +
           QLatin1Char('|');
}

QStringList meses(int posicao, const QString &valor)
{
    // Thirteen values, blank but for the one at posicao, which counts from 1 and must lie in 1 to
    // 13.
    QStringList m(13);
    m[posicao - 1] = valor;
    return m;
}
} // namespace

TEST(SelecaoLeiaute, PelaPrimeiraLinha)
{
    struct Caso
    {
        const char *linha;
        TVersaoLeiaute leiaute;
    };
    // Year and layout identifier must agree: L35QJS2 gives 6 with 2016 but 0, no layout, with
    // 2015. Letter case does not count, and the last row shows that the pieces are found away from
    // their usual places.
    const Caso casos[] = {
        {"ZELM|2016|2015|N||L35QJS2|", 6},
        {"zelm|2016|2015|n||l35qjs2|", 6},
        {"ZELM|2015|2015|N||L35QJS2|", 0},
        {"ZELM|2015|2014|N||M1LB5V2|", 5},
        {"ZELM|2014|2013|N||F8UCL6S|", 4},
        {"ZELM|2013|2012|N||7C2DE7J|", 3},
        {"ZELM|2012|2011|N||1A4MA1R|", 2},
        {"ZELM|2011|2010|N||1A4MA1R|", 0},
        {"", 0},
        {"RESPO|L35QJS2|ZELM|2016|", 6},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(SelecionaLeiaute(QString::fromLatin1(c.linha)), c.leiaute) << c.linha;
}

TEST_F(Leiautes, CadaRegistroTemOsCamposDaTabelaECadaRegraResolve)
{
    const QSet<QString> pendentes;
    // Names are gathered over the layouts and types, so that a failure lists the rules without an
    // operation together instead of stopping at the first.
    QSet<QString> semOperacao;
    for (TVersaoLeiaute v = PrimeiroLeiaute; v <= LeiauteAtual; ++v) {
        for (int i = 0; i < QuantidadeTiposRegistro; ++i) {
            const auto tipo = static_cast<T>(i);
            const std::unique_ptr<TRegistro> registro = TRegistroFactory::CriaRegistro(v, tipo);
            ASSERT_TRUE(registro);
            EXPECT_EQ(registro->GetTipo(), tipo);
            EXPECT_EQ(registro->QuantidadeCamposCriados(), registro->GetQuantidadeCampos())
                << int(v) << " " << NomeTipoRegistro(tipo).toStdString();
            for (TValidadorAnalise regra : registro->Regras())
                if (!registro->Implementa(regra))
                    semOperacao << TListaValidadores::Nome(regra);
            for (qsizetype c = 0; c < registro->QuantidadeCamposCriados(); ++c)
                for (TValidadorAnalise regra : registro->GetCampo(c).Regras())
                    if (!registro->GetCampo(c).Implementa(regra))
                        semOperacao << TListaValidadores::Nome(regra);
        }
    }
    EXPECT_EQ(semOperacao, pendentes);
    EXPECT_FALSE(TRegistroFactory::CriaRegistro(0, T::RZELM));
    EXPECT_FALSE(TRegistroFactory::CriaRegistro(7, T::RZELM));

    estado().VersaoLeiaute = 6;
    EXPECT_EQ(TRegistroFactory::CriaRegistro(T::RESPO)->NomeClasse(), QStringLiteral("TRegistroL35QJS2"));
    EXPECT_EQ(TRegistroFactory::CriaRegistro(T::RESPO)->GetCampo(0).NomeClasse(),
              QStringLiteral("TCampoL35QJS2"));
}

TEST_F(Leiautes, QuantidadesDeCamposPorLeiaute)
{
    struct Caso
    {
        T tipo;
        int campos[6]; // layouts 1 to 6
    };
    // The identifier counts as a field, so DECPJ in layout 6 has 14 for 13 values. A 0 marks a
    // type that the layout lacks; the factory still returns a record, with no fields.
    const Caso casos[] = {
        {T::DECPJ, {12, 12, 13, 13, 13, 14}}, {T::BPFFCI, {3, 3, 3, 4, 4, 4}},
        {T::RRA, {0, 6, 6, 6, 6, 6}},         {T::QTMESES, {0, 13, 13, 13, 13, 13}},
        {T::RIBMR, {0, 0, 14, 14, 14, 14}},   {T::BRPDE, {15, 17, 17, 17, 17, 17}},
        {T::FIMZELM, {1, 1, 1, 1, 1, 1}},
    };
    for (const Caso &c : casos)
        for (TVersaoLeiaute v = 1; v <= 6; ++v)
            EXPECT_EQ(TRegistroFactory::CriaRegistro(v, c.tipo)->QuantidadeCamposCriados(), c.campos[v - 1])
                << NomeTipoRegistro(c.tipo).toStdString() << " " << int(v);
}

TEST_F(Leiautes, DiferencasDosLeiautesAnteriores)
{
    // The nine digits in the fourth value are too long for layout 2 and fit in layout 3.
    const QString respo9 = linha("RESPO", {"11144477735", "JOSE DA SILVA", "61", "123456789", "", "", ""});
    EXPECT_TRUE(falha(2, respo9).contains(QStringLiteral("Tamanho máximo do campo excedido")))
        << falha(2, respo9);
    EXPECT_TRUE(falha(3, respo9).isEmpty()) << falha(3, respo9);

    // The size limit changes with the layout: 15 digits fit in 1 but not in 2, and even 14 are too
    // many in 6.
    const QString rtrt15 = linha("RTRT", meses(1, QStringLiteral("123456789012345")));
    EXPECT_TRUE(falha(1, rtrt15).isEmpty()) << falha(1, rtrt15);
    EXPECT_TRUE(falha(2, rtrt15).contains(QStringLiteral("Tamanho máximo")));
    const QString rtrt14 = linha("RTRT", meses(1, QStringLiteral("12345678901234")));
    EXPECT_TRUE(falha(6, rtrt14).contains(QStringLiteral("Tamanho máximo")));

    // The letter in the CPF passes the format check of layout 3 and then fails as an invalid
    // number; layout 4 refuses the character itself.
    const QString tpse = linha("TPSE", {"1114447773A", "JOSE DA SILVA", "100"});
    estado().TitularAtual.clear();
    EXPECT_FALSE(falha(3, tpse).contains(QStringLiteral("caracteres não permitidos")));
    EXPECT_TRUE(falha(3, tpse).contains(QStringLiteral("CPF inválido")));
    EXPECT_TRUE(falha(4, tpse).contains(QStringLiteral("Campo contém  caracteres não permitidos")));

    // Identifier and three values make four fields, while layout 3 expects three.
    const QString bpffci = linha("BPFFCI", {"11144477735", "JOSE DA SILVA", ""});
    estado().ChaveBeneficiarioFundo.clear();
    EXPECT_TRUE(falha(3, bpffci).contains(QStringLiteral("O número de campos do registro não é o esperado")));
    EXPECT_TRUE(falha(4, bpffci).isEmpty()) << falha(4, bpffci);

    // RIBMR does not exist in layout 2; in layout 3 it meets its own rules.
    const QString ribmr = linha("RIBMR", meses(1, QStringLiteral("100")));
    EXPECT_TRUE(falha(2, ribmr).contains(QStringLiteral("O número de campos do registro não é o esperado")));
    estado().TipoDeclarante = 1;
    EXPECT_TRUE(
        falha(3, ribmr).endsWith(QStringLiteral("Registro não permitido para declarante pessoa física.")));
}

TEST_F(Leiautes, CamposDoCabecalhoEDoDeclarante)
{
    EXPECT_TRUE(falha(6, QStringLiteral("ZELM|2016|2016|N||L35QJS2|")).isEmpty());
    // Field numbers in the log count the identifier as 1, so the year 2014 is field 3.
    EXPECT_TRUE(falha(6, QStringLiteral("ZELM|2016|2014|N||L35QJS2|"))
                    .contains(QStringLiteral("Campo: 3  Valor: 2014      Erro: Campo não foi preenchido")));
    // Layout 1 allows 2012 in the field, but its year rule does not.
    EXPECT_TRUE(falha(1, QStringLiteral("ZELM|2012|2012|N||1A4MA1R|"))
                    .endsWith(QStringLiteral("Ano-calendário inválido.")));
    EXPECT_TRUE(
        falha(6, QStringLiteral("ZELM|2016|2016|N|12345|L35QJS2|")).contains(QStringLiteral("Aviso: ")));

    const QStringList decpj = {
        "11222333000181", "EMPRESA LTDA", "5", "11144477735", "N", "N", "N", "N", "N", "N", "N", "N", ""};
    EXPECT_TRUE(falha(6, linha("DECPJ", decpj)).contains(QStringLiteral("Campo: 4  Valor: 5")));
}

TEST_F(Leiautes, RegrasDosLeiautes)
{
    // The same number appears below as lawyer and as beneficiary, which sets off the two rules
    // that forbid the declarant in those places.
    estado().Declaracao().GetContribuinte().SetNiTolerante(QStringLiteral("11144477735"));
    // Justice-paid RRA: never for a person (its message is a blank), and only
    // for a judicial-deposit holder.
    estado().TipoDeclarante = 1;
    EXPECT_TRUE(falha(6, QStringLiteral("RRA|2|123||||")).endsWith(QStringLiteral("Valor: 2      Erro:  .")));
    estado().TipoDeclarante = 2;
    EXPECT_TRUE(
        falha(6, QStringLiteral("RRA|2|123||||"))
            .endsWith(QStringLiteral("Os registros referentes aos rendimentos recebidos acumuladamente pagos "
                                     "pela justiça não foram importados.")));
    // With this flag the record gets past the previous rule and meets the next one, which asks for
    // the process number.
    estado().IndProcessos = true;
    EXPECT_EQ(
        falha(6, QStringLiteral("RRA|2|||||")),
        QStringLiteral("Linha: 00  Registro: RRA     Campo:     2 Valor: 2      Erro: Número de processo "
                       "obrigatório para rendimentos recebidos acumuladamente pagos pela justiça."));
    // One argument for the two placeholders of the message.
    EXPECT_EQ(falha(6, QStringLiteral("RRA|1||1|11144477735|JOSE DA SILVA|")),
              QStringLiteral(
                  "Linha: 00  Registro: RRA     Campo:4 Valor: 11144477735      Erro: O CPF do advogado não "
                  "pode ser igual ao do declarante."));

    EXPECT_TRUE(falha(6, QStringLiteral("BPFRRA|11144477735|JOSE DA SILVA|||"))
                    .endsWith(QStringLiteral("O declarante não pode ser beneficiário dele mesmo.")));
    // The key joins record name and number, so the line below has the same key again, and that
    // already counts as out of order.
    estado().ChaveBeneficiarioRra = QStringLiteral("BPFRRA22233344405");
    EXPECT_TRUE(
        falha(6, QStringLiteral("BPFRRA|22233344405|JOSE DA SILVA|||"))
            .endsWith(QStringLiteral("Beneficiário de rendimentos recebidos acumuladamente fora de ordem.")));

    // The waivers of the foreign tax number.
    RegistroTesteDe<TRegistroL35QJS2> nif(T::BRPDE, 6,
                                          {"RN_NIF_Dispensa", "RN_Justificativa_Dupla_NIF_Invalida"});
    PreparaEstrutura(T::BRPDE);
    const qsizetype antes = log().size();
    // Warnings do not make the record invalid, so valida stays true and the log shows the rule at
    // work. The count of two at the end proves that each line wrote one message.
    EXPECT_TRUE(nif.valida(QStringLiteral("BRPDE|1|105|ABC123|S|N|")));
    EXPECT_TRUE(log().last().endsWith(
        QStringLiteral("Aviso: NIF não deve ser preenchido quando existe motivo de dispensa.")));
    EXPECT_TRUE(nif.valida(QStringLiteral("BRPDE|1|105||S|S|")));
    EXPECT_TRUE(log().last().contains(QStringLiteral("Não podem ser preenchidas simultaneamente")));
    EXPECT_EQ(log().size(), antes + 2);

    // Index i in this list is field i + 2 in the log, since the identifier comes first and
    // counting starts at 1: the s at 9 is field 11, and the date at 12 is field 14.
    QStringList decpj = {
        "11222333000181", "EMPRESA LTDA", "1", "11144477735", "N", "N", "N", "N", "N", "s", "N", "N", ""};
    estado().DeclaranteLido = false;
    EXPECT_TRUE(falha(6, linha("DECPJ", decpj)).contains(QStringLiteral("Campo:11 Valor: s")));
    // Kind 8 admits the s in field 11 that kind 1 refused.
    decpj[2] = QStringLiteral("8");
    EXPECT_TRUE(falha(6, linha("DECPJ", decpj)).isEmpty()) << falha(6, linha("DECPJ", decpj));
    decpj[11] = QStringLiteral("N");
    decpj[12] = QStringLiteral("20160630");
    EXPECT_TRUE(falha(6, linha("DECPJ", decpj)).contains(QStringLiteral("Campo:14 Valor: 20160630")));

    // The cup flag: a person declarant in layout 4, but not in layout 6.
    estado().Declaracao().GetContribuinte().SetNiTolerante(QStringLiteral("11144477735"));
    estado().TipoDeclarante = 1;
    const QString rivc = linha("RIVC", meses(1, QStringLiteral("100")));
    EXPECT_TRUE(falha(4, rivc).contains(QStringLiteral("voluntários da copa")));
    EXPECT_FALSE(falha(6, rivc).contains(QStringLiteral("voluntários da copa")));
}

TEST_F(Leiautes, ValoresDoRraPedemOBeneficiarioDoBloco)
{
    TRegrasAnalisador &c = TRegrasAnalisador::ObtemInstancia();
    c.UltimoBloco = T::RRA;
    c.SetVisto(T::BPFRRA, false);
    estado().LinhaRejeitada = 9;
    estado().BlocoAtual = 5;
    estado().UltimoNivel3 = T::BPFRRA;
    const QString rtrt = linha("RTRT", meses(1, QStringLiteral("100")));
    EXPECT_TRUE(
        falha(6, rtrt, false).endsWith(QStringLiteral("Registro não importado devido a erro na linha 9 .")));
    c.SetVisto(T::BPFRRA, true);
    EXPECT_TRUE(verifica(6, rtrt, false).isEmpty()) << falha(6, rtrt, false);
}

TEST_F(Leiautes, RegrasRraEBolsaMedico)
{
    // RRA blocks of the same kind and process may repeat; a smaller key may not.
    estado().ChaveRra = QStringLiteral("1");
    // An equal key passes, 1 against 1. Against 2, the line with kind 1 and process 123 comes too
    // late, and its message names both.
    RegistroTesteDe<TRegistroL35QJS2> rra(T::RRA, 3, {"ER_OrdemRra"});
    EXPECT_TRUE(rra.valida(QStringLiteral("RRA|1||")));
    estado().ChaveRra = QStringLiteral("2");
    EXPECT_FALSE(rra.valida(QStringLiteral("RRA|1|123|")));
    EXPECT_TRUE(log().last().endsWith(
        QStringLiteral("Registro fora de ordem para rendimento recebido acumuladamente 1 "
                       "123.")));

    // An equivalent RRA item is asked for only while the base holds some.
    int perguntas = 0;
    estado().JaExisteRra = [&perguntas](const TItemRraAnalise &item) {
        ++perguntas;
        return item.Cpf == QLatin1String("22233344405");
    };
    RegistroTesteDe<TRegistroL35QJS2> bpfrra(T::BPFRRA, 2, {"RN_JaExisteRra"});
    PreparaEstrutura(T::BPFRRA);
    EXPECT_TRUE(bpfrra.valida(QStringLiteral("BPFRRA|22233344405|")));
    EXPECT_EQ(perguntas, 0);
    // Two questions follow: the first CPF is found and brings a warning, yet the record stays
    // valid; the second is not found and passes.
    estado().RraNaBase = true;
    EXPECT_TRUE(bpfrra.valida(QStringLiteral("BPFRRA|22233344405|"))); // a warning
    EXPECT_TRUE(log().last().endsWith(
        QStringLiteral("Aviso: Existe um registro equivalente e está sendo inserido outro.")));
    EXPECT_TRUE(bpfrra.valida(QStringLiteral("BPFRRA|33344455506|")));
    EXPECT_EQ(perguntas, 2);
    // Drops the callback, which refers to the local counter.
    estado().JaExisteRra = nullptr;

    RegistroTesteDe<TRegistroL35QJS2> ribmr(T::RIBMR, 2, {"ER_Bolsa_Medico_Valido"});
    PreparaEstrutura(T::RIBMR);
    EXPECT_FALSE(ribmr.valida(QStringLiteral("RIBMR|1|")));
    // The value is refused until the revenue code carries this exemption.
    estado().CodigoReceita.SetIsentoBolsaMedico(true);
    EXPECT_TRUE(ribmr.valida(QStringLiteral("RIBMR|1|")));
}
