#pragma once

#include "shell/impressao/relatorio/Banda.h"
#include "shell/impressao/relatorio/DestinoPaginas.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;

// A report of bands, laid out page by page. A generation asks for data
// record by record (need-data or a row source), prints group headers and
// footers when a key changes, the detail and its sub-details, and hands each
// finished page to its destination, so only the pages a destination keeps
// stay in memory.
class TRelatorioBandas
{
public:
    struct TGrupo
    {
        std::function<QVariant()> chave;
        TBanda *cabecalho = nullptr;
        TBanda *rodape = nullptr;
        QVariant atual;
        bool aberto = false;
    };

    // Printed after each master record: its header before its first record,
    // its footer after its last; nothing when the first request finds none.
    // Without need-data it prints once.
    struct TSubDetalhe
    {
        std::function<bool()> precisaDados;
        TBanda *cabecalho = nullptr;
        TBanda *banda = nullptr;
        TBanda *rodape = nullptr;
    };

    explicit TRelatorioBandas(const QString &nome);
    ~TRelatorioBandas();
    TRelatorioBandas(const TRelatorioBandas &) = delete;
    TRelatorioBandas &operator=(const TRelatorioBandas &) = delete;

    const QString &Nome() const { return m_nome; }
    // What a file written in place of printing is named after: the report
    // and its declarant as the user knows them; the report's name when
    // none is set.
    const QString &TituloArquivo() const { return m_tituloArquivo.isEmpty() ? m_nome : m_tituloArquivo; }
    void DefineTituloArquivo(const QString &titulo) { m_tituloArquivo = titulo; }

    void DefinePapel(const QPageSize &papel, QPageLayout::Orientation orientacao);
    void DefineMargens(const QMarginsF &milimetros);
    const QPageSize &Papel() const { return m_papel; }
    QPageLayout::Orientation Orientacao() const { return m_orientacao; }
    // The paper with no margins: the engine places everything itself.
    QPageLayout Layout() const;
    // Page size and the width between the margins, in report units.
    QSizeF TamanhoPagina() const;
    double LarguraUtil() const;

    TBanda &CabecalhoPagina(double altura);
    TBanda &RodapePagina(double altura);
    TBanda &Titulo(double altura);
    TBanda &CabecalhoColunas(double altura);
    TBanda &Detalhe(double altura);
    TBanda &Resumo(double altura);
    // Groups nest in the order added, the first outermost.
    TGrupo &AdicionaGrupo(const QString &nome, std::function<QVariant()> chave, double alturaCabecalho,
                          double alturaRodape);
    TSubDetalhe &AdicionaSubDetalhe(const QString &nome, double altura, std::function<bool()> precisaDados,
                                    double alturaCabecalho = 0, double alturaRodape = 0);
    // Every band of the report, child bands included; null when none has the name.
    TBanda *Banda(const QString &nome) const;
    TControle *Controle(const QString &nome) const;
    void ParaCadaControle(const std::function<void(TControle &)> &acao) const;

    // Answers whether one more master record exists, moving to it.
    std::function<bool()> precisaDados;
    // A row source in place of need-data: `posiciona` moves to row 0..n-1.
    void DefineLinhas(int quantidade, std::function<void(int linha)> posiciona);
    // Called at the start of every generation.
    std::function<void()> antesImprimir;

    bool cabecalhoPrimeiraPagina = true;
    bool rodapeUltimaPagina = true;
    int deslocamentoNumeroPagina = 0;

    // The page being made, from 1.
    int PaginaAtual() const { return m_numero; }
    // The count of the last dry run.
    int TotalPaginas() const { return m_totalPaginas; }
    // Ends the page being made when anything was printed on it; headings
    // still kept for a next band stay on it, closing what they head.
    void NovaPagina();
    // Stops the generation at the next record; pages already made stay.
    void Interrompe() { m_interrompido = true; }
    // How far the report's walk is, from 0 to 100, as the walk itself
    // reckons it; `aoProgredir` hears each change while pages are made.
    void DefineProgresso(int percentual);
    int Progresso() const { return m_progresso; }
    std::function<void(int percentual)> aoProgredir;
    bool Gerando() const { return m_destino != nullptr; }

    // Runs a generation into the destination and answers the page count,
    // -1 when the destination refused the job.
    // `bombeiaMensagens` keeps the windows live meanwhile.
    int Gera(IDestinoPaginas &destino, bool bombeiaMensagens = false);
    // Counts the pages without drawing them.
    int ContaPaginas();
    // Generates into a new page store, pumping messages; the store stays
    // until discarded or the next preparation.
    void Prepara();
    TArmazemPaginas *Armazem() const { return m_armazem.get(); }
    void DescartaArmazem();
    // The whole report straight to a printer or PDF writer; false when the
    // device refused or failed. `mantemJanelas` repaints the windows
    // meanwhile, user input held back.
    bool Imprime(QPagedPaintDevice &dispositivo, bool mantemJanelas = false);
    // Gera for a report printed straight away: the windows are repainted
    // meanwhile, user input held back.
    int GeraMantendoJanelas(IDestinoPaginas &destino);

    // For the tests: hears every page any report finishes, before it goes
    // to its printer, file or preview; none when empty.
    using TObservadorPaginas = std::function<void(const TRelatorioBandas &relatorio, const TPagina &pagina)>;
    static void DefineObservadorPaginas(TObservadorPaginas observador);

    // The texts of a page laid out by this report that run into each other
    // (drawn closer than a visible gap) or past the margins, one line each.
    QStringList TextosSobrepostos(const TPagina &pagina) const;
    // The same over any page, with `area` the room between the margins.
    static QStringList TextosSobrepostos(const TPagina &pagina, const QRectF &area);

private:
    struct TItem;
    struct TMedida;

    TBanda &CriaBanda(TBanda::TTipo tipo, const QString &nome, double altura);
    bool ProximoRegistro();
    void ImprimeRegistro();
    void FechaGrupos(size_t ate);
    void ImprimeCadeia(TBanda *banda, bool corpo = true);
    void ImprimeBanda(TBanda &banda, bool corpo);
    void Coloca(TBanda &banda, bool corpo);
    void ColocaMedida(const TMedida &medida, bool manterJunta);
    void ColocaDividida(const TMedida &medida);
    void Retem(const TMedida &medida);
    void ColocaRetidas(double alturaSeguinte);
    void FixaInicioRegistro();
    void LevaUltimoRegistro(double alturaSeguinte);
    double AlturaMinima(const TMedida &medida, bool manterJunta) const;
    TMedida Mede(TBanda &banda) const;
    void Emite(const std::vector<TItem> &itens, double topo, std::vector<TElementoPagina> &destino);
    void EmiteMemo(const TItem &memo, double topo, qsizetype de, qsizetype quantas,
                   std::vector<TElementoPagina> &destino);
    void IniciaPagina();
    void FinalizaPagina(bool ultima);
    // Lets the windows repaint (and, while previewing, take the stop).
    void Bombeia();
    double AlturaRodape() const;
    double MargemTopo() const;
    double MargemBase() const;

    QString m_nome;
    QString m_tituloArquivo;
    QPageSize m_papel{QPageSize::A4};
    QPageLayout::Orientation m_orientacao = QPageLayout::Portrait;
    QMarginsF m_margens{10, 10, 10, 10};

    std::vector<std::unique_ptr<TBanda>> m_bandas;
    TBanda *m_cabecalhoPagina = nullptr;
    TBanda *m_rodapePagina = nullptr;
    TBanda *m_titulo = nullptr;
    TBanda *m_cabecalhoColunas = nullptr;
    TBanda *m_detalhe = nullptr;
    TBanda *m_resumo = nullptr;
    std::vector<std::unique_ptr<TGrupo>> m_grupos;
    std::vector<std::unique_ptr<TSubDetalhe>> m_subDetalhes;

    int m_linhas = -1;
    int m_linha = 0;
    std::function<void(int)> m_posiciona;

    std::unique_ptr<TArmazemPaginas> m_armazem;
    IDestinoPaginas *m_destino = nullptr;
    bool m_contando = false;
    bool m_bombeia = false;
    bool m_semEntrada = false;
    bool m_interrompido = false;
    int m_progresso = 0;
    int m_numero = 0;
    int m_totalPaginas = 0;
    TPagina m_pagina;
    double m_y = 0;
    double m_limite = 0;
    bool m_corpoVazio = true;
    // Bands kept with the next one, laid out from 0 and not placed yet.
    bool m_retendo = false;
    std::vector<TElementoPagina> m_retidas;
    double m_alturaRetidas = 0;
    // Where the last master record began, for a band kept with it: set at
    // the first band the record places.
    struct TInicioRegistro
    {
        int pagina = 0;
        size_t elemento = 0;
        double y = 0;
        // Something of the page's body lies above it.
        bool temAntes = false;
    };
    bool m_registroNovo = false;
    TInicioRegistro m_inicioRegistro;
};
