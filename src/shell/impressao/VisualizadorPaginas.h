#pragma once

#include <QScrollArea>
#include <QSizeF>

class TArmazemPaginas;

// Shows one page of a page store at a zoom: the whole page, its natural
// size, or the page width fitting the window.
class TVisualizadorPaginas : public QScrollArea
{
    Q_OBJECT

public:
    enum class TZoom { PaginaInteira, Normal, Largura };

    explicit TVisualizadorPaginas(QWidget *pai = nullptr);

    // Null disconnects; `tamanho` is the page size in report units.
    void Conecta(const TArmazemPaginas *armazem, const QSizeF &tamanho);
    const TArmazemPaginas *Armazem() const { return m_armazem; }
    void DefineZoom(TZoom zoom);
    TZoom Zoom() const { return m_zoom; }
    double Escala() const;
    // `numero` from 1.
    void MostraPagina(int numero);
    int Pagina() const { return m_pagina; }

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    class TFolha;
    void Ajusta();

    const TArmazemPaginas *m_armazem = nullptr;
    QSizeF m_tamanho{794, 1123};
    TZoom m_zoom = TZoom::Largura;
    int m_pagina = 1;
    TFolha *m_folha;
};
