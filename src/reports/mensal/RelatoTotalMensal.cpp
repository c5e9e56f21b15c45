/*
 * Prints the monthly totals by revenue code as a landscape report made of bands. The constructor
 * builds all bands and controls once, under fixed names, and the later steps find them by those
 * names to set texts and visibility. On each run AntesGerar loads the data and PrecisaDados moves
 * to the next master row; AntesGrupo then identifies the source and AntesDetalhe fills the row and
 * decides which bands go with it. AntesDetalhe also positions the side tables and raises the
 * pending flags that the sub-detail callbacks use afterwards, so that order must hold.
 */
#include "reports/mensal/RelatoTotalMensal.h"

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
// The height of the page header without its identity child band. The rule under the header is
// drawn 3 above this limit, and texts must end before it.
constexpr double AlturaCabecalho = 64;
constexpr double AlturaLinha = 12;
// One row takes a title line and a value line of 12 each, plus a gap of 2.
constexpr double PassoLinha = 26;
// The year's total is the sum of twelve months, so its column is wider.
constexpr double LarguraTotal = 112;

// Titles of the 14 columns in printed order: the total is column 12 and the 13th is column 13.
// TMesesTotal differs, holding the 13th at index 12 and no total. The first twelve names also
// complete the column names of the RRA table, so their spelling matters beyond the page.
const QStringList NomesMeses = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",   "Jul",
                                "Ago", "Set", "Out", "Nov", "Dez", "Total", "13º"};
// Column names of the table of payments abroad, which must be spelled as TDadosTotalMensal defines
// them. With IR in front they name the columns of withheld tax.
const QStringList MesesRemessa = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                                  "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

// Compares whole texts, so leading zeros count: "561" is not "0561". The code must come already
// trimmed.
bool Entre(const QString &codigo, std::initializer_list<const char *> lista)
{
    return std::any_of(lista.begin(), lista.end(), [&](const char *c) { return codigo == QLatin1String(c); });
}

// Stops before index 12, so the 13th never enters the year's total.
Dinheiro SomaMeses(const TMesesTotal &meses)
{
    Dinheiro total;
    for (int m = 0; m < 12; ++m)
        total += meses[static_cast<size_t>(m)];
    return total;
}

// The setting stays until it is changed, and the same bands serve all rows. A band that depends on
// the code must therefore be set for each row, both on and off.
void Habilita(TBanda &banda, bool ligada)
{
    banda.habilitada = ligada;
}

struct TSerieRra
{
    // The start of a column name in the RRA table, completed with Jan to Dez.
    const char *prefixo;
    // The printed row title, held as UTF-8 and converted when the rows are created.
    const char *titulo;
};
// The order is that of the printed rows. CriaRra creates the rows from this list and ProximoRra
// fills them by position from the same list, while the columns are found by name, so the order of
// the query does not matter.
const TSerieRra SeriesRra[] = {{"Rendime", "Rendimentos tributáveis"},
                               {"Molestia", "Rendimentos isentos (moléstia grave)"},
                               {"DeducaoPO", "Previdência oficial"},
                               {"DeducaoPA", "Pensão alimentícia"},
                               {"Retido", "Imposto retido"},
                               {"Custas", "Despesa com ação judicial"},
                               {"Rip65", "Parcela isenta aposentadoria 65 anos"},
                               {"meses", "Quantidade de meses"}};
} // namespace

// Codes whose rows may show the deductions. AntesDetalhe narrows this further: it leaves out 5565,
// rows marked J and the RRA kind.
bool TFoRelatoTotalMensalCodigo2010::CodigoDeducao(const QString &codigo)
{
    return Entre(codigo, {"0561", "0588", "1895", "3533", "3540", "3556", "5565", "5936", "6904"});
}

// The codes of CodigoDeducao without 3556 and 6904. For the remaining codes the 13th column is
// hidden in the detail and suspended blocks, not printed as zero.
bool TFoRelatoTotalMensalCodigo2010::CodigoDecimoTerceiro(const QString &codigo)
{
    return Entre(codigo, {"0561", "0588", "1895", "3533", "3540", "5565", "5936"});
}

// Not a subset of the deduction codes: 5928 is only here, while 0588 and 6904 are only there. The
// row for serious illness can thus print without any deduction row.
bool TFoRelatoTotalMensalCodigo2010::CodigoMolestia(const QString &codigo)
{
    return Entre(codigo, {"0561", "1895", "3533", "3540", "3556", "5565", "5928", "5936"});
}

// For these codes the allowances, severance and leave rows and the yearly profit and partner
// amounts are switched off. The "Outros" amount does not depend on this list.
bool TFoRelatoTotalMensalCodigo2010::CodigoSemIsentosDetalhados(const QString &codigo)
{
    return Entre(codigo, {"3223", "3533", "3540", "3556", "3579"});
}

// The length of the declarant's number decides the kind: 11 or 9 characters mean a person, and any
// other length is handled as a company, with its titles and its extra field. The database pointer
// is dereferenced at once, so the declaration's database must be available before the form is
// created. The bands come last because their texts already use m_cnpj and the declaration.
TFoRelatoTotalMensalCodigo2010::TFoRelatoTotalMensalCodigo2010(const TZelm &declaracao)
    : TFormRelatorio(QStringLiteral("FoRelatoTotalMensalCodigo2010")), m_declaracao(declaracao),
      m_cnpj(declaracao.GetContribuinte().GetNi().size() != 11 &&
             declaracao.GetContribuinte().GetNi().size() != 9),
      m_transacao(*TColecao::ObtemBancoDeclaracao(), Transacao::Tipo::LeituraConfirmada)
{
    Relatorio().DefineTituloArquivo(QStringLiteral("Total mensal por código - ") +
                                    declaracao.GetContribuinte().Nome().GetTexto());
    CriaBandas();
}

TFoRelatoTotalMensalCodigo2010::~TFoRelatoTotalMensalCodigo2010() = default;

// The result of the search is dereferenced without a test, so the name must belong to a band
// already created. A band renamed in one of the Cria methods has to be renamed wherever it is
// looked up.
TBanda &TFoRelatoTotalMensalCodigo2010::Banda(const QString &nome)
{
    return *Relatorio().Banda(nome);
}

// Bands ---------------------------------------------------------------------

void TFoRelatoTotalMensalCodigo2010::CriaBandas()
{
    // The callbacks capture this form, so it must live as long as its report can run. The detail
    // is created before the sub-details, whose rows depend on the state its callback leaves.
    TRelatorioBandas &relatorio = Relatorio();
    relatorio.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    relatorio.antesImprimir = [this] { AntesGerar(); };
    relatorio.precisaDados = [this] { return PrecisaDados(); };
    CriaCabecalho();
    CriaDeclarante();
    CriaDetalhe();
    CriaSuspensos();
    CriaIsentos();
    CriaRra();
    CriaRodape();
}

void TFoRelatoTotalMensalCodigo2010::CriaCabecalho()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    const bool cpf = !m_cnpj;
    TBanda &cabecalho = relatorio.CabecalhoPagina(AlturaCabecalho);
    cabecalho.nome = QStringLiteral("QRBCabecPagina");
    TControle &logo =
        cabecalho.Adiciona(TControle::TTipo::Imagem, QStringLiteral("QRImage1"), QRectF(0, 2, 120, 36));
    logo.imagem = FiguraPrograma();
    Rotulo(cabecalho, QStringLiteral("qrlTitulo"), QRectF(140, 2, 400, 22),
           QStringLiteral("Total mensal por código"), 14, true);
    Rotulo(cabecalho, QStringLiteral("QRLabel107"), QRectF(w - 260, 2, 260, 16),
           QStringLiteral("Ano-calendário: ") + m_declaracao.GetAnoCalendario(), 9, true);
    Rotulo(cabecalho, QStringLiteral("QRLabel69"), QRectF(w - 260, 20, 260, 16), TipoDeclaracao(m_declaracao),
           9, true);
    QString evento;
    // Builds texts such as "Data do evento: 10/05/2010 - Saída definitiva do país". A company gets
    // "Extinção" whatever the event type, and a person gets an ending only for types 1 and 2. In
    // other declarations the label stays empty.
    if (m_declaracao.GetSituacaoEspecial()) {
        const QString data = m_declaracao.GetDataEvento();
        // The date 30/12/1899 is taken as no date at all, and only the label is printed.
        evento = QStringLiteral("Data do evento: ") + (data == u"30/12/1899" ? QString() : data);
        if (!cpf)
            evento += QStringLiteral("  -   Extinção");
        else if (m_declaracao.GetTipoEvento() == 1)
            evento += QStringLiteral(" - Encerramento de espólio");
        else if (m_declaracao.GetTipoEvento() == 2)
            evento += QStringLiteral(" - Saída definitiva do país");
    }
    Rotulo(cabecalho, QStringLiteral("QRLDataEvento"), QRectF(140, 26, 500, 14), evento, 8);
    Rotulo(cabecalho, QStringLiteral("QRLTitNomeDeclar"), QRectF(0, 44, 110, 14),
           cpf ? QStringLiteral("Nome") : QStringLiteral("Nome empresarial"), 8, true);
    TextoLongo(cabecalho, QStringLiteral("QRLNomeDeclar"), QRectF(112, 44, w - 380, 14),
               m_declaracao.GetContribuinte().Nome().GetTexto());
    Rotulo(cabecalho, QStringLiteral("QRLTitCnpjDec"), QRectF(w - 260, 44, 50, 14),
           cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ"), 8, true);
    Rotulo(cabecalho, QStringLiteral("QRLCnpjDec"), QRectF(w - 205, 44, 205, 14),
           NiFormatado(m_declaracao.GetContribuinte().GetNi()), 8);
    cabecalho.Linha(QStringLiteral("qrsCabecalho"), QRectF(0, AlturaCabecalho - 3, w, 0));

    // The source of the pages, at the top of each while a source is shown.
    m_identidade = &cabecalho.AdicionaFilha(QStringLiteral("qrchldbndChildBand8"), 52);
    // The controls are created without text, as the source is not known yet; MostraIdentidade
    // fills them for each group.
    TBanda &identidade = *m_identidade;
    Rotulo(identidade, QStringLiteral("qrlbl2"), QRectF(0, 4, w, 14), QString(), 9, true);
    // Left edges of three columns. The first two end 6 before the next one, giving widths of 194
    // and 174, and the third runs to the margin.
    const double colunas[3] = {0, 200, 380};
    const char *titulos[3] = {"qrlbl4", "qrlbl5", "qrlbl8"};
    const char *valores[3] = {"qrlbl6", "qrlbl7", "qrlbl9"};
    for (int i = 0; i < 3; ++i) {
        const double largura = i == 2 ? w - colunas[2] : colunas[i + 1] - colunas[i] - 6;
        Rotulo(identidade, QLatin1String(titulos[i]), QRectF(colunas[i], 20, largura, 14), QString(), 8,
               true);
        TextoLongo(identidade, QLatin1String(valores[i]), QRectF(colunas[i], 34, largura, 14));
    }
    // The declarant and the RRA show no identity. Payments abroad show only the heading line,
    // which ends at 18, so 21 is enough; funds and processes need 52 for the lines of titles and
    // values below it. The kind comes from m_tipoIdentidade, which AntesGrupo sets, so the pages
    // of a group agree.
    identidade.antesImprimir = [this](TBanda &banda, bool &imprime) {
        imprime =
            m_tipoIdentidade != TLinhaTotalMensal::Declarante && m_tipoIdentidade != TLinhaTotalMensal::Rra;
        banda.altura = m_tipoIdentidade == TLinhaTotalMensal::Remessa ? 21 : 52;
    };
}

void TFoRelatoTotalMensalCodigo2010::CriaDeclarante()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    // The declarant's block goes out once, as the first thing of page 1.
    TBanda &dados = relatorio.Titulo(56);
    dados.nome = QStringLiteral("bandaDadosDeclarante");
    // The texts are set here, at construction, and no later step changes them.
    const TResponsavel &responsavel = m_declaracao.GetResponsavel();
    const bool semResponsavel = responsavel.GetNi().isEmpty();
    // Without a number for the responsible person all the values stay blank, while the titles are
    // still printed. The text is built before the test, so the getters run in both cases.
    const auto campo = [&](const QString &texto) { return semResponsavel ? QString() : texto; };
    Rotulo(dados, QStringLiteral("qrlResponsavel"), QRectF(0, 2, 300, 14),
           QStringLiteral("Responsável pelo preenchimento"), 8, true);
    Rotulo(dados, QStringLiteral("qrlTituloCpfResp"), QRectF(0, 18, 40, 14), QStringLiteral("CPF"), 8, true);
    Rotulo(dados, QStringLiteral("QRLCpfResp"), QRectF(42, 18, 110, 14),
           campo(NiFormatado(responsavel.GetNi())));
    Rotulo(dados, QStringLiteral("qrlTituloNomeResp"), QRectF(160, 18, 40, 14), QStringLiteral("Nome"), 8,
           true);
    Rotulo(dados, QStringLiteral("QRLNomeResp"), QRectF(202, 18, 420, 14),
           campo(NomeCapitalizado(responsavel.Nome().GetTexto(), true)));
    Rotulo(dados, QStringLiteral("qrlTituloDdd"), QRectF(0, 34, 30, 14), QStringLiteral("DDD"), 8, true);
    Rotulo(dados, QStringLiteral("QRLDDDResp"), QRectF(32, 34, 40, 14),
           campo(responsavel.Fone().Ddd().GetTexto()));
    Rotulo(dados, QStringLiteral("qrlTituloFone"), QRectF(80, 34, 50, 14), QStringLiteral("Telefone"), 8,
           true);
    Rotulo(dados, QStringLiteral("QRLFoneResp"), QRectF(132, 34, 80, 14),
           campo(responsavel.Fone().Numero().GetTexto()));
    Rotulo(dados, QStringLiteral("qrlTituloRamal"), QRectF(220, 34, 40, 14), QStringLiteral("Ramal"), 8,
           true);
    Rotulo(dados, QStringLiteral("QRLRamalResp"), QRectF(262, 34, 60, 14),
           campo(responsavel.Fone().Ramal().GetTexto()));
    Rotulo(dados, QStringLiteral("qrlTituloFax"), QRectF(330, 34, 30, 14), QStringLiteral("Fax"), 8, true);
    Rotulo(dados, QStringLiteral("QRLFaxResp"), QRectF(362, 34, 80, 14),
           campo(responsavel.Fax().Numero().GetTexto()));
    Rotulo(dados, QStringLiteral("qrlTituloEmail"), QRectF(450, 34, 40, 14), QStringLiteral("E-mail"), 8,
           true);
    Rotulo(dados, QStringLiteral("QRLEMailResp"), QRectF(492, 34, 300, 14),
           campo(NomeCapitalizado(responsavel.Email().GetTexto(), false).trimmed()));
    // Only a company has this field, placed at the right of the line with the name.
    if (m_cnpj) {
        Rotulo(dados, QStringLiteral("QRLTitRespCNPJ"), QRectF(w - 360, 18, 170, 14),
               QStringLiteral("Responsável perante o CNPJ"), 8, true);
        Rotulo(dados, QStringLiteral("QRLRespCNPJ"), QRectF(w - 185, 18, 185, 14),
               NiFormatado(m_declaracao.GetRespCnpj().GetNi()));
    }
}

// Lays out a block from topo down: optional title, optional month titles, then two lines for each
// row. The controls are filed under the name of the band, so that name must be set before this
// call. The height of the band is set to fit: with topo 22, no title, months and one row, y goes
// from 22 to 36 to 62 and the height is 64.
void TFoRelatoTotalMensalCodigo2010::PreencheBloco(TBanda &banda, double topo, const QString &titulo,
                                                   const QStringList &linhas, bool meses)
{
    const double w = Relatorio().LarguraUtil();
    // Thirteen columns share what the wide total leaves of the page width.
    const double c = (w - LarguraTotal) / 13;
    // Column 12 is the wide one, so column 13 is pushed right by the difference. Its left edge is
    // 13c + (112 - c) = 12c + 112, and a further c reaches exactly the right margin. Each
    // rectangle is 2 narrower than its column, to keep the amounts apart.
    const auto coluna = [c](int k, double y) {
        const double esquerda = k * c + (k == 13 ? LarguraTotal - c : 0);
        return QRectF(esquerda, y, (k == 12 ? LarguraTotal : c) - 2, AlturaLinha);
    };
    const QString prefixo = banda.nome;
    double y = topo;
    if (!titulo.isEmpty()) {
        Rotulo(banda, prefixo + QStringLiteral("Titulo"), QRectF(0, y, w, 14), titulo, 9, true);
        y += 16;
    }
    if (meses) {
        std::array<TControle *, 14> titulos{};
        for (int k = 0; k < 14; ++k)
            titulos[static_cast<size_t>(k)] = &Rotulo(banda, QStringLiteral("%1Mes%2").arg(prefixo).arg(k),
                                                      coluna(k, y).adjusted(0, 0, 0, 2), NomesMeses[k], 8,
                                                      true, Qt::AlignRight | Qt::AlignVCenter);
        // Only blocks created with month titles get an entry. Meses must not be called for another
        // band, as it would find null pointers there.
        m_meses.insert(prefixo, titulos);
        y += 14;
    }
    // The position in this list is the row number MostraLinha takes, so the order of linhas fixes
    // those numbers.
    std::vector<TLinhaMeses> &doBloco = m_linhas[prefixo];
    for (int r = 0; r < linhas.size(); ++r) {
        TLinhaMeses linha;
        linha.titulo = &Rotulo(banda, QStringLiteral("%1Linha%2").arg(prefixo).arg(r),
                               QRectF(5, y, w - 5, AlturaLinha), linhas[r], 8, true);
        // Fourteen controls are always created, including the 13th; MostraLinha hides that one
        // where it does not apply.
        for (int k = 0; k < 14; ++k)
            linha.valores[static_cast<size_t>(k)] = &Quantia(
                banda, QStringLiteral("%1Valor%2_%3").arg(prefixo).arg(r).arg(k), coluna(k, y + AlturaLinha));
        doBloco.push_back(linha);
        y += PassoLinha;
    }
    banda.altura = y + 2;
}

// The height of 10 is provisional, as PreencheBloco replaces it. The new band is returned so that
// the caller can hang the next one from it and form a chain.
TBanda &TFoRelatoTotalMensalCodigo2010::Bloco(TBanda &pai, const QString &nome, const QString &titulo,
                                              const QStringList &linhas, bool meses)
{
    TBanda &banda = pai.AdicionaFilha(nome, 10);
    PreencheBloco(banda, 2, titulo, linhas, meses);
    return banda;
}

void TFoRelatoTotalMensalCodigo2010::CriaDetalhe()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    // The key joins the kind and the source number, so two kinds with the same number are still
    // two groups. It reads the current master row and needs m_dados, which AntesGerar creates.
    auto &grupo = relatorio.AdicionaGrupo(
        QStringLiteral("QRGroup1"),
        [this] { return QVariant(QString::number(m_dados->Atual().tipo) + u'/' + m_dados->Atual().fonte); },
        1, 0);
    m_grupo = grupo.cabecalho;
    m_grupo->antesImprimir = [this](TBanda &, bool &) { AntesGrupo(); };

    TBanda &detalhe = relatorio.Detalhe(10);
    // The name is set before PreencheBloco because the controls are filed under it. The rest of
    // the form refers to this band as QRBand1.
    detalhe.nome = QStringLiteral("QRBand1");
    Rotulo(detalhe, QStringLiteral("qrlTituloCodigo"), QRectF(0, 6, 90, 14), QStringLiteral("Código receita"),
           8, true);
    Rotulo(detalhe, QStringLiteral("QRLabel112"), QRectF(92, 6, w - 92, 14), QString(), 8);
    PreencheBloco(detalhe, 22, QString(), {QStringLiteral("Rendimentos tributáveis")}, true);
    detalhe.antesImprimir = [this](TBanda &, bool &imprime) { AntesDetalhe(imprime); };

    // Each band becomes the child of the previous one, so the rows follow in this order below the
    // detail.
    TBanda *ultima =
        &Bloco(detalhe, QStringLiteral("QRChildBand2"), QString(), {QStringLiteral("Imposto retido")}, false);
    const QStringList deducoes = {QStringLiteral("Previdência oficial"),
                                  QStringLiteral("Previdência privada/Fapi"), QStringLiteral("Dependentes"),
                                  QStringLiteral("Pensão alimentícia"),
                                  QStringLiteral("Pensão/aposentadoria por moléstia grave")};
    // The names run from ChildBand1 to ChildBand5 in the order of the titles. AntesDetalhe and
    // MostraSuspensos count on it: 1 to 4 are the deductions and 5 is the serious illness row.
    for (int i = 0; i < deducoes.size(); ++i)
        ultima = &Bloco(*ultima, QStringLiteral("ChildBand%1").arg(i + 1), QString(), {deducoes[i]}, false);
    // Code 6904 has deduction rows but not the one for private pension. This decision is taken
    // when the band prints, separately from the flag AntesDetalhe sets.
    Banda(QStringLiteral("ChildBand2")).antesImprimir = [this](TBanda &, bool &imprime) {
        imprime = m_dados->Atual().codigo != u"6904";
    };
    // Row 0 is the current year and row 1 the earlier years. The block has its own month titles,
    // so Meses must be called for it too.
    Bloco(*ultima, QStringLiteral("ChildBand6"), QStringLiteral("Compensação judicial"),
          {QStringLiteral("Ano-calendário"), QStringLiteral("Anos anteriores")}, true);
}

void TFoRelatoTotalMensalCodigo2010::CriaSuspensos()
{
    // The callback gives at most one row for each master row. AntesDetalhe raises the flag; the
    // first call lowers it and fills the block, and the next call returns false and ends the
    // sub-detail.
    auto &sub = Relatorio().AdicionaSubDetalhe(QStringLiteral("QRSubDetail1"), 10, [this] {
        if (!m_suspensosPendentes)
            return false;
        m_suspensosPendentes = false;
        MostraSuspensos();
        return true;
    });
    // The rows are numbered from 0: income, then withheld tax.
    PreencheBloco(*sub.banda, 2, QStringLiteral("Tributação com exigibilidade suspensa"),
                  {QStringLiteral("Rendimentos tributáveis"), QStringLiteral("IRRF")}, true);
    TBanda *ultima = sub.banda;
    const char *nomes[4] = {"bandaESPO", "bandaESPP", "bandaESDP", "bandaESPA"};
    const QStringList titulos = {QStringLiteral("Previdência oficial"),
                                 QStringLiteral("Previdência privada/Fapi"), QStringLiteral("Dependentes"),
                                 QStringLiteral("Pensão alimentícia")};
    // The four bands are in the order of ChildBand1 to ChildBand4, which lets MostraSuspensos pair
    // them by index.
    for (int i = 0; i < 4; ++i)
        ultima = &Bloco(*ultima, QLatin1String(nomes[i]), QString(), {titulos[i]}, false);
}

void TFoRelatoTotalMensalCodigo2010::CriaIsentos()
{
    const double w = Relatorio().LarguraUtil();
    // Works by a flag like the suspended block: one row when AntesDetalhe has found the code among
    // the exempt incomes, then false.
    auto &sub = Relatorio().AdicionaSubDetalhe(QStringLiteral("QRSubDetail2"), 10, [this] {
        if (!m_isentosPendentes)
            return false;
        m_isentosPendentes = false;
        MostraIsentos();
        return true;
    });
    // The block has no rows of its own, only the heading and the month titles. The amounts are in
    // the child bands, which MostraIsentos switches one by one.
    PreencheBloco(*sub.banda, 2, QStringLiteral("Rendimentos isentos"), {}, true);
    // Keeps the heading from being left alone at the foot of a page.
    sub.banda->manterComProxima = true;
    TBanda *ultima = &Bloco(*sub.banda, QStringLiteral("banda65Anos"), QString(),
                            {QStringLiteral("Parcela isenta aposentadoria 65 anos")}, false);
    ultima = &Bloco(*ultima, QStringLiteral("qrchldbndChildBand9"), QString(),
                    {QStringLiteral("Bolsa médico-residente")}, false);
    // Three rows in one band, numbered 0 to 2, which are switched on and off together.
    ultima = &Bloco(*ultima, QStringLiteral("qrchldbndChildBand10"), QString(),
                    {QStringLiteral("Diárias e ajuda de custo"),
                     QStringLiteral("Indenização e recisão de contrato (PDV)"),
                     QStringLiteral("Abono pecuniário")},
                    false);
    ultima = &Bloco(*ultima, QStringLiteral("qrchldbndChildBand11"), QString(),
                    {QStringLiteral("Voluntário copa")}, false);
    // These are single amounts for the year, so the band has plain controls and no entry in
    // m_linhas; they are filled by control name.
    TBanda &anuais = ultima->AdicionaFilha(QStringLiteral("qrchldbndChildBand12"), 36);
    Rotulo(anuais, QStringLiteral("qrlTituloLucros"), QRectF(5, 2, 400, 14),
           QStringLiteral("Lucros e dividendos pagos a partir de 1996"), 8, true);
    Quantia(anuais, QStringLiteral("qrlLucros"), QRectF(w - 200, 2, 200, 14));
    Rotulo(anuais, QStringLiteral("qrlTituloTitular"), QRectF(5, 18, 400, 14),
           QStringLiteral("Valores pagos a titular ou sócio"), 8, true);
    Quantia(anuais, QStringLiteral("qrlTitular"), QRectF(w - 200, 18, 200, 14));
    // Kept apart from the two amounts above because its condition differs: it is also enabled for
    // funds.
    TBanda &outros = anuais.AdicionaFilha(QStringLiteral("bandaOutros"), 18);
    Rotulo(outros, QStringLiteral("qrlTituloOutros"), QRectF(5, 2, 400, 14), QStringLiteral("Outros"), 8,
           true);
    Quantia(outros, QStringLiteral("qrlbl32"), QRectF(w - 200, 2, 200, 14));
}

void TFoRelatoTotalMensalCodigo2010::CriaRra()
{
    const double w = Relatorio().LarguraUtil();
    // ProximoRra returns true for each row of the table, so this block can repeat within one
    // master row, unlike the two before it.
    auto &sub =
        Relatorio().AdicionaSubDetalhe(QStringLiteral("QRSubDetail3"), 10, [this] { return ProximoRra(); });
    TBanda &rra = *sub.banda;
    Rotulo(rra, QStringLiteral("qrlbl10"), QRectF(0, 4, w, 14), QString(), 9, true);
    Rotulo(rra, QStringLiteral("qrlTituloCodigoRra"), QRectF(0, 20, 90, 14), QStringLiteral("Código receita"),
           8, true);
    Rotulo(rra, QStringLiteral("QRLabel109"), QRectF(92, 20, w - 92, 14), QString(), 8);
    QStringList linhas;
    // Row n of the block is entry n of SeriesRra, the numbering ProximoRra uses.
    for (const TSerieRra &serie : SeriesRra)
        linhas << QString::fromUtf8(serie.titulo);
    PreencheBloco(rra, 36, QString(), linhas, true);
}

void TFoRelatoTotalMensalCodigo2010::CriaRodape()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    TBanda &rodape = relatorio.RodapePagina(24);
    rodape.nome = QStringLiteral("QRBand4");
    rodape.Linha(QStringLiteral("qrsRodape"), QRectF(0, 2, w, 0));
    Rotulo(rodape, QStringLiteral("QRLCnpjDeclaranteFooter"), QRectF(0, 5, 300, 16),
           QStringLiteral("Declarante: ") + NiFormatado(m_declaracao.GetContribuinte().GetNi()));
    Rotulo(rodape, QStringLiteral("qrlVersao"), QRectF(320, 5, 160, 16), QString());
    // The date is read when the form is built, so each page carries the same day even if the
    // printing passes midnight.
    Rotulo(rodape, QStringLiteral("qrlData"), QRectF(500, 5, 200, 16),
           QStringLiteral("Data: ") + Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    NumeroPaginaRodape(rodape, QRectF(w - 160, 5, 160, 16));
}

// Rows ----------------------------------------------------------------------

void TFoRelatoTotalMensalCodigo2010::Meses(const QString &banda, bool visiveis, bool decimoTerceiro)
{
    // The band must have been created with month titles. Columns 0 to 12 are the months and the
    // total; the title of the 13th also needs decimoTerceiro, in step with what MostraLinha does
    // with the values.
    std::array<TControle *, 14> &meses = m_meses[banda];
    for (int k = 0; k < 13; ++k)
        meses[static_cast<size_t>(k)]->visivel = visiveis;
    meses[13]->visivel = visiveis && decimoTerceiro;
}

// Fills one row of a block. Values 0 to 11 go to the columns of the same number, the total to
// column 12 and the 13th, index 12 of the values, to column 13. Without a given total the twelve
// months are added. The band and the row number must exist, as neither is checked here.
void TFoRelatoTotalMensalCodigo2010::MostraLinha(const QString &banda, int linha, const TMesesTotal &valores,
                                                 bool decimoTerceiro, std::optional<Dinheiro> total,
                                                 int casas)
{
    TLinhaMeses &alvo = m_linhas[banda][static_cast<size_t>(linha)];
    const auto mostra = [&](size_t coluna, Dinheiro valor) {
        TControle &controle = *alvo.valores[coluna];
        // The control may have been hidden by an earlier row, since the same controls serve every
        // row.
        controle.visivel = true;
        controle.texto = valor.textoExibicao(casas);
    };
    for (size_t m = 0; m < 12; ++m)
        mostra(m, valores[m]);
    mostra(12, total.value_or(SomaMeses(valores)));
    // A 13th that does not apply is hidden rather than shown as zero. A code such as 0561 shows it
    // and 6904 does not.
    if (decimoTerceiro)
        mostra(13, valores[12]);
    else
        alvo.valores[13]->visivel = false;
}

// Walk ----------------------------------------------------------------------

void TFoRelatoTotalMensalCodigo2010::AntesGerar()
{
    // Runs at the start of each run. The data object is created anew, so a second run reads the
    // database again and starts from the first master row. The flags are reset so that nothing
    // remains from a run that stopped midway.
    Relatorio().DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    m_dados = std::make_unique<TDadosTotalMensal>(m_transacao, m_declaracao.GetAnoCalendario());
    m_dados->Abre();
    // Until the first group is known, the page header shows no identity.
    m_tipoIdentidade = TLinhaTotalMensal::Declarante;
    m_suspensosPendentes = false;
    m_isentosPendentes = false;
    m_rraIniciado = false;
}

bool TFoRelatoTotalMensalCodigo2010::PrecisaDados()
{
    // Returns false before AntesGerar has run and when the master has no more rows, which ends the
    // detail.
    return m_dados && m_dados->Proximo();
}

void TFoRelatoTotalMensalCodigo2010::AntesGrupo()
{
    // Runs with the first row of the new source already current, so its kind and number can be
    // read here.
    const TLinhaTotalMensal &linha = m_dados->Atual();
    m_tipoIdentidade = linha.tipo;
    // The RRA row of the master only prints through its table, so it asks for a new page just when
    // that table has rows.
    const bool rra = linha.tipo == TLinhaTotalMensal::Rra && !m_dados->Rra().vazia();
    // Funds, processes and payments abroad start on a new page. The declarant's rows do not, so
    // they can follow the block of the responsible person on page 1.
    m_grupo->forcaNovaPagina =
        (linha.tipo != TLinhaTotalMensal::Declarante && linha.tipo != TLinhaTotalMensal::Rra) || rra;
    MostraIdentidade();
}

// Writes the identity texts for the current source. The declarant and the RRA fall to the default
// branch and leave the old texts, which do no harm because the band does not print for those
// kinds.
void TFoRelatoTotalMensalCodigo2010::MostraIdentidade()
{
    const TLinhaTotalMensal &linha = m_dados->Atual();
    TBanda &banda = *m_identidade;
    // Visibility is set along with the text, as an earlier group may have hidden the same control.
    const auto texto = [&](const char *nome, const QString &valor, bool visivel = true) {
        TControle *controle = banda.Controle(QLatin1String(nome));
        controle->texto = valor;
        controle->visivel = visivel;
    };
    // A fund's name has the columns of the lawyer to itself.
    TControle &segundoValor = *banda.Controle(QStringLiteral("qrlbl7"));
    // For other kinds the value ends 6 before the third column, at 374, the width it was created
    // with. It has to be restored each time because a fund before it may have widened the control.
    const double fimSegundo = linha.tipo == TLinhaTotalMensal::Fundo
                                  ? Relatorio().LarguraUtil()
                                  : banda.Controle(QStringLiteral("qrlbl9"))->area.left() - 6;
    segundoValor.area.setRight(fimSegundo);
    switch (linha.tipo) {
    case TLinhaTotalMensal::Fundo: {
        texto("qrlbl2", QStringLiteral("Fundo ou clube de investimento"));
        texto("qrlbl4", QStringLiteral("CNPJ"));
        texto("qrlbl6", NiFormatado(linha.fonte));
        texto("qrlbl5", QStringLiteral("Nome empresarial"));
        texto("qrlbl7", linha.nome);
        texto("qrlbl8", QString(), false);
        texto("qrlbl9", QString(), false);
        break;
    }
    case TLinhaTotalMensal::Processo: {
        TabelaMemoria &advogados = m_dados->Advogados();
        // The lawyer is found by the number of the process. When there is no row, the three lawyer
        // fields stay empty and the process number comes from the master row.
        const bool achou = advogados.localiza({QStringLiteral("NR_PF_PJ")}, {linha.fonte});
        const QString tipo =
            achou ? advogados.campo(QStringLiteral("IN_PF_PJ_ADVOGADO")).texto().trimmed() : QString();
        const QString ni =
            achou ? advogados.campo(QStringLiteral("NR_ADVOGADO")).texto().trimmed() : QString();
        const QString nome = achou ? advogados.campo(QStringLiteral("NM_ADVOGADO")).texto() : QString();
        texto("qrlbl2", QStringLiteral("Justiça federal/trabalho/estadual ou do Distrito Federal"));
        texto("qrlbl4", QStringLiteral("Número do processo"));
        texto("qrlbl6", achou ? advogados.campo(QStringLiteral("NR_PF_PJ")).texto().trimmed() : linha.fonte);
        // Type 1 is a person with a CPF and type 2 a firm with a CNPJ. Another type, or none,
        // prints neutral titles that name both, with no values.
        if (tipo == u"1" || tipo == u"2") {
            texto("qrlbl5", tipo == u"1" ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
            texto("qrlbl7", NiFormatado(ni));
            texto("qrlbl8",
                  tipo == u"1" ? QStringLiteral("Advogado") : QStringLiteral("Escritório de advocacia"));
            texto("qrlbl9", nome);
        } else {
            texto("qrlbl5", QStringLiteral("CPF/CNPJ"));
            texto("qrlbl7", QString());
            texto("qrlbl8", QStringLiteral("Advogado/Escritório de advocacia"));
            texto("qrlbl9", QString());
        }
        break;
    }
    case TLinhaTotalMensal::Remessa:
        texto("qrlbl2", QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"));
        // Payments abroad have no single source to identify, so only the heading remains visible.
        // The band is made lower for this kind.
        for (const char *nome : {"qrlbl4", "qrlbl5", "qrlbl6", "qrlbl7", "qrlbl8", "qrlbl9"})
            texto(nome, QString(), false);
        break;
    default:
        break;
    }
}

// Prepares everything that prints for one master row. It switches the child bands, fills the
// values, and leaves the tables of suspended and exempt amounts on the rows of this code.
// MostraSuspensos and MostraIsentos read those rows without searching again, so nothing in between
// may move the tables.
void TFoRelatoTotalMensalCodigo2010::AntesDetalhe(bool &imprime)
{
    const TLinhaTotalMensal &linha = m_dados->Atual();
    const QString &codigo = linha.codigo;
    const int tipo = linha.tipo;
    using S = TLinhaTotalMensal;
    TBanda &detalhe = Banda(QStringLiteral("QRBand1"));

    QString descricao;
    // The codes of payments abroad have their own table of descriptions; the others take the
    // summary from CODRET. When none is found, the line is the code, a dash and nothing more.
    if (tipo == S::Remessa) {
        TabelaMemoria &descricoes = m_dados->DescricoesRemessa();
        if (descricoes.localiza({QStringLiteral("CODIGO")}, {codigo}))
            descricao = descricoes.campo(QStringLiteral("DESCRICAO")).texto();
    } else if (m_dados->CodRet().localiza({QStringLiteral("COD_RETENCAO")}, {codigo})) {
        descricao = m_dados->CodRet().campo(QStringLiteral("RESUMO")).texto();
    }
    detalhe.Controle(QStringLiteral("QRLabel112"))->texto = codigo + QStringLiteral(" - ") + descricao;

    const bool treze = tipo != S::Remessa && CodigoDecimoTerceiro(codigo);
    // A row marked J shows no deductions whatever its code. The payments abroad carry that mark
    // from the query, so they are covered as well.
    const bool deducoes = linha.pfPjAmbos != u"J" && CodigoDeducao(codigo) && tipo != S::Rra;
    // Code 5565 is in the deduction list, yet these four rows stay off for it. Its 13th and its
    // serious illness row are decided apart and remain.
    for (int i = 1; i <= 4; ++i)
        Habilita(Banda(QStringLiteral("ChildBand%1").arg(i)), deducoes && codigo != u"5565");
    Habilita(Banda(QStringLiteral("ChildBand5")), tipo != S::Rra && CodigoMolestia(codigo));
    Habilita(Banda(QStringLiteral("QRChildBand2")), tipo != S::Rra);

    TabelaMemoria &suspensos = m_dados->Suspensos();
    // The search needs all three keys, as the same code can have suspended amounts under several
    // sources. The kind is passed as a number because the table stores it as one. For the RRA the
    // search is skipped.
    const bool temSuspensos =
        tipo != S::Rra && suspensos.localiza({QStringLiteral("TIPO"), QStringLiteral("TRIB_TRIBU"),
                                              QStringLiteral("E_NR_PF_PJ")},
                                             {tipo, codigo, linha.fonte});
    Habilita(Banda(QStringLiteral("ChildBand6")), temSuspensos);
    m_suspensosPendentes = temSuspensos;
    // The exempt incomes are summed by code alone, so a fund or process with the same code also
    // finds a row. MostraIsentos then uses the kind to choose what is enabled.
    m_isentosPendentes =
        tipo != S::Rra && m_dados->Isentos().localiza({QStringLiteral("TRIB_TRIBU")}, {codigo});
    // Lets ProximoRra start again from the first row of its table.
    m_rraIniciado = false;

    // The detail band itself is not printed for the RRA, whose amounts are in their own
    // sub-detail. The return comes after the switches above, so the child bands are already off.
    if (tipo == S::Rra) {
        imprime = false;
        return;
    }
    Meses(QStringLiteral("QRBand1"), true, treze);
    // The master row holds only zeros for payments abroad, so the months and both totals come from
    // the table Remessas. The 13th is off for this kind whatever the code.
    if (tipo == S::Remessa) {
        TabelaMemoria &remessas = m_dados->Remessas();
        TMesesTotal pago{};
        TMesesTotal irrf{};
        if (remessas.localiza({QStringLiteral("CODIGO")}, {codigo}))
            for (size_t m = 0; m < 12; ++m) {
                pago[m] = TDadosTotalMensal::Valor(remessas, MesesRemessa[static_cast<int>(m)]);
                irrf[m] = TDadosTotalMensal::Valor(remessas,
                                                   QStringLiteral("IR") + MesesRemessa[static_cast<int>(m)]);
            }
        // The totals are given here, already summed in the table, instead of being added from the
        // months.
        MostraLinha(QStringLiteral("QRBand1"), 0, pago, false,
                    TDadosTotalMensal::Valor(remessas, QStringLiteral("TOTAL")));
        MostraLinha(QStringLiteral("QRChildBand2"), 0, irrf, false,
                    TDadosTotalMensal::Valor(remessas, QStringLiteral("IRTOTAL")));
    } else {
        MostraLinha(QStringLiteral("QRBand1"), 0, linha.series[S::Rendimentos], treze);
        MostraLinha(QStringLiteral("QRChildBand2"), 0, linha.series[S::Retido], treze);
    }
    // The rows are filled even when their band is off; only the flags above decide what prints.
    MostraLinha(QStringLiteral("ChildBand1"), 0, linha.series[S::DeducaoPO], treze);
    MostraLinha(QStringLiteral("ChildBand2"), 0, linha.series[S::DeducaoPP], treze);
    MostraLinha(QStringLiteral("ChildBand3"), 0, linha.series[S::DeducaoDP], treze);
    MostraLinha(QStringLiteral("ChildBand4"), 0, linha.series[S::DeducaoPA], treze);
    MostraLinha(QStringLiteral("ChildBand5"), 0, linha.series[S::Molestia], treze);
    if (temSuspensos) {
        Meses(QStringLiteral("ChildBand6"), true, treze);
        MostraLinha(QStringLiteral("ChildBand6"), 0,
                    TDadosTotalMensal::Serie(suspensos, QStringLiteral("VL_ANOATUAL")), treze);
        MostraLinha(QStringLiteral("ChildBand6"), 1,
                    TDadosTotalMensal::Serie(suspensos, QStringLiteral("VL_ANOANTERIOR")), treze);
    }
}

void TFoRelatoTotalMensalCodigo2010::MostraSuspensos()
{
    // Reads the row of the suspended table that AntesDetalhe found for this code and source. The
    // callback only gets here when that search succeeded.
    const QString &codigo = m_dados->Atual().codigo;
    // The same test as in AntesDetalhe, so the 13th column agrees between the ordinary and the
    // suspended block.
    const bool treze = m_dados->Atual().tipo != TLinhaTotalMensal::Remessa && CodigoDecimoTerceiro(codigo);
    const TabelaMemoria &suspensos = m_dados->Suspensos();
    Meses(QStringLiteral("QRSubDetail1"), true, treze);
    MostraLinha(QStringLiteral("QRSubDetail1"), 0,
                TDadosTotalMensal::Serie(suspensos, QStringLiteral("VL_RENDIME")), treze);
    MostraLinha(QStringLiteral("QRSubDetail1"), 1,
                TDadosTotalMensal::Serie(suspensos, QStringLiteral("VL_RETIDO")), treze);
    // The two lists run in step with each other and with ChildBand1 to ChildBand4.
    const char *bandas[4] = {"bandaESPO", "bandaESPP", "bandaESDP", "bandaESPA"};
    const char *series[4] = {"VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA"};
    for (int i = 0; i < 4; ++i) {
        // Each suspended deduction row follows its ordinary twin.
        Habilita(Banda(QLatin1String(bandas[i])), Banda(QStringLiteral("ChildBand%1").arg(i + 1)).habilitada);
        MostraLinha(QLatin1String(bandas[i]), 0,
                    TDadosTotalMensal::Serie(suspensos, QLatin1String(series[i])), treze);
    }
}

void TFoRelatoTotalMensalCodigo2010::MostraIsentos()
{
    // Fills the exempt block from two tables: Isentos is already on the row of the code, and
    // Isentos2 is searched here. Each band is enabled by the kind and the code. For the
    // declarant's 0561 the rows for 65 years, the grant, the three detailed rows, the yearly
    // amounts and "Outros" are on; for 3223 only "Outros" is.
    const TLinhaTotalMensal &linha = m_dados->Atual();
    const QString &codigo = linha.codigo;
    const bool declarante = linha.tipo == TLinhaTotalMensal::Declarante;
    const bool semDetalhados = CodigoSemIsentosDetalhados(codigo);
    // With these two codes every band of monthly rows below is off, so titles of months would
    // stand over nothing.
    const bool semMeses = codigo == u"3223" || codigo == u"3579";
    const bool treze65 = codigo != u"3556";
    const TabelaMemoria &isentos = m_dados->Isentos();
    TabelaMemoria &isentos2 = m_dados->Isentos2();
    const bool temIsentos2 = isentos2.localiza({QStringLiteral("TRIB_TRIBU")}, {codigo});
    // When the code has no row in the second table, zeros are used rather than the values of
    // whichever row is current.
    const auto serie2 = [&](const QString &nome, bool decimoTerceiro) {
        return temIsentos2 ? TDadosTotalMensal::Serie(isentos2, nome, decimoTerceiro) : TMesesTotal{};
    };

    Meses(QStringLiteral("QRSubDetail2"), !semMeses, treze65);
    Habilita(Banda(QStringLiteral("banda65Anos")),
             declarante && codigo != u"1895" && codigo != u"3223" && codigo != u"3579");
    // The 13th shows for all codes but 3556, a rule of its own that does not follow
    // CodigoDecimoTerceiro.
    MostraLinha(QStringLiteral("banda65Anos"), 0,
                TDadosTotalMensal::Serie(isentos, QStringLiteral("VL_RIP65")), treze65);
    Habilita(Banda(QStringLiteral("qrchldbndChildBand9")), declarante && codigo == u"0561");
    MostraLinha(QStringLiteral("qrchldbndChildBand9"), 0, serie2(QStringLiteral("VL_BOLSA"), true), true);
    Habilita(Banda(QStringLiteral("qrchldbndChildBand10")), declarante && !semDetalhados);
    const char *detalhados[3] = {"VL_DAC", "VL_PDV", "VL_AP"};
    for (int i = 0; i < 3; ++i)
        MostraLinha(QStringLiteral("qrchldbndChildBand10"), i,
                    TDadosTotalMensal::Serie(isentos, QLatin1String(detalhados[i])), false);
    // Needs three things at once: the declarant's own row, the declaration marked for the cup and
    // code 0588.
    Habilita(Banda(QStringLiteral("qrchldbndChildBand11")),
             declarante && m_declaracao.GetCopa() && codigo == u"0588");
    // VL_COPA is queried for twelve months only, so asking for the 13th would name a column that
    // does not exist.
    MostraLinha(QStringLiteral("qrchldbndChildBand11"), 0, serie2(QStringLiteral("VL_COPA"), false), false);
    TBanda &anuais = Banda(QStringLiteral("qrchldbndChildBand12"));
    Habilita(anuais, declarante && !semDetalhados);
    anuais.Controle(QStringLiteral("qrlLucros"))->texto =
        Valor(TDadosTotalMensal::Valor(isentos, QStringLiteral("VL_ANUAL_LUCDIV")));
    anuais.Controle(QStringLiteral("qrlTitular"))->texto =
        Valor(TDadosTotalMensal::Valor(isentos, QStringLiteral("VL_ANUAL_TITSOC")));
    TBanda &outros = Banda(QStringLiteral("bandaOutros"));
    // The one exempt amount that is also enabled for a fund; a process does not get it.
    Habilita(outros, linha.tipo == TLinhaTotalMensal::Declarante || linha.tipo == TLinhaTotalMensal::Fundo);
    outros.Controle(QStringLiteral("qrlbl32"))->texto =
        Valor(TDadosTotalMensal::Valor(isentos, QStringLiteral("VL_ANUAL_OUTRO")));
}

bool TFoRelatoTotalMensalCodigo2010::ProximoRra()
{
    // Called repeatedly by the sub-detail, once for each row wanted. Only a master row of the RRA
    // kind gives rows; for the others it returns false at once.
    if (m_dados->Atual().tipo != TLinhaTotalMensal::Rra)
        return false;
    TabelaMemoria &rra = m_dados->Rra();
    // The first call after AntesDetalhe goes to the first row and the later ones step forward.
    // With two rows in the table the results are true, true, false.
    if (!m_rraIniciado) {
        m_rraIniciado = true;
        if (rra.vazia())
            return false;
        rra.primeiro();
    } else {
        rra.proximo();
        if (rra.eof())
            return false;
    }
    const QString tipo = rra.campo(QStringLiteral("IN_TIPO_RRA")).texto().trimmed();
    // A row without a kind ends the listing, even if others follow it.
    if (tipo.isEmpty())
        return false;
    TBanda &banda = Banda(QStringLiteral("QRSubDetail3"));
    if (tipo == u"1")
        banda.Controle(QStringLiteral("qrlbl10"))->texto =
            QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante");
    else if (tipo == u"2")
        banda.Controle(QStringLiteral("qrlbl10"))->texto =
            QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça");
    QString resumo;
    // The code is the fixed one the master query gives its RRA row, so the description is the same
    // for each row of this block.
    if (m_dados->CodRet().localiza({QStringLiteral("COD_RETENCAO")}, {QStringLiteral("1889")}))
        resumo = m_dados->CodRet().campo(QStringLiteral("RESUMO")).texto();
    banda.Controle(QStringLiteral("QRLabel109"))->texto = QStringLiteral("1889 - ") + resumo;
    Meses(QStringLiteral("QRSubDetail3"), true, false);
    int linha = 0;
    // The counter advances with the list that CriaRra used to create the rows, so values and
    // titles stay together.
    for (const TSerieRra &serie : SeriesRra) {
        TMesesTotal meses{};
        Dinheiro total;
        for (int m = 0; m < 12; ++m) {
            const QString mes = NomesMeses[m];
            // The name is the prefix with a month title, such as RendimeJan, which must match the
            // alias built in the query.
            meses[static_cast<size_t>(m)] = TDadosTotalMensal::Valor(rra, QLatin1String(serie.prefixo) + mes);
            total += meses[static_cast<size_t>(m)];
        }
        // The last series counts months instead of money and is shown with one decimal place, the
        // others with two. It shares the scale of the money, so the same conversion and total
        // serve both.
        const bool contagem = QLatin1String(serie.prefixo) == u"meses";
        MostraLinha(QStringLiteral("QRSubDetail3"), linha++, meses, false, total, contagem ? 1 : 2);
    }
    return true;
}

void ImprimeTotalMensalPorCodigo(const TZelm &declaracao, TColecaoZelm &, bool visualizar)
{
    // The pointer is static and so outlives the call. The form is created through the function
    // passed along, only if ExecutaRelatorio calls it, and this report does not use the collection
    // it receives.
    static TFormRelatorio *instancia = nullptr;
    ExecutaRelatorio(
        instancia,
        [&]() -> std::unique_ptr<TFormRelatorio> {
            return std::make_unique<TFoRelatoTotalMensalCodigo2010>(declaracao);
        },
        visualizar);
}
