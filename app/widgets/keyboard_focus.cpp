/*
 * Watches application events and focus changes to decide when focus indicators show and where
 * focus may rest. Key and pointer events flip the visible flag through an event filter that never
 * consumes them. A focus change is first checked against the topmost open modal popup, which takes
 * the focus back if the item lies outside it; otherwise the item is scrolled into view while
 * indicators show. Key activation and announcements are separate helpers that leave this state
 * alone.
 */
#include "widgets/keyboard_focus.h"

#include "navigation/modal_popups.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

KeyboardFocus &KeyboardFocus::instance()
{
    // Allocated once and never deleted, so it is not torn down during static destruction. The
    // first call must come after the QGuiApplication exists, since the constructor otherwise
    // installs nothing and is not run again.
    static KeyboardFocus *focus = new KeyboardFocus();
    return *focus;
}

KeyboardFocus *KeyboardFocus::create(QQmlEngine *, QJSEngine *)
{
    KeyboardFocus *focus = &instance();
    // C++ shares this object through instance(), so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(focus, QQmlEngine::CppOwnership);
    return focus;
}

KeyboardFocus::KeyboardFocus()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        app->installEventFilter(this);
        connect(app, &QGuiApplication::focusObjectChanged, this, &KeyboardFocus::_focusChanged);
    }
}

bool KeyboardFocus::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Only what reaches a window: the same press is also sent to each item on its way.
        if (watched->isWindowType()) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Modifier keys alone (Alt to bring up nothing, Ctrl of a shortcut being typed) change nothing.
            if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt && key != Qt::Key_Meta)
                _setVisible(true);
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        if (watched->isWindowType())
            _setVisible(false);
        break;
    default:
        break;
    }
    return false;
}

void KeyboardFocus::_setVisible(bool visible)
{
    if (_visible == visible)
        return;
    _visible = visible;
    emit visibleChanged();
    // Focus may have moved while the indicators were hidden, when _focusChanged() skips the
    // scrolling, so the current item is revealed now.
    if (visible)
        _focusChanged(QGuiApplication::focusObject());
}

void KeyboardFocus::_focusChanged(QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (item && item->window()) {
        QObject *popup = ModalPopups::topOpen(item->window());
        auto *content = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
        // The parent of the content item is the popup's own visual item; focus on it or on any
        // descendant counts as inside.
        QQuickItem *popupItem = content ? content->parentItem() : nullptr;
        if (popupItem && item != popupItem && !popupItem->isAncestorOf(item)) {
            // Queued so that the popup takes the focus after the current focus change has
            // finished, not from within it. The return keeps the page behind from scrolling.
            QMetaObject::invokeMethod(popup, "forceActiveFocus", Qt::QueuedConnection);
            return;
        }
    }
    if (_visible && item)
        reveal(item);
}

void KeyboardFocus::reveal(QQuickItem *item)
{
    if (!item || !item->window() || item == item->window()->contentItem())
        return;
    // Goes from the innermost flickable outwards. The box is mapped afresh for each one, so an
    // outer flickable sees the item where the inner one has just put it.
    for (QQuickItem *view = item->parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable"))
            continue;
        auto *content = view->property("contentItem").value<QQuickItem *>();
        if (!content)
            continue;
        const QRectF box = item->mapRectToItem(content, item->boundingRect());
        // One axis at a time: a flickable that cannot move along it keeps still.
        const auto follow = [&](const char *position, qreal start, qreal length, qreal viewLength,
                                const char *origin, const char *size, const char *before, const char *after) {
            const qreal current = view->property(position).toReal();
            const qreal low = view->property(origin).toReal() - view->property(before).toReal();
            const qreal high = std::max(low, view->property(origin).toReal() + view->property(size).toReal()
                                                 + view->property(after).toReal() - viewLength);
            if (high <= low)
                return;
            // The margin shrinks for items that nearly fill the view and is 0 for larger ones. In
            // a 400 high view at position 0, an item at 500 with height 100 gets margin 24 and
            // target 500 + 100 + 24 - 400 = 224.
            const qreal margin = std::min(kRevealMargin, std::max<qreal>(0, (viewLength - length) / 2));
            qreal target = current;
            if (start - margin < current)
                target = start - margin;
            else if (start + length + margin > current + viewLength)
                target = start + length + margin - viewLength;
            target = std::clamp(target, low, high);
            // qFuzzyCompare compares relatively and does not work against 0, a common scroll
            // position, hence the shift by 1.
            if (!qFuzzyCompare(target + 1, current + 1))
                view->setProperty(position, target);
        };
        follow("contentY", box.y(), box.height(), view->height(), "originY", "contentHeight", "topMargin",
               "bottomMargin");
        follow("contentX", box.x(), box.width(), view->width(), "originX", "contentWidth", "leftMargin",
               "rightMargin");
    }
}

bool KeyboardFocus::activates(QObject *keyEvent) const
{
    if (!keyEvent)
        return false;
    const int key = keyEvent->property("key").toInt();
    // Enter on the number pad carries the keypad modifier, which would otherwise fail the test for
    // no modifiers.
    const auto modifiers = Qt::KeyboardModifiers(keyEvent->property("modifiers").toInt()) & ~Qt::KeypadModifier;
    if ((key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) || modifiers != Qt::NoModifier)
        return false;
    // Accepted before the repeat check, so that repeats of a held key do not travel on to parent
    // items.
    keyEvent->setProperty("accepted", true);
    return !keyEvent->property("isAutoRepeat").toBool();
}

void KeyboardFocus::announce(QQuickItem *item) const
{
    if (!item)
        return;
    QAccessibleEvent event(item, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}
