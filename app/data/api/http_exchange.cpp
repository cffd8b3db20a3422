#include "data/api/http_exchange.h"

#include "data/api/api_error.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace {

enum class Phase { Connecting, Receiving };

struct Watch
{
    Phase phase = Phase::Connecting;
    bool timedOut = false;
};

// Failures of the connection itself: refused, reset or dropped (also in the
// middle of a body, after the status line), TLS, time-outs, and the proxy's own
// connection. Every other error of a reply that has a status line is Qt's name
// for that status (400 is a "protocol" error, 407 a "proxy" one, 5xx "server"
// errors): the server answered, and its answer has a body.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code >= 1 && code <= 99) || (code >= 101 && code <= 104) || error == QNetworkReply::UnknownProxyError;
}

struct ReplyDeleter
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

} // namespace

QCoro::Task<HttpResponse> exchange(QNetworkAccessManager &network, HttpRequest request, HttpTimeouts timeouts)
{
    QNetworkRequest networkRequest(request.url);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);

    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(
        request.method == "POST" ? network.post(networkRequest, request.body) : network.get(networkRequest));

    // The timer lives with the reply: aborting finishes the reply, which may
    // resume this coroutine from inside the timer's own signal.
    auto watch = std::make_shared<Watch>();
    auto *timer = new QTimer(reply.get());
    timer->setSingleShot(true);
    QNetworkReply *raw = reply.get();
    QObject::connect(timer, &QTimer::timeout, raw, [watch, raw] {
        watch->timedOut = true;
        raw->abort();
    });
    auto receiving = [watch, timer, timeouts] {
        watch->phase = Phase::Receiving;
        if (timeouts.receive.count() > 0)
            timer->start(timeouts.receive);
        else
            timer->stop();
    };
    QObject::connect(raw, &QNetworkReply::requestSent, timer, receiving);
    QObject::connect(raw, &QNetworkReply::metaDataChanged, timer, receiving);
    QObject::connect(raw, &QNetworkReply::downloadProgress, timer, receiving);
    QObject::connect(raw, &QNetworkReply::uploadProgress, timer, receiving);
    if (timeouts.connect.count() > 0)
        timer->start(timeouts.connect);

    co_await raw;
    timer->stop();

    const QString address = request.url.toString(QUrl::RemoveQuery);
    if (watch->timedOut) {
        if (watch->phase == Phase::Connecting) {
            throw ApiError(ApiError::Kind::ConnectTimeout,
                           QStringLiteral("%1 %2: no connection within %3 ms")
                               .arg(QString::fromLatin1(request.method), address)
                               .arg(timeouts.connect.count()));
        }
        throw ApiError(ApiError::Kind::ReceiveTimeout,
                       QStringLiteral("%1 %2: no answer within %3 ms")
                           .arg(QString::fromLatin1(request.method), address)
                           .arg(timeouts.receive.count()));
    }

    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isTransportFailure(raw->error())) {
        throw ApiError(ApiError::Kind::Network,
                       QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(request.method), address, raw->errorString()));
    }

    HttpResponse response;
    response.status = status.toInt();
    response.body = raw->readAll();
    for (const auto &[name, value] : raw->rawHeaderPairs())
        response.headers.append({name, value});
    co_return response;
}
