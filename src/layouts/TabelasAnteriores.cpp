/*
 * Builds the field and record tables of layouts 1 to 5 as a chain: a builder takes the next
 * layout's finished table by value and edits that copy, so a change made in one layout reaches the
 * earlier ones unless they set it again. Field tables and record tables form two parallel chains
 * that have to agree: a field dropped in one needs its count lowered in the other. The two lookups
 * at the end build all six layouts once, on first use, and then hand out references.
 */
#include "layouts/TabelasLeiaute.h"

#include <algorithm>

// The layouts before the current one, each told as its differences from the
// next: 5 from 6, 4 from 5, 3 from 4, 2 from 3 and 1 from 2.

using T = TTipoRegistro;

namespace {
size_t R(T tipo)
{
    return static_cast<size_t>(tipo);
}

// The pointers are stored as given and the finished tables live until the program ends, so the
// arguments have to be string literals or other static text.
void Cabecalho(TTabelaCampos &t, const char *referencia, const char *calendario, const char *estrutura)
{
    TCamposRegistro &zelm = t[R(T::RZELM)];
    zelm[1].ValoresPermitidos = referencia;
    zelm[2].ValoresPermitidos = calendario;
    zelm[5].ValoresPermitidos = estrutura;
}

// Later fields move down by one, so positions used after a call count in the shortened list. The
// position must exist, as erasing at end() is undefined.
void RemoveCampo(TCamposRegistro &campos, size_t posicao)
{
    campos.erase(campos.begin() + static_cast<std::ptrdiff_t>(posicao));
}

constexpr T Mensais[] = {T::RTRT,  T::RTPO,  T::RTPP,  T::RTDP, T::RTPA, T::RTIRF, T::CJAA,  T::CJAC,
                         T::ESRT,  T::ESPO,  T::ESPP,  T::ESDP, T::ESPA, T::ESIR,  T::ESDJ,  T::RIP65,
                         T::RIBMR, T::RIDAC, T::RIIRP, T::RIAP, T::RIVC, T::RICAP, T::RIMOG, T::DAJUD};

void IdentificadorMensal(TTabelaCampos &t, const char *permitidos)
{
    // A type that a layout lacks has an empty field list and is skipped, since there is no element
    // 0 to write to. Layout 2 leaves RIBMR, RIVC and RICAP that way.
    for (T tipo : Mensais)
        if (!t[R(tipo)].empty())
            t[R(tipo)][0].ValoresPermitidos = permitidos;
}

TTabelaCampos CamposM1LB5V2()
{
    TTabelaCampos t = TabelaCamposL35QJS2();
    Cabecalho(t, "2015", "2014|2015", "M1LB5V2");
    RemoveCampo(t[R(T::DECPJ)], 11); // no olympic indicator
    t[R(T::VRPDE)][3].Regras = "RN_Tipo_de_Rendimento_valido RN_Tipo_de_Rendimento_Valido_Para_Codigo";
    // Layouts 4 to 1 inherit this size, as none of them sets it again.
    t[R(T::INF)][2].Tamanho = 200;
    return t;
}

// Layout 4 differs from 5 only in its header values, so TabelaRegistros fills both from the same
// record builder.
TTabelaCampos CamposF8UCL6S()
{
    TTabelaCampos t = CamposM1LB5V2();
    Cabecalho(t, "2014", "2013|2014", "F8UCL6S");
    return t;
}

TTabelaCampos Campos7C2DE7J()
{
    TTabelaCampos t = CamposF8UCL6S();
    Cabecalho(t, "2013", "2012|2013", "7C2DE7J");
    RemoveCampo(t[R(T::BPFFCI)], 3); // no report date
    t[R(T::TPSE)][1].Formato = 0;
    t[R(T::VRPDE)][2].Regras = "RN_Codigo_Receita_Valido";
    t[R(T::VRPDE)][3].Regras = "RN_Tipo_de_Rendimento_valido";
    return t;
}

TTabelaCampos CamposAtual()
{
    TTabelaCampos t = Campos7C2DE7J();
    Cabecalho(t, "2012", "2011|2012", "1A4MA1R");
    for (size_t posicao : {4u, 6u}) {
        TDefinicaoCampo &fone = t[R(T::RESPO)][posicao];
        fone.Tamanho = 8;
        fone.TamanhoVariavel = false;
        fone.Regras = "";
    }
    RemoveCampo(t[R(T::DECPJ)], 10); // no cup indicator
    for (T tipo : {T::RIBMR, T::RIVC, T::RICAP})
        t[R(tipo)].clear();
    IdentificadorMensal(
        t, "RTRT|RTPO|RTPP|RTDP|RTPA|RTIRF|CJAA|CJAC|ESRT|ESPO|ESPP|ESDP|ESPA|ESIR|ESDJ|RIP65|RIDAC|"
           "RIIRP|RIAP|RIMOG|DAJUD");
    return t;
}

TTabelaCampos CamposAnterior()
{
    TTabelaCampos t = CamposAtual();
    // Only the calendar years are replaced; reference year 2012 and structure 1A4MA1R stay as
    // layout 2 set them.
    t[R(T::RZELM)][2].ValoresPermitidos = "2012|2011";
    // The spelling differs in case from RN_CPF_valido in the rule table, but
    // TListaValidadores::IndiceRegra ignores case and gives 64 for both.
    t[R(T::BPFDEC)][1].Regras = "RN_CPF_VALIDO ER_OrdemBenefDec";
    t[R(T::BPJDEC)][1].Regras = "RN_CNPJ_VALIDO ER_OrdemBenefDec";
    t[R(T::PROC)][5].Regras = "RN_Nome_AdvogadoValido RN_Tamanho_Nome_advogado";
    for (T tipo : {T::RRA, T::BPFRRA, T::DAJUD, T::QTMESES})
        t[R(tipo)].clear();
    IdentificadorMensal(
        t, "RTRT|RTPO|RTPP|RTDP|RTPA|RTIRF|CJAA|CJAC|ESRT|ESPO|ESPP|ESDP|ESPA|ESIR|ESDJ|RIP65|RIDAC|"
           "RIIRP|RIAP|RIMOG");
    // Amounts of up to 15 digits.
    for (T tipo : Mensais)
        for (size_t i = 1; i < t[R(tipo)].size(); ++i)
            t[R(tipo)][i].Tamanho = 15;
    for (T tipo : {T::RIL96, T::RIPTS, T::RIO})
        t[R(tipo)][1].Tamanho = 15;
    t[R(T::TPSE)][3].Tamanho = 15;
    t[R(T::DTPSE)][5].Tamanho = 15;
    t[R(T::VRPDE)][4].Tamanho = 15;
    t[R(T::VRPDE)][5].Tamanho = 15;
    // No NIF waivers; the relation field keeps one rule.
    TCamposRegistro &brpde = t[R(T::BRPDE)];
    // The higher position goes first: removing 4 before 5 would move the old 5 to 4, and the
    // second call would drop the old 6. After both, position 6 is what was 8.
    RemoveCampo(brpde, 5);
    RemoveCampo(brpde, 4);
    brpde[6].Regras = "RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida";
    return t;
}

TTabelaRegistros RegistrosM1LB5V2()
{
    TTabelaRegistros t = TabelaRegistrosL35QJS2();
    t[R(T::DECPJ)] = {
        13, true,
        "RN_Registro_Unico RN_Socio_ostensivo_valido "
        "RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida "
        "RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido "
        "RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida RN_Voluntario_Copa_Valido "
        "RN_Declaracao_Extincao_Valido RN_Data_Declaracao_situacao_especial_valida"};
    return t;
}

TTabelaRegistros Registros7C2DE7J()
{
    TTabelaRegistros t = RegistrosM1LB5V2();
    t[R(T::DECPF)].Regras = "RN_Registro_Unico RN_Tipo_Evento_Valido";
    t[R(T::DECPJ)].Regras = "RN_Registro_Unico RN_Socio_ostensivo_valido "
                            "RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida "
                            "RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido "
                            "RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida "
                            "RN_Voluntario_Copa_Valido RN_Declaracao_Extincao_Valido";
    t[R(T::BPFFCI)].QuantidadeCampos = 3;
    return t;
}

TTabelaRegistros RegistrosAtual()
{
    TTabelaRegistros t = Registros7C2DE7J();
    // The count and the RN_Voluntario_Copa_Valido rule change together, because CamposAtual drops
    // the cup indicator.
    t[R(T::DECPJ)] = {12, true,
                      "RN_Registro_Unico RN_Socio_ostensivo_valido "
                      "RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida "
                      "RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido "
                      "RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida "
                      "RN_Declaracao_Extincao_Valido"};
    for (T tipo : {T::RIBMR, T::RIVC, T::RICAP})
        t[R(tipo)] = TDefinicaoRegistro{};
    return t;
}

TTabelaRegistros RegistrosAnterior()
{
    TTabelaRegistros t = RegistrosAtual();
    // A default definition has count 0 and no rules, the counterpart of the field lists that
    // CamposAnterior clears.
    for (T tipo : {T::RRA, T::BPFRRA, T::DAJUD, T::QTMESES})
        t[R(tipo)] = TDefinicaoRegistro{};
    t[R(T::BRPDE)] = {15, false, "ER_OrdemRemessa RN_Relacao_Tabela_PJPJ"};
    return t;
}

// One shared empty table per table type, so an unknown layout still gets a valid reference.
template <class Tabela> const Tabela &Vazia()
{
    static const Tabela vazia{};
    return vazia;
}
} // namespace

const TTabelaCampos &TabelaCampos(TVersaoLeiaute leiaute)
{
    // Must stay in ascending layout order, as the index is leiaute - PrimeiroLeiaute: layout 1
    // takes slot 0, layout 4 slot 3 and layout 6 slot 5. The entries don't share work: each runs
    // its own chain from TabelaCamposL35QJS2.
    static const std::array<TTabelaCampos, 6> tabelas = {CamposAnterior(), CamposAtual(),
                                                         Campos7C2DE7J(),  CamposF8UCL6S(),
                                                         CamposM1LB5V2(),  TabelaCamposL35QJS2()};
    if (leiaute < PrimeiroLeiaute || leiaute > LeiauteAtual)
        return Vazia<TTabelaCampos>();
    return tabelas[static_cast<size_t>(leiaute - PrimeiroLeiaute)];
}

const TTabelaRegistros &TabelaRegistros(TVersaoLeiaute leiaute)
{
    static const std::array<TTabelaRegistros, 6> tabelas = {RegistrosAnterior(), RegistrosAtual(),
                                                            Registros7C2DE7J(),  RegistrosM1LB5V2(),
                                                            RegistrosM1LB5V2(),  TabelaRegistrosL35QJS2()};
    if (leiaute < PrimeiroLeiaute || leiaute > LeiauteAtual)
        return Vazia<TTabelaRegistros>();
    return tabelas[static_cast<size_t>(leiaute - PrimeiroLeiaute)];
}
