#pragma once

#include "navigation/page_route.h"

#include <QString>

// The requests of the screens that open with arguments, and the routes that carry
// them: the only place that knows the property names those pages declare. (The
// player's request is PlayerRequest.)

struct DetailRequest
{
    QString slug;
    QString heroTag;   // the card the poster flies from; empty: no hero animation
    QString posterUrl; // shown while the detail loads; may be empty
};

struct VideoListRequest
{
    QString title;
    QString filterType; // "category", "country", "type_list", ...
    QString filterValue;
};

struct PersonRequest
{
    QString slug;
    QString name; // shown until the person's page has loaded
};

enum class LibraryTab { History = 0, WatchLater = 1 };

// The detail screen; from a card it fades in (Expand), from a route name it opens
// as an ordinary page.
PageRoute detailRoute(const DetailRequest &request,
                      PageRoute::Transition transition = PageRoute::Transition::Expand);
PageRoute videoListRoute(const VideoListRequest &request);
PageRoute personRoute(const PersonRequest &request);
PageRoute libraryRoute(LibraryTab tab);
