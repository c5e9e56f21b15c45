/*
 * Finds and calls the optional library that checks a reception code. The constructor settles the
 * state once, and VA5 answers false unless the entry was found. CriaVerificadorRecibo prefers a
 * maker set beforehand and otherwise looks in the program folder.
 */
#include "reports/recibo/VerificadorRecibo.h"

#include "domain/ambiente/PastaPrograma.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Built on first use, so it is ready whenever a maker is set.
TFabricaVerificador &Fabrica()
{
    static TFabricaVerificador fabrica;
    return fabrica;
}
} // namespace

const QString TVerificadorHobrak::NomeBiblioteca = QStringLiteral("libhobrak32.so");

TVerificadorHobrak::TVerificadorHobrak(const QString &pastaPrograma)
{
    // Only a library named by its full path in an absolute folder: no search
    // path, nothing relative to the current folder.
    if (pastaPrograma.isEmpty() || !QDir::isAbsolutePath(pastaPrograma))
        return;
    const QFileInfo arquivo(QDir(pastaPrograma).filePath(NomeBiblioteca));
    if (!arquivo.exists())
        return;
    // The file exists, so from here a failure means unusable, not absent.
    m_estado = TEstado::Inutilizavel;
    if (!arquivo.isFile())
        return;
    m_biblioteca.setFileName(arquivo.absoluteFilePath());
    if (!m_biblioteca.load())
        return;
    m_entrada = reinterpret_cast<TEntrada>(m_biblioteca.resolve("VA5"));
    if (m_entrada == nullptr) {
        m_biblioteca.unload();
        return;
    }
    m_estado = TEstado::Pronto;
}

TVerificadorHobrak::~TVerificadorHobrak()
{
    if (m_biblioteca.isLoaded())
        m_biblioteca.unload();
}

bool TVerificadorHobrak::VA5(const QString &codigo, const QString &ni, const QString &controle, int32_t dia,
                             int32_t mes, int32_t ano, int32_t hora, int32_t minuto, int32_t segundo)
{
    if (m_entrada == nullptr)
        return false;
    // Named arrays keep the bytes alive while the entry reads their pointers.
    const QByteArray c = codigo.toLatin1();
    const QByteArray n = ni.toLatin1();
    const QByteArray k = controle.toLatin1();
    return m_entrada(c.constData(), n.constData(), k.constData(), dia, mes, ano, hora, minuto, segundo);
}

std::unique_ptr<IVerificadorRecibo> CriaVerificadorRecibo()
{
    // An empty maker tests false and falls through to the library.
    if (Fabrica())
        return Fabrica()();
    return std::make_unique<TVerificadorHobrak>(PastaPrograma::programa());
}

void DefineFabricaVerificador(TFabricaVerificador fabrica)
{
    Fabrica() = std::move(fabrica);
}
