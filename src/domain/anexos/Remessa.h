#pragma once

#include "domain/anexos/ErroRemessa.h"
#include "domain/valores/Contribuinte.h"

#include <optional>
#include <vector>

class IBuscaFundoRaiz;
class IConsultaRemessa;
class TZelm;
struct TLinhaRemessa;

// A beneficiary abroad of the payments-abroad sheet, with the checks of its
// fields. The inherited part holds the Brazilian number (optional, kind by
// length); the name is kept as given, since the sheet's own name rules
// judge it and the taxpayer's name value would clean it first. The same checks serve the editor (one field at
// a time), the declaration walk and the import's rules.
class TkroRemessa : public TContribuinte
{
public:
    // Field numbers of the sheet.
    enum Campo : uint8_t {
        CampoTipoBeneficiario = 0,
        CampoPais = 1,
        CampoPaisCache = 2,
        CampoNif = 3,
        CampoBenefDispensaNif = 4,
        CampoPaisDispensaNif = 5,
        CampoRelacao = 6,
        CampoRelacaoImportacao = 7,
        CampoNi = 8,
        CampoNome = 9,
        CampoComplemento = 10,
        CampoCxPostal = 11,
        CampoNumero = 12,
        CampoCidade = 13,
        CampoLogradouro = 14,
        CampoTelefone = 15,
        CampoBairro = 16,
        CampoEstado = 17,
    };

    TkroRemessa();

    void SetId(int32_t id) { m_id = id; }
    void SetInTipoBeneficiario(const QString &texto) { m_inTipoBeneficiario = texto; }
    void SetNif(const QString &texto) { m_nif = texto; }
    void SetCdPais(const QString &texto) { m_cdPais = texto; }
    void SetInBenefDispensaNif(const QString &texto) { m_inBenefDispensaNif = texto; }
    void SetInPaisDispensaNif(const QString &texto) { m_inPaisDispensaNif = texto; }
    void SetCdRelFonteBeneficiario(const QString &texto) { m_cdRelFonteBeneficiario = texto; }
    void SetLogradouro(const QString &texto) { m_logradouro = texto; }
    void SetNumero(const QString &texto) { m_numero = texto; }
    void SetComplemento(const QString &texto) { m_complemento = texto; }
    void SetBairro(const QString &texto) { m_bairro = texto; }
    void SetCxPostal(const QString &texto) { m_cxPostal = texto; }
    void SetCidade(const QString &texto) { m_cidade = texto; }
    void SetTelefone(const QString &texto) { m_telefone = texto; }
    void SetEstado(const QString &texto) { m_estado = texto; }
    void SetNome(const QString &texto) { m_nome = texto; }
    // A stored row: the number is stored without its check digits.
    void CarregaLinha(const TLinhaRemessa &linha);
    TLinhaRemessa Linha() const;

    int32_t GetId() const { return m_id; }
    const QString &GetInTipoBeneficiario() const { return m_inTipoBeneficiario; }
    const QString &GetNif() const { return m_nif; }
    const QString &GetCdPais() const { return m_cdPais; }
    const QString &GetInBenefDispensaNif() const { return m_inBenefDispensaNif; }
    const QString &GetInPaisDispensaNif() const { return m_inPaisDispensaNif; }
    const QString &GetCdRelFonteBeneficiario() const { return m_cdRelFonteBeneficiario; }
    const QString &GetLogradouro() const { return m_logradouro; }
    const QString &GetNumero() const { return m_numero; }
    const QString &GetComplemento() const { return m_complemento; }
    const QString &GetBairro() const { return m_bairro; }
    const QString &GetCxPostal() const { return m_cxPostal; }
    const QString &GetCidade() const { return m_cidade; }
    const QString &GetTelefone() const { return m_telefone; }
    const QString &GetEstado() const { return m_estado; }
    const QString &GetNome() const { return m_nome; }

    // The declaration the checks of fields 6, 8 and of the payments read,
    // and the lookups they ask; both set before any check. The sources are
    // asked about funds only while the declaration's verification runs.
    void SetZelm(const TZelm *declaracao) { m_zelm = declaracao; }
    const TZelm *Zelm() const { return m_zelm; }
    void SetConsulta(IConsultaRemessa *consulta) { m_consulta = consulta; }
    IConsultaRemessa *Consulta() const { return m_consulta; }
    void SetFundos(IBuscaFundoRaiz *fundos) { m_fundos = fundos; }

    // Checks one field (numbers 4, 5, 7 and above 17 check nothing); the
    // result replaces ErroCampo and the full-check list stays.
    void ValidaCampo(uint8_t campo);
    // Every field in the sheet's order; ErroCampo is empty afterwards.
    void ValidaTodos();
    bool SemErros() const { return !m_erroCampo && m_erros.empty(); }
    const TkroErro *PrimeiroErro() const;
    const std::optional<TkroErro> &ErroCampo() const { return m_erroCampo; }
    const std::vector<TkroErro> &Erros() const { return m_erros; }

    // False at a run of more than three equal non-blank characters (blanks
    // neither count nor break a run), at a "|", or without any letter.
    static bool TextoValido(const QString &texto);
    static bool SemBarraVertical(const QString &texto) { return !texto.contains(u'|'); }
    // At least one digit, and only ASCII letters and digits.
    static bool SomenteLetrasEDigitos(const QString &texto);
    // A NIF as the delivery file writes it (upper case, accents plain,
    // blanks trimmed and single): two beneficiaries of one kind and country
    // whose NIFs read the same there are the same beneficiary.
    static QString NifComoGravado(const QString &nif);
    // Whether two rows are one beneficiary, the line the delivery file
    // writes for each read the same: one kind and country and, with a NIF,
    // the same NIF as written; without a NIF (waived), the same CPF/CNPJ
    // (its base, as stored) and the same name as written. A NIF never meets
    // a row without one.
    static bool MesmoBeneficiario(const TLinhaRemessa &uma, const TLinhaRemessa &outra);

private:
    std::optional<TkroErro> Verifica(uint8_t campo) const;
    std::optional<TkroErro> VerificaPais(bool cache) const;
    std::optional<TkroErro> VerificaNif() const;
    std::optional<TkroErro> VerificaRelacao() const;
    std::optional<TkroErro> VerificaNi() const;
    std::optional<TkroErro> VerificaNome() const;
    std::optional<TkroErro> VerificaTextoLivre(uint8_t campo, const QString &texto, uint16_t codigo,
                                               const QString &palavras) const;

    int32_t m_id = 0;
    QString m_inTipoBeneficiario;
    QString m_complemento;
    QString m_cxPostal;
    QString m_numero;
    QString m_inBenefDispensaNif;
    QString m_inPaisDispensaNif;
    QString m_cdRelFonteBeneficiario;
    QString m_cdPais;
    QString m_nif;
    QString m_cidade;
    QString m_logradouro;
    QString m_telefone;
    QString m_bairro;
    std::optional<TkroErro> m_erroCampo;
    std::vector<TkroErro> m_erros;
    QString m_estado;
    QString m_nome;
    const TZelm *m_zelm = nullptr;
    IConsultaRemessa *m_consulta = nullptr;
    IBuscaFundoRaiz *m_fundos = nullptr;
};
