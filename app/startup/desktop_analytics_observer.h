#pragma once

#include "navigation/navigator.h"

#include <QString>

#include <functional>

// Turns page changes into screen names for analytics: a pushed page is
// reported, a pop reports the page that comes back into view, a replace
// reports the new page. Pages that are not full pages are not reported.
class DesktopAnalyticsObserver : public NavigatorObserver
{
public:
    using Sink = std::function<void(const QString &screenName)>;
    explicit DesktopAnalyticsObserver(Sink logScreenView);

    void didPush(const PageRoute &route, const PageRoute *previous) override;
    void didPop(const PageRoute &route, const PageRoute *revealed) override;
    void didReplace(const PageRoute &newRoute, const PageRoute *oldRoute) override;

    static QString _screenName(const PageRoute &route);
    static QString _toSnakeCase(const QString &name);

private:
    void _log(const PageRoute *route);
    Sink _sink;
};
