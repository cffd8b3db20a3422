/*
 * Serves the explore tab's fixed filters and its loaded filter options, and turns a choice into a
 * route to the video list. _start() and retry() both run load(), which swaps in the new options
 * and signals the view. Indexes coming back from the view are resolved against the same lists that
 * produced the labels, and the open methods share _openList().
 */
#include "explore_model.h"

#include "core/fire_and_forget.h"
#include "navigation/navigator.h"
#include "navigation/routes.h"

#include <algorithm>

ExploreModel::ExploreModel(QObject *parent)
    : ScreenModel(parent)
{
}

const QList<ExploreModel::QuickFilter> &ExploreModel::quickFilterList()
{
    static const QList<QuickFilter> list{
        {"Mới nhất", "new", "sort", "latest"},
        {"Phim nổi bật", "star", "is_featured", "1"},
        {"Hot ngày", "fire", "hot_period", "day"},
        {"Hot tuần", "hot", "hot_period", "week"},
        {"Hot tháng", "fireOutline", "hot_period", "month"},
        {"Xem nhiều nhất", "trending", "sort", "view"},
        {"Năm mới nhất", "calendar", "sort", "year"},
        {"Đánh giá cao", "thumbUp", "sort", "likes"},
        {"Đang chiếu", "live", "release_status", "releasing"},
        {"Hoàn tất", "check", "release_status", "completed"},
        {"Sắp chiếu", "upcoming", "release_status", "upcoming"},
        {"Chiếu rạp", "film", "in_cinema", "1"},
    };
    return list;
}

QVariantList ExploreModel::quickFilters()
{
    QVariantList list;
    // The labels hold Vietnamese text and need UTF-8 decoding; the other fields are plain ASCII.
    for (const auto &filter : quickFilterList())
        list.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf8(filter.label)},
                                {QStringLiteral("icon"), QString::fromLatin1(filter.icon)},
                                {QStringLiteral("filterType"), QString::fromLatin1(filter.filterType)},
                                {QStringLiteral("filterValue"), QString::fromLatin1(filter.filterValue)}});
    return list;
}

QVariantList ExploreModel::sections() const
{
    QVariantList list;
    for (const auto &group : _options.groups) {
        // An empty group would leave a heading with nothing under it.
        if (group.taxonomies.isEmpty())
            continue;
        // Labels keep the order of the taxonomies, because openTaxonomy() takes a position in that
        // list as its index.
        QStringList labels;
        for (const Taxonomy &taxonomy : group.taxonomies)
            labels.append(taxonomy.label());
        list.append(QVariantMap{{QStringLiteral("type"), group.type},
                                {QStringLiteral("heading"), group.heading},
                                {QStringLiteral("labels"), labels}});
    }
    return list;
}

QVariantList ExploreModel::visibleYears() const
{
    QVariantList list;
    const QList<qint64> &years = _options.years;
    // With 14 years the collapsed list holds the first 10; with 7, std::min stops at 7.
    const qsizetype shown = _yearsExpanded ? years.size() : std::min<qsizetype>(years.size(), kCollapsedYears);
    for (qsizetype i = 0; i < shown; ++i)
        list.append(QString::number(years[i]));
    return list;
}

int ExploreModel::hiddenYearCount() const
{
    // Independent of _yearsExpanded: with 14 years it stays 4 after expanding, so
    // yearToggleLabel() still has a label for collapsing again.
    return std::max<int>(0, int(_options.years.size()) - kCollapsedYears);
}

QString ExploreModel::yearToggleLabel() const
{
    if (hiddenYearCount() == 0)
        return {};
    return _yearsExpanded ? QStringLiteral("Thu gọn ▲")
                          : QStringLiteral("Thêm +") + QString::number(hiddenYearCount()) + QStringLiteral(" ▼");
}

void ExploreModel::_start()
{
    fireAndForget(load(), QStringLiteral("[ExploreScreen] "));
}

void ExploreModel::retry()
{
    // _loading starts out true, so a retry before the first load has ended does nothing.
    if (_loading)
        return;
    fireAndForget(load(), QStringLiteral("[ExploreScreen] "));
}

QCoro::Task<void> ExploreModel::load()
{
    const auto ticket = _loads.next(this);
    _loading = true;
    _failed = false;
    emit changed();

    std::optional<FilterOptions> options = co_await FilterOptions::load();
    // State may have moved on during the await. A run whose ticket no longer holds ends here,
    // before it writes a member or emits a signal.
    if (!ticket)
        co_return;
    _loading = false;
    if (options) {
        _options = std::move(*options);
    } else {
        // Only the quick filters stay, with a way to try again.
        _failed = true;
    }
    emit changed();
    // Emitted after a failure too, so it marks the end of a load and not its success.
    emit loaded();
}

void ExploreModel::_openList(const QString &title, const QString &type, const QString &value)
{
    Navigator::instance().pushRoute(videoListRoute({title, type, value}));
}

void ExploreModel::openQuickFilter(int index)
{
    const auto &list = quickFilterList();
    if (index < 0 || index >= list.size())
        return;
    const QuickFilter &filter = list[index];
    _openList(QString::fromUtf8(filter.label), QString::fromLatin1(filter.filterType),
              QString::fromLatin1(filter.filterValue));
}

void ExploreModel::openTaxonomy(const QString &type, int index)
{
    // An unknown type or an index outside the group opens nothing. The label becomes the list's
    // title and the slug its filter value.
    const FilterOptions::Group *group = _options.group(type);
    if (!group || index < 0 || index >= group->taxonomies.size())
        return;
    const Taxonomy &taxonomy = group->taxonomies.at(index);
    _openList(taxonomy.label(), type, taxonomy.slug);
}

void ExploreModel::openYear(const QString &year)
{
    // The year 2024 opens a list titled "Năm 2024" with the filter year = 2024.
    _openList(QStringLiteral("Năm ") + year, QStringLiteral("year"), year);
}

void ExploreModel::toggleYearsExpanded()
{
    _yearsExpanded = !_yearsExpanded;
    emit changed();
}
