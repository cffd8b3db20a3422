/*
 * Builds request addresses by percent-encoding each piece before joining it.
 */
#include "data/api/request_url.h"

#include "data/api/api_error.h"

namespace request_url {

QString segment(const QString &text)
{
    // Percent-encoding leaves dots alone, so ".." would still read as a step up the path.
    if (text.isEmpty() || text == QLatin1String(".") || text == QLatin1String("..")) {
        throw ApiError(ApiError::Kind::InvalidRequest,
                       QStringLiteral("\"%1\" is not a valid identifier in a request path").arg(text));
    }
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QUrl build(const QString &address, const QueryParams &params)
{
    QByteArray encoded = address.toUtf8();
    // Pairs page=1 and limit=12 give "?page=1&limit=12"; without pairs no "?" is added.
    char separator = '?';
    for (const auto &[key, value] : params) {
        encoded += separator;
        encoded += QUrl::toPercentEncoding(key);
        encoded += '=';
        encoded += QUrl::toPercentEncoding(value);
        separator = '&';
    }
    // StrictMode turns a malformed address into an invalid QUrl instead of repairing it.
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

} // namespace request_url
