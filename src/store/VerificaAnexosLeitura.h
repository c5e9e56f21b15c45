#pragma once

#include "domain/verificacao/VerificaAnexos.h"
#include "store/Colecao.h"
#include "store/Consulta.h"

#include <QVariantList>

#include <functional>
#include <memory>

// The rows of one forward-only query, each handed to a loader. The query
// opens under its collection's failure policy; a collection that could not
// open it reads as empty. A query read once for each parent row is kept by
// its owner and lent to each reading, so that it is prepared only once.
template <typename Linha> class TLeituraConsulta : public ILeituraAnexo<Linha>
{
public:
    using Carga = std::function<void(const Consulta &consulta, Linha &linha)>;

    TLeituraConsulta(TColecao &colecao, Transacao &transacao, const QString &sql,
                     const QVariantList &parametros, Carga carga)
        : m_propria(std::make_unique<Consulta>(Consulta::Direcao::Unidirecional)), m_consulta(*m_propria),
          m_carga(std::move(carga))
    {
        m_consulta.defineTransacao(&transacao);
        m_consulta.defineSql(sql);
        Abre(colecao, parametros);
    }

    // Over a unidirectional query of the caller's, its transaction and text
    // already set; the reading closes it when done.
    TLeituraConsulta(TColecao &colecao, Consulta &emprestada, const QVariantList &parametros, Carga carga)
        : m_consulta(emprestada), m_carga(std::move(carga))
    {
        Abre(colecao, parametros);
    }

    ~TLeituraConsulta() override
    {
        if (!m_propria)
            m_consulta.fecha();
    }

    TLeituraConsulta(const TLeituraConsulta &) = delete;
    TLeituraConsulta &operator=(const TLeituraConsulta &) = delete;

    bool Proxima(Linha &linha) override
    {
        if (!m_aberta)
            return false;
        if (m_primeira)
            m_primeira = false;
        else
            m_consulta.proximo();
        if (m_consulta.eof())
            return false;
        m_carga(m_consulta, linha);
        return true;
    }

private:
    void Abre(TColecao &colecao, const QVariantList &parametros)
    {
        m_consulta.limpaParametros();
        for (int i = 0; i < parametros.size(); ++i)
            m_consulta.defineParametro(i, parametros.at(i));
        m_aberta = colecao.AbreDataSet(m_consulta) && m_consulta.ativa();
    }

    std::unique_ptr<Consulta> m_propria;
    Consulta &m_consulta;
    Carga m_carga;
    bool m_aberta = false;
    bool m_primeira = true;
};

// Rows of the payments-abroad views as the walk and the data-access
// objects read them; amounts in their shortest text. The payments are read
// from SqlValoresRemessa, one beneficiary's (its key the parameter) by date.
void LeLinhaRemessa(const Consulta &consulta, TLinhaRemessa &linha);
const QString &SqlValoresRemessa();
void LeLinhaValorRemessa(const Consulta &consulta, TLinhaValorRemessa &linha);

// The first column of a one-row query as a whole number; 0 without a row.
inline int32_t ContaLinhas(TColecao &colecao, Transacao &transacao, const QString &sql,
                           const QVariantList &parametros = {})
{
    Consulta consulta(Consulta::Direcao::Unidirecional);
    consulta.defineTransacao(&transacao);
    consulta.defineSql(sql);
    for (int i = 0; i < parametros.size(); ++i)
        consulta.defineParametro(i, parametros.at(i));
    if (!colecao.AbreDataSet(consulta) || !consulta.ativa() || consulta.eof())
        return 0;
    return consulta.campo(0).inteiro();
}
