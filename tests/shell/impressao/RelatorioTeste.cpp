/*
 * Builds the small report that the preview and protocol tests run, and the wait they share. The
 * report walks row numbers from 1 to m_registros: precisaDados moves to the next row and the
 * detail band prints it. The band heights give the three rows to a page on which the tests base
 * their page counts.
 */
#include "RelatorioTeste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

TFormTeste::TFormTeste(int registros, int lote)
    : TFormRelatorio(QStringLiteral("FoRelatoTeste")), m_registros(registros)
{
    DefineLote(lote);
    TRelatorioBandas &relatorio = Relatorio();
    relatorio.antesImprimir = [this, &relatorio] {
        relatorio.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Portrait);
        // Later batches go on from where the walk stopped.
        if (m_primeiroLote)
            m_proximo = 1;
        m_primeiroLote = false;
    };
    relatorio.precisaDados = [this] {
        // The page limit is tested before the row advances, so a row held back by it is not lost
        // and opens the next batch.
        if (m_proximo > m_registros || LimitePaginasAtingido())
            return false;
        m_atual = m_proximo++;
        // Called before the row is printed, so a test acting here finds the page still unfinished.
        if (aoPedirDados)
            aoPedirDados(m_atual);
        return true;
    };
    TBanda &cabecalho = relatorio.CabecalhoPagina(30);
    cabecalho.Rotulo(QStringLiteral("titulo"), QRectF(0, 0, 400, 24), QStringLiteral("Relatório de teste"));
    TControle &titulo = *cabecalho.Controle(QStringLiteral("titulo"));
    titulo.fonte = QFont(QStringLiteral("Times"), 14, QFont::Bold);
    TBanda &detalhe = relatorio.Detalhe(320);
    detalhe.Adiciona(TControle::TTipo::Campo, QStringLiteral("registro"), QRectF(0, 0, 300, 18)).valor =
        [this] { return QStringLiteral("registro %1").arg(m_atual); };
    TBanda &rodape = relatorio.RodapePagina(20);
    rodape.Rotulo(QStringLiteral("qrlVersao"), QRectF(0, 0, 150, 18), QString());
    // The text arrives holding the page number, so 3 becomes "Página 3".
    rodape.Adiciona(TControle::TTipo::NumeroPagina, QStringLiteral("pagina"), QRectF(500, 0, 200, 18))
        .aoImprimir = [](TControle &, QString &texto) { texto = QStringLiteral("Página ") + texto; };
}

// Gives up after 30 seconds and returns false; a condition that already holds returns at once.
bool EsperaAte(const std::function<bool()> &condicao)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao()) {
        if (relogio.elapsed() > 30000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}
