#pragma once

#include "shell/impressao/ProtocoloRelatorio.h"

#include <QHash>
#include <QString>

class TBanda;
class TControle;
class TPercursoComprovantes;
class TZelm;

// "FoImprComprovante": the income statements of a run on A4 portrait, each
// beginning on a new page, in the layout of a person (PF), of a company (PJ)
// or of a company's contribution retentions (IN4). The statements come from
// the run's walk; the page number and the beneficiary in the footer are the
// statement's own.
class TFoImprComprovante : public TFormRelatorio
{
public:
    static constexpr int PaginasPorLote = 500;
    enum class TLeiaute { PessoaFisica, PessoaJuridica, In4Orgao, In4Empresa, In4Outros };

    // The walk has already found the first statement.
    TFoImprComprovante(const TZelm &declaracao, TPercursoComprovantes &percurso, int paginasPorLote);

    // Set when a batch ended with statements left for the next one.
    bool MaisLotes() const { return m_maisLotes; }
    // The layout of the walk's current statement.
    TLeiaute Leiaute() const;

private:
    void CriaCabecalho();
    void CriaContinuacao(TBanda &cabecalho);
    void CriaQuadro01();
    void CriaQuadrosPessoaFisica(TBanda &anterior);
    void CriaRra();
    void CriaLinhasEmpresa();
    void CriaFinais();
    void CriaRodape();

    bool PrecisaDados();
    void AntesCabecalho(TBanda &banda);
    void MostraQuadro01();
    void MostraQuadro02PF();
    void MostraQuadro02PJ();
    void MostraQuadros345();
    bool ProximaLinhaEmpresa();
    void MostraLinhaEmpresa();
    bool ProximoRra();
    void MostraRra();
    void MostraFinais();
    QString TituloLinhasEmpresa() const;
    TControle &C(const QString &nome) const { return *m_controles.value(nome); }

    const TZelm &m_declaracao;
    TPercursoComprovantes &m_percurso;
    int m_lote;
    bool m_pendente = true;
    bool m_novo = true;
    bool m_maisLotes = false;
    int m_paginaComprovante = 0;
    int m_paginaRodape = 0;
    QString m_beneficiarioRodape;
    bool m_linhasEmCurso = false;
    int m_linhaEmpresa = -1;
    int m_rra = -1;

    TBanda *m_quadro02PF = nullptr;
    TBanda *m_quadro02PJ = nullptr;
    TBanda *m_quadros345 = nullptr;
    TBanda *m_cabecalhoRra = nullptr;
    TBanda *m_blocoRra = nullptr;
    TBanda *m_cabecalhoLinhas = nullptr;
    TBanda *m_linha = nullptr;
    TBanda *m_quadro06 = nullptr;
    QHash<QString, TControle *> m_controles;
};

// The run routine: every beneficiary's statement (`ni` empty) or that
// beneficiary's, previewed in batches of 500 pages or printed as one job;
// then the list of statements not printed, or the warning that none could
// be printed.
void ImprimeComprovantes(TZelm &declaracao, const QString &ni, bool visualizar,
                         int paginasPorLote = TFoImprComprovante::PaginasPorLote);
