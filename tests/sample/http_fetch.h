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
#include <QSslConfiguration>
#include <QUrl>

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
                 const QByteArray &contentType = "application/x-www-form-urlencoded")
    {
        QNetworkRequest request{QUrl(url)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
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
