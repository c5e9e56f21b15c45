/*
 * Runs a report form from its creation to the preview or the printer, and turns print failures
 * into messages. ExecutaRelatorio creates the form, sets fonts and paper, and then hands the
 * report to the preview or to ImprimeRelatorioDireto. For the preview it wraps the report's
 * antesImprimir, so that each new set of pages is linked to the window once. Direct printing goes
 * through ImprimeComMensagens, which finds a PDF name when one is needed, calls the print routine
 * it was given and tells the user the outcome.
 */
#include "shell/impressao/ProtocoloRelatorio.h"

#include "domain/ambiente/Configuracao.h"
#include "domain/ambiente/Relogio.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/dialogos/Aguarde.h"
#include "shell/impressao/FoPreview.h"
#include "shell/impressao/Impressora.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/ProgramasExternos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace {
const QString TituloImpressao = QStringLiteral("Impressão");
const QString SemDadosTexto = QStringLiteral("Não existem dados a serem impressos.");
const QString ErroImpressao = QStringLiteral("Erro ao tentar imprimir o relatório.");

// The output format decides the wording: PDF output names the file, a real printer names itself.
QString MotivoFalha(const QPrinter &impressora)
{
    if (impressora.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("Não foi possível gravar o arquivo %1.")
            .arg(QDir::toNativeSeparators(impressora.outputFileName()));
    return QStringLiteral("A impressora %1 recusou o trabalho de impressão.").arg(impressora.printerName());
}

void MostraErro(const QString &motivo)
{
    TFormMessageZelm::Mostra(ErroImpressao + QStringLiteral("\n\n") + motivo, TituloImpressao,
                             EstiloMensagem::Erro);
}
} // namespace

TFormRelatorio::TFormRelatorio(const QString &nome) : m_relatorio(nome) {}

TFormRelatorio::~TFormRelatorio() = default;

bool TFormRelatorio::LimitePaginasAtingido()
{
    // Outside the preview, or with no batch size, there is no limit. With a batch of 20 the answer
    // is false at page 19 and true from page 20 on.
    if (!m_visualizando || m_lote <= 0 || m_relatorio.PaginaAtual() < m_lote)
        return false;
    TFoPreview::HabilitaProximasPaginas();
    return true;
}

void TFormRelatorio::GeraProximasPaginas()
{
    // Set before Prepara, because the antesImprimir wrapper installed by ExecutaRelatorio reads
    // this flag to decide whether to connect the preview to the new pages.
    m_conectaVisualizacao = true;
    // With a batch of 20, an offset of 0 becomes 20 and then 40, so the first page of the third
    // set is numbered 41.
    m_relatorio.deslocamentoNumeroPagina += m_lote;
    m_relatorio.Prepara();
}

void ExecutaRelatorio(TFormRelatorio *&instancia,
                      const std::function<std::unique_ptr<TFormRelatorio>()> &cria, bool visualizar)
{
    // The variable stays set while the preview is open, so a second request made meanwhile returns
    // here without creating a form.
    if (instancia != nullptr)
        return;
    const std::unique_ptr<TFormRelatorio> form = cria();
    instancia = form.get();
    // Clears the caller's variable on every way out, early returns and exceptions included. It is
    // declared after `form` and so destroyed before it: the variable is null by the time the form
    // is freed.
    struct TLibera
    {
        TFormRelatorio *&variavel;
        ~TLibera() { variavel = nullptr; }
    } libera{instancia};

    TRelatorioBandas &relatorio = form->Relatorio();
    relatorio.ParaCadaControle([](TControle &controle) {
        if (controle.tipo == TControle::TTipo::Rotulo)
            controle.fonte.setFamily(QStringLiteral("Arial"));
    });
    // Used here just to learn the paper size; ImprimeRelatorioDireto sets up a printer of its own.
    QPrinter impressora;
    AjustaPapelRelatorio(impressora);
    relatorio.DefinePapel(impressora.pageLayout().pageSize(), relatorio.Orientacao());
    if (TControle *versao = relatorio.Controle(QStringLiteral("qrlVersao")))
        versao->texto = QStringLiteral("Versão 1.0");

    // Asked before either path is taken, so an empty report opens neither the preview nor a print
    // job.
    if (form->SemDados()) {
        TFormMessageZelm::Mostra(SemDadosTexto, TituloImpressao, EstiloMensagem::Aviso);
        return;
    }
    if (!visualizar) {
        ImprimeRelatorioDireto(relatorio);
        return;
    }
    // The report's own start of generation runs first; then, once per
    // preparation, the preview connects to the new page store.
    TFormRelatorio &alvo = *form;
    alvo.m_visualizando = true;
    alvo.m_conectaVisualizacao = true;
    // The capture copies the report's own hook before the assignment replaces it, so both run.
    // `alvo` is held by reference, which relies on the form outliving the modal preview below.
    relatorio.antesImprimir = [&alvo, proprio = relatorio.antesImprimir] {
        if (proprio)
            proprio();
        if (!alvo.m_conectaVisualizacao)
            return;
        // Cleared before connecting, so another call of this hook connects nothing until
        // GeraProximasPaginas sets the flag again.
        alvo.m_conectaVisualizacao = false;
        TFoPreview::ConectaVisualizacao();
        if (alvo.m_lote > 0)
            TFoPreview::RegistraProximasPaginas([&alvo] { alvo.GeraProximasPaginas(); });
    };
    TFoPreview::VisualizaRelatorio(relatorio);
}

namespace {
// The title as a file name: what no file system takes becomes a dash.
QString NomeDeArquivo(const QString &titulo)
{
    static const QString proibidos = QStringLiteral("\\/:*?\"<>|");
    QString nome = titulo.trimmed();
    // A title "A/B: C" becomes "A-B- C"; control characters such as tabs and line breaks inside
    // the title are replaced as well.
    for (QChar &c : nome)
        if (proibidos.contains(c) || c.category() == QChar::Other_Control)
            c = u'-';
    return nome;
}

// The first name of the series "base.pdf", "base (2).pdf", ... that `usa`
// takes; empty when none.
QString PrimeiroLivre(const QString &pasta, const QString &base,
                      const std::function<bool(const QString &)> &usa)
{
    // Tries at most 999 names, so the search ends even in a folder full of them.
    for (int n = 1; n < 1000; ++n) {
        const QString nome =
            n == 1 ? base + QStringLiteral(".pdf") : QStringLiteral("%1 (%2).pdf").arg(base).arg(n);
        const QString caminho = QDir(pasta).filePath(nome);
        if (usa(caminho))
            return caminho;
        // A name refused although no such file exists means the folder itself cannot be written
        // to, so further numbers would fail too.
        if (!QFileInfo::exists(caminho))
            break;
    }
    return {};
}

QString BaseArquivoPdf(const QString &titulo)
{
    // The time is written with dashes because a colon is among the characters NomeDeArquivo
    // replaces, and this part is added after that replacement.
    return NomeDeArquivo(titulo) + Relogio::agora().toString(QStringLiteral(" yyyy-MM-dd HH-mm-ss"));
}
} // namespace

QString NovoArquivoPdf(const QString &titulo, QString &motivo)
{
    const QString pasta = TConfiguracao().PastaPdf();
    if (!QDir().mkpath(pasta)) {
        motivo = QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pasta));
        return {};
    }
    // Made here, empty, so no other job can take the same name.
    const QString caminho = PrimeiroLivre(pasta, BaseArquivoPdf(titulo), [](const QString &candidato) {
        QFile arquivo(candidato);
        // NewOnly makes the open fail when the file exists, so the test and the creation are a
        // single step and two jobs cannot both get the name.
        return arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    });
    if (caminho.isEmpty())
        motivo = QStringLiteral("Não foi possível gravar um arquivo na pasta %1.")
                     .arg(QDir::toNativeSeparators(pasta));
    return caminho;
}

QString SugereArquivoPdf(const QString &titulo)
{
    const QString pasta = TConfiguracao().PastaPdf();
    if (!QDir().mkpath(pasta))
        return {};
    return PrimeiroLivre(pasta, BaseArquivoPdf(titulo),
                         [](const QString &candidato) { return !QFileInfo::exists(candidato); });
}

bool ImprimeComMensagens(QPrinter &impressora, const QString &titulo,
                         const std::function<bool(QPrinter &)> &imprime)
{
    QString arquivoNovo;
    // A file name already set on the printer is kept; a new one is made just when PDF output has
    // none.
    if (impressora.outputFormat() == QPrinter::PdfFormat && impressora.outputFileName().isEmpty()) {
        QString motivo;
        arquivoNovo = NovoArquivoPdf(titulo, motivo);
        if (arquivoNovo.isEmpty()) {
            MostraErro(motivo);
            return false;
        }
        impressora.setOutputFileName(arquivoNovo);
    }
    if (!imprime(impressora)) {
        MostraErro(MotivoFalha(impressora));
        // Removes the empty or partly written file created above. A file name that came with the
        // printer is left alone, since `arquivoNovo` is then empty.
        if (!arquivoNovo.isEmpty())
            QFile::remove(arquivoNovo);
        return false;
    }
    // A file written in place of printing: the user is told where it is,
    // and may open it at once.
    if (impressora.outputFormat() == QPrinter::PdfFormat) {
        const QString arquivo = impressora.outputFileName();
        if (TFormMessageZelm::Mostra(QStringLiteral("O relatório foi gravado no arquivo %1.\n\n"
                                                    "Deseja abri-lo agora?")
                                         .arg(QDir::toNativeSeparators(arquivo)),
                                     TituloImpressao, EstiloMensagem::Pergunta | EstiloMensagem::SimNao) ==
            RespostaMensagem::Sim)
            ExecutaArquivo(arquivo);
    }
    return true;
}

bool ImprimeRelatorioDireto(TRelatorioBandas &relatorio)
{
    QPrinter impressora(QPrinter::HighResolution);
    AjustaPapelRelatorio(impressora);
    impressora.setDocName(relatorio.Nome());
    return ImprimeComMensagens(impressora, relatorio.TituloArquivo(), [&relatorio](QPrinter &destino) {
        // Lives just for the printing itself: the wait window opens after the file name is settled
        // and closes before ImprimeComMensagens shows an error or its question.
        const TAguardeImpressao aguarde(relatorio);
        return relatorio.Imprime(destino, true);
    });
}

// Puts the wait window over the active window and hooks the report's progress to its text. The
// text is static, so the progress lambda can use it without a capture after the constructor has
// returned.
TAguardeImpressao::TAguardeImpressao(TRelatorioBandas &relatorio) : m_relatorio(relatorio)
{
    static const QString texto = QStringLiteral("Aguarde, imprimindo o relatório");
    MostraAguarde(QApplication::activeWindow());
    DefineMensagemAguarde(texto);
    m_relatorio.aoProgredir = [](int percentual) {
        DefineMensagemAguarde(texto + QStringLiteral(" (%1%)").arg(percentual));
    };
}

TAguardeImpressao::~TAguardeImpressao()
{
    // The hook goes first, so no later progress call writes to a window that has been closed.
    m_relatorio.aoProgredir = {};
    FechaAguarde();
}
