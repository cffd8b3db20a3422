#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

// The keyboard's side of the window, reachable from QML as `KeyboardFocus`.
//
// `visible`: whether focus indicators show. A key press turns them on, a mouse
// press or a touch turns them off again, so that a mouse user never sees one
// (desktop toolkits do the same).
//
// While they show, the item that takes the focus is scrolled into view inside
// every flickable around it (a card of a row further down the home page, a
// server card under the header).
//
// While a modal dialog or sheet is open, the focus stays inside it: a page
// below that takes the focus (its first control, once loaded) gives it back.
//
// `activates(event)`: the one rule for what activates a focused control: Return,
// Enter or Space without modifiers. A held key acts once.
//
// `announce(item)`: tells screen readers that the item (a toast) is an alert to
// read now.
class KeyboardFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)

public:
    // Space kept between a revealed item and the edge of its flickable.
    static constexpr qreal kRevealMargin = 24;

    static KeyboardFocus &instance();
    static KeyboardFocus *create(QQmlEngine *, QJSEngine *);

    bool isVisible() const { return _visible; }

    // True when the key event (a QML KeyEvent) activates; it is then accepted.
    // An auto-repeated activation key is accepted and returns false.
    Q_INVOKABLE bool activates(QObject *keyEvent) const;
    Q_INVOKABLE void announce(QQuickItem *item) const;
    // Scrolls every flickable around the item so that the item is inside it.
    Q_INVOKABLE static void reveal(QQuickItem *item);

signals:
    void visibleChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyboardFocus();
    void _setVisible(bool visible);
    void _focusChanged(QObject *object);

    bool _visible = false;
};
