#pragma once

#include <QObject>
#include <QPointer>

#include <QWindow>

// The program window's manager: full screen on and off, and the title bar's
// dark or light look where the desktop lets us choose it.
class WindowManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool fullScreen READ isFullScreen WRITE setFullScreen NOTIFY fullScreenChanged)

public:
    static WindowManager &instance();

    Q_INVOKABLE void ensureInitialized();
    bool isInitialized() const { return _initialized; }

    void setWindow(QWindow *window);
    QWindow *window() const { return _window; }

    bool isFullScreen() const;
    Q_INVOKABLE void setFullScreen(bool fullScreen);

    // Whether the desktop asks for dark window decorations (GTK setting files on Linux).
    static bool desktopPrefersDark();

signals:
    void fullScreenChanged();

private:
    void _applyTitleBarTheme();

    bool _initialized = false;
    QPointer<QWindow> _window;
    Qt::WindowStates _beforeFullScreen = Qt::WindowNoState;
    static WindowManager *_instance;
};
