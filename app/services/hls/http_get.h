#pragma once

#include "services/hls/cancellation_handle.h"
#include "services/hls/http_connection_pool.h"
#include "services/hls/http_response_parser.h"
#include "services/hls/transfer_watch.h"

#include <QObject>
#include <QTcpSocket>

#include <coroutine>
#include <functional>

// One GET on one connection of the download client: sends the request, reads the
// response through the parser and ends once, with an outcome. Body bytes of an
// answer with a status outside 200…299 are never handed to the sink. The caller
// owns the socket and decides afterwards whether it can carry another request.
class HttpGet
{
public:
    enum class Outcome {
        Pending,
        Done,           // a 2xx response was read whole
        Answered,       // a final status outside 200…299 (a redirect among them); body not read
        Stale,          // a reused connection ended before any byte of the answer
        ConnectTimeout,
        ReceiveTimeout,
        Cancelled,
        Stopped,        // the sink asked to stop
        Failed,         // network error or malformed response: see error()
    };
    using Progress = std::function<void(qint64 received, qint64 total)>;

    struct Limits
    {
        std::chrono::milliseconds connect;
        std::chrono::milliseconds receive;
    };

    // A socket that is not connected yet is connected to `origin` first (with TLS
    // for https: a QSslSocket with the system's certificate checks).
    HttpGet(QTcpSocket &socket, bool reused, const HttpOrigin &origin, QByteArray request, Limits limits,
            CancellationHandlePtr handle, HttpResponseParser::BodySink sink, Progress progress);
    HttpGet(const HttpGet &) = delete;
    HttpGet &operator=(const HttpGet &) = delete;

    void start();

    // `co_await get.finished()` resumes once the outcome is known (at once when it already is).
    struct Finished
    {
        HttpGet &get;
        bool await_ready() const noexcept { return get._outcome != Outcome::Pending; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { get._waiter = waiter; }
        void await_resume() const noexcept {}
    };
    Finished finished() { return Finished{*this}; }

    Outcome outcome() const { return _outcome; }
    QString error() const { return _error; }
    const HttpResponseParser &response() const { return _parser; }
    // The connection may carry the next request.
    bool reusable() const;

private:
    void _send();
    void _read();
    bool _receive();
    Outcome _process(); // Pending while more bytes are needed
    void _closed();
    void _onError(QAbstractSocket::SocketError error);
    void _finish(Outcome outcome, const QString &error = {});
    void _settleAfter(Outcome outcome); // after a step that ran callbacks
    void _resume();
    template <class F>
    void _callOut(F &&callback)
    {
        ++_callDepth;
        callback();
        --_callDepth;
    }

    QTcpSocket &_socket;
    bool _reused;
    QByteArray _request;
    CancellationHandlePtr _handle;
    HttpResponseParser::BodySink _sink;
    Progress _progress;
    HttpResponseParser::BodySink _guardedSink; // stops once an outcome is known
    int _callDepth = 0;
    HttpOrigin _origin;
    HttpResponseParser _parser;
    QByteArray _buffer; // received, not yet parsed
    bool _anyReceived = false;
    Outcome _outcome = Outcome::Pending;
    QString _error;
    std::coroutine_handle<> _waiter;
    TransferWatch _watch;
    QObject _context; // owns this request's connections to the socket and the handle
};
