#pragma once

#include "shell/assistentes/AssistNovo.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QLineEdit;
class QPushButton;
class QRadioButton;
class TColecaoZelm;
class TFrPesquisaDeclaracoes;
class TFrPesquisarZelm;
class TListaDeclaracoes;
class TZelm;

// "FoAssistRelatorios": supplies what the print kind still lacks (the
// declaration to print when none is open, the delivered files whose receipts
// are wanted, or the one beneficiary of an income statement) and answers the
// action code the dispatcher runs. Kinds that lack nothing are decided
// without showing it. The user's report choices live in "DADOS/Zelm.ini".
class TFoAssistRelatorios : public TFormAssistNovo
{
    Q_OBJECT

public:
    // States in creation order; 5 and 7 are never entered.
    enum TEstado : int {
        EstadoSaida = 1,
        EstadoDeclaracoes = 2,
        EstadoRecibos = 3,
        EstadoBeneficiario = 4,
        EstadoReservado5 = 5,
        EstadoPastaRecibos = 6,
        EstadoReservado7 = 7,
    };

    TFoAssistRelatorios(QWidget *principal, int32_t tipo, TZelm &declaracao, TColecaoZelm &catalogo,
                        const QString &titulo);
    ~TFoAssistRelatorios() override;

    static int AjudaDoTipo(int32_t tipo);
    int32_t Tipo() const { return m_tipo; }
    int EstadoInicial() const { return m_estadoInicial; }
    // Whether the kind needs the user: otherwise the choices alone decide.
    bool Mostra() const;

    // The declaration list of page 2; false when it could not be opened.
    bool AbreLista();
    void BuscaInformacaoIni();
    void GravaDadosIni() const;
    // The action code of an accepted run (0 when nothing was chosen).
    uint8_t CodigoAcao() const;

    void MostraPasso(int numero) override;
    void ExecutaPasso(int numero) override;
    bool PodeSair(int indice) override;

    const QStringList &Arquivos() const { return m_arquivos; }
    const QString &NiEscolhido() const { return m_ni; }

    QRadioButton *RBVisualizar;
    QRadioButton *RBImprimir;
    TListaDeclaracoes *Lista;
    QLineEdit *EdArquivo;
    QPushButton *BtPasta;
    TFrPesquisaDeclaracoes *FrPesquisaDeclaracoes;
    TFrPesquisarZelm *FrPesquisarZelm;

private:
    void CriaPaginas();
    void CriaEstados();
    bool CarregaDeclaracao();
    bool VerificaPastaRecibos();
    bool EscolheBeneficiario();
    void BtPastaClick();

    int32_t m_tipo;
    TZelm &m_declaracao;
    TColecaoZelm &m_catalogo;
    bool m_declaracaoAberta;
    int m_estadoInicial = EstadoSaida;
    QStringList m_arquivos;
    QString m_ni;
    // The choices of the pages never shown, kept only to be written back.
    QString m_tipoRelatorio;
    QString m_detalhamento;
    QString m_ordenacao;
    QString m_comprovante;
};

// The wizard's run: the action code for the kind of the last print entry,
// 0 when cancelled, failed or already running. `arquivos` receives the
// chosen delivered files (code 12), `ni` the chosen beneficiary (18 and 19).
uint8_t ExecutaAssistenteRelatorios(QWidget *principal, QStringList &arquivos, TZelm &declaracao,
                                    TColecaoZelm &catalogo, const QString &titulo, QString &ni);
