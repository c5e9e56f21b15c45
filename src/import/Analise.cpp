/*
 * Checks an import file in two stages that share one reader and one line object. PreAnalisaArquivo
 * reads the head up to the declarant and decides whether the file can be imported at all;
 * ExecutaPassagemRegras then takes the lines one by one until the end record, a cancellation or an
 * interruption. There each line opens its block, is validated, has its effects applied by
 * ExecutaAcao and ends in Aceita or Rejeita, which set what the next line is checked against. That
 * context lives in the singletons TArquivoDados and TRegrasAnalisador, so it outlasts a facade and
 * must be reset between runs. The import database is opened only when a question is first asked of
 * it.
 */
#include "import/Analise.h"
#include "import/DataAccess.h"
#include "layouts/ArquivoDados.h"

#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "layouts/RegistroFactory.h"
#include "layouts/RegrasAnalisador.h"

#include <algorithm>

using V = TValidadorAnalise;
using T = TTipoRegistro;

namespace {
TArquivoDados &Estado()
{
    return TArquivoDados::ObtemInstancia();
}

TRegrasAnalisador &Contexto()
{
    return TRegrasAnalisador::ObtemInstancia();
}

bool Um(T tipo, std::initializer_list<T> tipos)
{
    return std::find(tipos.begin(), tipos.end(), tipo) != tipos.end();
}

// Relies on the order of the enumeration: a type placed between BPFDEC and BPFRRA counts as a
// beneficiary unless excluded here. BRPDE is not covered, so callers test it separately.
bool Beneficiario(T tipo)
{
    return Ordinal(tipo) >= Ordinal(T::BPFDEC) && Ordinal(tipo) <= Ordinal(T::BPFRRA) &&
           !Um(tipo, {T::FCI, T::PROC, T::RRA});
}

const QString RegistroDesconhecido = QStringLiteral(" Registro: XXXXX");
const QString CampoDesconhecido = QStringLiteral(" Campo: XXXXX");

// The payments-abroad tables of the import database, which is opened on the
// first question asked of them.
class TRemessasDaBase : public IConsultaRemessa
{
public:
    // Takes a function and not a pointer, because the database may not be open yet when this
    // object is built; each call below asks for the connection anew.
    explicit TRemessasDaBase(std::function<IConsultaAnalise *()> consulta) : m_consulta(std::move(consulta))
    {
    }

    int32_t Total() override { return Remessas().Total(); }
    std::unique_ptr<ILeituraAnexo<TLinhaRemessa>> ListaRemessas() override
    {
        return Remessas().ListaRemessas();
    }
    std::unique_ptr<ILeituraAnexo<TLinhaValorRemessa>> CarregaValores(int32_t idRemessa) override
    {
        return Remessas().CarregaValores(idRemessa);
    }
    bool ExistePais(int32_t codigo) override { return Remessas().ExistePais(codigo); }
    bool PaisEmCache(int32_t codigo) override { return Remessas().PaisEmCache(codigo); }
    bool ExisteRelacao(const QString &codigo) override { return Remessas().ExisteRelacao(codigo); }
    bool ExisteTipoRendimento(const QString &tipo) override { return Remessas().ExisteTipoRendimento(tipo); }
    bool TipoRendimentoEmCache(int32_t tipo) override { return Remessas().TipoRendimentoEmCache(tipo); }
    bool CodigoRetencao(const QString &codigo, TLinhaCodigoRemessa &linha) override
    {
        return Remessas().CodigoRetencao(codigo, linha);
    }
    bool FormaTributacao(int32_t forma, TLinhaFormaTributacao &linha) override
    {
        return Remessas().FormaTributacao(forma, linha);
    }

private:
    // The function must not return null here. AbreBase builds this object only when there is a
    // base, and FechaBase withdraws it before letting the connection go.
    IConsultaRemessa &Remessas() { return m_consulta()->Remessas(); }

    std::function<IConsultaAnalise *()> m_consulta;
};
} // namespace

TobjectPool::TobjectPool()
{
    // One record object per type, placed at the type's ordinal and used again for each line of
    // that type, so what a line leaves on it stays until overwritten.
    for (int i = 0; i < QuantidadeTiposRegistro; ++i)
        m_registros[static_cast<size_t>(i)] = TRegistroFactory::CriaRegistro(static_cast<T>(i));
}

TDeclaracao::TDeclaracao() : m_registroInicial(TArquivoDados::ObtemInstancia().GetFlagCampo())
{
    // Points at a stand-by record so that RegistroAtual can be read even when the first line fails
    // before any record is looked up, as PreAnalisaArquivo does.
    RegistroAtual = &m_registroInicial;
    RotuloRegistro = RegistroDesconhecido;
    RotuloCampo = CampoDesconhecido;
    AdicionaRegra(V::ER_DeclaracaoValida);
}

const TRegras::TabelaOperacoes &TDeclaracao::Operacoes() const
{
    // Built once and shared by all instances: the generic table with the two slots this class
    // answers itself replaced.
    static const TabelaOperacoes tabela = [] {
        TabelaOperacoes t = TabelaGenerica();
        t[static_cast<size_t>(V::ER_DeclaracaoValida)] =
            Chama<TDeclaracao, &TDeclaracao::ER_DeclaracaoValida>;
        t[static_cast<size_t>(V::ER_FimDeclaracaoValido)] =
            Chama<TDeclaracao, &TDeclaracao::ER_FimDeclaracaoValido>;
        return t;
    }();
    return tabela;
}

void TDeclaracao::MarcaCabecalho(TTipoRegistro tipo)
{
    if (tipo == T::RESPO)
        RespoLido = true;
    else if (tipo == T::DECPF)
        DecpfLido = true;
    else if (tipo == T::DECPJ)
        DecpjLido = true;
}

bool TDeclaracao::ER_DeclaracaoValida()
{
    return RespoLido && (DecpfLido || DecpjLido);
}

bool TDeclaracao::ER_FimDeclaracaoValido()
{
    // The labels are set before the answer, so that a failure is reported against the end record
    // and not against the last line read.
    RotuloRegistro = QStringLiteral(" Registro: FimZelm");
    RotuloCampo = QStringLiteral(" Campo: 1");
    return FimLido;
}

TFachadaAnalise::TFachadaAnalise(const QString &arquivo) : m_arquivo(arquivo)
{
    m_identidade.Inicia(arquivo);
    // The file's identity is built from the blocks as they are read, with no second reading. The
    // callback holds this, so the facade must stay where it is while the reader can call it.
    m_arquivo.Leitor().Observador = [this](QByteArrayView bloco) { m_identidade.Acumula(bloco); };
}

TFachadaAnalise::~TFachadaAnalise() = default;

bool TFachadaAnalise::VerificaRegistro(TLinha &linha)
{
    TRegistro &registro = m_declaracao.Pool().GetRegistro(linha.Tipo);
    // Set before validating, since PreAnalisaArquivo judges the outcome through RegistroAtual. The
    // record keeps a pointer to the line, not a copy, and the next LeLinha overwrites that line.
    m_declaracao.RegistroAtual = &registro;
    registro.Linha = &linha;
    return registro.Valida();
}

bool TFachadaAnalise::PreAnalisaArquivo()
{
    TArquivoDados &e = Estado();
    e.LimpaMotivoInterrupcao();
    const QString anoPadrao = TZelm().GetAnoCalendario();
    e.PreparaMarcas();

    TLinha &linha = m_arquivo.GetLinha();
    // Each test needs the one before it: there is no line to validate until one has been read, and
    // no type to look up until it is valid.
    if (m_arquivo.LeLinha() && linha.Valida() && m_arquivo.ExecutaRegras() && VerificaRegistro(linha)) {
        const QString ano = linha.GetCampo(2);
        // The later of the two years wins, compared as text, which is right for four digits: with
        // a default of 2024, a file saying 2023 gives 2024 and one saying 2025 gives 2025.
        e.AnoCalendario = ano > anoPadrao ? ano : anoPadrao;
        e.Retificadora = linha.GetCampo(3) == QLatin1String("S");
    }
    if (!m_declaracao.RegistroAtual->Valido || !m_arquivo.Valido) {
        e.Incrementa(TContador::RegistrosRejeitados);
        e.Interrompe();
        FechaBase();
        return false;
    }
    e.MarcaLinha(e.GetNumeroLinha(), true);

    bool declarante = false;
    // The type tested is that of the line read last, so a line from outside the head ends the loop
    // before another is read. An unreadable line is counted and passed over, while a readable one
    // that fails its rules stops the head.
    while (!declarante && Um(linha.Tipo, {T::RZELM, T::RESPO, T::DECPF, T::DECPJ}) && m_arquivo.LeLinha()) {
        if (!linha.Valida()) {
            e.Incrementa(TContador::RegistrosRejeitados);
            continue;
        }
        TRegistro &registro = m_declaracao.Pool().GetRegistro(linha.Tipo);
        if (!VerificaRegistro(linha))
            break;
        const T tipo = registro.GetTipo();
        if (tipo == T::DECPF || tipo == T::DECPJ) {
            e.UltimoNivel1 = tipo;
            // Must come before ExecutaAcao, which builds the declaration from the number and
            // nature stored here.
            LeDeclarante(registro);
            declarante = true;
        }
        m_declaracao.MarcaCabecalho(tipo);
        e.MarcaLinha(e.GetNumeroLinha(), true);
        e.CodigoReceitaAtual.clear();
        ExecutaAcao(registro);
    }

    // Checks the head as a whole: RESPO and one of DECPF or DECPJ must have been marked by the
    // loop above.
    m_declaracao.ExecutaRegras();
    if (m_declaracao.RegistroAtual->Valido && m_arquivo.Valido && m_declaracao.Valido)
        return true;
    e.Interrompe();
    e.Cancela();
    FechaBase();
    return false;
}

// Prepares the lookups without opening the database: the callback and the remittance adapter both
// go through Consulta, which opens it on first use. With no base nothing is set up, which is why
// users of Consulta test it for null.
void TFachadaAnalise::AbreBase()
{
    if (!m_base)
        return;
    m_base->IniciaModelo();
    m_basePendente = true;
    TArquivoDados &e = Estado();
    e.JaExisteRra = [this](const TItemRraAnalise &item) { return Consulta()->JaExisteRra(item); };
    e.PreparaRemessa();
    m_remessas = std::make_unique<TRemessasDaBase>([this] { return Consulta(); });
    e.ConsultaRemessa = m_remessas.get();
    // A declaration already in the catalogue is opened now, as it always was.
    if (e.DeclaracaoExiste)
        Consulta();
}

IConsultaAnalise *TFachadaAnalise::Consulta()
{
    if (m_basePendente) {
        // Cleared first, so the base is opened once; later calls return the same connection. After
        // FechaBase the result is null until AbreBase runs again.
        m_basePendente = false;
        m_consulta = &m_base->Abre();
    }
    return m_consulta;
}

void TFachadaAnalise::FechaBase()
{
    if (!m_base)
        return;
    // The shared state outlives this facade, so its callback and pointer are withdrawn before the
    // adapter they lead to is destroyed and the base closed. PreAnalisaArquivo also comes here on
    // failure, when AbreBase may not have run.
    Estado().JaExisteRra = nullptr;
    Estado().ConsultaRemessa = nullptr;
    m_remessas.reset();
    m_basePendente = false;
    m_consulta = nullptr;
    m_base->Fecha();
}

void TFachadaAnalise::LeDeclarante(TRegistro &registro)
{
    TArquivoDados &e = Estado();
    const TLinha &l = *registro.Linha;
    auto sim = [&l](int campo) { return l.GetCampo(campo).toUpper() == QLatin1String("S"); };
    // Needs AnoCalendario, so the first line of the file must have been handled already.
    e.ChaveBase = l.GetCampo(1) + e.AnoCalendario;
    e.NomeDeclarante = l.GetCampo(2);
    e.NiDeclarante = l.GetCampo(1);
    if (registro.GetTipo() == T::DECPF) {
        e.TipoDeclarante = 1;
        e.Natureza = 9;
        e.IndExterior = sim(3);
        e.IndServicosNotariais = sim(4);
        e.IndPlanoSaude = sim(5);
        e.SituacaoEspecial = sim(6);
        e.DefineDataEvento(l.GetCampo(7));
        e.TipoEvento = l.GetCampo(8).toInt();
        // A DECPF record has no fields for these three; they are set to false because the shared
        // state may still hold the values of another declarant.
        e.IndProcessos = false;
        e.IndSocioOstensivo = false;
        e.IndFundos = false;
        return;
    }
    e.TipoDeclarante = 2;
    e.Natureza = l.GetCampo(3).toInt();
    e.IndSocioOstensivo = sim(5);
    e.IndProcessos = sim(6);
    e.IndFundos = sim(7);
    e.IndExterior = sim(8);
    e.IndPlanoSaude = sim(9);
    // Newer layouts insert flags ahead of the special situation, moving it and its event date to
    // the right: fields 10 and 11 by default, 11 and 12 in versions 3 to 5, 12 and 13 in version
    // 6.
    switch (e.VersaoLeiaute) {
    case 6:
        e.IndCopa = sim(10);
        e.IndOlimpiada = sim(11);
        e.SituacaoEspecial = sim(12);
        e.DefineDataEvento(l.GetCampo(13));
        break;
    case 3:
    case 4:
    case 5:
        e.IndCopa = sim(10);
        e.SituacaoEspecial = sim(11);
        e.DefineDataEvento(l.GetCampo(12));
        break;
    default:
        e.SituacaoEspecial = sim(10);
        e.DefineDataEvento(l.GetCampo(11));
        break;
    }
}

// Runs before the record is validated, so the block counts as open even if the line that opens it
// is then rejected. FCI, PROC, PSE and RPDE act only the first time they appear, while each RRA
// starts its block afresh. Any other type leaves the state alone, including the current revenue
// code.
void TFachadaAnalise::AbreBloco(TTipoRegistro tipo)
{
    TArquivoDados &e = Estado();
    switch (tipo) {
    case T::FCI:
        if (e.BlocoFundoIniciado)
            return;
        e.BlocoFundoIniciado = true;
        e.BlocoAtual = 2;
        break;
    case T::PROC:
        if (e.BlocoProcessoIniciado)
            return;
        e.BlocoProcessoIniciado = true;
        e.BlocoAtual = 1;
        break;
    case T::RRA:
        e.BlocoRraIniciado = true;
        e.BlocoAtual = 5;
        e.TipoNiAdvogado = 0;
        break;
    case T::PSE:
        if (e.BlocoPlanoSaudeIniciado)
            return;
        e.BlocoPlanoSaudeIniciado = true;
        e.BlocoAtual = 4;
        e.OperadoraAtual.clear();
        e.TitularAtual.clear();
        e.DependenteAtual.clear();
        break;
    case T::RPDE:
        if (e.BlocoExteriorIniciado)
            return;
        e.BlocoExteriorIniciado = true;
        e.BlocoAtual = 3;
        break;
    default:
        return;
    }
    e.CodigoReceitaAtual.clear();
}

// Moves the position in the file's hierarchy to the accepted record. Level 1 is the declarant or
// block, level 2 the revenue code, operator or RPDE, level 3 the beneficiary or titular.
// ExecutaAcao has already run and may have cleared the lower levels, so this must come after it.
void TFachadaAnalise::Aceita(TTipoRegistro tipo)
{
    TArquivoDados &e = Estado();
    TRegrasAnalisador &c = Contexto();
    const TLinha &linha = m_arquivo.GetLinha();
    if (Um(tipo, {T::RZELM, T::FCI, T::PROC, T::RRA, T::PSE, T::OPSE, T::RPDE}))
        c.UltimoBloco = tipo;
    switch (tipo) {
    case T::IDREC:
        e.CodigoReceitaAtual = linha.GetCampo(1);
        e.CodigoReceita = e.ItemDaFonte().CodigoRetencao();
        e.UltimoNivel2 = tipo;
        break;
    case T::FIMZELM:
        m_declaracao.FimLido = true;
        break;
    case T::DECPF:
    case T::DECPJ:
        e.UltimoNivel1 = tipo;
        break;
    case T::FCI:
        e.UltimoNivel1 = tipo;
        e.FciLido = true;
        e.CnpjFundoAtual = linha.GetCampo(1);
        break;
    case T::PROC:
        e.UltimoNivel1 = tipo;
        e.ProcLido = true;
        break;
    case T::RRA:
        e.UltimoNivel1 = tipo;
        // Only an RRA block needs to know whether the base holds RRA items,
        // so a file without one never asks.
        if (!e.RraLido && Consulta())
            e.RraNaBase = Consulta()->ExisteRra();
        e.RraLido = true;
        // A new parent starts here, so the lines noted under the previous one no longer count.
        c.LinhaUnicoPorPai.fill(0);
        break;
    case T::PSE:
        e.UltimoNivel1 = tipo;
        e.PseLido = true;
        break;
    case T::OPSE:
        e.UltimoNivel2 = tipo;
        e.UltimoNivel3 = T::RZELM;
        break;
    case T::TPSE:
        e.UltimoNivel3 = tipo;
        break;
    case T::RPDE:
        e.UltimoNivel2 = tipo;
        e.RpdeLido = true;
        break;
    default:
        if (Beneficiario(tipo) || tipo == T::BRPDE) {
            e.UltimoNivel3 = tipo;
            c.LinhaUnicoPorPai.fill(0);
        }
        break;
    }
    // Reached by accepted lines only; a rejected one leaves the last identifier as it was.
    e.UltimoIdentificador = linha.GetCampo(0);
    c.SetVisto(tipo, true);
    e.MarcaLinha(e.GetNumeroLinha(), true);
}

// Undoes the context that lines below the rejected one would have relied on. The two chains are
// separate and a type can pass through both: a rejected FCI resets blocks and beneficiaries in the
// first and the sequence in the second, while IDREC is touched by the second alone. Types in
// neither chain are only marked and counted. LinhaRejeitada keeps the latest rejected line that
// others may depend on.
void TFachadaAnalise::Rejeita(TTipoRegistro tipo)
{
    TArquivoDados &e = Estado();
    TRegrasAnalisador &c = Contexto();
    const uint32_t numero = e.GetNumeroLinha();
    if (Um(tipo, {T::RZELM, T::FCI, T::PROC, T::RRA, T::PSE, T::OPSE, T::RPDE})) {
        c.ReiniciaBlocos();
        c.ReiniciaBeneficiarios();
        c.UltimoBloco = tipo;
        e.LinhaRejeitada = numero;
    } else if (tipo == T::TPSE) {
        c.ReiniciaTitular();
        e.LinhaRejeitada = numero;
    } else if (Beneficiario(tipo) || tipo == T::DTPSE) {
        c.ReiniciaBeneficiarios();
        e.LinhaRejeitada = numero;
    }
    if (Um(tipo, {T::FCI, T::PROC, T::RRA, T::OPSE})) {
        c.ReiniciaSequencia();
        e.LinhaRejeitada = numero;
    } else if (Um(tipo, {T::IDREC, T::PSE, T::RPDE})) {
        c.ReiniciaIdRec();
        e.LinhaRejeitada = numero;
    } else if (tipo == T::TPSE) {
        c.ReiniciaTitular();
        e.Incrementa(TContador::TitularesRejeitados);
        e.LinhaRejeitada = numero;
    } else if (tipo == T::DTPSE) {
        e.Incrementa(TContador::DependentesRejeitados);
    } else if (Beneficiario(tipo) || tipo == T::BRPDE) {
        c.ReiniciaBeneficiarios();
        e.Incrementa(TContador::BeneficiariosRejeitados);
        e.LinhaRejeitada = numero;
    }
    e.MarcaLinha(numero, false);
    e.Incrementa(TContador::RegistrosRejeitados);
}

void TFachadaAnalise::ExecutaPassagemRegras()
{
    TArquivoDados &e = Estado();
    Contexto().Reinicia();
    // An operator id from an earlier run would make titulars be looked up under the wrong
    // operator.
    m_idOperadora = 0;
    AbreBase();
    TLinha &linha = m_arquivo.GetLinha();
    while (!e.Cancelado() && !e.Interrompido() && !m_declaracao.FimLido && m_arquivo.LeLinha()) {
        const uint32_t numero = e.GetNumeroLinha();
        if (Linha)
            Linha(numero);
        // The declaration's verdict is renewed for each line; the rule after it cancels the run
        // when it fails.
        m_declaracao.MarcaValido();
        if (!m_declaracao.ExecutaRegra(V::Max_Erros_Avisos))
            e.Cancela();
        if (e.Cancelado())
            break;
        // A line that cannot be read has no type to go by, so the place to resume from is taken
        // from BlocoAtual, as set by AbreBloco. In block 3 the position returns to RPDE, so payees
        // may follow; in block 4 it returns to PSE, with no operator; elsewhere only levels 2 and
        // 3 are emptied.
        if (!linha.Valida()) {
            Contexto().ReiniciaSequencia();
            e.LinhaRejeitada = numero;
            e.MarcaLinha(numero, false);
            e.Incrementa(TContador::RegistrosRejeitados);
            if (e.BlocoAtual == 3) {
                e.UltimoNivel2 = T::RPDE;
            } else {
                if (e.BlocoAtual == 4)
                    e.UltimoNivel1 = T::PSE;
                e.UltimoNivel2 = T::RZELM;
            }
            e.UltimoNivel3 = T::RZELM;
            continue;
        }
        const T tipo = linha.Tipo;
        TRegistro &registro = m_declaracao.Pool().GetRegistro(tipo);
        m_declaracao.RegistroAtual = &registro;
        registro.Linha = &linha;
        AbreBloco(tipo);
        if (registro.Valida())
            ExecutaAcao(registro);
        // Valido is read again, not the result of Valida, because ExecutaAcao may have refused a
        // duplicate.
        if (registro.Valido)
            Aceita(tipo);
        else
            Rejeita(tipo);
        // A failure of the declaration or of the file itself, unlike that of a single record, ends
        // the pass.
        if (!m_declaracao.Valido || !m_arquivo.Valido) {
            e.Interrompe();
            break;
        }
    }
    if (!e.Cancelado() && !e.Interrompido()) {
        // The lines ran out before the end record: the rule reports it and the import is
        // interrupted.
        if (!m_declaracao.FimLido) {
            m_declaracao.ExecutaRegra(V::ER_FimDeclaracaoValido);
            e.Interrompe();
        } else {
            e.Conclui();
        }
    }
    // For a declaration already in the catalogue the lookups end with the pass. For a new one the
    // base is left open, and Consulta opens it now if no line has needed it.
    if (e.DeclaracaoExiste)
        FechaBase();
    else
        Consulta();
}
