/*
 * Checks the sources attached to a declaration, funds and judicial processes: first
 * identification, lawyer, copy and single checks, then the whole verification walk. Single checks
 * put their findings in a TErros list, which confere() compares in order. For the walk, fakes
 * stand on both sides: TConsultaFalsa hands out items and processes, and TQuadroFalso keeps the
 * titles, lines and codes it is given. Sources take the declaration and its error list from the
 * fixture. FundoTeste also installs a collection factory, which its TearDown() has to take out
 * again.
 */
#include "../ItemFalso.h"

#include "domain/declaracao/AnexoFC.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erros.h"
#include "domain/verificacao/ConsultaFontes.h"
#include "domain/verificacao/QuadroVerifica.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

QString q(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Given without the two check digits. The first eight digits are the root of a CNPJ, so a number
// ending in 0001 and its branch ending in 0002 share a root, which is what several of the rules
// below compare.
const QString Declarante = CnpjTeste("112223330001");
const QString FilialDeclarante = CnpjTeste("112223330002");
const QString Fundo = CnpjTeste("778889990001");
const QString FilialFundo = CnpjTeste("778889990002");
const QString Pessoa = CpfTeste("529982247");
// Twenty digits, a length that neither a CPF (11) nor a CNPJ (14) has.
const QString NumeroProcesso = q("00012345620154010001");

// The punctuated form in which findings name a CNPJ.
QString formatado(const QString &cnpj)
{
    return TNi::FormataCnpj(cnpj);
}

// A company declarant administering funds and holding judicial deposits.
class AnexoTeste : public ::testing::Test
{
protected:
    // The declarant and the error list are set before any source is created, since sources are
    // checked against the first and report to the second.
    void SetUp() override
    {
        declaracao.GetContribuinte().SetNi(Declarante);
        declaracao.SetErros(&erros);
    }

    // Needs SetUp() to have run. The default key serves the tests that do not look at it; those
    // that check the owner of a finding pass their own.
    std::unique_ptr<TAnexoFC> Fonte(int16_t tipo, const QString &chave = q("2"))
    {
        auto fonte = std::make_unique<TAnexoFC>(declaracao, tipo);
        fonte->SetChaveFonte(chave);
        return fonte;
    }

    // Declared before the declaration, which is given its address, so it is destroyed after it.
    TErros erros;
    TZelm declaracao;
};

// The strict setter throws and keeps the old number. A fund may not have the declarant's own
// number (16). A process may have neither that number (137) nor another one on the same root
// (138), while an unrelated CNPJ or a process number passes.
TEST_F(AnexoTeste, IdentificacaoNaoPodeSerODeclarante)
{
    const struct
    {
        int16_t tipo;
        QString ni;
        // Zero when the number is accepted, otherwise the code of the exception.
        uint16_t esperado;
    } casos[] = {
        {TAnexoFC::TipoFundo, Declarante, 16},
        {TAnexoFC::TipoFundo, Fundo, 0},
        {TAnexoFC::TipoProcesso, Declarante, 137},
        // A process on the declarant's own CNPJ root.
        {TAnexoFC::TipoProcesso, FilialDeclarante, 138},
        {TAnexoFC::TipoProcesso, Fundo, 0},
        {TAnexoFC::TipoProcesso, NumeroProcesso, 0},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ni.toStdString() + " tipo " + std::to_string(caso.tipo));
        auto fonte = Fonte(caso.tipo);
        TDeclaranteAnexo &identificacao = fonte->Declarante();
        if (caso.esperado == 0) {
            EXPECT_NO_THROW(identificacao.SetNi(caso.ni));
            EXPECT_EQ(identificacao.GetNi(), caso.ni);
            continue;
        }
        identificacao.SetNi(Fundo);
        try {
            identificacao.SetNi(caso.ni);
            ADD_FAILURE() << "aceito";
        } catch (const EAnexoInvalido &erro) {
            EXPECT_EQ(erro.Codigo(), caso.esperado);
            EXPECT_EQ(erro.Argumentos(), identificacao.Formata(caso.ni));
        }
        // A refused number leaves the one before.
        EXPECT_EQ(identificacao.GetNi(), Fundo);
    }
}

// Without a declarant there is no number to compare with, so code 16 cannot arise. The source has
// no name, which may give a finding of its own; that is why one code is looked for and the list is
// not required to be empty.
TEST_F(AnexoTeste, SemDeclaranteQualquerCnpjServe)
{
    TZelm semDeclarante;
    TAnexoFC fonte(semDeclarante);
    EXPECT_NO_THROW(fonte.Declarante().SetNi(Declarante));
    fonte.ValidaIdentificacao(&erros);
    EXPECT_FALSE(erros.ContemCodigo(16));
}

TEST_F(AnexoTeste, NumeroInvalidoRecusadoPelaRegraDoNumero)
{
    // A branch and a CPF are both refused for a fund. The exception type sets these refusals apart
    // from the declarant rules, which throw EAnexoInvalido.
    auto fundo = Fonte(TAnexoFC::TipoFundo);
    // A fund is a head office: the base's message, not the declarant's.
    EXPECT_THROW(fundo->Declarante().SetNi(FilialFundo), EContribuinteInvalido);
    EXPECT_THROW(fundo->Declarante().SetNi(Pessoa), EContribuinteInvalido);
}

// The tolerant setter stores the very number the strict one refuses, and puts the error in the
// source's list instead of throwing it.
TEST_F(AnexoTeste, ToleranteGuardaEAnota)
{
    const struct
    {
        int16_t tipo;
        uint16_t esperado;
    } casos[] = {{TAnexoFC::TipoFundo, 16}, {TAnexoFC::TipoProcesso, 137}};
    for (const auto &caso : casos) {
        // The cases share the fixture's list; without this, the second one would count two errors.
        erros.Limpa();
        auto fonte = Fonte(caso.tipo);
        fonte->Declarante().SetNiTolerante(Declarante);
        EXPECT_EQ(fonte->Declarante().GetNi(), Declarante);
        ASSERT_EQ(erros.Count(), 1);
        EXPECT_EQ(erros.GetItem(0).Codigo(), caso.esperado);
        EXPECT_EQ(erros.GetItem(0).Argumentos(), formatado(Declarante));
        // The list gives out TErro references, so the cast is what shows that the stored error
        // kept its own class.
        EXPECT_NE(dynamic_cast<const EAnexoInvalido *>(&erros.GetItem(0)), nullptr);
    }
}

// The lawyer's rule is simpler than that of the process: the declarant's own number and a branch
// on its root give the same code, 137.
TEST_F(AnexoTeste, AdvogadoVerificado)
{
    auto processo = Fonte(TAnexoFC::TipoProcesso);
    TAdvogadoAnexo &advogado = processo->Advogado();
    EXPECT_FALSE(advogado.Preenchido());

    advogado.SetNiVerificado(Pessoa, declaracao);
    EXPECT_TRUE(advogado.Preenchido());

    // The empty number has to stay in the last row. It is refused with 175 but still empties the
    // lawyer, and the check right after the loop relies on that.
    const struct
    {
        QString ni;
        uint16_t esperado;
    } recusados[] = {{Declarante, 137}, {FilialDeclarante, 137}, {QString(), 175}};
    for (const auto &caso : recusados) {
        // Filled again on each pass, so every refusal starts from a lawyer that has a number.
        advogado.SetNiVerificado(Fundo, declaracao);
        try {
            advogado.SetNiVerificado(caso.ni, declaracao);
            ADD_FAILURE() << "aceito " << caso.ni.toStdString();
        } catch (const EAnexoInvalido &erro) {
            EXPECT_EQ(erro.Codigo(), caso.esperado);
        }
    }
    // An empty number empties the lawyer; a firm on the declarant's root
    // leaves the one before.
    EXPECT_FALSE(advogado.Preenchido());
    advogado.SetNiVerificado(Fundo, declaracao);
    EXPECT_THROW(advogado.SetNiVerificado(FilialDeclarante, declaracao), EAnexoInvalido);
    EXPECT_EQ(advogado.GetNi(), Fundo);

    advogado.Nome().SetTextoTolerante(q("ESCRITORIO DE TESTE"));
    // Clears the number and the name together; the name was set just before to give it something
    // to clear.
    advogado.Limpa();
    EXPECT_FALSE(advogado.Preenchido());
    EXPECT_TRUE(advogado.Nome().GetTexto().isEmpty());
}

TEST_F(AnexoTeste, CriacaoLimpezaECopia)
{
    auto processo = Fonte(TAnexoFC::TipoProcesso, q("5"));
    EXPECT_EQ(processo->GetTipoAnexoFC(), TAnexoFC::TipoProcesso);
    EXPECT_EQ(processo->Declarante().GetTipoFonte(), TAnexoFC::TipoProcesso);
    EXPECT_EQ(processo->Declarante().ListaErros(), &erros);
    EXPECT_EQ(processo->GetErros(), &erros);
    EXPECT_EQ(processo->GetTipoProcesso(), TZelmAnexo::SemTipoProcesso);
    EXPECT_TRUE(TZelmAnexo::DeducaoEspecializada());

    processo->Declarante().SetNi(NumeroProcesso);
    processo->SetTipoProcesso(1);
    processo->Advogado().SetNi(Pessoa);
    processo->Advogado().Nome().SetTextoTolerante(q("ANA ADVOGADA"));

    // Created with an empty key, so the key 5 found after the copy can only have come from the
    // original. The copy must carry the number, the process kind and the lawyer with the name as
    // well.
    auto copia = Fonte(TAnexoFC::TipoProcesso, QString());
    processo->CopiaPara(*copia);
    EXPECT_EQ(copia->GetChaveFonte(), q("5"));
    EXPECT_EQ(copia->Declarante().GetNi(), NumeroProcesso);
    EXPECT_EQ(copia->GetTipoProcesso(), 1);
    EXPECT_EQ(copia->Advogado().GetNi(), Pessoa);
    EXPECT_TRUE(copia->Advogado().Preenchido());
    EXPECT_EQ(copia->Advogado().Nome().GetTexto(), q("ANA ADVOGADA"));

    // Limpa() on the source also empties the error list it shares with the fixture; this error is
    // there for it to remove.
    erros.Adiciona(new TErro(16));
    processo->Limpa();
    EXPECT_TRUE(processo->GetChaveFonte().isEmpty());
    EXPECT_TRUE(processo->Declarante().GetNi().isEmpty());
    EXPECT_FALSE(processo->Advogado().Preenchido());
    EXPECT_EQ(processo->GetTipoProcesso(), TZelmAnexo::SemTipoProcesso);
    EXPECT_EQ(erros.Count(), 0);

    // An emptied lawyer copies as empty.
    processo->CopiaPara(*copia);
    EXPECT_FALSE(copia->Advogado().Preenchido());
}

// The kind stored in the identification decides where findings point. Kind 0 gives object 28 for
// the number and 29 for the name; kinds 1 and 2 give 36 for the number, and kind 2 gives 37 for
// the name. An empty identification passes under kind 1 but gives two findings under kinds 0 and
// 2.
TEST_F(AnexoTeste, ValidaIdentificacao)
{
    const struct
    {
        int16_t tipoFonte;
        QString ni;
        QString nome;
        std::vector<std::pair<uint16_t, uint8_t>> esperados;
    } casos[] = {
        {0, Fundo, q("FUNDO DE TESTE"), {}},
        {0, Declarante, q("FUNDO DE TESTE"), {{16, 28}}},
        // Code 0: whatever the number's or the name's own rule says.
        {0, QString(), QString(), {{0, 28}, {0, 29}}},
        {1, Declarante, QString(), {{16, 36}}},
        {1, QString(), QString(), {}},
        {2, QString(), QString(), {{0, 36}, {0, 37}}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ni.toStdString() + " tipo " + std::to_string(caso.tipoFonte));
        // Kept apart from the fixture's list, to which the source reports when the tolerant setter
        // notes something. This one holds just what ValidaIdentificacao() adds.
        TErros lista;
        auto fonte = Fonte(TAnexoFC::TipoFundo, q("9"));
        // Each source is created as a fund and its kind changed afterwards, so the results follow
        // the stored kind and not the one given at creation.
        fonte->Declarante().SetTipoFonte(caso.tipoFonte);
        if (!caso.ni.isEmpty())
            fonte->Declarante().SetNiTolerante(caso.ni);
        fonte->Declarante().Nome().SetTextoTolerante(caso.nome);
        fonte->ValidaIdentificacao(&lista);
        // Ends the test on a wrong count, before the loop could index esperados past its end.
        ASSERT_EQ(lista.Count(), static_cast<qsizetype>(caso.esperados.size()));
        for (qsizetype i = 0; i < lista.Count(); ++i) {
            const TErro &erro = lista.GetItem(i);
            const uint16_t codigo = caso.esperados[static_cast<size_t>(i)].first;
            if (codigo)
                EXPECT_EQ(erro.Codigo(), codigo);
            else
                EXPECT_NE(erro.Codigo(), 0);
            EXPECT_EQ(erro.Objeto(), caso.esperados[static_cast<size_t>(i)].second);
            EXPECT_EQ(erro.AQuemPertence(), q("9"));
        }
        if (caso.ni == Declarante) {
            EXPECT_EQ(lista.GetItem(0).QuemEh(), formatado(Declarante));
            EXPECT_EQ(lista.GetItem(0).Argumentos(), formatado(Declarante));
        }
    }
}

// One expected finding. The owner is not a field because it is the same for a whole list;
// confere() takes it separately.
struct Achado
{
    uint16_t codigo;
    TErro::Tipo tipo;
    uint8_t objeto;
    QString quemEh;
    QString argumento;
};

// Compares the findings one by one, so the order in which a check reports them is part of what its
// test requires. The ASSERT needs a void function and leaves only this helper: on a wrong count
// the calling test goes on.
void confere(const TErros &lista, const std::vector<Achado> &esperados, const QString &dono)
{
    ASSERT_EQ(lista.Count(), static_cast<qsizetype>(esperados.size()));
    for (qsizetype i = 0; i < lista.Count(); ++i) {
        const TErro &erro = lista.GetItem(i);
        const Achado &esperado = esperados[static_cast<size_t>(i)];
        EXPECT_EQ(erro.Codigo(), esperado.codigo);
        EXPECT_EQ(erro.TipoErro(), esperado.tipo);
        EXPECT_EQ(erro.Objeto(), esperado.objeto);
        EXPECT_EQ(erro.QuemEh(), esperado.quemEh);
        EXPECT_EQ(erro.Argumentos(), esperado.argumento);
        EXPECT_EQ(erro.AQuemPertence(), dono);
    }
}

TEST_F(AnexoTeste, AdvogadoNaVerificacaoDoProcesso)
{
    // Findings about a lawyer who has a number carry this text in QuemEh(); the warning about a
    // missing number leaves it empty.
    const QString zero = q("0");
    // A missing number is only a warning, while a number without a name is an error. The fund flag
    // matters for a firm, refused with 134, and not for a person. The argument of 134 is the root
    // alone, the first ten characters of the formatted number, here 77.888.999.
    const struct
    {
        QString ni;
        QString nome;
        bool ehFundo;
        std::vector<Achado> esperados;
    } casos[] = {
        {QString(), QString(), false, {{175, TErro::Aviso, 36, QString(), QString()}}},
        {Pessoa, QString(), false, {{233, TErro::Erro, 37, zero, QString()}}},
        {Pessoa, q("ANA ADVOGADA"), true, {}},
        {Fundo, q("ESCRITORIO"), false, {}},
        {Fundo, q("ESCRITORIO"), true, {{134, TErro::Erro, 36, zero, formatado(Fundo).left(10)}}},
        {Declarante, q("ESCRITORIO"), false, {{137, TErro::Erro, 36, zero, formatado(Declarante)}}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ni.toStdString());
        TErros lista;
        auto processo = Fonte(TAnexoFC::TipoProcesso, q("4"));
        processo->Advogado().SetNiTolerante(caso.ni);
        processo->Advogado().Nome().SetTextoTolerante(caso.nome);
        processo->VerificaAdvogado(&lista, caso.ehFundo);
        confere(lista, caso.esperados, q("4"));
    }
}

// Each blank or sign in the number gives one 176, and more than three letters give a single 177
// after them. "ABC 1 23 DEFG" has three blanks and seven letters, so three times 176 and then one
// 177. ABC123 is still accepted with three letters, ABCD123 is not.
TEST_F(AnexoTeste, CaracteresDoNumeroDoProcesso)
{
    const struct
    {
        const char *numero;
        int invalidos;
        bool maisLetras;
    } casos[] = {
        {"00012345620154010001", 0, false},
        {"0001234 5620154 0100", 2, false},
        {"ABC 1 23 DEFG", 3, true},
        {"ABC123", 0, false},
        {"ABCD123", 0, true},
        {"12#34", 1, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.numero);
        TErros lista;
        auto processo = Fonte(TAnexoFC::TipoProcesso, q("4"));
        processo->Declarante().SetNiTolerante(q(caso.numero));
        // The tolerant setter must keep blanks and signs as typed, or there would be nothing for
        // the check to count.
        ASSERT_EQ(processo->Declarante().GetNi(), q(caso.numero));
        processo->VerificaNumeroProcesso(&lista);
        // Repeats the same finding caso.invalidos times, which gives an empty list for 0.
        std::vector<Achado> esperados(static_cast<size_t>(caso.invalidos),
                                      Achado{176, TErro::Erro, 31, q("0"), QString()});
        if (caso.maisLetras)
            esperados.push_back({177, TErro::Erro, 31, q("0"), QString()});
        confere(lista, esperados, q("4"));
    }
}

TEST_F(AnexoTeste, AchadosDaVerificacaoDoFundo)
{
    auto fundo = Fonte(TAnexoFC::TipoFundo, q("3"));
    fundo->Declarante().SetNi(Fundo);

    TErros lista;
    // The flag says that the operator already exists, and only then is there a finding. It has "0"
    // as owner and the source's key in QuemEh(), unlike the checks that follow, which give the key
    // as owner.
    fundo->VerificaOperadora(&lista, false);
    EXPECT_EQ(lista.Count(), 0);
    fundo->VerificaOperadora(&lista, true);
    confere(lista, {{271, TErro::Erro, 28, q("3"), formatado(Fundo)}}, q("0"));
    EXPECT_NE(dynamic_cast<const EZelmError *>(&lista.GetItem(0)), nullptr);

    // confere() compares the whole list, so what the check before left has to go.
    lista.Limpa();
    fundo->VerificaSemBeneficiarios(&lista);
    confere(lista, {{88, TErro::Erro, 30, QString(), QString()}}, q("3"));
    lista.Limpa();
    // The same check on a process has its own code and object: 170 at 38, where the fund gives 88
    // at 30.
    auto processo = Fonte(TAnexoFC::TipoProcesso, q("6"));
    processo->VerificaSemBeneficiarios(&lista);
    confere(lista, {{170, TErro::Erro, 38, QString(), QString()}}, q("6"));
}

// Only the root is compared, so the fund's branch is found just like the fund itself. Another
// company's CNPJ and a CPF give nothing.
TEST_F(AnexoTeste, BeneficiarioNaRaizDoFundo)
{
    auto fundo = Fonte(TAnexoFC::TipoFundo, q("3"));
    fundo->Declarante().SetNi(Fundo);
    const struct
    {
        QString ni;
        bool achado;
    } casos[] = {{Fundo, true}, {FilialFundo, true}, {Declarante, false}, {Pessoa, false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.ni.toStdString());
        TErros lista;
        TZelmItem item(declaracao, *fundo);
        item.Beneficiario().SetNi(caso.ni);
        fundo->VerificaBeneficiario(&lista, item);
        if (caso.achado)
            confere(lista, {{133, TErro::Erro, 31, q("0"), item.Beneficiario().GetNiFormatado()}}, q("3"));
        else
            EXPECT_EQ(lista.Count(), 0);
    }
}

TEST_F(AnexoTeste, ItemDoFundoLevaOTipoDaFonte)
{
    // The item reads the fund's number and kind when it is built, so the fund is identified first.
    // After the kind is changed, a new item is built to see the change.
    auto fundo = Fonte(TAnexoFC::TipoFundo, q("3"));
    fundo->Declarante().SetNi(Fundo);
    {
        TZelmItem item(declaracao, *fundo);
        EXPECT_TRUE(item.Beneficiario().GetFundo());
        EXPECT_EQ(item.Beneficiario().GetNiFundo(), Fundo);
        EXPECT_EQ(item.Beneficiario().GetTipoFonteFundo(), TAnexoFC::TipoFundo);
        EXPECT_EQ(item.GetTipoFonte(), q("1"));
    }
    // The kind the collection stored, not the one of creation.
    fundo->Declarante().SetTipoFonte(TAnexoFC::TipoProcesso);
    TZelmItem item(declaracao, *fundo);
    EXPECT_EQ(item.Beneficiario().GetTipoFonteFundo(), TAnexoFC::TipoProcesso);
    // With the source now marked as a process, its own number raises no error as beneficiary.
    item.Beneficiario().SetNi(Fundo);
    EXPECT_EQ(item.Beneficiario().ValidaNiFundo(), 0);
}

// Records what the walk writes; stops after a given number of transfers.
class TQuadroFalso : public IQuadroVerifica
{
public:
    void AdicionaTituloFundo(const QString &ni, const QString &nome) override
    {
        // The 09 here and the 11 below mark fund and process titles within the single list of
        // lines. The walk's other headings reach AdicionaLinha() already beginning with 10.
        linhas << q("09") + ni + u'|' + nome;
    }
    void AdicionaTituloProcesso(const QString &numero, const QString &justica) override
    {
        linhas << q("11") + numero + u'|' + justica;
    }
    void AdicionaLinha(const QString &texto) override { linhas << texto; }
    void TransfereErros(TErros &lista) override
    {
        // Codes and owners are copied because the list belongs to the walk and may be gone when
        // the test looks. Equal positions in codigos and donos describe the same finding. The list
        // itself is left as it was.
        for (qsizetype i = 0; i < lista.Count(); ++i) {
            codigos.push_back(lista.GetItem(i).Codigo());
            donos << lista.GetItem(i).AQuemPertence();
        }
        // The count is raised before it is compared, so the initial pararApos of -1 never matches
        // and the walk runs to its end. Nothing is stopped here: the walk has to ask
        // Interrompida().
        if (++transferencias == pararApos)
            parado = true;
    }
    void SetVerificados(int32_t quantidade) override { verificados = quantidade; }
    void ProcessaMensagens() override {}
    // Warnings are switched on; the process test expects the missing lawyer's warning, 175.
    bool MostraAvisos() const override { return true; }
    bool Interrompida() const override { return parado; }

    QStringList linhas;
    std::vector<uint16_t> codigos;
    QStringList donos;
    int transferencias = 0;
    int pararApos = -1;
    bool parado = false;
    int32_t verificados = 0;
};

// Items whose beneficiaries are the given numbers.
class TItensFalsos : public IItensFonte
{
public:
    explicit TItensFalsos(std::vector<QString> nis) : m_nis(std::move(nis)) {}
    bool CarregaProximo(TZelmItem &item) override
    {
        // False means there are no more items, which with an empty list is the answer to the first
        // call.
        if (m_proximo == m_nis.size())
            return false;
        // The caller owns the item and may pass the same one again, so it is emptied before being
        // filled.
        item.Limpa();
        // Uses the position before it is advanced below: the first item gets key 10, the second
        // 11.
        item.SetChave(QString::number(m_proximo + 10));
        item.CodigoRetencao().SetCodigo(q("0561"));
        // Tolerant, so that numbers the walk has to object to, such as a branch of the fund, can
        // be loaded.
        item.Beneficiario().SetNiTolerante(m_nis[m_proximo++]);
        item.Beneficiario().Nome().SetTextoTolerante(q("EMPRESA DE TESTE LTDA"));
        return true;
    }

private:
    std::vector<QString> m_nis;
    size_t m_proximo = 0;
};

// One row of the process query, together with the number and lawyer that loading its process
// gives. Two rows with the same key stand for two items of one process.
struct TProcessoFalso
{
    TLinhaProcessoValor linha;
    QString numero;
    QString advogado;
    QString nomeAdvogado;
};

class TProcessosFalsos : public IProcessosValores
{
public:
    explicit TProcessosFalsos(std::vector<TProcessoFalso> linhas) : m_linhas(std::move(linhas)) {}
    bool Proxima(TLinhaProcessoValor &linha) override
    {
        if (m_proxima == m_linhas.size())
            return false;
        linha = m_linhas[m_proxima++].linha;
        return true;
    }
    void CarregaProcesso(TAnexoFC &fonte) override
    {
        // Proxima() has already moved on, so the current row is the one before m_proxima. It must
        // have returned true at least once, or the index would fall below zero.
        const TProcessoFalso &atual = m_linhas[m_proxima - 1];
        fonte.SetChaveFonte(atual.linha.chaveFonte);
        // The tolerant setter checks the process number while loading, which accounts for one of
        // the three 176 codes in the process test.
        fonte.Declarante().SetNiTolerante(atual.numero);
        fonte.Declarante().Nome().Limpa();
        fonte.Advogado().SetNiTolerante(atual.advogado);
        fonte.Advogado().Nome().SetTextoTolerante(atual.nomeAdvogado);
    }
    void CarregaItem(TZelmItem &item) override
    {
        item.Limpa();
        // The key is the row's position counted from 1.
        item.SetChave(QString::number(m_proxima));
        item.CodigoRetencao().SetCodigo(q("0561"));
        item.Beneficiario().SetNiTolerante(Pessoa);
        item.Beneficiario().Nome().SetTextoTolerante(q("ANA DE TESTE"));
    }

private:
    std::vector<TProcessoFalso> m_linhas;
    size_t m_proxima = 0;
};

class TConsultaFalsa : public IConsultaFontes
{
public:
    std::unique_ptr<IItensFonte> ItensSomenteLeitura(TAnexoFC &) override
    {
        // Hands over a copy of the numbers, so each call starts again from the first.
        return std::make_unique<TItensFalsos>(nis);
    }
    // The test stores the fund's base here, without formatting. While operadora is empty, no fund
    // that has a number matches it.
    bool OperadoraJaExiste(const QString &ni) override { return ni == operadora; }
    std::unique_ptr<IProcessosValores> ProcessosValores() override
    {
        return std::make_unique<TProcessosFalsos>(processos);
    }

    std::vector<QString> nis;
    QString operadora;
    std::vector<TProcessoFalso> processos;
};

class FundoTeste : public AnexoTeste
{
protected:
    void SetUp() override
    {
        // Done before the base SetUp(), so the factory is in place before the declaration is used.
        // The lambda keeps this fixture's address, and so must not outlast it.
        InstalaFabricaColecoes([this](TZelm &) { return std::make_unique<TColecoesFalsas>(codigosFalsos); });
        AnexoTeste::SetUp();
        // The code that the fake items and processes put in their items.
        codigosFalsos.Codigo(q("0561"));
        fundo = Fonte(TAnexoFC::TipoFundo, q("3"));
        fundo->Declarante().SetNi(Fundo);
        fundo->Declarante().Nome().SetTextoTolerante(q("FUNDO DE TESTE"));
        // Starts as true, so a walk with findings can be seen turning it false.
        declaracao.SetFundosSemPendencias(true);
    }

    void TearDown() override
    {
        // The order matters: first the source, then the collections, then the factory. The
        // collections were made from codigosFalsos, a member of this derived fixture, which is
        // destroyed before the base's declaration; they are released here while it still exists.
        fundo.reset();
        declaracao.LiberaColecoes();
        InstalaFabricaColecoes({});
    }

    void Verifica()
    {
        // The walk gets a new list each time. Tests look at what reached the panel and at the
        // counter, not at this list.
        TErros lista;
        fundo->Verifica(lista, quadro, contador, consulta, semFundos);
    }

    TCodigosFalsos codigosFalsos;
    std::unique_ptr<TAnexoFC> fundo;
    TQuadroFalso quadro;
    TConsultaFalsa consulta;
    TFundosFalsos semFundos;
    int32_t contador = 0;
};

// With no numbers in consulta the walk meets no item. It still writes the fund's title and the
// beneficiaries heading, reports 88 and marks the funds as having something pending.
TEST_F(FundoTeste, FundoSemItensSobOTitulo)
{
    Verifica();
    EXPECT_EQ(quadro.linhas,
              QStringList({q("09") + formatado(Fundo) + q("|FUNDO DE TESTE"), q("10Beneficiários")}));
    EXPECT_EQ(quadro.codigos, std::vector<uint16_t>{88});
    EXPECT_FALSE(declaracao.GetFundosSemPendencias());
}

TEST_F(FundoTeste, IdentificacaoEOperadoraSobUmTitulo)
{
    // Two faults in the identification: the base is known as an operator and the name is removed.
    // They must come under one title. The beneficiary is there to keep code 88 out of the result.
    consulta.operadora = fundo->Declarante().GetBase();
    fundo->Declarante().Nome().Limpa();
    consulta.nis = {Pessoa};
    Verifica();
    ASSERT_GE(quadro.linhas.size(), 2);
    EXPECT_TRUE(quadro.linhas[0].startsWith(q("09")));
    EXPECT_EQ(quadro.linhas[1], q("10Identificação do fundo ou clube de investimento"));
    EXPECT_EQ(quadro.linhas.count(quadro.linhas[0]), 1);
    ASSERT_GE(quadro.codigos.size(), 2U);
    // The operator's finding comes second, after the one for the missing name.
    EXPECT_EQ(quadro.codigos[1], 271);
}

TEST_F(FundoTeste, BeneficiarioNaRaizDoFundoNaCaminhada)
{
    // The first beneficiary is unrelated to the fund and the second is on its root. Both are
    // counted as verified, and the heading is written once.
    consulta.nis = {Pessoa, FilialFundo};
    Verifica();
    EXPECT_EQ(contador, 2);
    // Looked up anywhere in the list, since other checks on the items may add codes around it.
    EXPECT_NE(std::find(quadro.codigos.begin(), quadro.codigos.end(), 133), quadro.codigos.end());
    EXPECT_EQ(quadro.linhas.count(q("10Beneficiários do fundo ou clube de investimento")), 1);
    EXPECT_FALSE(declaracao.GetFundosSemPendencias());
}

TEST_F(FundoTeste, ParadaTerminaAposOItemCorrente)
{
    consulta.nis = {FilialFundo, FilialFundo, FilialFundo};
    // The fund itself has nothing to report, so the first transfer comes from the first item. That
    // item is still finished and counted, the other two are not read, and the panel is told 1.
    quadro.pararApos = 1;
    Verifica();
    EXPECT_EQ(contador, 1);
    EXPECT_EQ(quadro.verificados, 1);
    EXPECT_EQ(quadro.transferencias, 1);
}

TEST_F(FundoTeste, ProcessosComSeusAchados)
{
    // The second field is the branch of justice: 2 is written as "Justiça do trabalho" and 1 as
    // "Justiça federal". The last one tells whether the row has an item, and the third sets the
    // fund flag for the lawyer's firm.
    const TLinhaProcessoValor semItens{q("7"), q("2"), false, false};
    const TLinhaProcessoValor comItem{q("8"), q("1"), false, true};
    const TLinhaProcessoValor escritorioFundo{q("9"), q("3"), true, true};
    // Four rows but three processes: key 8 comes twice in a row, with one item each time.
    consulta.processos = {
        {semItens, NumeroProcesso, Pessoa, q("ANA ADVOGADA")},
        {comItem, q("0001234 5620154 0100"), Declarante, q("ESCRITORIO")},
        {comItem, q("0001234 5620154 0100"), Declarante, q("ESCRITORIO")},
        {escritorioFundo, NumeroProcesso, QString(), QString()},
    };
    declaracao.SetProcessosSemPendencias(true);
    auto processo = Fonte(TAnexoFC::TipoProcesso, QString());
    TErros lista;
    processo->VerificaProcesso(lista, quadro, contador, consulta, semFundos);

    // Key 8 gives two items and key 9 one. The row of key 7 has none and is not counted; it gives
    // 170 instead, with 7 as owner.
    EXPECT_EQ(contador, 3);
    EXPECT_FALSE(declaracao.GetProcessosSemPendencias());
    const auto conta = [&](uint16_t codigo) {
        return std::count(quadro.codigos.begin(), quadro.codigos.end(), codigo);
    };
    EXPECT_EQ(conta(170), 1);
    // The position of the code in codigos is used to read its owner in donos.
    EXPECT_EQ(quadro.donos[static_cast<qsizetype>(
                  std::find(quadro.codigos.begin(), quadro.codigos.end(), 170) - quadro.codigos.begin())],
              q("7"));
    // Both rows of key 8 have the declarant as lawyer, yet the finding comes once: the lawyer is
    // checked per process, not per row.
    EXPECT_EQ(conta(137), 1);
    // The load's own number check, then one per blank.
    EXPECT_EQ(conta(176), 3);
    // From key 9, whose lawyer has no number.
    EXPECT_EQ(conta(175), 1);
    EXPECT_EQ(quadro.linhas.at(0), q("11") + NumeroProcesso + q("|Justiça do trabalho"));
    EXPECT_EQ(quadro.linhas.at(1), q("10Beneficiários"));
    // The title of the second process follows directly, as the first has no items to list. Its
    // number is written as stored, blanks included.
    EXPECT_EQ(quadro.linhas.at(2), q("110001234 5620154 0100|Justiça federal"));
    // The walk gives the source its own list back.
    EXPECT_EQ(processo->Declarante().ListaErros(), &erros);
}

} // namespace
