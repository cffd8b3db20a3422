/*
 * Serves media, images, the installer download, embed pages and generated playlists, all as
 * replies held in memory. serveStatic tests the path against prefixes in a fixed order and hands
 * the rest of it to fileReply, benchRoute or a body built in place; no match gives nullopt, which
 * leaves the path to the caller. Playlists under the "/media-..." routes are read from disk and
 * then passed through rewritePlaylist, which changes how their addresses are written. The
 * `rangeable` flag is an output beside the reply, true for bodies taken unchanged from a file or
 * the installer.
 */
#include "media_routes.h"

#include "installer.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace sample {

namespace {

// Bounds both the segment count and the segment index, since parseCount reads both.
constexpr int kMaxBenchSegments = 20000;

bool endsWith(const std::string &text, const std::string &suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool startsWith(const std::string &text, const std::string &prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// A relative path that cannot leave its folder.
bool safeRelativePath(const std::string &path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    // "hls/../x" and "hls//x" fail here, while "a..b" passes because whole segments are compared.
    std::istringstream stream(path);
    std::string segment;
    while (std::getline(stream, segment, '/'))
        if (segment.empty() || segment == "." || segment == "..")
            return false;
    return true;
}

std::optional<std::string> readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return std::move(out).str();
}

Reply notFound(const std::string &what)
{
    return errorReply(404, "Không tìm thấy tệp: " + what);
}

Reply fileReply(const std::string &folder, const std::string &relative, bool &rangeable)
{
    // An empty folder name means nothing to serve; without the test the path would begin at the
    // file system root. `rangeable` is touched only on success, so an error keeps the caller's
    // value.
    if (folder.empty() || !safeRelativePath(relative))
        return notFound(relative);
    auto content = readFile(folder + "/" + relative);
    if (!content)
        return notFound(relative);
    Reply reply;
    reply.contentType = mimeType(relative);
    reply.body = std::move(*content);
    rangeable = true;
    return reply;
}

std::string trim(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Segment lines of the generated TS playlist: each "#EXTINF" line and the file that follows.
std::vector<std::pair<std::string, std::string>> tsSegments(const std::string &mediaDir)
{
    std::vector<std::pair<std::string, std::string>> segments;
    const auto text = readFile(mediaDir + "/hls/ts/index.m3u8");
    if (!text)
        return segments;
    std::istringstream stream(*text);
    std::string line, extinf;
    while (std::getline(stream, line)) {
        line = trim(line);
        // An "#EXTINF" line is held until the next line that is neither empty nor a tag, and the
        // exchange below clears it, so a file line without its own "#EXTINF" is skipped.
        if (startsWith(line, "#EXTINF"))
            extinf = line;
        else if (!line.empty() && line[0] != '#' && !extinf.empty())
            segments.emplace_back(std::exchange(extinf, {}), line);
    }
    return segments;
}

std::optional<int> parseCount(const std::string &text)
{
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not part of the number, so the end pointer
    // must reach the end of the text: "12x" and "0" fail, "12" gives 12.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || value < 1 || value > kMaxBenchSegments)
        return std::nullopt;
    return value;
}

// /media/bench/<N>.m3u8 and /media/bench/<N>/seg_<i>.ts
Reply benchRoute(const std::string &rest, const std::string &mediaDir, bool &rangeable)
{
    const auto segments = tsSegments(mediaDir);
    if (segments.empty())
        return notFound("hls/ts/index.m3u8");
    if (endsWith(rest, ".m3u8")) {
        const auto count = parseCount(rest.substr(0, rest.size() - 5));
        if (!count)
            return errorReply(400, "Số đoạn không hợp lệ (1…" + std::to_string(kMaxBenchSegments) + ")");
        std::string text = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:3\n#EXT-X-MEDIA-SEQUENCE:0\n";
        for (int i = 0; i < *count; ++i) {
            // The real segments are reused in a circle. With 3 of them and a count of 5, the
            // sources run 0, 1, 2, 0, 1 and the discontinuity tag comes before seg_3.
            const std::size_t source = std::size_t(i) % segments.size();
            if (i > 0 && source == 0)
                text += "#EXT-X-DISCONTINUITY\n"; // the timestamps start over with the reused segments
            // The address is relative to the playlist, so "5/seg_3.ts" in /media/bench/5.m3u8
            // leads to /media/bench/5/seg_3.ts.
            text += segments[source].first + "\n" + std::to_string(*count) + "/seg_" + std::to_string(i) + ".ts\n";
        }
        text += "#EXT-X-ENDLIST\n";
        Reply reply;
        reply.contentType = mimeType(".m3u8");
        reply.body = std::move(text);
        return reply;
    }
    const auto slash = rest.find('/');
    const std::string file = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    if (!parseCount(rest.substr(0, slash)) || !startsWith(file, "seg_") || !endsWith(file, ".ts"))
        return notFound(rest);
    // Seven is the length of "seg_" and ".ts" together: "seg_12.ts" has nine characters and yields
    // "12".
    const auto index = parseCount(file.substr(4, file.size() - 7));
    // parseCount refuses 0, so the first segment is recognised by its name and gets 0 from
    // value_or.
    if (!index && file != "seg_0.ts")
        return notFound(rest);
    const int i = index.value_or(0);
    return fileReply(mediaDir, "hls/ts/" + segments[std::size_t(i) % segments.size()].second, rangeable);
}

std::string htmlEscape(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

std::string mimeType(const std::string &path)
{
    static const std::pair<const char *, const char *> types[] = {
        {".m3u8", "application/vnd.apple.mpegurl"}, {".ts", "video/mp2t"},   {".m4s", "video/mp4"},
        {".mp4", "video/mp4"},  {".key", "application/octet-stream"},        {".jpg", "image/jpeg"},
        {".png", "image/png"},  {".json", "application/json"},               {".html", "text/html; charset=utf-8"},
        {".sh", "application/octet-stream"}, {".exe", "application/octet-stream"}, {".vtt", "text/vtt; charset=utf-8"},
    };
    for (const auto &[extension, type] : types)
        if (endsWith(path, extension))
            return type;
    return "application/octet-stream";
}

std::string rewritePlaylist(const std::string &text, const std::string &form, const std::string &dir,
                            const std::string &origin)
{
    // `dir` must start with "/media" and have no slash at its end. For form "root" and dir
    // "/media/hls", a nested "ts/index.m3u8" becomes "/media-root/hls/ts/index.m3u8", and "a.ts"
    // becomes "/media/hls/a.ts".
    const std::string routeDir = "/media-" + form + dir.substr(std::string("/media").size());
    int counter = 0;
    auto rewrite = [&](const std::string &uri) -> std::string {
        if (startsWith(uri, "http://") || startsWith(uri, "https://") || startsWith(uri, "/"))
            return uri;
        // Nested playlists keep the route's form; media files are served from /media.
        const std::string target = (endsWith(uri, ".m3u8") ? routeDir : dir) + "/" + uri;
        std::string mode = form;
        if (form == "mixed") {
            static const char *const cycle[] = {"rel", "root", "abs"};
            // Only addresses that get this far move the counter, so ones that were absolute from
            // the start do not disturb the rotation rel, root, abs.
            mode = cycle[counter % 3];
        }
        ++counter;
        if (mode == "root")
            return target;
        if (mode == "abs")
            return origin + target;
        if (mode == "scheme") {
            const auto colon = origin.find("://");
            return (colon == std::string::npos ? origin : origin.substr(colon + 1)) + target;
        }
        return uri;
    };

    std::istringstream stream(text);
    std::string line, out;
    while (std::getline(stream, line)) {
        const std::string trimmed = trim(line);
        if (!trimmed.empty() && trimmed[0] != '#') {
            out += rewrite(trimmed);
        } else if (startsWith(trimmed, "#EXT-X-KEY") || startsWith(trimmed, "#EXT-X-MAP") ||
                   startsWith(trimmed, "#EXT-X-MEDIA:")) {
            // Five is the length of the text URI=" with its opening quote. A tag with no URI, or
            // with no closing quote, is copied without a rewrite; otherwise just the text between
            // the quotes changes.
            const auto at = trimmed.find("URI=\"");
            const auto end = at == std::string::npos ? at : trimmed.find('"', at + 5);
            if (end == std::string::npos)
                out += trimmed;
            else
                out += trimmed.substr(0, at + 5) + rewrite(trimmed.substr(at + 5, end - at - 5)) + trimmed.substr(end);
        } else {
            out += trimmed;
        }
        out += '\n';
    }
    return out;
}

std::optional<Reply> serveStatic(const RequestContext &request, const StaticFolders &folders, bool &rangeable)
{
    const std::string &path = request.path;
    rangeable = false;
    // Must precede the "/media/" test, which would match these paths too and look for a file in a
    // "bench" folder.
    if (startsWith(path, "/media/bench/"))
        return benchRoute(path.substr(13), folders.media, rangeable);
    for (const char *form : {"root", "abs", "mixed", "scheme"}) {
        const std::string prefix = std::string("/media-") + form + "/";
        if (!startsWith(path, prefix))
            continue;
        const std::string relative = path.substr(prefix.size());
        Reply reply = fileReply(folders.media, relative, rangeable);
        if (reply.status == 200 && endsWith(relative, ".m3u8")) {
            // For "hls/ts/index.m3u8" this gives "/media/hls/ts", the form without a final slash
            // that rewritePlaylist needs; a playlist at the top keeps "/media".
            const auto slash = relative.rfind('/');
            std::string dir = "/media";
            if (slash != std::string::npos)
                dir.append("/").append(relative, 0, slash);
            reply.body = rewritePlaylist(reply.body, form, dir, request.origin);
            // The body no longer matches the file, so the flag set by fileReply is taken back.
            rangeable = false;
        }
        return reply;
    }
    if (startsWith(path, "/media/"))
        return fileReply(folders.media, path.substr(7), rangeable);
    if (startsWith(path, "/images/"))
        return fileReply(folders.images, path.substr(8), rangeable);
    if (path == "/downloads/tavelo-setup-1.2.0.sh" || path == "/downloads/tavelo-setup-1.2.0.exe") {
        Reply reply;
        reply.contentType = "application/octet-stream";
        reply.body = sampleInstaller();
        rangeable = true;
        return reply;
    }
    if (startsWith(path, "/embed/")) {
        Reply reply;
        reply.contentType = "text/html; charset=utf-8";
        // The rest of the path comes from the request, so it is escaped before it becomes part of
        // the page.
        reply.body = "<!doctype html><html lang=\"vi\"><meta charset=\"utf-8\"><title>Trình phát nhúng</title>"
                     "<body style=\"background:#000;color:#ccc;font-family:sans-serif\">"
                     "<p>Trình phát nhúng mẫu: " + htmlEscape(path.substr(7)) + "</p></body></html>";
        return reply;
    }
    return std::nullopt;
}

} // namespace sample
