#pragma once

#include "delivery/ArquivoZelm.h"
#include "shell/assistentes/AssistNovo.h"

#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TColecaoZelm;
class TFrResultTrans;
class TFrZelmVerifica;
class TZelm;

// "FoAssistGeracao": turns the open declaration into its delivery file. The
// state of transmission, the pending-items check (errors stop it), the
// target folder, the writing, then the offer to hand the file at once to the
// authority's transmitter.
class TFoAssistGeracao : public TFormAssistNovo
{
    Q_OBJECT

public:
    static constexpr uint16_t SemGravacao = 101;
    static inline const QString TextoEscolhaUf =
        QStringLiteral("Escolha a UF na lista ou digite a sua sigla.");
    static inline const QString TextoErros =
        QStringLiteral("A declaração apresentou erros e não pode ser gravada.");
    static inline const QString TextoVerificacaoCancelada =
        QStringLiteral("Verificação de pendências cancelada. A declaração não pode ser gravada.");
    static inline const QString TextoRecibo =
        QStringLiteral("Existe  recibo  de  entrega  na  pasta  C:\\Declaracoes Gravadas QVT, indicando que "
                       "a declaração já foi "
                       "transmitida à QVT. Para regravar a declaração  apague   o  recibo  de  entrega,  ou  "
                       "caso  ainda  precise "
                       "imprimir o recibo, salve antes os arquivos - declaração e  recibo, em local seguro.");

    TFoAssistGeracao(QWidget *principal, TZelm &declaracao, TColecaoZelm &catalogo);
    ~TFoAssistGeracao() override;

    void MostraPasso(int numero) override;
    void ExecutaPasso(int numero) override;
    bool PodeSair(int indice) override;
    void CancelBtnClick() override;

    // The 27 states a declaration is transmitted from.
    static bool UfValida(const QString &uf);
    // The delivery file's name for the declaration (the writer makes its
    // extension upper case).
    static QString NomeArquivoDeclaracao(const TZelm &declaracao);

    uint16_t ResultadoGravacao() const { return m_resultado; }
    const QString &ArquivoDeclaracao() const { return m_arquivoDeclaracao; }
    bool ImprimirRecibo() const;
    TArquivoZelm &ArquivoZelm() { return m_arquivoZelm; }
    // The folder under which delivery files and their receipts are kept.
    QString Unidade() const;

    QComboBox *DBLCUF;
    QLabel *LbNomeUf;
    TFrZelmVerifica *FrZelmVerifica;
    QLineEdit *EdArquivo;
    QPushButton *btnLocalizar;
    QProgressBar *Gauge1;
    QLabel *LbSucesso;
    QCheckBox *CbImprimirRecibo;
    QLabel *LbPrimeiraParteErro;
    QLabel *LErro;
    TFrResultTrans *FrResultTrans;
    QRadioButton *RbSim;
    QRadioButton *RbNao;
    QCheckBox *CheckCertDigi;

private:
    void CriaPaginas();
    void CriaPassos();
    void Verifica();
    void Grava();
    void DecideGravacao(TEstadoNovo &estado);
    void MostraErro(const QString &texto);
    QString TextoSucesso() const;
    void btnLocalizarClick();

    TZelm &m_declaracao;
    TColecaoZelm &m_catalogo;
    TArquivoZelm m_arquivoZelm;
    QString m_unidade;
    QString m_arquivoDeclaracao;
    uint16_t m_resultado = SemGravacao;
    int32_t m_itensVerificados = 0;
    bool m_cancelarGravacao = false;
};

// Runs the wizard modally; true when the file was written and its receipt
// is to be printed, `arquivo` then naming the file.
bool ExecutaAssistGeracao(QString &arquivo, TZelm &declaracao, TColecaoZelm &catalogo);
