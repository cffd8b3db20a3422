#pragma once

#include "data/dto/person_ref.h"
#include "data/dto/taxonomy.h"

#include <QList>
#include <QString>

#include <optional>

// The full record of one title.
struct VideoDetail
{
    qint64 id = 0;
    QString title;
    QString originalName;
    QString slug;
    QString description;
    QString thumb;
    QString poster;
    qint64 year = 0;
    qint64 views = 0;
    qint64 likes = 0;
    qint64 dislikes = 0;
    std::optional<QString> releaseStatus;
    std::optional<qint64> avgDuration; // minutes
    std::optional<qint64> episodeCount;
    std::optional<qint64> currentEpisode;
    QList<Taxonomy> categories;
    QList<Taxonomy> countries;
    std::optional<QString> notification;
    std::optional<double> tmdbVoteAverage;
    std::optional<double> imdbVoteAverage;
    QList<PersonRef> actors;
    QList<PersonRef> directors;

    static VideoDetail fromJson(const JsonValue &json);

    std::optional<QString> tmdbScoreLabel() const;
    std::optional<QString> imdbScoreLabel() const;
};
