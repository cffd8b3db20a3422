/*
 * Translates the host's player options into mpv option pairs and keeps them in one shared
 * instance. registerWith() stores both the raw and the mapped form, and
 * VideoOptions::fromBackend() copies the mapped pairs and the hardware decoding switch into a new
 * options value. A later change therefore reaches only the options built after it.
 */
#include "platform/video/video_backend.h"

#include "core/console.h"
#include "platform/video/video_options.h"

VideoBackend &VideoBackend::instance()
{
    static VideoBackend backend;
    return backend;
}

// A further call replaces the earlier options whole. An option that cannot be mapped is logged and
// left out; the rest still apply.
void VideoBackend::registerWith(const QVariantMap &options)
{
    QStringList errors;
    _options = options;
    _mpvOptions = mapOptions(options, &errors);
    _registered = true;
    for (const QString &error : errors)
        Console::line(QStringLiteral("[Video] option ignored: ") + error);
}

namespace {

// Always a dot and three decimals, whatever the locale: 1.5 gives "1.500".
QString seconds(double value) { return QString::number(value, 'f', 3); }

} // namespace

// An absent option adds no pair, which leaves mpv's own setting alone. A malformed one adds none
// either and is reported as key=text, if `errors` is given.
QList<std::pair<QString, QString>> VideoBackend::mapOptions(const QVariantMap &options, QStringList *errors)
{
    QList<std::pair<QString, QString>> mapped;
    auto fail = [errors](const QString &text) {
        if (errors)
            errors->append(text);
    };
    const QVariantMap player = options.value(QStringLiteral("player")).toMap();

    // "min+max" milliseconds: wait for `min` before resuming after a stall, read up to `max` ahead.
    if (player.contains(QStringLiteral("buffer"))) {
        const QString text = player.value(QStringLiteral("buffer")).toString();
        const QStringList parts = text.split(QLatin1Char('+'));
        bool minOk = false;
        bool maxOk = false;
        // "1000+30000" gives a wait of "1.000" and a read-ahead of "30.000". Without exactly two
        // parts both flags stay false, so "1000" alone is reported.
        const double minMs = parts.size() == 2 ? parts[0].toDouble(&minOk) : 0.0;
        const double maxMs = parts.size() == 2 ? parts[1].toDouble(&maxOk) : 0.0;
        // Equal bounds pass; a maximum below the minimum rejects the whole option, so no half of
        // it is applied.
        if (minOk && maxOk && minMs >= 0 && maxMs >= minMs) {
            mapped.append({QStringLiteral("cache"), QStringLiteral("yes")});
            mapped.append({QStringLiteral("cache-pause-wait"), seconds(minMs / 1000.0)});
            mapped.append({QStringLiteral("cache-secs"), seconds(maxMs / 1000.0)});
            mapped.append({QStringLiteral("demuxer-readahead-secs"), seconds(maxMs / 1000.0)});
        } else {
            fail(QStringLiteral("buffer=") + text);
        }
    }
    // mpv keeps every range it has read when its demuxer cache is seekable.
    if (player.contains(QStringLiteral("demux.buffer.ranges"))) {
        bool ok = false;
        const int ranges = player.value(QStringLiteral("demux.buffer.ranges")).toString().toInt(&ok);
        // The count shrinks to a switch: 1 gives "no", 2 or more "yes", and 0 or text that is no
        // number is reported.
        if (ok && ranges >= 1)
            mapped.append({QStringLiteral("demuxer-seekable-cache"), ranges > 1 ? QStringLiteral("yes") : QStringLiteral("no")});
        else
            fail(QStringLiteral("demux.buffer.ranges=") + player.value(QStringLiteral("demux.buffer.ranges")).toString());
    }
    // FFmpeg's analyze duration is in microseconds, mpv's option in seconds.
    if (player.contains(QStringLiteral("avformat.analyzeduration"))) {
        bool ok = false;
        const double micros = player.value(QStringLiteral("avformat.analyzeduration")).toString().toDouble(&ok);
        // 5000000 microseconds become "5.000".
        if (ok && micros > 0)
            mapped.append({QStringLiteral("demuxer-lavf-analyzeduration"), seconds(micros / 1e6)});
        else
            fail(QStringLiteral("avformat.analyzeduration=") + player.value(QStringLiteral("avformat.analyzeduration")).toString());
    }
    // Fast seeking lands on key frames instead of decoding up to the exact time.
    if (options.contains(QStringLiteral("fastSeek")))
        mapped.append({QStringLiteral("hr-seek"), options.value(QStringLiteral("fastSeek")).toBool() ? QStringLiteral("no") : QStringLiteral("yes")});
    return mapped;
}

// Fields not set here keep the defaults of VideoOptions.
VideoOptions VideoOptions::fromBackend()
{
    VideoOptions options;
    options.mpvOptions = VideoBackend::instance().mpvOptions();
    options.hardwareDecoding = QString::fromLatin1(VideoBackend::instance().hardwareDecoding() ? kHardwareDecodingOn
                                                                                               : kHardwareDecodingOff);
    return options;
}
