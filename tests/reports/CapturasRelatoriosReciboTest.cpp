/*
 * Delivers one declaration and prints its receipt twice, rewriting the receipt file in between:
 * first with pending years, then with a notification. The first print gives one PDF and the second
 * gives two, the notice and the payment slip. The first PDF is moved out before the second print,
 * so the later count sees only new files.
 */
#include "RelatorioTexto.h"
#include "reports/ReciboTeste.h"
#include "reports/recibo/ExtratoRecibo.h"
#include "reports/recibo/GuiaPagamento.h"
#include "reports/recibo/NotificacaoRecibo.h"
#include "shell/impressao/Impressora.h"

#include <gtest/gtest.h>

namespace {
// The receipt's page kinds as PDFs for review: the receipt of a company
// with funds and pending items, then its notice and summons, and the
// payment slip.
class CapturasRelatoriosRecibo : public TesteRecibo
{
protected:
    void SetUp() override
    {
        m_destino = qEnvironmentVariable("ZELM_CAPTURAS");
        if (m_destino.isEmpty())
            GTEST_SKIP() << "ZELM_CAPTURAS not set";
        if (ImpressoraPadrao() != NomeImpressoraPdf)
            GTEST_SKIP() << "this system has a printer";
        QDir().mkpath(m_destino);
    }

    // Fits only a print that leaves one file; the second print below is sorted by file name
    // instead.
    void guarda(const QString &nome)
    {
        const QString arquivo = UnicoArquivo(m_pdfs.path());
        ASSERT_FALSE(arquivo.isEmpty());
        const QString destino = QDir(m_destino).filePath(nome);
        QFile::remove(destino);
        ASSERT_TRUE(QFile::rename(arquivo, destino));
    }

    QString m_destino;
};

TEST_F(CapturasRelatoriosRecibo, Paginas)
{
    empresaComFundos();
    const QString arquivo = entrega();

    TGeradorRecibo gerador;
    gerador.ni = m_declaracao.GetContribuinte().GetNi();
    // Three separate lists with no year in common, so each can be told apart on the page.
    gerador.pendencias = {QStringList{QStringLiteral("2015"), QStringLiteral("2014")},
                          QStringList{QStringLiteral("2012")}, QStringList{QStringLiteral("2013")}};
    gerador.Grava(recibo(arquivo));
    imprime({arquivo});
    guarda(QStringLiteral("rel-recibo.pdf"));

    DefineFabricaGuia({});
    // The same generator is reused, so the pending years must be cleared or they would appear in
    // the second receipt too.
    gerador.pendencias = {};
    gerador.notificacao = LinhaNotificacao(u'5');
    // Writes to the same receipt path as before, which is why the first version had to be printed
    // already.
    gerador.Grava(recibo(arquivo));
    imprime({arquivo});
    const QStringList pdfs =
        QDir(m_pdfs.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs.size(), 2);
    for (const QString &pdf : pdfs) {
        // The payment slip is recognised by its file name prefix; the other file is taken as the
        // notice.
        const QString nome = pdf.startsWith(QStringLiteral("DARF"))
                                 ? QStringLiteral("rel-recibo-darf.pdf")
                                 : QStringLiteral("rel-recibo-notificacao.pdf");
        QFile::remove(QDir(m_destino).filePath(nome));
        ASSERT_TRUE(QFile::rename(QDir(m_pdfs.path()).filePath(pdf), QDir(m_destino).filePath(nome)));
    }
}
} // namespace
