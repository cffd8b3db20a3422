/*
 * Generates a repeatable sample catalogue from word lists and a seeded random generator, then
 * answers look-ups in it. A builder fills one catalogue in passes: taxonomies and persons, then
 * bare titles, then the details that depend on a title's final place in the list. Titles, persons
 * and taxons refer to each other by vector index, so nothing may be reordered once references
 * exist. The passes also share one stream of random numbers, which makes their order part of the
 * result. The finished catalogue is built on first use and kept for the life of the process.
 */
#include "catalogue.h"

#include "catalogue_words.h"
#include "prng.h"
#include "text_fold.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace sample {

namespace {

// The same seed gives the same catalogue only while the draws stay in the same order. Adding,
// removing or moving one draw changes the values drawn after it.
constexpr std::uint64_t kSeed = 20261215;
constexpr int kFilms = 70;
constexpr int kSeries = 60;
constexpr int kSequels = 8;
constexpr int kShortDramas = 40;

// Weekdays run from 1 to 7, so entry 0 is an unused blank.
const char *const kWeekdayNames[] = {"", "Thứ Hai", "Thứ Ba", "Thứ Tư", "Thứ Năm", "Thứ Sáu", "Thứ Bảy", "Chủ Nhật"};

// Playlists under the media routes; the prefix picks how the playlist writes its references
// (as generated, root-relative, absolute or mixed).
const std::vector<std::string> kLandscapeMedia = {
    "media/hls/ts/index.m3u8",        "media-root/hls/ts/index.m3u8",
    "media-abs/hls/ts/index.m3u8",    "media-mixed/hls/ts/index.m3u8",
    "media/hls/aes/index.m3u8",       "media-abs/hls/aes-seq/index.m3u8",
    "media-mixed/hls/aes-seq/index.m3u8",
    "media/hls/fmp4/index.m3u8",      "media-root/hls/fmp4/index.m3u8",
    "media/hls/master/master.m3u8",   "media-abs/hls/master/master.m3u8",
};
const std::vector<std::string> kVerticalMedia = {
    "media/hls/vertical1/index.m3u8",       "media-abs/hls/vertical2/index.m3u8",
    "media-root/hls/vertical3/index.m3u8",  "media-mixed/hls/vertical1/index.m3u8",
};
const std::vector<std::string> kReleaseTimes = {"12:00", "18:30", "20:00", "21:00", "22:15"};

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty, since an empty one matches at every position.
std::string replaceAll(std::string text, const std::string &from, const std::string &to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string fillPattern(const std::string &pattern, const std::string &noun)
{
    return replaceAll(pattern, "%s", noun);
}

// Turns a hue in degrees and a saturation and value from 0 to 1 into 0xRRGGBB. Hues of 360 and
// above wrap round; a negative hue is not brought into range. For example hsv(0, 0.55, 0.62) has c
// = 0.341 and m = 0.279, so red is 158, green and blue are 71, and the result is 0x9E4747.
std::uint32_t hsv(double h, double s, double v)
{
    h = std::fmod(h, 360.0);
    // c is the spread between the strongest and weakest channel, x the middle channel, and m the
    // amount added to all three to reach the wanted brightness.
    const double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0, 2) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    if (h < 60) { r = c; g = x; }
    else if (h < 120) { r = x; g = c; }
    else if (h < 180) { g = c; b = x; }
    else if (h < 240) { g = x; b = c; }
    else if (h < 300) { r = x; b = c; }
    else { r = c; b = x; }
    auto byte = [&](double channel) { return std::uint32_t(std::lround((channel + m) * 255)); };
    return (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

template <typename T>
void shuffle(std::vector<T> &items, Prng &rng)
{
    // A Fisher-Yates shuffle: each place from the end swaps with a random place up to and
    // including itself. The size is cast to int before the subtraction, so an empty vector starts
    // at -1 and the loop does not run.
    for (int i = int(items.size()) - 1; i > 0; --i)
        std::swap(items[std::size_t(i)], items[std::size_t(rng.below(i + 1))]);
}

// Good for one build: the catalogue is moved out at the end, and the generator and used slugs keep
// their state.
class Builder
{
public:
    // The order matters. Casting needs the persons, and finishing needs the complete title list,
    // because ids, slugs and cast references come from the final index. Track choices need the
    // servers assigned in finishTitle, and the sort by year and id in assignProlificActor needs
    // both values set.
    Catalogue build()
    {
        makeTaxonomies();
        makePersons();
        makeLongTitles();
        makeSequels();
        makeShortDramas();
        for (std::size_t i = 0; i < c.titles.size(); ++i)
            finishTitle(c.titles[i], int(i));
        giveTrackChoices();
        assignProlificActor();
        makeSchedules();
        // The explicit move is needed because c is a member; a plain return would copy the whole
        // catalogue.
        return std::move(c);
    }

private:
    Catalogue c;
    Prng rng{kSeed};
    // Starts with one reserved slug, so a title that folds to "top-views" would get a numbered one
    // instead.
    std::set<std::string> usedSlugs{"top-views"};

    // Gives an index into the categories, or -1 for an unknown slug. Callers here use the result
    // unchecked, so the slugs they pass must exist in the tables below.
    int cat(const char *slug) const { return Catalogue::findTaxon(c.categories, slug); }
    int country(const std::string &slug) const { return Catalogue::findTaxon(c.countries, slug); }

    void makeTaxonomies()
    {
        // A null display name leaves the taxon's field as it was, while an empty string is
        // assigned. The tables contain both, so both cases reach the client.
        struct Row { const char *slug, *name, *display; };
        // Ids count up from firstId in table order. The groups start 100 apart, apart from the
        // categories at 1, so a group must stay below 100 entries to keep ids distinct.
        auto fill = [](std::vector<Taxon> &group, const char *type, int firstId, std::initializer_list<Row> rows) {
            int id = firstId;
            for (const Row &row : rows) {
                Taxon t;
                t.id = id++;
                t.type = type;
                t.slug = row.slug;
                t.name = row.name;
                if (row.display)
                    t.displayName = row.display;
                group.push_back(std::move(t));
            }
        };
        // "short-drama" has to remain the last row, because makeLongTitles leaves it out by
        // excluding the last index.
        fill(c.categories, "category", 1,
             {{"hanh-dong", "Hành Động", "Hành động"}, {"tinh-cam", "Tình Cảm", "Tình cảm"},
              {"hai-huoc", "Hài Hước", "Hài hước"}, {"co-trang", "Cổ Trang", "Cổ trang"},
              {"tam-ly", "Tâm Lý", "Tâm lý"}, {"hinh-su", "Hình Sự", "Hình sự"},
              {"kinh-di", "Kinh Dị", "Kinh dị"}, {"vien-tuong", "Viễn Tưởng", nullptr},
              {"hoat-hinh", "Hoạt Hình", "Hoạt hình"}, {"gia-dinh", "Gia Đình", "Gia đình"},
              {"hoc-duong", "Học Đường", ""}, {"phieu-luu", "Phiêu Lưu", "Phiêu lưu"},
              {"vo-thuat", "Võ Thuật", "Võ thuật"}, {"bi-an", "Bí Ẩn", "Bí ẩn"},
              {"chien-tranh", "Chiến Tranh", "Chiến tranh"}, {"short-drama", "Short Drama", "Phim ngắn"}});
        fill(c.countries, "country", 101,
             {{"viet-nam", "Việt Nam", nullptr}, {"han-quoc", "Hàn Quốc", nullptr},
              {"trung-quoc", "Trung Quốc", nullptr}, {"nhat-ban", "Nhật Bản", nullptr},
              {"thai-lan", "Thái Lan", nullptr}, {"au-my", "Âu Mỹ", nullptr},
              {"dai-loan", "Đài Loan", nullptr}, {"an-do", "Ấn Độ", nullptr}});
        // The row order is fixed by code elsewhere: kind 0 is a film, 1 a series and 2 a short
        // drama.
        fill(c.kinds, "kind", 201,
             {{"phim-le", "Phim Lẻ", "Phim lẻ"}, {"phim-bo", "Phim Bộ", "Phim bộ"},
              {"phim-ngan", "Phim Ngắn", "Phim ngắn dọc"}});
        // finishTitle adds these by index, 0 to 2, so rows must not be reordered.
        fill(c.formats, "format", 301,
             {{"vietsub", "Vietsub", nullptr}, {"thuyet-minh", "Thuyết Minh", nullptr},
              {"long-tieng", "Lồng Tiếng", nullptr}});
        // Index 3, "du-phong", is the one assignServers treats as having embed links only.
        fill(c.servers, "server", 401,
             {{"vip", "Server VIP", nullptr}, {"hd", "Server HD", nullptr},
              {"pro", "Server Pro", nullptr}, {"du-phong", "Dự Phòng", "Server dự phòng"}});
    }

    void makePersons()
    {
        const auto &nations = words::nationalities();
        for (std::size_t n = 0; n < nations.size(); ++n) {
            const auto &nation = nations[n];
            const int count = n < 2 ? 7 : 6; // Việt Nam and Hàn Quốc have a second director
            for (int k = 0; k < count; ++k) {
                Person p;
                p.id = 5001 + int(c.persons.size());
                // Surnames advance in steps of three, shifted by the nation's number, while given
                // names advance by one, so the pairs vary within a nation. Nation 1 with k = 2
                // takes surname 7, wrapped to the length of its list.
                const std::string &surname = nation.surnames[std::size_t(k * 3 + int(n)) % nation.surnames.size()];
                const std::string &given = nation.givenNames[std::size_t(k) % nation.givenNames.size()];
                p.name = nation.surnameFirst ? surname + " " + given : given + " " + surname;
                p.slug = slugify(p.name);
                // The first five persons of a nation are actors; those from k = 5 on are
                // directors, one or two per nation.
                p.director = k >= 5;
                p.nationality = nation.nationality;
                p.birthYear = p.director ? rng.between(1955, 1985) : rng.between(1968, 2003);
                const std::string &birthplace = rng.pick(nation.birthplaces);
                p.bio = p.name + " (sinh năm " + std::to_string(p.birthYear) + " tại " + birthplace + ") là " +
                        (p.director ? "đạo diễn" : "diễn viên") + " người " + nation.nationality + ". " +
                        rng.pick(words::bioSentences());
                // Persons 10, 21, 32 and so on have no avatar, which gives clients that case to
                // show.
                p.hasAvatar = c.persons.size() % 11 != 10;
                p.imageForm = PathForm(c.persons.size() % 3);
                p.colour = hsv(rng.below(360), 0.45, 0.6);
                c.persons.push_back(std::move(p));
            }
        }
    }

    // Returns the plain slug the first time, then appends -2, -3 and so on until one is free. The
    // result is recorded at once, so titles must be processed in a fixed order for their slugs to
    // stay the same.
    std::string uniqueSlug(const std::string &title)
    {
        std::string slug = slugify(title);
        std::string candidate = slug;
        for (int n = 2; usedSlugs.count(candidate); ++n)
            candidate = slug + "-" + std::to_string(n);
        usedSlugs.insert(candidate);
        return candidate;
    }

    // Joins the non-empty sentences and fills the placeholders. One hero serves the whole text, so
    // the name and the pronoun agree, and repeated placeholders get the same value. A job and a
    // place are drawn even when the text does not mention them.
    std::string describe(const std::string &plot, const std::string &middle, const std::string &ending)
    {
        const auto &hero = rng.pick(words::heroes());
        std::string text = plot + (middle.empty() ? "" : " " + middle) + (ending.empty() ? "" : " " + ending);
        text = replaceAll(text, "{name}", hero.name);
        text = replaceAll(text, "{job}", rng.pick(words::jobs()));
        text = replaceAll(text, "{place}", rng.pick(words::places()));
        text = replaceAll(text, "{pron}", hero.female ? "cô" : "anh");
        return text;
    }

    // Walks the weights, subtracting each from a roll of 0 to 99. For long titles a roll of 50
    // becomes 25 after Việt Nam and 5 after Hàn Quốc, which is below 18, so Trung Quốc is chosen.
    // Both tables add up to 100, so the loop finds a country; keep that sum when changing a
    // weight.
    int pickCountry(bool shortDrama)
    {
        static const std::vector<std::pair<const char *, int>> longWeights = {
            {"viet-nam", 25}, {"han-quoc", 20}, {"trung-quoc", 18}, {"au-my", 15},
            {"nhat-ban", 8},  {"thai-lan", 6},  {"dai-loan", 5},    {"an-do", 3}};
        static const std::vector<std::pair<const char *, int>> shortWeights = {
            {"trung-quoc", 50}, {"viet-nam", 25}, {"han-quoc", 10}, {"au-my", 15}};
        const auto &weights = shortDrama ? shortWeights : longWeights;
        int roll = rng.below(100);
        for (const auto &[slug, weight] : weights) {
            if (roll < weight)
                return country(slug);
            roll -= weight;
        }
        return country(weights.front().first);
    }

    // Shuffles all noun and modifier pairs and takes them from the front, so no pair is used
    // twice. The word lists must yield at least kFilms + kSeries pairs, since the index is not
    // checked.
    void makeLongTitles()
    {
        std::vector<std::pair<int, int>> combos;
        for (int n = 0; n < int(words::titleNouns().size()); ++n)
            for (int m = 0; m < int(words::titleModifiers().size()); ++m)
                combos.emplace_back(n, m);
        shuffle(combos, rng);

        const int longCategoryCount = int(c.categories.size()) - 1; // all but short-drama
        for (int i = 0; i < kFilms + kSeries; ++i) {
            const auto &noun = words::titleNouns()[std::size_t(combos[std::size_t(i)].first)];
            const auto &mod = words::titleModifiers()[std::size_t(combos[std::size_t(i)].second)];
            Title t;
            const bool film = i < kFilms;
            t.kind = film ? 0 : 1;
            t.title = noun.vi + " " + mod.vi;
            t.countries = {pickCountry(false)};
            // One title in ten draws a second country. Drawing the first one again adds nothing,
            // so a little fewer than that end up with two.
            if (rng.percent(10)) {
                const int other = rng.below(int(c.countries.size()));
                if (other != t.countries[0])
                    t.countries.push_back(other);
            }
            t.originalName = c.countries[std::size_t(t.countries[0])].slug == "viet-nam" ? t.title
                                                                                      : fillPattern(mod.en, noun.en);
            const int categoryCount = rng.between(1, 3);
            // Draws again on a duplicate. At most three categories are wanted out of fifteen, so
            // the loop can finish.
            while (int(t.categories.size()) < categoryCount) {
                const int category = rng.below(longCategoryCount);
                if (std::find(t.categories.begin(), t.categories.end(), category) == t.categories.end())
                    t.categories.push_back(category);
            }
            // The square root favours recent years: a draw of 0.25 gives 0.5 * 27 = 13.5, rounded
            // to 14, hence 2013, and half of the titles are later than about 2018.
            t.year = std::min(2026, 1999 + int(std::lround(std::sqrt(rng.unit()) * 27.0)));
            if (film) {
                t.avgDuration = rng.between(85, 150);
                // The branches are tried in order on a single roll. A recent film with a roll
                // under 45 is in cinemas; otherwise 96 to 99 is a trailer, 90 to 95 upcoming and
                // the rest completed. The 96 test must come before the 90 test.
                const int roll = rng.below(100);
                if (t.year >= 2025 && roll < 45) {
                    t.releaseStatus = "releasing";
                    t.inCinema = true;
                } else if (roll >= 96) {
                    t.releaseStatus = "trailer"; // a status the client shows as received
                    t.year = 2026;
                } else if (roll >= 90) {
                    t.releaseStatus = "upcoming";
                    t.year = 2026 + rng.below(2);
                } else {
                    t.releaseStatus = "completed";
                }
            } else {
                if (rng.percent(70))
                    t.avgDuration = rng.between(35, 70);
                // Series at indices 75, 90, 105 and 120 always have 40 episodes, so long lists are
                // certain to occur.
                const int count = i % 15 == 0 ? 40 : rng.between(8, 40);
                const int roll = rng.below(100);
                if (roll < 40) {
                    t.releaseStatus = "releasing";
                    t.year = std::max(t.year, 2025);
                    t.episodeCount = count;
                    // Stops at count - 1, so a running series has at least one episode out and one
                    // to come.
                    t.currentEpisode = rng.between(1, count - 1);
                } else if (roll < 90) {
                    t.releaseStatus = "completed";
                    t.episodeCount = count;
                    t.currentEpisode = count;
                } else {
                    t.releaseStatus = "upcoming";
                    t.year = 2026 + rng.below(2);
                    // currentEpisode stays unset, which assignServers reads as no episodes yet.
                    t.episodeCount = count;
                }
            }
            t.description = describe(rng.pick(words::openings()), rng.pick(words::middles()),
                                     rng.pick(words::endings()));
            c.titles.push_back(std::move(t));
        }
    }

    // Adds a second part to eight existing titles. The bases are indices 3, 19, 35 and so on up to
    // 115, which gives five films and three series. They must stay below the number of long
    // titles.
    void makeSequels()
    {
        for (int k = 0; k < kSequels; ++k) {
            const std::size_t base = std::size_t(k * 16 + 3);
            Title &first = c.titles[base];
            // The franchise number is set before the copy, so both parts carry it. The copy also
            // takes over kind, countries and categories.
            first.franchise = k + 1;
            Title t = first;
            t.title = first.title + " (Phần 2)";
            t.originalName = first.originalName + (first.originalName == first.title ? " (Phần 2)" : " 2");
            t.year = std::min(2026, first.year + 2);
            if (t.releaseStatus == "upcoming" || t.releaseStatus == "trailer")
                t.releaseStatus = "completed";
            t.description = describe(rng.pick(words::openings()), rng.pick(words::middles()),
                                     rng.pick(words::endings()));
            // The push may move the vector's storage and leave the reference to the first part
            // dangling, so it must stay the last step of the loop.
            c.titles.push_back(std::move(t));
        }
    }

    void makeShortDramas()
    {
        std::vector<std::pair<int, int>> combos;
        for (int s = 0; s < int(words::shortSubjects().size()); ++s)
            for (int p = 0; p < int(words::shortPredicates().size()); ++p)
                combos.emplace_back(s, p);
        shuffle(combos, rng);
        static const char *const moods[] = {"tinh-cam", "tam-ly", "gia-dinh", "hai-huoc"};
        for (int i = 0; i < kShortDramas; ++i) {
            const auto &subject = words::shortSubjects()[std::size_t(combos[std::size_t(i)].first)];
            const auto &predicate = words::shortPredicates()[std::size_t(combos[std::size_t(i)].second)];
            Title t;
            t.kind = 2;
            t.vertical = true;
            t.title = subject.vi + " " + predicate.vi;
            t.countries = {pickCountry(true)};
            t.originalName = c.countries[std::size_t(t.countries[0])].slug == "viet-nam"
                                 ? t.title
                                 : subject.en + " " + predicate.en;
            // The first category marks the short drama, and the second is one random mood.
            t.categories = {cat("short-drama"), cat(moods[rng.below(4)])};
            t.year = rng.between(2023, 2026);
            t.avgDuration = rng.between(1, 3);
            // The first two titles are fixed at 80 and 20 episodes, so both ends of the range are
            // present whatever the generator draws.
            const int count = i == 0 ? 80 : i == 1 ? 20 : rng.between(20, 80);
            t.episodeCount = count;
            if (rng.percent(40)) {
                t.releaseStatus = "releasing";
                t.year = 2026;
                t.currentEpisode = rng.between(5, count - 1);
            } else {
                t.releaseStatus = "completed";
                t.currentEpisode = count;
            }
            t.description = describe(rng.pick(words::shortPlots()), "", "");
            c.titles.push_back(std::move(t));
        }
    }

    // Fills in what depends on the title's final position. It must run once per title, in index
    // order, after all titles have been added: it appends to lists, claims a slug and records the
    // index with the persons cast.
    void finishTitle(Title &t, int index)
    {
        // findTitleById computes the index back from this id, so the two formulas must change
        // together.
        t.id = 1001 + index;
        t.slug = uniqueSlug(t.title);
        // The line break between the two names keeps a one-line search from matching across the
        // end of one and the start of the other.
        t.foldedSearch = foldText(t.title) + "\n" + foldText(t.originalName);
        const bool vietnamese = c.countries[std::size_t(t.countries[0])].slug == "viet-nam";

        // Formats: foreign titles are subtitled and often voiced; Vietnamese ones sometimes subtitled.
        if (!vietnamese || rng.percent(50))
            t.formats.push_back(0);
        if (!vietnamese && rng.percent(50))
            t.formats.push_back(1);
        if (!vietnamese && rng.percent(20))
            t.formats.push_back(2);

        // Popularity: a few titles take most of the views.
        const double p = std::pow(rng.unit(), 3.0);
        const bool unreleased = t.releaseStatus == "upcoming" || t.releaseStatus == "trailer";
        // p is the cube of a uniform draw, which keeps most values small: a draw of 0.5 gives
        // 0.125, or 375,000 views on top of the base of 2,000.
        t.views = unreleased ? rng.between(0, 900) : 2000 + std::int64_t(p * 3'000'000) + rng.below(1000);
        const double recency = t.releaseStatus == "releasing" ? 0.25 : t.year >= 2025 ? 0.12 : 0.04;
        // Each period is a fraction of the longer one: a month is at most 0.25 * 1.5 = 37.5% of
        // all views, a week at most 45% of the month and a day at most 33% of the week. The counts
        // therefore cannot contradict each other.
        t.viewsMonth = std::int64_t(double(t.views) * recency * (0.5 + rng.unit()));
        t.viewsWeek = std::int64_t(double(t.viewsMonth) * (0.15 + 0.3 * rng.unit()));
        t.viewsDay = std::int64_t(double(t.viewsWeek) * (0.08 + 0.25 * rng.unit()));
        t.likes = std::int64_t(double(t.views) * (0.004 + 0.03 * rng.unit()));
        t.dislikes = std::int64_t(double(t.likes) * (0.02 + 0.2 * rng.unit()));
        if (!unreleased && rng.percent(70))
            t.tmdb = std::round((5.0 + 3.95 * rng.unit()) * 100.0) / 100.0; // two decimals: labels round
        // The two ratings are drawn separately, so a released title may have both, one or neither.
        if (!unreleased && rng.percent(60))
            t.imdb = std::round((5.0 + 4.0 * rng.unit()) * 10.0) / 10.0;
        // Higher means updated more recently. Without the bonus the largest value is 999 + 28 * 40
        // = 2119, so the 3000 places each releasing title above all the others.
        t.updatedOrder = rng.below(1000) + (t.year - 1999) * 40 + (t.releaseStatus == "releasing" ? 3000 : 0);
        t.featured = !unreleased && t.year >= 2022 && (index % 11 == 2 || (t.vertical && index % 13 == 0));
        t.imageForm = PathForm(index % 3);

        if (t.inCinema)
            t.tags.push_back("chieu-rap");
        if (t.year < 2010)
            t.tags.push_back("kinh-dien");
        if (rng.percent(15))
            t.tags.push_back("doc-quyen");
        if (t.views > 1'000'000)
            t.tags.push_back("bom-tan");

        const double hue = rng.below(360);
        // The second colour is darker and 35 degrees further on; hsv wraps the sum, so 340 becomes
        // 15.
        t.colourA = hsv(hue, 0.55, 0.62);
        t.colourB = hsv(hue + 35, 0.65, 0.22);

        assignCast(t, index);
        assignServers(t, index);
    }

    // Picks actors and a director who share the nationality of the title's first country, then
    // records the title with each of them. The links go both ways and must be kept in step.
    void assignCast(Title &t, int index)
    {
        const std::string &countrySlug = c.countries[std::size_t(t.countries[0])].slug;
        std::vector<int> actors, directors;
        for (int p = 0; p < int(c.persons.size()); ++p) {
            const auto &nation = words::nationalities();
            const Person &person = c.persons[std::size_t(p)];
            // The word list connects a country slug to a nationality, the only value a person
            // stores.
            const bool sameCountry =
                std::any_of(nation.begin(), nation.end(), [&](const words::Nationality &n) {
                    return n.countrySlug == countrySlug && n.nationality == person.nationality;
                });
            if (sameCountry)
                (person.director ? directors : actors).push_back(p);
        }
        shuffle(actors, rng);
        // No more than the actors available, and at most five, which is also the number of roles
        // listed below. With no matching actor the title gets no cast.
        const int count = std::min<int>(int(actors.size()), t.vertical ? rng.between(2, 3) : rng.between(3, 5));
        static const char *const roles[] = {"Vai chính", "Vai chính", "Vai phụ", "Vai phụ", "Khách mời"};
        for (int k = 0; k < count; ++k)
            t.actors.push_back({actors[std::size_t(k)], roles[k]});
        if (!directors.empty() && index % 9 != 4) // a few titles credit no director
            t.directors.push_back({rng.pick(directors), "Đạo diễn"});
        for (const CastRef &ref : t.actors)
            c.persons[std::size_t(ref.person)].titles.push_back(index);
        for (const CastRef &ref : t.directors)
            c.persons[std::size_t(ref.person)].titles.push_back(index);
    }

    void assignServers(Title &t, int index)
    {
        // Starts from the three ordinary servers in random order and keeps two or three. Replacing
        // only the last kept one with server 3 leaves at least one ordinary server and creates no
        // duplicate.
        std::vector<int> servers = {0, 1, 2};
        shuffle(servers, rng);
        servers.resize(std::size_t(rng.between(2, 3)));
        if (rng.percent(35))
            servers.back() = 3; // "du-phong": embed links only
        // Restores table order after the shuffle, which also puts the embed-only server last.
        std::sort(servers.begin(), servers.end());

        // The episodes that exist so far.
        std::vector<std::pair<std::string, std::string>> names;
        // Unreleased titles produce no names, so their servers are still listed but have empty
        // episode lists.
        const bool unreleased = t.releaseStatus == "upcoming" || t.releaseStatus == "trailer";
        if (t.kind == 0) {
            if (!unreleased)
                names.emplace_back("Full", "full");
        } else {
            const bool bare = !t.vertical && index % 3 == 1; // "5" instead of "Tập 5"
            for (int e = 1; e <= t.currentEpisode.value_or(0); ++e)
                names.emplace_back(bare ? std::to_string(e) : "Tập " + std::to_string(e), "tap-" + std::to_string(e));
        }
        const auto &media = t.vertical ? kVerticalMedia : kLandscapeMedia;
        for (std::size_t s = 0; s < servers.size(); ++s) {
            ServerEntry entry;
            entry.server = servers[s];
            const bool embedOnly = servers[s] == 3;
            for (std::size_t e = 0; e < names.size(); ++e) {
                Episode ep;
                ep.name = names[e].first;
                ep.slug = names[e].second;
                if (embedOnly) {
                    ep.embed = true;
                } else {
                    // Spreads the playlists over titles, servers and episodes without using a
                    // random draw. Title 2, second server, fourth episode gives 62 + 7 + 3 = 72,
                    // and 72 % 11 = 6 picks the seventh landscape playlist. Neighbouring episodes
                    // use neighbouring entries.
                    ep.media = media[std::size_t(index * 31 + int(s) * 7 + int(e)) % media.size()];
                    // Every other episode offers an embed link beside its playlist, so players
                    // meet both cases.
                    ep.embed = (index + int(e)) % 2 == 0;
                }
                entry.episodes.push_back(std::move(ep));
            }
            // A few titles have a last episode with no link at all.
            if (s == 0 && index % 23 == 5 && !entry.episodes.empty()) {
                // Only the first server is affected, and after the sort that is never the
                // embed-only one.
                entry.episodes.back().media.clear();
                entry.episodes.back().embed = false;
            }
            t.servers.push_back(std::move(entry));
        }
    }

    // The last film, the last series of two or more episodes and the last short drama of
    // two or more episodes play media with two audio renditions and a subtitle rendition
    // on every server that has links (the last ones: the catalogue's first titles are
    // what other tests pick).
    void giveTrackChoices()
    {
        // The longest list on any server, as the number of episodes out.
        auto episodes = [](const Title &t) {
            std::size_t most = 0;
            for (const ServerEntry &entry : t.servers)
                most = std::max(most, entry.episodes.size());
            return most;
        };
        // Searches from the end and changes only the first title that fits, then stops. If nothing
        // fits, the catalogue stays as it is.
        const auto give = [&](auto &&fits, const char *media) {
            for (auto t = c.titles.rbegin(); t != c.titles.rend(); ++t) {
                // A title counts as linked when some server's first episode has a playlist.
                // Embed-only servers and a film whose single link was cleared do not qualify.
                const bool linked = std::any_of(t->servers.begin(), t->servers.end(), [](const ServerEntry &entry) {
                    return !entry.episodes.empty() && !entry.episodes.front().media.empty();
                });
                if (!fits(*t) || !linked)
                    continue;
                // Episodes without a playlist keep none, so embed-only servers are left alone.
                for (ServerEntry &entry : t->servers)
                    for (Episode &ep : entry.episodes)
                        if (!ep.media.empty())
                            ep.media = media;
                return;
            }
        };
        give([&](const Title &t) { return t.kind == 0 && !t.vertical && episodes(t) == 1; },
             "media/hls/tracks/master.m3u8");
        give([&](const Title &t) { return t.kind == 1 && !t.vertical && episodes(t) >= 2; },
             "media/hls/tracks/master.m3u8");
        give([&](const Title &t) { return t.vertical && episodes(t) >= 2; }, "media/hls/tracks-vertical/master.m3u8");
    }

    // One actor plays in many titles, so that the person page has more than one page.
    void assignProlificActor()
    {
        // Person 0 is the first one made and therefore an actor. Every fourth title gets this
        // person, which comes to 45 of the 178 titles.
        const int star = 0;
        for (int i = 0; i < int(c.titles.size()); i += 4) {
            Title &t = c.titles[std::size_t(i)];
            // A title that already credits the star is skipped, so neither list gets a duplicate.
            const bool present = std::any_of(t.actors.begin(), t.actors.end(),
                                             [&](const CastRef &ref) { return ref.person == star; });
            if (!present) {
                t.actors.push_back({star, "Khách mời"});
                c.persons[std::size_t(star)].titles.push_back(i);
            }
        }
        // Sorts each person's titles newest first, with the higher id first within a year. This
        // has to follow the additions above, or the star's new titles would stay at the end.
        for (Person &p : c.persons) {
            std::sort(p.titles.begin(), p.titles.end(), [&](int a, int b) {
                const Title &x = c.titles[std::size_t(a)], &y = c.titles[std::size_t(b)];
                return x.year != y.year ? x.year > y.year : x.id > y.id;
            });
        }
    }

    // Writes the notices shown for unreleased titles, and weekly slots, a notice and an end
    // estimate for running series and short dramas. Films and completed titles get none of these.
    void makeSchedules()
    {
        int next = 0;
        for (Title &t : c.titles) {
            if (t.releaseStatus == "upcoming" || t.releaseStatus == "trailer") {
                t.notification = "Phim sắp ra mắt, mời bạn đón xem!";
                continue;
            }
            if (t.releaseStatus != "releasing" || t.kind == 0)
                continue;
            const std::string &time = rng.pick(kReleaseTimes);
            // next counts the scheduled titles, so first slots rotate through the week. An
            // optional second slot is three days later: with next = 5 the days are 6 and 2, sorted
            // to 2 and 6, and the text reads "Thứ Ba và Thứ Bảy".
            t.schedule.push_back({next % 7 + 1, time});
            if (rng.percent(30))
                t.schedule.push_back({(next + 3) % 7 + 1, time});
            ++next;
            std::sort(t.schedule.begin(), t.schedule.end(),
                      [](const ScheduleSlot &a, const ScheduleSlot &b) { return a.weekday < b.weekday; });
            std::string days;
            for (std::size_t k = 0; k < t.schedule.size(); ++k)
                days += (k ? " và " : "") + std::string(kWeekdayNames[t.schedule[k].weekday]);
            t.notification = "Tập mới lúc " + time + " " + days + " hằng tuần";
            // Assumes two new episodes per slot for series and five for short dramas. A schedule
            // has at least one slot by now, so the divisor below is not zero.
            const int perWeek = int(t.schedule.size()) * (t.vertical ? 5 : 2);
            const int remaining = t.episodeCount.value_or(0) - t.currentEpisode.value_or(0);
            // Rounds up: 5 episodes left at 2 a week give (5 + 1) / 2 = 3 weeks.
            const int weeks = (remaining + perWeek - 1) / perWeek;
            t.endDateRelative = weeks <= 1 ? "Kết thúc trong tuần này" : "Còn " + std::to_string(weeks) + " tuần nữa";
        }
    }
};

} // namespace

// Returns a pointer into this catalogue, valid as long as it lives, or null for an unknown type.
const std::vector<Taxon> *Catalogue::group(const std::string &type) const
{
    if (type == "category") return &categories;
    if (type == "country") return &countries;
    if (type == "kind") return &kinds;
    if (type == "format") return &formats;
    if (type == "server") return &servers;
    return nullptr;
}

// Returns the position in the group, not the taxon's id, and -1 when the slug is missing.
int Catalogue::findTaxon(const std::vector<Taxon> &group, const std::string &slug)
{
    for (std::size_t i = 0; i < group.size(); ++i)
        if (group[i].slug == slug)
            return int(i);
    return -1;
}

// The map is built on the first call, from the object it is called on, and then shared by later
// calls. It therefore relies on there being one catalogue whose titles no longer change.
int Catalogue::findTitleBySlug(const std::string &slug) const
{
    static const auto index = [this] {
        std::map<std::string, int> map;
        for (std::size_t i = 0; i < titles.size(); ++i)
            map.emplace(titles[i].slug, int(i));
        return map;
    }();
    const auto it = index.find(slug);
    return it == index.end() ? -1 : it->second;
}

int Catalogue::findTitleById(std::int64_t id) const
{
    // Id 1003 gives index 2. Ids below 1001 or past the last title give -1.
    const std::int64_t i = id - 1001; // ids are assigned in order
    return i >= 0 && i < std::int64_t(titles.size()) ? int(i) : -1;
}

int Catalogue::findPersonBySlug(const std::string &slug) const
{
    for (std::size_t i = 0; i < persons.size(); ++i)
        if (persons[i].slug == slug)
            return int(i);
    return -1;
}

// The local static is built on the first call, and C++ guarantees that happens once even with
// several threads. Callers share the same read-only object.
const Catalogue &catalogue()
{
    static const Catalogue instance = Builder().build();
    return instance;
}

std::string imagePath(const std::string &folder, const std::string &slug)
{
    return "images/" + folder + "/" + slug + ".jpg";
}

} // namespace sample
