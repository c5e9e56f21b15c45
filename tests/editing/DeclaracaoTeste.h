#pragma once

#include "domain/declaracao/Zelm.h"
#include "domain/valores/Ni.h"
#include "editing/FolhasDeclaracao.h"
#include "store/Colecao.h"
#include "store/ColecaoZelm.h"
#include "store/ColecoesZelm.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"

#include <QVariant>

#include <memory>

// A declaration made in the test's own catalogue and opened, as the main
// window has it once the start dialog closed.
class TesteDeclaracao : public TesteComBanco
{
protected:
    TesteDeclaracao() { InstalaColecoesZelm(); }
    ~TesteDeclaracao() override
    {
        m_declaracao.reset();
        m_catalogo.reset();
        RestauraFabricasFolhas();
        TColecao::LiberaConexoes();
        InstalaFabricaColecoes({});
    }

    static QString cnpj() { return comDigitos(QStringLiteral("112223330001")); }
    static QString cpf() { return comDigitos(QStringLiteral("123456789")); }
    static QString comDigitos(const QString &base) { return base + TNi::CalculaDigitosNi(base); }

    TZelm &cria(const QString &ni, const QString &ano = QStringLiteral("2015"), int natureza = -1)
    {
        m_declaracao = std::make_unique<TZelm>();
        m_declaracao->GetContribuinte().SetNi(ni);
        m_declaracao->GetContribuinte().Nome().SetTexto(
            ni.size() == 11 ? QStringLiteral("JOSE DA SILVA") : QStringLiteral("EMPRESA TESTE LTDA"));
        m_declaracao->SetAnoCalendarioTolerante(ano);
        m_declaracao->SetCodigoNaturezaTolerante(
            static_cast<uint8_t>(natureza >= 0 ? natureza : (ni.size() == 11 ? 9 : 0)));
        m_declaracao->GetNiEstabelecimento().SetNi(ni);
        catalogo().IncluiDeclaracao(*m_declaracao);
        return *m_declaracao;
    }

    TColecaoZelm &catalogo()
    {
        if (!m_catalogo)
            m_catalogo = std::make_unique<TColecaoZelm>();
        return *m_catalogo;
    }

    // Closes the declaration and the catalogue and lets every connection
    // go, as the main window does before a backup or a restore.
    void fechaTudo()
    {
        m_declaracao.reset();
        m_catalogo.reset();
        TColecao::LiberaConexoes();
    }

    // A statement on the open declaration's database, committed.
    static void executa(const QString &sql, const QVariantList &parametros = {})
    {
        Transacao transacao(*TColecao::ObtemBancoDeclaracao());
        Comando comando(transacao, sql);
        for (int i = 0; i < parametros.size(); ++i)
            comando.defineParametro(i, parametros.at(i));
        comando.executa();
        transacao.confirma();
    }

    std::unique_ptr<TZelm> m_declaracao;

private:
    std::unique_ptr<TColecaoZelm> m_catalogo;
};
