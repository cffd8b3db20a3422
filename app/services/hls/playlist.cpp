#include "services/hls/playlist.h"

#include <QRegularExpression>
#include <QUrl>

namespace hls {

namespace {

const QString kExtInf = QStringLiteral("#EXTINF");
const QString kKeyTag = QStringLiteral("#EXT-X-KEY");
const QString kMapTag = QStringLiteral("#EXT-X-MAP");
const QString kStreamInf = QStringLiteral("#EXT-X-STREAM-INF");

QStringList trimmedLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.trimmed();
    return lines;
}

bool isUriLine(const QString &line)
{
    return !line.isEmpty() && !line.startsWith(QLatin1Char('#'));
}

int defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("http"))
        return 80;
    if (scheme == QLatin1String("https"))
        return 443;
    return -1;
}

} // namespace

std::optional<QString> uriAttribute(const QString &line)
{
    static const QRegularExpression uri(QStringLiteral("URI=\"([^\"]+)\""));
    const auto match = uri.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

QString _baseUrl(const QString &address)
{
    const qsizetype slash = address.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? address : address.left(slash);
}

QString _resolveUrl(const QString &base, const QString &reference)
{
    if (reference.startsWith(QLatin1String("http://")) || reference.startsWith(QLatin1String("https://")))
        return reference;
    if (reference.startsWith(QLatin1Char('/'))) {
        const QUrl url(base);
        QString host = url.host(QUrl::FullyEncoded);
        if (host.contains(QLatin1Char(':')))
            host = QLatin1Char('[') + host + QLatin1Char(']');
        QString origin = url.scheme() + QStringLiteral("://") + host;
        const int port = url.port();
        if (port >= 0 && port != defaultPort(url.scheme()))
            origin += QLatin1Char(':') + QString::number(port);
        return origin + reference;
    }
    return base + QLatin1Char('/') + reference;
}

QString _pickBestVariant(const QString &masterText, const QString &masterUrl)
{
    static const QRegularExpression bandwidthPattern(QStringLiteral("BANDWIDTH=(\\d+)"));
    const QString base = _baseUrl(masterUrl);
    const QStringList lines = trimmedLines(masterText);
    QString best;
    qint64 bestBandwidth = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(kStreamInf))
            continue;
        // The first BANDWIDTH= counts, even the tail of AVERAGE-BANDWIDTH=.
        const auto match = bandwidthPattern.match(lines[i]);
        bool ok = false;
        qint64 bandwidth = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
        if (!ok)
            bandwidth = 0;
        const QString candidate = i + 1 < lines.size() ? lines[i + 1] : QString();
        if (isUriLine(candidate) && bandwidth > bestBandwidth) {
            best = candidate;
            bestBandwidth = bandwidth;
        }
    }
    return best.isEmpty() ? masterUrl : _resolveUrl(base, best);
}

QStringList _parseSegments(const QString &text, const QString &base)
{
    const QStringList lines = trimmedLines(text);
    QStringList segments;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(kExtInf))
            continue;
        for (qsizetype j = i + 1; j < lines.size(); ++j) {
            if (lines[j].isEmpty())
                continue;
            if (isUriLine(lines[j]))
                segments.append(_resolveUrl(base, lines[j]));
            break;
        }
    }
    return segments;
}

SpecialFiles _parseSpecialFiles(const QString &text, const QString &base)
{
    SpecialFiles files;
    int keys = 0;
    int inits = 0;
    for (const QString &line : trimmedLines(text)) {
        const bool key = line.startsWith(kKeyTag);
        if (!key && !line.startsWith(kMapTag))
            continue;
        const auto uri = uriAttribute(line);
        if (!uri)
            continue;
        const QString name = key ? QStringLiteral("key_%1").arg(keys++) : QStringLiteral("init_%1").arg(inits++);
        files.append({name, _resolveUrl(base, *uri)});
    }
    return files;
}

QString _createLocalM3u8(const QString &text, const SpecialFiles &files)
{
    auto hasFile = [&files](const QString &name) {
        for (const auto &entry : files)
            if (entry.first == name)
                return true;
        return false;
    };
    // Points a key or map line at its local file when one was fetched for it.
    auto rewriteUri = [&hasFile](QString line, const QString &prefix, int &counter) {
        const auto uri = uriAttribute(line);
        const QString name = prefix + QString::number(counter);
        if (uri && hasFile(name)) {
            line.replace(line.indexOf(*uri), uri->size(), name);
            ++counter;
        }
        return line;
    };

    QStringList out;
    bool expectSegment = false;
    int keys = 0;
    int inits = 0;
    int segments = 0;
    for (const QString &line : trimmedLines(text)) {
        if (line.startsWith(kKeyTag)) {
            out.append(rewriteUri(line, QStringLiteral("key_"), keys));
            expectSegment = false;
        } else if (line.startsWith(kMapTag)) {
            out.append(rewriteUri(line, QStringLiteral("init_"), inits));
            expectSegment = false;
        } else if (line.startsWith(kExtInf)) {
            out.append(line);
            expectSegment = true;
        } else if (expectSegment && isUriLine(line)) {
            out.append(QStringLiteral("seg_%1.ts").arg(segments++));
            expectSegment = false;
        } else {
            if (!line.isEmpty())
                out.append(line);
            if (line.startsWith(QLatin1Char('#')))
                expectSegment = false;
        }
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace hls
