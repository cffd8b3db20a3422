// The sample server's own reading of a request, after cpp-httplib has parsed
// the wire: the first line is "METHOD target", the rest the body. The target is
// also read as a Host header, which must never let a foreign name through. The target's
// path is decoded and its query read into parameters as the server does; the
// request then goes to the control endpoints (on a fresh state, whose fault
// rules are then applied to its path, a catalogue path and the raw target) or
// to the catalogue endpoints, whose every answer must be a JSON body with an
// HTTP status.

#include "fuzz_targets.h"

#include "access.h"
#include "catalogue_api.h"
#include "control_api.h"
#include "reply.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>

namespace fuzz {

namespace {

sample::CatalogueApi &catalogue()
{
    static sample::CatalogueApi api;
    return api;
}

void requireAnswer(const sample::Reply &reply)
{
    require(reply.status >= 100 && reply.status <= 599, "every answer has an HTTP status");
}

} // namespace

void sample_server(QByteArrayView input)
{
    const auto [requestLine, body] = firstLine(input);
    const std::string line(requestLine.data(), std::size_t(requestLine.size()));
    const std::size_t space = line.find(' ');
    sample::RequestContext request;
    request.method = space == std::string::npos ? line : line.substr(0, space);
    const std::string target = space == std::string::npos ? std::string() : line.substr(space + 1);
    const std::size_t question = target.find('?');
    request.path = sample::urlDecode(target.substr(0, question), false);
    if (question != std::string::npos)
        request.params = sample::parseQuery(target.substr(question + 1));
    request.body.assign(body.data(), std::size_t(body.size()));
    request.contentType = "application/json";
    request.origin = "http://127.0.0.1:8080";
    const std::string token = "0123456789abcdef0123456789abcdef";
    request.authorization = "Bearer " + token;

    if (sample::isOwnHost(target, 8080, false)) {
        std::string name = target.substr(0, target.rfind(':'));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        require(name == "127.0.0.1" || name == "localhost" || name == "[::1]", "only loopback names are the server's own");
    }

    if (request.path.rfind("/__control/", 0) == 0) {
        sample::ServerState state;
        requireAnswer(sample::handleControl(request, state, std::string(), token));
        (void)state.faults.apply(request.path);
        (void)state.faults.apply("/api/sites/phim/videos");
        // Any bytes the input chooses, as long as a request target the server's HTTP
        // library takes (it answers 414 past 8192 bytes).
        (void)state.faults.apply(target.substr(0, 8192));
        return;
    }
    if (const std::optional<sample::Reply> reply = catalogue().handle(request)) {
        requireAnswer(*reply);
        try {
            (void)JsonDocument::parse(QByteArrayView(reply->body.data(), qsizetype(reply->body.size())));
        } catch (const JsonParseError &) {
            require(false, "every catalogue answer is JSON");
        }
    }
}

} // namespace fuzz
