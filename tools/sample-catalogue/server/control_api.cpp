/*
 * Answers the control requests of the sample server. handleControl first lets refusal check the
 * token and the content type, then strips the route prefix and walks a list of path and method
 * tests, where the first match answers and anything left over gets 404. The handlers keep nothing
 * themselves: they read or change the passed ServerState. Bodies parsed here are read inside try
 * blocks, so malformed JSON becomes a 400 reply and not an exception to the caller.
 */
#include "control_api.h"

#include "access.h"
#include "core/json.h"
#include "path_pattern.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace sample {

namespace {

// Each pair becomes a two-element array, which keeps the order and repeated names; an object keyed
// by name could not reliably hold two headers of the same name.
void writePairs(JsonWriter &w, const std::vector<std::pair<std::string, std::string>> &pairs)
{
    w.beginArray();
    for (const auto &[key, value] : pairs)
        w.beginArray().value(key).value(value).endArray();
    w.endArray();
}

Reply recordsReply(const std::vector<RequestRecord> &records)
{
    JsonWriter w;
    w.beginObject().key("success").value(true).key("requests").beginArray();
    for (const RequestRecord &r : records) {
        w.beginObject();
        w.key("method").value(r.method);
        w.key("path").value(r.path);
        w.key("query").value(r.query);
        w.key("params");
        writePairs(w, r.params);
        w.key("headers");
        writePairs(w, r.headers);
        w.key("body").value(r.body);
        w.endObject();
    }
    w.endArray().endObject();
    return jsonReply(w.take().toStdString());
}

Reply ok()
{
    return jsonReply("{\"success\":true}");
}

JsonDocument parseBody(const RequestContext &request)
{
    return JsonDocument::parse(QByteArrayView(request.body.data(), qsizetype(request.body.size())));
}

Reply addFault(const RequestContext &request, ServerState &state)
{
    FaultRule rule;
    try {
        const JsonDocument doc = parseBody(request);
        const JsonValue root = doc.root();
        if (!root.isObject())
            return errorReply(400, "Nội dung phải là một đối tượng JSON");
        rule.pathPattern = root.text("path_pattern").toStdString();
        rule.delayMs = int(root.integer("delay_ms"));
        rule.status = int(root.integer("status"));
        // The fallback is -1 because 0 is a real setting, a drop before the first body byte;
        // FaultRules::apply takes any value from 0 up as set.
        rule.closeAfterBytes = root.integer("close_after_bytes", -1);
        rule.throttleBytesPerSecond = root.integer("throttle_bytes_per_second");
        rule.failNext = int(root.integer("fail_next"));
    } catch (const std::exception &e) {
        return errorReply(400, std::string("JSON không hợp lệ: ") + e.what());
    }
    // The pattern is compiled only here, so a bad one gets its own message, apart from malformed
    // JSON. On success the reply carries the id that the removal route expects.
    try {
        const int id = state.faults.add(rule);
        return jsonReply("{\"success\":true,\"id\":" + std::to_string(id) + "}");
    } catch (const PatternError &e) {
        return errorReply(400, std::string("Mẫu đường dẫn không hợp lệ: ") + e.what());
    }
}

Reply setRaw(const RequestContext &request, ServerState &state)
{
    try {
        const JsonDocument doc = parseBody(request);
        const JsonValue root = doc.root();
        if (!root.isObject() || root.text("path").isEmpty())
            return errorReply(400, "Cần một đối tượng JSON có \"path\"");
        state.setRawResponse(root.text("path").toStdString(), int(root.integer("status", 200)),
                             root.text("content_type", "application/json").toStdString(),
                             root.text("body").toStdString());
        return ok();
    } catch (const std::exception &e) {
        return errorReply(400, std::string("JSON không hợp lệ: ") + e.what());
    }
}

// "application/json", with or without parameters such as a charset.
bool isJsonType(const std::string &contentType)
{
    // Without a semicolon `find` gives npos and the whole text is kept. " Application/JSON ;
    // charset=utf-8" is cut at the semicolon, trimmed at both ends and lower-cased to
    // "application/json".
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t'))
        type.pop_back();
    while (!type.empty() && (type.front() == ' ' || type.front() == '\t'))
        type.erase(type.begin());
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return type == "application/json";
}

// A page of another site can send a form or a text body to any address without
// asking, but neither a custom header nor a JSON content type.
std::optional<Reply> refusal(const RequestContext &request, const std::string &token)
{
    // The token comes first, so a caller without it gets 403 whatever the body or type.
    if (!sameSecret(bearerToken(request.authorization), token))
        return errorReply(403, "Điều khiển cần mã của lần chạy này (Authorization: Bearer <mã>)");
    // A request with neither body nor content type passes, so a bare POST to "/requests/clear"
    // works; a body without a type gets 415.
    if ((!request.body.empty() || !request.contentType.empty()) && !isJsonType(request.contentType))
        return errorReply(415, "Điều khiển chỉ nhận nội dung application/json");
    return std::nullopt;
}

} // namespace

Reply handleControl(const RequestContext &request, ServerState &state, const std::string &certificatePem,
                    const std::string &token)
{
    if (std::optional<Reply> refused = refusal(request, token))
        return std::move(*refused);
    // Takes for granted that the caller routed here by the prefix, which is cut by length without
    // a check: "/__control/faults" becomes "/faults".
    const std::string path = request.path.substr(std::string("/__control").size());
    const std::string &method = request.method;
    const bool get = method == "GET" || method == "HEAD";
    const bool post = method == "POST" || method == "PUT";

    if (path == "/requests" && get) return recordsReply(state.requests());
    if (path == "/requests/clear" && post) { state.clearRequests(); return ok(); }
    if (path == "/collected" && get) return recordsReply(state.collectedHits());

    if (path == "/faults" && post) return addFault(request, state);
    // Has to stand before the "/faults/" prefix test, which would take a POST to "/faults/clear"
    // for a rule id and answer 404.
    if ((path == "/faults/clear" && post) || (path == "/faults" && method == "DELETE")) {
        state.faults.clear();
        return ok();
    }
    if (path.rfind("/faults/", 0) == 0 && (method == "DELETE" || post)) {
        std::string id = path.substr(8);
        // A POST must end in "/remove", and the size test asks for at least one character before
        // those seven: "7/remove" shrinks to "7". A DELETE uses the rest of the path as it is.
        if (post && id.size() > 7 && id.compare(id.size() - 7, 7, "/remove") == 0)
            id.resize(id.size() - 7);
        else if (post)
            return errorReply(404, "Không tìm thấy đường dẫn điều khiển");
        try {
            // std::stoi throws when it finds no number, which ends in the 400 below. An id with no
            // rule still answers success, since erasing an absent key does nothing.
            state.faults.remove(std::stoi(id));
            return ok();
        } catch (const std::exception &) {
            return errorReply(400, "Mã quy tắc không hợp lệ: " + id);
        }
    }

    if (path == "/manifest" && get) return jsonReply(state.currentManifest(request.origin));
    if (path == "/manifest" && post) {
        state.setManifest(request.body);
        return ok();
    }
    if (path == "/manifest/patch" && post)
        return state.patchManifest(request.body, request.origin) ? ok()
                                                                 : errorReply(400, "Bản vá phải là một đối tượng JSON");
    if (path == "/manifest/reset" && post) { state.resetManifest(); return ok(); }

    if (path == "/raw" && post) return setRaw(request, state);
    if (path == "/raw/clear" && post) { state.clearRawResponses(); return ok(); }

    if (path == "/certificate" && get) {
        Reply reply;
        reply.status = certificatePem.empty() ? 404 : 200;
        reply.contentType = "application/x-pem-file";
        reply.body = certificatePem;
        return reply;
    }
    return errorReply(404, "Không tìm thấy đường dẫn điều khiển: " + request.path);
}

} // namespace sample
