#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sample {

using Params = std::vector<std::pair<std::string, std::string>>;

// One answer of the server before it goes on the wire.
struct Reply {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// What a route needs to know about a request.
struct RequestContext {
    std::string method;
    std::string path;   // decoded
    Params params;      // decoded, in the order sent
    std::string body;
    std::string contentType;
    std::string authorization; // the "Authorization" header as received
    std::string origin;        // the server's own scheme://127.0.0.1:port
};

// First value of a parameter; "" when absent.
std::string paramValue(const Params &params, const std::string &key);

// Decodes %XX escapes; with plusAsSpace also '+' → ' ' (query and form text).
std::string urlDecode(const std::string &text, bool plusAsSpace);

// "a=1&b=x%20y" → {{"a","1"},{"b","x y"}}, in order.
Params parseQuery(const std::string &text);

// {"success":false,"error":message} with the given status.
Reply errorReply(int status, const std::string &message);

// A JSON body with status 200.
Reply jsonReply(std::string body, int status = 200);

} // namespace sample
