/*
 * Fills a declaration with one operator, two holders and three dependents, then saves images of
 * the editor and of both search dialogs. The records are stored from the outside in, because each
 * inner one refers to the id its parent received on insertion. The tests then open the window over
 * that data and pass each window to salva, which also checks that it fits a small screen. Whether
 * a picture looks right is not checked.
 */
#include "annexes/PlanoSaudeTeste.h"

#include "annexes/health_plans/PesquisarPlanoSaude.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QDir>

#include <gtest/gtest.h>

// Pictures of the health-plan editor and its searches, to be looked at by
// eye: only when ZELM_CAPTURAS names the folder to write them to.
namespace {

using Roteiro = TRoteiroJanela<TPesquisaPlanoSaude>;

class CapturasAnexosPlano : public TestePlanoSaude
{
protected:
    // A skip here returns before anything is stored and keeps the test body from running; TearDown
    // still runs.
    void SetUp() override
    {
        m_pasta = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_pasta.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        TkroPlanoSaudeDAO operadoras(*m_declaracao);
        TkroTitularPlanoSaudeDAO titulares(*m_declaracao);
        TkroDependentePlanoSaudeDAO dependentes(*m_declaracao);
        TkroPlanoSaude plano(m_declaracao.get());
        plano.Operadora().SetNi(cnpjOperadora(0));
        plano.Operadora().Nome().SetTexto(QStringLiteral("OPERADORA DE PLANOS DE SAÚDE BEM-ESTAR S.A."));
        plano.RegistroAns().SetTexto(QStringLiteral("123455"));
        // The id given on insertion is kept in the object, since the holders below are linked to
        // this operator through it.
        plano.SetId(operadoras.Inclui(plano));
        const char *nomes[] = {"ANA MARIA DE SOUZA", "BRUNO CARVALHO LIMA"};
        for (int i = 0; i < 2; ++i) {
            TkroTitularPlanoSaude pessoa(&plano);
            pessoa.Titular().SetNi(cpfPessoa(i));
            pessoa.Titular().Nome().SetTexto(QString::fromLatin1(nomes[i]));
            // Amounts are in cents: 1'234'567 is 12,345.67 for the first holder and 845'000 is
            // 8,450.00 for the second.
            pessoa.ValorPago().SetValor(Dinheiro::deCentavos(i == 0 ? 1'234'567 : 845'000));
            pessoa.SetId(titulares.Inclui(pessoa));
            // Overwritten in each round, so it ends as the second holder's id; the dependents and
            // the editor test both use that one.
            m_titular = pessoa.Id();
        }
        struct Dependente
        {
            int cpf;
            const char *nome, *nascimento, *relacao;
            int64_t centavos;
        };
        // The first number picks a test CPF, going on from 0 and 1 used by the holders; -1 stands
        // for a dependent without one. Birth dates are year, month and day run together.
        const Dependente lista[] = {{2, "CARLA CARVALHO LIMA", "19850412", "03", 523'050},
                                    {3, "DANIEL CARVALHO LIMA", "20100305", "06", 210'000},
                                    {-1, "EDUARDA CARVALHO LIMA", "20140921", "06", 198'075}};
        // Parents rebuilt with nothing but their ids, which is all that is set to attach the
        // dependents.
        TkroPlanoSaude mesmo(m_declaracao.get());
        mesmo.SetId(plano.Id());
        TkroTitularPlanoSaude dono(&mesmo);
        dono.SetId(m_titular);
        for (const Dependente &d : lista) {
            TkroDependentePlanoSaude dependente(&dono);
            if (d.cpf >= 0)
                dependente.Dependente().SetNi(cpfPessoa(d.cpf));
            dependente.Dependente().Nome().SetTexto(QString::fromLatin1(d.nome));
            dependente.SetDataNascimento(QString::fromLatin1(d.nascimento));
            dependente.SetCdRelacao(QString::fromLatin1(d.relacao));
            dependente.ValorPago().SetValor(Dinheiro::deCentavos(d.centavos));
            dependentes.Inclui(dependente);
        }
    }
    // Clears the dialog scripts, so one that was not used cannot answer a dialog of a later test.
    void TearDown() override { Roteiro::Limpa(); }

    void salva(QWidget &janela, const QString &nome)
    {
        // The limits apply to the frame, title bar included. These checks do not stop the test, so
        // a window that is too large is still saved and can be looked at.
        EXPECT_LE(janela.frameGeometry().width(), 1366);
        EXPECT_LE(janela.frameGeometry().height(), 768);
        // Saving does not create the folder: if it does not exist, save answers false and the test
        // fails.
        EXPECT_TRUE(janela.grab().save(QDir(m_pasta).filePath(nome)));
    }

    QString m_pasta;
    int32_t m_titular = 0;
};

TEST_F(CapturasAnexosPlano, EditorComOperadoraTitularesEDependentes)
{
    abre();
    m_janela->Posicionar(QString::number(m_titular), QStringLiteral("55"), QStringLiteral("cpf"));
    QApplication::processEvents();
    salva(*m_janela, QStringLiteral("anexos-plano-editor.png"));
}

TEST_F(CapturasAnexosPlano, PesquisasComResultados)
{
    abre();
    // The script is set before the click that opens the dialog, as it has to act while the dialog
    // is open. Each of the two searches gets its own.
    Roteiro::DefineProximo([this](TPesquisaPlanoSaude &dialogo) {
        QTest::keyClicks(dialogo.findChild<QLineEdit *>(QStringLiteral("isfNome")),
                         QStringLiteral("OPERADORA"));
        QTest::mouseClick(dialogo.findChild<TBotaoPainel *>(QStringLiteral("btnTbExecutar")), Qt::LeftButton);
        salva(dialogo, QStringLiteral("anexos-plano-pesquisa-operadora.png"));
    });
    clica("btnPesquisaOperadora");
    Roteiro::DefineProximo([this](TPesquisaPlanoSaude &dialogo) {
        // No name is typed this time, so the search runs with its fields as the dialog opened
        // them.
        QTest::mouseClick(dialogo.findChild<TBotaoPainel *>(QStringLiteral("btnTbExecutar")), Qt::LeftButton);
        salva(dialogo, QStringLiteral("anexos-plano-pesquisa-titular.png"));
    });
    clica("btnPesquisaTitular");
}

} // namespace
