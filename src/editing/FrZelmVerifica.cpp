/*
 * Runs the pending-items check over a list of declarations and shows the findings in a grid with
 * counters. ExecutaVerificacao opens the declarations one by one and passes this widget to
 * Verifica, which reports through its title, line, TransfereErros and progress methods. Rows go
 * into m_lista, the in-memory table behind m_modelo, and Mostra brings them to the screen. Mostra
 * also processes pending events, so a click on the stop button can arrive in the middle of a run;
 * it sets m_interrompida, which the loop tests. Afterwards an error or warning row can be located
 * in the declaration through m_aoPosicionar, or the list printed.
 */
#include "editing/FrZelmVerifica.h"

#include "domain/ambiente/Configuracao.h"
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Naturezas.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/AnotaErro.h"
#include "domain/mensagens/Erros.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "editing/DesenhoVerificacao.h"
#include "editing/ListaVerificacaoXml.h"
#include "editing/RelPendencias.h"
#include "shell/controles/BotaoPainel.h"
#include "shell/controles/CoresZelm.h"
#include "shell/impressao/Impressora.h"
#include "store/ColecaoZelm.h"
#include "store/ModeloTabelaMemoria.h"
#include "store/VerificaAnexos.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Shortest time between two unforced refreshes of the grid, so that a long run does not spend its
// time redrawing.
constexpr int PassoAtualizacaoMs = 50;
constexpr int AlturaCompacta = 45;
constexpr int ContextoAvisos = 11050;
constexpr int SemObjeto = 255;
constexpr uint16_t MensagemNaturezaDivergente = 94;
constexpr uint16_t MensagemSemImpressora = 104;
constexpr uint16_t MensagemImpressoraIndisponivel = 304;
constexpr uint8_t ObjetoNatureza = 11;
// Both ends belong to the range: TransfereErros gives objects 15 to 21 the owner "1" in place of
// the one the error carries.
constexpr uint8_t PrimeiroObjetoResponsavel = 15;
constexpr uint8_t UltimoObjetoResponsavel = 21;
const QString Cinco = QString(5, QLatin1Char(' '));
const QString TextoParada = QStringLiteral("Verificação de pendências interrompida pelo usuário! ");

// Serves both as field number in m_lista and as column number in the model, so the order must
// match ColunasVerificacao::Todas and the values that Acrescenta passes.
enum Coluna : uint8_t { Descricao, AQuemPertence, QuemEh, Gravidade, Objeto };

// One instance for the whole process, created on first use. A function left empty in it makes
// BbImprimirClick ask the real printer.
TImpressorasVerificacao &impressoras()
{
    static TImpressorasVerificacao atuais;
    return atuais;
}

void pintaFundo(QWidget *widget, const QColor &cor)
{
    widget->setAutoFillBackground(true);
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, cor);
    paleta.setColor(QPalette::WindowText, CoresZelm::Texto);
    widget->setPalette(paleta);
}

QLabel *contador(QWidget *pai, const QString &nome, const QString &dica)
{
    auto *painel = new QLabel(QStringLiteral("0"), pai);
    painel->setObjectName(nome);
    painel->setToolTip(dica);
    painel->setFrameShape(QFrame::Panel);
    painel->setFrameShadow(QFrame::Sunken);
    painel->setAlignment(Qt::AlignCenter);
    painel->setMinimumWidth(60);
    return painel;
}
} // namespace

// Inside this scope the names are the column name strings, not the enum values above; the two must
// keep the same order.
const QStringList &ColunasVerificacao::Todas()
{
    static const QStringList colunas{Descricao, AQuemPertence, QuemEh, Gravidade, Objeto};
    return colunas;
}

// Takes effect for all instances of the sheet, since the functions are kept once per process.
void TFrZelmVerifica::DefineImpressoras(TImpressorasVerificacao impressorasTeste)
{
    impressoras() = std::move(impressorasTeste);
}

// A picture button and its inactive twin, one shown in the other's place.
struct TFrZelmVerifica::TBotaoGemeo
{
    // pilha is declared first and so initialised first, which lets both buttons use it as their
    // parent.
    TBotaoGemeo(QWidget *pai, const QString &nome, const QString &legenda, const QString &dica)
        : pilha(new QStackedWidget(pai)), botao(new TBotaoPainel(legenda, pilha)),
          gemeo(new TBotaoPainel(legenda, pilha))
    {
        pilha->setObjectName(QStringLiteral("Pn") + nome);
        botao->setObjectName(nome);
        botao->setToolTip(dica);
        gemeo->setObjectName(nome + QStringLiteral("Inativo"));
        // The twin is disabled and has no click handler, so while it is in front the command
        // cannot be given.
        gemeo->setEnabled(false);
        pilha->addWidget(botao);
        pilha->addWidget(gemeo);
        pilha->setFixedSize(130, 25);
    }
    // Also brings back a pair that Oculta had hidden.
    void Disponivel(bool disponivel)
    {
        pilha->show();
        pilha->setCurrentWidget(disponivel ? static_cast<QWidget *>(botao) : gemeo);
    }
    void Oculta() { pilha->hide(); }
    // Visibility is asked relative to the parent, so the answer does not depend on whether the
    // window itself is on screen. A hidden pair is never active, even with the real button in
    // front.
    bool Ativo() const
    {
        return pilha->isVisibleTo(pilha->parentWidget()) && pilha->currentWidget() == botao;
    }

    QStackedWidget *pilha;
    TBotaoPainel *botao;
    TBotaoPainel *gemeo;
};

TFrZelmVerifica::TFrZelmVerifica(QWidget *pai)
    : QWidget(pai), m_lista(ColunasVerificacao::Todas()), m_modelo(new ModeloTabelaMemoria(m_lista, this))
{
    setObjectName(QStringLiteral("FrZelmVerifica"));
    CriaControles();
    // Set before the connection below, so that loading the setting does not write it straight
    // back.
    m_ckbAvisos->setChecked(TConfiguracao().ExibirAvisos());
    connect(m_ckbAvisos, &QCheckBox::toggled, this,
            [](bool marcado) { TConfiguracao().GravaExibirAvisos(marcado); });
    // Before the first run there is nothing to stop or locate; ExecutaVerificacao shows the
    // buttons that the host allows.
    m_stop->Oculta();
    m_posicionar->Oculta();
    // The grid stays disabled until LiberaTeclas is called.
    m_dbgErrosEncontrados->setEnabled(false);
}

// The flag is shared by the whole process and AdicionaTituloDeclaracao raises it, so it must not
// outlive the sheet.
TFrZelmVerifica::~TFrZelmVerifica()
{
    EstadoProcesso::VerificacaoEmAndamento = false;
}

void TFrZelmVerifica::CriaControles()
{
    pintaFundo(this, CoresZelm::Janela);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(8);
    setFont(fonte);

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(10, 10, 10, 0);
    coluna->setSpacing(6);

    m_dbgErrosEncontrados = new QTableView(this);
    m_dbgErrosEncontrados->setObjectName(QStringLiteral("DbgErrosEncontrados"));
    m_dbgErrosEncontrados->setModel(m_modelo);
    m_dbgErrosEncontrados->setItemDelegateForColumn(Descricao, new TDelegadoVerificacao(this));
    // The hidden columns carry what locating a row needs: owner, person, severity and object.
    for (int c = AQuemPertence; c <= Objeto; ++c)
        m_dbgErrosEncontrados->setColumnHidden(c, true);
    m_dbgErrosEncontrados->horizontalHeader()->hide();
    m_dbgErrosEncontrados->horizontalHeader()->setStretchLastSection(true);
    m_dbgErrosEncontrados->verticalHeader()->hide();
    m_dbgErrosEncontrados->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_dbgErrosEncontrados->verticalHeader()->setDefaultSectionSize(20);
    m_dbgErrosEncontrados->setShowGrid(false);
    m_dbgErrosEncontrados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgErrosEncontrados->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbgErrosEncontrados->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbgErrosEncontrados->setWordWrap(false);
    QPalette paletaGrade = m_dbgErrosEncontrados->palette();
    paletaGrade.setColor(QPalette::Base, CoresZelm::DeValor(0xEDE8DF));
    m_dbgErrosEncontrados->setPalette(paletaGrade);
    m_dbgErrosEncontrados->installEventFilter(this);
    coluna->addWidget(m_dbgErrosEncontrados, 1);
    // setModel creates the view's selection model, so this connection has to come after it. The
    // list's cursor follows the current row, because AposRolagem and the double click read their
    // fields from the list. The comparison skips the move when Mostra selected the row the list
    // already stands on.
    connect(m_dbgErrosEncontrados->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                if (atual.isValid() && atual.row() != m_lista.posicao())
                    m_lista.posiciona(atual.row());
                AposRolagem();
            });
    connect(m_dbgErrosEncontrados, &QAbstractItemView::doubleClicked, this,
            [this] { DbgErrosEncontradosDblClick(); });
    connect(m_dbgErrosEncontrados, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &indice) { AoClicarCelula(indice); });

    m_painelInferior = new QFrame(this);
    m_painelInferior->setObjectName(QStringLiteral("PnInferior"));
    auto *inferior = new QGridLayout(m_painelInferior);
    inferior->setContentsMargins(0, 0, 0, 0);
    inferior->setHorizontalSpacing(8);
    inferior->setVerticalSpacing(3);
    m_lbErros = new QLabel(QStringLiteral("Erros:"), m_painelInferior);
    m_lbAvisos = new QLabel(QStringLiteral("Avisos:"), m_painelInferior);
    m_lbVerificados = new QLabel(QStringLiteral("Verificados:"), m_painelInferior);
    m_lbVerificados->setObjectName(QStringLiteral("LbVerificados"));
    m_panelNumErros = contador(m_painelInferior, QStringLiteral("PanelNumErros"),
                               QStringLiteral("Número de erros.  Erros impedem a gravação da declaração."));
    m_panelNumAvisos =
        contador(m_painelInferior, QStringLiteral("PanelNumAvisos"),
                 QStringLiteral("Número de avisos. Avisos não impedem a gravação da declaração."));
    m_pnVerificados = contador(m_painelInferior, QStringLiteral("PnVerificados"),
                               QStringLiteral("Número de beneficiários já verificados."));
    inferior->addWidget(m_lbErros, 0, 0);
    inferior->addWidget(m_panelNumErros, 0, 1);
    inferior->addWidget(m_lbAvisos, 1, 0);
    inferior->addWidget(m_panelNumAvisos, 1, 1);
    inferior->addWidget(m_lbVerificados, 2, 0);
    inferior->addWidget(m_pnVerificados, 2, 1);

    m_labelMens = new QLabel(QStringLiteral("Os ERROS impedem a gravação da declaração para entrega à QVT, "
                                            "enquanto os AVISOS são apenas alertas de pendências que não "
                                            "impedem a gravação da mesma."),
                             m_painelInferior);
    m_labelMens->setObjectName(QStringLiteral("LabelMens"));
    m_labelMens->setWordWrap(true);
    m_labelStop = new QLabel(TextoParada, m_painelInferior);
    m_labelStop->setObjectName(QStringLiteral("LabelStop"));
    m_labelStop->setWordWrap(true);
    QFont negrito = m_labelStop->font();
    negrito.setBold(true);
    m_labelStop->setFont(negrito);
    QPalette vermelho = m_labelStop->palette();
    vermelho.setColor(QPalette::WindowText, QColor(170, 0, 0));
    m_labelStop->setPalette(vermelho);
    m_labelStop->hide();
    // Both texts share one cell of the layout; the code shows one and hides the other.
    inferior->addWidget(m_labelMens, 0, 2, 3, 1);
    inferior->addWidget(m_labelStop, 0, 2, 3, 1);
    inferior->setColumnStretch(2, 1);

    m_stop = std::make_unique<TBotaoGemeo>(m_painelInferior, QStringLiteral("BbStop"),
                                           QStringLiteral("Parar verificação"),
                                           QStringLiteral("Cancela a verificação de pendências."));
    m_posicionar = std::make_unique<TBotaoGemeo>(m_painelInferior, QStringLiteral("BbPosicionar"),
                                                 QStringLiteral("Posicionar"),
                                                 QStringLiteral("Localiza erros ou avisos na declaração."));
    m_relatorio = std::make_unique<TBotaoGemeo>(
        m_painelInferior, QStringLiteral("BbImprimir"), QStringLiteral("Relatório"),
        QStringLiteral("Visualiza a impressão da verificação de pendências."));
    inferior->addWidget(m_stop->pilha, 0, 3);
    inferior->addWidget(m_posicionar->pilha, 1, 3);
    inferior->addWidget(m_relatorio->pilha, 2, 3);
    connect(m_stop->botao, &QAbstractButton::clicked, this, [this] { BbStopClick(); });
    // The button and a double click on the grid lead to the same method, which checks for itself
    // whether locating is possible.
    connect(m_posicionar->botao, &QAbstractButton::clicked, this, [this] { DbgErrosEncontradosDblClick(); });
    connect(m_relatorio->botao, &QAbstractButton::clicked, this, [this] { BbImprimirClick(); });
    coluna->addWidget(m_painelInferior);

    m_painelAvisos = new QWidget(this);
    m_painelAvisos->setObjectName(QStringLiteral("PnAvisos"));
    auto *linhaAvisos = new QHBoxLayout(m_painelAvisos);
    linhaAvisos->setContentsMargins(0, 0, 0, 0);
    m_ckbAvisos = new QCheckBox(QStringLiteral("&Mostrar avisos"), m_painelAvisos);
    m_ckbAvisos->setObjectName(QStringLiteral("CkbAvisos"));
    m_ckbAvisos->setToolTip(QStringLiteral("Mostra os avisos durante a verificação de pendências"));
    m_ckbAvisos->setProperty("contextoAjuda", ContextoAvisos);
    linhaAvisos->addWidget(m_ckbAvisos);
    linhaAvisos->addStretch();
    coluna->addWidget(m_painelAvisos);
    m_espacador = new QWidget(this);
    m_espacador->setFixedHeight(5);
    coluna->addWidget(m_espacador);
}

// ExecutaVerificacao asks for the compact form when neither locating nor stopping is offered.
void TFrZelmVerifica::LayoutCompacto(bool compacto)
{
    m_painelAvisos->setVisible(!compacto);
    m_espacador->setVisible(!compacto);
    // Only the two counters stay in a wizard's short panel.
    m_lbVerificados->setVisible(!compacto);
    m_pnVerificados->setVisible(!compacto);
    // The report button stands beside the two counters of the short panel,
    // below the third row otherwise.
    auto *inferior = static_cast<QGridLayout *>(m_painelInferior->layout());
    // Taken out of the layout first, so that the button does not end up occupying its old cell and
    // the new one.
    inferior->removeWidget(m_relatorio->pilha);
    if (compacto)
        inferior->addWidget(m_relatorio->pilha, 0, 3, 2, 1, Qt::AlignBottom);
    else
        inferior->addWidget(m_relatorio->pilha, 2, 3);
    if (compacto) {
        m_painelInferior->setFixedHeight(AlturaCompacta);
    } else {
        // setFixedHeight sets both the minimum and the maximum, so both have to be released to let
        // the panel grow again.
        m_painelInferior->setMinimumHeight(0);
        m_painelInferior->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

// The one visible column is kept as wide as the viewport, so long texts are cut instead of
// scrolling sideways.
void TFrZelmVerifica::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    m_dbgErrosEncontrados->setColumnWidth(Descricao, m_dbgErrosEncontrados->viewport()->width());
}

// Swallows Esc while the grid has the focus; passed on, it could reach a parent QDialog and close
// it.
bool TFrZelmVerifica::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_dbgErrosEncontrados && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape)
        return true;
    return QWidget::eventFilter(objeto, evento);
}

// The description starts with two digits that tell the kind of row, and they count towards the 300
// characters: 298 are left for the text. The values must follow the order of the Coluna enum.
void TFrZelmVerifica::Acrescenta(const QString &descricao, const QString &aQuemPertence,
                                 const QString &quemEh, int gravidade, int objeto)
{
    m_lista.acrescenta({descricao.left(300), aQuemPertence, quemEh, gravidade, objeto});
}

// An unforced call within 50 ms of the last refresh does nothing, and its rows appear with a later
// one. With an invalid timer, as at the start of a run, the refresh goes ahead.
void TFrZelmVerifica::Mostra(bool forcar)
{
    if (!forcar && m_ultimaAtualizacao.isValid() && m_ultimaAtualizacao.elapsed() < PassoAtualizacaoMs)
        return;
    m_ultimaAtualizacao.restart();
    m_modelo->atualiza();
    if (!m_lista.vazia()) {
        // Selecting the row fires currentRowChanged, which calls AposRolagem. An empty list has no
        // row to select, so the other branch calls it directly.
        const QModelIndex atual = m_modelo->index(m_lista.posicao(), Descricao);
        m_dbgErrosEncontrados->setCurrentIndex(atual);
        m_dbgErrosEncontrados->scrollTo(atual);
    } else {
        AposRolagem();
    }
    AtualizaContadores();
    // User clicks are handled here, so m_interrompida or the list's current row may have changed
    // when this method returns.
    QCoreApplication::processEvents();
}

void TFrZelmVerifica::AtualizaContadores()
{
    m_panelNumErros->setText(QString::number(m_numErros));
    m_panelNumAvisos->setText(QString::number(m_numAvisos));
}

// Gives -1 for an empty list.
int TFrZelmVerifica::LinhaAtual() const
{
    return m_lista.vazia() ? -1 : m_lista.posicao();
}

void TFrZelmVerifica::SelecionaLinha(int linha)
{
    m_dbgErrosEncontrados->setCurrentIndex(m_modelo->index(linha, Descricao));
}

// Clears the last run, walks m_declaracoes and closes through encerra, also when an exception ends
// the walk. The count in verificados starts at zero and is passed on to each Verifica, so it runs
// across the declarations.
void TFrZelmVerifica::ExecutaVerificacao(int32_t &verificados)
{
    m_lista.limpa();
    m_modelo->atualiza();
    m_dbgErrosEncontrados->setToolTip(QString());

    verificados = 0;
    m_nomeDeclarante.clear();
    m_interrompida = false;
    m_concluida = false;
    m_limiteAvisosMostrado = false;
    m_linhaLocalizavel = false;
    // The last run may have left the error-limit message here, so the ordinary text is put back.
    m_labelStop->setText(TextoParada);
    m_labelStop->hide();
    m_labelMens->show();
    m_relatorio->Disponivel(true);
    if (m_podePosicionar)
        m_posicionar->Disponivel(false);
    else
        m_posicionar->Oculta();
    if (m_permiteParar)
        m_stop->Disponivel(false);
    else
        m_stop->Oculta();
    LayoutCompacto(!m_podePosicionar && !m_permiteParar);

    QCoreApplication::processEvents();
    // Override cursors are stacked, so this must be matched by exactly one restore, which encerra
    // does.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TZelm declaracao;
    TErros errosDeclaracao;
    // errosDeclaracao is declared after declaracao and so destroyed before it; encerra unhooks it
    // first, which leaves no pointer to a dead list.
    declaracao.SetErros(&errosDeclaracao);
    m_erros = std::make_unique<TErros>(true);
    m_numErros = 0;
    m_numAvisos = 0;
    AtualizaContadores();
    SetVerificados(0);
    // Makes the first unforced Mostra of the run go ahead at once.
    m_ultimaAtualizacao.invalidate();

    // Whatever ends the loop, the run closes the same way.
    const auto encerra = [&] {
        // An interrupted run leaves m_socioOstensivo as it was. This must be read before the
        // collections are released.
        if (!m_interrompida)
            m_socioOstensivo = declaracao.GetSocioOstensivo();
        declaracao.LiberaColecoes();
        declaracao.SetErros(nullptr);
        m_erros.reset();
        SetConcluida(true);
        QApplication::restoreOverrideCursor();
        // A current row without text would be an empty line in the grid and in the saved list, so
        // it is removed before both.
        if (!m_lista.vazia() && m_lista.campo(Descricao).texto().isEmpty())
            m_lista.exclui();
        Mostra(true);
        // Saved last, after the list has its final rows.
        GravaListaVerificacao(m_lista,
                              QDir(PastaPrograma::dados()).filePath(NomesArquivos::ListaVerificacao));
    };
    try {
        TColecaoZelm catalogo;
        int natureza = -1;
        for (const QString &entrada : std::as_const(m_declaracoes)) {
            // Tested before each declaration, so a stop requested during one keeps the next from
            // being opened.
            if (m_interrompida)
                break;
            m_erros->Limpa();
            declaracao.Limpa();
            declaracao.LiberaColecoes();
            // An entry is the four-digit year followed by twelve characters of the number:
            // "2010123456789012" gives "2010" and "123456789012".
            declaracao.SetAnoCalendarioTolerante(entrada.left(4));
            declaracao.GetContribuinte().SetBaseTolerante(entrada.mid(4, 12));
            // A declaration that cannot be opened is passed over: it gets no title and does not
            // count in the comparison of natures.
            if (!catalogo.AbreDeclaracao(declaracao))
                continue;
            // Puts the buttons in their running state, which makes the stop button available if
            // the host allows stopping.
            SetConcluida(false);
            const QString formatado = declaracao.GetContribuinte().GetNiFormatado();
            AdicionaTituloDeclaracao(formatado, declaracao.GetContribuinte().Nome().GetTexto(),
                                     declaracao.GetAnoCalendario());
            const int codigo =
                declaracao.GetNatureza() != nullptr ? declaracao.GetNatureza()->GetCodigo() : -1;
            // The first nature found becomes the reference. With codes 2, 2 and 5, the third
            // declaration gets the error; one without a nature counts as -1, which also differs
            // once a reference exists.
            if (natureza < 0)
                natureza = codigo;
            else if (codigo != natureza)
                AnotaErro(m_erros.get(),
                          EZelmError(TErro::CreateOrigem(MensagemNaturezaDivergente, QString(), TErro::Erro,
                                                         TErro::BotoesOk, 0, declaracao.GetChave(), formatado,
                                                         ObjetoNatureza)));
            TVerificaAnexosZelm anexos(declaracao);
            declaracao.Verifica(*m_erros, *this, verificados, anexos);
        }
    } catch (...) {
        // The run is closed before the exception travels on, so the wait cursor and the buttons do
        // not stay in their running state.
        encerra();
        throw;
    }
    encerra();
}

void TFrZelmVerifica::AdicionaTituloDeclaracao(const QString &niFormatado, const QString &nome,
                                               const QString &ano)
{
    EstadoProcesso::VerificacaoEmAndamento = true;
    // With several declarations, the first non-empty name is kept.
    if (m_nomeDeclarante.isEmpty())
        m_nomeDeclarante = nome;
    Acrescenta(QStringLiteral("08") + niFormatado + Cinco + nome + Cinco +
               QStringLiteral("Ano-calendário: ") + ano);
    Mostra(false);
}

// Unlike the declaration's title, this title and those below add their row without refreshing the
// grid; it shows at the next Mostra.
void TFrZelmVerifica::AdicionaTituloFundo(const QString &niFormatado, const QString &nome)
{
    Acrescenta(QStringLiteral("09") + niFormatado + Cinco + nome + Cinco +
               QStringLiteral("Fundos ou clubes de investimentos"));
}

// The two extra values fill the AQuemPertence and QuemEh columns, which the other titles here do
// not pass.
void TFrZelmVerifica::AdicionaTituloProcesso(const QString &numero, const QString &justica)
{
    Acrescenta(QStringLiteral("11") + numero + Cinco + QStringLiteral("Processo ") + justica,
               QStringLiteral("1"), QStringLiteral("2"));
}

void TFrZelmVerifica::AdicionaTituloExterior()
{
    Acrescenta(QStringLiteral("09Rendimentos pagos a residentes ou domiciliados no exterior"));
}

void TFrZelmVerifica::AdicionaTituloBeneficiario(const QString &nome)
{
    Acrescenta(QStringLiteral("10Beneficiário - ") + nome);
}

void TFrZelmVerifica::AdicionaTituloPlanoSaude(const QString &texto)
{
    Acrescenta(QStringLiteral("30") + texto +
               QStringLiteral("  Plano privado de assistência à saúde - coletivo empresarial"));
}

void TFrZelmVerifica::AdicionaTituloRra(const QString &texto)
{
    Acrescenta(QStringLiteral("11Rendimentos recebidos acumuladamente - ") + texto);
}

void TFrZelmVerifica::AdicionaSubtituloRra(const QString &texto)
{
    Acrescenta(QStringLiteral("13") + texto);
}

// The text goes in as given, with no two-digit code put before it. Empty text adds no row.
void TFrZelmVerifica::AdicionaLinha(const QString &texto)
{
    if (texto.isEmpty())
        return;
    Acrescenta(texto);
    Mostra(false);
}

// Counts the errors and warnings in the given list and copies those to be shown into the grid's
// list. Reaching the error limit ends the transfer at once, so the error that reaches it is
// counted but gets no row, and neither do the items after it.
void TFrZelmVerifica::TransfereErros(TErros &lista)
{
    for (qsizetype i = 0; i < lista.Count(); ++i) {
        const TErro &erro = lista.GetItem(i);
        const TErro::Tipo tipo = erro.TipoErro();
        bool listada = true;
        if (tipo == TErro::Erro) {
            ++m_numErros;
            m_panelNumErros->setText(QString::number(m_numErros));
            if (m_numErros >= TErros::LimiteErros()) {
                // The message replaces the ordinary text before BbStopClick makes the label
                // visible.
                m_labelStop->setText(
                    QStringLiteral("Verificação interrompida! Limite de %1 erros para uma declaração")
                        .arg(TErros::LimiteErros()));
                BbStopClick();
                return;
            }
        } else if (tipo == TErro::Aviso) {
            ++m_numAvisos;
            m_panelNumAvisos->setText(QString::number(m_numAvisos));
            // A warning is counted even when the check box keeps it out of the list, so the
            // counter can exceed the warnings shown.
            listada = MostraAvisos();
        }
        if (listada) {
            const uint8_t objeto = erro.Objeto();
            const bool responsavel = objeto >= PrimeiroObjetoResponsavel && objeto <= UltimoObjetoResponsavel;
            // The type's number, padded to two digits, becomes the row's code: a type of value 3
            // gives "03" before the message.
            Acrescenta(QStringLiteral("%1").arg(static_cast<int>(tipo), 2, 10, QLatin1Char('0')) +
                           erro.GetMensagem(),
                       responsavel ? QStringLiteral("1") : erro.AQuemPertence(), erro.QuemEh(), tipo, objeto);
        }
        // The count stays at the limit while errors follow one another, so without the flag the
        // notice would be added again for each of them.
        if (m_numAvisos == TErros::LimiteAvisos() && !m_limiteAvisosMostrado) {
            Acrescenta(QStringLiteral("08ATINGIDOS %1 AVISOS! AGORA SOMENTE ERROS SERÃO MOSTRADOS.")
                           .arg(TErros::LimiteAvisos()));
            m_limiteAvisosMostrado = true;
        }
    }
    Mostra(false);
}

// repaint draws at once, so the number advances even while no events are being processed.
void TFrZelmVerifica::SetVerificados(int32_t quantidade)
{
    m_pnVerificados->setText(QString::number(quantidade));
    m_pnVerificados->repaint();
}

// Mostra ends by processing events itself, so both branches let a click through. It is forced
// because the interval has already been tested here.
void TFrZelmVerifica::ProcessaMensagens()
{
    // Called every hundred items: the stop button is heard every time, the
    // grid and the counters are refreshed at their own pace.
    if (m_ultimaAtualizacao.isValid() && m_ultimaAtualizacao.elapsed() < PassoAtualizacaoMs)
        QCoreApplication::processEvents();
    else
        Mostra(true);
}

// Read anew for each warning, so a change made during the run applies from the next warning on.
bool TFrZelmVerifica::MostraAvisos() const
{
    return m_ckbAvisos->isChecked();
}

// The stop button is set first because the report button depends on it: a report is available
// whenever stopping is not. Where stopping is not offered its pair is hidden, so the report stays
// available during the run too.
void TFrZelmVerifica::AtualizaBotoes(bool encerrada)
{
    if (m_permiteParar)
        m_stop->Disponivel(!encerrada);
    m_relatorio->Disponivel(!m_stop->Ativo());
    if (m_podePosicionar)
        m_posicionar->Disponivel(encerrada && m_linhaLocalizavel);
}

void TFrZelmVerifica::SetConcluida(bool concluida)
{
    m_concluida = concluida;
    AtualizaBotoes(concluida);
    // A declaration's walk ended: everything it listed shows.
    if (concluida)
        Mostra(true);
}

// Passing false also puts the buttons back in their running state.
void TFrZelmVerifica::SetInterrompida(bool valor)
{
    m_interrompida = valor;
    AtualizaBotoes(valor);
}

void TFrZelmVerifica::LiberaTeclas()
{
    m_dbgErrosEncontrados->setEnabled(true);
}

// Does not end the run by itself: it raises the flag that the loop in ExecutaVerificacao tests,
// and shows the reason. TransfereErros calls it too, at the error limit.
void TFrZelmVerifica::BbStopClick()
{
    m_interrompida = true;
    m_labelStop->show();
    m_labelMens->hide();
    AtualizaBotoes(true);
    QCoreApplication::processEvents();
}

// Decides whether the current row can be located: it must be an error or a warning and have text.
// The position is tested before the fields are read, and the button also waits until nothing can
// be stopped any more.
void TFrZelmVerifica::AposRolagem()
{
    // The report works on the same list, so row changes while it is open leave the button alone.
    if (m_imprimindo)
        return;
    const bool achado = !m_lista.vazia() && m_lista.posicao() >= 0 &&
                        (m_lista.campo(Gravidade).inteiro() == TErro::Erro ||
                         m_lista.campo(Gravidade).inteiro() == TErro::Aviso) &&
                        !m_lista.campo(Descricao).texto().isEmpty();
    m_linhaLocalizavel = achado;
    if (m_podePosicionar)
        m_posicionar->Disponivel(achado && !m_stop->Ativo());
}

// Drops the two-digit code, so "01Nome" is shown as "Nome". The row becomes current on the press,
// before the click is reported, so m_linhaLocalizavel already refers to it.
void TFrZelmVerifica::AoClicarCelula(const QModelIndex &indice)
{
    m_dbgErrosEncontrados->setToolTip(m_linhaLocalizavel ? indice.data().toString().mid(2) : QString());
}

void TFrZelmVerifica::DbgErrosEncontradosDblClick()
{
    QWidget *host = window();
    // When the sheet is itself the top window there is no host to put away, so nothing is located.
    if (m_semNavegacao || m_stop->Ativo() || host == this || !m_podePosicionar || !m_linhaLocalizavel ||
        !m_posicionar->Ativo() || !m_aoPosicionar)
        return;
    // Copied before the events below are processed, since those could move the list to another
    // row.
    const QString aQuemPertence = m_lista.campo(AQuemPertence).texto();
    const QString quemEh = m_lista.campo(QuemEh).texto();
    const auto objeto = static_cast<uint8_t>(m_lista.campo(Objeto).inteiro());
    // Out of the sheet's way also where no window manager iconifies a window
    // kept on top; the pending-items command shows it again.
    host->showMinimized();
    host->hide();
    QCoreApplication::processEvents();
    m_aoPosicionar(aQuemPertence, quemEh, objeto);
}

void TFrZelmVerifica::BbImprimirClick()
{
    if (m_imprimindo)
        return;
    m_imprimindo = true;
    // Clears the flag on every way out, the early return and exceptions included; otherwise the
    // report could not be opened again and AposRolagem would stay switched off.
    struct TReata
    {
        bool &imprimindo;
        ~TReata() { imprimindo = false; }
    } reata{m_imprimindo};
    const TImpressorasVerificacao &atuais = impressoras();
    // The replacement function is used if one was set, otherwise the system's default printer.
    const QString padrao = atuais.padrao ? atuais.padrao() : ImpressoraPadrao();
    // Without a default printer no report is made. An unavailable printer, tested below, only
    // brings a warning, and the report opens all the same.
    if (padrao.isEmpty()) {
        // Shown plainly: the error display stays silent while the
        // pending-items window, which asked for the print, is open.
        MostraMensagem(TErro::FormataMensagem(MensagemSemImpressora, QString()), TErro::Informacao,
                       TErro::BotoesOk, 0);
        return;
    }
    if (atuais.indisponivel ? atuais.indisponivel() : ImpressoraIndisponivel())
        MostraMensagem(TErro::FormataMensagem(MensagemImpressoraIndisponivel, QString()), TErro::Aviso,
                       TErro::BotoesOk, 0);
    ExecutaFormRelPendencias(m_visualizar, m_lista, *this);
}
