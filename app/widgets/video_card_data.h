/*
 * Defines a plain value that carries a title's display fields to QML, filled by its static
 * factories from the full item. The properties read the members directly and are CONSTANT, so
 * bindings get no change signal: new data has to arrive as a new value.
 */
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The factories name this type only by reference or inside a QList reference, so a declaration is
// enough here.
struct VideoItem;

// What the cards show of a title, as a value QML can read. Absent labels are empty.
struct VideoCardData
{
    Q_GADGET
    QML_VALUE_TYPE(videoCardData)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString originalName MEMBER originalName CONSTANT)
    Q_PROPERTY(QString slug MEMBER slug CONSTANT)
    Q_PROPERTY(int year MEMBER year CONSTANT)
    Q_PROPERTY(qint64 views MEMBER views CONSTANT)
    Q_PROPERTY(QString posterImageUrl MEMBER posterImageUrl CONSTANT)
    Q_PROPERTY(QString episodeBadge MEMBER episodeBadge CONSTANT)
    Q_PROPERTY(QString tmdbScoreLabel MEMBER tmdbScoreLabel CONSTANT)
    Q_PROPERTY(QString releaseStatus MEMBER releaseStatus CONSTANT)
    Q_PROPERTY(QString durationLabel MEMBER durationLabel CONSTANT)

public:
    QString title;
    QString originalName;
    QString slug;
    // 0 also stands for a year that is negative or too large for int.
    int year = 0;
    qint64 views = 0;
    QString posterImageUrl;
    QString episodeBadge;
    QString tmdbScoreLabel;
    QString releaseStatus;
    QString durationLabel;

    static VideoCardData fromVideoItem(const VideoItem &item);
    static QVariantList listFrom(const QList<VideoItem> &items);
};

Q_DECLARE_METATYPE(VideoCardData)
