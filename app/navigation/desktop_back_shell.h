#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Keyboard and mouse back gestures around the navigator: Escape, Browser Back,
// Alt+Left and the mouse's back button pop the top page when one can be popped.
class DesktopBackShell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static DesktopBackShell *create(QQmlEngine *, QJSEngine *);

    static bool isBackKey(int key, Qt::KeyboardModifiers modifiers);

    // Returns whether the key was handled (only when a page could be popped).
    Q_INVOKABLE bool handleKey(int key, int modifiers);
    // Pointer down with these mouse buttons held; true when it went back.
    Q_INVOKABLE bool handlePointerDown(int buttons);
};
