#pragma once

#include "reply.h"

#include <string>

namespace sample {

class ServerState;

// The "/__control/" endpoints: the in-process controls over HTTP (request log,
// fault rules, manifest, raw answers). Documented in README.md. Every request
// must present `token` ("Authorization: Bearer <token>", else 403) and may carry
// only a JSON body ("Content-Type: application/json", else 415).
Reply handleControl(const RequestContext &request, ServerState &state, const std::string &certificatePem,
                    const std::string &token);

} // namespace sample
