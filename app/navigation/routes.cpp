/*
 * Turns typed screen requests into PageRoute values by packing their fields into property maps
 * that ScreenTable::route combines with the screen's QML file.
 */
#include "navigation/routes.h"

#include "navigation/screen_table.h"

PageRoute detailRoute(const DetailRequest &request, PageRoute::Transition transition)
{
    // Only the slug is unconditional. Empty optional fields are left out of the map, so a request
    // made from "/detail/abc" carries just slug = "abc".
    QVariantMap properties{{QStringLiteral("slug"), request.slug}};
    if (!request.heroTag.isEmpty())
        properties.insert(QStringLiteral("heroTag"), request.heroTag);
    if (!request.posterUrl.isEmpty())
        properties.insert(QStringLiteral("posterUrl"), request.posterUrl);
    return ScreenTable::route(QStringLiteral("detail"), properties, transition);
}

PageRoute videoListRoute(const VideoListRequest &request)
{
    return ScreenTable::route(QStringLiteral("video_list"), {{QStringLiteral("title"), request.title},
                                                             {QStringLiteral("filterType"), request.filterType},
                                                             {QStringLiteral("filterValue"), request.filterValue}});
}

PageRoute personRoute(const PersonRequest &request)
{
    return ScreenTable::route(QStringLiteral("person"), {{QStringLiteral("personSlug"), request.slug},
                                                         {QStringLiteral("personName"), request.name}});
}

PageRoute libraryRoute(LibraryTab tab)
{
    // The enum travels as a plain int, so WatchLater reaches the page as 1.
    return ScreenTable::route(QStringLiteral("library"), {{QStringLiteral("initialTab"), int(tab)}});
}
