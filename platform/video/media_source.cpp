#include "platform/video/media_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <optional>

namespace {

// A subtitle added from a network playlist is read again from its segment after a
// seek: its lines are cleared at the seek, or each line already seen shows twice.
// (A local one is read once, whole; cleared, its lines would not come back.)
const QString kHlsOptions = QStringLiteral("demuxer=lavf,sub-clear-on-seek=yes");
const QString kLocalHlsOptions = QStringLiteral("demuxer=lavf,demuxer-lavf-o=[allowed_extensions=ALL]");

// EDL's length-prefixed form: any file name, commas and semicolons included.
QString edlPath(const QString &path)
{
    return QStringLiteral("%%1%").arg(path.toUtf8().size()) + path;
}

std::optional<QString> uriOf(const QString &line)
{
    static const QRegularExpression uri(QStringLiteral("URI=\"([^\"]+)\""));
    const auto match = uri.match(line);
    return match.hasMatch() ? std::optional<QString>(match.captured(1)) : std::nullopt;
}

bool isEncrypted(const QString &keyLine)
{
    return !keyLine.contains(QLatin1String("METHOD=NONE"));
}

} // namespace

MediaSource MediaSource::forUrl(const QString &url)
{
    const bool hls = QUrl(url).path().endsWith(QLatin1String(".m3u8"), Qt::CaseInsensitive);
    return MediaSource{url, hls ? kHlsOptions : QString(), {}};
}

MediaSource MediaSource::forLocalPlaylist(const QString &playlistPath)
{
    QFile file(playlistPath);
    if (!file.open(QIODevice::ReadOnly))
        return MediaSource{{}, {}, QStringLiteral("cannot read %1").arg(playlistPath)};
    const QDir folder = QFileInfo(playlistPath).absoluteDir();
    const QString absolute = QFileInfo(playlistPath).absoluteFilePath();

    QString init;
    bool encrypted = false;
    int maps = 0;
    QStringList segments;
    QString duration;
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1String("#EXT-X-MAP"))) {
            if (maps++ || !uriOf(line))
                return MediaSource{absolute, kLocalHlsOptions, {}}; // more than one init section: leave it to FFmpeg
            init = folder.filePath(*uriOf(line));
        } else if (line.startsWith(QLatin1String("#EXT-X-KEY"))) {
            encrypted = encrypted || isEncrypted(line);
        } else if (line.startsWith(QLatin1String("#EXTINF:"))) {
            duration = line.mid(8).section(QLatin1Char(','), 0, 0).trimmed();
        } else if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) {
            QString entry = edlPath(folder.filePath(line));
            bool ok = false;
            if (duration.toDouble(&ok) > 0 && ok)
                entry += QStringLiteral(",length=") + duration;
            segments.append(entry);
            duration.clear();
        }
    }
    if (init.isEmpty() || encrypted || segments.isEmpty())
        return MediaSource{absolute, kLocalHlsOptions, {}};
    return MediaSource{QStringLiteral("edl://!mp4_dash,init=") + edlPath(init) + QLatin1Char(';') +
                           segments.join(QLatin1Char(';')),
                       {}, {}};
}
