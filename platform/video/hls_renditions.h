#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The alternative renditions (#EXT-X-MEDIA) a master playlist names. FFmpeg's HLS
// reader opens audio renditions but keeps their NAME out of mpv's reach and does
// not open subtitle renditions at all; the video controller fills both in from
// here. Only what the track list needs is read.
struct HlsRendition
{
    enum class Type { Audio, Subtitles, Other };
    Type type = Type::Other;
    QString groupId;
    QString name;
    QString language;
    QString uri; // as written (relative to the playlist); empty for renditions carried in the variant
    bool isDefault = false;

    // The renditions of `playlist` in document order; none for a media playlist.
    static QList<HlsRendition> read(const QByteArray &playlist);
};
