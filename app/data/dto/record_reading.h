#pragma once

// Shared pieces of the record readers: lists of records, optional nested
// records and the type checks of keys that are read but not kept.

#include "core/json.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <cstring>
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

// Byte equality of short texts (keys, names) without a library call: eight
// bytes at a time, the last word overlapping the one before it.
inline bool sameText(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    const char *p = a.data();
    const char *q = b.data();
    const auto word = [](const char *at) {
        std::uint64_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    const auto half = [](const char *at) {
        std::uint32_t w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8)
            if (word(p + i) != word(q + i))
                return false;
        return word(p + n - 8) == word(q + n - 8);
    }
    if (n >= 4)
        return half(p) == half(q) && half(p + n - 4) == half(q + n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != q[i])
            return false;
    return true;
}

// A record's table of keys, looked up by a perfect hash made when the program
// is compiled: the length and three letters of a key pick its slot, and one
// comparison confirms it. No state is kept between lookups, so records read
// on any thread in any key order cost the same.
template <std::size_t N>
class KeyTable
{
public:
    consteval explicit KeyTable(const std::array<std::string_view, N> &keys)
        : _keys(keys)
    {
        static_assert(N < 127);
        for (const std::string_view key : keys)
            if (key.empty())
                throw "a key table holds no empty key";
        for (std::uint32_t seed = 0x9E3779B1u; seed != 0x9E3779B1u + 2u * 100000u; seed += 2) {
            if (tryFill(seed))
                return;
        }
        throw "no collision-free hash for this key table: enlarge kBits";
    }

    // The position of key in the table, -1 for keys it does not hold.
    int find(std::string_view key) const
    {
        if (key.empty())
            return -1;
        const int index = _slots[slotOf(key, _seed)];
        return index >= 0 && sameText(_keys[std::size_t(index)], key) ? index : -1;
    }

private:
    static constexpr int kBits = N <= 8 ? 5 : N <= 32 ? 7 : 9;

    static constexpr std::size_t slotOf(std::string_view key, std::uint32_t seed)
    {
        const std::size_t n = key.size();
        const std::uint32_t mix = std::uint32_t(n & 0xff) | std::uint32_t(std::uint8_t(key[0])) << 8
                                  | std::uint32_t(std::uint8_t(key[n / 2])) << 16
                                  | std::uint32_t(std::uint8_t(key[n - 1])) << 24;
        return std::size_t((mix * seed) >> (32 - kBits));
    }

    constexpr bool tryFill(std::uint32_t seed)
    {
        _slots.fill(-1);
        for (std::size_t i = 0; i < N; ++i) {
            signed char &slot = _slots[slotOf(_keys[i], seed)];
            if (slot >= 0)
                return false;
            slot = static_cast<signed char>(i);
        }
        _seed = seed;
        return true;
    }

    std::array<std::string_view, N> _keys;
    std::array<signed char, std::size_t(1) << kBits> _slots{};
    std::uint32_t _seed = 0;
};

template <std::size_t N>
int keyIndex(std::string_view key, const KeyTable<N> &keys)
{
    return keys.find(key);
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
