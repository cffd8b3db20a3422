#pragma once

#include "data/dto/video_item.h"

#include <QList>
#include <QString>

#include <optional>

// One row of the home screen. The taxonomy type and slug open the full list.
struct HomeRow
{
    QString title;
    QList<VideoItem> videos; // at most the row's limit
    std::optional<QString> taxonomyType;
    std::optional<QString> taxonomySlug;
};
