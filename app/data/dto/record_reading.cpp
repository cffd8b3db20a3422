#include "data/dto/record_reading.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace records {

void elementTypeError(std::string_view key, JsonValue::Type expected, JsonValue::Type actual)
{
    std::string message = "JSON type error: expected ";
    message += JsonValue::typeName(expected);
    message += " elements in \"";
    message += key;
    message += "\", got ";
    message += JsonValue::typeName(actual);
    throw JsonTypeError(message);
}

void memberTypeError(std::string_view key, JsonValue::Type expected, JsonValue::Type actual)
{
    std::string message = "JSON type error: expected ";
    message += JsonValue::typeName(expected);
    message += ", got ";
    message += JsonValue::typeName(actual);
    message += " for \"";
    message += key;
    message += '"';
    throw JsonTypeError(message);
}

QString text(const JsonValue &value, std::string_view key, const QString &fallback)
{
    if (value.isMissing())
        return fallback;
    if (!value.isString())
        memberTypeError(key, JsonValue::Type::String, value.type());
    return value.toText();
}

std::optional<QString> optText(const JsonValue &value, std::string_view key)
{
    if (value.isMissing())
        return std::nullopt;
    return text(value, key);
}

qint64 integer(const JsonValue &value, std::string_view key, qint64 fallback)
{
    return optInteger(value, key).value_or(fallback);
}

std::optional<qint64> optInteger(const JsonValue &value, std::string_view key)
{
    if (value.isMissing())
        return std::nullopt;
    if (!value.isNumber())
        memberTypeError(key, JsonValue::Type::Number, value.type());
    return value.toInteger();
}

std::optional<double> optReal(const JsonValue &value, std::string_view key)
{
    if (value.isMissing())
        return std::nullopt;
    if (!value.isNumber())
        memberTypeError(key, JsonValue::Type::Number, value.type());
    return value.toReal();
}

void expectType(const JsonValue &value, std::string_view key, JsonValue::Type type)
{
    if (!value.isMissing() && value.type() != type)
        memberTypeError(key, type, value.type());
}

namespace {

constexpr std::size_t kMaxSharedTexts = 4096;
constexpr std::size_t kMaxSharedLength = 96;

struct TextHash
{
    using is_transparent = void;
    // FNV-1a: the texts are short, and this is cheaper than the library's hash for them.
    std::size_t operator()(std::string_view text) const
    {
        std::uint64_t hash = 14695981039346656037ull;
        for (const char ch : text)
            hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
        return std::size_t(hash);
    }
};

} // namespace

QString sharedText(const JsonValue &value, std::string_view key, const QString &fallback)
{
    if (value.isMissing())
        return fallback;
    if (!value.isString())
        memberTypeError(key, JsonValue::Type::String, value.type());
    // Records are read on the UI thread; one table per thread keeps this lock-free anyway.
    thread_local std::unordered_map<std::string, QString, TextHash, std::equal_to<>> shared;
    const std::string_view raw = value.toStringView();
    if (const auto found = shared.find(raw); found != shared.end())
        return found->second;
    QString text = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
    if (shared.size() < kMaxSharedTexts && raw.size() <= kMaxSharedLength)
        shared.emplace(std::string(raw), text);
    return text;
}

std::optional<QString> optSharedText(const JsonValue &value, std::string_view key)
{
    if (value.isMissing())
        return std::nullopt;
    return sharedText(value, key);
}

QString keyText(std::string_view key)
{
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

void expectNumberList(const JsonValue &object, std::string_view key)
{
    const JsonValue array = object.array(key);
    if (array.isMissing())
        return;
    for (const JsonValue &element : array.elements()) {
        if (!element.isNumber())
            elementTypeError(key, JsonValue::Type::Number, element.type());
    }
}

std::optional<QString> scoreLabel(std::optional<double> score)
{
    if (!score || !(*score > 0))
        return std::nullopt;
    return QString::number(*score, 'f', 1);
}

} // namespace records
