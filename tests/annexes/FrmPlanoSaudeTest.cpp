/*
 * Drives the health plan form through its widgets, by typing, clicking and moving the focus, then
 * compares the messages recorded in m_respostas, the state of the widgets and the rows read by SQL
 * from the declaration's file. Leaving a panel is what saves it, so the tests move the focus to
 * the holder's CPF to save an operator and to the grid to save a holder. The form has to be opened
 * with abre() before a widget is used, and an operator has to be saved before a holder can be
 * added.
 */
#include "annexes/PlanoSaudeTeste.h"

#include <gtest/gtest.h>

namespace {

class FrmPlanoSaudeTest : public TestePlanoSaude
{
protected:
    // A saved operator, the focus then in the holder's CPF.
    void salvaOperadora(int i, const QString &registro, const QString &nome)
    {
        operadora(i, registro, nome);
        // Moving the focus out of the operator's panel triggers the save; a refused save would
        // bring it back.
        foca(edit("edtCPFTitular"));
    }
    // With no message yet the index is -1, and value() then gives an empty string instead of
    // failing. The text is the latest recorded, not necessarily one raised by the last step.
    QString ultima() const { return m_respostas.textos.value(m_respostas.textos.size() - 1); }
    bool focado(const char *nome) const { return QApplication::focusWidget() == edit(nome); }
};

TEST_F(FrmPlanoSaudeTest, DeclaracaoSemOperadorasMostraUmDeUmComBotoesDesligados)
{
    abre();
    // The blank record on screen counts as one, so "1/1" also appears with one saved operator; the
    // buttons below tell the two cases apart.
    EXPECT_EQ(contador("lblContadorOperadora"), QStringLiteral("1/1"));
    for (const char *nome :
         {"btnPesquisaOperadora", "btnExcluiOperadora", "btnPrimeiroOperadoraAtivo",
          "btnAnteriorOperadoraAtivo", "btnProximoOperadoraAtivo", "btnUltimoOperadoraAtivo"})
        EXPECT_FALSE(botao(nome)->isEnabled()) << nome;
    EXPECT_TRUE(botao("btnIncluiOperadora")->isEnabled());
    EXPECT_TRUE(botao("btnDesfazOperadora")->isEnabled());
    // A holder needs a saved operator to belong to.
    EXPECT_FALSE(botao("btnIncluiTitular")->isEnabled());
}

TEST_F(FrmPlanoSaudeTest, OperadoraETitularGravadosAoSairDosPaineis)
{
    abre();
    salvaOperadora(0, QStringLiteral("123455"), QStringLiteral("SAUDE SA"));
    EXPECT_TRUE(m_respostas.textos.isEmpty()) << m_respostas.textos.join(u'|').toStdString();
    // The file keeps the CNPJ without its two check digits, 12 of 14, and the registration without
    // the hyphen that the field shows after saving: 123455 is displayed as 12345-5.
    EXPECT_EQ(LinhasArquivo(arquivo(),
                            QStringLiteral("SELECT TPO_NR_PF_PJ, TPO_REGISTRO_ANS FROM TB_PS_OPERADORA")),
              (QList<QVariantList>{{cnpjOperadora(0).left(12), QStringLiteral("123455")}}));
    EXPECT_EQ(edit("edtRegistroANS")->text(), QStringLiteral("12345-5"));
    EXPECT_EQ(contador("lblContadorOperadora"), QStringLiteral("1/1"));
    EXPECT_TRUE(botao("btnExcluiOperadora")->isEnabled());
    EXPECT_TRUE(focado("edtCPFTitular"));

    titular(0, QStringLiteral("ANA"), QStringLiteral("1234,56"));
    foca(grade());
    // The CPF also loses its two check digits, 11 down to 9, and the typed "1234,56" is stored as
    // the number 1234.56, which the total then shows as "1.234,56".
    EXPECT_EQ(LinhasArquivo(arquivo(), QStringLiteral("SELECT TPT_NR_PF_PJ, TPT_VL_PAGO FROM TB_PS_TITULAR")),
              (QList<QVariantList>{{cpfPessoa(0).left(9), 1234.56}}));
    EXPECT_EQ(contador("lblContadorTitular"), QStringLiteral("1/1"));
    EXPECT_EQ(controle<QLineEdit>("edtTotalPago")->text(), QStringLiteral("1.234,56"));
    EXPECT_TRUE(botao("btnExcluiTitular")->isEnabled());
    EXPECT_TRUE(botao("btnIncluiDependente")->isEnabled());
}

TEST_F(FrmPlanoSaudeTest, GravacoesRecusadasMantemOFocoNoCampo)
{
    abre();
    digita("edtNomeOperadora", QStringLiteral("SAUDE SA"));
    foca(edit("edtCPFTitular"));
    // CNPJ and registration are both empty here, yet the message and the focus concern the CNPJ:
    // it is checked first, and the save stops at the first refusal.
    EXPECT_EQ(ultima(), msg(39));
    EXPECT_TRUE(focado("edtCNPJOperadora"));

    digita("edtCNPJOperadora", cnpjOperadora(0));
    foca(edit("edtCPFTitular"));
    EXPECT_EQ(ultima(), msg(248));
    EXPECT_TRUE(focado("edtRegistroANS"));

    digita("edtNomeOperadora", QString());
    digita("edtRegistroANS", QStringLiteral("123455"));
    foca(edit("edtCPFTitular"));
    EXPECT_EQ(ultima(), msg(247));
    EXPECT_TRUE(focado("edtNomeOperadora"));
    EXPECT_EQ(conta(QStringLiteral("TB_PS_OPERADORA")), 0);
    // ConfirmaEdicao() tries the same save without a focus change: false while the name is
    // missing, true with the row written once it is filled in.
    EXPECT_FALSE(m_janela->ConfirmaEdicao());

    digita("edtNomeOperadora", QStringLiteral("SAUDE SA"));
    EXPECT_TRUE(m_janela->ConfirmaEdicao());
    EXPECT_EQ(conta(QStringLiteral("TB_PS_OPERADORA")), 1);

    foca(edit("edtCPFTitular"));
    digita("edtNomeTitular", QStringLiteral("ANA"));
    foca(grade());
    // The holder's panel follows the same pattern: a missing CPF, then a missing name, each keeps
    // the focus on its field and writes no row.
    EXPECT_EQ(ultima(), msg(38));
    EXPECT_TRUE(focado("edtCPFTitular"));
    digita("edtCPFTitular", cpfPessoa(0));
    digita("edtNomeTitular", QString());
    foca(grade());
    EXPECT_EQ(ultima(), msg(250));
    EXPECT_TRUE(focado("edtNomeTitular"));
    EXPECT_EQ(conta(QStringLiteral("TB_PS_TITULAR")), 0);
}

// An invalid registration is refused once each time it is left, whether
// with Tab or with a click on another field of the operator or of the
// holder; the focus comes back to it with the text as typed, and the
// corrected text is taken.
TEST_F(FrmPlanoSaudeTest, RegistroAnsInvalidoRecusadoUmaVez)
{
    abre();
    const struct
    {
        const char *como;
        // Null stands for leaving with Tab; otherwise it is the field to click.
        const char *destino;
    } casos[] = {
        {"Tab", nullptr}, {"clique no nome", "edtNomeOperadora"}, {"clique no titular", "edtCPFTitular"}};
    // Each round ends with one more operator saved, so i is both the case and the number of rows
    // already in the file: i during the refusals, i + 1 after the correction.
    for (int i = 0; i < 3; ++i) {
        const auto &caso = casos[i];
        SCOPED_TRACE(caso.como);
        clica("btnIncluiOperadora");
        digita("edtCNPJOperadora", cnpjOperadora(i));
        digita("edtNomeOperadora", QStringLiteral("SAUDE SA"));
        TZelmEdit *registro = edit("edtRegistroANS");
        QTest::mouseClick(registro, Qt::LeftButton);
        // Differs only in the last digit from 123455, which is accepted below.
        QTest::keyClicks(registro, QStringLiteral("123456"));
        // Left, and left again as it stands: each time refused once.
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            // A new watcher for each pass; comparing its whole list, where ultima() would see just
            // the last text, also catches a message shown twice for one exit.
            VigiaMensagens vigia(m_respostas);
            if (caso.destino == nullptr)
                QTest::keyClick(registro, Qt::Key_Tab);
            else
                QTest::mouseClick(edit(caso.destino), Qt::LeftButton);
            vigia.espera();
            EXPECT_EQ(vigia.textos, QStringList{msg(256, QStringLiteral("123456"))});
            EXPECT_TRUE(focado("edtRegistroANS"));
            EXPECT_EQ(registro->text(), QStringLiteral("123456"));
            EXPECT_EQ(conta(QStringLiteral("TB_PS_OPERADORA")), i);
        }
        // Corrected, it is taken without a word.
        VigiaMensagens vigia(m_respostas);
        // The refused text is still in the field, so it must be selected for the new digits to
        // replace it.
        registro->selectAll();
        QTest::keyClicks(registro, QStringLiteral("123455"));
        QTest::mouseClick(edit("edtCPFTitular"), Qt::LeftButton);
        vigia.espera();
        EXPECT_TRUE(vigia.textos.isEmpty()) << vigia.textos.join(u'|').toStdString();
        EXPECT_EQ(conta(QStringLiteral("TB_PS_OPERADORA")), i + 1);
    }
}

TEST_F(FrmPlanoSaudeTest, CpfDoTitularIgualAoDeUmDependenteRecusadoCom262)
{
    abre();
    salvaOperadora(0, QStringLiteral("123455"), QStringLiteral("SAUDE SA"));
    titular(0, QStringLiteral("ANA"), QStringLiteral("10"));
    foca(grade());
    // The value() calls give 0 if no holder was saved, so the test goes on without an out-of-range
    // access.
    const int idTitular = LinhasArquivo(arquivo(), QStringLiteral("SELECT TPT_ID FROM TB_PS_TITULAR"))
                              .value(0)
                              .value(0)
                              .toInt();
    // The dependent goes straight into the file, past the form, with the nine-digit CPF that the
    // holder is about to be given.
    executa(QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_DEPENDENTE(?, '1', ?, '06', NULL, 5, 'LUCAS')"),
            {idTitular, cpfPessoa(1).left(9)});
    digita("edtCPFTitular", cpfPessoa(1));
    // Still inside the holder's panel: this check runs on leaving the CPF field, before any save
    // of the panel.
    foca(edit("edtNomeTitular"));
    EXPECT_EQ(ultima(), msg(262, TNi::FormataNi(cpfPessoa(1))));
    EXPECT_TRUE(focado("edtCPFTitular"));
}

TEST_F(FrmPlanoSaudeTest, CnpjDeOutraOperadoraMostraEssaOperadora)
{
    abre();
    salvaOperadora(0, QStringLiteral("123455"), QStringLiteral("SAUDE UM"));
    // Two operators may share a registration; it is the CNPJ that tells them apart.
    salvaOperadora(1, QStringLiteral("123455"), QStringLiteral("SAUDE DOIS"));
    EXPECT_EQ(contador("lblContadorOperadora"), QStringLiteral("2/2"));
    clica("btnIncluiOperadora");
    // The unsaved blank operator is counted, so the total is 3 with two rows in the file.
    EXPECT_EQ(contador("lblContadorOperadora"), QStringLiteral("3/3"));
    digita("edtCNPJOperadora", cnpjOperadora(0));
    foca(edit("edtRegistroANS"));
    // Typing a CNPJ already saved drops the blank record and goes to its owner, hence 1 of 2, with
    // the focus still reaching the field it was sent to.
    EXPECT_EQ(contador("lblContadorOperadora"), QStringLiteral("1/2"));
    EXPECT_EQ(edit("edtNomeOperadora")->text(), QStringLiteral("SAUDE UM"));
    EXPECT_TRUE(focado("edtRegistroANS"));
    EXPECT_EQ(conta(QStringLiteral("TB_PS_OPERADORA")), 2);
}

TEST_F(FrmPlanoSaudeTest, CnpjDeFundoRecusadoCom264)
{
    m_declaracao->SetAdministradoraFundos(true);
    abre();
    // Only the first eight digits, the root of the CNPJ, come from the operator; the next four are
    // set to 0002. The explicit QString keeps the bound value a string even where + yields a
    // string builder expression.
    executa(QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                           "VALUES (0, 0, '2', ?, 'FUNDO')"),
            {QString(cnpjOperadora(0).left(8) + QStringLiteral("0002"))});
    digita("edtCNPJOperadora", cnpjOperadora(0));
    foca(edit("edtRegistroANS"));
    EXPECT_EQ(ultima(), msg(264, TNi::FormataNi(cnpjOperadora(0))));
    EXPECT_TRUE(focado("edtCNPJOperadora"));
    // Unlike a refused registration, which stays as typed, this CNPJ is cleared.
    EXPECT_TRUE(edit("edtCNPJOperadora")->text().isEmpty());
}

TEST_F(FrmPlanoSaudeTest, ExclusoesConfirmadasComOsTextosDoCatalogo)
{
    abre();
    salvaOperadora(0, QStringLiteral("123455"), QStringLiteral("SAUDE SA"));
    titular(0, QStringLiteral("ANA"), QStringLiteral("10"));
    foca(grade());
    EXPECT_EQ(conta(QStringLiteral("TB_PS_TITULAR")), 1);

    // The answer must be in place before the click, because the click itself raises the question.
    m_respostas.respostas = {RespostaMensagem::Sim};
    clica("btnExcluiTitular");
    EXPECT_EQ(ultima(), msg(252, TNi::FormataNi(cpfPessoa(0))));
    EXPECT_EQ(conta(QStringLiteral("TB_PS_TITULAR")), 0);
    EXPECT_TRUE(edit("edtCPFTitular")->text().isEmpty());

    // "Não" keeps the operator.
    m_respostas.respostas = {RespostaMensagem::Nao};
    clica("btnExcluiOperadora");
    const QString pergunta =
        msg(249, QStringLiteral(" (CNPJ ") + TNi::FormataNi(cnpjOperadora(0)) + QStringLiteral(")"));
    EXPECT_EQ(ultima(), pergunta);
    // The two spaces are expected: the argument starts with one and the catalogue text already has
    // one before it.
    EXPECT_TRUE(pergunta.contains(QStringLiteral("operadora  (CNPJ "))) << pergunta.toStdString();
    EXPECT_EQ(conta(QStringLiteral("TB_PS_OPERADORA")), 1);
    m_respostas.respostas = {RespostaMensagem::Sim};
    clica("btnExcluiOperadora");
    EXPECT_EQ(conta(QStringLiteral("TB_PS_OPERADORA")), 0);
    // Deleting the last operator brings back the blank record of an empty declaration.
    EXPECT_EQ(contador("lblContadorOperadora"), QStringLiteral("1/1"));
    EXPECT_TRUE(edit("edtCNPJOperadora")->text().isEmpty());
}

TEST_F(FrmPlanoSaudeTest, DesfazVoltaAoGravadoSemGravar)
{
    abre();
    salvaOperadora(0, QStringLiteral("123455"), QStringLiteral("SAUDE SA"));
    digita("edtNomeOperadora", QStringLiteral("OUTRO NOME"));
    clica("btnDesfazOperadora");
    EXPECT_EQ(edit("edtNomeOperadora")->text(), QStringLiteral("SAUDE SA"));
    // The operator's name is stored in BENEFICIARIOS, so this is the table where an unwanted save
    // of "OUTRO NOME" would show.
    EXPECT_EQ(
        LinhasArquivo(arquivo(), QStringLiteral("SELECT NM_NM_EMPR FROM BENEFICIARIOS WHERE IN_PF_PJ = '2'")),
        (QList<QVariantList>{{QStringLiteral("SAUDE SA")}}));

    foca(edit("edtCPFTitular"));
    titular(0, QStringLiteral("ANA"), QStringLiteral("10"));
    foca(grade());
    digita("edtNomeTitular", QStringLiteral("BEATRIZ"));
    clica("btnDesfazTitular");
    EXPECT_EQ(edit("edtNomeTitular")->text(), QStringLiteral("ANA"));
}

TEST_F(FrmPlanoSaudeTest, NavegacaoContadoresEBotoes)
{
    abre();
    salvaOperadora(0, QStringLiteral("123455"), QStringLiteral("SAUDE UM"));
    salvaOperadora(1, QStringLiteral("123455"), QStringLiteral("SAUDE DOIS"));
    salvaOperadora(2, QStringLiteral("123455"), QStringLiteral("SAUDE TRES"));
    struct Caso
    {
        const char *botao;
        const char *contador;
        bool primeiro, anterior, proximo, ultimo;
    };
    // The order matters, as each click starts from where the one before it stopped: 1, 2, 3, then
    // back to 2. The first two flags are true when the position is above 1, the last two when it
    // is below 3.
    const Caso casos[] = {
        {"btnPrimeiroOperadoraAtivo", "1/3", false, false, true, true},
        {"btnProximoOperadoraAtivo", "2/3", true, true, true, true},
        {"btnUltimoOperadoraAtivo", "3/3", true, true, false, false},
        {"btnAnteriorOperadoraAtivo", "2/3", true, true, true, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.botao);
        clica(caso.botao);
        EXPECT_EQ(contador("lblContadorOperadora"), QString::fromLatin1(caso.contador));
        EXPECT_EQ(botao("btnPrimeiroOperadoraAtivo")->isEnabled(), caso.primeiro);
        EXPECT_EQ(botao("btnAnteriorOperadoraAtivo")->isEnabled(), caso.anterior);
        EXPECT_EQ(botao("btnProximoOperadoraAtivo")->isEnabled(), caso.proximo);
        EXPECT_EQ(botao("btnUltimoOperadoraAtivo")->isEnabled(), caso.ultimo);
    }
    EXPECT_EQ(edit("edtNomeOperadora")->text(), QStringLiteral("SAUDE DOIS"));
    // A new holder of an operator without holders.
    EXPECT_EQ(contador("lblContadorTitular"), QStringLiteral("1/1"));
    // The blank holder has no row to delete, while the saved operator allows a holder to be added.
    EXPECT_FALSE(botao("btnExcluiTitular")->isEnabled());
    EXPECT_TRUE(botao("btnIncluiTitular")->isEnabled());
}

} // namespace
