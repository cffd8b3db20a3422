#pragma once

#include "services/hls/download_http_client.h" // ByteRange

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// Reading and rewriting HLS playlists for downloads. The segment list, the key and
// initialisation files and the local playlist are all read with the same line rules,
// so the n-th rewritten segment line is the n-th downloaded "seg_n.ts".
namespace hls {

// What one local file is made of: a whole resource, or a byte range of it.
struct Resource
{
    QString url;
    std::optional<ByteRange> range;

    bool operator==(const Resource &other) const
    {
        return url == other.url && range.has_value() == other.range.has_value() &&
               (!range || (range->offset == other.range->offset && range->length == other.range->length));
    }
};

// A tag's attribute list: the NAME=VALUE pairs after its colon, quoted values
// without their quotes (they may hold commas). An unterminated quote ends the
// list: nothing after it is trusted. The video layer reads renditions with it too.
using Attributes = QList<std::pair<QString, QString>>;
Attributes attributeList(const QString &line);
std::optional<QString> attribute(const Attributes &attributes, const QString &name);

// A key ("key_k") or initialisation ("init_m") file and what it is fetched from.
struct SpecialFile
{
    QString name;
    Resource source;

    bool operator==(const SpecialFile &other) const { return name == other.name && source == other.source; }
};
using SpecialFiles = QList<SpecialFile>; // in playlist order

// The readers of media playlists ignore what stands before "#EXTM3U".

// Everything before the last "/", or the address itself without one.
QString baseUrl(const QString &address);

// Absolute references stay; "//host/x" takes the base's scheme; "/x" takes scheme,
// host and a non-default port from the base; anything else is appended to the base
// after a "/".
QString resolveUrl(const QString &base, const QString &reference);

// True when the text is an HLS playlist: its first non-blank line is "#EXTM3U", or
// comment lines ("#" not followed by "EXT") stand before it.
bool isPlaylistText(const QString &text);

// The chosen variant of a master playlist: its address, its "#EXT-X-STREAM-INF" line
// and the audio and subtitle groups that line names ("" for none).
struct Variant
{
    QString url;
    QString streamInf;
    QString audioGroup;
    QString subtitleGroup;
};

// The highest-bandwidth variant of a master playlist (the first among equals), or
// the master address itself (with no tag line) when no variant line qualifies.
Variant chooseVariant(const QString &masterText, const QString &masterUrl);
QString pickBestVariant(const QString &masterText, const QString &masterUrl);

// An audio rendition with a playlist of its own.
struct AudioRendition
{
    QString url;
    QString mediaTag; // its "#EXT-X-MEDIA" line
};

// The audio rendition of `group`: the one marked DEFAULT=YES, else the first of the
// group; none when there is no such rendition or it has no URI (the audio is then
// muxed into the variant).
std::optional<AudioRendition> audioRendition(const QString &masterText, const QString &masterUrl,
                                              const QString &group);

// A rendition of the chosen variant with a playlist of its own.
struct Rendition
{
    enum class Kind { Audio, Subtitles };
    Kind kind = Kind::Audio;
    QString url;
    QString mediaTag; // its "#EXT-X-MEDIA" line
};

// Every rendition of the variant's audio group (the one audioRendition() picks
// first, then the others in playlist order) and of its subtitle group (in playlist
// order) that has a URI.
QList<Rendition> variantRenditions(const QString &masterText, const QString &masterUrl, const Variant &variant);

// A downloaded rendition and its local playlist.
struct LocalRendition
{
    Rendition rendition;
    QString playlist;
};

// The local master of a download with separate renditions: one variant (the chosen
// one's bandwidth, codecs, resolution and frame rate) at `videoPlaylist`, with its
// audio renditions (name, language and channels; the first is the default) and its
// subtitle renditions (name and language; default as the source says).
QString createLocalMaster(const Variant &variant, const QList<LocalRendition> &renditions,
                          const QString &videoPlaylist);
// The same with one audio rendition.
QString createLocalMaster(const Variant &variant, const AudioRendition &audio, const QString &videoPlaylist,
                           const QString &audioPlaylist);

// The media segments, in order. Every address line is a segment, with or without its
// own "#EXTINF". An "#EXT-X-BYTERANGE" before the line makes it that range of the
// address; without an offset the range continues where the previous range of the same
// address ended. PlaylistError for a malformed byte range.
QList<Resource> parseSegments(const QString &text, const QString &base);

// True when the playlist names low-latency parts ("#EXT-X-PART").
bool hasParts(const QString &text);

// Key ("key_k") and initialisation ("init_m") files named by URI attributes; an
// initialisation section with a BYTERANGE attribute is that range of its address.
SpecialFiles parseSpecialFiles(const QString &text, const QString &base);

// The local playlist: "#EXTM3U" first (comment lines before it dropped); URIs of keys
// and init sections and the segment lines replaced by the local file names; byte
// ranges left out (each local file holds exactly its part, and a fetched init
// section's line is just its local URI); a segment without its own
// "#EXTINF" given one of the target duration; low-latency part and preload lines left
// out (they name files that are not downloaded); empty lines dropped; no line break
// after the last line.
// Segments are named "seg_<n>.<segmentExtension>" ("vtt" for WebVTT subtitles:
// FFmpeg reads a local subtitle segment only under the extension of its format).
QString createLocalM3u8(const QString &text, const SpecialFiles &files,
                        const QString &segmentExtension = QStringLiteral("ts"));

// The text between the quote after URI=" and the next quote (at least one character).
std::optional<QString> uriAttribute(const QString &line);

} // namespace hls
