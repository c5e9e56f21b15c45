/*
 * Leads the user through giving a company declaration a new order number and check digits, then
 * saves it under the matching file name. The steps explain, list the catalogue's declarations,
 * take the new number and show the result; MostraPasso sets each page and its buttons, then
 * ExecutaPasso does the work. The row chosen in m_zelms is opened into m_declaracao, the typed
 * number is written there once its digits agree, and the last step saves from there. That save
 * runs inside a file swap, so the renamed file and the catalogue row change together.
 */
#include "shell/assistentes/FoAssistAlteracao.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/LarguraTexto.h"
#include "shell/controles/RegraSaida.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "store/ColecaoZelm.h"
#include "store/arquivo/NomeBase.h"
#include "store/arquivo/TrocaArquivos.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <memory>
#include <stdexcept>

namespace {
// The grid's model and CarregaDeclaracao fetch NR_PF_PJ, NM_NM_EMPR and AN_RETENCA by column name,
// so a change here must be matched there. The year filter starts the list at 2005.
const QString SqlZelms =
    QStringLiteral("select ZELM_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, AN_RETENCA from ZELMS "
                   "where IN_PF_PJ = '2' and AN_RETENCA >2004 "
                   "order by IN_PF_PJ, NR_PF_PJ");
// Whether a catalogue row other than the declaration's own names the file.
const QString SqlDonoArquivo =
    QStringLiteral("select count(*) from ZELMS where upper(ARQUIVO) = ? and ZELM_DK <> ?");
const QString MensagemSucesso = QStringLiteral("Base de dados alterada com sucesso.");
const QString MensagemErro = QStringLiteral("Erro: Base de dados não foi alterada.");
constexpr QColor CorFaixa(9, 65, 129);
constexpr QColor CorTituloGrade(99, 144, 192);
constexpr int MensagemCnpjInvalido = 223;
constexpr int MensagemCnpjFundo = 237;
// Where each of the five parts starts in the 14 digits, and its length.
constexpr int InicioParte[5] = {0, 2, 5, 8, 12};
// For 12345678000195 the parts are 12, 345, 678, 0001 and 95. The first three are the base, which
// stays fixed; indexes 3 and 4, the order number and the check digits, are the ones the user may
// type.
constexpr int TamanhoParte[5] = {2, 3, 3, 4, 2};

// The company declarations of the catalogue: formatted number, name, year.
class TModeloZelms : public QAbstractTableModel
{
public:
    TModeloZelms(const TabelaMemoria &tabela, QObject *pai) : QAbstractTableModel(pai), m_tabela(tabela) {}

    // The table is refilled without any signal from the model, so this must follow every load or
    // the view would keep its old row count. A reset also drops the current row, which is why
    // CarregaLista selects one afterwards.
    void atualiza()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex &pai) const override
    {
        return pai.isValid() ? 0 : m_tabela.quantidadeLinhas();
    }
    int columnCount(const QModelIndex &pai) const override { return pai.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex &indice, int papel) const override
    {
        switch (papel) {
        case Qt::DisplayRole:
            return texto(indice.row(), indice.column());
        case Qt::TextAlignmentRole:
            return indice.column() == 2 ? QVariant(Qt::AlignCenter)
                                        : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // Rows count from 0, so the first visible row has an even index and takes the odd-line
            // colour.
            return indice.row() % 2 == 0 ? CoresZelm::LinhaImpar : CoresZelm::LinhaPar;
        case Qt::ForegroundRole:
            return CoresZelm::Texto;
        default:
            return {};
        }
    }

    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        static const QStringList titulos = {QStringLiteral("CNPJ"), QStringLiteral("Nome empresarial"),
                                            QStringLiteral("Ano-calendário")};
        if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
            return {};
        return titulos.value(secao);
    }

private:
    QString texto(int linha, int coluna) const
    {
        switch (coluna) {
        case 0: {
            // The column lacks the check digits, so they are calculated for display. The trim
            // comes first because padding would otherwise end up inside the number.
            const QString base = m_tabela.valor(linha, QStringLiteral("NR_PF_PJ")).toString().trimmed();
            return TNi::FormataNi(base + TNi::CalculaDigitosNi(base));
        }
        case 1:
            return m_tabela.valor(linha, QStringLiteral("NM_NM_EMPR")).toString();
        default:
            return m_tabela.valor(linha, QStringLiteral("AN_RETENCA")).toString();
        }
    }

    const TabelaMemoria &m_tabela;
};

void pinta(QWidget *widget, const QColor &fundo, const QColor &texto = CoresZelm::Texto)
{
    widget->setAutoFillBackground(true);
    QPalette paleta = widget->palette();
    // Panels and labels are filled with the Window role and line edits with Base; setting both
    // lets one helper serve either kind.
    paleta.setColor(QPalette::Window, fundo);
    paleta.setColor(QPalette::Base, fundo);
    paleta.setColor(QPalette::WindowText, texto);
    paleta.setColor(QPalette::Text, texto);
    widget->setPalette(paleta);
}

QFont arial(int pontos, bool negrito = false)
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(pontos);
    fonte.setBold(negrito);
    return fonte;
}

QLabel *rotulo(const QString &nome, const QString &texto, QWidget *pai, const QRect &area,
               const QColor &cor = CoresZelm::Texto)
{
    auto *label = new QLabel(texto, pai);
    label->setObjectName(nome);
    label->setGeometry(area);
    label->setWordWrap(true);
    label->setFont(arial(9));
    pinta(label, CoresZelm::Janela, cor);
    return label;
}

QLineEdit *edit(const QString &nome, QWidget *pai, const QRect &area, bool editavel)
{
    auto *campo = new QLineEdit(pai);
    campo->setObjectName(nome);
    campo->setGeometry(area);
    campo->setEnabled(editavel);
    campo->setFrame(editavel);
    pinta(campo, editavel ? QColor(Qt::white) : CoresZelm::EditDesabilitado);
    return campo;
}

// A name longer than its field is shown from its start and told whole by
// the field's tip.
void mostraNome(QLineEdit &campo, const QString &nome)
{
    campo.setText(nome);
    campo.setCursorPosition(0);
    const QMargins margens = campo.textMargins();
    // With no text margins, a 450-pixel field counts names of up to 442 pixels as fitting. For
    // those the tip is set to empty, which also removes the tip of a longer name shown earlier in
    // the same field.
    const bool cabe =
        campo.fontMetrics().horizontalAdvance(nome) + margens.left() + margens.right() + 8 <= campo.width();
    campo.setToolTip(cabe ? QString() : nome);
}

// The five parts of a CNPJ with their separators, from left to right.
void partesCnpj(QWidget *pai, const QString &prefixo, int topo, QLineEdit *(&partes)[5], bool editavel)
{
    static const QString separadores[4] = {QStringLiteral("."), QStringLiteral("."), QStringLiteral("/"),
                                           QStringLiteral("-")};
    // The running left edge follows from the part lengths: widths 32, 44, 44, 56 and 32 with
    // 10-pixel separators put the parts at 20, 62, 116, 170 and 236.
    int esquerda = 20;
    for (int i = 0; i < 5; ++i) {
        const int largura = 12 * TamanhoParte[i] + 8;
        const bool parteEditavel = editavel && i >= 3;
        partes[i] =
            edit(prefixo + QString::number(i + 1), pai, QRect(esquerda, topo, largura, 22), parteEditavel);
        // The Change handlers move the focus once a part holds exactly its full length, so these
        // limits and their comparisons with 4 and 2 must agree.
        partes[i]->setMaxLength(TamanhoParte[i]);
        esquerda += largura;
        if (i < 4) {
            rotulo(QString(), separadores[i], pai, QRect(esquerda, topo, 10, 22))
                ->setAlignment(Qt::AlignCenter);
            esquerda += 10;
        }
    }
}

QWidget *pagina(const QString &nome, const QString &moldura)
{
    auto *painel = new QWidget;
    painel->setObjectName(nome);
    pinta(painel, CoresZelm::Janela);
    // As the page's first child the frame lies at the bottom of the stack; created later, its
    // filled background would cover the labels and fields.
    auto *quadro = new QFrame(painel);
    quadro->setObjectName(moldura);
    quadro->setFrameShape(QFrame::Box);
    quadro->setGeometry(10, 10, 580, 300);
    pinta(quadro, CoresZelm::Janela, CoresZelm::Moldura);
    return painel;
}
} // namespace

TFoAssistAlteracao::TFoAssistAlteracao(QWidget *principal, TColecaoZelm &colecao, TZelm &declaracao)
    : TFormAssistNovo(principal), m_colecao(colecao), m_declaracao(declaracao)
{
    setObjectName(QString::fromLatin1(NomeJanela));
    setWindowTitle(QStringLiteral("Alteração de indicação de matriz do CNPJ"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    pinta(this, CoresZelm::Janela);
    resize(600, 361);

    QWidget *panel1 = pagina(QStringLiteral("Panel1"), QStringLiteral("Shape_PG1"));
    rotulo(
        QStringLiteral("Label4"),
        QStringLiteral("A legislação permite alterar a indicação do estabelecimento matriz. As orientações "
                       "sobre como fazê-lo estão no sítio da Secretaria da Varnelia do Brasil."),
        panel1, QRect(30, 60, 540, 60));
    rotulo(QStringLiteral("Label1"),
           QStringLiteral("Antes de transmitir a declaração, a alteração deve ter sido efetuada no Cadastro "
                          "Nacional da Pessoa Jurídica."),
           panel1, QRect(30, 140, 540, 60));

    QWidget *panel2 = pagina(QStringLiteral("Panel2"), QStringLiteral("Shape_PG2"));
    m_grade = new QTableView(panel2);
    m_grade->setObjectName(QStringLiteral("DBGrDeclaracao"));
    m_grade->setToolTip(QStringLiteral("Selecione a declaração que deseja abrir"));
    m_grade->setGeometry(11, 11, 578, 298);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->setModel(new TModeloZelms(m_zelms, m_grade));
    m_grade->setWordWrap(false);
    new TColunasAoTexto(*m_grade, {1});
    QPalette paletaGrade = m_grade->palette();
    paletaGrade.setColor(QPalette::Base, CoresZelm::PainelEntrada);
    paletaGrade.setColor(QPalette::Highlight, CorTituloGrade);
    paletaGrade.setColor(QPalette::Button, CorTituloGrade);
    paletaGrade.setColor(QPalette::ButtonText, Qt::white);
    m_grade->setPalette(paletaGrade);

    QWidget *panel3 = pagina(QStringLiteral("Panel3"), QStringLiteral("Shape_PG3"));
    rotulo(QStringLiteral("Label14"),
           QStringLiteral("Informe o número de ordem e dígito verificador do CNPJ da matriz"), panel3,
           QRect(20, 20, 560, 20), CoresZelm::Titulo);
    partesCnpj(panel3, QStringLiteral("DeCpfCnpj"), 50, m_partes, true);
    rotulo(QString(), QStringLiteral("Ano-calendário"), panel3, QRect(20, 84, 120, 18));
    m_deAnoRet = edit(QStringLiteral("DeAnoRet"), panel3, QRect(20, 104, 80, 22), false);
    rotulo(QString(), QStringLiteral("Nome empresarial"), panel3, QRect(120, 84, 200, 18));
    m_deNome = edit(QStringLiteral("DeNome"), panel3, QRect(120, 104, 450, 22), false);
    rotulo(QStringLiteral("Label10"), QStringLiteral("CNPJ da matriz a ser alterado"), panel3,
           QRect(20, 140, 300, 18));
    m_deCpfCnpjOriginal = edit(QStringLiteral("DeCpfCnpjOriginal"), panel3, QRect(20, 160, 160, 22), false);
    // Leaving one of these fields is what records and checks the number, and the filter is how the
    // window learns of it. The textChanged handlers below only withdraw Avançar and move the
    // focus.
    for (QLineEdit *parte : {m_partes[3], m_partes[4]})
        parte->installEventFilter(this);
    connect(m_partes[3], &QLineEdit::textChanged, this, &TFoAssistAlteracao::DeCpfCnpj4Change);
    connect(m_partes[4], &QLineEdit::textChanged, this, &TFoAssistAlteracao::DeCpfCnpj5Change);

    QWidget *panel4 = pagina(QStringLiteral("Panel4"), QStringLiteral("Shape_PG4"));
    rotulo(QStringLiteral("Label19"), QStringLiteral("Resultado da alteração"), panel4,
           QRect(20, 20, 560, 20), CoresZelm::Titulo);
    partesCnpj(panel4, QStringLiteral("edtCnpj"), 50, m_resultado, false);
    m_edtAno = edit(QStringLiteral("edtAno"), panel4, QRect(20, 90, 80, 22), false);
    m_edtNome = edit(QStringLiteral("edtNome"), panel4, QRect(120, 90, 450, 22), false);
    auto *faixa = new QFrame(panel4);
    faixa->setObjectName(QStringLiteral("Shape_Mensagem"));
    faixa->setGeometry(20, 140, 560, 40);
    pinta(faixa, CorFaixa, Qt::white);
    m_lblMensagem = new QLabel(faixa);
    m_lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    m_lblMensagem->setGeometry(faixa->rect());
    m_lblMensagem->setAlignment(Qt::AlignCenter);
    m_lblMensagem->setFont(arial(10, true));

    const QList<QWidget *> paginas = {panel1, panel2, panel3, panel4};
    for (int numero = 1; numero <= 4; ++numero)
        DefinePagina(numero, paginas[numero - 1]);
    // The answers are added in step order. On the first step both events lead to step 2, but
    // Concluir returns true, so step 2 is handed the same event at once, while Avançar stops
    // there.
    AdicionaPasso([](TEstadoNovo &estado, int evento) {
        if (evento == EventoAvancar || evento == EventoConcluir)
            estado.SetProximo(2);
        return evento == EventoConcluir;
    });
    AdicionaPasso([](TEstadoNovo &estado, int evento) {
        if (evento >= 2 && evento <= 4)
            estado.SetProximo(3);
        return false;
    });
    AdicionaPasso([](TEstadoNovo &estado, int evento) {
        if (evento == EventoAvancar || evento == EventoConcluir)
            estado.SetProximo(4);
        return false;
    });
    AdicionaPasso([](TEstadoNovo &estado, int evento) {
        if (evento >= 2 && evento <= 4)
            estado.SetProximo(0);
        return false;
    });
    SetContextoAjuda(ContextoAjudaJanela);
    // Must stay last: the first step is run here and needs the pages, fields and steps set up
    // above.
    ExecutaEstadoAtual();
}

TFoAssistAlteracao::~TFoAssistAlteracao() = default;

// These are only the starting states. Processa runs the step's work after the page is shown, so
// the work may overrule them: an empty list on step 2 disables what this enabled, and
// SalvaAlteracao leaves just the last button on step 4.
void TFoAssistAlteracao::MostraPasso(int numero)
{
    TrocaPagina(numero);
    switch (numero) {
    case 1:
        HabilitaBotoes(true, false, true, false);
        break;
    case 2:
        HabilitaBotoes(true, true, true, false);
        break;
    case 3:
        HabilitaBotoes(true, true, false, false);
        break;
    default:
        HabilitaBotoes(false, true, true, true);
    }
}

void TFoAssistAlteracao::ExecutaPasso(int numero)
{
    switch (numero) {
    case 2:
        CarregaLista();
        break;
    case 3:
        CarregaDeclaracao();
        break;
    case 4:
        SalvaAlteracao();
        // The wizard ends with OK from here whatever the outcome, since the result page itself
        // tells whether the change was made.
        EstadoAtual()->SetProximo(0);
        break;
    default:
        break;
    }
}

void TFoAssistAlteracao::CarregaLista()
{
    // Coming back from the number page, the declaration may still carry a typed number, so the
    // earlier choice is wiped before the list is read again.
    m_declaracao.Limpa();
    m_declaracao.SetChave(QString());
    m_zelms.limpa();
    m_quantidadeDeclaracoes = 0;
    if (Conexao *catalogo = TColecao::ObtemBancoCatalogo()) {
        try {
            // The transaction outlives this call, so a second visit to the page may find it still
            // active; it is finished before being given a connection again.
            if (m_transZelms.ativa())
                m_transZelms.confirma();
            m_transZelms.defineConexao(catalogo);
            Comando consulta(m_transZelms, SqlZelms);
            consulta.abre();
            m_zelms.carrega(consulta);
        } catch (const ErroBanco &erro) {
            MostraMensagem(erro.mensagem(), TErro::Erro, TErro::BotoesOk, 0);
        }
    }
    // Counted after the try block on purpose: with no catalogue, or when the query fails to open,
    // the table is still the cleared one and the page behaves as for an empty list.
    m_quantidadeDeclaracoes = m_zelms.quantidadeLinhas();
    static_cast<TModeloZelms *>(m_grade->model())->atualiza();
    if (m_quantidadeDeclaracoes == 0) {
        HabilitaBotoes(true, false, false, false);
        findChild<TBotaoPainel *>(QStringLiteral("btnCancel"))->setFocus();
        return;
    }
    HabilitaBotoes(true, true, true, false);
    // Gives CarregaDeclaracao a current row even when the user goes straight on.
    m_grade->selectRow(0);
    m_grade->setFocus();
}

void TFoAssistAlteracao::CarregaDeclaracao()
{
    // Without a current index row() is -1, which becomes row 0. Step 2 does not let the user go on
    // with an empty list, so that row exists.
    const int linha = qMax(0, m_grade->currentIndex().row());
    m_declaracao.SetChave(QString());
    try {
        m_declaracao.GetContribuinte().SetBase(
            m_zelms.valor(linha, QStringLiteral("NR_PF_PJ")).toString().trimmed());
        m_declaracao.SetAnoCalendario(
            m_zelms.valor(linha, QStringLiteral("AN_RETENCA")).toString().trimmed());
        m_colecao.AbreDeclaracao(m_declaracao);
    } catch (const TErro &erro) {
        erro.Exibe();
    }
    m_deAnoRet->setText(m_declaracao.GetAnoCalendario());
    mostraNome(*m_deNome, m_declaracao.GetContribuinte().Nome().GetTexto());
    // The number as opened is the baseline for the later comparisons. Both flags start false, so
    // an untouched number can never pass VerificaNovoCnpj.
    m_cnpjAnterior = m_declaracao.GetContribuinte().GetNi();
    m_cnpjNovo = m_cnpjAnterior;
    m_ordemAlterada = false;
    m_digitoAlterado = false;
    for (int i = 0; i < 5; ++i) {
        // Filling a part with its full length would otherwise fire the Change handlers, which move
        // the focus and so could start the exit checks while the other parts are still being
        // filled.
        const QSignalBlocker bloqueio(m_partes[i]);
        m_partes[i]->setText(m_cnpjAnterior.mid(InicioParte[i], TamanhoParte[i]));
    }
    m_deCpfCnpjOriginal->setText(DevolveFormatadoNi(m_cnpjAnterior));
    HabilitaBotoes(true, true, false, false);
    m_partes[3]->setFocus();
}

QString TFoAssistAlteracao::PartesDigitadas() const
{
    QString cnpj;
    // Nothing is padded: an order number typed as 002 with digits 76 gives 13 characters, which
    // VerificaNovoCnpj refuses by length.
    for (const QLineEdit *parte : m_partes)
        cnpj += parte->text();
    return cnpj;
}

void TFoAssistAlteracao::DeCpfCnpj4Change()
{
    // Any edit makes the last check stale, so Avançar is withdrawn until the check digits are left
    // again with a valid number.
    HabilitaAvancar(false);
    if (m_partes[3]->text().size() == 4)
        m_partes[4]->setFocus();
}

void TFoAssistAlteracao::DeCpfCnpj5Change()
{
    HabilitaAvancar(false);
    // Moving the focus away is what starts the check: the field's FocusOut passes through
    // eventFilter to DeCpfCnpj5Exit.
    if (m_partes[4]->text().size() == 2)
        m_partes[3]->setFocus();
}

void TFoAssistAlteracao::DeCpfCnpj4Exit()
{
    m_cnpjNovo = PartesDigitadas();
    // Compared with the opened number, not with the last typed one: going from 0001 to 0002 sets
    // the flag, and typing 0001 again clears it.
    m_ordemAlterada = m_cnpjAnterior.mid(8, 4) != m_partes[3]->text();
}

void TFoAssistAlteracao::DeCpfCnpj5Exit()
{
    m_cnpjNovo = PartesDigitadas();
    m_digitoAlterado = m_cnpjAnterior.mid(12, 2) != m_partes[4]->text();
    if (!m_digitoAlterado)
        return;
    // A good number opens Avançar and moves the focus to the window itself, out of the fields; a
    // refused one sends the user back to the order number to type again.
    if (VerificaNovoCnpj(m_cnpjNovo)) {
        HabilitaAvancar(true);
        setFocus();
    } else {
        m_partes[3]->setFocus();
    }
}

bool TFoAssistAlteracao::eventFilter(QObject *objeto, QEvent *evento)
{
    // The type is tested first because the cast to QFocusEvent holds only for focus events.
    // TRegraSaida then decides whether the field was really left.
    if (evento->type() == QEvent::FocusOut &&
        TRegraSaida::Deixado(qobject_cast<QWidget *>(objeto), static_cast<QFocusEvent *>(evento))) {
        if (objeto == m_partes[3])
            DeCpfCnpj4Exit();
        else if (objeto == m_partes[4])
            DeCpfCnpj5Exit();
    }
    // The event still goes on to the base class and the field, which needs its own FocusOut to
    // finish its editing state.
    return TFormAssistNovo::eventFilter(objeto, evento);
}

bool TFoAssistAlteracao::VerificaNovoCnpj(const QString &texto)
{
    // These cases are refused without a message, since they only mean the typing is unfinished:
    // one of the two parts is unchanged, the whole number is the old one, or it lacks some of its
    // 14 digits.
    if (!m_ordemAlterada || !m_digitoAlterado || m_cnpjNovo.isEmpty() || m_cnpjNovo == m_cnpjAnterior ||
        texto.size() != 14)
        return false;
    // For 12345678000276 the digits calculated from 123456780002 are 76, so it passes;
    // 12345678000295 would bring up the message.
    if (TNi::CalculaDigitosCnpj(texto.left(12)) != texto.mid(12, 2)) {
        MostraMensagem(TErro::FormataMensagem(MensagemCnpjInvalido, DevolveFormatadoNi(texto)), TErro::Erro,
                       TErro::BotoesOk, 0);
        return false;
    }
    try {
        // The number goes into the declaration before the next test because QuantidadeFundosCnpj
        // is asked about the declaration. SalvaAlteracao later reads it from there too, not from
        // m_cnpjNovo.
        m_declaracao.GetContribuinte().SetNi(texto);
    } catch (const TErro &erro) {
        erro.Exibe();
        return false;
    }
    if (m_declaracao.GetAdministradoraFundos() && m_colecao.QuantidadeFundosCnpj(m_declaracao)) {
        MostraMensagem(TErro::TextoMensagem(MensagemCnpjFundo), TErro::Erro, TErro::BotoesOk, 0);
        return false;
    }
    return true;
}

QString TFoAssistAlteracao::DevolveFormatadoNi(const QString &texto)
{
    // 12345678000276 becomes 12.345.678/0002-76; text of another length comes back as it is, so an
    // incomplete number can still be shown.
    if (texto.size() != 14)
        return texto;
    return texto.left(2) + u'.' + texto.mid(2, 3) + u'.' + texto.mid(5, 3) + u'/' + texto.mid(8, 4) + u'-' +
           texto.mid(12, 2);
}

void TFoAssistAlteracao::SalvaAlteracao()
{
    const QString ni = m_declaracao.GetContribuinte().GetNi();
    mostraNome(*m_edtNome, m_declaracao.GetContribuinte().Nome().GetTexto());
    m_edtAno->setText(m_declaracao.GetAnoCalendario());
    for (int i = 0; i < 5; ++i)
        m_resultado[i]->setText(ni.mid(InicioParte[i], TamanhoParte[i]));
    HabilitaBotoes(false, false, false, true);
    // Success is written first and each failing path below replaces it, so a new way to fail must
    // set its own text.
    m_lblMensagem->setText(MensagemSucesso);

    // The new number is taken when the catalogue holds it for the
    // declaration's own year, or when its file name is already used.
    TZelm outra;
    // The search uses a declaration of its own, holding just number and year, so that m_declaracao
    // keeps its key and file name for the save.
    outra.GetContribuinte().SetNi(ni);
    outra.SetAnoCalendario(m_declaracao.GetAnoCalendario());
    if (m_colecao.LocalizaDeclaracao(outra) || !NomeLivre(TColecaoZelm::NomeArquivo(m_declaracao))) {
        m_lblMensagem->setText(QStringLiteral("CNPJ ") + DevolveFormatadoNi(ni) +
                               QStringLiteral(" já cadastrado na base."));
        return;
    }
    if (!TrocaArquivo())
        m_lblMensagem->setText(MensagemErro);
}

bool TFoAssistAlteracao::NomeLivre(const QString &arquivo)
{
    // A file already on the disk takes the name even if no catalogue row mentions it, so a stray
    // file is not overwritten.
    if (QFile::exists(QDir(PastaPrograma::dados()).filePath(arquivo)))
        return false;
    Conexao *catalogo = TColecao::ObtemBancoCatalogo();
    if (catalogo == nullptr)
        return false;
    try {
        Transacao transacao(*catalogo, Transacao::Tipo::LeituraConfirmada);
        Comando dono(transacao, SqlDonoArquivo);
        // Both sides are compared in upper case, so a name that differs only in case counts as
        // taken. The second parameter leaves out the declaration's own row.
        dono.defineParametro(0, arquivo.toUpper());
        dono.defineParametro(1, m_declaracao.GetChave().toInt());
        dono.abre();
        // Free means a count of exactly 0. No row, no catalogue or a store error all answer false,
        // so in doubt nothing is renamed.
        return dono.proximo() && dono.campo(0).inteiro() == 0;
    } catch (const ErroBanco &erro) {
        MostraMensagem(erro.mensagem(), TErro::Erro, TErro::BotoesOk, 0);
        return false;
    }
}

bool TFoAssistAlteracao::TrocaArquivo()
{
    const QString antigo = m_declaracao.GetArquivo();
    // The name is built from the declaration, which already carries the new number; the old name
    // must be read before SetArquivo replaces it.
    const QString novo = TColecaoZelm::NomeArquivo(m_declaracao);
    // The stored name is about to be joined to the data folder, so one that is not a plain file
    // name stops the change before any file is touched.
    if (!EhNomeBaseSimples(antigo)) {
        TErro(121).Exibe();
        return false;
    }
    const QDir dados(PastaPrograma::dados());
    const auto desconecta = [] {
        try {
            if (Conexao *banco = TColecao::ObtemBancoDeclaracao())
                banco->desconecta();
        } catch (const ErroBanco &) {
            // The attachment is gone either way; the file is free.
        }
    };
    // An open attachment would hold the file and could block the rename. The failure path below
    // disconnects for the same reason, as the save may have attached the database again.
    desconecta();
    // The rename and the catalogue row go through the journalled swap: a
    // crash before the row is saved finds the file under its old name. A
    // name taken meanwhile fails instead of losing that file.
    TTrocaArquivos troca(dados.path());
    troca.Move(dados.filePath(antigo), dados.filePath(novo));
    // Set before Executa runs, because SalvaDeclaracao must write the new file name into the
    // catalogue row.
    m_declaracao.SetArquivo(novo);
    const bool trocou = troca.Executa([&] {
        bool gravou = false;
        try {
            m_colecao.SalvaDeclaracao(m_declaracao);
            // A failed save need not throw: it can also show only in these two flags, so returning
            // normally is not taken as success.
            gravou = !EstadoProcesso::Abortado && !EstadoProcesso::BancoIndisponivel;
        } catch (const TErro &erro) {
            erro.Exibe();
        }
        if (!gravou) {
            // The order matters: pending changes are undone while the connection is still there,
            // then the file is released, and the exception tells Executa that the work failed so
            // it can put the old name back.
            m_colecao.DesfazAlteracoes();
            desconecta();
            throw std::runtime_error("catálogo não gravado");
        }
    });
    if (trocou)
        return true;
    // The declaration in memory must name the file that is on the disk again. The reopening is
    // skipped if the old file is not back in its place.
    m_declaracao.SetArquivo(antigo);
    if (QFile::exists(dados.filePath(antigo)))
        m_colecao.AbreBancoDeclaracao(antigo, false);
    return false;
}

void ExecutaAssistAlteracao(QWidget *principal, TColecaoZelm &colecao, TZelm &declaracao)
{
    auto janela = std::make_unique<TFoAssistAlteracao>(principal, colecao, declaracao);
    // Scheduled before exec, which does not return until the wizard closes.
    TRoteiroJanela<TFoAssistAlteracao>::Agenda(janela.get());
    janela->exec();
}
