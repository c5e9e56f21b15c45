/*
 * Restores a backup copy, either of the whole database (.cmp) or of one declaration (.dbk). The
 * constructor builds the pages and the step table: 1 chooses the kind, 2 the file, 3 unpacks it, 6
 * asks for confirmation, 7 replaces the files, and 4 and 5 show success and error. PodeSair
 * settles m_caminhoArquivo before step 3 uses it, and m_restauracao carries the unpacked copy from
 * Expande to Substitui. A failure in either goes through Falha, whose mark on the step leads to
 * page 5, where m_resultado picks the text. ExecutaAssistRestCopSeg runs the dialog and then
 * checks the catalogue for itself.
 */
#include "shell/assistentes/AssistRestCopSeg.h"
#include "shell/assistentes/AssistCopSeg.h"
#include "shell/assistentes/PaginaArquivoCopia.h"

#include "domain/ambiente/Configuracao.h"
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Pastas.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "shell/controles/QuebrasDeLinha.h"
#include "shell/controles/RotuloQuebravel.h"
#include "shell/dialogos/KRODialogoArquivo.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "store/ColecaoZelm.h"
#include "store/CredenciaisPrograma.h"
#include "store/Restauracao.h"
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "store/arquivo/NomeBase.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"
#include "store/fb/Transacao.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
using Assistente = TConfiguracao::TAssistente;
const QString Titulo = QStringLiteral("Restauração de cópia de segurança");
const QString ExtensaoDeclaracao = QStringLiteral(".dbk");
constexpr int AjudaRestauracao = 11091;
// Kept in m_resultado, which otherwise holds a ResultadoCompressao turned into int.
constexpr int ResultadoRaizOcupada = -1;
// A question with the Sim/Não pair.
constexpr int32_t EstiloPergunta = EstiloMensagem::Pergunta | EstiloMensagem::SimNao;

// Made without a parent; DefinePagina hands it to the wizard's stack later.
QWidget *pagina(const QString &nome)
{
    auto *painel = new QWidget;
    painel->setObjectName(nome);
    return painel;
}

TRotuloQuebravel *rotulo(const QString &nome, const QString &texto)
{
    auto *label = new TRotuloQuebravel(texto);
    label->setObjectName(nome);
    return label;
}

QProgressBar *medidor(const QString &nome)
{
    auto *gauge = new QProgressBar;
    gauge->setObjectName(nome);
    gauge->setRange(0, 100);
    gauge->setValue(0);
    return gauge;
}

QString pastaDe(const QString &caminho)
{
    // An empty path stays empty, so callers can still test the folder with isEmpty.
    return caminho.isEmpty() ? QString() : RemoveBarraFinal(QFileInfo(caminho).path());
}

// The shared connections leave the files a restore replaces.
void DesconectaBancos(bool catalogo)
{
    for (Conexao *conexao :
         {catalogo ? TColecao::ObtemBancoCatalogo() : nullptr, TColecao::ObtemBancoDeclaracao()}) {
        // Covers both a connection that does not exist and the catalogue's place in the list when
        // only the declaration is to be disconnected.
        if (conexao == nullptr)
            continue;
        try {
            conexao->desconecta();
        } catch (const ErroBanco &) {
            // The connection is dropped anyway.
        }
    }
}

// Whether the catalogue of the data folder attaches and answers.
bool CatalogoAbre()
{
    try {
        // A connection of its own, so the answer does not depend on the shared ones, which a
        // restore may have dropped. The catalogue counts as open only if VERSAO yields a row.
        Conexao conexao;
        conexao.conecta(PastaPrograma::catalogo(), CredenciaisPrograma());
        Transacao transacao(conexao, Transacao::Tipo::LeituraConfirmada);
        Comando versao(transacao, QStringLiteral("SELECT ANO FROM VERSAO"));
        versao.abre();
        return versao.proximo();
    } catch (const std::exception &) {
        return false;
    }
}
} // namespace

TFormAssistRestCopSeg::TFormAssistRestCopSeg(QWidget *principal, std::unique_ptr<IArquivoCompactado> arquivo)
    : TFormAssistNovo(principal),
      m_arquivo(arquivo ? std::move(arquivo) : std::make_unique<TArquivoCompactadoZip>()),
      m_dialogo(std::make_unique<TKROOpenDialogBox>(this)), m_pastaDados(PastaPrograma::dados())
{
    // Built after m_arquivo, and given the same archive object, so that CancelarCompressao called
    // on m_arquivo reaches an unpacking that m_restauracao has under way.
    m_restauracao =
        std::make_unique<TRestauracao>(m_pastaDados, DiretorioTemp(), *m_arquivo, CredenciaisPrograma());
    setObjectName(QStringLiteral("FormAssistRestCopSeg"));
    setWindowTitle(Titulo);
    resize(582, 256);

    QWidget *panel1 = pagina(QStringLiteral("Panel1"));
    auto *layout1 = new QVBoxLayout(panel1);
    layout1->addWidget(new QLabel(QStringLiteral("Escolha a opção desejada:")));
    RBCopBanco = new QRadioButton(QStringLiteral("Restauração de Cópia de Segurança do Banco de Dados"));
    RBCopBanco->setObjectName(QStringLiteral("RBCopBanco"));
    RBCopBanco->setChecked(true);
    RBCopDec = new QRadioButton(QStringLiteral("Restauração de Cópia de Segurança de uma Declaração"));
    RBCopDec->setObjectName(QStringLiteral("RBCopDec"));
    layout1->addWidget(RBCopBanco);
    layout1->addWidget(RBCopDec);
    layout1->addStretch();
    layout1->addWidget(new QLabel(QStringLiteral("A restauração substitui os dados anteriores.")));
    layout1->addWidget(new QLabel(
        QStringLiteral("Não utilize cópia de segurança gravada pelos programas de anos anteriores.")));
    for (QRadioButton *opcao : {RBCopBanco, RBCopDec})
        connect(opcao, &QRadioButton::clicked, this, [this] { HabilitaAvancar(true); });

    QWidget *panel2 = pagina(QStringLiteral("Panel2"));
    const TPaginaArquivoCopia paginaArquivo = CriaPaginaArquivoCopia(panel2);
    EdArquivo = paginaArquivo.EdArquivo;
    QPushButton *btnLocalizar = paginaArquivo.btnLocalizar;
    // Also fires when the code itself sets or clears the text, so a suggestion from SugereArquivo
    // enables Avançar just as typing does.
    connect(EdArquivo, &QLineEdit::textChanged, this,
            [this](const QString &texto) { HabilitaAvancar(!texto.isEmpty()); });
    connect(btnLocalizar, &QPushButton::clicked, this, &TFormAssistRestCopSeg::btnLocalizarClick);

    QWidget *panel3 = pagina(QStringLiteral("Panel3"));
    auto *layout3 = new QVBoxLayout(panel3);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Descomprimindo Cópia de Segurança"));
    GaugeTotal = medidor(QStringLiteral("GaugeTotal"));
    layout3->addWidget(Label2);
    layout3->addWidget(GaugeTotal);
    layout3->addStretch();

    QWidget *panel4 = pagina(QStringLiteral("Panel4"));
    Label7 = rotulo(QStringLiteral("Label7"), QString());
    (new QVBoxLayout(panel4))->addWidget(Label7);

    QWidget *panel5 = pagina(QStringLiteral("Panel5"));
    auto *layout5 = new QVBoxLayout(panel5);
    Label4 = rotulo(QStringLiteral("Label4"),
                    QStringLiteral("Houve um erro na restauração da cópia de segurança."));
    Label3 = rotulo(QStringLiteral("Label3"), QString());
    Label8 = rotulo(QStringLiteral("Label8"),
                    QStringLiteral("Atenção: Este programa não restaura cópia de segurança gravada em "
                                   "versões de anos anteriores "));
    // Stays hidden until MostraErro finds that the unpacking failed.
    Label8->hide();
    layout5->addWidget(Label4);
    // The file's name may be a long path: it scrolls in the page's room.
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The cast holds because rotulo created Label3 as a TRotuloQuebravel.
    layout5->addWidget(RolagemDoRotulo(static_cast<TRotuloQuebravel *>(Label3)), 1);
    layout5->addWidget(Label8);

    QWidget *panel6 = pagina(QStringLiteral("Panel6"));
    Label9 = rotulo(QStringLiteral("Label9"),
                    QStringLiteral("Você estará substituindo sua base por outro. Caso não deseja efetuar o "
                                   "procedimento, cancele a execução deste assistente."));
    (new QVBoxLayout(panel6))->addWidget(Label9);

    QWidget *panel7 = pagina(QStringLiteral("Panel7"));
    auto *layout7 = new QVBoxLayout(panel7);
    Gauge2 = medidor(QStringLiteral("Gauge2"));
    layout7->addWidget(new QLabel(QStringLiteral("Atualizando arquivos de dados...")));
    layout7->addWidget(Gauge2);
    layout7->addStretch();

    const QList<QWidget *> paineis{panel1, panel2, panel3, panel4, panel5, panel6, panel7};
    // A page's place in the list gives its number, and MostraPasso shows the page with the step's
    // own number, so the order of the panels must match the order of the steps added below.
    for (int numero = 1; numero <= paineis.size(); ++numero)
        DefinePagina(numero, paineis[numero - 1]);

    // Each answer names the next step and returns whether the same event goes on to it. Avançar on
    // step 2 with no declarations in the current base therefore runs 2, 3, 7 and then 4 or 5 in
    // one pass, while a base that holds some stops at 6 until Avançar is pressed again.
    AdicionaPasso([](TEstadoNovo &estado, int evento) {
        estado.SetProximo(2);
        return evento == EventoConcluir;
    });
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(3);
        return true;
    });
    // With a declaration database aborted the confirmation is skipped, but
    // the wizard still runs on to its result page.
    AdicionaPasso([this](TEstadoNovo &estado, int) {
        // Falha marks a step as concluded, so in this wizard a concluded step is one that failed.
        if (!estado.NaoConcluido()) {
            estado.SetProximo(5);
            return false;
        }
        // Restoring a declaration does not ask for this confirmation: Expande returns before it
        // counts the base. Its own question comes earlier, in PodeSair.
        if (m_quantidadeBase > 0 && !EstadoProcesso::Abortado) {
            estado.SetProximo(6);
            return false;
        }
        estado.SetProximo(7);
        return true;
    });
    // Next step 0 ends the wizard as accepted, from the error page as well as from the success
    // page.
    const auto encerra = [](TEstadoNovo &estado, int) {
        estado.SetProximo(0);
        return false;
    };
    AdicionaPasso(encerra);
    AdicionaPasso(encerra);
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(7);
        return true;
    });
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(estado.NaoConcluido() ? 4 : 5);
        return false;
    });

    const TConfiguracao configuracao;
    m_pastaCopia = RemoveBarraFinal(configuracao.DirCsDefault(Assistente::Restauracao));
    m_ultimaPasta = RemoveBarraFinal(configuracao.DirCsUltimo(Assistente::Restauracao));
    m_arquivoPadrao = configuracao.ArqCsDefault(Assistente::Restauracao);
    m_ultimoArquivo = configuracao.ArqCsUltimo(Assistente::Restauracao);
    m_dialogo->SetNomeArquivo(QFileInfo(m_arquivoPadrao).fileName());
    SetContextoAjuda(AjudaRestauracao);
    // Comes last because it shows and runs step 1 at once, which needs the pages, the steps and
    // the buttons in place.
    ExecutaEstadoAtual();
}

TFormAssistRestCopSeg::~TFormAssistRestCopSeg() = default;

// The radio button is the only record of the chosen kind. RestringeSemBanco may switch it, so the
// answer can change when the catalogue turns out to be unusable.
bool TFormAssistRestCopSeg::CopiaDoBanco() const
{
    return RBCopBanco->isChecked();
}

void TFormAssistRestCopSeg::MostraPasso(int numero)
{
    TrocaPagina(numero);
    // Starts from Cancelar alone, and each case adds what its page needs. Steps 3 and 7, which
    // work without waiting for the user, keep just that.
    HabilitaBotoes(true, false, false, false);
    switch (numero) {
    case 1:
        setWindowTitle(Titulo);
        HabilitaAvancar(true);
        break;
    case 2:
        HabilitaVoltar(true);
        HabilitaAvancar(!EdArquivo->text().isEmpty());
        EdArquivo->setFocus();
        break;
    case 4:
        HabilitaBotoes(false, false, false, true);
        Label7->setText(QStringLiteral("Restauração de cópia de segurança efetuada com sucesso."));
        break;
    case 5:
        HabilitaBotoes(false, false, false, true);
        MostraErro();
        break;
    case 6:
        HabilitaAvancar(true);
        MostraConfirmacao();
        break;
    default:
        break;
    }
}

void TFormAssistRestCopSeg::ExecutaPasso(int numero)
{
    // Repeated at each step, since the catalogue may be found unusable after the wizard has
    // opened.
    RestringeSemBanco();
    switch (numero) {
    case 1:
        EdArquivo->clear();
        break;
    case 2:
        SugereArquivo();
        break;
    case 3:
        Expande();
        break;
    case 7:
        Substitui();
        break;
    default:
        break;
    }
}

// Only the file page can hold the user back. ValidaArquivo must come first, because it sets the
// m_caminhoArquivo that DeclaracaoQueConsta reads. If a declaration would be replaced, the answer
// must be Sim to go on.
bool TFormAssistRestCopSeg::PodeSair(int indice)
{
    if (indice != 2)
        return true;
    // Written before the checks, so that the error page can show the name as it was typed.
    Label3->setText(QStringLiteral("Nome do arquivo: ") + EdArquivo->text());
    if (!ValidaArquivo())
        return false;
    const QString substituida = DeclaracaoQueConsta();
    return substituida.isEmpty() ||
           TFormMessageZelm::Mostra(PerguntaSobrescrever(substituida), QStringLiteral("Restaurar"),
                                    EstiloPergunta) == RespostaMensagem::Sim;
}

// Takes the number and the year out of the file name and adds the name found in the catalogue, if
// there is one. A name of 30 characters leaves 30 - 8 - 4 - 4 = 14 for the number, and one of 27
// leaves 11. Any other length gives the bare question.
QString TFormAssistRestCopSeg::PerguntaSobrescrever(const QString &arquivo) const
{
    const QString pergunta = QStringLiteral("Esta declaração já consta no banco, deseja sobrescrevê-la?");
    // The file is named "ZELM2016" + number + year + ".FDB".
    const qsizetype tamanhoNi =
        arquivo.size() - NomesArquivos::PrefixoDeclaracao.size() - 4 - NomesArquivos::ExtensaoBanco.size();
    if (tamanhoNi != 11 && tamanhoNi != 14)
        return pergunta;
    const QString ni = arquivo.mid(NomesArquivos::PrefixoDeclaracao.size(), tamanhoNi);
    const QString ano = arquivo.mid(NomesArquivos::PrefixoDeclaracao.size() + tamanhoNi, 4);
    QString nome;
    try {
        Conexao conexao;
        conexao.conecta(PastaPrograma::catalogo(), CredenciaisPrograma());
        Transacao transacao(conexao, Transacao::Tipo::LeituraConfirmada);
        Comando consulta(transacao, QStringLiteral("SELECT NM_NM_EMPR FROM ZELMS WHERE UPPER(ARQUIVO) = ?"));
        // Both sides are put in upper case, so the case in which the catalogue stored the file
        // name does not matter.
        consulta.defineParametro(0, arquivo.toUpper());
        consulta.abre();
        if (consulta.proximo())
            nome = consulta.campo(0).texto().trimmed();
    } catch (const std::exception &) {
        // Without the catalogue the number and the year still name it.
    }
    return TNi::FormataNi(ni) + (nome.isEmpty() ? QString() : QStringLiteral(" - ") + nome) +
           QStringLiteral(", ano-calendário ") + ano + QStringLiteral(".\n\n") + pergunta;
}

void TFormAssistRestCopSeg::CancelBtnClick()
{
    // Navega sets the index before it runs the step, so 3 means that the unpacking may be under
    // way. It is told to stop before the base class ends the wizard.
    if (IndiceAtual() == 3) {
        m_cancelada = true;
        m_arquivo->CancelarCompressao();
    }
    TFormAssistNovo::CancelBtnClick();
}

void TFormAssistRestCopSeg::RestringeSemBanco()
{
    if (!EstadoProcesso::BancoIndisponivel)
        return;
    // Without the catalogue only the whole database can be restored. Checking one option also
    // unchecks the other.
    RBCopDec->setEnabled(false);
    RBCopBanco->setChecked(true);
}

// Gives null when the catalogue cannot be used, so callers must test the result. The flag is read
// again after the construction because constructing the collection may set it.
std::unique_ptr<TColecaoZelm> TFormAssistRestCopSeg::CriaCatalogo()
{
    std::unique_ptr<TColecaoZelm> catalogo;
    if (!EstadoProcesso::BancoIndisponivel)
        catalogo = std::make_unique<TColecaoZelm>();
    // Its version check may find the catalogue unusable.
    if (EstadoProcesso::BancoIndisponivel) {
        catalogo.reset();
        RestringeSemBanco();
    }
    return catalogo;
}

// Fills the file field in three stages, each able to override the one before: the last file used,
// then an empty field if the folder for copies is gone, then the copy just written. The order
// decides which one wins.
void TFormAssistRestCopSeg::SugereArquivo()
{
    const auto ultimoArquivo = [this] {
        if (m_ultimaPasta.isEmpty())
            return;
        m_dialogo->SetNomeArquivo(QFileInfo(m_ultimoArquivo).fileName());
        m_caminhoArquivo = QDir(m_ultimaPasta).filePath(m_ultimoArquivo);
    };
    if (!CopiaDoBanco()) {
        m_dialogo->SetNomeArquivo(QString());
        ultimoArquivo();
        // For a declaration only the folder is offered. ValidaArquivo refuses a folder, so the
        // user still has to choose the file.
        EdArquivo->setText(pastaDe(m_caminhoArquivo));
    } else if (EdArquivo->text().trimmed().isEmpty() || EdArquivo->text().contains(QStringLiteral("dbk"))) {
        ultimoArquivo();
        EdArquivo->setText(m_caminhoArquivo);
    }
    if (m_pastaCopia.isEmpty() || !QFileInfo(m_pastaCopia).isDir()) {
        EdArquivo->clear();
        m_pastaCopia.clear();
    }
    // The copy of the chosen kind written a moment ago comes first, whatever
    // the settings remember.
    const QString &gravada = UltimaCopiaGravada();
    const QString extensao = CopiaDoBanco() ? QStringLiteral(".cmp") : ExtensaoDeclaracao;
    // The extension keeps a declaration's copy from being offered for the database and the
    // reverse, and a copy deleted since it was written is passed over.
    if (gravada.endsWith(extensao, Qt::CaseInsensitive) && QFileInfo(gravada).isFile()) {
        m_pastaCopia = pastaDe(gravada);
        m_caminhoArquivo = gravada;
        EdArquivo->setText(QDir::toNativeSeparators(gravada));
    }
}

bool TFormAssistRestCopSeg::ValidaArquivo()
{
    const QString texto = EdArquivo->text();
    if (texto.isEmpty()) {
        HabilitaAvancar(false);
        return false;
    }
    // A bare name stands in the folder the wizard offered.
    const QFileInfo informado(QDir(m_ultimaPasta.isEmpty() ? QDir::currentPath() : m_ultimaPasta), texto);
    if (!informado.exists() || informado.isDir()) {
        MostraMensagem(QStringLiteral("Informe o arquivo para restauração de cópia de segurança."),
                       TErro::Erro, TErro::BotoesOk, 0);
        return false;
    }
    // An absolute path typed by the user takes no notice of the folder above, so the folder is
    // read back from the file that was found. Unpacking, the overwrite check and the error page
    // all use this path.
    m_pastaCopia = RemoveBarraFinal(informado.absolutePath());
    m_caminhoArquivo = QDir(m_pastaCopia).filePath(informado.fileName());
    return true;
}

// Derives the database file's name from the characters just before ".dbk". The name is 23 long
// with an 11-character number (8 + 11 + 4) and 26 with a 14-character one. For the longer, the
// last 23 characters begin inside the prefix and lack "ZELM", so 26 are taken instead. A shorter
// path gives what there is, and without the extension the characters come from the start.
QString TFormAssistRestCopSeg::NomeArquivoDeclaracao(const QString &caminho)
{
    const qsizetype fim = caminho.indexOf(ExtensaoDeclaracao, 0, Qt::CaseInsensitive);
    const auto antes = [&caminho, fim](qsizetype tamanho) {
        return fim < 0 ? caminho.left(tamanho)
                       : caminho.mid(std::max<qsizetype>(0, fim - tamanho), std::min(fim, tamanho));
    };
    QString nome = antes(23);
    if (!nome.contains(QStringLiteral("ZELM"), Qt::CaseInsensitive))
        nome = antes(26);
    return nome.toUpper() + NomesArquivos::ExtensaoBanco;
}

bool TFormAssistRestCopSeg::ArquivoDeclaracaoExiste(const QString &nome) const
{
    // Names listed in an archive arrive here too, so the name is tested before it is joined to the
    // data folder.
    return EhNomeBaseSimples(nome) && QFileInfo::exists(QDir(m_pastaDados).filePath(nome));
}

// Looks first for the name that the copy's path suggests, then, for a declaration, for the names
// inside the archive. An empty result means that there is nothing to ask about; an archive that
// cannot be listed counts as having no names.
QString TFormAssistRestCopSeg::DeclaracaoQueConsta() const
{
    const QString pelaCopia = NomeArquivoDeclaracao(m_caminhoArquivo);
    if (ArquivoDeclaracaoExiste(pelaCopia))
        return pelaCopia;
    if (CopiaDoBanco())
        return QString();
    // A renamed copy still holds the declaration's own file name.
    const QStringList nomes = m_arquivo->ListaArquivos(m_caminhoArquivo).value_or(QStringList());
    const auto achado = std::find_if(nomes.begin(), nomes.end(), [this](const QString &nome) {
        return nome != NomesArquivos::Catalogo && ArquivoDeclaracaoExiste(nome);
    });
    return achado == nomes.end() ? QString() : *achado;
}

void TFormAssistRestCopSeg::Falha()
{
    m_restauracao->DescartaPreparacao();
    // The mark lands on the step being run, 3 or 7, and its answer then leads to page 5.
    SetConcluido(true);
}

void TFormAssistRestCopSeg::Expande()
{
    GaugeTotal->setRange(0, 100);
    GaugeTotal->setValue(0);
    Label2->setText(QStringLiteral("Descompactando cópia de segurança..."));
    Label2->repaint();
    ResultadoCompressao resultado = ResultadoCompressao::Falha;
    try {
        // The flag outlasts the click, so a cancel is passed on again at the next progress report.
        resultado = m_restauracao->Expande(m_caminhoArquivo, [this](int32_t percentual) {
            if (m_cancelada)
                m_arquivo->CancelarCompressao();
            else
                GaugeTotal->setValue(percentual);
        });
    } catch (const std::exception &) {
        resultado = ResultadoCompressao::Falha;
    }
    // Kept for MostraErro, which runs on a later page. An exception during the unpacking counts as
    // Falha.
    m_resultado = static_cast<int>(resultado);
    GaugeTotal->setValue(100);
    if (resultado != ResultadoCompressao::Sucesso) {
        Falha();
        return;
    }
    if (!CopiaDoBanco())
        return;
    const std::unique_ptr<TColecaoZelm> catalogo = CriaCatalogo();
    m_quantidadeBase = catalogo ? catalogo->Quantidade() : 0;
    m_quantidadeCopia = 0;
    // Without a catalogue in it the archive is refused when the files are
    // replaced, before anything changes.
    if (!m_restauracao->CatalogoPresente())
        return;
    // A refusal here leaves m_resultado at Sucesso, so page 5 reports an error in the restore and
    // not in the unpacking.
    const bool aceita = m_restauracao->ConfereBanco();
    m_quantidadeCopia = m_restauracao->QuantidadeCopia();
    if (!aceita)
        Falha();
}

void TFormAssistRestCopSeg::Substitui()
{
    // An empty range shows a busy bar, since the replacement reports no progress; the range of 1
    // set at the end shows it full.
    Gauge2->setRange(0, 0);
    Gauge2->setValue(0);
    // The page is drawn; a click now must not reach the wizard halfway.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (CopiaDoBanco())
        RestauraBanco();
    else
        RestauraDeclaracao();
    Gauge2->setRange(0, 1);
    Gauge2->setValue(1);
}

void TFormAssistRestCopSeg::RestauraBanco()
{
    // The shared connections must let go of both databases before their files are replaced.
    DesconectaBancos(true);
    if (m_restauracao->SubstituiBanco())
        m_restaurou = true;
    else
        Falha();
}

void TFormAssistRestCopSeg::RestauraDeclaracao()
{
    if (!m_restauracao->ConfereDeclaracao()) {
        Falha();
        return;
    }
    const QString &ni = m_restauracao->NiDeclarante();
    const QString &ano = m_restauracao->AnoCalendario();
    // Only a copy of this type is checked against the catalogue. If the catalogue cannot be used,
    // the check is skipped and the restore goes on.
    if (m_restauracao->TipoPessoa() == QStringLiteral("2")) {
        const std::unique_ptr<TColecaoZelm> catalogo = CriaCatalogo();
        if (catalogo && catalogo->RaizCnpjOcupada(ni, ano)) {
            // The message is built before Falha discards the preparation that ni and ano come
            // from. The semicolon parts the number from the year in the message's argument.
            Label3->setText(ComQuebrasDeLinha(TErro::FormataMensagem(
                296, TNi::FormataNi(ni + TNi::CalculaDigitosNi(ni)) + QLatin1Char(';') + ano)));
            // Overwrites the Sucesso that Expande stored, which MostraErro would show as an error
            // in the restore itself.
            m_resultado = ResultadoRaizOcupada;
            Falha();
            return;
        }
    }
    // Comes after the checks, so a refused copy leaves the open declaration connected. The
    // catalogue's shared connection is kept.
    DesconectaBancos(false);
    if (m_restauracao->RestauraDeclaracao())
        m_restaurou = true;
    else
        Falha();
}

// Tests from the outside in: a missing file explains the failure whatever m_resultado says.
// Sucesso here means that the unpacking went well and a later check or the replacement failed.
// What remains is a cancelled unpacking or an occupied root, whose reason is already in Label3.
void TFormAssistRestCopSeg::MostraErro()
{
    if (!QFileInfo::exists(m_caminhoArquivo)) {
        Label4->setText(
            QStringLiteral("Cópia de segurança não localizada, verifique o diretório e o nome informados"));
    } else if (m_resultado == static_cast<int>(ResultadoCompressao::Falha)) {
        Label4->setText(QStringLiteral("Houve um erro na descompressão do arquivo de cópia de segurança."));
        Label8->setText(
            QStringLiteral("Obs: Cópias de segurança de bases de dados feitas em programas de anos "
                           "anteriores somente podem ser restauradas nos programas em que foram "
                           "gravadas."));
        Label8->show();
    } else if (m_resultado == static_cast<int>(ResultadoCompressao::Sucesso)) {
        Label4->setText(QStringLiteral("Houve um erro na restauração de cópia de segurança."));
    } else {
        Label4->setText(QStringLiteral("Restauração da cópia de segurança cancelada."));
    }
}

void TFormAssistRestCopSeg::MostraConfirmacao()
{
    const auto nome = [](int quantidade) {
        return quantidade > 1 ? QStringLiteral(" declarações") : QStringLiteral(" declaração");
    };
    Label9->setText(ComQuebrasDeLinha(
        QStringLiteral("A base de dados atual contém ") + NumeroPorExtenso(m_quantidadeBase) +
        (m_quantidadeBase <= 0 ? QString() : nome(m_quantidadeBase)) + QStringLiteral(".\r") +
        QStringLiteral("Ao restaurar a cópia de segurança haverá a substituição") +
        QStringLiteral(" por outra base contendo ") + NumeroPorExtenso(m_quantidadeCopia) +
        nome(m_quantidadeCopia) + QStringLiteral(".\r\r") +
        QStringLiteral("Caso não deseje efetuar o procedimento clique em cancelar.")));
}

void TFormAssistRestCopSeg::btnLocalizarClick()
{
    const QString texto = EdArquivo->text();
    const QString pastaTexto = pastaDe(texto.trimmed());
    const bool copiaExiste = !m_pastaCopia.isEmpty() && QFileInfo(m_pastaCopia).isDir();
    // With text in the field the dialog opens in that text's folder if it exists, otherwise in
    // m_pastaCopia. With an empty field it opens in m_pastaCopia if that exists, otherwise in the
    // program's folder.
    if (!texto.trimmed().isEmpty())
        m_dialogo->SetDiretorioInicial(QFileInfo(pastaTexto).isDir() ? pastaTexto : m_pastaCopia);
    else
        m_dialogo->SetDiretorioInicial(copiaExiste ? m_pastaCopia : PastaPrograma::programa());
    m_dialogo->SetFiltro(CopiaDoBanco() ? QStringLiteral("Cópias de segurança da base de dados (*.cmp)")
                                        : QStringLiteral("Cópias de segurança de declaração (*.dbk)"));
    m_dialogo->SetIndiceFiltro(1);
    m_dialogo->SetNomeArquivo(QFileInfo(texto).fileName());
    if (m_dialogo->Execute())
        EdArquivo->setText(m_dialogo->NomeArquivo());
    // Runs even when the dialog was dismissed, so a path typed by hand also sets the folder for
    // the next search.
    if (!EdArquivo->text().isEmpty()) {
        m_pastaCopia = pastaDe(EdArquivo->text());
        m_arquivoPadrao = QFileInfo(EdArquivo->text()).fileName();
    }
}

bool ExecutaAssistRestCopSeg(QWidget *principal)
{
    try {
        // The wizard lives only inside this block, so it and what it owns are gone before the
        // catalogue is tested below.
        TFormAssistRestCopSeg assistente(principal);
        assistente.exec();
    } catch (const std::exception &) {
        // The restore's own failures were shown on its error page; nothing
        // else of it may stop the command.
    }
    // The result tells whether the catalogue can be used now, not whether something was restored:
    // a cancelled wizard over a working catalogue also gives true. Only then are the two flags
    // that limit the program cleared.
    if (!CatalogoAbre())
        return false;
    EstadoProcesso::BancoIndisponivel = false;
    EstadoProcesso::Abortado = false;
    return true;
}
