/*
 * Feeds the home page from three sources that load on their own: the provider (featured titles and
 * rows), the repository (ranking and latest) and the watch store (continue watching). Results
 * become lists QML can read, each announced by a signal. A coroutine may finish after the screen
 * is gone or a newer run has begun, so members are touched after a wait only once a ticket or a
 * QPointer has been checked. Provider and section state meet in _updateTitlesReady(); titlesDrawn
 * also needs the window that watchFirstFrame() finds.
 */
#include "screens/home/home_screen_model.h"

#include "core/fire_and_forget.h"
#include "data/local/watch_store.h"
#include "navigation/navigator.h"
#include "navigation/routes.h"
#include "playback/resume_target.h"
#include "providers/app_provider.h"
#include "providers/settled.h"
#include "screens/home/home_cards.h"
#include "playback/player_route.h"
#include "services/manifest_service.h"
#include "startup/synced_frame.h"
#include "theme/app_notify.h"
#include "widgets/manifest_dialogs/manifest_dialog_presenter.h"
#include "widgets/video_card_data.h"

#include <QQuickItem>
#include <QQuickWindow>

HomeScreenModel::HomeScreenModel(QObject *parent)
    : ScreenModel(parent)
    , _provider(AppProvider::instance())
{
    connect(&_provider, &AppProvider::changed, this, &HomeScreenModel::_onProviderChanged);
    connect(&_downloads, &DownloadIndicator::activeChanged, this, &HomeScreenModel::activeDownloadsChanged);
    // The provider is shared and may have loaded before this model existed, so its present state
    // is pulled in once by hand instead of waiting for a signal.
    _onProviderChanged();
}

void HomeScreenModel::_start()
{
    // None of the three waits for another, so their signals can arrive in any order and a failure
    // in one does not hold back the rest.
    fireAndForget(loadSections());
    fireAndForget(loadContinueWatching());
    fireAndForget(_downloads.start());
}

HomeScreenModel::~HomeScreenModel() = default;

bool HomeScreenModel::loading() const
{
    return _provider.loading();
}

QString HomeScreenModel::errorText() const
{
    return _provider.error();
}

// A load in flight keeps what is on screen; the loading grid and the error view
// only stand in when there is nothing to show.
bool HomeScreenModel::showLoading() const
{
    return _provider.loading() && !_provider.hasContent();
}

bool HomeScreenModel::showError() const
{
    return !_provider.loading() && !_provider.error().isEmpty() && !_provider.hasContent();
}

QVariantList HomeScreenModel::continueWatching() const
{
    // Every read boxes all entries into a new list; C++ callers can use continueWatchingEntries()
    // and skip that copy.
    QVariantList list;
    list.reserve(_continueWatching.size());
    for (const WatchEntry &entry : _continueWatching)
        list.append(QVariant::fromValue(entry));
    return list;
}

bool HomeScreenModel::titlesReady() const
{
    return _titlesReady;
}

void HomeScreenModel::_updateTitlesReady()
{
    // _sectionsLoading starts true and drops for good after the first finished section load,
    // successful or not. From then on readiness follows hasContent() alone, so it can be true with
    // an empty ranking.
    const bool ready = _provider.hasContent() && !_sectionsLoading;
    if (ready == _titlesReady)
        return;
    _titlesReady = ready;
    emit titlesReadyChanged();
    _watchTitlesDrawn();
}

void HomeScreenModel::_watchTitlesDrawn()
{
    // Reached both when readiness changes and when the window becomes known, since either may come
    // last; the call that finds both in place starts the wait.
    if (_titlesDrawn || !_titlesReady || !_window)
        return;
    afterNextSyncedFrame(_window, this, [this] {
        // In both cases the nested call stops at its own guard. If the titles went away,
        // _updateTitlesReady() starts a new wait once they are back.
        if (_titlesDrawn || !_titlesReady)
            return _watchTitlesDrawn(); // a refresh took them away before the frame
        _titlesDrawn = true;
        emit titlesDrawnChanged();
    });
}

void HomeScreenModel::setDesktop(bool desktop)
{
    if (_desktop == desktop)
        return;
    _desktop = desktop;
    // The slider's geometry changes: it goes back to its start page.
    _slider.clearInitialised();
    _slider.setCount(_slider.count());
    emit desktopChanged();
}

void HomeScreenModel::_onProviderChanged()
{
    // The lists change only when a load ends; the start of a load keeps them.
    if (!_provider.loading() || !_slider.initialised()) {
        // A slider that is not initialised lets the lists through even while a load is running, so
        // content the provider already holds can show at once.
        _featured = FeaturedSlide::listFrom(_provider.featuredVideos());
        _rows = HomeRowView::listFrom(_provider.homeRows());
        emit contentChanged();
    }
    _slider.setCount(int(_provider.featuredVideos().size()));
    emit providerStateChanged();
    _updateTitlesReady();
}

void HomeScreenModel::refresh()
{
    fireAndForget(refreshNow(), QStringLiteral("[HomeScreen] refresh failed: "));
}

QCoro::Task<void> HomeScreenModel::refreshNow()
{
    const auto ticket = _refreshes.next(this);
    if (!_refreshing) {
        // The flag stays set across overlapping refreshes, and a run whose ticket has lapsed
        // returns without clearing it.
        _refreshing = true;
        emit refreshingChanged();
    }
    _slider.clearInitialised();
    co_await _provider.init();
    if (!ticket)
        co_return;
    // Titles stay on screen after a failed refresh; the error comes as a toast.
    if (!_provider.loading() && !_provider.error().isEmpty() && _provider.hasContent())
        AppNotify::instance().error(_provider.error());
    // QCoro tasks start when called, so both loads are already running before the first co_await;
    // awaiting each call directly would run them one after the other.
    auto sections = loadSections();
    auto history = loadContinueWatching();
    co_await sections;
    co_await history;
    if (!ticket)
        co_return;
    _refreshing = false;
    emit refreshingChanged();
}

QCoro::Task<void> HomeScreenModel::loadSections()
{
    const auto ticket = _sectionLoads.next(this);
    VideoRepository repository = _repository; // kept by this frame, whatever happens to the screen
    // settle() turns a failure into a value, so one failed request cannot throw past the other.
    // Both are started before either is awaited.
    auto latestTask = settle(repository.getLatestVideos());
    auto hotTask = settle(repository.getHotVideos());
    const Settled<QList<VideoItem>> latest = co_await latestTask;
    const Settled<QList<VideoItem>> hot = co_await hotTask;
    if (!ticket)
        co_return;
    // A failure leaves both lists as they were; nothing is said.
    if (latest.ok() && hot.ok()) {
        _latest = VideoCardData::listFrom(*latest.value);
        // mid() returns the whole list when it holds fewer than kHotCount titles, so a short
        // ranking needs no special case.
        _hot = RankedCard::listFrom(hot.value->mid(0, kHotCount));
    }
    // Cleared on failure too, otherwise the sections would stay in their loading state and
    // titlesReady could not turn true.
    _sectionsLoading = false;
    emit sectionsChanged();
    _updateTitlesReady();
}

QCoro::Task<void> HomeScreenModel::loadContinueWatching()
{
    const auto ticket = _historyLoads.next(this);
    QList<WatchEntry> history;
    try {
        history = co_await WatchStore::instance().getHistory();
    } catch (...) {
        co_return; // the row keeps what it shows
    }
    if (!ticket)
        co_return;
    QList<WatchEntry> kept;
    // The limit counts kept entries, not entries read: with 20 in the history and the first 3
    // mostly watched, entries 4 to 15 fill the row.
    for (const WatchEntry &entry : history) {
        if (kept.size() >= kContinueWatchingCount)
            break;
        if (!entry.isMostlyWatched())
            kept.append(entry);
    }
    // An unchanged row emits nothing, so QML does not rebuild its cards each time a screen closes.
    if (kept != _continueWatching) {
        _continueWatching = kept;
        emit continueWatchingChanged();
    }
}

void HomeScreenModel::openDetail(const QString &slug, const QString &heroTag, const QString &posterUrl)
{
    if (slug.isEmpty())
        return;
    fireAndForget(_openDetail(slug, heroTag, posterUrl));
}

QCoro::Task<void> HomeScreenModel::_openDetail(QString slug, QString heroTag, QString posterUrl)
{
    // The strings are taken by value because the coroutine outlives the caller's references, and
    // the model itself may be destroyed while the detail screen is open.
    QPointer<HomeScreenModel> self(this);
    PageRoute route = detailRoute({slug, heroTag, posterUrl});
    co_await Navigator::instance().push(std::move(route));
    if (!self)
        co_return;
    co_await loadContinueWatching();
}

void HomeScreenModel::openList(const QString &title, const QString &value, const QString &type)
{
    // The route takes type before value, the reverse of this method's parameters; all are strings,
    // so a swap would still compile.
    Navigator::instance().pushRoute(videoListRoute({title, type, value}));
}

void HomeScreenModel::openContinueWatching(int index)
{
    if (index < 0 || index >= _continueWatching.size())
        return;
    // The entry is passed as a copy, because a reload may replace _continueWatching while the
    // coroutine waits.
    fireAndForget(_openContinueWatching(_continueWatching[index]));
}

void HomeScreenModel::_setOpeningPlayer(bool opening)
{
    if (_openingPlayer == opening)
        return;
    _openingPlayer = opening;
    emit openingPlayerChanged();
}

QCoro::Task<void> HomeScreenModel::_openContinueWatching(WatchEntry entry)
{
    if (_openingPlayer)
        co_return; // a second click while the first is on its way
    // Set before the first suspension, so a second click cannot slip in between the check and the
    // flag.
    _setOpeningPlayer(true);
    QPointer<HomeScreenModel> self(this);
    VideoRepository repository = _repository;
    // Stays empty when the request throws, the video is absent or no server has an episode, so all
    // three end in the one error branch below.
    std::optional<PlayerRequest> request;
    try {
        const VideoDetailResponse detail = co_await repository.getVideoDetail(entry.videoSlug());
        if (detail.video) {
            // Only a server that has episodes: the player never gets an empty list.
            if (const auto target = chooseResumeTarget(detail.serverEpisodes, entry.serverId(), entry.episodeSlug(),
                                                       entry.episodeName()))
                request = PlayerRequest{*detail.video, detail.serverEpisodes[target->serverIndex], target->episodeIndex};
        }
    } catch (...) {
        // A failed request or an answer that does not read: the same message.
    }
    if (!self)
        co_return;
    if (!request) {
        AppNotify::instance().error(QString::fromUtf8(kOpenPlayerError));
        _setOpeningPlayer(false);
        co_return;
    }
    // Resumes after the player closes. The flag stays set until then, and the row is reloaded
    // afterwards to pick up new progress.
    co_await Navigator::instance().push(playerRoute(*request));
    if (!self)
        co_return;
    _setOpeningPlayer(false);
    co_await loadContinueWatching();
}

void HomeScreenModel::watchFirstFrame(QQuickItem *screen)
{
    if (!screen || _manifestCheckArmed)
        return;
    // Set as soon as a screen is given, even if it has no window yet, so repeated calls cannot
    // connect twice.
    _manifestCheckArmed = true;
    QPointer<QQuickItem> item(screen);
    auto armOn = [this, item](QQuickWindow *window) {
        _window = window;
        _watchTitlesDrawn();
        // The threaded render loop emits frameSwapped from the render thread; with this as context
        // the lambda runs on the model's thread. The item is checked there, as it may be gone by
        // then.
        connect(window, &QQuickWindow::frameSwapped, this, [this, item] {
            if (item) // the screen is still there
                _runManifestCheck();
        }, Qt::SingleShotConnection);
    };
    if (screen->window())
        armOn(screen->window());
    else
        connect(screen, &QQuickItem::windowChanged, this, [armOn](QQuickWindow *window) {
            if (window)
                armOn(window);
        }, Qt::SingleShotConnection);
}

void HomeScreenModel::_runManifestCheck()
{
    emit manifestCheckStarted();
    fireAndForget(ManifestService::instance().checkAndShow(&ManifestDialogPresenter::instance()),
                  QStringLiteral("[ManifestService] check failed: "));
}
