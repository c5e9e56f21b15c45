// The full check of the payments-abroad sheet as the pending-items walk runs
// it (every beneficiary and every payment through the records' checks, the
// payments read beneficiary by beneficiary), against a plain sequential raw
// read of the same rows. A hundred payments under each beneficiary; each run
// in a child process of its own, so that its peak resident memory is the
// run's alone, at a tenth of the payments and at all of them.

#include "DeclaracaoBench.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "store/Colecao.h"
#include "store/CredenciaisPrograma.h"
#include "store/VerificaAnexos.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {
using namespace DeclaracaoBench;

const QString ArgVerifica = QStringLiteral("--verifica");
const QString ArgPiso = QStringLiteral("--piso");
constexpr int PagamentosPorBeneficiario = 100;

// The declaration of a size: its declarant and file are its own.
QString arquivoDe(TZelm &declaracao, int pagamentos)
{
    preparaDeclaracao(declaracao, pagamentos);
    declaracao.SetArquivo(TColecaoZelm::NomeArquivo(declaracao));
    return QDir(PastaPrograma::dados()).filePath(declaracao.GetArquivo());
}

QVariant executa(Comando &comando, const QVariantList &valores)
{
    for (int i = 0; i < valores.size(); ++i)
        comando.defineParametro(i, valores.at(i));
    comando.executa();
    return comando.quantidadeColunas() > 0 ? comando.valor(0) : QVariant();
}

// People in Argentina without a CPF, each paid rent a hundred times in the
// year, with tax withheld: records that pass every check.
void cria(int pagamentos)
{
    {
        TColecaoZelm catalogo;
        TZelm declaracao;
        preparaDeclaracao(declaracao, pagamentos);
        catalogo.IncluiDeclaracao(declaracao);
        declaracao.LiberaColecoes();
    }
    TZelm declaracao;
    Conexao conexao;
    conexao.conecta(arquivoDe(declaracao, pagamentos), CredenciaisPrograma());
    Transacao transacao(conexao);
    Comando remessa(transacao,
                    QStringLiteral("EXECUTE PROCEDURE INCLUI_REMESSA(?, 63, '1', 'N', 'N', '0', NULL, ?, "
                                   "NULL, 'AVENIDA CORRIENTES', '1234', NULL, 'CENTRO', '1043', "
                                   "'BUENOS AIRES', NULL, 'CAPITAL FEDERAL')"));
    Comando valor(transacao,
                  QStringLiteral("EXECUTE PROCEDURE INCLUI_VL_REMESSA(?, '0473', 100, 10, ?, ?, ?)"));
    int chave = 0;
    for (int n = 0; n < pagamentos; ++n) {
        const int beneficiario = n / PagamentosPorBeneficiario;
        if (n % PagamentosPorBeneficiario == 0)
            chave = executa(remessa, {QStringLiteral("NIF%1").arg(beneficiario),
                                      QStringLiteral("BENEFICIARIO NUMERO %1").arg(beneficiario)})
                        .toInt();
        executa(valor, {QDate(2015, 1 + n % 12, 1 + n % 28), 1000.0 + n % 100, 150.25, chave});
    }
    transacao.confirma();
}

// One run in this process: the walk's payments-abroad part or the raw read.
// Prints the rows seen, the seconds and the peak resident memory.
int executaFilho(const QString &modo, const QString &pasta, int pagamentos)
{
    PastaPrograma::defineParaTestes(pasta);
    InstalaColecoesZelm();
    TZelm declaracao;
    const QString arquivo = arquivoDe(declaracao, pagamentos);
    declaracao.SetChave(QStringLiteral("1"));
    declaracao.SetRemessa(true);
    Relato::Filho filho;
    if (modo == ArgPiso) {
        const Credenciais credenciais = CredenciaisPrograma();
        const PisoFirebird::Login login{credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()};
        // Both reads on one attachment made before the clock, as the walk
        // has its file attached before its own.
        PisoFirebird::Anexo anexo(arquivo, login);
        Relato::zeraPico();
        const PisoFirebird::Leitura beneficiarios = anexo.le(QByteArrayLiteral("SELECT * FROM TB_REMESSA"));
        const PisoFirebird::Leitura valores = anexo.le(QByteArrayLiteral("SELECT * FROM TB_VALOR_REMESSA"));
        filho.vistos = beneficiarios.linhas + valores.linhas;
        filho.segundos = beneficiarios.segundos + valores.segundos;
    } else {
        // The attach is start-up work, outside the clock as in the floor.
        TVerificaAnexosZelm anexos(declaracao);
        TErros lista(true);
        declaracao.SetErros(&lista);
        QuadroContador quadro;
        int32_t vistos = 0;
        Relato::zeraPico();
        QElapsedTimer relogio;
        relogio.start();
        declaracao.VerificaRemessas(lista, quadro, vistos, anexos);
        filho.segundos = relogio.elapsed() / 1000.0;
        declaracao.SetErros(nullptr);
        filho.vistos = vistos;
        if (quadro.NumErros() != 0) {
            std::fprintf(stderr, "bench_remessa: a verificação achou %d erros\n", quadro.NumErros());
            return 1;
        }
    }
    declaracao.LiberaColecoes();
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
        if (!pasta.isValid() || !preparaPasta(pasta.path(), ZELM_DADOS_BUILD)) {
            std::fputs("bench_remessa: pasta temporária não criada\n", stderr);
            return 1;
        }
        InstalaColecoesZelm();
        const int pagamentos = Relato::linhas(100'000);
        const int decimo = qMax(PagamentosPorBeneficiario, pagamentos / 10);
        for (const int tamanho : {decimo, pagamentos})
            cria(tamanho);
        TColecao::LiberaConexoes();

        const auto filho = [&](const QString &modo, int tamanho) {
            return [&pasta, modo, tamanho] {
                return Relato::executaFilho({modo, pasta.path(), QString::number(tamanho)});
            };
        };
        Relato::Par pares[2];
        const int tamanhos[2] = {decimo, pagamentos};
        for (int i = 0; i < 2; ++i) {
            pares[i] = Relato::intercala(filho(ArgPiso, tamanhos[i]), filho(ArgVerifica, tamanhos[i]));
            const int beneficiarios = tamanhos[i] / PagamentosPorBeneficiario;
            if (pares[i].piso.vistos != tamanhos[i] + beneficiarios)
                std::fprintf(stderr, "bench_remessa: a leitura bruta viu %d linhas\n", pares[i].piso.vistos);
            Relato::compara(
                QStringLiteral("verificação de pagamentos ao exterior"),
                QStringLiteral("%1 pagamentos").arg(tamanhos[i]),
                QStringLiteral("a verificação completa de %1 pagamentos sob %2 beneficiários no exterior (%3 "
                               "registros vistos); piso: SELECT * FROM TB_REMESSA e SELECT * FROM "
                               "TB_VALOR_REMESSA pela interface bruta")
                    .arg(tamanhos[i])
                    .arg(beneficiarios)
                    .arg(pares[i].caminho.vistos),
                pares[i], 2.0);
        }
        Relato::memoria(
            QStringLiteral("memória da verificação de pagamentos ao exterior"),
            QStringLiteral("pico de memória do trabalho com %1 pagamentos menos o pico com %2, cada um no "
                           "seu processo; piso: a mesma diferença das leituras brutas")
                .arg(pagamentos)
                .arg(decimo),
            static_cast<double>(pares[1].caminho.picoKb - pares[0].caminho.picoKb) / 1024.0,
            static_cast<double>(pares[1].piso.picoKb - pares[0].piso.picoKb) / 1024.0, 10.0);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_remessa: %s\n", erro.what());
        return 1;
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_remessa: %s\n", erro.what());
        return 1;
    }
    return 0;
}
