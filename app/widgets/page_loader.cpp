#include "widgets/page_loader.h"

#include "widgets/video_page_list.h"

#include <algorithm>
#include <optional>

namespace {

// One page from `fetch`; nullopt when it failed.
QCoro::Task<std::optional<PageLoader::Page>> fetchPage(const PageLoader::Fetch &fetch, int page)
{
    try {
        co_return co_await fetch(page);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

PageLoader::Outcome outcomeOf(PageLoader::Outcome::Kind kind, int page, const std::optional<PageLoader::Page> &answer)
{
    return {kind, page, answer ? answer->items : QList<VideoItem>{}};
}

} // namespace

PageLoader::PageLoader(QObject *owner, VideoPageList *list, std::function<void()> changed, Reload reload,
                       bool moreAtStart)
    : _owner(owner), _list(list), _changed(std::move(changed)), _reload(reload), _hasMore(moreAtStart)
{
}

bool PageLoader::nearEnd(qreal offset, qreal maxExtent)
{
    // A list shorter than its view ends at 0.
    return offset >= std::max<qreal>(0, maxExtent) - kNearEnd;
}

LoadGeneration::Ticket PageLoader::beginFirst()
{
    return beginFirst(_reload);
}

LoadGeneration::Ticket PageLoader::beginFirst(Reload reload)
{
    // A new first load supersedes every load in flight, further pages included.
    const auto ticket = _loads.next(_owner);
    _loading = true;
    _loadingMore = false;
    if (reload == Reload::ClearsList) {
        _page = 1;
        _hasMore = true;
        _listLoaded = false;
        _list->clear();
    } else if (reload == Reload::ReplacesList) {
        _listLoaded = false;
    }
    _changed();
    return ticket;
}

void PageLoader::firstLoaded(const Page &page)
{
    _loading = false;
    _list->clear();
    _list->append(page.items);
    _page = 1;
    _hasMore = page.hasMore;
    _listLoaded = true;
    _changed();
}

void PageLoader::firstFailed()
{
    _loading = false;
    // A list without a loaded page 1 of what is loaded now (never loaded,
    // emptied, or of something else) has nothing to page on from: it empties
    // and shows its empty message; a refresh tries again. A list that stays is paged on as before.
    if (!_listLoaded) {
        _hasMore = false;
        _page = 1;
        _list->clear();
    }
    _changed();
}

QCoro::Task<PageLoader::Outcome> PageLoader::loadFirst(Fetch fetch)
{
    return loadFirst(std::move(fetch), _reload);
}

QCoro::Task<PageLoader::Outcome> PageLoader::loadFirst(Fetch fetch, Reload reload)
{
    const auto ticket = beginFirst(reload);
    const std::optional<Page> page = co_await fetchPage(fetch, 1);
    // Nothing of this loader is touched once the ticket is stale: its owner may be gone.
    if (!ticket)
        co_return outcomeOf(Outcome::Dropped, 1, page);
    if (page)
        firstLoaded(*page);
    else
        firstFailed();
    co_return outcomeOf(page ? Outcome::Loaded : Outcome::Failed, 1, page);
}

QCoro::Task<PageLoader::Outcome> PageLoader::loadMore(Fetch fetch)
{
    if (!canLoadMore())
        co_return Outcome{};
    // A further page belongs to the load in flight and must not supersede it.
    const auto ticket = _loads.current(_owner);
    const int next = _page + 1;
    _loadingMore = true;
    _changed();
    const std::optional<Page> page = co_await fetchPage(fetch, next);
    // A page of an earlier load changes nothing: not the list, not the page number, not the flags.
    if (!ticket)
        co_return outcomeOf(Outcome::Dropped, next, page);
    _loadingMore = false;
    if (page) {
        _list->append(page->items);
        _page = next;
        _hasMore = page->hasMore;
    }
    // On failure the page number stays, so the next scroll asks for the same page again.
    _changed();
    co_return outcomeOf(page ? Outcome::Loaded : Outcome::Failed, next, page);
}
