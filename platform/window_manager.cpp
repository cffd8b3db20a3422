#include "platform/window_manager.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QWindow>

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
    if (_window)
        disconnect(_window, nullptr, this, nullptr);
    _window = window;
    if (!window)
        return;
    connect(window, &QWindow::windowStateChanged, this, &WindowManager::fullScreenChanged);
    _applyTitleBarTheme();
}

bool WindowManager::isFullScreen() const
{
    return _window && (_window->windowStates() & Qt::WindowFullScreen);
}

void WindowManager::setFullScreen(bool fullScreen)
{
    if (!_window || fullScreen == isFullScreen())
        return;
    if (fullScreen) {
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
    if (settings.value(QStringLiteral("gtk-application-prefer-dark-theme")).toString() == QLatin1String("1")
        || settings.value(QStringLiteral("gtk-application-prefer-dark-theme")).toString() == QLatin1String("true"))
        return true;
    return settings.value(QStringLiteral("gtk-theme-name")).toString().endsWith(QLatin1String("-dark"), Qt::CaseInsensitive);
}

void WindowManager::_applyTitleBarTheme()
{
    // Qt 6.4 exposes no title-bar theme on X11 or Wayland; the window manager
    // decorates the window from the desktop's own theme, which already follows
    // its dark preference. Nothing to change there.
}
