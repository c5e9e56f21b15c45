/*
 * Holds the state of a whole declaration: year, type, nature, event date, flags and totals, with
 * storage collections opened on first use. Strict setters validate and throw EZelmError, while
 * tolerant ones record the same error in the shared list and carry on. The year drives much of the
 * rest: changing it drops revenue-code rows, refills the permitted natures and recalculates the
 * layout step, and the fund and depositary flags are checked against it when set. Set the year
 * before those flags, and the nature before SetSocioOstensivo. Source collections are released
 * before the bundle whose transactions they use.
 */
#include "domain/declaracao/Zelm.h"

#include "domain/ambiente/Relogio.h"
#include "domain/mensagens/AnotaErro.h"
#include "domain/mensagens/Erro.h"

#include <QDate>

#include <iterator>
#include <vector>

namespace {
constexpr uint16_t SituacaoEspecialObrigatoria = 25;
constexpr uint16_t NaturezaInvalida = 27;
constexpr uint16_t TipoDeclaracaoInvalido = 28;
constexpr uint16_t AnoCalendarioInvalido = 74;
constexpr uint16_t DataInvalida = 125;
constexpr uint16_t DataForaDoAno = 132;
constexpr uint16_t NaturezaNaoEscolhida = 192;
constexpr uint16_t NaturezaIncompativel = 193;

constexpr int PrimeiroAnoAceito = 2003;
constexpr int MesSemEvento = 12;
const QString DataZero = QStringLiteral("30/12/1899");
// The stopwatch starts from the zero date.
const QDateTime MomentoZero(QDate(1899, 12, 30), QTime(0, 0));

bool SemData(const QString &data)
{
    // An edit mask left blank, such as "  /  /    ", reduces to nothing here and counts as no
    // date, as does the zero date in its long or short form.
    QString resto = data;
    resto.remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    return resto.isEmpty() || data == DataZero || data == QLatin1String("30/12/99");
}

bool SomenteDigitos(const QString &texto)
{
    // Empty text passes, so a caller that needs a number must test for emptiness itself.
    for (const QChar c : texto) {
        if (!c.isDigit())
            return false;
    }
    return true;
}
} // namespace

// The nature points into m_naturezas, so the catalogue must be declared before it in the class:
// members are initialised in declaration order.
TZelm::TZelm()
    : TZelmAnexo(std::make_unique<TContribuinte>(tniPorTamanho)),
      m_natureza(m_naturezas.NaturezaPorCodigo(NaturezaInicial)),
      m_resumoTotal(std::make_unique<TResumo>(this)), m_inicioCronometro(MomentoZero),
      m_fimCronometro(MomentoZero)
{
    SetChaveFonte(QStringLiteral("1"));
}

TZelm::~TZelm()
{
    // The sources' collections work in the bundle's transactions: they go
    // first.
    LiberaColecoesFonte();
    m_colecoes.reset();
}

IColecoesDeclaracao &TZelm::Colecoes()
{
    // If creation throws, m_colecoes stays null and the next call tries again, for instance after
    // a factory has been installed.
    if (!m_colecoes)
        m_colecoes = CriaColecoesDeclaracao(*this);
    return *m_colecoes;
}

TColecaoBeneficiario &TZelm::GetBeneficiarios()
{
    return Colecoes().Beneficiarios();
}

TColecaoAnexo &TZelm::GetAnexos()
{
    return Colecoes().Anexos();
}

void TZelm::LiberaAnexos()
{
    // Tested directly instead of through Colecoes(), which would create a bundle only to empty it.
    if (m_colecoes)
        m_colecoes->LiberaAnexos();
}

TColecaoComprovante &TZelm::GetComprovantes()
{
    return Colecoes().Comprovantes();
}

IColecaoResumo &TZelm::GetResumos()
{
    return Colecoes().Resumos();
}

TResumo &TZelm::GetResumoTotal()
{
    // Limpa frees the total and this makes a new one, so a reference obtained before Limpa must
    // not be used after it.
    if (!m_resumoTotal)
        m_resumoTotal = std::make_unique<TResumo>(this);
    return *m_resumoTotal;
}

void TZelm::CarregaResumos()
{
    TResumo &total = GetResumoTotal();
    TResumo &fonte = GetResumo();
    // Both are zeroed before loading, because CarregaResumo leaves the summary untouched for a
    // source without stored totals and old figures would remain.
    total.Zera();
    fonte.Zera();
    IColecaoResumo &resumos = GetResumos();
    resumos.CarregaResumo(fonte);
    // An administrator of funds or a depositary has totals of other sources
    // too: the declarant's own ones are not the declaration's.
    if (m_administradoraFundos || m_depositariaJudicial)
        resumos.ReabreTotal(total);
    else
        resumos.CarregaResumo(total);
}

void TZelm::SetErros(TErros *lista)
{
    // The same list goes to every part that validates a number, so their tolerant errors end up
    // together with the declaration's own.
    SetListaErros(lista);
    m_niEstabelecimento.SetErros(lista);
    m_responsavel.SetErros(lista);
    m_respCnpj.SetErros(lista);
    GetContribuinte().SetErros(lista);
}

void TZelm::Limpa()
{
    TZelmAnexo::Limpa();
    m_niEstabelecimento.Limpa();
    m_respCnpj.Limpa();
    // The permitted list stays empty until AtualizaNaturezas runs again, which a change of year
    // does.
    m_naturezas.LimpaPermitidas();
    m_natureza = m_naturezas.NaturezaPorCodigo(NaturezaInicial);
    m_responsavel.Limpa();
    m_dataGeracao = QDateTime();
    m_tipoDeclaracao = QStringLiteral("O");
    m_situacaoEspecial = false;
    m_numeroDisquetes = 0;
    m_numeroEstabelecimentos = 0;
    if (GetErros())
        GetErros()->Limpa();
    LiberaColecoes();
    m_resumoTotal.reset();
    m_anoCalendario = AnoVigente;
    m_chave.clear();
}

void TZelm::LiberaColecoes()
{
    // The sources go first, as in the destructor, but here the bundle itself survives with its
    // transactions.
    LiberaColecoesFonte();
    if (m_colecoes)
        m_colecoes->LiberaColecoes();
}

void TZelm::CopiaPara(TZelmAnexo &outra) const
{
    // The target must be a whole declaration; any other TZelmAnexo makes the cast throw
    // std::bad_cast.
    TZelm &alvo = dynamic_cast<TZelm &>(outra);
    alvo.SetChave(m_chave);
    // Comes before the two flags below, whose setters test the target's year: depositary set while
    // the target still held 2003 would be turned to false. A year outside the accepted range
    // throws and stops the copy here.
    alvo.SetAnoCalendario(m_anoCalendario);
    alvo.SetAdministradoraFundos(m_administradoraFundos);
    alvo.SetDepositariaJudicial(m_depositariaJudicial);
    // A total freed by Limpa copies as a fresh one.
    if (m_resumoTotal)
        m_resumoTotal->CopiaPara(alvo.GetResumoTotal());
    else
        TResumo(nullptr).CopiaPara(alvo.GetResumoTotal());
    TZelmAnexo::CopiaPara(alvo);
    alvo.SetNatureza(m_natureza);
    // Must follow SetNatureza, since the setter turns the flag off when the target has no nature
    // or is a natural person.
    alvo.SetSocioOstensivo(m_socioOstensivo);
    alvo.SetModoImportacao(m_modoImportacao);
    m_responsavel.CopiaPara(alvo.GetResponsavel());
}

void TZelm::AlteraAnoCalendario(const QString &ano)
{
    // Revenue-code rows are per year.
    if (ano != m_anoCalendario)
        LiberaCodigosRetencao();
    m_anoCalendario = ano;
    AtualizaNaturezas();
}

void TZelm::SetAnoCalendario(const QString &ano)
{
    if (const uint16_t codigo = ValidaAnoCalendario(ano, false)) {
        // A refused year leaves the declaration with no year, not with the previous one.
        m_anoCalendario.clear();
        throw EZelmError(codigo, ano);
    }
    AlteraAnoCalendario(ano);
    // Setting the situation to true passes validation for every year, so this cannot throw. The
    // tolerant setter leaves the situation alone.
    if (m_anoCalendario > m_anoCalendarioVigente)
        SetSituacaoEspecial(true);
    // Needed even after SetSituacaoEspecial, which refreshes the indicators only for years that
    // enter the branch above.
    AtualizaIndicadoresAno();
}

void TZelm::SetAnoCalendarioTolerante(const QString &ano)
{
    if (const uint16_t codigo = ValidaAnoCalendario(ano, false)) {
        m_anoCalendario.clear();
        AnotaErro(GetErros(), EZelmError(codigo, ano));
        return;
    }
    AlteraAnoCalendario(ano);
    AtualizaIndicadoresAno();
}

void TZelm::SetAnoOrigem(const QString &ano)
{
    m_anoOrigem = ano;
    AtualizaIndicadoresAno();
}

void TZelm::SetTipoDeclaracao(const QString &tipo)
{
    if (const uint16_t codigo = ValidaTipoDeclaracao(tipo))
        throw EZelmError(codigo, tipo);
    m_tipoDeclaracao = tipo;
    AtualizaIndicadoresAno();
}

void TZelm::SetTipoDeclaracaoTolerante(const QString &tipo)
{
    if (const uint16_t codigo = ValidaTipoDeclaracao(tipo)) {
        AnotaErro(GetErros(), EZelmError(codigo, tipo));
        return;
    }
    m_tipoDeclaracao = tipo;
    AtualizaIndicadoresAno();
}

void TZelm::SetSituacaoEspecial(bool situacao)
{
    if (const uint16_t codigo = ValidaSituacaoEspecial(situacao, m_anoCalendario))
        throw EZelmError(codigo);
    m_situacaoEspecial = situacao;
    AtualizaIndicadoresAno();
}

void TZelm::SetNatureza(const TNatureza *natureza)
{
    // A null nature, or one without text such as code 5, is accepted. Null leaves the declaration
    // with no nature, which GetCodigoNatureza reports as 255.
    if (const uint16_t codigo = ValidaNatureza(natureza, true))
        throw EZelmError(codigo, natureza ? natureza->GetDescricao() : QString());
    // A nature of another declaration's catalogue selects ours of that code.
    m_natureza = natureza ? m_naturezas.NaturezaPorCodigo(natureza->GetCodigo()) : nullptr;
}

void TZelm::SetNaturezaTolerante(const TNatureza *natureza)
{
    // The lookup goes by code, so a nature with text but a code outside the catalogue leaves none
    // selected and records error 27.
    m_natureza = natureza ? m_naturezas.NaturezaPorCodigo(natureza->GetCodigo()) : nullptr;
    if (const uint16_t codigo = ValidaNatureza(natureza, true))
        AnotaErro(GetErros(), EZelmError(codigo, natureza ? natureza->GetDescricao() : QString()));
}

void TZelm::SetCodigoNaturezaTolerante(uint8_t codigo)
{
    // A code that does not suit the declarant, such as 0 for a CPF, is recorded as 193 and the
    // nature stays as it was. Whatever passes is in the catalogue, so SetNatureza below does not
    // throw.
    if (const uint16_t erro = ValidaCodigoNatureza(codigo)) {
        AnotaErro(GetErros(), EZelmError(erro));
        return;
    }
    SetNatureza(m_naturezas.NaturezaPorCodigo(codigo));
}

uint8_t TZelm::GetCodigoNatureza() const
{
    return m_natureza ? m_natureza->GetCodigo() : UINT8_MAX;
}

void TZelm::SetDataEvento(const QString &data)
{
    m_dataEvento = data;
    if (data.isEmpty())
        return;
    bool numero = false;
    // Takes the two characters after "dd/": "15/07/2004" gives month 7. December, the zero date
    // and an unreadable month all give SemMesEvento. The date itself is not validated here; that
    // is the work of ValidaDataEvento.
    const int mes = data.mid(3, 2).toInt(&numero);
    m_mesEvento =
        (data == DataZero || !numero || mes == MesSemEvento) ? SemMesEvento : static_cast<uint8_t>(mes);
}

void TZelm::AtribuiDataGeracao()
{
    m_dataGeracao = Relogio::agora();
}

void TZelm::SetNumeroDisquetes(int32_t numero)
{
    m_numeroDisquetes = numero;
    m_numeroDisquetesValor.SetValor(Dinheiro::deInteiro(numero));
}

void TZelm::SetNumeroEstabelecimentos(int32_t numero)
{
    m_numeroEstabelecimentos = numero;
    m_numeroEstabelecimentosValor.SetValor(Dinheiro::deInteiro(numero));
}

void TZelm::SetAdministradoraFundos(bool valor)
{
    // An empty year sorts before "1999" as text, so the flag cannot be turned on until a year is
    // set. The depositary flag below behaves the same way with 2004.
    m_administradoraFundos = m_anoCalendario < QLatin1String("1999") ? false : valor;
}

void TZelm::SetDepositariaJudicial(bool valor)
{
    m_depositariaJudicial = m_anoCalendario < QLatin1String("2004") ? false : valor;
}

void TZelm::SetSocioOstensivo(bool valor)
{
    // Judged against the nature held now; a later change of nature does not revisit the flag.
    m_socioOstensivo = valor && m_natureza && m_natureza->GetCodigo() != TNaturezas::PessoaFisica;
}

QString TZelm::TempoDecorrido()
{
    m_fimCronometro = Relogio::agora();
    const qint64 segundos = m_inicioCronometro.secsTo(m_fimCronometro);
    constexpr qint64 SegundosDia = 24 * 60 * 60;
    // Whole days are split off because QTime wraps at 24 hours: 93784 seconds are 1 day and 7384
    // seconds, shown as "1d 02:03:04".
    const qint64 dias = segundos / SegundosDia;
    const QTime hora = QTime(0, 0).addSecs(static_cast<int>(segundos % SegundosDia));
    // Restarts the stopwatch, so the next call measures from this one.
    m_inicioCronometro = Relogio::agora();
    return QString::number(dias) + QStringLiteral("d ") + hora.toString(QStringLiteral("hh:mm:ss"));
}

uint16_t TZelm::ValidaAnoCalendario(const QString &ano, bool permiteVazio)
{
    const QString aparado = Apara(ano);
    if (permiteVazio && aparado.isEmpty())
        return 0;
    // Digits are checked on the untrimmed text, so " 2004" is refused. The emptiness test is
    // needed because empty text passes the digit check.
    if (!SomenteDigitos(ano) || aparado.isEmpty())
        return AnoCalendarioInvalido;
    // A number too long for an int converts to 0, which falls below the first accepted year and is
    // refused.
    const int numero = ano.toInt();
    const int ultimoAceito = ExercicioVigente.toInt();
    return (numero >= PrimeiroAnoAceito && numero <= ultimoAceito) ? 0 : AnoCalendarioInvalido;
}

uint16_t TZelm::ValidaTipoDeclaracao(const QString &tipo)
{
    return (tipo == QLatin1String("O") || tipo == QLatin1String("R")) ? 0 : TipoDeclaracaoInvalido;
}

uint16_t TZelm::ValidaSituacaoEspecial(bool situacao, const QString &ano)
{
    // Only the year equal to ExercicioVigente demands a special situation; other years accept
    // either value.
    return (!situacao && ano == ExercicioVigente) ? SituacaoEspecialObrigatoria : 0;
}

uint16_t TZelm::ValidaCodigoNatureza(uint8_t codigo) const
{
    const TTipoNi tipo = GetContribuinte().GetTipo();
    // The kind of number is judged before the range, so code 12 gives 193 for a CPF but 27 for a
    // process number.
    if ((tipo == tniCpf && codigo != TNaturezas::PessoaFisica) ||
        (tipo == tniCnpj && codigo == TNaturezas::PessoaFisica))
        return NaturezaIncompativel;
    return codigo >= TNaturezas::Quantidade ? NaturezaInvalida : 0;
}

uint16_t TZelm::ValidaNatureza(const TNatureza *natureza, bool permiteNenhuma) const
{
    const bool semTexto = !natureza || Apara(natureza->GetDescricao()).isEmpty();
    if (permiteNenhuma && semTexto)
        return 0;
    // Error 192 needs a real choice, meaning more than one permitted nature. With one or none
    // permitted, a null nature falls through to 27.
    if (semTexto && m_naturezas.Permitidas().size() > 1)
        return NaturezaNaoEscolhida;
    if (!natureza || !m_naturezas.NaturezaPorCodigo(natureza->GetCodigo()))
        return NaturezaInvalida;
    return 0;
}

uint16_t TZelm::ValidaDataEvento(const QString &data) const
{
    if (SemData(data))
        return 0;
    // Only "dd/mm/yyyy" is a date: a short year would be a guess.
    const QDate lida = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
    // The calendar is checked too: "31/02/2004" gives 125.
    if (!lida.isValid())
        return DataInvalida;
    // Without a year there is no range to hold the date to, so any real date passes.
    if (m_anoCalendario.isEmpty())
        return 0;
    const int ano = m_anoCalendario.toInt();
    // Both ends are included: for 2004, 31/12/2004 is accepted and 01/01/2005 gives 132.
    return (lida >= QDate(ano, 1, 1) && lida <= QDate(ano, 12, 31)) ? 0 : DataForaDoAno;
}

void TZelm::AtualizaNaturezas()
{
    m_naturezas.LimpaPermitidas();
    std::vector<uint8_t> codigos;
    // The list depends on the declarant's number, so this must run again when its kind changes.
    // While the kind is still open, the natures of both persons are offered; a process number is
    // offered none.
    switch (GetContribuinte().GetTipo()) {
    case tniCpf:
        codigos = {TNaturezas::PessoaFisica};
        break;
    case tniCnpj:
        codigos = {0, 1, 2, 3, 4, 8};
        break;
    case tniPorTamanho:
        codigos = {0, 1, 2, 3, 4, 8, TNaturezas::PessoaFisica};
        break;
    case tniProcesso:
        break;
    }
    // These codes must exist in the catalogue, since the pointer is added without a null test.
    for (const uint8_t codigo : codigos)
        m_naturezas.AdicionaPermitida(m_naturezas.NaturezaPorCodigo(codigo));
}

void TZelm::AtualizaIndicadoresAno()
{
    static constexpr int PrimeiroAnoPasso = 2003;
    // Step of each year from 2003 on, for a special situation and otherwise.
    static constexpr uint8_t PassosEspecial[] = {1, 2, 3, 4, 5, 6, 7};
    static constexpr uint8_t PassosNormal[] = {2, 3, 4, 5, 6, 7};
    bool numero = false;
    // The index counts years from 2003: 2005 gives 2, which is step 3 for a special situation and
    // step 4 otherwise.
    const int indice = m_anoCalendario.toInt(&numero) - PrimeiroAnoPasso;
    if (numero && indice >= 0) {
        // The tables differ in length: special situations reach 2009, the others 2008. An
        // unreadable year, or one outside its table, keeps the step from the previous calculation.
        if (m_situacaoEspecial && indice < static_cast<int>(std::size(PassosEspecial)))
            m_passoLeiaute = PassosEspecial[indice];
        else if (!m_situacaoEspecial && indice < static_cast<int>(std::size(PassosNormal)))
            m_passoLeiaute = PassosNormal[indice];
    }
    // Compared as text, so an empty year counts as not later than 2005.
    m_anoPosterior2005 = m_anoCalendario > QLatin1String("2005");
}
