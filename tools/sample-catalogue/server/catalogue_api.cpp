/*
 * Answers the catalogue's HTTP requests with JSON. handle() matches the path prefix, checks the
 * method and passes the rest of the path to one endpoint method, which reads its parameters and
 * replies with an error or with an object built by success(). List endpoints work on positions in
 * catalogue().titles: they filter to a vector of positions, sort it, cut it to length and write
 * the titles found there. The same positions index _counts, the views and ratings that POST
 * requests change, so the two must stay in the same order. _counts is shared between requests and
 * guarded by _mutex; readers take a copy through snapshot() and write their JSON without holding
 * the lock.
 */
#include "catalogue_api.h"

#include "content/text_fold.h"
#include "core/json.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <sstream>

namespace sample {

namespace {

// The trailing slash is part of the match: "/api/sites/phim" without it is not a catalogue path,
// and handle() returns none for it.
const std::string kBase = "/api/sites/phim/";
const std::string kPostBase = "/api/v1/videos/";

// Strict decimal parsing: the whole text has to be one number that fits in a long long. "12" and
// "-3" pass; "", " 12", "+12", "12abc" and numbers too large give none.
std::optional<long long> parseInteger(const std::string &text)
{
    long long value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use and still reports success, so "12abc"
    // is caught only by comparing ptr with the end of the text.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// An integer parameter: the fallback when absent or empty, none when it is not an integer.
std::optional<long long> intParam(const Params &params, const std::string &key, long long fallback)
{
    const std::string text = paramValue(params, key);
    // The range is left to the caller: "0" and "-3" are integers and come back as values, which is
    // why the endpoints also test for < 1.
    return text.empty() ? std::optional<long long>(fallback) : parseInteger(text);
}

// The index of a page's first item; total for a page past the end, however far
// (the page number is the client's and may be near the largest integer).
long long pageStart(long long page, long long pageSize, long long total)
{
    // Rounded up, so a partly filled last page counts: 50 titles at 24 a page make (50 + 23) / 24
    // = 3 pages. An empty list has 0 pages, so page 1 is already past the end and starts at 0.
    // Both page and pageSize must be at least 1.
    const long long pages = (total + pageSize - 1) / pageSize;
    // Comparing page numbers before multiplying keeps the product within the list's size. With 50
    // titles at 24 a page, page 3 starts at 48 and page 4 gives 50, while a huge page number never
    // reaches the multiplication, which it could overflow.
    return page - 1 >= pages ? total : (page - 1) * pageSize;
}

// Other spellings, such as "TRUE" or "yes", count as off and are not reported as errors.
bool flagParam(const Params &params, const std::string &key)
{
    const std::string value = paramValue(params, key);
    return value == "1" || value == "true";
}

// Empty parts in the middle are kept, but a trailing separator adds none: "a//b" gives "a", "",
// "b", while "a/" gives just "a" and "" gives no parts. A path with one slash at its end therefore
// reaches the same endpoint as without it.
std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

// Writes a JSON array of titles in the order of the indices. These are positions in the catalogue,
// not title ids, and counts must be a full snapshot, since the same position is used in both.
void writeItems(JsonWriter &w, const std::vector<int> &indices, const std::vector<Counts> &counts,
                const std::string &origin, bool compact = true)
{
    const Catalogue &c = catalogue();
    w.beginArray();
    for (int i : indices)
        writeVideoItem(w, c.titles[std::size_t(i)], counts[std::size_t(i)], origin, compact);
    w.endArray();
}

// The length every list of titles is stretched to for benchmarks of long lists
// (TAVELO_SAMPLE_LIST_LENGTH; 0: lists as they are). Past its end the list
// starts over with copies that have their own id, slug and picture addresses
// (the same pictures under "?copy=N"), so a client sees distinct titles.
long long stretchedListLength()
{
    // The variable is read once, on the first call, and kept for the life of the process. Text
    // that is not an integer and negative numbers both end up as 0, which leaves lists
    // unstretched.
    static const long long length = [] {
        const char *text = std::getenv("TAVELO_SAMPLE_LIST_LENGTH");
        return text ? std::max(0LL, parseInteger(text).value_or(0)) : 0LL;
    }();
    return length;
}

// A title of a stretched list: copy `pass` (0: the title itself).
void writeListedCopy(JsonWriter &w, const Title &title, const Counts &counts, const std::string &origin, bool compact,
                     long long pass)
{
    // Pass 0 is written straight through, so an unstretched list skips the text editing below.
    if (pass == 0) {
        writeVideoItem(w, title, counts, origin, compact);
        return;
    }
    Title copy = title;
    // Ids stay distinct as long as the catalogue's own are below 1000000: title 17 in pass 2
    // becomes 2000017.
    copy.id = title.id + int(pass) * 1000000;
    // The copy is written to a JSON text of its own first, because the slug and picture addresses
    // are changed in the finished text and not in the Title.
    JsonWriter item;
    writeVideoItem(item, copy, counts, origin, compact);
    std::string json = item.take().toStdString();
    const std::string suffix = "-" + std::to_string(pass);
    const std::string slug = "\"slug\":\"" + title.slug + "\"";
    // The suffix goes in just before the closing quote: "slug":"abc" becomes "slug":"abc-2" in
    // pass 2. The search text has to match the writer's output exactly, with no space after the
    // colon; when it is not found, the slug is left as it is.
    if (const auto at = json.find(slug); at != std::string::npos)
        json.insert(at + slug.size() - 1, suffix);
    const std::string picture = "/" + title.slug + ".jpg";
    const std::string query = "?copy=" + std::to_string(pass);
    // The next search starts behind the inserted query. Starting again at the same place would
    // find the same address each time and the loop would not end.
    for (auto at = json.find(picture); at != std::string::npos; at = json.find(picture, at + picture.size() + query.size()))
        json.insert(at + picture.size(), query);
    w.raw(QByteArray::fromStdString(json));
}

// Any period other than "day" and "month" is read as the week, so callers check the client's text
// first.
std::int64_t periodViews(const Title &t, const std::string &period)
{
    return period == "day" ? t.viewsDay : period == "month" ? t.viewsMonth : t.viewsWeek;
}

// Orders titles by a key, highest first; catalogue order breaks ties.
void sortBy(std::vector<int> &indices, const std::function<double(int)> &key)
{
    // The key is worked out again for each comparison, so it has to be cheap and must not change
    // during the sort. That is why the callers read counts from a snapshot and not from the live
    // numbers.
    std::stable_sort(indices.begin(), indices.end(), [&](int a, int b) { return key(a) > key(b); });
}

std::vector<int> allTitles()
{
    std::vector<int> indices(catalogue().titles.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = int(i);
    return indices;
}

// The positions come out in ascending order, which is the catalogue order that sortBy() falls back
// on for equal keys.
std::vector<int> filtered(const std::function<bool(const Title &)> &keep)
{
    std::vector<int> out;
    const auto &titles = catalogue().titles;
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (keep(titles[i]))
            out.push_back(int(i));
    return out;
}

// Takes its list by value and returns the sorted copy, so calls can be nested, as in
// firstN(latest(filtered(...)), 12).
std::vector<int> latest(std::vector<int> indices)
{
    sortBy(indices, [](int i) { return catalogue().titles[std::size_t(i)].updatedOrder; });
    return indices;
}

std::vector<int> firstN(std::vector<int> indices, std::size_t n)
{
    // The test matters because resize() would also lengthen a short list, filling it with zeros,
    // and 0 is the position of a real title.
    if (indices.size() > n)
        indices.resize(n);
    return indices;
}

// A plain linear search, meant for short lists; years() uses it for year numbers as well as
// positions.
bool hasIndex(const std::vector<int> &list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Builds the object shared by the successful replies: "success": true, then whatever members()
// writes. The callback runs before this returns, so it may capture locals by reference, and it has
// to close each object and array it opens.
std::string success(const std::function<void(JsonWriter &)> &members)
{
    JsonWriter w;
    w.beginObject().key("success").value(true);
    members(w);
    w.endObject();
    return w.take().toStdString();
}

// The noun used in the message for an unknown taxonomy slug. "server" has no line of its own and
// takes the last return, as would any new type until it is given one.
const char *typeLabel(const std::string &type)
{
    if (type == "category") return "thể loại";
    if (type == "country") return "quốc gia";
    if (type == "kind") return "loại phim";
    if (type == "format") return "định dạng";
    return "máy chủ";
}

} // namespace

// Fills the counters in catalogue order, which is what lets one position index both the titles and
// _counts. No lock is needed, as the object is not yet shared.
CatalogueApi::CatalogueApi()
{
    for (const Title &t : catalogue().titles)
        _counts.push_back({t.views, t.likes, t.dislikes});
}

// Copies the counters in one locked step, so a reply sorts by and shows the same numbers even
// while POST requests go on. The mutex is not recursive: don't call this while holding it.
std::vector<Counts> CatalogueApi::snapshot() const
{
    std::lock_guard lock(_mutex);
    return _counts;
}

// None means that the path lies outside both prefixes and the caller may try something else; a
// path under a prefix that matches no endpoint gets a 404 reply instead.
std::optional<Reply> CatalogueApi::handle(const RequestContext &request)
{
    const std::string &path = request.path;
    if (path.rfind(kPostBase, 0) == 0) {
        const auto parts = split(path.substr(kPostBase.size()), '/');
        // Expects exactly "<id>/view" or "<id>/rate". The path is checked before the method, so a
        // GET of an unknown path here is a 404 and a GET of a known one a 405.
        if (parts.size() != 2 || (parts[1] != "view" && parts[1] != "rate"))
            return errorReply(404, "Không tìm thấy đường dẫn yêu cầu");
        if (request.method != "POST")
            return errorReply(405, "Phương thức không được hỗ trợ");
        return parts[1] == "view" ? view(parts[0]) : rate(parts[0], request);
    }
    if (path.rfind(kBase, 0) != 0)
        return std::nullopt;
    // Here the method comes first, so a POST to any path under this prefix is a 405, whether or
    // not the endpoint exists. HEAD builds the same reply as GET.
    if (request.method != "GET" && request.method != "HEAD")
        return errorReply(405, "Phương thức không được hỗ trợ");

    const auto parts = split(path.substr(kBase.size()), '/');
    const Catalogue &c = catalogue();
    if (parts.size() == 1) {
        const std::string &name = parts[0];
        if (name == "videos") return videos(request);
        if (name == "years") return years();
        if (name == "taxonomies") return taxonomies(request);
        if (name == "schedules") return schedules(request);
        if (name == "home-taxonomy-rows") return homeRows(request);
        if (name == "settings") return settings(request);
    } else if (parts.size() >= 2 && parts[0] == "videos") {
        // Tested before the slug lookup, as "top-views" sits where a title's slug would; a title
        // with that slug could not be reached through its detail path.
        if (parts.size() == 2 && parts[1] == "top-views")
            return topViews(request);
        const int title = c.findTitleBySlug(parts[1]);
        // The message names the film only for paths short enough to be an endpoint; longer ones
        // drop through to the general 404 at the end.
        if (parts.size() <= 3 && title < 0)
            return errorReply(404, "Không tìm thấy phim: " + parts[1]);
        if (parts.size() == 2) return detail(title, request);
        if (parts.size() == 3 && parts[2] == "related") return related(title, request);
        if (parts.size() == 3 && parts[2] == "related-parts") return relatedParts(title, request);
    } else if (parts.size() == 2 && parts[0] == "persons") {
        return person(parts[1], request);
    }
    return errorReply(404, "Không tìm thấy đường dẫn yêu cầu");
}

// Works in a fixed order: check the parameters, filter, sort, then cut out one page. A bad
// parameter is reported before any title is looked at.
Reply CatalogueApi::videos(const RequestContext &request)
{
    const Catalogue &c = catalogue();
    const Params &q = request.params;
    const auto page = intParam(q, "page", 1);
    const auto limit = intParam(q, "limit", 24);
    if (!page || *page < 1)
        return errorReply(400, "Tham số \"page\" không hợp lệ");
    if (!limit || *limit < 1)
        return errorReply(400, "Tham số \"limit\" không hợp lệ");
    // A larger limit is lowered to 100 without an error, and the reply's "limit" shows the value
    // really used.
    const long long pageSize = std::min<long long>(*limit, 100);

    // Taxonomy filters: an unknown slug is an error, as on the real catalogue.
    struct TaxonFilter { const char *key; const std::vector<Taxon> *group; int index; };
    // The key is the query parameter, the case tested in the filter below and the argument of
    // typeLabel(), so a new taxonomy needs a line in all three places. Index -1 marks a filter
    // that the request does not use.
    std::vector<TaxonFilter> taxonFilters = {
        {"category", &c.categories, -1}, {"kind", &c.kinds, -1}, {"country", &c.countries, -1},
        {"format", &c.formats, -1},      {"server", &c.servers, -1}};
    for (TaxonFilter &f : taxonFilters) {
        const std::string value = paramValue(q, f.key);
        if (value.empty())
            continue;
        f.index = Catalogue::findTaxon(*f.group, value);
        if (f.index < 0)
            return errorReply(404, std::string("Không tìm thấy ") + typeLabel(f.key) + ": " + value);
    }
    std::optional<long long> year;
    if (!paramValue(q, "year").empty()) {
        year = parseInteger(paramValue(q, "year"));
        if (!year)
            return errorReply(400, "Năm phát hành không hợp lệ: " + paramValue(q, "year"));
    }
    // Unlike a taxonomy slug, an unknown tag or release status is not an error; it just matches no
    // title and gives an empty list.
    const std::string tag = paramValue(q, "tag");
    const std::string status = paramValue(q, "release_status");
    const bool inCinema = flagParam(q, "in_cinema");
    const bool featured = flagParam(q, "is_featured");
    const std::string hotPeriod = paramValue(q, "hot_period");
    // The period is checked even when another sort is asked for, though only "hot" uses it.
    if (!hotPeriod.empty() && hotPeriod != "day" && hotPeriod != "week" && hotPeriod != "month")
        return errorReply(400, "Khoảng thời gian không hợp lệ: " + hotPeriod);
    std::string sort = paramValue(q, "sort");
    static const std::vector<std::string> sorts = {"latest", "view", "year", "likes", "hot", "top-rating", "top-views"};
    if (!sort.empty() && std::find(sorts.begin(), sorts.end(), sort) == sorts.end())
        return errorReply(400, "Kiểu sắp xếp không hợp lệ: " + sort);
    // Naming a period without a sort implies "hot"; with neither, the newest updates come first.
    if (sort.empty())
        sort = hotPeriod.empty() ? "latest" : "hot";
    std::vector<std::string> words;
    // The query is folded with foldText() because it is compared with foldedSearch. Repeated
    // spaces give empty parts, which are dropped here.
    for (const std::string &word : split(foldText(paramValue(q, "q")), ' '))
        if (!word.empty())
            words.push_back(word);

    // The conditions are joined by "and": a title must pass each filter that is set. Filters left
    // at -1, empty or off are skipped, so a request without parameters keeps the whole catalogue.
    std::vector<int> indices = filtered([&](const Title &t) {
        for (const TaxonFilter &f : taxonFilters) {
            if (f.index < 0)
                continue;
            const std::string key = f.key;
            if (key == "category" && !hasIndex(t.categories, f.index)) return false;
            if (key == "kind" && t.kind != f.index) return false;
            if (key == "country" && !hasIndex(t.countries, f.index)) return false;
            if (key == "format" && !hasIndex(t.formats, f.index)) return false;
            if (key == "server" && std::none_of(t.servers.begin(), t.servers.end(),
                                                [&](const ServerEntry &s) { return s.server == f.index; }))
                return false;
        }
        if (year && t.year != *year) return false;
        if (!tag.empty() && std::find(t.tags.begin(), t.tags.end(), tag) == t.tags.end()) return false;
        if (!status.empty() && t.releaseStatus != status) return false;
        if (inCinema && !t.inCinema) return false;
        if (featured && !t.featured) return false;
        // Each word may stand anywhere in the text, in any order, and also inside a longer word.
        for (const std::string &word : words)
            if (t.foldedSearch.find(word) == std::string::npos)
                return false;
        return true;
    });

    // One snapshot serves both the sorting and the writing below, so the order of the list agrees
    // with the numbers shown in it.
    const std::vector<Counts> counts = snapshot();
    const auto &titles = c.titles;
    if (sort == "latest") {
        indices = latest(indices);
    } else if (sort == "view" || sort == "top-views") {
        sortBy(indices, [&](int i) { return double(counts[std::size_t(i)].views); });
    } else if (sort == "year") {
        // Packs two keys in one number: year 2021 with updatedOrder 350 gives 202100350. Newer
        // years come first and later updates lead within a year, provided that updatedOrder stays
        // below 100000.
        sortBy(indices, [&](int i) { return titles[std::size_t(i)].year * 100000.0 + titles[std::size_t(i)].updatedOrder; });
    } else if (sort == "likes") {
        sortBy(indices, [&](int i) { return double(counts[std::size_t(i)].likes); });
    } else if (sort == "hot") {
        const std::string period = hotPeriod.empty() ? "week" : hotPeriod;
        sortBy(indices, [&](int i) { return double(periodViews(titles[std::size_t(i)], period)); });
    } else { // top-rating
        sortBy(indices, [&](int i) {
            const Title &t = titles[std::size_t(i)];
            // TMDB 8.1 with IMDb 7.9 gives 81007.9, ahead of TMDB 8.0 with IMDb 9.9 at 80009.9. A
            // missing rating counts as -1, which puts it below a rating of 0.
            return t.tmdb.value_or(-1.0) * 10000.0 + t.imdb.value_or(-1.0); // TMDB first, IMDb breaks ties
        });
    }

    const long long found = static_cast<long long>(indices.size());
    // Stretching only ever lengthens a list, and an empty result stays empty, as there is nothing
    // to repeat. This also keeps the division by found below from running with 0.
    const long long total = found > 0 ? std::max(found, stretchedListLength()) : 0;
    // An empty list still reports one page, so page 1 of it is the last page and has_more is
    // false.
    const long long totalPages = std::max<long long>(1, (total + pageSize - 1) / pageSize);
    const long long from = pageStart(*page, pageSize, total);
    const long long to = std::min(total, from + pageSize);
    // These two switches accept just "1", not the "true" that flagParam() also takes.
    const bool compact = paramValue(q, "compact") == "1";
    const bool includeTotal = paramValue(q, "include_total") == "1";

    return jsonReply(success([&](JsonWriter &w) {
        w.key("data").beginObject();
        w.key("items");
        w.beginArray();
        for (long long at = from; at < to; ++at) {
            // The remainder picks the title and the quotient the copy. With 30 titles found, place
            // 29 is the last original, and place 30 is title 0 again in pass 1.
            const auto i = std::size_t(indices[std::size_t(at % found)]);
            writeListedCopy(w, titles[i], counts[i], request.origin, compact, at / found);
        }
        w.endArray();
        w.key("page").value(qint64(*page));
        w.key("total_pages").value(qint64(totalPages));
        w.key("limit").value(qint64(pageSize));
        w.key("has_more").value(*page < totalPages);
        if (includeTotal)
            w.key("total").value(qint64(total));
        w.endObject();
    }));
}

// Returns three lists in one reply, one for each period, all cut to the same limit.
Reply CatalogueApi::topViews(const RequestContext &request)
{
    const auto limit = intParam(request.params, "limit", 20);
    if (!limit || *limit < 1)
        return errorReply(400, "Tham số \"limit\" không hợp lệ");
    const std::vector<Counts> counts = snapshot();
    return jsonReply(success([&](JsonWriter &w) {
        w.key("data").beginObject();
        for (const char *period : {"day", "week", "month"}) {
            // Titles without views in the period are left out, not listed last, so a list can be
            // shorter than the limit. The total is counted before the cut and may exceed the
            // number of items.
            std::vector<int> indices = filtered([&](const Title &t) { return periodViews(t, period) > 0; });
            const qint64 total = qint64(indices.size());
            sortBy(indices, [&](int i) { return double(periodViews(catalogue().titles[std::size_t(i)], period)); });
            w.key(period).beginObject();
            w.key("items");
            writeItems(w, firstN(indices, std::size_t(std::min<long long>(*limit, 100))), counts, request.origin);
            w.key("total_records").value(total);
            w.endObject();
        }
        w.endObject();
    }));
}

Reply CatalogueApi::detail(int title, const RequestContext &request)
{
    const Title &t = catalogue().titles[std::size_t(title)];
    // Copies the one element out of the temporary snapshot, which is gone at the end of this
    // statement.
    const Counts counts = snapshot()[std::size_t(title)];
    return jsonReply(success([&](JsonWriter &w) {
        w.key("video");
        writeVideoDetail(w, t, counts, request.origin);
        w.key("server_episodes");
        writeServerEpisodes(w, t, request.origin);
    }));
}

// Suggests titles of the same vertical that have this title's first category among their own, most
// viewed first. A title needs at least one category, since front() is read without a test.
Reply CatalogueApi::related(int title, const RequestContext &request)
{
    const auto limit = intParam(request.params, "limit", 12);
    if (!limit || *limit < 1)
        return errorReply(400, "Tham số \"limit\" không hợp lệ");
    const Title &self = catalogue().titles[std::size_t(title)];
    std::vector<int> indices = filtered([&](const Title &t) {
        return t.id != self.id && t.vertical == self.vertical && hasIndex(t.categories, self.categories.front());
    });
    const std::vector<Counts> counts = snapshot();
    sortBy(indices, [&](int i) { return double(counts[std::size_t(i)].views); });
    return jsonReply(success([&](JsonWriter &w) {
        w.key("data").beginObject().key("items");
        writeItems(w, firstN(indices, std::size_t(std::min<long long>(*limit, 100))), counts, request.origin);
        w.endObject();
    }));
}

Reply CatalogueApi::relatedParts(int title, const RequestContext &request)
{
    const Title &self = catalogue().titles[std::size_t(title)];
    std::vector<int> indices;
    // Franchise 0 means that the title belongs to none. Without this test, every other title with
    // no franchise would be listed as a part of it.
    if (self.franchise != 0)
        indices = filtered([&](const Title &t) { return t.franchise == self.franchise && t.id != self.id; });
    return jsonReply(success([&](JsonWriter &w) {
        w.key("data").beginObject().key("items");
        writeItems(w, indices, snapshot(), request.origin);
        w.endObject();
    }));
}

Reply CatalogueApi::years()
{
    std::vector<int> years;
    for (const Title &t : catalogue().titles)
        if (!hasIndex(years, t.year))
            years.push_back(t.year);
    // Sorting through reverse iterators puts the smallest year last, so the newest comes first.
    std::sort(years.rbegin(), years.rend());
    return jsonReply(success([&](JsonWriter &w) {
        w.key("data").beginObject().key("years").beginArray();
        for (int year : years)
            w.value(year);
        w.endArray().endObject();
    }));
}

Reply CatalogueApi::taxonomies(const RequestContext &request)
{
    const Catalogue &c = catalogue();
    const std::string type = paramValue(request.params, "type");
    return jsonReply(success([&](JsonWriter &w) {
        w.key("data").beginObject();
        for (const char *name : {"category", "country", "kind", "format", "server"}) {
            // With no type, the five groups are all written. A type that matches none of them is
            // not an error and gives an empty "data" object.
            if (!type.empty() && type != name)
                continue;
            w.key(name).beginArray();
            for (const Taxon &taxon : *c.group(name))
                writeTaxon(w, taxon);
            w.endArray();
        }
        w.endObject();
    }));
}

// Pages through one person's titles in the order in which the catalogue lists them for that
// person.
Reply CatalogueApi::person(const std::string &slug, const RequestContext &request)
{
    const Catalogue &c = catalogue();
    const int index = c.findPersonBySlug(slug);
    if (index < 0)
        return errorReply(404, "Không tìm thấy nghệ sĩ: " + slug);
    const auto page = intParam(request.params, "page", 1);
    const auto limit = intParam(request.params, "limit", 30);
    if (!page || *page < 1 || !limit || *limit < 1)
        return errorReply(400, "Tham số phân trang không hợp lệ");
    const Person &p = c.persons[std::size_t(index)];
    const long long pageSize = std::min<long long>(*limit, 100);
    const long long total = static_cast<long long>(p.titles.size());
    const long long totalPages = std::max<long long>(1, (total + pageSize - 1) / pageSize);
    const long long from = pageStart(*page, pageSize, total);
    const long long to = std::min(total, from + pageSize);
    // pageStart() never goes past total and to is never below from, so both iterators stay inside
    // the list; a page past the end gives an empty range.
    const std::vector<int> items(p.titles.begin() + from, p.titles.begin() + to);
    return jsonReply(success([&](JsonWriter &w) {
        w.key("person");
        writePerson(w, p, request.origin);
        w.key("videos");
        writeItems(w, items, snapshot(), request.origin);
        w.key("page").value(qint64(*page));
        w.key("total_pages").value(qint64(totalPages));
    }));
}

Reply CatalogueApi::schedules(const RequestContext &request)
{
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    // tm_wday counts from Sunday = 0, while this API runs from Monday = 1 to Sunday = 7, so only
    // Sunday needs changing.
    const int todayWeekday = today.tm_wday == 0 ? 7 : today.tm_wday;
    const auto weekday = intParam(request.params, "weekday", todayWeekday);
    if (!weekday || *weekday < 1 || *weekday > 7)
        return errorReply(400, "Thứ trong tuần không hợp lệ (1 = Thứ Hai … 7 = Chủ Nhật)");

    std::tm day = today;
    // Moves to the wanted weekday within the current Monday to Sunday week, which may lie in the
    // past. The day may leave the month: on Friday the 2nd, Monday gives 2 + 1 - 5 = -2, which
    // mktime() turns into the 28th if the month before has 30 days.
    day.tm_mday += int(*weekday) - todayWeekday;
    // Noon leaves room for a clock change between the two days: an hour more or less can't move
    // the result to another date.
    day.tm_hour = 12;
    std::mktime(&day);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &day);

    // The pointer refers to a slot inside the catalogue's own titles, so entries are valid only
    // while those stay unchanged.
    struct Entry { int title; const ScheduleSlot *slot; };
    std::vector<Entry> entries;
    const auto &titles = catalogue().titles;
    // One entry is made for each slot, not for each title: a title with two slots on the same day
    // is listed twice, each time with its own release_time.
    for (std::size_t i = 0; i < titles.size(); ++i)
        for (const ScheduleSlot &slot : titles[i].schedule)
            if (slot.weekday == *weekday)
                entries.push_back({int(i), &slot});
    // Stable, so titles released at the same time stay in catalogue order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.slot->releaseTime < b.slot->releaseTime; });
    const std::vector<Counts> counts = snapshot();

    return jsonReply(success([&](JsonWriter &w) {
        w.key("data").beginObject();
        w.key("items").beginArray();
        for (const Entry &e : entries) {
            const Title &t = titles[std::size_t(e.title)];
            w.beginObject();
            w.key("video");
            writeVideoItem(w, t, counts[std::size_t(e.title)], request.origin, true);
            w.key("schedule").beginObject().key("release_time").value(e.slot->releaseTime)
                .key("weekday").value(e.slot->weekday).endObject();
            w.key("full_schedules").beginArray();
            for (const ScheduleSlot &slot : t.schedule)
                w.beginObject().key("release_time").value(slot.releaseTime).key("weekday").value(slot.weekday).endObject();
            w.endArray();
            w.key("notification").value(t.notification);
            w.key("end_date_relative").value(t.endDateRelative);
            w.endObject();
        }
        w.endArray();
        w.key("weekday").value(qint64(*weekday));
        w.key("today_weekday").value(todayWeekday);
        w.key("date").value(date);
        w.key("weekdays").beginArray();
        for (int d = 1; d <= 7; ++d)
            w.value(d);
        w.endArray();
        w.key("total_records").value(qint64(entries.size()));
        w.endObject();
    }));
}

// Builds a fixed set of rows that differ in shape on purpose, as the notes at the rows say: titles
// given directly, given per language, or not given at all. Keep those differences when changing a
// row, down to the order of the language keys.
Reply CatalogueApi::homeRows(const RequestContext &request)
{
    const Catalogue &c = catalogue();
    const std::vector<Counts> counts = snapshot();
    const std::string &origin = request.origin;
    auto taxonIndex = [](const std::vector<Taxon> &group, const char *slug) {
        return Catalogue::findTaxon(group, slug);
    };
    // These lookups go by slug, and taxonomyRow() uses the results directly as subscripts. The
    // slugs named in this method therefore have to exist in the catalogue.
    const int korea = taxonIndex(c.countries, "han-quoc");
    const int japan = taxonIndex(c.countries, "nhat-ban");
    const int action = taxonIndex(c.categories, "hanh-dong");
    const int cartoon = taxonIndex(c.categories, "hoat-hinh");
    // Uses the snapshot taken at the top, so the rows agree with each other on the view counts.
    auto byViews = [&](std::vector<int> indices) {
        sortBy(indices, [&](int i) { return double(counts[std::size_t(i)].views); });
        return indices;
    };
    auto taxonomyRow = [&](JsonWriter &w, const char *type, const std::vector<Taxon> &group, int index) {
        w.key("taxonomy_type").value(type);
        w.key("taxonomy_id").value(group[std::size_t(index)].id);
        w.key("taxonomy");
        writeTaxon(w, group[std::size_t(index)]);
    };
    auto items = [&](JsonWriter &w, const std::vector<int> &indices) { writeItems(w, indices, counts, origin); };

    return jsonReply(success([&](JsonWriter &w) {
        w.key("default_lang").value("vi");
        w.key("data").beginArray();

        // Plain "videos".
        w.beginObject().key("section_title").value("Phim Hàn Quốc mới cập nhật");
        taxonomyRow(w, "country", c.countries, korea);
        w.key("limit").value(12).key("style").value("carousel").key("videos");
        items(w, firstN(latest(filtered([&](const Title &t) { return hasIndex(t.countries, korea); })), 12));
        w.endObject();

        // Per-language lists with an entry under the empty language code.
        w.beginObject().key("section_title").value("");
        w.key("section_by_lang").beginObject();
        w.key("").beginObject().key("section_title").value("Phim bộ đang chiếu")
            .key("see_more_url").value("/danh-sach/phim-bo").endObject();
        w.key("en").beginObject().key("section_title").value("Airing series").endObject();
        w.endObject();
        // The 1 is a position in c.kinds and the same one that the filters below compare with
        // t.kind, so reordering the kinds means changing them together.
        taxonomyRow(w, "kind", c.kinds, 1);
        w.key("limit").value(15);
        w.key("videos_by_lang").beginObject();
        w.key("");
        items(w, firstN(latest(filtered([](const Title &t) { return t.kind == 1 && t.releaseStatus == "releasing"; })), 15));
        w.key("en");
        items(w, firstN(byViews(filtered([](const Title &t) { return t.kind == 1; })), 15));
        w.endObject().endObject();

        // Per-language lists keyed by the default language, which is not the first member.
        w.beginObject().key("section_title").value("Hành động");
        w.key("section_by_lang").beginObject();
        w.key("en").beginObject().key("section_title").value("Action").endObject();
        w.key("vi").beginObject().key("section_title").value("Hành động gay cấn").endObject();
        w.endObject();
        taxonomyRow(w, "category", c.categories, action);
        w.key("videos_by_lang").beginObject();
        w.key("en");
        // The 5 is likewise a position, in c.countries, and only the title's first country is
        // compared. Each title in the category needs at least one country for this.
        items(w, firstN(latest(filtered([&](const Title &t) { return hasIndex(t.categories, action) && t.countries[0] == 5; })), 6));
        w.key("vi");
        items(w, firstN(byViews(filtered([&](const Title &t) { return hasIndex(t.categories, action); })), 12));
        w.endObject().endObject();

        // Per-language lists with neither "" nor the default language: the first member counts.
        w.beginObject().key("section_title").value("Hoạt hình cho cả nhà");
        taxonomyRow(w, "category", c.categories, cartoon);
        w.key("limit").value(12);
        w.key("videos_by_lang").beginObject();
        w.key("en");
        items(w, firstN(byViews(filtered([&](const Title &t) { return hasIndex(t.categories, cartoon); })), 12));
        w.key("ja");
        items(w, firstN(byViews(filtered([&](const Title &t) {
            return hasIndex(t.categories, cartoon) && hasIndex(t.countries, japan);
        })), 12));
        w.endObject().endObject();

        // Taxonomy only: the client asks the list endpoint.
        w.beginObject().key("section_title").value("Phim hành động");
        taxonomyRow(w, "category", c.categories, action);
        w.key("limit").value(10).key("style").value("grid").endObject();

        // No "limit" and more than twelve titles.
        w.beginObject().key("section_title").value("Phim lẻ xem nhiều");
        taxonomyRow(w, "kind", c.kinds, 0);
        w.key("videos");
        items(w, firstN(byViews(filtered([](const Title &t) { return t.kind == 0; })), 20));
        w.endObject();

        // Taxonomy only, short dramas.
        w.beginObject().key("section_title").value("Short Drama hot");
        taxonomyRow(w, "category", c.categories, taxonIndex(c.categories, "short-drama"));
        w.key("limit").value(12).endObject();

        // Taxonomy only with no title of its own: the taxonomy's name is the heading.
        w.beginObject().key("section_title").value("");
        taxonomyRow(w, "country", c.countries, taxonIndex(c.countries, "viet-nam"));
        w.key("limit").value(12).endObject();

        // A limit above the most the client shows.
        w.beginObject().key("section_title").value("Mới cập nhật");
        w.key("taxonomy_type").value("sort");
        w.key("taxonomy").beginObject().key("id").value(0).key("name").value("Mới nhất")
            .key("slug").value("latest").key("type").value("sort").endObject();
        w.key("limit").value(50).key("videos");
        // Gives at most 35 titles under a stated limit of 50, so the limit is not a count of what
        // follows.
        items(w, firstN(latest(allTitles()), 35));
        w.endObject();

        // Nothing to show: the client drops it.
        w.beginObject().key("section_title").value("Gợi ý cho bạn").key("videos").beginArray().endArray().endObject();

        w.endArray();
    }));
}

Reply CatalogueApi::settings(const RequestContext &request)
{
    std::string host = request.origin.substr(request.origin.find("://") + 3);
    return jsonReply(success([&](JsonWriter &w) {
        w.key("data").beginObject();
        w.key("name").value("Tavelo");
        w.key("domain").value(host);
        w.key("logo_url").value(request.origin + "/images/logo.jpg");
        w.key("favicon_url").value("");
        w.key("description").value("Kho phim Vietsub, thuyết minh và phim ngắn dọc cập nhật mỗi ngày.");
        w.key("default_lang").value("vi");
        w.key("enabled_langs").value("vi,en");
        w.endObject();
    }));
}

Reply CatalogueApi::view(const std::string &id)
{
    const auto number = parseInteger(id);
    // An id that is not a number gets the same 404 as a number that no title has.
    const int title = number ? catalogue().findTitleById(*number) : -1;
    if (title < 0)
        return errorReply(404, "Không tìm thấy phim có mã " + id);
    std::int64_t views = 0;
    {
        std::lock_guard lock(_mutex);
        // The new value is read in the same locked step that raises it, so two requests at once
        // get different numbers. The lock ends with the block, before the reply is built.
        views = ++_counts[std::size_t(title)].views;
    }
    return jsonReply(success([&](JsonWriter &w) { w.key("views").value(qint64(views)); }));
}

Reply CatalogueApi::rate(const std::string &id, const RequestContext &request)
{
    const auto number = parseInteger(id);
    const int title = number ? catalogue().findTitleById(*number) : -1;
    if (title < 0)
        return errorReply(404, "Không tìm thấy phim có mã " + id);
    // The body is read as a query string, such as "action=like", and wins over the address; the
    // address parameter counts only when the body gives no action.
    std::string action = paramValue(parseQuery(request.body), "action");
    if (action.empty())
        action = paramValue(request.params, "action");
    if (action != "like" && action != "dislike")
        return errorReply(400, "Hành động không hợp lệ: \"" + action + "\" (chỉ nhận like hoặc dislike)");
    Counts counts;
    {
        std::lock_guard lock(_mutex);
        Counts &c = _counts[std::size_t(title)];
        // Both branches name a field of the same type, so the increment acts on the stored counter
        // itself. Each request adds one; nothing is remembered about earlier ratings.
        ++(action == "like" ? c.likes : c.dislikes);
        // Copied while still locked, so the likes and dislikes in the reply belong to the same
        // moment.
        counts = c;
    }
    return jsonReply(success([&](JsonWriter &w) {
        w.key("likes").value(qint64(counts.likes));
        w.key("dislikes").value(qint64(counts.dislikes));
    }));
}

} // namespace sample
