/*
 * Pairs the pending-items table with a fixed description of its five columns, a type and a size
 * for each, and passes on the result of GravaTabelaXml, which does the writing.
 */
#include "editing/ListaVerificacaoXml.h"

#include "store/TabelaMemoriaXml.h"

bool GravaListaVerificacao(const TabelaMemoria &lista, const QString &caminho)
{
    // DESCRICAO, A_QUEM_PERTENCE, QUEM_EH, GRAVIDADE, OBJETO.
    static const QList<TCampoXml> Campos{{QStringLiteral("string"), 300},
                                         {QStringLiteral("string"), 12},
                                         {QStringLiteral("string"), 12},
                                         {QStringLiteral("i2"), 0},
                                         {QStringLiteral("i2"), 0}};
    return GravaTabelaXml(lista, Campos, caminho);
}
