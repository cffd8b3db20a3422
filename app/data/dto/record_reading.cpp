#include "data/dto/record_reading.h"

#include <cstdint>
#include <string>
#include <vector>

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

// A direct-mapped table: a text whose slot holds another one simply takes the
// slot over, so the table stays small and needs no eviction.
constexpr std::size_t kSharedSlots = 1024; // a power of two
constexpr std::size_t kMaxSharedLength = 96;

struct SharedSlot
{
    std::string raw;
    QString text;
};

// FNV-1a: the texts are short.
std::size_t slotOf(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char ch : text)
        hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    return std::size_t(hash) & (kSharedSlots - 1);
}

} // namespace

QString sharedText(const JsonValue &value, std::string_view key, const QString &fallback)
{
    if (value.isMissing())
        return fallback;
    if (!value.isString())
        memberTypeError(key, JsonValue::Type::String, value.type());
    const std::string_view raw = value.toStringView();
    if (raw.size() > kMaxSharedLength)
        return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
    // Records are read on the UI thread; a table per thread keeps this safe anywhere.
    thread_local std::vector<SharedSlot> table(kSharedSlots);
    SharedSlot &slot = table[slotOf(raw)];
    if (slot.raw != raw || slot.text.isNull()) {
        slot.raw.assign(raw);
        slot.text = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
    }
    return slot.text;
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
