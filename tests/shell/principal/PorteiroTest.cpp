#include "shell/PrincipalTeste.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/valores/Ni.h"
#include "shell/principal/Porteiro.h"

#include <QSet>

namespace {
const QSet<QString> SemBanco{QStringLiteral("FoIndexa"), QStringLiteral("FormAssistCopSeg"),
                             QStringLiteral("FoAssistTransmissao"), QStringLiteral("FoCalcula")};
// Holds five names, the four above plus FoPendencias. FoPendencias therefore passes a sheet that
// won't confirm, but not a missing catalogue.
const QSet<QString> SemConfirmar = SemBanco + QSet<QString>{QStringLiteral("FoPendencias")};

// Every name but the reorganisation's, which closes what is open.
QStringList nomesSemIndexa()
{
    // The loops that use this list share one open declaration. With FoIndexa in it, the names
    // after it would be asked with nothing open, and the final DeclaracaoAberta() check would
    // fail.
    QStringList nomes = NomesJanelas::Todos();
    nomes.removeAll(QStringLiteral("FoIndexa"));
    return nomes;
}
} // namespace

class PorteiroTest : public TesteFoPrincipal
{
protected:
    void abre()
    {
        const QString base = QStringLiteral("112223330001");
        abreDeclaracao(base + TNi::CalculaDigitosCnpj(base), QStringLiteral("EMPRESA"));
        ASSERT_TRUE(principal().DeclaracaoAberta());
    }
};

TEST_F(PorteiroTest, ConheceOsDezenoveNomesFixos)
{
    EXPECT_EQ((QStringList{"FoAbreDeclaracao", "FoAssistAlteracao", "FoAssistGeracao", "FoAssistImportacao",
                           "FoAssistImportacao2010", "FoAssistRelatorios", "FoAssistTransmissao", "FoCalcula",
                           "FoCalculaResumo", "FoExcluiDeclaracao", "FoIndexa", "FoInformacoesZELM",
                           "FoInicial", "FoNovaDeclaracao", "FoNovidade", "FoPendencias", "FoPesquisar",
                           "FoRepararBanco", "FormAssistCopSeg"}),
              NomesJanelas::Todos());
}

TEST_F(PorteiroTest, SemCatalogoSoPassamCopiaTransmissaoCalculadoraEReorganizacao)
{
    TZelm2016 &janela = principal();
    EstadoProcesso::BancoIndisponivel = true;
    for (const QString &nome : NomesJanelas::Todos()) {
        SCOPED_TRACE(nome.toStdString());
        // Comparing the two booleans tests both directions: the four names in SemBanco must pass
        // and the other fifteen must be refused.
        EXPECT_EQ(SemBanco.contains(nome), janela.PodeAbrirForm(nullptr, nome));
    }
}

TEST_F(PorteiroTest, SemDeclaracaoAbertaTudoPassa)
{
    TZelm2016 &janela = principal();
    for (const QString &nome : NomesJanelas::Todos()) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_TRUE(janela.PodeAbrirForm(nullptr, nome));
    }
}

TEST_F(PorteiroTest, CampoInvalidoSoDeixaPassarAsCincoJanelasQueNaoConfirmam)
{
    abre();
    quadro().confirma = false;
    for (const QString &nome : nomesSemIndexa()) {
        SCOPED_TRACE(nome.toStdString());
        // Of the eighteen names asked, four must pass and fourteen must be refused. FoIndexa, the
        // fifth in SemConfirmar, has a test of its own.
        EXPECT_EQ(SemConfirmar.contains(nome), principal().PodeAbrirForm(nullptr, nome));
    }
    EXPECT_TRUE(principal().DeclaracaoAberta());
}

TEST_F(PorteiroTest, CampoValidoDeixaPassarTudo)
{
    abre();
    for (const QString &nome : nomesSemIndexa()) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_TRUE(principal().PodeAbrirForm(nullptr, nome));
    }
    EXPECT_TRUE(principal().DeclaracaoAberta());
}

TEST_F(PorteiroTest, ReorganizacaoFechaADeclaracaoEOCatalogo)
{
    abre();
    EXPECT_TRUE(principal().PodeAbrirForm(nullptr, QStringLiteral("FoIndexa")));
    EXPECT_FALSE(principal().DeclaracaoAberta());
}

TEST_F(PorteiroTest, JanelaDePendenciasQueRecusaFecharBarraAsOutras)
{
    QWidget pendencias;
    pendencias.setObjectName(QStringLiteral("FoPendencias"));
    struct Recusa : QObject
    {
        bool eventFilter(QObject *, QEvent *evento) override
        {
            if (evento->type() != QEvent::Close)
                return false;
            // A close event starts out accepted, so returning true alone would still hide the
            // window. Ignoring it first is what makes close() fail and keeps the window open.
            evento->ignore();
            return true;
        }
    } recusa;
    pendencias.installEventFilter(&recusa);
    pendencias.show();
    TZelm2016 &janela = principal();
    EXPECT_FALSE(janela.PodeAbrirForm(nullptr, QStringLiteral("FoNovaDeclaracao")));
    EXPECT_TRUE(janela.PodeAbrirForm(nullptr, QStringLiteral("FoAssistRelatorios")));
    EXPECT_TRUE(janela.PodeAbrirForm(nullptr, QStringLiteral("FoPendencias")));
    pendencias.removeEventFilter(&recusa);
}

TEST_F(PorteiroTest, ComandoNaoEntraEnquantoOutroCorreENaoPrendeABandeiraNumErro)
{
    int vezes = 0;
    EXPECT_TRUE(Porteiro::ExecutaComando([&vezes] {
        ++vezes;
        // The inner call must return false without running its body, so vezes ends at 1 and not 2.
        EXPECT_FALSE(Porteiro::ExecutaComando([&vezes] { ++vezes; }));
    }));
    EXPECT_EQ(1, vezes);
    // The exception must reach the caller and the flag must still come down; if it stayed up,
    // later commands would be turned away.
    EXPECT_THROW(Porteiro::ExecutaComando([] { throw std::runtime_error("falha"); }), std::runtime_error);
    EXPECT_FALSE(EstadoProcesso::ComandoEmAndamento);
}

TEST_F(PorteiroTest, BeneficiarioQueNaoConfirmaFazIgnorarOProximoComando)
{
    abre();
    quadro().pagina = TPaginaDeclaracao::TsBeneficiariosZelm;
    quadro().confirma = false;
    // On this sheet a refusal still returns true, but leaves a one-shot mark. The first Consome
    // call reads and clears it, so the second returns false.
    EXPECT_TRUE(principal().ConfirmaPaginaAtual());
    EXPECT_TRUE(principal().ConsomeIgnoraProximoComando());
    EXPECT_FALSE(principal().ConsomeIgnoraProximoComando());

    // Every other sheet's refusal stops the command, whatever its kind.
    using P = TPaginaDeclaracao;
    for (const P pagina : {P::TsInformacoes, P::TsFundos, P::TsAdvogado, P::TsComprovante, P::tsRemessa,
                           P::tsPlanoSaude, P::tsRraDeclarante, P::tsRraJustica}) {
        SCOPED_TRACE(NomePagina(pagina).toStdString());
        quadro().pagina = pagina;
        EXPECT_FALSE(principal().ConfirmaPaginaAtual());
        EXPECT_FALSE(principal().IgnoraProximoComando());
    }
}
