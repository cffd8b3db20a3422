/*
 * Keeps the stack of pages and tells the view what to show through signals. A push, replacement or
 * pop changes the stack first, then signals the view, then tells the observers. When a page goes
 * away, pageRemoved comes last with its id and result, which is what a waiting push() listens for.
 */
#include "navigation/navigator.h"

#include "navigation/route_table.h"
#include "navigation/screen_table.h"

#include <QJSEngine>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

#include <algorithm>

Navigator *Navigator::_instance = nullptr;

Navigator::Navigator(QObject *parent)
    : QObject(parent)
{
}

Navigator &Navigator::instance()
{
    if (!_instance)
        _instance = new Navigator(nullptr);
    return *_instance;
}

Navigator *Navigator::create(QQmlEngine *, QJSEngine *)
{
    auto *navigator = &instance();
    // Without this the QML engine could delete the shared instance while C++ still points to it.
    QJSEngine::setObjectOwnership(navigator, QJSEngine::CppOwnership);
    return navigator;
}

void Navigator::setRoot(const PageRoute &root)
{
    _stack.clear();
    PageRoute first = root;
    first.name = QStringLiteral("/");
    _stack.push_back({_nextId++, first, {}});
    emit depthChanged();
    for (auto *observer : _observers)
        observer->didPush(_stack.back().route, nullptr);
}

int Navigator::pushRoute(PageRoute route)
{
    const int id = _nextId++;
    _stack.push_back({id, std::move(route), {}});
    const Entry &entry = _stack.back();
    emit pushRequested(entry.route.component, entry.route.properties,
                       entry.route.transition == PageRoute::Transition::Expand);
    emit depthChanged();
    // Read after the push, so the page below is second from the end; null when the stack was
    // empty.
    const PageRoute *previous = _stack.size() > 1 ? &_stack[_stack.size() - 2].route : nullptr;
    for (auto *observer : _observers)
        observer->didPush(_stack.back().route, previous);
    return id;
}

QCoro::Task<QVariant> Navigator::push(PageRoute route)
{
    const int id = pushRoute(std::move(route));
    QPointer<Navigator> self(this);
    while (self) {
        // The signal fires for other pages too, so the loop goes on until the id matches: waiting
        // for page 3, it passes over the removal of page 4 above it.
        const auto removed = co_await qCoro(this, &Navigator::pageRemoved);
        if (std::get<0>(removed) == id) {
            // Resume the caller on the next turn of the event loop, not inside the
            // pop that emitted the signal: the caller may push or pop again, which
            // must not happen while the stack is still taking the page down.
            QVariant result = std::get<1>(removed);
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            co_return result;
        }
    }
    co_return QVariant();
}

bool Navigator::pushNamed(const QString &routeName)
{
    auto route = RouteTable::resolve(routeName);
    if (!route)
        return false;
    pushRoute(std::move(*route));
    return true;
}

bool Navigator::replaceTop(PageRoute route)
{
    // The first page cannot be replaced.
    if (_stack.size() < 2)
        return false;
    Entry old = std::move(_stack.back());
    // The replacement gets its own id, so a push() waiting for the old page resumes with an empty
    // result instead of waiting for the new one.
    _stack.back() = {_nextId++, std::move(route), {}};
    emit replaceRequested(_stack.back().route.component, _stack.back().route.properties);
    for (auto *observer : _observers)
        observer->didReplace(_stack.back().route, &old.route);
    emit pageRemoved(old.id, QVariant());
    return true;
}

bool Navigator::maybePop(const QVariant &result)
{
    // False means only that there was nothing to pop; a page whose guard refuses still yields
    // true, so the caller treats the event as handled.
    if (!canPop())
        return false;
    if (_stack.back().allowPop && !_stack.back().allowPop())
        return true; // the page handled back itself
    _popTop(result);
    return true;
}

void Navigator::popToFirst()
{
    // Guards are not asked here, so a page cannot hold this up. Popping one by one gives each page
    // its own pageRemoved.
    while (canPop())
        _popTop(QVariant());
}

void Navigator::_popTop(const QVariant &result)
{
    // Moved out before the pop because the observers and the final signal still need its route and
    // id.
    Entry removed = std::move(_stack.back());
    _stack.pop_back();
    emit popRequested(1);
    emit depthChanged();
    for (auto *observer : _observers)
        observer->didPop(removed.route, _stack.empty() ? nullptr : &_stack.back().route);
    emit pageRemoved(removed.id, result);
}

void Navigator::pushScreen(const QString &screenId, const QVariantMap &properties)
{
    pushRoute(ScreenTable::route(screenId, properties));
}

void Navigator::pushExpand(const QString &screenId, const QVariantMap &properties)
{
    pushRoute(ScreenTable::route(screenId, properties, PageRoute::Transition::Expand));
}

void Navigator::setPopGuard(int pageId, std::function<bool()> allowPop)
{
    // An id no longer on the stack changes nothing. The guard is asked only while its page is on
    // top.
    for (auto &entry : _stack)
        if (entry.id == pageId)
            entry.allowPop = std::move(allowPop);
}

void Navigator::addObserver(NavigatorObserver *observer)
{
    // Adding an observer twice has no effect, so it hears each event once.
    if (std::find(_observers.begin(), _observers.end(), observer) == _observers.end())
        _observers.push_back(observer);
}

void Navigator::removeObserver(NavigatorObserver *observer)
{
    _observers.erase(std::remove(_observers.begin(), _observers.end(), observer), _observers.end());
}

void Navigator::reset()
{
    // Empties the stack, first page included, without popRequested or observer calls; pageRemoved
    // still goes out for each page, from the top down.
    while (!_stack.empty()) {
        const int id = _stack.back().id;
        _stack.pop_back();
        emit pageRemoved(id, QVariant());
    }
    emit depthChanged();
}
