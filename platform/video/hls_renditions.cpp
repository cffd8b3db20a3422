#include "platform/video/hls_renditions.h"

QString HlsRendition::attribute(const QString &attributes, const QString &name)
{
    // NAME=VALUE pairs separated by commas; a quoted value may hold commas.
    qsizetype at = 0;
    while (at < attributes.size()) {
        const qsizetype equals = attributes.indexOf(QLatin1Char('='), at);
        if (equals < 0)
            break;
        const QString key = attributes.mid(at, equals - at).trimmed();
        qsizetype end;
        QString value;
        if (equals + 1 < attributes.size() && attributes.at(equals + 1) == QLatin1Char('"')) {
            const qsizetype close = attributes.indexOf(QLatin1Char('"'), equals + 2);
            if (close < 0)
                break; // an unterminated quote: nothing after it is trusted
            value = attributes.mid(equals + 2, close - equals - 2);
            end = attributes.indexOf(QLatin1Char(','), close);
        } else {
            end = attributes.indexOf(QLatin1Char(','), equals);
            value = attributes.mid(equals + 1, end < 0 ? -1 : end - equals - 1).trimmed();
        }
        if (key == name)
            return value;
        if (end < 0)
            break;
        at = end + 1;
    }
    return {};
}

QList<HlsRendition> HlsRendition::read(const QByteArray &playlist)
{
    static const QLatin1String kTag("#EXT-X-MEDIA:");
    QList<HlsRendition> renditions;
    for (const QByteArray &raw : playlist.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.startsWith(kTag))
            continue;
        const QString attributes = line.mid(kTag.size());
        HlsRendition rendition;
        const QString type = attribute(attributes, QStringLiteral("TYPE"));
        rendition.type = type == QLatin1String("AUDIO")       ? Type::Audio
                         : type == QLatin1String("SUBTITLES") ? Type::Subtitles
                                                              : Type::Other;
        rendition.groupId = attribute(attributes, QStringLiteral("GROUP-ID"));
        rendition.name = attribute(attributes, QStringLiteral("NAME"));
        rendition.language = attribute(attributes, QStringLiteral("LANGUAGE"));
        rendition.uri = attribute(attributes, QStringLiteral("URI"));
        rendition.isDefault = attribute(attributes, QStringLiteral("DEFAULT")) == QLatin1String("YES");
        renditions.append(rendition);
    }
    return renditions;
}
