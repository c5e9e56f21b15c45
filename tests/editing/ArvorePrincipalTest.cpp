#include "shell/PrincipalTeste.h"

#include "domain/valores/Ni.h"
#include "editing/TkroTree.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {
const QString Cnpj = QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));
} // namespace

// The main window with the real tree over a recording declaration frame.
class ArvorePrincipalTest : public TesteFoPrincipal
{
protected:
    ArvorePrincipalTest()
    {
        ServicosPrincipal().CriaArvore = [](QWidget *pai) -> std::unique_ptr<IArvoreNavegacao> {
            return TTkroTree::CriaPrincipal(pai);
        };
    }

    QTreeWidget &arvore() { return static_cast<TTkroTree &>(principal().Arvore()).Arvore(); }

    void abre()
    {
        abreDeclaracao(Cnpj, QStringLiteral("EMPRESA TESTE"));
        principal().setEnabled(true);
        principal().show();
        principal().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principal()));
        quadro().chamadas.clear();
    }

    void clica(int16_t codigo)
    {
        for (QTreeWidgetItemIterator no(&arvore()); *no != nullptr; ++no)
            if ((*no)->data(0, Qt::UserRole).toInt() == codigo) {
                QTest::mouseClick(arvore().viewport(), Qt::LeftButton, {},
                                  arvore().visualItemRect(*no).center());
                return;
            }
        FAIL() << "sem o nó " << codigo;
    }
};

TEST_F(ArvorePrincipalTest, CliqueDepoisDeUmaRecusaNaoFazNada)
{
    abre();
    // The value the beneficiary sheet refuses sits in a field of the frame.
    auto *campo = new QLineEdit(&quadro());
    campo->show();
    campo->setFocus();
    ASSERT_TRUE(campo->hasFocus());
    quadro().pagina = TPaginaDeclaracao::TsBeneficiariosZelm;
    quadro().confirma = false;
    const int32_t selecionado = principal().Arvore().NoSelecionado();

    clica(201);

    EXPECT_TRUE(quadro().chamadas.isEmpty()) << quadro().chamadas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(selecionado, principal().Arvore().NoSelecionado());
    EXPECT_FALSE(arvore().hasFocus());
    EXPECT_TRUE(campo->hasFocus());
}

TEST_F(ArvorePrincipalTest, EntrarOuClicarComFocoMostraAFichaEADescricao)
{
    abre();
    const QString descricao = QStringLiteral("Beneficiário do declarante - Rendimentos tributáveis");

    clica(201);
    EXPECT_TRUE(arvore().hasFocus());
    EXPECT_EQ((QStringList{QStringLiteral("MostraFicha 201"),
                           QStringLiteral("Descricao FrBeneficiariosZelm ") + descricao,
                           QStringLiteral("Descricao FrBeneficiariosAnexo ") + descricao}),
              quadro().chamadas);

    quadro().chamadas.clear();
    clica(150);
    EXPECT_EQ(QStringLiteral("MostraFicha 150"), quadro().chamadas.value(0));
    EXPECT_EQ(150, static_cast<TTkroTree &>(principal().Arvore()).FichaClicada());
}
