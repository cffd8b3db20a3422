#pragma once

#include "services/hls/cancellation_handle.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// A part of a resource: `length` bytes from `offset`.
struct ByteRange
{
    qint64 offset = 0;
    qint64 length = 0;
};

struct DownloadTimeouts
{
    std::chrono::milliseconds connect{30'000}; // until connected, the TLS handshake included
    std::chrono::milliseconds receive{60'000}; // longest silence while receiving
};

class CurlMulti;

// The download engine's HTTP client (libcurl), on the calling thread's event loop.
// Requests may run at once (each awaited on its own) and share the connections:
// kept-alive HTTP/1.1, HTTP/2 where the server offers it, TLS sessions. Fixed
// time-outs and the single default header "User-Agent". Redirects are followed
// (up to kMaxRedirects, never from https to http); https checks certificates against
// the system's authorities and those of the app's default SSL configuration. The
// proxies of the environment (http_proxy, https_proxy, no_proxy) are used. A status
// outside 200…299 is an error (DownloadHttpError). A kept-alive connection that the
// server closed before answering is retried once on a new connection.
class DownloadHttpClient
{
public:
    using Timeouts = DownloadTimeouts;

    explicit DownloadHttpClient(Timeouts timeouts = {});
    ~DownloadHttpClient();
    DownloadHttpClient(const DownloadHttpClient &) = delete;
    DownloadHttpClient &operator=(const DownloadHttpClient &) = delete;

    // The body as text ("" when there is none).
    QCoro::Task<QString> getText(QString url, CancellationHandlePtr handle);

    // Streams the body to `path`. The body goes to "<path>.part" first and is renamed
    // when complete, so a file at `path` is always whole; a failed or cancelled
    // transfer leaves neither file behind. Returns the file's length.
    // DownloadFileError when the file cannot be written. `progress`, when given,
    // hears the received and total bytes (total ≤ 0 when the server sent no length).
    // With a `range`, only that part is asked for ("Range: bytes=a-b") and written;
    // a server that ignores the header and sends the whole resource is cut to the
    // range. A file shorter than the range is an error.
    using Progress = std::function<void(qint64 received, qint64 total)>;
    QCoro::Task<qint64> downloadToFile(QString url, QString path, CancellationHandlePtr handle,
                                       Progress progress = {}, std::optional<ByteRange> range = {});

    static QString partialPath(const QString &path) { return path + QStringLiteral(".part"); }

    static constexpr int kMaxRedirects = 10;
    int idleConnections() const;   // kept alive for the next request, not closed by the server
    int connectionsOpened() const; // since construction

private:
    // Runs one GET; `sink` receives the body in pieces and returns false to stop
    // (a local failure, which the caller reports). With a `range`, the sink gets
    // exactly the bytes of that range, whether the server answers 206 or 200.
    QCoro::Task<void> _get(QString url, CancellationHandlePtr handle, std::function<bool(QByteArrayView)> sink,
                           Progress progress = {}, std::optional<ByteRange> range = {});

    // Made for the first request: libcurl is loaded then, not with the program.
    CurlMulti &_transfers();

    Timeouts _timeouts;
    std::unique_ptr<CurlMulti> _multi;
};
