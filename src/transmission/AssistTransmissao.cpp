/*
 * Builds and runs a modal wizard that finds written declaration files in a folder and sends the
 * ones the user selects. The constructor lays out four pages and adds one step for each, whose
 * handler picks the page that follows. MostraPasso switches the page and its buttons, ExecutaPasso
 * does the search or the sending, and PodeSair settles the folder before the first page is left.
 * The path typed or picked reaches the list through VerificaPasta, with m_pastaTransmissao marking
 * a folder change not yet searched. Encerra must run after the dialog closes, because it reads the
 * delivery result.
 */
#include "transmission/AssistTransmissao.h"

#include "domain/ambiente/PastaPrograma.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "editing/gravadas/FrPesquisaDeclaracoes.h"
#include "shell/dialogos/KROFolderDialogBox.h"
#include "shell/dialogos/UtilJanelas.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/MenusPrincipal.h"
#include "shell/principal/Porteiro.h"
#include "transmission/DestinoGeracao.h"
#include "transmission/FrResultTrans.h"
#include "transmission/PaginasTransmissao.h"
#include "transmission/RotuloEndereco.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int AjudaTransmissao = 16000;
constexpr int AjudaPasta = 11030;
constexpr uint16_t MensagemLocalInexistente = 279;
constexpr uint16_t MensagemSemLocal = 302;
const QString TituloProcurar = QStringLiteral("Procurar Declaração");
// These numbers serve as page indexes, as SetProximo targets and as the order of the AdicionaPasso
// calls in the constructor, so a step added or moved must change all three together.
constexpr int PassoInicio = 1, PassoPesquisa = 2, PassoEnvio = 3, PassoCertificado = 4;

// Only an explicit Sim counts as consent; whatever else the message returns is taken as a no.
bool Pergunta(const QString &texto, const QString &titulo)
{
    return TFormMessageZelm::Mostra(texto, titulo, EstiloMensagem::Pergunta | EstiloMensagem::SimNao) ==
           RespostaMensagem::Sim;
}
} // namespace

TFoAssistTransmissao::TFoAssistTransmissao(QWidget *principal) : TFormAssistNovo(principal)
{
    setObjectName(NomesJanelas::FoAssistTransmissao);
    setWindowTitle(Titulo);

    QWidget *panel1 = PaginaAssistente(QStringLiteral("Panel1"));
    auto *layout1 = new QVBoxLayout(panel1);
    layout1->addWidget(ParagrafoTransmissao(QStringLiteral(
        "A   transmissão  da  declaração  gravada  deverá  ser   realizada através   do   Tramivox.     Caso "
        "  "
        "este   aplicativo   não    esteja instalado, faça a cópia do programa na página da Secretaria da "
        "Varnelia do Brasil no endereço:")));
    layout1->addWidget(new TRotuloEndereco);
    layout1->addSpacing(16);
    CheckCertDigi = new QCheckBox(QStringLiteral("Transmitir Utilizando Certificação Digital."));
    CheckCertDigi->setObjectName(QStringLiteral("CheckCertDigi"));
    layout1->addWidget(CheckCertDigi);
    layout1->addStretch(1);

    QWidget *panel2 = PaginaAssistente(QStringLiteral("Panel2"));
    auto *layout2 = new QVBoxLayout(panel2);
    layout2->addWidget(RotuloAssistente(QStringLiteral("Informe o local onde está a declaração:")));
    auto *linhaPasta = new QHBoxLayout;
    EdArquivo = new QLineEdit(DestinoGeracao::ComBarraFinal(PastaPadrao()));
    EdArquivo->setObjectName(QStringLiteral("EdArquivo"));
    // Its own help page, under the name the menus' actions carry theirs.
    EdArquivo->setProperty("ContextoAjuda", AjudaPasta);
    BtPasta = new QPushButton(QStringLiteral("Procurar..."));
    BtPasta->setObjectName(QStringLiteral("BtPasta"));
    linhaPasta->addWidget(EdArquivo, 1);
    linhaPasta->addWidget(BtPasta);
    layout2->addLayout(linhaPasta);
    FrPesquisaDeclaracoes = new TFrPesquisaDeclaracoes;
    FrPesquisaDeclaracoes->setObjectName(QStringLiteral("FrPesquisaDeclaracoes"));
    FrPesquisaDeclaracoes->SetComRecibo(false);
    FrPesquisaDeclaracoes->SetJaTransmitidas(false);
    // Files still to send have no receipt: the list is laid out without the
    // column.
    FrPesquisaDeclaracoes->SetMostraRecibo(false);
    layout2->addWidget(FrPesquisaDeclaracoes, 1);
    // textEdited fires for typing but not for setText, so code that fills the field itself has to
    // set the flag on its own, as VerificaPasta and BtPastaClick do.
    connect(EdArquivo, &QLineEdit::textEdited, this, [this] { m_pastaTransmissao = true; });
    // editingFinished also comes when the field loses focus, which can happen as the page changes;
    // the index test keeps the folder question from popping up outside the search page.
    connect(EdArquivo, &QLineEdit::editingFinished, this, [this] {
        if (IndiceAtual() == PassoPesquisa)
            VerificaPasta();
    });
    connect(BtPasta, &QPushButton::clicked, this, &TFoAssistTransmissao::BtPastaClick);
    // The way forward opens and closes with the selection, so the sending page is normally reached
    // with at least one file.
    connect(FrPesquisaDeclaracoes, &TFrPesquisaDeclaracoes::OnChangeSelection, this,
            [this] { HabilitaAvancar(FrPesquisaDeclaracoes->NumSelecionados() > 0); });

    QWidget *panel3 = PaginaAssistente(QStringLiteral("Panel3"));
    FrResultTrans = new TFrResultTrans(panel3);
    (new QVBoxLayout(panel3))->addWidget(FrResultTrans);

    QWidget *panel4 = PaginaAvisoCertificado(
        QStringLiteral("Panel4"),
        QStringLiteral(
            "Para transmissão da Zelm das pessoas jurídicas, exceto para as optantes pelo Regime Especial "
            "Unificado de Arrecadação de Tributos e Contribuições devidos pelas Microempresas e Empresas de "
            "Pequeno Porte (Simples Nacional), é obrigatória a assinatura digital da declaração mediante "
            "utilização de certificado digital válido, inclusive no caso de pessoas jurídicas de direito "
            "público."));

    DefinePagina(PassoInicio, panel1);
    DefinePagina(PassoPesquisa, panel2);
    DefinePagina(PassoEnvio, panel3);
    DefinePagina(PassoCertificado, panel4);

    // The certificate choice is handed over here, well before Inicia reads it, and is taken again
    // if the user comes back and changes the box. Checked, the pages run 1, 4, 2, 3; unchecked,
    // they run 1, 2, 3.
    AdicionaPasso([this](TEstadoNovo &estado, int) {
        FrResultTrans->SetCertificado(CheckCertDigi->isChecked());
        estado.SetProximo(CheckCertDigi->isChecked() ? PassoCertificado : PassoPesquisa);
        return false;
    });
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(PassoEnvio);
        return false;
    });
    // The sending page has no successor: zero is not one of the page numbers.
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(0);
        return false;
    });
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(PassoPesquisa);
        return false;
    });
    SetContextoAjuda(AjudaTransmissao);
    resize(640, 470);
    // Comes last because the pages, steps and widgets must exist before the first state runs.
    // Virtual calls made during construction reach this class's overrides, not those of a class
    // derived from it.
    ExecutaEstadoAtual();
}

TFoAssistTransmissao::~TFoAssistTransmissao() = default;

// The callers here pass the result through ComBarraFinal before showing or comparing it, so this
// function need not promise a final separator.
QString TFoAssistTransmissao::PastaPadrao()
{
    return PastaPrograma::declaracoesGravadas();
}

// Sets only the page and a starting set of buttons; ExecutaPasso then adjusts them to what the
// search or the sending finds. The sending page has each of the four flags opposite to the search
// page's.
void TFoAssistTransmissao::MostraPasso(int numero)
{
    TrocaPagina(numero);
    switch (numero) {
    case PassoInicio:
        setWindowTitle(Titulo);
        HabilitaBotoes(true, false, true, false);
        break;
    case PassoPesquisa:
    case PassoCertificado:
        HabilitaBotoes(true, true, true, false);
        break;
    case PassoEnvio:
        HabilitaBotoes(false, false, false, true);
        break;
    default:
        break;
    }
}

void TFoAssistTransmissao::ExecutaPasso(int numero)
{
    if (numero == PassoPesquisa) {
        // Going back is off while the folder is read and comes on again as the last act of this
        // branch.
        HabilitaVoltar(false);
        FrPesquisaDeclaracoes->SetPasta(EdArquivo->text().trimmed());
        // Searches even when the folder is unchanged, so entering the page gives a fresh list. The
        // pending change is thereby served, and the flag is cleared to spare VerificaPasta a
        // second search.
        FrPesquisaDeclaracoes->ProcuraDeclaracoes();
        m_pastaTransmissao = false;
        // Stays off until OnChangeSelection reports a selected file.
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        FrPesquisaDeclaracoes->Grade()->setFocus();
        HabilitaVoltar(true);
    } else if (numero == PassoEnvio) {
        FrResultTrans->SetItens(FrPesquisaDeclaracoes->ArquivosSelecionados());
        // Going back is allowed only when nothing was selected, since then Inicia merely shows a
        // notice. It is decided before Inicia, which handles pending events between files and
        // returns only when the sending is over.
        HabilitaVoltar(FrResultTrans->Itens().isEmpty());
        FrResultTrans->Inicia();
    }
}

// Guards the first page only, so that the search page opens on a usable folder. An empty field
// becomes the default folder if the user agrees, an existing folder passes, a missing default
// folder is created, and another missing folder keeps the user on the page with a message.
bool TFoAssistTransmissao::PodeSair(int indice)
{
    if (indice != PassoInicio)
        return true;
    const QString padrao = DestinoGeracao::ComBarraFinal(PastaPadrao());
    QString pasta = EdArquivo->text().trimmed();
    if (pasta.isEmpty()) {
        if (!Pergunta(TErro::TextoMensagem(MensagemSemLocal), TituloProcurar))
            return false;
        EdArquivo->setText(padrao);
        pasta = padrao;
    }
    if (QFileInfo(pasta).isDir())
        return true;
    // Both sides carry a final separator, so the default folder typed without one still matches.
    // Only this folder is created on the user's behalf; a mistyped path must not leave a new
    // folder behind.
    if (DestinoGeracao::ComBarraFinal(pasta) == padrao) {
        QDir().mkpath(padrao);
        return true;
    }
    MostraMensagem(TErro::TextoMensagem(MensagemLocalInexistente), TErro::Informacao, TErro::BotoesOk, 0);
    return false;
}

void TFoAssistTransmissao::BtPastaClick()
{
    QString pasta;
    // A confirmed choice counts as a folder change, which has to be recorded here because the
    // setText below does not fire textEdited.
    m_pastaTransmissao = TKROFolderDialogBox::Executa(EdArquivo->text().trimmed(), pasta, this);
    if (m_pastaTransmissao)
        EdArquivo->setText(pasta);
    // Runs after a cancelled dialog too, so a field that names no folder still brings up the
    // question about the default one.
    VerificaPasta();
}

// Brings the list in line with the field. The search runs only if a change is pending and the
// folder differs from the one listed: with /a/b listed, typing /a/b/ gives the same text once both
// end in a separator, and nothing is read again.
void TFoAssistTransmissao::VerificaPasta()
{
    if (!QFileInfo(EdArquivo->text().trimmed()).isDir() && Pergunta(PerguntaPastaPadrao, TituloProcurar)) {
        EdArquivo->setText(DestinoGeracao::ComBarraFinal(PastaPadrao()));
        m_pastaTransmissao = true;
    }
    const QString pasta = DestinoGeracao::ComBarraFinal(EdArquivo->text().trimmed());
    if (m_pastaTransmissao && pasta != DestinoGeracao::ComBarraFinal(FrPesquisaDeclaracoes->Pasta())) {
        FrPesquisaDeclaracoes->SetPasta(pasta);
        FrPesquisaDeclaracoes->ProcuraDeclaracoes();
        // A selection made in the former folder no longer counts; the user has to select in the
        // new list.
        HabilitaAvancar(false);
        m_pastaTransmissao = false;
    }
}

bool TFoAssistTransmissao::Encerra()
{
    // The question is asked only if Entregue is true, as the second operand is not evaluated
    // otherwise. The answer is kept in a local so the cleaning below happens whether or not
    // receipts are wanted.
    const bool imprimir =
        FrResultTrans->Entregue() &&
        MostraMensagem(PerguntaImprimir, TErro::Confirmacao, TErro::BotoesSimNao, 0) == RespostaMensagem::Sim;
    FrPesquisaDeclaracoes->LimpaSelecao();
    FrResultTrans->Limpa();
    return imprimir;
}

void ExecutaAssistTransmissao(QWidget *principal)
{
    TFoAssistTransmissao assistente(principal);
    PosicionaSobrePrincipal(&assistente, principal, 0);
    // Blocks until the dialog closes. Encerra then runs however it was closed, and while the
    // wizard's widgets still exist.
    assistente.exec();
    if (assistente.Encerra())
        if (auto *janela = qobject_cast<TZelm2016 *>(principal)) {
            // The receipts, not whatever report the print menu chose last.
            TMenusPrincipal::TipoImpressao = TMenusPrincipal::ReciboEntrega;
            janela->MiImprimirClick();
        }
}
