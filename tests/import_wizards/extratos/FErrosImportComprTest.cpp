#include "import_wizards/extratos/FErrosImportCompr.h"

#include "domain/ambiente/ArquivoIni.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "import/LogErros.h"
#include "shell/impressao/FoPreview.h"
#include "shell/impressao/LeituraPdf.h"
#include "shell/impressao/SobreposicaoTeste.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "support/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
const QString NomeLog = QStringLiteral("11222333");

QString q(const char *texto)
{
    return QString::fromUtf8(texto);
}

// A rejected line: the CPF, amounts 1 to 7 in fields 5 to 10 and 12, the
// description and the complementary text.
QString Linha(const QString &cpf, const QString &descricao, const QString &informacoes)
{
    QString linha = cpf;
    for (int campo = 2; campo <= 10; ++campo)
        linha += QString::number(campo < 5 ? 0 : campo - 4).rightJustified(15, QLatin1Char('0'));
    linha += descricao.leftJustified(60, QLatin1Char(' '));
    linha += QStringLiteral("000000000000007");
    linha += informacoes;
    return linha;
}

// The error report of a log written as an import writes it, previewed and
// printed from the preview to a PDF file that is read back.
class FErrosImportComprTest : public TesteComPasta
{
protected:
    FErrosImportComprTest()
    {
        Relogio::fixa(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
        TArquivoIni(PastaPrograma::arquivoConfiguracao())
            .GravaString(QStringLiteral("Impressao"), QStringLiteral("PastaPdf"), m_pdfs.path());
    }
    ~FErrosImportComprTest() override
    {
        Relogio::fixa(QDateTime());
        TFormMessageZelm::LimpaRespostas();
        TRoteiroJanela<TFoPreview>::Limpa();
    }

    void GravaLog(const QList<std::pair<QString, QString>> &erros)
    {
        TLogErros log;
        ASSERT_TRUE(log.Inicia(NomeLog));
        for (int i = 0; i < erros.size(); ++i)
            log.Registra(i + 1, erros[i].first, erros[i].second);
        ASSERT_TRUE(log.Finaliza());
    }

    // Runs the report; the preview prints it to a PDF file whose pages
    // come back, with the page count the preview showed.
    QStringList Imprime(int32_t rejeitadas, int &mostradas)
    {
        const QString arquivo = m_pdfs.filePath(QStringLiteral("erros.pdf"));
        TRoteiroJanela<TFoPreview>::DefineProximo([&](TFoPreview &janela) {
            auto *imprimir = janela.findChild<QToolButton *>(QStringLiteral("Print"));
            EXPECT_TRUE(QTest::qWaitFor([imprimir] { return imprimir->isEnabled(); }, 30000));
            mostradas = janela.PaginasDisponiveis();
            TFoPreview::RespondeDialogoImpressao([&](QPrinter &impressora) {
                impressora.setOutputFormat(QPrinter::PdfFormat);
                impressora.setOutputFileName(arquivo);
                return true;
            });
            TFormMessageZelm::RespondeProximas({RespostaMensagem::Nao});
            QTest::mouseClick(imprimir, Qt::LeftButton);
            janela.reject();
        });
        ImprimeErrosImportacaoComprovante(NomeLog, rejeitadas);
        return QFile::exists(arquivo) ? PaginasPdf(arquivo) : QStringList();
    }

    QTemporaryDir m_pdfs;
};
} // namespace

// One detail per rejected line with its reason and raw fields under their
// captions, the file's path in the header, the instructions at the end,
// date and page at the foot.
TEST_F(FErrosImportComprTest, DetalhesDoLogEInstrucoes)
{
    GravaLog({{q("Beneficiário não consta da Zelm."),
               Linha(QStringLiteral("12345678909"), q("BOLSA AUXÍLIO"), q("INFORMAÇÃO DA ANA"))},
              {q("Diarias: Valor inválido"), Linha(QStringLiteral("98765432100"), QString(), QString())}});
    int mostradas = 0;
    const QStringList paginas = Imprime(2, mostradas);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(mostradas, 1);
    const QString &texto = paginas[0];
    EXPECT_TRUE(texto.contains(q("Relatório de Erros de Importação do Comprovante de Rendimentos")));
    const QString dsc =
        QDir::toNativeSeparators(QDir(TLogErros::Pasta()).filePath(NomeLog + QStringLiteral(".dsc")));
    EXPECT_TRUE(
        texto.contains(QRegularExpression(QStringLiteral("Arquivo: +") + QRegularExpression::escape(dsc))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(
        QRegularExpression(q("Descrição do erro: +Linha: 1 - Beneficiário não consta da Zelm\\."))));
    EXPECT_TRUE(
        texto.contains(QRegularExpression(q("Descrição do erro: +Linha: 2 - Diarias: Valor inválido"))));
    EXPECT_TRUE(texto.contains(QRegularExpression(
        q("Beneficiário +Aposentadoria +Diárias +Invalidez +Lucro de PJ +Titular Microempr\\. +Indenizações +"
          "Descrição de Outros Rendimentos Isentos +Outros Rend\\. Isent\\."))));
    EXPECT_TRUE(texto.contains(QRegularExpression(
        q("12345678909 +000000000000001 +000000000000002 +000000000000003 +000000000000004 +000000000000005 +"
          "000000000000006 +BOLSA AUXÍLIO +000000000000007"))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(q("Informações Complementares: +INFORMAÇÃO DA ANA"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("98765432100")));
    EXPECT_TRUE(texto.contains(q("Instruções:")));
    EXPECT_TRUE(texto.contains(q("que por algum motivo não puderam")));
    EXPECT_TRUE(texto.contains(q("ser processadas. As demais linhas do arquivo já foram importadas.")));
    EXPECT_TRUE(texto.contains(q("reimportar todos comprovantes de rendimentos.")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Data: 01/03/2016")));
    EXPECT_TRUE(texto.contains(q("Página 1")));
    // The report lists every error: the log's pair goes once it is shown.
    EXPECT_FALSE(QFile::exists(QDir(TLogErros::Pasta()).filePath(NomeLog + QStringLiteral(".dsc"))));
    EXPECT_FALSE(QFile::exists(QDir(TLogErros::Pasta()).filePath(NomeLog + QStringLiteral(".txt"))));
}

// Enough lines for a second page: the details go on with the page number,
// the instructions close the last page only, and each pass of the
// generation reads the log from its first line.
TEST_F(FErrosImportComprTest, VariasPaginas)
{
    QList<std::pair<QString, QString>> erros;
    for (int i = 1; i <= 14; ++i)
        erros.append(
            {QStringLiteral("Erro %1").arg(i), Linha(QStringLiteral("12345678909"), QString(), QString())});
    GravaLog(erros);
    int mostradas = 0;
    const QStringList paginas = Imprime(14, mostradas);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(mostradas, 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Linha: 1 - Erro 1\n")));
    EXPECT_TRUE(paginas[0].contains(q("Página 1")));
    EXPECT_FALSE(paginas[0].contains(q("Instruções:")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Linha: 14 - Erro 14")));
    EXPECT_TRUE(paginas[1].contains(q("Página 2")));
    EXPECT_TRUE(paginas[1].contains(q("Instruções:")));
    EXPECT_TRUE(paginas[1].contains(q("Relatório de Erros de Importação do Comprovante de Rendimentos")));
    EXPECT_EQ((paginas[0] + paginas[1]).count(q("Descrição do erro:")), 14);
}

// No rejected line, no log name, or an empty log: no preview at all.
TEST_F(FErrosImportComprTest, NadaSemErros)
{
    GravaLog({});
    bool mostrou = false;
    TRoteiroJanela<TFoPreview>::DefineProximo([&](TFoPreview &janela) {
        mostrou = true;
        janela.reject();
    });
    ImprimeErrosImportacaoComprovante(NomeLog, 0);
    ImprimeErrosImportacaoComprovante(QStringLiteral("  "), 3);
    ImprimeErrosImportacaoComprovante(NomeLog, 3);
    EXPECT_FALSE(mostrou);
}

// A line whose description and complementary text are as long as their
// fields, under the longest reason: every text stays in its box, apart
// from its neighbours and inside the page.
TEST_F(FErrosImportComprTest, TextosLongosSemTextoSobreOutro)
{
    const QString descricao = TextoDePalavras(QStringLiteral("BOLSA"), 60, QStringLiteral("WWWWWWW"));
    const QString informacoes = TextoDePalavras(QStringLiteral("INFORMAÇÃO"), 200);
    const QString motivo =
        q("Esse tipo de rendimento só pode ser utilizado com os seguintes códigos: 0473 - "
          "Rendas e Proventos de Qualquer Natureza ou 9412 - Fretes Internacionais ou 0610 - "
          "Transporte Rodoviário Internacional de Carga.");
    GravaLog({{motivo, Linha(QStringLiteral("12345678909"), descricao, informacoes)}});
    TVigiaPaginas vigia;
    int mostradas = 0;
    ASSERT_FALSE(Imprime(1, mostradas).isEmpty());
    EXPECT_GT(vigia.Paginas(), 0);
    EXPECT_TRUE(vigia.Problemas().isEmpty()) << vigia.Problemas().join(u'\n').toStdString();
}
