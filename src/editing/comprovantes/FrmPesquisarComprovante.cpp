#include "editing/comprovantes/FrmPesquisarComprovante.h"

#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/valores/Ni.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/ZelmButton.h"
#include "shell/dialogos/DelegadoSelecao.h"
#include "shell/dialogos/HistoricoPesquisa.h"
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
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int32_t ContextoAjuda = 11070;
constexpr uint16_t NadaEncontrado = 295;
// Columns of TPesquisaBeneficiarios::Colunas() that the grid shows.
constexpr int ColCpfCnpj = 1;
constexpr int ColNome = 2;
constexpr int ColTipoNi = 7;
constexpr int ColNumero = 8;

QComboBox *campo(QWidget *pai, const QString &nome, int tamanho)
{
    auto *novo = new QComboBox(pai);
    novo->setObjectName(nome);
    novo->setEditable(true);
    novo->setInsertPolicy(QComboBox::NoInsert);
    novo->lineEdit()->setMaxLength(tamanho);
    return novo;
}

QComboBox *criterios(QWidget *pai, const QString &nome, const QStringList &itens)
{
    auto *novo = new QComboBox(pai);
    novo->setObjectName(nome);
    novo->addItems(itens);
    return novo;
}
} // namespace

TFrmPesquisarComprovante::TFrmPesquisarComprovante(QWidget *dono)
    : QWidget(dono, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmPesquisarComprovante"));
    setWindowTitle(QStringLiteral("Pesquisar comprovante de rendimentos"));
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("contextoAjuda", ContextoAjuda);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    setPalette(paleta);
    resize(760, 460);
    m_resultado.defineColunas(TPesquisaBeneficiarios::Colunas());

    m_cpfCnpj = campo(this, QStringLiteral("DbcbCPFCNPJ"), 18);
    m_cpfCnpj->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./-]{0,18}")), m_cpfCnpj));
    m_criteriosCpfCnpj = criterios(this, QStringLiteral("CbCriteriosCPFCNPJ"),
                                   {QStringLiteral("Completo"), QStringLiteral("Parte inicial do CPF"),
                                    QStringLiteral("Parte inicial do CNPJ"), QStringLiteral("Somente PF"),
                                    QStringLiteral("Somente PJ")});
    m_nome = campo(this, QStringLiteral("DbcbNome"), 150);
    m_criteriosNome = criterios(this, QStringLiteral("CbCriteriosNome"), {});

    auto *grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("CPF/CNPJ"), this), 0, 0);
    grade->addWidget(m_cpfCnpj, 0, 1);
    grade->addWidget(m_criteriosCpfCnpj, 0, 2);
    grade->addWidget(new QLabel(QStringLiteral("Nome/Nome empresarial"), this), 1, 0);
    grade->addWidget(m_nome, 1, 1);
    grade->addWidget(m_criteriosNome, 1, 2);
    grade->setColumnStretch(1, 1);

    const auto botao = [this](const QString &nome, const QString &legenda, const QString &dica) {
        auto *novo = new TZelmButton(legenda, this);
        novo->setObjectName(nome);
        novo->setToolTip(dica);
        novo->setFocusPolicy(Qt::NoFocus);
        novo->setMinimumSize(90, 26);
        return novo;
    };
    TZelmButton *executar =
        botao(QStringLiteral("TbExecutar"), QStringLiteral("&Executar"),
              QStringLiteral("Executa a pesquisa de acordo com os argumentos informados  (CTRL+J)"));
    TZelmButton *limpar = botao(QStringLiteral("TbLimpar"), QStringLiteral("&Limpar"),
                                QStringLiteral("Limpa os argumentos de pesquisa   (CTRL+H)"));
    m_localizar = botao(QStringLiteral("TbLocalizar"), QStringLiteral("&Posicionar"),
                        QStringLiteral("Posiciona no beneficiário/código selecionado   (CTRL+K)"));
    m_localizarInativo = botao(QStringLiteral("TbLocalizarInativo"), QStringLiteral("Posicionar"), QString());
    // A row is chosen by a double click; "Posicionar" is never offered here.
    m_localizar->setEnabled(false);
    m_localizar->hide();
    m_localizarInativo->setEnabled(false);
    auto *barra = new QHBoxLayout;
    for (TZelmButton *item : {executar, limpar, m_localizar, m_localizarInativo})
        barra->addWidget(item);
    barra->addStretch(1);

    m_modelo = new ModeloTabelaMemoria(m_resultado, this);
    m_modelo->defineTitulo(ColCpfCnpj, QStringLiteral("CPF/CNPJ"));
    m_modelo->defineTitulo(ColNome, QStringLiteral("Nome/Nome empresarial"));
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
    for (int coluna = 0; coluna < m_resultado.quantidadeColunas(); ++coluna)
        m_grade->setColumnHidden(coluna, coluna != ColCpfCnpj && coluna != ColNome);
    const int letra = m_grade->fontMetrics().averageCharWidth();
    m_grade->setColumnWidth(ColCpfCnpj, 20 * letra);
    m_grade->horizontalHeader()->setStretchLastSection(true);

    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(grade);
    coluna->addLayout(barra);
    coluna->addWidget(m_grade, 1);

    connect(executar, &QAbstractButton::clicked, this, &TFrmPesquisarComprovante::TbExecutarClick);
    connect(limpar, &QAbstractButton::clicked, this, &TFrmPesquisarComprovante::TbLimparClick);
    connect(m_grade, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &indice) { Escolhe(indice.row()); });
    const auto atalho = [this](int tecla, void (TFrmPesquisarComprovante::*acao)()) {
        auto *novo = new QShortcut(QKeySequence(Qt::CTRL | tecla), this);
        connect(novo, &QShortcut::activated, this, acao);
    };
    atalho(Qt::Key_J, &TFrmPesquisarComprovante::TbExecutarClick);
    atalho(Qt::Key_H, &TFrmPesquisarComprovante::TbLimparClick);
    for (QWidget *alvo :
         {static_cast<QWidget *>(m_cpfCnpj->lineEdit()), static_cast<QWidget *>(m_nome->lineEdit()),
          static_cast<QWidget *>(m_criteriosCpfCnpj), static_cast<QWidget *>(m_criteriosNome)})
        alvo->installEventFilter(this);
}

TFrmPesquisarComprovante::~TFrmPesquisarComprovante() = default;

void TFrmPesquisarComprovante::Inicia(TZelm &declaracao, const TEscolha &escolha)
{
    m_escolha = escolha;
    m_item = std::make_unique<TBeneficiarioZelm>(&declaracao);
    m_item->SetOpcional(true);
    m_item->Nome().SetOpcional(true);
    m_pesquisa = std::make_unique<TPesquisaBeneficiarios>(declaracao);
}

void TFrmPesquisarComprovante::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (m_criteriosNome->count() == 0)
        m_criteriosNome->addItems(
            {QStringLiteral("Exatamente igual ao Nome/Nome empresarial"),
             QStringLiteral("Igual a parte inicial do Nome/Nome empresarial"),
             QStringLiteral("Primeira palavra igual  ao início do Nome/Nome empresarial"),
             QStringLiteral("Todas as palavras em qualquer parte do Nome/Nome empresarial")});
    HistoricoPesquisa::Carrega(m_cpfCnpj, HistoricoPesquisa::SecaoNi);
    HistoricoPesquisa::Carrega(m_nome, HistoricoPesquisa::SecaoNome);
    TbLimparClick();
    m_grade->setFocus();
}

void TFrmPesquisarComprovante::TbLimparClick()
{
    m_resultado.limpa();
    m_modelo->atualiza();
    m_cpfCnpj->setEditText(QString());
    m_nome->setEditText(QString());
    m_criteriosCpfCnpj->setCurrentIndex(TCriteriosPesquisa::Completo);
    m_criteriosNome->setCurrentIndex(TCriteriosPesquisa::NomeInicial - 1);
}

void TFrmPesquisarComprovante::TbExecutarClick()
{
    if (!m_pesquisa)
        return;
    TCriteriosPesquisa criterios;
    criterios.criterioNi = static_cast<TCriteriosPesquisa::CriterioNi>(m_criteriosCpfCnpj->currentIndex());
    criterios.ni = TNi::RemoveSeparadores(m_cpfCnpj->currentText().trimmed());
    criterios.criterioNome =
        static_cast<TCriteriosPesquisa::CriterioNome>(m_criteriosNome->currentIndex() + 1);
    criterios.nome = m_nome->currentText().trimmed();
    m_resultado.limpa();
    m_modelo->atualiza();
    try {
        if (criterios.criterioNi == TCriteriosPesquisa::Completo && !criterios.ni.isEmpty()) {
            m_item->SetNi(criterios.ni);
            criterios.ni = m_item->GetNi();
        }
        if (criterios.criterioNome == TCriteriosPesquisa::NomeExato && !criterios.nome.isEmpty())
            m_item->Nome().SetTexto(criterios.nome);
    } catch (const TErro &erro) {
        erro.Exibe();
        return;
    }
    HistoricoPesquisa::Guarda(m_cpfCnpj, HistoricoPesquisa::SecaoNi);
    HistoricoPesquisa::Guarda(m_nome, HistoricoPesquisa::SecaoNome);
    bool lido = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        lido = m_pesquisa->ExecutaComprovantes(criterios, m_resultado);
        m_modelo->atualiza();
        QApplication::restoreOverrideCursor();
    }
    if (!lido)
        return;
    if (m_resultado.vazia()) {
        TErro::CreateTipo(NadaEncontrado, QString(), TErro::Aviso, TErro::BotoesOk, ContextoAjuda).Exibe();
        return;
    }
    m_grade->setCurrentIndex(m_modelo->index(0, ColCpfCnpj));
}

void TFrmPesquisarComprovante::Escolhe(int linha)
{
    if (linha < 0 || linha >= m_resultado.quantidadeLinhas() || !m_escolha)
        return;
    m_escolha(m_resultado.valor(linha, ColTipoNi).toString(), m_resultado.valor(linha, ColNumero).toString());
}

bool TFrmPesquisarComprovante::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            TbExecutarClick();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
