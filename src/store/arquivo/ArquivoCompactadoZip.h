#pragma once

#include "store/arquivo/ArquivoCompactado.h"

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

private:
    QStringList m_fila;
    bool m_cancelado = false;
    // The progress callback processes messages; a second run must not start
    // from inside the first.
    bool m_emAndamento = false;
};
