#pragma once

#include <QString>

#include <optional>

// The named arguments of a video list request. The filters are sent only
// when given, in the order of the fields below; an empty text is still sent.
struct VideoListQuery
{
    int page = 1;
    QString includeTotal = QStringLiteral("0");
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
    std::optional<QString> query;
};
