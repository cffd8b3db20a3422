#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <utility>

class QNetworkAccessManager;

// One HTTP request and its complete answer, with the client's time-outs.
struct HttpRequest
{
    QByteArray method = "GET"; // "GET" or "POST"
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body; // POST only
};

struct HttpTimeouts
{
    // Zero: no limit. The connect limit runs until the request has been sent;
    // the receive limit is the longest silence while waiting for the answer.
    std::chrono::milliseconds connect{0};
    std::chrono::milliseconds receive{0};
};

struct HttpResponse
{
    int status = 0;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;

    bool isSuccess() const { return status >= 200 && status < 300; }
};

// Sends the request and waits for the whole answer. Any HTTP status is a
// response; a time-out or a connection failure raises ApiError.
QCoro::Task<HttpResponse> exchange(QNetworkAccessManager &network, HttpRequest request, HttpTimeouts timeouts);
