/*
 * Carries the main window through its start. FormCreate clears the process flags, writes the
 * Firebird configuration, checks the date format, opens the catalogue and, if that is empty, looks
 * for loose declaration files. AbrirDialogoInicial shows the news on a first run, mentions backup
 * copies when the catalogue is empty, and then runs the initial dialog. The steps talk through the
 * EstadoProcesso flags, so the order in which these are cleared and read must be kept.
 */
#include "domain/ambiente/Configuracao.h"
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "shell/principal/MenusPrincipal.h"
#include "shell/principal/Porteiro.h"
#include "store/ColecaoZelm.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScreen>
#include <QSettings>

namespace {
constexpr uint16_t MensagemFontesGrandes = 107;
constexpr uint16_t MensagemFormatoData = 189;
// The density of a screen at 100% scaling. At 125% the logical density is 120, which is above it
// and brings the warning about large fonts.
constexpr qreal ResolucaoPadrao = 96.0;

// The program's own regional formats, whatever the system's are.
const QString FormatoDataCurta = QStringLiteral("dd/MM/yyyy");
const QString FormatoHoraLonga = QStringLiteral("HH:mm:ss");

void mostra(const QString &texto, TErro::Tipo tipo)
{
    MostraMensagem(texto, tipo, TErro::BotoesOk, 0);
}
} // namespace

void TZelm2016::FormCreate()
{
    EstadoProcesso::ErroFormatoRegional = false;
    EscreveConfiguracaoFirebird();
    // The primary screen may be null when there is none, and then the check is skipped. The
    // warning does not stop the start.
    if (const QScreen *tela = QGuiApplication::primaryScreen();
        tela != nullptr && tela->logicalDotsPerInch() > ResolucaoPadrao)
        mostra(TErro::FormataMensagem(MensagemFontesGrandes, QString()), TErro::Aviso);
    // A failed check leaves Abortado set and the catalogue unopened; that is why Abortado is
    // cleared only after this return.
    if (!VerificaFormatoRegional())
        return;
    EstadoProcesso::Abortado = false;
    EstadoProcesso::BancoIndisponivel = false;
    m_declaracaoAberta = false;
    EstadoProcesso::ComandoEmAndamento = false;
    LeConfiguracao();
    // Called for its effect, as the result is not used. It has to come after BancoIndisponivel is
    // cleared and before that flag is read below.
    ColecaoCatalogo();
    atualizaMenus();
    // The flag is tested first, so the catalogue is not asked for its contents when the database
    // is unavailable.
    if (!EstadoProcesso::BancoIndisponivel && ColecaoCatalogo().Vazia())
        VerificaExistenciaBancos();
}

void TZelm2016::EscreveConfiguracaoFirebird()
{
    // Rewritten at every start, whatever it held.
    QFile arquivo(QDir(PastaPrograma::programa()).filePath(NomesArquivos::ConfiguracaoFirebird));
    // If the file cannot be opened for writing, the start goes on without a message.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // The path is written with the system's own separators and in its local 8-bit encoding.
    arquivo.write(QStringLiteral("RootDirectory = %1\n\n")
                      .arg(QDir::toNativeSeparators(PastaPrograma::programa()))
                      .toLocal8Bit());
}

bool TZelm2016::VerificaFormatoRegional()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (FormatoDataValido(FormatoDataCurta))
        return true;
    mostra(TErro::FormataMensagem(MensagemFormatoData, QString()), TErro::Erro);
    EstadoProcesso::Abortado = true;
    EstadoProcesso::ErroFormatoRegional = true;
    // This only asks the event loop to end; the false returned below is what keeps FormCreate from
    // going on.
    QCoreApplication::exit(EstadoProcesso::CodigoSaidaFalhaFatal);
    return false;
}

void TZelm2016::LeConfiguracao()
{
    m_menus->LeConfiguracao();
}

void TZelm2016::AbrirDialogoInicial()
{
    if (!TConfiguracao().JahMostrou()) {
        // Runs the command that LigaComandos bound to this action, so the binding must have been
        // made before.
        m_menus->Acao(QStringLiteral("Ouehdenovo1"))->trigger();
        if (ColecaoCatalogo().Vazia())
            VerificaCopiaDeSeguranca();
    }
    // Uses Porteiro directly, without the step of ExecutaComando that leaves the edited field.
    Porteiro::ExecutaComando([this] {
        if (!PodeAbrirForm(nullptr, NomesJanelas::FoInicial) || !FecharDeclaracao())
            return;
        if (ServicosPrincipal().ExecutaInicial(DeclaracaoAtual(), ColecaoCatalogo()))
            AbrirDeclaracao();
        // Refreshed whatever the dialog answered, but not when the gate or the close refused.
        ColecaoCatalogo().Atualiza();
    });
    atualizaMenus();
}

// Only informs: it lists the copies and names the menu option, and restores nothing. An unset
// folder or one without copies ends it silently.
void TZelm2016::VerificaCopiaDeSeguranca()
{
    const QSettings registro(NomesArquivos::RegistroOrganizacao, NomesArquivos::RegistroAplicacao);
    const QString pasta = registro.value(QStringLiteral("DirCsDefault")).toString();
    if (pasta.isEmpty())
        return;
    const QFileInfoList arquivos = QDir(pasta).entryInfoList(
        {QStringLiteral("*.cmp")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    if (arquivos.isEmpty())
        return;
    const QString quebra = QStringLiteral("\n");
    QString lista;
    for (const QFileInfo &arquivo : arquivos) {
        const QDateTime quando = arquivo.lastModified();
        // Gives one line per file, such as "  - copia.cmp de dd/MM/yyyy HH:mm:ss" with the time of
        // its last change filled in.
        lista += QStringLiteral("  - ") + arquivo.fileName() + QStringLiteral(" de ") +
                 quando.toString(FormatoDataCurta) + QStringLiteral(" ") + quando.toString(FormatoHoraLonga) +
                 quebra;
    }
    const QString nativa = QDir::toNativeSeparators(pasta);
    if (arquivos.size() == 1)
        mostra(QStringLiteral("Um arquivo de cópia de segurança foi encontrado no diretório ") + nativa +
                   QStringLiteral(":") + quebra + lista + quebra +
                   QStringLiteral(
                       "Se desejar restaurá-lo utilize a opção Ferramentas/Cópia de segurança/Restaurar."),
               TErro::Informacao);
    else
        mostra(QStringLiteral("Os seguintes arquivos de cópia de segurança foram encontrados no diretório ") +
                   nativa + QStringLiteral(":") + quebra + quebra + lista + quebra +
                   QStringLiteral("Se desejar restaurar algum arquivo utilize a opção Ferramentas/Cópia de "
                                  "segurança/Restaurar."),
               TErro::Informacao);
}
