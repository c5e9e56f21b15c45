/*
 * Moves the operator and holder levels of the health plan window between three places: the record
 * being edited, its row in an in-memory table, and the database behind the DAOs. Loading goes
 * downwards: showing an operator refills the holders table, and showing a holder loads its
 * dependants. Saving checks the fields, writes through the DAO, then mirrors the record into its
 * row. An Id of 0 marks a new entry with no row yet, while the table cursor waits on the last row.
 * Counters and buttons are derived from that Id and cursor, so they are refreshed after either
 * changes.
 */
#include "annexes/health_plans/FrDependentesPlanoSaude.h"
#include "annexes/health_plans/FrmPlanoSaude.h"
#include "annexes/health_plans/MensagensPlanoSaude.h"
#include "annexes/health_plans/PesquisarPlanoSaude.h"
#include "domain/declaracao/Zelm.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/controles/ZelmEdit.h"
#include "store/fb/ErroBanco.h"

#include <QApplication>
#include <QLabel>
#include <QScopedValueRollback>

namespace M = MensagensPlanoSaude;

namespace {

// Message numbers handed to M::Erro and M::Confirma; those about a particular record are shown
// with its formatted number as an extra text.
constexpr uint16_t CpfInvalido = 35;
constexpr uint16_t CnpjInvalido = 36;
constexpr uint16_t CpfNaoInformado = 38;
constexpr uint16_t CnpjNaoInformado = 39;
constexpr uint16_t NomeEmpresarialAusente = 247;
constexpr uint16_t RegistroAnsAusente = 248;
constexpr uint16_t ConfirmaExclusaoOperadora = 249;
constexpr uint16_t NomeAusente = 250;
constexpr uint16_t ConfirmaExclusaoTitular = 252;
constexpr uint16_t CpfTitularDeDependente = 262;
constexpr uint16_t CnpjDeFundo = 264;

// Travels as a plain int through NavegaOperadora and NavegaTitular into Move, where a value
// outside the first three goes to the last row.
enum Destino { Primeiro = 0, Anterior = 1, Proximo = 2, Ultimo = 3 };

// RegraBotoes fills this by position, so reordering the fields silently changes which button each
// value governs.
struct Botoes
{
    bool pesquisa = false;
    bool exclui = false;
    bool primeiro = false;
    bool anterior = false;
    bool proximo = false;
    bool ultimo = false;
};

// The table of the navigation buttons by count and position; a new entry
// (no key) of a one-row list enables delete only where `excluiNovo`.
Botoes RegraBotoes(int total, int posicao, bool semChave, bool excluiNovo)
{
    // Position is 1-based here, while the table's own cursor is 0-based. With three rows, position
    // 1 enables only the forward moves, 2 enables both directions and 3 only the backward ones.
    if (total == 0)
        return {};
    // The new entry counts as standing after the single stored row, so the only way to go is back
    // to it.
    if (total == 1 && semChave)
        return {true, excluiNovo, true, true, false, false};
    if (total == 1)
        return {true, true, false, false, false, false};
    if (posicao == 1)
        return {true, true, false, false, true, true};
    if (posicao < total)
        return {true, true, true, true, true, true};
    // Also the case of a new entry in a longer list: the cursor is parked on the last row, so
    // position equals total and only the backward moves are offered.
    return {true, true, true, true, false, false};
}

// Counter text: "1/1" with no rows, the new entry after the last, or the
// row shown.
QString Contador(const TabelaMemoria &tabela, bool semChave)
{
    const int total = tabela.quantidadeLinhas();
    // An empty list can only be showing its first, unsaved entry, hence 1 of 1.
    if (total == 0)
        return QStringLiteral("1/1");
    // Both markers take the same number: with two stored rows a new entry reads "3/3".
    if (semChave)
        return QStringLiteral("%1/%1").arg(total + 1);
    // The cursor is 0-based: row 0 of three reads "1/3".
    return QStringLiteral("%1/%2").arg(tabela.posicao() + 1).arg(total);
}

// Only moves the cursor; the caller must then load the row into the record and refresh the
// counter.
void Move(TabelaMemoria &tabela, int destino, bool semChave)
{
    switch (destino) {
    case Primeiro:
        tabela.primeiro();
        break;
    case Anterior:
        // A new entry sits after the last row, so the row before it is the last one. Stepping back
        // from the parked cursor would skip that row.
        if (semChave)
            tabela.ultimo();
        else
            tabela.anterior();
        break;
    case Proximo:
        tabela.proximo();
        break;
    default:
        tabela.ultimo();
        break;
    }
}

} // namespace

// Operators ------------------------------------------------------------------

void TfrmPlanoSaude::CarregaOperadoras()
{
    // Rebuilds the table from the database and leaves the cursor on the last row. The record on
    // screen is untouched until CarregaOperadora runs.
    m_cdsOperadora.limpa();
    const TListaDe<TkroPlanoSaude> lista = m_planoSaudeDAO->ListaOperadoras();
    for (const auto &operadora : lista) {
        // Values go in by position: Id, CNPJ without its check digits, registration, name.
        // InsereLinhaOperadora must keep the same order. Removing the hyphen before formatting
        // gives the registration one form, whether or not the stored text had a hyphen.
        m_cdsOperadora.acrescenta({operadora->Id(), operadora->Operadora().GetBase(),
                                   FormataRegistroAns(RemoveHifen(operadora->RegistroAns().GetTexto())),
                                   operadora->Operadora().Nome().GetTexto()});
    }
    if (!m_cdsOperadora.vazia())
        m_cdsOperadora.ultimo();
}

void TfrmPlanoSaude::InsereLinhaOperadora()
{
    // Call this after the record has received its Id, since the row carries it and
    // LocalizaOperadora searches by it.
    m_cdsOperadora.acrescenta({m_operadora->Id(), m_operadora->Operadora().GetBase(),
                               FormataRegistroAns(RemoveHifen(m_operadora->RegistroAns().GetTexto())),
                               m_operadora->Operadora().Nome().GetTexto()});
}

void TfrmPlanoSaude::AlteraLinhaOperadora()
{
    // Writes into the row under the cursor, so the cursor must be on the operator being saved.
    m_cdsOperadora.defineCampo(QStringLiteral("CNPJ"), m_operadora->Operadora().GetBase());
    m_cdsOperadora.defineCampo(QStringLiteral("RegistroAns"),
                               FormataRegistroAns(RemoveHifen(m_operadora->RegistroAns().GetTexto())));
    m_cdsOperadora.defineCampo(QStringLiteral("Nome"), m_operadora->Operadora().Nome().GetTexto());
}

void TfrmPlanoSaude::CarregaOperadora()
{
    // Copies the current row into the record, then takes the undo copy and reloads the holders.
    // With no current row, the record stays as it was.
    if (m_cdsOperadora.vazia() || m_cdsOperadora.posicao() < 0)
        return;
    m_operadora->SetId(m_cdsOperadora.campo(QStringLiteral("Id")).inteiro());
    const QString base = m_cdsOperadora.campo(QStringLiteral("CNPJ")).texto();
    // The row keeps only the base of the CNPJ, so the check digits are calculated and appended to
    // get the full number back.
    m_operadora->Operadora().SetNiTolerante(base + TNi::CalculaDigitosNi(base));
    m_operadora->RegistroAns().SetRegistro(m_cdsOperadora.campo(QStringLiteral("RegistroAns")).texto());
    const QString nome = m_planoSaudeDAO->BuscaNome(m_operadora->Operadora().GetNi(), tniCnpj);
    // A name found by BuscaNome for this CNPJ wins over the one in the row, which serves only as a
    // fallback.
    m_operadora->Operadora().Nome().SetTextoTolerante(
        nome.isEmpty() ? m_cdsOperadora.campo(QStringLiteral("Nome")).texto() : nome);
    // Filling the record is not an edit by the user, so the changed mark is cleared once the
    // values are in.
    m_operadora->Operadora().SetAlterado(false);
    m_edtRegistroANS->AtualizaTexto();
    GuardaCopiaOperadora();
    // Must come after SetId above, because the holders are fetched by the operator's Id.
    CarregaTitulares();
}

bool TfrmPlanoSaude::LocalizaOperadora(int32_t id)
{
    return m_cdsOperadora.localiza({QStringLiteral("Id")}, {id});
}

// Stores the operator shown and returns true only when it was written. A missing field stops the
// save with a message and takes the focus; the checks run in the order CNPJ, registration, name.
bool TfrmPlanoSaude::GravaOperadora()
{
    if (m_operadora->Operadora().GetNiFormatado().isEmpty()) {
        M::Erro(CnpjNaoInformado);
        m_edtCNPJOperadora->setFocus();
        return false;
    }
    if (m_operadora->RegistroAns().GetTexto().trimmed().isEmpty()) {
        M::Erro(RegistroAnsAusente);
        m_edtRegistroANS->setFocus();
        return false;
    }
    if (m_operadora->Operadora().Nome().GetTexto().isEmpty()) {
        M::Erro(NomeEmpresarialAusente);
        m_edtNomeOperadora->setFocus();
        return false;
    }
    if (m_operadora->Id() == 0) {
        // The Id returned by the insert turns the new entry into a stored one, and the row added
        // next needs it.
        m_operadora->SetId(m_planoSaudeDAO->Inclui(*m_operadora));
        InsereLinhaOperadora();
    } else {
        // A result below 1 means no operator has this CNPJ, and the record's own Id means it found
        // itself. For operator 7, a result of 0 or 7 updates it, while 4 discards the edit and
        // shows operator 4.
        const int32_t outra = m_planoSaudeDAO->JaExiste(*m_operadora);
        if (outra < 1 || outra == m_operadora->Id()) {
            m_planoSaudeDAO->Atualiza(*m_operadora);
            AlteraLinhaOperadora();
        } else {
            // Another operator holds this CNPJ: it is shown instead.
            LocalizaOperadora(outra);
            CarregaOperadora();
            AtualizaContadorOperadora();
            m_edtRegistroANS->setFocus();
            return false;
        }
    }
    m_operadora->Operadora().SetAlterado(false);
    GuardaCopiaOperadora();
    AtualizaContadorOperadora();
    return true;
}

// Checks the CNPJ typed and may replace the operator shown. An empty number passes, as its absence
// is reported by GravaOperadora when saving. False means the focus was sent back to the field.
bool TfrmPlanoSaude::VerificaCnpj()
{
    TContribuinte &operadora = m_operadora->Operadora();
    if (operadora.GetNi().isEmpty())
        return true;
    if (TNi::ValidaCnpj(operadora.GetNi(), false, false) != 0) {
        M::Erro(CnpjInvalido);
        m_edtCNPJOperadora->setFocus();
        return false;
    }
    // The fund lookup is made only when the declaration has its fund administrator flag set.
    if (m_declaracao->GetAdministradoraFundos() && m_planoSaudeDAO->EhFundoOuClube(operadora.GetNi())) {
        M::Erro(CnpjDeFundo, operadora.GetNiFormatado());
        // The refused number is wiped only when name and registration are both empty; otherwise
        // the entry is kept for the user to correct.
        if (operadora.Nome().GetTexto().isEmpty() && m_operadora->RegistroAns().GetTexto().isEmpty())
            operadora.Limpa();
        m_edtCNPJOperadora->setFocus();
        return false;
    }
    const int32_t outra = m_planoSaudeDAO->JaExiste(*m_operadora);
    // The CNPJ already belongs to a stored operator, so that one is loaded in place of what was
    // typed. The result is true because the record now shown is a valid one.
    if (outra > 0 && outra != m_operadora->Id()) {
        LocalizaOperadora(outra);
        CarregaOperadora();
        AtualizaContadorOperadora();
        m_edtRegistroANS->setFocus();
        return true;
    }
    // Only an empty name is filled in, so a name the user typed is not overwritten.
    if (operadora.Nome().GetTexto().isEmpty()) {
        const QString nome = m_planoSaudeDAO->BuscaNome(operadora.GetNi(), tniCnpj);
        if (!nome.isEmpty())
            operadora.Nome().SetTextoTolerante(nome);
    }
    return true;
}

bool TfrmPlanoSaude::VerificaRegistroAns()
{
    const QString texto = RemoveHifen(m_edtRegistroANS->text().trimmed());
    // The registration's own check refused this text, with its message, as
    // the field was left: the focus only goes back to it.
    if (ValidaRegistroAns(texto) != 0) {
        m_edtRegistroANS->setFocus();
        return false;
    }
    // The record receives the formatted text, and the edit is then refreshed to show that form
    // instead of what was typed.
    m_operadora->RegistroAns().SetRegistro(FormataRegistroAns(texto));
    m_edtRegistroANS->AtualizaTexto();
    return true;
}

void TfrmPlanoSaude::AtualizaContadorOperadora()
{
    // The holder and dependant buttons are refreshed too, because they depend on whether the
    // operator above them has been saved.
    m_lblContadorOperadora->setText(Contador(m_cdsOperadora, m_operadora->Id() == 0));
    HabilitaBotoesOperadora();
    HabilitaBotoesTitular();
    m_dependentes->HabilitaBotoesDependente();
}

void TfrmPlanoSaude::HabilitaBotoesOperadora()
{
    const Botoes botoes = RegraBotoes(m_cdsOperadora.quantidadeLinhas(), m_cdsOperadora.posicao() + 1,
                                      m_operadora->Id() == 0, true);
    m_btnPesquisaOperadora->setEnabled(botoes.pesquisa);
    m_btnPrimeiroOperadora->setEnabled(botoes.primeiro);
    m_btnAnteriorOperadora->setEnabled(botoes.anterior);
    m_btnProximoOperadora->setEnabled(botoes.proximo);
    m_btnUltimoOperadora->setEnabled(botoes.ultimo);
    // Delete follows the record's Id and not the table, so it is off for a new entry even when
    // other operators are stored.
    m_btnExcluiOperadora->setEnabled(m_operadora->Id() >= 1);
}

void TfrmPlanoSaude::GuardaCopiaOperadora()
{
    const TContribuinte &atual = m_operadora->Operadora();
    TContribuinte &copia = m_copiaOperadora->Operadora();
    // The undo copy is all or nothing: if one of the three fields is empty the copy is cleared,
    // and RestauraOperadora will then clear the record as well. The Id is not part of the copy.
    if (!atual.GetNiFormatado().isEmpty() && !atual.Nome().GetTexto().isEmpty() &&
        !m_operadora->RegistroAns().GetTexto().isEmpty()) {
        copia.SetNiTolerante(atual.GetNi());
        copia.Nome().SetTextoTolerante(atual.Nome().GetTexto());
        m_copiaOperadora->RegistroAns().SetRegistro(m_operadora->RegistroAns().GetTexto());
    } else {
        m_copiaOperadora->Limpa();
    }
}

void TfrmPlanoSaude::RestauraOperadora()
{
    const TContribuinte &copia = m_copiaOperadora->Operadora();
    if (!copia.GetNi().isEmpty() && !copia.Nome().GetTexto().isEmpty() &&
        !m_copiaOperadora->RegistroAns().GetTexto().isEmpty()) {
        m_operadora->Operadora().SetNiTolerante(copia.GetNi());
        m_operadora->Operadora().Nome().SetTextoTolerante(copia.Nome().GetTexto());
        m_operadora->RegistroAns().SetRegistro(m_copiaOperadora->RegistroAns().GetTexto());
        m_edtRegistroANS->AtualizaTexto();
    } else {
        LimpaOperadora();
    }
}

void TfrmPlanoSaude::LimpaOperadora()
{
    m_operadora->Limpa();
    // The registration edit is emptied directly, while the other two are redrawn from the record
    // just cleared.
    m_edtRegistroANS->clear();
    m_edtCNPJOperadora->AtualizaTexto();
    m_edtNomeOperadora->AtualizaTexto();
}

void TfrmPlanoSaude::NavegaOperadora(int destino)
{
    // The pending edit is saved first, and a refusal cancels the move with the record still on
    // screen. This has to precede Move, since saving an existing operator writes into the row
    // under the cursor.
    if (!ConfirmaPainelAtual())
        return;
    // The flag stays up while the focus and records are changed by code, and gets its earlier
    // value back on every return path. The current panel is therefore set by hand below.
    const QScopedValueRollback<bool> guarda(m_tratandoFoco, true);
    m_edtCNPJOperadora->setFocus();
    if (m_cdsOperadora.vazia())
        return;
    Move(m_cdsOperadora, destino, m_operadora->Id() == 0);
    CarregaOperadora();
    AtualizaContadorOperadora();
    m_painelAtual = Painel::Operadora;
}

void TfrmPlanoSaude::IncluiOperadora()
{
    // Opens a blank operator without writing anything; the database insert waits for
    // GravaOperadora.
    if (!ConfirmaPainelAtual())
        return;
    const QScopedValueRollback<bool> guarda(m_tratandoFoco, true);
    m_edtCNPJOperadora->setFocus();
    LimpaOperadora();
    // The holders and dependants on screen belong to the previous operator, so both levels are
    // emptied with it.
    m_titular->Limpa();
    m_cdsTitular.limpa();
    m_dependentes->Esvazia();
    // Parks the cursor where Contador, RegraBotoes and Move expect it for a new entry. With three
    // operators stored, the counter reads "4/4" and the previous button loads the third.
    if (!m_cdsOperadora.vazia())
        m_cdsOperadora.ultimo();
    AtualizaContadorOperadora();
    AtualizaContadorTitular();
    // The record is blank at this point, so this empties the undo copy and the previous operator's
    // data cannot be restored into the new entry.
    GuardaCopiaOperadora();
    m_edtCNPJOperadora->setFocus();
    m_painelAtual = Painel::Operadora;
}

void TfrmPlanoSaude::ExcluiOperadora()
{
    const QScopedValueRollback<bool> guarda(m_tratandoFoco, true);
    m_edtCNPJOperadora->setFocus();
    m_painelAtual = Painel::Operadora;
    // A new entry has nothing stored, so it is dropped without a question and the last stored
    // operator, if there is one, takes its place.
    if (m_operadora->Id() == 0) {
        LimpaOperadora();
        if (!m_cdsOperadora.vazia()) {
            m_cdsOperadora.ultimo();
            CarregaOperadora();
        }
        AtualizaContadorOperadora();
        return;
    }
    if (!M::Confirma(ConfirmaExclusaoOperadora,
                     QStringLiteral(" (CNPJ ") + m_operadora->Operadora().GetNiFormatado() + u')'))
        return;
    try {
        m_planoSaudeDAO->Exclui(*m_operadora);
    } catch (const ErroBanco &erro) {
        // When the database refuses, the row and the record are left as they were.
        M::ErroTexto(erro.mensagem());
        return;
    }
    // The row has to be found before LimpaOperadora, which clears the record whose Id is used
    // here.
    if (LocalizaOperadora(m_operadora->Id()))
        m_cdsOperadora.exclui();
    LimpaOperadora();
    m_titular->Limpa();
    if (!m_cdsOperadora.vazia()) {
        m_cdsOperadora.ultimo();
        CarregaOperadora();
    } else {
        // No operator is left to load, so this call just empties the holders table and the
        // dependants.
        CarregaTitulares();
    }
    AtualizaContadorOperadora();
    AtualizaContadorTitular();
    GuardaCopiaOperadora();
    m_edtCNPJOperadora->setFocus();
}

void TfrmPlanoSaude::DesfazOperadora()
{
    const QScopedValueRollback<bool> guarda(m_tratandoFoco, true);
    // What was typed is being dropped: the field the focus leaves neither
    // checks nor keeps it.
    for (TZelmEdit *campo : {m_edtCNPJOperadora, m_edtRegistroANS, m_edtNomeOperadora})
        campo->AtualizaTexto();
    m_edtCNPJOperadora->setFocus();
    m_painelAtual = Painel::Operadora;
    if (m_cdsOperadora.vazia() || m_operadora->Id() == 0) {
        LimpaOperadora();
    } else {
        RestauraOperadora();
        AtualizaContadorOperadora();
    }
    // Undo finishes on the last row of the list, reloaded from the table, whichever operator was
    // shown before.
    if (!m_cdsOperadora.vazia()) {
        m_cdsOperadora.ultimo();
        CarregaOperadora();
    }
    AtualizaContadorOperadora();
    m_edtCNPJOperadora->setFocus();
}

void TfrmPlanoSaude::PesquisaOperadora()
{
    if (!ConfirmaPainelAtual())
        return;
    m_edtCNPJOperadora->setFocus();
    TfrmPesquisarPlanoSaude dialogo(this);
    // The dialog reports its choice as the same three texts Posicionar takes, so a search result
    // is loaded through the go-to-field path.
    dialogo.Executa(m_cdsOperadora, [this](const QString &id, const QString &codigo, const QString &campo) {
        Posicionar(id, codigo, campo);
    });
}

// Holders --------------------------------------------------------------------

void TfrmPlanoSaude::CarregaTitulares()
{
    // Refills the holders of the current operator but loads none of them, leaving the panel on a
    // new entry. With three holders stored the counter reads "4/4", and the previous button brings
    // up the third.
    m_cdsTitular.limpa();
    m_dependentes->Esvazia();
    m_titular->Limpa();
    // An unsaved operator has no holders to fetch, so the table stays empty.
    if (m_operadora->Id() > 0)
        m_titularDAO->CarregaDataSet(m_operadora->Id(), m_cdsTitular);
    if (!m_cdsTitular.vazia())
        m_cdsTitular.ultimo();
    AtualizaContadorTitular();
}

void TfrmPlanoSaude::CarregaTitular()
{
    if (m_cdsTitular.vazia() || m_cdsTitular.posicao() < 0)
        return;
    m_titular->SetId(m_cdsTitular.campo(QStringLiteral("Id")).inteiro());
    // Unlike the operators' CNPJ column, this one holds the full number, so no check digits are
    // added.
    m_titular->Titular().SetNiTolerante(m_cdsTitular.campo(QStringLiteral("CPF")).texto());
    const QString nome = m_planoSaudeDAO->BuscaNome(m_titular->Titular().GetNi(), tniCpf);
    m_titular->Titular().Nome().SetTextoTolerante(
        nome.isEmpty() ? m_cdsTitular.campo(QStringLiteral("Nome")).texto() : nome);
    // The column carries the amount as the 64-bit integer that decimilesimos() gives in
    // GravaTitular; both sides must keep the same unit.
    m_titular->ValorPago().SetValor(
        Dinheiro::deDecimilesimos(m_cdsTitular.campo(QStringLiteral("Valor")).inteiro64()));
    m_titular->Titular().SetAlterado(false);
    GuardaCopiaTitular();
    // Needs the holder's Id set above, so it stays at the end.
    m_dependentes->CarregaDependentes();
}

bool TfrmPlanoSaude::LocalizaTitular(int32_t id)
{
    return m_cdsTitular.localiza({QStringLiteral("Id")}, {id});
}

// Writes the holder to the database and then to its row. CPF and name are required; the amount is
// not checked here.
bool TfrmPlanoSaude::GravaTitular()
{
    // A holder is stored under its operator's Id, so the operator must have been saved before.
    if (m_operadora->Id() < 1) {
        FocaPendente();
        return false;
    }
    if (m_titular->Titular().GetNiFormatado().isEmpty()) {
        M::Erro(CpfNaoInformado);
        m_edtCPFTitular->setFocus();
        return false;
    }
    if (m_titular->Titular().Nome().GetTexto().isEmpty()) {
        M::Erro(NomeAusente);
        m_edtNomeTitular->setFocus();
        return false;
    }
    const QVariant valor = QVariant::fromValue<qlonglong>(m_titular->ValorPago().GetValor().decimilesimos());
    // Finding the row also puts the cursor on it, which the defineCampo calls below depend on.
    if (m_titular->Id() > 0 && LocalizaTitular(m_titular->Id())) {
        m_titularDAO->Atualiza(*m_titular);
        m_cdsTitular.defineCampo(QStringLiteral("CPF"), m_titular->Titular().GetNi());
        m_cdsTitular.defineCampo(QStringLiteral("Nome"), m_titular->Titular().Nome().GetTexto());
        m_cdsTitular.defineCampo(QStringLiteral("Valor"), valor);
    } else {
        m_titular->SetId(m_titularDAO->Inclui(*m_titular));
        // Same positional order as the table's columns: Id, CPF, name, amount, then the operator's
        // Id.
        m_cdsTitular.acrescenta({m_titular->Id(), m_titular->Titular().GetNi(),
                                 m_titular->Titular().Nome().GetTexto(), valor, m_operadora->Id()});
    }
    m_titular->Titular().SetAlterado(false);
    GuardaCopiaTitular();
    AtualizaContadorTitular();
    return true;
}

// Checks the CPF typed and may switch to another holder. An empty number passes and is left for
// GravaTitular to report.
bool TfrmPlanoSaude::VerificaCpf()
{
    TContribuinte &titular = m_titular->Titular();
    if (titular.GetNi().isEmpty())
        return true;
    if (TNi::ValidaCpf(titular.GetNi(), false) != 0) {
        M::Erro(CpfInvalido);
        m_edtCPFTitular->setFocus();
        return false;
    }
    // A holder may not share a CPF with one of their own dependants. The test is skipped for a new
    // holder, who has no stored dependants yet.
    if (m_titular->Id() > 0 && m_dependenteDAO->JaExiste(titular.GetBase(), m_titular->Id()) > 0) {
        M::Erro(CpfTitularDeDependente, titular.GetNiFormatado());
        m_edtCPFTitular->setFocus();
        return false;
    }
    const int32_t outro = m_titularDAO->JaExiste(*m_titular);
    // The table holds only the holders of the operator shown, so a match that has no row in it is
    // ignored and the typed data stays.
    if (outro > 0 && outro != m_titular->Id() && LocalizaTitular(outro)) {
        CarregaTitular();
        AtualizaContadorTitular();
    }
    // The reference points into m_titular, so if another holder was loaded above, this tests and
    // fills the name of that one.
    if (titular.Nome().GetTexto().isEmpty()) {
        const QString nome = m_planoSaudeDAO->BuscaNome(titular.GetNi(), tniCpf);
        if (!nome.isEmpty())
            titular.Nome().SetTextoTolerante(nome);
    }
    return true;
}

void TfrmPlanoSaude::AtualizaContadorTitular()
{
    // Run this after a change of holder, row or cursor: the dependants' buttons and total are
    // refreshed along with the counter.
    m_lblContadorTitular->setText(Contador(m_cdsTitular, m_titular->Id() == 0));
    HabilitaBotoesTitular();
    m_dependentes->HabilitaBotoesDependente();
    m_dependentes->AtualizaTotal();
}

void TfrmPlanoSaude::HabilitaBotoesTitular()
{
    const Botoes botoes =
        RegraBotoes(m_cdsTitular.quantidadeLinhas(), m_cdsTitular.posicao() + 1, m_titular->Id() == 0, false);
    m_btnPesquisaTitular->setEnabled(botoes.pesquisa);
    m_btnPrimeiroTitular->setEnabled(botoes.primeiro);
    m_btnAnteriorTitular->setEnabled(botoes.anterior);
    m_btnProximoTitular->setEnabled(botoes.proximo);
    m_btnUltimoTitular->setEnabled(botoes.ultimo);
    // Adding or undoing a holder makes sense only under a saved operator, whatever the holders
    // table contains.
    const bool comOperadora = m_operadora->Id() >= 1;
    m_btnDesfazTitular->setEnabled(comOperadora);
    m_btnIncluiTitular->setEnabled(comOperadora);
    m_btnExcluiTitular->setEnabled(m_titular->Id() >= 1);
}

void TfrmPlanoSaude::GuardaCopiaTitular()
{
    const TContribuinte &atual = m_titular->Titular();
    // As with operators, an incomplete record clears the whole copy, here including the amount.
    if (!atual.GetNiFormatado().isEmpty() && !atual.Nome().GetTexto().isEmpty() &&
        !m_titular->ValorPago().GetTexto().isEmpty()) {
        m_copiaTitular->Titular().SetNiTolerante(atual.GetNi());
        m_copiaTitular->Titular().Nome().SetTextoTolerante(atual.Nome().GetTexto());
        m_copiaTitular->ValorPago().SetValor(m_titular->ValorPago().GetValor());
    } else {
        m_copiaTitular->Limpa();
    }
}

void TfrmPlanoSaude::RestauraTitular()
{
    const TContribuinte &copia = m_copiaTitular->Titular();
    // The amount needs no test, because the copy is either filled with all three values or empty.
    if (!copia.GetNi().isEmpty() && !copia.Nome().GetTexto().isEmpty()) {
        m_titular->Titular().SetNiTolerante(copia.GetNi());
        m_titular->Titular().Nome().SetTextoTolerante(copia.Nome().GetTexto());
        m_titular->ValorPago().SetValor(m_copiaTitular->ValorPago().GetValor());
    } else {
        m_titular->Limpa();
    }
}

void TfrmPlanoSaude::NavegaTitular(int destino)
{
    if (!ConfirmaPainelAtual())
        return;
    const QScopedValueRollback<bool> guarda(m_tratandoFoco, true);
    m_edtCPFTitular->setFocus();
    // Set before the empty-list return, so the panel is recorded even when there is no holder to
    // move to.
    m_painelAtual = Painel::Titular;
    if (m_cdsTitular.vazia())
        return;
    Move(m_cdsTitular, destino, m_titular->Id() == 0);
    CarregaTitular();
    AtualizaContadorTitular();
}

void TfrmPlanoSaude::IncluiTitular()
{
    if (!ConfirmaPainelAtual())
        return;
    const QScopedValueRollback<bool> guarda(m_tratandoFoco, true);
    m_edtCPFTitular->setFocus();
    m_painelAtual = Painel::Titular;
    m_titular->Limpa();
    if (!m_cdsTitular.vazia())
        m_cdsTitular.ultimo();
    // A new holder starts with no dependants, so those of the previous one leave the grid.
    m_dependentes->Esvazia();
    AtualizaContadorTitular();
    m_dependentes->AtualizaContadorDependente();
    GuardaCopiaTitular();
}

void TfrmPlanoSaude::ExcluiTitular()
{
    const QScopedValueRollback<bool> guarda(m_tratandoFoco, true);
    m_edtCPFTitular->setFocus();
    m_painelAtual = Painel::Titular;
    // A holder that was never saved has nothing to delete, and what was typed stays in place.
    if (m_titular->Id() < 1)
        return;
    if (!M::Confirma(ConfirmaExclusaoTitular, m_titular->Titular().GetNiFormatado()))
        return;
    try {
        m_titularDAO->Exclui(*m_titular);
    } catch (const ErroBanco &erro) {
        M::ErroTexto(erro.mensagem());
        return;
    }
    // Uses the Id of the holder just deleted, so it must run before the record is cleared.
    if (LocalizaTitular(m_titular->Id()))
        m_cdsTitular.exclui();
    m_titular->Limpa();
    m_dependentes->Esvazia();
    if (!m_cdsTitular.vazia()) {
        m_cdsTitular.ultimo();
        CarregaTitular();
    }
    AtualizaContadorTitular();
    m_dependentes->AtualizaContadorDependente();
    // With no holder left the record is blank and this empties the undo copy; otherwise
    // CarregaTitular has already taken it.
    GuardaCopiaTitular();
}

void TfrmPlanoSaude::DesfazTitular()
{
    const QScopedValueRollback<bool> guarda(m_tratandoFoco, true);
    // The edits go back to the record's values before the focus moves, so leaving a field does not
    // bring in the text being dropped.
    for (TZelmEdit *campo : {m_edtCPFTitular, m_edtNomeTitular, m_edtTitularValor})
        campo->AtualizaTexto();
    m_edtCPFTitular->setFocus();
    m_painelAtual = Painel::Titular;
    if (m_cdsTitular.vazia() || m_titular->Id() == 0) {
        m_titular->Limpa();
    } else {
        RestauraTitular();
        AtualizaContadorTitular();
    }
    // As for operators, undo ends on the last holder of the list, reloaded from its row.
    if (!m_cdsTitular.vazia()) {
        m_cdsTitular.ultimo();
        CarregaTitular();
    }
    AtualizaContadorTitular();
}

void TfrmPlanoSaude::PesquisaTitular()
{
    if (!ConfirmaPainelAtual())
        return;
    m_edtCPFTitular->setFocus();
    // Returns without a message when an operator field is blank on screen or there are no holders
    // to search.
    if (m_edtCNPJOperadora->text().isEmpty() || m_edtRegistroANS->text().isEmpty() ||
        m_edtNomeOperadora->text().isEmpty() || m_cdsTitular.vazia())
        return;
    TfrmPesquisarPlanoSaudeTitular dialogo(this);
    dialogo.Executa(m_cdsTitular, m_operadora->Id(),
                    [this](const QString &id, const QString &codigo, const QString &campo) {
                        Posicionar(id, codigo, campo);
                    });
}

// Go-to-field ----------------------------------------------------------------

void TfrmPlanoSaude::Posicionar(const QString &id, const QString &codigo, const QString &campo)
{
    // Does nothing before Inicializa has supplied a declaration, or when the edit in progress
    // could not be saved.
    if (m_declaracao == nullptr || !ConfirmaPainelAtual())
        return;
    const QScopedValueRollback<bool> guarda(m_tratandoFoco, true);
    // These two helpers return false when the Id has no row, leaving the record on screen alone.
    // The operator must go first, since loading it refills the table in which the holder is then
    // looked up.
    const auto carregaOperadora = [this](int32_t idOperadora) {
        if (!LocalizaOperadora(idOperadora))
            return false;
        CarregaOperadora();
        AtualizaContadorOperadora();
        return true;
    };
    const auto carregaTitular = [this](int32_t idTitular) {
        if (!LocalizaTitular(idTitular))
            return false;
        CarregaTitular();
        AtualizaContadorTitular();
        return true;
    };
    // Lower case lets the field names below match however the caller wrote them.
    const QString nome = campo.toLower();
    if (codigo == QLatin1String("56")) {
        // Only the dependant's Id is given, so its operator and holder are looked up first and
        // loaded from the top down. If either is not found, nothing is selected.
        const auto titularidade = m_dependenteDAO->TitularDoDependente(id.toInt());
        if (carregaOperadora(titularidade.idOperadora) && carregaTitular(titularidade.idTitular))
            m_dependentes->Seleciona(id.toInt(), nome);
    } else if (codigo == QLatin1String("55")) {
        if (carregaOperadora(m_titularDAO->OperadoraDoTitular(id)) && carregaTitular(id.toInt())) {
            if (nome == QLatin1String("nome"))
                m_edtNomeTitular->setFocus();
            else if (nome == QLatin1String("valor"))
                m_edtTitularValor->setFocus();
            else
                m_edtCPFTitular->setFocus();
        }
    } else if (codigo == QLatin1String("54")) {
        if (carregaOperadora(id.toInt())) {
            // A field name that is not recognised falls back to the number field, here as in the
            // holder branch.
            if (nome == QLatin1String("ans"))
                m_edtRegistroANS->setFocus();
            else if (nome == QLatin1String("nome"))
                m_edtNomeOperadora->setFocus();
            else
                m_edtCNPJOperadora->setFocus();
        }
    } else if (codigo == QLatin1String("53") && nome == QLatin1String("cnpj")) {
        // Only moves the focus; the operator on screen is kept.
        m_edtCNPJOperadora->setFocus();
    }
    // The current panel is taken from where the focus really ended up. If the focus is outside
    // this window, the panel recorded earlier stands.
    if (QWidget *foco = QApplication::focusWidget(); foco != nullptr && isAncestorOf(foco))
        m_painelAtual = PainelDe(foco);
}
