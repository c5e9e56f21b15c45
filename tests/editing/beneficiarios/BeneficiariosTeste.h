#pragma once

#include "domain/declaracao/AnexoFC.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Dinheiro.h"
#include "editing/DeclaracaoTeste.h"
#include "editing/beneficiarios/FrBeneficiarios.h"
#include "shell/controles/ZelmEdit.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "store/Consulta.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

// Messages of the editor: each text recorded, questions answered in turn
// from a queue (Não once it is empty); a hook runs while one is shown.
class ExibidorTeste : public IExibidorMensagens
{
public:
    int32_t Mostra(const QString &texto, const QString &, int32_t estilo) override
    {
        textos << texto;
        if (aoMostrar)
            aoMostrar();
        if ((estilo & EstiloMensagem::SimNao) == 0)
            return RespostaMensagem::Ok;
        return respostas.isEmpty() ? RespostaMensagem::Nao : respostas.takeFirst();
    }
    bool PendenciasAberta() override { return false; }
    void MinimizaPesquisa() override {}

    QStringList textos;
    QList<int32_t> respostas;
    std::function<void()> aoMostrar;
};

// The beneficiary editor of one kind on a declaration of the test's own
// catalogue, in a window of its own.
class TesteBeneficiarios : public TesteDeclaracao
{
protected:
    TesteBeneficiarios() { InstalaExibidorMensagens(&m_exibidor); }
    ~TesteBeneficiarios() override
    {
        TFormMessageZelm::LimpaRespostas();
        m_janela.reset();
        InstalaExibidorMensagens(nullptr);
    }

    TFrBeneficiarios &inicia(TZelm &declaracao,
                             TQuadroBeneficiarios quadro = TQuadroBeneficiarios::FrBeneficiariosZelm)
    {
        m_janela = std::make_unique<QWidget>();
        auto *coluna = new QVBoxLayout(m_janela.get());
        m_quadro = new TFrBeneficiarios(m_janela.get(), quadro);
        coluna->addWidget(m_quadro);
        m_janela->resize(1100, 720);
        m_quadro->SetDeclaracao(&declaracao);
        m_quadro->Inicia(quadro == TQuadroBeneficiarios::FrBeneficiariosZelm
                             ? TFrBeneficiarios::TipoDeclarante
                             : TFrBeneficiarios::TipoFonte,
                         {});
        m_janela->show();
        m_janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_janela.get()));
        return *m_quadro;
    }

    template <typename T = QWidget> T *controle(const char *nome) const
    {
        return m_quadro->findChild<T *>(QString::fromLatin1(nome));
    }
    TZelmEdit *edit(const char *nome) const { return controle<TZelmEdit>(nome); }
    QPushButton *botao(const char *nome) const { return controle<QPushButton>(nome); }
    QComboBox *combo(const char *nome) const { return controle<QComboBox>(nome); }

    // Typed into an edit, then committed as on leaving it.
    bool digita(const char *nome, const QString &texto)
    {
        TZelmEdit *campo = edit(nome);
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        return campo->ConfirmaEdicao();
    }

    // The code typed into the combo and applied as on leaving it.
    uint16_t codigo(const QString &texto)
    {
        QComboBox *caixa = combo("DblcCodRet");
        caixa->setFocus();
        caixa->lineEdit()->selectAll();
        caixa->setEditText(texto);
        return m_quadro->AtualizaCodigo();
    }

    // An item typed as the user types it: number, name, code, January's
    // income.
    void digitaItem(const QString &ni, const QString &nome, const QString &cod, int64_t rendimento = 1000)
    {
        digita("DeCpfCnpjBenef", ni);
        digita("DeNomeBenef", nome);
        codigo(cod);
        m_quadro->ItemAtual()->Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(rendimento));
    }

    // A stored item of a source, saved through its collection.
    static void gravaItem(TZelm &declaracao, TZelmAnexo &fonte, const QString &base, const QString &nome,
                          const QString &cod = QStringLiteral("0561"), int64_t rendimento = 1000)
    {
        TZelmItem item(declaracao, fonte);
        item.SetTipoFonte(&fonte == &declaracao ? QStringLiteral("0") : QStringLiteral("1"));
        item.CodigoRetencao().SetCodigo(cod);
        item.Beneficiario().SetNi(comDigitos(base));
        item.Beneficiario().Nome().SetTexto(nome);
        item.Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(rendimento));
        item.Tributaveis().GetImpostoRetido(1).SetValor(Dinheiro::deInteiro(rendimento / 10));
        Itens(fonte).SalvaItem(item);
    }

    // One column of the items of a source, in key order.
    static QStringList coluna(const QString &coluna, int fonte)
    {
        Transacao transacao(*TColecao::ObtemBancoDeclaracao());
        Consulta consulta(Consulta::Direcao::Unidirecional);
        consulta.defineTransacao(&transacao);
        consulta.defineSql(
            QStringLiteral("SELECT %1 FROM ZELM_ITENS WHERE E_FONTE_DK = ? ORDER BY ZELM_ITEM_DK")
                .arg(coluna));
        consulta.defineParametro(0, fonte);
        consulta.abre();
        QStringList valores;
        for (; !consulta.eof(); consulta.proximo())
            valores << consulta.campo(0).texto().trimmed();
        consulta.fecha();
        transacao.confirma();
        return valores;
    }

    // Enabled state of the item buttons, First to Delete, as "1" and "0".
    QString botoes() const
    {
        QString estado;
        for (const char *nome : {"BbFirst", "BbPrior", "BbNext", "BbLast", "BbDelete"})
            estado += botao(nome)->isEnabled() ? u'1' : u'0';
        return estado;
    }

    ExibidorTeste m_exibidor;
    std::unique_ptr<QWidget> m_janela;
    TFrBeneficiarios *m_quadro = nullptr;
};
