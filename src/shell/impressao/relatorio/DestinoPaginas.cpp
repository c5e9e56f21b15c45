/*
 * Takes finished pages and either stores them or draws them at once on a device. Device output
 * follows a fixed order: Inicia, then the pages, then Termina, which ImprimePaginas carries out
 * for a range of stored pages.
 */
#include "shell/impressao/relatorio/DestinoPaginas.h"

#include <QPagedPaintDevice>
#include <QPrinter>

#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void ReservaMemoriaPaginas()
{
#ifdef __GLIBC__
    static std::once_flag feito;
    std::call_once(feito, [] {
        // Blocks up to 32 MB come from the heap, and up to 64 MB of free heap
        // stay with the process.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        // Setting these values also stops glibc from adjusting both thresholds by itself.
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

void TArmazemPaginas::RecebePagina(TPagina &&pagina)
{
    m_paginas.push_back(std::move(pagina));
    // Emitted after the page is stored, so a receiver can read page `quantidade` right away.
    emit PaginaDisponivel(Quantidade());
}

TDestinoDispositivo::TDestinoDispositivo(QPagedPaintDevice &dispositivo) : m_dispositivo(dispositivo) {}

bool TDestinoDispositivo::Inicia(const QPageLayout &papel)
{
    ReservaMemoriaPaginas();
    // The engine places everything from the paper's corner.
    if (auto *impressora = dynamic_cast<QPrinter *>(&m_dispositivo))
        impressora->setFullPage(true);
    // The paper is set before the painter begins, because begin already opens the first page.
    m_dispositivo.setPageLayout(papel);
    return m_pintor.begin(&m_dispositivo);
}

void TDestinoDispositivo::RecebePagina(TPagina &&pagina)
{
    Desenha(pagina);
}

void TDestinoDispositivo::Desenha(const TPagina &pagina)
{
    // Three pages call newPage twice, which leaves no blank page at either end.
    if (!m_primeira)
        m_dispositivo.newPage();
    m_primeira = false;
    DesenhaPagina(m_pintor, pagina, m_dispositivo.logicalDpiX(), m_dispositivo.logicalDpiY());
}

bool TDestinoDispositivo::Termina()
{
    const bool fechou = m_pintor.isActive() && m_pintor.end();
    auto *impressora = dynamic_cast<QPrinter *>(&m_dispositivo);
    // Just a QPrinter has a state to check; for other devices a clean end of painting decides.
    return fechou && (impressora == nullptr || impressora->printerState() != QPrinter::Error);
}

bool ImprimePaginas(const TArmazemPaginas &armazem, QPagedPaintDevice &dispositivo, const QPageLayout &papel,
                    int de, int ate)
{
    TDestinoDispositivo destino(dispositivo);
    if (!destino.Inicia(papel))
        return false;
    for (int numero = de; numero <= ate; ++numero) {
        destino.Desenha(armazem.Pagina(numero));
    }
    return destino.Termina();
}
