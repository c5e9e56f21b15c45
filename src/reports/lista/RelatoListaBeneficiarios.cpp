/*
 * Prints the beneficiary list of one declaration in three stretches: items, accumulated income and
 * payments abroad. The constructor loads the revenue codes and builds the bands once, while
 * AntesGerar puts the walk back to its start for each run. PrecisaDados then places one record at
 * a time in m_atual, whose secao and grupo drive the group breaks and whose tipo tells the band
 * handlers what to show. A section's heading can come from the page header or from the group
 * header; m_secaoPagina, m_fontePagina and m_paginaComSecao are the state the two share so that it
 * goes out once per page.
 */
#include "reports/lista/RelatoListaBeneficiarios.h"

#include "domain/ambiente/Relogio.h"
#include "domain/declaracao/Zelm.h"
#include "domain/valores/Ni.h"
#include "reports/FormatosRelatorio.h"
#include "reports/lista/SqlListaBeneficiarios.h"
#include "reports/totais/SqlTotaisCodigo.h"
#include "shell/impressao/relatorio/Banda.h"
#include "shell/impressao/relatorio/Figuras.h"
#include "store/Colecao.h"
#include "store/fb/Comando.h"

#include <algorithm>

using namespace FormatosRelatorio;

namespace NiListaBeneficiarios {

namespace {
// An empty text passes too, so callers check the length as well.
bool SoDigitos(const QString &texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}
} // namespace

// Gives the two check digits for a base of nine digits and an empty text for anything else, so
// callers can append the result without testing: a number already holding its 11 digits stays as
// it is.
QString DigitosCpf(const QString &base)
{
    return base.size() == 9 && SoDigitos(base) ? TNi::CalculaDigitosCpf(base) : QString();
}

// The same rule as DigitosCpf for a base of 12 digits.
QString DigitosCnpj(const QString &base)
{
    return base.size() == 12 && SoDigitos(base) ? TNi::CalculaDigitosCnpj(base) : QString();
}

// Goes by length alone: "12345678909" becomes "123.456.789-09", 14 characters get the CNPJ
// pattern, and other lengths come back unchanged.
QString InsereSeparadoresNi(const QString &texto)
{
    if (texto.size() == 11)
        return texto.left(3) + u'.' + texto.mid(3, 3) + u'.' + texto.mid(6, 3) + u'-' + texto.right(2);
    if (texto.size() == 14)
        return texto.left(2) + u'.' + texto.mid(2, 3) + u'.' + texto.mid(5, 3) + u'/' + texto.mid(8, 4) +
               u'-' + texto.right(2);
    return texto;
}

// Check digits are appended before the padding, since they are worked out only for a full base:
// "123456789" of kind "1" becomes "12345678909" and then "123.456.789-09". A kind other than "1"
// or "2" leaves the number untouched.
QString FormataNiPorTipo(const QString &numero, const QString &tipo)
{
    if (tipo == u"1")
        return InsereSeparadoresNi((numero + DigitosCpf(numero)).rightJustified(11, u'0'));
    if (tipo == u"2")
        return InsereSeparadoresNi((numero + DigitosCnpj(numero)).rightJustified(14, u'0'));
    return numero;
}

} // namespace NiListaBeneficiarios

using namespace NiListaBeneficiarios;

namespace {
constexpr double AlturaCabecalho = 50;
constexpr double AlturaLinha = 14;
constexpr double TopoColunas = 20;
constexpr double XColunas[3] = {0, 350, 700};
// A value starts where this width ends, counted from its column's left edge: in the second column
// 350 + 220 = 570, and with a width of 100 it ends at 670, before the third column at 700.
constexpr double LarguraLegenda[3] = {220, 220, 240};
constexpr double LarguraValor = 100;
const QColor CorFundo(0xE9, 0xE9, 0xE9);

// Indexed by TLinha, so the order must follow that enumeration; a line added or moved there needs
// the same change here.
const char *const Legendas[TFoRelatoListBenef2010::QuantidadeLinhas] = {
    "Tributáveis",
    "Previdência oficial",
    "Prev. privada/Fapi",
    "Dependentes",
    "Pensão alimentícia",
    "Imposto retido",
    "Compensação judicial",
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
    "Pensão aposent. moléstia grave",
    "Voluntário copa",
    "Outros"};
const char *const TitulosColunas[3] = {"Rendimentos/Deduções/Imposto",
                                       "Tributação com exigibilidade suspensa", "Rendimentos isentos"};

// Splits the lines by their place in TLinha: those before TributaveisES go left, those before
// Aposentado go to the middle, the rest go right. Moving a line in the enumeration can therefore
// move it to another column.
int Coluna(int linha)
{
    using L = TFoRelatoListBenef2010;
    return linha < L::TributaveisES ? 0 : linha < L::Aposentado ? 1 : 2;
}

// Any kind other than "1", an empty one included, takes the second title.
QString TituloRra(const QString &tipo)
{
    return tipo == u"1" ? QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante")
                        : QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça");
}

// The rectangle is born with no width, so each caller sets it. Its name and height come from the
// band, which must have both beforehand; a band 55 high gets a rectangle of 53, one unit in from
// top and bottom.
TControle &Fundo(TBanda &banda)
{
    TControle &fundo = banda.Adiciona(TControle::TTipo::Retangulo, QStringLiteral("shp") + banda.nome,
                                      QRectF(0, 1, 0, banda.altura - 2));
    fundo.pincel = QBrush(CorFundo);
    fundo.caneta = QPen(Qt::NoPen);
    return fundo;
}
} // namespace

// Picks the lines an item shows from the kinds of source and beneficiary and from `ordem`. Each
// rule assigns a whole set instead of adding to the former one: source "2" with beneficiary "1"
// first gives all the lines, and `ordem` 2 then replaces that with all but the exempt column.
TFoRelatoListBenef2010::TVisiveis TFoRelatoListBenef2010::LinhasVisiveis(const QString &tipoFonte,
                                                                         const QString &tipoBeneficiario,
                                                                         int ordem, bool codigoComIsentos,
                                                                         bool copa)
{
    TVisiveis todas;
    todas.fill(true);
    // Set before `todas` is copied, so each rule that starts from it carries the choice; `duas`
    // leaves this line hidden.
    todas[Copa] = copa;
    TVisiveis duas{};
    duas[Tributaveis] = true;
    duas[IR] = true;
    const bool cpf = tipoBeneficiario == u"1";
    const bool cnpj = tipoBeneficiario == u"2";

    // The outcome when no rule applies, for instance a beneficiary kind that is neither "1" nor
    // "2" with `ordem` below zero.
    TVisiveis visiveis = todas;
    // The rules in their order; the last that applies decides.
    if (tipoFonte == u"1" && cpf) {
        visiveis = todas;
        visiveis[Lucros] = visiveis[Titular] = visiveis[Contribuicao] = false;
    }
    if (tipoFonte == u"1" && cnpj)
        visiveis = duas;
    if (tipoFonte == u"2" && cpf)
        visiveis = todas;
    if (tipoFonte == u"2" && cnpj)
        visiveis = duas;
    // Here the kinds of source and beneficiary no longer count: only the code decides between all
    // the lines and the two basic ones.
    if (ordem == 0)
        visiveis = codigoComIsentos ? todas : duas;
    if (ordem == 1 && cnpj)
        visiveis = duas;
    // The two basic lines plus the judicial compensation and part of the suspended column; the
    // deductions of that column stay hidden.
    if (ordem == 1 && cpf) {
        visiveis = duas;
        for (TLinha linha : {TituloCompensacao, Atual, Anterior, TributaveisES, IRES, DepositoES})
            visiveis[linha] = true;
    }
    if ((ordem == 2 || ordem == 3) && cpf) {
        visiveis = todas;
        // From Aposentado to the end is the whole third column, so its title disappears too in
        // MostraBloco.
        for (int linha = Aposentado; linha < QuantidadeLinhas; ++linha)
            visiveis[static_cast<size_t>(linha)] = false;
    }
    if ((ordem == 2 || ordem == 3) && cnpj)
        visiveis = duas;
    return visiveis;
}

// The declaration's database must already be open, as its connection is dereferenced here. The
// report keeps a reference to `declaracao`, which must outlive it.
TFoRelatoListBenef2010::TFoRelatoListBenef2010(TZelm &declaracao)
    : TFormRelatorio(QStringLiteral("FoRelatoListBenef2010")), m_declaracao(declaracao),
      m_transacao(*TColecao::ObtemBancoDeclaracao(), Transacao::Tipo::LeituraConfirmada)
{
    Relatorio().DefineTituloArquivo(QStringLiteral("Lista de beneficiários - ") +
                                    declaracao.GetContribuinte().Nome().GetTexto());
    CarregaCodigos();
    CriaBandas();
}

// Defined where Comando is a complete type, which destroying the statements held by unique_ptr
// requires.
TFoRelatoListBenef2010::~TFoRelatoListBenef2010() = default;

// Keeps the year's revenue codes in memory, so that MostraBloco can look one up for each item
// without another query.
void TFoRelatoListBenef2010::CarregaCodigos()
{
    Comando codigos(m_transacao, SqlListaBeneficiarios::CodigosAno());
    codigos.defineParametro(0, m_declaracao.GetAnoCalendario());
    codigos.abre();
    const uint8_t natureza = m_declaracao.GetCodigoNatureza();
    while (codigos.proximo()) {
        // The fields are filled by position, so the query's first 13 columns must keep the order
        // of TLinhaCodRet.
        TLinhaCodRet linha{codigos.texto(0), codigos.texto(1), codigos.texto(2),  codigos.texto(3),
                           codigos.texto(4), codigos.texto(5), codigos.texto(6),  codigos.texto(7),
                           codigos.texto(8), codigos.texto(9), codigos.texto(10), codigos.texto(11),
                           codigos.texto(12)};
        // Code and annex without their outer blanks, such as "0561/1"; MostraBloco builds its key
        // in the same form. When a key comes again, the first row stays.
        const QString chave = linha.CodRetencao.trimmed() + u'/' + linha.Anexo.trimmed();
        if (m_codigos.contains(chave))
            continue;
        TCodigoRetencao codigo;
        codigo.CarregaLinha(linha, natureza);
        m_codigos.insert(chave, codigo);
    }
}

// Bands ---------------------------------------------------------------------

void TFoRelatoListBenef2010::CriaBandas()
{
    // The order of the calls matters: CriaRra fills the group header kept in m_processoRra just
    // above, and CriaRemessa hangs its bands from the detail that CriaBloco makes.
    TRelatorioBandas &relatorio = Relatorio();
    relatorio.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    relatorio.DefineMargens(QMarginsF(7.62, 12.7, 12.7, 12.7));
    relatorio.antesImprimir = [this] { AntesGerar(); };
    relatorio.precisaDados = [this] { return PrecisaDados(); };
    CriaCabecalho();

    // The section's block on a page begun before the section.
    TRelatorioBandas::TGrupo &secao = relatorio.AdicionaGrupo(
        QStringLiteral("Secao"), [this] { return QVariant(m_atual.secao); }, 55, 0);
    m_fonteInicio = secao.cabecalho;
    // Named before CriaFonte, because Fundo builds the rectangle's name from the band's.
    m_fonteInicio->nome = QStringLiteral("BandaFundoInicio");
    CriaFonte(*m_fonteInicio);
    m_fonteInicio->antesImprimir = [this](TBanda &, bool &imprime) { AntesSecao(imprime); };
    // The accumulated-income title is a child of the source block and the payments' titles are a
    // child of that one. AntesSecao reaches both through Filha(), so this nesting must stay.
    TBanda &rraInicio = m_fonteInicio->AdicionaFilha(QStringLiteral("ChildBand1Inicio"), 22);
    Fundo(rraInicio).area.setWidth(relatorio.LarguraUtil());
    Rotulo(rraInicio, QStringLiteral("QRLabel14"), QRectF(4, 3, 800, 16), QString(), 10, true);
    CriaTitulosRemessa(m_fonteInicio->Filha()->AdicionaFilha(QStringLiteral("BandaRemessaInicio"), 44));
    secao.rodape->habilitada = false;

    // The process and lawyer above each run of accumulated-income lines.
    TRelatorioBandas::TGrupo &processo = relatorio.AdicionaGrupo(
        QStringLiteral("Processo"), [this] { return QVariant(m_atual.grupo); }, 38, 0);
    m_processoRra = processo.cabecalho;
    m_processoRra->nome = QStringLiteral("QRSubDetail2");
    m_processoRra->manterComProxima = true;
    processo.rodape->habilitada = false;
    CriaRra();
    CriaBloco();
    CriaRemessa();

    TBanda &resumo = relatorio.Resumo(24);
    Rotulo(resumo, QStringLiteral("qrlQuantidade"), QRectF(0, 6, 180, 14),
           QStringLiteral("Quantidade de beneficiários:"), 9, true);
    Rotulo(resumo, QStringLiteral("lbTotal"), QRectF(185, 6, 100, 14), QString(), 9, true);
    // The count grows as records are shown, so it is read only when the summary prints.
    resumo.antesImprimir = [this](TBanda &banda, bool &) {
        banda.Controle(QStringLiteral("lbTotal"))->texto = QString::number(m_quantidade);
    };
    CriaRodape();
}

void TFoRelatoListBenef2010::CriaCabecalho()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    // The length of the declarant's number tells a company from a person and chooses the labels
    // below.
    const bool cnpj = m_declaracao.GetContribuinte().GetNi().size() == 14;
    TBanda &cabecalho = relatorio.CabecalhoPagina(AlturaCabecalho);
    Rotulo(cabecalho, QStringLiteral("lbTitulo"), QRectF(0, 2, 500, 22),
           QStringLiteral("Lista de beneficiários"), 14, true);
    Rotulo(cabecalho, QStringLiteral("lbAnoCalendario"), QRectF(0, 26, 160, 14),
           QStringLiteral("Ano-calendário: ") + m_declaracao.GetAnoCalendario(), 10, true);
    Rotulo(cabecalho, QStringLiteral("lbTipo"), QRectF(170, 26, 160, 14), TipoDeclaracao(m_declaracao), 10,
           true);
    Rotulo(cabecalho, QStringLiteral("lbDataEvento"), QRectF(340, 26, 420, 14), LinhaEvento(m_declaracao), 10,
           true);
    TControle &logo =
        cabecalho.Adiciona(TControle::TTipo::Imagem, QStringLiteral("logo"), QRectF(w - 120, 2, 120, 36));
    logo.imagem = FiguraPrograma();
    // Decides the footer note at the top of each page from the section then in force; AntesSecao
    // corrects it when a section starts on a page whose header is already out.
    cabecalho.antesImprimir = [this](TBanda &, bool &) { m_notaPagina = m_secaoPagina == TSecao::Itens; };

    // The section headings hang from this band one under the other: source, accumulated income,
    // payments abroad. Each handler tests m_secaoPagina for its own value, so at most one prints.
    // The chain relies on a child being reached even when its parent isn't printed.
    m_declarante = &cabecalho.AdicionaFilha(QStringLiteral("BandaCnpj"), 52);
    TBanda &declarante = *m_declarante;
    declarante.recolheOcultos = true;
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
    // A long name is broken by hand: 130 characters give a line of 100 and one of 30. The text
    // stops at 200 characters.
    memo.texto = nome.size() > 100 ? nome.left(100) + u'\n' + nome.mid(100, 100) : nome;
    Rotulo(declarante, QStringLiteral("QRLabel20"), QRectF(0, 36, 400, 14),
           QStringLiteral("Não existe beneficiário para este declarante."), 8, true);

    m_fonte = &declarante.AdicionaFilha(QStringLiteral("BandaFundo"), 55);
    CriaFonte(*m_fonte);
    // Items with a negative `ordem` belong to no fund or process and get no source block. When the
    // block prints, the page is noted so that AntesSecao doesn't repeat it there.
    m_fonte->antesImprimir = [this](TBanda &banda, bool &imprime) {
        imprime = m_secaoPagina == TSecao::Itens && m_fontePagina.ordem >= 0;
        if (imprime) {
            MostraFonte(banda);
            m_paginaComSecao = Relatorio().PaginaAtual();
        }
    };
    TBanda &rra = m_fonte->AdicionaFilha(QStringLiteral("ChildBand1"), 22);
    Fundo(rra).area.setWidth(w);
    Rotulo(rra, QStringLiteral("QRLabel14"), QRectF(4, 3, 800, 16), QString(), 10, true);
    rra.antesImprimir = [this](TBanda &banda, bool &imprime) {
        imprime = m_secaoPagina == TSecao::Rra;
        banda.Controle(QStringLiteral("QRLabel14"))->texto = TituloRra(m_fontePagina.tipoRra);
        if (imprime)
            m_paginaComSecao = Relatorio().PaginaAtual();
    };
    TBanda &remessa = rra.AdicionaFilha(QStringLiteral("BandaRemessa"), 44);
    CriaTitulosRemessa(remessa);
    // Like the two headings above it, notes the page on which its titles went out.
    remessa.antesImprimir = [this](TBanda &, bool &imprime) {
        imprime = m_secaoPagina == TSecao::Remessa;
        if (imprime)
            m_paginaComSecao = Relatorio().PaginaAtual();
    };
}

// Builds the same controls for the page header and for the group header. MostraFonte finds them by
// name in whichever band it is given, so the names must not differ between the two.
void TFoRelatoListBenef2010::CriaFonte(TBanda &banda)
{
    const double w = Relatorio().LarguraUtil();
    Fundo(banda).area.setWidth(w);
    Rotulo(banda, QStringLiteral("lbFundo"), QRectF(4, 3, w - 8, 16), QString(), 10, true);
    Rotulo(banda, QStringLiteral("qrlbl2"), QRectF(4, 21, 200, 14), QString(), 8, true);
    Rotulo(banda, QStringLiteral("lbCnpjFundo"), QRectF(4, 35, 200, 14), QString());
    Rotulo(banda, QStringLiteral("qrlbl4"), QRectF(220, 21, 160, 14), QString(), 8, true);
    TextoLongo(banda, QStringLiteral("lbNomeFundo"), QRectF(220, 35, 160, 14));
    Rotulo(banda, QStringLiteral("qrlbl5"), QRectF(400, 21, 300, 14), QString(), 8, true);
    TextoLongo(banda, QStringLiteral("qrlbl6"), QRectF(400, 35, w - 404, 14));
}

void TFoRelatoListBenef2010::CriaTitulosRemessa(TBanda &banda)
{
    const double w = Relatorio().LarguraUtil();
    Fundo(banda).area.setWidth(w);
    Rotulo(banda, QStringLiteral("qrlTituloRemessa"), QRectF(4, 3, 800, 16),
           QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"), 10, true);
    banda.Linha(QStringLiteral("qrsAcimaColunas"), QRectF(0, 22, w, 0));
    // Places and widths match the columns of the detail line in CriaRemessa; change both together
    // or the titles leave their values.
    const struct
    {
        const char *texto;
        double x, largura;
        int alinhamento;
    } colunas[] = {{"NIF", 0, 190, Qt::AlignLeft},       {"Nome", 195, 230, Qt::AlignLeft},
                   {"Valor", 430, 100, Qt::AlignRight},  {"IRRF", 540, 100, Qt::AlignRight},
                   {"País", 660, 190, Qt::AlignLeft},    {"PF/PJ", 860, 50, Qt::AlignLeft},
                   {"CPF/CNPJ", 915, 130, Qt::AlignLeft}};
    for (const auto &c : colunas)
        Rotulo(banda, QStringLiteral("qrlColuna") + QString::fromUtf8(c.texto),
               QRectF(c.x, 25, c.largura, 14), QString::fromUtf8(c.texto), 8, true,
               c.alinhamento | Qt::AlignVCenter);
    banda.Linha(QStringLiteral("qrsAbaixoColunas"), QRectF(0, 41, w, 0));
}

// Creates every line of the three columns once. The lines start at top 0 because MostraBloco
// places them, and sets the band's height, for each item.
void TFoRelatoListBenef2010::CriaBloco()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    m_bloco = &relatorio.Detalhe(100);
    m_bloco->nome = QStringLiteral("BandaDetalhe");
    m_bloco->Linha(QStringLiteral("qrsBloco"), QRectF(0, 1, w, 0));
    Rotulo(*m_bloco, QStringLiteral("qrlBeneficiario"), QRectF(0, 4, 80, 14),
           QStringLiteral("Beneficiário: "), 8, true);
    Rotulo(*m_bloco, QStringLiteral("lbBeneficiarioNome"), QRectF(82, 4, w - 82, 14), QString())
        .encolheParaCaber = true;
    for (int c = 0; c < 3; ++c)
        m_titulosColunas[static_cast<size_t>(c)] =
            &Rotulo(*m_bloco, QStringLiteral("qrlColuna%1").arg(c), QRectF(XColunas[c], TopoColunas, 330, 14),
                    QString::fromUtf8(TitulosColunas[c]), 8, true);
    for (int i = 0; i < QuantidadeLinhas; ++i) {
        const int c = Coluna(i);
        // This line is a subtitle: bold, without the indent of 8, and with a value of no width.
        const bool titulo = i == TituloCompensacao;
        m_legendas[static_cast<size_t>(i)] =
            &Rotulo(*m_bloco, QStringLiteral("qrlLegenda%1").arg(i),
                    QRectF(XColunas[c] + (titulo ? 0 : 8), 0, LarguraLegenda[c], AlturaLinha),
                    QString::fromUtf8(Legendas[i]), 8, titulo);
        m_valores[static_cast<size_t>(i)] =
            &Quantia(*m_bloco, QStringLiteral("qrlValor%1").arg(i),
                     QRectF(XColunas[c] + LarguraLegenda[c], 0, titulo ? 0 : LarguraValor, AlturaLinha));
    }
    m_descricao = &TextoLongo(*m_bloco, QStringLiteral("lbDescricao"),
                              QRectF(XColunas[2] + 8, 0, w - XColunas[2] - 8, AlturaLinha));
    // The one detail band serves all three kinds of record. An item prints the block itself; for
    // the others the block is held back and the matching child band is enabled here, before the
    // children have their turn.
    m_bloco->antesImprimir = [this](TBanda &banda, bool &imprime) {
        imprime = m_atual.tipo == TRegistro::Item;
        m_beneficiarioRra->habilitada = m_atual.tipo == TRegistro::Rra;
        m_linhaRemessa->habilitada = m_atual.tipo == TRegistro::Remessa;
        if (imprime)
            MostraBloco(banda);
    };
}

void TFoRelatoListBenef2010::CriaRra()
{
    const double w = Relatorio().LarguraUtil();
    TBanda &processo = *m_processoRra;
    Rotulo(processo, QStringLiteral("qrlTituloProcesso"), QRectF(0, 4, 220, 14),
           QStringLiteral("Número do processo/requerimento"), 8, true);
    Rotulo(processo, QStringLiteral("QRLabel31"), QRectF(0, 18, 220, 14), QString());
    Rotulo(processo, QStringLiteral("QRLabel29"), QRectF(240, 4, 160, 14), QString(), 8, true);
    Rotulo(processo, QStringLiteral("QRLabel32"), QRectF(240, 18, 160, 14), QString());
    Rotulo(processo, QStringLiteral("QRLabel30"), QRectF(420, 4, 300, 14), QString(), 8, true);
    TextoLongo(processo, QStringLiteral("QRLabel33"), QRectF(420, 18, w - 420, 14));
    // The process group also breaks on items and payments, as their `grupo` changes with the
    // section, so the heading is held back for anything but accumulated income.
    processo.antesImprimir = [this](TBanda &banda, bool &imprime) {
        imprime = m_atual.tipo == TRegistro::Rra;
        if (!imprime)
            return;
        const auto texto = [&](const char *nome, const QString &valor) {
            banda.Controle(QLatin1String(nome))->texto = valor;
        };
        const QString ni = m_atual.niAdvogado;
        texto("QRLabel31", m_atual.processo);
        texto("QRLabel33", m_atual.nomeAdvogado);
        // The lawyer's number is judged by its length, not by tipoAdvogado. Empty gives the
        // general labels, more than nine characters is taken as a CNPJ base, and the rest as a CPF
        // base that may have lost its leading zeros: "1234567" becomes "001234567" before the
        // check digits are worked out.
        if (ni.isEmpty()) {
            texto("QRLabel29", QStringLiteral("CPF/CNPJ advogado"));
            texto("QRLabel30", QStringLiteral("Advogado/Escritório de advocacia"));
            texto("QRLabel32", QString());
        } else if (ni.size() > 9) {
            texto("QRLabel29", QStringLiteral("CNPJ advogado"));
            texto("QRLabel30", QStringLiteral("Escritório de advocacia"));
            texto("QRLabel32", TNi::FormataCnpj(ni + TNi::CalculaDigitosCnpj(ni)));
        } else {
            const QString base = ni.rightJustified(9, u'0');
            texto("QRLabel29", QStringLiteral("CPF advogado"));
            texto("QRLabel30", QStringLiteral("Advogado"));
            texto("QRLabel32", TNi::FormataCpf(base + TNi::CalculaDigitosCpf(base)));
        }
    };
}

void TFoRelatoListBenef2010::CriaRemessa()
{
    // Four rows of 14 start at 52 and end at 108, inside the height of 56 + 56 = 112.
    m_beneficiarioRra = &m_bloco->AdicionaFilha(QStringLiteral("QRSubDetailBenef"), 56 + 4 * AlturaLinha);
    TBanda &b = *m_beneficiarioRra;
    const double w = Relatorio().LarguraUtil();
    Rotulo(b, QStringLiteral("qrlTituloCodigoRra"), QRectF(0, 2, 90, 14), QStringLiteral("Código receita"), 8,
           true);
    Rotulo(b, QStringLiteral("qrlCodigoRra"), QRectF(0, 16, 90, 14), QStringLiteral("1889"));
    Rotulo(b, QStringLiteral("qrlTituloCpfRra"), QRectF(100, 2, 120, 14), QStringLiteral("CPF"), 8, true);
    Rotulo(b, QStringLiteral("QRLabel38"), QRectF(100, 16, 120, 14), QString());
    Rotulo(b, QStringLiteral("qrlTituloNomeRra"), QRectF(230, 2, 200, 14), QStringLiteral("Nome"), 8, true);
    TextoLongo(b, QStringLiteral("QRLabel39"), QRectF(230, 16, w - 230, 14));
    Rotulo(b, QStringLiteral("qrlTituloNaturezaRra"), QRectF(0, 32, 60, 14), QStringLiteral("Natureza:"), 8,
           true);
    Rotulo(b, QStringLiteral("QRLabelNaturezaRra"), QRectF(62, 32, w - 62, 14), QString());
    b.Linha(QStringLiteral("qrsRra"), QRectF(0, 49, w, 0));
    // In the order of the array that MostraRra builds; the two must change together.
    static const char *const LegendasRra[8] = {"Rendimento tributável",
                                               "Rendimento isento (moléstia grave)",
                                               "Previdência oficial",
                                               "Pensão alimentícia",
                                               "Imposto retido",
                                               "Despesa com ação judicial",
                                               "Parcela de isenção aposent. 65 anos",
                                               "Quantidade de meses"};
    // The first four go down the left side and the rest down the right: number 5 lands at x = 480
    // and y = 52 + 14 = 66.
    for (int i = 0; i < 8; ++i) {
        const double x = i < 4 ? 0 : 480;
        const double y = 52 + (i % 4) * AlturaLinha;
        Rotulo(b, QStringLiteral("qrlLegendaRra%1").arg(i), QRectF(x + 8, y, 240, AlturaLinha),
               QString::fromUtf8(LegendasRra[i]), 8, true);
        Quantia(b, QStringLiteral("qrlValorRra%1").arg(i), QRectF(x + 250, y, 110, AlturaLinha));
    }
    b.antesImprimir = [this](TBanda &banda, bool &) { MostraRra(banda); };

    // A child of the accumulated-income band, not of the block itself; the block's handler enables
    // one or the other by kind of record.
    m_linhaRemessa = &b.AdicionaFilha(QStringLiteral("BandaRemessaDetalhe"), 16);
    // MostraRemessa looks the controls up by these names.
    const struct
    {
        const char *nome;
        double x, largura;
        int alinhamento;
    } colunas[] = {{"lbNIF", 0, 190, Qt::AlignLeft},      {"lbNome", 195, 230, Qt::AlignLeft},
                   {"lbValor", 430, 100, Qt::AlignRight}, {"lbIRRF", 540, 100, Qt::AlignRight},
                   {"lbPais", 660, 190, Qt::AlignLeft},   {"lbPfPj", 860, 50, Qt::AlignLeft},
                   {"lbNI", 915, 130, Qt::AlignLeft}};
    for (const auto &c : colunas) {
        const QRectF area(c.x, 1, c.largura, 14);
        // The name and the country wrap; a NIF of 30 characters takes its
        // column's width, or a smaller font.
        if (qstrcmp(c.nome, "lbNome") == 0 || qstrcmp(c.nome, "lbPais") == 0)
            TextoLongo(*m_linhaRemessa, QLatin1String(c.nome), area);
        else
            Rotulo(*m_linhaRemessa, QLatin1String(c.nome), area, QString(), 8, false,
                   c.alinhamento | Qt::AlignVCenter)
                .encolheParaCaber = qstrcmp(c.nome, "lbNIF") == 0;
    }
    m_linhaRemessa->antesImprimir = [this](TBanda &banda, bool &) { MostraRemessa(banda); };
}

void TFoRelatoListBenef2010::CriaRodape()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    TBanda &rodape = relatorio.RodapePagina(22);
    rodape.Linha(QStringLiteral("qrsRodape"), QRectF(0, 2, w, 0));
    Rotulo(rodape, QStringLiteral("QRLCnpjDeclaranteFooter"), QRectF(0, 5, 260, 14),
           QStringLiteral("Declarante: ") + NiFormatado(m_declaracao.GetContribuinte().GetNi()));
    Rotulo(rodape, QStringLiteral("qrlVersao"), QRectF(300, 5, 120, 14), QString());
    // Taken when the bands are built, so the date stays the same through all the pages.
    Rotulo(rodape, QStringLiteral("qrlData"), QRectF(440, 5, 160, 14),
           QStringLiteral("Data: ") + Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    NumeroPaginaRodape(rodape, QRectF(w - 160, 5, 160, 14));
    TBanda &nota = rodape.AdicionaFilha(QStringLiteral("bandaPageFooterAsterisco"), 16);
    Rotulo(nota, QStringLiteral("qrlAsterisco"), QRectF(0, 1, w, 14),
           QStringLiteral("**") + QStringLiteral(" Os valores incluem o Décimo Terceiro Salário"), 8, true);
    // Hides the text on pages whose m_notaPagina is off, without holding back the band. The flag
    // is read as the footer prints, after a section starting on the page may have changed it.
    nota.antesImprimir = [this](TBanda &banda, bool &) {
        banda.Controle(QStringLiteral("qrlAsterisco"))->visivel = m_notaPagina;
    };
}

// Walk ----------------------------------------------------------------------

void TFoRelatoListBenef2010::AntesGerar()
{
    // Everything a former run left behind is reset here, so the same report can be generated more
    // than once.
    Relatorio().DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    // PassoRra and PassoRemessa open their queries only when these are empty; an old one left in
    // place would continue from its end and give no rows.
    m_rra.reset();
    m_remessas.reset();
    m_ordem.Carrega(m_transacao);
    m_posicao = 0;
    // One statement serves all the items: PassoItem runs it again with each key.
    m_item = std::make_unique<Comando>(m_transacao, SqlListaBeneficiarios::Item());
    m_fase = TFase::Itens;
    m_quantidade = 0;
    m_atual = TAtual{};
    m_fontePagina = TAtual{};
    m_secaoPagina = TSecao::Itens;
    m_notaPagina = true;
    // Zero marks that no page has shown a section heading yet.
    m_paginaComSecao = 0;
    // The declarant block tells a declaration without items.
    Comando algum(m_transacao, SqlListaBeneficiarios::ExisteItem());
    algum.abre();
    m_algumItem = algum.proximo();
    m_declarante->Controle(QStringLiteral("QRLabel20"))->visivel = !m_algumItem;
}

// Moves on to the next record, going through the phases in order. A phase with no rows falls
// through to the next within the same call, so a declaration without items goes straight to its
// accumulated income. False comes only when all three have run out, and again on any further call.
bool TFoRelatoListBenef2010::PrecisaDados()
{
    while (m_fase != TFase::Fim) {
        switch (m_fase) {
        case TFase::Itens:
            if (PassoItem())
                return true;
            // The item statement is of no more use once the order is exhausted.
            m_item.reset();
            m_fase = TFase::Rra;
            break;
        case TFase::Rra:
            if (PassoRra())
                return true;
            m_fase = TFase::Remessa;
            break;
        case TFase::Remessa:
            if (PassoRemessa())
                return true;
            m_fase = TFase::Fim;
            break;
        case TFase::Fim:
            break;
        }
    }
    return false;
}

// Reads one item by its key, in the order m_ordem holds, and copies what the bands need into
// m_atual, so that nothing depends on the statement after it is closed.
bool TFoRelatoListBenef2010::PassoItem()
{
    Comando &l = *m_item;
    do {
        if (m_posicao >= m_ordem.Quantidade())
            return false;
        // The position advances before the row is looked for, so a missing item can't hold the
        // loop at the same place.
        l.defineInteiro(0, m_ordem.Item(m_posicao++));
        l.abre();
        // An item gone since the order was read is skipped.
    } while (!l.proximo());
    // Starts from a blank record, so fields that this kind doesn't fill keep nothing from the one
    // before.
    m_atual = TAtual{};
    m_atual.tipo = TRegistro::Item;
    m_atual.ordem = static_cast<int>(l.inteiro(0));
    m_atual.codigo = l.texto(1).trimmed();
    m_atual.tipoBeneficiario = l.texto(4).trimmed();
    const QString beneficiario =
        FormataNiPorTipo(l.texto(5).trimmed(), m_atual.tipoBeneficiario) + QStringLiteral(" - ") + l.texto(6);
    m_atual.beneficiario = beneficiario;
    m_atual.tipoFonte = l.texto(7).trimmed();
    m_atual.numeroFonte = l.texto(8).trimmed();
    m_atual.nomeFonte = l.texto(9);
    m_atual.tipoAdvogado = l.texto(10).trimmed();
    m_atual.niAdvogado = l.texto(11).trimmed();
    m_atual.nomeAdvogado = l.texto(12);
    // Each fund or process, and each change of source within a code, on a
    // page of its own.
    m_atual.secao = m_atual.ordem < 0 ? QStringLiteral("D")
                                      : QStringLiteral("F%1/%2").arg(m_atual.ordem).arg(m_atual.numeroFonte);
    // Items of negative `ordem` all share "D" and cause no break among themselves, while `ordem` 2
    // with number 55 gives "F2/55". Using the same value for the group makes it break only along
    // with the section.
    m_atual.grupo = m_atual.secao;
    // The list follows the query's columns, not TLinha: 24 amounts from column 13 to 36, then the
    // description in 37, Copa in 38 and Contribuicao in 39. A column put in the middle of the
    // query shifts all those after it. TituloCompensacao has no amount and is left out.
    int coluna = 13;
    for (TLinha linha : {Tributaveis, PO,         PP,       DP,
                         PA,          IR,         Molestia, TributaveisES,
                         POES,        PPES,       DPES,     PAES,
                         IRES,        DepositoES, Atual,    Anterior,
                         Aposentado,  AjudaCusto, PDV,      MedicoResidente,
                         Abono,       Lucros,     Titular,  Outros})
        m_atual.valores[static_cast<size_t>(linha)] = l.dinheiro(coluna++);
    m_atual.descricaoOutros = l.texto(coluna++);
    m_atual.valores[Copa] = l.dinheiro(coluna++);
    m_atual.valores[Contribuicao] = l.dinheiro(coluna++);
    // Closed before the next call gives the statement another key.
    l.fecha();
    return true;
}

// Opens its query on the first call of a run and takes one row on each call after that.
bool TFoRelatoListBenef2010::PassoRra()
{
    if (!m_rra) {
        m_rra = std::make_unique<Comando>(m_transacao, SqlTotaisCodigo::RraAnalitico(true));
        m_rra->abre();
    }
    if (!m_rra->proximo())
        return false;
    const Comando &l = *m_rra;
    m_atual = TAtual{};
    m_atual.tipo = TRegistro::Rra;
    m_atual.tipoRra = l.texto(0).trimmed();
    m_atual.processo = l.texto(1).trimmed();
    m_atual.tipoAdvogado = l.texto(2).trimmed();
    m_atual.niAdvogado = l.texto(3).trimmed();
    m_atual.nomeAdvogado = l.texto(4);
    m_atual.natureza = l.texto(5);
    m_atual.beneficiario = l.texto(7).trimmed();
    // In these records nomeFonte carries the beneficiary's name, which MostraRra puts under
    // "Nome".
    m_atual.nomeFonte = l.texto(8);
    m_atual.secao = QStringLiteral("R") + m_atual.tipoRra;
    // Adds the process and the lawyer to the section, so a new process repeats its heading without
    // starting a new section. With the section in front, a change of kind breaks the group even if
    // the process is the same.
    m_atual.grupo =
        m_atual.secao + u'/' + m_atual.processo + u'/' + m_atual.tipoAdvogado + u'/' + m_atual.niAdvogado;
    // Consecutive columns, from rra[0] in column 9 to rra[7] in column 16.
    for (size_t i = 0; i < m_atual.rra.size(); ++i)
        m_atual.rra[i] = l.dinheiro(9 + static_cast<int>(i));
    return true;
}

// Takes one payment per call, and formats its texts here rather than at print time.
bool TFoRelatoListBenef2010::PassoRemessa()
{
    if (!m_remessas) {
        m_remessas = std::make_unique<Comando>(m_transacao, SqlListaBeneficiarios::Remessas());
        m_remessas->abre();
    }
    if (!m_remessas->proximo())
        return false;
    const Comando &l = *m_remessas;
    m_atual = TAtual{};
    m_atual.tipo = TRegistro::Remessa;
    // A constant value keeps all the payments in a single section, so only the first of them
    // starts a page.
    m_atual.secao = QStringLiteral("X");
    m_atual.grupo = m_atual.secao;
    const QString ni = l.texto(7).trimmed();
    const bool pf = l.texto(6).trimmed() == u"1";
    QString niFormatado;
    // An empty number stays empty; formatted like the others, it would be padded into a row of
    // zeros.
    if (!ni.isEmpty())
        niFormatado = pf ? InsereSeparadoresNi((ni + DigitosCpf(ni)).rightJustified(11, u'0'))
                         : InsereSeparadoresNi((ni + DigitosCnpj(ni)).rightJustified(14, u'0'));
    // Seven texts in the order of the control names in MostraRemessa, which takes them by index.
    m_atual.remessa = {l.texto(1),           l.texto(2), Valor(l.dinheiro(3)),
                       Valor(l.dinheiro(4)), l.texto(5), pf ? QStringLiteral("PF") : QStringLiteral("PJ"),
                       niFormatado};
    return true;
}

// Bands at print time -------------------------------------------------------

void TFoRelatoListBenef2010::AntesSecao(bool &imprime)
{
    // The two titles hang from the source block in the order CriaBandas gave them. Both are turned
    // off first, so that the choice made for the former section doesn't remain.
    TBanda &rraInicio = *m_fonteInicio->Filha();
    TBanda &remessaInicio = *rraInicio.Filha();
    rraInicio.habilitada = false;
    remessaInicio.habilitada = false;
    imprime = false;
    const TSecao secao = m_atual.tipo == TRegistro::Item  ? TSecao::Itens
                         : m_atual.tipo == TRegistro::Rra ? TSecao::Rra
                                                          : TSecao::Remessa;
    // Set before NovaPagina, because the handlers of the page header read both to choose the
    // heading of the new page.
    m_secaoPagina = secao;
    m_fontePagina = m_atual;
    // These items have neither a heading nor a page of their own, so they start wherever the page
    // stands.
    if (secao == TSecao::Itens && m_atual.ordem < 0)
        return;
    Relatorio().NovaPagina();
    // The page header has already put this section's heading on the page; printing the group
    // header too would show it twice.
    if (m_paginaComSecao == Relatorio().PaginaAtual())
        return;
    // A page begun before this section: its block goes out here.
    m_paginaComSecao = Relatorio().PaginaAtual();
    // The page header set the note under the former section, so it is set again for the footer
    // still to come.
    m_notaPagina = secao == TSecao::Itens;
    if (secao == TSecao::Itens) {
        MostraFonte(*m_fonteInicio);
        imprime = true;
    } else if (secao == TSecao::Rra) {
        // Here `imprime` stays false: only the child with the title goes out, without the source
        // block.
        rraInicio.Controle(QStringLiteral("QRLabel14"))->texto = TituloRra(m_atual.tipoRra);
        rraInicio.habilitada = true;
    } else {
        remessaInicio.habilitada = true;
    }
}

// Fills a source block, in the page header or in the group header, from m_fontePagina. With
// `ordem` 0 it describes a fund; otherwise it shows a process and its lawyer.
void TFoRelatoListBenef2010::MostraFonte(TBanda &banda)
{
    const TAtual &f = m_fontePagina;
    // Visible unless told otherwise, which brings back the controls hidden when the same band last
    // showed a fund.
    const auto texto = [&](const char *nome, const QString &valor, bool visivel = true) {
        TControle *c = banda.Controle(QLatin1String(nome));
        c->texto = valor;
        c->visivel = visivel;
    };
    if (f.ordem == 0) {
        texto("lbFundo", QStringLiteral("Fundo ou Clube de Investimento:"));
        texto("qrlbl2", QStringLiteral("CNPJ:"));
        // Digits are added only to a bare base, and the separators then follow the resulting
        // length.
        const QString digitos = f.tipoFonte == u"1" ? DigitosCpf(f.numeroFonte) : DigitosCnpj(f.numeroFonte);
        texto("lbCnpjFundo", InsereSeparadoresNi(f.numeroFonte + digitos));
        texto("qrlbl4", QStringLiteral("Nome empresarial"));
        texto("lbNomeFundo", f.nomeFonte);
        // A fund has no third pair of texts, so its name takes the rest of the line: it starts at
        // 220 and leaves 4 free at the right, hence 224.
        banda.Controle(QStringLiteral("lbNomeFundo"))->area.setWidth(Relatorio().LarguraUtil() - 224);
        texto("qrlbl5", QString(), false);
        texto("qrlbl6", QString(), false);
        return;
    }
    // Back to the narrow width, as the band may have shown a fund before and the third pair starts
    // at 400.
    banda.Controle(QStringLiteral("lbNomeFundo"))->area.setWidth(160);
    texto("lbFundo", QStringLiteral("Justiça do trabalho/federal/estadual e do Distrito Federal:"));
    texto("qrlbl2", QStringLiteral("Número do processo"));
    texto("lbCnpjFundo", f.numeroFonte);
    // This field, though named for a name, holds the lawyer's number here. A kind other than "1"
    // or "2" gives the general labels with no values.
    if (f.tipoAdvogado == u"2") {
        texto("qrlbl4", QStringLiteral("CNPJ"));
        texto("lbNomeFundo", FormataNiPorTipo(f.niAdvogado, QStringLiteral("2")));
        texto("qrlbl5", QStringLiteral("Escritório de Advocacia"));
        texto("qrlbl6", f.nomeAdvogado);
    } else if (f.tipoAdvogado == u"1") {
        texto("qrlbl4", QStringLiteral("CPF"));
        texto("lbNomeFundo", FormataNiPorTipo(f.niAdvogado, QStringLiteral("1")));
        texto("qrlbl5", QStringLiteral("Advogado"));
        texto("qrlbl6", f.nomeAdvogado);
    } else {
        texto("qrlbl4", QStringLiteral("CPF/CNPJ"));
        texto("lbNomeFundo", QString());
        texto("qrlbl5", QStringLiteral("Advogado/Escritório de Advocacia"));
        texto("qrlbl6", QString());
    }
}

// One item: three columns whose hidden lines give up their room, the
// block as tall as its longest column.
void TFoRelatoListBenef2010::MostraBloco(TBanda &banda)
{
    // Records are counted as they are shown; the other two kinds add to the same total.
    ++m_quantidade;
    const TAtual &a = m_atual;
    TControle &nome = *banda.Controle(QStringLiteral("lbBeneficiarioNome"));
    nome.texto = a.beneficiario;
    // Texts of up to 100 characters use size 8, longer ones size 7.
    nome.fonte = FonteArial(a.beneficiario.size() < 101 ? 8 : 7);

    // Only annex 1 is consulted. A code not found there counts as having no exempt income, which
    // leaves two lines for an item of `ordem` 0.
    const auto codigo = m_codigos.constFind(a.codigo + QStringLiteral("/1"));
    const bool comIsentos = codigo != m_codigos.constEnd() && codigo->GetTemIsentos();
    const TVisiveis visiveis =
        LinhasVisiveis(a.tipoFonte, a.tipoBeneficiario, a.ordem, comIsentos, m_declaracao.GetCopa());
    // Next free top in each column, starting below the titles at 20 + 14 = 34.
    std::array<double, 3> y{TopoColunas + AlturaLinha, TopoColunas + AlturaLinha, TopoColunas + AlturaLinha};
    std::array<bool, 3> usada{};
    // Lines are placed in the order of TLinha, so that order is also the one from top to bottom
    // within a column.
    for (int i = 0; i < QuantidadeLinhas; ++i) {
        const auto k = static_cast<size_t>(i);
        const int c = Coluna(i);
        const bool visivel = visiveis[k];
        m_legendas[k]->visivel = visivel;
        m_valores[k]->visivel = visivel && i != TituloCompensacao;
        m_valores[k]->texto = Valor(a.valores[k]);
        if (!visivel)
            continue;
        usada[static_cast<size_t>(c)] = true;
        m_legendas[k]->area.moveTop(y[static_cast<size_t>(c)]);
        m_valores[k]->area.moveTop(y[static_cast<size_t>(c)]);
        y[static_cast<size_t>(c)] += AlturaLinha;
        // The free description takes the row right below its line, so room for it is added to the
        // third column.
        if (i == Outros) {
            m_descricao->area.moveTop(y[2]);
            y[2] += AlturaLinha;
        }
    }
    m_descricao->visivel = visiveis[Outros];
    m_descricao->texto = a.descricaoOutros;
    // A column left without lines loses its title as well.
    for (size_t c = 0; c < 3; ++c)
        m_titulosColunas[c]->visivel = usada[c];
    // With only the two basic lines they stand at 34 and 48, the first column ends at 62 and the
    // band is 66 high. It must be set for each item, as the former one may have been taller.
    banda.altura = *std::max_element(y.begin(), y.end()) + 4;
}

void TFoRelatoListBenef2010::MostraRra(TBanda &banda)
{
    ++m_quantidade;
    const TAtual &a = m_atual;
    banda.Controle(QStringLiteral("QRLabel38"))->texto = NiFormatado(a.beneficiario);
    banda.Controle(QStringLiteral("QRLabel39"))->texto = a.nomeFonte;
    banda.Controle(QStringLiteral("QRLabelNaturezaRra"))->texto = a.natureza;
    // Income, illness, pension, alimony, tax, costs, 65+ and months, from
    // the query's rendime, molestia, rip65, deducao_po, deducao_pa, retido,
    // custas, meses.
    const std::array<Dinheiro, 8> valores{a.rra[0], a.rra[1], a.rra[3], a.rra[4],
                                          a.rra[5], a.rra[6], a.rra[2], a.rra[7]};
    // The last value is a number of months, so it gets its own display format instead of the one
    // for amounts.
    for (int i = 0; i < 8; ++i)
        banda.Controle(QStringLiteral("qrlValorRra%1").arg(i))->texto =
            i == 7 ? valores[7].textoExibicao(1) : Valor(valores[static_cast<size_t>(i)]);
}

void TFoRelatoListBenef2010::MostraRemessa(TBanda &banda)
{
    ++m_quantidade;
    // Must match the names given in CriaRemessa and the order of the list built in PassoRemessa.
    static const char *const Nomes[7] = {"lbNIF", "lbNome", "lbValor", "lbIRRF", "lbPais", "lbPfPj", "lbNI"};
    for (int i = 0; i < 7; ++i)
        banda.Controle(QLatin1String(Nomes[i]))->texto = m_atual.remessa.value(i);
}

void ImprimeListaBeneficiarios(TZelm &declaracao, TColecaoZelm &, bool visualizar)
{
    // Static, so the pointer handed to ExecutaRelatorio by reference keeps its value from one call
    // to the next.
    static TFormRelatorio *instancia = nullptr;
    ExecutaRelatorio(
        instancia,
        [&]() -> std::unique_ptr<TFormRelatorio> {
            return std::make_unique<TFoRelatoListBenef2010>(declaracao);
        },
        visualizar);
}
