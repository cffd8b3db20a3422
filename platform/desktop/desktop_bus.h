#pragma once

#include <QDBusConnection>

#include <optional>

// The desktop's session bus, for the media controls and the notifications.
// Without one (no address and no socket at the usual place) the program runs
// as usual: one console line says so and the desktop services stay off.
namespace DesktopBus {

std::optional<QDBusConnection> session();

} // namespace DesktopBus
