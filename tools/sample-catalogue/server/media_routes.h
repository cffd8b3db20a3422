#pragma once

// Files the server serves from disk: media (with playlists rewritten per route),
// generated images, the sample installer and embed pages.
//
// Media routes, all over the same generated folder:
//   /media/<file>        playlists exactly as generated (references relative to the playlist)
//   /media-root/<file>   references rewritten root-relative ("/media/hls/ts/seg_000.ts")
//   /media-abs/<file>    references rewritten to absolute addresses on the request's origin
//   /media-mixed/<file>  the three forms in turn, reference by reference
//   /media-scheme/<file> references rewritten scheme-relative ("//127.0.0.1:8080/media/...")
//   /media/bench/<N>.m3u8  a generated playlist of N segments reusing the TS segments

#include "reply.h"

#include <optional>
#include <string>

namespace sample {

// Content type by file extension (.m3u8, .ts, .m4s, .mp4, .key, .jpg, ...).
std::string mimeType(const std::string &path);

// Rewrites every reference of a playlist (segment and variant lines, URI attributes).
// form: "root", "abs", "mixed" or "scheme"; dir: the URL folder of the playlist under /media, e.g. "/media/hls/ts".
std::string rewritePlaylist(const std::string &text, const std::string &form, const std::string &dir,
                            const std::string &origin);

struct StaticFolders {
    std::string media;
    std::string images;
};

// The answer for a file route; none when the path is not one of these routes.
// Sets `rangeable` for whole files whose byte ranges may be served.
std::optional<Reply> serveStatic(const RequestContext &request, const StaticFolders &folders, bool &rangeable);

} // namespace sample
