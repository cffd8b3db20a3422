#include "on_screen.h"

#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>

OnScreen::OnScreen(QObject *attachee)
    : QObject(attachee)
    , _item(qobject_cast<QQuickItem *>(attachee))
{
    if (!_item)
        return; // not an item: never seen
    connect(_item, &QQuickItem::windowChanged, this, &OnScreen::_setWindow);
    connect(_item, &QQuickItem::visibleChanged, this, &OnScreen::_scheduleCheck);
    _setWindow(_item->window());
    _visible = seen(_item);
}

OnScreen *OnScreen::qmlAttachedProperties(QObject *object)
{
    return new OnScreen(object);
}

bool OnScreen::seen(const QQuickItem *item)
{
    if (!item || !item->isVisible())
        return false;
    const QQuickWindow *window = item->window();
    if (!window || !window->isVisible() || !window->isExposed() || window->visibility() == QWindow::Minimized)
        return false;
    QRectF area = item->mapRectToScene(item->boundingRect()) & QRectF(QPointF(0, 0), QSizeF(window->size()));
    for (const QQuickItem *level = item; level && !area.isEmpty(); level = level->parentItem()) {
        if (level->opacity() <= 0)
            return false;
        if (level != item && level->clip())
            area &= level->mapRectToScene(level->boundingRect());
    }
    return !area.isEmpty();
}

bool OnScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _window && event->type() == QEvent::Expose)
        _scheduleCheck();
    return QObject::eventFilter(watched, event);
}

void OnScreen::_setWindow(QQuickWindow *window)
{
    if (window == _window)
        return;
    if (_window) {
        _window->removeEventFilter(this);
        disconnect(_window, nullptr, this, nullptr);
    }
    _window = window;
    if (window) {
        // After each frame's animations have advanced: whatever moved the item drew this frame.
        connect(window, &QQuickWindow::afterAnimating, this, &OnScreen::_scheduleCheck);
        connect(window, &QWindow::visibilityChanged, this, &OnScreen::_scheduleCheck);
        window->installEventFilter(this); // exposure has no signal of its own
    }
    _scheduleCheck();
}

// Judged once the current frame's work is over, not in the middle of it: what
// starts or stops then goes into the next frame.
void OnScreen::_scheduleCheck()
{
    if (_pending)
        return;
    _pending = true;
    QMetaObject::invokeMethod(this, &OnScreen::_check, Qt::QueuedConnection);
}

void OnScreen::_check()
{
    _pending = false;
    const bool now = seen(_item);
    if (now == _visible)
        return;
    _visible = now;
    emit visibleChanged();
}
