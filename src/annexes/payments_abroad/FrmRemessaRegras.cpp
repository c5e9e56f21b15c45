/*
 * Checks the beneficiary panel as the user moves through it and decides when the row shown may be
 * stored. A focus change reaches ValidaSaida through the event filter, which checks the field just
 * left. Moving from the panel to the rest of the sheet goes on to RegraNif and Grava, which test
 * the row as a whole, write it through the controller, reload the rows and position on the same
 * id. The field validator answers through the shared CampoValido, not through a return value.
 * m_editando marks a row with changes to store, and m_recusada remembers that Recusa turned one
 * down.
 */
#include "annexes/payments_abroad/FrmRemessa.h"

#include "annexes/payments_abroad/FrValoresRemessa.h"
#include "annexes/payments_abroad/FrmRelFonteBeneficiario.h"
#include "annexes/payments_abroad/PesquisarRemessa.h"
#include "annexes/payments_abroad/RemessaControlador.h"
#include "domain/anexos/ErroRemessa.h"
#include "domain/anexos/Remessa.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "shell/controles/DevolucaoFoco.h"
#include "shell/controles/RegraSaida.h"
#include "shell/mensagens/FormMessageZelm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableView>

#include <algorithm>

namespace {

const QString TituloErro = QStringLiteral("Erro");

// Matches by object name, so renaming one of the buttons listed in ConfereCampo would silently end
// its exemption from the check.
bool Nome(const QWidget *controle, const char *nome)
{
    return controle != nullptr && controle->objectName() == QLatin1String(nome);
}

} // namespace

// The result is false in every case, so a rule can return this call directly. An empty message
// shows no box and a null controle leaves the focus where it is, but the refusal is still recorded
// in m_recusada.
bool TfrmRemessa::Recusa(QWidget *controle, const QString &mensagem)
{
    if (!mensagem.isEmpty())
        TFormMessageZelm::Mostra(mensagem, TituloErro, EstiloMensagem::Erro);
    if (controle != nullptr && controle->isEnabled()) {
        // The guard lives until the end of this block, so it must be declared before the setFocus
        // it covers.
        const DevolucaoFoco::TRetorno retorno(controle);
        controle->setFocus();
    }
    m_recusada = true;
    return false;
}

void TfrmRemessa::MostraErro(const TkroErro &erro)
{
    const bool aviso = erro.Tipo() != 0;
    TFormMessageZelm::Mostra(erro.Mensagem(), aviso ? QStringLiteral("Aviso") : TituloErro,
                             aviso ? EstiloMensagem::Aviso : EstiloMensagem::Erro);
    // 0 and 1 are the numbers ValidaSaida passes for the type and the country; errors on other
    // fields leave the focus alone. Both must be registered in m_campos, since at() throws on a
    // missing key.
    if (erro.Campo() == 0 || erro.Campo() == 1) {
        QWidget *controle = m_campos.at(erro.Campo());
        if (controle->isEnabled())
            controle->setFocus();
    }
}

// A field is checked only when the focus stays on this sheet: leaving it for
// the tree or another page checks nothing.
bool TfrmRemessa::ConfereCampo(uint8_t campo, QWidget *destino)
{
    if (!m_aoValidarCampo || destino == nullptr || !isAncestorOf(destino))
        return true;
    // Search, undo, prior and first may be reached with a bad value in the field; the next, last,
    // add and delete buttons are not exempt.
    if (Nome(destino, "btnPesquisar") || Nome(destino, "btnBbDesfazer") || Nome(destino, "btnBbPrior") ||
        Nome(destino, "btnBbFirst"))
        return true;
    m_aoValidarCampo(campo);
    return CampoValido;
}

// Exactly one of the two must be given: a NIF, or a ticked reason for its absence. Two ticked
// reasons are not detected here; MarcaMotivo prevents that.
bool TfrmRemessa::RegraNif()
{
    const bool motivo = m_checkBox1->isChecked() || m_checkBox2->isChecked();
    const bool nif = !m_edtNIF->text().isEmpty();
    if (motivo && nif)
        return Recusa(m_edtNIF, QStringLiteral("Informe somente o NIF ou o motivo do não preenchimento."));
    if (!motivo && !nif)
        return Recusa(m_edtNIF, QStringLiteral("Informe o NIF ou selecione o motivo do não preenchimento."));
    return true;
}

bool TfrmRemessa::VerificaDuplicado()
{
    // The key is NIF, country and type together, so a row lacking one of them cannot be a
    // duplicate yet.
    if (!m_editando || GetNif().isEmpty() || GetInTipoBeneficiario().isEmpty() || GetCdPais().isEmpty())
        return true;
    // NIFs compared as the delivery file writes them.
    const QString nif = TkroRemessa::NifComoGravado(GetNif());
    const QString pais = GetCdPais();
    const QString tipo = GetInTipoBeneficiario();
    // Countries are compared as numbers, so "063" and "63" are the same one.
    const auto onde = std::find_if(m_linhas.begin(), m_linhas.end(), [&](const TLinhaRemessa &linha) {
        return TkroRemessa::NifComoGravado(linha.nif) == nif && linha.cdPais.toInt() == pais.toInt() &&
               linha.tipoBeneficiario == tipo;
    });
    if (onde == m_linhas.end())
        return true;
    if (m_atual < 0) {
        // A new row naming a stored beneficiary lands on it.
        MostraLinha(static_cast<int>(onde - m_linhas.begin()));
        // False without a message and without setting m_recusada: nothing was refused, but Grava
        // must not go on to store the row that was being typed.
        return false;
    }
    // The match is the row being edited, found under its own stored key.
    if (onde->id == GetId())
        return true;
    // The stored NIF comes back before the message: a check that the focus
    // moving back starts finds no duplicate to refuse again.
    m_edtNIF->setText(m_nifLembrado);
    AplicaNif();
    return Recusa(m_edtNIF, QStringLiteral("Já existe remessa para esse tipo de pessoa, país e NIF"));
}

bool TfrmRemessa::Grava()
{
    if (!VerificaDuplicado())
        return false;
    // Cleared only after the duplicate check, so a refusal made there stays recorded.
    m_recusada = false;
    if (!m_aoValidarCampo)
        return false;
    m_aoValidarCampo(0);
    if (!CampoValido)
        return Recusa(m_cbbInTipoBeneficiario, QString());
    if (m_cbbCdPais->currentText().isEmpty())
        return Recusa(m_cbbCdPais, QStringLiteral("Informe o país de residência"));
    // The caption chooses the rules: CNPJ is validated even when empty, CPF only when filled, and
    // any other text skips both. Changing the caption's wording elsewhere would turn these checks
    // off.
    const QString rotulo = m_lbl2->text();
    if (rotulo == QLatin1String("CNPJ")) {
        if (TNi::ValidaCnpj(GetNi(), false, true) != 0)
            return Recusa(m_edtNI, rotulo + QStringLiteral(" inválido"));
        if (GetCdRelFonteBeneficiario().isEmpty() && DeclaranteEmpresa())
            return Recusa(m_cbbRelFonteBeneficiario,
                          QStringLiteral("Informe a relação fonte pagadora/beneficiário"));
    } else if (rotulo == QLatin1String("CPF")) {
        if (!GetNi().isEmpty() && TNi::ValidaCpf(GetNi(), true) != 0)
            return Recusa(m_edtNI, QStringLiteral("CPF inválido"));
    }
    if (GetNome().trimmed().isEmpty())
        return Recusa(m_edtNome, rotulo == QLatin1String("CNPJ")
                                     ? QStringLiteral("Informe o nome empresarial")
                                     : QStringLiteral("Informe o nome"));
    // The same field number that ValidaSaida uses for the name, checked again because a failure
    // there does not hold the focus.
    m_aoValidarCampo(9);
    if (!CampoValido)
        return Recusa(m_edtNome, QString());

    // Taken before the reload. The row is found again by id because its index in m_linhas may
    // differ afterwards.
    int32_t id = GetId();
    if (m_atual < 0) {
        const std::optional<int32_t> novo = m_controlador->IncluiNovo();
        // No id means the insert failed; the refusal is recorded with neither message nor focus
        // change.
        if (!novo)
            return Recusa(nullptr, QString());
        id = *novo;
    } else {
        m_controlador->Salva();
    }
    CarregaLinhas();
    Posicionar(QString::number(id), QString(), QStringLiteral("-1"));
    return true;
}

// A row still without type or country may be left unstored, so the user can move about a
// half-filled sheet. Otherwise the NIF rule runs first, and Grava is not reached if it refuses.
bool TfrmRemessa::SaiPainel()
{
    if (!m_editando || GetInTipoBeneficiario().isEmpty() || GetCdPais().isEmpty())
        return true;
    return RegraNif() && Grava();
}

// Stricter than SaiPainel: a changed row lacking type or country is not let through. The payments
// are confirmed only once the beneficiary has passed.
bool TfrmRemessa::ConfirmaEdicao()
{
    if (m_editando && !(RegraNif() && Grava()))
        return false;
    return m_frValores->ConfirmaValores();
}

bool TfrmRemessa::EntraValores()
{
    // Unlike Recusa, this leaves m_recusada untouched.
    const auto recusa = [](QWidget *controle, const QString &mensagem) {
        TFormMessageZelm::Mostra(mensagem, TituloErro, EstiloMensagem::Erro);
        if (controle->isEnabled())
            controle->setFocus();
        return false;
    };
    const bool cnpj = m_lbl2->text() == QLatin1String("CNPJ");
    const bool relacao = DeclaranteEmpresa() && GetCdRelFonteBeneficiario().isEmpty();
    if (GetCdPais().isEmpty())
        return recusa(m_cbbCdPais, QStringLiteral("Informe o país de residência"));
    if (cnpj && relacao)
        return recusa(m_cbbRelFonteBeneficiario,
                      QStringLiteral("Informe a relação fonte pagadora/beneficiário"));
    if (GetNome().trimmed().isEmpty())
        return recusa(m_edtNome,
                      cnpj ? QStringLiteral("Informe o nome empresarial") : QStringLiteral("Informe o nome"));
    if (GetInTipoBeneficiario().isEmpty())
        return recusa(m_cbbInTipoBeneficiario, QStringLiteral("Tipo de beneficiário inválido."));
    if (GetInTipoBeneficiario() == QLatin1String("2") && relacao)
        return recusa(m_cbbRelFonteBeneficiario, QStringLiteral("Relação fonte pagadora inválida"));
    // The beneficiary is stored before its payments.
    if ((m_editando || m_atual < 0) && !(RegraNif() && Grava()))
        return false;
    // A row without a positive id is not stored yet and can hold no payments, even when no check
    // failed.
    return GetId() > 0;
}

void TfrmRemessa::btnPesquisarClick()
{
    // The outcome is not tested here; what keeps the search from opening is FocaTipoBeneficiario,
    // when the payments grid refuses to be left.
    SaiPainel();
    if (!FocaTipoBeneficiario() || m_declaracao == nullptr)
        return;
    // The choice arrives later through the callback, which holds this sheet, so the sheet must
    // still exist when it is called.
    auto *pesquisa = new TfrmPesquisarRemessa(
        *m_declaracao,
        [this](const QString &id, const QString &codigo, const QString &campo) {
            Posicionar(id, codigo, campo);
        },
        this);
    for (int i = 0; i < m_cbbCdPais->count(); ++i)
        pesquisa->AdicionaPais(m_cbbCdPais->itemText(i), m_cbbCdPais->itemData(i).toString());
    pesquisa->show();
}

// When both reasons are ticked, the box passed in is cleared and the other one stays. AplicaNif
// comes last so that it works from the final state of the two.
void TfrmRemessa::MarcaMotivo(QCheckBox *caixa)
{
    Alterado();
    if (m_checkBox1->isChecked() && m_checkBox2->isChecked()) {
        TFormMessageZelm::Mostra(
            QStringLiteral("Selecione apenas um dos motivos do não preenchimento do NIF"),
            QStringLiteral("Motivo do não preenchimento do NIF"), EstiloMensagem::Erro);
        caixa->setChecked(false);
    }
    AplicaNif();
}

// Fills in the name from a loaded row with the same number. Rows are matched without the last two
// characters: 11 digits typed are compared by their first 9, and 14 by their first 12. A different
// name already typed is replaced.
void TfrmRemessa::BuscaNome()
{
    const QString ni = TNi::RemoveSeparadores(GetNi());
    // Two characters would leave an empty base, which would match any row stored without a number.
    if (ni.size() < 3)
        return;
    const QString base = ni.left(ni.size() - 2);
    const auto onde = std::find_if(m_linhas.begin(), m_linhas.end(),
                                   [&base](const TLinhaRemessa &linha) { return linha.ni == base; });
    if (onde == m_linhas.end() || onde->nome.isEmpty() || onde->nome == GetNome())
        return;
    m_edtNome->setText(onde->nome);
    // Must precede Grava, whose duplicate check passes at once when nothing is marked as edited.
    m_editando = true;
    Grava();
}

// With no relation filled in, the dialog keeps its previous choice. Cancelling changes nothing;
// accepting marks the row as edited, so it is stored when the panel is left.
void TfrmRemessa::EscolheRelacao()
{
    if (!GetCdRelFonteBeneficiario().isEmpty())
        m_frmRelFonteBeneficiario->Posiciona(GetCdRelFonteBeneficiario());
    if (!m_frmRelFonteBeneficiario->Executa())
        return;
    m_editando = true;
    m_cbbRelFonteBeneficiario->setText(m_frmRelFonteBeneficiario->GetCodigo());
    AtualizaRelacao();
}

void TfrmRemessa::ValidaSaida(QWidget *controle, QWidget *destino)
{
    // Focus changes while the panel is being filled are not the user's, so they check nothing.
    if (m_carregando)
        return;
    if (controle == m_cbbInTipoBeneficiario || controle == m_cbbCdPais) {
        // False means another row is now shown or the NIF was refused; in both cases the field
        // just left needs no further check.
        if (!VerificaDuplicado())
            return;
        CampoValido = true;
        if (!ConfereCampo(controle == m_cbbCdPais ? 1 : 0, destino))
            controle->setFocus();
    } else if (controle == m_edtNIF) {
        // Runs wherever the focus goes, since it does not pass through ConfereCampo.
        if (!m_edtNIF->text().isEmpty() && m_aoValidarCampo) {
            m_aoValidarCampo(3);
            VerificaDuplicado();
        }
    } else if (controle == m_edtNI) {
        if (m_edtNI->text().isEmpty())
            return;
        CampoValido = true;
        if (!ConfereCampo(8, destino)) {
            m_edtNI->setFocus();
            // The focus is back on the number, so neither the name lookup nor the store below may
            // run.
            return;
        }
        BuscaNome();
    } else if (controle == m_edtNome) {
        CampoValido = true;
        if (!m_incluindo && !m_edtNome->text().isEmpty())
            ConfereCampo(9, destino);
    }
    // Leaving the identification panel for the payments stores the row.
    // Leaving the sheet (the tree, a command, the menu bar) stores nothing
    // here: the change of sheet or the command asks the sheet in hand.
    if (destino != nullptr && isAncestorOf(destino) && !m_painel->isAncestorOf(destino))
        SaiPainel();
}

bool TfrmRemessa::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *controle = qobject_cast<QWidget *>(objeto);
    // Only a leave by the one rule checks the field; a refusal that sends
    // the focus back leaves nothing on its way.
    if (evento->type() == QEvent::FocusOut && controle != nullptr && !m_validandoSaida &&
        TRegraSaida::Deixado(controle, static_cast<QFocusEvent *>(evento))) {
        const QScopedValueRollback<bool> guarda(m_validandoSaida, true);
        // The focus has already moved by now, so this is the destination; it is null when no
        // widget of the application has the focus.
        ValidaSaida(controle, QApplication::focusWidget());
    } else if (evento->type() == QEvent::KeyPress && controle != nullptr) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Enter works like Tab and Shift+Enter goes back. From the telephone field either one
        // jumps to the payments grid, and that focus change in turn can store the row.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (controle == m_edtTelefone)
                m_grdValores->setFocus();
            else
                focusNextPrevChild(!(tecla->modifiers() & Qt::ShiftModifier));
            // Consumes the key so the field does not handle it too; focus events, in contrast, are
            // still passed on below.
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
