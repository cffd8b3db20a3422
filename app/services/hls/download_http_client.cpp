#include "services/hls/download_http_client.h"

#include "services/hls/download_error.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <cerrno>

#include <QCoro/QCoroNetworkReply>

namespace {

enum class Stop { None, ConnectTimeout, ReceiveTimeout, Cancelled, Sink };

struct ReplyDeleter
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

DownloadHttpError cancelledError(const QString &url)
{
    return DownloadHttpError(DownloadHttpError::Kind::Cancelled, QStringLiteral("GET %1: cancelled").arg(url));
}

} // namespace

DownloadHttpClient::DownloadHttpClient(Timeouts timeouts)
    : _timeouts(timeouts), _network(std::make_unique<QNetworkAccessManager>())
{
}

DownloadHttpClient::~DownloadHttpClient() = default;

QCoro::Task<void> DownloadHttpClient::_get(const QString &url, CancellationHandlePtr handle,
                                           std::function<bool(const QByteArray &)> sink, Progress progress)
{
    if (handle && handle->isCancelled())
        throw cancelledError(url);

    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("User-Agent", "Mozilla/5.0");
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(_network->get(request));
    QNetworkReply *raw = reply.get();

    auto stop = std::make_shared<Stop>(Stop::None);
    auto abortWith = [stop, raw](Stop reason) {
        if (*stop == Stop::None)
            *stop = reason;
        raw->abort();
    };

    // One timer watches both phases: first the connect limit, then, once the request
    // is out, the longest silence while receiving.
    auto *timer = new QTimer(raw);
    timer->setSingleShot(true);
    auto receiving = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, raw, [abortWith, receiving] {
        abortWith(*receiving ? Stop::ReceiveTimeout : Stop::ConnectTimeout);
    });
    auto onActivity = [timer, receiving, limit = _timeouts.receive] {
        *receiving = true;
        timer->start(limit);
    };
    QObject::connect(raw, &QNetworkReply::requestSent, timer, onActivity);
    QObject::connect(raw, &QNetworkReply::metaDataChanged, timer, onActivity);
    QObject::connect(raw, &QNetworkReply::downloadProgress, timer, onActivity);
    timer->start(_timeouts.connect);

    if (handle)
        QObject::connect(handle.get(), &CancellationHandle::cancelled, raw, [abortWith] { abortWith(Stop::Cancelled); });
    if (progress)
        QObject::connect(raw, &QNetworkReply::downloadProgress, raw, progress);

    QObject::connect(raw, &QNetworkReply::readyRead, raw, [raw, stop, sink, abortWith] {
        const QByteArray piece = raw->readAll();
        if (*stop != Stop::None)
            return;
        // An error answer's body never reaches the file.
        if (!isSuccess(raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()))
            return;
        if (!sink(piece))
            abortWith(Stop::Sink);
    });

    co_await raw;
    timer->stop();

    switch (*stop) {
    case Stop::Cancelled:
        throw cancelledError(url);
    case Stop::ConnectTimeout:
        throw DownloadHttpError(DownloadHttpError::Kind::ConnectTimeout,
                                QStringLiteral("GET %1: no connection within %2 ms").arg(url).arg(_timeouts.connect.count()));
    case Stop::ReceiveTimeout:
        throw DownloadHttpError(DownloadHttpError::Kind::ReceiveTimeout,
                                QStringLiteral("GET %1: no data for %2 ms").arg(url).arg(_timeouts.receive.count()));
    case Stop::Sink:
    case Stop::None:
        break;
    }
    if (handle && handle->isCancelled())
        throw cancelledError(url);

    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && !isSuccess(status.toInt()))
        throw DownloadHttpError(DownloadHttpError::Kind::Status,
                                QStringLiteral("GET %1: HTTP %2").arg(url).arg(status.toInt()), status.toInt());
    if (*stop == Stop::Sink)
        co_return; // the caller knows what went wrong locally
    if (raw->error() != QNetworkReply::NoError || !status.isValid())
        throw DownloadHttpError(DownloadHttpError::Kind::Network, QStringLiteral("GET %1: %2").arg(url, raw->errorString()));
    // Whatever arrived with the end of the reply.
    const QByteArray rest = raw->readAll();
    if (!rest.isEmpty() && !sink(rest))
        co_return;
}

QCoro::Task<QString> DownloadHttpClient::getText(QString url, CancellationHandlePtr handle)
{
    QByteArray body;
    co_await _get(url, std::move(handle), [&body](const QByteArray &piece) {
        body += piece;
        return true;
    });
    co_return QString::fromUtf8(body);
}

QCoro::Task<qint64> DownloadHttpClient::downloadToFile(QString url, QString path, CancellationHandlePtr handle,
                                                       Progress progress)
{
    const QString partial = partialPath(path);
    auto file = std::make_shared<QFile>(partial);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw DownloadFileError(QStringLiteral("cannot write %1: %2").arg(partial, file->errorString()));

    QString writeError;
    auto discard = [&] {
        file->close();
        QFile::remove(partial);
    };
    try {
        co_await _get(url, std::move(handle), [&](const QByteArray &piece) {
            errno = 0;
            if (file->write(piece) == piece.size())
                return true;
            // QFile reports "Unknown error" after a short write; errno names the cause (ENOSPC, EFBIG).
            writeError = errno != 0 ? qt_error_string(errno) : file->errorString();
            return false;
        }, std::move(progress));
    } catch (...) {
        discard();
        throw;
    }
    if (!writeError.isEmpty()) {
        discard();
        throw DownloadFileError(QStringLiteral("cannot write %1: %2").arg(partial, writeError));
    }
    file->close();
    if (file->error() != QFileDevice::NoError) {
        const QString error = file->errorString();
        QFile::remove(partial);
        throw DownloadFileError(QStringLiteral("cannot write %1: %2").arg(partial, error));
    }
    const qint64 size = file->size();
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw DownloadFileError(QStringLiteral("cannot rename %1 to %2").arg(partial, path));
    }
    co_return size;
}
