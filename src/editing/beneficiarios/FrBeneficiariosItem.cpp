/*
 * Edits one beneficiary item at a time: a single working item is bound to the edits and grids, and
 * its contents are replaced as the user moves, adds, deletes or undoes. Inicia picks the source,
 * IniciaItens builds and binds the item, and Desliga takes everything down. Navigation and
 * confirmation first close the open grid cell, then commit the field in focus, then save, because
 * each step feeds the next. The changed flags of the item and of its beneficiary decide whether a
 * save happens, so loads clear both. Position and totals are shared by navigation, the counter and
 * the buttons.
 */
#include "domain/declaracao/AnexoFC.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "editing/beneficiarios/ComboCodigo.h"
#include "editing/beneficiarios/FrBeneficiarios.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/EditData.h"
#include "shell/controles/RegraSaida.h"
#include "shell/controles/ZelmCustomGrid.h"
#include "shell/controles/ZelmEdit.h"
#include "shell/controles/ZelmGridMeses.h"
#include "shell/controles/ZelmGridMesesDeducoes.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/EditControleAtivo.h"
#include "store/ColecaoAnexo.h"
#include "store/ColecaoZelmItem.h"
#include "store/Consulta.h"
#include "store/fb/Transacao.h"

#include <QApplication>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>

namespace {
constexpr uint16_t MensagemExclusao = 13;
constexpr uint16_t MensagemNome = 194;
constexpr uint16_t MensagemCodigoObrigatorio = 234;
constexpr uint16_t MensagemDuplicado = 48;
constexpr int32_t ContextoMeses = 50600;
constexpr int32_t RespostaSim = 6;

// Both ends count: entre(r, 34, 36) accepts 34, 35 and 36.
bool entre(uint16_t valor, uint16_t primeiro, uint16_t ultimo)
{
    return valor >= primeiro && valor <= ultimo;
}

// toInt gives 0 for empty or non-numeric text, so a key not yet assigned becomes 0 in the count
// and position calls.
int32_t inteiro(const QString &texto)
{
    return texto.toInt();
}

// The tree's statement nodes, hidden once the declarant has no item left.
void LimpaArvoreComprovante()
{
    IArvoreNavegacao *arvore = IArvoreNavegacao::ArvoreRegistrada();
    if (arvore == nullptr)
        return;
    using C = TChaveArvore;
    for (const C chave : {C::mostraCompRendimentosTributaveis, C::mostraCompRendimentosIsentos,
                          C::mostraCompTributacaoExclusiva, C::mostraCompInformacoesComplementares,
                          C::mostraCompNaturezaRendimento, C::mostraCompInfCompRetencoes,
                          C::mostraCompInfCompRetencoesOrgaos})
        arvore->DefineChave(chave, false);
}
} // namespace

// May be called again without Encerra, since a running session is taken down first. With TipoFonte
// the annex is prepared by IniciaAnexo and LayoutAnexo; otherwise the declaration itself is the
// source and the items start at once.
void TFrBeneficiarios::Inicia(int tipo, const TPosicionarCampoEvent &posicionarCampo)
{
    // This must come before m_tipo is replaced: Desliga tests the old type to know whether there
    // is an annex to end. A cell still being typed is discarded on this path; Encerra is the one
    // that tries to keep it.
    if (m_iniciado)
        Desliga();
    m_primeiraEntrada = true;
    m_mostrou292 = false;
    m_navegando = false;
    m_tipo = tipo;
    m_posicionarCampo = posicionarCampo;
    m_iniciado = true;
    // The lower limit is a null date and the upper one is the last day of the calendar year: for
    // 2020, 31/12/2020.
    if (m_declaracao != nullptr)
        m_edtDataMolestia->SetLimites(QDate(), QDate(m_declaracao->GetAnoCalendario().toInt(), 12, 31));
    // For processes the code comes from the court, as in IniciaItens, and is not typed, so the
    // combo's edit is made read-only and painted in the disabled colour.
    if (Processos()) {
        m_dblcCodRet->lineEdit()->setReadOnly(true);
        QPalette paleta = m_dblcCodRet->palette();
        paleta.setColor(QPalette::Base, CoresZelm::EditDesabilitado);
        m_dblcCodRet->setPalette(paleta);
    }
    if (tipo == TipoFonte) {
        m_pnlMolestia->setVisible(false);
        m_grpFCProcesso->setVisible(true);
        m_pnIdentificacaoFundo->setEnabled(true);
        // AtualizaBotoes turns Add on again as soon as there is a beneficiary number in the edit.
        m_bbAdd->setEnabled(false);
        m_bbDesfazer->setEnabled(false);
        IniciaAnexo();
        LayoutAnexo();
    } else {
        m_grpFCProcesso->setVisible(false);
        m_bbAdd->setEnabled(true);
        m_bbDesfazer->setEnabled(true);
        // The source has to be set first: IniciaItens returns without doing anything while it is
        // null.
        m_fonte = m_declaracao;
        IniciaItens();
    }
    m_pcZelmItem->setCurrentWidget(m_tsRendimentosTrib);
    if (!Processos())
        m_descricaoCodigo->clear();
}

// A second call does nothing, since Desliga clears m_iniciado.
void TFrBeneficiarios::Encerra()
{
    if (!m_iniciado)
        return;
    // Closing the declaration or the program keeps a cell still being
    // typed, with its item.
    const bool celulaAberta = std::ranges::any_of(
        Grades(), [](const TZelmCustomGrid *grade) { return grade->EditorAberto() != nullptr; });
    // The save has to come before Desliga, which frees the item. Its result is not read: closing
    // goes on even if the cell refuses to close or the item fails its checks.
    if (celulaAberta && GuardaCelulaAberta())
        SalvaZelmItem();
    Desliga();
}

// Ends the session without saving. The widgets are unbound first because they hold pointers into
// m_item, which is freed right after.
void TFrBeneficiarios::Desliga()
{
    DesassociaZelmItem();
    m_colecao = nullptr;
    m_item.reset();
    m_referencia.reset();
    if (m_tipo == TipoFonte)
        EncerraAnexo();
    m_qryCodigos.reset();
    m_transacaoCodigos.reset();
    m_chaveLista.clear();
    m_fonte = nullptr;
    m_posicionarCampo = nullptr;
    m_iniciado = false;
}

// Gives the current source a fresh blank item and binds it to the screen. Both the source and the
// declaration must be set, as the item is built from references to them.
void TFrBeneficiarios::IniciaItens()
{
    if (m_fonte == nullptr || m_declaracao == nullptr)
        return;
    // The assignment to m_item below frees the previous item, so the widgets must let go of it
    // before that.
    DesassociaZelmItem();
    m_colecao = &m_fonte->GetItens();
    m_colecao->SetModoSequencial(false);
    m_item = std::make_unique<TZelmItem>(*m_declaracao, *m_fonte);
    m_item->SetTipoFonte(m_tipo == TipoFonte ? QStringLiteral("1") : QStringLiteral("0"));
    m_item->SetErros(m_declaracao->GetErros());
    m_item->SetItemProcesso(Processos() ? 1 : 0);
    m_referencia.reset();
    m_item->Limpa();
    if (Processos()) {
        // The code follows the court; none while no court is chosen.
        if (const QString codigo = CodigoJustica(); !codigo.isEmpty())
            DefineCodigoProcesso(codigo);
        else
            m_dblcCodRet->clearEditText();
    }
    // The flags are cleared after the process code is filled in, so that an untouched blank item
    // is not taken by Navega or BbAddClick for something to save.
    m_item->SetAlterado(false);
    m_item->Beneficiario().SetAlterado(false);
    if (!Processos())
        m_descricaoCodigo->clear();
    m_posicao = 0;
    m_total = 0;
    AssociaZelmItem();
    CarregaListaCodigos();
    RefazTela();
    AtualizaBotoes();
    m_bbLast->setEnabled(false);
    m_bbNext->setEnabled(false);
}

// The edits receive the addresses of fields inside m_item. Loads copy into that same object, so
// the binding holds while the user moves between items; code that replaces m_item has to unbind
// before and bind again after.
void TFrBeneficiarios::AssociaZelmItem()
{
    if (!m_item)
        return;
    m_deCpfCnpjBenef->SetDado(&m_item->Beneficiario());
    m_deNomeBenef->SetDado(&m_item->Beneficiario().Nome());
    AssociaValores();
}

// The grids whose cell editor may hold input not yet in the item. Closing, discarding and the test
// in Encerra all go through this list, so a grid left out of it would be passed over by the three.
std::array<TZelmCustomGrid *, 4> TFrBeneficiarios::Grades() const
{
    return {m_dgrRendimentosDeducoes, m_dgcCompensacao, m_dgsSubJudiceDeducoes, m_dgsRendimentosIsentos};
}

// Stops at the first grid that refuses to close, leaving the later ones as they are. Navega, the
// add and delete buttons, PosicionarBeneficiario and ConfirmaEdicao give up on false, so the user
// stays at the refused cell.
bool TFrBeneficiarios::GuardaCelulaAberta()
{
    return std::ranges::all_of(Grades(), [](TZelmCustomGrid *grade) { return grade->FechaEditor(); });
}

void TFrBeneficiarios::DescartaCelulaAberta()
{
    for (TZelmCustomGrid *grade : Grades())
        grade->DescartaEditor();
}

void TFrBeneficiarios::DesassociaZelmItem()
{
    // No editor outlives the item it edits.
    DescartaCelulaAberta();
    m_deCpfCnpjBenef->SetDado(nullptr);
    m_deNomeBenef->SetDado(nullptr);
    m_dgrRendimentosDeducoes->SetItem(nullptr);
    m_dgcCompensacao->SetItem(nullptr);
    m_dgsSubJudiceDeducoes->SetItem(nullptr);
    m_dgsRendimentosIsentos->SetItem(nullptr);
    for (TZelmEdit *campo :
         {m_edtAnualLucrosDiv96, m_edtAnualTitularSocio, m_edtAnualOutros, m_edtAnualEspecificarOutros})
        campo->SetDado(nullptr);
}

// With no item the grids are given null, and the method returns before the annual edits, whose
// fields live inside the item.
void TFrBeneficiarios::AssociaValores()
{
    TZelmItem *item = m_item.get();
    m_dgrRendimentosDeducoes->SetItem(item);
    m_dgcCompensacao->SetItem(item);
    m_dgsSubJudiceDeducoes->SetItem(item);
    m_dgsRendimentosIsentos->SetItem(item);
    if (item == nullptr)
        return;
    m_edtAnualLucrosDiv96->SetDado(&item->Isentos().AnualLucros());
    m_edtAnualTitularSocio->SetDado(&item->Isentos().AnualTitularSocio());
    m_edtAnualOutros->SetDado(&item->Isentos().AnualOutros());
    m_edtAnualEspecificarOutros->SetDado(&item->Isentos().DescricaoOutros());
}

// Saves what is on screen and then loads the chosen neighbour into the same item. m_navegando
// turns away a second move started while one is running, so the ways out after it is set must
// clear it again.
void TFrBeneficiarios::Navega(Direcao direcao)
{
    if (m_navegando || !m_item || m_colecao == nullptr)
        return;
    m_navegando = true;
    if (!GuardaCelulaAberta() || !GuardaCampoEmMaos()) {
        m_navegando = false;
        return;
    }
    try {
        // A new item typed in full is saved too, rather than lost with the
        // move; one that fails its checks is left behind, as a stored one.
        m_deCpfCnpjBenef->ConfirmaEdicao();
        m_deNomeBenef->ConfirmaEdicao();
        // A stored item may be passed on unchanged: SalvaZelmItem returns 0 at once when neither
        // flag is set.
        if (!m_item->GetChave().isEmpty() || m_item->Alterado() || m_item->Beneficiario().Alterado())
            SalvaZelmItem();
        // The count of the last save or redraw: a step reads nothing else.
        const int32_t total = m_gravados;
        switch (direcao) {
        case Direcao::Primeiro:
            m_colecao->CarregaPrimeiro(*m_item);
            m_posicao = 1;
            break;
        case Direcao::Anterior:
            // From a new item, Prior goes back to the one shown when Add was pressed, using the
            // copy BbAddClick kept in m_referencia. Without such a copy the collection picks the
            // previous item.
            if (m_item->GetChave().isEmpty() && m_referencia && !m_referencia->GetChave().isEmpty()) {
                m_referencia->CopiaPara(*m_item);
                m_colecao->LocalizaItem(*m_item);
            } else {
                m_colecao->CarregaAnterior(*m_item);
            }
            if (m_posicao > 1)
                --m_posicao;
            break;
        case Direcao::Proximo:
            m_colecao->CarregaProximo(*m_item);
            if (m_posicao < total)
                ++m_posicao;
            break;
        case Direcao::Ultimo:
            m_colecao->CarregaUltimo(*m_item);
            m_posicao = total;
            break;
        }
        // With nothing stored the upper bound is raised from 0 to 1, because std::clamp requires
        // it not to be below the lower one. With 5 stored, a position of 6 left by a new item
        // comes down to 5.
        m_posicao = std::clamp(m_posicao, 1, std::max(total, 1));
        m_item->SetAlterado(false);
        m_item->Beneficiario().SetAlterado(false);
        if (m_item->Beneficiario().GetTipo() == tniCpf && m_item->CodigoRetencao().GetIsentoMolestia())
            m_dgrRendimentosDeducoes->ModoMolestia = false;
        m_total = total;
        m_gravados = total;
        // While this is set, AtualizaContador keeps the position and total worked out above
        // instead of asking the collection again during the redraw.
        m_posicaoDaNavegacao = true;
        RefazTela();
        m_posicaoDaNavegacao = false;
        VoltaTributaveis();
        m_pcZelmItem->setCurrentWidget(m_tsRendimentosTrib);
        if (IArvoreNavegacao *arvore = IArvoreNavegacao::ArvoreRegistrada())
            m_pnlDesc->setText(arvore->SelecionaFicha(static_cast<int16_t>(CentenaFicha() + 1)));
    } catch (const TErro &erro) {
        erro.Exibe();
    }
    // Repeated here because an error in the redraw skips the reset above, and the counter would
    // then stop reading the collection.
    m_posicaoDaNavegacao = false;
    m_navegando = false;
}

// Saves pending changes and then blanks the same item for a new beneficiary. The name and code
// checks apply only when there is a number in the edit; a form without one goes straight to the
// reset.
void TFrBeneficiarios::BbAddClick()
{
    if (!m_item || !GuardaCelulaAberta())
        return;
    m_deNomeBenef->ConfirmaEdicao();
    if (m_item->Alterado() || m_item->Beneficiario().Alterado())
        SalvaZelmItem();
    if (!m_deCpfCnpjBenef->text().isEmpty()) {
        if (m_deNomeBenef->text().trimmed().isEmpty()) {
            MostraErro(MensagemNome, QString(), TErro::Aviso);
            m_deNomeBenef->setFocus();
            return;
        }
        if (m_dblcCodRet->currentText().trimmed().isEmpty() &&
            m_item->CodigoRetencao().GetCodigo().isEmpty()) {
            MostraErro(MensagemCodigoObrigatorio, QString(), TErro::Aviso);
            m_dblcCodRet->setFocus();
            return;
        }
        if (!Processos()) {
            m_dblcCodRet->setEditText(QString());
            m_descricaoCodigo->clear();
        }
        m_deCpfCnpjBenef->setFocus();
    }
    // The copy has to be taken before Limpa below, since Prior from the new item goes back to it.
    // None is taken while the declaration has no source key.
    if (!m_declaracao->GetChaveFonte().isEmpty()) {
        m_referencia = std::make_unique<TZelmItem>(*m_declaracao, *m_fonte);
        m_item->CopiaPara(*m_referencia);
    }
    m_item->Limpa();
    m_item->SetAlterado(false);
    m_item->Beneficiario().SetAlterado(false);
    // A result other than zero means the code in the combo was refused; the blanked item's own
    // code is then put there and tried once more.
    if (AtualizaCodigo() != 0) {
        m_dblcCodRet->setEditText(m_item->CodigoRetencao().GetCodigo());
        AtualizaCodigo();
    }
    m_deCpfCnpjBenef->setFocus();
    m_pcZelmItem->setCurrentWidget(m_tsRendimentosTrib);
    RefazTela();
    AtualizaBotoes();
    if (Processos() && m_dblcCodRet->currentText().isEmpty())
        m_descricaoCodigo->clear();
    SincronizaArvore();
}

// Deletes a stored item once the user confirms. An item without a key has nothing stored to
// delete, so CarregaAtual is called on it instead. A refused question or a failed deletion leaves
// the item as it was on screen.
void TFrBeneficiarios::BbDeleteClick()
{
    if (!m_item || !GuardaCelulaAberta())
        return;
    // Read before the item is cleared, because it is put back in the combo for the next
    // beneficiary. It is left empty for a new item.
    const QString codigo = m_item->GetChave().isEmpty() ? QString() : m_dblcCodRet->currentText();
    bool excluido = false;
    if (!m_item->GetChave().isEmpty()) {
        // The number as the user reads it, also while the edit has the focus.
        if (!Pergunta(MensagemExclusao, TNi::FormataNi(TNi::RemoveSeparadores(m_deCpfCnpjBenef->text())) +
                                            u';' + m_dblcCodRet->currentText()))
            return;
        // Copied before the deletion, so that the comparison with m_referencia does not depend on
        // what ExcluiItem leaves in the item.
        const QString chave = m_item->GetChave();
        try {
            m_colecao->ExcluiItem(*m_item);
        } catch (const TErro &erro) {
            erro.Exibe();
            return;
        }
        // Prior from a new item must not bring the deleted one back.
        if (m_referencia && m_referencia->GetChave() == chave)
            m_referencia.reset();
        excluido = true;
        m_item->Limpa();
        m_item->SetChave(QString());
        // Counted after the deletion: zero means the item just removed was the last one of this
        // source.
        if (m_colecao->TotalBeneficiariosFonte(inteiro(m_fonte->GetChaveFonte())) == 0)
            LimpaArvoreComprovante();
    } else {
        m_colecao->CarregaAtual(*m_item);
    }
    m_item->SetAlterado(false);
    m_item->Beneficiario().SetAlterado(false);
    if (m_deCpfCnpjBenef->isEnabled()) {
        m_deCpfCnpjBenef->setFocus();
        m_dblcCodRet->setEditText(codigo);
    }
    // The next beneficiary is typed under the code of the one deleted.
    if (excluido && !Processos() && !codigo.isEmpty() && AtualizaCodigo() == 0) {
        // Taking over the old code may have marked the blank item as changed; a code alone must
        // not count as something to save.
        m_item->SetAlterado(false);
        m_item->Beneficiario().SetAlterado(false);
    }
    RefazTela();
    m_pcZelmItem->setCurrentWidget(m_tsRendimentosTrib);
    AtualizaBotoes();
    if (excluido)
        if (IArvoreNavegacao *arvore = IArvoreNavegacao::ArvoreRegistrada())
            m_pnlDesc->setText(arvore->SelecionaFicha(static_cast<int16_t>(CentenaFicha() + 1)));
}

// Throws away unsaved input. The open cell is dropped without being committed, a new item is
// blanked, and if the source has beneficiaries, stored contents are loaded over the working item.
void TFrBeneficiarios::BbDesfazerClick()
{
    if (!m_item)
        return;
    DescartaCelulaAberta();
    if (m_item->GetChave().isEmpty()) {
        m_deCpfCnpjBenef->clear();
        m_deNomeBenef->clear();
        if (!Processos()) {
            m_dblcCodRet->setEditText(QString());
            m_descricaoCodigo->clear();
        }
        m_item->Limpa();
    }
    // With an annex as source, nothing is loaded until its own number is filled in: the process
    // number for processes, the fund's number for funds.
    if (m_colecao == nullptr || (m_tipo == TipoFonte && ((Processos() && m_deNrProcesso->text().isEmpty()) ||
                                                         (Fundos() && m_deCnpjFundo->text().isEmpty()))))
        return;
    if (m_colecao->TotalBeneficiariosFonte(inteiro(m_fonte->GetChaveFonte())) > 0)
        m_colecao->CarregaUltimo(*m_item);
    m_item->SetAlterado(false);
    m_item->Beneficiario().SetAlterado(false);
    // The report date in hand is dropped with the rest.
    m_edtDataMolestia->SetData(m_edtDataMolestia->Data());
    RefazTela();
    m_deCpfCnpjBenef->setFocus();
    AtualizaBotoes();
}

// Returns 0 when the item was saved or there was nothing to save, otherwise the code of the
// refusal. The checks run from the item to its beneficiary, then the months against the code, and
// last the collection. The first refusal ends the method with the changed flags still set, so a
// later call tries again.
uint16_t TFrBeneficiarios::SalvaZelmItem()
{
    if (m_colecao == nullptr || !m_item || (!m_item->Alterado() && !m_item->Beneficiario().Alterado()))
        return 0;
    // Clearing the item forgets the fund's number, which the beneficiary's
    // check compares with.
    if (Fundos() && m_fonte != nullptr)
        m_item->Beneficiario().SetFundo(m_fonte->GetContribuinte().GetNi(), TAnexoFC::TipoFundo);
    uint16_t r = m_item->Valida();
    // A process item with number and name both blank returns 34 quietly, without refreshing the
    // buttons or the counter. ConfirmaEdicao lets that code pass for a new item.
    if (Processos() && m_deCpfCnpjBenef->text().isEmpty() && m_deNomeBenef->text().isEmpty() && r == 34)
        return r;
    if (r != 0) {
        AtualizaBotoes();
        AtualizaContador();
        return r;
    }
    r = m_item->Beneficiario().ValidaCompleto();
    if (r != 0) {
        MostraErro(r, QString(), TErro::Aviso);
        m_deNomeBenef->setFocus();
        return r;
    }
    r = m_item->ValidaMesesPorCodigo();
    if (r != 0) {
        const QString codigo = m_item->CodigoRetencao().GetCodigo();
        // Codes 117 and 118 carry the retention code in the text and offer help; 119 and 120 are
        // shown plainly. ConfirmaEdicao relies on these four having been shown here.
        if (r == 117 || r == 118)
            TErro::ExibeMensagem(TErro::FormataMensagem(r, codigo), TErro::Erro,
                                 TErro::BotoesOk | TErro::Ajuda, ContextoMeses);
        else if (r == 119 || r == 120)
            MostraErro(r, QString());
        m_dblcCodRet->setFocus();
        return r;
    }
    try {
        m_colecao->SalvaItem(*m_item);
    } catch (const EColecaoError &erro) {
        // Only collection errors become a return code here; other exceptions go on to the caller.
        // For a duplicate the focus goes to the code combo before the message appears.
        if (erro.Codigo() == MensagemDuplicado)
            m_dblcCodRet->setFocus();
        erro.Exibe();
        return erro.Codigo();
    }
    m_item->SetAlterado(false);
    m_item->Beneficiario().SetAlterado(false);
    AtualizaBotoes();
    AtualizaContador();
    return 0;
}

// Returns true only when the item's date was changed. The comparison is between texts: 5 March
// 2020 becomes 05/03/2020 and a null date becomes empty text. Equal texts leave the changed flag
// alone, so passing through the field causes no save.
bool TFrBeneficiarios::GuardaDataLaudo()
{
    if (!m_item)
        return false;
    const QDate dia = m_edtDataMolestia->Data();
    const QString texto = dia.isNull() ? QString() : dia.toString(QStringLiteral("dd/MM/yyyy"));
    if (texto == m_item->DataLaudo().GetTexto())
        return false;
    m_item->DataLaudo().SetTexto(texto);
    m_item->SetAlterado(true);
    return true;
}

// Commits the field reported by FocoDeixado and returns false if it is refused. No field, or one
// outside this form, counts as success.
bool TFrBeneficiarios::GuardaCampoEmMaos()
{
    QWidget *ativo = TRegraSaida::FocoDeixado(this);
    if (ativo == nullptr || !isAncestorOf(ativo))
        return true;
    // Only a refusal of this commit counts, not one read by nobody before.
    TErroEdit::ObtemCodigo();
    if (!ConfirmaEdicaoControleAtivo(window()))
        return false;
    // The focus may be on the combo or on the edit inside it, so both are tested. SaiCodigo runs
    // before the error code is read again, so that a refusal it registers counts too.
    if (ativo == m_dblcCodRet->lineEdit() || ativo == m_dblcCodRet)
        SaiCodigo();
    if (TErroEdit::ObtemCodigo() != 0)
        return false;
    // The report date committed above is the item's before it is saved.
    if (ativo == m_edtDataMolestia)
        GuardaDataLaudo();
    return true;
}

// Tells whether the form may be left; false keeps the user in it. After the cell and the field in
// focus come the code, the item and, for an annex source, the annex itself. A form not started has
// nothing to hold back.
bool TFrBeneficiarios::ConfirmaEdicao()
{
    if (!m_iniciado || !m_item)
        return true;
    if (!GuardaCelulaAberta())
        return false;
    QWidget *ativo = TRegraSaida::FocoDeixado(this);
    if (ativo != nullptr && isAncestorOf(ativo) && ativo->objectName() != u"tArvore") {
        // With the focus on a fund or process identification that is still wholly blank, leaving
        // is allowed at once, before the commit and the save below.
        if (ativo == m_deCnpjFundo && m_deCnpjFundo->text().isEmpty() && m_deNomeFundo->text().isEmpty())
            return true;
        if (ativo == m_deNrProcesso && m_deNrProcesso->text().isEmpty() &&
            m_cmbTipoProcesso->currentIndex() < 0)
            return true;
        if (!GuardaCampoEmMaos())
            return false;
    }
    const uint16_t c = AtualizaCodigo();
    if (c != 0) {
        // A refused code holds back only a stored item; a new one is let go without being saved.
        if (m_item->GetChave().isEmpty())
            return true;
        MostraErro(c, m_dblcCodRet->currentText());
        m_dblcCodRet->setFocus();
        return false;
    }
    const uint16_t r = SalvaZelmItem();
    const bool novo = m_item->GetChave().isEmpty();
    // Codes 34 to 36 do not hold back a new item, and the method goes on to the annex. On a stored
    // item the same codes are shown and refuse the exit.
    if (r != 0 && !(novo && entre(r, 34, 36))) {
        if (entre(r, 34, 36)) {
            MostraErro(r, TNi::FormataNi(m_deCpfCnpjBenef->text()));
        } else if (entre(r, 117, 120)) {
            // SalvaZelmItem has already shown these codes, so only the focus is left to set.
            m_dblcCodRet->setFocus();
            return false;
        } else if (r != 1 && r != 2 && r != 8 && r != 48 && r != 67 && r != 68 && r != 182) {
            // The codes excluded above get no message here; 48, for one, was already shown when
            // SalvaZelmItem caught the collection's error.
            MostraErro(r, QString());
        }
        // Shown: the number's exit the focus move below runs shows it no
        // more.
        RecusaNova();
        FocoRegra();
        return false;
    }
    if (m_tipo != TipoFonte || !m_anexo)
        return true;
    const QString numero =
        TNi::RemoveSeparadores(Processos() ? m_deNrProcesso->text() : m_deCnpjFundo->text());
    if (numero.isEmpty())
        return true;
    const uint16_t falha = Processos() ? TProcesso::ValidaProcesso(numero, false)
                                       : TNi::ValidaNi(numero, tniPorTamanho, false, false);
    if (falha != 0) {
        MostraErro(falha, numero);
        (Processos() ? static_cast<QWidget *>(m_deNrProcesso) : m_deCnpjFundo)->setFocus();
        return false;
    }
    // A process whose type has not been chosen is not saved, but does not keep the user here
    // either.
    if (Processos() && m_anexo->GetTipoProcesso() == TZelmAnexo::SemTipoProcesso)
        return true;
    try {
        TContribuinte &contribuinte = m_anexo->GetContribuinte();
        // The annex is written only when its number is valid and was changed. The flag is cleared
        // after the save, so an error leaves it set for the next attempt; the error is shown, and
        // leaving is still allowed.
        if (contribuinte.Valida() == 0 && contribuinte.Alterado()) {
            if (Processos())
                m_colecaoAnexo->SalvaProcesso(*m_anexo);
            else
                m_colecaoAnexo->SalvaAnexo(*m_anexo);
            contribuinte.SetAlterado(false);
        }
    } catch (const TErro &erro) {
        erro.Exibe();
    }
    return true;
}

void TFrBeneficiarios::FocoRegra()
{
    if (m_deNomeBenef->text().isEmpty() && m_deNomeBenef->isEnabled()) {
        m_deNomeBenef->setFocus();
    } else {
        m_deCpfCnpjBenef->setFocus();
        m_deCpfCnpjBenef->selectAll();
    }
}

// Loads the item whose key is given. It is read into a separate item and copied over the working
// one only on success, so a key that is not found leaves the screen as it was.
void TFrBeneficiarios::PosicionarBeneficiario(const QString &valor)
{
    if (!m_item || m_colecao == nullptr || !GuardaCelulaAberta() || !GuardaCampoEmMaos())
        return;
    // What was typed in the item shown stays with it.
    SalvaZelmItem();
    TZelmItem trabalho(*m_declaracao, *m_fonte);
    trabalho.SetTipoFonte(m_item->GetTipoFonte());
    trabalho.SetChave(valor);
    if (!m_colecao->CarregaItem(trabalho))
        return;
    trabalho.CopiaPara(*m_item);
    m_item->SetAlterado(false);
    m_item->Beneficiario().SetAlterado(false);
    RefazTela();
    AtualizaBotoes();
}

// Goes through PosicionarBeneficiario, so pending changes are offered for saving before the item
// is read back. A new item has no key to read by and is left alone.
void TFrBeneficiarios::RecarregaItem()
{
    if (!m_item || m_colecao == nullptr || m_item->GetChave().isEmpty())
        return;
    PosicionarBeneficiario(m_item->GetChave());
}

// With 4 items stored, the second shows 2/4. A new one has no key, gets position 0 and is shown as
// one past the end, 5/5; with nothing stored that gives 1/1. The fields keep these values for
// AtualizaBotoes.
void TFrBeneficiarios::AtualizaContador()
{
    if (m_fonte == nullptr || m_fonte->GetChaveFonte().isEmpty() || m_colecao == nullptr) {
        m_lblContador->clear();
        m_gravados = 0;
        return;
    }
    if (!m_posicaoDaNavegacao) {
        const int32_t chaveFonte = inteiro(m_fonte->GetChaveFonte());
        m_gravados = m_colecao->TotalBeneficiariosFonte(chaveFonte);
        m_total = m_gravados;
        m_posicao = m_item && !m_item->GetChave().isEmpty()
                        ? m_colecao->PosicaoItem(chaveFonte, inteiro(m_item->GetChave()))
                        : 0;
    }
    if (!m_deCpfCnpjBenef->text().isEmpty() && m_posicao != 0) {
        m_lblContador->setText(QStringLiteral("%1/%2").arg(std::min(m_posicao, m_total)).arg(m_total));
    } else {
        m_posicao = m_gravados + 1;
        m_total = m_gravados + 1;
        m_lblContador->setText(QStringLiteral("%1/%2").arg(m_posicao).arg(m_total));
    }
}

QString TFrBeneficiarios::Contador() const
{
    return m_lblContador->text();
}

// The counter is refreshed first because the tests below read the position and totals it sets. At
// 5/5 the user can go back but not forward.
void TFrBeneficiarios::AtualizaBotoes()
{
    AtualizaContador();
    m_bbFirst->setEnabled(m_posicao > 1);
    m_bbPrior->setEnabled(m_posicao > 1);
    m_bbLast->setEnabled(m_posicao < m_total);
    m_bbNext->setEnabled(m_posicao < m_total);
    const bool comNi = !m_deCpfCnpjBenef->text().isEmpty();
    m_bbDelete->setEnabled(comNi);
    // Add is only turned on here; an empty number leaves it as it was.
    if (comNi)
        m_bbAdd->setEnabled(true);
    m_btnPesqBen->setEnabled(m_gravados != 0 && !(m_posicao == 1 && !comNi));
}

// tipo is cast straight to TErro::Tipo, so it must hold one of that type's values.
void TFrBeneficiarios::MostraErro(uint16_t codigo, const QString &argumentos, int tipo)
{
    TErro::ExibeMensagem(TErro::FormataMensagem(codigo, argumentos), static_cast<TErro::Tipo>(tipo),
                         TErro::BotoesOk, 0);
}

// With a title the question goes through TFormMessageZelm, without one through ExibeMensagem. Both
// take 6 as yes, and other answers count as no.
bool TFrBeneficiarios::Pergunta(uint16_t codigo, const QString &argumentos, const QString &titulo)
{
    const QString texto = TErro::FormataMensagem(codigo, argumentos);
    if (titulo.isEmpty())
        return TErro::ExibeMensagem(texto, TErro::Confirmacao, TErro::BotoesSimNao, 0) == 6;
    return TFormMessageZelm::Mostra(texto, titulo, EstiloMensagem::Pergunta | EstiloMensagem::SimNao) ==
           RespostaSim;
}
