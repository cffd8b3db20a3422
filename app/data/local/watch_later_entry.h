#pragma once

#include "core/clock.h"

#include <QMetaType>
#include <QString>

#include <optional>

class JsonValue;
class JsonWriter;

// One title of the watch-later list. Immutable; image fields are kept as the
// catalogue gave them and resolved when displayed.
class WatchLaterEntry
{
    Q_GADGET
    Q_PROPERTY(qint64 videoId READ videoId CONSTANT)
    Q_PROPERTY(QString videoSlug READ videoSlug CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString thumb READ thumb CONSTANT)
    Q_PROPERTY(qint64 addedAt READ addedAt CONSTANT)
    Q_PROPERTY(QString landscapeThumb READ landscapeThumb CONSTANT)
    Q_PROPERTY(QString posterDisplayUrl READ posterDisplayUrl CONSTANT)

public:
    // Every field in declaration order; `addedAt` left empty means "now".
    struct Fields
    {
        qint64 videoId = 0;
        QString videoSlug;
        QString title;
        QString thumb;
        std::optional<qint64> addedAt;
        QString landscapeThumb;
    };

    WatchLaterEntry() = default;
    explicit WatchLaterEntry(Fields fields, const Clock &clock = Clock::system());

    // JsonTypeError on a value of the wrong type; a missing "addedAt" takes the clock's time.
    static WatchLaterEntry fromJson(const JsonValue &json, const Clock &clock = Clock::system());
    void writeJson(JsonWriter &out) const;
    QByteArray toJson() const;

    qint64 videoId() const { return _videoId; }
    QString videoSlug() const { return _videoSlug; }
    QString title() const { return _title; }
    QString thumb() const { return _thumb; }
    qint64 addedAt() const { return _addedAt; }
    QString landscapeThumb() const { return _landscapeThumb; }

    QString posterDisplayUrl() const;

    bool operator==(const WatchLaterEntry &) const = default;

private:
    qint64 _videoId = 0;
    QString _videoSlug;
    QString _title;
    QString _thumb;
    qint64 _addedAt = 0;
    QString _landscapeThumb;
};

Q_DECLARE_METATYPE(WatchLaterEntry)
