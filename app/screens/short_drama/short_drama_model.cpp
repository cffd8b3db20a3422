#include "short_drama_model.h"

#include "core/fire_and_forget.h"
#include "data/repository/video_repository.h"
#include "navigation/navigator.h"
#include "playback/player_route.h"
#include "widgets/video_page_list.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <optional>

const ShortDramaModel::FilterOption ShortDramaModel::kFilters[6] = {
    {"Mới nhất", "latest", nullptr},       {"Hot ngày", "hot", "day"},
    {"Hot tuần", "hot", "week"},           {"Hot tháng", "hot", "month"},
    {"Đánh giá cao", "top-rating", nullptr}, {"Xem nhiều", "top-views", nullptr},
};

namespace {

const QString kContext = QStringLiteral("[ShortDramaScreen] ");

QCoro::Task<PageLoader::Page> fetchPage(int filter, int page)
{
    const auto &option = ShortDramaModel::kFilters[filter];
    VideoRepository repository;
    std::optional<QString> period;
    if (option.period)
        period = QString::fromLatin1(option.period);
    const VideoPage answer = co_await repository.getVideosFilteredPage(
        period, QString::fromLatin1(option.sort), QStringLiteral("short-drama"), QStringLiteral("category"), page);
    co_return PageLoader::Page{answer.items, answer.hasMore};
}

} // namespace

ShortDramaModel::ShortDramaModel(QObject *parent)
    : ScreenModel(parent)
    , _titles(new VideoPageList(this))
    , _pages(this, _titles, [this] { emit stateChanged(); })
{
}

QStringList ShortDramaModel::filterLabels() const
{
    QStringList labels;
    for (const auto &option : kFilters)
        labels.append(QString::fromUtf8(option.label));
    return labels;
}

int ShortDramaModel::columns(qreal windowWidth)
{
    return std::clamp(int(std::floor((windowWidth - 24) / 168)), 3, 12);
}

QString ShortDramaModel::metaLine(int index) const
{
    const VideoItem *item = _titles->at(index);
    if (!item)
        return {};
    QStringList parts;
    if (item->year > 0)
        parts.append(QString::number(item->year));
    const QString categories = item->categoryLabels();
    if (!categories.isEmpty())
        parts.append(categories);
    return parts.join(QStringLiteral(" · "));
}

void ShortDramaModel::load()
{
    // The same ordering again: its titles stay until the new page 1 is in, and
    // stay (paged on as before) when it fails.
    fireAndForget(_loadVideos(PageLoader::Reload::KeepsList), kContext);
}

void ShortDramaModel::selectFilter(int index)
{
    if (index < 0 || index >= 6 || index == _filter)
        return;
    _filter = index;
    emit stateChanged();
    // The titles shown belong to the old ordering: a failed page 1 takes them
    // away, leaving the empty view with its retry for the new ordering, so no
    // later page of the new one is appended to them. (They stay, hidden, while
    // loading: emptying the grid under a scrolled position left it unable to
    // scroll to its end once refilled.)
    fireAndForget(_loadVideos(PageLoader::Reload::ReplacesList), kContext);
}

void ShortDramaModel::loadMore()
{
    if (_pages.canLoadMore())
        fireAndForget(_loadMore(), kContext);
}

void ShortDramaModel::nearEndCheck(qreal offset, qreal maxExtent)
{
    if (PageLoader::nearEnd(offset, maxExtent))
        loadMore();
}

PageLoader::Fetch ShortDramaModel::_fetch() const
{
    return [filter = _filter](int page) { return fetchPage(filter, page); };
}

QCoro::Task<void> ShortDramaModel::_loadVideos(PageLoader::Reload reload)
{
    const auto outcome = co_await _pages.loadFirst(_fetch(), reload);
    if (!outcome.ended())
        co_return;
    if (_failed != !outcome.loaded()) {
        _failed = !outcome.loaded();
        emit stateChanged();
    }
    if (outcome.loaded())
        emit reloaded();
    emit loadFinished(1, outcome.loaded());
}

QCoro::Task<void> ShortDramaModel::_loadMore()
{
    const auto outcome = co_await _pages.loadMore(_fetch());
    if (outcome.ended())
        emit loadFinished(outcome.page, outcome.loaded());
}

QCoro::Task<QList<VideoItem>> ShortDramaModel::moreTitles()
{
    QPointer<ShortDramaModel> self(this);
    const auto outcome = co_await _pages.loadMore(_fetch());
    // The browser is gone: the player still gets the page it asked for.
    if (!self)
        co_return outcome.items;
    if (outcome.ended())
        emit loadFinished(outcome.page, outcome.loaded());
    // Nothing when none was asked for, on failure, or when a newer first load
    // replaced the list meanwhile (the page belongs to another one).
    co_return outcome.loaded() ? outcome.items : QList<VideoItem>{};
}

void ShortDramaModel::openPlayer(int index)
{
    if (index < 0 || index >= _titles->count())
        return;
    // The feed takes a copy of the titles; it grows on its own.
    ShortFeedRequest request{_titles->items(), index, _pages.hasMore() ? ShortFeedRequest::moreFrom(this, this) : nullptr};
    Navigator::instance().pushRoute(shortPlayerRoute(request));
}

void ShortDramaModel::_start()
{
    load();
}
