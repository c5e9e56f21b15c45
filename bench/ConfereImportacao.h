#pragma once

// What an import of a generated file (ArquivoLeiaute.h) must leave in the
// declaration, read from the file and checked after each run of the
// program and of its floor, outside the clock: one item for each
// beneficiary, the sums of the amounts and every beneficiary's name as the
// file gives them. A run that leaves anything else did another work, and
// its figures are not shown.

#include "ArquivoLeiaute.h"
#include "PisoImportacao.h"
#include "store/CredenciaisPrograma.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <exception>

namespace ConfereImportacao {
// What a file gives: each beneficiary's name by the base of its CPF, and
// the sums of the income, the deductions and the tax withheld, in cents.
struct DoArquivo
{
    QHash<QString, QString> nomes;
    qint64 rendimento = 0;
    qint64 deducoes = 0;
    qint64 retido = 0;
};

inline DoArquivo le(const QString &caminho)
{
    DoArquivo arquivo;
    PercorreLinhas(caminho, [&arquivo](const QChar *inicio, const QChar *fim) {
        const QStringList campos = QString(inicio, fim - inicio).trimmed().split(u'|');
        const QString &tipo = campos.constFirst();
        if (tipo == QLatin1String("BPFDEC")) {
            arquivo.nomes.insert(campos.value(1).left(9), campos.value(2).trimmed());
            return;
        }
        qint64 *soma = tipo == QLatin1String("RTRT")    ? &arquivo.rendimento
                       : tipo == QLatin1String("RTIRF") ? &arquivo.retido
                       : tipo == QLatin1String("RTPO") || tipo == QLatin1String("RTPP") ||
                               tipo == QLatin1String("RTDP") || tipo == QLatin1String("RTPA")
                           ? &arquivo.deducoes
                           : nullptr;
        if (soma != nullptr)
            for (int mes = 1; mes <= 13 && mes < campos.size(); ++mes)
                *soma += campos.at(mes).toLongLong();
    });
    return arquivo;
}

// A sum of reais read back as cents.
inline qint64 centavos(double reais)
{
    return qRound64(reais * 100.0);
}

// What differs from the file at `caminho` in the declaration `arquivo`
// after importing it; empty when nothing does.
inline QString diferencas(const QString &arquivo, const QString &caminho)
{
    const DoArquivo esperado = le(caminho);
    QStringList erros;
    try {
        Conexao conexao;
        conexao.conecta(arquivo, CredenciaisPrograma());
        Transacao transacao(conexao, Transacao::Tipo::LeituraConfirmada);
        Comando somas(transacao, QString::fromLatin1(PisoImportacao::agregadoDosResumos()));
        somas.abre();
        if (!somas.proximo()) {
            erros << QStringLiteral("nenhum item");
        } else {
            const auto confere = [&erros](const char *oque, qint64 achado, qint64 devido) {
                if (achado != devido)
                    erros << QStringLiteral("%1 %2, esperado %3")
                                 .arg(QString::fromUtf8(oque))
                                 .arg(achado)
                                 .arg(devido);
            };
            confere("itens", somas.inteiro(1), esperado.nomes.size());
            confere("rendimentos em centavos", centavos(somas.real(2)), esperado.rendimento);
            confere("deduções em centavos", centavos(somas.real(3)), esperado.deducoes);
            confere("retenções em centavos", centavos(somas.real(4)), esperado.retido);
            if (somas.proximo())
                erros << QStringLiteral("itens em mais de uma fonte");
        }
        somas.fecha();
        // The declaration's other people (the responsible person, the
        // health plan's holder) are none of the file's beneficiaries.
        Comando nomes(transacao,
                      QStringLiteral("SELECT NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV FROM BENEFICIARIOS "
                                     "WHERE IN_PF_PJ = '1'"));
        nomes.abre();
        qsizetype vistos = 0;
        int trocados = 0;
        QString primeiro;
        while (nomes.proximo()) {
            const auto nome = esperado.nomes.constFind(nomes.texto(0));
            if (nome == esperado.nomes.cend())
                continue;
            ++vistos;
            // The file's names are in upper case without accents: each is
            // its own search form.
            if (nomes.texto(1) == *nome && nomes.texto(2) == *nome)
                continue;
            if (trocados++ == 0)
                primeiro = QStringLiteral("%1: \"%2\" (busca \"%3\"), esperado \"%4\"")
                               .arg(nomes.texto(0), nomes.texto(1), nomes.texto(2), *nome);
        }
        nomes.fecha();
        if (vistos != esperado.nomes.size())
            erros << QStringLiteral("beneficiários %1, esperado %2").arg(vistos).arg(esperado.nomes.size());
        if (trocados > 0)
            erros << QStringLiteral("%1 nomes diferentes do arquivo, o primeiro %2")
                         .arg(trocados)
                         .arg(primeiro);
    } catch (const std::exception &erro) {
        erros << QString::fromLocal8Bit(erro.what());
    }
    return erros.join(QStringLiteral("; "));
}
} // namespace ConfereImportacao
