// Time from process start to the start dialog shown over the main window,
// with a catalogue of 1,000 declarations, against the floor of a program
// that attaches the same catalogue through the raw interface, lists its
// declarations and shows an empty Qt window and an empty dialog; the two
// run alternately.
#include "Relato.h"
#include "domain/ambiente/Configuracao.h"
#include "domain/ambiente/PastaPrograma.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {
constexpr int Declaracoes = 1000;

void copia(const QString &origem, const QString &destino)
{
    if (!QFile::copy(origem, destino)) {
        std::fprintf(stderr, "bench_partida: %s não copiado\n", qPrintable(origem));
        std::exit(1);
    }
    QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The catalogue lists the declarations; their own files are not needed to
// start.
void preencheCatalogo(const QString &catalogo)
{
    Conexao conexao;
    conexao.conecta(catalogo, CredenciaisPrograma());
    Transacao transacao(conexao);
    Comando inclui(transacao,
                   QStringLiteral("INSERT INTO ZELMS (ZELM_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, "
                                  "NM_NM_EMPR, IN_NATUREZADECLAR, ARQUIVO) VALUES (0, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < Declaracoes; ++i) {
        const QString base = QStringLiteral("%1").arg(100000000000LL + i, 12, 10, QLatin1Char('0'));
        inclui.defineParametro(0, QStringLiteral("2"));
        inclui.defineParametro(1, base);
        inclui.defineParametro(2, QStringLiteral("2015"));
        inclui.defineParametro(3, QStringLiteral("EMPRESA %1").arg(i));
        inclui.defineParametro(4, 0);
        inclui.defineParametro(5, QStringLiteral("ZELM2016%1002015.FDB").arg(base));
        inclui.executa();
    }
    transacao.confirma();
}

// One start, timed from the process's start to its end.
Relato::Filho parte(const QString &executavel, const QString &catalogo)
{
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!catalogo.isEmpty()) {
        const Credenciais credenciais = CredenciaisPrograma();
        ambiente.insert(QStringLiteral("ZELM_PISO_CATALOGO"), catalogo);
        ambiente.insert(QStringLiteral("ZELM_PISO_USUARIO"), credenciais.usuario);
        ambiente.insert(QStringLiteral("ZELM_PISO_SENHA"), credenciais.senha);
    }
    processo.setProcessEnvironment(ambiente);
    QElapsedTimer relogio;
    relogio.start();
    processo.start(executavel, {});
    const bool terminou = processo.waitForFinished(60000);
    Relato::Filho filho;
    filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    filho.vistos = 1;
    // The start's peak memory, the last line the finish line prints.
    const QByteArray saida = processo.readAllStandardOutput().trimmed();
    filho.picoKb = saida.mid(saida.lastIndexOf('\n') + 1).toLong();
    if (!terminou || processo.exitCode() != 0 || filho.picoKb <= 0) {
        std::fprintf(stderr, "%s terminou com %d\n", qPrintable(executavel), processo.exitCode());
        std::exit(1);
    }
    return filho;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacao(argc, argv);
    QTemporaryDir pasta;
    const QDir programa(pasta.path());
    programa.mkpath(QStringLiteral("DADOS"));
    for (const char *nome : {"ZELM.FDB", "ZELM2016PD.FDB"})
        copia(QDir(QStringLiteral(ZELM_DADOS_BUILD)).filePath(QString::fromLatin1(nome)),
              programa.filePath(QStringLiteral("DADOS/") + QString::fromLatin1(nome)));
    preencheCatalogo(programa.filePath(QStringLiteral("DADOS/ZELM.FDB")));
    const QString executavel = programa.filePath(QFileInfo(QStringLiteral(ZELM_EXECUTAVEL)).fileName());
    copia(QStringLiteral(ZELM_EXECUTAVEL), executavel);

    // The what's-new window, shown once, is not part of every start.
    PastaPrograma::defineParaTestes(programa.path());
    TConfiguracao().GravaJahMostrou(true);

    const QString catalogo = programa.filePath(QStringLiteral("DADOS/ZELM.FDB"));
    Relato::compara(
        QStringLiteral("partida até o diálogo inicial"), QStringLiteral("%1 declarações").arg(Declaracoes),
        QStringLiteral("do início do processo ao diálogo inicial mostrado sobre a janela principal; piso: "
                       "janela Qt e diálogo vazios com o catálogo aberto e listado pela interface bruta"),
        Relato::intercala([&] { return parte(QStringLiteral(ZELM_PISO), catalogo); },
                          [&] { return parte(executavel, QString()); }, Relato::rodadas() * 5),
        1.5);
    return 0;
}
