/*
 * Draws one page of a page store on a sheet widget inside a scroll area. The outer class holds the
 * store, page size, zoom and page number, and the sheet reads them each time it paints.
 * Connecting, zooming and resizing all go through Ajusta, which resizes the sheet to the current
 * scale; changing the page just repaints it.
 */
#include "shell/impressao/VisualizadorPaginas.h"

#include "shell/impressao/relatorio/DestinoPaginas.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
// Pixels left free around the sheet on each side, whatever the zoom.
constexpr int Borda = 12;
} // namespace

class TVisualizadorPaginas::TFolha : public QWidget
{
public:
    explicit TFolha(TVisualizadorPaginas &visualizador) : m_visualizador(visualizador) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter pintor(this);
        const double escala = m_visualizador.Escala();
        const QRectF folha(Borda, Borda, m_visualizador.m_tamanho.width() * escala,
                           m_visualizador.m_tamanho.height() * escala);
        // The shadow lies 3 pixels right of and below the sheet; the extra 4 pixels in Escala and
        // Ajusta leave room for it.
        pintor.fillRect(folha.translated(3, 3), QColor(120, 120, 120));
        pintor.fillRect(folha, Qt::white);
        const TArmazemPaginas *armazem = m_visualizador.m_armazem;
        // A page that has not arrived yet shows as blank paper. The check must come before Pagina,
        // whose at() throws beyond the last page.
        if (armazem == nullptr || m_visualizador.m_pagina > armazem->Quantidade())
            return;
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setRenderHint(QPainter::TextAntialiasing);
        pintor.translate(folha.topLeft());
        DesenhaPagina(pintor, armazem->Pagina(m_visualizador.m_pagina), UnidadesPorPolegada,
                      UnidadesPorPolegada, escala);
    }

private:
    TVisualizadorPaginas &m_visualizador;
};

TVisualizadorPaginas::TVisualizadorPaginas(QWidget *pai) : QScrollArea(pai), m_folha(new TFolha(*this))
{
    setObjectName(QStringLiteral("QRPreview"));
    setWidget(m_folha);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
}

void TVisualizadorPaginas::Conecta(const TArmazemPaginas *armazem, const QSizeF &tamanho)
{
    m_armazem = armazem;
    m_tamanho = tamanho;
    Ajusta();
}

void TVisualizadorPaginas::DefineZoom(TZoom zoom)
{
    m_zoom = zoom;
    Ajusta();
}

double TVisualizadorPaginas::Escala() const
{
    const QSize area = viewport()->size();
    // A viewport 822 pixels wide and a page of 794 units give (822 - 24 - 4) / 794 = 1.0.
    const double largura = (area.width() - 2 * Borda - 4) / m_tamanho.width();
    switch (m_zoom) {
    case TZoom::Normal:
        return 1.0;
    case TZoom::Largura:
        return std::max(0.1, largura);
    case TZoom::PaginaInteira:
        // The tighter of the two ratios wins, so the page fits both ways. The floor of 0.1 keeps
        // the scale positive when the window is smaller than the borders.
        return std::max(0.1, std::min(largura, (area.height() - 2 * Borda - 4) / m_tamanho.height()));
    }
    return 1.0;
}

void TVisualizadorPaginas::MostraPagina(int numero)
{
    m_pagina = numero;
    verticalScrollBar()->setValue(0);
    m_folha->update();
}

void TVisualizadorPaginas::resizeEvent(QResizeEvent *evento)
{
    QScrollArea::resizeEvent(evento);
    Ajusta();
}

void TVisualizadorPaginas::Ajusta()
{
    const double escala = Escala();
    m_folha->resize(static_cast<int>(m_tamanho.width() * escala) + 2 * Borda + 4,
                    static_cast<int>(m_tamanho.height() * escala) + 2 * Borda + 4);
    m_folha->update();
}
