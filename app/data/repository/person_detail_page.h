#pragma once

#include "data/dto/person.h"
#include "data/dto/video_item.h"

#include <QList>

// A person and one page of the person's titles.
struct PersonDetailPage
{
    Person person;
    QList<VideoItem> videos;
    qint64 totalPages = 1; // as the server gave it, 1 when absent
};
