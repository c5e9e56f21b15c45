/*
 * Keeps the records of a file in ascending order and catches repeated ones. A rule builds a key
 * from the fields of the line and compares it with the key held in the analysis state or in the
 * rule analyser. The comparisons are between texts, character by character, so numbers sort by
 * value only when they have the same width. The uniqueness rules remember the line number of the
 * first occurrence, which lets the same line be checked again without failing against itself.
 */
#include "layouts/ArquivoDados.h"
#include "layouts/Registro.h"
#include "layouts/RegrasAnalisador.h"

// The order rules: each key of the line must come after the last accepted
// one of its kind.

namespace {
TArquivoDados &Estado()
{
    return TArquivoDados::ObtemInstancia();
}

// "0" in front of a two-character field, so that months sort as three.
QString TresCaracteres(const QString &campo)
{
    return campo.size() == 2 ? QLatin1Char('0') + campo : campo;
}
} // namespace

bool TRegistro::Er_OrdemCodRet()
{
    const TArquivoDados &e = Estado();
    // Equal codes fail too, so a repeated code is refused outside block 5.
    if (e.BlocoAtual == 5 || Campo(1) > e.CodigoReceitaAtual)
        return true;
    Argumentos = Campo(1);
    return false;
}

bool TRegistro::ER_OrdemFCI()
{
    if (Campo(1) > Estado().ChaveFundo)
        return true;
    Argumentos = Campo(1);
    return false;
}

bool TRegistro::ER_OrdemProc()
{
    if (Campo(1) + Campo(2) > Estado().ChaveProcesso)
        return true;
    Argumentos = Campo(1) + QLatin1Char(' ') + Campo(2);
    return false;
}

bool TRegistro::ER_OrdemBenefFci()
{
    // The identifier leads the key, so the beneficiaries are grouped by record type first and
    // sorted by number within it.
    if (Campo(0) + Campo(1) > Estado().ChaveBeneficiarioFundo)
        return true;
    Argumentos = Campo(1);
    return false;
}

bool TRegistro::ER_OrdemBenefProc()
{
    if (Campo(0) + Campo(1) > Estado().ChaveBeneficiarioProcesso)
        return true;
    Argumentos = Campo(1);
    return false;
}

bool TRegistro::ER_OrdemBenefDec()
{
    const QString chave = ChaveBeneficiarioDeclarante(Campo(1));
    const QString &anterior = Estado().ChaveBeneficiarioDeclarante;
    if (chave > anterior)
        return true;
    // One rule covers two findings, so its text is set on each failure: an equal key is a
    // duplicate, a smaller one is out of order.
    SetMensagem(TValidadorAnalise::ER_OrdemBenefDec,
                chave == anterior ? QStringLiteral("Registro duplicado para o beneficiário do declarante")
                                  : QStringLiteral("Registro fora de ordem para beneficiário do declarante"));
    return false;
}

bool TRegistro::ER_OrdemRemessa()
{
    const TArquivoDados &e = Estado();
    // A month "05" becomes "005", so that it compares correctly with three-character values.
    const QString curta = Campo(1) + TresCaracteres(Campo(2));
    // With field 4 filled the full key must be greater than the last one. Without it only the
    // short key is compared, and an equal one passes.
    if (!Campo(3).isEmpty())
        return curta + Campo(3) > e.ChaveRemessa;
    return curta >= e.ChaveRemessaCurta;
}

bool TRegistro::ER_OrdemValorRemessa()
{
    // An equal key passes, so several payments may share the same date and second field.
    if (Campo(1) + Campo(2) >= Estado().ChaveDataPagamento)
        return true;
    Argumentos = Campo(1) + QLatin1Char(' ') + Campo(2);
    return false;
}

bool TRegistro::ER_OrdemOPSE()
{
    TArquivoDados &e = Estado();
    if (Campo(1) > e.OperadoraAtual)
        return true;
    MarcaCampoLog(Campo(1), QStringLiteral(" Campo: 2"));
    // The refused operator still starts a new group: with both keys cleared, its titulars and
    // dependants are not compared with those of the operator before.
    e.TitularAtual.clear();
    e.DependenteAtual.clear();
    return false;
}

bool TRegistro::ER_OrdemTPSE()
{
    if (Campo(1) > Estado().TitularAtual)
        return true;
    MarcaCampoLog(Campo(1), QStringLiteral(" Campo: 2"));
    return false;
}

bool TRegistro::ER_OrdemDTPSE()
{
    const QString &chave = Estado().DependenteAtual;
    const bool comCpf = !Campo(1).isEmpty();
    // Without a CPF eleven zeros take its place, which sorts these dependants before those with a
    // number, and an equal key is accepted. With a CPF the key must be strictly greater.
    if (comCpf ? Campo(1) + Campo(2) > chave : QStringLiteral("00000000000") + Campo(2) >= chave)
        return true;
    MarcaCampoLog(comCpf ? Campo(1) : Campo(2), QStringLiteral(" Campo: 2"));
    return false;
}

bool TRegistro::RN_Registro_Unico()
{
    return !m_unico || LinhaUnicaEm(TRegrasAnalisador::ObtemInstancia().LinhaUnico);
}

bool TRegistro::RN_Registro_Unico_Por_Pai()
{
    return LinhaUnicaEm(TRegrasAnalisador::ObtemInstancia().LinhaUnicoPorPai);
}

bool TRegistro::LinhaUnicaEm(std::array<uint32_t, QuantidadeTiposRegistro> &tabela)
{
    uint32_t &primeira = tabela[static_cast<size_t>(m_tipo)];
    const uint32_t linha = Estado().GetNumeroLinha();
    if (primeira == 0)
        primeira = linha;
    if (primeira == linha)
        return true;
    MarcaCampoLog(QStringLiteral(" Linha ") + QString::number(primeira), QStringLiteral(" Campo: 1"));
    return false;
}

bool TRegistro::RN_Benificiario_INF_nao_duplicado()
{
    TRegrasAnalisador &c = TRegrasAnalisador::ObtemInstancia();
    const QString beneficiario = Campo(1);
    const uint32_t linha = Estado().GetNumeroLinha();
    if (c.TemBeneficiarioInf() && c.UltimoBeneficiarioInf == beneficiario) {
        // The same line met again is a second check of it, not a duplicate.
        if (c.LinhaBeneficiarioInf == linha)
            return true;
        MarcaCampoLog(beneficiario, QStringLiteral(" Campo: 2"));
        return false;
    }
    // The order rule admits no smaller number after the last one, so the
    // last is all a later duplicate can meet; a smaller one is that rule's.
    if (!c.TemBeneficiarioInf() || beneficiario > c.UltimoBeneficiarioInf) {
        c.UltimoBeneficiarioInf = beneficiario;
        c.LinhaBeneficiarioInf = linha;
    }
    return true;
}

bool TRegistro::RN_Ordem_benificiario_INF_valida()
{
    const TRegrasAnalisador &c = TRegrasAnalisador::ObtemInstancia();
    // Only a smaller number fails here; an equal one is left to the duplicate rule, so one line
    // does not get both findings.
    if (!c.TemBeneficiarioInf() || !(c.UltimoBeneficiarioInf > Campo(1)))
        return true;
    MarcaCampoLog(Campo(1), QStringLiteral(" Campo: 2"));
    return false;
}
