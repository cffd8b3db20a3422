#pragma once

#include "data/dto/taxonomy.h"

#include <QList>
#include <QString>

#include <optional>

// A title as shown in lists, rows and sliders.
struct VideoItem
{
    qint64 id = 0;
    QString title;
    QString originalName;
    QString slug;
    std::optional<QString> description;
    QString thumb;  // media path or address
    QString poster; // media path or address
    qint64 year = 0;
    qint64 views = 0;
    std::optional<qint64> currentEpisode;
    std::optional<qint64> episodeCount;
    std::optional<qint64> avgDuration; // minutes
    std::optional<QString> releaseStatus;
    std::optional<QString> featuredSliderBg; // media path or address
    std::optional<Taxonomy> kind;
    QList<Taxonomy> categories;
    QList<Taxonomy> formats;
    std::optional<double> tmdbVoteAverage;

    static VideoItem fromJson(const JsonValue &json);

    // Image addresses ready to load.
    QString posterImageUrl() const; // poster, else thumb
    QString thumbImageUrl() const;  // thumb, else poster
    QString heroImageUrl() const;   // slider background, else poster, else thumb

    // "T5/12", "T3"; absent before the first episode.
    std::optional<QString> episodeBadge() const;
    // "45 phút", "2h", "2h 5p", "24 tập", the episode badge or the release status.
    std::optional<QString> durationLabel() const;
    QString kindLabel() const;
    // Up to three distinct, non-empty category labels joined with ", ".
    QString categoryLabels() const;
    std::optional<QString> tmdbScoreLabel() const;
};
