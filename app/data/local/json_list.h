#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QList>

#include <optional>

// A stored JSON array of records. Anything unreadable (malformed JSON, not an
// array, an element or a value of the wrong type) reads as an empty list:
// stored lists are the program's own, and a damaged one must not block the
// feature that uses it. `read` converts one element (JsonTypeError on a wrong type).
template <typename T, typename Read>
QList<T> decodeJsonList(const std::optional<QByteArray> &utf8, Read read)
{
    if (!utf8 || utf8->isEmpty())
        return {};
    try {
        const JsonDocument doc = JsonDocument::parse(*utf8);
        const JsonValue root = doc.root();
        if (!root.isArray())
            return {};
        QList<T> list;
        list.reserve(qsizetype(root.size()));
        for (const JsonValue &element : root.elements())
            list.push_back(read(element));
        return list;
    } catch (const JsonParseError &) {
    } catch (const JsonTypeError &) {
    }
    return {};
}

// The JSON array of the records' writeJson forms, in list order.
template <typename T>
QByteArray encodeJsonList(const QList<T> &list)
{
    JsonWriter out;
    out.beginArray();
    for (const T &record : list)
        record.writeJson(out);
    out.endArray();
    return out.take();
}
