#pragma once

#include "reports/mensal/DadosTotalMensal.h"
#include "shell/impressao/ProtocoloRelatorio.h"
#include "store/fb/Transacao.h"

#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class TBanda;
class TColecaoZelm;
class TControle;
class TZelm;

// A row of a block: its caption over a line of the twelve months, "Total"
// and "13º".
struct TLinhaMeses
{
    TControle *titulo = nullptr;
    std::array<TControle *, 14> valores{};
};

// "FoRelatoTotalMensalCodigo2010": for every revenue code of every source
// its money series month by month on A4 landscape: the declarant's codes,
// then each fund, each process, the accumulated income and the payments
// abroad, each of these on pages of its own.
class TFoRelatoTotalMensalCodigo2010 : public TFormRelatorio
{
public:
    explicit TFoRelatoTotalMensalCodigo2010(const TZelm &declaracao);
    ~TFoRelatoTotalMensalCodigo2010() override;

    // The code lists the rows and columns follow.
    static bool CodigoDeducao(const QString &codigo);
    static bool CodigoDecimoTerceiro(const QString &codigo);
    static bool CodigoMolestia(const QString &codigo);
    static bool CodigoSemIsentosDetalhados(const QString &codigo);

private:
    void CriaBandas();
    void CriaCabecalho();
    void CriaDeclarante();
    void CriaDetalhe();
    void CriaSuspensos();
    void CriaIsentos();
    void CriaRra();
    void CriaRodape();
    TBanda &Bloco(TBanda &pai, const QString &nome, const QString &titulo, const QStringList &linhas,
                  bool meses);
    void PreencheBloco(TBanda &banda, double topo, const QString &titulo, const QStringList &linhas,
                       bool meses);
    // Twelve months, their sum (or the total given) and, when asked, the
    // 13th of a row of the band.
    void MostraLinha(const QString &banda, int linha, const TMesesTotal &valores, bool decimoTerceiro,
                     std::optional<Dinheiro> total = std::nullopt, int casas = 2);
    void Meses(const QString &banda, bool visiveis, bool decimoTerceiro);

    void AntesGerar();
    bool PrecisaDados();
    void AntesGrupo();
    void MostraIdentidade();
    void AntesDetalhe(bool &imprime);
    void MostraSuspensos();
    void MostraIsentos();
    bool ProximoRra();
    TBanda &Banda(const QString &nome);

    const TZelm &m_declaracao;
    bool m_cnpj;
    Transacao m_transacao;
    std::unique_ptr<TDadosTotalMensal> m_dados;
    QHash<QString, std::vector<TLinhaMeses>> m_linhas;
    QHash<QString, std::array<TControle *, 14>> m_meses;

    bool m_suspensosPendentes = false;
    bool m_isentosPendentes = false;
    bool m_rraIniciado = false;
    int m_tipoIdentidade = TLinhaTotalMensal::Declarante;

    TBanda *m_identidade = nullptr;
    TBanda *m_grupo = nullptr;
};

// The run routine: the report of the declaration given, previewed or
// printed.
void ImprimeTotalMensalPorCodigo(const TZelm &declaracao, TColecaoZelm &catalogo, bool visualizar);
