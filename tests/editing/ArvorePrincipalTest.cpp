#include "shell/PrincipalTeste.h"

#include "domain/valores/Ni.h"
#include "editing/TkroTree.h"

#include <QApplication>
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
                // The rebuilt tree is laid out before the node is clicked.
                arvore().scrollToItem(*no);
                QApplication::processEvents();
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

// A pending item or a search hit leads to a sheet: the tree follows it, so
// that the tree taking the focus again shows that sheet, not the old one.
TEST_F(ArvorePrincipalTest, IrParaUmCampoSelecionaONoDaFichaMostrada)
{
    abre();
    const struct
    {
        uint8_t codigo;
        int16_t no;
    } casos[] = {{24, 205}, {25, 201}, {10, 101}, {21, 101}, {57, 150}, {44, 700}, {7, 601}};
    // A declaration with payments abroad shows their sheet in the tree.
    static_cast<TTkroTree &>(principal().Arvore()).DefineChave(TChaveArvore::mostraRemessa, true);
    for (const auto &caso : casos) {
        const int16_t anterior = caso.no == 201 ? 101 : 201;
        clica(anterior);
        ASSERT_EQ(anterior, principal().Arvore().NoSelecionado());
        principal().PosicionarCampo(QStringLiteral("2"), cpfValido(QStringLiteral("123456789")), caso.codigo);
        EXPECT_EQ(caso.no, principal().Arvore().NoSelecionado()) << int(caso.codigo);
    }
    // A code that shows no sheet leaves the tree alone.
    clica(201);
    principal().PosicionarCampo(QStringLiteral("2"), QStringLiteral("0"), 1);
    EXPECT_EQ(201, principal().Arvore().NoSelecionado());
}

// The pending-items window closing gives the focus back to the tree: the
// sheet it shows is the one the jump led to.
TEST_F(ArvorePrincipalTest, ArvoreRetomandoOFocoMostraAFichaDoSalto)
{
    abre();
    clica(101);
    principal().PosicionarCampo(QStringLiteral("1"), cpfValido(QStringLiteral("123456789")), 25);
    auto *campo = new QLineEdit(&quadro());
    campo->show();
    campo->setFocus();
    quadro().chamadas.clear();

    arvore().setFocus();
    QApplication::processEvents();

    EXPECT_EQ(QStringLiteral("MostraFicha 201"), quadro().chamadas.value(0));
}
