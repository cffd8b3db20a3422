#pragma once

// The run-time state of one server that tests and the control endpoints change:
// request log, collected analytics hits, raw answers, the manifest and the fault rules.

#include "fault_rules.h"
#include "reply.h"
#include "sample_server.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sample {

class ServerState
{
public:
    FaultRules faults;
    std::string mediaDir;
    std::string imagesDir;

    void recordRequest(RequestRecord record, bool collectedHit);
    std::vector<RequestRecord> requests() const;
    std::vector<RequestRecord> collectedHits() const;
    void clearRequests(); // also forgets the collected hits

    std::optional<Reply> rawResponse(const std::string &path) const;
    void setRawResponse(const std::string &path, int status, const std::string &contentType, const std::string &body);
    void clearRawResponses();

    std::string currentManifest(const std::string &origin) const;
    void setManifest(std::string json);
    bool patchManifest(const std::string &patch, const std::string &origin);
    void resetManifest();

private:
    mutable std::mutex _mutex;
    std::vector<RequestRecord> _requests;
    std::vector<RequestRecord> _hits;
    std::map<std::string, Reply> _raw;
    std::optional<std::string> _manifest; // none: the generated default
};

} // namespace sample
