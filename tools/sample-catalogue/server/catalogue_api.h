#pragma once

// The catalogue endpoints: GET under "/api/sites/phim" and the view and rating
// POSTs under "/api/v1/videos". Views and ratings change per server instance.

#include "catalogue_json.h"
#include "reply.h"

#include <mutex>
#include <optional>
#include <vector>

namespace sample {

class CatalogueApi
{
public:
    CatalogueApi();

    // The answer for a catalogue path; none when the path is not one of ours.
    std::optional<Reply> handle(const RequestContext &request);

private:
    Reply videos(const RequestContext &request);
    Reply topViews(const RequestContext &request);
    Reply detail(int title, const RequestContext &request);
    Reply related(int title, const RequestContext &request);
    Reply relatedParts(int title, const RequestContext &request);
    Reply years();
    Reply taxonomies(const RequestContext &request);
    Reply person(const std::string &slug, const RequestContext &request);
    Reply schedules(const RequestContext &request);
    Reply homeRows(const RequestContext &request);
    Reply settings(const RequestContext &request);
    Reply view(const std::string &id);
    Reply rate(const std::string &id, const RequestContext &request);

    std::vector<Counts> snapshot() const;

    mutable std::mutex _mutex;
    std::vector<Counts> _counts; // one per title
};

} // namespace sample
