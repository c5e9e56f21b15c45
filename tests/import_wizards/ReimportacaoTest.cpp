#include "delivery/GravacaoAnexosTeste.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "import_wizards/AssistImportacao2010.h"
#include "layouts/AnaliseTeste.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "support/ConteudoBanco.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {
// A declaration typed by hand, with accents and mixed case, written by the
// program's writer and imported back into itself through the wizard.
class Reimportacao : public TesteAnaliseEm<TesteGravacaoAnexos>
{
protected:
    ~Reimportacao() override
    {
        m_assistente.reset();
        TFormMessageZelm::LimpaRespostas();
    }

    // Company, responsible person, one item and one RRA item of Maria, a
    // health-plan holder and dependant; the delivery file of it all.
    QString declaracaoDigitada()
    {
        declarante(QStringLiteral("112223330001"), QStringLiteral("Empresa Teste Ltda"));
        m_declaracao.GetResponsavel().Nome().SetTexto(QStringLiteral("João da Silva"));
        m_declaracao.GetResponsavel().Email().SetTexto(QStringLiteral("joao.silva@exemplo.com.br"));
        m_declaracao.SetPlanoSaude(true);
        registra();
        salvaSimples(QStringLiteral("0561"), Maria, QStringLiteral("Maria Souza"), 1, reais(1000));
        ItemRra rraMaria;
        rraMaria.cpf = Maria;
        rraMaria.nome = QStringLiteral("Maria Souza");
        rraMaria.natureza = QStringLiteral("Diferenças salariais");
        rraMaria.series[QStringLiteral("RTRT")][3] = 500.0;
        rra(rraMaria);
        const int saude = operadora(QStringLiteral("556677880001"), registroAns(QStringLiteral("12345")),
                                    QStringLiteral("Saúde Coletiva Ltda"));
        const int titularMaria = titular(saude, Maria, 1200.0, QStringLiteral("Maria Souza"));
        dependente(titularMaria, Dependente, QStringLiteral("20050310"), QStringLiteral("3"), 600.0,
                   QStringLiteral("Ênio Gonçalves"));
        EXPECT_FALSE(gravaCorpo().isEmpty());
        // The holder goes, as if the file came from a payroll program that
        // knows of a plan the declaration lacks: its rows come in anew.
        // The dependant's name stays in the base, as the plan's editor
        // leaves it.
        executa(QStringLiteral("DELETE FROM TB_PS_TITULAR"));
        m_declaracao.LiberaColecoes();
        TColecao::LiberaConexoes();
        return QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.DEC"));
    }

    // Page 1 to page 7, keeping every stored beneficiary for all.
    void importaMantendo(const QString &caminho)
    {
        m_assistente = std::make_unique<TFoAssistImportacao2010>(nullptr, m_catalogo);
        TFoAssistImportacao2010 &assistente = *m_assistente;
        assistente.show();
        QTest::keyClicks(assistente.EdArquivo, caminho);
        clica("btnNext");
        ASSERT_EQ(assistente.PaginaAtual(), TFoAssistImportacao2010::PaginaDeclarante)
            << mensagensMostradas().join(u'\n');
        EXPECT_EQ(assistente.LAlteracaoDados->text(), TFoAssistImportacao2010::TextoDeclaracaoExiste);
        assistente.DecisaoMostrada = [this, &assistente] {
            ++m_perguntas;
            QTimer::singleShot(0, &assistente, [this, &assistente] {
                marca(assistente.RBManter);
                marca(assistente.CBTodosReg);
                clica("btnNext");
            });
        };
        // The RRA already in the base: go on.
        TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
        clica("btnNext");
        ASSERT_EQ(assistente.PaginaAtual(), TFoAssistImportacao2010::PaginaResumo)
            << mensagensMostradas().join(u'\n') << log().join(u'\n');
        clica("btnFinish");
        TColecao::LiberaConexoes();
    }

    void clica(const char *nome)
    {
        QTest::mouseClick(m_assistente->findChild<QAbstractButton *>(QString::fromLatin1(nome)),
                          Qt::LeftButton);
    }
    static void marca(QAbstractButton *botao)
    {
        QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(6, botao->height() / 2));
    }

    QVariantList linha(const QString &sql) const { return LinhasArquivo(m_arquivo, sql).value(0); }
    QString nomeGuardado(const QString &cpf) const
    {
        return linha(QStringLiteral("SELECT NM_NM_EMPR FROM BENEFICIARIOS WHERE NR_PF_PJ = '%1'").arg(cpf))
            .value(0)
            .toString();
    }

    static inline const QString Maria = QStringLiteral("222333444");
    static inline const QString Dependente = QStringLiteral("321321321");
    int m_perguntas = 0;

private:
    std::unique_ptr<TFoAssistImportacao2010> m_assistente;
};
} // namespace

// The page says the file's declarant is disregarded, and the user keeps
// every beneficiary: what was typed stays, and only what the choice admits
// comes in (a second RRA item and the holder missing from the base).
TEST_F(Reimportacao, ManterOAtualParaTodosDeixaOQueFoiDigitado)
{
    importaMantendo(declaracaoDigitada());
    EXPECT_EQ(m_perguntas, 1);

    const QVariantList cabecalho =
        linha(QStringLiteral("SELECT NM_NM_EMPR, NM_RESP, ED_EMAIL, RESP_PF, AN_RETENCA FROM ZELMS"));
    EXPECT_EQ(cabecalho.value(0).toString(), QStringLiteral("Empresa Teste Ltda"));
    EXPECT_EQ(cabecalho.value(1).toString(), QStringLiteral("João da Silva"));
    EXPECT_EQ(cabecalho.value(2).toString(), QStringLiteral("joao.silva@exemplo.com.br"));
    EXPECT_EQ(cabecalho.value(3).toString(), QStringLiteral("123456789"));
    EXPECT_EQ(cabecalho.value(4).toString(), QStringLiteral("2015"));
    EXPECT_EQ(linha(QStringLiteral("SELECT NM_NM_EMPR FROM FONTES WHERE FONTE_DK = 1")).value(0).toString(),
              QStringLiteral("Empresa Teste Ltda"));

    // The catalogue, which the open dialog and the declaration's opening read.
    const QVariantList catalogo =
        LinhasArquivo(PastaPrograma::catalogo(), QStringLiteral("SELECT Z.NM_NM_EMPR, R.NM_RESP, R.ED_EMAIL, "
                                                                "Z.ARQUIVO FROM ZELMS Z JOIN RESPONSAVEIS R "
                                                                "ON R.NR_PF = Z.RESP_PF"))
            .value(0);
    EXPECT_EQ(catalogo.value(0).toString(), QStringLiteral("Empresa Teste Ltda"));
    EXPECT_EQ(catalogo.value(1).toString(), QStringLiteral("João da Silva"));
    EXPECT_EQ(catalogo.value(2).toString(), QStringLiteral("joao.silva@exemplo.com.br"));
    EXPECT_EQ(catalogo.value(3).toString(), QFileInfo(m_arquivo).fileName());

    EXPECT_EQ(nomeGuardado(Maria), QStringLiteral("Maria Souza"));
    EXPECT_EQ(nomeGuardado(Dependente), QStringLiteral("Ênio Gonçalves"));
    EXPECT_EQ(nomeGuardado(QStringLiteral("556677880001")), QStringLiteral("Saúde Coletiva Ltda"));

    // Kept: the item's value; added: the RRA item and the holder with its dependant.
    EXPECT_DOUBLE_EQ(linha(QStringLiteral("SELECT SUM(VL_RENDIME_JAN) FROM ZELM_ITENS")).value(0).toDouble(),
                     1000.0);
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM RRA_ITEM")).value(0).toInt(), 2);
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM TB_PS_TITULAR")).value(0).toInt(), 1);
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM TB_PS_DEPENDENTE")).value(0).toInt(), 1);
}
