// Writing item rows: the same 115-column rows into ZELM_ITENS through the
// engine's raw interface (the floor), through a prepared INSERT of our
// statement layer and through INCLUI_ATU_ZELM_ITEM (the path of the bulk
// import, which also keeps each beneficiary's name), each run on a fresh
// copy of the template, committing every 50,000 rows. Each of our paths
// runs alternately with the floor.

#include "LinhaItem.h"
#include "PisoFirebird.h"
#include "Relato.h"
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

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {
// The floor receives this same interval, so both sides of a comparison pay for the same number of
// commits.
constexpr int LinhasPorConfirmacao = 50'000;
using namespace LinhaItem;

// Throws when the template cannot be copied, which ends the whole bench through the handlers in
// main.
QString copiaModelo(const QString &modelo, const QString &arquivo)
{
    // QFile::copy does not overwrite, and repeated runs of one path reuse the same file name, so
    // the previous run's database has to go first.
    QFile::remove(arquivo);
    if (!QFile::copy(modelo, arquivo))
        throw std::runtime_error("modelo não copiado");
    // The copy takes over the template's permissions, and a read-only template would give a
    // database that cannot take the inserts.
    QFile(arquivo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return arquivo;
}

// Runs `linha` for every row through our layer; the seconds taken.
double mede(const QString &arquivo, const QString &sql, int linhas,
            const std::function<void(int, Comando &)> &linha)
{
    // Declaration order matters: the statement is destroyed before its transaction, and the
    // transaction before its connection.
    Conexao conexao;
    conexao.conecta(arquivo, CredenciaisPrograma());
    Transacao transacao(conexao);
    QElapsedTimer relogio;
    // Connecting stays out of the time, while setting up the statement counts in it.
    relogio.start();
    Comando comando(transacao, sql);
    for (int n = 0; n < linhas; ++n) {
        linha(n, comando);
        comando.executa();
        // With 120,000 rows this commits after n = 49,999 and n = 99,999. The same statement goes
        // on executing afterwards, so the commit has to leave the transaction usable.
        if ((n + 1) % LinhasPorConfirmacao == 0)
            transacao.confirmaRetendo();
    }
    // Stores the rows after the last full block, 20,000 of 120,000, and still counts in the time.
    transacao.confirmaRetendo();
    const double segundos = relogio.elapsed() / 1000.0;
    transacao.confirma();
    return segundos;
}

// The item columns from E_FONTE_DK to DEDUCAO_ESPECIALIZADA from `inicio`.
void linhaItem(int n, Comando &comando, int inicio)
{
    // Fills 4 + Series × Meses consecutive parameters. The caller resumes at 4 + Valores, so
    // Valores has to equal Series × Meses.
    int i = inicio;
    comando.defineInteiro(i++, 1);
    comando.defineTexto(i++, QStringLiteral("0561"));
    comando.defineTexto(i++, QStringLiteral("1"));
    // Gives each row its own nine-digit number: row 7 becomes 100000007.
    comando.defineTexto(i++, QString::number(100'000'000 + n));
    for (int serie = 0; serie < Series; ++serie)
        for (int mes = 0; mes < Meses; ++mes)
            comando.defineReal(i++, valor(n, serie, mes));
}

// Fills the six closing parameters from index `i`, which both the INSERT and the procedure take in
// this same order.
void fimItem(Comando &comando, int i)
{
    for (int k = 0; k < 3; ++k)
        comando.defineTexto(i++, QString());
    comando.defineTexto(i++, QStringLiteral("N"));
    comando.defineNulo(i++);
    comando.defineTexto(i, QStringLiteral("T"));
}
// The parameters of INCLUI_ATU_ZELM_ITEM for the item row n: a new item,
// without duplicate control, with its beneficiary's name.
void linhaProcedimento(int n, Comando &comando)
{
    // Five leading parameters that the plain INSERT does not have; the amounts start right after
    // them, at index 5.
    comando.defineInteiro(0, 2);
    comando.defineInteiro(1, 0);
    for (int i = 2; i < 5; ++i)
        comando.defineNulo(i);
    // Here the amounts come before the item's identification, the reverse of linhaItem, so that
    // function cannot be reused.
    int i = 5;
    for (int serie = 0; serie < Series; ++serie)
        for (int mes = 0; mes < Meses; ++mes)
            comando.defineReal(i++, valor(n, serie, mes));
    comando.defineInteiro(i++, 1);
    comando.defineTexto(i++, QStringLiteral("0561"));
    comando.defineTexto(i++, QStringLiteral("1"));
    comando.defineTexto(i++, QString::number(100'000'000 + n));
    // The name differs in each row, so no two items of a run share one.
    comando.defineTexto(i++, QStringLiteral("BENEFICIÁRIO %1").arg(n));
    // `i` is now 5 + Valores + 5, leaving exactly the six parameters that fimItem sets.
    fimItem(comando, i);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacao(argc, argv);
    const int linhas = Relato::linhas(100'000);
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        std::fputs("bench_insercao_itens: pasta temporária não criada\n", stderr);
        return 1;
    }
    const QString modelo = QDir(QStringLiteral(ZELM_DADOS_BUILD)).filePath(QStringLiteral("ZELM2016PD.FDB"));
    const QString insercao = LinhaItem::insercao();
    // The marks are counted in the order linhaProcedimento fills them: five leading, the amounts,
    // five of identification and name, six closing. Changing one side requires changing the other.
    const QString procedimento =
        QStringLiteral("EXECUTE PROCEDURE INCLUI_ATU_ZELM_ITEM(%1)").arg(marcas(5 + Valores + 5 + 6));

    try {
        const Credenciais credenciais = CredenciaisPrograma();
        const PisoFirebird::Login login{credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()};
        // Each run gets a fresh copy of the template, made outside its clock.
        const auto arquivo = [&](const char *nome) {
            return copiaModelo(modelo, pasta.filePath(QStringLiteral("%1.FDB").arg(QLatin1String(nome))));
        };
        // The final 0 is the peak memory, which this bench does not measure.
        const auto piso = [&]() -> Relato::Filho {
            const QString destino = arquivo("PISO");
            return {linhas,
                    PisoFirebird::executa(destino, login, insercao.toLatin1(), linhas, LinhasPorConfirmacao,
                                          preencheBruta),
                    0};
        };
        const auto insert = [&]() -> Relato::Filho {
            const QString destino = arquivo("INSERT");
            return {linhas,
                    mede(destino, insercao, linhas,
                         [](int n, Comando &comando) {
                             linhaItem(n, comando, 0);
                             fimItem(comando, 4 + Valores);
                         }),
                    0};
        };
        const auto laco = [&]() -> Relato::Filho {
            const QString destino = arquivo("PROCEDIMENTO");
            return {linhas, mede(destino, procedimento, linhas, linhaProcedimento), 0};
        };
        const QString tamanho = QStringLiteral("%1 linhas").arg(linhas);
        Relato::compara(QStringLiteral("INSERT de itens pela camada"), tamanho,
                        QStringLiteral("%1 linhas de ZELM_ITENS por um INSERT preparado de Comando; piso: o "
                                       "mesmo INSERT pela interface do Firebird")
                            .arg(linhas),
                        Relato::intercala(piso, insert), 1.2);
        // The floor is run again for this pair instead of reusing the earlier times, so both sides
        // alternate under the same conditions.
        Relato::compara(QStringLiteral("laço de INCLUI_ATU_ZELM_ITEM"), tamanho,
                        QStringLiteral("%1 itens pelo procedimento de inclusão (guarda também o nome do "
                                       "beneficiário); piso: o INSERT bruto acima")
                            .arg(linhas),
                        Relato::intercala(piso, laco), 2.0);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_insercao_itens: %s\n", erro.what());
        return 1;
    } catch (const std::exception &erro) {
        // Also receives the failed copy thrown by copiaModelo.
        std::fprintf(stderr, "bench_insercao_itens: %s\n", erro.what());
        return 1;
    }
    return 0;
}
