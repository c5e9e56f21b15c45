/*
 * Drives the assistant that gives a company declaration a new CNPJ order number, using clicks,
 * typed keys and focus changes as a user would. Page 2 lists the declarations, page 3 takes the
 * new number and page 4 shows the outcome. Tests that check stored data first destroy the
 * assistant and release the shared connections, then read the databases through connections of
 * their own. A successful change must reach the catalogue row, the declaration file and the file's
 * name alike, while a refusal must leave the catalogue as it was.
 */
#include "shell/assistentes/FoAssistAlteracao.h"

#include "../CatalogoTeste.h"
#include "domain/declaracao/Zelm.h"
#include "domain/valores/Ni.h"
#include "shell/controles/BotaoPainel.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {
// Twelve digits, without the two check digits. Both numbers share the root 11222333 and differ in
// the order number, 0001 against 0002, which is the part the user retypes.
const QString BaseAntiga = QStringLiteral("112223330001");
const QString BaseNova = QStringLiteral("112223330002");

// Completes a twelve-digit base: 112223330001 gives 11222333000181 and 112223330002 gives
// 11222333000262.
QString cnpj(const QString &base)
{
    return base + TNi::CalculaDigitosCnpj(base);
}

class FoAssistAlteracaoTest : public TesteCatalogo
{
protected:
    // The fixture keeps ownership, so the returned reference is valid until m_assistente is reset
    // or abre runs again. The window is shown because the tests click its buttons and depend on
    // keyboard focus.
    TFoAssistAlteracao &abre()
    {
        m_assistente = std::make_unique<TFoAssistAlteracao>(nullptr, catalogo(), m_declaracao);
        m_assistente->show();
        ativa(*m_assistente);
        return *m_assistente;
    }

    // The argument must be the object name of an existing button, because the pointer found is
    // used directly.
    bool habilitado(const char *botao) const
    {
        return m_assistente->findChild<TBotaoPainel *>(QString::fromLatin1(botao))->isEnabled();
    }

    void avanca() const
    {
        QTest::mouseClick(m_assistente->findChild<TBotaoPainel *>(QStringLiteral("btnNext")), Qt::LeftButton);
    }

    // Types the order number and check digits as the user does: the focus
    // moves on by itself and leaving the fields checks them.
    void digita(const QString &ordem, const QString &digitos) const
    {
        // Clearing before typing lets a test call digita several times with different values.
        // Field 4 takes the four digits of the order number and field 5 the two check digits.
        m_assistente->DeCpfCnpj(4)->setFocus();
        m_assistente->DeCpfCnpj(4)->clear();
        QTest::keyClicks(m_assistente->DeCpfCnpj(4), ordem);
        m_assistente->DeCpfCnpj(5)->setFocus();
        m_assistente->DeCpfCnpj(5)->clear();
        QTest::keyClicks(m_assistente->DeCpfCnpj(5), digitos);
    }

    // Up to page 3 with the first listed declaration loaded.
    void ateNovoNumero()
    {
        abre();
        avanca();
        ASSERT_EQ(m_assistente->PaginaAtual(), 2);
        avanca();
        ASSERT_EQ(m_assistente->PaginaAtual(), 3);
    }

    // NR_PF_PJ and ARQUIVO of the catalogue rows, in key order.
    QStringList linhasCatalogo() const
    {
        // A separate connection reads what the database holds, not what the assistant's objects
        // remember. A row comes out as number, year and file name, for example "112223330002 2015
        // ZELM2016112223330002622015.FDB".
        Conexao conexao;
        conexao.conecta(dados(QStringLiteral("ZELM.FDB")), credenciaisTeste());
        Transacao transacao(conexao);
        Comando comando(transacao,
                        QStringLiteral("SELECT NR_PF_PJ, AN_RETENCA, ARQUIVO FROM ZELMS ORDER BY ZELM_DK"));
        comando.abre();
        QStringList linhas;
        while (comando.proximo())
            linhas << comando.campo(0).texto().trimmed() + u' ' + comando.campo(1).texto().trimmed() + u' ' +
                          comando.campo(2).texto().trimmed();
        return linhas;
    }

    // Reads the number stored inside the declaration file itself, which has to agree with the
    // catalogue. The column holds twelve digits, hence the comparisons with BaseNova and not with
    // cnpj(BaseNova). A file without rows gives an empty string.
    QString niNoArquivo(const QString &arquivo) const
    {
        Conexao conexao;
        conexao.conecta(dados(arquivo), credenciaisTeste());
        Transacao transacao(conexao);
        Comando comando(transacao, QStringLiteral("SELECT NR_PF_PJ FROM ZELMS"));
        comando.abre();
        return comando.proximo() ? comando.campo(0).texto().trimmed() : QString();
    }

    TZelm m_declaracao;
    // Declared after m_declaracao and therefore destroyed before it, since the assistant is
    // constructed with that declaration.
    std::unique_ptr<TFoAssistAlteracao> m_assistente;
};

TEST_F(FoAssistAlteracaoTest, TrocaNumeroNoCatalogoNaDeclaracaoENoArquivo)
{
    const QString antigo = cria(cnpj(BaseAntiga), QStringLiteral("EMPRESA MATRIZ LTDA"));
    // The new number in another year does not stand in the way.
    const QString outroAno =
        cria(cnpj(BaseNova), QStringLiteral("EMPRESA MATRIZ LTDA"), QStringLiteral("2014"));
    // An eleven-digit CPF belongs to a person, so this declaration must stay out of the list
    // although it remains in the catalogue.
    cria(QStringLiteral("11144477735"), QStringLiteral("PESSOA FISICA"));
    const QStringList antes = linhasCatalogo();

    TFoAssistAlteracao &assistente = abre();
    EXPECT_EQ(assistente.windowTitle(), QStringLiteral("Alteração de indicação de matriz do CNPJ"));
    EXPECT_EQ(assistente.ContextoAjuda(), 50080);
    EXPECT_TRUE(habilitado("btnCancel"));
    EXPECT_FALSE(habilitado("btnPrior"));
    avanca();
    // Only company declarations are listed.
    EXPECT_EQ(assistente.QuantidadeDeclaracoes(), 2);
    const QAbstractItemModel *modelo = assistente.DBGrDeclaracao()->model();
    EXPECT_EQ(modelo->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CNPJ"));
    EXPECT_EQ(modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ano-calendário"));
    // Two rows are listed, so the wanted one is found by its year and not by a fixed position. The
    // search counts on the 2015 declaration created above being there.
    int linha = 0;
    while (modelo->index(linha, 2).data().toString() != QStringLiteral("2015"))
        ++linha;
    EXPECT_EQ(modelo->index(linha, 0).data().toString(),
              TFoAssistAlteracao::DevolveFormatadoNi(cnpj(BaseAntiga)));
    assistente.DBGrDeclaracao()->selectRow(linha);
    avanca();
    ASSERT_EQ(assistente.PaginaAtual(), 3);
    // The number is split over several fields: the first holds 11 and the fourth the order 0001.
    // While the old number stands unchanged, there is nothing to advance with.
    EXPECT_EQ(assistente.DeCpfCnpj(1)->text(), QStringLiteral("11"));
    EXPECT_EQ(assistente.DeCpfCnpj(4)->text(), QStringLiteral("0001"));
    EXPECT_FALSE(assistente.DeCpfCnpj(3)->isEnabled());
    EXPECT_FALSE(habilitado("btnNext"));

    digita(QStringLiteral("0002"), cnpj(BaseNova).right(2));
    EXPECT_TRUE(habilitado("btnNext"));
    avanca();
    ASSERT_EQ(assistente.PaginaAtual(), 4);
    EXPECT_EQ(assistente.LblMensagem()->text(), QStringLiteral("Base de dados alterada com sucesso."));
    EXPECT_EQ(assistente.EdtCnpj(4)->text(), QStringLiteral("0002"));
    EXPECT_FALSE(habilitado("btnCancel"));
    EXPECT_FALSE(habilitado("btnNext"));
    // Enter leads nowhere; Concluir ends with OK.
    QTest::keyClick(&assistente, Qt::Key_Return);
    EXPECT_EQ(assistente.PaginaAtual(), 4);
    QTest::mouseClick(assistente.findChild<TBotaoPainel *>(QStringLiteral("btnFinish")), Qt::LeftButton);
    EXPECT_EQ(assistente.result(), QDialog::Accepted);
    // The assistant goes first and the shared connections after it, so the checks below do not run
    // beside them. The reference assistente is invalid from here on.
    m_assistente.reset();
    TColecao::LiberaConexoes();

    const QString novo = QStringLiteral("ZELM2016") + cnpj(BaseNova) + QStringLiteral("2015.FDB");
    EXPECT_FALSE(QFile::exists(dados(antigo)));
    EXPECT_TRUE(QFile::exists(dados(novo)));
    EXPECT_TRUE(QFile::exists(dados(outroAno)));
    EXPECT_FALSE(m_declaracao.GetRenomearArquivo());
    // Row 0 is the first declaration created, and it alone may differ from the earlier list. This
    // also proves that the 2014 row and the CPF row were left untouched.
    QStringList esperado = antes;
    esperado[0] = BaseNova + QStringLiteral(" 2015 ") + novo;
    EXPECT_EQ(linhasCatalogo(), esperado);
    EXPECT_EQ(niNoArquivo(novo), BaseNova);
    EXPECT_EQ(niNoArquivo(outroAno), BaseNova);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'\n').toStdString();
}

// A name of 150 characters, longer than its field on pages 3 and 4, is
// told whole by the field's tip where the mouse rests on it.
TEST_F(FoAssistAlteracaoTest, NomeLongoDitoInteiroPelaDica)
{
    // The phrase has 31 characters, so the loop stops at five copies, 155 characters. The cut to
    // 150 ends in "COMP", which leaves no blank for trimmed to remove, and the full length is
    // tested.
    QString nome;
    while (nome.size() < 150)
        nome += QStringLiteral("EMPRESA DE NOME MUITO COMPRIDO ");
    nome = nome.left(150).trimmed();
    cria(cnpj(BaseAntiga), nome);
    ateNovoNumero();
    // Sends the event Qt raises when the mouse rests on a widget, so the test need not wait for
    // it. An empty result means that no tip appeared.
    const auto dica = [](QLineEdit *campo) {
        QToolTip::hideText();
        const QPoint ponto = campo->rect().center();
        QHelpEvent ajuda(QEvent::ToolTip, ponto, campo->mapToGlobal(ponto));
        QApplication::sendEvent(campo, &ajuda);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    auto *campo3 = m_assistente->findChild<QLineEdit *>(QStringLiteral("DeNome"));
    ASSERT_NE(campo3, nullptr);
    EXPECT_EQ(campo3->text(), nome);
    EXPECT_EQ(dica(campo3), nome);
    digita(QStringLiteral("0002"), cnpj(BaseNova).right(2));
    avanca();
    ASSERT_EQ(m_assistente->PaginaAtual(), 4);
    auto *campo4 = m_assistente->findChild<QLineEdit *>(QStringLiteral("edtNome"));
    ASSERT_NE(campo4, nullptr);
    EXPECT_EQ(dica(campo4), nome);
    QToolTip::hideText();
}

// Both declarations are of the same year, so the new number is already taken. The message must
// name it in full as 11.222.333/0002-62, and each file must keep its own number.
TEST_F(FoAssistAlteracaoTest, RecusaNumeroJaCadastradoNoMesmoAno)
{
    const QString antigo = cria(cnpj(BaseAntiga), QStringLiteral("EMPRESA MATRIZ LTDA"));
    const QString outro = cria(cnpj(BaseNova), QStringLiteral("EMPRESA FILIAL LTDA"));
    const QStringList antes = linhasCatalogo();
    ateNovoNumero();
    ASSERT_EQ(m_assistente->DeCpfCnpj(4)->text(), QStringLiteral("0001"));
    digita(QStringLiteral("0002"), cnpj(BaseNova).right(2));
    avanca();
    EXPECT_EQ(m_assistente->LblMensagem()->text(),
              QStringLiteral("CNPJ ") + TFoAssistAlteracao::DevolveFormatadoNi(cnpj(BaseNova)) +
                  QStringLiteral(" já cadastrado na base."));
    m_assistente.reset();
    TColecao::LiberaConexoes();
    EXPECT_EQ(linhasCatalogo(), antes);
    EXPECT_EQ(niNoArquivo(antigo), BaseAntiga);
    EXPECT_EQ(niNoArquivo(outro), BaseNova);
}

// The catalogue does not know the new number here, but a file with the target name is already on
// disk. The change must be refused and the foreign file must keep its bytes.
TEST_F(FoAssistAlteracaoTest, RecusaQuandoOArquivoDoNovoNomeJaExiste)
{
    const QString antigo = cria(cnpj(BaseAntiga), QStringLiteral("EMPRESA MATRIZ LTDA"));
    const QString novo = QStringLiteral("ZELM2016") + cnpj(BaseNova) + QStringLiteral("2015.FDB");
    {
        // The inner block closes the file, so its bytes are written before the assistant runs.
        QFile alheio(dados(novo));
        ASSERT_TRUE(alheio.open(QIODevice::WriteOnly));
        alheio.write("dados de outro programa");
    }
    const QStringList antes = linhasCatalogo();
    ateNovoNumero();
    digita(QStringLiteral("0002"), cnpj(BaseNova).right(2));
    avanca();
    EXPECT_TRUE(m_assistente->LblMensagem()->text().endsWith(QStringLiteral(" já cadastrado na base.")));
    m_assistente.reset();
    TColecao::LiberaConexoes();
    EXPECT_EQ(linhasCatalogo(), antes);
    EXPECT_EQ(niNoArquivo(antigo), BaseAntiga);
    QFile alheio(dados(novo));
    ASSERT_TRUE(alheio.open(QIODevice::ReadOnly));
    EXPECT_EQ(alheio.readAll(), QByteArray("dados de outro programa"));
}

// The conflict lies in the catalogue alone: another company's row points to the target name, while
// no file of that name was created. A look at the disk would miss it, and two rows would end up
// naming one file.
TEST_F(FoAssistAlteracaoTest, RecusaArquivoDeOutraLinhaDoCatalogo)
{
    const QString antigo = cria(cnpj(BaseAntiga), QStringLiteral("EMPRESA MATRIZ LTDA"));
    const QString novo = QStringLiteral("ZELM2016") + cnpj(BaseNova) + QStringLiteral("2015.FDB");
    // A registered declaration kept under the name the new number gives.
    const QString terceiro = cria(cnpj(QStringLiteral("998887770001")), QStringLiteral("OUTRA EMPRESA SA"));
    {
        Conexao conexao;
        conexao.conecta(dados(QStringLiteral("ZELM.FDB")), credenciaisTeste());
        Transacao transacao(conexao);
        Comando comando(transacao, QStringLiteral("UPDATE ZELMS SET ARQUIVO = ? WHERE ARQUIVO = ?"));
        // Parameters count from 0: first the name to store, then the present name that selects the
        // row.
        comando.defineParametro(0, novo);
        comando.defineParametro(1, terceiro);
        comando.executa();
        transacao.confirma();
    }
    const QStringList antes = linhasCatalogo();
    ateNovoNumero();
    digita(QStringLiteral("0002"), cnpj(BaseNova).right(2));
    avanca();
    EXPECT_TRUE(m_assistente->LblMensagem()->text().endsWith(QStringLiteral(" já cadastrado na base.")));
    m_assistente.reset();
    TColecao::LiberaConexoes();
    EXPECT_EQ(linhasCatalogo(), antes);
    EXPECT_TRUE(QFile::exists(dados(antigo)));
}

TEST_F(FoAssistAlteracaoTest, NumeroNovoSoAvancaComOrdemEDigitosCertos)
{
    cria(cnpj(BaseAntiga), QStringLiteral("EMPRESA MATRIZ LTDA"));
    ateNovoNumero();
    const QString digitosAntigos = cnpj(BaseAntiga).right(2);
    const QString digitosNovos = cnpj(BaseNova).right(2);
    ASSERT_NE(digitosAntigos, digitosNovos);
    // The right digits for order 0002 are 62, so 00 serves as the wrong pair. The other branch
    // keeps the pair wrong should another base be chosen whose digits are 00.
    const QString errados =
        digitosNovos == QStringLiteral("00") ? QStringLiteral("11") : QStringLiteral("00");

    struct Caso
    {
        QString ordem, digitos;
    };
    // A new order with the old digits; only the digits changed.
    for (const Caso &caso :
         {Caso{QStringLiteral("0002"), digitosAntigos}, Caso{QStringLiteral("0001"), digitosNovos}}) {
        // The pairs are 0002 with 81 and 0001 with 62. In each, one part still has its old value,
        // and the button stays disabled without a message.
        digita(caso.ordem, caso.digitos);
        EXPECT_FALSE(habilitado("btnNext")) << caso.ordem.toStdString() << caso.digitos.toStdString();
    }
    EXPECT_TRUE(mensagens().isEmpty());

    // Now both parts differ from the old number, and 0002-00 fails the check. This time the user
    // is told once, and the focus returns to the order field for retyping.
    digita(QStringLiteral("0002"), errados);
    EXPECT_FALSE(habilitado("btnNext"));
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_EQ(mensagens().first(), QStringLiteral("CNPJ inválido: ") +
                                       TFoAssistAlteracao::DevolveFormatadoNi(BaseNova + errados) +
                                       QStringLiteral("."));
    EXPECT_EQ(QApplication::focusWidget(), m_assistente->DeCpfCnpj(4));
}

// The only declaration is a person's, so the list has no row to load and the assistant cannot go
// past page 2.
TEST_F(FoAssistAlteracaoTest, ListaVaziaDeixaSoCancelar)
{
    cria(QStringLiteral("11144477735"), QStringLiteral("PESSOA FISICA"));
    abre();
    avanca();
    EXPECT_EQ(m_assistente->PaginaAtual(), 2);
    EXPECT_EQ(m_assistente->QuantidadeDeclaracoes(), 0);
    EXPECT_TRUE(habilitado("btnCancel"));
    EXPECT_FALSE(habilitado("btnPrior"));
    EXPECT_FALSE(habilitado("btnNext"));
    EXPECT_FALSE(habilitado("btnFinish"));
}

// The suite needs a name of its own because GoogleTest does not allow TEST and TEST_F to share
// one. Fourteen digits are punctuated; a text of thirteen comes back unchanged.
TEST(FoAssistAlteracao, DevolveFormatadoNi)
{
    EXPECT_EQ(TFoAssistAlteracao::DevolveFormatadoNi(QStringLiteral("11222333000181")),
              QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(TFoAssistAlteracao::DevolveFormatadoNi(QStringLiteral("1122233300018")),
              QStringLiteral("1122233300018"));
}
} // namespace
