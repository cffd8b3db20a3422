#pragma once

// Writes catalogue records in the shapes the client reads.

#include "content/catalogue.h"

#include <cstdint>
#include <string>

class JsonWriter;

namespace sample {

// The counters that change at run time (views, ratings).
struct Counts {
    std::int64_t views = 0;
    std::int64_t likes = 0;
    std::int64_t dislikes = 0;
};

// An image path in the title's (or person's) chosen form: "/images/…", "images/…" or an absolute address.
std::string imageUrl(PathForm form, const std::string &folder, const std::string &slug, const std::string &origin);

void writeTaxon(JsonWriter &w, const Taxon &taxon);
// A title as listed; `compact` leaves out the description.
void writeVideoItem(JsonWriter &w, const Title &title, const Counts &counts, const std::string &origin, bool compact);
// The full record of the detail answer.
void writeVideoDetail(JsonWriter &w, const Title &title, const Counts &counts, const std::string &origin);
void writeServerEpisodes(JsonWriter &w, const Title &title, const std::string &origin);
void writePerson(JsonWriter &w, const Person &person, const std::string &origin);

} // namespace sample
