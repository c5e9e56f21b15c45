/*
 * Decides whether a typed folder can receive files and creates it if needed. Valida runs from the
 * cheapest check to the only one that changes the disk, and returns the text of the first that
 * fails. The storage facts come through a replaceable function, so the rules do not depend on the
 * real drives.
 */
#include "transmission/DestinoGeracao.h"

#include "domain/mensagens/Erro.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {
constexpr uint16_t MensagemPastaNaoCriada = 305;

TArmazenamento ArmazenamentoDoSistema(const QString &pasta)
{
    const QStorageInfo unidade(pasta);
    return {unidade.isValid(), unidade.isReady(), unidade.isReadOnly(), unidade.fileSystemType()};
}

// Returned by reference so that DefineConsultaArmazenamento can replace the function that later
// calls to Valida will use.
TConsultaArmazenamento &Consulta()
{
    static TConsultaArmazenamento consulta = ArmazenamentoDoSistema;
    return consulta;
}

bool EhOptico(const QByteArray &tipo)
{
    return tipo == "iso9660" || tipo == "udf";
}

// Absolute, and no part empty (a doubled separator), "." or "..".
bool CaminhoValido(const QString &pasta)
{
    if (!pasta.startsWith(QLatin1Char('/')))
        return false;
    // The first and one last separator are dropped before splitting: /a/b/ gives a and b and
    // passes, /a//b gives an empty part and fails.
    QString partes = pasta.mid(1);
    if (partes.endsWith(QLatin1Char('/')))
        partes.chop(1);
    if (partes.isEmpty())
        return true;
    for (const QString &parte : partes.split(QLatin1Char('/')))
        if (parte.isEmpty() || parte == u"." || parte == u"..")
            return false;
    return true;
}
// The folder as the messages name it: no final separator, but the root
// stays "/".
QString SemBarraFinal(QString pasta)
{
    while (pasta.size() > 1 && pasta.endsWith(QLatin1Char('/')))
        pasta.chop(1);
    return pasta;
}
} // namespace

namespace DestinoGeracao {
QString ComBarraFinal(const QString &pasta)
{
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

QString Valida(const QString &texto)
{
    const QString pasta = texto.trimmed();
    if (pasta.isEmpty())
        return TextoVazio;
    if (!CaminhoValido(pasta))
        return TextoInvalido;
    // Climbs to the nearest existing ancestor, since a missing folder has no storage to query. For
    // /a/b/c with only /a present it stops at /a; the root ends the climb.
    QFileInfo existente(pasta);
    while (!existente.exists() && !existente.isRoot())
        existente = QFileInfo(existente.absolutePath());
    if (!existente.isDir())
        return TextoInvalido;
    const TArmazenamento unidade = Consulta()(existente.absoluteFilePath());
    if (!unidade.valido)
        return TextoSemUnidade;
    // Tested before the general read-only case, which would otherwise hide the message meant for
    // discs.
    if (unidade.somenteLeitura && EhOptico(unidade.tipo))
        return TextoCd;
    if (!unidade.pronto || unidade.somenteLeitura)
        return TextoNaoPronta + SemBarraFinal(pasta).toUpper();
    if (!QDir().mkpath(pasta) || !QFileInfo(pasta).isDir())
        return TErro::TextoMensagem(MensagemPastaNaoCriada);
    return QString();
}

void DefineConsultaArmazenamento(TConsultaArmazenamento consulta)
{
    // Calling an empty std::function throws, so an empty argument is turned into the system query.
    Consulta() = consulta ? std::move(consulta) : TConsultaArmazenamento(ArmazenamentoDoSistema);
}
} // namespace DestinoGeracao
