#pragma once

// The declaration file the layout benchmarks read: generated, valid for the
// rule pass, mixed like the writer's output.

#include "domain/anexos/RegistroAns.h"
#include "domain/valores/Ni.h"

#include <QFile>
#include <QString>
#include <QStringDecoder>

#include <vector>

// The declarant's beneficiaries of a declaration file of about `linhas`
// lines, three lines each beside thirteen others (exactly `linhas` lines
// when the rest of that division is nil, as for 100,000 and 1,000,000, so
// that the count taken from a file's lines is the count it was made with),
// and the base of the i-th one's CPF.
inline int BeneficiariosDoArquivo(int linhas)
{
    return qMax(1, (linhas - 13) / 3);
}

inline QString BaseCpf(int i)
{
    return QString::number(100000000 + i * 7);
}

// What a file is: the declaration as its writer makes it, or a payroll
// program's file of the same beneficiaries, corrected.
enum class Conteudo { Declaracao, FolhaCorrigida };

// What a file gives its i-th beneficiary: the name, and the income and the
// tax withheld of January and of February in cents (the other months
// empty). The corrected payroll changes every amount of every beneficiary,
// each by a sum of its own, and the name of one beneficiary in ten.
struct BeneficiarioDoArquivo
{
    QByteArray nome;
    qint64 rendimento;
    qint64 retido;
};

inline BeneficiarioDoArquivo Beneficiario(int i, Conteudo conteudo)
{
    if (conteudo != Conteudo::FolhaCorrigida)
        return {QByteArrayLiteral("BENEFICIARIO DA SILVA"), 100000, 1000};
    return {i % 10 == 0 ? QByteArrayLiteral("BENEFICIARIO DA SILVA SOUZA")
                        : QByteArrayLiteral("BENEFICIARIO DA SILVA"),
            100000 + 100 * (1 + i % 97), 1000 + 10 * (1 + i % 13)};
}

// A valid file of about `linhas` lines. A declaration is mixed like the
// writer's output: the head, the declarant's beneficiaries with their
// monthly values, a health plan, a payment abroad, complementary
// information and the closing line. A payroll holds the head, the same
// beneficiaries and the closing line.
inline void GeraArquivo(const QString &caminho, int linhas, Conteudo conteudo = Conteudo::Declaracao)
{
    QFile arquivo(caminho);
    arquivo.open(QIODevice::WriteOnly);
    auto escreve = [&arquivo](const QString &linha) { arquivo.write(linha.toLatin1() + "\r\n"); };
    // Thirteen values: January, February, the rest empty.
    auto mensal = [](const QString &identificador, const QString &valor) {
        return identificador + QLatin1Char('|') + valor + QLatin1Char('|') + valor +
               QString(12, QLatin1Char('|'));
    };
    escreve(QStringLiteral("ZELM|2016|2015|N||L35QJS2|"));
    escreve(QStringLiteral("RESPO|11144477735|JOSE DA SILVA|61|12345678|||jose@exemplo.com.br|"));
    escreve(QStringLiteral("DECPJ|11222333000181|EMPRESA LTDA|0|11144477735|N|N|N|S|S|N|N|N||"));
    escreve(QStringLiteral("IDREC|0561|"));
    QString primeiro;
    const int beneficiarios = BeneficiariosDoArquivo(linhas);
    for (int i = 0; i < beneficiarios; ++i) {
        const QString base = BaseCpf(i);
        const QString cpf = base + TNi::CalculaDigitosCpf(base);
        if (primeiro.isEmpty())
            primeiro = cpf;
        const BeneficiarioDoArquivo dados = Beneficiario(i, conteudo);
        escreve(QStringLiteral("BPFDEC|") + cpf + QLatin1Char('|') + QLatin1String(dados.nome) +
                QStringLiteral("||"));
        escreve(mensal(QStringLiteral("RTRT"), QString::number(dados.rendimento)));
        escreve(mensal(QStringLiteral("RTIRF"), QString::number(dados.retido)));
    }
    if (conteudo != Conteudo::Declaracao) {
        escreve(QStringLiteral("FIMZELM|"));
        return;
    }
    escreve(QStringLiteral("PSE|"));
    escreve(QStringLiteral("OPSE|11444777000161|OPERADORA LTDA|12345") +
            CalculaDigitoRegistroAns(QStringLiteral("12345")) + QLatin1Char('|'));
    escreve(QStringLiteral("TPSE|11144477735|JOSE DA SILVA|1000|"));
    escreve(QStringLiteral("DTPSE||19800101|ANA DA SILVA|03|500|"));
    escreve(QStringLiteral("RPDE|"));
    escreve(QStringLiteral("BRPDE|2|23|AB12|N|N||ACME GMBH||||||||||"));
    escreve(QStringLiteral("VRPDE|20150310|0473|110|100000|1500|10|"));
    escreve(QStringLiteral("INF|") + primeiro + QStringLiteral("|Informação complementar|"));
    escreve(QStringLiteral("FIMZELM|"));
}

// The least work of reading such a file: its bytes read line by line into
// one buffer, decoded into another and cut at every delimiter, with
// nothing allocated per line or per field. Lines and fields seen.
struct CamposLidos
{
    int linhas = 0;
    qsizetype campos = 0;
};

// Hands every line of the file, decoded into one reused buffer, to `linha`.
template <typename Funcao> void PercorreLinhas(const QString &caminho, Funcao &&linha)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return;
    QStringDecoder decodificador("windows-1252");
    std::vector<char> bytes(64 * 1024);
    std::vector<QChar> texto(bytes.size());
    qint64 tamanho = 0;
    while ((tamanho = arquivo.readLine(bytes.data(), static_cast<qint64>(bytes.size()))) > 0) {
        const QChar *fim = decodificador.appendToBuffer(texto.data(), QByteArrayView(bytes.data(), tamanho));
        linha(texto.data(), fim);
    }
}

inline CamposLidos PercorreCampos(const QString &caminho)
{
    CamposLidos lidos;
    PercorreLinhas(caminho, [&lidos](const QChar *inicio, const QChar *fim) {
        for (const QChar *c = inicio; c != fim; ++c)
            lidos.campos += c->unicode() == u'|';
        ++lidos.linhas;
    });
    return lidos;
}

// Whether the eleven characters at `cpf` are a CPF whose check digits hold.
inline bool CpfConfere(const QChar *cpf)
{
    int digitos[11];
    for (int i = 0; i < 11; ++i) {
        if (!cpf[i].isDigit())
            return false;
        digitos[i] = cpf[i].unicode() - u'0';
    }
    for (int verificador = 9; verificador <= 10; ++verificador) {
        int soma = 0;
        for (int i = 0; i < verificador; ++i)
            soma += digitos[i] * (verificador + 1 - i);
        const int resto = soma % 11;
        if (digitos[verificador] != (resto < 2 ? 0 : 11 - resto))
            return false;
    }
    return true;
}

// The same least reading, plus what no rule pass can skip: the CPF of every
// beneficiary line checked by its digits and every monthly amount parsed
// as a number. `cpfs` counts the CPFs that held and `soma` adds the
// amounts, so that neither is left out.
struct CamposConferidos
{
    int linhas = 0;
    qsizetype cpfs = 0;
    qint64 soma = 0;
};

inline CamposConferidos ConfereCampos(const QString &caminho)
{
    CamposConferidos conferidos;
    PercorreLinhas(caminho, [&conferidos](const QChar *primeiro, const QChar *fim) {
        const QStringView linha(primeiro, fim);
        const bool beneficiario = linha.startsWith(u"BPFDEC|");
        const bool mensal = linha.startsWith(u"RT");
        int campo = 0;
        const QChar *inicio = primeiro;
        for (const QChar *c = primeiro; c != fim; ++c) {
            if (c->unicode() != u'|')
                continue;
            if (beneficiario && campo == 1 && c - inicio == 11)
                conferidos.cpfs += CpfConfere(inicio);
            else if (mensal && campo >= 1) {
                qint64 valor = 0;
                for (const QChar *d = inicio; d != c; ++d)
                    valor = valor * 10 + (d->unicode() - u'0');
                conferidos.soma += valor;
            }
            ++campo;
            inicio = c + 1;
        }
        ++conferidos.linhas;
    });
    return conferidos;
}
