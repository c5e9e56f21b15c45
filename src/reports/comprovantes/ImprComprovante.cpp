/*
 * Lays out and prints the income statements of a declaration, one after another, for persons and
 * for companies. ImprimeComprovantes opens the walk over the beneficiaries and hands it to a
 * TFoImprComprovante, whose constructor builds the bands once; the antesImprimir handlers then
 * fill them from the statement the walk stands on. PrecisaDados moves the walk on and resets the
 * counters that the header and the row sources share. A long run is cut into batches between
 * statements, and ImprimeLotes sends those batches to the printer as a single job.
 */
#include "reports/comprovantes/ImprComprovante.h"

#include "domain/ambiente/Relogio.h"
#include "domain/comprovantes/ComprovantePF.h"
#include "domain/comprovantes/ComprovantePJ.h"
#include "domain/declaracao/BeneficiarioZelm.h"
#include "domain/declaracao/Zelm.h"
#include "domain/mensagens/Erro.h"
#include "domain/mensagens/ExibidorMensagens.h"
#include "reports/FormatosRelatorio.h"
#include "reports/comprovantes/FigurasComprovante.h"
#include "reports/comprovantes/PercursoComprovantes.h"
#include "reports/comprovantes/RelCompRendNaoImp.h"
#include "shell/impressao/Impressora.h"
#include "shell/impressao/relatorio/Banda.h"
#include "shell/impressao/relatorio/Figuras.h"

#include <QColor>
#include <QPen>
#include <QPrinter>

#include <algorithm>

using namespace FormatosRelatorio;

namespace {
// The taller header makes room for the two notice lines at 74 and 86; the shorter one leaves that
// space to the body. AntesCabecalho chooses between them page by page.
constexpr double AlturaCabecalho = 75;
constexpr double AlturaCabecalhoAviso = 114;
constexpr double AlturaTitulo = 16;
constexpr double AlturaLinha = 14;
constexpr double LarguraValor = 130;
// Names are cut by character count, not at a blank. A company name of 100 characters gives 75 on
// the first line and 25 on the second, and the two lines together show at most 155.
constexpr int DigitosNomeLinha1 = 75;
constexpr int DigitosNomeLinha2 = 80;
constexpr int DigitosFonteLinha2 = 80;
// Each count sizes a caption table, an array of values and the loop that creates the labels, so
// adding a line means changing all of them together.
constexpr int LinhasQuadro3 = 5;
constexpr int LinhasQuadro4 = 7;
constexpr int LinhasQuadro5 = 3;
constexpr int LinhasRra = 6;
const QString AvisoSemComprovante =
    QStringLiteral("Não há emissão de comprovante para os rendimentos informados ou somente existem "
                   "rendimentos financeiros.");

const char *const Meses[12] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                               "Jul", "Ago", "Set", "Out", "Nov", "Dez"};

// Position is the link between a caption and its amount: entry 0 stands beside the label qrlQ3L1,
// which MostraQuadros345 fills from valores3[0]. Reordering one side alone would print amounts
// against the wrong captions.
const char *const TextosQuadro3[LinhasQuadro3] = {
    "1. Total dos rendimentos (inclusive férias)",
    "2. Contribuição previdenciária oficial",
    "3. Contribuições a entidades de previdência complementar e a fundos de aposentadoria prog. "
    "individual (Fapi)",
    "4. Pensão alimentícia",
    "5. Imposto sobre a renda retido na fonte",
};
const char *const TextosQuadro4[LinhasQuadro4] = {
    "1. Parcela isenta dos proventos de aposentadoria, reserva remunerada, reforma e pensão (65 anos ou "
    "mais)",
    "2. Diárias e ajudas de custo",
    "3. Pensão e proventos de aposentadoria ou reforma por moléstia grave; proventos de aposentadoria ou "
    "reforma por acidente em serviço",
    "4. Lucros e dividendos, apurados a partir de 1996, pagos por pessoa jurídica (lucro real, presumido "
    "ou arbitrado)",
    "5. Valores pagos ao titular ou sócio da microempresa ou empresa de pequeno porte, exceto pro labore, "
    "aluguéis ou serviços prestados",
    "6. Indenizações por rescisão de contrato de trabalho, inclusive a título de PDV, e por acidente de "
    "trabalho",
    "7. Outros",
};
const char *const TextosQuadro5[LinhasQuadro5] = {
    "1. Décimo terceiro salário",
    "2. Imposto sobre a renda retido na fonte sobre 13º salário",
    "3. Outros",
};
// Paired by position with the array lidos in MostraRra. The last caption is by far the longest,
// which is why CriaRra sets it in 7 points instead of 8.
const char *const TextosRra[LinhasRra] = {
    "1. Total dos rendimentos tributáveis (inclusive férias e décimo terceiro salário)",
    "2. Exclusão: Despesas com a ação judicial",
    "3. Dedução: Contribuição previdenciária oficial",
    "4. Dedução: Pensão alimentícia",
    "5. Imposto sobre a renda retido na fonte",
    "6. Rendimentos isentos de pensão, proventos de aposentadoria ou reforma por moléstia grave ou "
    "aposentadoria ou reforma por acidente em serviço",
};

// The captions are narrow literals with accents, so their bytes have to be read as UTF-8; read as
// Latin-1, each accented letter would come out as two characters.
QString T(const char *texto)
{
    return QString::fromUtf8(texto);
}

// A section's title on a grey bar.
void TituloSecao(TBanda &banda, const QString &nome, double y, double largura)
{
    // A title is two controls: the bar, named with the suffix Fundo, and the label under the plain
    // name. The label starts empty, and the code that builds or prints the band sets its text
    // through that name.
    TControle &fundo = banda.Adiciona(TControle::TTipo::Retangulo, nome + QStringLiteral("Fundo"),
                                      QRectF(0, y, largura, 15));
    fundo.pincel = QColor(224, 224, 224);
    fundo.caneta = QPen(QColor(96, 96, 96), 0.5);
    Rotulo(banda, nome, QRectF(4, y, largura - 8, 15), QString(), 8, true);
}

// A line of the statement: its caption, and its value on the right.
void LinhaValor(TBanda &banda, const QString &nome, double y, double largura, const QString &texto,
                double pontos = 8)
{
    // The caption stops 4 short of the value box. With a width of 700, the caption runs from 4 to
    // 562 and the value from 566 to 696, leaving a margin of 4 at either edge.
    Rotulo(banda, nome + QStringLiteral("Texto"), QRectF(4, y, largura - LarguraValor - 12, AlturaLinha),
           texto, pontos);
    // This label carries the plain name because it is the one filled for each statement; the
    // caption beside it keeps the text it gets here.
    Rotulo(banda, nome, QRectF(largura - LarguraValor - 4, y, LarguraValor, AlturaLinha), QString(), 8, false,
           Qt::AlignRight | Qt::AlignVCenter);
    banda.Linha(nome + QStringLiteral("Base"), QRectF(0, y + AlturaLinha, largura, 0)).caneta =
        QPen(QColor(192, 192, 192), 0.5);
}

// Builds a text box that starts at the top left and may grow in height, for texts whose length is
// unknown when the band is made.
TControle &Memo(TBanda &banda, const QString &nome, const QRectF &area, const QFont &fonte)
{
    TControle &memo = banda.Adiciona(TControle::TTipo::Memo, nome, area);
    memo.fonte = fonte;
    memo.cresce = true;
    memo.alinhamento = Qt::AlignLeft | Qt::AlignTop;
    return memo;
}

// Courier New gives all characters the same width, so blanks inside the complementary information
// line up from one line to the next.
QFont FonteCourier()
{
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setPointSizeF(8);
    return fonte;
}

// One job for every batch: the printer is set up by the first only.
class TLotesUmTrabalho : public IDestinoPaginas
{
public:
    // The destination is held by reference and must outlive this object, as dispositivo does in
    // ImprimeLotes.
    explicit TLotesUmTrabalho(IDestinoPaginas &destino) : m_destino(destino) {}
    bool Inicia(const QPageLayout &papel) override
    {
        // The report is generated once per batch, so further calls to start are expected. They
        // answer true without reaching the device, and the caller goes on sending pages to the job
        // already open.
        if (m_iniciado)
            return true;
        m_iniciado = true;
        return m_destino.Inicia(papel);
    }
    void RecebePagina(TPagina &&pagina) override { m_destino.RecebePagina(std::move(pagina)); }

private:
    IDestinoPaginas &m_destino;
    bool m_iniciado = false;
};

// Prints the statements without a preview and returns what ImprimeComMensagens reports. The paper
// size is taken from the printer after AjustaPapelRelatorio, while the orientation remains the
// portrait chosen in the constructor.
bool ImprimeLotes(TFoImprComprovante &form)
{
    TRelatorioBandas &relatorio = form.Relatorio();
    QPrinter impressora(QPrinter::HighResolution);
    AjustaPapelRelatorio(impressora);
    relatorio.DefinePapel(impressora.pageLayout().pageSize(), relatorio.Orientacao());
    impressora.setDocName(relatorio.Nome());
    return ImprimeComMensagens(impressora, relatorio.TituloArquivo(), [&](QPrinter &destino) {
        const TAguardeImpressao aguarde(relatorio);
        // Each batch's walk ends at 100%; the window shows that of the run.
        relatorio.aoProgredir = [&form, mostra = relatorio.aoProgredir](int percentual) {
            // mostra is a copy of the handler that was in place before this assignment; calling
            // relatorio.aoProgredir from here would call this lambda again without end. A batch
            // that stopped because it was full reaches 100 while MaisLotes is true, and that 100
            // is held back.
            if (percentual < 100 || !form.MaisLotes())
                mostra(percentual);
        };
        TDestinoDispositivo dispositivo(destino);
        TLotesUmTrabalho lotes(dispositivo);
        // Each pass prints one batch. The report's antesImprimir clears m_maisLotes and
        // PrecisaDados sets it when the batch is full, so the loop ends after the pass that runs
        // out of statements. A negative result gives up the job without calling Termina.
        do {
            if (relatorio.GeraMantendoJanelas(lotes) < 0)
                return false;
        } while (form.MaisLotes());
        return dispositivo.Termina();
    });
}

// Set while a form is printing, and handed to ExecutaRelatorio for the preview.
// ImprimeComprovantes starts a print form only when it is null.
TFormRelatorio *instancia = nullptr;
} // namespace

// The form advances the caller's percurso, not a walk of its own, which is how ImprimeComprovantes
// can read the counts from it afterwards. The walk must therefore outlive the form.
TFoImprComprovante::TFoImprComprovante(const TZelm &declaracao, TPercursoComprovantes &percurso,
                                       int paginasPorLote)
    : TFormRelatorio(QStringLiteral("FoImprComprovante")), m_declaracao(declaracao), m_percurso(percurso),
      m_lote(paginasPorLote)
{
    TRelatorioBandas &relatorio = Relatorio();
    relatorio.DefineTituloArquivo(QStringLiteral("Comprovante de rendimentos - ") +
                                  declaracao.GetContribuinte().Nome().GetTexto());
    relatorio.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Portrait);
    DefineLote(paginasPorLote);
    // Prepares a pass over the report, and so each batch. The first statement is fetched here,
    // ahead of PrecisaDados, and m_pendente tells that method to use it instead of moving on;
    // without the flag the first statement of a batch would be skipped.
    relatorio.antesImprimir = [this] {
        m_maisLotes = false;
        m_pendente = m_percurso.Proximo();
        m_novo = true;
    };
    relatorio.precisaDados = [this] { return PrecisaDados(); };
    CriaCabecalho();
    CriaQuadro01();
    CriaRra();
    CriaLinhasEmpresa();
    CriaFinais();
    CriaRodape();
    // Has to follow the last Cria call, because a control made later would be missing from the
    // map. Names are the keys, so each control needs one of its own; that is why repeated labels
    // carry their index in the name.
    relatorio.ParaCadaControle([this](TControle &controle) { m_controles.insert(controle.nome, &controle); });
}

// Persons are decided first, then ModoIn4 separates the plain company statement from the
// contribution layouts, and the nature code counts for the latter alone. In that mode nature 2
// gives In4Orgao, nature 4 gives In4Empresa, and nature 1 or 3 gives In4Outros.
TFoImprComprovante::TLeiaute TFoImprComprovante::Leiaute() const
{
    if (m_percurso.PessoaFisica())
        return TLeiaute::PessoaFisica;
    if (!m_percurso.ModoIn4())
        return TLeiaute::PessoaJuridica;
    switch (m_declaracao.GetCodigoNatureza()) {
    case 2:
        return TLeiaute::In4Orgao;
    case 0:
    case 4:
        return TLeiaute::In4Empresa;
    default:
        return TLeiaute::In4Outros;
    }
}

// Bands ---------------------------------------------------------------------

void TFoImprComprovante::CriaCabecalho()
{
    // Labels whose wording depends on the layout start empty, and AntesCabecalho writes them for
    // each page. The left edge of 64 leaves a gap of 8 beside the emblem, which is 56 wide.
    const double w = Relatorio().LarguraUtil();
    TBanda &cabecalho = Relatorio().CabecalhoPagina(AlturaCabecalho);
    cabecalho.Adiciona(TControle::TTipo::Imagem, QStringLiteral("qriBrasao"), QRectF(0, 4, 56, 56));
    const double esquerda = 64;
    Rotulo(cabecalho, QStringLiteral("qrlMinisterio"), QRectF(esquerda, 4, 270, 13), QString(), 8, true);
    Rotulo(cabecalho, QStringLiteral("qrlSecretaria"), QRectF(esquerda, 17, 270, 13), QString(), 8, true);
    Rotulo(cabecalho, QStringLiteral("qrlImposto"), QRectF(esquerda, 30, 270, 13), QString(), 8);
    Rotulo(cabecalho, QStringLiteral("qrlExercicio"), QRectF(esquerda, 43, 270, 13), QString(), 8);
    for (int i = 0; i < 3; ++i)
        Rotulo(cabecalho, QStringLiteral("qrlTitulo%1").arg(i + 1), QRectF(w - 380, 4 + 13 * i, 380, 13),
               QString(), 9, true, Qt::AlignHCenter | Qt::AlignVCenter);
    Rotulo(cabecalho, QStringLiteral("qrlAno"), QRectF(w - 380, 46, 380, 14), QString(), 9, false,
           Qt::AlignHCenter | Qt::AlignVCenter);
    cabecalho.Linha(QStringLiteral("qrsCabecalho"), QRectF(0, 66, w, 0));
    Rotulo(cabecalho, QStringLiteral("qrlAviso1"), QRectF(0, 74, w, 12),
           QStringLiteral(
               "Verifique as condições e o prazo para a apresentação da Declaração do Imposto sobre a "
               "Renda da Pessoa Física para este "),
           7);
    Rotulo(cabecalho, QStringLiteral("qrlAviso2"), QRectF(0, 86, w, 12),
           QStringLiteral("ano-calendário no sítio da Secretaria da Varnelia do Brasil na Internet, no "
                          "endereço <") +
               FigurasComprovante::EnderecoSitio + QStringLiteral(">."),
           7);
    cabecalho.antesImprimir = [this](TBanda &banda, bool &) { AntesCabecalho(banda); };
    CriaContinuacao(cabecalho);
}

void TFoImprComprovante::CriaContinuacao(TBanda &cabecalho)
{
    // Repeats the section title and the column headings at the top of a page that goes on with a
    // company's payment rows. As a child of the page header it comes up for each page, and its
    // handler decides whether it prints.
    const double w = Relatorio().LarguraUtil();
    TBanda &continuacao = cabecalho.AdicionaFilha(QStringLiteral("bandaContinuacao"), 42);
    TituloSecao(continuacao, QStringLiteral("qrlContinuacao"), 2, w);
    for (int i = 0; i < 5; ++i)
        Rotulo(continuacao, QStringLiteral("qrlContinuacaoColuna%1").arg(i), QRectF(), QString(), 8, true);
    continuacao.antesImprimir = [this](TBanda &, bool &imprime) {
        // ProximaLinhaEmpresa clears m_linhasEmCurso when the rows run out, so a later page that
        // carries nothing but sections 4 and 5 gets no column headings.
        imprime = !m_percurso.PessoaFisica() && m_linhasEmCurso && m_paginaComprovante > 1;
        if (!imprime)
            return;
        C(QStringLiteral("qrlContinuacao")).texto = TituloLinhasEmpresa() + QStringLiteral(" (Continuação)");
        for (int i = 0; i < 5; ++i) {
            // The headings are copied at print time, since their text, area and visibility depend
            // on the mode. Their top of 22 becomes 24 here, clear of the title bar, which ends at
            // 17.
            const TControle &origem = C(QStringLiteral("qrlColuna%1").arg(i));
            TControle &copia = C(QStringLiteral("qrlContinuacaoColuna%1").arg(i));
            copia.texto = origem.texto;
            copia.area = origem.area.translated(0, 2);
            copia.visivel = origem.visivel;
            copia.fonte = origem.fonte;
            copia.alinhamento = origem.alinhamento;
        }
    };
}

void TFoImprComprovante::CriaQuadro01()
{
    // Sections 1 to 5 form one chain of child bands: Quadro01, section 2 for persons, section 2
    // for companies, then sections 3 to 5 for persons. The whole chain is built whatever the
    // beneficiary, and from section 2 on each handler sets imprime from PessoaFisica to keep the
    // other kind's bands out.
    const double w = Relatorio().LarguraUtil();
    TBanda &quadro = Relatorio().Detalhe(66);
    quadro.nome = QStringLiteral("Quadro01");
    // Begins each statement on a page of its own, in step with the page count that AntesCabecalho
    // restarts at 1.
    quadro.forcaNovaPagina = true;
    // Meant for the second name line, which MostraQuadro01 hides when the name fits in 75
    // characters.
    quadro.recolheOcultos = true;
    TituloSecao(quadro, QStringLiteral("qrlQ1Titulo"), 2, w);
    Rotulo(quadro, QStringLiteral("qrlQ1RotuloNome"), QRectF(4, 19, w - 190, 11), QString(), 7);
    Rotulo(quadro, QStringLiteral("qrlQ1Nome1"), QRectF(4, 30, w - 190, 14), QString());
    Rotulo(quadro, QStringLiteral("qrlQ1Nome2"), QRectF(4, 44, w - 190, 14), QString());
    Rotulo(quadro, QStringLiteral("qrlQ1RotuloNi"), QRectF(w - 176, 19, 172, 11), QString(), 7);
    Rotulo(quadro, QStringLiteral("qrlQ1Ni"), QRectF(w - 176, 30, 172, 14), QString());
    quadro.Linha(QStringLiteral("qrsQ1"), QRectF(w - 180, 17, 0, 28));
    quadro.antesImprimir = [this](TBanda &, bool &) { MostraQuadro01(); };

    m_quadro02PF = &quadro.AdicionaFilha(QStringLiteral("PFQuadro02"), 64);
    TBanda &pf = *m_quadro02PF;
    TituloSecao(pf, QStringLiteral("qrlQ2PFTitulo"), 2, w);
    Rotulo(pf, QStringLiteral("qrlQ2PFRotuloCpf"), QRectF(4, 19, 120, 11), QStringLiteral("CPF"), 7);
    Rotulo(pf, QStringLiteral("qrlQ2PFCpf"), QRectF(4, 30, 120, 14), QString());
    Rotulo(pf, QStringLiteral("qrlQ2PFRotuloNome"), QRectF(134, 19, w - 138, 11),
           QStringLiteral("Nome completo"), 7);
    // A person's name wraps inside one growing control, whereas company names are cut into two
    // fixed labels.
    TextoLongo(pf, QStringLiteral("qrlQ2PFNome"), QRectF(134, 30, w - 138, 14));
    Rotulo(pf, QStringLiteral("qrlQ2PFRotuloNatureza"), QRectF(4, 44, 120, 14),
           QStringLiteral("Natureza do rendimento"), 7);
    Rotulo(pf, QStringLiteral("qrlQ2PFNatureza"), QRectF(134, 44, w - 138, 14), QString());
    pf.antesImprimir = [this](TBanda &, bool &imprime) {
        imprime = m_percurso.PessoaFisica();
        if (imprime)
            MostraQuadro02PF();
    };

    m_quadro02PJ = &pf.AdicionaFilha(QStringLiteral("PJQuadro02"), 62);
    TBanda &pj = *m_quadro02PJ;
    pj.recolheOcultos = true;
    TituloSecao(pj, QStringLiteral("qrlQ2PJTitulo"), 2, w);
    Rotulo(pj, QStringLiteral("qrlQ2PJRotuloCnpj"), QRectF(4, 19, 130, 11), QStringLiteral("CNPJ"), 7);
    Rotulo(pj, QStringLiteral("qrlQ2PJCnpj"), QRectF(4, 30, 130, 14), QString());
    Rotulo(pj, QStringLiteral("qrlQ2PJRotuloNome"), QRectF(144, 19, w - 148, 11), QString(), 7);
    Rotulo(pj, QStringLiteral("qrlQ2PJNome1"), QRectF(144, 30, w - 148, 14), QString());
    Rotulo(pj, QStringLiteral("qrlQ2PJNome2"), QRectF(144, 44, w - 148, 14), QString());
    pj.antesImprimir = [this](TBanda &, bool &imprime) {
        imprime = !m_percurso.PessoaFisica();
        if (imprime)
            MostraQuadro02PJ();
    };
    CriaQuadrosPessoaFisica(pj);
}

void TFoImprComprovante::CriaQuadrosPessoaFisica(TBanda &anterior)
{
    const double w = Relatorio().LarguraUtil();
    // The band is created with height 0 and takes its real height from y once the lines are
    // placed. Starting at 2, section 3 ends at 94, section 4 begins at 98, its description box at
    // 220 and section 5 at 239, which brings the band to 303.
    m_quadros345 = &anterior.AdicionaFilha(QStringLiteral("PFQuadro03"), 0);
    TBanda &banda = *m_quadros345;
    double y = 2;
    TituloSecao(banda, QStringLiteral("qrlQ3Titulo"), y, w);
    // The title is reached through the band because m_controles is still empty while the bands are
    // being built.
    banda.Controle(QStringLiteral("qrlQ3Titulo"))->texto =
        QStringLiteral("3. Rendimentos Tributáveis, Deduções e Imposto sobre a Renda Retido na Fonte");
    y += AlturaTitulo + 1;
    for (int i = 0; i < LinhasQuadro3; ++i, y += AlturaLinha + 1)
        LinhaValor(banda, QStringLiteral("qrlQ3L%1").arg(i + 1), y, w, T(TextosQuadro3[i]));
    y += 4;
    TituloSecao(banda, QStringLiteral("qrlQ4Titulo"), y, w);
    banda.Controle(QStringLiteral("qrlQ4Titulo"))->texto =
        QStringLiteral("4. Rendimentos Isentos e Não Tributáveis");
    y += AlturaTitulo + 1;
    for (int i = 0; i < LinhasQuadro4; ++i, y += AlturaLinha + 1)
        LinhaValor(banda, QStringLiteral("qrlQ4L%1").arg(i + 1), y, w, T(TextosQuadro4[i]), i < 6 ? 7 : 8);
    Memo(banda, QStringLiteral("qrmQ4Descricao"), QRectF(16, y, w - LarguraValor - 24, 13), FonteArial(7));
    y += 19;
    TituloSecao(banda, QStringLiteral("qrlQ5Titulo"), y, w);
    banda.Controle(QStringLiteral("qrlQ5Titulo"))->texto =
        QStringLiteral("5. Rendimentos sujeitos à Tributação Exclusiva (rendimento líquido)");
    y += AlturaTitulo + 1;
    for (int i = 0; i < LinhasQuadro5; ++i, y += AlturaLinha + 1)
        LinhaValor(banda, QStringLiteral("qrlQ5L%1").arg(i + 1), y, w, T(TextosQuadro5[i]));
    banda.altura = y + 2;
    banda.antesImprimir = [this](TBanda &, bool &imprime) {
        imprime = m_percurso.PessoaFisica();
        if (imprime)
            MostraQuadros345();
    };
}

void TFoImprComprovante::CriaRra()
{
    const double w = Relatorio().LarguraUtil();
    // ProximoRra feeds this sub-detail, one block for each entry of accumulated income. The
    // block's height is set at the end: six lines from 32 put the months line at 122, and its 14
    // plus a margin of 6 give 142.
    TRelatorioBandas::TSubDetalhe &sub = Relatorio().AdicionaSubDetalhe(
        QStringLiteral("ChildBandRRA"), 0, [this] { return ProximoRra(); }, 22);
    m_cabecalhoRra = sub.cabecalho;
    TituloSecao(*m_cabecalhoRra, QStringLiteral("qrlQ6Titulo"), 4, w);
    m_cabecalhoRra->Controle(QStringLiteral("qrlQ6Titulo"))->texto = QStringLiteral(
        "6. Rendimentos Recebidos Acumuladamente - Art. 12-A da Lei nº 7.713, de 1988 (sujeito à "
        "tributação exclusiva)");
    m_blocoRra = sub.banda;
    TBanda &bloco = *m_blocoRra;
    Rotulo(bloco, QStringLiteral("qrlRraNumero"), QRectF(4, 2, 40, 14), QString(), 8, true);
    Rotulo(bloco, QStringLiteral("qrlRraProcesso"), QRectF(48, 2, w - 52, 14), QString());
    Rotulo(bloco, QStringLiteral("qrlRraNatureza"), QRectF(48, 16, w - 52, 14), QString());
    double y = 32;
    for (int i = 0; i < LinhasRra; ++i) {
        const bool longa = i == LinhasRra - 1;
        LinhaValor(bloco, QStringLiteral("qrlRraL%1").arg(i + 1), y, w, T(TextosRra[i]), longa ? 7 : 8);
        y += AlturaLinha + 1;
    }
    LinhaValor(bloco, QStringLiteral("qrlRraMeses"), y, w, QStringLiteral("Quantidade de meses"));
    bloco.altura = y + AlturaLinha + 6;
    bloco.antesImprimir = [this](TBanda &, bool &) { MostraRra(); };
}

void TFoImprComprovante::CriaLinhasEmpresa()
{
    const double w = Relatorio().LarguraUtil();
    // The column headings are created without text or area, since both depend on ModoIn4, and the
    // handler below sets them before they print. The row's labels start in the plain layout, and
    // MostraLinhaEmpresa moves them where needed.
    TRelatorioBandas::TSubDetalhe &sub = Relatorio().AdicionaSubDetalhe(
        QStringLiteral("PJRendimentos"), AlturaLinha + 2, [this] { return ProximaLinhaEmpresa(); }, 38);
    m_cabecalhoLinhas = sub.cabecalho;
    TBanda &cabecalho = *m_cabecalhoLinhas;
    TituloSecao(cabecalho, QStringLiteral("qrlQ3PJTitulo"), 4, w);
    for (int i = 0; i < 5; ++i)
        Rotulo(cabecalho, QStringLiteral("qrlColuna%1").arg(i), QRectF(), QString(), 8, true);
    cabecalho.antesImprimir = [this](TBanda &, bool &) {
        const double largura = Relatorio().LarguraUtil();
        const bool in4 = m_percurso.ModoIn4();
        // Headings are bold except in the In4Orgao and In4Empresa layouts.
        const bool negrito = !in4 || Leiaute() == TLeiaute::In4Outros;
        C(QStringLiteral("qrlQ3PJTitulo")).texto = TituloLinhasEmpresa();
        const QStringList textos =
            in4 ? QStringList{QStringLiteral("MÊS DO PAGAMENTO "), QStringLiteral("CÓDIGO DA RETENÇÃO"),
                              QStringLiteral("VALOR PAGO"), QStringLiteral("VALOR RETIDO"), QString()}
                : QStringList{QStringLiteral("Mês"), QStringLiteral("Código de retenção"),
                              QStringLiteral("Rendimento (R$)"), QStringLiteral("Imposto retido (R$)"),
                              QStringLiteral("Descrição do rendimento")};
        // Runs parallel to textos, five entries each. In the contribution layout the fifth is
        // empty in both lists, which hides the description column. The left edges and widths must
        // match those in MostraLinhaEmpresa, or the headings drift away from their values.
        const QList<QRectF> areas = in4 ? QList<QRectF>{{4, 22, 130, 14},
                                                        {140, 22, 140, 14},
                                                        {290, 22, 140, 14},
                                                        {440, 22, 140, 14},
                                                        {}}
                                        : QList<QRectF>{{4, 22, 40, 14},
                                                        {48, 22, 100, 14},
                                                        {152, 22, 110, 14},
                                                        {266, 22, 110, 14},
                                                        {386, 22, largura - 390, 14}};
        for (int i = 0; i < 5; ++i) {
            TControle &coluna = C(QStringLiteral("qrlColuna%1").arg(i));
            coluna.texto = textos[i];
            coluna.area = areas[i];
            coluna.visivel = !textos[i].isEmpty();
            coluna.fonte = FonteArial(8, negrito);
            // Counting from 0, columns 2 and 3 hold the amounts and are right-aligned like the
            // values under them.
            coluna.alinhamento = (i == 2 || i == 3) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                    : int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    };
    // Set after printing, not before, so that a page break caused by the headings themselves does
    // not count as a continuation and print them twice.
    cabecalho.depoisImprimir = [this](TBanda &, bool impressa) {
        if (impressa)
            m_linhasEmCurso = true;
    };

    m_linha = sub.banda;
    TBanda &linha = *m_linha;
    Rotulo(linha, QStringLiteral("qrlLinhaMes"), QRectF(4, 1, 40, AlturaLinha), QString());
    Rotulo(linha, QStringLiteral("qrlLinhaCodigo"), QRectF(48, 1, 100, AlturaLinha), QString());
    Rotulo(linha, QStringLiteral("qrlLinhaRendimento"), QRectF(152, 1, 110, AlturaLinha), QString(), 8, false,
           Qt::AlignRight | Qt::AlignVCenter);
    Rotulo(linha, QStringLiteral("qrlLinhaImposto"), QRectF(266, 1, 110, AlturaLinha), QString(), 8, false,
           Qt::AlignRight | Qt::AlignVCenter);
    Memo(linha, QStringLiteral("qrmLinhaDescricao"), QRectF(386, 1, w - 390, AlturaLinha), FonteArial(8));
    linha.antesImprimir = [this](TBanda &, bool &) { MostraLinhaEmpresa(); };
}

void TFoImprComprovante::CriaFinais()
{
    const double w = Relatorio().LarguraUtil();
    // The empty function stands where the other sub-details have a row source: this band has no
    // list behind it and closes the statement.
    TRelatorioBandas::TSubDetalhe &sub =
        Relatorio().AdicionaSubDetalhe(QStringLiteral("Quadro06"), 0, std::function<bool()>());
    m_quadro06 = sub.banda;
    TBanda &informacoes = *m_quadro06;
    TituloSecao(informacoes, QStringLiteral("qrlQ6InfTitulo"), 4, w);
    Memo(informacoes, QStringLiteral("qrmInformacoes"), QRectF(4, 22, w - 8, 48), FonteCourier());
    informacoes.altura = 74;
    // MostraFinais also fills the child band Quadro07 below, which for that reason has no handler
    // of its own.
    informacoes.antesImprimir = [this](TBanda &, bool &) { MostraFinais(); };

    TBanda &responsavel = informacoes.AdicionaFilha(QStringLiteral("Quadro07"), 76);
    TituloSecao(responsavel, QStringLiteral("qrlQ7Titulo"), 2, w);
    Rotulo(responsavel, QStringLiteral("qrlQ7RotuloNome"), QRectF(4, 19, 400, 11), QString(), 7);
    Rotulo(responsavel, QStringLiteral("qrlQ7Nome"), QRectF(4, 30, 400, 14), QString());
    Rotulo(responsavel, QStringLiteral("qrlQ7RotuloData"), QRectF(414, 19, 90, 11), QString(), 7);
    Rotulo(responsavel, QStringLiteral("qrlQ7Data"), QRectF(414, 30, 90, 14), QString());
    Rotulo(responsavel, QStringLiteral("qrlQ7RotuloAssinatura"), QRectF(514, 19, w - 518, 11), QString(), 7);
    responsavel.Linha(QStringLiteral("qrsQ7Assinatura"), QRectF(514, 42, w - 518, 0));
    Rotulo(responsavel, QStringLiteral("numeroIN"), QRectF(0, 56, w, 14), QString(), 7);
}

void TFoImprComprovante::CriaRodape()
{
    const double w = Relatorio().LarguraUtil();
    // Room for a beneficiary's number and a name of 150 characters on two
    // lines.
    TBanda &rodape = Relatorio().RodapePagina(28);
    rodape.Linha(QStringLiteral("qrsRodape"), QRectF(0, 1, w, 0));
    Memo(rodape, QStringLiteral("qrlBeneficiarioRodape"), QRectF(0, 4, w - 80, 24), FonteArial(7));
    Rotulo(rodape, QStringLiteral("qrlPagina"), QRectF(w - 76, 3, 76, 13), QString(), 7, false,
           Qt::AlignRight | Qt::AlignVCenter);
    rodape.antesImprimir = [this](TBanda &, bool &) {
        C(QStringLiteral("qrlPagina")).texto = QStringLiteral("Pág. %1").arg(m_paginaRodape);
        TControle &beneficiario = C(QStringLiteral("qrlBeneficiarioRodape"));
        // Page 1 already names the beneficiary in section 2, so the footer repeats the name from
        // page 2 on.
        beneficiario.visivel = m_paginaRodape > 1;
        beneficiario.texto = QStringLiteral("Beneficiário: ") + m_beneficiarioRodape;
    };
}

// Data ----------------------------------------------------------------------

bool TFoImprComprovante::PrecisaDados()
{
    // The next statement is fetched before the limit is tested, so a batch is declared full only
    // when something is left for another one. Statements are not split between batches: with a
    // limit of 100, one that begins at page 99 may run past it, and the stop comes at the
    // following call.
    if (!m_pendente) {
        if (!m_percurso.Proximo())
            return false;
        // A preview stops at the form's own page limit, a print run at the batch size.
        const bool cheio = Visualizando() ? LimitePaginasAtingido() : Relatorio().PaginaAtual() >= m_lote;
        if (cheio) {
            // Hands the fetched statement back to the walk, because the next batch begins with a
            // Proximo of its own and would otherwise miss it.
            m_percurso.Adia();
            m_maisLotes = true;
            return false;
        }
        m_novo = true;
    }
    Relatorio().DefineProgresso(m_percurso.Percentual());
    m_pendente = false;
    m_linhasEmCurso = false;
    // Both indexes stand one before the first entry, since ProximaLinhaEmpresa and ProximoRra add
    // one before they look.
    m_linhaEmpresa = -1;
    m_rra = -1;
    return true;
}

// Used by the column header and by its continuation, which keeps the wording of the two the same.
QString TFoImprComprovante::TituloLinhasEmpresa() const
{
    return m_percurso.ModoIn4() ? QStringLiteral("3. RELAÇÃO DE PAGAMENTOS E RETENÇÕES")
                                : QStringLiteral("3. RENDIMENTO E IMPOSTO RETIDO NA FONTE");
}

void TFoImprComprovante::AntesCabecalho(TBanda &banda)
{
    // m_novo marks the first page of a statement, so the numbering restarts with each one: a
    // statement of two pages followed by another gives 1, 2, 1.
    if (m_novo) {
        m_novo = false;
        m_paginaComprovante = 1;
    } else {
        ++m_paginaComprovante;
    }
    const TBeneficiarioZelm &beneficiario = m_percurso.Beneficiario();
    // The footer prints from these copies. By the time the last page of a statement is closed,
    // PrecisaDados may already have moved the walk on, and asking it then would put the next
    // beneficiary's name on this page.
    m_paginaRodape = m_paginaComprovante;
    m_beneficiarioRodape = beneficiario.GetNiFormatado() + u' ' + beneficiario.Nome().GetTexto();

    const TLeiaute leiaute = Leiaute();
    const uint8_t natureza = m_declaracao.GetCodigoNatureza();
    QStringList titulo;
    QString ministerio = QStringLiteral("Ministério da Orvanda");
    QString secretaria = QStringLiteral("Secretaria da Varnelia");
    QString imposto;
    QString exercicio;
    QImage imagem = FigurasComprovante::Brasao();
    double esquerda = 64;
    bool negritoTitulo = true;
    bool secretariaNegrito = true;
    switch (leiaute) {
    case TLeiaute::PessoaFisica:
        titulo = {QStringLiteral("Comprovante de Rendimentos Pagos e de"),
                  QStringLiteral("Imposto sobre a Renda Retido na Fonte")};
        secretaria = QStringLiteral("Secretaria da Varnelia do Brasil");
        imposto = QStringLiteral("Imposto sobre a Renda da Pessoa Física");
        exercicio = QStringLiteral("Exercício de 2016");
        break;
    case TLeiaute::PessoaJuridica:
        titulo = {QStringLiteral("COMPROVANTE ANUAL DE RENDIMENTOS PAGOS OU"),
                  QStringLiteral(" CREDITADOS E DE RETENÇÃO DE"),
                  QStringLiteral("IMPOSTO DE RENDA NA FONTE - PESSOA JURÍDICA")};
        break;
    case TLeiaute::In4Orgao:
        secretaria = QStringLiteral("SECRETARIA DA VARNELIA");
        // The null image hides the picture control further down, and with no picture to clear, the
        // text lines move to the left margin.
        imagem = QImage();
        esquerda = 0;
        break;
    case TLeiaute::In4Empresa:
        secretaria = QStringLiteral("SECRETARIA DA VARNELIA");
        imagem = FigurasComprovante::Orgao();
        break;
    case TLeiaute::In4Outros:
        ministerio = QStringLiteral("MINISTÉRIO DA ORVANDA");
        secretaria = QStringLiteral("Secretaria da Varnelia");
        // Continues the name begun in secretaria on the third line, which this layout does not
        // need for a tax name.
        imposto = QStringLiteral("do Brasil");
        secretariaNegrito = false;
        break;
    }
    // These titles follow the nature code, not the layout: 0 and 4 share In4Empresa, yet 4 takes
    // the last title, the same one In4Outros uses. Among them, the title of nature 0 is the one
    // not set in bold.
    if (leiaute != TLeiaute::PessoaFisica && leiaute != TLeiaute::PessoaJuridica) {
        if (natureza == 0)
            titulo = {QStringLiteral("COMPROVANTE ANUAL DE RETENÇÃO DE CSLL,"),
                      QStringLiteral("Cofins e PIS/Pasep (Lei nº 10.833, de 2003, art. 30)")};
        else if (natureza == 2)
            titulo = {QStringLiteral("COMPROVANTE ANUAL DE RETENÇÃO DE CSLL,"),
                      QStringLiteral("Cofins e PIS/Pasep (Lei nº 10.833, de 2003, art. 33)")};
        else
            titulo = {QStringLiteral("COMPROVANTE ANUAL DE RETENÇÃO DE IR"),
                      QStringLiteral("CSLL, Cofins e PIS/Pasep (Lei nº 9.430, de 1996, art. 64)")};
        negritoTitulo = natureza != 0;
    }
    TControle &brasao = C(QStringLiteral("qriBrasao"));
    brasao.imagem = imagem;
    brasao.visivel = !imagem.isNull();
    const QStringList textos = {ministerio, secretaria, imposto, exercicio};
    const char *const nomes[] = {"qrlMinisterio", "qrlSecretaria", "qrlImposto", "qrlExercicio"};
    // The controls are reused from page to page, so text and position are written again each time,
    // even when the text is empty; otherwise a line from the previous statement's layout could
    // remain.
    for (int i = 0; i < 4; ++i) {
        TControle &rotulo = C(QLatin1String(nomes[i]));
        rotulo.texto = textos[i];
        rotulo.area.moveLeft(esquerda);
    }
    C(QStringLiteral("qrlSecretaria")).fonte.setBold(secretariaNegrito);
    for (int i = 0; i < 3; ++i) {
        TControle &linha = C(QStringLiteral("qrlTitulo%1").arg(i + 1));
        // value gives an empty string past the end of the list, so a title of two lines leaves the
        // third label blank, where plain indexing would read out of range.
        linha.texto = titulo.value(i);
        linha.fonte.setBold(negritoTitulo);
    }
    TControle &ano = C(QStringLiteral("qrlAno"));
    const bool anoIn4Outros = leiaute == TLeiaute::In4Outros;
    ano.texto = (anoIn4Outros ? QStringLiteral("Ano Calendário de ") : QStringLiteral("Ano-calendário de ")) +
                m_declaracao.GetAnoCalendario();
    ano.fonte.setBold(anoIn4Outros);

    const bool aviso = leiaute == TLeiaute::PessoaFisica && m_paginaComprovante == 1;
    C(QStringLiteral("qrlAviso1")).visivel = aviso;
    C(QStringLiteral("qrlAviso2")).visivel = aviso;
    // Assigned in both cases, because the band would otherwise keep the 114 of a first page on the
    // pages after it.
    banda.altura = aviso ? AlturaCabecalhoAviso : AlturaCabecalho;
}

void TFoImprComprovante::MostraQuadro01()
{
    const TLeiaute leiaute = Leiaute();
    const bool maiusculas = leiaute == TLeiaute::In4Outros;
    const QString ni = NiFormatado(m_declaracao.GetContribuinte().GetNi());
    // Measured on the formatted number, where a CPF takes 14 characters with its dots and dash and
    // a CNPJ takes 18. On bare digits the same test would pick out the CNPJ instead.
    const bool cpf = ni.size() == 14;
    QString titulo;
    QString rotuloNome;
    if (leiaute == TLeiaute::PessoaFisica) {
        titulo = cpf ? QStringLiteral("1. Fonte Pagadora Pessoa Física")
                     : QStringLiteral("1. Fonte Pagadora Pessoa Jurídica");
        rotuloNome = cpf ? QStringLiteral("Nome completo") : QStringLiteral("Nome empresarial");
    } else {
        titulo = QStringLiteral("1. FONTE PAGADORA");
        rotuloNome = maiusculas
                         ? QStringLiteral("NOME")
                         : (cpf ? QStringLiteral("Nome completo") : QStringLiteral("Nome empresarial"));
    }
    C(QStringLiteral("qrlQ1Titulo")).texto = titulo;
    C(QStringLiteral("qrlQ1RotuloNome")).texto = rotuloNome;
    C(QStringLiteral("qrlQ1RotuloNi")).texto = cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    const QString nome = m_declaracao.GetContribuinte().Nome().GetTexto();
    C(QStringLiteral("qrlQ1Nome1")).texto = nome.left(DigitosNomeLinha1);
    TControle &segunda = C(QStringLiteral("qrlQ1Nome2"));
    segunda.texto = nome.mid(DigitosNomeLinha1, DigitosFonteLinha2);
    // An empty second line is hidden, not just left blank, so that the section can close up under
    // recolheOcultos.
    segunda.visivel = !segunda.texto.isEmpty();
    C(QStringLiteral("qrlQ1Ni")).texto = ni;
}

void TFoImprComprovante::MostraQuadro02PF()
{
    const TBeneficiarioZelm &beneficiario = m_percurso.Beneficiario();
    const TComprovantePF &pf = m_percurso.ComprovantePF();
    C(QStringLiteral("qrlQ2PFTitulo")).texto =
        QStringLiteral("2. Pessoa Física Beneficiária dos Rendimentos");
    C(QStringLiteral("qrlQ2PFCpf")).texto = beneficiario.GetNiFormatado();
    C(QStringLiteral("qrlQ2PFNome")).texto = beneficiario.Nome().GetTexto();
    const QString natureza = pf.Natureza().GetTexto().trimmed();
    // A statement with no nature of its own is described as accumulated income. The text was
    // trimmed first, so one made of blanks counts as missing too.
    C(QStringLiteral("qrlQ2PFNatureza")).texto =
        natureza.isEmpty() ? QStringLiteral("Rendimentos recebidos acumuladamente") : natureza;
}

void TFoImprComprovante::MostraQuadro02PJ()
{
    const TLeiaute leiaute = Leiaute();
    const TBeneficiarioZelm &beneficiario = m_percurso.Beneficiario();
    // This first title stays for the plain company layout. In4Empresa has its own, and the second
    // test catches the remaining contribution layouts; persons do not get here, since the band's
    // handler calls this method for companies alone.
    QString titulo = QStringLiteral("2. PESSOA JURÍDICA BENEFICIÁRIA DOS RENDIMENTOS");
    if (leiaute == TLeiaute::In4Empresa)
        titulo = QStringLiteral("2. PESSOA JURÍDICA FORNECEDORA DO SERVIÇO");
    else if (leiaute != TLeiaute::PessoaJuridica)
        titulo = QStringLiteral("2. PESSOA JURÍDICA FORNECEDORA DO BEM OU PRESTADORA DO SERVIÇO");
    C(QStringLiteral("qrlQ2PJTitulo")).texto = titulo;
    C(QStringLiteral("qrlQ2PJRotuloNome")).texto =
        leiaute == TLeiaute::In4Outros ? QStringLiteral("NOME") : QStringLiteral("Nome empresarial");
    C(QStringLiteral("qrlQ2PJCnpj")).texto = beneficiario.GetNiFormatado();
    const QString nome = beneficiario.Nome().GetTexto();
    C(QStringLiteral("qrlQ2PJNome1")).texto = nome.left(DigitosNomeLinha1);
    TControle &segunda = C(QStringLiteral("qrlQ2PJNome2"));
    segunda.texto = nome.mid(DigitosNomeLinha1, DigitosNomeLinha2);
    segunda.visivel = !segunda.texto.isEmpty();
}

void TFoImprComprovante::MostraQuadros345()
{
    // Each array goes to the labels by position: valores4[6] lands in qrlQ4L7, the line that the
    // description memo belongs to. An amount of zero is printed as 0,00 and not left blank.
    const TComprovantePF &pf = m_percurso.ComprovantePF();
    const TQuadroRendTributaveis &q3 = pf.Quadro3();
    const TQuadroRendIsentos &q4 = pf.Quadro4();
    const TQuadroTribExclusiva &q5 = pf.Quadro5();
    const Dinheiro valores3[LinhasQuadro3] = {q3.TotalLinha1.GetValor(), q3.TotalLinha2.GetValor(),
                                              q3.TotalLinha3.GetValor(), q3.TotalLinha4.GetValor(),
                                              q3.TotalLinha5.GetValor()};
    for (int i = 0; i < LinhasQuadro3; ++i)
        C(QStringLiteral("qrlQ3L%1").arg(i + 1)).texto = Valor(valores3[i]);
    const Dinheiro valores4[LinhasQuadro4] = {
        q4.Linha1.GetValor(), q4.Linha2.GetValor(), q4.Linha3.GetValor(), q4.Linha4.GetValor(),
        q4.Linha5.GetValor(), q4.Linha6.GetValor(), q4.Linha7.GetValor()};
    for (int i = 0; i < LinhasQuadro4; ++i)
        C(QStringLiteral("qrlQ4L%1").arg(i + 1)).texto = Valor(valores4[i]);
    C(QStringLiteral("qrmQ4Descricao")).texto = q4.DescricaoLinha7.GetTexto();
    const Dinheiro valores5[LinhasQuadro5] = {q5.Linha1.GetValor(), q5.Linha2.GetValor(),
                                              q5.TotalLinha3.GetValor()};
    for (int i = 0; i < LinhasQuadro5; ++i)
        C(QStringLiteral("qrlQ5L%1").arg(i + 1)).texto = Valor(valores5[i]);
}

bool TFoImprComprovante::ProximoRra()
{
    // Answering false at once keeps the accumulated income section out of company statements.
    if (!m_percurso.PessoaFisica())
        return false;
    // With an empty list the index goes from -1 to 0, and 0 < 1 lets one block through before 1 <
    // 1 ends the section. With two entries, 0 and 1 are printed and 2 ends it.
    ++m_rra;
    // A person without accumulated income still shows the section, empty.
    const int quantidade = std::max(1, m_percurso.ComprovantePF().ListaRra().Quantidade());
    return m_rra < quantidade;
}

void TFoImprComprovante::MostraRra()
{
    const TQuadroListaRRA &lista = m_percurso.ComprovantePF().ListaRra();
    C(QStringLiteral("qrlRraNumero")).texto = QStringLiteral("6.%1").arg(m_rra + 1);
    QString processo;
    QString natureza;
    Dinheiro valores[LinhasRra];
    Dinheiro meses;
    // The block that ProximoRra grants to an empty list has no entry behind it, so Item must not
    // be called; the empty texts and default values declared above are shown instead.
    if (m_rra < lista.Quantidade()) {
        const TQuadroRRA &rra = lista.Item(m_rra);
        processo = rra.Processo.GetTexto();
        natureza = rra.Natureza.GetTexto();
        const Dinheiro lidos[LinhasRra] = {
            rra.TotalRendimentos.GetValor(),   rra.CustasJudiciais.GetValor(),
            rra.PrevidenciaOficial.GetValor(), rra.PensaoAlimenticia.GetValor(),
            rra.ImpostoRetido.GetValor(),      rra.Molestia.GetValor()};
        std::copy(std::begin(lidos), std::end(lidos), std::begin(valores));
        meses = rra.QuantidadeMeses();
    }
    C(QStringLiteral("qrlRraProcesso")).texto = QStringLiteral("Número do processo: ") + processo;
    C(QStringLiteral("qrlRraNatureza")).texto = QStringLiteral("Natureza do rendimento: ") + natureza;
    for (int i = 0; i < LinhasRra; ++i)
        C(QStringLiteral("qrlRraL%1").arg(i + 1)).texto = Valor(valores[i]);
    // The number of months is shown with one decimal, where the amounts above have two.
    C(QStringLiteral("qrlRraMeses")).texto = meses.textoExibicao(1);
}

bool TFoImprComprovante::ProximaLinhaEmpresa()
{
    if (m_percurso.PessoaFisica())
        return false;
    const TComprovantePJ &pj = m_percurso.ComprovantePJ();
    const bool in4 = m_percurso.ModoIn4();
    // Skips rows whose AtributoCodigo does not match the mode and leaves the index on the row
    // found, for MostraLinhaEmpresa to read. In the plain mode, rows marked false, true, false
    // give index 0, then 2, then the end.
    while (++m_linhaEmpresa < pj.QuantidadeMeses())
        if (pj.Mes(m_linhaEmpresa).AtributoCodigo() == in4)
            return true;
    m_linhasEmCurso = false;
    return false;
}

void TFoImprComprovante::MostraLinhaEmpresa()
{
    const TRendimentoMensalPJ &linha = m_percurso.ComprovantePJ().Mes(m_linhaEmpresa);
    const bool in4 = m_percurso.ModoIn4();
    TControle &mes = C(QStringLiteral("qrlLinhaMes"));
    TControle &codigo = C(QStringLiteral("qrlLinhaCodigo"));
    TControle &rendimento = C(QStringLiteral("qrlLinhaRendimento"));
    TControle &imposto = C(QStringLiteral("qrlLinhaImposto"));
    TControle &descricao = C(QStringLiteral("qrmLinhaDescricao"));
    // GetMes must lie between 1 and 12, the range the table covers: 1 gives Jan and 12 gives Dez.
    mes.texto = QString::fromLatin1(Meses[linha.GetMes() - 1]);
    codigo.texto = linha.GetCodigo();
    rendimento.texto = Valor(linha.Rendimento().GetValor());
    imposto.texto = Valor(linha.Imposto().GetValor());
    descricao.texto = linha.GetNaturezaRendimento();
    // The text is set in both modes, so visibility alone keeps it out of the contribution layout,
    // whose amount columns reach to 580 and cover the memo's place at 386.
    descricao.visivel = !in4;
    // The columns of the contribution layout are wider, its rows taller.
    mes.area = in4 ? QRectF(4, 2, 130, AlturaLinha) : QRectF(4, 1, 40, AlturaLinha);
    codigo.area = in4 ? QRectF(140, 2, 140, AlturaLinha) : QRectF(48, 1, 100, AlturaLinha);
    rendimento.area = in4 ? QRectF(290, 2, 140, AlturaLinha) : QRectF(152, 1, 110, AlturaLinha);
    imposto.area = in4 ? QRectF(440, 2, 140, AlturaLinha) : QRectF(266, 1, 110, AlturaLinha);
    // A label 14 high that starts at 2 needs 18 to keep 2 free below it; in the plain layout it
    // starts at 1 and needs 16.
    m_linha->altura = in4 ? 18 : AlturaLinha + 2;
}

void TFoImprComprovante::MostraFinais()
{
    const TLeiaute leiaute = Leiaute();
    const bool pf = leiaute == TLeiaute::PessoaFisica;
    const bool maiusculas = leiaute == TLeiaute::In4Outros;
    // The numbering continues from the sections already shown: 1 to 6 for a person, 1 to 3 for a
    // company.
    C(QStringLiteral("qrlQ6InfTitulo")).texto = pf ? QStringLiteral("7. Informações complementares")
                                                   : QStringLiteral("4. INFORMAÇÕES COMPLEMENTARES");
    QStringList linhas;
    if (pf) {
        const TComprovantePF &comprovante = m_percurso.ComprovantePF();
        // The statement's own text comes first and is left out when empty, so that no blank line
        // opens the section. The calls after it append to the same list, and their order is the
        // order on paper.
        if (!comprovante.InfoCompl().GetTexto().isEmpty())
            linhas << comprovante.InfoCompl().GetTexto();
        comprovante.AdicionaInfoIsentosOutros(linhas);
        comprovante.AdicionaInfoRendimentosInformados(linhas);
        comprovante.AdicionaInfoDepositosJudiciais(linhas);
        comprovante.AdicionaInfoPlanosSaude(linhas);
        comprovante.AdicionaInfoPrevidencia(linhas);
        comprovante.AdicionaInfoPlr(linhas);
    } else {
        const TComprovantePJ &comprovante = m_percurso.ComprovantePJ();
        linhas << (m_percurso.ModoIn4() ? comprovante.InfoComplIn4() : comprovante.InfoCompl()).GetTexto();
    }
    QString texto = linhas.join(u'\n');
    // Done after the join, so one pass turns the tabs of all the lines into single blanks.
    texto.replace(u'\t', u' ');
    C(QStringLiteral("qrmInformacoes")).texto = texto;

    C(QStringLiteral("qrlQ7Titulo")).texto = pf ? QStringLiteral("8. Responsável pelas informações")
                                                : QStringLiteral("5. RESPONSÁVEL PELAS INFORMAÇÕES");
    const auto rotulo = [maiusculas](const char *legenda) {
        return maiusculas ? QString::fromUtf8(legenda).toUpper() : QString::fromUtf8(legenda);
    };
    C(QStringLiteral("qrlQ7RotuloNome")).texto = rotulo("Nome");
    C(QStringLiteral("qrlQ7RotuloData")).texto = rotulo("Data");
    C(QStringLiteral("qrlQ7RotuloAssinatura")).texto = rotulo("Assinatura");
    // NomeCapitalizado leaves a blank after the last word, which trimmed takes away.
    C(QStringLiteral("qrlQ7Nome")).texto =
        NomeCapitalizado(m_declaracao.GetResponsavel().Nome().GetTexto(), true).trimmed();
    C(QStringLiteral("qrlQ7Data")).texto = Data(Relogio::hoje());
    QString aprovacao;
    // A layout without a case here would print an empty line, so a new one needs its text in this
    // switch as well as its title in AntesCabecalho.
    switch (leiaute) {
    case TLeiaute::PessoaFisica:
        aprovacao = QStringLiteral("Aprovado pela IN QVT nº 1.215, de 15 de dezembro de 2011.");
        break;
    case TLeiaute::PessoaJuridica:
        aprovacao = QStringLiteral("Aprovado pela IN/QVH nº 119/2000");
        break;
    case TLeiaute::In4Orgao:
        aprovacao = QStringLiteral("Aprovado pela IN/QVH nº 475/2004");
        break;
    case TLeiaute::In4Empresa:
        aprovacao = QStringLiteral("Aprovado pela IN/QVH nº 459/2004");
        break;
    case TLeiaute::In4Outros:
        aprovacao = QStringLiteral("Aprovado pela IN/QVT nº 1.234, de 11 de janeiro de 2012");
        break;
    }
    C(QStringLiteral("numeroIN")).texto = aprovacao;
}

// Run -----------------------------------------------------------------------

void ImprimeComprovantes(TZelm &declaracao, const QString &ni, bool visualizar, int paginasPorLote)
{
    const QString arquivoErros = ArquivoComprovantesNaoImpressos();
    TPercursoComprovantes percurso(declaracao, ni, arquivoErros);
    // Looks one statement ahead to learn whether there is anything to print, then gives it back so
    // that the form's first Proximo finds it. Without this test, a run with nothing to show would
    // still create a form.
    if (percurso.Proximo()) {
        percurso.Adia();
        const auto cria = [&] {
            return std::make_unique<TFoImprComprovante>(declaracao, percurso, paginasPorLote);
        };
        if (visualizar) {
            ExecutaRelatorio(instancia, cria, true);
        } else if (instancia == nullptr) {
            // The form lives for this block only. instancia is cleared before the form is
            // destroyed; left set, it would point to a dead object and keep the next print from
            // starting.
            const std::unique_ptr<TFoImprComprovante> form = cria();
            instancia = form.get();
            ImprimeLotes(*form);
            instancia = nullptr;
        }
    }
    // The error file is closed before the listing of statements not printed is requested. That
    // listing takes precedence; the notice appears only when nothing was printed and nothing was
    // recorded as left out either.
    percurso.FechaArquivoErros();
    if (percurso.NaoImpressos() > 0)
        ImprimeComprovantesNaoImpressos(NiFormatado(declaracao.GetContribuinte().GetNi()), visualizar,
                                        percurso.NaoImpressos());
    else if (!percurso.AlgoImpresso())
        MostraMensagem(AvisoSemComprovante, TErro::Aviso, TErro::BotoesOk, 0);
}
