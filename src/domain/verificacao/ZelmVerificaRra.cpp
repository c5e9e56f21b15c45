#include "domain/declaracao/Zelm.h"

#include "domain/itens/ImpostoMensal.h"
#include "domain/mensagens/AnotaErro.h"
#include "domain/mensagens/Erros.h"
#include "domain/valores/NaturezaRra.h"
#include "domain/valores/NomeContribuinte.h"
#include "domain/verificacao/QuadroVerifica.h"
#include "domain/verificacao/VerificaAnexos.h"

namespace {

constexpr uint16_t DeclaranteBeneficiario = 1;
constexpr uint16_t ProcessoInvalido = 37;
constexpr uint16_t ProcessoObrigatorio = 40;
constexpr uint16_t ValoresZerados = 59;
constexpr uint16_t DeducoesMaiores = 168;
constexpr uint16_t DeducoesIguais = 169;
constexpr uint16_t CaractereInvalidoProcesso = 176;
constexpr uint16_t ProcessoSemNumeros = 177;
constexpr uint16_t MolestiaAntesDoLaudo = 227;
constexpr uint16_t LaudoSemData = 229;
constexpr uint16_t ParcelaIsentaInicioAno = 230;
constexpr uint16_t ParcelaIsenta = 231;
constexpr uint16_t MesesSemValores = 286;
constexpr uint16_t ValoresSemMeses = 287;
constexpr uint16_t RetidoAcimaDaTabela = 288;
constexpr uint16_t MesesAcimaDoLimite = 289;
constexpr uint16_t AdvogadoIgualDeclarante = 291;

constexpr uint8_t ObjetoRraDeclarante = 57;
constexpr uint8_t ObjetoRraJustica = 58;
constexpr int TamanhoMaximoProcesso = 20;
constexpr uint8_t NaturezaPessoaJuridicaPublica = 2;
constexpr Dinheiro LimiteParcelaInicio2015 = Dinheiro::deCentavos(178777);
constexpr Dinheiro LimiteParcela = Dinheiro::deCentavos(190398);
constexpr Dinheiro LimiteMeses = Dinheiro::deDecimilesimos(9'999'000);

const QString SemData = QStringLiteral("30/12/1899");
const QString TipoDeclarante = QStringLiteral("1");

const char16_t *const Meses[] = {u"Jan", u"Fev", u"Mar", u"Abr", u"Mai", u"Jun",
                                 u"Jul", u"Ago", u"Set", u"Out", u"Nov", u"Dez"};

uint16_t ValidaProcesso(const QString &texto, bool opcional)
{
    if (texto.isEmpty())
        return opcional ? 0 : ProcessoObrigatorio;
    if (texto.size() > TamanhoMaximoProcesso)
        return ProcessoInvalido;
    int digitos = 0;
    int letras = 0;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            ++digitos;
        else if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            ++letras;
        else
            return CaractereInvalidoProcesso;
    }
    return digitos < letras ? ProcessoSemNumeros : 0;
}

// The checks of one stored accumulated-income item.
class VerificacaoRra
{
public:
    VerificacaoRra(const TZelm &zelm, const TLinhaRra &linha, TErros &lista)
        : m_zelm(zelm), m_linha(linha), m_lista(lista), m_declarante(linha.tipoRra == TipoDeclarante),
          m_objeto(m_declarante ? ObjetoRraDeclarante : ObjetoRraJustica),
          m_cpf(linha.nrPfPj.isEmpty() ? QString() : linha.nrPfPj + TNi::CalculaDigitosCpf(linha.nrPfPj))
    {
    }

    QString CpfFormatado() const { return TNi::FormataCpf(m_cpf); }

    void ValidaIdentificacao()
    {
        if (const uint16_t codigo = TNi::ValidaNi(m_cpf, tniCpf, false, false))
            anota(codigo, QStringLiteral("cpfBeneficiario"), m_cpf);
        const TContribuinte &declarante = m_zelm.GetContribuinte();
        if (declarante.GetTipo() == tniCpf && !m_cpf.isEmpty() && m_cpf == declarante.GetNi())
            anota(DeclaranteBeneficiario, QStringLiteral("cpfBeneficiario"), CpfFormatado());
        QString nome = m_linha.nomeBeneficiario;
        if (const uint16_t codigo = TNomeContribuinte::ValidaNome(nome, tniCpf, false))
            anota(codigo, QStringLiteral("nomeBeneficiario"), m_linha.nomeBeneficiario);
        if (const uint16_t codigo = TNaturezaRra::ValidaNatureza(m_linha.natureza))
            anota(codigo, QStringLiteral("natureza"));
        if (const uint16_t codigo = ValidaProcesso(m_linha.processo, m_declarante))
            anota(codigo, QStringLiteral("processo"));
        if (!m_linha.nrAdvogado.isEmpty())
            ValidaAdvogado();
        for (int mes = 1; mes <= TLinhaRra::Meses; ++mes)
            ValidaMes(mes);
    }

    void ValidaValores()
    {
        const bool molestia = m_linha.inMolestia == QLatin1String("S");
        if (molestia && (m_linha.dataLaudo.isEmpty() || m_linha.dataLaudo == SemData))
            anota(LaudoSemData, QStringLiteral("data"), QString(), TErro::Aviso);
        const TNatureza *natureza = m_zelm.GetNatureza();
        if (natureza && natureza->GetCodigo() == NaturezaPessoaJuridicaPublica && m_declarante) {
            Dinheiro retido;
            Dinheiro previsto;
            for (int i = 0; i < TLinhaRra::Meses; ++i) {
                retido += m_linha.retido[i];
                previsto += CalculaImpostoMensal(m_zelm.GetAnoCalendario(), m_linha.rendimento[i]);
            }
            if (retido > previsto)
                anota(RetidoAcimaDaTabela, QStringLiteral("valores"), QString(), TErro::Aviso);
        }
        if (molestia && !m_linha.dataLaudo.isEmpty() && m_linha.dataLaudo != QLatin1String("31/12/1899")) {
            const int mesLaudo = m_linha.dataLaudo.mid(3, 2).toInt();
            const int anoLaudo = m_linha.dataLaudo.mid(6, 4).toInt();
            if (anoLaudo >= m_zelm.GetAnoCalendario().toInt()) {
                for (int mes = 1; mes <= TLinhaRra::Meses && mes < mesLaudo; ++mes) {
                    if (m_linha.molestia[mes - 1] > Dinheiro())
                        anota(MolestiaAntesDoLaudo, QStringLiteral("valores"), TextoMes(mes));
                }
            }
        }
        if (TodosZerados())
            anota(ValoresZerados, QStringLiteral("valores"));
        Dinheiro meses;
        for (const Dinheiro valor : m_linha.qtdeMeses)
            meses += valor;
        if (meses > LimiteMeses)
            anota(MesesAcimaDoLimite, QStringLiteral("valores"));
    }

private:
    void anota(uint16_t codigo, const QString &quemEh, const QString &argumento = QString(),
               TErro::Tipo tipo = TErro::Erro)
    {
        AnotaErro(&m_lista, TErro::CreateOrigem(codigo, argumento, tipo, TErro::BotoesOk, 0,
                                                QString::number(m_linha.id), quemEh, m_objeto));
    }

    QString TextoMes(int mes) const
    {
        return QStringLiteral("1889 ") + CpfFormatado() + u' ' + QString::fromUtf16(Meses[mes - 1]);
    }

    void ValidaAdvogado()
    {
        const QString base = m_linha.nrAdvogado;
        const QString ni = base + TNi::CalculaDigitosNi(base);
        const TTipoNi tipo = TNi::TipoNiPorTamanho(ni);
        if (const uint16_t codigo = TNi::ValidaNi(ni, tipo, false, false))
            anota(codigo, QStringLiteral("niAdvogado"), ni);
        const TContribuinte &declarante = m_zelm.GetContribuinte();
        if (tipo == declarante.GetTipo() && ni == declarante.GetNi())
            anota(AdvogadoIgualDeclarante, QStringLiteral("niAdvogado"),
                  tipo == tniCpf ? QStringLiteral("CPF;advogado;CPF")
                                 : QStringLiteral("CNPJ;escritório de advocacia;CNPJ"));
        QString nome = m_linha.nomeAdvogado;
        if (const uint16_t codigo = TNomeContribuinte::ValidaNome(nome, tipo, false))
            anota(codigo, QStringLiteral("nomeAdvogado"), m_linha.nomeAdvogado);
    }

    void ValidaMes(int mes)
    {
        const int i = mes - 1;
        const QString quemEh = QStringLiteral("valores");
        const Dinheiro parcela = m_linha.parcelaIsenta65[i];
        if (m_zelm.GetAnoCalendario() == QLatin1String("2015") && parcela != Dinheiro() && mes <= 3) {
            if (parcela > LimiteParcelaInicio2015)
                anota(ParcelaIsentaInicioAno, quemEh, TextoMes(mes), TErro::Aviso);
        } else if (parcela > LimiteParcela) {
            anota(ParcelaIsenta, quemEh, TextoMes(mes), TErro::Aviso);
        }
        const bool semRendimento = m_linha.rendimento[i] == Dinheiro() && m_linha.molestia[i] == Dinheiro();
        const bool comRendimento = m_linha.rendimento[i] > Dinheiro() || m_linha.molestia[i] > Dinheiro();
        // Only a verification reads this month rule: the walk is one.
        if (semRendimento && m_linha.qtdeMeses[i] > Dinheiro())
            anota(MesesSemValores, quemEh, TextoMes(mes));
        if (comRendimento && m_linha.qtdeMeses[i] == Dinheiro())
            anota(ValoresSemMeses, quemEh, TextoMes(mes), TErro::Aviso);
        const Dinheiro total =
            m_linha.retido[i] + m_linha.deducaoPO[i] + m_linha.deducaoPA[i] + m_linha.custas[i];
        if (total != Dinheiro()) {
            if (total > m_linha.rendimento[i])
                anota(DeducoesMaiores, quemEh, TextoMes(mes), TErro::Aviso);
            else if (total == m_linha.rendimento[i])
                anota(DeducoesIguais, quemEh, TextoMes(mes), TErro::Aviso);
        }
    }

    bool TodosZerados() const
    {
        for (const TLinhaRra::Serie *serie :
             {&m_linha.rendimento, &m_linha.retido, &m_linha.deducaoPO, &m_linha.deducaoPA, &m_linha.molestia,
              &m_linha.custas, &m_linha.parcelaIsenta65, &m_linha.qtdeMeses}) {
            for (const Dinheiro valor : *serie) {
                if (valor != Dinheiro())
                    return false;
            }
        }
        return true;
    }

    const TZelm &m_zelm;
    const TLinhaRra &m_linha;
    TErros &m_lista;
    bool m_declarante;
    uint8_t m_objeto;
    QString m_cpf;
};

} // namespace

void TZelm::VerificaRra(TErros &lista, IQuadroVerificaDeclaracao &quadro, int32_t &contador,
                        IVerificaAnexos &anexos, const QString &tipo)
{
    const bool declarante = tipo == QLatin1String("RraDec");
    const std::unique_ptr<ILeituraAnexo<TLinhaRra>> itens =
        anexos.Rra().ItensPorTipo(declarante ? TipoDeclarante : QStringLiteral("2"));
    lista.Limpa();
    bool tituloEscrito = false;
    TLinhaRra linha;
    while (!quadro.Interrompida() && itens->Proxima(linha)) {
        VerificacaoRra verificacao(*this, linha, lista);
        verificacao.ValidaIdentificacao();
        verificacao.ValidaValores();
        if (lista.Count() > 0) {
            if (!tituloEscrito)
                quadro.AdicionaTituloRra(declarante ? QStringLiteral("Declarante")
                                                    : QStringLiteral("Justiça"));
            tituloEscrito = true;
            quadro.AdicionaSubtituloRra(verificacao.CpfFormatado() + QStringLiteral(" - ") +
                                        linha.nomeBeneficiario);
            if (declarante)
                m_rraDeclaranteSemPendencias = false;
            else
                m_rraJusticaSemPendencias = false;
        }
        quadro.SetVerificados(++contador);
        quadro.TransfereErros(lista);
        lista.Limpa();
        quadro.ProcessaMensagens();
    }
}
