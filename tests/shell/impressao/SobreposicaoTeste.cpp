/*
 * Lays out report pages in memory and collects their texts and layout problems. One page check
 * serves two routes: the helpers generate a form into a store and walk its pages from 1, while the
 * watcher has the report engine hand over each finished page. The watcher is registered on the
 * report class itself, not on one report, so it sees pages from different reports and numbers them
 * in one run.
 */
#include "shell/impressao/SobreposicaoTeste.h"

#include "shell/impressao/relatorio/RelatorioBandas.h"

#include <gtest/gtest.h>

namespace {
QStringList ProblemasDaPagina(const TRelatorioBandas &relatorio, const TPagina &pagina, int numero)
{
    QStringList achados;
    for (const QString &achado : relatorio.TextosSobrepostos(pagina))
        achados << QStringLiteral("página %1: %2").arg(numero).arg(achado);
    for (const TElementoPagina &e : pagina.elementos)
        if (e.tipo == TElementoPagina::TTipo::Texto && e.fonte.pointSizeF() < 6)
            achados << QStringLiteral("página %1: \"%2\" em %3 pt")
                           .arg(numero)
                           .arg(e.texto)
                           .arg(e.fonte.pointSizeF());
    return achados;
}

void AcrescentaTextos(const TPagina &pagina, QStringList &textos)
{
    for (const TElementoPagina &e : pagina.elementos)
        if (e.tipo == TElementoPagina::TTipo::Texto)
            textos << e.texto;
}
} // namespace

void GeraPaginas(TFormRelatorio &form, TArmazemPaginas &armazem)
{
    TRelatorioBandas &relatorio = form.Relatorio();
    // The family is set before Gera because wrapping and overlaps depend on the font's widths.
    relatorio.ParaCadaControle([](TControle &controle) {
        if (controle.tipo == TControle::TTipo::Rotulo)
            controle.fonte.setFamily(QStringLiteral("Arial"));
    });
    EXPECT_GT(relatorio.Gera(armazem), 0) << form.Nome().toStdString();
}

QStringList ProblemasDasPaginas(TFormRelatorio &form, TArmazemPaginas &armazem)
{
    GeraPaginas(form, armazem);
    QStringList achados;
    for (int p = 1; p <= armazem.Quantidade(); ++p)
        achados << ProblemasDaPagina(form.Relatorio(), armazem.Pagina(p), p);
    return achados;
}

QString TextoDePalavras(const QString &inicio, int tamanho, const QString &palavra)
{
    QString texto = inicio;
    // The loop may overshoot and the cut may fall anywhere: "ANA" with "MARIA" and size 10 grows
    // to "ANA MARIA MARIA" and returns "ANA MARIA ", blank included.
    while (texto.size() < tamanho)
        texto += QLatin1Char(' ') + palavra;
    return texto.left(tamanho);
}

QStringList TextosDasPaginas(const TArmazemPaginas &armazem)
{
    QStringList textos;
    for (int p = 1; p <= armazem.Quantidade(); ++p)
        AcrescentaTextos(armazem.Pagina(p), textos);
    return textos;
}

TVigiaPaginas::TVigiaPaginas()
{
    TRelatorioBandas::DefineObservadorPaginas(
        [this](const TRelatorioBandas &relatorio, const TPagina &pagina) {
            ++m_paginas;
            m_problemas << ProblemasDaPagina(relatorio, pagina, m_paginas);
            AcrescentaTextos(pagina, m_textos);
        });
}

TVigiaPaginas::~TVigiaPaginas()
{
    // The observer holds this object's address, so it must be cleared before the object goes.
    TRelatorioBandas::DefineObservadorPaginas({});
}
