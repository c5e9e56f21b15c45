#include "PrincipalAnexosTeste.h"

#include "domain/ambiente/NomesArquivos.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/dialogos/BarraBotoesDialogo.h"
#include "shell/dialogos/ListaDeclaracoes.h"
#include "support/ConteudoBanco.h"

#include <QComboBox>
#include <QDir>
#include <QTableView>

// A number whose person is already stored fills in the name as the focus
// goes on to it: the name typed then replaces the one filled in, and that
// is what is kept, never the two run together.
namespace {
const QString Base = QStringLiteral("111444777");
const QString Cpf = Base + TNi::CalculaDigitosCpf(Base);
const QString NomeGuardado = QStringLiteral("MARIA SOUZA");
const QString NomeDigitado = QStringLiteral("MARIA SOUZA LIMA");

class NomePreenchidoTest : public TestePrincipalAnexos
{
protected:
    QString arquivo() const
    {
        return QDir(m_programa.dados()).filePath(m_principal->DeclaracaoAtual().GetArquivo());
    }

    // The person of the CPF stored with NomeGuardado, as a beneficiary of the
    // declaration and as a responsible person of the catalogue, found by the
    // number once the declaration is opened again.
    void guardaPessoa()
    {
        ExecutaNoArquivo(
            arquivo(),
            QStringLiteral("UPDATE OR INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) "
                           "VALUES ('1', ?, ?)"),
            {Base, NomeGuardado});
        ExecutaNoArquivo(QDir(m_programa.dados()).filePath(NomesArquivos::Catalogo),
                         QStringLiteral("INSERT INTO RESPONSAVEIS (NR_PF, NM_RESP) VALUES (?, ?)"),
                         {Base, NomeGuardado});
        ASSERT_NO_FATAL_FAILURE(reabrePeloMenu());
    }

    QString nomeGuardado() const
    {
        return LinhasArquivo(arquivo(),
                             QStringLiteral("SELECT NM_NM_EMPR FROM BENEFICIARIOS "
                                            "WHERE IN_PF_PJ = '1' AND NR_PF_PJ = ?"),
                             {Base})
            .value(0)
            .value(0)
            .toString()
            .trimmed();
    }

    // The number typed in its field and left with Tab: the focus is in the
    // name, filled in with the stored one, where the name is typed.
    void digitaNumeroENome(QWidget *numero, QLineEdit *nome, const QString &guardado)
    {
        QTest::mouseClick(numero, Qt::LeftButton);
        if (auto *edit = qobject_cast<QLineEdit *>(numero))
            edit->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), Cpf);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), nome);
        ASSERT_EQ(nome->text(), guardado);
        QTest::keyClicks(nome, NomeDigitado);
        EXPECT_EQ(nome->text(), NomeDigitado);
        QTest::keyClick(nome, Qt::Key_Tab);
        QApplication::processEvents();
    }
};

// The health plan's holder, stored as its panel is left.
TEST_F(NomePreenchidoTest, TitularDoPlanoDeSaude)
{
    ASSERT_NO_FATAL_FAILURE(guardaPessoa());
    clicaNaArvore(800);
    ASSERT_EQ(TPaginaDeclaracao::tsPlanoSaude, m_principal->Quadro().PaginaAtiva());
    digitaOperadora();
    ASSERT_NO_FATAL_FAILURE(
        digitaNumeroENome(controle("edtCPFTitular"), controle("edtNomeTitular"), NomeGuardado));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100,00"));
    QTest::mouseClick(controle<QWidget>("grdDependente"), Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_EQ(nomeGuardado(), NomeDigitado);
}

// The beneficiary of the declarant's accumulated income.
TEST_F(NomePreenchidoTest, BeneficiarioDeRendimentosAcumulados)
{
    ASSERT_NO_FATAL_FAILURE(guardaPessoa());
    m_principal->Quadro().MostraFicha(150);
    QApplication::processEvents();
    auto *folha = controle<QWidget>("frmRraDeclarante");
    auto *nome = folha->findChild<QLineEdit *>(QStringLiteral("edtNomeBeneficiario"));
    ASSERT_NO_FATAL_FAILURE(digitaNumeroENome(
        folha->findChild<QLineEdit *>(QStringLiteral("edtCpfBeneficiario")), nome, NomeGuardado));

    EXPECT_EQ(nome->text(), NomeDigitado);
}

// The responsible person, found in the catalogue's list by the CPF.
TEST_F(NomePreenchidoTest, ResponsavelPeloPreenchimento)
{
    ASSERT_NO_FATAL_FAILURE(guardaPessoa());
    auto *combo = controle<QComboBox>("DblcResponsavel");
    ASSERT_NO_FATAL_FAILURE(digitaNumeroENome(combo->lineEdit(), controle("DeNomeResp"), NomeGuardado));

    EXPECT_EQ(m_principal->DeclaracaoAtual().GetResponsavel().Nome().GetTexto(), NomeDigitado);
}
} // namespace
