#pragma once

#include "data/dto/server_episode.h"
#include "data/local/watch_entry.h"
#include "services/download_service.h"

#include <QList>
#include <QString>

#include <chrono>

struct VideoDetail;
struct VideoItem;

// The rules every player follows, whichever screen it is on.
namespace Playback {

// An episode that takes longer than this to open fails.
constexpr std::chrono::milliseconds kOpenLimit{20000};
// The failure text of an opening that passed the limit.
constexpr const char *kOpenTimeoutText = "Quá thời gian tải video";

// The error view's text when playback fails after the stream opened (the
// video layer's error(): a stream that broke off, ended short of its duration or
// stalled). Its "Thử lại" opens the episode again at the place it failed.
constexpr const char *kPlaybackFailedText = "Lỗi phát video";

// Whether a catalogue link may be handed to the video layer: http and https
// only (mpv would open file://, edl://, lavf://, ... as well).
bool isWebAddress(const QString &link);

// The playback speeds offered, slowest first, and their labels: 0.5x, 0.75x,
// 1x, 1.25x, 1.5x, 2.0x.
QList<double> speeds();
QString speedLabel(double speed);

// "position / duration" in the history's duration format; negatives count as 0.
QString timeText(qint64 positionMs, qint64 durationMs);

} // namespace Playback

// What the history and the download engine keep of the title a player plays.
struct PlaybackTitle
{
    qint64 id = 0;
    QString slug;
    QString title;
    QString poster;
    QString thumb;
    bool isShort = false;

    static PlaybackTitle of(const VideoDetail &video);
    static PlaybackTitle ofShort(const VideoItem &item);
};

// The watch-history record of an episode played up to `positionSeconds`.
WatchEntry playbackHistoryEntry(const PlaybackTitle &title, const ServerEpisode &server, const EpisodeInput &episode,
                                double positionSeconds, double durationSeconds);

// The episode as the download engine would fetch it.
DownloadRequest playbackDownloadRequest(const PlaybackTitle &title, const ServerEpisode &server,
                                        const EpisodeInput &episode);
