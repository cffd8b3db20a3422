#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the detail screen shows of a title, as small values QML can read.

// One fact under the title. `kind` chooses the icon and colour.
struct DetailChip
{
    Q_GADGET
    QML_VALUE_TYPE(detailChip)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)

public:
    QString kind; // "year", "duration", "episodes", "tmdb", "releasing", "completed", "imdb", "views"
    QString text;
};

// A category chip: opens the video list for its slug.
struct DetailCategory
{
    Q_GADGET
    QML_VALUE_TYPE(detailCategory)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)

public:
    QString label;
    QString slug;
};

// An actor or director in the cast rows.
struct DetailPerson
{
    Q_GADGET
    QML_VALUE_TYPE(detailPerson)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl CONSTANT)
    Q_PROPERTY(QString role MEMBER role CONSTANT)

public:
    QString name;
    QString slug;
    QString avatarUrl; // resolved; empty: the person icon
    QString role;      // trimmed; empty: no role line
};

// A server card.
struct DetailServer
{
    Q_GADGET
    QML_VALUE_TYPE(detailServer)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(bool hasEpisodes MEMBER hasEpisodes CONSTANT)

public:
    QString title;
    QString subtitle;
    bool hasEpisodes = false;
};

Q_DECLARE_METATYPE(DetailChip)
Q_DECLARE_METATYPE(DetailCategory)
Q_DECLARE_METATYPE(DetailPerson)
Q_DECLARE_METATYPE(DetailServer)
