/*
 * Prints the summary of one declaration: quantities, revenue codes and yearly amounts, then blocks
 * for funds, court processes, accumulated income, payments abroad and health plans. The
 * constructor lays out the bands; AntesGerar reads the figures from the database when the report
 * calls it. Figures that appear once go straight to controls registered in m_controles. The blocks
 * are gathered as texts by key, handed out one at a time by ProximoBloco and written to controls
 * named "lb" plus the key. These keys tie the queries to the layout, so a key has to change in
 * both places.
 */
#include "reports/resumo/RelatoResumo.h"

#include "domain/ambiente/Relogio.h"
#include "domain/declaracao/Zelm.h"
#include "reports/FormatosRelatorio.h"
#include "shell/impressao/relatorio/Banda.h"
#include "shell/impressao/relatorio/Figuras.h"
#include "store/Colecao.h"
#include "store/fb/Comando.h"

#include <algorithm>

using namespace FormatosRelatorio;

namespace {
constexpr double AlturaCabecalho = 52;
// Distance between rows; the labels are 14 high, which leaves 1 between them.
constexpr double Passo = 15;
constexpr double LarguraValor = 110;

// Suffixes of the monthly columns. The thirteenth salary comes last so that a series without it
// can stop after 12.
const char *const Meses13[13] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                                 "AGO", "SET", "OUT", "NOV", "DEZ", "13"};

// The yearly sum of a series: every month (and the 13th unless told
// otherwise) cast to two decimals before it is added.
QString SomaAno(const QString &coluna, const QString &alias, int meses = 13)
{
    // With the column ise.VL_COPA, the alias COPA and 12 months the result is
    // sum(cast(ise.VL_COPA_JAN as numeric(18,2)) + ... + cast(ise.VL_COPA_DEZ as numeric(18,2)))
    // as COPA. With 13 the last term uses VL_COPA_13, so that column must exist. meses may not
    // exceed 13, the size of the suffix table.
    QStringList termos;
    for (int m = 0; m < meses; ++m)
        termos << QStringLiteral("cast(%1_%2 as numeric(18,2))").arg(coluna, QLatin1String(Meses13[m]));
    return QStringLiteral("sum(%1) as %2").arg(termos.join(QStringLiteral(" + ")), alias);
}

// For columns that hold a whole year in one amount: no month suffix, one cast.
QString Soma(const QString &coluna, const QString &alias)
{
    return QStringLiteral("sum(cast(%1 as numeric(18,2))) as %2").arg(coluna, alias);
}

// An SQL sum over no rows is null; it is turned into zero here, so an empty section prints an
// amount and not a blank.
QString Quantia(const Comando &consulta, int coluna)
{
    return Valor(consulta.nulo(coluna) ? Dinheiro() : consulta.dinheiro(coluna));
}

// Goes through the money formatter with no decimals, so counts are written in the same style as
// the amounts.
QString Contagem(int64_t valor)
{
    return Dinheiro::deInteiro(valor).textoExibicao(0);
}

// Takes the first column of the first row, and answers 0 when there is no row or the value is
// null. It suits the count queries, which give a single row.
int64_t UmInteiro(Transacao &transacao, const QString &sql)
{
    Comando comando(transacao, sql);
    comando.abre();
    return comando.proximo() && !comando.nulo(0) ? comando.inteiro(0) : 0;
}

// One row of the quantities table. chave is the tail of four control names: QtFundos gives
// ttQtFundos for the title, stQtFundos for the subtitle, qtQtFundos for the quantity and
// bnQtFundos for the beneficiaries.
struct TLinhaQuantidade
{
    const char *chave;
    const char *titulo;
    const char *subtitulo;
};
// In print order. A row with an empty title continues the group above it, as Trabalho and Estadual
// do under Justiça. A new row is laid out and zeroed without more code, since both loops walk this
// table, but its figures must be written by key in LeQuantidades.
const TLinhaQuantidade LinhasQuantidade[] = {
    {"QtDeclarante", "Declarante", ""},
    {"QtRraDecl", "", "Rendimentos recebidos acumuladamente"},
    {"QtFundos", "Fundos ou clubes de investimento", ""},
    {"QtFederal", "Justiça", "Federal"},
    {"QtTrabalho", "", "Trabalho"},
    {"QtEstadual", "", "Estadual/Distrito Federal"},
    {"QtRraJust", "", "Rendimentos recebidos acumuladamente"},
    {"QtExterior", "Pagamento a residentes ou domiciliados no exterior", ""},
    {"QtPlanos", "Plano privado de assistência a saúde", "(titulares/dependentes)"},
};

// Place 0 is a filler, so that process types 1 to 3 can be used as the index directly. The type
// must be checked against that range first.
const char *const Justicas[4] = {"", "Justiça Federal", "Justiça do Trabalho",
                                 "Justiça Estadual e do Distrito Federal"};
const char *const ChavesJustica[4] = {"", "QtFederal", "QtTrabalho", "QtEstadual"};
} // namespace

// m_cnpj goes by length alone: 11 or 9 characters make a person and another length a company, so a
// number of 14 digits gives true. It decides the labels, the event text, which quantity lines show
// and whether the funds block exists. The transaction opens with the form and serves all the
// queries below.
TFoRelatoResumo::TFoRelatoResumo(const TZelm &declaracao)
    : TFormRelatorio(QStringLiteral("FoRelatoResumo")), m_declaracao(declaracao),
      m_cnpj(declaracao.GetContribuinte().GetNi().size() != 11 &&
             declaracao.GetContribuinte().GetNi().size() != 9),
      m_transacao(*TColecao::ObtemBancoDeclaracao(), Transacao::Tipo::LeituraConfirmada)
{
    Relatorio().DefineTituloArquivo(QStringLiteral("Resumo da declaração - ") +
                                    declaracao.GetContribuinte().Nome().GetTexto());
    CriaBandas();
}

TFoRelatoResumo::~TFoRelatoResumo() = default;

// Takes the list by value, so sorting does not disturb the caller's. For example 3533, 0561 and
// 3533 with comRra give "0561 1889 3533 ": 1889 joins before the sort, so it lands in its place
// and is not repeated if it was already there. Each code is followed by a space, the last one too.
QString TFoRelatoResumo::TextoCodigos(QStringList codigos, bool comRra)
{
    if (comRra)
        codigos << QStringLiteral("1889");
    codigos.sort();
    codigos.removeDuplicates();
    QString texto;
    for (const QString &codigo : codigos)
        texto += codigo + u' ';
    return texto;
}

// Bands ---------------------------------------------------------------------

void TFoRelatoResumo::CriaBandas()
{
    TRelatorioBandas &relatorio = Relatorio();
    relatorio.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Portrait);
    // The reading is put off until the report calls back. The bands built below must not depend on
    // database figures, as nothing has been read yet.
    relatorio.antesImprimir = [this] { AntesGerar(); };
    CriaCabecalho();
    // Also builds the quantities, codes and values, each as a child of the band before it, so they
    // follow the title as one chain.
    CriaTitulo();
    CriaBlocos();
    CriaRodape();
}

// Changes the text and leaves the visibility alone, so a line hidden for a person stays hidden
// when its count is written. The key carries its prefix and must have been registered by
// CriaQuantidades or CriaValores; value() gives a null pointer for an unknown key.
void TFoRelatoResumo::Texto(const QString &chave, const QString &texto)
{
    m_controles.value(chave)->texto = texto;
}

void TFoRelatoResumo::CriaCabecalho()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    TBanda &cabecalho = relatorio.CabecalhoPagina(AlturaCabecalho);
    cabecalho.nome = QStringLiteral("Cabecalho");
    TControle &logo =
        cabecalho.Adiciona(TControle::TTipo::Imagem, QStringLiteral("QRImage1"), QRectF(0, 2, 120, 36));
    logo.imagem = FiguraPrograma();
    Rotulo(cabecalho, QStringLiteral("qrlTitulo"), QRectF(140, 2, 330, 22),
           QStringLiteral("Resumo da declaração"), 14, true);
    Rotulo(cabecalho, QStringLiteral("lbAnoCalendario"), QRectF(w - 220, 2, 220, 16),
           QStringLiteral("Ano-calendário: ") + m_declaracao.GetAnoCalendario(), 9, true,
           Qt::AlignRight | Qt::AlignVCenter);
    Rotulo(cabecalho, QStringLiteral("lbTipo"), QRectF(w - 220, 18, 220, 16), TipoDeclaracao(m_declaracao), 9,
           true, Qt::AlignRight | Qt::AlignVCenter);
    // The event types 1 and 2 count for a person only, and the special situation for a company
    // only. When none applies the suffix stays empty, and with it the whole event line.
    QString sufixo;
    if (!m_cnpj && m_declaracao.GetTipoEvento() == 1)
        sufixo = QStringLiteral("  -   Encerramento de espólio");
    else if (!m_cnpj && m_declaracao.GetTipoEvento() == 2)
        sufixo = QStringLiteral("  -   Saída definitiva do país");
    else if (m_cnpj && m_declaracao.GetSituacaoEspecial())
        sufixo = QStringLiteral("  -   Extinção");
    QString evento;
    if (!sufixo.isEmpty()) {
        // 30/12/1899 is taken as no date: the label and the suffix still print, with the date left
        // blank between them.
        const QString data = m_declaracao.GetDataEvento();
        evento = QStringLiteral("Data do evento: ") + (data == u"30/12/1899" ? QString() : data) + sufixo;
    }
    TControle &linhaEvento =
        Rotulo(cabecalho, QStringLiteral("lbDataEvento"), QRectF(140, 28, 360, 14), evento, 8);
    // Tests the finished text, so the line is hidden when there is no event but stays when only
    // the date is unknown.
    linhaEvento.visivel = !evento.isEmpty();
    cabecalho.Linha(QStringLiteral("qrsCabecalho"), QRectF(0, AlturaCabecalho - 3, w, 0));
}

void TFoRelatoResumo::CriaTitulo()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    TBanda &titulo = relatorio.Detalhe(38);
    titulo.nome = QStringLiteral("Titulo");
    const QString nome = m_declaracao.GetContribuinte().Nome().GetTexto();
    Rotulo(titulo, QStringLiteral("lbTituloNi"), QRectF(0, 4, 110, 14),
           m_cnpj ? QStringLiteral("CNPJ:") : QStringLiteral("CPF:"), 8, true);
    Rotulo(titulo, QStringLiteral("lbCnpjDecla"), QRectF(112, 4, 200, 14),
           NiFormatado(m_declaracao.GetContribuinte().GetNi()));
    Rotulo(titulo, QStringLiteral("lbTituloNome"), QRectF(0, 20, 110, 14),
           m_cnpj ? QStringLiteral("Nome empresarial:") : QStringLiteral("Nome:"), 8, true);
    Rotulo(titulo, QStringLiteral("QRLNomeDeclar"), QRectF(112, 20, w - 112, 14), nome.left(80));
    // A name longer than 80 characters goes on in a line of its own.
    TBanda &resto = titulo.AdicionaFilha(QStringLiteral("CabecalhoNome"), 16);
    Rotulo(resto, QStringLiteral("QRLNomeDeclar2"), QRectF(112, 0, w - 112, 14), nome.mid(80));
    // Exactly 80 characters still fit on the first line; with 81 this band is switched on and
    // shows the last one.
    resto.habilitada = nome.size() > 80;
    // The quantities are attached to the remainder band whether or not it is enabled, so the chain
    // is the same for short and long names.
    CriaQuantidades(resto);
}

// Lays out the quantities table, the codes memo below it and, through CriaValores, the amounts.
// The controls to be filled later are registered in m_controles under their own names, prefix
// included, so that Texto can reach them without knowing the band.
void TFoRelatoResumo::CriaQuantidades(TBanda &pai)
{
    const double w = Relatorio().LarguraUtil();
    TBanda &banda = pai.AdicionaFilha(QStringLiteral("BandaTotal"), 10);
    // Lines hidden for a person should leave no holes in the table, so the band closes up around
    // hidden controls.
    banda.recolheOcultos = true;
    banda.Linha(QStringLiteral("qrsTotal"), QRectF(0, 4, w, 0));
    Rotulo(banda, QStringLiteral("ttQuantidades"), QRectF(w - 250, 8, 110, 14), QStringLiteral("Quantidades"),
           8, true, Qt::AlignRight | Qt::AlignVCenter);
    Rotulo(banda, QStringLiteral("ttBenefCodigo"), QRectF(w - 130, 8, 130, 14),
           QStringLiteral("Beneficiários/código"), 8, true, Qt::AlignRight | Qt::AlignVCenter);
    // The first row starts at 23, below the headings. Nine rows of 15 bring y to 158, and the band
    // ends 4 lower, at 162.
    double y = 8 + Passo;
    for (const TLinhaQuantidade &q : LinhasQuantidade) {
        const QString chave = QLatin1String(q.chave);
        m_controles.insert(QStringLiteral("tt") + chave,
                           &Rotulo(banda, QStringLiteral("tt") + chave, QRectF(0, y, 290, 14),
                                   QString::fromUtf8(q.titulo), 8, true));
        // Runs from 292 to w - 250, where the quantity column starts, so a long subtitle has the
        // whole space in between.
        m_controles.insert(QStringLiteral("st") + chave,
                           &Rotulo(banda, QStringLiteral("st") + chave, QRectF(292, y, w - 542, 14),
                                   QString::fromUtf8(q.subtitulo)));
        m_controles.insert(QStringLiteral("qt") + chave,
                           &Rotulo(banda, QStringLiteral("qt") + chave, QRectF(w - 250, y, 110, 14),
                                   QString(), 8, false, Qt::AlignRight | Qt::AlignVCenter));
        m_controles.insert(QStringLiteral("bn") + chave,
                           &Rotulo(banda, QStringLiteral("bn") + chave, QRectF(w - 130, y, 130, 14),
                                   QString(), 8, false, Qt::AlignRight | Qt::AlignVCenter));
        y += Passo;
    }
    banda.altura = y + 4;

    TBanda &codigos = banda.AdicionaFilha(QStringLiteral("BandaCodigos"), 40);
    codigos.Linha(QStringLiteral("qrsCodigos"), QRectF(0, 2, w, 0));
    Rotulo(codigos, QStringLiteral("ttCodigos"), QRectF(0, 6, w, 14), QStringLiteral("Códigos de receita"), 9,
           true);
    TControle &memo =
        codigos.Adiciona(TControle::TTipo::Memo, QStringLiteral("lbCodigos"), QRectF(10, 22, w - 10, 14));
    memo.fonte = FonteArial(8);
    // The number of codes is unknown until LeCodigos runs, so the memo starts one line high and
    // may grow.
    memo.cresce = true;
    m_controles.insert(QStringLiteral("lbCodigos"), &memo);
    CriaValores(codigos);
}

// Lays out one titled column of label and amount pairs, and answers the top for whatever goes
// below it. The key of a line becomes "tt" for its label and "lb" for its amount, the name that
// the readers write to. Six lines with a title, starting at 26, take 15 + 90 + 4 and answer 135.
double TFoRelatoResumo::CriaSecao(TBanda &banda, double x, double y, double largura, const TSecao &secao)
{
    // An untitled section uses no title row, so its first line starts right at y.
    if (*secao.titulo != '\0') {
        // The title has no key, so its name comes from its position; two sections of one band do
        // not start at the same point.
        Rotulo(banda, QStringLiteral("tt%1_%2").arg(x).arg(y), QRectF(x, y, largura, 14),
               QString::fromUtf8(secao.titulo), 8, true);
        y += Passo;
    }
    for (const TLinhaValor &linha : secao.linhas) {
        const QString chave = QLatin1String(linha.chave);
        Rotulo(banda, QStringLiteral("tt") + chave, QRectF(x + 10, y, largura - LarguraValor - 10, 14),
               QString::fromUtf8(linha.titulo));
        Rotulo(banda, QStringLiteral("lb") + chave, QRectF(x + largura - LarguraValor, y, LarguraValor, 14),
               QStringLiteral("0,00"), 8, false, Qt::AlignRight | Qt::AlignVCenter);
        y += Passo;
    }
    return y + 4;
}

// Lays out the declarant's own amounts in two columns that grow independently: each CriaSecao call
// on the left starts where the previous one ended, while the right column starts again at 26.
// LeValores fills them.
void TFoRelatoResumo::CriaValores(TBanda &pai)
{
    const double w = Relatorio().LarguraUtil();
    const double metade = (w - 30) / 2;
    TBanda &banda = pai.AdicionaFilha(QStringLiteral("BandaValores"), 10);
    banda.Linha(QStringLiteral("qrsValores"), QRectF(0, 2, w, 0));
    Rotulo(banda, QStringLiteral("ttValores"), QRectF(0, 6, w, 14), QStringLiteral("Valores pagos"), 9, true);
    double esquerda = 26;
    esquerda = CriaSecao(banda, 0, esquerda, metade,
                         {"Rendimentos",
                          {{"Rendimento", "Tributáveis"},
                           {"Po", "Previdência oficial"},
                           {"Pp", "Prev. privada/Fapi"},
                           {"Dp", "Dependentes"},
                           {"Pa", "Pensão alimentícia"},
                           {"Retido", "Imposto retido"}}});
    esquerda = CriaSecao(banda, 0, esquerda, metade,
                         {"Tribut. com exig. suspensa",
                          {{"RendimentoEs", "Rendimentos"},
                           {"PoEs", "Previdência oficial"},
                           {"PpEs", "Prev. privada/Fapi"},
                           {"DpEs", "Dependentes"},
                           {"PaEs", "Pensão alimentícia"},
                           {"RetidoEs", "IRRF"},
                           {"DepositoEs", "Depósito judicial"}}});
    esquerda = CriaSecao(
        banda, 0, esquerda, metade,
        {"Compensação judicial", {{"AnoAtual", "Ano-calendário"}, {"AnoAnterior", "Anos anteriores"}}});
    // Starts 30 after the left column; the two halves and this gap make up the full width.
    const double direita = CriaSecao(banda, metade + 30, 26, metade,
                                     {"Rendimentos isentos",
                                      {{"Molestia", "Pensão aposent. moléstia grave"},
                                       {"Rip65", "Parcela isenta aposent. 65 anos"},
                                       {"Copa", "Voluntários da copa"},
                                       {"Dac", "Diárias e ajuda custo"},
                                       {"Bolsa", "Bolsa médico-residente"},
                                       {"Pdv", "Indenização contr. trab. PDV"},
                                       {"Ap", "Abono pecuniário"},
                                       {"Contribuicao", "Contribuições 89/95-IN 1343/13"},
                                       {"Lucro", "Lucros/divid. pg partir 1996"},
                                       {"Titular", "Valores pagos a titular ou sócio"},
                                       {"Outros", "Outros"}}});
    // The left column ends at 308 and the right one at 210, so the height is 310. It is taken
    // before the World Cup line is hidden, which does no harm because the left column decides it.
    banda.altura = std::max(esquerda, direita) + 2;
    // Without the World Cup flag "Outros" takes the World Cup line's place.
    if (!m_declaracao.GetCopa()) {
        // The third line sits at 26 + 15 + 30 = 71 and "Outros", the eleventh, at 191. Moving the
        // latter up to 71 fills the hole without shifting the lines between them.
        const double topo = banda.Controle(QStringLiteral("ttCopa"))->area.top();
        for (const char *nome : {"ttCopa", "lbCopa"})
            banda.Controle(QLatin1String(nome))->visivel = false;
        for (const char *nome : {"ttOutros", "lbOutros"})
            banda.Controle(QLatin1String(nome))->area.moveTop(topo);
    }
    // Registers the amounts and not the labels, by the "lb" prefix. Only this band's amounts are
    // entered: the funds and process bands below reuse names such as lbRendimento, which would
    // replace these entries, so they are filled through their own band.
    for (const auto &controle : banda.Controles())
        if (controle->nome.startsWith(u"lb"))
            m_controles.insert(controle->nome, controle.get());
}

// Builds the repeating sections. Each data band gets a function that pulls the next block from its
// list, so the lists read in AntesGerar decide how often a band prints, and an empty list prints
// none. The heading bands of payments abroad and plans have no such function. The "lb" names used
// here must match the keys that the Le methods insert.
void TFoRelatoResumo::CriaBlocos()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    const double metade = (w - 30) / 2;

    // The band is looked up by name at each call, not captured, because the function is handed
    // over before AdicionaSubDetalhe has returned the band.
    auto &fundo = relatorio.AdicionaSubDetalhe(QStringLiteral("BandaFundo"), 10, [this] {
        return ProximoBloco(m_fundos, m_fundo, *Relatorio().Banda(QStringLiteral("BandaFundo")));
    });
    TBanda &fundos = *fundo.banda;
    fundos.Linha(QStringLiteral("qrsFundo"), QRectF(0, 2, w, 0));
    Rotulo(fundos, QStringLiteral("ttQtda"), QRectF(0, 6, 220, 14),
           QStringLiteral("Fundo ou clube de investimento:"), 9, true);
    Rotulo(fundos, QStringLiteral("lbQtda"), QRectF(220, 6, 80, 14), QString(), 9, true);
    Rotulo(fundos, QStringLiteral("ttQtde"), QRectF(metade + 30, 6, 200, 14),
           QStringLiteral("Quantidade de beneficiários:"), 8, true);
    Rotulo(fundos, QStringLiteral("lbQtde"), QRectF(w - LarguraValor, 6, LarguraValor, 14), QString(), 8,
           false, Qt::AlignRight | Qt::AlignVCenter);
    double esquerda =
        CriaSecao(fundos, 0, 26, metade,
                  {"Rendimentos", {{"Rendimento", "Tributáveis"}, {"Retido", "Imposto retido"}}});
    esquerda =
        CriaSecao(fundos, 0, esquerda, metade,
                  {"Tribut. com exig. suspensa",
                   {{"EsTrib", "Rendimentos"}, {"EsRetido", "IRRF"}, {"EsDeposito", "Depósito judicial"}}});
    // Both columns start at 26 and reach 139 after two sections each, so neither leaves the other
    // a gap; the height becomes 141.
    double direita = CriaSecao(fundos, metade + 30, 26, metade,
                               {"Rendimentos isentos",
                                {{"Molestia", "Pensão aposent. moléstia grave"},
                                 {"RiContribuicao", "Contribuições 89/95-IN 1343/13"},
                                 {"IsOutros", "Outros"}}});
    direita = CriaSecao(
        fundos, metade + 30, direita, metade,
        {"Compensação judicial", {{"AnoAtual", "Ano-calendário"}, {"AnoAnterior", "Anos anteriores"}}});
    fundos.altura = std::max(esquerda, direita) + 2;

    // One block for each process type found. Two quantity lines stand above the columns, which is
    // why these start at 42 and not at 26 as in the funds band.
    auto &processo = relatorio.AdicionaSubDetalhe(QStringLiteral("BandaProcesso"), 10, [this] {
        return ProximoBloco(m_processos, m_processo, *Relatorio().Banda(QStringLiteral("BandaProcesso")));
    });
    TBanda &processos = *processo.banda;
    processos.Linha(QStringLiteral("qrsProcesso"), QRectF(0, 2, w, 0));
    Rotulo(processos, QStringLiteral("lbTipoProcesso"), QRectF(0, 6, metade, 14), QString(), 9, true);
    Rotulo(processos, QStringLiteral("ttQtda"), QRectF(metade + 30, 6, 200, 14),
           QStringLiteral("Quantidade de processos:"), 8, true);
    Rotulo(processos, QStringLiteral("lbQtda"), QRectF(w - LarguraValor, 6, LarguraValor, 14), QString(), 8,
           false, Qt::AlignRight | Qt::AlignVCenter);
    Rotulo(processos, QStringLiteral("ttQtde"), QRectF(metade + 30, 22, 200, 14),
           QStringLiteral("Quantidade de beneficiários:"), 8, true);
    Rotulo(processos, QStringLiteral("lbQtde"), QRectF(w - LarguraValor, 22, LarguraValor, 14), QString(), 8,
           false, Qt::AlignRight | Qt::AlignVCenter);
    esquerda = CriaSecao(processos, 0, 42, metade,
                         {"Rendimentos",
                          {{"Rendimento", "Tributáveis"},
                           {"Po", "Previdência oficial"},
                           {"Pp", "Prev. privada/Fapi"},
                           {"Dp", "Dependentes"},
                           {"Pa", "Pensão alimentícia"},
                           {"Retido", "Imposto retido"},
                           {"Molestia", "Pensão ap. mol. grave"}}});
    direita = CriaSecao(processos, metade + 30, 42, metade,
                        {"Tribut. com exig. suspensa",
                         {{"RendimentoEs", "Rendimentos"},
                          {"PoEs", "Previdência oficial"},
                          {"PpEs", "Prev. privada/Fapi"},
                          {"DpEs", "Dependentes"},
                          {"PaEs", "Pensão alimentícia"},
                          {"RetidoEs", "IRRF"},
                          {"DepositoEs", "Depósito judicial"}}});
    esquerda = CriaSecao(
        processos, 0, esquerda, metade,
        {"Compensação judicial", {{"AnoAtual", "Ano-calendário"}, {"AnoAnterior", "Anos anteriores"}}});
    // The left column goes from 42 to 166 and, with the judicial compensation below it, to 215;
    // the right one ends at 166. The height is 217.
    processos.altura = std::max(esquerda, direita) + 2;

    auto &rra = relatorio.AdicionaSubDetalhe(QStringLiteral("QRSubDetail2"), 22, [this] {
        return ProximoBloco(m_rra, m_rraAtual, *Relatorio().Banda(QStringLiteral("QRSubDetail2")));
    });
    // Headings below go with the first band they head, never alone at a
    // page's foot.
    rra.banda->manterComProxima = true;
    rra.banda->Linha(QStringLiteral("qrsRra"), QRectF(0, 2, w, 0));
    Rotulo(*rra.banda, QStringLiteral("lbTitulo"), QRectF(0, 6, w, 14), QString(), 9, true);
    // The title stays in the parent band and the amounts go into this child, so one block is
    // spread over two bands, each taking the keys it has controls for.
    TBanda &valoresRra = rra.banda->AdicionaFilha(QStringLiteral("ChildBand3"), 10);
    esquerda = CriaSecao(valoresRra, 0, 0, metade,
                         {"",
                          {{"Qtde", "Beneficiários"},
                           {"Rendime", "Rentimento tributável"},
                           {"Molestia", "Pensão ap. mol. grave"},
                           {"Rip65", "Parcela isenta aposent. 65 anos"}}});
    direita = CriaSecao(valoresRra, metade + 30, 0, metade,
                        {"",
                         {{"DeducaoPo", "Previdência oficial"},
                          {"DeducaoPa", "Pensão alimentícia"},
                          {"Retido", "Imposto retido"},
                          {"Custas", "Despesa com ação judicial"},
                          {"Meses", "Quantidade de meses"}}});
    // Four untitled lines end at 64 on the left and five at 79 on the right, which gives 81.
    valoresRra.altura = std::max(esquerda, direita) + 2;
    // ProximoBloco has moved m_rraAtual past the parent's block by the time the child prints,
    // hence the minus 1: after the first call the index is 1 and the child reads block 0. This
    // needs the parent to have been given a block first, otherwise the index would be 0.
    valoresRra.antesImprimir = [this](TBanda &banda, bool &) {
        // The child shows the values of the block just printed.
        const TBloco &bloco = m_rra[m_rraAtual - 1];
        for (auto it = bloco.textos.begin(); it != bloco.textos.end(); ++it)
            if (TControle *controle = banda.Controle(QStringLiteral("lb") + it.key()))
                controle->texto = it.value();
    };

    auto &cabecalhoRemessa =
        relatorio.AdicionaSubDetalhe(QStringLiteral("BandaRemessaCabecalho"), 42, nullptr);
    TBanda &remessas = *cabecalhoRemessa.banda;
    remessas.manterComProxima = true;
    remessas.Linha(QStringLiteral("qrsRemessa"), QRectF(0, 2, w, 0));
    Rotulo(remessas, QStringLiteral("ttRemessa"), QRectF(0, 6, w, 14),
           QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"), 9, true);
    // Shared by the headings and by the rows further down, so both line up. A number column starts
    // 40 before its value here and is 140 wide: 260 gives a right edge at 360, 400 gives 500 and
    // 560 gives 660.
    const double colunas[4] = {10, 260, 400, 560};
    const char *titulos[4] = {"Beneficiário", "Quantidade", "Valor pago", "IRRF"};
    for (int i = 0; i < 4; ++i)
        Rotulo(remessas, QStringLiteral("ttColuna%1").arg(i),
               QRectF(i == 0 ? colunas[0] : colunas[i] - 40, 24, i == 0 ? 200 : 140, 14),
               QString::fromUtf8(titulos[i]), 8, true,
               i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    auto &remessa = relatorio.AdicionaSubDetalhe(QStringLiteral("BandaRemessa"), 16, [this] {
        return ProximoBloco(m_remessas, m_remessa, *Relatorio().Banda(QStringLiteral("BandaRemessa")));
    });
    // Full control names, "lb" included, in the order of the columns; without the prefix they are
    // the keys that LeRemessas inserts.
    const char *chaves[4] = {"lbBeneficiario", "lbQuantidade", "lbValor", "lbIrrf"};
    for (int i = 0; i < 4; ++i)
        Rotulo(*remessa.banda, QLatin1String(chaves[i]),
               QRectF(i == 0 ? colunas[0] : colunas[i] - 40, 1, i == 0 ? 200 : 140, 14), QString(), 8, false,
               i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);

    auto &cabecalhoPlano = relatorio.AdicionaSubDetalhe(QStringLiteral("QRBand1"), 26, nullptr);
    cabecalhoPlano.banda->manterComProxima = true;
    cabecalhoPlano.banda->Linha(QStringLiteral("qrsPlano"), QRectF(0, 6, w, 0));
    Rotulo(*cabecalhoPlano.banda, QStringLiteral("ttPlano"), QRectF(0, 10, w, 14),
           QStringLiteral("Plano privado de assistência à saúde - coletivo empresarial"), 9, true);
    auto &plano = relatorio.AdicionaSubDetalhe(QStringLiteral("QRSubDetail1"), 10, [this] {
        return ProximoBloco(m_planos, m_plano, *Relatorio().Banda(QStringLiteral("QRSubDetail1")));
    });
    const TLinhaValor linhasPlano[] = {{"Operadoras", "Quantidade de operadoras:"},
                                       {"Titulares", "Quantidade de titulares:"},
                                       {"ValorTitulares", "Valor pago no ano referente aos titulares:"},
                                       {"Dependentes", "Quantidade de dependentes:"},
                                       {"ValorDependentes", "Valor pago no ano referente aos dependentes:"}};
    // Five lines of 15 from 2 bring y to 77, and the band ends at 81.
    double y = 2;
    for (const TLinhaValor &linha : linhasPlano) {
        Rotulo(*plano.banda, QStringLiteral("tt") + QLatin1String(linha.chave), QRectF(10, y, 300, 14),
               QString::fromUtf8(linha.titulo));
        Rotulo(*plano.banda, QStringLiteral("lb") + QLatin1String(linha.chave),
               QRectF(310, y, LarguraValor, 14), QString(), 8, false, Qt::AlignRight | Qt::AlignVCenter);
        y += Passo;
    }
    plano.banda->altura = y + 4;
}

// The date is the day on which the form was built, since the text is fixed here and not written
// again by AntesGerar.
void TFoRelatoResumo::CriaRodape()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    TBanda &rodape = relatorio.RodapePagina(24);
    rodape.nome = QStringLiteral("PageFooterBand1");
    rodape.Linha(QStringLiteral("qrsRodape"), QRectF(0, 2, w, 0));
    Rotulo(rodape, QStringLiteral("QRLCnpjDeclaranteFooter"), QRectF(0, 5, 240, 16),
           QStringLiteral("Declarante: ") + NiFormatado(m_declaracao.GetContribuinte().GetNi()));
    Rotulo(rodape, QStringLiteral("qrlVersao"), QRectF(250, 5, 100, 16), QString());
    Rotulo(rodape, QStringLiteral("qrlData"), QRectF(360, 5, 150, 16),
           QStringLiteral("Data: ") + Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    NumeroPaginaRodape(rodape, QRectF(w - 160, 5, 160, 16));
    // The note about the thirteenth salary is a child of the footer, so it goes with the page
    // number on each page and not just at the end.
    TBanda &nota = rodape.AdicionaFilha(QStringLiteral("bandaPageFooterAsterisco"), 16);
    Rotulo(nota, QStringLiteral("qrlAsteriscos"), QRectF(0, 1, 16, 14), QStringLiteral("**"));
    Rotulo(nota, QStringLiteral("qrlNota"), QRectF(16, 1, w - 16, 14),
           QStringLiteral(" Os valores incluem o Décimo Terceiro Salário"));
}

// Data ----------------------------------------------------------------------

bool TFoRelatoResumo::ProximoBloco(std::vector<TBloco> &blocos, size_t &indice, TBanda &banda)
{
    // Answering false ends the section. With two blocks the calls answer true, true and false, and
    // the index stays at 2 until AntesGerar sets it back.
    if (indice >= blocos.size())
        return false;
    // The index moves on before the texts are written, so while this block prints it already
    // points to the next one. The child band of the accumulated income counts on that.
    const TBloco &bloco = blocos[indice++];
    // A key without a control in this band is skipped. That lets a block carry texts for the child
    // band, or a value such as Tipo that does not print.
    for (auto it = bloco.textos.begin(); it != bloco.textos.end(); ++it)
        if (TControle *controle = banda.Controle(QStringLiteral("lb") + it.key()))
            controle->texto = it.value();
    return true;
}

// Reads everything again each time the report calls it. Clearing the lists and the indexes
// together is needed: old blocks would print twice, and an index left at the end would make a
// section print nothing.
void TFoRelatoResumo::AntesGerar()
{
    Relatorio().DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Portrait);
    m_fundos.clear();
    m_processos.clear();
    m_rra.clear();
    m_remessas.clear();
    m_planos.clear();
    m_fundo = m_processo = m_rraAtual = m_remessa = m_plano = 0;
    // Must come first: LeQuantidades takes its accumulated income counts from m_rra, and LeCodigos
    // decides on the code 1889 by m_temRra.
    LeRra();
    LeQuantidades();
    LeCodigos();
    LeValores();
    LeFundos();
    LeProcessos();
    LeRemessas();
    LePlanos();
}

void TFoRelatoResumo::LeQuantidades()
{
    // The grouped queries give no row for a kind without entries, so each figure starts at zero;
    // this also wipes the counts of an earlier run.
    for (const TLinhaQuantidade &q : LinhasQuantidade) {
        const QString chave = QLatin1String(q.chave);
        Texto(QStringLiteral("qt") + chave, QStringLiteral("0"));
        Texto(QStringLiteral("bn") + chave, QStringLiteral("0"));
    }
    // These three lines have a number of beneficiaries but no quantity, so the zero just written
    // is taken away again.
    for (const char *chave : {"QtDeclarante", "QtRraDecl", "QtRraJust"})
        Texto(QStringLiteral("qt") + QLatin1String(chave), QString());

    // Indexed by process type, with place 0 unused. The range test in both loops keeps another
    // type from writing outside the arrays, and a type without a row keeps its 0.
    int64_t processos[4] = {};
    int64_t itens[4] = {};
    Comando porJustica(m_transacao,
                       QStringLiteral("select fontes.tipo_processo, count(fontes.fonte_dk) from fontes "
                                      "where fontes.tipo_processo > 0 group by fontes.tipo_processo"));
    porJustica.abre();
    while (porJustica.proximo())
        if (const int64_t tipo = porJustica.inteiro(0); tipo >= 1 && tipo <= 3)
            processos[tipo] = porJustica.inteiro(1);
    // Counts the beneficiaries of the same process types, joined through their source. It is a
    // query of its own because the join would repeat each source once per beneficiary and spoil
    // the count of sources above.
    Comando itensJustica(
        m_transacao,
        QStringLiteral("select fontes.tipo_processo, count(zelm_itens.zelm_item_dk) "
                       "from fontes, zelm_itens where fontes.tipo_processo > 0 "
                       "and   zelm_itens.e_fonte_dk = fontes.fonte_dk group by fontes.tipo_processo"));
    itensJustica.abre();
    while (itensJustica.proximo())
        if (const int64_t tipo = itensJustica.inteiro(0); tipo >= 1 && tipo <= 3)
            itens[tipo] = itensJustica.inteiro(1);

    // Source 1 is the declarant itself, which is why the funds queries below ask for sources above
    // 1.
    Texto(QStringLiteral("bnQtDeclarante"),
          Contagem(UmInteiro(m_transacao,
                             QStringLiteral("select count(zelm_itens.zelm_item_dk) as qtde from zelm_itens "
                                            "where zelm_itens.e_fonte_dk = 1"))));
    // A person has no funds nor processes: their lines give way to the
    // payments abroad and the health plans, and the table ends there.
    const bool pessoa = !m_cnpj;
    for (const char *chave : {"QtFundos", "QtFederal", "QtTrabalho", "QtEstadual", "QtRraJust"})
        for (const char *prefixo : {"tt", "st", "qt", "bn"})
            m_controles.value(QLatin1String(prefixo) + QLatin1String(chave))->visivel = !pessoa;
    Texto(
        QStringLiteral("qtQtFundos"),
        Contagem(UmInteiro(m_transacao, QStringLiteral("select count(*) from fontes where fontes.in_tipo = 0 "
                                                       "and fontes.fonte_dk > 1"))));
    Texto(QStringLiteral("bnQtFundos"),
          Contagem(UmInteiro(m_transacao,
                             QStringLiteral("select COUNT(zelm_itens.zelm_item_dk) from zelm_itens, fontes "
                                            "where zelm_itens.e_fonte_dk = fontes.fonte_dk "
                                            "and fontes.in_tipo = 0 and fontes.fonte_dk > 1"))));
    for (int tipo = 1; tipo <= 3; ++tipo) {
        Texto(QStringLiteral("qt") + QLatin1String(ChavesJustica[tipo]), Contagem(processos[tipo]));
        Texto(QStringLiteral("bn") + QLatin1String(ChavesJustica[tipo]), Contagem(itens[tipo]));
    }
    // The plans line counts operators as its quantity, and holders and dependants together as its
    // beneficiaries: 3 holders and 4 dependants show 7.
    Texto(QStringLiteral("qtQtPlanos"),
          Contagem(UmInteiro(
              m_transacao,
              QStringLiteral("select count(tb_ps_operadora.tpo_id) as qtde from tb_ps_operadora"))));
    Texto(QStringLiteral("bnQtPlanos"),
          Contagem(UmInteiro(m_transacao,
                             QStringLiteral("select count(tb_ps_titular.tpt_id) from tb_ps_titular")) +
                   UmInteiro(m_transacao,
                             QStringLiteral("select count(tb_ps_dependente.tpd_id) from tb_ps_dependente"))));
    // Payments, and their beneficiaries counted over the payments in the
    // beneficiaries' order.
    Comando exterior(m_transacao, QStringLiteral("select re.trem_id from tb_remessa re, tb_valor_remessa va "
                                                 "where re.trem_id = va.trem_id order by re.trem_id"));
    exterior.abre();
    // The rows come one per payment, sorted by remittance, so a change of id marks a new
    // beneficiary. The ids 4, 4 and 7 give 3 payments and 2 beneficiaries. Without the order by, a
    // returning id would be counted again.
    int64_t pagamentos = 0;
    int64_t beneficiarios = 0;
    int64_t anterior = 0;
    while (exterior.proximo()) {
        const int64_t id = exterior.inteiro(0);
        if (pagamentos == 0 || id != anterior)
            ++beneficiarios;
        anterior = id;
        ++pagamentos;
    }
    Texto(QStringLiteral("qtQtExterior"), Contagem(pagamentos));
    Texto(QStringLiteral("bnQtExterior"), Contagem(beneficiarios));
    // Takes the counts already read by LeRra and does not query again. Tipo "2" goes to the court
    // line and the other one to the declarant's; a type without a block keeps the zero set above.
    for (const TBloco &bloco : m_rra)
        Texto(bloco.textos.value(QStringLiteral("Tipo")) == u"2" ? QStringLiteral("bnQtRraJust")
                                                                 : QStringLiteral("bnQtRraDecl"),
              bloco.textos.value(QStringLiteral("Qtde")));
}

// Gathers the codes used by the beneficiaries and by the payments abroad. Each query gives
// distinct codes, but one may come from both; TextoCodigos removes that repetition. Trimming comes
// first, since padding would make equal codes differ there.
void TFoRelatoResumo::LeCodigos()
{
    QStringList codigos;
    for (const QString &sql :
         {QStringLiteral("select distinct di.trib_tribu as codigos from zelm_itens di"),
          QStringLiteral("select distinct TVRE_CD_RETENCAO as codigos from tb_valor_remessa")}) {
        Comando consulta(m_transacao, sql);
        consulta.abre();
        while (consulta.proximo())
            if (!consulta.nulo(0))
                codigos << consulta.texto(0).trimmed();
    }
    Texto(QStringLiteral("lbCodigos"), TextoCodigos(codigos, m_temRra));
}

void TFoRelatoResumo::LeValores()
{
    // Pairs columns and keys by position: the column i of the select goes to "lb" plus chaves[i].
    // A sum added or moved in a query must be added or moved in its key list at the same place, or
    // the amounts change lines without an error. Without a row all the lines get zero.
    const auto preenche = [this](const QString &sql, const QStringList &chaves) {
        Comando consulta(m_transacao, sql);
        consulta.abre();
        const bool linha = consulta.proximo();
        for (int i = 0; i < chaves.size(); ++i)
            Texto(QStringLiteral("lb") + chaves[i], linha ? Quantia(consulta, i) : Valor(Dinheiro()));
    };
    // The serious illness amount is stored with the ordinary income of the beneficiary, so it is
    // read here although it prints under the exempt income.
    preenche(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 from zelm_itens di where di.e_fonte_dk = 1")
                 .arg(SomaAno(QStringLiteral("di.VL_RENDIME"), QStringLiteral("RENDIMENTO")),
                      SomaAno(QStringLiteral("di.VL_DEDUCAO_PO"), QStringLiteral("PO")),
                      SomaAno(QStringLiteral("di.VL_DEDUCAO_PP"), QStringLiteral("PP")),
                      SomaAno(QStringLiteral("di.VL_DEDUCAO_DP"), QStringLiteral("DP")),
                      SomaAno(QStringLiteral("di.VL_DEDUCAO_PA"), QStringLiteral("PA")),
                      SomaAno(QStringLiteral("di.VL_RETIDO"), QStringLiteral("RETIDO")),
                      SomaAno(QStringLiteral("di.VL_MOLESTIA"), QStringLiteral("MOLESTIA"))),
             {"Rendimento", "Po", "Pp", "Dp", "Pa", "Retido", "Molestia"});
    // The amounts of suspended tax, of deposits and of compensation are kept in the judiciais
    // table and reach the declarant through their beneficiary, whose source must be 1.
    preenche(
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9 FROM judiciais jud, zelm_itens "
                       "WHERE JUD.e_zelm_item_dk = ZELM_ITENS.zelm_item_dk AND zelm_itens.e_fonte_dk = 1")
            .arg(SomaAno(QStringLiteral("jud.VL_RENDIME"), QStringLiteral("RENDIMENTO_ES")),
                 SomaAno(QStringLiteral("jud.VL_DEDUCAO_PO"), QStringLiteral("PO_ES")),
                 SomaAno(QStringLiteral("jud.VL_DEDUCAO_PP"), QStringLiteral("PP_ES")),
                 SomaAno(QStringLiteral("jud.VL_DEDUCAO_DP"), QStringLiteral("DP_ES")),
                 SomaAno(QStringLiteral("jud.VL_DEDUCAO_PA"), QStringLiteral("PA_ES")),
                 SomaAno(QStringLiteral("jud.VL_RETIDO"), QStringLiteral("RETIDO_ES")),
                 SomaAno(QStringLiteral("jud.VL_DEPOSITO"), QStringLiteral("DEPOSITO_ES")),
                 SomaAno(QStringLiteral("jud.VL_ANOATUAL"), QStringLiteral("ANOATUAL")),
                 SomaAno(QStringLiteral("jud.VL_ANOANTERIOR"), QStringLiteral("ANOANTERIOR"))),
        {"RendimentoEs", "PoEs", "PpEs", "DpEs", "PaEs", "RetidoEs", "DepositoEs", "AnoAtual",
         "AnoAnterior"});
    // Mixes two kinds of columns: SomaAno for monthly series and Soma for amounts kept once a
    // year. The World Cup series stops at 12 months. Its sum is read even when the line is hidden,
    // because the text is written without touching the visibility.
    preenche(
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9, %10 FROM ISENTOS ISE, zelm_itens "
                       "WHERE ise.e_zelm_item_dk = ZELM_ITENS.zelm_item_dk AND zelm_itens.e_fonte_dk = 1")
            .arg(SomaAno(QStringLiteral("ise.VL_RIP65"), QStringLiteral("RIP65")),
                 SomaAno(QStringLiteral("ise.VL_COPA"), QStringLiteral("COPA"), 12),
                 SomaAno(QStringLiteral("ise.VL_DAC"), QStringLiteral("DAC")),
                 SomaAno(QStringLiteral("ise.VL_BOLSA"), QStringLiteral("BOLSA")),
                 SomaAno(QStringLiteral("ise.VL_PDV"), QStringLiteral("PDV")),
                 SomaAno(QStringLiteral("ise.VL_AP"), QStringLiteral("AP")),
                 SomaAno(QStringLiteral("ise.VL_COMP_APO"), QStringLiteral("CONTRIBUICAO")),
                 Soma(QStringLiteral("ise.VL_ANUAL_LUCDIV"), QStringLiteral("LUCRO")),
                 Soma(QStringLiteral("ise.VL_ANUAL_TITSOC"), QStringLiteral("TITULAR")),
                 Soma(QStringLiteral("ise.VL_ANUAL_OUTRO"), QStringLiteral("OUTROS"))),
        {"Rip65", "Copa", "Dac", "Bolsa", "Pdv", "Ap", "Contribuicao", "Lucro", "Titular", "Outros"});
}

// For a person the list stays empty, so the band's first request for a block answers false and
// nothing of it prints.
void TFoRelatoResumo::LeFundos()
{
    // A company always gets the block, once, with zeros when it has no funds.
    if (!m_cnpj)
        return;
    TBloco bloco;
    bloco.textos.insert(
        QStringLiteral("Qtda"),
        Contagem(UmInteiro(m_transacao, QStringLiteral("select count(fontes.fonte_dk) as qtda from fontes "
                                                       "where fontes.in_tipo = 0 and fontes.fonte_dk > 1"))));
    // The left joins keep beneficiaries that have no suspended or exempt amounts, which still
    // count and still bring their ordinary income. The inner join to fontes narrows the result to
    // the funds.
    Comando consulta(
        m_transacao,
        QStringLiteral(
            "select COUNT(zelm_itens.e_fonte_dk) as qtde, %1, %2, %3, %4, %5, %6, %7, %8, %9, %10 "
            "from zelm_itens left join judiciais on zelm_itens.zelm_item_dk = judiciais.e_zelm_item_dk "
            "left join isentos on zelm_itens.zelm_item_dk = isentos.e_zelm_item_dk "
            "inner join fontes on fontes.fonte_dk = zelm_itens.e_fonte_dk "
            "where fontes.fonte_dk > 1 and   fontes.in_tipo = 0")
            .arg(SomaAno(QStringLiteral("zelm_itens.VL_RENDIME"), QStringLiteral("RENDIMENTO")),
                 SomaAno(QStringLiteral("zelm_itens.VL_MOLESTIA"), QStringLiteral("MOLESTIA")),
                 SomaAno(QStringLiteral("zelm_itens.VL_RETIDO"), QStringLiteral("RETIDO")),
                 SomaAno(QStringLiteral("judiciais.VL_ANOANTERIOR"), QStringLiteral("ANOANTERIOR")),
                 SomaAno(QStringLiteral("judiciais.VL_ANOATUAL"), QStringLiteral("ANOATUAL")),
                 SomaAno(QStringLiteral("judiciais.VL_RENDIME"), QStringLiteral("ESTRIB")),
                 SomaAno(QStringLiteral("judiciais.VL_RETIDO"), QStringLiteral("ESRETIDO")),
                 SomaAno(QStringLiteral("judiciais.VL_DEPOSITO"), QStringLiteral("ESDEPOSITO")),
                 SomaAno(QStringLiteral("isentos.VL_COMP_APO"), QStringLiteral("RICONTRIBUICAO")),
                 Soma(QStringLiteral("isentos.VL_ANUAL_OUTRO"), QStringLiteral("ISOUTROS"))));
    // An aggregate without group by gives one row even when nothing matches, so the answer of
    // proximo is not needed: with no funds the count is 0 and the null sums become zeros through
    // Quantia.
    consulta.abre();
    consulta.proximo();
    bloco.textos.insert(QStringLiteral("Qtde"), QString::number(consulta.inteiro(0)));
    const char *chaves[] = {"Rendimento", "Molestia", "Retido",     "AnoAnterior",    "AnoAtual",
                            "EsTrib",     "EsRetido", "EsDeposito", "RiContribuicao", "IsOutros"};
    // Column 0 is the count, so the key i belongs to the column i + 1.
    for (int i = 0; i < 10; ++i)
        bloco.textos.insert(QLatin1String(chaves[i]), Quantia(consulta, i + 1));
    m_fundos.push_back(std::move(bloco));
}

// Makes one block per process type found, in the order of the type. The first query drives the
// loop; the other two are prepared once and run again for each type through their parameter.
void TFoRelatoResumo::LeProcessos()
{
    Comando quantidades(m_transacao,
                        QStringLiteral("select count(fo.nr_pf_pj) qtda, fo.tipo_processo from fontes fo "
                                       "where fo.fonte_dk <> 1 and fo.tipo_processo > 0 "
                                       "group by fo.tipo_processo order by fo.tipo_processo"));
    Comando itens(m_transacao,
                  QStringLiteral("select count(di.zelm_item_dk) as qtdebenef, %1, %2, %3, %4, %5, %6, %7 "
                                 "from zelm_itens di inner join fontes fo on fo.fonte_dk = di.e_fonte_dk "
                                 "where di.e_fonte_dk <> 1 and fo.tipo_processo = ?")
                      .arg(SomaAno(QStringLiteral("di.VL_RENDIME"), QStringLiteral("RENDIMENTO")),
                           SomaAno(QStringLiteral("di.VL_DEDUCAO_PO"), QStringLiteral("PO")),
                           SomaAno(QStringLiteral("di.VL_DEDUCAO_PP"), QStringLiteral("PP")),
                           SomaAno(QStringLiteral("di.VL_DEDUCAO_DP"), QStringLiteral("DP")),
                           SomaAno(QStringLiteral("di.VL_DEDUCAO_PA"), QStringLiteral("PA")),
                           SomaAno(QStringLiteral("di.VL_RETIDO"), QStringLiteral("RETIDO")),
                           SomaAno(QStringLiteral("di.VL_MOLESTIA"), QStringLiteral("MOLESTIA"))));
    // The suspended and compensated amounts are the court kind's totals,
    // like every other figure of its block.
    Comando suspensos(m_transacao,
                      QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9 from judiciais jud "
                                     "inner join zelm_itens di on di.zelm_item_dk = jud.e_zelm_item_dk "
                                     "inner join fontes fo on fo.fonte_dk = di.e_fonte_dk "
                                     "where di.e_fonte_dk <> 1 and fo.in_tipo > 0 and fo.tipo_processo = ?")
                          .arg(SomaAno(QStringLiteral("jud.VL_RENDIME"), QStringLiteral("RENDIMENTO_ES")),
                               SomaAno(QStringLiteral("jud.VL_DEDUCAO_PO"), QStringLiteral("PO_ES")),
                               SomaAno(QStringLiteral("jud.VL_DEDUCAO_PP"), QStringLiteral("PP_ES")),
                               SomaAno(QStringLiteral("jud.VL_DEDUCAO_DP"), QStringLiteral("DP_ES")),
                               SomaAno(QStringLiteral("jud.VL_DEDUCAO_PA"), QStringLiteral("PA_ES")),
                               SomaAno(QStringLiteral("jud.VL_RETIDO"), QStringLiteral("RETIDO_ES")),
                               SomaAno(QStringLiteral("jud.VL_DEPOSITO"), QStringLiteral("DEPOSITO_ES")),
                               SomaAno(QStringLiteral("jud.VL_ANOATUAL"), QStringLiteral("ANOATUAL")),
                               SomaAno(QStringLiteral("jud.VL_ANOANTERIOR"), QStringLiteral("ANOANTERIOR"))));
    quantidades.abre();
    while (quantidades.proximo()) {
        const int64_t tipo = quantidades.inteiro(1);
        TBloco bloco;
        // A type outside 1 to 3 still gets its block and its figures, with an empty heading; the
        // test keeps it from indexing past the names.
        bloco.textos.insert(QStringLiteral("TipoProcesso"),
                            tipo >= 1 && tipo <= 3 ? QString::fromUtf8(Justicas[tipo]) : QString());
        bloco.textos.insert(QStringLiteral("Qtda"), Contagem(quantidades.inteiro(0)));
        // The parameter has to be set before opening, and the command is closed at the end of the
        // round so that it can be opened for the next type.
        itens.defineInteiro(0, tipo);
        itens.abre();
        itens.proximo();
        bloco.textos.insert(QStringLiteral("Qtde"), Contagem(itens.inteiro(0)));
        const char *chavesItens[] = {"Rendimento", "Po", "Pp", "Dp", "Pa", "Retido", "Molestia"};
        for (int i = 0; i < 7; ++i)
            bloco.textos.insert(QLatin1String(chavesItens[i]), Quantia(itens, i + 1));
        itens.fecha();
        suspensos.defineInteiro(0, tipo);
        suspensos.abre();
        suspensos.proximo();
        const char *chavesSuspensos[] = {"RendimentoEs", "PoEs",       "PpEs",     "DpEs",       "PaEs",
                                         "RetidoEs",     "DepositoEs", "AnoAtual", "AnoAnterior"};
        // This select has no count in front, so the columns start at 0 here and not at 1 as in the
        // loop above.
        for (int i = 0; i < 9; ++i)
            bloco.textos.insert(QLatin1String(chavesSuspensos[i]), Quantia(suspensos, i));
        suspensos.fecha();
        m_processos.push_back(std::move(bloco));
    }
}

// Reads the accumulated income in one row per type, 1 for the declarant and 2 for the courts. Its
// sums stop at 12 months, so no column for the thirteenth salary is asked for. Besides the blocks
// it leaves m_temRra, which LeCodigos uses.
void TFoRelatoResumo::LeRra()
{
    Comando consulta(
        m_transacao,
        QStringLiteral("select rra_item.in_tipo_rra, count(rra_item.rra_item_id) as qtde, %1, %2, %3, %4, "
                       "%5, %6, %7, %8 from  rra_item group by rra_item.in_tipo_rra "
                       "order by rra_item.in_tipo_rra")
            .arg(SomaAno(QStringLiteral("rra_item.vl_rendime"), QStringLiteral("rendime"), 12),
                 SomaAno(QStringLiteral("rra_item.vl_retido"), QStringLiteral("retido"), 12),
                 SomaAno(QStringLiteral("rra_item.vl_deducao_po"), QStringLiteral("deducao_po"), 12),
                 SomaAno(QStringLiteral("rra_item.vl_deducao_pa"), QStringLiteral("deducao_pa"), 12),
                 SomaAno(QStringLiteral("rra_item.vl_molestia"), QStringLiteral("molestia"), 12),
                 SomaAno(QStringLiteral("rra_item.vl_custas"), QStringLiteral("custas"), 12),
                 SomaAno(QStringLiteral("rra_item.vl_rip65"), QStringLiteral("rip65"), 12),
                 SomaAno(QStringLiteral("rra_item.qtde_meses"), QStringLiteral("meses"), 12)));
    consulta.abre();
    // Set back at each reading, so that a second run does not keep the answer of the first.
    m_temRra = false;
    while (consulta.proximo()) {
        // Trimmed because the type is compared as text and a padded "1 " would not match. Another
        // type is passed over: it gives no block and does not set m_temRra.
        const QString tipo = consulta.texto(0).trimmed();
        if (tipo != u"1" && tipo != u"2")
            continue;
        m_temRra = true;
        TBloco bloco;
        // Tipo has no control in the bands; it is kept for LeQuantidades, which chooses the line
        // of the count by it.
        bloco.textos.insert(QStringLiteral("Tipo"), tipo);
        bloco.textos.insert(QStringLiteral("Qtde"), Contagem(consulta.inteiro(1)));
        const char *chaves[] = {"Rendime", "Retido", "DeducaoPo", "DeducaoPa", "Molestia", "Custas", "Rip65"};
        // Column 0 is the type and column 1 the count, so the amounts take the columns 2 to 8 and
        // the months column 9.
        for (int i = 0; i < 7; ++i)
            bloco.textos.insert(QLatin1String(chaves[i]), Quantia(consulta, i + 2));
        // A number of months and not an amount, so it is written with one decimal.
        bloco.textos.insert(QStringLiteral("Meses"),
                            (consulta.nulo(9) ? Dinheiro() : consulta.dinheiro(9)).textoExibicao(1));
        bloco.textos.insert(QStringLiteral("Titulo"),
                            tipo == u"1"
                                ? QStringLiteral("Rendimentos Recebidos Acumuladamente - RRA - Declarante")
                                : QStringLiteral("Rendimentos Recebidos Acumuladamente - RRA - Justiça"));
        m_rra.push_back(std::move(bloco));
    }
}

// Makes one row per kind of beneficiary abroad. The left join keeps a remittance without payments;
// if a kind has none at all, its sums are null and print as zero.
void TFoRelatoResumo::LeRemessas()
{
    Comando consulta(
        m_transacao,
        QStringLiteral("select tr.trem_in_tipo_beneficiario, "
                       "count(tr.trem_in_tipo_beneficiario) as QtdeTipoBenef, %1, %2 "
                       "from tb_remessa tr left join tb_valor_remessa tv on tr.trem_id = tv.trem_id "
                       "group by tr.trem_in_tipo_beneficiario")
            .arg(Soma(QStringLiteral("tv.tvre_vl_rendimento_pago"), QStringLiteral("valor")),
                 Soma(QStringLiteral("tv.tvre_vl_irrf"), QStringLiteral("irrf"))));
    consulta.abre();
    while (consulta.proximo()) {
        const QString tipo = consulta.texto(0).trimmed();
        TBloco bloco;
        // Types other than 1 and 2 keep their row and figures but get no name.
        bloco.textos.insert(QStringLiteral("Beneficiario"), tipo == u"1"   ? QStringLiteral("Pessoa Física")
                                                            : tipo == u"2" ? QStringLiteral("Pessoa Jurídica")
                                                                           : QString());
        bloco.textos.insert(QStringLiteral("Quantidade"), Contagem(consulta.inteiro(1)));
        bloco.textos.insert(QStringLiteral("Valor"), Quantia(consulta, 2));
        bloco.textos.insert(QStringLiteral("Irrf"), Quantia(consulta, 3));
        m_remessas.push_back(std::move(bloco));
    }
}

// Adds exactly one block, for a person as for a company, so the plans section prints with zeros
// when there are no plans.
void TFoRelatoResumo::LePlanos()
{
    TBloco bloco;
    bloco.textos.insert(
        QStringLiteral("Operadoras"),
        Contagem(UmInteiro(m_transacao, QStringLiteral("select count(tb_ps_operadora.tpo_id) as qtde "
                                                       "from tb_ps_operadora"))));
    // Holders are counted through their operator, so one whose operator is not in the table is
    // left out. The where clause pairs each holder with its own operator; without it each holder
    // would be counted once per operator.
    Comando titulares(m_transacao, QStringLiteral("select count(tb_ps_titular.tpt_id) as qtdetitular, %1 "
                                                  "from tb_ps_operadora, tb_ps_titular "
                                                  "where tb_ps_operadora.tpo_id = tb_ps_titular.tpt_tpo_id")
                                       .arg(Soma(QStringLiteral("tb_ps_titular.tpt_vl_pago"),
                                                 QStringLiteral("valorpagotitular"))));
    titulares.abre();
    // Both selects are aggregates without group by and so give a single row, and the null sum of
    // an empty table becomes zero in Quantia.
    titulares.proximo();
    bloco.textos.insert(QStringLiteral("Titulares"), Contagem(titulares.nulo(0) ? 0 : titulares.inteiro(0)));
    bloco.textos.insert(QStringLiteral("ValorTitulares"), Quantia(titulares, 1));
    Comando dependentes(m_transacao,
                        QStringLiteral("select count(tb_ps_dependente.tpd_id) as qtdedependente, %1 "
                                       "from tb_ps_dependente")
                            .arg(Soma(QStringLiteral("tb_ps_dependente.tpd_vl_pago"),
                                      QStringLiteral("valorpagodependente"))));
    dependentes.abre();
    dependentes.proximo();
    bloco.textos.insert(QStringLiteral("Dependentes"),
                        Contagem(dependentes.nulo(0) ? 0 : dependentes.inteiro(0)));
    bloco.textos.insert(QStringLiteral("ValorDependentes"), Quantia(dependentes, 1));
    m_planos.push_back(std::move(bloco));
}

// The collection is not used here; the form gets its database from TColecao.
void ImprimeResumoDeclaracao(const TZelm &declaracao, TColecaoZelm &, bool visualizar)
{
    // Static, so the pointer outlives the call and each request hands the same one to
    // ExecutaRelatorio. The function that makes the form holds declaracao by reference, so it may
    // be run only before this call returns.
    static TFormRelatorio *instancia = nullptr;
    ExecutaRelatorio(
        instancia,
        [&]() -> std::unique_ptr<TFormRelatorio> { return std::make_unique<TFoRelatoResumo>(declaracao); },
        visualizar);
}
