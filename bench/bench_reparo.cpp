// One declaration of 100,000 items: its backup against `zip -6` of the same
// file; its restore from that backup against `unzip` of it, the expanded
// file's declarant read raw and its catalogue row inserted raw; its repair
// against a copy of the file plus the engine's full validation of it.
// Floor and path run alternately, each in a child process with a program
// folder of its own.

#include "DeclaracaoBench.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "store/Colecao.h"
#include "store/CopiaSeguranca.h"
#include "store/CredenciaisPrograma.h"
#include "store/Reparo.h"
#include "store/Restauracao.h"
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "store/fb/ErroBanco.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {
using namespace DeclaracaoBench;

const QString ArgZip = QStringLiteral("--zip");
const QString ArgCopia = QStringLiteral("--copia");
const QString ArgValidacao = QStringLiteral("--validacao");
const QString ArgRestaura = QStringLiteral("--restaura");
const QString ArgExpansao = QStringLiteral("--expansao");
const QString ArgRepara = QStringLiteral("--repara");
// The declaration's file, under its own name (the backup keeps it), set
// aside from the data folder of the set-up.
const QString Guardada = QStringLiteral("/guardada");

double segundos(const QElapsedTimer &relogio)
{
    return static_cast<double>(relogio.nsecsElapsed()) / 1e9;
}

bool copia(const QString &origem, const QString &destino)
{
    QFile::remove(destino);
    return QFile::copy(origem, destino) &&
           QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A fresh program folder at `pasta`, with the build's catalogue and
// template.
bool refazPasta(const QString &pasta)
{
    QDir(pasta).removeRecursively();
    return preparaPasta(pasta, ZELM_DADOS_BUILD);
}

bool executaPrograma(const QString &programa, const QStringList &argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    return processo.waitForFinished(-1) && processo.exitStatus() == QProcess::NormalExit &&
           processo.exitCode() == 0;
}

// One run. `origem` is the folder with the declaration and its backup,
// `trabalho` a folder for this run alone.
Relato::Filho executa(const QString &modo, const QString &origem, const QString &trabalho)
{
    const QString arquivoCopia = QDir(origem).filePath(QStringLiteral("declaracao.cmp"));
    if (!refazPasta(trabalho))
        return {};
    const QString dados = PastaPrograma::dados();
    const QStringList guardadas = QDir(origem + Guardada).entryList(QDir::Files);
    if (guardadas.size() != 1)
        return {};
    const QString &nomeDeclaracao = guardadas.constFirst();
    const QString declaracao = origem + Guardada + u'/' + nomeDeclaracao;
    const QString destino = QDir(dados).filePath(nomeDeclaracao);
    const QString arquivado =
        trabalho + (modo == ArgZip ? QStringLiteral("/r.zip") : QStringLiteral("/r.cmp"));
    // The repair starts from the file in place.
    if (modo == ArgRepara && !copia(declaracao, destino))
        return {};
    const Credenciais credenciais = CredenciaisPrograma();
    Relato::zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    bool feito = false;
    if (modo == ArgZip) {
        feito = executaPrograma(QStringLiteral("zip"), {QStringLiteral("-6"), QStringLiteral("-q"),
                                                        QStringLiteral("-j"), arquivado, declaracao});
    } else if (modo == ArgCopia) {
        TArquivoCompactadoZip zip;
        feito = GravaCopia(zip, {declaracao}, arquivado, {}) == ResultadoCompressao::Sucesso;
    } else if (modo == ArgValidacao) {
        feito =
            copia(declaracao, destino) &&
            executaPrograma(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"),
                                                     QStringLiteral("-user"), credenciais.usuario, destino});
    } else if (modo == ArgExpansao) {
        // What a restore must do at least: the file out of the backup, its
        // declarant read, its row in the catalogue, the file in place.
        const QString staging = trabalho + QStringLiteral("/staging");
        const QString expandido = staging + u'/' + nomeDeclaracao;
        const PisoFirebird::Login login{credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()};
        feito = executaPrograma(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"),
                                                          arquivoCopia, QStringLiteral("-d"), staging}) &&
                PisoFirebird::le(expandido, login, QByteArrayLiteral("SELECT * FROM ZELMS")).linhas == 1;
        if (feito) {
            PisoFirebird::executa(PastaPrograma::catalogo(), login,
                                  "INSERT INTO ZELMS (ZELM_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, "
                                  "IN_NATUREZADECLAR, ARQUIVO) VALUES (0, '2', '112223330001', '2015', "
                                  "'DECLARANTE LTDA', 0, ?)",
                                  1, 1, [&nomeDeclaracao](int, PisoFirebird::Linha &linha) {
                                      linha.texto(0, nomeDeclaracao.toLatin1());
                                  });
            feito = QFile::rename(expandido, destino);
        }
    } else if (modo == ArgRestaura) {
        TArquivoCompactadoZip zip;
        TRestauracao restauracao(dados, trabalho + QStringLiteral("/staging"), zip, credenciais);
        feito = restauracao.Expande(arquivoCopia, {}) == ResultadoCompressao::Sucesso &&
                restauracao.ConfereDeclaracao() && restauracao.RestauraDeclaracao();
    } else if (modo == ArgRepara) {
        TReparo reparo(credenciais, [](const QString &) {});
        feito = reparo.Repara(dados, nomeDeclaracao);
    }
    Relato::Filho filho;
    filho.segundos = segundos(relogio);
    // zip and gfix run as processes of their own: their peak is theirs.
    rusage filhos{};
    getrusage(RUSAGE_CHILDREN, &filhos);
    filho.picoKb = std::max(Relato::picoMemoriaKb(), filhos.ru_maxrss);
    filho.vistos =
        feito && QFileInfo::exists(modo == ArgZip || modo == ArgCopia ? arquivado : destino) ? 1 : 0;
    return filho;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    try {
        if (argumentos.size() == 4) {
            const Relato::Filho filho = executa(argumentos.at(1), argumentos.at(2), argumentos.at(3));
            if (filho.vistos == 0)
                return 1;
            Relato::imprimeFilho(filho);
            return 0;
        }
        QTemporaryDir pasta;
        const QString origem = pasta.filePath(QStringLiteral("origem"));
        if (!pasta.isValid() || !preparaPasta(origem, ZELM_DADOS_BUILD)) {
            std::fputs("bench_reparo: pasta temporária não criada\n", stderr);
            return 1;
        }
        const int itens = Relato::linhas(100'000);
        criaDeclaracao(itens);
        TColecao::LiberaConexoes();
        TZelm modelo;
        preparaDeclaracao(modelo, itens);
        const QString nomeDeclaracao = TColecaoZelm::NomeArquivo(modelo);
        QDir().mkpath(origem + Guardada);
        const QString declaracao = origem + Guardada + u'/' + nomeDeclaracao;
        TArquivoCompactadoZip zip;
        if (!QFile::rename(QDir(PastaPrograma::dados()).filePath(nomeDeclaracao), declaracao) ||
            GravaCopia(zip, {declaracao}, QDir(origem).filePath(QStringLiteral("declaracao.cmp")), {}) !=
                ResultadoCompressao::Sucesso) {
            std::fputs("bench_reparo: declaração ou cópia não preparada\n", stderr);
            return 1;
        }
        const double megabytes = static_cast<double>(QFileInfo(declaracao).size()) / 1e6;
        const QString tamanho = QStringLiteral("%1 itens, %2 MB").arg(itens).arg(megabytes, 0, 'f', 1);
        const auto filho = [&](const QString &modo) {
            return [&, modo] {
                return Relato::executaFilho({modo, origem, pasta.filePath(QStringLiteral("trabalho"))});
            };
        };
        Relato::compara(QStringLiteral("cópia de segurança de uma declaração"), tamanho,
                        QStringLiteral("a cópia do arquivo da declaração, do início à cópia no lugar; piso: "
                                       "zip -6 do mesmo arquivo"),
                        Relato::intercala(filho(ArgZip), filho(ArgCopia)), 1.5);
        Relato::compara(QStringLiteral("restauração de uma declaração"), tamanho,
                        QStringLiteral("a cópia expandida, conferida, registrada no catálogo e no lugar; "
                                       "piso: unzip da cópia, SELECT * FROM ZELMS do arquivo expandido e "
                                       "INSERT INTO ZELMS do catálogo pela interface bruta, arquivo movido "
                                       "para o lugar"),
                        Relato::intercala(filho(ArgExpansao), filho(ArgRestaura)), 2.0);
        // The repair rebuilds the file by the engine's backup and restore,
        // work its floor does not do: its ratio is reported, not judged.
        Relato::compara(QStringLiteral("reparo de uma declaração"), tamanho,
                        QStringLiteral("validação com conserto, validação completa, backup, restore e troca "
                                       "do arquivo; piso: cópia do arquivo e gfix -v -full"),
                        Relato::intercala(filho(ArgValidacao), filho(ArgRepara)), 0);
        return 0;
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_reparo: %s\n", qPrintable(erro.mensagem()));
    }
    return 1;
}
