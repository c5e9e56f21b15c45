/*
 * Lays out, words and fills two optional pages of the delivery receipt, a penalty notice and a
 * summons, and prints the payment slip. Each page is a band whose Cria method stacks empty named
 * controls from top to bottom and adds up the height. The Preenche methods and DefineTextosPorTipo
 * later find those controls by name and write into them. The letterhead, the taxpayer frame and
 * the row of six cells are shared, so both bands use the same names for them. The values come from
 * m_extrato, m_recibo and m_notificacao, which must be loaded before the filling starts.
 */
#include "domain/ambiente/EnderecoAutoridade.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "reports/FormatosRelatorio.h"
#include "reports/recibo/GuiaPagamento.h"
#include "reports/recibo/ParagrafosNotificacao.h"
#include "reports/recibo/RelatoRecibo.h"
#include "shell/impressao/relatorio/Banda.h"
#include "shell/impressao/relatorio/Figuras.h"

#include <QPainter>

using namespace FormatosRelatorio;

namespace {
// Height of one text row. The frames and the running top of both pages are built from it plus
// small gaps, so changing it moves whatever lies below the letterhead.
constexpr double Linha = 16;

// The authority's emblem on the notice and the summons.
QImage FiguraEmblema()
{
    QImage imagem(120, 120, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before drawing; the corners outside
    // the ring stay transparent.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 70, 40), 6));
    p.setBrush(QColor(235, 245, 235));
    // Inset by 6 because the 6-wide pen spreads 3 to each side: the ring covers 3 to 117 and stays
    // inside the 120 pixels.
    p.drawEllipse(QRectF(6, 6, 108, 108));
    p.setPen(QPen(QColor(0, 70, 40), 4));
    p.drawLine(QPointF(60, 22), QPointF(60, 98));
    p.drawLine(QPointF(26, 60), QPointF(94, 60));
    p.drawEllipse(QRectF(40, 40, 40, 40));
    // The painter has to let go of the image before it is returned.
    p.end();
    return imagem;
}

// Writes text and visibility together, so a control hidden for one declaration shows again when a
// later call leaves visivel at its default. The name must be one added to this band, since the
// pointer is used directly.
void Texto(TBanda &banda, const QString &nome, const QString &texto, bool visivel = true)
{
    TControle *controle = banda.Controle(nome);
    controle->texto = texto;
    controle->visivel = visivel;
}

void Moldura(TBanda &banda, const QString &nome, const QRectF &area)
{
    banda.Adiciona(TControle::TTipo::Retangulo, nome, area).caneta = QPen(Qt::black, 1);
}

// Emblem, the two authority lines and the title; answers the next top.
double Timbre(TBanda &banda, double w)
{
    TControle &emblema =
        banda.Adiciona(TControle::TTipo::Imagem, QStringLiteral("qriEmblema"), QRectF(0, 0, 54, 54));
    emblema.imagem = FiguraEmblema();
    Rotulo(banda, QStringLiteral("qrlOrvanda"), QRectF(64, 2, w - 64, 15),
           QStringLiteral("Ministério da Orvanda"), 9, true);
    Rotulo(banda, QStringLiteral("qrlVarnelia"), QRectF(64, 17, w - 64, 15),
           QStringLiteral("Secretaria da Varnelia do Brasil"), 9, true);
    // Left empty because the notice and the summons have different titles, which PreencheComum
    // writes.
    Rotulo(banda, QStringLiteral("qrlTituloSecao"), QRectF(64, 34, w - 64, 20), QString(), 12, true);
    // The emblem and the title both end at 54; 8 more leave a gap before the first frame.
    return 62;
}

// The taxpayer's frame: title, name on one or two lines, number.
double Contribuinte(TBanda &banda, double w, double y, const QString &titulo)
{
    // The block takes 60 units: a 36-high frame for name and number, a 20-high one for the rest of
    // the name and a gap of 4. Starting at 62, it answers 122.
    Moldura(banda, QStringLiteral("qrsContribuinte"), QRectF(0, y, w, 2 * Linha + 4));
    Rotulo(banda, QStringLiteral("qrlContribuinte"), QRectF(4, y + 1, w * 0.7, 14), titulo, 7, true);
    Rotulo(banda, QStringLiteral("qrlNome"), QRectF(4, y + 16, w * 0.7 - 8, Linha), QString());
    Rotulo(banda, QStringLiteral("qrlInscricao"), QRectF(w * 0.7 + 4, y + 1, w * 0.3 - 8, 14),
           QStringLiteral("INSCRIÇÃO NO CPF/CNPJ"), 7, true);
    Rotulo(banda, QStringLiteral("qrlNi"), QRectF(w * 0.7 + 4, y + 16, w * 0.3 - 8, Linha), QString());
    y += 2 * Linha + 4;
    // This frame has a name of its own because PreencheComum hides it together with its label when
    // the name fits on the first line.
    Moldura(banda, QStringLiteral("qrsNome2"), QRectF(0, y, w, Linha + 4));
    Rotulo(banda, QStringLiteral("qrlNome2"), QRectF(4, y + 2, w - 8, Linha), QString());
    return y + Linha + 8;
}

// In the order of the value lists handed to PreencheComum. The last title is empty here because
// Celulas takes it from its caller: a notice number or a summons number.
const QStringList TitulosCelulas = {QStringLiteral("EXERC."),          QStringLiteral("ANO-CAL."),
                                    QStringLiteral("LOCAL/MUNICÍPIO"), QStringLiteral("DATA/HORA/ENTREGA"),
                                    QStringLiteral("Nº DO RECIBO"),    QString()};

// Adds six framed cells side by side, each with its title and an empty value named qrlCelula1 to
// qrlCelula6, and answers the next top: 36 for the frame and 6 of gap.
double Celulas(TBanda &banda, double w, double y, const QString &ultima)
{
    // Shares of the width that add up to 1.00 (0.34 for the first three, 0.66 for the rest), so
    // the last cell ends at the right edge.
    const double largura[] = {0.09, 0.10, 0.15, 0.22, 0.22, 0.22};
    double x = 0;
    for (int i = 0; i < 6; ++i) {
        const double l = largura[i] * w;
        Moldura(banda, QStringLiteral("qrsCelula%1").arg(i + 1), QRectF(x, y, l, 2 * Linha + 4));
        Rotulo(banda, QStringLiteral("qrlTituloCelula%1").arg(i + 1), QRectF(x + 3, y + 1, l - 6, 14),
               i == 5 ? ultima : TitulosCelulas[i], 7, true);
        Rotulo(banda, QStringLiteral("qrlCelula%1").arg(i + 1), QRectF(x + 3, y + 17, l - 6, Linha),
               QString(), 8, false, Qt::AlignCenter);
        x += l;
    }
    return y + 2 * Linha + 10;
}

// Rows of the penalty statement. The value is both the place on the page and the suffix of the
// control names, so Icd is row 4 and its figure is qrlDemonstrativo4. Linhas must stay last: it is
// the row count, 7, and sizes the legend arrays.
enum LinhaDemonstrativo { Evento, Prazo, Entrega, Meses, Icd, Regra, Multa, Linhas };

// In the order of the enum: a row added there needs its legend here at the same place.
// DefineTextosPorTipo starts from these and replaces some of them by penalty type.
const QString LegendasPadrao[Linhas] = {
    QStringLiteral("DATA DO EVENTO"),
    QStringLiteral("PRAZO FINAL DA ENTREGA"),
    QStringLiteral("DATA DA ENTREGA DA DECLARAÇÃO"),
    QStringLiteral("QUANTIDADE DE MESES/FRAÇÃO DE ATRASO"),
    QStringLiteral("IMPOSTO E CONTRIBUIÇÕES DECLARADOS - (ICd)"),
    QStringLiteral("MULTA (ICd x NM x 2% )"),
    QStringLiteral("MULTA POR ATRASO NA ENTREGA DA DECLARAÇÃO A PAGAR"),
};
const QString TituloPadrao = QStringLiteral("DEMONSTRATIVO DE APURAÇÃO DA MULTA POR ATRASO NA ENTREGA "
                                            "(ressalvados os valores mín. e máx. fixados em lei)");
const QString CreditoPadrao = QStringLiteral("MULTA POR ATRASO NA ENTREGA DA DECLARAÇÃO");

// Kept in one place so that building and filling arrive at the same control name.
QString NomeLinha(int linha)
{
    return QString::number(linha);
}

// Fixed wording joined with line breaks, so an empty entry becomes a blank line between
// paragraphs. Nothing in it is taken from the declaration being printed.
const QStringList TextoIntimacao = {
    QStringLiteral("A  Zelm  apresentada referente ao ano-calendário de 2010  contém  uma  diferença   "
                   "significativa  na   quantidade de beneficiários informados em relação à Zelm apresentada "
                   "relativa ao ano-calendário de 2009."),
    QStringLiteral(
        "Fica o contribuinte intimado a justificar as diferenças apontadas na presente Intimação, e, "
        "sendo o caso,  apresentar Zelm Retificadora."),
    QStringLiteral(
        "Caso sejam verificadas outras divergências entre  as  informações corretas e as constantes da "
        "Zelm original apresentada para o período, deve ser apresentada  declaração  retificadora  no "
        "prazo abaixo estabelecido."),
    QString(),
    QStringLiteral("Base Legal: "),
    QStringLiteral(
        "Art. 23, caput, III e § 2º, III, do Decreto nº 70.235, de 6 de março de 1972, com a redação "
        "dada pelo art. 113 da Lei nº 11.196, de 21 de novembro de 2005."),
    QStringLiteral("Art. 7º, caput, da Lei nº 10.426, de 24 de abril de 2002, com redação dada pela Lei nº "
                   "11.051, de 29 de dezembro de 2004."),
    QStringLiteral("Art. 4º, inciso II, § 3º, art. 6º, inciso II, da Portaria  QVH nº 259, de 13 de março de "
                   "2006."),
    QStringLiteral("Art. 2º, § 1º da Instrução Normativa QVH nº 197, de 10 de setembro de 2002."),
    QString(),
    QStringLiteral("Para justificar, acesse o endereço:"),
    EnderecoAutoridade + QStringLiteral(" - Serviços/Extratos - Processamento Declarações/Zelm."),
    QString(),
};
} // namespace

// Builds the notice with y as the running top, so the order of the calls is the order on the page.
// The tops are 62 after the letterhead, 122 after the taxpayer, 164 after the cells, 332 at the
// credit frame and 392 below it, and the height ends at 504. Figures, title and context wait for
// PreencheNotificacao and DefineTextosPorTipo.
void TFoRelatoRecibo::CriaNotificacao(TBanda &banda)
{
    const double w = Relatorio().LarguraUtil();
    // Built switched off: creating the layout does not by itself put the notice into a receipt.
    banda.habilitada = false;
    banda.forcaNovaPagina = true;
    banda.recolheOcultos = true;
    double y = Timbre(banda, w);
    y = Contribuinte(banda, w, y, QStringLiteral("IDENTIFICAÇÃO DO CONTRIBUINTE"));
    y = Celulas(banda, w, y, QStringLiteral("Nº NOTIFICAÇÃO"));
    TControle &titulo = banda.Adiciona(TControle::TTipo::Memo, QStringLiteral("qrmTituloDemonstrativo"),
                                       QRectF(0, y, w, 2 * Linha));
    titulo.fonte = FonteArial(8, true);
    y += 2 * Linha + 2;
    // The frame, legend and figure of a row share the suffix from NomeLinha, which is how the
    // filling code reaches them again.
    for (int linha = 0; linha < Linhas; ++linha, y += Linha + 2) {
        Moldura(banda, QStringLiteral("qrsDemonstrativo") + NomeLinha(linha), QRectF(0, y, w, Linha + 2));
        Rotulo(banda, QStringLiteral("qrlLegenda") + NomeLinha(linha), QRectF(4, y + 1, w * 0.65, Linha),
               LegendasPadrao[linha]);
        Rotulo(banda, QStringLiteral("qrlDemonstrativo") + NomeLinha(linha),
               QRectF(w * 0.65, y + 1, w * 0.35 - 6, Linha), QString(), 8, false,
               Qt::AlignRight | Qt::AlignVCenter);
    }
    y += 8;
    // 54 high, to hold the title at 1, the credit line at 17 and the revenue code from 33 to 49.
    Moldura(banda, QStringLiteral("qrsCredito"), QRectF(0, y, w, 3 * Linha + 6));
    Rotulo(banda, QStringLiteral("qrlCreditoTitulo"), QRectF(4, y + 1, w * 0.65, 14),
           QStringLiteral("CRÉDITO TRIBUTÁRIO APURADO"), 7, true);
    Rotulo(banda, QStringLiteral("qrlValorEmReais"), QRectF(w * 0.65, y + 1, w * 0.35 - 6, 14),
           QStringLiteral("VALOR EM REAIS"), 7, true, Qt::AlignRight | Qt::AlignVCenter);
    Rotulo(banda, QStringLiteral("qrlCredito"), QRectF(4, y + 17, w * 0.65, Linha), CreditoPadrao);
    Rotulo(banda, QStringLiteral("qrlCreditoValor"), QRectF(w * 0.65, y + 17, w * 0.35 - 6, Linha), QString(),
           8, false, Qt::AlignRight | Qt::AlignVCenter);
    Rotulo(banda, QStringLiteral("qrlCodigoReceita"), QRectF(4, y + 17 + Linha, w * 0.65, Linha), QString());
    y += 3 * Linha + 12;
    Rotulo(banda, QStringLiteral("qrlContexto"), QRectF(0, y, w, 14), QStringLiteral("CONTEXTO"), 7, true);
    y += 16;
    TControle &contexto =
        banda.Adiciona(TControle::TTipo::Memo, QStringLiteral("qrmContexto"), QRectF(0, y, w, Linha));
    contexto.fonte = FonteArial(8);
    // The paragraphs depend on the penalty type, so the memo starts one row high and may grow with
    // its text.
    contexto.cresce = true;
    y += Linha + 10;
    Rotulo(banda, QStringLiteral("qrlDelegado"), QRectF(0, y, w, 14),
           QStringLiteral("DELEGADO DA VARNELIA DO BRASIL"), 7, true);
    y += 16;
    // The order fixes the numbering: qrlAutoridade1 is the name, 2 the post and 3 the
    // registration, as PreencheNotificacao expects.
    const QStringList titulos = {QStringLiteral("Nome:"), QStringLiteral("Cargo:"),
                                 QStringLiteral("Matrícula:")};
    for (int i = 0; i < titulos.size(); ++i, y += Linha) {
        Rotulo(banda, QStringLiteral("qrlTituloAutoridade%1").arg(i + 1), QRectF(0, y, 70, Linha), titulos[i],
               8, true);
        Rotulo(banda, QStringLiteral("qrlAutoridade%1").arg(i + 1), QRectF(70, y, w - 70, Linha), QString());
    }
    banda.altura = y + 6;
}

// Builds the summons from the same shared blocks as the notice, followed by its numbered sections.
// PreencheIntimacao later writes the figures, the cells and the auditor; the two long texts are
// fixed and are set here. With the facts memo at its starting size, the height comes to 394.
void TFoRelatoRecibo::CriaIntimacao(TBanda &banda)
{
    const double w = Relatorio().LarguraUtil();
    banda.habilitada = false;
    banda.forcaNovaPagina = true;
    banda.recolheOcultos = true;
    double y = Timbre(banda, w);
    y = Contribuinte(banda, w, y, QStringLiteral("1 - IDENTIFICAÇÃO DO CONTRIBUINTE"));
    Rotulo(banda, QStringLiteral("qrlLavratura"), QRectF(0, y, w, 14), QStringLiteral("2 - LAVRATURA"), 7,
           true);
    // Moved down 16 to leave room for the heading of section 2: the cells start at 138 and the
    // next top is 180.
    y = Celulas(banda, w, y + 16, QStringLiteral("Nº INTIMAÇÃO"));
    Rotulo(banda, QStringLiteral("qrlDados"), QRectF(0, y, w, 14), QStringLiteral("3 - Dados da Zelm"), 7,
           true);
    y += 16;
    const QStringList anos = {QStringLiteral("Quant. de beneficiários informados no ano-calendário 2009"),
                              QStringLiteral("Quant. de beneficiários informados no ano-calendário 2010")};
    // Number 1 is the count for 2009 and number 2 the one for 2010; PreencheIntimacao writes the
    // earlier and the later quantity in that order.
    for (int i = 0; i < 2; ++i, y += Linha + 2) {
        Moldura(banda, QStringLiteral("qrsQuantidade%1").arg(i + 1), QRectF(0, y, w, Linha + 2));
        Rotulo(banda, QStringLiteral("qrlTituloQuantidade%1").arg(i + 1), QRectF(4, y + 1, w * 0.7, Linha),
               anos[i]);
        Rotulo(banda, QStringLiteral("qrlQuantidade%1").arg(i + 1),
               QRectF(w * 0.7, y + 1, w * 0.3 - 6, Linha), QString(), 8, false,
               Qt::AlignRight | Qt::AlignVCenter);
    }
    y += 8;
    Rotulo(banda, QStringLiteral("qrlFatos"), QRectF(0, y, w, 14),
           QStringLiteral("4 - DESCRIÇÃO DOS FATOS E ENQUADRAMENTO LEGAL"), 7, true);
    y += 16;
    TControle &fatos =
        banda.Adiciona(TControle::TTipo::Memo, QStringLiteral("qrmFatos"), QRectF(0, y, w, Linha));
    fatos.fonte = FonteArial(8);
    fatos.cresce = true;
    fatos.texto = TextoIntimacao.join(u'\n');
    y += Linha + 10;
    Rotulo(banda, QStringLiteral("qrlTituloIntimacao"), QRectF(0, y, w, 14), QStringLiteral("5 - INTIMAÇÃO"),
           7, true);
    y += 16;
    TControle &intimado =
        banda.Adiciona(TControle::TTipo::Memo, QStringLiteral("qrmIntimacao"), QRectF(0, y, w, 2 * Linha));
    intimado.fonte = FonteArial(8);
    intimado.texto = QStringLiteral(
        "Fica o sujeito passivo acima identificado INTIMADO a sanar e/ou justificar a(s) irregularidade(s) "
        "apontada(s) no item 4, no prazo de 10 dias contados da ciência desta Intimação.");
    y += 2 * Linha + 10;
    Rotulo(banda, QStringLiteral("qrlAuditor"), QRectF(0, y, w, 14),
           QStringLiteral("6 - AUDITOR-FISCAL DA VARNELIA DO BRASIL"), 7, true);
    y += 16;
    Rotulo(banda, QStringLiteral("qrlTituloAuditorNome"), QRectF(0, y, 70, Linha), QStringLiteral("Nome:"), 8,
           true);
    Rotulo(banda, QStringLiteral("qrlAuditorNome"), QRectF(70, y, w - 70, Linha), QString());
    y += Linha;
    Rotulo(banda, QStringLiteral("qrlTituloMatricula"), QRectF(0, y, 70, Linha), QStringLiteral("Matrícula:"),
           8, true);
    Rotulo(banda, QStringLiteral("qrlMatricula"), QRectF(70, y, w - 70, Linha), QString());
    banda.altura = y + Linha + 6;
}

namespace {
// Fills the controls that the notice and the summons have under the same names. The entries of
// celulas must follow the order of the cell titles, with the document's own number last.
void PreencheComum(TBanda &banda, const TExtratoDeclaracao &e, const QString &titulo,
                   const QStringList &celulas)
{
    Texto(banda, QStringLiteral("qrlTituloSecao"), titulo);
    Texto(banda, QStringLiteral("qrlNome"), e.nome.left(70));
    // A name of 85 characters puts 70 on the first line and 15 on the second. The second takes at
    // most 160, so text past character 230 does not print. With nothing left over, both the label
    // and its frame are hidden.
    const QString resto = e.nome.mid(70, 160);
    Texto(banda, QStringLiteral("qrlNome2"), resto, !resto.isEmpty());
    banda.Controle(QStringLiteral("qrsNome2"))->visivel = !resto.isEmpty();
    Texto(banda, QStringLiteral("qrlNi"), e.niFormatado);
    for (int i = 0; i < 6; ++i)
        Texto(banda, QStringLiteral("qrlCelula%1").arg(i + 1), celulas.value(i));
}

// The empty test is needed because all_of answers true for an empty text. A blank or non-numeric
// year then leaves the exercise cell blank.
bool SoDigitos(const QString &texto)
{
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}
} // namespace

// Writes the figures; the legends beside them come from DefineTextosPorTipo. Both choose by the
// same tipo and must agree on what each row means.
void TFoRelatoRecibo::PreencheNotificacao()
{
    const TExtratoDeclaracao &e = m_extrato;
    const TNotificacao &n = m_notificacao;
    TBanda &banda = *m_autoInfracao;
    const QString entrega = m_recibo.TextoData() + QStringLiteral(" - ") + m_recibo.TextoHora();
    // A special declaration shows its own calendar year as the exercise, the others their
    // reference year.
    const QString exercicio =
        SoDigitos(e.anoCalendario) ? (e.Especial() ? e.anoCalendario : e.anoReferencia) : QString();
    PreencheComum(banda, e, QStringLiteral("NOTIFICAÇÃO DE LANÇAMENTO- Zelm 2016"),
                  {exercicio, e.anoCalendario, n.local, entrega, e.numeroRecibo, n.numeroNotificacao});
    // Type 8 is the incorrect declaration. It reuses the rows made for a late one: the months row
    // holds a difference of quantities and the tax row a number of groups.
    const bool incorreta = n.tipo == u'8';
    const auto valor = [&banda](int linha, const QString &texto, bool visivel = true) {
        Texto(banda, QStringLiteral("qrlDemonstrativo") + NomeLinha(linha), texto, visivel);
    };
    valor(Evento, e.dataEvento);
    // For type 8 the deadline is hidden here, while DefineTextosPorTipo empties its legend.
    valor(Prazo, n.prazo, !incorreta);
    valor(Entrega, m_recibo.TextoData());
    valor(Meses, incorreta ? n.DiferencaQuantidades() : n.meses);
    // For type 8 this is a count, so it goes without the currency sign that the tax amount gets.
    valor(Icd, incorreta ? n.gruposIncorretos : QStringLiteral("R$ ") + Valor(n.icd));
    valor(Regra, n.regraMulta);
    valor(Multa, QStringLiteral("R$ ") + Valor(n.multa));
    Texto(banda, QStringLiteral("qrlCreditoValor"), QStringLiteral("R$ ") + Valor(n.multa));
    Texto(banda, QStringLiteral("qrlCodigoReceita"),
          incorreta ? QStringLiteral("Código da receita: 0381") : QStringLiteral("Código da receita: 2170"));
    Texto(banda, QStringLiteral("qrlAutoridade1"), n.auditor);
    Texto(banda, QStringLiteral("qrlAutoridade2"),
          n.auditorFiscal ? QStringLiteral("AUDITOR-FISCAL DA VARNELIA DO BRASIL")
                          : QStringLiteral("ANALISTA-TRIBUTÁRIO DA VARNELIA DO BRASIL"));
    Texto(banda, QStringLiteral("qrlAutoridade3"), n.matricula);
}

void TFoRelatoRecibo::PreencheIntimacao()
{
    const TExtratoDeclaracao &e = m_extrato;
    const TNotificacao &n = m_notificacao;
    TBanda &banda = *m_intimacao;
    // The exercise is the year after the calendar year: 2010 gives 2011. The digit test comes
    // first because toInt answers 0 for other text, which would print as 1.
    const QString exercicio =
        SoDigitos(e.anoCalendario) ? QString::number(e.anoCalendario.toInt() + 1) : QString();
    PreencheComum(banda, e, QStringLiteral("INTIMAÇÃO - Zelm 2016"),
                  {exercicio, e.anoCalendario, n.local,
                   m_recibo.TextoData() + QStringLiteral(" - ") + m_recibo.TextoHora(), e.numeroRecibo,
                   n.numeroIntimacao});
    Texto(banda, QStringLiteral("qrlQuantidade1"), n.quantidadeAnterior);
    Texto(banda, QStringLiteral("qrlQuantidade2"), n.quantidadePosterior);
    Texto(banda, QStringLiteral("qrlAuditorNome"), n.auditor);
    Texto(banda, QStringLiteral("qrlMatricula"), n.matricula);
}

// Copies the defaults at each call and writes all the legends again, so wording left by another
// penalty type cannot remain. A type outside the branches, such as 4, keeps the defaults.
void TFoRelatoRecibo::DefineTextosPorTipo()
{
    TBanda &banda = *m_autoInfracao;
    QString legendas[Linhas];
    std::copy(std::begin(LegendasPadrao), std::end(LegendasPadrao), std::begin(legendas));
    QString titulo = TituloPadrao;
    QString credito = CreditoPadrao;
    const QChar tipo = m_notificacao.tipo;
    const QString icd = QStringLiteral("IMPOSTO E CONTRIBUIÇÕES DECLARADOS - (ICD)");
    // Types four apart share their wording: 1 and 5 show 50%, 2 and 6 show 75%, 3 and 7 no
    // reduction. For type 6, row 5 reads "MULTA (ICD x NM x 2% x 75%)" and row 4 takes the text in
    // icd.
    if (tipo == u'1' || tipo == u'5') {
        legendas[Regra] = QStringLiteral("MULTA (ICD x NM x 2% x 50%)");
        legendas[Icd] = icd;
    } else if (tipo == u'2' || tipo == u'6') {
        legendas[Regra] = QStringLiteral("MULTA (ICD x NM x 2% x 75%)");
        legendas[Icd] = icd;
    } else if (tipo == u'3' || tipo == u'7') {
        legendas[Regra] = QStringLiteral("MULTA (ICD x NM x 2%)");
        legendas[Icd] = icd;
    } else if (tipo == u'8') {
        // This penalty is counted by groups of wrong entries and not by months late, so the rows
        // keep their places but get other meanings, matching the figures chosen in
        // PreencheNotificacao.
        legendas[Prazo].clear();
        legendas[Entrega] = QStringLiteral("DATA DA ENTREGA DA DECLARAÇÃO RETIFICADORA");
        legendas[Meses] = QStringLiteral("QTDE. DE INFORMAÇÕES OMITIDAS NA ZELM ORIGINAL");
        legendas[Icd] = QStringLiteral("QTDE. DE GRUPOS DE 10 INFORMAÇÕES INCORRETAS (QG)");
        legendas[Regra] = QStringLiteral("MULTA (QG * R$ 20,00)");
        legendas[Multa] = QStringLiteral("MULTA POR APRESENTAR DECLARAÇÃO INCORRETA");
        // Copied after the legend is set, so the credit line and the penalty row read the same.
        credito = legendas[Multa];
        titulo = QStringLiteral("DEMONSTRATIVO DE APURAÇÃO DA MULTA POR APRESENTAR DECLARAÇÃO INCORRETA");
    }
    for (int linha = 0; linha < Linhas; ++linha)
        Texto(banda, QStringLiteral("qrlLegenda") + NomeLinha(linha), legendas[linha]);
    Texto(banda, QStringLiteral("qrmTituloDemonstrativo"), titulo);
    Texto(banda, QStringLiteral("qrlCredito"), credito);
    // The amount is formatted as in the penalty row, so the paragraphs and the table show the same
    // figure.
    Texto(banda, QStringLiteral("qrmContexto"),
          ParagrafosNotificacao(tipo, QStringLiteral("R$ ") + Valor(m_notificacao.multa),
                                m_extrato.anoCalendario)
              .join(u'\n'));
}

// Only the answer 1 counts as printed. Another answer is shown to the user and not passed on, so
// the caller cannot tell the two cases apart.
void TFoRelatoRecibo::ImprimeGuia()
{
    const std::unique_ptr<IGuiaPagamento> guia = CriaGuiaPagamento();
    if (guia->DarfPreto(ArgumentosDarf(m_extrato, m_notificacao)) != 1)
        MostraMensagem(QStringLiteral("Erro ao tentar imprimir o DARF."), TErro::Erro, TErro::BotoesOk, 0);
}
