#pragma once

#include "core/clock.h"

#include <QMetaType>
#include <QString>

class JsonValue;
class JsonWriter;

// State of a download; the persisted form is the position.
enum class DownloadStatus {
    queued,
    downloading,
    paused,
    completed,
    failed,
};

// One episode kept for offline viewing. A mutable record owned by the download
// engine's list: build it with designated initializers (the eight text fields
// are required, the others default as below).
struct DownloadTask
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString videoSlug MEMBER videoSlug)
    Q_PROPERTY(QString videoTitle MEMBER videoTitle)
    Q_PROPERTY(QString thumb MEMBER thumb)
    Q_PROPERTY(QString episodeSlug MEMBER episodeSlug)
    Q_PROPERTY(QString episodeName MEMBER episodeName)
    Q_PROPERTY(QString m3u8Url MEMBER m3u8Url)
    Q_PROPERTY(QString serverName MEMBER serverName)
    Q_PROPERTY(int statusIndex READ statusIndex)
    Q_PROPERTY(double progress MEMBER progress)
    Q_PROPERTY(qint64 totalSegments MEMBER totalSegments)
    Q_PROPERTY(qint64 downloadedSegments MEMBER downloadedSegments)
    Q_PROPERTY(QString downloadPath MEMBER downloadPath)
    Q_PROPERTY(qint64 totalBytes MEMBER totalBytes)
    Q_PROPERTY(qint64 createdAt MEMBER createdAt)
    Q_PROPERTY(qint64 updatedAt MEMBER updatedAt)
    Q_PROPERTY(QString statusLabel READ statusLabel)
    Q_PROPERTY(QString sizeLabel READ sizeLabel)
    Q_PROPERTY(QString episodeLabel READ episodeLabel)

public:
    QString id;
    QString videoSlug;
    QString videoTitle;
    QString thumb; // may be a relative media path, resolved when shown
    QString episodeSlug;
    QString episodeName;
    QString m3u8Url;
    QString serverName;
    DownloadStatus status = DownloadStatus::queued;
    double progress = 0.0; // fraction of segments done
    qint64 totalSegments = 0;
    qint64 downloadedSegments = 0;
    QString downloadPath; // empty until the first start
    qint64 totalBytes = 0;
    qint64 createdAt = Clock::system().nowMs();
    qint64 updatedAt = Clock::system().nowMs();

    // Reads a task object. Missing or null keys take their defaults (times: the
    // clock's now); numbers may be integers or doubles; the status is clamped
    // into range. JsonTypeError on a value of the wrong type.
    static DownloadTask fromJson(const JsonValue &json, const Clock &clock = Clock::system());
    void writeJson(JsonWriter &out) const;
    QByteArray toJson() const;

    // "<videoSlug>_<episodeSlug>": one task per title and episode, whatever the server.
    static QString makeId(const QString &videoSlug, const QString &episodeSlug);
    // "0 B", "1023 B", "1 KB", "1.0 MB", "1.00 GB".
    static QString formatBytes(qint64 bytes);

    QString statusLabel() const;
    QString sizeLabel() const;
    QString episodeLabel() const;
    int statusIndex() const { return int(status); }

    bool operator==(const DownloadTask &) const = default;
};

Q_DECLARE_METATYPE(DownloadTask)
