/*
 * Describes the current episode as a download request and turns the state held by _download into
 * the button's text, icon and tap rule. The constructor hands _downloadTarget to _download as a
 * callback, so the request is made from the page on screen when it is asked for. The view reads
 * the button's values again on downloadChanged.
 */
#include "short_player_model.h"

// The short player's download action: the episode on screen as a download,
// and the button's label and icon.

std::optional<DownloadRequest> ShortPlayerModel::_downloadTarget() const
{
    const VideoItem *item = _currentItem();
    const PlayState *state = _currentState();
    const EpisodeInput *episode = _currentEpisode();
    // An empty feed, or a title whose episode is not known yet, gives no request.
    if (!item || !state || !episode)
        return std::nullopt;
    return DownloadRequest{.videoSlug = item->slug,
                           .videoTitle = item->title,
                           .thumb = item->thumb.isEmpty() ? item->poster : item->thumb,
                           .episodeSlug = episode->slug,
                           .episodeName = episode->name,
                           .m3u8Url = episode->linkM3u8,
                           .serverName = state->server->serverName};
}

QString ShortPlayerModel::downloadLabel() const
{
    switch (_download.state().kind) {
    case DownloadButtonState::Kind::Done:
        return QStringLiteral("Đã tải");
    case DownloadButtonState::Kind::Active:
        return QString::number(_download.state().percent) + QLatin1Char('%');
    // Paused and failed share this text with a fresh download; the icon tells them apart.
    default:
        return QStringLiteral("Tải");
    }
}

QString ShortPlayerModel::downloadIcon() const
{
    switch (_download.state().kind) {
    case DownloadButtonState::Kind::Done:
        return QStringLiteral("done");
    case DownloadButtonState::Kind::Active:
        return QStringLiteral("downloading");
    case DownloadButtonState::Kind::Paused:
        return QStringLiteral("resume");
    case DownloadButtonState::Kind::Failed:
        return QStringLiteral("retry");
    default:
        return QStringLiteral("download");
    }
}

bool ShortPlayerModel::downloadTappable() const
{
    using Kind = DownloadButtonState::Kind;
    const Kind kind = _download.state().kind;
    return kind == Kind::Download || kind == Kind::Paused || kind == Kind::Failed;
}

void ShortPlayerModel::tapDownload()
{
    // The same test the view reads, so a tap on a running or finished download does nothing.
    if (downloadTappable())
        _download.tap();
}
