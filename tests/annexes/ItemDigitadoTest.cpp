#include "PrincipalAnexosTeste.h"

#include "annexes/health_plans/FrDependentesPlanoSaude.h"
#include "annexes/payments_abroad/FrValoresRemessa.h"
#include "domain/anexos/Rra.h"
#include "domain/declaracao/AnexoFC.h"
#include "domain/itens/ZelmItem.h"
#include "domain/valores/Dinheiro.h"
#include "editing/beneficiarios/FrBeneficiarios.h"
#include "shell/controles/EditData.h"
#include "shell/controles/ZelmGridMesesDeducoes.h"
#include "shell/controles/ZelmGridRra.h"
#include "shell/dialogos/FoPesquisar.h"
#include "shell/dialogos/FrPesquisarZelm.h"
#include "store/ColecaoAnexo.h"
#include "store/ColecaoZelmItem.h"
#include "store/RraDAO.h"
#include "support/ConteudoBanco.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QTableWidget>
#include <QToolButton>

// What is typed lands on the item and in the cell it was typed in: a field
// of a beneficiary not left goes with its item whichever way the item is
// left, a cell clicked takes the typing, a paste passes the typing's checks,
// and the smaller faults met on the way.
namespace {
QString cpf(const char *base)
{
    return QString::fromLatin1(base) + TNi::CalculaDigitosCpf(QString::fromLatin1(base));
}

struct TBeneficiario
{
    QString cpf;
    QString nome;
};

const TBeneficiario Ana{cpf("123456789"), QStringLiteral("ANA DE SOUZA")};
const TBeneficiario Bruno{cpf("234567890"), QStringLiteral("BRUNO LIMA")};

class ItemDigitadoTest : public TestePrincipalAnexos
{
public:
    // The declaration's file, also while the program is closed.
    QString arquivo()
    {
        if (m_arquivo.isEmpty())
            m_arquivo = QDir(m_programa.dados()).filePath(m_principal->DeclaracaoAtual().GetArquivo());
        return m_arquivo;
    }
    QString m_arquivo;

    void reinicia()
    {
        m_principal.reset();
        ASSERT_NO_FATAL_FAILURE(inicia());
    }

    template <typename T = QLineEdit> T *beneficiarios(const char *nome)
    {
        auto *quadro = m_principal->findChild<QWidget *>(QStringLiteral("FrBeneficiariosZelm"));
        auto *achado = quadro->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_NE(nullptr, achado) << nome;
        return achado;
    }

    // Ana and Bruno under 0561 with the serious-illness box ticked, no report
    // date and 1.000,00 in January; their keys in that order.
    QStringList gravaAnaEBruno()
    {
        TZelm &declaracao = m_principal->DeclaracaoAtual();
        QStringList chaves;
        for (const TBeneficiario &pessoa : {Ana, Bruno}) {
            TZelmItem item(declaracao, declaracao);
            item.SetTipoFonte(QStringLiteral("0"));
            item.CodigoRetencao().SetCodigo(QStringLiteral("0561"));
            item.Beneficiario().SetNi(pessoa.cpf);
            item.Beneficiario().Nome().SetTexto(pessoa.nome);
            item.Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(1000));
            item.InMolestia().SetTexto(QStringLiteral("S"));
            // Bruno's exempt income of February with no report date: his
            // line in the pending items.
            if (pessoa.cpf == Bruno.cpf)
                item.Tributaveis().GetMolestia(2).SetValor(Dinheiro::deInteiro(500));
            Itens(declaracao).SalvaItem(item);
            chaves << item.GetChave();
        }
        return chaves;
    }

    // Each item of the declarant as stored: its report date, January's
    // income and its beneficiary's name.
    QStringList gravados()
    {
        QStringList itens;
        for (const QVariantList &linha : LinhasArquivo(
                 arquivo(),
                 QStringLiteral("SELECT i.DATA_LAUDO, i.VL_RENDIME_JAN, b.NM_NM_EMPR FROM ZELM_ITENS i "
                                "JOIN BENEFICIARIOS b ON b.NR_PF_PJ = i.E_NR_PF_PJ "
                                "WHERE i.E_FONTE_DK = 1 ORDER BY i.ZELM_ITEM_DK")))
            itens << QStringLiteral("%1 %2 %3")
                         .arg(linha.at(0).toDate() == QDate(1899, 12, 30)
                                  ? QString()
                                  : linha.at(0).toDate().toString(QStringLiteral("dd/MM/yyyy")))
                         .arg(linha.at(1).toDouble())
                         .arg(linha.at(2).toString().trimmed());
        return itens;
    }

    // The control of that name on the sheet shown (the two RRA sheets
    // share their names).
    template <typename T> T *visivel(const char *nome)
    {
        for (T *achado : m_principal->findChildren<T *>(QString::fromLatin1(nome)))
            if (achado->isVisible())
                return achado;
        ADD_FAILURE() << "nenhum visível: " << nome;
        return nullptr;
    }

    // Ana's accumulated income of the declarant, 1.000,00 over two months in
    // January (with the serious-illness box and a report date when asked),
    // stored, and shown after the program starts again.
    void abreRraDeAna(bool comMolestia)
    {
        {
            TZelm &declaracao = m_principal->DeclaracaoAtual();
            TkroRraDAO dao(declaracao);
            TkroRra rra(&declaracao, 1);
            rra.Beneficiario().SetNi(Ana.cpf);
            rra.Beneficiario().Nome().SetTexto(Ana.nome);
            rra.Natureza().SetTexto(QStringLiteral("SALARIOS ATRASADOS"));
            rra.Processo().SetNumero(QStringLiteral("123"));
            rra.Valores().GetRendimento(1).SetValor(Dinheiro::deInteiro(1000));
            rra.Valores().GetQtdeMeses(1).SetValor(Dinheiro::deInteiro(2));
            if (comMolestia) {
                rra.InMolestia().SetTexto(QStringLiteral("S"));
                rra.DataLaudo().SetTexto(QStringLiteral("10/01/2015"));
            }
            dao.Grava(rra);
        }
        ASSERT_NO_FATAL_FAILURE(reinicia());
        clicaNaArvore(150);
        QTest::mouseClick(visivel<QAbstractButton>("btnPrimeiroBeneficiarioAtivo"), Qt::LeftButton);
        QApplication::processEvents();
    }

    // A click on a cell of January, then the keys typed there.
    static void digitaEmJaneiro(TZelmCustomGrid *grade, int coluna, const QString &teclas)
    {
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(1, coluna)).center());
        for (const QChar c : teclas)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

    TZelmGridRendimentosDeducoes *tributaveis()
    {
        return beneficiarios<TZelmGridRendimentosDeducoes>("DgrRendimentosDeducoes");
    }

    void clicaEmJaneiro()
    {
        TZelmGridRendimentosDeducoes *grade = tributaveis();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(1, 1)).center());
    }

    QString cpfMostrado()
    {
        return beneficiarios("DeCpfCnpjBenef")->text().remove(QRegularExpression("\\D"));
    }

    // The search opened with the sheet's button, the name typed and run, the
    // beneficiary found and "Posicionar" clicked, the window then closed.
    void posicionaPelaPesquisa(const TBeneficiario &pessoa)
    {
        bool posicionou = false;
        TRoteiroJanela<TFoPesquisar>::DefineProximo([&](TFoPesquisar &janela) {
            TFrPesquisarZelm &quadro = janela.FrPesquisarZelm();
            QLineEdit *nome = quadro.DbcbNome()->lineEdit();
            QTest::mouseClick(nome, Qt::LeftButton);
            QTest::keyClicks(nome, pessoa.nome);
            QTest::mouseClick(quadro.findChild<QAbstractButton *>(QStringLiteral("TbExecutar")),
                              Qt::LeftButton);
            QTableView *grade = quadro.Grade();
            ASSERT_GE(grade->model()->rowCount(), 1);
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                              grade->visualRect(grade->model()->index(0, 1)).center());
            auto *posicionar = quadro.findChild<QAbstractButton *>(QStringLiteral("TbLocalizar"));
            ASSERT_TRUE(posicionar->isEnabled());
            QTest::mouseClick(posicionar, Qt::LeftButton);
            posicionou = true;
            janela.close();
        });
        QTest::mouseClick(beneficiarios<QAbstractButton>("btnPesqBen"), Qt::LeftButton);
        QApplication::processEvents();
        TRoteiroJanela<TFoPesquisar>::Limpa();
        EXPECT_TRUE(posicionou);
    }
};

// Every way of leaving a beneficiary with a value typed and not left in each
// kind of its fields: the value is stored for the item it was typed in, and
// the item reached shows its own.
TEST_F(ItemDigitadoTest, ValorDigitadoFicaNoItemDeCadaSaida)
{
    const QStringList chaves = gravaAnaEBruno();
    arquivo();
    struct TSaida
    {
        const char *nome;
        // The item the value is typed in: Ana (0) or Bruno (1).
        int origem;
        std::function<void(ItemDigitadoTest &, const QString &destino)> sai;
        bool pendencias = false;
    };
    const auto botao = [](const char *nome) {
        return [nome](ItemDigitadoTest &teste, const QString &) {
            QTest::mouseClick(teste.beneficiarios<QAbstractButton>(nome), Qt::LeftButton);
            QApplication::processEvents();
        };
    };
    const TSaida saidas[] = {
        {">", 0, botao("BbNext")},
        {">|", 0, botao("BbLast")},
        {"<", 1, botao("BbPrior")},
        {"|<", 1, botao("BbFirst")},
        {"pendências", 0, [](ItemDigitadoTest &, const QString &destino) { clicaNaPendencia(destino); },
         true},
        {"Posicionar da pesquisa", 0,
         [](ItemDigitadoTest &teste, const QString &) { teste.posicionaPelaPesquisa(Bruno); }},
    };
    struct TCampo
    {
        const char *nome;
        std::function<void(ItemDigitadoTest &)> digita;
        // What the item typed in holds once stored, and what the other
        // shows when reached.
        QString gravado;
        std::function<bool(ItemDigitadoTest &)> mostraOProprio;
    };
    const TCampo campos[] = {
        {"data do laudo",
         [](ItemDigitadoTest &teste) {
             QLineEdit *data = teste.beneficiarios("edtDataMolestia");
             QTest::mouseClick(data, Qt::LeftButton);
             data->selectAll();
             QTest::keyClicks(data, QStringLiteral("15032015"));
         },
         QStringLiteral("15/03/2015 1000 %1"),
         [](ItemDigitadoTest &teste) {
             return teste.beneficiarios<TEditData>("edtDataMolestia")->Data().isNull() &&
                    !teste.beneficiarios("edtDataMolestia")->text().contains(QStringLiteral("2015"));
         }},
        {"nome",
         [](ItemDigitadoTest &teste) {
             QLineEdit *nome = teste.beneficiarios("DeNomeBenef");
             QTest::mouseClick(nome, Qt::LeftButton);
             nome->selectAll();
             QTest::keyClicks(nome, QStringLiteral("NOME DIGITADO"));
         },
         QStringLiteral(" 1000 NOME DIGITADO"),
         {}},
        {"célula de janeiro",
         [](ItemDigitadoTest &teste) {
             teste.clicaEmJaneiro();
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("777"));
         },
         QStringLiteral(" 777 %1"),
         [](ItemDigitadoTest &teste) {
             return teste.tributaveis()->ObtemTextoCelula(1, 1) == QStringLiteral("1.000,00");
         }},
    };
    const TBeneficiario pessoas[] = {Ana, Bruno};
    const QStringList inicial = gravados();
    for (const TSaida &saida : saidas) {
        for (const TCampo &campo : campos) {
            SCOPED_TRACE(std::string(saida.nome) + ", " + campo.nome);
            // The items as they were, stored while the program is closed.
            m_principal.reset();
            ExecutaNoArquivo(arquivo(), QStringLiteral("UPDATE ZELM_ITENS SET DATA_LAUDO = '1899-12-30', "
                                                       "VL_RENDIME_JAN = 1000"));
            for (int i = 0; i < 2; ++i)
                ExecutaNoArquivo(arquivo(),
                                 QStringLiteral("UPDATE BENEFICIARIOS SET NM_NM_EMPR = ?, NM_NM_EMPR_CV = ? "
                                                "WHERE NR_PF_PJ = (SELECT E_NR_PF_PJ FROM ZELM_ITENS "
                                                "WHERE ZELM_ITEM_DK = ?)"),
                                 {pessoas[i].nome, pessoas[i].nome, chaves.at(i).toInt()});
            ASSERT_EQ(inicial.join(u'|').toStdString(), gravados().join(u'|').toStdString());
            ASSERT_NO_FATAL_FAILURE(inicia());
            clicaNaArvore(201);
            QTest::mouseClick(beneficiarios<QAbstractButton>("BbFirst"), Qt::LeftButton);
            if (saida.origem == 1)
                QTest::mouseClick(beneficiarios<QAbstractButton>("BbLast"), Qt::LeftButton);
            QApplication::processEvents();
            const TBeneficiario &origem = pessoas[saida.origem];
            const TBeneficiario &destino = pessoas[1 - saida.origem];
            ASSERT_EQ(origem.cpf, cpfMostrado());
            if (saida.pendencias) {
                ASSERT_NO_FATAL_FAILURE(abrePendencias());
            }
            campo.digita(*this);
            m_mensagens.clear();

            saida.sai(*this, chaves.at(1 - saida.origem));

            EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
            EXPECT_EQ(destino.cpf, cpfMostrado());
            EXPECT_EQ(destino.nome, beneficiarios("DeNomeBenef")->text());
            if (campo.mostraOProprio) {
                EXPECT_TRUE(campo.mostraOProprio(*this));
            }
            // The focus leaves the field: what it still held would be stored
            // now, for the item shown.
            QTest::mouseClick(beneficiarios("DeCpfCnpjBenef"), Qt::LeftButton);
            QApplication::processEvents();
            QStringList esperados = inicial;
            esperados[saida.origem] = QString(campo.gravado).replace(QStringLiteral("%1"), origem.nome);
            EXPECT_EQ(esperados.join(u'|').toStdString(), gravados().join(u'|').toStdString());
        }
    }
}

// A report date that is no date, typed and not left: every way out of the
// item refuses it once, and the item, its text and the focus stay.
TEST_F(ItemDigitadoTest, DataRecusadaFicaNoItemEmCadaSaida)
{
    const QStringList chaves = gravaAnaEBruno();
    const struct
    {
        const char *nome;
        const char *botao;
        bool pendencias;
    } saidas[] = {{">", "BbNext", false}, {">|", "BbLast", false}, {"pendências", nullptr, true}};
    for (const auto &saida : saidas) {
        SCOPED_TRACE(saida.nome);
        ASSERT_NO_FATAL_FAILURE(reinicia());
        clicaNaArvore(201);
        QTest::mouseClick(beneficiarios<QAbstractButton>("BbFirst"), Qt::LeftButton);
        QApplication::processEvents();
        if (saida.pendencias) {
            ASSERT_NO_FATAL_FAILURE(abrePendencias());
        }
        QLineEdit *data = beneficiarios("edtDataMolestia");
        QTest::mouseClick(data, Qt::LeftButton);
        data->selectAll();
        QTest::keyClicks(data, QStringLiteral("31022015"));
        const QString digitada = data->text();
        m_mensagens.clear();

        if (saida.botao != nullptr)
            QTest::mouseClick(beneficiarios<QAbstractButton>(saida.botao), Qt::LeftButton);
        else
            clicaNaPendencia(chaves.at(1));
        // Time for the message, and for a second one were there one.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_mensagens.isEmpty(); }, 3000));
        QTest::qWait(100);

        EXPECT_EQ(m_mensagens.size(), 1) << m_mensagens.join(u'|').toStdString();
        EXPECT_EQ(Ana.cpf, cpfMostrado());
        EXPECT_EQ(digitada, data->text());
        EXPECT_TRUE(QTest::qWaitFor([data] { return QApplication::focusWidget() == data; }, 1000));
    }
}

// The withheld column's title follows a code typed over another in the code
// box, before the box is left.
TEST_F(ItemDigitadoTest, TituloDoRetidoSegueOCodigoDigitado)
{
    gravaAnaEBruno();
    ASSERT_NO_FATAL_FAILURE(reinicia());
    clicaNaArvore(201);
    QTest::mouseClick(beneficiarios<QAbstractButton>("BbFirst"), Qt::LeftButton);
    QApplication::processEvents();
    const auto titulos = [this] {
        QStringList todos;
        TZelmGridRendimentosDeducoes *grade = tributaveis();
        for (int coluna = 0; coluna < grade->ColCount(); ++coluna)
            todos << grade->ObtemTextoCelula(coluna, 0).replace(u'\r', u' ');
        return todos;
    };
    ASSERT_TRUE(titulos().contains(QStringLiteral("Imposto Retido")));
    auto *caixa = beneficiarios<QComboBox>("DblcCodRet");
    // Typed where the keys go, over the code selected.
    const auto digitaCodigo = [caixa](const QString &codigo) {
        QTest::mouseClick(caixa->lineEdit(), Qt::LeftButton);
        caixa->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), codigo);
        QApplication::processEvents();
    };
    for (const QString &codigo : {QStringLiteral("8663"), QStringLiteral("5952")}) {
        SCOPED_TRACE(codigo.toStdString());
        digitaCodigo(codigo);
        ASSERT_EQ(caixa->currentText(), codigo);
        EXPECT_TRUE(titulos().contains(QStringLiteral("Valor Retido"))) << titulos().join(u'|').toStdString();
        digitaCodigo(QStringLiteral("0561"));
        ASSERT_EQ(caixa->currentText(), QStringLiteral("0561"));
        EXPECT_TRUE(titulos().contains(QStringLiteral("Imposto Retido")))
            << titulos().join(u'|').toStdString();
    }
}

// ",50" typed over a selected amount of the payments grid is fifty cents:
// the comma typed replaces the selected one.
TEST_F(ItemDigitadoTest, VirgulaDigitadaSobreValorSelecionado)
{
    int32_t id = 0;
    ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos({"10/03/2015"}, id));
    ASSERT_NO_FATAL_FAILURE(reinicia());
    auto *grade = pagamentosDaPrimeiraRemessa();
    const QModelIndex pago = grade->model()->index(0, TfrValoresRemessa::ColValorPago);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(pago).center());
    for (const QChar c : QStringLiteral(",50"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(editor->text(), QStringLiteral(",50"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(pago.data().toString(), QStringLiteral("0,50"));
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
}

// A pasted amount that typing would refuse is refused as typing refuses it,
// in every grid: the cell keeps what it held; one typing admits goes in.
TEST_F(ItemDigitadoTest, ColagemPassaPelaVerificacaoDaDigitacao)
{
    gravaAnaEBruno();
    arquivo();
    int32_t id = 0;
    ASSERT_NO_FATAL_FAILURE(gravaExteriorComPagamentos({"10/03/2015"}, id));
    ASSERT_NO_FATAL_FAILURE(reinicia());
    const auto cola = [](const QString &texto) {
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
    };

    // The month grids: Ctrl+V on the cell, and into its open editor.
    clicaNaArvore(201);
    QTest::mouseClick(beneficiarios<QAbstractButton>("BbFirst"), Qt::LeftButton);
    QApplication::processEvents();
    clicaEmJaneiro();
    cola(QStringLiteral("12,,5"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    cola(QStringLiteral("4,,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(tributaveis()->ObtemTextoCelula(1, 1), QStringLiteral("3,00"));
    clicaEmJaneiro();
    cola(QStringLiteral("12,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(tributaveis()->ObtemTextoCelula(1, 1), QStringLiteral("12,50"));

    // The payments grid.
    auto *grade = pagamentosDaPrimeiraRemessa();
    const QModelIndex pago = grade->model()->index(0, TfrValoresRemessa::ColValorPago);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(pago).center());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    cola(QStringLiteral("12,,5"));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(editor->text(), QStringLiteral("7"));
    cola(QStringLiteral("8,25"));
    EXPECT_EQ(editor->text(), QStringLiteral("78,25"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(pago.data().toString(), QStringLiteral("78,25"));
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
}

// A dependant's cell clicked is the cell that takes the typing: the move to
// the amount that follows the relation's commit does not override it.
TEST_F(ItemDigitadoTest, CelulaClicadaDoDependenteRecebeADigitacao)
{
    incluiDependenteDeAna();
    ASSERT_EQ(TPaginaDeclaracao::tsPlanoSaude, m_principal->Quadro().PaginaAtiva());
    auto *grade = controle<QTableWidget>("grdDependente");
    ASSERT_EQ(grade->rowCount(), 1);
    const auto clica = [grade](int coluna) {
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(0, coluna)).center());
        QApplication::processEvents();
    };
    const auto digitaAqui = [](const QString &texto) {
        for (const QChar c : texto)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QApplication::processEvents();
    };
    clica(TfrDependentesPlanoSaude::ColCpf);
    digitaAqui(cpf("222555888"));
    clica(TfrDependentesPlanoSaude::ColNome);
    digitaAqui(QStringLiteral("LUCAS"));
    clica(TfrDependentesPlanoSaude::ColRelacao);
    digitaAqui(QStringLiteral("03"));
    clica(TfrDependentesPlanoSaude::ColNascimento);
    QTest::qWait(20);
    EXPECT_EQ(grade->currentColumn(), TfrDependentesPlanoSaude::ColNascimento);
    digitaAqui(QStringLiteral("01012010"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(grade->item(0, TfrDependentesPlanoSaude::ColNascimento)->text(), QStringLiteral("01/01/2010"));
    EXPECT_TRUE(
        grade->item(0, TfrDependentesPlanoSaude::ColRelacao)->text().startsWith(QStringLiteral("03")));
    EXPECT_NE(grade->item(0, TfrDependentesPlanoSaude::ColValor)->text(), QStringLiteral("1.012.010,00"));
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
}

// A new dependant's row written as the user clicks another dependant's cell:
// the rows read again in their stored order (a dependant without a CPF, or
// with a lower one, comes first) do not move the click, so what is typed
// next lands on the dependant clicked, also as stored after a restart.
TEST_F(ItemDigitadoTest, DependenteClicadoRecebeADigitacaoComAsLinhasReordenadas)
{
    incluiDependenteDeAna();
    ASSERT_EQ(TPaginaDeclaracao::tsPlanoSaude, m_principal->Quadro().PaginaAtiva());
    auto *grade = controle<QTableWidget>("grdDependente");
    const auto teclas = [](const QString &texto) {
        for (const QChar c : texto)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QApplication::processEvents();
    };
    const auto tecla = [](Qt::Key qual) {
        QTest::keyClick(QApplication::focusWidget(), qual);
        QApplication::processEvents();
    };
    // A new row's fields typed from its CPF, Tab between them, Enter after
    // the amount.
    const auto digitaNovo = [&](const QString &cpf, const QString &nome, const QString &nascimento,
                                const QString &relacao, const QString &valor) {
        for (const QString &campo : {cpf, nome, nascimento, relacao}) {
            teclas(campo);
            tecla(Qt::Key_Tab);
        }
        teclas(valor);
        tecla(Qt::Key_Return);
    };
    const auto incluir = [this] {
        QTest::mouseClick(controle<QAbstractButton>("btnIncluiDependente"), Qt::LeftButton);
        QApplication::processEvents();
    };
    const auto linhaDe = [&grade](const QString &nome) {
        for (int linha = 0; linha < grade->rowCount(); ++linha)
            if (grade->item(linha, TfrDependentesPlanoSaude::ColNome)->text() == nome)
                return linha;
        return -1;
    };
    const auto valorDe = [&](const QString &nome) {
        const int linha = linhaDe(nome);
        return linha < 0 ? QStringLiteral("(sem %1)").arg(nome)
                         : grade->item(linha, TfrDependentesPlanoSaude::ColValor)->text();
    };
    digitaNovo(cpf("891234567"), QStringLiteral("HUGO"), QStringLiteral("01012005"), QStringLiteral("03"),
               QStringLiteral("300,50"));
    incluir();
    ASSERT_EQ(valorDe(QStringLiteral("HUGO")), QStringLiteral("300,50"));

    struct Caso
    {
        const char *cpf;
        const char *nome;
        const char *digitado;
    };
    for (const Caso &caso : {Caso{"", "BIA", "400"}, Caso{"12345678909", "CAIO", "500"}}) {
        SCOPED_TRACE(caso.nome);
        digitaNovo(QLatin1String(caso.cpf), QLatin1String(caso.nome), QStringLiteral("05052012"),
                   QStringLiteral("04"), QStringLiteral("100"));
        const int hugo = linhaDe(QStringLiteral("HUGO"));
        ASSERT_GE(hugo, 0);
        QTest::mouseClick(
            grade->viewport(), Qt::LeftButton, {},
            grade->visualRect(grade->model()->index(hugo, TfrDependentesPlanoSaude::ColValor)).center());
        QApplication::processEvents();
        teclas(QLatin1String(caso.digitado));
        tecla(Qt::Key_Tab);
        EXPECT_EQ(valorDe(QStringLiteral("HUGO")), QLatin1String(caso.digitado) + QStringLiteral(",00"));
        EXPECT_EQ(valorDe(QLatin1String(caso.nome)), QStringLiteral("100,00"));
        incluir();
    }
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();

    ASSERT_NO_FATAL_FAILURE(reinicia());
    clicaNaArvore(800);
    grade = controle<QTableWidget>("grdDependente");
    ASSERT_EQ(grade->rowCount(), 3);
    EXPECT_EQ(valorDe(QStringLiteral("HUGO")), QStringLiteral("500,00"));
    EXPECT_EQ(valorDe(QStringLiteral("BIA")), QStringLiteral("100,00"));
    EXPECT_EQ(valorDe(QStringLiteral("CAIO")), QStringLiteral("100,00"));
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
}

// Desfazer over a refused RRA report date: the stored date shows again, the
// refused text is dropped, and the way out then asks only its question.
TEST_F(ItemDigitadoTest, DesfazerSobreDataDoLaudoRecusadaNoRra)
{
    ASSERT_NO_FATAL_FAILURE(abreRraDeAna(true));
    QLineEdit *campo = visivel<QLineEdit>("cmbDataMolestia");
    ASSERT_NE(nullptr, campo);
    ASSERT_EQ(campo->text(), QStringLiteral("10/01/2015"));
    QTest::mouseClick(campo, Qt::LeftButton);
    campo->selectAll();
    QTest::keyClicks(campo, QStringLiteral("31022016"));
    m_mensagens.clear();
    teclaCtrl(Qt::Key_F);
    QTest::qWait(50);
    ASSERT_TRUE(m_principal->DeclaracaoAberta());
    EXPECT_EQ(m_mensagens.size(), 1) << m_mensagens.join(u'|').toStdString();
    m_mensagens.clear();

    QTest::mouseClick(visivel<QAbstractButton>("btnDesfazBeneficiario"), Qt::LeftButton);
    QTest::qWait(50);

    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
    EXPECT_EQ(campo->text(), QStringLiteral("10/01/2015"));
    m_respondeSim = true;
    EXPECT_TRUE(m_principal->close());
    m_respondeSim = false;
    EXPECT_EQ(m_mensagens, QStringList{QStringLiteral("Confirma sair do programa?")});
}

// Desfazer clicked twice over a refused cell of the RRA grid (a lone ",",
// refused as no amount) drops the cell unchecked: its message never comes
// back, and the stored amount shows.
TEST_F(ItemDigitadoTest, DesfazerSobreCelulaRecusadaNoRra)
{
    ASSERT_NO_FATAL_FAILURE(abreRraDeAna(false));
    auto *grade = visivel<TZelmGridRra>("ZelmGridRra1");
    ASSERT_NE(nullptr, grade);
    ASSERT_EQ(grade->ObtemTextoCelula(1, 1), QStringLiteral("1.000,00"));
    m_mensagens.clear();
    digitaEmJaneiro(grade, 1, QStringLiteral(","));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(m_mensagens.size(), 1) << m_mensagens.join(u'|').toStdString();
    ASSERT_NE(nullptr, grade->EditorAberto());
    m_mensagens.clear();

    QTest::mouseDClick(visivel<QAbstractButton>("btnDesfazBeneficiario"), Qt::LeftButton);
    QTest::qWait(100);

    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
    EXPECT_EQ(nullptr, grade->EditorAberto());
    EXPECT_EQ(grade->ObtemTextoCelula(1, 1), QStringLiteral("1.000,00"));
    m_respondeSim = true;
    EXPECT_TRUE(m_principal->close());
    m_respondeSim = false;
    EXPECT_EQ(m_mensagens, QStringList{QStringLiteral("Confirma sair do programa?")});
}

// An exempt amount typed in January of "Rend Isento Moléstia Grave" right
// after the serious-illness box is ticked, a cell the taxable sheet does not
// let be typed into: the amount is never stored as the taxable January.
TEST_F(ItemDigitadoTest, IsentoDeMolestiaDigitadoNaoVaiParaOTributavel)
{
    arquivo();
    {
        TZelm &declaracao = m_principal->DeclaracaoAtual();
        TZelmItem item(declaracao, declaracao);
        item.SetTipoFonte(QStringLiteral("0"));
        item.CodigoRetencao().SetCodigo(QStringLiteral("0561"));
        item.Beneficiario().SetNi(Ana.cpf);
        item.Beneficiario().Nome().SetTexto(Ana.nome);
        item.Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(100000));
        Itens(declaracao).SalvaItem(item);
    }
    ASSERT_NO_FATAL_FAILURE(reinicia());
    clicaNaArvore(201);
    QTest::mouseClick(beneficiarios<QAbstractButton>("BbFirst"), Qt::LeftButton);
    QApplication::processEvents();
    auto *molestia = beneficiarios<QCheckBox>("chkMolestia");
    ASSERT_TRUE(molestia->isVisible());
    QTest::mouseClick(molestia, Qt::LeftButton, {}, QPoint(5, molestia->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(molestia->isChecked());
    TZelmGridRendimentosDeducoes *grade = tributaveis();
    const auto coluna = [grade](const QString &inicio) {
        for (int c = 0; c < grade->ColCount(); ++c)
            if (grade->ObtemTextoCelula(c, 0).replace(u'\r', u' ').startsWith(inicio))
                return c;
        return -1;
    };
    const int isento = coluna(QStringLiteral("Rend Isento"));
    ASSERT_GT(isento, 0);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualRect(grade->model()->index(1, isento)).center());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QTest::mouseClick(beneficiarios("DeCpfCnpjBenef"), Qt::LeftButton);
    QApplication::processEvents();

    const QList<QVariantList> linhas = LinhasArquivo(
        arquivo(), QStringLiteral("SELECT VL_RENDIME_JAN FROM ZELM_ITENS WHERE E_FONTE_DK = 1"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.at(0).at(0).toDouble(), 100000.0);
    // The exempt amount went where it was typed, or nowhere.
    const Dinheiro isentoDeJaneiro =
        m_principal->findChild<TFrBeneficiarios *>(QStringLiteral("FrBeneficiariosZelm"))
            ->ItemAtual()
            ->Tributaveis()
            .GetMolestia(1)
            .GetValor();
    EXPECT_TRUE(isentoDeJaneiro == Dinheiro() || isentoDeJaneiro == Dinheiro::deInteiro(50000));
    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
}

// A process's new beneficiary: a CPF already stored for another beneficiary
// typed, then the July cell clicked at once. The name found for the CPF
// fills in, and the 600,00 typed lands in July's taxable income the user
// clicked, with no message.
TEST_F(ItemDigitadoTest, CliqueEmJulhoLogoAposOCpfConhecido)
{
    arquivo();
    gravaAnaEBruno();
    {
        TZelm &declaracao = m_principal->DeclaracaoAtual();
        declaracao.SetDepositariaJudicial(true);
        m_principal->ColecaoCatalogo().SalvaDeclaracao(declaracao);
        TAnexoFC processo(declaracao, TAnexoFC::TipoProcesso);
        processo.Declarante().SetTipo(tniProcesso);
        processo.Declarante().SetNi(QStringLiteral("00012345620154010001"));
        processo.SetTipoProcesso(0);
        declaracao.GetAnexos().SalvaProcesso(processo);
    }
    ASSERT_NO_FATAL_FAILURE(reinicia());
    clicaNaArvore(401);
    auto *folha = m_principal->findChild<QWidget *>(QStringLiteral("FrBeneficiariosAdv"));
    ASSERT_NE(nullptr, folha);
    const auto processos = [folha]<typename T = QLineEdit>(const char *nome)
    {
        return folha->findChild<T *>(QString::fromLatin1(nome));
    };
    auto *primeiro = processos.operator()<QAbstractButton>("btnPrimProc");
    if (primeiro->isEnabled())
        QTest::mouseClick(primeiro, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(processos("DeNrProcesso")->text().isEmpty());
    QLineEdit *ni = processos("DeCpfCnpjBenef");
    ASSERT_TRUE(ni->text().isEmpty());
    auto *grade = processos.operator()<TZelmGridRendimentosDeducoes>("DgrRendimentosDeducoes");
    QTest::mouseClick(ni, Qt::LeftButton);
    QTest::keyClicks(ni, Ana.cpf);
    m_mensagens.clear();

    // July's first value column, where the user sees it before the click.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                      grade->visualRect(grade->model()->index(7, 1)).center());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("600,00"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    // The item is stored as the focus leaves its values.
    QTest::mouseClick(ni, Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_TRUE(m_mensagens.isEmpty()) << m_mensagens.join(u'|').toStdString();
    EXPECT_EQ(Ana.nome, processos("DeNomeBenef")->text());
    QStringList julho;
    for (const QVariantList &linha : LinhasArquivo(
             arquivo(), QStringLiteral("SELECT i.E_FONTE_DK, i.VL_RENDIME_JUL, i.VL_DEDUCAO_PO_JUL, "
                                       "i.VL_RENDIME_AGO, i.VL_DEDUCAO_PO_AGO, b.NM_NM_EMPR "
                                       "FROM ZELM_ITENS i JOIN BENEFICIARIOS b ON "
                                       "b.NR_PF_PJ = i.E_NR_PF_PJ WHERE i.E_FONTE_DK <> 1")))
        julho << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(linha.at(1).toDouble())
                     .arg(linha.at(2).toDouble())
                     .arg(linha.at(3).toDouble())
                     .arg(linha.at(4).toDouble())
                     .arg(linha.at(5).toString().trimmed());
    EXPECT_EQ(julho.join(u'|').toStdString(), "600 0 0 0 ANA DE SOUZA");
}
} // namespace
