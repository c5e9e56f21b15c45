#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

class QWidget;
class TColecaoZelm;
class TZelm;

// The go-to-field callback: the key of the item's source, the beneficiary's
// number (or the key of the record to find) and the field code 0 to 60 that
// the verification rows and the error objects carry.
using TPosicionarCampoEvent = std::function<void(const QString &Id, const QString &Valor, uint8_t Codigo)>;

// Pages of the declaration frame, by their component names.
enum class TPaginaDeclaracao : uint8_t {
    TsInformacoes,
    tsResponsavel,
    TsBeneficiariosZelm,
    TsFundos,
    TsAdvogado,
    tsRemessa,
    TsResumo,
    TsComprovante,
    tsPlanoSaude,
    tsRraDeclarante,
    tsRraJustica,
};
QString NomePagina(TPaginaDeclaracao pagina);

// The three beneficiary frames: the declarant's, funds and clubs, judicial
// processes.
enum class TQuadroBeneficiarios : uint8_t { FrBeneficiariosZelm, FrBeneficiariosAnexo, FrBeneficiariosAdv };
QString NomeQuadro(TQuadroBeneficiarios quadro);

// What the editing layer reports to the main window so that the navigation
// tree follows the revenue code and illness option being edited.
struct TEventosArvore
{
    std::function<void(bool, bool)> MudouCdRetencaoBDEC;
    std::function<void(bool, bool)> MudouCdRetencaoBFC;
    std::function<void(bool, bool)> MudouCdRetencaoBPROC;
    std::function<void(bool)> MudouOpcaoMolestia;
    std::function<void(bool)> MudouOpcaoMolestiaPROC;
    std::function<void(bool)> MudouOpcaoMolestiaAnexo;
};

// The declaration frame as the main window sees it: it fills the client
// area while a declaration is open. The editing layer implements it.
class IQuadroDeclaracao
{
public:
    virtual ~IQuadroDeclaracao() = default;

    virtual QWidget *Widget() = 0;
    virtual void Inicia(const TPosicionarCampoEvent &posicionarCampo, QWidget *principal) = 0;
    virtual void Encerra() = 0;
    virtual void SetDeclaracao(TZelm *declaracao) = 0;
    virtual void SetColecao(TColecaoZelm *colecao) = 0;
    virtual void AtualizaColecao() = 0;
    virtual void SetSincronizarComprovante(bool sincronizar) = 0;
    virtual void OcultaAbas() = 0;
    virtual void LigaEventosArvore(const TEventosArvore &eventos) = 0;
    // What the frame runs after its page changed.
    virtual void LigaMudancaPagina(const std::function<void()> &aoMudar) = 0;
    // Commits the field being edited; false leaves the focus on a refused
    // value, whose message was shown.
    virtual bool ConfirmaEdicao() = 0;
    virtual bool ConfirmaEdicaoBeneficiarios(TQuadroBeneficiarios quadro) = 0;
    virtual bool ConfirmaEdicaoComprovante() = 0;
    // Commits the record of the sheet shown (every kind of sheet that holds
    // one), as a change of sheet asks it; false when refused, its one
    // message shown and the focus on the field concerned.
    virtual bool ConfirmaFolhaAtual() = 0;

    virtual TPaginaDeclaracao PaginaAtiva() const = 0;
    virtual void SelecionaPagina(TPaginaDeclaracao pagina) = 0;
    // The page before the active one among those whose tab is shown.
    virtual void SelecionaPaginaAnterior() = 0;
    virtual void SetContextoAjudaPaginas(int32_t contexto) = 0;
    // Focuses a control of the frame when it can take the focus; `pagina`
    // (empty for none) is the inner page selected first. False when the
    // control could not take it.
    virtual bool Foca(const QString &quadro, const QString &pagina, const QString &controle) = 0;
    // Object name of the frame's focused control; empty for none.
    virtual QString ControleAtivo() const = 0;

    // Beneficiary frames. A source frame without its source collection
    // answers false to TemColecaoAnexos.
    virtual bool TemColecaoAnexos(TQuadroBeneficiarios quadro) const = 0;
    virtual int TipoDoAnexo(TQuadroBeneficiarios quadro, int id) = 0;
    virtual void PosicionarAnexo(TQuadroBeneficiarios quadro, const QString &valor, int tipo) = 0;
    virtual void PosicionarBeneficiario(TQuadroBeneficiarios quadro, const QString &valor) = 0;
    virtual void RefazTelaDependeCodigo(TQuadroBeneficiarios quadro) = 0;
    virtual void FrameEnter(TQuadroBeneficiarios quadro) = 0;

    // Income-statement frame.
    virtual void PosicionarBeneficiarioComprovante(const QString &valor) = 0;
    virtual bool NomeComprovantePodeFocar() const = 0;
    virtual void CarregaComprovante() = 0;

    // Annex sheets.
    virtual void PosicionarRemessa(const QString &id, const QString &codigo, const QString &valor) = 0;
    virtual void PosicionarPlanoSaude(const QString &id, const QString &codigo, const QString &valor) = 0;
    virtual void PosicionarRra(const QString &id, const QString &valor, uint8_t codigo) = 0;

    // The optional pages: funds and clubs, judicial processes, income
    // statement.
    virtual void MostraFundos(bool mostra) = 0;
    virtual void MostraProcessos(bool mostra) = 0;
    virtual void MostraComprovante(bool mostra) = 0;
    virtual bool FundosMostrados() const = 0;
    virtual bool ProcessosMostrados() const = 0;
    virtual bool ComprovanteMostrado() const = 0;
    // Shows the sheet of a tree node code; FichaAtual is the code last shown.
    virtual void MostraFicha(int32_t codigo) = 0;
    virtual int32_t FichaAtual() const = 0;
    // The header panel of a beneficiary frame.
    virtual void DefineDescricao(TQuadroBeneficiarios quadro, const QString &descricao) = 0;
};

// The switches of the navigation tree, each rebuilding the part of the tree
// it governs when it changes.
enum class TChaveArvore : uint8_t {
    mostraFC,
    mostraPlanoSaude,
    mostraProcesso,
    mostraDERC,
    mostraRemessa,
    mostraExpandido,
    mostraCompensacaoExigibilidade,
    mostraCompensacaoExigibilidadeFC,
    mostraCompensacaoExigibilidadeProc,
    mostraRendimentosIsentos,
    mostraRendimentosIsentosFC,
    mostraRendimentosIsentosProc,
    mostraMolestia,
    mostraMolestiaProc,
    mostraMolestiaAnexo,
    mostraComprovante,
    mostraCompRendimentosTributaveis,
    mostraCompRendimentosIsentos,
    mostraCompTributacaoExclusiva,
    mostraCompInformacoesComplementares,
    mostraCompNaturezaRendimento,
    mostraCompInfCompRetencoes,
    mostraCompInfCompRetencoesOrgaos,
};
inline constexpr size_t QuantidadeChavesArvore = 24;

// What the main window does on the tree: a click is first asked whether it
// may go on (false abandons it before anything changes); entering the tree,
// or clicking a node while the tree has the focus, shows the node's sheet.
struct TEventosNavegacao
{
    std::function<bool()> PodeClicar;
    std::function<void()> Entrou;
    std::function<void()> Clicou;
};

// The navigation tree of the main window's left column.
class IArvoreNavegacao
{
public:
    virtual ~IArvoreNavegacao() = default;
    virtual QWidget *Widget() = 0;
    virtual bool Chave(TChaveArvore chave) const = 0;
    virtual void DefineChave(TChaveArvore chave, bool valor) = 0;
    // Selects the first node of that code, firing no event, and answers the
    // description of the last sheet so selected.
    virtual QString SelecionaFicha(int16_t codigo) = 0;
    // Code of the selected node; -1 when none is.
    virtual int32_t NoSelecionado() const = 0;
    virtual void LigaEventos(const TEventosNavegacao &eventos) = 0;

    // The one tree the editing frames reach; the main window registers its
    // own.
    static void RegistraArvore(IArvoreNavegacao *arvore);
    static IArvoreNavegacao *ArvoreRegistrada();
};
