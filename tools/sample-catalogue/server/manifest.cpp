/*
 * Builds the default manifest as JSON text and merges a patch into an existing one.
 * defaultManifest writes fixed values and puts the given origin before each download, image and
 * video address. patchedManifest parses both texts and lets writeMerged emit a new document, which
 * leaves the inputs unchanged; the nested records go through the same function a second time, one
 * level down. Both return plain text, and nothing is kept between calls.
 */
#include "manifest.h"

#include "installer.h"

#include "core/json.h"

#include <string_view>

namespace sample {

std::string defaultManifest(const std::string &origin)
{
    JsonWriter w;
    w.beginObject();
    w.key("version").value("1.2.0");
    w.key("version_code").value(1);
    w.key("download_url").value(origin + "/downloads/tavelo-setup-1.2.0.sh");
    // Computed from the same script that serveStatic returns for the download_url above, so the
    // two cannot drift apart.
    w.key("sha256").value(sampleInstallerSha256());
    // "\\n" is an escaped line break, as the real server sends it.
    w.key("message").value("**Tavelo 1.2.0**\\n[lg]Xem phim ngoại tuyến[/lg]\\n"
                           "Tải cả bộ phim về máy, xem tiếp ở tập đang dở và lưu danh sách xem sau.\\n"
                           "[sm]Bản cập nhật này cũng sửa nhiều lỗi nhỏ của trình phát.[/sm]");
    w.key("app_description").value("Tavelo là ứng dụng xem phim Vietsub, thuyết minh và phim ngắn dọc trên máy tính, "
                                   "với lịch chiếu, bảng xếp hạng và tải phim để xem khi không có mạng.");
    w.key("announcement").beginObject();
    w.key("enabled").value(true);
    w.key("title").value("Chào mừng bạn đến với Tavelo");
    w.key("message").value("Kho phim mẫu đã sẵn sàng. **Chúc bạn xem phim vui vẻ!**\\n"
                           "[sm]Đây là máy chủ mẫu chạy trên máy của bạn.[/sm]");
    w.endObject();
    w.key("ads").beginObject();
    w.key("enabled").value(true);
    w.key("poster_ads").beginArray();
    const struct { const char *id; int weight; } posters[] = {{"poster-1", 3}, {"poster-2", 1}, {"poster-3", 0}};
    for (const auto &poster : posters) {
        w.beginObject().key("id").value(poster.id)
            .key("image_url").value(origin + "/images/ads/" + poster.id + ".jpg")
            .key("weight").value(poster.weight).endObject();
    }
    w.endArray();
    w.key("video_ads").beginArray();
    w.beginObject().key("id").value("preroll-mp4").key("video_url").value(origin + "/media/ads/preroll.mp4")
        .key("skip_after_seconds").value(5).key("duration_seconds").value(15).endObject();
    w.beginObject().key("id").value("preroll-hls").key("video_url").value(origin + "/media/ads/hls/index.m3u8")
        .key("skip_after_seconds").value(0).key("duration_seconds").value(0).endObject();
    w.endArray();
    w.key("short_video_ads").beginArray();
    w.beginObject().key("id").value("short-mp4").key("video_url").value(origin + "/media/ads/short.mp4")
        .key("skip_after_seconds").value(3).key("duration_seconds").value(10).endObject();
    w.endArray();
    w.key("poster_interval").value(3);
    w.key("poster_interval_seconds").value(60);
    w.key("preroll_chance").value(50);
    w.key("short_ad_chance").value(30);
    w.endObject();
    w.endObject();
    return w.take().toStdString();
}

namespace {

// Names the members that writeMerged merges one by one; a patch replaces other top-level members
// whole.
bool isNested(std::string_view key)
{
    return key == "ads" || key == "announcement";
}

// Writes `base` with members of `patch` replacing those of the same key; nested one level for
// the two record members.
void writeMerged(JsonWriter &w, const JsonValue &base, const JsonValue &patch, bool topLevel)
{
    w.beginObject();
    const auto baseMembers = base.members();
    const auto patchMembers = patch.members();
    // The pointer refers into `patchMembers`, so it is valid only while this call runs. If the
    // patch lists a key twice, the first one wins.
    auto findPatch = [&](std::string_view key) -> const JsonValue * {
        for (const auto &[name, value] : patchMembers)
            if (name == key)
                return &value;
        return nullptr;
    };
    for (const auto &[key, value] : baseMembers) {
        w.key(key);
        const JsonValue *replacement = findPatch(key);
        // Merging needs objects on both sides: a patch {"ads":{"preroll_chance":10}} changes that
        // one number and keeps the rest of "ads", while "ads":null replaces the record. One level
        // down `topLevel` is false, so an array such as "poster_ads" is swapped whole.
        if (!replacement)
            w.raw(value.toJson());
        else if (topLevel && isNested(key) && value.isObject() && replacement->isObject())
            writeMerged(w, value, *replacement, false);
        else
            w.raw(replacement->toJson());
    }
    // Keys the base lacks are appended after its own, in patch order, at the nested level too.
    // Known keys were written above, and writing them again would repeat them.
    for (const auto &[key, value] : patchMembers) {
        bool known = false;
        for (const auto &member : baseMembers)
            known = known || member.first == key;
        if (!known)
            w.key(key).raw(value.toJson());
    }
    w.endObject();
}

} // namespace

std::optional<std::string> patchedManifest(const std::string &manifest, const std::string &patch)
{
    // Parse errors in either text and wrong root types both end as nullopt, so the caller sees one
    // kind of failure.
    try {
        const JsonDocument base = JsonDocument::parse(QByteArrayView(manifest.data(), qsizetype(manifest.size())));
        const JsonDocument changes = JsonDocument::parse(QByteArrayView(patch.data(), qsizetype(patch.size())));
        if (!base.root().isObject() || !changes.root().isObject())
            return std::nullopt;
        JsonWriter w;
        writeMerged(w, base.root(), changes.root(), true);
        return w.take().toStdString();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace sample
