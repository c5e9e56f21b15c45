#pragma once

#include "shell/assistentes/AssistNovo.h"
#include "store/arquivo/ArquivoCompactado.h"

#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class TColecaoZelm;
class TKROOpenDialogBox;
class TRestauracao;

// The restore wizard: brings back a database copy (".cmp": the catalogue and
// every declaration file) or a declaration copy (".dbk": one declaration
// file, registered in the catalogue). The archive is expanded and checked in
// the temporary folder; the data folder changes only in the last step, and a
// failure there puts the old files back.
class TFormAssistRestCopSeg : public TFormAssistNovo
{
    Q_OBJECT

public:
    explicit TFormAssistRestCopSeg(QWidget *principal, std::unique_ptr<IArquivoCompactado> arquivo = {});
    ~TFormAssistRestCopSeg() override;

    void MostraPasso(int numero) override;
    void ExecutaPasso(int numero) override;
    bool PodeSair(int indice) override;
    void CancelBtnClick() override;

    // Checks the typed archive; false keeps the wizard on the file page.
    bool ValidaArquivo();
    // The declaration file a declaration copy's name stands for:
    // "ZELM2016" + NI + year taken from just before its ".dbk".
    static QString NomeArquivoDeclaracao(const QString &caminho);
    bool ArquivoDeclaracaoExiste(const QString &nome) const;

    // True once the data folder was changed by this wizard.
    bool Restaurou() const { return m_restaurou; }
    // Test hook: the restore's work, to inject failures.
    TRestauracao &Restauracao() { return *m_restauracao; }

    QRadioButton *RBCopBanco;
    QRadioButton *RBCopDec;
    QLineEdit *EdArquivo;
    QLabel *Label2;
    QProgressBar *GaugeTotal;
    QLabel *Label7;
    QLabel *Label4;
    QLabel *Label3;
    QLabel *Label8;
    QLabel *Label9;
    QProgressBar *Gauge2;

private:
    bool CopiaDoBanco() const;
    // While the catalogue is unavailable only a database copy can be
    // restored.
    void RestringeSemBanco();
    // The catalogue collection of one piece of work; none while the
    // catalogue is unavailable.
    std::unique_ptr<TColecaoZelm> CriaCatalogo();
    void SugereArquivo();
    void Expande();
    void Substitui();
    void RestauraBanco();
    void RestauraDeclaracao();
    void Falha();
    // The file of the data folder that the chosen archive's declaration
    // would replace, found by the archive's name or by the files it holds;
    // empty when there is none.
    QString DeclaracaoQueConsta() const;
    // The overwrite question, naming the declaration of that file.
    QString PerguntaSobrescrever(const QString &arquivo) const;
    void MostraErro();
    void MostraConfirmacao();
    void btnLocalizarClick();

    std::unique_ptr<IArquivoCompactado> m_arquivo;
    std::unique_ptr<TRestauracao> m_restauracao;
    std::unique_ptr<TKROOpenDialogBox> m_dialogo;
    QString m_pastaCopia;
    QString m_ultimaPasta;
    QString m_arquivoPadrao;
    QString m_ultimoArquivo;
    QString m_pastaDados;
    QString m_caminhoArquivo;
    bool m_cancelada = false;
    // 0 failure, 1 success, anything else a cancellation (-1: the
    // declaration's CNPJ root is taken).
    int m_resultado = 0;
    int m_quantidadeBase = 0;
    int m_quantidadeCopia = 0;
    bool m_restaurou = false;
};

// The main window's restore command, after it closed the declaration and its
// collections: runs the wizard modally, ignoring its errors, then clears
// Abortado and BancoIndisponivel once the catalogue opens again. True when
// it did: the caller may then create its catalogue collection anew.
bool ExecutaAssistRestCopSeg(QWidget *principal);
