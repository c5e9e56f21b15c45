/*
 * Fills and guards the declarant page, moving data between the shared TArquivoDados, the page's
 * controls and the work declaration m_declaracao. PreencheDadosDeclarante loads the page, taking
 * the indicators from the stored declaration when there is one and from the file's data otherwise.
 * CheckOpcoes writes the user's marks back, and CbAnoCalendarioChange looks the declaration up
 * again for another year and refills the page. SaiDaPagina4 repeats the lookup for the final year
 * and refuses to go on over a CNPJ conflict.
 */
#include "import_wizards/AssistImportacao2010.h"

#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/Erros.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "shell/controles/EditData.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "store/ColecaoZelm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr uint16_t MensagemCnpjDeclarado = 187;
constexpr uint16_t MensagemAnoExistente = 299;
constexpr int TopoEspecial = 242;

// Hands out a reference: callers that change the run's data must bind it as one, since a copy
// would lose their writes.
TArquivoDados &Dados()
{
    return TArquivoDados::ObtemInstancia();
}
} // namespace

// Points m_declaracao at the declarant and year given, then asks the catalogue to reopen it; true
// when it was found. The work declaration is changed even on false, so a caller that tries a year
// and does not keep it must call again with the old one.
bool TFoAssistImportacao2010::AbreDeclaracaoExistente(const QString &ano, bool especial)
{
    const TArquivoDados &e = Dados();
    m_erros->Limpa();
    m_declaracao->GetContribuinte().SetNiTolerante(e.NiDeclarante);
    m_declaracao->SetAnoCalendarioTolerante(ano);
    m_declaracao->SetSituacaoEspecial(especial);
    // Drops the key left by an earlier opening before the new lookup.
    m_declaracao->SetChave(QString());
    return m_catalogo.ReabreDeclaracao(*m_declaracao);
}

// Offers two years, the current one and the next, the second standing for a special situation.
// Were AnoVigente 2010, the list would be 2010 and 2011, with index 1 selected when
// SituacaoEspecial is set.
void TFoAssistImportacao2010::PreparaEdicaoDeclarante(bool editavel)
{
    const TArquivoDados &e = Dados();
    const QString ano = TZelm::AnoVigente;
    const QString seguinte = QString::number(ano.toInt() + 1);
    // Clearing and refilling a combo box emits index changes. CbAnoCalendarioChange itself leads
    // here through PreencheDadosDeclarante, so unblocked signals could start it again halfway.
    CbAnoCalendario->blockSignals(true);
    CbAnoCalendario->clear();
    CbAnoCalendario->addItems({ano, seguinte});
    CbAnoCalendario->setCurrentIndex(e.SituacaoEspecial ? 1 : 0);
    CbAnoCalendario->blockSignals(false);
    CbAnoCalendario->setEnabled(true);
    for (const Indicador &indicador : m_indicadores)
        indicador.caixa->setEnabled(editavel);
    AjustaOlimpiada();
}

// chkOlimpiada depends on chkRemessa: unchecking the latter clears and locks it. When chkRemessa
// is checked but locked, neither branch applies and chkOlimpiada keeps its state, which leaves a
// stored declaration's mark visible and not editable.
void TFoAssistImportacao2010::AjustaOlimpiada()
{
    if (chkRemessa->isChecked() && chkRemessa->isEnabled()) {
        chkOlimpiada->setEnabled(true);
    } else if (!chkRemessa->isChecked()) {
        chkOlimpiada->setChecked(false);
        chkOlimpiada->setEnabled(false);
    }
}

void TFoAssistImportacao2010::PreencheDadosDeclarante()
{
    TArquivoDados &e = Dados();
    // While this is set CheckOpcoes copies nothing back; otherwise a box set early in the fill
    // would write the old state of the later boxes over the indicators.
    m_preenchendo = true;
    // The indicators of a declaration already stored are shown locked.
    PreparaEdicaoDeclarante(!e.DeclaracaoExiste);
    if (e.DeclaracaoExiste) {
        LAlteracaoDados->setText(TextoDeclaracaoExiste);
        const TZelm &existente = *m_declaracao;
        e.IndFundos = existente.GetAdministradoraFundos();
        e.IndProcessos = existente.GetDepositariaJudicial();
        e.IndExterior = existente.GetRemessa();
        e.IndSocioOstensivo = existente.GetSocioOstensivo();
        e.IndServicosNotariais = existente.GetServicoNotarial();
        e.IndPlanoSaude = existente.GetPlanoSaude();
        e.IndCopa = existente.GetCopa();
        e.IndOlimpiada = existente.GetOlimpiada();
    } else {
        LAlteracaoDados->setText(TextoDadosImportacao);
    }
    DENome->setText(e.NomeDeclarante);
    m_declaracao->SetCodigoNaturezaTolerante(static_cast<uint8_t>(e.Natureza));
    CbTipoDeclar->clear();
    const auto &permitidas = m_declaracao->GetNaturezas().Permitidas();
    for (const TNatureza *natureza : permitidas)
        if (!natureza->GetDescricao().isEmpty())
            CbTipoDeclar->addItem(natureza->GetDescricao(), natureza->GetCodigo());
    // findData gives -1 when the nature is not among the items, for example one skipped for its
    // empty description, and the box then shows no selection.
    CbTipoDeclar->setCurrentIndex(
        CbTipoDeclar->findData(static_cast<int>(m_declaracao->GetCodigoNatureza())));
    DENome->setEnabled(false);
    CbTipoDeclar->setEnabled(false);

    const bool pessoa = e.TipoDeclarante == 1;
    Label5->setText(pessoa ? QStringLiteral("Nome") : QStringLiteral("Nome Empresarial"));
    pnlPF->setVisible(pessoa);
    const QString evento = e.Declaracao().GetDataEvento();
    // 30/12/1899 is day zero of the Delphi date count, so it is taken as no date, like an empty
    // text.
    const bool comData = e.SituacaoEspecial && !evento.isEmpty() && evento != QLatin1String("30/12/1899");
    pnlDtEvento->setVisible(comData);
    if (comData)
        EdDataEvento->SetData(QDate::fromString(evento, QStringLiteral("dd/MM/yyyy")));
    PnTipoEvento->setVisible(pessoa && e.SituacaoEspecial);
    // A type outside the list leaves the box without a selection.
    CbTipoEvento->setCurrentIndex(e.TipoEvento >= 0 && e.TipoEvento < CbTipoEvento->count() ? e.TipoEvento
                                                                                            : -1);

    chkEspecial->setChecked(e.SituacaoEspecial);
    chkNotoriais->setChecked(e.IndServicosNotariais);
    // For a person the health plan mark depends on the notarial one, so it is dropped from the
    // shared data before its box is set. CheckOpcoes applies the same rule to later clicks.
    if (pessoa && !e.IndServicosNotariais)
        e.IndPlanoSaude = false;
    chkPSE->setChecked(e.IndPlanoSaude);
    chkFC->setChecked(e.IndFundos);
    chkDepositario->setChecked(e.IndProcessos);
    chkRemessa->setChecked(e.IndExterior);
    chkSocioOstensivo->setChecked(e.IndSocioOstensivo);
    chkCopa->setChecked(e.IndCopa);
    chkOlimpiada->setChecked(e.IndOlimpiada);
    if (pessoa)
        chkPSE->setEnabled(e.IndServicosNotariais && chkNotoriais->isEnabled());
    // Repeated because the call in PreparaEdicaoDeclarante still saw the boxes' previous marks.
    AjustaOlimpiada();

    // The panels the nature admits, stacked at their fixed tops.
    const TNatureza *natureza = m_declaracao->GetNatureza();
    // Same order as m_indicadores, since both are read with one index. Without a nature every
    // entry is false and all eight panels are hidden.
    const bool atributos[] = {
        natureza != nullptr && natureza->Notarial(),   natureza != nullptr && natureza->PlanoSaude(),
        natureza != nullptr && natureza->FundoClube(), natureza != nullptr && natureza->Depositario(),
        natureza != nullptr && natureza->Remessa(),    natureza != nullptr && natureza->SocioOstensivo(),
        natureza != nullptr && natureza->Copa(),       natureza != nullptr && natureza->Olimpiada()};
    int topo = 0;
    for (size_t i = 0; i < m_indicadores.size(); ++i) {
        QWidget *painel = m_indicadores[i].painel;
        // The depositary's text takes two lines.
        const int altura = m_indicadores[i].caixa->text().contains(QLatin1Char('\n')) ? 40 : 28;
        painel->setGeometry(0, topo, PainelIndicadores->width(), altura);
        painel->setVisible(atributos[i]);
        // Hidden panels advance the top as well, so a panel's place does not depend on which
        // others show. Seven one-line panels and one of two lines take 7 * 30 + 42 = 252, the very
        // top given to pnlEspecial below (242 + 10).
        topo += altura + 2;
    }
    if (auto *especial = PainelIndicadores->findChild<QWidget *>(QStringLiteral("pnlEspecial")))
        especial->setGeometry(0, TopoEspecial + 10, PainelIndicadores->width(), 28);
    m_preenchendo = false;
    update();
}

// Unchecking chkNotoriais for a person clears chkPSE before the boxes are read, so the shared data
// never receives the health plan mark alone.
void TFoAssistImportacao2010::CheckOpcoes()
{
    if (!m_preenchendo) {
        TArquivoDados &e = Dados();
        if (e.TipoDeclarante == 1) {
            if (!chkNotoriais->isChecked())
                chkPSE->setChecked(false);
            chkPSE->setEnabled(chkNotoriais->isChecked());
        }
        e.IndServicosNotariais = chkNotoriais->isChecked();
        e.IndPlanoSaude = chkPSE->isChecked();
        e.IndFundos = chkFC->isChecked();
        e.IndProcessos = chkDepositario->isChecked();
        e.IndExterior = chkRemessa->isChecked();
        e.IndSocioOstensivo = chkSocioOstensivo->isChecked();
        e.IndCopa = chkCopa->isChecked();
        e.IndOlimpiada = chkOlimpiada->isChecked();
        e.Declaracao().SetCopa(e.IndCopa);
    }
    AjustaOlimpiada();
}

// Year, situation and key change together here. For declarant 123 and year 2010 the key becomes
// 1232010.
void TFoAssistImportacao2010::DefineAno(const QString &ano, bool especial)
{
    TArquivoDados &e = Dados();
    e.SituacaoEspecial = especial;
    e.AnoCalendario = ano;
    // The key names the database file: both follow the year chosen.
    e.ChaveBase = e.NiDeclarante + ano;
}

void TFoAssistImportacao2010::CbAnoCalendarioChange(int indice)
{
    TArquivoDados &e = Dados();
    const QString ano = CbAnoCalendario->itemText(indice);
    const bool especial = indice == 1;
    m_declaracao->SetAnoCalendarioTolerante(ano);
    e.Declaracao().SetAnoCalendarioTolerante(ano);
    // Choosing the year already in use needs no lookup or refill.
    if (ano == e.AnoCalendario)
        return;
    m_conflitoCnpj = m_catalogo.CnpjJaDeclarado(*m_declaracao);
    if (AbreDeclaracaoExistente(ano, especial)) {
        // A stored declaration in the chosen year needs the user's consent. On a refusal DefineAno
        // is not called, so the run keeps its former year and the refill below sets the combo box
        // back to it.
        if (TFormMessageZelm::Mostra(
                TErro::TextoMensagem(MensagemAnoExistente), QStringLiteral("Alterar ano-calendário"),
                EstiloMensagem::Pergunta | EstiloMensagem::SimNao) == RespostaMensagem::Sim) {
            e.DeclaracaoExiste = true;
            DefineAno(ano, especial);
        }
    } else {
        e.DeclaracaoExiste = false;
        DefineAno(ano, especial);
    }
    // The work declaration follows the year the run keeps.
    if (!e.DeclaracaoExiste || e.AnoCalendario != ano)
        AbreDeclaracaoExistente(e.AnoCalendario, e.SituacaoEspecial);
    PreencheDadosDeclarante();
}

bool TFoAssistImportacao2010::SaiDaPagina4()
{
    TArquivoDados &e = Dados();
    DefineAno(CbAnoCalendario->currentText(), e.SituacaoEspecial);
    // Looked up afresh, so the answer matches the year and situation just fixed and not an earlier
    // lookup.
    e.DeclaracaoExiste = AbreDeclaracaoExistente(e.AnoCalendario, e.SituacaoEspecial);
    if (!e.DeclaracaoExiste)
        m_conflitoCnpj = m_catalogo.CnpjJaDeclarado(*m_declaracao);
    // A conflict stops the user only when there is no stored declaration to import into; if one
    // was reopened, an older conflict mark is ignored.
    if (m_conflitoCnpj && !e.DeclaracaoExiste) {
        MostraMensagem(TErro::FormataMensagem(MensagemCnpjDeclarado, TNi::FormataNi(e.NiDeclarante)),
                       TErro::Erro, TErro::BotoesOk, 0);
        return false;
    }
    return true;
}
