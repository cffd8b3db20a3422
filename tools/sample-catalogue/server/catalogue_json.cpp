/*
 * Turns catalogue records into JSON by pushing keys and values into a JsonWriter that the caller
 * owns. The list and detail forms of a title share writeCommonFields and add their own members
 * after it, while smaller functions write taxons, cast references, episodes and persons. Records
 * refer to each other by position in the vectors of catalogue(), so references are resolved by
 * indexing while writing. Image addresses all go through imageUrl, which uses the passed origin
 * only for the absolute form.
 */
#include "catalogue_json.h"

#include "core/json.h"

namespace sample {

namespace {

// The indices are positions in `group`, not taxon ids, and are not range-checked, so they must
// have been made for this same vector. Their order and any repeats are kept, and an empty list
// gives an empty array.
void writeTaxonList(JsonWriter &w, const std::vector<Taxon> &group, const std::vector<int> &indices)
{
    w.beginArray();
    for (int index : indices)
        writeTaxon(w, group[std::size_t(index)]);
    w.endArray();
}

// The test is for presence, so a stored 0 is still written; an absent value leaves the whole key
// out.
void writeOptional(JsonWriter &w, const char *key, const std::optional<int> &value)
{
    if (value)
        w.key(key).value(*value);
}

// A missing score is written as null for some titles and left out for others: both mean absent.
void writeScore(JsonWriter &w, const char *key, const std::optional<double> &value, int id)
{
    // The parity of `id` picks the form of an absent score: 4 gives null, 5 drops the key.
    if (value)
        w.key(key).value(*value);
    else if (id % 2 == 0)
        w.key(key).null();
}

void writeCommonFields(JsonWriter &w, const Title &t, const Counts &counts, const std::string &origin,
                       bool withDescription)
{
    const Catalogue &c = catalogue();
    w.key("id").value(t.id);
    w.key("title").value(t.title);
    w.key("original_name").value(t.originalName);
    w.key("slug").value(t.slug);
    if (withDescription)
        w.key("description").value(t.description);
    w.key("thumb").value(imageUrl(t.imageForm, "thumbs", t.slug, origin));
    w.key("poster").value(imageUrl(t.imageForm, "posters", t.slug, origin));
    w.key("year").value(t.year);
    w.key("views").value(qint64(counts.views));
    w.key("likes").value(qint64(counts.likes));
    w.key("dislikes").value(qint64(counts.dislikes));
    writeOptional(w, "current_episode", t.currentEpisode);
    writeOptional(w, "episode_count", t.episodeCount);
    writeOptional(w, "avg_duration", t.avgDuration);
    w.key("release_status").value(t.releaseStatus);
    w.key("kind");
    writeTaxon(w, c.kinds[std::size_t(t.kind)]);
    w.key("categories");
    writeTaxonList(w, c.categories, t.categories);
    w.key("countries");
    writeTaxonList(w, c.countries, t.countries);
    w.key("formats");
    writeTaxonList(w, c.formats, t.formats);
    writeScore(w, "tmdb_vote_average", t.tmdb, t.id);
    // Passing the id plus one flips the parity, so a title with neither score shows both forms at
    // once: id 4 has a null tmdb score and no imdb key, id 5 the reverse.
    writeScore(w, "imdb_vote_average", t.imdb, t.id + 1);
    w.key("in_cinema").value(t.inCinema);
    w.key("is_featured").value(t.featured);
}

void writePersonRef(JsonWriter &w, const CastRef &ref, const std::string &origin)
{
    const Person &p = catalogue().persons[std::size_t(ref.person)];
    w.beginObject();
    w.key("id").value(p.id);
    w.key("name").value(p.name);
    w.key("slug").value(p.slug);
    // The key stays, with null, when there is no avatar; writePerson drops the key instead.
    if (p.hasAvatar)
        w.key("avatar").value(imageUrl(p.imageForm, "avatars", p.slug, origin));
    else
        w.key("avatar").null();
    w.key("role").value(ref.role);
    w.endObject();
}

} // namespace

// The three forms differ only in what precedes the path from imagePath: a slash, nothing, or the
// origin and a slash. The origin must therefore come without a trailing slash, or the address
// would hold two.
std::string imageUrl(PathForm form, const std::string &folder, const std::string &slug, const std::string &origin)
{
    const std::string path = imagePath(folder, slug);
    switch (form) {
    case PathForm::RootRelative: return "/" + path;
    case PathForm::Relative: return path;
    case PathForm::Absolute: return origin + "/" + path;
    }
    // Reached only by a value outside the enumerators handled above; it acts like Relative.
    return path;
}

void writeTaxon(JsonWriter &w, const Taxon &taxon)
{
    w.beginObject();
    w.key("id").value(taxon.id);
    w.key("name").value(taxon.name);
    w.key("slug").value(taxon.slug);
    w.key("type").value(taxon.type);
    if (taxon.displayName)
        w.key("display_name").value(*taxon.displayName);
    w.endObject();
}

void writeVideoItem(JsonWriter &w, const Title &t, const Counts &counts, const std::string &origin, bool compact)
{
    w.beginObject();
    writeCommonFields(w, t, counts, origin, !compact);
    if (t.featured) {
        w.key("featured_slider_bg").value(imageUrl(t.imageForm, "sliders", t.slug, origin));
        w.key("featured_slider_character").value("");
    }
    w.endObject();
}

void writeVideoDetail(JsonWriter &w, const Title &t, const Counts &counts, const std::string &origin)
{
    w.beginObject();
    writeCommonFields(w, t, counts, origin, true);
    if (!t.notification.empty())
        w.key("notification").value(t.notification);
    w.key("actors").beginArray();
    for (const CastRef &ref : t.actors)
        writePersonRef(w, ref, origin);
    w.endArray();
    w.key("directors").beginArray();
    for (const CastRef &ref : t.directors)
        writePersonRef(w, ref, origin);
    w.endArray();
    w.key("schedule").beginArray();
    for (const ScheduleSlot &slot : t.schedule)
        w.beginObject().key("release_time").value(slot.releaseTime).key("weekday").value(slot.weekday).endObject();
    w.endArray();
    w.endObject();
}

void writeServerEpisodes(JsonWriter &w, const Title &t, const std::string &origin)
{
    const Catalogue &c = catalogue();
    // One thumb serves all episodes of the title, so it is built once before the loops.
    const std::string thumb = imageUrl(t.imageForm, "thumbs", t.slug, origin);
    w.beginArray();
    for (const ServerEntry &entry : t.servers) {
        const Taxon &server = c.servers[std::size_t(entry.server)];
        w.beginObject();
        w.key("server_name").value(server.name);
        // The slug goes out as the id here, not the `id` that writeTaxon writes.
        w.key("server_id").value(server.slug);
        w.key("server_data").beginArray();
        for (const Episode &ep : entry.episodes) {
            w.beginObject();
            w.key("name").value(ep.name);
            w.key("slug").value(ep.slug);
            // Both link keys are present for every episode, with an empty string standing for a
            // link that does not exist.
            w.key("link_m3u8").value(ep.media.empty() ? std::string() : origin + "/" + ep.media);
            w.key("link_embed").value(ep.embed ? origin + "/embed/" + t.slug + "/" + ep.slug : std::string());
            w.key("thumb").value(thumb);
            w.endObject();
        }
        w.endArray();
        w.endObject();
    }
    w.endArray();
}

void writePerson(JsonWriter &w, const Person &p, const std::string &origin)
{
    w.beginObject();
    w.key("id").value(p.id);
    w.key("name").value(p.name);
    w.key("slug").value(p.slug);
    if (p.hasAvatar)
        w.key("avatar").value(imageUrl(p.imageForm, "avatars", p.slug, origin));
    w.key("bio").value(p.bio);
    w.key("birth_year").value(p.birthYear);
    w.key("nationality").value(p.nationality);
    w.key("video_count").value(int(p.titles.size()));
    w.endObject();
}

} // namespace sample
