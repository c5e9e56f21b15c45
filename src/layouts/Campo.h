#pragma once

#include "layouts/Regras.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

// One field of one record type of a layout: its attributes, the five
// default rules and the field rules the layout tables attach by name.
class TCampo : public TPrimitivo
{
public:
    enum TFormato : uint8_t { Texto = 0, Digitos = 1, Data = 2, Livre = 255 };

    TCampo(const QString &nome, uint8_t formato, bool tamanhoVariavel, uint16_t tamanho,
           const QString &valoresPermitidos, bool permiteBranco, uint8_t classe,
           std::initializer_list<const char *> regras = {});

    // Checks Valor; the record sets RotuloRegistro and Numero first.
    bool Valida();
    bool EClasse2() const { return m_classe == 2; }
    QString NomeClasse() const override { return QStringLiteral("TCampo"); }

    const QString &Nome() const { return m_nome; }
    uint16_t Tamanho() const { return m_tamanho; }
    QString Numero;
    uint16_t ComprimentoAtual = 0;
    int32_t Excesso = 0;

protected:
    const TabelaOperacoes &Operacoes() const override;
    static TabelaOperacoes TabelaCampo();

    bool ER_TamanhoMaximo();
    bool ER_Obrigatorio();
    bool ER_ConteudoObrigatorio();
    bool ER_Formato();
    bool ER_Preenchimento();
    bool ER_OrdemBenefDec();
    bool RN_Nome_AdvogadoValido();
    bool RN_CNPJ_AdvogadoValido();
    bool RN_CPF_AdvogadoValido();
    bool ER_CPF_CNPJ_Advogado_TamanhoValido();
    bool RN_Tamanho_Nome_advogado();
    bool ER_NI_Nome_Obrigatorio();
    bool RN_Declarante_PJ_Beneficiario_PJ_Valida();
    bool RN_Dependente_Igual_Titular_Plano();
    bool RN_Tipo_de_Rendimento_valido260();
    bool ER_Data_do_Laudo_indevido();
    bool ER_Tipo_BRPDE();
    bool RN_CPF_CNPJ_remessa_valido();
    bool RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida();
    bool RN_Fonte_Pagadora_valida();
    bool RN_Tipo_de_Rendimento_valido();
    bool RN_Tipo_de_Rendimento_Valido_Para_Codigo();

private:
    uint16_t VerificaTipoRendimento();

    QString m_nome;
    QString m_numeroDoRotulo; // the Numero RotuloCampo was made with
    uint8_t m_formato;
    bool m_tamanhoVariavel;
    uint16_t m_tamanho;
    QString m_valoresPermitidos;
    bool m_permiteBranco;
    uint8_t m_classe;
};

// The order key of a beneficiary of the declarant: "F" for an 11-character
// number, else "J", then the number padded with "0" to 14.
QString ChaveBeneficiarioDeclarante(const QString &ni);
