#pragma once

#include "shell/principal/QuadroDeclaracao.h"

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QSplitter;
class QStackedWidget;
class TColecaoZelm;
class TDespachoImpressao;
class TErros;
class TMenusPrincipal;
class TZelm;
struct TEstadoMenus;

// The program's single main window. It owns the current declaration and the
// catalogue collection, opens and closes declarations into the declaration
// frame, lets windows open through the gatekeeper, and runs the start-up
// checks, the opening sequence and the exit sequence.
class TZelm2016 : public QMainWindow
{
    Q_OBJECT

public:
    // Ends the work as leaving the program does, with no question: the
    // field being edited is stored when it passes its check and dropped
    // when not, with no message, then the declaration is closed as on exit
    // and every connection is let go. For an end the system asked for (a
    // signal). Whatever fails, the rest still runs; false when something
    // could not be stored.
    bool EncerraSemPerguntar();
    // Runs the start-up checks; afterwards the program entry reads the
    // process flags to decide whether to go on.
    explicit TZelm2016(QWidget *pai = nullptr);
    ~TZelm2016() override;

    // The one main window while it exists: windows that commands open are
    // owned by it.
    static TZelm2016 *Instancia();

    // Opening sequence: what's-new window, backup notice, start dialog and
    // the opening of the chosen declaration.
    void AbrirDialogoInicial();

    // Current declaration and catalogue, each created on first use.
    TZelm &DeclaracaoAtual();
    TColecaoZelm &ColecaoCatalogo();
    bool AbrirDeclaracao();
    // Passes the gate first: while it refuses nothing is closed and the
    // answer is false. Past it, false when a tool window refused to close;
    // the declaration is closed anyway.
    bool FecharDeclaracao();
    // The one gate before the open declaration's edits are left: every way
    // out of it (the commands that close it, Fechar, Sair, the window's
    // close, a signal) and every window the gatekeeper commits for pass it.
    // It commits the field in hand, a text refused at an earlier try and
    // still shown included, then every sheet, once in a try: later calls in
    // the same try get the same answer with no second commit nor message.
    // False when refused, its message shown and the focus back in the field.
    bool ConfirmaSaidaDeclaracao();
    void FecharColecoes();
    // The declaration database leaves; errors are ignored.
    static void DesconectaDeclaracao();
    bool DeclaracaoAberta() const { return m_declaracaoAberta; }
    int32_t TipoPesquisa() const { return m_tipoPesquisa; }

    // The go-to-field callback.
    void PosicionarCampo(const QString &Id, const QString &Valor, uint8_t Codigo);
    TPosicionarCampoEvent EventoPosicionarCampo();

    // The gatekeeper: whether the window of this fixed name may open now.
    bool PodeAbrirForm(QObject *Sender, const QString &Nome);
    // The check run before every command; false stops the command.
    bool ConfirmaPaginaAtual();
    // Asked by every change of sheet (the tree, Alt+letter, the jumps of
    // the pending items and of the search): the sheet in hand commits its
    // record, or refuses with its one message and the change is abandoned.
    bool ConfirmaTrocaDeFolha();
    bool IgnoraProximoComando() const { return m_ignoraProximoComando; }
    // True once, after a failed commit of the declarant's beneficiary page
    // by the check of the command that asks.
    bool ConsomeIgnoraProximoComando();

    // Caption, year label and the state of the commands.
    void atualizaMenus();
    // What the commands' enabling depends on, now.
    TEstadoMenus EstadoMenus();
    TMenusPrincipal &Menus() { return *m_menus; }
    // The declaration frame shows its income-statement page.
    bool ComprovanteMostrado() const { return m_comprovanteMostrado; }

    // The search window for a kind of search; the beneficiary frames' search
    // buttons call it with their own kind.
    void PesquisarBeneficiarios(int32_t tipo);
    // The print dispatcher, for the kind the print entry chose.
    void MiImprimirClick();
    // The tree's switches from the declaration's flags.
    void AtualizaArvore();
    // After the declaration frame changed its page: help context, summary
    // brought up to date, focus on the page's first field.
    void FrDeclaracaoChange();
    // The tree: entering it shows the selected node's sheet; a click first
    // commits the active page and is abandoned when the page refuses; its
    // width stays within its limits.
    void tkrotrArvoreEnter();
    bool tkrotrArvoreClick();
    void tkrotrArvoreResize();

    IQuadroDeclaracao &Quadro() { return *m_quadro; }
    IArvoreNavegacao &Arvore() { return *m_arvore; }

    // The short date format the program needs, compared without case.
    static bool FormatoDataValido(const QString &formato);
    // Shows an error that no handler caught; the program goes on.
    static void ExibeExcecao(const std::exception &excecao);

protected:
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CriaComponentes();
    void CriaAcoes();
    void LigaComandos();
    // The work of a command that follows the busy flag, after the focus left
    // the field being edited.
    void ExecutaComando(const std::function<void()> &trabalho);
    // A command of the menus: the check, then the command.
    void ExecutaAcao(const std::function<void()> &comando);
    // The field in hand is committed and the focus leaves it, for a command
    // that opens a window; false when it refused, the focus staying there.
    bool SaiDoCampo();
    // The declaration closed through the gate for a command that goes on
    // without it: true when none is open afterwards, even though a tool
    // window refused to close.
    bool DeixaDeclaracao();
    // The close itself, past the gate.
    bool EncerraDeclaracao();

    // One try of the user's to leave what is being edited: a command from
    // its check on, or the window's close. The gate answers once in it.
    class TTentativa
    {
    public:
        explicit TTentativa(TZelm2016 &janela);
        ~TTentativa();
        TTentativa(const TTentativa &) = delete;
        TTentativa &operator=(const TTentativa &) = delete;

    private:
        TZelm2016 &m_janela;
    };
    // A refusal in the try under way: the gate answers it again, silently.
    void RecusaNaTentativa();
    void FormCreate();
    bool VerificaFormatoRegional();
    void LeConfiguracao();
    void EscreveConfiguracaoFirebird();
    void VerificaExistenciaBancos();
    void VerificaCopiaDeSeguranca();
    bool FormCloseQuery();
    void FormClose();
    void MostraDeclaracao(bool aberta);
    void LigaEventosArvore();
    void MudaChave(TChaveArvore chave, bool valor);
    // "Switch" of the go-to-field table: leaving the income-statement page
    // only when its edits commit.
    bool TrocaPagina(TPaginaDeclaracao pagina);
    bool PaginaMostrada(TPaginaDeclaracao pagina) const;
    void DespachaCampo(const QString &Id, const QString &Valor, uint8_t Codigo, bool temFontes, int tipo);
    // Selects the tree's node of the sheet a go-to-field showed.
    void SegueFichaNaArvore(int16_t ficha);
    void PosicionarFonte(TQuadroBeneficiarios quadro, int tipo, const QString &Id, const QString &Valor,
                         uint8_t Codigo);
    void PosicionarProcesso(TQuadroBeneficiarios quadro, int tipo, const QString &Id, const QString &Valor,
                            uint8_t Codigo);
    void PosicionarDeclarante(const QString &Valor, uint8_t Codigo);

    // Commands of the menus.
    void MiNovaClick();
    void MiAbrirClick();
    void MiExcluirClick();
    void MiImportarClick(bool anosAnteriores);
    void MiConfigurarImpressoraClick();
    void MiVerificarPendenciasClick();
    void MiGravarQvhClick();
    void MiTransmitirviaInternetClick();
    void MiPesquisarClick();
    void MiResumoClick();
    void MiCalculadoraClick();
    void MiReparaBancodeDadosClick();
    void MiGravarCopiaClick();
    void MiRestaurarCopiaClick();
    void ActAlteraExecute();
    // Gives the declaration's data the file name of its new number when
    // saving under that number attached a fresh file.
    void RenomeiaArquivoDeclaracao();
    void MiIndexadorClick();
    void MiConteudoClick();
    void MostraContextoAjuda(int32_t contexto);

    // Declared before the declaration, which refers to it, so that the
    // declaration goes first.
    std::unique_ptr<TErros> m_errosDeclaracao;
    std::unique_ptr<TZelm> m_declaracao;
    std::unique_ptr<TColecaoZelm> m_catalogo;
    bool m_declaracaoAberta = false;
    int32_t m_tipoPesquisa = 0;
    bool m_ignoraProximoComando = false;
    int m_tentativas = 0;
    // The gate's answer in the try under way.
    std::optional<bool> m_respostaPortao;

    QLabel *m_lbAnoRet = nullptr;
    QStackedWidget *m_corpo = nullptr;
    QWidget *m_panelImg = nullptr;
    QSplitter *m_splDivisor = nullptr;
    std::unique_ptr<IArvoreNavegacao> m_arvore;
    std::unique_ptr<IQuadroDeclaracao> m_quadro;

    bool m_comprovanteMostrado = true;
    bool m_ajustandoArvore = false;

    TMenusPrincipal *m_menus = nullptr;
    std::unique_ptr<TDespachoImpressao> m_despacho;
};
