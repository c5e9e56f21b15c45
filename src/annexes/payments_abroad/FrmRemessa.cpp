/*
 * Edits the beneficiaries of payments abroad one at a time, with each one's payments in a grid
 * below. The rows are read through the DAO into m_linhas, and m_atual says which one is on the
 * sheet, -1 standing for a new one. MostraLinha() is the one path from a row to the fields, and
 * the getters read the fields back. Most commands first let the payments grid post its row and
 * then leave the panel, and stop if either step refuses. Inicializa() has to run with a
 * declaration before rows can be loaded.
 */
#include "annexes/payments_abroad/FrmRemessa.h"

#include "annexes/payments_abroad/FrValoresRemessa.h"
#include "annexes/payments_abroad/FrmRelFonteBeneficiario.h"
#include "annexes/payments_abroad/PesquisarRemessa.h"
#include "annexes/payments_abroad/RelacoesRemessa.h"
#include "annexes/payments_abroad/RemessaControlador.h"
#include "domain/anexos/Remessa.h"
#include "domain/anexos/TabelasRemessa.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "shell/controles/LarguraTexto.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "store/RemessaDAO.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

// The id, as text, of the beneficiary last shown from the list or asked for through Posicionar().
// Showing a new beneficiary leaves it as it was.
QString RemessaAtual;

namespace {

constexpr int ContextoAjuda = 2010003;

const QString PessoaFisica = QStringLiteral("Pessoa Física");
const QString PessoaJuridica = QStringLiteral("Pessoa Jurídica");

// Labels beside a group box stand level with the box's first label: they
// go down by what the box's title and margins take above it.
class TNivelaRotulos final : public QObject
{
public:
    // The box becomes the parent, so the object needs no other owner and goes when the box goes.
    TNivelaRotulos(QWidget *caixa, const QWidget *rotuloCaixa, std::vector<QLabel *> rotulos)
        : QObject(caixa), m_rotuloCaixa(rotuloCaixa), m_rotulos(std::move(rotulos))
    {
        caixa->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *evento) override
    {
        // A resize or a first show is when the layout may have moved the box's label. The result
        // is false in either case, so the box still handles its own event.
        if (evento->type() == QEvent::Resize || evento->type() == QEvent::Show) {
            const int desce = m_rotuloCaixa->y();
            // A new margin can make the layout resize the box and bring the filter back here. The
            // second pass finds the margins already equal to the label's y and changes nothing.
            for (QLabel *rotulo : m_rotulos)
                if (rotulo->contentsMargins().top() != desce)
                    rotulo->setContentsMargins(0, desce, 0, 0);
        }
        return false;
    }

private:
    const QWidget *m_rotuloCaixa;
    std::vector<QLabel *> m_rotulos;
};

// The "S" and "N" flags in the form that MostraLinha() compares when it ticks the boxes.
QString Marcado(const QCheckBox *caixa)
{
    return caixa->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

// The order matters: MontaPainel() creates m_painel and the buttons, and Habilita() uses both
// those buttons and the payments frame, so it comes after them. The grid is registered as field 18
// once the frame has made it.
TfrmRemessa::TfrmRemessa(QWidget *pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("frmRemessa"));
    setProperty("contextoAjuda", ContextoAjuda);
    auto *coluna = new QVBoxLayout(this);
    MontaPainel();
    coluna->addWidget(m_painel);
    auto *valores =
        new QGroupBox(QStringLiteral("  Rendimentos pagos a residentes ou domiciliados no exterior"), this);
    auto *colunaValores = new QVBoxLayout(valores);
    m_frValores = new TfrValoresRemessa(*this, valores);
    m_grdValores = m_frValores->Grade();
    colunaValores->addWidget(m_frValores);
    coluna->addWidget(valores, 1);
    Registra(18, m_grdValores);
    m_frmRelFonteBeneficiario = new TfrmRelFonteBeneficiario(this);
    AtualizaContador();
    Habilita();
}

TfrmRemessa::~TfrmRemessa() = default;

QLineEdit *TfrmRemessa::NovoEdit(const char *nome, int largura)
{
    auto *edit = new QLineEdit(m_painel);
    edit->setObjectName(QString::fromLatin1(nome));
    edit->setMaxLength(largura);
    edit->installEventFilter(this);
    // textEdited comes from the user's typing and not from setText(), so filling the field from a
    // row does not mark the beneficiary as edited.
    connect(edit, &QLineEdit::textEdited, this, &TfrmRemessa::Alterado);
    return edit;
}

// Ties a field number to its control for Posicionar(), which puts the focus by number. Registering
// a number again replaces the control it had.
void TfrmRemessa::Registra(int campo, QWidget *controle)
{
    m_campos[campo] = controle;
}

void TfrmRemessa::MontaPainel()
{
    m_painel = new QFrame(this);
    m_painel->setObjectName(QStringLiteral("Panel3"));
    auto *coluna = new QVBoxLayout(m_painel);
    auto *faixa = new QWidget(m_painel);
    MontaBotoes(faixa);
    coluna->addWidget(faixa);
    auto *grade = new QGridLayout;
    coluna->addLayout(grade);

    const auto rotulo = [this](const QString &texto) { return new QLabel(texto, m_painel); };
    // Both patterns end in an asterisk, so an emptied field is still valid.
    const QRegularExpression letrasDigitos(QStringLiteral("[A-Za-z0-9]*"));
    const QRegularExpression digitos(QStringLiteral("[0-9]*"));

    m_cbbInTipoBeneficiario = new QComboBox(m_painel);
    m_cbbInTipoBeneficiario->setObjectName(QStringLiteral("cbbInTipoBeneficiario"));
    m_cbbInTipoBeneficiario->addItems({PessoaFisica, PessoaJuridica});
    m_cbbInTipoBeneficiario->setCurrentIndex(-1);
    m_cbbInTipoBeneficiario->installEventFilter(this);
    // The activated signal comes only from the user's choice. Alterado() must run first, because
    // AplicaTipo() clears the relation for an individual only when m_editando is already set.
    connect(m_cbbInTipoBeneficiario, &QComboBox::activated, this, [this] {
        Alterado();
        AplicaTipo();
    });

    m_cbbCdPais = new QComboBox(m_painel);
    m_cbbCdPais->setObjectName(QStringLiteral("cbbCdPais"));
    // Country names run long: the box keeps to the sheet's opening width and
    // its list opens as wide as the longest name.
    m_cbbCdPais->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cbbCdPais->setMinimumContentsLength(24);
    m_cbbCdPais->installEventFilter(this);
    connect(m_cbbCdPais, &QComboBox::activated, this, [this] {
        Alterado();
        AplicaNif();
    });

    auto *caixaNif = new QGroupBox(QStringLiteral("Número de Identificação Fiscal - NIF"), m_painel);
    auto *gradeNif = new QGridLayout(caixaNif);
    m_edtNIF = new QLineEdit(caixaNif);
    m_edtNIF->setObjectName(QStringLiteral("edtNIF"));
    m_edtNIF->setMaxLength(30);
    // As wide as the longest NIF, mostly digits.
    m_edtNIF->setMinimumWidth(m_edtNIF->fontMetrics().horizontalAdvance(QString(30, u'0')) + 12);
    m_edtNIF->setValidator(new QRegularExpressionValidator(letrasDigitos, m_edtNIF));
    m_edtNIF->installEventFilter(this);
    // This field has the NIF box as its parent, so it is not made by NovoEdit() and repeats that
    // wiring here, adding the update of the two check boxes at each keystroke.
    connect(m_edtNIF, &QLineEdit::textEdited, this, [this] {
        Alterado();
        AplicaNif();
    });
    m_checkBox1 = new QCheckBox(QStringLiteral("Beneficiário dispensado do NIF"), caixaNif);
    m_checkBox1->setObjectName(QStringLiteral("CheckBox1"));
    m_checkBox2 = new QCheckBox(QStringLiteral("País não exige NIF"), caixaNif);
    m_checkBox2->setObjectName(QStringLiteral("CheckBox2"));
    // The clicked signal is not sent by setChecked(), so the boxes can be cleared by AplicaNif()
    // or filled by MostraLinha() without running MarcaMotivo().
    for (QCheckBox *caixa : {m_checkBox1, m_checkBox2}) {
        caixa->installEventFilter(this);
        connect(caixa, &QCheckBox::clicked, this, [this, caixa] { MarcaMotivo(caixa); });
    }
    auto *rotuloNif = new QLabel(QStringLiteral("NIF"), caixaNif);
    rotuloNif->setObjectName(QStringLiteral("lblNIF"));
    gradeNif->addWidget(rotuloNif, 0, 0, Qt::AlignTop);
    gradeNif->addWidget(m_edtNIF, 1, 0, Qt::AlignTop);
    auto *motivo = new QGroupBox(QStringLiteral("Motivo do não preenchimento"), caixaNif);
    auto *colunaMotivo = new QVBoxLayout(motivo);
    colunaMotivo->addWidget(m_checkBox1);
    colunaMotivo->addWidget(m_checkBox2);
    // Below the field rather than beside it, so the sheet keeps to the
    // window's opening width with the field as wide as a NIF.
    gradeNif->addWidget(motivo, 2, 0, Qt::AlignLeft | Qt::AlignTop);
    gradeNif->setRowStretch(3, 1);

    // Holds the relation's code and cannot be typed in. It and its button stay disabled until
    // AtualizaRelacao() finds a company beneficiary and a declarant with a CNPJ.
    m_cbbRelFonteBeneficiario = NovoEdit("cbbRelFonteBeneficiario", 3);
    m_cbbRelFonteBeneficiario->setReadOnly(true);
    m_cbbRelFonteBeneficiario->setEnabled(false);
    m_btnRelacao = new QToolButton(m_painel);
    m_btnRelacao->setObjectName(QStringLiteral("btnRelacao"));
    m_btnRelacao->setText(QStringLiteral("..."));
    m_btnRelacao->setFocusPolicy(Qt::NoFocus);
    m_btnRelacao->setEnabled(false);
    connect(m_btnRelacao, &QToolButton::clicked, this, &TfrmRemessa::EscolheRelacao);
    m_wwdbedit3 = new QLabel(m_painel);
    m_wwdbedit3->setObjectName(QStringLiteral("wwdbedit3"));
    m_wwdbedit3->setWordWrap(true);
    m_wwdbedit3->setFrameShape(QFrame::StyledPanel);
    m_wwdbedit3->setVisible(false);

    m_lbl2 = rotulo(QStringLiteral("CPF/CNPJ"));
    m_lbl2->setObjectName(QStringLiteral("lbl2"));
    m_lbl3 = rotulo(QStringLiteral("Nome/Nome empresarial"));
    m_lbl3->setObjectName(QStringLiteral("lbl3"));
    m_edtNI = NovoEdit("edtNI", 14);
    m_edtNI->setValidator(new QRegularExpressionValidator(digitos, m_edtNI));
    m_edtNome = NovoEdit("edtNome", 150);
    // A second slot on the same signal: the delete button and the payments' buttons depend on the
    // name, so they follow it while it is typed.
    connect(m_edtNome, &QLineEdit::textEdited, this, &TfrmRemessa::Habilita);
    m_edtLogradouro = NovoEdit("edtLogradouro", 60);
    m_edtNumero = NovoEdit("edtNumero", 6);
    m_edtNumero->setValidator(new QRegularExpressionValidator(letrasDigitos, m_edtNumero));
    m_edtComplemento = NovoEdit("edtComplemento", 25);
    m_edtBairro = NovoEdit("edtBairro", 20);
    m_edtCxdPostal = NovoEdit("edtCxdPostal", 10);
    m_edtCxdPostal->setValidator(new QRegularExpressionValidator(digitos, m_edtCxdPostal));
    m_edtCidade = NovoEdit("edtCidade", 40);
    m_edtEstado = NovoEdit("edtEstado", 40);
    m_edtTelefone = NovoEdit("edtTelefone", 15);
    m_edtTelefone->setValidator(new QRegularExpressionValidator(digitos, m_edtTelefone));

    // The NIF box and the relation's text are taller than a label and its
    // field: the pairs beside them keep together, as on the other sheets,
    // level with the box's own label and field; the row below the fields
    // takes the rest of the box's height.
    QLabel *rotuloTipo = rotulo(QStringLiteral("Beneficiário"));
    QLabel *rotuloPais = rotulo(QStringLiteral("País de residência"));
    grade->addWidget(rotuloTipo, 0, 0, Qt::AlignTop);
    grade->addWidget(m_cbbInTipoBeneficiario, 1, 0, Qt::AlignTop);
    grade->addWidget(rotuloPais, 0, 1, 1, 2, Qt::AlignTop);
    grade->addWidget(m_cbbCdPais, 1, 1, 1, 2, Qt::AlignTop);
    grade->addWidget(caixaNif, 0, 3, 3, 3);
    grade->setRowStretch(2, 1);
    // No pointer is kept, since the NIF box owns the object.
    new TNivelaRotulos(caixaNif, rotuloNif, {rotuloTipo, rotuloPais});
    grade->addWidget(rotulo(QStringLiteral("Relação fonte pagadora/beneficiário")), 3, 0, Qt::AlignBottom);
    auto *linhaRelacao = new QHBoxLayout;
    linhaRelacao->addWidget(m_cbbRelFonteBeneficiario);
    linhaRelacao->addWidget(m_btnRelacao);
    grade->addLayout(linhaRelacao, 4, 0, Qt::AlignTop);
    // Spans the relation's label and field rows and the five columns to their right. It is hidden
    // while there is no text to show.
    grade->addWidget(m_wwdbedit3, 3, 1, 2, 5);
    grade->addWidget(m_lbl2, 5, 0);
    grade->addWidget(m_edtNI, 6, 0);
    grade->addWidget(m_lbl3, 5, 1, 1, 5);
    grade->addWidget(m_edtNome, 6, 1, 1, 5);
    grade->addWidget(rotulo(QStringLiteral("Logradouro")), 7, 0, 1, 3);
    grade->addWidget(m_edtLogradouro, 8, 0, 1, 3);
    grade->addWidget(rotulo(QStringLiteral("Número")), 7, 3);
    grade->addWidget(m_edtNumero, 8, 3);
    grade->addWidget(rotulo(QStringLiteral("Complemento")), 7, 4, 1, 2);
    grade->addWidget(m_edtComplemento, 8, 4, 1, 2);
    grade->addWidget(rotulo(QStringLiteral("Bairro/Distrito")), 9, 0);
    grade->addWidget(m_edtBairro, 10, 0);
    grade->addWidget(rotulo(QStringLiteral("Código postal")), 9, 1);
    grade->addWidget(m_edtCxdPostal, 10, 1);
    grade->addWidget(rotulo(QStringLiteral("Cidade")), 9, 2, 1, 2);
    grade->addWidget(m_edtCidade, 10, 2, 1, 2);
    grade->addWidget(rotulo(QStringLiteral("Estado/Província")), 9, 4);
    grade->addWidget(m_edtEstado, 10, 4);
    grade->addWidget(rotulo(QStringLiteral("Telefone")), 9, 5);
    grade->addWidget(m_edtTelefone, 10, 5);

    // These numbers are the keys that Posicionar() receives and do not follow the order on the
    // screen. A number without an entry, such as 2 or 7, moves no focus.
    const std::vector<std::pair<int, QWidget *>> campos{{0, m_cbbInTipoBeneficiario},
                                                        {1, m_cbbCdPais},
                                                        {3, m_edtNIF},
                                                        {4, m_checkBox1},
                                                        {5, m_checkBox2},
                                                        {6, m_cbbRelFonteBeneficiario},
                                                        {8, m_edtNI},
                                                        {9, m_edtNome},
                                                        {10, m_edtComplemento},
                                                        {11, m_edtCxdPostal},
                                                        {12, m_edtNumero},
                                                        {13, m_edtCidade},
                                                        {14, m_edtLogradouro},
                                                        {15, m_edtTelefone},
                                                        {16, m_edtBairro},
                                                        {17, m_edtEstado}};
    for (const auto &[campo, controle] : campos)
        Registra(campo, controle);
    // The tab order follows the screen, row by row, where Qt would otherwise use the order of
    // creation. The relation's button is left out because it takes no focus.
    const std::vector<QWidget *> ordem{m_cbbInTipoBeneficiario,
                                       m_cbbCdPais,
                                       m_edtNIF,
                                       m_checkBox1,
                                       m_checkBox2,
                                       m_cbbRelFonteBeneficiario,
                                       m_edtNI,
                                       m_edtNome,
                                       m_edtLogradouro,
                                       m_edtNumero,
                                       m_edtComplemento,
                                       m_edtBairro,
                                       m_edtCxdPostal,
                                       m_edtCidade,
                                       m_edtEstado,
                                       m_edtTelefone};
    // Each call links a control to the one before it, so the loop starts at 1 and the 16 controls
    // take 15 calls.
    for (size_t i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}

void TfrmRemessa::MontaBotoes(QWidget *faixa)
{
    auto *linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(0, 0, 0, 0);
    auto *titulo = new QLabel(QStringLiteral("  Identificação do beneficiário"), faixa);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    linha->addWidget(titulo, 1);
    // Creates a button straight into the member passed by reference, adds it at the end of the row
    // and connects its command, so the order of the calls below is the order on the screen.
    const auto botao = [&](QToolButton *&membro, const char *nome, const QString &dica,
                           QStyle::StandardPixmap icone, void (TfrmRemessa::*acao)()) {
        membro = new QToolButton(faixa);
        membro->setObjectName(QString::fromLatin1(nome));
        membro->setToolTip(dica);
        membro->setIcon(style()->standardIcon(icone));
        // A click must not take the focus away: FocaTipoBeneficiario() looks at where the focus is
        // to know whether the payments grid has a row to post.
        membro->setFocusPolicy(Qt::NoFocus);
        connect(membro, &QToolButton::clicked, this, acao);
        linha->addWidget(membro);
    };
    botao(m_btnBbFirst, "btnBbFirst", QStringLiteral("Primeira remessa"), QStyle::SP_MediaSkipBackward,
          &TfrmRemessa::btnBbFirstClick);
    botao(m_btnBbPrior, "btnBbPrior", QStringLiteral("Remessa anterior"), QStyle::SP_MediaSeekBackward,
          &TfrmRemessa::btnBbPriorClick);
    botao(m_btnBbNext, "btnBbNext", QStringLiteral("Próxima remessa"), QStyle::SP_MediaSeekForward,
          &TfrmRemessa::btnBbNextClick);
    botao(m_btnBbLast, "btnBbLast", QStringLiteral("Última remessa"), QStyle::SP_MediaSkipForward,
          &TfrmRemessa::btnBbLastClick);
    // The same text AtualizaContador() gives for a new beneficiary on an empty list.
    m_lblContador = new QLabel(QStringLiteral("1/1"), faixa);
    m_lblContador->setObjectName(QStringLiteral("lblContador"));
    linha->addWidget(m_lblContador);
    botao(m_btnPesquisar, "btnPesquisar", QStringLiteral("Pesquisar"), QStyle::SP_FileDialogContentsView,
          &TfrmRemessa::btnPesquisarClick);
    botao(m_btnBbAdd, "btnBbAdd", QStringLiteral("Inclui remessa"), QStyle::SP_FileDialogNewFolder,
          &TfrmRemessa::btnBbAddClick);
    botao(m_btnBbDelete, "btnBbDelete", QStringLiteral("Exclui a remessa"), QStyle::SP_TrashIcon,
          &TfrmRemessa::btnBbDeleteClick);
    botao(m_btnBbDesfazer, "btnBbDesfazer", QStringLiteral("Desfaz as últimas alterações da remessa"),
          QStyle::SP_ArrowBack, &TfrmRemessa::btnBbDesfazerClick);
}

// Ties the sheet to a declaration, or with null leaves it tied to none. Everything read from the
// previous declaration is dropped first, so the method can be called again for another one.
void TfrmRemessa::Inicializa(TZelm *declaracao)
{
    // A search still open reads the declaration it was made for.
    qDeleteAll(findChildren<TfrmPesquisarRemessa *>(Qt::FindDirectChildrenOnly));
    m_controlador.reset();
    m_dao.reset();
    m_linhas.clear();
    m_atual = -1;
    m_cbbCdPais->clear();
    m_declaracao = declaracao;
    // The frame was given a pointer to the payments held by the controller just destroyed, so it
    // is detached before anything else can use it.
    m_frValores->Inicializa(nullptr, nullptr);
    if (declaracao == nullptr)
        return;
    m_dao = std::make_unique<TkroRemessaDAO>(*declaracao);
    m_controlador = std::make_unique<TkroRemessaControlador>(*this);
    AlargaListaAoTexto(*m_cbbCdPais);
    // Needs the new controller, whose payments it points to, and has to come before MostraNova(),
    // which makes the frame load them.
    m_frValores->Inicializa(declaracao, &m_controlador->Valores());
    CarregaLinhas();
    // The sheet opens on a blank beneficiary.
    MostraNova();
}

void TfrmRemessa::Mostra(int32_t)
{
    FocaTipoBeneficiario();
}

void TfrmRemessa::Recarrega()
{
    if (m_dao == nullptr)
        return;
    // The id is taken before the list is read again, since m_atual is a position in the old list.
    // The field "-1" has no control, so the focus stays where it is.
    const int32_t id = GetId();
    CarregaLinhas();
    Posicionar(QString::number(id), QString(), QStringLiteral("-1"));
}

// Replaces the rows but leaves m_atual alone, so the caller has to show or find a row afterwards.
void TfrmRemessa::CarregaLinhas()
{
    m_linhas.clear();
    for (const auto &remessa : m_dao->ListaRemessas())
        m_linhas.push_back(remessa->Linha());
}

// Puts a row of m_linhas on the sheet, or a blank beneficiary when the index is negative. Anything
// typed and not yet stored is overwritten, which is what lets Cancela() undo by showing the same
// row again.
void TfrmRemessa::MostraLinha(int indice)
{
    m_carregando = true;
    m_atual = indice;
    // Has to be false before AplicaTipo() runs below, or the stored relation of an individual
    // would be cleared as if the type had just been changed.
    m_editando = false;
    const TLinhaRemessa linha = indice >= 0 ? m_linhas.at(static_cast<size_t>(indice)) : TLinhaRemessa{};
    // Type "1" gives index 0 and "2" gives index 1. An empty type converts to 0 and gives -1,
    // which is no choice.
    m_cbbInTipoBeneficiario->setCurrentIndex(linha.tipoBeneficiario.toInt() - 1);
    m_cbbCdPais->setCurrentIndex(m_cbbCdPais->findData(linha.cdPais.toInt()));
    // An empty code converts to 0, which would be looked up like a real one, so no country is
    // selected whatever the search found.
    if (linha.cdPais.isEmpty())
        m_cbbCdPais->setCurrentIndex(-1);
    m_edtNIF->setText(linha.nif);
    m_checkBox1->setChecked(linha.benefDispensaNif == QLatin1String("S"));
    m_checkBox2->setChecked(linha.paisDispensaNif == QLatin1String("S"));
    m_cbbRelFonteBeneficiario->setText(linha.relacao);
    m_edtNI->setText(TNi::ComDigitos(linha.ni));
    m_edtNome->setText(linha.nome);
    m_edtLogradouro->setText(linha.logradouro);
    m_edtNumero->setText(linha.numero);
    m_edtComplemento->setText(linha.complemento);
    m_edtBairro->setText(linha.bairro);
    m_edtCxdPostal->setText(linha.cxPostal);
    m_edtCidade->setText(linha.cidade);
    m_edtEstado->setText(linha.estado);
    m_edtTelefone->setText(linha.telefone);
    // A blank beneficiary has no id, so the global keeps the last stored one.
    if (indice >= 0)
        RemessaAtual = QString::number(linha.id);
    m_nifLembrado = linha.nif;
    // These steps read the fields and m_atual, so they come after all of them are set. The
    // payments are last, when the getters already answer for the new row.
    AplicaTipo();
    AplicaNif();
    AtualizaRelacao();
    AtualizaContador();
    Habilita();
    CarregaValores();
    m_carregando = false;
}

void TfrmRemessa::CarregaValores()
{
    if (m_controlador == nullptr)
        return;
    // The controller changes record first, because the frame then shows the payments the
    // controller has loaded.
    m_controlador->MudaRegistro();
    m_frValores->Carrega();
}

void TfrmRemessa::atualizaFormExterno()
{
    m_frValores->Atualiza();
}

void TfrmRemessa::MostraNova()
{
    MostraLinha(-1);
}

void TfrmRemessa::Move(int indice)
{
    // An empty list goes to a blank beneficiary, and clamp() needs this too, as its upper bound
    // would be -1, below the lower one.
    if (m_linhas.empty()) {
        MostraNova();
        return;
    }
    // Callers may ask for one row too far. With 3 rows, -1 shows row 0 and 3 shows row 2.
    MostraLinha(std::clamp(indice, 0, static_cast<int>(m_linhas.size()) - 1));
}

// True only for a new beneficiary that lacks the country, the type or the name, a name of spaces
// counting as none. A row from the list gives false whatever its fields hold.
bool TfrmRemessa::NovaIncompleta() const
{
    return m_atual < 0 &&
           (GetCdPais().isEmpty() || GetInTipoBeneficiario().isEmpty() || GetNome().trimmed().isEmpty());
}

void TfrmRemessa::Cancela()
{
    // Shows the current row again from m_linhas, dropping what was typed. If the list has become
    // shorter and the index no longer exists, a blank beneficiary is shown.
    MostraLinha(m_atual >= 0 && m_atual < static_cast<int>(m_linhas.size()) ? m_atual : -1);
}

// Changes made while MostraLinha() is filling the sheet do not count as the user's edits.
void TfrmRemessa::Alterado()
{
    if (!m_carregando)
        m_editando = true;
}

void TfrmRemessa::AtualizaContador()
{
    const auto total = static_cast<int>(m_linhas.size());
    // A new beneficiary counts as one past the end. With 3 rows, the second shows "2/3" and a new
    // one "4/4".
    const int linha = m_atual >= 0 ? m_atual + 1 : total + 1;
    const int segundo = m_atual >= 0 ? total : total + 1;
    m_lblContador->setText(QStringLiteral("%1/%2").arg(linha).arg(segundo));
}

// Turns the listed buttons off and then turns on those that fit the position. With 3 rows, the
// first allows only forward moves, the last or a new beneficiary only backward ones, and the
// middle both. With a single row, only a new beneficiary can move, back to that row.
void TfrmRemessa::Habilita()
{
    for (QToolButton *botao :
         {m_btnBbFirst, m_btnBbPrior, m_btnBbNext, m_btnBbLast, m_btnPesquisar, m_btnBbDelete})
        botao->setEnabled(false);
    const auto total = static_cast<int>(m_linhas.size());
    const bool nova = m_atual < 0;
    const bool inicio = !nova && m_atual == 0;
    const bool fim = !nova && m_atual == total - 1;
    const auto anteriores = [this](bool sim) {
        m_btnBbFirst->setEnabled(sim);
        m_btnBbPrior->setEnabled(sim);
    };
    const auto seguintes = [this](bool sim) {
        m_btnBbNext->setEnabled(sim);
        m_btnBbLast->setEnabled(sim);
    };
    if (total > 1 && inicio) {
        seguintes(true);
    } else if (total > 1 && (fim || nova)) {
        anteriores(true);
    } else if (total > 1) {
        anteriores(true);
        seguintes(true);
    } else if (total == 1 && nova) {
        anteriores(true);
    }
    if (total > 0)
        m_btnPesquisar->setEnabled(true);
    // Deleting depends on the name on the sheet and not on the row being stored, and the payments'
    // buttons follow the same test.
    if (NomeInformado())
        m_btnBbDelete->setEnabled(true);
    m_frValores->HabilitaBotoes(NomeInformado());
}

void TfrmRemessa::AdicionaPais(const TkroPais &pais)
{
    // The name is what the user sees; the code goes along as item data, which GetCdPais() returns
    // and MostraLinha() searches.
    m_cbbCdPais->addItem(pais.TPAI_NOME, pais.TPAI_CD);
    // Qt selects the first item added to an empty combo box, so the choice is cleared again after
    // each country.
    m_cbbCdPais->setCurrentIndex(-1);
}

void TfrmRemessa::IncluiRemessa()
{
    if (!m_linhas.empty())
        Move(static_cast<int>(m_linhas.size()) - 1);
    btnBbAddClick();
}

QString TfrmRemessa::GetBairro() const
{
    return m_edtBairro->text();
}
QString TfrmRemessa::GetCdPais() const
{
    return m_cbbCdPais->currentIndex() < 0 ? QString() : m_cbbCdPais->currentData().toString();
}
QString TfrmRemessa::GetCidade() const
{
    return m_edtCidade->text();
}
QString TfrmRemessa::GetComplemento() const
{
    return m_edtComplemento->text();
}
QString TfrmRemessa::GetCxPostal() const
{
    return m_edtCxdPostal->text();
}
// A new beneficiary has id 0, which the navigation commands then look for in the list like any
// other.
int32_t TfrmRemessa::GetId() const
{
    return m_atual >= 0 ? m_linhas.at(static_cast<size_t>(m_atual)).id : 0;
}
QString TfrmRemessa::GetCdRelFonteBeneficiario() const
{
    return m_cbbRelFonteBeneficiario->text();
}
QString TfrmRemessa::GetInTipoBeneficiario() const
{
    const int indice = m_cbbInTipoBeneficiario->currentIndex();
    // The reverse of MostraLinha(): index 0 is type "1" and index 1 is type "2".
    return indice < 0 ? QString() : QString::number(indice + 1);
}
QString TfrmRemessa::GetLogradouro() const
{
    return m_edtLogradouro->text();
}
QString TfrmRemessa::GetNif() const
{
    return m_edtNIF->text();
}
QString TfrmRemessa::GetInBenefDispensaNif() const
{
    return Marcado(m_checkBox1);
}
QString TfrmRemessa::GetInPaisDispensaNif() const
{
    return Marcado(m_checkBox2);
}
QString TfrmRemessa::GetNumero() const
{
    return m_edtNumero->text();
}
QString TfrmRemessa::GetNi() const
{
    return m_edtNI->text();
}
QString TfrmRemessa::GetNome() const
{
    return m_edtNome->text();
}
QString TfrmRemessa::GetTelefone() const
{
    return m_edtTelefone->text();
}
QString TfrmRemessa::GetEstado() const
{
    return m_edtEstado->text();
}

// The panel's commands begin here. The payments grid in hand gives its cell
// and its row first: a refusal shows its one message and keeps the focus in
// the grid, and the command does not go on to ask or move anything.
bool TfrmRemessa::FocaTipoBeneficiario()
{
    const QWidget *foco = QApplication::focusWidget();
    // An open cell editor is a child of the grid, so the ancestor test covers a cell being typed
    // in. With the focus anywhere else, there is nothing to confirm here.
    if (foco != nullptr && (foco == m_grdValores || m_grdValores->isAncestorOf(foco)) &&
        !m_frValores->ConfirmaValores())
        return false;
    if (m_cbbInTipoBeneficiario->isEnabled())
        m_cbbInTipoBeneficiario->setFocus();
    // Success means that the grid refused nothing. It is also returned when the type box is
    // disabled and the focus has not moved.
    return true;
}

// Without a type, or with the number disabled, the focus goes to the type instead.
void TfrmRemessa::FocaNi()
{
    if (!GetInTipoBeneficiario().isEmpty() && m_edtNI->isEnabled())
        m_edtNI->setFocus();
    else
        FocaTipoBeneficiario();
}

bool TfrmRemessa::EdicaoRecusada()
{
    // Reading the flag also clears it, so each refusal is reported once and a second call gives
    // false.
    return std::exchange(m_recusada, false);
}

bool TfrmRemessa::DeclaranteEmpresa() const
{
    // The declarant is taken as a company when the length of its number is that of a CNPJ. With no
    // declaration the answer is false.
    return m_declaracao != nullptr &&
           TNi::TipoNiPorTamanho(m_declaracao->GetContribuinte().GetNi()) == tniCnpj;
}

// Fits the labels and length limits to the type chosen: 11 digits and 60 letters for an
// individual, 14 and 150 for a company. Qt cuts a text that is already longer than a new limit.
void TfrmRemessa::AplicaTipo()
{
    const QString tipo = GetInTipoBeneficiario();
    if (tipo == QLatin1String("1")) {
        m_lbl2->setText(QStringLiteral("CPF"));
        m_lbl3->setText(QStringLiteral("Nome"));
        m_edtNI->setMaxLength(11);
        m_edtNome->setMaxLength(60);
        // The relation is used for companies only, so changing to an individual drops it. A row
        // being loaded has m_editando false and keeps its code.
        if (m_editando && !m_cbbRelFonteBeneficiario->text().isEmpty())
            m_cbbRelFonteBeneficiario->clear();
    } else if (tipo == QLatin1String("2")) {
        m_lbl2->setText(QStringLiteral("CNPJ"));
        m_lbl3->setText(QStringLiteral("Nome empresarial"));
        m_edtNI->setMaxLength(14);
        m_edtNome->setMaxLength(150);
    } else {
        m_lbl2->setText(QStringLiteral("CPF/CNPJ"));
        m_lbl3->setText(QStringLiteral("Nome/Nome empresarial"));
        m_edtNome->setMaxLength(150);
    }
    // Runs after the relation may have been cleared, so the text shown matches the code left in
    // the field.
    AtualizaRelacao();
}

void TfrmRemessa::AtualizaRelacao()
{
    // Both sides have to be companies: the beneficiary by the type chosen and the declarant by its
    // number. Otherwise the code and its button are disabled and the text is hidden, but the code
    // itself is not erased here.
    const bool comRelacao = GetInTipoBeneficiario() == QLatin1String("2") && DeclaranteEmpresa();
    m_cbbRelFonteBeneficiario->setEnabled(comRelacao);
    m_btnRelacao->setEnabled(comRelacao);
    const QString texto = comRelacao ? TextoRelacao(m_cbbRelFonteBeneficiario->text()) : QString();
    m_wwdbedit3->setText(texto);
    m_wwdbedit3->setVisible(!texto.isEmpty());
}

// Keeps the NIF and the reasons for not having one from being filled together. A NIF clears and
// disables both boxes; with no NIF, a ticked box disables the field. Emptying whichever side is
// filled frees the other.
void TfrmRemessa::AplicaNif()
{
    const bool comNif = !m_edtNIF->text().isEmpty();
    for (QCheckBox *caixa : {m_checkBox1, m_checkBox2}) {
        if (comNif)
            caixa->setChecked(false);
        caixa->setEnabled(!comNif);
    }
    // Read after the loop, which has cleared the boxes if there was a NIF, so when both were set
    // the NIF is the one that stays.
    const bool motivo = m_checkBox1->isChecked() || m_checkBox2->isChecked();
    if (motivo)
        m_edtNIF->clear();
    m_edtNIF->setEnabled(!motivo);
}

void TfrmRemessa::btnBbFirstClick()
{
    if (!FocaTipoBeneficiario())
        return;
    // An incomplete new beneficiary is dropped without going through SaiPainel(). In any other
    // case a refusal there keeps the sheet where it is.
    if (NovaIncompleta())
        MostraNova();
    else if (!SaiPainel())
        return;
    Move(0);
}

void TfrmRemessa::btnBbPriorClick()
{
    if (!FocaTipoBeneficiario())
        return;
    if (NovaIncompleta()) {
        // An incomplete new row is dropped and nothing else happens.
        m_atual = -1;
        MostraNova();
        // Goes to the last stored row, or to a blank beneficiary when the list is empty, since
        // Move() then ignores the index.
        Move(static_cast<int>(m_linhas.size()) - 1);
        return;
    }
    // The id is kept because SaiPainel() may leave the list different, and a position taken before
    // it could then mean another row.
    const int32_t id = GetId();
    if (!SaiPainel())
        return;
    const auto onde = std::find_if(m_linhas.begin(), m_linhas.end(),
                                   [id](const TLinhaRemessa &linha) { return linha.id == id; });
    // An id not in the list leaves the search at the end, so the move goes to the last row: with 3
    // rows, 3 - 1 = 2. From the first row the result is -1, and Move() stays on row 0.
    Move(static_cast<int>(onde - m_linhas.begin()) - 1);
}

void TfrmRemessa::btnBbNextClick()
{
    if (!FocaTipoBeneficiario())
        return;
    const int32_t id = GetId();
    if (!SaiPainel())
        return;
    const auto onde = std::find_if(m_linhas.begin(), m_linhas.end(),
                                   [id](const TLinhaRemessa &linha) { return linha.id == id; });
    // On the last of 3 rows this asks for index 3, which Move() brings back to 2, so the sheet
    // stays on that row.
    Move(static_cast<int>(onde - m_linhas.begin()) + 1);
}

void TfrmRemessa::btnBbLastClick()
{
    if (!FocaTipoBeneficiario())
        return;
    if (!SaiPainel())
        return;
    // The size is read after SaiPainel(), so the index is that of the list as it then stands.
    Move(static_cast<int>(m_linhas.size()) - 1);
}

void TfrmRemessa::btnBbAddClick()
{
    if (!FocaTipoBeneficiario())
        return;
    if (!SaiPainel())
        return;
    m_incluindo = true;
    // A blank sheet is opened only when the present one has type, country and name; otherwise the
    // sheet already shown stays.
    if (!GetInTipoBeneficiario().isEmpty() && !GetCdPais().isEmpty() && !GetNome().isEmpty())
        MostraNova();
    m_incluindo = false;
}

void TfrmRemessa::btnBbDeleteClick()
{
    if (!FocaTipoBeneficiario())
        return;
    // With an empty list and a new beneficiary on the sheet there is nothing to delete, so no
    // question is asked.
    if (!m_linhas.empty() || m_atual >= 0) {
        if (TFormMessageZelm::Mostra(
                QStringLiteral("Confirma a exclusão do beneficiário residente ou domiciliado no exterior?"),
                QStringLiteral("Excluir beneficiário"),
                EstiloMensagem::Pergunta | EstiloMensagem::SimNao) == RespostaMensagem::Sim) {
            // A new beneficiary is only wiped from the sheet. One from the list is deleted through
            // the controller, and the list is then read again so that the size used below is the
            // new one.
            if (m_atual < 0) {
                MostraNova();
            } else {
                m_controlador->Exclui();
                CarregaLinhas();
            }
            Move(static_cast<int>(m_linhas.size()) - 1);
        }
    }
    AtualizaContador();
    Habilita();
    FocaTipoBeneficiario();
}

void TfrmRemessa::btnBbDesfazerClick()
{
    FocaTipoBeneficiario();
    // Goes back to the row as last read into m_linhas, all fields at once, and not one change at a
    // time.
    Cancela();
    m_edtNIF->setText(m_nifLembrado);
    AplicaNif();
    if (m_atual >= 0)
        RemessaAtual = QString::number(GetId());
}

// Shows the beneficiary whose id is in the key and puts the focus on a field by its number. An id
// that is not in the list shows the current row again.
void TfrmRemessa::Posicionar(const QString &chave, const QString &, const QString &campo)
{
    const int32_t id = chave.toInt();
    const auto onde = std::find_if(m_linhas.begin(), m_linhas.end(),
                                   [id](const TLinhaRemessa &linha) { return linha.id == id; });
    if (onde != m_linhas.end())
        MostraLinha(static_cast<int>(onde - m_linhas.begin()));
    else
        Cancela();
    RemessaAtual = chave;
    // The text "0" stands for field 14, the street, while "18" goes to the payments grid.
    const int numero = campo == QLatin1String("0") ? 14 : campo.toInt();
    const auto controle = m_campos.find(numero);
    // The row is already on the sheet here, so its type and NIF have decided which controls are
    // enabled. A disabled or unknown field leaves the focus alone.
    if (controle != m_campos.end() && controle->second->isEnabled())
        controle->second->setFocus();
    update();
}
