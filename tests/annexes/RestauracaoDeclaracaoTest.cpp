#include "annexes/PrincipalAnexosTeste.h"
#include "shell/assistentes/AssistRestCopSeg.h"
#include "store/CopiaSeguranca.h"
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "support/ConteudoBanco.h"

#include <QRadioButton>

#include <set>

namespace {

class RestauracaoDeclaracaoTest : public TestePrincipalAnexos
{
protected:
    // The restore wizard, each page answered once as a user does: the
    // declaration's copy chosen, the archive typed, Avançar and, at the
    // end, Concluir clicked.
    void conduzAssistente(const QString &copia)
    {
        QObject::connect(&m_roteiro, &QTimer::timeout, [this, copia] {
            auto *assistente = qobject_cast<TFormAssistRestCopSeg *>(QApplication::activeModalWidget());
            if (assistente == nullptr || !assistente->isVisible())
                return;
            const int pagina = assistente->PaginaAtual();
            if (!m_paginas.insert(pagina).second)
                return;
            const auto clica = [assistente](const char *botao) {
                QTest::mouseClick(assistente->findChild<TBotaoPainel *>(QString::fromLatin1(botao)),
                                  Qt::LeftButton);
            };
            switch (pagina) {
            case 1:
                QTest::mouseClick(assistente->RBCopDec, Qt::LeftButton);
                clica("btnNext");
                break;
            case 2:
                QTest::mouseClick(assistente->EdArquivo, Qt::LeftButton);
                assistente->EdArquivo->selectAll();
                QTest::keyClicks(assistente->EdArquivo, copia);
                clica("btnNext");
                break;
            case 4:
                m_resultado = assistente->Label7->text();
                clica("btnFinish");
                break;
            default:
                break;
            }
        });
        m_roteiro.start(20);
    }

    QTimer m_roteiro;
    std::set<int> m_paginas;
    QString m_resultado;
};

} // namespace

// A declaration with a health plan and payments abroad, closed and copied;
// Ferramentas › Cópia de segurança › Restaurar with the mouse,
// "Restauração de Cópia de Segurança de uma Declaração", the copy typed,
// Avançar, and "Sim" clicked in the message window that asks to replace
// it. The list of declarations says what the declaration holds before it
// is opened again.
TEST_F(RestauracaoDeclaracaoTest, RestauradaComSimListadaComPlanoDeSaudeERemessa)
{
    const QString arquivo = QDir(m_programa.dados()).filePath(m_principal->DeclaracaoAtual().GetArquivo());
    const QString catalogo = QDir(m_programa.dados()).filePath(QStringLiteral("ZELM.FDB"));
    const auto indicadores = [&catalogo] {
        const QVariantList linha =
            LinhasArquivo(catalogo, QStringLiteral("SELECT IN_PLANOSAUDE, IN_REMESSA FROM ZELMS")).value(0);
        return (linha.value(0).toString() + linha.value(1).toString()).toStdString();
    };
    escolheNoMenu(QStringLiteral("&Declaração"), "MiFecharDeclaracao");
    ASSERT_FALSE(m_principal->DeclaracaoAberta());
    ASSERT_EQ(indicadores(), "1S");
    const QString copia = QDir(m_programa.caminho()).filePath(QStringLiteral("Empresa.dbk"));
    TArquivoCompactadoZip zip;
    ASSERT_EQ(GravaCopia(zip, {arquivo}, copia, {}), ResultadoCompressao::Sucesso);

    conduzAssistente(copia);
    m_respondeSim = true;
    QMenu *ferramentas = nullptr;
    ASSERT_NO_FATAL_FAILURE(abreMenu(QStringLiteral("&Ferramentas"), ferramentas));
    const QList<QAction *> itens = ferramentas->actions();
    const auto item = std::find_if(itens.begin(), itens.end(), [](const QAction *candidato) {
        return candidato->text() == QStringLiteral("Cóp&ia de segurança");
    });
    ASSERT_NE(itens.end(), item);
    QMenu *sub = (*item)->menu();
    sub->popup(ferramentas->mapToGlobal(ferramentas->actionGeometry(*item).topRight()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sub));
    QAction *restaurar = m_principal->Menus().Acao(QStringLiteral("MiRestaurarCopia"));
    QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(restaurar).center());
    QApplication::processEvents();
    m_roteiro.stop();
    m_respondeSim = false;

    ASSERT_EQ(m_mensagens.size(), 1);
    EXPECT_TRUE(m_mensagens.first().endsWith(
        QStringLiteral("Esta declaração já consta no banco, deseja sobrescrevê-la?")))
        << m_mensagens.first().toStdString();
    EXPECT_EQ(m_resultado, QStringLiteral("Restauração de cópia de segurança efetuada com sucesso."));
    EXPECT_EQ(indicadores(), "1S");
}
