#pragma once

#include "core/load_generation.h"
#include "navigation/screen_model.h"
#include "widgets/filter_options.h"
#include "widgets/page_loader.h"
#include "widgets/video_page_list.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

struct VideoFilterExtras;

// The titles of one base filter (a category, a year, a sort order, ...),
// paged as the user scrolls, narrowed by the filter panel's selections. Every
// change of a selection reloads from page 1; only the newest load may fill the
// list, and only one further page is asked for at a time.
class VideoListModel : public ScreenModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString filterType READ filterType WRITE setFilterType NOTIFY baseChanged)
    Q_PROPERTY(QString filterValue READ filterValue WRITE setFilterValue NOTIFY baseChanged)
    Q_PROPERTY(VideoPageList *videos READ videos CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(int page READ page NOTIFY stateChanged)
    // The panel: selections by group, its option lists and the years' expansion.
    Q_PROPERTY(QVariantMap selections READ selections NOTIFY filtersChanged)
    Q_PROPERTY(bool hasActiveFilters READ hasActiveFilters NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList fixedGroups READ fixedGroups CONSTANT)
    Q_PROPERTY(QVariantList taxonomyGroups READ taxonomyGroups NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList years READ years NOTIFY optionsChanged)
    Q_PROPERTY(bool showsYears READ showsYears NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList visibleYears READ visibleYears NOTIFY optionsChanged)
    Q_PROPERTY(int hiddenYearCount READ hiddenYearCount NOTIFY optionsChanged)
    Q_PROPERTY(bool yearsExpanded READ yearsExpanded NOTIFY optionsChanged)

public:
    static constexpr int kTaxonomyChipLimit = 18;
    static constexpr int kCollapsedYears = 10;

    explicit VideoListModel(QObject *parent = nullptr);

    QString filterType() const { return _filterType; }
    QString filterValue() const { return _filterValue; }
    void setFilterType(const QString &type);
    void setFilterValue(const QString &value);

    VideoPageList *videos() { return &_videos; }
    bool loading() const { return _pages.loading(); }
    bool loadingMore() const { return _pages.loadingMore(); }
    bool hasMore() const { return _pages.hasMore(); }
    int page() const { return _pages.page(); }

    QVariantMap selections() const;
    bool hasActiveFilters() const;
    static QVariantList fixedGroups();
    QVariantList taxonomyGroups() const;
    QVariantList years() const;
    bool showsYears() const;
    QVariantList visibleYears() const;
    int hiddenYearCount() const;
    bool yearsExpanded() const { return _yearsExpanded; }

    // Reloads from page 1 (pull-to-refresh).
    Q_INVOKABLE void reload();
    // The next page, unless one is on its way, the first page is loading or there is no more.
    Q_INVOKABLE void loadMore();
    // A scroll (or a change of the content's size): near the end, the next page.
    Q_INVOKABLE void scrolled(qreal offset, qreal maxExtent);
    // A chip of a value group ("sort", "hot_period", "release_status", "category",
    // "kind", "country", "server", "year"): "" is "Tất cả"; the selected value again clears it.
    Q_INVOKABLE void chooseChip(const QString &group, const QString &value);
    // "Phim nổi bật" ("is_featured") and "Chiếu rạp" ("in_cinema").
    Q_INVOKABLE void toggleFlag(const QString &group);
    // "Xóa lọc": every selection back to the base filter's own.
    Q_INVOKABLE void clearFilters();
    Q_INVOKABLE void toggleYearsExpanded();
    Q_INVOKABLE void openVideo(int index);

    // Awaitable forms (tests).
    QCoro::Task<void> loadVideos();
    QCoro::Task<void> loadMoreTask();
    QCoro::Task<void> loadFilterOptions();

signals:
    void baseChanged();
    void stateChanged();
    void filtersChanged();
    void optionsChanged();
    // A first page has ended (filled, empty or failed).
    void firstPageFinished();
    // A further page has ended.
    void morePageFinished();

protected:
    // Opening: the initial selections, then the first page and the panel's options together.
    void _start() override;

private:
    struct Selections
    {
        QString category, kind, country, server, year, releaseStatus, hotPeriod, sort;
        bool featured = false;
        bool inCinema = false;
        bool operator==(const Selections &) const = default;
    };

    Selections _initialSelections() const;
    VideoFilterExtras _extras() const;
    // The pages of the current selections.
    PageLoader::Fetch _fetch() const;
    static QString *_selectionOf(Selections &s, const QString &group);
    void _setSelections(const Selections &selections);

    QString _filterType;
    QString _filterValue;
    VideoPageList _videos;
    PageLoader _pages;
    LoadGeneration _optionLoads;
    Selections _selections;
    FilterOptions _options;
    bool _yearsExpanded = false;
};
