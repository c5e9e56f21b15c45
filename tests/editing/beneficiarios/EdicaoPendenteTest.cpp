#include "editing/beneficiarios/BeneficiariosTeste.h"

#include "shell/controles/ZelmGridMesesDeducoes.h"

#include <QAbstractItemModel>
#include <QLabel>

#include <gtest/gtest.h>

namespace {
const QString Ana = QStringLiteral("123456789");
const QString Bruno = QStringLiteral("234567890");
const QString Carla = QStringLiteral("345678901");
} // namespace

// A value typed into a cell and not yet stored when the user leaves the
// item: it belongs to the item it was typed in, or to nobody after Desfaz.
class EdicaoPendenteTest : public TesteBeneficiarios
{
protected:
    TZelmGridRendimentosDeducoes *grade() const
    {
        return controle<TZelmGridRendimentosDeducoes>("DgrRendimentosDeducoes");
    }

    // January's income typed with the mouse and the keys, the editor left open.
    void digitaJaneiro(const QString &valor)
    {
        TZelmGridRendimentosDeducoes *g = grade();
        const QRect celula = g->visualRect(g->model()->index(1, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::keyClicks(g, valor);
        ASSERT_NE(nullptr, g->EditorAberto());
    }

    // The focus leaves the values afterwards: an editor still open would
    // write now into the item shown, and its leaving saves it.
    void saiDosValores()
    {
        edit("DeCpfCnpjBenef")->setFocus();
        QCoreApplication::processEvents();
    }

    static QStringList janeiros() { return coluna(QStringLiteral("VL_RENDIME_JAN"), 1); }
    QString niMostrado() const { return edit("DeCpfCnpjBenef")->text().remove(QRegularExpression("\\D")); }
};

// Each item button clicked with the mouse while January's cell of the item
// shown is being edited.
TEST_F(EdicaoPendenteTest, BotaoClicadoComCelulaAbertaGuardaNoItemDigitado)
{
    struct Caso
    {
        const char *nome;
        const char *origem;
        const char *botao;
        QList<int32_t> respostas;
        QStringList gravados;
        const char *mostrado;
        int64_t janeiroMostrado;
    };
    const QString mil = QStringLiteral("1000");
    const QString digitado = QStringLiteral("777");
    const Caso casos[] = {
        {"próximo", "BbFirst", "BbNext", {}, {digitado, mil, mil}, "23456789092", 1000},
        {"último", "BbFirst", "BbLast", {}, {digitado, mil, mil}, "34567890175", 1000},
        {"anterior", "BbLast", "BbPrior", {}, {mil, mil, digitado}, "23456789092", 1000},
        {"primeiro", "BbLast", "BbFirst", {}, {mil, mil, digitado}, "12345678909", 1000},
        {"inclui", "BbFirst", "BbAdd", {}, {digitado, mil, mil}, "", 0},
        {"desfaz", "BbFirst", "BbDesfazer", {}, {mil, mil, mil}, "34567890175", 1000},
        {"exclui, Sim", "BbFirst", "BbDelete", {RespostaMensagem::Sim}, {mil, mil}, "", 0},
        {"exclui, Não",
         "BbFirst",
         "BbDelete",
         {RespostaMensagem::Nao},
         {digitado, mil, mil},
         "12345678909",
         777},
    };
    int declarante = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A declaration of its own for each case.
        TZelm &declaracao =
            cria(comDigitos(QStringLiteral("1122233300%1").arg(++declarante, 2, 10, QChar(u'0'))));
        gravaItem(declaracao, declaracao, Ana, QStringLiteral("ANA"));
        gravaItem(declaracao, declaracao, Bruno, QStringLiteral("BRUNO"));
        gravaItem(declaracao, declaracao, Carla, QStringLiteral("CARLA"));
        TFrBeneficiarios &quadro = inicia(declaracao);
        // The editor opens on a new item: Last is reached from First.
        QTest::mouseClick(botao("BbFirst"), Qt::LeftButton);
        QTest::mouseClick(botao(caso.origem), Qt::LeftButton);
        digitaJaneiro(QStringLiteral("777"));
        m_exibidor.respostas = caso.respostas;
        QTest::mouseClick(botao(caso.botao), Qt::LeftButton);
        EXPECT_EQ(nullptr, grade()->EditorAberto());
        saiDosValores();
        EXPECT_EQ(caso.gravados, janeiros());
        EXPECT_EQ(QString::fromLatin1(caso.mostrado), niMostrado());
        EXPECT_EQ(Dinheiro::deInteiro(caso.janeiroMostrado),
                  quadro.ItemAtual()->Tributaveis().GetRendimento(1).GetValor());
        m_quadro->Encerra();
        m_janela.reset();
    }
}
