#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <utility>

// Query parameters in the order they are sent.
using QueryParams = QList<std::pair<QString, QString>>;

namespace request_url {

// A slug or identifier as one encoded path segment: everything but the
// unreserved characters is percent-encoded, so "/", "?", "#" and "%" cannot
// change the path or the query. Empty, "." and ".." cannot be a segment and
// raise ApiError (InvalidRequest).
QString segment(const QString &text);

// address + "?" + the parameters, each key and value percent-encoded
// ("+" and "&" in a value stay part of the value).
QUrl build(const QString &address, const QueryParams &params);

} // namespace request_url
