#pragma once

#include "shell/impressao/relatorio/Pagina.h"

#include <QObject>
#include <QPageLayout>
#include <QPainter>
#include <QString>

class QPagedPaintDevice;

// Where a generation sends each page once it is complete.
class IDestinoPaginas
{
public:
    virtual ~IDestinoPaginas() = default;
    // Before the first page, once the report has set its paper; false
    // refuses the job.
    virtual bool Inicia(const QPageLayout &) { return true; }
    virtual void RecebePagina(TPagina &&pagina) = 0;
};

// The pages of one generation (one batch), kept for the preview and for
// printing a range of them. Announces each page as it arrives.
class TArmazemPaginas : public QObject, public IDestinoPaginas
{
    Q_OBJECT

public:
    void RecebePagina(TPagina &&pagina) override;
    int Quantidade() const { return static_cast<int>(m_paginas.size()); }
    // `numero` from 1.
    const TPagina &Pagina(int numero) const { return m_paginas.at(static_cast<size_t>(numero - 1)); }

signals:
    void PaginaDisponivel(int quantidade);

private:
    std::vector<TPagina> m_paginas;
};

// Draws each page straight onto a printer or PDF writer and keeps none.
class TDestinoDispositivo : public IDestinoPaginas
{
public:
    explicit TDestinoDispositivo(QPagedPaintDevice &dispositivo);
    // Gives the device the paper; false when it refused the job.
    bool Inicia(const QPageLayout &papel) override;
    void RecebePagina(TPagina &&pagina) override;
    void Desenha(const TPagina &pagina);
    // False when the device failed while printing.
    bool Termina();

private:
    QPagedPaintDevice &m_dispositivo;
    QPainter m_pintor;
    bool m_primeira = true;
};

// Qt's PDF output (also behind every printer on this platform) compresses
// each page through a scratch buffer of about 10 MB. By default the C
// library gives that memory back to the system after every page and takes
// it again for the next, which costs more than drawing the page: this keeps
// it for reuse. Process-wide, idempotent; the first device output calls it.
void ReservaMemoriaPaginas();

// Prints pages `de` to `ate` (from 1) of a page store on their paper; false
// when the device refused or failed.
bool ImprimePaginas(const TArmazemPaginas &armazem, QPagedPaintDevice &dispositivo, const QPageLayout &papel,
                    int de, int ate);
