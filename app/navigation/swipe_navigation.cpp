/*
 * Recognises back swipes in a window's touch events and passes them to the Navigator. The event
 * filter feeds each touch point to pointerDown, pointerMove or pointerUp, which track the fingers
 * that are down and measure travel from a start point. A move that passes its threshold ends the
 * tracking and returns an action, which the filter applies after it has gone through the points.
 * Holds are counted across all instances and suppress recognition while at least one exists.
 */
#include "navigation/swipe_navigation.h"

#include "navigation/navigator.h"

#include <QTouchEvent>
#include <QWindow>

int SwipeNavigation::_holds = 0;

bool SwipeNavigation::isEnabled()
{
    return _holds == 0;
}

SwipeNavigation::Hold::Hold()
{
    ++_holds;
}

SwipeNavigation::Hold::~Hold()
{
    --_holds;
}

// The count after the insert picks the gesture. A third finger changes nothing: the swipe is still
// measured from the second one.
void SwipeNavigation::pointerDown(int id, QPointF position)
{
    _down.insert(id);
    if (_down.size() == 1) {
        _oneStart = position;
        _oneTracking = true;
        _multiTracking = false;
    } else if (_down.size() == 2) {
        // A second finger turns the gesture into a multi-finger swipe.
        _oneTracking = false;
        _multiTracking = true;
        _multiStart = position;
        _multiLead = id;
    }
}

SwipeNavigation::Action SwipeNavigation::pointerMove(int id, QPointF position)
{
    // Fingers are tracked even during a hold; only the result is suppressed. The contains check
    // also ignores fingers forgotten by _endTracking, so one swipe cannot fire twice.
    if (!isEnabled() || !_down.contains(id))
        return Action::None;
    if (_down.size() >= 2 && _multiTracking) {
        if (id == _multiLead && position.y() - _multiStart.y() > kMultiFingerDistance) {
            _endTracking();
            return Action::PopToFirst;
        }
        return Action::None;
    }
    // Measured from the press and strictly greater: from x = 100, a move to 180 does nothing and
    // 181 pops.
    if (_down.size() == 1 && _oneTracking && position.x() - _oneStart.x() > kOneFingerDistance) {
        _endTracking();
        return Action::PopTop;
    }
    return Action::None;
}

void SwipeNavigation::pointerUp(int id)
{
    _down.remove(id);
    if (_down.isEmpty())
        _endTracking();
}

// Clearing the set makes fingers still on the screen count for nothing until they are pressed
// again.
void SwipeNavigation::_endTracking()
{
    _oneTracking = false;
    _multiTracking = false;
    _multiLead = -1;
    _down.clear();
}

void SwipeNavigation::attach(QWindow *window)
{
    if (window)
        window->installEventFilter(this);
}

bool SwipeNavigation::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto *touch = static_cast<QTouchEvent *>(event);
        Action action = Action::None;
        for (const auto &point : touch->points()) {
            switch (point.state()) {
            case QEventPoint::Pressed:
                pointerDown(point.id(), point.position());
                break;
            case QEventPoint::Updated: {
                const Action result = pointerMove(point.id(), point.position());
                // Keeps an action already found from being overwritten by None from a later point
                // of the same event.
                if (result != Action::None)
                    action = result;
                break;
            }
            case QEventPoint::Released:
                pointerUp(point.id());
                break;
            default:
                break;
            }
        }
        if (event->type() == QEvent::TouchCancel)
            _endTracking();
        if (action == Action::PopTop)
            Navigator::instance().maybePop();
        else if (action == Action::PopToFirst)
            Navigator::instance().popToFirst();
        break;
    }
    default:
        break;
    }
    // The base filter returns false, so the window still receives the touches.
    return QObject::eventFilter(watched, event);
}
