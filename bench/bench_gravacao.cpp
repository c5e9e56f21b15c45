// Writing the delivery file of a declaration with 100,000 person
// beneficiaries (a salary with official pension and tax withheld in every
// month), beside a plain sequential read of the same item rows. Prints both
// times and their ratio, in wall-clock time and in the process's processor
// time (steadier when the machine is busy with other work).

#include "delivery/Gravacao.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>
#include <ctime>

namespace {
constexpr int Beneficiarios = 100'000;

// Wall-clock and processor seconds since it started.
class Cronometro
{
public:
    Cronometro() : m_inicioCpu(std::clock()) { m_parede.start(); }
    double parede() const { return m_parede.elapsed() / 1000.0; }
    double cpu() const { return static_cast<double>(std::clock() - m_inicioCpu) / CLOCKS_PER_SEC; }

private:
    QElapsedTimer m_parede;
    std::clock_t m_inicioCpu;
};

struct Tempo
{
    double parede = 0;
    double cpu = 0;
};
const QStringList Meses{QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"),
                        QStringLiteral("ABR"), QStringLiteral("MAI"), QStringLiteral("JUN"),
                        QStringLiteral("JUL"), QStringLiteral("AGO"), QStringLiteral("SET"),
                        QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ"),
                        QStringLiteral("13")};

QString colunas(const QString &serie)
{
    QStringList nomes;
    for (const QString &mes : Meses)
        nomes << QStringLiteral("VL_%1_%2").arg(serie, mes);
    return nomes.join(QStringLiteral(", "));
}

QString marcas(int quantidade)
{
    QStringList interrogacoes;
    for (int i = 0; i < quantidade; ++i)
        interrogacoes << QStringLiteral("?");
    return interrogacoes.join(QStringLiteral(", "));
}

// The declaration's own row and its items, committed.
void preenche(const QString &arquivo)
{
    Conexao conexao;
    conexao.conecta(arquivo, CredenciaisPrograma());
    Transacao transacao(conexao);
    Comando declaracao(
        transacao, QStringLiteral("INSERT INTO ZELMS (ZELM_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, "
                                  "IN_NATUREZADECLAR, IN_RETIFIC, IN_ENCERRA, RESP_NO_CNPJ, RESP_PF, "
                                  "IN_ADM_FC, IN_ADVOGADO, IN_PLANOSAUDE, IN_SERVICONOTARIAL, IN_COPA, "
                                  "IN_OLIMPIADA, IN_REMESSA, IN_OSTENSIVO, DATA_EVENTO, TIPO_EVENTO, "
                                  "NM_RESP, ED_DDD, ED_TELEFONE, ED_RAMAL, ED_FAX, ED_EMAIL) VALUES "
                                  "(1, '2', ?, '2015', ?, 0, 'O', '0', ?, ?, 0, 0, 0, 0, 0, 0, 'N', 'N', "
                                  "?, 0, ?, '61', '33334444', '', '', 'RESP@EXEMPLO.COM.BR')"));
    declaracao.defineParametro(0, QStringLiteral("112223330001"));
    declaracao.defineParametro(1, QStringLiteral("DECLARANTE LTDA"));
    declaracao.defineParametro(2, QStringLiteral("987654321"));
    declaracao.defineParametro(3, QStringLiteral("123456789"));
    declaracao.defineParametro(4, QDate(1899, 12, 30));
    declaracao.defineParametro(5, QStringLiteral("JOSE DA SILVA"));
    declaracao.executa();

    Comando beneficiario(transacao,
                         QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                                        "VALUES ('1', ?, ?)"));
    Comando item(transacao,
                 QStringLiteral("INSERT INTO ZELM_ITENS (E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                                "E_NR_PF_PJ, %1, %2, %3) VALUES (1, '0561', '1', ?, %4)")
                     .arg(colunas(QStringLiteral("RENDIME")), colunas(QStringLiteral("DEDUCAO_PO")),
                          colunas(QStringLiteral("RETIDO")), marcas(3 * 13)));
    for (int n = 0; n < Beneficiarios; ++n) {
        const QString ni = QString::number(100'000'000 + n * 7919 % 900'000'000);
        beneficiario.defineParametro(0, ni);
        beneficiario.defineParametro(1, QStringLiteral("BENEFICIÁRIO %1").arg(n));
        beneficiario.executa();
        item.defineParametro(0, ni);
        for (int mes = 0; mes < 13; ++mes) {
            item.defineParametro(1 + mes, 2000.0 + n % 1000 + 0.37);
            item.defineParametro(14 + mes, 220.0);
            item.defineParametro(27 + mes, 75.5);
        }
        item.executa();
    }
    transacao.confirma();
}

// Every column of every item row read once, in key order.
Tempo leitura(const QString &arquivo)
{
    const Cronometro relogio;
    Conexao conexao;
    conexao.conecta(arquivo, CredenciaisPrograma());
    Transacao transacao(conexao);
    Comando comando(transacao, QStringLiteral("SELECT * FROM ZELM_ITENS ORDER BY ZELM_ITEM_DK"));
    int64_t linhas = 0;
    int64_t soma = 0;
    for (comando.abre(); comando.proximo(); ++linhas)
        for (int coluna = 0; coluna < comando.quantidadeColunas(); ++coluna)
            soma += comando.valor(coluna).isNull() ? 0 : 1;
    const Tempo tempo{relogio.parede(), relogio.cpu()};
    std::printf("leitura: %lld linhas, %lld valores\n", static_cast<long long>(linhas),
                static_cast<long long>(soma));
    return tempo;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacao(argc, argv);
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        std::fputs("bench_gravacao: pasta temporária não criada\n", stderr);
        return 1;
    }
    const QString modelo = QDir(QStringLiteral(ZELM_DADOS_BUILD)).filePath(QStringLiteral("ZELM2016PD.FDB"));
    const QString arquivo = pasta.filePath(QStringLiteral("DECLARACAO.FDB"));
    if (!QFile::copy(modelo, arquivo)) {
        std::fputs("bench_gravacao: modelo não copiado\n", stderr);
        return 1;
    }
    QFile(arquivo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    try {
        preenche(arquivo);
        const Tempo tempoLeitura = leitura(arquivo);

        TParametrosGravacao parametros;
        parametros.arquivoBanco = arquivo;
        parametros.anoConsulta = QStringLiteral("2015");
        parametros.anoCalendario = QStringLiteral("2015");
        parametros.tipoDeclaracao = QStringLiteral("O");
        parametros.uf = QStringLiteral("DF");
        parametros.maximoProgresso = Beneficiarios;
        TfoGravacao gravacao(parametros, {});
        QString caminho = pasta.filePath(QStringLiteral("DECLARACAO.dec"));
        const Cronometro relogio;
        const uint16_t resultado = gravacao.GravaDeclaracao(caminho);
        const Tempo tempoGravacao{relogio.parede(), relogio.cpu()};
        if (resultado != TfoGravacao::Gravado) {
            std::fprintf(stderr, "bench_gravacao: resultado %u %s\n", resultado,
                         qPrintable(gravacao.MensagemErro()));
            return 1;
        }
        std::printf("gravação: %lld beneficiários, %lld bytes em %.2f s (processador %.2f s)\n",
                    static_cast<long long>(gravacao.ValoresEnvelope().quantidadePF),
                    static_cast<long long>(QFileInfo(caminho).size()), tempoGravacao.parede,
                    tempoGravacao.cpu);
        std::printf("leitura sequencial das mesmas linhas: %.2f s (processador %.2f s)\n",
                    tempoLeitura.parede, tempoLeitura.cpu);
        std::printf("razão gravação/leitura: %.2f, no processador %.2f (meta: até 2)\n",
                    tempoGravacao.parede / tempoLeitura.parede, tempoGravacao.cpu / tempoLeitura.cpu);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_gravacao: %s\n", erro.what());
        return 1;
    }
    return 0;
}
