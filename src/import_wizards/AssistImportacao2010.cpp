/*
 * Runs a file import as a wizard: it recognises the layout from the file's first line, pre-scans
 * the file for the declarant, then runs the rule pass and the import pass and shows the counters.
 * TArquivoDados is shared by the pages, the passes and the calling function, and holds the
 * counters, the flags and the callbacks. The passes run inside the wizard's own calls and let
 * events through, so a click can arrive in the middle of one; m_fase and m_dentroPassagem tell the
 * handlers where they are. PreAnalisa builds the base and the analysis that ExecutaPassagens goes
 * on with.
 */
#include "import_wizards/AssistImportacao2010.h"

#include "domain/ambiente/Configuracao.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/Erros.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "import/Analise.h"
#include "import/DataAccess.h"
#include "import/Importacao.h"
#include "import_wizards/AberturaArquivo.h"
#include "import_wizards/CatalogoImportacao.h"
#include "import_wizards/ZelmGridAmostraImp.h"
#include "layouts/RegistroFactory.h"
#include "shell/dialogos/KRODialogoArquivo.h"
#include "shell/dialogos/UtilJanelas.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/Porteiro.h"
#include "store/ColecaoZelm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace {
constexpr int AjudaImportacao = 11030;
constexpr uint16_t MensagemCopiaCmp = 139;
constexpr uint16_t MensagemCopiaDbk = 140;
const QString Titulo = QStringLiteral("Importação de arquivos");
const QString FiltroDec = QStringLiteral("Zelm original (*.dec)");

// The QPointer becomes null by itself when the wizard is destroyed, so the next call to
// ExecutaAssistenteImportacao can open a new one without clearing anything here.
QPointer<TFoAssistImportacao2010> &Instancia()
{
    static QPointer<TFoAssistImportacao2010> assistente;
    return assistente;
}

TArquivoDados &Dados()
{
    return TArquivoDados::ObtemInstancia();
}
} // namespace

// ExecutaEstadoAtual comes last because showing the first state uses the pages, their widgets and
// the steps created above it.
TFoAssistImportacao2010::TFoAssistImportacao2010(QWidget *principal, TColecaoZelm &catalogo)
    : TFormAssistNovo(principal), m_catalogo(catalogo)
{
    setObjectName(NomesJanelas::FoAssistImportacao2010);
    setWindowTitle(Titulo);
    CriaPaginas();
    FormCreate();
    CriaPassos();
    SetContextoAjuda(AjudaImportacao);
    resize(640, 470);
    ExecutaEstadoAtual();
}

// Released from user to used: the import was built on the analysis, and the analysis holds a plain
// pointer to the base.
TFoAssistImportacao2010::~TFoAssistImportacao2010()
{
    m_importacao.reset();
    m_analise.reset();
    m_base.reset();
}

// Placed over the main window only on the change from hidden to visible, so a repeated call does
// not move a window the user has dragged elsewhere.
void TFoAssistImportacao2010::setVisible(bool visivel)
{
    if (visivel && !isVisible())
        PosicionaSobrePrincipal(this, parentWidget(), 0);
    TFormAssistNovo::setVisible(visivel);
}

void TFoAssistImportacao2010::CriaPaginas()
{
    DefinePagina(PaginaArquivo, CriaPagina1());
    DefinePagina(PaginaDeclarante, CriaPagina4());
    DefinePagina(PaginaAmostra, CriaPagina5());
    DefinePagina(PaginaPassagens, CriaPagina6());
    DefinePagina(PaginaResumo, CriaPagina7());
    DefinePagina(PaginaDecisao, CriaPainelDecisao());
}

// Steps are numbered by the order in which they are added, twelve in all. Adding or removing one
// in the middle shifts the numbers after it away from the page constants used by SetProximo,
// MostraPasso and ExecutaPasso.
void TFoAssistImportacao2010::CriaPassos()
{
    // Only states 1, 4, 6 and 7 are entered; the others keep the numbering.
    AdicionaPasso([this](TEstadoNovo &estado, int) {
        // Drops the declaration of an earlier pre-scan; PreAnalisa creates a new one for the path
        // taken here.
        m_declaracao.reset();
        m_caminhoArquivo = EdArquivo->text();
        estado.SetProximo(PaginaDeclarante);
        return false;
    });
    for (int numero = 2; numero <= 3; ++numero)
        AdicionaPasso([](TEstadoNovo &, int) { return false; });
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(PaginaPassagens);
        return true;
    });
    AdicionaPasso([](TEstadoNovo &, int) { return false; });
    // While the decision panel waits, Avançar answers it (BtnAvancarClick).
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(PaginaResumo);
        return false;
    });
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(0);
        return false;
    });
    for (int numero = 8; numero <= 12; ++numero)
        AdicionaPasso([](TEstadoNovo &, int) { return false; });
}

// Copies the wizard's cancelled state into the shared data before the state runs, so that code
// which sees only TArquivoDados knows of it too.
void TFoAssistImportacao2010::ExecutaEstadoAtual()
{
    if (Cancelado())
        Dados().Cancela();
    TFormAssistNovo::ExecutaEstadoAtual();
}

void TFoAssistImportacao2010::MostraPasso(int numero)
{
    TrocaPagina(numero);
    // Every page starts from the same button state, and the cases below change only what differs.
    HabilitaBotoes(true, false, false, false);
    switch (numero) {
    case PaginaArquivo: {
        FechaAnalise();
        const QString texto = EdArquivo->text();
        // The extension test stands last so that its message box appears only for a text that
        // passes the other two tests.
        HabilitaAvancar(!texto.contains(QLatin1Char('*')) && !texto.isEmpty() &&
                        !ExtensaoRecusada(texto, true));
        EdArquivo->setFocus();
        break;
    }
    case PaginaDeclarante:
        Dados().ReiniciaContadores();
        HabilitaVoltar(true);
        HabilitaAvancar(true);
        break;
    case PaginaResumo:
        HabilitaCancelar(false);
        HabilitaConcluir(true);
        break;
    default:
        break;
    }
}

void TFoAssistImportacao2010::ExecutaPasso(int numero)
{
    if (numero == PaginaDeclarante)
        PreAnalisa();
    else if (numero == PaginaPassagens)
        ExecutaPassagens();
}

// Guards only the file page. ReconheceLeiaute may leave Avançar enabled for a path without a first
// line, so the file is tested again here: it must open, with as many retries as the user wants,
// and hold at least one byte.
bool TFoAssistImportacao2010::PodeSair(int indice)
{
    if (indice != PaginaArquivo)
        return true;
    const QString caminho = EdArquivo->text().trimmed();
    if (caminho.isEmpty())
        return false;
    // Only a regular file: a folder, device or pipe never blocks the window.
    const QFileInfo info(caminho);
    if (info.exists() && !info.isFile())
        return false;
    QFile arquivo(caminho);
    while (!arquivo.open(QIODevice::ReadOnly)) {
        if (!AberturaArquivo::TentaDeNovo(AberturaArquivo::PerguntaEmTresLinhas(caminho)))
            return false;
    }
    return arquivo.size() > 0;
}

// Tells the two backup extensions by what follows the last dot, in any case: "dados.CMP" gives
// "cmp" and message 139, while "dados.dbk.dec" gives "dec" and is accepted. With avisa false the
// answer is the same but no box is shown.
bool TFoAssistImportacao2010::ExtensaoRecusada(const QString &texto, bool avisa)
{
    const QString extensao = QFileInfo(texto).suffix().toLower();
    uint16_t mensagem = 0;
    if (extensao == QLatin1String("cmp"))
        mensagem = MensagemCopiaCmp;
    else if (extensao == QLatin1String("dbk"))
        mensagem = MensagemCopiaDbk;
    if (mensagem == 0)
        return false;
    if (avisa)
        MostraMensagem(TErro::FormataMensagem(mensagem, texto), TErro::Erro, TErro::BotoesOk, 0);
    return true;
}

void TFoAssistImportacao2010::EdArquivoChange(const QString &texto)
{
    if (texto.contains(QLatin1Char('*')) || texto.isEmpty() || ExtensaoRecusada(texto, true)) {
        // A reason given for an earlier text no longer holds.
        bgAnaliseInicial->hide();
        HabilitaAvancar(false);
        return;
    }
    // Stored before ReconheceLeiaute, which reads the path from the member and not from the edit.
    m_caminhoArquivo = texto;
    ReconheceLeiaute();
}

void TFoAssistImportacao2010::ReconheceLeiaute()
{
    m_primeiraLinhaAusente = false;
    // LePrimeiraLinha reads only a regular file.
    m_primeiraLinha = TArquivoA::LePrimeiraLinha(m_caminhoArquivo).toUpper();
    if (m_primeiraLinha.isEmpty()) {
        // Avançar keeps its state; the page says why nothing can be read.
        m_primeiraLinhaAusente = true;
        lbAnaliseInicial->setText(AberturaArquivo::MotivoSemLinha(m_caminhoArquivo));
        bgAnaliseInicial->show();
        return;
    }
    // Zero stands for a layout that was not recognised. The value is also put in the shared data,
    // and the upper-cased line makes the match independent of the case used in the file.
    m_leiaute = SelecionaLeiaute(m_primeiraLinha);
    Dados().VersaoLeiaute = m_leiaute;
    if (m_leiaute != 0) {
        bgAnaliseInicial->hide();
        HabilitaAvancar(true);
        return;
    }
    lbAnaliseInicial->setText(TextoNaoReconhecido);
    bgAnaliseInicial->show();
    HabilitaAvancar(false);
}

void TFoAssistImportacao2010::btLocalizarClick()
{
    bgAnaliseInicial->hide();
    HabilitaAvancar(false);
    // Signals are held while the code itself changes the edit, so that its change handling does
    // not run on the cleared text or a second time on the chosen one; ReconheceLeiaute is called
    // once at the end instead.
    EdArquivo->blockSignals(true);
    EdArquivo->clear();
    EdArquivo->blockSignals(false);
    const TConfiguracao configuracao;
    TKROOpenDialogBox dialogo(this);
    dialogo.SetFiltro(FiltroDec);
    const QString pasta = configuracao.DiretorioImportacao();
    dialogo.SetDiretorioInicial(QFileInfo(pasta).isDir() ? pasta : PastaPrograma::programa());
    dialogo.SetIndiceFiltro(configuracao.MascaraImportacao());
    // Giving up the dialog leaves the edit empty and Avançar disabled, as set above, and the
    // stored folder and filter untouched.
    if (!dialogo.Execute())
        return;
    EdArquivo->blockSignals(true);
    EdArquivo->setText(dialogo.NomeArquivo());
    EdArquivo->blockSignals(false);
    m_caminhoArquivo = dialogo.NomeArquivo();
    configuracao.GravaMascaraImportacao(dialogo.IndiceFiltro());
    const QString folder = QFileInfo(dialogo.NomeArquivo()).absolutePath();
    if (!folder.isEmpty())
        configuracao.GravaDiretorioImportacao(folder);
    ReconheceLeiaute();
}

// Connects the shared data to one progress bar for the coming work. The callbacks capture this
// wizard and the bar, so both must be alive whenever a pass reports progress.
void TFoAssistImportacao2010::PreparaPassagem(QProgressBar *indicador)
{
    TArquivoDados &e = Dados();
    e.PreparaPassagem();
    // The bar counts in thousandths, so that files past 2 GiB fit.
    indicador->setRange(0, 1000);
    indicador->setValue(0);
    e.Progresso = [this, indicador](int64_t posicao, int64_t maximo) {
        // Position 512 of 2048 gives 250 thousandths. The product is taken in 64 bits and narrowed
        // only after the division; a maximum of zero shows an empty bar.
        indicador->setValue(maximo > 0 ? static_cast<int>(posicao * 1000 / maximo) : 0);
        // The pre-scan tells no line of its own.
        if (LinhaLida && m_fase == FaseAnalise && !m_dentroPassagem)
            LinhaLida(m_fase, Dados().GetNumeroLinha());
    };
    // Lets the window repaint and take clicks during a pass. This is how CancelBtnClick can run
    // before the pass has returned.
    e.Eventos = [] { QCoreApplication::processEvents(); };
}

// Closes only the reader; the analysis object stays, since the import is built from it after this
// call. Without an analysis it does nothing.
void TFoAssistImportacao2010::FechaAnalise()
{
    if (m_analise)
        m_analise->Arquivo().Fecha();
}

void TFoAssistImportacao2010::MostraAvisoErros(bool mostra)
{
    lblMnsErro->setVisible(mostra);
    CheckMostrRel->setVisible(mostra);
    CheckMostrRel->setChecked(mostra);
}

bool TFoAssistImportacao2010::MostrarRelatorio() const
{
    // isHidden tells whether the box itself was hidden, whatever its window's state. isVisible
    // would be false once the dialog has closed, which is when ExecutaAssistenteImportacao asks.
    return !CheckMostrRel->isHidden() && CheckMostrRel->isChecked();
}

// Starts a run from nothing and pre-scans the file to fill the declarant page. m_dentroPassagem
// stays false throughout, which marks the pre-scan: the progress callback then reports lines
// itself, and a cancel returns straight to the idle phase.
void TFoAssistImportacao2010::PreAnalisa()
{
    m_preenchendo = true;
    m_dentroPassagem = false;
    TArquivoDados &e = Dados();
    // The same order as in the destructor, so that nothing is left pointing to a released base.
    m_importacao.reset();
    m_analise.reset();
    m_base.reset();
    m_erros = std::make_unique<TErros>();
    m_declaracao = std::make_unique<TZelm>();
    m_declaracao->SetErros(m_erros.get());
    m_fase = FaseAnalise;
    m_base = std::make_unique<TBaseImportacao>();
    m_analise = std::make_unique<TFachadaAnalise>(m_caminhoArquivo);
    m_analise->SetBase(m_base.get());
    // Only a test listens to each line; without it the passes call nothing.
    if (LinhaLida)
        m_analise->Linha = [this](uint32_t linha) { LinhaLida(m_fase, linha); };
    // A reader of its own: the analysis's reader fingerprints what it reads.
    TArquivo(m_caminhoArquivo).CarregaAmostra(*grdAmostra);
    PreparaPassagem(Gauge1);
    // When an imported item meets one already present, the pass calls back here, and
    // DecideAcaoZelmItem settles what goes into the consolidated item.
    e.TrataConflito = [this](const TZelmItem &atual, TZelmItem &importado, uint8_t, TZelmItem &consolidado) {
        DecideAcaoZelmItem(atual, importado, consolidado);
    };
    if (m_analise->Arquivo().Abre())
        m_analise->PreAnalisaArquivo();
    // An interrupted pre-scan shows the summary at once and drops the analysis. Cancela is called
    // as well, so that both flags are set and ExecutaPassagens returns before it would use the
    // missing analysis.
    if (e.Interrompido()) {
        MostraResumoImportacao();
        HabilitaAvancar(false);
        SetContinua(true);
        FechaAnalise();
        m_analise.reset();
        m_fase = FaseOciosa;
        MostraAvisoErros(true);
        e.Cancela();
        m_preenchendo = false;
        m_dentroPassagem = false;
        return;
    }
    // Rows another run added since the catalogue was read count too.
    m_catalogo.Atualiza();
    e.DeclaracaoExiste = AbreDeclaracaoExistente(e.AnoCalendario, e.SituacaoEspecial);
    // The CNPJ conflict is looked up only when no declaration was found for this year and special
    // situation.
    if (!e.DeclaracaoExiste)
        m_conflitoCnpj = m_catalogo.CnpjJaDeclarado(*m_declaracao);
    PreencheDadosDeclarante();
    // Warns when a rectifying file meets an existing declaration of type "O"; declarant type 1
    // gets message 23, the others 22.
    if (e.DeclaracaoExiste && m_declaracao->GetTipoDeclaracao() == QLatin1String("O") && e.Retificadora)
        MostraMensagem(TErro::TextoMensagem(e.TipoDeclarante == 1 ? 23 : 22), TErro::Aviso, TErro::BotoesOk,
                       0);
    HabilitaAvancar(true);
    m_dentroPassagem = false;
}

// Runs the rule pass and, if it neither was interrupted nor cancelled, the import pass. Each way
// out calls fim, so the analysis is released and the phase is idle afterwards.
void TFoAssistImportacao2010::ExecutaPassagens()
{
    TArquivoDados &e = Dados();
    m_dentroPassagem = true;
    const auto fim = [this] {
        m_analise.reset();
        m_fase = FaseOciosa;
    };
    if (e.Interrompido() && e.Cancelado()) {
        fim();
        return;
    }
    HabilitaBotoes(true, false, false, false);
    m_analise->ExecutaPassagemRegras();
    // Interruption is tested before cancellation, so a pass with both flags set ends here and its
    // counters are not zeroed.
    if (e.Interrompido()) {
        MostraResumoImportacao();
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        SetContinua(true);
        FechaAnalise();
        MostraAvisoErros(true);
        fim();
        return;
    }
    if (e.Cancelado()) {
        if (m_fase == FaseAnalise)
            e.ZeraContadoresImportacao();
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        SetContinua(true);
        FechaAnalise();
        MostraAvisoErros(true);
        MostraResumoImportacao();
        fim();
        return;
    }
    FechaAnalise();
    // The import is built on the analysis, which therefore has to outlive it: m_importacao is
    // reset before fim on each path below.
    m_importacao = std::make_unique<TFachadaImportacao>(*m_analise);
    if (LinhaLida)
        m_importacao->Linha = [this](uint32_t linha) { LinhaLida(m_fase, linha); };
    // From here on CancelBtnClick only raises the cancel flag and keeps the counters, which the
    // partial import message needs.
    m_fase = FaseImportacao;
    if (e.Concluido()) {
        PreparaPassagem(Gauge4);
        // The RRA counters fill only in the import pass: the rule pass's
        // flag tells that the file holds an RRA block.
        bool continua = true;
        // Asked only when both the base and the file hold RRA data, and before the import pass has
        // started.
        if (e.RraNaBase && e.RraLido) {
            continua = TFormMessageZelm::Mostra(PerguntaRra, TituloRra,
                                                EstiloMensagem::Pergunta | EstiloMensagem::SimNao) ==
                       RespostaMensagem::Sim;
            QCoreApplication::processEvents();
        }
        if (!continua) {
            m_importacao.reset();
            // With the phase already idle, CancelBtnClick skips its own handling of a running pass
            // and goes on to the base class.
            fim();
            CancelBtnClick();
            return;
        }
        m_importacao->ExecutaPassagemImportacao(*m_base);
        if (e.Cancelado()) {
            // What was written before the stop stays: the user is told so.
            const uint32_t importados = e.Contador(TContador::BeneficiariosAdicionados) +
                                        e.Contador(TContador::BeneficiariosSubstituidos) +
                                        e.Contador(TContador::BeneficiariosConsolidados);
            MostraMensagem(TextoImportacaoParcial.arg(importados), TErro::Informacao, TErro::BotoesOk, 0);
        }
        MostraResumoImportacao();
        MostraAvisoErros(e.Erros() > 0 || e.Avisos() > 0 || e.Interrompido());
    }
    m_importacao.reset();
    fim();
}

void TFoAssistImportacao2010::MostraResumoImportacao()
{
    TArquivoDados &e = Dados();
    using C = TContador;
    // An interrupted run shows zero for everything imported, while errors and warnings below keep
    // their real counts.
    auto valor = [&e](C contador) { return e.Interrompido() ? 0u : e.Contador(contador); };
    const uint32_t valores[] = {valor(C::BeneficiariosAdicionados),
                                valor(C::BeneficiariosSubstituidos),
                                valor(C::BeneficiariosConsolidados),
                                valor(C::BeneficiariosRejeitados),
                                valor(C::RegistrosRejeitados),
                                valor(C::Fundos),
                                valor(C::ProcessosTrabalho),
                                valor(C::ProcessosFederal),
                                valor(C::ProcessosEstadual),
                                valor(C::RraDeclarante),
                                valor(C::RraProcesso),
                                valor(C::Remessas),
                                valor(C::Operadoras),
                                valor(C::TitularesAdicionados) + valor(C::DependentesAdicionados),
                                valor(C::TitularesRejeitados) + valor(C::DependentesRejeitados),
                                e.Erros(),
                                e.Avisos()};
    // Labels and values are paired by position, so RotulosResumo must follow the order of the 17
    // values above and may not be longer.
    for (size_t i = 0; i < RotulosResumo.size(); ++i)
        RotulosResumo[i]->setText(QString::number(valores[i]));
}

void TFoAssistImportacao2010::BtnAvancarClick()
{
    if (PaginaAtual() == PaginaDecisao) {
        if (!RBManter->isChecked() && !RBSubstitui->isChecked() && !RBComplementa->isChecked()) {
            MostraMensagem(TextoSemOpcao, TErro::Informacao, TErro::BotoesOk, 0);
            return;
        }
        // The change of page ends the decision; the step sequence is not advanced, because the
        // pass that raised the conflict is still running.
        TrocaPagina(PaginaPassagens);
        return;
    }
    // SaiDaPagina4 can refuse to leave the declarant page, and then the wizard stays where it is.
    if (PaginaAtual() == PaginaDeclarante && !SaiDaPagina4())
        return;
    TFormAssistNovo::BtnAvancarClick();
}

// What happens depends on the moment. In the pre-scan the phase turns idle in the second block, so
// the third is skipped. In the rule pass the summary is shown and Cancela is called. In the import
// pass only Cancela is called, and ExecutaPassagens reports the rest once the pass returns.
void TFoAssistImportacao2010::CancelBtnClick()
{
    TArquivoDados &e = Dados();
    if (m_fase == FaseAnalise) {
        // The running pass gets no further line; what it found is dropped.
        FechaAnalise();
        e.ReiniciaContadores();
    }
    if (!m_dentroPassagem) {
        e.VersaoLeiaute = 0;
        m_fase = FaseOciosa;
    }
    if (m_fase == FaseAnalise) {
        MostraResumoImportacao();
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        SetContinua(true);
        m_fase = FaseOciosa;
        MostraAvisoErros(true);
        e.Cancela();
    } else if (m_fase == FaseImportacao) {
        e.Cancela();
    }
    // The decision panel is left on a cancel too, so that the wizard does not stay on a question
    // that no longer matters.
    if (PaginaAtual() == PaginaDecisao)
        TrocaPagina(PaginaPassagens);
    TFormAssistNovo::CancelBtnClick();
}

// Opens the wizard modally and returns true when the run was neither interrupted nor cancelled. If
// a wizard is already open or the catalogue is not available, it returns false with
// mostrarRelatorio false and rejeitados unchanged.
bool ExecutaAssistenteImportacao(QString &texto, TColecaoZelm &colecao, bool &mostrarRelatorio,
                                 int &rejeitados)
{
    mostrarRelatorio = false;
    if (!Instancia().isNull())
        return false;
    if (!CatalogoImportacao::Disponivel())
        return false;
    const QString textoGuardado = texto;
    auto assistente = std::make_unique<TFoAssistImportacao2010>(TZelm2016::Instancia(), colecao);
    Instancia() = assistente.get();
    const TConfiguracao configuracao;
    TRoteiroJanela<TFoAssistImportacao2010>::Agenda(assistente.get());
    assistente->exec();
    // The folder of the last file chosen, or the one stored, stays.
    const QString arquivo = assistente->CaminhoArquivo();
    const QString pasta = QFileInfo(arquivo).path();
    configuracao.GravaDiretorioImportacao(!arquivo.isEmpty() && QFileInfo(pasta).isDir()
                                              ? QFileInfo(pasta).absoluteFilePath()
                                              : configuracao.DiretorioImportacao());
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    // Warnings count as rejections for the caller: 4 rejected records and 2 warnings give 6. The
    // shared data still holds the counters after the dialog has closed.
    rejeitados = static_cast<int>(e.Contador(TContador::RegistrosRejeitados) + e.Avisos());
    const bool resultado = !e.Interrompido() && !e.Cancelado();
    texto = textoGuardado;
    // Read from the check box, so it has to come before the wizard is destroyed below.
    mostrarRelatorio = assistente->MostrarRelatorio();
    e.FechaLog();
    assistente.reset();
    // Puts the working directory back to the program's folder, whatever it became while the wizard
    // was open.
    QDir::setCurrent(PastaPrograma::programa());
    return resultado;
}
