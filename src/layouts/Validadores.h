#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The closed, ordered set of rule names of the layout engine. ER_RegraInicial
// and ER_RegraFinal only bound the range; "ER_" names check structure and
// order, "RN_" names check content.
enum class TValidadorAnalise : uint8_t {
    ER_RegraInicial,
    ER_RegistroDesconhecido,
    ER_RegistroZELM,
    ER_NumeroDeDelimitadores,
    ER_DeclaracaoValida,
    ER_FimDeclaracaoValido,
    ER_ExisteRegistroPROCObrigatorio,
    ER_ExisteRegistroFCIObrigatorio,
    ER_ExisteRegistroRPDEObrigatorio,
    ER_ExisteRegistroOPSEObrigatorio,
    ER_NumerodeCamposRegistro,
    Max_Erros_Avisos,
    ER_TamanhoMaximo,
    ER_Obrigatorio,
    ER_Formato,
    ER_TamanhoObrigatorio,
    ER_ConteudoObrigatorio,
    ER_Preenchimento,
    ER_RegistroPai,
    ER_OrdemProc,
    ER_OrdemRra,
    ER_OrdemFCI,
    ER_OrdemBenefDec,
    ER_OrdemBenefProc,
    ER_OrdemBenefFci,
    ER_OrdemRemessa,
    ER_OrdemValorRemessa,
    ER_RegistroAnterior,
    ER_Fases,
    ER_CodigoReceita,
    ER_CodigoReceitaExisteAno,
    Er_OrdemCodRet,
    Er_Data_Valida,
    ER_Declarante_flag_nao_Residentes,
    ER_Declarante_flag_Copa,
    ER_Declarante_flag_processo,
    ER_Declarante_flag_fc,
    ER_Declarante_flag_pse,
    ER_Declarante_flag_socio_ostensivo,
    ER_CodretValores,
    ER_CodretValores13,
    ER_ValoresNaoNulosMensais,
    ER_CodretPF,
    ER_CodretPJ,
    ER_TamanhoNiAdvogado,
    ER_TamanhoNomeAdvogado,
    ER_OrdemDTPSE,
    ER_OrdemOPSE,
    ER_OrdemTPSE,
    ER_JaExisteTitular,
    ER_JaExisteDependente,
    ER_MemoriaRegistro,
    ER_Data_Nascimento_Valida,
    ER_Tipo_BRPDE,
    ER_Data_Nascimento_Valida_Intervalo,
    ER_Campo_Branco,
    ER_Registro_Inf_Branco,
    ER_FaseInf,
    ER_Natureza_RRA_Valida,
    ER_OrdemBenefRRA,
    RN_CPF,
    RN_Data_de_Evento_Valida,
    RN_ANO_CALENDARIOVALIDO,
    RN_Declaracao_retificadora_valida,
    RN_CPF_valido,
    RN_CPF_valido_ou_branco,
    RN_Correio_eletronico_valido,
    RN_FIMZELM,
    RN_Nome,
    RN_CNPJ_AdvogadoValido,
    RN_CPF_AdvogadoValido,
    ER_CPF_CNPJ_Advogado_TamanhoValido,
    RN_Fundo_ou_clube_de_investimento_valido,
    RN_FCI_Diferente_Declarante,
    RN_Declaracao_situacao_normal_valida,
    RN_Declaracao_situacao_especial_valida,
    RN_Nome_AdvogadoValido,
    RN_Socio_ostensivo_valido,
    RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida,
    RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida,
    RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido,
    RN_Nome_valido,
    RN_Nome_empresarial_valido,
    RN_Numero_do_Recibo_Valido,
    RN_CNPJ_valido,
    RN_Data_do_Laudo_Valida,
    ER_Data_Inferior_do_Laudo_Valida,
    RN_Beneficiario_Pessoa_Fisica_Valido,
    RN_Beneficiario_Pessoa_Juridica_Valido,
    RN_Codigo_de_pais_valido,
    RN_Relacao_Tabela_PJPJ,
    RN_Declaracao_Extincao_Valido,
    RN_Tipo_Evento_Valido,
    RN_Numero_do_Processo_Valido,
    RN_Numero_do_Processo_Valido_RRA,
    RN_Registro_Unico,
    RN_Registro_Unico_Por_Pai,
    RN_Beneficiario_Juridico_13_Valido,
    RN_Numero_endereco_remessa_valido,
    RN_Codigo_postal_remessa_valido,
    RN_Telefone_remessa_valido,
    RN_Nome_remessa_valido,
    RN_Data_Pagamento_valida,
    RN_Benificiario_INF_nao_duplicado,
    RN_Ordem_benificiario_INF_valida,
    RN_CPF_CNPJ_remessa_valido,
    RN_Beneficiario_FCI_Diferente_FC,
    RN_Registro_INF_Valido,
    RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida,
    RN_Declarante_PJ_Beneficiario_PJ_Valida,
    RN_Fonte_Pagadora_valida,
    RN_Codigo_Receita_Valido,
    RN_Codigo_Receita_Valido_Para_Pais,
    RN_Forma_de_tributacao_valido,
    RN_Registro_ANS_valido,
    RN_Valor_pago_Titular_valido,
    RN_Declaracao_Plano_Saude_valido,
    RN_Relacao_dependencia_valida,
    RN_CPF_nao_informado_dependente,
    RN_Tipo_de_Rendimento_valido,
    RN_Tipo_de_Rendimento_valido260,
    RN_Tipo_de_Rendimento_Valido_Para_Codigo,
    RN_Tipo_Advogado,
    ER_Data_do_Laudo_indevido,
    ER_ExisteBeneficiarioInf,
    ER_ExisteRemessa,
    RN_Declarante_PJ,
    RN_Tamanho_Nome_advogado,
    ER_NI_Nome_Obrigatorio,
    RN_Dependente_Igual_Titular_Plano,
    RN_IDREC_RRA,
    RN_TIPO2_SEMJUSTICA,
    RN_JaExisteRra,
    RN_Valida_RRA_Beneficiario_Declarante,
    RN_Valida_AdvogadoRRA_Declarante,
    RN_Valor_apos_encerramento,
    RN_NumeroProcessoObrigatorio,
    ER_CPF_CNPJ_TamanhoValido,
    RN_NIF_Dispensa,
    RN_TIPO2_PF,
    RN_Justificativa_Dupla_NIF_Invalida,
    RN_NIF_caracter_valido,
    RN_Telefone_valido,
    RN_Voluntario_Copa_Valido,
    ER_Bolsa_Medico_Valido,
    RN_Data_Declaracao_situacao_especial_valida,
    RN_Olimpiada_valida,
    ER_RegraFinal
};

constexpr int QuantidadeValidadores = 148;

// One rule: its category and its message template ("%s" takes an argument).
struct TRegraNegocio
{
    static constexpr uint8_t Aviso = 1;
    static constexpr uint8_t Erro = 2;

    uint8_t Categoria = Erro;
    QString Nome;
    QString Mensagem;
};

// The rule table of the process. Templates may be replaced by the rules that
// log a more specific text; Restaura puts back the loaded ones, so each run
// starts from the same table.
class TListaValidadores
{
public:
    static TListaValidadores &ObtemInstancia();

    // The ordinal of a name, compared without regard to case; -1 when the
    // name is none of the table's.
    static int IndiceRegra(const QString &nome);
    static const TRegraNegocio &GetRegra(TValidadorAnalise regra);
    static QString Nome(TValidadorAnalise regra);
    static void SetMensagem(TValidadorAnalise regra, const QString &mensagem);
    static void Restaura();

    // The template with each "%s" filled from the ";"-separated arguments;
    // an empty or missing argument removes its placeholder and the character
    // after it. A text with no "?" ends with ".".
    static QString PreencheMensagem(const QString &modelo, const QString &argumentos);

private:
    TListaValidadores();
    void CarregaRegras();

    std::array<TRegraNegocio, QuantidadeValidadores> m_regras;
};
