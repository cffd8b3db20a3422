#pragma once

#include "data/dto/taxonomy.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// The catalogue's filter options: its categories, kinds, countries and
// playback servers, each under its heading, and its years. The explore tab
// lists them; the video list's filter panel offers them as chips.
struct FilterOptions
{
    struct Group
    {
        QString type;    // "category", "kind", "country" or "server"
        QString heading; // "Thể loại", "Loại phim", "Quốc gia" or "Máy chủ"
        QList<Taxonomy> taxonomies;
    };
    // The four taxonomy types, in that order.
    QList<Group> groups;
    // As the catalogue gives them; empty when they could not be loaded.
    QList<qint64> years;

    // The group of `type`; nullptr for any other type.
    const Group *group(const QString &type) const;

    // The five lists, asked for together. Nothing when one of the taxonomy
    // lists failed (the caller keeps what it had); a failed year list is an
    // empty one.
    static QCoro::Task<std::optional<FilterOptions>> load();
};
