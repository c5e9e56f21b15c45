/*
 * Lays out a banded report and hands its finished pages to a destination. Gera resets the run's
 * state and fetches records; ImprimeRegistro opens and closes groups around them, and each band
 * goes through ImprimeBanda, Mede and Coloca. Mede works out texts and heights, Coloca decides on
 * page breaks, and Emite turns the result into page elements. The cursor m_y, the body's lower
 * limit m_limite and the flag m_corpoVazio steer this flow, with IniciaPagina setting them for
 * each page. The same path with m_contando set counts pages without producing elements.
 */
#include "shell/impressao/relatorio/RelatorioBandas.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QScopeGuard>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
// Slack in report units for comparing positions, so that rounding in sums of doubles neither
// breaks a page early nor makes bands that merely touch count as crossing.
constexpr double Folga = 0.01;
constexpr int RegistrosPorBombeamento = 32;

// An inch is 25.4 mm, so a 10 mm margin becomes about 37.8 units.
double MmParaUnidades(double mm)
{
    return mm / 25.4 * UnidadesPorPolegada;
}

// Text is measured on a 96-dpi image, so metrics come in report units.
const QPaintDevice &DispositivoMedida()
{
    // Built once, on first use. One pixel is enough, since nothing is painted on it and only its
    // resolution matters. That resolution is stored as whole dots per metre: 96 / 0.0254 is
    // 3779.5, rounded to 3780.
    static const QImage imagem = [] {
        QImage i(1, 1, QImage::Format_Mono);
        const int pontosPorMetro = static_cast<int>(std::lround(UnidadesPorPolegada / 0.0254));
        i.setDotsPerMeterX(pontosPorMetro);
        i.setDotsPerMeterY(pontosPorMetro);
        return i;
    }();
    return imagem;
}

struct TLinhaTexto
{
    QString texto;
    QList<QGlyphRun> glifos;
    double largura = 0;
};

// A memo's text broken into lines at blanks, each as wide as fits, and
// each line's glyphs as shaped here: a page draws them as they are, so the
// text is shaped once, when measured.
std::vector<TLinhaTexto> QuebraLinhas(const QString &texto, const QFont &fonte, double largura)
{
    std::vector<TLinhaTexto> linhas;
    // Line feeds in the text force a break. An empty text still yields one empty paragraph and so
    // one blank line, which keeps the result from being empty.
    for (const QString &paragrafo : texto.split(QLatin1Char('\n'))) {
        // The paragraph is laid out once as a single unwrapped line; the breaks are then found by
        // comparing cursor positions on it, without shaping the text again for each candidate
        // line.
        QTextLayout leiaute(paragrafo, fonte, const_cast<QPaintDevice *>(&DispositivoMedida()));
        QTextOption umaLinha;
        umaLinha.setWrapMode(QTextOption::NoWrap);
        leiaute.setTextOption(umaLinha);
        leiaute.beginLayout();
        const QTextLine uma = leiaute.createLine();
        leiaute.endLayout();
        const auto x = [&uma](qsizetype posicao) { return uma.cursorToX(static_cast<int>(posicao)); };
        // Closes a line over the characters from `de` up to but not including `ate`. A line
        // without characters keeps its place in the result, but has no glyphs and no width.
        const auto fecha = [&](qsizetype de, qsizetype ate) {
            TLinhaTexto linha;
            linha.texto = paragrafo.mid(de, ate - de);
            // A position's x costs a walk of the glyphs before it: taken once.
            const double origem = x(de);
            linha.largura = x(ate) - origem;
            if (ate > de) {
                linha.glifos = uma.glyphRuns(static_cast<int>(de), static_cast<int>(ate - de));
                // From the paragraph's origin to the line's own.
                for (QGlyphRun &corrida : linha.glifos) {
                    QList<QPointF> posicoes = corrida.positions();
                    for (QPointF &p : posicoes)
                        p.rx() -= origem;
                    corrida.setPositions(posicoes);
                }
            }
            linhas.push_back(std::move(linha));
        };
        // Greedy: a word joins the line while the line with it fits; a line
        // starts at its first word that is not empty.
        qsizetype inicio = 0;
        // With "aa bb cc" and room for five letters, "aa" opens the line, "bb" joins it, and "cc"
        // would pass the width, so "aa bb" is closed and the next line starts at "cc"; the blank
        // at the break is dropped. A single word wider than the box is not split and stands alone
        // on its line.
        double xInicio = 0;
        qsizetype fim = 0;
        bool vazia = true;
        // The comparison includes the end position so that an empty paragraph still passes through
        // once, and so that a blank at the very end counts as followed by an empty word.
        for (qsizetype palavra = 0; palavra <= paragrafo.size();) {
            qsizetype depois = paragrafo.indexOf(QLatin1Char(' '), palavra);
            if (depois < 0)
                depois = paragrafo.size();
            if (!vazia && x(depois) - xInicio > largura) {
                fecha(inicio, fim);
                vazia = true;
            }
            if (vazia) {
                inicio = palavra;
                xInicio = x(inicio);
                vazia = depois == palavra;
            }
            fim = depois;
            palavra = depois + 1;
        }
        fecha(inicio, fim);
    }
    return linhas;
}

// Ranges that only touch do not cross: 0 to 20 and 20 to 40 give false, because 20 is not below
// 19.99.
bool Cruza(double topo1, double base1, double topo2, double base2)
{
    return topo1 < base2 - Folga && topo2 < base1 - Folga;
}

// The smallest size a text shrinks to, and the room it keeps inside its box
// so that it never touches a neighbour.
constexpr double MenorFonte = 6;
constexpr double RecuoTexto = 2;
// Closer than this, two texts read as one.
constexpr double VaoVisivel = 1.5;

QFont FonteQueCabe(const QFont &fonte, const QString &texto, double largura)
{
    // A font set in pixels reports a point size of -1, so it too comes back unchanged here.
    if (texto.isEmpty() || fonte.pointSizeF() <= MenorFonte)
        return fonte;
    const auto ocupa = [&texto](const QFont &f) {
        return QFontMetricsF(f, &DispositivoMedida()).horizontalAdvance(texto);
    };
    // Widths do not scale exactly with the size (hinting): step down.
    QFont menor(fonte);
    // The size falls a quarter point at a time: a font of 8 points tries 7.75, 7.5 and so on, down
    // to 6 at the lowest. A text still too wide at 6 keeps that size and overruns its box.
    while (ocupa(menor) > largura - RecuoTexto && menor.pointSizeF() > MenorFonte)
        menor.setPointSizeF(std::max(MenorFonte, menor.pointSizeF() - 0.25));
    return menor;
}

// Where a text's letters lie: across, the width it takes where its
// alignment puts it; down, from the top of its capitals to the baseline of
// its last line, so that rows set close together do not count as touching.
QRectF AreaDesenhada(const TElementoPagina &e)
{
    // Expects an element in page coordinates. Shaped text uses the width kept from measuring and
    // is placed by the same rule as DesenhaPagina, so that the check sees what the page shows.
    const QFontMetricsF metrica(e.fonte, &DispositivoMedida());
    QRectF r;
    if (!e.glifos.isEmpty()) {
        double x = e.area.left();
        if (e.alinhamento & Qt::AlignRight)
            x = e.area.right() - e.larguraTexto;
        else if (e.alinhamento & Qt::AlignHCenter)
            x = e.area.left() + (e.area.width() - e.larguraTexto) / 2;
        r = QRectF(x, e.area.top(), e.larguraTexto, metrica.height());
    } else {
        r = metrica.boundingRect(e.area, e.alinhamento, e.texto);
    }
    r.setTop(r.top() + metrica.ascent() - metrica.capHeight());
    r.setBottom(r.bottom() - metrica.descent());
    return r;
}

QString Descreve(const TElementoPagina &e, const QRectF &r)
{
    // The three-argument form replaces the marks in one pass, so a "%2" inside the report's own
    // text is left alone.
    return QStringLiteral("\"%1\" (%2..%3)")
        .arg(e.texto, QString::number(r.left(), 'f', 1), QString::number(r.right(), 'f', 1));
}
} // namespace

// A control as it stands for one printing of its band. The area is a copy in band coordinates,
// which Mede may move or stretch while the control keeps its designed place for the next record.
struct TRelatorioBandas::TItem
{
    TControle *controle;
    QRectF area;
    QString texto;
    // Filled for memos only; the other controls use `texto`.
    std::vector<TLinhaTexto> linhas;
    double alturaLinha = 0;
    // The control's font, or a smaller one when the text had to shrink.
    QFont fonte;
};

// The outcome of Mede: the visible controls where they ended up, and the band's height after
// hidden lines closed up and memos grew. `memo` is an index into `itens`, not into the band's
// controls, since hidden controls are left out.
struct TRelatorioBandas::TMedida
{
    std::vector<TItem> itens;
    double altura = 0;
    // The growing memo that may carry on over a page break, or -1.
    int memo = -1;
};

TRelatorioBandas::TRelatorioBandas(const QString &nome) : m_nome(nome)
{
    // Reports name "Arial"; the metric-compatible face keeps their layout.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

TRelatorioBandas::~TRelatorioBandas() = default;

void TRelatorioBandas::DefinePapel(const QPageSize &papel, QPageLayout::Orientation orientacao)
{
    m_papel = papel;
    m_orientacao = orientacao;
}

void TRelatorioBandas::DefineMargens(const QMarginsF &milimetros)
{
    m_margens = milimetros;
}

QPageLayout TRelatorioBandas::Layout() const
{
    // The layout has no margins because the elements already carry them: positions count from the
    // paper's corner, with the left margin added in Emite and the top one in IniciaPagina.
    return QPageLayout(m_papel, m_orientacao, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QSizeF TRelatorioBandas::TamanhoPagina() const
{
    // A4, at 8.27 by 11.69 inches, becomes about 794 by 1122 units; landscape swaps the two.
    const QSizeF polegadas = m_papel.size(QPageSize::Inch) * UnidadesPorPolegada;
    return m_orientacao == QPageLayout::Landscape ? polegadas.transposed() : polegadas;
}

double TRelatorioBandas::LarguraUtil() const
{
    return TamanhoPagina().width() - MmParaUnidades(m_margens.left()) - MmParaUnidades(m_margens.right());
}

double TRelatorioBandas::MargemTopo() const
{
    return MmParaUnidades(m_margens.top());
}

double TRelatorioBandas::MargemBase() const
{
    return MmParaUnidades(m_margens.bottom());
}

TBanda &TRelatorioBandas::CriaBanda(TBanda::TTipo tipo, const QString &nome, double altura)
{
    // The list owns the bands through pointers, so the references handed out and the plain
    // pointers kept for each role stay valid as it grows.
    m_bandas.push_back(std::make_unique<TBanda>(tipo, nome, altura));
    return *m_bandas.back();
}

TBanda &TRelatorioBandas::CabecalhoPagina(double altura)
{
    m_cabecalhoPagina = &CriaBanda(TBanda::TTipo::CabecalhoPagina, QStringLiteral("CabecalhoPagina"), altura);
    return *m_cabecalhoPagina;
}

TBanda &TRelatorioBandas::RodapePagina(double altura)
{
    m_rodapePagina = &CriaBanda(TBanda::TTipo::RodapePagina, QStringLiteral("RodapePagina"), altura);
    return *m_rodapePagina;
}

TBanda &TRelatorioBandas::Titulo(double altura)
{
    m_titulo = &CriaBanda(TBanda::TTipo::Titulo, QStringLiteral("Titulo"), altura);
    return *m_titulo;
}

TBanda &TRelatorioBandas::CabecalhoColunas(double altura)
{
    m_cabecalhoColunas =
        &CriaBanda(TBanda::TTipo::CabecalhoColunas, QStringLiteral("CabecalhoColunas"), altura);
    return *m_cabecalhoColunas;
}

TBanda &TRelatorioBandas::Detalhe(double altura)
{
    m_detalhe = &CriaBanda(TBanda::TTipo::Detalhe, QStringLiteral("Detalhe"), altura);
    return *m_detalhe;
}

TBanda &TRelatorioBandas::Resumo(double altura)
{
    m_resumo = &CriaBanda(TBanda::TTipo::Resumo, QStringLiteral("Resumo"), altura);
    return *m_resumo;
}

// Groups must be added from the outermost to the innermost: a change in one reopens those added
// after it. The key is read for each record and compared with the one the group was opened with.
TRelatorioBandas::TGrupo &TRelatorioBandas::AdicionaGrupo(const QString &nome,
                                                          std::function<QVariant()> chave,
                                                          double alturaCabecalho, double alturaRodape)
{
    auto grupo = std::make_unique<TGrupo>();
    grupo->chave = std::move(chave);
    grupo->cabecalho =
        &CriaBanda(TBanda::TTipo::CabecalhoGrupo, nome + QStringLiteral("Cabecalho"), alturaCabecalho);
    grupo->rodape = &CriaBanda(TBanda::TTipo::RodapeGrupo, nome + QStringLiteral("Rodape"), alturaRodape);
    m_grupos.push_back(std::move(grupo));
    return *m_grupos.back();
}

TRelatorioBandas::TSubDetalhe &TRelatorioBandas::AdicionaSubDetalhe(const QString &nome, double altura,
                                                                    std::function<bool()> precisaDadosSub,
                                                                    double alturaCabecalho,
                                                                    double alturaRodape)
{
    // Without a `precisaDadosSub` the band prints once per record. A height of zero or less for
    // the heading or the footer means there is none, and ImprimeCadeia accepts the null pointer
    // that remains.
    auto sub = std::make_unique<TSubDetalhe>();
    sub->precisaDados = std::move(precisaDadosSub);
    sub->banda = &CriaBanda(TBanda::TTipo::SubDetalhe, nome, altura);
    if (alturaCabecalho > 0)
        sub->cabecalho =
            &CriaBanda(TBanda::TTipo::CabecalhoGrupo, nome + QStringLiteral("Cabecalho"), alturaCabecalho);
    if (alturaRodape > 0)
        sub->rodape = &CriaBanda(TBanda::TTipo::RodapeGrupo, nome + QStringLiteral("Rodape"), alturaRodape);
    m_subDetalhes.push_back(std::move(sub));
    return *m_subDetalhes.back();
}

// Searches the bands in order of creation, following the chain of child bands below each; the
// first with the name wins, and null means there is none.
TBanda *TRelatorioBandas::Banda(const QString &nome) const
{
    for (const auto &banda : m_bandas)
        for (TBanda *b = banda.get(); b != nullptr; b = b->Filha())
            if (b->nome == nome)
                return b;
    return nullptr;
}

void TRelatorioBandas::ParaCadaControle(const std::function<void(TControle &)> &acao) const
{
    for (const auto &banda : m_bandas)
        for (TBanda *b = banda.get(); b != nullptr; b = b->Filha())
            for (const auto &controle : b->Controles())
                acao(*controle);
}

TControle *TRelatorioBandas::Controle(const QString &nome) const
{
    // The walk over the controls cannot be stopped, so the first match is kept and later ones with
    // the same name are passed over.
    TControle *achado = nullptr;
    ParaCadaControle([&](TControle &controle) {
        if (achado == nullptr && controle.nome == nome)
            achado = &controle;
    });
    return achado;
}

void TRelatorioBandas::DefineLinhas(int quantidade, std::function<void(int)> posiciona)
{
    // Zero rows means a source without records, so no detail prints; a negative count means no
    // source, and Gera then prints the detail once.
    m_linhas = quantidade;
    m_posiciona = std::move(posiciona);
}

// The report's own `precisaDados` takes precedence over the row count. With three rows,
// `m_posiciona` receives 0, 1 and 2, and the fourth call returns false.
bool TRelatorioBandas::ProximoRegistro()
{
    if (precisaDados)
        return precisaDados();
    if (m_linha >= m_linhas)
        return false;
    if (m_posiciona)
        m_posiciona(m_linha);
    ++m_linha;
    return true;
}

int TRelatorioBandas::Gera(IDestinoPaginas &destino, bool bombeiaMensagens)
{
    // A run starts from clean state so that the same report can be generated repeatedly, for
    // instance counted and then printed. A non-null `m_destino` marks a run in progress:
    // NovaPagina and DefineProgresso rely on it, so each way out clears it.
    m_destino = &destino;
    m_bombeia = bombeiaMensagens;
    m_interrompido = false;
    m_progresso = 0;
    m_numero = 0;
    // Only the built-in row counter is rewound here. A source behind `precisaDados` must be back
    // at its start by the first fetch, and `antesImprimir` runs before that.
    m_linha = 0;
    m_retendo = false;
    m_retidas.clear();
    m_alturaRetidas = 0;
    m_registroNovo = false;
    m_inicioRegistro = {};
    for (auto &grupo : m_grupos)
        grupo->aberto = false;
    // Runs before Layout is asked for, so a change of paper or orientation made in it still
    // reaches the destination.
    if (antesImprimir)
        antesImprimir();
    // A destination that refuses to start ends the run with -1, which callers can tell from a run
    // of zero pages.
    if (!destino.Inicia(Layout())) {
        m_destino = nullptr;
        m_bombeia = false;
        return -1;
    }

    IniciaPagina();
    ImprimeCadeia(m_titulo);
    if (!precisaDados && m_linhas < 0) {
        // No data source: the detail prints once.
        ImprimeRegistro();
    } else {
        int registros = 0;
        // A record fetched after a stop does not print.
        while (!m_interrompido && ProximoRegistro() && !m_interrompido) {
            ImprimeRegistro();
            if (m_bombeia && ++registros % RegistrosPorBombeamento == 0)
                Bombeia();
        }
    }
    // A stopped run leaves out the footers of its open groups and the summary, and does not report
    // 100 percent.
    if (!m_interrompido) {
        FechaGrupos(0);
        ImprimeCadeia(m_resumo);
        DefineProgresso(100);
    }
    // Bands waiting for a next one that did not come still have to print, and must do so before
    // the page's footer closes it.
    ColocaRetidas(0);
    // A stopped run whose current page holds nothing but headings drops that page: stopped just
    // after page 4 began, it returns 3.
    if (m_interrompido && m_corpoVazio)
        --m_numero;
    else
        FinalizaPagina(true);

    const int paginas = m_numero;
    m_destino = nullptr;
    m_bombeia = false;
    return paginas;
}

void TRelatorioBandas::ImprimeRegistro()
{
    // Finds the outermost group that is not open or whose key changed. With three groups and a
    // change in the second, the third and then the second are closed, and the second and then the
    // third are opened again; the first stays open.
    size_t mudou = m_grupos.size();
    for (size_t i = 0; i < m_grupos.size(); ++i)
        if (!m_grupos[i]->aberto || m_grupos[i]->chave() != m_grupos[i]->atual) {
            mudou = i;
            break;
        }
    // The source already stands on the new record here, so a footer field that reads the current
    // row gets the new row, not the last one of the group being closed.
    if (mudou < m_grupos.size())
        FechaGrupos(mudou);
    // The record, its group headings included, begins where its first
    // band lands.
    m_registroNovo = true;
    for (size_t i = mudou; i < m_grupos.size(); ++i) {
        m_grupos[i]->atual = m_grupos[i]->chave();
        m_grupos[i]->aberto = true;
        ImprimeCadeia(m_grupos[i]->cabecalho);
    }
    ImprimeCadeia(m_detalhe);
    for (const auto &sub : m_subDetalhes) {
        // A sub-detail without its own source prints once with the record.
        if (!sub->precisaDados) {
            ImprimeCadeia(sub->banda);
            continue;
        }
        // The heading waits for the first row, and the footer prints only if there was one, so a
        // record without sub-rows shows neither.
        bool primeiro = true;
        while (!m_interrompido && sub->precisaDados()) {
            if (primeiro)
                ImprimeCadeia(sub->cabecalho);
            primeiro = false;
            ImprimeCadeia(sub->banda);
        }
        if (!primeiro)
            ImprimeCadeia(sub->rodape);
    }
}

void TRelatorioBandas::FechaGrupos(size_t ate)
{
    // Closes from the innermost group out to `ate`, as footers nest. The index runs one ahead
    // because it is unsigned and could not go below zero to end the loop. Groups that were not
    // opened, as in a report without records, print no footer.
    for (size_t i = m_grupos.size(); i > ate; --i) {
        TGrupo &grupo = *m_grupos[i - 1];
        if (grupo.aberto)
            ImprimeCadeia(grupo.rodape);
        grupo.aberto = false;
    }
}

// Prints a band and then its child bands, each measured and placed on its own, so a page break may
// fall between them. With `corpo` false they are page headings or footers, which take no part in
// page breaks.
void TRelatorioBandas::ImprimeCadeia(TBanda *banda, bool corpo)
{
    for (TBanda *b = banda; b != nullptr; b = b->Filha())
        ImprimeBanda(*b, corpo);
}

void TRelatorioBandas::ImprimeBanda(TBanda &banda, bool corpo)
{
    // A disabled band runs neither of its hooks. An enabled one may be refused by `antesImprimir`
    // through `imprime`, and `depoisImprimir` still runs, told which way it went. The first hook
    // runs before Mede, so what it changes in the controls counts for this printing.
    if (!banda.habilitada)
        return;
    bool imprime = true;
    if (banda.antesImprimir)
        banda.antesImprimir(banda, imprime);
    if (imprime)
        Coloca(banda, corpo);
    if (banda.depoisImprimir)
        banda.depoisImprimir(banda, imprime);
}

TRelatorioBandas::TMedida TRelatorioBandas::Mede(TBanda &banda) const
{
    // Measuring calls the controls' `valor` and `aoImprimir`, which may have effects such as
    // adding to a total. It is therefore done once per printing, and holding, splitting or moving
    // the band to another page works from this result.
    TMedida medida;
    medida.altura = banda.altura;
    std::vector<std::pair<double, double>> ocultos;
    for (const auto &ptr : banda.Controles()) {
        TControle &c = *ptr;
        // Hidden controls are not asked for their value, nor is their hook called; their vertical
        // range is kept for closing the gap below.
        if (!c.visivel) {
            ocultos.emplace_back(c.area.top(), c.area.bottom());
            continue;
        }
        TItem item{&c, c.area, {}, {}, 0, c.fonte};
        if (c.tipo == TControle::TTipo::Campo && c.valor)
            item.texto = c.valor();
        else
            item.texto = c.texto;
        // The hook of a page number waits for Emite, where the number is known.
        if (c.aoImprimir && c.tipo != TControle::TTipo::NumeroPagina)
            c.aoImprimir(c, item.texto);
        // A memo breaks into lines instead of shrinking.
        if (c.encolheParaCaber && c.tipo != TControle::TTipo::Memo)
            item.fonte = FonteQueCabe(c.fonte, item.texto, c.area.width());
        medida.itens.push_back(std::move(item));
    }

    if (banda.recolheOcultos && !ocultos.empty()) {
        // A hidden line gives up its room only where nothing visible sits.
        std::vector<std::pair<double, double>> vaos;
        for (const auto &[topo, base] : ocultos) {
            const bool livre = std::none_of(medida.itens.begin(), medida.itens.end(), [&](const TItem &item) {
                return Cruza(topo, base, item.area.top(), item.area.bottom());
            });
            // Hidden controls side by side share one gap: a label and its field on the same row
            // must not take that row's height off twice.
            const bool repetido = std::any_of(vaos.begin(), vaos.end(), [&](const auto &vao) {
                return Cruza(topo, base, vao.first, vao.second);
            });
            if (livre && !repetido)
                vaos.emplace_back(topo, base);
        }
        // Each item rises by the gaps that end above it. With rows at 0 to 20, 20 to 40 and 40 to
        // 60 and the middle one hidden, the last moves to 20 to 40 and the band shrinks from 60 to
        // 40.
        for (TItem &item : medida.itens) {
            double sobe = 0;
            for (const auto &[topo, base] : vaos)
                if (base <= item.area.top() + Folga)
                    sobe += base - topo;
            item.area.translate(0, -sobe);
        }
        for (const auto &[topo, base] : vaos)
            medida.altura -= base - topo;
    }

    // A memo that grew, with the top and bottom it had before growing; the pushes are worked out
    // from these original positions.
    struct TCrescimento
    {
        double topo;
        double base;
        double cresce;
        // How far what lies above it pushes it down.
        double desce = 0;
    };
    std::vector<TCrescimento> crescimentos;
    for (size_t i = 0; i < medida.itens.size(); ++i) {
        TItem &item = medida.itens[i];
        if (item.controle->tipo != TControle::TTipo::Memo)
            continue;
        const QFontMetricsF metrica(item.controle->fonte, &DispositivoMedida());
        item.alturaLinha = metrica.lineSpacing();
        item.linhas = QuebraLinhas(item.texto, item.controle->fonte, item.area.width());
        // A memo of fixed height keeps the lines that fit whole, and at least one: at a height of
        // 40 with lines of 15, two remain and the others are dropped.
        if (!item.controle->cresce) {
            const auto cabem =
                std::max<size_t>(1, static_cast<size_t>(item.area.height() / item.alturaLinha));
            if (item.linhas.size() > cabem)
                item.linhas.resize(cabem);
        }
        const double necessaria = static_cast<double>(item.linhas.size()) * item.alturaLinha;
        if (item.controle->cresce && necessaria > item.area.height()) {
            crescimentos.push_back({item.area.top(), item.area.bottom(), necessaria - item.area.height()});
            item.area.setHeight(necessaria);
            // Only one memo per band can be carried over a page break: the first, in control
            // order, that grew.
            if (medida.memo < 0)
                medida.memo = static_cast<int>(i);
        }
    }
    // Growths add up down the band: a memo below another that grew moves
    // down first, and what lies below both moves by the two.
    std::sort(crescimentos.begin(), crescimentos.end(),
              [](const TCrescimento &a, const TCrescimento &b) { return a.base < b.base; });
    // Growths side by side do not add up: the largest push counts. Beside each other, memos
    // growing by 30 and 10 move what lies below by 30.
    const auto desceAbaixoDe = [&crescimentos](double topo) {
        double desce = 0;
        for (const TCrescimento &c : crescimentos)
            if (c.base <= topo + Folga)
                desce = std::max(desce, c.desce + c.cresce);
        return desce;
    };
    // Relies on the sort: a growth that pushes this one ends above its top, so it comes earlier
    // and its own push is already settled. A memo at 0 to 20 growing by 30 pushes one at 20 to 40
    // by 30; if that grows by 10, what starts at 40 moves by 40.
    for (TCrescimento &c : crescimentos)
        c.desce = desceAbaixoDe(c.topo);
    double maior = 0;
    for (const TCrescimento &c : crescimentos)
        maior = std::max(maior, c.desce + c.cresce);
    if (maior > 0) {
        for (TItem &item : medida.itens)
            item.area.translate(0, desceAbaixoDe(item.area.top()));
        medida.altura += maior;
    }
    return medida;
}

void TRelatorioBandas::Coloca(TBanda &banda, bool corpo)
{
    const TMedida medida = Mede(banda);
    // Page headings and footers go straight to the cursor with no check for room. A check could
    // start a new page from within IniciaPagina or FinalizaPagina, which print them.
    if (!corpo) {
        Emite(medida.itens, m_y, m_pagina.elementos);
        m_y += medida.altura;
        return;
    }
    if (banda.forcaNovaPagina)
        NovaPagina();
    // A held band leaves the cursor where it is; its place is decided when a band that is not held
    // arrives, or at a page break or the end of the report.
    if (banda.manterComProxima) {
        Retem(medida);
        return;
    }
    // Bands held so far come between the last record and this band, so their height counts in the
    // room needed.
    if (banda.manterComAnterior)
        LevaUltimoRegistro(m_alturaRetidas + AlturaMinima(medida, banda.manterJunta));
    ColocaRetidas(AlturaMinima(medida, banda.manterJunta));
    ColocaMedida(medida, banda.manterJunta);
}

void TRelatorioBandas::ColocaMedida(const TMedida &medida, bool manterJunta)
{
    // A band that does not fit moves to a new page, unless its memo may be split or the page's
    // body is still empty. In the latter case a new page would offer no more room, so a band
    // taller than the page is placed as it is and runs past the limit.
    const bool cabe = m_y + medida.altura <= m_limite + Folga;
    const bool divide = medida.memo >= 0 && !manterJunta;
    if (!cabe && !divide && !m_corpoVazio)
        NovaPagina();
    // Comes after the break above, so that the record's start is noted on the page where the band
    // lands.
    FixaInicioRegistro();
    if (cabe || !divide) {
        Emite(medida.itens, m_y, m_pagina.elementos);
        m_y += medida.altura;
        m_corpoVazio = false;
        return;
    }
    ColocaDividida(medida);
}

// The room a band needs on this page: all of it, or down to the first line
// of a memo that may carry on.
double TRelatorioBandas::AlturaMinima(const TMedida &medida, bool manterJunta) const
{
    // With `manterJunta` the memo may not be split, so the full height is needed.
    if (medida.memo < 0 || manterJunta)
        return medida.altura;
    const TItem &memo = medida.itens[static_cast<size_t>(medida.memo)];
    // A memo starting at 10 with lines of 15 asks for 25, even if the whole band is 200 high.
    return std::min(medida.altura, memo.area.top() + memo.alturaLinha);
}

// A band kept with the next is laid out at once, while its data is
// current, and waits below the others kept before it.
void TRelatorioBandas::Retem(const TMedida &medida)
{
    // Held elements are positioned from the top of the held stack, not of the page; ColocaRetidas
    // adds the cursor later. The flag is needed because a counting run adds height but no
    // elements, so an empty list does not mean that nothing waits.
    m_retendo = true;
    Emite(medida.itens, m_alturaRetidas, m_retidas);
    m_alturaRetidas += medida.altura;
}

// The bands kept so far go where the next band starts: on a new page when
// they and the room that band needs do not fit on this one.
void TRelatorioBandas::ColocaRetidas(double alturaSeguinte)
{
    if (!m_retendo)
        return;
    // Cleared before the possible page break, since NovaPagina itself calls ColocaRetidas: with
    // the flag still set, the two would call each other without end.
    m_retendo = false;
    if (m_y + m_alturaRetidas + alturaSeguinte > m_limite + Folga && !m_corpoVazio)
        NovaPagina();
    FixaInicioRegistro();
    for (TElementoPagina &e : m_retidas) {
        e.area.translate(0, m_y);
        m_pagina.elementos.push_back(std::move(e));
    }
    m_retidas.clear();
    m_y += m_alturaRetidas;
    m_alturaRetidas = 0;
    m_corpoVazio = false;
}

void TRelatorioBandas::FixaInicioRegistro()
{
    // Only the first band placed after a new record begins sets the mark. Group footers printed
    // later still belong to that record, because the flag is raised again only after they are
    // closed.
    if (!m_registroNovo)
        return;
    m_registroNovo = false;
    // Notes the page, the index of the first element, the height, and whether the body already
    // held something above it.
    m_inicioRegistro = {m_numero, m_pagina.elementos.size(), m_y, !m_corpoVazio};
}

// A band that needs `alturaSeguinte` more than this page has left takes the
// last record placed on it along to the next page. A record that began on
// an earlier page or at the top of this one stays: moving it gains nothing.
void TRelatorioBandas::LevaUltimoRegistro(double alturaSeguinte)
{
    // A copy, because the member is overwritten for the new page while the old start is still
    // needed to shift the elements.
    const TInicioRegistro inicio = m_inicioRegistro;
    if (inicio.pagina != m_numero || !inicio.temAntes || m_y + alturaSeguinte <= m_limite + Folga)
        return;
    const auto de = m_pagina.elementos.begin() + static_cast<std::ptrdiff_t>(inicio.elemento);
    // The elements are taken off the page before FinalizaPagina adds the footer to it, otherwise
    // the footer would travel along or be taken for part of the record.
    std::vector<TElementoPagina> levados(std::make_move_iterator(de),
                                         std::make_move_iterator(m_pagina.elementos.end()));
    m_pagina.elementos.erase(de, m_pagina.elementos.end());
    // Taken now, since closing the page moves the cursor to the footer.
    const double altura = m_y - inicio.y;
    FinalizaPagina(false);
    IniciaPagina();
    // The record now stands at the top of the body, so the last value is false and a further call
    // will not move it again.
    m_inicioRegistro = {m_numero, m_pagina.elementos.size(), m_y, false};
    for (TElementoPagina &e : levados) {
        // A record that began at 900 and lands at 120 moves up by 780; if it was 50 high, the
        // cursor then stands at 170.
        e.area.translate(0, m_y - inicio.y);
        m_pagina.elementos.push_back(std::move(e));
    }
    m_y += altura;
    m_corpoVazio = false;
}

// A band whose growing memo does not fit: what sits beside the memo and the
// lines that fit stay here, the other lines carry on at the top of the next
// pages, and what lies below the memo follows them.
void TRelatorioBandas::ColocaDividida(const TMedida &medida)
{
    // Called with a measure whose `memo` is a valid index; ColocaMedida checks this through
    // `divide`.
    const TItem &memo = medida.itens[static_cast<size_t>(medida.memo)];
    const double topoMemo = memo.area.top();
    const double baseMemo = memo.area.bottom();
    // Counts the whole lines that fit from `topo` within the band down to the limit. It reads the
    // cursor at each call, so it follows page breaks: with the limit at 1000, the cursor at 900, a
    // memo top of 10 and lines of 15, six fit.
    const auto cabem = [&](double topo) {
        return static_cast<qsizetype>(std::floor((m_limite - m_y - topo + Folga) / memo.alturaLinha));
    };
    if (cabem(topoMemo) < 1 && !m_corpoVazio)
        NovaPagina();

    std::vector<TItem> aoLado;
    std::vector<TItem> abaixo;
    for (size_t i = 0; i < medida.itens.size(); ++i) {
        if (static_cast<int>(i) == medida.memo)
            continue;
        // Areas already include the growth, so whatever starts at or under the grown memo's bottom
        // lies below it and is measured anew from that bottom. The others, above the memo or
        // beside it, stay on the first page.
        TItem item = medida.itens[i];
        if (item.area.top() >= baseMemo - Folga) {
            item.area.translate(0, -baseMemo);
            abaixo.push_back(std::move(item));
        } else {
            aoLado.push_back(std::move(item));
        }
    }
    Emite(aoLado, m_y, m_pagina.elementos);
    // At least one line goes out even when none fits, so the split advances on a page too short
    // for a line.
    qsizetype feitas = std::max<qsizetype>(1, cabem(topoMemo));
    const auto total = static_cast<qsizetype>(memo.linhas.size());
    feitas = std::min(feitas, total);
    EmiteMemo(memo, m_y + topoMemo, 0, feitas, m_pagina.elementos);
    // Must be false before the loop: NovaPagina does not leave a page whose body is empty, so the
    // remaining lines would land on the same page. The loop sets it again after each break for the
    // same reason.
    m_corpoVazio = false;
    while (feitas < total) {
        NovaPagina();
        // The carried lines start at the cursor below the new page's headings, hence the zero: the
        // memo's place within its band matters on the first page only.
        const qsizetype quantas = std::min(std::max<qsizetype>(1, cabem(0)), total - feitas);
        EmiteMemo(memo, m_y, feitas, quantas, m_pagina.elementos);
        feitas += quantas;
        m_y += static_cast<double>(quantas) * memo.alturaLinha;
        m_corpoVazio = false;
    }
    const double resto = medida.altura - baseMemo;
    if (m_y + resto > m_limite + Folga)
        NovaPagina();
    Emite(abaixo, m_y, m_pagina.elementos);
    m_y += resto;
}

void TRelatorioBandas::EmiteMemo(const TItem &memo, double topo, qsizetype de, qsizetype quantas,
                                 std::vector<TElementoPagina> &destino)
{
    // A counting run needs heights and breaks, not elements.
    if (m_contando)
        return;
    const double esquerda = MmParaUnidades(m_margens.left()) + memo.area.left();
    // Each line becomes an element exactly one line high, so the memo's vertical alignment is
    // dropped and its text starts at the top.
    const int horizontal = memo.controle->alinhamento & Qt::AlignHorizontal_Mask;
    for (qsizetype i = 0; i < quantas; ++i) {
        TElementoPagina e;
        e.area = QRectF(esquerda, topo + static_cast<double>(i) * memo.alturaLinha, memo.area.width(),
                        memo.alturaLinha);
        const TLinhaTexto &linha = memo.linhas.at(static_cast<size_t>(de + i));
        e.texto = linha.texto;
        e.glifos = linha.glifos;
        e.larguraTexto = linha.largura;
        e.fonte = memo.controle->fonte;
        e.alinhamento = horizontal | Qt::AlignTop;
        e.caneta = memo.controle->caneta;
        destino.push_back(std::move(e));
    }
}

void TRelatorioBandas::Emite(const std::vector<TItem> &itens, double topo,
                             std::vector<TElementoPagina> &destino)
{
    // The cursor is moved by the callers, so skipping the elements leaves the page count the same.
    // Hooks of page numbers do not run in a counting run.
    if (m_contando)
        return;
    const double esquerda = MmParaUnidades(m_margens.left());
    for (const TItem &item : itens) {
        const TControle &c = *item.controle;
        const QRectF area = item.area.translated(esquerda, topo);
        TElementoPagina e;
        e.area = area;
        e.caneta = c.caneta;
        e.pincel = c.pincel;
        switch (c.tipo) {
        case TControle::TTipo::Memo:
            EmiteMemo(item, topo + item.area.top(), 0, static_cast<qsizetype>(item.linhas.size()), destino);
            // Leaves the switch for the next item: EmiteMemo has already added one element per
            // line, and the push below would add an empty one.
            continue;
        case TControle::TTipo::NumeroPagina: {
            // With an offset of 10 the first page shows 11. The offset changes what is printed,
            // not the count Gera returns.
            QString texto = QString::number(m_numero + deslocamentoNumeroPagina);
            if (c.aoImprimir)
                item.controle->aoImprimir(*item.controle, texto);
            e.texto = texto;
            // Shrinking happens here because Mede did not yet have this text.
            e.fonte = c.encolheParaCaber ? FonteQueCabe(c.fonte, texto, c.area.width()) : c.fonte;
            e.alinhamento = c.alinhamento;
            break;
        }
        case TControle::TTipo::Rotulo:
        case TControle::TTipo::Campo:
            e.texto = item.texto;
            e.fonte = item.fonte;
            e.alinhamento = c.alinhamento;
            break;
        case TControle::TTipo::Linha:
            e.tipo = TElementoPagina::TTipo::Linha;
            break;
        case TControle::TTipo::Retangulo:
            e.tipo = TElementoPagina::TTipo::Retangulo;
            break;
        case TControle::TTipo::Elipse:
            e.tipo = TElementoPagina::TTipo::Elipse;
            break;
        case TControle::TTipo::Imagem:
            e.tipo = TElementoPagina::TTipo::Imagem;
            e.imagem = c.imagem;
            break;
        }
        destino.push_back(std::move(e));
    }
}

double TRelatorioBandas::AlturaRodape() const
{
    // Counts the designed heights of the enabled footer bands, before their hooks run and without
    // growth, since the room must be known when the page opens.
    double altura = 0;
    for (const TBanda *b = m_rodapePagina; b != nullptr; b = b->Filha())
        if (b->habilitada)
            altura += b->altura;
    return altura;
}

void TRelatorioBandas::IniciaPagina()
{
    // The number is raised before the headings print, so they already show the new page's number.
    ++m_numero;
    m_pagina = TPagina{};
    m_y = MargemTopo();
    // The room for the footer is kept on each page, even if the last one turns out to print none,
    // as it is not known yet which page is last.
    m_limite = TamanhoPagina().height() - MargemBase() - AlturaRodape();
    // Headings do not clear this flag, so a page with nothing but headings still counts as empty
    // for page breaks.
    m_corpoVazio = true;
    if (m_numero > 1 || cabecalhoPrimeiraPagina)
        ImprimeCadeia(m_cabecalhoPagina, false);
    ImprimeCadeia(m_cabecalhoColunas, false);
}

namespace {
TRelatorioBandas::TObservadorPaginas &ObservadorPaginas()
{
    // One observer shared by all reports, created on first use so that it does not depend on the
    // order in which static objects are initialised.
    static TRelatorioBandas::TObservadorPaginas observador;
    return observador;
}
} // namespace

void TRelatorioBandas::DefineObservadorPaginas(TObservadorPaginas observador)
{
    // Replaces the observer set before; an empty function turns it off.
    ObservadorPaginas() = std::move(observador);
}

void TRelatorioBandas::FinalizaPagina(bool ultima)
{
    if (!ultima || rodapeUltimaPagina) {
        // The footer goes at the bottom of the paper, however far the body reached.
        m_y = TamanhoPagina().height() - MargemBase() - AlturaRodape();
        ImprimeCadeia(m_rodapePagina, false);
    }
    if (!m_contando) {
        // The observer must see the page before it is moved to the destination.
        if (ObservadorPaginas())
            ObservadorPaginas()(*this, m_pagina);
        m_destino->RecebePagina(std::move(m_pagina));
    }
    m_pagina = TPagina{};
    if (m_bombeia)
        Bombeia();
}

void TRelatorioBandas::NovaPagina()
{
    // Outside a run there is no page to close, so a call does nothing.
    if (m_destino == nullptr)
        return;
    // Headings still waiting for their next band end here: whatever comes
    // after the break begins something else.
    ColocaRetidas(0);
    // Two calls in a row make one break, not a blank page. Tested after the held bands are placed,
    // since these fill the body.
    if (m_corpoVazio)
        return;
    FinalizaPagina(false);
    IniciaPagina();
}

int TRelatorioBandas::ContaPaginas()
{
    class TNenhum : public IDestinoPaginas
    {
    public:
        void RecebePagina(TPagina &&) override {}
    } nenhum;
    // The whole report is run into a destination that discards the pages. Data callbacks and band
    // hooks run as in a real printing, so totals they keep must be reset before the next run, for
    // which `antesImprimir` is called each time.
    m_contando = true;
    const int paginas = Gera(nenhum);
    m_contando = false;
    m_totalPaginas = paginas;
    return paginas;
}

void TRelatorioBandas::Prepara()
{
    // The store is replaced before generating, so the pages can be reached through it while events
    // are being processed. Whatever still points to the former store is left dangling.
    m_armazem = std::make_unique<TArmazemPaginas>();
    Gera(*m_armazem, true);
}

void TRelatorioBandas::DescartaArmazem()
{
    m_armazem.reset();
}

bool TRelatorioBandas::Imprime(QPagedPaintDevice &dispositivo, bool mantemJanelas)
{
    TDestinoDispositivo destino(dispositivo);
    const int paginas = mantemJanelas ? GeraMantendoJanelas(destino) : Gera(destino);
    // Termina is called only if the run started; a refusal by the destination gives false straight
    // away.
    return paginas >= 0 && destino.Termina();
}

int TRelatorioBandas::GeraMantendoJanelas(IDestinoPaginas &destino)
{
    m_semEntrada = true;
    // Put back on leaving by whatever path, even if a callback throws, so that later runs accept
    // user input again.
    const auto restaura = qScopeGuard([this] { m_semEntrada = false; });
    return Gera(destino, true);
}

void TRelatorioBandas::DefineProgresso(int percentual)
{
    // Values outside 0 to 100 are clamped, and a repeated value does not call the hook. A counting
    // run stores the value without announcing it.
    const int valor = std::clamp(percentual, 0, 100);
    if (valor == m_progresso)
        return;
    m_progresso = valor;
    if (aoProgredir && m_destino != nullptr && !m_contando)
        aoProgredir(valor);
}

void TRelatorioBandas::Bombeia()
{
    // With input excluded, windows still repaint, while clicks and keys wait in the queue until
    // events are processed without that restriction.
    QCoreApplication::processEvents(m_semEntrada ? QEventLoop::ExcludeUserInputEvents
                                                 : QEventLoop::AllEvents);
}

QStringList TRelatorioBandas::TextosSobrepostos(const TPagina &pagina) const
{
    const QSizeF papel = TamanhoPagina();
    const double esquerda = MmParaUnidades(m_margens.left());
    // Only the left and right edges of this area are compared, so the full paper height serves,
    // and page headings and footers are checked too.
    return TextosSobrepostos(pagina, QRectF(esquerda, 0, LarguraUtil(), papel.height()));
}

QStringList TRelatorioBandas::TextosSobrepostos(const TPagina &pagina, const QRectF &area)
{
    std::vector<std::pair<const TElementoPagina *, QRectF>> textos;
    for (const TElementoPagina &e : pagina.elementos)
        if (e.tipo == TElementoPagina::TTipo::Texto && !e.texto.trimmed().isEmpty())
            textos.emplace_back(&e, AreaDesenhada(e));
    // Sorted by top so that the inner loop can stop at the first text starting below this one:
    // those after it start lower still. Each pair is thus reported once.
    std::sort(textos.begin(), textos.end(),
              [](const auto &a, const auto &b) { return a.second.top() < b.second.top(); });

    QStringList achados;
    for (size_t i = 0; i < textos.size(); ++i) {
        const auto &[e, r] = textos[i];
        if (r.left() < area.left() - Folga || r.right() > area.right() + Folga)
            achados << Descreve(*e, r) + QStringLiteral(" fora das margens");
        for (size_t j = i + 1; j < textos.size() && textos[j].second.top() < r.bottom(); ++j) {
            const QRectF &outro = textos[j].second;
            // A gap below 1.5 units counts as touching: a text ending at 100 is reported with one
            // starting at 101, but not with one starting at 102.
            if (outro.left() < r.right() + VaoVisivel && r.left() < outro.right() + VaoVisivel)
                achados << Descreve(*e, r) + QStringLiteral(" junto a ") + Descreve(*textos[j].first, outro);
        }
    }
    return achados;
}
