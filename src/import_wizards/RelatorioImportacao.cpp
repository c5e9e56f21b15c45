/*
 * Builds and shows the report of an import from its counters and its log.
 * ImprimeRelatorioImportacao decides whether there is anything to report and creates the form,
 * whose constructor lays out all bands. While printing, the report asks for data, ProximaLinha
 * reads the log up to the next finding and leaves it in the m_ fields, and the detail band copies
 * those fields into its cells. The log stays open between batches of pages, so its read position
 * is state that the batches share.
 */
#include "import_wizards/RelatorioImportacao.h"

#include "domain/ambiente/Relogio.h"
#include "domain/ambiente/Win1252.h"
#include "domain/valores/Ni.h"
#include "layouts/LeitorLog.h"
#include "shell/impressao/relatorio/Figuras.h"

#include <QFileInfo>
#include <QPainter>

namespace {
// The positions in CriaBandas are written to fit these heights. In the summary, for example, the
// last memo starts at 256 and is 68 high, ending at 324 of 330; moving a control down may require
// a taller band.
constexpr double AlturaCabecalho = 52;
constexpr double AlturaSumario = 330;
constexpr double AlturaColunas = 20;
constexpr double AlturaDetalhe = 16;
constexpr double AlturaRodape = 36;

const QString TextoInicial = QStringLiteral(
    "Abaixo estão listadas as linhas do arquivo de importação que apresentaram erros ou avisos. Registros "
    "assinalados com erro não foram importados. As demais linhas do arquivo foram importadas, inclusive as "
    "que "
    "apresentam somente aviso. Corrija as linhas no arquivo original e execute novamente a importação.");
// Begins in lower case because Motivos appends it after "e " for reasons 4 and 5; reason 3 has its
// own capitalised copy, so a change of wording belongs in both.
const QString TextoPlanoSaude = QStringLiteral(
    "para esse declarante já consta na base informações de pagamentos à plano de saúde. Portanto esses dados "
    "não foram importados. Caso queira alterar essas informações, proceda a sua exclusão na base e importe "
    "novamente.");

} // namespace

// Takes a snapshot of the counters, so the summary no longer depends on the TArquivoDados instance
// once this returns.
TResumoImportacao TResumoImportacao::De(const TArquivoDados &e)
{
    using C = TContador;
    TResumoImportacao r;
    r.Avisos = e.Avisos();
    r.Erros = e.Erros();
    r.RegistrosRejeitados = e.Contador(C::RegistrosRejeitados);
    r.BeneficiariosRejeitados = e.Contador(C::BeneficiariosRejeitados);
    r.BeneficiariosConsolidados = e.Contador(C::BeneficiariosConsolidados);
    r.BeneficiariosSubstituidos = e.Contador(C::BeneficiariosSubstituidos);
    r.BeneficiariosAdicionados = e.Contador(C::BeneficiariosAdicionados);
    r.Remessas = e.Contador(C::Remessas);
    r.RraProcesso = e.Contador(C::RraProcesso);
    r.RraDeclarante = e.Contador(C::RraDeclarante);
    r.ProcessosEstadual = e.Contador(C::ProcessosEstadual);
    r.ProcessosFederal = e.Contador(C::ProcessosFederal);
    r.ProcessosTrabalho = e.Contador(C::ProcessosTrabalho);
    r.Fundos = e.Contador(C::Fundos);
    // The report has one line for holders and dependents together: 3 rejected holders and 2
    // rejected dependents appear as 5. The added ones are summed in the same way.
    r.TitularesRejeitados = e.Contador(C::TitularesRejeitados) + e.Contador(C::DependentesRejeitados);
    r.TitularesAdicionados = e.Contador(C::TitularesAdicionados) + e.Contador(C::DependentesAdicionados);
    r.Operadoras = e.Contador(C::Operadoras);
    return r;
}

// Not every counter asks for a report. Remittances, RRA, state and federal court processes, health
// plan operators, and holders or dependents are printed in the summary, but an import that has
// counts in those alone answers false.
bool TResumoImportacao::PedeRelatorio() const
{
    return Fundos > 0 || RegistrosRejeitados > 0 || Erros > 0 || Avisos > 0 || ProcessosTrabalho > 0 ||
           BeneficiariosSubstituidos > 0 || BeneficiariosRejeitados > 0 || BeneficiariosConsolidados > 0 ||
           BeneficiariosAdicionados > 0;
}

// Turns the reason code into the sentences printed under the summary. Reasons 4 and 5 combine 1
// and 2 with the health plan notice of 3; other values add no sentence of their own.
QStringList TFoRelatoErrosImp2010::Motivos(TMotivoInterrupcao motivo, bool rraDuplicado)
{
    QStringList textos;
    switch (motivo) {
    case 1:
        textos << QStringLiteral("A importação foi cancelada pelo usuário.");
        break;
    case 2:
        textos << QStringLiteral("A importação foi interrompida, pois atingiu 5.000 erros.");
        break;
    case 3:
        textos << QStringLiteral(
            "Para esse declarante já consta na base informações de pagamentos à plano de "
            "saúde. Portanto esses dados não foram importados. Caso queira alterar essas "
            "informações, proceda a sua exclusão na base e importe novamente.");
        break;
    case 4:
        textos << QStringLiteral("A importação foi cancelada pelo usuário e ") + TextoPlanoSaude;
        break;
    case 5:
        textos << QStringLiteral("A importação foi interrompida pois atingiu 5.000 erros e ") +
                      TextoPlanoSaude;
        break;
    default:
        break;
    }
    // The RRA notice is a separate sentence and is left out when the user cancelled, with or
    // without the health plan notice. With duplicated RRA, reason 5 gives two sentences, reason 4
    // gives one and reason 0 gives the RRA notice alone.
    if (rraDuplicado && motivo != 1 && motivo != 4)
        textos << QStringLiteral(
            "Os registros de Rendimentos Recibos Acumuladamente - RRA, já existente na base "
            "foram duplicados. Verifique seus dados.");
    return textos;
}

// Length alone separates the two cases: 11 characters are formatted as a CPF, and anything else,
// an empty number included, goes through the CNPJ branch.
QString TFoRelatoErrosImp2010::TituloDeclarante(const QString &ni, const QString &nome)
{
    if (ni.size() == 11)
        return QStringLiteral("CPF: ") + TNi::FormataCpf(ni) + QStringLiteral("   Nome:") + nome;
    return QStringLiteral("CNPJ: ") + TNi::FormataCnpj(ni) + QStringLiteral("   Nome empresarial:") + nome;
}

// m_arquivo is built from m_log, so m_log has to be declared before it in the class. CriaBandas
// reads m_log, m_motivo and m_rraDuplicado and therefore runs in the body, after they are set. The
// summary is not kept: its numbers become text while the bands are created.
TFoRelatoErrosImp2010::TFoRelatoErrosImp2010(const QString &log, const QString &ni, bool rraDuplicado,
                                             TMotivoInterrupcao motivo, const TResumoImportacao &resumo,
                                             const QString &nome)
    : TFormRelatorio(QStringLiteral("FoRelatoErrosImp2010")), m_log(log.left(255)), m_arquivo(m_log),
      m_motivo(motivo), m_rraDuplicado(rraDuplicado)
{
    DefineLote(PaginasPorLote);
    Relatorio().DefineTituloArquivo(QStringLiteral("Relatório de importação - ") + nome);
    CriaBandas(resumo, ni, nome);
}

TFoRelatoErrosImp2010::~TFoRelatoErrosImp2010() = default;

void TFoRelatoErrosImp2010::CriaBandas(const TResumoImportacao &resumo, const QString &ni,
                                       const QString &nome)
{
    TRelatorioBandas &relatorio = Relatorio();
    relatorio.DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
    const double largura = relatorio.LarguraUtil();
    relatorio.antesImprimir = [this] {
        Relatorio().DefinePapel(QPageSize(QPageSize::A4), QPageLayout::Landscape);
        // Later batches go on reading the log where the last one stopped.
        if (m_primeiroLote) {
            m_arquivo.close();
            m_arquivo.open(QIODevice::ReadOnly);
            m_situacao.clear();
        }
        m_primeiroLote = false;
    };
    relatorio.precisaDados = [this] {
        // The page limit is tested before reading. Otherwise a line would be taken from the log
        // and dropped at the end of the batch, and the next batch would start one finding too
        // late.
        if (LimitePaginasAtingido())
            return false;
        const bool mais = ProximaLinha();
        // Column headings are switched off when no finding is left, so they do not stand above an
        // empty list.
        if (TBanda *colunas = Relatorio().Banda(QStringLiteral("BandaColunas")))
            colunas->habilitada = mais;
        return mais;
    };

    TBanda &cabecalho = relatorio.CabecalhoPagina(AlturaCabecalho);
    cabecalho
        .Rotulo(QStringLiteral("lbTitulo"), QRectF(0, 2, largura - 140, 26),
                QStringLiteral("Relatório de importação"))
        .fonte = FonteArial(14, true);
    cabecalho
        .Rotulo(QStringLiteral("lbArquivo"), QRectF(0, 28, largura - 140, 18),
                QStringLiteral("Arquivo: ") + m_log)
        .fonte = FonteArial(8);
    TControle &logo = cabecalho.Adiciona(TControle::TTipo::Imagem, QStringLiteral("QRImage1"),
                                         QRectF(largura - 120, 2, 120, 36));
    logo.imagem = FiguraPrograma();
    cabecalho.Linha(QStringLiteral("qrsCabecalho"), QRectF(0, AlturaCabecalho - 3, largura, 0));

    TBanda &sumario = relatorio.Titulo(AlturaSumario);
    sumario.nome = QStringLiteral("BandaSumario");
    TControle &memo1 =
        sumario.Adiciona(TControle::TTipo::Memo, QStringLiteral("QRMemo1"), QRectF(0, 4, largura, 48));
    memo1.texto = TextoInicial;
    memo1.fonte = FonteArial(9);
    sumario.Rotulo(QStringLiteral("lbResumo"), QRectF(0, 58, 200, 18), QStringLiteral("Resumo:")).fonte =
        FonteArial(10, true);
    sumario
        .Rotulo(QStringLiteral("lbContem"), QRectF(0, 78, 400, 18),
                QStringLiteral("Declaração importada contém:"))
        .fonte = FonteArial(9, true);
    // Position in this table decides the place on the page: the first nine pairs go to the left
    // half, the others to the right.
    const std::pair<QString, uint32_t> pares[] = {
        {QStringLiteral("Quantidade de aviso(s): "), resumo.Avisos},
        {QStringLiteral("Quantidade de erro(s): "), resumo.Erros},
        {QStringLiteral("Registro(s) rejeitado(s) :"), resumo.RegistrosRejeitados},
        {QStringLiteral("Beneficiário(s) rejeitado(s) :"), resumo.BeneficiariosRejeitados},
        {QStringLiteral("Beneficiário(s) consolidado(s): "), resumo.BeneficiariosConsolidados},
        {QStringLiteral("Beneficiário(s) substituído(s): "), resumo.BeneficiariosSubstituidos},
        {QStringLiteral("Beneficiário(s) adicionado(s): "), resumo.BeneficiariosAdicionados},
        {QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior:"), resumo.Remessas},
        {QStringLiteral("Rendimentos recebidos acumuladamente processo:"), resumo.RraProcesso},
        {QStringLiteral("Rendimentos recebidos acumuladamente declarante:"), resumo.RraDeclarante},
        {QStringLiteral("Processos da justiça estadual e do Distrito Federal: "), resumo.ProcessosEstadual},
        {QStringLiteral("Processos da justiça federal: "), resumo.ProcessosFederal},
        {QStringLiteral("Processos da justiça do trabalho: "), resumo.ProcessosTrabalho},
        {QStringLiteral("Fundos ou clubes de investimento:"), resumo.Fundos},
        {QStringLiteral("Titulares/dependentes rejeitados"), resumo.TitularesRejeitados},
        {QStringLiteral("Titulares/dependentes adicionados:"), resumo.TitularesAdicionados},
        {QStringLiteral("Operadoras de plano de saúde empresarial:"), resumo.Operadoras}};
    const double coluna = largura / 2;
    int i = 0;
    for (const auto &[legenda, valor] : pares) {
        // Two columns of nine rows, 17 apart. Pair 11 is in the right half at y = 98 + 2 * 17 =
        // 132. The lowest row, pair 8, ends at 98 + 8 * 17 + 16 = 250, just above the memo at 256.
        // There are 17 pairs and room for 18; a nineteenth would print over pair 9.
        const double x = i < 9 ? 0 : coluna;
        const double y = 98 + (i % 9) * 17;
        sumario.Rotulo(QStringLiteral("lbLegenda%1").arg(i), QRectF(x, y, coluna - 90, 16), legenda).fonte =
            FonteArial(9);
        sumario
            .Rotulo(QStringLiteral("lbValor%1").arg(i), QRectF(x + coluna - 90, y, 70, 16),
                    QString::number(valor), Qt::AlignRight | Qt::AlignVCenter)
            .fonte = FonteArial(9);
        ++i;
    }
    TControle &memo3 =
        sumario.Adiciona(TControle::TTipo::Memo, QStringLiteral("QRMemo3"), QRectF(0, 256, largura, 68));
    // The reasons come one per line and the memo may grow with them. With no reason and no
    // duplicated RRA the text is empty. Bold is kept for reason 2, the stop at the error limit
    // alone.
    memo3.texto = Motivos(m_motivo, m_rraDuplicado).join(QLatin1Char('\n'));
    memo3.fonte = FonteArial(9, m_motivo == 2);
    memo3.cresce = true;

    TBanda &colunas = relatorio.CabecalhoColunas(AlturaColunas);
    colunas.nome = QStringLiteral("BandaColunas");
    // Each column starts 4 after the end of the one before: 54 + 90 + 4 = 148, for example.
    // Widening a column means moving those to its right; the message takes whatever width remains.
    // The names are also the keys by which the detail band finds its cells before printing.
    const struct
    {
        const char *nome;
        QString titulo;
        double esquerda;
        double largura;
    } campos[] = {{"lbLinha", QStringLiteral("Linha"), 0, 50},
                  {"lbRegistro", QStringLiteral("Registro"), 54, 90},
                  {"lbPosicao", QStringLiteral("Ordem"), 148, 180},
                  {"lbValor", QStringLiteral("Conteúdo"), 332, 250},
                  {"lbSituacao", QStringLiteral("Tipo"), 586, 50},
                  {"QRMemo2", QStringLiteral("Mensagem"), 640, largura - 640}};
    TBanda &detalhe = relatorio.Detalhe(AlturaDetalhe);
    for (const auto &campo : campos) {
        colunas
            .Rotulo(QStringLiteral("tit_") + QString::fromLatin1(campo.nome),
                    QRectF(campo.esquerda, 2, campo.largura, 16), campo.titulo)
            .fonte = FonteArial(8, true);
        const QString nome = QString::fromLatin1(campo.nome);
        const QRectF area(campo.esquerda, 1, campo.largura, 14);
        // A field's content and the message wrap inside their columns: a
        // name of 150 characters or a long rule would run into the next
        // column or off the page. Every cell's first line starts at the
        // same height.
        const bool longo = nome == QLatin1String("lbValor") || nome == QLatin1String("QRMemo2");
        TControle &celula = longo ? detalhe.Adiciona(TControle::TTipo::Memo, nome, area)
                                  : detalhe.Rotulo(nome, area, QString(), Qt::AlignLeft | Qt::AlignTop);
        celula.fonte = FonteArial(7.5);
        celula.cresce = longo;
    }
    detalhe.manterJunta = true;
    colunas.Linha(QStringLiteral("qrsColunas"), QRectF(0, AlturaColunas - 1, largura, 0));
    // Runs for each detail line and relies on ProximaLinha having filled the m_ fields just
    // before. The cells are looked up by the names in campos and used without a null check, so a
    // renamed column must be renamed here as well.
    detalhe.antesImprimir = [this](TBanda &banda, bool &) {
        banda.Controle(QStringLiteral("lbLinha"))->texto = m_linha;
        banda.Controle(QStringLiteral("lbRegistro"))->texto = m_registro;
        banda.Controle(QStringLiteral("lbPosicao"))->texto = m_campo;
        banda.Controle(QStringLiteral("lbValor"))->texto = m_valor;
        banda.Controle(QStringLiteral("lbSituacao"))->texto = m_situacao;
        banda.Controle(QStringLiteral("QRMemo2"))->texto = m_mensagem;
    };

    TBanda &rodape = relatorio.RodapePagina(AlturaRodape);
    rodape.Linha(QStringLiteral("qrsRodape"), QRectF(0, 2, largura, 0));
    rodape.Rotulo(QStringLiteral("qrlData"), QRectF(0, 5, 150, 16),
                  Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    rodape.Rotulo(QStringLiteral("qrlVersao"), QRectF(160, 5, 120, 16), QString());
    rodape.Rotulo(QStringLiteral("lbDeclarante"), QRectF(290, 5, 80, 16), QStringLiteral("Declarante"));
    // Two lines hold a name of 150 characters beside the CNPJ.
    TControle &declarante = rodape.Adiciona(TControle::TTipo::Memo, QStringLiteral("QRLTitCnpjDec"),
                                            QRectF(370, 8, largura - 500, 26));
    declarante.texto = TituloDeclarante(ni, nome);
    NumeroPaginaRodape(rodape, QRectF(largura - 120, 5, 120, 16));
    // Stands after the other footer calls because it sets the font of the controls that exist at
    // this point; one added later would keep its own.
    for (const auto &c : rodape.Controles())
        c->fonte = FonteArial(8);
}

// Moves to the next finding and returns false at the end of the log or when the file is not open.
// The m_ fields change only on success, so after false they still hold the last finding.
bool TFoRelatoErrosImp2010::ProximaLinha()
{
    // A line that is not a finding of the log (no line number) is passed
    // over rather than ending the report.
    while (m_arquivo.isOpen() && !m_arquivo.atEnd()) {
        QByteArray bytes = m_arquivo.readLine();
        // readLine keeps the line ending; the loop removes it whether it is a lone line feed or a
        // carriage return with one.
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        // m_situacao still holds the situation of the previous finding here and is passed to the
        // reader as context. It is replaced below only by a valid line, so skipped lines do not
        // disturb it.
        const TLinhaLog linha = LeLinhaLog(Win1252::decodifica(bytes), m_situacao);
        if (!linha.Valida)
            continue;
        m_linha = QString::number(linha.Linha);
        m_registro = linha.Registro;
        m_campo = linha.Campo;
        m_valor = linha.Valor;
        m_situacao = linha.Situacao;
        m_mensagem = linha.Mensagem;
        return true;
    }
    return false;
}

// Does nothing when the log file does not exist. Otherwise either a counter that asks for the
// report or an interruption is enough: a cancelled import (reason 1) is reported even with every
// counter at zero, while duplicated RRA alone is not.
void ImprimeRelatorioImportacao(bool visualizar, const QString &log, const QString &ni, bool rraDuplicado,
                                TMotivoInterrupcao motivo, const TResumoImportacao &resumo,
                                const QString &nome)
{
    // Static, so the same pointer is handed to ExecutaRelatorio on every call.
    static TFormRelatorio *instancia = nullptr;
    if (!QFileInfo(log).isFile())
        return;
    if (!resumo.PedeRelatorio() && motivo == 0)
        return;
    ExecutaRelatorio(
        instancia,
        [&]() -> std::unique_ptr<TFormRelatorio> {
            // The lambda captures the parameters by reference, so it may be called only while this
            // function is still running.
            return std::make_unique<TFoRelatoErrosImp2010>(log, ni, rraDuplicado, motivo, resumo, nome);
        },
        visualizar);
}
