/*
 * Holds the sheets of a declaration on a stack of scrolling pages and passes tree codes, field
 * positions and closing checks on to the sheet concerned. The pages exist from the constructor;
 * the sheets are made at the first Folhas() call. SetDeclaracao comes before Inicia, which hands
 * the stored declaration on, and Encerra undoes the start. m_fundos, m_processos and m_comprovante
 * tell which optional sheets are open, and the page's enabled state goes along with them.
 * MudaPagina is the checked way to another page, AtivaPagina the unchecked one.
 */
#include "editing/FrDeclaracao.h"

#include "domain/declaracao/Naturezas.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/valores/Ni.h"
#include "editing/TransicoesFoco.h"
#include "shell/controles/CoresZelm.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/EditControleAtivo.h"
#include "store/Colecao.h"
#include "store/Consulta.h"
#include "store/fb/Transacao.h"

#include <QApplication>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
using P = TPaginaDeclaracao;
using Q = TQuadroBeneficiarios;

// The pages in their order on the frame.
constexpr P Ordem[] = {P::TsInformacoes, P::tsResponsavel,   P::TsBeneficiariosZelm, P::TsFundos,
                       P::TsAdvogado,    P::TsResumo,        P::TsComprovante,       P::tsRemessa,
                       P::tsPlanoSaude,  P::tsRraDeclarante, P::tsRraJustica};
// Read by position together with Ordem, so a page added or moved there needs its title at the same
// place here.
const char *const Titulos[] = {"&Informações",
                               "Responsável",
                               "&Beneficiários",
                               "F&undos ou Clubes",
                               "&Just Trab./Fed.",
                               "&Resumo",
                               "&Comprovante de Rendimentos",
                               "Remessa",
                               "PlanoSaude",
                               "RraDeclarante",
                               "RraJustica"};

constexpr int32_t ContextoPaginas = 12000;
constexpr int LimiteComprovanteSemPergunta = 50000;
constexpr int32_t EstiloPergunta = 36;
constexpr int32_t RespostaSim = 6;
constexpr uint16_t MensagemNatureza = 10;
constexpr int TipoFonte = 1;
constexpr int TipoDeclarante = 0;

// The enum value, used as index of m_paginas, m_titulos and m_abas. The stack goes by the position
// in Ordem instead, so the two numbers must not be mixed.
size_t indice(P pagina)
{
    return static_cast<size_t>(pagina);
}

size_t indice(Q quadro)
{
    return static_cast<size_t>(quadro);
}

size_t indice(TJanelaAnexo janela)
{
    return static_cast<size_t>(janela);
}

bool entre(int32_t codigo, int32_t primeiro, int32_t ultimo)
{
    return codigo >= primeiro && codigo <= ultimo;
}

void pinta(QWidget *widget)
{
    widget->setAutoFillBackground(true);
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, CoresZelm::Janela);
    widget->setPalette(paleta);
}
} // namespace

TFrDeclaracao::TFrDeclaracao(QWidget *pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FrDeclaracao"));
    pinta(this);
    CriaPaginas();
    // Started only with a declaration.
    setEnabled(false);
    setVisible(false);
}

TFrDeclaracao::~TFrDeclaracao()
{
    // The sheets go with the frame, their declaration maybe already gone.
    TTransicoesFoco::Instancia().Retira(this);
}

void TFrDeclaracao::CriaPaginas()
{
    auto *disposicao = new QVBoxLayout(this);
    disposicao->setContentsMargins(0, 0, 0, 0);
    m_pgDeclaracao = new QStackedWidget(this);
    m_pgDeclaracao->setObjectName(QStringLiteral("PgDeclaracao"));
    disposicao->addWidget(m_pgDeclaracao);
    for (size_t i = 0; i < std::size(Ordem); ++i) {
        // A page wider or taller than what the tree leaves of the window
        // scrolls, so that no page holds the splitter.
        auto *rolagem = new QScrollArea(m_pgDeclaracao);
        rolagem->setFrameShape(QFrame::NoFrame);
        // A click on a page's blank space or on a button that takes no focus
        // leaves the focus in its field: were the area to take it, the field
        // would be left and its part of the sheet checked and stored.
        rolagem->setFocusPolicy(Qt::NoFocus);
        // Lets the page fill the area when there is room; the scroll bars come only when the
        // page's minimum size does not fit.
        rolagem->setWidgetResizable(true);
        pinta(rolagem->viewport());
        auto *pagina = new QWidget(rolagem);
        pagina->setObjectName(NomePagina(Ordem[i]));
        pinta(pagina);
        auto *coluna = new QVBoxLayout(pagina);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(0);
        rolagem->setWidget(pagina);
        // Added in the order of Ordem, so stack index i is the page Ordem[i]; PaginaAtiva and
        // AtivaPagina convert by this.
        m_pgDeclaracao->addWidget(rolagem);
        m_paginas.at(indice(Ordem[i])) = pagina;
        m_titulos.at(indice(Ordem[i])) = QString::fromUtf8(Titulos[i]);
        m_abas.at(indice(Ordem[i])) = Ordem[i] != P::TsComprovante;
    }
    // These three stay disabled until MostraFundos, MostraProcessos or MostraComprovante enables
    // them, and a disabled page is how those methods know that the sheet has still to be started.
    for (const P pagina : {P::TsFundos, P::TsAdvogado, P::TsComprovante})
        Pagina(pagina)->setEnabled(false);
}

TFrDeclaracao::TFolhas &TFrDeclaracao::Folhas()
{
    if (!m_folhas)
        CriaFolhas();
    return *m_folhas;
}

void TFrDeclaracao::CriaFolhas()
{
    // Stored before the makers run, so a Folhas() call from inside one of them gets this table,
    // partly filled, and does not start a second creation.
    m_folhas = std::make_unique<TFolhas>();
    TFolhas &folhas = *m_folhas;
    const auto coloca = [this](P pagina, QWidget *folha) { Pagina(pagina)->layout()->addWidget(folha); };

    TFabricasFolhas &fabricas = FabricasFolhas();
    folhas.informacoes = fabricas.Informacoes(Pagina(P::TsInformacoes));
    coloca(P::TsInformacoes, folhas.informacoes->Widget());
    TTransicoesFoco::Instancia().Registra(folhas.informacoes->Widget(), [this] { EntrouInformacoes(); }, {});

    const std::pair<Q, P> quadros[] = {{Q::FrBeneficiariosZelm, P::TsBeneficiariosZelm},
                                       {Q::FrBeneficiariosAnexo, P::TsFundos},
                                       {Q::FrBeneficiariosAdv, P::TsAdvogado}};
    for (const auto &[quadro, pagina] : quadros) {
        folhas.beneficiarios.at(indice(quadro)) = fabricas.Beneficiarios(Pagina(pagina), quadro);
        IQuadroBeneficiarios *folha = folhas.beneficiarios.at(indice(quadro)).get();
        coloca(pagina, folha->Widget());
        // The sheet's address is copied into the callback, as the loop's own variables end with
        // each turn; the sheet itself lives on in m_folhas.
        TTransicoesFoco::Instancia().Registra(folha->Widget(), [folha] { folha->FrameEnter(); }, {});
    }

    auto *pnEspaco = new QWidget(Pagina(P::TsResumo));
    pnEspaco->setObjectName(QStringLiteral("PnEspaco"));
    pnEspaco->setFixedHeight(6);
    coloca(P::TsResumo, pnEspaco);
    folhas.resumo = fabricas.Resumo(Pagina(P::TsResumo));
    coloca(P::TsResumo, folhas.resumo->Widget());
    IQuadroResumo *resumo = folhas.resumo.get();
    TTransicoesFoco::Instancia().Registra(resumo->Widget(), [resumo] { resumo->FrameEnter(); }, {});

    folhas.comprovante = fabricas.Comprovante(Pagina(P::TsComprovante));
    coloca(P::TsComprovante, folhas.comprovante->Widget());

    const std::pair<TJanelaAnexo, P> anexos[] = {{TJanelaAnexo::Remessa, P::tsRemessa},
                                                 {TJanelaAnexo::PlanoSaude, P::tsPlanoSaude},
                                                 {TJanelaAnexo::RraDeclarante, P::tsRraDeclarante},
                                                 {TJanelaAnexo::RraJustica, P::tsRraJustica}};
    for (const auto &[janela, pagina] : anexos) {
        folhas.anexos.at(indice(janela)) = fabricas.Anexo(Pagina(pagina), janela);
        coloca(pagina, folhas.anexos.at(indice(janela))->Widget());
        pinta(folhas.anexos.at(indice(janela))->Widget());
    }
}

QWidget *TFrDeclaracao::Pagina(P pagina) const
{
    return m_paginas.at(indice(pagina));
}

IQuadroBeneficiarios &TFrDeclaracao::Beneficiarios(Q quadro)
{
    return *Folhas().beneficiarios.at(indice(quadro));
}

bool TFrDeclaracao::PaginaHabilitada(P pagina) const
{
    // Asked relative to the stack, so the frame's own disabled state, as before its start and
    // after Encerra, does not count; plain isEnabled() would then be false for each page.
    return Pagina(pagina)->isEnabledTo(m_pgDeclaracao);
}

bool TFrDeclaracao::AbaVisivel(P pagina) const
{
    return m_abas.at(indice(pagina));
}

QString TFrDeclaracao::TituloPagina(P pagina) const
{
    return m_titulos.at(indice(pagina));
}

void TFrDeclaracao::SetDeclaracao(TZelm *declaracao)
{
    // The annex windows are not told here: they get the declaration from Inicia, through
    // Inicializa.
    m_declaracao = declaracao;
    Folhas().informacoes->SetDeclaracao(declaracao);
    for (const auto &quadro : Folhas().beneficiarios)
        quadro->SetDeclaracao(declaracao);
    Folhas().comprovante->SetDeclaracao(declaracao);
    Folhas().resumo->SetDeclaracao(declaracao);
}

void TFrDeclaracao::SetColecao(TColecaoZelm *colecao)
{
    m_colecao = colecao;
    Folhas().informacoes->SetColecao(colecao);
}

void TFrDeclaracao::SetSincronizarComprovante(bool sincronizar)
{
    for (const auto &quadro : Folhas().beneficiarios)
        quadro->SetSincronizarComprovante(sincronizar);
}

void TFrDeclaracao::Inicia(const TPosicionarCampoEvent &posicionarCampo, QWidget *)
{
    // Stored first, because the sheets started below and later in MostraFundos and MostraProcessos
    // are given it.
    m_posicionarCampo = posicionarCampo;
    AtivaPagina(P::TsInformacoes);
    m_contextoAjuda = ContextoPaginas;
    // Closing drops the page's declaration so that no check runs on emptied
    // fields; starting again binds the frame's own.
    Folhas().informacoes->SetDeclaracao(m_declaracao);
    Folhas().informacoes->Inicia(this);
    // MostraComprovante starts the sheet as it enables the page, so an enabled page means a
    // started sheet and is passed over here.
    if (m_comprovante && !PaginaHabilitada(P::TsComprovante))
        Folhas().comprovante->Inicia();
    Beneficiarios(Q::FrBeneficiariosZelm).Inicia(TipoDeclarante, m_posicionarCampo);
    if (m_fundos && !PaginaHabilitada(P::TsFundos))
        Beneficiarios(Q::FrBeneficiariosAnexo).Inicia(TipoFonte, m_posicionarCampo);
    if (m_processos)
        Beneficiarios(Q::FrBeneficiariosAdv).Inicia(TipoFonte, m_posicionarCampo);
    Folhas().resumo->Inicia();
    for (const auto &anexo : Folhas().anexos)
        anexo->Inicializa(m_declaracao);
    // Serves the totals query in MostraComprovantes, which goes without totals when this is null.
    m_qryDeclaracao = std::make_unique<Transacao>(*TColecao::ObtemBancoDeclaracao());
}

void TFrDeclaracao::Encerra()
{
    Folhas().informacoes->Encerra();
    Beneficiarios(Q::FrBeneficiariosZelm).Encerra();
    Folhas().resumo->Encerra();
    // Each of the three calls closes its sheet if it was open, drops its tab mark, disables its
    // page and returns to the first page, so the next showing starts the sheet again.
    MostraFundos(false);
    MostraProcessos(false);
    MostraComprovante(false);
    // No window keeps a closed declaration.
    for (const auto &anexo : Folhas().anexos)
        anexo->Inicializa(nullptr);
    setVisible(false);
    setEnabled(false);
    m_qryDeclaracao.reset();
}

// Showing twice starts the sheet once, because the second call finds the page enabled. Hiding
// closes the sheet only if m_fundos says it was open, but in either case leaves the first page
// active and this one disabled.
void TFrDeclaracao::MostraFundos(bool mostra)
{
    IQuadroBeneficiarios &fundos = Beneficiarios(Q::FrBeneficiariosAnexo);
    if (mostra) {
        if (!PaginaHabilitada(P::TsFundos)) {
            Pagina(P::TsFundos)->setEnabled(true);
            m_abas.at(indice(P::TsFundos)) = true;
            fundos.Inicia(TipoFonte, m_posicionarCampo);
        }
    } else {
        // Another page is brought up first, so the page about to be disabled is not the one in
        // view.
        AtivaPagina(P::TsInformacoes);
        if (m_fundos)
            fundos.Encerra();
        m_abas.at(indice(P::TsFundos)) = false;
        Pagina(P::TsFundos)->setEnabled(false);
    }
    Folhas().resumo->SetComFundos(mostra);
    // Set last, because the test above needs the value from before the call.
    m_fundos = mostra;
}

void TFrDeclaracao::MostraProcessos(bool mostra)
{
    IQuadroBeneficiarios &processos = Beneficiarios(Q::FrBeneficiariosAdv);
    if (mostra) {
        if (!PaginaHabilitada(P::TsAdvogado)) {
            // Compared as text, which orders four-digit years rightly: "2004" is below "2005",
            // while "2005" itself takes the newer title.
            const bool antigo =
                m_declaracao != nullptr && m_declaracao->GetAnoCalendario() < QStringLiteral("2005");
            m_titulos.at(indice(P::TsAdvogado)) =
                antigo ? QStringLiteral("&Justiça do Trabalho") : QStringLiteral("&Just. Trab./Fed");
            Pagina(P::TsAdvogado)->setEnabled(true);
            m_abas.at(indice(P::TsAdvogado)) = true;
            processos.Inicia(TipoFonte, m_posicionarCampo);
        }
    } else {
        AtivaPagina(P::TsInformacoes);
        if (m_processos)
            processos.Encerra();
        m_abas.at(indice(P::TsAdvogado)) = false;
        Pagina(P::TsAdvogado)->setEnabled(false);
    }
    Folhas().resumo->SetComProcessos(mostra);
    m_processos = mostra;
}

void TFrDeclaracao::MostraComprovante(bool mostra)
{
    // Unlike the two methods above, showing sets no mark in m_abas, so SelecionaPaginaAnterior
    // passes over this page; tree codes 700 to 707 lead to it.
    if (mostra) {
        if (!PaginaHabilitada(P::TsComprovante)) {
            Pagina(P::TsComprovante)->setEnabled(true);
            Folhas().comprovante->Inicia();
        }
    } else {
        AtivaPagina(P::TsInformacoes);
        if (m_comprovante)
            Folhas().comprovante->Encerra();
        m_abas.at(indice(P::TsComprovante)) = false;
        Pagina(P::TsComprovante)->setEnabled(false);
    }
    m_comprovante = mostra;
}

void TFrDeclaracao::OcultaAbas()
{
    // Only the marks go: the pages stay enabled, and MudaPagina, which does not look at m_abas,
    // can still open them.
    m_abas.fill(false);
    AtivaPagina(P::TsInformacoes);
}

void TFrDeclaracao::LigaEventosArvore(const TEventosArvore &eventos)
{
    for (const auto &quadro : Folhas().beneficiarios)
        quadro->LigaEventosArvore(eventos);
}

P TFrDeclaracao::PaginaAtiva() const
{
    return Ordem[m_pgDeclaracao->currentIndex()];
}

// Turns the stack with no check, no summary refresh and no call of m_aoMudarPagina; MudaPagina
// adds these.
void TFrDeclaracao::AtivaPagina(P pagina)
{
    const auto posicao = std::find(std::begin(Ordem), std::end(Ordem), pagina) - std::begin(Ordem);
    m_pgDeclaracao->setCurrentIndex(static_cast<int>(posicao));
}

bool TFrDeclaracao::MudaPagina(P pagina)
{
    // Being there already is a success without check or notice, so callers go on to show their
    // item.
    if (pagina == PaginaAtiva())
        return true;
    // A declarant with a CNPJ cannot leave the first page while its nature is missing or has an
    // empty description. Leaving another page is not tested here.
    if (PaginaAtiva() == P::TsInformacoes && m_declaracao != nullptr &&
        TNi::TipoNiPorTamanho(m_declaracao->GetContribuinte().GetNi()) == tniCnpj &&
        (m_declaracao->GetNatureza() == nullptr || m_declaracao->GetNatureza()->GetDescricao().isEmpty())) {
        TErro::ExibeMensagem(TErro::FormataMensagem(MensagemNatureza, QString()), TErro::Informacao,
                             TErro::BotoesOk, 0);
        return false;
    }
    AtivaPagina(pagina);
    // The summary is read anew on every visit, whatever holds the focus.
    if (pagina == P::TsResumo)
        Folhas().resumo->FrameEnter();
    if (m_aoMudarPagina)
        m_aoMudarPagina();
    return true;
}

void TFrDeclaracao::SelecionaPagina(P pagina)
{
    MudaPagina(pagina);
}

void TFrDeclaracao::SelecionaPaginaAnterior()
{
    // Stops at the first marked page going back, even if MudaPagina refuses it. From the summary
    // at index 5, with funds (3) and processes (4) unmarked, it goes to the beneficiaries at 2.
    for (int i = m_pgDeclaracao->currentIndex() - 1; i >= 0; --i)
        if (m_abas.at(indice(Ordem[i]))) {
            MudaPagina(Ordem[i]);
            return;
        }
}

QWidget *TFrDeclaracao::Controle(const QWidget *quadro, const char *nome) const
{
    return quadro->findChild<QWidget *>(QString::fromLatin1(nome));
}

void TFrDeclaracao::FocaSePuder(QWidget *widget) const
{
    // isVisible() is false while the page or another parent is hidden, so the page has to be
    // changed first; otherwise the focus stays where it was.
    if (widget != nullptr && widget->isVisible() && widget->isEnabled() &&
        widget->focusPolicy() != Qt::NoFocus)
        widget->setFocus();
}

bool TFrDeclaracao::Foca(const QString &quadro, const QString &pagina, const QString &controle)
{
    // Goes by object names: the frame, then an inner page of it to bring up, then the control.
    // False means the focus was not moved, though an inner page may have been turned by then.
    auto *dono = findChild<QWidget *>(quadro);
    if (dono == nullptr)
        return false;
    if (!pagina.isEmpty()) {
        if (auto *interna = dono->findChild<QWidget *>(pagina)) {
            if (auto *abas = qobject_cast<QStackedWidget *>(interna->parentWidget()))
                abas->setCurrentWidget(interna);
            // A QTabWidget keeps its pages in a stack of its own, so it is the page's grandparent;
            // going through it selects the tab too.
            if (auto *abas = interna->parentWidget() != nullptr
                                 ? qobject_cast<QTabWidget *>(interna->parentWidget()->parentWidget())
                                 : nullptr)
                abas->setCurrentWidget(interna);
        }
    }
    // findChild does not consider dono itself, hence the separate test for a controle that names
    // it. Visibility is tested only after the inner page was brought up, as its controls are
    // hidden before.
    QWidget *alvo = dono->objectName() == controle ? dono : dono->findChild<QWidget *>(controle);
    if (alvo == nullptr || !alvo->isVisible() || !alvo->isEnabled() || alvo->focusPolicy() == Qt::NoFocus)
        return false;
    alvo->setFocus();
    return true;
}

QString TFrDeclaracao::ControleAtivo() const
{
    const QWidget *foco = QApplication::focusWidget();
    return foco != nullptr && isAncestorOf(foco) ? foco->objectName() : QString();
}

// Maps a tree code to a page and to a sheet or field on it. The page is changed first, and a
// refusal by MudaPagina leaves the item unshown. Codes outside the ranges below change only
// m_fichaAtual.
void TFrDeclaracao::MostraFicha(int32_t codigo)
{
    m_fichaAtual = codigo;
    IQuadroBeneficiarios &declarante = Beneficiarios(Q::FrBeneficiariosZelm);
    IQuadroBeneficiarios &fundos = Beneficiarios(Q::FrBeneficiariosAnexo);
    IQuadroBeneficiarios &processos = Beneficiarios(Q::FrBeneficiariosAdv);
    const auto vazio = [this](const IQuadroBeneficiarios &quadro, const char *nome) {
        const QWidget *edit = Controle(const_cast<IQuadroBeneficiarios &>(quadro).Widget(), nome);
        // Read as a property, so any widget with a text property will do. A missing widget or
        // property counts as empty, as does text made only of blanks.
        const QVariant texto = edit != nullptr ? edit->property("text") : QVariant();
        return !texto.isValid() || texto.toString().trimmed().isEmpty();
    };
    if (codigo == 100 || codigo == 101) {
        if (MudaPagina(P::TsInformacoes))
            FocaSePuder(Controle(Folhas().informacoes->Widget(), "DeNome"));
    } else if (codigo == 102) {
        MudaPagina(P::tsResponsavel);
    } else if (codigo == 150 || codigo == 450) {
        if (!MudaPagina(codigo == 150 ? P::tsRraDeclarante : P::tsRraJustica))
            return;
        // The declarant's beneficiary sheet is given the code too, although its page is not the
        // one shown.
        declarante.MostraFicha(codigo);
        Folhas()
            .anexos.at(indice(codigo == 150 ? TJanelaAnexo::RraDeclarante : TJanelaAnexo::RraJustica))
            ->Mostra(codigo);
    } else if (entre(codigo, 201, 206)) {
        if (!MudaPagina(P::TsBeneficiariosZelm))
            return;
        if (codigo == 205)
            FocaSePuder(Controle(declarante.Widget(), "DeCpfCnpjBenef"));
        else
            declarante.MostraFicha(codigo);
    } else if (entre(codigo, 300, 306)) {
        if (!MudaPagina(P::TsFundos))
            return;
        // 305 depends on the fund: with DeCnpjFundo blank the focus goes there, with it filled to
        // DeCpfCnpjBenef. The processes below follow the same pattern with 405 and DeNrProcesso.
        if (codigo == 300 || (codigo == 305 && vazio(fundos, "DeCnpjFundo")))
            FocaSePuder(Controle(fundos.Widget(), "DeCnpjFundo"));
        else if (codigo == 305)
            FocaSePuder(Controle(fundos.Widget(), "DeCpfCnpjBenef"));
        else
            fundos.MostraFicha(codigo);
    } else if (entre(codigo, 400, 406) && codigo != 404) {
        // 404 is kept out of this range and no later branch takes it, so it opens nothing.
        if (!MudaPagina(P::TsAdvogado))
            return;
        if (codigo == 400 || (codigo == 405 && vazio(processos, "DeNrProcesso")))
            FocaSePuder(Controle(processos.Widget(), "DeNrProcesso"));
        else if (codigo == 405)
            FocaSePuder(Controle(processos.Widget(), "DeCpfCnpjBenef"));
        else
            processos.MostraFicha(codigo);
    } else if (entre(codigo, 600, 602)) {
        if (MudaPagina(P::tsRemessa))
            Folhas().anexos.at(indice(TJanelaAnexo::Remessa))->Mostra(codigo);
    } else if (entre(codigo, 700, 707)) {
        MostraComprovantes(codigo);
    } else if (codigo == 800 || codigo == 801) {
        if (MudaPagina(P::tsPlanoSaude))
            Folhas().anexos.at(indice(TJanelaAnexo::PlanoSaude))->Mostra(codigo);
    }
}

void TFrDeclaracao::MostraComprovantes(int32_t codigo)
{
    if (!MudaPagina(P::TsComprovante))
        return;
    FocaSePuder(Folhas().comprovante->Widget());
    int64_t total = 0;
    // Before Inicia and after Encerra there is no transaction; the total then stays 0 and no
    // question is asked.
    if (m_qryDeclaracao) {
        Consulta consulta;
        consulta.defineTransacao(m_qryDeclaracao.get());
        consulta.defineSql(QStringLiteral("select sum(tot_benef) as total from resumos"));
        consulta.abre();
        total = consulta.campo(QStringLiteral("total")).inteiro64();
        consulta.fecha();
        consulta.defineSql(QStringLiteral("select rt.rradec, rt.rrajus from rra_item_total rt"));
        consulta.abre();
        total += consulta.campo(QStringLiteral("rradec")).inteiro64() +
                 consulta.campo(QStringLiteral("rrajus")).inteiro64();
        consulta.fecha();
        m_qryDeclaracao->confirma();
    }
    bool geracao = true;
    // Beneficiaries and both RRA kinds count together: 30000 + 15000 + 6000 = 51000 brings up the
    // question, while exactly 50000 does not. An answer other than yes only withholds the
    // permission; the calls below still run.
    if (total > LimiteComprovanteSemPergunta)
        geracao =
            TFormMessageZelm::Mostra(QStringLiteral("A geração de comprovante pode demorar vários minutos. "
                                                    "Deseja continuar?"),
                                     QStringLiteral("Geração de Comprovante"), EstiloPergunta) == RespostaSim;
    Folhas().comprovante->SetGeracao(geracao);
    Folhas().comprovante->Atualiza();
    Folhas().comprovante->SetEntradaArvore(true);
    Folhas().comprovante->Reposiciona();
    Folhas().comprovante->MostraNo(codigo);
    if (IArvoreNavegacao *arvore = IArvoreNavegacao::ArvoreRegistrada())
        Beneficiarios(Q::FrBeneficiariosZelm)
            .DefineDescricao(arvore->SelecionaFicha(static_cast<int16_t>(codigo)));
}

void TFrDeclaracao::EntrouInformacoes()
{
    // Called when the focus enters the sheet, as registered in CriaFolhas. Selects node 101 in the
    // tree and puts the text it returns in the header panel; with no tree registered nothing
    // changes.
    if (IArvoreNavegacao *arvore = IArvoreNavegacao::ArvoreRegistrada())
        Beneficiarios(Q::FrBeneficiariosZelm).DefineDescricao(arvore->SelecionaFicha(101));
}

IFolhaEmMao *TFrDeclaracao::Folha(P pagina)
{
    // Gives the sheet that holds the page's record, or null where nothing has to be confirmed. The
    // optional sheets count only while their flag is set, so a closed one is not asked.
    switch (pagina) {
    case P::TsInformacoes:
        return Folhas().informacoes.get();
    case P::TsBeneficiariosZelm:
        return &Beneficiarios(Q::FrBeneficiariosZelm);
    case P::TsFundos:
        return m_fundos ? &Beneficiarios(Q::FrBeneficiariosAnexo) : nullptr;
    case P::TsAdvogado:
        return m_processos ? &Beneficiarios(Q::FrBeneficiariosAdv) : nullptr;
    case P::TsComprovante:
        return m_comprovante ? Folhas().comprovante.get() : nullptr;
    case P::tsRemessa:
        return Folhas().anexos.at(indice(TJanelaAnexo::Remessa)).get();
    case P::tsPlanoSaude:
        return Folhas().anexos.at(indice(TJanelaAnexo::PlanoSaude)).get();
    case P::tsRraDeclarante:
        return Folhas().anexos.at(indice(TJanelaAnexo::RraDeclarante)).get();
    case P::tsRraJustica:
        return Folhas().anexos.at(indice(TJanelaAnexo::RraJustica)).get();
    case P::tsResponsavel:
    case P::TsResumo:
        break;
    }
    return nullptr;
}

bool TFrDeclaracao::ConfirmaFolhaAtual()
{
    IFolhaEmMao *folha = Folha(PaginaAtiva());
    return folha == nullptr || folha->ConfirmaEdicao();
}

void TFrDeclaracao::MostraPaginaDoFoco()
{
    QWidget *foco = QApplication::focusWidget();
    if (foco == nullptr || !isAncestorOf(foco) || m_pgDeclaracao->currentWidget()->isAncestorOf(foco))
        return;
    // The tree's node of each page, in the pages' order.
    constexpr int16_t Fichas[] = {101, 102, 201, 300, 400, 0, 700, 600, 800, 150, 450};
    // Ordem and Fichas are read by the same i. The summary has 0 in Fichas and so selects no node.
    for (size_t i = 0; i < std::size(Ordem); ++i)
        if (Pagina(Ordem[i])->isAncestorOf(foco)) {
            AtivaPagina(Ordem[i]);
            if (IArvoreNavegacao *arvore = IArvoreNavegacao::ArvoreRegistrada();
                arvore != nullptr && Fichas[i] > 0)
                arvore->SelecionaFicha(Fichas[i]);
            // Given back last, because turning the page and selecting the node may have moved the
            // focus off the field.
            foco->setFocus(Qt::OtherFocusReason);
            return;
        }
}

bool TFrDeclaracao::ConfirmaEdicao()
{
    const bool confirmado = ConfirmaFolhas();
    // A sheet that refuses leaves the focus on the field concerned, which may be on a page out of
    // view; that page is brought up so the user sees the field.
    if (!confirmado)
        MostraPaginaDoFoco();
    return confirmado;
}

bool TFrDeclaracao::ConfirmaFolhas()
{
    // The field in hand is asked before the sheets are. The chain stops at the first refusal, so
    // later sheets are not asked and cannot add messages of their own.
    if (!ConfirmaEdicaoControleAtivo(window()))
        return false;
    if (!Folhas().informacoes->ConfirmaEdicao())
        return false;
    // A statement's memo past its limits (a stored text longer than typing
    // allows) is refused here, once, not by the leave checks that closing
    // the sheets would start one after another.
    if (m_comprovante && !Folhas().comprovante->ConfirmaEdicao())
        return false;
    // The declarant's RRA window is tested whichever sheets are open, the courts' only while
    // m_processos is set.
    if (!Folhas().anexos.at(indice(TJanelaAnexo::RraDeclarante))->Inicializado())
        return false;
    if (!Beneficiarios(Q::FrBeneficiariosZelm).ConfirmaEdicao())
        return false;
    if (m_fundos && !Beneficiarios(Q::FrBeneficiariosAnexo).ConfirmaEdicao())
        return false;
    if (m_processos && (!Beneficiarios(Q::FrBeneficiariosAdv).ConfirmaEdicao() ||
                        !Folhas().anexos.at(indice(TJanelaAnexo::RraJustica))->Inicializado()))
        return false;
    for (const auto &anexo : Folhas().anexos)
        if (!anexo->ConfirmaEdicao())
            return false;
    return true;
}

bool TFrDeclaracao::ConfirmaEdicaoBeneficiarios(Q quadro)
{
    return Beneficiarios(quadro).ConfirmaEdicao();
}

bool TFrDeclaracao::ConfirmaEdicaoComprovante()
{
    return Folhas().comprovante->ConfirmaEdicao();
}

bool TFrDeclaracao::TemColecaoAnexos(Q quadro) const
{
    // Goes to m_folhas directly, because a const method cannot call Folhas() to make the sheets;
    // until they exist the answer is false.
    return m_folhas && m_folhas->beneficiarios.at(indice(quadro))->TemColecaoAnexos();
}

int TFrDeclaracao::TipoDoAnexo(Q quadro, int id)
{
    return Beneficiarios(quadro).TipoDoAnexo(id);
}

void TFrDeclaracao::PosicionarAnexo(Q quadro, const QString &valor, int tipo)
{
    Beneficiarios(quadro).PosicionarAnexo(valor, tipo);
}

void TFrDeclaracao::PosicionarBeneficiario(Q quadro, const QString &valor)
{
    Beneficiarios(quadro).PosicionarBeneficiario(valor);
}

void TFrDeclaracao::RefazTelaDependeCodigo(Q quadro)
{
    Beneficiarios(quadro).RefazTelaDependeCodigo();
}

void TFrDeclaracao::FrameEnter(Q quadro)
{
    Beneficiarios(quadro).FrameEnter();
}

void TFrDeclaracao::DefineDescricao(Q quadro, const QString &descricao)
{
    Beneficiarios(quadro).DefineDescricao(descricao);
}

void TFrDeclaracao::PosicionarBeneficiarioComprovante(const QString &valor)
{
    Folhas().comprovante->PosicionarBeneficiario(valor);
}

bool TFrDeclaracao::NomeComprovantePodeFocar() const
{
    return m_folhas && m_folhas->comprovante->NomePodeFocar();
}

void TFrDeclaracao::CarregaComprovante()
{
    Folhas().comprovante->CarregaComprovante();
}

void TFrDeclaracao::PosicionarRemessa(const QString &id, const QString &codigo, const QString &valor)
{
    Folhas().anexos.at(indice(TJanelaAnexo::Remessa))->Posicionar(id, codigo, valor);
}

void TFrDeclaracao::PosicionarPlanoSaude(const QString &id, const QString &codigo, const QString &valor)
{
    Folhas().anexos.at(indice(TJanelaAnexo::PlanoSaude))->Posicionar(id, codigo, valor);
}

void TFrDeclaracao::PosicionarRra(const QString &id, const QString &valor, uint8_t codigo)
{
    // 57 goes to the declarant's window and 58 to the courts'; another code does nothing.
    if (codigo == 57)
        Folhas()
            .anexos.at(indice(TJanelaAnexo::RraDeclarante))
            ->Posicionar(id, QString::number(codigo), valor);
    else if (codigo == 58)
        Folhas().anexos.at(indice(TJanelaAnexo::RraJustica))->Posicionar(id, QString::number(codigo), valor);
}

void TFrDeclaracao::RecarregaAposEncerramento()
{
    // The summaries are loaded before the sheets read again, and only when there is a declaration.
    // The sheets are then asked whether their pages are open or not.
    if (m_declaracao != nullptr)
        m_declaracao->CarregaResumos();
    for (const auto &quadro : Folhas().beneficiarios)
        quadro->RecarregaItem();
    for (const auto &anexo : Folhas().anexos)
        anexo->Recarrega();
}
