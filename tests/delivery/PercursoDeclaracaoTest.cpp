#include "delivery/Digesto.h"
#include "delivery/Envelope.h"
#include "support/PastaPrograma.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
// The read block of the delivery module: the cases put a line across it.
constexpr qsizetype Bloco = 1 << 20;
const QByteArray Cabecalho = "ZELM|2016|2015|N||L35QJS2|\r\n";
const QByteArray Registro = "RTRT|1||||||||||||2|\r\n";
const QByteArray Trailer = "FIMZELM|\r\n";

// Records, then one of the right width, so that the body ends at `ate`.
void Preenche(QByteArray &corpo, qsizetype ate)
{
    const QByteArray inicio = "IDREC|";
    const QByteArray fim = "|\r\n";
    while (corpo.size() + Registro.size() + inicio.size() + fim.size() <= ate)
        corpo += Registro;
    corpo += inicio + QByteArray(ate - corpo.size() - inicio.size() - fim.size(), '0') + fim;
}

// The lines of the whole file cut by hand: at each LF, without CR or LF.
QList<QByteArray> Linhas(const QByteArray &arquivo)
{
    QList<QByteArray> linhas = arquivo.split('\n');
    if (linhas.last().isEmpty())
        linhas.removeLast();
    for (QByteArray &linha : linhas)
        while (linha.endsWith('\r'))
            linha.chop(1);
    return linhas;
}

QString Base64Md5(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toBase64());
}

class PercursoDeclaracaoTest : public TesteComPasta
{
protected:
    QString Grava(const QByteArray &corpo, bool envelope = true)
    {
        const QString caminho = QDir(m_programa.caminho()).filePath(QStringLiteral("ENTREGA.DEC"));
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(arquivo.write(corpo), corpo.size());
        arquivo.close();
        if (envelope) {
            TValoresEnvelope valores;
            valores.tipoDeclaracao = QStringLiteral("N");
            valores.anoCalendario = QStringLiteral("2015");
            valores.nomeDeclarante = QStringLiteral("Fulano de Tal");
            valores.niDeclaranteBase = QStringLiteral("123456789");
            valores.cpfResponsavelBase = QStringLiteral("123456789");
            valores.natureza = QStringLiteral("0");
            valores.situacaoEspecial = QStringLiteral("0");
            EXPECT_EQ(GravaEnvelope(caminho, valores, QStringLiteral("DF")), CodigoEnvelope::Ok);
        }
        return caminho;
    }

    static QByteArray LeTudo(const QString &caminho)
    {
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
        return arquivo.readAll();
    }

    // One read gives every line as cut by hand and both digests as the
    // readers of their own give them.
    static void Confere(const QString &caminho, const QString &digestoCorpo, const std::string &caso)
    {
        QList<QByteArray> vistas;
        TDigestosDeclaracao digestos;
        ASSERT_TRUE(PercorreDeclaracao(
            caminho,
            [&vistas](QByteArrayView linha) {
                vistas.append(linha.toByteArray());
                return true;
            },
            digestos))
            << caso;
        EXPECT_EQ(vistas, Linhas(LeTudo(caminho))) << caso;
        EXPECT_EQ(digestos.calculado, digestoCorpo) << caso;
        EXPECT_EQ(digestos.calculado, CalculaDigestoDeclaracao(caminho)) << caso;
        EXPECT_EQ(digestos.guardado, LeDigestoEnvelope(caminho)) << caso;
    }
};

// A record, its line end, or the envelope's digest line cut by the end of
// a read block is seen whole.
TEST_F(PercursoDeclaracaoTest, LinhaPartidaEntreBlocos)
{
    const QByteArray linha = "RTRT|5||||||||||||7|\r\n";
    // Bytes of the line before the block's end: none, one, half, all but
    // its LF, all of it.
    for (const qsizetype antes : {qsizetype{0}, qsizetype{1}, qsizetype{8}, linha.size() - 1, linha.size()}) {
        QByteArray corpo = Cabecalho;
        Preenche(corpo, Bloco - antes);
        corpo += linha + Registro + Trailer;
        const QString caminho = Grava(corpo);
        Confere(caminho, Base64Md5(corpo), "registro, " + std::to_string(antes) + " bytes antes");
        EXPECT_EQ(LeDigestoEnvelope(caminho), Base64Md5(corpo));
    }

    // The digest's mark cut in two: the envelope is as wide whatever the
    // body, so where the mark stands in it is known.
    const QByteArray envelope = LeTudo(Grava(Cabecalho + Trailer)).mid(Cabecalho.size() + Trailer.size());
    const qsizetype marca = envelope.indexOf("id valor=");
    ASSERT_GT(marca, 0);
    QByteArray corpo = Cabecalho;
    Preenche(corpo, Bloco - 4 - marca - Trailer.size());
    corpo += Trailer;
    const QString caminho = Grava(corpo);
    ASSERT_EQ(LeTudo(caminho).indexOf("id valor="), Bloco - 4);
    Confere(caminho, Base64Md5(corpo), "linha do digesto");
    EXPECT_EQ(LeDigestoEnvelope(caminho), Base64Md5(corpo));
}

// The walker may stop early or never see the end of a line: the digests
// still cover the whole body, and a file without an envelope is digested
// whole with no stored digest.
TEST_F(PercursoDeclaracaoTest, DigestosNaoDependemDoPercurso)
{
    QByteArray corpo = Cabecalho;
    Preenche(corpo, Bloco + 100);
    corpo += Trailer;
    const QString caminho = Grava(corpo);
    int vistas = 0;
    TDigestosDeclaracao digestos;
    ASSERT_TRUE(PercorreDeclaracao(
        caminho,
        [&vistas](QByteArrayView) {
            ++vistas;
            return false;
        },
        digestos));
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(digestos.calculado, Base64Md5(corpo));
    EXPECT_EQ(digestos.guardado, Base64Md5(corpo));

    const QByteArray semFim = Cabecalho + "RTRT|1||||||||||||2|";
    Confere(Grava(semFim, false), Base64Md5(semFim), "sem envelope nem fim de linha");
    EXPECT_EQ(LeDigestoEnvelope(QDir(m_programa.caminho()).filePath(QStringLiteral("ENTREGA.DEC"))),
              std::nullopt);

    EXPECT_FALSE(PercorreDeclaracao(
        QDir(m_programa.caminho()).filePath(QStringLiteral("falta.DEC")), [](QByteArrayView) { return true; },
        digestos));
    EXPECT_EQ(digestos.calculado, std::nullopt);
}
} // namespace
