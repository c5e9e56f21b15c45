/*
 * Drives the editor of accumulated-income items: a single m_rra object is bound to the text fields
 * and the grid, loaded in place through m_dao and mirrored by m_copia for undoing. Inicializa has
 * to run with a declaration first, since it creates m_dao, which the actions test before they
 * work. The ways out of an item meet in GravaSeAlterado, which validates and stores, and its
 * callers go on when it returns true. After a load the controls are refreshed from m_rra, the
 * counter and buttons from m_total and m_posicao, and the copy is taken once the item has settled.
 */
#include "annexes/rra/FrmRra.h"

#include "annexes/rra/PesquisarRra.h"
#include "domain/anexos/Rra.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erros.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/controles/Ampulheta.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/DevolucaoFoco.h"
#include "shell/controles/EditData.h"
#include "shell/controles/ZelmButton.h"
#include "shell/controles/ZelmEdit.h"
#include "shell/controles/ZelmGridRra.h"
#include "shell/principal/EditControleAtivo.h"
#include "shell/principal/QuadroDeclaracao.h"
#include "store/RraDAO.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScopedValueRollback>

namespace {

// Message codes for FormataMensagem: the two questions asked before a deletion, and the notice
// GravaSeAlterado shows when JaExiste finds an equivalent item.
constexpr uint16_t ConfirmaExclusao = 13;
constexpr uint16_t ConfirmaExclusaoAdvogado = 126;
constexpr uint16_t RegistroEquivalente = 285;
// The answer of ExibeMensagem that lets a deletion go ahead; with any other value the item stays
// as it is.
constexpr int32_t RespostaSim = 6;
// Stands for "no date" in the item's text: DataSaiu writes it for an empty date box, and
// MostraMolestia turns it back into an empty box.
const QString SemData = QStringLiteral("30/12/1899");
const QString FormatoData = QStringLiteral("dd/MM/yyyy");

// Leaves the focus where it is when the control is null, hidden, disabled or takes no focus. Qt
// also counts a control as hidden while its page is, so a call made before the page is shown has
// no effect.
void FocaSePuder(QWidget *controle)
{
    if (controle && controle->isVisible() && controle->isEnabled() && controle->focusPolicy() != Qt::NoFocus)
        controle->setFocus();
}

// Same conditions as FocaSePuder, but it reports instead of moving the focus, so that
// PosicionaCampo stops its search on a field it can really reach.
bool PodeFocar(const QWidget *controle)
{
    return controle && controle->isVisible() && controle->isEnabled() &&
           controle->focusPolicy() != Qt::NoFocus;
}

// Gives the formatted number, " - " and the name, as the argument of the messages about a
// beneficiary or a lawyer.
QString NiENome(const TContribuinte &contribuinte)
{
    return contribuinte.GetNiFormatado() + QStringLiteral(" - ") + contribuinte.Nome().GetTexto();
}

} // namespace

// The order matters: CriaControles ends in HabilitaDataLaudo, which reads m_rra, so the item
// exists before the controls; LigaEventos registers the controls' pointers, so it comes last.
// m_dao stays null until Inicializa.
TfrmRra::TfrmRra(QWidget *pai, uint8_t tipo) : QWidget(pai), m_tipo(tipo)
{
    m_rra = TRraTipoFactory::CriaRraSemDeclaracao(tipo);
    m_copia = std::make_unique<TkroRra>(tipo);
    CriaControles();
    LigaEventos();
}

// The members go before QWidget deletes the child controls, so m_rra dies while the fields and the
// grid still exist. They are therefore unbound here, and m_encerrando is raised first because
// clearing the focus can still set off the exit handlers.
TfrmRra::~TfrmRra()
{
    m_encerrando = true;
    if (QWidget *foco = focusWidget())
        foco->clearFocus();
    for (TZelmEdit *edit : {m_edtCpfBeneficiario, m_edtNomeBeneficiario, m_edtNaturezaRra, m_edtNrProcesso,
                            m_edtNIAdvogado, m_edtNomeAdvogado})
        edit->SetDado(nullptr);
    m_grade->SetRra(nullptr);
}

// Moves the sheet to another declaration, or to none when null. It saves nothing: the item in hand
// is cleared, and m_total stays 0 until Mostra counts.
void TfrmRra::Inicializa(TZelm *declaracao)
{
    // The grid lets go of the item and the old data access is dropped before the declaration
    // changes underneath them.
    m_grade->SetRra(nullptr);
    m_dao.reset();
    m_declaracao = declaracao;
    m_rra->SetAnexo(declaracao);
    m_copia->SetAnexo(declaracao);
    m_rra->Limpa();
    m_rra->MarcaInalterado();
    m_copia->Limpa();
    m_total = 0;
    m_posicao = 0;
    // Without a declaration m_dao stays null, which turns saving, navigation and the other actions
    // into no-ops.
    if (!declaracao) {
        m_validado = true;
        return;
    }
    m_dao = std::make_unique<TkroRraDAO>(*declaracao);
    // Whatever is not a CPF counts as a company here. HabilitaDataLaudo reads the flag later to
    // decide on the illness amounts in the grid.
    m_empresa = declaracao->GetContribuinte().GetTipo() != tniCpf;
    m_pnlMolestia->setVisible(m_empresa);
    // Set with the declaration, not as the sheet is entered: the sheet shows
    // the same whether reached through the tree or a pending item.
    m_grade->SetMostraParcelaIsenta(m_empresa);
    // The fields keep pointers into m_rra from here on. Items are loaded into that same object, so
    // it must not be replaced while the sheet is open without binding the fields again.
    m_edtCpfBeneficiario->SetDado(&m_rra->Beneficiario());
    m_edtNomeBeneficiario->SetDado(&m_rra->Beneficiario().Nome());
    m_edtNaturezaRra->SetDado(&m_rra->Natureza());
    m_edtNrProcesso->SetDado(&m_rra->Processo());
    m_edtNIAdvogado->SetDado(&m_rra->Advogado());
    m_edtNomeAdvogado->SetDado(&m_rra->Advogado().Nome());
    const QString &ano = declaracao->GetAnoCalendario();
    // The report date may go up to the last day of the calendar year, with no lower limit: "2015"
    // allows dates up to 31/12/2015. An empty year leaves the limits as they were.
    if (!ano.isEmpty())
        m_cmbDataMolestia->SetLimites(QDate(), QDate(ano.toInt(), 12, 31));
    RepintaGrade();
    m_validado = true;
    MostraItem();
}

// Recounts the total on arrival, since Inicializa leaves it at 0. With three stored items and a
// blank one in hand the counter goes from "1/1" to "4/4".
void TfrmRra::Mostra(int32_t)
{
    if (!m_declaracao)
        return;
    // Other pages may have renamed a beneficiary since the walk read ahead.
    m_dao->DescartaJanela();
    FocaSePuder(m_edtCpfBeneficiario);
    AtualizaContador(true);
    AtualizaTitulo();
}

void TfrmRra::Posicionar(const QString &id, const QString &, const QString &campo)
{
    if (!m_dao)
        return;
    // What is shown is saved first, as on every other move; a refusal keeps
    // it, with its edits.
    if (!GravaSeAlterado())
        return;
    // An empty id skips the load, so the item in hand stays and just the focus moves.
    if (!id.isEmpty()) {
        m_rra->Limpa();
        m_rra->SetId(id.toInt());
        {
            const Ampulheta espera;
            // The rows read ahead are dropped, so the search for this key does not start from an
            // old window.
            m_dao->DescartaJanela();
            m_dao->Busca(*m_rra);
        }
        MostraItem();
        AtualizaContador(true);
    }
    PosicionaCampo(campo);
}

// Reads the stored item again by its key. An entry without a key has nothing to read and is left
// alone.
void TfrmRra::Recarrega()
{
    if (m_dao && m_rra->GetId() > 0) {
        m_dao->Busca(*m_rra);
        MostraItem();
    }
}

bool TfrmRra::ConfirmaEdicao()
{
    if (!m_dao)
        return true;
    // The control in use is confirmed first, because its text may not have reached the item yet;
    // if it refuses, the item is not saved.
    return ConfirmaEdicaoControleAtivo(window()) && GravaSeAlterado();
}

void TfrmRra::GravaAoSair(QWidget *destino)
{
    // When the focus is no longer on the destination, something took it back in the meantime, such
    // as a field whose text was refused. Saving then would judge an item still being corrected.
    const bool retomado = QApplication::focusWidget() != destino || DevolucaoFoco::DeOutroCampo(destino);
    if (destino != nullptr && isAncestorOf(destino) && !retomado)
        GravaSeAlterado();
}

// Tells whether a new entry can be dropped without saving. "N" counts as blank like an empty text,
// because merely leaving the unticked illness box makes MolestiaClicada write "N".
bool TfrmRra::ItemVazio() const
{
    const TkroRra &r = *m_rra;
    const QString molestia = r.InMolestia().GetTexto();
    return r.Beneficiario().GetNi().isEmpty() && r.Beneficiario().Nome().GetTexto().isEmpty() &&
           r.Natureza().GetTexto().isEmpty() && r.Processo().GetTexto().isEmpty() &&
           r.Advogado().GetNi().isEmpty() && r.Advogado().Nome().GetTexto().isEmpty() &&
           r.DataLaudo().GetTexto().isEmpty() && (molestia.isEmpty() || molestia == QLatin1String("N"));
}

// The identification and the grid's values keep separate marks; a change in either is enough to
// save.
bool TfrmRra::Alterado() const
{
    return m_rra->IdentificacaoAlterada() || m_rra->Valores().Alterado();
}

// Returns true when the caller may leave the item, whether it was stored or had nothing to store,
// and false when it must stay.
bool TfrmRra::GravaSeAlterado()
{
    if (!m_dao)
        return true;
    // The message of a refusal takes the focus out of the panel, which
    // would save again.
    if (m_gravando)
        return false;
    // The rollback lowers the flag on each way out, an exception included; left raised, it would
    // refuse later saves.
    const QScopedValueRollback<bool> gravando(m_gravando, true);
    // A new entry with no identification is treated as untouched, so walking past it leaves no
    // empty record behind.
    if (m_rra->GetId() == 0 && ItemVazio())
        MarcaInalterado();
    if (!Alterado())
        return true;
    if (!ValidaItem())
        return false;
    const TkroRra &r = *m_rra;
    // The search for an equivalent item runs when one of the identifying parts changed. The
    // qualified Alterado asks about the number alone, so a corrected name does not set it off. The
    // message is a notice: the save goes on after it.
    if ((r.Beneficiario().TNiContribuinte::Alterado() || r.Natureza().Alterado() || r.Processo().Alterado() ||
         r.Advogado().TNiContribuinte::Alterado()) &&
        m_dao->JaExiste(r))
        MostraMensagem(TErro::FormataMensagem(RegistroEquivalente, NiENome(r.Beneficiario())), TErro::Aviso,
                       TErro::BotoesOk, 0);
    // Read before Grava, since after it the item can no longer be told from an old one. A new item
    // changes the total and needs a recount; an old one just refreshes the buttons.
    const bool novo = m_rra->GetId() == 0;
    m_dao->Grava(*m_rra);
    GuardaCopia();
    if (novo)
        AtualizaContador(true);
    else
        HabilitaBotoes();
    return true;
}

bool TfrmRra::ValidaItem()
{
    TErros lista;
    m_rra->ValidaIdentificacao(lista);
    bool temErro = false;
    // Stops at the first entry of type Erro. Lists holding nothing but milder entries pass, and no
    // message is shown for them.
    for (qsizetype i = 0; i < lista.Count() && !temErro; ++i)
        temErro = lista.GetItem(i).TipoErro() == TErro::Erro;
    if (!temErro) {
        m_validado = true;
        return true;
    }
    m_validado = false;
    const TErro &primeiro = lista.GetItem(0);
    TErro::ExibeMensagem(TErro::FormataMensagem(primeiro.Codigo(), primeiro.Argumentos()), TErro::Erro,
                         TErro::BotoesOk, 0);
    PosicionaCampo(primeiro.QuemEh());
    return false;
}

// Maps the field names used by the validation and by the search to controls. A name that is
// unknown, or whose control cannot take the focus, leaves the focus alone: "data" does nothing
// while the illness box is unticked, as the date box then has no focus policy.
void TfrmRra::PosicionaCampo(const QString &campo)
{
    const std::pair<const char *, QWidget *> campos[] = {{"cpfBeneficiario", m_edtCpfBeneficiario},
                                                         {"nomeBeneficiario", m_edtNomeBeneficiario},
                                                         {"natureza", m_edtNaturezaRra},
                                                         {"processo", m_edtNrProcesso},
                                                         {"niAdvogado", m_edtNIAdvogado},
                                                         {"nomeAdvogado", m_edtNomeAdvogado},
                                                         {"data", m_cmbDataMolestia},
                                                         {"valores", m_grade}};
    for (const auto &[nome, controle] : campos) {
        if (campo == QLatin1String(nome) && PodeFocar(controle)) {
            controle->setFocus();
            return;
        }
    }
    if (campo.isEmpty() || campo == QLatin1String("-1"))
        FocaSePuder(m_edtCpfBeneficiario);
}

// Shows the illness mark and report date of the item. Without the mark the date is cleared in the
// item too, so a date cannot outlast its illness.
void TfrmRra::MostraMolestia()
{
    if (!m_rra->InMolestia().Sim()) {
        m_chkMolestia->setChecked(false);
        m_rra->DataLaudo().Limpa();
        m_cmbDataMolestia->Limpa();
    } else {
        m_chkMolestia->setChecked(true);
        const QString texto = m_rra->DataLaudo().GetTexto();
        const QDate dia = QDate::fromString(texto, FormatoData);
        // An empty text and SemData both become a null QDate, which is an empty box.
        m_cmbDataMolestia->SetData(!texto.isEmpty() && texto != SemData ? dia : QDate());
    }
    HabilitaDataLaudo();
}

// The copy comes last because MostraMolestia may clear the date in the item; taken earlier, it
// would keep a date that is not shown.
void TfrmRra::MostraItem()
{
    MostraMolestia();
    RepintaGrade();
    AtualizaContador(false);
    AtualizaTitulo();
    GuardaCopia();
}

void TfrmRra::RepintaGrade()
{
    m_grade->SetRra(m_dao ? m_rra.get() : nullptr);
}

void TfrmRra::HabilitaDataLaudo()
{
    const bool sim = m_rra->InMolestia().Sim();
    m_cmbDataMolestia->setEnabled(sim);
    // Without a focus policy the date box is also skipped by AvancaComEnter and PosicionaCampo.
    m_cmbDataMolestia->setFocusPolicy(sim ? Qt::StrongFocus : Qt::NoFocus);
    // Setting a palette resolves it against the application's for the
    // control and its children; on each step of a walk it mostly stays.
    const QColor fundo = sim ? QColor(Qt::white) : CoresZelm::EditDesabilitado;
    QPalette paleta = m_cmbDataMolestia->palette();
    bool posto = true;
    // The palette counts as set when the three groups have their own Base brush in the wanted
    // colour; an inherited one does not, so the first call sets it.
    for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        posto =
            posto && paleta.isBrushSet(grupo, QPalette::Base) && paleta.color(grupo, QPalette::Base) == fundo;
    if (!posto) {
        paleta.setColor(QPalette::Base, fundo);
        m_cmbDataMolestia->setPalette(paleta);
    }
    if (!sim)
        m_cmbDataMolestia->Limpa();
    // The illness amounts need both the mark and a company declarant. The grid is bound again
    // afterwards to show the new layout.
    m_grade->SetMostraMolestia(sim && m_empresa);
    RepintaGrade();
}

// A stored item shows its position, such as "2/5". One without a key is shown past the end: with
// five stored, "6/6". With none stored the text is "1/1". A position not above 0 means unknown and
// is asked of m_dao, which can take time.
void TfrmRra::AtualizaContador(bool recontaTotal, int32_t posicaoConhecida)
{
    if (!m_dao)
        return;
    if (recontaTotal)
        m_total = m_dao->TotalPorTipo(*m_rra);
    if (m_total <= 0) {
        m_posicao = 0;
        m_lblContadorBeneficiario->setText(QStringLiteral("1/1"));
    } else if (m_rra->GetId() > 0) {
        if (posicaoConhecida > 0) {
            m_posicao = posicaoConhecida;
        } else {
            const Ampulheta espera;
            m_posicao = m_dao->Posicao(*m_rra);
        }
        m_lblContadorBeneficiario->setText(QStringLiteral("%1/%2").arg(m_posicao).arg(m_total));
    } else {
        m_posicao = m_total + 1;
        m_lblContadorBeneficiario->setText(QStringLiteral("%1/%1").arg(m_total + 1));
    }
    HabilitaBotoes();
}

// Sets the buttons from the total, the position and whether the item has a key. It must follow
// changes to these or to the lawyer's number.
void TfrmRra::HabilitaBotoes()
{
    const int32_t t = m_total;
    const int32_t p = m_posicao;
    const bool semChave = m_rra->GetId() <= 0;
    // Excluir, Pesquisar, primeiro, anterior, próximo, último; -1 leaves
    // the button as it is.
    struct Estado
    {
        int e, s, f, a, n, l;
    };
    Estado estado{};
    if (t <= 0)
        estado = {0, 0, 0, 0, 0, 0};
    else if (t == 1 && semChave)
        estado = {1, -1, 1, 1, 0, 0};
    else if (t == 1)
        estado = {1, -1, 0, 0, 0, 0};
    else if (p == 1)
        estado = {1, 1, 0, 0, 1, 1};
    else if (p > 0 && p < t)
        estado = {1, -1, 1, 1, 1, 1};
    else
        estado = {1, -1, 1, 1, 0, 0};
    const std::pair<TZelmButton *, int> botoes[] = {{m_btnExclui, estado.e},   {m_btnPesquisa, estado.s},
                                                    {m_btnPrimeiro, estado.f}, {m_btnAnterior, estado.a},
                                                    {m_btnProximo, estado.n},  {m_btnUltimo, estado.l}};
    for (const auto &[botao, ligado] : botoes) {
        if (ligado >= 0)
            botao->setEnabled(ligado == 1);
    }
    const bool comAdvogado = !m_rra->Advogado().GetNi().isEmpty();
    m_btnExcluiAdvogado->setEnabled(comAdvogado);
    m_btnDesfazAdvogado->setEnabled(comAdvogado);
    // The key overrules the table: an entry not yet stored cannot be deleted, whatever the total
    // says.
    if (semChave)
        m_btnExclui->setEnabled(false);
    else {
        m_btnPesquisa->setEnabled(true);
        m_btnExclui->setEnabled(true);
    }
}

// Keeps the identification as it stands for undoing; the grid's values are not copied. For an
// entry without a key the copy stays blank.
void TfrmRra::GuardaCopia()
{
    TkroRra &copia = *m_copia;
    copia.Limpa();
    if (m_rra->GetId() <= 0)
        return;
    copia.SetId(m_rra->GetId());
    copia.SetTipo(m_rra->GetTipo());
    copia.Beneficiario().SetNiTolerante(m_rra->Beneficiario().GetNi());
    copia.Beneficiario().Nome().SetTextoTolerante(m_rra->Beneficiario().Nome().GetTexto());
    copia.Natureza().SetNatureza(m_rra->Natureza().GetTexto());
    copia.Processo().SetNumero(m_rra->Processo().GetTexto());
    if (!m_rra->Advogado().GetNi().isEmpty())
        m_rra->Advogado().CopiaPara(copia.Advogado());
    copia.InMolestia().SetTexto(m_rra->InMolestia().GetTexto());
    copia.DataLaudo().SetTexto(m_rra->DataLaudo().GetTexto());
}

// A new entry is dropped and the last stored item shown. A stored one gets its identification back
// from m_copia, and MostraItem then takes a fresh copy.
void TfrmRra::DesfazAlteracoes()
{
    if (m_rra->GetId() <= 0) {
        // Cleared and marked unchanged before Navega, which saves first and would otherwise find
        // the abandoned entry to store.
        m_rra->Limpa();
        MarcaInalterado();
        Navega(Movimento::Ultimo);
        return;
    }
    if (!m_rra->IdentificacaoAlterada())
        return;
    const TkroRra &copia = *m_copia;
    m_rra->Beneficiario().SetNiTolerante(copia.Beneficiario().GetNi());
    m_rra->Beneficiario().Nome().SetTextoTolerante(copia.Beneficiario().Nome().GetTexto());
    m_rra->Natureza().SetNatureza(copia.Natureza().GetTexto());
    m_rra->Processo().SetNumero(copia.Processo().GetTexto());
    // Three cases: a lawyer in the copy is put back, one added since is cleared, and with none on
    // either side nothing is touched.
    if (!copia.Advogado().GetNi().isEmpty())
        copia.Advogado().CopiaPara(m_rra->Advogado());
    else if (!m_rra->Advogado().GetNi().isEmpty())
        m_rra->Advogado().Limpa();
    m_rra->InMolestia().SetTexto(copia.InMolestia().GetTexto());
    m_rra->DataLaudo().SetTexto(copia.DataLaudo().GetTexto());
    MostraItem();
}

// Undoes the lawyer alone and keeps the other edits, following the same cases as DesfazAlteracoes.
void TfrmRra::DesfazAdvogado()
{
    TContribuinte &advogado = m_rra->Advogado();
    if (!advogado.Alterado())
        return;
    if (!m_copia->Advogado().GetNi().isEmpty())
        m_copia->Advogado().CopiaPara(advogado);
    else if (!advogado.GetNi().isEmpty())
        advogado.Limpa();
    HabilitaBotoes();
}

void TfrmRra::ExcluiAdvogado()
{
    TContribuinte &advogado = m_rra->Advogado();
    const QString texto = TErro::FormataMensagem(ConfirmaExclusaoAdvogado, NiENome(advogado));
    if (TErro::ExibeMensagem(texto, TErro::Confirmacao, TErro::BotoesSimNao, 0) != RespostaSim)
        return;
    // Clears the lawyer in memory; the stored record changes when the item is next saved.
    advogado.Limpa();
    HabilitaBotoes();
}

// The tree entry depends on the kind of item. Without a registered tree, or with an empty answer,
// the title stays.
void TfrmRra::AtualizaTitulo()
{
    IArvoreNavegacao *arvore = IArvoreNavegacao::ArvoreRegistrada();
    if (!arvore)
        return;
    const QString titulo = arvore->SelecionaFicha(m_tipo == TkroRra::TipoDeclarante ? 150 : 450);
    if (!titulo.isEmpty())
        m_pnlTitulo->setText(titulo);
}

void TfrmRra::MarcaInalterado()
{
    m_rra->MarcaInalterado();
}

// Confirms the field, saves the item, loads the neighbour and works out its position without
// asking m_dao for it.
void TfrmRra::Navega(Movimento movimento)
{
    if (!m_dao || !ConfirmaEdicaoControleAtivo(window()))
        return;
    // Focus changes are what set off the handlers that fill in the item, such as CpfSaiu, so the
    // focus moves before the save.
    if (movimento == Movimento::Ultimo)
        FocaSePuder(m_edtCpfBeneficiario);
    else
        FocaSePuder(m_pnlControleRra);
    if (!GravaSeAlterado())
        return;
    // Read after the save, which may just have stored a new entry.
    const int32_t antes = m_rra->GetId();
    int32_t posicao = -1;
    {
        const Ampulheta espera;
        switch (movimento) {
        case Movimento::Primeiro:
            m_dao->Primeiro(*m_rra);
            posicao = 1;
            break;
        case Movimento::Anterior:
            // A blank entry lies past the end, so the one before it is the last: from "6/6" the
            // walk goes to "5/5".
            if (antes <= 0) {
                m_dao->Ultimo(*m_rra);
                posicao = m_total;
            } else {
                m_dao->Anterior(*m_rra);
                // The same key after the call means there was nothing before it, and the position
                // stays: from 3 it becomes 2, from 1 it remains 1.
                posicao = m_rra->GetId() != antes ? m_posicao - 1 : m_posicao;
            }
            break;
        case Movimento::Proximo:
            m_dao->Proximo(*m_rra);
            posicao = m_rra->GetId() != antes ? m_posicao + 1 : m_posicao;
            break;
        case Movimento::Ultimo:
            m_dao->Ultimo(*m_rra);
            posicao = m_total;
            break;
        }
    }
    MostraMolestia();
    RepintaGrade();
    AtualizaContador(false, posicao);
    GuardaCopia();
    FocaSePuder(m_edtCpfBeneficiario);
}

void TfrmRra::Inclui()
{
    if (!m_dao)
        return;
    // Setting the focus on the control that already has it changes nothing in Qt, so from the CPF
    // it goes to the name to make sure the field is left.
    FocaSePuder(m_edtCpfBeneficiario->hasFocus() ? static_cast<QWidget *>(m_edtNomeBeneficiario)
                                                 : m_edtCpfBeneficiario);
    if (!ConfirmaEdicaoControleAtivo(window()) || !GravaSeAlterado())
        return;
    m_rra->Limpa();
    MarcaInalterado();
    FocaSePuder(m_edtCpfBeneficiario);
    MostraItem();
}

void TfrmRra::Exclui()
{
    if (!m_dao || m_rra->GetId() <= 0)
        return;
    // The message takes its arguments in one text, parted by ";": the formatted number and the
    // revenue code shown.
    const QString texto = TErro::FormataMensagem(ConfirmaExclusao, m_rra->Beneficiario().GetNiFormatado() +
                                                                       u';' + m_cmbCodReceita->currentText());
    if (TErro::ExibeMensagem(texto, TErro::Confirmacao, TErro::BotoesSimNao, 0) != RespostaSim)
        return;
    m_dao->Exclui(*m_rra);
    m_rra->Limpa();
    MarcaInalterado();
    // Recounted before the last item is loaded, as the total then serves as that item's position.
    // When it reaches 0 the counter shows "1/1".
    m_total = m_dao->TotalPorTipo(*m_rra);
    {
        const Ampulheta espera;
        m_dao->Ultimo(*m_rra);
    }
    MostraMolestia();
    RepintaGrade();
    AtualizaContador(false, m_total);
    GuardaCopia();
}

void TfrmRra::Pesquisa()
{
    if (!m_dao || !ConfirmaEdicaoControleAtivo(window()) || !GravaSeAlterado())
        return;
    // The choice comes back through Posicionar, which saves again and normally finds nothing
    // changed.
    TfrmPesquisarRra::Executa(
        m_tipo == TkroRra::TipoDeclarante ? 0 : 1,
        [this](const QString &id, const QString &campo, uint8_t) { Posicionar(id, QString(), campo); },
        window());
}

// Fills in the name known for a newly typed CPF, replacing what the field held. An unknown number
// leaves the name as typed.
void TfrmRra::CpfSaiu()
{
    TContribuinte &beneficiario = m_rra->Beneficiario();
    if (!m_dao || m_edtCpfBeneficiario->text().isEmpty() || !beneficiario.TNiContribuinte::Alterado())
        return;
    const QString nome = m_dao->NomeBeneficiario(beneficiario.GetBase(), tniCpf);
    if (!nome.isEmpty())
        beneficiario.Nome().SetTextoTolerante(nome);
}

void TfrmRra::NiAdvogadoSaiu()
{
    TContribuinte &advogado = m_rra->Advogado();
    if (m_dao && !m_edtNIAdvogado->text().isEmpty() && advogado.TNiContribuinte::Alterado()) {
        // A lawyer may be a person or a firm, so the number's own type goes into the search
        // instead of a fixed CPF.
        const QString nome = m_dao->NomeBeneficiario(advogado.GetBase(), advogado.GetTipo());
        if (!nome.isEmpty())
            advogado.Nome().SetTextoTolerante(nome);
    }
    HabilitaBotoes();
}

// Compares with the copy, not with the previous keystroke; a new entry has a blank copy, so typed
// text there counts as a change.
void TfrmRra::ProcessoSaiu()
{
    if (m_rra->Processo().GetTexto() != m_copia->Processo().GetTexto())
        m_rra->Processo().NotificaAlteracao();
}

// Runs on the click and again on leaving the box, so it writes just when the indicator differs.
void TfrmRra::MolestiaClicada()
{
    const QString indicador = m_chkMolestia->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (m_rra->InMolestia().GetTexto() != indicador)
        m_rra->InMolestia().SetTexto(indicador);
    MostraMolestia();
}

void TfrmRra::DataSaiu()
{
    const QDate dia = m_cmbDataMolestia->Data();
    const QString texto = dia.isNull() ? SemData : dia.toString(FormatoData);
    if (m_rra->DataLaudo().GetTexto() != texto)
        m_rra->DataLaudo().SetTexto(texto);
}
