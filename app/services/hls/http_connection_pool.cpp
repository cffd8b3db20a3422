/*
 * Keeps at most one idle socket per origin key for the next request and drops it once the server
 * closes it or sends something unasked.
 */
#include "services/hls/http_connection_pool.h"

HttpConnectionPool::HttpConnectionPool() = default;
HttpConnectionPool::~HttpConnectionPool() = default;

SocketPtr HttpConnectionPool::take(const HttpOrigin &origin)
{
    const auto found = _idle.find(origin.key());
    if (found == _idle.end())
        return nullptr;
    SocketPtr socket = std::move(found->second);
    _idle.erase(found);
    // Otherwise the first answer to the new request would trigger the idle drop handler.
    QObject::disconnect(socket.get(), nullptr, &_context, nullptr);
    // Bytes already waiting would be mistaken for the start of the next answer.
    if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesAvailable() > 0)
        return nullptr;
    return socket;
}

void HttpConnectionPool::giveBack(const HttpOrigin &origin, SocketPtr socket)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState || socket->bytesAvailable() > 0)
        return;
    const QString key = origin.key();
    QTcpSocket *raw = socket.get();
    _idle.insert_or_assign(key, std::move(socket)); // an older idle connection to the same origin is closed
    auto drop = [this, key, raw] {
        const auto found = _idle.find(key);
        // Compares the socket too, so a late signal from a replaced one does not drop its
        // successor.
        if (found != _idle.end() && found->second.get() == raw)
            _drop(key);
    };
    // A server's close (or stray bytes) while idle: the connection cannot carry another request.
    QObject::connect(raw, &QAbstractSocket::disconnected, &_context, drop);
    QObject::connect(raw, &QIODevice::readyRead, &_context, drop);
}

void HttpConnectionPool::_drop(const QString &key)
{
    _idle.erase(key);
}
