#include "delivery/GravacaoConsultas.h"
#include "delivery/LinhasReservadas.h"

#include "domain/mensagens/Erro.h"

#include <QStringList>

#include <stdexcept>

using namespace SeriesGravacao;

namespace {
// Positions of the accumulated-income view.
namespace ColunaRra {
constexpr int Tipo = 1;
constexpr int Processo = 2;
constexpr int TipoAdvogado = 3;
constexpr int NumeroAdvogado = 4;
constexpr int NomeAdvogado = 5;
constexpr int Cpf = 6;
constexpr int Nome = 7;
constexpr int Natureza = 8;
constexpr int Molestia = 9;
constexpr int DataLaudo = 10;
constexpr int Series = 11;
} // namespace ColunaRra

// The twelve-month records of an RRA block, in the order of their series in
// the view; the month counts come after them.
constexpr std::array<const char *, 7> RegistrosRra = {"RTRT",  "RIMOG", "RTPO", "RTPA",
                                                      "RTIRF", "DAJUD", "RIP65"};
constexpr size_t PosicaoRtirf = 4;
constexpr int ColunaQuantidadeMeses =
    ColunaRra::Series + static_cast<int>(RegistrosRra.size()) * MesesSemDecimo;

constexpr QLatin1Char Separador('|');

// Tenths of a month count, a half away from zero.
int64_t DecimosDeMes(double meses)
{
    constexpr int64_t PorDecimo = Dinheiro::Escala / 10;
    const int64_t decimilesimos = Dinheiro::deReais(meses).decimilesimos();
    const int64_t absoluto = decimilesimos < 0 ? -decimilesimos : decimilesimos;
    const int64_t decimos = (absoluto + PorDecimo / 2) / PorDecimo;
    return decimilesimos < 0 ? -decimos : decimos;
}

// Positions of an operator's, a holder's and a dependant's rows.
namespace ColunaOperadora {
constexpr int Chave = 0;
constexpr int Numero = 1;
constexpr int Nome = 2;
constexpr int Registro = 3;
} // namespace ColunaOperadora
namespace ColunaTitular {
constexpr int Chave = 0;
constexpr int Numero = 1;
constexpr int Nome = 2;
constexpr int Valor = 3;
} // namespace ColunaTitular
namespace ColunaDependente {
constexpr int Titular = 0;
constexpr int Numero = 1;
constexpr int Nascimento = 2;
constexpr int Nome = 3;
constexpr int Relacao = 4;
constexpr int Valor = 5;
constexpr int PorCpf = 6;
} // namespace ColunaDependente

// The relation code of a dependant in two digits, appended to `linha`;
// nothing when NULL. A code that is not a number stops the run.
void AcrescentaRelacao(QString &linha, const Comando &dependente, int coluna)
{
    if (dependente.nulo(coluna))
        return;
    const QString texto = dependente.texto(coluna);
    bool numero = false;
    const int codigo = texto.trimmed().toInt(&numero);
    if (!numero)
        throw std::invalid_argument(QStringLiteral("\"%1\" não é um código de relação de dependência válido.")
                                        .arg(texto)
                                        .toStdString());
    // By hand for the codes of the table, written for every dependant.
    if (codigo >= 0 && codigo <= 99) {
        linha += QLatin1Char(static_cast<char>('0' + codigo / 10));
        linha += QLatin1Char(static_cast<char>('0' + codigo % 10));
        return;
    }
    linha += QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
}
} // namespace

void TfoGravacao::GeraRRA()
{
    // Income paid under court decisions belongs to a company that holds
    // judicial deposits; the layout refuses it elsewhere. The items come in
    // the order of the writer's index, walked rather than sorted.
    Comando itens(
        *m_transacao,
        QStringLiteral("SELECT * FROM V_GRAVACAO_RRA WHERE IN_TIPO_RRA <> '2' OR ? = 1 "
                       "ORDER BY IN_TIPO_RRA, RRA_PROCESSO NULLS FIRST, IN_PF_PJ_ADVOGADO NULLS FIRST, "
                       "NR_ADVOGADO NULLS FIRST, NR_PF_PJ NULLS FIRST, NATUREZA NULLS FIRST, "
                       "RRA_ITEM_ID"));
    itens.defineInteiro(0, m_declarantePJ && m_indicadorProcessos ? 1 : 0);
    itens.abre();
    while (!Interrompido() && itens.proximo()) {
        const QString tipoAdvogado = TextoCampo(itens.texto(ColunaRra::TipoAdvogado));
        EscreveLinha(QStringLiteral("RRA|") + TextoCampo(itens.texto(ColunaRra::Tipo)) + Separador +
                     TextoCampo(itens.texto(ColunaRra::Processo)) + Separador + tipoAdvogado + Separador +
                     NiOuVazio(itens.texto(ColunaRra::NumeroAdvogado), tipoAdvogado == QLatin1String("1")) +
                     Separador + Nome(itens.texto(ColunaRra::NomeAdvogado), true) + Separador);
        EscreveLinha(QStringLiteral("IDREC|1889|"));
        ++m_valores.quantidadePF;
        const bool molestia = itens.texto(ColunaRra::Molestia) == QLatin1String("S");
        EscreveLinha(QStringLiteral("BPFRRA|") + GeraCPF(TextoCampo(itens.texto(ColunaRra::Cpf))) +
                     Separador + Nome(itens.texto(ColunaRra::Nome), true) + Separador +
                     Nome(itens.texto(ColunaRra::Natureza), true) + Separador +
                     (molestia ? DataLaudo(itens.data(ColunaRra::DataLaudo)) : QString()) + Separador);
        for (size_t i = 0; i < RegistrosRra.size(); ++i) {
            const Serie serie =
                LeSerie(itens, ColunaRra::Series + static_cast<int>(i) * MesesSemDecimo, MesesSemDecimo);
            const Dinheiro soma =
                GeraValores(QLatin1String(RegistrosRra[i]), serie.data(), MesesSemDecimo, true);
            if (i == PosicaoRtirf)
                m_valores.impostoRra += soma;
        }
        GeraQuantidadeMeses(itens, ColunaQuantidadeMeses);
        AvancaProgresso();
    }
}

void TfoGravacao::GeraQuantidadeMeses(const Comando &item, int coluna)
{
    // Appended in place, digits and all: one line for every item.
    QString linha;
    linha.reserve(64);
    linha += QLatin1String("QTMESES|");
    double soma = 0;
    bool algumEscrito = false;
    for (int mes = 0; mes < MesesSemDecimo; ++mes) {
        const double meses = item.real(coluna + mes);
        soma += meses;
        const int64_t decimos = DecimosDeMes(meses);
        if (decimos != 0) {
            algumEscrito = true;
            AcrescentaInteiro(linha, decimos);
        }
        linha += Separador;
    }
    // A count that rounds to nothing alone would leave only empty fields.
    if (soma > 0 && algumEscrito)
        EscreveLinha(linha);
}

void TfoGravacao::GeraPlanoSaude()
{
    if (!m_indicadorPlanoSaude)
        return;
    // Operators, each with its holders, in the file's order, the holders
    // walked in the writer's index, one cursor per operator. The dependants
    // come first, in one walk of their index (holder key, then the file's
    // order), their lines set aside by holder; each holder's are written
    // after it. The two orders differ, and a cursor opened for each holder's
    // dependants cost more than the dependants.
    Comando operadoras(
        *m_transacao,
        QStringLiteral("SELECT TPO_ID, TPO_NR_PF_PJ, NM_NM_EMPR_CV, TPO_REGISTRO_ANS "
                       "FROM V_GRAVACAO_OPERADORAS ORDER BY TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_ID"));
    // Prepared and read at the first operator: none, no statements.
    std::optional<Comando> titulares;
    TLinhasReservadas dependentes;
    QString linhas;
    operadoras.abre();
    while (!Interrompido() && operadoras.proximo()) {
        if (!titulares) {
            EscreveLinha(QStringLiteral("PSE|"));
            ReservaDependentes(dependentes);
            titulares.emplace(*m_transacao,
                              QStringLiteral("SELECT TPT_ID, TPT_NR_PF_PJ, NM_NM_EMPR_CV, TPT_VL_PAGO "
                                             "FROM V_GRAVACAO_TITULARES WHERE TPT_TPO_ID = ? "
                                             "ORDER BY TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_ID"));
        }
        EscreveLinha(QStringLiteral("OPSE|") +
                     GeraCNPJ(TextoCampo(operadoras.texto(ColunaOperadora::Numero))) + Separador +
                     TextoCampo(operadoras.texto(ColunaOperadora::Nome)) + Separador +
                     TextoCampo(operadoras.texto(ColunaOperadora::Registro)) + Separador);
        titulares->defineInteiro(0, operadoras.inteiro(ColunaOperadora::Chave));
        titulares->abre();
        while (!Interrompido() && titulares->proximo()) {
            EscreveLinha(QStringLiteral("TPSE|") +
                         GeraCPF(TextoCampo(titulares->texto(ColunaTitular::Numero))) + Separador +
                         TextoCampo(titulares->texto(ColunaTitular::Nome)) + Separador +
                         TextoValor(titulares->dinheiro(ColunaTitular::Valor)) + Separador);
            if (!dependentes.Linhas(titulares->inteiro(ColunaTitular::Chave), linhas))
                throw TErro(NaoCriado, dependentes.MensagemErro());
            EscreveLinhas(linhas);
        }
        titulares->fecha();
    }
}

void TfoGravacao::ReservaDependentes(TLinhasReservadas &reservadas)
{
    if (!reservadas.Abre())
        throw TErro(NaoCriado, reservadas.MensagemErro());
    const auto reserva = [&reservadas](int64_t titular, QStringView linha) {
        if (!reservadas.Acrescenta(titular, linha))
            throw TErro(NaoCriado, reservadas.MensagemErro());
    };
    // In the writer's index of the dependants, which holds this order within
    // each holder. Those registered by name come first: the ones registered
    // by CPF wait for the end of their holder's rows.
    Comando dependentes(*m_transacao,
                        QStringLiteral("SELECT TPD_TPT_ID, TPD_NR_PF_PJ, TPD_DT_NASC, NOME, TPD_TPRD_CD, "
                                       "TPD_VL_PAGO, POR_CPF FROM V_GRAVACAO_DEPENDENTES "
                                       "ORDER BY TPD_TPT_ID, TPD_NR_PF_PJ, TPD_DT_NASC, TPD_ID"));
    int64_t titular = 0;
    QStringList porCpf;
    // One line rebuilt for every dependant.
    QString linha;
    linha.reserve(96);
    dependentes.abre();
    while (!Interrompido() && dependentes.proximo()) {
        const int64_t deste = dependentes.inteiro(ColunaDependente::Titular);
        if (deste != titular) {
            for (const QString &linhaCpf : std::as_const(porCpf))
                reserva(titular, linhaCpf);
            porCpf.clear();
            titular = deste;
        }
        if (dependentes.nulo(ColunaDependente::Nome))
            continue;
        LinhaDependente(dependentes, linha);
        if (dependentes.inteiro(ColunaDependente::PorCpf) == 0)
            reserva(titular, linha);
        else
            porCpf << linha;
        AvancaProgresso();
    }
    for (const QString &linhaCpf : std::as_const(porCpf))
        reserva(titular, linhaCpf);
    if (!reservadas.Conclui())
        throw TErro(NaoCriado, reservadas.MensagemErro());
}

void TfoGravacao::LinhaDependente(const Comando &dependente, QString &linha)
{
    linha.truncate(0);
    linha += QLatin1String("DTPSE|");
    linha += NiOuVazio(dependente.texto(ColunaDependente::Numero), true);
    linha += Separador;
    linha += TextoCampo(dependente.texto(ColunaDependente::Nascimento));
    linha += Separador;
    linha += TextoCampo(dependente.texto(ColunaDependente::Nome));
    linha += Separador;
    AcrescentaRelacao(linha, dependente, ColunaDependente::Relacao);
    linha += Separador;
    AcrescentaInteiro(linha, CentavosArredondados(dependente.dinheiro(ColunaDependente::Valor)));
    linha += Separador;
}
