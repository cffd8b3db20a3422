/*
 * Builds a watch-history entry from given fields or a JSON object, writes it back under the same
 * keys, and derives display values from the stored ones. Progress, percentage and remaining time
 * use the position limited to 0..duration and give zero when the duration is below 1 ms. The
 * labels build on those results and on formatMs(), and the picture addresses go through
 * resolveMediaUrl(). Derived values are computed on each call and not stored.
 */
#include "data/local/watch_entry.h"

#include "core/json.h"
#include "data/dto/media_url.h"
#include "data/local/episode_label.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The fields arrive by value so their strings can be moved. The clock is read only when updatedAt
// is empty; a given 0 is kept as 0.
WatchEntry::WatchEntry(Fields f, const Clock &clock)
    : _videoId(f.videoId),
      _videoSlug(std::move(f.videoSlug)),
      _title(std::move(f.title)),
      _thumb(std::move(f.thumb)),
      _serverId(std::move(f.serverId)),
      _episodeSlug(std::move(f.episodeSlug)),
      _episodeName(std::move(f.episodeName)),
      _positionMs(f.positionMs),
      _durationMs(f.durationMs),
      _updatedAt(f.updatedAt ? *f.updatedAt : clock.nowMs()),
      _landscapeThumb(std::move(f.landscapeThumb)),
      _isShort(f.isShort)
{
}

WatchEntry WatchEntry::fromJson(const JsonValue &json, const Clock &clock)
{
    // Checked before any field is read, so an array or number in the history gives an error naming
    // the entry and its type.
    if (!json.isObject())
        throw JsonTypeError(std::string("JSON type error: history entry is ") + JsonValue::typeName(json.type()));
    return WatchEntry({
                          .videoId = json.integer("videoId"),
                          .videoSlug = json.text("videoSlug"),
                          .title = json.text("title"),
                          .thumb = json.text("thumb"),
                          .serverId = json.text("serverId"),
                          .episodeSlug = json.text("episodeSlug"),
                          .episodeName = json.text("episodeName"),
                          .positionMs = json.integer("positionMs"),
                          .durationMs = json.integer("durationMs"),
                          .updatedAt = json.optInteger("updatedAt"),
                          .landscapeThumb = json.text("landscapeThumb"),
                          .isShort = json.flag("isShort"),
                      },
                      clock);
}

void WatchEntry::writeJson(JsonWriter &out) const
{
    // The keys must match those in fromJson(). updatedAt is written even when it came from the
    // clock, so reading the entry back keeps that time.
    out.beginObject()
        .key("videoId").value(_videoId)
        .key("videoSlug").value(_videoSlug)
        .key("title").value(_title)
        .key("thumb").value(_thumb)
        .key("serverId").value(_serverId)
        .key("episodeSlug").value(_episodeSlug)
        .key("episodeName").value(_episodeName)
        .key("positionMs").value(_positionMs)
        .key("durationMs").value(_durationMs)
        .key("updatedAt").value(_updatedAt)
        .key("landscapeThumb").value(_landscapeThumb)
        .key("isShort").value(_isShort)
        .endObject();
}

QByteArray WatchEntry::toJson() const
{
    JsonWriter out;
    writeJson(out);
    return out.take();
}

WatchEntry WatchEntry::copyWith(const QString &thumb, const QString &landscapeThumb) const
{
    WatchEntry copy = *this;
    copy._thumb = thumb;
    copy._landscapeThumb = landscapeThumb;
    return copy;
}

double WatchEntry::progressFraction() const
{
    if (_durationMs < 1)
        return 0.0;
    // 30000 of 120000 ms gives 0.25. A position past the end gives 1.0, a negative one 0.0.
    return std::clamp(double(_positionMs) / double(_durationMs), 0.0, 1.0);
}

bool WatchEntry::isMostlyWatched() const
{
    // Of 100 seconds, 92 count as mostly watched and 91 do not.
    return progressFraction() >= 0.92;
}

int WatchEntry::watchedPercent() const
{
    // Whole-number arithmetic: 29 of 100 is 29 %, where 0.29 × 100 in doubles
    // would truncate to 28.
    if (_durationMs < 1)
        return 0;
    // Limiting the position keeps the result within 0..100. The division drops the rest: 59999 of
    // 60000 ms is 99, and 100 needs the full duration.
    const qint64 position = std::clamp<qint64>(_positionMs, 0, _durationMs);
    // Multiplying by 100 would overflow qint64 above this bound, so larger positions take the
    // floating-point path below.
    if (position <= std::numeric_limits<qint64>::max() / 100)
        return int(position * 100 / _durationMs);
    return int(std::floor(static_cast<long double>(position) * 100 / _durationMs));
}

QString WatchEntry::percentLabel() const
{
    return QString::number(watchedPercent()) + QLatin1Char('%');
}

qint64 WatchEntry::remainingMs() const
{
    if (_durationMs < 1)
        return 0;
    // Saturating: a huge negative position must not overflow.
    const qint64 position = std::clamp<qint64>(_positionMs, 0, _durationMs);
    // With 90000 of 120000 ms this leaves 30000. The result lies between 0 and the duration.
    return _durationMs - position;
}

QString WatchEntry::remainingLabel() const
{
    if (_durationMs <= 0)
        return QString();
    // 30000 ms left reads "Còn 0:30"; a finished entry reads "Còn 0:00", while an unknown duration
    // gives no label.
    return QStringLiteral("Còn ") + formatMs(remainingMs());
}

QString WatchEntry::watchedTimeLabel() const
{
    if (_durationMs < 1)
        return QString();
    // Uses the stored position without limiting it, so 125000 of 120000 ms shows "2:05 / 2:00",
    // unlike the percentage.
    return formatMs(_positionMs) + QStringLiteral(" / ") + formatMs(_durationMs);
}

QString WatchEntry::episodeLabel() const
{
    return episodeLabelFor(_episodeName, EpisodeNumberSyntax::DecimalOrHex);
}

QString WatchEntry::heroDisplayUrl() const
{
    const QString landscape = resolveMediaUrl(_landscapeThumb);
    // The test is on the resolved address, so a landscape value that resolves to nothing also
    // falls back to the poster.
    return landscape.isEmpty() ? posterDisplayUrl() : landscape;
}

QString WatchEntry::posterDisplayUrl() const
{
    return resolveMediaUrl(_thumb);
}

QString WatchEntry::formatMs(qint64 ms)
{
    const qint64 s = ms / 1000; // C++ division truncates toward zero
    const qint64 h = s / 3600;
    // C++ % keeps the sign of its left operand: -1 % 60 is -1, where this gives 59. Minutes and
    // seconds thus stay within 0..59.
    const auto floorMod = [](qint64 a, qint64 b) { return ((a % b) + b) % b; };
    // 3725000 ms is 3725 s: one hour, 125 s left over, so 2 minutes and 5 seconds, shown as
    // "1:02:05".
    const qint64 m = floorMod(s, 3600) / 60;
    const qint64 sec = floorMod(s, 60);
    const QString ss = QStringLiteral("%1").arg(sec, 2, 10, QLatin1Char('0'));
    if (h <= 0)
        return QString::number(m) + QLatin1Char(':') + ss;
    return QString::number(h) + QLatin1Char(':') + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))
           + QLatin1Char(':') + ss;
}
