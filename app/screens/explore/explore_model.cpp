#include "explore_model.h"

#include "core/fire_and_forget.h"
#include "data/repository/video_repository.h"
#include "startup/navigator.h"
#include "startup/screen_table.h"

#include <algorithm>

ExploreModel::ExploreModel(QObject *parent)
    : QObject(parent)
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
    for (const auto &filter : quickFilterList())
        list.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf8(filter.label)},
                                {QStringLiteral("icon"), QString::fromLatin1(filter.icon)},
                                {QStringLiteral("filterType"), QString::fromLatin1(filter.filterType)},
                                {QStringLiteral("filterValue"), QString::fromLatin1(filter.filterValue)}});
    return list;
}

QVariantList ExploreModel::sections() const
{
    static const char *const kSections[][2] = {
        {"category", "Thể loại"}, {"kind", "Loại phim"}, {"country", "Quốc gia"}, {"server", "Máy chủ"}};
    QVariantList list;
    for (const auto &section : kSections) {
        const QString type = QString::fromLatin1(section[0]);
        const QList<Taxonomy> *taxonomies = _listOf(type);
        if (taxonomies->isEmpty())
            continue;
        QStringList labels;
        for (const Taxonomy &taxonomy : *taxonomies)
            labels.append(taxonomy.label());
        list.append(QVariantMap{{QStringLiteral("type"), type},
                                {QStringLiteral("heading"), QString::fromUtf8(section[1])},
                                {QStringLiteral("labels"), labels}});
    }
    return list;
}

QVariantList ExploreModel::visibleYears() const
{
    QVariantList list;
    const qsizetype shown = _yearsExpanded ? _years.size() : std::min<qsizetype>(_years.size(), kCollapsedYears);
    for (qsizetype i = 0; i < shown; ++i)
        list.append(QString::number(_years[i]));
    return list;
}

int ExploreModel::hiddenYearCount() const
{
    return std::max<int>(0, int(_years.size()) - kCollapsedYears);
}

QString ExploreModel::yearToggleLabel() const
{
    if (hiddenYearCount() == 0)
        return {};
    return _yearsExpanded ? QStringLiteral("Thu gọn ▲")
                          : QStringLiteral("Thêm +") + QString::number(hiddenYearCount()) + QStringLiteral(" ▼");
}

const QList<Taxonomy> *ExploreModel::_listOf(const QString &type) const
{
    if (type == u"category")
        return &_categories;
    if (type == u"kind")
        return &_kinds;
    if (type == u"country")
        return &_countries;
    if (type == u"server")
        return &_servers;
    return nullptr;
}

void ExploreModel::start()
{
    if (_started)
        return;
    _started = true;
    fireAndForget(load(), QStringLiteral("[ExploreScreen] "));
}

void ExploreModel::retry()
{
    if (_loading)
        return;
    fireAndForget(load(), QStringLiteral("[ExploreScreen] "));
}

QCoro::Task<void> ExploreModel::load()
{
    const auto ticket = _loads.next(this);
    _started = true;
    _loading = true;
    _failed = false;
    emit changed();

    VideoRepository repository;
    // The five requests go out together.
    auto categories = repository.getTaxonomies(QStringLiteral("category"));
    auto kinds = repository.getTaxonomies(QStringLiteral("kind"));
    auto countries = repository.getTaxonomies(QStringLiteral("country"));
    auto servers = repository.getTaxonomies(QStringLiteral("server"));
    auto years = repository.getYears();
    QList<QList<Taxonomy>> lists;
    bool ok = true;
    for (auto *task : {&categories, &kinds, &countries, &servers}) {
        try {
            lists.append(co_await std::move(*task));
        } catch (const std::exception &) {
            ok = false;
        }
    }
    const QList<qint64> yearList = co_await std::move(years);
    if (!ticket)
        co_return;
    _loading = false;
    if (ok) {
        _categories = lists[0];
        _kinds = lists[1];
        _countries = lists[2];
        _servers = lists[3];
        _years = yearList;
    } else {
        // Only the quick filters stay, with a way to try again.
        _failed = true;
    }
    emit changed();
    emit loaded();
}

void ExploreModel::_openList(const QString &title, const QString &type, const QString &value)
{
    Navigator::instance().pushRoute(ScreenTable::route(QStringLiteral("video_list"),
                                                       {{QStringLiteral("title"), title},
                                                        {QStringLiteral("filterType"), type},
                                                        {QStringLiteral("filterValue"), value}}));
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
    const QList<Taxonomy> *taxonomies = _listOf(type);
    if (!taxonomies || index < 0 || index >= taxonomies->size())
        return;
    const Taxonomy &taxonomy = taxonomies->at(index);
    _openList(taxonomy.label(), type, taxonomy.slug);
}

void ExploreModel::openYear(const QString &year)
{
    _openList(QStringLiteral("Năm ") + year, QStringLiteral("year"), year);
}

void ExploreModel::toggleYearsExpanded()
{
    _yearsExpanded = !_yearsExpanded;
    emit changed();
}
