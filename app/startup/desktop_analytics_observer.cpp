#include "startup/desktop_analytics_observer.h"

#include <QRegularExpression>

DesktopAnalyticsObserver::DesktopAnalyticsObserver(Sink logScreenView)
    : _sink(std::move(logScreenView))
{
}

void DesktopAnalyticsObserver::didPush(const PageRoute &route, const PageRoute *)
{
    _log(&route);
}

void DesktopAnalyticsObserver::didPop(const PageRoute &, const PageRoute *revealed)
{
    _log(revealed);
}

void DesktopAnalyticsObserver::didReplace(const PageRoute &newRoute, const PageRoute *)
{
    _log(&newRoute);
}

void DesktopAnalyticsObserver::_log(const PageRoute *route)
{
    if (!route || !route->fullPage || !_sink)
        return;
    _sink(_screenName(*route));
}

QString DesktopAnalyticsObserver::_screenName(const PageRoute &route)
{
    if (route.name == QLatin1String("/"))
        return QStringLiteral("home");
    if (!route.name.isEmpty())
        return route.name.startsWith(QLatin1Char('/')) ? route.name.mid(1) : route.name;
    if (route.screenClass.isEmpty())
        return QStringLiteral("unknown");
    return _toSnakeCase(route.screenClass);
}

QString DesktopAnalyticsObserver::_toSnakeCase(const QString &name)
{
    static const QRegularExpression screenSuffix(QStringLiteral("Screen$"));
    static const QRegularExpression innerCapital(QStringLiteral("(?<=[a-z0-9])([A-Z])"));
    QString result = name;
    result.remove(screenSuffix);
    result.replace(innerCapital, QStringLiteral("_\\1"));
    return result.toLower();
}
