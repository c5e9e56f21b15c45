/*
 * Reads from the Firebird declaration database what the monthly totals print: one master listing
 * that stays open as a cursor, and side tables held in memory. The SQL is built from lists of
 * series and month suffixes, and the rows are read back through those lists or names built the
 * same way, so a series must match on both sides. Abre has to run first: it fills the side tables
 * and opens the master. Proximo then copies one master row at a time into m_atual, while Valor and
 * Serie read the current row of whichever side table the caller has positioned.
 */
#include "reports/mensal/DadosTotalMensal.h"

#include "store/fb/Comando.h"

namespace {
// The order must match TLinhaTotalMensal::Serie, because Proximo fills the series by position and
// not by column name. With 13 suffixes each, the eight series give 104 value columns in each
// branch of the master query.
const char *const SeriesMestre[TLinhaTotalMensal::Series] = {
    "VL_RENDIME",    "VL_DEDUCAO",    "VL_RETIDO",     "VL_DEDUCAO_PO",
    "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA", "VL_MOLESTIA"};
// These columns are read back by name through Serie, so their order may differ from SeriesMestre
// without harm. The names themselves must stay as they are, since the report asks for them
// literally.
const char *const SeriesJudiciais[] = {"VL_RENDIME",    "VL_DEDUCAO",    "VL_DEDUCAO_PO", "VL_DEDUCAO_PP",
                                       "VL_DEDUCAO_DP", "VL_DEDUCAO_PA", "VL_RETIDO",     "VL_DEPOSITO",
                                       "VL_ANOATUAL",   "VL_ANOANTERIOR"};
// Lower-case endings of the columns of rra_item, as in vl_rendime_jan. There is no 13th here, so
// loops over this list stop at twelve.
const char *const MesesRra[12] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                  "jul", "ago", "set", "out", "nov", "dez"};
// Column names of the table m_remessas, which the report looks up by the same spelling. January is
// index 0 here but column 1 of that table, as column 0 holds the code.
const QStringList NomesMesesRemessa = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                                       "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

// Each value is cast to two decimals before it is added, so the sum is
// exact whatever the stored floating point.
QString Soma(const QString &coluna, const QString &alias)
{
    // The text starts with a space and carries no comma: each caller adds its own, before or
    // after, to suit the list it is building.
    return QStringLiteral(" sum(cast(%1 as numeric(18,2))) as  %2").arg(coluna, alias);
}

// The select lines of the series: each value summed exactly, the sums of
// those sums, or placeholders.
enum class Valores { SomaExata, SomaDasSomas, Marcador };
// All three forms go through series and months in one order and give the same number of lines. The
// branches of the union depend on that, since SQL matches their columns by position and takes the
// names from the first one.
QStringList LinhasValores(Valores valores)
{
    QStringList linhas;
    for (const char *serie : SeriesMestre)
        for (const QString &mes : TDadosTotalMensal::SufixosMeses()) {
            const QString coluna = QLatin1String(serie) + u'_' + mes;
            switch (valores) {
            case Valores::SomaExata:
                linhas << Soma(coluna, coluna) + u',';
                break;
            case Valores::SomaDasSomas:
                // ITENS is the alias RamoFontes gives its inner query, whose columns already bear
                // these names through SomaExata.
                linhas << QStringLiteral(" sum(ITENS.%1) as  %1,").arg(coluna);
                break;
            case Valores::Marcador:
                linhas << QStringLiteral(" cast(0 as numeric(18,2)) as  %1,").arg(coluna);
                break;
            }
        }
    // The last line is followed by a from clause or by the origin of the branch, where a trailing
    // comma would break the statement. The list is never empty, as both loops run over fixed
    // lists.
    linhas.last().chop(1);
    return linhas;
}

// The declarant's, the funds' and the processes' codes in one branch. The
// items are summed by source and code first, which the engine reads in the
// order of the items' identity index without sorting any item; those few
// rows then meet their source and the code of the year whose annex is the
// source's sheet (the annex is the kind), and are summed again by kind,
// code, number and name, so sources of one number and name give one row.
QStringList RamoFontes()
{
    // The first five columns are kind, code, the F or J mark, source number and name, then come
    // the values; Proximo relies on these positions. The joins are inner, so an item whose code
    // has no CODRET row for the year and annex gives no master row. Source 1 looks for annex '0',
    // a later source of in_tipo 0 for '1' and of in_tipo 1 for '2'; for another in_tipo the case
    // yields null, which matches nothing. The year is the one parameter.
    QStringList linhas;
    linhas << QStringLiteral(
                  "Select CAST(CODRET.anexo AS INTEGER) as  tipo, CAST(ITENS.TRIB_TRIBU AS VARCHAR(4)) "
                  "AS TRIB_TRIBU, CAST(CODRET.pf_pj_ambos AS VARCHAR(1)) AS PF_PJ_AMBOS,")
           << QStringLiteral("       CAST(FONTES.nr_pf_pj AS VARCHAR(20)) AS CPFCNPJ,")
           << QStringLiteral("       CAST(FONTES.nm_nm_empr AS VARCHAR(150)) AS NOME,");
    linhas << LinhasValores(Valores::SomaDasSomas);
    linhas << QStringLiteral(" from (select zelm_itens.e_fonte_dk, zelm_itens.trib_tribu,");
    linhas << LinhasValores(Valores::SomaExata);
    linhas << QStringLiteral(
                  "       from zelm_itens group by zelm_itens.e_fonte_dk, zelm_itens.trib_tribu) ITENS")
           << QStringLiteral(" inner join fontes on fontes.fonte_dk = ITENS.e_fonte_dk")
           << QStringLiteral(
                  " inner join CODRET ON codret.cod_retencao = ITENS.trib_tribu and codret.ano = ?")
           << QStringLiteral("  and codret.anexo = case when fontes.fonte_dk = 1 then '0'")
           << QStringLiteral("   when fontes.fonte_dk > 1 and fontes.in_tipo = 0 then '1'")
           << QStringLiteral("   when fontes.fonte_dk > 1 and fontes.in_tipo = 1 then '2' end")
           << QStringLiteral(" group by CODRET.anexo, ITENS.TRIB_TRIBU, CODRET.pf_pj_ambos,")
           << QStringLiteral("       FONTES.nr_pf_pj,") << QStringLiteral("       FONTES.nm_nm_empr");
    return linhas;
}

// A branch of one row per kind or code, whose values are never printed.
QStringList RamoFixo(int tipo, const QString &codigo, const QString &pfPj, const QString &fonte,
                     const QString &origem)
{
    // The code is inserted as an SQL expression, so the caller brings its own cast, while the mark
    // and the source go in as text and are quoted here. The source word fills both the number and
    // the name column. The casts repeat the types of RamoFontes so that the columns of the union
    // agree.
    QStringList linhas;
    linhas << QStringLiteral("Select CAST(%1 AS INTEGER) as  tipo, %2, CAST('%3' AS VARCHAR(1)),")
                  .arg(QString::number(tipo), codigo, pfPj)
           << QStringLiteral("       CAST('%1' AS VARCHAR(20)) AS CPFCNPJ,").arg(fonte)
           << QStringLiteral("       CAST('%1' AS VARCHAR(150)) AS NOME,").arg(fonte);
    linhas << LinhasValores(Valores::Marcador);
    linhas << origem;
    return linhas;
}

// The three kinds in one branch, so the engine prepares one set of sums.
QString SqlJudiciais()
{
    // The kind comes out as 0, 1 or 2, the same numbers as Declarante, Fundo and Processo, so a
    // row here can be found with the kind of a master row. The else branch means in_tipo 1 only,
    // because the where clause admits no other value besides 0. Kind, code and source number come
    // first, and Abre passes that count of three to CarregaValores.
    QString sql = QStringLiteral(
        "select CAST(case when zelm_itens.e_fonte_dk = 1 then 0 when fontes.in_tipo = 0 then 1 else 2 end "
        "AS INTEGER) as TIPO, zelm_itens.trib_tribu as TRIB_TRIBU, FONTES.nr_pf_pj as E_NR_PF_PJ");
    for (const char *serie : SeriesJudiciais)
        for (const QString &mes : TDadosTotalMensal::SufixosMeses()) {
            const QString coluna = QLatin1String(serie) + u'_' + mes;
            sql += u',' + Soma(QStringLiteral("JUDICIAIS.") + coluna, coluna);
        }
    sql += QStringLiteral(
        " FROM JUDICIAIS inner join zelm_itens on zelm_itens.zelm_item_dk = judiciais.e_zelm_item_dk "
        "INNER JOIN FONTES ON FONTES.fonte_dk = zelm_itens.e_fonte_dk "
        "where zelm_itens.e_fonte_dk = 1 or fontes.in_tipo in (0, 1) "
        "group by 1, 2, 3 order by 1, 3, 2");
    return sql;
}

// Gives one row per code, with the code as column 0. The names in series get 13 columns each,
// those in mensais12 get 12 and those in anuais just one. The call with four series and three
// yearly names thus gives 1 + 52 + 3 = 56 columns, and the one with VL_BOLSA and VL_COPA gives 1 +
// 13 + 12 = 26.
QString SqlIsentos(const QStringList &series, const QStringList &mensais12, const QStringList &anuais)
{
    QString sql = QStringLiteral("select zelm_itens.TRIB_TRIBU");
    for (const QString &serie : series)
        for (const QString &mes : TDadosTotalMensal::SufixosMeses())
            sql += u',' + Soma(serie + u'_' + mes, serie + u'_' + mes);
    // These series have no column ending in _13, so the loop stops before the last suffix. Whoever
    // reads them back has to call Serie with decimoTerceiro false.
    for (const QString &serie : mensais12)
        for (int m = 0; m < 12; ++m)
            sql += u',' + Soma(serie + u'_' + TDadosTotalMensal::SufixosMeses()[m],
                               serie + u'_' + TDadosTotalMensal::SufixosMeses()[m]);
    for (const QString &anual : anuais)
        sql += u',' + Soma(anual, anual);
    sql += QStringLiteral(
        " from isentos inner join zelm_itens on zelm_itens.zelm_item_dk = isentos.e_zelm_item_dk"
        " group by zelm_itens.trib_tribu order by zelm_itens.trib_tribu");
    return sql;
}

// Gives one row per in_tipo_rra, with eight series of twelve months. The count of months goes
// through the same decimal sum as the money, so it is stored in the same scale: 3 months become
// 30000.
QString SqlRra()
{
    struct TSerieRra
    {
        // The start of the column in rra_item, completed with an ending from MesesRra.
        const char *coluna;
        // The start of the alias, which the report joins with its own month names to find the
        // column.
        const char *prefixo;
    };
    static const TSerieRra series[] = {{"vl_rendime", "Rendime"},      {"vl_retido", "Retido"},
                                       {"vl_deducao_po", "DeducaoPO"}, {"vl_deducao_pa", "DeducaoPA"},
                                       {"vl_molestia", "Molestia"},    {"vl_custas", "Custas"},
                                       {"vl_rip65", "Rip65"},          {"qtde_meses", "meses"}};
    // The alias keeps the first letter of the suffix and lowers the rest: vl_rendime in JAN
    // becomes RendimeJan, and qtde_meses in FEV becomes mesesFev.
    QString sql = QStringLiteral("select rra_item.in_tipo_rra as IN_TIPO_RRA");
    for (const TSerieRra &serie : series)
        for (int m = 0; m < 12; ++m)
            sql += u',' + Soma(QStringLiteral("rra_item.%1_%2")
                                   .arg(QLatin1String(serie.coluna), QLatin1String(MesesRra[m])),
                               QLatin1String(serie.prefixo) + TDadosTotalMensal::SufixosMeses()[m].at(0) +
                                   TDadosTotalMensal::SufixosMeses()[m].mid(1).toLower());
    sql += QStringLiteral(" from  rra_item group by rra_item.in_tipo_rra order by rra_item.in_tipo_rra");
    return sql;
}
// The side queries, in the order they are opened.
enum Auxiliar {
    // Each name is the position of its text in the list SqlAuxiliares builds, so an entry added or
    // moved here must be added or moved there too.
    AuxAdvogados,
    AuxRra,
    AuxIsentos,
    AuxIsentos2,
    AuxJudiciais,
    AuxCodigosRemessa,
    AuxValoresRemessa,
    AuxCodRet
};
} // namespace

// The texts are built on the first call and shared afterwards. Only the last one has a parameter,
// the year; the others read whatever the declaration database holds.
const QStringList &TDadosTotalMensal::SqlAuxiliares()
{
    // The two queries on payments abroad work as a pair: the first gives each code with its
    // description, the second the sums by code and month. Taking max of the description leaves one
    // row per code even if several descriptions share it.
    static const QStringList textos = {
        QStringLiteral("SELECT*\nFROM FONTES\nWHERE FONTES.tipo_processo > 0"), SqlRra(),
        SqlIsentos({QStringLiteral("VL_RIP65"), QStringLiteral("VL_DAC"), QStringLiteral("VL_PDV"),
                    QStringLiteral("VL_AP")},
                   {},
                   {QStringLiteral("VL_ANUAL_OUTRO"), QStringLiteral("VL_ANUAL_LUCDIV"),
                    QStringLiteral("VL_ANUAL_TITSOC")}),
        SqlIsentos({QStringLiteral("VL_BOLSA")}, {QStringLiteral("VL_COPA")}, {}), SqlJudiciais(),
        // Every code paid gets its row, with an empty description when the
        // code has none, so its amounts land in its own row only.
        QStringLiteral("select v.tvre_cd_retencao, coalesce(max(c.tcrr_descricao), '') "
                       "from tb_valor_remessa v left join tb_cd_retencao_remessa c "
                       "on c.tcrr_cd_retencao = v.tvre_cd_retencao "
                       "where v.tvre_cd_retencao is not null "
                       "group by v.tvre_cd_retencao order by v.tvre_cd_retencao"),
        QStringLiteral("select tb_valor_remessa.tvre_cd_retencao, "
                       "EXTRACT( MONTH FROM tb_valor_remessa.tvre_data) as mes, "
                       "sum(cast(tvre_vl_rendimento_pago as numeric(18,2))) as rendimentopago, "
                       "sum(cast(tvre_vl_irrf as numeric(18,2))) as irrf "
                       "FROM   tb_valor_remessa "
                       "where tb_valor_remessa.tvre_cd_retencao is not null "
                       "group by 1, 2 order by 1, 2"),
        QStringLiteral("SELECT * FROM CODRET\nWHERE ANO = ?\nORDER BY CODRET.cod_retencao")};
    return textos;
}

// Index 0 to 11 are the months and index 12 is the 13th, the same layout as TMesesTotal. The
// queries build their column names from this list and Serie reads them back with it.
const QStringList &TDadosTotalMensal::SufixosMeses()
{
    static const QStringList sufixos = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                                        "AGO", "SET", "OUT", "NOV", "DEZ", "13"};
    return sufixos;
}

// Joins the three branches that yield kinds 0 to 2, 3 and 4. Only the first has a parameter, so
// the whole text takes the year once, at position 0.
QString TDadosTotalMensal::SqlMestre()
{
    QStringList linhas;
    linhas << RamoFontes();
    linhas << QStringLiteral("union all");
    // RDB$DATABASE holds a single row, so this branch gives exactly one row when RRA_ITEM has
    // items and none otherwise. Its amounts are zeros; the real ones are in m_rra.
    linhas << RamoFixo(3, QStringLiteral("cast('1889' as varchar(4))"), QStringLiteral("F"),
                       QStringLiteral("RRA"),
                       QStringLiteral("FROM RDB$DATABASE WHERE EXISTS (SELECT * FROM RRA_ITEM)"));
    linhas << QStringLiteral("union all");
    linhas << RamoFixo(4, QStringLiteral("CAST(tb_valor_remessa.tvre_cd_retencao AS VARCHAR(4))"),
                       QStringLiteral("J"), QStringLiteral("REMESSA"),
                       QStringLiteral("FROM tb_valor_remessa group by tb_valor_remessa.tvre_cd_retencao"));
    // Sorts by kind, source number and code. The report groups by kind and number, so the rows of
    // one source must arrive together or its group would open more than once.
    linhas << QStringLiteral("order by 1,4,2");
    return linhas.join(u'\n');
}

// Nothing is read here. The transaction is kept by reference and must outlive this object, as the
// master cursor goes on using it.
TDadosTotalMensal::TDadosTotalMensal(Transacao &transacao, const QString &ano)
    : m_transacao(transacao), m_ano(ano)
{
}

// Defined here because the header only declares Comando, and destroying the unique_ptr needs the
// complete type.
TDadosTotalMensal::~TDadosTotalMensal() = default;

// Runs a query and copies it whole into a table. The first colunasTexto columns are keys and the
// rest are amounts, so each query must put its keys first. The column names become those of the
// table, and the cursor is left on the first row.
void TDadosTotalMensal::CarregaValores(Comando &consulta, TabelaMemoria &tabela, int colunasTexto)
{
    consulta.abre();
    QStringList colunas;
    for (int i = 0; i < consulta.quantidadeColunas(); ++i)
        colunas << consulta.nomeColuna(i);
    tabela.defineColunas(colunas);
    while (consulta.proximo()) {
        TabelaMemoria::Linha linha(static_cast<size_t>(colunas.size()));
        // A key called TIPO is stored as an integer, so that a search can pass the kind as a
        // number. The other keys stay text.
        for (int i = 0; i < colunasTexto; ++i)
            linha[static_cast<size_t>(i)] = consulta.nomeColuna(i) == u"TIPO"
                                                ? QVariant(static_cast<qlonglong>(consulta.inteiro(i)))
                                                : QVariant(consulta.texto(i));
        // A null sum becomes zero. Amounts are kept as whole ten-thousandths: 12.50 is stored as
        // 125000, and Valor turns it back.
        for (int i = colunasTexto; i < colunas.size(); ++i)
            linha[static_cast<size_t>(i)] =
                QVariant(static_cast<qlonglong>(consulta.nulo(i) ? 0 : consulta.dinheiro(i).decimilesimos()));
        tabela.acrescenta(std::move(linha));
    }
    tabela.primeiro();
}

void TDadosTotalMensal::Abre()
{
    const QStringList &sql = SqlAuxiliares();
    Comando advogados(m_transacao, sql[AuxAdvogados]);
    advogados.abre();
    m_advogados.defineColunas({});
    m_advogados.carrega(advogados);
    Comando rra(m_transacao, sql[AuxRra]);
    CarregaValores(rra, m_rra, 1);

    // Unlike the other commands, which are read to the end inside this method, this one is a
    // member: Proximo takes its rows one by one while the report prints.
    m_mestre = std::make_unique<Comando>(m_transacao, SqlMestre());
    m_mestre->defineParametro(0, m_ano);
    m_mestre->abre();

    Comando isentos(m_transacao, sql[AuxIsentos]);
    Comando isentos2(m_transacao, sql[AuxIsentos2]);
    Comando judiciais(m_transacao, sql[AuxJudiciais]);
    // The last argument is the number of leading key columns: kind, code and source here, the code
    // alone in the next two.
    CarregaValores(judiciais, m_suspensos, 3);
    CarregaValores(isentos, m_isentos, 1);
    CarregaValores(isentos2, m_isentos2, 1);
    PreencheRemessas();

    Comando codRet(m_transacao, sql[AuxCodRet]);
    codRet.defineParametro(0, m_ano);
    codRet.abre();
    m_codRet.defineColunas({});
    m_codRet.carrega(codRet);
}

// Works in two passes. The first gives each code its description and a row of zeros, and the
// second finds that row and writes the monthly sums into it.
void TDadosTotalMensal::PreencheRemessas()
{
    Comando codigos(m_transacao, SqlAuxiliares()[AuxCodigosRemessa]);
    codigos.abre();
    m_descricoesRemessa.defineColunas({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    // The layout is the code at 0, payments at 1 to 12, TOTAL at 13, withheld tax at 14 to 25 and
    // IRTOTAL at 26. The number of a month is therefore also the index of its payment column.
    QStringList colunas{QStringLiteral("CODIGO")};
    colunas << NomesMesesRemessa << QStringLiteral("TOTAL");
    for (const QString &mes : NomesMesesRemessa)
        colunas << QStringLiteral("IR") + mes;
    colunas << QStringLiteral("IRTOTAL");
    m_remessas.defineColunas(colunas);
    while (codigos.proximo()) {
        m_descricoesRemessa.acrescenta({codigos.texto(0), codigos.texto(1)});
        TabelaMemoria::Linha linha(static_cast<size_t>(colunas.size()), QVariant(qlonglong(0)));
        linha[0] = codigos.texto(0);
        m_remessas.acrescenta(std::move(linha));
    }

    Comando valores(m_transacao, SqlAuxiliares()[AuxValoresRemessa]);
    valores.abre();
    while (valores.proximo()) {
        // The search also makes the row current, and the reads and writes below act on that row.
        if (!m_remessas.localiza({QStringLiteral("CODIGO")}, {valores.texto(0)}))
            continue;
        const qlonglong pago = valores.nulo(2) ? 0 : valores.dinheiro(2).decimilesimos();
        const qlonglong irrf = valores.nulo(3) ? 0 : valores.dinheiro(3).decimilesimos();
        if (!valores.nulo(1)) {
            const auto mes = static_cast<int>(valores.inteiro(1));
            if (mes >= 1 && mes <= 12) {
                m_remessas.defineCampo(mes, pago);
                m_remessas.defineCampo(QStringLiteral("IR") + NomesMesesRemessa[mes - 1], irrf);
            }
        }
        // TOTAL is added up again from the twelve columns after each month, while IRTOTAL grows by
        // the tax just read. With 100.00 in January and 50.00 in March, TOTAL is 1000000 after the
        // first row and 1500000 after the second.
        qlonglong total = 0;
        for (int m = 1; m <= 12; ++m)
            total += m_remessas.campo(m).inteiro64();
        m_remessas.defineCampo(QStringLiteral("TOTAL"), total);
        m_remessas.defineCampo(QStringLiteral("IRTOTAL"),
                               m_remessas.campo(QStringLiteral("IRTOTAL")).inteiro64() + irrf);
    }
    m_remessas.primeiro();
}

// Needs Abre to have run; without a master it returns false. At the end the cursor is released, so
// further calls also return false, and m_atual keeps the last row.
bool TDadosTotalMensal::Proximo()
{
    if (!m_mestre || !m_mestre->proximo()) {
        m_mestre.reset();
        return false;
    }
    const Comando &linha = *m_mestre;
    m_atual.tipo = static_cast<int>(linha.inteiro(0));
    // The code is compared with literals and searched for in the side tables, so padding from the
    // database must go.
    m_atual.codigo = linha.texto(1).trimmed();
    m_atual.pfPjAmbos = linha.texto(2).trimmed();
    m_atual.fonte = linha.texto(3).trimmed();
    m_atual.nome = linha.texto(4);
    // The values start after the five leading columns. Series s and month m sit at 5 + 13 * s + m,
    // so Retido (2) in March (2) is column 33.
    int coluna = 5;
    for (TMesesTotal &serie : m_atual.series)
        for (Dinheiro &valor : serie) {
            // A sum over nulls only comes back as null and counts as zero.
            valor = linha.nulo(coluna) ? Dinheiro() : linha.dinheiro(coluna);
            ++coluna;
        }
    return true;
}

// Reads the current row, so the caller positions the table first. It reverses the scale used when
// the tables were filled: 125000 becomes 12.50.
Dinheiro TDadosTotalMensal::Valor(const TabelaMemoria &tabela, const QString &coluna)
{
    return Dinheiro::deDecimilesimos(tabela.campo(coluna).inteiro64());
}

// Builds each name from the series and a suffix, as VL_RIP65_JAN. Without the 13th the last
// element stays zero and its column is never asked for, which a series of twelve columns needs.
TMesesTotal TDadosTotalMensal::Serie(const TabelaMemoria &tabela, const QString &serie, bool decimoTerceiro)
{
    TMesesTotal meses{};
    for (int m = 0; m < (decimoTerceiro ? 13 : 12); ++m)
        meses[static_cast<size_t>(m)] = Valor(tabela, serie + u'_' + SufixosMeses()[m]);
    return meses;
}
