#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// A catalogue request that failed: an error status, a time-out, a network
// failure or a request that could not be formed. Records that do not read
// raise JsonTypeError / JsonParseError instead (core/json.h).
class ApiError : public std::runtime_error
{
public:
    enum class Kind {
        Status,         // the server answered with an error status
        ConnectTimeout, // no connection within the connect time-out
        ReceiveTimeout, // the answer stalled longer than the receive time-out
        Network,        // refused, reset or dropped connection, TLS failure, ...
        InvalidRequest, // an identifier that cannot be a path segment
    };

    ApiError(Kind kind, const QString &message, int statusCode = 0, QByteArray body = {});

    Kind kind() const { return _kind; }
    bool isTimeout() const { return _kind == Kind::ConnectTimeout || _kind == Kind::ReceiveTimeout; }
    int statusCode() const { return _statusCode; } // 0 unless kind() is Status
    const QByteArray &body() const { return _body; } // the error response's body, if any
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind _kind;
    int _statusCode;
    QByteArray _body;
};
