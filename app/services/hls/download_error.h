#pragma once

#include <QString>

#include <stdexcept>

// A failed request of the download client: an error status, a time-out, a network
// failure, or a cancellation through the transfer's handle.
class DownloadHttpError : public std::runtime_error
{
public:
    enum class Kind { Status, ConnectTimeout, ReceiveTimeout, Network, Cancelled };

    DownloadHttpError(Kind kind, const QString &message, int statusCode = 0)
        : std::runtime_error(message.toStdString()), _kind(kind), _statusCode(statusCode)
    {
    }

    Kind kind() const { return _kind; }
    bool isCancellation() const { return _kind == Kind::Cancelled; }
    int statusCode() const { return _statusCode; }

private:
    Kind _kind;
    int _statusCode;
};

// A local file operation of a download that failed (disk full, no permission, ...).
class DownloadFileError : public std::runtime_error
{
public:
    explicit DownloadFileError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// A fetched playlist that is not an HLS playlist (an error page, a truncated body, ...).
class PlaylistError : public std::runtime_error
{
public:
    explicit PlaylistError(const QString &message) : std::runtime_error(message.toStdString()) {}
};
