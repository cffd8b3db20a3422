#pragma once

#include "core/load_generation.h"
#include "data/dto/video_item.h"

#include <QList>
#include <QtGlobal>

#include <QCoro/QCoroTask>

#include <functional>

class QObject;
class VideoPageList;

// The paging of a screen's list of titles: page 1 fills the list, further
// pages are appended one at a time, asked for near the end of the scroll.
// Only the newest first load may change anything: a new one drops every answer
// in flight, further pages included, and clears loading-more. A further page
// counts only when it came in: a failed one leaves the page number as it was,
// so the next scroll asks for the same page again. Further pages only follow a
// page 1 that came in: after a failed first load with nothing of its own list
// shown (the first ever, or one that emptied the list), there is no more.
class PageLoader
{
public:
    // How far from the end of the scroll the next page is asked for.
    static constexpr qreal kNearEnd = 300;

    // One page's titles, and whether another page follows.
    struct Page
    {
        QList<VideoItem> items;
        bool hasMore = false;
    };
    using Fetch = std::function<QCoro::Task<Page>(int page)>;

    struct Outcome
    {
        enum Kind {
            Skipped, // nothing was asked for (one in flight, the first page loading, no more)
            Dropped, // a newer first load started, or the owner went, meanwhile
            Failed,
            Loaded,
        };
        Kind kind = Skipped;
        int page = 0;
        // The page's titles when they came in (also when dropped, for a caller
        // whose owner is gone but who still wants them).
        QList<VideoItem> items;
        // An answer that counted: the view hears of it.
        bool ended() const { return kind == Failed || kind == Loaded; }
        bool loaded() const { return kind == Loaded; }
    };

    enum class Reload {
        KeepsList,  // the list stays until page 1 comes in; a failure leaves it as it was
        ClearsList, // the list empties at once; a failed page 1 leaves it empty, with no more
        // The list's titles belong to something else (another ordering): they
        // stay until page 1 comes in and go when it fails, leaving no more.
        ReplacesList,
    };

    // `owner` holds the loader: its end drops every load in flight. `changed`
    // runs after every change of the flags or the page number. `reload`: what a
    // first load does to the list unless it says otherwise. `moreAtStart`: what
    // hasMore() says before page 1 has come in (no further page is asked for
    // before it all the same).
    PageLoader(QObject *owner, VideoPageList *list, std::function<void()> changed,
               Reload reload = Reload::KeepsList, bool moreAtStart = true);

    bool loading() const { return _loading; }
    bool loadingMore() const { return _loadingMore; }
    bool hasMore() const { return _hasMore; }
    int page() const { return _page; }
    // Whether a further page may be asked for now.
    bool canLoadMore() const { return !_loading && !_loadingMore && _hasMore; }
    // Whether a scroll at `offset` of `maxExtent` is near enough to the end.
    static bool nearEnd(qreal offset, qreal maxExtent);

    // Page 1, from `fetch`; `reload` for this load alone (a list whose titles no
    // longer belong to what `fetch` pages, e.g. after a change of ordering, is
    // cleared at once).
    QCoro::Task<Outcome> loadFirst(Fetch fetch);
    QCoro::Task<Outcome> loadFirst(Fetch fetch, Reload reload);
    // The next page, from `fetch`, unless canLoadMore() says no.
    QCoro::Task<Outcome> loadMore(Fetch fetch);

    // The steps of loadFirst() for a caller whose page 1 carries more than
    // titles: begin, await the answer, check the ticket, then one of the ends.
    LoadGeneration::Ticket beginFirst();
    LoadGeneration::Ticket beginFirst(Reload reload);
    void firstLoaded(const Page &page);
    void firstFailed();

private:
    QObject *_owner;
    VideoPageList *_list;
    std::function<void()> _changed;
    Reload _reload;
    LoadGeneration _loads;
    bool _loading = true;
    bool _loadingMore = false;
    bool _hasMore;
    int _page = 1;
    // Whether the list holds a page 1 that came in (and the pages after it):
    // only such a list is paged on after a failed first load.
    bool _listLoaded = false;
};
