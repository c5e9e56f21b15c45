/*
 * Adds the field and record rules that depend on the layout version, N, from 1 to 6. Each class
 * starts from the table of its base and puts its own methods over it, so a rule is answered
 * differently, or only exists, from a given layout on. The methods compare the record's fields
 * with the shared TArquivoDados, with the declarant's own number, and with the record types that
 * TRegrasAnalisador has marked as seen. Field positions count from 0, where the record's
 * identifier stands.
 */
#include "layouts/ClassesLeiaute.h"

#include "domain/declaracao/Zelm.h"
#include "layouts/RegrasAnalisador.h"

#include <algorithm>

using V = TValidadorAnalise;
using T = TTipoRegistro;

namespace {
TArquivoDados &Estado()
{
    return TArquivoDados::ObtemInstancia();
}

size_t I(V regra)
{
    return static_cast<size_t>(regra);
}

// The kind of the declarant's number: 1 person, 2 company.
TTipoNi TipoNiDeclarante()
{
    return Estado().Declaracao().GetContribuinte().GetTipo();
}

QString NiDeclarante()
{
    return Estado().Declaracao().GetContribuinte().GetNi();
}

bool Um(T tipo, std::initializer_list<T> tipos)
{
    return std::find(tipos.begin(), tipos.end(), tipo) != tipos.end();
}

// Indexed by the layout number, so the order matters and position 0 only fills the gap before
// layout 1.
constexpr const char *NomesCampo[] = {
    "", "TCampoAnterior", "TCampoAtual", "TCampo7C2DE7J", "TCampoF8UCL6S", "TCampoM1LB5V2", "TCampoL35QJS2"};
constexpr const char *NomesRegistro[] = {"",
                                         "TRegistroAnterior",
                                         "TRegistroAtual",
                                         "TRegistro7C2DE7J",
                                         "TRegistroF8UCL6S",
                                         "TRegistroM1LB5V2",
                                         "TRegistroL35QJS2"};
} // namespace

// Fields.

template <TVersaoLeiaute N> QString TCampoLeiaute<N>::NomeClasse() const
{
    return QString::fromLatin1(NomesCampo[N]);
}

template <TVersaoLeiaute N> const TRegras::TabelaOperacoes &TCampoLeiaute<N>::Operacoes() const
{
    using C = TCampoLeiaute<N>;
    // Each N is a class of its own, so each layout gets its own table, built on first use.
    static const TabelaOperacoes tabela = [] {
        TabelaOperacoes t = TabelaCampo();
        t[I(V::RN_ANO_CALENDARIOVALIDO)] = Chama<C, &C::RN_ANO_CALENDARIOVALIDO>;
        t[I(V::RN_TIPO2_PF)] = Chama<C, &C::RN_TIPO2_PF>;
        t[I(V::RN_TIPO2_SEMJUSTICA)] = Chama<C, &C::RN_TIPO2_SEMJUSTICA>;
        t[I(V::RN_Valida_RRA_Beneficiario_Declarante)] = Chama<C, &C::RN_Valida_RRA_Beneficiario_Declarante>;
        return t;
    }();
    return tabela;
}

template <TVersaoLeiaute N> bool TCampoLeiaute<N>::RN_ANO_CALENDARIOVALIDO()
{
    // Layout 1 took the two years before its reference year; every later one
    // the year before and the reference year itself.
    const int ultimo = N == 1 ? 2011 : 2010 + N;
    // Layout 1 accepts 2010 and 2011, layout 2 accepts 2011 and 2012, and layout 6 accepts 2015
    // and 2016.
    return Valor == QString::number(ultimo - 1) || Valor == QString::number(ultimo);
}

template <TVersaoLeiaute N> bool TCampoLeiaute<N>::RN_TIPO2_PF()
{
    // A declarant of type 1 may not use "2"; any other value is left to the field's other rules.
    return !(Estado().TipoDeclarante == 1 && Valor == QLatin1String("2"));
}

template <TVersaoLeiaute N> bool TCampoLeiaute<N>::RN_TIPO2_SEMJUSTICA()
{
    // The value "2" is accepted only when the declaration has IndProcessos set.
    return !(!Estado().IndProcessos && Valor == QLatin1String("2"));
}

template <TVersaoLeiaute N> bool TCampoLeiaute<N>::RN_Valida_RRA_Beneficiario_Declarante()
{
    // Only a declarant who is a person can be mistaken for the beneficiary, so a company passes
    // without comparing.
    return TipoNiDeclarante() != tniCpf || Valor != NiDeclarante();
}

// Records.

template <TVersaoLeiaute N> QString TRegistroLeiaute<N>::NomeClasse() const
{
    return QString::fromLatin1(NomesRegistro[N]);
}

template <TVersaoLeiaute N> const TRegras::TabelaOperacoes &TRegistroLeiaute<N>::Operacoes() const
{
    using C = TRegistroLeiaute<N>;
    static const TabelaOperacoes tabela = [] {
        TabelaOperacoes t = TabelaRegistro();
        t[I(V::RN_Relacao_Tabela_PJPJ)] = Chama<C, &C::RN_Relacao_Tabela_PJPJ>;
        // Decided at compile time: an earlier layout keeps whatever its base table holds for these
        // rules. Layout 1 thus never uses ER_RegistroPaiLeiaute.
        if constexpr (N >= 2) {
            t[I(V::ER_RegistroPai)] = Chama<C, &C::ER_RegistroPaiLeiaute>;
            t[I(V::ER_OrdemRra)] = Chama<C, &C::ER_OrdemRra>;
            t[I(V::ER_OrdemBenefRRA)] = Chama<C, &C::ER_OrdemBenefRRA>;
            t[I(V::RN_JaExisteRra)] = Chama<C, &C::RN_JaExisteRra>;
            t[I(V::RN_Valida_AdvogadoRRA_Declarante)] = Chama<C, &C::RN_Valida_AdvogadoRRA_Declarante>;
            t[I(V::RN_NumeroProcessoObrigatorio)] = Chama<C, &C::RN_NumeroProcessoObrigatorio>;
            t[I(V::RN_NIF_Dispensa)] = Chama<C, &C::RN_NIF_Dispensa>;
            t[I(V::RN_Justificativa_Dupla_NIF_Invalida)] = Chama<C, &C::RN_Justificativa_Dupla_NIF_Invalida>;
        }
        if constexpr (N >= 3) {
            t[I(V::RN_Voluntario_Copa_Valido)] = Chama<C, &C::RN_Voluntario_Copa_Valido>;
            t[I(V::ER_Declarante_flag_Copa)] = Chama<C, &C::ER_Declarante_flag_Copa>;
            t[I(V::ER_Bolsa_Medico_Valido)] = Chama<C, &C::ER_Bolsa_Medico_Valido>;
        }
        if constexpr (N >= 4)
            t[I(V::RN_Data_Declaracao_situacao_especial_valida)] =
                Chama<C, &C::RN_Data_Declaracao_situacao_especial_valida>;
        return t;
    }();
    return tabela;
}

// Accepts a record only if its parent type and its open block have been seen. Types that no branch
// names pass, and a refusal reports the rejected line's number.
template <TVersaoLeiaute N> bool TRegistroLeiaute<N>::ER_RegistroPaiLeiaute()
{
    const TRegrasAnalisador &c = TRegrasAnalisador::ObtemInstancia();
    const T tipo = GetTipo();
    const T bloco = c.UltimoBloco;
    const bool blocoVisto = c.Visto(bloco);
    bool passa = true;
    if (tipo == T::IDREC) {
        passa = blocoVisto;
    } else if (Um(tipo, {T::BPFDEC, T::BPJDEC, T::BPFFCI, T::BPJFCI, T::BPFPROC, T::BPJPROC, T::BPFRRA})) {
        // Beneficiaries hang from the revenue code record, so IDREC must have come first.
        passa = c.Visto(T::IDREC) && blocoVisto;
    } else if (Ordinal(tipo) >= Ordinal(T::RTRT) && Ordinal(tipo) <= Ordinal(T::RIO)) {
        // Value records may belong to several blocks, so the open block tells which beneficiary
        // must precede them: within FCI, a BPFFCI or a BPJFCI. The range test above relies on the
        // order of the record types, so a type placed between RTRT and RIO falls under this check.
        switch (bloco) {
        case T::RZELM:
            passa = c.Visto(T::RZELM) && (c.Visto(T::BPFDEC) || c.Visto(T::BPJDEC));
            break;
        case T::FCI:
            passa = c.Visto(T::FCI) && (c.Visto(T::BPFFCI) || c.Visto(T::BPJFCI));
            break;
        case T::PROC:
            passa = c.Visto(T::PROC) && (c.Visto(T::BPFPROC) || c.Visto(T::BPJPROC));
            break;
        case T::RRA:
            passa = c.Visto(T::RRA) && c.Visto(T::BPFRRA);
            break;
        case T::RPDE:
            passa = c.Visto(T::RPDE) && c.Visto(T::BRPDE);
            break;
        // In any other block a value record has no parent to look for and passes.
        default:
            break;
        }
    } else if (tipo == T::OPSE) {
        // The health plan records form a chain, each needing the one above it: PSE, OPSE, TPSE,
        // DTPSE. RPDE, BRPDE and VRPDE do the same further down.
        passa = c.Visto(T::PSE) && blocoVisto;
    } else if (tipo == T::TPSE) {
        passa = c.Visto(T::OPSE) && blocoVisto;
    } else if (tipo == T::DTPSE) {
        passa = c.Visto(T::TPSE) && blocoVisto;
    } else if (tipo == T::BRPDE) {
        passa = c.Visto(T::RPDE) && blocoVisto;
    } else if (tipo == T::VRPDE) {
        passa = c.Visto(T::BRPDE) && blocoVisto;
    }
    if (!passa)
        Argumentos = QString::number(Estado().LinhaRejeitada);
    return passa;
}

template <TVersaoLeiaute N> bool TRegistroLeiaute<N>::ER_OrdemRra()
{
    // An equal key passes here, unlike in ER_OrdemBenefRRA, so the same pair of fields may come
    // again; only a step backwards is refused.
    if (Campo(1) + Campo(2) >= Estado().ChaveRra)
        return true;
    Argumentos = Campo(1) + QLatin1Char(' ') + Campo(2);
    return false;
}

template <TVersaoLeiaute N> bool TRegistroLeiaute<N>::ER_OrdemBenefRRA()
{
    // The key must rise strictly, so a repeated beneficiary is refused as well. The identifier
    // takes part in the comparison but is left out of the message.
    if (Campo(0) + Campo(1) + Campo(3) > Estado().ChaveBeneficiarioRra)
        return true;
    Argumentos = Campo(1) + QLatin1Char(' ') + Campo(3);
    return false;
}

template <TVersaoLeiaute N> bool TRegistroLeiaute<N>::RN_JaExisteRra()
{
    // Without RRA items in the base there is nothing to meet.
    TArquivoDados &e = Estado();
    if (!e.RraNaBase || !e.JaExisteRra)
        return true;
    // The query reads the CPF from the shared item, so it has to be filled in before the call.
    // Only the CPF is set here; the rest of the item is used as it stands.
    e.ItemRra.Cpf = Campo(1);
    return !e.JaExisteRra(e.ItemRra);
}

template <TVersaoLeiaute N> bool TRegistroLeiaute<N>::RN_Valida_AdvogadoRRA_Declarante()
{
    const TTipoNi tipoNi = TipoNiDeclarante();
    const QString tipoAdvogado = Campo(3);
    const char *rotulo = nullptr;
    // The numbers are compared only when both are of the same kind, person with "1" or company
    // with "2". The label found here also serves as the message's argument.
    if (tipoNi == tniCpf && tipoAdvogado == QLatin1String("1"))
        rotulo = "CPF";
    else if (tipoNi == tniCnpj && tipoAdvogado == QLatin1String("2"))
        rotulo = "CNPJ";
    if (!rotulo || Campo(4) != NiDeclarante())
        return true;
    RotuloRegistro = QStringLiteral(" Registro: ") + Campo(0);
    MarcaCampoLog(Campo(4), QStringLiteral(" Campo:4"));
    Argumentos = QString::fromLatin1(rotulo);
    return false;
}

template <TVersaoLeiaute N> bool TRegistroLeiaute<N>::RN_NumeroProcessoObrigatorio()
{
    // Type "2" requires the process number, and one made of blanks counts as missing.
    if (Campo(1) != QLatin1String("2") || !Campo(2).trimmed().isEmpty())
        return true;
    RotuloRegistro = QStringLiteral(" Registro: ") + Campo(0);
    // The value logged is the type that makes the number necessary, at index 1 and so the second
    // field for the user.
    MarcaCampoLog(Campo(1), QStringLiteral(" Campo:     2"));
    return false;
}

template <TVersaoLeiaute N> bool TRegistroLeiaute<N>::RN_NIF_Dispensa()
{
    const QLatin1String sim("S");
    // A filled field 3 excludes both justifications: neither field 4 nor field 5 may then be "S".
    return Campo(3).isEmpty() || (Campo(4) != sim && Campo(5) != sim);
}

template <TVersaoLeiaute N> bool TRegistroLeiaute<N>::RN_Justificativa_Dupla_NIF_Invalida()
{
    const QLatin1String sim("S");
    // Complements RN_NIF_Dispensa: even with field 3 empty, only one of the two may be "S".
    return !(Campo(4) == sim && Campo(5) == sim);
}

template <TVersaoLeiaute N> bool TRegistroLeiaute<N>::RN_Voluntario_Copa_Valido()
{
    // The mark counts in either case, "s" or "S", and is allowed only when field 3 holds "0" or
    // "8".
    if (Campo(10).toUpper() != QLatin1String("S") || Campo(3) == QLatin1String("0") ||
        Campo(3) == QLatin1String("8"))
        return true;
    MarcaCampoLog(Campo(10), QStringLiteral(" Campo:11"));
    return false;
}

template <TVersaoLeiaute N> bool TRegistroLeiaute<N>::ER_Declarante_flag_Copa()
{
    // From layout 5 on the flag is demanded of companies only; layouts 3 and 4 demand it of every
    // declarant.
    if (N >= 5 && TipoNiDeclarante() != tniCnpj)
        return true;
    return Estado().IndCopa;
}

template <TVersaoLeiaute N> bool TRegistroLeiaute<N>::ER_Bolsa_Medico_Valido()
{
    return Estado().CodigoReceita.GetIsentoBolsaMedico();
}

template <TVersaoLeiaute N> bool TRegistroLeiaute<N>::RN_Data_Declaracao_situacao_especial_valida()
{
    const QString identificador = Campo(0);
    const bool atual = N == 6;
    // Positions of the situation flag and its date in a DECPF record. A DECPJ record has them at
    // 11 and 12, moved one further in layout 6; any other record passes.
    qsizetype situacao = 6;
    qsizetype data = 7;
    if (identificador == QLatin1String("DECPJ")) {
        situacao = atual ? 12 : 11;
        data = atual ? 13 : 12;
    } else if (identificador != QLatin1String("DECPF")) {
        return true;
    }
    // Only a date given together with "N" is refused; a missing date is not this rule's concern.
    if (Campo(situacao) != QLatin1String("N") || Campo(data).isEmpty())
        return true;
    ValorLog = Campo(data);
    // The label counts from 1: index 7 is shown as field 8.
    RotuloCampo = QStringLiteral(" Campo:") + QString::number(data + 1);
    return false;
}

template <TVersaoLeiaute N> bool TRegistroLeiaute<N>::RN_Relacao_Tabela_PJPJ()
{
    // The relation is kept for the beneficiary abroad; its own check of
    // that field has nothing to refuse.
    const QString relacao = Campo(N == 1 ? 6 : 8);
    // Stored with a leading zero, so "500" becomes "0500". An empty relation, or a type other than
    // "2", leaves the stored one unchanged.
    if (Campo(1) == QLatin1String("2") && !relacao.isEmpty())
        Estado().Remessa.relacao = QLatin1Char('0') + relacao;
    return true;
}

// The template bodies live in this source file, so other units can link only to the layouts
// instantiated here. A new layout needs its two lines here and a name in both arrays above.
template class TCampoLeiaute<1>;
template class TCampoLeiaute<2>;
template class TCampoLeiaute<3>;
template class TCampoLeiaute<4>;
template class TCampoLeiaute<5>;
template class TCampoLeiaute<6>;
template class TRegistroLeiaute<1>;
template class TRegistroLeiaute<2>;
template class TRegistroLeiaute<3>;
template class TRegistroLeiaute<4>;
template class TRegistroLeiaute<5>;
template class TRegistroLeiaute<6>;
