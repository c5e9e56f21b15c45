// The delivery receipt's checks of a large delivery file (100 MB unless a
// size in MB is given): the digest of the file without its envelope, the
// stored digest, the extract walk and the receipt file's chain, against the
// floor of reading the file once with its MD5 digest. Floor and path run
// alternately; the best and the median of each are compared.

#include "Relato.h"
#include "delivery/Digesto.h"
#include "delivery/Envelope.h"
#include "reports/recibo/ExtratoRecibo.h"
#include "reports/recibo/ReciboEntrega.h"
#include "reports/recibo/VerificadorRecibo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {
constexpr int64_t Mega = 1024 * 1024;
const QString Ni = QStringLiteral("11222333000181");

// A body shaped like a company's delivery file: beneficiaries with their
// monthly values, then the trailer; the envelope goes after it.
bool EscreveArquivo(const QString &caminho, int64_t tamanho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    QByteArray inicio = "ZELM|2016|2015|N||L35QJS2|\r\n"
                        "RESPO|12345678909|JOSE DA SILVA|61|33334444|||RESP@EXEMPLO.COM.BR|\r\n"
                        "DECPJ|" +
                        Ni.toLatin1() + "|DECLARANTE LTDA|0|98765432100|N|N|N|N|N|N|N|N||\r\nIDREC|0561|\r\n";
    arquivo.write(inicio);
    QByteArray bloco;
    for (int i = 0; bloco.size() < Mega; ++i)
        bloco += "BPFDEC|11122233396|ANA SOUZA||\r\nRTRT|" + QByteArray::number(100000 + i) + "||||||||||||" +
                 QByteArray::number(i % 977) + "|\r\nRTIRF|1500|||||||||||||\r\n";
    for (int64_t escrito = 0; escrito < tamanho; escrito += bloco.size())
        if (arquivo.write(bloco) != bloco.size())
            return false;
    if (arquivo.write("FIMZELM|\r\n") != 10)
        return false;
    arquivo.close();
    TValoresEnvelope valores;
    valores.tipoDeclaracao = QStringLiteral("N");
    valores.anoCalendario = QStringLiteral("2015");
    valores.nomeDeclarante = QStringLiteral("Declarante Ltda");
    valores.niDeclaranteBase = Ni.left(12);
    valores.cpfResponsavelBase = QStringLiteral("123456789");
    valores.natureza = QStringLiteral("0");
    valores.situacaoEspecial = QStringLiteral("0");
    return GravaEnvelope(caminho, valores, QStringLiteral("DF")) == 0;
}

void EscreveRecibo(const QString &caminho)
{
    QString texto;
    QStringList linhas;
    const auto fecha = [&](const QString &linha) {
        texto += linha;
        linhas << linha + ControleRecibo(texto);
    };
    fecha(QStringLiteral("HC") + Ni);
    fecha((QStringLiteral("RC") + Ni + QStringLiteral("14032016090507")).leftJustified(59, u' ') +
          QStringLiteral("A1B2C3D4E5").leftJustified(62, u'0'));
    fecha(QStringLiteral("VC 0;0;0"));
    fecha(QStringLiteral("TC").leftJustified(48, u'9'));
    QFile arquivo(caminho);
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

// One step's time and its own peak memory above what the process held
// before it.
Relato::Filho Mede(const std::function<bool()> &passo)
{
    Relato::zeraPico();
    QElapsedTimer relogio;
    relogio.start();
    if (!passo()) {
        std::fputs("bench_recibo: passo falhou\n", stderr);
        std::exit(1);
    }
    const double segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    return {1, segundos, Relato::picoMemoriaKb()};
}
} // namespace

int main(int argc, char **argv)
{
    const int64_t megas = argc > 1 ? std::atoll(argv[1]) : 100;
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("GRANDE.DEC"));
    const QString recibo = pasta.filePath(QStringLiteral("GRANDE.REC"));
    if (!pasta.isValid() || !EscreveArquivo(caminho, megas * Mega)) {
        std::fputs("bench_recibo: arquivo de teste não gravado\n", stderr);
        return 1;
    }
    EscreveRecibo(recibo);
    const double tamanho = static_cast<double>(TamanhoArquivo(caminho)) / Mega;

    // The floor: the least work for the checks' digest, one read of the
    // same bytes (the file less its envelope) with their MD5.
    TEnvelope envelope;
    if (envelope.Abrir(caminho) != CodigoEnvelope::Ok || envelope.GetTamanhoEnvelope() <= 0) {
        std::fputs("bench_recibo: envelope não lido\n", stderr);
        return 1;
    }
    const int64_t semEnvelope = envelope.GetTamanhoEnvelope();
    const auto piso = [&] { return CalculaMd5Parcial(caminho, semEnvelope).has_value(); };
    const auto confere = [&] {
        TDigestosDeclaracao digestos;
        const TExtratoDeclaracao extrato = LeExtratoDeclaracao(caminho, digestos);
        if (!digestos.calculado || digestos.calculado != digestos.guardado)
            return false;
        TVerificadorHobrak verificador(QString{});
        return LeReciboEntrega(recibo, extrato.ni, extrato.controle, verificador).status ==
               TStatusRecibo::Imprime;
    };
    piso();
    const Relato::Par par = Relato::intercala([&] { return Mede(piso); }, [&] { return Mede(confere); });
    Relato::compara(
        QStringLiteral("conferência do recibo de entrega"), QStringLiteral("%1 MB").arg(tamanho, 0, 'f', 0),
        QStringLiteral("um arquivo de entrega; piso: uma leitura do arquivo com o MD5 dos mesmos bytes"), par,
        1.3);
    return 0;
}
