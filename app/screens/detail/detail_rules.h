#pragma once

#include "data/dto/server_episode.h"
#include "data/dto/video_detail.h"
#include "data/local/watch_entry.h"
#include "detail_items.h"

#include <QList>
#include <QString>

struct RateVideoResponse;

namespace DetailRules {

// The facts under the title, in their fixed order; absent facts give no chip.
QList<DetailChip> chips(const VideoDetail &detail);

// "Server VIP", or "Máy chủ 3" for an unnamed third server.
QString serverTitle(const ServerEpisode &server, int index);
// "12 tập", or "Chưa có tập".
QString serverSubtitle(const ServerEpisode &server);

// Where a server opens: the position, in this server's list, of the newest
// history entry of the title whose episode this server has; 0 without one.
// The entry's own server id does not matter.
int startEpisodeIndex(const QList<WatchEntry> &history, const QString &videoSlug, const ServerEpisode &server);

// The flag picture of a country: "qrc:/assets/images/flags/<slug>.png" when the
// slug is made of [a-z0-9-] only and a flag exists for it, else empty.
QString flagSource(const QString &countrySlug);

// Likes and dislikes after a rating answer: the answer's counts when it carries
// them, else the shown ones (a refusal without counts must not show 0).
struct Counts
{
    qint64 likes = 0;
    qint64 dislikes = 0;
    bool operator==(const Counts &) const = default;
};
Counts countsAfterRating(Counts shown, const RateVideoResponse &answer);

} // namespace DetailRules
