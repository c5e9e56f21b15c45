/*
 * Carries the main window's current declaration from creation through opening and navigation to
 * its close. AbrirDeclaracao hands the object in m_declaracao to the frame m_quadro and sets up
 * the tree; from then on PosicionarCampo, given to the frame as a callback, turns a field code
 * into a page, a record and a control, and lets the tree follow. A normal close passes
 * ConfirmaSaidaDeclaracao, whose answer m_respostaPortao keeps for the length of one try, and then
 * EncerraDeclaracao, which ends the frame before it frees what the frame was showing.
 * EncerraSemPerguntar goes the same way with messages silenced and failures caught.
 */
#include "domain/ambiente/EstadoProcesso.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erros.h"
#include "shell/controles/Ampulheta.h"
#include "shell/dialogos/Aguarde.h"
#include "shell/mensagens/FormMessageZelm.h"
#include "shell/principal/EditControleAtivo.h"
#include "shell/principal/FoPrincipal.h"
#include "shell/principal/FoPrincipalServicos.h"
#include "shell/principal/Porteiro.h"
#include "store/ColecaoZelm.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"

#include <QApplication>
#include <QStringList>

#include <QSplitter>
#include <functional>
#include <map>

namespace {
constexpr uint8_t ResumoAtualizado = 1;
// The kind of source that belongs on TsAdvogado; any other value, 0 included, is led to TsFundos.
constexpr int TipoProcesso = 1;
// In pixels: the tree's share of the splitter once a close has succeeded.
constexpr int LarguraArvoreFechada = 191;

void processaMensagens()
{
    QCoreApplication::processEvents();
}

// Both ends belong to the range: entre(27, 22, 27) is true.
bool entre(uint8_t codigo, uint8_t primeiro, uint8_t ultimo)
{
    return codigo >= primeiro && codigo <= ultimo;
}

// The tree's sheet that a go-to-field code shows; 0 for the codes that show
// none, or whose annex window selects its own node.
int16_t FichaDoCampo(uint8_t codigo, int tipo)
{
    const int16_t fonte = tipo == TipoProcesso ? 400 : 300;
    // The sheets of a beneficiary frame, by the code's place in its range.
    constexpr int16_t Folhas[] = {5, 5, 5, 1, 2, 3};
    if (codigo == 0 || codigo == 3 || codigo == 44)
        return 700;
    // Code 2 shares the first entry with code 22, giving 205; code 25 is place 3, so 201, and code
    // 27 is place 5, so 203.
    if (codigo == 2 || entre(codigo, 22, 27))
        return static_cast<int16_t>(200 + Folhas[codigo == 2 ? 0 : codigo - 22]);
    if (entre(codigo, 50, 52))
        return 204;
    if (codigo == 4 || codigo == 28 || codigo == 29)
        return fonte;
    // The same six places on another base: code 34 is place 4, so 302, or 402 when the source is a
    // process.
    if (entre(codigo, 30, 35))
        return static_cast<int16_t>(fonte + Folhas[codigo - 30]);
    if (codigo == 59 || codigo == 60)
        return static_cast<int16_t>(fonte + 4);
    if (codigo == 5 || codigo == 36 || codigo == 37)
        return 400;
    if (entre(codigo, 38, 43))
        return static_cast<int16_t>(400 + Folhas[codigo - 38]);
    if (entre(codigo, 9, 21) || codigo == 46)
        return 101;
    if (entre(codigo, 6, 8))
        return 601;
    if (entre(codigo, 53, 56))
        return 800;
    if (codigo == 57)
        return 150;
    if (codigo == 58)
        return 450;
    return 0;
}

// The hundreds of the sheet number choose the page, so 201 and 205 both give TsBeneficiariosZelm;
// 150 and 450 are told apart within theirs. The default serves 800, and would also take 0, which
// SegueFichaNaArvore turns away before it asks.
TPaginaDeclaracao PaginaDaFicha(int16_t ficha)
{
    using P = TPaginaDeclaracao;
    switch (ficha / 100) {
    case 1:
        return ficha == 150 ? P::tsRraDeclarante : P::TsInformacoes;
    case 2:
        return P::TsBeneficiariosZelm;
    case 3:
        return P::TsFundos;
    case 4:
        return ficha == 450 ? P::tsRraJustica : P::TsAdvogado;
    case 6:
        return P::tsRemessa;
    case 7:
        return P::TsComprovante;
    default:
        return P::tsPlanoSaude;
    }
}

// Inner page and control of a beneficiary frame for each go-to-field code.
struct TAlvo
{
    uint8_t codigo;
    const char *pagina;
    const char *controle;
};

constexpr TAlvo AlvosDeclarante[] = {
    {22, "", "DblcCodRet"},
    {23, "", "DeCpfCnpjBenef"},
    {24, "", "DeNomeBenef"},
    {25, "TSRendimentosTrib", "DgrRendimentosDeducoes"},
    {26, "TSCompensacao", "DgcCompensacao"},
    {27, "TSSubJudice", "DgsSubJudiceDeducoes"},
    {50, "TsRendimentosIsentos", "DgsRendimentosIsentos"},
    {51, "TsRendimentosIsentos", "edtAnualOutros"},
    {52, "TsRendimentosIsentos", "edtAnualEspecificarOutros"},
};

constexpr TAlvo AlvosFonte[] = {
    {28, "", "DeCnpjFundo"},
    {29, "", "DeNomeFundo"},
    {30, "", "DblcCodRet"},
    {31, "", "DeCpfCnpjBenef"},
    {32, "", "DeNomeBenef"},
    {33, "TSRendimentosTrib", "DgrRendimentosDeducoes"},
    {34, "TSCompensacao", "DgcCompensacao"},
    {35, "TSSubJudice", "DgsSubJudiceDeducoes"},
    {59, "TsRendimentosIsentos", "edtAnualOutros"},
    {60, "TsRendimentosIsentos", "edtAnualEspecificarOutros"},
};

constexpr TAlvo AlvosProcesso[] = {
    {36, "", "DeCpfCnpjAdvogado"},
    {37, "", "DeNomeAdvogado"},
    {38, "", "DblcCodRet"},
    {39, "", "DeCpfCnpjBenef"},
    {40, "", "DeNomeBenef"},
    {41, "TSRendimentosTrib", "DgrRendimentosDeducoes"},
    {42, "TSCompensacao", "DgcCompensacao"},
    {43, "TSSubJudice", "DgsSubJudiceDeducoes"},
};

constexpr TAlvo AlvosInformacoes[] = {
    {9, "", "DeCpfCnpj"},        {10, "", "DeNome"},
    {12, "", "DeRespNoCnpj"},    {13, "", "RbSimRetificadora"},
    {15, "", "DblcResponsavel"}, {16, "", "DeNomeResp"},
    {17, "", "DeDDD"},           {18, "", "DeTelefone"},
    {19, "", "DeRamal"},         {20, "", "DeFax"},
    {21, "", "DeEmail"},         {46, "", "EdDataEvento"},
};

// The array is taken by reference so that its length N is deduced. The pointer returned leads into
// a constant table that lives as long as the program; it is null for a code without a row.
template <size_t N> const TAlvo *alvo(const TAlvo (&alvos)[N], uint8_t codigo)
{
    for (const TAlvo &candidato : alvos)
        if (candidato.codigo == codigo)
            return &candidato;
    return nullptr;
}

template <size_t N>
void foca(IQuadroDeclaracao &quadro, const QString &nomeQuadro, const TAlvo (&alvos)[N], uint8_t codigo)
{
    // A code without a row moves no focus: code 11 is sent to the information sheet, but
    // AlvosInformacoes does not list it.
    if (const TAlvo *achado = alvo(alvos, codigo))
        quadro.Foca(nomeQuadro, QString::fromLatin1(achado->pagina), QString::fromLatin1(achado->controle));
}
} // namespace

TZelm &TZelm2016::DeclaracaoAtual()
{
    // Built on the first call, and again after a close has freed it. A reference taken before
    // EncerraDeclaracao or FecharColecoes must therefore not be used after them.
    if (!m_declaracao) {
        // The window owns the error list and passes it to the declaration as a plain pointer, so
        // both closing paths free the declaration first and the list second.
        m_errosDeclaracao = std::make_unique<TErros>(false);
        m_declaracao = std::make_unique<TZelm>();
        TResponsavel &responsavel = m_declaracao->GetResponsavel();
        // The casts give the braced list a single element type, without which the loop could not
        // deduce it.
        for (TDadoBasico *dado : {static_cast<TDadoBasico *>(&responsavel.Fone().Ddd()),
                                  static_cast<TDadoBasico *>(&responsavel.Fone().Numero()),
                                  static_cast<TDadoBasico *>(&responsavel.Fone().Ramal()),
                                  static_cast<TDadoBasico *>(&responsavel.Email()),
                                  static_cast<TDadoBasico *>(&responsavel.Fax().Ddd()),
                                  static_cast<TDadoBasico *>(&responsavel.Fax().Numero()),
                                  static_cast<TDadoBasico *>(&responsavel.Fax().Ramal()),
                                  static_cast<TDadoBasico *>(&m_declaracao->GetRespCnpj())})
            dado->SetOpcional(true);
        m_declaracao->SetErros(m_errosDeclaracao.get());
    }
    return *m_declaracao;
}

TColecaoZelm &TZelm2016::ColecaoCatalogo()
{
    // Closing a declaration leaves this collection alive for the next one; FecharColecoes is what
    // frees it.
    if (!m_catalogo)
        m_catalogo = std::make_unique<TColecaoZelm>();
    return *m_catalogo;
}

// True once the sheets show the declaration. False when the process is aborted or the database
// unavailable, in which case the database is detached and the frame has not been touched.
bool TZelm2016::AbrirDeclaracao()
{
    // Nor on the declaration opened in place of the one refused.
    m_ignoraProximoComando = false;
    TZelm &declaracao = DeclaracaoAtual();
    ColecaoCatalogo().SincronizaIndicadores(declaracao);
    m_tipoPesquisa = 3;
    // Asked after SincronizaIndicadores, so a flag raised during that step also stops the opening.
    // Abortado is cleared on the way out, since left set it would make the next FecharDeclaracao
    // return without closing; BancoIndisponivel is not changed here.
    if (EstadoProcesso::Abortado || EstadoProcesso::BancoIndisponivel) {
        DesconectaDeclaracao();
        EstadoProcesso::Abortado = false;
        return false;
    }
    // A summary not marked up to date is worked out before the frame receives the declaration.
    if (declaracao.GetResumoTotal().GetOk() != ResumoAtualizado)
        ServicosPrincipal().ExecutaCalculaResumo(declaracao);

    {
        // The block bounds the life of espera, which ends before FechaAguarde runs.
        const Ampulheta espera;
        m_declaracaoAberta = true;
        m_quadro->SetDeclaracao(&declaracao);
        m_quadro->SetColecao(&ColecaoCatalogo());
        declaracao.GetItens();
        m_quadro->AtualizaColecao();
        m_quadro->Widget()->setEnabled(true);
        m_quadro->Inicia(EventoPosicionarCampo(), this);
        atualizaMenus();
        LigaEventosArvore();
        m_quadro->SetSincronizarComprovante(false);
        m_quadro->OcultaAbas();
        AtualizaArvore();
        MostraDeclaracao(true);
        m_quadro->Foca(QStringLiteral("FrInformacoesZelm"), QString(), QStringLiteral("DeNome"));
    }
    FechaAguarde();
    return true;
}

void TZelm2016::DesconectaDeclaracao()
{
    // Attached again when a declaration opens.
    Conexao *banco = TColecao::ObtemBancoDeclaracao();
    // A database that is missing or already detached is no error, so a second call does nothing.
    if (banco == nullptr || !banco->conectada())
        return;
    try {
        banco->desconecta();
    } catch (const ErroBanco &) {
        // Left anyway: the next declaration attaches its own file.
    }
}

bool TZelm2016::FecharDeclaracao()
{
    // After an abort the sheets are not asked and EncerraDeclaracao does not run: the answer is
    // true at once, and m_declaracaoAberta keeps its value.
    if (EstadoProcesso::Abortado) {
        m_ignoraProximoComando = false;
        return true;
    }
    if (!ConfirmaSaidaDeclaracao())
        return false;
    return EncerraDeclaracao();
}

bool TZelm2016::DeixaDeclaracao()
{
    // FecharDeclaracao can return false although the declaration was closed, when FoPendencias or
    // FoPesquisar refused to go. The flag is read after that call, by the order of ||, and tells
    // this case, which counts as left, from a refusal at the gate, which does not.
    return FecharDeclaracao() || !m_declaracaoAberta;
}

bool TZelm2016::EncerraDeclaracao()
{
    // A refusal on the sheets closed stops nothing that comes after.
    m_ignoraProximoComando = false;
    bool resultado = true;
    if (m_declaracaoAberta) {
        resultado = Porteiro::PedeFechamento(NomesJanelas::FoPendencias);
        // The call stands to the left of &&, so FoPesquisar is asked to close even when
        // FoPendencias has refused.
        resultado = Porteiro::PedeFechamento(NomesJanelas::FoPesquisar) && resultado;
        // isEnabledTo leaves the state of this window itself out of account: the frame still
        // counts as enabled while the whole window is disabled, and not when it or a parent below
        // the window was disabled on its own.
        if (m_quadro->Widget()->isEnabledTo(this)) {
            // The frame was given the declaration's address when it opened, so it has to end
            // before the two resets below.
            m_quadro->Encerra();
            MostraDeclaracao(false);
            m_declaracao.reset();
            m_errosDeclaracao.reset();
        }
        DesconectaDeclaracao();
        m_declaracaoAberta = false;
        // The answer kept was about the declaration just closed and must not speak for the next
        // one.
        m_respostaPortao.reset();
    }
    atualizaMenus();
    // Also reached with no declaration open, since resultado starts true; a window that refused to
    // close leaves the divider where it is.
    if (resultado) {
        // Through the splitter, which would undo a resize of its child.
        const int total = m_splDivisor->width() - m_splDivisor->handleWidth();
        // The two sizes add up to the width less the handle: a splitter of 1000 with a handle of 5
        // gives 191 and 804.
        m_splDivisor->setSizes({LarguraArvoreFechada, total - LarguraArvoreFechada});
    }
    return resultado;
}

// Marks one try at leaving for as long as the object lives. Tries may nest: a caller that holds
// one around several passes of the gate has the sheets asked once, and the later passes repeat
// that answer.
TZelm2016::TTentativa::TTentativa(TZelm2016 &janela) : m_janela(janela)
{
    ++m_janela.m_tentativas;
}

TZelm2016::TTentativa::~TTentativa()
{
    // Only the outermost try drops the answer. An inner one, bringing the count from 2 to 1,
    // leaves it for the try that encloses it.
    if (--m_janela.m_tentativas == 0)
        m_janela.m_respostaPortao.reset();
}

void TZelm2016::RecusaNaTentativa()
{
    // Outside a try nothing is recorded: no destructor would be due to clear the refusal, and the
    // next way out would find it and stop without asking the sheets.
    if (m_tentativas > 0)
        m_respostaPortao = false;
}

bool TZelm2016::ConfirmaSaidaDeclaracao()
{
    // Nothing is open to be stored, or the process is aborted: the way out is free without a
    // question.
    if (!m_declaracaoAberta || EstadoProcesso::Abortado)
        return true;
    const TTentativa tentativa(*this);
    // A text refused at an earlier try is still on the screen: the field in
    // hand refuses it again, never drops it without a word.
    if (!m_respostaPortao)
        m_respostaPortao = m_quadro->ConfirmaEdicao();
    // The value is copied for the caller before tentativa is destroyed, which may empty the
    // optional.
    return *m_respostaPortao;
}

bool TZelm2016::EncerraSemPerguntar()
{
    // Nobody is there to answer, and the program ends whatever fails: each
    // step runs after a failure of the one before.
    const TFormMessageZelm::TSilencio semMensagens;
    // Turns false only when a step throws. A refusal at the gate, or a false from
    // EncerraDeclaracao, does not count against it.
    bool completo = true;
    // Runs one step and turns a standard exception into false, so the steps after it still get
    // their turn.
    const auto passo = [&completo](const std::function<void()> &trabalho) {
        try {
            trabalho();
            return true;
        } catch (const std::exception &) {
            completo = false;
            return false;
        }
    };
    // The gate's pass is a try of its own, also when the signal comes in
    // the middle of one.
    m_respostaPortao.reset();
    // Stays false when the gate throws before it can answer, so a throw and a refusal both lead to
    // the discard below.
    bool confirmado = false;
    // Only the text in hand that its check refuses, or whose store fails,
    // is dropped; the sheets then store the rest of what was typed, with no
    // text refused before taken up again.
    if (!passo([this, &confirmado] { confirmado = ConfirmaSaidaDeclaracao(); }) || !confirmado) {
        // The refused text has to go first, or the next ConfirmaEdicao would meet it again. That
        // call goes straight to the frame because, inside an outer try, the gate would only repeat
        // the refusal it has kept.
        DescartaEdicaoControleAtivo(this);
        passo([this] { m_quadro->ConfirmaEdicao(); });
    }
    // The program ends: the declaration is closed whatever the sheets said.
    passo([this] { EncerraDeclaracao(); });
    passo([this] { FecharColecoes(); });
    // Comes last, since the two steps before still fetch their databases through TColecao.
    passo([] { TColecao::LiberaConexoes(); });
    return completo;
}

void TZelm2016::FecharColecoes()
{
    // Repeats the resets of EncerraDeclaracao for the cases where they were not reached: a
    // disabled frame, a declaration built but never marked open, or a step that threw. A second
    // reset does nothing.
    m_declaracao.reset();
    m_errosDeclaracao.reset();
    // The collection is freed while its database is still connected, and only then is the
    // connection dropped.
    m_catalogo.reset();
    Conexao *catalogo = TColecao::ObtemBancoCatalogo();
    if (catalogo == nullptr || !catalogo->conectada())
        return;
    try {
        catalogo->desconecta();
    } catch (const ErroBanco &) {
        // Left anyway; the next catalogue collection connects again.
    }
}

TPosicionarCampoEvent TZelm2016::EventoPosicionarCampo()
{
    // The callback holds this window's address, so the frame must not call it once the window is
    // gone.
    return [this](const QString &Id, const QString &Valor, uint8_t Codigo) {
        PosicionarCampo(Id, Valor, Codigo);
    };
}

bool TZelm2016::PaginaMostrada(TPaginaDeclaracao pagina) const
{
    return m_quadro->PaginaAtiva() == pagina;
}

// False only when TsComprovante is being left and refuses. True says that the page was asked for,
// not that it shows, which is why the positioning methods look at PaginaMostrada afterwards.
bool TZelm2016::TrocaPagina(TPaginaDeclaracao pagina)
{
    if (PaginaMostrada(TPaginaDeclaracao::TsComprovante) && !m_quadro->ConfirmaEdicaoComprovante())
        return false;
    m_quadro->SelecionaPagina(pagina);
    return true;
}

void TZelm2016::PosicionarCampo(const QString &Id, const QString &Valor, uint8_t Codigo)
{
    // The field in hand goes to the item it was typed in before the jump,
    // then the sheet in hand stores its record; refused, its one message
    // is the jump's answer and the item stays.
    if (!ConfirmaEdicaoControleAtivo(this) || !ConfirmaTrocaDeFolha())
        return;
    using Q = TQuadroBeneficiarios;
    IQuadroDeclaracao &quadro = *m_quadro;

    // The source frame: the kind of the source the Id names.
    const bool temFontes =
        quadro.TemColecaoAnexos(Q::FrBeneficiariosAnexo) || quadro.TemColecaoAnexos(Q::FrBeneficiariosAdv);
    // Stays 0 while neither frame has a collection; 0 is not TipoProcesso, so the codes that
    // depend on it fall on the 300 sheets.
    int tipo = 0;
    if (temFontes) {
        // With a collection in both frames, FrBeneficiariosAnexo is the one asked.
        const Q consultado = quadro.TemColecaoAnexos(Q::FrBeneficiariosAnexo) ? Q::FrBeneficiariosAnexo
                                                                              : Q::FrBeneficiariosAdv;
        // An Id that is not a number is looked up as 0, the value toInt gives on failure.
        tipo = quadro.TipoDoAnexo(consultado, Id.toInt());
    }
    DespachaCampo(Id, Valor, Codigo, temFontes, tipo);
    // Comes after the dispatch, because the tree follows only to a page that the dispatch really
    // left on show.
    SegueFichaNaArvore(FichaDoCampo(Codigo, tipo));
}

void TZelm2016::SegueFichaNaArvore(int16_t ficha)
{
    // The tree taking the focus again shows its selected sheet: it must be
    // the one the user was led to.
    IArvoreNavegacao *arvore = IArvoreNavegacao::ArvoreRegistrada();
    // A jump that did not arrive leaves the tree alone: code 25 asks for sheet 201, so with
    // TsComprovante still shown instead of TsBeneficiariosZelm nothing is selected.
    if (ficha <= 0 || arvore == nullptr || !PaginaMostrada(PaginaDaFicha(ficha)))
        return;
    arvore->SelecionaFicha(ficha);
}

void TZelm2016::DespachaCampo(const QString &Id, const QString &Valor, uint8_t Codigo, bool temFontes,
                              int tipo)
{
    using Q = TQuadroBeneficiarios;
    using P = TPaginaDeclaracao;
    IQuadroDeclaracao &quadro = *m_quadro;
    const Q fonte = tipo == TipoProcesso ? Q::FrBeneficiariosAdv : Q::FrBeneficiariosAnexo;
    // These codes lead to a source or to something below it. Without a collection of sources they
    // are dropped here, before any page is changed.
    const bool precisaFonte =
        Codigo == 4 || Codigo == 5 || entre(Codigo, 28, 43) || Codigo == 59 || Codigo == 60;
    if (precisaFonte && !temFontes)
        return;

    // Codes 0 and 3 never change the page: the record is positioned, and its data is loaded only
    // if TsComprovante is already the page shown.
    if (Codigo == 0 || Codigo == 3) {
        quadro.PosicionarBeneficiarioComprovante(Valor);
        if (PaginaMostrada(P::TsComprovante) && quadro.NomeComprovantePodeFocar())
            quadro.CarregaComprovante();
        processaMensagens();
    } else if (Codigo == 2 && PaginaMostrada(P::TsComprovante)) {
        // Must stand before the next branch, which takes code 2 as well: on TsComprovante the
        // record moves and the page stays, while from any other page PosicionarDeclarante changes
        // to the beneficiaries.
        quadro.PosicionarBeneficiario(Q::FrBeneficiariosZelm, Valor);
    } else if (Codigo == 2 || entre(Codigo, 22, 27) || entre(Codigo, 50, 52)) {
        PosicionarDeclarante(Valor, Codigo);
    } else if (Codigo == 4 || entre(Codigo, 28, 35) || Codigo == 59 || Codigo == 60) {
        PosicionarFonte(fonte, tipo, Id, Valor, Codigo);
    } else if (Codigo == 5) {
        // From any other page code 5 only shows TsAdvogado; the source and the beneficiary are
        // positioned just when TsComprovante is the page in hand.
        if (!PaginaMostrada(P::TsComprovante)) {
            TrocaPagina(P::TsAdvogado);
            return;
        }
        try {
            quadro.PosicionarAnexo(fonte, Id, tipo);
            quadro.PosicionarBeneficiario(fonte, Valor);
        } catch (...) {
            // Whatever the positioning throws ends here, and the user is led to TsAdvogado
            // instead.
            TrocaPagina(P::TsAdvogado);
        }
    } else if (entre(Codigo, 36, 43)) {
        PosicionarProcesso(fonte, tipo, Id, Valor, Codigo);
    } else if (entre(Codigo, 6, 8)) {
        // Selected without TrocaPagina: PosicionarCampo has already had the sheet in hand agree to
        // the change.
        quadro.SelecionaPagina(P::tsRemessa);
        quadro.PosicionarRemessa(Id, QString::number(Codigo), Valor);
    } else if (entre(Codigo, 9, 21) || Codigo == 46) {
        quadro.SelecionaPagina(P::TsInformacoes);
        foca(quadro, QStringLiteral("FrInformacoesZelm"), AlvosInformacoes, Codigo);
    } else if (Codigo == 44) {
        // Unlike 0 and 3, code 44 does bring TsComprovante up, with the record positioned
        // beforehand.
        quadro.PosicionarBeneficiarioComprovante(Valor);
        quadro.SelecionaPagina(P::TsComprovante);
        processaMensagens();
    } else if (entre(Codigo, 53, 56)) {
        quadro.SelecionaPagina(P::tsPlanoSaude);
        quadro.PosicionarPlanoSaude(Id, QString::number(Codigo), Valor);
    } else if (Codigo == 57 || Codigo == 58) {
        quadro.SelecionaPagina(Codigo == 57 ? P::tsRraDeclarante : P::tsRraJustica);
        quadro.PosicionarRra(Id, Valor, Codigo);
    }
}

void TZelm2016::PosicionarDeclarante(const QString &Valor, uint8_t Codigo)
{
    const TQuadroBeneficiarios declarante = TQuadroBeneficiarios::FrBeneficiariosZelm;
    TrocaPagina(TPaginaDeclaracao::TsBeneficiariosZelm);
    m_quadro->PosicionarBeneficiario(declarante, Valor);
    // Waiting events are delivered before the focus is set. They may change the page, hence the
    // check that follows.
    processaMensagens();
    if (!PaginaMostrada(TPaginaDeclaracao::TsBeneficiariosZelm))
        return;
    if (Codigo == 51 || Codigo == 52)
        m_quadro->FrameEnter(declarante);
    foca(*m_quadro, NomeQuadro(declarante), AlvosDeclarante, Codigo);
}

void TZelm2016::PosicionarFonte(TQuadroBeneficiarios quadro, int tipo, const QString &Id,
                                const QString &Valor, uint8_t Codigo)
{
    TrocaPagina(tipo == TipoProcesso ? TPaginaDeclaracao::TsAdvogado : TPaginaDeclaracao::TsFundos);
    // Code 4 asks for the page alone; neither a source nor a beneficiary is positioned.
    if (Codigo == 4)
        return;
    // What the two texts mean depends on the code: for 28 and 29 Valor names the source itself,
    // for the others Id names the source and Valor the beneficiary within it.
    if (Codigo == 28 || Codigo == 29) {
        m_quadro->PosicionarAnexo(quadro, Valor, tipo);
    } else {
        m_quadro->PosicionarAnexo(quadro, Id, tipo);
        // A Valor of "0" names no beneficiary, so only the source is positioned.
        if (Valor != QStringLiteral("0"))
            m_quadro->PosicionarBeneficiario(quadro, Valor);
    }
    processaMensagens();
    // The page asked for depends on tipo, and either of the two has the controls of AlvosFonte.
    if (!PaginaMostrada(TPaginaDeclaracao::TsFundos) && !PaginaMostrada(TPaginaDeclaracao::TsAdvogado))
        return;
    if (Codigo == 59 || Codigo == 60)
        m_quadro->RefazTelaDependeCodigo(quadro);
    foca(*m_quadro, NomeQuadro(quadro), AlvosFonte, Codigo);
}

void TZelm2016::PosicionarProcesso(TQuadroBeneficiarios quadro, int tipo, const QString &Id,
                                   const QString &Valor, uint8_t Codigo)
{
    TrocaPagina(TPaginaDeclaracao::TsAdvogado);
    // 36 and 37 lead to fields of the source itself, so no beneficiary is positioned and the kind
    // is fixed; 38 to 43 go on to the beneficiary that Valor names.
    if (Codigo == 36 || Codigo == 37) {
        m_quadro->PosicionarAnexo(quadro, Id, TipoProcesso);
    } else {
        m_quadro->PosicionarAnexo(quadro, Id, tipo);
        m_quadro->PosicionarBeneficiario(quadro, Valor);
    }
    processaMensagens();
    if (PaginaMostrada(TPaginaDeclaracao::TsAdvogado))
        foca(*m_quadro, NomeQuadro(quadro), AlvosProcesso, Codigo);
}

void TZelm2016::AtualizaArvore()
{
    const TZelm &declaracao = DeclaracaoAtual();
    m_arvore->DefineChave(TChaveArvore::mostraPlanoSaude, declaracao.GetPlanoSaude());
    m_arvore->DefineChave(TChaveArvore::mostraFC, declaracao.GetAdministradoraFundos());
    m_arvore->DefineChave(TChaveArvore::mostraProcesso, declaracao.GetDepositariaJudicial());
    m_arvore->DefineChave(TChaveArvore::mostraRemessa, declaracao.GetRemessa());
    // These three do not come from the declaration's indicators: they start off and are set later
    // by the MudouCdRetencao handlers of LigaEventosArvore.
    m_arvore->DefineChave(TChaveArvore::mostraCompensacaoExigibilidade, false);
    m_arvore->DefineChave(TChaveArvore::mostraCompensacaoExigibilidadeFC, false);
    m_arvore->DefineChave(TChaveArvore::mostraCompensacaoExigibilidadeProc, false);
}

void TZelm2016::MudaChave(TChaveArvore chave, bool valor)
{
    // A value the tree already holds is not written again, however often the frame raises its
    // events.
    if (m_arvore->Chave(chave) != valor)
        m_arvore->DefineChave(chave, valor);
}

void TZelm2016::LigaEventosArvore()
{
    using C = TChaveArvore;
    // The keys are captured by copy, because the parameters of par are gone by the time an event
    // fires. The first flag goes to the first key: MudouCdRetencaoBDEC(true, false) turns
    // mostraCompensacaoExigibilidade on and mostraRendimentosIsentos off.
    const auto par = [this](C primeira, C segunda) {
        return [this, primeira, segunda](bool valor1, bool valor2) {
            MudaChave(primeira, valor1);
            MudaChave(segunda, valor2);
        };
    };
    const auto uma = [this](C chave) { return [this, chave](bool valor) { MudaChave(chave, valor); }; };
    TEventosArvore eventos;
    eventos.MudouCdRetencaoBDEC = par(C::mostraCompensacaoExigibilidade, C::mostraRendimentosIsentos);
    eventos.MudouCdRetencaoBFC = par(C::mostraCompensacaoExigibilidadeFC, C::mostraRendimentosIsentosFC);
    eventos.MudouCdRetencaoBPROC =
        par(C::mostraCompensacaoExigibilidadeProc, C::mostraRendimentosIsentosProc);
    eventos.MudouOpcaoMolestia = uma(C::mostraMolestia);
    eventos.MudouOpcaoMolestiaPROC = uma(C::mostraMolestiaProc);
    eventos.MudouOpcaoMolestiaAnexo = uma(C::mostraMolestiaAnexo);
    m_quadro->LigaEventosArvore(eventos);
}

void TZelm2016::FrDeclaracaoChange()
{
    using P = TPaginaDeclaracao;
    static const std::map<P, int32_t> contextos{{P::TsInformacoes, 12000}, {P::TsBeneficiariosZelm, 12010},
                                                {P::TsFundos, 50100},      {P::TsAdvogado, 50500},
                                                {P::TsResumo, 50200},      {P::TsComprovante, 50300}};
    // The information page keeps the focus on these; any other goes to the
    // name.
    static const QStringList camposInformacoes{
        QStringLiteral("DeCpfCnpj"),  QStringLiteral("DeDDD"),          QStringLiteral("DeTelefone"),
        QStringLiteral("DeRamal"),    QStringLiteral("DeFax"),          QStringLiteral("DeEmail"),
        QStringLiteral("DeNomeResp"), QStringLiteral("DblcResponsavel")};

    // A refusal on the sheet left stops nothing chosen on this one.
    m_ignoraProximoComando = false;
    const P pagina = m_quadro->PaginaAtiva();
    // A page without an entry keeps the help context of the page before it.
    if (const auto contexto = contextos.find(pagina); contexto != contextos.end())
        m_quadro->SetContextoAjudaPaginas(contexto->second);
    switch (pagina) {
    case P::TsResumo:
        // While a command is in progress no second one is started from here, and the page shows
        // the summary as it stands.
        if (DeclaracaoAtual().GetResumoTotal().GetOk() != ResumoAtualizado &&
            !EstadoProcesso::ComandoEmAndamento) {
            int resultado = 0;
            Porteiro::ExecutaComando([this, &resultado] {
                resultado = ServicosPrincipal().ExecutaCalculaResumo(DeclaracaoAtual());
            });
            // Any answer but 1 sends the user back, including the 0 that remains when the command
            // never ran its work.
            if (resultado != 1)
                m_quadro->SelecionaPaginaAnterior();
        }
        m_quadro->Foca(QStringLiteral("FrResumo"), QString(), QStringLiteral("PgResumo"));
        break;
    case P::TsInformacoes:
        if (!camposInformacoes.contains(m_quadro->ControleAtivo()))
            m_quadro->Foca(QStringLiteral("FrInformacoesZelm"), QString(), QStringLiteral("DeNome"));
        break;
    case P::TsBeneficiariosZelm:
        m_quadro->Foca(NomeQuadro(TQuadroBeneficiarios::FrBeneficiariosZelm), QString(),
                       QStringLiteral("DblcCodRet"));
        break;
    case P::TsFundos:
        m_quadro->Foca(NomeQuadro(TQuadroBeneficiarios::FrBeneficiariosAnexo), QString(),
                       QStringLiteral("DeCnpjFundo"));
        break;
    case P::TsComprovante:
        // The grid is tried only when Foca reports that the first control did not take the focus.
        if (!m_quadro->Foca(QStringLiteral("FrComprovante"), QString(), QStringLiteral("edtPrevOficial")))
            m_quadro->Foca(QStringLiteral("FrComprovante"), QString(), QStringLiteral("grdNatRendPJ"));
        break;
    default:
        break;
    }
}
