#pragma once

#include "domain/CodigoRetencao.h"
#include "domain/ColecoesDeclaracao.h"
#include "domain/Ni.h"
#include "domain/PastaPrograma.h"
#include "domain/Zelm.h"
#include "domain/ZelmItem.h"
#include "store/ColecaoZelm.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "store/fb/Comando.h"
#include "store/fb/Conexao.h"
#include "store/fb/Transacao.h"
#include "support/BancoTeste.h"

#include <QDir>

#include <map>
#include <memory>

// Revenue codes read from the declaration's own CODRET, once per code.
class CodigosDoBanco : public IBuscaCodigoRetencao
{
public:
    // The declaration's file is known once the declaration was included.
    explicit CodigosDoBanco(const TZelm &declaracao) : m_declaracao(declaracao) {}

    bool BuscaCodigo(TCodigoRetencao &codigo) override
    {
        if (!m_conexao.conectada())
            m_conexao.conecta(QDir(PastaPrograma::dados()).filePath(m_declaracao.GetArquivo()),
                              credenciaisTeste());
        const QString chave = codigo.GetAno() + codigo.GetAnexo() + codigo.GetCodigo();
        auto achado = m_linhas.find(chave);
        if (achado == m_linhas.end()) {
            Comando consulta(m_transacao, QStringLiteral("SELECT * FROM CODRET WHERE ANO = ? AND ANEXO = ? "
                                                         "AND COD_RETENCAO = ?"));
            consulta.defineParametro(0, codigo.GetAno());
            consulta.defineParametro(1, codigo.GetAnexo());
            consulta.defineParametro(2, codigo.GetCodigo());
            consulta.abre();
            if (!consulta.proximo())
                return false;
            TLinhaCodRet linha;
            linha.CodRetencao = consulta.campo(QStringLiteral("COD_RETENCAO")).texto();
            linha.Ano = consulta.campo(QStringLiteral("ANO")).texto();
            linha.Anexo = consulta.campo(QStringLiteral("ANEXO")).texto();
            linha.Resumo = consulta.campo(QStringLiteral("RESUMO")).texto();
            linha.PfPjAmbos = consulta.campo(QStringLiteral("PF_PJ_AMBOS")).texto();
            linha.Regime = consulta.campo(QStringLiteral("REGIME")).texto();
            linha.Comprovante = consulta.campo(QStringLiteral("COMPROVANTE")).texto();
            linha.Deducao = consulta.campo(QStringLiteral("DEDUCAO")).texto();
            linha.RendimentosIsentos = consulta.campo(QStringLiteral("RENDIMENTOS_ISENTOS")).texto();
            linha.In4 = consulta.campo(QStringLiteral("IN4")).texto();
            linha.SubJudice = consulta.campo(QStringLiteral("SUBJUDICE")).texto();
            linha.NatDeclarante = consulta.campo(QStringLiteral("NAT_DECLARANTE")).texto();
            linha.DecimoTerceiro = consulta.campo(QStringLiteral("DECIMO_TERCEIRO")).texto();
            consulta.fecha();
            achado = m_linhas.emplace(chave, linha).first;
        }
        const QString anexo = codigo.GetAnexo();
        codigo.CarregaLinha(achado->second, 0);
        codigo.SetAnexo(anexo);
        return true;
    }

private:
    const TZelm &m_declaracao;
    Conexao m_conexao;
    Transacao m_transacao{m_conexao};
    std::map<QString, TLinhaCodRet> m_linhas;
};

// The store's bundle, with the revenue codes read from the database.
class ColecoesComCodigos : public TColecoesZelm
{
public:
    explicit ColecoesComCodigos(TZelm &declaracao)
        : TColecoesZelm(declaracao), m_declaracao(declaracao), m_codigos(declaracao)
    {
    }

    std::unique_ptr<IColecoesFonte> CriaColecoesFonte(TZelmAnexo &fonte) override
    {
        return std::make_unique<Fonte>(*this, fonte);
    }

private:
    class Fonte : public IColecoesFonte
    {
    public:
        Fonte(ColecoesComCodigos &colecoes, TZelmAnexo &fonte) : m_colecoes(colecoes), m_fonte(fonte) {}
        TColecaoZelmItem &Itens() override
        {
            if (!m_itens)
                m_itens = std::make_unique<TColecaoZelmItem>(
                    m_colecoes.m_declaracao, m_fonte, m_colecoes.TransacaoColecoes(),
                    [this](TResumo &resumo) { m_colecoes.Resumos().SalvaResumo(resumo); });
            return *m_itens;
        }
        IBuscaCodigoRetencao &CodigosRetencao() override { return m_colecoes.m_codigos; }
        void LiberaItens() override { m_itens.reset(); }
        void LiberaCodigosRetencao() override {}

    private:
        ColecoesComCodigos &m_colecoes;
        TZelmAnexo &m_fonte;
        std::unique_ptr<TColecaoZelmItem> m_itens;
    };

    TZelm &m_declaracao;
    CodigosDoBanco m_codigos;
};

// A declaration in its own file with the item collection of its own part.
class TesteComItens : public TesteComBanco
{
protected:
    TesteComItens()
    {
        const QString cnpj =
            QStringLiteral("112223330001") + TNi::CalculaDigitosCnpj(QStringLiteral("112223330001"));
        m_declaracao.GetContribuinte().SetNi(cnpj);
        m_declaracao.GetContribuinte().Nome().SetTexto(QStringLiteral("DECLARANTE LTDA"));
        m_declaracao.SetAnoCalendario(QStringLiteral("2015"));
        m_declaracao.SetCodigoNaturezaTolerante(0);
        InstalaFabricaColecoes(
            [](TZelm &declaracao) { return std::make_unique<ColecoesComCodigos>(declaracao); });
        m_catalogo.IncluiDeclaracao(m_declaracao);
        m_arquivo = QDir(m_programa.dados()).filePath(m_declaracao.GetArquivo());
    }
    ~TesteComItens() override
    {
        m_declaracao.LiberaColecoes();
        InstalaFabricaColecoes({});
    }

    TColecaoZelmItem &itens() { return Itens(m_declaracao); }

    // An item of the declarant's own part: income i*100 in month i,
    // deduction kinds 1, 2, 3, 4 and tax withheld 10 in every month.
    std::unique_ptr<TZelmItem> novoItem(const QString &codigo, const QString &base, const QString &nome)
    {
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
