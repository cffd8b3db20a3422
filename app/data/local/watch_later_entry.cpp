/*
 * Builds a watch-later item from fields or a JSON object and writes it back under the same keys,
 * so a saved item can be restored unchanged. The time of adding comes from the input when present
 * and otherwise from the clock. The poster address is resolved from the stored thumb on each call.
 */
#include "data/local/watch_later_entry.h"

#include "core/json.h"
#include "data/dto/media_url.h"

// The clock is asked only when addedAt is empty, so restoring an item with a stored time keeps it.
WatchLaterEntry::WatchLaterEntry(Fields f, const Clock &clock)
    : _videoId(f.videoId),
      _videoSlug(std::move(f.videoSlug)),
      _title(std::move(f.title)),
      _thumb(std::move(f.thumb)),
      _addedAt(f.addedAt ? *f.addedAt : clock.nowMs()),
      _landscapeThumb(std::move(f.landscapeThumb))
{
}

WatchLaterEntry WatchLaterEntry::fromJson(const JsonValue &json, const Clock &clock)
{
    if (!json.isObject())
        throw JsonTypeError(std::string("JSON type error: watch-later entry is ") + JsonValue::typeName(json.type()));
    return WatchLaterEntry({
                               .videoId = json.integer("videoId"),
                               .videoSlug = json.text("videoSlug"),
                               .title = json.text("title"),
                               .thumb = json.text("thumb"),
                               .addedAt = json.optInteger("addedAt"),
                               .landscapeThumb = json.text("landscapeThumb"),
                           },
                           clock);
}

void WatchLaterEntry::writeJson(JsonWriter &out) const
{
    // A field added here must also be read in fromJson(), or it is lost on the next load.
    out.beginObject()
        .key("videoId").value(_videoId)
        .key("videoSlug").value(_videoSlug)
        .key("title").value(_title)
        .key("thumb").value(_thumb)
        .key("addedAt").value(_addedAt)
        .key("landscapeThumb").value(_landscapeThumb)
        .endObject();
}

QByteArray WatchLaterEntry::toJson() const
{
    JsonWriter out;
    writeJson(out);
    return out.take();
}

QString WatchLaterEntry::posterDisplayUrl() const
{
    return resolveMediaUrl(_thumb);
}
