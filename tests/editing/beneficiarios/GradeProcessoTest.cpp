#include "shell/PrincipalTeste.h"

#include "domain/declaracao/AnexoFC.h"
#include "domain/valores/Ni.h"
#include "editing/InstalaEdicao.h"
#include "shell/controles/ZelmGridMeses.h"
#include "store/Colecao.h"
#include "store/ColecaoAnexo.h"
#include "store/ColecaoZelm.h"
#include "store/Consulta.h"
#include "store/fb/Transacao.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// A process's beneficiary typed in the main window as the user does it:
// the court's code is there before the beneficiary, and the month grid
// shows the columns of the code for that beneficiary as soon as it is
// known, so that a cell clicked or reached by the keys is the cell whose
// value is stored.
namespace {
const QString Cnpj = QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));
QString cpf(const QString &base)
{
    return base + TNi::CalculaDigitosCpf(base);
}

// July's and August's values stored for a beneficiary (by the base of its
// number), by column, those not zero.
QStringList valoresGravados(const QString &base)
{
    QStringList colunas;
    for (const char *mes : {"JUL", "AGO"})
        for (const char *serie : {"RENDIME", "MOLESTIA", "DEDUCAO", "DEDUCAO_PO", "DEDUCAO_PP", "DEDUCAO_DP",
                                  "DEDUCAO_PA", "RETIDO"})
            colunas << QStringLiteral("VL_%1_%2").arg(QLatin1String(serie), QLatin1String(mes));
    Transacao transacao(*TColecao::ObtemBancoDeclaracao());
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(&transacao);
    consulta.defineSql(
        QStringLiteral("SELECT %1 FROM ZELM_ITENS WHERE E_NR_PF_PJ = ?").arg(colunas.join(u',')));
    consulta.defineParametro(0, base);
    consulta.abre();
    QStringList valores;
    for (; !consulta.eof(); consulta.proximo())
        for (int i = 0; i < colunas.size(); ++i)
            if (consulta.dinheiro(i) != Dinheiro())
                valores << colunas.at(i) + u'=' + consulta.dinheiro(i).texto();
    consulta.fecha();
    transacao.confirma();
    return valores;
}
} // namespace

class GradeProcessoTest : public TesteFoPrincipal
{
protected:
    void SetUp() override
    {
        RestauraServicosPrincipal();
        InstalaEdicao();
        ServicosPrincipal().ExecutaNovidade = [] {};
        ServicosPrincipal().ExecutaCalculaResumo = [](TZelm &) { return 1; };
        ServicosPrincipal().ExecutaInicial = [](TZelm &declaracao, TColecaoZelm &catalogo) {
            preencheDeclaracao(declaracao, Cnpj, QStringLiteral("EMPRESA DE DEMONSTRACAO LTDA"));
            declaracao.SetDepositariaJudicial(true);
            catalogo.IncluiDeclaracao(declaracao);
            TAnexoFC processo(declaracao, TAnexoFC::TipoProcesso);
            processo.Declarante().SetTipo(tniProcesso);
            processo.Declarante().SetNi(QStringLiteral("00012345620154010001"));
            processo.SetTipoProcesso(0);
            declaracao.GetAnexos().SalvaProcesso(processo);
            return true;
        };
        principal().AbrirDialogoInicial();
        principal().setEnabled(true);
        principal().show();
        principal().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principal()));
    }

    template <typename T = QWidget> T *controle(const char *nome)
    {
        auto *folha = principal().findChild<QWidget *>(QStringLiteral("FrBeneficiariosAdv"));
        return folha == nullptr ? nullptr : folha->findChild<T *>(QString::fromLatin1(nome));
    }

    // "Justiça" › "Rendimentos tributáveis" clicked in the tree.
    void abreRendimentosDoProcesso()
    {
        auto *arvore = principal().findChild<QTreeWidget *>(QStringLiteral("tArvore"));
        ASSERT_NE(nullptr, arvore);
        for (QTreeWidgetItemIterator no(arvore); *no != nullptr; ++no)
            if ((*no)->data(0, Qt::UserRole).toInt() == 401) {
                arvore->scrollToItem(*no);
                QApplication::processEvents();
                QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {},
                                  arvore->visualItemRect(*no).center());
                QApplication::processEvents();
                // The stored process is brought with its "Primeiro" button
                // unless it is shown.
                auto *primeiro = controle<QPushButton>("btnPrimProc");
                ASSERT_NE(nullptr, primeiro);
                if (primeiro->isEnabled())
                    QTest::mouseClick(primeiro, Qt::LeftButton);
                QApplication::processEvents();
                ASSERT_FALSE(controle<QLineEdit>("DeNrProcesso")->text().isEmpty());
                return;
            }
        FAIL() << "sem o nó 401";
    }

    // The beneficiary's number and name typed, the focus left in the name.
    void digitaBeneficiario(const QString &numero)
    {
        auto *ni = controle<QLineEdit>("DeCpfCnpjBenef");
        auto *nome = controle<QLineEdit>("DeNomeBenef");
        ASSERT_TRUE(ni != nullptr && nome != nullptr);
        // A beneficiary shown makes room for the new one with "+".
        if (!ni->text().isEmpty())
            QTest::mouseClick(controle<QPushButton>("BbAdd"), Qt::LeftButton);
        QTest::mouseClick(ni, Qt::LeftButton);
        ASSERT_TRUE(ni->hasFocus());
        QTest::keyClicks(ni, numero);
        QTest::mouseClick(nome, Qt::LeftButton);
        // The number's exit runs as the click is done with.
        QApplication::processEvents();
        ASSERT_TRUE(nome->hasFocus());
        QTest::keyClicks(nome, QStringLiteral("ANA DE SOUZA"));
        QApplication::processEvents();
        EXPECT_EQ(QStringLiteral("5928"), controle<QComboBox>("DblcCodRet")->currentText());
    }
};

// The July cell of the first value column is clicked where the user sees it
// before the click (or reached with the keys), 600,00 typed there and 9,00
// in the cell after it: both are stored where they were typed.
TEST_F(GradeProcessoTest, ValorFicaNaCelulaOndeFoiDigitado)
{
    for (const bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "teclas");
        const QString base = mouse ? QStringLiteral("123456789") : QStringLiteral("234567890");
        abreRendimentosDoProcesso();
        digitaBeneficiario(cpf(base));
        auto *grade = controle<TZelmGridMeses>("DgrRendimentosDeducoes");
        ASSERT_NE(nullptr, grade);
        // The sheet laid out as the user sees it, the layouts' requests
        // posted while the first round is handled included.
        QApplication::processEvents();
        QApplication::processEvents();
        // What the user reads before going into the grid: the code's
        // columns for a person, the serious-illness box above them.
        const auto colunas = [grade] {
            QStringList titulos;
            for (int c = 1; c < grade->ColCount(); ++c)
                titulos << grade->ObtemTextoCelula(c, 0).replace(u'\r', u' ');
            return titulos.join(u'|').toStdString();
        };
        const std::string vistas = colunas();
        EXPECT_EQ(vistas.substr(0, vistas.find('|', vistas.find('|') + 1)),
                  "Rendimento Tributável|Previdência Oficial");
        QWidget *molestia = controle("chkMolestia");
        EXPECT_TRUE(molestia->isVisible());
        const QRect julho = grade->visualRect(grade->model()->index(7, 1));
        const QPoint ondeClica = grade->viewport()->mapToGlobal(julho.center());
        if (mouse) {
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, julho.center());
        } else {
            // Enter goes on from the name, by the serious-illness box when
            // the code has one, to the grid.
            for (int i = 0; i < 3 && !grade->hasFocus(); ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_TRUE(grade->hasFocus());
            for (int i = 0; i < 6; ++i)
                QTest::keyClick(grade, Qt::Key_Down);
        }
        QApplication::processEvents();
        EXPECT_EQ(vistas, colunas());
        EXPECT_TRUE(molestia->isVisible());
        // No row has moved under the pointer.
        EXPECT_EQ(ondeClica,
                  grade->viewport()->mapToGlobal(grade->visualRect(grade->model()->index(7, 1)).center()));
        EXPECT_EQ(grade->model()->index(7, 1), grade->indexAt(grade->viewport()->mapFromGlobal(ondeClica)));
        EXPECT_EQ(7, grade->Row());
        EXPECT_EQ(1, grade->Col());
        QTest::keyClicks(grade, QStringLiteral("600,00"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9,00"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The item is stored as the focus leaves its values.
        QTest::mouseClick(controle<QLineEdit>("DeCpfCnpjBenef"), Qt::LeftButton);
        QApplication::processEvents();

        // The deductions' total of the month follows its kinds.
        EXPECT_EQ(valoresGravados(base).join(u' ').toStdString(),
                  "VL_RENDIME_JUL=600,00 VL_DEDUCAO_JUL=9,00 VL_DEDUCAO_PO_JUL=9,00");
    }
}
