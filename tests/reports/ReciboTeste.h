#pragma once

#include "delivery/GravacaoTeste.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

// A receipt file as the authority's transmission leaves it, with its chain
// of control values; each line may be changed after the chain is made.
struct TGeradorRecibo
{
    QString ni;
    QDateTime recepcao{QDate(2016, 3, 14), QTime(9, 5, 7)};
    QString codigo = QStringLiteral("A1B2C3D4E5");
    // The notice record without its control value; empty for none.
    QString notificacao;
    // Zelm x Darf, MOXAL x Zelm, rejected.
    std::array<QStringList, 3> pendencias;

    // The lines, each closed by its control value.
    QStringList Linhas() const;
    static void Grava(const QString &caminho, const QStringList &linhas);
    void Grava(const QString &caminho) const { Grava(caminho, Linhas()); }
};

// A notice record of the given type with the fields the tests read.
QString LinhaNotificacao(QChar tipo, const QString &marcador = QString());

// A declaration stored through the collections and delivered by the
// program's own writer, with its envelope.
class TesteRecibo : public TesteGravacao
{
protected:
    TesteRecibo();
    ~TesteRecibo() override;

    // A fund source of the declaration.
    void fundo(const QString &cnpjBase, const QString &nome);
    // A company of the given nature that manages seven funds, its name on
    // two lines, one beneficiary with taxable income and tax withheld.
    void empresaComFundos(int natureza = 0);
    // Writes the delivery file; answers its path.
    QString entrega();
    // The receipt beside a delivery file.
    static QString recibo(const QString &declaracao);
    // Runs the receipt print over the names, every PDF question answered No.
    void imprime(const QStringList &nomes);
    // The PDFs written by the last run, in order: the lines of each, and
    // its page count.
    QList<QStringList> impressos(QList<int> *paginas = nullptr) const;

    QTemporaryDir m_pdfs;
};
