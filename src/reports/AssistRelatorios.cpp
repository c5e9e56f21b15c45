/*
 * Runs the printing wizard for one kind of report and gives the caller a numeric action code; the
 * printing itself is left to the caller. ExecutaAssistenteRelatorios drives it: it builds the
 * dialog, opens the declaration list, restores the saved choices, shows the pages if the kind has
 * something to ask, then reads the code and saves the choices again. Inside the dialog,
 * MostraPasso selects the page and its buttons, ExecutaPasso fills it, and PodeSair checks and
 * stores the user's choice. The report kind and the flag for an already open declaration, both
 * fixed at construction, decide the starting page and whether the dialog appears.
 */
#include "reports/AssistRelatorios.h"

#include "domain/ambiente/EscolhasRelatorio.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "editing/gravadas/FrPesquisaDeclaracoes.h"
#include "shell/assistentes/PaginasAssistente.h"
#include "shell/dialogos/FrPesquisarZelm.h"
#include "shell/dialogos/KROFolderDialogBox.h"
#include "shell/dialogos/ListaDeclaracoes.h"
#include "shell/dialogos/UtilJanelas.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/mensagens/RoteiroJanela.h"
#include "shell/principal/MenusPrincipal.h"
#include "shell/principal/Porteiro.h"
#include "store/Colecao.h"
#include "store/ColecaoZelm.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr uint16_t MensagemSemDeclaracao = 92;
constexpr uint16_t MensagemSemBeneficiario = 93;
constexpr uint16_t MensagemLocalInexistente = 279;
constexpr uint16_t MensagemSemLocal = 302;
const QString TituloProcurar = QStringLiteral("Procurar Declaração");

using Tipo = TMenusPrincipal::TTipoImpressao;

// Guards against a second wizard while one is running. QPointer turns null by itself when the
// dialog is destroyed, so no exit path has to reset it.
QPointer<TFoAssistRelatorios> g_foAssistRelatorios;

// The generation wizard's default folder, where delivered files are looked for.
QString PastaPadraoRecibos()
{
    // Callers can rely on exactly one added slash: "/dados/x" becomes "/dados/x/", while
    // "/dados/x/" is returned as it is.
    const QString pasta = PastaPrograma::declaracoesGravadas();
    return pasta.endsWith(u'/') ? pasta : pasta + u'/';
}

void Informa(uint16_t mensagem)
{
    MostraMensagem(TErro::TextoMensagem(mensagem), TErro::Informacao, TErro::BotoesOk, 0);
}

// Kinds that print one declaration and need one when none is open.
bool PedeDeclaracao(int32_t tipo)
{
    switch (tipo) {
    case Tipo::DeclaracaoCompleta:
    case Tipo::ListaBeneficiarios:
    case Tipo::TotaisAnalitico:
    case Tipo::TotaisSintetico:
    case Tipo::TotalMensal:
    case Tipo::ResumoDeclaracao:
        return true;
    default:
        return false;
    }
}
} // namespace

// A declaration counts as open when its contribuinte has a non-empty NI at this moment.
// CarregaDeclaracao does not update the flag, so a declaration picked later in the list still
// leaves the wizard behaving as one that started with none.
TFoAssistRelatorios::TFoAssistRelatorios(QWidget *principal, int32_t tipo, TZelm &declaracao,
                                         TColecaoZelm &catalogo, const QString &titulo)
    : TFormAssistNovo(principal), m_tipo(tipo), m_declaracao(declaracao), m_catalogo(catalogo),
      m_declaracaoAberta(!declaracao.GetContribuinte().GetNi().isEmpty())
{
    setObjectName(NomesJanelas::FoAssistRelatorios);
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Impressão") : QStringLiteral("Impressão - ") + titulo);
    // Has to come before the radio button is checked below, because the page widgets are created
    // here.
    CriaPaginas();
    CriaEstados();

    if (PedeDeclaracao(tipo))
        m_estadoInicial = m_declaracaoAberta ? EstadoSaida : EstadoDeclaracoes;
    else if (tipo == Tipo::ReciboEntrega)
        m_estadoInicial = EstadoPastaRecibos;
    else if (tipo == Tipo::ComprovanteBeneficiario)
        m_estadoInicial = EstadoBeneficiario;
    else
        m_estadoInicial = EstadoSaida;
    // The fallback choice: BuscaInformacaoIni changes it only when the saved value is one of the
    // two it recognises.
    RBVisualizar->setChecked(true);
    DefineEstadoInicial(m_estadoInicial);

    // Zero means the kind has no help topic of its own; the global help context then keeps its
    // previous value.
    if (const int ajuda = AjudaDoTipo(tipo); ajuda != 0) {
        SetContextoAjuda(ajuda);
        TMenusPrincipal::ContextoAjudaAtual = ajuda;
    }
    resize(640, 470);
}

TFoAssistRelatorios::~TFoAssistRelatorios() = default;

int TFoAssistRelatorios::AjudaDoTipo(int32_t tipo)
{
    switch (tipo) {
    case Tipo::DeclaracaoCompleta:
        return 12600;
    case Tipo::ReciboEntrega:
        return 105;
    case Tipo::ListaBeneficiarios:
        return 12650;
    case Tipo::TotaisAnalitico:
        return 12655;
    case Tipo::TotaisSintetico:
        return 12660;
    case Tipo::TotalMensal:
        return 12665;
    case Tipo::ResumoDeclaracao:
        return 12670;
    default:
        return 0;
    }
}

// Receipts need a folder and a single comprovante needs a beneficiary, so those two kinds show the
// dialog even with a declaration open. For the others the sole question is which declaration to
// print: TotalMensal shows the dialog with none open and skips it otherwise.
bool TFoAssistRelatorios::Mostra() const
{
    if (m_tipo == Tipo::ReciboEntrega || m_tipo == Tipo::ComprovanteBeneficiario)
        return true;
    return PedeDeclaracao(m_tipo) && !m_declaracaoAberta;
}

void TFoAssistRelatorios::CriaPaginas()
{
    QWidget *panel5 = PaginaAssistente(QStringLiteral("Panel5"));
    auto *layout5 = new QVBoxLayout(panel5);
    // Created without a parent; adding both buttons to the layout makes them children of panel5,
    // and sharing that parent is what makes Qt treat them as mutually exclusive.
    RBVisualizar = new QRadioButton(QStringLiteral("Visualizar a impressão na tela"));
    RBVisualizar->setObjectName(QStringLiteral("RBVisualizar"));
    RBImprimir = new QRadioButton(QStringLiteral("Imprimir"));
    RBImprimir->setObjectName(QStringLiteral("RBImprimir"));
    layout5->addWidget(RBVisualizar);
    layout5->addWidget(RBImprimir);
    layout5->addStretch(1);

    QWidget *panel7 = PaginaAssistente(QStringLiteral("Panel7"));
    auto *layout7 = new QVBoxLayout(panel7);
    layout7->addWidget(RotuloAssistente(QStringLiteral("Selecione a declaração que deseja imprimir:")));
    Lista = new TListaDeclaracoes(
        {QStringLiteral("ZELM_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, AN_RETENCA, IN_STATUS"), QString(), false},
        panel7);
    Lista->setObjectName(QStringLiteral("DBGrDeclaracao"));
    layout7->addWidget(Lista, 1);
    // The handling is deliberately uneven: losing the selection turns off both advancing and
    // concluding, while gaining one turns on advancing alone, since concluding depends on the
    // page.
    connect(Lista, &TListaDeclaracoes::HabilitaOk, this, [this](bool habilitar) {
        HabilitaAvancar(habilitar);
        if (!habilitar)
            HabilitaConcluir(false);
    });
    connect(Lista, &TListaDeclaracoes::Escolhida, this, &TFormAssistNovo::BtnAvancarClick);

    QWidget *panel8 = PaginaAssistente(QStringLiteral("Panel8"));
    FrPesquisaDeclaracoes = new TFrPesquisaDeclaracoes;
    FrPesquisaDeclaracoes->setObjectName(QStringLiteral("FrPesquisaDeclaracoes"));
    (new QVBoxLayout(panel8))->addWidget(FrPesquisaDeclaracoes);
    // Same rule as for the declaration list, driven here by the number of files selected.
    connect(FrPesquisaDeclaracoes, &TFrPesquisaDeclaracoes::OnChangeSelection, this, [this] {
        const bool algum = FrPesquisaDeclaracoes->NumSelecionados() > 0;
        HabilitaAvancar(algum);
        if (!algum)
            HabilitaConcluir(false);
    });

    QWidget *panel10 = PaginaAssistente(QStringLiteral("Panel10"));
    FrPesquisarZelm = new TFrPesquisarZelm;
    FrPesquisarZelm->setObjectName(QStringLiteral("FrPesquisarZelm"));
    FrPesquisarZelm->SetSelBeneficiario(true);
    (new QVBoxLayout(panel10))->addWidget(FrPesquisarZelm);
    connect(FrPesquisarZelm, &TFrPesquisarZelm::OnGridDblClick, this, &TFormAssistNovo::BtnAvancarClick);

    QWidget *panel13 = PaginaAssistente(QStringLiteral("Panel13"));
    auto *layout13 = new QVBoxLayout(panel13);
    layout13->addWidget(RotuloAssistente(QStringLiteral(
        "Se  o  recibo  a ser impresso for relativo a declaração gravada em disco removível, certifique-se  "
        "que  o  mesmo  esteja  inserido  na unidade, antes de avançar.")));
    layout13->addWidget(RotuloAssistente(QStringLiteral(
        "O assistente irá pesquisar no local informado por declarações já gravadas e transmitidas.")));
    layout13->addSpacing(12);
    layout13->addWidget(RotuloAssistente(QStringLiteral("Informe o local onde está a declaração:")));
    auto *linhaPasta = new QHBoxLayout;
    EdArquivo = new QLineEdit(PastaPadraoRecibos());
    EdArquivo->setObjectName(QStringLiteral("EdArquivo"));
    BtPasta = new QPushButton(QStringLiteral("Procurar..."));
    BtPasta->setObjectName(QStringLiteral("BtPasta"));
    linhaPasta->addWidget(EdArquivo, 1);
    linhaPasta->addWidget(BtPasta);
    layout13->addLayout(linhaPasta);
    layout13->addStretch(1);
    connect(BtPasta, &QPushButton::clicked, this, &TFoAssistRelatorios::BtPastaClick);

    DefinePagina(EstadoSaida, panel5);
    DefinePagina(EstadoDeclaracoes, panel7);
    DefinePagina(EstadoRecibos, panel8);
    DefinePagina(EstadoBeneficiario, panel10);
    DefinePagina(EstadoPastaRecibos, panel13);
}

void TFoAssistRelatorios::CriaEstados()
{
    // Steps are added without a number, so their place in the sequence is all that tells them
    // apart. Inserting or reordering one would detach the steps from the Estado constants used by
    // DefinePagina and the switches below.
    const auto fim = [](TEstadoNovo &estado, int) {
        estado.SetProximo(0);
        return false;
    };
    // Names itself as the next step, so advancing from it leads nowhere else.
    const auto inerte = [](TEstadoNovo &estado, int) {
        estado.SetProximo(estado.Numero());
        return false;
    };
    AdicionaPasso(inerte);
    AdicionaPasso(fim);
    AdicionaPasso(fim);
    AdicionaPasso(fim);
    AdicionaPasso(inerte);
    // The one step that leads to another page: from the receipts folder to the list of files found
    // there. The search runs in ExecutaPasso when that list is entered, after PodeSair has
    // accepted the folder.
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(EstadoRecibos);
        return false;
    });
    AdicionaPasso(inerte);
}

bool TFoAssistRelatorios::AbreLista()
{
    return Lista->Abre();
}

// Sets the buttons from the kind of page alone; ExecutaPasso then narrows them according to what
// the page holds, for example when a list is empty.
void TFoAssistRelatorios::MostraPasso(int numero)
{
    TrocaPagina(numero);
    switch (numero) {
    case EstadoSaida:
        if (m_declaracaoAberta || m_tipo == Tipo::Gerencial)
            HabilitaBotoes(true, false, false, true);
        else
            HabilitaBotoes(true, true, false, true);
        break;
    case EstadoDeclaracoes:
    case EstadoBeneficiario:
    case EstadoPastaRecibos:
        HabilitaBotoes(true, false, true, false);
        break;
    case EstadoRecibos:
        HabilitaBotoes(true, true, true, false);
        break;
    default:
        break;
    }
}

// Prepares the contents of the page being entered. The output and folder pages need nothing here,
// as their widgets are already filled.
void TFoAssistRelatorios::ExecutaPasso(int numero)
{
    switch (numero) {
    case EstadoDeclaracoes:
        HabilitaAvancar(!Lista->Vazia());
        if (Lista->Vazia())
            HabilitaConcluir(false);
        Lista->Grade()->setFocus();
        break;
    case EstadoRecibos:
        // Going back is blocked while the search runs and allowed again once it ends, whatever it
        // found.
        HabilitaVoltar(false);
        // Drops the files kept from an earlier visit, so a choice made in another folder cannot
        // reach CodigoAcao.
        m_arquivos.clear();
        // Both filters and the folder must be set before ProcuraDeclaracoes. The folder is read
        // from the edit box now, so a change made after going back takes effect.
        FrPesquisaDeclaracoes->SetComRecibo(true);
        FrPesquisaDeclaracoes->SetJaTransmitidas(true);
        FrPesquisaDeclaracoes->SetPasta(EdArquivo->text().trimmed());
        FrPesquisaDeclaracoes->ProcuraDeclaracoes();
        if (FrPesquisaDeclaracoes->NumSelecionados() == 0) {
            HabilitaAvancar(false);
            HabilitaConcluir(false);
        }
        HabilitaVoltar(true);
        break;
    case EstadoBeneficiario:
        // Started once per dialog; coming back to the page keeps the search as the user left it.
        if (!FrPesquisarZelm->Iniciado())
            FrPesquisarZelm->Inicia(m_declaracao, {}, nullptr);
        break;
    default:
        break;
    }
}

// False keeps the user on the page. This is also where choices are stored: the declaration is
// loaded, the file list copied or the beneficiary's number kept, so a page that is not left
// through here contributes nothing to the result.
bool TFoAssistRelatorios::PodeSair(int indice)
{
    switch (indice) {
    case EstadoDeclaracoes:
        return CarregaDeclaracao();
    case EstadoPastaRecibos:
        return VerificaPastaRecibos();
    case EstadoRecibos:
        if (FrPesquisaDeclaracoes->NumSelecionados() == 0)
            return false;
        m_arquivos = FrPesquisaDeclaracoes->ArquivosSelecionados();
        return true;
    case EstadoBeneficiario:
        return EscolheBeneficiario();
    default:
        return true;
    }
}

// Loads the current row into the declaration shared with the caller, then lets the catalogue open
// it. The result is true only if that opening succeeds; a missing row or either caught exception
// keeps the list on screen.
bool TFoAssistRelatorios::CarregaDeclaracao()
{
    if (Lista->Vazia() || !Lista->TemLinhaAtual()) {
        Informa(MensagemSemDeclaracao);
        return false;
    }
    try {
        // Data and key are cleared before the row is assigned, so nothing from an earlier attempt
        // mixes with the new choice. The list is the starting page only when no declaration is
        // open, so no open one is discarded.
        m_declaracao.Limpa();
        m_declaracao.SetChave(QString());
        Lista->AtribuiLinhaAtual(m_declaracao);
        return m_catalogo.AbreDeclaracao(m_declaracao);
    } catch (const EContribuinteInvalido &erro) {
        erro.Exibe();
    } catch (const EArquivoDeclaracao &) {
        // The file was refused and the user told; the list stays.
    }
    return false;
}

// An empty folder is not an error: the user is offered the default one, and answering yes fills
// the box and creates the folder, parents included. Any other text must name an existing
// directory; the path of a file is refused.
bool TFoAssistRelatorios::VerificaPastaRecibos()
{
    const QString pasta = EdArquivo->text().trimmed();
    if (pasta.isEmpty()) {
        if (TFormMessageZelm::Mostra(TErro::TextoMensagem(MensagemSemLocal), TituloProcurar,
                                     EstiloMensagem::Pergunta | EstiloMensagem::SimNao) !=
            RespostaMensagem::Sim)
            return false;
        EdArquivo->setText(PastaPadraoRecibos());
        QDir().mkpath(PastaPadraoRecibos());
        return true;
    }
    if (QFileInfo(pasta).isDir())
        return true;
    Informa(MensagemLocalInexistente);
    return false;
}

// Keeps only the digits of the selected number: "111.222.333-44" is stored as "11122233344". With
// nothing selected the page stays, and the message appears only if the search returned rows to
// choose from.
bool TFoAssistRelatorios::EscolheBeneficiario()
{
    QString ni = FrPesquisarZelm->CpfCnpjSelecionado().trimmed();
    if (ni.isEmpty()) {
        if (FrPesquisarZelm->Resultado().quantidadeLinhas() > 0)
            Informa(MensagemSemBeneficiario);
        return false;
    }
    // The list shows the number with its separators.
    m_ni = ni.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return true;
}

void TFoAssistRelatorios::BtPastaClick()
{
    QString pasta;
    // A cancelled dialog leaves the typed folder untouched.
    if (TKROFolderDialogBox::Executa(EdArquivo->text().trimmed(), pasta, this))
        EdArquivo->setText(pasta);
}

// Restores the choices of the last run, replacing unknown or absent values with defaults:
// alphabetical order, beneficiary list, synthetic detail and all beneficiaries. It must run before
// CodigoAcao, which reads the radio buttons even when the dialog was never shown.
void TFoAssistRelatorios::BuscaInformacaoIni()
{
    namespace E = EscolhaRelatorio;
    const TEscolhasRelatorio escolhas;
    const QString ordenacao = escolhas.Ordenacao();
    m_ordenacao = ordenacao == E::Cpf ? E::Cpf : E::Alfabetica;
    const QString impressao = escolhas.Impressao();
    if (impressao == E::Visualizar)
        RBVisualizar->setChecked(true);
    else if (impressao == E::Imprimir)
        RBImprimir->setChecked(true);
    const QString tipo = escolhas.Tipo();
    m_tipoRelatorio = E::ListaBeneficiario;
    if (tipo == E::TotalMensalCodigo || tipo == E::TotaisCodigo)
        m_tipoRelatorio = tipo;
    // The management report lists every declaration: not with one open.
    else if (tipo == E::Gerencial && !m_declaracaoAberta)
        m_tipoRelatorio = tipo;
    const QString detalhamento = escolhas.Detalhamento();
    m_detalhamento = detalhamento == E::Analitico ? E::Analitico : E::Sintetico;
    m_comprovante = escolhas.BeneficiariosComprovante() == E::Um ? E::Um : E::Todos;
}

// Order and output are saved for all kinds; the switch adds the one setting that belongs to the
// kind just run and leaves the rest as stored. ResumoDeclaracao has none, so it saves just the
// first two.
void TFoAssistRelatorios::GravaDadosIni() const
{
    namespace E = EscolhaRelatorio;
    const TEscolhasRelatorio escolhas;
    escolhas.GravaOrdenacao(m_ordenacao.isEmpty() ? E::Alfabetica : m_ordenacao);
    escolhas.GravaImpressao(RBImprimir->isChecked() ? E::Imprimir : E::Visualizar);
    switch (m_tipo) {
    case Tipo::ListaBeneficiarios:
        escolhas.GravaTipo(E::ListaBeneficiario);
        break;
    case Tipo::TotalMensal:
        escolhas.GravaTipo(E::TotalMensalCodigo);
        break;
    case Tipo::Gerencial:
        escolhas.GravaTipo(E::Gerencial);
        break;
    case Tipo::TotaisAnalitico:
        escolhas.GravaDetalhamento(E::Analitico);
        break;
    case Tipo::TotaisSintetico:
        escolhas.GravaDetalhamento(E::Sintetico);
        break;
    case Tipo::DeclaracaoCompleta:
        escolhas.GravaBase(E::Declaracao);
        break;
    case Tipo::ReciboEntrega:
        escolhas.GravaBase(E::Recibo);
        break;
    case Tipo::TodosComprovantes:
        escolhas.GravaBeneficiariosComprovante(E::Todos);
        break;
    case Tipo::ComprovanteBeneficiario:
        escolhas.GravaBeneficiariosComprovante(E::Um);
        break;
    default:
        break;
    }
}

// Most kinds own a pair of numbers, the base for the screen and the next one for the printer:
// TotalMensal gives 20 or 21. A new base must therefore leave its successor free. Receipts ignore
// the output choice and give 12, or 0 when no file was selected. Gerencial has no case of its own
// and takes the default, 7 or 8.
uint8_t TFoAssistRelatorios::CodigoAcao() const
{
    const uint8_t tela = RBVisualizar->isChecked() ? 0 : 1;
    switch (m_tipo) {
    case Tipo::DeclaracaoCompleta:
        return 10 + tela;
    case Tipo::ReciboEntrega:
        return m_arquivos.isEmpty() ? 0 : 12;
    case Tipo::TodosComprovantes:
        return 14 + tela;
    case Tipo::ComprovanteBeneficiario:
        return 18 + tela;
    case Tipo::ListaBeneficiarios:
        return 5 + tela;
    case Tipo::TotaisAnalitico:
        return 3 + tela;
    case Tipo::TotaisSintetico:
        return 1 + tela;
    case Tipo::TotalMensal:
        return 20 + tela;
    case Tipo::ResumoDeclaracao:
        return 22 + tela;
    default:
        return 7 + tela;
    }
}

// The kind comes from the global TMenusPrincipal::TipoImpressao, which must be set before the
// call. A result of 0 means there is nothing to print: a wizard was already running, the list did
// not open, the user cancelled or no receipt was chosen. Files are appended to arquivos without
// clearing it, and ni is written only for codes 18 and 19.
uint8_t ExecutaAssistenteRelatorios(QWidget *principal, QStringList &arquivos, TZelm &declaracao,
                                    TColecaoZelm &catalogo, const QString &titulo, QString &ni)
{
    if (!g_foAssistRelatorios.isNull())
        return 0;
    // Saved so that both exits below can put the process's working directory back, whatever the
    // dialogs do to it meanwhile.
    const QString pastaAtual = QDir::currentPath();
    auto assistente = std::make_unique<TFoAssistRelatorios>(principal, TMenusPrincipal::TipoImpressao,
                                                            declaracao, catalogo, titulo);
    g_foAssistRelatorios = assistente.get();
    // Required for all kinds, even those that never show the list. Failing here returns before the
    // saved choices are read or written.
    if (!assistente->AbreLista()) {
        QDir::setCurrent(pastaAtual);
        return 0;
    }
    assistente->BuscaInformacaoIni();

    // Stays true when there is nothing to ask, so a hidden wizard counts as accepted and its code
    // comes from the restored choices. With a declaration open and printing saved,
    // DeclaracaoCompleta yields 11 without a dialog.
    bool aceito = true;
    if (assistente->Mostra()) {
        assistente->ExecutaEstadoAtual();
        PosicionaSobrePrincipal(assistente.get(), principal, 0);
        // Scheduled before exec(), which does not return until the dialog closes.
        TRoteiroJanela<TFoAssistRelatorios>::Agenda(assistente.get());
        aceito = assistente->exec() == QDialog::Accepted;
    }
    uint8_t codigo = 0;
    if (aceito) {
        codigo = assistente->CodigoAcao();
        // 12 is the receipts code; 18 and 19 are the screen and printer codes for a single
        // beneficiary. These literals must stay in step with CodigoAcao.
        if (codigo == 12)
            arquivos << assistente->Arquivos();
        else if (codigo == 18 || codigo == 19)
            ni = assistente->NiEscolhido();
    }
    // This cleanup runs for accepted, cancelled and hidden wizards alike, and only after the files
    // and the number have been copied out above.
    assistente->FrPesquisarZelm->Encerra();
    assistente->FrPesquisaDeclaracoes->LimpaSelecao();
    // Kept even when cancelled.
    assistente->GravaDadosIni();
    QDir::setCurrent(pastaAtual);
    return codigo;
}
