/*
 * Prints one declaration's yearly totals per revenue code, either analytic (a block per
 * beneficiary plus code totals) or synthetic (totals alone). The constructor loads lookup tables
 * and builds the bands; the band engine then calls PrecisaDados, which walks the declarant's
 * items, the funds and processes, accumulated income and payments abroad, and leaves one row in
 * m_atual. The group keys are read from m_atual, the detail hook adds the row to m_grupo, and the
 * footer hook prints m_grupo. The m_secaoPagina, m_fontePagina and m_tipoRraPagina copies keep
 * page headers on the section being printed while the walk moves ahead.
 */
#include "reports/totais/RelatoTotaisCodigo.h"

#include "domain/ambiente/Relogio.h"
#include "domain/anexos/Rra.h"
#include "domain/declaracao/AnexoFC.h"
#include "domain/declaracao/Resumo.h"
#include "domain/declaracao/Zelm.h"
#include "domain/itens/ZelmItem.h"
#include "domain/valores/UtilValores.h"
#include "reports/FormatosRelatorio.h"
#include "reports/totais/SqlTotaisCodigo.h"
#include "shell/impressao/relatorio/Banda.h"
#include "shell/impressao/relatorio/Figuras.h"
#include "store/Colecao.h"
#include "store/ColecaoZelmItem.h"
#include "store/ColecoesZelm.h"
#include "store/RraDAO.h"
#include "store/fb/Comando.h"

#include <algorithm>

using namespace FormatosRelatorio;

namespace {
// Band heights and column positions share one unit. A caption runs from 20 to 320 and its amount
// from 330 to 440, so anything placed beside an amount has to start after 440.
constexpr double AlturaLinha = 15;
constexpr double AlturaCabecalho = 50;
constexpr double AlturaDeclarante = 40;
constexpr double AlturaSecao = 58;
constexpr double AlturaTituloSecao = 23;
constexpr double AlturaRodape = 22;
constexpr double XLegenda = 20;
constexpr double LarguraLegenda = 300;
constexpr double XValor = 330;
constexpr double LarguraValor = 110;

// The accumulated-income queries are not asked for a code or description; PassoRra stamps these
// two on its rows instead.
const QString CodigoRra = QStringLiteral("1889");
const QString DescricaoRra = QStringLiteral("Rendimentos recebidos acumuladamente");
const QString TituloRemessa = QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior");

// Captions of the 26 figures, and the block each belongs to.
const char *const Legendas[26] = {"Tributáveis",
                                  "Previdência oficial",
                                  "Prev. privada/Fapi",
                                  "Dependentes",
                                  "Pensão alimentícia",
                                  "Imposto retido",
                                  "Pensão ap. mol. grave",
                                  "Ano-calendário",
                                  "Anos anteriores",
                                  "Rendimentos",
                                  "Previdência oficial",
                                  "Prev. privada/Fapi",
                                  "Dependentes",
                                  "Pensão alimentícia",
                                  "IRRF",
                                  "Depósito judicial",
                                  "Parcela isenta aposentadoria 65 anos",
                                  "Bolsa médico-residente",
                                  "Diárias aj. custo",
                                  "Indenização e rescisão de contrato (PDV)",
                                  "Abono pecuniário",
                                  "Lucros e dividendos pagos a partir de 1996",
                                  "Valores pagos a titular ou sócio ",
                                  "Contribuições 89/95 - IN 1343/13",
                                  "Voluntário copa",
                                  "Outros"};
// Positions inside Legendas of the two lines that MostraIsentos shows for certain codes alone.
// Inserting or moving a caption means changing these, the order in FigurasItem and the block
// ranges 0-6, 7-8, 9-15 and 16-25 used throughout.
constexpr int FiguraBolsa = 17;
constexpr int FiguraCopa = 24;

// Same order as the eight amount columns that PassoRra reads. Index 7 is a number of months rather
// than money, which is why the printing code sends it through Meses instead of Valor.
const char *const LegendasRra[8] = {"Rendimento tributável",
                                    "Rendimento isento (moléstia grave)",
                                    "Parcela isenta aposentadoria 65 anos",
                                    "Previdência oficial",
                                    "Pensão alimentícia",
                                    "Imposto retido",
                                    "Despesa com ação judicial",
                                    "Quantidade de meses"};

// Kind "1" gets the declarant's title and whatever else arrives gets the court title, so a new
// kind would need its own branch here.
QString TituloRra(const QString &tipo)
{
    return tipo == u"1" ? QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante")
                        : QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça");
}

// The year's figure is the series total plus the thirteenth salary, added with two-decimal
// rounding: a total of 12000.00 and a thirteenth of 1000.00 give 13000.00. This is what the
// footer's asterisk note refers to.
Dinheiro Anual(const TSerieMensal &serie)
{
    return SomaArredondada(serie.Total().GetValor(), serie.Mes(TSerieMensal::DecimoTerceiro).GetValor(), 2);
}

// Both ends are included, so Soma(f, 7, 8) adds two figures. Callers compare the result with a
// zero Dinheiro to decide whether a whole block is shown; the range must stay within the 26
// figures.
Dinheiro Soma(const TFigurasCodigo &figuras, int de, int ate)
{
    Dinheiro soma;
    for (int i = de; i <= ate; ++i)
        soma += figuras[static_cast<size_t>(i)];
    return soma;
}

// Months print with one decimal.
QString Meses(Dinheiro valor)
{
    return valor.textoExibicao(1);
}

// A caption and its amount on one line of the band.
void LinhaValor(TBanda &banda, const QString &prefixo, int indice, double y, const QString &legenda)
{
    // The control names are built from prefix and index, for example "dLegenda5" and "dValor5".
    // MostraLinha and Negrito find the controls again by the same pattern, so a change to it must
    // be made in the three places.
    Rotulo(banda, QStringLiteral("%1Legenda%2").arg(prefixo).arg(indice),
           QRectF(XLegenda, y, LarguraLegenda, 14), legenda, 8, true);
    Quantia(banda, QStringLiteral("%1Valor%2").arg(prefixo).arg(indice), QRectF(XValor, y, LarguraValor, 14));
}

// Shows or hides a caption and its amount together and replaces the amount's text, which also
// clears what the previous row left there. The line must have been created on this same band by
// LinhaValor with the same prefix and index, because the controls found are used directly.
void MostraLinha(TBanda &banda, const QString &prefixo, int indice, bool visivel, const QString &valor = {})
{
    TControle *legenda = banda.Controle(QStringLiteral("%1Legenda%2").arg(prefixo).arg(indice));
    TControle *campo = banda.Controle(QStringLiteral("%1Valor%2").arg(prefixo).arg(indice));
    legenda->visivel = visivel;
    campo->visivel = visivel;
    campo->texto = valor;
}

// Covers both ends of the range and skips names the band doesn't hold. CriaTotais uses it to turn
// the bold captions made by LinhaValor into regular type in the synthetic report.
void Negrito(TBanda &banda, const QString &prefixo, int de, int ate, bool negrito)
{
    for (int i = de; i <= ate; ++i)
        for (const char *parte : {"Legenda", "Valor"})
            if (TControle *c =
                    banda.Controle(QStringLiteral("%1%2%3").arg(prefixo, QLatin1String(parte)).arg(i)))
                c->fonte.setBold(negrito);
}
} // namespace

// The lookup tables and the no-data check use m_transacao, so they come after the member
// initialisers. The number of beneficiaries in the declaration's summary becomes the base of the
// progress percentage. The rows themselves are not opened here but in AntesGerar, when a run
// starts.
TFoRelatoBenefPorCodigo2010::TFoRelatoBenefPorCodigo2010(TZelm &declaracao, bool analitico)
    : TFormRelatorio(QStringLiteral("FoRelatoBenefPorCodigo2010")), m_declaracao(declaracao),
      m_analitico(analitico),
      m_transacao(*TColecao::ObtemBancoDeclaracao(), Transacao::Tipo::LeituraConfirmada)
{
    Relatorio().DefineTituloArquivo((analitico ? QStringLiteral("Totais por código - analítico - ")
                                               : QStringLiteral("Totais por código - sintético - ")) +
                                    declaracao.GetContribuinte().Nome().GetTexto());
    CarregaTabelas();
    m_semDados = !ContaDados();
    m_baseProgresso =
        static_cast<int>(declaracao.GetResumoTotal().QtdBeneficiarios.GetValor().parteInteira());
    CriaBandas();
}

// Tears down in order of dependence: a collection loads into an item and was built on a source, so
// it goes first, then the item, then the source.
TFoRelatoBenefPorCodigo2010::~TFoRelatoBenefPorCodigo2010()
{
    // Collections first: they read their source while they close.
    m_itensFonte.reset();
    m_itemFonte.reset();
    m_fonte.reset();
    m_itensDeclarante.reset();
    m_item.reset();
}

// Fills two lookups that stay unchanged across runs: the codes of payments abroad, and for each
// code of the declaration's year the text that AntesTotais compares with "J". Keys are trimmed and
// uppercased, so a lookup has to uppercase its code too.
void TFoRelatoBenefPorCodigo2010::CarregaTabelas()
{
    Comando remessa(m_transacao, SqlTotaisCodigo::CodigosRemessa());
    remessa.abre();
    while (remessa.proximo())
        m_codigosRemessa.insert(remessa.texto(0).trimmed().toUpper());
    Comando codigos(m_transacao, SqlTotaisCodigo::CodigosAno());
    codigos.defineParametro(0, m_declaracao.GetAnoCalendario());
    codigos.abre();
    while (codigos.proximo()) {
        const QString codigo = codigos.texto(0).trimmed().toUpper();
        // When a code comes back more than once, the first row wins and later ones are ignored.
        if (!m_pfPjAmbos.contains(codigo))
            m_pfPjAmbos.insert(codigo, codigos.texto(1).trimmed());
    }
}

// Stops at the first evidence of something to print: an item or source, then a payment abroad,
// then accumulated income of kind 1 or 2. The cheaper row checks come before the totals by kind,
// and the constructor stores the negated answer in m_semDados.
bool TFoRelatoBenefPorCodigo2010::ContaDados()
{
    Comando algum(m_transacao, SqlTotaisCodigo::ExistemItensOuFontes());
    algum.abre();
    if (algum.proximo())
        return true;
    Comando remessas(m_transacao, SqlTotaisCodigo::ValoresPorCodigo());
    remessas.abre();
    if (remessas.proximo())
        return true;
    TkroRraDAO rras(m_declaracao);
    return rras.TotalPorTipo(TkroRra(&m_declaracao, 1)) > 0 ||
           rras.TotalPorTipo(TkroRra(&m_declaracao, 2)) > 0;
}

// True for codes whose deduction lines, figures 1 to 4, are left out of both the detail and the
// totals. The code is uppercased before the lookup, matching how CarregaTabelas stores the codes
// of payments abroad.
bool TFoRelatoBenefPorCodigo2010::SemDeducoes(const QString &codigo) const
{
    return codigo == u"5928" || CodigoRemessa(codigo.toUpper());
}

// Builds the 26 figures in exactly the order of Legendas, since printing and adding go by position
// alone. Figures 0-6 are taxable, 7-8 compensation, 9-15 suspended and 16-25 exempt. Swapping two
// entries would still compile and would print amounts under the wrong captions.
TFigurasCodigo TFoRelatoBenefPorCodigo2010::FigurasItem(const TZelmItem &item)
{
    using T = TRendimentosTributaveis;
    using I = TRendimentosIsentos;
    const T &trib = item.Tributaveis();
    // The suspended amounts are read with the same series identifiers as the taxable ones, so T
    // serves both; the judicial deposit has its own accessor.
    const TSubJudice &susp = item.SubJudice();
    const TCompensacao &comp = item.Compensacao();
    const I &ise = item.Isentos();
    return {Anual(trib.GetSerie(T::Rendimento)),    Anual(trib.GetSerie(T::DeducaoPO)),
            Anual(trib.GetSerie(T::DeducaoPP)),     Anual(trib.GetSerie(T::DeducaoDP)),
            Anual(trib.GetSerie(T::DeducaoPA)),     Anual(trib.GetSerie(T::ImpostoRetido)),
            Anual(trib.GetSerie(T::Molestia)),      Anual(comp.GetSerieAnoAtual()),
            Anual(comp.GetSerieAnoAnterior()),      Anual(susp.GetSerie(T::Rendimento)),
            Anual(susp.GetSerie(T::DeducaoPO)),     Anual(susp.GetSerie(T::DeducaoPP)),
            Anual(susp.GetSerie(T::DeducaoDP)),     Anual(susp.GetSerie(T::DeducaoPA)),
            Anual(susp.GetSerie(T::ImpostoRetido)), Anual(susp.GetSerieDeposito()),
            Anual(ise.GetSerie(I::Parcela65)),      Anual(ise.GetSerie(I::BolsaMedico)),
            Anual(ise.GetSerie(I::Diarias)),        Anual(ise.GetSerie(I::Indenizacao)),
            Anual(ise.GetSerie(I::Abono)),          ise.AnualLucros().GetValor(),
            ise.AnualTitularSocio().GetValor(),     Anual(ise.GetSerie(I::Contribuicoes8995)),
            Anual(ise.GetSerie(I::VoluntarioCopa)), ise.AnualOutros().GetValor()};
}

// Bands ---------------------------------------------------------------------

void TFoRelatoBenefPorCodigo2010::CriaBandas()
{
    // Two nested groups drive the layout: the outer one breaks when m_atual.secao changes, the
    // inner one when m_atual.grupo does. Their key functions and the print hooks capture this and
    // read the members when called, so PrecisaDados must have filled m_atual before the engine
    // evaluates them.
    TRelatorioBandas &relatorio = Relatorio();
    relatorio.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    relatorio.DefineMargens(QMarginsF(7.62, 12.7, 12.7, 12.7));
    relatorio.antesImprimir = [this] { AntesGerar(); };
    relatorio.precisaDados = [this] { return PrecisaDados(); };
    CriaCabecalho();

    // The section block when its section starts on a page whose header went
    // out before it; the groups of codes inside it.
    TRelatorioBandas::TGrupo &secao = relatorio.AdicionaGrupo(
        QStringLiteral("Secao"), [this] { return QVariant(m_atual.secao); }, AlturaSecao, 0);
    // The section block exists twice, here and under the page header in CriaCabecalho, with the
    // same control names, so that MostraSecao can fill either one. AntesSecao decides which of the
    // two appears on a given page.
    m_secaoInicio = secao.cabecalho;
    m_secaoInicio->nome = QStringLiteral("BandaFundoInicio");
    CriaSecao(*m_secaoInicio);
    m_secaoInicio->antesImprimir = [this](TBanda &, bool &imprime) { AntesSecao(imprime); };
    // The section group has nothing to print at its end; totals belong to the inner code group.
    secao.rodape->habilitada = false;

    TRelatorioBandas::TGrupo &grupo = relatorio.AdicionaGrupo(
        QStringLiteral("Codigo"), [this] { return QVariant(m_atual.grupo); }, 24, AlturaLinha + 6);
    m_cabecalhoGrupo = grupo.cabecalho;
    m_cabecalhoGrupo->nome = QStringLiteral("GroupHeader");
    m_cabecalhoGrupo->manterComProxima = true;
    const double w = relatorio.LarguraUtil();
    m_cabecalhoGrupo->Linha(QStringLiteral("qrsAcimaCodigo"), QRectF(0, 2, w, 0));
    Rotulo(*m_cabecalhoGrupo, QStringLiteral("qrlCodigoReceita"), QRectF(0, 5, 110, 14),
           QStringLiteral("Código de receita:"), 9, true);
    Rotulo(*m_cabecalhoGrupo, QStringLiteral("QRLCodigo"), QRectF(112, 5, 40, 14), QString(), 9, true);
    Rotulo(*m_cabecalhoGrupo, QStringLiteral("QRLDescrCodigo"), QRectF(156, 5, w - 156, 14), QString(), 9,
           true);
    m_cabecalhoGrupo->Linha(QStringLiteral("qrsAbaixoCodigo"), QRectF(0, 21, w, 0));
    m_cabecalhoGrupo->antesImprimir = [this](TBanda &, bool &) { AntesCabecalhoGrupo(); };

    // The inner group's footer becomes the first band of the totals. CriaTotais hangs its blocks
    // under this pointer, so it has to be set before that call.
    m_quantidade = grupo.rodape;
    m_quantidade->nome = QStringLiteral("BandaTotalRendimentos");
    CriaDetalhe();
    CriaTotais();
    CriaRodape();
}

// Builds the page header as a chain: title line, declarant, then the current section's block. The
// texts that stay fixed for the declaration are set here once; the section block is refilled as
// each page header is printed. A 14-character NI selects the company captions, other lengths the
// personal ones.
void TFoRelatoBenefPorCodigo2010::CriaCabecalho()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    const bool cnpj = m_declaracao.GetContribuinte().GetNi().size() == 14;
    TBanda &cabecalho = relatorio.CabecalhoPagina(AlturaCabecalho);
    Rotulo(cabecalho, QStringLiteral("lbNomeRelatorio"), QRectF(0, 2, 500, 22),
           m_analitico ? QStringLiteral("Totais por código - analítico")
                       : QStringLiteral("Totais por código - sintético"),
           14, true);
    Rotulo(cabecalho, QStringLiteral("lbAnoCalendario"), QRectF(0, 26, 160, 14),
           QStringLiteral("Ano-calendário: ") + m_declaracao.GetAnoCalendario(), 10, true);
    Rotulo(cabecalho, QStringLiteral("lbTipo"), QRectF(170, 26, 160, 14), TipoDeclaracao(m_declaracao), 10,
           true);
    Rotulo(cabecalho, QStringLiteral("lbDataEvento"), QRectF(340, 26, 420, 14), LinhaEvento(m_declaracao), 10,
           true);
    TControle &logo =
        cabecalho.Adiciona(TControle::TTipo::Imagem, QStringLiteral("logo"), QRectF(w - 120, 2, 120, 36));
    logo.imagem = FiguraPrograma();
    // Decides for the page being opened whether the footer shows the thirteenth-salary note: yes
    // for the declarant's and the sources' items, no for accumulated income and payments abroad.
    // AntesSecao corrects it when a section starts after this header was printed.
    cabecalho.antesImprimir = [this](TBanda &, bool &) {
        m_notaPagina = m_secaoPagina == TSecao::Declarante || m_secaoPagina == TSecao::Fonte;
    };

    // The declarant, its name on up to two lines of 100 characters.
    TBanda &declarante = cabecalho.AdicionaFilha(QStringLiteral("BandaCnpj"), AlturaDeclarante);
    declarante.Linha(QStringLiteral("qrsDeclarante"), QRectF(0, 0, w, 0));
    Rotulo(declarante, QStringLiteral("lbCnpjDeclaT"), QRectF(0, 4, 120, 14),
           cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF"), 8, true);
    Rotulo(declarante, QStringLiteral("lbCnpjDecla"), QRectF(0, 18, 120, 14),
           NiFormatado(m_declaracao.GetContribuinte().GetNi()));
    Rotulo(declarante, QStringLiteral("lbNomeDeclaT"), QRectF(130, 4, 200, 14),
           cnpj ? QStringLiteral("Nome empresarial") : QStringLiteral("Nome"), 8, true);
    const QString nome = m_declaracao.GetContribuinte().Nome().GetTexto();
    TControle &memo = declarante.Adiciona(TControle::TTipo::Memo, QStringLiteral("lbNomeDecla"),
                                          QRectF(130, 18, w - 130, 14));
    memo.fonte = FonteArial(8);
    memo.cresce = true;
    // A name of 130 characters becomes lines of 100 and 30. At most 200 characters are used; what
    // comes after them is not printed.
    memo.texto = nome.size() > 100 ? nome.left(100) + u'\n' + nome.mid(100, 100) : nome;

    m_secao = &declarante.AdicionaFilha(QStringLiteral("BandaFundo"), AlturaSecao);
    CriaSecao(*m_secao);
    // The declarant's own items need no section block, as the band above already names the
    // declarant. Recording the page number tells AntesSecao that this page carries its block, so
    // it isn't printed twice.
    m_secao->antesImprimir = [this](TBanda &banda, bool &imprime) {
        imprime = m_secaoPagina != TSecao::Declarante;
        if (imprime) {
            MostraSecao(banda);
            m_paginaComSecao = Relatorio().PaginaAtual();
        }
    };
}

// Creates the grey block with blank texts. Its controls serve a fund, a process or a bare title in
// turn, and MostraSecao gives them their captions, values and visibility.
void TFoRelatoBenefPorCodigo2010::CriaSecao(TBanda &banda)
{
    const double w = Relatorio().LarguraUtil();
    TControle &fundo = banda.Adiciona(TControle::TTipo::Retangulo, QStringLiteral("shpFundo"),
                                      QRectF(0, 2, w, AlturaSecao - 4));
    fundo.pincel = QBrush(QColor(0xE9, 0xE9, 0xE9));
    fundo.caneta = QPen(Qt::NoPen);
    Rotulo(banda, QStringLiteral("lbFundo"), QRectF(4, 4, w - 8, 16), QString(), 10, true);
    Rotulo(banda, QStringLiteral("qrlbl10"), QRectF(4, 22, 200, 14), QString(), 8, true);
    Rotulo(banda, QStringLiteral("lbCnpjFundo"), QRectF(4, 36, 200, 14), QString());
    Rotulo(banda, QStringLiteral("qrlbl12"), QRectF(220, 22, 160, 14), QString(), 8, true);
    TextoLongo(banda, QStringLiteral("lbNomeFundo"), QRectF(220, 36, 160, 14));
    Rotulo(banda, QStringLiteral("qrlbl15"), QRectF(400, 22, 300, 14), QString(), 8, true);
    TextoLongo(banda, QStringLiteral("qrlbl16"), QRectF(400, 36, w - 404, 14));
}

// The page's section: the title only in the accumulated-income and abroad
// sections; a fund's CNPJ and name; a process's number and lawyer.
void TFoRelatoBenefPorCodigo2010::MostraSecao(TBanda &banda)
{
    // Reads the page copies of section, source and kind, not m_atual or m_fonteAtual, which may
    // already belong to the next section while the last totals of this one spill onto a new page.
    const auto texto = [&](const char *nome, const QString &valor, bool visivel = true) {
        TControle *c = banda.Controle(QLatin1String(nome));
        c->texto = valor;
        c->visivel = visivel;
    };
    TControle *fundo = banda.Controle(QStringLiteral("shpFundo"));
    const bool soTitulo = m_secaoPagina == TSecao::Rra || m_secaoPagina == TSecao::Remessa;
    // A bare title needs 23 units, other sections 58; the grey rectangle follows at 19 or 54,
    // keeping the margins set in CriaSecao.
    banda.altura = soTitulo ? AlturaTituloSecao : AlturaSecao;
    fundo->area.setHeight(banda.altura - 4);
    // Everything but the title is blanked first, because the same band was last filled for another
    // source. The branches below then write just what their section needs.
    for (const char *nome : {"qrlbl10", "lbCnpjFundo", "qrlbl12", "lbNomeFundo", "qrlbl15", "qrlbl16"})
        texto(nome, QString(), !soTitulo);
    if (m_secaoPagina == TSecao::Rra) {
        texto("lbFundo", TituloRra(m_tipoRraPagina));
        return;
    }
    if (m_secaoPagina == TSecao::Remessa) {
        texto("lbFundo", TituloRemessa);
        return;
    }
    const TFonteImpressao &f = m_fontePagina;
    if (!f.processo) {
        texto("lbFundo", QStringLiteral("Fundo ou clube de investimentos:"));
        texto("qrlbl10", QStringLiteral("CNPJ"));
        texto("lbCnpjFundo", NiFormatado(f.ni));
        texto("qrlbl12", QStringLiteral("Nome Empresarial"));
        texto("lbNomeFundo", f.nome);
        // A fund has no lawyer columns, so its name may run across the rest of the page.
        banda.Controle(QStringLiteral("lbNomeFundo"))->area.setWidth(Relatorio().LarguraUtil() - 224);
        texto("qrlbl15", QString(), false);
        texto("qrlbl16", QString(), false);
        return;
    }
    // Undoes the widening done for a fund; without it the lawyer's number would overlap the name
    // column that starts at 400.
    banda.Controle(QStringLiteral("lbNomeFundo"))->area.setWidth(160);
    texto("lbFundo", QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal"));
    texto("qrlbl10", QStringLiteral("Número do processo"));
    texto("lbCnpjFundo", f.ni);
    // With neither number nor name of a lawyer, both captions take the neutral form and the values
    // stay blank. Otherwise type "2" selects the law firm's captions and other types the
    // individual lawyer's.
    if (f.niAdvogado.isEmpty() && f.nomeAdvogado.isEmpty()) {
        texto("qrlbl12", QStringLiteral("CPF/CNPJ"));
        texto("lbNomeFundo", QString());
        texto("qrlbl15", QStringLiteral("Advogado/Escritório de advocacia"));
        texto("qrlbl16", QString());
    } else if (f.tipoAdvogado == u"2") {
        texto("qrlbl12", QStringLiteral("CNPJ"));
        texto("lbNomeFundo", NiFormatado(f.niAdvogado));
        texto("qrlbl15", QStringLiteral("Escritório de advocacia"));
        texto("qrlbl16", f.nomeAdvogado);
    } else {
        texto("qrlbl12", QStringLiteral("CPF"));
        texto("lbNomeFundo", NiFormatado(f.niAdvogado));
        texto("qrlbl15", QStringLiteral("Advogado"));
        texto("qrlbl16", f.nomeAdvogado);
    }
}

// Builds one chain of bands: beneficiary and taxable lines, compensation, suspended, exempt, and
// finally the accumulated-income block. AntesDetalhe switches the later ones on per row. Lines
// keep their global figure index in their names, while their height on the band subtracts the
// block's first index.
void TFoRelatoBenefPorCodigo2010::CriaDetalhe()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    m_detalhe = &relatorio.Detalhe(36 + 7 * AlturaLinha);
    m_detalhe->nome = QStringLiteral("BandaDetalhe");
    // Hidden lines give up their room, so a row without deductions leaves no gap where figures 1
    // to 4 would be.
    m_detalhe->recolheOcultos = true;
    Rotulo(*m_detalhe, QStringLiteral("qrlBeneficiario"), QRectF(0, 4, 80, 14),
           QStringLiteral("Beneficiário: "), 8, true);
    TextoLongo(*m_detalhe, QStringLiteral("lbBeneficiarioNome"), QRectF(82, 4, w - 82, 14));
    Rotulo(*m_detalhe, QStringLiteral("qrlRendimentos"), QRectF(10, 20, 200, 14),
           QStringLiteral("Rendimentos"), 8, true);
    for (int i = 0; i < 7; ++i)
        LinhaValor(*m_detalhe, QStringLiteral("d"), i, 36 + i * AlturaLinha, QString::fromUtf8(Legendas[i]));
    m_detalhe->antesImprimir = [this](TBanda &banda, bool &imprime) { AntesDetalhe(banda, imprime); };

    m_compensacao = &m_detalhe->AdicionaFilha(QStringLiteral("BandaCompensacao"), 18 + 2 * AlturaLinha);
    Rotulo(*m_compensacao, QStringLiteral("qrlCompensacao"), QRectF(10, 2, 300, 14),
           QStringLiteral("Compensação judicial"), 8, true);
    for (int i = 7; i < 9; ++i)
        LinhaValor(*m_compensacao, QStringLiteral("d"), i, 18 + (i - 7) * AlturaLinha,
                   QString::fromUtf8(Legendas[i]));

    m_exigibilidade =
        &m_compensacao->AdicionaFilha(QStringLiteral("BandaExigibilidade"), 18 + 7 * AlturaLinha);
    Rotulo(*m_exigibilidade, QStringLiteral("qrlExigibilidade"), QRectF(10, 2, 300, 14),
           QStringLiteral("Tributação com exigibilidade suspensa"), 8, true);
    for (int i = 9; i < 16; ++i)
        LinhaValor(*m_exigibilidade, QStringLiteral("d"), i, 18 + (i - 9) * AlturaLinha,
                   QString::fromUtf8(Legendas[i]));

    m_isentos = &m_exigibilidade->AdicionaFilha(QStringLiteral("BandaIsentos"), 18 + 10 * AlturaLinha + 20);
    m_isentos->recolheOcultos = true;
    Rotulo(*m_isentos, QStringLiteral("qrlIsentos"), QRectF(10, 2, 300, 14),
           QStringLiteral("Rendimentos isentos"), 8, true);
    for (int i = 16; i < 26; ++i)
        LinhaValor(*m_isentos, QStringLiteral("d"), i, 18 + (i - 16) * AlturaLinha,
                   QString::fromUtf8(Legendas[i]));
    // Sits beside the block's last line: figure 25 is at 18 + (25 - 16) * 15 = 153, the same
    // height as this text, and 330 + 110 + 10 = 450 puts it to the right of the amount.
    TextoLongo(*m_isentos, QStringLiteral("lbDescricao"),
               QRectF(XValor + LarguraValor + 10, 18 + 9 * AlturaLinha, w - XValor - LarguraValor - 10, 14));

    // One accumulated-income line.
    m_linhaRra = &m_isentos->AdicionaFilha(QStringLiteral("ChildBand2"), 70 + 8 * AlturaLinha);
    TBanda &rra = *m_linhaRra;
    Rotulo(rra, QStringLiteral("qrlTituloProcesso"), QRectF(0, 4, 220, 14),
           QStringLiteral("Número do processo/requerimento"), 8, true);
    Rotulo(rra, QStringLiteral("QRLabel12"), QRectF(0, 18, 220, 14), QString());
    Rotulo(rra, QStringLiteral("QRLabel2"), QRectF(230, 4, 160, 14), QString(), 8, true);
    Rotulo(rra, QStringLiteral("QRLabel4"), QRectF(230, 18, 160, 14), QString());
    Rotulo(rra, QStringLiteral("QRLabel3"), QRectF(400, 4, 300, 14), QString(), 8, true);
    TextoLongo(rra, QStringLiteral("QRLabel5"), QRectF(400, 18, w - 400, 14));
    Rotulo(rra, QStringLiteral("qrlTituloNatureza"), QRectF(0, 34, 70, 14), QStringLiteral("Natureza : "), 8,
           true);
    Rotulo(rra, QStringLiteral("qrlbl5"), QRectF(72, 34, w - 72, 14), QString());
    Rotulo(rra, QStringLiteral("qrlTituloBeneficiarioRra"), QRectF(0, 50, 80, 14),
           QStringLiteral("Beneficiário:"), 8, true);
    TextoLongo(rra, QStringLiteral("qrlbl7"), QRectF(82, 50, w - 82, 14));
    // These lines use the prefix "r" and their own indices 0 to 7, matching LegendasRra; the last
    // one starts at 68 + 7 * 15 = 173 in a band 190 high.
    for (int i = 0; i < 8; ++i)
        LinhaValor(rra, QStringLiteral("r"), i, 68 + i * AlturaLinha, QString::fromUtf8(LegendasRra[i]));
}

// Mirrors the detail's chain for the code totals, with the prefix "t" for the 26 figures and "k"
// for accumulated income. The number of beneficiaries is the group footer itself and the blocks
// are its descendants, which AntesTotais enables according to the sums.
void TFoRelatoBenefPorCodigo2010::CriaTotais()
{
    const double w = Relatorio().LarguraUtil();
    TBanda &quantidade = *m_quantidade;
    Rotulo(quantidade, QStringLiteral("qrlQuantidade"), QRectF(0, 4, 200, 14),
           QStringLiteral("Quantidade de beneficiários"), 8, true);
    Rotulo(quantidade, QStringLiteral("lbTotalBeneficiarios"), QRectF(XValor, 4, LarguraValor, 14), QString(),
           8, true, Qt::AlignRight | Qt::AlignVCenter);
    quantidade.antesImprimir = [this](TBanda &, bool &imprime) { AntesTotais(imprime); };

    m_totalTributaveis =
        &quantidade.AdicionaFilha(QStringLiteral("ChildTotalTributaveis"), 18 + 7 * AlturaLinha);
    m_totalTributaveis->recolheOcultos = true;
    Rotulo(*m_totalTributaveis, QStringLiteral("lbTotalRendimentos"), QRectF(0, 2, 110, 14), QString(), 8,
           true);
    Rotulo(*m_totalTributaveis, QStringLiteral("QRLabel46"), QRectF(112, 2, 40, 14), QString(), 8, true);
    Rotulo(*m_totalTributaveis, QStringLiteral("QRLabel45"), QRectF(156, 2, w - 156, 14), QString(), 8, true);
    for (int i = 0; i < 7; ++i)
        LinhaValor(*m_totalTributaveis, QStringLiteral("t"), i, 18 + i * AlturaLinha,
                   QString::fromUtf8(Legendas[i]));

    m_totalCompensacao =
        &m_totalTributaveis->AdicionaFilha(QStringLiteral("BandaTotalCompensacao"), 18 + 2 * AlturaLinha);
    Rotulo(*m_totalCompensacao, QStringLiteral("lbTotalCompensacao"), QRectF(10, 2, 300, 14),
           QStringLiteral("Compensação judicial"), 8, true);
    for (int i = 7; i < 9; ++i)
        LinhaValor(*m_totalCompensacao, QStringLiteral("t"), i, 18 + (i - 7) * AlturaLinha,
                   QString::fromUtf8(Legendas[i]));

    m_totalExigibilidade =
        &m_totalCompensacao->AdicionaFilha(QStringLiteral("BandaTotalExigibilidade"), 18 + 7 * AlturaLinha);
    Rotulo(*m_totalExigibilidade, QStringLiteral("lbTotalExigibilidade"), QRectF(10, 2, 300, 14),
           QStringLiteral("Tributação com exigibilidade suspensa"), 8, true);
    for (int i = 9; i < 16; ++i)
        LinhaValor(*m_totalExigibilidade, QStringLiteral("t"), i, 18 + (i - 9) * AlturaLinha,
                   QString::fromUtf8(Legendas[i]));

    m_totalIsentos =
        &m_totalExigibilidade->AdicionaFilha(QStringLiteral("BandaTotalIsentos"), 18 + 10 * AlturaLinha + 20);
    m_totalIsentos->recolheOcultos = true;
    Rotulo(*m_totalIsentos, QStringLiteral("lbTotalIsentos"), QRectF(10, 2, 300, 14),
           QStringLiteral("Rendimentos isentos"), 8, true);
    for (int i = 16; i < 26; ++i)
        LinhaValor(*m_totalIsentos, QStringLiteral("t"), i, 18 + (i - 16) * AlturaLinha,
                   QString::fromUtf8(Legendas[i]));
    TextoLongo(*m_totalIsentos, QStringLiteral("lbDescricao"),
               QRectF(XValor + LarguraValor + 10, 18 + 9 * AlturaLinha, w - XValor - LarguraValor - 10, 14));

    // The totals of one kind of accumulated income.
    m_totalRra = &m_totalIsentos->AdicionaFilha(QStringLiteral("ChildBand3"), 40 + 8 * AlturaLinha);
    m_totalRra->recolheOcultos = true;
    Rotulo(*m_totalRra, QStringLiteral("qrlbl30"), QRectF(0, 4, w, 14),
           QStringLiteral("Totais do código 1889 (Rendimentos recebidos acumuladamente)"), 8, true);
    // The number of beneficiaries takes index 8 though it is printed above the others, so that
    // indices 0 to 7 still match LegendasRra and the amounts in m_grupo.rra.
    LinhaValor(*m_totalRra, QStringLiteral("k"), 8, 20, QStringLiteral("Quantidade de Beneficiários"));
    for (int i = 0; i < 8; ++i)
        LinhaValor(*m_totalRra, QStringLiteral("k"), i, 36 + i * AlturaLinha,
                   QString::fromUtf8(LegendasRra[i]));

    // No total opens a page without at least the last row it sums.
    for (TBanda *banda = m_quantidade; banda != nullptr; banda = banda->Filha())
        banda->manterComAnterior = true;

    // The analytic report gets its heading texts from AntesTotais for each code. In the synthetic
    // one that step is skipped, so the fixed heading and the regular type set below hold for the
    // whole run.
    if (m_analitico)
        return;
    // Synthetic: the totals in regular type under the block titles.
    m_totalTributaveis->Controle(QStringLiteral("lbTotalRendimentos"))->texto = QStringLiteral("Rendimentos");
    m_totalTributaveis->Controle(QStringLiteral("QRLabel46"))->visivel = false;
    m_totalTributaveis->Controle(QStringLiteral("QRLabel45"))->visivel = false;
    m_quantidade->Controle(QStringLiteral("lbTotalBeneficiarios"))->fonte.setBold(false);
    Negrito(*m_totalTributaveis, QStringLiteral("t"), 0, 6, false);
    Negrito(*m_totalCompensacao, QStringLiteral("t"), 7, 8, false);
    Negrito(*m_totalExigibilidade, QStringLiteral("t"), 9, 15, false);
    Negrito(*m_totalIsentos, QStringLiteral("t"), 16, 25, false);
    Negrito(*m_totalRra, QStringLiteral("k"), 0, 8, false);
}

// The date is taken when the bands are built, not when a page is printed, so the pages of one
// report object carry the same day.
void TFoRelatoBenefPorCodigo2010::CriaRodape()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    TBanda &rodape = relatorio.RodapePagina(AlturaRodape);
    rodape.Linha(QStringLiteral("qrsRodape"), QRectF(0, 2, w, 0));
    Rotulo(rodape, QStringLiteral("QRLCnpjDeclaranteFooter"), QRectF(0, 5, 260, 14),
           QStringLiteral("Declarante: ") + NiFormatado(m_declaracao.GetContribuinte().GetNi()));
    Rotulo(rodape, QStringLiteral("qrlVersao"), QRectF(300, 5, 120, 14), QString());
    Rotulo(rodape, QStringLiteral("qrlData"), QRectF(440, 5, 160, 14),
           QStringLiteral("Data: ") + Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    NumeroPaginaRodape(rodape, QRectF(w - 160, 5, 160, 14));
    TBanda &nota = rodape.AdicionaFilha(QStringLiteral("PageFooterAsterisco"), 16);
    Rotulo(nota, QStringLiteral("qrlAsterisco"), QRectF(0, 1, w, 14),
           QStringLiteral("**") + QStringLiteral(" Os valores incluem o Décimo Terceiro Salário"), 8, true);
    // Hides the label and leaves the band itself alone. It relies on m_notaPagina holding the
    // state of the page now ending, as set by the page header or by AntesSecao.
    nota.antesImprimir = [this](TBanda &banda, bool &) {
        banda.Controle(QStringLiteral("qrlAsterisco"))->visivel = m_notaPagina;
    };
}

// Walk ----------------------------------------------------------------------

void TFoRelatoBenefPorCodigo2010::AntesGerar()
{
    // Brings the walk back to its start, so the same form can be generated more than once.
    // Collections are released before the items and sources they use, and the cleared queries are
    // reopened by the step functions when first needed. The lookup tables from the constructor are
    // kept.
    Relatorio().DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    m_itensFonte.reset();
    m_itemFonte.reset();
    m_fonte.reset();
    m_itensDeclarante.reset();
    m_fontes.reset();
    m_rra.reset();
    m_beneficiariosRemessa.reset();
    m_codigosValores.reset();

    m_item = std::make_unique<TZelmItem>(m_declaracao, m_declaracao);
    // The declaration acts as the source of its own items here, under key "1"; the key is set
    // before the collection is built on it.
    m_declaracao.SetChaveFonte(QStringLiteral("1"));
    m_itensDeclarante = std::make_unique<TColecaoZelmItem>(
        m_declaracao, m_declaracao, TColecoesZelm::De(m_declaracao).TransacaoColecoes(),
        TColecaoZelmItem::GravaResumo{}, true);
    // The order matters to the grouping: PassoItem starts a new group whenever the code differs
    // from the previous row's, so rows of one code have to arrive together.
    m_itensDeclarante->SetOrdem(TColecaoZelmItem::OrdemChave);
    m_itensDeclarante->SetModoSequencial(true);
    m_declaranteIniciado = false;
    m_fase = TFase::Declarante;
    m_ultimoCodigo.clear();
    m_contadorGrupos = 0;
    m_numeroFonte = 0;
    m_pedidos = 0;
    m_progresso = 0;
    m_atual = TAtual{};
    m_grupo = TGrupo{};
    // The first page's header is printed with this value, which keeps the section block off the
    // declarant's pages until AntesSecao changes it.
    m_secaoPagina = TSecao::Declarante;
    m_notaPagina = true;
    m_paginaComSecao = 0;
}

// Moves through the phases in a fixed order until one of them fills m_atual, or all are spent. An
// exhausted phase changes m_fase and loops again instead of returning, so empty sections pass
// unnoticed. False tells the engine there are no more rows.
bool TFoRelatoBenefPorCodigo2010::PrecisaDados()
{
    bool mais = false;
    while (!mais && m_fase != TFase::Fim) {
        switch (m_fase) {
        case TFase::Declarante:
            mais =
                PassoItem(*m_itensDeclarante, m_declaranteIniciado, TSecao::Declarante, QStringLiteral("D"));
            if (!mais)
                m_fase = TFase::Fontes;
            break;
        case TFase::Fontes:
            // On entering this phase no collection is open, so the first pass goes straight to
            // ProximaFonte. A source without items fails its first step and the loop takes the
            // next; the phase ends when no source is left.
            mais = m_itensFonte && PassoItem(*m_itensFonte, m_fonteIniciada, TSecao::Fonte,
                                             QStringLiteral("F%1").arg(m_numeroFonte));
            if (!mais && !ProximaFonte())
                m_fase = TFase::Rra;
            break;
        case TFase::Rra:
            mais = PassoRra();
            if (!mais)
                m_fase = TFase::Remessa;
            break;
        case TFase::Remessa:
            mais = PassoRemessa();
            if (!mais)
                m_fase = TFase::Fim;
            break;
        case TFase::Fim:
            break;
        }
    }
    AtualizaProgresso();
    return mais;
}

// Counts requests for rows against the number of beneficiaries: with a base of 200, request 50
// gives 25. Rows of the other sections count too, so the result is capped at 100. With a base of
// zero it stays at 0 until the end sets 100. The 64-bit product keeps the multiplication from
// overflowing.
void TFoRelatoBenefPorCodigo2010::AtualizaProgresso()
{
    ++m_pedidos;
    if (m_fase == TFase::Fim)
        m_progresso = 100;
    else if (m_baseProgresso > 0)
        m_progresso =
            std::min(100, static_cast<int>(static_cast<int64_t>(m_pedidos) * 100 / m_baseProgresso));
    Relatorio().DefineProgresso(m_progresso);
}

// Loads the collection's first item on the first call and the next one afterwards; the caller's
// flag remembers which. On success m_atual is rebuilt whole, so nothing of the previous row
// survives. At the end it returns false and leaves m_atual as it was.
bool TFoRelatoBenefPorCodigo2010::PassoItem(TColecaoZelmItem &colecao, bool &iniciada, TSecao secao,
                                            const QString &chaveSecao)
{
    TZelmItem &item = secao == TSecao::Declarante ? *m_item : *m_itemFonte;
    if (!iniciada) {
        iniciada = true;
        // Forgets the previous source's last code. Otherwise a source starting with that same code
        // would not advance the group counter.
        m_ultimoCodigo.clear();
        colecao.CarregaPrimeiro(item);
        if (colecao.Vazia())
            return false;
    } else {
        colecao.CarregaProximo(item);
        if (colecao.EstaNoFim())
            return false;
    }
    const TCodigoRetencao &codigo = item.CodigoRetencao();
    // A blank code also opens a group, even when the previous row's was blank, since
    // m_ultimoCodigo is then still empty.
    if (codigo.GetCodigo() != m_ultimoCodigo || m_ultimoCodigo.isEmpty()) {
        m_ultimoCodigo = codigo.GetCodigo();
        ++m_contadorGrupos;
    }
    m_atual = TAtual{};
    m_atual.tipo = TRegistro::Item;
    m_atual.tipoSecao = secao;
    m_atual.secao = chaveSecao;
    // The counter runs on across sources, giving keys such as "D/3" and then "F1/4". A code that
    // returns under another source therefore gets a group and totals of its own.
    m_atual.grupo = chaveSecao + QStringLiteral("/%1").arg(m_contadorGrupos);
    m_atual.codigo = codigo.GetCodigo();
    m_atual.descricao = codigo.GetResumo();
    m_atual.beneficiario =
        item.Beneficiario().GetNiFormatado() + QStringLiteral(" - ") + item.Beneficiario().Nome().GetTexto();
    m_atual.figuras = FigurasItem(item);
    m_atual.descricaoOutros = item.Isentos().DescricaoOutros().GetTexto();
    return true;
}

// Closes the previous source, then advances the query over funds and processes, which is opened
// once and stays on its row between calls. It prepares the source, item and collection but loads
// no item: that is left to PassoItem, for which m_fonteIniciada is cleared.
bool TFoRelatoBenefPorCodigo2010::ProximaFonte()
{
    m_itensFonte.reset();
    m_itemFonte.reset();
    m_fonte.reset();
    if (!m_fontes) {
        m_fontes = std::make_unique<Comando>(m_transacao, SqlTotaisCodigo::Fontes());
        m_fontes->abre();
    }
    if (!m_fontes->proximo())
        return false;
    const Comando &linha = *m_fontes;
    m_fonteAtual = TFonteImpressao{};
    m_fonteAtual.chave = static_cast<int>(linha.inteiro(0));
    m_fonteAtual.processo = linha.inteiro(1) == 1;
    m_fonteAtual.ni = linha.texto(2).trimmed();
    m_fonteAtual.nome = linha.texto(3);
    m_fonteAtual.tipoAdvogado = linha.texto(4).trimmed();
    m_fonteAtual.niAdvogado = linha.texto(5).trimmed();
    m_fonteAtual.nomeAdvogado = linha.texto(6);
    const int16_t tipo = m_fonteAtual.processo ? TAnexoFC::TipoProcesso : TAnexoFC::TipoFundo;
    m_fonte = std::make_unique<TAnexoFC>(m_declaracao, tipo);
    m_fonte->SetChaveFonte(QString::number(m_fonteAtual.chave));
    // The column counts kinds from 1 and the setter receives them from 0, so 3 becomes 2. The
    // lower bound keeps a 0 in the column from turning into a large unsigned value.
    if (m_fonteAtual.processo)
        m_fonte->SetTipoProcesso(static_cast<uint8_t>(std::max<int64_t>(0, linha.inteiro(7) - 1)));
    m_itemFonte = std::make_unique<TZelmItem>(m_declaracao, *m_fonte);
    // The source already has its key and kind at this point, since the collection is built on it.
    m_itensFonte = std::make_unique<TColecaoZelmItem>(m_declaracao, *m_fonte,
                                                      TColecoesZelm::De(m_declaracao).TransacaoColecoes(),
                                                      TColecaoZelmItem::GravaResumo{}, true);
    m_itensFonte->SetOrdem(TColecaoZelmItem::OrdemChave);
    m_itensFonte->SetModoSequencial(true);
    m_fonteIniciada = false;
    ++m_numeroFonte;
    return true;
}

// Both queries agree on columns 0 to 5 and then differ. The analytic one has a beneficiary in 7
// and 8 and amounts from 9; the synthetic one has a number of beneficiaries in 6 and amounts from
// 7. A change to either query's columns has to be matched here.
bool TFoRelatoBenefPorCodigo2010::PassoRra()
{
    if (!m_rra) {
        m_rra = std::make_unique<Comando>(m_transacao, m_analitico ? SqlTotaisCodigo::RraAnalitico()
                                                                   : SqlTotaisCodigo::RraSintetico());
        m_rra->abre();
    }
    if (!m_rra->proximo())
        return false;
    const Comando &linha = *m_rra;
    m_atual = TAtual{};
    m_atual.tipo = TRegistro::Rra;
    m_atual.tipoSecao = TSecao::Rra;
    m_atual.tipoRra = linha.texto(0).trimmed();
    m_atual.secao = QStringLiteral("R") + m_atual.tipoRra;
    // Section and group share one key, such as "R1", so each kind has a single group and a single
    // set of totals.
    m_atual.grupo = m_atual.secao;
    m_atual.codigo = CodigoRra;
    m_atual.descricao = DescricaoRra;
    m_atual.processo = linha.texto(1).trimmed();
    m_atual.tipoAdvogado = linha.texto(2).trimmed();
    m_atual.niAdvogado = linha.texto(3).trimmed();
    m_atual.nomeAdvogado = linha.texto(4);
    m_atual.natureza = linha.texto(5);
    int coluna = 6;
    if (m_analitico) {
        m_atual.beneficiario = NiFormatado(linha.texto(7).trimmed()) + QStringLiteral("  ") + linha.texto(8);
        m_atual.quantidade = 1;
        coluna = 9;
    } else {
        m_atual.quantidade = static_cast<int>(linha.inteiro(6));
        coluna = 7;
    }
    for (Dinheiro &valor : m_atual.rra)
        valor = linha.dinheiro(coluna++);
    return true;
}

// Walks two nested queries: codes outside, the beneficiaries of the current code inside. It
// returns on a beneficiary row, so a code whose inner query gives none is passed over without a
// heading.
bool TFoRelatoBenefPorCodigo2010::PassoRemessa()
{
    if (!m_codigosValores) {
        m_codigosValores = std::make_unique<Comando>(m_transacao, SqlTotaisCodigo::ValoresPorCodigo());
        m_codigosValores->abre();
    }
    while (true) {
        if (m_beneficiariosRemessa && m_beneficiariosRemessa->proximo()) {
            const Comando &linha = *m_beneficiariosRemessa;
            // Only the beneficiary and the figures change here. Code, group key and the query's
            // sums stay in m_atual from the step that opened this code, so nothing may reset
            // m_atual between two calls.
            m_atual.beneficiario = linha.texto(0);
            m_atual.figuras = {};
            // Payments abroad fill just the income, figure 0, and the tax withheld, figure 5; the
            // other figures stay zero.
            m_atual.figuras[0] = linha.dinheiro(1);
            m_atual.figuras[5] = linha.dinheiro(2);
            return true;
        }
        m_beneficiariosRemessa.reset();
        if (!m_codigosValores->proximo())
            return false;
        const Comando &codigo = *m_codigosValores;
        m_atual = TAtual{};
        m_atual.tipo = TRegistro::Remessa;
        m_atual.tipoSecao = TSecao::Remessa;
        m_atual.secao = QStringLiteral("X");
        m_atual.codigo = codigo.texto(0).trimmed();
        m_atual.grupo = QStringLiteral("X/") + m_atual.codigo;
        m_atual.descricao = codigo.texto(1);
        m_atual.somaRendimento = codigo.dinheiro(3);
        m_atual.somaRetido = codigo.dinheiro(4);
        m_beneficiariosRemessa =
            std::make_unique<Comando>(m_transacao, SqlTotaisCodigo::BeneficiariosRemessa());
        // The code is passed on as the query returned it, untrimmed, while the trimmed form serves
        // the heading and the group key.
        m_beneficiariosRemessa->defineParametro(0, codigo.texto(0));
        m_beneficiariosRemessa->abre();
    }
}

// Bands at print time -------------------------------------------------------

void TFoRelatoBenefPorCodigo2010::AntesSecao(bool &imprime)
{
    // These copies must be taken before NovaPagina, because the new page's header reads them. They
    // change here alone during a run, so pages that the section spills onto repeat the right
    // source even when m_fonteAtual has moved on.
    m_secaoPagina = m_atual.tipoSecao;
    m_fontePagina = m_fonteAtual;
    m_tipoRraPagina = m_atual.tipoRra;
    if (m_atual.tipoSecao == TSecao::Declarante) {
        imprime = false;
        return;
    }
    // Each source and section on pages of its own; on a page begun before
    // it, the section block goes out here.
    Relatorio().NovaPagina();
    // If the header of the current page already carried the section block, this one is suppressed.
    // If the header went out earlier, for the previous section, the block is printed here and the
    // page is recorded.
    imprime = m_paginaComSecao != Relatorio().PaginaAtual();
    if (imprime) {
        MostraSecao(*m_secaoInicio);
        m_paginaComSecao = Relatorio().PaginaAtual();
        // The page header had set the note for the section before this one, so it is decided again
        // for the section that now fills the page.
        m_notaPagina = m_secaoPagina == TSecao::Fonte;
    }
}

// Starts the totals of a code from zero and copies what the footer will need. By the time a group
// is known to have ended, m_atual already holds the next group's row, so AntesTotais reads
// m_grupo.
void TFoRelatoBenefPorCodigo2010::AntesCabecalhoGrupo()
{
    m_grupo = TGrupo{};
    m_grupo.secao = m_atual.tipoSecao;
    m_grupo.codigo = m_atual.codigo;
    m_grupo.descricao = m_atual.descricao;
    if (m_atual.tipo == TRegistro::Remessa) {
        // The query's sums, not additions of the lines.
        m_grupo.totais[0] = m_atual.somaRendimento;
        m_grupo.totais[5] = m_atual.somaRetido;
    }
    m_cabecalhoGrupo->Controle(QStringLiteral("QRLCodigo"))->texto = m_atual.codigo;
    m_cabecalhoGrupo->Controle(QStringLiteral("QRLDescrCodigo"))->texto = m_atual.descricao;
}

// Does two jobs: adds the row to m_grupo and prepares what is printed. The adding comes first and
// also happens in the synthetic report, where nothing of the row is shown. It has to run exactly
// once per row, or the totals would count it twice.
void TFoRelatoBenefPorCodigo2010::AntesDetalhe(TBanda &banda, bool &imprime)
{
    const TAtual &a = m_atual;
    for (TBanda *filha : {m_compensacao, m_exigibilidade, m_isentos, m_linhaRra})
        filha->habilitada = false;

    if (a.tipo == TRegistro::Rra) {
        // The detail band itself has no place for accumulated income. The analytic report prints
        // the last child band in its stead; the synthetic one just adds the amounts and the number
        // of beneficiaries the query gave.
        imprime = false;
        for (size_t i = 0; i < a.rra.size(); ++i)
            m_grupo.rra[i] += a.rra[i];
        m_grupo.quantidade += a.quantidade;
        if (!m_analitico)
            return;
        TBanda &rra = *m_linhaRra;
        rra.habilitada = true;
        const auto texto = [&](const char *nome, const QString &valor) {
            rra.Controle(QLatin1String(nome))->texto = valor;
        };
        texto("QRLabel12", a.processo);
        if (a.niAdvogado.isEmpty()) {
            texto("QRLabel2", QStringLiteral("CPF/CNPJ advogado"));
            texto("QRLabel3", QStringLiteral("Advogado/Escritório de advocacia"));
            texto("QRLabel4", QString());
            texto("QRLabel5", QString());
        } else if (a.niAdvogado.size() == 9) {
            texto("QRLabel2", QStringLiteral("CPF advogado"));
            texto("QRLabel3", QStringLiteral("Advogado"));
            texto("QRLabel4", NiFormatado(a.niAdvogado));
            texto("QRLabel5", a.nomeAdvogado);
        } else {
            texto("QRLabel2", QStringLiteral("CNPJ advogado"));
            texto("QRLabel3", QStringLiteral("Escritório de advocacia"));
            texto("QRLabel4", NiFormatado(a.niAdvogado));
            texto("QRLabel5", a.nomeAdvogado);
        }
        texto("qrlbl5", a.natureza);
        texto("qrlbl7", a.beneficiario);
        for (int i = 0; i < 8; ++i)
            MostraLinha(rra, QStringLiteral("r"), i, true,
                        i == 7 ? Meses(a.rra[7]) : Valor(a.rra[static_cast<size_t>(i)]));
        return;
    }

    // Payments abroad are excluded because AntesCabecalhoGrupo has already put the query's sums
    // into the totals; adding their rows would double them. The description follows the latest
    // item of the code.
    if (a.tipo == TRegistro::Item) {
        for (size_t i = 0; i < a.figuras.size(); ++i)
            m_grupo.totais[i] = SomaArredondada(m_grupo.totais[i], a.figuras[i], 2);
        m_grupo.descricao = a.descricao;
    }
    ++m_grupo.quantidade;
    imprime = m_analitico;
    if (!imprime)
        return;

    const TFigurasCodigo &f = a.figuras;
    const bool remessa = a.tipo == TRegistro::Remessa;
    banda.Controle(QStringLiteral("lbBeneficiarioNome"))->texto = a.beneficiario;
    const bool tributaveis = Soma(f, 0, 6) > Dinheiro();
    banda.Controle(QStringLiteral("qrlRendimentos"))->visivel = tributaveis;
    // Without taxable lines the band is the beneficiary's line alone: a
    // heading of the blocks below it.
    banda.manterComProxima = !tributaveis;
    // Deduction lines are dropped by code or by beneficiary: a formatted CNPJ, as in
    // 00.000.000/0000-00, contains a slash and a CPF does not.
    const bool semDeducoes = SemDeducoes(a.codigo) || a.beneficiario.contains(u'/');
    for (int i = 0; i < 7; ++i) {
        bool visivel = tributaveis;
        if (i >= 1 && i <= 4 && semDeducoes)
            visivel = false;
        // The line for figure 6 shows just when it has an amount, while the other taxable lines
        // print even at zero once the block has a positive sum.
        if (i == 6)
            visivel = visivel && f[6] > Dinheiro();
        MostraLinha(banda, QStringLiteral("d"), i, visivel, Valor(f[static_cast<size_t>(i)]));
    }
    // The blocks below stay disabled for payments abroad, whose rows have nothing beyond figures 0
    // and 5.
    if (remessa)
        return;
    if (Soma(f, 7, 8) > Dinheiro()) {
        m_compensacao->habilitada = true;
        for (int i = 7; i < 9; ++i)
            MostraLinha(*m_compensacao, QStringLiteral("d"), i, true, Valor(f[static_cast<size_t>(i)]));
    }
    if (Soma(f, 9, 15) > Dinheiro()) {
        m_exigibilidade->habilitada = true;
        for (int i = 9; i < 16; ++i)
            MostraLinha(*m_exigibilidade, QStringLiteral("d"), i, true, Valor(f[static_cast<size_t>(i)]));
    }
    if (Soma(f, 16, 25) > Dinheiro()) {
        m_isentos->habilitada = true;
        MostraIsentos(*m_isentos, f, a.codigo, a.descricaoOutros);
    }
}

// The "Voluntário copa" line only for 0588 in a declaration with the Copa
// flag, the grant only for 0588 and 0561; a hidden line gives up its room.
void TFoRelatoBenefPorCodigo2010::MostraIsentos(TBanda &banda, const TFigurasCodigo &figuras,
                                                const QString &codigo, const QString &descricao)
{
    // Serves the detail and the totals, telling them apart by the band's address to choose the
    // prefix under which the lines were created. A third band would fall under "t".
    const QString prefixo = &banda == m_isentos ? QStringLiteral("d") : QStringLiteral("t");
    for (int i = 16; i < 26; ++i) {
        bool visivel = true;
        if (i == FiguraCopa)
            visivel = m_declaracao.GetCopa() && codigo == u"0588";
        if (i == FiguraBolsa)
            visivel = codigo == u"0588" || codigo == u"0561";
        MostraLinha(banda, prefixo, i, visivel, Valor(figuras[static_cast<size_t>(i)]));
    }
    banda.Controle(QStringLiteral("lbDescricao"))->texto = descricao;
}

// Prints from m_grupo after the group's rows are done. The blocks are disabled first, then those
// with a positive sum are enabled, so a code without exempt income doesn't inherit the block from
// the code before it.
void TFoRelatoBenefPorCodigo2010::AntesTotais(bool &imprime)
{
    const TGrupo &g = m_grupo;
    for (TBanda *banda :
         {m_totalTributaveis, m_totalCompensacao, m_totalExigibilidade, m_totalIsentos, m_totalRra})
        banda->habilitada = false;
    if (g.quantidade == 0) {
        imprime = false;
        return;
    }
    if (g.secao == TSecao::Rra) {
        // No code footer here: the kind's totals.
        imprime = false;
        TBanda &k = *m_totalRra;
        k.habilitada = true;
        k.Controle(QStringLiteral("qrlbl30"))->visivel = m_analitico;
        MostraLinha(k, QStringLiteral("k"), 8, true, QString::number(g.quantidade));
        for (int i = 0; i < 8; ++i)
            MostraLinha(k, QStringLiteral("k"), i, true,
                        i == 7 ? Meses(g.rra[7]) : Valor(g.rra[static_cast<size_t>(i)]));
        return;
    }
    imprime = true;
    m_quantidade->Controle(QStringLiteral("lbTotalBeneficiarios"))->texto = QString::number(g.quantidade);
    const TFigurasCodigo &t = g.totais;
    if (Soma(t, 0, 6) > Dinheiro()) {
        TBanda &b = *m_totalTributaveis;
        b.habilitada = true;
        if (m_analitico) {
            b.Controle(QStringLiteral("lbTotalRendimentos"))->texto = QStringLiteral("Totais do código");
            b.Controle(QStringLiteral("QRLabel46"))->texto = g.codigo;
            b.Controle(QStringLiteral("QRLabel45"))->texto = u'(' + g.descricao + u')';
        }
        // The totals have no single beneficiary to look at, so the year's code table decides: "J"
        // hides the deduction lines. A code missing from that table gives a default text, which
        // isn't "J", and keeps them.
        const bool semDeducoes = SemDeducoes(g.codigo) || m_pfPjAmbos.value(g.codigo.toUpper()) == u"J";
        for (int i = 0; i < 7; ++i) {
            bool visivel = true;
            if (i >= 1 && i <= 4 && semDeducoes)
                visivel = false;
            if (i == 6)
                visivel = t[6] > Dinheiro();
            MostraLinha(b, QStringLiteral("t"), i, visivel, Valor(t[static_cast<size_t>(i)]));
        }
    }
    if (g.secao == TSecao::Remessa)
        return;
    if (Soma(t, 7, 8) > Dinheiro()) {
        m_totalCompensacao->habilitada = true;
        for (int i = 7; i < 9; ++i)
            MostraLinha(*m_totalCompensacao, QStringLiteral("t"), i, true, Valor(t[static_cast<size_t>(i)]));
    }
    if (Soma(t, 9, 15) > Dinheiro()) {
        m_totalExigibilidade->habilitada = true;
        for (int i = 9; i < 16; ++i)
            MostraLinha(*m_totalExigibilidade, QStringLiteral("t"), i, true,
                        Valor(t[static_cast<size_t>(i)]));
    }
    if (Soma(t, 16, 25) > Dinheiro()) {
        m_totalIsentos->habilitada = true;
        // The description of other exempt income belongs to one beneficiary's item, so the totals
        // pass none.
        MostraIsentos(*m_totalIsentos, t, g.codigo, QString());
    }
}

// The analytic and synthetic reports share one static slot, handed to ExecutaRelatorio together
// with a function that builds the form. That function captures the arguments by reference, so it
// may be called during this call but must not be kept for later.
void ImprimeTotaisPorCodigo(TZelm &declaracao, TColecaoZelm &, bool visualizar, bool analitico)
{
    static TFormRelatorio *instancia = nullptr;
    ExecutaRelatorio(
        instancia,
        [&]() -> std::unique_ptr<TFormRelatorio> {
            return std::make_unique<TFoRelatoBenefPorCodigo2010>(declaracao, analitico);
        },
        visualizar);
}
