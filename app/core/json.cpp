/*
 * Parses JSON with simdjson and writes compact JSON. A parse takes a pooled or new document, fills
 * it with the thread's parser and keeps its root; root() wraps that element in a JsonValue, which
 * holds the small element and its type but still points into the document. Readers check the type
 * first, which is why the unchecked simdjson getters after it are valid. Dropping or overwriting a
 * JsonDocument offers its buffers to the mutex-guarded pool, for a later parse on any thread. The
 * writer appends to one byte array and keeps a stack of flags that decides where commas go.
 */
#include "core/json.h"
#include "core/json_dom.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <mutex>
#include <vector>

namespace dom = simdjson::dom;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a preprocessor without __has_feature could not parse the call on the
// same line as defined(). Compilers that define __SANITIZE_ADDRESS__ are covered by the next
// condition.
#define TAVELO_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TAVELO_ADDRESS_SANITIZER)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// JsonAccess moves elements in and out of the 16-byte _element with memcpy, which is valid only
// for a trivially copyable type that fits.
static_assert(sizeof(dom::element) <= 16, "JsonValue keeps a simdjson element inline");
static_assert(std::is_trivially_copyable_v<dom::element>);

namespace {

// Builds texts such as: JSON type error: expected string, got number for "title". Without a key
// the last part is left out.
[[noreturn]] void typeError(JsonValue::Type expected, JsonValue::Type actual, std::string_view key = {})
{
    std::string message = "JSON type error: expected ";
    message += JsonValue::typeName(expected);
    message += ", got ";
    message += JsonValue::typeName(actual);
    if (!key.empty()) {
        message += " for \"";
        message += key;
        message += '"';
    }
    throw JsonTypeError(message);
}

} // namespace

qint64 jsondom::truncateToInteger(double d)
{
    // NaN fails both range comparisons below and would reach the cast, where the result is
    // undefined.
    if (std::isnan(d))
        return 0;
    // This literal has no exact double and rounds to 2^63, one above the largest qint64, so >=
    // catches the first value that cannot be cast. -2^63 is itself the smallest qint64. Thus 1e19
    // gives 9223372036854775807 and -2.9 gives -2.
    constexpr double maxExact = 9223372036854775807.0;
    if (d >= maxExact)
        return std::numeric_limits<qint64>::max();
    if (d <= -maxExact)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(d));
}

// Gives the inline readers of json_dom.h access to typeError, which is local to this source.
void jsondom::memberTypeError(std::string_view key, JsonValue::Type expected, element actual)
{
    typeError(expected, JsonAccess::typeOf(actual), key);
}

const char *JsonValue::typeName(Type type)
{
    switch (type) {
    case Type::Absent: return "absent";
    case Type::Null: return "null";
    case Type::Bool: return "boolean";
    case Type::Number: return "number";
    case Type::String: return "string";
    case Type::Array: return "array";
    case Type::Object: return "object";
    }
    return "?";
}

QString JsonValue::toText() const
{
    const std::string_view view = toStringView();
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

std::string_view JsonValue::toStringView() const
{
    if (_type != Type::String)
        typeError(Type::String, _type);
    // No copy is made: the view points into the document's string buffer, so it must not outlive
    // the document. toText() makes an independent QString.
    return JsonAccess::element(*this).get_string().value_unsafe();
}

qint64 JsonValue::toInteger() const
{
    if (_type != Type::Number)
        typeError(Type::Number, _type);
    return jsondom::integerOf(JsonAccess::element(*this));
}

double JsonValue::toReal() const
{
    if (_type != Type::Number)
        typeError(Type::Number, _type);
    return jsondom::realOf(JsonAccess::element(*this));
}

bool JsonValue::isTrue() const
{
    return _type == Type::Bool && JsonAccess::element(*this).get_bool().value_unsafe();
}

JsonValue JsonValue::operator[](std::string_view key) const
{
    // A non-object answers absent instead of throwing, so a chain such as v["a"]["b"] ends in an
    // absent value when "a" is missing or a number.
    if (_type != Type::Object)
        return {};
    dom::element member;
    // get() returns an error code, so a true condition means that the key was not found. The
    // lookup scans the members in order; with duplicate keys the first one wins, whereas members()
    // and forEachMember() deliver them all.
    if (JsonAccess::element(*this).get_object().value_unsafe().at_key(key).get(member))
        return {};
    return JsonAccess::make(member);
}

std::vector<std::pair<std::string_view, JsonValue>> JsonValue::members() const
{
    if (_type != Type::Object)
        typeError(Type::Object, _type);
    std::vector<std::pair<std::string_view, JsonValue>> result;
    const dom::object object = JsonAccess::element(*this).get_object().value_unsafe();
    result.reserve(object.size());
    for (const dom::key_value_pair field : object)
        result.emplace_back(field.key, JsonAccess::make(field.value));
    return result;
}

std::vector<JsonValue> JsonValue::elements() const
{
    if (_type != Type::Array)
        typeError(Type::Array, _type);
    std::vector<JsonValue> result;
    const dom::array array = JsonAccess::element(*this).get_array().value_unsafe();
    result.reserve(array.size());
    for (const dom::element el : array)
        result.push_back(JsonAccess::make(el));
    return result;
}

void JsonValue::forEachMember(JsonVisitor<void(std::string_view, const JsonValue &)> visit) const
{
    if (_type != Type::Object)
        typeError(Type::Object, _type);
    // Copy out of the temporary result first: iterating it directly dangles.
    const dom::object object = JsonAccess::element(*this).get_object().value_unsafe();
    for (const dom::key_value_pair field : object)
        visit(field.key, JsonAccess::make(field.value));
}

void JsonValue::forEachElement(JsonVisitor<void(const JsonValue &)> visit) const
{
    if (_type != Type::Array)
        typeError(Type::Array, _type);
    const dom::array array = JsonAccess::element(*this).get_array().value_unsafe();
    for (const dom::element el : array)
        visit(JsonAccess::make(el));
}

std::size_t JsonValue::size() const
{
    // Copying the bytes of an absent value is harmless, because the getters below run only after
    // the type check.
    const dom::element el = JsonAccess::element(*this);
    if (_type == Type::Array)
        return el.get_array().value_unsafe().size();
    if (_type == Type::Object)
        return el.get_object().value_unsafe().size();
    return 0;
}

QString JsonValue::text(std::string_view key, const QString &fallback) const
{
    const JsonValue v = (*this)[key];
    // Missing is tested before the type, so null and an unknown key give the fallback while a
    // number throws with the key's name. An empty string is present and is returned as it is. The
    // other keyed readers below keep this order.
    if (v.isMissing())
        return fallback;
    if (!v.isString())
        typeError(Type::String, v._type, key);
    return v.toText();
}

std::optional<QString> JsonValue::optText(std::string_view key) const
{
    const JsonValue v = (*this)[key];
    if (v.isMissing())
        return std::nullopt;
    if (!v.isString())
        typeError(Type::String, v._type, key);
    return v.toText();
}

qint64 JsonValue::integer(std::string_view key, qint64 fallback) const
{
    // The fallback replaces only a missing value; a member of the wrong type still throws from
    // optInteger().
    return optInteger(key).value_or(fallback);
}

std::optional<qint64> JsonValue::optInteger(std::string_view key) const
{
    const JsonValue v = (*this)[key];
    if (v.isMissing())
        return std::nullopt;
    if (!v.isNumber())
        typeError(Type::Number, v._type, key);
    return v.toInteger();
}

double JsonValue::real(std::string_view key, double fallback) const
{
    return optReal(key).value_or(fallback);
}

std::optional<double> JsonValue::optReal(std::string_view key) const
{
    const JsonValue v = (*this)[key];
    if (v.isMissing())
        return std::nullopt;
    if (!v.isNumber())
        typeError(Type::Number, v._type, key);
    return v.toReal();
}

bool JsonValue::flag(std::string_view key) const
{
    return (*this)[key].isTrue();
}

JsonValue JsonValue::object(std::string_view key) const
{
    const JsonValue v = (*this)[key];
    if (v.isMissing())
        return {};
    if (!v.isObject())
        typeError(Type::Object, v._type, key);
    return v;
}

JsonValue JsonValue::array(std::string_view key) const
{
    const JsonValue v = (*this)[key];
    if (v.isMissing())
        return {};
    if (!v.isArray())
        typeError(Type::Array, v._type, key);
    return v;
}

void JsonValue::expect(std::string_view key, Type type) const
{
    const JsonValue v = (*this)[key];
    if (!v.isMissing() && v._type != type)
        typeError(type, v._type, key);
}

QByteArray JsonValue::toJson() const
{
    // An absent value has no element to encode and gives empty bytes, unlike a JSON null, which
    // gives the text null.
    if (isAbsent())
        return QByteArray();
    const std::string text = simdjson::minify(JsonAccess::element(*this));
    return QByteArray(text.data(), qsizetype(text.size()));
}

// ---------------------------------------------------------------------------

struct JsonDocument::Impl
{
    dom::document document;
    dom::element root;

    // Documents of answers already dropped are kept for the next parse: a fresh
    // document allocates its tape and string buffers (about ten times the
    // answer's size) and faults their pages in on every answer. Only four
    // documents of answers up to 128 KB are kept: at most about 5 MB held.
    // None under AddressSanitizer, which should still report a value read after its document is gone.
    static constexpr std::size_t kPooled = kUnderAddressSanitizer ? 0 : 4;
    static constexpr std::size_t kMaxPooledCapacity = std::size_t(128) << 10; // bytes of JSON

    struct Pool
    {
        Pool() { free.reserve(kPooled); } // giving back never allocates
        std::mutex mutex;
        std::vector<std::unique_ptr<Impl>> free;
    };
    static Pool &pool()
    {
        // Never destroyed: documents may still be dropped while the program exits.
        static Pool *const instance = new Pool;
        return *instance;
    }

    // A kept document large enough for `length` bytes when there is one, else a new one.
    static std::unique_ptr<Impl> take(std::size_t length)
    {
        // Longer answers skip the pool, since give() keeps no document above this capacity.
        if (length <= kMaxPooledCapacity) {
            Pool &kept = pool();
            const std::lock_guard lock(kept.mutex);
            // Searches from the most recently returned document backwards and takes the first that
            // is large enough, not the tightest fit.
            for (auto it = kept.free.rbegin(); it != kept.free.rend(); ++it) {
                if ((*it)->document.capacity() >= length) {
                    std::unique_ptr<Impl> impl = std::move(*it);
                    // A reverse iterator's base() is one position past its element, so the next
                    // one's base() is the element itself. The slot, emptied by the move above,
                    // must go, or a later search would dereference null.
                    kept.free.erase(std::next(it).base());
                    return impl;
                }
            }
        }
        return std::make_unique<Impl>();
    }

    static void give(std::unique_ptr<Impl> impl)
    {
        // Null comes from a moved-from JsonDocument, and capacity 0 from one that never allocated.
        // Oversized documents are freed here so that one large answer does not pin its buffers.
        if (!impl || impl->document.capacity() == 0 || impl->document.capacity() > kMaxPooledCapacity)
            return;
        Pool &kept = pool();
        const std::lock_guard lock(kept.mutex);
        if (kept.free.size() < kPooled)
            kept.free.push_back(std::move(impl));
    }
};

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument()
{
    Impl::give(std::move(_impl));
}
JsonDocument::JsonDocument(JsonDocument &&) noexcept = default;
JsonDocument &JsonDocument::operator=(JsonDocument &&other) noexcept
{
    // Without this test, self-assignment would give the document away and leave this object empty.
    // A defaulted assignment would free the old document instead of offering it to the pool.
    if (this != &other) {
        Impl::give(std::move(_impl));
        _impl = std::move(other._impl);
    }
    return *this;
}

JsonDocument JsonDocument::parse(QByteArrayView bytes)
{
    // One parser per thread holds the scratch buffers; each document owns its tape.
    thread_local dom::parser parser;
    JsonDocument doc;
    doc._impl = Impl::take(std::size_t(bytes.size()));
    // The last argument lets simdjson copy the input into a padded buffer: it reads some bytes
    // past the end, and a plain view does not promise that those exist.
    const auto result = parser.parse_into_document(doc._impl->document,
                                                   reinterpret_cast<const uint8_t *>(bytes.data()),
                                                   size_t(bytes.size()), true);
    // On a throw, doc's destructor still offers the buffers to the pool. Its root stays unset or
    // stale, which no caller can see because doc is never returned.
    if (result.error())
        throw JsonParseError(std::string("malformed JSON: ") + simdjson::error_message(result.error()));
    doc._impl->root = result.value_unsafe();
    return doc;
}

JsonValue JsonDocument::root() const
{
    if (!_impl)
        return {};
    return JsonAccess::make(_impl->root);
}

// ---------------------------------------------------------------------------

void JsonWriter::separator()
{
    // A value right after its key takes no comma. For {"a":[1,2]}: the key clears the object's
    // first flag, the array start consumes _afterKey, 1 clears the array's flag, and 2 finds it
    // cleared and writes the comma.
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_first.empty()) {
        if (!_first.back())
            _out += ',';
        _first.back() = false;
    }
}

JsonWriter &JsonWriter::beginObject()
{
    separator();
    _out += '{';
    _first.push_back(true);
    return *this;
}

JsonWriter &JsonWriter::endObject()
{
    _out += '}';
    // Begin and end calls must pair up, since popping an empty stack is undefined. The parent's
    // flag was already cleared when this container began, so its next entry gets a comma.
    _first.pop_back();
    return *this;
}

JsonWriter &JsonWriter::beginArray()
{
    separator();
    _out += '[';
    _first.push_back(true);
    return *this;
}

JsonWriter &JsonWriter::endArray()
{
    _out += ']';
    _first.pop_back();
    return *this;
}

namespace {

bool needsEscape(unsigned char c)
{
    // The parameter is unsigned so that UTF-8 bytes from 0x80 up do not compare as negative; they
    // pass through unescaped.
    return c < 0x20 || c == '"' || c == '\\';
}

// Appends text as a JSON string, followed by `suffix` unless it is 0.
void appendEscaped(QByteArray &out, std::string_view text, char suffix = 0)
{
    // Most text needs no escape: one resize and one copy.
    bool plain = true;
    for (const char ch : text)
        plain &= !needsEscape(static_cast<unsigned char>(ch));
    if (plain) {
        const qsizetype at = out.size();
        // Room for two quotes, plus the suffix if there is one; the writes below rely on this
        // exact size.
        out.resize(at + qsizetype(text.size()) + (suffix ? 3 : 2));
        char *p = out.data() + at;
        *p++ = '"';
        std::memcpy(p, text.data(), text.size());
        p += text.size();
        *p++ = '"';
        if (suffix)
            *p = suffix;
        return;
    }
    static const char hex[] = "0123456789abcdef";
    out += '"';
    // Runs of characters that need no escape are copied in one append.
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!needsEscape(c))
            continue;
        // For a"b the quote at i = 1 flushes a, moves run to 2 and writes the escape; the append
        // after the loop adds b.
        out.append(text.data() + run, qsizetype(i - run));
        run = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    out.append(text.data() + run, qsizetype(text.size() - run));
    out += '"';
    if (suffix)
        out += suffix;
}

} // namespace

JsonWriter &JsonWriter::key(std::string_view name)
{
    separator();
    // The colon goes in as the suffix, so a plain key needs one resize in all.
    appendEscaped(_out, name, ':');
    _afterKey = true;
    return *this;
}

JsonWriter &JsonWriter::value(const QString &text)
{
    separator();
    // Fast path for plain printable ASCII (slugs, addresses, numbers): narrowed
    // straight into the output. Both loops run without early exits so that the
    // compiler can vectorise them.
    const char16_t *in = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    bool plain = true;
    for (qsizetype i = 0; i < n; ++i)
        plain &= in[i] >= 0x20 && in[i] < 0x80 && in[i] != u'"' && in[i] != u'\\';
    if (!plain) {
        const QByteArray utf8 = text.toUtf8();
        appendEscaped(_out, std::string_view(utf8.constData(), size_t(utf8.size())));
        return *this;
    }
    const qsizetype at = _out.size();
    _out.resize(at + n + 2);
    char *out = _out.data() + at;
    *out++ = '"';
    // Each unit was checked to be below 0x80, so narrowing keeps its value and one byte per unit
    // is enough.
    for (qsizetype i = 0; i < n; ++i)
        out[i] = char(in[i]);
    out[n] = '"';
    return *this;
}

JsonWriter &JsonWriter::value(std::string_view text)
{
    separator();
    appendEscaped(_out, text);
    return *this;
}

JsonWriter &JsonWriter::value(qint64 number)
{
    separator();
    // The longest value, -9223372036854775808, takes 20 characters. to_chars adds no terminator,
    // so the length comes from result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    _out.append(buffer, qsizetype(result.ptr - buffer));
    return *this;
}

JsonWriter &JsonWriter::value(double number)
{
    separator();
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(number)) {
        _out += "null";
        return *this;
    }
    char buffer[64];
    // Writes the shortest text that reads back as the same double, independent of locale. A form
    // with an exponent, such as 1e+30, needs no added ".0".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    std::string_view written(buffer, size_t(result.ptr - buffer));
    _out.append(written.data(), qsizetype(written.size()));
    // Keep doubles recognisable as such: 1 is written 1.0.
    if (written.find_first_of(".eE") == std::string_view::npos)
        _out += ".0";
    return *this;
}

JsonWriter &JsonWriter::value(bool flag)
{
    separator();
    _out += flag ? "true" : "false";
    return *this;
}

JsonWriter &JsonWriter::null()
{
    separator();
    _out += "null";
    return *this;
}

JsonWriter &JsonWriter::raw(QByteArrayView json)
{
    // The bytes are not checked, so they must be one complete JSON value; commas around them are
    // handled as for other values.
    separator();
    _out.append(json.data(), json.size());
    return *this;
}
