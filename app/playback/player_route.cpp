/*
 * Packs typed requests into the properties of a page route. The short and offline routes just
 * carry data, but building the player route has an effect: it may start opening a stream.
 */
#include "playback/player_route.h"

#include "navigation/screen_table.h"
#include "playback/player_start.h"

PageRoute playerRoute(const PlayerRequest &request)
{
    // The caller's request is const, so the start goes into a copy. Further copies made through
    // the QVariant share the same PlayerStart, since it is held by a shared_ptr.
    PlayerRequest started = request;
    started.start = PlayerStart::begin(request);
    return ScreenTable::route(QStringLiteral("player"),
                              {{QStringLiteral("request"), QVariant::fromValue(started)}});
}

PageRoute shortPlayerRoute(const ShortFeedRequest &request)
{
    return ScreenTable::route(QStringLiteral("short_player"),
                              {{QStringLiteral("request"), QVariant::fromValue(request)}});
}

PageRoute offlinePlayerRoute(const OfflinePlayerRequest &request)
{
    return ScreenTable::route(QStringLiteral("offline_player"), {{QStringLiteral("title"), request.title},
                                                                 {QStringLiteral("filePath"), request.filePath},
                                                                 {QStringLiteral("titleKey"), request.titleKey}});
}
