/*
 * Checks how TTexto trims its value, marks itself as changed and tells its observers, and how
 * Apara trims on its own. Observers write to one shared log as name, event and text, so a single
 * comparison covers who was told, in what order and with which value. The last tests alter the
 * observer list from inside a notice, which must neither skip an observer nor call one that has
 * been freed.
 */
#include "domain/valores/DadoBasico.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Records every notice it gets, in one log shared by several observers.
class Espiao final : public IObservador
{
public:
    // Keeps a reference to the log, so the log has to outlive the spy; the tests declare it first.
    Espiao(const char *nome, std::vector<std::string> &registro) : m_nome(nome), m_registro(registro) {}

    void ObservadoAlterado(IObservavel *sujeito) override
    {
        // Logged before the hook runs, because the hook may take this observer off the list.
        m_registro.push_back(m_nome + " alterado " + sujeito->GetTexto().toStdString());
        if (aoAlterar)
            aoAlterar(sujeito);
    }
    void ObservadoDestruido(IObservavel *sujeito) override
    {
        m_registro.push_back(m_nome + " destruido " + sujeito->GetTexto().toStdString());
        if (aoDestruir)
            aoDestruir(sujeito);
    }

    // Left empty it is skipped; a test fills it in to act on the subject in the middle of a
    // notice.
    std::function<void(IObservavel *)> aoAlterar;
    std::function<void(IObservavel *)> aoDestruir;

private:
    std::string m_nome;
    std::vector<std::string> &m_registro;
};

using Registro = std::vector<std::string>;

} // namespace

TEST(DadoBasico, LiberarAvisaCadaObservadorNaOrdemEmQueEntrou)
{
    Registro registro;
    Espiao a("a", registro);
    Espiao b("b", registro);
    auto texto = std::make_unique<TTexto>();
    texto->AdicionaObservador(&a);
    texto->AdicionaObservador(&b);
    texto.reset();
    EXPECT_EQ(registro, (Registro{"a destruido ", "b destruido "}));
}

TEST(DadoBasico, RemoverObservadorDuplicadoTiraUmaOcorrenciaSo)
{
    Registro registro;
    Espiao a("a", registro);
    TTexto texto;
    texto.AdicionaObservador(&a);
    texto.AdicionaObservador(&a);
    // Adding twice stores two entries and this takes away one, so "x" is logged once. The second
    // removal empties the list, and "y" leaves the log at one entry.
    texto.RemoveObservador(&a);
    texto.SetTexto(QStringLiteral("x"));
    EXPECT_EQ(registro, (Registro{"a alterado x"}));
    texto.RemoveObservador(&a);
    texto.SetTexto(QStringLiteral("y"));
    EXPECT_EQ(registro.size(), 1u);
}

TEST(DadoBasico, SemObservadoresOsSettersMarcamAlterado)
{
    auto texto = std::make_unique<TTexto>();
    EXPECT_FALSE(texto->Alterado());
    EXPECT_FALSE(texto->Opcional());
    texto->SetTexto(QStringLiteral("a"));
    EXPECT_TRUE(texto->Alterado());
    // Cleared first, so that the next check proves the setter raised the flag again.
    texto->SetAlterado(false);
    texto->SetTexto(QStringLiteral("a"));
    EXPECT_TRUE(texto->Alterado()) << "the same value counts as a change";
    texto->SetAlterado(false);
    texto->Limpa();
    EXPECT_TRUE(texto->Alterado());
    EXPECT_TRUE(texto->GetTexto().isEmpty());
    texto.reset();
}

TEST(DadoBasico, SetAlteradoNaoAvisaNinguem)
{
    Registro registro;
    Espiao a("a", registro);
    TTexto texto;
    texto.AdicionaObservador(&a);
    texto.SetAlterado(true);
    texto.SetAlterado(false);
    EXPECT_TRUE(registro.empty());
}

TEST(DadoBasico, TextoTiraBrancosEControlesDasPontas)
{
    Registro registro;
    Espiao a("a", registro);
    TTexto texto;
    texto.AdicionaObservador(&a);
    // Trimming comes before the notice, so the observer already reads "abc", and is told only
    // once.
    texto.SetTexto(QStringLiteral("  abc \t\r\n"));
    EXPECT_EQ(texto.GetTexto(), QStringLiteral("abc"));
    EXPECT_EQ(texto.GetTextoExibicao(), QStringLiteral("abc"));
    EXPECT_EQ(registro, (Registro{"a alterado abc"}));
}

TEST(DadoBasico, AparaTiraSoAteOBranco)
{
    struct Caso
    {
        QString entrada;
        QString esperado;
    };
    // The blank is the cut-off: control characters such as 1 and 31 are stripped from the ends
    // along with it, and a text of blanks alone becomes empty.
    const Caso casos[] = {
        {QStringLiteral("\x01 a b \x1f"), QStringLiteral("a b")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
        // Inside blanks stay; a no-break space is a character of the text.
        {QStringLiteral("a  b"), QStringLiteral("a  b")},
        {QString(QChar(0xA0)) + u'a', QString(QChar(0xA0)) + u'a'},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(Apara(caso.entrada), caso.esperado) << caso.entrada.toStdString();
}

TEST(DadoBasico, ObservadorQueSaiDuranteOAvisoNaoFazPerderOsOutros)
{
    Registro registro;
    Espiao a("a", registro);
    Espiao b("b", registro);
    auto texto = std::make_unique<TTexto>();
    a.aoDestruir = [&](IObservavel *sujeito) { sujeito->RemoveObservador(&a); };
    // a leaves the list during its own notice, so b moves into its place; a plain walk by index
    // would then step over b.
    a.aoAlterar = [&](IObservavel *sujeito) { sujeito->RemoveObservador(&a); };
    texto->AdicionaObservador(&a);
    texto->AdicionaObservador(&b);
    texto->SetTexto(QStringLiteral("x"));
    EXPECT_EQ(registro, (Registro{"a alterado x", "b alterado x"}));
    // a comes back behind b, which is why the destruction notices run b, a.
    texto->AdicionaObservador(&a);
    registro.clear();
    texto.reset();
    // The text held "x", yet both entries end with none: GetTexto gives an empty text during this
    // notice, so an observer cannot read the last value there.
    EXPECT_EQ(registro, (Registro{"b destruido ", "a destruido "}));
}

TEST(DadoBasico, ObservadorLiberadoPorOutroDuranteOAvisoNaoEChamado)
{
    Registro registro;
    Espiao a("a", registro);
    auto b = std::make_unique<Espiao>("b", registro);
    TTexto texto;
    // b is taken off the list before it is freed, as the removal needs its pointer. The subject
    // must heed that removal during the same round: calling observers from a copy made at the
    // start would reach the freed b.
    a.aoAlterar = [&](IObservavel *sujeito) {
        sujeito->RemoveObservador(b.get());
        b.reset();
    };
    texto.AdicionaObservador(&a);
    texto.AdicionaObservador(b.get());
    texto.SetTexto(QStringLiteral("x"));
    EXPECT_EQ(registro, (Registro{"a alterado x"}));
}
