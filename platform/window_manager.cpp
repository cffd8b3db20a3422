/*
 * Switches one window in and out of full screen and, on X11, marks it for dark decorations when
 * the GTK settings ask for them. setWindow() comes first: until then full screen reads as false
 * and requests to change it are ignored. The state is read from the window itself each time, and
 * just the states from before full screen are stored, for restoring them on the way out.
 */
#include "platform/window_manager.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QWindow>

#if TAVELO_HAS_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

WindowManager *WindowManager::_instance = nullptr;

WindowManager &WindowManager::instance()
{
    if (!_instance)
        _instance = new WindowManager();
    return *_instance;
}

void WindowManager::ensureInitialized()
{
    _initialized = true;
}

void WindowManager::setWindow(QWindow *window)
{
    // The former window, if still alive, must stop reporting its state changes through this
    // object.
    if (_window)
        disconnect(_window, nullptr, this, nullptr);
    _window = window;
    if (!window)
        return;
    // Fires for minimizing and maximizing too, so a receiver should read isFullScreen() again
    // rather than assume it flipped.
    connect(window, &QWindow::windowStateChanged, this, &WindowManager::fullScreenChanged);
    _applyTitleBarTheme();
}

bool WindowManager::isFullScreen() const
{
    return _window && (_window->windowStates() & Qt::WindowFullScreen);
}

void WindowManager::setFullScreen(bool fullScreen)
{
    // Asking twice for full screen must not reach the save below, or the saved states would
    // themselves include full screen.
    if (!_window || fullScreen == isFullScreen())
        return;
    if (fullScreen) {
        // A maximized window is saved as maximized, gets maximized plus full screen, and returns
        // to maximized on leaving.
        _beforeFullScreen = _window->windowStates();
        _window->setWindowStates(_beforeFullScreen | Qt::WindowFullScreen);
    } else {
        _window->setWindowStates(_beforeFullScreen & ~Qt::WindowFullScreen);
    }
}

bool WindowManager::desktopPrefersDark()
{
    // GTK desktops keep the choice in settings.ini; the theme name of a dark
    // variant ends in "-dark" ("Adwaita-dark").
    const QString path = QDir::homePath() + QStringLiteral("/.config/gtk-3.0/settings.ini");
    if (!QFile::exists(path))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Settings"));
    // Both spellings of true are accepted; another value or a missing key leaves the decision to
    // the theme name.
    if (settings.value(QStringLiteral("gtk-application-prefer-dark-theme")).toString() == QLatin1String("1")
        || settings.value(QStringLiteral("gtk-application-prefer-dark-theme")).toString() == QLatin1String("true"))
        return true;
    return settings.value(QStringLiteral("gtk-theme-name")).toString().endsWith(QLatin1String("-dark"), Qt::CaseInsensitive);
}

void WindowManager::_applyTitleBarTheme()
{
#if TAVELO_HAS_XCB
    // X11 window managers that draw GTK-style decorations read the variant
    // from this property; without a dark preference the default stays.
    if (!_window || !desktopPrefersDark())
        return;
    // Null when Qt runs on another platform plugin, such as Wayland; the window is then left
    // alone.
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // The 0 asks the server to create the atom if it does not exist yet. A failed request gives
    // XCB_ATOM_NONE, and free() accepts the null reply.
    const auto atom = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return result;
    };
    const xcb_atom_t variant = atom("_GTK_THEME_VARIANT");
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    if (variant == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    static const char dark[] = "dark";
    // The length counts 8-bit units without the terminating zero: sizeof(dark) is 5, so 4 are
    // sent.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(_window->winId()), variant, utf8, 8,
                        uint32_t(sizeof(dark) - 1), dark);
    // xcb buffers requests, so the change is pushed out now instead of waiting for later traffic.
    xcb_flush(connection);
#endif
}
