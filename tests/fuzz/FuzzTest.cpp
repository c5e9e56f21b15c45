/*
 * Runs damaged copies of a small sample declaration through the fuzz entry points: single lines
 * under each layout from 1 to 6, then whole files through the rule pass. The tests compare no
 * results, so a case passes by coming back. A mutator's generator moves on with each case, so
 * repeating one case means running those before it with the same seed.
 */
#include "EntradasFuzz.h"

#include "layouts/AnaliseTeste.h"
#include "store/ColecoesZelm.h"

#include <QDir>
#include <gtest/gtest.h>

// A bounded, seeded run over the engine's entry points; scripts/test runs it
// again in a build with AddressSanitizer and UndefinedBehaviorSanitizer.

namespace {
// ZELM_FUZZ_CASOS raises the number of cases of a run.
int Casos(int padrao)
{
    // An unset variable, a text that is not a number, zero or a negative value gives the default.
    // One value replaces both defaults, 400 lines for each layout and 40 files.
    bool ok = false;
    const int casos = qEnvironmentVariableIntValue("ZELM_FUZZ_CASOS", &ok);
    return ok && casos > 0 ? casos : padrao;
}

QByteArray Amostra()
{
    QStringList linhas{
        QStringLiteral("ZELM|2016|2015|N||L35QJS2|"),
        QStringLiteral("RESPO|11144477735|JOSE DA SILVA|61|12345678|||jose@exemplo.com.br|"),
        QStringLiteral("DECPJ|11222333000181|EMPRESA LTDA|0|11144477735|N|S|S|S|S|N|N|N||"),
        QStringLiteral("IDREC|0561|"),
        QStringLiteral("BPFDEC|22233344405|MARIA DA SILVA|20150101|"),
        QStringLiteral("RTRT|100000|100000|||||||||||"),
        QStringLiteral("FCI|11444777000161|FUNDO DE INVESTIMENTO|"),
        QStringLiteral("IDREC|6800|"),
        QStringLiteral("BPJFCI|11222333000181|EMPRESA LTDA|"),
        QStringLiteral("PROC|1|00012345620154010000|1|11144477735|JOSE DA SILVA|"),
        QStringLiteral("RRA|1|||||"),
        QStringLiteral("IDREC|1889|"),
        QStringLiteral("BPFRRA|22233344405|MARIA DA SILVA|Salários||"),
        QStringLiteral("QTMESES|10||||||||||||"),
        QStringLiteral("PSE|"),
        QStringLiteral("OPSE|11222333000181|OPERADORA LTDA|123456|"),
        QStringLiteral("TPSE|11144477735|JOSE DA SILVA|1000|"),
        QStringLiteral("DTPSE||19800101|ANA DA SILVA|03|500|"),
        QStringLiteral("RPDE|"),
        QStringLiteral("BRPDE|1|105|AB12|N|N||JOHN DOE||||||||||"),
        QStringLiteral("VRPDE|20150310|0473|110|100000|1500|10|"),
        QStringLiteral("INF|22233344405|Informação \"complementar\"|"),
        QStringLiteral("FIMZELM|"),
    };
    // Latin-1 gives the accented letters used here the same single bytes as Windows-1252, in which
    // the engine decodes its input.
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

class FuzzLeiaute : public TesteAnaliseComBanco
{
};
} // namespace

TEST_F(FuzzLeiaute, LinhasECampos)
{
    // Cutting at the line feed alone leaves the CR on each line and an empty item after the last.
    const QList<QByteArray> linhas = Amostra().split('\n');
    for (TVersaoLeiaute leiaute = 1; leiaute <= 6; ++leiaute) {
        // Freed before the layout is set, so that the layout goes into the new state and nothing
        // carries over from the previous one.
        TArquivoDados::LiberaArquivoDados();
        estado().VersaoLeiaute = leiaute;
        TMutadorLeiaute mutador(leiaute);
        for (int i = 0, n = Casos(400); i < n; ++i) {
            const QByteArray linha = mutador.Muta(linhas[i % linhas.size()]);
            EntradasFuzz::Linha(linha);
            // Every field of every record type: the dearest entry, so one case in eight.
            if (i % 8 == 0)
                EntradasFuzz::Campos(linha);
        }
    }
}

TEST_F(FuzzLeiaute, PassagemDeRegras)
{
    InstalaColecoesZelm();
    const QString caminho = QDir(m_programa.caminho()).filePath(QStringLiteral("fuzz.txt"));
    const QByteArray amostra = Amostra();
    TMutadorLeiaute mutador(2016);
    // Case 0 is the sample undamaged; the others each start from the sample again, so damage does
    // not pile up from file to file.
    for (int i = 0, n = Casos(40); i < n; ++i)
        EntradasFuzz::Arquivo(caminho, i == 0 ? amostra : mutador.Muta(amostra));
}
