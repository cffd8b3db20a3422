#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// Reading and rewriting HLS playlists for downloads. The segment list, the key and
// initialisation files and the local playlist are all read with the same line rules,
// so the n-th rewritten segment line is the n-th downloaded "seg_n.ts".
namespace hls {

// Local file name ("key_0", "init_0", ...) → absolute address, in playlist order.
using SpecialFiles = QList<std::pair<QString, QString>>;

// Everything before the last "/", or the address itself without one.
QString _baseUrl(const QString &address);

// Absolute references stay; "/x" takes scheme, host and a non-default port from the
// base; anything else is appended to the base after a "/".
QString _resolveUrl(const QString &base, const QString &reference);

// The highest-bandwidth variant of a master playlist (the first among equals),
// or the master address itself when no variant line qualifies.
QString _pickBestVariant(const QString &masterText, const QString &masterUrl);

// Absolute addresses of the media segments, in order.
QStringList _parseSegments(const QString &text, const QString &base);

// Key ("key_k") and initialisation ("init_m") files named by URI attributes.
SpecialFiles _parseSpecialFiles(const QString &text, const QString &base);

// The local playlist: URIs of keys and init sections and the segment lines replaced
// by the local file names; empty lines dropped; no line break after the last line.
QString _createLocalM3u8(const QString &text, const SpecialFiles &files);

// The text between the quote after URI=" and the next quote (at least one character).
std::optional<QString> uriAttribute(const QString &line);

} // namespace hls
