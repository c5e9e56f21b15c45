/*
 * Builds a band's contents and finds its controls by name. Rotulo and Linha both go through
 * Adiciona, which keeps the controls in the order they were added.
 */
#include "shell/impressao/relatorio/Banda.h"

TBanda::TBanda(TTipo tipoBanda, const QString &nomeBanda, double alturaBanda)
    : tipo(tipoBanda), nome(nomeBanda), altura(alturaBanda)
{
}

TControle &TBanda::Adiciona(TControle::TTipo tipoControle, const QString &nomeControle, const QRectF &area)
{
    // Each control has its own allocation, so references handed out earlier stay valid when the
    // vector grows.
    m_controles.push_back(std::make_unique<TControle>(tipoControle, nomeControle, area));
    return *m_controles.back();
}

TControle &TBanda::Rotulo(const QString &nomeRotulo, const QRectF &area, const QString &texto,
                          int alinhamento)
{
    TControle &rotulo = Adiciona(TControle::TTipo::Rotulo, nomeRotulo, area);
    rotulo.texto = texto;
    rotulo.alinhamento = alinhamento;
    return rotulo;
}

TControle &TBanda::Linha(const QString &nomeLinha, const QRectF &area)
{
    return Adiciona(TControle::TTipo::Linha, nomeLinha, area);
}

// Names are not checked for duplicates on adding; the first control added under a name is the one
// found.
TControle *TBanda::Controle(const QString &nomeControle) const
{
    for (const auto &controle : m_controles)
        if (controle->nome == nomeControle)
            return controle.get();
    return nullptr;
}

TBanda &TBanda::AdicionaFilha(const QString &nomeFilha, double alturaFilha)
{
    // A band holds one child: a second call destroys the first, and references to it become
    // invalid.
    m_filha = std::make_unique<TBanda>(TTipo::Filha, nomeFilha, alturaFilha);
    return *m_filha;
}
