#pragma once

#include "core/json.h"

#include <memory>

// A decoded response body that is a JSON object. Copies share the parsed
// document, so a cached answer is handed out without parsing it again.
class JsonBody
{
public:
    JsonBody() = default;

    // Parses bytes: JsonParseError when they are not JSON, JsonTypeError when
    // the value is not an object.
    static JsonBody parse(QByteArrayView bytes);

    // The object; valid as long as any copy of this body lives.
    JsonValue root() const { return _root; }
    bool isNull() const { return !_document; }

private:
    std::shared_ptr<const JsonDocument> _document;
    JsonValue _root;
};
