/*
 * Swaps a set of files by renames that a journal on disk makes repeatable or reversible.
 * Substitui, Afasta and Move only queue moves; Executa checks them, flushes the new files, writes
 * the journal, renames, calls the confirmation and appends the done mark. That mark decides the
 * outcome: without it desfaz walks the moves backwards, with it completa walks them forwards. Both
 * look at which names exist, so they can run again after being interrupted themselves.
 */
#include "store/arquivo/TrocaArquivos.h"

#include "domain/ambiente/NomesArquivos.h"
#include "store/arquivo/Sincroniza.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {
const QByteArray Cabecalho = "TROCA 1";
const QByteArray Feita = "FEITA";

// A journal in memory. Paths are relative to the data folder, and the order of the moves is the
// order in which they are made.
struct Diario
{
    std::vector<std::pair<QString, QString>> movimentos;
    bool feita = false;
};

QString diarioEm(const QString &pastaDados)
{
    return QDir(pastaDados).filePath(NomesArquivos::DiarioTroca);
}

// An absolute path comes back as it is, only cleaned. Cleaning also resolves "..", so that two
// spellings of one file compare equal in Executa: "../novo/a.db" under "/dados" gives
// "/novo/a.db".
QString absoluto(const QString &pastaDados, const QString &relativo)
{
    return QDir::cleanPath(QDir(pastaDados).absoluteFilePath(relativo));
}

// Fails across file systems, where QFile::rename would fall back to a copy that a crash could cut
// short.
bool renomeia(const QString &origem, const QString &destino)
{
    return std::rename(QFile::encodeName(origem).constData(), QFile::encodeName(destino).constData()) == 0;
}

bool existe(const QString &caminho)
{
    return QFileInfo(caminho).exists();
}

// Flushes every folder a move touched, so the renames themselves are on disk.
void sincronizaPastas(const QString &pastaDados, const Diario &diario)
{
    QSet<QString> pastas;
    for (const auto &[origem, destino] : diario.movimentos) {
        pastas.insert(QFileInfo(absoluto(pastaDados, origem)).absolutePath());
        pastas.insert(QFileInfo(absoluto(pastaDados, destino)).absolutePath());
    }
    for (const QString &pasta : std::as_const(pastas))
        SincronizaPasta(pasta);
}

// Lines that are neither a move nor the exact done mark are skipped. A mark cut short by a crash,
// such as "FEI", therefore leaves the swap undone rather than completed.
std::optional<Diario> leDiario(const QString &pastaDados)
{
    QFile arquivo(diarioEm(pastaDados));
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> linhas = arquivo.readAll().split('\n');
    if (linhas.isEmpty() || linhas.first() != Cabecalho)
        return std::nullopt;
    Diario diario;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QByteArray &linha = linhas[i];
        if (linha == Feita) {
            diario.feita = true;
            continue;
        }
        const QList<QByteArray> partes = linha.split('\t');
        if (partes.size() == 3 && partes[0] == "M")
            diario.movimentos.emplace_back(QString::fromUtf8(partes[1]), QString::fromUtf8(partes[2]));
    }
    return diario;
}

// Written under a temporary name and renamed once flushed, so a journal under its final name is
// whole. The inner block closes the file before the flush by path.
bool gravaDiario(const QString &pastaDados, const Diario &diario)
{
    const QString destino = diarioEm(pastaDados);
    const QString temporario = destino + QStringLiteral(".tmp");
    {
        QFile arquivo(temporario);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QByteArray texto = Cabecalho + '\n';
        for (const auto &[origem, destinoMovimento] : diario.movimentos)
            texto += "M\t" + origem.toUtf8() + '\t' + destinoMovimento.toUtf8() + '\n';
        if (arquivo.write(texto) != texto.size() || !arquivo.flush())
            return false;
    }
    return SincronizaArquivo(temporario) && renomeia(temporario, destino) && SincronizaPasta(pastaDados);
}

// Appends, so the moves already on disk stay untouched while the mark is written.
bool marcaFeita(const QString &pastaDados)
{
    QFile arquivo(diarioEm(pastaDados));
    if (!arquivo.open(QIODevice::Append) || arquivo.write(Feita + '\n') != Feita.size() + 1 ||
        !arquivo.flush())
        return false;
    arquivo.close();
    return SincronizaArquivo(arquivo.fileName());
}

void encerraDiario(const QString &pastaDados)
{
    QFile::remove(diarioEm(pastaDados));
    SincronizaPasta(pastaDados);
}

// Puts back every move already made, last first.
bool desfaz(const QString &pastaDados, const Diario &diario)
{
    bool ok = true;
    // Backwards, because a later move may occupy the name an earlier one freed. With a.db moved to
    // .anteriores/a.db and then the new file moved to a.db, the new file must leave a.db before
    // the old one can return.
    for (auto it = diario.movimentos.rbegin(); it != diario.movimentos.rend(); ++it) {
        const QString origem = absoluto(pastaDados, it->first);
        const QString destino = absoluto(pastaDados, it->second);
        // A move whose origin still exists was not made, or was already put back.
        if (!existe(origem) && existe(destino))
            ok = renomeia(destino, origem) && ok;
    }
    sincronizaPastas(pastaDados, diario);
    if (ok) {
        encerraDiario(pastaDados);
        // rmdir takes away an empty folder only, so a file still inside is kept.
        QDir(pastaDados).rmdir(NomesArquivos::PastaAnteriores);
    }
    return ok;
}

bool completa(const QString &pastaDados, const Diario &diario)
{
    bool ok = true;
    for (const auto &[origem, destino] : diario.movimentos) {
        const QString de = absoluto(pastaDados, origem);
        const QString para = absoluto(pastaDados, destino);
        // The mark is written after every rename, so usually nothing is left to move here; the
        // test skips moves already made.
        if (existe(de) && !existe(para))
            ok = renomeia(de, para) && ok;
    }
    sincronizaPastas(pastaDados, diario);
    if (!ok)
        return false;
    // The journal goes before the replaced files. Were .anteriores/a.db deleted first and the
    // process then died, the next completa would find a.db present and its name aside free, and
    // would move the new file away.
    encerraDiario(pastaDados);
    QDir(QDir(pastaDados).filePath(NomesArquivos::PastaAnteriores)).removeRecursively();
    return true;
}
} // namespace

TTrocaArquivos::TTrocaArquivos(QString pastaDados) : m_pastaDados(std::move(pastaDados)) {}

// A path outside the data folder comes out with leading "..", which absoluto resolves again when
// the move is made or recovered.
QString TTrocaArquivos::relativo(const QString &caminho) const
{
    return QDir(m_pastaDados).relativeFilePath(absoluto(m_pastaDados, caminho));
}

void TTrocaArquivos::Substitui(const QString &novo, const QString &alvo)
{
    Afasta(alvo);
    m_novos << absoluto(m_pastaDados, novo);
    m_movimentos.push_back({relativo(novo), relativo(alvo)});
}

// Whether the target exists is looked up now, when the move is queued, and not again in Executa. A
// missing target queues nothing.
void TTrocaArquivos::Afasta(const QString &alvo)
{
    const QString nome = relativo(alvo);
    if (!existe(absoluto(m_pastaDados, nome)))
        return;
    const QString aparte = NomesArquivos::PastaAnteriores + QLatin1Char('/') + nome;
    // Files going aside move before any new one comes in.
    auto primeiraEntrada = m_movimentos.begin();
    while (primeiraEntrada != m_movimentos.end() &&
           primeiraEntrada->destino.startsWith(NomesArquivos::PastaAnteriores + QLatin1Char('/')))
        ++primeiraEntrada;
    m_movimentos.insert(primeiraEntrada, Movimento{nome, aparte});
}

void TTrocaArquivos::Move(const QString &origem, const QString &destino)
{
    m_movimentos.push_back({relativo(origem), relativo(destino)});
}

// Every return before the journal is written leaves the files unmoved. From then on a failure goes
// through desfaz, and if that cannot put everything back the journal stays for RecuperaTroca.
bool TTrocaArquivos::Executa(const std::function<void()> &confirma)
{
    // A pending journal is settled first, since the new one takes its name.
    if (!RecuperaTroca(m_pastaDados))
        return false;
    // Each move needs a free name: free already, or freed by an earlier move.
    Diario diario;
    QSet<QString> liberados;
    for (const Movimento &movimento : m_movimentos) {
        const QString destino = absoluto(m_pastaDados, movimento.destino);
        // rename would silently replace an existing file. For a replaced a.db, the move aside adds
        // a.db to the freed names, so the new file's move to a.db passes although a.db still
        // exists at this point.
        if (existe(destino) && !liberados.contains(destino))
            return false;
        liberados.insert(absoluto(m_pastaDados, movimento.origem));
        diario.movimentos.emplace_back(movimento.origem, movimento.destino);
    }
    for (const QString &novo : std::as_const(m_novos)) {
        // Contents first: a rename that reached the disk before the bytes could leave an
        // incomplete file under the final name after a crash.
        if (!SincronizaArquivoEPasta(novo))
            return false;
    }
    const QString anteriores = QDir(m_pastaDados).filePath(NomesArquivos::PastaAnteriores);
    QDir(anteriores).removeRecursively();
    if (!QDir(m_pastaDados).mkpath(NomesArquivos::PastaAnteriores))
        return false;
    if (!gravaDiario(m_pastaDados, diario)) {
        // The journal may already be in place if only the folder's flush failed; no move was made,
        // so it is simply removed.
        encerraDiario(m_pastaDados);
        QDir(m_pastaDados).rmdir(NomesArquivos::PastaAnteriores);
        return false;
    }
    try {
        for (int k = 0; k < QuantidadeMovimentos(); ++k) {
            if (m_aposMover)
                m_aposMover(k);
            const Movimento &movimento = m_movimentos[static_cast<size_t>(k)];
            if (!renomeia(absoluto(m_pastaDados, movimento.origem),
                          absoluto(m_pastaDados, movimento.destino)))
                throw std::runtime_error("mover");
        }
        if (m_aposMover)
            m_aposMover(QuantidadeMovimentos());
        // The renames are flushed before the mark is written, so that the mark does not stand for
        // moves still held in memory.
        sincronizaPastas(m_pastaDados, diario);
        if (confirma)
            confirma();
    } catch (...) {
        desfaz(m_pastaDados, diario);
        return false;
    }
    // The turning point: a crash before the mark is on disk undoes the swap, one after it
    // completes the swap.
    if (!marcaFeita(m_pastaDados)) {
        desfaz(m_pastaDados, diario);
        return false;
    }
    encerraDiario(m_pastaDados);
    QDir(anteriores).removeRecursively();
    return true;
}

bool TrocaPendente(const QString &pastaDados)
{
    return existe(diarioEm(pastaDados));
}

// True also when there was nothing to recover, so callers can go on whenever it returns true.
bool RecuperaTroca(const QString &pastaDados)
{
    if (!TrocaPendente(pastaDados))
        return true;
    const std::optional<Diario> diario = leDiario(pastaDados);
    // A journal cut before its rename is never in place, so one that cannot
    // be read holds no move that was made.
    if (!diario) {
        encerraDiario(pastaDados);
        return true;
    }
    return diario->feita ? completa(pastaDados, *diario) : desfaz(pastaDados, *diario);
}

void RemovePastaDeTrabalho(const QString &pastaDados, const QString &pasta)
{
    if (!TrocaPendente(pastaDados))
        QDir(pasta).removeRecursively();
}
