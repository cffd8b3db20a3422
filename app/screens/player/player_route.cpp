/*
 * Builds the player's page route, wrapping the request in the QVariant that setRequest unpacks.
 */
#include "screens/player/player_route.h"

#include "navigation/screen_table.h"

PageRoute playerRoute(const PlayerRequest &request)
{
    return ScreenTable::route(QStringLiteral("player"),
                              {{QStringLiteral("request"), QVariant::fromValue(request)}});
}
