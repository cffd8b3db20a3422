#pragma once

#include "navigation/page_route.h"

#include <optional>

// Named routes that arrive from outside (an initial route given by the host).
// The name is read as a URI; its path segments pick the screen.
namespace RouteTable {

std::optional<PageRoute> resolve(const QString &routeName);

} // namespace RouteTable
