/*
 * Drives a wizard that takes a declaration file, unpacks it when its extension is a packed one,
 * and hands it to TArquivoZelm::ImportaArquivo. CriaPassos holds the way out of each page,
 * MostraPasso sets a page's buttons and ExecutaPasso does the work of entering it. That work
 * leaves its outcome in members such as m_resultadoDescompactacao and m_resultadoImportacao, which
 * the steps then read to choose the next page. m_caminhoArquivo starts as the path the user gave
 * and becomes the unpacked file's path, so Importa reads one member in both cases.
 * ExecutaAssistenteImportacaoAnterior runs one wizard at a time and copies its results out before
 * it is destroyed.
 */
#include "import_wizards/anteriores/AssistImportacao.h"

#include "domain/ambiente/Configuracao.h"
#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/Erros.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "import/DescompactaDeclaracao.h"
#include "import_wizards/AberturaArquivo.h"
#include "import_wizards/CatalogoImportacao.h"
#include "import_wizards/anteriores/ZelmGridImpDecl.h"
#include "layouts/LeitorLinhas.h"
#include "shell/dialogos/KRODialogoArquivo.h"
#include "shell/dialogos/UtilJanelas.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/Porteiro.h"
#include "store/ColecaoZelm.h"
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "store/arquivo/NomeBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>

namespace {
constexpr int AjudaImportacao = 11030;
constexpr uint16_t MensagemCopiaCmp = 139;
const QString Titulo = QStringLiteral("Assistente de análise/importação de arquivos");
const QString Filtro = QStringLiteral(
    "Arquivo texto (*.txt)|*.txt|Zelm original (*.dec;*.d10;*.d00;*.d90;*.rfo)|*.dec;*.d10;*.d00;*.d90;*.rfo "
    "|Zelm retificadora (*.d21;*.d11;*.d01;*.d91;*.rfr;*.dec)|*.d21;*.d11;*.d01;*.d91;*.rfr;*.dec|Todos "
    "arquivos (*.*)|*.*");
// The largest declaration a packed file may expand to.
constexpr quint64 MaximoDescompactado = quint64(2) << 30;

// The QPointer turns null by itself when the dialog is destroyed, so the test for a running wizard
// cannot meet a dangling pointer.
QPointer<TFoAssistImportacao> &Instancia()
{
    static QPointer<TFoAssistImportacao> assistente;
    return assistente;
}

// The packed extensions; the first six are the older formats.
int IndiceCompactado(const QString &caminho)
{
    // The position in the list is the answer, so the order matters to SaiDaPagina2: "x.d90" gives
    // 2, "x.dec" gives 8 and "x.txt" gives -1, which means not packed.
    static const QStringList extensoes{QStringLiteral("RFO"), QStringLiteral("RFR"), QStringLiteral("D90"),
                                       QStringLiteral("D91"), QStringLiteral("D00"), QStringLiteral("D01"),
                                       QStringLiteral("D10"), QStringLiteral("D11"), QStringLiteral("DEC")};
    return static_cast<int>(extensoes.indexOf(QFileInfo(caminho).suffix().toUpper()));
}

// A picture of the program folder by what its content is: those named .WMF
// hold a format Qt reads. A missing or unreadable one leaves its place empty.
QPixmap FiguraDoPrograma(const QString &nome)
{
    QImageReader leitor(QDir(PastaPrograma::programa()).filePath(nome));
    leitor.setDecideFormatFromContent(true);
    return QPixmap::fromImage(leitor.read());
}

// The retry question of a file that exists and cannot be opened; false when
// the user gives up.
bool AbreComRepeticao(TLeitorLinhas &leitor, const QString &caminho)
{
    // The file is tried again after each yes, so the loop ends only when it opens or the user
    // declines.
    while (!leitor.Abre(caminho)) {
        if (!AberturaArquivo::TentaDeNovo(AberturaArquivo::PerguntaEmUmaLinha(caminho)))
            return false;
    }
    return true;
}
} // namespace

TFoAssistImportacao::TFoAssistImportacao(QWidget *principal, TColecaoZelm &catalogo, const QString &texto)
    : TFormAssist(principal), m_catalogo(catalogo), m_erros(std::make_unique<TErros>()),
      m_declaracao(std::make_unique<TZelm>()), m_texto(texto)
{
    setObjectName(NomesJanelas::FoAssistImportacao);
    setWindowTitle(Titulo);
    // m_erros is declared before m_declaracao and so is destroyed after it: the declaration does
    // not outlive the error list it was given.
    m_declaracao->SetErros(m_erros.get());
    CriaCompactado = [] {
        auto zip = std::make_unique<TArquivoCompactadoZip>();
        zip->DefineTamanhoMaximoEntrada(MaximoDescompactado);
        return std::unique_ptr<IArquivoCompactado>(std::move(zip));
    };
    // The pages come first, because CarregaFiguras writes through the Image pointers, which
    // nothing in the constructor has set before this call.
    CriaPaginas();
    CarregaFiguras();
    CriaPassos();
    SetContextoAjuda(AjudaImportacao);
    resize(640, 470);
    // The first state runs last, once the pages and the steps are in place.
    ExecutaEstadoAtual();
}

TFoAssistImportacao::~TFoAssistImportacao()
{
    // The name field loses the focus while the dialog is taken down, after
    // this part of it is gone.
    DENome->disconnect(this);
}

void TFoAssistImportacao::CarregaFiguras()
{
    const QPixmap corrida = FiguraDoPrograma(NomesArquivos::FiguraCorrida);
    Image1->setPixmap(corrida);
    Image3->setPixmap(corrida);
    Image2->setPixmap(FiguraDoPrograma(NomesArquivos::FiguraDisquete));
    Image4->setPixmap(FiguraDoPrograma(NomesArquivos::FiguraImportacao));
}

void TFoAssistImportacao::setVisible(bool visivel)
{
    // The window is placed only when it goes from hidden to shown, so another setVisible(true)
    // does not move a window the user has dragged elsewhere.
    if (visivel && !isVisible())
        PosicionaSobrePrincipal(this, parentWidget(), 0);
    TFormAssist::setVisible(visivel);
}

void TFoAssistImportacao::CriaPassos()
{
    // Steps are numbered by the order of the AdicionaPasso calls below, from page 1 to page 12, so
    // inserting or moving one would put the page constants out of step.
    const auto continuaEmConcluir = [](int evento) { return evento == EventoConcluir; };
    AdicionaPasso([=](TEstado &estado, int evento) {
        estado.SetProximo(PaginaArquivo);
        return continuaEmConcluir(evento);
    });
    AdicionaPasso([=, this](TEstado &estado, int evento) {
        // This sets m_compactado from the path, so it must run before the next page is chosen:
        // "x.dec" leads to page 3 and "x.txt" straight to page 4.
        SaiDaPagina2();
        estado.SetProximo(m_compactado ? PaginaDescompactacao : PaginaDeclarante);
        return m_compactado || continuaEmConcluir(evento);
    });
    AdicionaPasso([=, this](TEstado &estado, int evento) {
        // A cancelled unpacking goes to the error page just as a failed one does; Descompacta has
        // already put the matching text there.
        estado.SetProximo(m_resultadoDescompactacao == Descompactado ? PaginaDeclarante : PaginaErro);
        return continuaEmConcluir(evento);
    });
    AdicionaPasso([this](TEstado &estado, int evento) { return TrataEventoPagina4(estado, evento); });
    AdicionaPasso([](TEstado &estado, int) {
        estado.SetProximo(PaginaImportacao);
        return true;
    });
    AdicionaPasso([this](TEstado &estado, int) {
        // The importer answers 0 for success; another value is a message number, whose text
        // Importa has set on the error page.
        estado.SetProximo(m_resultadoImportacao != 0 ? PaginaErro : PaginaResumo);
        return false;
    });
    AdicionaPasso([](TEstado &estado, int) {
        estado.SetProximo(0);
        return false;
    });
    // The statement pages have no way in in this edition.
    for (int numero = 8; numero <= 11; ++numero)
        AdicionaPasso([](TEstado &, int) { return false; });
    AdicionaPasso([](TEstado &estado, int) {
        estado.SetProximo(0);
        return false;
    });
}

void TFoAssistImportacao::MostraPasso(int numero)
{
    TrocaPagina(numero);
    // The caption is put back on each page, since the summary and error pages below rename the
    // button to "Fechar".
    DefineBotaoConcluir(QStringLiteral("C&oncluir"));
    switch (numero) {
    case PaginaAbertura:
        HabilitaBotoes(true, false, true, false);
        break;
    case PaginaArquivo: {
        const QString texto = EdArquivo->text();
        // The path is judged again on each showing, so a user who comes back to this page finds
        // the buttons matching the text already there.
        const bool pode = !TextoRecusado(texto, true);
        HabilitaBotoes(true, true, pode, pode);
        BitBtn1->setFocus();
        break;
    }
    case PaginaDescompactacao:
    case PaginaDeclarante:
    case PaginaAmostra:
        HabilitaBotoes(true, true, true, true);
        break;
    case PaginaImportacao:
        HabilitaBotoes(true, false, false, false);
        break;
    case PaginaResumo:
        HabilitaBotoes(false, false, false, true);
        DefineBotaoConcluir(QStringLiteral("&Fechar"), ImgFechar());
        break;
    case PaginaErro:
        HabilitaBotoes(true, false, false, true);
        DefineBotaoConcluir(QStringLiteral("&Fechar"), ImgFechar());
        break;
    default:
        break;
    }
}

// Pages not listed do no work on entry. What page 2 has to do happens on the way out, in
// SaiDaPagina2.
void TFoAssistImportacao::ExecutaPasso(int numero)
{
    switch (numero) {
    case PaginaDescompactacao:
        Descompacta();
        break;
    case PaginaDeclarante:
        LeCabecalho();
        break;
    case PaginaAmostra:
        EntraNaAmostra();
        break;
    case PaginaImportacao:
        Importa();
        break;
    case PaginaResumo:
        VerificaCopiaErros();
        break;
    default:
        break;
    }
}

bool TFoAssistImportacao::PodeSair(int indice)
{
    if (indice == PaginaDeclarante)
        return SaiDaPagina4();
    if (indice != PaginaArquivo)
        return true;
    // A text of spaces alone passes TextoRecusado, which tests the untrimmed text, and is stopped
    // here.
    const QString caminho = EdArquivo->text().trimmed();
    if (caminho.isEmpty())
        return false;
    // Only a regular file: a folder, device or pipe never blocks the window.
    const QFileInfo info(caminho);
    // A path that does not exist passes this test and is left to AbreComRepeticao, which asks the
    // user whether to try again.
    if (info.exists() && !info.isFile())
        return false;
    TLeitorLinhas leitor;
    if (!AbreComRepeticao(leitor, caminho))
        return false;
    QString linha;
    int64_t bytes = 0;
    bool cortada = false;
    // The line's content is dropped; what counts is that a first line could be read.
    return leitor.LeLinha(linha, bytes, cortada);
}

// An empty text or one with '*' is refused without a word, while a .cmp name, in upper or lower
// case, also brings a message when avisa is true. So "copia.CMP" is refused and "copia.txt" is
// accepted.
bool TFoAssistImportacao::TextoRecusado(const QString &texto, bool avisa)
{
    if (texto.contains(QLatin1Char('*')) || texto.isEmpty())
        return true;
    if (QFileInfo(texto).suffix().toLower() != QLatin1String("cmp"))
        return false;
    if (avisa)
        MostraMensagem(TErro::FormataMensagem(MensagemCopiaCmp, texto), TErro::Erro, TErro::BotoesOk, 0);
    return true;
}

void TFoAssistImportacao::EdArquivoChange(const QString &texto)
{
    const bool pode = !TextoRecusado(texto, true);
    HabilitaAvancar(pode);
    HabilitaConcluir(pode);
    // Avançar stays as it is; the page says why the path leads nowhere.
    const QString motivo = pode ? AberturaArquivo::MotivoSemLeitura(texto.trimmed()) : QString();
    // A refused text leaves motivo empty, which hides the label, so the reason appears only for a
    // path that TextoRecusado accepts.
    lbMotivoArquivo->setText(motivo);
    lbMotivoArquivo->setVisible(!motivo.isEmpty());
}

void TFoAssistImportacao::BitBtn1Click()
{
    const TConfiguracao configuracao;
    TKROOpenDialogBox dialogo(this);
    dialogo.SetFiltro(Filtro);
    const QString pasta = configuracao.DiretorioImportacao();
    // The remembered folder may no longer exist; the program folder then takes its place.
    dialogo.SetDiretorioInicial(QFileInfo(pasta).isDir() ? pasta : PastaPrograma::programa());
    dialogo.SetIndiceFiltro(configuracao.MascaraImportacao());
    if (!dialogo.Execute())
        return;
    EdArquivo->setText(dialogo.NomeArquivo());
    // Filter and folder are stored only after a choice, so a cancelled dialog leaves the
    // remembered ones as they were.
    configuracao.GravaMascaraImportacao(dialogo.IndiceFiltro());
    configuracao.GravaDiretorioImportacao(QFileInfo(dialogo.NomeArquivo()).absolutePath());
    // Enter goes on from here: the wizard's buttons never take the focus,
    // and the path's edit leaves Enter to Avançar.
    if (!TextoRecusado(EdArquivo->text(), false))
        EdArquivo->setFocus();
}

void TFoAssistImportacao::SaiDaPagina2()
{
    // Page 2 can be left more than once, so the declaration is cleared first and does not carry
    // over what an earlier file put in it.
    m_declaracao->Limpa();
    // tniPorTamanho stands for a type not yet settled: Importa replaces it by the choice in
    // CbTipoDeclar if it is still there.
    m_declaracao->GetContribuinte().SetTipo(tniPorTamanho);
    // The reset is needed because the test below sets only the older formats: "x.rfo" has index 0
    // and gets 2, while "x.dec" has index 8 and stays at 0 although it is packed.
    m_tipoOrigem = 0;
    m_caminhoArquivo = EdArquivo->text().trimmed();
    TConfiguracao().GravaArqImporta(m_caminhoArquivo);
    const int indice = IndiceCompactado(m_caminhoArquivo);
    m_compactado = indice >= 0;
    if (indice >= 0 && indice < 6)
        m_tipoOrigem = 2;
}

void TFoAssistImportacao::Descompacta()
{
    // The progress callback lets events through, so the buttons that change page are off while the
    // unpacking runs.
    HabilitaBotoes(true, false, false, false);
    Gauge3->setValue(0);
    m_compactadoAtivo = CriaCompactado();
    const ResultadoCompressao resultado = DescompactaDeclaracao(*m_compactadoAtivo, m_caminhoArquivo,
                                                                PastaPrograma::dados(), [this](int32_t p) {
                                                                    Gauge3->setValue(p);
                                                                    // Without this the window would not repaint, nor
                                                                    // would a click on Cancel be handled, until the
                                                                    // unpacking had ended.
                                                                    QCoreApplication::processEvents();
                                                                });
    // CancelBtnClick tests this pointer, so clearing it keeps a later click from reaching an
    // archive that is done.
    m_compactadoAtivo.reset();
    // The wizard's own flag is asked before the result, so a cancel that arrives just as the
    // unpacking succeeds still counts as cancelled.
    if (Cancelado())
        m_resultadoDescompactacao = DescompactacaoCancelada;
    else if (resultado == ResultadoCompressao::Sucesso)
        m_resultadoDescompactacao = Descompactado;
    else
        m_resultadoDescompactacao =
            resultado == ResultadoCompressao::Cancelada ? DescompactacaoCancelada : FalhaDescompactacao;
    // From here on the file to import is the unpacked one in the data folder. SaiDaPagina2 sets
    // the user's path again if page 2 is left once more.
    if (m_resultadoDescompactacao == Descompactado)
        m_caminhoArquivo = QDir(PastaPrograma::dados()).filePath(NomesArquivos::Declaracao);
    else
        Falha(m_resultadoDescompactacao == DescompactacaoCancelada ? TextoCancelada
                                                                   : TextoFalhaDescompactacao);
    HabilitaBotoes(true, true, true, true);
}

void TFoAssistImportacao::CancelBtnClick()
{
    // The pointer is set only during Descompacta. At other times the click goes straight to the
    // base class.
    if (m_compactadoAtivo)
        m_compactadoAtivo->CancelarCompressao();
    TFormAssist::CancelBtnClick();
}

// This sets the text and nothing else. The move to page 12 is decided by the steps, so a caller
// must also leave a failing value in its result member.
void TFoAssistImportacao::Falha(const QString &texto)
{
    LErro->setText(texto);
}

void TFoAssistImportacao::EntraNaAmostra()
{
    // Page 4's checks passed both.
    m_declaracao->GetContribuinte().Nome().SetTexto(DENome->text());
    m_declaracao->SetAnoCalendario(CbAnoRet->currentText());
}

void TFoAssistImportacao::Importa()
{
    TZelm &declaracao = *m_declaracao;
    // The choice is compared by its visible text, so rewording the "Pessoa Física" item without
    // changing this line would turn each such declarant into a CNPJ.
    if (declaracao.GetContribuinte().GetTipo() == tniPorTamanho)
        declaracao.GetContribuinte().SetTipo(
            CbTipoDeclar->currentText() == QLatin1String("Pessoa Física") ? tniCpf : tniCnpj);
    HabilitaAvancar(false);
    // With the minimum also at 0, a maximum of 0 makes a QProgressBar show a busy state instead of
    // a percentage.
    Gauge10->setMaximum(0);
    declaracao.SetModoImportacao(1);
    bool cancelado = Cancelado();
    // m_compactado and m_tipoOrigem are what SaiDaPagina2 took from the extension, so a file
    // picked as "x.rfo" goes in as true and 2.
    m_resultadoImportacao = TArquivoZelm::ImportaArquivo(
        &cancelado, m_compactado, m_catalogo, m_tipoOrigem, [this](int p) { Gauge10->setValue(p); },
        [this](const QString &texto) { Label20->setText(texto); }, m_texto, m_caminhoArquivo, declaracao,
        m_contadores, [](const TZelmItem &, TZelmItem &, TZelmItem &) {}, m_importa.ano);
    // The labels are filled before the result is tested, so they hold the counters of a failed run
    // too.
    LbTotDecImp->setText(QString::number(m_contadores.declaracoes));
    LbTotBenefAdic->setText(QString::number(m_contadores.adicionados));
    LbTotBenefSubs->setText(QString::number(m_contadores.substituidos));
    LbTotBenefConsol->setText(QString::number(m_contadores.consolidados));
    // Two separate counters: rejeitados goes here, and registrosRejeitados, on the next label, is
    // the one that enters the total given to the caller.
    LbDescartados->setText(QString::number(m_contadores.rejeitados));
    LbTotRej->setText(QString::number(m_contadores.registrosRejeitados));
    LbAnexosAdic->setText(QString::number(m_contadores.fundos));
    LbAdvAdic->setText(QString::number(m_contadores.processos));
    LbAvisos->setText(QString::number(m_contadores.avisos));
    if (m_resultadoImportacao != 0)
        Falha(TErro::TextoMensagem(m_resultadoImportacao));
}

void TFoAssistImportacao::VerificaCopiaErros()
{
    // The name comes from the importer: only a plain name inside ErroImp.
    if (!EhNomeBaseSimples(m_texto + QStringLiteral(".txt")))
        return;
    const QString caminho = QDir(PastaPrograma::dados())
                                .filePath(NomesArquivos::PastaErrosImportacao + QLatin1Char('/') + m_texto +
                                          QStringLiteral(".txt"));
    // No copy means no errors; the question is kept for a copy that cannot
    // be read.
    if (!QFileInfo(caminho).isFile())
        return;
    TLeitorLinhas leitor;
    if (!AbreComRepeticao(leitor, caminho))
        return;
    QString linha;
    int64_t bytes = 0;
    bool cortada = false;
    // One readable line is enough to show the notice and the box, already ticked, so the report is
    // offered by default. The returns above leave these widgets as they were.
    const bool temLinha = leitor.LeLinha(linha, bytes, cortada);
    lblMnsErro->setVisible(temLinha);
    CheckMostrRel->setVisible(temLinha);
    CheckMostrRel->setChecked(temLinha);
}

bool TFoAssistImportacao::MostrarRelatorio() const
{
    // isHidden looks at the box's own state. isVisible would also be false once the dialog has
    // closed, and this is asked after exec() returns.
    return !CheckMostrRel->isHidden() && CheckMostrRel->isChecked();
}

bool ExecutaAssistenteImportacaoAnterior(QString &texto, TColecaoZelm &colecao, bool &mostrarRelatorio,
                                         int &rejeitados)
{
    // This is set before the early return, which leaves texto and rejeitados as the caller passed
    // them.
    mostrarRelatorio = false;
    if (Instancia() || !CatalogoImportacao::Disponivel())
        return false;
    bool resultado = false;
    {
        // The inner block destroys the dialog before the working folder is set; the results must
        // therefore be copied out inside it, since contadores refers to a member of the dialog.
        TFoAssistImportacao assistente(TZelm2016::Instancia(), colecao, texto);
        Instancia() = &assistente;
        assistente.exec();
        const TContadoresImportacaoAnterior &contadores = assistente.Contadores();
        // With 3 rejected records and 2 warnings the caller gets 5.
        rejeitados = contadores.registrosRejeitados + contadores.avisos;
        // Success is read from the counter and not from what exec() returned, so the way the
        // dialog was closed does not change the answer.
        resultado = contadores.declaracoes > 0;
        texto = assistente.Texto();
        mostrarRelatorio = assistente.MostrarRelatorio();
    }
    Instancia() = nullptr;
    // The working folder belongs to the whole process, so it is set to the program folder on
    // leaving, whatever it became while the dialogs ran.
    QDir::setCurrent(PastaPrograma::programa());
    return resultado;
}
