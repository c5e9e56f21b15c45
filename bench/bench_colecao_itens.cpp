// The item collection in bulk work: 100,000 items saved in bulk mode through
// TColecaoZelmItem beside the same rows through a plain INCLUI_ATU_ZELM_ITEM
// loop (same commit rhythm), then the items read back with the sequential
// listing. Prints the times, the ratio and the peak resident memory after
// 10,000 and 100,000 rows of each phase.

#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/CodigoRetencao.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/valores/Ni.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <map>

namespace {
constexpr int Linhas = 100'000;
constexpr int Marco = 10'000;
const QString Codigo = QStringLiteral("0561");
const QString Ano = QStringLiteral("2015");

long picoMemoriaKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

QString base(int n)
{
    return QString::number(100'000'000 + n);
}

// Revenue codes read once from the declaration's own CODRET.
class CodigosDoBanco : public IBuscaCodigoRetencao
{
public:
    explicit CodigosDoBanco(const QString &arquivo) : m_arquivo(arquivo) {}

    bool BuscaCodigo(TCodigoRetencao &codigo) override
    {
        const QString chave = codigo.GetAnexo() + codigo.GetCodigo();
        auto achado = m_linhas.find(chave);
        if (achado == m_linhas.end()) {
            Conexao conexao;
            conexao.conecta(m_arquivo, CredenciaisPrograma());
            Transacao transacao(conexao);
            Comando consulta(transacao, QStringLiteral("SELECT DEDUCAO, RENDIMENTOS_ISENTOS, SUBJUDICE, "
                                                       "DECIMO_TERCEIRO, PF_PJ_AMBOS FROM CODRET "
                                                       "WHERE ANO = ? AND ANEXO = ? AND COD_RETENCAO = ?"));
            consulta.defineParametro(0, codigo.GetAno());
            consulta.defineParametro(1, codigo.GetAnexo());
            consulta.defineParametro(2, codigo.GetCodigo());
            consulta.abre();
            if (!consulta.proximo())
                return false;
            TLinhaCodRet linha;
            linha.CodRetencao = codigo.GetCodigo();
            linha.Ano = codigo.GetAno();
            linha.Anexo = codigo.GetAnexo();
            linha.Deducao = consulta.campo(0).texto();
            linha.RendimentosIsentos = consulta.campo(1).texto();
            linha.SubJudice = consulta.campo(2).texto();
            linha.DecimoTerceiro = consulta.campo(3).texto();
            linha.PfPjAmbos = consulta.campo(4).texto();
            achado = m_linhas.emplace(chave, linha).first;
        }
        codigo.CarregaLinha(achado->second, 0);
        return true;
    }

private:
    QString m_arquivo;
    std::map<QString, TLinhaCodRet> m_linhas;
};

class ColecoesBench : public TColecoesZelm
{
public:
    ColecoesBench(TZelm &declaracao, const QString &arquivo)
        : TColecoesZelm(declaracao), m_declaracao(declaracao), m_codigos(arquivo)
    {
    }

    std::unique_ptr<IColecoesFonte> CriaColecoesFonte(TZelmAnexo &fonte) override
    {
        return std::make_unique<Fonte>(*this, fonte);
    }

private:
    class Fonte : public IColecoesFonte
    {
    public:
        Fonte(ColecoesBench &colecoes, TZelmAnexo &fonte) : m_colecoes(colecoes), m_fonte(fonte) {}
        TColecaoZelmItem &Itens() override
        {
            if (!m_itens)
                m_itens = std::make_unique<TColecaoZelmItem>(
                    m_colecoes.m_declaracao, m_fonte, m_colecoes.TransacaoColecoes(),
                    [this](TResumo &resumo) { m_colecoes.Resumos().SalvaResumo(resumo); });
            return *m_itens;
        }
        IBuscaCodigoRetencao &CodigosRetencao() override { return m_colecoes.m_codigos; }
        void LiberaItens() override { m_itens.reset(); }
        void LiberaCodigosRetencao() override {}

    private:
        ColecoesBench &m_colecoes;
        TZelmAnexo &m_fonte;
        std::unique_ptr<TColecaoZelmItem> m_itens;
    };

    TZelm &m_declaracao;
    CodigosDoBanco m_codigos;
};

// The item row n: a salary with official pension, tax withheld and the 13th.
void preencheItem(TZelmItem &item, int n)
{
    item.SetChave(QString());
    item.Beneficiario().SetNi(base(n) + TNi::CalculaDigitosCpf(base(n)));
    item.Beneficiario().Nome().SetTexto(QStringLiteral("BENEFICIÁRIO"));
    for (int mes = 1; mes <= TSerieMensal::Meses; ++mes) {
        item.Tributaveis().GetRendimento(mes).SetValor(Dinheiro::deInteiro(2000 + n % 1000));
        item.Tributaveis().GetDeducaoPO(mes).SetValor(Dinheiro::deInteiro(220));
        item.Tributaveis().GetImpostoRetido(mes).SetValor(Dinheiro::deCentavos(7550));
    }
}

// The same rows through the procedure alone, committing retaining after the
// save that brings the count above the collection's limit.
double lacoProcedimento(const QString &arquivo)
{
    Conexao conexao;
    conexao.conecta(arquivo, CredenciaisPrograma());
    Transacao transacao(conexao);
    QString marcas = QStringLiteral("?");
    for (int i = 1; i < 5 + 104 + 11; ++i)
        marcas += QStringLiteral(", ?");
    Comando comando(transacao, QStringLiteral("EXECUTE PROCEDURE INCLUI_ATU_ZELM_ITEM(%1)").arg(marcas));
    QElapsedTimer relogio;
    relogio.start();
    int contador = 0;
    for (int n = 1; n <= Linhas; ++n) {
        int i = 0;
        for (const QVariant &valor : {QVariant(2), QVariant(1), QVariant(), QVariant(), QVariant()})
            comando.defineParametro(i++, valor);
        for (int serie = 0; serie < 8; ++serie)
            for (int mes = 1; mes <= 13; ++mes) {
                double valor = 0;
                if (serie == 0)
                    valor = 2000 + n % 1000;
                else if (serie == 1 || serie == 2)
                    valor = 220;
                else if (serie == 6)
                    valor = 75.5;
                comando.defineParametro(i++, valor);
            }
        for (const QVariant &valor :
             {QVariant(1), QVariant(Codigo), QVariant(QStringLiteral("1")), QVariant(base(n)),
              QVariant(QStringLiteral("BENEFICIÁRIO")), QVariant(QString()), QVariant(QString()),
              QVariant(QString()), QVariant(QString()), QVariant(QDate(1899, 12, 30)),
              QVariant(QStringLiteral("T"))})
            comando.defineParametro(i++, valor);
        comando.executa();
        if (++contador > TColecaoZelmItem::LimiteLote) {
            contador = 0;
            transacao.confirmaRetendo();
        }
    }
    transacao.confirma();
    return relogio.elapsed() / 1000.0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacao(argc, argv);
    QTemporaryDir pasta;
    if (!pasta.isValid() || !QDir(pasta.path()).mkpath(QStringLiteral("DADOS"))) {
        std::fputs("bench_colecao_itens: pasta temporária não criada\n", stderr);
        return 1;
    }
    PastaPrograma::defineParaTestes(pasta.path());
    const QString modelo = QDir(QStringLiteral(ZELM_DADOS_BUILD)).filePath(QStringLiteral("ZELM2016PD.FDB"));
    QFile::copy(modelo, PastaPrograma::modelo());
    QFile(PastaPrograma::modelo()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    try {
        const QString arquivoLaco = QDir(PastaPrograma::dados()).filePath(QStringLiteral("LACO.FDB"));
        QFile::copy(PastaPrograma::modelo(), arquivoLaco);
        QFile(arquivoLaco).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const double segundosLaco = lacoProcedimento(arquivoLaco);

        TZelm declaracao;
        const QString cnpj =
            QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));
        declaracao.GetContribuinte().SetNi(cnpj);
        declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("DECLARANTE LTDA"));
        declaracao.SetAnoCalendario(Ano);
        declaracao.SetChave(QStringLiteral("1"));
        const QString nomeArquivo = QStringLiteral("ZELM2016") + cnpj + Ano + QStringLiteral(".FDB");
        declaracao.SetArquivo(nomeArquivo);
        const QString arquivo = QDir(PastaPrograma::dados()).filePath(nomeArquivo);
        InstalaFabricaColecoes(
            [&arquivo](TZelm &zelm) { return std::make_unique<ColecoesBench>(zelm, arquivo); });

        long memoriaGravacao10 = 0;
        QElapsedTimer relogio;
        relogio.start();
        {
            TColecaoZelmItem &itens = Itens(declaracao);
            itens.SetModoSequencial(true);
            itens.SetModoInterativo(false);
            TZelmItem item(declaracao, declaracao);
            item.CodigoRetencao().SetCodigo(Codigo);
            for (int n = 1; n <= Linhas; ++n) {
                preencheItem(item, n);
                itens.SalvaItem(item);
                if (n == Marco)
                    memoriaGravacao10 = picoMemoriaKb();
            }
            declaracao.LiberaColecoes();
        }
        const double segundosColecao = relogio.elapsed() / 1000.0;
        const long memoriaGravacao100 = picoMemoriaKb();

        relogio.restart();
        long memoriaLeitura10 = 0;
        int lidos = 0;
        {
            TColecaoZelmItem &itens = Itens(declaracao);
            itens.SetOrdem(TColecaoZelmItem::OrdemChave);
            itens.SetModoSequencial(true);
            TZelmItem item(declaracao, declaracao);
            itens.CarregaPrimeiro(item);
            while (!itens.EstaNoFim()) {
                if (++lidos == Marco)
                    memoriaLeitura10 = picoMemoriaKb();
                itens.CarregaProximo(item);
            }
            declaracao.LiberaColecoes();
        }
        const double segundosLeitura = relogio.elapsed() / 1000.0;
        const long memoriaLeitura100 = picoMemoriaKb();

        std::printf("laço do procedimento:  %d itens em %.2f s, %.0f itens/s\n", Linhas, segundosLaco,
                    Linhas / segundosLaco);
        std::printf("coleção, modo em lote: %d itens em %.2f s, %.0f itens/s\n", Linhas, segundosColecao,
                    Linhas / segundosColecao);
        std::printf("razão coleção/laço: %.2f (meta: até 1,5)\n", segundosColecao / segundosLaco);
        std::printf("leitura sequencial:    %d itens em %.2f s, %.0f itens/s\n", lidos, segundosLeitura,
                    lidos / segundosLeitura);
        std::printf("pico de memória (kB): gravação %ld em 10.000, %ld em 100.000; leitura %ld em 10.000, "
                    "%ld em 100.000\n",
                    memoriaGravacao10, memoriaGravacao100, memoriaLeitura10, memoriaLeitura100);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_colecao_itens: %s\n", erro.what());
        return 1;
    }
    return 0;
}
