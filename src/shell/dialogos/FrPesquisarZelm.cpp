/*
 * Searches a declaration's beneficiaries and sends the user to the field behind the chosen row.
 * Inicia comes first: until it stores a declaration, ExecutarClick returns at once. A search fills
 * m_resultado, and sorting, clearing and going to a row all work on that same result. Code here
 * that changes the rows outside a search calls m_modelo->atualiza() afterwards. HabilitaPosicionar
 * guards the way to a row: it is switched on only by a search that found something, and off again
 * by a new start, a clear or Encerra.
 */
#include "shell/dialogos/FrPesquisarZelm.h"

#include "domain/valores/Ni.h"
#include "shell/controles/Ampulheta.h"
#include "shell/controles/LarguraTexto.h"
#include "shell/controles/ZelmButton.h"
#include "store/ModeloTabelaMemoria.h"
#include "store/PesquisaBeneficiarios.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTableView>

#include <algorithm>

namespace {
using Q = TQuadroPesquisaBeneficiarios;

// The order a click on each title gives the list.
QStringList ordemDaColuna(int coluna)
{
    switch (coluna) {
    case Q::ColNome:
        return {QStringLiteral("NM_NM_EMPR"), QStringLiteral("TRIB_TRIBU")};
    case Q::ColCpfCnpj:
        return {QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ"), QStringLiteral("TRIB_TRIBU"),
                QStringLiteral("E_FONTE_DK"), QStringLiteral("IN_TIPO")};
    // Shares the order kept by TPesquisaBeneficiarios, so a change made there reaches this column
    // too.
    case Q::ColCodigo:
        return TPesquisaBeneficiarios::OrdemDaLista();
    case Q::ColOrigem:
        return {QStringLiteral("E_FONTE_DK"), QStringLiteral("IN_TIPO"), QStringLiteral("IN_PF_PJ"),
                QStringLiteral("NR_PF_PJ")};
    case Q::ColFonte:
        return {QStringLiteral("FONTE"),      QStringLiteral("IN_PF_PJ"),   QStringLiteral("NR_PF_PJ"),
                QStringLiteral("TRIB_TRIBU"), QStringLiteral("E_FONTE_DK"), QStringLiteral("IN_TIPO")};
    // An empty list means the column has no order of its own, and OrdenaPor then leaves the rows
    // as they are.
    default:
        return {};
    }
}

// Gives the code TbLocalizarClick passes to the callback. With fonte 1, tipo 0, 1 and 2 give 22,
// 57 and 58; with another fonte, tipo 0 and 1 give 30. Other pairs give 0, such as fonte 2 with
// tipo 2.
uint8_t codigoDoCampo(int fonte, int tipo)
{
    if (fonte == 1)
        return tipo == 0 ? 22 : tipo == 1 ? 57 : tipo == 2 ? 58 : 0;
    return (tipo == 0 || tipo == 1) ? 30 : 0;
}
} // namespace

TFrPesquisarZelm::TFrPesquisarZelm(QWidget *pai) : TQuadroPesquisaBeneficiarios(pai, {})
{
    setObjectName(QStringLiteral("FrPesquisarZelm"));
    CriaControles();
    HabilitaPosicionar(false);
}

TFrPesquisarZelm::~TFrPesquisarZelm() = default;

void TFrPesquisarZelm::CriaControles()
{
    // The validator limits what is typed to 14 digits. Text set by the program is not held back by
    // it, so eventFilter can still show the number with its separators.
    m_cpfCnpj->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,14}")), m_cpfCnpj));
    // The order of these entries matters: Inicia selects one by position, as
    // TCriteriosPesquisa::NomeInicial - 1.
    m_criteriosNome->addItems(
        {QStringLiteral("Exatamente igual ao Nome/Nome empresarial"),
         QStringLiteral("Igual a parte inicial do Nome/Nome empresarial"),
         QStringLiteral("Primeira palavra igual ao início do Nome/Nome empresarial"),
         QStringLiteral("Todas as palavras em qualquer parte do Nome/Nome empresarial")});
    m_codigo = new QComboBox(this);
    m_codigo->setObjectName(QStringLiteral("DblcCodRet"));
    m_codigo->setEditable(true);
    // Otherwise Enter would add the typed text to the list of codes.
    m_codigo->setInsertPolicy(QComboBox::NoInsert);
    m_codigo->lineEdit()->setMaxLength(4);
    // Label and combo share a panel so that Inicia can show or hide both with one call.
    m_painelCodigo = new QWidget(this);
    auto *linhaCodigo = new QHBoxLayout(m_painelCodigo);
    linhaCodigo->setContentsMargins(0, 0, 0, 0);
    linhaCodigo->addWidget(new QLabel(QStringLiteral("Código"), m_painelCodigo));
    linhaCodigo->addWidget(m_codigo);
    linhaCodigo->addStretch(1);
    m_criterios->addWidget(m_painelCodigo, 2, 0, 1, 3);
    // The code comes after the name criteria, before the list.
    setTabOrder(m_criteriosNome, m_codigo);
    setTabOrder(m_codigo, m_grade);

    m_grade->horizontalHeader()->setSectionsClickable(true);
    // Hiding a column does not affect TbLocalizarClick, which reads its values from m_resultado
    // and not from the view.
    for (int coluna = ColFonteDk; coluna < QuantidadeColunas; ++coluna)
        m_grade->setColumnHidden(coluna, true);

    LigaAcoes([this] { ExecutarClick(); }, [this] { TbLimparClick(); });
    Atalho(Qt::Key_K, [this] { TbLocalizarClick(); });
    connect(m_botoes.localizar, &QAbstractButton::clicked, this, &TFrPesquisarZelm::TbLocalizarClick);
    // The signal also goes out when TbLocalizarClick returned without doing anything, as it does
    // in selection-only mode.
    connect(m_grade, &QAbstractItemView::doubleClicked, this, [this] {
        TbLocalizarClick();
        emit OnGridDblClick();
    });
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrPesquisarZelm::OrdenaPor);
    for (QWidget *campo : {static_cast<QWidget *>(m_codigo->lineEdit()), static_cast<QWidget *>(m_grade)})
        campo->installEventFilter(this);
}

// The search type and the selection-only flag must be set before this call, because the columns,
// the code panel and the list of codes are built from them here. Only the declaration's address is
// kept, so the declaration has to live until Encerra or the next Inicia.
void TFrPesquisarZelm::Inicia(TZelm &Declaracao, const TPosicionarCampoEvent &PosicionarCampo,
                              QWidget *Principal)
{
    m_criteriosNome->setCurrentIndex(TCriteriosPesquisa::NomeInicial - 1);
    m_criteriosCpfCnpj->setCurrentIndex(TCriteriosPesquisa::Completo);
    CarregaHistoricos();
    m_declaracao = &Declaracao;
    m_posicionarCampo = PosicionarCampo;
    m_principal = Principal;
    IniciaPesquisa(Declaracao);
    PreparaColunas();
    m_painelCodigo->setVisible(!m_selBeneficiario);
    m_codigo->clear();
    if (!m_selBeneficiario) {
        // The blank entry lets the user search without a code: it leaves criterios.codigo empty,
        // just as selection-only mode does.
        m_codigo->addItem(QString());
        for (const TCodigoPesquisa &codigo : m_pesquisa->Codigos(m_tipoPesquisa)) {
            m_codigo->addItem(codigo.codigo);
            m_codigo->setItemData(m_codigo->count() - 1, codigo.descricao, Qt::ToolTipRole);
        }
    }
    // Rows found in an earlier declaration must not stay on show for the new one.
    m_resultado.limpa();
    m_modelo->atualiza();
    HabilitaPosicionar(false);
}

void TFrPesquisarZelm::Encerra()
{
    m_declaracao = nullptr;
    m_posicionarCampo = nullptr;
    m_principal = nullptr;
    EncerraPesquisa();
    HabilitaPosicionar(false);
}

// Runs at each Inicia, since titles and visible columns follow the search type and the
// selection-only flag, and both may differ from the last start.
void TFrPesquisarZelm::PreparaColunas()
{
    m_modelo->defineTitulo(ColCodigo, QStringLiteral("Código"));
    m_modelo->defineTitulo(ColCpfCnpj, QStringLiteral("CPF/CNPJ"));
    m_modelo->defineTitulo(ColNome, QStringLiteral("Nome/Nome empresarial"));
    m_modelo->defineTitulo(ColOrigem, QStringLiteral("Origem"));
    m_modelo->defineTitulo(ColFonte, m_tipoPesquisa == TCriteriosPesquisa::PesquisaTodas
                                         ? QStringLiteral("Fonte pagadora/Processo")
                                     : m_tipoPesquisa == TCriteriosPesquisa::PesquisaProcessos
                                         ? QStringLiteral("Processo")
                                         : QStringLiteral("Fonte pagadora"));
    m_grade->setColumnHidden(ColOrigem,
                             m_selBeneficiario || m_tipoPesquisa != TCriteriosPesquisa::PesquisaTodas);
    m_grade->setColumnHidden(ColCodigo, m_selBeneficiario);
    m_grade->setColumnHidden(ColFonte, m_selBeneficiario);
    // Codes, numbers and origins hold their longest texts; the name takes
    // what they leave of the list's width.
    const QString ni = QStringLiteral("99.999.999/9999-99");
    m_grade->setColumnWidth(ColCodigo, LarguraColunaTexto(*m_grade, ColCodigo, QStringLiteral("9999")));
    m_grade->setColumnWidth(ColCpfCnpj, LarguraColunaTexto(*m_grade, ColCpfCnpj, ni));
    m_grade->setColumnWidth(ColFonte, LarguraColunaTexto(*m_grade, ColFonte, ni));
    m_grade->setColumnWidth(ColOrigem, LarguraColunaTexto(*m_grade, ColOrigem, QStringLiteral("RRA PROC")));
    m_grade->horizontalHeader()->setSectionResizeMode(ColNome, QHeaderView::Stretch);
}

// Two buttons stand for one action, one for each state, and selection-only mode hides both.
// TbLocalizarClick tests whether localizar is enabled, so the double click, the Enter key and the
// shortcut obey this switch as well.
void TFrPesquisarZelm::HabilitaPosicionar(bool habilitar)
{
    const bool mostra = !m_selBeneficiario;
    m_botoes.localizar->setEnabled(habilitar);
    m_botoes.localizar->setVisible(mostra && habilitar);
    m_botoes.localizarInativo->setVisible(mostra && !habilitar);
}

void TFrPesquisarZelm::ExecutarClick()
{
    if (m_declaracao == nullptr)
        return;
    TCriteriosPesquisa criterios;
    criterios.tipoPesquisa = m_tipoPesquisa;
    criterios.codigo = m_selBeneficiario ? QString() : m_codigo->currentText().trimmed();
    // Switched off before the query, so a search that finds nothing or throws leaves no way to a
    // row.
    HabilitaPosicionar(false);
    const bool achou = Pesquisa(criterios, [this](const TCriteriosPesquisa &lidos) {
        return m_selBeneficiario ? m_pesquisa->ExecutaComprovantes(lidos, m_resultado)
                                 : m_pesquisa->Executa(lidos, m_resultado);
    });
    HabilitaPosicionar(achou);
}

void TFrPesquisarZelm::TbLimparClick()
{
    // A code typed by hand may match no entry, so the index and the text are reset separately.
    m_codigo->setCurrentIndex(-1);
    m_codigo->setEditText(QString());
    // Only the text is emptied here; the entries in the drop-down list stay.
    m_cpfCnpj->setEditText(QString());
    m_nome->setEditText(QString());
    m_resultado.limpa();
    m_modelo->atualiza();
    HabilitaPosicionar(false);
}

void TFrPesquisarZelm::TbLocalizarClick()
{
    if (m_selBeneficiario || !m_botoes.localizar->isEnabled() || m_resultado.vazia() || !m_posicionarCampo)
        return;
    // With no current row, row() is -1 and the first row is used.
    const int linha = std::max(m_grade->currentIndex().row(), 0);
    const auto valor = [this, linha](int coluna) { return m_resultado.valor(linha, coluna); };
    const int fonte = valor(ColFonteDk).toInt();
    const int tipo = valor(ColTipo).toInt();
    const int item = valor(ColItemDk).toInt();
    // The callback may destroy the focused widget; QPointer then turns null instead of dangling.
    const QPointer<QWidget> ativo = QApplication::focusWidget();
    // The callback may end this frame's window: copy it first.
    const TPosicionarCampoEvent posicionar = m_posicionarCampo;
    {
        Ampulheta ampulheta;
        // The income-statement page follows the beneficiary.
        posicionar(QString::number(fonte), valor(ColCpfCnpj).toString(), 0);
        // A row whose fonte is 0 stops after the first call. For the others, codes 57 and 58 are
        // addressed by the item alone: fonte 1, tipo 1, item 8 sends "8", "-1", 57. With tipo 0
        // the same row sends "1", "8", 22.
        if (fonte > 0) {
            const uint8_t codigo = codigoDoCampo(fonte, tipo);
            if (codigo == 57 || codigo == 58)
                posicionar(QString::number(item), QStringLiteral("-1"), codigo);
            else
                posicionar(QString::number(fonte), QString::number(item), codigo);
        }
    }
    // Gives the focus back to where the user was, even if the callback moved it, unless that
    // widget is gone, hidden or disabled.
    if (!ativo.isNull() && ativo->isVisible() && ativo->isEnabled())
        ativo->setFocus();
}

// Gives an empty text when there is no current row, unlike TbLocalizarClick, which falls back to
// the first.
QString TFrPesquisarZelm::CpfCnpjSelecionado() const
{
    const int linha = m_grade->currentIndex().row();
    return linha < 0 ? QString() : m_resultado.valor(linha, ColCpfCnpj).toString();
}

// Reorders the rows already held in m_resultado; no new search runs.
void TFrPesquisarZelm::OrdenaPor(int coluna)
{
    const QStringList ordem = ordemDaColuna(coluna);
    if (ordem.isEmpty() || m_resultado.vazia())
        return;
    Ampulheta ampulheta;
    m_resultado.ordena(ordem);
    m_modelo->atualiza();
}

bool TFrPesquisarZelm::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_cpfCnpj->lineEdit()) {
        // Typed without separators, shown with them.
        if (evento->type() == QEvent::FocusIn) {
            m_cpfCnpj->setEditText(TNi::RemoveSeparadores(m_cpfCnpj->currentText()));
        } else if (evento->type() == QEvent::FocusOut) {
            const QString texto = m_cpfCnpj->currentText().trimmed();
            // Only the full lengths of a CPF (11) or a CNPJ (14) are formatted; a text of 10
            // digits stays as typed.
            if (texto.size() == 11 || texto.size() == 14)
                m_cpfCnpj->setEditText(TNi::FormataNi(texto));
        }
    }
    if (objeto == m_grade && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            TbLocalizarClick();
            // The key stops here, so the table does not act on it as well.
            return true;
        }
    }
    return TQuadroPesquisaBeneficiarios::eventFilter(objeto, evento);
}
