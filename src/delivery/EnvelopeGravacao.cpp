/*
 * Fills in the envelope of a finished declaration file and saves it. GravaEnvelope opens the file,
 * refuses one that already has an envelope, sets the identifying values, then the reserved area
 * built by MontaAreaReservada, and last the digest and the control number computed from the file
 * itself. The first step that fails ends the run with its code, and SalvarEnvelope is reached only
 * when all the values are set.
 */
#include "delivery/Envelope.h"

#include "delivery/Digesto.h"
#include "domain/ambiente/UtilTexto.h"
#include "domain/ambiente/Win1252.h"
#include "domain/valores/Ni.h"

namespace {
const QString Exercicio = QStringLiteral("2016");
const QString DataZero = QStringLiteral("30/12/1899");
constexpr int MaximoFundos = 15;
constexpr int LarguraRaizFundo = 8;
constexpr int MaximoOperadoras = 5;
constexpr int LarguraOperadora = 12;
constexpr int LarguraRecibo = 10;
constexpr int LarguraImposto = 15;
constexpr int LarguraQuantidade = 9;
// A CPF has nine digits before its two check digits, while a CNPJ has twelve, so the length tells
// them apart.
constexpr int TamanhoNiCpf = 9;

QString Indicador(bool valor)
{
    return valor ? QStringLiteral("1") : QStringLiteral("0");
}

// Each number takes its fixed width, so that a short stored number never
// moves the positions after it; missing entries are blanks.
QString Lista(const QStringList &numeros, int maximo, int largura)
{
    // Entries past maximo are dropped and longer ones cut. With maximo 5 and largura 12, a single
    // "123" fills 12 positions and the other 48 are blanks.
    QString texto;
    for (const QString &numero : numeros.mid(0, maximo))
        texto += CompletaComBrancos(numero.left(largura), largura);
    return CompletaComBrancos(texto, maximo * largura);
}

// An invalid date and DataZero both count as no date.
bool SemData(const QDate &data)
{
    return !data.isValid() || data.toString(QStringLiteral("dd/MM/yyyy")) == DataZero;
}
} // namespace

// Builds a record read by position, so the order and width of the pieces are its format. Answers
// nothing when the situation is not a number or is negative, or when the tax is negative.
std::optional<QString> MontaAreaReservada(const TValoresEnvelope &valores)
{
    bool numero = false;
    const int situacao = valores.situacaoEspecial.trimmed().toInt(&numero);
    const int64_t imposto = CentavosArredondados(valores.ImpostoTotal());
    if (!numero || situacao < 0 || imposto < 0)
        return std::nullopt;

    QString area = QStringLiteral("0");
    area += valores.cpfResponsavelBase + TNi::CalculaDigitosCpf(valores.cpfResponsavelBase);
    area += Indicador(valores.administraFundos);
    area += valores.natureza;
    area += CompletaComBrancos(valores.numeroReciboBase.left(LarguraRecibo), LarguraRecibo);
    area += QStringLiteral("1");
    // Written one higher than stored and without padding: 0 becomes "1", and values from 0 to 8
    // keep the field one character wide.
    area += QString::number(situacao + 1);
    area += CompletaZerosNumero(imposto, LarguraImposto);
    // Eight blanks hold the place of a missing date; 5 March 2016 would be "05032016".
    area += SemData(valores.dataEvento) ? QString(8, u' ')
                                        : valores.dataEvento.toString(QStringLiteral("ddMMyyyy"));
    area += valores.tipoEvento < 1 ? QStringLiteral("0") : QString::number(valores.tipoEvento);
    // Without fund administration the roots are ignored even if present, and the field is 15 * 8 =
    // 120 blanks.
    area += Lista(valores.administraFundos ? valores.raizesFundos : QStringList(), MaximoFundos,
                  LarguraRaizFundo);
    area += Lista(valores.operadorasPlanoSaude, MaximoOperadoras, LarguraOperadora);
    area += Indicador(valores.copa);
    area += Indicador(valores.olimpiada);
    area += u' ';
    area += Exercicio;
    area += CompletaZerosNumero(valores.QuantidadeBeneficiarios(), LarguraQuantidade);
    area += QString(4, u' ');
    return area;
}

int32_t GravaEnvelope(const QString &caminho, const TValoresEnvelope &valores, const QString &uf,
                      const std::function<void()> &avanca)
{
    // An empty std::function throws when called, so avanca is tested first. A complete run calls
    // it seven times.
    const auto passo = [&avanca] {
        if (avanca)
            avanca();
    };
    TEnvelope envelope;
    int32_t codigo = envelope.Abrir(caminho);
    // The digest and the control number cover the file as its writer left
    // it; one that carries an envelope already is not that file.
    if (codigo == CodigoEnvelope::Ok && envelope.GetTamanhoEnvelope() != CodigoEnvelope::Inexistente)
        codigo = CodigoEnvelope::Danificado;
    if (codigo == CodigoEnvelope::Ok)
        codigo = envelope.Limpar();
    if (codigo != CodigoEnvelope::Ok)
        return codigo;

    bool anoNumerico = false;
    // Spaces around the year are accepted, and the number is what gets written: " 2015 " goes out
    // as "2015". An empty year is an error.
    const int ano = valores.anoCalendario.trimmed().toInt(&anoNumerico);
    if (!anoNumerico)
        return CodigoEnvelope::ExercicioArquivoInvalido;
    const bool cpf = valores.niDeclaranteBase.size() == TamanhoNiCpf;
    const QString digitosNi = cpf ? TNi::CalculaDigitosCpf(valores.niDeclaranteBase)
                                  : TNi::CalculaDigitosCnpj(valores.niDeclaranteBase);

    const std::pair<QString, QString> primeiros[] = {
        {QStringLiteral("retificadora"), Indicador(valores.tipoDeclaracao == u"S")},
        {QStringLiteral("sistema"), QStringLiteral("ZELM")},
        {QStringLiteral("formulario"), QStringLiteral("2680")},
        {QStringLiteral("exercicio_kro"), Exercicio},
        {QStringLiteral("exercicio_arquivo"), QString::number(ano)},
        {QStringLiteral("versao_kro"), QStringLiteral("100")},
        {QStringLiteral("certificavel"), QStringLiteral("1")},
        {QStringLiteral("uf"), uf},
        {QStringLiteral("competencia_periodo"), QStringLiteral("0")},
    };
    const std::pair<QString, QString> seguintes[] = {
        {QStringLiteral("competencia_ano"), QStringLiteral("0")},
        {QStringLiteral("nome"), valores.nomeDeclarante},
        {QStringLiteral("ni_tipo"), cpf ? QStringLiteral("cpf") : QStringLiteral("cnpj")},
        {QStringLiteral("nome_label"), cpf ? QStringLiteral("Nome") : QStringLiteral("Nome Empresarial")},
        {QStringLiteral("ni"), valores.niDeclaranteBase + digitosNi},
    };
    // Values are set in table order, with one progress step between the two tables.
    for (const auto &[chave, valor] : primeiros) {
        if ((codigo = envelope.SetValor(chave, valor)) != CodigoEnvelope::Ok)
            return codigo;
    }
    passo();
    for (const auto &[chave, valor] : seguintes) {
        if ((codigo = envelope.SetValor(chave, valor)) != CodigoEnvelope::Ok)
            return codigo;
    }

    const std::optional<QString> area = MontaAreaReservada(valores);
    if (!area)
        return CodigoEnvelope::AreaReservadaInvalida;
    passo();
    passo();
    if ((codigo = envelope.SetValorB64(QStringLiteral("area_reservada"), Win1252::codifica(*area))) !=
        CodigoEnvelope::Ok)
        return codigo;
    passo();

    // Read from the file before the envelope is saved into it. CalculaDigestoDeclaracao likewise
    // leaves the envelope's bytes out when it computes the digest again.
    const std::optional<QByteArray> digesto = CalculaMd5Arquivo(caminho);
    if (!digesto)
        return CodigoEnvelope::HashInvalido;
    passo();
    if ((codigo = envelope.SetValorB64(EnvelopeFormato::ChaveDigesto, *digesto)) != CodigoEnvelope::Ok)
        return codigo;
    passo();

    const std::optional<QString> controle = CalculaControleArquivo(caminho);
    if (!controle)
        return CodigoEnvelope::ControleInvalido;
    if ((codigo = envelope.SetValor(EnvelopeFormato::ChaveControle, *controle)) != CodigoEnvelope::Ok)
        return codigo;
    // Must stay after both calculations, which read the same file. The step below it is counted
    // even when saving fails.
    codigo = envelope.SalvarEnvelope();
    passo();
    return codigo;
}
