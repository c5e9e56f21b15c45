/*
 * Lets domain code look up revenue codes without a database. One TCodigosFalsos, filled by the
 * test, is passed by reference to TColecoesFalsas, which hands the same table to the collections
 * of each source it creates, so codes added later are seen there too. The table must outlive them
 * all.
 */
#pragma once

// A declaration and its sources with an in-memory revenue-code table in
// place of the store, for the checks of beneficiary items.

#include "domain/declaracao/CodigoRetencao.h"
#include "domain/declaracao/ColecoesDeclaracao.h"
#include "domain/declaracao/Zelm.h"
#include "domain/declaracao/ZelmAnexo.h"
#include "domain/verificacao/BuscaFundoRaiz.h"

#include <map>
#include <memory>
#include <stdexcept>

// The codes by text; a code asked for is copied whole, its year included,
// as the store's fallback to another year does.
class TCodigosFalsos : public IBuscaCodigoRetencao
{
public:
    bool BuscaCodigo(TCodigoRetencao &codigo) override
    {
        // Only the code's text is the key; the year asked for plays no part. On a miss the
        // caller's object is left as it was.
        const auto achado = m_codigos.find(codigo.GetCodigo());
        if (achado == m_codigos.end())
            return false;
        codigo.CopiaAtributos(achado->second);
        return true;
    }

    // Adds the code or, if the text is already there, sets these five attributes again, the annex
    // going back to "0" unless given. Entries of a std::map do not move, so the returned reference
    // stays good for further changes while other codes are added.
    TCodigoRetencao &Codigo(const QString &texto, const QString &anexo = QStringLiteral("0"))
    {
        TCodigoRetencao &codigo = m_codigos[texto];
        codigo.SetCodigo(texto);
        codigo.SetAno(QStringLiteral("2015"));
        codigo.SetAnexo(anexo);
        codigo.SetPfPjAmbos(QStringLiteral("A"));
        codigo.SetNatDeclarante(QStringLiteral("0123489"));
        return codigo;
    }

private:
    std::map<QString, TCodigoRetencao> m_codigos;
};

class TColecoesFonteFalsas : public IColecoesFonte
{
public:
    explicit TColecoesFonteFalsas(TCodigosFalsos &codigos) : m_codigos(codigos) {}
    // Throws so that a check which unexpectedly reaches for the items stops there instead of
    // working on an empty collection.
    TColecaoZelmItem &Itens() override { throw std::logic_error("sem coleção de itens"); }
    IBuscaCodigoRetencao &CodigosRetencao() override { return m_codigos; }
    void LiberaItens() override {}
    void LiberaCodigosRetencao() override {}

private:
    TCodigosFalsos &m_codigos;
};

class TColecoesFalsas : public IColecoesDeclaracao
{
public:
    explicit TColecoesFalsas(TCodigosFalsos &codigos) : m_codigos(codigos) {}
    std::unique_ptr<IColecoesFonte> CriaColecoesFonte(TZelmAnexo &) override
    {
        return std::make_unique<TColecoesFonteFalsas>(m_codigos);
    }
    TColecaoBeneficiario &Beneficiarios() override { throw std::logic_error("sem beneficiários"); }
    TColecaoAnexo &Anexos() override { throw std::logic_error("sem fontes"); }
    TColecaoComprovante &Comprovantes() override { throw std::logic_error("sem comprovantes"); }
    IColecaoResumo &Resumos() override { throw std::logic_error("sem resumos"); }
    void LiberaAnexos() override {}
    void LiberaColecoes() override {}

private:
    TCodigosFalsos &m_codigos;
};

// A fund, club or process source of the declaration.
class TFonteFalsa : public TZelmAnexo
{
public:
    explicit TFonteFalsa(TZelm &declaracao)
        : TZelmAnexo(std::make_unique<TContribuinte>()), m_declaracao(declaracao)
    {
    }
    // Called here because GetDeclaracao still resolves to this class; by the time the base
    // destructor runs, the override is out of reach.
    ~TFonteFalsa() override { LiberaColecoesFonte(); }
    TZelm &GetDeclaracao() override { return m_declaracao; }
    const TZelm &GetDeclaracao() const override { return m_declaracao; }
    void SetErros(TErros *lista) override { SetListaErros(lista); }

private:
    TZelm &m_declaracao;
};

// Answers a fund's name for the roots it was given.
class TFundosFalsos : public IBuscaFundoRaiz
{
public:
    std::optional<QString> FundoComRaizIgual(const QString &ni) override
    {
        // Compares the first eight characters: with raiz "11222333", every number starting so gets
        // nome. While raiz is empty only an empty number matches.
        return ni.left(8) == raiz ? std::optional(nome) : std::nullopt;
    }
    QString raiz;
    QString nome;
};

inline QString CnpjTeste(const char *base12)
{
    const QString base = QString::fromLatin1(base12);
    return base + TNi::CalculaDigitosCnpj(base);
}

// Takes the nine base digits and appends the check digits, so tests need not work them out:
// "123456789" gives "12345678909".
inline QString CpfTeste(const char *base9)
{
    const QString base = QString::fromLatin1(base9);
    return base + TNi::CalculaDigitosCpf(base);
}
