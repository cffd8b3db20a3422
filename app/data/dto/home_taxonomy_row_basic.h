#pragma once

#include "data/dto/home_section_lang.h"
#include "data/dto/record_reading.h"
#include "data/dto/taxonomy.h"
#include "data/dto/video_item.h"

#include <QList>
#include <QString>

#include <optional>

// One configured home row, as the home rows endpoint lists it. The maps
// keep the order of their members in the JSON text.
struct HomeTaxonomyRowBasic
{
    QString sectionTitle;
    std::optional<QString> taxonomyType;
    std::optional<Taxonomy> taxonomy;
    std::optional<qint64> limit;
    std::optional<QList<VideoItem>> videos; // an absent list differs from an empty one
    std::optional<OrderedMap<QList<VideoItem>>> videosByLang;
    std::optional<OrderedMap<HomeSectionLang>> sectionByLang;

    static HomeTaxonomyRowBasic fromJson(const JsonValue &json);

    // The row's own list when present (even empty); else the language map's
    // entry under "", under defaultLang, or its first entry; else empty.
    QList<VideoItem> videosForLang(const QString &defaultLang) const;
    // The language heading, the row's heading, the taxonomy's name or "Phim".
    QString sectionTitleFor(const QString &defaultLang) const;
};
