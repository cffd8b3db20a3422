/*
 * Turns a base filter and the panel's selections into paged requests for one list of titles.
 * _start() derives the selections from the base filter, and each later change passes through
 * _setSelections(), which stores them, signals and loads page 1 again. _fetch() freezes the
 * current filters into a function that PageLoader calls with page numbers, and the loader fills
 * `_videos`. The panel's options load separately, so neither request waits for the other.
 */
#include "video_list_model.h"

#include "core/fire_and_forget.h"
#include "data/repository/video_repository.h"
#include "navigation/navigator.h"
#include "navigation/routes.h"

#include <algorithm>

namespace {

const QString kContext = QStringLiteral("[VideoListScreen] ");

// Labels are read as UTF-8 because they hold Vietnamese text; values and icon names are plain
// ASCII keys.
QVariantMap chip(const char *label, const char *value, const char *icon = "")
{
    return {{QStringLiteral("label"), QString::fromUtf8(label)},
            {QStringLiteral("value"), QString::fromLatin1(value)},
            {QStringLiteral("icon"), QString::fromLatin1(icon)}};
}

QVariantMap group(const char *key, const char *heading, QVariantList chips)
{
    return {{QStringLiteral("key"), QString::fromLatin1(key)},
            {QStringLiteral("heading"), QString::fromUtf8(heading)},
            {QStringLiteral("chips"), chips}};
}

// An empty selection means no filter, so it becomes nullopt instead of an empty string in the
// request.
std::optional<QString> optional(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The parameters are taken by value because they must live in the coroutine's frame across the
// co_await; references could dangle once the calling lambda is gone.
QCoro::Task<PageLoader::Page> fetchFiltered(std::optional<QString> hotPeriod, std::optional<QString> sort,
                                            QString value, QString type, VideoFilterExtras extras, int page)
{
    VideoRepository repository;
    const VideoPage answer = co_await repository.getVideosFilteredPage(hotPeriod, sort, value, type, page, extras);
    co_return PageLoader::Page{answer.items, answer.hasMore};
}

} // namespace

// The loader keeps working on `_videos` through its address, so `_videos` must stay declared
// before `_pages`: it is then built first and destroyed last.
VideoListModel::VideoListModel(QObject *parent)
    : ScreenModel(parent), _pages(this, &_videos, [this] { emit stateChanged(); }, PageLoader::Reload::ClearsList)
{
}

// Stores the type and signals, but loads nothing: the base filter reaches the selections only
// through _initialSelections(), so it should be set before _start() runs.
void VideoListModel::setFilterType(const QString &type)
{
    if (type == _filterType)
        return;
    _filterType = type;
    emit baseChanged();
}

void VideoListModel::setFilterValue(const QString &value)
{
    if (value == _filterValue)
        return;
    _filterValue = value;
    emit baseChanged();
}

// Maps the base filter to the one selection it stands for: type "year" with value "2024" gives
// year = "2024" and leaves the rest empty. An empty sort becomes "latest", the flags are on only
// for "1", and an unknown type selects nothing.
VideoListModel::Selections VideoListModel::_initialSelections() const
{
    Selections s;
    const QString &v = _filterValue;
    if (_filterType == u"category")
        s.category = v;
    else if (_filterType == u"kind")
        s.kind = v;
    else if (_filterType == u"country")
        s.country = v;
    else if (_filterType == u"server")
        s.server = v;
    else if (_filterType == u"sort")
        s.sort = v.isEmpty() ? QStringLiteral("latest") : v;
    else if (_filterType == u"release_status")
        s.releaseStatus = v;
    else if (_filterType == u"hot_period")
        s.hotPeriod = v;
    else if (_filterType == u"is_featured")
        s.featured = v == u"1";
    else if (_filterType == u"in_cinema")
        s.inCinema = v == u"1";
    else if (_filterType == u"year")
        s.year = v;
    return s;
}

QVariantMap VideoListModel::selections() const
{
    return {{QStringLiteral("category"), _selections.category},
            {QStringLiteral("kind"), _selections.kind},
            {QStringLiteral("country"), _selections.country},
            {QStringLiteral("server"), _selections.server},
            {QStringLiteral("year"), _selections.year},
            {QStringLiteral("release_status"), _selections.releaseStatus},
            {QStringLiteral("hot_period"), _selections.hotPeriod},
            {QStringLiteral("sort"), _selections.sort},
            {QStringLiteral("is_featured"), _selections.featured},
            {QStringLiteral("in_cinema"), _selections.inCinema}};
}

bool VideoListModel::hasActiveFilters() const
{
    // Compares with the base filter's own selections, not with empty ones. On a "country" list the
    // preset country does not count as active, but clearing it does.
    return !(_selections == _initialSelections());
}

QVariantList VideoListModel::fixedGroups()
{
    // Built once and then shared; the keys must match the names that _selectionOf() knows, or a
    // chip would do nothing.
    static const QVariantList groups{
        group("sort", "Sắp xếp",
              {chip("Tất cả", ""), chip("Mới nhất", "latest", "new"), chip("Xem nhiều", "view", "trending"),
               chip("Năm mới", "year", "calendar"), chip("Đánh giá cao", "likes", "thumbUp")}),
        group("hot_period", "Hot",
              {chip("Tất cả", ""), chip("Hot ngày", "day", "fire"), chip("Hot tuần", "week", "hot"),
               chip("Hot tháng", "month", "fire")}),
        group("release_status", "Trạng thái",
              {chip("Tất cả", ""), chip("Đang chiếu", "releasing", "live"), chip("Hoàn tất", "completed", "check"),
               chip("Sắp chiếu", "upcoming", "upcoming")}),
    };
    return groups;
}

QVariantList VideoListModel::taxonomyGroups() const
{
    QVariantList groups;
    for (const auto &options : _options.groups) {
        if (options.taxonomies.isEmpty())
            continue;
        QVariantList chips; // {label, value}
        // mid() copes with shorter lists: 25 taxonomies give 18 chips, 5 give 5.
        for (const Taxonomy &taxonomy : options.taxonomies.mid(0, kTaxonomyChipLimit))
            chips.append(QVariantMap{{QStringLiteral("label"), taxonomy.label()},
                                     {QStringLiteral("value"), taxonomy.slug}});
        groups.append(QVariantMap{{QStringLiteral("key"), options.type},
                                  {QStringLiteral("heading"), options.heading},
                                  {QStringLiteral("chips"), chips}});
    }
    return groups;
}

QVariantList VideoListModel::years() const
{
    QVariantList list;
    for (qint64 year : _options.years)
        list.append(QString::number(year));
    return list;
}

bool VideoListModel::showsYears() const
{
    // A list whose base filter is already a year does not offer the year chips.
    return !_options.years.isEmpty() && _filterType != u"year";
}

QVariantList VideoListModel::visibleYears() const
{
    QVariantList list = years();
    // With 14 years, the collapsed list shows the first 10 and hiddenYearCount() gives 4.
    if (!_yearsExpanded && list.size() > kCollapsedYears)
        list = list.mid(0, kCollapsedYears);
    return list;
}

int VideoListModel::hiddenYearCount() const
{
    // Independent of the expansion, so it stays the same when the list is open; 7 years give
    // max(0, -3) = 0.
    return std::max<int>(0, int(_options.years.size()) - kCollapsedYears);
}

void VideoListModel::_start()
{
    // Must be set before loadVideos(), whose fetch copies the selections when it is built.
    _selections = _initialSelections();
    emit filtersChanged();
    fireAndForget(loadFilterOptions(), kContext);
    fireAndForget(loadVideos(), kContext);
}

void VideoListModel::reload()
{
    fireAndForget(loadVideos(), kContext);
}

// Carries the selections other than sort and hot period, which _fetch() passes as separate
// arguments. A flag that is off stays unset; it is not sent as "0".
VideoFilterExtras VideoListModel::_extras() const
{
    VideoFilterExtras extras;
    extras.extraCategory = optional(_selections.category);
    extras.extraKind = optional(_selections.kind);
    extras.extraCountry = optional(_selections.country);
    extras.extraServer = optional(_selections.server);
    extras.extraYear = optional(_selections.year);
    extras.extraReleaseStatus = optional(_selections.releaseStatus);
    if (_selections.inCinema)
        extras.extraInCinema = QStringLiteral("1");
    if (_selections.featured)
        extras.extraIsFeatured = QStringLiteral("1");
    return extras;
}

PageLoader::Fetch VideoListModel::_fetch() const
{
    // Captures copies, not `this`, so a selection changed while a page is on its way cannot alter
    // that request. The base type and value go along whatever the panel has selected.
    return [hotPeriod = optional(_selections.hotPeriod), sort = optional(_selections.sort), value = _filterValue,
            type = _filterType, extras = _extras()](int page) {
        return fetchFiltered(hotPeriod, sort, value, type, extras, page);
    };
}

QCoro::Task<void> VideoListModel::loadVideos()
{
    // The list empties at once; only the newest first load fills it.
    const auto outcome = co_await _pages.loadFirst(_fetch());
    if (outcome.ended())
        emit firstPageFinished();
}

void VideoListModel::loadMore()
{
    fireAndForget(loadMoreTask(), kContext);
}

QCoro::Task<void> VideoListModel::loadMoreTask()
{
    // Builds a new fetch from the current selections. These match the list being extended, because
    // _setSelections() starts a new first page with every change.
    const auto outcome = co_await _pages.loadMore(_fetch());
    if (outcome.ended())
        emit morePageFinished();
}

void VideoListModel::scrolled(qreal offset, qreal maxExtent)
{
    if (PageLoader::nearEnd(offset, maxExtent))
        loadMore();
}

QCoro::Task<void> VideoListModel::loadFilterOptions()
{
    const auto ticket = _optionLoads.next(this);
    std::optional<FilterOptions> options = co_await FilterOptions::load();
    // Both cases leave `_options` as it was: an outdated load must not overwrite it, and a failed
    // one has nothing to store.
    if (!ticket || !options)
        co_return; // failed options leave the groups out of the panel
    _options = std::move(*options);
    emit optionsChanged();
}

// Returns a pointer into the `s` passed in, valid only as long as that object lives. The two flags
// are not strings and give null here, as do unknown groups; toggleFlag() handles them.
QString *VideoListModel::_selectionOf(Selections &s, const QString &group)
{
    if (group == u"category")
        return &s.category;
    if (group == u"kind")
        return &s.kind;
    if (group == u"country")
        return &s.country;
    if (group == u"server")
        return &s.server;
    if (group == u"year")
        return &s.year;
    if (group == u"release_status")
        return &s.releaseStatus;
    if (group == u"hot_period")
        return &s.hotPeriod;
    if (group == u"sort")
        return &s.sort;
    return nullptr;
}

// The single way in for panel changes. The assignment has to come before loadVideos(), which reads
// `_selections` for its fetch.
void VideoListModel::_setSelections(const Selections &selections)
{
    _selections = selections;
    emit filtersChanged();
    fireAndForget(loadVideos(), kContext);
}

void VideoListModel::chooseChip(const QString &group, const QString &value)
{
    Selections next = _selections;
    // Points into the copy `next`, so the model is untouched until _setSelections(). With sort
    // "latest", choosing "view" gives "view"; choosing "view" again gives "", the same as the ""
    // chip.
    QString *selection = _selectionOf(next, group);
    if (!selection)
        return;
    *selection = value.isEmpty() || *selection == value ? QString() : value;
    _setSelections(next);
}

void VideoListModel::toggleFlag(const QString &group)
{
    // An unknown group returns before _setSelections(), so it causes neither a signal nor a
    // reload.
    Selections next = _selections;
    if (group == u"is_featured")
        next.featured = !next.featured;
    else if (group == u"in_cinema")
        next.inCinema = !next.inCinema;
    else
        return;
    _setSelections(next);
}

void VideoListModel::clearFilters()
{
    // Every dimension back to none, except the base filter's own, which gets its value again.
    _setSelections(_initialSelections());
}

void VideoListModel::toggleYearsExpanded()
{
    _yearsExpanded = !_yearsExpanded;
    // The expansion has no signal of its own: yearsExpanded and visibleYears both notify through
    // optionsChanged.
    emit optionsChanged();
}

void VideoListModel::openVideo(int index)
{
    // An index without an item yields null and opens nothing.
    const VideoItem *item = _videos.at(index);
    if (!item)
        return;
    Navigator::instance().pushRoute(
        detailRoute({item->slug, QStringLiteral("vlist_") + item->slug, item->posterImageUrl()}));
}
