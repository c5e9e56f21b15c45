// Writing the groups after the declarant's own payments, each from a
// declaration that holds only that group: fund and process items, RRA
// items, health-plan dependants under their holders, payments abroad under
// their beneficiaries. Each against raw SELECTs of the same rows in the
// same run: every table the group's lines come from (the items, their
// parents and the names), each read whole once in its stored order. Floor
// and writer alternate ZELM_BENCH_RODADAS times at the full size; peak
// memory is compared at 10% and 100% of the rows, each in a process of
// its own.

#include "PisoFirebird.h"
#include "Relato.h"
#include "delivery/Gravacao.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {
const QString ArgPiso = QStringLiteral("--piso");
const QString ArgGrava = QStringLiteral("--grava");

QString Ni(int n)
{
    return QString::number(100'000'000 + n);
}

// The declaration's own row, declaring every group.
void declarante(Transacao &transacao)
{
    Comando declaracao(
        transacao,
        QStringLiteral("INSERT INTO ZELMS (ZELM_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, "
                       "IN_NATUREZADECLAR, IN_RETIFIC, IN_ENCERRA, RESP_NO_CNPJ, RESP_PF, "
                       "IN_ADM_FC, IN_ADVOGADO, IN_PLANOSAUDE, IN_SERVICONOTARIAL, IN_COPA, "
                       "IN_OLIMPIADA, IN_REMESSA, IN_OSTENSIVO, TIPO_EVENTO, NM_RESP, ED_DDD, "
                       "ED_TELEFONE) VALUES (1, '2', '112223330001', '2015', 'DECLARANTE LTDA', 0, "
                       "'O', '0', '987654321', '123456789', 1, 1, 1, 0, 0, 0, 'S', 'N', 0, "
                       "'JOSE DA SILVA', '61', '33334444')"));
    declaracao.executa();
}

QVariant executa(Comando &comando, const QVariantList &valores)
{
    for (int i = 0; i < valores.size(); ++i)
        comando.defineParametro(i, valores.at(i));
    comando.executa();
    return comando.quantidadeColunas() > 0 ? comando.valor(0) : QVariant();
}

// Half the items in 100 funds, half in 100 processes.
void fontes(Transacao &transacao, int itens)
{
    Comando fonte(transacao,
                  QStringLiteral("EXECUTE PROCEDURE INCLUI_ATU_FONTE(NULL, '2', ?, ?, ?, ?, ?, ?, ?)"));
    Comando beneficiario(transacao,
                         QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                                        "VALUES ('1', ?, ?)"));
    Comando item(transacao,
                 QStringLiteral("INSERT INTO ZELM_ITENS (E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                                "VL_RENDIME_JAN, VL_RENDIME_13, VL_RETIDO_JAN, VL_DEDUCAO_PO_JAN) "
                                "VALUES (?, '0561', '1', ?, ?, ?, ?, ?)"));
    QList<int> chaves;
    for (int f = 0; f < 200; ++f) {
        const bool processo = f >= 100;
        chaves << executa(fonte,
                          {QStringLiteral("%1").arg(10'000'000 + f, 8, 10, QLatin1Char('0')) +
                               (processo ? QStringLiteral("000000000000") : QStringLiteral("0001")),
                           QStringLiteral("FONTE %1").arg(f), processo ? 1 : 0,
                           processo ? QVariant(QStringLiteral("1")) : QVariant(),
                           processo ? QVariant(QStringLiteral("123456789")) : QVariant(),
                           processo ? QVariant(QStringLiteral("ADVOGADO")) : QVariant(), processo ? 1 : 0})
                      .toInt();
    }
    for (int n = 0; n < itens; ++n) {
        executa(beneficiario, {Ni(n), QStringLiteral("BENEFICIÁRIO %1").arg(n)});
        executa(item, {chaves.at(n % chaves.size()), Ni(n), 2000.37 + n % 1000, 2000.0, 75.5, 220.0});
    }
}

void rra(Transacao &transacao, int itens)
{
    Comando beneficiario(transacao,
                         QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                                        "VALUES ('1', ?, ?)"));
    Comando item(transacao,
                 QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ, "
                                "NATUREZA, RRA_PROCESSO, IN_MOLESTIA, VL_RENDIME_JAN, VL_RETIDO_JAN, "
                                "VL_DEDUCAO_PO_JAN, QTDE_MESES_JAN) VALUES (0, ?, '1', ?, 'SALARIOS', ?, "
                                "'N', ?, 500, 110, 12)"));
    for (int n = 0; n < itens; ++n) {
        executa(beneficiario, {Ni(n), QStringLiteral("BENEFICIÁRIO %1").arg(n)});
        executa(item, {n % 2 == 0 ? QStringLiteral("1") : QStringLiteral("2"), Ni(n),
                       QStringLiteral("%1").arg(n % 500, 20, 10, QLatin1Char('0')), 5000.0 + n % 1000});
    }
}

// Ten dependants under each holder, half by name and half by CPF, and ten
// holders under each operator.
void planos(Transacao &transacao, int dependentes)
{
    Comando operadora(transacao,
                      QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_OPERADORA('2', ?, '123455', ?)"));
    Comando titular(transacao, QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_TITULAR(?, '1', ?, 1200, ?)"));
    Comando dependente(transacao,
                       QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_DEPENDENTE(?, '1', ?, '03', ?, 600, ?)"));
    const int titulares = qMax(1, dependentes / 10);
    int op = 0;
    int tit = 0;
    for (int n = 0; n < dependentes; ++n) {
        if (n % 10 == 0) {
            const int t = n / 10;
            if (t % 10 == 0)
                op = executa(operadora, {QStringLiteral("%1").arg(10'000'000 + t, 8, 10, QLatin1Char('0')) +
                                             QStringLiteral("0001"),
                                         QStringLiteral("OPERADORA %1").arg(t)})
                         .toInt();
            tit = executa(titular, {op, Ni(t), QStringLiteral("TITULAR %1").arg(t)}).toInt();
        }
        const bool porCpf = n % 2 == 0;
        executa(dependente, {tit, porCpf ? QVariant(Ni(titulares + n)) : QVariant(),
                             QStringLiteral("2000%1").arg(101 + n % 9 * 100, 4, 10, QLatin1Char('0')),
                             QStringLiteral("DEPENDENTE %1").arg(n)});
    }
}

// Ten payments under each beneficiary abroad.
void remessas(Transacao &transacao, int pagamentos)
{
    Comando remessa(transacao,
                    QStringLiteral("EXECUTE PROCEDURE INCLUI_REMESSA(?, 63, '1', 'N', 'N', '1', NULL, ?, "
                                   "NULL, 'RUA UM', '10', NULL, 'CENTRO', '1234', 'BUENOS AIRES', "
                                   "NULL, 'CAPITAL')"));
    Comando valor(transacao,
                  QStringLiteral("EXECUTE PROCEDURE INCLUI_VL_REMESSA(?, '0473', 100, 10, ?, ?, ?)"));
    int chave = 0;
    for (int n = 0; n < pagamentos; ++n) {
        if (n % 10 == 0)
            chave = executa(remessa,
                            {QStringLiteral("NIF%1").arg(n / 10), QStringLiteral("BENEFICIARIO %1").arg(n)})
                        .toInt();
        executa(valor, {QDate(2015, 1 + n % 12, 1 + n % 28), 1000.0 + n % 100, 150.0, chave});
    }
}

struct Grupo
{
    const char *nome;
    const char *mede;
    // The tables the floor reads whole, one SELECT * each.
    QByteArrayList tabelas;
    std::function<void(Transacao &, int)> preenche;
};

const QList<Grupo> &Grupos()
{
    static const QList<Grupo> grupos = {
        {"fundos_processos",
         "itens de fundos e processos",
         {"FONTES", "ZELM_ITENS", "ISENTOS", "JUDICIAIS", "BENEFICIARIOS"},
         fontes},
        {"rra", "itens de RRA", {"RRA_ITEM", "BENEFICIARIOS"}, rra},
        {"plano_saude",
         "dependentes de planos de saúde sob um décimo de titulares",
         {"TB_PS_OPERADORA", "TB_PS_TITULAR", "TB_PS_DEPENDENTE", "BENEFICIARIOS"},
         planos},
        {"remessa",
         "pagamentos ao exterior sob um décimo de beneficiários",
         {"TB_REMESSA", "TB_VALOR_REMESSA"},
         remessas},
    };
    return grupos;
}

const Grupo &GrupoDe(const QString &nome)
{
    for (const Grupo &grupo : Grupos()) {
        if (nome == QLatin1String(grupo.nome))
            return grupo;
    }
    throw std::invalid_argument("grupo desconhecido");
}

QString arquivoDe(const QString &pasta, const char *grupo, int linhas)
{
    return QDir(pasta).filePath(QStringLiteral("%1_%2.FDB").arg(QLatin1String(grupo)).arg(linhas));
}

void cria(const QString &arquivo, const Grupo &grupo, int linhas)
{
    const QString modelo = QDir(QStringLiteral(ZELM_DADOS_BUILD)).filePath(QStringLiteral("ZELM2016PD.FDB"));
    QFile::copy(modelo, arquivo);
    QFile(arquivo).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Conexao conexao;
    conexao.conecta(arquivo, CredenciaisPrograma());
    Transacao transacao(conexao);
    declarante(transacao);
    grupo.preenche(transacao, linhas);
    transacao.confirma();
}

// Lines of the written file, counted a block at a time: the whole file read
// at once would put its size on the peak measured as the writer's.
int contaLinhas(const QString &caminho)
{
    QFile saida(caminho);
    if (!saida.open(QIODevice::ReadOnly))
        return 0;
    QByteArray bloco(1 << 16, Qt::Uninitialized);
    int linhas = 0;
    qint64 lidos = 0;
    while ((lidos = saida.read(bloco.data(), bloco.size())) > 0)
        linhas += static_cast<int>(QByteArrayView(bloco.constData(), lidos).count('\n'));
    return linhas;
}

int executaFilho(const QString &modo, const QString &arquivo, const Grupo &grupo)
{
    Relato::Filho filho;
    if (modo == ArgPiso) {
        const Credenciais credenciais = CredenciaisPrograma();
        // Every table on one attachment made before the clock, as the
        // program has the declaration attached when it writes.
        PisoFirebird::Anexo anexo(arquivo, {credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()});
        Relato::zeraPico();
        for (const QByteArray &tabela : grupo.tabelas) {
            const PisoFirebird::Leitura leitura = anexo.le(QByteArrayLiteral("SELECT * FROM ") + tabela);
            filho.vistos += leitura.linhas;
            filho.segundos += leitura.segundos;
        }
    } else {
        // The program has the engine up and the declaration attached when it
        // writes: that start is start-up work, outside the clock as in the
        // floor. The writer still attaches the file itself.
        Conexao aberta;
        aberta.conecta(arquivo, CredenciaisPrograma());
        TParametrosGravacao parametros;
        parametros.arquivoBanco = arquivo;
        parametros.anoConsulta = QStringLiteral("2015");
        parametros.anoCalendario = QStringLiteral("2015");
        parametros.tipoDeclaracao = QStringLiteral("O");
        parametros.uf = QStringLiteral("DF");
        TfoGravacao gravacao(parametros, {});
        QString caminho = arquivo + QStringLiteral(".dec");
        QElapsedTimer relogio;
        relogio.start();
        if (gravacao.GravaDeclaracao(caminho) != TfoGravacao::Gravado) {
            std::fprintf(stderr, "%s\n", qPrintable(gravacao.MensagemErro()));
            return 1;
        }
        filho.segundos = relogio.elapsed() / 1000.0;
        filho.vistos = contaLinhas(caminho);
        // The next round writes it anew, with no question of overwriting.
        QFile::remove(caminho);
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
            return executaFilho(argumentos.at(1), argumentos.at(2), GrupoDe(argumentos.at(3)));

        QTemporaryDir pasta;
        if (!pasta.isValid()) {
            std::fputs("bench_gravacao_anexos: pasta temporária não criada\n", stderr);
            return 1;
        }
        const int linhas = Relato::linhas(100'000);
        const int decimo = qMax(10, linhas / 10);
        for (const Grupo &grupo : Grupos()) {
            for (const int tamanho : {decimo, linhas})
                cria(arquivoDe(pasta.path(), grupo.nome, tamanho), grupo, tamanho);
            const auto filho = [&](const QString &modo, int tamanho) {
                return Relato::executaFilho(
                    {modo, arquivoDe(pasta.path(), grupo.nome, tamanho), QString::fromLatin1(grupo.nome)});
            };
            // Floor and writer alternate at the full size, so that a swing of the
            // machine's load lands on both; the tenth runs once each, for the
            // growth of the peak only.
            const Relato::Par par = Relato::intercala([&] { return filho(ArgPiso, linhas); },
                                                      [&] { return filho(ArgGrava, linhas); });
            const Relato::Filho piso10 = filho(ArgPiso, decimo);
            const Relato::Filho grava10 = filho(ArgGrava, decimo);
            const QString nome = QStringLiteral("gravação: ") + QLatin1String(grupo.nome);
            Relato::compara(nome, QStringLiteral("%1 linhas").arg(linhas),
                            QStringLiteral("o arquivo de entrega de %1 %2 (%3 linhas); piso: SELECT * de %4 "
                                           "pela interface bruta (%5 linhas)")
                                .arg(linhas)
                                .arg(QString::fromUtf8(grupo.mede))
                                .arg(par.caminho.vistos)
                                .arg(QString::fromLatin1(grupo.tabelas.join(", ")))
                                .arg(par.piso.vistos),
                            par, 2.0);
            Relato::memoria(
                QStringLiteral("memória da ") + nome,
                QStringLiteral("pico de memória residente com %1 linhas menos o pico com %2, cada um no "
                               "seu processo; piso: a mesma diferença da leitura bruta")
                    .arg(linhas)
                    .arg(decimo),
                (par.caminho.picoKb - grava10.picoKb) / 1024.0, (par.piso.picoKb - piso10.picoKb) / 1024.0,
                10.0);
        }
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_gravacao_anexos: %s\n", erro.what());
        return 1;
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_gravacao_anexos: %s\n", erro.what());
        return 1;
    }
    return 0;
}
