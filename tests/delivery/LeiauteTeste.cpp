/*
 * Checks a delivery line by line against the layout's field tables and against what the accepted
 * lines before it have set. VerificaLinha splits a line, compares its field count with the table
 * that Campos builds, and runs the field rules; only then do the record, sequence and order rules
 * run, which index the fields by position. When those three find no refusal, aceita stores the
 * line's keys, flags and place in the nesting for the lines to come. One object therefore serves
 * one delivery, with its lines given in file order.
 */
#include "delivery/LeiauteTeste.h"

#include "domain/anexos/RegistroAns.h"
#include "domain/valores/Ni.h"
#include "domain/verificacao/VerificaAnexos.h"
#include "layouts/Campo.h"
#include "layouts/Linha.h"
#include "layouts/TabelasLeiaute.h"

#include <QDate>
#include <QHash>

#include <vector>

namespace {
// Data asks for digits alone at this stage, as Digitos does; whether they form a real day is left
// to the date rules.
enum class Formato { Texto, Digitos, Data };

// The field rules that need no database.
enum class Regra {
    // The answer for a rule name that RegraDeNome does not list. Campos drops it, so such names in
    // the tables have no effect here.
    Nenhuma,
    Ano,
    Cpf,
    CpfOuBranco,
    Cnpj,
    // The one field rule that looks at another field: c[3] says whether the number is a CPF or a
    // CNPJ.
    NiAdvogado,
    DataValida,
    DataEvento,
    DataLaudo,
    DataPagamento,
    DataNascimento,
    RegistroAns,
    Relacao,
    Nif,
    Telefone,
    NaoBranco,
};

// Campos fills this by position, so a change in the order of the members must be made there too.
struct CampoLeiaute
{
    // The greatest length allowed, and the exact length when fixo is set.
    int tamanho;
    Formato formato;
    bool fixo;
    bool obrigatorio;
    // A fault in a class 2 field is a warning and the line goes on; in another class it refuses
    // the line.
    int classe;
    // The allowed values run together in one text, and a value passes when it is found inside it.
    // Just the pointer is kept, so the layout table must live as long as this one. An empty text
    // allows anything.
    const char *permitidos = "";
    std::vector<Regra> regras = {};
};

using Tabela = QHash<QString, std::vector<CampoLeiaute>>;

// The field rules of the layout's tables that need no database, each under
// the check of this helper that stands for it; the others are left to the
// import's own tests.
Regra RegraDeNome(const QByteArray &nome)
{
    // Names are matched with their exact case, which is why two spellings of the CPF rule are
    // listed. The name a failure carries is the one written in verificaCampos and may differ:
    // ER_Data_Valida here is reported as Er_Data_Valida.
    static const QHash<QByteArray, Regra> regras = {
        {"RN_ANO_CALENDARIOVALIDO", Regra::Ano},
        {"RN_CPF_valido", Regra::Cpf},
        {"RN_CPF_VALIDO", Regra::Cpf},
        {"RN_CPF_VALIDO_OU_BRANCO", Regra::CpfOuBranco},
        {"RN_CNPJ_VALIDO", Regra::Cnpj},
        {"RN_CPF_AdvogadoValido", Regra::NiAdvogado},
        {"ER_Data_Valida", Regra::DataValida},
        {"RN_Data_de_Evento_Valida", Regra::DataEvento},
        {"RN_Data_do_Laudo_Valida", Regra::DataLaudo},
        {"RN_Data_Pagamento_valida", Regra::DataPagamento},
        {"ER_Data_Nascimento_Valida_Intervalo", Regra::DataNascimento},
        {"RN_Registro_ANS_valido", Regra::RegistroAns},
        {"RN_Relacao_dependencia_valida", Regra::Relacao},
        {"RN_NIF_caracter_valido", Regra::Nif},
        {"RN_Telefone_valido", Regra::Telefone},
        {"RN_Nome_remessa_valido", Regra::NaoBranco},
        {"ER_Registro_Inf_Branco", Regra::NaoBranco},
    };
    return regras.value(nome, Regra::Nenhuma);
}

Formato FormatoDe(uint8_t formato)
{
    switch (formato) {
    case TCampo::Digitos:
        return Formato::Digitos;
    case TCampo::Data:
        return Formato::Data;
    // Other formats get no test of their characters.
    default:
        return Formato::Texto;
    }
}

// The field tables of the current layout, as the import checks them.
const Tabela &Campos()
{
    // Built on the first call and kept, so later lines pay only for the lookup.
    static const Tabela tabela = [] {
        Tabela t;
        const TTabelaCampos &campos = TabelaCampos(LeiauteAtual);
        for (int ordinal = 0; ordinal < QuantidadeTiposRegistro; ++ordinal) {
            // The enumerator's number is also the index into the layout's tables, so both must
            // keep the same order. The entry is created even for a record without fields, and
            // contains() then knows its name.
            std::vector<CampoLeiaute> &registro = t[NomeTipoRegistro(static_cast<TTipoRegistro>(ordinal))];
            for (const TDefinicaoCampo &definicao : campos[static_cast<size_t>(ordinal)]) {
                CampoLeiaute campo{definicao.Tamanho,          FormatoDe(definicao.Formato),
                                   !definicao.TamanhoVariavel, !definicao.PermiteBranco,
                                   definicao.Classe,           definicao.ValoresPermitidos};
                // A field can carry several names with a space between them. A field without rules
                // gives one empty name, which maps to Nenhuma. The order of the names is kept, and
                // it decides which failure is reported.
                for (const QByteArray &nome : QByteArray(definicao.Regras).split(' ')) {
                    const Regra regra = RegraDeNome(nome);
                    if (regra != Regra::Nenhuma)
                        campo.regras.push_back(regra);
                }
                registro.push_back(campo);
            }
        }
        return t;
    }();
    return tabela;
}

// True for an empty text, so callers test for emptiness or length themselves. Accepts 0 to 9 and
// no digits of other scripts.
bool SoDigitos(const QString &texto)
{
    for (const QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Computes the last two digits from the first nine and compares: 111222333 gives 96, so
// 11122233396 passes and 11122233300 does not. The length is tested first so that left and mid cut
// where they should.
bool CpfValido(const QString &texto)
{
    return texto.size() == 11 && SoDigitos(texto) && TNi::CalculaDigitosCpf(texto.left(9)) == texto.mid(9);
}

bool CnpjValido(const QString &texto)
{
    return texto.size() == 14 && SoDigitos(texto) && TNi::CalculaDigitosCnpj(texto.left(12)) == texto.mid(12);
}

// The length test comes first, and the conversion then refuses days that do not exist, such as
// 20151340 with its month 13.
bool DataConverte(const QString &texto)
{
    return texto.size() == 8 && SoDigitos(texto) &&
           QDate::fromString(texto, QStringLiteral("yyyyMMdd")).isValid();
}

// These take level 3, and other code relies on their first three letters, BPF or BPJ, to tell
// persons from companies.
const QSet<QString> Beneficiarios = {
    QStringLiteral("BPFDEC"),  QStringLiteral("BPJDEC"),  QStringLiteral("BPFFCI"), QStringLiteral("BPJFCI"),
    QStringLiteral("BPFPROC"), QStringLiteral("BPJPROC"), QStringLiteral("BPFRRA")};
// verificaRegistro reads c[13] of these, so a record added here must have at least fourteen fields
// in the layout. QTMESES is named beside this set in the conditions instead, which keeps it away
// from that read.
const QSet<QString> Mensais = {
    QStringLiteral("RTRT"),  QStringLiteral("RTPO"),  QStringLiteral("RTPP"),  QStringLiteral("RTDP"),
    QStringLiteral("RTPA"),  QStringLiteral("RTIRF"), QStringLiteral("CJAA"),  QStringLiteral("CJAC"),
    QStringLiteral("ESRT"),  QStringLiteral("ESPO"),  QStringLiteral("ESPP"),  QStringLiteral("ESDP"),
    QStringLiteral("ESPA"),  QStringLiteral("ESIR"),  QStringLiteral("ESDJ"),  QStringLiteral("RIP65"),
    QStringLiteral("RIBMR"), QStringLiteral("RIDAC"), QStringLiteral("RIIRP"), QStringLiteral("RIAP"),
    QStringLiteral("RIVC"),  QStringLiteral("RICAP"), QStringLiteral("RIMOG"), QStringLiteral("DAJUD")};
const QSet<QString> Anuais = {QStringLiteral("RIL96"), QStringLiteral("RIPTS"), QStringLiteral("RIO")};

// The block a record belongs to and the level it takes in the nesting.
QString Bloco(const QString &registro)
{
    // A record not listed, such as IDREC, gives an empty text and neither opens nor ends a block,
    // since it can occur in more than one of them.
    static const QHash<QString, QString> blocos = {{QStringLiteral("BPFDEC"), QStringLiteral("DEC")},
                                                   {QStringLiteral("BPJDEC"), QStringLiteral("DEC")},
                                                   {QStringLiteral("FCI"), QStringLiteral("FCI")},
                                                   {QStringLiteral("BPFFCI"), QStringLiteral("FCI")},
                                                   {QStringLiteral("BPJFCI"), QStringLiteral("FCI")},
                                                   {QStringLiteral("PROC"), QStringLiteral("PROC")},
                                                   {QStringLiteral("BPFPROC"), QStringLiteral("PROC")},
                                                   {QStringLiteral("BPJPROC"), QStringLiteral("PROC")},
                                                   {QStringLiteral("RRA"), QStringLiteral("RRA")},
                                                   {QStringLiteral("BPFRRA"), QStringLiteral("RRA")},
                                                   {QStringLiteral("PSE"), QStringLiteral("PSE")},
                                                   {QStringLiteral("OPSE"), QStringLiteral("PSE")},
                                                   {QStringLiteral("TPSE"), QStringLiteral("PSE")},
                                                   {QStringLiteral("DTPSE"), QStringLiteral("PSE")},
                                                   {QStringLiteral("RPDE"), QStringLiteral("RPDE")},
                                                   {QStringLiteral("BRPDE"), QStringLiteral("RPDE")},
                                                   {QStringLiteral("VRPDE"), QStringLiteral("RPDE")},
                                                   {QStringLiteral("INF"), QStringLiteral("INF")}};
    return blocos.value(registro);
}

int Nivel(const QString &registro)
{
    // Records not found here or among the beneficiaries get 0 and leave the nesting as it is.
    // DTPSE and VRPDE are such cases: the TPSE or BRPDE above them stays at level 3, so several
    // can follow one parent.
    static const QHash<QString, int> niveis = {
        {QStringLiteral("ZELM"), 1}, {QStringLiteral("DECPF"), 1}, {QStringLiteral("DECPJ"), 1},
        {QStringLiteral("FCI"), 1},  {QStringLiteral("PROC"), 1},  {QStringLiteral("RRA"), 1},
        {QStringLiteral("PSE"), 1},  {QStringLiteral("IDREC"), 2}, {QStringLiteral("OPSE"), 2},
        {QStringLiteral("RPDE"), 2}, {QStringLiteral("TPSE"), 3},  {QStringLiteral("BRPDE"), 3}};
    if (Beneficiarios.contains(registro))
        return 3;
    return niveis.value(registro);
}
} // namespace

// The year is joined to month and day and compared as text, so it must have four digits.
TVerificaLeiaute::TVerificaLeiaute(QString anoCalendario) : m_ano(std::move(anoCalendario)) {}

QList<TVerificaLeiaute::Falha> TVerificaLeiaute::Verifica(const QByteArray &corpo)
{
    QList<Falha> todas;
    // Latin-1 gives one character per byte, so the sizes checked later are also sizes in bytes.
    const QStringList linhas = QString::fromLatin1(corpo).split(QStringLiteral("\r\n"));
    for (const QString &linha : linhas) {
        // The split leaves an empty piece after the last line end. Empty pieces are skipped before
        // VerificaLinha counts, so they do not add to the line number.
        if (linha.isEmpty())
            continue;
        todas += VerificaLinha(linha);
        // The closing record ends the reading, and whatever follows it is not checked.
        if (linha == QLatin1String("FIMZELM|"))
            break;
    }
    return todas;
}

QStringList TVerificaLeiaute::Recusas(const QList<Falha> &falhas)
{
    QList<Falha> recusas;
    for (const Falha &f : falhas) {
        if (f.recusa)
            recusas << f;
    }
    return Textos(recusas);
}

// Gives for instance "linha 4 IDREC campo 0: Er_OrdemCodRet", with " (aviso)" added to a warning.
// Recusas filters first and then uses the same form.
QStringList TVerificaLeiaute::Textos(const QList<Falha> &falhas)
{
    QStringList textos;
    for (const Falha &f : falhas)
        textos << QStringLiteral("linha %1 %2 campo %3: %4%5")
                      .arg(f.linha)
                      .arg(f.registro)
                      .arg(f.campo)
                      .arg(f.regra, f.recusa ? QString() : QStringLiteral(" (aviso)"));
    return textos;
}

// campo counts from 1 with the record's name as the first field, so c[1] is field 2; 0 stands for
// the record as a whole.
void TVerificaLeiaute::falha(const QString &registro, int campo, const QString &regra, bool recusa)
{
    m_falhas << Falha{m_linha, registro, campo, regra, recusa};
}

// The checks go from the shape of the line to its meaning, and each early return protects the ones
// below it. The list returned holds the failures of this line alone, while m_linha and the state
// kept by aceita carry on to the next.
QList<TVerificaLeiaute::Falha> TVerificaLeiaute::VerificaLinha(const QString &linha)
{
    ++m_linha;
    m_falhas.clear();
    // Split as the reader splits: a field that begins with a quote is read
    // up to its closing quote.
    TLinhaStringList separador;
    separador.Separa(linha);
    QStringList campos = separador.Tokens();
    const QString registro = campos.value(0).toUpper();
    // Without the final bar the last token would be a real field, and removeLast below would throw
    // it away.
    if (!linha.endsWith(QLatin1Char('|'))) {
        falha(registro, 0, QStringLiteral("linha sem '|' final"));
        return m_falhas;
    }
    // The closing bar leaves an empty token behind it: IDREC|0561| splits in three and has two
    // fields.
    campos.removeLast();
    // Noted without a return, so the line still goes through the other checks.
    if (m_infLido && registro != QLatin1String("INF") && registro != QLatin1String("FIMZELM"))
        falha(registro, 0, QStringLiteral("ER_FaseInf"));
    if (!Campos().contains(registro)) {
        falha(registro, 0, QStringLiteral("registro desconhecido"));
        return m_falhas;
    }
    // From here on c[i] can be read without a test of the size, because the record has exactly the
    // fields of its table.
    if (static_cast<size_t>(campos.size()) != Campos().value(registro).size()) {
        falha(registro, 0, QStringLiteral("ER_NumerodeCamposRegistro"));
        return m_falhas;
    }
    if (!verificaCampos(registro, campos))
        return m_falhas;
    // Marks where the failures of the next three calls begin; their refusals alone decide whether
    // aceita runs.
    const qsizetype antes = m_falhas.size();
    verificaRegistro(registro, campos);
    verificaSequencia(registro);
    verificaOrdem(registro, campos);
    bool recusado = false;
    for (qsizetype i = antes; i < m_falhas.size(); ++i)
        recusado = recusado || m_falhas.at(i).recusa;
    // Must come after the checks: aceita enters the record in m_unicos and m_porPai and moves the
    // last keys forward, so an earlier call would make the line clash with itself. A line refused
    // by those checks leaves the state alone, and the next is compared with the last accepted one.
    if (!recusado)
        aceita(registro, campos);
    return m_falhas;
}

// Goes through the fields from left to right, reports at most one fault for each, and stops at the
// first that refuses. Warnings do not stop it, so a line can collect several and still return
// true.
bool TVerificaLeiaute::verificaCampos(const QString &registro, const QStringList &campos)
{
    const std::vector<CampoLeiaute> &tabela = Campos().value(registro);
    bool aceito = true;
    for (size_t i = 0; i < tabela.size(); ++i) {
        const CampoLeiaute &campo = tabela[i];
        const QString valor = campos.at(static_cast<qsizetype>(i));
        const int numero = static_cast<int>(i) + 1;
        QString regra;
        // The first test that fails names the fault. With a fixed size of 11, 1112223339 stops at
        // ER_TamanhoFixo, and 1112223339A has the right size and stops at ER_Formato, so neither
        // gets as far as the check digits.
        if (valor.isEmpty()) {
            if (campo.obrigatorio)
                regra = QStringLiteral("ER_ConteudoObrigatorio");
        } else if (valor.size() > campo.tamanho) {
            regra = QStringLiteral("ER_TamanhoMaximo");
        } else if (campo.fixo && valor.size() != campo.tamanho) {
            regra = QStringLiteral("ER_TamanhoFixo");
        } else if ((campo.formato == Formato::Digitos || campo.formato == Formato::Data) &&
                   !SoDigitos(valor)) {
            regra = QStringLiteral("ER_Formato");
        } else if (qstrlen(campo.permitidos) > 0 &&
                   !QString::fromLatin1(campo.permitidos).contains(valor.toUpper())) {
            regra = QStringLiteral("ER_ValoresPermitidos");
        }
        // Runs for empty optional values too, which is why most cases test for emptiness. Cpf does
        // not, so an empty value fails there.
        for (const Regra r : campo.regras) {
            if (!regra.isEmpty())
                break;
            switch (r) {
            case Regra::Nenhuma:
                break;
            case Regra::Ano:
                // Both years pass whatever m_ano is.
                if (valor != QLatin1String("2015") && valor != QLatin1String("2016"))
                    regra = QStringLiteral("RN_ANO_CALENDARIOVALIDO");
                break;
            case Regra::Cpf:
                if (!CpfValido(valor))
                    regra = QStringLiteral("RN_CPF_valido");
                break;
            case Regra::CpfOuBranco:
                // Blanks count as no CPF, so a field filled with spaces passes.
                if (!valor.trimmed().isEmpty() && !CpfValido(valor))
                    regra = QStringLiteral("RN_CPF_valido_ou_branco");
                break;
            case Regra::Cnpj:
                if (!valor.isEmpty() && !CnpjValido(valor))
                    regra = QStringLiteral("RN_CNPJ_valido");
                break;
            case Regra::NiAdvogado: {
                const QString tipo = campos.at(3);
                // A type other than 1 or 2 lets any number through this rule.
                if (!valor.isEmpty() && ((tipo == QLatin1String("1") && !CpfValido(valor)) ||
                                         (tipo == QLatin1String("2") && !CnpjValido(valor))))
                    regra = QStringLiteral("RN_CPF_CNPJ_AdvogadoValido");
                break;
            }
            case Regra::DataValida:
                if (!valor.isEmpty() && !DataConverte(valor))
                    regra = QStringLiteral("Er_Data_Valida");
                break;
            case Regra::DataEvento:
                // Texts of eight digits sort as their dates do. For 2015 the value must lie above
                // 20150000 and not above 20151231; that the day exists is not tested here.
                if (!valor.isEmpty() &&
                    !(m_ano + QStringLiteral("0000") < valor && valor <= m_ano + QStringLiteral("1231")))
                    regra = QStringLiteral("RN_Data_de_Evento_Valida");
                break;
            case Regra::DataLaudo:
                // A report may be older than the year but not later than its end: with 2015,
                // 20160220 is refused. A date before 18991231 gets a different rule name.
                if (!valor.isEmpty() && valor > m_ano + QStringLiteral("1231"))
                    regra = QStringLiteral("RN_Data_do_Laudo_Valida");
                else if (!valor.isEmpty() && valor < QLatin1String("18991231"))
                    regra = QStringLiteral("ER_Data_Inferior_do_Laudo_Valida");
                break;
            case Regra::DataPagamento:
                if (!valor.isEmpty() && valor.left(4) != m_ano)
                    regra = QStringLiteral("RN_Data_Pagamento_valida");
                break;
            case Regra::DataNascimento:
                // Tests the conversion as well as the limits, so a day that does not exist fails
                // under the same name as one out of range.
                if (!valor.isEmpty() && (!DataConverte(valor) || valor < QLatin1String("18510101") ||
                                         valor > m_ano + QStringLiteral("1231")))
                    regra = QStringLiteral("ER_Data_Nascimento_Valida_Intervalo");
                break;
            case Regra::RegistroAns:
                // Zero from ValidaRegistroAns is read as a valid number.
                if (ValidaRegistroAns(valor) != 0)
                    regra = QStringLiteral("RN_Registro_ANS_valido");
                break;
            case Regra::Relacao:
                if (!valor.isEmpty() &&
                    !QStringList({QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("06"),
                                  QStringLiteral("08"), QStringLiteral("10")})
                         .contains(valor))
                    regra = QStringLiteral("RN_Relacao_dependencia_valida");
                break;
            case Regra::Nif:
                for (const QChar c : valor) {
                    // isLetter alone would take accented letters, so letters are limited to the
                    // ASCII range; upper and lower case both pass.
                    if (!(c.isDigit() || (c.unicode() < 128 && c.isLetter())))
                        regra = QStringLiteral("RN_NIF_caracter_valido");
                }
                break;
            case Regra::Telefone:
                if (!valor.isEmpty() && valor.size() != 8 && valor.size() != 9)
                    regra = QStringLiteral("RN_Telefone_valido");
                break;
            case Regra::NaoBranco:
                // In BRPDE a name made of digits alone is refused as if it were blank.
                if (valor.trimmed().isEmpty() || (registro == QLatin1String("BRPDE") && SoDigitos(valor)))
                    regra = QStringLiteral("RN_Nome_valido");
                break;
            }
        }
        if (regra.isEmpty())
            continue;
        falha(registro, numero, regra, campo.classe != 2);
        if (campo.classe != 2)
            aceito = false;
        if (!aceito)
            break;
    }
    return aceito;
}

void TVerificaLeiaute::verificaRegistro(const QString &registro, const QStringList &c)
{
    // passa is the condition that must hold, so the calls below state what is right and the
    // failure is noted when it is false.
    const auto regra = [&](bool passa, const char *nome, bool recusa = true) {
        if (!passa)
            falha(registro, 0, QLatin1String(nome), recusa);
    };
    // aceita puts this same list of records into m_unicos; a record added in one place needs the
    // other as well.
    const bool unico = registro == QLatin1String("ZELM") || registro == QLatin1String("RESPO") ||
                       registro == QLatin1String("DECPF") || registro == QLatin1String("DECPJ") ||
                       registro == QLatin1String("PSE") || registro == QLatin1String("RPDE") ||
                       registro == QLatin1String("FIMZELM");
    regra(!unico || !m_unicos.contains(registro), "RN_Registro_Unico");

    if (registro == QLatin1String("DECPF")) {
        // With c[6] at S, c[8] has to be 1 or 2; with N, the next rule wants c[7] empty.
        regra(!(c[6] == QLatin1String("S") && c[8] != QLatin1String("1") && c[8] != QLatin1String("2")),
              "RN_Tipo_Evento_Valido");
        regra(!(c[6] == QLatin1String("N") && !c[7].isEmpty()),
              "RN_Data_Declaracao_situacao_especial_valida");
    } else if (registro == QLatin1String("DECPJ")) {
        const QString natureza = c[3];
        // Each list holds the digits of c[3] for which an indicator may be S. Under 0348 a
        // declarant with nature 1 cannot set c[6] or c[7], while one with nature 0 can.
        const auto em = [&natureza](const char *lista) {
            return QString::fromLatin1(lista).contains(natureza);
        };
        regra(c[5].toUpper() != QLatin1String("S") || em("08"), "RN_Socio_ostensivo_valido");
        regra(c[6].toUpper() != QLatin1String("S") || em("0348"),
              "RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida");
        regra(c[8].toUpper() != QLatin1String("S") || em("012348"),
              "RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido");
        regra(c[7].toUpper() != QLatin1String("S") || em("0348"),
              "RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida");
        regra(c[10].toUpper() != QLatin1String("S") || em("08"), "RN_Voluntario_Copa_Valido");
        regra(!(c[12] == QLatin1String("N") && !c[13].isEmpty()),
              "RN_Data_Declaracao_situacao_especial_valida");
        regra(c[11] != QLatin1String("S") || c[8] == QLatin1String("S"), "RN_Olimpiada_valida");
    } else if (registro == QLatin1String("BPFDEC")) {
        regra(!m_declarantePF || c[1] != m_niDeclarante, "RN_Beneficiario_Pessoa_Fisica_Valido");
    } else if (registro == QLatin1String("FCI")) {
        // Characters 9 to 12 of the CNPJ must be 0001, as in a number built on 333444550001.
        regra(c[1].mid(8, 4) == QLatin1String("0001"), "RN_Fundo_ou_clube_de_investimento_valido");
        regra(c[1] != m_niDeclarante, "RN_FCI_Diferente_Declarante");
        regra(m_indFundos, "ER_Declarante_flag_fc");
    } else if (registro == QLatin1String("BPJFCI")) {
        regra(c[1] != m_fundo, "RN_Beneficiario_FCI_Diferente_FC");
    } else if (registro == QLatin1String("PROC")) {
        regra(!(c[3] == QLatin1String("1") && c[4].size() > 11) &&
                  !(c[3] == QLatin1String("2") && c[4].size() >= 15),
              "ER_TamanhoNiAdvogado");
        regra(m_indProcessos, "ER_Declarante_flag_processo");
    } else if (registro == QLatin1String("RRA")) {
        regra(!(m_declarantePF && c[1] == QLatin1String("2")), "RN_TIPO2_PF");
        regra(!(!m_indProcessos && c[1] == QLatin1String("2")), "RN_TIPO2_SEMJUSTICA");
        regra(!(c[1] == QLatin1String("2") && c[2].trimmed().isEmpty()), "RN_NumeroProcessoObrigatorio");
        // The two numbers are compared only when both are CPFs or both are CNPJs.
        const bool mesmoTipo =
            (m_declarantePF && c[3] == QLatin1String("1")) || (!m_declarantePF && c[3] == QLatin1String("2"));
        regra(!mesmoTipo || c[4] != m_niDeclarante, "RN_Valida_AdvogadoRRA_Declarante");
    } else if (registro == QLatin1String("BPFRRA")) {
        regra(!m_declarantePF || c[1] != m_niDeclarante, "RN_Valida_RRA_Beneficiario_Declarante");
    } else if (registro == QLatin1String("PSE")) {
        regra(m_indPlanoSaude, "ER_Declarante_flag_pse");
    } else if (registro == QLatin1String("DTPSE")) {
        // The false makes this a warning: a dependent with neither c[1] nor c[2] is reported and
        // still accepted.
        regra(!(c[1].trimmed() + c[2]).isEmpty(), "RN_CPF_nao_informado_dependente", false);
    } else if (registro == QLatin1String("RPDE")) {
        regra(m_indExterior, "ER_Declarante_flag_nao_Residentes");
    } else if (registro == QLatin1String("BRPDE")) {
        // A filled NIF excludes both S flags, and the next rule keeps those two from being set
        // together.
        regra(!(!c[3].isEmpty() && (c[4] == QLatin1String("S") || c[5] == QLatin1String("S"))),
              "RN_NIF_Dispensa");
        regra(!(c[4] == QLatin1String("S") && c[5] == QLatin1String("S")),
              "RN_Justificativa_Dupla_NIF_Invalida");
    } else if (registro == QLatin1String("INF")) {
        regra(m_temBeneficiarioPF, "RN_Registro_INF_Valido");
    } else if (registro == QLatin1String("RIVC")) {
        // A person passes without the flag, because aceita reads it from DECPJ alone.
        regra(m_declarantePF || m_indCopa, "ER_Declarante_flag_Copa");
    }

    if (Mensais.contains(registro) || registro == QLatin1String("QTMESES")) {
        bool algum = false;
        // Starts at 1 to pass over the record's name, which would otherwise count as a value. A
        // written 0 is not blank and is enough.
        for (qsizetype i = 1; i < c.size(); ++i)
            algum = algum || !c[i].trimmed().isEmpty();
        regra(algum, "ER_ValoresNaoNulosMensais");
    }
    if (Mensais.contains(registro)) {
        // In these records, and anywhere inside an RRA, c[13] must be empty. For a company as
        // beneficiary the later rule is milder and lets zeros through.
        const bool semDecimo = registro == QLatin1String("RIDAC") || registro == QLatin1String("RIIRP") ||
                               registro == QLatin1String("RIAP") || registro == QLatin1String("RIVC") ||
                               m_nivel1 == QLatin1String("RRA");
        regra(c[13].isEmpty() || !semDecimo, "ER_CodretValores13");
        regra(!m_beneficiarioPJ || c[13].trimmed().isEmpty() || c[13].toLongLong() == 0,
              "RN_Beneficiario_Juridico_13_Valido");
    }
    // One record of each kind under a beneficiary: a second RTRT is refused until another
    // beneficiary or RRA empties m_porPai.
    if (Mensais.contains(registro) || Anuais.contains(registro) || registro == QLatin1String("QTMESES"))
        regra(!m_porPai.contains(registro), "RN_Registro_Unico_Por_Pai");
}

// Asks whether the record may stand where the accepted lines have led, by the record open at each
// level. The narrow cases must stay above the general valores branch, as RIMOG or RTRT would match
// that one too.
void TVerificaLeiaute::verificaSequencia(const QString &registro)
{
    const auto regra = [&](bool passa, const char *nome) {
        if (!passa)
            falha(registro, 0, QLatin1String(nome));
    };
    const bool valores =
        Mensais.contains(registro) || Anuais.contains(registro) || registro == QLatin1String("QTMESES");
    if (registro == QLatin1String("IDREC")) {
        regra(QStringList({QStringLiteral("DECPF"), QStringLiteral("DECPJ"), QStringLiteral("FCI"),
                           QStringLiteral("PROC"), QStringLiteral("RRA")})
                  .contains(m_nivel1),
              "ER_RegistroAnterior");
    } else if (Beneficiarios.contains(registro)) {
        // A beneficiary does not clear level 2, so many can follow the same IDREC.
        regra(m_nivel2 == QLatin1String("IDREC"), "ER_RegistroAnterior");
    } else if (registro == QLatin1String("FCI") || registro == QLatin1String("PROC")) {
        regra(!m_declarantePF, "ER_RegistroAnterior");
    } else if (registro == QLatin1String("RIMOG")) {
        regra(m_nivel3.startsWith(QLatin1String("BPF")), "ER_RegistroAnterior");
    } else if (registro == QLatin1String("RIL96") || registro == QLatin1String("RIPTS") ||
               registro == QLatin1String("RIO")) {
        regra(m_nivel3 == QLatin1String("BPFDEC") || m_nivel3 == QLatin1String("BPFFCI"),
              "ER_RegistroAnterior");
    } else if (QStringList({QStringLiteral("RTRT"), QStringLiteral("RTPO"), QStringLiteral("RTPA"),
                            QStringLiteral("RTIRF"), QStringLiteral("RIP65"), QStringLiteral("DAJUD"),
                            QStringLiteral("QTMESES")})
                   .contains(registro)) {
        regra(Beneficiarios.contains(m_nivel3), "ER_RegistroAnterior");
    } else if (valores) {
        // What is left of the value records may not stand under BPFRRA; the branch above names
        // those that may.
        regra(Beneficiarios.contains(m_nivel3) && m_nivel3 != QLatin1String("BPFRRA"), "ER_RegistroAnterior");
    } else if (registro == QLatin1String("OPSE")) {
        regra(m_nivel1 == QLatin1String("PSE"), "ER_RegistroAnterior");
    } else if (registro == QLatin1String("TPSE")) {
        regra(m_nivel2 == QLatin1String("OPSE"), "ER_RegistroAnterior");
    } else if (registro == QLatin1String("DTPSE")) {
        regra(m_nivel3 == QLatin1String("TPSE"), "ER_RegistroAnterior");
    } else if (registro == QLatin1String("BRPDE")) {
        regra(m_nivel2 == QLatin1String("RPDE"), "ER_RegistroAnterior");
    } else if (registro == QLatin1String("VRPDE")) {
        regra(m_nivel3 == QLatin1String("BRPDE"), "ER_RegistroAnterior");
    }
    if (valores && m_nivel1 == QLatin1String("RRA"))
        regra(m_nivel3 == QLatin1String("BPFRRA"), "ER_RegistroPai");

    // Every block comes once: a block that has ended does not begin again.
    const QString bloco = Bloco(registro);
    // With DEC and PROC already in the list, another PROC passes because it continues the last
    // block, while an FCI opens a new one and a BPFDEC is refused.
    if (!bloco.isEmpty() && !m_blocos.isEmpty() && m_blocos.last() != bloco)
        regra(!m_blocos.contains(bloco), "ER_Fases");
    // Once an FCI, PROC or RRA has taken level 1, the declarant's own beneficiaries can no longer
    // come.
    if (registro == QLatin1String("BPFDEC") || registro == QLatin1String("BPJDEC"))
        regra(m_nivel1 == QLatin1String("DECPF") || m_nivel1 == QLatin1String("DECPJ"), "ER_Fases");
}

// Compares the line's key with the last accepted one as text. An empty stored key sorts before any
// other, so the first record of a run passes. Where > is used a repeated key is refused, and where
// >= is used it may come again.
void TVerificaLeiaute::verificaOrdem(const QString &registro, const QStringList &c)
{
    const auto regra = [&](bool passa, const char *nome) {
        if (!passa)
            falha(registro, 0, QLatin1String(nome));
    };
    if (registro == QLatin1String("IDREC")) {
        // Inside an RRA just one code is allowed. Elsewhere the codes must rise, so 0560 after
        // 0561 is refused.
        if (m_nivel1 == QLatin1String("RRA"))
            regra(c[1] == QLatin1String("1889"), "ER_CodigoReceita");
        else
            regra(c[1] > m_codigo, "Er_OrdemCodRet");
    } else if (registro == QLatin1String("FCI")) {
        regra(c[1] > m_fundo, "ER_OrdemFCI");
    } else if (registro == QLatin1String("PROC")) {
        regra(c[1] + c[2] > m_processo, "ER_OrdemProc");
    } else if (Beneficiarios.contains(registro) && registro != QLatin1String("BPFRRA")) {
        // The record's name leads the key, so under one code the BPF records come before the BPJ
        // ones, each group in order of number.
        regra(c[0] + c[1] > m_beneficiario, "ER_OrdemBenef");
    } else if (registro == QLatin1String("RRA")) {
        regra(c[1] + c[2] >= m_rra, "ER_OrdemRra");
    } else if (registro == QLatin1String("BPFRRA")) {
        regra(c[0] + c[1] + c[3] > m_beneficiarioRra, "ER_OrdemBenefRra");
    } else if (registro == QLatin1String("OPSE")) {
        regra(c[1] > m_operadora, "ER_OrdemOPSE");
    } else if (registro == QLatin1String("TPSE")) {
        regra(c[1] > m_titular, "ER_OrdemTPSE");
    } else if (registro == QLatin1String("DTPSE")) {
        // Eleven zeros stand in for a missing CPF and keep the key's width, so dependents without
        // one sort ahead of those with one. Two of them with the same c[2] may follow each other.
        if (!c[1].isEmpty())
            regra(c[1] + c[2] > m_dependente, "ER_OrdemDTPSE");
        else
            regra(QStringLiteral("00000000000") + c[2] >= m_dependente, "ER_OrdemDTPSE");
    } else if (registro == QLatin1String("BRPDE")) {
        // A two-character country is padded to three, 63 to 063, so that the keys line up.
        const QString pais = c[2].size() == 2 ? QStringLiteral("0") + c[2] : c[2];
        // Lines with a NIF must rise strictly against the last line that had one. Those without
        // are held to c[1] and country only, where equal keys are allowed.
        if (!c[3].isEmpty())
            regra(c[1] + pais + c[3] > m_remessaLonga, "ER_OrdemRemessa");
        else
            regra(c[1] + pais >= m_remessaCurta, "ER_OrdemRemessa");
    } else if (registro == QLatin1String("VRPDE")) {
        regra(c[1] + c[2] >= m_valorRemessa, "ER_OrdemValorRemessa");
    } else if (registro == QLatin1String("INF")) {
        // The <= lets an equal number through, so a duplicate is reported once, by the next rule.
        regra(m_inf.isEmpty() || m_inf <= c[1], "RN_Ordem_benificiario_INF_valida");
        regra(m_inf != c[1], "RN_Benificiario_INF_nao_duplicado");
    }
}

// Takes the line into the state that the checks above read. The keys must be built exactly as
// verificaOrdem builds them, or the comparisons would mix different forms.
void TVerificaLeiaute::aceita(const QString &registro, const QStringList &c)
{
    m_ultimo = registro;
    if (registro == QLatin1String("ZELM") || registro == QLatin1String("RESPO") ||
        registro == QLatin1String("DECPF") || registro == QLatin1String("DECPJ") ||
        registro == QLatin1String("PSE") || registro == QLatin1String("RPDE") ||
        registro == QLatin1String("FIMZELM"))
        m_unicos.insert(registro);
    // The flags for processes, funds and Copa are not touched for a person; the two read here sit
    // at other positions than in DECPJ.
    if (registro == QLatin1String("DECPF")) {
        m_declarantePF = true;
        m_niDeclarante = c[1];
        m_indExterior = c[3] == QLatin1String("S");
        m_indPlanoSaude = c[5] == QLatin1String("S");
    } else if (registro == QLatin1String("DECPJ")) {
        m_niDeclarante = c[1];
        m_indProcessos = c[6] == QLatin1String("S");
        m_indFundos = c[7] == QLatin1String("S");
        m_indExterior = c[8] == QLatin1String("S");
        m_indPlanoSaude = c[9] == QLatin1String("S");
        m_indCopa = c[10] == QLatin1String("S");
    }
    const QString bloco = Bloco(registro);
    // Adds a name only when the block changes, so the list holds the blocks in the order in which
    // they began.
    if (!bloco.isEmpty() && (m_blocos.isEmpty() || m_blocos.last() != bloco))
        m_blocos << bloco;
    switch (Nivel(registro)) {
    case 1:
        // A new level 1 record closes what was below it and forgets the last code, so the codes
        // may start again from 0561 under the next PROC.
        m_nivel1 = registro;
        m_nivel2.clear();
        m_nivel3.clear();
        m_codigo.clear();
        break;
    case 2:
        m_nivel2 = registro;
        m_nivel3.clear();
        break;
    case 3:
        m_nivel3 = registro;
        // Must happen before the insert at the end, which files a value record under the
        // beneficiary now open.
        m_porPai.clear();
        break;
    default:
        break;
    }
    if (registro == QLatin1String("IDREC")) {
        m_codigo = c[1];
        // The beneficiaries start again under each code, so a CPF seen under 0561 may return under
        // the next one.
        m_beneficiario.clear();
        m_beneficiarioRra.clear();
    } else if (registro == QLatin1String("FCI")) {
        m_fundo = c[1];
    } else if (registro == QLatin1String("PROC")) {
        m_processo = c[1] + c[2];
    } else if (registro == QLatin1String("BPFRRA")) {
        // Tested before the general case, as BPFRRA is in Beneficiarios too but has a key of its
        // own that includes c[3].
        m_beneficiarioRra = c[0] + c[1] + c[3];
    } else if (Beneficiarios.contains(registro)) {
        m_beneficiario = c[0] + c[1];
    } else if (registro == QLatin1String("RRA")) {
        m_rra = c[1] + c[2];
        m_porPai.clear();
    } else if (registro == QLatin1String("OPSE")) {
        m_operadora = c[1];
        // Holders and dependents are ordered within their operator, so both keys start over here.
        m_titular.clear();
        m_dependente.clear();
    } else if (registro == QLatin1String("TPSE")) {
        m_titular = c[1];
        m_dependente.clear();
    } else if (registro == QLatin1String("DTPSE")) {
        m_dependente = (c[1].isEmpty() ? QStringLiteral("00000000000") : c[1]) + c[2];
    } else if (registro == QLatin1String("BRPDE")) {
        const QString pais = c[2].size() == 2 ? QStringLiteral("0") + c[2] : c[2];
        m_remessaCurta = c[1] + pais;
        // A line without a NIF leaves the long key alone, so the next one with a NIF is still
        // compared with the last that had it.
        if (!c[3].isEmpty())
            m_remessaLonga = c[1] + pais + c[3];
        m_valorRemessa.clear();
    } else if (registro == QLatin1String("VRPDE")) {
        m_valorRemessa = c[1] + c[2];
    } else if (registro == QLatin1String("INF")) {
        m_inf = c[1];
        // From now on VerificaLinha reports ER_FaseInf for records other than INF and FIMZELM.
        m_infLido = true;
    }
    if (Beneficiarios.contains(registro)) {
        m_beneficiarioPJ = registro.startsWith(QLatin1String("BPJ"));
        // Set once and kept for the rest of the delivery: an INF needs some person among the
        // beneficiaries, not one just before it.
        if (!m_beneficiarioPJ)
            m_temBeneficiarioPF = true;
    }
    if (Mensais.contains(registro) || Anuais.contains(registro) || registro == QLatin1String("QTMESES"))
        m_porPai.insert(registro);
}
