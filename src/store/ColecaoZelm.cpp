/*
 * Manages the catalogue of declarations and the database file that belongs to each one. The
 * catalogue row holds the header and the file name, and the file holds its own copy of the header
 * plus the content, so most writes touch two databases with two transactions. Lookups search an
 * in-memory list of the catalogue, and writers close that list so the next lookup reads it again.
 * Opening goes from lookup to file check, header and totals, then the file itself. Deleting
 * removes the file before the catalogue change is committed. Failures in the transaction steps are
 * shown and recorded in process-wide flags, one for each database.
 */
#include "store/ColecaoZelm.h"

#include "store/ArquivoDanificado.h"

#include "domain/ambiente/EstadoProcesso.h"
#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/Resumo.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "store/ColecaoResumo.h"
#include "store/ColecoesZelm.h"
#include "store/CredenciaisPrograma.h"
#include "store/arquivo/NomeBase.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/ErroBanco.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {
// The two kinds of declarant as IN_PF_PJ stores them, in text form. tipoDeclarante writes the same
// column from the enum's number, so the two must agree.
const QString Cpf = QStringLiteral("1");
const QString Cnpj = QStringLiteral("2");
const QString DataVaziaMascara = QStringLiteral("  /  /    ");
const QString FormatoData = QStringLiteral("dd/MM/yyyy");
// Widths of the numbers without their check digits: 9 of the 11 digits of a CPF and 12 of the 14
// of a CNPJ. The first 8 digits of a CNPJ are the root shared by all establishments of a company,
// and the next 4 tell the establishment. In 12345678000395 the root is 12345678 and the
// establishment 0003.
constexpr int LarguraCpf = 9;
constexpr int LarguraCnpj = 12;
constexpr int LarguraRaiz = 8;
constexpr int MensagemCnpjExiste = 46;
constexpr int MensagemCpfExiste = 47;
constexpr int MensagemArquivoEmUso = 98;
constexpr int MensagemNomeArquivoInvalido = 121;
constexpr int MensagemDesfazer = 307;
constexpr int MensagemIniciar = 308;

// The zero date stands for "no date" in every date column.
const QDate DataZero(1899, 12, 30);

void exibeErro(const QString &texto)
{
    TErro::ExibeMensagem(texto, TErro::Erro, TErro::BotoesOk, 0);
}

QString tipoDeclarante(const TZelm &declaracao)
{
    return QString::number(static_cast<int>(declaracao.GetContribuinte().GetTipo()));
}

bool ehCpf(const TZelm &declaracao)
{
    return declaracao.GetContribuinte().GetTipo() == tniCpf;
}

// An indicator column is on when it holds anything but NULL or 0.
bool ligado(const Campo &campo)
{
    return !campo.nulo() && campo.inteiro() != 0;
}

// A "S"/"N" column is on when it holds anything but NULL or "N".
bool sim(const Campo &campo)
{
    return !campo.nulo() && campo.texto() != QStringLiteral("N");
}

int umOuZero(bool valor)
{
    return valor ? 1 : 0;
}

QString simOuNao(bool valor)
{
    return valor ? QStringLiteral("S") : QStringLiteral("N");
}

// Anything that is not a real date in dd/MM/yyyy becomes the zero date: blank text, the empty
// input mask, or 31/02/2019. 31/12/2019 is kept as it is.
QDate dataEvento(const QString &texto)
{
    if (texto.trimmed().isEmpty() || texto == DataVaziaMascara)
        return DataZero;
    const QDate data = QDate::fromString(texto, FormatoData);
    return data.isValid() ? data : DataZero;
}

// Runs one of the collection's own transaction steps; a failure is shown
// and sets the flag, and the program goes on.
template <typename Passo>
void passoTransacao(Transacao *transacao, Passo passo, bool &flag,
                    const std::function<QString(const QString &)> &texto)
{
    // Without an active transaction there is nothing to end, so callers may run these steps at any
    // moment, even before a file was opened. The flag is set on failure and left alone on success;
    // it is not cleared here.
    if (transacao == nullptr || !transacao->ativa())
        return;
    try {
        passo(*transacao);
    } catch (const ErroBanco &erro) {
        exibeErro(texto(erro.mensagem()));
        flag = true;
    }
}

QString textoSalvarCatalogo(const QString &mensagem)
{
    return QStringLiteral("Não foi possível salvar as alterações no banco Zelm. Mensagem retornada: ") +
           mensagem;
}

QString textoSalvar(const QString &mensagem)
{
    return QStringLiteral("Não foi possível salvar as alterações. Mensagem retornada: ") + mensagem;
}

QString textoDesfazer(const QString &mensagem)
{
    return TErro::FormataMensagem(MensagemDesfazer, mensagem);
}
} // namespace

// The order matters: the collection factory is installed before the first TZelm is made, because
// declarations get their collections from it. When the catalogue cannot be opened the constructor
// returns early, and m_declaracao stays null and the queries unset. The members set up here work
// on the catalogue; the procedure for the declaration's own file is prepared when that file is
// opened.
TColecaoZelm::TColecaoZelm()
{
    // The catalogue is the store's first collection: from here on every
    // declaration gets its collections from the store.
    if (!FabricaColecoesInstalada())
        InstalaColecoesZelm();
    AbreBancoCatalogo();
    if (EstadoProcesso::BancoIndisponivel)
        return;
    m_declaracao = std::make_unique<TZelm>();
    m_declaracao->SetErros(&m_erros);
    m_transacaoDeclaracao = &m_transacaoPropria;
    Transacao *catalogo = m_transacaoCatalogo.get();
    m_consulta.defineTransacao(catalogo);
    // The LEFT JOIN keeps declarations that have no responsible person. The order groups the
    // establishments of one CNPJ root together, with the years of each number in sequence.
    m_consulta.defineSql(QStringLiteral("Select D.*, R.* from ZELMS D LEFT JOIN RESPONSAVEIS R "
                                        "ON D.RESP_PF = R.NR_PF order by IN_PF_PJ, NR_PF_PJ, AN_RETENCA"));
    m_consultaContagem.defineTransacao(catalogo);
    m_consultaContagem.defineSql(QStringLiteral("Select count(*) As Total from ZELMs"));
    m_comando.defineTransacao(catalogo);
    m_comando.defineSql(QStringLiteral("DELETE from ZELMS WHERE ZELM_DK = ?"));
    m_procedimento.defineTransacao(catalogo);
    m_procedimento.defineNome(QStringLiteral("INCLUI_ATU_ZELM"));
}

TColecaoZelm::~TColecaoZelm()
{
    try {
        SalvaAlteracoesRetendo();
    } catch (const EstadoProcesso::EncerramentoInterceptado &) {
        // A test saw the process end; nothing more to do here.
    }
    // The base must not reach the transaction this class owns.
    m_transacaoDeclaracao = nullptr;
    // The current declaration holds a pointer to m_erros, so it is released while that member
    // still exists.
    m_declaracao.reset();
}

// The name is built from the declarant's full number and the calendar year, so a change to either
// gives another name. GravaDeclaracao relies on this to notice that the file has to be renamed.
QString TColecaoZelm::NomeArquivo(const TZelm &declaracao)
{
    return NomesArquivos::PrefixoDeclaracao + declaracao.GetContribuinte().GetNi() +
           declaracao.GetAnoCalendario() + NomesArquivos::ExtensaoBanco;
}

QString TColecaoZelm::ArquivoDe(const TZelm &declaracao)
{
    const QString calculado = NomeArquivo(declaracao);
    // When the recorded name and the computed one differ in letter case alone, the recorded
    // spelling wins, which matters where file names are case-sensitive. Any larger difference, or
    // no recorded name, gives the computed name.
    return declaracao.GetArquivo().compare(calculado, Qt::CaseInsensitive) == 0 ? declaracao.GetArquivo()
                                                                                : calculado;
}

void TColecaoZelm::AbreConsulta(Consulta &consulta)
{
    consulta.fecha();
    AbreDataSet(consulta);
}

bool TColecaoZelm::AbreLista()
{
    // A list that is already open is used as it stands. Methods that write the catalogue therefore
    // call m_consulta.fecha() to have it read again.
    return m_consulta.ativa() || AbreDataSet(m_consulta);
}

void TColecaoZelm::CarregaIndicadores(TZelm &declaracao, const Consulta &consulta)
{
    declaracao.SetAdministradoraFundos(ligado(consulta.campo(QStringLiteral("IN_ADM_FC"))));
    declaracao.SetDepositariaJudicial(ligado(consulta.campo(QStringLiteral("IN_ADVOGADO"))));
    declaracao.SetPlanoSaude(ligado(consulta.campo(QStringLiteral("IN_PLANOSAUDE"))));
    declaracao.SetServicoNotarial(ligado(consulta.campo(QStringLiteral("IN_SERVICONOTARIAL"))));
    declaracao.SetCopa(ligado(consulta.campo(QStringLiteral("IN_COPA"))));
    declaracao.SetOlimpiada(ligado(consulta.campo(QStringLiteral("IN_OLIMPIADA"))));
}

// Fills the declaration from the current row of `consulta`. The identity, year and file name are
// set before CarregaResumos, because the totals come from the declaration's own file. At the end
// m_declaracao is brought into line with what was loaded.
void TColecaoZelm::CarregaObjeto(TZelm &declaracao, Consulta &consulta)
{
    const auto campo = [&consulta](const char *nome) { return consulta.campo(QString::fromLatin1(nome)); };

    m_ultimaChave = campo("ZELM_DK").inteiro();
    declaracao.SetChave(QString::number(m_ultimaChave));
    declaracao.SetChaveFonte(QStringLiteral("1"));
    declaracao.SetAnoCalendarioTolerante(campo("AN_RETENCA").texto());
    declaracao.SetArquivo(campo("ARQUIVO").texto());
    // A NULL here leaves the nature code the declaration already has. The next column differs: an
    // empty IN_RETIFIC is read as "O".
    if (!campo("IN_GERACAO").nulo())
        declaracao.SetCodigoNaturezaTolerante(static_cast<uint8_t>(campo("IN_GERACAO").inteiro()));
    const QString retificadora = campo("IN_RETIFIC").texto();
    declaracao.SetTipoDeclaracaoTolerante(retificadora.isEmpty() ? QStringLiteral("O") : retificadora);
    declaracao.SetSituacaoEspecial(campo("IN_ENCERRA").inteiro() != 0);
    declaracao.SetNumeroDisquetes(campo("NR_DISQUETES").inteiro());
    declaracao.SetNumeroEstabelecimentos(campo("NR_ESTABES").inteiro());

    const QString tipo = campo("IN_PF_PJ").texto();
    const QString ni = campo("NR_PF_PJ").texto();
    if (tipo == Cpf) {
        declaracao.GetContribuinte().SetBaseTolerante(ni.left(LarguraCpf));
        declaracao.GetContribuinte().Nome().SetTextoTolerante(campo("NM_NM_EMPR").texto());
        declaracao.GetNiEstabelecimento().SetBaseTolerante(ni.left(LarguraCpf));
    } else if (tipo == Cnpj) {
        declaracao.GetContribuinte().SetBaseTolerante(ni.left(LarguraCnpj));
        declaracao.GetContribuinte().Nome().SetTextoTolerante(campo("NM_NM_EMPR").texto());
        declaracao.GetRespCnpj().SetBaseTolerante(campo("RESP_NO_CNPJ").texto());
        // An empty or "0000" establishment means the declarant's own number. Otherwise the last
        // four digits are replaced: number 123456780001 with establishment 0003 gives
        // 123456780003.
        const QString filial = campo("NR_EST_RESP").texto();
        const bool matriz = filial.isEmpty() || filial == QStringLiteral("0000");
        declaracao.GetNiEstabelecimento().SetBaseTolerante(matriz ? ni.left(LarguraCnpj)
                                                                  : ni.left(LarguraRaiz) + filial);
    }

    // The column is used as an index into the list of natures, so it is checked against both ends
    // first. A value outside the list leaves the declaration's nature unchanged; the catalogue can
    // hold such values, since ParametrosCabecalho writes a fixed 9 for a CPF.
    const int natureza = campo("IN_NATUREZADECLAR").inteiro();
    const auto &naturezas = declaracao.GetNaturezas().Lista();
    if (natureza >= 0 && natureza < static_cast<int>(naturezas.size()))
        declaracao.SetNaturezaTolerante(&naturezas[static_cast<size_t>(natureza)]);

    CarregaIndicadores(declaracao, consulta);
    declaracao.GetNrRecibo().SetTextoTolerante(campo("NR_RECIBO").texto());
    declaracao.SetDataEvento(campo("DATA_EVENTO").data().toString(FormatoData));
    declaracao.SetTipoEvento(static_cast<int16_t>(campo("TIPO_EVENTO").inteiro()));
    declaracao.SetRemessa(sim(campo("IN_REMESSA")));
    declaracao.SetLucrosDividendos(sim(campo("IN_LUCDIV")));
    declaracao.SetPagamentoTitularMicro(sim(campo("IN_PAGTITMIC")));
    declaracao.SetSocioOstensivo(sim(campo("IN_OSTENSIVO")));

    TResponsavel &responsavel = declaracao.GetResponsavel();
    const QString cpfResponsavel = campo("RESP_PF").texto();
    if (!cpfResponsavel.isEmpty()) {
        responsavel.SetBaseTolerante(cpfResponsavel);
        responsavel.Nome().SetTextoTolerante(campo("NM_RESP").texto());
        responsavel.Fone().Ddd().SetTextoTolerante(campo("ED_DDD").texto());
        responsavel.Fone().Numero().SetTextoTolerante(campo("ED_TELEFONE").texto());
        responsavel.Fone().Ramal().SetTextoTolerante(campo("ED_RAMAL").texto());
        // Telephone and fax share the single ED_DDD column. ParametrosResponsavel writes it from
        // the telephone, so a different code on the fax does not survive a save and a load.
        responsavel.Fax().Ddd().SetTextoTolerante(campo("ED_DDD").texto());
        responsavel.Fax().Numero().SetTextoTolerante(campo("ED_FAX").texto());
        responsavel.Email().SetTextoTolerante(campo("ED_EMAIL").texto());
    } else {
        responsavel.Limpa();
    }

    declaracao.SetDataGeracao(campo("DATA_GERA").dataHora());
    declaracao.CarregaResumos();

    // Skipped when the caller loads m_declaracao itself: clearing it before the copy would wipe
    // what was just read.
    if (&declaracao != m_declaracao.get()) {
        m_declaracao->Limpa();
        declaracao.CopiaPara(*m_declaracao);
    }
}

void TColecaoZelm::CarregaObjetoCompleto(TZelm &declaracao, Consulta &consulta)
{
    CarregaObjeto(declaracao, consulta);
}

// Searches by kind, number and year. With `raiz` set, the number is cut to the 8-digit root and
// ChaveParcial lets it match a longer stored number, so 12345678 finds 123456780001. On success
// the list stands on the row found, and callers read its columns from m_consulta.
bool TColecaoZelm::LocalizaIdentidade(const TZelm &declaracao, bool raiz)
{
    const QString base = declaracao.GetContribuinte().GetBase();
    return m_consulta.tabela().localiza(
        {QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ"), QStringLiteral("AN_RETENCA")},
        {tipoDeclarante(declaracao), raiz ? base.left(LarguraRaiz) : base, declaracao.GetAnoCalendario()},
        raiz ? TabelaMemoria::ChaveParcial : 0u);
}

bool TColecaoZelm::LocalizaNi(const TZelm &declaracao)
{
    return m_consulta.tabela().localiza({QStringLiteral("IN_PF_PJ"), QStringLiteral("NR_PF_PJ")},
                                        {tipoDeclarante(declaracao), declaracao.GetContribuinte().GetBase()});
}

void TColecaoZelm::PreencheNomeVazio(TZelm &declaracao)
{
    TNomeContribuinte &nome = declaracao.GetContribuinte().Nome();
    if (nome.GetTexto().isEmpty())
        nome.SetTextoTolerante(m_consulta.campo(QStringLiteral("NM_NM_EMPR")).texto());
}

// A declaration with a key is searched by that key alone. Without one it is searched by kind,
// number and year; failing that, a row of the same declarant in another year still supplies a
// missing name, but the answer stays false. The argument may thus be changed even when nothing was
// found.
bool TColecaoZelm::LocalizaDeclaracao(TZelm &declaracao)
{
    if (!AbreLista())
        return false;
    if (!declaracao.GetChave().isEmpty())
        return m_consulta.tabela().localiza({QStringLiteral("ZELM_DK")}, {declaracao.GetChave().toInt()});
    if (LocalizaIdentidade(declaracao, false)) {
        PreencheNomeVazio(declaracao);
        return true;
    }
    if (LocalizaNi(declaracao))
        PreencheNomeVazio(declaracao);
    return false;
}

bool TColecaoZelm::AbreDeclaracao(TZelm &declaracao)
{
    if (!LocalizaDeclaracao(declaracao))
        return false;
    // Collections held from an earlier opening are released before the declaration is filled
    // again, and the catalogued file name is checked before any file is opened under it.
    declaracao.LiberaColecoes();
    ConfereArquivoCatalogado(m_consulta.campo(QStringLiteral("ARQUIVO")).texto());
    // Loading reads the totals from the declaration's own file too.
    try {
        // The header comes first because ArquivoDe needs the number, year and recorded name it
        // brings. If the database fails at either step, the collections are released again before
        // the file is refused.
        CarregaObjeto(declaracao, m_consulta);
        AbreBancoDeclaracao(ArquivoDe(declaracao), false);
    } catch (const ErroBanco &erro) {
        declaracao.LiberaColecoes();
        RecusaArquivoDanificado(ArquivoDe(declaracao), erro);
    }
    return true;
}

// Throws away uncommitted changes by rolling back, disconnecting and loading again from disk. The
// transaction has to end before its connection closes. A failed rollback is shown and sets
// Abortado, and the reopening is still tried.
bool TColecaoZelm::ReabreDeclaracao(TZelm &declaracao)
{
    if (m_transacaoPropria.ativa()) {
        try {
            m_transacaoPropria.desfaz();
        } catch (const ErroBanco &erro) {
            exibeErro(textoDesfazer(erro.mensagem()));
            EstadoProcesso::Abortado = true;
        }
    }
    if (Conexao *banco = ObtemBancoDeclaracao(); banco != nullptr && banco->conectada())
        banco->desconecta();
    return AbreDeclaracao(declaracao);
}

// Refuses a declaration that is already in the catalogue, then opens its new file, writes the
// header to both databases and stores zeroed totals. The file is opened here with `forcar` set,
// before GravaDeclaracao opens the same name without it.
void TColecaoZelm::IncluiDeclaracao(TZelm &declaracao)
{
    if (LocalizaDeclaracao(declaracao)) {
        const bool cnpj = declaracao.GetContribuinte().GetTipo() == tniCnpj;
        // The message takes two values in one text, the formatted number and the year, separated
        // by a semicolon.
        throw EColecaoError(cnpj ? MensagemCnpjExiste : MensagemCpfExiste,
                            declaracao.GetContribuinte().GetNiFormatado() + QStringLiteral(";") +
                                declaracao.GetAnoCalendario());
    }
    AbreBancoDeclaracao(NomeArquivo(declaracao), true);
    if (EstadoProcesso::Abortado)
        return;
    GravaDeclaracao(declaracao);
    ZeraResumos(declaracao);
}

// Both summaries are zeroed in memory, but the declaration's own one alone is written. It needs
// the source key that GravaDeclaracao sets, as SalvaResumo skips a summary without one.
void TColecaoZelm::ZeraResumos(TZelm &declaracao)
{
    if (EstadoProcesso::Abortado || EstadoProcesso::BancoIndisponivel)
        return;
    declaracao.GetResumoTotal().Zera();
    declaracao.GetResumo().Zera();
    TColecoesZelm::De(declaracao).Resumos().SalvaResumo(declaracao.GetResumo());
}

bool TColecaoZelm::ArquivoEmUso(const QString &caminho)
{
    // The engine lets a file that is attached be removed on this platform:
    // ask it whether anyone else is attached first.
    try {
        // Uses a connection of its own that ends with this block, so it is gone before the caller
        // removes the file. The query leaves out this connection and the engine's internal ones.
        // The collection's own connection would be counted, which is why ExcluiDeclaracao
        // disconnects it first.
        Conexao conexao;
        conexao.conecta(caminho, CredenciaisPrograma());
        Transacao transacao(conexao);
        Comando outras(transacao, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                                                 "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                                 "AND MON$SYSTEM_FLAG = 0"));
        outras.abre();
        const bool emUso = outras.proximo() && outras.campo(0).inteiro() > 0;
        outras.fecha();
        transacao.confirma();
        return emUso;
    } catch (const ErroBanco &) {
        // Locked by another program, or not a database we can attach: the
        // file stays.
        return true;
    }
}

void TColecaoZelm::ExcluiDeclaracao(TZelm &declaracao)
{
    const QString arquivo = declaracao.GetArquivo();
    // A name from the catalogue is used only inside the data folder.
    if (!arquivo.isEmpty() && !EhNomeBaseSimples(arquivo))
        throw EColecaoError(MensagemNomeArquivoInvalido);

    // The row is deleted first but not committed, so the deletion can still be undone if the file
    // cannot be removed. The order to keep is: delete the row, remove the file, commit.
    m_comando.defineParametro(0, declaracao.GetChave().toInt());
    if (!ExecutaConsulta(m_comando))
        return;
    m_consulta.fecha();

    const QString caminho = QDir(PastaPrograma::dados()).filePath(arquivo);
    if (!arquivo.isEmpty() && QFile::exists(caminho)) {
        // Disconnects when the open database is the very file to be removed; another open
        // declaration is left alone. Paths are compared without regard to letter case.
        if (Conexao *banco = ObtemBancoDeclaracao();
            banco != nullptr && banco->conectada() && banco->arquivo().toUpper() == caminho.toUpper())
            banco->desconecta();
        if (ArquivoEmUso(caminho) || !QFile::remove(caminho)) {
            // Brings the catalogue row back, so the declaration stays listed along with the file
            // that is still on disk.
            DesfazAlteracoesRetendo();
            throw EColecaoError(MensagemArquivoEmUso, declaracao.GetContribuinte().GetNiFormatado());
        }
    }
    // Reached also when no file name is recorded or the file does not exist; then the row alone is
    // deleted.
    SalvaAlteracoes();
    m_declaracao->Limpa();
}

void TColecaoZelm::ParametrosResponsavel(Procedimento &procedimento, const TZelm &declaracao,
                                         bool somenteValido)
{
    const TResponsavel &responsavel = declaracao.GetResponsavel();
    // ValidaNi returns 0 for a valid number. With `somenteValido`, an invalid or missing number
    // turns all seven parameters into nulls, so no name or telephone is sent without its owner.
    // They are still defined, which replaces values set earlier by ParametrosCabecalho.
    const bool valido = responsavel.ValidaNi() == 0 && !responsavel.GetNi().isEmpty();
    const bool envia = !somenteValido || valido;
    const auto define = [&](const char *nome, const QString &texto) {
        procedimento.defineParametro(QString::fromLatin1(nome), envia ? QVariant(texto) : QVariant());
    };
    define("RESP_PF", responsavel.GetBase());
    define("NM_RESP", responsavel.Nome().GetTexto());
    define("ED_DDD", responsavel.Fone().Ddd().GetTexto());
    define("ED_TELEFONE", responsavel.Fone().Numero().GetTexto());
    define("ED_RAMAL", responsavel.Fone().Ramal().GetTexto());
    define("ED_FAX", responsavel.Fax().Numero().GetTexto());
    define("ED_EMAIL", responsavel.Email().GetTexto());
}

// Fills the complete header and clears earlier parameters first. Callers that need other values
// must therefore set them after this call, as GravaDeclaracao and ParametrosCatalogo do.
void TColecaoZelm::ParametrosCabecalho(Procedimento &procedimento, const TZelm &declaracao)
{
    const bool cpf = ehCpf(declaracao);
    const QDateTime geracao = declaracao.GetDataGeracao();
    const int natureza = declaracao.GetCodigoNatureza();
    procedimento.limpaParametros();
    // A declaration without a key sends a null here; the procedure gives back the key in
    // ZELM_DK_OUT.
    procedimento.defineParametro(QStringLiteral("ZELM_DK"), declaracao.GetChave().isEmpty()
                                                                ? QVariant()
                                                                : QVariant(declaracao.GetChave().toInt()));
    procedimento.defineParametro(QStringLiteral("AN_RETENCA"), declaracao.GetAnoCalendario());
    procedimento.defineParametro(QStringLiteral("DATA_GERA"),
                                 geracao.isValid() ? geracao : QDateTime(DataZero, QTime(0, 0)));
    procedimento.defineParametro(QStringLiteral("DATA_EVENTO"), dataEvento(declaracao.GetDataEvento()));
    procedimento.defineParametro(QStringLiteral("TIPO_EVENTO"), static_cast<int>(declaracao.GetTipoEvento()));
    procedimento.defineParametro(QStringLiteral("IN_RETIFIC"), declaracao.GetTipoDeclaracao());
    procedimento.defineParametro(QStringLiteral("IN_ENCERRA"),
                                 QString::number(umOuZero(declaracao.GetSituacaoEspecial())));
    procedimento.defineParametro(QStringLiteral("NR_DISQUETES"), declaracao.GetNumeroDisquetes());
    procedimento.defineParametro(QStringLiteral("NR_ESTABES"), declaracao.GetNumeroEstabelecimentos());
    procedimento.defineParametro(QStringLiteral("IN_GERACAO"), natureza);
    procedimento.defineParametro(QStringLiteral("IN_ADM_FC"), umOuZero(declaracao.GetAdministradoraFundos()));
    procedimento.defineParametro(QStringLiteral("IN_ADVOGADO"),
                                 umOuZero(declaracao.GetDepositariaJudicial()));
    procedimento.defineParametro(QStringLiteral("NR_RECIBO"), declaracao.GetNrRecibo().GetTexto());
    procedimento.defineParametro(QStringLiteral("IN_SERVICONOTARIAL"),
                                 umOuZero(declaracao.GetServicoNotarial()));
    procedimento.defineParametro(QStringLiteral("IN_COPA"), umOuZero(declaracao.GetCopa()));
    procedimento.defineParametro(QStringLiteral("IN_OLIMPIADA"), umOuZero(declaracao.GetOlimpiada()));
    procedimento.defineParametro(QStringLiteral("IN_PLANOSAUDE"), umOuZero(declaracao.GetPlanoSaude()));
    procedimento.defineParametro(QStringLiteral("IN_REMESSA"), simOuNao(declaracao.GetRemessa()));
    procedimento.defineParametro(QStringLiteral("IN_LUCDIV"), simOuNao(declaracao.GetLucrosDividendos()));
    procedimento.defineParametro(QStringLiteral("IN_PAGTITMIC"),
                                 simOuNao(declaracao.GetPagamentoTitularMicro()));
    procedimento.defineParametro(QStringLiteral("IN_OSTENSIVO"), simOuNao(declaracao.GetSocioOstensivo()));
    procedimento.defineParametro(QStringLiteral("SCP"),
                                 declaracao.GetSocioOstensivo() ? QStringLiteral("T") : QStringLiteral("F"));
    // A CPF sends 9 in place of its nature code. The code itself goes in IN_GERACAO above, from
    // which CarregaObjeto takes it back.
    procedimento.defineParametro(QStringLiteral("IN_NATUREZADECLAR"), cpf ? 9 : natureza);
    procedimento.defineParametro(QStringLiteral("IN_PF_PJ"), tipoDeclarante(declaracao));
    procedimento.defineParametro(QStringLiteral("NR_PF_PJ"), declaracao.GetContribuinte().GetBase());
    procedimento.defineParametro(QStringLiteral("NM_NM_EMPR"),
                                 declaracao.GetContribuinte().Nome().GetTexto());
    // Takes the four establishment digits out of the full number: 12345678000395 gives "0003".
    // CarregaObjeto does the reverse when it joins the root and these digits.
    procedimento.defineParametro(QStringLiteral("NR_EST_RESP"),
                                 cpf ? QString()
                                     : declaracao.GetNiEstabelecimento().GetNi().mid(LarguraRaiz, 4));
    procedimento.defineParametro(QStringLiteral("RESP_NO_CNPJ"),
                                 cpf ? QString() : declaracao.GetRespCnpj().GetBase());
    ParametrosResponsavel(procedimento, declaracao, false);
    procedimento.defineParametro(QStringLiteral("ARQUIVO"), ArquivoDe(declaracao));
}

// Writes the header to the catalogue, opens the declaration's file and writes the header there
// too. A declaration without a year is not written at all, since the year is part of both its
// identity and its file name. Each step that fails ends the save, and later steps do not run.
void TColecaoZelm::GravaDeclaracao(TZelm &declaracao)
{
    if (declaracao.GetAnoCalendario().isEmpty())
        return;
    ParametrosCabecalho(m_procedimento, declaracao);
    if (!ExecutaProcedure(m_procedimento))
        return;
    m_consulta.fecha();

    const QString novo = NomeArquivo(declaracao);
    // A rename is needed when a name is recorded and differs from the computed one by more than
    // letter case. A declaration saved for the first time has no recorded name and takes the other
    // branch, where it receives the computed one further down.
    const bool renomear =
        !declaracao.GetArquivo().isEmpty() && declaracao.GetArquivo().toUpper() != novo.toUpper();
    if (renomear) {
        declaracao.SetArquivoAnterior(declaracao.GetArquivo());
        declaracao.SetArquivo(novo);
        declaracao.SetRenomearArquivo(true);
        // This opening prepares the ATU_ZELM procedure for the file, in place of INCLUI_ATU_ZELM.
        // It takes the year and the identity alone, which is why the parameters below depend on
        // the rename flag.
        AbreBancoDeclaracaoAtu(novo, false);
    } else {
        AbreBancoDeclaracao(ArquivoDe(declaracao), false);
    }
    if (EstadoProcesso::Abortado)
        return;
    // The catalogue transaction is active after the call above, so this commits the catalogue row,
    // retaining the transaction, before the header in the file is written.
    IniciaTransacao();
    // The outputs of the catalogue call are still held by m_procedimento. The key has to be set
    // before ParametrosCabecalho runs for the file, which sends it as ZELM_DK.
    declaracao.SetChave(QString::number(m_procedimento.saida(QStringLiteral("ZELM_DK_OUT")).inteiro()));
    declaracao.SetChaveFonte(QStringLiteral("1"));
    if (declaracao.GetArquivo().isEmpty())
        declaracao.SetArquivo(novo);

    Procedimento &cabecalho = m_procedimentoDeclaracao;
    cabecalho.limpaParametros();
    cabecalho.defineParametro(QStringLiteral("AN_RETENCA"), declaracao.GetAnoCalendario());
    if (declaracao.GetRenomearArquivo()) {
        cabecalho.defineParametro(QStringLiteral("IN_PF_PJ"), tipoDeclarante(declaracao));
        cabecalho.defineParametro(QStringLiteral("NR_PF_PJ"), declaracao.GetContribuinte().GetBase());
        cabecalho.defineParametro(QStringLiteral("NM_NM_EMPR"),
                                  declaracao.GetContribuinte().Nome().GetTexto());
    } else {
        ParametrosCabecalho(cabecalho, declaracao);
        // Overrides for the file's own copy of the header: no SCP, an IN_TIPO, the real nature
        // code instead of the 9 of a CPF, and the responsible person if the number is valid. They
        // must follow ParametrosCabecalho, which clears and refills everything, the year included.
        cabecalho.defineParametro(QStringLiteral("SCP"), QVariant());
        cabecalho.defineParametro(QStringLiteral("IN_TIPO"), 0);
        cabecalho.defineParametro(QStringLiteral("IN_NATUREZADECLAR"),
                                  static_cast<int>(declaracao.GetCodigoNatureza()));
        ParametrosResponsavel(cabecalho, declaracao, true);
    }
    if (ExecutaProcedure(cabecalho))
        SalvaAlteracoes();
}

// The header as GravaCatalogo sends it. It differs from the one in GravaDeclaracao in three
// points: the real nature code for a CPF too, a responsible person with a valid number or none,
// and the recorded file name exactly as the declaration holds it.
void TColecaoZelm::ParametrosCatalogo(Procedimento &procedimento, const TZelm &declaracao)
{
    ParametrosCabecalho(procedimento, declaracao);
    procedimento.defineParametro(QStringLiteral("IN_NATUREZADECLAR"),
                                 static_cast<int>(declaracao.GetCodigoNatureza()));
    ParametrosResponsavel(procedimento, declaracao, true);
    procedimento.defineParametro(QStringLiteral("ARQUIVO"), declaracao.GetArquivo());
}

void TColecaoZelm::GravaCatalogo(TZelm &declaracao)
{
    ParametrosCatalogo(m_procedimento, declaracao);
    // If the declaration is already listed, the key of that row replaces the one from the
    // parameters, so the procedure is told which row it concerns. This comes after
    // ParametrosCatalogo, which would clear it.
    if (LocalizaDeclaracao(declaracao))
        m_procedimento.defineParametro(QStringLiteral("ZELM_DK"),
                                       m_consulta.campo(QStringLiteral("ZELM_DK")).inteiro());
    IniciaTransacao();
    if (!ExecutaProcedure(m_procedimento))
        return;
    m_consulta.fecha();
    declaracao.SetChave(QString::number(m_procedimento.saida(QStringLiteral("ZELM_DK_OUT")).inteiro()));
    SalvaAlteracoes();
}

// Each opening points the header procedure at this collection's own transaction and sets its name
// again. An ordinary opening after a rename thus puts INCLUI_ATU_ZELM back.
void TColecaoZelm::AbreBancoDeclaracao(const QString &arquivo, bool forcar)
{
    TColecao::AbreBancoDeclaracao(arquivo, forcar);
    m_procedimentoDeclaracao.defineTransacao(&m_transacaoPropria);
    m_procedimentoDeclaracao.defineNome(QStringLiteral("INCLUI_ATU_ZELM"));
}

// Calls the base method directly: going through the override would do the same opening but leave
// the other procedure name set.
void TColecaoZelm::AbreBancoDeclaracaoAtu(const QString &arquivo, bool forcar)
{
    TColecao::AbreBancoDeclaracao(arquivo, forcar);
    m_procedimentoDeclaracao.defineTransacao(&m_transacaoPropria);
    m_procedimentoDeclaracao.defineNome(QStringLiteral("ATU_ZELM"));
}

QString TColecaoZelm::NiDoCatalogo(TZelm &declaracao)
{
    AbreLista();
    if (LocalizaIdentidade(declaracao, false))
        return declaracao.GetContribuinte().GetBase();
    // When the identity is not listed, the answer is the number in the row the list stands on.
    return m_consulta.campo(QStringLiteral("NR_PF_PJ")).texto();
}

// Starts a new establishment's declaration with the settings of another one of the same root and
// year. With 123456780001 listed, a new 123456780002 takes its name if it has none, its nature
// code, the indicators, IN_REMESSA and IN_OSTENSIVO. False when the declarant is a CPF, when the
// root is not listed, or when this very declaration already is.
bool TColecaoZelm::CarregaCabecalhoCatalogo(TZelm &declaracao)
{
    if (ehCpf(declaracao) || !AbreLista())
        return false;
    if (!LocalizaIdentidade(declaracao, true))
        return false;
    // The exact search moves the list when it succeeds, so the row of the other establishment is
    // remembered and restored before its columns are read.
    const int linha = m_consulta.tabela().posicao();
    if (LocalizaIdentidade(declaracao, false))
        return false;
    m_consulta.tabela().posiciona(linha);
    PreencheNomeVazio(declaracao);
    declaracao.SetCodigoNaturezaTolerante(
        static_cast<uint8_t>(m_consulta.campo(QStringLiteral("IN_NATUREZADECLAR")).inteiro()));
    CarregaIndicadores(declaracao, m_consulta);
    declaracao.SetRemessa(sim(m_consulta.campo(QStringLiteral("IN_REMESSA"))));
    declaracao.SetSocioOstensivo(sim(m_consulta.campo(QStringLiteral("IN_OSTENSIVO"))));
    return true;
}

// True when the root is listed for the year, this exact number is not, and the row the root search
// stopped at has nature 0. Other rows of the same root are not examined; RaizCnpjOcupada goes
// through them all.
bool TColecaoZelm::ExisteOutroEstabelecimento(TZelm &declaracao)
{
    if (!AbreLista() || !LocalizaIdentidade(declaracao, true))
        return false;
    const int linha = m_consulta.tabela().posicao();
    if (LocalizaIdentidade(declaracao, false))
        return false;
    m_consulta.tabela().posiciona(linha);
    return m_consulta.campo(QStringLiteral("IN_NATUREZADECLAR")).inteiro() == 0;
}

bool TColecaoZelm::CnpjJaDeclarado(TZelm &declaracao)
{
    // The years are compared as text, which gives the right order for four-digit years: "2004"
    // ends here, "2005" goes on.
    if (ehCpf(declaracao) || declaracao.GetAnoCalendario() <= QStringLiteral("2004"))
        return false;
    TZelm copia;
    declaracao.CopiaPara(copia);
    return ExisteOutroEstabelecimento(copia);
}

// Asks the database directly, without the list. `ni` must have the stored form, without check
// digits, or the row of the number itself would count as another. For 123456780001, a row
// 123456780002 with nature 0 makes the root occupied, while natures 1 and 2 do not. A failed query
// answers false.
bool TColecaoZelm::RaizCnpjOcupada(const QString &ni, const QString &ano)
{
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(m_transacaoCatalogo.get());
    consulta.defineSql(
        QStringLiteral("Select * from ZELMS where AN_RETENCA = ? AND IN_PF_PJ = ? AND NR_PF_PJ LIKE ?"));
    consulta.defineParametro(0, ano);
    consulta.defineParametro(1, Cnpj);
    consulta.defineParametro(2, ni.left(LarguraRaiz) + QStringLiteral("%"));
    if (!AbreDataSet(consulta))
        return false;
    bool ocupada = false;
    for (; !consulta.eof(); consulta.proximo()) {
        const int natureza = consulta.campo(QStringLiteral("IN_NATUREZADECLAR")).inteiro();
        if (consulta.campo(QStringLiteral("NR_PF_PJ")).texto() != ni && natureza != 1 && natureza != 2)
            ocupada = true;
    }
    return ocupada;
}

// Answers whether there is at least one, not how many. FONTE_DK 1 is left out because it is the
// source key this collection gives the declaration itself. COUNT returns one row even when nothing
// matches, so the column is read without testing for the end.
bool TColecaoZelm::QuantidadeFundosCnpj(TZelm &declaracao)
{
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(&m_transacaoPropria);
    consulta.defineSql(QStringLiteral("SELECT COUNT(ft.nr_pf_pj) REGS FROM fontes ft WHERE ft.fonte_dk <> 1 "
                                      "AND ft.in_tipo = 0 AND ft.in_pf_pj = 2 AND ft.nr_pf_pj = ?"));
    consulta.defineParametro(0, declaracao.GetContribuinte().GetBase());
    return AbreDataSet(consulta) && consulta.campo(QStringLiteral("REGS")).inteiro() > 0;
}

// Carries indicators from the catalogue to the declaration's file for checking, and back to the
// catalogue if the file's answer differs. The file must be open, since the middle step runs on its
// transaction. The procedures are run directly, so a database error is not handled here.
void TColecaoZelm::SincronizaIndicadores(TZelm &declaracao)
{
    const TTipoNi tipo = declaracao.GetContribuinte().GetTipo();
    if (tipo != tniCpf && tipo != tniCnpj)
        throw EZelmError(0, QStringLiteral("Arquivo Corrompido"));
    const QString especie = QString::number(static_cast<int>(tipo));

    Procedimento flags(QStringLiteral("BUSCA_FLAGS"));
    flags.defineTransacao(m_transacaoCatalogo.get());
    flags.defineParametro(QStringLiteral("IN_PF_PJ"), especie);
    flags.defineParametro(QStringLiteral("NR_PF_PJ"), declaracao.GetContribuinte().GetBase());
    flags.defineParametro(QStringLiteral("AN_RETENCA"), declaracao.GetAnoCalendario());
    flags.executa();

    Procedimento verifica(QStringLiteral("VERIFICA_INDICADORES"));
    verifica.defineTransacao(&m_transacaoPropria);
    verifica.defineParametro(QStringLiteral("INADMFC_I"), flags.saida(QStringLiteral("IN_ADM_FC_O")).valor());
    verifica.defineParametro(QStringLiteral("INPROCESSO_I"),
                             flags.saida(QStringLiteral("IN_ADVOGADO_O")).valor());
    verifica.defineParametro(QStringLiteral("INREM_I"), flags.saida(QStringLiteral("IN_REMESSA_O")).valor());
    verifica.defineParametro(QStringLiteral("INPS_I"),
                             flags.saida(QStringLiteral("IN_PLANOSAUDE_O")).valor());
    verifica.executa();
    // A RESULTADO other than "1" ends the work with nothing written to the catalogue and the
    // declaration unchanged.
    if (verifica.saida(QStringLiteral("RESULTADO")).texto() != QStringLiteral("1"))
        return;

    Procedimento atualiza(QStringLiteral("ATUALIZA_FLAGS"));
    atualiza.defineTransacao(m_transacaoCatalogo.get());
    atualiza.defineParametro(QStringLiteral("IN_PF_PJ"),
                             verifica.saida(QStringLiteral("IN_PF_PJ_O")).valor());
    atualiza.defineParametro(QStringLiteral("NR_PF_PJ"),
                             verifica.saida(QStringLiteral("NR_PF_PJ_O")).valor());
    atualiza.defineParametro(QStringLiteral("AN_RETENCA"),
                             verifica.saida(QStringLiteral("AN_RETENCA_O")).valor());
    atualiza.defineParametro(QStringLiteral("INADMFC_I"),
                             verifica.saida(QStringLiteral("INADMFC_O")).valor());
    atualiza.defineParametro(QStringLiteral("INPROCESSO_I"),
                             verifica.saida(QStringLiteral("INPROCESSO_O")).valor());
    atualiza.defineParametro(QStringLiteral("INREM_I"), verifica.saida(QStringLiteral("INREM_O")).valor());
    atualiza.defineParametro(QStringLiteral("INPS_I"), verifica.saida(QStringLiteral("INPS_O")).valor());
    atualiza.executa();
    // Commits the catalogue alone and closes the list, whose rows still hold the old indicators.
    // Work pending in the declaration's file is not touched.
    m_transacaoCatalogo->confirma();
    m_consulta.fecha();

    // In memory the indicators are turned on but not off: a 0 or "N" from the check leaves the
    // declaration's present value. For a CPF, the health-plan indicator also turns on the notarial
    // one.
    if (verifica.saida(QStringLiteral("INADMFC_O")).inteiro() == 1)
        declaracao.SetAdministradoraFundos(true);
    if (verifica.saida(QStringLiteral("INPROCESSO_O")).inteiro() == 1)
        declaracao.SetDepositariaJudicial(true);
    if (verifica.saida(QStringLiteral("INREM_O")).texto() == QStringLiteral("S"))
        declaracao.SetRemessa(true);
    if (verifica.saida(QStringLiteral("INPS_O")).inteiro() == 1) {
        declaracao.SetPlanoSaude(true);
        if (tipo == tniCpf)
            declaracao.SetServicoNotarial(true);
    }
}

void TColecaoZelm::AtualizaStatus(TZelm &declaracao, uint8_t status)
{
    Procedimento atualiza(QStringLiteral("ATUALIZA_IN_STATUS"));
    atualiza.defineTransacao(m_transacaoCatalogo.get());
    atualiza.defineParametro(QStringLiteral("IN_PF_PJ"), tipoDeclarante(declaracao));
    atualiza.defineParametro(QStringLiteral("NR_PF_PJ"), declaracao.GetContribuinte().GetBase());
    atualiza.defineParametro(QStringLiteral("AN_RETENCA"), declaracao.GetAnoCalendario());
    atualiza.defineParametro(QStringLiteral("IN_STATUS"), static_cast<int>(status));
    if (ExecutaProcedure(atualiza))
        SalvaAlteracoes();
}

// The declaration argument is not used: the date goes into the file that is open on the
// collection's own transaction. The procedure's single parameter is set by position.
void TColecaoZelm::GravaDataEncerramento(TZelm &, const QDate &data)
{
    Procedimento encerramento(QStringLiteral("ATU_ENCERRAMENTO"));
    encerramento.defineTransacao(&m_transacaoPropria);
    encerramento.defineParametro(0, data);
    if (ExecutaProcedure(encerramento))
        SalvaAlteracoes();
}

// Ends the catalogue's transaction and then the file's. They are separate commits: if the first
// fails, its error is shown and the second is still tried. BancoIndisponivel records a catalogue
// failure and Abortado one in the file, and the other three steps below keep the same pairing.
void TColecaoZelm::SalvaAlteracoes()
{
    passoTransacao(
        m_transacaoCatalogo.get(), [](Transacao &t) { t.confirma(); }, EstadoProcesso::BancoIndisponivel,
        textoSalvarCatalogo);
    passoTransacao(
        &m_transacaoPropria, [](Transacao &t) { t.confirma(); }, EstadoProcesso::Abortado, textoSalvar);
}

// The retaining form makes the work permanent but keeps the transaction open, so further work can
// go on without starting another one.
void TColecaoZelm::SalvaAlteracoesRetendo()
{
    passoTransacao(
        m_transacaoCatalogo.get(), [](Transacao &t) { t.confirmaRetendo(); },
        EstadoProcesso::BancoIndisponivel, textoSalvarCatalogo);
    passoTransacao(
        &m_transacaoPropria, [](Transacao &t) { t.confirmaRetendo(); }, EstadoProcesso::Abortado,
        textoSalvar);
}

void TColecaoZelm::DesfazAlteracoes()
{
    passoTransacao(
        m_transacaoCatalogo.get(), [](Transacao &t) { t.desfaz(); }, EstadoProcesso::BancoIndisponivel,
        textoDesfazer);
    passoTransacao(
        &m_transacaoPropria, [](Transacao &t) { t.desfaz(); }, EstadoProcesso::Abortado, textoDesfazer);
}

// Undoes the pending work of both databases, not of one alone, and keeps their transactions open.
// ExcluiDeclaracao uses it to get the deleted row back.
void TColecaoZelm::DesfazAlteracoesRetendo()
{
    passoTransacao(
        m_transacaoCatalogo.get(), [](Transacao &t) { t.desfazRetendo(); }, EstadoProcesso::BancoIndisponivel,
        textoDesfazer);
    passoTransacao(
        &m_transacaoPropria, [](Transacao &t) { t.desfazRetendo(); }, EstadoProcesso::Abortado,
        textoDesfazer);
}

// Leaves both databases with a fresh unit of work. A transaction that is already active is not
// restarted but committed with retention, so anything pending at the moment of the call becomes
// permanent and a later rollback no longer reaches it.
void TColecaoZelm::IniciaTransacao()
{
    const auto inicia = [](Transacao *transacao, bool &flag) {
        if (transacao == nullptr)
            return;
        try {
            if (transacao->ativa())
                transacao->confirmaRetendo();
            else
                transacao->inicia();
        } catch (const ErroBanco &erro) {
            exibeErro(TErro::FormataMensagem(MensagemIniciar, erro.mensagem()));
            flag = true;
        }
    };
    inicia(m_transacaoCatalogo.get(), EstadoProcesso::BancoIndisponivel);
    // Before a declaration's file is open, its transaction has no connection to start on; the
    // catalogue's is started alone.
    const Conexao *banco = m_transacaoPropria.conexao();
    if (banco != nullptr && banco->conectada())
        inicia(&m_transacaoPropria, EstadoProcesso::Abortado);
}
