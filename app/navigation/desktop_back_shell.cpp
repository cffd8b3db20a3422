/*
 * Translates key and mouse events into back steps and reports whether the event was used up. Both
 * handlers offer the step to an open modal popup first and ask the navigator only when there is
 * none. A popup that refuses to close still counts as handled, so the page below stays.
 */
#include "navigation/desktop_back_shell.h"

#include "navigation/modal_popups.h"
#include "navigation/navigator.h"
#include "navigation/screen_table.h"

#include <QQuickItem>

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

bool DesktopBackShell::_backOnPopup(QQuickItem *from)
{
    // Without an item there is no window to search, so the step goes to the navigator.
    QObject *popup = ModalPopups::topOpen(from ? from->window() : nullptr);
    if (!popup)
        return false;
    ModalPopups::back(popup);
    return true;
}

bool DesktopBackShell::topOwnsKeys()
{
    const PageRoute *top = Navigator::instance().top();
    const ScreenEntry *entry = top ? ScreenTable::find(top->screenId) : nullptr;
    return entry && entry->ownsKeys;
}

bool DesktopBackShell::handleKey(int key, int modifiers, bool autoRepeat, QQuickItem *from)
{
    // With a popup open, Tab is left unhandled, so focus can still move within the dialog.
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && topOwnsKeys() && !ModalPopups::topOpen(from ? from->window() : nullptr))
        return true;
    if (!isBackKey(key, Qt::KeyboardModifiers(modifiers)))
        return false;
    if (autoRepeat)
        return true; // key-down only: holding the key goes back once
    if (_backOnPopup(from))
        return true;
    return Navigator::instance().maybePop();
}

bool DesktopBackShell::handlePointerDown(int buttons, QQuickItem *from)
{
    if (!(buttons & Qt::BackButton))
        return false;
    if (_backOnPopup(from))
        return true;
    return Navigator::instance().maybePop();
}
