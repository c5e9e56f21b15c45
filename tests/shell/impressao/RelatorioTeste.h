#pragma once

#include "shell/impressao/ProtocoloRelatorio.h"

#include <QString>

#include <functional>

// A report form for the tests: `registros` rows, three to an A4 page, each
// "registro n"; the footer reads "Página n" with the batch offset. While
// previewed it generates in batches of `lote` pages when `lote` is set.
class TFormTeste : public TFormRelatorio
{
public:
    explicit TFormTeste(int registros, int lote = 0);

    // Called with the row number before each row; a test acts from here as
    // a user would while the pages are being made.
    std::function<void(int registro)> aoPedirDados;
    bool semDados = false;
    bool SemDados() const override { return semDados; }

private:
    int m_registros;
    int m_proximo = 1;
    int m_atual = 0;
    bool m_primeiroLote = true;
};

// Processes events until the condition holds or 30 s pass.
bool EsperaAte(const std::function<bool()> &condicao);
