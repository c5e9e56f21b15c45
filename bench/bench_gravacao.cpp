// Writing the delivery file of a declaration with 100,000 person
// beneficiaries (a salary with tax withheld in every month), from the
// command (the receipt looked for, the free space checked, the records
// counted) to the file in place, against raw SELECTs of the same item rows
// and of their beneficiaries, whose names the file holds, with a file of
// the same size written. Floor and writer run alternately, each in a child
// process.

#include "DeclaracaoBench.h"
#include "PisoGravacao.h"
#include "Relato.h"
#include "delivery/ArquivoZelm.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

namespace {
using namespace DeclaracaoBench;

const QString ArgPiso = QStringLiteral("--piso");
const QString ArgGravacao = QStringLiteral("--gravacao");

// One run on the declaration of `itens` items, opened before the clock as
// the user has it when choosing the command.
Relato::Filho executa(const QString &modo, int itens)
{
    InstalaColecoesZelm();
    TZelm declaracao;
    abreDeclaracao(declaracao, itens);
    const QString arquivo = QDir(PastaPrograma::dados()).filePath(declaracao.GetArquivo());
    Relato::Filho filho;
    if (modo == ArgPiso) {
        filho = PisoGravacao::grava(arquivo,
                                    QDir(PastaPrograma::programa()).filePath(QStringLiteral("PISO.dec")));
    } else {
        Resumos(declaracao);
        TGeracaoArquivo geracao;
        geracao.declaracoes = {Ano + declaracao.GetContribuinte().GetNi().left(12)};
        geracao.raizDeclaracoesGravadas = PastaPrograma::programa();
        geracao.uf = QStringLiteral("DF");
        geracao.estimativaRegistros = itens;
        const QString pasta = TArquivoZelm::PastaDeclaracao(declaracao, geracao.raizDeclaracoesGravadas);
        QDir().mkpath(pasta);
        QString caminho = QDir(pasta).filePath(QStringLiteral("DECLARACAO.dec"));
        Relato::zeraPico();
        QElapsedTimer relogio;
        relogio.start();
        TArquivoZelm gravacao;
        const uint16_t resultado = gravacao.GravaArquivo(caminho, declaracao, geracao);
        filho.segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
        if (resultado != TArquivoZelm::Gravado) {
            std::fprintf(stderr, "bench_gravacao: resultado %u %s\n", resultado,
                         qPrintable(gravacao.MensagemErro()));
            return {};
        }
        filho.vistos = static_cast<int>(QFileInfo(caminho).size() / 1024);
        QFile::remove(caminho);
    }
    filho.picoKb = Relato::picoMemoriaKb();
    declaracao.LiberaColecoes();
    return filho;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacao(argc, argv);
    return principal("bench_gravacao", aplicacao.arguments(), executa, [](int itens, const auto &lado) {
        PisoGravacao::defineTamanho(static_cast<qint64>(lado(ArgGravacao)().vistos) * 1024);
        const Relato::Par par = Relato::intercala(lado(ArgPiso), lado(ArgGravacao));
        Relato::compara(QStringLiteral("gravação do arquivo de entrega"),
                        QStringLiteral("%1 beneficiários").arg(itens),
                        QStringLiteral("do comando (recibo procurado, espaço livre, registros contados) ao "
                                       "arquivo de entrega no lugar (%1 kB); piso: SELECT * FROM ZELM_ITENS "
                                       "ORDER BY ZELM_ITEM_DK e SELECT * FROM BENEFICIARIOS pela interface "
                                       "bruta e um arquivo do mesmo tamanho gravado com as linhas lidas "
                                       "(%2 kB)")
                            .arg(par.caminho.vistos)
                            .arg(par.piso.vistos),
                        par, 2.0);
    });
}
