/*
 * Keeps the validation rules of the import with their names, categories and message texts, and
 * fills the markers in such texts. A constant table is copied into one shared instance on first
 * use, with some texts fetched from the message catalogue; a rule is then reached by its number,
 * and a number can be found by name without regard to case. Texts can be replaced at run time, and
 * readers see the replacement until the table is loaded again. Filling a text works on a copy and
 * leaves the stored rules alone.
 */
#include "layouts/Validadores.h"

#include "domain/mensagens/CatalogoMensagens.h"

#include <QHash>

namespace {
// One row per rule, and the row's position is the rule's number: CarregaRegras copies row i to
// m_regras[i] and IndicePorNome maps the name to i. A row put in the middle renumbers the ones
// after it, so the values of TValidadorAnalise, which are cast straight to that index, have to
// move with it.
struct TDefinicao
{
    const char *nome;
    uint8_t categoria;
    // UTF-8, as it holds accented letters, and possibly with %s markers for PreencheMensagem. It
    // isn't read when catalogo is other than 0.
    const char *mensagem; // nullptr: none, or the catalogue's text
    uint16_t catalogo;    // 0: the text above
};

// clang-format off
constexpr TDefinicao Definicoes[QuantidadeValidadores] = {
    /*   0 */ {"ER_RegraInicial", TRegraNegocio::Erro, nullptr, 0},
    /*   1 */ {"ER_RegistroDesconhecido", TRegraNegocio::Erro, "Indicador de registro não reconhecido", 0},
    /*   2 */ {"ER_RegistroZELM", TRegraNegocio::Erro, "Este registro não é o registro ZELM", 0},
    /*   3 */ {"ER_NumeroDeDelimitadores", TRegraNegocio::Erro, "Linha não termina com delimitador pipe \"|\"", 0},
    /*   4 */ {"ER_DeclaracaoValida", TRegraNegocio::Erro, "Não foi encontrada sequência válida de registros ZELM + RESPO + DECPJ ou DECPF no início do arquivo", 0},
    /*   5 */ {"ER_FimDeclaracaoValido", TRegraNegocio::Erro, "Registro não encontrado no arquivo", 0},
    /*   6 */ {"ER_ExisteRegistroPROCObrigatorio", TRegraNegocio::Aviso, "Declarante com indicativo de Depositário de crédito decorrente de decisão judicial sem registro de processos (PROC)", 0},
    /*   7 */ {"ER_ExisteRegistroFCIObrigatorio", TRegraNegocio::Aviso, "Declarante com indicativo de Instituição administradora ou intermediadora de fundo ou clube de investimento sem registro de Fundo ou Clube de Investimento (FCI)", 0},
    /*   8 */ {"ER_ExisteRegistroRPDEObrigatorio", TRegraNegocio::Aviso, "Declarante com indicativo de que pagou Rendimentos a residentes ou domiciliados no exterior sem registro (RPDE)", 0},
    /*   9 */ {"ER_ExisteRegistroOPSEObrigatorio", TRegraNegocio::Aviso, "Declarante com indicativo de Plano privado de assistência à saúde sem registro de operadora (OPSE)", 0},
    /*  10 */ {"ER_NumerodeCamposRegistro", TRegraNegocio::Erro, "O número de campos do registro não é o esperado", 0},
    /*  11 */ {"Max_Erros_Avisos", TRegraNegocio::Erro, "A importação foi interrompida, pois atingiu 5.000 erros", 0},
    /*  12 */ {"ER_TamanhoMaximo", TRegraNegocio::Erro, "Tamanho máximo do campo excedido", 0},
    /*  13 */ {"ER_Obrigatorio", TRegraNegocio::Erro, "Campo obrigatório e não informado", 0},
    /*  14 */ {"ER_Formato", TRegraNegocio::Erro, "Campo contém  caracteres não permitidos", 0},
    /*  15 */ {"ER_TamanhoObrigatorio", TRegraNegocio::Erro, nullptr, 0},
    /*  16 */ {"ER_ConteudoObrigatorio", TRegraNegocio::Erro, "Campo não foi preenchido com o valor previsto", 0},
    /*  17 */ {"ER_Preenchimento", TRegraNegocio::Erro, "Tamanho de campo menor que o esperado", 0},
    /*  18 */ {"ER_RegistroPai", TRegraNegocio::Erro, " Registro não importado devido a erro na linha %s ", 0},
    /*  19 */ {"ER_OrdemProc", TRegraNegocio::Erro, "Registro fora de ordem para processo %s", 0},
    /*  20 */ {"ER_OrdemRra", TRegraNegocio::Erro, "Registro fora de ordem para rendimento recebido acumuladamente %s", 0},
    /*  21 */ {"ER_OrdemFCI", TRegraNegocio::Erro, "Registro fora de ordem para fundo ou clube %s", 0},
    /*  22 */ {"ER_OrdemBenefDec", TRegraNegocio::Erro, "Registro fora de ordem para beneficiário do declarante", 0},
    /*  23 */ {"ER_OrdemBenefProc", TRegraNegocio::Erro, "Registro fora de ordem para beneficiário de processo", 0},
    /*  24 */ {"ER_OrdemBenefFci", TRegraNegocio::Erro, "Registro fora de ordem para beneficiário de fundo ou clube", 0},
    /*  25 */ {"ER_OrdemRemessa", TRegraNegocio::Erro, "Registro fora de ordem para remessa %s", 0},
    /*  26 */ {"ER_OrdemValorRemessa", TRegraNegocio::Erro, "Registro fora de ordem para o valor da remessa %s", 0},
    /*  27 */ {"ER_RegistroAnterior", TRegraNegocio::Erro, "Este registro precisa estar associado a um registro do tipo %s", 0},
    /*  28 */ {"ER_Fases", TRegraNegocio::Erro, "Encontrado um segundo bloco com informações de registros de %s", 0},
    /*  29 */ {"ER_CodigoReceita", TRegraNegocio::Erro, "Código de receita inválido ou não permitido para o bloco de %s", 0},
    /*  30 */ {"ER_CodigoReceitaExisteAno", TRegraNegocio::Erro, nullptr, 73},
    /*  31 */ {"Er_OrdemCodRet", TRegraNegocio::Erro, "Código de receita fora de ordem %s", 0},
    /*  32 */ {"Er_Data_Valida", TRegraNegocio::Erro, "Data inválida", 0},
    /*  33 */ {"ER_Declarante_flag_nao_Residentes", TRegraNegocio::Erro, "Indicador de declarante de rendimentos pagos a residentes ou domiciliados no exterior igual a \"N\". Os registros referentes aos pagamentos a residentes ou domiciliados no exterior não foram importados", 0},
    /*  34 */ {"ER_Declarante_flag_Copa", TRegraNegocio::Erro, "Indicador de declarante que efetuou pagamentos relacionados à Copa das Confederações Fifa 2013 e Copa do Mundo Fifa 2014 igual a \"N\". Os registros referentes aos voluntários da copa não foram importados", 0},
    /*  35 */ {"ER_Declarante_flag_processo", TRegraNegocio::Erro, "Indicador de declarante depositário de crédito decorrente de decisão judicial igual a \"N\". Os registros referentes aos processos da justiça do trabalho/federal/estadual/Distrito Federal não foram importados", 0},
    /*  36 */ {"ER_Declarante_flag_fc", TRegraNegocio::Erro, "Indicador de declarante instituição financeira administradora ou intermediadora de fundo ou clube de investimento igual a \"N\". Os registros referentes aos fundos ou clubes de investimentos não foram importados", 0},
    /*  37 */ {"ER_Declarante_flag_pse", TRegraNegocio::Erro, "Indicador de plano privado de assistência à saúde - coletivo empresarial igual a \"N\". Os registros referentes aos planos privados de assistência à saúde não foram importados", 0},
    /*  38 */ {"ER_Declarante_flag_socio_ostensivo", TRegraNegocio::Erro, "sem mensagem definida", 0},
    /*  39 */ {"ER_CodretValores", TRegraNegocio::Erro, "Registro não permitido para o código de receita ou para a natureza do declarante informado", 0},
    /*  40 */ {"ER_CodretValores13", TRegraNegocio::Erro, "Décimo terceiro não permitido para o código de receita informado", 0},
    /*  41 */ {"ER_ValoresNaoNulosMensais", TRegraNegocio::Erro, "Pelo menos um campo de valor deve ser diferente de zero", 0},
    /*  42 */ {"ER_CodretPF", TRegraNegocio::Erro, nullptr, 67},
    /*  43 */ {"ER_CodretPJ", TRegraNegocio::Erro, nullptr, 68},
    /*  44 */ {"ER_TamanhoNiAdvogado", TRegraNegocio::Erro, "Tamanho máximo do campo excedido", 0},
    /*  45 */ {"ER_TamanhoNomeAdvogado", TRegraNegocio::Erro, "Tamanho máximo do campo excedido", 0},
    /*  46 */ {"ER_OrdemDTPSE", TRegraNegocio::Erro, "Registro fora de ordem para o dependente informado", 0},
    /*  47 */ {"ER_OrdemOPSE", TRegraNegocio::Erro, "Registro fora de ordem para a operadora informada", 0},
    /*  48 */ {"ER_OrdemTPSE", TRegraNegocio::Erro, "Registro fora de ordem para o titular informado", 0},
    /*  49 */ {"ER_JaExisteTitular", TRegraNegocio::Erro, "Titular já existente para a operadora %s", 0},
    /*  50 */ {"ER_JaExisteDependente", TRegraNegocio::Erro, "Dependente já existente para o titular %s", 0},
    /*  51 */ {"ER_MemoriaRegistro", TRegraNegocio::Aviso, "Registro IDREC para o código de receita informado não tem beneficiários", 0},
    /*  52 */ {"ER_Data_Nascimento_Valida", TRegraNegocio::Aviso, "Verifique dia, mês e ano da data de nascimento", 0},
    /*  53 */ {"ER_Tipo_BRPDE", TRegraNegocio::Erro, "%s", 0},
    /*  54 */ {"ER_Data_Nascimento_Valida_Intervalo", TRegraNegocio::Erro, "Data de nascimento deve ser maior que 1851 e menor ou igual ao ano-calendário da declaração", 0},
    /*  55 */ {"ER_Campo_Branco", TRegraNegocio::Erro, "Deve ser preenchida alguma informação", 0},
    /*  56 */ {"ER_Registro_Inf_Branco", TRegraNegocio::Erro, "Registro sem o preenchimento do campo Informações Complementares", 0},
    /*  57 */ {"ER_FaseInf", TRegraNegocio::Erro, "Registro não permitido após a ocorrência de um registro INF", 0},
    /*  58 */ {"ER_Natureza_RRA_Valida", TRegraNegocio::Erro, "Deve ser informado alguma natureza para os rendimentos recebidos acumuladamente", 0},
    /*  59 */ {"ER_OrdemBenefRRA", TRegraNegocio::Erro, "Beneficiário de rendimentos recebidos acumuladamente fora de ordem", 0},
    /*  60 */ {"RN_CPF", TRegraNegocio::Erro, "CPF Inválido", 0},
    /*  61 */ {"RN_Data_de_Evento_Valida", TRegraNegocio::Erro, nullptr, 132},
    /*  62 */ {"RN_ANO_CALENDARIOVALIDO", TRegraNegocio::Erro, nullptr, 45},
    /*  63 */ {"RN_Declaracao_retificadora_valida", TRegraNegocio::Erro, "sem mensagem definida", 0},
    /*  64 */ {"RN_CPF_valido", TRegraNegocio::Erro, nullptr, 35},
    /*  65 */ {"RN_CPF_valido_ou_branco", TRegraNegocio::Erro, nullptr, 35},
    /*  66 */ {"RN_Correio_eletronico_valido", TRegraNegocio::Erro, "Correio eletrônico(e-mail) inválido", 0},
    /*  67 */ {"RN_FIMZELM", TRegraNegocio::Erro, "Registro não encontrado no arquivo", 0},
    /*  68 */ {"RN_Nome", TRegraNegocio::Erro, nullptr, 49},
    /*  69 */ {"RN_CNPJ_AdvogadoValido", TRegraNegocio::Erro, nullptr, 36},
    /*  70 */ {"RN_CPF_AdvogadoValido", TRegraNegocio::Erro, nullptr, 35},
    /*  71 */ {"ER_CPF_CNPJ_Advogado_TamanhoValido", TRegraNegocio::Erro, "CPF/CNPJ inválido", 0},
    /*  72 */ {"RN_Fundo_ou_clube_de_investimento_valido", TRegraNegocio::Erro, nullptr, 20},
    /*  73 */ {"RN_FCI_Diferente_Declarante", TRegraNegocio::Erro, "CNPJ do fundo ou clube de investimento não pode ser igual ao CNPJ do declarante", 0},
    /*  74 */ {"RN_Declaracao_situacao_normal_valida", TRegraNegocio::Erro, nullptr, 25},
    /*  75 */ {"RN_Declaracao_situacao_especial_valida", TRegraNegocio::Erro, "Para o ano-calendário informado a situação da declaração deve ser normal. Para declarações de situação especial de anos anteriores verifique e utilize o programa gerador adequado", 0},
    /*  76 */ {"RN_Nome_AdvogadoValido", TRegraNegocio::Erro, "Deve ser informado o tipo de advogado no campo 4 para que o nome seja válido.", 0},
    /*  77 */ {"RN_Socio_ostensivo_valido", TRegraNegocio::Erro, "Valor do indicador de sócio ostensivo responsável por SCP não permitido para a natureza do declarante", 0},
    /*  78 */ {"RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida", TRegraNegocio::Erro, "Natureza do declarante não permite que a instituição seja depositária de crédito decorrente de decisão judicial", 0},
    /*  79 */ {"RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida", TRegraNegocio::Erro, "Natureza do declarante não permite que a instituição seja administradora de fundo ou clube de investimento", 0},
    /*  80 */ {"RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido", TRegraNegocio::Erro, "Natureza do declarante não permite que a instituição faça remessas a residentes ou domicilidados no exterior", 0},
    /*  81 */ {"RN_Nome_valido", TRegraNegocio::Erro, nullptr, 49},
    /*  82 */ {"RN_Nome_empresarial_valido", TRegraNegocio::Erro, nullptr, 49},
    /*  83 */ {"RN_Numero_do_Recibo_Valido", TRegraNegocio::Erro, "Número de recibo inválido", 0},
    /*  84 */ {"RN_CNPJ_valido", TRegraNegocio::Erro, nullptr, 36},
    /*  85 */ {"RN_Data_do_Laudo_Valida", TRegraNegocio::Erro, "Data do laudo deve ser menor ou igual ao ano-calendário da declaração", 0},
    /*  86 */ {"ER_Data_Inferior_do_Laudo_Valida", TRegraNegocio::Erro, "Data do laudo deve ser superior a 31/12/1899", 0},
    /*  87 */ {"RN_Beneficiario_Pessoa_Fisica_Valido", TRegraNegocio::Erro, "O declarante não pode ser beneficiário dele mesmo", 0},
    /*  88 */ {"RN_Beneficiario_Pessoa_Juridica_Valido", TRegraNegocio::Erro, "O declarante não pode ser beneficiário dele mesmo", 0},
    /*  89 */ {"RN_Codigo_de_pais_valido", TRegraNegocio::Erro, nullptr, 197},
    /*  90 */ {"RN_Relacao_Tabela_PJPJ", TRegraNegocio::Aviso, nullptr, 200},
    /*  91 */ {"RN_Declaracao_Extincao_Valido", TRegraNegocio::Erro, "Declaração deve ser de situação especial quando o ano-calendário for igual ao de referência", 0},
    /*  92 */ {"RN_Tipo_Evento_Valido", TRegraNegocio::Erro, "Declaração deve possuir um evento válido informado quando for de situação especial para pessoa física", 0},
    /*  93 */ {"RN_Numero_do_Processo_Valido", TRegraNegocio::Erro, nullptr, 37},
    /*  94 */ {"RN_Numero_do_Processo_Valido_RRA", TRegraNegocio::Erro, nullptr, 37},
    /*  95 */ {"RN_Registro_Unico", TRegraNegocio::Erro, "Este registro deve ser único", 0},
    /*  96 */ {"RN_Registro_Unico_Por_Pai", TRegraNegocio::Erro, "Este registro deve ser único", 0},
    /*  97 */ {"RN_Beneficiario_Juridico_13_Valido", TRegraNegocio::Erro, "Valor não permitido para beneficiário pessoa jurídica", 0},
    /*  98 */ {"RN_Numero_endereco_remessa_valido", TRegraNegocio::Erro, nullptr, 204},
    /*  99 */ {"RN_Codigo_postal_remessa_valido", TRegraNegocio::Erro, nullptr, 203},
    /* 100 */ {"RN_Telefone_remessa_valido", TRegraNegocio::Erro, nullptr, 207},
    /* 101 */ {"RN_Nome_remessa_valido", TRegraNegocio::Erro, nullptr, 201},
    /* 102 */ {"RN_Data_Pagamento_valida", TRegraNegocio::Erro, "A data de pagamento deve pertencer ao ano-calendário da declaração", 0},
    /* 103 */ {"RN_Benificiario_INF_nao_duplicado", TRegraNegocio::Erro, "Registro duplicado para o beneficiário informado", 0},
    /* 104 */ {"RN_Ordem_benificiario_INF_valida", TRegraNegocio::Erro, "Registro fora de ordem para o beneficiário informado", 0},
    /* 105 */ {"RN_CPF_CNPJ_remessa_valido", TRegraNegocio::Erro, "CPF/CNPJ inválido", 0},
    /* 106 */ {"RN_Beneficiario_FCI_Diferente_FC", TRegraNegocio::Erro, nullptr, 133},
    /* 107 */ {"RN_Registro_INF_Valido", TRegraNegocio::Erro, "Registro INF sem beneficiários declarados", 0},
    /* 108 */ {"RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida", TRegraNegocio::Aviso, "Campo não permitido para beneficiário pessoa física", 0},
    /* 109 */ {"RN_Declarante_PJ_Beneficiario_PJ_Valida", TRegraNegocio::Aviso, "Relação fonte pagadora pessoa física inválida para beneficiário", 0},
    /* 110 */ {"RN_Fonte_Pagadora_valida", TRegraNegocio::Erro, "Relação fonte pagadora inválida", 0},
    /* 111 */ {"RN_Codigo_Receita_Valido", TRegraNegocio::Erro, "Código de receita inválido ou não permitido para o bloco de RPDE – pagamentos a residentes ou domiciliados no exterior", 0},
    /* 112 */ {"RN_Codigo_Receita_Valido_Para_Pais", TRegraNegocio::Erro, nullptr, 317},
    /* 113 */ {"RN_Forma_de_tributacao_valido", TRegraNegocio::Erro, nullptr, 212},
    /* 114 */ {"RN_Registro_ANS_valido", TRegraNegocio::Erro, "Registro ANS inválido", 0},
    /* 115 */ {"RN_Valor_pago_Titular_valido", TRegraNegocio::Erro, "Valor total no ano para titular deve ser diferente de zero", 0},
    /* 116 */ {"RN_Declaracao_Plano_Saude_valido", TRegraNegocio::Erro, "Plano de Saúde somente é permitido quando for Titular de Serviços Notariais", 0},
    /* 117 */ {"RN_Relacao_dependencia_valida", TRegraNegocio::Erro, "Código de relação de dependência inexistente", 0},
    /* 118 */ {"RN_CPF_nao_informado_dependente", TRegraNegocio::Aviso, nullptr, 276},
    /* 119 */ {"RN_Tipo_de_Rendimento_valido", TRegraNegocio::Erro, "Tipo de rendimento inválido ou inexistente", 0},
    /* 120 */ {"RN_Tipo_de_Rendimento_valido260", TRegraNegocio::Erro, "Tipo de rendimento não permitido se indicador de pagamentos relacionados aos Jogos Olímpicos de 2016 e aos Jogos Paraolímpicos de 2016 igual a \"N\"", 0},
    /* 121 */ {"RN_Tipo_de_Rendimento_Valido_Para_Codigo", TRegraNegocio::Erro, nullptr, 318},
    /* 122 */ {"RN_Tipo_Advogado", TRegraNegocio::Erro, "%s", 0},
    /* 123 */ {"ER_Data_do_Laudo_indevido", TRegraNegocio::Aviso, "Data do laudo não permitida para o código de receita informado", 0},
    /* 124 */ {"ER_ExisteBeneficiarioInf", TRegraNegocio::Erro, "Beneficiário não consta na base", 0},
    /* 125 */ {"ER_ExisteRemessa", TRegraNegocio::Erro, "Remessa já existente na base para o NIF informado", 0},
    /* 126 */ {"RN_Declarante_PJ", TRegraNegocio::Erro, "Registro não permitido para declarante pessoa física", 0},
    /* 127 */ {"RN_Tamanho_Nome_advogado", TRegraNegocio::Aviso, "Nome de pessoa física não pode ter mais de sessenta caracteres", 0},
    /* 128 */ {"ER_NI_Nome_Obrigatorio", TRegraNegocio::Erro, "CPF/CNPJ ou Nome do advogado é obrigatório", 0},
    /* 129 */ {"RN_Dependente_Igual_Titular_Plano", TRegraNegocio::Erro, nullptr, 255},
    /* 130 */ {"RN_IDREC_RRA", TRegraNegocio::Erro, "Valor não previsto para este campo", 0},
    /* 131 */ {"RN_TIPO2_SEMJUSTICA", TRegraNegocio::Erro, "Indicador de declarante depositário de crédito decorrente de decisão judicial igual a \"N\". Os registros referentes aos rendimentos recebidos acumuladamente pagos pela justiça não foram importados", 0},
    /* 132 */ {"RN_JaExisteRra", TRegraNegocio::Aviso, "Existe um registro equivalente e está sendo inserido outro", 0},
    /* 133 */ {"RN_Valida_RRA_Beneficiario_Declarante", TRegraNegocio::Erro, "O declarante não pode ser beneficiário dele mesmo", 0},
    /* 134 */ {"RN_Valida_AdvogadoRRA_Declarante", TRegraNegocio::Erro, "O %s do advogado não pode ser igual ao %s do declarante", 0},
    /* 135 */ {"RN_Valor_apos_encerramento", TRegraNegocio::Aviso, "Não é permitido o preenchimento de valores para mês superior ao informado na data do evento", 0},
    /* 136 */ {"RN_NumeroProcessoObrigatorio", TRegraNegocio::Erro, "Número de processo obrigatório para rendimentos recebidos acumuladamente pagos pela justiça", 0},
    /* 137 */ {"ER_CPF_CNPJ_TamanhoValido", TRegraNegocio::Erro, "Tamanho do campo diferente do definido no leiaute de importação", 0},
    /* 138 */ {"RN_NIF_Dispensa", TRegraNegocio::Aviso, "NIF não deve ser preenchido quando existe motivo de dispensa", 0},
    /* 139 */ {"RN_TIPO2_PF", TRegraNegocio::Erro, " ", 0},
    /* 140 */ {"RN_Justificativa_Dupla_NIF_Invalida", TRegraNegocio::Aviso, "Não podem ser preenchidas simultaneamente as opções de motivo do não preenchimento do NIF", 0},
    /* 141 */ {"RN_NIF_caracter_valido", TRegraNegocio::Erro, nullptr, 199},
    /* 142 */ {"RN_Telefone_valido", TRegraNegocio::Aviso, "Campo com tamanho inválido", 0},
    /* 143 */ {"RN_Voluntario_Copa_Valido", TRegraNegocio::Erro, "Natureza do declarante não permite informar que efetuou pagamentos relacionados à Copa das Confederações Fifa 2013 e Copa do Mundo Fifa 2014", 0},
    /* 144 */ {"ER_Bolsa_Medico_Valido", TRegraNegocio::Erro, "Natureza do declarante não permite informar bolsa médico-residente", 0},
    /* 145 */ {"RN_Data_Declaracao_situacao_especial_valida", TRegraNegocio::Erro, "Campo preenchido indevidamente", 0},
    /* 146 */ {"RN_Olimpiada_valida", TRegraNegocio::Erro, "Indicador de pagamentos relacionados aos Jogos Olímpicos de 2016 e aos Jogos Paraolímpicos de 2016 = \"S\" não é permitido quando indicador de declarante de rendimentos pagos a residentes ou domiciliados no exterior = \"N\"", 0},
    /* 147 */ {"ER_RegraFinal", TRegraNegocio::Erro, nullptr, 0},
};
// clang-format on

const QHash<QString, int> &IndicePorNome()
{
    // Built on the first call and kept; C++ runs the initialiser of a local static once even when
    // several threads arrive together. It depends just on Definicoes, so a search needs no
    // instance of TListaValidadores and isn't affected by SetMensagem.
    static const QHash<QString, int> indice = [] {
        QHash<QString, int> h;
        // Keys are stored in lower case and IndiceRegra lowers its argument the same way; changing
        // one side alone would make names such as Er_OrdemCodRet impossible to find. insert
        // replaces an existing key, so two names that differ just in case would end as one entry
        // with the higher number.
        for (int i = 0; i < QuantidadeValidadores; ++i)
            h.insert(QString::fromLatin1(Definicoes[i].nome).toLower(), i);
        return h;
    }();
    return indice;
}
} // namespace

// The rules are loaded as soon as the object exists. CarregaRegras writes to m_regras of this
// object and must not go through ObtemInstancia, because the static there is still being
// initialised and entering its declaration again is undefined behaviour.
TListaValidadores::TListaValidadores()
{
    CarregaRegras();
}

// GetRegra, SetMensagem and Restaura work on this one object, so a text set by one caller is the
// text the next one reads. The first call also runs the catalogue lookups of CarregaRegras, so the
// catalogue has to be able to answer by then.
TListaValidadores &TListaValidadores::ObtemInstancia()
{
    static TListaValidadores instancia;
    return instancia;
}

// Runs from the constructor and again from Restaura. It assigns into the existing elements, so a
// reference obtained from GetRegra stays valid over a reload and shows the reloaded text
// afterwards.
void TListaValidadores::CarregaRegras()
{
    for (int i = 0; i < QuantidadeValidadores; ++i) {
        const TDefinicao &d = Definicoes[i];
        TRegraNegocio &r = m_regras[static_cast<size_t>(i)];
        r.Nome = QString::fromLatin1(d.nome);
        r.Categoria = d.categoria;
        // A catalogue number wins over the row's own text: row 64, RN_CPF_valido, takes catalogue
        // entry 35, while row 60, RN_CPF, has 0 and uses "CPF Inválido". Rows 0, 15 and 147 have
        // neither, and fromUtf8 turns their null pointer into a null QString. fromLatin1 wouldn't
        // do for the texts, as it would read an accented letter as two characters.
        r.Mensagem = d.catalogo != 0 ? CatalogoMensagens::Texto(d.catalogo) : QString::fromUtf8(d.mensagem);
    }
}

// Returns the position in Definicoes, which is also the index in m_regras, or -1 for an unknown
// name; test for -1 before using the result as a rule number. "RN_CNPJ_VALIDO", as layout 1 writes
// it, is lowered to "rn_cnpj_valido" and gives 84. The name is compared whole, so a list of rules
// has to be split at its blanks first.
int TListaValidadores::IndiceRegra(const QString &nome)
{
    return IndicePorNome().value(nome.toLower(), -1);
}

// The enumerator's value is the index itself and must lie from 0 to QuantidadeValidadores - 1. The
// result refers to the shared element: a later SetMensagem or Restaura shows through it, so copy
// the text if it has to stay as it is now.
const TRegraNegocio &TListaValidadores::GetRegra(TValidadorAnalise regra)
{
    return ObtemInstancia().m_regras[static_cast<size_t>(regra)];
}

QString TListaValidadores::Nome(TValidadorAnalise regra)
{
    return GetRegra(regra).Nome;
}

// Replaces the text for the whole program until Restaura or another call; name and category stay.
// The old text isn't saved here, as Restaura can get it back from Definicoes or the catalogue.
// Markers in the new text are stored as they are, not filled.
void TListaValidadores::SetMensagem(TValidadorAnalise regra, const QString &mensagem)
{
    ObtemInstancia().m_regras[static_cast<size_t>(regra)].Mensagem = mensagem;
}

// Undoes every SetMensagem at once by loading all rows again, not just the replaced ones.
// Catalogue texts are fetched anew, so they follow what the catalogue returns at that moment.
void TListaValidadores::Restaura()
{
    ObtemInstancia().CarregaRegras();
}

// Walks the text once from left to right and gives each %s the next piece of argumentos, split at
// semicolons. Row 134, "O %s do advogado não pode ser igual ao %s do declarante", with "CPF;CPF"
// becomes "O CPF do advogado não pode ser igual ao CPF do declarante." Surplus arguments are
// ignored, missing ones count as empty, and an argument can't itself contain a semicolon, as there
// is no escape for it.
QString TListaValidadores::PreencheMensagem(const QString &modelo, const QString &argumentos)
{
    // Edits go to a copy, so a stored rule message passed as modelo keeps its markers for the next
    // use.
    QString texto = modelo;
    qsizetype proximo = 0; // start of the next argument; past the end when exhausted
    // size() is read anew on each pass because the text grows and shrinks as markers are replaced.
    // Testing j + 1 keeps the look at the character after % inside the text, and skips the loop
    // for an empty or one-character text.
    for (qsizetype j = 0; j + 1 < texto.size(); ++j) {
        if (texto[j] != QLatin1Char('%') || texto[j + 1] != QLatin1Char('s'))
            continue;
        QString argumento;
        // Equality still yields a piece: with "A;" proximo becomes 2, the length, after the first
        // marker, and the second marker gets the empty piece behind the semicolon.
        if (proximo <= argumentos.size()) {
            const qsizetype fim = argumentos.indexOf(QLatin1Char(';'), proximo);
            // fim is -1 when no semicolon follows, and mid with length -1 takes the rest. For
            // "CPF;CNPJ" the first marker has fim 3 and takes mid(0, 3), "CPF"; the second starts
            // at 4, finds no semicolon and takes "CNPJ".
            argumento = argumentos.mid(proximo, fim < 0 ? -1 : fim - proximo);
            // After the last piece this is one beyond the length, which the test above rejects:
            // for "CPF;CNPJ", of length 8, proximo goes 0, 4, 9.
            proximo = fim < 0 ? argumentos.size() + 1 : fim + 1;
        }
        if (argumento.isEmpty()) {
            // Takes out the marker and the character after it, so that the blanks on both sides
            // don't both remain: "igual ao %s do declarante" becomes "igual ao do declarante". The
            // third character goes whatever it is, so a marker that may stay empty should have a
            // blank behind it. At the end of the text QString::remove just cuts from j.
            texto.remove(j, 3);
            // What followed now starts at j, and the loop's ++j would step over it. With "%s %s"
            // and no arguments the removal at 0 leaves "%s"; j goes to -1 and back to 0, and the
            // second marker is found. This needs the signed qsizetype.
            --j;
        } else {
            texto.replace(j, 2, argumento);
            // Puts j on the last inserted character, so the search goes on behind the argument and
            // a %s inside an argument isn't taken for a marker. In "O %s do" the marker is at 2;
            // "CPF" moves j to 4, and the next look is at 5, the blank.
            j += argumento.size() - 1;
        }
    }
    // Tested after filling, so a dot or question mark brought in by an argument counts too. A
    // question mark anywhere prevents the added dot, not just one at the end. Row 76 already ends
    // with a dot and stays as it is, while row 60 becomes "CPF Inválido." An empty text comes out
    // as a single dot.
    if (!texto.contains(QLatin1Char('?')) && !texto.endsWith(QLatin1Char('.')))
        texto += QLatin1Char('.');
    return texto;
}
