/*
 * Turns the model's state into the values the QML view binds to. Nothing is cached here: a getter
 * works its answer out on each read from the current feed item, that title's state, the current
 * player or the download state, and falls back to an empty or neutral value when its source is
 * absent. The view therefore learns of a change only through the signals, which have to be emitted
 * after the state has been changed.
 */
#include "short_player_model.h"

#include "short_feed_rules.h"
#include "widgets/view_count.h"

#include <algorithm>

// What the short player's view reads: what each page shows, the current
// title's texts, the seek bar's values, the download action and the feed's
// fixed rules.

void ShortPlayerModel::_notifyAll()
{
    // Bindings may read the getters again during these emits, so callers finish updating the
    // title's state and the current player first.
    emit titleChanged();
    emit episodeChanged();
    emit controlsChanged();
    emit positionChanged();
}

// The player is handed over for a page that is not current too, so its picture can attach and the
// title ahead can open, while `showVideo` and `error` stay false there and the page keeps its
// poster.
ShortFeedModel::PageState ShortPlayerModel::_pageState(const QString &slug, bool current) const
{
    const ShortTitleState *state = _titles.find(slug);
    ShortFeedModel::PageState page;
    page.controller = state ? state->controller.get() : nullptr;
    page.showVideo = current && page.controller && page.controller->isInitialized() && page.controller->error().isEmpty();
    // `_openPlayer` clears the error text, so a retry takes the error off the page as soon as the
    // new player is made.
    page.error = current && state && !state->error.isEmpty();
    page.loaded = state && state->isLoaded();
    return page;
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
    for (double speed : Playback::speeds())
        labels.append(Playback::speedLabel(speed));
    return labels;
}

// The position matches the order of `speedLabels`, as both walk `Playback::speeds()`. The match is
// exact, so a speed outside that list gives -1.
int ShortPlayerModel::speedIndex() const
{
    return int(Playback::speeds().indexOf(_speed));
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
    // A year of 0 counts as unknown. Year 2021 with categories "A, B" reads "2021 · A, B"; without
    // the year it reads "· A, B".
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
    const ShortTitleState *state = _currentState();
    return state && state->server ? int(state->server->serverData.size()) : 0;
}

int ShortPlayerModel::episodeIndex() const
{
    const ShortTitleState *state = _currentState();
    return state ? state->episodeIndex : 0;
}

QString ShortPlayerModel::episodeLabel() const
{
    const EpisodeInput *episode = _currentEpisode();
    return episode ? playbackEpisodeLabel(episode->name) : QString();
}

// The episode is known only once the title's detail has arrived, so the plain text covers the wait
// before that.
QString ShortPlayerModel::loadingText() const
{
    const EpisodeInput *episode = _currentEpisode();
    return episode ? QStringLiteral("Đang tải ") + playbackEpisodeLabel(episode->name) + QStringLiteral("...")
                   : QStringLiteral("Đang tải...");
}

QString ShortPlayerModel::speedText() const
{
    return Playback::speedLabel(_speed);
}

QString ShortPlayerModel::volumeText() const
{
    // Muting leaves `_volume` as it was, so the percentage comes back unchanged when the sound
    // does.
    return _muted ? QStringLiteral("Tắt") : ShortFeed::percentLabel(_volume);
}

bool ShortPlayerModel::seekable() const
{
    return _currentController && _currentController->isInitialized();
}

double ShortPlayerModel::seekMax() const
{
    const double ms = seekable() ? _currentController->duration() * 1000.0 : 0.0;
    // Never 0, even before the length is known: the seek bar keeps a real range, and the clamp in
    // `seekValue` keeps its upper bound above its lower one.
    return ms > 0 ? ms : 1.0;
}

double ShortPlayerModel::seekValue() const
{
    // A drag in progress wins over the player's position, otherwise playback would pull the handle
    // from under the finger. With a 90 s episode, a drag to 95000 ms is held at 90000.
    const double value =
        _seekDrag.isActive() ? _seekDrag.valueMs() : (seekable() ? _currentController->position() * 1000.0 : 0.0);
    return std::clamp(value, 0.0, seekMax());
}

QString ShortPlayerModel::timeText() const
{
    if (!seekable())
        return Playback::timeText(0, 0);
    // Follows the drag as `seekValue` does, so the text previews the place the handle is over.
    const qint64 position =
        _seekDrag.isActive() ? qint64(_seekDrag.valueMs()) : qint64(_currentController->position() * 1000.0);
    return Playback::timeText(position, qint64(_currentController->duration() * 1000.0));
}

// Unlike the seek bar's value, this follows the player even during a drag. 30 s into 120 s gives
// 0.25.
double ShortPlayerModel::progress() const
{
    if (!seekable())
        return 0.0;
    const double duration = _currentController->duration() * 1000.0;
    // Keeps an unknown length out of the division below.
    if (duration < 1.0)
        return 0.0;
    return std::clamp(_currentController->position() * 1000.0 / duration, 0.0, 1.0);
}

// ---- the download action -----------------------------------------------------

QString ShortPlayerModel::downloadLabel() const
{
    // Paused and failed downloads share the default text; only `downloadIcon` tells them apart.
    switch (_download.state().kind) {
    case DownloadButtonState::Kind::Done:
        return QStringLiteral("Đã tải");
    case DownloadButtonState::Kind::Active:
        return QString::number(_download.state().percent) + QLatin1Char('%');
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

// A finished or running download does not take a tap; starting, resuming and retrying do.
bool ShortPlayerModel::downloadTappable() const
{
    using Kind = DownloadButtonState::Kind;
    const Kind kind = _download.state().kind;
    return kind == Kind::Download || kind == Kind::Paused || kind == Kind::Failed;
}

void ShortPlayerModel::tapDownload()
{
    // Checked again here because the state can change between the view drawing the button and the
    // tap arriving.
    if (downloadTappable())
        _download.tap();
}

// ---- for tests -----------------------------------------------------------------

int ShortPlayerModel::liveControllers() const
{
    return _titles.livePlayers();
}

// False also when the index has no item or its title has no state yet.
bool ShortPlayerModel::isLoaded(int index) const
{
    const VideoItem *item = _feed.at(index);
    const ShortTitleState *state = item ? _titles.find(item->slug) : nullptr;
    return state && state->isLoaded();
}

// An empty result means either no error or no state; `phaseOf` separates the two.
QString ShortPlayerModel::errorOf(int index) const
{
    const VideoItem *item = _feed.at(index);
    const ShortTitleState *state = item ? _titles.find(item->slug) : nullptr;
    return state ? state->error : QString();
}

bool ShortPlayerModel::failedWhilePlaying(int index) const
{
    const VideoItem *item = _feed.at(index);
    const ShortTitleState *state = item ? _titles.find(item->slug) : nullptr;
    // The phase is checked along with the flag, so a title that has been reopened since its
    // failure does not count, whatever the flag still holds.
    return state && state->phase == ShortTitleState::Phase::Failed && state->failedWhilePlaying;
}

std::optional<ShortTitleState::Phase> ShortPlayerModel::phaseOf(int index) const
{
    const VideoItem *item = _feed.at(index);
    const ShortTitleState *state = item ? _titles.find(item->slug) : nullptr;
    // No value means the title has no state, which differs from one whose detail is still being
    // fetched.
    return state ? std::optional(state->phase) : std::nullopt;
}
