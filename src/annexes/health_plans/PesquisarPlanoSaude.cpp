/*
 * Two search dialogs over an in-memory list share one base. A derived constructor creates the
 * criterion edits and hands them to Monta, and its Executa goes through ExecutaSobre, which stores
 * the list, the callback and the go-to texts before running the dialog modally. A search turns the
 * filled criteria into prefix tests, shows the rows that pass through the virtual TextosLinha and
 * notes in m_achadas where each came from. Choosing a row closes the dialog and gives that row's
 * Id to the callback.
 */
#include "annexes/health_plans/PesquisarPlanoSaude.h"

#include "annexes/health_plans/MensagensPlanoSaude.h"
#include "domain/valores/Ni.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/controles/CoresZelm.h"
#include "shell/mensagens/RoteiroJanela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr uint16_t NadaEncontrado = 295;
constexpr int ContextoAjuda = 11070;

// Only digits (and Enter, backspace) reach the registration criterion.
class TSomenteDigitos : public QObject
{
public:
    using QObject::QObject;
    // Returning true swallows the key. Keys without text, such as the arrows, and control
    // characters such as Backspace pass, because only a printable first character that is not a
    // digit is stopped: "7" goes through, "a" and "-" do not.
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const QString texto = static_cast<QKeyEvent *>(evento)->text();
        return !texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isDigit();
    }
};

// A limit of zero or less leaves the maximum length of QLineEdit as it is. The caller still has to
// set the accessible name, which Monta shows as the label.
QLineEdit *NovoCriterio(const QString &nome, int limite, QWidget *pai)
{
    auto *edit = new QLineEdit(pai);
    edit->setObjectName(nome);
    if (limite > 0)
        edit->setMaxLength(limite);
    return edit;
}

} // namespace

// Sets only the look of the window. The widgets wait for Monta, which the derived constructor
// calls once its edits exist.
TPesquisaPlanoSaude::TPesquisaPlanoSaude(const QString &titulo, QWidget *pai) : QDialog(pai)
{
    setWindowTitle(titulo);
    setProperty("contextoAjuda", ContextoAjuda);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    setPalette(paleta);
    setFont(QFont(QStringLiteral("Arial"), 9));
}

// Must run once, before ExecutaSobre, since the three actions use the grid and buttons created
// here. The titles fix the number of grid columns, and TextosLinha has to return its texts in the
// same order. The list of widths may be shorter than the titles: the columns left out keep the
// default width, and the last one stretches.
void TPesquisaPlanoSaude::Monta(const QList<Criterio> &criterios, const QStringList &titulos,
                                const QList<int> &larguras)
{
    m_criterios = criterios;
    auto *principal = new QVBoxLayout(this);
    auto *grade = new QGridLayout();
    for (int i = 0; i < criterios.size(); ++i) {
        grade->addWidget(new QLabel(criterios[i].edit->accessibleName(), this), 0, i);
        grade->addWidget(criterios[i].edit, 1, i);
    }
    principal->addLayout(grade);

    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel6"));
    auto *botoes = new QHBoxLayout(painel);
    botoes->setContentsMargins(0, 0, 0, 0);
    m_btnExecutar = new TBotaoPainel(QStringLiteral("&Executar"), painel);
    m_btnExecutar->setObjectName(QStringLiteral("btnTbExecutar"));
    m_btnExecutar->setToolTip(
        QStringLiteral("Executa a pesquisa de acordo com os argumentos informados  (CTRL+J)"));
    m_btnLimpar = new TBotaoPainel(QStringLiteral("&Limpar"), painel);
    m_btnLimpar->setObjectName(QStringLiteral("btnTbLimpar"));
    m_btnLimpar->setToolTip(QStringLiteral("Limpa os argumentos de pesquisa   (CTRL+H)"));
    m_btnLocalizar = new TBotaoPainel(QStringLiteral("&Posicionar"), painel);
    m_btnLocalizar->setObjectName(QStringLiteral("btnTbLocalizar"));
    m_btnLocalizar->setToolTip(QStringLiteral("Posiciona no beneficiário/código selecionado   (CTRL+K)"));
    // Stays off until a search finds a row; Executar and Limpar keep it in step with m_achadas.
    m_btnLocalizar->setEnabled(false);
    botoes->addWidget(m_btnExecutar);
    botoes->addWidget(m_btnLimpar);
    botoes->addWidget(m_btnLocalizar);
    botoes->addStretch();
    principal->addWidget(painel);

    m_grade = new QTableWidget(0, static_cast<int>(titulos.size()), this);
    m_grade->setObjectName(QStringLiteral("grdDbgPS"));
    m_grade->setHorizontalHeaderLabels(titulos);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setAlternatingRowColors(true);
    m_grade->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: %1; background: %2; }")
                               .arg(CoresZelm::LinhaPar.name(), CoresZelm::LinhaImpar.name()));
    m_grade->verticalHeader()->setVisible(false);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < larguras.size(); ++i)
        m_grade->setColumnWidth(i, larguras[i]);
    principal->addWidget(m_grade, 1);
    resize(640, 420);

    for (const Criterio &criterio : criterios)
        connect(criterio.edit, &QLineEdit::returnPressed, this, [this] { Executar(); });
    connect(m_btnExecutar, &QAbstractButton::clicked, this, [this] { Executar(); });
    connect(m_btnLimpar, &QAbstractButton::clicked, this, [this] { Limpar(); });
    connect(m_btnLocalizar, &QAbstractButton::clicked, this, [this] { Localizar(); });
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] { Localizar(); });
}

// Keeps a pointer to the caller's list, not a copy, so the list must live and keep its row order
// until exec returns: m_achadas holds row numbers into it.
int TPesquisaPlanoSaude::ExecutaSobre(const TabelaMemoria &lista, TPosicionaPlanoSaude posiciona,
                                      const QString &codigo, const QString &campo)
{
    m_lista = &lista;
    m_posiciona = std::move(posiciona);
    m_codigo = codigo;
    m_campo = campo;
    TRoteiroJanela<TPesquisaPlanoSaude>::Agenda(this);
    return exec();
}

void TPesquisaPlanoSaude::Executar()
{
    m_achadas.clear();
    m_grade->setRowCount(0);
    // Column and prefix are worked out once, before the rows are scanned. An empty criterion adds
    // no test, so a search with nothing typed shows the whole list.
    QList<std::pair<int, QString>> testes;
    for (const Criterio &criterio : m_criterios) {
        const QString texto = criterio.edit->text();
        if (!texto.isEmpty())
            testes.append({m_lista->indiceColuna(criterio.coluna), criterio.prefixo(texto)});
    }
    for (int linha = 0; linha < m_lista->quantidadeLinhas(); ++linha) {
        bool aceita = true;
        // The tests add up: a row is accepted only if each of them holds.
        for (const auto &[coluna, prefixo] : testes)
            aceita =
                aceita && m_lista->valor(linha, coluna).toString().startsWith(prefixo, Qt::CaseSensitive);
        if (!aceita)
            continue;
        // Grid row n shows list row m_achadas[n]. If list rows 2 and 5 match, grid row 1 leads to
        // list row 5. Sorting the grid on its own would break this link.
        m_achadas.append(linha);
        const QStringList textos = TextosLinha(*m_lista, linha);
        const int destino = m_grade->rowCount();
        m_grade->insertRow(destino);
        for (int coluna = 0; coluna < textos.size(); ++coluna)
            m_grade->setItem(destino, coluna, new QTableWidgetItem(textos[coluna]));
    }
    // Selecting the first match also makes it the current row, so "&Posicionar" works at once.
    m_btnLocalizar->setEnabled(!m_achadas.isEmpty());
    if (m_achadas.isEmpty())
        MensagensPlanoSaude::Aviso(NadaEncontrado);
    else
        m_grade->selectRow(0);
}

// Criteria, results and button are cleared together, so that m_achadas does not speak of rows no
// longer shown. The list itself is untouched.
void TPesquisaPlanoSaude::Limpar()
{
    for (const Criterio &criterio : m_criterios)
        criterio.edit->clear();
    m_achadas.clear();
    m_grade->setRowCount(0);
    m_btnLocalizar->setEnabled(false);
}

void TPesquisaPlanoSaude::Localizar()
{
    // The current row is -1 when the grid has none, for instance after Limpar.
    const int linha = m_grade->currentRow();
    if (linha < 0 || linha >= m_achadas.size())
        return;
    // The Id is read first, then the dialog is hidden, then the callback runs. The callback thus
    // acts with the dialog out of the way, but before exec has returned to the caller.
    const QString id = m_lista->valor(m_achadas[linha], QStringLiteral("Id")).toString();
    accept();
    if (m_posiciona)
        m_posiciona(id, m_codigo, m_campo);
}

// Operators ------------------------------------------------------------------

TfrmPesquisarPlanoSaude::TfrmPesquisarPlanoSaude(QWidget *pai)
    : TPesquisaPlanoSaude(QStringLiteral("Pesquisar plano privado de assistência à saúde"), pai)
{
    setObjectName(QStringLiteral("frmPesquisarPlanoSaude"));
    QLineEdit *cnpj = NovoCriterio(QStringLiteral("isfCNPJ"), 14, this);
    cnpj->setAccessibleName(QStringLiteral("CNPJ"));
    QLineEdit *ans = NovoCriterio(QStringLiteral("isfANS"), 6, this);
    ans->setAccessibleName(QStringLiteral("Registro ANS"));
    // The edit owns the filter. A hyphen cannot be typed here; the criterion's prefix below puts
    // it in.
    ans->installEventFilter(new TSomenteDigitos(ans));
    QLineEdit *nome = NovoCriterio(QStringLiteral("isfNome"), 150, this);
    nome->setAccessibleName(QStringLiteral("Nome empresarial"));
    // Up to 14 characters of CNPJ can be typed, but the list holds it without its check digits, so
    // only the first 12 are compared. Two widths are given for three columns because the name
    // takes the rest.
    Monta({{QStringLiteral("CNPJ"), cnpj, [](const QString &texto) { return texto.left(12); }},
           {QStringLiteral("RegistroAns"), ans,
            [](const QString &texto) {
                // The list writes the registration with a hyphen before the sixth digit. A full
                // "123456" is therefore looked up as "12345-6", while a shorter "1234" already
                // works as a prefix.
                return texto.size() < 6 ? texto : QString(texto.left(5) + u'-' + texto.mid(5, 1));
            }},
           {QStringLiteral("Nome"), nome, [](const QString &texto) { return texto; }}},
          {QStringLiteral("  CNPJ"), QStringLiteral("Registro ANS"), QStringLiteral(" Nome empresarial")},
          {150, 100});
}

int TfrmPesquisarPlanoSaude::Executa(const TabelaMemoria &operadoras, TPosicionaPlanoSaude posiciona)
{
    return ExecutaSobre(operadoras, std::move(posiciona), QStringLiteral("54"), QStringLiteral("cnpj"));
}

QStringList TfrmPesquisarPlanoSaude::TextosLinha(const TabelaMemoria &lista, int linha) const
{
    // The check digits are computed and joined to the base, so that the grid shows the complete
    // number.
    const QString base = lista.valor(linha, QStringLiteral("CNPJ")).toString();
    return {TNi::FormataNi(base + TNi::CalculaDigitosNi(base)),
            lista.valor(linha, QStringLiteral("RegistroAns")).toString(),
            lista.valor(linha, QStringLiteral("Nome")).toString()};
}

// Holders --------------------------------------------------------------------

TfrmPesquisarPlanoSaudeTitular::TfrmPesquisarPlanoSaudeTitular(QWidget *pai)
    : TPesquisaPlanoSaude(QStringLiteral("Pesquisar titular de plano privado de assistência à saúde"), pai)
{
    setObjectName(QStringLiteral("frmPesquisarPlanoSaudeTitular"));
    QLineEdit *cpf = NovoCriterio(QStringLiteral("isfCPF"), 11, this);
    cpf->setAccessibleName(QStringLiteral("CPF"));
    QLineEdit *nome = NovoCriterio(QStringLiteral("isfNome"), 60, this);
    nome->setAccessibleName(QStringLiteral("Nome"));
    // Only the first nine digits of the CPF are compared: "12345678901" looks for values that
    // start with "123456789".
    Monta({{QStringLiteral("CPF"), cpf, [](const QString &texto) { return texto.left(9); }},
           {QStringLiteral("Nome"), nome, [](const QString &texto) { return texto; }}},
          {QStringLiteral("  CPF"), QStringLiteral(" Nome")}, {160});
}

int TfrmPesquisarPlanoSaudeTitular::Executa(const TabelaMemoria &titulares, int32_t idOperadora,
                                            TPosicionaPlanoSaude posiciona)
{
    // Id 0 stands for no operator: the caller gets Rejected, the dialog does not open and the
    // callback is not called.
    if (idOperadora == 0)
        return QDialog::Rejected;
    return ExecutaSobre(titulares, std::move(posiciona), QStringLiteral("55"), QStringLiteral("cpf"));
}

QStringList TfrmPesquisarPlanoSaudeTitular::TextosLinha(const TabelaMemoria &lista, int linha) const
{
    // Unlike the CNPJ of the operators, the CPF is formatted just as the list holds it, with no
    // digits added.
    return {TNi::FormataNi(lista.valor(linha, QStringLiteral("CPF")).toString()),
            lista.valor(linha, QStringLiteral("Nome")).toString()};
}
