/*
 * Declares the record half of the layout check: an object is given a type, a stated field count, a
 * once-only flag and its fields, then pointed at a line through Linha and asked to validate it.
 * The rules are methods without parameters that return true when the line passes. They read the
 * line through Campo and its surroundings from the shared analysis state, and leave the detail of
 * a failure in inherited members such as Argumentos and ValorLog, which the failure report reads.
 */
#pragma once

#include "layouts/Campo.h"
#include "layouts/Linha.h"
#include "layouts/MarcasLinha.h"
#include "layouts/TiposRegistro.h"

#include <memory>
#include <vector>

// One record type of a layout: its fields, whether it may occur once only,
// and the record rules that check order, nesting, blocks and revenue codes.
// The same object checks every line of its type.
class TRegistro : public TPrimitivo
{
public:
    explicit TRegistro(TTFlagCampo &flagCampo);

    void SetTipo(TTipoRegistro tipo);
    TTipoRegistro GetTipo() const { return m_tipo; }
    void SetQuantidadeCampos(uint8_t quantidade) { m_quantidadeCampos = quantidade; }
    uint8_t GetQuantidadeCampos() const { return m_quantidadeCampos; }
    void SetUnico(bool unico) { m_unico = unico; }
    bool Unico() const { return m_unico; }
    // Takes ownership. The order of the calls fixes the index by which GetCampo finds the field.
    void AdicionaCampo(std::unique_ptr<TCampo> campo) { m_campos.push_back(std::move(campo)); }
    // Counts the field objects added so far, while GetQuantidadeCampos returns the number stated
    // in the layout's record table.
    qsizetype QuantidadeCamposCriados() const { return static_cast<qsizetype>(m_campos.size()); }
    // i must lie between 0 and QuantidadeCamposCriados() - 1.
    TCampo &GetCampo(qsizetype i) { return *m_campos[static_cast<size_t>(i)]; }

    // Checks the current line: fields first, then the record rules.
    bool Valida();
    // Must point to the current line before the rules run; ER_ValoresNaoNulosMensais reads through
    // it directly.
    TLinha *Linha = nullptr;
    QString NomeClasse() const override { return QStringLiteral("TRegistro"); }

protected:
    const TabelaOperacoes &Operacoes() const override;
    static TabelaOperacoes TabelaRegistro();

    // Field n (0-based) of the current line; the identifier in upper case.
    const QString &Campo(qsizetype n) const;
    // Labels count fields from 1 while Campo counts from 0, so the value of Campo(1) goes with "
    // Campo: 2".
    void MarcaCampoLog(const QString &valor, const QString &rotuloCampo);

    bool ER_NumerodeCamposRegistro();
    bool ER_FaseInf();
    bool ER_RegistroAnterior();
    bool ER_RegistroPai();
    bool ER_Fases();
    bool ER_CodigoReceitaExisteAno();
    bool ER_CodigoReceita();
    bool Er_OrdemCodRet();
    bool ER_OrdemFCI();
    bool ER_OrdemProc();
    bool ER_OrdemBenefFci();
    bool ER_OrdemBenefProc();
    bool ER_OrdemBenefDec();
    bool ER_OrdemRemessa();
    bool ER_OrdemValorRemessa();
    bool ER_OrdemOPSE();
    bool ER_OrdemTPSE();
    bool ER_OrdemDTPSE();
    bool ER_Declarante_flag_fc();
    bool ER_Declarante_flag_pse();
    bool ER_Declarante_flag_nao_Residentes();
    bool ER_Declarante_flag_processo();
    bool ER_CodretValores();
    bool ER_CodretValores13();
    bool ER_ValoresNaoNulosMensais();
    bool ER_CodretPF();
    bool ER_CodretPJ();
    bool ER_TamanhoNiAdvogado();
    bool Sempre();
    bool ER_MemoriaRegistro();
    bool ER_JaExisteTitular();
    bool RN_FIMZELM();
    bool RN_Fundo_ou_clube_de_investimento_valido();
    bool RN_FCI_Diferente_Declarante();
    bool RN_Beneficiario_FCI_Diferente_FC();
    bool RN_Socio_ostensivo_valido();
    bool RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida();
    bool RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida();
    bool RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido();
    bool RN_Beneficiario_Pessoa_Fisica_Valido();
    bool RN_Beneficiario_Pessoa_Juridica_Valido();
    bool RN_Beneficiario_Juridico_13_Valido();
    bool RN_Tipo_Evento_Valido();
    bool RN_Registro_Unico();
    bool RN_Registro_Unico_Por_Pai();
    bool RN_Registro_INF_Valido();
    bool RN_Benificiario_INF_nao_duplicado();
    bool RN_Ordem_benificiario_INF_valida();
    bool RN_Olimpiada_valida();
    bool RN_Forma_de_tributacao_valido();
    bool RN_CPF_nao_informado_dependente();
    bool RN_Declarante_PJ();
    bool RN_Valor_apos_encerramento();

private:
    // Shared by the two uniqueness rules; the table passed in decides the scope in which the type
    // may occur once.
    bool LinhaUnicaEm(std::array<uint32_t, QuantidadeTiposRegistro> &tabela);

    // Held by reference, so the flag object must outlive the record.
    TTFlagCampo &m_flagCampo;
    TTipoRegistro m_tipo = TTipoRegistro::RZELM;
    QString m_identificador; // the type's identifier, and its record label
    QString m_rotulo;
    uint8_t m_quantidadeCampos = 0;
    // Read by RN_Registro_Unico alone; the rule per parent applies whatever this says.
    bool m_unico = false;
    std::vector<std::unique_ptr<TCampo>> m_campos;
};
