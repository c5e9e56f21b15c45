#pragma once

// The engine's floor of importing a declaration file (ArquivoLeiaute.h):
// what the import leaves behind done by the least work of the raw
// interface. The declaration file made from the template, its row stored
// in the catalogue, the beneficiary row and the item of every beneficiary
// in turn in one read-committed transaction committing as the import does,
// and the aggregate its summary rows hold read over the items. A corrected
// payroll imported again over the declaration that holds its beneficiaries,
// each stored item replaced: every item found by its beneficiary, source
// and code and rewritten in one statement where it differs, the name
// rewritten only where it differs.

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

// The one declaration file of `programa`'s folder, beside its catalogue and
// template; empty if there is none or more than one.
inline QString arquivoDeclaracao(const QString &programa)
{
    const QDir dados(programa + QStringLiteral("/DADOS"));
    QStringList declaracoes = dados.entryList({QStringLiteral("*.FDB")}, QDir::Files);
    declaracoes.removeAll(QStringLiteral("ZELM.FDB"));
    declaracoes.removeAll(QStringLiteral("ZELM2016PD.FDB"));
    return declaracoes.size() == 1 ? dados.filePath(declaracoes.constFirst()) : QString();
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

// The n-th item's amounts as the file gives them and its six closing
// columns, from `i` on.
inline void preencheValores(int n, Conteudo conteudo, PisoFirebird::Linha &linha, unsigned &i)
{
    const BeneficiarioDoArquivo dados = Beneficiario(n, conteudo);
    for (int serie = 0; serie < LinhaItem::Series; ++serie)
        for (int mes = 0; mes < LinhaItem::Meses; ++mes) {
            const qint64 centavos = mes >= 2     ? 0
                                    : serie == 0 ? dados.rendimento
                                    : serie == 6 ? dados.retido
                                                 : 0;
            linha.real(i++, static_cast<double>(centavos) / 100.0);
        }
    linha.nulo(i++);
    linha.nulo(i++);
    linha.nulo(i++);
    linha.texto(i++, "N");
    linha.nulo(i++);
    linha.nulo(i++);
}

// The stored item found by its beneficiary, source and code and its amounts
// and closing columns rewritten, in one statement, where any of them
// differs: the amounts and closing columns, the four keys, the amounts and
// closing columns again.
inline QString substituicao()
{
    QStringList colunas = LinhaItem::colunasValores().split(QStringLiteral(", "));
    colunas << QStringLiteral("E_PROCESSO") << QStringLiteral("E_VARA") << QStringLiteral("E_MUNICIPIO")
            << QStringLiteral("IN_MOLESTIA") << QStringLiteral("DATA_LAUDO")
            << QStringLiteral("DEDUCAO_ESPECIALIZADA");
    return QStringLiteral("UPDATE ZELM_ITENS SET %1 = ? WHERE E_FONTE_DK = ? AND TRIB_TRIBU = ? "
                          "AND E_IN_PF_PJ = ? AND E_NR_PF_PJ = ? AND (%2 IS DISTINCT FROM ?)")
        .arg(colunas.join(QStringLiteral(" = ?, ")), colunas.join(QStringLiteral(" IS DISTINCT FROM ? OR ")));
}

// The name and its search form: the file's names are in upper case without
// accents, so each is its own search form.
inline void preencheNome(int n, Conteudo conteudo, PisoFirebird::Linha &linha, unsigned &i)
{
    const QByteArray nome = Beneficiario(n, conteudo).nome;
    linha.texto(i++, nome);
    linha.texto(i++, nome);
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
        "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV) VALUES ('1', ?, ?, ?)",
        [](int n, PisoFirebird::Linha &linha) {
            unsigned i = 0;
            linha.texto(i++, BaseCpf(n).toLatin1());
            preencheNome(n, Conteudo::Declaracao, linha, i);
        }};
    const PisoFirebird::Insercao item{LinhaItem::insercao().toLatin1(),
                                      [](int n, PisoFirebird::Linha &linha) {
                                          unsigned i = 0;
                                          preencheIdentidade(n, linha, i);
                                          preencheValores(n, Conteudo::Declaracao, linha, i);
                                      }};
    segundos +=
        PisoFirebird::executaEmTurnos(arquivo, login, {nome, item}, beneficiarios, GruposPorConfirmacao);
    return comResumos(arquivo, login, linhas, segundos);
}

// The floor of importing the `beneficiarios` of the corrected payroll over
// `programa`'s declaration, which already holds them, replacing every
// stored item; with `caminho`, the file is read first as in importa.
inline Relato::Filho reimporta(int beneficiarios, const QString &programa, const QString &caminho)
{
    const QString arquivo = arquivoDeclaracao(programa);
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
        "UPDATE BENEFICIARIOS SET NM_NM_EMPR = ?, NM_NM_EMPR_CV = ? WHERE IN_PF_PJ = '1' AND NR_PF_PJ = ? "
        "AND NM_NM_EMPR IS DISTINCT FROM ?",
        [](int n, PisoFirebird::Linha &linha) {
            unsigned i = 0;
            preencheNome(n, Conteudo::FolhaCorrigida, linha, i);
            linha.texto(i++, BaseCpf(n).toLatin1());
            linha.texto(i++, Beneficiario(n, Conteudo::FolhaCorrigida).nome);
        }};
    const PisoFirebird::Insercao item{substituicao().toLatin1(), [](int n, PisoFirebird::Linha &linha) {
                                          unsigned i = 0;
                                          preencheValores(n, Conteudo::FolhaCorrigida, linha, i);
                                          preencheIdentidade(n, linha, i);
                                          preencheValores(n, Conteudo::FolhaCorrigida, linha, i);
                                      }};
    return comResumos(arquivo, login, linhas,
                      segundos + PisoFirebird::executaEmTurnos(arquivo, login, {nome, item}, beneficiarios,
                                                               GruposPorConfirmacao));
}
} // namespace PisoImportacao
