/*
 * Fills and checks the wizard page where the user confirms the declarant and the year. LeCabecalho
 * reads the header record of the chosen file into m_declaracao, sets up the fields, has Amostra
 * put the first records in the grid and keeps the header's answers in m_importa. It leaves the
 * year unselected; CbAnoRetChange then looks the declaration up for the picked year and sets the
 * fields for a new or a stored one. CbTipoDeclarChange follows a change of nature. SaiDaPagina4
 * checks the fields, and TrataEventoPagina4 uses m_conflitoCnpj to hold the user here or set the
 * next page.
 */
#include "import_wizards/anteriores/AssistImportacao.h"

#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/Erros.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/NomeContribuinte.h"
#include "import_wizards/anteriores/ZelmGridImpDecl.h"
#include "layouts/LeitorLinhas.h"
#include "store/ColecaoZelm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace LeiauteAnterior;

namespace {
constexpr uint16_t MensagemAnoInvalido = 45;
constexpr uint16_t MensagemNomeInvalido = 49;
constexpr uint16_t MensagemNaturezaInvalida = 27;
constexpr uint16_t MensagemForaDoLeiaute = 298;
constexpr uint16_t MensagemCnpjDeclarado = 187;
constexpr uint16_t MensagemNaturezaSete = 141;
constexpr int AjudaNaturezaSete = 12000;
constexpr int LinhasAmostradas = 19;
// Year that LeCabecalho falls back on when setting the header's year records an error.
const QString AnoReserva = QStringLiteral("2008");

// Nature items (by their place in the list of permitted natures) that take
// no depositary answer.
bool ItemSemDepositaria(int item)
{
    // These are zero-based combo indexes, so 1 is the second entry shown. PreencheNaturezas leaves
    // out natures without a description, so they do not count. An index of -1, nothing selected,
    // gives false. A change in the order of the list changes what these numbers refer to.
    return item == 1 || item == 2 || item == 5;
}

void Informa(const QString &texto)
{
    MostraMensagem(texto, TErro::Informacao, TErro::BotoesOk, 0);
}
} // namespace

bool TFoAssistImportacao::Pessoa() const
{
    // Asked of the declaration at each call, not kept, so the answer follows the NI that
    // LeCabecalho sets.
    return m_declaracao->GetContribuinte().GetTipo() == tniCpf;
}

// Changes only the look of the combo: the form's Base colour when true, its Button colour when
// false. Enabling is done on PanelNatureza, so code that disables the panel directly has to call
// this as well.
void TFoAssistImportacao::CorNatureza(bool janela)
{
    QPalette paleta = CbTipoDeclar->palette();
    paleta.setColor(QPalette::Base, palette().color(janela ? QPalette::Base : QPalette::Button));
    CbTipoDeclar->setPalette(paleta);
}

void TFoAssistImportacao::HabilitaNatureza(bool habilita)
{
    PanelNatureza->setEnabled(habilita);
    CorNatureza(habilita);
}

void TFoAssistImportacao::HabilitaDepositaria(bool habilita)
{
    RBAdSim->setEnabled(habilita);
    RbAdNao->setEnabled(habilita);
}

void TFoAssistImportacao::HabilitaAdministradora(bool habilita)
{
    RBNatSim->setEnabled(habilita);
    RBNatNao->setEnabled(habilita);
}

// Checks the button on screen only. The page's handlers listen to clicked, which setChecked does
// not emit, so the declaration is not written; a caller that wants it changed must also call
// SetDepositariaJudicial, as LeCabecalho does.
void TFoAssistImportacao::MarcaDepositaria(bool sim)
{
    (sim ? RBAdSim : RbAdNao)->setChecked(true);
}

void TFoAssistImportacao::MarcaAdministradora(bool sim)
{
    (sim ? RBNatSim : RBNatNao)->setChecked(true);
}

// Rebuilds the list from the natures the declaration permits, with the code as item data so that a
// nature is found by code and not by position. findData gives -1 for a code that is not listed,
// which leaves the combo with nothing selected, as does a false argument.
void TFoAssistImportacao::PreencheNaturezas(bool selecionaDeclaracao)
{
    CbTipoDeclar->clear();
    for (const TNatureza *natureza : m_declaracao->GetNaturezas().Permitidas())
        if (!natureza->GetDescricao().isEmpty())
            CbTipoDeclar->addItem(natureza->GetDescricao(), natureza->GetCodigo());
    CbTipoDeclar->setCurrentIndex(
        selecionaDeclaracao ? CbTipoDeclar->findData(static_cast<int>(m_declaracao->GetCodigoNatureza()))
                            : -1);
}

void TFoAssistImportacao::LeCabecalho()
{
    TZelm &declaracao = *m_declaracao;
    if (m_conflitoCnpj) {
        // Voltar then leads back to the choice of file.
        if (TEstado *estado = Estado(PaginaDeclarante))
            estado->Entra(PaginaArquivo);
        m_conflitoCnpj = false;
    }
    DENome->setFocus();
    // Rows of a file read earlier must not stay under the new sample.
    grdImpDecl->LimpaCelulas();
    // Rows another run added since the catalogue was read count too.
    m_catalogo.Atualiza();

    TLeitorLinhas leitor;
    QString linha;
    int64_t bytes = 0;
    bool cortada = false;
    bool lida = leitor.Abre(m_caminhoArquivo) && leitor.LeLinha(linha, bytes, cortada);
    // One leading line of this kind is skipped, then lines are passed over until one of the wanted
    // type turns up. If the file ends first, lida becomes false and the header counts as
    // unreadable.
    if (lida && LinhaZelm(linha))
        lida = leitor.LeLinha(linha, bytes, cortada);
    while (lida && !TipoProcurado(linha))
        lida = leitor.LeLinha(linha, bytes, cortada);
    leitor.Fecha();

    // Cleared before parsing so that a failed read cannot leave the flag of an earlier file;
    // CbAnoRetChange picks its text by it.
    m_cabecalhoLido = false;
    const std::optional<TCabecalho> cabecalho = lida ? TCabecalho::Le(linha) : std::nullopt;
    if (!cabecalho) {
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        HabilitaAdministradora(false);
        MostraMensagem(TErro::TextoMensagem(MensagemForaDoLeiaute), TErro::Erro, TErro::BotoesOk, 0);
        return;
    }
    // Set only after the early return above and cleared on the last line, so no return leaves it
    // on.
    m_preenchendo = true;
    declaracao.SetAnoArquivoImportado(cabecalho->ano);
    // An unknown layout year only warns; the reading goes on.
    if (!cabecalho->AnoConhecido())
        MostraMensagem(TErro::TextoMensagem(MensagemForaDoLeiaute), TErro::Aviso, TErro::BotoesOk, 0);
    CbAnoRet->clear();
    CbAnoRet->addItems({QStringLiteral("2011"), QStringLiteral("2010")});
    m_cabecalhoLido = true;

    // Emptied first so that the count afterwards speaks of this year alone. If setting it recorded
    // an error, 2008 is used in its place, and the origin year below then becomes 2008 too.
    m_erros->Limpa();
    declaracao.SetAnoCalendarioTolerante(cabecalho->ano);
    if (m_erros->Count() > 0)
        declaracao.SetAnoCalendario(AnoReserva);
    declaracao.SetAnoOrigem(declaracao.GetAnoCalendario());

    declaracao.GetContribuinte().SetNiTolerante(cabecalho->ni);
    // The lookup gets nothing but the declaration, so year and NI have to be set on it before this
    // call. The result steers the rest of the method: stored data is kept, while header data goes
    // only into a new declaration.
    const bool existe = m_catalogo.ReabreDeclaracao(declaracao);
    PreencheNaturezas(true);
    m_nomeGuardado = cabecalho->nome;
    if (!existe) {
        QString nome = m_nomeGuardado;
        // The person type comes from the header. A result of 0 means the name is accepted; another
        // value is the number of the message to show, and the name is then not stored.
        const TTipoNi tipo = cabecalho->pessoa ? tniCpf : tniCnpj;
        if (const uint16_t codigo = TNomeContribuinte::ValidaNome(nome, tipo, false))
            MostraMensagem(TErro::FormataMensagem(codigo, m_nomeGuardado), TErro::Aviso, TErro::BotoesOk, 0);
        else
            declaracao.GetContribuinte().Nome().SetTextoTolerante(nome);
    }
    // Kept in a constant because the list is refilled further down, while the last block still
    // needs this first count.
    const bool semNaturezas = CbTipoDeclar->count() == 0;
    if (semNaturezas || Pessoa()) {
        HabilitaNatureza(false);
        HabilitaAdministradora(false);
    } else {
        HabilitaNatureza(true);
    }
    if (cabecalho->natureza) {
        // For a natural person the code in the header is passed over and PessoaFisica is set. A
        // declaration that was found keeps its own nature.
        m_codigoNatureza = *cabecalho->natureza;
        if (!existe)
            declaracao.SetCodigoNaturezaTolerante(
                static_cast<uint8_t>(cabecalho->pessoa ? TNaturezas::PessoaFisica : m_codigoNatureza));
        CbTipoDeclar->setCurrentIndex(
            CbTipoDeclar->findData(static_cast<int>(declaracao.GetCodigoNatureza())));
    }
    if (declaracao.GetContribuinte().GetNi().isEmpty())
        declaracao.GetContribuinte().SetNiTolerante(cabecalho->niCompleto);
    // Has to run while the year from the header is still set, as that year is emptied below.
    // TrataEventoPagina4 acts on the result.
    if (!existe)
        m_conflitoCnpj = m_catalogo.CnpjJaDeclarado(declaracao);

    if (existe) {
        // A stored declaration shows its own answer. For a new one the header's answer counts only
        // after 2003: the comparison is of text, which orders four-digit years like numbers, so
        // "2004" passes and "2003" does not.
        MarcaDepositaria(declaracao.GetDepositariaJudicial());
    } else if (cabecalho->depositaria && declaracao.GetAnoCalendario() > QLatin1String("2003")) {
        HabilitaDepositaria(true);
        MarcaDepositaria(true);
        declaracao.SetDepositariaJudicial(true);
    } else {
        HabilitaDepositaria(false);
        MarcaDepositaria(false);
        declaracao.SetDepositariaJudicial(false);
    }

    if (declaracao.GetContribuinte().Nome().GetTexto().isEmpty())
        m_catalogo.ReabreDeclaracao(declaracao);
    DENome->setText(declaracao.GetContribuinte().Nome().GetTexto());
    // No year until the user picks one.
    CbAnoRet->setCurrentIndex(-1);
    declaracao.SetAnoCalendarioTolerante(QString());
    PreencheNaturezas(false);

    // The second copy is the one CbAnoRetChange restores each time a year is picked.
    declaracao.SetSituacaoEspecial(!cabecalho->situacaoNormal);
    declaracao.SetSituacaoEspecialSalva(!cabecalho->situacaoNormal);
    if (Pessoa()) {
        // The refill above left nothing selected, so the nature is selected again here. With a
        // type of tniPorTamanho it stays unselected and the user must choose.
        CbTipoDeclar->setCurrentIndex(
            CbTipoDeclar->findData(static_cast<int>(declaracao.GetCodigoNatureza())));
    } else {
        HabilitaNatureza(true);
        if (declaracao.GetContribuinte().GetTipo() != tniPorTamanho)
            CbTipoDeclar->setCurrentIndex(
                CbTipoDeclar->findData(static_cast<int>(declaracao.GetCodigoNatureza())));
    }

    if (existe) {
        // A stored declaration is shown with name, nature and depositary answer locked. The fund
        // question stays open only when m_codigoNatureza is 4 and the declaration is not marked as
        // administrator.
        LAlteracaoDados->setText(TextoExisteCabecalho);
        PanelNatureza->setEnabled(false);
        CorNatureza(false);
        PanelNome->setEnabled(false);
        HabilitaDepositaria(false);
        HabilitaAdministradora(m_codigoNatureza == 4 && !declaracao.GetAdministradoraFundos());
    } else {
        LAlteracaoDados->setText(TextoNova);
        PanelNome->setEnabled(true);
        // Opened first, then locked again when there is no nature to choose or the declarant is a
        // natural person.
        HabilitaNatureza(true);
        if (semNaturezas || Pessoa()) {
            HabilitaNatureza(false);
            HabilitaAdministradora(false);
        }
    }
    Amostra();
    // Taken last, when the answers are settled. CbAnoRetChange compares the nature with it and
    // puts the header's answers back if the nature is the same and no declaration had been found
    // here.
    m_importa = {declaracao.GetAnoCalendario(), declaracao.GetDepositariaJudicial(),
                 declaracao.GetAdministradoraFundos(), static_cast<int>(declaracao.GetCodigoNatureza()),
                 existe};
    m_preenchendo = false;
}

// Opens the file anew, from its first line, because LeCabecalho has already read past it. A file
// that cannot be opened or has no line leaves the grid empty.
void TFoAssistImportacao::Amostra()
{
    m_linhasAmostra = 0;
    TLeitorLinhas leitor;
    QString linha;
    int64_t bytes = 0;
    bool cortada = false;
    if (!leitor.Abre(m_caminhoArquivo) || !leitor.LeLinha(linha, bytes, cortada))
        return;
    // The counter goes up before the row is written, so the first record lands on row 1.
    const auto escreve = [this](const QString &registro) {
        ++m_linhasAmostra;
        grdImpDecl->MostraLinha(m_linhasAmostra, ColunasDe(registro, m_anoAmostra));
    };
    // A first line that is not a sampled record is not shown; it supplies the year by which the
    // later records are split into columns.
    if (TipoAmostrado(linha))
        escreve(linha);
    else
        m_anoAmostra = AnoAmostra(linha);
    // The first line counts whether shown or not. With the limit of 19 the loop adds at most 18
    // records: 19 rows if the first line was shown, otherwise 18. Lines skipped below do not
    // count.
    int contadas = 1;
    while (contadas < LinhasAmostradas && leitor.LeLinha(linha, bytes, cortada)) {
        if (LinhaZelm(linha) || !TipoAmostrado(linha))
            continue;
        escreve(linha);
        ++contadas;
    }
    // LeLinha also ends the loop at the end of the file, so a read failure has to be asked for
    // separately. Rows already written stay.
    if (leitor.Erro()) {
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        MostraMensagem(QStringLiteral("Não foi possível ler o arquivo ") + m_caminhoArquivo, TErro::Erro,
                       TErro::BotoesOk, 0);
    }
}

void TFoAssistImportacao::CbAnoRetChange(int indice)
{
    TZelm &declaracao = *m_declaracao;
    // The key goes first, so that one from a declaration found earlier is not still set when the
    // lookup for the new year runs.
    declaracao.SetChave(QString());
    declaracao.SetAnoCalendario(CbAnoRet->itemText(indice));
    declaracao.SetSituacaoEspecial(declaracao.GetSituacaoEspecialSalva());
    const bool existe = m_catalogo.ReabreDeclaracao(declaracao);
    PreencheNaturezas(declaracao.GetNatureza() != nullptr);
    if (CbTipoDeclar->currentIndex() < 0)
        RBNatNao->setChecked(true);
    if (!Pessoa())
        HabilitaDepositaria(true);
    // Overrides the enabling just above: with index 2 selected, for example, the question is set
    // to Não and locked.
    if (ItemSemDepositaria(CbTipoDeclar->currentIndex())) {
        HabilitaDepositaria(false);
        MarcaDepositaria(false);
    }
    if (!existe) {
        HabilitaAdministradora(!ItemSemDepositaria(CbTipoDeclar->currentIndex()));
        LAlteracaoDados->setText(TextoNovaAno);
        // m_nomeGuardado holds the header's name or the user's later edit, so a typed name
        // survives a change of year.
        declaracao.GetContribuinte().Nome().SetTextoTolerante(m_nomeGuardado);
        DENome->setText(m_nomeGuardado);
        PanelNome->setEnabled(true);
        HabilitaNatureza(true);
        if (CbTipoDeclar->count() == 0 || Pessoa()) {
            HabilitaNatureza(false);
            HabilitaAdministradora(false);
        }
        CbTipoDeclar->setCurrentIndex(
            CbTipoDeclar->findData(static_cast<int>(declaracao.GetCodigoNatureza())));
        if (CbTipoDeclar->currentIndex() < 0)
            CbTipoDeclarChange(-1);
    } else {
        DENome->setText(declaracao.GetContribuinte().Nome().GetTexto());
        CbTipoDeclar->setCurrentIndex(
            CbTipoDeclar->findData(static_cast<int>(declaracao.GetCodigoNatureza())));
        // Shows the stored answers before the fields are locked.
        MarcaAdministradora(declaracao.GetAdministradoraFundos());
        MarcaDepositaria(declaracao.GetDepositariaJudicial());
        LAlteracaoDados->setText(m_cabecalhoLido ? TextoExisteAnoCabecalho : TextoExisteAno);
        PanelNatureza->setEnabled(false);
        HabilitaDepositaria(false);
        HabilitaAdministradora(false);
        PanelNome->setEnabled(false);
        CorNatureza(false);
    }
    // isEnabled is also false when only the panel is disabled. Enabling the combo under a disabled
    // panel just clears its own flag, so from here on the panel alone decides.
    if (!CbTipoDeclar->isEnabled()) {
        CbTipoDeclar->setEnabled(true);
        PanelNatureza->setEnabled(false);
        HabilitaAdministradora(false);
        CorNatureza(false);
    }
    // Puts back the answers the header gave, which the steps above may have reset, as long as the
    // nature is still the header's and no declaration was found when it was read.
    if (declaracao.GetCodigoNatureza() == m_importa.natureza && !m_importa.existia) {
        if (m_importa.depositaria) {
            HabilitaDepositaria(true);
            MarcaDepositaria(true);
        }
        if (m_importa.administradora) {
            HabilitaAdministradora(true);
            MarcaAdministradora(true);
        }
        if (!existe)
            m_conflitoCnpj = m_catalogo.CnpjJaDeclarado(declaracao);
    }
    // Nature 4 without an administrator mark has the last word over the branches above: a new
    // declaration gets both questions open, a stored one is read again and locked.
    if (declaracao.GetCodigoNatureza() == 4 && !declaracao.GetAdministradoraFundos()) {
        if (!existe) {
            HabilitaDepositaria(true);
            HabilitaAdministradora(true);
            RBNatSim->setAutoExclusive(false);
            RBNatSim->setChecked(false);
            RBNatNao->setChecked(false);
            RBNatSim->setAutoExclusive(true);
        } else {
            m_catalogo.ReabreDeclaracao(declaracao);
            MarcaAdministradora(declaracao.GetAdministradoraFundos());
            MarcaDepositaria(declaracao.GetDepositariaJudicial());
            HabilitaDepositaria(false);
            HabilitaAdministradora(false);
        }
    }
}

void TFoAssistImportacao::CbTipoDeclarChange(int indice)
{
    if (indice < 0)
        return;
    TZelm &declaracao = *m_declaracao;
    const int codigo = CbTipoDeclar->itemData(indice).toInt();
    // Must come before SetNatureza, which replaces the old code. The notice appears on a move to
    // 7, not when 7 is chosen again.
    if (codigo == 7 && declaracao.GetCodigoNatureza() != 7)
        MostraMensagem(TErro::TextoMensagem(MensagemNaturezaSete), TErro::Informacao, TErro::BotoesOk,
                       AjudaNaturezaSete);
    declaracao.SetNatureza(declaracao.GetNaturezas().NaturezaPorCodigo(codigo));
    if (codigo != 7)
        MarcaAdministradora(declaracao.GetAdministradoraFundos());
    // Both questions open only for a fund administrator; otherwise both are set to Não and locked.
    if (declaracao.GetAdministradoraFundos()) {
        HabilitaNatureza(true);
        HabilitaAdministradora(true);
        HabilitaDepositaria(true);
        RBNatSim->setChecked(true);
        if (declaracao.GetDepositariaJudicial())
            RBAdSim->setChecked(true);
    } else {
        RBNatNao->setChecked(true);
        HabilitaAdministradora(false);
        RbAdNao->setChecked(true);
        HabilitaDepositaria(false);
    }
}

bool TFoAssistImportacao::SaiDaPagina4()
{
    const QString nome = DENome->text().trimmed();
    QString nomeLimpo = nome;
    const TTipoNi tipo = Pessoa() ? tniCpf : tniCnpj;
    uint16_t regra = 0;
    // Holds the first failed check; empty means none. The year must have four characters, so the
    // empty choice LeCabecalho leaves stops the user here until a year is picked.
    QString falha;
    // Name, year, then nature: the first that fails is told.
    if (nome.isEmpty())
        falha = TErro::FormataMensagem(MensagemNomeInvalido, nome);
    else if (CbAnoRet->currentText().trimmed().size() != 4)
        falha = TErro::TextoMensagem(MensagemAnoInvalido);
    else if (CbTipoDeclar->currentIndex() < 0) {
        Informa(TErro::TextoMensagem(MensagemNaturezaInvalida));
        return false;
    } else if (PanelNatureza->isEnabled() && CbTipoDeclar->currentText().trimmed().isEmpty())
        falha = TErro::TextoMensagem(MensagemNaturezaInvalida);
    else if ((regra = TNomeContribuinte::ValidaNome(nomeLimpo, tipo, false)) != 0)
        falha = TErro::FormataMensagem(regra, nome);
    if (!falha.isEmpty()) {
        Informa(falha);
        return false;
    }
    if (RBNatSim->isEnabled() && RBNatNao->isEnabled() && !RBNatSim->isChecked() && !RBNatNao->isChecked() &&
        CbTipoDeclar->currentData().toInt() == 7) {
        MostraMensagem(TErro::TextoMensagem(MensagemForaDoLeiaute), TErro::Erro, TErro::BotoesOk, 0);
        return false;
    }
    return true;
}

bool TFoAssistImportacao::TrataEventoPagina4(TEstado &estado, int evento)
{
    const int item = CbTipoDeclar->currentIndex();
    // A CNPJ already declared is let through only for the second and third entries of the list
    // (indexes 1 and 2). The message quotes the first eight of the CNPJ's fourteen characters.
    // Otherwise the page is set as its own successor, so the user stays.
    if (m_conflitoCnpj && item != 1 && item != 2) {
        MostraMensagem(
            TErro::FormataMensagem(MensagemCnpjDeclarado, m_declaracao->GetContribuinte().GetNi().left(8)),
            TErro::Erro, TErro::BotoesOk, 0);
        estado.SetProximo(PaginaDeclarante);
        return false;
    }
    m_linhasAmostra = 0;
    estado.SetProximo(PaginaAmostra);
    // The sample page is set as next for every event that gets here; only EventoConcluir gives
    // true.
    return evento == EventoConcluir;
}
