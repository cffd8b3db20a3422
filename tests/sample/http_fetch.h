#pragma once

// Synchronous HTTP for the sample server's own tests: one request, waited for on a local loop.

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QSslConfiguration>
#include <QUrl>

// The "Authorization" header that the sample server's controls ask for.
inline QList<QPair<QByteArray, QByteArray>> controlHeaders(const std::string &token)
{
    return {{"Authorization", "Bearer " + QByteArray::fromStdString(token)}};
}

// The status of one request written by hand on a fresh connection (any Host
// header, or none); 0 when no status line came back.
inline int rawStatus(quint16 port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000))
        return 0;
    socket.write(request);
    QByteArray answer;
    while (!answer.contains("\r\n") && socket.waitForReadyRead(10000))
        answer += socket.readAll();
    const QList<QByteArray> words = answer.left(answer.indexOf("\r\n")).split(' ');
    return words.size() >= 2 && words[0].startsWith("HTTP/") ? words[1].toInt() : 0;
}

struct Fetched {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    qint64 elapsedMs = 0;

    const QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

class HttpFetch
{
public:
    QNetworkAccessManager manager;

    Fetched get(const QString &url, const QList<QPair<QByteArray, QByteArray>> &headers = {})
    {
        QNetworkRequest request{QUrl(url)};
        for (const auto &[name, value] : headers)
            request.setRawHeader(name, value);
        return run(request, [&](QNetworkRequest &r) { return manager.get(r); });
    }

    Fetched post(const QString &url, const QByteArray &body = {},
                 const QByteArray &contentType = "application/x-www-form-urlencoded",
                 const QList<QPair<QByteArray, QByteArray>> &headers = {})
    {
        QNetworkRequest request{QUrl(url)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        for (const auto &[name, value] : headers)
            request.setRawHeader(name, value);
        return run(request, [&](QNetworkRequest &r) { return manager.post(r, body); });
    }

    // The TLS configuration every request gets (tests of HTTPS trust the run's certificate).
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();

private:
    template <typename Send>
    Fetched run(QNetworkRequest &request, Send send)
    {
        request.setSslConfiguration(ssl);
        request.setTransferTimeout(20000);
        QElapsedTimer timer;
        timer.start();
        QNetworkReply *reply = send(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        Fetched result;
        result.elapsedMs = timer.elapsed();
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        result.error = reply->error();
        reply->deleteLater();
        return result;
    }
};
