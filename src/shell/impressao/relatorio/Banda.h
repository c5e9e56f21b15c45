#pragma once

#include "shell/impressao/relatorio/Controle.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// A horizontal strip of a report with its controls. A band prints whole on
// one page, except that a growing memo may carry on over a page break when
// the band is not kept together.
class TBanda
{
public:
    enum class TTipo {
        CabecalhoPagina,
        RodapePagina,
        Titulo,
        CabecalhoColunas,
        Detalhe,
        CabecalhoGrupo,
        RodapeGrupo,
        SubDetalhe,
        Filha,
        Resumo,
    };

    TBanda(TTipo tipo, const QString &nome, double altura);

    TControle &Adiciona(TControle::TTipo tipo, const QString &nome, const QRectF &area);
    TControle &Rotulo(const QString &nome, const QRectF &area, const QString &texto,
                      int alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
    TControle &Linha(const QString &nome, const QRectF &area);
    // Null when the band has no control of that name.
    TControle *Controle(const QString &nome) const;
    const std::vector<std::unique_ptr<TControle>> &Controles() const { return m_controles; }

    // The child printed right after this band whenever the child is enabled,
    // even when this band was suppressed.
    TBanda &AdicionaFilha(const QString &nome, double altura);
    TBanda *Filha() const { return m_filha.get(); }

    TTipo tipo;
    QString nome;
    double altura;
    bool habilitada = true;
    bool forcaNovaPagina = false;
    // A band with a growing memo moves whole to the next page when it does
    // not fit, instead of carrying the memo over.
    bool manterJunta = false;
    // A heading that must not end a page alone: when it and the first band
    // printed after it do not both fit, both go to the next page. It is laid
    // out when considered, from its data then, and never carried over.
    bool manterComProxima = false;
    // A total that must not open a page alone: when it does not fit, the
    // last record printed on this page moves to the next page with it.
    bool manterComAnterior = false;
    // Hidden controls give up their lines: what lies below moves up.
    bool recolheOcultos = false;
    // May suppress the band (imprime := false), resize or re-text it.
    std::function<void(TBanda &banda, bool &imprime)> antesImprimir;
    // Called after every consideration of the enabled band, printed or not.
    std::function<void(TBanda &banda, bool impressa)> depoisImprimir;

private:
    std::vector<std::unique_ptr<TControle>> m_controles;
    std::unique_ptr<TBanda> m_filha;
};
