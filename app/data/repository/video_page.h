#pragma once

#include "data/dto/video_item.h"

#include <QList>

// One page of a paged list of titles.
struct VideoPage
{
    QList<VideoItem> items; // in server order
    bool hasMore = false;   // whether a further page should be requested
};
