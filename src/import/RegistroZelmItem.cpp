/*
 * Collects the lines of one beneficiary into the parameters of three procedures and stores them as
 * an item with optional judicial and exempt-income parts. The beneficiary line sets the identity
 * and clears an in-memory copy of the item, so it must precede the value lines, which fill
 * procedures and copy alike. Executa runs the item procedure first, because the key it returns
 * links the other two. When the result is 0 and there is no standing decision, the copy is handed
 * to the conflict handler beside the stored item. A successful Executa ends with a full reset for
 * the next beneficiary.
 */
#include "import/RegistroZelmItem.h"

#include "domain/declaracao/AnexoFC.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "import/DataAccess.h"
#include "import/LinhaImportacao.h"
#include "layouts/ArquivoDados.h"
#include "store/ColecaoAnexo.h"
#include "store/ColecaoZelm.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"

#include <memory>

using T = TTipoRegistro;

namespace {
// Picks m_item, m_judicial or m_isento in Mensal; the first two also have a deductions total.
enum Procedimentos : uint8_t { Item, Judicial, Isento };

// Where each monthly record goes: the procedure, the prefix of its thirteen
// columns, the series of the imported copy, and whether it is a deduction
// kind that adds to the month's deductions total.
struct SerieRegistro
{
    T tipo;
    Procedimentos procedimento;
    // SufixoMes completes the name: VL_RETIDO in month 3 becomes VL_RETIDO_MAR.
    const char *colunas;
    // Position in the copy's series list for that procedure. No Item or Judicial row uses 1,
    // because Mensal keeps the deductions total there.
    int serie;
    // When true, the value is stored twice: in its own column and within the VL_DEDUCAO sum of the
    // month.
    bool deducao;
};

// A prefix alone does not identify a row: RTRT and ESRT both use VL_RENDIME, but in different
// procedures.
constexpr SerieRegistro Series[] = {
    {T::RTRT, Item, "VL_RENDIME", 0, false},       {T::RTPO, Item, "VL_DEDUCAO_PO", 2, true},
    {T::RTPP, Item, "VL_DEDUCAO_PP", 3, true},     {T::RTDP, Item, "VL_DEDUCAO_DP", 4, true},
    {T::RTPA, Item, "VL_DEDUCAO_PA", 5, true},     {T::RTIRF, Item, "VL_RETIDO", 6, false},
    {T::RIMOG, Item, "VL_MOLESTIA", 7, false},     {T::ESRT, Judicial, "VL_RENDIME", 0, false},
    {T::ESPO, Judicial, "VL_DEDUCAO_PO", 2, true}, {T::ESPP, Judicial, "VL_DEDUCAO_PP", 3, true},
    {T::ESDP, Judicial, "VL_DEDUCAO_DP", 4, true}, {T::ESPA, Judicial, "VL_DEDUCAO_PA", 5, true},
    {T::ESIR, Judicial, "VL_RETIDO", 6, false},    {T::ESDJ, Judicial, "VL_DEPOSITO", 7, false},
    {T::CJAC, Judicial, "VL_ANOATUAL", 8, false},  {T::CJAA, Judicial, "VL_ANOANTERIOR", 9, false},
    {T::RIP65, Isento, "VL_RIP65", 0, false},      {T::RIBMR, Isento, "VL_BOLSA", 1, false},
    {T::RIDAC, Isento, "VL_DAC", 2, false},        {T::RIIRP, Isento, "VL_PDV", 3, false},
    {T::RIAP, Isento, "VL_AP", 4, false},          {T::RIVC, Isento, "VL_COPA", 5, false},
    {T::RICAP, Isento, "VL_COMP_APO", 6, false},
};

// A null result makes Mensal ignore the line. RIL96, RIPTS and RIO have no row because
// PreencheParametros handles them as annual values first.
const SerieRegistro *SerieDe(T tipo)
{
    for (const SerieRegistro &s : Series)
        if (s.tipo == tipo)
            return &s;
    return nullptr;
}

// The last month a file carries: the event month in a special situation.
int UltimoMes()
{
    // A month outside 1 to 12 means the full year: 0 gives 12, while 6 gives 6.
    const int mes = TArquivoDados::ObtemInstancia().MesEvento;
    return mes >= 1 && mes <= 12 ? mes : 12;
}
} // namespace

TRegistroZelmItem::TRegistroZelmItem(TDataAccess &dados)
    : TRegistroTransferObject(
          dados, {T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI, T::BPFPROC, T::BPJPROC, T::RTRT,  T::RTPO,
                  T::RTPP,   T::RTDP,   T::RTPA,   T::RTIRF,  T::CJAA,    T::CJAC,    T::ESRT,  T::ESPO,
                  T::ESPP,   T::ESDP,   T::ESPA,   T::ESIR,   T::ESDJ,    T::RIP65,   T::RIBMR, T::RIDAC,
                  T::RIIRP,  T::RIAP,   T::RIVC,   T::RICAP,  T::RIMOG,   T::RIL96,   T::RIPTS, T::RIO})
{
    Registra(m_item);
    Registra(m_judicial);
    Registra(m_isento);
    // Must follow the three registrations, since the reset walks the registered procedures.
    Reinicia();
}

TRegistroZelmItem::~TRegistroZelmItem() = default;

// Returns the writer to its state before a beneficiary line. Without clearing the two monthly
// sums, one person's deductions would be added to the next person's.
void TRegistroZelmItem::Reinicia()
{
    ReiniciaParametros();
    m_deducoes.fill(Dinheiro());
    m_deducoesSuspensas.fill(Dinheiro());
    m_segundoPendente = false;
    m_terceiroPendente = false;
}

void TRegistroZelmItem::PreencheParametros(const TLinhaI &linha)
{
    const T tipo = linha.GetTipo();
    switch (tipo) {
    case T::BPFDEC:
    case T::BPFFCI:
    case T::BPFPROC:
        Beneficiario(linha, true);
        return;
    case T::BPJDEC:
    case T::BPJFCI:
    case T::BPJPROC:
        Beneficiario(linha, false);
        return;
    default:
        break;
    }
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    TZelmItem &copia = e.ItemDaFonte();
    const QVariant acao = static_cast<int>(e.DecisaoParaTodos);
    // Sends the amount of field 1 to the exempt procedure and to the copy. The pending flag is
    // what makes Executa run that procedure, even when no monthly exempt line came.
    auto anual = [&](const char *coluna, TMonetario &valor) {
        const Dinheiro d = Valor(linha.GetCampo(1));
        m_isento.defineParametro(QString::fromLatin1(coluna), d);
        valor.SetValor(d);
        m_isento.defineParametro(QStringLiteral("ACAO"), acao);
        m_terceiroPendente = true;
    };
    switch (tipo) {
    case T::RIL96:
        anual("VL_ANUAL_LUCDIV", copia.Isentos().AnualLucros());
        return;
    case T::RIPTS:
        anual("VL_ANUAL_TITSOC", copia.Isentos().AnualTitularSocio());
        return;
    case T::RIO:
        anual("VL_ANUAL_OUTRO", copia.Isentos().AnualOutros());
        // This input takes the description text of the line, while the amount goes to
        // VL_ANUAL_OUTRO.
        m_isento.defineParametro(QStringLiteral("VL_ANUAL_DESCOUTRO"), linha.GetCampo(2));
        copia.Isentos().DescricaoOutros().SetTexto(linha.GetCampo(2));
        return;
    default:
        Mensal(linha);
        return;
    }
}

void TRegistroZelmItem::Beneficiario(const TLinhaI &linha, bool pessoaFisica)
{
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    // Nine characters of a CPF or twelve of a CNPJ, without the check digits. The whole number is
    // kept in BeneficiarioAtual, from which Decide looks up the stored item.
    const QString ni = linha.GetCampo(1).left(pessoaFisica ? 9 : 12);
    m_item.defineParametro(QStringLiteral("ZELM_ITEM_DK"), QVariant());
    // The source and revenue code were left in m_dados by earlier records, so those must have been
    // handled before a beneficiary line is filled.
    m_item.defineParametro(QStringLiteral("E_FONTE_DK"), m_dados.FonteAtual);
    m_item.defineParametro(QStringLiteral("TRIB_TRIBU"), m_dados.CodigoReceitaAtual);
    m_item.defineParametro(QStringLiteral("E_IN_PF_PJ"),
                           pessoaFisica ? QStringLiteral("1") : QStringLiteral("2"));
    m_item.defineParametro(QStringLiteral("E_NR_PF_PJ"), ni);
    e.BeneficiarioAtual = linha.GetCampo(1);
    // A person already stored keeps the name stored. Only one whose own
    // stored item under this source and code the user chose to replace, by
    // the file's or by the sum, takes the file's name: at its conflict
    // (Executa) or through a standing choice, which renames no one who has
    // no such item.
    const QString tipo = pessoaFisica ? QStringLiteral("1") : QStringLiteral("2");
    const QString nome = linha.GetCampo(2).trimmed();
    // Kept even when the stored name is sent, because Executa needs it if the user then chooses to
    // replace or sum.
    m_nomeImportado = nome;
    const bool substitui =
        (e.DecisaoParaTodos == TZelmItem::AcaoSubstituir || e.DecisaoParaTodos == TZelmItem::AcaoSomar) &&
        m_dados.ExisteItem(m_dados.FonteAtual, m_dados.CodigoReceitaAtual, tipo, ni);
    m_item.defineParametro(QStringLiteral("NM_NM_EMPR"),
                           substitui ? nome : m_dados.NomeGuardadoOu(tipo, ni, nome));
    m_item.defineParametro(QStringLiteral("ACAO"), static_cast<int>(e.DecisaoParaTodos));
    // The duplicate check finds a beneficiary already stored under this
    // source and code, and the decision tells what to do with it.
    m_item.defineParametro(QStringLiteral("CONTROLA_DUPLICATAS"), 1);
    m_item.defineParametro(QStringLiteral("IN_MOLESTIA"), QStringLiteral("N"));
    TZelmItem &copia = e.ItemDaFonte();
    // The copy lives in the shared analysis state and is reused for each beneficiary, so it is
    // cleared before the new one's values arrive.
    copia.Limpa();
    // A filled field 3 marks the illness even when its date cannot be read; DATA_LAUDO is then
    // NULL and the copy's date text empty. A company's line skips this, and a RIMOG line can still
    // set the mark later.
    if (pessoaFisica && !linha.GetCampo(3).isEmpty()) {
        const QDate laudo = Data(linha.GetCampo(3));
        m_item.defineParametro(QStringLiteral("DATA_LAUDO"), laudo.isValid() ? QVariant(laudo) : QVariant());
        m_item.defineParametro(QStringLiteral("IN_MOLESTIA"), QStringLiteral("S"));
        copia.InMolestia().SetTexto(QStringLiteral("S"));
        copia.DataLaudo().SetTexto(laudo.toString(QStringLiteral("dd/MM/yyyy")));
    }
}

void TRegistroZelmItem::Mensal(const TLinhaI &linha)
{
    const SerieRegistro *s = SerieDe(linha.GetTipo());
    if (s == nullptr)
        return;
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    TZelmItem &copia = e.ItemDaFonte();
    Procedimento &p = s->procedimento == Item ? m_item : s->procedimento == Judicial ? m_judicial : m_isento;
    // The last two stay null for exempt series. That holds because no Isento row of the table is
    // marked as a deduction, so the loop does not touch them there.
    TSerieMensal *serie = nullptr;
    TSerieMensal *total = nullptr;
    std::array<Dinheiro, 13> *deducoes = nullptr;
    if (s->procedimento == Item) {
        serie = copia.SeriesItem()[static_cast<size_t>(s->serie)];
        total = copia.SeriesItem()[1];
        deducoes = &m_deducoes;
    } else if (s->procedimento == Judicial) {
        serie = copia.SeriesJudiciais()[static_cast<size_t>(s->serie)];
        total = copia.SeriesJudiciais()[1];
        deducoes = &m_deducoesSuspensas;
    } else {
        serie = copia.SeriesIsentos()[static_cast<size_t>(s->serie)];
    }
    const QString prefixo = QString::fromLatin1(s->colunas);
    const int ultimo = UltimoMes();
    for (int mes = 1; mes <= 13; ++mes) {
        // With the event in June, months 1 to 6 are read, 7 to 12 keep the zero of the reset, and
        // the 13th salary is still read from field 13.
        if (mes > ultimo && mes < 13)
            continue;
        const Dinheiro valor = Valor(linha.GetCampo(mes));
        p.defineParametro(prefixo + SufixoMes(mes), valor);
        serie->Mes(mes).SetValor(valor);
        if (s->deducao) {
            // The total is sent again with each deduction line. If RTPO brings 100.00 for March
            // and RTPP then 50.00, index 2 holds 100.00 and then 150.00, and VL_DEDUCAO_MAR ends
            // at 150.00 whichever line comes first.
            Dinheiro &soma = (*deducoes)[static_cast<size_t>(mes - 1)];
            soma = soma + valor;
            p.defineParametro(QStringLiteral("VL_DEDUCAO") + SufixoMes(mes), soma);
            total->Mes(mes).SetValor(soma);
        }
    }
    // Income of this type implies the illness mark, also when the beneficiary line gave no report
    // date and set N.
    if (linha.GetTipo() == T::RIMOG) {
        m_item.defineParametro(QStringLiteral("IN_MOLESTIA"), QStringLiteral("S"));
        copia.InMolestia().SetTexto(QStringLiteral("S"));
    }
    // The item procedure needs no flag, as Executa runs it in each case; the other two run only
    // when a line of theirs was read.
    if (s->procedimento == Judicial) {
        m_judicial.defineParametro(QStringLiteral("ACAO"), static_cast<int>(e.DecisaoParaTodos));
        m_segundoPendente = true;
    } else if (s->procedimento == Isento) {
        m_isento.defineParametro(QStringLiteral("ACAO"), static_cast<int>(e.DecisaoParaTodos));
        m_terceiroPendente = true;
    }
}

bool TRegistroZelmItem::ExecutaPendentes(int32_t chaveItem)
{
    if (m_segundoPendente) {
        m_judicial.defineParametro(QStringLiteral("E_ZELM_ITEM_DK"), chaveItem);
        if (!Roda(m_judicial))
            return false;
        // Lowered only after a successful run, so a failure leaves this call and the exempt one
        // pending.
        m_segundoPendente = false;
    }
    if (m_terceiroPendente) {
        m_isento.defineParametro(QStringLiteral("E_ZELM_ITEM_DK"), chaveItem);
        if (!Roda(m_isento))
            return false;
        m_terceiroPendente = false;
    }
    return true;
}

// The result codes 1, 2 and 3 are those of the item procedure. Executa calls this only for a
// result other than 0, after the pending calls have succeeded.
void TRegistroZelmItem::Conta(int32_t resultado)
{
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    if (resultado == 1)
        e.Incrementa(TContador::BeneficiariosAdicionados);
    else if (resultado == 2)
        e.Incrementa(TContador::BeneficiariosSubstituidos);
    else if (resultado == 3)
        e.Incrementa(TContador::BeneficiariosConsolidados);
}

// Loads the stored item and lets the handler weigh it against the imported copy. When the run is
// cancelled, no handler is set or the declaration does not open, the answer is to keep, and
// keeping becomes the standing decision, so later conflicts no longer lead here.
uint8_t TRegistroZelmItem::Decide()
{
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    // A cancelled run asks nothing more: what is stored stays.
    if (e.Cancelado() || !e.TrataConflito) {
        e.DecisaoParaTodos = TZelmItem::AcaoManter;
        return TZelmItem::AcaoManter;
    }
    TZelmItem &copia = e.ItemDaFonte();
    // Substituting is the preset answer; the handler can change it on the copy, where it is read
    // back after the call.
    copia.SetAcao(TZelmItem::AcaoSubstituir);
    // The stored item is read as the editor reads it, from the declaration
    // the catalogue opens (the same file, already attached).
    TZelm declaracao;
    declaracao.GetContribuinte().SetNiTolerante(e.NiDeclarante);
    declaracao.SetAnoCalendario(e.AnoCalendario);
    declaracao.SetChaveFonte(QStringLiteral("1"));
    TColecaoZelm catalogo;
    if (!catalogo.AbreDeclaracao(declaracao)) {
        e.DecisaoParaTodos = TZelmItem::AcaoManter;
        return TZelmItem::AcaoManter;
    }
    std::unique_ptr<TAnexoFC> fundo;
    TZelmAnexo *fonte = &declaracao;
    // A source other than 1 is an annex with items of its own. From here on fonte hides the
    // difference, and the lookup is the same for both.
    if (m_dados.FonteAtual != 1) {
        fundo = std::make_unique<TAnexoFC>(declaracao);
        fundo->SetChaveFonte(QString::number(m_dados.FonteAtual));
        TColecoesZelm::De(declaracao).Anexos().CarregaAnexo(*fundo);
        fonte = fundo.get();
    }
    uint8_t acao = TZelmItem::AcaoManter;
    {
        // This inner block ends the life of both items before the collections are released below.
        TColecaoZelmItem &itens = fonte->GetItens();
        itens.SetModoImportacao(false);
        if (!itens.ModoSequencial())
            itens.SetModoSequencial(true);
        itens.SetModoInterativo(false);
        TZelmItem armazenado(declaracao, *fonte);
        TZelmItem resultado(declaracao, *fonte);
        // The full beneficiary number and the revenue code pick the stored item, so both must be
        // set before CarregaItem.
        armazenado.Beneficiario().SetNiTolerante(e.BeneficiarioAtual);
        armazenado.CodigoRetencao().SetCodigo(m_dados.CodigoReceitaAtual);
        itens.CarregaItem(armazenado);
        e.TrataConflito(armazenado, copia, 0, resultado);
        acao = copia.GetAcao();
    }
    // The annex goes first, since it was built on the declaration.
    if (fundo)
        fundo->LiberaColecoes();
    declaracao.LiberaColecoes();
    return acao;
}

bool TRegistroZelmItem::Executa()
{
    TArquivoDados &e = TArquivoDados::ObtemInstancia();
    if (!Roda(m_item))
        return false;
    int32_t chave = m_item.saida(QStringLiteral("ZELM_ITEM_DK_OUT")).inteiro();
    int32_t resultado = m_item.saida(QStringLiteral("RESULTADO")).inteiro();
    // Result 0 alone does not raise the question: under a standing decision it passes on and the
    // beneficiary stays as stored.
    if (resultado == 0 && e.DecisaoParaTodos == 0) {
        // The question may wait on the user: what was written so far is
        // kept first, the declaration's catalogue row too, through which the
        // stored item is read.
        m_dados.ConfirmaCatalogo();
        m_dados.SalvaAlteracoes();
        m_dados.IniciaTransacao();
        const uint8_t acao = Decide();
        if (acao == TZelmItem::AcaoSubstituir || acao == TZelmItem::AcaoSomar) {
            // The parameters were filled before the answer was known, so the action is replaced in
            // all three procedures, including the two that run only later.
            for (Procedimento *p : {&m_item, &m_judicial, &m_isento})
                p->defineParametro(QStringLiteral("ACAO"), static_cast<int>(acao));
            m_item.defineParametro(QStringLiteral("NM_NM_EMPR"), m_nomeImportado);
            if (!Roda(m_item))
                return false;
            // Key and result are read again because the second run replaces the outputs of the
            // first.
            chave = m_item.saida(QStringLiteral("ZELM_ITEM_DK_OUT")).inteiro();
            resultado = m_item.saida(QStringLiteral("RESULTADO")).inteiro();
        }
        m_dados.SalvaAlteracoes();
        m_dados.IniciaTransacao();
    }
    // With result 0 there is no new item to hang the judicial and exempt rows on, so they are
    // skipped and nothing is counted.
    if (resultado != 0) {
        if (!ExecutaPendentes(chave))
            return false;
        Conta(resultado);
    }
    // After a beneficiary kept as stored the pending judicial and exempt
    // calls go too, so the next beneficiary never runs them.
    Reinicia();
    return true;
}
