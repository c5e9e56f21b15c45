/*
 * Reads the few header facts of a declaration file without loading the whole of it. Lines are
 * pulled one at a time: the first gives year and type, the third the declarant, and the rest are
 * scanned until the control line turns up. Everything is gathered in a local header and copied to
 * the caller's only at the end, so a failure midway changes nothing there.
 */
#include "domain/declaracao/CabecalhoDeclaracao.h"

#include "domain/ambiente/UtilTexto.h"
#include "domain/ambiente/Win1252.h"
#include "domain/valores/NumeroRecibo.h"

#include <QFile>
#include <QStringList>

#include <optional>

namespace {
constexpr qsizetype InicioAno = 10; // characters 11 to 14 of line 1
constexpr qsizetype TamanhoAno = 4;
constexpr qsizetype CamposAntesRetificacao = 3;
constexpr qsizetype TamanhoControle = 10;

// One line at a time, so that a read error is told apart from the end.
class TLeitorLinhas
{
public:
    explicit TLeitorLinhas(QFile &arquivo) : m_arquivo(arquivo) {}

    // Empty at the end of the file and after a read error.
    std::optional<QString> Proxima()
    {
        const QByteArray linha = m_arquivo.readLine();
        if (m_arquivo.error() != QFileDevice::NoError) {
            m_erro = true;
            return std::nullopt;
        }
        // A blank line still carries its line break here, so empty bytes without an error mean the
        // end of the file.
        if (linha.isEmpty())
            return std::nullopt;
        QString texto = Win1252::decodifica(linha);
        while (texto.endsWith(u'\n') || texto.endsWith(u'\r'))
            texto.chop(1);
        return texto;
    }

    bool Erro() const { return m_erro; }

private:
    QFile &m_arquivo;
    bool m_erro = false;
};

// A short line yields a short year and is refused: with 12 characters only two are left for it. At
// least four fields are needed; a fourth one starting with N means original, and anything else,
// even empty, rectifying.
bool leCabecalho(const QString &linha, TCabecalhoDeclaracao &cabecalho)
{
    const QString ano = linha.mid(InicioAno, TamanhoAno);
    const QStringList campos = linha.split(u'|');
    if (ano.size() != TamanhoAno || !SomenteDigitos(ano) || campos.size() <= CamposAntesRetificacao)
        return false;
    cabecalho.AnoCalendario = ano.toInt();
    cabecalho.TipoDeclaracao =
        campos[CamposAntesRetificacao].startsWith(u'N') ? QStringLiteral("O") : QStringLiteral("R");
    return true;
}

bool leDeclarante(const QString &linha, TCabecalhoDeclaracao &cabecalho)
{
    const QStringList campos = linha.split(u'|');
    // Splitting gives at least one piece even for an empty line, so the first field can be read
    // before the count is tested.
    const bool pessoaJuridica = campos[0] == u"DECPJ";
    if ((!pessoaJuridica && campos[0] != u"DECPF") || campos.size() < 3)
        return false;
    cabecalho.TipoPessoa = pessoaJuridica ? 2 : 1;
    cabecalho.Ni = campos[1];
    cabecalho.Nome = campos[2];
    return true;
}

// The control number stands between the line's first double quote and its
// last three characters.
QString numeroRecibo(const QString &linhaControle)
{
    const qsizetype aspas = linhaControle.indexOf(u'"');
    if (aspas < 0)
        return QString();
    QString base = linhaControle.mid(aspas + 1);
    base.chop(3);
    // Also catches a line with too little after the quote, which the cut leaves empty.
    if (base.size() != TamanhoControle)
        return QString();
    const QString digitos = TNumeroRecibo::CalculaDigitos(base);
    return digitos.isEmpty() ? QString() : base + digitos;
}
} // namespace

TSituacaoCabecalho LeCabecalhoDeclaracao(TCabecalhoDeclaracao &cabecalho, const QString &arquivo)
{
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly))
        return TSituacaoCabecalho::ArquivoNaoAberto;
    TLeitorLinhas leitor(entrada);

    const std::optional<QString> linhaCabecalho = leitor.Proxima();
    leitor.Proxima(); // the responsible person
    const std::optional<QString> linhaDeclarante = leitor.Proxima();
    // Tested before the missing line, because a read error also leaves the declarant empty and
    // would pass for a short file.
    if (leitor.Erro())
        return TSituacaoCabecalho::ErroLeitura;
    if (!linhaDeclarante)
        return TSituacaoCabecalho::ArquivoCurto;

    TCabecalhoDeclaracao lido;
    // The first line needs no test of its own: once the file has ended every later read is empty,
    // so a third line implies a first.
    if (!leCabecalho(*linhaCabecalho, lido) || !leDeclarante(*linhaDeclarante, lido))
        return TSituacaoCabecalho::LinhaMalformada;

    while (const std::optional<QString> linha = leitor.Proxima()) {
        if (linha->contains(u"controle_qvt")) {
            lido.NumeroRecibo = numeroRecibo(*linha);
            break;
        }
    }
    // The loop ends alike at the end of the file and on an error; only the latter is a failure,
    // and a file without a control line still gives Ok.
    if (leitor.Erro())
        return TSituacaoCabecalho::ErroLeitura;
    cabecalho = lido;
    return TSituacaoCabecalho::Ok;
}
