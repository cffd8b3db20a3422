/*
 * Declares a value type for one history item: it is built once from Fields or JSON, then read
 * through getters, by C++ code or as gadget properties. No method changes an existing entry; an
 * update means building a new one or taking a copy with other images. The stored values are the
 * twelve private fields, and the remaining properties are calculated from them when read.
 */
#pragma once

#include "core/clock.h"

#include <QMetaType>
#include <QString>

#include <optional>

// Declared only, since the header uses both types just by reference; code that calls the JSON
// methods needs core/json.h itself.
class JsonValue;
class JsonWriter;

// One watched episode of the watch history. Immutable.
class WatchEntry
{
    // Makes the properties readable through the meta-object system, QML included, without a
    // QObject. CONSTANT fits because there are no setters and therefore no change signals.
    Q_GADGET
    Q_PROPERTY(qint64 videoId READ videoId CONSTANT)
    Q_PROPERTY(QString videoSlug READ videoSlug CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString thumb READ thumb CONSTANT)
    Q_PROPERTY(QString serverId READ serverId CONSTANT)
    Q_PROPERTY(QString episodeSlug READ episodeSlug CONSTANT)
    Q_PROPERTY(QString episodeName READ episodeName CONSTANT)
    Q_PROPERTY(qint64 positionMs READ positionMs CONSTANT)
    Q_PROPERTY(qint64 durationMs READ durationMs CONSTANT)
    Q_PROPERTY(qint64 updatedAt READ updatedAt CONSTANT)
    Q_PROPERTY(QString landscapeThumb READ landscapeThumb CONSTANT)
    Q_PROPERTY(bool isShort READ isShort CONSTANT)
    Q_PROPERTY(double progressFraction READ progressFraction CONSTANT)
    Q_PROPERTY(bool isMostlyWatched READ isMostlyWatched CONSTANT)
    Q_PROPERTY(int watchedPercent READ watchedPercent CONSTANT)
    Q_PROPERTY(QString percentLabel READ percentLabel CONSTANT)
    Q_PROPERTY(qint64 remainingMs READ remainingMs CONSTANT)
    Q_PROPERTY(QString remainingLabel READ remainingLabel CONSTANT)
    Q_PROPERTY(QString watchedTimeLabel READ watchedTimeLabel CONSTANT)
    Q_PROPERTY(QString episodeLabel READ episodeLabel CONSTANT)
    Q_PROPERTY(QString heroDisplayUrl READ heroDisplayUrl CONSTANT)
    Q_PROPERTY(QString posterDisplayUrl READ posterDisplayUrl CONSTANT)

public:
    // Every field, in declaration order: build with designated initializers.
    // `updatedAt` left empty means "now".
    struct Fields
    {
        qint64 videoId = 0;
        QString videoSlug;
        QString title;
        QString thumb;
        QString serverId;
        QString episodeSlug;
        QString episodeName;
        qint64 positionMs = 0;
        // In milliseconds like positionMs. Below 1 it counts as unknown: progress is zero and the
        // time labels are empty.
        qint64 durationMs = 0;
        // Optional so that "not given" differs from a real time of 0.
        std::optional<qint64> updatedAt;
        QString landscapeThumb;
        bool isShort = false;
    };

    // Needed by the meta-type system and by containers that create empty elements. It does not
    // read the clock, so updatedAt is 0 here, unlike with Fields.
    WatchEntry() = default;
    // The clock is used only during construction and not kept, so it need not outlive the entry.
    explicit WatchEntry(Fields fields, const Clock &clock = Clock::system());

    // Reads one history element; JsonTypeError on a value of the wrong type.
    // A missing "updatedAt" takes the clock's time.
    static WatchEntry fromJson(const JsonValue &json, const Clock &clock = Clock::system());
    // Appends one object to a writer the caller owns, so several entries can go into one document;
    // toJson() wraps a single entry.
    void writeJson(JsonWriter &out) const;
    QByteArray toJson() const;

    // A copy with both image fields replaced; everything else, updatedAt included, kept.
    WatchEntry copyWith(const QString &thumb, const QString &landscapeThumb) const;

    qint64 videoId() const { return _videoId; }
    QString videoSlug() const { return _videoSlug; }
    QString title() const { return _title; }
    QString thumb() const { return _thumb; }
    QString serverId() const { return _serverId; }
    QString episodeSlug() const { return _episodeSlug; }
    QString episodeName() const { return _episodeName; }
    qint64 positionMs() const { return _positionMs; }
    qint64 durationMs() const { return _durationMs; }
    qint64 updatedAt() const { return _updatedAt; }
    QString landscapeThumb() const { return _landscapeThumb; }
    bool isShort() const { return _isShort; }

    double progressFraction() const;
    bool isMostlyWatched() const;
    // Calculated from whole numbers and not from progressFraction(), so rounding the fraction
    // elsewhere can give another figure.
    int watchedPercent() const;
    QString percentLabel() const;
    qint64 remainingMs() const;
    QString remainingLabel() const;
    QString watchedTimeLabel() const;
    QString episodeLabel() const;
    QString heroDisplayUrl() const;
    QString posterDisplayUrl() const;

    // "m:ss" under an hour, "h:mm:ss" from an hour on.
    static QString formatMs(qint64 ms);

    // Compares every stored field, updatedAt included: the same episode saved at two times is not
    // equal. To find an episode, compare its identifying fields instead.
    bool operator==(const WatchEntry &) const = default;

private:
    // Members are initialized in this order, whatever the constructor's list says; keep the two
    // and Fields aligned when adding one, and extend both JSON methods.
    qint64 _videoId = 0;
    QString _videoSlug;
    QString _title;
    QString _thumb;
    QString _serverId;
    QString _episodeSlug;
    QString _episodeName;
    qint64 _positionMs = 0;
    qint64 _durationMs = 0;
    qint64 _updatedAt = 0;
    QString _landscapeThumb;
    bool _isShort = false;
};

// Lets an entry travel in a QVariant, which relies on the default constructor and on copying.
Q_DECLARE_METATYPE(WatchEntry)
