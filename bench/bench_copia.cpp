// The database copy of about 1 GB of declaration files, against `zip -6` of
// the same files.

#include "Relato.h"
#include "store/CopiaSeguranca.h"
#include "store/CredenciaisPrograma.h"
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {
constexpr int Arquivos = 8;
// Eight files of at least 128 MiB each make 1 GiB, or 1,073,741,824 bytes. The report divides by
// 1e6, so it shows about 1,074 MB or more for that load.
constexpr qint64 TamanhoAlvo = 128LL * 1024 * 1024;

// One declaration file grown with item-like rows to about TamanhoAlvo.
void preenche(const QString &arquivo)
{
    Conexao conexao;
    conexao.conecta(arquivo, CredenciaisPrograma());
    Transacao transacao(conexao);
    Comando(transacao, QStringLiteral("CREATE TABLE CARGA (ID INTEGER, NOME VARCHAR(150), CPF VARCHAR(11), "
                                      "VALOR DOUBLE PRECISION, RETIDO DOUBLE PRECISION, MES VARCHAR(3))"))
        .executa();
    // Firebird makes a new table usable only once its creation is committed, so this commit has to
    // come before the first insert is prepared.
    transacao.confirma();
    // The whole batch of 200,000 rows runs inside the server as one statement, with no round trip
    // per row. For I = 14 the CPF is 14 * 7919 = 110866, padded to 00000110866, and the month
    // starts at 2 * 3 + 1 = 7, which gives MAR.
    const QString lote =
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 200000) DO BEGIN "
                       "INSERT INTO CARGA VALUES (:I, 'BENEFICIARIO NUMERO ' || :I || ' DA SILVA', "
                       "LPAD(MOD(:I * 7919, 99999999999), 11, '0'), :I * 13.37, MOD(:I, 997) * 1.5, "
                       "SUBSTRING('JANFEVMARABRMAIJUNJULAGOSETOUTNOVDEZ' FROM MOD(:I, 12) * 3 + 1 FOR 3)); "
                       "I = I + 1; END END");
    // The size is looked at only between committed batches, so the file ends at the target or
    // somewhat past it, never short of it.
    while (QFileInfo(arquivo).size() < TamanhoAlvo) {
        Comando(transacao, lote).executa();
        transacao.confirma();
    }
}

qint64 tamanho(const QString &arquivo)
{
    return QFileInfo(arquivo).size();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacao(argc, argv);
    QTemporaryDir pasta;
    const QString modelo = QDir(QStringLiteral(ZELM_DADOS_BUILD)).filePath(QStringLiteral("ZELM2016PD.FDB"));
    const QString primeiro = pasta.filePath(QStringLiteral("ZELM2016000000000000002015.FDB"));
    if (!QFile::copy(modelo, primeiro)) {
        std::fputs("bench_copia: modelo não copiado\n", stderr);
        return 1;
    }
    // QFile::copy carries the permissions over too, so a read-only template would give a file that
    // cannot grow.
    QFile(primeiro).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        preenche(primeiro);
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_copia: %s\n", erro.what());
        return 1;
    }
    QStringList arquivos{primeiro};
    for (int i = 1; i < Arquivos; ++i) {
        // The counter gives each copy a name of its own, which zip needs as well: with -j it drops
        // the folders and refuses two equal names.
        const QString nome =
            pasta.filePath(QStringLiteral("ZELM2016%1002015.FDB").arg(i, 12, 10, QLatin1Char('0')));
        QFile::copy(primeiro, nome);
        arquivos << nome;
    }
    // The real sizes are summed, since each file may have passed the target by part of a batch.
    qint64 total = 0;
    for (const QString &arquivo : std::as_const(arquivos))
        total += tamanho(arquivo);

    // Each side starts with no archive: zip would otherwise update it.
    const QString copia = pasta.filePath(QStringLiteral("CopSeg.cmp"));
    // The old archive is removed before the clock starts, so its deletion is not charged to the
    // copy.
    const auto gravaCopia = [&]() -> Relato::Filho {
        QFile::remove(copia);
        TArquivoCompactadoZip zip;
        QElapsedTimer relogio;
        relogio.start();
        if (GravaCopia(zip, arquivos, copia, {}) != ResultadoCompressao::Sucesso) {
            std::fputs("bench_copia: cópia falhou\n", stderr);
            std::exit(1);
        }
        // The zero stands where a memory figure would go: both sides are started from this one
        // process, and only time is compared.
        return {Arquivos, static_cast<double>(relogio.nsecsElapsed()) / 1e9, 0};
    };
    const QString referencia = pasta.filePath(QStringLiteral("referencia.zip"));
    const auto comprime = [&]() -> Relato::Filho {
        QFile::remove(referencia);
        QStringList argumentos{QStringLiteral("-6"), QStringLiteral("-q"), QStringLiteral("-j"), referencia};
        argumentos << arquivos;
        QElapsedTimer relogio;
        relogio.start();
        // execute waits for zip to end, so the floor includes starting the process. It returns a
        // negative value when zip cannot be started, and the same test catches that.
        if (QProcess::execute(QStringLiteral("zip"), argumentos) != 0) {
            std::fputs("bench_copia: zip falhou\n", stderr);
            std::exit(1);
        }
        return {Arquivos, static_cast<double>(relogio.nsecsElapsed()) / 1e9, 0};
    };
    // The floor goes first and the measured path second. Each side leaves its last archive on
    // disk, and the report below reads their sizes, so neither may be removed before it.
    const Relato::Par par = Relato::intercala(comprime, gravaCopia);
    Relato::compara(
        QStringLiteral("cópia de segurança"),
        QStringLiteral("%1 arquivos, %2 MB").arg(Arquivos).arg(static_cast<double>(total) / 1e6, 0, 'f', 1),
        QStringLiteral("arquivos de declaração idênticos (cópia de %1 MB, zip de %2 MB); piso: zip -6 "
                       "dos mesmos arquivos")
            .arg(static_cast<double>(tamanho(copia)) / 1e6, 0, 'f', 1)
            .arg(static_cast<double>(tamanho(referencia)) / 1e6, 0, 'f', 1),
        par, 1.5);
    return 0;
}
