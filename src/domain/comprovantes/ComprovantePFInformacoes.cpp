// The "Informações complementares" of an individual's statement: each
// builder appends its lines to the list the printing passes.

#include "domain/ambiente/UtilTexto.h"
#include "domain/comprovantes/ComprovantePF.h"
#include "domain/valores/Ni.h"

namespace {
const QString QuebraLinha = QStringLiteral("\n");
const QChar Tab = QLatin1Char('\t');
const QChar Branco = QLatin1Char(' ');
constexpr int LarguraRecuoCabecalho = 232;
constexpr int GrupoPlano = 4;

QString Exibicao(Dinheiro valor)
{
    return valor.textoExibicao(2);
}

// A health-plan amount as the collection wrote it, shown with separators.
QString ExibicaoTexto(const QString &texto)
{
    // A text that cannot be read as an amount is printed as it stands instead of being dropped.
    const std::optional<Dinheiro> valor = Dinheiro::leTexto(texto);
    return valor ? Exibicao(*valor) : texto;
}

QString CnpjCompleto(const QString &base)
{
    // The base comes without its check digits, which are computed and appended before formatting.
    // An empty base stays empty, so no digits are made up for a missing number.
    return base.isEmpty() ? base : TNi::FormataCnpj(base + TNi::CalculaDigitosCnpj(base));
}

QString CpfCompleto(const QString &base)
{
    // Same treatment as the CNPJ. A formatted CPF has 14 characters, the width of its column in
    // the dependants' table.
    return base.isEmpty() ? base : TNi::FormataCpf(base + TNi::CalculaDigitosCpf(base));
}

QString Direita(const QString &texto, int largura)
{
    // Direita and Esquerda differ only in this last flag. A heading and the rows under it must use
    // the same one for the columns to line up.
    return AlinhaTexto(texto, largura, Branco, false);
}

QString Esquerda(const QString &texto, int largura)
{
    return AlinhaTexto(texto, largura, Branco, true);
}
} // namespace

void TComprovantePF::AdicionaInfoRendimentosInformados(QStringList &linhas) const
{
    // The list may already hold lines of other builders. This marks where the new ones start, so
    // the heading can be put before them once it is known that there are some.
    const qsizetype inicio = linhas.size();
    for (const auto &totais : m_totais) {
        if (totais->Rendimento.GetValor() <= Dinheiro())
            continue;
        // Regime E shows the income after tax and alimony: 10000 less 1500 and 500 prints as 8000.
        // Other regimes show the income as it is.
        const QString valor = totais->Codigo.GetRegime() == u"E"
                                  ? Exibicao(totais->Rendimento.GetValor() - totais->Imposto.GetValor() -
                                             totais->PensaoAlimenticia.GetValor())
                                  : totais->Rendimento.GetTextoExibicao();
        linhas << QStringLiteral(" - ") + totais->Codigo.GetResumo() + QStringLiteral(": R$ ") + valor;
    }
    if (linhas.size() > inicio)
        linhas.insert(inicio,
                      QStringLiteral("Os rendimentos seguintes estão informados na linha 01, quadro 3 "
                                     "e/ou linha 03, quadro 05:"));
}

void TComprovantePF::AdicionaInfoDepositosJudiciais(QStringList &linhas) const
{
    const qsizetype inicio = linhas.size();
    bool algum = false;
    // Prints a value alone when it has no deposit, and value and deposit together when there is
    // one, even if the value is zero. With neither above zero no line is added.
    const auto valores = [&linhas](const QString &rotulo, const TMonetario &valor,
                                   const TMonetario &deposito) {
        if (valor.GetValor() > Dinheiro() && deposito.Zerado())
            linhas << rotulo + valor.GetTextoExibicao();
        else if (deposito.GetValor() > Dinheiro())
            linhas << rotulo + valor.GetTextoExibicao() + QStringLiteral("   Depósito Judicial: R$ ") +
                          deposito.GetTextoExibicao();
    };
    for (const auto &totais : m_totais) {
        const TTotaisZelmItem &t = *totais;
        // One amount other than zero, of the year or of the 13th month, is enough to list the
        // item.
        if (t.RendimentoSuspenso.Zerado() && t.DepositoSuspenso.Zerado() &&
            t.LiquidoSuspensoDecimoTerceiro.Zerado() && t.DepositoSuspensoDecimoTerceiro.Zerado())
            continue;
        algum = true;
        linhas << QStringLiteral(" - ") + t.Codigo.GetResumo() + QStringLiteral(":");
        valores(QStringLiteral("    Rendimento Tributável: R$ "), t.RendimentoSuspenso, t.DepositoSuspenso);
        valores(QStringLiteral("    Décimo Terceiro Salário: R$ "), t.LiquidoSuspensoDecimoTerceiro,
                t.DepositoSuspensoDecimoTerceiro);
    }
    // Each item listed adds its title first, so a single new line can only be a title with no
    // amount under it. It is taken out again and the heading is not printed.
    if (linhas.size() - inicio == 1)
        linhas.removeAt(inicio);
    else if (algum)
        linhas.insert(inicio,
                      QString(LarguraRecuoCabecalho, Branco) +
                          QStringLiteral("Os rendimentos e os impostos depositados judicialmente, se "
                                         "for o caso, a seguir discriminados não foram adicionados às "
                                         "linhas 01 e 05 do Quadro 3, e linha 01 do Quadro 5, em "
                                         "razão de estarem com exigibilidade suspensa por "
                                         "determinação judicial."));
}

void TComprovantePF::AdicionaInfoPlanosSaude(QStringList &linhas) const
{
    const QStringList &planos = PlanosSaude();
    // A list that does not split into groups of four is passed on line by line, unformatted. This
    // also keeps the reads up to i + 3 below within the list.
    if (planos.size() % GrupoPlano != 0) {
        linhas << planos;
        return;
    }
    if (!linhas.isEmpty())
        linhas << QuebraLinha;
    if (!planos.isEmpty())
        linhas << QStringLiteral("Pagamentos a planos de saúde:");
    // The column heading for dependants is due once per operator: it is printed with the first
    // dependant and becomes due again at the next operator. The list must therefore have each
    // operator before its dependants.
    bool primeiroDependente = true;
    for (qsizetype i = 0; i < planos.size(); i += GrupoPlano) {
        const QString &tipo = planos.at(i);
        const QString &numero = planos.at(i + 1);
        const QString &nome = planos.at(i + 2);
        const QString valor = ExibicaoTexto(planos.at(i + 3));
        if (tipo == u"|O|") {
            linhas << QStringLiteral("  Operadora: ") + CnpjCompleto(numero) + QStringLiteral(" - ") + nome +
                          QuebraLinha + QString(3, Branco) +
                          QStringLiteral("Valor pago no ano referente ao titular: ") + QStringLiteral("R$ ") +
                          Direita(valor, 18);
            primeiroDependente = true;
            continue;
        }
        QString linha;
        // Only "|D|" brings out the heading, but the row below is written for any kind other than
        // "|O|".
        if (tipo == u"|D|" && primeiroDependente) {
            linha = QStringLiteral("   Valor pago no ano referente aos dependentes:") + QuebraLinha +
                    QString(4, Branco) + Direita(QStringLiteral("CPF"), 14) + Tab +
                    Direita(QStringLiteral("Nome"), 60) + Tab + Esquerda(QStringLiteral("Valor"), 5) +
                    QuebraLinha;
            primeiroDependente = false;
        }
        // The widths 14 and 60 and the tabs repeat those of the heading above; change them
        // together.
        linha += QString(4, Branco) + Direita(CpfCompleto(numero), 14) + Tab + Direita(nome, 60) + Tab +
                 QStringLiteral("R$ ") + Esquerda(valor, 13);
        linhas << linha;
    }
}

void TComprovantePF::AdicionaInfoIsentosOutros(QStringList &linhas) const
{
    const TQuadroRendIsentos &q4 = m_quadro4;
    // The three sums are filled by items of regime C only. The heading depends on their sum and
    // each line on its own amount: a scholarship of 220 and an allowance of 50 give the heading
    // and two lines.
    if (q4.VoluntarioCopa.GetValor() + q4.BolsaMedico.GetValor() + q4.Abono.GetValor() > Dinheiro())
        linhas << QStringLiteral("Rendimentos isentos outros:");
    if (q4.VoluntarioCopa.GetValor() > Dinheiro())
        linhas << QStringLiteral(
                      " - Benefícios indiretos e reembolso de despesas recebidos por Voluntário da "
                      "Fifa, da Subsidiária Fifa no Brasil ou do LOC: R$") +
                      q4.VoluntarioCopa.GetTextoExibicao();
    if (q4.BolsaMedico.GetValor() > Dinheiro())
        linhas << QStringLiteral(" - Bolsas de estudo pagos ou creditados aos médicos-residentes: R$ ") +
                      q4.BolsaMedico.GetTextoExibicao();
    if (q4.Abono.GetValor() > Dinheiro())
        linhas << QStringLiteral(" - Abono pecuniário: R$ ") + q4.Abono.GetTextoExibicao();
}

void TComprovantePF::AdicionaInfoPrevidencia(QStringList &linhas) const
{
    // The flag alone is not enough: AdicionaNotas also sets it for other exempt income, with no
    // contribution to report.
    if (!m_notaContribuicoes || m_valorNotaContribuicoes <= Dinheiro())
        return;
    // The empty entry leaves a blank line before the note. The sentence is split over several
    // entries, and the blank at the start of each continuation keeps the words apart.
    linhas << QString()
           << QStringLiteral("O total informado na linha 07 do Quadro 4 já inclui o valor abatido de imposto "
                             "sobre a renda")
           << QStringLiteral(" relativo às contribuições efetuadas a título de previdência complementar no "
                             "período compreendido")
           << QStringLiteral(" entre 1º de janeiro de 1989 a 31 de dezembro de 1995, correspondente a R$ ") +
                  Exibicao(m_valorNotaContribuicoes) + QStringLiteral(".");
}

void TComprovantePF::AdicionaInfoPlr(QStringList &linhas) const
{
    // The net value may be zero or less even with the flag set, as when deduction and tax use up
    // an income of 1000; the note is then left out.
    if (!m_notaPlr || m_valorNotaPlr <= Dinheiro())
        return;
    linhas << QString()
           << QStringLiteral(
                  "O total informado na linha 03 do Quadro 5 já inclui o valor total pago a título "
                  "de PLR")
           << QStringLiteral(" correspondente a R$ ") + Exibicao(m_valorNotaPlr) + QStringLiteral(".");
}
