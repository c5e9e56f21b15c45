/*
 * Drives the wizard that checks a declaration, writes it to a delivery file and can pass it on for
 * transmission. CriaPaginas builds the pages and CriaPassos the transitions, both under the same
 * step numbers. For a step, MostraPasso sets the page and buttons, ExecutaPasso does the work,
 * PodeSair can hold the user there, and the transition names the next step. Grava leaves its
 * outcome in m_resultado, which DecideGravacao, the transmission step and ExecutaAssistGeracao
 * read. The writing runs in the window's own thread, so CancelBtnClick reaches it through a flag.
 */
#include "transmission/AssistGeracao.h"

#include "domain/ambiente/Configuracao.h"
#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "domain/valores/Ni.h"
#include "editing/FrZelmVerifica.h"
#include "shell/dialogos/KRODialogoArquivo.h"
#include "shell/dialogos/UtilJanelas.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/Porteiro.h"
#include "store/Colecao.h"
#include "store/ColecaoZelm.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"
#include "transmission/DestinoGeracao.h"
#include "transmission/FrResultTrans.h"
#include "transmission/PaginasTransmissao.h"
#include "transmission/RotuloEndereco.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr int AjudaGeracao = 11060;
constexpr uint16_t MensagemCancelarGravacao = 303;
const QString Titulo = QStringLiteral("Gravação da declaração");
const QString PerguntaCancelar = QStringLiteral("Tem certeza de que deseja cancelar a gravação?");
// These numbers tie together the pages, the order of the AdicionaPasso calls and the switches, so
// they can only change together. A run with transmission goes 1, 2, 3, 4, 8, 7, 5; with the
// certificate, 10 comes between 8 and 7; a failed check or writing leads to 6.
constexpr int PassoUf = 1, PassoVerificacao = 2, PassoPasta = 3, PassoGravacao = 4, PassoSucesso = 5,
              PassoErro = 6, PassoTransmissao = 7, PassoTransmitir = 8, PassoCertificado = 10;

// The QPointer turns null by itself when the dialog is destroyed, so ExecutaAssistGeracao needs no
// cleanup before the next wizard can open.
QPointer<TFoAssistGeracao> &Instancia()
{
    static QPointer<TFoAssistGeracao> assistente;
    return assistente;
}

// The UF box takes the letters of the 27 codes and the editing keys only;
// Esc on its open list closes the list, not the wizard.
class TFiltroUf final : public QObject
{
public:
    explicit TFiltroUf(QComboBox *uf) : QObject(uf), m_uf(uf) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Both types matter: Qt sends ShortcutOverride ahead of the KeyPress, to ask whether the
        // widget wants the key for itself rather than as a shortcut.
        if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(objeto, evento);
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Escape) {
            // With the list closed, Esc goes on to the dialog. With it open, both events are
            // taken, and only the KeyPress hides the list.
            if (!m_uf->view()->isVisible())
                return false;
            if (evento->type() == QEvent::KeyPress)
                m_uf->hidePopup();
            evento->accept();
            return true;
        }
        // Letters are filtered in the edit line alone; keys that reach the list or the box itself
        // go through.
        if (evento->type() != QEvent::KeyPress || objeto != m_uf->lineEdit())
            return false;
        const QString texto = tecla->text();
        // Backspace, the arrows and the like give no text or an unprintable one, so they pass.
        if (texto.size() != 1 || !texto.at(0).isPrint())
            return false;
        // Answering true swallows the key: "h" or a digit never arrives, while "s" does. Allowed
        // letters can still form no code, as in "SA", so UfValida has the last word.
        static const QString Letras = QStringLiteral("ABCDEFGIJLMNOPRST");
        return !Letras.contains(texto.at(0).toUpper());
    }

private:
    QComboBox *m_uf;
};

// The receipt of the delivery file: the same name with "rec" for the last
// three letters, in any case, beside it.
bool ReciboAoLado(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    const QString nome = info.fileName().left(info.fileName().size() - 3) + QStringLiteral("rec");
    // The folder is listed because an exact look-up of "X.rec" would miss "X.REC" on a
    // case-sensitive file system. A folder that does not exist lists nothing and gives false.
    for (const QString &existente : info.dir().entryList(QDir::Files))
        if (existente.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

TFoAssistGeracao::TFoAssistGeracao(QWidget *principal, TZelm &declaracao, TColecaoZelm &catalogo)
    : TFormAssistNovo(principal), m_declaracao(declaracao), m_catalogo(catalogo)
{
    setObjectName(NomesJanelas::FoAssistGeracao);
    setWindowTitle(Titulo);
    m_unidade = TConfiguracao().UnidadeAssistG();
    CriaPaginas();
    CriaPassos();
    SetContextoAjuda(AjudaGeracao);
    resize(640, 470);
    // Comes last, because showing the first step needs the pages and transitions set up above.
    ExecutaEstadoAtual();
}

TFoAssistGeracao::~TFoAssistGeracao() = default;

QString TFoAssistGeracao::Unidade() const
{
    // A unit of the old drive-letter form, or none, is the user's home.
    return QDir::isAbsolutePath(m_unidade) && QFileInfo(m_unidade).isDir() ? m_unidade : QDir::homePath();
}

bool TFoAssistGeracao::UfValida(const QString &uf)
{
    static const QStringList Codigos = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    // Spaces around the code and its case do not matter: " sp " is accepted as SP. An empty text
    // is refused.
    return Codigos.contains(uf.trimmed().toUpper());
}

QString TFoAssistGeracao::NomeArquivoDeclaracao(const TZelm &declaracao)
{
    // The receipt and the delivery file share one name except for the last three letters, which is
    // what ReciboAoLado relies on. The receipt's name must have at least three characters.
    QString nome = TArquivoZelm::NomeRecibo(declaracao);
    return nome.replace(nome.size() - 3, 3, QStringLiteral("dec"));
}

bool TFoAssistGeracao::ImprimirRecibo() const
{
    // The box starts hidden and unmarked; the transmission step shows and marks it when it finds a
    // receipt, and the user can still clear it.
    return CbImprimirRecibo->isChecked();
}

// Builds each page once; the steps later change only texts and states. The handlers of the UF box
// are connected before the catalogue rows arrive, so they can already run while the list is being
// filled.
void TFoAssistGeracao::CriaPaginas()
{
    QWidget *panel1 = PaginaAssistente(QStringLiteral("Panel1"));
    auto *layout1 = new QVBoxLayout(panel1);
    layout1->addWidget(
        RotuloAssistente(QStringLiteral("Será efetuada a gravação da declaração para entrega à QVT.")));
    layout1->addWidget(RotuloAssistente(
        QStringLiteral("Certifique-se que haja espaço suficiente para a gravação na unidade desejada.")));
    auto *linhaUf = new QHBoxLayout;
    linhaUf->addWidget(new QLabel(QStringLiteral("Local de Transmissão:")));
    DBLCUF = new QComboBox;
    DBLCUF->setObjectName(QStringLiteral("DBLCUF"));
    DBLCUF->setEditable(true);
    DBLCUF->setInsertPolicy(QComboBox::NoInsert);
    // The typed letters stay as typed: no completion from the list.
    DBLCUF->setCompleter(nullptr);
    DBLCUF->lineEdit()->setMaxLength(2);
    // Owned by the box, so it lives as long as the text handler below that captures it.
    auto *modelo = new QStandardItemModel(0, 2, DBLCUF);
    auto *lista = new QTreeView;
    lista->setHeaderHidden(true);
    lista->setRootIsDecorated(false);
    lista->setItemsExpandable(false);
    lista->setAllColumnsShowFocus(true);
    DBLCUF->setModel(modelo);
    DBLCUF->setView(lista);
    DBLCUF->setMaxVisibleItems(14);
    DBLCUF->setMinimumWidth(80);
    auto *filtro = new TFiltroUf(DBLCUF);
    for (QObject *alvo : {static_cast<QObject *>(DBLCUF), static_cast<QObject *>(DBLCUF->lineEdit()),
                          static_cast<QObject *>(lista)})
        alvo->installEventFilter(filtro);
    LbNomeUf = new QLabel(TextoEscolhaUf);
    LbNomeUf->setObjectName(QStringLiteral("LbNomeUf"));
    linhaUf->addWidget(DBLCUF);
    linhaUf->addWidget(LbNomeUf, 1);
    layout1->addLayout(linhaUf);
    layout1->addStretch(1);
    // textEdited fires only for the user's own editing, so the setText inside does not call this
    // handler again. setText also moves the cursor to the end, hence the saved position: an "s"
    // typed before a "P" leaves the cursor after the S.
    connect(DBLCUF->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (texto != texto.toUpper()) {
            const int cursor = DBLCUF->lineEdit()->cursorPosition();
            DBLCUF->lineEdit()->setText(texto.toUpper());
            DBLCUF->lineEdit()->setCursorPosition(cursor);
        }
    });
    connect(DBLCUF, &QComboBox::currentTextChanged, this, [this, modelo](const QString &texto) {
        // The state's name beside its code, or what to do while none is given.
        const QList<QStandardItem *> achados = modelo->findItems(texto.trimmed().toUpper());
        // findItems searches the first column for the whole text, and the row it finds leads to
        // the name in the second.
        LbNomeUf->setText(UfValida(texto) && !achados.isEmpty()
                              ? modelo->item(achados.first()->row(), 1)->text()
                              : TextoEscolhaUf);
        // Advancing rests on UfValida alone: a valid code without a catalogue row shows no name
        // but still goes on. The test of the step keeps a change of text from touching the buttons
        // of another page.
        if (IndiceAtual() == PassoUf)
            HabilitaAvancar(UfValida(texto));
    });
    // The list of states comes from the catalogue.
    Transacao transacao(*TColecao::ObtemBancoCatalogo(), Transacao::Tipo::LeituraConfirmada);
    // Declared after the transaction, so the command is destroyed before it when the method ends.
    // Nothing is committed: the query only reads, and ~Transacao rolls back.
    Comando ufs(transacao, QStringLiteral("SELECT SG_UF, NM_UF FROM TABUF ORDER BY SG_UF"));
    ufs.abre();
    while (ufs.proximo()) {
        modelo->appendRow({new QStandardItem(ufs.campo(QStringLiteral("SG_UF")).texto().trimmed()),
                           new QStandardItem(ufs.campo(QStringLiteral("NM_UF")).texto().trimmed())});
    }
    // The open list shows each code with its whole name. Widths come from
    // the texts: the last column of a view not shown yet stretches to its
    // default size.
    const QAbstractItemView &vista = *lista;
    // Read through the base class, where sizeHintForColumn is public; QTreeView makes it
    // protected. The rows have to be loaded by now, or the hints would have no texts to measure.
    lista->setColumnWidth(0, vista.sizeHintForColumn(0));
    lista->setMinimumWidth(vista.sizeHintForColumn(0) + vista.sizeHintForColumn(1) +
                           lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4 * lista->frameWidth());
    // A QComboBox selects the first row when its empty model is filled; this clears that choice,
    // so the user has to give a state.
    DBLCUF->setCurrentIndex(-1);

    QWidget *panel2 = PaginaAssistente(QStringLiteral("Panel2"));
    FrZelmVerifica = new TFrZelmVerifica(panel2);
    auto *layout2 = new QVBoxLayout(panel2);
    layout2->setContentsMargins(0, 0, 0, 0);
    layout2->addWidget(FrZelmVerifica);

    QWidget *panel3 = PaginaAssistente(QStringLiteral("Panel3"));
    auto *layout3 = new QVBoxLayout(panel3);
    layout3->addWidget(RotuloAssistente(QStringLiteral(
        "A gravação poderá ser efetuada em disco rígido, unidade de rede ou unidade removível.")));
    layout3->addWidget(
        RotuloAssistente(QStringLiteral("Indique o local desejado para gravar a declaração:")));
    auto *linhaPasta = new QHBoxLayout;
    EdArquivo = new QLineEdit;
    EdArquivo->setObjectName(QStringLiteral("EdArquivo"));
    btnLocalizar = new QPushButton(QStringLiteral("Procurar..."));
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    linhaPasta->addWidget(EdArquivo, 1);
    linhaPasta->addWidget(btnLocalizar);
    layout3->addLayout(linhaPasta);
    layout3->addStretch(1);
    // Only the user's editing triggers this. Code that fills the field with setText has to see to
    // the buttons itself, as btnLocalizarClick does.
    connect(EdArquivo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        HabilitaAvancar(!texto.trimmed().isEmpty());
        HabilitaConcluir(false);
    });
    connect(btnLocalizar, &QPushButton::clicked, this, &TFoAssistGeracao::btnLocalizarClick);

    QWidget *panel4 = PaginaAssistente(QStringLiteral("Panel4"));
    auto *layout4 = new QVBoxLayout(panel4);
    layout4->addWidget(RotuloAssistente(QStringLiteral("Gravando a Declaração ...")));
    Gauge1 = new QProgressBar;
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    layout4->addWidget(Gauge1);
    layout4->addStretch(1);

    QWidget *panel5 = PaginaAssistente(QStringLiteral("Panel5"));
    auto *layout5 = new QVBoxLayout(panel5);
    LbSucesso = RotuloAssistente(QString());
    LbSucesso->setObjectName(QStringLiteral("LbSucesso"));
    CbImprimirRecibo = new QCheckBox(QStringLiteral("Imprimir Recibo"));
    CbImprimirRecibo->setObjectName(QStringLiteral("CbImprimirRecibo"));
    CbImprimirRecibo->hide();
    layout5->addWidget(LbSucesso);
    layout5->addWidget(CbImprimirRecibo);
    layout5->addStretch(1);

    QWidget *panel6 = PaginaAssistente(QStringLiteral("Panel6"));
    auto *layout6 = new QVBoxLayout(panel6);
    LbPrimeiraParteErro = RotuloAssistente(QString());
    LbPrimeiraParteErro->setObjectName(QStringLiteral("LbPrimeiraParteErro"));
    LErro = RotuloAssistente(QString());
    LErro->setObjectName(QStringLiteral("LErro"));
    LErro->setAlignment(Qt::AlignCenter);
    layout6->addWidget(LbPrimeiraParteErro);
    layout6->addWidget(LErro, 1);

    QWidget *panel7 = PaginaAssistente(QStringLiteral("Panel7"));
    FrResultTrans = new TFrResultTrans(panel7);
    (new QVBoxLayout(panel7))->addWidget(FrResultTrans);

    QWidget *panel8 = PaginaAssistente(QStringLiteral("Panel8"));
    auto *layout8 = new QVBoxLayout(panel8);
    layout8->addWidget(
        ParagrafoTransmissao(QStringLiteral("A   transmissão   da   declaração  gravada  deverá   ser  "
                                            "realizada através    do   Tramivox.    Caso    "
                                            "este    aplicativo    não   esteja  instalado, faça a cópia do "
                                            "programa da página da  Secretaria  da  "
                                            "Varnelia do Brasil no endereço:")));
    layout8->addWidget(new TRotuloEndereco);
    layout8->addSpacing(12);
    layout8->addWidget(RotuloAssistente(QStringLiteral("Deseja transmitir a declaração agora?")));
    RbSim = new QRadioButton(QStringLiteral("Sim"));
    RbSim->setObjectName(QStringLiteral("RbSim"));
    RbNao = new QRadioButton(QStringLiteral("Não"));
    RbNao->setObjectName(QStringLiteral("RbNao"));
    // Não is the starting choice, and the disabled certificate box below goes with it: only the
    // Sim handler enables that box.
    RbNao->setChecked(true);
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(RbSim);
    opcoes->addWidget(RbNao);
    opcoes->addStretch(1);
    layout8->addLayout(opcoes);
    CheckCertDigi = new QCheckBox(QStringLiteral("Transmitir Utilizando Certificação Digital."));
    CheckCertDigi->setObjectName(QStringLiteral("CheckCertDigi"));
    CheckCertDigi->setEnabled(false);
    layout8->addWidget(CheckCertDigi);
    layout8->addStretch(1);
    connect(RbSim, &QRadioButton::clicked, this, [this] {
        CheckCertDigi->setEnabled(true);
        HabilitaAvancar(true);
        HabilitaConcluir(false);
    });
    // The certificate mark is cleared as well, because the step's transition reads it and an
    // earlier Sim may have left it set.
    connect(RbNao, &QRadioButton::clicked, this, [this] {
        CheckCertDigi->setChecked(false);
        CheckCertDigi->setEnabled(false);
        HabilitaAvancar(false);
        HabilitaConcluir(true);
    });

    QWidget *panel10 = PaginaAvisoCertificado(
        QStringLiteral("Panel10"), QStringLiteral("Para transmissão  da  Zelm  das pessoas jurídicas, exceto "
                                                  "para as optantes  pelo  Regime Especial "
                                                  "Unificado de Arrecadação de Tributos e Contribuições "
                                                  "devidos  pelas  Microempresas e Empresas de "
                                                  "Pequeno Porte (Simples Nacional), é obrigatória a  "
                                                  "assinatura  digital  da  declaração  mediante "
                                                  "utilização de certificado digital válido, inclusive no "
                                                  "caso de pessoas jurídicas de direito público."));

    // The numbers are those of the Passo constants; 9 has no page because no step leads there.
    const std::pair<int, QWidget *> paginas[] = {{1, panel1}, {2, panel2}, {3, panel3},
                                                 {4, panel4}, {5, panel5}, {6, panel6},
                                                 {7, panel7}, {8, panel8}, {10, panel10}};
    for (const auto &[numero, pagina] : paginas)
        DefinePagina(numero, pagina);
}

void TFoAssistGeracao::CriaPassos()
{
    // The first call defines step 1, the second step 2 and so on, so the order of the calls must
    // stay: the ninth only holds the place that makes the certificate step the tenth. Here an
    // invalid code names the same step again.
    AdicionaPasso([this](TEstadoNovo &estado, int) {
        estado.SetProximo(UfValida(DBLCUF->currentText()) ? PassoVerificacao : PassoUf);
        return false;
    });
    AdicionaPasso([this](TEstadoNovo &estado, int) {
        // Errors come before everything else. Without errors, a check that did not end free of
        // pending items counts as cancelled, so the folder step is reached only through
        // SemPendencias.
        if (FrZelmVerifica->NumErros() > 0) {
            MostraErro(TextoErros);
            estado.SetProximo(PassoErro);
        } else if (FrZelmVerifica->SemPendencias()) {
            estado.SetProximo(PassoPasta);
        } else {
            MostraErro(TextoVerificacaoCancelada);
            estado.SetProximo(PassoErro);
        }
        return false;
    });
    AdicionaPasso([](TEstadoNovo &estado, int) {
        estado.SetProximo(PassoGravacao);
        return true;
    });
    AdicionaPasso([this](TEstadoNovo &estado, int) {
        // Grava has done its work by now; this only turns m_resultado into the next step.
        DecideGravacao(estado);
        return false;
    });
    const auto encerra = [](TEstadoNovo &estado, int) {
        estado.SetProximo(0);
        return false;
    };
    // Success and error end the wizard with OK.
    AdicionaPasso(encerra);
    AdicionaPasso(encerra);
    AdicionaPasso([this](TEstadoNovo &estado, int) {
        // The receipt is looked for on disk, beside the delivery file, when the step is left.
        // Without one the wizard still goes on to the success page, but with the print box hidden
        // and unmarked.
        const bool recibo = ReciboAoLado(m_arquivoDeclaracao);
        CbImprimirRecibo->setVisible(recibo);
        CbImprimirRecibo->setChecked(recibo);
        estado.SetProximo(PassoSucesso);
        return false;
    });
    AdicionaPasso([this](TEstadoNovo &estado, int evento) {
        // Concluir means that nothing is transmitted now. The print mark and the certificate are
        // reset, so no earlier choice reaches ExecutaAssistGeracao or FrResultTrans.
        if (evento == EventoConcluir) {
            CbImprimirRecibo->hide();
            CbImprimirRecibo->setChecked(false);
            FrResultTrans->SetCertificado(false);
            estado.SetProximo(PassoSucesso);
        } else {
            FrResultTrans->SetCertificado(CheckCertDigi->isChecked());
            estado.SetProximo(CheckCertDigi->isChecked() ? PassoCertificado : PassoTransmissao);
        }
        return false;
    });
    // Named by no transition: never entered.
    AdicionaPasso(encerra);
    AdicionaPasso([this](TEstadoNovo &estado, int) {
        // This step is entered only from the transmit question with the certificate marked, and
        // FrResultTrans was already told of it there.
        estado.SetProximo(RbSim->isChecked() ? PassoTransmissao : PassoSucesso);
        return false;
    });
}

void TFoAssistGeracao::MostraPasso(int numero)
{
    TrocaPagina(numero);
    // Each page starts with Cancelar as its one enabled button, and the cases add what applies.
    // The writing step has no case, so Cancelar is all the user can press while it runs.
    HabilitaBotoes(true, false, false, false);
    switch (numero) {
    case PassoUf:
        HabilitaAvancar(UfValida(DBLCUF->currentText()));
        DBLCUF->setFocus();
        break;
    case PassoVerificacao:
    case PassoPasta:
    case PassoCertificado:
        HabilitaVoltar(true);
        HabilitaAvancar(true);
        break;
    case PassoSucesso:
        LbSucesso->setText(TextoSucesso());
        HabilitaCancelar(false);
        HabilitaConcluir(true);
        break;
    case PassoErro:
        HabilitaCancelar(false);
        HabilitaConcluir(true);
        break;
    case PassoTransmissao:
        HabilitaCancelar(false);
        HabilitaAvancar(true);
        break;
    case PassoTransmitir:
        HabilitaAvancar(RbSim->isChecked());
        HabilitaConcluir(RbNao->isChecked());
        break;
    default:
        break;
    }
}

void TFoAssistGeracao::ExecutaPasso(int numero)
{
    switch (numero) {
    case PassoVerificacao:
        Verifica();
        break;
    case PassoPasta:
        // Filled again at each run of the step, so a folder typed earlier gives way to the default
        // one under Unidade(). The buttons come from MostraPasso, as setText does not fire
        // textEdited.
        EdArquivo->setText(
            DestinoGeracao::ComBarraFinal(TArquivoZelm::PastaDeclaracao(m_declaracao, Unidade())));
        EdArquivo->setFocus();
        break;
    case PassoGravacao:
        Grava();
        break;
    case PassoTransmissao:
        // Set before the transmission starts, so the status does not depend on how that ends, and
        // only for a file written in this run.
        if (m_resultado == TArquivoZelm::Gravado)
            m_catalogo.AtualizaStatus(m_declaracao, 1);
        FrResultTrans->SetItens({m_arquivoDeclaracao});
        FrResultTrans->Inicia();
        HabilitaAvancar(true);
        break;
    default:
        break;
    }
}

void TFoAssistGeracao::Verifica()
{
    FrZelmVerifica->SetDeclaracoes({TFrZelmVerifica::EntradaDeclaracao(
        m_declaracao.GetAnoCalendario(), m_declaracao.GetContribuinte().GetBase())});
    FrZelmVerifica->SetPodePosicionar(false);
    FrZelmVerifica->SetPermiteParar(false);
    FrZelmVerifica->SetSemNavegacao(true);
    // MostraPasso turns Voltar and Avançar on for this step, so they are turned off here for the
    // run and given back once ExecutaVerificacao returns.
    HabilitaBotoes(true, false, false, false);
    FrZelmVerifica->ExecutaVerificacao(m_itensVerificados);
    HabilitaVoltar(true);
    HabilitaAvancar(true);
}

bool TFoAssistGeracao::PodeSair(int indice)
{
    // Only the length is tested here: "XX" gets through, and the step's transition then names
    // PassoUf again.
    if (indice == PassoUf)
        return DBLCUF->currentText().trimmed().size() == 2;
    if (indice != PassoPasta)
        return true;
    // The field is rewritten first, so that the check, the unit below and Grava all work on the
    // same text. An empty answer from Valida means the folder is accepted.
    EdArquivo->setText(DestinoGeracao::ComBarraFinal(EdArquivo->text().trimmed()));
    const QString falha = DestinoGeracao::Valida(EdArquivo->text());
    if (!falha.isEmpty()) {
        HabilitaAvancar(!EdArquivo->text().trimmed().isEmpty());
        HabilitaConcluir(false);
        MostraMensagem(falha, TErro::Erro, TErro::BotoesOk, 0);
        EdArquivo->setFocus();
        return false;
    }
    // A folder under the usual tree keeps its root as the unit of later runs.
    const QString marca = QLatin1Char('/') + NomesArquivos::PastaDeclaracoesGravadas + QLatin1Char('/');
    // The final slash lets the folder of the tree itself match, not just those below it. If that
    // folder were called P, "/media/usb/P/" would have the mark at 10 and give the unit
    // "/media/usb".
    const qsizetype raiz = EdArquivo->text().indexOf(marca);
    // Minus one is a folder outside the tree, and zero would leave an empty unit; in both cases
    // the unit stays as it was.
    if (raiz > 0) {
        m_unidade = EdArquivo->text().left(raiz);
        TConfiguracao().GravaUnidadeAssistG(m_unidade);
    }
    return true;
}

void TFoAssistGeracao::Grava()
{
    // An earlier Cancelar, such as one that stopped the check, may have left the flag raised, and
    // the writing would then be cancelled from the start.
    m_cancelarGravacao = false;
    m_arquivoDeclaracao =
        DestinoGeracao::ComBarraFinal(EdArquivo->text().trimmed()) + NomeArquivoDeclaracao(m_declaracao);
    Gauge1->setValue(0);
    // A receipt beside the target means the file was delivered: it is never
    // written over.
    if (ReciboAoLado(m_arquivoDeclaracao)) {
        // Leaves before GravaArquivo, so neither the file nor the catalogue is touched;
        // DecideGravacao tells the user why.
        m_resultado = TArquivoZelm::ReciboExistente;
        return;
    }
    TGeracaoArquivo geracao;
    geracao.declaracoes = {TFrZelmVerifica::EntradaDeclaracao(m_declaracao.GetAnoCalendario(),
                                                              m_declaracao.GetContribuinte().GetBase())};
    geracao.raizDeclaracoesGravadas = Unidade();
    geracao.estimativaRegistros = m_itensVerificados;
    geracao.uf = DBLCUF->currentText().trimmed().toUpper();
    QElapsedTimer passo;
    // passo is captured by reference, which holds because GravaArquivo returns before it goes out
    // of scope. A QProgressBar ignores a value above its maximum, so the maximum grows first: from
    // the default of 100, position 250 raises it to 250. The timer starts invalid, so the first
    // call draws at once and later ones wait for 50 ms to pass.
    geracao.retornos.progresso = [this, &passo](int64_t posicao) {
        if (Gauge1->maximum() < posicao)
            Gauge1->setMaximum(static_cast<int>(posicao));
        // The window answers Cancelar between rows without slowing the run.
        if (!passo.isValid() || passo.elapsed() >= 50) {
            Gauge1->setValue(static_cast<int>(posicao));
            QCoreApplication::processEvents();
            passo.restart();
        }
    };
    // processEvents above lets CancelBtnClick run in the middle of the writing; the flag it raises
    // is read here, from inside GravaArquivo.
    geracao.retornos.cancelado = [this] { return m_cancelarGravacao; };
    m_resultado = m_arquivoZelm.GravaArquivo(m_arquivoDeclaracao, m_declaracao, geracao);
    // The generation date lives in the header, in the catalogue and in the
    // declaration's own file, so reports and a restored copy show it.
    if (m_resultado == TArquivoZelm::Gravado)
        m_catalogo.SalvaDeclaracao(m_declaracao);
}

void TFoAssistGeracao::DecideGravacao(TEstadoNovo &estado)
{
    switch (m_resultado) {
    case TArquivoZelm::Gravado:
        estado.SetProximo(PassoTransmitir);
        return;
    case TArquivoZelm::ReciboExistente:
        LbPrimeiraParteErro->setText(
            TextoRecibo + QStringLiteral("\n\n") +
            DestinoGeracao::ComBarraFinal(QFileInfo(m_arquivoDeclaracao).absolutePath()));
        // The error page has two labels, and each path shows one and hides the other: this one for
        // the receipt, LErro through MostraErro for the rest. Both calls are needed, since a
        // previous error may have left them the other way round.
        LbPrimeiraParteErro->show();
        LErro->hide();
        break;
    default: {
        // m_resultado doubles as the number of the message; the detail from m_arquivoZelm, when
        // there is one, follows on a line of its own.
        QString texto = TErro::FormataMensagem(m_resultado, QString());
        if (!m_arquivoZelm.MensagemErro().isEmpty())
            texto += QStringLiteral("\n") + m_arquivoZelm.MensagemErro();
        MostraErro(texto);
        break;
    }
    }
    estado.SetProximo(PassoErro);
}

// The folder comes from the field, so the text is right only while the field still holds what
// Grava used.
QString TFoAssistGeracao::TextoSucesso() const
{
    const auto &declarante = m_declaracao.GetContribuinte();
    return QStringLiteral("Declaração gravada com sucesso.\n      Zelm 2016   Ano-calendário: ") +
           m_declaracao.GetAnoCalendario() + QStringLiteral("\n      ") + declarante.GetNiFormatado() +
           QStringLiteral("\n      ") + declarante.Nome().GetTexto() +
           QStringLiteral("\n    \nA declaração foi gravada em: \n") +
           DestinoGeracao::ComBarraFinal(EdArquivo->text().trimmed());
}

void TFoAssistGeracao::MostraErro(const QString &texto)
{
    LbPrimeiraParteErro->hide();
    LErro->setText(texto);
    LErro->show();
}

void TFoAssistGeracao::btnLocalizarClick()
{
    const QString padrao = TArquivoZelm::PastaDeclaracao(m_declaracao, Unidade());
    // The default folder is created before the dialog opens, which starts there whenever the field
    // does not hold an existing absolute folder.
    QDir().mkpath(padrao);
    const QString atual = DestinoGeracao::ComBarraFinal(EdArquivo->text().trimmed());
    const bool valida = QDir::isAbsolutePath(atual) && QFileInfo(atual).isDir();
    TKROSaveDialogBox dialogo(this);
    dialogo.SetNomeArquivo(QDir(valida ? atual : padrao).filePath(NomeArquivoDeclaracao(m_declaracao)));
    // The name is fixed by the declaration, so only the folder is the user's choice, and only the
    // folder is taken from the answer below.
    dialogo.SetNomeSomenteLeitura(true);
    if (dialogo.Execute()) {
        EdArquivo->setText(DestinoGeracao::ComBarraFinal(QFileInfo(dialogo.NomeArquivo()).absolutePath()));
        HabilitaAvancar(true);
    }
}

void TFoAssistGeracao::CancelBtnClick()
{
    const int passo = IndiceAtual();
    if (passo != PassoUf && passo != PassoTransmitir && passo != PassoTransmissao) {
        const QString pergunta =
            passo == PassoGravacao ? TErro::TextoMensagem(MensagemCancelarGravacao) : PerguntaCancelar;
        // Any answer but Sim returns before the flags are touched, so a running check or writing
        // goes on as if nothing had been pressed.
        if (TFormMessageZelm::Mostra(pergunta, QStringLiteral("Cancelar"),
                                     EstiloMensagem::Pergunta | EstiloMensagem::SimNao) !=
            RespostaMensagem::Sim)
            return;
    }
    // Both flags are raised whatever the step is; the check and the writing each look at their
    // own.
    FrZelmVerifica->SetInterrompida(true);
    m_cancelarGravacao = true;
    // While the check runs it stops first; a further Cancelar closes.
    if (FrZelmVerifica->Concluida()) {
        // During the writing this runs inside the processEvents of Grava, with GravaArquivo still
        // on the stack. The wizard must therefore not be destroyed here; ExecutaAssistGeracao owns
        // it and lets it go after exec returns.
        FrZelmVerifica->Finaliza();
        TFormAssistNovo::CancelBtnClick();
    }
}

// True means that the file was written and its receipt is to be printed, so a successful writing
// without printing also gives false. `arquivo` receives the path of the delivery file whatever the
// outcome, but stays untouched when a wizard is already open.
bool ExecutaAssistGeracao(QString &arquivo, TZelm &declaracao, TColecaoZelm &catalogo)
{
    if (!Instancia().isNull())
        return false;
    auto assistente = std::make_unique<TFoAssistGeracao>(TZelm2016::Instancia(), declaracao, catalogo);
    Instancia() = assistente.get();
    PosicionaSobrePrincipal(assistente.get(), TZelm2016::Instancia(), 0);
    const bool ok = assistente->exec() == QDialog::Accepted;
    const bool imprimir = ok && assistente->ImprimirRecibo();
    // Saved after a cancelled run as well. This and the reads below need the wizard, which is
    // destroyed on return.
    TConfiguracao().GravaDiscoGeracao(assistente->Unidade());
    arquivo = assistente->ArquivoDeclaracao();
    const bool resultado = assistente->ResultadoGravacao() == TArquivoZelm::Gravado && imprimir;
    // Puts the working folder back to the program's, wherever the run left it.
    QDir::setCurrent(PastaPrograma::programa());
    return resultado;
}
