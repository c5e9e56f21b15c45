// The accumulated income, the payments abroad and the collective health
// plans: the last three sections of the complete declaration.
#include "reports/FormatosRelatorio.h"
#include "reports/declaracao/RelatoDeclaracao.h"
#include "shell/impressao/relatorio/Banda.h"
#include "shell/impressao/relatorio/Figuras.h"
#include "store/fb/Comando.h"

#include <QCoreApplication>

#include <utility>

using namespace FormatosRelatorio;

namespace {
// Suffixes of the month columns in RRA_ITEM. SqlRra joins them to the names in ColunasRra, so the
// order here fixes where each month lands in the result and must stay January to December.
const char *const MesesRra[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                  "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Printed month names, indexed by the same month number as MesesRra; reordering one list without
// the other would put amounts beside the wrong month.
const QStringList NomesMeses = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
// The RRA columns in print order, with their two-line titles.
const char *const ColunasRra[8] = {"VL_RENDIME",    "VL_MOLESTIA", "VL_RIP65",  "VL_DEDUCAO_PO",
                                   "VL_DEDUCAO_PA", "VL_RETIDO",   "VL_CUSTAS", "QTDE_MESES"};
// First line of each column title. Entry k belongs to entry k of ColunasRra and of TitulosRra2, so
// a column moved in one list has to move in all three.
const QStringList TitulosRra1 = {"Rendimento", "Rendimento isento", "Parcela isenta", "Previdência",
                                 "Pensão",     "Imposto",           "Despesa com",    "Qtde de"};
const QStringList TitulosRra2 = {"tributável",  "(moléstia grave)", "aposent. 65 anos", "oficial",
                                 "alimentícia", "retido",           "ação judicial",    "meses"};
// Columns 0 to 8 of SqlRra are the fixed fields, so the monthly values start at 9. A field added
// to the fixed part of the SELECT must raise this number too.
constexpr int PrimeiraColunaRra = 9;
const QString RraDeclarante = QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Declarante");
const QString RraJustica = QStringLiteral("Rendimentos recebidos acumuladamente - RRA - Justiça");

// Builds the query that PassoRra walks and MostraRra reads by position: 9 fixed columns followed
// by 12 x 8 = 96 monthly ones, 105 in all.
QString SqlRra()
{
    QString sql = QStringLiteral(
        "SELECT RRA_ITEM.IN_TIPO_RRA, RRA_ITEM.RRA_PROCESSO, RRA_ITEM.IN_PF_PJ_ADVOGADO, "
        "RRA_ITEM.NR_ADVOGADO, "
        "ADV.NM_NM_EMPR, RRA_ITEM.IN_PF_PJ, RRA_ITEM.NR_PF_PJ, BENEF.NM_NM_EMPR, RRA_ITEM.NATUREZA");
    // Month outside, column inside: the eight values of January come first, then the eight of
    // February. MostraRra computes its column index from this nesting, so the two loops cannot be
    // swapped on their own.
    for (const char *mes : MesesRra)
        for (const char *coluna : ColunasRra)
            sql += QStringLiteral(", RRA_ITEM.%1_%2").arg(QLatin1String(coluna), QLatin1String(mes));
    // The lawyer is optional, hence the LEFT JOIN, while the inner join drops a row whose
    // beneficiary is not registered. The ordering keeps rows of one type, process, lawyer and
    // beneficiary together, which the change tests in PassoRra and MostraRra depend on; the final
    // id makes the order repeatable.
    sql +=
        QStringLiteral(" FROM RRA_ITEM "
                       "LEFT JOIN BENEFICIARIOS ADV ON ADV.IN_PF_PJ = RRA_ITEM.IN_PF_PJ_ADVOGADO "
                       "AND ADV.NR_PF_PJ = RRA_ITEM.NR_ADVOGADO "
                       "JOIN BENEFICIARIOS BENEF ON BENEF.IN_PF_PJ = RRA_ITEM.IN_PF_PJ "
                       "AND BENEF.NR_PF_PJ = RRA_ITEM.NR_PF_PJ "
                       "ORDER BY RRA_ITEM.IN_TIPO_RRA, RRA_ITEM.RRA_PROCESSO NULLS FIRST, "
                       "RRA_ITEM.IN_PF_PJ_ADVOGADO NULLS FIRST, RRA_ITEM.NR_ADVOGADO NULLS FIRST, "
                       "RRA_ITEM.NR_PF_PJ NULLS FIRST, RRA_ITEM.NATUREZA NULLS FIRST, RRA_ITEM.RRA_ITEM_ID");
    return sql;
}

// The text of a relation between the paying source and a payee abroad; a
// code that is not a number counts as 900.
QString TextoRelacao(const QString &codigo)
{
    // An empty or non-numeric code leaves this false and takes the 900 branch, so it prints the
    // "no relation" sentence rather than a blank.
    bool numero = false;
    const int valor = codigo.trimmed().toInt(&numero);
    switch (numero ? valor : 900) {
    case 500:
        return QStringLiteral("Fonte pagadora é matriz da beneficiária no exterior.");
    case 510:
        return QStringLiteral("Fonte pagadora é filial, sucursal ou agência de beneficiária no exterior.");
    case 520:
        return QStringLiteral(
            "A fonte pagadora é controlada ou coligada da beneficiária no exterior, na forma "
            "dos §§ 1º e 2º do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976.");
    case 530:
        return QStringLiteral(
            "A fonte pagadora é controladora ou coligada da beneficiária no exterior, na forma "
            "dos §§ 1º e 2º do art. 243 da Lei nº 6.404, de 15 de dezembro de 1976.");
    case 540:
        return QStringLiteral(
            "A fonte pagadora e a beneficiária no exterior estão sob o controle societário ou "
            "administrativo comum ou quando pelo menos 10% do capital de cada uma, pertencer a "
            "uma mesma pessoa física ou jurídica.");
    case 550:
        return QStringLiteral(
            "A fonte pagadora e a beneficiária no exterior têm participação societária no "
            "capital de uma terceira pessoa jurídica, cuja soma as caracterize como "
            "controladoras ou coligadas na forma dos §§ 1º e 2º do art. 243 da Lei nº 6.404, "
            "de 15 de dezembro de 1976.");
    case 560:
        return QStringLiteral(
            "A fonte pagadora ou a beneficiária no exterior mantenha contrato de exclusividade "
            "como agente, distribuidor ou concessionário nas operações com bens, serviços e "
            "direitos.");
    case 570:
        return QStringLiteral("A fonte pagadora e a beneficiária mantém acordo de atuação conjunta.");
    case 900:
        return QStringLiteral("Não há relação entre a fonte pagadora e a beneficiária no exterior.");
    // A number outside the list yields an empty text, unlike a code that is not a number: 999
    // prints nothing, "abc" prints the sentence of 900.
    default:
        return QString();
    }
}

// Turns a date kept as year, month and day in eight characters into day/month/year: "19850307"
// becomes "07/03/1985". Anything that is not eight characters long after trimming gives an empty
// text; the characters themselves are not checked to be digits.
QString DataNascimento(const QString &aaaammdd)
{
    const QString texto = aaaammdd.trimmed();
    if (texto.size() != 8)
        return QString();
    return texto.mid(6, 2) + u'/' + texto.mid(4, 2) + u'/' + texto.left(4);
}

// Fills a control found by its name in the band. The result is used without a null test, so the
// name must match one created in CriaBandasAnexos. Visibility is written on each call, so a
// control hidden for one record comes back for the next unless the caller asks otherwise.
void Texto(TBanda &banda, const char *nome, const QString &texto, bool visivel = true)
{
    TControle *controle = banda.Controle(QLatin1String(nome));
    controle->texto = texto;
    controle->visivel = visivel;
}
} // namespace

// Builds the bands of the three sections as one chain, each the child of the one before, starting
// under the last band received. The chain gives the print order, from process heading to
// dependant. The Mostra methods later enable the bands their record needs and find the controls by
// the names given here.
void TFoRelatoDeclaracaoDed::CriaBandasAnexos(TBanda &ultima)
{
    const double w = Relatorio().LarguraUtil();
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;

    // An accumulated-income line heads its month rows with three bands and
    // a payee its values with their titles, as a holder its dependants:
    // none of these headings ends a page alone.
    m_rraProcesso = &ultima.AdicionaFilha(QStringLiteral("QRSubDetail2"), 36);
    m_rraProcesso->manterComProxima = true;
    Rotulo(*m_rraProcesso, QStringLiteral("qrlTituloProcesso"), QRectF(0, 4, 250, 14),
           QStringLiteral("Número do processo/requerimento"), 8, true);
    // This title and the next start empty because MostraRra words them according to whether the
    // lawyer is a person, a firm or absent.
    Rotulo(*m_rraProcesso, QStringLiteral("qrlTituloNiAdvogado"), QRectF(260, 4, 160, 14), QString(), 8,
           true);
    Rotulo(*m_rraProcesso, QStringLiteral("qrlTituloNomeAdvogado"), QRectF(430, 4, w - 430, 14), QString(), 8,
           true);
    Rotulo(*m_rraProcesso, QStringLiteral("qrlProcesso"), QRectF(0, 20, 250, 14), QString());
    Rotulo(*m_rraProcesso, QStringLiteral("qrlNiAdvogado"), QRectF(260, 20, 160, 14), QString());
    TextoLongo(*m_rraProcesso, QStringLiteral("qrlNomeAdvogado"), QRectF(430, 20, w - 430, 14));

    m_rraBeneficiario = &m_rraProcesso->AdicionaFilha(QStringLiteral("QRSubDetailBenef"), 36);
    m_rraBeneficiario->manterComProxima = true;
    Rotulo(*m_rraBeneficiario, QStringLiteral("qrlTituloCodigoRra"), QRectF(0, 4, 90, 14),
           QStringLiteral("Código receita"), 8, true);
    Rotulo(*m_rraBeneficiario, QStringLiteral("qrlTituloCpfRra"), QRectF(100, 4, 150, 14),
           QStringLiteral("CPF/Beneficiário"), 8, true);
    Rotulo(*m_rraBeneficiario, QStringLiteral("qrlTituloNomeRra"), QRectF(260, 4, w - 260, 14),
           QStringLiteral("Nome"), 8, true);
    // The revenue code is fixed text: SqlRra selects no code, and MostraRra leaves this control as
    // it is.
    Rotulo(*m_rraBeneficiario, QStringLiteral("qrlCodigoRra"), QRectF(0, 20, 90, 14), QStringLiteral("1889"));
    Rotulo(*m_rraBeneficiario, QStringLiteral("qrlCpfRra"), QRectF(100, 20, 150, 14), QString());
    TextoLongo(*m_rraBeneficiario, QStringLiteral("qrlNomeRra"), QRectF(260, 20, w - 260, 14));

    const double x0 = 90;
    // The eight value columns share what remains to the right of the 90 units kept for the month
    // names. The title and month bands both use x0 and cw, which keeps titles and amounts aligned.
    const double cw = (w - x0) / 8;
    m_rraNatureza = &m_rraBeneficiario->AdicionaFilha(QStringLiteral("QRSubDetail4"), 48);
    m_rraNatureza->manterComProxima = true;
    Rotulo(*m_rraNatureza, QStringLiteral("qrlTituloNatureza"), QRectF(0, 4, 300, 14),
           QStringLiteral("Natureza do rendimento recebido acumuladamente:"), 8, true);
    Rotulo(*m_rraNatureza, QStringLiteral("qrlNatureza"), QRectF(305, 4, w - 305, 14), QString());
    for (int k = 0; k < 8; ++k) {
        Rotulo(*m_rraNatureza, QStringLiteral("qrlTituloRra1_%1").arg(k), QRectF(x0 + k * cw, 22, cw, 12),
               TitulosRra1[k], 8, true, direita);
        Rotulo(*m_rraNatureza, QStringLiteral("qrlTituloRra2_%1").arg(k), QRectF(x0 + k * cw, 34, cw, 12),
               TitulosRra2[k], 8, true, direita);
    }

    // Thirteen rows of 14 units, twelve months and the total, plus 4 of spacing: 186 units.
    m_rraMeses = &m_rraNatureza->AdicionaFilha(QStringLiteral("QRSubDetailMeses"), 13 * 14 + 4);
    // Set because MostraRra hides the rows of months without values, which would otherwise leave
    // gaps between the printed ones.
    m_rraMeses->recolheOcultos = true;
    // Row 12 is the total: it takes the word "Total" instead of a month name and is bold. Controls
    // are named by row and column, so qrlRra12_7 is the total of the number of months.
    for (int m = 0; m <= 12; ++m) {
        const double y = m * 14;
        Rotulo(*m_rraMeses, QStringLiteral("qrlMesRra%1").arg(m), QRectF(0, y, x0, 13),
               m < 12 ? NomesMeses[m] : QStringLiteral("Total"), 8, m == 12);
        for (int k = 0; k < 8; ++k)
            Quantia(*m_rraMeses, QStringLiteral("qrlRra%1_%2").arg(m).arg(k), QRectF(x0 + k * cw, y, cw, 13))
                .fonte.setBold(m == 12);
    }

    m_remessa = &m_rraMeses->AdicionaFilha(QStringLiteral("QRBRemessa"), 102);
    TBanda &remessa = *m_remessa;
    remessa.manterComProxima = true;
    remessa.recolheOcultos = true;
    Rotulo(remessa, QStringLiteral("qrlTituloNiRemessa"), QRectF(0, 4, 230, 14), QString(), 8, true);
    Rotulo(remessa, QStringLiteral("qrlNiRemessa"), QRectF(235, 4, 200, 14), QString());
    Rotulo(remessa, QStringLiteral("qrlTituloNomeRemessa"), QRectF(0, 20, 230, 14), QString(), 8, true);
    // Two lines for the name because MostraRemessa cuts it at 75 characters and hides the second
    // line when it is not needed.
    Rotulo(remessa, QStringLiteral("qrlNomeRemessa1"), QRectF(235, 20, w - 235, 14), QString());
    Rotulo(remessa, QStringLiteral("qrlNomeRemessa2"), QRectF(235, 36, w - 235, 14), QString());
    Rotulo(remessa, QStringLiteral("qrlTituloPais"), QRectF(0, 52, 230, 14), QStringLiteral("País:"), 8,
           true);
    // The longest country name takes one line here; a longer one would wrap.
    TextoLongo(remessa, QStringLiteral("qrlPais"), QRectF(235, 52, 380, 14));
    Rotulo(remessa, QStringLiteral("qrlTituloNif"), QRectF(620, 52, 40, 14), QStringLiteral("NIF"), 8, true);
    Rotulo(remessa, QStringLiteral("qrlNif"), QRectF(665, 52, w - 665, 14), QString());
    Rotulo(remessa, QStringLiteral("qrlTituloMotivoNif"), QRectF(0, 68, 230, 14),
           QStringLiteral("Motivo de não preenchimento do NIF:"), 8, true);
    Rotulo(remessa, QStringLiteral("qrlMotivoNif"), QRectF(235, 68, w - 235, 14), QString());
    Rotulo(remessa, QStringLiteral("qrlTituloRelacao"), QRectF(0, 84, 230, 14),
           QStringLiteral("Relação fonte pagadora/beneficiário:"), 8, true);
    // The sentences of TextoRelacao range from one short line to a long legal wording, so this is
    // a memo allowed to grow beyond its 14 units.
    TControle &relacao =
        remessa.Adiciona(TControle::TTipo::Memo, QStringLiteral("qrmRelacao"), QRectF(235, 84, w - 235, 14));
    relacao.fonte = FonteArial(8);
    relacao.cresce = true;

    m_titulosValores = &remessa.AdicionaFilha(QStringLiteral("ChildBand2"), 20);
    m_titulosValores->manterComProxima = true;
    // Left edges of the six columns, closed by the band width. A column runs to the next edge less
    // a gap of 6: column 1 is 330 - 90 - 6 = 234 wide. Titles and values use the same edges.
    const double colunasValor[7] = {0, 90, 330, 570, 810, 930, w};
    const QStringList titulosValor = {
        "Data", "Código receita", "Tipo rendimento", "Forma tributação", "Valor pago em R$", "IRRF"};
    for (int k = 0; k < 6; ++k)
        Rotulo(*m_titulosValores, QStringLiteral("qrlTituloValor%1").arg(k),
               QRectF(colunasValor[k], 4, colunasValor[k + 1] - colunasValor[k] - 6, 14), titulosValor[k], 8,
               true, k >= 4 ? direita : Qt::AlignLeft | Qt::AlignVCenter);
    m_valorRemessa = &m_titulosValores->AdicionaFilha(QStringLiteral("QRSDRemessa"), 16);
    for (int k = 0; k < 6; ++k) {
        const QString nome = QStringLiteral("qrlValor%1").arg(k);
        const QRectF area(colunasValor[k], 1, colunasValor[k + 1] - colunasValor[k] - 6, 14);
        // A code with its description, as long as the tables hold it, wraps
        // in its column.
        if (k >= 4)
            Quantia(*m_valorRemessa, nome, area);
        else if (k == 0)
            Rotulo(*m_valorRemessa, nome, area, QString());
        else
            TextoLongo(*m_valorRemessa, nome, area);
    }

    m_titular = &m_valorRemessa->AdicionaFilha(QStringLiteral("QRBTitularPlanoSaude"), 36);
    Rotulo(*m_titular, QStringLiteral("qrlTituloCpfTitular"), QRectF(0, 4, 140, 14),
           QStringLiteral("CPF do titular"), 8, true);
    Rotulo(*m_titular, QStringLiteral("qrlTituloNomeTitular"), QRectF(150, 4, 420, 14),
           QStringLiteral("Nome do titular"), 8, true);
    Rotulo(*m_titular, QStringLiteral("qrlTituloValorTitular"), QRectF(w - 300, 4, 300, 14),
           QStringLiteral("Valor pago no ano referente ao titular"), 8, true, direita);
    Rotulo(*m_titular, QStringLiteral("qrlCpfTitular"), QRectF(0, 20, 140, 14), QString());
    TextoLongo(*m_titular, QStringLiteral("qrlNomeTitular"), QRectF(150, 20, 420, 14));
    Rotulo(*m_titular, QStringLiteral("qrlRsTitular"), QRectF(w - 200, 20, 30, 14), QStringLiteral("R$"));
    Quantia(*m_titular, QStringLiteral("qrlValorTitular"), QRectF(w - 165, 20, 165, 14));

    m_titulosDependentes = &m_titular->AdicionaFilha(QStringLiteral("ChildBand1"), 18);
    m_titulosDependentes->manterComProxima = true;
    // Edges of the five dependant columns, again closed by the band width. The first starts at 20
    // so that dependants appear indented under their holder.
    const double colunasDep[6] = {20, 170, 520, 650, w - 200, w};
    const QStringList titulosDep = {"CPF do dependente", "Nome do dependente", "Data de nascimento",
                                    "Relação de dependência", "Valor pago no ano"};
    for (int k = 0; k < 5; ++k)
        Rotulo(*m_titulosDependentes, QStringLiteral("qrlTituloDep%1").arg(k),
               QRectF(colunasDep[k], 2, colunasDep[k + 1] - colunasDep[k] - 6, 14), titulosDep[k], 8, true,
               k == 4 ? direita : Qt::AlignLeft | Qt::AlignVCenter);
    m_dependente = &m_titulosDependentes->AdicionaFilha(QStringLiteral("QRSubDetail1"), 16);
    // Only the four text columns are made here. The fifth, qrlDep4, is made after the loop because
    // it needs a separate "R$" label to its left.
    for (int k = 0; k < 4; ++k) {
        const QString nome = QStringLiteral("qrlDep%1").arg(k);
        const QRectF area(colunasDep[k], 1, colunasDep[k + 1] - colunasDep[k] - 6, 14);
        if (k == 1)
            TextoLongo(*m_dependente, nome, area);
        else
            Rotulo(*m_dependente, nome, area, QString());
    }
    Rotulo(*m_dependente, QStringLiteral("qrlRsDep"), QRectF(w - 200, 1, 30, 14), QStringLiteral("R$"));
    Quantia(*m_dependente, QStringLiteral("qrlDep4"), QRectF(w - 165, 1, 165, 14));
}

// Moves to the next accumulated-income row. True means m_rra stands on a row for MostraRra to
// print; false means the rows are finished, the query is released and the phase has moved on to
// the payments abroad. The query is opened on the first call.
bool TFoRelatoDeclaracaoDed::PassoRra()
{
    if (!m_rraIniciado) {
        m_rraIniciado = true;
        m_rra = std::make_unique<Comando>(m_transacao, SqlRra());
        m_rra->abre();
        // With no rows at all the phase ends before IniciaSecao, so no heading is started for an
        // empty section.
        if (!m_rra->proximo()) {
            m_rra.reset();
            m_fase = TFase::Exterior;
            return false;
        }
        m_rraTipo = m_rra->texto(0);
        // Type "1" is the declarant's own income; any other type goes under the court heading. If
        // the first row is already of another type, the declarant heading is skipped.
        IniciaSecao(m_rraTipo == u"1" ? RraDeclarante : RraJustica, {});
    } else if (!m_rra->proximo()) {
        m_rra.reset();
        m_fase = TFase::Exterior;
        // Rows come sorted by type, so a different type means that the previous one is finished
        // and a new section begins.
        return false;
    } else if (m_rra->texto(0) != m_rraTipo) {
        m_rraTipo = m_rra->texto(0);
        // Forgetting the last CPF makes MostraRra print the beneficiary heading again under the
        // new section, even when the same person closed the previous one.
        m_rraCpfAnterior.clear();
        IniciaSecao(RraJustica, {});
    }
    m_passo = TPasso::Rra;
    return true;
}

// Prints the row PassoRra stopped at. The nature and month bands are enabled for each row, while
// the process and beneficiary headings appear only when their data differ from the row before.
void TFoRelatoDeclaracaoDed::MostraRra()
{
    const Comando &linha = *m_rra;
    const QString processo = linha.texto(1);
    const QString niAdvogado = linha.texto(3).trimmed();
    const QString nomeAdvogado = linha.texto(4);
    // The separator keeps neighbouring fields from running together: "12" with "3" and "1" with
    // "23" would otherwise give the same key. The separators also make the key differ from the
    // initial empty m_rraGrupo, so the first row always gets its process heading. The type is
    // included so that a new section repeats it.
    const QString grupo = processo + u'\x1f' + niAdvogado + u'\x1f' + nomeAdvogado + u'\x1f' + m_rraTipo;
    if (grupo != m_rraGrupo) {
        m_rraGrupo = grupo;
        m_rraProcesso->habilitada = true;
        Texto(*m_rraProcesso, "qrlProcesso", processo);
        // Nine characters are taken as a person's number and any other non-empty length as a
        // firm's. Without a number both titles fall back to wording that covers either case.
        if (niAdvogado.size() == 9) {
            Texto(*m_rraProcesso, "qrlTituloNiAdvogado", QStringLiteral("CPF advogado"));
            Texto(*m_rraProcesso, "qrlTituloNomeAdvogado", QStringLiteral("Advogado"));
        } else if (!niAdvogado.isEmpty()) {
            Texto(*m_rraProcesso, "qrlTituloNiAdvogado", QStringLiteral("CNPJ advogado"));
            Texto(*m_rraProcesso, "qrlTituloNomeAdvogado", QStringLiteral("Escritório de advocacia"));
        } else {
            Texto(*m_rraProcesso, "qrlTituloNiAdvogado", QStringLiteral("CPF/CNPJ advogado"));
            Texto(*m_rraProcesso, "qrlTituloNomeAdvogado",
                  QStringLiteral("Advogado/Escritório de advocacia"));
        }
        Texto(*m_rraProcesso, "qrlNiAdvogado", NiFormatado(niAdvogado));
        Texto(*m_rraProcesso, "qrlNomeAdvogado", nomeAdvogado);
    }
    const QString cpf = linha.texto(6).trimmed();
    // Consecutive rows of one person, such as two natures of income, share a single heading with
    // number and name.
    if (cpf != m_rraCpfAnterior) {
        m_rraCpfAnterior = cpf;
        m_rraBeneficiario->habilitada = true;
        Texto(*m_rraBeneficiario, "qrlCpfRra", NiFormatado(cpf));
        Texto(*m_rraBeneficiario, "qrlNomeRra", linha.texto(7));
    }
    m_rraNatureza->habilitada = true;
    Texto(*m_rraNatureza, "qrlNatureza", linha.texto(8));

    m_rraMeses->habilitada = true;
    // Totals start from zero on each row, so they cover one nature of income and not the whole
    // beneficiary.
    std::array<Dinheiro, 8> totais{};
    for (int m = 0; m < 12; ++m) {
        std::array<Dinheiro, 8> valores{};
        bool algum = false;
        for (int k = 0; k < 8; ++k) {
            // Follows the nesting of SqlRra. For March (m = 2) and the number of months (k = 7)
            // the index is 9 + 2 * 8 + 7 = 32; the last one, December with k = 7, is 104.
            valores[static_cast<size_t>(k)] = linha.dinheiro(PrimeiraColunaRra + m * 8 + k);
            // One value above zero is enough to print the month with all eight columns. The total
            // is added regardless of whether the month ends up visible.
            algum = algum || valores[static_cast<size_t>(k)] > Dinheiro();
            totais[static_cast<size_t>(k)] += valores[static_cast<size_t>(k)];
        }
        // Visibility is set both ways because the same controls serve every row: a month hidden
        // for one must be able to return for the next.
        m_rraMeses->Controle(QStringLiteral("qrlMesRra%1").arg(m))->visivel = algum;
        for (int k = 0; k < 8; ++k) {
            TControle *valor = m_rraMeses->Controle(QStringLiteral("qrlRra%1_%2").arg(m).arg(k));
            valor->visivel = algum;
            // Column 7 is a count of months and is shown with one decimal place; the other seven
            // are amounts and take two.
            valor->texto = valores[static_cast<size_t>(k)].textoExibicao(k == 7 ? 1 : 2);
        }
    }
    for (int k = 0; k < 8; ++k)
        m_rraMeses->Controle(QStringLiteral("qrlRra12_%1").arg(k))->texto =
            totais[static_cast<size_t>(k)].textoExibicao(k == 7 ? 1 : 2);
    // Lets pending interface events run between rows, so the window keeps responding during a long
    // report. Event handlers may therefore run at this point, after the bands of the row have been
    // filled.
    QCoreApplication::processEvents();
}

// Walks the remittances and, inside each, its values, giving one record per call. A remittance
// with two values takes three calls: the remittance, then each value; the fourth goes on to the
// next remittance. False means that all are done and the phase has moved to the health plans.
bool TFoRelatoDeclaracaoDed::PassoExterior()
{
    if (!m_exteriorIniciado) {
        m_exteriorIniciado = true;
        m_remessas = std::make_unique<Comando>(
            m_transacao,
            QStringLiteral(
                "SELECT R.TREM_ID, R.TREM_IN_TIPO_BENEFICIARIO, R.TREM_NI, R.TREM_NOME, P.TPAI_NOME, "
                "R.TREM_NIF, R.TREM_IN_BENEF_DISPENSA_NIF, R.TREM_IN_PAIS_DISPENSA_NIF, "
                "R.TREM_CD_REL_FONTE_BENEFICIARIO FROM TB_REMESSA R "
                "LEFT JOIN TB_PAIS P ON P.TPAI_CD = R.TREM_CD_PAIS ORDER BY R.TREM_ID"));
        m_remessas->abre();
        m_valores.reset();
    }
    // The values of the current remittance are used up before the next one is fetched. When they
    // run out, the same call carries on below, so no empty step is returned.
    if (m_valores) {
        if (m_valores->proximo()) {
            m_passo = TPasso::ValorRemessa;
            return true;
        }
        m_valores.reset();
    }
    if (!m_remessas->proximo()) {
        m_remessas.reset();
        m_fase = TFase::Planos;
        return false;
    }
    // The section starts with the first remittance actually fetched, so a declaration without
    // payments abroad gets no heading, and later remittances do not repeat it.
    if (std::exchange(m_primeiraRemessa, false))
        IniciaSecao(QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"), {});
    m_valores = std::make_unique<Comando>(
        m_transacao,
        QStringLiteral(
            "SELECT V.TVRE_DATA, V.TVRE_CD_RETENCAO, C.TCRR_DESCRICAO, V.TVRE_CD_TIPO_RENDIMENTO, "
            "T.TTIR_DESCRICAO, V.TVRE_CD_FORMA_TRIBUTACAO, F.TFOT_DESCRICAO, "
            "V.TVRE_VL_RENDIMENTO_PAGO, V.TVRE_VL_IRRF FROM TB_VALOR_REMESSA V "
            "LEFT JOIN TB_CD_RETENCAO_REMESSA C ON C.TCRR_CD_RETENCAO = V.TVRE_CD_RETENCAO "
            "LEFT JOIN TB_TIPO_RENDIMENTO T ON T.TTIR_CD_TIPO_RENDIMENTO = V.TVRE_CD_TIPO_RENDIMENTO "
            "LEFT JOIN TB_FORMA_TRIBUTACAO F ON F.TFOT_CD_FORMA_TRIBUTACAO = V.TVRE_CD_FORMA_TRIBUTACAO "
            "WHERE V.TREM_ID = ? ORDER BY V.TVRE_DATA, V.TVRE_VL_RENDIMENTO_PAGO, V.TVRE_VL_IRRF, "
            "V.TVRE_CD_FORMA_TRIBUTACAO, V.TVRE_ID"));
    // Ties the values to the remittance just fetched; the parameter must be set before the query
    // is opened.
    m_valores->defineInteiro(0, m_remessas->inteiro(0));
    m_valores->abre();
    // Asks MostraValorRemessa for the column titles before the first value. A remittance without
    // values never reaches that method and so prints no titles.
    m_primeiroValor = true;
    m_passo = TPasso::Remessa;
    return true;
}

// Prints the remittance that m_remessas still stands on; its values query is already open at this
// point but has not been advanced.
void TFoRelatoDeclaracaoDed::MostraRemessa()
{
    const Comando &linha = *m_remessas;
    TBanda &banda = *m_remessa;
    banda.habilitada = true;
    // Only type "1" is a person; any other content, blank included, takes the company wording and
    // shows the relation lines.
    const bool pessoa = linha.texto(1).trimmed() == u"1";
    Texto(banda, "qrlTituloNiRemessa", pessoa ? QStringLiteral("CPF:") : QStringLiteral("CNPJ:"));
    Texto(banda, "qrlNiRemessa", NiFormatado(linha.texto(2)));
    Texto(banda, "qrlTituloNomeRemessa",
          pessoa ? QStringLiteral("Nome:") : QStringLiteral("Nome empresarial:"));
    const QString nome = linha.texto(3);
    Texto(banda, "qrlNomeRemessa1", nome.left(75));
    // A name of 100 characters prints 75 and then 25. Up to 75 the second line is hidden, and
    // anything past 150 is not printed.
    Texto(banda, "qrlNomeRemessa2", nome.mid(75, 75), nome.size() > 75);
    Texto(banda, "qrlPais", linha.nulo(4) ? QString() : linha.texto(4));
    Texto(banda, "qrlNif", linha.texto(5));
    const bool dispensado = linha.texto(6).trimmed() == u"S";
    const bool paisNaoExige = linha.texto(7).trimmed() == u"S";
    const bool motivo = dispensado || paisNaoExige;
    Texto(banda, "qrlTituloMotivoNif", QStringLiteral("Motivo de não preenchimento do NIF:"), motivo);
    // When both flags are "S" the country's reason wins over the beneficiary's own exemption. With
    // neither, the title and the reason are both hidden.
    Texto(banda, "qrlMotivoNif",
          paisNaoExige ? QStringLiteral("País não exige NIF")
                       : QStringLiteral("Beneficiário dispensado do NIF"),
          motivo);
    // The relation to the paying source is printed for companies only. For a person the texts are
    // still filled but kept hidden.
    Texto(banda, "qrlTituloRelacao", QStringLiteral("Relação fonte pagadora/beneficiário:"), !pessoa);
    Texto(banda, "qrmRelacao", TextoRelacao(linha.texto(8)), !pessoa);
}

void TFoRelatoDeclaracaoDed::MostraValorRemessa()
{
    const Comando &linha = *m_valores;
    if (m_primeiroValor) {
        m_primeiroValor = false;
        m_titulosValores->habilitada = true;
    }
    TBanda &banda = *m_valorRemessa;
    banda.habilitada = true;
    // Joins a code to its description with a hyphen, as in "10-Juros". The descriptions come from
    // LEFT JOINs, so a code absent from its table prints as "10-".
    const auto comDescricao = [&](int codigo, int descricao) {
        return linha.texto(codigo).trimmed() + u'-' +
               (linha.nulo(descricao) ? QString() : linha.texto(descricao));
    };
    Texto(banda, "qrlValor0", linha.nulo(0) ? QString() : Data(linha.data(0)));
    Texto(banda, "qrlValor1", comDescricao(1, 2));
    Texto(banda, "qrlValor2", comDescricao(3, 4));
    Texto(banda, "qrlValor3", comDescricao(5, 6));
    Texto(banda, "qrlValor4", QStringLiteral("R$ ") + Valor(linha.dinheiro(7)));
    Texto(banda, "qrlValor5", QStringLiteral("R$ ") + Valor(linha.dinheiro(8)));
}

// Walks operators, their holders and the dependants of each holder. Only holders and dependants
// count as steps; an operator just starts a section. A holder with two dependants followed by one
// with none gives: holder, dependant, dependant, holder. False closes the last phase.
bool TFoRelatoDeclaracaoDed::PassoPlanos()
{
    if (!m_planosIniciados) {
        m_planosIniciados = true;
        m_operadoras = std::make_unique<Comando>(
            m_transacao,
            QStringLiteral(
                "SELECT O.TPO_ID, O.TPO_NR_PF_PJ, O.TPO_REGISTRO_ANS, B.NM_NM_EMPR FROM TB_PS_OPERADORA O "
                "LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = O.TPO_IN_PF_PJ AND B.NR_PF_PJ = O.TPO_NR_PF_PJ "
                "ORDER BY O.TPO_NR_PF_PJ, O.TPO_ID"));
        m_operadoras->abre();
    }
    // Looks from the innermost open query outwards. An exhausted level is released and the next
    // one out is tried in the same call, so holders without dependants and operators without
    // holders need no step of their own.
    for (;;) {
        if (m_dependentes) {
            if (m_dependentes->proximo()) {
                m_passo = TPasso::Dependente;
                return true;
            }
            m_dependentes.reset();
        }
        if (m_titulares) {
            if (m_titulares->proximo()) {
                // The dependants are opened here but not advanced, so the holder is printed first
                // and the next call fetches the first dependant. The name comes from the
                // beneficiary register when found there, otherwise from the dependant's own row.
                m_dependentes = std::make_unique<Comando>(
                    m_transacao,
                    QStringLiteral(
                        "SELECT D.TPD_NR_PF_PJ, COALESCE(B.NM_NM_EMPR, D.TPD_NOME), D.TPD_DT_NASC, "
                        "R.TPRD_DESCRICAO, D.TPD_VL_PAGO FROM TB_PS_DEPENDENTE D "
                        "LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = D.TPD_IN_PF_PJ "
                        "AND B.NR_PF_PJ = D.TPD_NR_PF_PJ "
                        "LEFT JOIN TB_PS_REL_DEPENDENCIA R ON R.TPRD_CD = D.TPD_TPRD_CD "
                        "WHERE D.TPD_TPT_ID = ? ORDER BY D.TPD_ID"));
                m_dependentes->defineInteiro(0, m_titulares->inteiro(0));
                m_dependentes->abre();
                m_passo = TPasso::Titular;
                return true;
            }
            m_titulares.reset();
        }
        if (!m_operadoras->proximo()) {
            m_operadoras.reset();
            m_fase = TFase::Fim;
            return false;
        }
        const QString ans = m_operadoras->texto(2).trimmed();
        // The list alternates label and value. A registration of six or more characters gets a
        // hyphen after the fifth, so "123456" prints as "12345-6"; a shorter one is printed as it
        // is.
        IniciaSecao(QStringLiteral("Plano privado de assistência à saúde - coletivo empresarial"),
                    {QStringLiteral("CNPJ: "), NiFormatado(m_operadoras->texto(1)), QStringLiteral("ANS: "),
                     ans.size() >= 6 ? ans.left(5) + u'-' + ans.mid(5) : ans,
                     QStringLiteral("Nome empresarial da operadora: "), m_operadoras->texto(3)});
        // The subquery counts the dependants in advance because MostraTitular must decide on their
        // titles before any of them has been read.
        m_titulares = std::make_unique<Comando>(
            m_transacao,
            QStringLiteral(
                "SELECT T.TPT_ID, T.TPT_NR_PF_PJ, B.NM_NM_EMPR, T.TPT_VL_PAGO, "
                "(SELECT COUNT(*) FROM TB_PS_DEPENDENTE D WHERE D.TPD_TPT_ID = T.TPT_ID) "
                "FROM TB_PS_TITULAR T "
                "LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = T.TPT_IN_PF_PJ AND B.NR_PF_PJ = T.TPT_NR_PF_PJ "
                "WHERE T.TPT_TPO_ID = ? ORDER BY T.TPT_NR_PF_PJ, T.TPT_ID"));
        m_titulares->defineInteiro(0, m_operadoras->inteiro(0));
        m_titulares->abre();
    }
}

void TFoRelatoDeclaracaoDed::MostraTitular()
{
    const Comando &linha = *m_titulares;
    m_titular->habilitada = true;
    Texto(*m_titular, "qrlCpfTitular", NiFormatado(linha.texto(1)));
    Texto(*m_titular, "qrlNomeTitular", linha.texto(2));
    Texto(*m_titular, "qrlValorTitular", Valor(linha.dinheiro(3)));
    // Column 4 is the dependant count. The flag is assigned in both directions, so a holder
    // without dependants turns off the titles that an earlier holder enabled.
    m_titulosDependentes->habilitada = linha.inteiro(4) > 0;
}

void TFoRelatoDeclaracaoDed::MostraDependente()
{
    const Comando &linha = *m_dependentes;
    m_dependente->habilitada = true;
    Texto(*m_dependente, "qrlDep0", NiFormatado(linha.texto(0)));
    Texto(*m_dependente, "qrlDep1", linha.texto(1));
    // The birth date is read as text, not as a date, and DataNascimento leaves the column blank
    // when it is not eight characters long.
    Texto(*m_dependente, "qrlDep2", DataNascimento(linha.texto(2)));
    // The relation comes from a LEFT JOIN, so an unknown code arrives as null and prints as blank.
    Texto(*m_dependente, "qrlDep3", linha.nulo(3) ? QString() : linha.texto(3));
    Texto(*m_dependente, "qrlDep4", Valor(linha.dinheiro(4)));
}
