#pragma once

#include "domain/valores/Dinheiro.h"
#include "store/TabelaMemoria.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class Comando;
class Transacao;

// Twelve months and the 13th salary.
using TMesesTotal = std::array<Dinheiro, 13>;

// One row of the master listing: a revenue code within one source.
struct TLinhaTotalMensal
{
    enum Serie {
        Rendimentos,
        Deducoes,
        Retido,
        DeducaoPO,
        DeducaoPP,
        DeducaoDP,
        DeducaoPA,
        Molestia,
        Series
    };
    enum Tipo { Declarante, Fundo, Processo, Rra, Remessa };

    int tipo = Declarante;
    QString codigo;
    QString pfPjAmbos;
    QString fonte;
    QString nome;
    std::array<TMesesTotal, Series> series{};
};

// What the monthly totals print from: the master listing of every code of
// every source, assembled at each run (declarant, funds, processes, the
// accumulated income, the codes of payments abroad, in that order), and the
// working tables filled before anything prints. Money in the tables is held
// as whole ten-thousandths.
class TDadosTotalMensal
{
public:
    TDadosTotalMensal(Transacao &transacao, const QString &ano);
    ~TDadosTotalMensal();

    // The side queries, the master listing, then the working tables, in
    // that order.
    void Abre();
    // Moves to the next master row; false past the last one.
    bool Proximo();
    const TLinhaTotalMensal &Atual() const { return m_atual; }

    // The master listing's text, one line per piece, with a parameter for
    // the calendar year in each branch that reads CODRET.
    static QString SqlMestre();
    // The side queries' texts in the order they are opened; the last one
    // takes the calendar year as its parameter.
    static const QStringList &SqlAuxiliares();

    // Suspended taxation and compensation by kind, code and source.
    TabelaMemoria &Suspensos() { return m_suspensos; }
    // Exempt income by code over the whole declaration, and the grant and
    // World Cup amounts by code.
    TabelaMemoria &Isentos() { return m_isentos; }
    TabelaMemoria &Isentos2() { return m_isentos2; }
    // Payments abroad by code and month; every code paid has its row.
    TabelaMemoria &Remessas() { return m_remessas; }
    TabelaMemoria &DescricoesRemessa() { return m_descricoesRemessa; }
    // The sources of judicial processes with their lawyers.
    TabelaMemoria &Advogados() { return m_advogados; }
    // The accumulated income by kind.
    TabelaMemoria &Rra() { return m_rra; }
    TabelaMemoria &CodRet() { return m_codRet; }

    // A money value of a working table.
    static Dinheiro Valor(const TabelaMemoria &tabela, const QString &coluna);
    // The 13 (or 12) values of a series of the current row of a table.
    static TMesesTotal Serie(const TabelaMemoria &tabela, const QString &serie, bool decimoTerceiro = true);

    // The columns of the series in the order the queries give them.
    static const QStringList &SufixosMeses();

private:
    void CarregaValores(Comando &consulta, TabelaMemoria &tabela, int colunasTexto);
    void PreencheRemessas();

    Transacao &m_transacao;
    QString m_ano;
    std::unique_ptr<Comando> m_mestre;
    TLinhaTotalMensal m_atual;
    TabelaMemoria m_suspensos;
    TabelaMemoria m_isentos;
    TabelaMemoria m_isentos2;
    TabelaMemoria m_remessas;
    TabelaMemoria m_descricoesRemessa;
    TabelaMemoria m_advogados;
    TabelaMemoria m_rra;
    TabelaMemoria m_codRet;
};
