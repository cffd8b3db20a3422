#pragma once

// Shared pieces of the record readers: lists of records, optional nested
// records and the type checks of keys that are read but not kept.

#include "core/json.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// Keeps the members of a JSON object in document order.
template <class V>
using OrderedMap = QList<std::pair<QString, V>>;

namespace records {

[[noreturn]] void elementTypeError(std::string_view key, JsonValue::Type expected, JsonValue::Type actual);
[[noreturn]] void memberTypeError(std::string_view key, JsonValue::Type expected, JsonValue::Type actual);

// The reading rules on a member's value, for readers that walk an object's
// members once instead of looking each key up (absent or null → the default;
// another type → JsonTypeError naming the key).
QString text(const JsonValue &value, std::string_view key, const QString &fallback = QString());
std::optional<QString> optText(const JsonValue &value, std::string_view key);
qint64 integer(const JsonValue &value, std::string_view key, qint64 fallback = 0);
std::optional<qint64> optInteger(const JsonValue &value, std::string_view key);
std::optional<double> optReal(const JsonValue &value, std::string_view key);
void expectType(const JsonValue &value, std::string_view key, JsonValue::Type type);

// text() for values that repeat across a catalogue (taxonomy names and slugs,
// release statuses): equal texts share one string instead of each allocating
// its own. The table of shared texts is bounded.
QString sharedText(const JsonValue &value, std::string_view key, const QString &fallback = QString());
std::optional<QString> optSharedText(const JsonValue &value, std::string_view key);
// The same for a string's raw UTF-8.
QString sharedText(std::string_view utf8);

// Byte equality of short texts (keys, names) without a library call.
inline bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The position of key in a record's table of keys, -1 for keys it does not read.
// An answer's records come with their keys in one order: the key that followed
// the previous one last time is tried first, and only a miss searches the table.
template <std::size_t N>
int keyIndex(std::string_view key, const std::array<std::string_view, N> &keys)
{
    static_assert(N < 127);
    // The order learnt per table, on each thread (records are read on any thread).
    struct Order
    {
        const std::string_view *keys = nullptr;
        int previous = N; // N: the previous key was none of the table's
        std::array<signed char, N + 1> following{};
    };
    thread_local Order order;
    if (order.keys != keys.data()) {
        order.keys = keys.data();
        order.previous = N;
        order.following.fill(-1);
    }
    const int guess = order.following[std::size_t(order.previous)];
    int found = -1;
    if (guess >= 0 && sameText(keys[std::size_t(guess)], key)) {
        found = guess;
    } else {
        // Length and first letter first: most keys differ there, which spares the full compare.
        for (std::size_t i = 0; i < N; ++i) {
            const std::string_view candidate = keys[i];
            if (candidate.size() == key.size() && !key.empty() && candidate[0] == key[0] && sameText(candidate, key)) {
                found = int(i);
                break;
            }
        }
        order.following[std::size_t(order.previous)] = static_cast<signed char>(found);
    }
    order.previous = found >= 0 ? found : int(N);
    return found;
}

QString keyText(std::string_view key);

// Every element of an array read by T::fromJson; each must be an object.
template <class T>
QList<T> readElements(const JsonValue &array, std::string_view key)
{
    QList<T> result;
    if (array.isMissing())
        return result;
    result.reserve(qsizetype(array.size()));
    array.forEachElement([&](const JsonValue &element) {
        if (!element.isObject())
            elementTypeError(key, JsonValue::Type::Object, element.type());
        result.append(T::fromJson(element));
    });
    return result;
}

// The array under key as records: absent or null gives an empty list; any
// other non-array value is a type error.
template <class T>
QList<T> readList(const JsonValue &object, std::string_view key)
{
    return readElements<T>(object.array(key), key);
}

// The object under key as a record, absent when the key is absent or null.
template <class T>
std::optional<T> readOptional(const JsonValue &object, std::string_view key)
{
    const JsonValue value = object.object(key);
    if (value.isAbsent())
        return std::nullopt;
    return T::fromJson(value);
}

// "Read, not kept": an array whose elements must all be numbers.
void expectNumberList(const JsonValue &object, std::string_view key);

// "Read, not kept": an array of records, each checked by T::fromJson.
template <class T>
void expectList(const JsonValue &object, std::string_view key)
{
    (void)readList<T>(object, key);
}

// One decimal place when the score is present and above zero (8 → "8.0").
std::optional<QString> scoreLabel(std::optional<double> score);

} // namespace records
