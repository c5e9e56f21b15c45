/*
 * Declares the page that shows income statements and answers the declaration editor through
 * IQuadroComprovante. The host sets the declaration, calls Inicia, allows generation and then
 * enters by MostraNo or by focus; Encerra lets everything go again. The setters only store their
 * value, and the page follows at the next entry or reload. The beneficiary and the two statements
 * are owned here, the declaration and its collections are not, and the controls belong to Qt's
 * parent tree.
 */
#pragma once

#include "editing/FolhasDeclaracao.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class TBeneficiarioZelm;
class TColecaoBeneficiario;
class TColecaoComprovante;
class TComprovante;
class TComprovantePF;
class TComprovantePJ;
class TContribuinte;
class TFrmPesquisarComprovante;
class TMemoComprovante;
class TTFrameRRA;
class TZelmButton;
class TZelmEdit;
class TZelmGridComprPJ;

// The "Comprovante de Rendimentos" page: beneficiary by beneficiary (those
// with items or accumulated-income rows), the income statement the
// declaration yields, read only but for the complementary-information
// memos, which are saved when left or when the user moves on.
class TFrComprovante final : public QWidget, public IQuadroComprovante
{
    Q_OBJECT

public:
    explicit TFrComprovante(QWidget *pai);
    // Defined in the .cpp because the unique_ptr members point to types that are only declared
    // here, and destroying them needs the full definitions.
    ~TFrComprovante() override;

    QWidget *Widget() override { return this; }
    // Only keeps the pointer, which is not owned; Inicia must follow before any of it is used.
    void SetDeclaracao(TZelm *declaracao) override { m_declaracao = declaracao; }
    void Inicia() override;
    void Encerra() override;
    // Stores the memos and saves; false, with the message shown and the
    // focus in the memo, for a text beyond its limits.
    bool ConfirmaEdicao() override;
    void SetGeracao(bool permitida) override { m_geracao = permitida; }
    void Atualiza() override;
    // Read once: the next FrameEnter clears it and runs Entra.
    void SetEntradaArvore(bool entrou) override { m_entradaArvore = entrou; }
    void Reposiciona() override;
    void MostraNo(int32_t codigo) override;
    void PosicionarBeneficiario(const QString &valor) override;
    bool NomePodeFocar() const override;
    void CarregaComprovante() override;

    void SalvaComprovante();
    void Entra();
    void FrameEnter();
    void BbFirstClick();
    void BbPriorClick();
    void BbNextClick();
    void BbLastClick();
    void BbCancelClick();
    void btnPesqBenClick();
    void btnImprimirComprovanteClick();
    // The statement search's choice: the beneficiary of that kind ("1" or
    // "2") and NI without check digits.
    void MostraEscolhido(const QString &tipo, const QString &base);

    TFrmPesquisarComprovante *Pesquisa() const;
    // Null before Inicia and after Encerra. The object stays the same from one beneficiary to the
    // next; its contents change.
    const TBeneficiarioZelm *Beneficiario() const { return m_beneficiario.get(); }
    // Null when no statement is loaded. The pointer is good only until the next Inicia or Encerra.
    TComprovante *ComprovanteAtual() const { return m_atual; }
    QString Titulo() const;

private:
    void Libera();
    void CriaControles();
    QWidget *CriaPessoaFisica();
    QWidget *CriaPessoaJuridica();
    QWidget *CriaVazio();
    void AssociaValores();
    void MontaBlocosRra();
    void LiberaBlocosRra();
    void AtualizaPagina();
    void AtualizaBotoes();
    void MostraVazio(QLabel *texto);
    void AtualizaIn4();
    void AtualizaArvore(bool pessoaFisica, bool pessoaJuridica);
    void Navega(void (TColecaoBeneficiario::*mover)(TContribuinte &), bool titulo);
    void Posiciona();
    void MemoDeixado();
    void DefineTitulo(const QString &titulo);

    TZelm *m_declaracao = nullptr;
    TColecaoBeneficiario *m_beneficiarios = nullptr;
    TColecaoComprovante *m_comprovantes = nullptr;
    std::unique_ptr<TBeneficiarioZelm> m_beneficiario;
    std::unique_ptr<TComprovantePF> m_pessoaFisica;
    std::unique_ptr<TComprovantePJ> m_pessoaJuridica;
    // Points at m_pessoaFisica or m_pessoaJuridica, or is null; it owns nothing, and comparing it
    // with the two tells which kind is shown.
    TComprovante *m_atual = nullptr;
    // In the order of the statement's RRA rows, at least one after an individual is loaded. The
    // blocks are also children of the scroll area's content, so whoever deletes one has to drop it
    // from here.
    std::vector<TTFrameRRA *> m_blocosRra;
    bool m_geracao = false;
    bool m_entradaArvore = false;
    // Set by PosicionarBeneficiario and cleared by the next completed CarregaComprovante.
    bool m_posicionando = false;
    // Zero stands both for no beneficiaries and for not counted yet; CarregaComprovante recounts
    // on zero.
    int32_t m_quantidade = 0;
    // This and m_ultimoNi are compared with GetBase, so they hold an NI without check digits.
    // Entra refreshes them.
    QString m_primeiroNi;
    QString m_ultimoNi;
    // The NI of the last go-to-field request.
    QString m_niPosicionado;
    QPointer<TFrmPesquisarComprovante> m_pesquisa;

    QLabel *m_pnlTitulo = nullptr;
    QLabel *m_lbNi = nullptr;
    QLabel *m_lbNome = nullptr;
    QLabel *m_lbNatureza = nullptr;
    TZelmEdit *m_edtNiBenef = nullptr;
    TZelmEdit *m_edtNomeBenef = nullptr;
    TZelmEdit *m_edtNatureza = nullptr;
    QStackedWidget *m_pgComprovante = nullptr;
    QWidget *m_rendTributaveis = nullptr;
    QWidget *m_naturezaPJ = nullptr;
    QWidget *m_comprovanteVazio = nullptr;
    QScrollArea *m_sbPessoaFisica = nullptr;
    QVBoxLayout *m_blocos = nullptr;
    // The 15 read-only values in the order they are created, which AssociaValores relies on when
    // it pairs them with the statement's fields.
    std::vector<TZelmEdit *> m_valoresPF;
    TZelmEdit *m_edtIsentoTextoOutros = nullptr;
    TMemoComprovante *m_edtInfComplPF = nullptr;
    TZelmGridComprPJ *m_grdNatRendPJ = nullptr;
    QLabel *m_label24 = nullptr;
    QLabel *m_lblObsIN4 = nullptr;
    TMemoComprovante *m_edtInfComplPJ = nullptr;
    QLabel *m_lbVazioComprovante = nullptr;
    QLabel *m_lbVazioBeneficiario = nullptr;
    QLabel *m_lbVazioNaoGerado = nullptr;
    TZelmButton *m_bbFirst = nullptr;
    TZelmButton *m_bbPrior = nullptr;
    TZelmButton *m_bbNext = nullptr;
    TZelmButton *m_bbLast = nullptr;
    TZelmButton *m_bbCancel = nullptr;
    TZelmButton *m_btnPesqBen = nullptr;
    TZelmButton *m_btnImprimirComprovante = nullptr;
};
