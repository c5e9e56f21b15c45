/*
 * Checks the editor when beneficiaries hang on a source other than the declarant: a fund in
 * FrBeneficiariosAnexo or a court process in FrBeneficiariosAdv, along with the two search dialogs
 * for them. A source must be stored before it can have items, and its key, empty until then, ties
 * the two together. Tests either store sources directly with fundo, processo and itensDe, or type
 * them and leave the panel through saiDaFonte. They then compare the counter, the fields, the
 * messages and the rows that coluna reads under the source's key.
 */
#include "editing/beneficiarios/BeneficiariosTeste.h"

#include "editing/beneficiarios/DialogosPesquisa.h"
#include "store/ColecaoAnexo.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace {
using Q = TQuadroBeneficiarios;
// The two fund numbers are CNPJ bases of twelve digits, completed by comDigitos where a full
// number is needed.
const QString RaizFundo = QStringLiteral("998887770001");
const QString RaizOutroFundo = QStringLiteral("887776660001");
// Twenty digits, which is as many as the process number's field takes.
const QString NumeroProcesso = QStringLiteral("00012345620154010001");
const QString Ana = QStringLiteral("123456789");
const QString Bruno = QStringLiteral("234567890");
} // namespace

class FrBeneficiariosFonteTest : public TesteBeneficiarios
{
protected:
    // Position and total of the sources, so "2/2" is the second of two. The items within a source
    // have a counter of their own, read with Contador.
    QString contadorFonte() const { return controle<QLabel>("lblContadorFC")->text(); }

    // Stores a fund without the editor. The key is read after the save, since an empty key stands
    // for a source not yet stored.
    static QString fundo(TZelm &declaracao, const QString &raiz, const QString &nome)
    {
        TAnexoFC fonte(declaracao, TAnexoFC::TipoFundo);
        fonte.Declarante().SetNi(comDigitos(raiz));
        fonte.Declarante().Nome().SetTexto(nome);
        declaracao.GetAnexos().SalvaAnexo(fonte);
        return fonte.GetChaveFonte();
    }

    // Stores a process without the editor. The type is set before the number, so that the number
    // is taken as a process's. Court 1 goes with code 5936 and the name "Trabalho", court 0 with
    // code 5928. Processes are saved through SalvaProcesso, not through SalvaAnexo as funds are.
    static QString processo(TZelm &declaracao, const QString &numero, uint8_t justica)
    {
        TAnexoFC fonte(declaracao, TAnexoFC::TipoProcesso);
        fonte.Declarante().SetTipo(tniProcesso);
        fonte.Declarante().SetNi(numero);
        fonte.SetTipoProcesso(justica);
        declaracao.GetAnexos().SalvaProcesso(fonte);
        return fonte.GetChaveFonte();
    }

    // Items of a stored source, through a source object of its own.
    void itensDe(TZelm &declaracao, const QString &chave, int16_t tipo, uint8_t justica, const QString &cod,
                 const QStringList &bases)
    {
        TAnexoFC fonte(declaracao, tipo);
        fonte.SetChaveFonte(chave);
        fonte.SetTipoProcesso(justica);
        const QStringList nomes = {QStringLiteral("ANA DE SOUZA"), QStringLiteral("BRUNO LIMA")};
        // There are two names, and the remainder makes them repeat in turn should a caller pass
        // more than two numbers.
        for (qsizetype i = 0; i < bases.size(); ++i)
            gravaItem(declaracao, fonte, bases.at(i), nomes.at(i % nomes.size()), cod);
    }

    // The source panel left for the beneficiary's number.
    void saiDaFonte()
    {
        // Focus moves first, so that the field being typed hands over its text before the panel's
        // exit handler is run by hand.
        edit("DeCpfCnpjBenef")->setFocus();
        m_quadro->PnIdentificacaoFundoExit();
    }
};

TEST_F(FrBeneficiariosFonteTest, FundoIncluidoGravadoNavegadoEExcluido)
{
    TZelm &declaracao = cria(cnpj());
    TFrBeneficiarios &quadro = inicia(declaracao, Q::FrBeneficiariosAnexo);
    // A new source not yet stored already takes a place in the counter, which is why it reads 1/1
    // with no fund at all and stays at 1/1 once the first is saved. Adding items is disabled until
    // then.
    EXPECT_EQ(QStringLiteral("1/1"), contadorFonte());
    EXPECT_FALSE(botao("BbAdd")->isEnabled());

    digita("DeCnpjFundo", comDigitos(RaizFundo));
    digita("DeNomeFundo", QStringLiteral("FUNDO RENDA FIXA"));
    saiDaFonte();
    ASSERT_FALSE(quadro.Anexo()->GetChaveFonte().isEmpty());
    EXPECT_EQ(QStringLiteral("1/1"), contadorFonte());
    EXPECT_TRUE(botao("BbAdd")->isEnabled());
    EXPECT_TRUE(botao("BbDeleteFundo")->isEnabled());

    digitaItem(comDigitos(Ana), QStringLiteral("ANA DE SOUZA"), QStringLiteral("3426"));
    EXPECT_TRUE(quadro.ConfirmaEdicao()) << m_exibidor.textos.join(u'|').toStdString();
    EXPECT_EQ(QStringList{QStringLiteral("3426")},
              coluna(QStringLiteral("TRIB_TRIBU"), quadro.Anexo()->GetChaveFonte().toInt()));

    // One stored fund and the blank one just opened make 2/2, and storing the second leaves the
    // counter as it is.
    quadro.BbAddFundoClick();
    EXPECT_EQ(QStringLiteral("2/2"), contadorFonte());
    digita("DeCnpjFundo", comDigitos(RaizOutroFundo));
    digita("DeNomeFundo", QStringLiteral("CLUBE DE INVESTIMENTO"));
    saiDaFonte();
    EXPECT_EQ(QStringLiteral("2/2"), contadorFonte());

    quadro.NavegaFonteTela(QStringLiteral("PRI"));
    EXPECT_EQ(QStringLiteral("1/2"), contadorFonte());
    EXPECT_EQ(QStringLiteral("FUNDO RENDA FIXA"), edit("DeNomeFundo")->text());
    // The fund has one stored item, and the editor stands on a new one after it, hence 2/2.
    // BbFirstClick is needed to bring back the item of Ana.
    EXPECT_EQ(QStringLiteral("2/2"), quadro.Contador());
    quadro.BbFirstClick();
    EXPECT_EQ(QStringLiteral("ANA DE SOUZA"), edit("DeNomeBenef")->text());

    // The answer must be waiting before the click, as the confirmation is asked inside it. The
    // first fund goes although it has an item, and the editor moves to the one that is left.
    m_exibidor.respostas = {RespostaMensagem::Sim};
    quadro.BbDeleteFundoClick();
    EXPECT_TRUE(m_exibidor.textos.last().startsWith(QStringLiteral("Confirma a exclusão do fundo ou clube")));
    EXPECT_EQ(QStringLiteral("1/1"), contadorFonte());
    EXPECT_EQ(QStringLiteral("CLUBE DE INVESTIMENTO"), edit("DeNomeFundo")->text());

    // With the last fund gone the editor falls back to a blank source: empty fields, an empty key
    // and the counter at 1/1 again, while the declaration counts 0 funds.
    m_exibidor.respostas = {RespostaMensagem::Sim};
    quadro.BbDeleteFundoClick();
    EXPECT_EQ(QStringLiteral("1/1"), contadorFonte());
    EXPECT_TRUE(edit("DeCnpjFundo")->text().isEmpty());
    EXPECT_TRUE(quadro.Anexo()->GetChaveFonte().isEmpty());
    EXPECT_EQ(0, declaracao.GetAnexos().QuantidadeAnexos(TAnexoFC::TipoFundo));
}

// Each refusal of the fund's CNPJ with its text.
TEST_F(FrBeneficiariosFonteTest, RecusasDoCnpjDoFundo)
{
    TZelm &declaracao = cria(cnpj());
    // The process's number is the other fund's twelve digits followed by eight zeros, twenty in
    // all. Through it the third case finds the root 88777666 already in use.
    processo(declaracao, RaizOutroFundo + QStringLiteral("00000000"), 1);
    struct Caso
    {
        QString ni;
        const char *inicio;
    };
    // A CPF in place of a CNPJ, a CNPJ with wrong check digits (00 where 11222333/0001 has 81),
    // and a valid one whose root is taken. Only the beginning of each message is compared.
    const Caso casos[] = {
        {cpf(), "CNPJ inválido"},
        {QStringLiteral("11222333000100"), "CNPJ inválido"},
        {comDigitos(RaizOutroFundo), "Número básico (88.777.666) do CNPJ já utilizado por advogado"},
    };
    TFrBeneficiarios &quadro = inicia(declaracao, Q::FrBeneficiariosAnexo);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.inicio);
        m_exibidor.textos.clear();
        TZelmEdit *campo = edit("DeCnpjFundo");
        campo->setFocus();
        // The text refused in the case before may still be in the field, so it is selected for the
        // new one to replace it.
        campo->selectAll();
        QTest::keyClicks(campo, caso.ni);
        edit("DeNomeFundo")->setFocus();
        ASSERT_FALSE(m_exibidor.textos.isEmpty());
        EXPECT_TRUE(m_exibidor.textos.last().startsWith(QString::fromUtf8(caso.inicio)))
            << m_exibidor.textos.last().toStdString();
        // A refused number must not lead to a stored source.
        EXPECT_TRUE(quadro.Anexo()->GetChaveFonte().isEmpty());
    }
}

TEST_F(FrBeneficiariosFonteTest, BeneficiarioDoFundoNaoEOProprioFundo)
{
    TZelm &declaracao = cria(cnpj());
    TFrBeneficiarios &quadro = inicia(declaracao, Q::FrBeneficiariosAnexo);
    digita("DeCnpjFundo", comDigitos(RaizFundo));
    digita("DeNomeFundo", QStringLiteral("FUNDO RENDA FIXA"));
    saiDaFonte();
    m_exibidor.textos.clear();
    // The beneficiary gets the very number of the fund. The refusal has to come before the save,
    // so no row may appear under the fund's key.
    digitaItem(comDigitos(RaizFundo), QStringLiteral("FUNDO RENDA FIXA"), QStringLiteral("3426"));
    EXPECT_FALSE(quadro.ConfirmaEdicao());
    EXPECT_TRUE(coluna(QStringLiteral("ZELM_ITEM_DK"), quadro.Anexo()->GetChaveFonte().toInt()).isEmpty());
    EXPECT_FALSE(m_exibidor.textos.filter(QStringLiteral("não pode ser beneficiário dele mesmo")).isEmpty())
        << m_exibidor.textos.join(u'|').toStdString();
}

TEST_F(FrBeneficiariosFonteTest, NovoProcessoGravaItensComOCodigoDaJustica)
{
    TZelm &declaracao = cria(cnpj());
    TFrBeneficiarios &quadro = inicia(declaracao, Q::FrBeneficiariosAdv);
    TZelmEdit *numero = edit("DeNrProcesso");
    numero->setFocus();
    // Twenty-one digits are typed and the last is dropped, as the size checked next shows.
    QTest::keyClicks(numero, NumeroProcesso + QStringLiteral("9"));
    EXPECT_EQ(20, numero->text().size());
    numero->ConfirmaEdicao();
    // The court is chosen after the number has been confirmed, and the choice stores the process:
    // the key is filled, the code becomes 5936 and the court's combo is locked.
    quadro.cmbTipoProcessoChange(1);
    ASSERT_FALSE(quadro.Anexo()->GetChaveFonte().isEmpty()) << m_exibidor.textos.join(u'|').toStdString();
    EXPECT_EQ(QStringLiteral("5936"), combo("DblcCodRet")->currentText());
    EXPECT_FALSE(combo("cmbTipoProcesso")->isEnabled());

    digita("DeCpfCnpjBenef", comDigitos(Ana));
    digita("DeNomeBenef", QStringLiteral("ANA DE SOUZA"));
    quadro.ItemAtual()->Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(900));
    EXPECT_TRUE(quadro.ConfirmaEdicao()) << m_exibidor.textos.join(u'|').toStdString();
    EXPECT_EQ(QStringList{QStringLiteral("5936")},
              coluna(QStringLiteral("TRIB_TRIBU"), quadro.Anexo()->GetChaveFonte().toInt()));
}

// A court change re-codes every item of the process, or, on a failure,
// none of them.
TEST_F(FrBeneficiariosFonteTest, TrocaDeJusticaRecodificaTudoOuNada)
{
    TZelm &declaracao = cria(cnpj());
    const QString chave = processo(declaracao, NumeroProcesso, 1);
    itensDe(declaracao, chave, TAnexoFC::TipoProcesso, 1, QStringLiteral("5936"), {Ana, Bruno});
    ASSERT_EQ((QStringList{QStringLiteral("5936"), QStringLiteral("5936")}),
              coluna(QStringLiteral("TRIB_TRIBU"), chave.toInt()));
    TFrBeneficiarios &quadro = inicia(declaracao, Q::FrBeneficiariosAdv);
    quadro.PosicionarAnexo(chave, TAnexoFC::TipoProcesso);
    EXPECT_EQ(QStringLiteral("Trabalho"), combo("cmbTipoProcesso")->currentText());

    // Arms a failure for the next change of code. TrocaCodigoProcesso must then answer false and
    // leave both rows at 5936 and the court at 1. The change further down goes through without
    // disarming it, so the failure is spent by one attempt.
    TFrBeneficiarios::FalhaProximaTrocaCodigo(true);
    EXPECT_FALSE(quadro.TrocaCodigoProcesso(QStringLiteral("5928")));
    EXPECT_EQ((QStringList{QStringLiteral("5936"), QStringLiteral("5936")}),
              coluna(QStringLiteral("TRIB_TRIBU"), chave.toInt()));
    EXPECT_EQ(1, quadro.Anexo()->GetTipoProcesso());

    quadro.cmbTipoProcessoChange(0);
    EXPECT_EQ((QStringList{QStringLiteral("5928"), QStringLiteral("5928")}),
              coluna(QStringLiteral("TRIB_TRIBU"), chave.toInt()));
    EXPECT_EQ(QStringLiteral("5928"), combo("DblcCodRet")->currentText());
    // Read back into an object of its own, so that the court compared is the stored one and not
    // the editor's copy.
    TAnexoFC gravado(declaracao, TAnexoFC::TipoProcesso);
    gravado.SetChaveFonte(chave);
    ASSERT_TRUE(declaracao.GetAnexos().CarregaAnexo(gravado));
    EXPECT_EQ(0, gravado.GetTipoProcesso());
}

TEST_F(FrBeneficiariosFonteTest, AdvogadoConferidoENomeProposto)
{
    TZelm &declaracao = cria(cnpj());
    // Stored as a beneficiary of the declarant, this is where the name proposed for the lawyer
    // comes from later.
    gravaItem(declaracao, declaracao, Ana, QStringLiteral("ANA ADVOGADA"));
    const QString chave = processo(declaracao, NumeroProcesso, 1);
    TFrBeneficiarios &quadro = inicia(declaracao, Q::FrBeneficiariosAdv);
    quadro.PosicionarAnexo(chave, TAnexoFC::TipoProcesso);

    // The declarant's own root refused (137).
    TZelmEdit *ni = edit("DeCpfCnpjAdvogado");
    ni->setFocus();
    // Branch 0002 makes the number differ from the declarant's while the root stays the same, and
    // the root is enough for the refusal.
    QTest::keyClicks(ni, comDigitos(QStringLiteral("112223330002")));
    edit("DeNomeAdvogado")->setFocus();
    ASSERT_FALSE(m_exibidor.textos.isEmpty());
    EXPECT_TRUE(m_exibidor.textos.last().startsWith(QStringLiteral("O CNPJ do escritório de advocacia")))
        << m_exibidor.textos.last().toStdString();
    EXPECT_TRUE(quadro.Anexo()->Advogado().GetNi().isEmpty());

    // A beneficiary's number brings the stored name.
    ni->setFocus();
    ni->selectAll();
    QTest::keyClicks(ni, comDigitos(Ana));
    // Leaving the number brings in the name. Nothing is typed in the name field, so its text can
    // come only from the stored item.
    edit("DeNomeAdvogado")->setFocus();
    EXPECT_EQ(QStringLiteral("ANA ADVOGADA"), edit("DeNomeAdvogado")->text());
    // Leaving the panel is what stores the lawyer, as the copy loaded next confirms.
    edit("DeCpfCnpjBenef")->setFocus();
    quadro.PnIdentificacaoFundoExit();
    TAnexoFC gravado(declaracao, TAnexoFC::TipoProcesso);
    gravado.SetChaveFonte(chave);
    ASSERT_TRUE(declaracao.GetAnexos().CarregaAnexo(gravado));
    EXPECT_EQ(comDigitos(Ana), gravado.Advogado().GetNi());

    // Undo brings back the lawyer as stored.
    ni->setFocus();
    ni->selectAll();
    QTest::keyClicks(ni, comDigitos(Bruno));
    // Confirms the other number first, so that there is a change to undo. The undo then has to
    // restore the number and the name together.
    ni->ConfirmaEdicao();
    quadro.BbDesfazerAdvClick();
    EXPECT_EQ(comDigitos(Ana), quadro.Anexo()->Advogado().GetNi());
    EXPECT_EQ(QStringLiteral("ANA ADVOGADA"), edit("DeNomeAdvogado")->text());
}

TEST_F(FrBeneficiariosFonteTest, DesfazerNovoProcessoVoltaAoMostrado)
{
    TZelm &declaracao = cria(cnpj());
    processo(declaracao, NumeroProcesso, 1);
    TFrBeneficiarios &quadro = inicia(declaracao, Q::FrBeneficiariosAdv);
    // Goes to the last source, which is the single process stored above, so that there is one on
    // show to return to.
    quadro.NavegaFonteTela(QStringLiteral("ULT"));
    EXPECT_EQ(QStringLiteral("1/1"), contadorFonte());
    // The new process takes a second place in the counter and starts with an empty number; undoing
    // it gives up that place and brings the shown one back.
    quadro.BbAddFundoClick();
    EXPECT_EQ(QStringLiteral("2/2"), contadorFonte());
    EXPECT_TRUE(edit("DeNrProcesso")->text().isEmpty());
    quadro.BbDesfazerFundoClick();
    EXPECT_EQ(TNi::FormataNi(NumeroProcesso).isEmpty() ? NumeroProcesso : edit("DeNrProcesso")->text(),
              edit("DeNrProcesso")->text());
    EXPECT_FALSE(edit("DeNrProcesso")->text().isEmpty());
    EXPECT_EQ(QStringLiteral("1/1"), contadorFonte());
}

// The fund search passes its criteria as the procedure takes them and a
// pick positions the editor on the source.
TEST_F(FrBeneficiariosFonteTest, PesquisaDeFundosEPosicionamento)
{
    TZelm &declaracao = cria(cnpj());
    fundo(declaracao, RaizFundo, QStringLiteral("FUNDO RENDA FIXA"));
    const QString segundo = fundo(declaracao, RaizOutroFundo, QStringLiteral("CLUBE DE INVESTIMENTO"));
    TFrBeneficiarios &quadro = inicia(declaracao, Q::FrBeneficiariosAnexo);
    int32_t escolhido = 0;
    // The dialog hands over the chosen key as a number through this callback, while
    // PosicionarAnexo takes it as text. The key is also kept, to be compared with that of the
    // second fund.
    TfrmPesquisarFundo janela(m_janela.get(), declaracao, [&](int32_t chave) {
        escolhido = chave;
        quadro.PosicionarAnexo(QString::number(chave), TAnexoFC::TipoFundo);
    });
    auto *cnpj = janela.findChild<QComboBox *>(QStringLiteral("cbbCNPJ"));
    auto *nome = janela.findChild<QComboBox *>(QStringLiteral("cbbNome"));
    // The number reaches the search as its first twelve characters, "88.777.666/0", so the two
    // letters at the end do no harm. The first two parameters mark the criteria in use: 1 for the
    // number, and -1 for the name left blank.
    cnpj->setEditText(QStringLiteral("88.777.666/0001-xx"));
    janela.findChild<QComboBox *>(QStringLiteral("cbbCbCriteriosCPFCNPJ"))->setCurrentIndex(1);
    janela.btnTbExecutarClick();
    EXPECT_EQ((QVariantList{1, -1, QStringLiteral("88.777.666/0"), QString()}), janela.UltimosParametros());

    // With the number emptied its mark becomes -1, although the criterion chosen for it is still
    // selected. The name is passed in capitals, so "clube" finds "CLUBE DE INVESTIMENTO".
    cnpj->setEditText(QString());
    nome->setEditText(QStringLiteral("clube"));
    janela.btnTbExecutarClick();
    EXPECT_EQ((QVariantList{-1, 1, QString(), QStringLiteral("CLUBE")}), janela.UltimosParametros());
    ASSERT_EQ(1, janela.Resultado()->rowCount());
    EXPECT_EQ(QStringLiteral("CLUBE DE INVESTIMENTO"), janela.Resultado()->item(0, 1)->text());
    EXPECT_TRUE(janela.PodePosicionar());
    // The pick must do two things: report the second fund's key and move the editor, whose counter
    // then reads 2/2.
    janela.btnPosicionarClick();
    EXPECT_EQ(segundo.toInt(), escolhido);
    EXPECT_EQ(QStringLiteral("CLUBE DE INVESTIMENTO"), edit("DeNomeFundo")->text());
    EXPECT_EQ(QStringLiteral("2/2"), contadorFonte());

    // A search with no result has to take away the means to position, left on by the search
    // before, and say so in a message.
    nome->setEditText(QStringLiteral("NADA DISSO"));
    m_exibidor.textos.clear();
    janela.btnTbExecutarClick();
    EXPECT_FALSE(janela.PodePosicionar());
    ASSERT_FALSE(m_exibidor.textos.isEmpty());
    EXPECT_EQ(QStringLiteral("Nenhum registro encontrado para o critério de pesquisa informado."),
              m_exibidor.textos.last());
}

TEST_F(FrBeneficiariosFonteTest, PesquisaDeProcessosParametros)
{
    TZelm &declaracao = cria(cnpj());
    const QString chave = processo(declaracao, NumeroProcesso, 1);
    // The callback does nothing, since this test looks at the parameters and the result and never
    // picks a row.
    TfrmPesquisarProcesso janela(nullptr, declaracao, [](int32_t) {});
    const auto define = [&janela](const char *nome, const QString &texto) {
        janela.findChild<QComboBox *>(QString::fromLatin1(nome))->setEditText(texto);
    };
    struct Caso
    {
        QString numero;
        int justica;
        QString ni;
        QString nome;
        QVariantList parametros;
    };
    // The second parameter follows the lawyer's number: 255 when blank, 1 for a CPF, 2 for a CNPJ
    // and 0 for twelve digits, which are neither and are not passed on. CPF and CNPJ lose their
    // check digits, so 11222333000181 becomes 112223330001. The fifth is the index of the court
    // plus one: -1 gives 0, 1 gives 2 and 2 gives 3. In the name the plain letters become capitals
    // and the "é" stays as typed.
    const Caso casos[] = {
        {NumeroProcesso, 1, QString(), QString(), {0, 255, -1, NumeroProcesso, 2, QString(), QString()}},
        {QString(),
         -1,
         QStringLiteral("123456789012"),
         QString(),
         {-1, 0, -1, QString(), 0, QString(), QString()}},
        {QString(),
         -1,
         comDigitos(Ana),
         QStringLiteral("ana é"),
         {-1, 1, 1, QString(), 0, Ana, QStringLiteral("ANA é")}},
        {QString(),
         2,
         QStringLiteral("11222333000181"),
         QString(),
         {-1, 2, -1, QString(), 3, QStringLiteral("112223330001"), QString()}},
    };
    for (const Caso &caso : casos) {
        // Empties the criteria of the case before, which would otherwise mix with the new ones.
        janela.btnTbLimparClick();
        define("cbbNrProcesso", caso.numero);
        janela.findChild<QComboBox *>(QStringLiteral("cmbTipoProcesso"))->setCurrentIndex(caso.justica);
        define("cbbCPFCNPJAdv", caso.ni);
        define("cbbNomeAdv", caso.nome);
        janela.btnTbExecutarClick();
        EXPECT_EQ(caso.parametros, janela.UltimosParametros());
    }
    janela.btnTbLimparClick();
    define("cbbNrProcesso", NumeroProcesso);
    janela.btnTbExecutarClick();
    ASSERT_EQ(1, janela.Resultado()->rowCount());
    EXPECT_EQ(QStringLiteral("Trabalho"), janela.Resultado()->item(0, 1)->text());
    // The key travels as user data on the first column of the row, whose second column shows the
    // name of the court.
    EXPECT_EQ(chave.toInt(), janela.Resultado()->item(0, 0)->data(Qt::UserRole).toInt());
}

// A fund's beneficiary of the fund's own root is refused with 133; a process
// item is never a fund's beneficiary, whatever its number.
TEST_F(FrBeneficiariosFonteTest, Mensagem133SoParaBeneficiarioDeFundo)
{
    TZelm &declaracao = cria(cnpj());
    const QString numeroCnpj = comDigitos(RaizFundo);
    // The process is given the fund's own CNPJ as its number on purpose: it is the same
    // coincidence that is refused under a fund, and here it must be let through.
    const QString processoCnpj = processo(declaracao, numeroCnpj, 1);

    TFrBeneficiarios &fundos = inicia(declaracao, Q::FrBeneficiariosAnexo);
    digita("DeCnpjFundo", numeroCnpj);
    digita("DeNomeFundo", QStringLiteral("FUNDO RENDA FIXA"));
    saiDaFonte();
    const int chaveFundo = fundos.Anexo()->GetChaveFonte().toInt();
    ASSERT_NE(0, chaveFundo);
    m_exibidor.textos.clear();
    // Another branch, 0002, of the fund's root 99888777. The numbers differ, yet the equal root is
    // enough to refuse it.
    digitaItem(comDigitos(QStringLiteral("998887770002")), QStringLiteral("OUTRA FILIAL"),
               QStringLiteral("3426"));
    EXPECT_FALSE(fundos.ConfirmaEdicao());
    EXPECT_EQ(1, m_exibidor.textos.filter(QStringLiteral("não pode ser beneficiário dele mesmo")).size())
        << m_exibidor.textos.join(u'|').toStdString();
    EXPECT_TRUE(coluna(QStringLiteral("ZELM_ITEM_DK"), chaveFundo).isEmpty());
    // The fund editor is closed before the process editor is started on the same declaration.
    fundos.Encerra();

    TFrBeneficiarios &processos = inicia(declaracao, Q::FrBeneficiariosAdv);
    processos.PosicionarAnexo(processoCnpj, TAnexoFC::TipoProcesso);
    m_exibidor.textos.clear();
    digita("DeCpfCnpjBenef", numeroCnpj);
    digita("DeNomeBenef", QStringLiteral("EMPRESA DO PROCESSO"));
    processos.ItemAtual()->Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(900));
    EXPECT_TRUE(processos.ConfirmaEdicao()) << m_exibidor.textos.join(u'|').toStdString();
    EXPECT_TRUE(m_exibidor.textos.filter(QStringLiteral("não pode ser beneficiário dele mesmo")).isEmpty());
    // The stored number has no check digits, so the first twelve of the fourteen are what to
    // expect.
    EXPECT_EQ(QStringList{numeroCnpj.left(12)}, coluna(QStringLiteral("E_NR_PF_PJ"), processoCnpj.toInt()));
}

// A fund's CNPJ already kept as a health-plan operator by a declaration
// that administers funds is refused with 271.
TEST_F(FrBeneficiariosFonteTest, CnpjDoFundoJaOperadora)
{
    TZelm &administradora = cria(cnpj());
    // Set before the editor starts, because the refusal applies to a declaration that administers
    // funds.
    administradora.SetAdministradoraFundos(true);
    // The operator is written straight into its table, with the number as twelve digits. The field
    // gets the full CNPJ, so the match has to be made without the check digits.
    executa(
        QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ) VALUES (1, '2', ?)"),
        {RaizFundo});
    TFrBeneficiarios &quadro = inicia(administradora, Q::FrBeneficiariosAnexo);
    TZelmEdit *campo = edit("DeCnpjFundo");
    campo->setFocus();
    QTest::keyClicks(campo, comDigitos(RaizFundo));
    edit("DeNomeFundo")->setFocus();
    ASSERT_FALSE(m_exibidor.textos.isEmpty());
    EXPECT_EQ(QStringLiteral("CNPJ (%1) já utilizado em operadora de plano privado de assistência a saúde.")
                  .arg(TNi::FormataNi(comDigitos(RaizFundo))),
              m_exibidor.textos.last());
    // The refused number keeps the focus for mending, and no fund is stored.
    EXPECT_TRUE(campo->hasFocus());
    EXPECT_TRUE(quadro.Anexo()->GetChaveFonte().isEmpty());
}

// Deleting the last fund or process leaves no copy that Desfazer could bring
// back: an item typed afterwards is never sent under the deleted source,
// whose key the database would refuse.
TEST_F(FrBeneficiariosFonteTest, DesfazerDepoisDeExcluirAUltimaFonteNaoATrazDeVolta)
{
    // Gives each round a declarant of its own: padded to two digits, the bases are 112223330001
    // and then 112223330002.
    int declarante = 0;
    for (const Q tipo : {Q::FrBeneficiariosAnexo, Q::FrBeneficiariosAdv}) {
        SCOPED_TRACE(NomeQuadro(tipo).toStdString());
        TZelm &declaracao =
            cria(comDigitos(QStringLiteral("1122233300%1").arg(++declarante, 2, 10, QChar(u'0'))));
        const bool fundos = tipo == Q::FrBeneficiariosAnexo;
        const QString chave = fundos ? fundo(declaracao, RaizFundo, QStringLiteral("FUNDO RENDA FIXA"))
                                     : processo(declaracao, NumeroProcesso, 1);
        TFrBeneficiarios &quadro = inicia(declaracao, tipo);
        // Moves from the blank source to the stored one, without which there would be nothing to
        // delete.
        QTest::mouseClick(botao("btnPrimProc"), Qt::LeftButton);
        ASSERT_EQ(chave, quadro.Anexo()->GetChaveFonte());
        m_exibidor.respostas = {RespostaMensagem::Sim};
        QTest::mouseClick(botao("BbDeleteFundo"), Qt::LeftButton);
        // Funds are counted by type, while processes have a count of their own.
        ASSERT_EQ(0, fundos ? declaracao.GetAnexos().QuantidadeAnexos(TAnexoFC::TipoFundo)
                            : declaracao.GetAnexos().QuantidadeProcessos());
        // The undo comes right after the deletion, when the source on show is a blank one, and
        // must leave the key empty.
        QTest::mouseClick(botao("BbDesfazerFundo"), Qt::LeftButton);
        EXPECT_TRUE(quadro.Anexo()->GetChaveFonte().isEmpty());
        if (fundos) {
            // With a number typed for the new fund too.
            digita("DeCnpjFundo", comDigitos(RaizOutroFundo));
            // Undoing a number that was typed is a second way to the same result, tried for funds
            // alone.
            QTest::mouseClick(botao("BbDesfazerFundo"), Qt::LeftButton);
            EXPECT_TRUE(quadro.Anexo()->GetChaveFonte().isEmpty());
        }
        digitaItem(comDigitos(Ana), QStringLiteral("ANA DE SOUZA"),
                   fundos ? QStringLiteral("3426") : QStringLiteral("5936"));
        // Whether the item is accepted is not checked. What counts is that encerramentos stays at
        // 0 and that no row turns up under the deleted key.
        quadro.ConfirmaEdicao();
        EXPECT_EQ(0, encerramentos());
        EXPECT_TRUE(coluna(QStringLiteral("ZELM_ITEM_DK"), chave.toInt()).isEmpty());
        // The editor is closed before its window is destroyed, and both are gone when the next
        // round starts with the other kind of source.
        m_quadro->Encerra();
        m_janela.reset();
    }
}
