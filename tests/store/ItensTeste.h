/*
 * Gives store tests a ready 2015 declaration, saved through the catalogue in a file of its own,
 * with short ways to reach its items and run SQL on that file. The constructor fills in the
 * declaration, installs the collections, stores the declaration and then works out its path. The
 * destructor releases the collections before it clears the factory.
 */
#pragma once

#include "domain/ambiente/PastaPrograma.h"
#include "domain/declaracao/CodigoRetencao.h"
#include "domain/declaracao/ColecoesDeclaracao.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/valores/Ni.h"
#include "store/ColecaoZelm.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"
#include "support/ConteudoBanco.h"

#include <QDir>

#include <map>
#include <memory>

// A declaration in its own file with the item collection of its own part.
class TesteComItens : public TesteComBanco
{
protected:
    TesteComItens()
    {
        // The check digits are calculated from the twelve-digit base, so the number is consistent.
        const QString cnpj =
            QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));
        m_declaracao.GetContribuinte().SetNi(cnpj);
        m_declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("DECLARANTE LTDA"));
        m_declaracao.SetAnoCalendario(QStringLiteral("2015"));
        m_declaracao.SetCodigoNaturezaTolerante(0);
        InstalaColecoesZelm();
        m_catalogo.IncluiDeclaracao(m_declaracao);
        m_arquivo = QDir(m_programa.dados()).filePath(m_declaracao.GetArquivo());
    }
    ~TesteComItens() override
    {
        // Runs while the members still exist, as they are destroyed after this body. Clearing the
        // factory keeps this setup from reaching later tests.
        m_declaracao.LiberaColecoes();
        InstalaFabricaColecoes({});
    }

    TColecaoZelmItem &itens() { return Itens(m_declaracao); }

    // Runs a statement on the declaration's file and commits; the first
    // output, when there is one.
    QVariant executa(const QString &sql, const QVariantList &parametros = {})
    {
        return ExecutaNoArquivo(m_arquivo, sql, parametros);
    }

    // An item of the declarant's own part: income i*100 in month i,
    // deduction kinds 1, 2, 3, 4 and tax withheld 10 in every month.
    std::unique_ptr<TZelmItem> novoItem(const QString &codigo, const QString &base, const QString &nome)
    {
        // The item is not added to the collection: the caller owns it and decides whether to save
        // it. base comes without check digits, which are appended here. Month 3, for example, gets
        // an income of 300.
        auto item = std::make_unique<TZelmItem>(m_declaracao, m_declaracao);
        item->CodigoRetencao().SetCodigo(codigo);
        item->Beneficiario().SetNi(base + TNi::CalculaDigitosNi(base));
        item->Beneficiario().Nome().SetTexto(nome);
        TRendimentosTributaveis &valores = item->Tributaveis();
        for (int mes = 1; mes <= TSerieMensal::Meses; ++mes) {
            valores.GetRendimento(mes).SetValor(Dinheiro::deInteiro(mes * 100));
            valores.GetDeducaoPO(mes).SetValor(Dinheiro::deInteiro(1));
            valores.GetDeducaoPP(mes).SetValor(Dinheiro::deInteiro(2));
            valores.GetDeducaoDP(mes).SetValor(Dinheiro::deInteiro(3));
            valores.GetDeducaoPA(mes).SetValor(Dinheiro::deInteiro(4));
            valores.GetImpostoRetido(mes).SetValor(Dinheiro::deInteiro(10));
        }
        return item;
    }

    QString m_arquivo;
    TColecaoZelm m_catalogo;
    TZelm m_declaracao;
};
