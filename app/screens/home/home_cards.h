#pragma once

#include "widgets/video_card_data.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct HomeRow;
struct VideoItem;

// One page of the featured slider as QML reads it.
struct FeaturedSlide
{
    Q_GADGET
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString originalName MEMBER originalName CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString posterImageUrl MEMBER posterImageUrl CONSTANT)
    Q_PROPERTY(QString wideBackgroundUrl MEMBER wideBackgroundUrl CONSTANT)
    Q_PROPERTY(QString narrowBackgroundUrl MEMBER narrowBackgroundUrl CONSTANT)
    Q_PROPERTY(QStringList metaLabels MEMBER metaLabels CONSTANT)

public:
    static constexpr int kMaxMetaLabels = 4;

    QString slug;
    QString title;
    QString originalName;
    QString description;      // trimmed
    QString posterImageUrl;
    QString wideBackgroundUrl;   // the thumbnail, else the slider picture
    QString narrowBackgroundUrl; // the slider picture, else poster, else thumbnail
    QStringList metaLabels;

    static FeaturedSlide fromVideoItem(const VideoItem &item);
    // Year, "TMDB " score, episode badge, kind: each only when present, at most four.
    static QStringList metaLabelsFor(const VideoItem &item);
    static QVariantList listFrom(const QList<VideoItem> &items);
};

// A title of the weekly ranking: its card, its rank and its status tags.
struct RankedCard
{
    Q_GADGET
    Q_PROPERTY(VideoCardData card MEMBER card CONSTANT)
    Q_PROPERTY(int rank MEMBER rank CONSTANT)
    Q_PROPERTY(QString subtitleTag MEMBER subtitleTag CONSTANT)
    Q_PROPERTY(QString voiceTag MEMBER voiceTag CONSTANT)

public:
    VideoCardData card;
    int rank = 0;          // 1-based
    QString subtitleTag;   // "PD. 5" / "PD. Full"; empty: no blue tag
    QString voiceTag;      // "TM. 5" / "TM. Full"; empty: no green tag

    static RankedCard fromVideoItem(const VideoItem &item, int rank);
    static QVariantList listFrom(const QList<VideoItem> &items);
};

// A configured home row with where its "Xem thêm" leads.
struct HomeRowView
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString filterType MEMBER filterType CONSTANT)
    Q_PROPERTY(QString filterValue MEMBER filterValue CONSTANT)
    Q_PROPERTY(QVariantList videos MEMBER videos CONSTANT)

public:
    QString title;
    QString key;         // prefix of the cards' hero tags: the taxonomy slug, else "row" + position
    QString filterType;  // the row's taxonomy type, else "sort"
    QString filterValue; // the row's taxonomy slug, else "latest"
    QVariantList videos; // VideoCardData

    static HomeRowView fromHomeRow(const HomeRow &row, int position);
    static QVariantList listFrom(const QList<HomeRow> &rows);
};

Q_DECLARE_METATYPE(FeaturedSlide)
Q_DECLARE_METATYPE(RankedCard)
Q_DECLARE_METATYPE(HomeRowView)
