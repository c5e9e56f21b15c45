/*
 * Turns a text row of the revenue-code table into flags that tell what the code admits. The
 * deduction and exemption columns are read as sets of characters, each character switching on one
 * kind, and a few kinds also depend on the nature of the declarant. The court is not a column: it
 * is derived from the year and the code. Loading sets every field, so a record can be reused for
 * another row.
 */
#include "domain/declaracao/CodigoRetencao.h"

#include <algorithm>
#include <initializer_list>

namespace {
bool naturezaEntre(uint8_t natureza, std::initializer_list<uint8_t> naturezas)
{
    return std::find(naturezas.begin(), naturezas.end(), natureza) != naturezas.end();
}

// Years are compared as text, which follows the numeric order while they have four digits. An
// empty year sorts before 2005 and gives no court.
TCodigoRetencao::TipoJustica tipoJustica(const QString &ano, const QString &codigo)
{
    if (ano < QLatin1String("2005"))
        return TCodigoRetencao::NenhumaJustica;
    if (codigo == QLatin1String("5928"))
        return TCodigoRetencao::JusticaFederal;
    if (codigo == QLatin1String("5936"))
        return TCodigoRetencao::JusticaTrabalho;
    if (codigo == QLatin1String("1895"))
        return TCodigoRetencao::JusticaEstadual;
    return TCodigoRetencao::NenhumaJustica;
}
} // namespace

bool LeColunaBooleana(const QString &coluna)
{
    // Only the first character counts, so "Sim" and "true" are both true. The empty test must come
    // first, as there is no character 0 to read.
    return !coluna.isEmpty() && QStringLiteral("SsTtYy").contains(coluna.at(0));
}

void TCodigoRetencao::CarregaLinha(const TLinhaCodRet &linha, uint8_t naturezaDeclarante)
{
    m_codigo = linha.CodRetencao;
    m_ano = linha.Ano;
    m_pfPjAmbos = linha.PfPjAmbos;
    m_resumo = linha.Resumo;
    m_regime = linha.Regime;
    m_comprovante = linha.Comprovante;
    m_anexo = linha.Anexo;

    // This edition always takes deductions by kind, never as one total.
    const QString &deducao = linha.Deducao;
    m_deducao = false;
    // The position in the column does not matter: "13" and "31" both admit PO and DP and leave out
    // PP and PA.
    m_deducaoPO = deducao.contains(QLatin1Char('1'));
    m_deducaoPP = deducao.contains(QLatin1Char('2'));
    m_deducaoDP = deducao.contains(QLatin1Char('3'));
    m_deducaoPA = deducao.contains(QLatin1Char('4'));

    const QString &isentos = linha.RendimentosIsentos;
    const auto contem = [&isentos](char c) { return isentos.contains(QLatin1Char(c)); };
    m_isentoParcela65 = contem('1');
    m_isentoDiarias = contem('2');
    m_isentoIndenizacao = contem('3');
    m_isentoAbono = contem('4');
    m_isentoOutros = contem('5');
    m_isentoMolestia = contem('6');
    // Either character is enough, but the nature must match as well: "7" gives true for nature 3
    // and false for nature 1.
    m_isentoLucros = (contem('7') || contem('8')) && naturezaEntre(naturezaDeclarante, {0, 3, 4, 8});
    m_isentoBolsaMedico = contem('A') && naturezaEntre(naturezaDeclarante, {0, 1, 2, 8});
    m_isentoVoluntarioCopa = contem('B') && naturezaEntre(naturezaDeclarante, {0, 8});
    m_isentoContribuicoes8995 = contem('C');
    // Built from the finished flags, so it must follow them: "7" alone with nature 1 leaves it
    // false, and so does "6" alone.
    m_temIsentos = m_isentoParcela65 || m_isentoBolsaMedico || m_isentoDiarias || m_isentoIndenizacao ||
                   m_isentoAbono || m_isentoVoluntarioCopa || m_isentoContribuicoes8995 || m_isentoOutros ||
                   m_isentoLucros;

    m_in4 = LeColunaBooleana(linha.In4);
    m_subJudice = LeColunaBooleana(linha.SubJudice);
    m_natDeclarante = linha.NatDeclarante;
    // Needs the year and code stored at the top of this method.
    m_tipoJustica = tipoJustica(m_ano, m_codigo);
    // Accepts exactly "T", unlike the columns read through LeColunaBooleana.
    m_decimoTerceiro = linha.DecimoTerceiro == QLatin1String("T");
}

// Starts from a fresh record and carries over the two kept fields, so a field added later is
// cleared by its default without a change here.
void TCodigoRetencao::Limpa()
{
    TCodigoRetencao limpo;
    limpo.m_anexo = m_anexo;
    limpo.m_tipoJustica = m_tipoJustica;
    *this = limpo;
}

// One kind that the other has and this one lacks is enough for false; extra kinds here do no harm.
// With PO and PP here and PO there the answer is true, and the other way round it is false.
bool TCodigoRetencao::ContemAtributosDe(const TCodigoRetencao &outro) const
{
    const auto falta = [](bool meu, bool dele) { return dele && !meu; };
    return !(
        falta(m_deducaoPO, outro.m_deducaoPO) || falta(m_deducaoPP, outro.m_deducaoPP) ||
        falta(m_deducaoPA, outro.m_deducaoPA) || falta(m_deducaoDP, outro.m_deducaoDP) ||
        falta(m_isentoBolsaMedico, outro.m_isentoBolsaMedico) ||
        falta(m_isentoParcela65, outro.m_isentoParcela65) || falta(m_isentoDiarias, outro.m_isentoDiarias) ||
        falta(m_isentoIndenizacao, outro.m_isentoIndenizacao) || falta(m_isentoAbono, outro.m_isentoAbono) ||
        falta(m_isentoOutros, outro.m_isentoOutros) || falta(m_isentoMolestia, outro.m_isentoMolestia) ||
        falta(m_isentoVoluntarioCopa, outro.m_isentoVoluntarioCopa) ||
        falta(m_isentoContribuicoes8995, outro.m_isentoContribuicoes8995));
}
