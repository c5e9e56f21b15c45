#pragma once

#include "editing/FolhasDeclaracao.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class Consulta;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class TAnexoFC;
class TColecaoAnexo;
class TColecaoZelmItem;
class TEditData;
class TComboCodigo;
class TZelmAnexo;
class TZelmEdit;
class TZelmCustomGrid;
class TZelmGridCompensacao;
class TZelmGridIsentos;
class TZelmGridRendimentosDeducoes;
class TZelmGridSubJudiceDeducoes;
class TZelmItem;
class Transacao;

// The editor of the declaration's items: one beneficiary under one revenue
// code within one source, with its monthly amounts. Three instances: the
// declarant's own beneficiaries (kind 0), and, with a source group above,
// funds or clubs and judicial processes (kind 1). The item shown is saved
// when the user leaves it; every save is committed at once.
class TFrBeneficiarios final : public QWidget, public IQuadroBeneficiarios
{
    Q_OBJECT

public:
    static constexpr int TipoDeclarante = 0;
    static constexpr int TipoFonte = 1;

    TFrBeneficiarios(QWidget *pai, TQuadroBeneficiarios quadro);
    ~TFrBeneficiarios() override;

    QWidget *Widget() override { return this; }
    void SetDeclaracao(TZelm *declaracao) override { m_declaracao = declaracao; }
    void SetSincronizarComprovante(bool sincronizar) override { m_sincronizarComprovante = sincronizar; }
    void Inicia(int tipo, const TPosicionarCampoEvent &posicionarCampo) override;
    void Encerra() override;
    bool ConfirmaEdicao() override;
    void MostraFicha(int32_t codigo) override;
    void LigaEventosArvore(const TEventosArvore &eventos) override { m_eventos = eventos; }
    bool TemColecaoAnexos() const override { return m_colecaoAnexo != nullptr; }
    int TipoDoAnexo(int id) override;
    void PosicionarAnexo(const QString &valor, int tipo) override;
    void PosicionarBeneficiario(const QString &valor) override;
    void RefazTelaDependeCodigo() override;
    void FrameEnter() override;
    void DefineDescricao(const QString &descricao) override;
    void RecarregaItem() override;

    // Message number of the save, 0 when saved or nothing to save.
    uint16_t SalvaZelmItem();
    // Applies the code typed in the combo to the item; 0 when applied or
    // nothing to apply, else the message refusing it.
    uint16_t AtualizaCodigo();
    void RefazTela();

    // Navigation and item buttons.
    void BbFirstClick() { Navega(Direcao::Primeiro); }
    void BbPriorClick() { Navega(Direcao::Anterior); }
    void BbNextClick() { Navega(Direcao::Proximo); }
    void BbLastClick() { Navega(Direcao::Ultimo); }
    void BbAddClick();
    void BbDeleteClick();
    void BbDesfazerClick();

    // Source group (attachment instances).
    void BbAddFundoClick();
    void BbDeleteFundoClick();
    void BbDesfazerFundoClick();
    void NavegaFonteTela(const QString &direcao);
    // Leaving the source panel: a changed or new source is stored.
    void PnIdentificacaoFundoExit();
    void DeCnpjFundoExit();
    void DeNrProcessoExit();
    void cmbTipoProcessoChange(int indice);
    void DeCpfCnpjAdvogadoExit();
    void DeNomeAdvogadoEnter();
    void BbDeleteAdvClick();
    void BbDesfazerAdvClick();
    void btnPesquisarClick();
    // Court 0-2 from a process code ("5928", "5936", "1895"), any other
    // text none.
    void AjustaCodigoProcesso(const QString &codigo);
    // Every item of the process takes the code, in one transaction: on a
    // failure none changes.
    bool TrocaCodigoProcesso(const QString &codigo);

    // The item shown and its source; for tests and the main window.
    TZelmItem *ItemAtual() const { return m_item.get(); }
    TAnexoFC *Anexo() const { return m_anexo.get(); }
    QString Contador() const;
    QString ContadorFonte() const;

    // Gives the focus to a control (to the NI edit while the focus is on
    // the item buttons), minimising first a pending-items window shown in
    // its normal state, which would cover the editor.
    void FocaControle(QWidget *controle);
    // Enter in the beneficiary's name.
    void DeNomeBenefPressEnter();

    // The check of the "Outros (especificar)" description.
    static bool TextoOutrosValido(const QString &texto);
    // The withheld column's title for a code, on one line.
    static QString TituloRetido(const QString &codigo);

    // Test hook: the next re-coding of a process fails once its items were
    // written, before anything is committed.
    static void FalhaProximaTrocaCodigo(bool falha);

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    enum class Direcao : uint8_t { Primeiro, Anterior, Proximo, Ultimo };

    void CriaFonte();
    void CriaBeneficiario();
    void CriaValores();
    void CriaAnuais();
    void LigaEventos();

    bool Processos() const { return m_quadro == TQuadroBeneficiarios::FrBeneficiariosAdv; }
    bool Fundos() const { return m_quadro == TQuadroBeneficiarios::FrBeneficiariosAnexo; }
    int32_t CentenaFicha() const;
    QString CabecalhoFixo() const;

    void IniciaItens();
    // Stops without storing anything.
    void Desliga();
    // A cell being edited goes to the item it was typed in before the
    // editor leaves that item (or loads another into it); false when its
    // text was refused (shown, and the cell keeps it).
    bool GuardaCelulaAberta();
    // The report date shown is put into the item, marked changed; true when
    // it differed from the item's.
    bool GuardaDataLaudo();
    // Every way out of the item first stores the field in hand into it (the
    // host's commit, then the code or report date it holds); false when it
    // refused, with its message shown and the focus kept.
    bool GuardaCampoEmMaos();
    std::array<TZelmCustomGrid *, 4> Grades() const;
    // The cell being edited is dropped, for the undo.
    void DescartaCelulaAberta();
    void Navega(Direcao direcao);
    void AtualizaBotoes();
    void AtualizaContador();
    void AssociaZelmItem();
    void DesassociaZelmItem();
    void AssociaValores();
    void CarregaListaCodigos();
    void MostraCodigoItem();
    void AtualizaTituloRetido();
    void MostraIsentosAnuais(bool mostra);
    // The item's state as drawn (its code, its serious-illness box) applied
    // to the tree's sheets and to the taxable grid's illness column; nothing
    // is stored. Every load and the box's click come here, so that each
    // sheet holding the item's data can be reached whichever way the item
    // was shown.
    void AplicaEstadoFichas();
    void SincronizaArvore();
    void VoltaTributaveis();
    void FocoRegra();
    void SaiNi();
    void SaiCodigo();
    void ChkMolestiaClick();
    void SaiOutros();
    // Focus flows: the entries that send the focus on, Enter and Tab.
    void LigaFoco();
    void DeCpfCnpjBenefEnter();
    void DeNomeBenefEnter();
    // Leaving the name or the number with the item's number, name and code
    // filled in runs the item's check; a refusal is shown there.
    void DeNomeBenefExit(QWidget *destino);
    void Panel2Exit(QWidget *destino);
    // Leaving the number: its lookup (the name of a beneficiary already
    // stored, the grids' columns for its kind) runs first, so that what is
    // missing is judged on the item as it now is and a click is not undone.
    void DeCpfCnpjBenefExit(QWidget *destino);
    bool NiNomeECodigo() const;
    void MostraFalhaDoItem(uint16_t codigo, QWidget *foco);
    // True the first time a refusal is met for what the number, name and
    // code hold: one input is refused once, so the focus moves a refusal
    // makes bring no further box.
    bool RecusaNova();
    void DblcCodRetEnter();
    void DblcCodRetPressEnter();
    bool DblcCodRetBeforeDropDown();
    void DblcCodRetDropDown();
    void DblcCodRetCloseUp();
    void PnChaveZelmItemEnter();
    void PCZelmItemEnter();
    void cmbTipoProcessoEnter();
    void DeCpfCnpjAdvogadoEnter();
    void chkMolestiaPressEnter(bool volta);
    void edtDataMolestiaPressEnter(bool volta);
    // Keys of the source and value controls; true when the key was taken.
    bool TeclaFonte(QObject *objeto, QKeyEvent *tecla);
    void PrimeiraGradeVisivel(bool comIsentos);
    void Timer1Timer();
    void SaiEspecificarOutros();
    void MostraErro(uint16_t codigo, const QString &argumentos, int tipo = 1);
    bool Pergunta(uint16_t codigo, const QString &argumentos, const QString &titulo = QString());

    // Source part.
    void IniciaAnexo();
    void EncerraAnexo();
    void LayoutAnexo();
    void RecarregaItens();
    // Clears the source shown, keeping a process's number kind.
    void LimpaAnexo();
    void AtualizaBotoesFonte();
    void ContaFontes();
    void NovoFonteContador();
    void MostraFonte();
    // The stored source shown again over its pending edits.
    void DesfazEdicaoFonte();
    void DefineCodigoProcesso(const QString &codigo);
    // The revenue code of the court chosen; empty while none is.
    QString CodigoJustica() const;
    int ContaFontesBanco();

    TQuadroBeneficiarios m_quadro;
    TZelm *m_declaracao = nullptr;
    int m_tipo = TipoDeclarante;
    TPosicionarCampoEvent m_posicionarCampo;
    TEventosArvore m_eventos;
    bool m_sincronizarComprovante = false;
    bool m_iniciado = false;
    bool m_navegando = false;
    bool m_mostrou292 = false;
    bool m_primeiraEntrada = true;
    // The number was left and its lookup has not run yet.
    bool m_niPorSair = false;
    bool m_adicionando = false;
    int m_posicao = 0;
    int m_total = 0;
    // The source's stored items at the last count.
    int m_gravados = 0;
    // While a navigation runs the position follows the step taken, and the
    // counter asks the database for nothing.
    bool m_posicaoDaNavegacao = false;
    // What the code list was last opened for.
    QString m_chaveLista;
    int m_posicaoFonte = -1;
    int m_totalFontes = 0;
    int m_indiceJustica = -1;

    TZelmAnexo *m_fonte = nullptr;
    TColecaoZelmItem *m_colecao = nullptr;
    std::unique_ptr<TZelmItem> m_item;
    // The item current when a new one was started: Prior returns to it.
    std::unique_ptr<TZelmItem> m_referencia;
    std::unique_ptr<TAnexoFC> m_anexo;
    std::unique_ptr<TAnexoFC> m_fonteAtual;
    std::unique_ptr<TAnexoFC> m_copia;
    TColecaoAnexo *m_colecaoAnexo = nullptr;
    QString m_codigoLembrado;
    // The number, name and code a refusal was last shown for.
    QString m_recusaMostrada;
    QString m_niAdvogadoLembrado;
    QString m_nomeAdvogadoLembrado;

    // Gives the focus back to the active control once a stored source has
    // been rebuilt.
    QTimer *m_timer1 = nullptr;
    std::unique_ptr<Transacao> m_transacaoCodigos;
    std::unique_ptr<Consulta> m_qryCodigos;

    QLabel *m_pnlDesc = nullptr;
    QGroupBox *m_grpFCProcesso = nullptr;
    QWidget *m_pnIdentificacaoFundo = nullptr;
    QWidget *m_pnlCnpjFC = nullptr;
    QWidget *m_pnlNProcesso = nullptr;
    TZelmEdit *m_deCnpjFundo = nullptr;
    TZelmEdit *m_deNomeFundo = nullptr;
    QLabel *m_lblNomeFundo = nullptr;
    TZelmEdit *m_deNrProcesso = nullptr;
    QComboBox *m_cmbTipoProcesso = nullptr;
    QGroupBox *m_grpAdvogado = nullptr;
    TZelmEdit *m_deCpfCnpjAdvogado = nullptr;
    TZelmEdit *m_deNomeAdvogado = nullptr;
    QPushButton *m_bbDeleteAdv = nullptr;
    QPushButton *m_bbDesfazerAdv = nullptr;
    QLabel *m_lblContadorFC = nullptr;
    QPushButton *m_btnPesquisar = nullptr;
    QPushButton *m_btnPrimProc = nullptr;
    QPushButton *m_btnPrevProc = nullptr;
    QPushButton *m_btnNextProc = nullptr;
    QPushButton *m_btnUltProc = nullptr;
    QPushButton *m_bbAddFundo = nullptr;
    QPushButton *m_bbDesfazerFundo = nullptr;
    QPushButton *m_bbDeleteFundo = nullptr;

    QGroupBox *m_grpBeneficiario = nullptr;
    TZelmEdit *m_deCpfCnpjBenef = nullptr;
    TZelmEdit *m_deNomeBenef = nullptr;
    TComboCodigo *m_dblcCodRet = nullptr;
    QLabel *m_descricaoCodigo = nullptr;
    QPushButton *m_bbFirst = nullptr;
    QPushButton *m_bbPrior = nullptr;
    QPushButton *m_bbNext = nullptr;
    QPushButton *m_bbLast = nullptr;
    QPushButton *m_bbAdd = nullptr;
    QPushButton *m_bbDelete = nullptr;
    QPushButton *m_bbDesfazer = nullptr;
    QPushButton *m_btnPesqBen = nullptr;
    QLabel *m_lblContador = nullptr;
    QWidget *m_pnlMolestia = nullptr;
    QWidget *m_pnlChkMolestia = nullptr;
    QWidget *m_pnlDtMolestia = nullptr;
    QCheckBox *m_chkMolestia = nullptr;
    TEditData *m_edtDataMolestia = nullptr;

    QStackedWidget *m_pcZelmItem = nullptr;
    QWidget *m_tsRendimentosTrib = nullptr;
    QWidget *m_tsCompensacao = nullptr;
    QWidget *m_tsSubJudice = nullptr;
    QWidget *m_tsRendimentosIsentos = nullptr;
    TZelmGridRendimentosDeducoes *m_dgrRendimentosDeducoes = nullptr;
    TZelmGridCompensacao *m_dgcCompensacao = nullptr;
    TZelmGridSubJudiceDeducoes *m_dgsSubJudiceDeducoes = nullptr;
    TZelmGridIsentos *m_dgsRendimentosIsentos = nullptr;

    QGroupBox *m_grpRendimentosAnuais = nullptr;
    QWidget *m_pnlLucros = nullptr;
    QWidget *m_pnlTitular = nullptr;
    QWidget *m_pnlOutros = nullptr;
    TZelmEdit *m_edtAnualLucrosDiv96 = nullptr;
    TZelmEdit *m_edtAnualTitularSocio = nullptr;
    TZelmEdit *m_edtAnualEspecificarOutros = nullptr;
    TZelmEdit *m_edtAnualOutros = nullptr;
};
