#pragma once

#include "data/dto/video_item.h"
#include "navigation/screen_model.h"
#include "playback/short_feed_request.h"
#include "widgets/page_loader.h"
#include "widgets/video_page_list.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

// The short drama browser: titles of the "short-drama" category in one of six
// orderings, paged endlessly. One load guard covers the first page, further
// pages and the pages the short player asks for: after a filter change (or a
// refresh) nothing of an older load reaches the list. A refresh keeps the
// titles when it fails; after a filter change a failed first page empties the
// list, as the video list does, so it shows the empty view with its retry
// rather than the old ordering's titles under the new chip.
class ShortDramaModel : public ScreenModel, public MoreTitlesSource
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QStringList filterLabels READ filterLabels CONSTANT)
    Q_PROPERTY(int selectedFilter READ selectedFilter NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(VideoPageList *titles READ titles CONSTANT)

public:
    struct FilterOption
    {
        const char *label;
        const char *sort;
        const char *period; // nullptr: none
    };
    static const FilterOption kFilters[6];

    explicit ShortDramaModel(QObject *parent = nullptr);

    QStringList filterLabels() const;
    int selectedFilter() const { return _filter; }
    bool loading() const { return _pages.loading(); }
    bool hasMore() const { return _pages.hasMore(); }
    bool loadingMore() const { return _pages.loadingMore(); }
    // The last first page failed (a network or server error, not an empty answer).
    bool failed() const { return _failed; }
    int currentPage() const { return _pages.page(); }
    VideoPageList *titles() const { return _titles; }

    // The grid's columns: (window width - 24) / 168, held between 3 and 12.
    Q_INVOKABLE static int columns(qreal windowWidth);

    // A card's meta line: the year and the categories, joined with " · ".
    Q_INVOKABLE QString metaLine(int index) const;

    // Page 1 of the selected ordering (opening, pull-to-refresh, "Thử lại").
    Q_INVOKABLE void load();
    // A chip: another ordering loads from page 1 (a failure empties the list);
    // the selected one does nothing.
    Q_INVOKABLE void selectFilter(int index);
    // The next page, unless one is loading or none is left.
    Q_INVOKABLE void loadMore();
    // Every scroll of the grid: near the end, the next page.
    Q_INVOKABLE void nearEndCheck(qreal offset, qreal maxExtent);
    // Opens the short player on a title with this list.
    Q_INVOKABLE void openPlayer(int index);

    // For the short player: the next page's titles, appended to this list too;
    // empty at once while a page is loading or when none is left, and empty on
    // failure or when a newer first load has replaced the list meanwhile.
    QCoro::Task<QList<VideoItem>> moreTitles() override;

signals:
    void stateChanged();
    // A first load has filled the list: the grid jumps to the top.
    void reloaded();
    // Every load that ended and was not dropped (tests wait for it).
    void loadFinished(int page, bool ok);

protected:
    // Opening: the first page of the first ordering.
    void _start() override;

private:
    QCoro::Task<void> _loadVideos(PageLoader::Reload reload);
    QCoro::Task<void> _loadMore();
    // The pages of the selected ordering.
    PageLoader::Fetch _fetch() const;

    VideoPageList *_titles;
    PageLoader _pages;
    int _filter = 0;
    bool _failed = false;
};
