/*
 * Lays out the list of beneficiaries whose statements had nothing to print, taken from the text
 * file that a statement run writes. The constructor reads the whole file into m_linhas and then
 * builds the header, detail and footer bands. One detail band serves the entire list: a callback
 * puts the number and name of the requested line into its two controls. Positions that depend on
 * the paper are provisional until the antesImprimir callback sets them.
 */
#include "reports/comprovantes/RelCompRendNaoImp.h"

#include "domain/ambiente/ArquivoTexto.h"
#include "domain/ambiente/NomesArquivos.h"
#include "domain/ambiente/PastaPrograma.h"
#include "domain/ambiente/Relogio.h"
#include "reports/FormatosRelatorio.h"
#include "shell/impressao/relatorio/Banda.h"
#include "shell/impressao/relatorio/Figuras.h"

#include <QDir>

#include <vector>

using namespace FormatosRelatorio;

namespace {
TFormRelatorio *instancia = nullptr;
} // namespace

QString ArquivoComprovantesNaoImpressos()
{
    return QDir(QDir(PastaPrograma::dados()).filePath(NomesArquivos::PastaErrosImportacao))
        .filePath(QStringLiteral("ImprComp.err"));
}

TFoRelComprRendNaoImp::TFoRelComprRendNaoImp(const QString &niDeclarante, const QString &arquivo)
    : TFormRelatorio(QStringLiteral("FoRelComprRendNaoImp"))
{
    TArquivoTexto leitura;
    // If the file cannot be opened, m_linhas stays empty and the report is still built, with zero
    // detail lines.
    if (leitura.AbreLeitura(arquivo)) {
        QString linha;
        // Lines without a separator are dropped here, so the detail callback can count on finding
        // one.
        while (leitura.LeLinha(linha))
            if (linha.contains(u';'))
                m_linhas << linha;
        leitura.Fecha();
    }

    TRelatorioBandas &relatorio = Relatorio();
    relatorio.DefineTituloArquivo(QStringLiteral("Comprovantes não emitidos - ") + niDeclarante);
    relatorio.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);

    TBanda &cabecalho = relatorio.CabecalhoPagina(92);
    TControle &logo =
        cabecalho.Adiciona(TControle::TTipo::Imagem, QStringLiteral("qriLogo"), QRectF(0, 2, 120, 36));
    logo.imagem = FiguraPrograma();
    Rotulo(cabecalho, QStringLiteral("qrlDeclarante"), QRectF(140, 4, 400, 16),
           QStringLiteral("Declarante: ") + niDeclarante, 10, true);
    TControle &aviso = Rotulo(
        cabecalho, QStringLiteral("qrlAviso"), QRectF(140, 24, 600, 16),
        QStringLiteral("Beneficiários sem valores para emissão de comprovante de rendimentos"), 10, true);
    Rotulo(cabecalho, QStringLiteral("qrlTituloCpf"), QRectF(0, 70, 140, 14), QStringLiteral("CPF"), 8, true);
    TControle &tituloNome = Rotulo(cabecalho, QStringLiteral("qrlTituloNome"), QRectF(150, 70, 600, 14),
                                   QStringLiteral("Nome"), 8, true);
    // The width of 600 given to the rules and long texts is a starting value; antesImprimir
    // stretches them to the usable width.
    TControle &linhaCabecalho = cabecalho.Linha(QStringLiteral("qrsCabecalho"), QRectF(0, 88, 600, 0));

    TBanda &detalhe = relatorio.Detalhe(16);
    TControle &ni = Rotulo(detalhe, QStringLiteral("qrlCpf"), QRectF(0, 1, 140, 14), QString());
    // A name of 150 characters wraps across the page's width.
    TControle &nome = TextoLongo(detalhe, QStringLiteral("qrlNome"), QRectF(150, 1, 600, 14));
    relatorio.DefineLinhas(static_cast<int>(m_linhas.size()), [this, &ni, &nome](int linha) {
        const QString &texto = m_linhas.at(linha);
        // The first separator splits the line, so "111;A;B" gives the number "111" and the name
        // "A;B".
        const qsizetype separador = texto.indexOf(u';');
        ni.texto = texto.left(separador);
        nome.texto = texto.mid(separador + 1);
    });

    TBanda &rodape = relatorio.RodapePagina(20);
    TControle &linhaRodape = rodape.Linha(QStringLiteral("qrsRodape"), QRectF(0, 2, 600, 0));
    Rotulo(rodape, QStringLiteral("qrlData"), QRectF(0, 4, 200, 14),
           QStringLiteral("Data: ") + Data(Relogio::hoje()));
    TControle &versao = Rotulo(rodape, QStringLiteral("qrlVersao"), QRectF(300, 4, 120, 14), QString(), 8,
                               false, Qt::AlignHCenter | Qt::AlignVCenter);
    TControle &pagina = NumeroPaginaRodape(rodape, QRectF(440, 4, 160, 14));

    // Laid out on the paper the printer gives, known only when the pages
    // are made.
    relatorio.antesImprimir =
        [this, largos = std::vector<TControle *>{&aviso, &tituloNome, &nome, &linhaCabecalho, &linhaRodape},
         &versao, &pagina] {
            const double w = Relatorio().LarguraUtil();
            // Setting the right edge keeps the left one, so the controls grow in width and do not
            // move.
            for (TControle *controle : largos)
                controle->area.setRight(w);
            // Half of the control's width of 120 is taken off to centre it: with w = 1000 it runs
            // from 440 to 560.
            versao.area.moveLeft(w / 2 - 60);
            // The page number is 160 wide, so it ends exactly at the right edge: with w = 1000 it
            // runs from 840 to 1000.
            pagina.area.moveLeft(w - 160);
        };
}

void ImprimeComprovantesNaoImpressos(const QString &niDeclarante, bool visualizar, int)
{
    // The file is read when the builder runs the constructor, so the list shows what the file
    // holds at that moment.
    ExecutaRelatorio(
        instancia,
        [&] {
            return std::make_unique<TFoRelComprRendNaoImp>(niDeclarante, ArquivoComprovantesNaoImpressos());
        },
        visualizar);
}
