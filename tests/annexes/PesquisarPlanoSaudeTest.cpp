/*
 * Drives the health plan search from the editor's two search buttons, one for operators and one
 * for holders. A script set beforehand with DefineProximo does the work: the click on the editor's
 * button opens the dialog, and the script types, counts rows and picks while it is open. What it
 * sees goes into locals of the test, checked once the click has returned, along with the place the
 * editor has landed on. The script must therefore be set before the click, and its last search
 * must leave the row to be picked.
 */
#include "annexes/PlanoSaudeTeste.h"

#include "annexes/health_plans/PesquisarPlanoSaude.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <gtest/gtest.h>

namespace {

using Roteiro = TRoteiroJanela<TPesquisaPlanoSaude>;

class PesquisarPlanoSaudeTest : public TestePlanoSaude
{
protected:
    // Three operators; the second with two holders.
    void SetUp() override
    {
        {
            TkroPlanoSaudeDAO operadoras(*m_declaracao);
            TkroTitularPlanoSaudeDAO titulares(*m_declaracao);
            const char *nomes[] = {"SAUDE UM", "Saude Dois", "SAUDE* TRES"};
            const char *registros[] = {"123455", "000001", "000019"};
            for (int i = 0; i < 3; ++i) {
                TkroPlanoSaude plano(m_declaracao.get());
                plano.Operadora().SetNi(cnpjOperadora(i));
                plano.Operadora().Nome().SetTexto(QString::fromLatin1(nomes[i]));
                plano.RegistroAns().SetRegistro(QString::fromLatin1(registros[i]));
                // The holders below are built on plano, so it takes its key before them.
                plano.SetId(operadoras.Inclui(plano));
                m_ids.append(plano.Id());
                if (i != 1)
                    continue;
                for (int j = 0; j < 2; ++j) {
                    TkroTitularPlanoSaude pessoa(&plano);
                    pessoa.Titular().SetNi(cpfPessoa(j));
                    pessoa.Titular().Nome().SetTexto(j == 0 ? QStringLiteral("ANA")
                                                            : QStringLiteral("BRUNO"));
                    m_titulares.append(titulares.Inclui(pessoa));
                }
            }
        }
        abre();
    }
    // The script belongs to the dialog's type and not to one test, so one left unrun could answer
    // a dialog of the next test.
    void TearDown() override { Roteiro::Limpa(); }

    // Types the criteria, runs the search and answers the rows found.
    static int pesquisa(TPesquisaPlanoSaude &dialogo,
                        const QList<std::pair<const char *, QString>> &criterios)
    {
        // Typed keys add to what a box holds, so each search starts from empty criteria.
        QTest::mouseClick(dialogo.findChild<TBotaoPainel *>(QStringLiteral("btnTbLimpar")), Qt::LeftButton);
        for (const auto &[nome, texto] : criterios)
            QTest::keyClicks(dialogo.findChild<QLineEdit *>(QString::fromLatin1(nome)), texto);
        QTest::mouseClick(dialogo.findChild<TBotaoPainel *>(QStringLiteral("btnTbExecutar")), Qt::LeftButton);
        return dialogo.findChild<QTableWidget *>(QStringLiteral("grdDbgPS"))->rowCount();
    }

    QList<int32_t> m_ids;
    QList<int32_t> m_titulares;
};

TEST_F(PesquisarPlanoSaudeTest, OperadoraPorCnpjRegistroENomeLiteral)
{
    QList<int> achadas;
    bool posicionar = false;
    Roteiro::DefineProximo([&](TPesquisaPlanoSaude &dialogo) {
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Pesquisar plano privado de assistência à saúde"));
        achadas << pesquisa(dialogo, {{"isfCNPJ", cnpjOperadora(1)}});
        achadas << pesquisa(dialogo, {{"isfANS", QStringLiteral("000019")}});
        // The number is matched from its start: "00001" begins "000019" but is also inside
        // "000001", which a match anywhere in the text would count as a second row.
        achadas << pesquisa(dialogo, {{"isfANS", QStringLiteral("00001")}});
        // Case as typed; "*" is a character like any other.
        achadas << pesquisa(dialogo, {{"isfNome", QStringLiteral("saude")}});
        achadas << pesquisa(dialogo, {{"isfNome", QStringLiteral("SAUDE*")}});
        achadas << pesquisa(dialogo, {{"isfNome", QStringLiteral("SAUDE' OR")}});
        // This search has to come last: it leaves only the second operator in the grid, the one
        // the pick takes to the editor.
        achadas << pesquisa(dialogo, {{"isfNome", QStringLiteral("Saude")}});
        auto *localizar = dialogo.findChild<TBotaoPainel *>(QStringLiteral("btnTbLocalizar"));
        posicionar = localizar->isEnabled();
        QTest::mouseClick(localizar, Qt::LeftButton);
    });
    clica("btnPesquisaOperadora");
    EXPECT_EQ(achadas, (QList<int>{1, 1, 1, 0, 1, 0, 1}));
    EXPECT_TRUE(posicionar);
    // One warning for each of the two searches that found nothing, "saude" and "SAUDE' OR".
    EXPECT_EQ(m_respostas.textos.count(msg(295)), 2);
    EXPECT_EQ(contador("lblContadorOperadora"), QStringLiteral("2/3"));
    EXPECT_EQ(edit("edtNomeOperadora")->text(), QStringLiteral("Saude Dois"));
}

TEST_F(PesquisarPlanoSaudeTest, TitularPorCpfENomePosicionaComSuaOperadora)
{
    // Nothing until the operator shown has holders.
    bool abriu = false;
    Roteiro::DefineProximo([&](TPesquisaPlanoSaude &) { abriu = true; });
    clica("btnPesquisaTitular");
    EXPECT_FALSE(abriu);
    Roteiro::Limpa();

    // Only the second operator has holders, so the editor moves to it before the holder search can
    // open.
    m_janela->Posicionar(QString::number(m_ids[1]), QStringLiteral("54"), QStringLiteral("cnpj"));
    QList<int> achadas;
    Roteiro::DefineProximo([&](TPesquisaPlanoSaude &dialogo) {
        achadas << pesquisa(dialogo, {{"isfCPF", cpfPessoa(1)}});
        achadas << pesquisa(dialogo, {{"isfNome", QStringLiteral("A")}});
        // As the last search it leaves ANA alone to be picked, the first of two holders, hence
        // "1/2" below.
        achadas << pesquisa(dialogo, {{"isfCPF", cpfPessoa(0)}, {"isfNome", QStringLiteral("ANA")}});
        QTest::mouseClick(dialogo.findChild<TBotaoPainel *>(QStringLiteral("btnTbLocalizar")),
                          Qt::LeftButton);
    });
    clica("btnPesquisaTitular");
    EXPECT_EQ(achadas, (QList<int>{1, 1, 1}));
    EXPECT_EQ(edit("edtNomeTitular")->text(), QStringLiteral("ANA"));
    EXPECT_EQ(contador("lblContadorTitular"), QStringLiteral("1/2"));
    // The editor's window takes the focus back once the dialog is gone.
    EXPECT_EQ(m_janela->focusWidget(), edit("edtCPFTitular"));
}

} // namespace
