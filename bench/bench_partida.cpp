// Time from process start to the main window shown, with a catalogue of
// 1,000 declarations, against the floor of a program that attaches the same
// catalogue through the raw interface, lists its declarations and shows an
// empty Qt window.
#include "Relato.h"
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

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int Declaracoes = 1000;
constexpr int Rodadas = 15;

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

// The median of the runs, in milliseconds.
double mede(const QString &executavel, const QString &catalogo)
{
    std::vector<double> tempos;
    for (int i = 0; i < Rodadas; ++i) {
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
        processo.waitForFinished(60000);
        tempos.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6);
        if (processo.exitCode() != 0)
            std::fprintf(stderr, "%s terminou com %d\n", qPrintable(executavel), processo.exitCode());
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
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

    const double piso = mede(QStringLiteral(ZELM_PISO), programa.filePath(QStringLiteral("DADOS/ZELM.FDB")));
    const double zelm = mede(executavel, QString());
    Relato::tempo(
        QStringLiteral("partida até a janela principal"),
        QStringLiteral("mediana de %1 partidas com um catálogo de %2 declarações; piso: janela Qt vazia "
                       "com o catálogo aberto e listado pela interface bruta")
            .arg(Rodadas)
            .arg(Declaracoes),
        zelm / 1000, piso / 1000, 1.5);
    return 0;
}
