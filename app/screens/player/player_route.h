#pragma once

#include "playback/player_request.h"
#include "navigation/page_route.h"

// The route that opens the player screen; every screen that opens the player
// builds it here. The request travels as the page's "request" property.
PageRoute playerRoute(const PlayerRequest &request);
