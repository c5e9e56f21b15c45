/*
 * Holds one right-trimmed line and cuts its fields on demand from a table of positions.
 * TextoExibicao builds on Texto and formats only the amounts.
 */
#include "import/RegistroComprovante.h"

#include "domain/valores/Monetario.h"

#include <array>

namespace {
// A tamanho of 0 marks a field that Texto returns empty.
struct TPosicao
{
    int inicio;
    int tamanho;
};

// 0-based start and length of fields 1 to 13; fields 2 to 4 are not cut.
constexpr std::array<TPosicao, TRegistroComprovante::QuantidadeCampos> Posicoes{{
    {0, 11},
    {0, 0},
    {0, 0},
    {0, 0},
    {56, 15},
    {71, 15},
    {86, 15},
    {101, 15},
    {116, 15},
    {131, 15},
    {146, 60},
    {206, 15},
    {221, 200},
}};
} // namespace

QString AparaDireita(const QString &texto)
{
    qsizetype fim = texto.size();
    // Leading blanks stay, since removing them would shift the columns.
    while (fim > 0 && texto.at(fim - 1).unicode() <= u' ')
        --fim;
    return texto.left(fim);
}

void TRegistroComprovante::SetLinha(const QString &linha)
{
    m_linha = AparaDireita(linha);
}

QString TRegistroComprovante::Texto(int campo) const
{
    if (campo < 1 || campo > QuantidadeCampos)
        return QString();
    const TPosicao &posicao = Posicoes[static_cast<size_t>(campo - 1)];
    if (posicao.tamanho == 0)
        return QString();
    // Trimming may have shortened the line: with 230 characters, field 13, from 221, yields the 9
    // that remain.
    return m_linha.mid(posicao.inicio, posicao.tamanho);
}

QString TRegistroComprovante::TextoExibicao(int campo) const
{
    const QString texto = Texto(campo);
    if (!CampoMonetario(campo))
        return texto;
    TMonetario valor;
    // 0 means converted; on another result the raw text is shown.
    return valor.ConverteValorArquivo(texto) == 0 ? valor.GetTexto() : texto;
}

bool TRegistroComprovante::CampoMonetario(int campo)
{
    // Relies on values 2 to 10 being consecutive; 11 is a description, so 12 is tested apart.
    return (campo >= PrevidenciaOficial && campo <= Indenizacoes) || campo == Outros;
}
