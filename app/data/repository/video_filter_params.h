#pragma once

#include "data/api/video_list_query.h"

#include <QString>

#include <optional>

// The filters of one video list query; absent fields are left out of it.
struct VideoFilterParams
{
    std::optional<QString> category;
    std::optional<QString> kind;
    std::optional<QString> country;
    std::optional<QString> format;
    std::optional<QString> year;
    std::optional<QString> tag;
    std::optional<QString> server;
    std::optional<QString> sort;
    std::optional<QString> releaseStatus;
    std::optional<QString> inCinema;   // "1" when set
    std::optional<QString> isFeatured; // "1" when set
    std::optional<QString> hotPeriod;

    // The filters of one taxonomy selection (a type such as "category",
    // "release_status", "sort", "all" and its value).
    static VideoFilterParams from(const QString &type, const QString &value);

    // The fields copyWith may replace; format and tag are always carried over.
    struct Changes
    {
        std::optional<QString> category;
        std::optional<QString> country;
        std::optional<QString> hotPeriod;
        std::optional<QString> inCinema;
        std::optional<QString> isFeatured;
        std::optional<QString> kind;
        std::optional<QString> releaseStatus;
        std::optional<QString> server;
        std::optional<QString> sort;
        std::optional<QString> year;
    };
    // A copy in which every given change replaces its field.
    VideoFilterParams copyWith(const Changes &changes) const;

    // The list query for these filters.
    VideoListQuery toQuery(int page, const QString &includeTotal) const;

    bool operator==(const VideoFilterParams &) const = default;
};
