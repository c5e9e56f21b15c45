#pragma once

#include "store/arquivo/ArquivoCompactado.h"
#include "store/fb/Credenciais.h"

#include <QString>
#include <QStringList>

#include <functional>

// The work of a restore, apart from its windows. The archive is expanded
// into a staging folder and checked there; the data folder changes only in
// Substitui/RestauraDeclaracao, which move the current files aside, move the
// new ones in and remove the old ones only once every step succeeded, or put
// the old ones back. Declaration files and the catalogue must not be attached
// by anyone while those run.
class TRestauracao
{
public:
    TRestauracao(QString pastaDados, QString pastaTemporaria, IArquivoCompactado &arquivo,
                 Credenciais credenciais);
    ~TRestauracao();
    TRestauracao(const TRestauracao &) = delete;
    TRestauracao &operator=(const TRestauracao &) = delete;

    // Empties the staging folder and expands the archive into it. Falha also
    // for an archive that holds any name but the catalogue's and declaration
    // files' (nothing of it is then written).
    ResultadoCompressao Expande(const QString &arquivo, const IArquivoCompactado::Progresso &progresso);

    // Whether the expanded archive holds a catalogue (a database copy does).
    bool CatalogoPresente() const;
    // Database copy: the staged catalogue attaches, its year is 2016, and
    // every declaration file it lists is staged, attaches and is of 2016.
    bool ConfereBanco();
    // Replaces the catalogue and every declaration file ("ZELM*.FDB" but the
    // template) by the staged ones; only after ConfereBanco accepted them.
    bool SubstituiBanco();

    // Declaration copy: exactly one declaration file staged, attaching, of
    // 2016.
    bool ConfereDeclaracao();
    // Registers the staged declaration in the catalogue and puts its file in
    // the data folder, in one step for both.
    bool RestauraDeclaracao();

    // Removes what was staged, once the restore failed: nothing of the
    // archive stays in the data folder.
    void DescartaPreparacao();

    int QuantidadeCopia() const { return m_quantidadeCopia; }
    int AnoCopia() const { return m_anoCopia; }
    // Identity of the staged declaration (after ConfereDeclaracao).
    const QString &TipoPessoa() const { return m_tipoPessoa; }
    const QString &NiDeclarante() const { return m_ni; }
    const QString &AnoCalendario() const { return m_anoCalendario; }

    // Test hook, handed to the swap (TTrocaArquivos::DefineAposMover).
    void DefineAposMover(std::function<void(int k)> gancho) { m_aposMover = std::move(gancho); }

private:
    QString staged(const QString &nome) const;
    QString dado(const QString &nome) const;
    int anoDoArquivo(const QString &caminho) const;
    // Swaps the staged `novos` in and every name of `antigos` out, through
    // the journalled swap; `confirma` (which may throw) decides it.
    bool troca(const QStringList &antigos, const QStringList &novos, const std::function<void()> &confirma);
    void limpaStaging();

    QString m_pastaDados;
    QString m_pastaTemporaria;
    IArquivoCompactado &m_arquivo;
    Credenciais m_credenciais;
    QStringList m_declaracoes;
    bool m_bancoConferido = false;
    int m_quantidadeCopia = 0;
    int m_anoCopia = 0;
    QString m_tipoPessoa;
    QString m_ni;
    QString m_anoCalendario;
    std::function<void(int)> m_aposMover;
};

// A number from 0 to 999999,99 in words, as the restore's confirmation
// writes counts of declarations ("uma", "vinte e uma", "Cem"...).
QString NumeroPorExtenso(double valor);
