#pragma once

#include "domain/verificacao/VerificaAnexos.h"
#include "store/Colecao.h"
#include "store/Consulta.h"

#include <QVariantList>

#include <functional>

// The rows of one forward-only query, each handed to a loader. The query
// opens under its collection's failure policy; a collection that could not
// open it reads as empty.
template <typename Linha> class TLeituraConsulta : public ILeituraAnexo<Linha>
{
public:
    using Carga = std::function<void(const Consulta &consulta, Linha &linha)>;

    TLeituraConsulta(TColecao &colecao, Transacao &transacao, const QString &sql,
                     const QVariantList &parametros, Carga carga)
        : m_carga(std::move(carga))
    {
        m_consulta.defineTransacao(&transacao);
        m_consulta.defineSql(sql);
        for (int i = 0; i < parametros.size(); ++i)
            m_consulta.defineParametro(i, parametros.at(i));
        m_aberta = colecao.AbreDataSet(m_consulta) && m_consulta.ativa();
    }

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
    Consulta m_consulta{Consulta::Direcao::Unidirecional};
    Carga m_carga;
    bool m_aberta = false;
    bool m_primeira = true;
};

// Rows of the payments-abroad views as the walk and the data-access
// objects read them; amounts in their shortest text.
void LeLinhaRemessa(const Consulta &consulta, TLinhaRemessa &linha);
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
