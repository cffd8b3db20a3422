/*
 * Fetches an address as text or into a file, one CurlTransfer per redirect hop. getText() and
 * downloadToFile() each pass a sink to _get(), which awaits the transfer and turns its outcome
 * into a return, another hop or a DownloadHttpError. A sink that stops the transfer makes _get()
 * return normally, so the caller has to check its own error state afterwards. All requests of a
 * client share one CurlMulti, created on first use, and with it the connections.
 */
#include "services/hls/download_http_client.h"

#include "services/hls/ca_bundle.h"
#include "services/hls/curl_multi.h"
#include "services/hls/curl_transfer.h"
#include "services/hls/download_error.h"

#include <QFile>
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
    // Other 3xx codes, such as 304, are reported as status errors.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// True for https. Only http and https addresses with a host are fetched.
bool isTls(const QUrl &url, const QString &text)
{
    // `text` is the address the caller asked for and serves only the error message; after a
    // redirect it differs from `url`.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        throw networkError(text, QStringLiteral("unsupported address"));
    return scheme == QLatin1String("https");
}

} // namespace

DownloadHttpClient::DownloadHttpClient(Timeouts timeouts) : _timeouts(timeouts) {}

DownloadHttpClient::~DownloadHttpClient() = default;

CurlMulti &DownloadHttpClient::_transfers()
{
    if (!_multi)
        _multi = std::make_unique<CurlMulti>();
    return *_multi;
}

int DownloadHttpClient::idleConnections() const
{
    // Asking for the figure does not create the multi.
    return _multi ? _multi->idleConnections() : 0;
}

int DownloadHttpClient::connectionsOpened() const
{
    return _multi ? _multi->connectionsOpened() : 0;
}

QCoro::Task<void> DownloadHttpClient::_get(QString url, CancellationHandlePtr handle,
                                           std::function<bool(QByteArrayView)> sink, Progress progress,
                                           std::optional<ByteRange> range)
{
    // A length of 0 has no last byte to name: offset 0 would give the header value "0--1".
    if (range && (range->offset < 0 || range->length <= 0))
        throw networkError(url, QStringLiteral("empty byte range"));
    QUrl current(url);
    for (int redirects = 0;; ++redirects) {
        if (handle && handle->isCancelled())
            throw cancelledError(url);
        const bool tls = isTls(current, url);

        // A ranged request: a 206 answer is the range itself; a 200 answer (the
        // server ignored the header) is the whole resource, cut to the range here.
        CurlTransfer *running = nullptr;
        // Unset until the first body piece, when the status and headers of the final answer are
        // known.
        std::optional<bool> whole;
        qint64 position = 0;
        QString rangeError;
        auto rangedSink = [&](QByteArrayView piece) -> bool {
            if (!whole) {
                whole = running->status() != 206;
                const QByteArray contentRange = running->header("Content-Range");
                // Only the start is compared: for offset 100 the value must begin with "bytes
                // 100-". downloadToFile() checks the length by the file's size.
                if (!*whole && !contentRange.startsWith("bytes " + QByteArray::number(range->offset) + '-')) {
                    rangeError = QStringLiteral("wrong range in answer: %1").arg(QString::fromLatin1(contentRange));
                    return false;
                }
            }
            if (!*whole)
                return sink(piece);
            // Cuts the overlap of this piece with the range. For offset 100 and length 50, a first
            // piece of 120 bytes yields its last 20; a second of 80 covers 120 to 200 and yields
            // its first 30, which completes the range.
            const qint64 start = position, end = range->offset + range->length;
            position += piece.size();
            const qint64 from = std::max(range->offset, start), to = std::min(end, position);
            if (from < to && !sink(piece.sliced(from - start, to - from)))
                return false;
            return position < end; // the range is complete: stop reading
        };
        CurlTransfer::Request request{current.toEncoded(QUrl::RemoveFragment), {}, _timeouts.connect, _timeouts.receive,
                                      tls ? appCaBundle() : QByteArray()};
        // HTTP ranges name the last byte inclusively: offset 100 with length 50 becomes "100-149".
        if (range)
            request.range = QByteArray::number(range->offset) + '-' + QByteArray::number(range->offset + range->length - 1);
        // The handle, sink and progress are copied, not moved, because a redirect needs them again
        // for the next hop.
        CurlTransfer transfer(_transfers(), std::move(request), handle,
                              range ? CurlTransfer::Sink(rangedSink) : CurlTransfer::Sink(sink), progress);
        // rangedSink reads the status through this pointer, so it must be set before start().
        running = &transfer;
        transfer.start();
        co_await transfer.finished();

        switch (transfer.outcome()) {
        case CurlTransfer::Outcome::Done:
            // The resumption is queued, so a cancellation can still arrive after the last byte; it
            // counts as cancelled.
            if (handle && handle->isCancelled())
                throw cancelledError(url);
            co_return;
        case CurlTransfer::Outcome::Stopped:
            if (!rangeError.isEmpty())
                throw networkError(url, rangeError);
            co_return; // the range is complete, or the caller knows what went wrong locally
        case CurlTransfer::Outcome::Cancelled:
            throw cancelledError(url);
        case CurlTransfer::Outcome::ConnectTimeout:
            throw DownloadHttpError(DownloadHttpError::Kind::ConnectTimeout,
                                    QStringLiteral("GET %1: no connection within %2 ms").arg(url).arg(_timeouts.connect.count()));
        case CurlTransfer::Outcome::ReceiveTimeout:
            throw DownloadHttpError(DownloadHttpError::Kind::ReceiveTimeout,
                                    QStringLiteral("GET %1: no data for %2 ms").arg(url).arg(_timeouts.receive.count()));
        case CurlTransfer::Outcome::Answered:
            break;
        case CurlTransfer::Outcome::Failed:
        case CurlTransfer::Outcome::Pending:
            throw networkError(url, transfer.error().isEmpty() ? QStringLiteral("connection closed") : transfer.error());
        }

        const int status = transfer.status();
        const QByteArray location = transfer.header("Location");
        // A redirect status without a Location has nowhere to go and is reported like any other
        // error status.
        if (!isRedirect(status) || location.isEmpty())
            throw DownloadHttpError(DownloadHttpError::Kind::Status, QStringLiteral("GET %1: HTTP %2").arg(url).arg(status),
                                    status);
        // Tested before following: with a limit of 10, up to 11 requests are sent and an eleventh
        // redirect fails.
        if (redirects == kMaxRedirects)
            throw networkError(url, QStringLiteral("too many redirects"));
        // A relative Location is resolved against the current hop, not the first address: "seg"
        // from /a/list leads to /a/seg. isTls() checks the new scheme and host on the next round.
        const QUrl next = current.resolved(QUrl::fromEncoded(location));
        // Never from https to http.
        if (tls && next.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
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
    // Decoded only once complete, since a multi-byte character may be split between two pieces.
    co_return QString::fromUtf8(body);
}

QCoro::Task<qint64> DownloadHttpClient::downloadToFile(QString url, QString path, CancellationHandlePtr handle,
                                                       Progress progress, std::optional<ByteRange> range)
{
    const QString partial = partialPath(path);
    auto file = std::make_shared<QFile>(partial);
    // Truncate discards what an earlier run left in the partial file. Unbuffered sends each write
    // to the system at once, so a full disk shows up in the write that hits it.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw DownloadFileError(QStringLiteral("cannot write %1: %2").arg(partial, file->errorString()));

    QString writeError;
    auto discard = [&] {
        file->close();
        QFile::remove(partial);
    };
    try {
        co_await _get(url, std::move(handle), [&](QByteArrayView piece) {
            // Cleared so that an older failure is not reported as the cause of this one.
            errno = 0;
            if (file->write(piece.data(), piece.size()) == piece.size())
                return true;
            // QFile reports "Unknown error" after a short write; errno names the cause (ENOSPC, EFBIG).
            writeError = errno != 0 ? qt_error_string(errno) : file->errorString();
            return false;
        }, std::move(progress), range);
    } catch (...) {
        // Covers cancellation and network errors alike. The file is closed before removal because
        // Windows does not delete an open one.
        discard();
        throw;
    }
    // A failed write stops the transfer without an exception, so this text is the only sign of it.
    if (!writeError.isEmpty()) {
        discard();
        throw DownloadFileError(QStringLiteral("cannot write %1: %2").arg(partial, writeError));
    }
    file->close();
    // Closing can itself fail, so the error is read again before the file counts as complete.
    if (file->error() != QFileDevice::NoError) {
        const QString error = file->errorString();
        QFile::remove(partial);
        throw DownloadFileError(QStringLiteral("cannot write %1: %2").arg(partial, error));
    }
    const qint64 size = file->size();
    // Catches a resource that ends inside the range: 130 bytes with offset 100 and length 50 leave
    // only 30.
    if (range && size != range->length) {
        QFile::remove(partial);
        throw networkError(url, QStringLiteral("got %1 of the %2 bytes asked for").arg(size).arg(range->length));
    }
    // QFile::rename does not replace an existing file, so the old one has to go first.
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw DownloadFileError(QStringLiteral("cannot rename %1 to %2").arg(partial, path));
    }
    co_return size;
}
