#pragma once

#include "annexes/payments_abroad/FrValoresRemessa.h"
#include "annexes/payments_abroad/FrmRemessa.h"
#include "domain/anexos/Remessa.h"
#include "domain/anexos/ValorRemessa.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "store/ItensTeste.h"
#include "store/RemessaDAO.h"
#include "store/ValorRemessaDAO.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// The cells of a payment as typed.
struct Pagamento
{
    QString data, codigo, tipo, forma, pago, irrf;
};

// The payments-abroad sheet in a window of its own over a company's
// declaration: beneficiaries stored beforehand, or typed and stored with the
// payments grid entered.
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

    TfrmRemessa &abre(QSize tamanho = QSize(1200, 720))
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
    QTableView *grade() { return controle<QTableView>("grdValores"); }
    TfrValoresRemessa *valores() { return controle<TfrValoresRemessa>("pnlValores"); }
    void clica(const char *botao) { QTest::mouseClick(controle<QToolButton>(botao), Qt::LeftButton); }

    void escolhe(const char *nome, int indice)
    {
        auto *combo = controle<QComboBox>(nome);
        combo->setFocus();
        combo->setCurrentIndex(indice - 1);
        QTest::keyClick(combo, Qt::Key_Down);
    }
    void digita(const char *nome, const QString &texto)
    {
        auto *campo = controle<QLineEdit>(nome);
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }

    // A person (or a company, with its relation) typed in the blank sheet,
    // then the grid entered, which stores the beneficiary.
    void beneficiario(bool empresa, const QString &nome, const QString &nif = QStringLiteral("NIF1"))
    {
        escolhe("cbbInTipoBeneficiario", empresa ? 1 : 0);
        auto *pais = controle<QComboBox>("cbbCdPais");
        escolhe("cbbCdPais", pais->findData(249));
        digita("edtNIF", nif);
        digita("edtNome", nome);
        if (empresa)
            controle<QLineEdit>("cbbRelFonteBeneficiario")->setText(QStringLiteral("900"));
        grade()->setFocus();
        QApplication::processEvents();
        EXPECT_GT(m_folha->GetId(), 0);
    }

    // Types into a cell of the current row as the user does: the first key
    // opens the cell's editor, the rest go to it, and the grid taking the
    // focus back gives the text to the row.
    void celula(int coluna, const QString &texto)
    {
        grade()->setFocus();
        const int linha = std::max(grade()->currentIndex().row(), 0);
        grade()->setCurrentIndex(grade()->model()->index(linha, coluna));
        if (texto.isEmpty())
            return;
        QTest::keyClicks(grade(), texto.left(1));
        QTest::keyClicks(QApplication::focusWidget(), texto.mid(1));
        grade()->setFocus();
        // The check's message after the commit, then the refused text
        // opened again.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // A new row with the cells given (empty ones untouched).
    void pagamento(const Pagamento &p)
    {
        clica("SpeedButton9");
        const QString textos[] = {p.data, p.codigo, p.tipo, p.forma, p.pago, p.irrf};
        for (int coluna = 0; coluna < TfrValoresRemessa::Colunas; ++coluna)
            celula(coluna, textos[coluna]);
    }

    // The open editor of a lookup column (closed ones wait to be deleted).
    QComboBox *listaAberta(int coluna)
    {
        for (auto *lista : valores()->findChildren<QComboBox *>(QStringLiteral("editorValor%1").arg(coluna)))
            if (lista->isVisible())
                return lista;
        return nullptr;
    }

    QString texto(int linha, int coluna) { return grade()->model()->index(linha, coluna).data().toString(); }
    // The texts of the messages answered since the last `responde`.
    QStringList respondidas()
    {
        QStringList textos;
        for (const auto &mensagem : TFormMessageZelm::MensagensRespondidas())
            textos << mensagem.texto;
        return textos;
    }
    void responde(int quantas = 8)
    {
        TFormMessageZelm::LimpaRespostas();
        TFormMessageZelm::RespondeProximas(QList<int32_t>(quantas, 1));
    }
    std::vector<std::unique_ptr<TkroValorRemessa>> gravados()
    {
        TkroValorRemessaDAO dao(m_declaracao);
        return dao.ListaValores(m_folha->GetId());
    }

    std::unique_ptr<QWidget> m_janela;
    TfrmRemessa *m_folha = nullptr;
};
