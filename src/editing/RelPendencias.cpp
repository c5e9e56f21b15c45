/*
 * Lays out the pending-items list as a landscape A4 report with one detail band per row, and runs
 * it in a form. CriaBandas builds the bands once, with all the possible row fields stacked in the
 * same detail band. As the rows pass, a callback stores the current index, and PreparaLinha reads
 * that row and shows only what its two-character code selects. Heading rows also rewrite the
 * footer's declarant label, so that label depends on the rows being visited in order.
 */
#include "editing/RelPendencias.h"

#include "domain/ambiente/Relogio.h"
#include "editing/DesenhoVerificacao.h"
#include "editing/FrZelmVerifica.h"
#include "shell/impressao/relatorio/Figuras.h"

#include <QPainter>

namespace {
constexpr double AlturaCabecalho = 44;
constexpr double AlturaDetalhe = 17;
constexpr double AlturaResumo = 44;
constexpr double AlturaRodape = 24;
const QString RotuloDeclarante = QStringLiteral("Declarante");

// One inch is 25.4 mm, so mm(25.4) gives exactly UnidadesPorPolegada.
double mm(double milimetros)
{
    return milimetros / 25.4 * UnidadesPorPolegada;
}

QString quatroDigitos(int32_t numero)
{
    // Four is a minimum width: 7 becomes "0007", while 12345 keeps its five digits.
    return QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'));
}

// The formatted NI of a declaration heading: the separators and digits
// among its first characters.
QString niDoTitulo(const QString &texto)
{
    // Eighteen characters hold a whole formatted CNPJ, such as 12.345.678/0001-95; letters and
    // spaces within them are dropped.
    QString ni;
    for (const QChar c : texto.left(18))
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('/'))
            ni += c;
    return ni;
}
} // namespace

TFrRelPendencias::TFrRelPendencias(TRelatorioBandas &relatorio, const TabelaMemoria &lista, int32_t erros,
                                   int32_t avisos)
    : m_relatorio(relatorio), m_lista(lista), m_erros(erros), m_avisos(avisos)
{
    CriaBandas();
}

void TFrRelPendencias::CriaBandas()
{
    m_relatorio.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    const double largura = m_relatorio.LarguraUtil();
    m_relatorio.cabecalhoPrimeiraPagina = true;
    m_relatorio.rodapeUltimaPagina = true;
    m_relatorio.antesImprimir = [this] {
        m_relatorio.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
        // PreparaLinha leaves the last declarant in this label, so a repeated run must start from
        // the bare text. The pointer is set further down, before the constructor ends.
        m_declarante->texto = RotuloDeclarante;
    };
    // The row count is taken now, so the list must be complete before the report is built. The
    // callback only records the index that PreparaLinha uses.
    m_relatorio.DefineLinhas(m_lista.quantidadeLinhas(), [this](int linha) { m_linha = linha; });

    TBanda &cabecalho = m_relatorio.CabecalhoPagina(AlturaCabecalho);
    cabecalho
        .Rotulo(QStringLiteral("qrlTitulo"), QRectF(0, 4, largura - 140, 30),
                QStringLiteral("Verificação de pendências"))
        .fonte = FonteArial(16, true);
    TControle &logo = cabecalho.Adiciona(TControle::TTipo::Imagem, QStringLiteral("qriLogo"),
                                         QRectF(largura - 120, 2, 120, 36));
    logo.imagem = FiguraPrograma();
    cabecalho.Linha(QStringLiteral("qrsCabecalho"), QRectF(0, AlturaCabecalho - 3, largura, 0));

    TBanda &detalhe = m_relatorio.Detalhe(AlturaDetalhe);
    // Each field runs from its own indent to the right edge at the same height. They overlap,
    // which works because PreparaLinha shows one text field per row.
    const auto campo = [&](const QString &nome, double esquerda, double pontos, bool memo) -> TControle & {
        TControle &c = detalhe.Adiciona(memo ? TControle::TTipo::Memo : TControle::TTipo::Rotulo, nome,
                                        QRectF(esquerda, 1, largura - esquerda, AlturaDetalhe - 2));
        c.fonte = FonteArial(pontos, nome == QLatin1String("QrdbDeclarantes"));
        c.cresce = memo;
        return c;
    };
    campo(QStringLiteral("QrdbDeclarantes"), mm(5.3), 10, false);
    campo(QStringLiteral("QrdbFundos"), mm(6.6), 9, false);
    campo(QStringLiteral("QrdbQuadros"), mm(11.1), 8, false);
    // A long message wraps rather than running off the paper.
    campo(QStringLiteral("QrdbErros"), mm(12.2), 8, true);
    TControle &ok =
        detalhe.Adiciona(TControle::TTipo::Imagem, QStringLiteral("QriOk"), QRectF(mm(5.3), 2.5, 12, 12));
    ok.imagem = FiguraVerificacao(TFiguraVerificacao::Ok).toImage();
    detalhe.antesImprimir = [this](TBanda &banda, bool &) { PreparaLinha(banda); };

    TBanda &resumo = m_relatorio.Resumo(AlturaResumo);
    resumo.Rotulo(QStringLiteral("qrlTotalErros"), QRectF(0, 6, 300, 16),
                  QStringLiteral("Total de erros: ") + quatroDigitos(m_erros));
    resumo.Rotulo(QStringLiteral("qrlTotalAvisos"), QRectF(0, 22, 300, 16),
                  QStringLiteral("Total de avisos: ") + quatroDigitos(m_avisos));
    resumo.Linha(QStringLiteral("qrsResumo"), QRectF(0, 40, largura, 0));
    for (const auto &c : resumo.Controles())
        c->fonte = FonteArial(9, true);

    TBanda &rodape = m_relatorio.RodapePagina(AlturaRodape);
    rodape.Linha(QStringLiteral("qrsRodape"), QRectF(0, 2, largura, 0));
    // The address is kept because PreparaLinha changes this text while the rows go by.
    m_declarante = &rodape.Rotulo(QStringLiteral("qrlDeclarante"), QRectF(0, 5, 360, 16), RotuloDeclarante);
    rodape.Rotulo(QStringLiteral("qrlVersao"), QRectF(380, 5, 160, 16), QString());
    rodape.Rotulo(QStringLiteral("qrlData"), QRectF(largura - 330, 5, 200, 16),
                  QStringLiteral("Data: ") + Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    NumeroPaginaRodape(rodape, QRectF(largura - 120, 5, 120, 16));
    for (const auto &c : rodape.Controles())
        c->fonte = FonteArial(8);
}

void TFrRelPendencias::PreparaLinha(TBanda &detalhe)
{
    const QString descricao = m_lista.valor(m_linha, ColunasVerificacao::Descricao).toString();
    // A description begins with a two-character code followed by the text: "01Campo" splits into
    // "01" and "Campo".
    const QString codigo = descricao.left(2);
    // The same controls serve every row, so all are hidden first; otherwise the previous row's
    // field would stay visible. A row with an unlisted code shows no field.
    for (const auto &c : detalhe.Controles())
        c->visivel = false;
    const auto mostra = [&](const QString &nome, const QString &texto) {
        TControle *c = detalhe.Controle(nome);
        c->visivel = true;
        c->texto = texto;
    };
    const QString texto = descricao.mid(2, 120);
    if (codigo == QLatin1String("08")) {
        mostra(QStringLiteral("QrdbDeclarantes"), texto);
        // The warning-limit notice shares the heading's code but names no
        // declarant.
        if (!descricao.startsWith(QLatin1String("08ATINGIDOS ")))
            m_declarante->texto = RotuloDeclarante + QStringLiteral(": ") + niDoTitulo(descricao.mid(2));
    } else if (codigo == QLatin1String("09") || codigo == QLatin1String("11") ||
               codigo == QLatin1String("30")) {
        mostra(QStringLiteral("QrdbFundos"), texto);
    } else if (codigo == QLatin1String("10") || codigo == QLatin1String("20") ||
               codigo == QLatin1String("13") || codigo == QLatin1String("02") ||
               codigo == QLatin1String("03")) {
        mostra(QStringLiteral("QrdbQuadros"), texto);
        // The figure starts at 5.3 mm, left of the text at 11.1 mm.
        if (codigo == QLatin1String("20"))
            detalhe.Controle(QStringLiteral("QriOk"))->visivel = true;
    } else if (codigo == QLatin1String("01") || codigo == QLatin1String("00")) {
        // Only severity 1 is printed as an error; any other value, including the default 255,
        // becomes a warning. "01Campo" with severity 1 prints "ERRO : Campo".
        const int gravidade = m_lista.valor(m_linha, ColunasVerificacao::Gravidade).toInt();
        mostra(QStringLiteral("QrdbErros"),
               (gravidade == 1 ? QStringLiteral("ERRO : ") : QStringLiteral("AVISO: ")) +
                   descricao.mid(2, 193));
    }
}

TFoRelPendencias::TFoRelPendencias(const TabelaMemoria &lista, const TFrZelmVerifica &quadro)
    : TFormRelatorio(QStringLiteral("FoRelPendencias")),
      m_frame(std::make_unique<TFrRelPendencias>(Relatorio(), lista, quadro.NumErros(), quadro.NumAvisos()))
{
    // The file title is set only when the last run recorded a declarant's name.
    if (!quadro.NomeDeclarante().isEmpty())
        Relatorio().DefineTituloArquivo(QStringLiteral("Verificação de pendências - ") +
                                        quadro.NomeDeclarante());
}

TFoRelPendencias::~TFoRelPendencias() = default;

void ExecutaFormRelPendencias(bool visualizar, const TabelaMemoria &lista, const TFrZelmVerifica &quadro)
{
    // Being static, this pointer keeps its value between calls, and each call gives
    // ExecutaRelatorio the same variable.
    static TFormRelatorio *instancia = nullptr;
    ExecutaRelatorio(
        instancia,
        [&]() -> std::unique_ptr<TFormRelatorio> {
            // The list and the frame are captured by reference, so this factory must run before
            // the function returns.
            return std::make_unique<TFoRelPendencias>(lista, quadro);
        },
        visualizar);
}
