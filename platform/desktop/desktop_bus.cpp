/*
 * Finds the session bus without ever launching one, and reports a failure on the console once per
 * process. A failed call is not remembered, so a later call tries again.
 */
#include "desktop_bus.h"

#include "core/console.h"

#include <QDBusError>
#include <QFileInfo>

std::optional<QDBusConnection> DesktopBus::session()
{
    static bool reported = false;
    auto none = [](const QString &why) -> std::optional<QDBusConnection> {
        if (!reported)
            Console::line(QStringLiteral("[Desktop] no session bus (") + why
                          + QStringLiteral("): media controls and notifications are off"));
        reported = true;
        return std::nullopt;
    };
    // Without an address Qt would start dbus-launch: take the desktop's usual
    // socket when there is one, otherwise no bus at all.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        // With XDG_RUNTIME_DIR at /run/user/1000 this is /run/user/1000/bus. An empty variable
        // would give "/bus", hence the test for it below.
        const QString socket = runtime + QStringLiteral("/bus");
        if (runtime.isEmpty() || !QFileInfo::exists(socket))
            return none(QStringLiteral("DBUS_SESSION_BUS_ADDRESS is not set"));
        // Qt keeps connections by name, so later calls get this same connection rather than a
        // second one.
        QDBusConnection bus = QDBusConnection::connectToBus(QStringLiteral("unix:path=") + socket,
                                                            QStringLiteral("tavelo-desktop"));
        if (!bus.isConnected())
            return none(bus.lastError().message());
        return bus;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return none(bus.lastError().message());
    return bus;
}
