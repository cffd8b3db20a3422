#pragma once

#include <QObject>
#include <QPointF>
#include <QSet>

class QWindow;

// Touch swipes that go back: one finger more than 80 px to the right pops the
// top page; two or more fingers more than 120 px down return to the main shell.
// Only touch points are tracked, so dragging lists with the mouse never goes back.
class SwipeNavigation : public QObject
{
    Q_OBJECT

public:
    enum class Action { None, PopTop, PopToFirst };

    static constexpr qreal kOneFingerDistance = 80;
    static constexpr qreal kMultiFingerDistance = 120;

    // Process-wide: on while no one holds it off. The players each hold it off
    // while they are open; holds are counted, so a player opened over (or
    // replacing) another cannot switch swipes back on under it.
    static bool isEnabled();

    class Hold
    {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };
    static int holdCount() { return _holds; }

    void pointerDown(int id, QPointF position);
    Action pointerMove(int id, QPointF position);
    void pointerUp(int id);

    // Feeds the window's touch events and applies the result to the navigator.
    void attach(QWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _endTracking();

    static int _holds;
    QSet<int> _down;
    QPointF _oneStart;
    bool _oneTracking = false;
    QPointF _multiStart;
    bool _multiTracking = false;
    int _multiLead = -1; // the finger whose movement measures the multi-finger swipe
};
