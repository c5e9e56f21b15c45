#include "shell/dialogos/FrPesquisarZelm.h"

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
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int32_t ContextoAjuda = 11070;
const QString SecaoNi = QStringLiteral("PesquisasNI");
const QString SecaoNome = QStringLiteral("PesquisasNome");

// Columns of the result, in TPesquisaBeneficiarios::Colunas() order.
enum Coluna : int {
    ColCodigo = 0,
    ColCpfCnpj,
    ColNome,
    ColFonte,
    ColOrigem,
    ColFonteDk,
    ColItemDk,
    ColTipoNi,
    ColNumero,
    ColTipo,
    ColFonteNr,
    QuantidadeColunas
};

// The order a click on each title gives the list.
QStringList ordemDaColuna(int coluna)
{
    switch (coluna) {
    case ColNome:
        return {QStringLiteral("NM_NM_EMPR"), QStringLiteral("TRIB_TRIBU")};
    case ColCpfCnpj:
        return {QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ"), QStringLiteral("TRIB_TRIBU"),
                QStringLiteral("E_FONTE_DK"), QStringLiteral("IN_TIPO")};
    case ColCodigo:
        return {QStringLiteral("TRIB_TRIBU"), QStringLiteral("E_FONTE_DK"), QStringLiteral("IN_TIPO"),
                QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ")};
    case ColOrigem:
        return {QStringLiteral("E_FONTE_DK"), QStringLiteral("IN_TIPO"), QStringLiteral("IN_PF_PJ"),
                QStringLiteral("NR_PF_PJ")};
    case ColFonte:
        return {QStringLiteral("FONTE"),      QStringLiteral("IN_PF_PJ"),   QStringLiteral("NR_PF_PJ"),
                QStringLiteral("TRIB_TRIBU"), QStringLiteral("E_FONTE_DK"), QStringLiteral("IN_TIPO")};
    default:
        return {};
    }
}

uint8_t codigoDoCampo(int fonte, int tipo)
{
    if (fonte == 1)
        return tipo == 0 ? 22 : tipo == 1 ? 57 : tipo == 2 ? 58 : 0;
    return (tipo == 0 || tipo == 1) ? 30 : 0;
}

// Hourglass for the length of a block.
class Ampulheta
{
public:
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta &) = delete;
    Ampulheta &operator=(const Ampulheta &) = delete;
};

QComboBox *criaCampo(QWidget *pai, const QString &nome)
{
    auto *campo = new QComboBox(pai);
    campo->setObjectName(nome);
    campo->setEditable(true);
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

TFrPesquisarZelm::TFrPesquisarZelm(QWidget *pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FrPesquisarZelm"));
    m_resultado.defineColunas(TPesquisaBeneficiarios::Colunas());
    CriaControles();
    LigaAtalhos();
    HabilitaPosicionar(false);
}

TFrPesquisarZelm::~TFrPesquisarZelm() = default;

void TFrPesquisarZelm::CriaControles()
{
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    setPalette(paleta);

    m_cpfCnpj = criaCampo(this, QStringLiteral("DbcbCPFCNPJ"));
    m_cpfCnpj->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,14}")), m_cpfCnpj));
    m_criteriosCpfCnpj = criaCriterios(this, QStringLiteral("CbCriteriosCPFCNPJ"),
                                       {QStringLiteral("Completo"), QStringLiteral("Parte inicial do CPF"),
                                        QStringLiteral("Parte inicial do CNPJ"), QStringLiteral("Somente PF"),
                                        QStringLiteral("Somente PJ")});
    m_nome = criaCampo(this, QStringLiteral("DbcbNome"));
    m_nome->lineEdit()->setMaxLength(150);
    m_criteriosNome =
        criaCriterios(this, QStringLiteral("CbCriteriosNome"),
                      {QStringLiteral("Exatamente igual ao Nome/Nome empresarial"),
                       QStringLiteral("Igual a parte inicial do Nome/Nome empresarial"),
                       QStringLiteral("Primeira palavra igual ao início do Nome/Nome empresarial"),
                       QStringLiteral("Todas as palavras em qualquer parte do Nome/Nome empresarial")});
    m_codigo = criaCampo(this, QStringLiteral("DblcCodRet"));
    m_codigo->lineEdit()->setMaxLength(4);

    auto *criterios = new QGridLayout;
    criterios->addWidget(new QLabel(QStringLiteral("CPF/CNPJ"), this), 0, 0);
    criterios->addWidget(m_cpfCnpj, 0, 1);
    criterios->addWidget(m_criteriosCpfCnpj, 0, 2);
    criterios->addWidget(new QLabel(QStringLiteral("Nome/Nome empresarial"), this), 1, 0);
    criterios->addWidget(m_nome, 1, 1);
    criterios->addWidget(m_criteriosNome, 1, 2);
    m_painelCodigo = new QWidget(this);
    auto *linhaCodigo = new QHBoxLayout(m_painelCodigo);
    linhaCodigo->setContentsMargins(0, 0, 0, 0);
    linhaCodigo->addWidget(new QLabel(QStringLiteral("Código"), m_painelCodigo));
    linhaCodigo->addWidget(m_codigo);
    linhaCodigo->addStretch(1);
    criterios->addWidget(m_painelCodigo, 2, 0, 1, 3);
    criterios->setColumnStretch(1, 1);

    const auto botao = [this](const QString &nome, const QString &caption, const QString &dica) {
        auto *novo = new TZelmButton(caption, this);
        novo->setObjectName(nome);
        novo->setToolTip(dica);
        novo->setFocusPolicy(Qt::NoFocus);
        novo->setMinimumSize(90, 26);
        return novo;
    };
    m_executar = botao(QStringLiteral("TbExecutar"), QStringLiteral("&Executar"),
                       QStringLiteral("Executa a pesquisa de acordo com os argumentos informados  (CTRL+J)"));
    m_limpar = botao(QStringLiteral("TbLimpar"), QStringLiteral("&Limpar"),
                     QStringLiteral("Limpa os argumentos de pesquisa   (CTRL+H)"));
    m_localizar = botao(QStringLiteral("TbLocalizar"), QStringLiteral("&Posicionar"),
                        QStringLiteral("Posiciona no beneficiário/código selecionado   (CTRL+K)"));
    m_localizarInativo = botao(QStringLiteral("TbLocalizarInativo"), QStringLiteral("Posicionar"), QString());
    m_localizarInativo->setEnabled(false);
    auto *barra = new QHBoxLayout;
    for (TZelmButton *item : {m_executar, m_limpar, m_localizar, m_localizarInativo})
        barra->addWidget(item);
    barra->addStretch(1);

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
    m_grade->horizontalHeader()->setSectionsClickable(true);
    QPalette cores = m_grade->palette();
    cores.setColor(QPalette::Base, CoresZelm::LinhaImpar);
    cores.setColor(QPalette::AlternateBase, CoresZelm::LinhaPar);
    cores.setColor(QPalette::Text, CoresZelm::Texto);
    cores.setColor(QPalette::HighlightedText, Qt::black);
    m_grade->setPalette(cores);
    for (int coluna = ColFonteDk; coluna < QuantidadeColunas; ++coluna)
        m_grade->setColumnHidden(coluna, true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criterios);
    layout->addLayout(barra);
    layout->addWidget(m_grade, 1);

    connect(m_executar, &QAbstractButton::clicked, this, &TFrPesquisarZelm::ExecutarClick);
    connect(m_limpar, &QAbstractButton::clicked, this, &TFrPesquisarZelm::TbLimparClick);
    connect(m_localizar, &QAbstractButton::clicked, this, &TFrPesquisarZelm::TbLocalizarClick);
    connect(m_grade, &QAbstractItemView::doubleClicked, this, [this] {
        TbLocalizarClick();
        emit OnGridDblClick();
    });
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrPesquisarZelm::OrdenaPor);
    for (QWidget *campo :
         {static_cast<QWidget *>(m_cpfCnpj->lineEdit()), static_cast<QWidget *>(m_nome->lineEdit()),
          static_cast<QWidget *>(m_criteriosCpfCnpj), static_cast<QWidget *>(m_criteriosNome),
          static_cast<QWidget *>(m_codigo->lineEdit()), static_cast<QWidget *>(m_grade)})
        campo->installEventFilter(this);
}

void TFrPesquisarZelm::LigaAtalhos()
{
    const auto atalho = [this](int tecla, void (TFrPesquisarZelm::*acao)()) {
        auto *novo = new QShortcut(QKeySequence(Qt::CTRL | tecla), this);
        novo->setContext(Qt::WidgetWithChildrenShortcut);
        connect(novo, &QShortcut::activated, this, acao);
    };
    atalho(Qt::Key_J, &TFrPesquisarZelm::ExecutarClick);
    atalho(Qt::Key_H, &TFrPesquisarZelm::TbLimparClick);
    atalho(Qt::Key_K, &TFrPesquisarZelm::TbLocalizarClick);
}

void TFrPesquisarZelm::Inicia(TZelm &Declaracao, const TPosicionarCampoEvent &PosicionarCampo,
                              QWidget *Principal)
{
    m_criteriosNome->setCurrentIndex(TCriteriosPesquisa::NomeInicial - 1);
    m_criteriosCpfCnpj->setCurrentIndex(TCriteriosPesquisa::Completo);
    CarregaHistorico(m_cpfCnpj, SecaoNi);
    CarregaHistorico(m_nome, SecaoNome);
    m_declaracao = &Declaracao;
    m_item = std::make_unique<TBeneficiarioZelm>(&Declaracao);
    m_item->SetOpcional(true);
    m_item->Nome().SetOpcional(true);
    m_posicionarCampo = PosicionarCampo;
    m_principal = Principal;
    m_pesquisa = std::make_unique<TPesquisaBeneficiarios>(Declaracao);
    PreparaColunas();
    m_painelCodigo->setVisible(!m_selBeneficiario);
    m_codigo->clear();
    if (!m_selBeneficiario) {
        m_codigo->addItem(QString());
        for (const TCodigoPesquisa &codigo : m_pesquisa->Codigos(m_tipoPesquisa)) {
            m_codigo->addItem(codigo.codigo);
            m_codigo->setItemData(m_codigo->count() - 1, codigo.descricao, Qt::ToolTipRole);
        }
    }
    m_resultado.limpa();
    m_modelo->atualiza();
    HabilitaPosicionar(false);
}

void TFrPesquisarZelm::Encerra()
{
    m_declaracao = nullptr;
    m_posicionarCampo = nullptr;
    m_principal = nullptr;
    m_pesquisa.reset();
    m_item.reset();
    HabilitaPosicionar(false);
}

void TFrPesquisarZelm::PreparaColunas()
{
    m_modelo->defineTitulo(ColCodigo, QStringLiteral("Código"));
    m_modelo->defineTitulo(ColCpfCnpj, QStringLiteral("CPF/CNPJ"));
    m_modelo->defineTitulo(ColNome, QStringLiteral("Nome/Nome empresarial"));
    m_modelo->defineTitulo(ColOrigem, QStringLiteral("Origem"));
    m_modelo->defineTitulo(ColFonte, m_tipoPesquisa == 3   ? QStringLiteral("Fonte pagadora/Processo")
                                     : m_tipoPesquisa == 1 ? QStringLiteral("Processo")
                                                           : QStringLiteral("Fonte pagadora"));
    m_grade->setColumnHidden(ColOrigem, m_selBeneficiario || m_tipoPesquisa != 3);
    m_grade->setColumnHidden(ColCodigo, m_selBeneficiario);
    m_grade->setColumnHidden(ColFonte, m_selBeneficiario);
    const int letra = m_grade->fontMetrics().averageCharWidth();
    const int larguraNome = m_selBeneficiario ? 72 : m_tipoPesquisa == 3 ? 60 : 71;
    m_grade->setColumnWidth(ColCodigo, 6 * letra);
    m_grade->setColumnWidth(ColCpfCnpj, 20 * letra);
    m_grade->setColumnWidth(ColNome, larguraNome * letra);
    m_grade->setColumnWidth(ColFonte, 22 * letra);
    m_grade->setColumnWidth(ColOrigem, 9 * letra);
}

void TFrPesquisarZelm::HabilitaPosicionar(bool habilitar)
{
    const bool mostra = !m_selBeneficiario;
    m_localizar->setEnabled(habilitar);
    m_localizar->setVisible(mostra && habilitar);
    m_localizarInativo->setVisible(mostra && !habilitar);
}

void TFrPesquisarZelm::ExecutarClick()
{
    if (m_declaracao == nullptr)
        return;
    TCriteriosPesquisa criterios;
    criterios.tipoPesquisa = m_tipoPesquisa;
    criterios.criterioNi = static_cast<TCriteriosPesquisa::CriterioNi>(m_criteriosCpfCnpj->currentIndex());
    criterios.ni = TNi::RemoveSeparadores(m_cpfCnpj->currentText().trimmed());
    criterios.criterioNome =
        static_cast<TCriteriosPesquisa::CriterioNome>(m_criteriosNome->currentIndex() + 1);
    criterios.nome = m_nome->currentText().trimmed();
    criterios.codigo = m_selBeneficiario ? QString() : m_codigo->currentText().trimmed();
    m_resultado.limpa();
    m_modelo->atualiza();
    HabilitaPosicionar(false);
    try {
        // A complete number or an exact name must be valid as the editor
        // would take it.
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
    GuardaHistorico(m_cpfCnpj, SecaoNi);
    GuardaHistorico(m_nome, SecaoNome);

    bool achou = false;
    {
        Ampulheta ampulheta;
        if (!m_pesquisa->Executa(criterios, m_resultado))
            return;
        achou = !m_resultado.vazia();
        if (achou)
            m_resultado.ordena(ordemDaColuna(ColCodigo));
        m_modelo->atualiza();
    }
    if (!achou) {
        TErro::CreateTipo(295, QString(), TErro::Aviso, TErro::BotoesOk, ContextoAjuda).Exibe();
        return;
    }
    HabilitaPosicionar(true);
    m_grade->setCurrentIndex(m_modelo->index(0, ColCpfCnpj));
}

void TFrPesquisarZelm::TbLimparClick()
{
    m_codigo->setCurrentIndex(-1);
    m_codigo->setEditText(QString());
    m_cpfCnpj->setEditText(QString());
    m_nome->setEditText(QString());
    m_resultado.limpa();
    m_modelo->atualiza();
    HabilitaPosicionar(false);
}

void TFrPesquisarZelm::TbLocalizarClick()
{
    if (m_selBeneficiario || !m_localizar->isEnabled() || m_resultado.vazia() || !m_posicionarCampo)
        return;
    const int linha = std::max(m_grade->currentIndex().row(), 0);
    const auto valor = [this, linha](int coluna) { return m_resultado.valor(linha, coluna); };
    const int fonte = valor(ColFonteDk).toInt();
    const int tipo = valor(ColTipo).toInt();
    const int item = valor(ColItemDk).toInt();
    const QPointer<QWidget> ativo = QApplication::focusWidget();
    // The callback may end this frame's window: copy it first.
    const TPosicionarCampoEvent posicionar = m_posicionarCampo;
    {
        Ampulheta ampulheta;
        // The income-statement page follows the beneficiary.
        posicionar(QString::number(fonte), valor(ColCpfCnpj).toString(), 0);
        if (fonte > 0) {
            const uint8_t codigo = codigoDoCampo(fonte, tipo);
            if (codigo == 57 || codigo == 58)
                posicionar(QString::number(item), QStringLiteral("-1"), codigo);
            else
                posicionar(QString::number(fonte), QString::number(item), codigo);
        }
    }
    if (!ativo.isNull() && ativo->isVisible() && ativo->isEnabled())
        ativo->setFocus();
}

QString TFrPesquisarZelm::CpfCnpjSelecionado() const
{
    const int linha = m_grade->currentIndex().row();
    return linha < 0 ? QString() : m_resultado.valor(linha, ColCpfCnpj).toString();
}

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
            if (texto.size() == 11 || texto.size() == 14)
                m_cpfCnpj->setEditText(TNi::FormataNi(texto));
        }
    }
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (objeto == m_grade)
                TbLocalizarClick();
            else
                ExecutarClick();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TFrPesquisarZelm::CarregaHistorico(QComboBox *campo, const QString &secao)
{
    CarregaHistoricoPesquisa(campo, secao);
}

void TFrPesquisarZelm::GuardaHistorico(QComboBox *campo, const QString &secao)
{
    GuardaHistoricoPesquisa(campo, secao);
}
