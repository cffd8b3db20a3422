#pragma once

// The simdjson side of JsonValue, for the few hot readers that walk the parsed
// document directly (long lists of titles) instead of going through JsonValue
// per member. Same reading rules as JsonValue. Only for sources of the core
// library, which links simdjson privately.

#include "core/json.h"

#include <simdjson.h>

#include <cstring>
#include <limits>

struct JsonAccess
{
    static simdjson::dom::element element(const JsonValue &value)
    {
        simdjson::dom::element el;
        std::memcpy(static_cast<void *>(&el), value._element, sizeof el);
        return el;
    }

    static JsonValue::Type typeOf(simdjson::dom::element el)
    {
        using simdjson::dom::element_type;
        switch (el.type()) {
        case element_type::NULL_VALUE: return JsonValue::Type::Null;
        case element_type::BOOL: return JsonValue::Type::Bool;
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE: return JsonValue::Type::Number;
        case element_type::STRING: return JsonValue::Type::String;
        case element_type::ARRAY: return JsonValue::Type::Array;
        case element_type::OBJECT: return JsonValue::Type::Object;
        }
        return JsonValue::Type::Absent;
    }

    static JsonValue make(simdjson::dom::element el)
    {
        JsonValue value;
        std::memcpy(value._element, static_cast<const void *>(&el), sizeof el);
        value._type = typeOf(el);
        return value;
    }
};

namespace jsondom {

using simdjson::dom::element;
using simdjson::dom::element_type;

// A member of the wrong type: JsonTypeError naming the key.
[[noreturn]] void memberTypeError(std::string_view key, JsonValue::Type expected, element actual);

inline bool isMissing(element el)
{
    return el.type() == element_type::NULL_VALUE;
}

// Any JSON number truncated toward zero (unsigned values above the range clamp).
qint64 truncateToInteger(double d);
inline qint64 integerOf(element el)
{
    switch (el.type()) {
    case element_type::INT64: return el.get_int64().value_unsafe();
    case element_type::UINT64: {
        const uint64_t u = el.get_uint64().value_unsafe();
        return u > uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(u);
    }
    default: return truncateToInteger(el.get_double().value_unsafe());
    }
}

inline double realOf(element el)
{
    switch (el.type()) {
    case element_type::INT64: return double(el.get_int64().value_unsafe());
    case element_type::UINT64: return double(el.get_uint64().value_unsafe());
    default: return el.get_double().value_unsafe();
    }
}

inline bool isNumber(element el)
{
    const element_type t = el.type();
    return t == element_type::INT64 || t == element_type::UINT64 || t == element_type::DOUBLE;
}

// The raw UTF-8 of a string member; nullopt when null; JsonTypeError for another type.
inline std::optional<std::string_view> optString(element el, std::string_view key)
{
    if (el.type() == element_type::STRING)
        return el.get_string().value_unsafe();
    if (el.type() == element_type::NULL_VALUE)
        return std::nullopt;
    memberTypeError(key, JsonValue::Type::String, el);
}

inline QString toText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

inline QString text(element el, std::string_view key, const QString &fallback = QString())
{
    const std::optional<std::string_view> raw = optString(el, key);
    return raw ? toText(*raw) : fallback;
}

inline std::optional<QString> optText(element el, std::string_view key)
{
    const std::optional<std::string_view> raw = optString(el, key);
    if (!raw)
        return std::nullopt;
    return toText(*raw);
}

inline std::optional<qint64> optInteger(element el, std::string_view key)
{
    if (isNumber(el))
        return integerOf(el);
    if (isMissing(el))
        return std::nullopt;
    memberTypeError(key, JsonValue::Type::Number, el);
}

inline qint64 integer(element el, std::string_view key, qint64 fallback = 0)
{
    return optInteger(el, key).value_or(fallback);
}

inline std::optional<double> optReal(element el, std::string_view key)
{
    if (isNumber(el))
        return realOf(el);
    if (isMissing(el))
        return std::nullopt;
    memberTypeError(key, JsonValue::Type::Number, el);
}

// "Read, not kept": a present, non-null member must have the given type.
inline void expectType(element el, std::string_view key, JsonValue::Type type)
{
    const JsonValue::Type actual = JsonAccess::typeOf(el);
    if (actual != type && actual != JsonValue::Type::Null)
        memberTypeError(key, type, el);
}

} // namespace jsondom
