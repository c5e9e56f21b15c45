/*
 * Runs a step-by-step wizard that packs either the whole database or one declaration into a single
 * archive. The kind chosen on step 1 leads straight to the target page (2) or first through the
 * declaration list (7); step 4 compresses, and its outcome leads to the success page (5) or the
 * error page (6). MostraPasso sets up a step's page and buttons, ExecutaPasso does its work, and
 * PodeSair guards the way out of step 2. The steps share the file list, the target path and the
 * result held in the form, so the files must be collected and the target checked before
 * compression starts.
 */
#include "shell/assistentes/AssistCopSeg.h"
#include "shell/assistentes/PaginaArquivoCopia.h"

#include "domain/ambiente/Configuracao.h"
#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/mensagens/AvisoDeclaracao.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "shell/controles/LarguraTexto.h"
#include "shell/controles/QuebrasDeLinha.h"
#include "shell/dialogos/KRODialogoArquivo.h"
#include "store/Colecao.h"
#include "store/CopiaSeguranca.h"
#include "store/CredenciaisPrograma.h"
#include "store/arquivo/ArquivoCompactadoZip.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
using Assistente = TConfiguracao::TAssistente;
const QString Titulo = QStringLiteral("Gravação de cópia de segurança");
const QString ExtensaoBanco = QStringLiteral(".cmp");
const QString ExtensaoDeclaracao = QStringLiteral(".dbk");
const QString CaminhoInvalido = QStringLiteral("O caminho selecionado não é válido");
// A folder that exists and is no read-only medium, where the user may not write.
const QString PastaSemGravacao = QStringLiteral(
    "A pasta selecionada não permite gravação. Verifique se você tem permissões de gravação nela.");
constexpr int AjudaCopia = 11090;

void erro(const QString &texto)
{
    MostraMensagem(texto, TErro::Erro, TErro::BotoesOk, 0);
}

QWidget *pagina(const QString &nome)
{
    auto *painel = new QWidget;
    painel->setObjectName(nome);
    return painel;
}

// A prefix typed is as long as the column or longer once its wildcard is
// added and its own escaped: the parameter gets its own type, not the
// column's, or the engine refuses it as truncated.
const QString ComoInicio = QStringLiteral(" LIKE CAST(? AS VARCHAR(320)) ESCAPE '\\'");

// Typed text of a LIKE prefix, its wildcard characters taken literally.
QString prefixo(const QString &texto)
{
    // The backslash is escaped first; done later, it would double the backslashes just put before
    // % and _. Typed 50%_ becomes 50\%\_ and then gets the one real wildcard: 50\%\_%.
    QString escapado = texto;
    escapado.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escapado + QLatin1Char('%');
}
} // namespace

// Takes ownership of the archive writer given, or makes a zip writer when none is. The order of
// the body matters: widgets first, then pages and steps, then the remembered paths, and the first
// state last.
TFormAssistCopSeg::TFormAssistCopSeg(QWidget *principal, std::unique_ptr<IArquivoCompactado> arquivo)
    : TFormAssistNovo(principal),
      m_arquivo(arquivo ? std::move(arquivo) : std::make_unique<TArquivoCompactadoZip>()),
      m_dialogo(std::make_unique<TKROSaveDialogBox>(this))
{
    setObjectName(QStringLiteral("FormAssistCopSeg"));
    setWindowTitle(Titulo);

    QWidget *panel1 = pagina(QStringLiteral("Panel1"));
    auto *layout1 = new QVBoxLayout(panel1);
    layout1->addWidget(new QLabel(QStringLiteral("Escolha a opção desejada:")));
    RBCopBanco = new QRadioButton(QStringLiteral("Cópia de Segurança do Banco de Dados"));
    RBCopBanco->setObjectName(QStringLiteral("RBCopBanco"));
    RBCopBanco->setChecked(true);
    RBCopDec = new QRadioButton(QStringLiteral("Cópia de Segurança de uma Declaração"));
    RBCopDec->setObjectName(QStringLiteral("RBCopDec"));
    layout1->addWidget(RBCopBanco);
    layout1->addWidget(RBCopDec);
    layout1->addStretch();
    // Both kinds set the same buttons; which one is chosen is read from the radio buttons only
    // when step 1 picks its next step.
    for (QRadioButton *opcao : {RBCopBanco, RBCopDec})
        connect(opcao, &QRadioButton::clicked, this, [this] { HabilitaBotoes(true, false, true, false); });

    QWidget *panel2 = pagina(QStringLiteral("Panel2"));
    const TPaginaArquivoCopia paginaArquivo = CriaPaginaArquivoCopia(panel2);
    EdArquivo = paginaArquivo.EdArquivo;
    QPushButton *btnLocalizar = paginaArquivo.btnLocalizar;
    // textChanged also fires when the code fills the field, so Next follows the text set by
    // ColetaArquivos, ValidaArquivo or the file dialog just as it follows typing.
    connect(EdArquivo, &QLineEdit::textChanged, this, [this](const QString &texto) {
        HabilitaAvancar(!texto.trimmed().isEmpty());
        HabilitaConcluir(false);
    });
    connect(btnLocalizar, &QPushButton::clicked, this, &TFormAssistCopSeg::btnLocalizarClick);

    QWidget *panel4 = pagina(QStringLiteral("Panel4"));
    auto *layout4 = new QVBoxLayout(panel4);
    layout4->addWidget(new QLabel(QStringLiteral("Progresso da compressão")));
    GaugeTotal = new QProgressBar;
    GaugeTotal->setObjectName(QStringLiteral("GaugeTotal"));
    layout4->addWidget(GaugeTotal);
    layout4->addStretch();

    QWidget *panel5 = pagina(QStringLiteral("Panel5"));
    Label7 = new QLabel;
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setWordWrap(true);
    (new QVBoxLayout(panel5))->addWidget(Label7);

    QWidget *panel6 = pagina(QStringLiteral("Panel6"));
    Label1 = new QLabel(QStringLiteral("Houve um erro na geração de sua cópia de segurança."));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    (new QVBoxLayout(panel6))->addWidget(Label1);

    QWidget *panel7 = pagina(QStringLiteral("Panel7"));
    auto *layout7 = new QVBoxLayout(panel7);
    auto *filtros = new QHBoxLayout;
    edtCPFCNPJ = new QLineEdit;
    edtCPFCNPJ->setObjectName(QStringLiteral("edtCPFCNPJ"));
    // Room for the 14 digits of a CNPJ without punctuation. TextoFiltroNi judges the text by its
    // length, so it counts on bare digits.
    edtCPFCNPJ->setMaxLength(14);
    edtCPFCNPJ->setToolTip(QStringLiteral("Informe CPF/CNPJ completo ou parcial para filtrar Declarações"));
    edtNome = new QLineEdit;
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(150);
    edtNome->setToolTip(
        QStringLiteral("Informe Nome/Nome Empresarial completo ou parcial para filtrar Declarações"));
    edtAnoCalendario = new QLineEdit;
    edtAnoCalendario->setObjectName(QStringLiteral("edtAnoCalendario"));
    edtAnoCalendario->setMaxLength(4);
    edtAnoCalendario->setToolTip(QStringLiteral("Informe Ano Calendário para filtrar Declarações"));
    const QStringList titulos{QStringLiteral("CPF/CNPJ"), QStringLiteral("Nome/Nome Empresarial"),
                              QStringLiteral("Ano")};
    // Each filter under the title of the column it filters, as wide as it.
    const std::pair<QLineEdit *, int> colunasFiltro[] = {
        {edtCPFCNPJ, 0}, {edtNome, 1}, {edtAnoCalendario, 2}};
    for (const auto &[filtro, coluna] : colunasFiltro) {
        auto *caixa = new QVBoxLayout;
        auto *titulo = new QLabel(titulos.at(coluna));
        titulo->setBuddy(filtro);
        caixa->addWidget(titulo);
        caixa->addWidget(filtro);
        // Only the name filter stretches, as the name column below it does; the other two get
        // fixed widths further down.
        filtros->addLayout(caixa, coluna == 1 ? 1 : 0);
        // textEdited fires for the user's typing alone, so each keystroke runs a query but a text
        // set by code would not. The field is passed on so that Filtra can say which filter found
        // nothing.
        connect(filtro, &QLineEdit::textEdited, this, [this, filtro] { Filtra(filtro); });
    }
    DBGrDeclaracao = new QTableWidget(0, 3);
    DBGrDeclaracao->setObjectName(QStringLiteral("DBGrDeclaracao"));
    DBGrDeclaracao->setHorizontalHeaderLabels(titulos);
    DBGrDeclaracao->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrDeclaracao->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrDeclaracao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The number and the year whole; the name takes the spare width,
    // shortened in its middle with the whole name as its tip.
    DBGrDeclaracao->setColumnWidth(
        0, LarguraColunaTexto(*DBGrDeclaracao, 0, QStringLiteral("00.000.000/0000-00")));
    DBGrDeclaracao->setColumnWidth(2, LarguraColunaTexto(*DBGrDeclaracao, 2, QStringLiteral("0000")));
    // The filter widths are copied from the columns, so this has to come after the column widths
    // are set.
    edtCPFCNPJ->setFixedWidth(DBGrDeclaracao->columnWidth(0));
    edtAnoCalendario->setFixedWidth(DBGrDeclaracao->columnWidth(2));
    m_colunasDeclaracao = new TColunasAoTexto(*DBGrDeclaracao, {1});
    // A double click takes the same path as the Next button, with the row under the click already
    // current.
    connect(DBGrDeclaracao, &QTableWidget::cellDoubleClicked, this, [this] { BtnAvancarClick(); });
    layout7->addLayout(filtros);
    layout7->addWidget(DBGrDeclaracao);

    DefinePagina(1, panel1);
    DefinePagina(2, panel2);
    DefinePagina(4, panel4);
    DefinePagina(5, panel5);
    DefinePagina(6, panel6);
    DefinePagina(7, panel7);

    // Steps are known by their place in this sequence, from 1, and the numbers given to SetProximo
    // refer to it. A step inserted in the middle would shift the later ones and break these
    // targets, the page numbers and the cases in MostraPasso and ExecutaPasso. That is why the
    // third step is kept although it has no page and no other step leads to it.
    AdicionaPasso([this](TEstadoNovo &estado, int evento) {
        estado.SetProximo(CopiaDoBanco() ? 2 : 7);
        return evento == EventoConcluir;
    });
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(4);
        return true;
    });
    // The floppy-disk estimate has no meaning here: the step only passes on.
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(4);
        return true;
    });
    // Comprime calls SetConcluido(true) when it did not succeed. The flag therefore reads the
    // other way round from its name: not concluded goes on to the success page 5, concluded to the
    // error page 6.
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(estado.NaoConcluido() ? 5 : 6);
        return false;
    });
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(0);
        return false;
    });
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(-1);
        return false;
    });
    // The declaration list comes seventh in number but runs between steps 1 and 2, because the
    // target page needs the chosen row for its suggested name.
    AdicionaPasso([](TEstadoNovo &estado, int evento) {
        estado.SetProximo(2);
        return evento == EventoConcluir;
    });
    HabilitaCancelar(true);

    const TConfiguracao configuracao;
    // Cuts trailing separators of either style, so "/dados/copia//" becomes "/dados/copia". The
    // size test keeps a lone "/" from turning into an empty path.
    const auto semBarra = [](QString pasta) {
        while (pasta.size() > 1 && (pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'))))
            pasta.chop(1);
        return pasta;
    };
    m_pastaCopia = semBarra(configuracao.DirCsDefault(Assistente::Copia));
    m_ultimaPasta = semBarra(configuracao.DirCsUltimo(Assistente::Copia));
    m_arquivoPadrao = configuracao.ArqCsDefault(Assistente::Copia);
    m_ultimoArquivo = configuracao.ArqCsUltimo(Assistente::Copia);
    m_dialogo->SetNomeArquivo(QFileInfo(m_arquivoPadrao).fileName());
    m_destino = QDir(m_pastaCopia).filePath(m_arquivoPadrao);
    SetContextoAjuda(AjudaCopia);
    // Comes last because the overrides of this class use the widgets, pages and remembered paths
    // prepared above.
    ExecutaEstadoAtual();
}

TFormAssistCopSeg::~TFormAssistCopSeg()
{
    // The list's own model is cleared as the list goes: its columns are
    // not measured then.
    delete m_colunasDeclaracao;
}

bool TFormAssistCopSeg::CopiaDoBanco() const
{
    return RBCopBanco->isChecked();
}

// The comparison ignores case, so "copia.CMP" stays as it is. Only the extension of the chosen
// kind counts: with the database chosen, "copia.dbk" becomes "copia.dbk.cmp".
QString TFormAssistCopSeg::ComExtensao(const QString &nome) const
{
    const QString extensao = CopiaDoBanco() ? ExtensaoBanco : ExtensaoDeclaracao;
    return nome.endsWith(extensao, Qt::CaseInsensitive) ? nome : nome + extensao;
}

// Shows the page of a step and sets its buttons; the third flag is Next and the fourth is Finish.
// Step 3 has no case since it has no page.
void TFormAssistCopSeg::MostraPasso(int numero)
{
    TrocaPagina(numero);
    switch (numero) {
    case 1:
        setWindowTitle(Titulo);
        HabilitaBotoes(true, false, true, false);
        (RBCopDec->isChecked() ? RBCopDec : RBCopBanco)->setFocus();
        break;
    case 2:
        // Uses the same test as the textChanged handler of EdArquivo, so Next comes out right
        // whether the field is filled before or after the page is shown.
        HabilitaBotoes(true, true, !EdArquivo->text().trimmed().isEmpty(), false);
        break;
    case 4:
        HabilitaBotoes(true, false, false, false);
        break;
    case 5:
    case 6:
        HabilitaBotoes(false, false, false, true);
        break;
    case 7:
        HabilitaBotoes(true, true, true, false);
        break;
    default:
        break;
    }
}

// Does the work that belongs to a step. Steps 1 and 3 have none.
void TFormAssistCopSeg::ExecutaPasso(int numero)
{
    switch (numero) {
    case 2:
        ColetaArquivos();
        break;
    case 4:
        // Runs the whole compression before returning; the result it leaves decides between steps
        // 5 and 6 and is read again in step 6.
        Comprime();
        break;
    case 5:
        LembraPastas();
        break;
    case 6:
        // A failure keeps the label's original text and adds a message: if the folder is not
        // writable it names the missing permission, otherwise it blames the path. A cancellation
        // shows no message box and only changes the label.
        if (m_resultado == ResultadoCompressao::Falha) {
            erro(QFileInfo(m_pastaCopia).isWritable() ? QStringLiteral("O caminho selecionado não é válido.")
                                                      : PastaSemGravacao);
        } else if (m_resultado == ResultadoCompressao::Cancelada) {
            Label1->setText(QStringLiteral("A geração da cópia de segurança foi cancelada."));
        }
        break;
    case 7:
        ListaDeclaracoes();
        break;
    default:
        break;
    }
}

bool TFormAssistCopSeg::PodeSair(int indice)
{
    // The check runs for step 2 alone. It may create the folder and ask about overwriting, so it
    // must not run when another step is left.
    return indice != 2 || ValidaArquivo();
}

// Can be reached in the middle of Comprime, whose progress callback processes pending events. The
// archive told to stop is the same object GravaCopia is writing with.
void TFormAssistCopSeg::CancelBtnClick()
{
    TFormAssistNovo::CancelBtnClick();
    m_arquivo->CancelarCompressao();
}

// Rebuilds the list of files to pack from nothing, so going back and choosing another kind leaves
// no files of the earlier choice. It also drops the shared connections to the catalogue and the
// declaration before the compression step, and fills the target field with a suggestion.
bool TFormAssistCopSeg::ColetaArquivos()
{
    m_arquivos.clear();
    bool resultado = true;
    if (CopiaDoBanco()) {
        if (Conexao *catalogo = TColecao::ObtemBancoCatalogo())
            catalogo->desconecta();
        // A catalogued file that cannot be read stops the list there; the
        // files before it are still written, and the user is told which.
        QString ilegivel;
        const std::optional<QStringList> arquivos =
            ArquivosDoBanco(PastaPrograma::dados(), CredenciaisPrograma(), &ilegivel);
        // Without a list the result is false and m_arquivos stays empty; a list cut short by an
        // unreadable file still counts as a result.
        resultado = arquivos.has_value();
        m_arquivos = arquivos.value_or(QStringList());
        if (!ilegivel.isEmpty())
            MostraMensagem(QStringLiteral("O arquivo ") + ilegivel +
                               QStringLiteral(" não pôde ser lido. A cópia de segurança terá somente os "
                                              "arquivos anteriores a ele."),
                           TErro::Erro, TErro::BotoesOk, 0);
        EdArquivo->setText(QDir(m_ultimaPasta).filePath(m_ultimoArquivo));
    } else {
        const QString declaracao = QDir(PastaPrograma::dados()).filePath(ArquivoDeclaracaoSelecionada());
        resultado = QFileInfo(declaracao).isReadable();
        if (resultado)
            m_arquivos << declaracao;
        // Both kinds suggest the last folder used, but a declaration's file name is built from the
        // selected row instead of the last name used.
        EdArquivo->setText(QDir(m_ultimaPasta).filePath(NomeCopiaDeclaracao()));
    }
    if (Conexao *declaracao = TColecao::ObtemBancoDeclaracao())
        declaracao->desconecta();
    m_destino = QDir(m_ultimaPasta).filePath(m_ultimoArquivo);
    m_dialogo->SetNomeArquivo(QFileInfo(EdArquivo->text()).fileName());
    return resultado;
}

// Checks run from cheap to costly and each relies on the ones before: text present, absolute path,
// folder there or created, drive ready, medium writable, user allowed to write. Only when all pass
// are the file name and m_destino set, which Comprime then uses. Apart from the relative path,
// each refusal also disables Next until the text is changed.
bool TFormAssistCopSeg::ValidaArquivo()
{
    const QString texto = EdArquivo->text().trimmed();
    if (texto.isEmpty()) {
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        erro(QStringLiteral("O nome completo do arquivo deverá ser especificado."));
        return false;
    }
    // The text after the last separator is taken as the file name. "/dados/copia/" gives folder
    // "/dados/copia" and no name, so the default name is filled in below; "/dados/copia" gives
    // folder "/dados" and name "copia", which gets the extension even if a folder of that name
    // exists.
    const QFileInfo informado(texto);
    QString nome = informado.fileName();
    if (!informado.isAbsolute()) {
        erro(CaminhoInvalido);
        return false;
    }
    m_pastaCopia = QDir::cleanPath(informado.path());
    if (nome.isEmpty())
        nome = CopiaDoBanco() ? NomesArquivos::CopiaPadrao : NomeCopiaDeclaracao();
    nome = ComExtensao(nome);
    // mkpath creates all missing parent folders and also succeeds when the folder is already
    // there.
    if (!QDir().mkpath(m_pastaCopia) || !QFileInfo(m_pastaCopia).isDir()) {
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        erro(TErro::TextoMensagem(305));
        return false;
    }
    // Kept as soon as the folder is known to exist, so the target page offers it again in this
    // run; it reaches the configuration only through LembraPastas.
    m_ultimaPasta = m_pastaCopia;
    // Asked after mkpath, so that the folder whose drive is looked up exists.
    const QStorageInfo unidade(m_pastaCopia);
    if (!unidade.isValid() || !unidade.isReady()) {
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        erro(QStringLiteral("Mídia não está pronta para gravação. Verifique a unidade ") +
             m_pastaCopia.toUpper());
        return false;
    }
    if (unidade.isReadOnly()) {
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        erro(QStringLiteral(
            "A declaração não pode ser gravada diretamente em CD, deverá ser gravada primeiramente "
            "no disco rígido."));
        return false;
    }
    // Differs from the read-only test above: here the medium can be written, but this user may not
    // write in the folder.
    if (!QFileInfo(m_pastaCopia).isWritable()) {
        HabilitaAvancar(false);
        HabilitaConcluir(false);
        erro(PastaSemGravacao);
        return false;
    }
    m_arquivoPadrao = nome;
    m_ultimoArquivo = nome;
    m_destino = QDir(m_pastaCopia).filePath(nome);
    // Shows the completed path, with the default name or extension added, so the overwrite
    // question below is about the file the user can see.
    EdArquivo->setText(m_destino);
    if (QFileInfo::exists(m_destino) &&
        MostraMensagem(QStringLiteral("Esta cópia já foi gravada, deseja sobrescrevê-la?"),
                       TErro::Confirmacao, TErro::BotoesSimNao, 0) != RespostaMensagem::Sim)
        Cancela();
    HabilitaAvancar(true);
    HabilitaConcluir(false);
    return true;
}

// Writes the archive on the calling thread and turns every outcome into m_resultado. The bar ends
// at 100 even after a failure or a cancellation.
void TFormAssistCopSeg::Comprime()
{
    GaugeTotal->setRange(0, 100);
    GaugeTotal->setValue(0);
    // Starts as a failure, so no success from an earlier pass can remain if the writing throws.
    m_resultado = ResultadoCompressao::Falha;
    try {
        m_resultado = GravaCopia(*m_arquivo, m_arquivos, m_destino, [this](int32_t percentual) {
            GaugeTotal->setValue(percentual);
            // The compression holds the event loop, so without this call the bar would not repaint
            // and a click on Cancel would not arrive until the end.
            QApplication::processEvents();
        });
    } catch (const std::exception &) {
        m_resultado = ResultadoCompressao::Falha;
    }
    if (m_resultado != ResultadoCompressao::Sucesso)
        SetConcluido(true);
    GaugeTotal->setValue(100);
}

namespace {
// One text for the whole process, made on first use. It outlives the wizard, so another window can
// read the path after this form is gone.
QString &ultimaCopia()
{
    static QString caminho;
    return caminho;
}
} // namespace

const QString &UltimaCopiaGravada()
{
    // Returns a reference to the shared text itself: a later backup changes what an earlier caller
    // sees unless it made a copy.
    return ultimaCopia();
}

// Belongs to the success page, so only a finished archive is remembered. Both kinds update the
// path read by UltimaCopiaGravada, but only a database copy changes the stored folders and names;
// a declaration copy returns before that.
void TFormAssistCopSeg::LembraPastas()
{
    ultimaCopia() = m_destino;
    Label7->setText(ComQuebrasDeLinha(
        QStringLiteral("Cópia de segurança efetuada com sucesso.\r\r\rA cópia de segurança foi gravada "
                       "em:\r") +
        QDir::toNativeSeparators(m_destino)));
    if (!CopiaDoBanco())
        return;
    const TConfiguracao configuracao;
    configuracao.GravaDirCsDefault(m_pastaCopia);
    configuracao.GravaDirCsUltimo(m_ultimaPasta);
    configuracao.GravaArqCsDefault(m_arquivoPadrao);
    configuracao.GravaArqCsUltimo(m_ultimoArquivo);
    RegistraPastaCopia(m_pastaCopia);
}

// Loads the list when the page opens. The null origin tells Filtra that nobody typed, so an empty
// result gives an empty table with no message, and Next is then set from the row count.
void TFormAssistCopSeg::ListaDeclaracoes()
{
    edtCPFCNPJ->setFocus();
    Filtra(nullptr);
    HabilitaAvancar(DBGrDeclaracao->rowCount() > 0);
    HabilitaConcluir(false);
}

// Example: "11144477735" has base 111444777, whose check digits are 35, so the base is returned.
// "1114447773" gives the same base, since its one check digit begins 35. "11144477734" comes back
// whole and, with 11 digits against a stored base of 9, does not match that number. Lengths such
// as 4 or 12 cannot end in check digits of either kind and pass unchanged as a prefix.
QString TextoFiltroNi(const QString &texto)
{
    // The catalogue keeps numbers without their check digits: typed digits
    // that are right leave the base; any other text is matched whole, so a
    // wrong digit finds nothing.
    const qsizetype base = texto.size() == 10 || texto.size() == 11   ? 9
                           : texto.size() == 13 || texto.size() == 14 ? 12
                                                                      : 0;
    if (base == 0)
        return texto;
    const QString digitos =
        base == 9 ? TNi::CalculaDigitosCpf(texto.left(base)) : TNi::CalculaDigitosCnpj(texto.left(base));
    return digitos.startsWith(texto.mid(base)) ? texto.left(base) : texto;
}

// Queries the catalogue with the filters that are filled in, all of which must match, and refills
// the table. Each value is added along with its condition, so the position of a value is the
// position of its question mark. If typing finds nothing, the old rows stay in view with Next
// disabled.
void TFormAssistCopSeg::Filtra(QWidget *origem)
{
    HabilitaAvancar(true);
    QStringList condicoes;
    QVariantList valores;
    if (!edtCPFCNPJ->text().isEmpty()) {
        condicoes << QStringLiteral("NR_PF_PJ") + ComoInicio;
        valores << prefixo(TextoFiltroNi(edtCPFCNPJ->text()));
    }
    if (!edtNome->text().isEmpty()) {
        // Both sides are put in upper case, so the name is found however it was typed or stored.
        condicoes << QStringLiteral("UPPER(NM_NM_EMPR)") + ComoInicio;
        valores << prefixo(edtNome->text().toUpper());
    }
    if (!edtAnoCalendario->text().isEmpty()) {
        condicoes << QStringLiteral("AN_RETENCA") + ComoInicio;
        // The year is a prefix too: "201" finds 2010 to 2019.
        valores << prefixo(edtAnoCalendario->text());
    }
    QString sql =
        QStringLiteral("select ZELM_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, AN_RETENCA, ARQUIVO from ZELMS ");
    if (!condicoes.isEmpty())
        sql += QStringLiteral("where ") + condicoes.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
    sql += QStringLiteral("order by IN_PF_PJ, NR_PF_PJ");
    QList<QStringList> linhas;
    {
        // The connection lives only in this block. Query, transaction and connection are closed in
        // that order before the not-found message or the table refill, so none stays open while a
        // message waits for the user.
        Conexao conexao;
        conexao.conecta(PastaPrograma::catalogo(), CredenciaisPrograma());
        Transacao transacao(conexao, Transacao::Tipo::LeituraConfirmada);
        Comando consulta(transacao, sql);
        for (int i = 0; i < valores.size(); ++i)
            consulta.defineParametro(i, valores[i]);
        consulta.abre();
        while (consulta.proximo()) {
            const QString ni = consulta.campo(2).texto();
            // Order in the list: formatted number, name, year, file, bare number. The first three
            // are the visible columns; the last two are kept for the copy's source and name.
            linhas << QStringList{TNi::FormataNi(ni + TNi::CalculaDigitosNi(ni)), consulta.campo(3).texto(),
                                  consulta.campo(4).texto(), consulta.campo(5).texto(), ni};
        }
    }
    if (linhas.isEmpty() && origem != nullptr) {
        HabilitaAvancar(false);
        AvisaDeclaracaoNaoEncontrada(origem == edtCPFCNPJ ? TFiltroDeclaracao::Ni
                                     : origem == edtNome  ? TFiltroDeclaracao::Nome
                                                          : TFiltroDeclaracao::AnoCalendario);
        return;
    }
    // Removes the rows but keeps the column titles, which clear() would drop as well.
    DBGrDeclaracao->setRowCount(0);
    for (const QStringList &linha : std::as_const(linhas)) {
        const int indice = DBGrDeclaracao->rowCount();
        DBGrDeclaracao->insertRow(indice);
        for (int coluna = 0; coluna < 3; ++coluna) {
            auto *item = new QTableWidgetItem(linha[coluna]);
            // The row's data goes into the cells themselves: the file under UserRole, and under
            // the next role the bare number followed by the year. The two readers below take it
            // from column 0.
            item->setData(Qt::UserRole, linha[3]);
            item->setData(Qt::UserRole + 1, linha[4] + linha[2]);
            if (coluna == 2)
                item->setTextAlignment(Qt::AlignCenter);
            DBGrDeclaracao->setItem(indice, coluna, item);
        }
    }
    // The rows are filled after they are inserted: the columns are measured now.
    m_colunasDeclaracao->Ajusta();
    // Makes the first row current, so Next works without a click and the selected-row methods have
    // a row to read.
    if (DBGrDeclaracao->rowCount() > 0)
        DBGrDeclaracao->setCurrentCell(0, 0);
}

QString TFormAssistCopSeg::ArquivoDeclaracaoSelecionada() const
{
    // With no current row the index is -1, item() returns null and the result is an empty name.
    const QTableWidgetItem *item = DBGrDeclaracao->item(DBGrDeclaracao->currentRow(), 0);
    return item != nullptr ? item->data(Qt::UserRole).toString() : QString();
}

// Takes apart the joined number and year, counting on a four-character year. "1114447772015"
// splits into 111444777 and 2015; the check digits 35 are put back, and the name becomes the
// prefix, "11144477735", "2015" and ".dbk".
QString TFormAssistCopSeg::NomeCopiaDeclaracao() const
{
    const QTableWidgetItem *item = DBGrDeclaracao->item(DBGrDeclaracao->currentRow(), 0);
    if (item == nullptr)
        return QString();
    const QString niAno = item->data(Qt::UserRole + 1).toString();
    const QString ni = niAno.left(niAno.size() - 4);
    return NomesArquivos::PrefixoDeclaracao + ni + TNi::CalculaDigitosNi(ni) + niAno.right(4) +
           ExtensaoDeclaracao;
}

// Opens the dialog in the program's backup folder, created first if missing, and not in the last
// folder used. If the dialog is dismissed the typed target stays; a chosen name gets its extension
// and is still checked by ValidaArquivo on leaving the page.
void TFormAssistCopSeg::btnLocalizarClick()
{
    const QString pasta = PastaPrograma::copiaSeguranca();
    QDir().mkpath(pasta);
    m_dialogo->SetNomeArquivo(QDir(pasta).filePath(CopiaDoBanco() ? m_arquivoPadrao : NomeCopiaDeclaracao()));
    if (m_dialogo->Execute())
        EdArquivo->setText(ComExtensao(m_dialogo->NomeArquivo()));
}
