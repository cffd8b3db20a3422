#pragma once

#include "reply.h"

#include <string>

namespace sample {

class ServerState;

// The "/__control/" endpoints of the program: the in-process controls over HTTP
// (request log, fault rules, manifest, raw answers). Documented in README.md.
Reply handleControl(const RequestContext &request, ServerState &state, const std::string &certificatePem);

} // namespace sample
