/*
 * Lays out a search panel of criteria, buttons and result grid, and runs the search that a derived
 * class supplies as a function. The derived class calls LigaAcoes to connect the buttons,
 * shortcuts and Enter key, and IniciaPesquisa before the first Pesquisa, which needs the work item
 * made there. Pesquisa turns the typed criteria into a TCriteriosPesquisa, checks them, stores the
 * histories and calls the given function. The hits travel through m_resultado, which the grid's
 * model shows once it is told to update.
 */
#include "shell/dialogos/QuadroPesquisaBeneficiarios.h"

#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/valores/Ni.h"
#include "shell/controles/Ampulheta.h"
#include "shell/controles/BotoesPesquisa.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/ZelmButton.h"
#include "shell/dialogos/DelegadoSelecao.h"
#include "shell/dialogos/HistoricoPesquisa.h"
#include "store/ModeloTabelaMemoria.h"
#include "store/PesquisaBeneficiarios.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int32_t ContextoAjuda = 11070;
constexpr uint16_t NadaEncontrado = 295;
constexpr int TamanhoNome = 150;

QComboBox *criaCampo(QWidget *pai, const QString &nome)
{
    auto *campo = new QComboBox(pai);
    campo->setObjectName(nome);
    campo->setEditable(true);
    // Without NoInsert, Enter would add the typed text to the list; entries are kept through
    // HistoricoPesquisa instead, and only after the checks pass.
    campo->setInsertPolicy(QComboBox::NoInsert);
    return campo;
}

QComboBox *criaCriterios(QWidget *pai, const QString &nome, const QStringList &itens)
{
    auto *criterios = new QComboBox(pai);
    criterios->setObjectName(nome);
    criterios->addItems(itens);
    return criterios;
}
} // namespace

TQuadroPesquisaBeneficiarios::TQuadroPesquisaBeneficiarios(QWidget *pai, Qt::WindowFlags tipoJanela)
    : QWidget(pai, tipoJanela)
{
    // A child widget does not paint its own background by default, so the Window colour set below
    // needs this to show.
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    setPalette(paleta);
    // The order of these columns must match enum Coluna, whose values serve as column indexes.
    m_resultado.defineColunas(TPesquisaBeneficiarios::Colunas());

    m_cpfCnpj = criaCampo(this, QStringLiteral("DbcbCPFCNPJ"));
    // The order of the items is part of the logic: Pesquisa casts the current index straight to
    // CriterioNi, so moving or inserting an item changes which search runs.
    m_criteriosCpfCnpj = criaCriterios(this, QStringLiteral("CbCriteriosCPFCNPJ"),
                                       {QStringLiteral("Completo"), QStringLiteral("Parte inicial do CPF"),
                                        QStringLiteral("Parte inicial do CNPJ"), QStringLiteral("Somente PF"),
                                        QStringLiteral("Somente PJ")});
    m_nome = criaCampo(this, QStringLiteral("DbcbNome"));
    m_nome->lineEdit()->setMaxLength(TamanhoNome);
    // Starts without items. While none is chosen currentIndex() is -1, and Pesquisa then passes
    // criterion 0.
    m_criteriosNome = criaCriterios(this, QStringLiteral("CbCriteriosNome"), {});

    m_criterios = new QGridLayout;
    m_criterios->addWidget(new QLabel(QStringLiteral("CPF/CNPJ"), this), 0, 0);
    m_criterios->addWidget(m_cpfCnpj, 0, 1);
    m_criterios->addWidget(m_criteriosCpfCnpj, 0, 2);
    m_criterios->addWidget(new QLabel(QStringLiteral("Nome/Nome empresarial"), this), 1, 0);
    m_criterios->addWidget(m_nome, 1, 1);
    m_criterios->addWidget(m_criteriosNome, 1, 2);
    m_criterios->setColumnStretch(1, 1);

    auto *barra = new QHBoxLayout;
    m_botoes = CriaBotoesPesquisa(this, barra,
                                  {QStringLiteral("TbExecutar"), QStringLiteral("TbLimpar"),
                                   QStringLiteral("TbLocalizar"), QStringLiteral("TbLocalizarInativo")});
    // The criteria keep the focus: the buttons answer their shortcuts.
    for (TZelmButton *item :
         {m_botoes.executar, m_botoes.limpar, m_botoes.localizar, m_botoes.localizarInativo})
        item->setFocusPolicy(Qt::NoFocus);

    // The model is built over m_resultado; code that changes the table calls m_modelo->atualiza()
    // afterwards, as Pesquisa does.
    m_modelo = new ModeloTabelaMemoria(m_resultado, this);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("DbgBeneficiarios"));
    m_grade->setModel(m_modelo);
    m_grade->setItemDelegate(new TDelegadoSelecao(m_grade));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setAlternatingRowColors(true);
    m_grade->verticalHeader()->hide();
    QPalette cores = m_grade->palette();
    cores.setColor(QPalette::Base, CoresZelm::LinhaImpar);
    cores.setColor(QPalette::AlternateBase, CoresZelm::LinhaPar);
    cores.setColor(QPalette::Text, CoresZelm::Texto);
    cores.setColor(QPalette::HighlightedText, Qt::black);
    m_grade->setPalette(cores);

    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(m_criterios);
    coluna->addLayout(barra);
    coluna->addWidget(m_grade, 1);

    for (QWidget *campo :
         {static_cast<QWidget *>(m_cpfCnpj->lineEdit()), static_cast<QWidget *>(m_nome->lineEdit()),
          static_cast<QWidget *>(m_criteriosCpfCnpj), static_cast<QWidget *>(m_criteriosNome)})
        campo->installEventFilter(this);
}

// Defined here because the unique_ptr members point to types the header only declares, and
// deleting them needs the complete types.
TQuadroPesquisaBeneficiarios::~TQuadroPesquisaBeneficiarios() = default;

// To be called once per panel: a second call would add connections, so one click would run the
// action twice, and would make both shortcuts ambiguous. Until it is called, m_acaoExecutar is
// empty and Enter keeps its usual effect.
void TQuadroPesquisaBeneficiarios::LigaAcoes(const std::function<void()> &executar,
                                             const std::function<void()> &limpar)
{
    m_acaoExecutar = executar;
    connect(m_botoes.executar, &QAbstractButton::clicked, this, executar);
    connect(m_botoes.limpar, &QAbstractButton::clicked, this, limpar);
    Atalho(Qt::Key_J, executar);
    Atalho(Qt::Key_H, limpar);
}

void TQuadroPesquisaBeneficiarios::Atalho(int tecla, const std::function<void()> &acao)
{
    auto *atalho = new QShortcut(QKeySequence(Qt::CTRL | tecla), this);
    atalho->setContext(Qt::WidgetWithChildrenShortcut);
    connect(atalho, &QShortcut::activated, this, acao);
}

// Must run before Pesquisa checks a complete number or an exact name, since m_item is used there
// without a null test. Calling it again replaces both objects with ones built on the new
// declaration.
void TQuadroPesquisaBeneficiarios::IniciaPesquisa(TZelm &declaracao)
{
    m_item = std::make_unique<TBeneficiarioZelm>(&declaracao);
    m_item->SetOpcional(true);
    m_item->Nome().SetOpcional(true);
    m_pesquisa = std::make_unique<TPesquisaBeneficiarios>(declaracao);
}

// Frees the search before the work item, the reverse of their creation. Both pointers are null
// afterwards, so IniciaPesquisa has to come before another checked search.
void TQuadroPesquisaBeneficiarios::EncerraPesquisa()
{
    m_pesquisa.reset();
    m_item.reset();
}

void TQuadroPesquisaBeneficiarios::CarregaHistoricos()
{
    HistoricoPesquisa::Carrega(m_cpfCnpj, HistoricoPesquisa::SecaoNi);
    HistoricoPesquisa::Carrega(m_nome, HistoricoPesquisa::SecaoNome);
}

bool TQuadroPesquisaBeneficiarios::Pesquisa(TCriteriosPesquisa criterios,
                                            const std::function<bool(const TCriteriosPesquisa &)> &consulta)
{
    // The combo's index is the enum value itself: item 0, "Completo", gives
    // TCriteriosPesquisa::Completo.
    criterios.criterioNi = static_cast<TCriteriosPesquisa::CriterioNi>(m_criteriosCpfCnpj->currentIndex());
    criterios.ni = TNi::RemoveSeparadores(m_cpfCnpj->currentText().trimmed());
    // Unlike the number criteria, these count from 1: item 0 becomes criterion 1.
    criterios.criterioNome =
        static_cast<TCriteriosPesquisa::CriterioNome>(m_criteriosNome->currentIndex() + 1);
    criterios.nome = m_nome->currentText().trimmed();
    // Emptied before the checks, so that a refused number or name does not leave the previous
    // search's hits on show.
    m_resultado.limpa();
    m_modelo->atualiza();
    try {
        // A complete number or an exact name must be valid as the editor
        // would take it.
        if (criterios.criterioNi == TCriteriosPesquisa::Completo && !criterios.ni.isEmpty()) {
            // A refused value raises TErro, caught below. The number is read back so that the
            // query uses the form the item holds, not the one typed.
            m_item->SetNi(criterios.ni);
            criterios.ni = m_item->GetNi();
        }
        if (criterios.criterioNome == TCriteriosPesquisa::NomeExato && !criterios.nome.isEmpty())
            m_item->Nome().SetTexto(criterios.nome);
    } catch (const TErro &erro) {
        erro.Exibe();
        return false;
    }
    // Reached only when the checks passed, so refused texts stay out of the histories, while a
    // search that finds nothing is still kept.
    HistoricoPesquisa::Guarda(m_cpfCnpj, HistoricoPesquisa::SecaoNi);
    HistoricoPesquisa::Guarda(m_nome, HistoricoPesquisa::SecaoNome);
    bool lido = false;
    {
        // The inner block ends the hourglass before a message can open below.
        Ampulheta ampulheta;
        lido = consulta(criterios);
        m_modelo->atualiza();
    }
    // No message is shown here for a failed query, so telling the user why is left to `consulta`.
    if (!lido)
        return false;
    if (m_resultado.vazia()) {
        TErro::CreateTipo(NadaEncontrado, QString(), TErro::Aviso, TErro::BotoesOk, ContextoAjuda).Exibe();
        return false;
    }
    m_grade->setCurrentIndex(m_modelo->index(0, ColCpfCnpj));
    return true;
}

bool TQuadroPesquisaBeneficiarios::eventFilter(QObject *objeto, QEvent *evento)
{
    // The test of m_acaoExecutar matters: calling an empty std::function throws. Returning true
    // consumes the key, which would otherwise go on to the field and could reach the dialog's
    // default button.
    if (evento->type() == QEvent::KeyPress && m_acaoExecutar) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            m_acaoExecutar();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
