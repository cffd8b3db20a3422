#pragma once

#include "services/hls/cancellation_handle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <curl/curl.h>

#include <chrono>
#include <coroutine>
#include <functional>

class CurlMulti;

// One GET through a CurlMulti: no redirect is followed and the body of an answer
// with a status outside 200…299 never reaches the sink. Ends once, with an outcome;
// `co_await transfer.finished()` resumes from the event loop, never from inside libcurl.
class CurlTransfer
{
public:
    enum class Outcome {
        Pending,
        Done,           // a 2xx answer was read whole
        Answered,       // a final status outside 200…299 (a redirect among them)
        ConnectTimeout, // no connection (with its TLS handshake) within the connect limit
        ReceiveTimeout, // silent for longer than the receive limit once the request was out
        Cancelled,
        Stopped,        // the sink asked to stop
        Failed,         // network, TLS or protocol error: see error()
    };
    using Sink = std::function<bool(QByteArrayView piece)>; // false: stop
    using Progress = std::function<void(qint64 received, qint64 total)>;

    struct Request
    {
        QByteArray url;
        QByteArray range; // "first-last", or empty for the whole resource
        std::chrono::milliseconds connectLimit;
        std::chrono::milliseconds receiveLimit;
        QByteArray caBundle; // PEM of the trusted authorities; empty: libcurl's own bundle
    };

    CurlTransfer(CurlMulti &multi, Request request, CancellationHandlePtr handle, Sink sink, Progress progress);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer &) = delete;
    CurlTransfer &operator=(const CurlTransfer &) = delete;

    void start();

    struct Finished
    {
        CurlTransfer &transfer;
        bool await_ready() const noexcept { return transfer._outcome != Outcome::Pending; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { transfer._waiter = waiter; }
        void await_resume() const noexcept {}
    };
    Finished finished() { return Finished{*this}; }

    Outcome outcome() const { return _outcome; }
    QString error() const { return _error; }
    int status() const { return _status; } // of the final answer, 0 before its headers
    QByteArray header(QByteArrayView name) const; // of the final answer: the first value, "" when absent
    qint64 contentLength() const; // -1 when the server sent none

private:
    friend class CurlMulti;
    static size_t _onHeader(char *data, size_t size, size_t count, void *transfer);
    static size_t _onBody(char *data, size_t size, size_t count, void *transfer);
    bool _headerLine(QByteArrayView line);
    void _abort(Outcome outcome, const QString &error = {}); // ends it early
    void _ended(CURLcode result); // libcurl finished it, or _abort took it out
    void _orphaned(); // its multi is gone: it never finishes
    void _checkSilence();
    void _finish(Outcome outcome, const QString &error = {});

    CurlMulti *_multi;
    CURL *_easy = nullptr;
    Request _request;
    CancellationHandlePtr _handle;
    Sink _sink;
    Progress _progress;
    char _errorText[CURL_ERROR_SIZE] = {};

    QList<std::pair<QByteArray, QByteArray>> _headers; // of the answer being read
    int _status = 0;
    bool _final = false; // the final answer's headers are complete
    qint64 _received = 0; // body bytes handed to the sink
    qint64 _discarded = 0; // body bytes of an answer outside 2xx
    bool _stopped = false;
    QString _protocolError; // an answer libcurl would take that is not trusted

    QElapsedTimer _clock;
    qint64 _lastActivityMs = -1; // on _clock; -1 until the first byte
    QTimer _silence;

    Outcome _outcome = Outcome::Pending;
    QString _error;
    std::coroutine_handle<> _waiter;
    QObject _context; // owns the connection to the handle and the queued resumption
};
