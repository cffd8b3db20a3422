#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Keyboard and mouse back gestures around the navigator: Escape, Browser Back,
// Alt+Left and the mouse's back button pop the top page when one can be popped.
// While a modal dialog or sheet is open they act on it instead, and a held key
// goes back once, not page after page. On a screen that owns its keys (a
// player), Tab and Shift+Tab stop here: they do not take the focus off it.
class DesktopBackShell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static DesktopBackShell *create(QQmlEngine *, QJSEngine *);

    static bool isBackKey(int key, Qt::KeyboardModifiers modifiers);
    // Whether the page on top takes every key itself.
    static bool topOwnsKeys();

    // Returns whether the key was handled: a back key that went back, acted on
    // the open dialog of `from`'s window, or was only the key's auto-repeat; Tab
    // kept on a screen that owns its keys.
    Q_INVOKABLE bool handleKey(int key, int modifiers, bool autoRepeat = false, QQuickItem *from = nullptr);
    // Pointer down with these mouse buttons held; true when it went back.
    Q_INVOKABLE bool handlePointerDown(int buttons, QQuickItem *from = nullptr);

private:
    // Back on the open modal popup of `from`'s window, if there is one.
    static bool _backOnPopup(QQuickItem *from);
};
