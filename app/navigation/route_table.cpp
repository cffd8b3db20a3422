#include "navigation/route_table.h"

#include "navigation/routes.h"
#include "navigation/screen_table.h"

#include <QUrl>

namespace RouteTable {

std::optional<PageRoute> resolve(const QString &routeName)
{
    const QUrl uri(routeName, QUrl::StrictMode);
    if (!uri.isValid())
        return std::nullopt;
    QStringList segments = uri.path().split(QLatin1Char('/'));
    if (!segments.isEmpty() && segments.first().isEmpty())
        segments.removeFirst(); // the leading "/" does not start a segment
    if (segments.size() == 1 && segments.first().isEmpty())
        segments.clear();

    std::optional<PageRoute> route;
    if (segments.size() >= 2 && segments[0] == QLatin1String("detail")) {
        // An empty slug ("/detail/") names no title: no route rather than a detail page that can only fail.
        if (!segments[1].isEmpty())
            route = detailRoute({segments[1], {}, {}}, PageRoute::Transition::Standard);
    } else if (segments.size() >= 1 && segments[0] == QLatin1String("search")) {
        route = ScreenTable::route(QStringLiteral("search"));
    } else if (segments.size() >= 2 && segments[0] == QLatin1String("library")) {
        route = libraryRoute(segments[1] == QLatin1String("later") ? LibraryTab::WatchLater : LibraryTab::History);
    } else if (segments.size() >= 1 && segments[0] == QLatin1String("settings")) {
        route = ScreenTable::route(QStringLiteral("settings_compact"));
    }
    if (route)
        route->name = routeName;
    return route;
}

} // namespace RouteTable
