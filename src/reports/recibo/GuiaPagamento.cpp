/*
 * Turns a declaration extract and its fine notice into a printed payment slip, in two stages
 * joined by one array of seventeen texts. ArgumentosDarf fills the array, and DarfPreto lays the
 * texts out on a single A4 page by index and sends it to the printer. The array's order is
 * therefore a contract between ArgumentosDarf, the box table and DarfPreto, and moving a text
 * means changing all three. Callers get the printing object from CriaGuiaPagamento, which consults
 * a replaceable maker held for the whole process.
 */
#include "reports/recibo/GuiaPagamento.h"

#include "reports/FormatosRelatorio.h"
#include "reports/recibo/ExtratoRecibo.h"
#include "reports/recibo/NotificacaoRecibo.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/ProtocoloRelatorio.h"
#include "shell/impressao/relatorio/Banda.h"
#include "shell/impressao/relatorio/Figuras.h"
#include "shell/impressao/relatorio/RelatorioBandas.h"

#include <QPrinter>

using namespace FormatosRelatorio;

namespace {
// Returned by reference so that DefineFabricaGuia and CriaGuiaPagamento share one maker. It is
// created empty on the first call.
TFabricaGuia &Fabrica()
{
    static TFabricaGuia fabrica;
    return fabrica;
}

// The slip's boxes: caption and the argument shown in it (from 0).
struct TCasa
{
    const char *legenda;
    int argumento;
};

// Argument 1 has no box of its own because DarfPreto joins it to the name in box 01, so from box
// 02 on the index equals the box number. DarfPreto draws entry 0 by itself and loops over entries
// 1 to 9, so the table must keep ten entries in box order.
const TCasa Casas[] = {
    {"01 NOME / TELEFONE", 0},    {"02 PERÍODO DE APURAÇÃO", 2},  {"03 NÚMERO DO CPF OU CNPJ", 3},
    {"04 CÓDIGO DA RECEITA", 4},  {"05 NÚMERO DE REFERÊNCIA", 5}, {"06 DATA DE VENCIMENTO", 6},
    {"07 VALOR DO PRINCIPAL", 7}, {"08 VALOR DA MULTA", 8},       {"09 VALOR DOS JUROS E/OU ENCARGOS", 9},
    {"10 VALOR TOTAL", 10},
};
} // namespace

TArgumentosDarf ArgumentosDarf(const TExtratoDeclaracao &extrato, const TNotificacao &notificacao)
{
    // Type 8 is the incorrect-information fine, which has its own revenue code; the other types
    // share the late-delivery one.
    const bool incorreta = notificacao.tipo == u'8';
    const QString valores =
        QStringLiteral("Os valores constantes nos campos 07, 08, 09 e 10  estão expressos em Real.");
    // Texts 7 and 10 are the same amount because the fine and interest boxes, 8 and 9, are fixed
    // at zero, so the total equals the principal. The due date appears twice, at 6 for its box and
    // at 13 for the "Pagável até" line. Text 16 is the number of copies.
    return {extrato.nome,
            QStringLiteral(" "),
            notificacao.dataPeriodo,
            extrato.niFormatado,
            incorreta ? QStringLiteral("0381") : QStringLiteral("2170"),
            QStringLiteral(" "),
            notificacao.vencimento,
            notificacao.valorPagar,
            QStringLiteral("0,00"),
            QStringLiteral("0,00"),
            notificacao.valorPagar,
            QStringLiteral("Zelm 2016"),
            incorreta ? valores + u' ' : valores,
            notificacao.vencimento,
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("1")};
}

int32_t TGuiaPagamentoPropria::DarfPreto(const TArgumentosDarf &argumentos)
{
    TRelatorioBandas guia(QStringLiteral("FoGuiaDarf"));
    guia.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Portrait);
    guia.DefineTituloArquivo(QStringLiteral("DARF ") + argumentos[3]);
    const double w = guia.LarguraUtil();
    TBanda &banda = guia.Detalhe(420);
    // The page splits into a left column of 55% for title, name and notes, and a right column for
    // boxes 02 to 10; a usable width of 700 gives 385 and 315.
    const double meio = w * 0.55;
    const auto moldura = [&banda](const QString &nome, const QRectF &area) {
        banda.Adiciona(TControle::TTipo::Retangulo, nome, area).caneta = QPen(Qt::black, 1);
    };
    moldura(QStringLiteral("qrsTitulo"), QRectF(0, 0, meio, 90));
    Rotulo(banda, QStringLiteral("qrlMinisterio"), QRectF(8, 6, meio - 16, 16),
           QStringLiteral("MINISTÉRIO DA ORVANDA"), 9, true);
    Rotulo(banda, QStringLiteral("qrlSecretaria"), QRectF(8, 22, meio - 16, 16),
           QStringLiteral("SECRETARIA DA VARNELIA DO BRASIL"), 9, true);
    Rotulo(banda, QStringLiteral("qrlDarf"), QRectF(8, 40, meio - 16, 18),
           QStringLiteral("Documento de Arrecadação de Receitas Federais"), 10, true);
    Rotulo(banda, QStringLiteral("qrlDarfSigla"), QRectF(8, 60, meio - 16, 22), QStringLiteral("DARF"), 14,
           true);
    moldura(QStringLiteral("qrsNome"), QRectF(0, 90, meio, 60));
    Rotulo(banda, QStringLiteral("qrlCasa01"), QRectF(6, 94, meio - 12, 12),
           QString::fromUtf8(Casas[0].legenda), 7, true);
    TControle &nome =
        banda.Adiciona(TControle::TTipo::Memo, QStringLiteral("qrmNome"), QRectF(6, 108, meio - 12, 38));
    nome.fonte = FonteArial(9);
    // The blank that ArgumentosDarf passes as text 1 adds nothing here; a filled one follows the
    // name after a space.
    nome.texto = argumentos[0] + (argumentos[1].trimmed().isEmpty() ? QString() : u' ' + argumentos[1]);
    moldura(QStringLiteral("qrsInformacoes"), QRectF(0, 150, meio, 120));
    Rotulo(banda, QStringLiteral("qrlReferencia"), QRectF(6, 156, meio - 12, 16), argumentos[11], 10, true);
    TControle &aviso =
        banda.Adiciona(TControle::TTipo::Memo, QStringLiteral("qrmAviso"), QRectF(6, 176, meio - 12, 50));
    aviso.fonte = FonteArial(8);
    aviso.texto = argumentos[12];
    Rotulo(banda, QStringLiteral("qrlValidade"), QRectF(6, 240, meio - 12, 16),
           QStringLiteral("Pagável até ") + argumentos[13], 9, true);

    const double altura = 27;
    // Starts at 1 because box 01 is already drawn on the left. Box 02 sits at height 0 and box 10
    // at 8 * 27 = 216, ending at 243, which is why the authentication caption below starts at 9 *
    // 27 + 4 = 247.
    for (int i = 1; i < 10; ++i) {
        const double y = (i - 1) * altura;
        moldura(QStringLiteral("qrsCasa%1").arg(i + 1), QRectF(meio, y, w - meio, altura));
        Rotulo(banda, QStringLiteral("qrlCasa%1").arg(i + 1, 2, 10, QLatin1Char('0')),
               QRectF(meio + 4, y + 1, w - meio - 8, 11), QString::fromUtf8(Casas[i].legenda), 7, true);
        Rotulo(banda, QStringLiteral("qrlValor%1").arg(i + 1, 2, 10, QLatin1Char('0')),
               QRectF(meio + 4, y + 12, w - meio - 8, 14),
               argumentos[static_cast<size_t>(Casas[i].argumento)], 9, false,
               Qt::AlignRight | Qt::AlignVCenter);
    }
    Rotulo(banda, QStringLiteral("qrlAutenticacao"), QRectF(meio + 4, 9 * altura + 4, w - meio - 8, 14),
           QStringLiteral("AUTENTICAÇÃO BANCÁRIA (Somente nas 1ª e 2ª vias)"), 7, true);
    // Replaces the 420 given when the band was created. The lowest frame on the left ends at 150 +
    // 120 = 270, so contents added below 300 need this raised too.
    banda.altura = 300;

    QPrinter impressora(QPrinter::HighResolution);
    AjustaPapelRelatorio(impressora);
    // Set after AjustaPapelRelatorio so that A4, the size the layout was defined for, is the last
    // size requested.
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setDocName(QStringLiteral("DARF Zelm 2016"));
    // A text that is not a number converts to 0, and the lower limit of 1 still gives one copy.
    impressora.setCopyCount(std::max(1, argumentos[16].toInt()));
    return ImprimeComMensagens(impressora, guia.TituloArquivo(),
                               [&guia](QPrinter &destino) { return guia.Imprime(destino); })
               ? 1
               : 0;
}

std::unique_ptr<IGuiaPagamento> CriaGuiaPagamento()
{
    if (Fabrica())
        return Fabrica()();
    return std::make_unique<TGuiaPagamentoPropria>();
}

void DefineFabricaGuia(TFabricaGuia fabrica)
{
    Fabrica() = std::move(fabrica);
}
