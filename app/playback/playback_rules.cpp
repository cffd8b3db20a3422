/*
 * Holds stateless rules the players share: which links count as web addresses, how speeds and
 * times read, and what is kept of a playing title. A VideoDetail or VideoItem is first reduced to
 * a PlaybackTitle, which together with a server and an episode becomes a history entry or a
 * download request.
 */
#include "playback/playback_rules.h"

#include "data/dto/video_detail.h"
#include "data/dto/video_item.h"

#include <QUrl>

#include <algorithm>

namespace Playback {

bool isWebAddress(const QString &link)
{
    // Only this local copy is trimmed, so a true result says nothing about spaces in the caller's
    // text; a caller that opens the link trims it too.
    const QUrl url(link.trimmed());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QList<double> speeds()
{
    return {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
}

QString speedLabel(double speed)
{
    if (speed == 1.0)
        return QStringLiteral("1x");
    // The decimal text of the number, a whole one with ".0": 0.5, 0.75, 2.0.
    QString text = QString::number(speed, 'f', 2);
    // Stops at one decimal: 2.0 goes from "2.00" to "2.0" and stays there, while "0.75" ends in 5
    // and loses nothing.
    while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QStringLiteral(".0")))
        text.chop(1);
    return text + QLatin1Char('x');
}

QString timeText(qint64 positionMs, qint64 durationMs)
{
    return WatchEntry::formatMs(std::max<qint64>(0, positionMs)) + QStringLiteral(" / ")
           + WatchEntry::formatMs(std::max<qint64>(0, durationMs));
}

} // namespace Playback

PlaybackTitle PlaybackTitle::of(const VideoDetail &video)
{
    // Filled by position, in the field order of PlaybackTitle. Four neighbouring fields are
    // strings, so a swapped pair would still compile.
    return {video.id, video.slug, video.title, video.poster, video.thumb, false};
}

PlaybackTitle PlaybackTitle::ofShort(const VideoItem &item)
{
    return {item.id, item.slug, item.title, item.poster, item.thumb, true};
}

WatchEntry playbackHistoryEntry(const PlaybackTitle &title, const ServerEpisode &server, const EpisodeInput &episode,
                                double positionSeconds, double durationSeconds)
{
    // The poster is preferred here and the thumb stands in when it is empty; the download request
    // prefers them the other way round. Seconds become whole milliseconds with the rest cut off:
    // 12.3456 gives 12345.
    return WatchEntry({.videoId = title.id,
                       .videoSlug = title.slug,
                       .title = title.title,
                       .thumb = title.poster.isEmpty() ? title.thumb : title.poster,
                       .serverId = server.serverId,
                       .episodeSlug = episode.slug,
                       .episodeName = episode.name,
                       .positionMs = qint64(positionSeconds * 1000.0),
                       .durationMs = qint64(durationSeconds * 1000.0),
                       .updatedAt = std::nullopt,
                       .landscapeThumb = title.thumb,
                       .isShort = title.isShort});
}

DownloadRequest playbackDownloadRequest(const PlaybackTitle &title, const ServerEpisode &server,
                                        const EpisodeInput &episode)
{
    return DownloadRequest{.videoSlug = title.slug,
                           .videoTitle = title.title,
                           .thumb = title.thumb.isEmpty() ? title.poster : title.thumb,
                           .episodeSlug = episode.slug,
                           .episodeName = episode.name,
                           .m3u8Url = episode.linkM3u8,
                           .serverName = server.serverName};
}
