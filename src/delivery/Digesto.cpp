#include "delivery/Digesto.h"

#include "store/arquivo/Crc32.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sched.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace {
// Large blocks keep the read at disk speed; the digest does not depend on them.
constexpr int64_t TamanhoBloco = 1 << 20;
// How far ahead of the digest the system is asked to read, so that the disk
// works while the digest computes.
constexpr int64_t LeituraAntecipada = 16 * TamanhoBloco;
constexpr int LarguraControle = 10;
// Memories of the reader: the block being read and one kept by a parallel
// digest, which takes a block only once it is done with the one before, so
// that few fresh pages are touched.
constexpr size_t BlocosEmUso = 2;
} // namespace

int64_t TamanhoArquivo(const QString &caminho)
{
    const QFileInfo info(caminho);
    return info.exists() && !info.isDir() ? info.size() : -1;
}

bool LeBlocos(QFile &arquivo, int64_t quantidade, const std::function<void(const QByteArray &)> &bloco)
{
    const auto tamanho = static_cast<qsizetype>(std::min(TamanhoBloco, std::max<int64_t>(quantidade, 1)));
    // Memories of blocks already read, each read into again once nobody
    // else holds it; a reader that keeps no block uses one.
    std::array<QByteArray, BlocosEmUso> memorias;
    size_t atual = 0;
    const auto livre = [](const QByteArray &memoria) { return memoria.isNull() || memoria.isDetached(); };
    const int descritor = arquivo.handle();
    ::posix_fadvise(descritor, arquivo.pos(), 0, POSIX_FADV_SEQUENTIAL);
    while (quantidade > 0) {
        ::posix_fadvise(descritor, arquivo.pos() + TamanhoBloco, LeituraAntecipada, POSIX_FADV_WILLNEED);
        for (size_t i = 0; i < memorias.size() && !livre(memorias[atual]); ++i)
            atual = (atual + 1) % memorias.size();
        QByteArray &memoria = memorias[atual];
        if (!livre(memoria))
            memoria = QByteArray();
        memoria.resize(tamanho);
        const int64_t lidos = arquivo.read(memoria.data(), std::min<int64_t>(quantidade, tamanho));
        // A file that shrinks under us is as unreadable as one with an error.
        if (lidos <= 0)
            return false;
        memoria.resize(static_cast<qsizetype>(lidos));
        bloco(memoria);
        quantidade -= lidos;
    }
    return true;
}

struct TMd5Paralelo::Estado
{
    QCryptographicHash md5{QCryptographicHash::Md5};
    std::mutex trava;
    std::condition_variable mudou;
    std::deque<QByteArray> fila;
    // A block taken from the queue and not yet digested.
    bool digerindo = false;
    bool encerra = false;
    std::thread linha;

    void Executa()
    {
        std::unique_lock bloqueio(trava);
        for (;;) {
            mudou.wait(bloqueio, [this] { return encerra || !fila.empty(); });
            if (encerra)
                return;
            QByteArray bloco = std::move(fila.front());
            fila.pop_front();
            digerindo = true;
            bloqueio.unlock();
            md5.addData(bloco);
            // Let go before saying so, so that the reader reuses its memory.
            bloco = QByteArray();
            bloqueio.lock();
            digerindo = false;
            mudou.notify_all();
        }
    }

    bool Ocioso() const { return fila.empty() && !digerindo; }
};

TMd5Paralelo::TMd5Paralelo() : m_estado(std::make_unique<Estado>())
{
    // On one processor a thread only adds its hand-overs.
    cpu_set_t processadores;
    CPU_ZERO(&processadores);
    if (::sched_getaffinity(0, sizeof processadores, &processadores) == 0 && CPU_COUNT(&processadores) < 2)
        return;
    try {
        m_estado->linha = std::thread([estado = m_estado.get()] { estado->Executa(); });
    } catch (const std::system_error &) {
        // No thread to spare: Acrescenta digests on the giver's, as above.
    }
}

TMd5Paralelo::~TMd5Paralelo()
{
    if (!m_estado->linha.joinable())
        return;
    {
        const std::lock_guard bloqueio(m_estado->trava);
        m_estado->encerra = true;
        m_estado->fila.clear();
    }
    m_estado->mudou.notify_all();
    m_estado->linha.join();
}

void TMd5Paralelo::Acrescenta(const QByteArray &bloco)
{
    Estado &e = *m_estado;
    if (!e.linha.joinable()) {
        e.md5.addData(bloco);
        return;
    }
    std::unique_lock bloqueio(e.trava);
    e.mudou.wait(bloqueio, [&e] { return e.Ocioso(); });
    e.fila.push_back(bloco);
    e.mudou.notify_all();
}

QByteArray TMd5Paralelo::Resultado()
{
    Estado &e = *m_estado;
    if (e.linha.joinable()) {
        std::unique_lock bloqueio(e.trava);
        e.mudou.wait(bloqueio, [&e] { return e.Ocioso(); });
    }
    return e.md5.result();
}

std::optional<QByteArray> CalculaMd5Parcial(const QString &caminho, int64_t deixarFora)
{
    QFile arquivo(caminho);
    if (deixarFora < 0 || !arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const int64_t restante = arquivo.size() - deixarFora;
    if (restante < 0)
        return std::nullopt;
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!LeBlocos(arquivo, restante, [&md5](const QByteArray &bloco) { md5.addData(bloco); }))
        return std::nullopt;
    return md5.result();
}

std::optional<QByteArray> CalculaMd5Arquivo(const QString &caminho)
{
    return CalculaMd5Parcial(caminho, 0);
}

QString DigestoParaTexto(const QByteArray &digesto)
{
    return QString::fromLatin1(digesto);
}

std::optional<QString> CalculaControleArquivo(const QString &caminho)
{
    const std::optional<uint32_t> crc = CalculaCRC32Arquivo(caminho);
    if (!crc)
        return std::nullopt;
    return QStringLiteral("%1").arg(*crc, LarguraControle, 10, QLatin1Char('0'));
}
