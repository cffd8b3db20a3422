/*
 * Drives one title's detail screen. load() fetches the detail first and shows it, then fills the
 * related rows and posts the view, while the watch-later flag is looked up on the side. Rating,
 * watch-later and server taps each start a coroutine that checks the model still exists before it
 * touches a member after a wait. Loads are ordered by a ticket, and the two busy flags keep a
 * second rating or toggle from starting while one runs. The getters build QML values from the
 * stored detail on each read, so a change must be followed by its signal.
 */
#include "video_detail_model.h"

#include "core/fire_and_forget.h"
#include "data/dto/media_url.h"
#include "data/local/watch_store.h"
#include "data/repository/video_repository.h"
#include "detail_rules.h"
#include "navigation/navigator.h"
#include "navigation/routes.h"
#include "playback/player_route.h"
#include "services/ad_service.h"
#include "theme/app_notify.h"
#include "widgets/ads/poster_ad_overlay.h"
#include "widgets/video_card_data.h"
#include "widgets/view_count.h"

#include <QQuickWindow>

namespace {

const QString kLoadError = QStringLiteral("Không thể tải thông tin phim");
const QString kRatingError = QStringLiteral("Không thể gửi đánh giá");

// A related row that fails is simply left out.
QCoro::Task<QList<VideoItem>> orEmpty(QCoro::Task<QList<VideoItem>> task)
{
    // Without this catch a failed row would unwind load(), whose own handler would put the load
    // error on a title that is already shown.
    try {
        co_return co_await std::move(task);
    } catch (const std::exception &) {
        co_return QList<VideoItem>();
    }
}

// Posted without waiting; the repository lives in this frame until the answer.
QCoro::Task<void> postView(qint64 videoId)
{
    VideoRepository repository;
    co_await repository.postView(videoId);
}

QVariantList personList(const QList<PersonRef> &persons)
{
    QVariantList list;
    for (const PersonRef &person : persons) {
        DetailPerson view;
        view.name = person.name;
        view.slug = person.slug;
        view.avatarUrl = person.avatar ? resolveMediaUrl(*person.avatar) : QString();
        // A role made only of spaces ends up empty as well.
        view.role = person.role ? person.role->trimmed() : QString();
        list.append(QVariant::fromValue(view));
    }
    return list;
}

} // namespace

VideoDetailModel::VideoDetailModel(QObject *parent)
    : ScreenModel(parent)
{
}

VideoDetailModel::~VideoDetailModel() = default;

void VideoDetailModel::setSlug(const QString &slug)
{
    if (slug == _slug)
        return;
    // Only stored and announced: no load starts here. A load already under way keeps the slug it
    // copied at its start.
    _slug = slug;
    emit slugChanged();
}

void VideoDetailModel::setView(QQuickItem *view)
{
    if (view == _view)
        return;
    // Held as a QPointer, so it turns null when the item is destroyed; the ad code tests it for
    // that.
    _view = view;
    emit viewChanged();
}

QString VideoDetailModel::title() const
{
    return _detail ? _detail->title : QString();
}

QString VideoDetailModel::originalName() const
{
    return _detail ? _detail->originalName : QString();
}

QString VideoDetailModel::description() const
{
    return _detail ? _detail->description : QString();
}

QString VideoDetailModel::notice() const
{
    return _detail && _detail->notification ? *_detail->notification : QString();
}

QString VideoDetailModel::posterUrl() const
{
    if (!_detail)
        return {};
    // The poster comes first here and the thumb stands in for it; backdropUrl() prefers them the
    // other way round.
    return resolveMediaUrl(!_detail->poster.isEmpty() ? _detail->poster : _detail->thumb);
}

QString VideoDetailModel::backdropUrl() const
{
    if (!_detail)
        return {};
    return resolveMediaUrl(!_detail->thumb.isEmpty() ? _detail->thumb : _detail->poster);
}

QVariantList VideoDetailModel::chips() const
{
    QVariantList list;
    if (_detail)
        for (const DetailChip &chip : DetailRules::chips(*_detail))
            list.append(QVariant::fromValue(chip));
    return list;
}

QVariantList VideoDetailModel::categories() const
{
    QVariantList list;
    if (_detail)
        for (const Taxonomy &category : _detail->categories)
            list.append(QVariant::fromValue(DetailCategory{category.label(), category.slug}));
    return list;
}

QVariantList VideoDetailModel::actors() const
{
    return _detail ? personList(_detail->actors) : QVariantList();
}

QVariantList VideoDetailModel::directors() const
{
    return _detail ? personList(_detail->directors) : QVariantList();
}

QVariantList VideoDetailModel::servers() const
{
    QVariantList list;
    // Positions must match _servers, since openServer() takes the index of the tapped card. A
    // server without episodes therefore keeps its place and is only marked by hasEpisodes.
    for (int i = 0; i < _servers.size(); ++i) {
        const ServerEpisode &server = _servers.at(i);
        list.append(QVariant::fromValue(DetailServer{DetailRules::serverTitle(server, i),
                                                     DetailRules::serverSubtitle(server),
                                                     !server.serverData.isEmpty()}));
    }
    return list;
}

int VideoDetailModel::countryCount() const
{
    return _detail ? int(_detail->countries.size()) : 0;
}

QString VideoDetailModel::firstFlag() const
{
    // The count is 0 without a detail, so passing this test also means _detail may be read.
    return countryCount() >= 1 ? DetailRules::flagSource(_detail->countries.at(0).slug) : QString();
}

QString VideoDetailModel::secondFlag() const
{
    return countryCount() >= 2 ? DetailRules::flagSource(_detail->countries.at(1).slug) : QString();
}

QString VideoDetailModel::likesLabel() const
{
    return formatViewCount(_likes);
}

QString VideoDetailModel::dislikesLabel() const
{
    return formatViewCount(_dislikes);
}

void VideoDetailModel::_start()
{
    AdService &ads = AdService::instance();
    ads.recordNavigation();
    // Started before the question about the ad, so the early return below still leaves the title
    // loading.
    fireAndForget(load(), QStringLiteral("[VideoDetail] load failed: "));
    if (!ads.shouldShowPosterAd())
        return;
    if (const auto ad = ads.pickPosterAd()) {
        QPointer<VideoDetailModel> self(this);
        // A copy, because the lambda runs long after this function and its local `ad` are gone.
        const ManifestPosterAd picked = *ad;
        // Checked again when the frame arrives: by then the screen may be closed or the view taken
        // out of its window.
        auto open = [self, picked] {
            if (!self || !self->_view || !self->_view->window())
                return;
            emit self->posterAdOpened();
            fireAndForget(PosterAdOverlay::show(self->_view, picked), QStringLiteral("[PosterAd] "));
        };
        // frameSwapped can come from the render thread. Naming `this` as the context runs `open`
        // on the model's thread and drops the connection with the model; the single shot keeps
        // later frames from opening the ad again.
        auto afterFirstFrame = [this, open](QQuickWindow *window) {
            if (window)
                connect(window, &QQuickWindow::frameSwapped, this, open, Qt::SingleShotConnection);
        };
        // A view not yet placed in a window has no frames to wait for, so its window is awaited
        // first.
        if (_view && _view->window())
            afterFirstFrame(_view->window());
        else if (_view)
            connect(_view, &QQuickItem::windowChanged, this, afterFirstFrame, Qt::SingleShotConnection);
    }
}

void VideoDetailModel::reload()
{
    fireAndForget(load(), QStringLiteral("[VideoDetail] load failed: "));
}

void VideoDetailModel::_setLoading(bool loading, const QString &error)
{
    _loading = loading;
    // The default argument is empty, so each call without an error clears the previous message.
    _errorText = error;
    // This is also the notify signal of the title, chips, servers and the other detail properties,
    // so load() stores the new detail before it calls here.
    emit stateChanged();
}

QCoro::Task<void> VideoDetailModel::load()
{
    // Tested after each wait: it fails once a newer load has begun or the model is gone, and then
    // no member may be touched.
    const auto ticket = _loads.next(this);
    // The coroutine works on its own copy, so the detail, both rows and the watch-later check all
    // ask for the same title even if setSlug() is called meanwhile.
    const QString slug = _slug;
    VideoRepository repository;
    _setLoading(true);
    try {
        VideoDetailResponse response = co_await repository.getVideoDetail(slug);
        if (!ticket)
            co_return;
        // The old detail is kept until this point, so a reload that throws does not erase the
        // title already loaded.
        _detail = std::move(response.video);
        _servers = std::move(response.serverEpisodes);
        _likes = _detail ? _detail->likes : 0;
        _dislikes = _detail ? _detail->dislikes : 0;
        emit ratingChanged();
        // An answer can arrive without a video. That counts as a failed load, and by now the
        // servers and counters have been replaced too.
        if (!_detail) {
            _setLoading(false, kLoadError);
            co_return;
        }
        _setLoading(false);
        // Not awaited, so a slow store does not hold back the related rows.
        fireAndForget(_checkWatchLater(slug), QStringLiteral("[VideoDetail] watch-later check failed: "));

        // Both rows at once; each that fails is left empty.
        auto partsTask = orEmpty(repository.getRelatedParts(slug));
        auto videosTask = orEmpty(repository.getRelatedVideos(slug));
        const QList<VideoItem> parts = co_await std::move(partsTask);
        const QList<VideoItem> videos = co_await std::move(videosTask);
        if (!ticket)
            co_return;
        _relatedParts = VideoCardData::listFrom(parts);
        _relatedVideos = VideoCardData::listFrom(videos);
        emit relatedChanged();
        // A view counts only when the user is still here once the rows have come.
        fireAndForget(postView(_detail->id));
        emit relatedLoaded();
    } catch (const std::exception &) {
        // A superseded load fails silently; otherwise it would end the loading state of the newer
        // one.
        if (ticket)
            _setLoading(false, kLoadError);
    }
}

QCoro::Task<void> VideoDetailModel::_checkWatchLater(QString slug)
{
    // The answer is dropped if the slug has changed during the wait, as it would describe another
    // title.
    QPointer<VideoDetailModel> self(this);
    const bool listed = co_await WatchStore::instance().isWatchLater(slug);
    // A toggle in flight sets the flag itself from the store.
    if (!self || self->_watchLaterBusy || self->_slug != slug)
        co_return;
    _inWatchLater = listed;
    emit watchLaterChanged();
}

void VideoDetailModel::rate(const QString &type)
{
    fireAndForget(rateAsync(type), QStringLiteral("[VideoDetail] rating failed: "));
}

QCoro::Task<void> VideoDetailModel::rateAsync(QString type)
{
    if (!_detail || _sendingRating)
        co_return;
    // Set before the first wait, so a second tap meets the guard above. Both ways out with a
    // living model must clear it, or no further rating could be sent.
    _sendingRating = true;
    emit ratingChanged();
    QPointer<VideoDetailModel> self(this);
    const qint64 id = _detail->id;
    VideoRepository repository;
    try {
        const RateVideoResponse response = co_await repository.rateVideo(id, type);
        if (!self)
            co_return;
        // The shown counts are read after the wait, so an answer without counts keeps whatever is
        // on screen now.
        const auto counts = DetailRules::countsAfterRating({_likes, _dislikes}, response);
        _likes = counts.likes;
        _dislikes = counts.dislikes;
        _sendingRating = false;
        emit ratingChanged();
        // A refusal arrives as a normal answer and shows the server's own text; only a thrown
        // error ends in the fixed message below.
        if (!response.success && response.error && !response.error->isEmpty())
            AppNotify::instance().warning(*response.error);
    } catch (const std::exception &) {
        if (!self)
            co_return;
        _sendingRating = false;
        emit ratingChanged();
        AppNotify::instance().error(kRatingError);
    }
}

void VideoDetailModel::toggleWatchLater()
{
    fireAndForget(toggleWatchLaterAsync(), QStringLiteral("[VideoDetail] watch later failed: "));
}

QCoro::Task<void> VideoDetailModel::toggleWatchLaterAsync()
{
    if (!_detail || _watchLaterBusy)
        co_return;
    _watchLaterBusy = true;
    emit watchLaterChanged();
    QPointer<VideoDetailModel> self(this);
    const QString slug = _slug;
    const bool wasListed = _inWatchLater;
    WatchStore &store = WatchStore::instance();
    // Filled before any wait, as a reload could replace _detail while the store works.
    WatchLaterEntry entry({.videoId = _detail->id,
                           .videoSlug = _detail->slug,
                           .title = _detail->title,
                           .thumb = !_detail->poster.isEmpty() ? _detail->poster : _detail->thumb,
                           .landscapeThumb = _detail->thumb});
    try {
        if (wasListed)
            co_await store.removeWatchLater(slug);
        else
            co_await store.addWatchLater(std::move(entry));
    } catch (const std::exception &) {
        // The flag below comes from the store, whatever the write did.
    }
    // The fallback if the store cannot be read back. Example: the title is not listed and adding
    // it fails; the read then gives false and the flag stays off. If that read fails too, the
    // earlier value is kept.
    bool listed = wasListed;
    try {
        listed = co_await store.isWatchLater(slug);
    } catch (const std::exception &) {
    }
    // Tested only here because the steps since the first wait use locals alone: the write is
    // finished even when the screen has closed.
    if (!self)
        co_return;
    _inWatchLater = listed;
    _watchLaterBusy = false;
    emit watchLaterChanged();
}

void VideoDetailModel::openServer(int index)
{
    fireAndForget(openServerAsync(index), QStringLiteral("[VideoDetail] open server failed: "));
}

QCoro::Task<void> VideoDetailModel::openServerAsync(int index)
{
    if (!_detail || index < 0 || index >= _servers.size() || _servers.at(index).serverData.isEmpty())
        co_return;
    QPointer<VideoDetailModel> self(this);
    // Detail and server are copied, since a reload during the history read may replace both
    // members and leave the index pointing elsewhere.
    const VideoDetail detail = *_detail;
    const ServerEpisode server = _servers.at(index);
    // The history is matched by the slug in the detail; the screen's own slug serves when that one
    // is empty.
    const QString titleSlug = !detail.slug.isEmpty() ? detail.slug : _slug;
    QList<WatchEntry> history;
    try {
        history = co_await WatchStore::instance().getHistory();
    } catch (const std::exception &) {
        // Without a readable history the title starts at its first episode.
    }
    if (!self)
        co_return;
    // A history that is empty or names no episode of this server gives 0, the first episode.
    const int start = DetailRules::startEpisodeIndex(history, titleSlug, server);
    Navigator::instance().pushRoute(playerRoute(PlayerRequest{detail, server, start}));
}

void VideoDetailModel::openCategory(int index)
{
    // The index counts in the order categories() returned, which is that of the detail's own list.
    if (!_detail || index < 0 || index >= _detail->categories.size())
        return;
    const Taxonomy &category = _detail->categories.at(index);
    Navigator::instance().pushRoute(videoListRoute({category.label(), QStringLiteral("category"), category.slug}));
}

void VideoDetailModel::openPerson(const QString &slug, const QString &name)
{
    Navigator::instance().pushRoute(personRoute({slug, name}));
}

void VideoDetailModel::openRelated(const QString &slug, const QString &heroTag, const QString &posterUrl)
{
    Navigator::instance().pushRoute(detailRoute({slug, heroTag, posterUrl}));
}

void VideoDetailModel::goHome()
{
    Navigator::instance().popToFirst();
}
