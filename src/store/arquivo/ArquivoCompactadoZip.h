#pragma once

#include "store/arquivo/ArquivoCompactado.h"

#include <functional>

// Backup archives as zip files (deflate), written and read with libzip, so
// that the usual zip tools list and test them. Entries are the files' plain
// names. User-interface thread only, like its callers.
class TArquivoCompactadoZip : public IArquivoCompactado
{
public:
    bool AdicionaArquivo(const QString &caminho) override;
    ResultadoCompressao Comprimir(const QString &destino, const Progresso &progresso) override;
    void CancelarCompressao() override;
    ResultadoCompressao Descomprimir(const QString &arquivo, const QString &pasta,
                                     const Progresso &progresso) override;
    std::optional<QStringList> ListaArquivos(const QString &arquivo) override;

    // The largest entry Descomprimir expands: 4 GiB, far above what a
    // catalogue or declaration file reaches.
    static constexpr quint64 TamanhoMaximoEntrada = quint64(4) << 30;
    // Test hooks: another cap, and the free space of the target's file
    // system as the given function answers it.
    void DefineTamanhoMaximoEntrada(quint64 maximo) { m_maximoEntrada = maximo; }
    void DefineEspacoLivre(std::function<qint64(const QString &pasta)> espacoLivre)
    {
        m_espacoLivre = std::move(espacoLivre);
    }

private:
    quint64 m_maximoEntrada = TamanhoMaximoEntrada;
    std::function<qint64(const QString &)> m_espacoLivre;
    QStringList m_fila;
    bool m_cancelado = false;
    // The progress callback processes messages; a second run must not start
    // from inside the first.
    bool m_emAndamento = false;
};
