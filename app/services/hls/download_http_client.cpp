#include "services/hls/download_http_client.h"

#include "services/hls/download_error.h"
#include "services/hls/http_get.h"

#include <QFile>
#include <QSslSocket>
#include <QUrl>

#include <cerrno>

namespace {

DownloadHttpError cancelledError(const QString &url)
{
    return DownloadHttpError(DownloadHttpError::Kind::Cancelled, QStringLiteral("GET %1: cancelled").arg(url));
}

DownloadHttpError networkError(const QString &url, const QString &text)
{
    return DownloadHttpError(DownloadHttpError::Kind::Network, QStringLiteral("GET %1: %2").arg(url, text));
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

HttpOrigin originOf(const QUrl &url, const QString &text)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        throw networkError(text, QStringLiteral("unsupported address"));
    HttpOrigin origin;
    origin.tls = scheme == QLatin1String("https");
    origin.host = url.host();
    origin.port = quint16(url.port(origin.tls ? 443 : 80));
    return origin;
}

QByteArray requestFor(const QUrl &url, const HttpOrigin &origin, const std::optional<ByteRange> &range)
{
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (origin.port != (origin.tls ? 443 : 80))
        host += ':' + QByteArray::number(origin.port);
    QByteArray rangeHeader;
    if (range)
        rangeHeader = "Range: bytes=" + QByteArray::number(range->offset) + '-'
                      + QByteArray::number(range->offset + range->length - 1) + "\r\n";
    return "GET " + target + " HTTP/1.1\r\nHost: " + host
           + "\r\nUser-Agent: Mozilla/5.0\r\nAccept: */*\r\n" + rangeHeader + "Connection: keep-alive\r\n\r\n";
}

SocketPtr newSocket(const HttpOrigin &origin)
{
    if (origin.tls)
        return SocketPtr(new QSslSocket);
    return SocketPtr(new QTcpSocket);
}

} // namespace

DownloadHttpClient::DownloadHttpClient(Timeouts timeouts) : _timeouts(timeouts) {}

DownloadHttpClient::~DownloadHttpClient() = default;

QCoro::Task<void> DownloadHttpClient::_get(QString url, CancellationHandlePtr handle,
                                           std::function<bool(QByteArrayView)> sink, Progress progress,
                                           std::optional<ByteRange> range)
{
    if (range && (range->offset < 0 || range->length <= 0))
        throw networkError(url, QStringLiteral("empty byte range"));
    QUrl current(url);
    for (int redirects = 0;; ++redirects) {
        if (handle && handle->isCancelled())
            throw cancelledError(url);
        const HttpOrigin origin = originOf(current, url);
        if (origin.tls && !QSslSocket::supportsSsl())
            throw networkError(url, QStringLiteral("TLS is not available"));
        const QByteArray request = requestFor(current, origin, range);

        HttpGet::Outcome outcome = HttpGet::Outcome::Pending;
        QString error;
        QString rangeError;
        int status = 0;
        QByteArray location;
        for (bool fresh = false;;) {
            SocketPtr socket = fresh ? nullptr : _pool.take(origin);
            const bool reused = socket != nullptr;
            if (!socket) {
                socket = newSocket(origin);
                ++_connectionsOpened;
            }
            // A ranged request: a 206 answer is the range itself; a 200 answer (the
            // server ignored the header) is the whole resource, cut to the range here.
            HttpGet *running = nullptr;
            std::optional<bool> whole;
            qint64 position = 0;
            rangeError.clear();
            auto rangedSink = [&](QByteArrayView piece) -> bool {
                if (!whole) {
                    whole = running->response().status() != 206;
                    const QByteArray contentRange = running->response().header("Content-Range");
                    if (!*whole && !contentRange.startsWith("bytes " + QByteArray::number(range->offset) + '-')) {
                        rangeError = QStringLiteral("wrong range in answer: %1").arg(QString::fromLatin1(contentRange));
                        return false;
                    }
                }
                if (!*whole)
                    return sink(piece);
                const qint64 start = position, end = range->offset + range->length;
                position += piece.size();
                const qint64 from = std::max(range->offset, start), to = std::min(end, position);
                if (from < to && !sink(piece.sliced(from - start, to - from)))
                    return false;
                return position < end; // the range is complete: stop reading
            };
            HttpGet get(*socket, reused, origin, request, {_timeouts.connect, _timeouts.receive}, handle,
                        range ? HttpResponseParser::BodySink(rangedSink) : HttpResponseParser::BodySink(sink), progress);
            running = &get;
            get.start();
            co_await get.finished();
            outcome = get.outcome();
            // The server closed a kept-alive connection before answering: not a failed attempt.
            if (outcome == HttpGet::Outcome::Stale && !fresh) {
                fresh = true;
                continue;
            }
            error = get.error();
            status = get.response().status();
            location = get.response().header("Location");
            if (get.reusable())
                _pool.giveBack(origin, std::move(socket));
            break;
        }

        switch (outcome) {
        case HttpGet::Outcome::Done:
            if (handle && handle->isCancelled())
                throw cancelledError(url);
            co_return;
        case HttpGet::Outcome::Stopped:
            if (!rangeError.isEmpty())
                throw networkError(url, rangeError);
            co_return; // the range is complete, or the caller knows what went wrong locally
        case HttpGet::Outcome::Cancelled:
            throw cancelledError(url);
        case HttpGet::Outcome::ConnectTimeout:
            throw DownloadHttpError(DownloadHttpError::Kind::ConnectTimeout,
                                    QStringLiteral("GET %1: no connection within %2 ms").arg(url).arg(_timeouts.connect.count()));
        case HttpGet::Outcome::ReceiveTimeout:
            throw DownloadHttpError(DownloadHttpError::Kind::ReceiveTimeout,
                                    QStringLiteral("GET %1: no data for %2 ms").arg(url).arg(_timeouts.receive.count()));
        case HttpGet::Outcome::Answered:
            break;
        case HttpGet::Outcome::Stale:
        case HttpGet::Outcome::Failed:
        case HttpGet::Outcome::Pending:
            throw networkError(url, error.isEmpty() ? QStringLiteral("connection closed") : error);
        }

        if (!isRedirect(status) || location.isEmpty())
            throw DownloadHttpError(DownloadHttpError::Kind::Status, QStringLiteral("GET %1: HTTP %2").arg(url).arg(status),
                                    status);
        if (redirects == kMaxRedirects)
            throw networkError(url, QStringLiteral("too many redirects"));
        const QUrl next = current.resolved(QUrl::fromEncoded(location));
        // Never from https to http.
        if (origin.tls && next.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
            throw networkError(url, QStringLiteral("insecure redirect to %1").arg(next.toString()));
        current = next;
    }
}

QCoro::Task<QString> DownloadHttpClient::getText(QString url, CancellationHandlePtr handle)
{
    QByteArray body;
    co_await _get(url, std::move(handle), [&body](QByteArrayView piece) {
        body += piece;
        return true;
    });
    co_return QString::fromUtf8(body);
}

QCoro::Task<qint64> DownloadHttpClient::downloadToFile(QString url, QString path, CancellationHandlePtr handle,
                                                       Progress progress, std::optional<ByteRange> range)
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
        co_await _get(url, std::move(handle), [&](QByteArrayView piece) {
            errno = 0;
            if (file->write(piece.data(), piece.size()) == piece.size())
                return true;
            // QFile reports "Unknown error" after a short write; errno names the cause (ENOSPC, EFBIG).
            writeError = errno != 0 ? qt_error_string(errno) : file->errorString();
            return false;
        }, std::move(progress), range);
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
    if (range && size != range->length) {
        QFile::remove(partial);
        throw networkError(url, QStringLiteral("got %1 of the %2 bytes asked for").arg(size).arg(range->length));
    }
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw DownloadFileError(QStringLiteral("cannot rename %1 to %2").arg(partial, path));
    }
    co_return size;
}
