/*
 * Drives the real main window through its go-to-field callback and checks which control gets the
 * focus, whose record is shown and what ends up in the database. The fixture seeds one declaration
 * with two declarant items, a fund and a process holding one item each, and keeps their keys in
 * members that the tests hand back to PosicionarCampo. The tests on an open cell type into Ana's
 * January income, leave by some route and read the stored column over a connection of their own.
 * The others look only at the widgets and at the calls made to a replaced search service.
 */
#include "shell/PrincipalTeste.h"

#include "domain/declaracao/AnexoFC.h"
#include "domain/itens/ZelmItem.h"
#include "domain/valores/Ni.h"
#include "editing/InstalaEdicao.h"
#include "editing/TkroTree.h"
#include "shell/controles/ZelmGridMesesDeducoes.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "store/ColecaoAnexo.h"
#include "store/ColecaoZelm.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "store/Consulta.h"
#include "store/PesquisaBeneficiarios.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {
// The base comes without its check digits, nine digits for a person or twelve for a company:
// "234567890" becomes "23456789092", the number the table of the last test expects.
QString comDigitos(const QString &base)
{
    return base + TNi::CalculaDigitosNi(base);
}

// A stored item of a source; answers its key.
QString item(TZelm &declaracao, TZelmAnexo &fonte, const QString &base, const QString &nome,
             const QString &codigo)
{
    TZelmItem novo(declaracao, fonte);
    // The source is told by address, not by content: the declarant's own items are made by passing
    // the declaration as both arguments, which gives "0"; a fund or a process gives "1".
    novo.SetTipoFonte(&fonte == &declaracao ? QStringLiteral("0") : QStringLiteral("1"));
    novo.CodigoRetencao().SetCodigo(codigo);
    novo.Beneficiario().SetNi(comDigitos(base));
    novo.Beneficiario().Nome().SetTexto(nome);
    // Month 1 is January, so every item starts with 1000 in the column that janeiros() reads.
    novo.Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(1000));
    Itens(fonte).SalvaItem(novo);
    // The key is read only after the save, so the caller gets the one the item has once stored.
    return novo.GetChave();
}

// The go-to-field callback of the main window, with the real declaration
// frame, on the declarant's items, a fund's and a process's.
class IrParaCampoBeneficiarios : public TesteFoPrincipal
{
protected:
    // The service hooks are assigned after InstalaEdicao, so these are the ones in force, and
    // before AbrirDialogoInicial, because the declaration and the key members are filled inside
    // the ExecutaInicial hook.
    void SetUp() override
    {
        RestauraServicosPrincipal();
        InstalaEdicao();
        ServicosPrincipal().ExecutaNovidade = [] {};
        ServicosPrincipal().ExecutaCalculaResumo = [](TZelm &) { return 1; };
        ServicosPrincipal().ExecutaInicial = [this](TZelm &declaracao, TColecaoZelm &catalogo) {
            preencheDeclaracao(declaracao, comDigitos(QStringLiteral("112223330001")),
                               QStringLiteral("EMPRESA DE DEMONSTRACAO LTDA"));
            declaracao.SetAdministradoraFundos(true);
            declaracao.SetDepositariaJudicial(true);
            catalogo.IncluiDeclaracao(declaracao);
            // Ana has to be saved before Bruno: janeiros() sorts by item key and the tests expect
            // her value first.
            m_primeiro = item(declaracao, declaracao, QStringLiteral("123456789"),
                              QStringLiteral("ANA DE SOUZA"), QStringLiteral("0561"));
            m_segundo = item(declaracao, declaracao, QStringLiteral("234567890"),
                             QStringLiteral("BRUNO LIMA"), QStringLiteral("0561"));
            TAnexoFC fundo(declaracao, TAnexoFC::TipoFundo);
            fundo.Declarante().SetNi(comDigitos(QStringLiteral("998887770001")));
            fundo.Declarante().Nome().SetTexto(QStringLiteral("FUNDO RENDA FIXA"));
            declaracao.GetAnexos().SalvaAnexo(fundo);
            // This key names the fund as a source; codes 28 and 29 pass it as the value too, while
            // the fund's other codes pass the item's key.
            m_fundo = fundo.GetChaveFonte();
            m_itemFundo = item(declaracao, fundo, QStringLiteral("345678901"), QStringLiteral("CARLA DIAS"),
                               QStringLiteral("3426"));
            TAnexoFC processo(declaracao, TAnexoFC::TipoProcesso);
            processo.Declarante().SetTipo(tniProcesso);
            processo.Declarante().SetNi(QStringLiteral("00012345620154010001"));
            processo.SetTipoProcesso(1);
            // The lawyer and the beneficiary share one number on purpose or not, so the digits
            // alone can't tell their fields apart; the last test relies on the focused control's
            // name for that.
            processo.Advogado().SetNi(comDigitos(QStringLiteral("456789012")));
            processo.Advogado().Nome().SetTexto(QStringLiteral("DORA ADVOGADA"));
            declaracao.GetAnexos().SalvaProcesso(processo);
            m_processo = processo.GetChaveFonte();
            m_itemProcesso = item(declaracao, processo, QStringLiteral("456789012"),
                                  QStringLiteral("DORA LIMA"), QStringLiteral("5936"));
            return true;
        };
        principal().AbrirDialogoInicial();
        principal().setEnabled(true);
        principal().show();
        principal().activateWindow();
        // Focus exists only in an active window: without this wait focusWidget() could be null and
        // the focus checks would fail for no fault of the callback. A failure here also keeps the
        // test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principal()));
    }

    // No focus at all answers an empty string, so comparing it with a control's name fails plainly
    // instead of dereferencing null.
    QString focado() const
    {
        const QWidget *foco = QApplication::focusWidget();
        return foco == nullptr ? QString() : foco->objectName();
    }

    QString niMostrado(const char *quadro)
    {
        auto *dono = principal().findChild<QWidget *>(QString::fromLatin1(quadro));
        auto *ni = dono->findChild<QLineEdit *>(QStringLiteral("DeCpfCnpjBenef"));
        // The digits are compared without any punctuation: "234.567.890-92" becomes "23456789092".
        // text() answers a copy, so the field itself is not changed.
        return ni->text().remove(QRegularExpression(QStringLiteral("\\D")));
    }

    // The search starts at the frame because names such as DeCpfCnpjBenef and btnPesqBen occur in
    // several frames, and one from the window could find another page's control. The frame must
    // exist, since it is used unchecked.
    template <typename T = QWidget> T *noQuadro(const char *quadro, const char *nome)
    {
        auto *dono = principal().findChild<QWidget *>(QString::fromLatin1(quadro));
        return dono->findChild<T *>(QString::fromLatin1(nome));
    }

    void clicaNaArvore(int16_t codigo)
    {
        // The cast is unchecked: it holds only while the main window's tree is a TTkroTree.
        QTreeWidget &arvore = static_cast<TTkroTree &>(principal().Arvore()).Arvore();
        for (QTreeWidgetItemIterator no(&arvore); *no != nullptr; ++no)
            if ((*no)->data(0, Qt::UserRole).toInt() == codigo) {
                // visualItemRect answers viewport coordinates, hence the click on the viewport.
                // Nothing scrolls here, so the node has to be in view already.
                QTest::mouseClick(arvore.viewport(), Qt::LeftButton, {}, arvore.visualItemRect(*no).center());
                return;
            }
        FAIL() << "sem o nó " << codigo;
    }

    // Ana's item shown, "777" typed into its January income, the cell's
    // editor left open.
    void digitaNaAna()
    {
        // Code 25 goes to the income grid of the declarant's frame.
        principal().PosicionarCampo(QStringLiteral("1"), m_primeiro, 25);
        QCoreApplication::processEvents();
        auto *grade = noQuadro<TZelmGridRendimentosDeducoes>("FrBeneficiariosZelm", "DgrRendimentosDeducoes");
        // Row 1 is January and column 1 the first value column; row 0 and column 0 are not value
        // cells.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(1, 1)).center());
        QTest::keyClicks(grade, QStringLiteral("777"));
        // Without an open editor the tests would prove nothing about a pending value. The
        // assertion leaves only this helper; the calling test goes on, marked as failed.
        ASSERT_NE(nullptr, grade->EditorAberto());
    }

    static void executa(const QString &sql)
    {
        Transacao transacao(*TColecao::ObtemBancoDeclaracao());
        Comando comando(transacao, sql);
        comando.executa();
        // The commit makes the change visible to other transactions, among them the separate
        // connection janeiros() reads with.
        transacao.confirma();
    }

    // January's income of the declarant's items, in key order, read from
    // the file itself (the declaration may be closed).
    static QStringList janeiros(const QString &arquivo)
    {
        // A connection of its own sees only what has been committed, so a value still held in the
        // form or in an open transaction does not count as stored.
        Conexao conexao;
        conexao.conecta(arquivo, credenciaisTeste());
        Transacao transacao(conexao);
        Consulta consulta(Consulta::Direcao::Unidirecional);
        consulta.defineTransacao(&transacao);
        // Source 1 is the declarant, the same "1" passed to PosicionarCampo, which leaves out the
        // fund's and the process's items. The result is Ana's value, then Bruno's.
        consulta.defineSql(QStringLiteral(
            "SELECT VL_RENDIME_JAN FROM ZELM_ITENS WHERE E_FONTE_DK = 1 ORDER BY ZELM_ITEM_DK"));
        consulta.abre();
        QStringList valores;
        for (; !consulta.eof(); consulta.proximo())
            valores << consulta.campo(0).texto().trimmed();
        consulta.fecha();
        transacao.confirma();
        return valores;
    }

    // Filled by the ExecutaInicial hook, so they are empty until the initial dialog has been
    // opened. m_fundo and m_processo are source keys, the other four item keys.
    QString m_primeiro, m_segundo, m_fundo, m_itemFundo, m_processo, m_itemProcesso;
};

// A value typed into a cell of Ana's item when the user leaves the item by
// the tree, a search jump or a menu command: it is stored for Ana, and
// Bruno keeps his own.
TEST_F(IrParaCampoBeneficiarios, CelulaAbertaFicaComOItemEmQueFoiDigitada)
{
    // The search is answered at once as if Bruno had been picked; code 2 shows his record without
    // aiming at a given field.
    ServicosPrincipal().ExecutaPesquisar = [this](TZelm &, int32_t, const TPosicionarCampoEvent &posicionar,
                                                  QWidget *) {
        posicionar(QStringLiteral("1"), m_segundo, 2);
    };
    struct Caso
    {
        const char *nome;
        std::function<void()> sai;
    };
    const Caso casos[] = {
        {"a árvore", [this] { clicaNaArvore(101); }},
        {"a pesquisa do quadro",
         [this] {
             QTest::mouseClick(noQuadro<QPushButton>("FrBeneficiariosZelm", "btnPesqBen"), Qt::LeftButton);
         }},
        {"o comando do menu",
         [this] { principal().findChild<QAction *>(QStringLiteral("MiPesquisar"))->trigger(); }},
    };
    const QString arquivo = TColecao::ObtemBancoDeclaracao()->arquivo();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        digitaNaAna();
        caso.sai();
        QCoreApplication::processEvents();
        // An editor still open would write now into the item shown.
        noQuadro("FrBeneficiariosZelm", "DeCpfCnpjBenef")->setFocus();
        QCoreApplication::processEvents();
        // The order tells whose item got the value: 777 written into the item shown after the jump
        // would give 1000, 777 instead.
        EXPECT_EQ((QStringList{QStringLiteral("777"), QStringLiteral("1000")}), janeiros(arquivo));
        // Puts January back to 1000 for the next way out; otherwise the 777 left by this one would
        // let a case that stores nothing pass.
        executa(QStringLiteral("UPDATE ZELM_ITENS SET VL_RENDIME_JAN = 1000"));
    }
    EXPECT_EQ(0, encerramentos());
}

// The menu command has to write the pending cell before the database is closed. The path is taken
// first, while the declaration is open, and the value is then read from the file.
TEST_F(IrParaCampoBeneficiarios, FecharADeclaracaoGuardaACelulaAberta)
{
    const QString arquivo = TColecao::ObtemBancoDeclaracao()->arquivo();
    digitaNaAna();
    principal().findChild<QAction *>(QStringLiteral("MiFecharDeclaracao"))->trigger();
    ASSERT_FALSE(principal().DeclaracaoAberta());
    EXPECT_EQ((QStringList{QStringLiteral("777"), QStringLiteral("1000")}), janeiros(arquivo));
}

// The program closed as a user closes it, by the main window's close, with
// the cell of Ana's item still open: the value is stored for Ana.
TEST_F(IrParaCampoBeneficiarios, FecharOProgramaGuardaACelulaAberta)
{
    const QString arquivo = TColecao::ObtemBancoDeclaracao()->arquivo();
    digitaNaAna();
    // "Confirma sair do programa?"
    TFormMessageZelm::RespondeProximas({RespostaMensagem::Sim});
    // A window no answer was set for is noted and closed, so the test fails
    // instead of waiting for a user.
    QStringList semResposta;
    // close() does not return while a modal window runs its own event loop, but a timer still
    // fires inside that loop. It is declared after semResposta, which its handler holds by
    // reference, so it is destroyed first.
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&semResposta] {
        auto *janela = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (janela == nullptr)
            return;
        semResposta << janela->objectName() + QStringLiteral(": ") + janela->windowTitle();
        // Rejecting ends the window's loop and lets close() go on; the timer repeats, so a further
        // window is caught at a later tick.
        janela->reject();
    });
    vigia.start(500);
    principal().close();
    vigia.stop();
    EXPECT_TRUE(semResposta.isEmpty()) << semResposta.join(u'\n').toStdString();
    // Nothing pending means the prepared Sim was used, so the question was really asked.
    EXPECT_EQ(0, TFormMessageZelm::RespostasPendentes());
    // Drops an answer left over when the check above fails, so it can't answer a message of a
    // later test.
    TFormMessageZelm::LimpaRespostas();
    EXPECT_FALSE(principal().isVisible());
    ASSERT_FALSE(principal().DeclaracaoAberta());
    EXPECT_EQ((QStringList{QStringLiteral("777"), QStringLiteral("1000")}), janeiros(arquivo));
    EXPECT_EQ(0, encerramentos());
}

// The illness box clicked while the exempt sheet is shown leaves that
// sheet's header, where the taxable sheet would show the illness one.
TEST_F(IrParaCampoBeneficiarios, CaixaDeMolestiaMantemOCabecalhoDaFichaMostrada)
{
    principal().PosicionarCampo(QStringLiteral("1"), m_primeiro, 50);
    QCoreApplication::processEvents();
    auto *caixa = noQuadro<QCheckBox>("FrBeneficiariosZelm", "chkMolestia");
    ASSERT_TRUE(caixa->isVisible());
    auto *cabecalho = noQuadro<QLabel>("FrBeneficiariosZelm", "pnlDesc");
    const QString isentos = cabecalho->text();
    // Two empty headers would compare equal and hide a lost text.
    ASSERT_FALSE(isentos.isEmpty());
    QTest::mouseClick(caixa, Qt::LeftButton);
    // Proves the click took effect; a box that ignored it would leave the header unchanged as
    // well.
    ASSERT_TRUE(caixa->isChecked());
    EXPECT_EQ(isentos, cabecalho->text());
}

// The search button of each page opens the search of its own kind.
TEST_F(IrParaCampoBeneficiarios, PesquisaDeCadaPaginaDoSeuTipo)
{
    QList<int32_t> tipos;
    // The replacement only notes the kind and never jumps, so the page stays as PosicionarCampo
    // left it.
    ServicosPrincipal().ExecutaPesquisar = [&tipos](TZelm &, int32_t tipo, const TPosicionarCampoEvent &,
                                                    QWidget *) { tipos << tipo; };
    // Each page is brought up first through its beneficiary number field, codes 23, 31 and 39, so
    // that its button is there to be clicked.
    principal().PosicionarCampo(QStringLiteral("1"), m_segundo, 23);
    QCoreApplication::processEvents();
    QTest::mouseClick(noQuadro<QPushButton>("FrBeneficiariosZelm", "btnPesqBen"), Qt::LeftButton);
    principal().PosicionarCampo(m_fundo, m_itemFundo, 31);
    QCoreApplication::processEvents();
    QTest::mouseClick(noQuadro<QPushButton>("FrBeneficiariosAnexo", "btnPesqBen"), Qt::LeftButton);
    principal().PosicionarCampo(m_processo, m_itemProcesso, 39);
    QCoreApplication::processEvents();
    QTest::mouseClick(noQuadro<QPushButton>("FrBeneficiariosAdv", "btnPesqBen"), Qt::LeftButton);
    // Comparing the whole list also catches a button that opens no search, or opens it twice.
    EXPECT_EQ((QList<int32_t>{TCriteriosPesquisa::PesquisaDeclarante, TCriteriosPesquisa::PesquisaFundos,
                              TCriteriosPesquisa::PesquisaProcessos}),
              tipos);
}

// Runs each code against its source and record, then checks the focused control and the
// beneficiary's number. An empty controle or ni in a row means that check is skipped.
TEST_F(IrParaCampoBeneficiarios, CadaCodigoNoControleDoRegistroCerto)
{
    struct Caso
    {
        uint8_t codigo;
        const char *quadro;
        const char *controle;
        const char *ni;
    };
    const Caso casos[] = {
        {2, "FrBeneficiariosZelm", "", "23456789092"},
        {22, "FrBeneficiariosZelm", "DblcCodRet", "23456789092"},
        {23, "FrBeneficiariosZelm", "DeCpfCnpjBenef", "23456789092"},
        {24, "FrBeneficiariosZelm", "DeNomeBenef", "23456789092"},
        {25, "FrBeneficiariosZelm", "DgrRendimentosDeducoes", "23456789092"},
        {26, "FrBeneficiariosZelm", "DgcCompensacao", "23456789092"},
        {27, "FrBeneficiariosZelm", "DgsSubJudiceDeducoes", "23456789092"},
        {50, "FrBeneficiariosZelm", "DgsRendimentosIsentos", "23456789092"},
        {51, "FrBeneficiariosZelm", "edtAnualOutros", "23456789092"},
        {52, "FrBeneficiariosZelm", "edtAnualEspecificarOutros", "23456789092"},
        {28, "FrBeneficiariosAnexo", "DeCnpjFundo", ""},
        {29, "FrBeneficiariosAnexo", "DeNomeFundo", ""},
        {30, "FrBeneficiariosAnexo", "DblcCodRet", "34567890175"},
        {31, "FrBeneficiariosAnexo", "DeCpfCnpjBenef", "34567890175"},
        {32, "FrBeneficiariosAnexo", "DeNomeBenef", "34567890175"},
        {33, "FrBeneficiariosAnexo", "DgrRendimentosDeducoes", "34567890175"},
        {34, "FrBeneficiariosAnexo", "DgcCompensacao", "34567890175"},
        {35, "FrBeneficiariosAnexo", "DgsSubJudiceDeducoes", "34567890175"},
        // No fund code of the year admits annual exempt income: the group
        // stays hidden and only the record is shown.
        {59, "FrBeneficiariosAnexo", "", "34567890175"},
        {60, "FrBeneficiariosAnexo", "", "34567890175"},
        {36, "FrBeneficiariosAdv", "DeCpfCnpjAdvogado", ""},
        {37, "FrBeneficiariosAdv", "DeNomeAdvogado", ""},
        {38, "FrBeneficiariosAdv", "DblcCodRet", "45678901249"},
        {39, "FrBeneficiariosAdv", "DeCpfCnpjBenef", "45678901249"},
        {40, "FrBeneficiariosAdv", "DeNomeBenef", "45678901249"},
        {41, "FrBeneficiariosAdv", "DgrRendimentosDeducoes", "45678901249"},
        {42, "FrBeneficiariosAdv", "DgcCompensacao", "45678901249"},
        {43, "FrBeneficiariosAdv", "DgsSubJudiceDeducoes", "45678901249"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(static_cast<int>(caso.codigo));
        const QString quadro = QString::fromLatin1(caso.quadro);
        const bool declarante = quadro == u"FrBeneficiariosZelm";
        const bool fundo = quadro == u"FrBeneficiariosAnexo";
        const QString id = declarante ? QStringLiteral("1") : fundo ? m_fundo : m_processo;
        // Codes 28 and 29 aim at the fund itself, so its source key is the value as well as the
        // id; code 30 passes m_fundo with m_itemFundo. The process rows pass the item's key even
        // for the lawyer's fields, 36 and 37.
        const QString valor = declarante ? m_segundo
                              : fundo    ? (caso.codigo == 28 || caso.codigo == 29 ? m_fundo : m_itemFundo)
                                         : m_itemProcesso;
        principal().PosicionarCampo(id, valor, caso.codigo);
        // Lets posted events run before the focus and the shown number are read.
        QCoreApplication::processEvents();
        if (*caso.controle != '\0') {
            EXPECT_EQ(QString::fromLatin1(caso.controle), focado());
        }
        if (*caso.ni != '\0') {
            EXPECT_EQ(QString::fromLatin1(caso.ni), niMostrado(caso.quadro));
        }
    }
}
} // namespace
