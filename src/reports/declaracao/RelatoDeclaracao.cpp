/*
 * Prints a complete declaration as a walk through phases: the declarant's own items, the other
 * sources, accumulated income, remittances abroad and health plans. PrecisaDados asks the current
 * phase for one step; a phase reads a row into shared members such as m_item and sets m_passo, or
 * moves the walk on. The detail band's callback then runs PreparaBandas, which enables and fills
 * the bands for that step. Queries and phase live in members, so a later batch of pages resumes
 * where the last one stopped, while AntesGerar restarts them for a fresh generation. The bands are
 * built once and refilled, so each step must undo what the step before left visible.
 */
#include "reports/declaracao/RelatoDeclaracao.h"

#include "domain/ambiente/Relogio.h"
#include "domain/declaracao/Zelm.h"
#include "reports/FormatosRelatorio.h"
#include "shell/impressao/relatorio/Banda.h"
#include "shell/impressao/relatorio/Figuras.h"
#include "store/Colecao.h"
#include "store/fb/Comando.h"

#include <QCoreApplication>

#include <cmath>

using namespace FormatosRelatorio;

namespace {
constexpr double AlturaCabecalho = 72;
constexpr double AlturaDadosDeclarante = 56;
constexpr double AlturaLinha = 12;
// A row of a monthly block takes two lines of AlturaLinha: the title, and the amounts under it.
constexpr double PassoLinha = 24;
constexpr double AlturaRodape = 24;

// Suffixes of the monthly columns. Their order is also the index in a TSerieRelatorio: 0 to 11 are
// the months and 12 is the thirteenth.
const char *const Meses[13] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                               "AGO", "SET", "OUT", "NOV", "DEZ", "13"};

// Ties a series of the item to the alias of its table in SqlItens and to the column name without
// its month suffix. SqlItens and LeItem both walk ColunasSeries, which keeps the select list and
// the reading in step.
struct TColunaSerie
{
    TItemRelatorio::Serie serie;
    const char *tabela;
    const char *coluna;
};

// The item's series as the select list reads them, after its first columns.
constexpr TColunaSerie ColunasSeries[] = {
    {TItemRelatorio::Rendimentos, "I", "VL_RENDIME"},
    {TItemRelatorio::PrevidenciaOficial, "I", "VL_DEDUCAO_PO"},
    {TItemRelatorio::PrevidenciaPrivada, "I", "VL_DEDUCAO_PP"},
    {TItemRelatorio::Dependentes, "I", "VL_DEDUCAO_DP"},
    {TItemRelatorio::Pensao, "I", "VL_DEDUCAO_PA"},
    {TItemRelatorio::Retido, "I", "VL_RETIDO"},
    {TItemRelatorio::Molestia, "I", "VL_MOLESTIA"},
    {TItemRelatorio::SuspRendimentos, "J", "VL_RENDIME"},
    {TItemRelatorio::SuspPrevidenciaOficial, "J", "VL_DEDUCAO_PO"},
    {TItemRelatorio::SuspPrevidenciaPrivada, "J", "VL_DEDUCAO_PP"},
    {TItemRelatorio::SuspDependentes, "J", "VL_DEDUCAO_DP"},
    {TItemRelatorio::SuspPensao, "J", "VL_DEDUCAO_PA"},
    {TItemRelatorio::SuspRetido, "J", "VL_RETIDO"},
    {TItemRelatorio::SuspDeposito, "J", "VL_DEPOSITO"},
    {TItemRelatorio::CompAnoCalendario, "J", "VL_ANOATUAL"},
    {TItemRelatorio::CompAnosAnteriores, "J", "VL_ANOANTERIOR"},
    {TItemRelatorio::Isento65, "S", "VL_RIP65"},
    {TItemRelatorio::IsentoBolsa, "S", "VL_BOLSA"},
    {TItemRelatorio::IsentoDiarias, "S", "VL_DAC"},
    {TItemRelatorio::IsentoIndenizacao, "S", "VL_PDV"},
    {TItemRelatorio::IsentoAbono, "S", "VL_AP"},
    {TItemRelatorio::IsentoCopa, "S", "VL_COPA"},
    {TItemRelatorio::IsentoContribuicoes, "S", "VL_COMP_APO"},
};
// Index of the first monthly column, equal to the number of fixed columns that SqlItens selects
// before the series. A fixed column added or removed there must change this number too, or LeItem
// reads every amount from the wrong place.
constexpr int PrimeiraSerie = 10;

// Builds the query for the items of one source, with the source left as a parameter. The 10 fixed
// columns come first, then 23 series of 13 columns each, 299 in all, so the last index is 308.
QString SqlItens()
{
    QString sql =
        QStringLiteral("SELECT I.TRIB_TRIBU, I.E_IN_PF_PJ, I.E_NR_PF_PJ, B.NM_NM_EMPR, I.DATA_LAUDO, "
                       "COALESCE(S.VL_ANUAL_OUTRO, 0), S.VL_ANUAL_DESCOUTRO, "
                       "COALESCE(S.VL_ANUAL_LUCDIV, 0), COALESCE(S.VL_ANUAL_TITSOC, 0), "
                       "I.ZELM_ITEM_DK");
    // The first pair gives COALESCE(I.VL_RENDIME_JAN, 0) at index 10 and its thirteenth at 22; the
    // next series starts at 23. The zero matters for J and S, whose columns are null when an item
    // has no row in those tables.
    for (const TColunaSerie &coluna : ColunasSeries)
        for (const char *mes : Meses)
            sql += QStringLiteral(", COALESCE(%1.%2_%3, 0)")
                       .arg(QLatin1String(coluna.tabela), QLatin1String(coluna.coluna), QLatin1String(mes));
    // The left joins keep an item that has no beneficiary name, judicial row or exempt row. The
    // item key closes the ordering, so several items of one beneficiary under the same code come
    // in a fixed order.
    sql +=
        QStringLiteral(" FROM ZELM_ITENS I "
                       "LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = I.E_IN_PF_PJ AND B.NR_PF_PJ = I.E_NR_PF_PJ "
                       "LEFT JOIN JUDICIAIS J ON J.E_ZELM_ITEM_DK = I.ZELM_ITEM_DK "
                       "LEFT JOIN ISENTOS S ON S.E_ZELM_ITEM_DK = I.ZELM_ITEM_DK "
                       "WHERE I.E_FONTE_DK = ? "
                       "ORDER BY I.E_FONTE_DK, I.TRIB_TRIBU, I.E_IN_PF_PJ, I.E_NR_PF_PJ, I.ZELM_ITEM_DK");
    return sql;
}

// Adds the twelve months and leaves index 12 out, because the thirteenth has a column of its own
// beside the total.
Dinheiro SomaAno(const TSerieRelatorio &serie)
{
    Dinheiro total;
    for (int m = 0; m < 12; ++m)
        total += serie[static_cast<size_t>(m)];
    return total;
}

// Turns the control on as well as filling it, since MostraItem hides the amounts of all blocks
// before it shows the ones it needs.
void MostraValor(TControle &controle, Dinheiro valor)
{
    controle.visivel = true;
    controle.texto = Valor(valor);
}

// A name printed on two lines of 75 characters.
QStringList DuasLinhas(const QString &nome)
{
    // A name of up to 75 characters leaves the second line empty, and anything after character 150
    // is cut.
    return {nome.left(75), nome.mid(75, 75)};
}
} // namespace

// Looks at the thirteenth as well as the months, and compares amounts one by one, so values that
// cancel each other still count as data.
bool TItemRelatorio::Zerada(Serie serie) const
{
    const TSerieRelatorio &valores = series[static_cast<size_t>(serie)];
    return std::all_of(valores.begin(), valores.end(), [](Dinheiro v) { return v == Dinheiro(); });
}

// A declarant whose number has neither 11 nor 9 characters is treated as a company, and m_cnpj
// then decides titles and exempt rows. The queries of the report run in m_transacao, which is
// therefore set up before the body calls CarregaCodigos and ContaDados.
TFoRelatoDeclaracaoDed::TFoRelatoDeclaracaoDed(const TZelm &declaracao)
    : TFormRelatorio(QStringLiteral("FoRelatoDeclaracaoDed")), m_declaracao(declaracao),
      m_cnpj(declaracao.GetContribuinte().GetNi().size() != 11 &&
             declaracao.GetContribuinte().GetNi().size() != 9),
      m_transacao(*TColecao::ObtemBancoDeclaracao(), Transacao::Tipo::LeituraConfirmada)
{
    Relatorio().DefineTituloArquivo(QStringLiteral("Declaração completa - ") +
                                    declaracao.GetContribuinte().Nome().GetTexto());
    DefineLote(PaginasPorLote);
    // The codes are read once here, and MostraItem then looks them up in memory for each item
    // instead of running a query.
    CarregaCodigos();
    m_semDados = !ContaDados();
    CriaBandas();
}

TFoRelatoDeclaracaoDed::~TFoRelatoDeclaracaoDed() = default;

void TFoRelatoDeclaracaoDed::CarregaCodigos()
{
    // The row of the declaration's year wins; another year's row stands in
    // for a code the year lacks.
    Comando codigos(
        m_transacao,
        QStringLiteral("SELECT COD_RETENCAO, ANO, ANEXO, RESUMO, PF_PJ_AMBOS, REGIME, COMPROVANTE, "
                       "DEDUCAO, RENDIMENTOS_ISENTOS, IN4, SUBJUDICE, NAT_DECLARANTE, DECIMO_TERCEIRO "
                       "FROM CODRET ORDER BY COD_RETENCAO, ANEXO, ANO"));
    codigos.abre();
    const uint8_t natureza = m_declaracao.GetCodigoNatureza();
    // Rows of one code and annex come in rising year order. For a 2010 declaration with rows of
    // 2009, 2010 and 2011, the first is stored, the second replaces it and the third is skipped.
    // If 2010 were missing, the 2011 row would stay, as the last one inserted.
    while (codigos.proximo()) {
        TLinhaCodRet linha{codigos.texto(0), codigos.texto(1), codigos.texto(2),  codigos.texto(3),
                           codigos.texto(4), codigos.texto(5), codigos.texto(6),  codigos.texto(7),
                           codigos.texto(8), codigos.texto(9), codigos.texto(10), codigos.texto(11),
                           codigos.texto(12)};
        // The same code can appear under several annexes with different rules, so the annex is
        // part of the key. Codigo builds its key in the same way, and the two must agree.
        const QString chave = linha.CodRetencao + u'/' + linha.Anexo;
        if (m_codigos.contains(chave) && m_codigos[chave].GetAno() == m_declaracao.GetAnoCalendario())
            continue;
        TCodigoRetencao codigo;
        codigo.CarregaLinha(linha, natureza);
        m_codigos.insert(chave, codigo);
    }
}

// A pair that is not in the table gives a shared default object, so callers need no test for a
// missing code. The reference otherwise points into m_codigos, which is filled in the constructor
// and must not change while a caller holds it.
const TCodigoRetencao &TFoRelatoDeclaracaoDed::Codigo(const QString &codigo, const QString &anexo)
{
    static const TCodigoRetencao nenhum;
    const auto achado = m_codigos.constFind(codigo + u'/' + anexo);
    return achado == m_codigos.constEnd() ? nenhum : *achado;
}

bool TFoRelatoDeclaracaoDed::ContaDados()
{
    // Accumulated income is data only when some amount of it is not zero.
    QStringList valoresRra;
    // Seven columns over twelve months give 84 conditions, joined with OR into the last EXISTS
    // below.
    for (const char *coluna : {"VL_RENDIME", "VL_MOLESTIA", "VL_RIP65", "VL_DEDUCAO_PO", "VL_DEDUCAO_PA",
                               "VL_RETIDO", "VL_CUSTAS"})
        for (const char *mes :
             {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"})
            valoresRra << QStringLiteral("%1_%2 <> 0").arg(QLatin1String(coluna), QLatin1String(mes));
    // RDB$DATABASE is the Firebird system table with a single row, so the query gives one row if
    // some condition holds and none otherwise. Source 1 is the declarant's own, which is why it
    // counts through its items while other sources count by existing.
    Comando algum(m_transacao, QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE "
                                              "EXISTS (SELECT 1 FROM ZELM_ITENS WHERE E_FONTE_DK = 1) "
                                              "OR EXISTS (SELECT 1 FROM FONTES WHERE FONTE_DK > 1) "
                                              "OR EXISTS (SELECT 1 FROM TB_REMESSA) "
                                              "OR EXISTS (SELECT 1 FROM TB_PS_OPERADORA) "
                                              "OR EXISTS (SELECT 1 FROM RRA_ITEM WHERE %1)")
                                   .arg(valoresRra.join(QStringLiteral(" OR "))));
    algum.abre();
    return algum.proximo();
}

// The caller owns the query and receives it already open, but must call proximo before reading the
// first item. PassoDeclarante and PassoFontes each keep theirs in a member, so that it survives
// from one step to the next.
std::unique_ptr<Comando> TFoRelatoDeclaracaoDed::AbreItens(int fonte)
{
    auto itens = std::make_unique<Comando>(m_transacao, SqlItens());
    itens->defineParametro(0, fonte);
    itens->abre();
    return itens;
}

// Copies the current row into m_item, the single item that MostraItem draws later. The fixed
// indexes follow the select list of SqlItens; index 1 and index 9 are not copied.
void TFoRelatoDeclaracaoDed::LeItem(const Comando &linha)
{
    m_item.codigo = linha.texto(0);
    m_item.ni = linha.texto(2).trimmed();
    m_item.nome = linha.texto(3);
    // A missing report date becomes an invalid QDate.
    m_item.laudo = linha.nulo(4) ? QDate() : linha.data(4);
    m_item.anualOutros = linha.dinheiro(5);
    m_item.descricaoOutros = linha.texto(6);
    m_item.anualLucros = linha.dinheiro(7);
    m_item.anualTitular = linha.dinheiro(8);
    // One running index crosses all series. It stays right because each series takes its 13 values
    // in the order in which SqlItens wrote the months.
    int coluna = PrimeiraSerie;
    for (const TColunaSerie &serie : ColunasSeries)
        for (Dinheiro &valor : m_item.series[static_cast<size_t>(serie.serie)])
            valor = linha.dinheiro(coluna++);
}

// Bands ---------------------------------------------------------------------

void TFoRelatoDeclaracaoDed::CriaBandas()
{
    TRelatorioBandas &relatorio = Relatorio();
    // The paper comes before the bands, because their controls are placed from LarguraUtil.
    relatorio.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    relatorio.antesImprimir = [this] { AntesGerar(); };
    // This callback produces the steps, one per call, until it returns false. What a step shows is
    // filled in later, by the callback of the detail band.
    relatorio.precisaDados = [this] { return PrecisaDados(); };
    CriaCabecalho();
    CriaBlocoItem();
    CriaRodape();
}

// Builds the page header with two bands hanging from it: the data of the person responsible, and
// under that the heading of the current section. The texts of the first two are fixed here, while
// IniciaSecao rewrites the heading as the walk advances.
void TFoRelatoDeclaracaoDed::CriaCabecalho()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    const bool cpf = !m_cnpj;
    m_cabecalho = &relatorio.CabecalhoPagina(AlturaCabecalho);
    TControle &logo =
        m_cabecalho->Adiciona(TControle::TTipo::Imagem, QStringLiteral("qriLogo"), QRectF(0, 2, 120, 36));
    logo.imagem = FiguraPrograma();
    Rotulo(*m_cabecalho, QStringLiteral("qrlTitulo"), QRectF(140, 2, 400, 22),
           QStringLiteral("Declaração completa"), 14, true);
    Rotulo(*m_cabecalho, QStringLiteral("qrlAno"), QRectF(w - 260, 2, 260, 16),
           QStringLiteral("Ano-calendário: ") + m_declaracao.GetAnoCalendario(), 9, true);
    const QString tipo = m_declaracao.GetTipoDeclaracao();
    Rotulo(*m_cabecalho, QStringLiteral("qrlTipo"), QRectF(w - 260, 20, 260, 16),
           tipo == u"R" ? QStringLiteral("Tipo: Retificadora") : QStringLiteral("Tipo: Original"), 9, true);
    // Stays empty outside a special situation. A company gets the closing text whatever the event
    // type, and a person gets one for types 1 and 2; with another type a person's line shows the
    // date alone.
    QString evento;
    if (m_declaracao.GetSituacaoEspecial()) {
        const QDate data = QDate::fromString(m_declaracao.GetDataEvento(), QStringLiteral("dd/MM/yyyy"));
        evento = QStringLiteral("Data do evento: ") + Data(data);
        if (cpf && m_declaracao.GetTipoEvento() == 1)
            evento += QStringLiteral(" - Encerramento de espólio");
        else if (cpf && m_declaracao.GetTipoEvento() == 2)
            evento += QStringLiteral(" - Saída definitiva do país");
        else if (!cpf)
            evento += QStringLiteral("  -   Extinção");
    }
    Rotulo(*m_cabecalho, QStringLiteral("qrlEvento"), QRectF(140, 26, 500, 14), evento, 8);
    Rotulo(*m_cabecalho, QStringLiteral("qrlTituloNome"), QRectF(0, 46, 110, 14),
           cpf ? QStringLiteral("Nome") : QStringLiteral("Nome empresarial"), 8, true);
    TextoLongo(*m_cabecalho, QStringLiteral("qrlNome"), QRectF(112, 46, w - 420, 14),
               m_declaracao.GetContribuinte().Nome().GetTexto());
    Rotulo(*m_cabecalho, QStringLiteral("qrlTituloNi"), QRectF(w - 260, 46, 50, 14),
           cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ"), 8, true);
    Rotulo(*m_cabecalho, QStringLiteral("qrlNi"), QRectF(w - 205, 46, 205, 14),
           NiFormatado(m_declaracao.GetContribuinte().GetNi()), 8);
    m_cabecalho->Linha(QStringLiteral("qrsCabecalho"), QRectF(0, AlturaCabecalho - 4, w, 0));

    // The person responsible, on the first page only.
    m_dadosDeclarante =
        &m_cabecalho->AdicionaFilha(QStringLiteral("bandaDadosDeclarante"), AlturaDadosDeclarante);
    const TResponsavel &responsavel = m_declaracao.GetResponsavel();
    const bool semResponsavel = responsavel.GetNi().isEmpty();
    // Without a number for the person responsible the values are left blank, while the titles of
    // the fields still print.
    const auto campo = [&](const QString &texto) { return semResponsavel ? QString() : texto; };
    TBanda &dados = *m_dadosDeclarante;
    Rotulo(dados, QStringLiteral("qrlResponsavel"), QRectF(0, 2, 300, 14),
           QStringLiteral("Responsável pelo preenchimento"), 8, true);
    Rotulo(dados, QStringLiteral("qrlTituloCpfResp"), QRectF(0, 18, 40, 14), QStringLiteral("CPF"), 8, true);
    Rotulo(dados, QStringLiteral("qrlCpfResp"), QRectF(42, 18, 110, 14),
           campo(NiFormatado(responsavel.GetNi())));
    Rotulo(dados, QStringLiteral("qrlTituloNomeResp"), QRectF(160, 18, 40, 14), QStringLiteral("Nome"), 8,
           true);
    Rotulo(dados, QStringLiteral("qrlNomeResp"), QRectF(202, 18, 420, 14),
           campo(NomeCapitalizado(responsavel.Nome().GetTexto(), true)));
    Rotulo(dados, QStringLiteral("qrlTituloDdd"), QRectF(0, 34, 30, 14), QStringLiteral("DDD"), 8, true);
    Rotulo(dados, QStringLiteral("qrlDdd"), QRectF(32, 34, 40, 14),
           campo(responsavel.Fone().Ddd().GetTexto()));
    Rotulo(dados, QStringLiteral("qrlTituloFone"), QRectF(80, 34, 50, 14), QStringLiteral("Telefone"), 8,
           true);
    Rotulo(dados, QStringLiteral("qrlFone"), QRectF(132, 34, 80, 14),
           campo(responsavel.Fone().Numero().GetTexto()));
    Rotulo(dados, QStringLiteral("qrlTituloRamal"), QRectF(220, 34, 40, 14), QStringLiteral("Ramal"), 8,
           true);
    Rotulo(dados, QStringLiteral("qrlRamal"), QRectF(262, 34, 60, 14),
           campo(responsavel.Fone().Ramal().GetTexto()));
    Rotulo(dados, QStringLiteral("qrlTituloFax"), QRectF(330, 34, 30, 14), QStringLiteral("Fax"), 8, true);
    Rotulo(dados, QStringLiteral("qrlFax"), QRectF(362, 34, 80, 14),
           campo(responsavel.Fax().Numero().GetTexto()));
    Rotulo(dados, QStringLiteral("qrlTituloEmail"), QRectF(450, 34, 40, 14), QStringLiteral("E-mail"), 8,
           true);
    Rotulo(dados, QStringLiteral("qrlEmail"), QRectF(492, 34, 300, 14),
           campo(NomeCapitalizado(responsavel.Email().GetTexto(), false).trimmed()));
    if (m_cnpj) {
        Rotulo(dados, QStringLiteral("qrlTituloRespCnpj"), QRectF(w - 360, 18, 170, 14),
               QStringLiteral("Responsável perante o CNPJ"), 8, true);
        Rotulo(dados, QStringLiteral("qrlRespCnpj"), QRectF(w - 185, 18, 185, 14),
               campo(NiFormatado(m_declaracao.GetRespCnpj().GetNi())));
    }
    // This test limits the band to page 1 within a generation. AntesGerar also disables it for
    // later batches, which continue the same declaration.
    dados.antesImprimir = [this](TBanda &, bool &imprime) { imprime = Relatorio().PaginaAtual() == 1; };

    m_secao = &m_dadosDeclarante->AdicionaFilha(QStringLiteral("bandaFundoClube"), 86);
    CriaSecao(*m_secao);
    // Off until the first section starts, so the pages with the declarant's own items carry no
    // heading.
    m_secao->habilitada = false;
    // Remembers the page whose header carried the heading, so that IniciaSecao does not print it a
    // second time on that page.
    m_secao->depoisImprimir = [this](TBanda &, bool impressa) {
        if (impressa)
            m_paginaComSecao = Relatorio().PaginaAtual();
    };
}

// Creates an empty title and four rows of label and value. It is called for both copies of the
// heading, and IniciaSecao finds the controls by these names inside each band, so the names must
// stay the same in both.
void TFoRelatoDeclaracaoDed::CriaSecao(TBanda &banda)
{
    const double w = Relatorio().LarguraUtil();
    banda.recolheOcultos = true;
    Rotulo(banda, QStringLiteral("qrlTituloSecao"), QRectF(0, 4, w, 16), QString(), 10, true);
    for (int i = 0; i < 4; ++i) {
        // The rows start at 22, 38, 54 and 70. The last one ends at 84, inside the height of 86
        // that both heading bands are given.
        const double y = 22 + 16 * i;
        // Wide enough for the law firm's title with its spacing.
        Rotulo(banda, QStringLiteral("qrlRotuloSecao%1").arg(i), QRectF(0, y, 300, 14), QString(), 8, true);
        TextoLongo(banda, QStringLiteral("qrlValorSecao%1").arg(i), QRectF(304, y, w - 304, 14));
    }
}

// Creates the month titles and, for each entry of titulos, a title line with 14 amounts under it.
// The result keeps pointers to the controls so that MostraLinha can fill them without a search by
// name. The order of titulos fixes the row numbers that MostraItem uses, counted from 1.
TBlocoMensal TFoRelatoDeclaracaoDed::CriaBloco(TBanda &banda, double topoMeses, double topoLinhas,
                                               const QStringList &titulos)
{
    const double w = Relatorio().LarguraUtil();
    const int c = LarguraColuna(w);
    // Places a column by its index: twelve months of width c, a wider total, and the thirteenth
    // after it. With c = 60 the total starts at 720 and the thirteenth at 844.
    const auto area = [c](int coluna, double y) {
        if (coluna < 12)
            return QRectF(coluna * c, y, c, AlturaLinha);
        if (coluna == 12)
            return QRectF(12 * c, y, 124, AlturaLinha);
        return QRectF(12 * c + 124, y, c, AlturaLinha);
    };
    // Here index 12 is the total and 13 the thirteenth, while a TSerieRelatorio holds the
    // thirteenth at 12. MostraLinha translates between the two.
    static const QStringList NomesMeses = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",   "Jul",
                                           "Ago", "Set", "Out", "Nov", "Dez", "Total", "13º"};
    TBlocoMensal bloco;
    bloco.banda = &banda;
    banda.recolheOcultos = true;
    // The band's name goes in front of the control names, so the four monthly blocks do not share
    // names.
    const QString prefixo = banda.nome;
    for (int k = 0; k < 14; ++k)
        bloco.titulosMeses[static_cast<size_t>(k)] =
            &Rotulo(banda, QStringLiteral("%1Mes%2").arg(prefixo).arg(k), area(k, topoMeses), NomesMeses[k],
                    8, true, Qt::AlignRight | Qt::AlignVCenter);
    for (int r = 0; r < titulos.size(); ++r) {
        TBlocoMensal::TLinha linha;
        // With topoLinhas at 36, the third row has its title at 36 + 2 * 24 = 84 and its amounts
        // at 96.
        const double y = topoLinhas + r * PassoLinha;
        linha.titulo = &Rotulo(banda, QStringLiteral("%1Titulo%2").arg(prefixo).arg(r + 1),
                               QRectF(5, y, w - 5, AlturaLinha), titulos[r], 8, true);
        for (int k = 0; k < 14; ++k)
            linha.valores[static_cast<size_t>(k)] =
                &Quantia(banda, QStringLiteral("%1Valor%2_%3").arg(prefixo).arg(r + 1).arg(k),
                         area(k, y + AlturaLinha));
        bloco.linhas.push_back(linha);
    }
    return bloco;
}

// Chains the bands of a step, each hanging from the one before: start heading, item, compensation,
// suspended tax, exempt income, yearly values and then the annexes. The chain fixes their order on
// the page, and a step chooses among them by enabling bands.
void TFoRelatoDeclaracaoDed::CriaBlocoItem()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();

    // The section heading when a section starts on a page whose header
    // went out before it.
    m_detalhe = &relatorio.Detalhe(1);
    m_secaoInicio = &m_detalhe->AdicionaFilha(QStringLiteral("bandaSecaoInicio"), 86);
    CriaSecao(*m_secaoInicio);
    // The detail band serves only as a hook: it does not print, but its callback fills the bands
    // that hang from it just before they go out.
    m_detalhe->antesImprimir = [this](TBanda &, bool &imprime) {
        PreparaBandas();
        imprime = false;
    };

    TBanda &item = m_secaoInicio->AdicionaFilha(QStringLiteral("QRBDetalhe"), 228);
    Rotulo(item, QStringLiteral("qrlTituloCodigo"), QRectF(0, 4, 84, 14), QStringLiteral("Código receita"), 8,
           true);
    Rotulo(item, QStringLiteral("qrlCodigo"), QRectF(86, 4, 40, 14), QString());
    Rotulo(item, QStringLiteral("qrlTituloNiItem"), QRectF(134, 4, 40, 14), QString(), 8, true);
    Rotulo(item, QStringLiteral("qrlNiItem"), QRectF(176, 4, 120, 14), QString());
    Rotulo(item, QStringLiteral("qrlTituloNomeItem"), QRectF(302, 4, 100, 14), QString(), 8, true);
    TextoLongo(item, QStringLiteral("qrlNomeItem"), QRectF(404, 4, w - 404, 14));
    m_tributaveis =
        CriaBloco(item, 22, 36,
                  {QStringLiteral("Rendimentos tributáveis"), QStringLiteral("Previdência oficial"),
                   QStringLiteral("Previdência privada/Fapi"), QStringLiteral("Dependentes"),
                   QStringLiteral("Pensão alimentícia"), QStringLiteral("Imposto retido"),
                   QStringLiteral("Pensão/aposentadoria por moléstia grave")});
    // Sits right under the seventh row of the block, at 36 + 7 * 24 = 204, and ends at 216, inside
    // the band's 228.
    Rotulo(item, QStringLiteral("qrlTituloLaudo"), QRectF(5, 36 + 7 * PassoLinha, 160, AlturaLinha),
           QStringLiteral("Data atribuída pelo laudo"), 8, true);
    Rotulo(item, QStringLiteral("qrlLaudo"), QRectF(170, 36 + 7 * PassoLinha, 100, AlturaLinha), QString());

    // Two rows starting at 32 end at 80, which fits the band's 84. The bands with seven rows use
    // the same formula and get 204.
    TBanda &compensacao = item.AdicionaFilha(QStringLiteral("QRBCompensacaoJudicial"), 36 + 2 * PassoLinha);
    Rotulo(compensacao, QStringLiteral("qrlTituloCompensacao"), QRectF(0, 2, w, 14),
           QStringLiteral("Compensação por decisão judicial"), 9, true);
    m_compensacao =
        CriaBloco(compensacao, 18, 32, {QStringLiteral("Ano-calendário"), QStringLiteral("Anos anteriores")});

    TBanda &suspensos = compensacao.AdicionaFilha(QStringLiteral("QRCBSubJudice"), 36 + 7 * PassoLinha);
    Rotulo(suspensos, QStringLiteral("qrlTituloSubJudice"), QRectF(0, 2, w, 14),
           QStringLiteral("Tributação com exigibilidade suspensa"), 9, true);
    m_suspensos = CriaBloco(suspensos, 18, 32,
                            {QStringLiteral("Rendimentos"), QStringLiteral("Previdência oficial"),
                             QStringLiteral("Prev. privada/Fapi"), QStringLiteral("Dependentes"),
                             QStringLiteral("Pensão alimentícia"), QStringLiteral("IRRF"),
                             QStringLiteral("Depósito judicial")});

    // The row order here differs from the order in which MostraItem fills it; the row number
    // passed to MostraLinha is what links a title to its amounts.
    TBanda &isentos = suspensos.AdicionaFilha(QStringLiteral("bandaRendIsentos"), 36 + 7 * PassoLinha);
    Rotulo(isentos, QStringLiteral("qrlTituloIsentos"), QRectF(0, 2, w, 14),
           QStringLiteral("Rendimentos isentos"), 9, true);
    m_isentos = CriaBloco(
        isentos, 18, 32,
        {QStringLiteral("Parcela isenta aposent. 65 anos"), QStringLiteral("Bolsa médico-residente"),
         QStringLiteral("Diárias e ajuda de custo"),
         QStringLiteral("Indenização e rescisão de contrato (PDV)"), QStringLiteral("Abono pecuniário"),
         QStringLiteral("Voluntário copa"), QStringLiteral("Contribuições 89/95 - IN 1343/13")});

    m_anual = &isentos.AdicionaFilha(QStringLiteral("bandaLucrosDividendosValores"), 75);
    Rotulo(*m_anual, QStringLiteral("qrlTituloLucros"), QRectF(5, 3, 400, 16),
           QStringLiteral("Lucros e dividendos pagos a partir de 1996"), 8, true);
    Quantia(*m_anual, QStringLiteral("qrlLucros"), QRectF(w - 200, 3, 200, 16));
    Rotulo(*m_anual, QStringLiteral("qrlTituloTitular"), QRectF(5, 23, 400, 16),
           QStringLiteral("Valores pagos a titular ou sócio "), 8, true);
    Quantia(*m_anual, QStringLiteral("qrlTitular"), QRectF(w - 200, 23, 200, 16));
    Rotulo(*m_anual, QStringLiteral("qrlTituloOutros"), QRectF(5, 43, 60, 16), QStringLiteral("Outros"), 8,
           true);
    TextoLongo(*m_anual, QStringLiteral("qrlDescricaoOutros"), QRectF(70, 43, w - 290, 16));
    Quantia(*m_anual, QStringLiteral("qrlOutros"), QRectF(w - 200, 43, 200, 16));

    // Comes before the list below, which copies the annex pointers as they stand; a pointer set
    // afterwards would not reach it.
    CriaBandasAnexos(*m_anual);
    // The bands that PrecisaDados and PreparaBandas switch off around each step. Both use the
    // pointers without a null test, so each one must be set by now. A new step band has to be
    // added here, or it would stay enabled and print again with the following steps.
    m_bandasPasso = {m_secaoInicio,
                     &item,
                     &compensacao,
                     &suspensos,
                     &isentos,
                     m_anual,
                     m_rraProcesso,
                     m_rraBeneficiario,
                     m_rraNatureza,
                     m_rraMeses,
                     m_remessa,
                     m_titulosValores,
                     m_valorRemessa,
                     m_titular,
                     m_titulosDependentes,
                     m_dependente};
}

void TFoRelatoDeclaracaoDed::CriaRodape()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    TBanda &rodape = relatorio.RodapePagina(AlturaRodape);
    rodape.Linha(QStringLiteral("qrsRodape"), QRectF(0, 2, w, 0));
    Rotulo(rodape, QStringLiteral("qrlData"), QRectF(0, 5, 200, 16),
           QStringLiteral("Data: ") + Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    Rotulo(rodape, QStringLiteral("qrlDeclaranteRodape"), QRectF(220, 5, 300, 16),
           QStringLiteral("Declarante: ") + NiFormatado(m_declaracao.GetContribuinte().GetNi()));
    Rotulo(rodape, QStringLiteral("qrlVersao"), QRectF(540, 5, 160, 16), QString());
    NumeroPaginaRodape(rodape, QRectF(w - 160, 5, 160, 16));
}

// Walk ----------------------------------------------------------------------

void TFoRelatoDeclaracaoDed::AntesGerar()
{
    // Set again for each generation, batches included.
    Relatorio().DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    // A later batch goes on where the last one stopped; any other
    // generation walks the declaration from the start.
    const bool inicio = Relatorio().deslocamentoNumeroPagina == 0;
    // The data of the person responsible belongs to the start of the declaration, so a continuing
    // batch goes without it.
    m_dadosDeclarante->habilitada = inicio;
    // Returning here leaves the open queries, the phase and the section state untouched, and these
    // are what let the next batch continue.
    if (!inicio)
        return;
    // Queries left open by an unfinished generation are closed first, because the walk may have
    // stopped in the middle of a phase.
    m_fontes.reset();
    m_itensFonte.reset();
    m_rra.reset();
    m_valores.reset();
    m_remessas.reset();
    m_dependentes.reset();
    m_titulares.reset();
    m_operadoras.reset();
    m_fase = TFase::Declarante;
    // Source 1 holds the declarant's own items. The query must be open before the first step,
    // since PassoDeclarante reads from it at once.
    m_itens = AbreItens(1);
    m_passoVazioFeito = false;
    m_dentroFonte = false;
    m_rraIniciado = false;
    m_rraGrupo.clear();
    m_rraCpfAnterior.clear();
    m_exteriorIniciado = false;
    m_primeiraRemessa = true;
    m_planosIniciados = false;
    m_secao->habilitada = false;
    m_paginaComSecao = 0;
    m_passos = 0;
    // Counts the items of all sources as the divisor for the progress. A count of zero makes
    // PrecisaDados leave the progress alone.
    Comando beneficiarios(m_transacao, QStringLiteral("SELECT COUNT(*) FROM ZELM_ITENS"));
    beneficiarios.abre();
    m_esperados = beneficiarios.proximo() ? beneficiarios.inteiro(0) : 0;
}

// Finds the next step to print and returns false when the walk is over or the page limit of a
// preview is reached.
bool TFoRelatoDeclaracaoDed::PrecisaDados()
{
    // Tested before a phase reads anything, so no row is taken and then lost; the next batch
    // starts with the row that would have come now.
    if (Visualizando() && LimitePaginasAtingido())
        return false;
    m_passo = TPasso::Nenhum;
    // Done once, before the loop. A band that a phase enables while it looks for its step, such as
    // the start heading, therefore keeps its flag until PreparaBandas runs.
    for (TBanda *banda : m_bandasPasso)
        banda->habilitada = false;
    // A phase that returns false has not ended the report: it has changed phase or moved on inside
    // its own, and the loop asks again. A phase that returned false without advancing would keep
    // this loop running for good.
    while (m_fase != TFase::Fim) {
        bool temPasso = false;
        switch (m_fase) {
        case TFase::Declarante:
            temPasso = PassoDeclarante();
            break;
        case TFase::Fontes:
            temPasso = PassoFontes();
            break;
        case TFase::Rra:
            temPasso = PassoRra();
            break;
        case TFase::Exterior:
            temPasso = PassoExterior();
            break;
        case TFase::Planos:
            temPasso = PassoPlanos();
            break;
        case TFase::Fim:
            break;
        }
        if (temPasso) {
            ++m_passos;
            // With 50 items expected, the tenth step gives (1000 + 100) / 50 = 22.
            if (m_esperados > 0)
                Relatorio().DefineProgresso(
                    static_cast<int>(std::lround((m_passos * 100.0 + 100) / m_esperados)));
            return true;
        }
    }
    return false;
}

// Gives one step for each item of the declarant. When they run out, it opens the list of the other
// sources and hands the walk over to PassoFontes.
bool TFoRelatoDeclaracaoDed::PassoDeclarante()
{
    if (m_itens->proximo()) {
        m_passoVazioFeito = true;
        // Codes of the declarant's own items are looked up under annex 0; PassoFontes changes this
        // to 1 or 2 for its sections.
        m_anexoAtual = QStringLiteral("0");
        LeItem(*m_itens);
        m_passo = TPasso::Item;
        return true;
    }
    m_itens.reset();
    m_fase = TFase::Fontes;
    // Ordering by type first keeps the sources of one type together, so each kind of section forms
    // one run in the report.
    m_fontes = std::make_unique<Comando>(
        m_transacao, QStringLiteral("SELECT FONTE_DK, IN_TIPO, NR_PF_PJ, NM_NM_EMPR, IN_PF_PJ_ADVOGADO, "
                                    "NR_ADVOGADO, NM_ADVOGADO FROM FONTES_IMPRESSAO "
                                    "ORDER BY IN_TIPO, NR_PF_PJ, FONTE_DK"));
    m_fontes->abre();
    // A declarant without items still makes one (empty) step.
    if (!m_passoVazioFeito) {
        // m_passo is still Nenhum at this point, so the step enables no item band, yet returning
        // true makes it count as a step of the report.
        m_passoVazioFeito = true;
        return true;
    }
    return false;
}

// Works on two levels: items of the open source while there are some, then the next source with
// its heading. It moves to accumulated income when no source is left.
bool TFoRelatoDeclaracaoDed::PassoFontes()
{
    // The flag is tested first because m_itensFonte is empty between sources.
    if (m_dentroFonte && m_itensFonte->proximo()) {
        LeItem(*m_itensFonte);
        m_passo = TPasso::Item;
        return true;
    }
    m_dentroFonte = false;
    m_itensFonte.reset();
    if (!m_fontes->proximo()) {
        m_fontes.reset();
        m_fase = TFase::Rra;
        return false;
    }
    const Comando &fonte = *m_fontes;
    // Type 1 is a court process, whose codes come from annex 2. Other types are handled as a fund
    // or club, with annex 1.
    const bool processo = fonte.inteiro(1) == 1;
    m_anexoAtual = processo ? QStringLiteral("2") : QStringLiteral("1");
    if (processo) {
        const QString tipoAdvogado = fonte.texto(4).trimmed();
        const QString niAdvogado = fonte.texto(5).trimmed();
        const QString nomeAdvogado = fonte.texto(6);
        const QString tituloAdvogado =
            tipoAdvogado == u"1" ? QStringLiteral("CPF                         Advogado")
            : tipoAdvogado == u"2"
                ? QStringLiteral("CNPJ                              Escritório de advocacia")
                : QStringLiteral("CPF/CNPJ            Advogado/Escritório de advocacia");
        // With neither number nor name the value stays empty, so no stray blank is printed; the
        // title in its row still shows.
        const QString advogado = niAdvogado.isEmpty() && nomeAdvogado.isEmpty()
                                     ? QString()
                                     : NiFormatado(niAdvogado) + u' ' + nomeAdvogado;
        IniciaSecao(
            QStringLiteral("Justiça do trabalho/federal/estadual/Distrito Federal : "),
            {QStringLiteral("Número do processo"), fonte.texto(2).trimmed(), tituloAdvogado, advogado});
    } else {
        const QStringList nome = DuasLinhas(fonte.texto(3));
        // The third pair has no label and carries the rest of a long name. With a name of up to 75
        // characters both of its texts are empty, and IniciaSecao hides that row.
        IniciaSecao(QStringLiteral("Fundo ou clube de investimentos"),
                    {QStringLiteral("CNPJ"), NiFormatado(fonte.texto(2)), QStringLiteral("Nome empresarial"),
                     nome[0], QString(), nome[1]});
    }
    m_itensFonte = AbreItens(static_cast<int>(fonte.inteiro(0)));
    m_dentroFonte = true;
    // Returning false keeps PrecisaDados in its loop, whose next turn reads the first item of this
    // source. The heading and that item then go out in the same step.
    return false;
}

// Starts a section with its heading on a new page. The strings in linhas alternate label and
// value, up to four pairs.
void TFoRelatoDeclaracaoDed::IniciaSecao(const QString &titulo, const QStringList &linhas)
{
    // Both copies are filled, because which of them will print is known only after the page change
    // below.
    for (TBanda *banda : {m_secao, m_secaoInicio}) {
        banda->Controle(QStringLiteral("qrlTituloSecao"))->texto = titulo;
        for (int i = 0; i < 4; ++i) {
            TControle *rotulo = banda->Controle(QStringLiteral("qrlRotuloSecao%1").arg(i));
            TControle *valor = banda->Controle(QStringLiteral("qrlValorSecao%1").arg(i));
            // Row i takes strings 2 * i and 2 * i + 1, and value gives an empty string past the
            // end. A list of six strings therefore leaves the fourth row, which asks for 6 and 7,
            // empty and hidden.
            rotulo->texto = linhas.value(2 * i);
            valor->texto = linhas.value(2 * i + 1);
            const bool usada = !rotulo->texto.isEmpty() || !valor->texto.isEmpty();
            rotulo->visivel = usada;
            valor->visivel = usada;
        }
    }
    // Enabled before the page change, since the header of the new page must already carry the
    // heading.
    m_secao->habilitada = true;
    // Kept for comparison: if the page goes from 4 to 5, the new header has taken the heading; if
    // it stays at 4, the start copy may be needed.
    const int pagina = Relatorio().PaginaAtual();
    Relatorio().NovaPagina();
    // No new page was needed: the heading goes out with this step instead.
    if (Relatorio().PaginaAtual() == pagina && m_paginaComSecao != pagina)
        m_secaoInicio->habilitada = true;
    // Lets waiting events of the application run. It comes after the heading is settled, so
    // whatever runs here finds the section state complete.
    QCoreApplication::processEvents();
}

// Runs for each step, after PrecisaDados has chosen it, and leaves enabled just the bands that the
// step needs.
void TFoRelatoDeclaracaoDed::PreparaBandas()
{
    // The start-of-section copy stays enabled only for the step it was set in.
    const bool inicio = m_secaoInicio->habilitada;
    for (TBanda *banda : m_bandasPasso)
        banda->habilitada = false;
    m_secaoInicio->habilitada = inicio;
    // The heading goes out with this step, so the page is noted here as the header's callback does
    // for its own copy.
    if (inicio)
        m_paginaComSecao = Relatorio().PaginaAtual();
    // Each kind of step has a method that enables and fills its own bands. The empty step enables
    // none.
    switch (m_passo) {
    case TPasso::Item:
        MostraItem();
        break;
    case TPasso::Rra:
        MostraRra();
        break;
    case TPasso::Remessa:
        MostraRemessa();
        break;
    case TPasso::ValorRemessa:
        MostraValorRemessa();
        break;
    case TPasso::Titular:
        MostraTitular();
        break;
    case TPasso::Dependente:
        MostraDependente();
        break;
    case TPasso::Nenhum:
        break;
    }
}

// Shows one row of a block, with linha counted from 1 in the order of the titles given to
// CriaBloco. Rows for which it is not called remain hidden, because MostraItem hides them all
// first.
void TFoRelatoDeclaracaoDed::MostraLinha(TBlocoMensal &bloco, int linha, const TSerieRelatorio &serie,
                                         bool decimoTerceiro)
{
    TBlocoMensal::TLinha &alvo = bloco.linhas[static_cast<size_t>(linha - 1)];
    alvo.titulo->visivel = true;
    for (int m = 0; m < 12; ++m)
        MostraValor(*alvo.valores[static_cast<size_t>(m)], serie[static_cast<size_t>(m)]);
    // Control 12 is the total of the twelve months. The thirteenth, at index 12 of the series,
    // goes to control 13 and is not part of that total.
    MostraValor(*alvo.valores[12], SomaAno(serie));
    if (decimoTerceiro)
        MostraValor(*alvo.valores[13], serie[12]);
}

// Draws m_item from a blank state: it hides the four monthly blocks, then shows the rows that the
// beneficiary's kind, the rules of the code and the amounts call for. The yearly band needs no
// reset here, since PreparaBandas has already disabled it.
void TFoRelatoDeclaracaoDed::MostraItem()
{
    using S = TItemRelatorio;
    const TItemRelatorio &item = m_item;
    // The annex comes from the phase that read the item, so one code can show different rows in
    // different sections.
    const TCodigoRetencao &codigo = Codigo(item.codigo, m_anexoAtual);
    const bool cpf = item.Cpf();
    // For the blocks that use this flag, the thirteenth needs both a person as beneficiary and a
    // code that allows it.
    const bool treze = cpf && codigo.GetDecimoTerceiro();
    const auto serie = [&](S::Serie s) -> const TSerieRelatorio & {
        return item.series[static_cast<size_t>(s)];
    };

    // The controls are shared by all items, so without this a row shown for the previous item
    // would reappear with its old amounts.
    for (TBlocoMensal *bloco : {&m_tributaveis, &m_compensacao, &m_suspensos, &m_isentos}) {
        bloco->banda->habilitada = false;
        for (auto &linha : bloco->linhas) {
            linha.titulo->visivel = false;
            for (TControle *valor : linha.valores)
                valor->visivel = false;
        }
        bloco->titulosMeses[13]->visivel = treze;
    }

    TBanda &detalhe = *m_tributaveis.banda;
    detalhe.habilitada = true;
    detalhe.Controle(QStringLiteral("qrlCodigo"))->texto = item.codigo;
    detalhe.Controle(QStringLiteral("qrlTituloNiItem"))->texto =
        cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    detalhe.Controle(QStringLiteral("qrlNiItem"))->texto = NiFormatado(item.ni);
    detalhe.Controle(QStringLiteral("qrlTituloNomeItem"))->texto =
        cpf ? QStringLiteral("Nome") : QStringLiteral("Nome empresarial");
    TControle &nome = *detalhe.Controle(QStringLiteral("qrlNomeItem"));
    nome.texto = item.nome;
    // From 141 characters on, the name is set in a smaller size.
    nome.fonte = FonteArial(item.nome.size() >= 141 ? 7 : 8);

    // Income and tax withheld print even when they are zero. The deductions between them depend on
    // the code and on the beneficiary being a person, not on their amounts.
    MostraLinha(m_tributaveis, 1, serie(S::Rendimentos), treze);
    if (cpf) {
        if (codigo.GetDeducaoPO())
            MostraLinha(m_tributaveis, 2, serie(S::PrevidenciaOficial), treze);
        if (codigo.GetDeducaoPP())
            MostraLinha(m_tributaveis, 3, serie(S::PrevidenciaPrivada), treze);
        if (codigo.GetDeducaoDP())
            MostraLinha(m_tributaveis, 4, serie(S::Dependentes), treze);
        if (codigo.GetDeducaoPA())
            MostraLinha(m_tributaveis, 5, serie(S::Pensao), treze);
    }
    MostraLinha(m_tributaveis, 6, serie(S::Retido), treze);
    // The thirteenth is added apart because SomaAno leaves it out. An amount of 500 in the
    // thirteenth alone is therefore enough to show the row and the report date.
    const bool molestia = SomaAno(serie(S::Molestia)) + serie(S::Molestia)[12] > Dinheiro();
    if (molestia)
        MostraLinha(m_tributaveis, 7, serie(S::Molestia), treze);
    detalhe.Controle(QStringLiteral("qrlTituloLaudo"))->visivel = molestia;
    TControle &laudo = *detalhe.Controle(QStringLiteral("qrlLaudo"));
    laudo.visivel = molestia;
    laudo.texto = Data(item.laudo);

    // An amount in either series brings both rows, so the one without values prints as zeros.
    if (!item.Zerada(S::CompAnoCalendario) || !item.Zerada(S::CompAnosAnteriores)) {
        m_compensacao.banda->habilitada = true;
        MostraLinha(m_compensacao, 1, serie(S::CompAnoCalendario), treze);
        MostraLinha(m_compensacao, 2, serie(S::CompAnosAnteriores), treze);
    }

    const bool suspensos =
        !(item.Zerada(S::SuspRendimentos) && item.Zerada(S::SuspPrevidenciaOficial) &&
          item.Zerada(S::SuspPrevidenciaPrivada) && item.Zerada(S::SuspDependentes) &&
          item.Zerada(S::SuspPensao) && item.Zerada(S::SuspRetido) && item.Zerada(S::SuspDeposito));
    if (suspensos) {
        // Here the 13th follows the code alone.
        const bool trezeSusp = codigo.GetDecimoTerceiro();
        // Replaces the setting made by the reset above for this block alone; a company can
        // therefore have a thirteenth here and none in the other blocks.
        m_suspensos.titulosMeses[13]->visivel = trezeSusp;
        m_suspensos.banda->habilitada = true;
        MostraLinha(m_suspensos, 1, serie(S::SuspRendimentos), trezeSusp);
        if (cpf) {
            if (codigo.GetDeducaoPO())
                MostraLinha(m_suspensos, 2, serie(S::SuspPrevidenciaOficial), trezeSusp);
            // The calls do not follow the order on paper: each row number fixes its place, so
            // dependants land in row 4 even though row 3 is filled later.
            if (codigo.GetDeducaoDP())
                MostraLinha(m_suspensos, 4, serie(S::SuspDependentes), trezeSusp);
            if (codigo.GetDeducaoPA())
                MostraLinha(m_suspensos, 5, serie(S::SuspPensao), trezeSusp);
            if (codigo.GetDeducaoPP())
                MostraLinha(m_suspensos, 3, serie(S::SuspPrevidenciaPrivada), trezeSusp);
        }
        MostraLinha(m_suspensos, 6, serie(S::SuspRetido), trezeSusp);
        MostraLinha(m_suspensos, 7, serie(S::SuspDeposito), trezeSusp);
    }

    // Yearly amounts count as exempt data too, so an item with nothing but these still opens the
    // exempt block.
    const bool anuaisZerados =
        item.anualOutros == Dinheiro() && item.anualLucros == Dinheiro() && item.anualTitular == Dinheiro();
    const bool isentosZerados = item.Zerada(S::Isento65) && item.Zerada(S::IsentoBolsa) &&
                                item.Zerada(S::IsentoDiarias) && item.Zerada(S::IsentoIndenizacao) &&
                                item.Zerada(S::IsentoAbono) && item.Zerada(S::IsentoCopa) &&
                                item.Zerada(S::IsentoContribuicoes);
    // Both exempt bands are disabled at this point, so leaving early prints neither.
    if (isentosZerados && anuaisZerados)
        return;
    m_isentos.banda->habilitada = true;
    if (codigo.GetIsentoParcela65())
        MostraLinha(m_isentos, 1, serie(S::Isento65), treze);
    // These rows pass false for the thirteenth, so its column stays blank beside them even when
    // its title is shown for the other rows.
    if (codigo.GetIsentoDiarias())
        MostraLinha(m_isentos, 3, serie(S::IsentoDiarias), false);
    if (codigo.GetIsentoIndenizacao())
        MostraLinha(m_isentos, 4, serie(S::IsentoIndenizacao), false);
    if (codigo.GetIsentoAbono())
        MostraLinha(m_isentos, 5, serie(S::IsentoAbono), false);
    // Needs three things at once: a code that allows it, the declaration's own flag, and a company
    // as declarant.
    if (codigo.GetIsentoVoluntarioCopa() && m_declaracao.GetCopa() && m_cnpj)
        MostraLinha(m_isentos, 6, serie(S::IsentoCopa), false);
    if (m_cnpj && codigo.GetIsentoBolsaMedico())
        MostraLinha(m_isentos, 2, serie(S::IsentoBolsa), treze);
    if (m_cnpj && codigo.GetIsentoContribuicoes8995())
        MostraLinha(m_isentos, 7, serie(S::IsentoContribuicoes), treze);

    // Without this permission in the code the whole yearly band stays off, the lines for profits
    // and for owners included.
    if (!codigo.GetIsentoOutros())
        return;
    m_anual->habilitada = true;
    const uint8_t natureza = m_declaracao.GetCodigoNatureza();
    // Decides whether the two upper lines are shown at all. What they show is decided apart by
    // comLucros, so they can appear with zero when the code does not allow profits.
    const bool lucros = m_cnpj && natureza != 1 && natureza != 2 && item.codigo == u"0561";
    for (const char *controle : {"qrlTituloLucros", "qrlLucros", "qrlTituloTitular", "qrlTitular"})
        m_anual->Controle(QLatin1String(controle))->visivel = lucros;
    const bool comLucros = m_cnpj && codigo.GetIsentoLucros();
    m_anual->Controle(QStringLiteral("qrlLucros"))->texto = Valor(comLucros ? item.anualLucros : Dinheiro());
    m_anual->Controle(QStringLiteral("qrlTitular"))->texto =
        Valor(comLucros ? item.anualTitular : Dinheiro());
    m_anual->Controle(QStringLiteral("qrlDescricaoOutros"))->texto = item.descricaoOutros;
    m_anual->Controle(QStringLiteral("qrlOutros"))->texto = Valor(item.anualOutros);
    // Without the two upper lines, the last one moves up from 43 to 3 and the band shrinks from 75
    // to 23, so no gap is left. Both positions are set for each item, because the previous one may
    // have left the other layout.
    const double topoOutros = lucros ? 43 : 3;
    m_anual->altura = lucros ? 75 : 23;
    for (const char *controle : {"qrlTituloOutros", "qrlDescricaoOutros", "qrlOutros"})
        m_anual->Controle(QLatin1String(controle))->area.moveTop(topoOutros);
}

void ImprimeDeclaracaoCompleta(const TZelm &declaracao, TColecaoZelm &, bool visualizar)
{
    // Static, so the same pointer is handed to ExecutaRelatorio on each call and keeps its value
    // between calls.
    static TFormRelatorio *instancia = nullptr;
    ExecutaRelatorio(
        instancia,
        [&]() -> std::unique_ptr<TFormRelatorio> {
            // Building the report already runs queries, as the constructor loads the codes and
            // looks for data before it makes the bands.
            return std::make_unique<TFoRelatoDeclaracaoDed>(declaracao);
        },
        visualizar);
}
