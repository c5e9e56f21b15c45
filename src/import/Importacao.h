#pragma once

#include "import/IdentidadeArquivo.h"
#include "import/LinhaImportacao.h"

#include <QString>

#include <cstdint>
#include <functional>

class TBaseImportacao;
class TDataAccess;
class TFachadaAnalise;

// The import of a file the rule pass concluded: every line that passed goes
// through the writer dispatch into the declaration's database, committed in
// batches, and the declaration's summaries are recomputed at the end.
// Headless: the line number goes through Linha, events through the analysis
// state's callbacks.
class TFachadaImportacao
{
public:
    // A commit every this many group boundaries, and at the end.
    static constexpr uint32_t GruposPorTransacao = 5002;

    explicit TFachadaImportacao(TFachadaAnalise &analise);

    TArquivoI &Arquivo() { return m_arquivo; }
    std::function<void(uint32_t linha)> Linha;
    // Called after each commit of the pass (tests count them).
    std::function<void()> Confirmado;

    // ExecutaPassagemImportacao. False, with a message and nothing written,
    // when the file is no longer the file analysed or cannot be opened.
    bool ExecutaPassagemImportacao(TBaseImportacao &base);

private:
    void VerificaInf(TDataAccess &dados);
    void Confirma(TDataAccess &dados);
    // The declaration read again from its database and its summaries
    // recomputed; then the import database is closed. After a cancel the
    // summaries are already marked out of date and the database is left
    // attached.
    void RecarregaDeclaracao(TBaseImportacao &base);

    TArquivoI m_arquivo;
    TIdentidadeArquivo m_identidade;
};
