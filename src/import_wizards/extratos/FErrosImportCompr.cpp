/*
 * Builds and previews a banded report of the lines an import rejected.
 * ImprimeErrosImportacaoComprovante opens the log and hands it to the form, whose constructor lays
 * out the bands once. While printing, the report calls ProximoErro for each detail; this loads
 * m_mensagem and m_registro, and the memo callbacks then read both as the band prints. The log is
 * thus read in step with the printing, and antesImprimir rewinds it so that each pass gives the
 * same lines.
 */
#include "import_wizards/extratos/FErrosImportCompr.h"

#include "domain/ambiente/Relogio.h"
#include "import/LogErros.h"
#include "shell/impressao/relatorio/Figuras.h"

#include <QDir>
#include <QFile>

#include <array>
#include <memory>
#include <vector>

namespace {
constexpr double AlturaCabecalho = 52;
constexpr double AlturaDetalhe = 74;
constexpr double AlturaResumo = 76;
constexpr double AlturaRodape = 24;
constexpr double AlturaLinha = 15;

const QString Titulo = QStringLiteral("Relatório de Erros de Importação do Comprovante de Rendimentos");

// The raw fields of a line, left to right, with their captions and widths.
struct TColunaErro
{
    TRegistroComprovante::Campo campo;
    // Besides being printed, the caption forms part of the names of the column's two controls, so
    // two columns need different captions to keep their names apart.
    const char16_t *legenda;
    double largura;
};

// CriaDetalhe places these side by side in this order, so a changed width shifts all columns to
// its right; together they take 1044 units. The complementary information is absent because it has
// a row of its own below them.
const std::array<TColunaErro, 9> Colunas{{
    {TRegistroComprovante::Beneficiario, u"Beneficiário", 80},
    {TRegistroComprovante::Aposentadoria, u"Aposentadoria", 94},
    {TRegistroComprovante::Diarias, u"Diárias", 94},
    {TRegistroComprovante::Invalidez, u"Invalidez", 94},
    {TRegistroComprovante::LucroPJ, u"Lucro de PJ", 94},
    {TRegistroComprovante::TitularMicroempresa, u"Titular Microempr.", 108},
    {TRegistroComprovante::Indenizacoes, u"Indenizações", 94},
    {TRegistroComprovante::DescricaoOutros, u"Descrição de Outros Rendimentos Isentos", 290},
    {TRegistroComprovante::Outros, u"Outros Rend. Isent.", 96},
}};

// Each string fills one label of one line, which is why the sentences are broken by hand. Three
// lines end at 24 + 3 * 15 = 69, within AlturaResumo (76); a fourth would end at 84, so it needs a
// taller band.
const QStringList Instrucoes{
    QStringLiteral(
        "Acima estão apresentadas as linhas do arquivo com os dados para importação do comprovante "
        "de rendimentos que por algum motivo não puderam"),
    QStringLiteral("ser processadas. As demais linhas do arquivo já foram importadas. Você pode corrigir os "
                   "dados diretamente no arquivo de erro, e importá-lo"),
    QStringLiteral(
        "novamente. Alternativamente você pode corrigir as linhas no arquivo original e reimportar "
        "todos comprovantes de rendimentos."),
};

} // namespace

TFoErrosImportCompr::TFoErrosImportCompr(TLogErros &log)
    : TFormRelatorio(QStringLiteral("FoErrosImportCompr")), m_log(log)
{
    Relatorio().DefineTituloArquivo(Titulo + QStringLiteral(" - ") + log.NomeLog());
    CriaBandas();
}

// Moves to the next rejected line, leaving its reason and its parsed fields in the members that
// the memos read. False tells the report that there are no more details; m_registro then still
// holds the previous line.
bool TFoErrosImportCompr::ProximoErro()
{
    QString linha;
    if (!m_log.ProximoErro(m_mensagem, linha))
        return false;
    m_registro.SetLinha(linha);
    return true;
}

void TFoErrosImportCompr::CriaBandas()
{
    TRelatorioBandas &relatorio = Relatorio();
    // The paper is set before LarguraUtil is read, because the widths below are taken from the
    // usable width of this page.
    relatorio.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    const double largura = relatorio.LarguraUtil();
    // Every pass over the data, the dry run's and the preview's, starts at
    // the first rejected line.
    relatorio.antesImprimir = [this] {
        Relatorio().DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
        m_log.Reinicia();
    };
    relatorio.precisaDados = [this] { return ProximoErro(); };

    TBanda &cabecalho = relatorio.CabecalhoPagina(AlturaCabecalho);
    cabecalho.Rotulo(QStringLiteral("qrlTitulo"), QRectF(0, 2, largura, 24), Titulo, Qt::AlignCenter).fonte =
        FonteArial(13, true);
    cabecalho.Rotulo(QStringLiteral("qrlArquivoTitulo"), QRectF(0, 30, 56, 16), QStringLiteral("Arquivo: "))
        .fonte = FonteArial(9, true);
    cabecalho
        .Rotulo(QStringLiteral("qrlArquivo"), QRectF(60, 30, largura - 60, 16),
                QDir::toNativeSeparators(m_log.ArquivoMensagens()))
        .fonte = FonteArial(9);
    cabecalho.Linha(QStringLiteral("qrsCabecalho"), QRectF(0, AlturaCabecalho - 3, largura, 0));

    CriaDetalhe();

    TBanda &resumo = relatorio.Resumo(AlturaResumo);
    resumo
        .Rotulo(QStringLiteral("qrlInstrucoes"), QRectF(0, 6, 200, AlturaLinha),
                QStringLiteral("Instruções:"))
        .fonte = FonteArial(9, true);
    for (int i = 0; i < Instrucoes.size(); ++i)
        resumo
            .Rotulo(QStringLiteral("qrlInstrucoes%1").arg(i + 1),
                    QRectF(0, 24 + i * AlturaLinha, largura, AlturaLinha), Instrucoes[i])
            .fonte = FonteArial(8);

    TBanda &rodape = relatorio.RodapePagina(AlturaRodape);
    rodape.Linha(QStringLiteral("qrsRodape"), QRectF(0, 2, largura, 0));
    rodape.Rotulo(QStringLiteral("qrlData"), QRectF(0, 5, 200, 16),
                  QStringLiteral("Data: ") + Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    NumeroPaginaRodape(rodape, QRectF(largura - 120, 5, 120, 16));
    // This overrides the font of whatever the footer holds at this point, so a control added after
    // the loop would keep its own.
    for (const auto &c : rodape.Controles())
        c->fonte = FonteArial(8);
}

void TFoErrosImportCompr::CriaDetalhe()
{
    TBanda &detalhe = Relatorio().Detalhe(AlturaDetalhe);
    const double largura = Relatorio().LarguraUtil();
    // Every field as a memo that grows, so no text of the line is cut; the
    // texts are taken as the band prints.
    auto valores = std::make_shared<std::vector<std::pair<TControle *, std::function<QString()>>>>();
    // Adds a growing memo and records how to get its text. This lambda captures locals by
    // reference, so it may be used only inside this method, whereas the valor callbacks run later
    // and must capture by value or through the form. The stored pointer needs the control to stay
    // at the same address in the band.
    const auto memo = [&](const QString &nome, const QRectF &area, std::function<QString()> valor) {
        TControle &c = detalhe.Adiciona(TControle::TTipo::Memo, nome, area);
        c.cresce = true;
        c.fonte = FonteArial(8);
        valores->emplace_back(&c, std::move(valor));
    };
    // Runs before each detail prints, after ProximoErro has loaded the line, and so gives the
    // memos the values of the current line.
    detalhe.antesImprimir = [valores](TBanda &, bool &) {
        for (const auto &[controle, valor] : *valores)
            controle->texto = valor();
    };
    detalhe
        .Rotulo(QStringLiteral("qrlDescricaoErro"), QRectF(0, 2, 112, AlturaLinha),
                QStringLiteral("Descrição do erro: "), Qt::AlignLeft | Qt::AlignTop)
        .fonte = FonteArial(8, true);
    memo(QStringLiteral("qrdbDescricaoErro"), QRectF(114, 2, largura - 114, AlturaLinha),
         [this] { return m_mensagem; });

    // Left edge of the current column. The first runs from 0 to 76 and the second starts at 80,
    // since each control is 4 narrower than its column to leave a gap.
    double esquerda = 0;
    for (const TColunaErro &coluna : Colunas) {
        const QString legenda = QString::fromUtf16(coluna.legenda);
        // A caption wider than its column prints smaller, never past it.
        TControle &titulo = detalhe.Rotulo(QStringLiteral("qrl") + legenda,
                                           QRectF(esquerda, 20, coluna.largura - 4, AlturaLinha), legenda);
        titulo.fonte = FonteArial(8, true);
        titulo.encolheParaCaber = true;
        // The field is copied into the callback, which is called long after the loop variable is
        // gone.
        memo(QStringLiteral("qrdb") + legenda, QRectF(esquerda, 36, coluna.largura - 4, AlturaLinha),
             [this, campo = coluna.campo] { return m_registro.Texto(campo); });
        esquerda += coluna.largura;
    }

    detalhe
        .Rotulo(QStringLiteral("qrlInfoCompl"), QRectF(0, 54, 168, AlturaLinha),
                QStringLiteral("Informações Complementares:"), Qt::AlignLeft | Qt::AlignTop)
        .fonte = FonteArial(8, true);
    memo(QStringLiteral("qrdbInfoCompl"), QRectF(172, 54, largura - 172, AlturaLinha),
         [this] { return m_registro.Texto(TRegistroComprovante::InformacoesComplementares); });
    detalhe.Linha(QStringLiteral("qrsDetalhe"), QRectF(0, AlturaDetalhe - 2, largura, 0));
}

// Returns without a report when one is already held in instancia, when nothing was rejected or
// when the log name is blank.
void ImprimeErrosImportacaoComprovante(const QString &nomeLog, int32_t rejeitadas)
{
    // Static, so that a call arriving while the report is still open sees it and returns.
    static TFormRelatorio *instancia = nullptr;
    if (instancia != nullptr || rejeitadas <= 0 || nomeLog.trimmed().isEmpty())
        return;
    TLogErros log;
    if (!log.AbreLeitura(nomeLog))
        return;
    // An open log without lines to read makes no report.
    if (!log.FimLeitura())
        ExecutaRelatorio(
            instancia,
            [&log]() -> std::unique_ptr<TFormRelatorio> {
                // The form keeps a reference to the local log, so it must be finished with before
                // the log is closed below.
                return std::make_unique<TFoErrosImportCompr>(log);
            },
            true);
    log.FechaArquivos();
    // The report told every rejected line: the pair is done with.
    QFile::remove(log.ArquivoMensagens());
    QFile::remove(log.ArquivoLinhas());
}
