#include "short_player_model.h"

#include "short_feed_rules.h"
#include "widgets/view_count.h"

#include <algorithm>

// What the short player's view reads: the pages of the feed, the current
// title's texts, the seek bar's values and the feed's fixed rules.

void ShortPlayerModel::_rebuild()
{
    emit stateChanged();
}

void ShortPlayerModel::_pagesChanged()
{
    ++_pagesRevision;
    emit pagesChanged();
}

QVariantMap ShortPlayerModel::page(int index) const
{
    const VideoItem *item = _videos.at(index);
    if (!item)
        return {};
    const PlayState *state = _titles.find(item->slug);
    AbstractVideoController *controller = state ? state->controller.get() : nullptr;
    const bool current = index == _current;
    const bool showVideo = current && controller && controller->isInitialized() && controller->error().isEmpty();
    return {{QStringLiteral("slug"), item->slug},
            {QStringLiteral("poster"), item->posterImageUrl()},
            {QStringLiteral("controller"), QVariant::fromValue<QObject *>(controller)},
            {QStringLiteral("current"), current},
            {QStringLiteral("showVideo"), showVideo},
            {QStringLiteral("error"), current && state && !state->error.isEmpty()},
            {QStringLiteral("loaded"), state && state->loaded}};
}

QSizeF ShortPlayerModel::coverSize(double videoWidth, double videoHeight, double boxWidth, double boxHeight) const
{
    return ShortFeed::coverSize(videoWidth, videoHeight, boxWidth, boxHeight);
}

QString ShortPlayerModel::zoomLabel(double scale) const
{
    return ShortFeed::zoomLabel(scale);
}

double ShortPlayerModel::settledZoom(double scale) const
{
    return ShortFeed::settledZoom(scale);
}

int ShortPlayerModel::swipeStep(double velocity) const
{
    return ShortFeed::swipeStep(velocity);
}

QStringList ShortPlayerModel::speedLabels() const
{
    QStringList labels;
    for (double speed : ShortFeed::speeds())
        labels.append(ShortFeed::speedLabel(speed));
    return labels;
}

int ShortPlayerModel::speedIndex() const
{
    return int(ShortFeed::speeds().indexOf(_speed));
}

QString ShortPlayerModel::title() const
{
    const VideoItem *item = _currentItem();
    return item ? item->title : QString();
}

QString ShortPlayerModel::posterUrl() const
{
    const VideoItem *item = _currentItem();
    return item ? item->posterImageUrl() : QString();
}

QString ShortPlayerModel::metaText() const
{
    const VideoItem *item = _currentItem();
    if (!item)
        return {};
    QStringList parts;
    if (item->year > 0)
        parts.append(QString::number(item->year));
    const QString categories = item->categoryLabels();
    if (!categories.isEmpty())
        parts.append(QStringLiteral("· ") + categories);
    return parts.join(QLatin1Char(' '));
}

QString ShortPlayerModel::viewsText() const
{
    const VideoItem *item = _currentItem();
    return item ? formatViewCount(item->views) : QString();
}

int ShortPlayerModel::episodeCount() const
{
    const PlayState *state = _currentState();
    return state && state->server ? int(state->server->serverData.size()) : 0;
}

int ShortPlayerModel::episodeIndex() const
{
    const PlayState *state = _currentState();
    return state ? state->episodeIndex : 0;
}

QString ShortPlayerModel::episodeLabel() const
{
    const EpisodeInput *episode = _currentEpisode();
    return episode ? playbackEpisodeLabel(episode->name) : QString();
}

QString ShortPlayerModel::loadingText() const
{
    const EpisodeInput *episode = _currentEpisode();
    return episode ? QStringLiteral("Đang tải ") + playbackEpisodeLabel(episode->name) + QStringLiteral("...")
                   : QStringLiteral("Đang tải...");
}

QString ShortPlayerModel::speedText() const
{
    return ShortFeed::speedLabel(_speed);
}

QString ShortPlayerModel::volumeText() const
{
    return _muted ? QStringLiteral("Tắt") : ShortFeed::percentLabel(_volume);
}

bool ShortPlayerModel::seekable() const
{
    return _currentController && _currentController->isInitialized();
}

double ShortPlayerModel::seekMax() const
{
    const double ms = seekable() ? _currentController->duration() * 1000.0 : 0.0;
    return ms > 0 ? ms : 1.0;
}

double ShortPlayerModel::seekValue() const
{
    const double value = _draggingSeek ? _dragValue : (seekable() ? _currentController->position() * 1000.0 : 0.0);
    return std::clamp(value, 0.0, seekMax());
}

QString ShortPlayerModel::timeText() const
{
    if (!seekable())
        return QStringLiteral("0:00 / 0:00");
    const qint64 position = _draggingSeek ? qint64(_dragValue) : qint64(_currentController->position() * 1000.0);
    return ShortFeed::formatDuration(position) + QStringLiteral(" / ")
           + ShortFeed::formatDuration(qint64(_currentController->duration() * 1000.0));
}

double ShortPlayerModel::progress() const
{
    if (!seekable())
        return 0.0;
    const double duration = _currentController->duration() * 1000.0;
    if (duration < 1.0)
        return 0.0;
    return std::clamp(_currentController->position() * 1000.0 / duration, 0.0, 1.0);
}

// ---- for tests -----------------------------------------------------------------

int ShortPlayerModel::liveControllers() const
{
    return _titles.livePlayers();
}

bool ShortPlayerModel::isLoaded(int index) const
{
    const VideoItem *item = _videos.at(index);
    const PlayState *state = item ? _titles.find(item->slug) : nullptr;
    return state && state->loaded;
}

QString ShortPlayerModel::errorOf(int index) const
{
    const VideoItem *item = _videos.at(index);
    const PlayState *state = item ? _titles.find(item->slug) : nullptr;
    return state ? state->error : QString();
}
