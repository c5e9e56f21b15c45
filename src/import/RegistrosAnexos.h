#pragma once

#include "import/RegistroTransferObject.h"

// The writers of everything in a file that is neither the declaration nor a
// beneficiary item. Several publish a key in the access object that later
// records refer to: the source, the beneficiary abroad, the operator and
// the holder.

// A writer that stores nothing: the revenue code (kept for the items), the
// heads of the payments-abroad and health-plan blocks, and the closing
// record, whose flush commits.
class TRegistroSemProcedimento : public TRegistroTransferObject
{
public:
    using TRegistroTransferObject::TRegistroTransferObject;
    void PreencheParametros(const TLinhaI &linha) override;
    bool Executa() override;
};

// A fund or club, or a judicial process, as a source. One already in the
// declaration is not stored again: its beneficiaries go to it.
class TRegistroFonte : public TRegistroTransferObject
{
public:
    TRegistroFonte(TDataAccess &dados, TTipoRegistro tipo);
    void PreencheParametros(const TLinhaI &linha) override;
    bool Executa() override;

private:
    TTipoRegistro m_tipo;
    QString m_numero;
    int32_t m_tipoProcesso = 0;
    Procedimento m_fonte{QStringLiteral("INCLUI_ATU_FONTE")};
};

class TRegistroBRPDE : public TRegistroTransferObject
{
public:
    explicit TRegistroBRPDE(TDataAccess &dados);
    void PreencheParametros(const TLinhaI &linha) override;
    bool Executa() override;

private:
    Procedimento m_remessa{QStringLiteral("INCLUI_REMESSA")};
};

class TRegistroVRPDE : public TRegistroTransferObject
{
public:
    explicit TRegistroVRPDE(TDataAccess &dados);
    void PreencheParametros(const TLinhaI &linha) override;
    bool Executa() override;

private:
    Procedimento m_valor{QStringLiteral("INCLUI_VL_REMESSA")};
};

// Each INF line is a group of its own.
class TRegistroInf : public TRegistroTransferObject
{
public:
    explicit TRegistroInf(TDataAccess &dados);
    void PreencheParametros(const TLinhaI &linha) override;
    bool Executa() override;

private:
    Procedimento m_informacao{QStringLiteral("INCLUI_ATU_COMPROV_PF")};
};

// An operator found in the base is not inserted again.
class TRegistroOPSE : public TRegistroTransferObject
{
public:
    explicit TRegistroOPSE(TDataAccess &dados);
    void PreencheParametros(const TLinhaI &linha) override;
    bool Executa() override;

private:
    Procedimento m_operadora{QStringLiteral("INCLUI_PS_OPERADORA")};
    Procedimento m_existe{QStringLiteral("CONSULT_PS_OPERADORA_JA_EXISTE")};
};

class TRegistroTPSE : public TRegistroTransferObject
{
public:
    explicit TRegistroTPSE(TDataAccess &dados);
    void PreencheParametros(const TLinhaI &linha) override;
    bool Executa() override;

private:
    Procedimento m_titular{QStringLiteral("INCLUI_PS_TITULAR")};
};

class TRegistroDTPSE : public TRegistroTransferObject
{
public:
    explicit TRegistroDTPSE(TDataAccess &dados);
    void PreencheParametros(const TLinhaI &linha) override;
    bool Executa() override;

private:
    Procedimento m_dependente{QStringLiteral("INCLUI_PS_DEPENDENTE")};
};

// An RRA item: the RRA record's process and lawyer, its beneficiary and the
// monthly records, in one call.
class TRegistroRraItem : public TRegistroTransferObject
{
public:
    explicit TRegistroRraItem(TDataAccess &dados);
    void PreencheParametros(const TLinhaI &linha) override;
    bool Executa() override;

private:
    void Rra(const TLinhaI &linha);
    void Beneficiario(const TLinhaI &linha);

    Procedimento m_item{QStringLiteral("INCLUI_ATU_RRA_ITEM")};
    int m_acao = 0;
    QString m_tipoRra;
    QString m_processo;
    QString m_advogadoLido;
    QString m_tipoAdvogado;
    QString m_advogado;
    QString m_nomeAdvogado;
};
