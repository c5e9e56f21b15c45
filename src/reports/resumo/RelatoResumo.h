#pragma once

#include "domain/valores/Dinheiro.h"
#include "shell/impressao/ProtocoloRelatorio.h"
#include "store/fb/Transacao.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class TBanda;
class TColecaoZelm;
class TControle;
class TZelm;

// "FoRelatoResumo": one declaration in short on A4 portrait: the declarant,
// the beneficiaries per kind of source, the revenue codes, the declarant's
// own yearly totals, then the funds, one block per kind of court, one per
// kind of accumulated income, the payments abroad by kind of beneficiary
// and the collective health plans. Every amount is a yearly sum.
class TFoRelatoResumo : public TFormRelatorio
{
public:
    explicit TFoRelatoResumo(const TZelm &declaracao);
    ~TFoRelatoResumo() override;

    // The codes of the items and of the payments abroad, with "1889" when
    // there is accumulated income: distinct, in text order, each followed
    // by a blank.
    static QString TextoCodigos(QStringList codigos, bool comRra);

private:
    struct TLinhaValor
    {
        const char *chave;
        const char *titulo;
    };
    struct TSecao
    {
        const char *titulo;
        std::vector<TLinhaValor> linhas;
    };
    // The texts of a block's value labels, by key.
    struct TBloco
    {
        QHash<QString, QString> textos;
    };

    void CriaBandas();
    void CriaCabecalho();
    void CriaTitulo();
    void CriaQuantidades(TBanda &pai);
    void CriaValores(TBanda &pai);
    double CriaSecao(TBanda &banda, double x, double y, double largura, const TSecao &secao);
    void CriaBlocos();
    void CriaRodape();
    void Texto(const QString &chave, const QString &texto);

    void AntesGerar();
    void LeQuantidades();
    void LeCodigos();
    void LeValores();
    void LeFundos();
    void LeProcessos();
    void LeRra();
    void LeRemessas();
    void LePlanos();
    bool ProximoBloco(std::vector<TBloco> &blocos, size_t &indice, TBanda &banda);

    const TZelm &m_declaracao;
    bool m_cnpj;
    Transacao m_transacao;
    QHash<QString, TControle *> m_controles;

    std::vector<TBloco> m_fundos;
    std::vector<TBloco> m_processos;
    std::vector<TBloco> m_rra;
    std::vector<TBloco> m_remessas;
    std::vector<TBloco> m_planos;
    size_t m_fundo = 0;
    size_t m_processo = 0;
    size_t m_rraAtual = 0;
    size_t m_remessa = 0;
    size_t m_plano = 0;
    bool m_temRra = false;
};

// The run routine: the summary of the declaration given, previewed or
// printed.
void ImprimeResumoDeclaracao(const TZelm &declaracao, TColecaoZelm &catalogo, bool visualizar);
