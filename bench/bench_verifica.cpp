// The pending-items walk of a whole declaration over its beneficiary items,
// against one raw SELECT of the item table. Each run happens in a child
// process of its own, so that its peak resident memory is that of the run
// alone; the parent builds declarations of a tenth of the items and of all
// of them.

#include "PisoFirebird.h"
#include "Relato.h"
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
#include "store/CredenciaisPrograma.h"
#include "store/VerificaAnexos.h"
#include "store/fb/ErroBanco.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString Ano = QStringLiteral("2015");
const QString Codigo = QStringLiteral("0561");
const QString ArgPercorre = QStringLiteral("--percorre");
const QString ArgPiso = QStringLiteral("--piso");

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

// One run in this process: the walk or the raw read. Prints the items
// seen, the seconds and the peak resident memory.
int executaFilho(const QString &modo, const QString &pasta, int itens)
{
    PastaPrograma::defineParaTestes(pasta);
    InstalaColecoesZelm();
    TZelm declaracao;
    preparaDeclaracao(declaracao, itens);
    declaracao.SetArquivo(TColecaoZelm::NomeArquivo(declaracao));
    declaracao.SetChave(QStringLiteral("1"));
    Relato::Filho filho;
    if (modo == ArgPiso) {
        const Credenciais credenciais = CredenciaisPrograma();
        const PisoFirebird::Leitura leitura =
            PisoFirebird::le(QDir(PastaPrograma::dados()).filePath(declaracao.GetArquivo()),
                             {credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()},
                             QByteArrayLiteral("SELECT * FROM ZELM_ITENS ORDER BY ZELM_ITEM_DK"));
        filho.vistos = leitura.linhas;
        filho.segundos = leitura.segundos;
    } else {
        // The attach is start-up work, outside the clock as in the floor.
        Itens(declaracao);
        declaracao.LiberaColecoes();
        QElapsedTimer relogio;
        relogio.start();
        TErros lista(true);
        declaracao.SetErros(&lista);
        QuadroContador quadro;
        TVerificaAnexosZelm anexos(declaracao);
        int32_t vistos = 0;
        declaracao.Verifica(lista, quadro, vistos, anexos);
        declaracao.SetErros(nullptr);
        filho.vistos = vistos;
        filho.segundos = relogio.elapsed() / 1000.0;
        declaracao.LiberaColecoes();
    }
    filho.picoKb = Relato::picoMemoriaKb();
    Relato::imprimeFilho(filho);
    return 0;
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
        const int itens = Relato::linhas(100'000);
        const int decimo = itens / 10;
        for (const int tamanho : {decimo, itens})
            criaDeclaracao(tamanho);
        TColecao::LiberaConexoes();

        const auto filho = [&](const QString &modo, int tamanho) {
            return Relato::executaFilho({modo, pasta.path(), QString::number(tamanho)});
        };
        const Relato::Filho piso10 = filho(ArgPiso, decimo);
        const Relato::Filho piso100 = filho(ArgPiso, itens);
        const Relato::Filho caminhada10 = filho(ArgPercorre, decimo);
        const Relato::Filho caminhada100 = filho(ArgPercorre, itens);
        if (piso100.vistos != itens)
            std::fprintf(stderr, "bench_verifica: o SELECT bruto viu %d itens\n", piso100.vistos);
        Relato::tempo(
            QStringLiteral("verificação da declaração"),
            QStringLiteral("a verificação completa de uma declaração de %1 itens (%2 vistos); piso: "
                           "SELECT * FROM ZELM_ITENS ORDER BY ZELM_ITEM_DK pela interface bruta")
                .arg(itens)
                .arg(caminhada100.vistos),
            caminhada100.segundos, piso100.segundos, 3.0);
        Relato::memoria(
            QStringLiteral("memória da verificação"),
            QStringLiteral("pico de memória residente com %1 itens menos o pico com %2, cada um no "
                           "seu processo; piso: a mesma diferença do SELECT bruto")
                .arg(itens)
                .arg(decimo),
            (caminhada100.picoKb - caminhada10.picoKb) / 1024.0, (piso100.picoKb - piso10.picoKb) / 1024.0,
            10.0);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_verifica: %s\n", erro.what());
        return 1;
    }
    return 0;
}
