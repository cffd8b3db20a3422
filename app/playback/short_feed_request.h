#pragma once

#include "data/dto/video_item.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <functional>

// A list that can yield more titles for the short player's feed (the short
// drama browser's paged list).
class MoreTitlesSource
{
public:
    // The next titles; empty when none are left, on failure, or while the list
    // cannot page on.
    virtual QCoro::Task<QList<VideoItem>> moreTitles() = 0;

protected:
    ~MoreTitlesSource() = default;
};

// What the short player is opened with: the titles of its feed, the one to
// start on, and where more titles come from near the end (none: the feed ends).
struct ShortFeedRequest
{
    using MoreTitles = std::function<QCoro::Task<QList<VideoItem>>()>;

    QList<VideoItem> videos;
    int initialIndex = 0;
    MoreTitles more;

    // More titles from `source` while `owner` (the object that is the source)
    // exists; none once it has gone.
    static MoreTitles moreFrom(QObject *owner, MoreTitlesSource *source);
};

Q_DECLARE_METATYPE(ShortFeedRequest)
