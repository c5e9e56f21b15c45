#pragma once

#include "shell/assistentes/AssistNovo.h"
#include "store/arquivo/ArquivoCompactado.h"

#include <QStringList>

#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTableWidget;
class TColunasAoTexto;
class TKROSaveDialogBox;

// The backup wizard: a database copy (".cmp": the catalogue and every
// declaration file) or a declaration copy (".dbk": one declaration file)
// written as one archive. The archive is written under a temporary name and
// takes the target's name only when complete.
class TFormAssistCopSeg : public TFormAssistNovo
{
    Q_OBJECT

public:
    explicit TFormAssistCopSeg(QWidget *principal, std::unique_ptr<IArquivoCompactado> arquivo = {});
    ~TFormAssistCopSeg() override;

    void MostraPasso(int numero) override;
    void ExecutaPasso(int numero) override;
    bool PodeSair(int indice) override;
    void CancelBtnClick() override;

    // Checks the typed target and completes its name; false keeps the
    // wizard on the target page.
    bool ValidaArquivo();

    QRadioButton *RBCopBanco;
    QRadioButton *RBCopDec;
    QLineEdit *EdArquivo;
    QProgressBar *GaugeTotal;
    QLabel *Label7;
    QLabel *Label1;
    QLineEdit *edtCPFCNPJ;
    QLineEdit *edtNome;
    QLineEdit *edtAnoCalendario;
    QTableWidget *DBGrDeclaracao;
    TColunasAoTexto *m_colunasDeclaracao = nullptr;

private:
    bool CopiaDoBanco() const;
    // The extension of the chosen kind, appended to a name without it.
    QString ComExtensao(const QString &nome) const;
    bool ColetaArquivos();
    void Comprime();
    void LembraPastas();
    void ListaDeclaracoes();
    void Filtra(QWidget *origem);
    // The declaration copy's name of the selected row.
    QString NomeCopiaDeclaracao() const;
    QString ArquivoDeclaracaoSelecionada() const;
    void btnLocalizarClick();

    std::unique_ptr<IArquivoCompactado> m_arquivo;
    std::unique_ptr<TKROSaveDialogBox> m_dialogo;
    QStringList m_arquivos;
    QString m_pastaCopia;
    QString m_ultimaPasta;
    QString m_arquivoPadrao;
    QString m_ultimoArquivo;
    QString m_destino;
    ResultadoCompressao m_resultado = ResultadoCompressao::Sucesso;
};

// The archive the backup wizard wrote last in this run of the program,
// empty before the first; the restore wizard offers it.
const QString &UltimaCopiaGravada();

// What the backup wizard's number filter looks for in the catalogue: the
// base of a complete number whose typed check digits are right, else the
// whole text.
QString TextoFiltroNi(const QString &texto);
