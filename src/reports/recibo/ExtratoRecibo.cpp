#include "reports/recibo/ExtratoRecibo.h"

#include "delivery/Envelope.h"
#include "domain/ambiente/ArquivoTexto.h"
#include "domain/mensagens/Erro.h"
#include "domain/valores/Ni.h"
#include "domain/valores/NumeroRecibo.h"

#include <QHash>

namespace {
constexpr uint16_t MensagemDeclaracaoCorrompida = 7;

enum class TBloco { Declarante, Fundo, Processo };

// Item of a total fed by a record, outside and inside the fund block.
struct TDestino
{
    int foraFundo;
    int noFundo;
};

const QHash<QString, TDestino> &TotaisMensais()
{
    static const QHash<QString, TDestino> totais = {
        {QStringLiteral("RTRT"), {3, 28}},  {QStringLiteral("RTIRF"), {8, 29}},
        {QStringLiteral("CJAC"), {11, 30}}, {QStringLiteral("CJAA"), {12, 31}},
        {QStringLiteral("ESRT"), {13, 32}}, {QStringLiteral("ESIR"), {18, 33}},
        {QStringLiteral("ESDJ"), {19, 34}}, {QStringLiteral("RTPO"), {4, 4}},
        {QStringLiteral("RTPP"), {5, 5}},   {QStringLiteral("RTDP"), {6, 6}},
        {QStringLiteral("RTPA"), {7, 7}},   {QStringLiteral("ESPO"), {14, 14}},
        {QStringLiteral("ESPP"), {15, 15}}, {QStringLiteral("ESDP"), {16, 16}},
        {QStringLiteral("ESPA"), {17, 17}}, {QStringLiteral("RIDAC"), {9, 9}},
        {QStringLiteral("RIIRP"), {9, 9}},  {QStringLiteral("RIAP"), {9, 9}},
        {QStringLiteral("RIMOG"), {9, 9}},  {QStringLiteral("RIVC"), {9, 9}},
        {QStringLiteral("RIBMR"), {9, 9}},  {QStringLiteral("RIP65"), {9, 9}},
        {QStringLiteral("RICAP"), {9, 9}},  {QStringLiteral("DAJUD"), {10, 10}},
    };
    return totais;
}

const QHash<QString, int> &Contagens()
{
    static const QHash<QString, int> contagens = {
        {QStringLiteral("BPFDEC"), 1},  {QStringLiteral("BPFRRA"), 1},  {QStringLiteral("BPFPROC"), 1},
        {QStringLiteral("BPJDEC"), 2},  {QStringLiteral("BPJPROC"), 2}, {QStringLiteral("BPFFCI"), 26},
        {QStringLiteral("BPJFCI"), 27},
    };
    return contagens;
}

[[noreturn]] void Corrompida()
{
    throw TErro(MensagemDeclaracaoCorrompida);
}

// A field of whole cents; empty adds nothing.
Dinheiro Centavos(const QString &campo)
{
    if (campo.isEmpty())
        return {};
    bool ok = false;
    const qlonglong centavos = campo.toLongLong(&ok);
    if (!ok || centavos < 0 || centavos > Dinheiro::maximo().decimilesimos() / 100)
        Corrompida();
    return Dinheiro::deCentavos(centavos);
}

QString DataBarras(const QString &aaaammdd)
{
    if (aaaammdd.size() != 8)
        return aaaammdd;
    return aaaammdd.mid(6, 2) + u'/' + aaaammdd.mid(4, 2) + u'/' + aaaammdd.left(4);
}

bool SoDigitos(const QString &texto)
{
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}

QString NiConferido(const QString &numero)
{
    if (numero.size() == 14) {
        if (TNi::ValidaCnpj(numero, false, false) != 0)
            Corrompida();
        return TNi::FormataCnpj(numero);
    }
    if (TNi::ValidaCpf(numero, false) != 0)
        Corrompida();
    return TNi::FormataCpf(numero);
}

class TLeitorExtrato
{
public:
    explicit TLeitorExtrato(TExtratoDeclaracao &extrato) : m_extrato(extrato) {}

    void Registro(const QString &linha)
    {
        const QStringList campos = linha.split(u'|');
        const QString id = campos.value(0).toUpper();
        const auto campo = [&](int n) { return campos.value(n); };

        if (id == u"ZELM") {
            Cabecalho(campos);
            m_bloco = TBloco::Declarante;
        } else if (id == u"RRA") {
            m_bloco = TBloco::Declarante;
        } else if (id == u"FCI") {
            m_bloco = TBloco::Fundo;
            AdicionaFundo(linha.mid(4, 14));
        } else if (id == u"PROC") {
            m_bloco = TBloco::Processo;
        } else if (id == u"DECPJ" || id == u"DECPF") {
            Declarante(campos, id == u"DECPJ");
        } else if (id == u"RESPO") {
            Responsavel(campos);
        } else if (const auto contagem = Contagens().constFind(id); contagem != Contagens().cend()) {
            ++m_extrato.contagens[*contagem];
        } else if (const auto total = TotaisMensais().constFind(id); total != TotaisMensais().cend()) {
            Dinheiro &soma = m_extrato.valores[m_bloco == TBloco::Fundo ? total->noFundo : total->foraFundo];
            for (int mes = 1; mes <= 13; ++mes)
                soma += Centavos(campo(mes));
        } else if (id == u"RIO" || id == u"RIPTS" || id == u"RIL96") {
            m_extrato.valores[9] += Centavos(campo(1));
        } else if (id == u"BRPDE") {
            const QChar tipo = linha.size() > 6 ? linha.at(6) : QChar();
            if (tipo == u'1')
                ++m_extrato.contagens[1];
            else if (tipo == u'2')
                ++m_extrato.contagens[2];
        } else if (id == u"VRPDE") {
            m_extrato.valores[24] += Centavos(campo(4));
            m_extrato.valores[25] += Centavos(campo(5));
        } else if (id == u"TPSE") {
            ++m_extrato.contagens[20];
            m_extrato.valores[22] += Centavos(campo(3));
        } else if (id == u"DTPSE") {
            ++m_extrato.contagens[21];
            m_extrato.valores[23] += Centavos(campo(5));
        }
    }

    void Conclui()
    {
        TExtratoDeclaracao &e = m_extrato;
        if (e.Especial()) {
            if (!m_dataEvento.isEmpty()) {
                e.dataEvento = DataBarras(m_dataEvento);
                if (e.Empresa()) {
                    e.situacaoEspecial = QStringLiteral("Extinção");
                    e.linhaEvento = QStringLiteral("Data do evento: ") + e.dataEvento;
                } else {
                    e.situacaoEspecial = m_tipoEvento == u"1" ? QStringLiteral("Encerramento de espólio")
                                                              : QStringLiteral("Saída definitiva do país");
                    e.linhaEvento = QStringLiteral("Data do Evento: ") + e.dataEvento;
                }
            }
            if (SoDigitos(e.anoCalendario))
                e.exercicio = e.anoCalendario;
        } else if (SoDigitos(e.anoCalendario)) {
            e.exercicio = QString::number(e.anoCalendario.toInt() + 1);
        }
    }

private:
    void Cabecalho(const QStringList &campos)
    {
        m_extrato.anoReferencia = campos.value(1);
        m_extrato.anoCalendario = campos.value(2);
        m_extrato.retificadora = campos.value(3).toUpper() == u"S";
    }

    void Declarante(const QStringList &campos, bool empresa)
    {
        TExtratoDeclaracao &e = m_extrato;
        e.ni = campos.value(1);
        e.tipoDeclarante = e.ni.size() == 14 ? u'J' : u'F';
        e.niFormatado = NiConferido(e.ni);
        e.nome = campos.value(2);
        if (empresa) {
            e.natureza = campos.value(3).isEmpty() ? QChar() : campos.value(3).at(0);
            if (campos.value(12) == u"S")
                m_dataEvento = campos.value(13);
        } else if (campos.value(6) == u"S") {
            m_dataEvento = campos.value(7);
            m_tipoEvento = campos.value(8);
        }
    }

    void Responsavel(const QStringList &campos)
    {
        TExtratoDeclaracao &e = m_extrato;
        QString cpf = campos.value(1);
        if (cpf.size() == 9)
            cpf += TNi::CalculaDigitosCpf(cpf);
        e.cpfResponsavel = cpf.isEmpty() ? QString() : TNi::FormataCpf(cpf);
        e.nomeResponsavel = campos.value(2);
        e.ddd = campos.value(3).isEmpty() ? QString() : u'(' + campos.value(3) + u')';
        e.fone = FormataFoneRecibo(campos.value(4));
        e.ramal = campos.value(5);
        e.fax = FormataFoneRecibo(campos.value(6));
        e.email = campos.value(7);
    }

    void AdicionaFundo(const QString &cnpj)
    {
        if (TNi::ValidaCnpj(cnpj, false, false) != 0)
            Corrompida();
        const QString formatado = TNi::FormataCnpj(cnpj);
        for (const QStringList &linha : std::as_const(m_extrato.fundos))
            if (linha.contains(formatado))
                return;
        if (m_extrato.fundos.isEmpty() || m_extrato.fundos.last().size() == 5)
            m_extrato.fundos.append(QStringList());
        m_extrato.fundos.last().append(formatado);
    }

    TExtratoDeclaracao &m_extrato;
    TBloco m_bloco = TBloco::Declarante;
    QString m_dataEvento;
    QString m_tipoEvento;
};
} // namespace

QString TExtratoDeclaracao::Tipo() const
{
    return retificadora ? QStringLiteral("Tipo: Retificadora") : QStringLiteral("Tipo: Original");
}

int TExtratoDeclaracao::TotalFundos() const
{
    int total = 0;
    for (const QStringList &linha : fundos)
        total += static_cast<int>(linha.size());
    return total;
}

QString FormataFoneRecibo(const QString &fone)
{
    if (fone.isEmpty())
        return {};
    return fone.left(5) + u'-' + fone.mid(5, 4);
}

TExtratoDeclaracao LeExtratoDeclaracao(TArquivoTexto &arquivo)
{
    TExtratoDeclaracao extrato;
    TLeitorExtrato leitor(extrato);
    QString linha;
    while (arquivo.LeLinha(linha)) {
        leitor.Registro(linha);
        if (linha.toUpper().startsWith(QStringLiteral("FIMZELM")))
            break;
    }
    if (arquivo.Erro())
        Corrompida();
    leitor.Conclui();

    // The control number: from the envelope's control line, or what the
    // last line read holds when there is none.
    QString ultima;
    while (arquivo.LeLinha(linha)) {
        ultima = linha;
        if (LinhaEnvelope::EhLinhaControle(linha))
            break;
    }
    extrato.controle = LinhaEnvelope::Valor(ultima);
    const QString digitos = TNumeroRecibo::CalculaDigitos(extrato.controle);
    extrato.numeroRecibo =
        digitos.isEmpty() ? extrato.controle : TNumeroRecibo::Formata(extrato.controle + digitos);
    return extrato;
}
