#include "delivery/GravacaoConsultas.h"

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

const QString Separador = QStringLiteral("|");

// Tenths of a month count, a half away from zero.
int64_t DecimosDeMes(double meses)
{
    constexpr int64_t PorDecimo = Dinheiro::Escala / 10;
    const int64_t decimilesimos = Dinheiro::deReais(meses).decimilesimos();
    const int64_t absoluto = decimilesimos < 0 ? -decimilesimos : decimilesimos;
    const int64_t decimos = (absoluto + PorDecimo / 2) / PorDecimo;
    return decimilesimos < 0 ? -decimos : decimos;
}

// Positions of the health-plan procedure: the level of the row (operator,
// holder or dependant) and the fields each level fills.
namespace ColunaPlano {
constexpr int Nivel = 0;
constexpr int Ordem = 1;
constexpr int Numero = 2;
constexpr int Nome = 3;
constexpr int Registro = 4;
constexpr int Relacao = 5;
constexpr int Valor = 6;
} // namespace ColunaPlano
constexpr int NivelOperadora = 0;
constexpr int NivelDependente = 2;

// The relation code of a dependant in two digits; a code that is not a
// number stops the run.
QString RelacaoDependencia(const Campo &campo)
{
    if (campo.nulo())
        return QString();
    bool numero = false;
    const int codigo = campo.texto().trimmed().toInt(&numero);
    if (!numero)
        throw std::invalid_argument(QStringLiteral("\"%1\" não é um código de relação de dependência válido.")
                                        .arg(campo.texto())
                                        .toStdString());
    return QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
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
        const QString tipoAdvogado = TextoCampo(itens.campo(ColunaRra::TipoAdvogado).texto());
        EscreveLinha(
            QStringLiteral("RRA|") + TextoCampo(itens.campo(ColunaRra::Tipo).texto()) + Separador +
            TextoCampo(itens.campo(ColunaRra::Processo).texto()) + Separador + tipoAdvogado + Separador +
            NiOuVazio(itens.campo(ColunaRra::NumeroAdvogado).texto(), tipoAdvogado == QLatin1String("1")) +
            Separador + Nome(itens.campo(ColunaRra::NomeAdvogado).texto(), true) + Separador);
        EscreveLinha(QStringLiteral("IDREC|1889|"));
        ++m_valores.quantidadePF;
        const bool molestia = itens.campo(ColunaRra::Molestia).texto() == QLatin1String("S");
        EscreveLinha(QStringLiteral("BPFRRA|") + GeraCPF(TextoCampo(itens.campo(ColunaRra::Cpf).texto())) +
                     Separador + Nome(itens.campo(ColunaRra::Nome).texto(), true) + Separador +
                     Nome(itens.campo(ColunaRra::Natureza).texto(), true) + Separador +
                     (molestia ? DataLaudo(itens.campo(ColunaRra::DataLaudo).data()) : QString()) +
                     Separador);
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
    QString linha = QStringLiteral("QTMESES|");
    double soma = 0;
    bool algumEscrito = false;
    for (int mes = 0; mes < MesesSemDecimo; ++mes) {
        const double meses = item.real(coluna + mes);
        soma += meses;
        const int64_t decimos = DecimosDeMes(meses);
        if (decimos != 0) {
            algumEscrito = true;
            linha += QString::number(decimos);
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
    // One cursor over the group in the file's order.
    Comando linhas(*m_transacao, QStringLiteral("SELECT NIVEL, ORDEM, NUMERO, NOME, REGISTRO, RELACAO, VALOR "
                                                "FROM P_GRAVACAO_PLANOS"));
    // A holder's dependants come by CPF: those registered by CPF wait for
    // the end of the holder's rows, so that those registered by name come
    // first.
    QStringList porCpf;
    const auto escrevePorCpf = [this, &porCpf] {
        for (const QString &linha : std::as_const(porCpf))
            EscreveLinha(linha);
        porCpf.clear();
    };
    bool primeira = true;
    linhas.abre();
    while (!Interrompido() && linhas.proximo()) {
        const int nivel = linhas.campo(ColunaPlano::Nivel).inteiro();
        if (nivel == NivelDependente) {
            const QString linha = QStringLiteral("DTPSE|") +
                                  NiOuVazio(linhas.campo(ColunaPlano::Numero).texto(), true) + Separador +
                                  TextoCampo(linhas.campo(ColunaPlano::Registro).texto()) + Separador +
                                  TextoCampo(linhas.campo(ColunaPlano::Nome).texto()) + Separador +
                                  RelacaoDependencia(linhas.campo(ColunaPlano::Relacao)) + Separador +
                                  TextoValor(linhas.campo(ColunaPlano::Valor).dinheiro()) + Separador;
            if (linhas.campo(ColunaPlano::Ordem).inteiro() == 0)
                EscreveLinha(linha);
            else
                porCpf << linha;
            AvancaProgresso();
            continue;
        }
        escrevePorCpf();
        if (nivel == NivelOperadora) {
            if (primeira) {
                EscreveLinha(QStringLiteral("PSE|"));
                primeira = false;
            }
            EscreveLinha(QStringLiteral("OPSE|") +
                         GeraCNPJ(TextoCampo(linhas.campo(ColunaPlano::Numero).texto())) + Separador +
                         TextoCampo(linhas.campo(ColunaPlano::Nome).texto()) + Separador +
                         TextoCampo(linhas.campo(ColunaPlano::Registro).texto()) + Separador);
        } else {
            EscreveLinha(QStringLiteral("TPSE|") +
                         GeraCPF(TextoCampo(linhas.campo(ColunaPlano::Numero).texto())) + Separador +
                         TextoCampo(linhas.campo(ColunaPlano::Nome).texto()) + Separador +
                         TextoValor(linhas.campo(ColunaPlano::Valor).dinheiro()) + Separador);
        }
    }
    escrevePorCpf();
}
