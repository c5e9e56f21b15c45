#include "domain/declaracao/AnexoFC.h"
#include "store/ColecaoAnexo.h"
#include "store/ItensTeste.h"
#include "support/ConteudoBanco.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// A window that outlives the declaration it shows (the main window closing
// with the declaration open) holds a fund whose item collection works in
// the declaration's transaction.
class ColecoesZelmTest : public TesteComItens
{
protected:
    std::unique_ptr<TZelm> outraDeclaracao()
    {
        auto declaracao = std::make_unique<TZelm>();
        m_declaracao.CopiaPara(*declaracao);
        declaracao->SetArquivo(m_declaracao.GetArquivo());
        return declaracao;
    }

    int contaItens()
    {
        return LinhasArquivo(m_arquivo, QStringLiteral("SELECT COUNT(*) FROM ZELM_ITENS"))
            .value(0)
            .value(0)
            .toInt();
    }
};

// The declaration's transaction goes with it: the fund's collection commits
// what it holds before, and makes nothing after.
TEST_F(ColecoesZelmTest, FonteQueSobreviveADeclaracaoGravaAntesDeSuaTransacaoIr)
{
    auto declaracao = outraDeclaracao();
    auto fundo = std::make_unique<TAnexoFC>(*declaracao, TAnexoFC::TipoFundo);
    const QString cnpj =
        QStringLiteral("223334440001") + TNi::CalculaDigitosCnpj(QStringLiteral("223334440001"));
    fundo->Declarante().SetNi(cnpj);
    fundo->Declarante().Nome().SetTexto(QStringLiteral("FUNDO ALFA"));
    declaracao->GetAnexos().SalvaAnexo(*fundo);

    // Bulk work: nothing is committed until the collection goes.
    {
        TColecaoZelmItem &itens = fundo->GetItens();
        itens.SetModoInterativo(false);
        TZelmItem item(*declaracao, *fundo);
        item.SetTipoFonte(QStringLiteral("1"));
        item.CodigoRetencao().SetCodigo(QStringLiteral("3426"));
        item.Beneficiario().SetNi(QStringLiteral("111222333") +
                                  TNi::CalculaDigitosNi(QStringLiteral("111222333")));
        item.Beneficiario().Nome().SetTexto(QStringLiteral("ANA"));
        item.Tributaveis().GetRendimento(1).SetValor(Dinheiro::deInteiro(100));
        ASSERT_EQ(itens.SalvaItem(item), 1);
    }
    ASSERT_EQ(contaItens(), 0);

    declaracao.reset();
    EXPECT_EQ(contaItens(), 1);
    EXPECT_THROW(fundo->GetItens(), std::logic_error);
    fundo.reset();
    EXPECT_EQ(contaItens(), 1);
}
} // namespace
