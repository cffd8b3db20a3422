#pragma once

#include <QObject>
#include <QString>
#include <QTcpSocket>

#include <map>
#include <memory>

// The place a request goes to: scheme, host and port.
struct HttpOrigin
{
    bool tls = false;
    QString host;
    quint16 port = 0;

    QString key() const { return (tls ? QStringLiteral("https://") : QStringLiteral("http://")) + host + QLatin1Char(':') + QString::number(port); }
};

// Sockets are released with deleteLater: one may be dropped from inside its own signal.
struct SocketDeleter
{
    void operator()(QTcpSocket *socket) const
    {
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }
};
using SocketPtr = std::unique_ptr<QTcpSocket, SocketDeleter>;

// Keep-alive connections between requests, one per origin. An idle connection that
// the server closes, or that receives anything while idle, is dropped.
class HttpConnectionPool
{
public:
    HttpConnectionPool();
    ~HttpConnectionPool();

    SocketPtr take(const HttpOrigin &origin); // null when none is idle
    void giveBack(const HttpOrigin &origin, SocketPtr socket);
    int idleCount() const { return int(_idle.size()); }

private:
    void _drop(const QString &key);

    QObject _context; // owns the watching connections of idle sockets
    std::map<QString, SocketPtr> _idle;
};
