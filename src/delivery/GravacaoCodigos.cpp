/*
 * Writes the income records of the declaration, grouped by code: the code's line, its persons,
 * then its companies, each beneficiary followed by its value records. GeraIDREC walks the codes
 * and calls GeraPFBene and GeraPJBene, which read their items in ten passes, one for each leading
 * digit of the number. Monthly amounts go through GeraValores, which decides whether a line is
 * written and answers the sum that feeds the tax totals in m_valores. Consultas prepares each
 * statement at its first use and keeps it, so a cursor is closed before new parameters are set.
 */
#include "delivery/GravacaoConsultas.h"

#include <QSet>

#include <cstddef>

using namespace SeriesGravacao;

namespace {
// Positions of the person item views, in the order of their columns.
namespace ColunaPF {
// Counted from zero and tied to the column order of the views, which are read with SELECT *: a
// column put in the middle of a view shifts every position after it.
constexpr int Cpf = 1;
constexpr int Nome = 2;
constexpr int DataLaudo = 3;
constexpr int Chave = 4;
// The thirteen-month series, in the order their records are written.
constexpr int Series = 6;
// The key of the item's judicial row; NULL when it has none.
constexpr int Judicial = Series + 7 * Meses;
// Past this point, only in the view with the exempt row.
constexpr int Isentos = Judicial + 1;
// With thirteen months to a series, Judicial is 6 + 91 = 97, Isentos 98 and this one 98 + 52 =
// 150. The volunteers' series has twelve months, so the next begins at 162, not 163.
constexpr int VoluntarioCopa = Isentos + 4 * Meses;
constexpr int Contribuicoes8995 = VoluntarioCopa + MesesSemDecimo;
constexpr int BolsaMedico = Contribuicoes8995 + Meses;
constexpr int TitularSocio = BolsaMedico + Meses;
constexpr int LucrosDividendos = TitularSocio + 1;
constexpr int Outros = LucrosDividendos + 1;
constexpr int DescricaoOutros = Outros + 1;
} // namespace ColunaPF

namespace ColunaPJ {
constexpr int Cnpj = 1;
constexpr int Nome = 2;
constexpr int Rendimento = 5;
constexpr int Retido = Rendimento + Meses;
} // namespace ColunaPJ

// The outputs of the judicial procedure after the item key, one series per
// record in this order.
constexpr std::array<const char *, 9> RegistrosJudiciais = {"CJAA", "CJAC", "ESRT", "ESPO", "ESPP",
                                                            "ESDP", "ESPA", "ESIR", "ESDJ"};
// Index of "ESIR" in the list above, whose sum goes into the judicial tax total; it has to move
// with the list.
constexpr size_t PosicaoEsir = 7;

// The value records of a person row that come before the judicial ones,
// and those after them, each with the position of its series.
struct RegistroMensal
{
    const char *identificador;
    int coluna;
};
constexpr std::array<RegistroMensal, 7> RegistrosTributaveis = {{{"RTRT", ColunaPF::Series},
                                                                 {"RTPO", ColunaPF::Series + Meses},
                                                                 {"RTPP", ColunaPF::Series + 2 * Meses},
                                                                 {"RTDP", ColunaPF::Series + 3 * Meses},
                                                                 {"RTPA", ColunaPF::Series + 4 * Meses},
                                                                 {"RTIRF", ColunaPF::Series + 5 * Meses},
                                                                 {"RIMOG", ColunaPF::Series + 6 * Meses}}};
// Index of "RTIRF" in the list above; another record in this place would be added to the withheld
// tax in its stead.
constexpr size_t PosicaoRtirf = 5;
constexpr std::array<RegistroMensal, 4> RegistrosIsentos = {{{"RIP65", ColunaPF::Isentos},
                                                             {"RIDAC", ColunaPF::Isentos + Meses},
                                                             {"RIIRP", ColunaPF::Isentos + 2 * Meses},
                                                             {"RIAP", ColunaPF::Isentos + 3 * Meses}}};

} // namespace

// Reads consecutive columns into a series. Months past `quantidade` keep the zero they start with,
// so a twelve-month series has an empty last place; `quantidade` must not exceed what Serie holds.
SeriesGravacao::Serie SeriesGravacao::LeSerie(const Comando &comando, int coluna, int quantidade)
{
    Serie serie{};
    for (int mes = 0; mes < quantidade; ++mes)
        serie[static_cast<size_t>(mes)] = Dinheiro::deReais(comando.real(coluna + mes));
    return serie;
}

Comando &TfoGravacao::Consultas::prepara(std::optional<Comando> &comando, const char *sql)
{
    // The text counts at the first call only; later calls get the statement already prepared. Each
    // SQL text therefore needs a member of its own.
    if (!comando)
        comando.emplace(m_transacao, QString::fromLatin1(sql));
    return *comando;
}

Comando &TfoGravacao::Consultas::codigos()
{
    return prepara(m_codigos, "SELECT TRIB_TRIBU, PF_PJ_AMBOS, SUBJUDICE, RENDIMENTOS_ISENTOS "
                              "FROM V_GRAVACAO_CODIGOS WHERE ANO = ? ORDER BY TRIB_TRIBU");
}

Comando &TfoGravacao::Consultas::codigosIsentos()
{
    return prepara(m_codigosIsentos, "SELECT TRIB_TRIBU FROM V_GRAVACAO_CODIGOS_ISENTOS");
}

Comando &TfoGravacao::Consultas::pessoas(bool comIsentos)
{
    // Two statements with the same parameters and order, the code and the leading digit, so
    // GeraPFBene handles both alike. The second view lacks the exempt columns, which must not be
    // read from it.
    if (comIsentos)
        return prepara(m_pessoas, "SELECT * FROM V_GRAVACAO_ITENS_PF "
                                  "WHERE TRIB_TRIBU = ? AND E_NR_PF_PJ STARTING WITH ? "
                                  "ORDER BY TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ");
    return prepara(m_pessoasTributaveis, "SELECT * FROM V_GRAVACAO_ITENS_PF_TRIBUTAVEIS "
                                         "WHERE TRIB_TRIBU = ? AND E_NR_PF_PJ STARTING WITH ? "
                                         "ORDER BY TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ");
}

Comando &TfoGravacao::Consultas::empresas()
{
    return prepara(m_empresas, "SELECT * FROM V_GRAVACAO_ITENS_PJ "
                               "WHERE TRIB_TRIBU = ? AND E_NR_PF_PJ STARTING WITH ? "
                               "ORDER BY TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ");
}

Comando &TfoGravacao::Consultas::judiciais()
{
    // One row of outputs for one item key, so it is run with executa() and has no cursor to walk.
    return prepara(m_judiciais, "EXECUTE PROCEDURE RETORNAJUCICIAIS(?)");
}

Comando &TfoGravacao::Consultas::itensFonte()
{
    // In the items' identity index, which holds this order: no sort.
    return prepara(m_itensFonte, "SELECT * FROM V_GRAVACAO_ITENS_FONTES WHERE E_FONTE_DK = ? "
                                 "ORDER BY E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, ZELM_ITEM_DK");
}

Comando &TfoGravacao::Consultas::itensProcesso()
{
    // Takes the same key parameter and gives the same order as itensFonte, from the view of the
    // processes.
    return prepara(m_itensProcesso, "SELECT * FROM V_GRAVACAO_ITENS_PROCESSOS WHERE E_FONTE_DK = ? "
                                    "ORDER BY E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, ZELM_ITEM_DK");
}

void TfoGravacao::GeraIDREC()
{
    // A code none of whose person items has an exempt row reads them
    // without the exempt columns, which would all be empty.
    QSet<QString> codigosComIsentos;
    // Read to the end before the codes are walked, so that each code costs a lookup instead of a
    // query.
    Comando &isentos = m_consultas->codigosIsentos();
    isentos.abre();
    while (isentos.proximo())
        codigosComIsentos.insert(isentos.texto(0));
    isentos.fecha();

    Comando &codigos = m_consultas->codigos();
    codigos.defineParametro(0, m_parametros.anoConsulta);
    codigos.abre();
    while (!Interrompido() && codigos.proximo()) {
        const QString codigo = TextoCampo(codigos.texto(0));
        // Looked up by the text as stored, since the set was filled that way; the cleaned code
        // serves the line and the item queries.
        const bool comIsentos = codigosComIsentos.contains(codigos.texto(0));
        const QString pessoas = codigos.texto(1);
        const bool subJudice = testapoderjudicial(codigos.texto(2));
        const QString isentosAdmitidos = codigos.texto(3);
        // Written before any item is read, so a code without beneficiaries still has its line.
        EscreveLinha(QStringLiteral("IDREC|") + codigo + QStringLiteral("|"));
        // "J" leaves out the persons and "F", further down, the companies; any other value writes
        // both, persons first.
        if (pessoas != QLatin1String("J")) {
            // Each pass reads the numbers that begin with its digit: pass 3 takes "312..." and
            // leaves "412..." to the next. The passes rise from 0 to 9, so the file follows the
            // leading digit first and the query's order within it.
            for (int passo = 0; passo <= 9 && !Interrompido(); ++passo)
                GeraPFBene(passo, codigo, isentosAdmitidos, subJudice, comIsentos);
            // GeraPFBene leaves its last cursor open; the same flag is needed here to reach the
            // same statement.
            m_consultas->pessoas(comIsentos).fecha();
        }
        if (pessoas != QLatin1String("F")) {
            GeraPJBene(codigo);
            m_consultas->empresas().fecha();
        }
    }
    codigos.fecha();
}

void TfoGravacao::GeraPFBene(int passo, const QString &codigo, const QString &isentosAdmitidos,
                             bool subJudice, bool comIsentos)
{
    Comando &pessoas = m_consultas->pessoas(comIsentos);
    // The pass before left the cursor open, and the parameters are set anew for this one.
    pessoas.fecha();
    pessoas.defineParametro(0, codigo);
    pessoas.defineParametro(1, QString::number(passo));
    pessoas.abre();
    // The character may stand anywhere in the list: "26" admits the report date, "25" leaves the
    // field empty for every person of the code.
    const bool admiteLaudo = isentosAdmitidos.contains(QLatin1Char('6'));
    while (!Interrompido() && pessoas.proximo()) {
        ++m_valores.quantidadePF;
        AvancaProgresso();
        // The beneficiary's line goes first, because the value lines that follow carry no number
        // of their own.
        EscreveLinha(QStringLiteral("BPFDEC|") + GeraCPF(TextoCampo(pessoas.texto(ColunaPF::Cpf))) +
                     QStringLiteral("|") + Nome(pessoas.texto(ColunaPF::Nome), true) + QStringLiteral("|") +
                     (admiteLaudo ? DataLaudo(pessoas.data(ColunaPF::DataLaudo)) : QString()) +
                     QStringLiteral("|"));

        for (size_t i = 0; i < RegistrosTributaveis.size(); ++i) {
            const Serie serie = LeSerie(pessoas, RegistrosTributaveis[i].coluna);
            const Dinheiro soma =
                GeraValores(QLatin1String(RegistrosTributaveis[i].identificador), serie.data(), Meses);
            // GeraValores answers zero for a record it did not write, so the total covers the
            // amounts that are in the file.
            if (i == PosicaoRtirf)
                m_valores.impostoRetido += soma;
        }
        // Both are needed: a code under judicial dispute and an item with a judicial row. The
        // procedure is then run once for the item.
        if (subJudice && !pessoas.nulo(ColunaPF::Judicial))
            GeraPFBeneJudicial(pessoas.inteiro(ColunaPF::Chave));
        // Without an exempt row every exempt amount is zero, which writes
        // no record.
        if (comIsentos)
            GeraPFBeneIsentos(pessoas);
    }
}

// Needs a row of the view with the exempt columns. The calls follow the order of the records in
// the file, and GeraValores leaves out the empty ones.
void TfoGravacao::GeraPFBeneIsentos(const Comando &pessoas)
{
    for (const RegistroMensal &registro : RegistrosIsentos) {
        const Serie serie = LeSerie(pessoas, registro.coluna);
        GeraValores(QLatin1String(registro.identificador), serie.data(), Meses);
    }
    // A company declares World Cup volunteers only under its cup indicator.
    if (!m_declarantePJ || m_indicadorCopa) {
        // Twelve months are read; the last argument adds the thirteenth as an empty field.
        const Serie copa = LeSerie(pessoas, ColunaPF::VoluntarioCopa, MesesSemDecimo);
        GeraValores(QStringLiteral("RIVC"), copa.data(), MesesSemDecimo, true);
    }
    const Serie contribuicoes = LeSerie(pessoas, ColunaPF::Contribuicoes8995);
    GeraValores(QStringLiteral("RICAP"), contribuicoes.data(), Meses);
    const Serie bolsa = LeSerie(pessoas, ColunaPF::BolsaMedico);
    GeraValores(QStringLiteral("RIBMR"), bolsa.data(), Meses);
    // A yearly amount goes through the same gate as a series of one: 1500.00 gives
    // "RIPTS|150000|".
    const Dinheiro titularSocio = pessoas.dinheiro(ColunaPF::TitularSocio);
    GeraValores(QStringLiteral("RIPTS"), &titularSocio, 1);
    const Dinheiro lucros = pessoas.dinheiro(ColunaPF::LucrosDividendos);
    GeraValores(QStringLiteral("RIL96"), &lucros, 1);
    GeraOutrosIsentos(pessoas.dinheiro(ColunaPF::Outros), pessoas.texto(ColunaPF::DescricaoOutros));
}

// The company counterpart of GeraPFBene, with the ten passes inside. A company has two series,
// income and withheld tax, and the last cursor is left for GeraIDREC to close.
void TfoGravacao::GeraPJBene(const QString &codigo)
{
    Comando &empresas = m_consultas->empresas();
    for (int passo = 0; passo <= 9; ++passo) {
        empresas.fecha();
        empresas.defineParametro(0, codigo);
        empresas.defineParametro(1, QString::number(passo));
        empresas.abre();
        while (!Interrompido() && empresas.proximo()) {
            AvancaProgresso();
            ++m_valores.quantidadePJ;
            EscreveLinha(QStringLiteral("BPJDEC|") + GeraCNPJ(TextoCampo(empresas.texto(ColunaPJ::Cnpj))) +
                         QStringLiteral("|") + Nome(empresas.texto(ColunaPJ::Nome), false) +
                         QStringLiteral("|"));
            const Serie rendimento = LeSerie(empresas, ColunaPJ::Rendimento);
            GeraValores(QStringLiteral("RTRT"), rendimento.data(), Meses);
            const Serie retido = LeSerie(empresas, ColunaPJ::Retido);
            m_valores.impostoRetido += GeraValores(QStringLiteral("RTIRF"), retido.data(), Meses);
        }
        // The loop over the digits does not poll by itself; without this check a cancelled run
        // would still open the queries of the remaining passes.
        if (m_cancelado)
            return;
    }
}

// Writes the judicial records of one item, after its taxable ones and before the exempt ones.
// Their withheld tax has a total of its own, impostoJudicial, and is not added to impostoRetido.
void TfoGravacao::GeraPFBeneJudicial(int64_t chaveItem)
{
    Comando &judiciais = m_consultas->judiciais();
    judiciais.defineParametro(0, QVariant::fromValue<qlonglong>(chaveItem));
    judiciais.executa();
    // A NULL key in the first output means that there is nothing to write for the item.
    if (judiciais.nulo(0))
        return;
    for (size_t i = 0; i < RegistrosJudiciais.size(); ++i) {
        // The series follow the key without gaps: the eighth, "ESIR", begins at 1 + 7 * 13 = 92.
        const Serie serie = LeSerie(judiciais, 1 + static_cast<int>(i) * Meses);
        const Dinheiro soma = GeraValores(QLatin1String(RegistrosJudiciais[i]), serie.data(), Meses);
        if (i == PosicaoEsir)
            m_valores.impostoJudicial += soma;
    }
}

Dinheiro TfoGravacao::GeraValores(const QString &identificador, const Dinheiro *valores, int quantidade,
                                  bool decimoVazio)
{
    // Serious-illness and medical-resident amounts are records the layout
    // refuses from a person declarant, on its own items as on its
    // accumulated income.
    if (!m_declarantePJ &&
        (identificador == QLatin1String("RIMOG") || identificador == QLatin1String("RIBMR")))
        return Dinheiro();
    // The sum is taken from the unrounded amounts, so it cannot stand in for the check on each
    // month: thirteen months of 0.004 add up to 0.052, yet each rounds to zero and no line is
    // written.
    Dinheiro soma;
    bool algumEscrito = false;
    for (int i = 0; i < quantidade; ++i) {
        soma += valores[i];
        algumEscrito = algumEscrito || CentavosArredondados(valores[i]) != 0;
    }
    // A line whose every amount rounds to nothing would be all empty fields,
    // which the layout refuses.
    if (soma <= Dinheiro() || !algumEscrito)
        return Dinheiro();
    // A month that rounds to no centavo is an empty field (what replacing
    // every "|0|" by "||" gives); the digits go straight into the line.
    QString linha;
    // Room for 21 characters a month, a sign, 19 digits and the separator, plus one share more for
    // the separators outside the loop.
    linha.reserve(identificador.size() + 21 * (quantidade + 1));
    linha += identificador;
    linha += QLatin1Char('|');
    for (int i = 0; i < quantidade; ++i) {
        // Amounts of 100.00, 0 and 0.004 end as "10000|||". A negative month keeps its sign, as
        // long as the sum of the line stays above zero.
        const int64_t centavos = CentavosArredondados(valores[i]);
        if (centavos != 0)
            AcrescentaInteiro(linha, centavos);
        linha += QLatin1Char('|');
    }
    // Closes a twelve-month line with an empty thirteenth field, so that it has as many fields as
    // the others.
    if (decimoVazio)
        linha += QLatin1Char('|');
    EscreveLinha(linha);
    // The exact sum, not the rounded one, so the totals do not gather the rounding of every line.
    return soma;
}

void TfoGravacao::GeraOutrosIsentos(Dinheiro valor, const QString &descricao)
{
    // Tested twice because 0.004 is above zero and still rounds to no centavo; the description is
    // then dropped with the amount.
    if (valor <= Dinheiro() || CentavosArredondados(valor) == 0)
        return;
    EscreveLinha(QStringLiteral("RIO|") + TextoValor(valor) + QStringLiteral("|") +
                 Nome(descricao, false, LarguraDescricaoOutros) + QStringLiteral("|"));
}
