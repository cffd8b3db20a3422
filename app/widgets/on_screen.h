#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

// Whether an item can be seen right now, for what animates: spinners, shimmers
// and timed motion run only while `OnScreen.visible` is true, so a window whose
// picture does not change draws no frame.
//
// Seen means: the item and all its ancestors are visible and not fully
// transparent (a hidden tab, a page under another page, a faded-out overlay are
// not), some of it lies inside the window and inside every clipping ancestor (a
// row scrolled out of its list is not), and the window is shown, not minimised
// and exposed.
//
// It is re-judged after every frame the window draws (anything that moves the
// item draws one), when the item's visibility changes and when the window is
// shown, hidden, minimised or exposed; a still window costs nothing.
class OnScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached to an item: OnScreen.visible")
    QML_ATTACHED(OnScreen)

    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)

public:
    explicit OnScreen(QObject *attachee);

    static OnScreen *qmlAttachedProperties(QObject *object);

    bool isVisible() const { return _visible; }

    // The rule itself, for an item at this moment.
    static bool seen(const QQuickItem *item);

signals:
    void visibleChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _setWindow(QQuickWindow *window);
    void _scheduleCheck();
    void _check();

    QPointer<QQuickItem> _item;
    QPointer<QQuickWindow> _window;
    bool _visible = false;
    bool _pending = false;
};
