#include "widgets/filter_options.h"

#include "data/repository/video_repository.h"

#include <exception>
#include <vector>

const FilterOptions::Group *FilterOptions::group(const QString &type) const
{
    for (const Group &group : groups)
        if (group.type == type)
            return &group;
    return nullptr;
}

QCoro::Task<std::optional<FilterOptions>> FilterOptions::load()
{
    static const char *const kGroups[][2] = {
        {"category", "Thể loại"}, {"kind", "Loại phim"}, {"country", "Quốc gia"}, {"server", "Máy chủ"}};
    VideoRepository repository;
    // The five requests go out together; each is awaited in turn, failed or not.
    std::vector<QCoro::Task<QList<Taxonomy>>> lists;
    for (const auto &group : kGroups)
        lists.push_back(repository.getTaxonomies(QString::fromLatin1(group[0])));
    auto years = repository.getYears();
    FilterOptions options;
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
        try {
            // Awaited on a line of its own: GCC miscompiles a co_await inside a braced initialiser.
            QList<Taxonomy> taxonomies = co_await std::move(lists[i]);
            options.groups.append({QString::fromLatin1(kGroups[i][0]), QString::fromUtf8(kGroups[i][1]), taxonomies});
        } catch (const std::exception &) {
            ok = false;
        }
    }
    options.years = co_await std::move(years);
    if (!ok)
        co_return std::nullopt;
    co_return options;
}
