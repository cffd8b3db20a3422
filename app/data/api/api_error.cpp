/*
 * Keeps the message as UTF-8 in std::runtime_error, which message() decodes again.
 */
#include "data/api/api_error.h"

ApiError::ApiError(Kind kind, const QString &message, int statusCode, QByteArray body)
    : std::runtime_error(message.toStdString())
    , _kind(kind)
    , _statusCode(statusCode)
    , _body(std::move(body))
{
}
