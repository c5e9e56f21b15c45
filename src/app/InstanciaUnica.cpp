/*
 * Lets one copy of the program find another through a named local socket. A copy first tries to
 * connect as a client; only if nobody answers does it become the server under that name. The
 * server then runs the stored callback when a later copy sends its request.
 */
#include "app/InstanciaUnica.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace {
constexpr int EsperaMs = 1000;
const QByteArray PedidoMostra = QByteArrayLiteral("mostra\n");
} // namespace

QString TInstanciaUnica::NomeMarcador(const QString &pastaPrograma)
{
    // With USER unset the name is "Zelm 2016-zelm-" plus 16 hexadecimal digits. The canonical path
    // resolves symbolic links, so different routes to one folder give the same name.
    const QString usuario = qEnvironmentVariable("USER", QStringLiteral("zelm"));
    const QByteArray pasta =
        QCryptographicHash::hash(QDir(pastaPrograma).canonicalPath().toUtf8(), QCryptographicHash::Sha1)
            .toHex();
    return QStringLiteral("Zelm 2016-") + usuario + QLatin1Char('-') + QString::fromLatin1(pasta.left(16));
}

TInstanciaUnica::TInstanciaUnica(const QString &nome) : m_nome(nome)
{
    connect(&m_servidor, &QLocalServer::newConnection, this, &TInstanciaUnica::AtendeConexao);
}

bool TInstanciaUnica::ExisteInstanciaAnterior()
{
    // Must come before removeServer, which would take the socket away from a running copy.
    if (AvisaAnterior())
        return true;
    // Nobody answers: a marker left by a copy that ended abnormally goes.
    QLocalServer::removeServer(m_nome);
    m_servidor.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_servidor.listen(m_nome))
        return false;
    // Another copy took the name meanwhile.
    return AvisaAnterior();
}

bool TInstanciaUnica::AvisaAnterior()
{
    QLocalSocket anterior;
    anterior.connectToServer(m_nome);
    if (!anterior.waitForConnected(EsperaMs))
        return false;
    anterior.write(PedidoMostra);
    // The socket is local to this function, so the request has to be written out before it is
    // destroyed.
    anterior.waitForBytesWritten(EsperaMs);
    anterior.disconnectFromServer();
    return true;
}

void TInstanciaUnica::AtendeConexao()
{
    while (QLocalSocket *pedido = m_servidor.nextPendingConnection()) {
        connect(pedido, &QLocalSocket::disconnected, pedido, &QObject::deleteLater);
        connect(pedido, &QLocalSocket::readyRead, this, [this, pedido] {
            if (pedido->readAll().contains(PedidoMostra.trimmed()) && m_chamada)
                m_chamada();
        });
    }
}
