#include "shell/impressao/SobreposicaoTeste.h"

#include "shell/impressao/relatorio/RelatorioBandas.h"

#include <gtest/gtest.h>

QStringList ProblemasDasPaginas(TFormRelatorio &form, TArmazemPaginas &armazem)
{
    TRelatorioBandas &relatorio = form.Relatorio();
    relatorio.ParaCadaControle([](TControle &controle) {
        if (controle.tipo == TControle::TTipo::Rotulo)
            controle.fonte.setFamily(QStringLiteral("Arial"));
    });
    EXPECT_GT(relatorio.Gera(armazem), 0) << form.Nome().toStdString();
    QStringList achados;
    for (int p = 1; p <= armazem.Quantidade(); ++p) {
        for (const QString &achado : relatorio.TextosSobrepostos(armazem.Pagina(p)))
            achados << QStringLiteral("página %1: %2").arg(p).arg(achado);
        for (const TElementoPagina &e : armazem.Pagina(p).elementos)
            if (e.tipo == TElementoPagina::TTipo::Texto && e.fonte.pointSizeF() < 6)
                achados << QStringLiteral("página %1: \"%2\" em %3 pt")
                               .arg(p)
                               .arg(e.texto)
                               .arg(e.fonte.pointSizeF());
    }
    return achados;
}

QStringList TextosDasPaginas(const TArmazemPaginas &armazem)
{
    QStringList textos;
    for (int p = 1; p <= armazem.Quantidade(); ++p)
        for (const TElementoPagina &e : armazem.Pagina(p).elementos)
            if (e.tipo == TElementoPagina::TTipo::Texto)
                textos << e.texto;
    return textos;
}
