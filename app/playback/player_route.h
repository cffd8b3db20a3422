#pragma once

#include "playback/player_request.h"
#include "playback/short_feed_request.h"
#include "navigation/page_route.h"

// The routes that open the players with their typed requests; every screen
// that opens a player builds its route here.

// The player screen. The request travels as the page's "request" property; the
// pre-roll is decided and, without one, the episode's stream starts opening here,
// at the click, while the page is built (PlayerStart).
PageRoute playerRoute(const PlayerRequest &request);

// The route that opens the short player on a feed of titles; the request
// travels as the page's "request" property.
PageRoute shortPlayerRoute(const ShortFeedRequest &request);

// A downloaded episode for the offline player.
struct OfflinePlayerRequest
{
    QString title;
    QString filePath; // the download engine's local playlist
    QString titleKey; // the title's slug, under which volume and tracks are remembered; empty: nothing is
};

// The offline player on a downloaded episode.
PageRoute offlinePlayerRoute(const OfflinePlayerRequest &request);
