/*
 * Prints delivery receipts for a list of declaration files: the extract, then, if a receipt file
 * exists and is accepted, the reception data, a second page, pending items, notice and summons.
 * ImprimeRecibos builds one form and runs ImprimePassagem per name, which loads m_extrato,
 * m_recibo and m_notificacao, fills the bands and calls Imprime. Bands are created once and
 * refilled for each file, so whatever one pass changes must be set again by the next. Each file is
 * laid out twice, to count pages and to print, and the print callbacks share progress fields that
 * the report's antesImprimir resets.
 */
#include "reports/recibo/RelatoRecibo.h"

#include "delivery/Envelope.h"
#include "domain/ambiente/ArquivoTexto.h"
#include "domain/ambiente/EnderecoAutoridade.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "reports/FormatosRelatorio.h"
#include "reports/recibo/VerificadorRecibo.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/relatorio/Banda.h"
#include "shell/impressao/relatorio/Figuras.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <algorithm>

using namespace FormatosRelatorio;

namespace {
// Height of one text row. The item rows, the fund rows and the responsible person's rows are all
// spaced by it, and DesceLinhasResponsavel recomputes positions from it, so a change here moves
// them together.
constexpr double Linha = 15;
// The responsible person's rows, from the top of the summary band.
constexpr double TopoResponsavel = 26;
// Characters of a responsible person's name that one line beside the
// reception box holds at 8 pt whatever the letters; a longer name takes two
// lines and the rows below it move down.
constexpr qsizetype NomeResponsavelEmUmaLinha = 50;
constexpr uint16_t MensagemCorrompido = 4;
// Shown for two refusals: a digest that differs and a receipt of another declarant.
constexpr uint16_t MensagemNaoCorresponde = 5;
constexpr uint16_t MensagemBiblioteca = 6;

// Indexed by the printed item number, hence the null entry at 0. CriaBandas lays out items 1 to 34
// as consecutive runs, so inserting a caption shifts the ones after it and also affects EhContagem
// and the start numbers given to CriaItens.
const char *const Legendas[TExtratoDeclaracao::Itens] = {
    nullptr,
    "01. Beneficiários PF  ",
    "02. Beneficiários PJ  ",
    "03. Rendimentos tributáveis  ",
    "04. Previdência oficial",
    "05. Previdência privada/FAPI",
    "06. Dependentes",
    "07. Pensão alimentícia",
    "08. Imposto retido",
    "09. Rendimentos isentos e não tributáveis",
    "10. Despesas com ação judicial",
    "11. Ano-calendário",
    "12. Anos anteriores",
    "13. Rendimentos tributáveis  ",
    "14. Previdencia oficial",
    "15. Previdência privada/FAPI",
    "16. Dependentes",
    "17. Pensão alimentícia",
    "18. IRRF",
    "19. Depósito judicial",
    "20. Titulares",
    "21. Dependentes",
    "22. Valores pagos por titulares",
    "23. Valores pagos por dependentes",
    "24. Rendimentos pagos",
    "25. Imposto retido",
    "26. Beneficiários PF",
    "27. Beneficiários PJ",
    "28. Rendimentos tributáveis",
    "29. Imposto retido",
    "30. Ano-calendário",
    "31. Anos anteriores",
    "32. Rendimentos tributáveis",
    "33. IRRF",
    "34. Depósito judicial",
};

// Tells counts of people or funds from amounts of money. It decides two things that must agree:
// CriaItens leaves out the "R$" label for a count, and PreencheExtrato reads it from contagens
// instead of valores.
bool EhContagem(int item)
{
    return item == 1 || item == 2 || item == 20 || item == 21 || item == 26 || item == 27;
}

// Two-digit suffix of an item's control names, 7 giving "07". PreencheExtrato turns the suffix
// back into the number, so both sides depend on this form.
QString NomeItem(int item)
{
    return QStringLiteral("%1").arg(item, 2, 10, QLatin1Char('0'));
}

// Sets text and visibility together, so a control hidden for one file shows again for the next
// unless the caller passes false. The name must exist in that band, as the pointer is used without
// a test.
void Texto(TBanda &banda, const QString &nome, const QString &texto, bool visivel = true)
{
    TControle *controle = banda.Controle(nome);
    controle->texto = texto;
    controle->visivel = visivel;
}

TControle &Memo(TBanda &banda, const QString &nome, const QRectF &area, double pontos = 8,
                bool negrito = false)
{
    TControle &memo = banda.Adiciona(TControle::TTipo::Memo, nome, area);
    memo.fonte = FonteArial(pontos, negrito);
    return memo;
}

// A file of that name whatever the case of its letters; the name itself
// when none is found.
QString SemCaixa(const QString &caminho)
{
    // The exact name wins, so the folder is listed only when that name is absent. On a file system
    // that ignores case this test already succeeds.
    if (QFileInfo::exists(caminho))
        return caminho;
    // Compares only the file name, within the same folder; the case of the folder part is not
    // searched. The first match is returned with the spelling it has on disk.
    const QFileInfo info(caminho);
    const QDir pasta = info.absoluteDir();
    for (const QString &nome : pasta.entryList(QDir::Files))
        if (nome.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return pasta.filePath(nome);
    return caminho;
}

// Position matters: CriaSegundaPagina indents the entries from index 3 on, as sub-items of the
// line at index 2.
const QStringList Instrucoes = {
    QStringLiteral("- retificar esta declaração;"),
    QStringLiteral(
        "- realizar serviços disponíveis na página da Secretaria da Varnelia do Brasil na internet, "
        "tais como:"),
    QStringLiteral("- Declaração Zelm - Extrado do processamento:"),
    QStringLiteral("- informação da situação do processamento;"),
    QStringLiteral("- consultar críticas informativas;"),
    QStringLiteral("- incidência no batimento Zelm x Darf;"),
    QStringLiteral("- incidência no batimento MOXAL x Zelm."),
};

// Points to the form while ImprimeRecibos runs and is null otherwise; it serves as the mark that a
// run is in progress.
TFoRelatoRecibo *Instancia = nullptr;
} // namespace

TFoRelatoRecibo::TFoRelatoRecibo() : TFormRelatorio(QStringLiteral("FoRelatoRecibo"))
{
    CriaBandas();
}

// Swaps the last three characters for "REC", so "abc.DEC" gives "abc.REC". The min keeps chopped
// within range for names shorter than three characters. The result may name a file that does not
// exist, which ImprimePassagem tests for.
QString TFoRelatoRecibo::NomeRecibo(const QString &nome)
{
    return SemCaixa(nome.chopped(std::min<qsizetype>(3, nome.size())) + QStringLiteral("REC"));
}

// Accepts either the declaration's or the receipt's name: "abc.REC" and "abc.dec" both become
// "abc.REC", lose four characters and end as "abc.DEC", which is then matched whatever its case.
QString TFoRelatoRecibo::NomeDeclaracao(const QString &nome)
{
    const QString recibo = nome.chopped(std::min<qsizetype>(3, nome.size())) + QStringLiteral("REC");
    return SemCaixa(recibo.chopped(4) + QStringLiteral(".DEC"));
}

// Builds the layout once, without data. Values are filled per file, and the callbacks set here
// read the members at print time, which is why they can refer to bands that CriaResumo creates
// further down.
void TFoRelatoRecibo::CriaBandas()
{
    TRelatorioBandas &relatorio = Relatorio();
    relatorio.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Portrait);
    relatorio.DefineMargens(QMarginsF(10, 10, 10, 10));
    relatorio.cabecalhoPrimeiraPagina = true;
    relatorio.rodapeUltimaPagina = true;
    // Returns a run to its start. Without it the printing run would find m_fundo at the end of the
    // list and the header switched off, both left so by the counting run, and its pages would not
    // match the count.
    relatorio.antesImprimir = [this] {
        m_cabecalhoLigado = true;
        m_fundo = 0;
        m_secoesNotificacao = false;
        m_autoInfracao->habilitada = false;
        m_intimacao->habilitada = false;
    };
    const double w = relatorio.LarguraUtil();

    // Tall enough for a declarant name on two lines; AjustaCabecalho sets the real height each
    // time the header is about to print.
    m_cabecalho = &relatorio.CabecalhoPagina(151);
    CriaBlocoTitulo(*m_cabecalho, QStringLiteral("qrl"));
    m_cabecalho->Linha(QStringLiteral("qrsIdentificacao"), QRectF(0, 149, w, 0));
    Rotulo(*m_cabecalho, QStringLiteral("qrlContinuacao"), QRectF(0, 152, w, 16),
           QStringLiteral("Relação dos CNPJ dos Fundos ou Clubes de Investimentos (continuação)"), 9, true);
    m_cabecalho->Linha(QStringLiteral("qrsContinuacao"), QRectF(0, 170, w, 0));
    m_cabecalho->antesImprimir = [this](TBanda &banda, bool &imprime) { AjustaCabecalho(banda, imprime); };

    // The height of 10 given to this and the other item bands is provisional, since CriaItens
    // replaces it with the height its rows need. Item numbers run on from band to band: 1 to 10
    // here, then 11 to 19, 20 to 23, 24 to 25 and 26 to 34.
    m_extratoBanda = &relatorio.Detalhe(10);
    Rotulo(*m_extratoBanda, QStringLiteral("qrlExtrato"), QRectF(0, 4, w, 16),
           QStringLiteral("Extrato da declaração"), 9, true);
    CriaItens(*m_extratoBanda, 1, {{QString(), 10}});
    m_compensacao = &CriaItens(m_extratoBanda->AdicionaFilha(QStringLiteral("QRBCompensacao"), 10), 11,
                               {{QStringLiteral("Compensação por Decisão Judicial"), 2},
                                {QStringLiteral("Tributação com Exigibilidade Suspensa"), 7}});
    m_planos =
        &CriaItens(m_compensacao->AdicionaFilha(QStringLiteral("ChildBand1"), 10), 20,
                   {{QStringLiteral("Plano Privado de Assistência à Saúde - Coletivo Empresarial"), 4}});

    TRelatorioBandas::TSubDetalhe &exterior =
        relatorio.AdicionaSubDetalhe(QStringLiteral("QRSubDetail1"), 10, {});
    m_exterior = &CriaItens(*exterior.banda, 24,
                            {{QStringLiteral("Rendimentos de Residentes ou Domiciliados no Exterior"), 2}});
    m_fundos = &CriaItens(m_exterior->AdicionaFilha(QStringLiteral("ChildBand2"), 10), 26,
                          {{QStringLiteral("Fundos ou Clubes de Investimentos"), 4},
                           {QStringLiteral("Compensação por Decisão Judicial"), 2},
                           {QStringLiteral("Tributação com Exigibilidade Suspensa"), 3}});
    // A person never shows the funds; a company only by the nature of its
    // activity, and without them no fund list either.
    m_fundos->antesImprimir = [this](TBanda &, bool &imprime) {
        const QChar natureza = m_extrato.natureza;
        imprime = m_extrato.Empresa() &&
                  (natureza == u'0' || natureza == u'3' || natureza == u'4' || natureza == u'8');
        // PreencheExtrato enables the list bands whenever the file has funds, so they have to be
        // switched off again here when the declarant may not show them.
        if (!imprime) {
            m_tituloFundos->habilitada = false;
            m_linhaFundos->habilitada = false;
        }
    };

    TRelatorioBandas::TSubDetalhe &titulo =
        relatorio.AdicionaSubDetalhe(QStringLiteral("QRSubDetail2"), 24, {});
    m_tituloFundos = titulo.banda;
    Rotulo(*m_tituloFundos, QStringLiteral("qrlTituloFundos"), QRectF(0, 6, w, 16),
           QStringLiteral("Relação dos CNPJ dos Fundos ou Clubes de Investimentos"), 9, true);
    // Supplies one fund row per call and returns false when the list is used up. m_fundo moves
    // forward as the row is taken, and AjustaCabecalho reads it to learn whether rows remain.
    TRelatorioBandas::TSubDetalhe &linhas =
        relatorio.AdicionaSubDetalhe(QStringLiteral("QRSubDetail3"), Linha + 2, [this] {
            if (m_fundo >= m_extrato.fundos.size())
                return false;
            // A row with fewer than five entries leaves the remaining columns blank, because
            // value() gives an empty string past the end.
            const QStringList &linha = m_extrato.fundos.at(m_fundo++);
            for (int coluna = 0; coluna < 5; ++coluna)
                m_linhaFundos->Controle(QStringLiteral("qrlFundo%1").arg(coluna + 1))->texto =
                    linha.value(coluna);
            return true;
        });
    m_linhaFundos = linhas.banda;
    for (int coluna = 0; coluna < 5; ++coluna)
        Rotulo(*m_linhaFundos, QStringLiteral("qrlFundo%1").arg(coluna + 1),
               QRectF(coluna * w / 5, 1, w / 5, Linha), QString());

    CriaResumo();
    CriaRodape();
}

// Stacks titled groups of numbered rows in a band, each row with caption, optional "R$" and an
// empty value, and numbers them onward from `primeiro`. The band's height is then set from the
// last row: for items 20 to 23, y starts at 4, the title brings it to 20, four rows to 80, and the
// height becomes 84.
TBanda &TFoRelatoRecibo::CriaItens(TBanda &banda, int primeiro, const QList<std::pair<QString, int>> &secoes)
{
    const double w = Relatorio().LarguraUtil();
    // The band with item 1 already holds the "Extrato da declaração" title down to 20, so its rows
    // start at 22. The test relies on the provisional height still being 10.
    double y = banda.altura == 10 && primeiro == 1 ? 22 : 4;
    int item = primeiro;
    for (const auto &[titulo, quantos] : secoes) {
        if (!titulo.isEmpty()) {
            Rotulo(banda, QStringLiteral("qrlSecao%1").arg(item), QRectF(0, y, w, Linha), titulo, 8, true);
            y += Linha + 1;
        }
        for (int i = 0; i < quantos; ++i, ++item) {
            Rotulo(banda, QStringLiteral("qrlItem") + NomeItem(item), QRectF(16, y, 380, Linha),
                   QString::fromUtf8(Legendas[item]));
            if (!EhContagem(item))
                Rotulo(banda, QStringLiteral("qrlRs") + NomeItem(item), QRectF(w - 200, y, 24, Linha),
                       QStringLiteral("R$"));
            // PreencheExtrato finds these controls by the "qrlValor" prefix and fills them;
            // renaming them would leave the column blank.
            Rotulo(banda, QStringLiteral("qrlValor") + NomeItem(item), QRectF(w - 170, y, 150, Linha),
                   QString(), 8, false, Qt::AlignRight | Qt::AlignVCenter);
            y += Linha;
        }
    }
    banda.altura = y + 4;
    return banda;
}

// Draws the title and declarant block used by both the page header and the second page. The prefix
// keeps the two sets of names apart, and PreencheBlocoTitulo must be given the same one to fill
// them.
void TFoRelatoRecibo::CriaBlocoTitulo(TBanda &banda, const QString &prefixo)
{
    const double w = Relatorio().LarguraUtil();
    const double direita = w - 210;
    Rotulo(banda, prefixo + QStringLiteral("Ministerio"), QRectF(0, 0, direita, 15),
           QStringLiteral("MINISTÉRIO DA ORVANDA"), 9, true);
    Rotulo(banda, prefixo + QStringLiteral("Secretaria"), QRectF(0, 15, direita, 15),
           QStringLiteral("SECRETARIA DA VARNELIA DO BRASIL"), 9, true);
    Rotulo(banda, prefixo + QStringLiteral("Declaracao"), QRectF(0, 30, direita, 15), QString(), 9, true);
    Rotulo(banda, prefixo + QStringLiteral("Recibo"), QRectF(0, 48, direita, 20),
           QStringLiteral("RECIBO DE ENTREGA"), 12, true);
    const QStringList direitos = {QStringLiteral("Exercicio"), QStringLiteral("AnoCalendario"),
                                  QStringLiteral("Tipo"), QStringLiteral("Situacao"),
                                  QStringLiteral("Evento")};
    // Five rows of 14 end at 70, just above the rule at 74.
    for (int i = 0; i < direitos.size(); ++i)
        Rotulo(banda, prefixo + direitos[i], QRectF(direita, i * 14, 210, 14), QString());
    banda.Linha(prefixo + QStringLiteral("RegraTitulo"), QRectF(0, 74, w, 0));
    Rotulo(banda, prefixo + QStringLiteral("Identificacao"), QRectF(0, 78, w, 15),
           QStringLiteral("Identificação do Declarante"), 9, true);
    Rotulo(banda, prefixo + QStringLiteral("TituloNi"), QRectF(0, 95, 110, 15), QString(), 8, true);
    Rotulo(banda, prefixo + QStringLiteral("Ni"), QRectF(110, 95, w - 110, 15), QString());
    Rotulo(banda, prefixo + QStringLiteral("TituloNome"), QRectF(0, 111, 110, 15), QString(), 8, true);
    Rotulo(banda, prefixo + QStringLiteral("Nome"), QRectF(110, 111, w - 110, 15), QString());
    Rotulo(banda, prefixo + QStringLiteral("Nome2"), QRectF(110, 128, w - 110, 15), QString());
}

// Creates the responsible person's data, the reception box and the chain of bands after them. The
// text is filled in by PreencheExtrato and PreencheRecepcao.
void TFoRelatoRecibo::CriaResumo()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    m_resumo = &relatorio.Resumo(150);
    TBanda &r = *m_resumo;
    r.Linha(QStringLiteral("qrsResponsavel"), QRectF(0, 4, w, 0));
    Rotulo(r, QStringLiteral("qrlResponsavel"), QRectF(0, 8, w - 280, 15),
           QStringLiteral("Dados da pessoa responsável pelo preenchimento da declaração"), 8, true);
    const QStringList titulos = {QStringLiteral("Nome:"), QStringLiteral("CPF:"),
                                 QStringLiteral("Correio eletrônico:")};
    const QStringList nomes = {QStringLiteral("NomeResp"), QStringLiteral("CpfResp"),
                               QStringLiteral("Email")};
    for (int i = 0; i < titulos.size(); ++i) {
        const double y = TopoResponsavel + i * Linha;
        Rotulo(r, QStringLiteral("qrlTitulo") + nomes[i], QRectF(0, y, 100, Linha), titulos[i]);
        // The name is a memo two rows tall, while the CPF row starts only one row below it. A long
        // name would run into that row, so DesceLinhasResponsavel moves the rows down when
        // PreencheExtrato finds one.
        if (i == 0) {
            // The first line where the labels centre their text.
            Memo(r, QStringLiteral("qrlNomeResp"), QRectF(100, y + 1, w - 390, 2 * Linha));
            continue;
        }
        // The width stops at w - 290, which leaves 20 units before the reception box at w - 270.
        Rotulo(r, QStringLiteral("qrl") + nomes[i], QRectF(100, y, w - 390, Linha), QString())
            .encolheParaCaber = true;
    }
    // With the name at 26, the phone row falls at 71, or at 86 when a long name pushes it down.
    const double yFone = TopoResponsavel + 3 * Linha;
    const QStringList titulosFone = {QStringLiteral("DDD:"), QStringLiteral("Telefone:"),
                                     QStringLiteral("Ramal:"), QStringLiteral("Fax:")};
    const QStringList nomesFone = {QStringLiteral("Ddd"), QStringLiteral("Fone"), QStringLiteral("Ramal"),
                                   QStringLiteral("Fax")};
    const double x[] = {0, 90, 240, 350};
    const double largura[] = {50, 90, 60, 90};
    for (int i = 0; i < 4; ++i) {
        Rotulo(r, QStringLiteral("qrlTitulo") + nomesFone[i], QRectF(x[i], yFone, 48, Linha), titulosFone[i]);
        Rotulo(r, QStringLiteral("qrl") + nomesFone[i],
               QRectF(x[i] + (i == 0 ? 32 : 54), yFone, largura[i], Linha), QString());
    }

    const double caixa = w - 270;
    TControle &moldura =
        r.Adiciona(TControle::TTipo::Retangulo, QStringLiteral("qrsRecepcao"), QRectF(caixa, 10, 270, 100));
    moldura.caneta = QPen(Qt::black, 1);
    Memo(r, QStringLiteral("qrmAgente"), QRectF(caixa + 6, 14, 258, 30)).texto =
        QStringLiteral("Declaração recebida via internet pelo agente receptor DALQEN");
    Rotulo(r, QStringLiteral("qrlRecepcao"), QRectF(caixa + 6, 48, 258, Linha), QString());
    Rotulo(r, QStringLiteral("qrlAutenticacao"), QRectF(caixa + 6, 66, 258, 18), QString(), 10, true,
           Qt::AlignCenter);

    // Each band is a child of the one before, which fixes the order: second page, pending items,
    // notice, summons. All but the first are enabled from the second page's own callback, so they
    // depend on that page being printed.
    m_observacao = &r.AdicionaFilha(QStringLiteral("CBObservacao"), 10);
    CriaSegundaPagina(*m_observacao);
    m_pendencias = &m_observacao->AdicionaFilha(QStringLiteral("CBAssinatura"), 10);
    CriaPendencias(*m_pendencias);
    m_autoInfracao = &m_pendencias->AdicionaFilha(QStringLiteral("CBAutoInfracao"), 10);
    CriaNotificacao(*m_autoInfracao);
    m_intimacao = &m_autoInfracao->AdicionaFilha(QStringLiteral("CBIntimacao"), 10);
    CriaIntimacao(*m_intimacao);
}

// Lays out the page that carries the receipt number. It repeats the title block itself, because
// its callback turns the page header off.
void TFoRelatoRecibo::CriaSegundaPagina(TBanda &banda)
{
    const double w = Relatorio().LarguraUtil();
    banda.forcaNovaPagina = true;
    CriaBlocoTitulo(banda, QStringLiteral("qrl2"));
    banda.Linha(QStringLiteral("qrs2Identificacao"), QRectF(0, 149, w, 0));
    double y = 160;
    Rotulo(banda, QStringLiteral("qrlNumeroRecibo"), QRectF(0, y, w, 16), QString(), 9);
    y += 24;
    // The frame and the number label share the same rectangle, so the centred number sits in the
    // middle of the box.
    TControle &caixa = banda.Adiciona(TControle::TTipo::Retangulo, QStringLiteral("qrsNumero"),
                                      QRectF((w - 240) / 2, y, 240, 34));
    caixa.caneta = QPen(Qt::black, 1.5);
    Rotulo(banda, QStringLiteral("qrlNumero"), QRectF((w - 240) / 2, y, 240, 34), QString(), 16, true,
           Qt::AlignCenter);
    y += 48;
    Rotulo(banda, QStringLiteral("qrlUsoPessoal"), QRectF(0, y, w, 16),
           QStringLiteral(
               "Este número é de uso pessoal e NÃO deve ser fornecido a terceiros. Ele é necessário para:"),
           9);
    y += 20;
    for (int i = 0; i < Instrucoes.size(); ++i, y += 16)
        Rotulo(banda, QStringLiteral("qrlInstrucao%1").arg(i + 1), QRectF(i >= 3 ? 40 : 20, y, w - 40, 16),
               Instrucoes[i], 9);
    y += 12;
    Rotulo(banda, QStringLiteral("qrlAtencao"), QRectF(0, y, w, 16), QStringLiteral("Atenção:"), 9, true);
    y += 18;
    TControle &memo = Memo(banda, QStringLiteral("qrmAtencao"), QRectF(0, y, w, 16 * 4), 9);
    memo.cresce = true;
    banda.altura = y + 16 * 4 + 8;
    // Decides at print time what follows this page. The pending items are counted from the current
    // receipt, and their text is composed only if there are some.
    banda.antesImprimir = [this](TBanda &, bool &) {
        // Nothing after the second page carries the page header.
        m_cabecalhoLigado = false;
        m_pendencias->habilitada = m_recibo.TotalPendencias() > 0;
        if (m_pendencias->habilitada)
            PreenchePendencias();
        LigaSecoesNotificacao();
    };
}

void TFoRelatoRecibo::CriaPendencias(TBanda &banda)
{
    const double w = Relatorio().LarguraUtil();
    Rotulo(banda, QStringLiteral("qrlPendencias"), QRectF(0, 16, w, 16), QStringLiteral("PENDÊNCIAS:"), 9,
           true);
    Rotulo(banda, QStringLiteral("qrlConstam"), QRectF(0, 36, w, 16), QString(), 9);
    TControle &memo = Memo(banda, QStringLiteral("qrmPendencias"), QRectF(0, 56, w, 16), 9);
    memo.cresce = true;
    banda.altura = 76;
}

// The notice prints before the summons, each on pages of its own after the
// receipt's.
void TFoRelatoRecibo::LigaSecoesNotificacao()
{
    // Fills and enables the two sections at most once per run; the report's antesImprimir clears
    // the flag, so the counting run and the printing run each do it anew.
    if (m_secoesNotificacao)
        return;
    m_secoesNotificacao = true;
    if (m_notificacao.notificacao) {
        PreencheNotificacao();
        m_autoInfracao->habilitada = true;
    }
    if (m_notificacao.intimacao) {
        PreencheIntimacao();
        m_intimacao->habilitada = true;
    }
}

void TFoRelatoRecibo::CriaRodape()
{
    TRelatorioBandas &relatorio = Relatorio();
    const double w = relatorio.LarguraUtil();
    m_rodape = &relatorio.RodapePagina(24);
    m_rodape->Linha(QStringLiteral("qrsRodape"), QRectF(0, 2, w, 0));
    Rotulo(*m_rodape, QStringLiteral("qrlAutenticacaoRodape"), QRectF(0, 5, 300, 16), QString());
    TControle &pagina = NumeroPaginaRodape(*m_rodape, QRectF(w - 200, 5, 200, 16));
    // Runs when the number is printed and so sees the bands as they are then. Once the notice or
    // summons is on, the last page is left out of the total: with 4 pages counted, page 2 reads
    // "Página: 2 de 3".
    pagina.aoImprimir = [this](TControle &, QString &texto) {
        const bool secoes = m_autoInfracao->habilitada || m_intimacao->habilitada;
        texto = QStringLiteral("Página: ") + texto + QStringLiteral(" de ") +
                QString::number(secoes ? m_totalPaginas - 1 : m_totalPaginas);
    };
    // Goes with the reduced total above: while a notice or summons is on, the last page has no
    // footer. If one of the two changes, the other must follow.
    m_rodape->antesImprimir = [this](TBanda &, bool &imprime) {
        const bool secoes = m_autoInfracao->habilitada || m_intimacao->habilitada;
        imprime = !(secoes && Relatorio().PaginaAtual() == m_totalPaginas);
    };
}

// Fits the header to the page about to print. The controls are moved and the height set on each
// call, because the same band serves first pages, continuation pages and files with different
// names.
void TFoRelatoRecibo::AjustaCabecalho(TBanda &banda, bool &imprime)
{
    imprime = m_cabecalhoLigado;
    if (!imprime)
        return;
    // The fund list's title is repeated only after page 1, while rows remain to be taken and the
    // list itself is enabled.
    const bool continuacao =
        Relatorio().PaginaAtual() > 1 && m_fundo < m_extrato.fundos.size() && m_linhaFundos->habilitada;
    TControle *titulo = banda.Controle(QStringLiteral("qrlContinuacao"));
    TControle *regraTitulo = banda.Controle(QStringLiteral("qrsContinuacao"));
    TControle *regra = banda.Controle(QStringLiteral("qrsIdentificacao"));
    titulo->visivel = continuacao;
    regraTitulo->visivel = continuacao;
    // Matches the split in PreencheBlocoTitulo: 70 characters fit the first line, and the 71st
    // opens the second. The closing rule then drops from 128 to 149 to clear it.
    const bool segundaLinha = !m_extrato.nome.mid(70).isEmpty();
    const double topo = segundaLinha ? 149 : 128;
    regra->area.moveTop(topo);
    titulo->area.moveTop(topo + 3);
    regraTitulo->area.moveTop(topo + 21);
    // Gives 130 or 151 for a name of one or two lines, and 153 or 174 when the continuation title
    // and its rule are added.
    banda.altura = continuacao ? topo + 25 : topo + 2;
}

// Writes the extract's identification into a block made by CriaBlocoTitulo with the same prefix.
// Absent data gives empty text, so nothing remains from the previous file.
void TFoRelatoRecibo::PreencheBlocoTitulo(TBanda &banda, const QString &prefixo)
{
    const TExtratoDeclaracao &e = m_extrato;
    Texto(banda, prefixo + QStringLiteral("Declaracao"),
          QStringLiteral("DECLARAÇÃO DO IMPOSTO SOBRE A RENDA RETIDO NA FONTE - Zelm ") + e.anoReferencia);
    Texto(banda, prefixo + QStringLiteral("Exercicio"),
          e.exercicio.isEmpty() ? QString() : QStringLiteral("Exercício: ") + e.exercicio);
    Texto(banda, prefixo + QStringLiteral("AnoCalendario"),
          QStringLiteral("Ano-Calendário: ") + e.anoCalendario);
    Texto(banda, prefixo + QStringLiteral("Tipo"), e.Tipo());
    Texto(banda, prefixo + QStringLiteral("Situacao"), e.situacaoEspecial);
    Texto(banda, prefixo + QStringLiteral("Evento"), e.linhaEvento);
    Texto(banda, prefixo + QStringLiteral("TituloNi"),
          e.Empresa() ? QStringLiteral("CNPJ:") : QStringLiteral("CPF:"));
    Texto(banda, prefixo + QStringLiteral("Ni"), e.niFormatado);
    Texto(banda, prefixo + QStringLiteral("TituloNome"),
          e.Empresa() ? QStringLiteral("Nome empresarial:") : QStringLiteral("Nome:"));
    // A longer name is cut at character 70, not at a word, and the rest goes to the second line.
    Texto(banda, prefixo + QStringLiteral("Nome"), e.nome.left(70));
    Texto(banda, prefixo + QStringLiteral("Nome2"), e.nome.mid(70));
}

// Copies the extract into both title blocks, the item bands and the responsible person's rows,
// overwriting what the previous file left. It also enables the fund list bands again, which the
// funds callback may have switched off.
void TFoRelatoRecibo::PreencheExtrato()
{
    const TExtratoDeclaracao &e = m_extrato;
    PreencheBlocoTitulo(*m_cabecalho, QStringLiteral("qrl"));
    PreencheBlocoTitulo(*m_observacao, QStringLiteral("qrl2"));
    for (TBanda *banda : {m_extratoBanda, m_compensacao, m_planos, m_exterior, m_fundos})
        for (const auto &controle : banda->Controles()) {
            if (!controle->nome.startsWith(QStringLiteral("qrlValor")))
                continue;
            // Skips the eight characters of "qrlValor", so "qrlValor07" gives 7, the index into
            // contagens or valores.
            const int item = controle->nome.mid(8).toInt();
            controle->texto = EhContagem(item) ? Dinheiro::deInteiro(e.contagens[item]).textoExibicao(0)
                                               : Valor(e.valores[item]);
        }
    const bool comFundos = !e.fundos.isEmpty();
    m_tituloFundos->habilitada = comFundos;
    m_linhaFundos->habilitada = comFundos;

    TBanda &r = *m_resumo;
    Texto(r, QStringLiteral("qrlNomeResp"), e.nomeResponsavel);
    // A name of 50 characters moves nothing and one of 51 moves the rows down by 15. The call is
    // needed with 0 too, to bring the rows back after a file with a long name.
    DesceLinhasResponsavel(e.nomeResponsavel.size() > NomeResponsavelEmUmaLinha ? Linha : 0);
    Texto(r, QStringLiteral("qrlCpfResp"), e.cpfResponsavel);
    Texto(r, QStringLiteral("qrlEmail"), e.email);
    Texto(r, QStringLiteral("qrlDdd"), e.ddd);
    Texto(r, QStringLiteral("qrlFone"), e.fone);
    Texto(r, QStringLiteral("qrlRamal"), e.ramal);
    Texto(r, QStringLiteral("qrlFax"), e.fax);
}

// Places the rows from fixed positions instead of moving them from where they are, so repeated
// calls do not add up. The e-mail row, for instance, goes to 26 + 2 * 15 = 56, or 71 with a shift
// of 15.
void TFoRelatoRecibo::DesceLinhasResponsavel(double deslocamento)
{
    // The rows below the name, each with its fields' names.
    const struct
    {
        int linha;
        QStringList campos;
    } linhas[] = {
        {1, {QStringLiteral("CpfResp")}},
        {2, {QStringLiteral("Email")}},
        {3, {QStringLiteral("Ddd"), QStringLiteral("Fone"), QStringLiteral("Ramal"), QStringLiteral("Fax")}}};
    for (const auto &linha : linhas)
        for (const QString &campo : linha.campos)
            for (const QString &prefixo : {QStringLiteral("qrlTitulo"), QStringLiteral("qrl")})
                m_resumo->Controle(prefixo + campo)
                    ->area.moveTop(TopoResponsavel + linha.linha * Linha + deslocamento);
}

// Shows or hides what depends on an accepted receipt. Without a receipt file m_comRecepcao is
// false, and the extract still prints, with no reception box, no code in the footer and no second
// page.
void TFoRelatoRecibo::PreencheRecepcao()
{
    const TReciboEntrega &recibo = m_recibo;
    TBanda &r = *m_resumo;
    Texto(r, QStringLiteral("qrlRecepcao"),
          QStringLiteral("em ") + recibo.TextoData() + QStringLiteral(" às ") + recibo.TextoHora(),
          m_comRecepcao);
    Texto(r, QStringLiteral("qrlAutenticacao"), recibo.codigoAutenticacao, m_comRecepcao);
    Texto(*m_rodape, QStringLiteral("qrlAutenticacaoRodape"),
          m_comRecepcao ? recibo.codigoAutenticacao : QString());
    r.Controle(QStringLiteral("qrmAgente"))->visivel = m_comRecepcao;
    r.Controle(QStringLiteral("qrsRecepcao"))->visivel = m_comRecepcao;
    // Pending items, notice and summons follow the second page only.
    m_observacao->habilitada = m_comRecepcao;
    // Stays off until the second page's callback has counted the items of this receipt.
    m_pendencias->habilitada = false;
    if (!m_comRecepcao)
        return;
    TBanda &o = *m_observacao;
    Texto(o, QStringLiteral("qrlNumeroRecibo"),
          QStringLiteral("O NÚMERO DO RECIBO desta declaração apresentada em ") + recibo.TextoData() +
              QStringLiteral(" às ") + recibo.TextoHora() + QStringLiteral(" é:"));
    Texto(o, QStringLiteral("qrlNumero"), m_extrato.numeroRecibo);
    const QDate data = recibo.DataRecepcao();
    // Seven days after reception, so 28/02/2023 gives 07/03/2023. An invalid reception date falls
    // back to 30/12/1899, since an invalid QDate would leave a gap in the sentence.
    const QDate consulta = data.isValid() ? data.addDays(7) : QDate(1899, 12, 30);
    Texto(o, QStringLiteral("qrmAtencao"),
          QStringLiteral("Esta declaração será processada posteriormente, estando sujeita à rejeição.\n"
                         "A partir de ") +
              consulta.toString(QStringLiteral("dd/MM/yyyy")) +
              QStringLiteral(", consulte o resultado do processamento, acessando a página da\n"
                             "Secretaria da Varnelia do Brasil (") +
              EnderecoAutoridade + QStringLiteral(").\n"));
}

// Composes the pending text from the receipt's three lists. Rejected declarations come first,
// although their list has the last index.
void TFoRelatoRecibo::PreenchePendencias()
{
    // An empty list adds nothing. One year takes the singular wording and more take the plural,
    // with the years joined as "2019, 2020".
    const auto lista = [this](ListaPendencias qual, const QString &um, const QString &varios) {
        const QStringList &anos = m_recibo.pendencias[qual];
        if (anos.isEmpty())
            return QString();
        return QStringLiteral("      - ") + (anos.size() == 1 ? um : varios) +
               anos.join(QStringLiteral(", ")) + QStringLiteral(";\n\n");
    };
    QString texto =
        lista(Rejeitadas, QStringLiteral("declaração rejeitada para o ano-calendário: "),
              QStringLiteral("declaração rejeitada para os anos-calendário: ")) +
        lista(BatimentoDarf, QStringLiteral("incidência no batimento Zelm x Darf no ano-calendário: "),
              QStringLiteral("incidência no batimento Zelm x Darf nos anos-calendário: ")) +
        lista(BatimentoMoxal, QStringLiteral("incidência no batimento MOXAL x Zelm no ano-calendário: "),
              QStringLiteral("incidência no batimento MOXAL x Zelm nos anos-calendário: "));
    texto += QStringLiteral("\n      Para regularizar as pendências acima indicadas consulte o extrato do "
                            "processamento na página da QVT na\ninternet.");
    Texto(*m_pendencias, QStringLiteral("qrmPendencias"), texto);
    // Chooses the label by the length of the formatted number: a CNPJ with its punctuation has 18
    // characters, a CPF has 14.
    Texto(*m_pendencias, QStringLiteral("qrlConstam"),
          QStringLiteral("As seguintes pendências constam para o ") +
              (m_extrato.niFormatado.size() == 18 ? QStringLiteral("CNPJ ") : QStringLiteral("CPF ")) +
              m_extrato.niFormatado + u':');
}

// Handles one file from reading to printing. The results of the previous file are cleared first,
// because the form is reused and an old receipt or notice would otherwise carry over.
void TFoRelatoRecibo::ImprimePassagem(const QString &nome)
{
    m_recibo = TReciboEntrega();
    m_notificacao = TNotificacao();
    m_comRecepcao = false;
    const QString recibo = NomeRecibo(nome);
    const QString declaracao = NomeDeclaracao(nome);
    const bool temRecibo = QFileInfo(recibo).isFile();

    // Asks whether to try again while the file cannot be opened; the walk
    // reads it on its own.
    if (!TArquivoTexto().AbreLeitura(declaracao))
        return;
    TDigestosDeclaracao digestos;
    try {
        m_extrato = LeExtratoDeclaracao(declaracao, digestos);
    } catch (const TErro &erro) {
        // The error ends this file's pass only; ImprimeRecibos goes on to the next name.
        TErro::ExibeMensagem(erro.GetMensagem(), TErro::Erro, TErro::BotoesOk, 0);
        return;
    }
    // The two fallback texts differ from each other, so a file missing both digests counts as a
    // mismatch and is refused.
    const QString calculado = digestos.calculado.value_or(QStringLiteral("Erro no Calculo!"));
    const QString guardado = digestos.guardado.value_or(QStringLiteral("Erro de leitura!"));
    Relatorio().DefineTituloArquivo(QStringLiteral("Recibo de entrega ") + m_extrato.niFormatado);

    // The digest comes first: on a mismatch the receipt is not read at all. With matching digests
    // and no receipt file the status keeps its default, Imprime, and the extract is printed alone.
    if (calculado != guardado) {
        m_recibo.status = TStatusRecibo::DigestoDiferente;
    } else if (temRecibo) {
        const std::unique_ptr<IVerificadorRecibo> verificador = CriaVerificadorRecibo();
        m_recibo = LeReciboEntrega(recibo, m_extrato.ni, m_extrato.controle, *verificador);
        m_comRecepcao = m_recibo.status == TStatusRecibo::Imprime;
        if (m_comRecepcao && !m_recibo.linhaNotificacao.isEmpty()) {
            // The notice needs the extract already loaded. If its type is not numeric the whole
            // receipt is refused as corrupted, and nothing is printed for this file.
            m_notificacao = LeNotificacao(m_recibo.linhaNotificacao, m_extrato);
            if (!m_notificacao.TipoNumerico())
                m_recibo.status = TStatusRecibo::Corrompido;
        }
    }

    switch (m_recibo.status) {
    case TStatusRecibo::Imprime:
        PreencheExtrato();
        PreencheRecepcao();
        // The guide follows only when Imprime returned true and the receipt carries a notice; a
        // summons alone does not bring it.
        if (Imprime() && m_notificacao.notificacao)
            ImprimeGuia();
        break;
    case TStatusRecibo::Corrompido:
        TErro::ExibeMensagem(TErro::FormataMensagem(MensagemCorrompido, {}), TErro::Erro, TErro::BotoesOk, 0);
        break;
    case TStatusRecibo::BibliotecaInutilizavel:
        TErro::ExibeMensagem(TErro::FormataMensagem(MensagemBiblioteca, {}), TErro::Erro, TErro::BotoesOk, 0);
        break;
    case TStatusRecibo::DigestoDiferente:
    case TStatusRecibo::NiDiferente:
        TErro::ExibeMensagem(TErro::FormataMensagem(MensagemNaoCorresponde, {}), TErro::Erro, TErro::BotoesOk,
                             0);
        break;
    }
}

// Counts the pages, then prints to a printer set up for this report, and returns what
// ImprimeComMensagens gives. The bands must be filled before the call, since the count depends on
// their contents.
bool TFoRelatoRecibo::Imprime()
{
    TRelatorioBandas &relatorio = Relatorio();
    // The first preparation counts the pages the footers read; the notice's
    // wording is set by then.
    if (m_notificacao.notificacao)
        DefineTextosPorTipo();
    // Cleared before counting so that the footers of the counting run do not compare their page
    // with the previous file's total.
    m_totalPaginas = 0;
    m_totalPaginas = relatorio.ContaPaginas();

    QPrinter impressora(QPrinter::HighResolution);
    AjustaPapelRelatorio(impressora);
    // Set after AjustaPapelRelatorio so that A4 and portrait, for which the bands were laid out,
    // have the last word.
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Portrait);
    impressora.setDocName(QStringLiteral("Recibo de Entrega Zelm"));
    impressora.setCopyCount(1);
    impressora.setDuplex(QPrinter::DuplexLongSide);
    return ImprimeComMensagens(impressora, relatorio.TituloArquivo(),
                               [&relatorio](QPrinter &destino) { return relatorio.Imprime(destino); });
}

// Runs one pass per entry of `arquivos`. With `unico` the name used is `arquivo` and the entries
// only set the number of passes, so an empty list prints nothing in either mode.
void ImprimeRecibos(const QStringList &arquivos, bool unico, const QString &arquivo)
{
    // A call made while a run is still going returns at once, without a message.
    if (Instancia != nullptr)
        return;
    TFoRelatoRecibo form;
    Instancia = &form;
    // Clears the mark on any way out, including an exception. Being declared after the form, it is
    // destroyed first, so Instancia does not point to a form already gone.
    struct TLibera
    {
        ~TLibera() { Instancia = nullptr; }
    } libera;
    for (const QString &item : arquivos)
        form.ImprimePassagem(unico ? arquivo : item);
    // Shown after the last pass whether or not files were refused, each refusal having had its own
    // message. The run still counts as active until this box is closed.
    MostraMensagem(QStringLiteral("Fim da Impressão."), TErro::Informacao, TErro::BotoesOk, 0);
}
