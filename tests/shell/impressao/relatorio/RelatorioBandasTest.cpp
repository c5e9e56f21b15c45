/*
 * Runs the band report engine end to end: groups, child bands, page breaks, growing memos, bands
 * kept together, page headers and footers, counting and the page check. Each test builds a report
 * from bands and callbacks, runs it and judges the result by the texts that come out. Some print
 * to a PDF and read its text back page by page; others inspect the stored page elements, where
 * positions and fonts can be compared. Many tests take their rows from the fixture, whose row
 * index must be set before the bands and controls that read it print.
 */
#include "shell/impressao/relatorio/RelatorioBandas.h"
#include "shell/impressao/LeituraPdf.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
// A4 portrait with 10 mm margins: about 1047 units between them.
class RelatorioBandasTest : public ::testing::Test
{
protected:
    // Prints to a real PDF and returns the text of each page. The writer is still alive when the
    // file is read back, so the report must have finished the document by the time Imprime
    // returns. Repeated calls in one test write to the same file name, and m_arquivo lets the test
    // count the pages of the latest one.
    QStringList Imprime(TRelatorioBandas &relatorio)
    {
        m_arquivo = m_pasta.filePath(QStringLiteral("relatorio.pdf"));
        QPdfWriter pdf(m_arquivo);
        pdf.setResolution(300);
        EXPECT_TRUE(relatorio.Imprime(pdf));
        return PaginasPdf(m_arquivo);
    }

    // A row source over texts, with the detail printing the current one.
    void Linhas(TRelatorioBandas &relatorio, const QStringList &linhas, double altura = 20)
    {
        // The texts are copied into the fixture because the callbacks read them later, while the
        // report runs. The row callback only moves the index; the field looks its text up again
        // for each row.
        m_linhas = linhas;
        relatorio.DefineLinhas(static_cast<int>(linhas.size()), [this](int linha) { m_atual = linha; });
        TBanda &detalhe = relatorio.Detalhe(altura);
        detalhe.Adiciona(TControle::TTipo::Campo, QStringLiteral("texto"), QRectF(0, 0, 400, 18)).valor =
            [this] { return m_linhas.at(m_atual); };
    }

    // Removed together with the fixture, so one test's PDF is not found by another.
    QTemporaryDir m_pasta;
    QString m_arquivo;
    QStringList m_linhas;
    // Index from 0 of the current row, written by the callback set in Linhas. Texts that count
    // from 1 add the one themselves.
    int m_atual = 0;
};

// A missing text fails the test here without stopping it. The -1 then returned would sort before
// every real position, so an order check alone could pass; this expectation is what reveals the
// absence.
qsizetype Posicao(const QString &texto, const QString &trecho)
{
    const qsizetype posicao = texto.indexOf(trecho);
    EXPECT_GE(posicao, 0) << trecho.toStdString();
    return posicao;
}
} // namespace

TEST_F(RelatorioBandasTest, GruposComCabecalhoERodapeQuandoAChaveMuda)
{
    TRelatorioBandas relatorio(QStringLiteral("Grupos"));
    Linhas(relatorio, {QStringLiteral("0561 Ana"), QStringLiteral("0561 Bia"), QStringLiteral("0588 Caio")});
    int quantidade = 0;
    // The key is the first four characters: 0561 covers two rows and 0588 one, which gives two
    // headings and two footers for three rows.
    auto &grupo = relatorio.AdicionaGrupo(
        QStringLiteral("Codigo"), [this] { return m_linhas.at(m_atual).left(4); }, 20, 20);
    grupo.cabecalho->Rotulo(QStringLiteral("cab"), QRectF(0, 0, 300, 18), {}).aoImprimir =
        [this](TControle &, QString &texto) {
            texto = QStringLiteral("Código de receita: ") + m_linhas.at(m_atual).left(4);
        };
    TControle &total = grupo.rodape->Rotulo(QStringLiteral("total"), QRectF(0, 0, 300, 18), {});
    // The count relies on the order of events: each detail adds one after printing, the footer
    // writes the sum into its label before printing, and clears it after printing. These rows give
    // 2 and then 1; clearing it any earlier would print 0.
    relatorio.Banda(QStringLiteral("Detalhe"))->depoisImprimir = [&](TBanda &, bool) { ++quantidade; };
    grupo.rodape->antesImprimir = [&](TBanda &, bool &) {
        total.texto = QStringLiteral("Quantidade de beneficiários %1").arg(quantidade);
    };
    grupo.rodape->depoisImprimir = [&](TBanda &, bool) { quantidade = 0; };
    relatorio.Resumo(20).Rotulo(QStringLiteral("fim"), QRectF(0, 0, 300, 18),
                                QStringLiteral("Fim do relatório"));

    const QStringList paginas = Imprime(relatorio);
    ASSERT_EQ(paginas.size(), 1);
    const QString &texto = paginas[0];
    // Listed in the order they should be read, so rising positions prove that the first footer
    // comes before the second heading and the summary after the last footer.
    const std::vector<qsizetype> ordem{Posicao(texto, QStringLiteral("Código de receita: 0561")),
                                       Posicao(texto, QStringLiteral("0561 Ana")),
                                       Posicao(texto, QStringLiteral("0561 Bia")),
                                       Posicao(texto, QStringLiteral("Quantidade de beneficiários 2")),
                                       Posicao(texto, QStringLiteral("Código de receita: 0588")),
                                       Posicao(texto, QStringLiteral("0588 Caio")),
                                       Posicao(texto, QStringLiteral("Quantidade de beneficiários 1")),
                                       Posicao(texto, QStringLiteral("Fim do relatório"))};
    EXPECT_TRUE(std::is_sorted(ordem.begin(), ordem.end())) << texto.toStdString();
    // Posicao finds only the first occurrence, so a heading repeated between the two rows of 0561
    // would still look sorted; the count rules that out.
    EXPECT_EQ(texto.count(QStringLiteral("Código de receita")), 2);
}

TEST_F(RelatorioBandasTest, FilhaImprimeMesmoComAMaeSuprimida)
{
    TRelatorioBandas relatorio(QStringLiteral("Filhas"));
    Linhas(relatorio, {QStringLiteral("Mãe 1"), QStringLiteral("Mãe 2"), QStringLiteral("Mãe 3")});
    TBanda &detalhe = *relatorio.Banda(QStringLiteral("Detalhe"));
    TBanda &filha = detalhe.AdicionaFilha(QStringLiteral("Filha"), 20);
    filha.Adiciona(TControle::TTipo::Campo, QStringLiteral("f"), QRectF(0, 0, 300, 18)).valor = [this] {
        return QStringLiteral("Filha %1").arg(m_atual + 1);
    };
    // One entry for each detail row. The after-print event is expected for a suppressed band too,
    // with false telling that it did not print.
    std::vector<std::pair<int, bool>> depois;
    // Odd rows suppress the mother; the third row also switches the child off.
    detalhe.antesImprimir = [&](TBanda &, bool &imprime) {
        // The index starts at 0, so 0 and 2 (Mãe 1 and Mãe 3) are suppressed and 1 (Mãe 2) prints.
        // Both flags are computed afresh for each row, so nothing depends on what the row before
        // left set.
        imprime = m_atual % 2 == 1;
        filha.habilitada = m_atual != 2;
    };
    detalhe.depoisImprimir = [&](TBanda &, bool impressa) { depois.emplace_back(m_atual, impressa); };

    const QString texto = Imprime(relatorio).join(QString());
    EXPECT_FALSE(texto.contains(QStringLiteral("Mãe 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Mãe 2")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Mãe 3")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Filha 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Filha 2")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Filha 3")));
    EXPECT_EQ(depois, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, false}}));
}

TEST_F(RelatorioBandasTest, PaginasForcadasPelaBandaEPeloPedidoDeDados)
{
    TRelatorioBandas relatorio(QStringLiteral("Forcadas"));
    int linha = 0;
    // Rows 1 to 5; row 3 asks for a new page from the data walk, row 5's
    // band forces one.
    relatorio.precisaDados = [&] {
        // Incremented before the test, so the rows count from 1 and the sixth call ends the
        // report.
        if (++linha > 5)
            return false;
        // Asked for before the row is handed over, so row 3 itself opens the second page.
        if (linha == 3)
            relatorio.NovaPagina();
        return true;
    };
    TBanda &detalhe = relatorio.Detalhe(20);
    detalhe.Adiciona(TControle::TTipo::Campo, QStringLiteral("l"), QRectF(0, 0, 300, 18)).valor = [&] {
        return QStringLiteral("Linha %1").arg(linha);
    };
    // Assigned for each print, so the break belongs to row 5 alone. Together with the request at
    // row 3, the pages hold rows 1 and 2, rows 3 and 4, and row 5.
    detalhe.antesImprimir = [&](TBanda &banda, bool &) { banda.forcaNovaPagina = linha == 5; };

    const QStringList paginas = Imprime(relatorio);
    EXPECT_EQ(ContaPaginasPdf(m_arquivo), 3);
    ASSERT_EQ(paginas.size(), 3);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Linha 2")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("Linha 3")) &&
                paginas[1].contains(QStringLiteral("Linha 4")));
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("Linha 5")));
}

// A 30-line memo below a band that leaves about 90 units of page: kept
// together it moves whole to the next page; otherwise the lines that fit
// stay and the rest carry on, followed by what lies below the memo.
TEST_F(RelatorioBandasTest, MemoQueNaoCabeMudaDePaginaOuContinuaNela)
{
    for (const bool manterJunta : {true, false}) {
        TRelatorioBandas relatorio(QStringLiteral("Memo"));
        // 960 of about 1047 units are used here, leaving some 87. The summary's nominal 40 would
        // fit, so it is the memo's growth that decides where the page breaks.
        relatorio.Titulo(960).Rotulo(QStringLiteral("t"), QRectF(0, 0, 300, 18),
                                     QStringLiteral("Enchimento"));
        TBanda &resumo = relatorio.Resumo(40);
        resumo.manterJunta = manterJunta;
        QStringList linhas;
        // Padded to two digits, which gives the "linha 01" that the checks below look for.
        for (int i = 1; i <= 30; ++i)
            linhas << QStringLiteral("linha %1 do memo").arg(i, 2, 10, QLatin1Char('0'));
        TControle &memo = resumo.Adiciona(TControle::TTipo::Memo, QStringLiteral("m"), QRectF(0, 0, 400, 15));
        memo.texto = linhas.join(QLatin1Char('\n'));
        memo.cresce = true;
        // Placed at 20, just under the memo's nominal 15. The grown memo would print over it
        // unless the growth also pushes it down.
        resumo.Rotulo(QStringLiteral("abaixo"), QRectF(0, 20, 300, 18), QStringLiteral("Abaixo do memo"));

        const QStringList paginas = Imprime(relatorio);
        ASSERT_EQ(paginas.size(), 2) << manterJunta;
        EXPECT_EQ(paginas[0].contains(QStringLiteral("linha 01 do memo")), !manterJunta);
        EXPECT_TRUE(paginas[1].contains(QStringLiteral("linha 30 do memo")));
        EXPECT_TRUE(paginas[1].contains(QStringLiteral("Abaixo do memo")));
        const QString tudo = paginas.join(QString());
        // Exactly once over both pages: the split may neither drop nor repeat the line at the
        // break.
        for (const QString &linha : linhas)
            EXPECT_EQ(tudo.count(linha), 1) << linha.toStdString();
        EXPECT_LT(Posicao(paginas[1], QStringLiteral("linha 30 do memo")),
                  Posicao(paginas[1], QStringLiteral("Abaixo do memo")));
    }
}

// Group A fills the page down to about 47 units above its end: group B's
// heading and its child fit there, its first printed row does not. Kept
// with the next band, both heading bands move to the next page with it; a
// kept band with nothing after it still prints.
TEST_F(RelatorioBandasTest, CabecalhoMantidoComAProximaBandaMudaDePagina)
{
    for (const bool manter : {true, false}) {
        TRelatorioBandas relatorio(QStringLiteral("Manter"));
        QStringList linhas;
        // Group A uses 20 for its heading, 20 for the child and 48 rows of 20, which makes 1000
        // units. Group B's heading and child bring that to 1040, and the remaining 7 or so cannot
        // take a row of 20.
        for (int i = 1; i <= 48; ++i)
            linhas << QStringLiteral("A %1").arg(i);
        // The suppressed row is the one that opens group B. Its heading therefore has to stay
        // pending past a band that prints nothing, until "B primeira" prints.
        linhas << QStringLiteral("B suprimida") << QStringLiteral("B primeira");
        Linhas(relatorio, linhas);
        relatorio.Banda(QStringLiteral("Detalhe"))->antesImprimir = [this](TBanda &, bool &imprime) {
            imprime = !m_linhas.at(m_atual).endsWith(QStringLiteral("suprimida"));
        };
        auto &grupo = relatorio.AdicionaGrupo(
            QStringLiteral("Grupo"), [this] { return m_linhas.at(m_atual).left(1); }, 20, 0);
        grupo.cabecalho->manterComProxima = manter;
        grupo.cabecalho->Rotulo(QStringLiteral("g"), QRectF(0, 0, 300, 18), {}).aoImprimir =
            [this](TControle &, QString &texto) {
                texto = QStringLiteral("Grupo ") + m_linhas.at(m_atual).left(1);
            };
        TBanda &filha = grupo.cabecalho->AdicionaFilha(QStringLiteral("Colunas"), 20);
        filha.manterComProxima = manter;
        filha.Rotulo(QStringLiteral("c"), QRectF(0, 0, 300, 18), QStringLiteral("Colunas do grupo"));
        TBanda &resumo = relatorio.Resumo(20);
        resumo.manterComProxima = manter;
        resumo.Rotulo(QStringLiteral("fim"), QRectF(0, 0, 300, 18), QStringLiteral("Fim do relatório"));

        // Counting first checks two things: that it reaches the same breaks as printing, and that
        // running the report once does not disturb the run that follows.
        const int contadas = relatorio.ContaPaginas();
        const QStringList paginas = Imprime(relatorio);
        ASSERT_EQ(paginas.size(), 2) << manter;
        EXPECT_EQ(contadas, 2) << manter;
        EXPECT_EQ(paginas[0].contains(QStringLiteral("Grupo B")), !manter);
        // Group A's column line is on the first page either way; group B's joins it only when the
        // heading is not held to its row.
        EXPECT_EQ(paginas[0].count(QStringLiteral("Colunas do grupo")), manter ? 1 : 2);
        EXPECT_TRUE(paginas[0].contains(QStringLiteral("A 48")));
        const QString &segunda = paginas[1];
        EXPECT_FALSE(segunda.contains(QStringLiteral("suprimida")));
        if (manter) {
            EXPECT_LT(Posicao(segunda, QStringLiteral("Grupo B")),
                      Posicao(segunda, QStringLiteral("Colunas do grupo")));
        }
        EXPECT_LT(Posicao(segunda, QStringLiteral("B primeira")),
                  Posicao(segunda, QStringLiteral("Fim do relatório")));
    }
}

// A group's total (and its child) that no longer fits at the page's foot
// takes the group's last record, with the group's heading when the record
// opened the group, along to the next page instead of opening it alone. A
// record that already begins the page stays, and the total follows it.
TEST_F(RelatorioBandasTest, TotalLevaOUltimoRegistroParaAProximaPagina)
{
    // One situation at the foot of a page, run once with the footer bands kept with the previous
    // band and once without.
    struct TCaso
    {
        const char *nome;
        // Each record's text and the detail's height for it.
        std::vector<std::pair<QString, double>> registros;
        // cabecalho gives the group a visible heading of 20 units; filha adds a child band of 20
        // below the total.
        bool cabecalho;
        bool filha;
        // The texts the second page starts with, in order, when kept.
        QStringList segunda;
    };
    std::vector<std::pair<QString, double>> linhas52;
    for (int i = 1; i <= 52; ++i)
        linhas52.emplace_back(QStringLiteral("A %1").arg(i), 20);
    auto linhas51 = linhas52;
    linhas51.pop_back();
    // Against about 1047 units: 52 rows of 20 use 1040, so the total of 20 does not fit. 51 rows
    // use 1020, so the total fits but its child does not. With headings, group A takes 20 + 500 +
    // 20 and group B 20 + 480, again 1040. The single record of 1040 already begins its page, so
    // only the total moves.
    const TCaso casos[] = {
        {"ultima linha", linhas52, false, false, {QStringLiteral("A 52"), QStringLiteral("Total A")}},
        {"total e filha",
         linhas51,
         false,
         true,
         {QStringLiteral("A 51"), QStringLiteral("Total A"), QStringLiteral("Filha A")}},
        {"com o cabecalho",
         {{QStringLiteral("A primeira"), 500}, {QStringLiteral("B primeira"), 480}},
         true,
         false,
         {QStringLiteral("Grupo B"), QStringLiteral("B primeira"), QStringLiteral("Total B")}},
        {"registro no topo", {{QStringLiteral("A 1"), 1040}}, false, false, {QStringLiteral("Total A")}},
    };
    for (const TCaso &caso : casos) {
        for (const bool manter : {true, false}) {
            SCOPED_TRACE(std::string(caso.nome) + (manter ? " mantido" : " solto"));
            TRelatorioBandas relatorio(QStringLiteral("Totais"));
            QStringList textos;
            for (const auto &registro : caso.registros)
                textos << registro.first;
            Linhas(relatorio, textos);
            // Sets the height just before each record prints, which lets a single detail band
            // stand for records of 20, 480 or 1040 units.
            relatorio.Banda(QStringLiteral("Detalhe"))->antesImprimir = [&](TBanda &banda, bool &) {
                banda.altura = caso.registros.at(static_cast<size_t>(m_atual)).second;
            };
            auto &grupo = relatorio.AdicionaGrupo(
                QStringLiteral("Grupo"), [this] { return m_linhas.at(m_atual).left(1); },
                caso.cabecalho ? 20 : 0, 20);
            // The footer prints once the next record is current: it names
            // the group its heading opened.
            QString chave;
            // This handler is needed even in the cases whose heading has height 0: the key it
            // stores is what the total and its child print.
            grupo.cabecalho->depoisImprimir = [&](TBanda &, bool) { chave = m_linhas.at(m_atual).left(1); };
            if (caso.cabecalho) {
                grupo.cabecalho->manterComProxima = true;
                grupo.cabecalho->Rotulo(QStringLiteral("g"), QRectF(0, 0, 300, 18), {}).aoImprimir =
                    [this](TControle &, QString &texto) {
                        texto = QStringLiteral("Grupo ") + m_linhas.at(m_atual).left(1);
                    };
            }
            grupo.rodape->manterComAnterior = manter;
            grupo.rodape->Rotulo(QStringLiteral("t"), QRectF(0, 0, 300, 18), {}).aoImprimir =
                [&chave](TControle &, QString &texto) { texto = QStringLiteral("Total ") + chave; };
            if (caso.filha) {
                TBanda &filha = grupo.rodape->AdicionaFilha(QStringLiteral("Filha"), 20);
                filha.manterComAnterior = manter;
                filha.Rotulo(QStringLiteral("f"), QRectF(0, 0, 300, 18), {}).aoImprimir =
                    [&chave](TControle &, QString &texto) { texto = QStringLiteral("Filha ") + chave; };
            }

            const int contadas = relatorio.ContaPaginas();
            const QStringList paginas = Imprime(relatorio);
            ASSERT_EQ(paginas.size(), 2);
            EXPECT_EQ(contadas, 2);
            // Blank lines and outer spaces are dropped, so the page can be compared from its first
            // text whatever spacing the PDF reading leaves.
            const auto linhas = [](const QString &pagina) {
                QStringList lista;
                for (const QString &linha : pagina.split(u'\n'))
                    if (!linha.trimmed().isEmpty())
                        lista << linha.trimmed();
                return lista;
            };
            const QStringList segunda = linhas(paginas[1]);
            if (manter) {
                // The page must open with these texts in this order, and the loop below makes sure
                // the first page does not hold them as well: they were moved, not printed twice.
                EXPECT_EQ(segunda.mid(0, caso.segunda.size()), caso.segunda)
                    << segunda.join(u'|').toStdString();
                for (const QString &texto : caso.segunda)
                    EXPECT_FALSE(linhas(paginas[0]).contains(texto)) << texto.toStdString();
            } else {
                // When loose, only what did not fit moves, and that is the last text of the list:
                // after 51 rows the total stays behind and "Filha A" opens the page.
                EXPECT_EQ(segunda.value(0), caso.segunda.last()) << paginas[1].toStdString();
            }
        }
    }
}

// Two long texts one above the other, as a lawyer's name over a
// beneficiary's, each wrapping onto more lines: the lower one moves down by
// the upper one's growth, and what lies below both by the two together.
TEST_F(RelatorioBandasTest, TextosQueCrescemUmSobreOOutroSomamODeslocamento)
{
    TRelatorioBandas relatorio(QStringLiteral("Empilhados"));
    TBanda &banda = relatorio.Detalhe(60);
    const QString longo = QStringList(30, QStringLiteral("palavra")).join(u' ');
    // As designed, the boxes at 0, 20 and 40 are 15 high and do not touch. Thirty words in a width
    // of 200 make both memos grow, so the lower memo has to move once and the label by both
    // growths; a shift left out shows up as an overlap.
    for (const double y : {0.0, 20.0}) {
        TControle &memo =
            banda.Adiciona(TControle::TTipo::Memo, QStringLiteral("m%1").arg(y), QRectF(0, y, 200, 15));
        memo.texto = longo;
        memo.cresce = true;
    }
    banda.Rotulo(QStringLiteral("abaixo"), QRectF(0, 40, 200, 15), QStringLiteral("Abaixo dos dois"));
    TArmazemPaginas armazem;
    ASSERT_EQ(relatorio.Gera(armazem), 1);
    const QStringList achados = relatorio.TextosSobrepostos(armazem.Pagina(1));
    EXPECT_TRUE(achados.isEmpty()) << achados.join(u'\n').toStdString();
}

// A heading kept with the next band whose record brings nothing after it (a
// payee without values) ends its own section: a page break asked for next,
// by a band or by the report's walk, leaves it on the page it belongs to
// instead of carrying it under the next section's start.
TEST_F(RelatorioBandasTest, CabecalhoMantidoFicaAntesDaQuebraDePagina)
{
    for (const bool pelaBanda : {true, false}) {
        TRelatorioBandas relatorio(QStringLiteral("Quebra"));
        Linhas(relatorio, {QStringLiteral("sem valores"), QStringLiteral("nova seção")});
        TBanda &detalhe = *relatorio.Banda(QStringLiteral("Detalhe"));
        detalhe.manterComProxima = true;
        // Row 0 prints with the flag set, so a kept band is still pending when row 1 asks for the
        // break. Row 1 drops the flag for itself, since it opens the new section, and asks either
        // through its own band or through the report, from inside this handler.
        detalhe.antesImprimir = [&](TBanda &banda, bool &) {
            const bool secao = m_atual == 1;
            banda.manterComProxima = !secao;
            if (secao && pelaBanda)
                banda.forcaNovaPagina = true;
            else if (secao)
                relatorio.NovaPagina();
        };
        // Prepara leaves the pages in the report's own store, so each page's texts can be compared
        // as a whole: one text per page, with nothing carried over.
        relatorio.Prepara();

        ASSERT_EQ(relatorio.Armazem()->Quantidade(), 2) << pelaBanda;
        const auto textos = [&](int pagina) {
            QStringList lista;
            for (const TElementoPagina &e : relatorio.Armazem()->Pagina(pagina).elementos)
                lista << e.texto;
            return lista;
        };
        EXPECT_EQ(textos(1), QStringList{QStringLiteral("sem valores")}) << pelaBanda;
        EXPECT_EQ(textos(2), QStringList{QStringLiteral("nova seção")}) << pelaBanda;
    }
}

TEST_F(RelatorioBandasTest, LinhaOcultaNaoOcupaEspaco)
{
    TRelatorioBandas relatorio(QStringLiteral("Ocultas"));
    // The labels are fixed, so no row callback is needed. Two rows are used because the second
    // one's position shows how much height the first took.
    relatorio.DefineLinhas(2, nullptr);
    TBanda &detalhe = relatorio.Detalhe(45);
    detalhe.recolheOcultos = true;
    detalhe.Rotulo(QStringLiteral("a"), QRectF(0, 0, 200, 15), QStringLiteral("A"));
    detalhe.Rotulo(QStringLiteral("b"), QRectF(0, 15, 200, 15), QStringLiteral("B")).visivel = false;
    // A hidden control beside a visible one keeps its line.
    detalhe.Rotulo(QStringLiteral("c"), QRectF(0, 30, 200, 15), QStringLiteral("C"));
    detalhe.Rotulo(QStringLiteral("d"), QRectF(250, 30, 200, 15), QStringLiteral("D")).visivel = false;
    relatorio.Prepara();

    ASSERT_EQ(relatorio.Armazem()->Quantidade(), 1);
    std::vector<std::pair<QString, double>> topos;
    for (const TElementoPagina &e : relatorio.Armazem()->Pagina(1).elementos)
        topos.emplace_back(e.texto, e.area.top());
    // Two rows with A and C each; the hidden B and D leave no element behind.
    ASSERT_EQ(topos.size(), 4u);
    EXPECT_EQ(topos[0].first, QStringLiteral("A"));
    EXPECT_EQ(topos[1].first, QStringLiteral("C"));
    // C is designed 30 below the band's top and moves up to 15 once B's line of 15 is folded away.
    EXPECT_DOUBLE_EQ(topos[1].second - topos[0].second, 15);
    // Element 2 is the second row's A: the first band took 30 units, its 45 less the hidden line.
    EXPECT_DOUBLE_EQ(topos[2].second - topos[0].second, 30);
}

TEST_F(RelatorioBandasTest, VariantesDoCabecalhoEDoRodapeENumeroDePagina)
{
    struct TCaso
    {
        bool cabecalhoNaPrimeira;
        bool rodapeNaUltima;
    };
    for (const TCaso caso : {TCaso{true, true}, TCaso{false, true}, TCaso{true, false}}) {
        TRelatorioBandas relatorio(QStringLiteral("Variantes"));
        relatorio.cabecalhoPrimeiraPagina = caso.cabecalhoNaPrimeira;
        relatorio.rodapeUltimaPagina = caso.rodapeNaUltima;
        // Added to the page's own number, so the three pages read 501, 502 and 503.
        relatorio.deslocamentoNumeroPagina = 500;
        relatorio.CabecalhoPagina(20).Rotulo(QStringLiteral("c"), QRectF(0, 0, 300, 18),
                                             QStringLiteral("CABEÇALHO"));
        TBanda &rodape = relatorio.RodapePagina(20);
        rodape.Rotulo(QStringLiteral("r"), QRectF(0, 0, 100, 18), QStringLiteral("RODAPÉ"));
        // The handler receives the number already as text, offset included, and only puts the word
        // before it.
        rodape.Adiciona(TControle::TTipo::NumeroPagina, QStringLiteral("n"), QRectF(600, 0, 80, 18))
            .aoImprimir = [](TControle &, QString &texto) { texto = QStringLiteral("Página ") + texto; };
        Linhas(relatorio, {QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("três")});
        // Three rows give three pages, not four: the break forced before the first row must not
        // leave an empty page in front of it.
        relatorio.Banda(QStringLiteral("Detalhe"))->forcaNovaPagina = true;

        const QStringList paginas = Imprime(relatorio);
        ASSERT_EQ(paginas.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(paginas[i].contains(QStringLiteral("CABEÇALHO")), i > 0 || caso.cabecalhoNaPrimeira)
                << i;
            EXPECT_EQ(paginas[i].contains(QStringLiteral("RODAPÉ")), i < 2 || caso.rodapeNaUltima) << i;
            // The number is a control of the footer band, so it goes missing together with the
            // footer on the last page.
            EXPECT_EQ(paginas[i].contains(QStringLiteral("Página %1").arg(501 + i)),
                      i < 2 || caso.rodapeNaUltima)
                << i;
        }
    }
}

// A memo breaks at blanks into lines that fit its width; its text, shaped
// once when measured, comes out of the PDF whole, accents included, in
// every alignment.
TEST_F(RelatorioBandasTest, MemoQuebradoNasPalavrasSaiInteiro)
{
    const QString texto = QStringLiteral("Ação de teste com várias palavras que não cabem numa só linha "
                                         "do memo estreito");
    for (const int alinhamento : {int(Qt::AlignLeft), int(Qt::AlignRight), int(Qt::AlignHCenter)}) {
        TRelatorioBandas relatorio(QStringLiteral("Memo"));
        TBanda &resumo = relatorio.Resumo(20);
        // The box is one line high and 120 wide, so the text has to wrap and the memo to grow.
        TControle &memo = resumo.Adiciona(TControle::TTipo::Memo, QStringLiteral("m"), QRectF(0, 0, 120, 15));
        memo.texto = texto;
        memo.cresce = true;
        memo.alinhamento = alinhamento | Qt::AlignTop;
        memo.fonte = QFont(QStringLiteral("Arial"), 8);

        const QStringList paginas = Imprime(relatorio);
        ASSERT_EQ(paginas.size(), 1);
        QStringList linhas;
        for (const QString &linha : paginas[0].split(u'\n'))
            if (!linha.trimmed().isEmpty())
                linhas << linha.simplified();
        // More than two lines proves that it wrapped. Joining the lines with single blanks gives
        // the original back only if every break fell at a blank and no word was cut, lost or
        // reordered.
        EXPECT_GT(linhas.size(), 2) << alinhamento;
        EXPECT_EQ(linhas.join(u' '), texto) << alinhamento;
    }
}

TEST_F(RelatorioBandasTest, ContagemSemDesenharIgualAsPaginasImpressas)
{
    TRelatorioBandas relatorio(QStringLiteral("Contagem"));
    // Unlike the A4 portrait of the other tests, this paper is set on the report, and counted and
    // printed pages must both follow it.
    relatorio.DefinePapel(QPageSize(QPageSize::Letter), QPageLayout::Landscape);
    QStringList linhas;
    // i % 17 repeats the long text 0 to 16 times, so the rows range from one line to many and the
    // breaks fall unevenly. The count can match only if it measures the memo's growth as printing
    // does.
    for (int i = 0; i < 120; ++i)
        linhas << QStringLiteral("registro %1 ").arg(i) +
                      QString(QStringLiteral("texto longo ")).repeated(i % 17);
    Linhas(relatorio, linhas, 18);
    TControle &memo = relatorio.Banda(QStringLiteral("Detalhe"))
                          ->Adiciona(TControle::TTipo::Memo, QStringLiteral("m"), QRectF(420, 0, 180, 15));
    memo.cresce = true;
    memo.aoImprimir = [this](TControle &, QString &texto) { texto = m_linhas.at(m_atual); };
    TBanda &rodape = relatorio.RodapePagina(20);
    rodape.Adiciona(TControle::TTipo::NumeroPagina, QStringLiteral("n"), QRectF(0, 0, 200, 18)).aoImprimir =
        [&relatorio](TControle &, QString &texto) {
            // The total is read while the footer prints, so it has to be known before the last
            // page is finished.
            texto = QStringLiteral("Página %1/%2").arg(texto).arg(relatorio.TotalPaginas());
        };

    const int contadas = relatorio.ContaPaginas();
    EXPECT_GT(contadas, 2);
    const QStringList paginas = Imprime(relatorio);
    EXPECT_EQ(ContaPaginasPdf(m_arquivo), contadas);
    ASSERT_FALSE(paginas.isEmpty());
    // arg replaces both %1 marks with the same value, so 9 pages would give "Página 9/9".
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("Página %1/%1").arg(contadas)));
}

TEST_F(RelatorioBandasTest, RelatorioLongoImpressoDiretoNumDocumento)
{
    TRelatorioBandas relatorio(QStringLiteral("Longo"));
    QStringList linhas;
    for (int i = 1; i <= 3600; ++i)
        linhas << QStringLiteral("registro %1").arg(i);
    // Three rows of 320 take 960 units and leave room for the footer's 20; a fourth would need
    // 1280. So 3600 rows make 1200 pages.
    Linhas(relatorio, linhas, 320);
    relatorio.RodapePagina(20).Adiciona(TControle::TTipo::NumeroPagina, QStringLiteral("n"),
                                        QRectF(0, 0, 200, 18));

    const QStringList paginas = Imprime(relatorio);
    EXPECT_EQ(ContaPaginasPdf(m_arquivo), 1200);
    ASSERT_EQ(paginas.size(), 1200);
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("registro 3600")));
    // The last page holds rows 3598 to 3600, so 1200 can only come from the page number.
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("1200")));
}

// Two amounts in boxes side by side, as the reports' month columns are: wider
// than their boxes they run into each other, which the page check finds; a
// control that shrinks to fit prints them apart, but never below 6 pt.
TEST_F(RelatorioBandasTest, ValoresLargosEncolhemAteSeisPontosEAVerificacaoAcha)
{
    struct TCaso
    {
        QString valor;
        bool encolhe;
        // Findings expected from the page check. The longest value keeps one although it shrinks,
        // because at 6 pt it is still wider than its box.
        int sobrepostos;
        // Expected size of the printed text. 0 stands for a range, from 6 to just under 8, since
        // the size reached depends on the font's widths.
        double pontos;
    };
    const TCaso casos[] = {
        {QStringLiteral("1.234,56"), false, 0, 8},
        {QStringLiteral("99.999.999.999,99"), false, 1, 8},
        {QStringLiteral("99.999.999.999,99"), true, 0, 0},
        {QStringLiteral("1.199.999.999.999.999.999,88"), true, 1, 6},
    };
    for (const TCaso &caso : casos) {
        TRelatorioBandas relatorio(QStringLiteral("Colunas"));
        TBanda &detalhe = relatorio.Detalhe(20);
        for (int coluna = 0; coluna < 2; ++coluna) {
            // The boxes span 500 to 570 and 570 to 640. Aligned right, a value too wide spills to
            // the left: the second runs into the first and makes one finding, while the first
            // spills into empty space.
            TControle &valor =
                detalhe.Rotulo(QStringLiteral("v%1").arg(coluna), QRectF(500 + coluna * 70, 0, 70, 14),
                               caso.valor, Qt::AlignRight | Qt::AlignVCenter);
            valor.fonte.setPointSizeF(8);
            valor.encolheParaCaber = caso.encolhe;
        }
        TArmazemPaginas armazem;
        ASSERT_EQ(relatorio.Gera(armazem), 1);
        const TPagina &pagina = armazem.Pagina(1);
        EXPECT_EQ(relatorio.TextosSobrepostos(pagina).size(), caso.sobrepostos)
            << caso.valor.toStdString() << caso.encolhe
            << relatorio.TextosSobrepostos(pagina).join(u'\n').toStdString();
        const double pontos = pagina.elementos.front().fonte.pointSizeF();
        if (caso.pontos > 0)
            EXPECT_EQ(pontos, caso.pontos) << caso.valor.toStdString();
        else
            EXPECT_TRUE(pontos >= 6 && pontos < 8) << pontos;
    }

    // Past the margin is found too.
    TRelatorioBandas relatorio(QStringLiteral("Margem"));
    // The margins leave about 718 units of width (190 mm), so a text starting at 900 is already
    // outside. It is the only text on the page, so the single finding cannot be an overlap.
    relatorio.Detalhe(20).Rotulo(QStringLiteral("nome"), QRectF(900, 0, 140, 14), QString(60, u'W'));
    TArmazemPaginas armazem;
    relatorio.Gera(armazem);
    const QStringList achados = relatorio.TextosSobrepostos(armazem.Pagina(1));
    ASSERT_EQ(achados.size(), 1);
    EXPECT_TRUE(achados[0].endsWith(QStringLiteral("fora das margens"))) << achados[0].toStdString();
}
