#pragma once

#include "delivery/GravacaoTeste.h"
#include "delivery/LeiauteTeste.h"
#include "domain/anexos/RegistroAns.h"
#include "domain/verificacao/VerificaAnexos.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"

#include <QMap>

// The groups after the declarant's own payments (funds, processes, RRA,
// health plans, payments abroad, complementary information), filled
// through the template's procedures.
class TesteGravacaoAnexos : public TesteGravacao
{
protected:
    // The body as lines, for a readable failure.
    static std::string texto(const QByteArray &bytes)
    {
        return QString::fromLatin1(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString();
    }

    // No line is refused by the layout's own rules.
    static void aceitoPeloLeiaute(const QByteArray &corpo)
    {
        TVerificaLeiaute leiaute;
        const auto falhas = leiaute.Verifica(corpo);
        EXPECT_EQ(TVerificaLeiaute::Recusas(falhas).join(u'\n').toStdString(), std::string()) << texto(corpo);
    }

    QVariant executa(const QString &sql, const QVariantList &parametros = {})
    {
        Conexao conexao;
        conexao.conecta(m_arquivo, credenciaisTeste());
        Transacao transacao(conexao);
        Comando comando(transacao, sql);
        for (int i = 0; i < parametros.size(); ++i)
            comando.defineParametro(i, parametros.at(i));
        comando.executa();
        const QVariant saida = comando.quantidadeColunas() > 0 ? comando.valor(0) : QVariant();
        transacao.confirma();
        return saida;
    }

    // A fund (tipo 0) or process (tipo 1) source.
    int fonte(int tipo, const QString &numero, const QString &nome, const QVariant &tipoProcesso = QVariant(),
              const QVariant &tipoAdvogado = QVariant(), const QVariant &advogado = QVariant(),
              const QVariant &nomeAdvogado = QVariant())
    {
        return executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_ATU_FONTE(NULL, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("2"), numero, nome, tipo, tipoAdvogado, advogado, nomeAdvogado,
                        tipoProcesso})
            .toInt();
    }

    // An item saved on the declarant's sheet and moved to the source.
    void moveItem(int fonte, const QString &codigo, const QString &base)
    {
        executa(QStringLiteral("UPDATE ZELM_ITENS SET E_FONTE_DK = ? WHERE E_FONTE_DK = 1 AND TRIB_TRIBU = ? "
                               "AND E_NR_PF_PJ = ?"),
                {fonte, codigo, base});
    }

    void itemEm(int fonte, const QString &codigo, const QString &base, const QString &nome, int mes,
                Dinheiro rendimento, Dinheiro retido = Dinheiro())
    {
        salvaSimples(codigo, base, nome, mes, rendimento, retido);
        moveItem(fonte, codigo, base);
    }

    // An RRA item; series by record name ("RTRT", "RTIRF", "QTMESES" ...),
    // twelve months each, in reais (month counts as counts).
    struct ItemRra
    {
        QString tipo = QStringLiteral("1");
        QVariant processo;
        QVariant tipoAdvogado;
        QVariant advogado;
        QVariant nomeAdvogado;
        QString cpf;
        QString nome;
        QVariant natureza;
        QString molestia = QStringLiteral("N");
        QVariant dataLaudo;
        QMap<QString, QMap<int, double>> series;
    };

    void rra(const ItemRra &item)
    {
        QVariantList parametros = {
            QVariant(),        QStringLiteral("1"), item.tipo,        QStringLiteral("1"), item.cpf,
            item.nome,         item.natureza,       item.processo,    item.molestia,       item.dataLaudo,
            item.tipoAdvogado, item.advogado,       item.nomeAdvogado};
        // The procedure's order of the series.
        for (const char *serie : {"RTRT", "RTIRF", "RTPO", "RTPA", "RIMOG", "DAJUD", "RIP65", "QTMESES"}) {
            for (int mes = 1; mes <= 12; ++mes)
                parametros << item.series.value(QLatin1String(serie)).value(mes, 0.0);
        }
        QString sql = QStringLiteral("EXECUTE PROCEDURE INCLUI_ATU_RRA_ITEM(");
        for (int i = 0; i < parametros.size(); ++i)
            sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        executa(sql + QStringLiteral(")"), parametros);
    }

    int operadora(const QString &base, const QString &registro, const QString &nome)
    {
        return executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_OPERADORA('2', ?, ?, ?)"),
                       {base, registro, nome})
            .toInt();
    }

    int titular(int operadora, const QString &base, const QVariant &pago, const QString &nome)
    {
        return executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_TITULAR(?, '1', ?, ?, ?)"),
                       {operadora, base, pago, nome})
            .toInt();
    }

    void dependente(int titular, const QVariant &base, const QVariant &nascimento, const QVariant &relacao,
                    double pago, const QString &nome)
    {
        executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_DEPENDENTE(?, '1', ?, ?, ?, ?, ?)"),
                {titular, base, relacao, nascimento, pago, nome});
    }

    struct Remessa
    {
        QVariant nif;
        int pais = 63;
        QString tipo = QStringLiteral("1");
        QString dispensaBeneficiario = QStringLiteral("N");
        QString dispensaPais = QStringLiteral("N");
        QVariant ni;
        QString nome;
        QVariant relacao;
        QVariant logradouro;
        QVariant numero;
        QVariant complemento;
        QVariant bairro;
        QVariant postal;
        QVariant cidade;
        QVariant telefone;
        QVariant estado;
    };

    int remessa(const Remessa &r)
    {
        return executa(QStringLiteral(
                           "EXECUTE PROCEDURE INCLUI_REMESSA(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?)"),
                       {r.nif, r.pais, r.tipo, r.dispensaBeneficiario, r.dispensaPais, r.tipo, r.ni, r.nome,
                        r.relacao, r.logradouro, r.numero, r.complemento, r.bairro, r.postal, r.cidade,
                        r.telefone, r.estado})
            .toInt();
    }

    void valorRemessa(int remessa, const QDate &data, const QString &codigo, int tipo, int forma, double pago,
                      const QVariant &irrf)
    {
        executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_VL_REMESSA(?, ?, ?, ?, ?, ?, ?)"),
                {data, codigo, tipo, forma, pago, irrf, remessa});
    }

    // The complementary information of a person's statement.
    void informacao(const QString &base, const QString &texto)
    {
        executa(QStringLiteral(
                    "EXECUTE PROCEDURE INCLUI_ATU_COMPROV_PF(0, NULL, ?, NULL, NULL, NULL, NULL, NULL, "
                    "NULL, NULL, NULL, NULL, NULL, NULL, ?)"),
                {base, texto});
    }

    // Writes with the given callbacks and answers the result.
    uint16_t grava(TRetornosGravacao retornos, QString *mensagem = nullptr,
                   TValoresEnvelope *valores = nullptr)
    {
        TfoGravacao gravacao(parametros(), std::move(retornos));
        QString caminho = QDir(pastaSaida()).filePath(QStringLiteral("DECLARACAO.dec"));
        const uint16_t resultado = gravacao.GravaDeclaracao(caminho);
        if (mensagem != nullptr)
            *mensagem = gravacao.MensagemErro();
        if (valores != nullptr)
            *valores = gravacao.ValoresEnvelope();
        return resultado;
    }

    static QString registroAns(const QString &cinco) { return cinco + CalculaDigitoRegistroAns(cinco); }
};

// Byte for byte; the lines are shown when they differ.
#define EXPECT_CORPO(corpo, nome)                                                                            \
    do {                                                                                                     \
        EXPECT_EQ(texto(corpo), texto(esperado(nome)));                                                      \
        EXPECT_TRUE((corpo) == esperado(nome)) << "line ends or bytes differ";                               \
    } while (false)
