/*
 * Checks a whole declaration and reports the result to a frame, section by section.
 * TZelm::Verifica raises the pending-free flags, checks the identification, gathers sheet counts,
 * and then goes through the responsible person, the declarant's items, the accumulated income and
 * the annexes whose indicator is set. Findings gather in one shared list that is handed to the
 * frame and emptied before the next record, so that no finding lands under a later heading. Lines
 * starting with "10" head a section with findings, "20" one without. One counter runs through all
 * sections, and an interrupted frame ends the loops and holds back the "20" lines.
 */
#include "domain/declaracao/Zelm.h"

#include "domain/declaracao/AnexoFC.h"
#include "domain/itens/ZelmItem.h"
#include "domain/mensagens/AnotaErro.h"
#include "domain/mensagens/Erros.h"
#include "domain/verificacao/ConsultaFontes.h"
#include "domain/verificacao/QuadroVerifica.h"
#include "domain/verificacao/VerificaAnexos.h"

namespace {

constexpr uint16_t AdministradoraSemFicha = 32;
constexpr uint16_t OriginalSemBeneficiario = 89;
constexpr uint16_t SemBeneficiario = 90;
constexpr uint16_t RetificadoraSemBeneficiario = 91;
constexpr uint16_t DepositariaSemFicha = 172;
constexpr uint16_t ExteriorSemFicha = 225;
constexpr uint16_t RespCnpjInvalido = 235;
constexpr uint16_t PlanoSaudeSemFicha = 266;
constexpr uint16_t DeclaracaoInconsistente = 277;
constexpr uint16_t ZelmSemBeneficiario = 278;

constexpr uint8_t CampoEvento = 46;
constexpr uint8_t ObjetoIndicadores = 0;
constexpr uint8_t ObjetoFundos = 4;
constexpr uint8_t ObjetoProcessos = 5;
constexpr uint8_t ObjetoExterior = 6;
constexpr uint8_t ObjetoAno = 10;
constexpr uint8_t ObjetoNatureza = 11;
constexpr uint8_t ObjetoRespCnpj = 12;
constexpr uint8_t ObjetoTipo = 13;
constexpr uint8_t ObjetoSituacaoEspecial = 14;
constexpr uint8_t ObjetoBeneficiarios = 22;
constexpr uint8_t ObjetoPlanoSaude = 53;

// The item loop refreshes the displayed count and lets the frame process messages when the counter
// is a multiple of this value: at 100, 200 and so on. The counter continues from whatever the
// caller passed in, so the first refresh can come before the hundredth item.
constexpr int32_t RitmoProgresso = 100;

const QString LinhaIdentificacao = QStringLiteral("Identificação do declarante");
const QString LinhaResponsavel = QStringLiteral("Responsável pelo preenchimento da declaração");
const QString LinhaRespCnpj = QStringLiteral("Responsável perante o CNPJ");
const QString LinhaBeneficiarios = QStringLiteral("Beneficiários");
// From here on the "20" is already part of the text, because these lines are written only when
// their section has nothing pending. The headings above carry no prefix, since theirs is chosen
// between "10" and "20" at the moment of writing.
const QString LinhaRraDeclarante = QStringLiteral("20Rendimentos recebidos acumuladamente - Declarante");
const QString LinhaPlanoSaude =
    QStringLiteral("20Plano privado de assistência à saúde - coletivo empresarial");
const QString LinhaFundos = QStringLiteral("20Fundo ou clube de investimento");
const QString LinhaProcessos = QStringLiteral("20Justiça do trabalho/federal/estadual/Distrito Federal");
const QString LinhaRraJustica = QStringLiteral("20Rendimentos recebidos acumuladamente - Justiça");
const QString LinhaExterior = QStringLiteral("20Rendimentos pagos a residentes ou domiciliados no exterior");
const QString LinhaFinal = QString(18, QLatin1Char(' '));

// Builds one finding and appends it to the list; nothing reaches the frame until the list is
// transferred. The record and field it belongs to travel in aQuemPertence and quemEh.
void anota(TErros &lista, uint16_t codigo, TErro::Tipo tipo, const QString &aQuemPertence,
           const QString &quemEh, uint8_t objeto, const QString &argumento = QString())
{
    AnotaErro(&lista, EZelmError(TErro::CreateOrigem(codigo, argumento, tipo, TErro::BotoesOk, 0,
                                                     aQuemPertence, quemEh, objeto)));
}

// What the declaration holds, gathered before the walk writes anything.
struct Fatos
{
    bool original = false;
    bool temItens = false;
    bool temFundos = false;
    // Also true when there is no process source but there is accumulated income of type "2". The
    // indicator warning looks at fontesProcesso instead, so the two can differ.
    bool temProcessos = false;
    // Needs both the indicator and at least one row. The raw count stays in remessas, so that rows
    // filled in without the indicator can still be noticed.
    bool temRemessas = false;
    bool temPlanosSaude = false;
    int32_t fontesProcesso = 0;
    int32_t operadoras = 0;
    int32_t remessas = 0;
    int32_t rraJustica = 0;
};

// The running flag goes down however the walk ends.
class EmCurso
{
public:
    explicit EmCurso(TZelm &zelm) : m_zelm(zelm) { m_zelm.SetVerificacaoEmCurso(true); }
    ~EmCurso() { m_zelm.SetVerificacaoEmCurso(false); }
    // Copying is ruled out because the destructor of a second guard would lower the flag while the
    // walk was still running.
    EmCurso(const EmCurso &) = delete;
    EmCurso &operator=(const EmCurso &) = delete;

private:
    TZelm &m_zelm;
};

} // namespace

int32_t TZelm::ContaRra(IVerificaAnexos &anexos, const QString &tipo)
{
    return anexos.Rra().TotalPorTipo(tipo);
}

// Only appends to the list: it neither empties it nor writes to the frame. Verifica adds the
// indicator warnings to the same list before it writes the identification heading, so both groups
// appear together.
void TZelm::VerificaIdentificacao(TErros &lista)
{
    const QString &chave = GetChaveFonte();
    const TContribuinte &declarante = GetContribuinte();
    const QString formatado = declarante.GetNiFormatado();
    declarante.AdicionaErroNi(&lista, chave, formatado, 9);
    declarante.AdicionaErroNome(&lista, chave, formatado, 10);
    declarante.ValidaDataEvento(&lista, chave, formatado, CampoEvento, m_dataEvento, m_tipoEvento,
                                m_situacaoEspecial);
    // The validators return 0 for an accepted value, so the code declared in the condition is at
    // once the test and the code of the finding.
    if (const uint16_t codigo = ValidaNatureza(m_natureza, false))
        anota(lista, codigo, TErro::Erro, chave, formatado, ObjetoNatureza);
    if (const uint16_t codigo = ValidaAnoCalendario(m_anoCalendario, false))
        anota(lista, codigo, TErro::Erro, chave, formatado, ObjetoAno, m_anoCalendario);
    if (const uint16_t codigo = ValidaDataEvento(m_dataEvento))
        anota(lista, codigo, TErro::Erro, chave, formatado, ObjetoAno, m_dataEvento);
    if (const uint16_t codigo = ValidaTipoDeclaracao(m_tipoDeclaracao))
        anota(lista, codigo, TErro::Erro, chave, formatado, ObjetoTipo);
    if (const uint16_t codigo = ValidaSituacaoEspecial(m_situacaoEspecial, m_anoCalendario))
        anota(lista, codigo, TErro::Erro, chave, formatado, ObjetoSituacaoEspecial);
}

// Returns true only if the frame counts no errors and the walk was not interrupted. The list
// should be empty on entry, because whatever it holds is reported under the identification
// heading. The counter is advanced, not reset.
bool TZelm::Verifica(TErros &lista, IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                     IVerificaAnexos &anexos)
{
    const EmCurso emCurso(*this);
    // Each flag starts raised and is lowered when its section has something pending; the "20"
    // lines depend on them. Without this reset a second run would inherit the lowered flags of the
    // first.
    m_rraDeclaranteSemPendencias = true;
    m_rraJusticaSemPendencias = true;
    m_planoSaudeSemPendencias = true;
    m_fundosSemPendencias = true;
    m_processosSemPendencias = true;
    m_exteriorSemPendencias = true;
    m_tipoAnexo = 0;

    // Asks the frame anew at each call instead of keeping the answer, so an interruption that
    // arrives midway takes effect at the next test.
    const auto parada = [&quadro] { return quadro.Interrompida(); };
    const auto transfere = [&] {
        quadro.TransfereErros(lista);
        lista.Limpa();
    };
    // "10" and the findings, or "20" for a section without any.
    const auto secao = [&](const QString &titulo) {
        if (lista.Count() > 0) {
            quadro.AdicionaLinha(QStringLiteral("10") + titulo);
            transfere();
        } else {
            quadro.AdicionaLinha(QStringLiteral("20") + titulo);
        }
    };
    const QString &chave = GetChaveFonte();
    const QString formatado = GetContribuinte().GetNiFormatado();

    VerificaIdentificacao(lista);

    Fatos fatos;
    fatos.original = m_tipoDeclaracao == QLatin1String("O");
    // Accumulated income of type "1" counts as items too, so a declaration holding nothing else
    // does not reach the test for missing beneficiaries.
    fatos.temItens = anexos.QuantidadeItensDeclarante() > 0 || ContaRra(anexos, QStringLiteral("1")) > 0;
    fatos.temFundos = anexos.QuantidadeFontes(TAnexoFC::TipoFundo) > 0;
    fatos.fontesProcesso = anexos.QuantidadeFontes(TAnexoFC::TipoProcesso);
    fatos.rraJustica = ContaRra(anexos, QStringLiteral("2"));
    fatos.temProcessos = fatos.fontesProcesso > 0 || fatos.rraJustica > 0;
    fatos.remessas = anexos.Remessas().Total();
    fatos.temRemessas = m_remessa && fatos.remessas > 0;
    fatos.operadoras = anexos.PlanosSaude().TotalOperadoras();
    fatos.temPlanosSaude = m_planoSaude && fatos.operadoras > 0;

    // Sheet indicators against the sheets actually filled.
    if (m_planoSaude && fatos.operadoras < 1) {
        m_planoSaudeSemPendencias = false;
        anota(lista, PlanoSaudeSemFicha, TErro::Aviso, QStringLiteral("0"), QStringLiteral("cnpj"),
              ObjetoPlanoSaude);
    } else if (!m_planoSaude && fatos.operadoras > 0) {
        anota(lista, DeclaracaoInconsistente, TErro::Aviso, QString(), QString(), ObjetoIndicadores);
    }
    if (!fatos.temFundos && m_administradoraFundos) {
        // With the indicator set the funds section below still runs, but its loop finds no sheet.
        // The lowered flag is what stops it from writing the "20" line.
        m_fundosSemPendencias = false;
        anota(lista, AdministradoraSemFicha, TErro::Aviso, chave, QString(), ObjetoFundos);
    } else if (fatos.temFundos && !m_administradoraFundos) {
        // Sheets filled in while the indicator is off get only this warning. Their section further
        // down is entered through the indicator, so the sheets themselves are not walked; the same
        // holds for the other three indicators.
        anota(lista, DeclaracaoInconsistente, TErro::Aviso, QString(), QString(), ObjetoIndicadores);
    }
    // The two branches use different measures. With no process source, three type "2" incomes and
    // the indicator off, temProcessos is true and fontesProcesso is 0, so neither warning is
    // raised.
    if (!fatos.temProcessos && m_depositariaJudicial) {
        m_processosSemPendencias = false;
        anota(lista, DepositariaSemFicha, TErro::Aviso, chave, formatado, ObjetoProcessos);
    } else if (fatos.fontesProcesso > 0 && !m_depositariaJudicial) {
        anota(lista, DeclaracaoInconsistente, TErro::Aviso, QString(), QString(), ObjetoIndicadores);
    }
    if (m_remessa && fatos.remessas < 1) {
        m_exteriorSemPendencias = false;
        anota(lista, ExteriorSemFicha, TErro::Aviso, QStringLiteral("0"), QStringLiteral("0"),
              ObjetoExterior);
    } else if (!m_remessa && fatos.remessas > 0) {
        anota(lista, DeclaracaoInconsistente, TErro::Aviso, QString(), QString(), ObjetoIndicadores);
    }
    secao(LinhaIdentificacao);
    lista.Limpa();

    // secao tells a section with findings from one without by the list's count alone, so the list
    // has to be empty before the check of each section starts.
    m_responsavel.ValidaResponsavel(&lista);
    secao(LinhaResponsavel);

    // For a declarant that is not a CNPJ this section is left out entirely, without even a "20"
    // line.
    if (GetContribuinte().GetTipo() == tniCnpj) {
        lista.Limpa();
        if (TNi::ValidaCpf(m_respCnpj.GetNi(), false) != 0)
            anota(lista, RespCnpjInvalido, TErro::Erro, chave, formatado, ObjetoRespCnpj,
                  m_respCnpj.GetNiFormatado());
        secao(LinhaRespCnpj);
    }

    // The declarant's own items.
    bool achouItens = false;
    {
        // The inner block ends the reader and the item before the shared collections are released
        // further down.
        const std::unique_ptr<IItensFonte> itens = anexos.ItensDeclarante();
        TZelmItem item(*this, *this);
        lista.Limpa();
        while (!parada() && itens->CarregaProximo(item)) {
            if (++contador % RitmoProgresso == 0) {
                quadro.SetVerificados(contador);
                quadro.ProcessaMensagens();
            }
            lista.Limpa();
            item.Verifica(&lista, anexos.FundosRaiz());
            // The heading is written once, and achouItens remembers that. An interruption also
            // enters this branch: if no heading exists yet, it is written together with whatever
            // was found, while after that the findings of an interrupted item are dropped.
            if (lista.Count() > 0 || parada()) {
                if (!achouItens) {
                    quadro.AdicionaLinha(QStringLiteral("10") + LinhaBeneficiarios);
                    quadro.TransfereErros(lista);
                } else if (!parada()) {
                    quadro.TransfereErros(lista);
                }
                achouItens = true;
                quadro.SetVerificados(contador);
                lista.Limpa();
            }
        }
    }
    // The loop shows the count only at multiples of 100 and at items with findings. Starting from
    // 0, 250 items without findings would still show 200 until this call.
    quadro.SetVerificados(contador);

    if (!fatos.temItens) {
        const auto achado = [&](uint16_t codigo, TErro::Tipo tipo) {
            anota(lista, codigo, tipo, chave, QString(), ObjetoBeneficiarios);
        };
        // The first matching branch wins. An original declaration without beneficiaries gets an
        // error, unless fund sheets with their indicator or remittances account for it, which
        // makes it a warning. With only health plans filled in it falls through to the last branch
        // and gets the error.
        if (fatos.original) {
            if (!fatos.temFundos && m_administradoraFundos && !fatos.temRemessas && m_remessa)
                achado(OriginalSemBeneficiario, TErro::Erro);
            else if (fatos.temFundos && m_administradoraFundos)
                achado(ZelmSemBeneficiario, TErro::Aviso);
            else if (fatos.temRemessas)
                achado(ZelmSemBeneficiario, TErro::Aviso);
            else
                achado(OriginalSemBeneficiario, TErro::Erro);
        } else {
            // These two cases are tested before the indicators: no sheet at all gives a warning,
            // even if the fund indicator is set, while a health plan alone gives the only error in
            // this branch. One process sheet and nothing else reaches the last line, a warning.
            const bool nenhumaFicha =
                !fatos.temFundos && !fatos.temProcessos && !fatos.temRemessas && !fatos.temPlanosSaude;
            const bool soPlanoSaude =
                !fatos.temFundos && !fatos.temProcessos && !fatos.temRemessas && fatos.temPlanosSaude;
            if (nenhumaFicha)
                achado(RetificadoraSemBeneficiario, TErro::Aviso);
            else if (soPlanoSaude)
                achado(SemBeneficiario, TErro::Erro);
            else if (!fatos.temFundos && m_administradoraFundos)
                achado(SemBeneficiario, TErro::Aviso);
            else if (fatos.temFundos && m_administradoraFundos)
                achado(ZelmSemBeneficiario, TErro::Aviso);
            else if (fatos.temRemessas)
                achado(ZelmSemBeneficiario, TErro::Aviso);
            else
                achado(SemBeneficiario, TErro::Aviso);
        }
    }
    // The item loop leaves the list empty, so findings here come from the test for missing
    // beneficiaries. After an interruption the heading is still written but the findings are
    // discarded.
    if (lista.Count() > 0) {
        quadro.AdicionaLinha(QStringLiteral("10") + LinhaBeneficiarios);
        if (!parada())
            quadro.TransfereErros(lista);
        lista.Limpa();
    } else if (!achouItens && !parada()) {
        quadro.AdicionaLinha(QStringLiteral("20") + LinhaBeneficiarios);
    }
    TZelmAnexo::LiberaColecoes();

    if (!parada()) {
        VerificaRra(lista, quadro, contador, anexos, QStringLiteral("RraDec"));
        // The check itself runs even without items, but a declaration with neither items nor type
        // "1" income gets no "20" line for a section it does not have.
        if (m_rraDeclaranteSemPendencias && !parada() && fatos.temItens)
            quadro.AdicionaLinha(LinhaRraDeclarante);
    }

    if (m_planoSaude && fatos.operadoras > 0 && !parada()) {
        VerificaPlanosSaude(lista, quadro, contador, anexos);
        if (m_planoSaudeSemPendencias && !parada())
            quadro.AdicionaLinha(LinhaPlanoSaude);
    }

    if (m_administradoraFundos) {
        // One object is refilled for each fund, so it is emptied after its check to keep the data
        // of one sheet out of the next.
        TAnexoFC fundo(*this, TAnexoFC::TipoFundo);
        const std::unique_ptr<ILeituraAnexo<TAnexoFC>> fundos = anexos.Fundos();
        while (!parada() && fundos->Proxima(fundo)) {
            lista.Limpa();
            fundo.Verifica(lista, quadro, contador, anexos.Fontes(), anexos.FundosRaiz());
            fundo.Limpa();
            quadro.ProcessaMensagens();
        }
        if (m_fundosSemPendencias && !parada())
            quadro.AdicionaLinha(LinhaFundos);
    }

    LiberaAnexos();
    m_tipoAnexo = TAnexoFC::TipoProcesso;
    if (m_depositariaJudicial && !parada()) {
        {
            TAnexoFC processo(*this, TAnexoFC::TipoProcesso);
            processo.VerificaProcesso(lista, quadro, contador, anexos.Fontes(), anexos.FundosRaiz());
        }
        if (m_processosSemPendencias && !parada())
            quadro.AdicionaLinha(LinhaProcessos);
        // The flag is tested twice: before the call, to skip the check if it is already lowered,
        // and after it, to decide on the "20" line.
        if (m_rraJusticaSemPendencias && !parada()) {
            VerificaRra(lista, quadro, contador, anexos, QStringLiteral("RraJus"));
            if (m_rraJusticaSemPendencias && !parada() && fatos.temProcessos)
                quadro.AdicionaLinha(LinhaRraJustica);
        }
        LiberaAnexos();
    }

    if (m_remessa && !parada()) {
        VerificaRemessas(lista, quadro, contador, anexos);
        if (m_exteriorSemPendencias && !parada())
            quadro.AdicionaLinha(LinhaExterior);
    }

    // The closing line, the finished mark and the release of the keys also come after an
    // interruption, so the frame is not left waiting.
    quadro.AdicionaLinha(LinhaFinal);
    quadro.SetConcluida(true);
    // A walk cut short checked only part of the declaration: it is no
    // success, whatever was counted.
    const bool semErros = quadro.NumErros() < 1 && !parada();
    quadro.LiberaTeclas();
    return semErros;
}
