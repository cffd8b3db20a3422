#pragma once

// Window tests share one display (ctest -j2 under one Xvfb): another test's
// window may take the activation at any time, and keys reach the focused item
// only in the active window. Asks for it again before giving up.

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

inline bool makeActive(QWindow &window)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (QGuiApplication::focusWindow() == &window)
            return true;
        window.requestActivate();
        if (QTest::qWaitForWindowActive(&window, 3000))
            return true;
    }
    return false;
}
