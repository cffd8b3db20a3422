#include "short_player_model.h"

#include "core/console.h"
#include "core/fire_and_forget.h"
#include "playback/player_route.h"
#include "services/ad_service.h"
#include "short_feed_rules.h"
#include "navigation/navigator.h"
#include "navigation/screen_table.h"

#include <memory>

// The short player's feed: settling on a page (the short ad between titles,
// the neighbours fetched ahead, more titles near the end), and leaving it for
// the full player or a title's detail.

void ShortPlayerModel::pageSettled(int index)
{
    if (index == currentIndex() || index < 0 || index >= _feed.count() || _closing)
        return;
    if (const VideoItem *left = _currentItem())
        _saveProgress(left->slug);
    if (_currentController)
        _currentController->pause();
    _currentController = nullptr;
    _ads().recordNavigation();
    _direction = index > currentIndex() ? 1 : -1;
    _feed.setCurrent(index);
    _pausedByUser = false;
    _showOpening(0);
    _viewPostedFor.clear();
    // Players further than a page away go once the page has slid in (a burst
    // of steps settles once).
    if (!_stepTimer.isActive())
        _stepTimer.start();
    _notifyAll();
    _download.refresh();
    showOverlay();

    bool adShown = false;
    if (_ads().shouldShowShortAd()) {
        const auto ad = _ads().pickShortVideoAd();
        const QString null = QStringLiteral("null");
        Console::line(QStringLiteral("[ShortPlayer] picked short ad: ") + (ad ? ad->id : null) + QStringLiteral(" url=")
                      + (ad ? ad->videoUrl : null));
        if (ad) {
            _ad = *ad;
            _loadingEpisode = false;
            adShown = true;
            emit adChanged();
            emit controlsChanged();
        }
    }
    // During an ad only the playback waits: the title's detail, its neighbours'
    // and more titles are still fetched.
    if (!adShown)
        _startTitle(index);
    else
        fireAndForget(_loadVideoDetail(index), QStringLiteral("[ShortPlayer] detail: "));
    fireAndForget(_loadVideoDetail(index - 1), QStringLiteral("[ShortPlayer] detail: "));
    fireAndForget(_loadVideoDetail(index + 1), QStringLiteral("[ShortPlayer] detail: "));
    if (index >= _feed.count() - ShortFeed::kNearEnd && _request.more && !_loadingMore)
        fireAndForget(_loadMore(), QStringLiteral("[ShortPlayer] more: "));
}

void ShortPlayerModel::_afterStep()
{
    if (_closing)
        return;
    // A title more than one page away gives its player up: the one left behind
    // stays for the way back, the one ahead for the way on.
    if (_titles.releaseDistant(currentIndex(), [this](const QString &slug) { return _feed.indexOf(slug); })) {
        for (int row = 0; row < _feed.count(); ++row)
            _pageChanged(_feed.at(row)->slug);
        _titles.trimSoon();
    }
    _openAhead();
}

QCoro::Task<void> ShortPlayerModel::_loadMore()
{
    _loadingMore = true;
    QPointer<ShortPlayerModel> self(this);
    QList<VideoItem> items;
    try {
        items = co_await _request.more();
    } catch (const std::exception &) {
        items.clear();
    }
    if (!self)
        co_return;
    _loadingMore = false;
    if (_closing || items.isEmpty())
        co_return;
    _feed.append(items);
}

void ShortPlayerModel::adFinished()
{
    if (!_ad)
        return; // the ad view reports its end more than once until it is removed
    _ad.reset();
    emit adChanged();
    _showOpening(_switchDirection);
    _startTitle(currentIndex());
    _openAhead(); // held while the ad showed, for a title already settled
}

void ShortPlayerModel::openInFullPlayer()
{
    const ShortTitleState *state = _currentState();
    if (!state || !state->detail || !state->server)
        return;
    PlayerRequest request{*state->detail, *state->server, state->episodeIndex};
    Navigator::instance().replaceTop(playerRoute(request));
}

void ShortPlayerModel::retry()
{
    const VideoItem *item = _currentItem();
    const ShortTitleState *state = item ? _titles.find(item->slug) : nullptr;
    if (!state)
        return;
    if (state->fetchFailed()) {
        // The detail never came: fetch it again (the page waits for it).
        const QString slug = item->slug;
        _titles.forget(slug);
        _showOpening(_switchDirection);
        _pageChanged(slug);
        _notifyAll();
        fireAndForget(_loadVideoDetail(currentIndex()), QStringLiteral("[ShortPlayer] detail: "));
        return;
    }
    fireAndForget(_playEpisode(item->slug), QStringLiteral("[ShortPlayer] play: "));
}

void ShortPlayerModel::openDetail()
{
    const VideoItem *item = _currentItem();
    if (!item)
        return;
    const bool wasPlaying = _currentController && _currentController->isPlaying();
    if (_currentController)
        _currentController->pause();
    const int pageId =
        Navigator::instance().pushRoute(ScreenTable::route(QStringLiteral("detail"), {{QStringLiteral("slug"), item->slug}}));
    // Back from the detail: playback resumes only if it was playing before.
    QPointer<ShortPlayerModel> self(this);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        &Navigator::instance(), &Navigator::pageRemoved, this,
        [self, pageId, wasPlaying, connection](int removed, const QVariant &) {
            if (removed != pageId)
                return;
            disconnect(*connection);
            if (self && wasPlaying && self->_currentController && !self->_pausedByUser)
                self->_currentController->play();
        },
        Qt::QueuedConnection);
}

void ShortPlayerModel::back()
{
    Navigator::instance().maybePop();
}
