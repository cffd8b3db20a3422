/*
 * Drives one request over a socket by signals. start() wires them up and connects if needed,
 * _send() writes the request, and arriving bytes go through _receive() into `_buffer` and from
 * there through _process() into the parser. Endings meet in _finish(), where the first outcome
 * wins, the signals are cut and the waiting coroutine is resumed. If a sink or progress callback
 * is still running, _settleAfter() does the resuming after it has returned. The resumed coroutine
 * may destroy the object, so no member may be touched after a call that can resume.
 */
#include "services/hls/http_get.h"

#include <QSslSocket>

#include <utility>

HttpGet::HttpGet(QTcpSocket &socket, bool reused, const HttpOrigin &origin, QByteArray request, Limits limits,
                 CancellationHandlePtr handle, HttpResponseParser::BodySink sink, Progress progress)
    : _socket(socket),
      _reused(reused),
      _request(std::move(request)),
      _handle(std::move(handle)),
      _sink(std::move(sink)),
      _progress(std::move(progress)),
      _guardedSink([this](QByteArrayView piece) { return _outcome == Outcome::Pending && (!_sink || _sink(piece)); }),
      _origin(origin),
      _watch(limits.connect, limits.receive, [this](TransferWatch::Phase phase) {
          // The phase at the moment the limit runs out decides which of the two timeouts is
          // reported.
          _finish(phase == TransferWatch::Phase::Connecting ? Outcome::ConnectTimeout : Outcome::ReceiveTimeout);
      })
{
}

void HttpGet::start()
{
    if (_handle) {
        // A cancellation from before this call can only be found by asking, since the signal is
        // connected just below.
        if (_handle->isCancelled()) {
            _finish(Outcome::Cancelled);
            return;
        }
        QObject::connect(_handle.get(), &CancellationHandle::cancelled, &_context, [this] { _finish(Outcome::Cancelled); });
    }
    QObject::connect(&_socket, &QIODevice::readyRead, &_context, [this] { _read(); });
    QObject::connect(&_socket, &QAbstractSocket::disconnected, &_context, [this] { _closed(); });
    QObject::connect(&_socket, &QAbstractSocket::errorOccurred, &_context,
                     [this](QAbstractSocket::SocketError error) { _onError(error); });
    _watch.start();

    // A kept-alive socket does not emit `connected` again, so the request goes out at once instead
    // of waiting for a signal.
    if (_socket.state() == QAbstractSocket::ConnectedState) {
        _send();
        return;
    }
    if (auto *tls = qobject_cast<QSslSocket *>(&_socket)) {
        // With TLS, `connected` comes before the handshake; waiting for `encrypted` holds the
        // request back until the handshake is complete.
        QObject::connect(tls, &QSslSocket::encrypted, &_context, [this] { _send(); });
        tls->connectToHostEncrypted(_origin.host, _origin.port);
    } else {
        QObject::connect(&_socket, &QAbstractSocket::connected, &_context, [this] { _send(); });
        _socket.connectToHost(_origin.host, _origin.port);
    }
}

void HttpGet::_send()
{
    // write() only queues the bytes, so a short count or -1 means an error, not a slow network.
    if (_socket.write(_request) != _request.size()) {
        _finish(Outcome::Failed, _socket.errorString());
        return;
    }
    _watch.activity(); // the request is out: the receive limit applies from now on
}

void HttpGet::_read()
{
    if (_outcome != Outcome::Pending)
        return;
    if (!_receive())
        return;
    _watch.activity();
    _settleAfter(_process());
}

bool HttpGet::_receive()
{
    const QByteArray received = _socket.readAll();
    if (received.isEmpty())
        return false;
    _anyReceived = true;
    _buffer += received;
    return true;
}

HttpGet::Outcome HttpGet::_process()
{
    // Compared with the count afterwards, so that a pass which brought only headers or chunk
    // framing reports no progress.
    const qint64 before = _parser.bodyReceived();
    auto reportProgress = [&] {
        if (_progress && _parser.bodyReceived() != before)
            _callOut([&] { _progress(_parser.bodyReceived(), _parser.contentLength()); });
    };
    for (;;) {
        HttpResponseParser::Step step;
        _callOut([&] { step = _parser.feed(_buffer, _guardedSink); });
        // This Pending does not mean waiting: _settleAfter() sees that `_outcome` is set and
        // resumes the waiter.
        if (_outcome != Outcome::Pending)
            return Outcome::Pending; // cancelled from a callback
        switch (step) {
        case HttpResponseParser::Step::NeedMore:
            reportProgress();
            return Outcome::Pending;
        case HttpResponseParser::Step::HeadersDone:
            // feed() has stopped right after the headers; returning here instead of feeding again
            // keeps the body of an error page from the sink.
            if (_parser.status() < 200 || _parser.status() > 299)
                return Outcome::Answered;
            continue;
        case HttpResponseParser::Step::Done:
            reportProgress();
            return Outcome::Done;
        case HttpResponseParser::Step::Stopped:
            return Outcome::Stopped;
        case HttpResponseParser::Step::Malformed:
            _error = _parser.error();
            return Outcome::Failed;
        }
    }
}

void HttpGet::_closed()
{
    if (_outcome != Outcome::Pending)
        return;
    // Whatever came with the close.
    Outcome outcome = _receive() ? _process() : Outcome::Pending;
    // Both are checked because _process() also returns Pending when a callback has already set
    // `_outcome`, and that outcome must stand.
    if (outcome == Outcome::Pending && _outcome == Outcome::Pending) {
        // Must come before finishAtClose(), which would turn the same case into a plain failure.
        if (_reused && !_anyReceived) {
            outcome = Outcome::Stale;
        } else if (_parser.finishAtClose() == HttpResponseParser::Step::Done) {
            _callOut([this] {
                if (_progress)
                    _progress(_parser.bodyReceived(), _parser.contentLength());
            });
            outcome = Outcome::Done;
        } else {
            _error = _parser.error();
            outcome = Outcome::Failed;
        }
    }
    _settleAfter(outcome);
}

void HttpGet::_onError(QAbstractSocket::SocketError error)
{
    if (_outcome != Outcome::Pending)
        return;
    // A close by the server is the normal end of a body without a length, so _closed() decides
    // what it means here.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        _closed();
        return;
    }
    // A kept-alive connection that the server reset before answering.
    if (_reused && !_anyReceived) {
        _finish(Outcome::Stale);
        return;
    }
    QString text = _socket.errorString();
    if (auto *tls = qobject_cast<QSslSocket *>(&_socket)) {
        for (const QSslError &sslError : tls->sslHandshakeErrors())
            text += QStringLiteral("; ") + sslError.errorString();
    }
    _finish(Outcome::Failed, text);
}

bool HttpGet::reusable() const
{
    // Bytes left in `_buffer` or in the socket would be read as the start of the next response.
    return _outcome == Outcome::Done && _parser.keepAlive() && _buffer.isEmpty() && _socket.bytesAvailable() == 0
           && _socket.state() == QAbstractSocket::ConnectedState;
}

void HttpGet::_finish(Outcome outcome, const QString &error)
{
    if (_outcome != Outcome::Pending)
        return;
    _outcome = outcome;
    if (!error.isEmpty())
        _error = error;
    _watch.stop();
    // Cut before the waiter is resumed: the socket belongs to the caller and may go on emitting
    // signals that must not reach a finished request.
    QObject::disconnect(&_socket, nullptr, &_context, nullptr);
    if (_handle)
        QObject::disconnect(_handle.get(), nullptr, &_context, nullptr);
    // Inside the sink or the progress callback (which may cancel), the waiter is
    // resumed once the callback has returned: resuming may destroy this object.
    if (_callDepth == 0)
        _resume();
}

void HttpGet::_settleAfter(Outcome outcome)
{
    if (_outcome == Outcome::Pending) {
        if (outcome != Outcome::Pending)
            _finish(outcome); // resumes the waiter: nothing may follow
        return;
    }
    _resume(); // settled during a callback
}

// The handle is taken out of `_waiter` before it is used, so a second call resumes nothing. If
// nobody waits yet, as when start() finishes before the `co_await`, await_ready() finds the
// outcome later.
void HttpGet::_resume()
{
    // Nothing may follow the resumption.
    if (const auto waiter = std::exchange(_waiter, {}))
        waiter.resume();
}
