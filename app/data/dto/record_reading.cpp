#include "data/dto/record_reading.h"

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
