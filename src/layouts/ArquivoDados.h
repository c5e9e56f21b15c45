#pragma once

#include "domain/declaracao/CodigoRetencao.h"
#include "domain/verificacao/VerificaAnexos.h"
#include "layouts/MarcasLinha.h"
#include "layouts/TiposRegistro.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TAnexoFC;
class TErros;
class TZelm;
class TZelmAnexo;
class TZelmItem;

// The keys of the RRA item the rule pass is reading, by which an equivalent
// stored item is looked for.
struct TItemRraAnalise
{
    QString Tipo;
    QString Cpf;
    QString Natureza;
    QString Processo;
    QString TipoAdvogado;
    QString NiAdvogado;
};

// The layout code of a file: 0 not recognised, 1 to 6 the yearly layouts.
using TVersaoLeiaute = uint8_t;

// What ended a run early, as GetMotivoInterrupcao answers it: 0 none,
// 1 cancelled, 2 error limit, 3 health-plan data already in the base,
// 4 = 1 and 3, 5 = 2 and 3.
using TMotivoInterrupcao = uint8_t;

// The order in which the counters are kept and shown.
enum class TContador : uint8_t {
    Erros,
    Avisos,
    Fundos,
    ProcessosTrabalho,
    ProcessosFederal,
    ProcessosEstadual,
    RraDeclarante,
    RraProcesso,
    BeneficiariosAdicionados,
    BeneficiariosSubstituidos,
    BeneficiariosConsolidados,
    BeneficiariosRejeitados,
    RegistrosRejeitados,
    Remessas,
    Operadoras,
    TitularesAdicionados,
    DependentesAdicionados,
    TitularesRejeitados,
    DependentesRejeitados
};
constexpr int QuantidadeContadores = 19;

// The one state of an analysis and import: layout, run flags, counters, the
// open analysis log, progress, the declarant read from the file's head, the
// block state and order keys of the rule pass, and the line marks. Each run
// gets a fresh one (LiberaArquivoDados after the run), so nothing of an
// earlier run survives.
class TArquivoDados
{
public:
    static constexpr uint32_t LimiteErros = 5000;

    static TArquivoDados &ObtemInstancia();
    static void LiberaArquivoDados();
    ~TArquivoDados();

    // Run.
    TVersaoLeiaute VersaoLeiaute = 0;
    bool Cancelado() const { return m_cancelado; }
    bool Concluido() const { return m_concluido; }
    bool Interrompido() const { return m_interrompido; }
    void Cancela();
    void Interrompe();
    void Conclui();
    void SetMotivoInterrupcao(uint8_t motivo);
    TMotivoInterrupcao GetMotivoInterrupcao() const;
    uint8_t Motivo() const { return m_motivo; }
    void LimpaMotivoInterrupcao();

    // Database.
    QString ChaveBase;
    QString NomeBase;
    bool DeclaracaoExiste = false;

    // Counters.
    void Incrementa(TContador contador) { ++m_contadores[static_cast<size_t>(contador)]; }
    uint32_t Contador(TContador contador) const { return m_contadores[static_cast<size_t>(contador)]; }
    void IncErros() { Incrementa(TContador::Erros); }
    void IncAvisos() { Incrementa(TContador::Avisos); }
    uint32_t Erros() const { return Contador(TContador::Erros); }
    uint32_t Avisos() const { return Contador(TContador::Avisos); }
    void ReiniciaContadores();
    void ZeraContadoresImportacao();

    // Log.
    void AbreLog();
    void FechaLog();
    // Appends one line; a failure to write is ignored, the run goes on.
    void EscreveLog(const QString &linha);
    QString CaminhoLog() const { return m_caminhoLog; }

    // Progress: the callbacks are optional. Eventos is called at most every
    // 50 ms, never once per line.
    std::function<void(int64_t posicao, int64_t maximo)> Progresso;
    std::function<void()> Eventos;
    void DefineTamanhoArquivo(int64_t tamanho);
    void AcumulaProgresso(int64_t bytes);
    void ContaLinhaLida(int64_t bytes);
    void PreparaPassagem();
    void PreparaMarcas();
    int64_t PosicaoProgresso() const { return m_posicao; }
    int64_t MaximoProgresso() const { return m_maximo; }
    int64_t Passo() const { return m_passo; }

    // Line marks and the spool.
    uint32_t GetNumeroLinha() const { return m_flags.NumeroLinha; }
    void MarcaLinha(uint32_t linha, bool aprovada);
    bool LinhaAprovada(uint32_t linha) const { return m_flags.Aprovada(linha); }
    QString GetCamposInvalidos();
    TFlags &GetFlags() { return m_flags; }
    TTFlagCampo &GetFlagCampo() { return m_flags.FlagCampo; }

    // Declarant, from the head of the file.
    QString AnoCalendario;
    QString NomeDeclarante;
    QString NiDeclarante;
    int32_t Natureza = 0;
    uint8_t TipoDeclarante = 0; // 1 person, 2 company
    bool Retificadora = false;
    bool IndProcessos = false;
    bool IndFundos = false;
    bool IndExterior = false;
    bool IndPlanoSaude = false;
    bool IndServicosNotariais = false;
    bool IndSocioOstensivo = false;
    bool IndCopa = false;
    bool IndOlimpiada = false;
    bool SituacaoEspecial = false;
    int32_t MesEvento = 99;
    int32_t TipoEvento = 0;

    // Block state of the rule pass: 0 declarant's own payments, 1 process,
    // 2 fund or club, 3 payments abroad, 4 health plan, 5 RRA.
    uint8_t BlocoAtual = 0;
    bool DeclaranteLido = false;
    bool BlocoProcessoIniciado = false;
    bool BlocoRraIniciado = false;
    bool BlocoFundoIniciado = false;
    bool BlocoExteriorIniciado = false;
    bool BlocoPlanoSaudeIniciado = false;
    TTipoRegistro UltimoNivel1 = TTipoRegistro::RZELM;
    TTipoRegistro UltimoNivel2 = TTipoRegistro::RZELM;
    TTipoRegistro UltimoNivel3 = TTipoRegistro::RZELM;
    bool ProcLido = false;
    bool RraLido = false;
    bool FciLido = false;
    bool RpdeLido = false;
    bool PseLido = false;
    bool InfLido = false;
    uint32_t LinhaRejeitada = 0;
    QString UltimoIdentificador;

    // Order keys.
    QString ChaveBeneficiarioDeclarante;
    QString ChaveFundo;
    QString ChaveBeneficiarioFundo;
    QString ChaveProcesso;
    QString ChaveRra;
    QString ChaveBeneficiarioProcesso;
    QString ChaveBeneficiarioRra;
    QString ChaveRemessa;
    QString ChaveRemessaCurta;
    QString ChaveDataPagamento;
    QString CodigoReceitaAtual;
    QString OperadoraAtual;
    QString TitularAtual;
    QString DependenteAtual;
    QString CnpjFundoAtual;
    // What the current revenue code admits; its code is CodigoReceitaAtual.
    TCodigoRetencao CodigoReceita;

    // Lookups of the rule pass.
    bool BeneficiarioPJ = false;
    bool TitularExiste = false;
    bool PlanoSaudeNaBase = false;
    bool BeneficiarioInfExiste = false;
    bool RemessaExiste = false;
    bool RraNaBase = false;
    uint8_t TipoNiAdvogado = 0; // 0 unknown, 1 CPF, 2 CNPJ
    QString NiAdvogado;
    TItemRraAnalise ItemRra;
    // The beneficiary abroad and the payment being read, and where their
    // tables are looked up (installed by the import; without it the checks
    // that need a table pass).
    TLinhaRemessa Remessa;
    TLinhaValorRemessa ValorRemessa;
    IConsultaRemessa *ConsultaRemessa = nullptr;
    void PreparaRemessa();
    // Asked only while the base holds RRA items; installed by the import.
    std::function<bool(const TItemRraAnalise &)> JaExisteRra;

    // Import: the beneficiary being written (the full field 1 of its
    // record), the RRA beneficiary, and the standing answer to a beneficiary
    // already stored (0 none, 1 keep, 2 substitute, 3 sum).
    QString BeneficiarioAtual;
    QString BeneficiarioRraAtual;
    uint8_t DecisaoParaTodos = 0;
    // Asked when a beneficiary is already stored under the same source and
    // code and no standing answer exists: it sets the imported copy's action
    // (1 keep, 2 substitute, 3 sum) and may set DecisaoParaTodos. Installed
    // by the import wizard; without one the stored item is kept.
    std::function<void(const TZelmItem &armazenado, TZelmItem &importado, uint8_t decisao,
                       TZelmItem &resultado)>
        TrataConflito;

    // The declaration read from the file, its current source (the
    // declaration itself until a fund or process is opened) and the item of
    // that source the revenue-code rules check.
    TZelm &Declaracao() { return *m_declaracao; }
    TZelmAnexo &FonteAtual();
    TAnexoFC &AbreFonte(int16_t tipo);
    void FechaFonte();
    TZelmItem &ItemDaFonte();
    // The event date written YYYYMMDD; an empty or unreadable one is no date.
    // The declaration derives the event month from it.
    void DefineDataEvento(const QString &data);

private:
    TArquivoDados();

    bool m_cancelado = false;
    bool m_concluido = false;
    bool m_interrompido = false;
    uint8_t m_motivo = 0;
    uint32_t m_contadores[QuantidadeContadores] = {};
    QString m_caminhoLog;
    std::unique_ptr<QFile> m_log;
    int64_t m_maximo = 0;
    int64_t m_posicao = 0;
    int64_t m_passo = 1;
    int64_t m_acumulado = 0;
    QElapsedTimer m_relogioEventos;
    TFlags m_flags;
    std::unique_ptr<TErros> m_erros;
    std::unique_ptr<TZelm> m_declaracao;
    std::unique_ptr<TAnexoFC> m_fonte;
    std::unique_ptr<TZelmItem> m_item;

    static std::unique_ptr<TArquivoDados> s_instancia;
};
