#pragma once

#include "services/hls/cancellation_handle.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;

// The download engine's HTTP client: one connection pool for every playlist and
// file request, fixed time-outs and the single default header "User-Agent".
// A status outside 200…299 is an error (DownloadHttpError).
struct DownloadTimeouts
{
    std::chrono::milliseconds connect{30'000}; // until the request is sent
    std::chrono::milliseconds receive{60'000}; // longest silence while receiving
};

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
    using Progress = std::function<void(qint64 received, qint64 total)>;
    QCoro::Task<qint64> downloadToFile(QString url, QString path, CancellationHandlePtr handle,
                                       Progress progress = {});

    static QString partialPath(const QString &path) { return path + QStringLiteral(".part"); }

private:
    // Runs one GET; `sink` receives the body in pieces and returns false to stop
    // (a local failure, which the caller reports).
    QCoro::Task<void> _get(const QString &url, CancellationHandlePtr handle,
                           std::function<bool(const QByteArray &)> sink, Progress progress = {});

    Timeouts _timeouts;
    std::unique_ptr<QNetworkAccessManager> _network;
};
