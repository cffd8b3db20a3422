#pragma once

#include "core/json.h"

#include <cstring>

namespace fuzz {

template <class F>
void readOrRefuse(F &&read)
{
    try {
        read();
    } catch (const JsonParseError &error) {
        require(std::strlen(error.what()) > 0, "a parse error says what is wrong");
    } catch (const JsonTypeError &error) {
        require(std::strlen(error.what()) > 0, "a type error names what is wrong");
    }
}

// Splits the input at the first line break: the first line and the rest.
std::pair<QByteArrayView, QByteArrayView> firstLine(QByteArrayView input);

} // namespace fuzz
