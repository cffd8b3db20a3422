#pragma once

#include "navigation/page_route.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <vector>

class QQmlEngine;
class QJSEngine;

// Told about every change of the page stack (the analytics observer).
class NavigatorObserver
{
public:
    virtual ~NavigatorObserver() = default;
    virtual void didPush(const PageRoute &route, const PageRoute *previous) = 0;
    virtual void didPop(const PageRoute &route, const PageRoute *revealed) = 0;
    virtual void didReplace(const PageRoute &newRoute, const PageRoute *oldRoute) = 0;
};

// The application's one navigator. It keeps the page stack; the root's StackView
// follows it through pushRequested/popRequested, so view models open and close
// screens from C++ without touching QML. The first page is the main shell ("/").
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    // Not default-constructible, so that QML takes the one instance from create().
    explicit Navigator(QObject *parent);
    static Navigator &instance();
    static Navigator *create(QQmlEngine *, QJSEngine *);

    // The first page; reported as "/" to observers.
    void setRoot(const PageRoute &root);

    // Pushes a page; the task completes with the page's result when it is popped.
    QCoro::Task<QVariant> push(PageRoute route);
    // Pushes a page without waiting for it; returns its id.
    int pushRoute(PageRoute route);
    // Pushes the route for a name from outside; false when the name yields no route.
    bool pushNamed(const QString &routeName);
    // Replaces the top page (not the root).
    bool replaceTop(PageRoute route);

    bool canPop() const { return _stack.size() > 1; }
    // Back: false when nothing can be popped. True when the top page was asked
    // to pop, even if it refused (its pop guard returned false).
    Q_INVOKABLE bool maybePop(const QVariant &result = {});
    // Pops every page above the first one.
    Q_INVOKABLE void popToFirst();

    // QML entry points for screens built in QML.
    Q_INVOKABLE void pushScreen(const QString &screenId, const QVariantMap &properties = {});
    Q_INVOKABLE void pushExpand(const QString &screenId, const QVariantMap &properties = {});
    Q_INVOKABLE bool pushNamedRoute(const QString &routeName) { return pushNamed(routeName); }

    // The top page may refuse back (a player leaving full screen first, ...).
    void setPopGuard(int pageId, std::function<bool()> allowPop);

    int depth() const { return int(_stack.size()); }
    const PageRoute *top() const { return _stack.empty() ? nullptr : &_stack.back().route; }
    int topId() const { return _stack.empty() ? -1 : _stack.back().id; }

    void addObserver(NavigatorObserver *observer);
    void removeObserver(NavigatorObserver *observer);

    // Back to an empty stack (tests and a rebuilt root).
    void reset();

signals:
    // For the root's StackView.
    void pushRequested(const QUrl &component, const QVariantMap &properties, bool expand);
    void replaceRequested(const QUrl &component, const QVariantMap &properties);
    void popRequested(int count);
    // A page left the stack with this result.
    void pageRemoved(int pageId, const QVariant &result);
    void depthChanged();

private:
    struct Entry
    {
        int id;
        PageRoute route;
        std::function<bool()> allowPop;
    };
    void _popTop(const QVariant &result);

    static Navigator *_instance;
    std::vector<Entry> _stack;
    std::vector<NavigatorObserver *> _observers;
    int _nextId = 1;
};
