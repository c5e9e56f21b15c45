/*
 * Builds two tables that are indexed by record type and must agree with each other. The first
 * gives each type its ordered fields, with kind, size, permitted content, blank flag and rule
 * names; the second gives the type's field count, a flag and the rules for the record as a whole.
 * Rule names are separated by spaces and listed in the order they are meant to run. Both functions
 * build a fresh table on each call and return it by value, so they share no state. A change to a
 * record's fields usually needs an edit in both.
 */
#include "layouts/Campo.h"
#include "layouts/TabelasLeiaute.h"

// The current layout, "L35QJS2": every field of every record type, and the
// record table.

using T = TTipoRegistro;

namespace {
// Short aliases for the TCampo kinds, so that a field fits on one row of the tables below.
constexpr uint8_t Texto = TCampo::Texto;
constexpr uint8_t Digitos = TCampo::Digitos;
constexpr uint8_t Data = TCampo::Data;
// This pair and the next are plain bools, so the compiler accepts Obrigatorio where Fixo is meant,
// and the reverse. The position in the row decides the meaning: the one before the size says
// whether the length varies, the one after the permitted content says whether the field may be
// blank.
constexpr bool Fixo = false;
constexpr bool Variavel = true;
// False means mandatory because the column answers whether a blank is accepted, not whether a
// value is required.
constexpr bool Obrigatorio = false;
constexpr bool Branco = true;

// A scoped enum does not convert to an index by itself, hence the cast. There is no range check,
// so the tables need a slot for each enumerator passed in.
size_t R(T tipo)
{
    return static_cast<size_t>(tipo);
}
} // namespace

// Fills the field table one record type at a time. Within a block the rows follow the order of the
// fields in the record, with the identifier first, so inserting a row shifts the position of those
// after it.
TTabelaCampos TabelaCamposL35QJS2()
{
    // Blocks are assigned by slot, so their order is free, with one exception: RIPTS copies RIL96
    // and has to follow it. A type that gets no assignment here would keep whatever an untouched
    // slot holds.
    TTabelaCampos t;
    // clang-format off
    t[R(T::RZELM)] = {
        {"Identificador_de_Registro", Texto, Fixo, 4, "ZELM", Obrigatorio, 0, ""},
        {"Ano-Referencia", Digitos, Fixo, 4, "2016", Obrigatorio, 0, ""},
        {"Ano-calendário", Texto, Fixo, 4, "2015|2016", Obrigatorio, 0, "RN_ANO_CALENDARIOVALIDO"},
        {"Indicador_de_retificadora", Texto, Fixo, 1, "S|N", Obrigatorio, 0, ""},
        {"Número_do_recibo", Texto, Fixo, 12, "", Branco, 2, "RN_Numero_do_Recibo_Valido"},
        {"Identificador_de_estrutura_do_leiaute", Texto, Fixo, 7, "L35QJS2", Obrigatorio, 0, ""},
    };
    // Telefone and Fax share one rule and the same upper size of 9, but just Fax may be blank. The
    // area code is a separate fixed field of 2 digits, so it does not count towards those 9.
    t[R(T::RESPO)] = {
        {"Identificador_de_registro", Texto, Fixo, 5, "RESPO", Obrigatorio, 1, ""},
        {"CPF", Digitos, Fixo, 11, "", Obrigatorio, 1, "RN_CPF_valido"},
        {"Nome", Texto, Variavel, 60, "", Obrigatorio, 1, "RN_Nome_valido"},
        {"DDD", Digitos, Fixo, 2, "", Obrigatorio, 2, ""},
        {"Telefone", Digitos, Variavel, 9, "", Obrigatorio, 2, "RN_Telefone_valido"},
        {"Ramal", Digitos, Variavel, 6, "", Branco, 2, ""},
        {"Fax", Digitos, Variavel, 9, "", Branco, 2, "RN_Telefone_valido"},
        {"E-mail", Texto, Variavel, 50, "", Branco, 2, "RN_Correio_eletronico_valido"},
    };
    // One situation flag carries two rules, one for the special and one for the normal situation.
    // The event date and type are optional as fields because whether they are needed depends on
    // that flag, which a blank marker on a single field cannot express. For the date,
    // ER_Data_Valida is listed first; since a rule list ends at an error, swapping the two would
    // change which failure is reported.
    t[R(T::DECPF)] = {
        {"Identificador_de_registro", Texto, Fixo, 5, "DECPF", Obrigatorio, 0, ""},
        {"CPF", Digitos, Fixo, 11, "", Obrigatorio, 0, "RN_CPF_VALIDO"},
        {"Nome", Texto, Variavel, 60, "", Obrigatorio, 0, "RN_Nome_valido"},
        {"Indicador_de_declarante_de_rendimentos_pagos_a_não_residentes_ou_domiciliados_no_exterior", Texto, Fixo, 1, "SN", Obrigatorio, 0, ""},
        {"Titular de Serviços Notariais e de Registros", Texto, Fixo, 1, "SN", Obrigatorio, 0, ""},
        {"Indicador de plano privado de assistência à saúde coletivo empresarial", Texto, Fixo, 1, "SN", Obrigatorio, 0, ""},
        {"Indicador_da_situação_especial_da_declaração", Texto, Fixo, 1, "SN", Obrigatorio, 0, "RN_Declaracao_situacao_especial_valida RN_Declaracao_situacao_normal_valida"},
        {"Data_de_Evento", Data, Fixo, 8, "", Branco, 2, "ER_Data_Valida RN_Data_de_Evento_Valida"},
        {"Tipo_de_Evento", Digitos, Fixo, 1, "", Branco, 2, ""},
    };
    // Follows the same pattern as DECPF for the situation flag and event date, but has no event
    // type field. It is the longest of the two declarant records: 14 fields against 9, mostly
    // single-character indicators, and several of those are tied to the declarant's nature by
    // rules in the record table rather than here.
    t[R(T::DECPJ)] = {
        {"Identificador_de_registro", Texto, Fixo, 5, "DECPJ", Obrigatorio, 0, ""},
        {"CNPJ", Digitos, Fixo, 14, "", Obrigatorio, 0, "RN_CNPJ_VALIDO"},
        {"Nome_Empresarial", Texto, Variavel, 150, "", Obrigatorio, 0, "RN_Nome_empresarial_valido"},
        {"Natureza_do_Declarante", Digitos, Fixo, 1, "012348", Obrigatorio, 0, ""},
        {"CPF_responsável_perante_o_CNPJ", Digitos, Fixo, 11, "", Obrigatorio, 0, "RN_CPF_VALIDO_OU_BRANCO"},
        {"Indicador_de_sócio_ostensivo_responsável_por_sociedade_de_conta_participação", Texto, Fixo, 1, "SN", Obrigatorio, 0, ""},
        {"Indicador_de_declarante_depositário_de_crédito_decorrente_de_decisão_judicial", Texto, Fixo, 1, "SN", Obrigatorio, 0, ""},
        {"Indicador_de_declarante_de_instituição_administradora_ou_intermediadora_de_fundo_ou_clube_de_investimento", Texto, Fixo, 1, "SN", Obrigatorio, 0, ""},
        {"Indicador_de_declarante_de_rendimentos_pagos_a_não_residentes_ou_domiciliados_no_exterior", Texto, Fixo, 1, "SN", Obrigatorio, 0, ""},
        {"Indicador de plano privado de assistência à saúde coletivo empresarial", Texto, Fixo, 1, "SN", Obrigatorio, 0, ""},
        {"Indicador_de_copa_das_confederações_fifa_2013_e_copa_do_mundo_fifa_2014", Texto, Fixo, 1, "SN", Obrigatorio, 0, ""},
        {"Indicador_de_olimpíada e paraolimpiada 12016", Texto, Fixo, 1, "SN", Obrigatorio, 0, ""},
        {"Indicador_de_situação_da_declaração", Texto, Fixo, 1, "SN", Obrigatorio, 0, "RN_Declaracao_situacao_especial_valida RN_Declaracao_situacao_normal_valida"},
        {"Data_de_evento", Data, Fixo, 8, "", Branco, 2, "ER_Data_Valida RN_Data_de_Evento_Valida"},
    };
    // The revenue code has no field rule, so at this level just its kind and its 4 digits are
    // described. Its order relative to other IDREC records is a matter for the record's own rules.
    t[R(T::IDREC)] = {
        {"Identificador_de_registro", Texto, Fixo, 5, "IDREC", Obrigatorio, 1, ""},
        {"Código_de_receita", Digitos, Fixo, 4, "", Obrigatorio, 1, ""},
    };
    // The date of the medical report may be blank, yet it has four rules when it is examined. They
    // go from the date in itself to its relation with other data, and their order decides which
    // message comes first.
    t[R(T::BPFDEC)] = {
        {"Identificador de registro", Texto, Fixo, 6, "BPFDEC", Obrigatorio, 1, ""},
        {"CPF", Digitos, Fixo, 11, "", Obrigatorio, 1, "RN_CPF_VALIDO"},
        {"Nome", Texto, Variavel, 60, "", Obrigatorio, 1, "RN_Nome_valido"},
        {"Data do laudo da moléstia grave", Data, Fixo, 8, "", Branco, 2, "ER_Data_Valida RN_Data_do_Laudo_Valida ER_Data_Inferior_do_Laudo_Valida ER_Data_do_Laudo_indevido"},
    };
    // The CNPJ may be blank here, unlike in BPJFCI and BPJPROC, so the three company beneficiary
    // records cannot share one definition.
    t[R(T::BPJDEC)] = {
        {"Identificador de registro", Texto, Fixo, 6, "", Obrigatorio, 1, ""},
        {"CNPJ", Digitos, Fixo, 14, "", Branco, 1, "RN_CNPJ_VALIDO"},
        {"Nome empresarial", Texto, Variavel, 150, "", Obrigatorio, 1, "RN_Nome_empresarial_valido"},
    };
    t[R(T::FCI)] = {
        {"Identificador_de_registro", Texto, Fixo, 3, "FCI", Obrigatorio, 1, ""},
        {"CNPJ", Digitos, Fixo, 14, "", Obrigatorio, 1, "RN_CNPJ_VALIDO"},
        {"Nome_Empresarial", Texto, Variavel, 150, "", Obrigatorio, 1, "RN_Nome_empresarial_valido"},
    };
    // Same layout as BPFDEC apart from the identifier. The two are written out separately, so a
    // change to the common fields has to be made in both places.
    t[R(T::BPFFCI)] = {
        {"Identificador_de_registro", Texto, Fixo, 6, "BPFFCI", Obrigatorio, 1, ""},
        {"CPF", Digitos, Fixo, 11, "", Obrigatorio, 1, "RN_CPF_VALIDO"},
        {"Nome", Texto, Variavel, 60, "", Obrigatorio, 1, "RN_Nome_valido"},
        {"Data do laudo da moléstia grave", Data, Fixo, 8, "", Branco, 2, "ER_Data_Valida RN_Data_do_Laudo_Valida ER_Data_Inferior_do_Laudo_Valida ER_Data_do_Laudo_indevido"},
    };
    t[R(T::BPJFCI)] = {
        {"Identificador_de_registro", Texto, Fixo, 6, "BPJFCI", Obrigatorio, 1, ""},
        {"CNPJ", Digitos, Fixo, 14, "", Obrigatorio, 1, "RN_CNPJ_VALIDO"},
        {"Nome_Empresarial", Texto, Variavel, 150, "", Obrigatorio, 1, "RN_Nome_empresarial_valido"},
    };
    // The lawyer's three fields are optional, and their consistency is left to rules. The
    // identification number is of variable size up to 14 because it holds either a CPF of 11
    // digits or a CNPJ of 14. The size alone would also admit 12 or 13 digits, which is why a
    // length rule is listed ahead of the CPF and CNPJ rules.
    t[R(T::PROC)] = {
        {"Identificador_de_registro", Texto, Fixo, 4, "PROC", Obrigatorio, 1, ""},
        {"Tipo_de_Justiça", Digitos, Fixo, 1, "123", Obrigatorio, 1, ""},
        {"Número_do_processo", Texto, Variavel, 20, "", Obrigatorio, 1, "RN_Numero_do_Processo_Valido"},
        {"Tipo_de_pessoa_do_advogado/_escritório_de_advocacia", Digitos, Fixo, 1, "12", Branco, 2, "RN_Tipo_Advogado"},
        {"CPF_do_advogado/_CNPJ_do_escritório_de_advocacia", Digitos, Variavel, 14, "", Branco, 2, "ER_CPF_CNPJ_Advogado_TamanhoValido RN_CPF_AdvogadoValido RN_CNPJ_AdvogadoValido"},
        {"Nome_do_advogado/_Nome_empresarial_do_escritório_de_advocacia", Texto, Variavel, 150, "", Branco, 2, "RN_Nome_AdvogadoValido RN_Tamanho_Nome_advogado ER_NI_Nome_Obrigatorio"},
    };
    // The report date is not a copy of the one in BPFDEC: its category number is 1 instead of 2
    // and ER_Data_Inferior_do_Laudo_Valida is not in its list. BPFRRA uses this same variant.
    t[R(T::BPFPROC)] = {
        {"Identificador_de_registro", Texto, Fixo, 7, "BPFPROC", Obrigatorio, 1, ""},
        {"CPF", Digitos, Fixo, 11, "", Obrigatorio, 1, "RN_CPF_VALIDO"},
        {"Nome", Texto, Variavel, 60, "", Obrigatorio, 1, "RN_Nome_valido"},
        {"Data_do_laudo_da_moléstia_grave", Data, Fixo, 8, "", Branco, 1, "ER_Data_Valida RN_Data_do_Laudo_Valida ER_Data_do_Laudo_indevido"},
    };
    t[R(T::BPJPROC)] = {
        {"Identificador_de_registro", Texto, Fixo, 7, "BPJPROC", Obrigatorio, 1, ""},
        {"CNPJ", Digitos, Fixo, 14, "", Obrigatorio, 1, "RN_CNPJ_VALIDO"},
        {"Nome_empresarial", Texto, Variavel, 150, "", Obrigatorio, 1, "RN_Nome_empresarial_valido"},
    };
    // Close to PROC, but not interchangeable with it. The kind of court admits 1 and 2 where PROC
    // also admits 3, and the process number may be blank, so its presence is left to the rules
    // instead of the field definition.
    t[R(T::RRA)] = {
        {"Identificador_de_registro", Texto, Fixo, 3, "RRA", Obrigatorio, 1, ""},
        {"Tipo_de_Justiça", Digitos, Fixo, 1, "12", Obrigatorio, 1, "RN_TIPO2_PF RN_TIPO2_SEMJUSTICA"},
        {"Número_do_processo", Texto, Variavel, 20, "", Branco, 1, "RN_Numero_do_Processo_Valido_RRA"},
        {"Tipo_de_pessoa_do_advogado/_escritório_de_advocacia", Digitos, Fixo, 1, "12", Branco, 2, "RN_Tipo_Advogado"},
        {"CPF_do_advogado/_CNPJ_do_escritório_de_advocacia", Digitos, Variavel, 14, "", Branco, 2, "ER_CPF_CNPJ_Advogado_TamanhoValido RN_CPF_AdvogadoValido RN_CNPJ_AdvogadoValido"},
        {"Nome_do_advogado/_Nome_empresarial_do_escritório_de_advocacia", Texto, Variavel, 150, "", Branco, 2, "RN_Nome_AdvogadoValido RN_Tamanho_Nome_advogado ER_NI_Nome_Obrigatorio"},
    };
    // Has a fifth field that the other individual beneficiary records lack, the nature of the RRA,
    // placed between the name and the report date. The date is therefore the fifth field here and
    // the fourth in BPFDEC, BPFFCI and BPFPROC.
    t[R(T::BPFRRA)] = {
        {"Identificador_de_registro", Texto, Fixo, 6, "BPFRRA", Obrigatorio, 1, ""},
        {"CPF", Digitos, Fixo, 11, "", Obrigatorio, 1, "RN_CPF_VALIDO RN_Valida_RRA_Beneficiario_Declarante"},
        {"Nome", Texto, Variavel, 60, "", Obrigatorio, 1, "RN_Nome_valido"},
        {"Natureza do RRA", Texto, Variavel, 50, "", Branco, 1, "ER_Natureza_RRA_Valida"},
        {"Data_do_laudo_da_moléstia_grave", Data, Fixo, 8, "", Branco, 1, "ER_Data_Valida RN_Data_do_Laudo_Valida ER_Data_do_Laudo_indevido"},
    };
    // One definition serves all the monthly value records: the identifier, twelve months and the
    // thirteenth salary, 14 fields in total. The identifier is of variable size because tags such
    // as CJAA have 4 characters and others such as RTIRF have 5. Its permitted content lists the
    // tags of the whole group, so this field alone does not tie a record type to its own tag.
    // Amounts may be blank, each up to 13 digits.
    const TCamposRegistro mensal = {
        {"Identificador de registro", Texto, Variavel, 5, "RTRT|RTPO|RTPP|RTDP|RTPA|RTIRF|CJAA|CJAC|ESRT|ESPO|ESPP|ESDP|ESPA|ESIR|ESDJ|RIP65|RIBMR|RIDAC|RIIRP|RIAP|RIVC|RIMOG|DAJUD|RICAP", Obrigatorio, 1, ""},
        {"Janeiro", Digitos, Variavel, 13, "", Branco, 1, ""},
        {"Fevereiro", Digitos, Variavel, 13, "", Branco, 1, ""},
        {"Março", Digitos, Variavel, 13, "", Branco, 1, ""},
        {"Abril", Digitos, Variavel, 13, "", Branco, 1, ""},
        {"Maio", Digitos, Variavel, 13, "", Branco, 1, ""},
        {"Junho", Digitos, Variavel, 13, "", Branco, 1, ""},
        {"Julho", Digitos, Variavel, 13, "", Branco, 1, ""},
        {"Agosto", Digitos, Variavel, 13, "", Branco, 1, ""},
        {"Setembro", Digitos, Variavel, 13, "", Branco, 1, ""},
        {"Outubro", Digitos, Variavel, 13, "", Branco, 1, ""},
        {"Novembro", Digitos, Variavel, 13, "", Branco, 1, ""},
        {"Dezembro", Digitos, Variavel, 13, "", Branco, 1, ""},
        {"Décimo Terceiro", Digitos, Variavel, 13, "", Branco, 1, ""},
    };
    // Each type receives its own copy of the definition. A new monthly type needs three edits that
    // nothing here checks against each other: its tag among the alternatives above, its entry in
    // this list and its row, with a count of 14, in the record table.
    for (T tipo : {T::RTRT, T::RTPO, T::RTPP, T::RTDP, T::RTPA, T::RTIRF, T::CJAA, T::CJAC, T::ESRT, T::ESPO, T::ESPP,
                   T::ESDP, T::ESPA, T::ESIR, T::ESDJ, T::RIP65, T::RIBMR, T::RIDAC, T::RIIRP, T::RIAP, T::RIVC, T::RICAP,
                   T::RIMOG, T::DAJUD})
        t[R(tipo)] = mensal;
    // Not part of the monthly group, since it has no thirteenth salary and its values take up to 4
    // digits instead of 13. That leaves 1 + 12 = 13 fields, the count given in the record table.
    t[R(T::QTMESES)] = {
        {"Identificador de registro", Texto, Variavel, 7, "QTMESES", Obrigatorio, 1, ""},
        {"Janeiro", Digitos, Variavel, 4, "", Branco, 1, ""},
        {"Fevereiro", Digitos, Variavel, 4, "", Branco, 1, ""},
        {"Março", Digitos, Variavel, 4, "", Branco, 1, ""},
        {"Abril", Digitos, Variavel, 4, "", Branco, 1, ""},
        {"Maio", Digitos, Variavel, 4, "", Branco, 1, ""},
        {"Junho", Digitos, Variavel, 4, "", Branco, 1, ""},
        {"Julho", Digitos, Variavel, 4, "", Branco, 1, ""},
        {"Agosto", Digitos, Variavel, 4, "", Branco, 1, ""},
        {"Setembro", Digitos, Variavel, 4, "", Branco, 1, ""},
        {"Outubro", Digitos, Variavel, 4, "", Branco, 1, ""},
        {"Novembro", Digitos, Variavel, 4, "", Branco, 1, ""},
        {"Dezembro", Digitos, Variavel, 4, "", Branco, 1, ""},
    };
    // The identifier names both RIL96 and RIPTS because this definition is also used for the
    // latter. The annual value is mandatory, whereas a single month in the monthly records may be
    // blank.
    t[R(T::RIL96)] = {
        {"Relação_de_Codigo_de_Receita", Texto, Fixo, 5, "RIL96|RIPTS", Obrigatorio, 1, ""},
        {"Valor_Anual", Digitos, Variavel, 13, "", Obrigatorio, 1, ""},
    };
    // Copies the finished entry, so it must stay below the RIL96 assignment; placed above, it
    // would copy a slot that is not yet filled.
    t[R(T::RIPTS)] = t[R(T::RIL96)];
    // Adds a mandatory description of up to 60 characters to the annual value, so it cannot reuse
    // the RIL96 definition.
    t[R(T::RIO)] = {
        {"Identificador_de_registro", Texto, Fixo, 3, "RIO", Obrigatorio, 1, ""},
        {"Valor_anual", Digitos, Variavel, 13, "", Obrigatorio, 1, ""},
        {"Descrição_de_rendimentos_isentos_-_outros", Texto, Variavel, 60, "", Obrigatorio, 1, ""},
    };
    // Consists of the identifier alone: the record carries no data and its rules are all at record
    // level. RPDE is built the same way.
    t[R(T::PSE)] = {
        {"Identificador_de_registro", Texto, Fixo, 3, "PSE", Obrigatorio, 1, ""},
    };
    t[R(T::OPSE)] = {
        {"Identificador_de_registro", Texto, Fixo, 4, "OPSE", Obrigatorio, 1, ""},
        {"CNPJ da operadora de plano privado", Digitos, Fixo, 14, "", Obrigatorio, 1, "RN_CNPJ_VALIDO"},
        {"Nome empresarial", Texto, Variavel, 150, "", Obrigatorio, 1, "RN_Nome_empresarial_valido"},
        {"Registro ANS", Digitos, Fixo, 6, "", Obrigatorio, 2, "RN_Registro_ANS_valido"},
    };
    t[R(T::TPSE)] = {
        {"Identificador_de_registro", Texto, Fixo, 4, "TPSE", Obrigatorio, 1, ""},
        {"CPF do Titular", Digitos, Fixo, 11, "", Obrigatorio, 1, "RN_CPF_VALIDO"},
        {"Nome", Texto, Variavel, 60, "", Obrigatorio, 1, "RN_Nome_valido"},
        {"Valor pago no ano", Digitos, Variavel, 13, "", Obrigatorio, 2, "RN_Valor_pago_Titular_valido"},
    };
    // CPF and birth date are both optional, because a dependant may have no CPF. Neither field can
    // demand the other, so that combination is checked at record level, by
    // RN_CPF_nao_informado_dependente. The CPF rule is the variant that accepts a blank, unlike
    // the one used for the holder in TPSE.
    t[R(T::DTPSE)] = {
        {"Identificador_de_registro", Texto, Fixo, 5, "DTPSE", Obrigatorio, 1, ""},
        {"CPF do dependente", Digitos, Fixo, 11, "", Branco, 1, "RN_CPF_VALIDO_OU_BRANCO RN_Dependente_Igual_Titular_Plano"},
        {"Data de nascimento", Data, Fixo, 8, "", Branco, 1, "ER_Data_Nascimento_Valida ER_Data_Nascimento_Valida_Intervalo"},
        {"Nome", Texto, Variavel, 60, "", Obrigatorio, 1, "RN_Nome_valido"},
        {"Relação de dependência", Digitos, Fixo, 2, "", Branco, 2, "RN_Relacao_dependencia_valida"},
        {"Valor pago no ano", Digitos, Variavel, 13, "", Obrigatorio, 2, ""},
    };
    t[R(T::RPDE)] = {
        {"Identificador_de_registro", Texto, Fixo, 4, "RPDE", Obrigatorio, 1, ""},
    };
    // The foreign tax number may be blank, but the two indicators that could explain its absence
    // are mandatory. Their combination involves several fields and is left to the record rules.
    // From Logradouro to Telefone the fields are optional and have no rule, so just kind and size
    // are stated for them.
    t[R(T::BRPDE)] = {
        {"Identificador_de_registro", Texto, Fixo, 5, "BRPDE", Obrigatorio, 1, ""},
        {"Tipo_de_pessoa", Digitos, Fixo, 1, "12", Obrigatorio, 1, "ER_Tipo_BRPDE"},
        {"Código_de_país", Digitos, Variavel, 3, "", Obrigatorio, 1, "RN_Codigo_de_pais_valido"},
        {"Número de identificação fiscal", Texto, Variavel, 30, "", Branco, 2, "RN_NIF_caracter_valido"},
        {"Indicador de beneficiário dispensado do Número de Identificação Fiscal - NIF.", Texto, Fixo, 1, "SN", Obrigatorio, 2, ""},
        {"Indicador de que o país não exige Número de Identificação Fiscal – NIF.", Texto, Fixo, 1, "SN", Obrigatorio, 2, ""},
        {"CPF/CNPJ", Digitos, Variavel, 14, "", Branco, 2, "RN_CPF_CNPJ_remessa_valido"},
        {"Nome/Nome empresarial", Texto, Variavel, 150, "", Obrigatorio, 2, "RN_Nome_remessa_valido"},
        {"Relação_fonte_pagadora_pessoa_jurídica_e_beneficiário_pessoa_jurídica", Digitos, Fixo, 3, "", Branco, 2, "RN_Fonte_Pagadora_valida RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida RN_Declarante_PJ_Beneficiario_PJ_Valida"},
        {"Logradouro", Texto, Variavel, 60, "", Branco, 2, ""},
        {"Número", Texto, Variavel, 6, "", Branco, 2, ""},
        {"Complemento", Texto, Variavel, 25, "", Branco, 2, ""},
        {"Bairro/distrito", Texto, Variavel, 20, "", Branco, 2, ""},
        {"Código_postal", Digitos, Variavel, 10, "", Branco, 2, ""},
        {"Cidade", Texto, Variavel, 40, "", Branco, 2, ""},
        {"Estado/província", Texto, Variavel, 40, "", Branco, 2, ""},
        {"Telefone", Digitos, Variavel, 15, "", Branco, 2, ""},
    };
    // The revenue code and the income type each have rules that go beyond the value itself,
    // relating the code to the country and the income type to the code. The order from the plain
    // check to the related one should be kept when rules are added. The tax withheld is the one
    // field here that may be blank.
    t[R(T::VRPDE)] = {
        {"Identificador_de_registro", Texto, Fixo, 5, "VRPDE", Obrigatorio, 1, ""},
        {"Data_do_pagamento", Data, Fixo, 8, "", Obrigatorio, 1, "ER_Data_Valida RN_Data_Pagamento_valida"},
        {"Código_de_receita", Digitos, Fixo, 4, "", Obrigatorio, 1, "RN_Codigo_Receita_Valido RN_Codigo_Receita_Valido_Para_Pais"},
        {"Tipo_de_rendimento", Digitos, Fixo, 3, "", Obrigatorio, 1, "RN_Tipo_de_Rendimento_valido RN_Tipo_de_Rendimento_Valido_Para_Codigo RN_Tipo_de_Rendimento_valido260"},
        {"Rendimento_tributável", Digitos, Variavel, 13, "", Obrigatorio, 2, ""},
        {"IRRF", Digitos, Variavel, 13, "", Branco, 2, ""},
        {"Forma_de_tributação", Digitos, Fixo, 2, "", Obrigatorio, 2, ""},
    };
    // The 500 characters of free text are the largest size in this table. The field is mandatory
    // and also has a rule of its own for blank content. Order and repetition of the CPF span
    // several records, so they belong to the record rules.
    t[R(T::INF)] = {
        {"Identificador_de_registro", Texto, Fixo, 3, "INF", Obrigatorio, 1, ""},
        {"CPF", Digitos, Fixo, 11, "", Obrigatorio, 1, "RN_CPF_valido"},
        {"Informação_complementar", Texto, Variavel, 500, "", Obrigatorio, 1, "ER_Registro_Inf_Branco"},
    };
    t[R(T::FIMZELM)] = {
        {"Identificador de Registro", Texto, Fixo, 7, "FIMZELM", Obrigatorio, 0, ""},
    };
    // clang-format on
    return t;
}

// Gives each record type its field count, a flag and the rules that look at the record as a whole.
TTabelaRegistros TabelaRegistrosL35QJS2()
{
    // The counts are written by hand and must equal the number of rows in TabelaCamposL35QJS2.
    // DECPF, for example, has 9 rows there and 9 here; giving it a tenth field without changing
    // this number would leave the tables in disagreement, and nothing in these functions would
    // notice.
    TTabelaRegistros t;
    // clang-format off
    t[R(T::RZELM)] = {6, true, "RN_Registro_Unico"};
    // The flag is true for the records that list RN_Registro_Unico, and also for FIMZELM, which
    // has its own rule instead. Keep flag and rule together when a record type changes.
    t[R(T::RESPO)] = {8, true, "RN_Registro_Unico"};
    t[R(T::DECPF)] = {9, true, "RN_Registro_Unico RN_Tipo_Evento_Valido RN_Data_Declaracao_situacao_especial_valida"};
    // The rules after the first compare indicators with other declarant data, so they cannot sit
    // on a single field. RN_Tipo_Evento_Valido appears for DECPF but not here, which fits the
    // absence of an event type field in this record.
    t[R(T::DECPJ)] = {14, true, "RN_Registro_Unico RN_Socio_ostensivo_valido RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida RN_Voluntario_Copa_Valido RN_Declaracao_Extincao_Valido RN_Data_Declaracao_situacao_especial_valida RN_Olimpiada_valida"};
    t[R(T::IDREC)] = {2, false, "ER_OrdemCodRet ER_MemoriaRegistro"};
    // The order rule comes last here and in BPJDEC, but first for the FCI, PROC and RRA
    // beneficiaries. Because an error ends a list, a record that breaks several rules can report a
    // different one depending on its block.
    t[R(T::BPFDEC)] = {4, false, "RN_Beneficiario_Pessoa_Fisica_Valido ER_CodretPF ER_CodigoReceita ER_OrdemBenefDec"};
    t[R(T::BPJDEC)] = {3, false, "RN_Beneficiario_Pessoa_Juridica_Valido ER_CodretPJ ER_CodigoReceita ER_OrdemBenefDec"};
    t[R(T::FCI)] = {3, false, "RN_Fundo_ou_clube_de_investimento_valido RN_FCI_Diferente_Declarante ER_OrdemFCI ER_Declarante_flag_fc"};
    t[R(T::BPFFCI)] = {4, false, "ER_OrdemBenefFci ER_CodretPF ER_CodigoReceita"};
    t[R(T::BPJFCI)] = {3, false, "ER_OrdemBenefFci ER_CodretPJ ER_CodigoReceita RN_Beneficiario_FCI_Diferente_FC"};
    t[R(T::PROC)] = {6, false, "ER_OrdemProc ER_TamanhoNiAdvogado ER_Declarante_flag_processo ER_TamanhoNomeAdvogado"};
    t[R(T::BPFPROC)] = {4, false, "ER_OrdemBenefProc ER_CodretPF ER_CodigoReceita"};
    t[R(T::BPJPROC)] = {3, false, "ER_OrdemBenefProc ER_CodretPJ ER_CodigoReceita"};
    // The process number is optional as a field, and RN_NumeroProcessoObrigatorio is the
    // record-level counterpart for when it is required.
    t[R(T::RRA)] = {6, false, "ER_OrdemRra ER_TamanhoNomeAdvogado RN_Valida_AdvogadoRRA_Declarante RN_NumeroProcessoObrigatorio"};
    t[R(T::BPFRRA)] = {5, false, "ER_OrdemBenefRra RN_JaExisteRra"};
    // From here to DAJUD the rows repeat the same count and the same six rules. The text is
    // spelled out in each row, so a rule added to the group has to be added to every row, and to
    // the three variants that follow.
    t[R(T::RTRT)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::RTPO)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::RTPP)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::RTDP)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::RTPA)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::RTIRF)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::CJAA)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::CJAC)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::ESRT)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::ESPO)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::ESPP)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::ESDP)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::ESPA)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::ESIR)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::ESDJ)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::RIP65)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::RIDAC)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::RIIRP)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::RIAP)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::RICAP)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    t[R(T::DAJUD)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    // Adds two rules to the common list. RN_Declarante_PJ is placed first, so an error there ends
    // the list before the values are examined.
    t[R(T::RIBMR)] = {14, false, "RN_Declarante_PJ ER_CodretValores ER_CodretValores13 ER_Bolsa_Medico_Valido ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    // The common list preceded by one rule about a declarant flag.
    t[R(T::RIVC)] = {14, false, "ER_Declarante_flag_Copa ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Valor_apos_encerramento"};
    // Differs from the group at the end: RN_Declarante_PJ takes the place of
    // RN_Valor_apos_encerramento. Here the declarant is checked after the values, the reverse of
    // RIBMR.
    t[R(T::RIMOG)] = {14, false, "ER_CodretValores ER_CodretValores13 ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Beneficiario_Juridico_13_Valido RN_Declarante_PJ"};
    // Without a thirteenth salary field, the two rules concerning it are left out of the list.
    t[R(T::QTMESES)] = {13, false, "ER_CodretValores ER_ValoresNaoNulosMensais RN_Registro_Unico_Por_Pai RN_Valor_apos_encerramento"};
    // The three annual records have no months, so the rules on monthly values do not apply and two
    // remain.
    t[R(T::RIL96)] = {2, false, "ER_CodretValores RN_Registro_Unico_Por_Pai"};
    t[R(T::RIPTS)] = {2, false, "ER_CodretValores RN_Registro_Unico_Por_Pai"};
    t[R(T::RIO)] = {3, false, "ER_CodretValores RN_Registro_Unico_Por_Pai"};
    // Must be unique, and also depends on a flag of the declarant; RPDE below follows the same
    // pattern with a different flag.
    t[R(T::PSE)] = {1, true, "RN_Registro_Unico ER_Declarante_flag_pse"};
    t[R(T::OPSE)] = {4, false, "ER_OrdemOPSE"};
    t[R(T::TPSE)] = {4, false, "ER_OrdemTPSE"};
    t[R(T::DTPSE)] = {6, false, "ER_OrdemDTPSE RN_CPF_nao_informado_dependente"};
    t[R(T::RPDE)] = {1, true, "RN_Registro_Unico ER_Declarante_flag_nao_Residentes"};
    // After the order check come the rules that combine fields of this record, such as the tax
    // number with its two indicators.
    t[R(T::BRPDE)] = {17, false, "ER_OrdemRemessa RN_Relacao_Tabela_PJPJ RN_NIF_Dispensa RN_Justificativa_Dupla_NIF_Invalida"};
    t[R(T::VRPDE)] = {7, false, "ER_OrdemValorRemessa RN_Forma_de_tributacao_valido RN_Valor_apos_encerramento"};
    // The order rule stands before the duplicate rule. Since TRegrasAnalisador keeps just the last
    // beneficiary, a repetition is detectable because smaller numbers have already been refused.
    t[R(T::INF)] = {3, false, "RN_Registro_INF_Valido RN_Ordem_benificiario_INF_valida RN_Benificiario_INF_nao_duplicado"};
    t[R(T::FIMZELM)] = {1, true, "RN_FIMZELM"};
    // clang-format on
    return t;
}
