#pragma once

#include "annexes/payments_abroad/FrmRemessa.h"
#include "domain/anexos/Remessa.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "store/ItensTeste.h"
#include "store/RemessaDAO.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// The payments-abroad sheet in a window of its own over a company's
// declaration, with beneficiaries stored beforehand.
class TesteRemessa : public TesteComItens
{
protected:
    ~TesteRemessa() override
    {
        m_janela.reset();
        TFormMessageZelm::LimpaRespostas();
    }

    // A beneficiary stored as the sheet stores one; `base` is the CPF or
    // CNPJ without its check digits (may be empty).
    int32_t guarda(const char *tipo, const char *pais, const QString &nif, const QString &base,
                   const QString &nome, const char *relacao = "")
    {
        TkroRemessa remessa;
        remessa.SetInTipoBeneficiario(QString::fromLatin1(tipo));
        remessa.SetCdPais(QString::fromLatin1(pais));
        remessa.SetNif(nif);
        remessa.SetInBenefDispensaNif(QStringLiteral("N"));
        remessa.SetInPaisDispensaNif(QStringLiteral("N"));
        if (!base.isEmpty())
            remessa.SetNiTolerante(base + TNi::CalculaDigitosNi(base));
        remessa.SetNome(nome);
        remessa.SetCdRelFonteBeneficiario(QString::fromLatin1(relacao));
        remessa.SetCidade(QStringLiteral("CIDADE"));
        TkroRemessaDAO dao(m_declaracao);
        return dao.Inclui(remessa).value_or(0);
    }

    TfrmRemessa &abre(QSize tamanho = QSize(1100, 700))
    {
        m_janela = std::make_unique<QWidget>();
        m_janela->setWindowTitle(QStringLiteral("Remessa"));
        auto *coluna = new QVBoxLayout(m_janela.get());
        m_folha = new TfrmRemessa(m_janela.get());
        coluna->addWidget(m_folha);
        m_janela->resize(tamanho);
        m_janela->show();
        m_janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_janela.get()));
        m_folha->Inicializa(&m_declaracao);
        return *m_folha;
    }

    template <typename T = QWidget> T *controle(QObject &dono, const char *nome)
    {
        auto *achado = dono.findChild<T *>(QString::fromLatin1(nome));
        EXPECT_NE(achado, nullptr) << nome;
        return achado;
    }
    template <typename T = QWidget> T *controle(const char *nome) { return controle<T>(*m_folha, nome); }
    void clica(const char *botao) { QTest::mouseClick(controle<QToolButton>(botao), Qt::LeftButton); }

    std::unique_ptr<QWidget> m_janela;
    TfrmRemessa *m_folha = nullptr;
};
