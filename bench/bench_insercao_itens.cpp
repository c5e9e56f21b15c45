// Inserting items: 100,000 rows through INCLUI_ATU_ZELM_ITEM (the path of
// the bulk import, which also keeps each beneficiary's name) beside the same
// rows through a plain prepared INSERT, each on its own copy of the
// template, committing every 50,000 rows. Prints both rates and their ratio.

#include "store/CredenciaisPrograma.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>
#include <functional>

namespace {
constexpr int Linhas = 100'000;
constexpr int LinhasPorConfirmacao = 50'000;
const QStringList Series{QStringLiteral("RENDIME"),    QStringLiteral("DEDUCAO"),
                         QStringLiteral("DEDUCAO_PO"), QStringLiteral("DEDUCAO_PP"),
                         QStringLiteral("DEDUCAO_DP"), QStringLiteral("DEDUCAO_PA"),
                         QStringLiteral("RETIDO"),     QStringLiteral("MOLESTIA")};
const QStringList Meses{QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"),
                        QStringLiteral("ABR"), QStringLiteral("MAI"), QStringLiteral("JUN"),
                        QStringLiteral("JUL"), QStringLiteral("AGO"), QStringLiteral("SET"),
                        QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ"),
                        QStringLiteral("13")};

QStringList colunasValores()
{
    QStringList colunas;
    for (const QString &serie : Series)
        for (const QString &mes : Meses)
            colunas << QStringLiteral("VL_%1_%2").arg(serie, mes);
    return colunas;
}

QString marcas(qsizetype quantidade)
{
    QStringList interrogacoes;
    for (qsizetype i = 0; i < quantidade; ++i)
        interrogacoes << QStringLiteral("?");
    return interrogacoes.join(QStringLiteral(", "));
}

// The 104 amounts of row n: a salary with official pension, tax withheld
// and the 13th; the other series empty.
QVariantList valores(int n)
{
    QVariantList lista;
    for (const QString &serie : Series) {
        for (int mes = 0; mes < Meses.size(); ++mes) {
            double valor = 0;
            if (serie == QStringLiteral("RENDIME"))
                valor = 2000 + n % 1000;
            else if (serie == QStringLiteral("DEDUCAO") || serie == QStringLiteral("DEDUCAO_PO"))
                valor = 220;
            else if (serie == QStringLiteral("RETIDO"))
                valor = 75.5;
            lista << (mes == 12 && serie == QStringLiteral("MOLESTIA") ? 0.0 : valor);
        }
    }
    return lista;
}

QString ni(int n)
{
    return QString::number(100'000'000 + n);
}

QString nome(int n)
{
    return QStringLiteral("BENEFICIÁRIO %1").arg(n);
}

// Runs `linha` for every row on a fresh copy of the template; the seconds taken.
double mede(const QString &modelo, const QString &arquivo, const QString &sql,
            const std::function<QVariantList(int)> &linha)
{
    QFile::remove(arquivo);
    if (!QFile::copy(modelo, arquivo))
        throw ErroBanco(QStringLiteral("Não foi possível copiar %1.").arg(modelo));
    QFile(arquivo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Conexao conexao;
    conexao.conecta(arquivo, CredenciaisPrograma());
    Transacao transacao(conexao);
    Comando comando(transacao, sql);

    QElapsedTimer relogio;
    relogio.start();
    for (int n = 0; n < Linhas; ++n) {
        const QVariantList entradas = linha(n);
        for (int i = 0; i < entradas.size(); ++i)
            comando.defineParametro(i, entradas[i]);
        comando.executa();
        if ((n + 1) % LinhasPorConfirmacao == 0)
            transacao.confirmaRetendo();
    }
    transacao.confirma();
    return relogio.elapsed() / 1000.0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacao(argc, argv);
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        std::fputs("bench_insercao_itens: pasta temporária não criada\n", stderr);
        return 1;
    }
    const QString modelo = QDir(QStringLiteral(ZELM_DADOS_BUILD)).filePath(QStringLiteral("ZELM2016PD.FDB"));
    const QStringList colunas = colunasValores();

    const QString procedimento =
        QStringLiteral("EXECUTE PROCEDURE INCLUI_ATU_ZELM_ITEM(%1)").arg(marcas(5 + colunas.size() + 11));
    const QString insercao =
        QStringLiteral(
            "INSERT INTO ZELM_ITENS (E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, %1, E_PROCESSO, "
            "E_VARA, E_MUNICIPIO, IN_MOLESTIA, DATA_LAUDO, DEDUCAO_ESPECIALIZADA) VALUES (%2)")
            .arg(colunas.join(QStringLiteral(", ")), marcas(4 + colunas.size() + 6));
    const QVariantList fim{QString(),           QString(),  QString(),
                           QStringLiteral("N"), QVariant(), QStringLiteral("T")};

    try {
        const double segundosProcedimento =
            mede(modelo, pasta.filePath(QStringLiteral("PROCEDIMENTO.FDB")), procedimento, [&](int n) {
                return QVariantList{2, 0, QVariant(), QVariant(), QVariant()} + valores(n) +
                       QVariantList{1, QStringLiteral("0561"), QStringLiteral("1"), ni(n), nome(n)} + fim;
            });
        const double segundosInsert =
            mede(modelo, pasta.filePath(QStringLiteral("INSERT.FDB")), insercao, [&](int n) {
                return QVariantList{1, QStringLiteral("0561"), QStringLiteral("1"), ni(n)} + valores(n) + fim;
            });
        const double taxaProcedimento = Linhas / segundosProcedimento;
        const double taxaInsert = Linhas / segundosInsert;
        std::printf("INCLUI_ATU_ZELM_ITEM: %d linhas em %.2f s, %.0f linhas/s\n", Linhas,
                    segundosProcedimento, taxaProcedimento);
        std::printf("INSERT preparado:     %d linhas em %.2f s, %.0f linhas/s\n", Linhas, segundosInsert,
                    taxaInsert);
        std::printf("razão INSERT/procedimento: %.2f (meta: até 2)\n", taxaInsert / taxaProcedimento);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_insercao_itens: %s\n", erro.what());
        return 1;
    }
    return 0;
}
