/*
 * Writes the import's other records: funds and processes, payments abroad, complementary
 * information, health plans and RRA items, with a small writer for each. A writer fills its
 * parameters from a line, and its Executa runs the procedure and often leaves the returned key in
 * the shared TDataAccess for the records below it. Parents must therefore run before their
 * children are filled: a source before its items, BRPDE before VRPDE, and an operator before its
 * holders and they before their dependants. The RRA writer instead remembers its RRA line and
 * applies it to the beneficiary lines that follow.
 */
#include "import/RegistrosAnexos.h"

#include "domain/declaracao/Zelm.h"
#include "import/DataAccess.h"
#include "import/LinhaImportacao.h"
#include "layouts/ArquivoDados.h"

#include <algorithm>
#include <iterator>

using T = TTipoRegistro;

namespace {
TArquivoDados &Estado()
{
    return TArquivoDados::ObtemInstancia();
}

void Define(Procedimento &p, const char *entrada, const QVariant &valor)
{
    p.defineParametro(QString::fromLatin1(entrada), valor);
}

// This overload passes the amount to defineParametro as Dinheiro instead of wrapping it in a
// QVariant.
void Define(Procedimento &p, const char *entrada, Dinheiro valor)
{
    p.defineParametro(QString::fromLatin1(entrada), valor);
}
} // namespace

// Without procedures ------------------------------------------------------

void TRegistroSemProcedimento::PreencheParametros(const TLinhaI &linha)
{
    // Only an instance that accepts IDREC but not RRA sets the revenue code, which
    // TRegistroZelmItem then sends as TRIB_TRIBU with each beneficiary.
    if (linha.GetTipo() == T::IDREC && AceitaTipo(T::IDREC) && !AceitaTipo(T::RRA))
        m_dados.CodigoReceitaAtual = linha.GetCampo(1);
}

bool TRegistroSemProcedimento::Executa()
{
    // The instance that takes the closing record saves the work so far and opens a new
    // transaction; for the others there is nothing to run.
    if (AceitaTipo(T::FIMZELM)) {
        m_dados.SalvaAlteracoes();
        m_dados.IniciaTransacao();
    }
    return true;
}

// Sources -----------------------------------------------------------------

TRegistroFonte::TRegistroFonte(TDataAccess &dados, TTipoRegistro tipo)
    : TRegistroTransferObject(dados, {tipo}), m_tipo(tipo)
{
    Registra(m_fonte);
    ReiniciaParametros();
}

void TRegistroFonte::PreencheParametros(const TLinhaI &linha)
{
    // Leaving before the reset keeps a line of another type from wiping the parameters or being
    // counted.
    if (linha.GetTipo() != m_tipo)
        return;
    ReiniciaParametros();
    TArquivoDados &e = Estado();
    // The key is sent as NULL; the one to use comes back in FONTE_DK_OUT.
    Define(m_fonte, "FONTE_DK", QVariant());
    Define(m_fonte, "IN_PF_PJ", QStringLiteral("2"));
    if (m_tipo == T::FCI) {
        // Number and process type are kept in members because Executa searches for a stored source
        // by them before it runs the procedure. A fund has no process type and uses 0.
        m_numero = linha.GetCampo(1).left(12);
        m_tipoProcesso = 0;
        Define(m_fonte, "NR_PF_PJ", m_numero);
        Define(m_fonte, "NM_NM_EMPR", linha.GetCampo(2).trimmed());
        Define(m_fonte, "TIPO_PROCESSO", m_tipoProcesso);
        e.Incrementa(TContador::Fundos);
        return;
    }
    const QString tipoProcesso = linha.GetCampo(1);
    m_numero = linha.GetCampo(2).trimmed();
    m_tipoProcesso = tipoProcesso.toInt();
    Define(m_fonte, "TIPO_PROCESSO", m_tipoProcesso);
    Define(m_fonte, "NR_PF_PJ", m_numero);
    Define(m_fonte, "IN_TIPO", 1);
    const QString advogado = linha.GetCampo(4).trimmed();
    // An empty number or a lone 0 means there is no lawyer, and the three lawyer inputs keep the
    // NULL of the reset.
    if (!advogado.isEmpty() && advogado != QLatin1String("0")) {
        const QString tipo = linha.GetCampo(3);
        Define(m_fonte, "IN_PF_PJ_ADVOGADO", tipo);
        // Type 1 keeps nine characters and other types twelve, which drops the two check digits of
        // a CPF or CNPJ.
        Define(m_fonte, "NR_ADVOGADO", advogado.left(tipo == QLatin1String("1") ? 9 : 12));
        Define(m_fonte, "NM_ADVOGADO", linha.GetCampo(5).trimmed());
    }
    // A process of another type is still stored, but it raises none of these counters.
    if (tipoProcesso == QLatin1String("1"))
        e.Incrementa(TContador::ProcessosFederal);
    else if (tipoProcesso == QLatin1String("2"))
        e.Incrementa(TContador::ProcessosTrabalho);
    else if (tipoProcesso == QLatin1String("3"))
        e.Incrementa(TContador::ProcessosEstadual);
}

bool TRegistroFonte::Executa()
{
    // The same file imported again, or a source typed before the import,
    // must not give a second fund or process whose items are declared
    // twice: the stored one, kept as stored like an operator found in the
    // base, takes the beneficiaries, and the import's choice applies to
    // their items.
    const int32_t guardada = m_dados.BuscaFonte(m_tipo == T::FCI ? 0 : 1, m_numero, m_tipoProcesso);
    if (guardada != 0) {
        m_dados.FonteAtual = guardada;
        return true;
    }
    if (!Roda(m_fonte))
        return false;
    // Set here as in the branch above, because the beneficiary lines that follow send this key as
    // E_FONTE_DK.
    m_dados.FonteAtual = m_fonte.saida(QStringLiteral("FONTE_DK_OUT")).inteiro();
    return true;
}

// Payments abroad ---------------------------------------------------------

TRegistroBRPDE::TRegistroBRPDE(TDataAccess &dados) : TRegistroTransferObject(dados, {T::BRPDE})
{
    Registra(m_remessa);
    ReiniciaParametros();
}

void TRegistroBRPDE::PreencheParametros(const TLinhaI &linha)
{
    if (linha.GetTipo() != T::BRPDE)
        return;
    ReiniciaParametros();
    auto campo = [&linha](int i) { return linha.GetCampo(i); };
    auto texto = [&](const char *entrada, int i) { Define(m_remessa, entrada, TextoOuNulo(campo(i))); };
    // The name is stored as read, also empty: the rule pass only warns
    // about an empty name (or empties one it refuses), and the row needs one.
    auto nome = [&](int i) { Define(m_remessa, "TREM_NOME", campo(i)); };
    // Counted when the line is read, not when the procedure has run.
    Estado().Incrementa(TContador::Remessas);
    // In layout version 1 the beneficiary's number is field 4 and the address starts at field 7.
    // Later layouts put the two NIF exemption flags in fields 4 and 5, which moves the number to 6
    // and the address to 9.
    if (Estado().VersaoLeiaute == 1) {
        texto("TREM_IN_TIPO_BENEFICIARIO", 1);
        Define(m_remessa, "TREM_CD_PAIS", campo(2).toInt());
        texto("TREM_NIF", 3);
        // Fourteen characters make a CNPJ, hence "2"; other lengths, an empty field included, give
        // "1".
        Define(m_remessa, "TREM_IN_PF_PJ", campo(4).size() == 14 ? QStringLiteral("2") : QStringLiteral("1"));
        texto("TREM_NI", 4);
        nome(5);
        texto("TREM_CD_REL_FONTE_BENEFICIARIO", 6);
        const char *endereco[] = {"TREM_LOGRADOURO", "TREM_NUMERO", "TREM_COMPLEMENTO", "TREM_BAIRRO",
                                  "TREM_CX_POSTAL",  "TREM_CIDADE", "TREM_ESTADO",      "TREM_TELEFONE"};
        // The array follows the field order: i = 0 takes field 7 for TREM_LOGRADOURO and i = 7
        // takes field 14 for TREM_TELEFONE.
        for (int i = 0; i < 8; ++i)
            texto(endereco[i], 7 + i);
        // This layout has no exemption flags, so both columns get N instead of staying NULL.
        Define(m_remessa, "TREM_IN_BENEF_DISPENSA_NIF", QStringLiteral("N"));
        Define(m_remessa, "TREM_IN_PAIS_DISPENSA_NIF", QStringLiteral("N"));
        return;
    }
    texto("TREM_IN_TIPO_BENEFICIARIO", 1);
    Define(m_remessa, "TREM_CD_PAIS", campo(2).toInt());
    // An empty NIF is a missing one, as the lookups match it.
    texto("TREM_NIF", 3);
    const QString beneficiario = campo(4);
    const QString pais = campo(5);
    const QString s = QStringLiteral("S");
    const QString n = QStringLiteral("N");
    // At most one of the two columns gets S. Equal flags or a NIF that is present give N to both;
    // with no NIF, flags S and N give S and N. If the flags differ and neither is S, both inputs
    // stay NULL.
    if (beneficiario == pais || !campo(3).trimmed().isEmpty()) {
        Define(m_remessa, "TREM_IN_BENEF_DISPENSA_NIF", n);
        Define(m_remessa, "TREM_IN_PAIS_DISPENSA_NIF", n);
    } else if (beneficiario == s) {
        Define(m_remessa, "TREM_IN_BENEF_DISPENSA_NIF", s);
        Define(m_remessa, "TREM_IN_PAIS_DISPENSA_NIF", n);
    } else if (pais == s) {
        Define(m_remessa, "TREM_IN_BENEF_DISPENSA_NIF", n);
        Define(m_remessa, "TREM_IN_PAIS_DISPENSA_NIF", s);
    }
    Define(m_remessa, "TREM_IN_PF_PJ", campo(6).size() == 14 ? QStringLiteral("2") : QStringLiteral("1"));
    // Stored as the annex editor stores it: the base of the number.
    const QString ni = campo(6);
    nome(7);
    // 11222333000181 has 14 characters and is stored as 112223330001; another length keeps its
    // first nine, and an empty number becomes NULL.
    Define(m_remessa, "TREM_NI", TextoOuNulo(ni.left(ni.size() == 14 ? 12 : 9)));
    // The relation to the source is read only for beneficiary type 2; for other types it stays
    // NULL.
    if (campo(1) == QLatin1String("2"))
        texto("TREM_CD_REL_FONTE_BENEFICIARIO", 8);
    texto("TREM_LOGRADOURO", 9);
    // A number longer than six characters is left out as a whole, not cut, and the column stays
    // NULL.
    if (campo(10).size() <= 6)
        texto("TREM_NUMERO", 10);
    texto("TREM_COMPLEMENTO", 11);
    texto("TREM_BAIRRO", 12);
    texto("TREM_CX_POSTAL", 13);
    texto("TREM_CIDADE", 14);
    texto("TREM_ESTADO", 15);
    texto("TREM_TELEFONE", 16);
}

bool TRegistroBRPDE::Executa()
{
    if (!Roda(m_remessa))
        return false;
    // FonteAtual serves here as the key of the payment's beneficiary, replacing the source key it
    // held. TRegistroVRPDE reads it as TREM_ID.
    m_dados.FonteAtual = m_remessa.saida(QStringLiteral("TREM_ID_O")).inteiro();
    return true;
}

TRegistroVRPDE::TRegistroVRPDE(TDataAccess &dados) : TRegistroTransferObject(dados, {T::VRPDE})
{
    Registra(m_valor);
    ReiniciaParametros();
}

void TRegistroVRPDE::PreencheParametros(const TLinhaI &linha)
{
    if (linha.GetTipo() != T::VRPDE)
        return;
    ReiniciaParametros();
    const QDate data = Data(linha.GetCampo(1));
    Define(m_valor, "TVRE_DATA", data.isValid() ? QVariant(data) : QVariant());
    Define(m_valor, "TVRE_CD_RETENCAO", linha.GetCampo(2));
    Define(m_valor, "TVRE_CD_TIPO_RENDIMENTO", linha.GetCampo(3).toInt());
    const QString forma = linha.GetCampo(6);
    // An empty field must stay NULL, as toInt would turn it into code 0.
    Define(m_valor, "TVRE_CD_FORMA_TRIBUTACAO", forma.isEmpty() ? QVariant() : QVariant(forma.toInt()));
    Define(m_valor, "TVRE_VL_RENDIMENTO_PAGO", Valor(linha.GetCampo(4)));
    Define(m_valor, "TVRE_VL_IRRF", Valor(linha.GetCampo(5)));
    // Taken when the line is filled, so the Executa of the BRPDE record it belongs to must have
    // run by then.
    Define(m_valor, "TREM_ID", m_dados.FonteAtual);
}

bool TRegistroVRPDE::Executa()
{
    return Roda(m_valor);
}

// Complementary information -------------------------------------------------

TRegistroInf::TRegistroInf(TDataAccess &dados) : TRegistroTransferObject(dados, {})
{
    m_dados.IniciaTransacao();
    Registra(m_informacao);
    ReiniciaParametros();
}

void TRegistroInf::PreencheParametros(const TLinhaI &linha)
{
    // The accepted set given to the base is empty, so AceitaTipo is false even for INF, and the
    // type is checked here.
    if (linha.GetTipo() != T::INF)
        return;
    ReiniciaParametros();
    Define(m_informacao, "NR_PF", linha.GetCampo(1).left(9));
    Define(m_informacao, "INFO_COMPL", linha.GetCampo(2));
}

bool TRegistroInf::Executa()
{
    if (!Roda(m_informacao))
        return false;
    m_dados.SalvaAlteracoesRetendo();
    return true;
}

// Health plans --------------------------------------------------------------

TRegistroOPSE::TRegistroOPSE(TDataAccess &dados) : TRegistroTransferObject(dados, {T::OPSE})
{
    Registra(m_operadora);
    Registra(m_existe);
    ReiniciaParametros();
}

void TRegistroOPSE::PreencheParametros(const TLinhaI &linha)
{
    ReiniciaParametros();
    const QString ni = linha.GetCampo(1).left(12);
    Define(m_operadora, "TPO_IN_PF_PJ", QStringLiteral("2"));
    Define(m_operadora, "TPO_NR_PF_PJ", ni);
    Define(m_operadora, "TPO_REGISTRO_ANS", linha.GetCampo(3));
    // The file's name is only the fallback for an operator whose number has no stored name.
    Define(m_operadora, "NM_NM_EMPR",
           m_dados.NomeGuardadoOu(QStringLiteral("2"), ni, linha.GetCampo(2).trimmed()));
    // The existence check gets the same type and number as the insert, so both speak of the same
    // operator.
    Define(m_existe, "TPO_IN_PF_PJ", QStringLiteral("2"));
    Define(m_existe, "TPO_NR_PF_PJ", ni);
    Estado().Incrementa(TContador::Operadoras);
}

bool TRegistroOPSE::Executa()
{
    // The lookup runs before the insert so that an operator already in the base gets no second
    // row. Its row is left untouched and only its key is taken; 0 means that none was found.
    if (!Roda(m_existe))
        return false;
    const int32_t existente = m_existe.saida(QStringLiteral("TPO_ID_R")).inteiro();
    if (existente != 0) {
        m_dados.OperadoraAtual = existente;
        return true;
    }
    if (!Roda(m_operadora))
        return false;
    // Holder lines send this key as TPT_TPO_ID, so both the found and the new operator must set
    // it.
    m_dados.OperadoraAtual = m_operadora.saida(QStringLiteral("TPO_ID_R")).inteiro();
    m_dados.SalvaAlteracoesRetendo();
    return true;
}

TRegistroTPSE::TRegistroTPSE(TDataAccess &dados) : TRegistroTransferObject(dados, {T::TPSE})
{
    Registra(m_titular);
    ReiniciaParametros();
}

void TRegistroTPSE::PreencheParametros(const TLinhaI &linha)
{
    ReiniciaParametros();
    // Left by TRegistroOPSE::Executa, which must have run for this operator before its holders are
    // filled.
    Define(m_titular, "TPT_TPO_ID", m_dados.OperadoraAtual);
    Define(m_titular, "TPT_IN_PF_PJ", QStringLiteral("1"));
    const QString cpf = linha.GetCampo(1).left(9);
    Define(m_titular, "TPT_NR_PF_PJ", cpf);
    Define(m_titular, "TPT_VL_PAGO", Valor(linha.GetCampo(3)));
    Define(m_titular, "NM_NM_EMPR",
           m_dados.NomeGuardadoOu(QStringLiteral("1"), cpf, linha.GetCampo(2).trimmed()));
}

bool TRegistroTPSE::Executa()
{
    if (!Roda(m_titular))
        return false;
    // Dependants send this key as TPD_TPT_ID.
    m_dados.TitularAtual = m_titular.saida(QStringLiteral("TPT_ID_R")).inteiro();
    m_dados.SalvaAlteracoesRetendo();
    return true;
}

TRegistroDTPSE::TRegistroDTPSE(TDataAccess &dados) : TRegistroTransferObject(dados, {T::DTPSE})
{
    Registra(m_dependente);
    ReiniciaParametros();
}

void TRegistroDTPSE::PreencheParametros(const TLinhaI &linha)
{
    if (linha.GetTipo() != T::DTPSE)
        return;
    ReiniciaParametros();
    Define(m_dependente, "TPD_TPT_ID", m_dados.TitularAtual);
    QString nome = linha.GetCampo(3).trimmed();
    // A dependant may come without a CPF. Type and number then stay NULL, and the file's name is
    // used because there is no number to look a stored one up by.
    if (!linha.GetCampo(1).trimmed().isEmpty()) {
        const QString cpf = linha.GetCampo(1).left(9);
        Define(m_dependente, "TPD_IN_PF_PJ", QStringLiteral("1"));
        Define(m_dependente, "TPD_NR_PF_PJ", cpf);
        nome = m_dados.NomeGuardadoOu(QStringLiteral("1"), cpf, nome);
    }
    // The birth date is passed as the text read, without parsing, or as NULL when empty.
    Define(m_dependente, "TPD_DT_NASC", TextoOuNulo(linha.GetCampo(2)));
    Define(m_dependente, "NM_NM_EMPR", nome);
    Define(m_dependente, "TPD_TPRD_CD", TextoOuNulo(linha.GetCampo(4)));
    Define(m_dependente, "TPD_VL_PAGO", Valor(linha.GetCampo(5)));
    Estado().Incrementa(TContador::DependentesAdicionados);
}

bool TRegistroDTPSE::Executa()
{
    return Roda(m_dependente);
}

// RRA -------------------------------------------------------------------------

namespace {
// Ties a value record to the prefix of its monthly columns. One procedure takes them all, so
// unlike SerieRegistro it needs no target.
struct ColunasRra
{
    T tipo;
    const char *prefixo;
};

constexpr ColunasRra SeriesRra[] = {
    {T::RTRT, "VL_RENDIME"},    {T::RTIRF, "VL_RETIDO"},    {T::RTPO, "VL_DEDUCAO_PO"},
    {T::RTPA, "VL_DEDUCAO_PA"}, {T::RIMOG, "VL_MOLESTIA"},  {T::DAJUD, "VL_CUSTAS"},
    {T::RIP65, "VL_RIP65"},     {T::QTMESES, "QTDE_MESES"},
};
} // namespace

TRegistroRraItem::TRegistroRraItem(TDataAccess &dados)
    : TRegistroTransferObject(dados, {T::IDREC, T::RRA, T::BPFRRA, T::RTRT, T::RTPO, T::RTPA, T::RTIRF,
                                      T::RIP65, T::RIMOG, T::DAJUD, T::QTMESES})
{
    Registra(m_item);
    ReiniciaParametros();
}

void TRegistroRraItem::PreencheParametros(const TLinhaI &linha)
{
    const T tipo = linha.GetTipo();
    if (tipo == T::RRA) {
        Rra(linha);
        return;
    }
    if (tipo == T::BPFRRA) {
        Beneficiario(linha);
        return;
    }
    const auto *s = std::find_if(std::begin(SeriesRra), std::end(SeriesRra),
                                 [tipo](const ColunasRra &c) { return c.tipo == tipo; });
    // IDREC is accepted by this writer but has no series, so such a line ends here without effect.
    if (s == std::end(SeriesRra))
        return;
    const TArquivoDados &e = Estado();
    // Outside a special situation the empty text gives an invalid date, which the next step reads
    // as a full year.
    const QDate evento = QDate::fromString(
        e.SituacaoEspecial ? TArquivoDados::ObtemInstancia().Declaracao().GetDataEvento() : QString(),
        QStringLiteral("dd/MM/yyyy"));
    // An event in May gives 5, so June to December keep the zero of the reset. The limit is 12 at
    // most, so this loop does not read a 13th salary.
    const int ultimo = evento.isValid() && evento != QDate(1899, 12, 30) ? evento.month() : 12;
    const QString prefixo = QString::fromLatin1(s->prefixo);
    for (int mes = 1; mes <= ultimo; ++mes) {
        // QTMESES "15" is 1.5 months: 15 times 1000 gives 15000 ten-thousandths. The same text in
        // an amount record is 0.15.
        const QString campo = linha.GetCampo(mes);
        // Months in tenths, amounts in centavos: both whole numbers.
        const Dinheiro valor =
            tipo == T::QTMESES ? Dinheiro::deDecimilesimos(campo.toLongLong() * 1000) : Valor(campo);
        m_item.defineParametro(prefixo + SufixoMes(mes), valor);
    }
    // Replaces the N that the beneficiary line may have set, so that line must come before this
    // one.
    if (tipo == T::RIMOG)
        Define(m_item, "IN_MOLESTIA", QStringLiteral("S"));
}

// Keeps the RRA line in members instead of parameters, because Executa resets the parameters after
// each beneficiary while the process and lawyer apply to the next one too.
void TRegistroRraItem::Rra(const TLinhaI &linha)
{
    m_acao = 1;
    m_tipoRra = linha.GetCampo(1);
    m_processo = linha.GetCampo(2);
    m_advogadoLido = linha.GetCampo(4).trimmed();
    m_tipoAdvogado = linha.GetCampo(3);
    // Without a usable type the length of the number decides: 11 characters give "1", 14 give "2".
    // Another length leaves the type as read, and the lawyer's number and name then stay empty.
    if (m_tipoAdvogado != QLatin1String("1") && m_tipoAdvogado != QLatin1String("2")) {
        const qsizetype tamanho = linha.GetCampo(4).size();
        m_tipoAdvogado = tamanho == 11   ? QStringLiteral("1")
                         : tamanho == 14 ? QStringLiteral("2")
                                         : m_tipoAdvogado;
    }
    // Cleared first, or the lawyer of an earlier RRA line would pass to this one.
    m_advogado.clear();
    m_nomeAdvogado.clear();
    if (m_tipoAdvogado == QLatin1String("1") || m_tipoAdvogado == QLatin1String("2")) {
        m_advogado = linha.GetCampo(4).left(m_tipoAdvogado == QLatin1String("1") ? 9 : 12);
        m_nomeAdvogado = linha.GetCampo(5).trimmed();
    }
}

void TRegistroRraItem::Beneficiario(const TLinhaI &linha)
{
    TArquivoDados &e = Estado();
    Define(m_item, "ACAO", QString::number(m_acao));
    Define(m_item, "IN_TIPO_RRA", m_tipoRra);
    // As the RRA editor stores them: an empty process or lawyer is NULL, the
    // only form the equivalence lookup matches.
    Define(m_item, "RRA_PROCESSO", TextoOuNulo(m_processo));
    // The number as read decides here, not the cut one: an empty field or a lone 0 leaves the
    // three lawyer inputs NULL.
    if (!m_advogadoLido.isEmpty() && m_advogadoLido != QLatin1String("0")) {
        Define(m_item, "IN_PF_PJ_ADVOGADO", TextoOuNulo(m_tipoAdvogado));
        Define(m_item, "NR_ADVOGADO", TextoOuNulo(m_advogado));
        Define(m_item, "NM_ADVOGADO",
               TextoOuNulo(m_dados.NomeGuardadoOu(m_tipoAdvogado, m_advogado, m_nomeAdvogado)));
    }
    // Runs once per beneficiary line, so the counters count beneficiaries and not RRA lines; a
    // type other than 1 counts as process.
    e.Incrementa(m_tipoRra == QLatin1String("1") ? TContador::RraDeclarante : TContador::RraProcesso);
    Define(m_item, "RRA_ITEM_ID", QVariant());
    Define(m_item, "IN_PF_PJ", QStringLiteral("1"));
    const QString cpf = linha.GetCampo(1).left(9);
    Define(m_item, "NR_PF_PJ", cpf);
    // The whole number goes to the analysis state, while the procedure gets the nine characters
    // without check digits.
    e.BeneficiarioRraAtual = linha.GetCampo(1);
    Define(m_item, "NM_NM_EMPR",
           m_dados.NomeGuardadoOu(QStringLiteral("1"), cpf, linha.GetCampo(2).trimmed()));
    Define(m_item, "NATUREZA", TextoOuNulo(linha.GetCampo(3)));
    // Text in field 4 marks the illness even when it is no readable date; DATA_LAUDO is then NULL.
    if (!linha.GetCampo(4).isEmpty()) {
        const QDate laudo = Data(linha.GetCampo(4));
        Define(m_item, "DATA_LAUDO", laudo.isValid() ? QVariant(laudo) : QVariant());
        Define(m_item, "IN_MOLESTIA", QStringLiteral("S"));
    } else {
        Define(m_item, "IN_MOLESTIA", QStringLiteral("N"));
    }
}

bool TRegistroRraItem::Executa()
{
    if (!Roda(m_item))
        return false;
    // Each item is saved on its own, so a later failure does not undo it. The reset then clears
    // the months for the next beneficiary, while the members filled by Rra stay.
    m_dados.SalvaAlteracoes();
    m_dados.IniciaTransacao();
    ReiniciaParametros();
    return true;
}
