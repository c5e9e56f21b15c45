/*
 * Shows one beneficiary's income statement at a time and lets the user step, search, print and
 * edit the complementary text. Entra, Reposiciona, Navega and MostraEscolhido first move
 * m_beneficiario through the collection; CarregaComprovante then fills the individual's or the
 * company's statement, binds the controls to it and has AtualizaPagina choose the stacked page,
 * the tree nodes and the buttons. m_atual points at the statement in use, and SalvaComprovante
 * writes that one, so a move by button or search saves before the beneficiary changes.
 * SetDeclaracao has to come before Inicia, and Libera unbinds the controls before their data is
 * destroyed.
 */
#include "editing/comprovantes/FrComprovante.h"

#include "domain/comprovantes/ComprovantePF.h"
#include "domain/comprovantes/ComprovantePJ.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/declaracao/Zelm.h"
#include "domain/valores/Ni.h"
#include "editing/TransicoesFoco.h"
#include "editing/comprovantes/FrameRRA.h"
#include "editing/comprovantes/FrmPesquisarComprovante.h"
#include "editing/comprovantes/MemoComprovante.h"
#include "shell/controles/Ampulheta.h"
#include "shell/controles/ZelmButton.h"
#include "shell/controles/ZelmEdit.h"
#include "shell/controles/ZelmGridComprPJ.h"
#include "shell/impressao/DespachoImpressao.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "store/ColecaoBeneficiario.h"
#include "store/ColecaoComprovante.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
using C = TChaveArvore;

const QString TituloPadrao = QStringLiteral("Comprovante de rendimentos");
const QString NaturezaRra = QStringLiteral("Rendimentos recebidos acumuladamente");
const QString TituloInfCompl = QStringLiteral("Informações complementares");
// Sizes the company's grid in AtualizaPagina: rows times 20 plus 4, cut at AlturaMaximaGrade.
constexpr int AlturaLinhaGrade = 20;
// CriaPessoaJuridica sets the same 279 as the grid's maximum height, so the two numbers have to
// change together.
constexpr int AlturaMaximaGrade = 279;

// Texts of the company's memo heading and note by the declarant's nature.
struct TTextosIn4
{
    // UTF-8 bytes: AtualizaIn4 decodes both texts with fromUtf8, which their accented letters
    // need.
    const char *titulo;
    const char *nota;
};
// Used for nature 0, and for nature 3 when GetAdministradoraFundos holds.
const TTextosIn4 In4Art30{
    "Informações complementares - retenções de contribuições PJ para PJ - referentes aos "
    "códigos de receita na forma do art. 30, da Lei nº 10.833, de 2003.",
    "Obs: Informações complementares referentes aos códigos constantes na Lei nº "
    "10.833/2003, art. 30 devem ser informadas na ficha respectiva."};
const TTextosIn4 In4Art33{
    "Informações complementares - retenções de órgãos públicos estaduais e municipais - "
    "referentes aos códigos de receita na forma do art. 33, da Lei nº 10.833, de 2003.",
    "Obs: Informações complementares referentes aos códigos constantes na Lei nº "
    "10.833/2003, art. 33 devem ser informadas na ficha respectiva."};
// The fallback for natures that take neither of the other two, such as 3 without
// GetAdministradoraFundos.
const TTextosIn4 In4Art64{
    "Informações complementares - retenções de órgãos públicos e estatais - referentes aos "
    "códigos de receita na forma do art. 64, da Lei nº 9.430, de 1996.",
    "Obs: Informações complementares referentes aos códigos constantes na Lei nº "
    "9.430/1996, art. 64 devem ser informadas na ficha respectiva."};

// The statement nodes of the tree: the individual's four, the company's
// three.
constexpr C ChavesPessoaFisica[] = {C::mostraCompRendimentosTributaveis, C::mostraCompRendimentosIsentos,
                                    C::mostraCompTributacaoExclusiva, C::mostraCompInformacoesComplementares};

// Does nothing while no tree is registered, so the page can be built and torn down without one.
void defineChave(C chave, bool valor)
{
    IArvoreNavegacao *arvore = IArvoreNavegacao::ArvoreRegistrada();
    // Each switch rebuilds the tree: only real changes go to it.
    if (arvore != nullptr && arvore->Chave(chave) != valor)
        arvore->DefineChave(chave, valor);
}

// Kind then NI, as the statement list is ordered.
QString ordem(const QString &base)
{
    // A base of up to 9 characters counts as an individual's and a longer one as a company's.
    // "123456789" becomes "1123456789" and "123456780001" becomes "2123456780001", so a plain
    // string comparison puts every individual before every company whatever their digits.
    return (base.size() > 9 ? QStringLiteral("2") : QStringLiteral("1")) + base;
}
} // namespace

// The controls must exist before AtualizaPagina, which uses them without a null check. With
// m_geracao still false, that call leaves the page on the "not generated" text with its buttons
// disabled.
TFrComprovante::TFrComprovante(QWidget *pai) : QWidget(pai)
{
    CriaControles();
    TTransicoesFoco::Instancia().Registra(
        this, [this] { FrameEnter(); }, [this](QWidget *) { ConfirmaEdicao(); });
    AtualizaPagina();
}

// Runs while the child controls still exist: the statements are members and die before the QWidget
// base deletes its children, so the edits have to be unbound here. The tree switches are left
// alone, unlike in Encerra.
TFrComprovante::~TFrComprovante()
{
    Libera();
}

TFrmPesquisarComprovante *TFrComprovante::Pesquisa() const
{
    return m_pesquisa.data();
}

QString TFrComprovante::Titulo() const
{
    return m_pnlTitulo->text();
}

void TFrComprovante::DefineTitulo(const QString &titulo)
{
    m_pnlTitulo->setText(titulo);
}

// Starts afresh on the declaration given by SetDeclaracao: whatever the previous one left is
// released first, and generation is off again until SetGeracao allows it. Without a declaration
// the page stays released and unbound. No statement is loaded here; that waits for Entra.
void TFrComprovante::Inicia()
{
    Ampulheta ampulheta;
    Encerra();
    m_geracao = false;
    m_quantidade = 0;
    if (m_declaracao == nullptr)
        return;
    m_beneficiario = std::make_unique<TBeneficiarioZelm>(m_declaracao);
    m_beneficiarios = &m_declaracao->GetBeneficiarios();
    m_beneficiarios->SetModoSequencial(false);
    m_comprovantes = &m_declaracao->GetComprovantes();
    // The heading edits stay bound to this one object, so moving to another beneficiary changes
    // its contents and never replaces it.
    m_edtNiBenef->SetDado(m_beneficiario.get());
    m_edtNomeBenef->SetDado(&m_beneficiario->Nome());
    AtualizaPagina();
}

// Releases the declaration's data and switches off the seven statement nodes of the tree. It can
// be called again at no cost, since defineChave skips switches that are already off.
void TFrComprovante::Encerra()
{
    Libera();
    for (const C chave : ChavesPessoaFisica)
        defineChave(chave, false);
    for (const C chave : {C::mostraCompNaturezaRendimento, C::mostraCompInfCompRetencoes,
                          C::mostraCompInfCompRetencoesOrgaos})
        defineChave(chave, false);
}

// Order matters: the RRA blocks, the grid, the edits and the memos let go of the statements first,
// then m_atual, which only points at one of them, and then the objects themselves. The statements
// were built from *m_beneficiario, so they are destroyed before it. The two collections belong to
// the declaration and are only forgotten.
void TFrComprovante::Libera()
{
    // No search window outlives the declaration it reads.
    if (m_pesquisa)
        delete m_pesquisa.data();
    LiberaBlocosRra();
    m_grdNatRendPJ->SetComprovante(nullptr);
    for (TZelmEdit *edit : m_valoresPF)
        edit->SetDado(nullptr);
    for (TZelmEdit *edit : {m_edtIsentoTextoOutros, m_edtNatureza, m_edtNiBenef, m_edtNomeBenef})
        edit->SetDado(nullptr);
    m_edtInfComplPF->SetTexto(nullptr);
    m_edtInfComplPJ->SetTexto(nullptr);
    m_atual = nullptr;
    m_pessoaFisica.reset();
    m_pessoaJuridica.reset();
    m_beneficiario.reset();
    m_beneficiarios = nullptr;
    m_comprovantes = nullptr;
}

// Binds the controls to m_atual. The individual's values are bound once, because the statement
// object is reused for each beneficiary and its fields keep their addresses until Libera; a first
// edit that already has its data marks that as done. The nature and the company's controls are
// bound on each load, since other steps unbind them or their target can change.
void TFrComprovante::AssociaValores()
{
    if (m_pessoaFisica && m_atual == m_pessoaFisica.get() && m_valoresPF.front()->Dado() == nullptr) {
        TComprovantePF &pf = *m_pessoaFisica;
        // The order must match that in which CriaPessoaFisica fills m_valoresPF: five lines, then
        // seven, then three, 15 in all. Index 5, for instance, pairs Quadro4().Linha1 with
        // edt65anos. The loop below runs to the number of edits, so a new edit needs its entry
        // here at the same position.
        TDadoBasico *valores[] = {
            &pf.Quadro3().TotalLinha1, &pf.Quadro3().TotalLinha2, &pf.Quadro3().TotalLinha3,
            &pf.Quadro3().TotalLinha4, &pf.Quadro3().TotalLinha5, &pf.Quadro4().Linha1,
            &pf.Quadro4().Linha2,      &pf.Quadro4().Linha3,      &pf.Quadro4().Linha4,
            &pf.Quadro4().Linha5,      &pf.Quadro4().Linha6,      &pf.Quadro4().Linha7,
            &pf.Quadro5().Linha1,      &pf.Quadro5().Linha2,      &pf.Quadro5().TotalLinha3};
        for (size_t i = 0; i < m_valoresPF.size(); ++i)
            m_valoresPF[i]->SetDado(valores[i]);
        m_edtIsentoTextoOutros->SetDado(&pf.Quadro4().DescricaoLinha7);
        m_edtInfComplPF->SetTexto(&pf.InfoCompl());
    }
    // Bound again on each load because AtualizaPagina unbinds this edit when it shows no
    // statement. For a company it stays unbound.
    m_edtNatureza->SetDado(m_pessoaFisica && m_atual == m_pessoaFisica.get() ? &m_pessoaFisica->Natureza()
                                                                             : nullptr);
    if (m_pessoaJuridica && m_atual == m_pessoaJuridica.get()) {
        // The IN4 codes have a complementary text of their own.
        m_edtInfComplPJ->SetTexto(m_pessoaJuridica->TemIn4() ? &m_pessoaJuridica->InfoComplIn4()
                                                             : &m_pessoaJuridica->InfoCompl());
        // Gives the grid its statement back after CarregaComprovante took it away for the reload.
        m_grdNatRendPJ->SetComprovante(m_pessoaJuridica.get());
    }
}

// Deleting a block also takes it out of its parent and layout, so only the vector is left to
// clear.
void TFrComprovante::LiberaBlocosRra()
{
    for (TTFrameRRA *bloco : m_blocosRra)
        delete bloco;
    m_blocosRra.clear();
}

// The blocks already shown are filled again and only the difference in
// their number is made or taken down: building a block's widgets cost most
// of a step through the statements.
void TFrComprovante::MontaBlocosRra()
{
    // Needs m_pessoaFisica, which CarregaComprovante makes sure of before calling.
    const TQuadroListaRRA &lista = m_pessoaFisica->ListaRra();
    // Fills in a nature only when the statement has accumulated income and none was given; a text
    // already there is kept.
    if (lista.Quantidade() > 0 && m_pessoaFisica->Natureza().GetTexto().isEmpty())
        m_pessoaFisica->Natureza().SetTexto(NaturezaRra);
    // At least one block stays, shown empty when the list is. Going from 3 rows to 1 deletes two
    // blocks; going from 1 to 0 keeps the block and fills it with a null row.
    const size_t quantidade = static_cast<size_t>(std::max(lista.Quantidade(), 1));
    while (m_blocosRra.size() > quantidade) {
        delete m_blocosRra.back();
        m_blocosRra.pop_back();
    }
    while (m_blocosRra.size() < quantidade) {
        auto *bloco = new TTFrameRRA(m_sbPessoaFisica->widget());
        // The name takes the index the block is about to get, so the first one is FrameRRA0.
        bloco->setObjectName(QStringLiteral("FrameRRA%1").arg(m_blocosRra.size()));
        m_blocos->addWidget(bloco);
        m_blocosRra.push_back(bloco);
    }
    for (size_t i = 0; i < quantidade; ++i)
        m_blocosRra[i]->Preenche(lista.Quantidade() > 0 ? &lista.Item(static_cast<int>(i)) : nullptr);
}

// Loads the statement of the beneficiary m_beneficiario now holds, without saving the one shown,
// so callers that may have edits to keep save first. The kind of NI decides which object serves;
// each is created on first need and then reused. An NI that is neither CPF nor CNPJ leaves m_atual
// null, and AtualizaPagina then shows an empty page.
void TFrComprovante::CarregaComprovante()
{
    Ampulheta ampulheta;
    if (!m_beneficiario || m_comprovantes == nullptr)
        return;
    const TTipoNi tipo = m_beneficiario->GetTipo();
    if (tipo == tniCpf) {
        if (!m_pessoaFisica)
            m_pessoaFisica = std::make_unique<TComprovantePF>(*m_beneficiario);
        m_atual = m_pessoaFisica.get();
    } else if (tipo == tniCnpj) {
        if (!m_pessoaJuridica)
            m_pessoaJuridica = std::make_unique<TComprovantePJ>(*m_beneficiario);
        m_atual = m_pessoaJuridica.get();
    } else {
        m_atual = nullptr;
    }
    if (m_atual != nullptr) {
        // The grid must not read the company's statement while it is emptied and filled again;
        // AssociaValores hands it back.
        m_grdNatRendPJ->SetComprovante(nullptr);
        m_atual->Limpa();
        m_comprovantes->CarregaComprovante(*m_atual);
        if (m_atual == m_pessoaFisica.get())
            MontaBlocosRra();
        // Comes after the load and after MontaBlocosRra, which may write a default nature: neither
        // is an edit by the user, and SalvaComprovante would otherwise store the statement for
        // having been looked at.
        m_atual->SetAlterado(false);
        AssociaValores();
    }
    // A memo whose text did not change keeps what was typed unless told.
    m_edtInfComplPF->AtualizaTexto();
    m_edtInfComplPJ->AtualizaTexto();
    // Zero means either no beneficiaries or not counted yet, so it is counted before
    // AtualizaPagina decides between the empty texts.
    if (m_quantidade == 0 && m_beneficiarios != nullptr) {
        m_beneficiarios->RecalculaQuantidade();
        m_quantidade = m_beneficiarios->QuantidadeAtual();
    }
    AtualizaPagina();
    // A go-to request is used up by the load that follows it; later calls to Posiciona keep to the
    // current beneficiary.
    m_posicionando = false;
}

// Shows the empty page with one of its three texts. Null matches none of them and leaves the page
// blank.
void TFrComprovante::MostraVazio(QLabel *texto)
{
    for (QLabel *rotulo : {m_lbVazioComprovante, m_lbVazioBeneficiario, m_lbVazioNaoGerado})
        rotulo->setVisible(rotulo == texto);
    m_pgComprovante->setCurrentWidget(m_comprovanteVazio);
}

// Decides what is seen from m_geracao, m_quantidade and m_atual, in that order: not generated, no
// beneficiaries, then the statement's own page or an empty one. The two flags it works out are
// passed on to the tree, so page and nodes agree.
void TFrComprovante::AtualizaPagina()
{
    const bool admFc = m_declaracao != nullptr && m_declaracao->GetAdministradoraFundos();
    const bool advogado = m_declaracao != nullptr && m_declaracao->GetDepositariaJudicial();
    bool pessoaFisica = false;
    bool pessoaJuridica = false;
    if (!m_geracao) {
        MostraVazio(m_lbVazioNaoGerado);
    } else if (m_quantidade == 0) {
        MostraVazio(m_lbVazioBeneficiario);
        if (m_beneficiario)
            m_beneficiario->Limpa();
        // Unbound before it is cleared, so that clearing the edit cannot reach the statement's
        // nature.
        m_edtNatureza->SetDado(nullptr);
        m_edtNatureza->clear();
        m_atual = nullptr;
    } else {
        m_sbPessoaFisica->verticalScrollBar()->setValue(0);
        // A statement is shown as the declarant's own when one of its items is the declarant's.
        // For a fund administrator or a judicial depositary, any statement passes this test.
        const bool propria = m_atual != nullptr && (m_atual->TemItemDeclarante() || admFc || advogado);
        if (m_atual != nullptr && m_atual == m_pessoaFisica.get()) {
            // Accumulated income is enough by itself, even when there are no other data or no item
            // of the declarant's.
            pessoaFisica = (m_pessoaFisica->PossuiDados() && propria) || m_pessoaFisica->TemRra();
            m_lbNi->setText(QStringLiteral("CPF"));
            m_lbNome->setText(QStringLiteral("Nome"));
        } else if (m_atual != nullptr && m_atual == m_pessoaJuridica.get()) {
            m_lbNi->setText(QStringLiteral("CNPJ"));
            m_lbNome->setText(QStringLiteral("Nome empresarial"));
            // One more than QuantidadeMeses, for the heading row. With 3 that makes 4 rows and 4 *
            // 20 + 4 = 84 pixels; with 13 the 14 rows would take 284 and are cut to 279.
            const int linhas = m_pessoaJuridica->QuantidadeMeses() + 1;
            m_grdNatRendPJ->setFixedHeight(std::min(linhas * AlturaLinhaGrade + 4, AlturaMaximaGrade));
            // A declarant identified by a CPF gets no company statement, whatever data there are.
            const bool declarantePessoa =
                m_declaracao != nullptr && m_declaracao->GetNiEstabelecimento().GetTipo() == tniCpf;
            pessoaJuridica = m_pessoaJuridica->PossuiDados() && !declarantePessoa && propria;
        }
        if (pessoaFisica) {
            m_pgComprovante->setCurrentWidget(m_rendTributaveis);
        } else if (pessoaJuridica) {
            m_pgComprovante->setCurrentWidget(m_naturezaPJ);
        } else {
            // When the items all come from other sources, the page stays blank in place of saying
            // that there is no statement to issue.
            const bool deOutrasFontes = m_atual != nullptr && m_atual->QuantidadeItens() > 0 &&
                                        !m_atual->TemItemDeclarante() && !admFc && !advogado;
            MostraVazio(deOutrasFontes ? nullptr : m_lbVazioComprovante);
            m_edtNatureza->SetDado(nullptr);
            m_edtNatureza->clear();
        }
        m_edtInfComplPF->setEnabled(true);
        AtualizaIn4();
    }
    // Read back from the stack, so the nature's label and edit appear on the individual's page
    // only.
    const bool mostraNatureza = m_pgComprovante->currentWidget() == m_rendTributaveis;
    m_lbNatureza->setVisible(mostraNatureza);
    m_edtNatureza->setVisible(mostraNatureza);
    AtualizaArvore(pessoaFisica, pessoaJuridica);
    // AtualizaBotoes weighs the position among the beneficiaries, which has no meaning before
    // generation; until then every button is disabled below.
    if (m_geracao) {
        AtualizaBotoes();
        return;
    }
    for (TZelmButton *botao : {m_bbFirst, m_bbPrior, m_bbNext, m_bbLast, m_btnPesqBen, m_bbCancel})
        botao->setEnabled(false);
    m_btnImprimirComprovante->setEnabled(false);
}

// Sets the company memo's heading, hint and note. Without IN4 codes the plain heading returns and
// the note is hidden, which undoes what a previous statement may have left there.
void TFrComprovante::AtualizaIn4()
{
    const bool in4 = m_pessoaJuridica && m_atual == m_pessoaJuridica.get() && m_pessoaJuridica->TemIn4();
    m_lblObsIN4->setVisible(in4);
    if (!in4) {
        m_label24->setText(TituloInfCompl);
        m_edtInfComplPJ->setToolTip(TituloInfCompl);
        return;
    }
    // Read without a null check: a company statement exists only after Inicia found a declaration,
    // so that declaration has to stay set until Encerra.
    const uint8_t natureza = m_declaracao->GetCodigoNatureza();
    // Nature 0 takes art. 30, and so does 3 for a fund administrator; 2 takes art. 33; the rest, 3
    // without fund administration included, takes art. 64. AtualizaArvore repeats the art. 30 test
    // and has to stay in step with this one.
    const TTextosIn4 &textos = natureza == 0 || (natureza == 3 && m_declaracao->GetAdministradoraFundos())
                                   ? In4Art30
                               : natureza == 2 ? In4Art33
                                               : In4Art64;
    m_label24->setText(QString::fromUtf8(textos.titulo));
    m_edtInfComplPJ->setToolTip(QString::fromUtf8(textos.titulo));
    m_lblObsIN4->setText(QString::fromUtf8(textos.nota));
}

// The tree offers the nodes of the statement shown: the individual's
// sections, or the company's lines with the node of its IN4 retentions.
void TFrComprovante::AtualizaArvore(bool pessoaFisica, bool pessoaJuridica)
{
    // Without a beneficiary there is no declaration in use, and Encerra has already switched the
    // nodes off.
    if (!m_beneficiario)
        return;
    for (const C chave : ChavesPessoaFisica)
        defineChave(chave, pessoaFisica);
    const bool in4 = pessoaJuridica && m_pessoaJuridica->TemIn4();
    const uint8_t natureza = m_declaracao->GetCodigoNatureza();
    const bool art30 = natureza == 0 || (natureza == 3 && m_declaracao->GetAdministradoraFundos());
    defineChave(C::mostraCompNaturezaRendimento, pessoaJuridica);
    // At most one of the two retention nodes is on. Art. 33 and art. 64 share the second: nature 2
    // with IN4 codes switches on mostraCompInfCompRetencoesOrgaos.
    defineChave(C::mostraCompInfCompRetencoes, in4 && art30);
    defineChave(C::mostraCompInfCompRetencoesOrgaos, in4 && !art30);
}

// Enables everything, then takes back what the position rules out. On the first beneficiary the
// two backward buttons go off, on the last the two forward ones, and with a single beneficiary all
// four do. The limits are those Entra last read.
void TFrComprovante::AtualizaBotoes()
{
    const QString base = m_beneficiario ? m_beneficiario->GetBase() : QString();
    for (TZelmButton *botao : {m_bbFirst, m_bbPrior, m_bbNext, m_bbLast, m_btnPesqBen, m_bbCancel})
        botao->setEnabled(true);
    m_bbFirst->setEnabled(base != m_primeiroNi);
    m_bbPrior->setEnabled(base != m_primeiroNi);
    m_bbNext->setEnabled(base != m_ultimoNi);
    m_bbLast->setEnabled(base != m_ultimoNi);
    if (m_quantidade == 0) {
        m_btnPesqBen->setEnabled(false);
        m_bbCancel->setEnabled(false);
    }
    // Printing goes by the NI, so it needs one even when other buttons are on.
    m_btnImprimirComprovante->setEnabled(m_beneficiario && !m_beneficiario->GetNi().isEmpty());
}

// The shared path of the four movement buttons; `mover` is the collection's method that changes
// *m_beneficiario in place. With `titulo` the heading loses the section name MostraNo may have
// added.
void TFrComprovante::Navega(void (TColecaoBeneficiario::*mover)(TContribuinte &), bool titulo)
{
    if (m_beneficiarios == nullptr || !m_beneficiario)
        return;
    // Has to come before the move: the load that follows empties the statement object, and with it
    // any change not yet stored.
    SalvaComprovante();
    (m_beneficiarios->*mover)(*m_beneficiario);
    CarregaComprovante();
    AtualizaBotoes();
    if (titulo)
        DefineTitulo(TituloPadrao);
}

void TFrComprovante::BbFirstClick()
{
    Navega(&TColecaoBeneficiario::PrimeiroRra, true);
}

void TFrComprovante::BbPriorClick()
{
    Navega(&TColecaoBeneficiario::AnteriorRra, true);
}

void TFrComprovante::BbNextClick()
{
    Navega(&TColecaoBeneficiario::ProximoRra, true);
}

void TFrComprovante::BbLastClick()
{
    // Passes false, so the heading stays as it was, section name included.
    Navega(&TColecaoBeneficiario::UltimoRra, false);
}

// Throws away what was typed since the last save by loading the statement again, so it does not
// save first as the movements do. Text already stored when a memo was left is not undone.
void TFrComprovante::BbCancelClick()
{
    QWidget *pagina = m_pgComprovante->currentWidget();
    // The documents must no longer count as edited when the reload refreshes the memos.
    for (TMemoComprovante *memo : {m_edtInfComplPF, m_edtInfComplPJ})
        memo->document()->setModified(false);
    CarregaComprovante();
    // The reload chooses a page anew. The user is put back on the one from before, unless the
    // reload found nothing to show.
    if (m_pgComprovante->currentWidget() != m_comprovanteVazio)
        m_pgComprovante->setCurrentWidget(pagina);
}

// Stores m_atual if it was altered. A memo without a bound text is skipped, and so is one whose
// text exceeds its limits: that text stays on screen without entering the statement, while the
// rest is still saved.
void TFrComprovante::SalvaComprovante()
{
    if (m_atual == nullptr || m_comprovantes == nullptr)
        return;
    for (TMemoComprovante *memo : {m_edtInfComplPF, m_edtInfComplPJ})
        if (memo->Texto() != nullptr && memo->Excesso().isEmpty())
            memo->ConfirmaEdicao();
    if (!m_atual->Alterado())
        return;
    m_comprovantes->SalvaComprovante(*m_atual);
    m_atual->SetAlterado(false);
}

bool TFrComprovante::ConfirmaEdicao()
{
    // isVisibleTo looks only at visibility within this page: a memo on a hidden stack page is
    // passed over, yet the check still works while the whole page is not on screen. The first memo
    // that fails stops everything before the save.
    for (TMemoComprovante *memo : {m_edtInfComplPF, m_edtInfComplPJ})
        if (memo->Texto() != nullptr && memo->isVisibleTo(this) && !memo->ConfirmaLimites())
            return false;
    SalvaComprovante();
    return true;
}

void TFrComprovante::MemoDeixado()
{
    if (m_atual == nullptr)
        return;
    // Marked by hand because SalvaComprovante skips statements that are not flagged as altered.
    m_atual->SetAlterado(true);
    SalvaComprovante();
}

// Chooses the beneficiary without loading the statement; CarregaComprovante has to follow. A
// pending go-to request wins, then an empty NI starts at the first beneficiary, and otherwise the
// current one is kept where possible.
void TFrComprovante::Posiciona()
{
    if (m_beneficiarios == nullptr || !m_beneficiario)
        return;
    if (m_posicionando && !m_niPosicionado.isEmpty()) {
        m_beneficiario->SetNiTolerante(m_niPosicionado);
        m_beneficiarios->CarregaBeneficiario(*m_beneficiario);
        m_beneficiarios->PosicionaRra(*m_beneficiario);
    } else if (m_beneficiario->GetNi().isEmpty()) {
        m_beneficiarios->PrimeiroRra(*m_beneficiario);
    } else if (m_beneficiarios->TemLancamentos() || m_ultimoNi.isEmpty() ||
               ordem(m_beneficiario->GetBase()) <= ordem(m_ultimoNi)) {
        // Stays, or goes to the next one that has a statement.
        m_beneficiarios->PosicionaRra(*m_beneficiario);
    } else {
        m_beneficiarios->UltimoRra(*m_beneficiario);
    }
}

// Enters the page from the tree. Limits and count are read before Posiciona and CarregaComprovante
// because both rely on them: one compares with m_ultimoNi, the other picks the empty text by
// m_quantidade.
void TFrComprovante::Entra()
{
    if (!m_geracao) {
        m_quantidade = 0;
        AtualizaPagina();
        return;
    }
    if (m_beneficiarios == nullptr)
        return;
    Ampulheta ampulheta;
    m_primeiroNi = m_beneficiarios->NiExtremo(true);
    m_ultimoNi = m_beneficiarios->NiExtremo(false);
    m_beneficiarios->RecalculaQuantidade();
    m_quantidade = m_beneficiarios->QuantidadeAtual();
    Posiciona();
    CarregaComprovante();
    m_quantidade = m_beneficiarios->QuantidadeAtual();
    AtualizaBotoes();
    m_rendTributaveis->setEnabled(true);
    m_edtInfComplPF->setEnabled(true);
}

void TFrComprovante::Atualiza()
{
    if (m_beneficiarios != nullptr)
        m_beneficiarios->Atualiza();
}

// Unlike Entra, it neither reads the first and last NI again nor recounts first. The final
// AtualizaPagina also covers the case in which nothing has been generated.
void TFrComprovante::Reposiciona()
{
    if (m_geracao && m_beneficiarios != nullptr) {
        Posiciona();
        CarregaComprovante();
        AtualizaBotoes();
    }
    AtualizaPagina();
}

// Answers a tree node by its code. Only 700 loads anything; the others change the heading, and 705
// also brings up the company's page if a company's statement is current. Unlisted codes change
// nothing.
void TFrComprovante::MostraNo(int32_t codigo)
{
    switch (codigo) {
    case 700:
        DefineTitulo(TituloPadrao);
        Entra();
        break;
    case 701:
        DefineTitulo(TituloPadrao + QStringLiteral(" - Rendimentos tributáveis"));
        break;
    case 705:
        DefineTitulo(TituloPadrao + QStringLiteral(" - Natureza do rendimento"));
        if (m_atual != nullptr && m_atual == m_pessoaJuridica.get())
            m_pgComprovante->setCurrentWidget(m_naturezaPJ);
        break;
    case 707:
        DefineTitulo(TituloPadrao +
                     QStringLiteral(" - Inf. complementares - Retenções órgãos públicos e estatais"));
        break;
    default:
        break;
    }
}

// Remembers the request before checking for data, so that one arriving before Inicia is still
// honoured by the next Posiciona. With data present it moves m_beneficiario at once but leaves the
// old statement on screen until a load follows.
void TFrComprovante::PosicionarBeneficiario(const QString &valor)
{
    m_posicionando = true;
    m_niPosicionado = TNi::RemoveSeparadores(valor);
    if (m_beneficiarios == nullptr || !m_beneficiario)
        return;
    m_beneficiario->SetNiTolerante(m_niPosicionado);
    m_beneficiarios->CarregaBeneficiario(*m_beneficiario);
    m_beneficiarios->PosicionaRra(*m_beneficiario);
    for (TZelmButton *botao : {m_bbFirst, m_bbPrior, m_bbNext, m_bbLast, m_btnPesqBen, m_bbCancel})
        botao->setEnabled(true);
}

bool TFrComprovante::NomePodeFocar() const
{
    // isVisible also needs every ancestor shown, so this is false while the page itself is hidden.
    return m_edtNomeBenef->isVisible() && m_edtNomeBenef->isEnabled();
}

void TFrComprovante::FrameEnter()
{
    defineChave(C::mostraCompRendimentosTributaveis, m_pgComprovante->currentWidget() != m_naturezaPJ);
    for (TMemoComprovante *memo : {m_edtInfComplPF, m_edtInfComplPJ})
        memo->setEnabled(true);
    // Setting the flag buys one Entra: it is cleared first, so later focus changes within the page
    // do not reload the statement.
    if (m_entradaArvore) {
        m_entradaArvore = false;
        Entra();
    }
}

void TFrComprovante::btnPesqBenClick()
{
    if (m_declaracao == nullptr)
        return;
    // One search window at a time. The guarded pointer turns null when the window is destroyed,
    // and the next click then makes a new one.
    if (m_pesquisa) {
        m_pesquisa->raise();
        m_pesquisa->activateWindow();
        return;
    }
    m_pesquisa = new TFrmPesquisarComprovante(this);
    m_pesquisa->Inicia(*m_declaracao,
                       [this](const QString &tipo, const QString &base) { MostraEscolhido(tipo, base); });
    m_pesquisa->show();
}

// Saves the statement being left, then rebuilds the full number from the search's row. Kind "2" is
// padded with zeros to 12 digits and any other to 9, so "1234567" of kind "1" becomes "001234567"
// before its check digits are added.
void TFrComprovante::MostraEscolhido(const QString &tipo, const QString &base)
{
    if (m_beneficiarios == nullptr || !m_beneficiario)
        return;
    SalvaComprovante();
    m_beneficiario->Limpa();
    // The row's base with its own check digits: a number of its kind.
    const QString numero = base.trimmed().rightJustified(tipo == u"2" ? 12 : 9, QLatin1Char('0'));
    m_beneficiario->SetNiTolerante(numero + TNi::CalculaDigitosNi(numero));
    m_beneficiarios->CarregaBeneficiario(*m_beneficiario);
    m_beneficiarios->PosicionaRra(*m_beneficiario);
    CarregaComprovante();
    AtualizaBotoes();
}

void TFrComprovante::btnImprimirComprovanteClick()
{
    if (m_declaracao == nullptr || !m_beneficiario)
        return;
    // Stored first, so that the memo texts just typed are in the declaration the report receives.
    SalvaComprovante();
    ServicosPrincipal().Relatorios().ImprimeComprovantes(*m_declaracao, m_beneficiario->GetNiFormatado(),
                                                         true);
}
