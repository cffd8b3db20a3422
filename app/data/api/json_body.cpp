/*
 * Turns response bytes into a shared, immutable document whose root is known to be an object.
 */
#include "data/api/json_body.h"

JsonBody JsonBody::parse(QByteArrayView bytes)
{
    auto document = std::make_shared<const JsonDocument>(JsonDocument::parse(bytes));
    const JsonValue root = document->root();
    if (!root.isObject()) {
        throw JsonTypeError(std::string("JSON type error: expected an object body, got ")
                            + JsonValue::typeName(root.type()));
    }
    // Moving the pointer leaves the document in place, so root stays valid.
    JsonBody body;
    body._document = std::move(document);
    body._root = root;
    return body;
}
