/*
 * Cuts the fixed-width lines by column: TCabecalho::Le turns a header line into the declarant's
 * data or refuses it, and ColunasDe turns a record line into a sample row. AnoAmostra supplies the
 * year that ColunasDe needs to place the fields. Positions are 1-based throughout.
 */
#include "import/LeiauteAnterior.h"

#include "domain/ambiente/UtilTexto.h"

namespace LeiauteAnterior {
namespace {
// A field by its 1-based first and last positions.
QString Campo(const QString &linha, int inicio, int fim)
{
    // Campo(linha, 10, 23) is mid(9, 14). On a short line mid returns what there is, or nothing,
    // so callers need no length check.
    return linha.mid(inicio - 1, fim - inicio + 1);
}
} // namespace

QString TipoRegistro(const QString &linha)
{
    return Campo(linha, 9, 9);
}

bool TipoProcurado(const QString &linha)
{
    const QString tipo = TipoRegistro(linha);
    return tipo == QLatin1String("1") || tipo == QLatin1String("2") || tipo == QLatin1String("4") ||
           tipo == QLatin1String("5");
}

bool TipoAmostrado(const QString &linha)
{
    const QString tipo = TipoRegistro(linha);
    return tipo == QLatin1String("2") || tipo == QLatin1String("5") || tipo == QLatin1String("8");
}

bool LinhaZelm(const QString &linha)
{
    return linha.left(4).toUpper() == QLatin1String("ZELM");
}

std::optional<TCabecalho> TCabecalho::Le(const QString &linha)
{
    const QString situacao = Campo(linha, 33, 33);
    const QString tipo = Campo(linha, 34, 34);
    const auto umOuDois = [](const QString &c) { return c == QLatin1String("1") || c == QLatin1String("2"); };
    if (TipoRegistro(linha) != QLatin1String("1") || Campo(linha, 24, 27) != QLatin1String("ZELM") ||
        !umOuDois(situacao) || !umOuDois(tipo))
        return std::nullopt;
    TCabecalho cabecalho;
    cabecalho.ano = Campo(linha, 28, 31);
    cabecalho.situacaoNormal = situacao == QLatin1String("1");
    cabecalho.pessoa = tipo == QLatin1String("1");
    const QString natureza = Campo(linha, 35, 35);
    // Anything but a digit leaves natureza unset, which stays distinct from a 0 in the file.
    if (natureza.size() == 1 && natureza[0].isDigit())
        cabecalho.natureza = natureza[0].digitValue();
    cabecalho.depositaria = Campo(linha, 41, 41) == QLatin1String("1");
    cabecalho.nome = Campo(linha, 43, 102);
    cabecalho.niCompleto = Campo(linha, 10, 23);
    // A person's number is the last 11 of the 14 positions.
    cabecalho.ni = cabecalho.pessoa ? Campo(linha, 13, 23) : cabecalho.niCompleto;
    return cabecalho;
}

bool TCabecalho::AnoConhecido() const
{
    // Text order equals year order for four-digit years; an empty year sorts before "2003" and is
    // refused.
    return ano >= QLatin1String("2003") && ano <= QLatin1String("2010");
}

QString AnoAmostra(const QString &linha)
{
    return Campo(linha, 37, 40);
}

LinhaAmostra ColunasDe(const QString &linha, const QString &anoAmostra)
{
    // Type "8" moved three positions right from 2007 on; the others kept theirs.
    const bool novo = TipoRegistro(linha) == QLatin1String("8") && anoAmostra >= QLatin1String("2007");
    const int d = novo ? 3 : 0;
    LinhaAmostra colunas;
    colunas[0] = Campo(linha, 1, 8);
    colunas[1] = Campo(linha, 9, 9);
    // Only the end moves, so with d = 3 this field widens from 14 to 17 characters and pushes the
    // later ones.
    colunas[2] = Campo(linha, 10, 23 + d);
    colunas[3] = Campo(linha, 24 + d, 27 + d);
    colunas[4] = Campo(linha, 28 + d, 28 + d);
    // Kind "1" has an 11-character number at 32 to 42; otherwise it takes all 14 from 29.
    // colunas[4] must be filled before this.
    colunas[5] = Campo(linha, colunas[4] == QLatin1String("1") ? 32 + d : 29 + d, 42 + d);
    colunas[6] = Campo(linha, 43 + d, 102 + d);
    // With d = 0, column 7 starts at 103 and column 45 at 103 + 15 * 38 = 673, ending at 687, just
    // before the first flag.
    for (int coluna = 7; coluna <= 45; ++coluna)
        colunas[static_cast<size_t>(coluna)] = ExtraiValorCampo(linha, 103 + d + 15 * (coluna - 7), 15);
    colunas[46] = Campo(linha, 688 + d, 688 + d);
    colunas[47] = Campo(linha, 689 + d, 689 + d);
    return colunas;
}

} // namespace LeiauteAnterior
