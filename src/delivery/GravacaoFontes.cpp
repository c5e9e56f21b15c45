#include "delivery/GravacaoConsultas.h"

#include <cstddef>

using namespace SeriesGravacao;

namespace {
// Positions of the fund and process item view, after the source's key.
namespace ColunaFonte {
constexpr int TipoPessoa = 1;
constexpr int Ni = 2;
constexpr int Nome = 3;
constexpr int DataLaudo = 4;
constexpr int Chave = 5;
constexpr int Codigo = 6;
constexpr int Tributaveis = 7;
// The key of the item's judicial row; NULL when it has none. The columns
// after it are a fund item's only.
constexpr int Judicial = Tributaveis + 7 * Meses;
constexpr int Isentos = Judicial + 1;
constexpr int TitularSocio = Isentos + 5 * Meses;
constexpr int LucrosDividendos = TitularSocio + 1;
constexpr int Outros = LucrosDividendos + 1;
constexpr int DescricaoOutros = Outros + 1;
} // namespace ColunaFonte

// Positions of the process query.
namespace ColunaProcesso {
constexpr int Fonte = 0;
constexpr int Tipo = 1;
constexpr int Numero = 2;
constexpr int TipoAdvogado = 3;
constexpr int NumeroAdvogado = 4;
constexpr int NomeAdvogado = 5;
} // namespace ColunaProcesso

// The value records of every fund or process item, in the order of their
// series in the view; the judicial ones follow them.
constexpr std::array<const char *, 7> RegistrosTributaveis = {"RTRT", "RTPO",  "RTPP", "RTDP",
                                                              "RTPA", "RTIRF", "RIMOG"};
constexpr size_t PosicaoRtirf = 5;
// Those of a fund item only, after the judicial ones.
constexpr std::array<const char *, 5> RegistrosIsentos = {"RIP65", "RIDAC", "RIIRP", "RIAP", "RICAP"};

const QString Separador = QStringLiteral("|");
} // namespace

void TfoGravacao::GeraFCI()
{
    // Only a company declarant that administers funds has a fund block.
    if (!m_valores.administraFundos || !m_declarantePJ)
        return;

    LeCodigosMolestia();
    Comando fundos(*m_transacao,
                   QStringLiteral("SELECT FONTE_DK, NR_PF_PJ, NM_NM_EMPR FROM V_GRAVACAO_FUNDOS "
                                  "ORDER BY NR_PF_PJ, FONTE_DK"));
    fundos.abre();
    while (!Interrompido() && fundos.proximo()) {
        EscreveLinha(QStringLiteral("FCI|") + GeraCNPJ(TextoCampo(fundos.texto(1))) + Separador +
                     Nome(fundos.texto(2), false) + Separador);
        // Prepared at the first fund: none, no statement.
        Comando &itens = m_consultas->itensFonte();
        itens.defineInteiro(0, fundos.inteiro(0));
        itens.abre();
        GeraBenePFFCI();
        itens.fecha();
    }
}

void TfoGravacao::GeraBenePFFCI()
{
    Comando &itens = m_consultas->itensFonte();
    QString codigo;
    while (!Interrompido() && itens.proximo()) {
        const QString atual = TextoCampo(itens.texto(ColunaFonte::Codigo));
        if (atual != codigo) {
            codigo = atual;
            EscreveLinha(QStringLiteral("IDREC|") + codigo + Separador);
        }
        GeraItemFonte(itens, true, m_codigosMolestia.contains(codigo));
    }
}

void TfoGravacao::GeraProcesso()
{
    // Processes belong to a company that holds judicial deposits.
    if (!m_declarantePJ || !m_indicadorProcessos)
        return;
    LeCodigosMolestia();
    // By court type and number, the key the file orders processes by; a
    // process without items is not written.
    Comando processos(*m_transacao,
                      QStringLiteral("SELECT FONTE_DK, TIPO_PROCESSO, NR_PROCESSO, IN_PF_PJ_ADVOGADO, "
                                     "NR_ADVOGADO, NM_ADVOGADO FROM V_GRAVACAO_PROCESSOS "
                                     "ORDER BY TIPO_PROCESSO, NR_PROCESSO, FONTE_DK"));
    processos.abre();
    while (!Interrompido() && processos.proximo()) {
        Comando &itens = m_consultas->itensProcesso();
        itens.defineInteiro(0, processos.inteiro(ColunaProcesso::Fonte));
        itens.abre();
        QString codigo;
        bool primeiro = true;
        while (!Interrompido() && itens.proximo()) {
            if (primeiro) {
                primeiro = false;
                GeraCabecalhoProcesso(processos);
            }
            const QString atual = TextoCampo(itens.texto(ColunaFonte::Codigo));
            if (atual != codigo) {
                codigo = atual;
                EscreveLinha(QStringLiteral("IDREC|") + codigo + Separador);
            }
            GeraItemFonte(itens, false, m_codigosMolestia.contains(codigo));
        }
        itens.fecha();
    }
}

void TfoGravacao::GeraCabecalhoProcesso(const Comando &processo)
{
    QString tipoAdvogado = TextoCampo(processo.texto(ColunaProcesso::TipoAdvogado)).trimmed();
    if (tipoAdvogado == QLatin1String("0"))
        tipoAdvogado.clear();
    const bool advogadoPF = tipoAdvogado == QLatin1String("1");
    const QString numeroAdvogado = advogadoPF || tipoAdvogado == QLatin1String("2")
                                       ? NiOuVazio(processo.texto(ColunaProcesso::NumeroAdvogado), advogadoPF)
                                       : QString();
    EscreveLinha(QStringLiteral("PROC|") + TextoCampo(processo.texto(ColunaProcesso::Tipo)) + Separador +
                 TextoCampo(processo.texto(ColunaProcesso::Numero)) + Separador + tipoAdvogado + Separador +
                 numeroAdvogado + Separador + Nome(processo.texto(ColunaProcesso::NomeAdvogado), true) +
                 Separador);
}

void TfoGravacao::LeCodigosMolestia()
{
    // The layout warns of a report date under a code that does not admit the
    // serious-illness exemption; a code's exempt kinds are the same on every
    // sheet of a year. Read once per run, for funds and processes alike.
    if (m_codigosMolestiaLidos)
        return;
    m_codigosMolestiaLidos = true;
    // LIKE, not CONTAINING: a digit has no case, and the engine's
    // case-insensitive match loads its Unicode library on first use, which
    // costs more than a large group of items.
    Comando codigos(*m_transacao, QStringLiteral("SELECT DISTINCT COD_RETENCAO FROM CODRET WHERE ANO = ? "
                                                 "AND RENDIMENTOS_ISENTOS LIKE '%6%'"));
    codigos.defineParametro(0, m_parametros.anoConsulta);
    codigos.abre();
    while (codigos.proximo())
        m_codigosMolestia.insert(TextoCampo(codigos.texto(0)));
}

void TfoGravacao::GeraItemFonte(const Comando &item, bool fundo, bool admiteLaudo)
{
    const QString ni = TextoCampo(item.texto(ColunaFonte::Ni));
    const QString nome = item.texto(ColunaFonte::Nome);
    AvancaProgresso();
    if (item.texto(ColunaFonte::TipoPessoa) == QLatin1String("1")) {
        ++m_valores.quantidadePF;
        EscreveLinha((fundo ? QStringLiteral("BPFFCI|") : QStringLiteral("BPFPROC|")) + GeraCPF(ni) +
                     Separador + Nome(nome, true) + Separador +
                     (admiteLaudo ? DataLaudo(item.data(ColunaFonte::DataLaudo)) : QString()) + Separador);
    } else {
        ++m_valores.quantidadePJ;
        EscreveLinha((fundo ? QStringLiteral("BPJFCI|") : QStringLiteral("BPJPROC|")) + GeraCNPJ(ni) +
                     Separador + Nome(nome, !fundo) + Separador);
    }

    for (size_t i = 0; i < RegistrosTributaveis.size(); ++i) {
        const Serie serie = LeSerie(item, ColunaFonte::Tributaveis + static_cast<int>(i) * Meses);
        const Dinheiro soma = GeraValores(QLatin1String(RegistrosTributaveis[i]), serie.data(), Meses);
        if (i == PosicaoRtirf)
            m_valores.impostoRetido += soma;
    }
    if (!item.nulo(ColunaFonte::Judicial))
        GeraPFBeneJudicial(item.inteiro(ColunaFonte::Chave));
    if (!fundo)
        return;
    for (size_t i = 0; i < RegistrosIsentos.size(); ++i) {
        const Serie serie = LeSerie(item, ColunaFonte::Isentos + static_cast<int>(i) * Meses);
        GeraValores(QLatin1String(RegistrosIsentos[i]), serie.data(), Meses);
    }
    const Dinheiro titularSocio = item.dinheiro(ColunaFonte::TitularSocio);
    GeraValores(QStringLiteral("RIPTS"), &titularSocio, 1);
    const Dinheiro lucros = item.dinheiro(ColunaFonte::LucrosDividendos);
    GeraValores(QStringLiteral("RIL96"), &lucros, 1);
    GeraOutrosIsentos(item.dinheiro(ColunaFonte::Outros), item.texto(ColunaFonte::DescricaoOutros));
}
