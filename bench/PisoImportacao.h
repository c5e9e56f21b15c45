#pragma once

// The engine's floor of importing a declaration file (ArquivoLeiaute.h):
// what the import leaves behind done by the least work of the raw
// interface. The declaration file made from the template, its row stored
// in the catalogue, the beneficiary row and the item of every beneficiary
// in turn in one read-committed transaction committing as the import does,
// and the aggregate its summary rows hold read over the items. The same
// file imported again over the declaration that holds it, each stored item
// replaced: every item found by its beneficiary, source and code and
// rewritten in one statement, the name rewritten only where it differs.

#include "ArquivoLeiaute.h"
#include "LinhaItem.h"
#include "PisoFirebird.h"
#include "Relato.h"
#include "store/CredenciaisPrograma.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

namespace PisoImportacao {
// A commit every this many groups, as the import pass makes them.
constexpr int GruposPorConfirmacao = 5002;
// Every beneficiary's name in the file.
constexpr char NomeDoArquivo[] = "BENEFICIARIO DA SILVA";

// `pasta` made anew as a program folder holding writable copies of
// `bancos` from `origem`.
inline QString copiaBancos(const QDir &origem, const QStringList &bancos, const QString &pasta)
{
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta + QStringLiteral("/DADOS"));
    for (const QString &banco : bancos) {
        const QString destino = pasta + QStringLiteral("/DADOS/") + banco;
        QFile::copy(origem.filePath(banco), destino);
        QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return pasta;
}

// A program folder of its own for each run, with fresh databases.
inline QString preparaPrograma(const QString &pasta, const char *dadosBuild)
{
    return copiaBancos(QDir(QString::fromUtf8(dadosBuild)),
                       {QStringLiteral("ZELM.FDB"), QStringLiteral("ZELM2016PD.FDB")}, pasta);
}

// A program folder of its own for each run, copied from `origem`, whose
// declaration already holds the file.
inline QString copiaPrograma(const QString &origem, const QString &pasta)
{
    const QDir dados(origem + QStringLiteral("/DADOS"));
    return copiaBancos(dados, dados.entryList({QStringLiteral("*.FDB")}, QDir::Files), pasta);
}

// Each source's count of items and sums of income, deductions and tax
// withheld over the thirteen months: what the summary rows hold.
inline QByteArray agregadoDosResumos()
{
    static const char *const meses[LinhaItem::Meses] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                                                        "AGO", "SET", "OUT", "NOV", "DEZ", "13"};
    QStringList somas;
    for (const char *serie : {"RENDIME", "DEDUCAO", "RETIDO"}) {
        QStringList termos;
        for (const char *mes : meses)
            termos << QStringLiteral("VL_%1_%2").arg(QLatin1String(serie), QLatin1String(mes));
        somas << QStringLiteral("SUM(%1)").arg(termos.join(QStringLiteral(" + ")));
    }
    return QStringLiteral("SELECT E_FONTE_DK, COUNT(*), %1 FROM ZELM_ITENS GROUP BY E_FONTE_DK")
        .arg(somas.join(QStringLiteral(", ")))
        .toLatin1();
}

// The item's beneficiary, source and code, from `i` on.
inline void preencheIdentidade(int n, PisoFirebird::Linha &linha, unsigned &i)
{
    linha.inteiro(i++, 1);
    linha.texto(i++, "0561");
    linha.texto(i++, "1");
    linha.texto(i++, BaseCpf(n).toLatin1());
}

// The item's amounts as the file gives them and its six closing columns,
// from `i` on.
inline void preencheValores(PisoFirebird::Linha &linha, unsigned &i)
{
    for (int serie = 0; serie < LinhaItem::Series; ++serie)
        for (int mes = 0; mes < LinhaItem::Meses; ++mes)
            linha.real(i++, (mes < 2 && serie == 0) ? 1000.0 : (mes < 2 && serie == 6) ? 10.0 : 0.0);
    linha.nulo(i++);
    linha.nulo(i++);
    linha.nulo(i++);
    linha.texto(i++, "N");
    linha.nulo(i++);
    linha.nulo(i++);
}

// The stored item found by its beneficiary, source and code and its amounts
// and closing columns rewritten, in one statement: the amounts first, the
// four keys last.
inline QString substituicao()
{
    QStringList colunas = LinhaItem::colunasValores().split(QStringLiteral(", "));
    colunas << QStringLiteral("E_PROCESSO") << QStringLiteral("E_VARA") << QStringLiteral("E_MUNICIPIO")
            << QStringLiteral("IN_MOLESTIA") << QStringLiteral("DATA_LAUDO")
            << QStringLiteral("DEDUCAO_ESPECIALIZADA");
    return QStringLiteral("UPDATE ZELM_ITENS SET %1 = ? WHERE E_FONTE_DK = ? AND TRIB_TRIBU = ? "
                          "AND E_IN_PF_PJ = ? AND E_NR_PF_PJ = ?")
        .arg(colunas.join(QStringLiteral(" = ?, ")));
}

// The aggregate of the summary rows read over the items, added to the
// floor's seconds.
inline Relato::Filho comResumos(const QString &arquivo, const PisoFirebird::Login &login, int linhas,
                                double segundos)
{
    const PisoFirebird::Leitura resumos = PisoFirebird::le(arquivo, login, agregadoDosResumos());
    if (resumos.linhas != 1)
        return {};
    Relato::Filho filho;
    filho.vistos = linhas;
    filho.segundos = segundos + resumos.segundos;
    filho.picoKb = Relato::picoMemoriaKb();
    return filho;
}

// The floor in `programa`'s folder for a file of `linhas` lines; with
// `caminho`, the file is read first by its least work (PercorreCampos),
// for the end-to-end figure. Each attach is start-up work, outside the
// clock, as PisoFirebird has it.
inline Relato::Filho importa(int linhas, const QString &programa, const QString &caminho)
{
    const QString dados = programa + QStringLiteral("/DADOS/");
    const QString arquivo = dados + QStringLiteral("PISO.FDB");
    const Credenciais credenciais = CredenciaisPrograma();
    const PisoFirebird::Login login{credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()};
    Relato::zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    if (!caminho.isEmpty())
        linhas = PercorreCampos(caminho).linhas;
    if (!QFile::copy(dados + QStringLiteral("ZELM2016PD.FDB"), arquivo))
        return {};
    QFile(arquivo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    double segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    segundos += PisoFirebird::executa(
        dados + QStringLiteral("ZELM.FDB"), login,
        "INSERT INTO ZELMS (ZELM_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, IN_NATUREZADECLAR, ARQUIVO) "
        "VALUES (0, '2', '112223330001', '2015', 'EMPRESA LTDA', 0, ?)",
        1, 1, [](int, PisoFirebird::Linha &linha) { linha.texto(0, "PISO.FDB"); });
    const int beneficiarios = BeneficiariosDoArquivo(linhas);
    const PisoFirebird::Insercao nome{
        "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', ?, ?)",
        [](int n, PisoFirebird::Linha &linha) {
            linha.texto(0, BaseCpf(n).toLatin1());
            linha.texto(1, NomeDoArquivo);
        }};
    const PisoFirebird::Insercao item{LinhaItem::insercao().toLatin1(),
                                      [](int n, PisoFirebird::Linha &linha) {
                                          unsigned i = 0;
                                          preencheIdentidade(n, linha, i);
                                          preencheValores(linha, i);
                                      }};
    segundos +=
        PisoFirebird::executaEmTurnos(arquivo, login, {nome, item}, beneficiarios, GruposPorConfirmacao);
    return comResumos(arquivo, login, linhas, segundos);
}

// The floor of importing the `beneficiarios` of a file again over
// `programa`'s declaration, which already holds them, replacing every
// stored item; with `caminho`, the file is read first as in importa.
inline Relato::Filho reimporta(int beneficiarios, const QString &programa, const QString &caminho)
{
    const QDir dados(programa + QStringLiteral("/DADOS"));
    const QStringList declaracoes = dados.entryList({QStringLiteral("ZELM2016*.FDB")}, QDir::Files);
    QString arquivo;
    for (const QString &nome : declaracoes)
        if (nome != QLatin1String("ZELM2016PD.FDB"))
            arquivo = dados.filePath(nome);
    if (arquivo.isEmpty())
        return {};
    const Credenciais credenciais = CredenciaisPrograma();
    const PisoFirebird::Login login{credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()};
    Relato::zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    const int linhas = caminho.isEmpty() ? beneficiarios : PercorreCampos(caminho).linhas;
    const double segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    const PisoFirebird::Insercao nome{
        "UPDATE BENEFICIARIOS SET NM_NM_EMPR = ? WHERE IN_PF_PJ = '1' AND NR_PF_PJ = ? "
        "AND NM_NM_EMPR IS DISTINCT FROM ?",
        [](int n, PisoFirebird::Linha &linha) {
            linha.texto(0, NomeDoArquivo);
            linha.texto(1, BaseCpf(n).toLatin1());
            linha.texto(2, NomeDoArquivo);
        }};
    const PisoFirebird::Insercao item{substituicao().toLatin1(), [](int n, PisoFirebird::Linha &linha) {
                                          unsigned i = 0;
                                          preencheValores(linha, i);
                                          preencheIdentidade(n, linha, i);
                                      }};
    return comResumos(arquivo, login, linhas,
                      segundos + PisoFirebird::executaEmTurnos(arquivo, login, {nome, item}, beneficiarios,
                                                               GruposPorConfirmacao));
}
} // namespace PisoImportacao
