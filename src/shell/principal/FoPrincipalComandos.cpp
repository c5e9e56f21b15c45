/*
 * Binds the main window's menu commands to their handlers and carries them out. LigaComandos ties
 * action names to lambdas, and a typical handler asks PodeAbrirForm for leave, puts the open
 * declaration away, runs a dialog or service and refreshes the catalogue or menus. Many handlers
 * run inside ExecutaComando, which passes through Porteiro and leaves the edited field first.
 * Others open their own TTentativa and call SaiDoCampo themselves, so that a refused field stops
 * them. The order matters: leave is asked before anything is closed, and collections are closed
 * before work on the database files.
 */
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/assistentes/FoAssistAlteracao.h"
#include "shell/calculo/Calculadora.h"
#include "shell/dialogos/FoAbreDeclaracao.h"
#include "shell/dialogos/FoExcluiDeclaracao.h"
#include "shell/dialogos/FoNovaDeclaracao.h"
#include "shell/impressao/DespachoImpressao.h"
#include "shell/impressao/Impressora.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/EditControleAtivo.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "shell/principal/MenusPrincipal.h"
#include "shell/principal/Porteiro.h"
#include "store/ColecaoZelm.h"
#include "store/arquivo/NomeBase.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace {
using namespace NomesJanelas;

constexpr uint16_t MensagemSemImpressora = 104;
constexpr uint16_t MensagemConfigurarImpressora = 105;
constexpr uint16_t MensagemImpressoraIndisponivel = 304;
constexpr uint16_t MensagemNomeInvalido = 121;
// The answer of ExecutaCalculaResumo that makes MiResumoClick turn to the summary page; any other
// leaves the page as it is.
constexpr uint8_t ResumoCalculado = 1;
constexpr int32_t PesquisaDoMenu = 3;
constexpr int32_t ContextoInstrucoes = 12050;
constexpr int32_t ContextoTeclado = 15000;

const QString Manual = QStringLiteral("Zelm") + QStringLiteral("2016") + QStringLiteral(".pdf");
const QString TituloAjuda = QStringLiteral("Ajuda");
const QString SemManual = QStringLiteral("Não foi encontrado o arquivo Zelm2016.pdf");
const QString SemLeitorPdf = QStringLiteral("Não foi encontrado nenhum leitor de PDF instalado");
const QString TituloInternet = QStringLiteral("Internet");
const QString SemNavegador = QStringLiteral(
    "Não foi possível abrir o navegador de internet. Para consultar a página, acesse o endereço ");

// The maker's pages that the web commands open.
struct TPagina
{
    // The action name under which LigaComandos registers the command, so it has to be spelled
    // exactly as the menus know it.
    const char *acao;
    const char *endereco;
};
// LigaComandos walks this table, so a row added here is bound without another call there.
constexpr TPagina Paginas[] = {
    {"ActExtrato", "https://www.qvt.gov.br/zelm/extrato"},
    {"ActAjudaQvh", "https://www.qvt.gov.br/zelm/legislacao"},
    {"ActManualFonte", "https://www.qvt.gov.br/zelm/manual-fonte"},
    {"ActKROAnt", "https://www.qvt.gov.br/zelm/anos-anteriores"},
    {"ActSuporte", "https://www.qvt.gov.br/zelm/suporte"},
    {"LeiautedoArquivo1", "https://www.qvt.gov.br/zelm/leiaute"},
    {"ActPergResp", "https://www.qvt.gov.br/zelm/perguntas"},
    {"ActTramivox", "https://www.qvt.gov.br/tramivox"},
    {"ActCertificacao", "https://www.qvt.gov.br/certificacao-digital"},
};

void mensagem(uint16_t numero, TErro::Tipo tipo)
{
    TErro::CreateTipo(numero, QString(), tipo, TErro::BotoesOk, 0).Exibe();
}

QString naPastaDeDados(const QString &arquivo)
{
    return QDir(PastaPrograma::dados()).filePath(arquivo);
}

void removeSeExiste(const QString &caminho)
{
    if (QFile::exists(caminho))
        QFile::remove(caminho);
}
} // namespace

// The lambdas keep a bare pointer to the window, so they may run only while it lives.
void TZelm2016::LigaComandos()
{
    TMenusPrincipal &menus = *m_menus;
    const auto liga = [&menus](const char *nome, std::function<void()> comando) {
        menus.DefineComando(QString::fromLatin1(nome), std::move(comando));
    };
    menus.DefineExecucao([this](const std::function<void()> &comando) { ExecutaAcao(comando); });
    menus.DefineImpressao([this] { MiImprimirClick(); });

    // The pop-up is the print's first step: a refusal of the sheet keeps it
    // shut, as a refused print does nothing (a report picked in it finds the
    // focus out of the refused field, and would run).
    liga("MiImprimir", [this] {
        // The pop-up wants screen coordinates, so the point, given inside the window, is
        // translated first.
        if (!ConsomeIgnoraProximoComando())
            m_menus->PmImpressao()->popup(mapToGlobal(QPoint(157, 55)));
    });
    liga("MiNova", [this] { MiNovaClick(); });
    liga("MiAbrir", [this] { MiAbrirClick(); });
    liga("MiFecharDeclaracao", [this] { FecharDeclaracao(); });
    liga("MiExcluir", [this] { MiExcluirClick(); });
    // The flag picks both the window name and the service in MiImportarClick; the command for
    // earlier years passes true.
    liga("MiImportar", [this] { MiImportarClick(false); });
    liga("MiConfigurarImpressora", [this] { MiConfigurarImpressoraClick(); });
    liga("MiVerificarPendencias", [this] { MiVerificarPendenciasClick(); });
    liga("MiGravarQvh", [this] { MiGravarQvhClick(); });
    liga("MiTransmitirviaInternet", [this] { MiTransmitirviaInternetClick(); });
    liga("MiSair", [this] { close(); });

    liga("MiPesquisar", [this] { MiPesquisarClick(); });
    liga("MiImportarAnosAnteriores", [this] { MiImportarClick(true); });
    liga("MiResumo", [this] { MiResumoClick(); });
    liga("MiCalculadora", [this] { MiCalculadoraClick(); });
    liga("MiSincronizar", [this] { m_quadro->SetSincronizarComprovante(false); });
    liga("MiReparaBancodeDados", [this] { MiReparaBancodeDadosClick(); });
    liga("MiGravarCopia", [this] { MiGravarCopiaClick(); });
    liga("MiRestaurarCopia", [this] { MiRestaurarCopiaClick(); });
    liga("ActAltera", [this] { ActAlteraExecute(); });
    liga("MiIndexador", [this] { MiIndexadorClick(); });

    for (const TPagina &pagina : Paginas) {
        // Built anew for each row and captured by value, because the command runs long after this
        // loop has ended.
        const QUrl endereco(QString::fromLatin1(pagina.endereco));
        liga(pagina.acao, [endereco] {
            // When the page cannot be opened, the address is appended to the message so that the
            // user can still reach it by hand.
            if (!ServicosPrincipal().AbrePagina(endereco))
                TFormMessageZelm::Mostra(SemNavegador + endereco.toString(), TituloInternet,
                                         EstiloMensagem::Informacao);
        });
    }
    liga("MiConteudo", [this] { MiConteudoClick(); });
    liga("MiAjudaCampo", [this] { MiConteudoClick(); });
    liga("MiManual", [this] { MostraContextoAjuda(ContextoInstrucoes); });
    liga("UsodoTeclado1", [this] { MostraContextoAjuda(ContextoTeclado); });
    // AbrirDialogoInicial triggers this same action at start, so what it does also applies there.
    liga("Ouehdenovo1", [this] {
        ExecutaComando([this] {
            if (PodeAbrirForm(nullptr, FoNovidade))
                ServicosPrincipal().ExecutaNovidade();
        });
    });
}

// Returns false only when the edited field is refused. With no declaration open, or with Abortado
// set, nothing is committed but the focus still moves and the answer is true.
bool TZelm2016::SaiDoCampo()
{
    // The field is committed before the focus would leave it, as the gate
    // commits it: a refused text keeps its field and the focus, and is the
    // try's answer, so the gate does not show it again.
    if (m_declaracaoAberta && !EstadoProcesso::Abortado) {
        const TTentativa tentativa(*this);
        // A refusal already recorded in this try ends here, without committing the same text a
        // second time.
        if (m_respostaPortao == false)
            return false;
        if (!ConfirmaEdicaoControleAtivo(this)) {
            RecusaNaTentativa();
            return false;
        }
    }
    // Moving the focus to the panel takes it out of the field. If no child has that name the focus
    // stays, and the method still succeeds.
    if (auto *panel1 = findChild<QWidget *>(QStringLiteral("Panel1")))
        panel1->setFocus();
    // Lets pending events run before the caller goes on to open a dialog or close the declaration.
    QCoreApplication::processEvents();
    return true;
}

// Runs a command's work through Porteiro, after leaving the field. The try is opened outside, so
// it spans the field, the gate and the work. Capturing trabalho by reference relies on Porteiro
// running the lambda before this method returns.
void TZelm2016::ExecutaComando(const std::function<void()> &trabalho)
{
    const TTentativa tentativa(*this);
    Porteiro::ExecutaComando([this, &trabalho] {
        // The answer is not tested, so the work starts even after a refused field. Work that must
        // not go on then has to ask PodeAbrirForm itself, as most handlers do in their first
        // condition.
        SaiDoCampo();
        trabalho();
    });
}

void TZelm2016::MiNovaClick()
{
    ExecutaComando([this] {
        // The gate is asked before the close: if it refuses, the open declaration stays open.
        if (!PodeAbrirForm(nullptr, FoNovaDeclaracao) || !FecharDeclaracao())
            return;
        if (ExecutaNovaDeclaracao(this, DeclaracaoAtual(), ColecaoCatalogo())) {
            // The catalogue is refreshed before the new declaration is opened, and only when the
            // dialog succeeded.
            ColecaoCatalogo().Atualiza();
            AbrirDeclaracao();
        }
    });
}

void TZelm2016::MiAbrirClick()
{
    m_menus->HabilitaMenus(false);
    ExecutaComando([this] {
        // Each step runs only if the one before it agreed. Cancelling the dialog therefore leaves
        // no declaration open, since the close has already happened.
        if (PodeAbrirForm(nullptr, FoAbreDeclaracao) && FecharDeclaracao() &&
            ExecutaAbreDeclaracao(this, DeclaracaoAtual(), ColecaoCatalogo(), TituloAbreDeclaracao::Abrir))
            AbrirDeclaracao();
    });
    // The commands disabled above follow the state again however the
    // command ended, also when the gate or the close refused.
    atualizaMenus();
}

void TZelm2016::MiExcluirClick()
{
    ExecutaComando([this] {
        if (!PodeAbrirForm(nullptr, FoExcluiDeclaracao))
            return;
        // The dialog needs the open declaration closed first. The refresh below runs even if the
        // close was refused.
        if (FecharDeclaracao())
            ExecutaExcluiDeclaracao(this, ColecaoCatalogo());
        ColecaoCatalogo().Atualiza();
        atualizaMenus();
    });
}

void TZelm2016::MiImportarClick(bool anosAnteriores)
{
    ExecutaComando([this, anosAnteriores] {
        // False asks leave for FoAssistImportacao2010 and runs ExecutaImportacao; true asks for
        // FoAssistImportacao and runs ExecutaImportacaoAnterior. Keep this choice and the one
        // below in step.
        if (!PodeAbrirForm(nullptr, anosAnteriores ? FoAssistImportacao : FoAssistImportacao2010) ||
            !DeixaDeclaracao())
            return;
        const TServicosPrincipal &servicos = ServicosPrincipal();
        (anosAnteriores ? servicos.ExecutaImportacaoAnterior : servicos.ExecutaImportacao)(this,
                                                                                           ColecaoCatalogo());
        ColecaoCatalogo().Atualiza();
        atualizaMenus();
    });
}

void TZelm2016::MiConfigurarImpressoraClick()
{
    ExecutaComando([this] {
        // Tested before any printer object is built, so without a default printer the user gets a
        // message instead of the dialog.
        if (ImpressoraPadrao().isEmpty()) {
            mensagem(MensagemConfigurarImpressora, TErro::Informacao);
            return;
        }
        QPrinter impressora;
        AjustaPapelRelatorio(impressora);
        QPrintDialog dialogo(&impressora, this);
        dialogo.exec();
    });
}

void TZelm2016::MiVerificarPendenciasClick()
{
    // Tested before ExecutaComando, so a dropped command touches neither the field nor the focus.
    if (ConsomeIgnoraProximoComando())
        return;
    ExecutaComando([this] {
        if (PodeAbrirForm(nullptr, FoPendencias))
            ServicosPrincipal().ExecutaPendencias(DeclaracaoAtual(), EventoPosicionarCampo());
    });
}

void TZelm2016::MiGravarQvhClick()
{
    if (ConsomeIgnoraProximoComando())
        return;
    ExecutaComando([this] {
        // With no declaration open, the user first chooses one. The test of m_declaracaoAberta
        // further down serves both cases: if the choice is cancelled it is still false, the
        // assistant is skipped and only the removal of the files is left.
        if (!m_declaracaoAberta && PodeAbrirForm(nullptr, FoAbreDeclaracao) && FecharDeclaracao() &&
            ExecutaAbreDeclaracao(this, DeclaracaoAtual(), ColecaoCatalogo(),
                                  TituloAbreDeclaracao::Gravacao) &&
            PodeAbrirForm(nullptr, FoInformacoesZELM))
            AbrirDeclaracao();

        const QString recibo = naPastaDeDados(NomesArquivos::Recibo);
        if (m_declaracaoAberta && PodeAbrirForm(nullptr, FoAssistGeracao)) {
            QString texto;
            // The assistant fills texto, which is handed on to the receipt printing below.
            if (ServicosPrincipal().ExecutaAssistGeracao(texto, DeclaracaoAtual(), ColecaoCatalogo())) {
                if (ImpressoraPadrao().isEmpty()) {
                    mensagem(MensagemSemImpressora, TErro::Informacao);
                } else {
                    // Unlike a missing default printer, an unavailable one only brings a warning;
                    // the receipt is sent to print all the same.
                    if (ImpressoraIndisponivel())
                        mensagem(MensagemImpressoraIndisponivel, TErro::Aviso);
                    ServicosPrincipal().Relatorios().ImprimeRecibos({recibo}, true, texto);
                }
            }
        }
        // The hand-over files never outlive the command.
        removeSeExiste(recibo);
        // Both removals come after the printing, which is given the path of the receipt file and
        // needs it in place.
        removeSeExiste(naPastaDeDados(NomesArquivos::Declaracao));
    });
}

void TZelm2016::MiTransmitirviaInternetClick()
{
    const TTentativa tentativa(*this);
    // Here the answer of SaiDoCampo does stop the command, unlike in ExecutaComando. The try
    // opened above covers all three conditions, so a refused field is not shown twice.
    if (!PodeAbrirForm(nullptr, FoAssistTransmissao) || !SaiDoCampo() || !DeixaDeclaracao())
        return;
    ServicosPrincipal().ExecutaTransmissao(this);
}

void TZelm2016::MiPesquisarClick()
{
    ExecutaComando([this] { PesquisarBeneficiarios(PesquisaDoMenu); });
}

// Opens no try and leaves no field itself; MiPesquisarClick calls it from inside ExecutaComando,
// which does both.
void TZelm2016::PesquisarBeneficiarios(int32_t tipo)
{
    if (!PodeAbrirForm(nullptr, FoPesquisar))
        return;
    // Stored only after the gate agrees, so a refused search keeps the former type.
    m_tipoPesquisa = tipo;
    ServicosPrincipal().ExecutaPesquisar(DeclaracaoAtual(), m_tipoPesquisa, EventoPosicionarCampo(), this);
}

void TZelm2016::MiResumoClick()
{
    ExecutaComando([this] {
        if (PodeAbrirForm(nullptr, FoCalculaResumo) &&
            ServicosPrincipal().ExecutaCalculaResumo(DeclaracaoAtual()) == ResumoCalculado)
            m_quadro->SelecionaPagina(TPaginaDeclaracao::TsResumo);
    });
}

void TZelm2016::MiCalculadoraClick()
{
    ExecutaComando([this] {
        if (PodeAbrirForm(nullptr, FoCalcula))
            ExecutaCalcula(this);
    });
}

void TZelm2016::MiReparaBancodeDadosClick()
{
    ExecutaComando([this] {
        if (!PodeAbrirForm(nullptr, FoRepararBanco) || !FecharDeclaracao())
            return;
        // The declaration is closed first and the collections next, so that the repair does not
        // meet data still held by this window. The menus are refreshed once it ends.
        FecharColecoes();
        ServicosPrincipal().ExecutaRepararBanco(this, ColecaoCatalogo());
        atualizaMenus();
    });
}

void TZelm2016::MiGravarCopiaClick()
{
    const TTentativa tentativa(*this);
    if (!PodeAbrirForm(nullptr, FormAssistCopSeg) || !SaiDoCampo() || !DeixaDeclaracao())
        return;
    // Closed before the copy is made, so that the window's own collections are not left open over
    // the files; atualizaMenus brings the menus up to date afterwards.
    FecharColecoes();
    ServicosPrincipal().ExecutaCopiaSeguranca(this);
    atualizaMenus();
}

void TZelm2016::MiRestaurarCopiaClick()
{
    const TTentativa tentativa(*this);
    if (!PodeAbrirForm(nullptr, FormAssistCopSeg) || !SaiDoCampo() || !DeixaDeclaracao())
        return;
    // A failed restore says why instead of passing for a finished one. The
    // restore itself clears a start-up database failure, and only once the
    // catalogue opens again: the menus then reopen the catalogue collection.
    try {
        FecharColecoes();
        ServicosPrincipal().ExecutaRestauracao(this);
        // Closed a second time to drop whatever was opened during the restore. If the restore
        // throws, this call is skipped, the error is shown and the menus are still refreshed.
        FecharColecoes();
    } catch (const std::exception &erro) {
        ExibeExcecao(erro);
    }
    atualizaMenus();
}

void TZelm2016::ActAlteraExecute()
{
    const TTentativa tentativa(*this);
    if (!PodeAbrirForm(nullptr, FoAssistAlteracao) || !SaiDoCampo() || !DeixaDeclaracao())
        return;
    ExecutaAssistAlteracao(this, ColecaoCatalogo(), DeclaracaoAtual());
    // The request to rename travels in the declaration itself, so it is read after the assistant
    // returns. Whatever the renaming ends in, the disconnection and the closing below still take
    // place.
    if (DeclaracaoAtual().GetRenomearArquivo())
        RenomeiaArquivoDeclaracao();
    DesconectaDeclaracao();
    FecharColecoes();
    atualizaMenus();
}

// Gives the data file the declaration's new name, taking the place of a file that already has that
// name.
void TZelm2016::RenomeiaArquivoDeclaracao()
{
    TZelm &declaracao = DeclaracaoAtual();
    // Both names are copied before the close, so the later steps do not depend on what the
    // declaration holds by then.
    const QString novo = declaracao.GetArquivo();
    const QString anterior = declaracao.GetArquivoAnterior();
    if (!FecharDeclaracao())
        return;
    DesconectaDeclaracao();
    // Cleared before the names are checked, so a rejected name does not repeat the request. When
    // the close is refused, the method has already returned and the request stands.
    declaracao.SetRenomearArquivo(false);
    // Only plain names of the data folder, and the fresh file goes only when
    // the data it gives way to are there to take its name.
    if (!EhNomeBaseSimples(novo) || !EhNomeBaseSimples(anterior)) {
        TErro(MensagemNomeInvalido, novo).Exibe();
        return;
    }
    const QString caminhoNovo = naPastaDeDados(novo);
    const QString caminhoAnterior = naPastaDeDados(anterior);
    if (!QFile::exists(caminhoAnterior))
        return;
    // QFile::rename does not overwrite, so the file holding the new name must go first. If both
    // exist, the new one is removed and the previous one takes its name; if the removal fails, the
    // rename is not tried and the message appears.
    if ((QFile::exists(caminhoNovo) && !QFile::remove(caminhoNovo)) ||
        !QFile::rename(caminhoAnterior, caminhoNovo))
        TErro(MensagemNomeInvalido, novo).Exibe();
}

void TZelm2016::MiIndexadorClick()
{
    ExecutaComando([this] {
        if (PodeAbrirForm(nullptr, FoIndexa))
            EstadoProcesso::Abortado = false;
        atualizaMenus();
    });
}

void TZelm2016::MiConteudoClick()
{
    // The manual is looked for in the program folder, not in the data folder used by the other
    // paths here.
    const QString manual = QDir(PastaPrograma::programa()).filePath(Manual);
    if (!QFile::exists(manual)) {
        TFormMessageZelm::Mostra(SemManual, TituloAjuda, EstiloMensagem::Erro);
        return;
    }
    // The file is known to exist at this point, so a failure is reported as the lack of a PDF
    // reader.
    if (!ServicosPrincipal().AbreArquivo(manual))
        TFormMessageZelm::Mostra(SemLeitorPdf, TituloAjuda, EstiloMensagem::Erro);
}

void TZelm2016::MostraContextoAjuda(int32_t contexto)
{
    TMenusPrincipal::ContextoAjudaAtual = contexto;
    ServicosPrincipal().MostraAjuda(contexto);
}

void TZelm2016::MiImprimirClick()
{
    // The receipt page commits its own edit before the general commit in SaiDoCampo.
    if (m_declaracaoAberta && m_quadro->PaginaAtiva() == TPaginaDeclaracao::TsComprovante)
        m_quadro->ConfirmaEdicaoComprovante();
    SaiDoCampo();
    // Read only after both commits, so that a mark left by them still stops this print.
    if (ConsomeIgnoraProximoComando())
        return;
    // Goes straight to Porteiro because the field was left above; ExecutaComando would leave it
    // again. TipoImpressao is read when the lambda runs.
    Porteiro::ExecutaComando([this] { m_despacho->MiImprimirClick(TMenusPrincipal::TipoImpressao); });
}
