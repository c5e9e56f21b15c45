#pragma once

#include "domain/valores/Dinheiro.h"
#include "shell/impressao/ProtocoloRelatorio.h"
#include "store/fb/Transacao.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <memory>

class Comando;
class TAnexoFC;
class TBanda;
class TColecaoZelm;
class TColecaoZelmItem;
class TControle;
class TZelm;
class TZelmItem;

// The 26 figures of one beneficiary or of one code, in print order.
using TFigurasCodigo = std::array<Dinheiro, 26>;

// "FoRelatoBenefPorCodigo2010": the amounts of every revenue code of a
// declaration summed per code: the declarant's own items, each fund or
// process on pages of its own, the accumulated income by kind and the
// payments abroad by code. Analytic mode prints each beneficiary before
// its code's totals; synthetic mode the code headers and totals only.
class TFoRelatoBenefPorCodigo2010 : public TFormRelatorio
{
public:
    TFoRelatoBenefPorCodigo2010(TZelm &declaracao, bool analitico);
    ~TFoRelatoBenefPorCodigo2010() override;

    bool SemDados() const override { return m_semDados; }
    // The walk's progress over the declaration's beneficiaries, 0 to 100.
    int Progresso() const { return m_progresso; }

    // An item's figures: yearly ones are months 1 to 12 plus the 13th.
    static TFigurasCodigo FigurasItem(const TZelmItem &item);

private:
    enum class TSecao { Declarante, Fonte, Rra, Remessa };
    enum class TRegistro { Item, Rra, Remessa };

    struct TFonteImpressao
    {
        int chave = 0;
        bool processo = false;
        QString ni;
        QString nome;
        QString tipoAdvogado;
        QString niAdvogado;
        QString nomeAdvogado;
    };

    // The record the walk answered last.
    struct TAtual
    {
        TRegistro tipo = TRegistro::Item;
        QString secao;
        QString grupo;
        TSecao tipoSecao = TSecao::Declarante;
        QString codigo;
        QString descricao;
        QString beneficiario;
        TFigurasCodigo figuras{};
        QString descricaoOutros;
        // RRA line: kind, process, lawyer, nature, months, count.
        QString tipoRra;
        QString processo;
        QString tipoAdvogado;
        QString niAdvogado;
        QString nomeAdvogado;
        QString natureza;
        std::array<Dinheiro, 8> rra{};
        int quantidade = 0;
        // Remittance code sums, from the query.
        Dinheiro somaRendimento;
        Dinheiro somaRetido;
    };

    // The group being printed.
    struct TGrupo
    {
        TSecao secao = TSecao::Declarante;
        QString codigo;
        QString descricao;
        TFigurasCodigo totais{};
        std::array<Dinheiro, 8> rra{};
        int quantidade = 0;
    };

    void CarregaTabelas();
    bool ContaDados();

    void CriaBandas();
    void CriaCabecalho();
    void CriaSecao(TBanda &banda);
    void CriaDetalhe();
    void CriaTotais();
    void CriaRodape();

    void AntesGerar();
    bool PrecisaDados();
    bool PassoItem(TColecaoZelmItem &colecao, bool &iniciada, TSecao secao, const QString &chaveSecao);
    bool ProximaFonte();
    bool PassoRra();
    bool PassoRemessa();
    void AtualizaProgresso();

    void MostraSecao(TBanda &banda);
    void AntesSecao(bool &imprime);
    void AntesCabecalhoGrupo();
    void AntesDetalhe(TBanda &banda, bool &imprime);
    void AntesTotais(bool &imprime);
    void MostraIsentos(TBanda &banda, const TFigurasCodigo &figuras, const QString &codigo,
                       const QString &descricao);
    bool CodigoRemessa(const QString &codigo) const { return m_codigosRemessa.contains(codigo); }
    bool SemDeducoes(const QString &codigo) const;

    TZelm &m_declaracao;
    bool m_analitico;
    bool m_semDados = false;
    Transacao m_transacao;
    QSet<QString> m_codigosRemessa;
    QHash<QString, QString> m_pfPjAmbos;
    int m_baseProgresso = 0;
    int m_pedidos = 0;
    int m_progresso = 0;

    // Walk.
    std::unique_ptr<TColecaoZelmItem> m_itensDeclarante;
    std::unique_ptr<TZelmItem> m_item;
    bool m_declaranteIniciado = false;
    std::unique_ptr<Comando> m_fontes;
    std::unique_ptr<TAnexoFC> m_fonte;
    std::unique_ptr<TColecaoZelmItem> m_itensFonte;
    std::unique_ptr<TZelmItem> m_itemFonte;
    bool m_fonteIniciada = false;
    TFonteImpressao m_fonteAtual;
    int m_numeroFonte = 0;
    std::unique_ptr<Comando> m_rra;
    std::unique_ptr<Comando> m_codigosValores;
    std::unique_ptr<Comando> m_beneficiariosRemessa;
    enum class TFase { Declarante, Fontes, Rra, Remessa, Fim } m_fase = TFase::Declarante;
    QString m_ultimoCodigo;
    int m_contadorGrupos = 0;
    TAtual m_atual;
    TGrupo m_grupo;

    // What the page header shows: the section of the pages being made.
    TSecao m_secaoPagina = TSecao::Declarante;
    TFonteImpressao m_fontePagina;
    QString m_tipoRraPagina;
    bool m_notaPagina = true;
    int m_paginaComSecao = 0;

    TBanda *m_secao = nullptr;
    TBanda *m_secaoInicio = nullptr;
    TBanda *m_cabecalhoGrupo = nullptr;
    TBanda *m_detalhe = nullptr;
    TBanda *m_compensacao = nullptr;
    TBanda *m_exigibilidade = nullptr;
    TBanda *m_isentos = nullptr;
    TBanda *m_linhaRra = nullptr;
    TBanda *m_quantidade = nullptr;
    TBanda *m_totalTributaveis = nullptr;
    TBanda *m_totalCompensacao = nullptr;
    TBanda *m_totalExigibilidade = nullptr;
    TBanda *m_totalIsentos = nullptr;
    TBanda *m_totalRra = nullptr;
};

// The run routine: `analitico` false prints the synthetic mode.
void ImprimeTotaisPorCodigo(TZelm &declaracao, TColecaoZelm &catalogo, bool visualizar, bool analitico);
