/*
 * Runs a search by CPF/CNPJ and name and hands the double-clicked row to a callback. Inicia
 * supplies the declaration and the callback, each show resets the form, and TbExecutarClick fills
 * m_resultado, the table the grid's rows are read from. Escolhe then reads the key from that table
 * by row number.
 */
#include "editing/comprovantes/FrmPesquisarComprovante.h"

#include "shell/controles/ZelmButton.h"
#include "store/ModeloTabelaMemoria.h"
#include "store/PesquisaBeneficiarios.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>

namespace {
constexpr int32_t ContextoAjuda = 11070;
constexpr int TamanhoNi = 18;
} // namespace

TFrmPesquisarComprovante::TFrmPesquisarComprovante(QWidget *dono)
    : TQuadroPesquisaBeneficiarios(dono, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmPesquisarComprovante"));
    setWindowTitle(QStringLiteral("Pesquisar comprovante de rendimentos"));
    // Closing destroys the window, so a pointer kept by the opener is dangling afterwards unless
    // it is a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("contextoAjuda", ContextoAjuda);
    resize(760, 460);

    // Eighteen characters hold a fully punctuated CNPJ: 14 digits and 4 signs. The validator
    // limits which characters are typed, not their arrangement.
    m_cpfCnpj->lineEdit()->setMaxLength(TamanhoNi);
    m_cpfCnpj->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./-]{0,18}")), m_cpfCnpj));
    // A row is chosen by a double click; "Posicionar" is never offered here.
    m_botoes.localizar->setEnabled(false);
    m_botoes.localizar->hide();

    m_modelo->defineTitulo(ColCpfCnpj, QStringLiteral("CPF/CNPJ"));
    m_modelo->defineTitulo(ColNome, QStringLiteral("Nome/Nome empresarial"));
    // The other columns are only hidden: Escolhe still reads the kind and number from them.
    for (int coluna = 0; coluna < m_resultado.quantidadeColunas(); ++coluna)
        m_grade->setColumnHidden(coluna, coluna != ColCpfCnpj && coluna != ColNome);
    const int letra = m_grade->fontMetrics().averageCharWidth();
    m_grade->setColumnWidth(ColCpfCnpj, 20 * letra);
    m_grade->horizontalHeader()->setStretchLastSection(true);

    LigaAcoes([this] { TbExecutarClick(); }, [this] { TbLimparClick(); });
    connect(m_grade, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &indice) { Escolhe(indice.row()); });
}

TFrmPesquisarComprovante::~TFrmPesquisarComprovante() = default;

// The callback is stored as a copy, so whatever it captures must stay valid as long as this window
// can be double-clicked.
void TFrmPesquisarComprovante::Inicia(TZelm &declaracao, const TEscolha &escolha)
{
    m_escolha = escolha;
    IniciaPesquisa(declaracao);
}

// Calls QWidget's handler directly, so no intermediate class's showEvent runs. The criteria are
// added only while the combo is empty, because a window shown again would otherwise list them
// twice; they must exist before TbLimparClick selects one.
void TFrmPesquisarComprovante::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (m_criteriosNome->count() == 0)
        m_criteriosNome->addItems(
            {QStringLiteral("Exatamente igual ao Nome/Nome empresarial"),
             QStringLiteral("Igual a parte inicial do Nome/Nome empresarial"),
             QStringLiteral("Primeira palavra igual  ao início do Nome/Nome empresarial"),
             QStringLiteral("Todas as palavras em qualquer parte do Nome/Nome empresarial")});
    CarregaHistoricos();
    TbLimparClick();
    m_grade->setFocus();
}

// The table is emptied before the model is refreshed, so the grid drops the old rows. The name
// criterion's value is one above its combo position, hence the - 1.
void TFrmPesquisarComprovante::TbLimparClick()
{
    m_resultado.limpa();
    m_modelo->atualiza();
    m_cpfCnpj->setEditText(QString());
    m_nome->setEditText(QString());
    m_criteriosCpfCnpj->setCurrentIndex(TCriteriosPesquisa::Completo);
    m_criteriosNome->setCurrentIndex(TCriteriosPesquisa::NomeInicial - 1);
}

// Does nothing while there is no search object. Pesquisa receives blank criteria and calls the
// lambda with the ones to run, which puts the rows in m_resultado.
void TFrmPesquisarComprovante::TbExecutarClick()
{
    if (!m_pesquisa)
        return;
    Pesquisa(TCriteriosPesquisa(), [this](const TCriteriosPesquisa &criterios) {
        return m_pesquisa->ExecutaComprovantes(criterios, m_resultado);
    });
}

// The grid's row number is used directly as the table's row, which holds only while no sorting or
// filtering model stands between them. An empty callback is checked because calling it would
// throw.
void TFrmPesquisarComprovante::Escolhe(int linha)
{
    if (linha < 0 || linha >= m_resultado.quantidadeLinhas() || !m_escolha)
        return;
    m_escolha(m_resultado.valor(linha, ColTipoNi).toString(), m_resultado.valor(linha, ColNumero).toString());
}
