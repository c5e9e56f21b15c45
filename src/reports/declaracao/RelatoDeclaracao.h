#pragma once

#include "domain/declaracao/CodigoRetencao.h"
#include "domain/valores/Dinheiro.h"
#include "shell/impressao/ProtocoloRelatorio.h"
#include "store/fb/Transacao.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class Comando;
class TBanda;
class TColecaoZelm;
class TControle;
class TZelm;

// Twelve months and the 13th salary.
using TSerieRelatorio = std::array<Dinheiro, 13>;

// One item as the report reads it: the beneficiary under one revenue code,
// with its taxable, suspended, compensation and exempt series.
struct TItemRelatorio
{
    enum Serie {
        Rendimentos,
        PrevidenciaOficial,
        PrevidenciaPrivada,
        Dependentes,
        Pensao,
        Retido,
        Molestia,
        SuspRendimentos,
        SuspPrevidenciaOficial,
        SuspPrevidenciaPrivada,
        SuspDependentes,
        SuspPensao,
        SuspRetido,
        SuspDeposito,
        CompAnoCalendario,
        CompAnosAnteriores,
        Isento65,
        IsentoBolsa,
        IsentoDiarias,
        IsentoIndenizacao,
        IsentoAbono,
        IsentoCopa,
        IsentoContribuicoes,
        QuantidadeSeries
    };

    QString codigo;
    QString ni;
    QString nome;
    QDate laudo;
    std::array<TSerieRelatorio, QuantidadeSeries> series{};
    Dinheiro anualOutros;
    Dinheiro anualLucros;
    Dinheiro anualTitular;
    QString descricaoOutros;

    bool Cpf() const { return ni.size() == 9 || ni.size() == 11; }
    bool Zerada(Serie serie) const;
};

// A block of the item: a bold title line and a line of monthly values per
// row, under the month titles.
struct TBlocoMensal
{
    struct TLinha
    {
        TControle *titulo = nullptr;
        std::array<TControle *, 14> valores{};
    };
    TBanda *banda = nullptr;
    std::array<TControle *, 14> titulosMeses{};
    std::vector<TLinha> linhas;
};

// "FoRelatoDeclaracaoDed": every part of one declaration on A4 landscape
// pages: the declarant's own items, each fund or club and judicial process
// with its items, then the accumulated income, the payments abroad and the
// collective health plans. One record per data step; while previewed the
// pages come 500 at a time.
class TFoRelatoDeclaracaoDed : public TFormRelatorio
{
public:
    static constexpr int PaginasPorLote = 500;

    explicit TFoRelatoDeclaracaoDed(const TZelm &declaracao);
    ~TFoRelatoDeclaracaoDed() override;

    bool SemDados() const override { return m_semDados; }
    // c = (W - 124) / 13 over the band's width.
    static int LarguraColuna(double largura) { return (static_cast<int>(largura) - 124) / 13; }

private:
    enum class TFase { Declarante, Fontes, Rra, Exterior, Planos, Fim };
    enum class TPasso { Nenhum, Item, Rra, Remessa, ValorRemessa, Titular, Dependente };

    // Bands.
    void CriaBandas();
    void CriaCabecalho();
    void CriaSecao(TBanda &banda);
    void CriaBlocoItem();
    TBlocoMensal CriaBloco(TBanda &banda, double topoMeses, double topoLinhas, const QStringList &titulos);
    void CriaBandasAnexos(TBanda &ultima);
    void CriaRodape();

    // Data.
    void CarregaCodigos();
    bool ContaDados();
    std::unique_ptr<Comando> AbreItens(int fonte);
    void LeItem(const Comando &linha);
    const TCodigoRetencao &Codigo(const QString &codigo, const QString &anexo);

    // Walk.
    void AntesGerar();
    bool PrecisaDados();
    bool PassoDeclarante();
    bool PassoFontes();
    bool PassoRra();
    bool PassoExterior();
    bool PassoPlanos();
    void IniciaSecao(const QString &titulo, const QStringList &linhas);
    void PreparaBandas();
    void MostraItem();
    void MostraLinha(TBlocoMensal &bloco, int linha, const TSerieRelatorio &serie, bool decimoTerceiro);
    void MostraRra();
    void MostraRemessa();
    void MostraValorRemessa();
    void MostraTitular();
    void MostraDependente();

    const TZelm &m_declaracao;
    bool m_cnpj;
    Transacao m_transacao;
    bool m_semDados = false;
    QHash<QString, TCodigoRetencao> m_codigos;

    TFase m_fase = TFase::Declarante;
    TPasso m_passo = TPasso::Nenhum;
    bool m_passoVazioFeito = false;
    std::unique_ptr<Comando> m_itens;
    std::unique_ptr<Comando> m_fontes;
    std::unique_ptr<Comando> m_itensFonte;
    QString m_anexoAtual = QStringLiteral("0");
    bool m_dentroFonte = false;
    TItemRelatorio m_item;

    std::unique_ptr<Comando> m_rra;
    bool m_rraIniciado = false;
    QString m_rraGrupo;
    QString m_rraTipo;
    QString m_rraCpfAnterior;

    std::unique_ptr<Comando> m_remessas;
    std::unique_ptr<Comando> m_valores;
    bool m_exteriorIniciado = false;
    bool m_primeiraRemessa = true;
    bool m_primeiroValor = false;

    std::unique_ptr<Comando> m_operadoras;
    std::unique_ptr<Comando> m_titulares;
    std::unique_ptr<Comando> m_dependentes;
    bool m_planosIniciados = false;

    // Controls filled at each step.
    TBanda *m_cabecalho = nullptr;
    TBanda *m_dadosDeclarante = nullptr;
    TBanda *m_secao = nullptr;
    TBanda *m_secaoInicio = nullptr;
    int m_paginaComSecao = 0;
    // Steps walked and beneficiaries expected, for the progress.
    int64_t m_passos = 0;
    int64_t m_esperados = 0;
    TBanda *m_detalhe = nullptr;
    TBlocoMensal m_tributaveis;
    TBlocoMensal m_compensacao;
    TBlocoMensal m_suspensos;
    TBlocoMensal m_isentos;
    TBanda *m_anual = nullptr;
    TBanda *m_rraProcesso = nullptr;
    TBanda *m_rraBeneficiario = nullptr;
    TBanda *m_rraNatureza = nullptr;
    TBanda *m_rraMeses = nullptr;
    TBanda *m_remessa = nullptr;
    TBanda *m_titulosValores = nullptr;
    TBanda *m_valorRemessa = nullptr;
    TBanda *m_titular = nullptr;
    TBanda *m_titulosDependentes = nullptr;
    TBanda *m_dependente = nullptr;
    std::vector<TBanda *> m_bandasPasso;
};

// The run routine: the report of the declaration given, previewed or
// printed; nothing to print is said so.
void ImprimeDeclaracaoCompleta(const TZelm &declaracao, TColecaoZelm &catalogo, bool visualizar);
