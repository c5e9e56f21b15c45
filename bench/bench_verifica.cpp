// The pending-items walk of a whole declaration over its beneficiary items,
// beside a plain sequential read of the same items (the item collection's
// listing, every item loaded). Each run happens in a child process of its
// own, so that its peak resident memory is that of the run alone; the
// parent builds declarations of 10,000 and 100,000 items and prints the
// times, the ratio of the walk to the read and the peaks.

#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/Erros.h"
#include "domain/valores/Ni.h"
#include "domain/verificacao/QuadroVerifica.h"
#include "store/Colecao.h"
#include "store/ColecaoZelm.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "store/VerificaAnexos.h"
#include "store/fb/ErroBanco.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

const QString Ano = QStringLiteral("2015");
const QString Codigo = QStringLiteral("0561");
const QString ArgPercorre = QStringLiteral("--percorre");
const QString ArgLe = QStringLiteral("--le");

long picoMemoriaKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// A declarant of its own per size, so that each size has its own file.
QString cnpjDoTamanho(int itens)
{
    const QString base = QStringLiteral("11%1").arg(itens, 6, 10, QLatin1Char('0')) + QStringLiteral("0001");
    return base + TNi::CalculaDigitosCnpj(base);
}

void preparaDeclaracao(TZelm &declaracao, int itens)
{
    declaracao.GetContribuinte().SetNi(cnpjDoTamanho(itens));
    declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("DECLARANTE LTDA"));
    declaracao.SetAnoCalendario(Ano);
    declaracao.SetCodigoNaturezaTolerante(0);
    TResponsavel &responsavel = declaracao.GetResponsavel();
    responsavel.SetNi(QStringLiteral("123456789") + TNi::CalculaDigitosCpf(QStringLiteral("123456789")));
    responsavel.Nome().SetTexto(QStringLiteral("JOSE DA SILVA"));
    responsavel.Fone().Ddd().SetTexto(QStringLiteral("61"));
    responsavel.Fone().Numero().SetTexto(QStringLiteral("33334444"));
    responsavel.Email().SetTexto(QStringLiteral("resp@exemplo.com.br"));
    declaracao.GetRespCnpj().SetNi(QStringLiteral("987654321") +
                                   TNi::CalculaDigitosCpf(QStringLiteral("987654321")));
}

// A salary with tax withheld in every month.
void preencheItem(TZelmItem &item, int n)
{
    const QString base = QString::number(100'000'000 + n);
    item.SetChave(QString());
    item.Beneficiario().SetNi(base + TNi::CalculaDigitosCpf(base));
    item.Beneficiario().Nome().SetTexto(QStringLiteral("BENEFICIARIO DE TESTE"));
    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes) {
        item.Tributaveis().GetRendimento(mes).SetValor(Dinheiro::deInteiro(3000 + n % 1000));
        item.Tributaveis().GetImpostoRetido(mes).SetValor(Dinheiro::deInteiro(100));
    }
}

void criaDeclaracao(int itens)
{
    TColecaoZelm catalogo;
    TZelm declaracao;
    preparaDeclaracao(declaracao, itens);
    catalogo.IncluiDeclaracao(declaracao);
    TColecaoZelmItem &colecao = Itens(declaracao);
    colecao.SetModoSequencial(true);
    colecao.SetModoInterativo(false);
    TZelmItem item(declaracao, declaracao);
    item.CodigoRetencao().SetCodigo(Codigo);
    for (int n = 1; n <= itens; ++n) {
        preencheItem(item, n);
        colecao.SalvaItem(item);
    }
    declaracao.LiberaColecoes();
}

// Counts what the walk writes and keeps nothing.
class QuadroContador : public IQuadroVerificaDeclaracao
{
public:
    void AdicionaTituloFundo(const QString &, const QString &) override {}
    void AdicionaTituloProcesso(const QString &, const QString &) override {}
    void AdicionaTituloExterior() override {}
    void AdicionaTituloBeneficiario(const QString &) override {}
    void AdicionaTituloPlanoSaude(const QString &) override {}
    void AdicionaTituloRra(const QString &) override {}
    void AdicionaSubtituloRra(const QString &) override {}
    void AdicionaLinha(const QString &) override {}
    void TransfereErros(TErros &lista) override
    {
        for (qsizetype i = 0; i < lista.Count(); ++i)
            m_erros += lista.GetItem(i).TipoErro() == TErro::Erro ? 1 : 0;
    }
    void SetVerificados(int32_t) override {}
    void ProcessaMensagens() override {}
    bool MostraAvisos() const override { return true; }
    bool Interrompida() const override { return false; }
    void SetConcluida(bool) override {}
    void LiberaTeclas() override {}
    int32_t NumErros() const override { return m_erros; }

private:
    int32_t m_erros = 0;
};

// One run in this process: the walk or the plain read. Prints the items
// seen, the seconds and the peak resident memory.
int executaFilho(const QString &modo, const QString &pasta, int itens)
{
    PastaPrograma::defineParaTestes(pasta);
    InstalaColecoesZelm();
    TZelm declaracao;
    preparaDeclaracao(declaracao, itens);
    declaracao.SetArquivo(TColecaoZelm::NomeArquivo(declaracao));
    declaracao.SetChave(QStringLiteral("1"));
    int32_t vistos = 0;
    QElapsedTimer relogio;
    relogio.start();
    if (modo == ArgPercorre) {
        TErros lista(true);
        declaracao.SetErros(&lista);
        QuadroContador quadro;
        TVerificaAnexosZelm anexos(declaracao);
        declaracao.Verifica(lista, quadro, vistos, anexos);
        declaracao.SetErros(nullptr);
    } else {
        TColecaoZelmItem &colecao = Itens(declaracao);
        colecao.SetOrdem(TColecaoZelmItem::OrdemChave);
        colecao.SetModoSequencial(true);
        TZelmItem item(declaracao, declaracao);
        colecao.CarregaPrimeiro(item);
        while (!colecao.EstaNoFim()) {
            ++vistos;
            colecao.CarregaProximo(item);
        }
    }
    const double segundos = relogio.elapsed() / 1000.0;
    declaracao.LiberaColecoes();
    std::printf("%d %.3f %ld\n", vistos, segundos, picoMemoriaKb());
    return 0;
}

struct Medida
{
    int vistos = 0;
    double segundos = 0;
    long memoriaKb = 0;
};

Medida mede(const QString &modo, const QString &pasta, int itens)
{
    QProcess filho;
    filho.start(QCoreApplication::applicationFilePath(), {modo, pasta, QString::number(itens)});
    filho.waitForFinished(-1);
    const QString saida = QString::fromLatin1(filho.readAllStandardOutput());
    const QStringList partes = saida.trimmed().split(u' ');
    Medida medida;
    if (filho.exitStatus() != QProcess::NormalExit || filho.exitCode() != 0 || partes.size() != 3) {
        std::fprintf(stderr, "bench_verifica: filho %s falhou (código %d): %s %s\n", qPrintable(modo),
                     filho.exitCode(), qPrintable(saida), filho.readAllStandardError().constData());
        return medida;
    }
    medida.vistos = partes.at(0).toInt();
    medida.segundos = partes.at(1).toDouble();
    medida.memoriaKb = partes.at(2).trimmed().toLong();
    return medida;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    try {
        if (argumentos.size() == 4)
            return executaFilho(argumentos.at(1), argumentos.at(2), argumentos.at(3).toInt());

        QTemporaryDir pasta;
        if (!pasta.isValid() || !QDir(pasta.path()).mkpath(QStringLiteral("DADOS"))) {
            std::fputs("bench_verifica: pasta temporária não criada\n", stderr);
            return 1;
        }
        PastaPrograma::defineParaTestes(pasta.path());
        for (const QString &arquivo : {PastaPrograma::modelo(), PastaPrograma::catalogo()}) {
            const QString origem =
                QDir(QStringLiteral(ZELM_DADOS_BUILD)).filePath(QFileInfo(arquivo).fileName());
            QFile::copy(origem, arquivo);
            QFile(arquivo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        const int tamanhos[] = {10'000, 100'000};
        for (const int itens : tamanhos)
            criaDeclaracao(itens);
        TColecao::LiberaConexoes();

        for (const int itens : tamanhos) {
            const Medida leitura = mede(ArgLe, pasta.path(), itens);
            const Medida caminhada = mede(ArgPercorre, pasta.path(), itens);
            std::printf("%d itens: leitura simples %d itens em %.2f s (pico %ld kB); verificação %d itens em "
                        "%.2f s (pico %ld kB); razão verificação/leitura %.2f (meta: até 3)\n",
                        itens, leitura.vistos, leitura.segundos, leitura.memoriaKb, caminhada.vistos,
                        caminhada.segundos, caminhada.memoriaKb,
                        leitura.segundos > 0 ? caminhada.segundos / leitura.segundos : 0.0);
        }
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_verifica: %s\n", erro.what());
        return 1;
    }
    return 0;
}
