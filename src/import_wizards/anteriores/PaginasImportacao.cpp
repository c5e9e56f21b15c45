/*
 * Builds the pages of the import wizard and registers each under its page constant. CriaPaginas
 * calls one builder per page; small helpers make the labels, options, pictures and question panels
 * they share. Widgets needed later are kept in members, which methods such as LeCabecalho, Amostra
 * and CbAnoRetChange fill, lock or read, so all pages must exist before those run. User input
 * comes back through the connections made on the file page and the declarant page, part of it
 * written straight to m_declaracao. Qt's parent and layout rules decide which widget owns which.
 */
#include "import_wizards/anteriores/AssistImportacao.h"

#include "domain/declaracao/Zelm.h"
#include "import_wizards/anteriores/ZelmGridImpDecl.h"
#include "shell/assistentes/PaginasAssistente.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Without a name the label gets no object name, which suits fixed text that no other code looks
// up.
QLabel *Rotulo(const QString &texto, const char *nome = nullptr)
{
    QLabel *rotulo = RotuloAssistente(texto);
    if (nome != nullptr)
        rotulo->setObjectName(QString::fromLatin1(nome));
    return rotulo;
}

QRadioButton *Opcao(const QString &texto, const char *nome)
{
    auto *opcao = new QRadioButton(texto);
    opcao->setObjectName(QString::fromLatin1(nome));
    return opcao;
}

// Makes the label without a picture; only its name and alignment are set here. The caller keeps
// the pointer in a member.
QLabel *Figura(const char *nome)
{
    auto *figura = new QLabel;
    figura->setObjectName(QString::fromLatin1(nome));
    figura->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return figura;
}

// A page with its picture left of its contents; the contents' layout.
QVBoxLayout *ComFigura(QWidget *pagina, QLabel *figura)
{
    // Passing the page to the constructor installs this as its layout, so the page must not have
    // one yet. The picture has stretch 0 and the contents 1, so spare width goes to the contents.
    auto *lados = new QHBoxLayout(pagina);
    lados->addWidget(figura, 0, Qt::AlignTop);
    auto *conteudo = new QVBoxLayout;
    lados->addLayout(conteudo, 1);
    return conteudo;
}

// A question with its Sim and Não, in a group of their own.
QWidget *Pergunta(const QStringList &linhas, QRadioButton *sim, QRadioButton *nao)
{
    // Has no parent yet; the caller must put it in a layout, which then gives it one.
    auto *painel = new QWidget;
    auto *layout = new QVBoxLayout(painel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // One label per string, so the caller decides where a long question breaks.
    for (const QString &linha : linhas)
        layout->addWidget(Rotulo(linha));
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(sim);
    opcoes->addWidget(nao);
    opcoes->addStretch(1);
    layout->addLayout(opcoes);
    // A button group is exclusive by default, so checking Sim unchecks Não. With a group per
    // question, an answer to one leaves the other alone. The panel owns the group, while the
    // buttons belong to the panel through its layout.
    auto *grupo = new QButtonGroup(painel);
    grupo->addButton(sim);
    grupo->addButton(nao);
    return painel;
}
} // namespace

// LeCabecalho on the declarant page also writes to the grid of the sample page, so the pages are
// all created together and not one by one as the user reaches them.
void TFoAssistImportacao::CriaPaginas()
{
    DefinePagina(PaginaAbertura, CriaPagina1());
    DefinePagina(PaginaArquivo, CriaPagina2());
    DefinePagina(PaginaDescompactacao, CriaPagina3());
    DefinePagina(PaginaDeclarante, CriaPagina4());
    DefinePagina(PaginaAmostra, CriaPagina5());
    DefinePagina(PaginaImportacao, CriaPagina6());
    DefinePagina(PaginaResumo, CriaPagina7());
    DefinePagina(PaginaErro, CriaPagina12());
}

QWidget *TFoAssistImportacao::CriaPagina1()
{
    QWidget *pagina = PaginaAssistente(QStringLiteral("Panel1"));
    Image1 = Figura("Image1");
    QVBoxLayout *layout = ComFigura(pagina, Image1);
    layout->addWidget(Rotulo(QStringLiteral(
        "O programa permite a importação/análise de declaração ou de um arquivo texto  conforme leiaute "
        "especificado pela QVT, e também a importação do comprovante de rendimentos.")));
    layout->addWidget(Rotulo(QStringLiteral("Para ver o leiaute vá em Ajuda - Leiaute do Arquivo.")));
    layout->addSpacing(12);
    layout->addWidget(Rotulo(QStringLiteral("Clique em Avançar para informar a localização do arquivo.")));
    // The stretch takes up the free height and keeps the text at the top; the other pages end the
    // same way, except the one with the grid.
    layout->addStretch(1);
    return pagina;
}

QWidget *TFoAssistImportacao::CriaPagina2()
{
    QWidget *pagina = PaginaAssistente(QStringLiteral("Panel2"));
    Image2 = Figura("Image2");
    QVBoxLayout *layout = ComFigura(pagina, Image2);
    layout->addWidget(Rotulo(QStringLiteral("Indique o que deseja importar:")));
    layout->addSpacing(12);
    layout->addWidget(
        Rotulo(QStringLiteral("Selecione ou digite o caminho e nome do arquivo que deseja importar")));
    auto *linha = new QHBoxLayout;
    EdArquivo = new QLineEdit;
    EdArquivo->setObjectName(QStringLiteral("EdArquivo"));
    BitBtn1 = new QPushButton(QStringLiteral("..."));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // The narrow fixed button leaves the rest of the row to the path field, which has the stretch.
    BitBtn1->setFixedWidth(32);
    linha->addWidget(EdArquivo, 1);
    linha->addWidget(BitBtn1);
    layout->addLayout(linha);
    // Starts empty and hidden, so it takes no room until there is a reason to show.
    lbMotivoArquivo = Rotulo(QString(), "lbMotivoArquivo");
    lbMotivoArquivo->hide();
    layout->addWidget(lbMotivoArquivo);
    layout->addStretch(1);
    // textChanged fires for typing and for setText alike, so a path filled in by code also goes
    // through EdArquivoChange. The connections come last, when the widgets of the page exist.
    connect(EdArquivo, &QLineEdit::textChanged, this, &TFoAssistImportacao::EdArquivoChange);
    connect(BitBtn1, &QPushButton::clicked, this, &TFoAssistImportacao::BitBtn1Click);
    return pagina;
}

QWidget *TFoAssistImportacao::CriaPagina3()
{
    QWidget *pagina = PaginaAssistente(QStringLiteral("Panel3"));
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(Rotulo(QStringLiteral("Descomprimindo o arquivo ...")));
    Gauge3 = new QProgressBar;
    Gauge3->setObjectName(QStringLiteral("Gauge3"));
    // Counts in percent, unlike the bar on the import page, which has no known end.
    Gauge3->setRange(0, 100);
    layout->addWidget(Gauge3);
    layout->addStretch(1);
    return pagina;
}

QWidget *TFoAssistImportacao::CriaPagina4()
{
    QWidget *pagina = PaginaAssistente(QStringLiteral("Panel4"));
    auto *layout = new QVBoxLayout(pagina);
    // Empty here; LeCabecalho and CbAnoRetChange set the text that tells a new declaration from a
    // stored one.
    LAlteracaoDados = Rotulo(QString(), "LAlteracaoDados");
    layout->addWidget(LAlteracaoDados);

    auto *ano = new QHBoxLayout;
    ano->addWidget(new QLabel(QStringLiteral("Ano-Calendário")));
    // Left without years: LeCabecalho fills the list each time it reads a header.
    CbAnoRet = new QComboBox;
    CbAnoRet->setObjectName(QStringLiteral("CbAnoRet"));
    CbAnoRet->setToolTip(QStringLiteral("Ano-calendário para o qual a declaração será importada"));
    ano->addWidget(CbAnoRet);
    ano->addStretch(1);
    layout->addLayout(ano);

    // Label and field share a panel so that a single setEnabled locks both when the declaration is
    // already stored.
    PanelNome = new QWidget;
    PanelNome->setObjectName(QStringLiteral("PanelNome"));
    auto *nome = new QVBoxLayout(PanelNome);
    nome->setContentsMargins(0, 0, 0, 0);
    nome->setSpacing(2);
    nome->addWidget(new QLabel(QStringLiteral("Nome/Nome Empresarial:")));
    DENome = new QLineEdit;
    DENome->setObjectName(QStringLiteral("DENome"));
    // The limit also cuts text set by code: a header name of 70 characters shows its first 60,
    // while m_nomeGuardado keeps all 70 until the field is edited.
    DENome->setMaxLength(60);
    nome->addWidget(DENome);
    layout->addWidget(PanelNome);

    // Disabling this panel disables the combo inside it as well. The combo's colour is set
    // separately by CorNatureza.
    PanelNatureza = new QWidget;
    PanelNatureza->setObjectName(QStringLiteral("PanelNatureza"));
    auto *natureza = new QVBoxLayout(PanelNatureza);
    natureza->setContentsMargins(0, 0, 0, 0);
    natureza->setSpacing(2);
    natureza->addWidget(new QLabel(QStringLiteral("Natureza do Declarante:")));
    CbTipoDeclar = new QComboBox;
    CbTipoDeclar->setObjectName(QStringLiteral("CbTipoDeclar"));
    natureza->addWidget(CbTipoDeclar);
    layout->addWidget(PanelNatureza);

    // Neither button is checked at creation; LeCabecalho marks the answer from the header or the
    // stored declaration.
    RBAdSim = Opcao(QStringLiteral("Sim"), "RBAdSim");
    RbAdNao = Opcao(QStringLiteral("Não"), "RbAdNao");
    layout->addWidget(Pergunta(
        {QStringLiteral(
             "O declarante é instituição financeira que na condição de depositária de crédito efetuou"),
         QStringLiteral("pagamentos de rendimentos decorrentes de decisão da Justiça do Trabalho/Federal?")},
        RBAdSim, RbAdNao));
    RBNatSim = Opcao(QStringLiteral("Sim"), "RBNatSim");
    RBNatNao = Opcao(QStringLiteral("Não"), "RBNatNao");
    layout->addWidget(Pergunta(
        {QStringLiteral("O declarante é administrador ou intermediador de fundo ou clube de investimentos?")},
        RBNatSim, RBNatNao));
    layout->addStretch(1);

    // activated fires only when the user picks an entry. With currentIndexChanged, the clear,
    // addItems and setCurrentIndex calls in LeCabecalho and CbAnoRetChange would run these
    // handlers in the middle of filling the page.
    connect(CbAnoRet, &QComboBox::activated, this, &TFoAssistImportacao::CbAnoRetChange);
    connect(CbTipoDeclar, &QComboBox::activated, this, &TFoAssistImportacao::CbTipoDeclarChange);
    // Keeps the edited name outside the declaration, because CbAnoRetChange puts it back after a
    // lookup for another year. editingFinished comes with Enter or when the field loses the focus,
    // not at each key.
    connect(DENome, &QLineEdit::editingFinished, this, [this] { m_nomeGuardado = DENome->text(); });
    // The same idea as for the combos: clicked comes from the user, not from setChecked, so
    // marking an answer by code does not change the declaration.
    connect(RBNatSim, &QRadioButton::clicked, this, [this] { m_declaracao->SetAdministradoraFundos(true); });
    connect(RBNatNao, &QRadioButton::clicked, this, [this] { m_declaracao->SetAdministradoraFundos(false); });
    connect(RBAdSim, &QRadioButton::clicked, this, [this] { m_declaracao->SetDepositariaJudicial(true); });
    connect(RbAdNao, &QRadioButton::clicked, this, [this] { m_declaracao->SetDepositariaJudicial(false); });
    return pagina;
}

QWidget *TFoAssistImportacao::CriaPagina5()
{
    QWidget *pagina = PaginaAssistente(QStringLiteral("Panel5"));
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(Rotulo(QStringLiteral(
        "Veja abaixo uma amostra de como os  registros serão importados para sua declaração")));
    grdImpDecl = new TZelmGridImpDecl;
    grdImpDecl->setObjectName(QStringLiteral("grdImpDecl"));
    // The grid has the only stretch and fills the page, so no empty stretch follows it. Amostra
    // writes its rows.
    layout->addWidget(grdImpDecl, 1);
    return pagina;
}

QWidget *TFoAssistImportacao::CriaPagina6()
{
    QWidget *pagina = PaginaAssistente(QStringLiteral("Panel6"));
    Image4 = Figura("Image4");
    QVBoxLayout *layout = ComFigura(pagina, Image4);
    layout->addWidget(Rotulo(QStringLiteral("Importando ...")));
    Gauge10 = new QProgressBar;
    Gauge10->setObjectName(QStringLiteral("Gauge10"));
    // An equal minimum and maximum of 0 makes Qt show a busy bar without a percentage.
    Gauge10->setRange(0, 0);
    layout->addWidget(Gauge10);
    Label20 = Rotulo(QString(), "Label20");
    layout->addWidget(Label20);
    layout->addStretch(1);
    return pagina;
}

QWidget *TFoAssistImportacao::CriaPagina7()
{
    QWidget *pagina = PaginaAssistente(QStringLiteral("Panel7"));
    Image3 = Figura("Image3");
    QVBoxLayout *layout = ComFigura(pagina, Image3);
    layout->addWidget(Rotulo(QStringLiteral("Declaração Importada contém:")));
    auto *grade = new QGridLayout;
    grade->setVerticalSpacing(2);
    // Each entry joins the address of a label member, its object name and its caption. The address
    // is needed because the loop creates the label and stores it in that member. A new counter
    // needs just another entry here, and the order of entries is the order on screen.
    const std::pair<QLabel **, std::pair<const char *, QString>> contadores[] = {
        {&LbTotBenefAdic, {"LbTotBenefAdic", QStringLiteral("Beneficiário(s) Adicionado(s):")}},
        {&LbTotBenefSubs, {"LbTotBenefSubs", QStringLiteral("Beneficiário(s) Substituído(s):")}},
        {&LbTotBenefConsol, {"LbTotBenefConsol", QStringLiteral("Beneficiário(s) Consolidado(s):")}},
        {&LbDescartados, {"LbDescartados", QStringLiteral("Beneficiário(s) Rejeitado(s):")}},
        {&LbTotRej, {"LbTotRej", QStringLiteral("Registro(s) Rejeitado(s):")}},
        {&LbAnexosAdic, {"LbAnexosAdic", QStringLiteral("Fundo(s) ou Clube(s):")}},
        {&LbAdvAdic, {"LbAdvAdic", QStringLiteral("Justiça do Trabalho/Federal:")}},
        {&LbAvisos, {"LbAvisos", QStringLiteral("Aviso(s):")}}};
    int linha = 0;
    // The fourth entry, for example, has linha 3: its caption goes in column 0 and its counter,
    // starting at "0" and aligned right, in column 1.
    for (const auto &[rotulo, texto] : contadores) {
        *rotulo = new QLabel(QStringLiteral("0"));
        (*rotulo)->setObjectName(QString::fromLatin1(texto.first));
        grade->addWidget(new QLabel(texto.second), linha, 0);
        grade->addWidget(*rotulo, linha, 1, Qt::AlignRight);
        ++linha;
    }
    // Column 2 holds nothing; it takes the spare width so that the counters stay close to their
    // captions.
    grade->setColumnStretch(2, 1);
    layout->addLayout(grade);
    // Not placed in a layout, so the page is given as parent to own it. It is hidden because it
    // would otherwise be drawn over the page's top left corner.
    LbTotDecImp = new QLabel(QStringLiteral("0"), pagina);
    LbTotDecImp->setObjectName(QStringLiteral("LbTotDecImp"));
    LbTotDecImp->hide();
    lblMnsErro = Rotulo(QStringLiteral("Foram encontrado(s) erro(s) conforme resumo apresentado, verifique o "
                                       "relatório de erro(s) e faça as correções necessárias."),
                        "lblMnsErro");
    CheckMostrRel = new QCheckBox(QStringLiteral("Mostrar relatório de erro(s)/aviso(s)"));
    CheckMostrRel->setObjectName(QStringLiteral("CheckMostrRel"));
    // Hidden explicitly before they join the layout, so showing the page does not bring them up;
    // they need a show of their own.
    lblMnsErro->hide();
    CheckMostrRel->hide();
    layout->addWidget(lblMnsErro);
    layout->addWidget(CheckMostrRel);
    layout->addStretch(1);
    return pagina;
}

QWidget *TFoAssistImportacao::CriaPagina12()
{
    QWidget *pagina = PaginaAssistente(QStringLiteral("Panel12"));
    auto *layout = new QVBoxLayout(pagina);
    // Empty until an error text is set; the member is what lets other methods fill it.
    LErro = Rotulo(QString(), "LErro");
    layout->addWidget(LErro);
    layout->addStretch(1);
    return pagina;
}
