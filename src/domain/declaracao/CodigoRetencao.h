#pragma once

#include <QString>

#include <cstdint>

// One row of the revenue-code table as the database gives it, every column
// as text.
struct TLinhaCodRet
{
    QString CodRetencao;
    QString Ano;
    QString Anexo;
    QString Resumo;
    QString PfPjAmbos;
    QString Regime;
    QString Comprovante;
    QString Deducao;
    QString RendimentosIsentos;
    QString In4;
    QString SubJudice;
    QString NatDeclarante;
    QString DecimoTerceiro;
};

// What a revenue code admits: who may receive under it, which deductions and
// exempt amounts, the 13th month, suspended taxation, which court.
class TCodigoRetencao
{
public:
    // Courts of the codes of income from court decisions.
    enum TipoJustica : uint8_t {
        NenhumaJustica = 0,
        JusticaFederal = 1,
        JusticaTrabalho = 2,
        JusticaEstadual = 3
    };

    // Fills the record from a table row. Some exempt kinds also depend on the
    // declarant's nature (0 to 9).
    void CarregaLinha(const TLinhaCodRet &linha, uint8_t naturezaDeclarante);
    void CopiaAtributos(const TCodigoRetencao &outro) { *this = outro; }
    // Empties the texts and clears every flag; Anexo and TipoJustica stay.
    void Limpa();
    // False when the other admits an amount kind that this one does not:
    // moving an item to this code would lose those amounts.
    bool ContemAtributosDe(const TCodigoRetencao &outro) const;

    const QString &GetCodigo() const { return m_codigo; }
    void SetCodigo(const QString &codigo) { m_codigo = codigo; }
    const QString &GetAno() const { return m_ano; }
    void SetAno(const QString &ano) { m_ano = ano; }
    // "F" persons only, "J" companies only, "A" both.
    const QString &GetPfPjAmbos() const { return m_pfPjAmbos; }
    void SetPfPjAmbos(const QString &pfPjAmbos) { m_pfPjAmbos = pfPjAmbos; }
    const QString &GetResumo() const { return m_resumo; }
    void SetResumo(const QString &resumo) { m_resumo = resumo; }
    const QString &GetRegime() const { return m_regime; }
    void SetRegime(const QString &regime) { m_regime = regime; }
    const QString &GetComprovante() const { return m_comprovante; }
    void SetComprovante(const QString &comprovante) { m_comprovante = comprovante; }
    // "0" the declarant's own items, "1" funds and clubs, "2" judicial processes.
    const QString &GetAnexo() const { return m_anexo; }
    void SetAnexo(const QString &anexo) { m_anexo = anexo; }

    bool GetDeducao() const { return m_deducao; }
    void SetDeducao(bool valor) { m_deducao = valor; }
    bool GetDeducaoPO() const { return m_deducaoPO; }
    void SetDeducaoPO(bool valor) { m_deducaoPO = valor; }
    bool GetDeducaoPP() const { return m_deducaoPP; }
    void SetDeducaoPP(bool valor) { m_deducaoPP = valor; }
    bool GetDeducaoDP() const { return m_deducaoDP; }
    void SetDeducaoDP(bool valor) { m_deducaoDP = valor; }
    bool GetDeducaoPA() const { return m_deducaoPA; }
    void SetDeducaoPA(bool valor) { m_deducaoPA = valor; }

    bool GetIsentoParcela65() const { return m_isentoParcela65; }
    void SetIsentoParcela65(bool valor) { m_isentoParcela65 = valor; }
    bool GetIsentoDiarias() const { return m_isentoDiarias; }
    void SetIsentoDiarias(bool valor) { m_isentoDiarias = valor; }
    bool GetIsentoBolsaMedico() const { return m_isentoBolsaMedico; }
    void SetIsentoBolsaMedico(bool valor) { m_isentoBolsaMedico = valor; }
    bool GetIsentoIndenizacao() const { return m_isentoIndenizacao; }
    void SetIsentoIndenizacao(bool valor) { m_isentoIndenizacao = valor; }
    bool GetIsentoAbono() const { return m_isentoAbono; }
    void SetIsentoAbono(bool valor) { m_isentoAbono = valor; }
    bool GetIsentoVoluntarioCopa() const { return m_isentoVoluntarioCopa; }
    void SetIsentoVoluntarioCopa(bool valor) { m_isentoVoluntarioCopa = valor; }
    bool GetIsentoContribuicoes8995() const { return m_isentoContribuicoes8995; }
    void SetIsentoContribuicoes8995(bool valor) { m_isentoContribuicoes8995 = valor; }
    bool GetIsentoOutros() const { return m_isentoOutros; }
    void SetIsentoOutros(bool valor) { m_isentoOutros = valor; }
    bool GetIsentoMolestia() const { return m_isentoMolestia; }
    void SetIsentoMolestia(bool valor) { m_isentoMolestia = valor; }
    bool GetIsentoLucros() const { return m_isentoLucros; }
    void SetIsentoLucros(bool valor) { m_isentoLucros = valor; }

    bool GetIn4() const { return m_in4; }
    void SetIn4(bool valor) { m_in4 = valor; }
    bool GetSubJudice() const { return m_subJudice; }
    void SetSubJudice(bool valor) { m_subJudice = valor; }
    // Any exempt kind but the serious-illness one.
    bool GetTemIsentos() const { return m_temIsentos; }
    void SetTemIsentos(bool valor) { m_temIsentos = valor; }
    // The declarant natures the code is allowed for, as a string of digits.
    const QString &GetNatDeclarante() const { return m_natDeclarante; }
    void SetNatDeclarante(const QString &natDeclarante) { m_natDeclarante = natDeclarante; }
    TipoJustica GetTipoJustica() const { return m_tipoJustica; }
    void SetTipoJustica(TipoJustica tipo) { m_tipoJustica = tipo; }
    bool GetDecimoTerceiro() const { return m_decimoTerceiro; }
    void SetDecimoTerceiro(bool valor) { m_decimoTerceiro = valor; }

private:
    QString m_codigo;
    QString m_ano;
    QString m_pfPjAmbos;
    QString m_resumo;
    QString m_regime;
    QString m_comprovante;
    QString m_anexo;
    bool m_deducao = false;
    bool m_deducaoPO = false;
    bool m_deducaoPP = false;
    bool m_deducaoDP = false;
    bool m_deducaoPA = false;
    bool m_isentoParcela65 = false;
    bool m_isentoDiarias = false;
    bool m_isentoBolsaMedico = false;
    bool m_isentoIndenizacao = false;
    bool m_isentoAbono = false;
    bool m_isentoVoluntarioCopa = false;
    bool m_isentoContribuicoes8995 = false;
    bool m_isentoOutros = false;
    bool m_isentoMolestia = false;
    bool m_isentoLucros = false;
    bool m_in4 = false;
    bool m_subJudice = false;
    bool m_temIsentos = false;
    QString m_natDeclarante;
    TipoJustica m_tipoJustica = NenhumaJustica;
    bool m_decimoTerceiro = false;
};

// A one-character flag column read as a Boolean: "S", "T" or "Y" in either
// case is true, anything else (empty included) false.
bool LeColunaBooleana(const QString &coluna);
