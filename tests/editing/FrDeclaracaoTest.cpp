/*
 * Checks which page the declaration frame shows and which calls it makes on the sheets inside it,
 * in what order. The fixture installs factories that build fake sheets, and the fakes write their
 * calls as text lines into one shared Registro. A test builds the frame with inicia, which drops
 * the lines logged during start-up, then acts and compares the list. The declaration, the
 * catalogue and the database under them are real and come from the base fixture.
 */
#include "editing/DeclaracaoTeste.h"

#include "editing/FrDeclaracao.h"
#include "shell/mensagens/FormMessageZelm.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {
using P = TPaginaDeclaracao;
using Q = TQuadroBeneficiarios;

// Stand-ins that write every call into one shared list and refuse a commit
// when told.
struct Registro
{
    // Lines from different fakes land here in call order, which is what lets a test compare the
    // order across sheets.
    QStringList chamadas;
    // Names of the fakes that must refuse, written as the fakes log themselves, such as Anexo2 or
    // FrBeneficiariosZelm.
    QStringList recusam;
    // Logs the question and returns the answer for the caller to pass on: false when the name is
    // in recusam, true otherwise. With recusam holding Anexo2, recusa for Anexo2 logs "Anexo2
    // Confirma" and gives false.
    bool recusa(const QString &nome)
    {
        chamadas << nome + QStringLiteral(" Confirma");
        return !recusam.contains(nome);
    }
};

// Takes its log name from NomeQuadro, so one class serves the different beneficiary sheets and
// their lines stay apart.
class BeneficiariosFalso final : public QWidget, public IQuadroBeneficiarios
{
public:
    BeneficiariosFalso(QWidget *pai, Q quadro, Registro &registro)
        : QWidget(pai), m_nome(NomeQuadro(quadro)), m_registro(registro)
    {
        setObjectName(m_nome);
    }
    QWidget *Widget() override { return this; }
    // Methods with an empty body leave no line, so the expected lists in the tests do not mention
    // them. Logging one of them would change those lists.
    void SetDeclaracao(TZelm *) override {}
    void SetSincronizarComprovante(bool) override {}
    void Inicia(int tipo, const TPosicionarCampoEvent &) override
    {
        anota(QStringLiteral("Inicia %1").arg(tipo));
    }
    void Encerra() override { anota(QStringLiteral("Encerra")); }
    bool ConfirmaEdicao() override { return m_registro.recusa(m_nome); }
    void MostraFicha(int32_t codigo) override { anota(QStringLiteral("Ficha %1").arg(codigo)); }
    void LigaEventosArvore(const TEventosArvore &) override {}
    bool TemColecaoAnexos() const override { return false; }
    int TipoDoAnexo(int) override { return 0; }
    void PosicionarAnexo(const QString &, int) override {}
    void PosicionarBeneficiario(const QString &) override {}
    void RefazTelaDependeCodigo() override {}
    void FrameEnter() override {}
    void DefineDescricao(const QString &descricao) override
    {
        anota(QStringLiteral("Descricao ") + descricao);
    }
    void RecarregaItem() override { anota(QStringLiteral("Recarrega")); }

private:
    void anota(const QString &texto) { m_registro.chamadas << m_nome + QLatin1Char(' ') + texto; }
    QString m_nome;
    Registro &m_registro;
};

// Its log name is the number of the enum value, so the expected texts Anexo0 to Anexo3 depend on
// the order of TJanelaAnexo.
class AnexoFalso final : public QWidget, public IJanelaAnexo
{
public:
    AnexoFalso(QWidget *pai, TJanelaAnexo janela, Registro &registro)
        : QWidget(pai), m_nome(QStringLiteral("Anexo%1").arg(static_cast<int>(janela))), m_registro(registro)
    {
    }
    QWidget *Widget() override { return this; }
    // A null declaration means the window is being detached, and the two cases are logged under
    // different words.
    void Inicializa(TZelm *declaracao) override
    {
        anota(declaracao != nullptr ? QStringLiteral("Liga") : QStringLiteral("Desliga"));
    }
    void Mostra(int32_t codigo) override { anota(QStringLiteral("Mostra %1").arg(codigo)); }
    void Posicionar(const QString &id, const QString &codigo, const QString &) override
    {
        anota(QStringLiteral("Posicionar %1 %2").arg(id, codigo));
    }
    // This query, not ConfirmaEdicao, writes the "Confirma" line of an attachment window. An
    // "Anexo2 Confirma" in an expected list therefore means the frame asked Inicializado, and a
    // name in recusam makes it answer false.
    bool Inicializado() const override { return const_cast<Registro &>(m_registro).recusa(m_nome); }
    void Recarrega() override { anota(QStringLiteral("Recarrega")); }
    bool ConfirmaEdicao() override { return true; }

private:
    void anota(const QString &texto) const { m_registro.chamadas << m_nome + QLatin1Char(' ') + texto; }
    QString m_nome;
    Registro &m_registro;
};

// Unlike the other two fakes it has a fixed log name, Comprovante, which differs from its object
// name.
class ComprovanteFalso final : public QWidget, public IQuadroComprovante
{
public:
    ComprovanteFalso(QWidget *pai, Registro &registro) : QWidget(pai), m_registro(registro)
    {
        setObjectName(QStringLiteral("FrComprovante"));
        setFocusPolicy(Qt::StrongFocus);
    }
    QWidget *Widget() override { return this; }
    void SetDeclaracao(TZelm *) override {}
    void Inicia() override { anota(QStringLiteral("Inicia")); }
    void Encerra() override { anota(QStringLiteral("Encerra")); }
    bool ConfirmaEdicao() override { return m_registro.recusa(QStringLiteral("Comprovante")); }
    // The bool is formatted as an integer, so the line ends in 1 or 0; the test formats its
    // expected value in the same way.
    void SetGeracao(bool permitida) override { anota(QStringLiteral("Geracao %1").arg(permitida)); }
    void Atualiza() override {}
    void SetEntradaArvore(bool) override {}
    void Reposiciona() override {}
    void MostraNo(int32_t codigo) override { anota(QStringLiteral("No %1").arg(codigo)); }
    void PosicionarBeneficiario(const QString &) override {}
    bool NomePodeFocar() const override { return false; }
    void CarregaComprovante() override {}

private:
    void anota(const QString &texto) { m_registro.chamadas << QStringLiteral("Comprovante ") + texto; }
    Registro &m_registro;
};
} // namespace

class FrDeclaracaoTest : public TesteDeclaracao
{
protected:
    FrDeclaracaoTest()
    {
        // Must be filled before the frame is built, because the frame gets its sheets from here.
        // The lambdas capture this fixture, and the base destructor restores the factories so that
        // they do not outlive it.
        TFabricasFolhas &fabricas = FabricasFolhas();
        // The unique_ptr owns the fake although it also has a Qt parent. A widget destroyed first
        // leaves its parent's child list, so the holder has to release it before the parent is
        // destroyed.
        fabricas.Beneficiarios = [this](QWidget *pai, Q quadro) -> std::unique_ptr<IQuadroBeneficiarios> {
            return std::make_unique<BeneficiariosFalso>(pai, quadro, m_registro);
        };
        fabricas.Anexo = [this](QWidget *pai, TJanelaAnexo janela) -> std::unique_ptr<IJanelaAnexo> {
            return std::make_unique<AnexoFalso>(pai, janela, m_registro);
        };
        fabricas.Comprovante = [this](QWidget *pai) -> std::unique_ptr<IQuadroComprovante> {
            return std::make_unique<ComprovanteFalso>(pai, m_registro);
        };
    }
    ~FrDeclaracaoTest() override { TFormMessageZelm::LimpaRespostas(); }

    // Builds a new frame over the given declaration and returns it ready to use, with the tabs
    // hidden. Declaration and collection are set before Inicia, which works on them.
    TFrDeclaracao &inicia(TZelm &declaracao)
    {
        m_quadro = std::make_unique<TFrDeclaracao>(nullptr);
        m_quadro->SetDeclaracao(&declaracao);
        m_quadro->SetColecao(&catalogo());
        m_quadro->setEnabled(true);
        m_quadro->Inicia({}, nullptr);
        m_quadro->OcultaAbas();
        // Start-up makes calls of its own; dropping them lets a test compare the whole list with
        // what it caused.
        m_registro.chamadas.clear();
        return *m_quadro;
    }

    // Declared before m_quadro and so destroyed after it: the fakes keep a reference to this
    // object and may still be called while the frame goes.
    Registro m_registro;
    // Destroyed before the base class resets the declaration and the catalogue to which the frame
    // was given pointers.
    std::unique_ptr<TFrDeclaracao> m_quadro;
};

// The second MostraFundos(true) must add no line, while showing the page again after hiding it
// must start the sheet anew.
TEST_F(FrDeclaracaoTest, PaginasOpcionaisIniciamUmaVezEDeNovoDepoisDeDesligadas)
{
    TFrDeclaracao &quadro = inicia(cria(cnpj()));

    quadro.MostraFundos(true);
    quadro.MostraFundos(true);
    quadro.MostraProcessos(true);
    quadro.MostraComprovante(true);
    EXPECT_TRUE(quadro.AbaVisivel(P::TsFundos));
    EXPECT_TRUE(quadro.AbaVisivel(P::TsAdvogado));
    // The receipt page is enabled without getting a tab, unlike the two pages above.
    EXPECT_FALSE(quadro.AbaVisivel(P::TsComprovante));
    EXPECT_TRUE(quadro.PaginaHabilitada(P::TsComprovante));
    EXPECT_EQ(QStringLiteral("&Just. Trab./Fed"), quadro.TituloPagina(P::TsAdvogado));

    // Selected first, so that hiding the page forces the frame to fall back to TsInformacoes.
    quadro.SelecionaPagina(P::TsFundos);
    quadro.MostraFundos(false);
    EXPECT_EQ(P::TsInformacoes, quadro.PaginaAtiva());
    EXPECT_FALSE(quadro.PaginaHabilitada(P::TsFundos));
    quadro.MostraFundos(true);

    EXPECT_EQ(
        (QStringList{QStringLiteral("FrBeneficiariosAnexo Inicia 1"),
                     QStringLiteral("FrBeneficiariosAdv Inicia 1"), QStringLiteral("Comprovante Inicia"),
                     QStringLiteral("FrBeneficiariosAnexo Encerra"),
                     QStringLiteral("FrBeneficiariosAnexo Inicia 1")}),
        m_registro.chamadas);
}

TEST_F(FrDeclaracaoTest, ProcessosAntesDeDoisMilECincoSaoDaJusticaDoTrabalho)
{
    // The year decides the title: 2004 gives the one checked here, while the default 2015 gives
    // "&Just. Trab./Fed" in the test above.
    TFrDeclaracao &quadro = inicia(cria(cnpj(), QStringLiteral("2004")));
    quadro.MostraProcessos(true);
    EXPECT_EQ(QStringLiteral("&Justiça do Trabalho"), quadro.TituloPagina(P::TsAdvogado));
}

TEST_F(FrDeclaracaoTest, EncerrarDesligaAsJanelasDeAnexosEOProximoIniciaLigaDeNovo)
{
    TFrDeclaracao &quadro = inicia(cria(cnpj()));
    quadro.MostraProcessos(true);
    m_registro.chamadas.clear();

    quadro.Encerra();
    // The funds sheet was not shown, so it gets no Encerra. The four attachment windows are
    // detached whether or not their pages were in use.
    EXPECT_EQ((QStringList{QStringLiteral("FrBeneficiariosZelm Encerra"),
                           QStringLiteral("FrBeneficiariosAdv Encerra"), QStringLiteral("Anexo0 Desliga"),
                           QStringLiteral("Anexo1 Desliga"), QStringLiteral("Anexo2 Desliga"),
                           QStringLiteral("Anexo3 Desliga")}),
              m_registro.chamadas);
    EXPECT_FALSE(quadro.isEnabled());

    m_registro.chamadas.clear();
    quadro.Inicia({}, nullptr);
    EXPECT_TRUE(m_registro.chamadas.contains(QStringLiteral("Anexo0 Liga")));
    // The optional page does not survive the restart; it has to be asked for again.
    EXPECT_FALSE(quadro.ProcessosMostrados());
}

TEST_F(FrDeclaracaoTest, ConfirmaEdicaoSegueSuaOrdemEParaNaPrimeiraRecusa)
{
    // The full order with both optional pages on and nobody refusing before the last.
    const QString todos = QStringLiteral("Anexo2 Confirma|FrBeneficiariosZelm Confirma|FrBeneficiariosAnexo "
                                         "Confirma|FrBeneficiariosAdv Confirma|Anexo3 Confirma");
    struct Caso
    {
        bool fundos;
        bool processos;
        const char *recusa;
        bool resultado;
        const char *esperado;
    };
    // With both optional pages off the frame asks Anexo2 and FrBeneficiariosZelm alone; processos
    // adds FrBeneficiariosAdv and then Anexo3. A refusal ends the list at the sheet that refused.
    // Anexo3 comes last, so its refusal still gives the full list, but with a false result.
    const Caso casos[] = {
        {true, true, "", true, ""},
        {false, false, "", true, "Anexo2 Confirma|FrBeneficiariosZelm Confirma"},
        {false, true, "", true,
         "Anexo2 Confirma|FrBeneficiariosZelm Confirma|FrBeneficiariosAdv Confirma|Anexo3 Confirma"},
        {true, true, "Anexo2", false, "Anexo2 Confirma"},
        {true, true, "FrBeneficiariosZelm", false, "Anexo2 Confirma|FrBeneficiariosZelm Confirma"},
        {true, true, "FrBeneficiariosAnexo", false,
         "Anexo2 Confirma|FrBeneficiariosZelm Confirma|FrBeneficiariosAnexo Confirma"},
        {true, true, "Anexo3", false, ""},
    };
    TFrDeclaracao &quadro = inicia(cria(cnpj()));
    for (const Caso &caso : casos) {
        quadro.MostraFundos(caso.fundos);
        quadro.MostraProcessos(caso.processos);
        // Switching the optional pages between cases starts and ends sheets, and those lines do
        // not belong to the commit.
        m_registro.chamadas.clear();
        m_registro.recusam = QStringList{QString::fromLatin1(caso.recusa)};
        EXPECT_EQ(caso.resultado, quadro.ConfirmaEdicao()) << caso.recusa;
        const QString esperado = QString::fromLatin1(caso.esperado);
        EXPECT_EQ(esperado.isEmpty() ? todos : esperado, m_registro.chamadas.join(QLatin1Char('|')))
            << caso.recusa;
    }
}

TEST_F(FrDeclaracaoTest, CadaFichaMostraSuaPagina)
{
    struct Caso
    {
        int32_t codigo;
        P pagina;
        const char *chamada;
    };
    // The order of the cases matters, because they share one frame. 404 and 999 lead to no page,
    // so they expect tsPlanoSaude, the page 801 left active. 150 and 450 reach two sheets: the
    // beneficiary sheet first, then the attachment window, Anexo2 or Anexo3.
    const Caso casos[] = {
        {101, P::TsInformacoes, ""},
        {102, P::tsResponsavel, ""},
        {150, P::tsRraDeclarante, "FrBeneficiariosZelm Ficha 150|Anexo2 Mostra 150"},
        {201, P::TsBeneficiariosZelm, "FrBeneficiariosZelm Ficha 201"},
        {206, P::TsBeneficiariosZelm, "FrBeneficiariosZelm Ficha 206"},
        {205, P::TsBeneficiariosZelm, ""},
        {300, P::TsFundos, ""},
        {304, P::TsFundos, "FrBeneficiariosAnexo Ficha 304"},
        {400, P::TsAdvogado, ""},
        {403, P::TsAdvogado, "FrBeneficiariosAdv Ficha 403"},
        {450, P::tsRraJustica, "FrBeneficiariosZelm Ficha 450|Anexo3 Mostra 450"},
        {600, P::tsRemessa, "Anexo0 Mostra 600"},
        {602, P::tsRemessa, "Anexo0 Mostra 602"},
        {800, P::tsPlanoSaude, "Anexo1 Mostra 800"},
        {801, P::tsPlanoSaude, "Anexo1 Mostra 801"},
        // Nothing but the code kept.
        {404, P::tsPlanoSaude, ""},
        {999, P::tsPlanoSaude, ""},
    };
    TFrDeclaracao &quadro = inicia(cria(cnpj()));
    // Both optional pages are on because the 300 and 400 codes need them as targets.
    quadro.MostraFundos(true);
    quadro.MostraProcessos(true);
    for (const Caso &caso : casos) {
        m_registro.chamadas.clear();
        quadro.MostraFicha(caso.codigo);
        // The code is kept even when no page belongs to it, as with 404 and 999.
        EXPECT_EQ(caso.codigo, quadro.FichaAtual());
        EXPECT_EQ(caso.pagina, quadro.PaginaAtiva()) << caso.codigo;
        EXPECT_EQ(QString::fromLatin1(caso.chamada), m_registro.chamadas.join(QLatin1Char('|')))
            << caso.codigo;
    }
}

TEST_F(FrDeclaracaoTest, ComprovanteDeDeclaracaoGrandePerguntaAntesDeGerar)
{
    struct Caso
    {
        int beneficiarios;
        QList<int32_t> respostas;
        bool geracao;
        int perguntas;
    };
    // The limit lies between the first two cases: 50000 beneficiaries pass without a question and
    // 50001 bring one. The answer 6 then permits the generation and 7 forbids it, but the page
    // opens either way.
    const Caso casos[] = {{50000, {}, true, 0}, {50001, {6}, true, 1}, {50001, {7}, false, 1}};
    TFrDeclaracao &quadro = inicia(cria(cnpj()));
    quadro.MostraComprovante(true);
    for (const Caso &caso : casos) {
        // MATCHING makes the statement replace the row with key 1 if it exists, so the cases can
        // follow one another without a duplicate.
        executa(
            QStringLiteral(
                "UPDATE OR INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF) VALUES (1, ?) MATCHING (E_FONTE_DK)"),
            {caso.beneficiarios});
        // Leaves the receipt page, so that 703 enters it afresh in each case and the total is
        // looked at again.
        quadro.MostraFicha(101);
        m_registro.chamadas.clear();
        // Also empties the recorded messages; otherwise the third case would count the question of
        // the second.
        TFormMessageZelm::LimpaRespostas();
        TFormMessageZelm::RespondeProximas(caso.respostas);
        quadro.MostraFicha(703);
        EXPECT_EQ(P::TsComprovante, quadro.PaginaAtiva());
        // The permission has to reach the sheet before the node is shown.
        EXPECT_EQ((QStringList{QStringLiteral("Comprovante Geracao %1").arg(caso.geracao),
                               QStringLiteral("Comprovante No 703")}),
                  m_registro.chamadas)
            << caso.beneficiarios;
        // Stops the test here on a wrong count, before at(0) reads a message that may not be
        // there.
        ASSERT_EQ(caso.perguntas, TFormMessageZelm::MensagensRespondidas().size()) << caso.beneficiarios;
        if (caso.perguntas > 0) {
            EXPECT_EQ(QStringLiteral("Geração de Comprovante"),
                      TFormMessageZelm::MensagensRespondidas().at(0).titulo);
        }
    }
}

TEST_F(FrDeclaracaoTest, SemNaturezaODeclaranteCnpjNaoSaiDasInformacoes)
{
    TZelm &declaracao = cria(cnpj());
    TFrDeclaracao &quadro = inicia(declaracao);
    // Taken away after the frame has started, because cria gives the declaration a nature.
    declaracao.SetNaturezaTolerante(nullptr);

    quadro.SelecionaPagina(P::TsResumo);
    quadro.MostraFicha(201);
    EXPECT_EQ(P::TsInformacoes, quadro.PaginaAtiva());
    // Two messages, because both ways out are tried: choosing a page and choosing a sheet by its
    // code.
    ASSERT_EQ(2, mensagens().size());
    EXPECT_EQ(QStringLiteral("Selecione a natureza do declarante antes do preenchimento das outras fichas."),
              mensagens().at(0));

    // Code 0 is a nature like the others, the one cria uses for a CNPJ; having no nature is the
    // null set above.
    declaracao.SetCodigoNaturezaTolerante(0);
    quadro.SelecionaPagina(P::TsResumo);
    EXPECT_EQ(P::TsResumo, quadro.PaginaAtiva());
}
