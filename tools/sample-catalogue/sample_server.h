#pragma once

// The sample catalogue server: the whole catalogue API, the desktop manifest,
// media, images and a GA4-style collector on 127.0.0.1, plus the controls that
// tests need (request log, fault rules, raw answers). Thread-safe: the server
// answers on its own threads while a test drives the client on another.
//
// It answers only requests that name it by its own loopback address and port
// in their Host header (127.0.0.1, localhost or [::1]), and its controls over
// HTTP only when asked for, to holders of the run's token.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sample {

struct RequestRecord {
    std::string method;            // "GET", "POST"
    std::string path;              // decoded path without query, e.g. "/api/sites/phim/videos"
    std::string query;             // raw query text as received, without '?', parameters in the order sent
    std::vector<std::pair<std::string, std::string>> params;  // decoded query parameters, in order
    std::vector<std::pair<std::string, std::string>> headers; // as received
    std::string body;

    // First value of a query parameter / header (header names compared without case); "" when absent.
    std::string param(const std::string &key) const;
    bool hasParam(const std::string &key) const;
    std::string header(const std::string &name) const;
};

struct FaultRule {
    std::string pathPattern;           // ECMAScript regex (no back-references or look-arounds), searched in the request path (not the query)
    int delayMs = 0;                   // wait this long before answering
    int status = 0;                    // answer with this HTTP status and body {"success":false,"error":"..."}
    long long closeAfterBytes = -1;    // >= 0: send the headers and this many body bytes, then drop the connection
    long long throttleBytesPerSecond = 0; // > 0: send the body at this rate
    int failNext = 0;                  // > 0: only the next N matching requests are affected (status 500 when
                                       //       `status` is 0 and the rule neither closes nor throttles), then
                                       //       the rule is spent; 0: every matching request
};

class SampleServer {
public:
    struct Options {
        int port = 0;              // 0: the OS picks a free port
        bool tls = false;          // HTTPS with a certificate generated for this run
        std::string mediaDir;      // empty: the media folder generated at build time
        std::string imagesDir;     // empty: the images generated at build time
        bool control = false;      // serve the "/__control/" endpoints (the program's --control)
    };
    SampleServer();
    explicit SampleServer(Options options);
    ~SampleServer();               // stops
    SampleServer(const SampleServer &) = delete;
    SampleServer &operator=(const SampleServer &) = delete;

    bool start();                  // listening on 127.0.0.1 when it returns true
    void stop();
    std::string origin() const;    // e.g. "http://127.0.0.1:41234" (https:// with tls)
    int port() const;
    std::string certificatePem() const; // the run's certificate with tls, else ""
    // With Options::control: the token every "/__control/" request must present as
    // "Authorization: Bearer <token>" (new for each server); else "".
    std::string controlToken() const;

    int addFault(const FaultRule &rule);   // returns an id; std::invalid_argument for a pattern that cannot be used
    void removeFault(int id);
    void clearFaults();

    std::vector<RequestRecord> requests() const;   // every request since start / clearRequests
    void clearRequests();
    std::vector<RequestRecord> collectedHits() const; // POSTs to /g/collect

    std::string manifestJson() const;
    void setManifestJson(std::string json); // served verbatim from now on
    // Replaces the manifest's top-level members by those of a JSON object; the members of
    // "ads" and "announcement" are replaced one by one. False when the patch is not an object.
    bool patchManifest(const std::string &jsonObject);
    void resetManifest();                    // back to the generated default

    // Serve exactly this answer for a path (tests of malformed bodies, wrong types, ...).
    void setRawResponse(const std::string &path, int status, const std::string &contentType, const std::string &body);
    void clearRawResponses();

    std::string mediaDir() const;
    std::string imagesDir() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace sample
