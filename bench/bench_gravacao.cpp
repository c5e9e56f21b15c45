// Writing the delivery file of a declaration with 100,000 person
// beneficiaries (a salary with official pension and tax withheld in every
// month), against one raw SELECT of the same item rows.

#include "PisoFirebird.h"
#include "Relato.h"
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
#include <stdexcept>

namespace {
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
void preenche(const QString &arquivo, int beneficiarios)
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
    for (int n = 0; n < beneficiarios; ++n) {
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacao(argc, argv);
    const int beneficiarios = Relato::linhas(100'000);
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
        preenche(arquivo, beneficiarios);
        const Credenciais credenciais = CredenciaisPrograma();
        const PisoFirebird::Leitura piso =
            PisoFirebird::le(arquivo, {credenciais.usuario.toLatin1(), credenciais.senha.toLatin1()},
                             QByteArrayLiteral("SELECT * FROM ZELM_ITENS ORDER BY ZELM_ITEM_DK"));

        TParametrosGravacao parametros;
        parametros.arquivoBanco = arquivo;
        parametros.anoConsulta = QStringLiteral("2015");
        parametros.anoCalendario = QStringLiteral("2015");
        parametros.tipoDeclaracao = QStringLiteral("O");
        parametros.uf = QStringLiteral("DF");
        parametros.maximoProgresso = beneficiarios;
        TfoGravacao gravacao(parametros, {});
        QString caminho = pasta.filePath(QStringLiteral("DECLARACAO.dec"));
        QElapsedTimer relogio;
        relogio.start();
        const uint16_t resultado = gravacao.GravaDeclaracao(caminho);
        const double segundos = relogio.elapsed() / 1000.0;
        if (resultado != TfoGravacao::Gravado) {
            std::fprintf(stderr, "bench_gravacao: resultado %u %s\n", resultado,
                         qPrintable(gravacao.MensagemErro()));
            return 1;
        }
        Relato::tempo(
            QStringLiteral("gravação do arquivo de entrega"),
            QStringLiteral("o arquivo de entrega de %1 beneficiários (%2 bytes); piso: SELECT * FROM "
                           "ZELM_ITENS ORDER BY ZELM_ITEM_DK pela interface bruta")
                .arg(gravacao.ValoresEnvelope().quantidadePF)
                .arg(QFileInfo(caminho).size()),
            segundos, piso.segundos, 2.0);
    } catch (const ErroBanco &erro) {
        std::fprintf(stderr, "bench_gravacao: %s\n", erro.what());
        return 1;
    } catch (const std::exception &erro) {
        std::fprintf(stderr, "bench_gravacao: %s\n", erro.what());
        return 1;
    }
    return 0;
}
