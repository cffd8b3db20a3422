/*
 * Reads a configured home row and picks its videos and heading for a language. Reading keeps "not
 * given" apart from "empty" through optionals, and the two pickers rely on that when they fall
 * from one source to the next. Both language maps go through readMap, which takes a callback for
 * the members, and are later searched with find, trying the empty key before the default language.
 */
#include "data/dto/home_taxonomy_row_basic.h"

namespace {

// Walks the list in order, so the first of two equal keys wins. The pointer refers into the map
// and holds only while the map lives unchanged.
template <class V>
const V *find(const OrderedMap<V> &map, const QString &key)
{
    for (const auto &[entryKey, value] : map) {
        if (entryKey == key)
            return &value;
    }
    return nullptr;
}

// Only an object becomes a map; every member must be a JSON value that read() accepts.
template <class V, class Read>
std::optional<OrderedMap<V>> readMap(const JsonValue &json, std::string_view key, Read read)
{
    const JsonValue value = json[key];
    // A value that is not an object, even a number, leaves the map unset instead of throwing; the
    // strictness starts with its members.
    if (!value.isObject())
        return std::nullopt;
    OrderedMap<V> map;
    for (const auto &[memberKey, member] : value.members())
        map.append({records::keyText(memberKey), read(member, key)});
    return map;
}

} // namespace

HomeTaxonomyRowBasic HomeTaxonomyRowBasic::fromJson(const JsonValue &json)
{
    HomeTaxonomyRowBasic row;
    row.sectionTitle = json.text("section_title");
    row.taxonomyType = json.optText("taxonomy_type");
    row.taxonomy = records::readOptional<Taxonomy>(json, "taxonomy");
    row.limit = json.optInteger("limit");
    if (const JsonValue videos = json.array("videos"); !videos.isAbsent())
        row.videos = records::readElements<VideoItem>(videos, "videos");
    // A null member is refused too, as it is not an array. The error names "videos_by_lang", not
    // the language, because readMap passes on the outer key.
    row.videosByLang = readMap<QList<VideoItem>>(json, "videos_by_lang", [](const JsonValue &member, std::string_view key) {
        if (!member.isArray())
            records::elementTypeError(key, JsonValue::Type::Array, member.type());
        return records::readElements<VideoItem>(member, key);
    });
    row.sectionByLang = readMap<HomeSectionLang>(json, "section_by_lang", [](const JsonValue &member, std::string_view key) {
        if (!member.isObject())
            records::elementTypeError(key, JsonValue::Type::Object, member.type());
        return HomeSectionLang::fromJson(member);
    });
    json.expect("taxonomy_id", JsonValue::Type::Number);
    json.expect("style", JsonValue::Type::String);
    return row;
}

QList<VideoItem> HomeTaxonomyRowBasic::videosForLang(const QString &defaultLang) const
{
    // Tests presence, not content: an empty list of the row's own ends the search here and the
    // language map is not consulted.
    if (videos)
        return *videos;
    if (videosByLang) {
        if (const auto *list = find(*videosByLang, QString()))
            return *list;
        if (const auto *list = find(*videosByLang, defaultLang))
            return *list;
        if (!videosByLang->isEmpty())
            return videosByLang->first().second;
    }
    return {};
}

QString HomeTaxonomyRowBasic::sectionTitleFor(const QString &defaultLang) const
{
    if (sectionByLang) {
        // An entry with an empty heading counts as no entry: if "" has an empty title and the
        // default language has "Drama", the result is "Drama".
        if (const auto *section = find(*sectionByLang, QString()); section && !section->sectionTitle.isEmpty())
            return section->sectionTitle;
        if (const auto *section = find(*sectionByLang, defaultLang); section && !section->sectionTitle.isEmpty())
            return section->sectionTitle;
    }
    if (!sectionTitle.isEmpty())
        return sectionTitle;
    if (taxonomy) {
        if (taxonomy->displayName)
            return *taxonomy->displayName;
        return taxonomy->name;
    }
    return QStringLiteral("Phim");
}
