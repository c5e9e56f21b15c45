/*
 * Loads the lookup tables of countries, revenue codes, forms of taxation and income types into one
 * cache for the whole process. Obtem runs Le on its first call and hands out the same object from
 * then on, so the collection passed later plays no part. Le chooses a connection, opens a
 * read-only transaction and runs four queries in turn, storing each row under its code.
 */
#include "store/CachesRemessa.h"

#include "store/Colecao.h"
#include "store/VerificaAnexosLeitura.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"

namespace {

// Shared by Le, which adds one at the start of a read, and Leituras, which reports the count.
int &leituras()
{
    static int quantidade = 0;
    return quantidade;
}

} // namespace

const TCachesRemessa &TCachesRemessa::Obtem(TColecao &colecao)
{
    static TCachesRemessa caches;
    static bool lidas = false;
    if (!lidas) {
        // Set before the read, so the tables are read in a single attempt: should Le throw, the
        // next call returns the cache as it then stands.
        lidas = true;
        caches.Le(colecao);
    }
    return caches;
}

int TCachesRemessa::Leituras()
{
    return leituras();
}

void TCachesRemessa::Le(TColecao &colecao)
{
    ++leituras();
    // Every declaration file is a copy of the template and no version step
    // changes these tables, so the declaration already attached (or the
    // template attached as one by the rule pass of a new declaration) serves.
    // Attaching the template and detaching it again would cost the first
    // check of a session more than the whole read.
    Conexao *modelo = TColecao::ObtemBancoDeclaracao();
    // Owns the template connection when one has to be created. Declared before the transaction, it
    // is destroyed after it, so the transaction never outlives its connection.
    std::unique_ptr<Conexao> propria;
    // A pointer is not enough: the declaration connection may exist and still be closed.
    if (modelo == nullptr || !modelo->conectada()) {
        propria = TColecao::CriaConexaoModelo();
        modelo = propria.get();
    }
    Transacao transacao(*modelo, Transacao::Tipo::SomenteLeitura);
    const auto texto = [](const Consulta &consulta, const char *coluna) {
        return consulta.campo(QLatin1String(coluna)).texto();
    };
    const auto inteiro = [](const Consulta &consulta, const char *coluna) {
        return consulta.campo(QLatin1String(coluna)).inteiro();
    };
    {
        TLeituraConsulta<int32_t> leitura(
            colecao, transacao, QStringLiteral("SELECT * FROM CONSULT_TODOS_PAISES"), {},
            [&](const Consulta &consulta, int32_t &pais) { pais = inteiro(consulta, "TPAI_CD"); });
        // One variable serves all the rows, and the set keeps a repeated code once.
        for (int32_t pais = 0; leitura.Proxima(pais);)
            paises.insert(pais);
    }
    {
        // The reader fills one object per row, so the key travels beside the line that will be
        // stored under it.
        struct TCodigo
        {
            QString codigo;
            TLinhaCodigoRemessa linha;
        };
        TLeituraConsulta<TCodigo> leitura(
            colecao, transacao, QStringLiteral("SELECT * FROM CONSULT_TODOS_TCRR ORDER BY TCRR_CD_RETENCAO"),
            {}, [&](const Consulta &consulta, TCodigo &codigo) {
                // Every member is assigned for each row, because the object is reused and a
                // skipped one would keep the previous row's text.
                codigo.codigo = texto(consulta, "TCRR_CD_RETENCAO");
                codigo.linha.descricao = texto(consulta, "TCRR_DESCRICAO");
                codigo.linha.naturezasValidas = texto(consulta, "TCRR_NATUREZAS_VALIDAS");
                codigo.linha.tpBeneficiario = texto(consulta, "TCRR_TP_BENEFICIARIO");
                codigo.linha.inFundoClube = texto(consulta, "TCRR_IN_FUNDO_CLUBE");
            });
        // A repeated code would replace the earlier line, so the last row wins. The hash does not
        // keep the query's order; callers look up by code.
        for (TCodigo codigo; leitura.Proxima(codigo);)
            codigos.insert(codigo.codigo, codigo.linha);
    }
    {
        struct TForma
        {
            int32_t codigo = 0;
            TLinhaFormaTributacao linha;
        };
        TLeituraConsulta<TForma> leitura(
            colecao, transacao,
            QStringLiteral("SELECT * FROM CONSULT_TODOS_TFOT ORDER BY TFOT_CD_FORMA_TRIBUTACAO"), {},
            [&](const Consulta &consulta, TForma &forma) {
                // The form's code becomes the key, and only the two indicator columns are kept
                // from the rest of the row.
                forma.codigo = inteiro(consulta, "TFOT_CD_FORMA_TRIBUTACAO");
                forma.linha.inZero = texto(consulta, "TFOT_IN_ZERO");
                forma.linha.inNaoZero = texto(consulta, "TFOT_IN_NAO_ZERO");
            });
        for (TForma forma; leitura.Proxima(forma);)
            formas.insert(forma.codigo, forma.linha);
    }
    {
        // Only the code is kept, enough to tell whether an income type exists.
        TLeituraConsulta<int32_t> leitura(colecao, transacao,
                                          QStringLiteral("SELECT * FROM TB_TIPO_RENDIMENTO"), {},
                                          [&](const Consulta &consulta, int32_t &tipo) {
                                              tipo = inteiro(consulta, "TTIR_CD_TIPO_RENDIMENTO");
                                          });
        for (int32_t tipo = 0; leitura.Proxima(tipo);)
            tiposRendimento.insert(tipo);
    }
}
