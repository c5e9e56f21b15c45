#pragma once

#include "shell/impressao/ProtocoloRelatorio.h"
#include "shell/impressao/relatorio/DestinoPaginas.h"

#include <QStringList>

// Lays out a report form's pages as its run lays them out (labels in
// "Arial") into `armazem`.
void GeraPaginas(TFormRelatorio &form, TArmazemPaginas &armazem);

// GeraPaginas, then what a reader would find wrong on the pages: a text
// over another or out of its page, a text under 6 pt.
QStringList ProblemasDasPaginas(TFormRelatorio &form, TArmazemPaginas &armazem);

// A text of `tamanho` characters: `inicio`, then `palavra` after a blank
// again and again (a person's name has at most fifteen parts).
QString TextoDePalavras(const QString &inicio, int tamanho,
                        const QString &palavra = QStringLiteral("MARIAZINHA"));

// Every text of the pages, in order.
QStringList TextosDasPaginas(const TArmazemPaginas &armazem);

// While it lives, checks every page any report finishes, printed, saved or
// previewed, as ProblemasDasPaginas does, and keeps what it finds and the
// pages' texts.
class TVigiaPaginas
{
public:
    TVigiaPaginas();
    ~TVigiaPaginas();
    TVigiaPaginas(const TVigiaPaginas &) = delete;
    TVigiaPaginas &operator=(const TVigiaPaginas &) = delete;

    const QStringList &Problemas() const { return m_problemas; }
    const QStringList &Textos() const { return m_textos; }
    int Paginas() const { return m_paginas; }

private:
    QStringList m_problemas;
    QStringList m_textos;
    int m_paginas = 0;
};
