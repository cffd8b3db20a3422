/*
 * Turns a taxonomy selection into optional filters, lays changes over them and copies the outcome
 * into a list query. An unset filter stays unset through all of these steps, which keeps it
 * distinct from one set to an empty string.
 */
#include "data/repository/video_filter_params.h"

// A type that matches no branch leaves all fields unset, so the query is unfiltered. The value is
// ignored for "in_cinema", "is_featured" and "all"; an empty value for "sort" becomes "latest",
// while other types store it as it is.
VideoFilterParams VideoFilterParams::from(const QString &type, const QString &value)
{
    VideoFilterParams params;
    const QString set = QStringLiteral("1");
    if (type == QLatin1String("category"))
        params.category = value;
    else if (type == QLatin1String("kind"))
        params.kind = value;
    else if (type == QLatin1String("country"))
        params.country = value;
    else if (type == QLatin1String("format"))
        params.format = value;
    else if (type == QLatin1String("year"))
        params.year = value;
    else if (type == QLatin1String("tag"))
        params.tag = value;
    else if (type == QLatin1String("server"))
        params.server = value;
    else if (type == QLatin1String("release_status"))
        params.releaseStatus = value;
    else if (type == QLatin1String("hot_period"))
        params.hotPeriod = value;
    else if (type == QLatin1String("sort"))
        params.sort = value.isEmpty() ? QStringLiteral("latest") : value;
    else if (type == QLatin1String("in_cinema"))
        params.inCinema = set;
    else if (type == QLatin1String("is_featured"))
        params.isFeatured = set;
    else if (type == QLatin1String("all"))
        params.sort = QStringLiteral("latest");
    return params;
}

VideoFilterParams VideoFilterParams::copyWith(const Changes &changes) const
{
    VideoFilterParams copy = *this;
    // An absent change leaves the field alone, so a filter can be replaced but not cleared this
    // way. An empty string counts as a change.
    auto apply = [](std::optional<QString> &field, const std::optional<QString> &change) {
        if (change)
            field = change;
    };
    apply(copy.category, changes.category);
    apply(copy.country, changes.country);
    apply(copy.hotPeriod, changes.hotPeriod);
    apply(copy.inCinema, changes.inCinema);
    apply(copy.isFeatured, changes.isFeatured);
    apply(copy.kind, changes.kind);
    apply(copy.releaseStatus, changes.releaseStatus);
    apply(copy.server, changes.server);
    apply(copy.sort, changes.sort);
    apply(copy.year, changes.year);
    return copy;
}

VideoListQuery VideoFilterParams::toQuery(int page, const QString &includeTotal) const
{
    // Copied field by field: a filter added to the struct must be added here too, or it will not
    // reach the query.
    VideoListQuery query;
    query.page = page;
    query.includeTotal = includeTotal;
    query.category = category;
    query.kind = kind;
    query.country = country;
    query.format = format;
    query.year = year;
    query.tag = tag;
    query.server = server;
    query.sort = sort;
    query.releaseStatus = releaseStatus;
    query.inCinema = inCinema;
    query.isFeatured = isFeatured;
    query.hotPeriod = hotPeriod;
    return query;
}
