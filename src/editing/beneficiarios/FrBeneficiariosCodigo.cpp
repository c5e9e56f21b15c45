/*
 * Applies the revenue code to the item being edited and shapes the editor around it: deductions,
 * exempt columns, thirteenth month, illness data and the sheets offered in the tree. A typed code
 * enters through AtualizaCodigo, which validates it, asks before replacing an earlier one and puts
 * the old one back on refusal. RefazTela then redraws from m_item, the state shared by these
 * methods, and calls AplicaEstadoFichas and RefazTelaDependeCodigo. It writes the item's code over
 * the combo's text except for processes, so typed text has to be applied first. The exit handlers
 * (SaiNi, SaiCodigo, SaiOutros) run the checks and place the focus.
 */
#include "domain/declaracao/AnexoFC.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erro.h"
#include "editing/beneficiarios/ComboCodigo.h"
#include "editing/beneficiarios/FrBeneficiarios.h"
#include "shell/controles/EditData.h"
#include "shell/controles/ZelmEdit.h"
#include "shell/controles/ZelmGridMeses.h"
#include "shell/controles/ZelmGridMesesDeducoes.h"
#include "store/Colecao.h"
#include "store/ColecaoCodigoRetencao.h"
#include "store/ColecaoZelmItem.h"
#include "store/Consulta.h"
#include "store/fb/Transacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>

#include <array>

namespace {
constexpr uint16_t MensagemAlterar = 245;
// Besides being a question, this number is AtualizaCodigo's answer for a change the user declined,
// whichever of the two questions was put.
constexpr uint16_t MensagemPerdaDeducoes = 246;
constexpr uint16_t MensagemNatureza = 69;
constexpr uint16_t MensagemNomeAlgarismos = 80;
constexpr uint16_t MensagemAnoRecebimento = 292;
constexpr uint16_t MensagemOutrosInvalido = 238;
constexpr uint16_t MensagemOutrosSemValor = 239;
// Index of the withheld column in the taxable grid, whose title follows the code.
constexpr int ColunaRetido = 8;
constexpr int AlturaValores = 268;
const QString FormatoLaudo = QStringLiteral("dd/MM/yyyy");

// Codes whose withheld column is titled "Valor Retido"; a code not listed here gets "Imposto
// Retido".
const std::array<const char *, 23> CodigosValorRetido = {
    "3746", "3770", "5952", "5960", "5979", "5987", "4085", "4397", "4407", "4409", "6147", "6175",
    "6188", "6190", "8739", "8767", "8850", "8663", "9060", "6243", "6228", "6256", "6230"};

// 30/12/1899, with slashes or dots, counts as no date, the same as empty text, so it is not shown
// as a real report date.
bool dataVazia(const QString &data)
{
    return data.isEmpty() || data == u"30/12/1899" || data == u"30.12.1899";
}

// The process editor gives "2" whatever its kind; otherwise a source gives "1" and the declarant
// "0". The value both selects the codes listed and is stored in the item's code.
QString anexoDoItem(bool processos, int tipo)
{
    return processos                             ? QStringLiteral("2")
           : tipo == TFrBeneficiarios::TipoFonte ? QStringLiteral("1")
                                                 : QStringLiteral("0");
}
} // namespace

bool TFrBeneficiarios::TextoOutrosValido(const QString &texto)
{
    // Lower case lets one pattern serve both cases: "AaAa" becomes "aaaa" and is refused as a
    // repetition.
    const QString limpo = texto.trimmed().toLower();
    if (limpo.isEmpty() || limpo.contains(u'|'))
        return false;
    // Four equal characters in a row are refused, three pass: "aaaa" fails, "aaa" does not. Spaces
    // count too, so four blanks between two words also fail.
    static const QRegularExpression repetido(QStringLiteral("(.)\\1\\1\\1"));
    static const QRegularExpression pontuacao(QStringLiteral("(,,|\\.\\.|::|;;)"));
    // At least one plain letter is required, so "1998" fails. Accented letters do not match the
    // range: "Férias" passes thanks to its other letters.
    static const QRegularExpression letra(QStringLiteral("[a-z]"));
    return !repetido.match(limpo).hasMatch() && !pontuacao.match(limpo).hasMatch() &&
           letra.match(limpo).hasMatch();
}

QString TFrBeneficiarios::TituloRetido(const QString &codigo)
{
    // The comparison is exact, so the caller passes the code already trimmed.
    for (const char *valorRetido : CodigosValorRetido)
        if (codigo == QLatin1String(valorRetido))
            return QStringLiteral("Valor Retido");
    return QStringLiteral("Imposto Retido");
}

void TFrBeneficiarios::CarregaListaCodigos()
{
    if (m_declaracao == nullptr || !m_item || TColecao::ObtemBancoCatalogo() == nullptr)
        return;
    // The transaction and the query are created on first use and kept for later lists. The query
    // works on this transaction, which therefore has to exist first.
    if (!m_transacaoCodigos)
        m_transacaoCodigos =
            std::make_unique<Transacao>(*TColecao::ObtemBancoCatalogo(), Transacao::Tipo::LeituraConfirmada);
    if (!m_qryCodigos) {
        m_qryCodigos = std::make_unique<Consulta>();
        m_qryCodigos->defineTransacao(m_transacaoCodigos.get());
    }
    const QString anexo = anexoDoItem(Processos(), m_tipo);
    const int16_t tipo = Processos() ? 1 : 0;
    // Empty while no number is typed, and then the list is not narrowed by kind of beneficiary;
    // otherwise "F" for a CPF and "J" for the rest.
    const QString pfPj = m_item->Beneficiario().GetNi().isEmpty()     ? QString()
                         : m_item->Beneficiario().GetTipo() == tniCpf ? QStringLiteral("F")
                                                                      : QStringLiteral("J");
    // The same list stays open: moving between items of one kind of
    // beneficiary reads the catalogue once.
    const QString chave = m_declaracao->GetAnoCalendario() + anexo + pfPj +
                          (Processos() ? m_item->CodigoRetencao().GetCodigo() : QString());
    // An empty combo is filled again even under the same key. For processes the code is part of
    // the key, because their list depends on it.
    if (chave == m_chaveLista && m_dblcCodRet->count() > 0)
        return;
    m_chaveLista = chave;
    m_qryCodigos->fecha();
    try {
        if (Processos()) {
            // The same code is both ends of the range, so a process is offered its own code and
            // not a choice of others.
            const QString codigo = m_item->CodigoRetencao().GetCodigo();
            TColecaoCodigoRetencao::AbreCodigosPorFaixa(*m_declaracao, *m_qryCodigos, codigo, codigo, tipo,
                                                        anexo);
        } else if (!pfPj.isEmpty()) {
            TColecaoCodigoRetencao::AbreCodigosPorNaturezaETipo(*m_declaracao, *m_qryCodigos, pfPj, tipo,
                                                                anexo);
        } else {
            TColecaoCodigoRetencao::AbreCodigosPorNatureza(*m_declaracao, *m_qryCodigos, tipo, anexo);
        }
    } catch (const TErro &erro) {
        erro.Exibe();
        return;
    }
    // Clearing and filling the combo would replace what the user typed and signal changes nobody
    // made. The text is saved, the signals are blocked until the method returns, and the text is
    // put back with no row selected.
    const QString texto = m_dblcCodRet->currentText();
    const QSignalBlocker bloqueio(m_dblcCodRet);
    m_dblcCodRet->clear();
    for (m_qryCodigos->primeiro(); !m_qryCodigos->eof(); m_qryCodigos->proximo())
        m_dblcCodRet->addItem(m_qryCodigos->campo(QStringLiteral("COD_RETENCAO")).texto().trimmed(),
                              m_qryCodigos->campo(QStringLiteral("RESUMO")).texto().trimmed());
    m_qryCodigos->fecha();
    // The rows are already copied into the combo, so the query is closed and the read transaction
    // ended instead of staying open while the user edits.
    m_transacaoCodigos->confirma();
    m_dblcCodRet->setCurrentIndex(-1);
    m_dblcCodRet->setEditText(texto);
}

// Needs an item: unlike its neighbours it does not test m_item, so callers do. The description
// comes from the item's code and not from the list.
void TFrBeneficiarios::MostraCodigoItem()
{
    const QString codigo = m_item->CodigoRetencao().GetCodigo();
    m_dblcCodRet->setEditText(codigo);
    m_descricaoCodigo->setText(codigo.isEmpty() ? QString() : m_item->CodigoRetencao().GetResumo());
}

uint16_t TFrBeneficiarios::AtualizaCodigo()
{
    if (!m_item)
        return 0;
    // Copy of the code as it was before any change; a refusal or a "no" puts it back into the
    // item.
    TCodigoRetencao guardado;
    guardado.CopiaAtributos(m_item->CodigoRetencao());
    TCodigoRetencao &codigo = m_item->CodigoRetencao();
    m_codigoLembrado = codigo.GetCodigo();
    const QString texto = m_dblcCodRet->currentText().trimmed();
    uint16_t r = 0;
    const bool alterado = m_item->Alterado() || m_item->Beneficiario().Alterado();
    // Nothing to do when the text is the item's code and the item is unchanged or has no code. The
    // same code on a changed item goes on and is validated again, without a question.
    if (texto == codigo.GetCodigo() && (codigo.GetCodigo().isEmpty() || !alterado))
        return 0;
    if (texto != codigo.GetCodigo()) {
        // The typed code is looked up on a separate object, so its attributes can be compared with
        // the current ones before the item is touched.
        TCodigoRetencao candidato;
        candidato.SetCodigo(texto);
        candidato.SetAno(codigo.GetAno().isEmpty() ? m_declaracao->GetAnoCalendario() : codigo.GetAno());
        candidato.SetAnexo(codigo.GetAnexo().isEmpty() ? anexoDoItem(Processos(), m_tipo)
                                                       : codigo.GetAnexo());
        m_fonte->GetCodigosRetencao().BuscaCodigo(candidato);
        if (!codigo.GetCodigo().isEmpty()) {
            // Picks the question. If the new code has the attributes of the old one, or the
            // beneficiary is a CNPJ, the plain 245 is asked; otherwise 246, which warns of losing
            // deductions.
            const bool semPerda =
                candidato.ContemAtributosDe(codigo) || m_item->Beneficiario().GetTipo() == tniCnpj;
            // The new code goes into the item before the question so that it can be validated: a
            // code that would be refused is never offered for confirmation.
            codigo.SetCodigo(texto);
            r = m_item->ValidaCodigoRetencao();
            if (r == 0) {
                const bool sim = Pergunta(semPerda ? MensagemAlterar : MensagemPerdaDeducoes, QString(),
                                          QStringLiteral("Alterar código de receita"));
                if (!sim) {
                    m_item->SetCodigoRetencao(guardado);
                    MostraCodigoItem();
                    RefazTela();
                    // Returned after either question. SaiCodigo recognises it and shows no further
                    // message, since the user has just answered one.
                    return MensagemPerdaDeducoes;
                }
                codigo.SetCodigo(texto);
            }
        } else {
            // With no earlier code there is nothing to lose, so no question is asked.
            codigo.SetCodigo(texto);
            codigo.SetAno(m_declaracao->GetAnoCalendario());
        }
    }
    if (!codigo.GetCodigo().isEmpty() && codigo.GetAno().isEmpty())
        codigo.SetAno(m_declaracao->GetAnoCalendario());
    // The process mark and the attachment are set before the validation below, which judges the
    // item.
    m_item->SetItemProcesso(Processos() ? 1 : 0);
    codigo.SetAnexo(anexoDoItem(Processos(), m_tipo));
    if (r == 0) {
        r = m_item->ValidaCodigoRetencao();
        m_item->SetAlterado(true);
        if (r == 0) {
            // An item without a key is not stored yet. Once it has both number and code, the
            // collection is asked for a stored item with them, as SaiNi does when the number is
            // completed last.
            if (!codigo.GetCodigo().isEmpty() && m_item->GetChave().isEmpty() && m_colecao != nullptr &&
                !m_item->Beneficiario().GetNi().isEmpty())
                m_colecao->CarregaItem(*m_item);
            RefazTela();
        }
    }
    // Only the item's code goes back; the combo keeps the refused text for the user to correct.
    if (r != 0)
        m_item->SetCodigoRetencao(guardado);
    return r;
}

void TFrBeneficiarios::AtualizaTituloRetido()
{
    if (!m_item || m_dblcCodRet->currentText().isEmpty())
        return;
    // Works from the combo's text and not from the item's code, and takes the description from the
    // loaded list. RefazTela therefore fills the list first; a code missing from it leaves the
    // description empty.
    const QString codigo = m_dblcCodRet->currentText().trimmed();
    m_item->Beneficiario().SetCodigoRetencao(codigo);
    QString titulo = TituloRetido(codigo);
    // With five columns or more the title is broken in two: "Valor Retido" becomes "Valor" and
    // "Retido", separated by a carriage return.
    if (m_dgrRendimentosDeducoes->ColCount() >= 5)
        titulo.replace(u' ', u'\r');
    m_dgrRendimentosDeducoes->SetTituloColuna(ColunaRetido, titulo);
    const int indice = m_dblcCodRet->findText(codigo);
    m_descricaoCodigo->setText(indice >= 0 ? m_dblcCodRet->itemData(indice).toString() : QString());
}

void TFrBeneficiarios::RefazTela()
{
    if (!m_item)
        return;
    const TCodigoRetencao &codigo = m_item->CodigoRetencao();
    const bool cpf = m_item->Beneficiario().GetTipo() == tniCpf;
    if (!Processos())
        m_dblcCodRet->setEditText(codigo.GetCodigo());
    AssociaValores();
    // Whether the item admits the illness data, also while the sheet is not
    // on screen (an item loaded from the search or the pending items).
    bool molestia = false;
    if (!m_dblcCodRet->currentText().isEmpty()) {
        // A person's name may have 60 characters, any other 150; SaiNi applies the same limits
        // when the number changes.
        m_deNomeBenef->SetLimiteTexto(cpf ? 60 : 150);
        // Illness data needs three things together: a declarant with a CNPJ, a beneficiary with a
        // CPF and a code that admits the exemption.
        molestia = m_declaracao->GetContribuinte().GetTipo() == tniCnpj && cpf && codigo.GetIsentoMolestia();
        if (molestia) {
            const bool ficha6 = m_chkMolestia->isChecked() && m_dgrRendimentosDeducoes->ModoMolestia;
            m_pnlDtMolestia->setVisible(ficha6 || m_item->InMolestia().Sim());
            m_pnlChkMolestia->setVisible(true);
        }
    }
    m_pnlMolestia->setVisible(molestia);
    if (!molestia)
        m_chkMolestia->setChecked(false);
    // No deductions for a code meant for "J", nor for one meant for "A" when the beneficiary is
    // not a CPF. A code "A" thus shows its deductions for a CPF and hides them for a CNPJ.
    const bool semDeducao = codigo.GetPfPjAmbos() == u"J" || (codigo.GetPfPjAmbos() == u"A" && !cpf);
    for (TZelmGridMesesDeducoes *grade : {static_cast<TZelmGridMesesDeducoes *>(m_dgrRendimentosDeducoes),
                                          static_cast<TZelmGridMesesDeducoes *>(m_dgsSubJudiceDeducoes)}) {
        grade->SetMultiLinha(!semDeducao);
        grade->SetDeducao(!semDeducao && codigo.GetDeducao());
        grade->SetDeducaoPO(!semDeducao && codigo.GetDeducaoPO());
        grade->SetDeducaoPP(!semDeducao && codigo.GetDeducaoPP());
        grade->SetDeducaoDP(!semDeducao && codigo.GetDeducaoDP());
        grade->SetDeducaoPA(!semDeducao && codigo.GetDeducaoPA());
    }
    const QString laudo = m_item->DataLaudo().GetTexto();
    const QDate dataLaudo = dataVazia(laudo) ? QDate() : QDate::fromString(laudo, FormatoLaudo);
    // The item shown again as the focus comes back to its pages (from the
    // message of a refused date, from a menu) leaves the text in the field
    // as typed: only another date, Desfazer or Esc replaces it.
    const QString guardada =
        m_edtDataMolestia->Data().isNull() ? QString() : m_edtDataMolestia->Data().toString(FormatoLaudo);
    // If item and field both hold 10/03/2020 but the text reads "10/0", the text stays. A
    // different date in the item replaces it.
    if (dataLaudo != m_edtDataMolestia->Data() || m_edtDataMolestia->text() == guardada)
        m_edtDataMolestia->SetData(dataLaudo);
    // Set before AplicaEstadoFichas, which reads the box and not the item.
    m_chkMolestia->setChecked(molestia && m_item->InMolestia().Sim());
    AplicaEstadoFichas();
    RefazTelaDependeCodigo();
    m_pcZelmItem->setProperty("contextoAjuda", 12060);
    if (!Processos()) {
        // The list comes before the title update below, which searches it for the description.
        CarregaListaCodigos();
        MostraCodigoItem();
    }
    AtualizaTituloRetido();
    AtualizaBotoes();
    if (m_pnlDesc->text().isEmpty())
        m_pnlDesc->setText(CabecalhoFixo());
    // What the lawyer's fields show now is remembered as the point of comparison for later edits.
    if (Processos()) {
        m_niAdvogadoLembrado = m_deCpfCnpjAdvogado->text();
        m_nomeAdvogadoLembrado = m_deNomeAdvogado->text();
    }
}

// Needs an item. The illness state is read from the box, so callers bring the box up to date
// first.
void TFrBeneficiarios::AplicaEstadoFichas()
{
    const TCodigoRetencao &codigo = m_item->CodigoRetencao();
    const bool cpf = m_item->Beneficiario().GetTipo() == tniCpf;
    const bool molestia = m_chkMolestia->isChecked();
    m_dgrRendimentosDeducoes->SetMolestia(molestia);
    // An item without the illness has no illness sheet to stay on.
    if (!molestia && m_dgrRendimentosDeducoes->ModoMolestia) {
        m_dgrRendimentosDeducoes->ModoMolestia = false;
        m_dgrRendimentosDeducoes->viewport()->update();
    }
    const bool subJudice = cpf && codigo.GetSubJudice();
    const bool isentos = cpf && codigo.GetTemIsentos();
    // An event with no handler is skipped: calling an empty std::function would throw.
    const auto avisa = [](const auto &evento, auto... valores) {
        if (evento)
            evento(valores...);
    };
    if (Processos()) {
        avisa(m_eventos.MudouCdRetencaoBPROC, subJudice, isentos);
        avisa(m_eventos.MudouOpcaoMolestiaPROC, molestia);
    } else if (Fundos()) {
        avisa(m_eventos.MudouCdRetencaoBFC, subJudice, isentos);
        avisa(m_eventos.MudouOpcaoMolestiaAnexo, molestia);
    } else {
        avisa(m_eventos.MudouCdRetencaoBDEC, subJudice, isentos);
        // The declarant's editor also switches off both process flags in the tree.
        avisa(m_eventos.MudouCdRetencaoBPROC, false, false);
        avisa(m_eventos.MudouOpcaoMolestia, molestia);
    }
}

void TFrBeneficiarios::RefazTelaDependeCodigo()
{
    if (!m_item)
        return;
    const TCodigoRetencao &codigo = m_item->CodigoRetencao();
    const QString &texto = codigo.GetCodigo();
    // The order matters: flag i governs column i + 1 of the exempt grid, so the bolsa flag at
    // index 1 is column 2 and the Copa flag at index 5 is column 6.
    const std::array<bool, 7> flags = {
        codigo.GetIsentoParcela65(),        codigo.GetIsentoBolsaMedico(), codigo.GetIsentoDiarias(),
        codigo.GetIsentoIndenizacao(),      codigo.GetIsentoAbono(),       codigo.GetIsentoVoluntarioCopa(),
        codigo.GetIsentoContribuicoes8995()};
    bool algum = false;
    for (size_t i = 0; i < flags.size(); ++i) {
        bool visivel = flags.at(i);
        // Column 6 ignores its flag: it needs a Copa declaration and code 0588.
        if (i == 5)
            visivel = m_declaracao->GetCopa() && texto == u"0588";
        // Column 2 likewise follows the declarant's nature (0, 1, 2 or 8) together with code 0561
        // or 0588, not the flag.
        if (i == 1) {
            const uint8_t natureza = m_declaracao->GetCodigoNatureza();
            visivel = (natureza == 0 || natureza == 1 || natureza == 2 || natureza == 8) &&
                      (texto == u"0561" || texto == u"0588");
        }
        algum = algum || flags.at(i);
        m_dgsRendimentosIsentos->SetColunaVisivel(static_cast<int>(i) + 1, visivel);
    }
    // With no monthly exempt amounts the page is folded to height zero, leaving room for the
    // annual fields. The focus goes to the first field of the list that is visible and enabled, so
    // it does not stay in a folded grid.
    if (!algum && m_pcZelmItem->currentWidget() == m_tsRendimentosIsentos) {
        m_pcZelmItem->setFixedHeight(0);
        for (QWidget *alvo :
             {static_cast<QWidget *>(m_edtAnualLucrosDiv96), static_cast<QWidget *>(m_edtAnualTitularSocio),
              static_cast<QWidget *>(m_edtAnualEspecificarOutros), static_cast<QWidget *>(m_deCpfCnpjBenef)})
            if (alvo->isVisibleTo(this) && alvo->isEnabled()) {
                alvo->setFocus();
                break;
            }
    } else {
        // setFixedHeight set both limits, so both are released here; otherwise the pages would
        // stay folded.
        m_pcZelmItem->setMinimumHeight(AlturaValores);
        m_pcZelmItem->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    m_dgsRendimentosIsentos->RefazColunas();
    const bool decimo = codigo.GetDecimoTerceiro() && m_item->Beneficiario().GetTipo() == tniCpf;
    for (TZelmGridMeses *grade : {static_cast<TZelmGridMeses *>(m_dgrRendimentosDeducoes),
                                  static_cast<TZelmGridMeses *>(m_dgcCompensacao),
                                  static_cast<TZelmGridMeses *>(m_dgsSubJudiceDeducoes),
                                  static_cast<TZelmGridMeses *>(m_dgsRendimentosIsentos)})
        grade->SetDecimoTerceiro(decimo);
    // This changes the item and not just the screen: thirteenth-month amounts are cleared once a
    // code without them, or a beneficiary other than a CPF, is in place. While there is no code
    // they are kept.
    if (!decimo && !texto.isEmpty())
        m_item->ZeraDecimoTerceiro();
    MostraIsentosAnuais(m_pcZelmItem->currentWidget() == m_tsRendimentosIsentos && codigo.GetTemIsentos());
}

void TFrBeneficiarios::MostraIsentosAnuais(bool mostra)
{
    if (!m_item || !mostra) {
        m_grpRendimentosAnuais->setVisible(false);
        return;
    }
    const TCodigoRetencao &codigo = m_item->CodigoRetencao();
    m_grpRendimentosAnuais->setVisible(codigo.GetIsentoOutros() || codigo.GetIsentoLucros());
    // One flag governs both panels, profits and partner; the group is hidden when neither it nor
    // the "outros" flag is set.
    m_pnlLucros->setVisible(codigo.GetIsentoLucros());
    m_pnlTitular->setVisible(codigo.GetIsentoLucros());
    m_pnlOutros->setVisible(codigo.GetIsentoOutros());
}

void TFrBeneficiarios::MostraFicha(int32_t codigo)
{
    // The illness sheet is the ticked box's: without it the taxable sheet
    // is shown, not its grid in the illness mode over an item that has none.
    if (codigo % 100 == 6 && !m_chkMolestia->isChecked())
        codigo -= 5;
    // The last two digits are the sheet and the hundreds the editor: 204 is sheet 4 of editor 2.
    // Sheets 1 and 6 share one page and differ by the grid's illness mode.
    const int32_t ficha = codigo % 100;
    const bool comNi = !m_deCpfCnpjBenef->text().isEmpty();
    if (ficha == 1 || ficha == 6) {
        m_pcZelmItem->setCurrentWidget(m_tsRendimentosTrib);
        m_pcZelmItem->setProperty("contextoAjuda", ficha == 6      ? 2010002
                                                   : codigo == 201 ? 12060
                                                   : codigo == 301 ? 50100
                                                                   : 50500);
        if (comNi) {
            m_dgrRendimentosDeducoes->setFocus();
            m_dgrRendimentosDeducoes->SelecionaCelula(1, 1);
            if (ficha == 6) {
                m_dgrRendimentosDeducoes->ModoMolestia = true;
                m_pnlChkMolestia->setVisible(false);
                m_pnlDtMolestia->setVisible(true);
                m_dgrRendimentosDeducoes->SelecionaCelula(2, 1);
            } else if (m_chkMolestia->isChecked()) {
                m_dgrRendimentosDeducoes->ModoMolestia = false;
                m_pnlChkMolestia->setVisible(true);
                m_pnlDtMolestia->setVisible(false);
            }
            m_dgrRendimentosDeducoes->viewport()->update();
        } else if (codigo == 301 && !m_deCpfCnpjBenef->isEnabled()) {
            m_deCnpjFundo->setFocus();
        } else if (codigo == 401 && m_deNrProcesso->text().isEmpty()) {
            m_deNrProcesso->setFocus();
        } else if (codigo == 401 && m_cmbTipoProcesso->currentIndex() < 0) {
            m_cmbTipoProcesso->setFocus();
        } else {
            m_deCpfCnpjBenef->setFocus();
        }
    } else if (ficha >= 2 && ficha <= 4) {
        // Sheets 2 and 3 exist only for a sub judice code; otherwise the page and the tree stay as
        // they were.
        if (ficha != 4 && !(m_item && m_item->CodigoRetencao().GetSubJudice()))
            return;
        QWidget *pagina = ficha == 2 ? m_tsCompensacao : ficha == 3 ? m_tsSubJudice : m_tsRendimentosIsentos;
        QWidget *grade = ficha == 2   ? static_cast<QWidget *>(m_dgcCompensacao)
                         : ficha == 3 ? static_cast<QWidget *>(m_dgsSubJudiceDeducoes)
                                      : static_cast<QWidget *>(m_dgsRendimentosIsentos);
        m_pcZelmItem->setCurrentWidget(pagina);
        m_pcZelmItem->setProperty("contextoAjuda", ficha == 2 ? 12070 : ficha == 3 ? 12080 : 2010001);
        // Runs after the page change because it looks at the current page to fold it and to show
        // the annual fields.
        RefazTelaDependeCodigo();
        // A folded exempt page has no grid to receive the focus, which RefazTelaDependeCodigo has
        // already placed.
        if (m_pcZelmItem->height() > 0 || ficha != 4)
            grade->setFocus();
        if (m_chkMolestia->isChecked()) {
            m_pnlChkMolestia->setVisible(true);
            m_pnlDtMolestia->setVisible(false);
        }
    }
    SincronizaArvore();
}

void TFrBeneficiarios::SincronizaArvore()
{
    IArvoreNavegacao *arvore = IArvoreNavegacao::ArvoreRegistrada();
    if (arvore == nullptr)
        return;
    QWidget *pagina = m_pcZelmItem->currentWidget();
    int32_t ficha = pagina == m_tsCompensacao          ? 2
                    : pagina == m_tsSubJudice          ? 3
                    : pagina == m_tsRendimentosIsentos ? 4
                                                       : 1;
    // Sheet 6 is the taxable page in illness mode with the report date showing; the mode alone
    // still counts as sheet 1.
    if (ficha == 1 && m_dgrRendimentosDeducoes->ModoMolestia && m_pnlDtMolestia->isVisible())
        ficha = 6;
    m_pnlDesc->setText(arvore->SelecionaFicha(static_cast<int16_t>(CentenaFicha() + ficha)));
}

void TFrBeneficiarios::VoltaTributaveis()
{
    m_dgrRendimentosDeducoes->ModoMolestia = false;
    m_pcZelmItem->setCurrentWidget(m_tsRendimentosTrib);
    const QString texto = m_pnlDesc->text();
    const qsizetype traco = texto.indexOf(u'-');
    // Keeps the header up to the first dash and the space after it: "X - Compensação" becomes "X -
    // Rendimentos tributáveis". The tree's selection is not moved.
    if (traco >= 0)
        m_pnlDesc->setText(texto.left(traco + 2) + QStringLiteral("Rendimentos tributáveis"));
}

void TFrBeneficiarios::SaiNi()
{
    if (!m_item || !m_iniciado)
        return;
    // When the focus has gone to one of the item buttons the checks are skipped, so that no
    // message comes between the user and the button's action.
    QWidget *foco = QApplication::focusWidget();
    if (foco != nullptr && foco->parentWidget() != nullptr &&
        foco->parentWidget()->objectName() == u"pnlBotoes")
        return;
    m_deNomeBenef->SetLimiteTexto(m_item->Beneficiario().GetTipo() == tniCpf ? 60 : 150);
    const TContribuinte &declarante = m_declaracao->GetContribuinte();
    // A declarant with a CPF cannot be its own beneficiary. The whole item is cleared, not just
    // the number.
    if (declarante.GetTipo() == tniCpf && !m_item->Beneficiario().GetNi().isEmpty() &&
        m_item->Beneficiario().GetNiFormatado() == declarante.GetNiFormatado()) {
        MostraErro(1, m_deCpfCnpjBenef->text());
        m_item->Limpa();
        m_deCpfCnpjBenef->clear();
        m_deCpfCnpjBenef->setFocus();
        return;
    }
    // A new item whose number and code match a stored one becomes that item. It now equals what is
    // stored, so both change marks are taken off before the redraw.
    if (m_item->GetChave().isEmpty() && !m_item->Beneficiario().GetNi().isEmpty() &&
        !m_item->CodigoRetencao().GetCodigo().isEmpty() && m_colecao != nullptr &&
        m_colecao->CarregaItem(*m_item)) {
        m_item->SetAlterado(false);
        m_item->Beneficiario().SetAlterado(false);
        RefazTela();
        AtualizaBotoes();
    } else if (m_item->GetChave().isEmpty()) {
        CarregaListaCodigos();
        // The grids' columns hang on the code and on the kind of number: a
        // code already there (a process's court, the code kept from an item
        // deleted) shows them for this beneficiary now, not as the focus
        // next comes into a grid, where a click would land in another cell.
        if (!m_item->CodigoRetencao().GetCodigo().isEmpty())
            RefazTela();
        AtualizaBotoes();
    }
    if (NiNomeECodigo())
        MostraFalhaDoItem(m_item->Valida(), m_deCpfCnpjBenef);
}

void TFrBeneficiarios::SaiCodigo()
{
    // A process takes its code from the court chosen, so it is not checked here. Without a name
    // the check waits.
    if (!m_item || m_deNomeBenef->text().trimmed().isEmpty() || Processos())
        return;
    QWidget *foco = QApplication::focusWidget();
    if (foco != nullptr && foco->parentWidget() != nullptr &&
        foco->parentWidget()->objectName() == u"pnlBotoes")
        return;
    if (m_dblcCodRet->currentText().isEmpty())
        return;
    const uint16_t r = AtualizaCodigo();
    if (r != 0) {
        // A declined change returns to the combo without a message. A real refusal is shown once
        // for the same input; met again, it neither shows a box nor holds the focus.
        if (r == MensagemPerdaDeducoes || RecusaNova()) {
            if (r != MensagemPerdaDeducoes)
                MostraErro(r, r == MensagemNatureza ? QString() : m_dblcCodRet->currentText());
            m_dblcCodRet->setFocus();
        }
        return;
    }
    AtualizaTituloRetido();
    const uint16_t v = m_item->Valida();
    if (v == 0) {
        // Once the item passes, the remembered refusal is forgotten, so the same mistake made
        // later is reported again.
        m_recusaMostrada.clear();
        // Notice for code 5936, shown once in the life of this editor.
        if (m_item->CodigoRetencao().GetCodigo() == u"5936" && !m_mostrou292) {
            m_mostrou292 = true;
            MostraErro(MensagemAnoRecebimento, QString(), TErro::Informacao);
        }
    } else if (!RecusaNova()) {
        return;
    } else if (v == MensagemNomeAlgarismos) {
        MostraErro(v, m_deNomeBenef->text());
        m_deNomeBenef->setFocus();
    } else {
        MostraErro(v, m_dblcCodRet->currentText());
        m_dblcCodRet->setFocus();
    }
}

void TFrBeneficiarios::ChkMolestiaClick()
{
    if (!m_item)
        return;
    const bool marcado = m_chkMolestia->isChecked();
    AplicaEstadoFichas();
    m_item->InMolestia().SetTexto(marcado ? QStringLiteral("S") : QStringLiteral("N"));
    m_item->SetAlterado(true);
    SalvaZelmItem();
    if (!marcado) {
        m_pnlDtMolestia->setVisible(false);
        m_edtDataMolestia->Limpa();
        m_item->DataLaudo().SetTexto(QString());
        m_item->LimpaMolestia();
    }
    if (Processos() && m_item->CodigoRetencao().GetCodigo() == u"5928")
        RefazTela();
    // The illness sheet is the taxable page's: another page keeps its own.
    // Ticked there, the box opens the illness sheet itself, as its tree node
    // does, so that the grid is the one its header names.
    QWidget *pagina = m_pcZelmItem->currentWidget();
    // Only the taxable page changes sheet with the box. Ticked on page 3 the sheet remains 3;
    // ticked on the taxable page it becomes 6.
    const int32_t ficha = pagina == m_tsCompensacao          ? 2
                          : pagina == m_tsSubJudice          ? 3
                          : pagina == m_tsRendimentosIsentos ? 4
                          : marcado                          ? 6
                                                             : 1;
    if (ficha == 6)
        MostraFicha(CentenaFicha() + ficha);
    else if (IArvoreNavegacao *arvore = IArvoreNavegacao::ArvoreRegistrada())
        m_pnlDesc->setText(arvore->SelecionaFicha(static_cast<int16_t>(CentenaFicha() + ficha)));
}

void TFrBeneficiarios::SaiOutros()
{
    if (!m_item)
        return;
    // The text in hand goes into the item first, because the test below reads the item's amount as
    // well as the field.
    m_edtAnualOutros->ConfirmaEdicao();
    const bool zero = m_edtAnualOutros->text() == u"0,00" ||
                      m_item->Isentos().AnualOutros().GetTexto().isEmpty() ||
                      m_item->Isentos().AnualOutros().Zerado();
    const QString descricao = m_edtAnualEspecificarOutros->text();
    // Amount and description go together: 150,00 with no valid description brings 238, and a
    // description with 0,00 brings 239.
    if (!zero && !TextoOutrosValido(descricao))
        MostraErro(MensagemOutrosInvalido, QString());
    else if (zero && !descricao.trimmed().isEmpty())
        MostraErro(MensagemOutrosSemValor, QString());
}

void TFrBeneficiarios::SaiEspecificarOutros()
{
    if (!m_item)
        return;
    m_edtAnualEspecificarOutros->ConfirmaEdicao();
    m_item->SetAlterado(true);
    // Only the missing or invalid description is reported here; one typed while the amount is
    // still zero is left for SaiOutros to judge.
    const bool zero = m_item->Isentos().AnualOutros().Zerado();
    if (!zero && !TextoOutrosValido(m_edtAnualEspecificarOutros->text()))
        MostraErro(MensagemOutrosInvalido, QString());
}

void TFrBeneficiarios::FrameEnter()
{
    if (!m_iniciado)
        return;
    if (m_tipo == TipoFonte)
        LayoutAnexo();
    if (!m_item || m_declaracao == nullptr)
        return;
    // Only an item with a key and a name is read again, and only if the collection still finds it;
    // a new item keeps what was typed.
    if (m_colecao != nullptr && !m_item->Beneficiario().Nome().GetTexto().isEmpty() &&
        !m_item->GetChave().isEmpty() && m_colecao->LocalizaItem(*m_item))
        m_colecao->CarregaItem(*m_item);
    CarregaListaCodigos();
    if (!Processos())
        MostraCodigoItem();
    m_deCnpjFundo->setEnabled(true);
    // Comes last, to draw the item as just reloaded. Its own call for the code list finds the same
    // key and does not read the catalogue again.
    RefazTela();
}
