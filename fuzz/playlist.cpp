// HLS playlists as a download reads them: the first line is the playlist's
// address, the rest its text. Read as a master playlist (the chosen variant,
// its audio rendition and the local master made of them), then as a media
// playlist (segments, keys and initialisation files, or a clear PlaylistError
// for a bad byte range) and rewritten into the local playlist. The local files
// read back with the same rules: the n-th segment line is "seg_n.ts", the key
// and map lines name the local files, and no byte range is left.

#include "fuzz_targets.h"

#include "services/hls/download_error.h"
#include "services/hls/playlist.h"

#include <cstring>

namespace fuzz {

namespace {

void master(const QString &text, const QString &address)
{
    const hls::Variant variant = hls::chooseVariant(text, address);
    require(hls::pickBestVariant(text, address) == variant.url, "both readers pick the same variant");
    const std::optional<hls::AudioRendition> audio = hls::audioRendition(text, address, variant.audioGroup);
    if (!audio)
        return;
    const QString local = hls::createLocalMaster(variant, *audio, QStringLiteral("video.m3u8"),
                                                  QStringLiteral("audio.m3u8"));
    const QString localAddress = QStringLiteral("/d/master.m3u8");
    const hls::Variant localVariant = hls::chooseVariant(local, localAddress);
    require(localVariant.url == QLatin1String("/d/video.m3u8"), "the local master names the local video playlist");
    const std::optional<hls::AudioRendition> localAudio =
        hls::audioRendition(local, localAddress, localVariant.audioGroup);
    require(localAudio && localAudio->url == QLatin1String("/d/audio.m3u8"),
            "the local master names the local audio playlist");
}

void media(const QString &text, const QString &address)
{
    (void)hls::isPlaylistText(text);
    (void)hls::hasParts(text);
    const QString base = hls::baseUrl(address);
    QList<hls::Resource> segments;
    hls::SpecialFiles files;
    try {
        segments = hls::parseSegments(text, base);
        files = hls::parseSpecialFiles(text, base);
    } catch (const PlaylistError &error) {
        require(std::strlen(error.what()) > 0, "a refused playlist says why");
        return;
    }
    const QString local = hls::createLocalM3u8(text, files);

    const QList<hls::Resource> localSegments = hls::parseSegments(local, QString());
    require(localSegments.size() == segments.size(), "the local playlist has one segment line per segment");
    for (qsizetype i = 0; i < localSegments.size(); ++i) {
        require(localSegments[i].url == QStringLiteral("/seg_%1.ts").arg(i), "the n-th local segment is seg_n.ts");
        require(!localSegments[i].range, "a local segment is a whole file");
    }
    const hls::SpecialFiles localFiles = hls::parseSpecialFiles(local, QString());
    require(localFiles.size() == files.size(), "the local playlist names every key and initialisation file");
    for (qsizetype i = 0; i < localFiles.size(); ++i) {
        require(localFiles[i].name == files[i].name, "key and initialisation files keep their order");
        require(localFiles[i].source.url == QLatin1Char('/') + files[i].name,
                "each key and initialisation line points at its local file");
        require(!localFiles[i].source.range, "a local initialisation file is a whole file");
    }
}

} // namespace

void playlist(QByteArrayView input)
{
    const auto [addressLine, body] = firstLine(input);
    const QString address = QString::fromUtf8(addressLine);
    const QString text = QString::fromUtf8(body);
    master(text, address);
    media(text, address);
}

} // namespace fuzz
