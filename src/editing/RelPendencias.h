#pragma once

#include "shell/impressao/ProtocoloRelatorio.h"
#include "store/TabelaMemoria.h"

#include <memory>

class TFrZelmVerifica;

// The printed pending-items list, "Verificação de Pendências": A4 landscape,
// the title and the program's picture on every page, one detail row per
// row of the list laid out by its style code, the totals at the end and the
// declarant, version, date and page number at the foot of every page.
class TFrRelPendencias
{
public:
    TFrRelPendencias(TRelatorioBandas &relatorio, const TabelaMemoria &lista, int32_t erros, int32_t avisos);

private:
    void CriaBandas();
    void PreparaLinha(TBanda &detalhe);

    TRelatorioBandas &m_relatorio;
    // The list as it was when printed: the preview lays out its pages later,
    // while a new verification may be filling the window's list again.
    const TabelaMemoria m_lista;
    int32_t m_erros;
    int32_t m_avisos;
    int m_linha = 0;
    TControle *m_declarante = nullptr;
};

// "FoRelPendencias": the form that lives for one print or preview of a
// verification frame's list, printed also when the list is empty.
class TFoRelPendencias : public TFormRelatorio
{
public:
    TFoRelPendencias(const TabelaMemoria &lista, const TFrZelmVerifica &quadro);
    ~TFoRelPendencias() override;

private:
    std::unique_ptr<TFrRelPendencias> m_frame;
};

// Prints the list (or shows it in the preview); nothing while another print
// of it is under way.
void ExecutaFormRelPendencias(bool visualizar, const TabelaMemoria &lista, const TFrZelmVerifica &quadro);
