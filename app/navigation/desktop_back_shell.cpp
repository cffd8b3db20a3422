#include "navigation/desktop_back_shell.h"

#include "navigation/navigator.h"

DesktopBackShell *DesktopBackShell::create(QQmlEngine *, QJSEngine *)
{
    return new DesktopBackShell();
}

bool DesktopBackShell::isBackKey(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Back:
        return true;
    case Qt::Key_Left:
        return modifiers.testFlag(Qt::AltModifier);
    default:
        return false;
    }
}

bool DesktopBackShell::handleKey(int key, int modifiers)
{
    if (!isBackKey(key, Qt::KeyboardModifiers(modifiers)))
        return false;
    return Navigator::instance().maybePop();
}

bool DesktopBackShell::handlePointerDown(int buttons)
{
    if (!(buttons & Qt::BackButton))
        return false;
    return Navigator::instance().maybePop();
}
