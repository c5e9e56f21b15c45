#pragma once

#include "shell/assistentes/AssistNovo.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TFrPesquisaDeclaracoes;
class TFrResultTrans;

// "FoAssistTransmissao": picks delivery files already written that have no
// receipt yet and hands them to the authority's transmitter, signed with the
// digital certificate when the user asks.
class TFoAssistTransmissao : public TFormAssistNovo
{
    Q_OBJECT

public:
    static inline const QString Titulo = QStringLiteral("Transmissão de declaração");
    static inline const QString PerguntaPastaPadrao =
        QStringLiteral("Local inválido ou não informado. Procurar no local padrão do sistema?");
    static inline const QString PerguntaImprimir =
        QStringLiteral("Deseja imprimir o(s) recibo(s) de entrega?");

    explicit TFoAssistTransmissao(QWidget *principal);
    ~TFoAssistTransmissao() override;

    void MostraPasso(int numero) override;
    void ExecutaPasso(int numero) override;
    bool PodeSair(int indice) override;

    // "Declaracoes Gravadas QVT/Zelm2016/" in the user's home folder.
    static QString PastaPadrao();
    // Asks whether to print the receipts when some file was delivered, then
    // clears the selection and the messages.
    bool Encerra();
    void VerificaPasta();

    QCheckBox *CheckCertDigi;
    QLineEdit *EdArquivo;
    QPushButton *BtPasta;
    TFrPesquisaDeclaracoes *FrPesquisaDeclaracoes;
    TFrResultTrans *FrResultTrans;

private:
    void BtPastaClick();

    bool m_pastaTransmissao = false;
};

// The command's run: the wizard modally, then the receipts printed when the
// user asks.
void ExecutaAssistTransmissao(QWidget *principal);
