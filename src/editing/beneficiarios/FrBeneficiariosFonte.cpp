/*
 * Keeps the source half of the beneficiaries form, where a source is either a fund or a court
 * process depending on Processos(). The edit fields work on m_anexo, m_fonteAtual is the copy the
 * item half reads through m_fonte, and m_copia is what undo returns to; an empty GetChaveFonte
 * marks a source not stored yet. Every path that shows another source loads m_anexo first, then
 * refreshes the fields with MostraFonte and the items with RecarregaItens. Leaving the
 * identification panel is what stores a new or edited source. IniciaAnexo must run before the
 * handlers have anything to work on, and most of them return at once while m_anexo is null.
 */
#include "domain/declaracao/AnexoFC.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erro.h"
#include "domain/valores/Ni.h"
#include "editing/beneficiarios/ComboCodigo.h"
#include "editing/beneficiarios/DialogosPesquisa.h"
#include "editing/beneficiarios/FrBeneficiarios.h"
#include "shell/controles/Ampulheta.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/ZelmEdit.h"
#include "store/Colecao.h"
#include "store/ColecaoAnexo.h"
#include "store/ColecaoZelmItem.h"
#include "store/Consulta.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <optional>

namespace {
constexpr uint16_t MensagemExclusaoFundo = 14;
constexpr uint16_t MensagemExclusaoProcesso = 171;
constexpr uint16_t MensagemExclusaoAdvogado = 126;
constexpr uint16_t MensagemOperadora = 271;
constexpr uint16_t MensagemRaizAdvogado = 135;
constexpr uint16_t MensagemRaizFundo = 134;
constexpr uint16_t MensagemSomentePJ = 188;
constexpr uint16_t MensagemAdvogadoFundo = 173;
constexpr uint16_t CnpjNaoInformado = 39;
// Shown in place of the internal result 34, which DeCnpjFundoExit sets when ValidaCnpj rejects the
// number.
constexpr uint16_t CnpjInvalido = 36;
// Compared with a strict greater-than: 80000 processes still navigate without the wait cursor,
// 80001 show it.
constexpr int LimiteAmpulheta = 80000;

bool s_falhaTrocaCodigo = false;

// The position in this table is the process type kept in the annex and also the index in
// m_cmbTipoProcesso, so type 1 is code "5936" and combo entry 1. Reordering the table or the combo
// alone would give stored processes another code.
const char *const CodigosJustica[] = {"5928", "5936", "1895"};

// True for years after 2005, not for 2005 itself: "2006" passes and "2005" does not. The
// comparison is between strings, which follows numeric order as long as the years have four
// digits.
bool ano2005(const TZelm &declaracao)
{
    return declaracao.GetAnoCalendario() > QStringLiteral("2005");
}

// Keeps the first ten characters of the formatted number, which for a CNPJ such as
// 12.345.678/0001-95 is the root 12.345.678. Messages about a root shared by several
// establishments use it.
QString raizFormatada(const QString &ni)
{
    return TNi::FormataNi(ni).left(10);
}
} // namespace

// Arms a one-shot failure for the next TrocaCodigoProcesso. The flag is static to this source, so
// it is shared by all instances of the form.
void TFrBeneficiarios::FalhaProximaTrocaCodigo(bool falha)
{
    s_falhaTrocaCodigo = falha;
}

// Builds the three annexes for the current kind of source and ties the fields to the first. The
// fields receive addresses inside m_anexo, so from here until EncerraAnexo the object has its
// contents cleared or copied over and is not replaced by a new one.
void TFrBeneficiarios::IniciaAnexo()
{
    const int16_t tipo = Processos() ? TAnexoFC::TipoProcesso : TAnexoFC::TipoFundo;
    m_anexo = std::make_unique<TAnexoFC>(*m_declaracao, tipo);
    m_fonteAtual = std::make_unique<TAnexoFC>(*m_declaracao, tipo);
    m_copia = std::make_unique<TAnexoFC>(*m_declaracao, tipo);
    m_anexo->Declarante().SetTipoFonte(tipo);
    LimpaAnexo();
    m_anexo->CopiaPara(*m_fonteAtual);
    // The collection belongs to the declaration; the form just points to it. It has to be set
    // before ContaFontesBanco, which answers 0 without it.
    m_colecaoAnexo = &m_declaracao->GetAnexos();
    m_colecaoAnexo->SetTipo(tipo);
    // A negative position asks ContaFontes to place the form at the end of the list.
    m_posicaoFonte = -1;
    m_totalFontes = ContaFontesBanco();
    m_pnlCnpjFC->setVisible(!Processos());
    m_pnlNProcesso->setVisible(Processos());
    if (Processos()) {
        m_deNrProcesso->SetDado(&m_anexo->Declarante());
        m_cmbTipoProcesso->setCurrentIndex(-1);
    } else {
        m_deCnpjFundo->clear();
        m_deNomeFundo->clear();
        m_deCnpjFundo->SetDado(&m_anexo->Declarante());
        m_deNomeFundo->SetDado(&m_anexo->Declarante().Nome());
    }
    ContaFontes();
    m_deCpfCnpjAdvogado->SetDado(&m_anexo->Advogado());
    m_deNomeAdvogado->SetDado(&m_anexo->Advogado().Nome());
    // With m_fonte null, RecarregaItens cannot take its early return, so the items are built for
    // the new annex.
    m_fonte = nullptr;
    RecarregaItens();
    AtualizaBotoesFonte();
}

// Undoes IniciaAnexo. The fields let go of their data before the annexes are destroyed, since they
// would otherwise point into freed memory, and m_fonte is cleared because it points to
// m_fonteAtual without owning it.
void TFrBeneficiarios::EncerraAnexo()
{
    for (TZelmEdit *campo :
         {m_deCnpjFundo, m_deNomeFundo, m_deNrProcesso, m_deCpfCnpjAdvogado, m_deNomeAdvogado}) {
        campo->SetDado(nullptr);
        campo->clear();
    }
    m_fonte = nullptr;
    m_anexo.reset();
    m_fonteAtual.reset();
    m_copia.reset();
    m_colecaoAnexo = nullptr;
}

// Shows the lawyer group for processes and the name field for funds. It tests m_anexo because the
// layout can be applied while no annex is open.
void TFrBeneficiarios::LayoutAnexo()
{
    const bool processos = Processos();
    m_grpAdvogado->setVisible(processos);
    m_grpAdvogado->setEnabled(processos);
    m_deNomeFundo->setVisible(!processos);
    m_lblNomeFundo->setVisible(!processos);
    m_deNomeFundo->setEnabled(!processos);
    if (processos && m_anexo)
        m_anexo->Declarante().SetTipo(tniProcesso);
}

int TFrBeneficiarios::ContaFontesBanco()
{
    if (m_colecaoAnexo == nullptr)
        return 0;
    return Processos() ? m_colecaoAnexo->QuantidadeProcessos()
                       : m_colecaoAnexo->QuantidadeAnexos(TAnexoFC::TipoFundo);
}

// Refreshes the total and the "position/total" label. A position of zero or more is kept, while a
// negative one becomes the total: after a save that leaves 4 sources, -1 gives "4/4". An annex
// without a key is counted as one past the end instead.
void TFrBeneficiarios::ContaFontes()
{
    m_totalFontes = ContaFontesBanco();
    if (m_posicaoFonte < 0)
        m_posicaoFonte = m_totalFontes;
    if (m_anexo && m_anexo->GetChaveFonte().isEmpty())
        NovoFonteContador();
    else
        m_lblContadorFC->setText(QStringLiteral("%1/%2").arg(m_posicaoFonte).arg(m_totalFontes));
}

// Places an unsaved source after the stored ones: with 3 stored, the position is 4 and the label
// reads "4/4". The single arg call fills both %1 marks.
void TFrBeneficiarios::NovoFonteContador()
{
    m_posicaoFonte = m_totalFontes + 1;
    m_lblContadorFC->setText(QStringLiteral("%1/%1").arg(m_totalFontes + 1));
    AtualizaBotoesFonte();
}

QString TFrBeneficiarios::ContadorFonte() const
{
    return m_lblContadorFC->text();
}

// Derives the button states from position, total and field texts, so it must run after those are
// updated. On a new source with 3 stored, position 4 enables first and previous but not next and
// last. Deleting needs both a number in the field and a stored key.
void TFrBeneficiarios::AtualizaBotoesFonte()
{
    m_btnPrimProc->setEnabled(m_posicaoFonte > 1);
    m_btnPrevProc->setEnabled(m_posicaoFonte > 1);
    m_btnUltProc->setEnabled(m_posicaoFonte < m_totalFontes);
    m_btnNextProc->setEnabled(m_posicaoFonte < m_totalFontes);
    const bool comNumero = !(Processos() ? m_deNrProcesso : m_deCnpjFundo)->text().isEmpty();
    m_bbDeleteFundo->setEnabled(comNumero && m_anexo && !m_anexo->GetChaveFonte().isEmpty());
    if (Processos())
        m_btnPesquisar->setEnabled(m_totalFontes != 0);
    else
        m_btnPesquisar->setEnabled(!((m_totalFontes == 0 || m_posicaoFonte == 1) && !comNumero));
    // The lawyer buttons follow the text on screen, so a number typed but not yet accepted already
    // enables them.
    const bool advogado = !m_deCpfCnpjAdvogado->text().isEmpty();
    m_bbDeleteAdv->setEnabled(advogado);
    m_bbDesfazerAdv->setEnabled(advogado);
}

// Copies m_anexo to the screen without reloading the items. A process type above 2 has no entry in
// CodigosJustica and leaves the combo unselected.
void TFrBeneficiarios::MostraFonte()
{
    for (TZelmEdit *campo :
         {m_deCnpjFundo, m_deNomeFundo, m_deNrProcesso, m_deCpfCnpjAdvogado, m_deNomeAdvogado})
        campo->AtualizaTexto();
    if (Processos()) {
        const uint8_t justica = m_anexo->GetTipoProcesso();
        m_cmbTipoProcesso->setCurrentIndex(justica <= 2 ? justica : -1);
        // Remembers the type being shown, so that cmbTipoProcessoChange can tell a real change
        // from a repeated choice and can put the combo back if the change fails.
        m_indiceJustica = m_cmbTipoProcesso->currentIndex();
        m_cmbTipoProcesso->setEnabled(m_anexo->GetChaveFonte().isEmpty());
        if (justica <= 2)
            DefineCodigoProcesso(QString::fromLatin1(CodigosJustica[justica]));
    }
}

// Rebuilds the item half from m_anexo. When m_fonte is set and both annexes carry the same stored
// key it does nothing, which keeps the open item in place after a plain save. Two empty keys do
// not count as equal, so a new source gets its items rebuilt on each call.
void TFrBeneficiarios::RecarregaItens()
{
    if (!m_anexo || !m_fonteAtual)
        return;
    if (m_fonte != nullptr && !m_anexo->GetChaveFonte().isEmpty() &&
        m_anexo->GetChaveFonte() == m_fonteAtual->GetChaveFonte())
        return;
    // The item is detached while it still exists; only then is it destroyed, along with the
    // reference that goes with it.
    DesassociaZelmItem();
    m_item.reset();
    m_referencia.reset();
    m_colecao = nullptr;
    m_fonteAtual->Limpa();
    m_anexo->CopiaPara(*m_fonteAtual);
    m_fonte = m_fonteAtual.get();
    IniciaItens();
}

// Moves to the first, previous, next or last source. The open cell, the field in hand and the
// current item are dealt with before m_anexo changes, and a refusal from either guard cancels the
// move. m_navegando stops a second move from starting inside the first, so each way out has to
// clear it.
void TFrBeneficiarios::NavegaFonteTela(const QString &direcao)
{
    if (!m_anexo || m_colecaoAnexo == nullptr || m_navegando)
        return;
    m_navegando = true;
    if (!GuardaCelulaAberta() || !GuardaCampoEmMaos()) {
        m_navegando = false;
        return;
    }
    SalvaZelmItem();
    QString sentido = direcao;
    // An unsaved or incomplete source sits past the end of the list and has no stored neighbour to
    // step back from, so "previous" leads to the last one: from "4/4" with 3 stored, it goes to 3.
    if (sentido == TColecaoAnexo::DirecaoAnterior) {
        const bool preenchido =
            Processos() ? !m_deNrProcesso->text().isEmpty() && m_cmbTipoProcesso->currentIndex() >= 0
                        : !m_deNomeFundo->text().isEmpty();
        if (!preenchido || m_anexo->GetChaveFonte().isEmpty())
            sentido = TColecaoAnexo::DirecaoUltimo;
    }
    // Only a long list of processes makes the walk slow enough to show.
    std::optional<Ampulheta> ampulheta;
    if (Processos() && m_totalFontes > LimiteAmpulheta)
        ampulheta.emplace();
    try {
        if (Processos())
            m_colecaoAnexo->NavegaProcesso(*m_anexo, sentido);
        else
            m_colecaoAnexo->NavegaFundo(*m_anexo, sentido);
        // Loading is not editing. If these marks stayed set, leaving the panel would write the
        // source again.
        m_anexo->GetContribuinte().SetAlterado(false);
        m_anexo->Advogado().SetAlterado(false);
        // The position is worked out here rather than queried, and is held between 1 and the
        // total: "next" at 5 of 5 stays at 5, and "previous" at 1 stays at 1.
        if (sentido == TColecaoAnexo::DirecaoUltimo)
            m_posicaoFonte = m_totalFontes;
        else if (sentido == TColecaoAnexo::DirecaoPrimeiro)
            m_posicaoFonte = 1;
        else if (sentido == TColecaoAnexo::DirecaoProximo)
            m_posicaoFonte = std::min(m_posicaoFonte + 1, m_totalFontes);
        else
            m_posicaoFonte = std::max(m_posicaoFonte - 1, 1);
        m_lblContadorFC->setText(QStringLiteral("%1/%2").arg(m_posicaoFonte).arg(m_totalFontes));
        MostraFonte();
        RecarregaItens();
        AtualizaBotoesFonte();
        (Processos() ? static_cast<QWidget *>(m_deNrProcesso) : m_deCnpjFundo)->setFocus();
    } catch (const TErro &erro) {
        erro.Exibe();
    }
    ampulheta.reset();
    // Done after a failed move too, so the item buttons and m_navegando do not stay locked by an
    // error.
    m_adicionando = false;
    m_bbAdd->setEnabled(true);
    m_bbDesfazer->setEnabled(true);
    m_navegando = false;
}

// Shows the source with the given key, as chosen in a search dialog. The lookup runs on a separate
// annex, so a key that is not found leaves the source on screen untouched.
void TFrBeneficiarios::PosicionarAnexo(const QString &valor, int tipo)
{
    if (!m_anexo || m_colecaoAnexo == nullptr || !GuardaCelulaAberta() || !GuardaCampoEmMaos())
        return;
    SalvaZelmItem();
    TAnexoFC trabalho(*m_declaracao, static_cast<int16_t>(tipo));
    trabalho.SetChaveFonte(valor);
    if (!m_colecaoAnexo->LocalizaAnexo(trabalho))
        return;
    LimpaAnexo();
    trabalho.CopiaPara(*m_anexo);
    m_colecaoAnexo->CarregaAnexo(*m_anexo);
    if (tipo == TAnexoFC::TipoProcesso) {
        m_primeiraEntrada = false;
        TAnexoFC processo(*m_declaracao, TAnexoFC::TipoProcesso);
        m_anexo->CopiaPara(processo);
        // PosicaoProcesso takes no argument and is read right after a successful BuscaProcesso.
        // The search works on a copy to leave the annex tied to the fields alone.
        if (m_colecaoAnexo->BuscaProcesso(processo))
            m_posicaoFonte = m_colecaoAnexo->PosicaoProcesso();
        m_totalFontes = ContaFontesBanco();
        m_deNrProcesso->setFocus();
    } else {
        m_posicaoFonte = m_colecaoAnexo->PosicaoFundo(*m_anexo);
        m_totalFontes = ContaFontesBanco();
        m_deCnpjFundo->setFocus();
    }
    m_anexo->GetContribuinte().SetAlterado(false);
    m_lblContadorFC->setText(QStringLiteral("%1/%2").arg(m_posicaoFonte).arg(m_totalFontes));
    MostraFonte();
    AtualizaBotoesFonte();
    RecarregaItens();
    m_bbAdd->setEnabled(true);
    m_bbDesfazer->setEnabled(true);
}

// Clears the working annex and, for processes, sets the identity type again so the next number
// typed is handled as a process number. m_anexo must exist.
void TFrBeneficiarios::LimpaAnexo()
{
    m_anexo->Limpa();
    if (Processos())
        m_anexo->Declarante().SetTipo(tniProcesso);
}

// Gives the code for the annex's type, so type 2 gives "1895". Without an annex or a known type,
// the result is an empty string.
QString TFrBeneficiarios::CodigoJustica() const
{
    const uint8_t justica = m_anexo ? m_anexo->GetTipoProcesso() : TZelmAnexo::SemTipoProcesso;
    return justica <= 2 ? QString::fromLatin1(CodigosJustica[justica]) : QString();
}

int TFrBeneficiarios::TipoDoAnexo(int id)
{
    return m_colecaoAnexo != nullptr ? m_colecaoAnexo->TipoDoAnexo(id) : 0;
}

// Opens a blank source. The one on screen is first copied to m_copia, which is where
// BbDesfazerFundoClick finds it again; clearing m_anexo before that copy would lose it. Nothing is
// written for the new source until its panel is left with valid data.
void TFrBeneficiarios::BbAddFundoClick()
{
    if (!m_anexo || !GuardaCelulaAberta())
        return;
    SalvaZelmItem();
    m_anexo->CopiaPara(*m_copia);
    LimpaAnexo();
    m_anexo->GetContribuinte().SetAlterado(false);
    m_bbDeleteFundo->setEnabled(false);
    if (!Processos()) {
        m_deCnpjFundo->clear();
        m_deNomeFundo->clear();
        m_pcZelmItem->setCurrentWidget(m_tsRendimentosTrib);
    }
    m_deCpfCnpjAdvogado->clear();
    m_deNomeAdvogado->clear();
    RecarregaItens();
    // NovoFonteContador below adds one to this total, so it has to be current by then.
    m_totalFontes = ContaFontesBanco();
    if (Processos()) {
        m_deNrProcesso->clear();
        m_deNrProcesso->setFocus();
        m_cmbTipoProcesso->setEnabled(true);
        m_cmbTipoProcesso->setCurrentIndex(-1);
        m_indiceJustica = -1;
        m_dblcCodRet->setEditText(QString());
        m_descricaoCodigo->clear();
    } else {
        m_deCnpjFundo->setFocus();
    }
    NovoFonteContador();
    m_adicionando = !Processos();
    RefazTela();
    // Items need a stored source, so their buttons stay off until one is saved or an existing one
    // is loaded.
    m_bbAdd->setEnabled(false);
    m_bbDesfazer->setEnabled(false);
}

// Stores the source when its panel is left. An empty or invalid number, or a new process without a
// type, ends the call quietly and leaves the source unsaved for a later exit. Both names are
// confirmed first so that validation and saving see the text just typed.
void TFrBeneficiarios::PnIdentificacaoFundoExit()
{
    if (!m_anexo || m_colecaoAnexo == nullptr)
        return;
    m_deNomeFundo->ConfirmaEdicao();
    m_deNomeAdvogado->ConfirmaEdicao();
    TContribuinte &contribuinte = m_anexo->GetContribuinte();
    // A process has no name of its own: its number is its identity.
    const uint16_t invalido = Processos() ? contribuinte.ValidaNi() : contribuinte.Valida();
    if (contribuinte.GetNi().isEmpty() || invalido != 0)
        return;
    try {
        const bool alterado = contribuinte.Alterado() || m_anexo->Advogado().Alterado();
        if (!m_anexo->GetChaveFonte().isEmpty()) {
            // A stored source is written only if the identification or the lawyer was changed;
            // moving the focus through the panel costs no write.
            if (alterado) {
                if (Processos())
                    m_colecaoAnexo->SalvaFonte(*m_anexo);
                else
                    m_colecaoAnexo->SalvaAnexo(*m_anexo);
            }
        } else if (!Processos()) {
            m_colecaoAnexo->SalvaAnexo(*m_anexo);
            // From now on undo returns to this saved source. The position of -1 then makes
            // ContaFontes count it as the last one.
            m_anexo->CopiaPara(*m_copia);
            m_posicaoFonte = -1;
            ContaFontes();
        } else if (m_anexo->GetTipoProcesso() != TZelmAnexo::SemTipoProcesso) {
            m_colecaoAnexo->SalvaProcesso(*m_anexo);
            m_anexo->CopiaPara(*m_copia);
            m_posicaoFonte = -1;
            ContaFontes();
            m_cmbTipoProcesso->setEnabled(false);
        } else {
            return;
        }
        // Reached only when saving succeeded or was not needed. After an error the marks stay set,
        // so the next exit tries again.
        contribuinte.SetAlterado(false);
        m_anexo->Advogado().SetAlterado(false);
    } catch (const EColecaoError &erro) {
        erro.Exibe();
        return;
    }
    // A source that has just received its key no longer matches m_fonteAtual, so its items are
    // rebuilt under that key. One that already had the key keeps its open item.
    RecarregaItens();
    m_timer1->start();
    m_bbDeleteFundo->setEnabled(true);
    m_bbAdd->setEnabled(true);
    m_bbDesfazer->setEnabled(true);
    m_adicionando = false;
    AtualizaBotoesFonte();
}

// Checks a fund number as the field is left. The first problem found is reported and brings the
// focus back; a number that passes and belongs to a fund already stored brings that fund to the
// screen.
void TFrBeneficiarios::DeCnpjFundoExit()
{
    if (!m_anexo || m_colecaoAnexo == nullptr || Processos())
        return;
    QWidget *foco = QApplication::focusWidget();
    // Going to one of the source buttons skips the checks; otherwise a half-typed number would
    // pull the focus back and block the very button meant to leave or discard it.
    if (foco != nullptr && foco->parentWidget() != nullptr &&
        foco->parentWidget()->objectName() == u"pnlBotoesFonte")
        return;
    if (!m_deCnpjFundo->ConfirmaEdicao() || m_deCnpjFundo->text().isEmpty())
        return;
    const QString ni = m_anexo->Declarante().GetNi();
    uint16_t erro = 0;
    QString argumento = TNi::FormataNi(ni);
    if (m_declaracao->GetAdministradoraFundos() &&
        m_colecaoAnexo->OperadoraJaExiste(m_anexo->Declarante().GetBase())) {
        MostraErro(MensagemOperadora, TNi::FormataNi(ni));
        m_deCnpjFundo->setFocus();
        return;
    }
    // After 2005 the number must be a valid CNPJ whose first 8 digits are not those of a company
    // already recorded as a lawyer. For 12345678000195 the query looks for 12345678, so another
    // branch of the same company also matches.
    if (ano2005(*m_declaracao)) {
        if (TNi::ValidaCnpj(ni, false, false) != 0) {
            erro = 34;
        } else {
            Transacao transacao(*TColecao::ObtemBancoDeclaracao(), Transacao::Tipo::LeituraConfirmada);
            Consulta advogados(Consulta::Direcao::Unidirecional);
            advogados.defineTransacao(&transacao);
            advogados.defineSql(
                QStringLiteral("select NR_ADVOGADO from FONTES where "
                               "SUBSTRING(NR_ADVOGADO FROM 1 FOR 8) = ? and IN_PF_PJ_ADVOGADO = '2'"));
            advogados.defineParametro(0, ni.left(8));
            advogados.abre();
            if (!advogados.eof()) {
                erro = MensagemRaizAdvogado;
                argumento = raizFormatada(ni);
            }
            advogados.fecha();
            transacao.confirma();
        }
    }
    if (erro == 0 && TNi::TipoNiPorTamanho(ni) != tniCpf && m_colecaoAnexo->ExisteAnexo(*m_anexo)) {
        erro = MensagemRaizAdvogado;
        argumento = raizFormatada(ni);
    }
    // Tested last, so an earlier error takes precedence. The kind of number is told by its length
    // alone.
    if (erro == 0 && TNi::TipoNiPorTamanho(ni) == tniCpf)
        erro = MensagemSomentePJ;
    if (erro != 0) {
        // Internal results are turned into message numbers here, 34 becoming 36, while the
        // Mensagem constants pass through unchanged.
        MostraErro(erro == 41 ? CnpjNaoInformado : erro == 34 ? CnpjInvalido : erro, argumento);
        m_deCnpjFundo->setFocus();
        return;
    }
    // Applies to a fund not stored yet. When the search answers with a match and it loads, the
    // existing fund takes the place of the new one. Its position is set before ContaFontes, which
    // then keeps it instead of moving to the end.
    if (m_anexo->GetChaveFonte().isEmpty()) {
        QString resposta;
        m_colecaoAnexo->FundoComRaizIgual(ni, resposta);
        if (resposta != TColecaoAnexo::SemErro && m_colecaoAnexo->CarregaAnexo(*m_anexo)) {
            m_anexo->GetContribuinte().SetAlterado(false);
            m_posicaoFonte = m_colecaoAnexo->PosicaoFundo(*m_anexo);
            ContaFontes();
            MostraFonte();
            RecarregaItens();
            AtualizaBotoesFonte();
            m_bbAdd->setEnabled(true);
            m_bbDesfazer->setEnabled(true);
        }
    }
}

// Takes the process number as its field is left and looks for a stored process with that number
// and the chosen type. Without a type the focus goes to the combo, and cmbTipoProcessoChange
// carries on from there.
void TFrBeneficiarios::DeNrProcessoExit()
{
    if (!m_anexo || m_colecaoAnexo == nullptr || !Processos())
        return;
    QWidget *foco = QApplication::focusWidget();
    if (foco != nullptr && foco->parentWidget() != nullptr &&
        foco->parentWidget()->objectName() == u"pnlBotoesFonte")
        return;
    const bool modificado = m_deNrProcesso->isModified();
    const QString texto = m_deNrProcesso->text();
    // Typing over the number of a stored process starts a new entry rather than renumbering the
    // stored one, so the annex and its key are cleared. The text was saved beforehand and is put
    // back, and marked as modified again because setText drops that mark.
    if (modificado && !m_anexo->GetChaveFonte().isEmpty()) {
        LimpaAnexo();
        m_cmbTipoProcesso->setEnabled(true);
        m_cmbTipoProcesso->setCurrentIndex(-1);
        m_indiceJustica = -1;
        m_deNrProcesso->setText(texto);
        m_deNrProcesso->setModified(true);
    }
    if (!m_deNrProcesso->ConfirmaEdicao() || texto.isEmpty())
        return;
    if (!ano2005(*m_declaracao) && m_colecaoAnexo->ExisteAnexo(*m_anexo)) {
        MostraErro(MensagemRaizFundo, raizFormatada(m_anexo->Declarante().GetNi()));
        m_deNrProcesso->setFocus();
        return;
    }
    if (m_cmbTipoProcesso->currentIndex() < 0) {
        m_cmbTipoProcesso->setFocus();
        return;
    }
    // The type goes into the annex before the search, which is handed that annex to look by.
    m_anexo->SetTipoProcesso(static_cast<uint8_t>(m_cmbTipoProcesso->currentIndex()));
    if (m_anexo->GetChaveFonte().isEmpty() && m_colecaoAnexo->BuscaProcesso(*m_anexo)) {
        m_posicaoFonte = m_colecaoAnexo->PosicaoProcesso();
        m_anexo->GetContribuinte().SetAlterado(false);
        ContaFontes();
        MostraFonte();
        RecarregaItens();
        AtualizaBotoesFonte();
        m_bbAdd->setEnabled(true);
        m_bbDesfazer->setEnabled(true);
    }
}

// Puts a retention code on the screen and in the current item; without an item it does nothing.
// Signals are blocked so that filling the combo does not run its handlers as if the user had
// chosen the code.
void TFrBeneficiarios::DefineCodigoProcesso(const QString &codigo)
{
    if (!m_item)
        return;
    const QSignalBlocker bloqueio(m_dblcCodRet);
    if (m_dblcCodRet->findText(codigo) < 0)
        m_dblcCodRet->addItem(codigo);
    m_dblcCodRet->setEditText(codigo);
    // An item that already has the code is left alone. Otherwise code, year and annex are all set
    // before the validation, and the summary is read after it.
    if (m_item->CodigoRetencao().GetCodigo() != codigo) {
        m_item->CodigoRetencao().SetCodigo(codigo);
        m_item->CodigoRetencao().SetAno(m_declaracao->GetAnoCalendario());
        m_item->CodigoRetencao().SetAnexo(QStringLiteral("2"));
        m_item->ValidaCodigoRetencao();
    }
    m_descricaoCodigo->setText(m_item->CodigoRetencao().GetResumo());
}

// Brings the combo, m_anexo, m_fonte and the item to the same process type: "5936" gives index 1
// everywhere. A code outside CodigosJustica removes the type and frees the combo for another
// choice.
void TFrBeneficiarios::AjustaCodigoProcesso(const QString &codigo)
{
    if (!Processos() || !m_anexo)
        return;
    int indice = -1;
    for (int i = 0; i < 3; ++i)
        if (codigo == QLatin1String(CodigosJustica[i]))
            indice = i;
    if (indice >= 0) {
        m_cmbTipoProcesso->setCurrentIndex(indice);
        m_anexo->SetTipoProcesso(static_cast<uint8_t>(indice));
        if (m_fonte != nullptr)
            m_fonte->SetTipoProcesso(static_cast<uint8_t>(indice));
        DefineCodigoProcesso(codigo);
        if (!m_anexo->GetChaveFonte().isEmpty())
            m_cmbTipoProcesso->setEnabled(false);
    } else {
        if (m_anexo->GetTipoProcesso() != TZelmAnexo::SemTipoProcesso)
            m_cmbTipoProcesso->setCurrentIndex(-1);
        m_cmbTipoProcesso->setEnabled(true);
        m_dblcCodRet->clear();
        m_anexo->SetTipoProcesso(TZelmAnexo::SemTipoProcesso);
    }
}

// Reacts to a type chosen in the combo. The number has to come first, so with an empty field the
// focus goes there and nothing changes. An unsaved process is searched for or stored straight
// away; a stored one has its code exchanged.
void TFrBeneficiarios::cmbTipoProcessoChange(int indice)
{
    if (!m_anexo || !Processos())
        return;
    if (m_deNrProcesso->text().isEmpty()) {
        m_deNrProcesso->setFocus();
        return;
    }
    m_deNrProcesso->ConfirmaEdicao();
    if (indice < 0) {
        m_dblcCodRet->setEditText(QString());
        m_indiceJustica = indice;
        return;
    }
    const QString codigo = QString::fromLatin1(CodigosJustica[indice]);
    if (m_anexo->GetChaveFonte().isEmpty() || m_anexo->GetTipoProcesso() == TZelmAnexo::SemTipoProcesso) {
        AjustaCodigoProcesso(codigo);
        if (m_colecaoAnexo->BuscaProcesso(*m_anexo)) {
            m_posicaoFonte = m_colecaoAnexo->PosicaoProcesso();
            m_anexo->GetContribuinte().SetAlterado(false);
            ContaFontes();
            MostraFonte();
        } else {
            // The mark makes the save happen even for a process that has a key but no type, since
            // PnIdentificacaoFundoExit skips stored sources without changes.
            m_anexo->GetContribuinte().SetAlterado(true);
            PnIdentificacaoFundoExit();
        }
        RecarregaItens();
        // Needed a second time because RecarregaItens has replaced the item that received the code
        // above.
        AjustaCodigoProcesso(codigo);
    } else if (indice != m_indiceJustica) {
        // The search for a process with the same number and the new type runs on a copy without a
        // key, so m_anexo keeps its own key and type until the exchange goes through.
        TAnexoFC outro(*m_declaracao, TAnexoFC::TipoProcesso);
        m_anexo->CopiaPara(outro);
        outro.SetChaveFonte(QString());
        outro.SetTipoProcesso(static_cast<uint8_t>(indice));
        if (!m_colecaoAnexo->BuscaProcesso(outro)) {
            if (!TrocaCodigoProcesso(codigo)) {
                // The exchange failed, so the combo returns to the type still stored and
                // m_indiceJustica stays as it was.
                m_cmbTipoProcesso->setCurrentIndex(m_indiceJustica);
                return;
            }
        }
    }
    m_indiceJustica = indice;
    m_bbAdd->setEnabled(!m_deNrProcesso->text().isEmpty());
    m_bbDesfazer->setEnabled(!m_deNrProcesso->text().isEmpty());
}

// Changes the code of a stored process and of all its items. It returns false, with the old type
// back in m_anexo, when there is no stored process or the database refuses. The code passed must
// be one of CodigosJustica.
bool TFrBeneficiarios::TrocaCodigoProcesso(const QString &codigo)
{
    if (!m_anexo || m_anexo->GetChaveFonte().isEmpty())
        return false;
    QApplication::processEvents();
    // A failed transaction does not touch the object in memory, so both error paths restore the
    // type from here.
    const uint8_t anterior = m_anexo->GetTipoProcesso();
    int indice = -1;
    for (int i = 0; i < 3; ++i)
        if (codigo == QLatin1String(CodigosJustica[i]))
            indice = i;
    try {
        // Every item takes the new code or none does: the source row is
        // written only once the items are, and they are committed last.
        Transacao transacao(*TColecao::ObtemBancoDeclaracao());
        Comando itens(transacao, QStringLiteral("UPDATE ZELM_ITENS SET TRIB_TRIBU = ? WHERE E_FONTE_DK = ?"));
        itens.defineParametro(0, codigo);
        itens.defineParametro(1, m_anexo->GetChaveFonte().toInt());
        itens.executa();
        // Raised after the items are updated and before the source row is written, so the block is
        // left without confirma. The flag is cleared first, letting the next attempt run normally.
        if (s_falhaTrocaCodigo) {
            s_falhaTrocaCodigo = false;
            throw ErroBanco(QStringLiteral("Falha simulada na troca de código"));
        }
        m_anexo->SetTipoProcesso(static_cast<uint8_t>(indice));
        m_colecaoAnexo->SalvaFonte(*m_anexo);
        transacao.confirma();
    } catch (const ErroBanco &erro) {
        m_anexo->SetTipoProcesso(anterior);
        TErro::ExibeMensagem(erro.mensagem(), TErro::Erro, TErro::BotoesOk, 0);
        return false;
    } catch (const TErro &erro) {
        m_anexo->SetTipoProcesso(anterior);
        erro.Exibe();
        return false;
    }
    m_anexo->SetTipoProcesso(static_cast<uint8_t>(indice));
    // The key has not changed, so RecarregaItens would return early and keep items with the old
    // code. Emptying the copy's key makes the two differ and forces the reload.
    m_fonteAtual->SetChaveFonte(QString());
    RecarregaItens();
    AjustaCodigoProcesso(codigo);
    return true;
}

// Deletes the stored source after confirmation, then shows the last one left or a blank entry. A
// process can be deleted only in declarations after 2005; for earlier years the click has no
// effect.
void TFrBeneficiarios::BbDeleteFundoClick()
{
    if (!m_anexo || m_anexo->GetChaveFonte().isEmpty())
        return;
    if (Processos()) {
        if (!ano2005(*m_declaracao))
            return;
        const QString nome = m_anexo->Declarante().Nome().GetTexto();
        if (!Pergunta(MensagemExclusaoProcesso, nome + QStringLiteral(" ( ") +
                                                    m_anexo->Declarante().GetNiFormatado() +
                                                    QStringLiteral(" )")))
            return;
    } else if (!Pergunta(MensagemExclusaoFundo, m_anexo->Declarante().GetNiFormatado() +
                                                    QStringLiteral(" - ") +
                                                    m_anexo->Declarante().Nome().GetTexto())) {
        return;
    }
    // What goes is the source as stored, not the edits pending on it.
    DesfazEdicaoFonte();
    // Read before LimpaAnexo wipes it, for the comparison with m_copia.
    const QString excluida = m_anexo->GetChaveFonte();
    try {
        m_colecaoAnexo->ExcluiAnexo(*m_anexo);
        m_declaracao->CarregaResumos();
    } catch (const TErro &erro) {
        erro.Exibe();
        return;
    }
    // No copy is left to bring the deleted source back.
    if (m_copia->GetChaveFonte() == excluida)
        m_copia->Limpa();
    m_totalFontes = ContaFontesBanco();
    // Its items went with it: none is saved under it any more.
    LimpaAnexo();
    m_fonteAtual->SetChaveFonte(QString());
    RecarregaItens();
    if (m_totalFontes < 1) {
        BbAddFundoClick();
    } else {
        m_posicaoFonte = m_totalFontes;
        // NavegaFonteTela returns at once while this is set, which would leave the form on the
        // cleared annex.
        m_navegando = false;
        NavegaFonteTela(TColecaoAnexo::DirecaoUltimo);
    }
    if (!Processos())
        m_deCnpjFundo->setFocus();
    m_bbDelete->setEnabled(!m_deCpfCnpjBenef->text().isEmpty());
}

// Undoes according to the state of the source: an unsaved one gives way to m_copia or, if there is
// no usable copy, is blanked; a stored one is read again from the collection.
void TFrBeneficiarios::BbDesfazerFundoClick()
{
    if (!m_anexo)
        return;
    // A new fund goes back to the one shown before only once a number was
    // typed for it; a new process, to the process shown before.
    const bool comNumero = Processos() || !m_deCnpjFundo->text().isEmpty();
    if (m_adicionando || m_anexo->GetChaveFonte().isEmpty()) {
        if (!m_copia->GetChaveFonte().isEmpty() && comNumero) {
            LimpaAnexo();
            m_copia->CopiaPara(*m_anexo);
            m_anexo->GetContribuinte().SetAlterado(false);
            // The fallback for a process that is no longer found: with 5 stored, one found at 2
            // shows "2/5", while one not found shows "5/5".
            m_posicaoFonte = -1;
            if (Processos()) {
                TAnexoFC processo(*m_declaracao, TAnexoFC::TipoProcesso);
                m_anexo->CopiaPara(processo);
                if (m_colecaoAnexo->BuscaProcesso(processo))
                    m_posicaoFonte = m_colecaoAnexo->PosicaoProcesso();
            } else {
                m_posicaoFonte = m_colecaoAnexo->PosicaoFundo(*m_anexo);
            }
            ContaFontes();
            MostraFonte();
            RecarregaItens();
            m_bbAdd->setEnabled(true);
            m_bbDesfazer->setEnabled(true);
        } else {
            LimpaAnexo();
            MostraFonte();
        }
    } else {
        DesfazEdicaoFonte();
    }
    (Processos() ? static_cast<QWidget *>(m_deNrProcesso) : m_deCnpjFundo)->setFocus();
    m_adicionando = false;
    AtualizaBotoesFonte();
    RefazTela();
}

// Reloads the source by its key over any pending edits and clears the change marks, so the
// discarded edits are not saved on the next exit. The items are left as they are.
void TFrBeneficiarios::DesfazEdicaoFonte()
{
    m_colecaoAnexo->CarregaAnexo(*m_anexo);
    m_anexo->GetContribuinte().SetAlterado(false);
    m_anexo->Advogado().SetAlterado(false);
    m_adicionando = false;
    MostraFonte();
}

// Checks the lawyer's number as the field is left. Going to the delete or undo button skips the
// checks, so a wrong number can still be discarded. An empty number is accepted, since it just
// updates the buttons.
void TFrBeneficiarios::DeCpfCnpjAdvogadoExit()
{
    if (!m_anexo || !Processos())
        return;
    QWidget *foco = QApplication::focusWidget();
    if (foco == m_bbDeleteAdv || foco == m_bbDesfazerAdv)
        return;
    const QString texto = m_deCpfCnpjAdvogado->text();
    if (texto.isEmpty()) {
        AtualizaBotoesFonte();
        return;
    }
    if (m_deCpfCnpjAdvogado->isModified()) {
        try {
            m_anexo->Advogado().SetNiVerificado(texto, *m_declaracao);
            // Once accepted, the number is not verified again on later exits until it is edited.
            // If it is rejected, the lawyer is cleared but the field is not refreshed, leaving the
            // typed text there to be corrected.
            m_deCpfCnpjAdvogado->setModified(false);
        } catch (const TErro &erro) {
            m_anexo->Advogado().Limpa();
            m_deCpfCnpjAdvogado->setFocus();
            erro.Exibe();
            return;
        }
    }
    // Runs on each exit with a number, modified or not. Here the field is refreshed as well, so
    // the refused number disappears from the screen.
    if (m_colecaoAnexo->AdvogadoEhFundo(*m_anexo)) {
        MostraErro(MensagemAdvogadoFundo, m_anexo->Advogado().GetNiFormatado());
        m_anexo->Advogado().Limpa();
        m_deCpfCnpjAdvogado->AtualizaTexto();
        m_deCpfCnpjAdvogado->setFocus();
        return;
    }
    m_deNomeAdvogado->setEnabled(true);
    AtualizaBotoesFonte();
}

// Sends the focus to the first missing piece among process number, type and lawyer number, in that
// order. With all three present, it suggests a name for the lawyer.
void TFrBeneficiarios::DeNomeAdvogadoEnter()
{
    if (!m_anexo || m_colecaoAnexo == nullptr || QApplication::focusWidget() != m_deNomeAdvogado)
        return;
    if (m_deNrProcesso->text().isEmpty()) {
        FocaControle(m_deNrProcesso);
        return;
    }
    if (m_cmbTipoProcesso->currentIndex() < 0) {
        FocaControle(m_cmbTipoProcesso);
        return;
    }
    if (m_deCpfCnpjAdvogado->text().isEmpty()) {
        FocaControle(m_deCpfCnpjAdvogado);
        return;
    }
    m_bbDesfazerAdv->setEnabled(true);
    m_bbDeleteAdv->setEnabled(true);
    const TAdvogadoAnexo &advogado = m_anexo->Advogado();
    // A name already there is kept; the suggestion fills an empty one.
    if (advogado.GetNi().isEmpty() || !advogado.Nome().GetTexto().isEmpty())
        return;
    // The lookups take 1 for a CPF and 2 for anything else. Beneficiaries are searched first and
    // recorded lawyers only if that gives no name.
    const int32_t tipo = advogado.GetTipo() == tniCpf ? 1 : 2;
    QString nome;
    m_colecaoAnexo->NomeBeneficiario(tipo, advogado.GetBase(), nome);
    if (nome.isEmpty())
        m_colecaoAnexo->NomeAdvogado(tipo, advogado.GetBase(), nome);
    if (!nome.isEmpty()) {
        m_anexo->Advogado().Nome().SetTextoTolerante(nome);
        m_deNomeAdvogado->AtualizaTexto();
    }
}

// Removes the lawyer after confirmation. For a stored process the removal is written at once; for
// an unsaved one it stays in memory until the process itself is saved.
void TFrBeneficiarios::BbDeleteAdvClick()
{
    if (!m_anexo || m_anexo->Advogado().GetNi().isEmpty())
        return;
    if (!Pergunta(MensagemExclusaoAdvogado, m_anexo->Advogado().GetNiFormatado() + QStringLiteral(" - ") +
                                                m_anexo->Advogado().Nome().GetTexto()))
        return;
    m_anexo->Advogado().Limpa();
    m_deCpfCnpjAdvogado->AtualizaTexto();
    m_deNomeAdvogado->AtualizaTexto();
    m_bbDeleteAdv->setEnabled(false);
    m_bbDesfazerAdv->setEnabled(false);
    try {
        if (!m_anexo->GetChaveFonte().isEmpty())
            m_colecaoAnexo->SalvaFonte(*m_anexo);
    } catch (const TErro &erro) {
        erro.Exibe();
    }
    m_deCpfCnpjAdvogado->setFocus();
}

// Reads the stored process into a separate annex and takes just the lawyer from it, so edits
// pending on the number survive. An unsaved process has no stored lawyer, and the field is
// emptied.
void TFrBeneficiarios::BbDesfazerAdvClick()
{
    if (!m_anexo)
        return;
    // The lawyer as stored with the process; nothing else of it changes.
    TAnexoFC gravado(*m_declaracao, TAnexoFC::TipoProcesso);
    gravado.SetChaveFonte(m_anexo->GetChaveFonte());
    if (!m_anexo->GetChaveFonte().isEmpty() && m_colecaoAnexo->CarregaAnexo(gravado))
        gravado.Advogado().CopiaPara(m_anexo->Advogado());
    else
        m_anexo->Advogado().Limpa();
    // The lawyer now equals what is stored, so leaving the panel has nothing of it to write.
    m_anexo->Advogado().SetAlterado(false);
    m_deCpfCnpjAdvogado->AtualizaTexto();
    m_deNomeAdvogado->AtualizaTexto();
    m_adicionando = false;
    AtualizaBotoesFonte();
    m_deCpfCnpjAdvogado->setFocus();
}

// Opens the search for the current kind of source. The item is saved before the dialog appears,
// and the chosen numeric key comes back through the callback, which hands it as text to
// PosicionarAnexo.
void TFrBeneficiarios::btnPesquisarClick()
{
    if (!m_anexo || m_declaracao == nullptr || !GuardaCelulaAberta())
        return;
    SalvaZelmItem();
    const auto posiciona = [this](int32_t chave) {
        PosicionarAnexo(QString::number(chave), Processos() ? TAnexoFC::TipoProcesso : TAnexoFC::TipoFundo);
    };
    if (Processos())
        TfrmPesquisarProcesso::Executa(window(), *m_declaracao, posiciona);
    else
        TfrmPesquisarFundo::Executa(window(), *m_declaracao, posiciona);
}
