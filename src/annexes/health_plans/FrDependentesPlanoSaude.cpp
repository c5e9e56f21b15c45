/*
 * Edits the dependants of one health plan holder in a grid, with a footer that adds, deletes,
 * undoes, counts and totals. Rows live in m_linhas, index for index with the grid's rows, and the
 * grid only shows them. A text committed in a cell goes from the delegate to AceitaTexto, which
 * checks it and puts the row in edit; Grava writes the row to the database when the user leaves it
 * or the window confirms it, then reads all the rows again. At most one row is in edit, told by
 * m_estado and m_linhaEditada, with m_copia to undo it. m_mudandoLinha is raised around moves made
 * by the code, so that MudouLinha does not take them for the user's.
 */
#include "annexes/health_plans/FrDependentesPlanoSaude.h"

#include "annexes/health_plans/FrmPlanoSaude.h"
#include "annexes/health_plans/MensagensPlanoSaude.h"
#include "domain/anexos/DependentePlanoSaude.h"
#include "domain/declaracao/Zelm.h"
#include "domain/valores/Ni.h"
#include "domain/valores/NomeContribuinte.h"
#include "shell/controles/Ampulheta.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/controles/ColagemDigitada.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/EditorDataGrade.h"
#include "shell/controles/LarguraTexto.h"
#include "shell/controles/ZelmGridMensagens.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "store/fb/ErroBanco.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace M = MensagensPlanoSaude;

namespace {

// Numbers of the messages shown through MensagensPlanoSaude. Those for the birth date are also
// compared with what ValidaDataNascimento returns, so they have to match its codes.
constexpr uint16_t NomeInvalido = 49;
constexpr uint16_t CaracteresInvalidos = 82;
constexpr uint16_t ValorZerado = 259;
constexpr uint16_t CpfIgualAoTitular = 255;
constexpr uint16_t RelacaoInvalida = 260;
constexpr uint16_t CpfJaInformado = 261;
constexpr uint16_t ConfirmaExclusao = 263;
constexpr uint16_t VerifiqueNascimento = 274;
constexpr uint16_t AntesDe1901 = 268;
constexpr int DigitosInteiros = 8;

// Keys that type nothing, such as the arrows, Backspace and Enter, have an empty or unprintable
// text. The column filter lets them through, or the editor could not be moved in, corrected or
// closed.
bool Controle(const QKeyEvent *tecla)
{
    return tecla->text().isEmpty() || !tecla->text().at(0).isPrint();
}

// What each column's editor lets through of the typed characters.
class TFiltroColuna : public QObject
{
public:
    TFiltroColuna(int coluna, QObject *pai) : QObject(pai), m_coluna(coluna) {}

    // True swallows the key before the editor sees it. Only the CPF, relation and value columns
    // are restricted; names and dates take what is typed and are judged when the cell is
    // committed.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (Controle(tecla))
            return false;
        const QChar c = tecla->text().at(0);
        switch (m_coluna) {
        case TfrDependentesPlanoSaude::ColCpf:
            return !c.isDigit();
        case TfrDependentesPlanoSaude::ColRelacao:
            return !QStringLiteral("013468").contains(c);
        case TfrDependentesPlanoSaude::ColValor:
            return !AceitaValor(qobject_cast<QLineEdit *>(objeto), c);
        default:
            return false;
        }
    }

private:
    // At most eight integer digits: a ninth digit comes after a "," put in
    // its place.
    static bool AceitaValor(QLineEdit *edit, QChar c)
    {
        if (edit == nullptr)
            return false;
        // Judged on the text the key leaves: the selection goes with it.
        QString texto = edit->text();
        if (edit->hasSelectedText())
            texto.remove(edit->selectionStart(), edit->selectedText().size());
        if (c == u',')
            return !texto.contains(u',');
        if (!c.isDigit())
            return false;
        // With "12345678" in the editor, a typed 9 first turns the text into "12345678," and is
        // then let through at the end, giving "12345678,9". Once there is a comma, further digits
        // pass and only the editor's maximum length stops them.
        if (texto.size() >= DigitosInteiros && !texto.contains(u',')) {
            edit->setText(texto + u',');
            edit->end(false);
        }
        return true;
    }

    int m_coluna;
};

} // namespace

// The editors of the grid's columns; a text given back goes through the
// frame's checks before it reaches the row.
class TDelegadoDependentes : public TDelegadoGradeMensagens
{
public:
    TDelegadoDependentes(TfrDependentesPlanoSaude &quadro, QObject *pai)
        : TDelegadoGradeMensagens(pai), m_quadro(quadro)
    {
    }

    // Two pointers are kept because the relation's editor is a combo box: editor is what the view
    // places and destroys, linha is the line edit inside it that takes the length limit. In the
    // other columns they are the same widget.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &,
                          const QModelIndex &indice) const override
    {
        QWidget *editor = nullptr;
        QLineEdit *linha = nullptr;
        if (indice.column() == TfrDependentesPlanoSaude::ColRelacao) {
            auto *combo = new QComboBox(pai);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            for (const TkroRelacaoDependencia &relacao : m_quadro.Relacoes())
                combo->addItem(relacao.TPRD_CD + QStringLiteral(" - ") + relacao.TPRD_DESCRICAO);
            linha = combo->lineEdit();
            editor = combo;
        } else if (indice.column() == TfrDependentesPlanoSaude::ColNascimento) {
            linha = new TEditorDataGrade(pai);
            editor = linha;
        } else {
            linha = new QLineEdit(pai);
            editor = linha;
        }
        // Indexed by column: 11 CPF digits without separators, 60 for the name, 10 for a date such
        // as 31/12/2015, 2 for the relation's code, and 11 for a value of eight digits, a comma
        // and two decimals.
        static const int limites[] = {11, 60, 10, 2, 11};
        linha->setMaxLength(limites[indice.column()]);
        auto *filtro = new TFiltroColuna(indice.column(), editor);
        linha->installEventFilter(filtro);
        // An editable combo box is the focus proxy of its line edit and receives the keys first,
        // so the filter has to sit on both. Its parent is the editor, and it goes when the editor
        // does.
        if (editor != linha)
            editor->installEventFilter(filtro);
        if (indice.column() == TfrDependentesPlanoSaude::ColValor)
            linha->setAlignment(Qt::AlignRight);
        editor->setObjectName(QStringLiteral("editorDependente%1").arg(indice.column()));
        ColagemDigitada::Instala(*editor, *linha);
        // A QPointer, so that it turns null by itself once the view destroys the editor.
        // VaiParaColuna and the frame's event filter read it to tell whether a cell is open.
        m_editor = editor;
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        const QString texto = m_quadro.TextoEdicao(indice.row(), indice.column());
        // Selected, so that what is typed next, after a click or a double
        // click alike, is a new value.
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // Adding entries to an empty combo box selects the first one. Going to -1 undoes that
            // and clears the text, so it comes before the row's own code is put in; otherwise a
            // row without a relation would open on the first entry.
            combo->setCurrentIndex(-1);
            combo->setEditText(texto);
            combo->lineEdit()->selectAll();
        } else if (auto *linha = qobject_cast<QLineEdit *>(editor)) {
            linha->setText(texto);
            linha->selectAll();
        }
    }

    // The model is not written here: AceitaTexto changes m_linhas and redraws the items from it.
    // Its result can be ignored, since a refusal has already been handed to the grid's messages.
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &indice) const override
    {
        QString texto;
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            texto = combo->currentText();
        else if (auto *linha = qobject_cast<QLineEdit *>(editor))
            texto = linha->text();
        m_quadro.AceitaTexto(indice.row(), indice.column(), texto);
    }

    QWidget *EditorAberto() const { return m_editor; }

private:
    TfrDependentesPlanoSaude &m_quadro;
    mutable QPointer<QWidget> m_editor;
};

// Builds the grid above and the footer below, then ties them to the methods. The frame also
// filters the grid's events, for Escape and for the focus coming in.
TfrDependentesPlanoSaude::TfrDependentesPlanoSaude(TfrmPlanoSaude &janela, QWidget *pai)
    : QWidget(pai), m_janela(janela)
{
    setObjectName(QStringLiteral("pnlDependente"));
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 0, 4, 0);

    // One grid object is held under three pointers: m_grade for the table, m_celula for confirming
    // or discarding the open cell, and m_mensagens for messages that have to wait for a commit to
    // end.
    auto *grade = new TGradeComMensagens<QTableWidget>(0, Colunas, this);
    m_mensagens = &grade->Mensagens();
    m_celula = grade;
    m_grade = grade;
    m_grade->setObjectName(QStringLiteral("grdDependente"));
    m_grade->setHorizontalHeaderLabels(
        {QStringLiteral("CPF"), QStringLiteral("Nome"), QStringLiteral("Data de nascimento"),
         QStringLiteral("Relação de dependência"), QStringLiteral("Valor pago no ano")});
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    m_grade->setAlternatingRowColors(true);
    m_grade->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: %1; background: %2; }")
                               .arg(CoresZelm::LinhaPar.name(), CoresZelm::LinhaImpar.name()));
    m_grade->verticalHeader()->setDefaultSectionSize(22);
    // The name takes what the other columns leave of the grid's width; the
    // others hold their titles and their longest texts.
    const QString amostras[] = {QStringLiteral("999.999.999-99"), QString(), QStringLiteral("99/99/9999"),
                                QStringLiteral("99 - Filho(a) ou enteado(a)"),
                                QStringLiteral("99.999.999,99")};
    for (int coluna = 0; coluna < Colunas; ++coluna) {
        if (coluna == ColNome)
            m_grade->horizontalHeader()->setSectionResizeMode(coluna, QHeaderView::Stretch);
        else
            m_grade->setColumnWidth(coluna, LarguraColunaTexto(*m_grade, coluna, amostras[coluna]));
    }
    // The rows are read again, in their stored order, once one is written:
    // the row a click or a key moved to is the dependant shown there.
    grade->DefineChaveLinha([this](int linha) {
        return linha >= 0 && linha < static_cast<int>(m_linhas.size())
                   ? m_linhas[static_cast<size_t>(linha)].id
                   : 0;
    });
    m_delegado = new TDelegadoDependentes(*this, m_grade);
    m_grade->setItemDelegate(m_delegado);
    m_grade->installEventFilter(this);
    principal->addWidget(m_grade, 1);

    auto *rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("pnlNavegaDependente"));
    auto *linha = new QHBoxLayout(rodape);
    linha->setContentsMargins(0, 2, 0, 2);
    const auto botao = [rodape](const QString &legenda, const QString &nome, const QString &dica) {
        auto *b = new TBotaoPainel(legenda, rodape);
        b->setObjectName(nome);
        b->setToolTip(dica);
        // A button without focus leaves the cell's editor open when clicked. Each handler
        // therefore has to settle that editor itself: Inclui and Exclui confirm it, Desfazer
        // discards it.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    m_btnInclui = botao(QStringLiteral("Incluir"), QStringLiteral("btnIncluiDependente"),
                        QStringLiteral("Inclui dependente"));
    m_btnExclui = botao(QStringLiteral("Excluir"), QStringLiteral("btnExcluiDependenteAtivo"),
                        QStringLiteral("Exclui dependente"));
    m_btnDesfaz = botao(QStringLiteral("Desfazer"), QStringLiteral("btnDesfazDependente"),
                        QStringLiteral("Desfaz as últimas alterações do dependente"));
    m_lblContador = new QLabel(QStringLiteral("1/1"), rodape);
    m_lblContador->setObjectName(QStringLiteral("lblContadorDependente"));
    m_edtTotalPago = new QLineEdit(QStringLiteral("0,00"), rodape);
    m_edtTotalPago->setObjectName(QStringLiteral("edtTotalPago"));
    m_edtTotalPago->setReadOnly(true);
    m_edtTotalPago->setFocusPolicy(Qt::NoFocus);
    m_edtTotalPago->setAlignment(Qt::AlignRight);
    m_edtTotalPago->setFixedWidth(130);
    m_edtTotalPago->setStyleSheet(QStringLiteral("background: %1;").arg(CoresZelm::EditDesabilitado.name()));
    linha->addWidget(m_btnInclui);
    linha->addWidget(m_btnExclui);
    linha->addWidget(m_btnDesfaz);
    linha->addWidget(m_lblContador);
    linha->addStretch();
    linha->addWidget(new QLabel(QStringLiteral("Total (Titular + Dependentes):"), rodape));
    linha->addWidget(m_edtTotalPago);
    principal->addWidget(rodape);

    connect(m_btnInclui, &QAbstractButton::clicked, this, [this] { Inclui(); });
    connect(m_btnExclui, &QAbstractButton::clicked, this, [this] { Exclui(); });
    connect(m_btnDesfaz, &QAbstractButton::clicked, this, [this] {
        // The open text is dropped before the row is restored, so that it cannot be committed
        // afterwards over the values just brought back.
        m_celula->DescartaCampo();
        CancelaEdicao();
    });
    // Only the rows are passed on; a move between columns of the same row saves nothing.
    connect(m_grade, &QTableWidget::currentCellChanged, this,
            [this](int atual, int, int anterior, int) { MudouLinha(atual, anterior); });
}

TfrDependentesPlanoSaude::~TfrDependentesPlanoSaude() = default;

// The relations have to be in place before CarregaDependentes runs, because each loaded row looks
// up there the description that goes with its code.
void TfrDependentesPlanoSaude::Inicializa(std::vector<TkroRelacaoDependencia> relacoes)
{
    m_relacoes = std::move(relacoes);
    Esvazia();
}

void TfrDependentesPlanoSaude::Desliga()
{
    Esvazia();
    m_relacoes.clear();
}

// From here on AceitaTexto takes any text without checking or storing it, so a commit that comes
// late, while the window closes, can neither raise a message nor change a row.
void TfrDependentesPlanoSaude::Encerra()
{
    m_encerrado = true;
    m_celula->DescartaCampo();
}

// The row being inserted is not counted until it is saved: three rows in the grid, one of them
// new, give 2.
int TfrDependentesPlanoSaude::Quantidade() const
{
    const int linhas = static_cast<int>(m_linhas.size());
    return m_estado == Estado::Inserindo ? linhas - 1 : linhas;
}

// Drops an edit in progress without asking. The guard matters because removing the grid's rows
// changes the current cell, and MudouLinha would then look for the edited row in a list already
// emptied.
void TfrDependentesPlanoSaude::Esvazia()
{
    const QScopedValueRollback<bool> guarda(m_mudandoLinha, true);
    m_celula->DescartaCampo();
    m_linhas.clear();
    m_grade->setRowCount(0);
    m_estado = Estado::Navegando;
    m_linhaEditada = -1;
    AtualizaContadorDependente();
}

// Rebuilds the grid from the database, so whatever was not saved is lost. A holder not stored yet,
// with id 0, has no dependants to read and leaves the grid empty.
void TfrDependentesPlanoSaude::CarregaDependentes()
{
    {
        const Ampulheta ampulheta;
        Esvazia();
        TkroTitularPlanoSaude &titular = m_janela.Titular();
        if (titular.Id() > 0) {
            const TListaDe<TkroDependentePlanoSaude> lista =
                m_janela.DependenteDAO().ListaDependentes(titular);
            // While this is set Grava returns at once, so that filling the grid can never write a
            // row back.
            const QScopedValueRollback<bool> carregando(m_carregando, true);
            for (const auto &dependente : lista)
                InsereLinhaDependente(*dependente);
        }
    }
    if (!m_linhas.empty()) {
        // The first row is made current under the guard, as this is not the user leaving a row;
        // the counter is then updated by hand because MudouLinha did not do it.
        const QScopedValueRollback<bool> guarda(m_mudandoLinha, true);
        m_grade->setCurrentCell(0, ColCpf);
    }
    HabilitaBotoesDependente();
    AtualizaContadorDependente();
}

// Turns the stored forms into those of the grid: the CPF gains its separators and the date goes
// from year first to day first. Grava makes the opposite conversions.
void TfrDependentesPlanoSaude::InsereLinhaDependente(const TkroDependentePlanoSaude &dependente)
{
    Linha linha;
    linha.id = dependente.Id();
    linha.titularId = m_janela.Titular().Id();
    if (!dependente.Dependente().GetNi().isEmpty())
        linha.cpf = TkroDependentePlanoSaude::FormataCpf(dependente.Dependente().GetNi());
    if (!dependente.DataNascimento().trimmed().isEmpty()) {
        linha.nascimento = FormataDataNascimento(InverteDataAaaaMmDd(dependente.DataNascimento()));
        linha.maiorIdade = TkroDependentePlanoSaude::MaiorDeIdade(dependente.DataNascimento(),
                                                                  m_janela.Declaracao().GetAnoCalendario());
    }
    if (!dependente.CdRelacao().isEmpty()) {
        linha.cdRelacao = dependente.CdRelacao();
        // The bare code stays as the text when the list has no such relation, so the stored value
        // is still seen.
        linha.relacao = linha.cdRelacao;
        for (const TkroRelacaoDependencia &relacao : m_relacoes) {
            if (relacao.TPRD_CD == linha.cdRelacao)
                linha.relacao = relacao.TPRD_CD + QStringLiteral(" - ") + relacao.TPRD_DESCRICAO;
        }
    }
    linha.nome = dependente.Dependente().Nome().GetTexto();
    linha.valor = dependente.ValorPago().GetValor();
    // A stored row has a value even when it is zero, and shows it as a number; only a row not yet
    // given one shows a blank cell.
    linha.valorInformado = true;
    m_linhas.push_back(linha);
    m_grade->insertRow(m_grade->rowCount());
    MostraLinha(static_cast<int>(m_linhas.size()) - 1);
}

// Redraws the whole row from m_linhas. The texts stand in the order of the columns, and the items
// are made the first time the row is shown.
void TfrDependentesPlanoSaude::MostraLinha(int indice)
{
    const Linha &linha = m_linhas.at(static_cast<size_t>(indice));
    const QString textos[] = {linha.cpf, linha.nome, linha.nascimento, linha.relacao,
                              linha.valorInformado ? linha.valor.textoExibicao(2) : QString()};
    for (int coluna = 0; coluna < Colunas; ++coluna) {
        auto *item = m_grade->item(indice, coluna);
        if (item == nullptr) {
            item = new QTableWidgetItem();
            m_grade->setItem(indice, coluna, item);
        }
        item->setText(textos[coluna]);
        if (coluna == ColValor)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// What the editor opens with, which differs from what the cell shows: the CPF goes without
// separators, since 999.999.999-99 has 14 characters and the editor takes 11, and the relation is
// reduced to its code. A row out of range gives an empty text.
QString TfrDependentesPlanoSaude::TextoEdicao(int linha, int coluna) const
{
    if (linha < 0 || linha >= static_cast<int>(m_linhas.size()))
        return QString();
    const Linha &dados = m_linhas.at(static_cast<size_t>(linha));
    switch (coluna) {
    case ColCpf:
        return TkroDependentePlanoSaude::RemoveSeparadores(dados.cpf);
    case ColNome:
        return dados.nome;
    case ColNascimento:
        return dados.nascimento;
    case ColRelacao:
        return dados.cdRelacao;
    default:
        return dados.valorInformado ? dados.valor.texto(2) : QString();
    }
}

// Only the first change of a row takes the copy. Later changes find the state already set and
// leave it alone, so undoing goes back to the row as it was before all of them. A row being
// inserted stays in that state.
void TfrDependentesPlanoSaude::IniciaEdicao(int linha)
{
    if (m_estado != Estado::Navegando)
        return;
    m_copia = m_linhas.at(static_cast<size_t>(linha));
    m_estado = Estado::Editando;
    m_linhaEditada = linha;
}

// Checks one cell's text and, if it holds, stores it. The work is done on a copy of the row, so a
// refusal, which returns false from the middle of the switch, leaves the row as it was. True also
// covers the texts ignored because the frame has ended or the row is gone.
bool TfrDependentesPlanoSaude::AceitaTexto(int linha, int coluna, const QString &texto)
{
    if (m_encerrado || linha < 0 || linha >= static_cast<int>(m_linhas.size()))
        return true;
    Linha dados = m_linhas.at(static_cast<size_t>(linha));
    const bool emEdicao = m_estado != Estado::Navegando && m_linhaEditada == linha;
    // Stays equal to coluna when the cell is emptied in the CPF, date or relation column, and for
    // the value; the current cell then does not move on.
    int proxima = coluna;
    uint16_t aviso = 0;
    // The refused text stays in its open editor; its message shows once the
    // grid's commit has returned.
    const auto recusa = [&](uint16_t codigo, const QString &argumento) {
        m_mensagens->Recusa([codigo, argumento] { M::Erro(codigo, argumento); });
        return false;
    };
    switch (coluna) {
    case ColCpf: {
        const QString digitos = TkroDependentePlanoSaude::RemoveSeparadores(texto);
        if (digitos.isEmpty()) {
            dados.cpf.clear();
            break;
        }
        if (const uint16_t codigo = TNi::ValidaCpf(digitos, false))
            return recusa(codigo, texto);
        const QString formatado = TkroDependentePlanoSaude::FormataCpf(digitos);
        if (digitos == m_janela.Titular().Titular().GetNi())
            return recusa(CpfIgualAoTitular, formatado);
        // JaExiste gives the id of the dependant that holds this CPF. Finding the row's own id is
        // no duplicate, so a stored row can be committed again with the same CPF; a new row has id
        // 0 and is refused for whatever id is found.
        const int32_t existente = m_janela.DependenteDAO().JaExiste(digitos, m_janela.Titular().Id());
        if (existente > 0 && existente != dados.id)
            return recusa(CpfJaInformado, formatado);
        dados.cpf = formatado;
        // The name is looked up only while the cell is empty, so that changing the CPF never
        // replaces a name already there.
        if (dados.nome.isEmpty())
            dados.nome = m_janela.PlanoSaudeDAO().BuscaNome(digitos, tniCpf);
        proxima = ColNome;
        break;
    }
    case ColNome: {
        QString nome = texto;
        if (!nome.trimmed().isEmpty()) {
            if (uint16_t codigo = TNomeContribuinte::ValidaNome(nome, tniCpf, false))
                return recusa(codigo == 81 ? CaracteresInvalidos : codigo, texto);
        }
        // A blank name is accepted at this point, so the user may fill the cells in any order;
        // Grava and ConfirmaDependente are what demand it.
        dados.nome = nome.trimmed();
        proxima = ColNascimento;
        break;
    }
    case ColNascimento: {
        if (texto.trimmed().isEmpty()) {
            dados.nascimento.clear();
            break;
        }
        const TZelm &declaracao = m_janela.Declaracao();
        const uint16_t codigo = TkroDependentePlanoSaude::ValidaDataNascimento(
            texto, declaracao.GetAnoCalendario(), declaracao.GetSituacaoEspecial(),
            declaracao.GetDataEvento());
        // Two codes do not refuse the date: AntesDe1901 passes without a message, and
        // VerifiqueNascimento is kept in aviso and shown after the row has taken the date.
        if (codigo != 0 && codigo != AntesDe1901 && codigo != VerifiqueNascimento)
            return recusa(codigo, texto);
        QString nascimento = texto;
        // A two-digit year: 11 and above in the 1900s, up to 10 in the 2000s.
        if (nascimento.size() == 8 && nascimento.count(u'/') == 2) {
            // The year's first two digits go in at position 6, after the second slash: 05/03/11
            // becomes 05/03/1911 and 05/03/10 becomes 05/03/2010. Eight characters without
            // slashes, such as 05031985, are only given their separators.
            const int ano = nascimento.right(2).toInt();
            nascimento.insert(6, ano >= 11 ? QStringLiteral("19") : QStringLiteral("20"));
        } else if (!nascimento.contains(u'/') && nascimento.size() == 8) {
            nascimento = FormataDataNascimento(nascimento);
        }
        dados.nascimento = nascimento;
        dados.maiorIdade = TkroDependentePlanoSaude::MaiorDeIdade(
            TkroDependentePlanoSaude::DataAaaaMmDd(nascimento), declaracao.GetAnoCalendario());
        if (codigo == VerifiqueNascimento)
            aviso = codigo;
        proxima = ColRelacao;
        break;
    }
    case ColRelacao: {
        if (texto.trimmed().isEmpty()) {
            dados.relacao.clear();
            dados.cdRelacao.clear();
            break;
        }
        // The code is the first two characters, so "03" and a full entry beginning with "03 - "
        // find the same relation.
        const QString codigo = texto.left(2);
        const TkroRelacaoDependencia *achada = nullptr;
        for (const TkroRelacaoDependencia &relacao : m_relacoes) {
            if (relacao.TPRD_CD.compare(codigo, Qt::CaseInsensitive) == 0)
                achada = &relacao;
        }
        if (achada == nullptr)
            return recusa(RelacaoInvalida, QString());
        dados.cdRelacao = achada->TPRD_CD;
        dados.relacao = achada->TPRD_CD + QStringLiteral(" - ") + achada->TPRD_DESCRICAO;
        proxima = ColValor;
        break;
    }
    default: {
        // Dots are taken as thousands separators and dropped first. For "1.234,567" that leaves
        // "1234,567", with the comma at 4; the first 7 characters are kept, giving "1234,56".
        QString valor = texto.trimmed();
        valor.remove(u'.');
        if (valor.isEmpty()) {
            dados.valor = Dinheiro();
            dados.valorInformado = emEdicao;
            break;
        }
        // More than two decimals are cut, never rounded.
        if (const qsizetype virgula = valor.indexOf(u','); virgula >= 0)
            valor = valor.left(virgula + 3);
        // A text that cannot be read as money becomes zero, which Grava later refuses with its
        // message.
        dados.valor = Dinheiro::leTexto(valor).value_or(Dinheiro());
        dados.valorInformado = true;
        break;
    }
    }
    const Linha &antes = m_linhas.at(static_cast<size_t>(linha));
    // A commit that changes nothing does not start an edit, so walking through the cells of a
    // stored row leaves nothing to save. The relation's description is not compared because it
    // follows from the code.
    const bool mudou = dados.cpf != antes.cpf || dados.nome != antes.nome ||
                       dados.nascimento != antes.nascimento || dados.cdRelacao != antes.cdRelacao ||
                       dados.valor != antes.valor || dados.valorInformado != antes.valorInformado;
    if (mudou) {
        // The copy for undoing has to be taken before the row is overwritten on the next line.
        IniciaEdicao(linha);
        m_linhas[static_cast<size_t>(linha)] = dados;
        MostraLinha(linha);
        AtualizaTotal();
    }
    // The move is made even when the text is unchanged, so Enter on a good cell still leads to the
    // next one.
    if (proxima != coluna)
        VaiParaColuna(linha, coluna, proxima);
    // The date stays as typed, with its warning.
    if (aviso != 0)
        m_mensagens->Mostra([aviso, texto] { M::Aviso(aviso, texto); });
    return true;
}

void TfrDependentesPlanoSaude::VaiParaColuna(int linha, int de, int para)
{
    // A cell the user went to since (a click, a double click, Tab) wins over
    // the move: only a grid still on the cell committed moves on.
    const QPointer<QWidget> editor = m_delegado->EditorAberto();
    // Runs when control is back in the event loop, after the commit has ended. The grid is the
    // timer's context, so the call is dropped if the grid is destroyed. If the editor has been
    // destroyed by then, both pointers are null and still match; a newly opened one does not match
    // and stops the move.
    QTimer::singleShot(0, m_grade, [this, linha, de, para, editor] {
        if (linha < m_grade->rowCount() && m_grade->currentRow() == linha && m_grade->currentColumn() == de &&
            m_delegado->EditorAberto() == editor.data())
            m_grade->setCurrentCell(linha, para);
    });
}

// Tests valorInformado and not the amount, so a row where only a zero was typed counts as filled.
bool TfrDependentesPlanoSaude::LinhaVazia(const Linha &linha) const
{
    return linha.cpf.isEmpty() && linha.nome.isEmpty() && linha.nascimento.isEmpty() &&
           linha.relacao.isEmpty() && !linha.valorInformado;
}

// Confirming the open cell may change its row through AceitaTexto, so callers do this before they
// read m_linhas, and give up when it returns false.
bool TfrDependentesPlanoSaude::FechaEditor()
{
    return m_celula->ConfirmaCampo();
}

// Writes the row in edit. True means that there was nothing to write or that it was written; false
// leaves the row in edit, with the current cell on the field that is missing.
bool TfrDependentesPlanoSaude::Grava()
{
    if (m_carregando || m_estado == Estado::Navegando)
        return true;
    const int indice = m_linhaEditada;
    // A reference into m_linhas, good only until CarregaDependentes at the end, which empties the
    // list.
    Linha &linha = m_linhas.at(static_cast<size_t>(indice));
    // Reached as the view moves to another row, maybe in its commit of a
    // cell: the message waits for it.
    if (linha.nome.isEmpty()) {
        m_mensagens->Mostra([] { M::Erro(NomeInvalido); });
        m_grade->setCurrentCell(indice, ColNome);
        return false;
    }
    if (linha.valor <= Dinheiro()) {
        // The name is copied into the closure because the message appears later, when the row may
        // no longer be there.
        m_mensagens->Mostra([nome = linha.nome] { M::Erro(ValorZerado, nome); });
        m_grade->setCurrentCell(indice, ColValor);
        return false;
    }
    TkroDependentePlanoSaude dependente(&m_janela.Titular());
    dependente.SetId(linha.id);
    dependente.Dependente().Nome().SetTextoTolerante(linha.nome);
    dependente.ValorPago().SetValor(linha.valor);
    // The CPF and the birth date are optional and are set only when filled; the name and a value
    // above zero were required above.
    if (!linha.cpf.isEmpty())
        dependente.Dependente().SetNiTolerante(TkroDependentePlanoSaude::RemoveSeparadores(linha.cpf));
    if (!linha.nascimento.isEmpty())
        dependente.SetDataNascimento(TkroDependentePlanoSaude::DataAaaaMmDd(linha.nascimento));
    dependente.SetCdRelacao(linha.cdRelacao);
    // Id 0 marks a row that was never stored. It gets its id when the rows are read again below.
    if (linha.id == 0)
        m_janela.DependenteDAO().Inclui(dependente);
    else
        m_janela.DependenteDAO().Atualiza(dependente);
    // Not reached if the database call throws: the row then stays in edit with what was typed.
    m_estado = Estado::Navegando;
    m_linhaEditada = -1;
    CarregaDependentes();
    return true;
}

// A new row is removed and a stored one gets back the values in m_copia. The database is not
// touched, as an edit reaches it only through Grava.
void TfrDependentesPlanoSaude::CancelaEdicao()
{
    if (m_estado == Estado::Navegando)
        return;
    const QScopedValueRollback<bool> guarda(m_mudandoLinha, true);
    const int indice = m_linhaEditada;
    if (m_estado == Estado::Inserindo) {
        // The same index goes from the list and from the grid; the two have to stay in step, since
        // every lookup uses the grid's row number in m_linhas.
        m_linhas.erase(m_linhas.begin() + indice);
        m_grade->removeRow(indice);
    } else {
        m_linhas[static_cast<size_t>(indice)] = m_copia;
        MostraLinha(indice);
    }
    m_estado = Estado::Navegando;
    m_linhaEditada = -1;
    m_grade->viewport()->update();
    AtualizaContadorDependente();
}

// Settles whatever is pending before something else is done: closes the open cell, then saves,
// drops or refuses the row in edit. False means that the user has to correct it first.
bool TfrDependentesPlanoSaude::ConfirmaDependente()
{
    if (!FechaEditor())
        return false;
    if (m_estado == Estado::Navegando)
        return true;
    const Linha &linha = m_linhas.at(static_cast<size_t>(m_linhaEditada));
    // A row left wholly blank is not an error: a new one is removed, and a stored one returns to
    // its saved values.
    if (LinhaVazia(linha)) {
        CancelaEdicao();
        return true;
    }
    // The same two requirements as in Grava, checked here first because no cell commit is under
    // way: the message can be shown at once, and the focus goes to the grid after it.
    if (linha.nome.isEmpty() || linha.valor <= Dinheiro()) {
        if (linha.nome.isEmpty())
            M::Erro(NomeInvalido);
        else
            M::Erro(ValorZerado, linha.nome);
        const QScopedValueRollback<bool> guarda(m_mudandoLinha, true);
        m_grade->setFocus();
        m_grade->setCurrentCell(m_linhaEditada, linha.nome.isEmpty() ? ColNome : ColValor);
        return false;
    }
    return Grava();
}

// Saves the row in edit when the user moves to another one. Moves made by the code arrive with
// m_mudandoLinha set and are ignored.
void TfrDependentesPlanoSaude::MudouLinha(int atual, int anterior)
{
    // A refused cell took the current cell back already.
    if (m_mudandoLinha || atual != m_grade->currentRow())
        return;
    if (anterior >= 0 && atual != anterior && m_estado != Estado::Navegando && anterior == m_linhaEditada) {
        const QScopedValueRollback<bool> guarda(m_mudandoLinha, true);
        const Linha &linha = m_linhas.at(static_cast<size_t>(anterior));
        // A new row left blank disappears without a message. A stored row that was blanked goes on
        // to Grava, which refuses it for its missing name.
        if (m_estado == Estado::Inserindo && LinhaVazia(linha)) {
            CancelaEdicao();
        } else if (!Grava()) {
            // Back to the row that could not be saved, keeping the column, which Grava has just
            // set to the name or the value.
            m_grade->setCurrentCell(m_linhaEditada, m_grade->currentColumn());
            return;
        }
    }
    AtualizaContadorDependente();
}

// A pending row is settled first, since only one can be in edit. The holder has to be stored
// already, because the new row carries its id.
void TfrDependentesPlanoSaude::Inclui()
{
    if (!ConfirmaDependente() || m_janela.Titular().Id() < 1)
        return;
    // The new row becomes current through the code, and the guard keeps that move from being
    // handled as the user leaving another row.
    const QScopedValueRollback<bool> guarda(m_mudandoLinha, true);
    Linha linha;
    linha.titularId = m_janela.Titular().Id();
    m_copia = linha;
    m_linhas.push_back(linha);
    const int indice = static_cast<int>(m_linhas.size()) - 1;
    m_grade->insertRow(indice);
    MostraLinha(indice);
    m_estado = Estado::Inserindo;
    m_linhaEditada = indice;
    m_grade->setFocus();
    m_grade->setCurrentCell(indice, ColCpf);
    AtualizaContadorDependente();
}

// Closes the open cell, asks, deletes in the database and only then in the grid.
void TfrDependentesPlanoSaude::Exclui()
{
    const int indice = m_grade->currentRow();
    if (m_linhas.empty() || indice < 0 || !FechaEditor())
        return;
    // A copy, because the row may be erased further down while its name and id are still in use.
    const Linha linha = m_linhas.at(static_cast<size_t>(indice));
    if (!M::Confirma(ConfirmaExclusao, linha.nome))
        return;
    // A row still being inserted is not in the database, so cancelling it is all there is to do.
    if (m_estado == Estado::Inserindo && indice == m_linhaEditada) {
        CancelaEdicao();
        return;
    }
    if (linha.id > 0) {
        TkroDependentePlanoSaude dependente(&m_janela.Titular());
        dependente.SetId(linha.id);
        try {
            // Done before the grid changes: if the database refuses, the message is shown and the
            // row stays in place.
            m_janela.DependenteDAO().Exclui(dependente);
        } catch (const ErroBanco &erro) {
            M::ErroTexto(erro.mensagem());
            return;
        }
    }
    const QScopedValueRollback<bool> guarda(m_mudandoLinha, true);
    // An edit pending on the deleted row ends with it; left set, m_linhaEditada would point to
    // another row or past the end.
    m_estado = Estado::Navegando;
    m_linhaEditada = -1;
    m_linhas.erase(m_linhas.begin() + indice);
    m_grade->removeRow(indice);
    AtualizaContadorDependente();
}

// With no rows it reads 1/1; with two stored rows and a new one, 3/3; on the second of three rows,
// 2/3. It also refreshes the buttons and the total, so callers need only this one.
void TfrDependentesPlanoSaude::AtualizaContadorDependente()
{
    const int total = Quantidade();
    QString texto;
    if (total == 0 && m_estado != Estado::Inserindo)
        texto = QStringLiteral("1/1");
    else if (m_estado == Estado::Inserindo)
        texto = QStringLiteral("%1/%1").arg(total + 1);
    else
        texto = QStringLiteral("%1/%2").arg(qMax(m_grade->currentRow(), 0) + 1).arg(total);
    m_lblContador->setText(texto);
    HabilitaBotoesDependente();
    AtualizaTotal();
}

// Adding and undoing need a stored holder; deleting needs only a row, and a new one not yet saved
// will do.
void TfrDependentesPlanoSaude::HabilitaBotoesDependente()
{
    const bool comTitular = m_janela.Inicializado() && m_janela.Titular().Id() > 0;
    m_btnExclui->setEnabled(!m_linhas.empty());
    m_btnDesfaz->setEnabled(comTitular);
    m_btnInclui->setEnabled(comTitular);
}

// Adds the holder's own payment to the values of the rows as they stand in the grid, including one
// not saved yet, so the total follows the typing cell by cell.
void TfrDependentesPlanoSaude::AtualizaTotal()
{
    Dinheiro total = m_janela.Inicializado() ? m_janela.Titular().ValorPago().GetValor() : Dinheiro();
    for (const Linha &linha : m_linhas)
        total += linha.valor;
    m_edtTotalPago->setText(total.textoExibicao(2));
}

// Takes the grid to the field of a given dependant. The names stand in the order of the columns,
// so the position found is the column; an unknown name gives -1, raised to 0, the CPF. An id that
// is not in the list changes nothing.
void TfrDependentesPlanoSaude::Seleciona(int32_t id, const QString &campo)
{
    static const QStringList nomes = {QStringLiteral("cpf"), QStringLiteral("nome"),
                                      QStringLiteral("dt_nascimento"), QStringLiteral("relacao_dependencia"),
                                      QStringLiteral("valor")};
    for (size_t i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas[i].id != id)
            continue;
        const QScopedValueRollback<bool> guarda(m_mudandoLinha, true);
        m_grade->setFocus();
        m_grade->setCurrentCell(static_cast<int>(i), qMax(0, static_cast<int>(nomes.indexOf(campo))));
        AtualizaContadorDependente();
        return;
    }
}

// Escape on the grid is always consumed, and asks about cancelling only when a row is in edit. The
// move to the CPF on entry is skipped under m_mudandoLinha, because the methods that give the grid
// the focus then choose the cell themselves, and while an editor is open, so as not to take the
// user out of it.
bool TfrDependentesPlanoSaude::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_grade && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
        if (m_estado != Estado::Navegando &&
            TFormMessageZelm::Mostra(
                QStringLiteral("Deseja cancelar as alterações?"), QStringLiteral("Cancelar"),
                EstiloMensagem::Pergunta | EstiloMensagem::SimNao) == RespostaMensagem::Sim)
            CancelaEdicao();
        return true;
    }
    // The grid entered starts at the CPF; the focus back from a message
    // window that closed is not an entry.
    if (objeto == m_grade && evento->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent *>(evento)->reason() != Qt::ActiveWindowFocusReason &&
        m_grade->currentRow() >= 0 && !m_mudandoLinha && m_delegado->EditorAberto() == nullptr)
        m_grade->setCurrentCell(m_grade->currentRow(), ColCpf);
    return QWidget::eventFilter(objeto, evento);
}
