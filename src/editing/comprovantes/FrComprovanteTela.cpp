// The controls of the income-statement page.
#include "editing/comprovantes/FrComprovante.h"

#include "editing/comprovantes/MemoComprovante.h"
#include "shell/controles/CoresZelm.h"
#include "shell/controles/ZelmButton.h"
#include "shell/controles/ZelmEdit.h"
#include "shell/controles/ZelmGridComprPJ.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Value of the contextoAjuda property on the page and its stack; the edits and memos carry
// ContextoPartes instead.
constexpr int32_t ContextoPaginas = 50300;
constexpr int32_t ContextoPartes = 14000;

// Without autoFillBackground a child widget would let its parent show through and the Window
// colour would have no effect.
void pinta(QWidget *widget)
{
    widget->setAutoFillBackground(true);
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    widget->setPalette(paleta);
}

// Word wrap lets the long legal texts break instead of widening the page. Without a name the label
// keeps an empty object name, as the captions made by linha() do.
QLabel *rotulo(const QString &texto, QWidget *pai, const char *nome = nullptr)
{
    auto *novo = new QLabel(texto, pai);
    if (nome != nullptr)
        novo->setObjectName(QString::fromLatin1(nome));
    novo->setWordWrap(true);
    QPalette paleta = novo->palette();
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    novo->setPalette(paleta);
    return novo;
}

// Makes an edit that shows a value and takes no typing. Numbers are aligned right in a fixed 130
// pixels so that they line up in a column; text edits keep a free width, which the caller may set.
TZelmEdit *somenteLeitura(QWidget *pai, const char *nome, TTipoDeDado tipo = TTipoDeDado::Numerico)
{
    auto *edit = new TZelmEdit(pai);
    edit->setObjectName(QString::fromLatin1(nome));
    edit->SetTipoDeDado(tipo);
    edit->setReadOnly(true);
    // Tab passes over the edit, while a click still reaches it, for instance to select and copy
    // the value.
    edit->setFocusPolicy(Qt::ClickFocus);
    if (tipo == TTipoDeDado::Numerico) {
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(130);
    }
    QPalette paleta = edit->palette();
    // The grey goes into Base because the edit is read only and not disabled, so Qt's disabled
    // colours do not apply.
    paleta.setColor(QPalette::Base, CoresZelm::EditDesabilitado);
    paleta.setColor(QPalette::Text, Qt::black);
    edit->setPalette(paleta);
    edit->setProperty("contextoAjuda", ContextoPartes);
    return edit;
}

// A titled box with an empty grid for linha() to fill. The colour of the title is set after
// pinta(), which would otherwise put the common text colour back.
QGroupBox *secao(const QString &titulo, QWidget *pai)
{
    auto *caixa = new QGroupBox(titulo, pai);
    pinta(caixa);
    QPalette paleta = caixa->palette();
    paleta.setColor(QPalette::WindowText, CoresZelm::Titulo.darker(130));
    caixa->setPalette(paleta);
    auto *grade = new QGridLayout(caixa);
    grade->setContentsMargins(8, 4, 8, 6);
    grade->setVerticalSpacing(2);
    // The caption column takes the spare width, which keeps the value edits together at the right
    // edge.
    grade->setColumnStretch(0, 1);
    return caixa;
}

// Appends a caption and its edit as a new row, so the order of the calls is the order on screen.
// `caixa` has to come from secao(), since its layout is cast to QGridLayout unchecked.
TZelmEdit *linha(QGroupBox *caixa, const char *nome, const QString &texto)
{
    auto *grade = static_cast<QGridLayout *>(caixa->layout());
    // A new QGridLayout already reports one row, so the first line lands in row 1, the next in row
    // 2 and so on; row 0 stays empty.
    const int posicao = grade->rowCount();
    TZelmEdit *edit = somenteLeitura(caixa, nome);
    grade->addWidget(rotulo(texto, caixa), posicao, 0);
    grade->addWidget(edit, posicao, 1, Qt::AlignTop);
    return edit;
}

// The page's editable control: a white background sets it apart from the read-only edits, and
// `limite` says which statement's text limits it applies.
TMemoComprovante *memo(TMemoComprovante::TLimite limite, QWidget *pai, const char *nome)
{
    auto *novo = new TMemoComprovante(limite, pai);
    novo->setObjectName(QString::fromLatin1(nome));
    novo->setMinimumHeight(90);
    QPalette paleta = novo->palette();
    paleta.setColor(QPalette::Base, Qt::white);
    paleta.setColor(QPalette::Text, Qt::black);
    novo->setPalette(paleta);
    novo->setProperty("contextoAjuda", ContextoPartes);
    return novo;
}
} // namespace

// Builds the page once, from the constructor, and fills the control pointers the other methods use
// without a check. Each control gets a Qt parent, so none is deleted by hand. The signals are
// connected last, when every sender exists.
void TFrComprovante::CriaControles()
{
    setObjectName(QStringLiteral("FrComprovante"));
    setProperty("contextoAjuda", ContextoPaginas);
    pinta(this);
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(6, 4, 6, 4);
    coluna->setSpacing(4);

    m_pnlTitulo = rotulo(QStringLiteral("Comprovante de rendimentos"), this, "pnlTitulo");
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(11);
    m_pnlTitulo->setFont(fonte);
    QPalette paleta = m_pnlTitulo->palette();
    paleta.setColor(QPalette::WindowText, CoresZelm::DeValor(0x522D00));
    m_pnlTitulo->setPalette(paleta);
    coluna->addWidget(m_pnlTitulo);

    auto *cabecalho = new QGridLayout;
    cabecalho->setVerticalSpacing(1);
    m_lbNi = rotulo(QStringLiteral("CPF"), this, "lbNiBenef");
    m_lbNome = rotulo(QStringLiteral("Nome"), this, "lbNomeBenef");
    m_lbNatureza = rotulo(QStringLiteral("Natureza dos Rendimentos:"), this, "lbNatureza");
    m_edtNiBenef = somenteLeitura(this, "edtNiBenef", TTipoDeDado::AlfaNumerico);
    // Replaces the free width a text edit gets from somenteLeitura(), leaving the rest of the row
    // to the name in the stretched column 1.
    m_edtNiBenef->setFixedWidth(150);
    m_edtNomeBenef = somenteLeitura(this, "edtNomeBenef", TTipoDeDado::AlfaNumerico);
    m_edtNatureza = somenteLeitura(this, "edtNatureza", TTipoDeDado::AlfaNumerico);
    m_edtNatureza->setMaxLength(100);
    cabecalho->addWidget(m_lbNi, 0, 0);
    cabecalho->addWidget(m_lbNome, 0, 1);
    cabecalho->addWidget(m_edtNiBenef, 1, 0);
    cabecalho->addWidget(m_edtNomeBenef, 1, 1);
    // Label and edit span both columns in rows of their own, so AtualizaPagina can hide the pair
    // without moving the NI and the name.
    cabecalho->addWidget(m_lbNatureza, 2, 0, 1, 2);
    cabecalho->addWidget(m_edtNatureza, 3, 0, 1, 2);
    cabecalho->setColumnStretch(1, 1);
    coluna->addLayout(cabecalho);

    m_pgComprovante = new QStackedWidget(this);
    m_pgComprovante->setObjectName(QStringLiteral("PgComprovante"));
    m_pgComprovante->setProperty("contextoAjuda", ContextoPaginas);
    // The three builders also create the memos, grid and labels that the rest of this method and
    // AtualizaPagina rely on.
    m_rendTributaveis = CriaPessoaFisica();
    m_naturezaPJ = CriaPessoaJuridica();
    m_comprovanteVazio = CriaVazio();
    for (QWidget *pagina : {m_rendTributaveis, m_naturezaPJ, m_comprovanteVazio})
        m_pgComprovante->addWidget(pagina);
    m_pgComprovante->setCurrentWidget(m_comprovanteVazio);
    // The stack takes all the spare height, so the heading and the button bar keep theirs.
    coluna->addWidget(m_pgComprovante, 1);

    auto *barra = new QHBoxLayout;
    // Adds the button to the bar as it creates it, so the order of the calls below is the order
    // from left to right.
    const auto botao = [this, barra](const char *nome, const QString &legenda, const QString &dica) {
        auto *novo = new TZelmButton(legenda, this);
        novo->setObjectName(QString::fromLatin1(nome));
        novo->setToolTip(dica);
        // A click leaves the focus where it is. Pressing Desfazer therefore does not first leave
        // the memo, which would store through MemoDeixado the very text it is meant to discard.
        novo->setFocusPolicy(Qt::NoFocus);
        novo->setMinimumSize(34, 26);
        barra->addWidget(novo);
        return novo;
    };
    m_bbFirst = botao("BbFirst", QStringLiteral("|<"), QStringLiteral("Primeiro registro"));
    m_bbPrior = botao("BbPrior", QStringLiteral("<"), QStringLiteral("Registro anterior"));
    m_bbNext = botao("BbNext", QStringLiteral(">"), QStringLiteral("Próximo registro"));
    m_bbLast = botao("BbLast", QStringLiteral(">|"), QStringLiteral("Último registro"));
    m_bbCancel = botao("BbCancel", QStringLiteral("Desfazer"), QStringLiteral("Desfaz preenchimento"));
    // Pushes the search and print buttons to the right, away from the movement buttons and
    // Desfazer.
    barra->addStretch(1);
    m_btnPesqBen = botao("btnPesqBen", QStringLiteral("Pesquisar"), QStringLiteral("Pesquisa beneficiário"));
    m_btnImprimirComprovante = botao("btnImprimirComprovante", QStringLiteral("Imprimir"),
                                     QStringLiteral("Imprimir comprovante de rendimento do registro atual"));
    coluna->addLayout(barra);

    connect(m_bbFirst, &QAbstractButton::clicked, this, &TFrComprovante::BbFirstClick);
    connect(m_bbPrior, &QAbstractButton::clicked, this, &TFrComprovante::BbPriorClick);
    connect(m_bbNext, &QAbstractButton::clicked, this, &TFrComprovante::BbNextClick);
    connect(m_bbLast, &QAbstractButton::clicked, this, &TFrComprovante::BbLastClick);
    connect(m_bbCancel, &QAbstractButton::clicked, this, &TFrComprovante::BbCancelClick);
    connect(m_btnPesqBen, &QAbstractButton::clicked, this, &TFrComprovante::btnPesqBenClick);
    connect(m_btnImprimirComprovante, &QAbstractButton::clicked, this,
            &TFrComprovante::btnImprimirComprovanteClick);
    // Either memo leads to the same MemoDeixado, which saves whichever statement is current.
    for (TMemoComprovante *memoria : {m_edtInfComplPF, m_edtInfComplPJ})
        connect(memoria, &TMemoComprovante::Deixado, this, &TFrComprovante::MemoDeixado);
}

// Builds the individual's page as one scrolling column: three boxes of values, the RRA blocks and
// the memo. It also fills m_valoresPF, whose order AssociaValores depends on.
QWidget *TFrComprovante::CriaPessoaFisica()
{
    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("RendTributaveis"));
    pagina->setWindowTitle(QStringLiteral("Re&ndimentos Tributáveis"));
    pinta(pagina);
    auto *coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 0, 0, 0);
    m_sbPessoaFisica = new QScrollArea(pagina);
    m_sbPessoaFisica->setObjectName(QStringLiteral("sbPessoaFisica"));
    // The content follows the width of the area, so long captions wrap instead of calling for a
    // horizontal scroll bar.
    m_sbPessoaFisica->setWidgetResizable(true);
    m_sbPessoaFisica->setFrameShape(QFrame::NoFrame);
    coluna->addWidget(m_sbPessoaFisica);
    // Made without a parent, since setWidget at the end hands it to the scroll area.
    auto *conteudo = new QWidget;
    pinta(conteudo);
    auto *linhas = new QVBoxLayout(conteudo);
    linhas->setContentsMargins(0, 0, 14, 0);

    QGroupBox *q3 =
        secao(QStringLiteral("Rendimentos tributáveis, deduções e imposto sobre a renda retido na fonte"),
              conteudo);
    // A braced list is evaluated from left to right, so these calls also fix the rows on screen:
    // indexes 0 to 4 take rows 1 to 5.
    m_valoresPF = {
        linha(q3, "edtTotRend", QStringLiteral("01. Total dos rendimentos (inclusive férias)")),
        linha(q3, "edtPrevOficial", QStringLiteral("02. Contribuição previdenciária oficial")),
        linha(q3, "edtPrevPrivada", QStringLiteral("03. Contribuição à previdência privada e ao FAPI")),
        linha(q3, "edtPensaoAlim",
              QStringLiteral("04. Pensão alimentícia (informar o beneficiário em Inf. Complementares)")),
        linha(q3, "edtImpostoRetido", QStringLiteral("5. Imposto sobre a renda retido na fonte"))};
    QGroupBox *q4 = secao(QStringLiteral("Rendimentos isentos"), conteudo);
    // Object name and caption of each line. The captions carry accents and are decoded as UTF-8
    // below.
    const std::pair<const char *, const char *> isentos[] = {
        {"edt65anos", "01. Parcela isenta de aposentadoria, reserva, reforma e pensão (65 anos ou mais)"},
        {"edtDiarias", "02. Diárias e ajuda de custo"},
        {"edtPensao", "03. Pensão, aposentadoria ou reforma por moléstia grave ou acidente em serviço"},
        {"edtLucro",
         "04. Lucro e dividendo a partir de 1996 pago por PJ (lucro real, presumido e arbitrado)"},
        {"edtMicroempresa",
         "05. Valores pagos a titular ou sócio de microempresa ou empresa de pequeno porte, "
         "exceto pro-labore, aluguéis ou serviços prestados"},
        {"edtPDV", "06. Indenizações por rescisão de contrato de trabalho, inclusive a título de PDV, e "
                   "acidente de trabalho"},
        {"edtIsentoOutros", "07. Outros (especif.)"}};
    // Indexes 5 to 11 of m_valoresPF, after the five of the first box.
    for (const auto &[nome, texto] : isentos)
        m_valoresPF.push_back(linha(q4, nome, QString::fromUtf8(texto)));
    m_edtIsentoTextoOutros = somenteLeitura(q4, "edtIsentoTextoOutros", TTipoDeDado::AlfaNumerico);
    m_edtIsentoTextoOutros->setMaxLength(60);
    // count() gives items, not rows: seven lines of a caption and an edit make 14, so the edit
    // goes to row 14, below the last line in row 7. The rows in between are empty. It spans both
    // columns and stays out of m_valoresPF, because AssociaValores binds it separately.
    static_cast<QGridLayout *>(q4->layout())
        ->addWidget(m_edtIsentoTextoOutros, q4->layout()->count(), 0, 1, 2);
    QGroupBox *q5 =
        secao(QStringLiteral("Rendimentos sujeitos à tributação exclusiva (rendimento líquido)"), conteudo);
    // These three close m_valoresPF as indexes 12 to 14.
    m_valoresPF.push_back(linha(q5, "edtDecimoTerceiro", QStringLiteral("01. Décimo Terceiro Salário")));
    m_valoresPF.push_back(linha(
        q5, "edtExclusiva13", QStringLiteral("02. Imposto sobre a renda retido na fonte sobre 13º salário")));
    m_valoresPF.push_back(linha(q5, "edtExclusivaOutros", QStringLiteral("03. Outros")));
    for (QGroupBox *caixa : {q3, q4, q5})
        linhas->addWidget(caixa);

    linhas->addWidget(
        rotulo(QStringLiteral("Rendimentos recebidos acumuladamente - Art. 12-A da Lei nº 7.713, de "
                              "1998 (sujeitos à tributação exclusiva)"),
               conteudo, "lbTituloRra"));
    // Starts empty and holds the place between the heading and the memo: MontaBlocosRra adds and
    // removes blocks here later without disturbing what stands around them.
    m_blocos = new QVBoxLayout;
    m_blocos->setSpacing(4);
    linhas->addLayout(m_blocos);

    linhas->addWidget(rotulo(QStringLiteral("Informações complementares"), conteudo, "lbInfComplPF"));
    m_edtInfComplPF = memo(TMemoComprovante::TLimite::PessoaFisica, conteudo, "edtInfComplPF");
    linhas->addWidget(m_edtInfComplPF);
    linhas->addStretch(1);
    // Called after the layout is in place, as QScrollArea requires of the widget it is given; from
    // here on the area owns it. MontaBlocosRra gets it back through widget() as the parent of new
    // blocks.
    m_sbPessoaFisica->setWidget(conteudo);
    return pagina;
}

// Builds the company's page: the grid, and the memo with its heading and note. The heading text is
// only a start, since AtualizaIn4 changes it with the codes of each statement.
QWidget *TFrComprovante::CriaPessoaJuridica()
{
    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("NaturezaPJ"));
    pagina->setWindowTitle(QStringLiteral("&Natureza do Rendimento"));
    pinta(pagina);
    auto *coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(rotulo(QStringLiteral("Natureza do Rendimento"), pagina, "lbNaturezaPJ"));
    m_grdNatRendPJ = new TZelmGridComprPJ(pagina);
    m_grdNatRendPJ->setObjectName(QStringLiteral("grdNatRendPJ"));
    // An upper bound only; AtualizaPagina sets the actual height from the number of rows.
    m_grdNatRendPJ->setMaximumHeight(279);
    coluna->addWidget(m_grdNatRendPJ);
    m_label24 = rotulo(QStringLiteral("Informações complementares"), pagina, "Label24");
    coluna->addWidget(m_label24);
    m_edtInfComplPJ = memo(TMemoComprovante::TLimite::PessoaJuridica, pagina, "edtInfComplPJ");
    coluna->addWidget(m_edtInfComplPJ);
    // Empty and hidden until AtualizaIn4 finds IN4 codes and gives it the note that suits the
    // declarant.
    m_lblObsIN4 = rotulo(QString(), pagina, "lblObsIN4");
    m_lblObsIN4->hide();
    coluna->addWidget(m_lblObsIN4);
    coluna->addStretch(1);
    return pagina;
}

// Builds the page for when there is no statement to show, with its three texts one below the
// other. All of them start visible, and MostraVazio leaves at most one.
QWidget *TFrComprovante::CriaVazio()
{
    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("ComprovanteVazio"));
    pagina->setWindowTitle(QStringLiteral("Comprovante Vazio"));
    pinta(pagina);
    auto *coluna = new QVBoxLayout(pagina);
    m_lbVazioComprovante = rotulo(
        QStringLiteral("Não há emissão de comprovante para os rendimentos informados ou somente existem "
                       "rendimentos financeiros."),
        pagina, "lbVazioComprovante");
    m_lbVazioBeneficiario =
        rotulo(QStringLiteral("Não existem beneficiários cadastrados para emissão de comprovante."), pagina,
               "lbVazioBeneficiario");
    m_lbVazioNaoGerado =
        rotulo(QStringLiteral("Os comprovantes não foram gerados ainda. Caso deseje gerá-los clique "
                              "no item Comprovante de rendimentos."),
               pagina, "lbVazioNaoGerado");
    // One part of the spare height above and two below put the visible text about a third of the
    // way down; hidden labels take no room.
    coluna->addStretch(1);
    for (QLabel *texto : {m_lbVazioComprovante, m_lbVazioBeneficiario, m_lbVazioNaoGerado}) {
        texto->setAlignment(Qt::AlignCenter);
        coluna->addWidget(texto);
    }
    coluna->addStretch(2);
    return pagina;
}
