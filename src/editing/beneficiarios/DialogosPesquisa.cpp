/*
 * Runs the two modal searches, over court processes and over investment funds, that let the user
 * pick a source and have the caller move to it. The base dialog owns the buttons, the grid and its
 * model; a derived dialog fills the criteria panel, sets the grid's columns and resets the
 * criteria in its own constructor. A run empties the grid and calls the derived Pesquisa, which
 * turns the combos into option numbers and filters and adds a row for each match TColecaoAnexo
 * reports. The source key rides in the row's first cell until a pick reads it back and passes it
 * to the caller's function.
 */
#include "editing/beneficiarios/DialogosPesquisa.h"

#include "domain/declaracao/AnexoFC.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "shell/controles/CoresZelm.h"
#include "shell/dialogos/DelegadoSelecao.h"
#include "store/ColecaoAnexo.h"
#include "store/ColecoesZelm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Number of the message shown when a search adds no row.
constexpr uint16_t NenhumRegistro = 295;
constexpr int32_t Contexto = 11070;
// Sent in place of a combo index when the criterion's text is empty. Real choices start at 0, so
// -1 cannot be mistaken for one.
constexpr int SemOpcao = -1;
// The lawyer's number has its own mark for "not given": 0 is taken there by a text of some other
// length, 1 and 2 by the two full lengths.
constexpr int SemNiAdvogado = 255;

// lineEdit() is null on a combo that is not editable, so a caller that goes on to set a maximum
// length must pass editavel as true.
QComboBox *combo(const char *nome, QWidget *pai, const QStringList &itens = {}, bool editavel = false)
{
    auto *caixa = new QComboBox(pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->addItems(itens);
    caixa->setEditable(editavel);
    // Without NoInsert, Enter in the edit would add the typed text to the combo's list.
    if (editavel)
        caixa->setInsertPolicy(QComboBox::NoInsert);
    return caixa;
}

// Letters a-z become capitals; nothing else changes.
QString maiusculasAscii(const QString &texto)
{
    // Works on a copy. The distance between the cases is 32, so 'b' (98) becomes 'B' (66), while
    // an accented letter falls outside a-z and stays: "José" gives "JOSé".
    QString resultado = texto;
    for (QChar &c : resultado)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return resultado;
}

// The search hands numbers over without their check digits, so they are computed from the base and
// appended before formatting: type "1" is a CPF (9 digits plus 2), type "2" a CNPJ (12 plus 2).
// With another type the base is returned as it came.
QString comDigitos(const QString &tipo, const QString &base)
{
    if (tipo == u"1")
        return TNi::FormataCpf(base + TNi::CalculaDigitosCpf(base));
    if (tipo == u"2")
        return TNi::FormataCnpj(base + TNi::CalculaDigitosCnpj(base));
    return base;
}
} // namespace

// Neither Pesquisa nor LimpaCriterios may be called from here: they are pure virtual, and the
// derived part of the object does not exist yet. The derived constructors call LimpaCriterios
// themselves, once their combos are made.
TPesquisaFonte::TPesquisaFonte(QWidget *pai, TZelm &declaracao, TPosicionaFonte posiciona)
    : QDialog(pai), m_declaracao(declaracao), m_posiciona(std::move(posiciona))
{
    setProperty("contextoAjuda", Contexto);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    setPalette(paleta);
    auto *coluna = new QVBoxLayout(this);
    // Left empty on purpose of the frame: the derived constructor puts its own grid layout on this
    // panel through Criterios().
    m_criterios = new QWidget(this);
    m_criterios->setObjectName(QStringLiteral("pnlCriterios"));
    coluna->addWidget(m_criterios);
    auto *botoes = new QHBoxLayout;
    auto *executar = new QPushButton(QStringLiteral("&Executar"), this);
    executar->setObjectName(QStringLiteral("btnTbExecutar"));
    executar->setToolTip(
        QStringLiteral("Executa a pesquisa de acordo com os argumentos informados  (CTRL+J)"));
    auto *limpar = new QPushButton(QStringLiteral("&Limpar"), this);
    limpar->setObjectName(QStringLiteral("btnTbLimpar"));
    limpar->setToolTip(QStringLiteral("Limpa os argumentos de pesquisa   (CTRL+H)"));
    m_btnPosicionar = new QPushButton(QStringLiteral("&Posicionar"), this);
    m_btnPosicionar->setObjectName(QStringLiteral("btnPosicionar"));
    m_btnPosicionar->setToolTip(QStringLiteral("Posiciona no beneficiário/código selecionado   (CTRL+K)"));
    // A disabled twin of the button above. HabilitaPosicionar shows one of the two and hides the
    // other, so the row keeps a "Posicionar" in place whether or not there is something to pick.
    m_btnPosicionarInativo = new QPushButton(QStringLiteral("Posicionar"), this);
    m_btnPosicionarInativo->setObjectName(QStringLiteral("btnPosicionarInativo"));
    m_btnPosicionarInativo->setEnabled(false);
    for (QPushButton *botao : {executar, limpar, m_btnPosicionar, m_btnPosicionarInativo}) {
        // A dialog's push buttons are auto-default unless told otherwise, and Enter typed in a
        // criterion would then press one of them.
        botao->setAutoDefault(false);
        botoes->addWidget(botao);
    }
    botoes->addStretch();
    coluna->addLayout(botoes);
    connect(executar, &QPushButton::clicked, this, [this] { btnTbExecutarClick(); });
    connect(limpar, &QPushButton::clicked, this, [this] { btnTbLimparClick(); });
    connect(m_btnPosicionar, &QPushButton::clicked, this, [this] { btnPosicionarClick(); });
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+J")), this), &QShortcut::activated, this,
            [this] { btnTbExecutarClick(); });
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+H")), this), &QShortcut::activated, this,
            [this] { btnTbLimparClick(); });
    // The shortcut does not depend on the button being visible or enabled, which is why
    // btnPosicionarClick checks PodePosicionar again for itself.
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), this), &QShortcut::activated, this,
            [this] { btnPosicionarClick(); });
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("grdResultado"));
    // With editing off, a double click on a cell opens no editor and is free to serve as the pick
    // connected below.
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->verticalHeader()->hide();
    m_grade->setAlternatingRowColors(true);
    // The view does not take ownership of a delegate, so the grid is made its parent as well.
    m_grade->setItemDelegate(new TDelegadoSelecao(m_grade));
    paleta = m_grade->palette();
    paleta.setColor(QPalette::Base, CoresZelm::LinhaImpar);
    paleta.setColor(QPalette::AlternateBase, CoresZelm::LinhaPar);
    paleta.setColor(QPalette::Text, CoresZelm::Texto);
    m_grade->setPalette(paleta);
    m_resultado = new QStandardItemModel(this);
    m_grade->setModel(m_resultado);
    coluna->addWidget(m_grade, 1);
    connect(m_grade, &QTableView::doubleClicked, this, [this] { btnPosicionarClick(); });
    // There is no result yet, so the dialog opens with the disabled twin showing.
    HabilitaPosicionar(false);
    resize(720, 420);
}

// The titles go in first because they give the model its columns, and a width set on a column that
// does not exist is lost. larguras may be one shorter than titulos: the last column takes whatever
// room remains.
void TPesquisaFonte::CriaGrade(const QStringList &titulos, const QList<int> &larguras)
{
    m_resultado->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < larguras.size(); ++i)
        m_grade->setColumnWidth(i, larguras.at(i));
    m_grade->horizontalHeader()->setStretchLastSection(true);
}

// valores must hold at least one text, since the key is attached to the first item. The model
// takes ownership of the items with appendRow.
void TPesquisaFonte::AdicionaLinha(int32_t chave, const QStringList &valores)
{
    QList<QStandardItem *> linha;
    for (const QString &valor : valores)
        linha.append(new QStandardItem(valor));
    // btnPosicionarClick reads the key from this same cell and role; the two must change together.
    linha.first()->setData(chave, Qt::UserRole);
    m_resultado->appendRow(linha);
}

void TPesquisaFonte::HabilitaPosicionar(bool habilitar)
{
    m_btnPosicionar->setEnabled(habilitar);
    m_btnPosicionar->setVisible(habilitar);
    m_btnPosicionarInativo->setVisible(!habilitar);
}

// The enabled state of the active button is the record that the last search found something; no
// separate flag is kept.
bool TPesquisaFonte::PodePosicionar() const
{
    return m_btnPosicionar->isEnabled();
}

void TPesquisaFonte::btnTbExecutarClick()
{
    // Removing the rows, rather than clearing the model, keeps the column titles and their widths
    // for the next result.
    m_resultado->removeRows(0, m_resultado->rowCount());
    const int linhas = Pesquisa();
    HabilitaPosicionar(linhas > 0);
    if (linhas == 0) {
        MostraMensagem(TErro::FormataMensagem(NenhumRegistro, QString()), TErro::Aviso, TErro::BotoesOk, 0);
        return;
    }
    // Selecting the first row also makes it current, so "Posicionar" and Ctrl+K work at once
    // without a click in the grid.
    m_grade->selectRow(0);
}

void TPesquisaFonte::btnTbLimparClick()
{
    m_resultado->removeRows(0, m_resultado->rowCount());
    LimpaCriterios();
    HabilitaPosicionar(false);
}

// Shared by the button, Ctrl+K and the double click. Nothing happens when the last search was
// empty or cleared, when no row is current, or when the caller gave no function.
void TPesquisaFonte::btnPosicionarClick()
{
    const QModelIndex atual = m_grade->currentIndex();
    if (!PodePosicionar() || !atual.isValid() || !m_posiciona)
        return;
    // The current cell may be in another column, so the row is taken from it and the key read from
    // column 0.
    m_posiciona(m_resultado->item(atual.row(), 0)->data(Qt::UserRole).toInt());
}

TfrmPesquisarProcesso::TfrmPesquisarProcesso(QWidget *pai, TZelm &declaracao, TPosicionaFonte posiciona)
    : TPesquisaFonte(pai, declaracao, std::move(posiciona))
{
    setObjectName(QStringLiteral("frmPesquisarProcesso"));
    setWindowTitle(QStringLiteral("Pesquisar justiça do trabalho/federal/estadual/Distrito Federal"));
    auto *grade = new QGridLayout(Criterios());
    const QStringList ni = {QStringLiteral("Completo"), QStringLiteral("Parte inicial do CPF"),
                            QStringLiteral("Parte inicial do CNPJ"), QStringLiteral("Somente PF"),
                            QStringLiteral("Somente PJ")};
    m_cbbNrProcesso = combo("cbbNrProcesso", Criterios(), {}, true);
    m_cbbNrProcesso->lineEdit()->setMaxLength(20);
    m_cbbOpcaoFiltroNProcesso =
        combo("cbbOpcaoFiltroNProcesso", Criterios(),
              {QStringLiteral("Completo"), QStringLiteral("Parte inicial do Número do Processo")});
    m_cmbTipoProcesso = combo(
        "cmbTipoProcesso", Criterios(),
        {QStringLiteral("Federal"), QStringLiteral("Trabalho"), QStringLiteral("Estadual/Distrito Federal")});
    m_cbbCPFCNPJAdv = combo("cbbCPFCNPJAdv", Criterios(), {}, true);
    m_cbbCPFCNPJAdv->lineEdit()->setMaxLength(14);
    m_cbbOpcaoFiltroCPFCNPJAdv = combo("cbbOpcaoFiltroCPFCNPJAdv", Criterios(), ni);
    m_cbbNomeAdv = combo("cbbNomeAdv", Criterios(), {}, true);
    m_cbbNomeAdv->lineEdit()->setMaxLength(150);
    m_cbbOpcaoFiltroNomeAdv =
        combo("cbbOpcaoFiltroNomeAdv", Criterios(),
              {QStringLiteral("Exatamente igual ao Nome/Nome empresarial"),
               QStringLiteral("Igual a parte inicial do Nome/Nome empresarial"),
               QStringLiteral("Todas as palavras em qualquer parte do Nome/Nome empresarial")});
    grade->addWidget(new QLabel(QStringLiteral("Nº Processo"), Criterios()), 0, 0);
    grade->addWidget(m_cbbNrProcesso, 1, 0);
    grade->addWidget(m_cbbOpcaoFiltroNProcesso, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Justiça"), Criterios()), 0, 2);
    grade->addWidget(m_cmbTipoProcesso, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("CPF/CNPJ"), Criterios()), 2, 0);
    grade->addWidget(m_cbbCPFCNPJAdv, 3, 0);
    grade->addWidget(m_cbbOpcaoFiltroCPFCNPJAdv, 3, 1);
    grade->addWidget(new QLabel(QStringLiteral("Advogado/Escritório de advocacia"), Criterios()), 4, 0);
    grade->addWidget(m_cbbNomeAdv, 5, 0, 1, 2);
    grade->addWidget(m_cbbOpcaoFiltroNomeAdv, 5, 2);
    // Four titles and three widths: the name column stretches over the rest.
    CriaGrade({QStringLiteral("Nº Processo"), QStringLiteral("Justiça"), QStringLiteral("CPF/CNPJ"),
               QStringLiteral("Nome")},
              {190, 170, 140});
    // The combos must all exist by now. The class is final, so the virtual call made in its
    // constructor reaches the version below.
    LimpaCriterios();
}

void TfrmPesquisarProcesso::LimpaCriterios()
{
    m_cbbNrProcesso->setEditText(QString());
    m_cbbOpcaoFiltroNProcesso->setCurrentIndex(0);
    // No court chosen, which Pesquisa turns into type 0.
    m_cmbTipoProcesso->setCurrentIndex(-1);
    m_cbbCPFCNPJAdv->setEditText(QString());
    m_cbbOpcaoFiltroCPFCNPJAdv->setCurrentIndex(0);
    m_cbbNomeAdv->setEditText(QString());
    // The name starts on the second choice, the match on its initial part; the other filters start
    // on "Completo".
    m_cbbOpcaoFiltroNomeAdv->setCurrentIndex(1);
}

int TfrmPesquisarProcesso::Pesquisa()
{
    const QString numero = m_cbbNrProcesso->currentText();
    const QString niAdvogado = m_cbbCPFCNPJAdv->currentText();
    const QString nome = m_cbbNomeAdv->currentText();
    const int opcaoNumero = numero.isEmpty() ? SemOpcao : m_cbbOpcaoFiltroNProcesso->currentIndex();
    // The length of the typed text decides: 11 characters give 1 (CPF), 14 give 2 (CNPJ), another
    // length 0, and an empty text 255.
    const int opcaoNi = niAdvogado.isEmpty()      ? SemNiAdvogado
                        : niAdvogado.size() == 11 ? 1
                        : niAdvogado.size() == 14 ? 2
                                                  : 0;
    // The check digits are cut off, as the search works on the base: "12345678901" gives option 1
    // and the filter "123456789". comDigitos puts the digits back for the grid.
    const QString filtroNi = opcaoNi == 1   ? niAdvogado.left(9)
                             : opcaoNi == 2 ? niAdvogado.left(12)
                                            : QString();
    const int opcaoNome = nome.isEmpty() ? SemOpcao : m_cbbOpcaoFiltroNomeAdv->currentIndex();
    const QString filtroNome = maiusculasAscii(nome);
    // Combo index to stored court type: Federal 0 becomes 1, Trabalho 2, Estadual/Distrito Federal
    // 3, and no choice (-1) becomes 0. The callback below maps the numbers back to names.
    const int tipo = m_cmbTipoProcesso->currentIndex() + 1;
    // The order differs from the call below: the type stands fifth here, before the two filters,
    // and last there.
    m_parametros = {opcaoNumero, opcaoNi, opcaoNome, numero, tipo, filtroNi, filtroNome};
    int linhas = 0;
    TColecaoAnexo fontes(m_declaracao, TColecoesZelm::De(m_declaracao), TAnexoFC::TipoProcesso);
    // The callback holds linhas by reference and the count is returned right after, so the rows
    // must be reported before this call returns.
    fontes.PesquisaProcessos(
        opcaoNumero, opcaoNi, opcaoNome, numero, filtroNi, filtroNome, tipo,
        [this, &linhas](int32_t chave, const QString &numeroProcesso, int32_t tipoProcesso,
                        const QString &tipoAdvogado, const QString &ni, const QString &nomeAdv) {
            // A type other than 1 or 2 is shown as "Estadual/Distrito Federal".
            const QString justica = tipoProcesso == 1   ? QStringLiteral("Federal")
                                    : tipoProcesso == 2 ? QStringLiteral("Trabalho")
                                                        : QStringLiteral("Estadual/Distrito Federal");
            AdicionaLinha(chave, {numeroProcesso, justica, comDigitos(tipoAdvogado, ni), nomeAdv});
            ++linhas;
        });
    return linhas;
}

// The dialog lives on the stack and exec returns once it is closed, so posiciona may run several
// times inside the modal loop before the caller gets control back.
void TfrmPesquisarProcesso::Executa(QWidget *pai, TZelm &declaracao, const TPosicionaFonte &posiciona)
{
    TfrmPesquisarProcesso janela(pai, declaracao, posiciona);
    janela.exec();
}

TfrmPesquisarFundo::TfrmPesquisarFundo(QWidget *pai, TZelm &declaracao, TPosicionaFonte posiciona)
    : TPesquisaFonte(pai, declaracao, std::move(posiciona))
{
    setObjectName(QStringLiteral("frmPesquisarFundo"));
    setWindowTitle(QStringLiteral("Pesquisar fundo ou clube de investimento"));
    auto *grade = new QGridLayout(Criterios());
    m_cbbCNPJ = combo("cbbCNPJ", Criterios(), {}, true);
    m_cbbCbCriteriosCPFCNPJ = combo("cbbCbCriteriosCPFCNPJ", Criterios(),
                                    {QStringLiteral("Completo"), QStringLiteral("Parte inicial do CNPJ")});
    m_cbbNome = combo("cbbNome", Criterios(), {}, true);
    m_cbbNome->lineEdit()->setMaxLength(150);
    m_cbbCbCriteriosNome = combo("cbbCbCriteriosNome", Criterios(),
                                 {QStringLiteral("Exatamente igual ao nome empresarial"),
                                  QStringLiteral("Igual a parte inicial do nome empresarial"),
                                  QStringLiteral("Todas as palavras em qualquer parte do nome empresarial")});
    grade->addWidget(new QLabel(QStringLiteral("CNPJ"), Criterios()), 0, 0);
    grade->addWidget(m_cbbCNPJ, 1, 0);
    grade->addWidget(m_cbbCbCriteriosCPFCNPJ, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Nome empresarial"), Criterios()), 2, 0);
    grade->addWidget(m_cbbNome, 3, 0);
    grade->addWidget(m_cbbCbCriteriosNome, 3, 1);
    grade->setColumnStretch(0, 1);
    // One width for two titles: the company name stretches.
    CriaGrade({QStringLiteral("CNPJ"), QStringLiteral("Nome empresarial")}, {160});
    LimpaCriterios();
}

void TfrmPesquisarFundo::LimpaCriterios()
{
    m_cbbCNPJ->setEditText(QString());
    m_cbbCbCriteriosCPFCNPJ->setCurrentIndex(0);
    m_cbbNome->setEditText(QString());
    // As in the process search, the name starts on the match by its initial part.
    m_cbbCbCriteriosNome->setCurrentIndex(1);
}

int TfrmPesquisarFundo::Pesquisa()
{
    const QString cnpj = m_cbbCNPJ->currentText();
    const QString nome = m_cbbNome->currentText();
    // An empty text switches its criterion off, whatever its filter combo shows.
    const int opcaoCnpj = cnpj.isEmpty() ? SemOpcao : m_cbbCbCriteriosCPFCNPJ->currentIndex();
    const int opcaoNome = nome.isEmpty() ? SemOpcao : m_cbbCbCriteriosNome->currentIndex();
    // The CNPJ goes as typed, separators included.
    const QString filtroCnpj = cnpj.left(12);
    // toUpper raises accented letters too, unlike the conversion used for the lawyer's name.
    const QString filtroNome = nome.toUpper();
    // Here the parameters are kept in the same order as the call below passes them.
    m_parametros = {opcaoCnpj, opcaoNome, filtroCnpj, filtroNome};
    int linhas = 0;
    TColecaoAnexo fontes(m_declaracao, TColecoesZelm::De(m_declaracao), TAnexoFC::TipoFundo);
    fontes.PesquisaFundos(opcaoCnpj, opcaoNome, filtroCnpj, filtroNome,
                          [this, &linhas](int32_t chave, const QString &ni, const QString &nomeFundo) {
                              // A fund is identified by a CNPJ, so the type is fixed at "2" and
                              // the check digits follow from the 12-digit base.
                              AdicionaLinha(chave, {comDigitos(QStringLiteral("2"), ni), nomeFundo});
                              ++linhas;
                          });
    return linhas;
}

// Modal, like the process search: posiciona is called while exec is still running.
void TfrmPesquisarFundo::Executa(QWidget *pai, TZelm &declaracao, const TPosicionaFonte &posiciona)
{
    TfrmPesquisarFundo janela(pai, declaracao, posiciona);
    janela.exec();
}
