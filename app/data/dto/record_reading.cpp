#include "data/dto/record_reading.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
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

// Shared texts live for the rest of the program in a bounded store, and are
// handed out as QStrings over that storage (as QStringLiteral's are): copying
// and dropping them then touches no reference count and frees nothing, which
// matters for the several taxonomy names each title of a list carries. Once
// the store is full, new shared texts are ordinary strings again.
class PermanentTexts
{
public:
    static PermanentTexts &instance()
    {
        // Never destroyed: records holding these texts may outlive static destruction.
        static PermanentTexts *const texts = new PermanentTexts;
        return *texts;
    }

    // The text over permanent storage; an ordinary copy when the store is full.
    QString keep(const QString &text)
    {
        const std::size_t n = std::size_t(text.size());
        const std::lock_guard lock(_mutex);
        if (_kept + n > kLimit)
            return text;
        if (_chunks.empty() || _used + n > kChunk) {
            _chunks.push_back(std::make_unique<char16_t[]>(kChunk));
            _used = 0;
        }
        char16_t *at = _chunks.back().get() + _used;
        std::memcpy(at, text.utf16(), n * sizeof(char16_t));
        _used += n;
        _kept += n;
        return QString::fromRawData(reinterpret_cast<const QChar *>(at), qsizetype(n));
    }

private:
    static constexpr std::size_t kChunk = std::size_t(16) << 10;   // UTF-16 units
    static constexpr std::size_t kLimit = std::size_t(256) << 10;  // UTF-16 units: 512 KB at most
    std::mutex _mutex;
    std::vector<std::unique_ptr<char16_t[]>> _chunks;
    std::size_t _used = 0;
    std::size_t _kept = 0;
};

// A direct-mapped table: a text whose slot holds another one simply takes the
// slot over, so the table stays small and needs no eviction.
constexpr int kSharedBits = 10;
constexpr std::size_t kSharedSlots = std::size_t(1) << kSharedBits;
constexpr std::size_t kMaxSharedLength = 96;

struct SharedSlot
{
    std::string raw;
    QString text;
};

// The length and the first and last bytes: cheap, and enough to spread the
// few hundred names and slugs of a catalogue over the table.
std::size_t slotOf(std::string_view text)
{
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    const std::size_t n = text.size();
    if (n >= 8) {
        std::memcpy(&head, text.data(), 8);
        std::memcpy(&tail, text.data() + n - 8, 8);
    } else if (n > 0) {
        std::memcpy(&head, text.data(), n);
    }
    // The high bits of the products depend on every byte read.
    const std::uint64_t hash = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ (n * 0x165667B19E3779F9ull);
    return std::size_t(hash >> (64 - kSharedBits));
}

} // namespace

QString sharedText(std::string_view raw)
{
    if (raw.empty() || raw.size() > kMaxSharedLength)
        return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
    // Records are read on the UI thread; a table per thread keeps this safe anywhere.
    thread_local std::vector<SharedSlot> table(kSharedSlots);
    SharedSlot &slot = table[slotOf(raw)];
    if (!sameText(slot.raw, raw) || slot.text.isNull()) {
        slot.raw.assign(raw);
        slot.text = PermanentTexts::instance().keep(QString::fromUtf8(raw.data(), qsizetype(raw.size())));
    }
    return slot.text;
}

QString sharedText(const JsonValue &value, std::string_view key, const QString &fallback)
{
    if (value.isMissing())
        return fallback;
    if (!value.isString())
        memberTypeError(key, JsonValue::Type::String, value.type());
    return sharedText(value.toStringView());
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
