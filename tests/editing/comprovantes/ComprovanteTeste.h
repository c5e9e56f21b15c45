/*
 * Builds the data and the window shared by the statement tests. A test normally calls preenche()
 * to store the beneficiaries, then abre() to show them, and reads the page through controle() and
 * pagina(). The page belongs to the window, which the fixture owns, and it must be ended with
 * Encerra() before that window goes.
 */
#pragma once

#include "editing/DeclaracaoTeste.h"

#include "domain/itens/ZelmItem.h"
#include "editing/comprovantes/FrComprovante.h"
#include "store/ColecaoZelmItem.h"

#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

// A declaration with income statements of every kind, by kind and NI:
//   CPF  111222333  ANA PAULA         salary (0561) of the declarant
//   CPF  222333444  BEATRIZ           two accumulated-income rows only
//   CNPJ 334445550001 AUTOPECAS LTDA  code 3746, of the IN4 codes
//   CNPJ 445556660001 SERVICOS LTDA   code 1708
// shown in a statement page of its own, in a window.
class TesteComprovantes : public TesteDeclaracao
{
protected:
    // These are base numbers, without check digits, which salva() adds; the accumulated-income
    // rows are stored by the base alone.
    static inline const QString Ana = QStringLiteral("111222333");
    static inline const QString Beatriz = QStringLiteral("222333444");
    static inline const QString Autopecas = QStringLiteral("334445550001");
    static inline const QString Servicos = QStringLiteral("445556660001");

    // The null test covers tests that never opened a page. A test may have ended the page itself,
    // so Encerra() has to bear a second call.
    ~TesteComprovantes() override
    {
        if (m_quadro != nullptr)
            m_quadro->Encerra();
        m_janela.reset();
    }

    void salva(TZelm &declaracao, const QString &codigo, const QString &base, const QString &nome)
    {
        TZelmItem item(declaracao, declaracao);
        item.CodigoRetencao().SetCodigo(codigo);
        item.Beneficiario().SetNi(comDigitos(base));
        item.Beneficiario().Nome().SetTexto(nome);
        TRendimentosTributaveis &valores = item.Tributaveis();
        // Income of 1000, 2000 and 3000 gives the total of 6000 expected on the page; tax withheld
        // is 10, 20 and 30.
        for (int mes = 1; mes <= 3; ++mes) {
            valores.GetRendimento(mes).SetValor(Dinheiro::deInteiro(mes * 1000));
            valores.GetImpostoRetido(mes).SetValor(Dinheiro::deInteiro(mes * 10));
        }
        Itens(declaracao).SalvaItem(item);
    }

    void rra(const QString &base, const QString &processo, const QString &natureza, int rendimento)
    {
        // The values are bound in column order, nature before process, unlike the parameters of
        // this helper. Each row has 3 months and 10 withheld.
        executa(
            QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, NATUREZA, "
                           "RRA_PROCESSO, VL_RENDIME_JAN, VL_RETIDO_JAN, QTDE_MESES_JAN) "
                           "VALUES (0, '1', '1', ?, ?, ?, ?, 10, 3)"),
            {base, natureza, processo, rendimento});
    }

    TZelm &preenche()
    {
        TZelm &declaracao = cria(cnpj());
        salva(declaracao, QStringLiteral("0561"), Ana, QStringLiteral("ANA PAULA"));
        salva(declaracao, QStringLiteral("3746"), Autopecas, QStringLiteral("AUTOPECAS LTDA"));
        salva(declaracao, QStringLiteral("1708"), Servicos, QStringLiteral("SERVICOS LTDA"));
        // Registered directly, without an item, so that this person has accumulated income only.
        // Stored last, she still comes second in the page's list.
        executa(QStringLiteral("EXECUTE PROCEDURE GUARDA_BENEFICIARIO('1', ?, 'BEATRIZ')"), {Beatriz});
        rra(Beatriz, QStringLiteral("0001111"), QStringLiteral("Aposentadoria"), 5000);
        rra(Beatriz, QStringLiteral("0002222"), QString(), 7000);
        return declaracao;
    }

    // Started and entered through the tree, as the declaration frame does.
    TFrComprovante &abre(TZelm &declaracao, bool geracao = true)
    {
        // Replacing the window destroys the previous one and its page, so a test that opens twice
        // calls Encerra() in between.
        m_janela = std::make_unique<QWidget>();
        auto *coluna = new QVBoxLayout(m_janela.get());
        m_quadro = new TFrComprovante(m_janela.get());
        coluna->addWidget(m_quadro);
        m_janela->resize(1000, 640);
        m_quadro->SetDeclaracao(&declaracao);
        m_quadro->Inicia();
        m_janela->show();
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_janela.get()));
        m_quadro->SetGeracao(geracao);
        m_quadro->Atualiza();
        m_quadro->SetEntradaArvore(true);
        m_quadro->Reposiciona();
        m_quadro->MostraNo(700);
        return *m_quadro;
    }

    template <typename T = QWidget> T *controle(const QString &nome) const
    {
        return m_quadro->findChild<T *>(nome);
    }
    // The inner page shown.
    QString pagina() const
    {
        return controle<QStackedWidget>(QStringLiteral("PgComprovante"))->currentWidget()->objectName();
    }

    std::unique_ptr<QWidget> m_janela;
    // Not owned here: the window deletes it as its child.
    TFrComprovante *m_quadro = nullptr;
};
