#include "screens/home/featured_slider.h"

#include <algorithm>

FeaturedSlider::FeaturedSlider(QObject *parent)
    : QObject(parent)
{
    // Runs for the whole life of the screen, also while another tab is shown.
    _timer.setInterval(kAdvanceMs);
    connect(&_timer, &QTimer::timeout, this, &FeaturedSlider::_onAdvanceTick);
    _timer.start();
}

void FeaturedSlider::setCount(int count)
{
    count = std::max(0, count);
    const bool countChangedNow = count != _count;
    _count = count;
    if (countChangedNow)
        emit countChanged();
    if (_initialised && !countChangedNow)
        return;
    _initialised = true;
    const int start = startPage(_count);
    const bool pageChangedNow = start != _page;
    _page = start;
    _timer.start();
    emit jumpRequested(_page);
    if (pageChangedNow || countChangedNow)
        emit pageChanged();
}

int FeaturedSlider::startPage(int count)
{
    return count >= 2 ? count * kStartCycles + 1 : 0;
}

int FeaturedSlider::indexOf(int page) const
{
    if (_count <= 0)
        return 0;
    return ((page % _count) + _count) % _count;
}

int FeaturedSlider::activeDot() const
{
    const int dots = dotCount();
    return dots <= 0 ? 0 : std::clamp(currentIndex(), 0, dots - 1);
}

void FeaturedSlider::setPage(int page)
{
    if (!endless())
        page = 0;
    if (page == _page)
        return;
    _page = page;
    _timer.start(); // a fresh six-second period after every change
    emit pageChanged();
}

void FeaturedSlider::setAttached(bool attached)
{
    if (_attached == attached)
        return;
    _attached = attached;
    emit attachedChanged();
}

void FeaturedSlider::setDragging(bool dragging)
{
    if (_dragging == dragging)
        return;
    _dragging = dragging;
    emit draggingChanged();
}

void FeaturedSlider::setShown(bool shown)
{
    if (_shown == shown)
        return;
    _shown = shown;
    emit shownChanged();
}

void FeaturedSlider::_onAdvanceTick()
{
    // One title, no view, a view nobody sees, or the user holding the strip:
    // the tick has no effect (and draws nothing).
    if (!endless() || !_attached || !_shown || _dragging)
        return;
    emit advanceRequested(_page + 1);
}
