/*
 * Checks the grid of declarations used by the dialogs: its columns and order, the three filter
 * fields, the search by typing on the grid and the ticks. Each test runs on the same six catalogue
 * records, and lista() builds a fresh, visible and active list over them. Typing goes through real
 * key events, so the filter runs after each character, as it does for a user. The outcome is read
 * in three places: the names left in the grid, the messages collected by the base fixture, and
 * m_ok, which follows the HabilitaOk signal.
 */
#include "shell/dialogos/ListaDeclaracoes.h"

#include "../CatalogoTeste.h"
#include "domain/declaracao/Zelm.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace {
class ListaDeclaracoesTest : public TesteCatalogo
{
protected:
    // Rows are kind, number without check digits, name, year and, where given, status. The names
    // holding "_" and "%" and the near twin "AXB" tell literal matching from wildcard matching,
    // and the 2017 record lies after the program's year.
    ListaDeclaracoesTest()
    {
        insere({{"1", "123456789", "JOSÉ DA SILVA", "2015"},
                {"1", "123999999", "MARIA SOUZA", "2015", 1},
                {"2", "112223330001", "EMPRESA A_B LTDA", "2015", 2},
                {"2", "112223330002", "EMPRESA AXB LTDA", "2015"},
                {"2", "445556660001", "OUTRA 100% SA", "2014"},
                {"1", "987654321", "FUTURO", "2017"}});
        catalogo();
    }

    // A list of the start and open dialogs, shown and active.
    TListaDeclaracoes &lista(bool marcavel = false)
    {
        // Replaces the list of an earlier call, so a reference returned before is dangling from
        // here on. A test that loops over cases must ask for the list anew or keep using a single
        // one.
        m_lista = std::make_unique<TListaDeclaracoes>(
            TListaDeclaracoes::TOpcoes{QStringLiteral("ZELM_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, AN_RETENCA, "
                                                      "ARQUIVO, IN_STATUS"),
                                       marcavel ? QString() : TZelm::ExercicioVigente, marcavel});
        EXPECT_TRUE(m_lista->Abre());
        m_lista->resize(600, 400);
        m_lista->show();
        ativa(*m_lista);
        // Connected after Abre, so m_ok keeps its earlier value until a filter typed later sends
        // the signal.
        QObject::connect(m_lista.get(), &TListaDeclaracoes::HabilitaOk,
                         [this](bool habilitar) { m_ok = habilitar; });
        return *m_lista;
    }

    QStringList nomes() const
    {
        QStringList resultado;
        const QAbstractItemModel *modelo = m_lista->Grade()->model();
        // Counted from the right: with the four columns of the plain list, 4 - 3 = 1 is the name
        // column.
        const int coluna = modelo->columnCount() - 3;
        for (int linha = 0; linha < modelo->rowCount(); ++linha)
            resultado << modelo->index(linha, coluna).data().toString();
        return resultado;
    }

    static void digita(QLineEdit *edit, const QString &texto)
    {
        // The text already in the field is kept, so a second call goes on typing where the first
        // one stopped.
        edit->setFocus();
        // The test keyboard types only ASCII.
        for (const QChar caractere : texto)
            if (caractere.unicode() < 128)
                QTest::keyClicks(edit, QString(caractere));
            else
                edit->insert(QString(caractere));
    }

    std::unique_ptr<TListaDeclaracoes> m_lista;
    // Starts as true, so a test that expects true also passes when no signal came; one that
    // expects false needs the signal.
    bool m_ok = true;
};

TEST_F(ListaDeclaracoesTest, ListaInicialComNumeroFormatadoAnoESituacao)
{
    TListaDeclaracoes &declaracoes = lista();
    const QAbstractItemModel *modelo = declaracoes.Grade()->model();
    // All six are here, the 2017 one included: the limit on the year applies once a filter is
    // typed.
    ASSERT_EQ(modelo->rowCount(), 6);
    EXPECT_EQ(modelo->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CPF/CNPJ"));
    EXPECT_EQ(modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome/Nome Empresarial"));
    EXPECT_EQ(modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ano"));
    // Ordered by kind and number; the number shown with its check digits.
    EXPECT_EQ(modelo->index(0, 0).data().toString(),
              TNi::FormataCpf(comDigitos(QStringLiteral("123456789"))));
    // The three CPF records come first, in rows 0 to 2 (123456789, 123999999, 987654321), so row 3
    // is the lowest CNPJ, 112223330001.
    EXPECT_EQ(modelo->index(3, 0).data().toString(),
              TNi::FormataCnpj(comDigitos(QStringLiteral("112223330001"))));
    EXPECT_EQ(modelo->index(0, 2).data(Qt::TextAlignmentRole).toInt(), Qt::AlignCenter);
    // Status 1 and 2 have pictures, anything else none.
    EXPECT_FALSE(modelo->index(0, 3).data(Qt::DecorationRole).isValid());
    EXPECT_TRUE(modelo->index(1, 3).data(Qt::DecorationRole).isValid());
    EXPECT_EQ(modelo->index(1, 3).data(Qt::ToolTipRole).toString(), QStringLiteral("Gravada"));
    EXPECT_EQ(modelo->index(3, 3).data(Qt::ToolTipRole).toString(), QStringLiteral("Transmitida"));
    // Odd records on one colour, even ones on the other.
    EXPECT_NE(modelo->index(0, 1).data(Qt::BackgroundRole), modelo->index(1, 1).data(Qt::BackgroundRole));
    EXPECT_EQ(modelo->index(0, 1).data(Qt::BackgroundRole), modelo->index(2, 1).data(Qt::BackgroundRole));
}

TEST_F(ListaDeclaracoesTest, FiltrosComOsTextosDigitadosComoParametros)
{
    // Numbers and years match by their beginning: "1122233300" is shared by 112223330001 and
    // 112223330002, so both stay. "201" would also fit 2017, which is left out. If "_" acted as a
    // wildcard, "empresa a_" would bring EMPRESA AXB LTDA too.
    const struct
    {
        const char *edit;
        const char *texto;
        QStringList nomes;
    } casos[] = {
        {"edtCPFCNPJ", "123", {QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("MARIA SOUZA")}},
        {"edtCPFCNPJ",
         "1122233300",
         {QStringLiteral("EMPRESA A_B LTDA"), QStringLiteral("EMPRESA AXB LTDA")}},
        // Case-blind, accents included.
        {"edtNome", "josé", {QStringLiteral("JOSÉ DA SILVA")}},
        // The typed wildcards match only themselves.
        {"edtNome", "empresa a_", {QStringLiteral("EMPRESA A_B LTDA")}},
        {"edtNome", "outra 100%", {QStringLiteral("OUTRA 100% SA")}},
        {"edtAnoCalendario", "2014", {QStringLiteral("OUTRA 100% SA")}},
        // No filter lists a year after the program's.
        {"edtAnoCalendario",
         "201",
         {QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("MARIA SOUZA"), QStringLiteral("EMPRESA A_B LTDA"),
          QStringLiteral("EMPRESA AXB LTDA"), QStringLiteral("OUTRA 100% SA")}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        // A new list for each case, so the text typed for the previous one does not narrow this
        // one.
        TListaDeclaracoes &declaracoes = lista();
        digita(declaracoes.findChild<QLineEdit *>(QString::fromLatin1(caso.edit)),
               QString::fromUtf8(caso.texto));
        EXPECT_EQ(nomes(), caso.nomes);
        EXPECT_TRUE(m_ok);
    }
    // The filter ran at each key, so this also shows that no shorter beginning of the typed texts
    // raised a warning on the way.
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(ListaDeclaracoesTest, FiltroSemLinhasMantemAListaEAvisaPeloFiltro)
{
    const struct
    {
        const char *edit;
        const char *texto;
        const char *aviso;
    } casos[] = {
        {"edtCPFCNPJ", "5", "Não consta declaração para este CPF/CNPJ."},
        {"edtNome", "x' OR '1'='1", "Não consta declaração para este nome/nome empresarial."},
        {"edtNome", "%", "Não consta declaração para este nome/nome empresarial."},
        {"edtAnoCalendario", "2017", "Não consta declaração para este ano-calendário."},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        TListaDeclaracoes &declaracoes = lista();
        // Starts from a list already cut from six rows to two. A failing filter that fell back to
        // the full list would then be told apart from one that keeps the rows shown.
        digita(declaracoes.EdtNome(), QStringLiteral("EMPRESA"));
        const QStringList antes = nomes();
        ASSERT_EQ(antes.size(), 2);
        // Messages pile up over the cases, so each case compares with the count taken just before
        // its own change.
        const qsizetype avisos = mensagens().size();
        auto *edit = declaracoes.findChild<QLineEdit *>(QString::fromLatin1(caso.edit));
        edit->setFocus();
        // Set in one go, so that the filter runs once and gives one warning; typed key by key, a
        // long text would warn at each key that finds nothing. In edtNome the text is joined to
        // the first filter: "EMPRESA%" must be sought literally.
        edit->setText(edit->text() + QString::fromUtf8(caso.texto));
        EXPECT_EQ(nomes(), antes);
        EXPECT_FALSE(m_ok);
        ASSERT_EQ(mensagens().size(), avisos + 1);
        // The warning names the field changed last, although the name filter typed before it is
        // still filled in.
        EXPECT_EQ(mensagens().last(), QString::fromUtf8(caso.aviso));
    }
}

TEST_F(ListaDeclaracoesTest, NumeroCompletoComDigitosCorretosMantemALista)
{
    TListaDeclaracoes &declaracoes = lista();
    const QString cpf = comDigitos(QStringLiteral("123456789"));
    // The nine digits stored in the record, without the two check digits. Taken as a plain
    // beginning, the full eleven would match no record, so the complete number needs its own
    // treatment.
    digita(declaracoes.EdtCPFCNPJ(), cpf.left(9));
    ASSERT_EQ(nomes(), QStringList{QStringLiteral("JOSÉ DA SILVA")});
    // Both check digits right: the list of the base stays.
    digita(declaracoes.EdtCPFCNPJ(), cpf.mid(9));
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("JOSÉ DA SILVA")});
    // Checked after both digits went in, so the tenth one, when the number is still incomplete,
    // must not warn either.
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(m_ok);

    // A wrong last digit filters by the whole text and finds nothing.
    QTest::keyClick(declaracoes.EdtCPFCNPJ(), Qt::Key_Backspace);
    // Picks a digit that is surely not the right one: the next one up, with 9 going round to 0.
    // Here 123456789 has check digits 09, so 12345678909 becomes 12345678900.
    const QChar errado = cpf.at(10) == u'9' ? u'0' : QChar(cpf.at(10).unicode() + 1);
    QTest::keyClicks(declaracoes.EdtCPFCNPJ(), QString(errado));
    EXPECT_EQ(nomes(), QStringList{QStringLiteral("JOSÉ DA SILVA")});
    // Exactly one message: going back to ten digits with the backspace gives none, the wrong
    // eleventh digit gives this one.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Não consta declaração para este CPF/CNPJ.")});
    EXPECT_FALSE(m_ok);
}

TEST_F(ListaDeclaracoesTest, NumeroEAnoAceitamSoDigitos)
{
    TListaDeclaracoes &declaracoes = lista();
    // The letter, the hyphen and the space are dropped one by one as they are typed, and the
    // digits around them join up.
    digita(declaracoes.EdtAnoCalendario(), QStringLiteral("2a0-1 5"));
    EXPECT_EQ(declaracoes.EdtAnoCalendario()->text(), QStringLiteral("2015"));
    digita(declaracoes.EdtCPFCNPJ(), QStringLiteral("1.2/3x"));
    EXPECT_EQ(declaracoes.EdtCPFCNPJ()->text(), QStringLiteral("123"));
    // Room for a whole CNPJ: twelve digits and two check digits.
    EXPECT_EQ(declaracoes.EdtCPFCNPJ()->maxLength(), 14);
    EXPECT_EQ(declaracoes.EdtNome()->maxLength(), 150);
    EXPECT_EQ(declaracoes.EdtAnoCalendario()->maxLength(), 4);
}

TEST_F(ListaDeclaracoesTest, BuscaPeloQueSeDigitaNaGrade)
{
    // The cases depend on their order, for they share one list. "1239" leaves 123456789 behind at
    // the fourth digit; "11222" fits two companies and takes the first; "44.5" fits only the
    // formatted 44.555.666/0001; and "0" must leave the row where the case before it put it.
    const struct
    {
        const char *digitado;
        const char *nome;
    } casos[] = {
        // A CPF declarant first, then a CNPJ one, then the formatted number.
        {"1239", "MARIA SOUZA"},
        {"11222", "EMPRESA A_B LTDA"},
        {"44.5", "OUTRA 100% SA"},
        // Nothing begins with it: the row stays.
        {"0", "OUTRA 100% SA"},
    };
    TListaDeclaracoes &declaracoes = lista();
    // Starts on JOSÉ DA SILVA, so the first search has to move to succeed.
    declaracoes.PosicionaLinha(0);
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.digitado);
        declaracoes.Grade()->setFocus();
        QTest::keyClicks(declaracoes.Grade(), QString::fromLatin1(caso.digitado));
        // Nothing moves before the pause.
        EXPECT_EQ(declaracoes.TextoDigitado(), QString::fromLatin1(caso.digitado));
        // The typed text is emptied once the pause is over and the search has been made, so an
        // empty text is the signal to look at the row. It also keeps the next case from being
        // joined to this one.
        EXPECT_TRUE(QTest::qWaitFor([&declaracoes] { return declaracoes.TextoDigitado().isEmpty(); }, 3000));
        EXPECT_EQ(declaracoes.CampoAtual(QStringLiteral("NM_NM_EMPR")).texto(), QString::fromUtf8(caso.nome));
    }
}

TEST_F(ListaDeclaracoesTest, MarcasNaOrdemEmQueForamFeitas)
{
    TListaDeclaracoes &declaracoes = lista(true);
    // No count of ticks can be -1, so the value shows whether the signal came at all.
    int quantidade = -1;
    QObject::connect(&declaracoes, &TListaDeclaracoes::MarcasAlteradas,
                     [&quantidade](int q) { quantidade = q; });
    const QAbstractItemModel *modelo = declaracoes.Grade()->model();
    // Every year is listed for deletion.
    ASSERT_EQ(modelo->rowCount(), 6);
    // Clicks the middle of the first cell of the row. The rectangle is in viewport coordinates, so
    // the click has to go to the viewport and not to the grid.
    const auto clica = [&](int linha) {
        QTableView *grade = declaracoes.Grade();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(modelo->index(linha, 0)).center());
    };
    clica(3);
    clica(0);
    clica(5);
    // The second click on the same row takes its tick away, so the count goes 1, 2, 3, 2.
    clica(5);
    EXPECT_EQ(quantidade, 2);
    EXPECT_EQ(modelo->index(3, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    const auto marcadas = declaracoes.Marcadas();
    ASSERT_EQ(marcadas.size(), 2);
    // Row 3 was ticked before row 0 and must come first; in grid order the two would be swapped.
    // The number comes without its check digits.
    EXPECT_EQ(marcadas[0].ni.texto(), QStringLiteral("112223330001"));
    EXPECT_EQ(marcadas[1].ni.texto(), QStringLiteral("123456789"));
    // A new filter drops the ticks.
    digita(declaracoes.EdtNome(), QStringLiteral("E"));
    EXPECT_EQ(quantidade, 0);
    EXPECT_TRUE(declaracoes.Marcadas().isEmpty());
}
} // namespace
