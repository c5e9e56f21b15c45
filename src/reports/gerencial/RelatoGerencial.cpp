/*
 * Prints one block for each catalogued declaration whose database can be opened. The constructor
 * builds the bands and their named controls once; the antesImprimir callback opens a cursor on the
 * catalogue, and PrecisaDados advances it, connects m_banco to the declaration's own file, has
 * PreencheBloco write the values and disconnects. Layout and filling meet through control names
 * composed from the same suffixes, so a name changed on one side must change on the other. The
 * controls are reused from block to block, so whatever varies has to be set again for every
 * declaration.
 */
#include "reports/gerencial/RelatoGerencial.h"

#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "domain/declaracao/Resumo.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "reports/FormatosRelatorio.h"
#include "shell/impressao/relatorio/Banda.h"
#include "shell/impressao/relatorio/Figuras.h"
#include "store/Colecao.h"
#include "store/CredenciaisPrograma.h"
#include "store/RecalculaResumo.h"
#include "store/fb/Comando.h"
#include "store/fb/ErroBanco.h"

#include <QDir>

#include <cmath>

using namespace FormatosRelatorio;

namespace {
constexpr double AlturaCabecalho = 50;
// Distance from one row to the next; the row labels are 14 high, which leaves 2 between them.
constexpr double AlturaLinha = 16;
// Kept as text because TextoCodigos compares it with the other codes as strings to find its place.
const QString CodigoRra = QStringLiteral("1889");

// Column suffixes: each is joined to a series prefix with an underscore, so the spelling has to
// match the columns of RRA_ITEM.
const char *const Meses[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                               "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// The sum of a monthly series over every row of a group, in cents: each
// month cast to two decimals, the sum kept in fixed point.
QString SomaCentavos(const char *coluna)
{
    // For VL_RETIDO the terms run from CAST(VL_RETIDO_JAN AS NUMERIC(18,2)) to the same cast of
    // VL_RETIDO_DEZ, joined by plus signs inside a single SUM. A group total of 1234.56 comes back
    // as the integer 123456, the form Dinheiro::deCentavos takes, so no floating point enters the
    // amounts.
    QStringList meses;
    for (const char *mes : Meses)
        meses
            << QStringLiteral("CAST(%1_%2 AS NUMERIC(18,2))").arg(QLatin1String(coluna), QLatin1String(mes));
    return QStringLiteral("CAST(SUM(%1) * 100 AS BIGINT)").arg(meses.join(QStringLiteral(" + ")));
}

// The accumulated-income statement, by type; built once for every
// declaration listed.
const QString &SomasRra()
{
    // PreencheBloco reads the result by position: 0 is the type, 1 the count, and 2 to 8 the seven
    // sums in the order of the arg list. Reordering them here means changing the indexes there.
    static const QString sql =
        QStringLiteral("SELECT IN_TIPO_RRA, COUNT(RRA_ITEM_ID), %1, %2, %3, %4, %5, %6, %7 FROM RRA_ITEM "
                       "GROUP BY IN_TIPO_RRA ORDER BY IN_TIPO_RRA")
            .arg(SomaCentavos("VL_RENDIME"), SomaCentavos("VL_RETIDO"), SomaCentavos("VL_DEDUCAO_PO"),
                 SomaCentavos("VL_DEDUCAO_PA"), SomaCentavos("VL_MOLESTIA"), SomaCentavos("VL_RIP65"),
                 SomaCentavos("VL_CUSTAS"));
    return sql;
}

// A count borrows the display text of Dinheiro with zero decimals instead of having a number
// format of its own.
QString Contagem(int64_t valor)
{
    return Dinheiro::deInteiro(valor).textoExibicao(0);
}

// Sets text and visibility together, so a control hidden for one declaration is shown again for
// the next unless the caller passes false. The name must belong to a control already created in
// this band, because the pointer found is used directly.
void Texto(TBanda &banda, const QString &nome, const QString &texto, bool visivel = true)
{
    TControle *controle = banda.Controle(nome);
    controle->texto = texto;
    controle->visivel = visivel;
}

// Runs a statement that yields a single number and returns the first column of its first row; no
// row or a null gives 0. Later rows are not read.
int64_t UmInteiro(Transacao &transacao, const QString &sql)
{
    Comando comando(transacao, sql);
    comando.abre();
    return comando.proximo() && !comando.nulo(0) ? comando.inteiro(0) : 0;
}

// The catalogue columns the block shows, in the order read.
enum ColunaCatalogo {
    // Values count up from 0 and serve as column indexes, so this list and the SELECT in
    // CriaBandas must change together: CatTipo is 0 for IN_PF_PJ and CatArquivo is 15 for ARQUIVO.
    CatTipo,
    CatNi,
    CatNome,
    CatAno,
    CatGeracao,
    CatEncerra,
    CatTipoEvento,
    CatRetific,
    CatRespCnpj,
    CatRespPf,
    CatNomeResp,
    CatAdmFundos,
    CatDepositaria,
    CatPlanoSaude,
    CatRemessa,
    CatArquivo,
};

// One row of the quantities table, shared by CriaIdentificacao, which lays it out, and
// PreencheBloco, which fills it.
struct TLinhaQuantidade
{
    // Suffix of the row's four control names: "Benef" gives qrlQtBenef, qrlQtSubBenef,
    // qrlQtQuantidadeBenef and qrlQtBenefBenef.
    const char *nome;
    QString titulo;
    QString subtitulo;
    // When true, the row is hidden on declarations filed under a CPF.
    bool soCnpj;
};

// The order here is the printed order from top to bottom, and the height of the identification
// band follows from the number of entries.
const TLinhaQuantidade LinhasQuantidade[] = {
    {"Benef", "Declarante", "Beneficiários", false},
    {"RraDecl", "Declarante", "Rendimentos recebidos acumuladamente", false},
    {"Fundos", "Fundos ou clubes de investimento", "", true},
    {"Federal", "Justiça", "Federal", true},
    {"Trabalho", "Justiça", "Trabalho", true},
    {"Estadual", "Justiça", "Estadual/Distrito Federal", true},
    {"RraJust", "Justiça", "Rendimentos recebidos acumuladamente", true},
    {"Exterior", "Pagamento a residentes ou domiciliados no exterior", "", false},
    {"Planos", "Plano privado de assistência a saúde", "", false},
};
} // namespace

// The bands are built once per form; nothing is read from a database until a run starts.
TFoRelatoGerencial::TFoRelatoGerencial() : TFormRelatorio(QStringLiteral("FoRelatoGerencial"))
{
    Relatorio().DefineTituloArquivo(QStringLiteral("Relatório gerencial"));
    CriaBandas();
}

// Defaulted here, where Comando and Transacao are complete types, as an owning pointer needs in
// order to delete them.
TFoRelatoGerencial::~TFoRelatoGerencial() = default;

// Joins the codes, each followed by a space, and adds CodigoRra when comRra is set and the list
// lacks it. The codes must arrive in ascending text order: "0561" and "3208" become "0561 1889
// 3208 ".
QString TFoRelatoGerencial::TextoCodigos(const QStringList &codigos, bool comRra)
{
    QStringList todos = codigos;
    if (comRra && !todos.contains(CodigoRra)) {
        // Finds the first code greater than CodigoRra; with none, the result is the end of the
        // list and the code is appended.
        const auto depois =
            std::find_if(todos.begin(), todos.end(), [](const QString &c) { return c > CodigoRra; });
        todos.insert(depois, CodigoRra);
    }
    QString texto;
    for (const QString &codigo : todos)
        texto += codigo + u' ';
    return texto;
}

// Builds the fixed layout. The detail band carries a chain of child bands, each added to the one
// before it: totals, compensation, abroad, health plans and codes. The pointers kept in members
// are what PreencheBloco uses to reach them.
void TFoRelatoGerencial::CriaBandas()
{
    TRelatorioBandas &relatorio = Relatorio();
    relatorio.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Portrait);
    const double w = relatorio.LarguraUtil();
    // The state of a run is set up here and not in the constructor, so each call starts again from
    // the first declaration with the progress at zero.
    relatorio.antesImprimir = [this] {
        Relatorio().DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Portrait);
        // The transaction is created before the command that runs in it, and PrecisaDados releases
        // them in the opposite order. The catalogue database must already be available, because
        // its pointer is dereferenced here.
        m_transacaoCatalogo =
            std::make_unique<Transacao>(*TColecao::ObtemBancoCatalogo(), Transacao::Tipo::LeituraConfirmada);
        // The LEFT JOIN keeps declarations whose RESP_PF has no entry in RESPONSAVEIS; their
        // NM_RESP is then null. The ordering sets the order of the printed blocks, with ZELM_DK
        // separating rows that tie on type, number and year.
        m_catalogo = std::make_unique<Comando>(
            *m_transacaoCatalogo,
            QStringLiteral(
                "SELECT Z.IN_PF_PJ, Z.NR_PF_PJ, Z.NM_NM_EMPR, Z.AN_RETENCA, Z.DATA_GERA, Z.IN_ENCERRA, "
                "Z.TIPO_EVENTO, Z.IN_RETIFIC, Z.RESP_NO_CNPJ, Z.RESP_PF, R.NM_RESP, Z.IN_ADM_FC, "
                "Z.IN_ADVOGADO, Z.IN_PLANOSAUDE, Z.IN_REMESSA, Z.ARQUIVO "
                "FROM ZELMS Z LEFT JOIN RESPONSAVEIS R ON R.NR_PF = Z.RESP_PF "
                "ORDER BY Z.IN_PF_PJ, Z.NR_PF_PJ, Z.AN_RETENCA, Z.ZELM_DK"));
        m_catalogo->abre();
        // Total for the progress percentage, counted apart because the cursor is read one row at a
        // time.
        m_quantidade = UmInteiro(*m_transacaoCatalogo, QStringLiteral("SELECT COUNT(*) FROM ZELMS"));
        m_feitas = 0;
    };
    relatorio.precisaDados = [this] { return PrecisaDados(); };

    TBanda &cabecalho = relatorio.CabecalhoPagina(AlturaCabecalho);
    TControle &logo =
        cabecalho.Adiciona(TControle::TTipo::Imagem, QStringLiteral("qriLogo"), QRectF(0, 2, 120, 36));
    logo.imagem = FiguraPrograma();
    Rotulo(cabecalho, QStringLiteral("qrlTitulo"), QRectF(140, 8, w - 140, 24),
           QStringLiteral("Relatório gerencial"), 14, true);
    cabecalho.Linha(QStringLiteral("qrsCabecalho"), QRectF(0, AlturaCabecalho - 4, w, 0));

    // The 361 is only a starting height: CriaIdentificacao replaces it with the height its rows
    // need.
    m_detalhe = &relatorio.Detalhe(361);
    CriaIdentificacao(*m_detalhe);
    // The empty string among the row labels marks where the second title goes. It still uses up
    // index 5, so the suspended-tax rows are numbered 6 to 9, the numbers PreencheBloco uses.
    m_totais =
        &CriaTotais(*m_detalhe, QStringLiteral("ChildBand1"),
                    {QStringLiteral("Totais"), QStringLiteral("Tributação com exigibilidade suspensa")},
                    {QStringLiteral("Rendimentos tributáveis:"), QStringLiteral("Deduções:"),
                     QStringLiteral("Imposto retido na fonte:"), QStringLiteral("Rendimentos isentos:"),
                     QStringLiteral("Despesa com ação judicial"), QString(),
                     QStringLiteral("Rendimentos tributáveis:"), QStringLiteral("Deduções:"),
                     QStringLiteral("Imposto retido na fonte:"), QStringLiteral("Depósito judicial:")});
    m_compensacao = &CriaTotais(*m_totais, QStringLiteral("ChildBand2"),
                                {QStringLiteral("Compensação de imposto por decisão judicial")},
                                {QStringLiteral("Ano-calendário:"), QStringLiteral("Anos anteriores:")});
    m_exterior =
        &CriaTotais(*m_compensacao, QStringLiteral("ChildBand3"),
                    {QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior")},
                    {QStringLiteral("Rendimentos tributáveis:"), QStringLiteral("Imposto retido na fonte:")});
    m_planos = &CriaTotais(*m_exterior, QStringLiteral("ChildBand4"),
                           {QStringLiteral("Operadoras - Plano de saúde")}, {QStringLiteral("Valor pago:")});
    m_codigos = &m_planos->AdicionaFilha(QStringLiteral("ChildBand5"), 44);
    Rotulo(*m_codigos, QStringLiteral("qrlTituloCodigos"), QRectF(0, 4, w, 16),
           QStringLiteral("Códigos de receita"), 9, true);
    TControle &codigos =
        m_codigos->Adiciona(TControle::TTipo::Memo, QStringLiteral("qrmCodigos"), QRectF(10, 22, w - 10, 16));
    codigos.fonte = FonteArial(8);
    // The list of codes has no fixed length, so the memo is marked to grow beyond its initial
    // height of 16.
    codigos.cresce = true;
    m_codigos->Linha(QStringLiteral("qrsCodigos"), QRectF(0, 42, w, 0));

    TBanda &rodape = relatorio.RodapePagina(24);
    rodape.Linha(QStringLiteral("qrsRodape"), QRectF(0, 2, w, 0));
    Rotulo(rodape, QStringLiteral("qrlData"), QRectF(0, 5, 200, 16),
           QStringLiteral("Data: ") + Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    Rotulo(rodape, QStringLiteral("qrlVersao"), QRectF(260, 5, 160, 16), QString());
    NumeroPaginaRodape(rodape, QRectF(w - 160, 5, 160, 16));
    TBanda &nota = rodape.AdicionaFilha(QStringLiteral("ChildBandRodape"), 16);
    Rotulo(nota, QStringLiteral("qrlAsteriscos"), QRectF(0, 1, 16, 14), QStringLiteral("**"));
    Rotulo(nota, QStringLiteral("qrlNota"), QRectF(16, 1, w - 16, 14),
           QStringLiteral(" Os valores incluem o Décimo Terceiro Salário"));
}

// Lays out the detail band: eight title and value rows, then the quantities table. Only positions
// and fixed headings are settled here; the row titles are left empty because several depend on
// whether the declarant has a CPF or a CNPJ.
void TFoRelatoGerencial::CriaIdentificacao(TBanda &banda)
{
    const double w = Relatorio().LarguraUtil();
    // Goes with the rows PreencheBloco hides, such as the CNPJ-only ones on a CPF declaration.
    banda.recolheOcultos = true;
    const double colunaValor = 300;
    const QStringList nomes = {QStringLiteral("Ni"),       QStringLiteral("Nome"),
                               QStringLiteral("Ano"),      QStringLiteral("Gravacao"),
                               QStringLiteral("Evento"),   QStringLiteral("Tipo"),
                               QStringLiteral("RespCnpj"), QStringLiteral("Responsavel")};
    for (int i = 0; i < nomes.size(); ++i) {
        const double y = 6 + i * AlturaLinha;
        Rotulo(banda, QStringLiteral("qrlTitulo") + nomes[i], QRectF(0, y, colunaValor - 4, 14), QString(), 8,
               true);
        const QRectF valor(colunaValor, y, w - colunaValor, 14);
        // The name is the one value built with TextoLongo instead of Rotulo; its control name is
        // the same one the other branch would compose.
        if (nomes[i] == u"Nome")
            TextoLongo(banda, QStringLiteral("qrlNome"), valor);
        else
            Rotulo(banda, QStringLiteral("qrl") + nomes[i], valor, QString());
    }
    // With eight rows this is 8 + 8 * 16 = 136, just under the last row, which starts at 118 and
    // is 14 high.
    const double topo = 8 + nomes.size() * AlturaLinha;
    // The second column holds the health plans' "999.999 (titulares/dependentes)".
    const double larguraBenef = 190;
    const double larguraQuantidade = 80;
    // Measured back from the right edge: 190 for beneficiaries, a gap of 10 and 80 for the
    // quantity, so the column starts at w - 280.
    const double xQuantidade = w - larguraBenef - 10 - larguraQuantidade;
    Rotulo(banda, QStringLiteral("qrlTituloQuantidades"), QRectF(xQuantidade, topo, larguraQuantidade, 14),
           QStringLiteral("Quantidades"), 8, true, Qt::AlignRight | Qt::AlignVCenter);
    Rotulo(banda, QStringLiteral("qrlTituloBenefCodigo"), QRectF(w - larguraBenef, topo, larguraBenef, 14),
           QStringLiteral("Beneficiários/código"), 8, true, Qt::AlignRight | Qt::AlignVCenter);
    // Starts at 1 because row 0 holds the column headings.
    int linha = 1;
    for (const TLinhaQuantidade &q : LinhasQuantidade) {
        const double y = topo + linha++ * AlturaLinha;
        const QString nome = QLatin1String(q.nome);
        Rotulo(banda, QStringLiteral("qrlQt") + nome, QRectF(0, y, 150, 14), q.titulo, 8, true);
        Rotulo(banda, QStringLiteral("qrlQtSub") + nome, QRectF(150, y, xQuantidade - 150, 14), q.subtitulo);
        Rotulo(banda, QStringLiteral("qrlQtQuantidade") + nome, QRectF(xQuantidade, y, larguraQuantidade, 14),
               QString(), 8, false, Qt::AlignRight | Qt::AlignVCenter);
        Rotulo(banda, QStringLiteral("qrlQtBenef") + nome, QRectF(w - larguraBenef, y, larguraBenef, 14),
               QString(), 8, false, Qt::AlignRight | Qt::AlignVCenter);
    }
    // After nine rows linha is 10, so the height is 136 + 160 + 6 = 302.
    banda.altura = topo + linha * AlturaLinha + 6;
}

// Adds a child band to pai with a title and one row per entry of linhas, and returns it so that
// the next band can hang from it. Control names begin with the band's name and end with the
// entry's index, as in ChildBand1Valor0.
TBanda &TFoRelatoGerencial::CriaTotais(TBanda &pai, const QString &nome, const QStringList &titulos,
                                       const QStringList &linhas)
{
    const double w = Relatorio().LarguraUtil();
    TBanda &banda = pai.AdicionaFilha(nome, 10);
    banda.recolheOcultos = true;
    double y = 4;
    int titulo = 0;
    Rotulo(banda, nome + QStringLiteral("Titulo0"), QRectF(0, y, w, 14), titulos.value(titulo++), 9, true);
    y += AlturaLinha;
    for (int i = 0; i < linhas.size(); ++i) {
        // An empty entry takes the next title instead of a label and an amount, so there is no
        // Valor control with its index. If titulos runs out, value() returns an empty string.
        if (linhas[i].isEmpty()) {
            Rotulo(banda, nome + QStringLiteral("Titulo%1").arg(titulo), QRectF(0, y, w, 14),
                   titulos.value(titulo), 9, true);
            ++titulo;
        } else {
            Rotulo(banda, nome + QStringLiteral("Rotulo%1").arg(i), QRectF(20, y, 260, 14), linhas[i]);
            Rotulo(banda, nome + QStringLiteral("Rs%1").arg(i), QRectF(w - 180, y, 24, 14),
                   QStringLiteral("R$"));
            Rotulo(banda, nome + QStringLiteral("Valor%1").arg(i), QRectF(w - 150, y, 150, 14), QString(), 8,
                   false, Qt::AlignRight | Qt::AlignVCenter);
        }
        y += AlturaLinha;
    }
    // For ChildBand1, one title and ten entries bring y to 4 + 11 * 16 = 180 and the height to
    // 184.
    banda.altura = y + 4;
    return banda;
}

// Supplies the next block: true means the bands hold a declaration ready to print, false that the
// catalogue is exhausted. The test of m_catalogo makes a further call after the end return false
// again.
bool TFoRelatoGerencial::PrecisaDados()
{
    while (m_catalogo && m_catalogo->proximo()) {
        // Counted before connecting, so declarations that are skipped still move the progress on.
        // The third of 8 gives 37.5, which lround turns into 38.
        if (m_quantidade > 0)
            Relatorio().DefineProgresso(static_cast<int>(std::lround(100.0 * ++m_feitas / m_quantidade)));
        // A file that cannot be opened loses its own block only; the loop goes on to the next
        // catalogue row.
        if (!ConectaDeclaracao())
            continue;
        PreencheBloco();
        // The transaction and commands on m_banco are locals of PreencheBloco and are already gone
        // by now, so the connection can be closed and reused for the next file.
        m_banco.desconecta();
        return true;
    }
    // The command goes before the transaction it runs in.
    m_catalogo.reset();
    m_transacaoCatalogo.reset();
    return false;
}

// Opens the file named by the current catalogue row. An ErroBanco is reported to the user and
// turned into false; other exceptions pass through.
bool TFoRelatoGerencial::ConectaDeclaracao()
{
    const QString arquivo = m_catalogo->texto(CatArquivo);
    try {
        // The catalogued name is resolved against the program's data folder; QDir::filePath leaves
        // an absolute path as it is.
        m_banco.conecta(QDir(PastaPrograma::dados()).filePath(arquivo), CredenciaisPrograma());
        return true;
    } catch (const ErroBanco &erro) {
        MostraMensagem(QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ") +
                           arquivo + QStringLiteral(". Mensagem retornada: ") +
                           QString::fromUtf8(erro.what()),
                       TErro::Erro, TErro::BotoesOk, 0);
        return false;
    }
}

// Fills all the bands for the current catalogue row. It needs m_catalogo on a valid row and
// m_banco connected, and gathers from three sources: the catalogue row, the summary from
// RecalculaResumo, and direct queries on the declaration's file.
void TFoRelatoGerencial::PreencheBloco()
{
    const Comando &linha = *m_catalogo;
    const bool cpf = linha.texto(CatTipo).trimmed() == u"1";
    // Catalogue flags count as on when they hold "1" or "S" in either case, ignoring surrounding
    // spaces.
    const auto ligado = [&](int coluna) {
        const QString valor = linha.texto(coluna).trimmed();
        return valor == u"1" || valor.compare(u"S", Qt::CaseInsensitive) == 0;
    };
    TBanda &bloco = *m_detalhe;
    Texto(bloco, QStringLiteral("qrlTituloNi"), cpf ? QStringLiteral("CPF:") : QStringLiteral("CNPJ:"));
    Texto(bloco, QStringLiteral("qrlNi"), NiFormatado(linha.texto(CatNi)));
    Texto(bloco, QStringLiteral("qrlTituloNome"),
          cpf ? QStringLiteral("Nome:") : QStringLiteral("Nome empresarial:"));
    Texto(bloco, QStringLiteral("qrlNome"), linha.texto(CatNome));
    Texto(bloco, QStringLiteral("qrlTituloAno"), QStringLiteral("Ano-calendário:"));
    Texto(bloco, QStringLiteral("qrlAno"), linha.texto(CatAno));
    Texto(bloco, QStringLiteral("qrlTituloGravacao"), QStringLiteral("Data de gravação:"));
    // 30/12/1899 is day zero of the Delphi and OLE date types, so it is taken as no date and the
    // field is left blank, as for an invalid one.
    const QDateTime gravacao = linha.campo(CatGeracao).dataHora();
    Texto(bloco, QStringLiteral("qrlGravacao"),
          gravacao.isValid() && gravacao.date() != QDate(1899, 12, 30)
              ? gravacao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
              : QString());
    // A null or zero IN_ENCERRA means no special event. The event type only refines the title for
    // a CPF: with IN_ENCERRA 1 and TIPO_EVENTO 2 the row reads "Saída definitiva do país:" and
    // "Sim", while an unmarked declaration gets the combined title and "Não".
    const bool especial = !linha.nulo(CatEncerra) && linha.inteiro(CatEncerra) != 0;
    QString evento = QStringLiteral("Extinção:");
    if (cpf) {
        const int64_t tipoEvento = linha.nulo(CatTipoEvento) ? 0 : linha.inteiro(CatTipoEvento);
        evento = !especial         ? QStringLiteral("Encerramento de espólio/saída definitiva do país:")
                 : tipoEvento == 1 ? QStringLiteral("Encerramento de espólio:")
                 : tipoEvento == 2 ? QStringLiteral("Saída definitiva do país:")
                                   : QStringLiteral("Encerramento de espólio/saída definitiva do país:");
    }
    Texto(bloco, QStringLiteral("qrlTituloEvento"), evento);
    Texto(bloco, QStringLiteral("qrlEvento"), especial ? QStringLiteral("Sim") : QStringLiteral("Não"));
    Texto(bloco, QStringLiteral("qrlTituloTipo"), QStringLiteral("Tipo:"));
    Texto(bloco, QStringLiteral("qrlTipo"),
          linha.texto(CatRetific).trimmed() == u"R" ? QStringLiteral("Retificadora")
                                                    : QStringLiteral("Original"));
    Texto(bloco, QStringLiteral("qrlTituloRespCnpj"), QStringLiteral("CPF do responsável perante CNPJ:"),
          !cpf);
    Texto(bloco, QStringLiteral("qrlRespCnpj"), NiFormatado(linha.texto(CatRespCnpj)), !cpf);
    Texto(bloco, QStringLiteral("qrlTituloResponsavel"), QStringLiteral("Responsável pelo preenchimento:"));
    // Tested for emptiness first, so that a declaration without this number does not print a lone
    // " - ".
    const QString respPf = linha.texto(CatRespPf).trimmed();
    Texto(bloco, QStringLiteral("qrlResponsavel"),
          respPf.isEmpty() ? QString()
                           : NiFormatado(respPf) + QStringLiteral(" - ") +
                                 NomeCapitalizado(linha.texto(CatNomeResp), true));

    // Decides three things below: which parts of the summary are computed, whether the plan counts
    // are shown, and whether the plans band is enabled.
    const bool planos = ligado(CatPlanoSaude);
    // Read-only: the engine starts it without writing the file's header
    // page, a synchronous write per declaration otherwise.
    Transacao transacao(m_banco, Transacao::Tipo::SomenteLeitura);
    TResumo resumo(nullptr);
    RecalculaResumo(resumo, transacao, planos ? PartesResumo::Todas : PartesResumo::SemPlanosSaude);

    // Accumulated income by type: count and sums in cents.
    struct TRra
    {
        int64_t qtde = 0;
        Dinheiro rendimentos, retido, deducoes, isentos, custas;
    };
    // The type is the index, so slot 0 stays unused. Slots 1 and 2 start at zero and keep that
    // when the query returns no group for them; type 1 feeds the declarant's row and type 2 the
    // courts' row.
    TRra rra[3];
    {
        Comando soma(transacao, SomasRra());
        soma.abre();
        while (soma.proximo()) {
            const int tipo = soma.texto(0).trimmed() == u"2" ? 2 : 1;
            const auto centavos = [&](int coluna) {
                // A sum can be null in SQL; it counts as zero.
                return Dinheiro::deCentavos(soma.nulo(coluna) ? 0 : soma.inteiro(coluna));
            };
            rra[tipo].qtde = soma.inteiro(1);
            rra[tipo].rendimentos = centavos(2);
            rra[tipo].retido = centavos(3);
            // Two series make up one figure: 15000 and 2500 cents give deductions of 175,00.
            rra[tipo].deducoes = centavos(4) + centavos(5);
            rra[tipo].isentos = centavos(6) + centavos(7);
            rra[tipo].custas = centavos(8);
        }
    }
    // Makes TextoCodigos list the accumulated-income code, which the query for codes below does
    // not look for in RRA_ITEM.
    const bool temRra = rra[1].qtde + rra[2].qtde > 0;

    // Quantities: every number starts as "0".
    for (const TLinhaQuantidade &q : LinhasQuantidade) {
        const QString nome = QLatin1String(q.nome);
        // Visibility is set for shown rows too, since the previous declaration may have hidden
        // them.
        const bool mostra = !(cpf && q.soCnpj);
        Texto(bloco, QStringLiteral("qrlQt") + nome, q.titulo, mostra);
        Texto(bloco, QStringLiteral("qrlQtSub") + nome, q.subtitulo, mostra);
        Texto(bloco, QStringLiteral("qrlQtQuantidade") + nome, QString(), mostra);
        Texto(bloco, QStringLiteral("qrlQtBenef") + nome, QStringLiteral("0"), mostra);
    }
    // Changes the text alone, leaving the visibility set by the loop above; beneficiarios does the
    // same for the other column.
    const auto quantidade = [&](const char *nome, const QString &texto) {
        bloco.Controle(QStringLiteral("qrlQtQuantidade") + QLatin1String(nome))->texto = texto;
    };
    const auto beneficiarios = [&](const char *nome, const QString &texto) {
        bloco.Controle(QStringLiteral("qrlQtBenef") + QLatin1String(nome))->texto = texto;
    };
    // Source 1 is counted as the declarant itself, which is why the funds and courts queries ask
    // for FONTE_DK > 1.
    beneficiarios("Benef",
                  Contagem(UmInteiro(transacao, QStringLiteral("SELECT COUNT(ZELM_ITEM_DK) FROM ZELM_ITENS "
                                                               "WHERE E_FONTE_DK = 1"))));
    beneficiarios("RraDecl", Contagem(rra[1].qtde));
    if (!cpf) {
        quantidade("Fundos", QStringLiteral("0"));
        if (ligado(CatAdmFundos))
            quantidade("Fundos",
                       Contagem(UmInteiro(transacao, QStringLiteral("SELECT COUNT(FONTE_DK) FROM FONTES "
                                                                    "WHERE FONTE_DK > 1 AND IN_TIPO = 0"))));
        // Indexed by TIPO_PROCESSO; entry 0 is null because type 0 stands for funds and is handled
        // apart.
        const char *justicas[4] = {nullptr, "Federal", "Trabalho", "Estadual"};
        for (int tipo = 1; tipo <= 3; ++tipo) {
            quantidade(justicas[tipo], QStringLiteral("0"));
            beneficiarios(justicas[tipo], QStringLiteral("0"));
        }
        // Funds (type 0) and each kind of court in one statement: on a file
        // just attached, preparing a statement costs more than running it.
        Comando fontes(
            transacao,
            QStringLiteral("SELECT F.TIPO_PROCESSO, COUNT(DISTINCT F.FONTE_DK), COUNT(I.ZELM_ITEM_DK) "
                           "FROM FONTES F LEFT JOIN ZELM_ITENS I ON I.E_FONTE_DK = F.FONTE_DK "
                           "WHERE F.FONTE_DK > 1 AND F.TIPO_PROCESSO >= 0 "
                           "GROUP BY F.TIPO_PROCESSO ORDER BY F.TIPO_PROCESSO"));
        // The LEFT JOIN keeps sources without items, and DISTINCT stops a source from counting
        // once per item. Two sources of type 1, one with three items and one with none, join into
        // four rows and give 2 sources and 3 beneficiaries.
        fontes.abre();
        while (fontes.proximo()) {
            const int64_t tipo = fontes.inteiro(0);
            if (tipo == 0) {
                beneficiarios("Fundos", Contagem(fontes.inteiro(2)));
            } else if (tipo <= 3) {
                quantidade(justicas[tipo], Contagem(fontes.inteiro(1)));
                beneficiarios(justicas[tipo], Contagem(fontes.inteiro(2)));
            }
        }
        if (ligado(CatDepositaria))
            beneficiarios("RraJust", Contagem(rra[2].qtde));
    }
    quantidade("Exterior",
               Contagem(UmInteiro(transacao, QStringLiteral("SELECT COUNT(TREM_ID) FROM TB_VALOR_REMESSA"))));
    // The flag governs the beneficiary count and the band for payments abroad; the quantity above
    // is counted either way.
    const bool exterior = ligado(CatRemessa);
    if (exterior)
        beneficiarios("Exterior", Contagem(UmInteiro(
                                      transacao, QStringLiteral("SELECT COUNT(TREM_ID) FROM TB_REMESSA"))));
    // The summary leaves out the plans part when the flag is off, so the zero is written directly
    // instead of being read from it.
    quantidade("Planos",
               planos ? Contagem(resumo.QtdOperadoras.GetValor().parteInteira()) : QStringLiteral("0"));
    if (planos)
        beneficiarios("Planos", Contagem(resumo.QtdTitulares.GetValor().parteInteira() +
                                         resumo.QtdDependentes.GetValor().parteInteira()) +
                                    QStringLiteral(" (titulares/dependentes)"));

    // Totals.
    const Dinheiro rendimentos = rra[1].rendimentos + rra[2].rendimentos;
    const Dinheiro deducoes = rra[1].deducoes + rra[2].deducoes;
    const Dinheiro retido = rra[1].retido + rra[2].retido;
    const Dinheiro isentos = rra[1].isentos + rra[2].isentos;
    const Dinheiro custas = rra[1].custas + rra[2].custas;
    // The row number is the entry's index in the list given to CriaTotais, and the band's own name
    // completes the control name: row 2 of m_totais is ChildBand1Valor2. Row 5 must not be asked
    // for, since it is a title.
    const auto valor = [](TBanda &banda, int linhaTotal, Dinheiro quantia) {
        banda.Controle(banda.nome + QStringLiteral("Valor%1").arg(linhaTotal))->texto = Valor(quantia);
    };
    valor(*m_totais, 0, resumo.TotRendimentos.GetValor() + rendimentos);
    valor(*m_totais, 1, resumo.TotDeducoes.GetValor() + deducoes);
    valor(*m_totais, 2, resumo.TotRetido.GetValor() + retido);
    valor(*m_totais, 3, resumo.TotIsentos.GetValor() + isentos);
    // Legal costs come from accumulated income alone; the summary adds nothing to this row.
    valor(*m_totais, 4, custas);
    valor(*m_totais, 6, resumo.TotRendSubJudice.GetValor());
    valor(*m_totais, 7, resumo.TotDedSubJudice.GetValor());
    valor(*m_totais, 8, resumo.TotRetidoSubJudice.GetValor());
    valor(*m_totais, 9, resumo.TotDepositoSubJudice.GetValor());
    valor(*m_compensacao, 0, resumo.TotCompensacaoAnoAtual.GetValor());
    valor(*m_compensacao, 1, resumo.TotCompensacaoAnosAnteriores.GetValor());
    // Set on every pass because the band is shared by all blocks. The amounts are written even
    // when it is disabled.
    m_exterior->habilitada = exterior;
    valor(*m_exterior, 0, resumo.TotRemessa.GetValor());
    valor(*m_exterior, 1, resumo.TotRetidoRemessa.GetValor());
    m_planos->habilitada = planos;
    valor(*m_planos, 0, resumo.TotPagoTitulares.GetValor() + resumo.TotPagoDependentes.GetValor());

    QStringList codigos;
    // UNION drops codes repeated between the two tables, and ORDER BY 1 gives the ascending order
    // TextoCodigos relies on. Null codes are skipped while reading.
    Comando consulta(transacao, QStringLiteral("SELECT DISTINCT TRIB_TRIBU FROM ZELM_ITENS "
                                               "UNION SELECT DISTINCT CAST(TVRE_CD_RETENCAO AS VARCHAR(4)) "
                                               "FROM TB_VALOR_REMESSA ORDER BY 1"));
    consulta.abre();
    while (consulta.proximo())
        if (!consulta.nulo(0))
            codigos << consulta.texto(0).trimmed();
    Texto(*m_codigos, QStringLiteral("qrmCodigos"), TextoCodigos(codigos, temRra));
}

// The collection parameter is unnamed because the report reads the catalogue through its own
// cursor. The static pointer keeps its value between calls and goes to ExecutaRelatorio along with
// the function that builds the form.
void ImprimeRelatorioGerencial(TColecaoZelm &, bool visualizar)
{
    static TFormRelatorio *instancia = nullptr;
    ExecutaRelatorio(
        instancia, [] { return std::unique_ptr<TFormRelatorio>(std::make_unique<TFoRelatoGerencial>()); },
        visualizar);
}
