/*
 * Ties one window to media keys and, where a session bus exists, to the MPRIS player and download
 * notices. The constructor installs the key filter first and returns early without a bus, leaving
 * the other two members null. Callbacks given to the bus services hold a guarded window pointer
 * and go through the static helpers.
 */
#include "desktop_services.h"

#include "core/fire_and_forget.h"
#include "navigation/navigator.h"
#include "platform/desktop/media_keys.h"
#include "platform/desktop/media_session.h"
#include "services/download_service.h"

#ifdef TAVELO_HAS_DBUS
#include "platform/desktop/desktop_bus.h"
#include "platform/desktop/download_notices.h"
#include "platform/desktop/mpris_service.h"
#endif

namespace {

bool downloadsOnTop()
{
    const PageRoute *top = Navigator::instance().top();
    return top && top->screenId == QLatin1String("downloads");
}

} // namespace

DesktopServices::DesktopServices(QQuickWindow &window)
    : _window(&window), _keys(std::make_unique<MediaKeys>(MediaSession::instance()))
{
    window.installEventFilter(_keys.get());
#ifdef TAVELO_HAS_DBUS
    std::optional<QDBusConnection> bus = DesktopBus::session();
    // mpris() and notices() then return null, so callers have to check them.
    if (!bus)
        return;
    QPointer<QQuickWindow> target(&window);
    _mpris = std::make_unique<MprisService>(MediaSession::instance(), *bus, [target] {
        if (target)
            raise(*target);
    });
    DownloadNotices::Hooks hooks;
    hooks.alreadyShown = [target] { return target && downloadsShown(*target); };
    hooks.openDownloads = [target] {
        if (target)
            openDownloads(*target);
    };
    _notices = std::make_unique<DownloadNotices>(DownloadService::instance(), *bus, std::move(hooks));
    fireAndForget(_notices->start(), QStringLiteral("[Notifications] "));
#endif
}

DesktopServices::~DesktopServices()
{
    // The window may already be destroyed, in which case the guarded pointer is null.
    if (_window)
        _window->removeEventFilter(_keys.get());
}

void DesktopServices::raise(QQuickWindow &window)
{
    // Clears only the minimized bit, so a maximized window comes back maximized.
    window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.requestActivate();
}

bool DesktopServices::downloadsShown(const QQuickWindow &window)
{
    return window.isActive() && downloadsOnTop();
}

void DesktopServices::openDownloads(QQuickWindow &window)
{
    raise(window);
    // Repeated clicks must not stack a second downloads screen.
    if (!downloadsOnTop())
        Navigator::instance().pushScreen(QStringLiteral("downloads"));
}
