/*
 * Turns the text of HLS playlists into lists of what to fetch, and writes playlists that point at
 * the local copies. For a master playlist, chooseVariant() picks a stream, variantRenditions()
 * finds the audio and subtitles that belong to it, and createLocalMaster() writes a new master for
 * them. For a media playlist, parseSegments() and parseSpecialFiles() list the files, and
 * createLocalM3u8() walks the same lines again to put local names in. No state is shared between
 * these calls: the names agree only because both passes count the same lines in the same order. An
 * invalid byte range is thrown as PlaylistError.
 */
#include "services/hls/playlist.h"

#include "services/hls/download_error.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace hls {

namespace {

const QString kExtM3u = QStringLiteral("#EXTM3U");
const QString kExtInf = QStringLiteral("#EXTINF");
const QString kKeyTag = QStringLiteral("#EXT-X-KEY");
const QString kMapTag = QStringLiteral("#EXT-X-MAP");
const QString kByteRangeTag = QStringLiteral("#EXT-X-BYTERANGE:");
const QString kStreamInf = QStringLiteral("#EXT-X-STREAM-INF");
const QString kMediaTag = QStringLiteral("#EXT-X-MEDIA:");
const QString kPartTag = QStringLiteral("#EXT-X-PART:");
const QString kPreloadHintTag = QStringLiteral("#EXT-X-PRELOAD-HINT");
const QString kTargetDurationTag = QStringLiteral("#EXT-X-TARGETDURATION:");

// Trimming also removes the CR of CRLF line ends. Blank lines stay in the list, so an index plus
// one is really the next line of the text.
QStringList trimmedLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.trimmed();
    return lines;
}

// The trimmed lines of a media playlist from its "#EXTM3U" on (all of them without
// one): what stands before the header (comment lines) names no file.
QStringList playlistLines(const QString &text)
{
    QStringList lines = trimmedLines(text);
    const auto header = std::find_if(lines.cbegin(), lines.cend(),
                                     [](const QString &line) { return line.startsWith(kExtM3u); });
    if (header != lines.cend())
        lines.remove(0, header - lines.cbegin());
    return lines;
}

// Returns the match and not just the text, because createLocalM3u8() needs the position of the
// value to replace it. An empty URI="" does not match.
QRegularExpressionMatch uriMatch(const QString &line)
{
    static const QRegularExpression uri(QStringLiteral("URI=\"([^\"]+)\""));
    return uri.match(line);
}

bool isUriLine(const QString &line)
{
    return !line.isEmpty() && !line.startsWith(QLatin1Char('#'));
}

// Tags begin with "#EXT"; other lines that begin with '#' are remarks.
bool isComment(const QString &line)
{
    return line.startsWith(QLatin1Char('#')) && !line.startsWith(QLatin1String("#EXT"));
}

int defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("http"))
        return 80;
    if (scheme == QLatin1String("https"))
        return 443;
    // Equal to no real port, so with another scheme an explicit port is kept in the address.
    return -1;
}

} // namespace

// Splits what follows the first colon into names and values, in order and with duplicates. Commas
// inside quotes do not split: TYPE=AUDIO,NAME="a,b" gives TYPE with AUDIO and NAME with a,b. The
// quotes are removed, so a caller that writes a value out again must add them. Malformed text ends
// the list early and keeps what was read before it.
Attributes attributeList(const QString &line)
{
    Attributes attributes;
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return attributes;
    qsizetype i = colon + 1;
    while (i < line.size()) {
        const qsizetype equals = line.indexOf(QLatin1Char('='), i);
        if (equals < 0)
            break;
        const QString name = line.mid(i, equals - i).trimmed();
        QString value;
        i = equals + 1;
        if (i < line.size() && line[i] == QLatin1Char('"')) {
            const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
            // Without a closing quote the end of the value is unknown, so this attribute and the
            // rest of the line are dropped.
            if (close < 0)
                break;
            value = line.mid(i + 1, close - i - 1);
            i = close + 1;
            // Goes on after the next comma; whatever stands between the closing quote and that
            // comma is skipped.
            const qsizetype comma = line.indexOf(QLatin1Char(','), i);
            i = comma < 0 ? line.size() : comma + 1;
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), i);
            const qsizetype end = comma < 0 ? line.size() : comma;
            value = line.mid(i, end - i).trimmed();
            // Without a comma this is one past the line's size, which ends the loop.
            i = end + 1;
        }
        attributes.append({name, value});
    }
    return attributes;
}

// The first of several equal names counts, and case matters. A missing attribute gives nullopt,
// which differs from one that is present but empty.
std::optional<QString> attribute(const Attributes &attributes, const QString &name)
{
    for (const auto &[key, value] : attributes)
        if (key == name)
            return value;
    return std::nullopt;
}

namespace {

// "<length>[@<offset>]"; without an offset, `continuation` (none: the text is invalid).
std::optional<ByteRange> parseByteRange(const QString &text, std::optional<qint64> continuation)
{
    // At most 18 digits fit a qint64, and so does the sum of offset and length, so the additions
    // made with a range cannot overflow.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,18})(?:@(\\d{1,18}))?$"));
    const auto match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 length = match.captured(1).toLongLong();
    // "500@1000" gives offset 1000 and length 500; a bare "500" starts at `continuation`.
    const std::optional<qint64> offset =
        match.hasCaptured(2) ? std::optional<qint64>(match.captured(2).toLongLong()) : continuation;
    if (length < 1 || !offset)
        return std::nullopt;
    return ByteRange{*offset, length};
}

PlaylistError badByteRange(const QString &line)
{
    return PlaylistError(QStringLiteral("invalid byte range in the playlist: %1").arg(line));
}

// A value that can stand unquoted in an attribute list of the local master.
bool isPlainValue(const QString &value)
{
    // An empty value does not match either, so createLocalMaster() leaves out attributes that the
    // source lacks.
    static const QRegularExpression plain(QStringLiteral("^[0-9A-Za-z.\\-]+$"));
    return plain.match(value).hasMatch();
}

// A quoted value of the local master (the source's value cannot hold a quote).
bool isQuotableValue(const QString &value)
{
    return !value.isEmpty() && !value.contains(QLatin1Char('"'));
}

} // namespace

std::optional<QString> uriAttribute(const QString &line)
{
    const auto match = uriMatch(line);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

// Cuts the last slash and what follows: "/a/b/list.m3u8" becomes "/a/b". resolveUrl() adds the
// slash back for relative references.
QString baseUrl(const QString &address)
{
    const qsizetype slash = address.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? address : address.left(slash);
}

QString resolveUrl(const QString &base, const QString &reference)
{
    if (reference.startsWith(QLatin1String("http://")) || reference.startsWith(QLatin1String("https://")))
        return reference;
    // Must be tested before the single slash below, which would also match and put a second host
    // behind the first. Only the scheme is taken from `base`.
    if (reference.startsWith(QLatin1String("//")))
        return QUrl(base).scheme() + QLatin1Char(':') + reference;
    if (reference.startsWith(QLatin1Char('/'))) {
        const QUrl url(base);
        QString host = url.host(QUrl::FullyEncoded);
        // QUrl returns an IPv6 host without its brackets; without them its colons could not be
        // told from the one before a port.
        if (host.contains(QLatin1Char(':')))
            host = QLatin1Char('[') + host + QLatin1Char(']');
        QString origin = url.scheme() + QStringLiteral("://") + host;
        const int port = url.port();
        // port() is -1 when the address names none. A port that is the scheme's default is left
        // out.
        if (port >= 0 && port != defaultPort(url.scheme()))
            origin += QLatin1Char(':') + QString::number(port);
        return origin + reference;
    }
    return base + QLatin1Char('/') + reference;
}

// The first line that is neither blank nor a remark decides, so an HTML page that mentions the tag
// further down is not taken for a playlist.
bool isPlaylistText(const QString &text)
{
    for (const QString &line : trimmedLines(text)) {
        if (line.isEmpty() || isComment(line))
            continue;
        return line.startsWith(kExtM3u);
    }
    return false;
}

Variant chooseVariant(const QString &masterText, const QString &masterUrl)
{
    static const QRegularExpression bandwidthPattern(QStringLiteral("BANDWIDTH=(\\d+)"));
    const QString base = baseUrl(masterUrl);
    const QStringList lines = trimmedLines(masterText);
    qsizetype best = -1; // index of the chosen tag line
    qint64 bestBandwidth = -1;
    // Stops one short of the end, so `lines[i + 1]`, where the stream's address must stand,
    // exists.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].startsWith(kStreamInf))
            continue;
        // The first BANDWIDTH= counts, even the tail of AVERAGE-BANDWIDTH=.
        const auto match = bandwidthPattern.match(lines[i]);
        bool ok = false;
        qint64 bandwidth = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
        // A missing number, or one too large for qint64, counts as 0; such a stream can still be
        // chosen when nothing better is there.
        if (!ok)
            bandwidth = 0;
        // Strictly greater keeps the first of equal streams: with 800, 2000 and 2000 the second
        // one wins. The start value of -1 lets a stream with bandwidth 0 be taken. A tag not
        // directly followed by an address is passed over.
        if (isUriLine(lines[i + 1]) && bandwidth > bestBandwidth) {
            best = i;
            bestBandwidth = bandwidth;
        }
    }
    // No usable stream tag: the given address itself is returned, with an empty tag and empty
    // groups.
    if (best < 0)
        return Variant{masterUrl, {}, {}};
    const Attributes stream = attributeList(lines[best]);
    return Variant{resolveUrl(base, lines[best + 1]), lines[best],
                   attribute(stream, QStringLiteral("AUDIO")).value_or(QString()),
                   attribute(stream, QStringLiteral("SUBTITLES")).value_or(QString())};
}

QString pickBestVariant(const QString &masterText, const QString &masterUrl)
{
    return chooseVariant(masterText, masterUrl).url;
}

// Picks the audio line of a group: the first with DEFAULT=YES, wherever it stands, else the first
// of the group. The address is looked at only after the choice, so a chosen line without one gives
// nullopt even if others in the group have one.
std::optional<AudioRendition> audioRendition(const QString &masterText, const QString &masterUrl,
                                              const QString &group)
{
    if (group.isEmpty())
        return std::nullopt;
    std::optional<QString> chosen;
    for (const QString &line : trimmedLines(masterText)) {
        if (!line.startsWith(kMediaTag))
            continue;
        const Attributes attributes = attributeList(line);
        // Comparing an optional with a string is false for a missing attribute, so incomplete
        // lines are skipped here too.
        if (attribute(attributes, QStringLiteral("TYPE")) != QLatin1String("AUDIO") ||
            attribute(attributes, QStringLiteral("GROUP-ID")) != group)
            continue;
        if (attribute(attributes, QStringLiteral("DEFAULT")) == QLatin1String("YES")) {
            chosen = line;
            break;
        }
        if (!chosen)
            chosen = line;
    }
    if (!chosen)
        return std::nullopt;
    const auto uri = attribute(attributeList(*chosen), QStringLiteral("URI"));
    if (!uri || uri->isEmpty())
        return std::nullopt;
    return AudioRendition{resolveUrl(baseUrl(masterUrl), *uri), *chosen};
}

// Lists the chosen audio first, then the others in the order of the text. The order matters:
// createLocalMaster() makes the first audio entry the default.
QList<Rendition> variantRenditions(const QString &masterText, const QString &masterUrl, const Variant &variant)
{
    QList<Rendition> renditions;
    const std::optional<AudioRendition> first = audioRendition(masterText, masterUrl, variant.audioGroup);
    if (first)
        renditions.append(Rendition{Rendition::Kind::Audio, first->url, first->mediaTag});
    const QString base = baseUrl(masterUrl);
    for (const QString &line : trimmedLines(masterText)) {
        // The chosen line is already in the list; comparing whole lines also leaves out exact
        // repeats of it.
        if (!line.startsWith(kMediaTag) || (first && line == first->mediaTag))
            continue;
        const Attributes attributes = attributeList(line);
        const QString type = attribute(attributes, QStringLiteral("TYPE")).value_or(QString());
        const QString group = attribute(attributes, QStringLiteral("GROUP-ID")).value_or(QString());
        const QString uri = attribute(attributes, QStringLiteral("URI")).value_or(QString());
        if (uri.isEmpty())
            continue;
        // Further audio only beside a first one: a group whose default is muxed stays as it is.
        if (type == QLatin1String("AUDIO") && first && group == variant.audioGroup)
            renditions.append(Rendition{Rendition::Kind::Audio, resolveUrl(base, uri), line});
        else if (type == QLatin1String("SUBTITLES") && !variant.subtitleGroup.isEmpty() && group == variant.subtitleGroup)
            renditions.append(Rendition{Rendition::Kind::Subtitles, resolveUrl(base, uri), line});
    }
    return renditions;
}

// Writes a master with a single stream. The lines are built anew from selected attributes instead
// of copied, so that no group name or address of the source gets into the local file.
QString createLocalMaster(const Variant &variant, const QList<LocalRendition> &renditions,
                          const QString &videoPlaylist)
{
    const QString audioGroup = QStringLiteral("audio");
    const QString subtitleGroup = QStringLiteral("subs");
    QStringList lines{kExtM3u};
    int audios = 0;
    bool subtitles = false;
    for (const LocalRendition &local : renditions) {
        const Attributes media = attributeList(local.rendition.mediaTag);
        const bool audio = local.rendition.kind == Rendition::Kind::Audio;
        const QString group = audio ? audioGroup : subtitleGroup;
        QString line = QStringLiteral("#EXT-X-MEDIA:TYPE=%1,GROUP-ID=\"%2\"")
                           .arg(audio ? QStringLiteral("AUDIO") : QStringLiteral("SUBTITLES"), group);
        const QString name = attribute(media, QStringLiteral("NAME")).value_or(QString());
        // `lines` grows by one with each rendition, so fallback names cannot collide: the first
        // audio is "audio", and an audio line in second place is "audio_2".
        const QString fallbackName = audio && audios == 0 ? group : group + QLatin1Char('_') + QString::number(lines.size());
        line += QStringLiteral(",NAME=\"%1\"").arg(isQuotableValue(name) ? name : fallbackName);
        QStringList keys{QStringLiteral("LANGUAGE")};
        if (audio)
            keys.append(QStringLiteral("CHANNELS"));
        for (const QString &key : keys) {
            const QString value = attribute(media, key).value_or(QString());
            if (isQuotableValue(value))
                line += QStringLiteral(",%1=\"%2\"").arg(key, value);
        }
        // Exactly the first audio is the default, whatever the source said; subtitles keep the
        // source's choice.
        const bool isDefault = audio ? audios == 0
                                     : attribute(media, QStringLiteral("DEFAULT")) == QLatin1String("YES");
        line += QStringLiteral(",DEFAULT=%1,AUTOSELECT=YES,URI=\"%2\"")
                    .arg(isDefault ? QStringLiteral("YES") : QStringLiteral("NO"), local.playlist);
        lines.append(line);
        audios += audio ? 1 : 0;
        subtitles = subtitles || !audio;
    }

    // If the variant has no stream tag, this list is empty and the attributes below are simply
    // left out.
    const Attributes stream = attributeList(variant.streamInf);
    QStringList streamAttributes;
    for (const QString &key : {QStringLiteral("BANDWIDTH"), QStringLiteral("AVERAGE-BANDWIDTH"),
                              QStringLiteral("RESOLUTION"), QStringLiteral("FRAME-RATE")}) {
        const QString value = attribute(stream, key).value_or(QString());
        if (isPlainValue(value))
            streamAttributes.append(key + QLatin1Char('=') + value);
    }
    // Kept apart from the loop above because a codec list may contain commas and so must be
    // quoted.
    const QString codecs = attribute(stream, QStringLiteral("CODECS")).value_or(QString());
    if (isQuotableValue(codecs))
        streamAttributes.append(QStringLiteral("CODECS=\"%1\"").arg(codecs));
    // A group is named only if a line for it was written above, or the stream would refer to a
    // group that does not exist.
    if (audios > 0)
        streamAttributes.append(QStringLiteral("AUDIO=\"%1\"").arg(audioGroup));
    if (subtitles)
        streamAttributes.append(QStringLiteral("SUBTITLES=\"%1\"").arg(subtitleGroup));
    lines.append(kStreamInf + QLatin1Char(':') + streamAttributes.join(QLatin1Char(',')));
    // The address has to follow its stream tag directly, so nothing may be inserted between the
    // two.
    lines.append(videoPlaylist);
    return lines.join(QLatin1Char('\n'));
}

QString createLocalMaster(const Variant &variant, const AudioRendition &audio, const QString &videoPlaylist,
                           const QString &audioPlaylist)
{
    // Wraps the single audio in a list, where as the first audio entry it becomes the default.
    return createLocalMaster(variant, {LocalRendition{Rendition{Rendition::Kind::Audio, audio.url, audio.mediaTag}, audioPlaylist}},
                             videoPlaylist);
}

// Returns the segments in playlist order, repeated addresses included. The position in this list
// is the number that createLocalM3u8() puts in the segment's local name, so entries must not be
// dropped or reordered.
QList<Resource> parseSegments(const QString &text, const QString &base)
{
    QList<Resource> segments;
    QHash<QString, qint64> rangeEnds; // address → the byte after its last range
    std::optional<QString> pendingRange; // the "#EXT-X-BYTERANGE" line for the next address
    for (const QString &line : playlistLines(text)) {
        if (line.startsWith(kByteRangeTag)) {
            pendingRange = line;
        } else if (isUriLine(line)) {
            Resource segment{resolveUrl(base, line), std::nullopt};
            if (pendingRange) {
                // A range without an offset goes on where the last one of the same address ended:
                // after "100@0", a bare "50" covers offset 100 to 149. With no earlier range it
                // starts at 0.
                const auto end = rangeEnds.constFind(segment.url);
                segment.range = parseByteRange(pendingRange->mid(kByteRangeTag.size()),
                                               end == rangeEnds.cend() ? 0 : *end);
                // Going on without the range would fetch the whole file in place of the segment.
                if (!segment.range)
                    throw badByteRange(*pendingRange);
                rangeEnds.insert(segment.url, segment.range->offset + segment.range->length);
                // A range belongs to one segment only; the next one without its own tag is the
                // whole file.
                pendingRange.reset();
            }
            segments.append(std::move(segment));
        }
    }
    return segments;
}

bool hasParts(const QString &text)
{
    const QStringList lines = playlistLines(text);
    return std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) { return line.startsWith(kPartTag); });
}

// Collects the keys and init sections in playlist order, each kind with its own counter from 0. A
// repeated address is listed again under a new name, because createLocalM3u8() also counts line by
// line.
SpecialFiles parseSpecialFiles(const QString &text, const QString &base)
{
    SpecialFiles files;
    int keys = 0;
    int inits = 0;
    for (const QString &line : playlistLines(text)) {
        const bool key = line.startsWith(kKeyTag);
        if (!key && !line.startsWith(kMapTag))
            continue;
        const auto uri = uriAttribute(line);
        // A line without an address, such as a key tag with METHOD=NONE, takes no number here or
        // in createLocalM3u8().
        if (!uri)
            continue;
        Resource source{resolveUrl(base, *uri), std::nullopt};
        if (!key) {
            if (const auto range = attribute(attributeList(line), QStringLiteral("BYTERANGE"))) {
                // There is no earlier range to continue, so a missing offset means the start of
                // the file.
                source.range = parseByteRange(*range, 0);
                if (!source.range)
                    throw badByteRange(line);
            }
        }
        const QString name = key ? QStringLiteral("key_%1").arg(keys++) : QStringLiteral("init_%1").arg(inits++);
        files.append({name, std::move(source)});
    }
    return files;
}

// Rewrites a media playlist line by line for the local files. `files` should come from
// parseSpecialFiles() on the same text, since its names are matched by counting; segment names
// follow the count of parseSegments() in the same way.
QString createLocalM3u8(const QString &text, const SpecialFiles &files, const QString &segmentExtension)
{
    auto hasFile = [&files](const QString &name) {
        return std::any_of(files.cbegin(), files.cend(), [&name](const SpecialFile &file) { return file.name == name; });
    };
    // Points a key or map line at its local file when one was fetched for it: the
    // attribute's value is replaced, wherever else the same text occurs in the line.
    auto rewriteUri = [&hasFile](QString &line, const QString &prefix, int &counter) {
        const auto uri = uriMatch(line);
        const QString name = prefix + QString::number(counter);
        // The counter moves only when a line is rewritten. A line without an address therefore
        // leaves the next number free for the following one, just as in parseSpecialFiles().
        if (!uri.hasMatch() || !hasFile(name))
            return false;
        line.replace(uri.capturedStart(1), uri.capturedLength(1), name);
        ++counter;
        return true;
    };

    // Comment lines before the header would stop a player from reading the playlist.
    const QStringList lines = playlistLines(text);

    // A segment without its own duration gets the longest one the playlist allows.
    QString missingDuration = QStringLiteral("0");
    for (const QString &line : std::as_const(lines)) {
        if (line.startsWith(kTargetDurationTag)) {
            static const QRegularExpression seconds(QStringLiteral("^\\d{1,9}(\\.\\d{1,9})?$"));
            const QString value = line.mid(kTargetDurationTag.size()).trimmed();
            // Only a plain decimal number is taken over, as it is written into the output
            // unchanged; anything else leaves the 0.
            if (seconds.match(value).hasMatch())
                missingDuration = value;
            // The first such tag decides, even if its value was not usable.
            break;
        }
    }

    QStringList out;
    bool hasDuration = false; // an "#EXTINF" since the last segment line
    int keys = 0;
    int inits = 0;
    int segments = 0;
    // Each line is a copy, so it can be rewritten while `lines` stays as it is.
    for (QString line : std::as_const(lines)) {
        // The dropped tags describe pieces of the remote files: a byte range would be applied a
        // second time to the local segment, and parts and preload hints name addresses that have
        // no local file here.
        if (line.isEmpty() || line.startsWith(kByteRangeTag) || line.startsWith(kPartTag) ||
            line.startsWith(kPreloadHintTag))
            continue;
        if (line.startsWith(kKeyTag)) {
            rewriteUri(line, QStringLiteral("key_"), keys);
        } else if (line.startsWith(kMapTag)) {
            // Its only other attribute is the byte range, which the local file already is.
            if (rewriteUri(line, QStringLiteral("init_"), inits))
                line = QStringLiteral("%1:URI=\"init_%2\"").arg(kMapTag).arg(inits - 1);
        } else if (line.startsWith(kExtInf)) {
            hasDuration = true;
        } else if (isUriLine(line)) {
            // A segment needs a duration tag before it. With a target duration of 6, the line
            // "#EXTINF:6," is inserted.
            if (!hasDuration)
                out.append(kExtInf + QLatin1Char(':') + missingDuration + QLatin1Char(','));
            line = QStringLiteral("seg_%1.%2").arg(segments++).arg(segmentExtension);
            // The duration applied to this segment alone; the next one needs its own or gets the
            // substitute.
            hasDuration = false;
        }
        // Other tags, and key or map lines without a matching file, pass through unchanged and in
        // their old place, which keeps each key ahead of the segments it applies to.
        out.append(line);
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace hls
