/*
 * Gives each of six layout versions its own field class and record class, as templates on the
 * version number. A class changes a rule through the table its Operacoes returns, which leads from
 * a rule to the method that checks it, so the private methods below are reached through that
 * table. The aliases name the versions, and the extern declarations at the end keep a source that
 * includes this header from instantiating the classes again.
 */
#pragma once

#include "layouts/ArquivoDados.h"
#include "layouts/Campo.h"
#include "layouts/Registro.h"

// The field and record classes of the yearly layouts. They hold nothing of
// their own: each publishes the rules of its layout, taking the place of the
// generic rule of the same name where there is one.

template <TVersaoLeiaute V> class TCampoLeiaute : public TCampo
{
public:
    using TCampo::TCampo;
    QString NomeClasse() const override;

protected:
    const TabelaOperacoes &Operacoes() const override;

private:
    // Declaring a rule here is not enough: the table of Operacoes must also point the rule's entry
    // at the method.
    bool RN_ANO_CALENDARIOVALIDO();
    bool RN_TIPO2_PF();
    bool RN_TIPO2_SEMJUSTICA();
    bool RN_Valida_RRA_Beneficiario_Declarante();
};

template <TVersaoLeiaute V> class TRegistroLeiaute : public TRegistro
{
public:
    using TRegistro::TRegistro;
    QString NomeClasse() const override;

protected:
    const TabelaOperacoes &Operacoes() const override;

private:
    bool ER_RegistroPaiLeiaute();
    bool ER_OrdemRra();
    bool ER_OrdemBenefRRA();
    bool RN_JaExisteRra();
    bool RN_Valida_AdvogadoRRA_Declarante();
    bool RN_NumeroProcessoObrigatorio();
    bool RN_NIF_Dispensa();
    bool RN_Justificativa_Dupla_NIF_Invalida();
    bool RN_Voluntario_Copa_Valido();
    bool ER_Declarante_flag_Copa();
    bool ER_Bolsa_Medico_Valido();
    bool RN_Data_Declaracao_situacao_especial_valida();
    bool RN_Relacao_Tabela_PJPJ();
};

using TCampoAnterior = TCampoLeiaute<1>;
using TCampoAtual = TCampoLeiaute<2>;
using TCampo7C2DE7J = TCampoLeiaute<3>;
using TCampoF8UCL6S = TCampoLeiaute<4>;
using TCampoM1LB5V2 = TCampoLeiaute<5>;
using TCampoL35QJS2 = TCampoLeiaute<6>;

using TRegistroAnterior = TRegistroLeiaute<1>;
using TRegistroAtual = TRegistroLeiaute<2>;
using TRegistro7C2DE7J = TRegistroLeiaute<3>;
using TRegistroF8UCL6S = TRegistroLeiaute<4>;
using TRegistroM1LB5V2 = TRegistroLeiaute<5>;
using TRegistroL35QJS2 = TRegistroLeiaute<6>;

// A new version needs its line here for both classes and the matching explicit instantiation in
// one source, or the link fails.
extern template class TCampoLeiaute<1>;
extern template class TCampoLeiaute<2>;
extern template class TCampoLeiaute<3>;
extern template class TCampoLeiaute<4>;
extern template class TCampoLeiaute<5>;
extern template class TCampoLeiaute<6>;
extern template class TRegistroLeiaute<1>;
extern template class TRegistroLeiaute<2>;
extern template class TRegistroLeiaute<3>;
extern template class TRegistroLeiaute<4>;
extern template class TRegistroLeiaute<5>;
extern template class TRegistroLeiaute<6>;
