#pragma once

// JSON reading and writing.
//
// Reading: JsonDocument parses bytes once (simdjson); JsonValue is a cheap view
// into it with the reading rules every record follows:
//   - text: a JSON string; absent or null → the default; anything else → JsonTypeError
//   - integer: any JSON number truncated toward zero; other types → JsonTypeError
//   - real: any JSON number as a double
//   - flag: true only for the JSON literal true, never an error
//   - object / array members: absent or null → an absent value; another type → JsonTypeError
// Object members keep document order. A JsonValue is valid while its document lives.
//
// Writing: JsonWriter builds compact JSON with keys in the order they are written.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <string_view>
#include <utility>
#include <vector>

// A value of the wrong JSON type: fails the whole read.
class JsonTypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Bytes that are not JSON at all.
class JsonParseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A non-owning reference to a callable, for visiting members and elements
// without building a list first. Valid only during the call it is passed to.
template <class Signature>
class JsonVisitor;

template <class R, class... Args>
class JsonVisitor<R(Args...)>
{
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, JsonVisitor>)
    JsonVisitor(F &&f) // implicit: callers pass lambdas directly
        : _object(const_cast<void *>(static_cast<const void *>(&f)))
        , _call([](void *object, Args... args) -> R { return (*static_cast<std::remove_reference_t<F> *>(object))(std::forward<Args>(args)...); })
    {
    }
    R operator()(Args... args) const { return _call(_object, std::forward<Args>(args)...); }

private:
    void *_object;
    R (*_call)(void *, Args...);
};

class JsonValue
{
public:
    enum class Type { Absent, Null, Bool, Number, String, Array, Object };

    JsonValue() = default; // absent

    Type type() const { return _type; }
    bool isAbsent() const { return _type == Type::Absent; }
    bool isNull() const { return _type == Type::Null; }
    // Absent or null: the value takes its default.
    bool isMissing() const { return _type == Type::Absent || _type == Type::Null; }
    bool isBool() const { return _type == Type::Bool; }
    bool isNumber() const { return _type == Type::Number; }
    bool isString() const { return _type == Type::String; }
    bool isArray() const { return _type == Type::Array; }
    bool isObject() const { return _type == Type::Object; }

    // The value itself, converted by the reading rules (JsonTypeError on a wrong type).
    QString toText() const;
    std::string_view toStringView() const; // raw UTF-8 of a string
    qint64 toInteger() const;              // truncated toward zero
    double toReal() const;
    bool isTrue() const;                   // exactly the literal true

    // Object member by key; absent when this is not an object or has no such key.
    JsonValue operator[](std::string_view key) const;
    // Members in document order (objects only; JsonTypeError otherwise).
    std::vector<std::pair<std::string_view, JsonValue>> members() const;
    // Elements in order (arrays only; JsonTypeError otherwise).
    std::vector<JsonValue> elements() const;
    std::size_t size() const; // elements of an array or members of an object
    // The same without building a list: each member / element in order.
    void forEachMember(JsonVisitor<void(std::string_view, const JsonValue &)> visit) const;
    void forEachElement(JsonVisitor<void(const JsonValue &)> visit) const;

    // Reading rules applied to a member of this object.
    QString text(std::string_view key, const QString &fallback = QString()) const;
    std::optional<QString> optText(std::string_view key) const;
    qint64 integer(std::string_view key, qint64 fallback = 0) const;
    std::optional<qint64> optInteger(std::string_view key) const;
    double real(std::string_view key, double fallback = 0.0) const;
    std::optional<double> optReal(std::string_view key) const;
    bool flag(std::string_view key) const;
    // The member as an object / array: absent or null → an absent value; other types → JsonTypeError.
    JsonValue object(std::string_view key) const;
    JsonValue array(std::string_view key) const;
    // "Read, not kept": checks that a present, non-null member has the expected type.
    void expect(std::string_view key, Type type) const;

    // Re-encodes the value as compact JSON.
    QByteArray toJson() const;

    static const char *typeName(Type type);

private:
    friend class JsonDocument;
    friend struct JsonAccess;
    Type _type = Type::Absent;
    alignas(8) unsigned char _element[16] = {};
};

class JsonDocument
{
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument &&) noexcept;
    JsonDocument &operator=(JsonDocument &&) noexcept;

    // Parses bytes; JsonParseError when they are not JSON.
    static JsonDocument parse(QByteArrayView bytes);

    JsonValue root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Compact JSON with keys in the order written. Values of a non-finite double are written as null.
class JsonWriter
{
public:
    JsonWriter &beginObject();
    JsonWriter &endObject();
    JsonWriter &beginArray();
    JsonWriter &endArray();
    JsonWriter &key(std::string_view name);
    JsonWriter &value(const QString &text);
    JsonWriter &value(std::string_view text);
    JsonWriter &value(const char *text) { return value(std::string_view(text)); }
    JsonWriter &value(qint64 number);
    JsonWriter &value(int number) { return value(qint64(number)); }
    JsonWriter &value(double number);
    JsonWriter &value(bool flag);
    JsonWriter &null();
    // Inserts already encoded JSON as one value.
    JsonWriter &raw(QByteArrayView json);

    const QByteArray &bytes() const { return _out; }
    QByteArray take() { return std::move(_out); }

private:
    void separator();
    QByteArray _out;
    std::vector<bool> _first; // one per open container: no element written yet
    bool _afterKey = false;
};
