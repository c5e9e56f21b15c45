/*
 * Builds ready-to-use record objects from the static tables of a layout. The layout number, known
 * only at run time, is turned by a switch into a template argument; the record then gets its type,
 * stated field count, once-only flag and rules, and last its fields with their own rules.
 * SelecionaLeiaute finds that number from the first line of a file.
 */
#include "layouts/RegistroFactory.h"

#include "layouts/ClassesLeiaute.h"
#include "layouts/TabelasLeiaute.h"

namespace {
template <TVersaoLeiaute V> std::unique_ptr<TRegistro> CriaDoLeiaute(TTipoRegistro tipo)
{
    auto registro = std::make_unique<TRegistroLeiaute<V>>(TArquivoDados::ObtemInstancia().GetFlagCampo());
    registro->SetTipo(tipo);
    // The tables are indexed by the enum value, so their order must follow TTipoRegistro.
    const TDefinicaoRegistro &definicao = TabelaRegistros(V)[static_cast<size_t>(tipo)];
    registro->SetQuantidadeCampos(definicao.QuantidadeCampos);
    registro->SetUnico(definicao.Unico);
    // The rules stand in one text separated by spaces and are added in that order, which is the
    // order ExecutaRegras runs them in. AdicionaRegra throws on a name without a description.
    for (const QString &regra :
         QString::fromLatin1(definicao.Regras).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        registro->AdicionaRegra(regra);
    // Must follow SetTipo, because the field table is chosen by the record's type.
    TCampoFactory::CriaCampos(V, *registro);
    return registro;
}

template <TVersaoLeiaute V> void AdicionaCampos(TRegistro &registro)
{
    for (const TDefinicaoCampo &d : TabelaCampos(V)[static_cast<size_t>(registro.GetTipo())]) {
        auto campo = std::make_unique<TCampoLeiaute<V>>(
            QString::fromUtf8(d.Nome), d.Formato, d.TamanhoVariavel, d.Tamanho,
            QString::fromLatin1(d.ValoresPermitidos), d.PermiteBranco, d.Classe);
        for (const QString &regra : QString::fromLatin1(d.Regras).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            campo->AdicionaRegra(regra);
        // The table order becomes the field index.
        registro.AdicionaCampo(std::move(campo));
    }
}
} // namespace

std::unique_ptr<TRegistro> TRegistroFactory::CriaRegistro(TTipoRegistro tipo)
{
    return CriaRegistro(TArquivoDados::ObtemInstancia().VersaoLeiaute, tipo);
}

std::unique_ptr<TRegistro> TRegistroFactory::CriaRegistro(TVersaoLeiaute leiaute, TTipoRegistro tipo)
{
    switch (leiaute) {
    case 1:
        return CriaDoLeiaute<1>(tipo);
    case 2:
        return CriaDoLeiaute<2>(tipo);
    case 3:
        return CriaDoLeiaute<3>(tipo);
    case 4:
        return CriaDoLeiaute<4>(tipo);
    case 5:
        return CriaDoLeiaute<5>(tipo);
    case 6:
        return CriaDoLeiaute<6>(tipo);
    default:
        return nullptr;
    }
}

void TCampoFactory::CriaCampos(TVersaoLeiaute leiaute, TRegistro &registro)
{
    switch (leiaute) {
    case 1:
        return AdicionaCampos<1>(registro);
    case 2:
        return AdicionaCampos<2>(registro);
    case 3:
        return AdicionaCampos<3>(registro);
    case 4:
        return AdicionaCampos<4>(registro);
    case 5:
        return AdicionaCampos<5>(registro);
    case 6:
        return AdicionaCampos<6>(registro);
    default:
        return;
    }
}

TVersaoLeiaute SelecionaLeiaute(const QString &primeiraLinha)
{
    // The texts below are in capitals, so raising the line once makes the search ignore case.
    const QString linha = primeiraLinha.toUpper();
    const struct
    {
        const char *estrutura;
        const char *cabecalho;
        TVersaoLeiaute leiaute;
    } leiautes[] = {{"L35QJS2", "ZELM|2016|", 6},
                    {"M1LB5V2", "ZELM|2015|", 5},
                    {"F8UCL6S", "ZELM|2014|", 4},
                    {"7C2DE7J", "ZELM|2013|", 3},
                    {"1A4MA1R", "ZELM|2012|", 2}};
    // Both texts must belong to the same entry: a line with L35QJS2 and ZELM|2015| matches none
    // and gives 0.
    for (const auto &l : leiautes)
        if (linha.contains(QLatin1String(l.estrutura)) && linha.contains(QLatin1String(l.cabecalho)))
            return l.leiaute;
    return 0;
}
