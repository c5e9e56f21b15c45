/*
 * Tests the RRA window from the outside: keys and clicks go to its controls, and the results are
 * read from its current item, its counter and buttons, the messages shown and the database. The
 * fixture creates a declaration, opens the window over it and records messages in place of showing
 * them, answering from a queue. Items are either typed in the window or written behind it through
 * TkroRraDAO; in the second case the window has to be shown or positioned again before it reflects
 * them. Leaving an item by a move saves its edits, so several tests move away and back to see what
 * was kept.
 */
#include "annexes/rra/FrmRra.h"
#include "annexes/rra/PesquisarRra.h"
#include "domain/anexos/Rra.h"
#include "editing/DeclaracaoTeste.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/ZelmButton.h"
#include "shell/controles/ZelmEdit.h"
#include "shell/controles/ZelmGridRra.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "store/RraDAO.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Completes a base number with its check digits, so the tests can name people by nine digits and
// still type a CPF that raises no message.
QString ni(const QString &base)
{
    return base + TNi::CalculaDigitosNi(base);
}

// Records what is shown and answers the questions in turn (No when none is
// left).
class Mensagens : public IExibidorMensagens
{
public:
    // Messages go through one installed object, so the recorder registers itself on construction
    // and takes itself out before it is gone.
    Mensagens() { InstalaExibidorMensagens(this); }
    ~Mensagens() { InstalaExibidorMensagens(nullptr); }
    // Every message takes one answer from the queue, whether or not it asks anything, so answers
    // must be queued in the order the messages appear. With the queue empty the result is 7; the
    // tests queue 6 to accept a deletion.
    int32_t Mostra(const QString &texto, const QString &, int32_t) override
    {
        textos << texto;
        if (respostas.empty())
            return 7;
        const int32_t resposta = respostas.front();
        respostas.pop_front();
        return resposta;
    }
    bool PendenciasAberta() override { return false; }
    void MinimizaPesquisa() override {}

    // Grows through the whole test; a test that checks one step clears it just before that step.
    QStringList textos;
    std::deque<int32_t> respostas;
};

// Holds one declaration, from the base class, and one window over it. Each test calls abre, or
// builds the window itself when items must exist before it opens.
class FrmRraTest : public TesteDeclaracao
{
protected:
    // The window goes first, while the recorder and the declaration it was given still exist.
    ~FrmRraTest() override { m_janela.reset(); }

    TfrmRra &abre(uint8_t tipo, const QString &declarante)
    {
        // Creates the declaration whose pointer Inicializa receives below, so it has to come
        // first.
        cria(declarante);
        m_janela = std::make_unique<TfrmRra>(nullptr, tipo);
        m_janela->resize(1000, 720);
        m_janela->Inicializa(m_declaracao.get());
        m_janela->show();
        m_janela->activateWindow();
        // hasFocus is true only in an active window, and many checks below depend on it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_janela.get()));
        m_janela->Mostra(tipo == 1 ? 150 : 450);
        QApplication::processEvents();
        return *m_janela;
    }

    // Reports a missing control by its name and then returns null, as ASSERT cannot be used in a
    // function that returns a value. T must be the control's class or a base of it.
    template <typename T = QWidget> T *controle(const char *nome)
    {
        T *achado = m_janela->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_NE(achado, nullptr) << nome;
        return achado;
    }

    // Replaces the text of a field. Events are processed between the focus and the selection, so
    // that nothing the field does on gaining focus undoes the selection. An empty text sends no
    // key and leaves the old content in place.
    void digita(const char *nome, const QString &texto)
    {
        auto *edit = controle<TZelmEdit>(nome);
        edit->setFocus();
        QApplication::processEvents();
        edit->selectAll();
        QTest::keyClicks(edit, texto);
    }

    void clica(const char *nome)
    {
        QTest::mouseClick(controle<TZelmButton>(nome), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Position and total, where an entry not yet saved counts as one more: with three items
    // stored, a new entry reads 4/4, and moving back to the last item reads 3/3.
    QString contador() { return controle<QLabel>("lblContadorBeneficiario")->text(); }

    // A new item typed in: CPF, name and nature, income and months in
    // January.
    void digitaItem(const QString &base, const QString &nome,
                    const QString &natureza = QStringLiteral("SALARIOS"))
    {
        digita("edtCpfBeneficiario", ni(base));
        digita("edtNomeBeneficiario", nome);
        digita("edtNaturezaRra", natureza);
        digitaMes(1, QStringLiteral("1000"), QStringLiteral("2"));
    }

    // Types one month's income and number of months; the row is the month, 1 for January. The
    // months are always in the last column, which is taken from ColCount because optional columns
    // come and go between the two. An empty text skips its cell.
    void digitaMes(int mes, const QString &rendimento, const QString &meses)
    {
        auto *grade = controle<TZelmGridRra>("ZelmGridRra1");
        grade->setFocus();
        QApplication::processEvents();
        digitaCelula(*grade, 1, mes, rendimento);
        digitaCelula(*grade, grade->ColCount() - 1, mes, meses);
    }

    static void digitaCelula(TZelmGridRra &grade, int coluna, int linha, const QString &texto)
    {
        if (texto.isEmpty())
            return;
        grade.SelecionaCelula(coluna, linha);
        for (const QChar tecla : texto) {
            // The focused widget is asked for again at each key: once a key opens the cell's
            // editor and the focus moves there, the following keys must go to the editor and not
            // to the grid.
            QTest::keyClicks(QApplication::focusWidget(), QString(tecla));
            QApplication::processEvents();
        }
        // Return ends the edit; it is sent only while an editor is open.
        if (grade.EditorAberto())
            QTest::keyClick(grade.EditorAberto(), Qt::Key_Return);
        QApplication::processEvents();
    }

    // The enabled state of six buttons, in this order: delete, search, first, previous, next,
    // last. On the last of several items the result is true, true, true, true, false, false.
    std::vector<bool> botoes()
    {
        std::vector<bool> estado;
        for (const char *nome :
             {"btnExcluiBeneficiario", "btnPesquisaBeneficiario", "btnPrimeiroBeneficiarioAtivo",
              "btnAnteriorBeneficiarioAtivo", "btnProximoBeneficiarioAtivo", "btnUltimoBeneficiarioAtivo"})
            estado.push_back(controle(nome)->isEnabled());
        return estado;
    }

    // Stores an item without the window and returns its key, which is read after Grava has saved
    // it. The nature, the process 123 and January's 1000 over 2 months are fixed; the duplicate
    // test types the same nature and process to match them.
    int32_t salva(uint8_t tipo, const QString &base, const QString &nome)
    {
        TkroRraDAO dao(*m_declaracao);
        TkroRra rra(m_declaracao.get(), tipo);
        rra.Beneficiario().SetNi(ni(base));
        rra.Beneficiario().Nome().SetTexto(nome);
        rra.Natureza().SetTexto(QStringLiteral("SALARIOS ATRASADOS"));
        rra.Processo().SetNumero(QStringLiteral("123"));
        rra.Valores().GetRendimento(1).SetValor(Dinheiro::deInteiro(1000));
        rra.Valores().GetQtdeMeses(1).SetValor(Dinheiro::deInteiro(2));
        dao.Grava(rra);
        return rra.GetId();
    }

    Mensagens m_mensagens;
    std::unique_ptr<TfrmRra> m_janela;
};

// From an empty kind to three items and a fourth, blank entry, then back through the items one at
// a time.
TEST_F(FrmRraTest, TipoVazioEQuartaEntrada)
{
    abre(1, cnpj());
    EXPECT_EQ(contador(), QStringLiteral("1/1"));
    // With nothing stored, the blank entry is alone and none of the six buttons has anything to
    // act on.
    EXPECT_EQ(botoes(), std::vector<bool>(6, false));

    const char *bases[] = {"111222333", "222333444", "333444555"};
    const char *nomes[] = {"ANA SOUZA", "BRUNO LIMA", "CARLA DIAS"};
    for (int i = 0; i < 3; ++i) {
        digitaItem(QString::fromLatin1(bases[i]), QString::fromLatin1(nomes[i]));
        clica("btnIncluiBeneficiario");
    }
    EXPECT_TRUE(m_mensagens.textos.isEmpty()) << m_mensagens.textos.join(u'|').toStdString();
    EXPECT_EQ(contador(), QStringLiteral("4/4"));
    // Key 0 marks an entry that is not stored yet: the third inclusion saved its item and opened
    // this one.
    EXPECT_EQ(m_janela->Item().GetId(), 0);
    // Leaving an untouched new entry saves nothing.
    clica("btnAnteriorBeneficiarioAtivo");
    EXPECT_EQ(m_janela->Item().Beneficiario().Nome().GetTexto(), QStringLiteral("CARLA DIAS"));
    EXPECT_EQ(contador(), QStringLiteral("3/3"));
    EXPECT_EQ(botoes(), (std::vector<bool>{true, true, true, true, false, false}));
    clica("btnPrimeiroBeneficiarioAtivo");
    EXPECT_EQ(contador(), QStringLiteral("1/3"));
    EXPECT_EQ(botoes(), (std::vector<bool>{true, true, false, false, true, true}));
    clica("btnProximoBeneficiarioAtivo");
    EXPECT_EQ(contador(), QStringLiteral("2/3"));
    EXPECT_EQ(botoes(), std::vector<bool>(6, true));
    TkroRraDAO dao(*m_declaracao);
    // The item passed only tells which kind to count; 3 shows that the blank entry was not stored
    // on the way.
    EXPECT_EQ(dao.TotalPorTipo(m_janela->Item()), 3);
}

// An invalid nature stops the save, while a month warning alone does not.
TEST_F(FrmRraTest, NaturezaInvalidaRecusadaEAvisosGravados)
{
    TfrmRra &janela = abre(1, cnpj());
    const int32_t chave = salva(1, QStringLiteral("111222333"), QStringLiteral("ANA SOUZA"));
    // Written straight to the table, so that the window loads an item whose nature is already
    // invalid.
    executa(QStringLiteral("UPDATE RRA_ITEM SET NATUREZA = 'ABC' WHERE RRA_ITEM_ID = ?"), {chave});
    janela.Posicionar(QString::number(chave), QStringLiteral("57"), QStringLiteral("-1"));
    EXPECT_EQ(janela.Item().Natureza().GetTexto(), QStringLiteral("ABC"));
    EXPECT_TRUE(controle("edtCpfBeneficiario")->hasFocus());
    // A month warning and the invalid nature: refused with 282.
    digitaMes(2, QStringLiteral("500"), QString());
    EXPECT_FALSE(janela.ConfirmaEdicao());
    ASSERT_FALSE(m_mensagens.textos.isEmpty());
    // Only the last message is compared, as others may be shown before the refusal.
    EXPECT_EQ(m_mensagens.textos.last(), TErro::FormataMensagem(282, QString()));
    EXPECT_TRUE(controle("edtNaturezaRra")->hasFocus());
    EXPECT_FALSE(janela.Inicializado());

    // Positioning saves first: the refusal keeps the item and its edits.
    janela.Posicionar(QString::number(chave + 100), QStringLiteral("57"), QStringLiteral("-1"));
    // The key asked for is not the current one, so staying on chave shows that the move was given
    // up, and the 500 typed in February is still there.
    EXPECT_EQ(janela.Item().GetId(), chave);
    EXPECT_EQ(janela.Item().Valores().GetSerie(TRendimentosTributaveis::Rendimento).Mes(2).GetValor(),
              Dinheiro::deInteiro(500));

    // With a valid nature only the month warning is left: saved.
    digita("edtNaturezaRra", QStringLiteral("PENSAO ATRASADA"));
    // Cleared after the typing, so that only messages from the save itself count; the month
    // warning shows none.
    m_mensagens.textos.clear();
    EXPECT_TRUE(janela.ConfirmaEdicao());
    EXPECT_TRUE(janela.Inicializado());
    EXPECT_TRUE(m_mensagens.textos.isEmpty());
    TkroRraDAO dao(*m_declaracao);
    // Read into a new object, so the values come from the database and not from the window's item.
    TkroRra lido(m_declaracao.get(), 1);
    lido.SetId(chave);
    dao.Busca(lido);
    EXPECT_EQ(lido.Natureza().GetTexto(), QStringLiteral("PENSAO ATRASADA"));
    EXPECT_EQ(lido.Valores().GetRendimento(2).GetValor(), Dinheiro::deInteiro(500));
}

// A second item equal to a stored one in CPF, name, nature and process is announced with 285 and
// saved all the same.
TEST_F(FrmRraTest, EquivalenteAvisadoEGravado)
{
    abre(1, cnpj());
    salva(1, QStringLiteral("111222333"), QStringLiteral("ANA SOUZA"));
    digitaItem(QStringLiteral("111222333"), QStringLiteral("ANA SOUZA"),
               QStringLiteral("SALARIOS ATRASADOS"));
    digita("edtNrProcesso", QStringLiteral("123"));
    clica("btnIncluiBeneficiario");
    // No answer was queued, so the message got 7, and the total of 2 below shows that the item was
    // stored regardless.
    ASSERT_EQ(m_mensagens.textos.size(), 1);
    EXPECT_EQ(m_mensagens.textos.first(),
              TErro::FormataMensagem(285, TNi::FormataCpf(ni(QStringLiteral("111222333"))) +
                                              QStringLiteral(" - ANA SOUZA")));
    TkroRraDAO dao(*m_declaracao);
    EXPECT_EQ(dao.TotalPorTipo(m_janela->Item()), 2);
}

// For a company the illness box governs the illness column and the report date; for a person
// neither the box nor the exempt portion column is shown.
TEST_F(FrmRraTest, MolestiaEColunasPeloDeclarante)
{
    TfrmRra &janela = abre(1, cnpj());
    auto *grade = controle<TZelmGridRra>("ZelmGridRra1");
    auto *caixa = controle<QCheckBox>("chkMolestia");
    EXPECT_TRUE(caixa->isVisible());
    EXPECT_TRUE(grade->MostraParcelaIsenta());
    EXPECT_FALSE(grade->MostraMolestia());
    auto *data = controle("cmbDataMolestia");
    // The date's background follows the box both ways, in every state of
    // the window.
    const auto fundo = [data] {
        QColor cor = data->palette().color(QPalette::Active, QPalette::Base);
        // Colour groups that disagree give an invalid colour, which equals neither of the expected
        // ones, so the comparison fails.
        for (const QPalette::ColorGroup grupo : {QPalette::Inactive, QPalette::Disabled})
            if (data->palette().color(grupo, QPalette::Base) != cor)
                cor = QColor();
        return cor;
    };
    EXPECT_FALSE(data->isEnabled());
    EXPECT_EQ(fundo(), CoresZelm::EditDesabilitado);
    // Clicks near the left edge, on the box itself: the centre, where a click goes by default, may
    // fall beyond the part that reacts.
    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(5, caixa->height() / 2));
    EXPECT_EQ(janela.Item().InMolestia().GetTexto(), QStringLiteral("S"));
    EXPECT_TRUE(grade->MostraMolestia());
    EXPECT_TRUE(data->isEnabled());
    EXPECT_EQ(fundo(), QColor(Qt::white));
    // The report date typed and left is the item's; a text that is no date
    // is refused with the program's date message and kept for mending.
    const struct
    {
        QString digitado;
        QString guardada;
        QString mensagem;
    } casos[] = {
        {QStringLiteral("15032015"), QStringLiteral("15/03/2015"), QString()},
        {QStringLiteral("05/12/2015"), QStringLiteral("05/12/2015"), QString()},
        {QStringLiteral("31/02/2015"), QStringLiteral("05/12/2015"),
         TErro::FormataMensagem(254, QStringLiteral("31/02/2015"))},
    };
    // The cases build on one another. Digits alone gain their slashes, 15032015 becoming
    // 15/03/2015, and the refused 31/02/2015 leaves the 05/12/2015 of the case before in the item.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.digitado.toStdString());
        m_mensagens.textos.clear();
        data->setFocus(Qt::TabFocusReason);
        QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(data, caso.digitado);
        QTest::keyClick(data, Qt::Key_Tab);
        // Gives the events queued by leaving the field time to run, the return of the focus after
        // a refusal included.
        QTest::qWait(20);
        EXPECT_EQ(janela.Item().DataLaudo().GetTexto(), caso.guardada);
        // Tab reaches the grid, which asks for the beneficiary's CPF: only
        // the date's own message is looked at.
        const QStringList daData = m_mensagens.textos.filter(QStringLiteral("Data"));
        EXPECT_EQ(daData, caso.mensagem.isEmpty() ? QStringList() : QStringList{caso.mensagem});
        // An accepted date lets the focus go; a refused one keeps it in the field.
        EXPECT_EQ(data->hasFocus(), !caso.mensagem.isEmpty());
    }
    // The refused text is still in the field, so a valid date replaces it before the box is
    // cleared; the item then has a date for the clearing to remove.
    QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(data, QStringLiteral("05122015"));
    QTest::keyClick(data, Qt::Key_Tab);
    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(5, caixa->height() / 2));
    EXPECT_FALSE(grade->MostraMolestia());
    EXPECT_TRUE(janela.Item().DataLaudo().GetTexto().isEmpty());
    EXPECT_EQ(fundo(), CoresZelm::EditDesabilitado);

    // A person declarant: no illness box and no 65+ column.
    m_janela.reset();
    // Creates another declaration, so the window over the first one is closed beforehand.
    abre(1, cpf());
    EXPECT_FALSE(controle("chkMolestia")->isVisible());
    EXPECT_FALSE(controle<TZelmGridRra>("ZelmGridRra1")->MostraParcelaIsenta());
}

// An item stored with the illness indicator (typed while the declarant was a
// company, or imported) shows no illness column to a person declarant: the
// file leaves those amounts out, so they must not be typed.
TEST_F(FrmRraTest, PessoaNaoVeColunaDeMolestiaDeItemComIndicador)
{
    cria(cpf());
    TkroRraDAO dao(*m_declaracao);
    TkroRra rra(m_declaracao.get(), 1);
    rra.Beneficiario().SetNi(ni(QStringLiteral("123456789")));
    rra.Beneficiario().Nome().SetTexto(QStringLiteral("ANA"));
    rra.Natureza().SetTexto(QStringLiteral("SALARIOS ATRASADOS"));
    rra.InMolestia().SetTexto(QStringLiteral("S"));
    rra.Valores().GetRendimento(1).SetValor(Dinheiro::deInteiro(1000));
    rra.Valores().GetQtdeMeses(1).SetValor(Dinheiro::deInteiro(2));
    dao.Grava(rra);

    // Built here and not by abre, which would create the declaration and open the window in one
    // step, leaving no room to store the item first.
    m_janela = std::make_unique<TfrmRra>(nullptr, 1);
    m_janela->resize(1000, 720);
    m_janela->Inicializa(m_declaracao.get());
    m_janela->show();
    m_janela->Mostra(150);
    QApplication::processEvents();
    clica("btnPrimeiroBeneficiarioAtivo");
    // Without this stop, the grid checks could pass on a blank entry that never had the indicator.
    ASSERT_EQ(m_janela->Item().GetId(), rra.GetId());
    auto *grade = controle<TZelmGridRra>("ZelmGridRra1");
    EXPECT_FALSE(grade->MostraMolestia());
    // Seven columns are what is left with both the illness and the exempt portion columns hidden.
    EXPECT_EQ(grade->ColCount(), 7);
}

// Undo, the removal of a lawyer and the deletion of an item, on a window of kind 2 with two stored
// items.
TEST_F(FrmRraTest, DesfazerAdvogadoEExclusao)
{
    TfrmRra &janela = abre(2, cnpj());
    const int32_t chave = salva(2, QStringLiteral("111222333"), QStringLiteral("ANA SOUZA"));
    salva(2, QStringLiteral("222333444"), QStringLiteral("BRUNO LIMA"));
    // Shown again: the items saved meanwhile are counted.
    janela.Mostra(450);
    janela.Posicionar(QString::number(chave), QStringLiteral("58"), QStringLiteral("-1"));
    EXPECT_EQ(contador(), QStringLiteral("1/2"));

    // Undo after grid values only does nothing.
    digitaMes(3, QStringLiteral("700"), QStringLiteral("1"));
    clica("btnDesfazBeneficiario");
    EXPECT_EQ(janela.Item().Valores().GetSerie(TRendimentosTributaveis::Rendimento).Mes(3).GetValor(),
              Dinheiro::deInteiro(700));
    // Undo brings the name back.
    digita("edtNomeBeneficiario", QStringLiteral("OUTRA PESSOA"));
    clica("btnDesfazBeneficiario");
    EXPECT_EQ(janela.Item().Beneficiario().Nome().GetTexto(), QStringLiteral("ANA SOUZA"));

    // A lawyer, then removed after 126.
    digita("edtNIAdvogado", ni(QStringLiteral("555666777")));
    digita("edtNomeAdvogado", QStringLiteral("PEDRO ADVOGADO"));
    // Moving on and back saves the lawyer and loads the item again, so the name checked next is
    // the stored one.
    clica("btnProximoBeneficiarioAtivo");
    clica("btnAnteriorBeneficiarioAtivo");
    EXPECT_EQ(janela.Item().Advogado().Nome().GetTexto(), QStringLiteral("PEDRO ADVOGADO"));
    m_mensagens.textos.clear();
    // One answer for the one question expected; 6 accepts the removal.
    m_mensagens.respostas = {6};
    clica("btnExcluiAdvogado");
    EXPECT_EQ(m_mensagens.textos,
              QStringList{TErro::FormataMensagem(126, TNi::FormataCpf(ni(QStringLiteral("555666777"))) +
                                                          QStringLiteral(" - PEDRO ADVOGADO"))});
    EXPECT_TRUE(janela.Item().Advogado().GetNi().isEmpty());
    // Stores the item without its lawyer before the deletion is tried.
    EXPECT_TRUE(janela.ConfirmaEdicao());

    // Deletion after 13: the last item is shown.
    m_mensagens.textos.clear();
    m_mensagens.respostas = {6};
    clica("btnExcluiBeneficiario");
    EXPECT_EQ(m_mensagens.textos,
              QStringList{TErro::FormataMensagem(13, TNi::FormataCpf(ni(QStringLiteral("111222333"))) +
                                                         QStringLiteral(";1889"))});
    EXPECT_EQ(janela.Item().Beneficiario().Nome().GetTexto(), QStringLiteral("BRUNO LIMA"));
    EXPECT_EQ(contador(), QStringLiteral("1/1"));
    TkroRraDAO dao(*m_declaracao);
    TkroRra lido(m_declaracao.get(), 2);
    lido.SetId(chave);
    dao.Busca(lido);
    // Busca does not leave the key asked for in the object when its row is gone, so a different
    // key proves the deletion.
    EXPECT_NE(lido.GetId(), chave);
}

// The search started from the window moves it to the item found.
TEST_F(FrmRraTest, PesquisaPosicionaComMenosUm)
{
    TfrmRra &janela = abre(2, cnpj());
    salva(2, QStringLiteral("111222333"), QStringLiteral("ANA SOUZA"));
    const int32_t chave = salva(2, QStringLiteral("222333444"), QStringLiteral("BRUNO LIMA"));
    janela.Mostra(450);
    // A new entry leaves the search as it was (off while the kind was
    // empty); any saved item turns it on.
    EXPECT_FALSE(controle("btnPesquisaBeneficiario")->isEnabled());
    clica("btnPrimeiroBeneficiarioAtivo");
    EXPECT_TRUE(controle("btnPesquisaBeneficiario")->isEnabled());
    // Stays at -1 if the search never opens, which tells that case from a search that finds
    // nothing.
    int resultados = -1;
    // Queued before the click that opens the search. The lower-case start of a name, bru, is
    // enough to find BRUNO LIMA and nobody else.
    TRoteiroJanela<TfrmPesquisarRra>::DefineProximo([&](TfrmPesquisarRra &pesquisa) {
        QTest::keyClicks(pesquisa.findChild<QWidget *>(QStringLiteral("cbbNome")), QStringLiteral("bru"));
        pesquisa.Executar();
        resultados = pesquisa.Resultados();
        pesquisa.Posicionar();
    });
    clica("btnPesquisaBeneficiario");
    EXPECT_EQ(resultados, 1);
    EXPECT_EQ(janela.Item().GetId(), chave);
    // The window's focus, which it gets back when the search closes.
    EXPECT_EQ(janela.focusWidget(), controle("edtCpfBeneficiario"));
    EXPECT_EQ(contador(), QStringLiteral("2/2"));
}

} // namespace
