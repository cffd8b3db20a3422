#pragma once

// The generated sample catalogue: titles, persons, taxonomies and schedules.
// Built once, deterministically (the same content on every run), and shared
// read-only by every server instance and by the image generator.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sample {

// How a stored image path is written in the JSON: exercises every form the client resolves.
enum class PathForm { RootRelative, Relative, Absolute };

struct Taxon {
    int id = 0;
    std::string type; // "category", "country", "kind", "format", "server"
    std::string name;
    std::string slug;
    std::optional<std::string> displayName;
};

struct ScheduleSlot {
    int weekday = 1; // 1 = Monday … 7 = Sunday
    std::string releaseTime; // "20:00"
};

struct CastRef {
    int person = 0; // index into Catalogue::persons
    std::string role;
};

struct Episode {
    std::string name;  // "1", "Tập 5", "Full"
    std::string slug;  // "tap-5", "full"
    std::string media; // playlist under the media routes, e.g. "media-abs/hls/ts/index.m3u8"; "" = none
    bool embed = false; // has a "link_embed"
};

struct ServerEntry {
    int server = 0; // index into Catalogue::servers
    std::vector<Episode> episodes;
};

struct Title {
    int id = 0;
    std::string title;
    std::string originalName;
    std::string slug;
    std::string description;
    int kind = 0;                    // index into Catalogue::kinds
    std::vector<int> categories;     // indices into Catalogue::categories
    std::vector<int> countries;
    std::vector<int> formats;
    std::vector<std::string> tags;
    int year = 0;
    std::int64_t views = 0, viewsDay = 0, viewsWeek = 0, viewsMonth = 0;
    std::int64_t likes = 0, dislikes = 0;
    std::optional<int> currentEpisode, episodeCount, avgDuration;
    std::string releaseStatus;       // "releasing", "completed", "upcoming"
    bool inCinema = false;
    bool featured = false;
    bool vertical = false;           // a short drama: 9:16 media
    std::optional<double> tmdb, imdb;
    PathForm imageForm = PathForm::RootRelative;
    std::vector<CastRef> actors, directors;
    std::vector<ScheduleSlot> schedule;
    std::string notification;        // "" = absent
    std::string endDateRelative;
    int franchise = 0;               // titles sharing a non-zero value are parts of one story
    int updatedOrder = 0;            // higher = more recently updated ("latest")
    std::vector<ServerEntry> servers;
    std::uint32_t colourA = 0, colourB = 0; // artwork colours (0xRRGGBB)
    std::string foldedSearch;        // folded title + original name, for "q"
};

struct Person {
    int id = 0;
    std::string name;
    std::string slug;
    std::string bio;
    std::string nationality;
    int birthYear = 0;
    bool director = false;
    bool hasAvatar = true;
    PathForm imageForm = PathForm::RootRelative;
    std::uint32_t colour = 0;
    std::vector<int> titles; // indices into Catalogue::titles, in catalogue order
};

struct Catalogue {
    std::vector<Taxon> categories, countries, kinds, formats, servers;
    std::vector<Title> titles;
    std::vector<Person> persons;

    const std::vector<Taxon> *group(const std::string &type) const;
    int findTitleBySlug(const std::string &slug) const;   // -1 when unknown
    int findTitleById(std::int64_t id) const;              // -1 when unknown
    int findPersonBySlug(const std::string &slug) const;   // -1 when unknown
    static int findTaxon(const std::vector<Taxon> &group, const std::string &slug); // -1 when unknown
};

// The catalogue, built on first use (thread-safe).
const Catalogue &catalogue();

// Image path of a title's artwork ("posters", "thumbs", "sliders") or a person's avatar ("avatars").
std::string imagePath(const std::string &folder, const std::string &slug);

} // namespace sample
