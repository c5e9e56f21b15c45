#pragma once

#include "delivery/ArquivoZelm.h"
#include "import/LeiauteAnterior.h"
#include "shell/assistentes/Assistente.h"

#include <QString>

#include <functional>
#include <memory>

class IArquivoCompactado;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TColecaoZelm;
class TErros;
class TZelm;
class TZelmGridImpDecl;

// "Assistente de análise/importação de arquivos": a declaration file of the
// fixed-width layouts of previous years, packed or plain. Page 2 takes the
// file, page 3 unpacks it, page 4 shows the declarant its header names and
// asks the target year, page 5 a sample of its records, page 6 hands it to
// the declaration-file importer, page 7 its counters, page 12 a failure.
class TFoAssistImportacao : public TFormAssist
{
    Q_OBJECT

public:
    static constexpr int PaginaAbertura = 1, PaginaArquivo = 2, PaginaDescompactacao = 3,
                         PaginaDeclarante = 4, PaginaAmostra = 5, PaginaImportacao = 6, PaginaResumo = 7,
                         PaginaErro = 12;
    // What the decompression answered.
    enum Descompactacao : uint8_t { Descompactado = 1, DescompactacaoCancelada = 2, FalhaDescompactacao = 3 };

    static inline const QString TextoCancelada = QStringLiteral("A importação da declaração foi cancelada.");
    static inline const QString TextoFalhaDescompactacao =
        QStringLiteral("A declaração não pôde ser importada, pois apresentou problemas na descompactação do "
                       "arquivo gerado.");
    static inline const QString TextoExisteCabecalho = QStringLiteral(
        "Já existe uma Zelm para este declarante neste ano. As informações constantes no registro tipo 1 "
        "(dados do declarante) serão desconsideradas. Altere, se for o caso, o ano-calendário para a "
        "importação.");
    static inline const QString TextoNova = QStringLiteral(
        "Altere, se for o caso, o Nome/nome empresarial e indique o ano-calendário para a importação.");
    static inline const QString TextoNovaAno = QStringLiteral(
        "Altere, se for o caso, o Nome/Nome Empresarial e indique o ano-calendário para a importação.");
    static inline const QString TextoExisteAnoCabecalho = QStringLiteral(
        "Já existe uma Zelm para este Declarante neste ano. As informações constantes no registro tipo 1 "
        "(dados do declarante) serão desconsideradas. Altere, se for o caso, o ano-calendário para a "
        "importação.");
    static inline const QString TextoExisteAno = QStringLiteral(
        "Já existe uma Zelm para este Declarante neste ano. Altere, se for o caso, o ano-calendário para a "
        "importação.");

    // `texto` names the error copy the importer may leave in DADOS/ErroImp.
    TFoAssistImportacao(QWidget *principal, TColecaoZelm &catalogo, const QString &texto);
    ~TFoAssistImportacao() override;

    bool PodeSair(int indice) override;
    void MostraPasso(int numero) override;
    void ExecutaPasso(int numero) override;
    void CancelBtnClick() override;

    bool Compactado() const { return m_compactado; }
    uint8_t TipoOrigem() const { return m_tipoOrigem; }
    const QString &CaminhoArquivo() const { return m_caminhoArquivo; }
    uint8_t ResultadoDescompactacao() const { return m_resultadoDescompactacao; }
    const TContadoresImportacaoAnterior &Contadores() const { return m_contadores; }
    const QString &Texto() const { return m_texto; }
    bool MostrarRelatorio() const;
    TZelm &Declaracao() { return *m_declaracao; }
    int LinhasAmostra() const { return m_linhasAmostra; }
    // Makes the archive layer of each decompression (zip, within the size
    // cap of a declaration).
    std::function<std::unique_ptr<IArquivoCompactado>()> CriaCompactado;

    // The pictures beside the program: the race flag on pages 1 and 7, the
    // diskette on page 2, the import icon on page 6.
    QLabel *Image1;
    QLabel *Image2;
    QLabel *Image3;
    QLabel *Image4;
    // Page 2.
    QLineEdit *EdArquivo;
    QPushButton *BitBtn1;
    // Why the path gives nothing to read, under it.
    QLabel *lbMotivoArquivo;
    // Page 3.
    QProgressBar *Gauge3;
    // Page 4.
    QLabel *LAlteracaoDados;
    QComboBox *CbAnoRet;
    QWidget *PanelNome;
    QLineEdit *DENome;
    QWidget *PanelNatureza;
    QComboBox *CbTipoDeclar;
    QRadioButton *RBAdSim;
    QRadioButton *RbAdNao;
    QRadioButton *RBNatSim;
    QRadioButton *RBNatNao;
    // Page 5.
    TZelmGridImpDecl *grdImpDecl;
    // Page 6.
    QProgressBar *Gauge10;
    QLabel *Label20;
    // Page 7.
    QLabel *LbTotDecImp;
    QLabel *LbTotBenefAdic;
    QLabel *LbTotBenefSubs;
    QLabel *LbTotBenefConsol;
    QLabel *LbDescartados;
    QLabel *LbTotRej;
    QLabel *LbAnexosAdic;
    QLabel *LbAdvAdic;
    QLabel *LbAvisos;
    QLabel *lblMnsErro;
    QCheckBox *CheckMostrRel;
    // Page 12.
    QLabel *LErro;

protected:
    // Placed over its owner before each showing, so that the window system
    // is told the place with the window.
    void setVisible(bool visivel) override;

private:
    // What the header said, for the year changes of page 4.
    struct TImporta
    {
        QString ano;
        bool depositaria = false;
        bool administradora = false;
        int natureza = -1;
        bool existia = false;
    };

    void CriaPaginas();
    void CarregaFiguras();
    QWidget *CriaPagina1();
    QWidget *CriaPagina2();
    QWidget *CriaPagina3();
    QWidget *CriaPagina4();
    QWidget *CriaPagina5();
    QWidget *CriaPagina6();
    QWidget *CriaPagina7();
    QWidget *CriaPagina12();
    void CriaPassos();

    // Page 2.
    void EdArquivoChange(const QString &texto);
    void BitBtn1Click();
    bool TextoRecusado(const QString &texto, bool avisa);
    void SaiDaPagina2();
    // State 3.
    void Descompacta();
    // State 4 and page 4.
    void LeCabecalho();
    void Amostra();
    void PreencheNaturezas(bool selecionaDeclaracao);
    void CorNatureza(bool janela);
    void HabilitaNatureza(bool habilita);
    void HabilitaDepositaria(bool habilita);
    void HabilitaAdministradora(bool habilita);
    void MarcaDepositaria(bool sim);
    void MarcaAdministradora(bool sim);
    bool Pessoa() const;
    void CbAnoRetChange(int indice);
    void CbTipoDeclarChange(int indice);
    bool SaiDaPagina4();
    bool TrataEventoPagina4(TEstado &estado, int evento);
    // States 5, 6 and 7.
    void EntraNaAmostra();
    void Importa();
    void VerificaCopiaErros();
    void Falha(const QString &texto);

    TColecaoZelm &m_catalogo;
    std::unique_ptr<TErros> m_erros;
    std::unique_ptr<TZelm> m_declaracao;
    std::unique_ptr<IArquivoCompactado> m_compactadoAtivo;
    TContadoresImportacaoAnterior m_contadores;
    TImporta m_importa;
    QString m_texto;
    QString m_caminhoArquivo;
    QString m_nomeGuardado;
    QString m_anoAmostra = QStringLiteral("    ");
    int m_codigoNatureza = -1;
    int m_linhasAmostra = 0;
    uint16_t m_resultadoImportacao = 0;
    uint8_t m_resultadoDescompactacao = 0;
    uint8_t m_tipoOrigem = 0;
    bool m_cabecalhoLido = false;
    bool m_compactado = false;
    bool m_conflitoCnpj = false;
    bool m_preenchendo = false;
};

// Runs the wizard over the catalogue; true when a declaration was
// imported. `mostrarRelatorio` tells whether the error report is asked for,
// `rejeitados` the records rejected plus the warnings; `texto` comes back as
// the importer left it.
bool ExecutaAssistenteImportacaoAnterior(QString &texto, TColecaoZelm &colecao, bool &mostrarRelatorio,
                                         int &rejeitados);
