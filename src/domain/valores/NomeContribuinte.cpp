/*
 * Cleans and checks taxpayer names under person or company rules, chosen by the kind of number.
 * Both setters go through ValidaNome, which may rewrite the text it is given and returns a message
 * code, 0 for an accepted name. The strict setter stores only a name that passed and throws
 * otherwise; the lenient one stores the resulting text first and then notes a failure in the list.
 * The rules stop at their first failure, so the order of the tests decides which message comes
 * out.
 */
#include "domain/valores/NomeContribuinte.h"

#include "domain/mensagens/AnotaErro.h"
#include "domain/mensagens/Erro.h"

#include <QStringTokenizer>

#include <algorithm>
#include <utility>

namespace {

constexpr uint16_t NomeEmpresarialIncompleto = 50;
constexpr uint16_t NomeCurto = 75;
constexpr uint16_t NomeComMuitasPartes = 76;
constexpr uint16_t ParteLonga = 78;
constexpr uint16_t RepeticaoDeCaracteres = 79;
constexpr uint16_t AlgarismosNoNome = 80;
constexpr uint16_t CaracteresInvalidos = 81;
constexpr uint16_t CaracteresInvalidosNome = 82;
constexpr uint16_t CaracteresInvalidosNomeEmpresarial = 83;

constexpr int MaximoPartes = 15;
constexpr int MaximoCaracteresParte = 20;
constexpr int RepeticaoRecusada = 4;

bool ehDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Letters of both name sets: ASCII and the accented letters of Portuguese.
bool ehLetraDeNome(QChar c)
{
    static const QString acentuadas = QStringLiteral("ÀÁÂÃÇÉÊÍÓÔÕÚÜàáâãçéêíóôõúü");
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || acentuadas.contains(c);
}

bool ehDoConjuntoPessoa(QChar c)
{
    return c == u' ' || ehLetraDeNome(c);
}

bool ehDoConjuntoEmpresa(QChar c)
{
    static const QString sinais = QStringLiteral("!&'()*+,-./:<>?_`@");
    return ehDoConjuntoPessoa(c) || ehDigito(c) || sinais.contains(c);
}

// Trimmed, with every run of blanks made one blank. Most names have no run
// to squeeze and are answered as they are.
QString limpa(const QString &texto)
{
    QString aparado = Apara(texto);
    if (!aparado.contains(QLatin1String("  ")))
        return aparado;
    // Copies into a buffer as long as the source, dropping a blank that follows a blank already
    // written. The test for the buffer's start comes before fim[-1], which would otherwise read
    // ahead of it. The final cut removes the unwritten, uninitialised tail: "A   B" has 5
    // characters and ends with 3.
    QString resultado(aparado.size(), Qt::Uninitialized);
    QChar *fim = resultado.data();
    for (const QChar c : std::as_const(aparado)) {
        if (c != u' ' || fim == resultado.constData() || fim[-1] != u' ')
            *fim++ = c;
    }
    resultado.truncate(fim - resultado.constData());
    return resultado;
}

bool temRepeticao(QStringView parte)
{
    // Equality is exact, so "aaaa" is refused while "Aaaa" passes with a run of three.
    int seguidos = 1;
    for (qsizetype i = 1; i < parte.size(); ++i) {
        seguidos = parte.at(i) == parte.at(i - 1) ? seguidos + 1 : 1;
        if (seguidos >= RepeticaoRecusada)
            return true;
    }
    return false;
}

uint16_t validaEmpresa(const QString &texto)
{
    if (!std::all_of(texto.begin(), texto.end(), ehDoConjuntoEmpresa))
        return CaracteresInvalidos;
    // An empty name gets this far, since all_of holds for no characters, and is answered as
    // incomplete. Blanks and signs count towards the four.
    if (texto.size() < 4 || std::none_of(texto.begin(), texto.end(), ehLetraDeNome))
        return NomeEmpresarialIncompleto;
    return 0;
}

uint16_t validaPessoa(const QString &texto)
{
    for (const QChar c : texto) {
        // Digits are outside the person set too; testing them first gives them their own message.
        if (ehDigito(c))
            return AlgarismosNoNome;
        if (!ehDoConjuntoPessoa(c))
            return CaracteresInvalidos;
    }
    if (std::count_if(texto.begin(), texto.end(), [](QChar c) { return c != u' '; }) < 2)
        return NomeCurto;
    // The parts are walked twice, once to count and once to check, so too many parts is reported
    // ahead of a long or repetitive one.
    const auto partes = QStringView(texto).tokenize(u' ', Qt::SkipEmptyParts);
    qsizetype quantidade = 0;
    for ([[maybe_unused]] const QStringView parte : partes)
        ++quantidade;
    if (quantidade > MaximoPartes)
        return NomeComMuitasPartes;
    for (const QStringView parte : partes) {
        if (parte.size() > MaximoCaracteresParte)
            return ParteLonga;
        if (temRepeticao(parte))
            return RepeticaoDeCaracteres;
    }
    return 0;
}

} // namespace

uint16_t TNomeContribuinte::ValidaNome(QString &texto, TTipoNi tipo, bool opcional)
{
    // A name of blanks only is as empty as an empty one.
    if (opcional && Apara(texto).isEmpty()) {
        texto.clear();
        return 0;
    }
    switch (tipo) {
    case tniPorTamanho:
    case tniCnpj:
        texto = limpa(texto);
        return validaEmpresa(texto);
    case tniCpf:
        texto = limpa(texto);
        return validaPessoa(texto);
    default:
        return 0;
    }
}

void TNomeContribuinte::SetTexto(const QString &texto)
{
    // The flag stays set even when the name is then refused.
    SetOpcional(true);
    QString limpo = texto;
    const uint16_t codigo = ValidaNome(limpo, m_tipo, true);
    // Code 81 is replaced by the one for the kind, with the refused characters of the text as
    // received for argument.
    if (codigo == CaracteresInvalidos)
        throw EContribuinteInvalido(m_tipo == tniCpf ? CaracteresInvalidosNome
                                                     : CaracteresInvalidosNomeEmpresarial,
                                    ListaCaracteresInvalidos(texto));
    if (codigo)
        throw EContribuinteInvalido(codigo, limpo);
    m_nome = limpo;
    NotificaAlteracao();
}

void TNomeContribuinte::SetTextoTolerante(const QString &texto)
{
    QString limpo = texto;
    const uint16_t codigo = ValidaNome(limpo, m_tipo, Opcional());
    m_nome = limpo;
    NotificaAlteracao();
    if (codigo)
        AnotaErro(m_listaErros, EContribuinteInvalido(codigo, limpo));
}

void TNomeContribuinte::Limpa()
{
    m_nome.clear();
    NotificaAlteracao();
}

QString TNomeContribuinte::ListaCaracteresInvalidos(const QString &texto) const
{
    const auto valido = m_tipo == tniCpf ? ehDoConjuntoPessoa : ehDoConjuntoEmpresa;
    // A repeated character is listed each time: "A#B#" gives " # # ".
    QString lista(u' ');
    for (const QChar c : Apara(texto)) {
        if (!valido(c)) {
            lista += c;
            lista += u' ';
        }
    }
    return lista;
}
