/*
 * Picks the media tag lines out of a playlist's text and turns each into one entry, with a missing
 * attribute left as an empty string.
 */
#include "platform/video/hls_renditions.h"

#include "services/hls/playlist.h"

QList<HlsRendition> HlsRendition::read(const QByteArray &playlist)
{
    static const QLatin1String kTag("#EXT-X-MEDIA:");
    QList<HlsRendition> renditions;
    for (const QByteArray &raw : playlist.split('\n')) {
        // Trimming also drops the carriage return of a CRLF playlist.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.startsWith(kTag))
            continue;
        const hls::Attributes attributes = hls::attributeList(line);
        const auto value = [&attributes](const char *name) {
            return hls::attribute(attributes, QString::fromLatin1(name)).value_or(QString());
        };
        HlsRendition rendition;
        const QString type = value("TYPE");
        // A missing or unlisted TYPE, such as VIDEO, gives Other and the entry stays in the list,
        // so callers filter by type.
        rendition.type = type == QLatin1String("AUDIO")       ? Type::Audio
                         : type == QLatin1String("SUBTITLES") ? Type::Subtitles
                                                              : Type::Other;
        rendition.groupId = value("GROUP-ID");
        rendition.name = value("NAME");
        rendition.language = value("LANGUAGE");
        rendition.uri = value("URI");
        // Exact match: an absent DEFAULT counts as false.
        rendition.isDefault = value("DEFAULT") == QLatin1String("YES");
        renditions.append(rendition);
    }
    return renditions;
}
