/*
 * Edits the payments of a remittance in a grid, with one row in edit at a time. Carrega fills
 * m_linhas; AceitaTexto checks each typed cell and writes it to its row, and Inclui appends a
 * blank row. Changing rows, leaving the grid or ConfirmaValores leads to Grava, which checks the
 * whole row, saves it through m_valores and asks the window to load the values again; a broken
 * rule brings the user back to the cell concerned. m_estado, m_linhaEditada and m_copia describe
 * the row in edit, and m_mudandoLinha keeps selections made by code from starting another save.
 */
#include "annexes/payments_abroad/FrValoresRemessa.h"

#include "annexes/payments_abroad/FrmRemessa.h"
#include "annexes/payments_abroad/GradeValoresRemessa.h"
#include "annexes/payments_abroad/ValoresRemessaOcultos.h"
#include "domain/anexos/ValorRemessa.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "editing/TransicoesFoco.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/DevolucaoFoco.h"
#include "shell/controles/LarguraTexto.h"
#include "shell/controles/ZelmGridMensagens.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/QuadroDeclaracao.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int16_t FichaRemessa = 601;
constexpr uint16_t CodigoNaoExistente = 217;
constexpr uint16_t DataInvalida = 254;
constexpr uint16_t DataPagamentoInvalida = 209;
// Tax forms numbered from this one up carry no IRRF: Grava refuses an amount above zero for them
// and demands one for the lower numbers.
constexpr int FormaSemIrrf = 40;
// The text of a date counted as zero; AjustaLimites takes it as no event date.
const QString DataZero = QStringLiteral("30/12/1899");
const QString TituloErro = QStringLiteral("Erro");
const QString SoPessoaFisica =
    QStringLiteral("Esse tipo de rendimento só pode ser utilizado para Beneficiário Pessoa Física");

// The code typed, or the code of the "code-description" chosen.
QString CodigoDigitado(const QString &texto)
{
    // Everything from the first hyphen on is dropped: "040-Abc" gives "040", and a text that
    // begins with a hyphen gives an empty code.
    const qsizetype traco = texto.indexOf(u'-');
    return (traco < 0 ? texto : texto.left(traco)).trimmed();
}

// "dd/MM/yyyy", or "dd/MM/yy" with the years from 1950.
QDate LeData(const QString &texto)
{
    // Qt reads a two-digit year as 19yy, so years before 1950 are moved up a century: "05/03/24"
    // is read as 1924 and becomes 2024, while "05/03/98" stays in 1998.
    if (texto.size() == 8) {
        const QDate curta = QDate::fromString(texto, QStringLiteral("dd/MM/yy"));
        if (curta.isValid())
            return curta.year() < 1950 ? curta.addYears(100) : curta;
        return {};
    }
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
}

// An empty text is no amount rather than zero, which lets Grava tell a payment left blank from one
// typed as 0.
std::optional<Dinheiro> Valor(const QString &texto)
{
    return texto.isEmpty() ? std::nullopt : Dinheiro::leTexto(texto);
}

void SelecionaFichaRemessa()
{
    if (IArvoreNavegacao *arvore = IArvoreNavegacao::ArvoreRegistrada())
        arvore->SelecionaFicha(FichaRemessa);
}

// The lookups share what the date and the amounts leave, each at least as
// wide as its title: equal thirds when each title fits in one, else each
// its title and a third of the rest. Only a window too narrow for the
// titles scrolls the grid sideways, rather than cut a title.
void DivideColunasCodigos(QTableView &grade)
{
    const int codigos[] = {TfrValoresRemessa::ColCdRetencao, TfrValoresRemessa::ColTipoRendimento,
                           TfrValoresRemessa::ColFormaTributacao};
    int livre = grade.viewport()->width();
    for (const int coluna :
         {TfrValoresRemessa::ColData, TfrValoresRemessa::ColValorPago, TfrValoresRemessa::ColIrrf})
        livre -= grade.columnWidth(coluna);
    int titulos[3];
    int soma = 0;
    bool cabem = true;
    // With 480 pixels free and titles of 100, 120 and 200, a third is 160 and the last title does
    // not fit. The titles take 420, the remaining 60 give 20 to each, and the columns become 120,
    // 140 and 220. With 600 free a third is 200, they all fit, and the header stretches them
    // equally.
    for (int i = 0; i < 3; ++i) {
        titulos[i] = LarguraColunaTexto(grade, codigos[i], QString());
        soma += titulos[i];
        cabem = cabem && titulos[i] <= livre / 3;
    }
    const int resto = std::max(livre - soma, 0);
    QHeaderView *cabecalho = grade.horizontalHeader();
    for (int i = 0; i < 3; ++i) {
        // The mode has to change before the width is set, because a stretched section takes no
        // width from code.
        cabecalho->setSectionResizeMode(codigos[i], cabem ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (!cabem)
            grade.setColumnWidth(codigos[i], titulos[i] + resto / 3);
    }
}

} // namespace

TfrValoresRemessa::TfrValoresRemessa(TfrmRemessa &janela, QWidget *pai) : QWidget(pai), m_janela(janela)
{
    setObjectName(QStringLiteral("pnlValores"));
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    auto *faixa = new QHBoxLayout;
    const auto botao = [&](QToolButton *&membro, const char *nome, const QString &dica,
                           QStyle::StandardPixmap icone, void (TfrValoresRemessa::*acao)()) {
        membro = new QToolButton(this);
        membro->setObjectName(QString::fromLatin1(nome));
        membro->setToolTip(dica);
        membro->setIcon(style()->standardIcon(icone));
        // A click must not take the focus from the grid: that would run Sai, which may save or
        // drop the row in edit before the button acts.
        membro->setFocusPolicy(Qt::NoFocus);
        connect(membro, &QToolButton::clicked, this, acao);
        faixa->addWidget(membro);
    };
    botao(m_speedButton9, "SpeedButton9", QStringLiteral("Inclui informações da remessa"),
          QStyle::SP_FileDialogNewFolder, &TfrValoresRemessa::SpeedButton9Click);
    botao(m_speedButton10, "SpeedButton10", QStringLiteral("Excluir informações da remessa"),
          QStyle::SP_TrashIcon, &TfrValoresRemessa::SpeedButton10Click);
    botao(m_speedButton11, "SpeedButton11",
          QStringLiteral("Desfaz as últimas alterações das informações das remessas"), QStyle::SP_ArrowBack,
          &TfrValoresRemessa::SpeedButton11Click);
    faixa->addStretch();
    coluna->addLayout(faixa);

    // The view, m_celula and m_mensagens all come from this one grid object, a child of the
    // widget, and so must not be used after it is gone.
    auto *grade = new TGradeComMensagens<QTableView>(this);
    m_mensagens = &grade->Mensagens();
    m_celula = grade;
    m_grdValores = grade;
    m_grdValores->setObjectName(QStringLiteral("grdValores"));
    m_modelo = new TModeloValoresRemessa(*this, m_grdValores);
    m_grdValores->setModel(m_modelo);
    m_delegado = new TDelegadoValoresRemessa(*this, *m_grdValores);
    m_grdValores->setItemDelegate(m_delegado);
    m_grdValores->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdValores->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grdValores->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::EditKeyPressed);
    m_grdValores->setTabKeyNavigation(true);
    m_grdValores->setWordWrap(false);
    m_grdValores->verticalHeader()->setDefaultSectionSize(22);
    m_grdValores->verticalHeader()->setFixedWidth(18);
    m_grdValores->setStyleSheet(
        QStringLiteral("QTableView { background: %1; }").arg(CoresZelm::LinhaPar.name()));
    // The date and the amounts hold their titles and their longest texts;
    // the lookups share the rest as the grid's width changes.
    const QString valor = QStringLiteral("99.999.999.999,99");
    m_grdValores->setColumnWidth(ColData,
                                 LarguraColunaTexto(*m_grdValores, ColData, QStringLiteral("99/99/9999")) +
                                     TDelegadoValoresRemessa::LarguraBotaoCalendario(*m_grdValores));
    m_grdValores->setColumnWidth(ColValorPago, LarguraColunaTexto(*m_grdValores, ColValorPago, valor));
    m_grdValores->setColumnWidth(ColIrrf, LarguraColunaTexto(*m_grdValores, ColIrrf, valor));
    // Keys are watched on the grid and resizes on its viewport, whose width is what the lookup
    // columns share. The filter tells the two apart by the object.
    m_grdValores->installEventFilter(this);
    m_grdValores->viewport()->installEventFilter(this);
    coluna->addWidget(m_grdValores, 1);
    m_rodape = new TRodapeValoresRemessa(*m_grdValores, this);
    coluna->addWidget(m_rodape);

    connect(m_grdValores->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &anterior) {
                // A refused cell took the current cell back already.
                if (atual != m_grdValores->currentIndex())
                    return;
                // Leaving the type cell for another cell of the same row checks the type against
                // the beneficiary at once. The user is told and sent on to the tax form instead of
                // being held in the cell; the row can still be corrected before Grava.
                if (!m_mudandoLinha && anterior.isValid() && anterior.column() == ColTipoRendimento &&
                    atual.row() == anterior.row() && atual.column() != anterior.column()) {
                    const TLinhaValorRemessa &linha = Linha(anterior.row());
                    if (TipoSoPessoaFisica(linha.tipoRendimento, true) &&
                        m_janela.GetInTipoBeneficiario() == QLatin1String("2")) {
                        MostraErro(SoPessoaFisica, TituloErro);
                        m_janela.MarcaRecusada(true);
                        Seleciona(anterior.row(), ColFormaTributacao);
                    }
                }
                if (atual.row() != anterior.row())
                    MudouLinha(atual.row(), anterior.row());
                // The index is read again because MudouLinha may have selected another cell, so
                // "atual" need not be the current one any more.
                m_modelo->MarcaAtual(m_grdValores->currentIndex().row());
            });
    TTransicoesFoco::Instancia().Registra(
        m_grdValores, [this] { Entra(); }, [this](QWidget *destino) { Sai(destino); });
    AtualizaTotais();
    HabilitaBotoes(false);
}

TfrValoresRemessa::~TfrValoresRemessa() = default;

// Both pointers may be null: without a declaration the calendar year is empty, and without values
// the grid has no rows.
void TfrValoresRemessa::Inicializa(TZelm *declaracao, TValoresRemessaOcultos *valores)
{
    m_declaracao = declaracao;
    m_valores = valores;
    AjustaLimites(false);
    Carrega();
}

QString TfrValoresRemessa::AnoCalendario() const
{
    return m_declaracao != nullptr ? m_declaracao->GetAnoCalendario() : QString();
}

// The earliest date is the first of the calendar year. At creation the
// latest is the end of the event's month; once the grid is entered, a
// special situation's event date.
void TfrValoresRemessa::AjustaLimites(bool entrando)
{
    const int ano = AnoCalendario().toInt();
    m_dataMinima = QDate(ano, 1, 1);
    m_dataMaxima = QDate(ano, 12, 31);
    if (m_declaracao == nullptr)
        return;
    // On entry the event's month no longer counts. Unless a special situation has a valid event
    // date, the limit is the last day of the year.
    if (entrando) {
        const QString evento = m_declaracao->GetDataEvento();
        const QDate dataEvento = QDate::fromString(evento, QStringLiteral("dd/MM/yyyy"));
        if (m_declaracao->GetSituacaoEspecial() && !evento.isEmpty() && evento != DataZero &&
            dataEvento.isValid())
            m_dataMaxima = dataEvento;
        return;
    }
    // The first of the month plus one month less one day is the month's end: month 2 of 2023 gives
    // 28/02/2023. Month 12, or a number outside 1 to 12, leaves 31 December.
    const int mes = m_declaracao->GetMesEvento();
    if (mes >= 1 && mes < 12)
        m_dataMaxima = QDate(ano, mes, 1).addMonths(1).addDays(-1);
}

// Replaces the rows and forgets any edit in progress without saving it. The editor, the state and
// m_linhaEditada go together with the old rows, since a row number kept from them could point to
// another payment. The flag is up meanwhile, so that a change of current cell is not taken as the
// user leaving a row.
void TfrValoresRemessa::Carrega()
{
    const QScopedValueRollback<bool> guarda(m_mudandoLinha, true);
    m_delegado->Descarta();
    m_linhas = m_valores != nullptr ? m_valores->TomaValores() : std::vector<TLinhaValorRemessa>{};
    m_estado = Estado::Navegando;
    m_linhaEditada = -1;
    m_formaTributacaoInvalida = false;
    m_modelo->Reinicia();
    AtualizaTotais();
    HabilitaBotoes(m_janela.NomeInformado());
}

void TfrValoresRemessa::Atualiza()
{
    AjustaLimites(false);
    m_janela.CarregaValores();
    m_grdValores->viewport()->update();
}

// Including and undoing depend on the beneficiary, deleting only on there being rows. It must
// therefore be called again whenever the number of rows changes.
void TfrValoresRemessa::HabilitaBotoes(bool comBeneficiario)
{
    m_speedButton9->setEnabled(comBeneficiario);
    m_speedButton11->setEnabled(comBeneficiario);
    m_speedButton10->setEnabled(!m_linhas.empty());
}

// An empty or unreadable amount counts as zero. A negative sum is shown as zero, while the total
// fields keep the real figure.
void TfrValoresRemessa::AtualizaTotais()
{
    m_totalPago = Dinheiro();
    m_totalIrrf = Dinheiro();
    for (const TLinhaValorRemessa &linha : m_linhas) {
        m_totalPago += Valor(linha.rendimentoPago).value_or(Dinheiro());
        m_totalIrrf += Valor(linha.irrf).value_or(Dinheiro());
    }
    const auto texto = [](Dinheiro valor) { return std::max(valor, Dinheiro()).textoExibicao(2); };
    m_rodape->DefineTextos(texto(m_totalPago), texto(m_totalIrrf));
}

// The row must exist. A code found in the catalogue is shown with its description, as in "40-Abc";
// one that is not found is shown bare, so that the stored value stays visible.
QString TfrValoresRemessa::TextoCelula(int linha, int coluna) const
{
    const TLinhaValorRemessa &dados = Linha(linha);
    const auto descricao = [](const QString &codigo, const QString &texto) { return codigo + u'-' + texto; };
    switch (coluna) {
    case ColData:
        return dados.data;
    case ColCdRetencao:
        if (m_valores != nullptr)
            for (const auto &codigo : m_valores->Codigos())
                if (codigo.codigo == dados.codigoRetencao)
                    return descricao(codigo.codigo, codigo.descricao);
        return dados.codigoRetencao;
    case ColTipoRendimento:
        if (m_valores != nullptr)
            for (const TkroTipoRendimento &tipo : m_valores->Tipos())
                if (QString::number(tipo.TTIR_CD_TIPO_RENDIMENTO) == dados.tipoRendimento)
                    return descricao(dados.tipoRendimento, tipo.TTIR_DESCRICAO);
        return dados.tipoRendimento;
    case ColFormaTributacao:
        if (m_valores != nullptr)
            for (const TkroFormaTributacao &forma : m_valores->Formas())
                if (QString::number(forma.TFOT_CD_FORMA_TRIBUTACAO) == dados.formaTributacao)
                    return descricao(dados.formaTributacao, forma.TFOT_DESCRICAO);
        return dados.formaTributacao;
    default: {
        const std::optional<Dinheiro> valor =
            Valor(coluna == ColValorPago ? dados.rendimentoPago : dados.irrf);
        return valor ? valor->textoExibicao(2) : QString();
    }
    }
}

// Gives the editor the bare code instead of the code with its description, and the amount in the
// plain form of texto instead of the display form. A row out of range gives an empty text.
QString TfrValoresRemessa::TextoEdicao(int linha, int coluna) const
{
    if (linha < 0 || linha >= Quantidade())
        return QString();
    const TLinhaValorRemessa &dados = Linha(linha);
    switch (coluna) {
    case ColData:
        return dados.data;
    case ColCdRetencao:
        return dados.codigoRetencao;
    case ColTipoRendimento:
        return dados.tipoRendimento;
    case ColFormaTributacao:
        return dados.formaTributacao;
    default: {
        const std::optional<Dinheiro> valor =
            Valor(coluna == ColValorPago ? dados.rendimentoPago : dados.irrf);
        return valor ? valor->texto(2) : QString();
    }
    }
}

// Types 240 and 250 belong to the Copa, 260 to the Olimpiada; they are for
// persons only.
bool TfrValoresRemessa::TipoSoPessoaFisica(const QString &tipo, bool comOlimpiada) const
{
    return tipo == QLatin1String("240") || tipo == QLatin1String("250") ||
           (comOlimpiada && tipo == QLatin1String("260"));
}

QStringList TfrValoresRemessa::Opcoes(int coluna) const
{
    QStringList opcoes;
    if (m_valores == nullptr)
        return opcoes;
    if (coluna == ColCdRetencao) {
        // An empty filter lets each code through; otherwise a code must carry the filter's mark or
        // "A", which passes under either filter.
        const QString &filtro = m_valores->Filtro();
        for (const auto &codigo : m_valores->Codigos())
            if (filtro.isEmpty() || codigo.pfPjAmbos == filtro || codigo.pfPjAmbos == QLatin1String("A"))
                opcoes << codigo.codigo + u'-' + codigo.descricao;
    } else if (coluna == ColTipoRendimento) {
        const bool copa = m_declaracao != nullptr && m_declaracao->GetCopa();
        const bool olimpiada = m_declaracao != nullptr && m_declaracao->GetOlimpiada();
        for (const TkroTipoRendimento &tipo : m_valores->Tipos()) {
            const int codigo = tipo.TTIR_CD_TIPO_RENDIMENTO;
            // Types 240 and 250 are offered only when the declaration has Copa, and 260 only when
            // it has Olimpiada. Without a declaration none of the three is offered.
            if (((codigo == 240 || codigo == 250) && !copa) || (codigo == 260 && !olimpiada))
                continue;
            // The list shows types with at least three digits, so 40 becomes "040", while rows
            // store "40". AceitaTexto has to pad a typed type in the same way before looking for
            // it here.
            opcoes << QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0')) + u'-' + tipo.TTIR_DESCRICAO;
        }
    } else if (coluna == ColFormaTributacao) {
        for (const TkroFormaTributacao &forma : m_valores->Formas())
            opcoes << QString::number(forma.TFOT_CD_FORMA_TRIBUTACAO) + u'-' + forma.TFOT_DESCRICAO;
    }
    return opcoes;
}

// Works on a copy of the row and writes it back only at the end, so a refused text leaves m_linhas
// as it was. True lets the editor close, even if nothing was changed; false keeps it open. A row
// that no longer exists has nothing to check and gives true.
bool TfrValoresRemessa::AceitaTexto(int linha, int coluna, const QString &texto)
{
    if (linha < 0 || linha >= Quantidade())
        return true;
    TLinhaValorRemessa dados = Linha(linha);
    // The refused text stays in its open editor; its message shows once the
    // grid's commit has returned.
    const auto recusa = [&](const QString &mensagem, const QString &titulo) {
        m_mensagens->Recusa(
            [mensagem, titulo] { TFormMessageZelm::Mostra(mensagem, titulo, EstiloMensagem::Erro); });
        return false;
    };
    const QString codigo = CodigoDigitado(texto);
    switch (coluna) {
    case ColData: {
        const QString digitado = texto.trimmed();
        // A date left as it was passes without being checked against the limits again.
        if (digitado == dados.data)
            return true;
        if (digitado.isEmpty()) {
            dados.data.clear();
            break;
        }
        QDate lida = LeData(digitado);
        if (!lida.isValid())
            return recusa(TErro::FormataMensagem(DataInvalida, digitado), QStringLiteral("Data de remessa"));
        if (QString::number(lida.year()) != AnoCalendario())
            return recusa(QStringLiteral("Data da remessa deve ser do ano-calendário."),
                          QStringLiteral("Ano"));
        // The calendar stops at the latest date allowed (a special
        // situation's event); a date typed past it is refused as typed.
        if (lida > m_dataMaxima)
            return recusa(TErro::FormataMensagem(DataPagamentoInvalida, QString()),
                          QStringLiteral("Data de remessa"));
        // Stored with four digits for the year whatever was typed: "05/03/24" becomes
        // "05/03/2024". TextoCelula and the comparison above work on this form.
        dados.data = lida.toString(QStringLiteral("dd/MM/yyyy"));
        break;
    }
    case ColCdRetencao: {
        // A code of more than five characters changes nothing: the editor closes and the row keeps
        // its old value.
        if (codigo.size() > 5 || codigo == dados.codigoRetencao)
            return true;
        bool existe = false;
        // Two checks with different messages: first whether the code is in the catalogue at all,
        // then whether the filter for this beneficiary offers it.
        for (const auto &opcao : m_valores->Codigos())
            existe = existe || opcao.codigo == codigo;
        if (!existe)
            return recusa(QStringLiteral("Código de receita inválido"), TituloErro);
        const QStringList oferecidos = Opcoes(ColCdRetencao);
        if (!std::any_of(oferecidos.begin(), oferecidos.end(),
                         [&codigo](const QString &opcao) { return CodigoDigitado(opcao) == codigo; }))
            return recusa(TErro::TextoMensagem(CodigoNaoExistente), QStringLiteral("Código de receita"));
        dados.codigoRetencao = codigo;
        break;
    }
    case ColTipoRendimento: {
        if (codigo.size() > 5 || (codigo.isEmpty() && dados.tipoRendimento.isEmpty()))
            return true;
        // Compared as a number, so that typing "040" over a stored "40" is no change.
        if (!codigo.isEmpty() && QString::number(codigo.toInt()) == dados.tipoRendimento)
            return true;
        if (codigo.isEmpty()) {
            // An erased type is reported and stays empty.
            MostraErro(QStringLiteral("Tipo de rendimento inválido"), TituloErro);
            dados.tipoRendimento.clear();
            break;
        }
        // The typed type is padded to match the options: "40" is looked up as "040" but stored as
        // "40", the form TextoCelula compares. A text that is not a number converts to 0 and is
        // looked up as "000".
        const QString tres = QStringLiteral("%1").arg(codigo.toInt(), 3, 10, QLatin1Char('0'));
        const QStringList oferecidos = Opcoes(ColTipoRendimento);
        if (!std::any_of(oferecidos.begin(), oferecidos.end(),
                         [&tres](const QString &opcao) { return CodigoDigitado(opcao) == tres; }))
            return recusa(QStringLiteral("Tipo de rendimento inválido"), TituloErro);
        dados.tipoRendimento = QString::number(codigo.toInt());
        break;
    }
    case ColFormaTributacao: {
        if (codigo.size() > 5 || codigo == dados.formaTributacao)
            return true;
        if (codigo.isEmpty()) {
            dados.formaTributacao.clear();
            break;
        }
        const QStringList oferecidos = Opcoes(ColFormaTributacao);
        // The forms are offered without leading zeros, so "040" is looked up, and stored, as "40".
        const QString numero = QString::number(codigo.toInt());
        if (!std::any_of(oferecidos.begin(), oferecidos.end(),
                         [&numero](const QString &opcao) { return CodigoDigitado(opcao) == numero; })) {
            // The wrong form is only in the open editor, not in the row, so Grava could not notice
            // it by looking at the row. The flag tells it.
            m_formaTributacaoInvalida = true;
            return recusa(QStringLiteral("Forma de tributação inválida"), TituloErro);
        }
        m_formaTributacaoInvalida = false;
        dados.formaTributacao = numero;
        break;
    }
    default: {
        const bool pago = coluna == ColValorPago;
        // Points are taken as thousands marks and dropped, and an erased amount becomes 0. Extra
        // decimals are cut, not rounded: "1.234,567" becomes "1234,567" and then "1234,56".
        // Without a comma the first 11 digits are kept, so "123456789012" becomes "12345678901".
        QString valor = texto.trimmed();
        valor.remove(u'.');
        if (valor.isEmpty())
            valor = QStringLiteral("0");
        // More than two decimals, or more than 11 integer digits, are cut.
        if (const qsizetype virgula = valor.indexOf(u','); virgula >= 0)
            valor = valor.left(virgula + 3);
        else if (valor.size() > 11)
            valor = valor.left(11);
        const std::optional<Dinheiro> lido = Dinheiro::leTexto(valor);
        if (!lido)
            return recusa(pago ? QStringLiteral("Valor rendimento pago inválido")
                               : QStringLiteral("Valor de IRRF inválido"),
                          pago ? QStringLiteral("Valor pago em R$") : QStringLiteral("IRRF"));
        if (*lido < Dinheiro()) {
            // A negative amount drops the row's changes.
            MostraErro(pago ? QStringLiteral("O valor do rendimento pago deve ser maior que zero")
                            : QStringLiteral("O valor do imposto retido deve ser maior ou igual a zero"),
                       pago ? QStringLiteral("Rendimento pago") : QStringLiteral("Imposto retido"));
            // Cancela may erase the row if it was being included, hence the check of the row
            // number before selecting it again. True is returned because the typed text is given
            // up and the editor may close.
            Cancela();
            if (linha < Quantidade())
                Seleciona(linha, coluna);
            return true;
        }
        (pago ? dados.rendimentoPago : dados.irrf) = TkroValorRemessa::TextoValor(*lido);
        break;
    }
    }
    // Only a real change puts the row in edit, so opening a cell and closing it again leaves
    // nothing to save. IniciaEdicao must come before the write, because it copies the old row for
    // Cancela.
    const TLinhaValorRemessa &antes = Linha(linha);
    if (dados.data != antes.data || dados.codigoRetencao != antes.codigoRetencao ||
        dados.tipoRendimento != antes.tipoRendimento || dados.formaTributacao != antes.formaTributacao ||
        dados.rendimentoPago != antes.rendimentoPago || dados.irrf != antes.irrf) {
        IniciaEdicao(linha);
        m_linhas[static_cast<size_t>(linha)] = dados;
        m_modelo->LinhaMudou(linha);
    }
    return true;
}

// Does nothing once a row is in edit or being included, so m_copia stays the row as it was before
// its first change.
void TfrValoresRemessa::IniciaEdicao(int linha)
{
    if (m_estado != Estado::Navegando)
        return;
    m_copia = Linha(linha);
    m_estado = Estado::Editando;
    m_linhaEditada = linha;
}

// Only empty texts count as empty: an amount of "0" makes the row a filled one, which is then
// checked and saved rather than dropped.
bool TfrValoresRemessa::LinhaVazia(const TLinhaValorRemessa &linha) const
{
    return linha.data.isEmpty() && linha.codigoRetencao.isEmpty() && linha.tipoRendimento.isEmpty() &&
           linha.formaTributacao.isEmpty() && linha.rendimentoPago.isEmpty() && linha.irrf.isEmpty();
}

// Selection by code. With the flag up, the grid's signal neither checks the type cell nor saves
// the row being left. The rollback restores the previous value of the flag, so calls from within
// Cancela or Inclui do not lower it too soon.
void TfrValoresRemessa::Seleciona(int linha, int coluna)
{
    const QScopedValueRollback<bool> guarda(m_mudandoLinha, true);
    m_grdValores->setCurrentIndex(m_modelo->index(linha, coluna));
    m_modelo->MarcaAtual(linha);
}

// Used after a reload, when a row number may no longer mean the same payment but its id does. If
// the id is gone the first row is taken; with no rows nothing is selected.
void TfrValoresRemessa::SelecionaId(int32_t id, int coluna)
{
    for (int linha = 0; linha < Quantidade(); ++linha)
        if (Linha(linha).id == id) {
            Seleciona(linha, coluna);
            return;
        }
    if (Quantidade() > 0)
        Seleciona(0, coluna);
}

bool TfrValoresRemessa::FechaEditor()
{
    return m_celula->ConfirmaCampo();
}

void TfrValoresRemessa::MostraErro(const QString &mensagem, const QString &titulo)
{
    m_mensagens->Mostra(
        [mensagem, titulo] { TFormMessageZelm::Mostra(mensagem, titulo, EstiloMensagem::Erro); });
}

// Returns false so that the rules in Grava can return its result directly. The row stays in edit
// with its values, and m_linhaEditada must still be valid, since it tells which row to go back to.
bool TfrValoresRemessa::Recusa(int coluna, const QString &mensagem, const QString &titulo)
{
    MostraErro(mensagem, titulo);
    RetomaFoco();
    Seleciona(m_linhaEditada, coluna);
    m_janela.MarcaRecusada(true);
    return false;
}

// A refused row takes the focus back while the grid shows. Once another page
// has taken its place, a hidden grid holding the focus would run its check
// again at every move of the focus, each message bringing the next.
void TfrValoresRemessa::RetomaFoco()
{
    if (!m_grdValores->isVisible())
        return;
    const DevolucaoFoco::TRetorno retorno(m_grdValores);
    m_grdValores->setFocus();
}

// The save of the row in edit, its rules in the order the user meets them.
bool TfrValoresRemessa::Grava()
{
    // Nothing in edit counts as saved, so callers may go on.
    if (m_estado == Estado::Navegando)
        return true;
    // Cleared first, so that the mark found after the call speaks of this attempt alone.
    m_janela.MarcaRecusada(false);
    // AceitaTexto has already given the message for this form, so none is shown here. The flag is
    // used up, and the next attempt checks the row itself.
    if (m_formaTributacaoInvalida) {
        m_formaTributacaoInvalida = false;
        RetomaFoco();
        SelecionaFichaRemessa();
        m_janela.MarcaRecusada(true);
        return false;
    }
    TLinhaValorRemessa &linha = m_linhas.at(static_cast<size_t>(m_linhaEditada));
    if (linha.data.isEmpty()) {
        SelecionaFichaRemessa();
        return Recusa(ColData, QStringLiteral("A data de remessa deve ser informada"),
                      QStringLiteral("Data de remessa"));
    }
    if (linha.codigoRetencao.isEmpty())
        return Recusa(ColCdRetencao, QStringLiteral("Código de receita inválido ou não informado"),
                      QStringLiteral("Código de receita"));
    if (linha.tipoRendimento.isEmpty())
        return Recusa(ColTipoRendimento, QStringLiteral("O tipo de rendimento deve ser informado"),
                      QStringLiteral("Tipo de rendimento"));
    if (linha.formaTributacao.isEmpty())
        return Recusa(ColFormaTributacao, QStringLiteral("A forma de tributação deve ser informada"),
                      QStringLiteral("Forma de tributação"));
    // An empty amount is refused, but a 0 passes this rule.
    const std::optional<Dinheiro> pago = Valor(linha.rendimentoPago);
    if (!pago)
        return Recusa(ColValorPago, QStringLiteral("Valor rendimento pago inválido"),
                      QStringLiteral("Valor pago em R$"));
    // With form 41, an IRRF of 10,00 is refused and an empty one is saved as "0". With form 10, an
    // empty or zero IRRF is refused.
    const bool semIrrf = linha.formaTributacao.toInt() >= FormaSemIrrf;
    const Dinheiro irrf = Valor(linha.irrf).value_or(Dinheiro());
    if (semIrrf && irrf > Dinheiro())
        return Recusa(ColIrrf,
                      QStringLiteral("O IRRF não pode ser maior que zero para essa forma de tributação"),
                      TituloErro);
    if (irrf == Dinheiro()) {
        if (!semIrrf)
            return Recusa(ColIrrf, QStringLiteral("Valor de IRRF inválido"), QStringLiteral("IRRF"));
        linha.irrf = QStringLiteral("0");
    }
    // Equal amounts pass: 100,00 withheld from 100,00 is accepted, 100,01 is not. The user is sent
    // to the amount paid, not to the IRRF.
    if (irrf > *pago)
        return Recusa(ColValorPago, QStringLiteral("O IRRF não pode ser maior que o valor pago"), TituloErro);
    // Checked here too, because the check on leaving the type cell covers only moves within the
    // row; going straight to another row comes here instead.
    if (TipoSoPessoaFisica(linha.tipoRendimento, false) &&
        m_janela.GetInTipoBeneficiario() == QLatin1String("2"))
        return Recusa(ColTipoRendimento, SoPessoaFisica, TituloErro);
    // Id 0 means the row was not saved. It stays in edit with its values, and the window is told
    // of the refusal.
    const int32_t id = m_valores->Grava(linha);
    if (id == 0) {
        m_janela.MarcaRecusada(true);
        return false;
    }
    // The column is read and the edit closed before the reload, which can move the current cell
    // and replace the rows. The reference "linha" points into m_linhas and must not be used after
    // it; the id finds the row again.
    const int coluna = std::max(m_grdValores->currentIndex().column(), 0);
    m_estado = Estado::Navegando;
    m_linhaEditada = -1;
    Recarrega(id, coluna);
    return true;
}

void TfrValoresRemessa::Recarrega(int32_t id, int coluna)
{
    m_janela.CarregaValores();
    SelecionaId(id, coluna);
}

// Undoes the row in edit: an included row is erased, a changed one gets m_copia back. The editor
// is dropped first, so that its text cannot reach the row afterwards. The nearest row is then
// selected: erasing row 3 of rows 0 to 3 selects row 2.
void TfrValoresRemessa::Cancela()
{
    if (m_estado == Estado::Navegando)
        return;
    const QScopedValueRollback<bool> guarda(m_mudandoLinha, true);
    m_delegado->Descarta();
    const int linha = m_linhaEditada;
    if (m_estado == Estado::Inserindo)
        m_linhas.erase(m_linhas.begin() + linha);
    else
        m_linhas[static_cast<size_t>(linha)] = m_copia;
    m_estado = Estado::Navegando;
    m_linhaEditada = -1;
    m_formaTributacaoInvalida = false;
    m_modelo->Reinicia();
    if (Quantidade() > 0)
        Seleciona(std::min(linha, Quantidade() - 1), ColData);
    HabilitaBotoes(m_janela.NomeInformado());
}

// True means that no row is left in edit. The open editor is closed first, because its text
// reaches the row only through AceitaTexto.
bool TfrValoresRemessa::ConfirmaValores()
{
    if (!FechaEditor()) {
        m_janela.MarcaRecusada(true);
        return false;
    }
    if (m_estado == Estado::Navegando)
        return true;
    // A new row left blank is dropped without a message; an existing row whose cells were all
    // emptied gets its old values back.
    if (LinhaVazia(Linha(m_linhaEditada))) {
        Cancela();
        return true;
    }
    return Grava();
}

// Runs after the grid has already moved. It acts only when the user left the row in edit; moves
// made by code, and moves between other rows, are ignored.
void TfrValoresRemessa::MudouLinha(int atual, int anterior)
{
    if (m_mudandoLinha || anterior < 0 || m_estado == Estado::Navegando || anterior != m_linhaEditada)
        return;
    const int coluna = std::max(m_grdValores->currentIndex().column(), 0);
    // The included row is the last one, so erasing it does not shift the rows above and "atual"
    // still names the row the user chose. Cancela selects a row of its own, hence the second
    // selection.
    if (m_estado == Estado::Inserindo && LinhaVazia(Linha(anterior))) {
        Cancela();
        if (atual >= 0 && atual < Quantidade())
            Seleciona(atual, coluna);
        return;
    }
    // The id of the row the user went to is taken before saving, as row numbers may change in the
    // reload. If Grava fails, the selection is left where the refusal put it.
    const int32_t destino = atual >= 0 && atual < Quantidade() ? Linha(atual).id : 0;
    if (Grava() && destino != 0)
        SelecionaId(destino, coluna);
}

// Any row in edit has to be settled first, since there is only one m_linhaEditada, and the window
// must have an id above zero to receive a payment.
void TfrValoresRemessa::Inclui()
{
    if (!ConfirmaValores() || m_janela.GetId() <= 0)
        return;
    if (m_estado == Estado::Inserindo)
        return;
    const QScopedValueRollback<bool> guarda(m_mudandoLinha, true);
    m_linhas.push_back(TLinhaValorRemessa{});
    m_copia = m_linhas.back();
    // State and row number are set before the model is reset and the grid focused: taking the
    // focus can run Entra, which should find the new row in place. The blank row reaches m_valores
    // only when Grava accepts it.
    m_estado = Estado::Inserindo;
    m_linhaEditada = Quantidade() - 1;
    m_modelo->Reinicia();
    m_grdValores->setFocus();
    Seleciona(m_linhaEditada, ColData);
    HabilitaBotoes(true);
}

// The window may refuse the entry, and then the date limits stay as they were. The buttons are set
// a second time to follow the state that EntraValores leaves.
void TfrValoresRemessa::Entra()
{
    HabilitaBotoes(m_janela.NomeInformado());
    SelecionaFichaRemessa();
    if (!m_janela.EntraValores())
        return;
    AjustaLimites(true);
    HabilitaBotoes(m_janela.NomeInformado());
}

void TfrValoresRemessa::Sai(QWidget *destino)
{
    // A message or another window takes the focus for a while; the tree or
    // a command leaving the sheet ask the sheet in hand, once.
    if (destino == nullptr || !m_janela.isAncestorOf(destino))
        return;
    // If the save fails, the refusal has already dealt with the focus and the cell, so the
    // selection below must not move them.
    if (m_estado != Estado::Navegando) {
        if (LinhaVazia(Linha(m_linhaEditada)))
            Cancela();
        else if (!Grava())
            return;
    }
    // Goes back to the date column, so that the next entry starts at the beginning of the row.
    if (Quantidade() > 0)
        Seleciona(std::max(m_grdValores->currentIndex().row(), 0), ColData);
}

// Escape asks only when there is something to lose; the undo button calls Cancela directly,
// without a question.
void TfrValoresRemessa::PerguntaCancelar()
{
    if (m_estado != Estado::Navegando &&
        TFormMessageZelm::Mostra(QStringLiteral("Deseja cancelar as alterações?"), QStringLiteral("Cancelar"),
                                 EstiloMensagem::Pergunta | EstiloMensagem::SimNao) == RespostaMensagem::Sim)
        Cancela();
}

void TfrValoresRemessa::SpeedButton9Click()
{
    // Taking the focus runs Entra, during which the focus may be sent elsewhere. If it did not
    // stay in the grid, no row is added.
    m_grdValores->setFocus();
    if (!m_grdValores->hasFocus())
        return;
    Inclui();
}

void TfrValoresRemessa::SpeedButton10Click()
{
    const int linha = m_grdValores->currentIndex().row();
    if (m_linhas.empty() || linha < 0)
        return;
    // A row being included is not stored yet, so there is nothing to delete; undoing drops it.
    if (m_estado == Estado::Inserindo && linha == m_linhaEditada)
        return;
    if (TFormMessageZelm::Mostra(QStringLiteral("Confirma a exclusão das informações da remessa?"),
                                 QStringLiteral("Excluir informaçoes da remessa"),
                                 EstiloMensagem::Pergunta | EstiloMensagem::SimNao) != RespostaMensagem::Sim)
        return;
    // Pending changes are dropped rather than saved, and the edit is closed before the reload.
    m_delegado->Descarta();
    m_estado = Estado::Navegando;
    m_linhaEditada = -1;
    m_valores->Exclui(Linha(linha).id);
    m_janela.CarregaValores();
    // The selection stays at the same position: deleting row 2 of rows 0 to 4 selects the row that
    // moved up into 2, and deleting row 4 selects row 3.
    if (Quantidade() > 0)
        Seleciona(std::min(linha, Quantidade() - 1), ColData);
}

void TfrValoresRemessa::SpeedButton11Click()
{
    Cancela();
}

// Returning true ends the key here; what breaks out of the switch goes on to the grid. A resize
// only rearranges the columns and is passed on as well.
bool TfrValoresRemessa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_grdValores->viewport() && evento->type() == QEvent::Resize)
        DivideColunasCodigos(*m_grdValores);
    if (objeto != m_grdValores || evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    const int atual = m_grdValores->currentIndex().row();
    switch (tecla->key()) {
    case Qt::Key_Escape:
        PerguntaCancelar();
        return true;
    case Qt::Key_Insert:
        Inclui();
        return true;
    case Qt::Key_Delete:
        // Delete alone is left to the grid; only Ctrl+Delete removes a payment.
        if ((tecla->modifiers() & Qt::ControlModifier) == 0)
            break;
        SpeedButton10Click();
        return true;
    // Down on the last row includes a new one. In an empty grid the current row is -1 and so is
    // Quantidade() - 1, so Down also starts the first payment. While a row is being included, the
    // key keeps its usual meaning.
    case Qt::Key_Down:
        // Alt+Down is no move: on a date cell it opens the calendar.
        if ((tecla->modifiers() & Qt::AltModifier) == 0 && atual == Quantidade() - 1 &&
            m_estado != Estado::Inserindo) {
            Inclui();
            return true;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter walks through the cells and then to the start of the next row. That move is not
        // guarded by m_mudandoLinha, so it saves the row being left. In the last cell of the last
        // row nothing moves, and the key is still consumed.
        const QModelIndex indice = m_grdValores->currentIndex();
        if (indice.isValid() && indice.column() < Colunas - 1)
            m_grdValores->setCurrentIndex(m_modelo->index(indice.row(), indice.column() + 1));
        else if (indice.isValid() && indice.row() < Quantidade() - 1)
            m_grdValores->setCurrentIndex(m_modelo->index(indice.row() + 1, 0));
        return true;
    }
    // The digit itself is not consumed: after Inclui it goes on to the grid, where a key press
    // opens the editor on the new date cell.
    default:
        // A digit typed into the grid without rows starts a new payment.
        if (Quantidade() == 0 && !tecla->text().isEmpty() && tecla->text().at(0).isDigit())
            Inclui();
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}
