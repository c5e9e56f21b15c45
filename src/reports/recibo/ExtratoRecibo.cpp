#include "reports/recibo/ExtratoRecibo.h"

#include "delivery/Envelope.h"
#include "domain/ambiente/Win1252.h"
#include "domain/mensagens/Erro.h"
#include "domain/valores/Ni.h"
#include "domain/valores/NumeroRecibo.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

namespace {
constexpr uint16_t MensagemDeclaracaoCorrompida = 7;
constexpr QByteArrayView Trailer("FIMZELM");

enum class TBloco { Declarante, Fundo, Processo };

// What a record does to the extract.
enum class TAcao : uint8_t {
    Cabecalho,
    Rra,
    Fundo,
    Processo,
    Declarante,
    Responsavel,
    Conta,
    Mensal,
    Unico,
    Exterior,
    PagoExterior,
    Titular,
    Dependente,
};

// A record identifier of up to eight ASCII characters, upper-cased, as one
// number; 0 for any other, which no record kind has.
// A record identifier of up to eight ASCII characters, upper-cased, as one
// number, its first character in the lowest byte; 0 for any other, which no
// record kind has.
constexpr uint64_t Chave(std::string_view id)
{
    if (id.empty() || id.size() > 8)
        return 0;
    uint64_t chave = 0;
    int deslocamento = 0;
    for (const char c : id) {
        const auto byte = static_cast<unsigned char>(c);
        // Outside ASCII no letter of the code page upper-cases to one of an
        // identifier's.
        if (byte == 0 || byte >= 0x80)
            return 0;
        chave |= static_cast<uint64_t>(byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte)
                 << deslocamento;
        deslocamento += 8;
    }
    return chave;
}

// The same of a line's identifier (its bytes up to the first '|', or the
// whole line), with the identifier's length, read eight bytes at a time:
// the identifiers are short and every line has one.
uint64_t ChaveDaLinha(QByteArrayView linha, qsizetype &tamanhoId)
{
    constexpr uint64_t Uns = 0x0101010101010101ULL;
    constexpr uint64_t Altos = 0x8080808080808080ULL;
    // Bytes of x that are zero: the first one is exact.
    constexpr auto Zeros = [](uint64_t x) { return (x - Uns) & ~x & Altos; };
    if (linha.size() < 8) {
        const qsizetype barra = linha.indexOf('|');
        tamanhoId = barra < 0 ? linha.size() : barra;
        return Chave(std::string_view(linha.data(), static_cast<size_t>(tamanhoId)));
    }
    const auto oito = qFromLittleEndian<uint64_t>(linha.data());
    const uint64_t barras = Zeros(oito ^ ('|' * Uns));
    if (barras == 0) {
        // Eight characters or more before any '|'.
        const qsizetype barra = linha.indexOf('|');
        tamanhoId = barra < 0 ? linha.size() : barra;
        return Chave(std::string_view(linha.data(), static_cast<size_t>(tamanhoId)));
    }
    const int bits = std::countr_zero(barras) - 7;
    tamanhoId = bits / 8;
    const uint64_t id = oito & ((uint64_t{1} << bits) - 1);
    const uint64_t zeros = Zeros(oito);
    if ((id & Altos) != 0 || (zeros != 0 && std::countr_zero(zeros) < bits))
        return 0;
    // Bytes from 'a' to 'z' lose 0x20; ASCII bytes carry into no neighbour.
    const uint64_t minusculas = (id + (0x80 - 'a') * Uns) & ~(id + (0x80 - 'z' - 1) * Uns) & Altos;
    return id - (minusculas >> 2);
}

// Item a record feeds (its count or total) outside the fund block and in it.
struct TTipoRegistro
{
    uint64_t chave;
    TAcao acao;
    int8_t item;
    int8_t itemFundo;
};

constexpr TTipoRegistro Tipo(std::string_view id, TAcao acao, int item = 0, int itemFundo = -1)
{
    return {Chave(id), acao, static_cast<int8_t>(item),
            static_cast<int8_t>(itemFundo < 0 ? item : itemFundo)};
}

constexpr TTipoRegistro TiposRegistro[] = {
    Tipo("ZELM", TAcao::Cabecalho),
    Tipo("RRA", TAcao::Rra),
    Tipo("FCI", TAcao::Fundo),
    Tipo("PROC", TAcao::Processo),
    Tipo("DECPJ", TAcao::Declarante),
    Tipo("DECPF", TAcao::Declarante),
    Tipo("RESPO", TAcao::Responsavel),
    Tipo("BPFDEC", TAcao::Conta, 1),
    Tipo("BPFRRA", TAcao::Conta, 1),
    Tipo("BPFPROC", TAcao::Conta, 1),
    Tipo("BPJDEC", TAcao::Conta, 2),
    Tipo("BPJPROC", TAcao::Conta, 2),
    Tipo("BPFFCI", TAcao::Conta, 26),
    Tipo("BPJFCI", TAcao::Conta, 27),
    Tipo("RTRT", TAcao::Mensal, 3, 28),
    Tipo("RTIRF", TAcao::Mensal, 8, 29),
    Tipo("CJAC", TAcao::Mensal, 11, 30),
    Tipo("CJAA", TAcao::Mensal, 12, 31),
    Tipo("ESRT", TAcao::Mensal, 13, 32),
    Tipo("ESIR", TAcao::Mensal, 18, 33),
    Tipo("ESDJ", TAcao::Mensal, 19, 34),
    Tipo("RTPO", TAcao::Mensal, 4),
    Tipo("RTPP", TAcao::Mensal, 5),
    Tipo("RTDP", TAcao::Mensal, 6),
    Tipo("RTPA", TAcao::Mensal, 7),
    Tipo("ESPO", TAcao::Mensal, 14),
    Tipo("ESPP", TAcao::Mensal, 15),
    Tipo("ESDP", TAcao::Mensal, 16),
    Tipo("ESPA", TAcao::Mensal, 17),
    Tipo("RIDAC", TAcao::Mensal, 9),
    Tipo("RIIRP", TAcao::Mensal, 9),
    Tipo("RIAP", TAcao::Mensal, 9),
    Tipo("RIMOG", TAcao::Mensal, 9),
    Tipo("RIVC", TAcao::Mensal, 9),
    Tipo("RIBMR", TAcao::Mensal, 9),
    Tipo("RIP65", TAcao::Mensal, 9),
    Tipo("RICAP", TAcao::Mensal, 9),
    Tipo("DAJUD", TAcao::Mensal, 10),
    Tipo("RIO", TAcao::Unico, 9),
    Tipo("RIPTS", TAcao::Unico, 9),
    Tipo("RIL96", TAcao::Unico, 9),
    Tipo("BRPDE", TAcao::Exterior),
    Tipo("VRPDE", TAcao::PagoExterior),
    Tipo("TPSE", TAcao::Titular, 20),
    Tipo("DTPSE", TAcao::Dependente, 21),
};

// The record kinds by identifier: a delivery file has a line per value
// block, so the look-up is a small open-addressed table.
class TTabelaTipos
{
public:
    TTabelaTipos()
    {
        for (const TTipoRegistro &tipo : TiposRegistro) {
            size_t i = Posicao(tipo.chave);
            while (m_posicoes[i])
                i = (i + 1) % Posicoes;
            m_posicoes[i] = &tipo;
        }
    }

    const TTipoRegistro *Procura(uint64_t chave) const
    {
        for (size_t i = Posicao(chave); m_posicoes[i]; i = (i + 1) % Posicoes)
            if (m_posicoes[i]->chave == chave)
                return m_posicoes[i];
        return nullptr;
    }

private:
    static constexpr size_t Posicoes = 128;
    static size_t Posicao(uint64_t chave) { return (chave * 0x9E3779B97F4A7C15ULL) >> 57; }

    std::array<const TTipoRegistro *, Posicoes> m_posicoes{};
};

const TTabelaTipos &Tipos()
{
    static const TTabelaTipos tipos;
    return tipos;
}

[[noreturn]] void Corrompida()
{
    throw TErro(MensagemDeclaracaoCorrompida);
}

// Adds to a total of the extract. No delivery file the writer makes comes
// near the money type's range: a total beyond it is a file altered since.
void Acumula(Dinheiro &total, Dinheiro parcela)
{
    int64_t soma = 0;
    if (__builtin_add_overflow(total.decimilesimos(), parcela.decimilesimos(), &soma))
        Corrompida();
    total = Dinheiro::deDecimilesimos(soma);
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

// The same from the field's bytes: digits as the writer puts them are
// read here, anything else as text.
Dinheiro Centavos(QByteArrayView campo)
{
    constexpr qsizetype DigitosSemEstouro = 18;
    if (campo.isEmpty())
        return {};
    if (campo.size() > DigitosSemEstouro)
        return Centavos(Win1252::decodifica(campo));
    int64_t centavos = 0;
    for (const char c : campo) {
        if (c < '0' || c > '9')
            return Centavos(Win1252::decodifica(campo));
        centavos = centavos * 10 + (c - '0');
    }
    if (centavos > Dinheiro::maximo().decimilesimos() / 100)
        Corrompida();
    return Dinheiro::deCentavos(centavos);
}

// Field n of a record, its identifier being field 0; empty when missing.
QByteArrayView Campo(QByteArrayView linha, int n)
{
    qsizetype inicio = 0;
    for (; n > 0; --n) {
        const qsizetype barra = linha.indexOf('|', inicio);
        if (barra < 0)
            return {};
        inicio = barra + 1;
    }
    const qsizetype barra = linha.indexOf('|', inicio);
    return linha.sliced(inicio, (barra < 0 ? linha.size() : barra) - inicio);
}

bool EhTrailer(QByteArrayView linha)
{
    return linha.size() >= Trailer.size() && (linha[0] == 'F' || linha[0] == 'f') &&
           linha.first(Trailer.size()).compare(Trailer, Qt::CaseInsensitive) == 0;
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

    // One line as read, without its line end; false once the walk is done.
    bool Linha(QByteArrayView linha)
    {
        if (!m_trailer) {
            Registro(linha);
            m_trailer = EhTrailer(linha);
            return true;
        }
        // Past the trailer: on to the control line, or the file's last line.
        m_ultima = linha.toByteArray();
        return !LinhaEnvelope::EhLinhaControle(linha);
    }

    bool ViuTrailer() const { return m_trailer; }
    QString Ultima() const { return Win1252::decodifica(m_ultima); }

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
    void Registro(QByteArrayView linha)
    {
        qsizetype tamanhoId = 0;
        const TTipoRegistro *tipo = Tipos().Procura(ChaveDaLinha(linha, tamanhoId));
        if (!tipo)
            return;
        TExtratoDeclaracao &e = m_extrato;
        switch (tipo->acao) {
        case TAcao::Cabecalho:
            Cabecalho(Campos(linha));
            m_bloco = TBloco::Declarante;
            break;
        case TAcao::Rra:
            m_bloco = TBloco::Declarante;
            break;
        case TAcao::Fundo:
            m_bloco = TBloco::Fundo;
            AdicionaFundo(Win1252::decodifica(linha).mid(4, 14));
            break;
        case TAcao::Processo:
            m_bloco = TBloco::Processo;
            break;
        case TAcao::Declarante:
            Declarante(Campos(linha), tipo->chave == Chave("DECPJ"));
            break;
        case TAcao::Responsavel:
            Responsavel(Campos(linha));
            break;
        case TAcao::Conta:
            ++e.contagens[tipo->item];
            break;
        case TAcao::Mensal:
            SomaMeses(linha.sliced(tamanhoId),
                      e.valores[m_bloco == TBloco::Fundo ? tipo->itemFundo : tipo->item]);
            break;
        case TAcao::Unico:
            Acumula(e.valores[tipo->item], Centavos(Campo(linha, 1)));
            break;
        case TAcao::Exterior: {
            const char natureza = linha.size() > 6 ? linha.at(6) : '\0';
            if (natureza == '1')
                ++e.contagens[1];
            else if (natureza == '2')
                ++e.contagens[2];
            break;
        }
        case TAcao::PagoExterior:
            Acumula(e.valores[24], Centavos(Campo(linha, 4)));
            Acumula(e.valores[25], Centavos(Campo(linha, 5)));
            break;
        case TAcao::Titular:
            ++e.contagens[tipo->item];
            Acumula(e.valores[22], Centavos(Campo(linha, 3)));
            break;
        case TAcao::Dependente:
            ++e.contagens[tipo->item];
            Acumula(e.valores[23], Centavos(Campo(linha, 5)));
            break;
        }
    }

    static QStringList Campos(QByteArrayView linha) { return Win1252::decodifica(linha).split(u'|'); }

    // The 13 monthly fields after the identifier (resto starts at the
    // identifier's end); an empty or missing month adds nothing. Fields
    // are a few bytes and mostly empty: the line is read byte by byte
    // without a branch on what each holds, and only a line with a field
    // that is not digits of an accepted amount is read again field by
    // field, which refuses it or reads it as text.
    static void SomaMeses(QByteArrayView resto, Dinheiro &soma)
    {
        constexpr int Meses = 13;
        constexpr auto MaximoCentavos = static_cast<uint64_t>(Dinheiro::maximo().decimilesimos() / 100);
        const char *p = resto.data();
        const char *const fim = p + resto.size();
        // resto opens with the bar before month 1: the month ends at the
        // next bar, month 13 at the fourteenth. A field grows digit by
        // digit, so one too large (or long enough to wrap) shows in the
        // largest value seen before it could wrap.
        int barras = 0;
        uint64_t campo = 0, total = 0, maior = 0;
        bool estranho = false;
        for (; p != fim; ++p) {
            const auto byte = static_cast<unsigned char>(*p);
            const bool barra = byte == '|';
            total += barra ? campo : 0;
            maior = std::max(maior, campo);
            barras += barra;
            if (barras > Meses) {
                campo = 0;
                break;
            }
            const uint64_t digito = byte - uint64_t{'0'};
            estranho |= !barra & (digito > 9);
            campo = barra ? 0 : campo * 10 + digito;
        }
        // A line cut inside its months: the last one runs to its end.
        total += campo;
        maior = std::max(maior, campo);
        if (estranho || maior > MaximoCentavos)
            Acumula(soma, SomaMesesCampoACampo(resto));
        else
            Acumula(soma, Dinheiro::deCentavos(static_cast<int64_t>(total)));
    }

    static Dinheiro SomaMesesCampoACampo(QByteArrayView resto)
    {
        const char *campo = resto.data();
        const char *const fim = campo + resto.size();
        Dinheiro meses;
        for (int mes = 1; mes <= 13 && campo != fim; ++mes) {
            const char *barra = ++campo;
            while (barra != fim && *barra != '|')
                ++barra;
            if (barra != campo)
                meses += Centavos(QByteArrayView(campo, barra));
            campo = barra;
        }
        return meses;
    }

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
    bool m_trailer = false;
    QByteArray m_ultima;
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
    // Eight digits read as the screen shows them.
    if (fone.size() <= 8)
        return fone.size() < 5 ? fone : fone.left(fone.size() - 4) + u'-' + fone.right(4);
    return fone.left(5) + u'-' + fone.mid(5, 4);
}

TExtratoDeclaracao LeExtratoDeclaracao(const QString &caminho, TDigestosDeclaracao &digestos)
{
    TExtratoDeclaracao extrato;
    TLeitorExtrato leitor(extrato);
    const bool lido = PercorreDeclaracao(
        caminho, [&leitor](QByteArrayView linha) { return leitor.Linha(linha); }, digestos);
    if (!lido && !leitor.ViuTrailer())
        Corrompida();
    leitor.Conclui();

    // The control number: from the envelope's control line, or what the
    // last line read holds when there is none.
    extrato.controle = LinhaEnvelope::Valor(leitor.Ultima());
    const QString digitos = TNumeroRecibo::CalculaDigitos(extrato.controle);
    extrato.numeroRecibo =
        digitos.isEmpty() ? extrato.controle : TNumeroRecibo::Formata(extrato.controle + digitos);
    return extrato;
}
