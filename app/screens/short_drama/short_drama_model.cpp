#include "short_drama_model.h"

#include "core/fire_and_forget.h"
#include "data/repository/video_repository.h"
#include "startup/navigator.h"
#include "startup/screen_table.h"
#include "widgets/video_page_list.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

const ShortDramaModel::FilterOption ShortDramaModel::kFilters[6] = {
    {"Mới nhất", "latest", nullptr},       {"Hot ngày", "hot", "day"},
    {"Hot tuần", "hot", "week"},           {"Hot tháng", "hot", "month"},
    {"Đánh giá cao", "top-rating", nullptr}, {"Xem nhiều", "top-views", nullptr},
};

namespace {

QCoro::Task<VideoPage> fetchPage(int filter, int page)
{
    const auto &option = ShortDramaModel::kFilters[filter];
    VideoRepository repository;
    std::optional<QString> period;
    if (option.period)
        period = QString::fromLatin1(option.period);
    co_return co_await repository.getVideosFilteredPage(period, QString::fromLatin1(option.sort),
                                                        QStringLiteral("short-drama"), QStringLiteral("category"),
                                                        page);
}

} // namespace

ShortDramaModel::ShortDramaModel(QObject *parent)
    : QObject(parent)
    , _titles(new VideoPageList(this))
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
    fireAndForget(_loadVideos(), QStringLiteral("[ShortDramaScreen] "));
}

void ShortDramaModel::selectFilter(int index)
{
    if (index < 0 || index >= 6 || index == _filter)
        return;
    _filter = index;
    emit stateChanged();
    load();
}

void ShortDramaModel::loadMore()
{
    if (_loadingMore || !_hasMore || _loading)
        return;
    fireAndForget(_loadMore(), QStringLiteral("[ShortDramaScreen] "));
}

void ShortDramaModel::nearEndCheck(qreal offset, qreal maxExtent)
{
    if (offset >= maxExtent - kNearEnd)
        loadMore();
}

QCoro::Task<void> ShortDramaModel::_loadVideos()
{
    // A new first load supersedes every load in flight, further pages included.
    const auto ticket = _loads.next(this);
    const int filter = _filter;
    _loading = true;
    _loadingMore = false;
    emit stateChanged();
    VideoPage page;
    bool ok = true;
    try {
        page = co_await fetchPage(filter, 1);
    } catch (const std::exception &) {
        ok = false;
    }
    if (!ticket)
        co_return;
    _loading = false;
    if (ok) {
        _titles->clear();
        _titles->append(page.items);
        _page = 1;
        _hasMore = page.hasMore;
    }
    emit stateChanged();
    if (ok)
        emit reloaded();
    emit loadFinished(1, ok);
}

QCoro::Task<void> ShortDramaModel::_loadMore()
{
    // Belongs to the list of the load in flight; stale once a newer one starts.
    const auto ticket = _loads.current(this);
    const int filter = _filter;
    const int next = _page + 1;
    _loadingMore = true;
    VideoPage page;
    bool ok = true;
    try {
        page = co_await fetchPage(filter, next);
    } catch (const std::exception &) {
        ok = false;
    }
    if (!ticket)
        co_return;
    _loadingMore = false;
    if (ok) {
        _titles->append(page.items);
        _page = next;
        _hasMore = page.hasMore;
    }
    emit stateChanged();
    emit loadFinished(next, ok);
}

QCoro::Task<QList<VideoItem>> ShortDramaModel::_loadMoreForPlayer()
{
    if (_loadingMore || !_hasMore || _loading)
        co_return {};
    const auto ticket = _loads.current(this);
    QPointer<ShortDramaModel> self(this);
    const int filter = _filter;
    const int next = _page + 1;
    _loadingMore = true;
    VideoPage page;
    try {
        page = co_await fetchPage(filter, next);
    } catch (const std::exception &) {
        if (ticket) {
            _loadingMore = false;
            emit stateChanged();
            emit loadFinished(next, false);
        }
        co_return {};
    }
    // The browser is gone: the player still gets the page it asked for.
    if (!self)
        co_return page.items;
    // A newer first load replaced the list: this page belongs to another one.
    if (!ticket)
        co_return {};
    _titles->append(page.items);
    _page = next;
    _hasMore = page.hasMore;
    _loadingMore = false;
    emit stateChanged();
    emit loadFinished(next, true);
    co_return page.items;
}

void ShortDramaModel::openPlayer(int index)
{
    if (index < 0 || index >= _titles->count())
        return;
    QVariantMap properties{{QStringLiteral("videos"), QVariant::fromValue<QObject *>(_titles)},
                           {QStringLiteral("initialIndex"), index},
                           {QStringLiteral("onLoadMore"), QVariant::fromValue<QObject *>(_hasMore ? this : nullptr)}};
    Navigator::instance().pushRoute(ScreenTable::route(QStringLiteral("short_player"), properties));
}
