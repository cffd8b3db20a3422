/*
 * Holds one server's request log, raw answers and manifest behind a single mutex. Every method
 * here locks it for itself, and it is not recursive, so these methods must not call one another.
 * Readers return copies, which stay unchanged while other threads write. The manifest is stored
 * only once set or patched; until then it is generated for the caller's origin.
 */
#include "server_state.h"

#include "manifest.h"

namespace sample {

void ServerState::recordRequest(RequestRecord record, bool collectedHit)
{
    std::lock_guard lock(_mutex);
    // A hit goes into both lists; the copy must come first, because the move below empties the
    // record.
    if (collectedHit)
        _hits.push_back(record);
    _requests.push_back(std::move(record));
}

std::vector<RequestRecord> ServerState::requests() const
{
    std::lock_guard lock(_mutex);
    return _requests;
}

std::vector<RequestRecord> ServerState::collectedHits() const
{
    std::lock_guard lock(_mutex);
    return _hits;
}

void ServerState::clearRequests()
{
    std::lock_guard lock(_mutex);
    _requests.clear();
    _hits.clear();
}

std::optional<Reply> ServerState::rawResponse(const std::string &path) const
{
    std::lock_guard lock(_mutex);
    const auto it = _raw.find(path);
    if (it == _raw.end())
        return std::nullopt;
    return it->second;
}

void ServerState::setRawResponse(const std::string &path, int status, const std::string &contentType,
                                 const std::string &body)
{
    Reply reply;
    reply.status = status;
    reply.contentType = contentType;
    reply.body = body;
    std::lock_guard lock(_mutex);
    _raw[path] = std::move(reply);
}

void ServerState::clearRawResponses()
{
    std::lock_guard lock(_mutex);
    _raw.clear();
}

std::string ServerState::currentManifest(const std::string &origin) const
{
    std::lock_guard lock(_mutex);
    return _manifest ? *_manifest : defaultManifest(origin);
}

void ServerState::setManifest(std::string json)
{
    std::lock_guard lock(_mutex);
    _manifest = std::move(json);
}

bool ServerState::patchManifest(const std::string &patch, const std::string &origin)
{
    std::lock_guard lock(_mutex);
    // The first successful patch stores the default built for this origin, so currentManifest()
    // then ignores its own origin until resetManifest().
    auto patched = patchedManifest(_manifest ? *_manifest : defaultManifest(origin), patch);
    if (!patched)
        return false;
    _manifest = std::move(*patched);
    return true;
}

void ServerState::resetManifest()
{
    std::lock_guard lock(_mutex);
    _manifest.reset();
}

} // namespace sample
