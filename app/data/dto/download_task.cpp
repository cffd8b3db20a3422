/*
 * Converts a download task to and from its JSON form and makes the texts shown for it. fromJson
 * and writeJson are two halves of one format: they must use the same keys, and the status travels
 * as its number, so reordering the enumerators would change the meaning of tasks already written.
 * The labels are computed from the current fields on each call, so they follow changes to status,
 * progress and size without any refresh.
 */
#include "data/dto/download_task.h"

#include "core/json.h"
#include "data/local/episode_label.h"

#include <algorithm>
#include <cmath>

namespace {

// Must name the last enumerator: a status added after it would be clamped back to failed on
// reading.
constexpr int lastStatus = int(DownloadStatus::failed);

} // namespace

DownloadTask DownloadTask::fromJson(const JsonValue &json, const Clock &clock)
{
    if (!json.isObject())
        throw JsonTypeError(std::string("JSON type error: download task is ") + JsonValue::typeName(json.type()));
    // Read once, so a task lacking both times gets the same value for each.
    const qint64 now = clock.nowMs();
    // The status is clamped as a 64-bit number before the cast, so a huge value cannot wrap into a
    // valid one: 7 becomes 4 (failed), -1 becomes 0 (queued).
    return DownloadTask{
        .id = json.text("id"),
        .videoSlug = json.text("videoSlug"),
        .videoTitle = json.text("videoTitle"),
        .thumb = json.text("thumb"),
        .episodeSlug = json.text("episodeSlug"),
        .episodeName = json.text("episodeName"),
        .m3u8Url = json.text("m3u8Url"),
        .serverName = json.text("serverName"),
        .status = DownloadStatus(std::clamp<qint64>(json.integer("status"), 0, lastStatus)),
        .progress = json.real("progress"),
        .totalSegments = json.integer("totalSegments"),
        .downloadedSegments = json.integer("downloadedSegments"),
        .downloadPath = json.text("downloadPath"),
        .totalBytes = json.integer("totalBytes"),
        .createdAt = json.integer("createdAt", now),
        .updatedAt = json.integer("updatedAt", now),
    };
}

// Appends one complete object to the caller's writer, so a task can also be written as part of a
// larger document; toJson gives it a writer of its own.
void DownloadTask::writeJson(JsonWriter &out) const
{
    out.beginObject()
        .key("id").value(id)
        .key("videoSlug").value(videoSlug)
        .key("videoTitle").value(videoTitle)
        .key("thumb").value(thumb)
        .key("episodeSlug").value(episodeSlug)
        .key("episodeName").value(episodeName)
        .key("m3u8Url").value(m3u8Url)
        .key("serverName").value(serverName)
        .key("status").value(int(status))
        .key("progress").value(progress)
        .key("totalSegments").value(totalSegments)
        .key("downloadedSegments").value(downloadedSegments)
        .key("downloadPath").value(downloadPath)
        .key("totalBytes").value(totalBytes)
        .key("createdAt").value(createdAt)
        .key("updatedAt").value(updatedAt)
        .endObject();
}

QByteArray DownloadTask::toJson() const
{
    JsonWriter out;
    writeJson(out);
    return out.take();
}

QString DownloadTask::makeId(const QString &videoSlug, const QString &episodeSlug)
{
    return videoSlug + QLatin1Char('_') + episodeSlug;
}

QString DownloadTask::formatBytes(qint64 bytes)
{
    constexpr qint64 kb = 1024;
    constexpr qint64 mb = kb * 1024;
    constexpr qint64 gb = mb * 1024;
    if (bytes <= 0)
        return QStringLiteral("0 B");
    // Largest unit first, since a gigabyte also passes the tests below. 1572864 bytes fail this
    // one, pass the next and give 1.5, shown as "1.5 MB".
    if (bytes >= gb)
        return QString::number(double(bytes) / double(gb), 'f', 2) + QStringLiteral(" GB");
    if (bytes >= mb)
        return QString::number(double(bytes) / double(mb), 'f', 1) + QStringLiteral(" MB");
    if (bytes >= kb)
        return QString::number(double(bytes) / double(kb), 'f', 0) + QStringLiteral(" KB");
    return QString::number(bytes) + QStringLiteral(" B");
}

QString DownloadTask::statusLabel() const
{
    switch (status) {
    case DownloadStatus::queued: return QStringLiteral("Đang chờ");
    case DownloadStatus::downloading: {
        // The fraction usually comes from a ratio of whole numbers: the small
        // allowance keeps 29 of 100 at 29 % where 0.29 × 100 in doubles is 28.999….
        const double fraction = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
        // NaN and infinities have already become 0, which keeps the cast to int defined. Rounding
        // down holds 0.999 at 99 %, so 100 % does not show early.
        const int percent = int(std::floor(fraction * 100 + 1e-9));
        return QStringLiteral("Đang tải %1%").arg(percent);
    }
    case DownloadStatus::paused: return QStringLiteral("Tạm dừng");
    case DownloadStatus::completed: return QStringLiteral("Hoàn thành");
    case DownloadStatus::failed: return QStringLiteral("Lỗi tải");
    }
    // Reached only when status holds a number outside the enumerators.
    return QString();
}

QString DownloadTask::sizeLabel() const
{
    // A size of zero or less gives no text at all, where formatBytes would say "0 B".
    return totalBytes > 0 ? formatBytes(totalBytes) : QString();
}

QString DownloadTask::episodeLabel() const
{
    return episodeLabelFor(episodeName, EpisodeNumberSyntax::Decimal);
}
