#pragma once

#include "layouts/ArquivoDados.h"
#include "shell/assistentes/AssistNovo.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class QPushButton;
class TColecaoZelm;
class TEditData;
class TErros;
class TFachadaAnalise;
class TFachadaImportacao;
class TBaseImportacao;
class TZelm;
class TZelmItem;
class TZelmGridAmostraImp;

// "Importação de arquivos": one declaration file of the yearly layouts into
// a declaration of the catalogue. Page 1 picks the file and recognises its
// layout, page 4 shows the declarant the pre-scan read, page 6 runs the
// rule pass and the import pass (with the decision over a beneficiary
// already stored on top of it), page 7 shows the counters.
class TFoAssistImportacao2010 : public TFormAssistNovo
{
    Q_OBJECT

public:
    static constexpr int PaginaArquivo = 1, PaginaDeclarante = 4, PaginaAmostra = 5, PaginaPassagens = 6,
                         PaginaResumo = 7, PaginaDecisao = 13;
    // 0 idle, 1 pre-scan and rule pass, 2 import pass.
    enum Fase : uint8_t { FaseOciosa = 0, FaseAnalise = 1, FaseImportacao = 2 };

    static inline const QString TextoNaoReconhecido =
        QStringLiteral("O arquivo não obedece o leiaute definido pela QVT.");
    static inline const QString TextoDeclaracaoExiste =
        QStringLiteral("Já existe Zelm para o declarante no ano-calendário. As informações constantes do "
                       "registro (informações do declarante) serão desconsideradas.");
    static inline const QString TextoDadosImportacao = QStringLiteral("Dados da declaração para importação:");
    static inline const QString TextoSemOpcao =
        QStringLiteral("Uma das opções de importação deve ser selecionada.");
    static inline const QString TextoImportacaoParcial = QStringLiteral(
        "A importação foi interrompida. Foram importados %1 beneficiário(s) antes da interrupção: "
        "a declaração contém uma importação parcial.");
    static inline const QString TituloRra = QStringLiteral("Aviso de Importação de RRA");
    static inline const QString PerguntaRra =
        QStringLiteral("Já constam informações de Rendimentos Recebidos Acumuladamente - RRA na base de "
                       "dados. O programa gerador não verifica a duplicidade desses registros.\r\r"
                       "Deseja continuar?");

    TFoAssistImportacao2010(QWidget *principal, TColecaoZelm &catalogo);
    ~TFoAssistImportacao2010() override;

    void ExecutaEstadoAtual() override;
    bool PodeSair(int indice) override;
    void MostraPasso(int numero) override;
    void ExecutaPasso(int numero) override;
    void CancelBtnClick() override;
    void BtnAvancarClick() override;

    uint8_t Leiaute() const { return m_leiaute; }
    Fase FaseAtual() const { return m_fase; }
    const QString &CaminhoArquivo() const { return m_caminhoArquivo; }
    bool ConflitoCnpj() const { return m_conflitoCnpj; }
    // The run's report is asked for: the check box offered and checked.
    bool MostrarRelatorio() const;

    // Test hooks: each line a pass reads (phase, line number), given before
    // the pass's page is entered, and the decision panel shown, waiting.
    std::function<void(Fase fase, uint32_t linha)> LinhaLida;
    std::function<void()> DecisaoMostrada;

    // Page 1.
    QLineEdit *EdArquivo;
    QPushButton *SpeedButton1;
    QWidget *bgAnaliseInicial;
    QLabel *lbAnaliseInicial;
    // Page 4.
    QLabel *LAlteracaoDados;
    QLabel *Label5;
    QLabel *DENome;
    QComboBox *CbAnoCalendario;
    QComboBox *CbTipoDeclar;
    QWidget *pnlPF;
    QWidget *PainelIndicadores;
    QCheckBox *chkNotoriais;
    QCheckBox *chkPSE;
    QCheckBox *chkFC;
    QCheckBox *chkDepositario;
    QCheckBox *chkRemessa;
    QCheckBox *chkSocioOstensivo;
    QCheckBox *chkCopa;
    QCheckBox *chkOlimpiada;
    QCheckBox *chkEspecial;
    QWidget *pnlDtEvento;
    TEditData *EdDataEvento;
    QWidget *PnTipoEvento;
    QComboBox *CbTipoEvento;
    // Page 5: the file's first lines, loaded by the pre-scan (no step leads
    // to it).
    TZelmGridAmostraImp *grdAmostra;
    // Page 6.
    QProgressBar *Gauge1;
    QProgressBar *Gauge4;
    // Page 7.
    QLabel *lblMnsErro;
    QCheckBox *CheckMostrRel;
    // The counters of page 7, in the order of ContadoresResumo.
    std::array<QLabel *, 17> RotulosResumo{};
    // The decision panel.
    QLabel *LbBenefJaConsta;
    QRadioButton *RBManter;
    QRadioButton *RBSubstitui;
    QRadioButton *RBComplementa;
    QCheckBox *CBTodosReg;
    QTabWidget *PageControl1;

protected:
    // Placed over its owner before each showing, so that the window system
    // is told the place with the window.
    void setVisible(bool visivel) override;

private:
    struct Indicador
    {
        QWidget *painel;
        QCheckBox *caixa;
    };

    void CriaPaginas();
    // The wizard's colours and font over its pages' controls.
    void FormCreate();
    QWidget *CriaPagina1();
    QWidget *CriaPagina4();
    QWidget *CriaPagina5();
    QWidget *CriaPagina6();
    QWidget *CriaPagina7();
    QWidget *CriaPainelDecisao();
    void CriaPassos();

    // Page 1.
    void EdArquivoChange(const QString &texto);
    void btLocalizarClick();
    void ReconheceLeiaute();
    bool ExtensaoRecusada(const QString &texto, bool avisa);

    // State 4: pre-scan and declarant data.
    void PreAnalisa();
    bool AbreDeclaracaoExistente(const QString &ano, bool especial);
    void PreencheDadosDeclarante();
    void PreparaEdicaoDeclarante(bool editavel);
    void CheckOpcoes();
    void CbAnoCalendarioChange(int indice);
    void AjustaOlimpiada();
    bool SaiDaPagina4();
    void DefineAno(const QString &ano, bool especial);

    // State 6: the passes.
    void ExecutaPassagens();
    void MostraResumoImportacao();
    void MostraAvisoErros(bool mostra);
    void FechaAnalise();
    void PreparaPassagem(QProgressBar *indicador);

    // The decision over a beneficiary already stored.
    void DecideAcaoZelmItem(const TZelmItem &atual, TZelmItem &importado, TZelmItem &consolidado);
    void MostraTotais(const TZelmItem &atual, const TZelmItem &importado, const TZelmItem &consolidado);
    void RBDecideAcaoClick();

    TColecaoZelm &m_catalogo;
    std::unique_ptr<TErros> m_erros;
    std::unique_ptr<TZelm> m_declaracao;
    std::unique_ptr<TBaseImportacao> m_base;
    std::unique_ptr<TFachadaAnalise> m_analise;
    std::unique_ptr<TFachadaImportacao> m_importacao;
    std::array<Indicador, 8> m_indicadores{};
    // A total's edit: its narrowest width and the room around its text.
    static constexpr int LarguraMinimaTotal = 40;
    static constexpr int MargemTotal = 12;
    std::array<std::array<QLineEdit *, 9>, 12> m_totais{};
    QString m_caminhoArquivo;
    QString m_primeiraLinha;
    uint8_t m_leiaute = 0;
    bool m_primeiraLinhaAusente = false;
    bool m_conflitoCnpj = false;
    Fase m_fase = FaseOciosa;
    bool m_dentroPassagem = false;
    bool m_preenchendo = false;
};

// Runs the wizard over the catalogue; true when the run was neither stopped
// nor cancelled. `mostrarRelatorio` tells whether the report is asked for,
// `rejeitados` the records rejected plus the warnings. `texto` comes back as
// it went.
bool ExecutaAssistenteImportacao(QString &texto, TColecaoZelm &colecao, bool &mostrarRelatorio,
                                 int &rejeitados);
