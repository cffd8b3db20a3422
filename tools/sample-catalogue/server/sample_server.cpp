#include "sample_server.h"

#include "access.h"
#include "catalogue_api.h"
#include "control_api.h"
#include "fault_rules.h"
#include "manifest.h"
#include "media_routes.h"
#include "server_state.h"
#include "tls_certificate.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>

namespace sample {

namespace {

// A delayed or paced reply occupies its worker for its whole duration, so this also caps how many
// can be in progress at once.
constexpr int kWorkerThreads = 32;
// An idle keep-alive connection holds up stop() this long, so keep it short.
constexpr time_t kKeepAliveSeconds = 1;
constexpr size_t kKeepAliveRequests = 10000; // downloads fetch hundreds of segments over one connection
const std::string kManifestPath = "/api/sites/phim/desktop-manifest";

// HTTP header names ignore case. The casts matter because tolower is undefined for a negative
// char.
bool equalsNoCase(const std::string &a, const std::string &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// httplib adds these to the received headers; they were not sent by the client.
bool isSyntheticHeader(const std::string &name)
{
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

} // namespace

std::string RequestRecord::param(const std::string &key) const
{
    return paramValue(params, key);
}

// Tells a parameter sent empty from an absent one, which param() cannot.
bool RequestRecord::hasParam(const std::string &key) const
{
    return std::any_of(params.begin(), params.end(), [&](const auto &p) { return p.first == key; });
}

std::string RequestRecord::header(const std::string &name) const
{
    for (const auto &[key, value] : headers)
        if (equalsNoCase(key, name))
            return value;
    return {};
}

// Deriving from ServerState lets handleControl take *this and work on the same faults, log and
// manifest as the routes and the public methods.
struct SampleServer::Impl : ServerState {
    Options options;
    std::unique_ptr<TlsCertificate> certificate;
    std::string controlToken; // set when the controls are on
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    // Set by start before the listening thread exists, so workers only read it; 0 until the first
    // successful bind.
    int port = 0;
    std::atomic<bool> running{false};

    // Guards stopping; the condition variable wakes the waits in waitFor as soon as it is set.
    std::mutex stopMutex;
    std::condition_variable stopCondition;
    bool stopping = false;

    CatalogueApi api;

    std::string origin() const
    {
        return std::string(options.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port);
    }

    // Waits, but gives up at once when the server stops.
    bool waitFor(std::chrono::milliseconds duration)
    {
        // wait_for returns the predicate's value, so true here means the full time has passed. The
        // predicate also covers spurious wake-ups and a stop that came before the wait.
        std::unique_lock lock(stopMutex);
        return !stopCondition.wait_for(lock, duration, [&] { return stopping; });
    }

    bool isStopping()
    {
        std::lock_guard lock(stopMutex);
        return stopping;
    }

    void handle(const httplib::Request &req, httplib::Response &res);
    Reply route(const RequestContext &request, bool &rangeable);
    void send(const httplib::Request &req, httplib::Response &res, Reply reply, bool rangeable,
              const FaultEffect &effect);
};

void SampleServer::Impl::handle(const httplib::Request &req, httplib::Response &res)
{
    // A request that names another host (a page of another site whose name now
    // resolves to 127.0.0.1) is refused before anything else: it reads nothing
    // and changes nothing, and is not logged.
    if (!isOwnHost(req.get_header_value("Host"), port, options.tls)) {
        send(req, res, errorReply(421, "Máy chủ mẫu chỉ trả lời địa chỉ của chính nó: " + origin()), false, {});
        return;
    }

    RequestRecord record;
    record.method = req.method;
    record.path = req.path;
    // The query is cut from the raw target and parsed here because httplib keeps its own
    // parameters in a multimap, which loses the order sent across names.
    const auto question = req.target.find('?');
    if (question != std::string::npos)
        record.query = req.target.substr(question + 1);
    record.params = parseQuery(record.query);
    for (const auto &[name, value] : req.headers)
        if (!isSyntheticHeader(name))
            record.headers.emplace_back(name, value);
    record.body = req.body;

    // Copies what the routes need, because the record is moved into the log before they run.
    RequestContext context;
    context.method = record.method;
    context.path = record.path;
    context.params = record.params;
    context.body = record.body;
    context.contentType = req.get_header_value("Content-Type");
    context.authorization = req.get_header_value("Authorization");
    context.origin = origin();

    // Control requests branch off before the log and the fault rules, so they do not show up among
    // the recorded requests, and a rule that matches every path cannot block its own removal.
    if (record.path.rfind("/__control/", 0) == 0) {
        Reply reply = options.control
                          ? handleControl(context, *this, certificate ? certificate->pem() : "", controlToken)
                          : errorReply(404, "Không tìm thấy đường dẫn yêu cầu");
        send(req, res, std::move(reply), false, {});
        return;
    }

    // Worked out before the record is moved from.
    const bool collected = record.method == "POST" && record.path == "/g/collect";
    recordRequest(std::move(record), collected);

    // Applied after logging, so requests that get a simulated failure are recorded as well.
    const FaultEffect effect = faults.apply(context.path);
    if (effect.delayMs > 0 && !waitFor(std::chrono::milliseconds(effect.delayMs)))
        return; // stopping
    bool rangeable = false;
    Reply reply;
    // A fault status wins over a raw response, which wins over the routes. The first two leave
    // rangeable false, so they are sent whole even when a range was asked for.
    if (effect.status > 0) {
        reply = errorReply(effect.status, "Lỗi giả lập của máy chủ mẫu (mã " + std::to_string(effect.status) + ")");
    } else if (auto raw = rawResponse(context.path)) {
        reply = std::move(*raw);
    } else {
        reply = route(context, rangeable);
    }
    send(req, res, std::move(reply), rangeable, effect);
}

Reply SampleServer::Impl::route(const RequestContext &request, bool &rangeable)
{
    if (request.path == kManifestPath) {
        // httplib passes HEAD requests to the GET handlers, so both methods arrive here.
        if (request.method != "GET" && request.method != "HEAD")
            return errorReply(405, "Phương thức không được hỗ trợ");
        const std::string platform = paramValue(request.params, "platform");
        // A missing or empty platform is accepted and gets the same manifest as "windows".
        if (!platform.empty() && platform != "windows")
            return errorReply(404, "Không có bản phát hành cho nền tảng: " + platform);
        return jsonReply(currentManifest(origin()));
    }
    // An empty optional means the path belongs to someone else and the search goes on; the same
    // holds for serveStatic below.
    if (auto reply = api.handle(request))
        return std::move(*reply);
    if (request.path == "/g/collect") {
        if (request.method != "POST")
            return errorReply(405, "Phương thức không được hỗ trợ");
        Reply reply;
        reply.status = 204;
        // A 204 has no body, so the default JSON content type is dropped.
        reply.contentType.clear();
        return reply;
    }
    if (auto reply = serveStatic(request, {mediaDir, imagesDir}, rangeable))
        return std::move(*reply);
    if (request.path == "/")
        return jsonReply("{\"success\":true,\"name\":\"Tavelo sample catalogue\",\"api\":\"/api/sites/phim\"}");
    return errorReply(404, "Không tìm thấy đường dẫn yêu cầu: " + request.path);
}

void SampleServer::Impl::send(const httplib::Request &req, httplib::Response &res, Reply reply, bool rangeable,
                              const FaultEffect &effect)
{
    // Set before the early return below, so a 204 carries its extra headers too.
    for (const auto &[name, value] : reply.headers)
        res.set_header(name, value);
    if (reply.status == 204) {
        res.status = reply.status;
        return;
    }
    // httplib answers a Range request with 206 itself when the status is left open.
    res.status = rangeable && !req.ranges.empty() && reply.status == 200 ? -1 : reply.status;

    // A negative closeAfterBytes means no cut, while 0 cuts before the first body byte; a rate of
    // 0 or less means no pacing.
    if (effect.closeAfterBytes < 0 && effect.throttleBytesPerSecond <= 0) {
        res.set_content(reply.body, reply.contentType);
        return;
    }
    // Faulty delivery: a provider that stops after N bytes (which drops the connection) and/or paces the body.
    // Pacing holds each chunk back until the bytes before it have had their time at the rate, so the body
    // reaches the client at the rate and the connection is free as soon as the last byte is out (waiting
    // after a write instead would hand over a small body at once and then hold a reused connection).
    auto body = std::make_shared<std::string>(std::move(reply.body));
    // The provider runs after send has returned and std::function may copy it, so the counters
    // live on the heap and are shared. This one counts bytes delivered, which differs from the
    // offset when a range starts further in.
    auto sent = std::make_shared<long long>(0);
    auto started = std::make_shared<std::chrono::steady_clock::time_point>();
    const long long closeAfter = effect.closeAfterBytes;
    const long long rate = effect.throttleBytesPerSecond;
    res.set_content_provider(
        body->size(), reply.contentType,
        [this, body, sent, started, closeAfter, rate](size_t offset, size_t length, httplib::DataSink &sink) {
            // Returning false makes httplib give up on the body and drop the connection.
            if (closeAfter >= 0 && *sent >= closeAfter)
                return false;
            long long chunk = static_cast<long long>(length);
            if (closeAfter >= 0)
                chunk = std::min(chunk, closeAfter - *sent);
            if (rate > 0) {
                // About a hundredth of a second's worth per chunk, at least 1 byte and at most 16
                // KiB: a rate of 50000 gives 500 bytes every 10 ms, a rate of 50 gives single
                // bytes.
                chunk = std::min(chunk, std::clamp<long long>(rate / 100, 1, 16 * 1024));
                const auto now = std::chrono::steady_clock::now();
                if (*sent == 0)
                    *started = now;
                // Measured from the first chunk, so a late wake-up is made up for and delays do
                // not add up. At a rate of 50000 with 1500 bytes sent, the next chunk is due 30 ms
                // after the start.
                const auto due = *started + std::chrono::microseconds(*sent * 1000000 / rate);
                // Rounded up because waitFor counts whole milliseconds, and rounding down would
                // send early. A false result means the server is stopping.
                if (due > now && !waitFor(std::chrono::ceil<std::chrono::milliseconds>(due - now)))
                    return false;
            }
            // Takes effect for unpaced bodies; paced chunks are already smaller.
            chunk = std::min<long long>(chunk, 64 * 1024);
            if (chunk > 0 && !sink.write(body->data() + offset, static_cast<size_t>(chunk)))
                return false;
            *sent += chunk;
            // Ends at the cut only when body is left over. With a cut at 1000, a 5000-byte body
            // stops after a chunk of 1000, while a 1000-byte body has chunk equal to length and
            // completes normally.
            return !(closeAfter >= 0 && *sent >= closeAfter && static_cast<size_t>(chunk) < length);
        });
}

SampleServer::SampleServer() : SampleServer(Options{}) {}

SampleServer::SampleServer(Options options) : _impl(std::make_unique<Impl>())
{
    _impl->options = std::move(options);
    // An empty folder option falls back to the path fixed at build time.
    _impl->mediaDir = _impl->options.mediaDir.empty() ? TAVELO_SAMPLE_MEDIA_DIR : _impl->options.mediaDir;
    _impl->imagesDir = _impl->options.imagesDir.empty() ? TAVELO_SAMPLE_IMAGES_DIR : _impl->options.imagesDir;
    // Made once per object, so it stays the same across stop and start.
    if (_impl->options.control)
        _impl->controlToken = newControlToken();
}

SampleServer::~SampleServer()
{
    // The listening thread uses Impl, so it must be joined before Impl is destroyed.
    stop();
}

bool SampleServer::start()
{
    Impl &d = *_impl;
    if (d.running)
        return true;
    {
        // Clears the flag left by an earlier stop; otherwise each delay after a restart would give
        // up at once.
        std::lock_guard lock(d.stopMutex);
        d.stopping = false;
    }
    if (d.options.tls) {
        d.certificate = std::make_unique<TlsCertificate>();
        if (!d.certificate->valid())
            return false;
        d.server = std::make_unique<httplib::SSLServer>(d.certificate->certificate(), d.certificate->key());
    } else {
        d.server = std::make_unique<httplib::Server>();
    }
    if (!d.server->is_valid())
        return false;

    // httplib takes ownership of the pool and deletes it when listening ends.
    d.server->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    d.server->set_keep_alive_timeout(kKeepAliveSeconds);
    d.server->set_keep_alive_max_count(kKeepAliveRequests);
    d.server->set_tcp_nodelay(true); // headers and body go out in separate writes
    // One handler takes any path for each registered method, and handle sorts them out. It holds
    // Impl by reference, which is valid because stop joins the thread first.
    const auto handler = [&d](const httplib::Request &req, httplib::Response &res) { d.handle(req, res); };
    d.server->Get(".*", handler);
    d.server->Post(".*", handler);
    d.server->Put(".*", handler);
    d.server->Delete(".*", handler);
    // An exception thrown while handling a request becomes a JSON 500 instead of ending the
    // worker; one not derived from std::exception keeps the generic text.
    d.server->set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr error) {
        std::string what = "lỗi không xác định";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            what = e.what();
        } catch (...) {
        }
        const Reply reply = errorReply(500, "Lỗi máy chủ mẫu: " + what);
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType);
    });

    // Binding happens on the calling thread, so a failure can be returned and port() and origin()
    // are right as soon as start returns. Port 0 lets the system choose one.
    if (d.options.port == 0) {
        d.port = d.server->bind_to_any_port("127.0.0.1");
        if (d.port <= 0)
            return false;
    } else {
        if (!d.server->bind_to_port("127.0.0.1", d.options.port))
            return false;
        d.port = d.options.port;
    }
    d.running = true;
    d.thread = std::thread([&d] { d.server->listen_after_bind(); });
    return true;
}

void SampleServer::stop()
{
    Impl &d = *_impl;
    if (!d.running)
        return;
    {
        // Setting the flag under the mutex closes the gap between a waiter's check and its sleep,
        // where the notification would be lost.
        std::lock_guard lock(d.stopMutex);
        d.stopping = true;
    }
    d.stopCondition.notify_all();
    // Comes after the wake-up, since joining waits for the workers, and they may be in the middle
    // of a delay or a paced body.
    d.server->stop();
    if (d.thread.joinable())
        d.thread.join();
    // Only after the join, as the thread is inside this object until then.
    d.server.reset();
    // port keeps its old number after this; if the option was 0, the next start may get a
    // different one.
    d.running = false;
}

std::string SampleServer::origin() const { return _impl->origin(); }
int SampleServer::port() const { return _impl->port; }
std::string SampleServer::controlToken() const { return _impl->controlToken; }
std::string SampleServer::certificatePem() const
{
    // Empty without TLS and before the first start.
    return _impl->certificate ? _impl->certificate->pem() : std::string();
}

int SampleServer::addFault(const FaultRule &rule) { return _impl->faults.add(rule); }
void SampleServer::removeFault(int id) { _impl->faults.remove(id); }
void SampleServer::clearFaults() { _impl->faults.clear(); }

std::vector<RequestRecord> SampleServer::requests() const { return _impl->requests(); }
void SampleServer::clearRequests() { _impl->clearRequests(); }
std::vector<RequestRecord> SampleServer::collectedHits() const { return _impl->collectedHits(); }

// The origin passed along carries the bound port, so before the first start it ends in ":0".
std::string SampleServer::manifestJson() const { return _impl->currentManifest(origin()); }
void SampleServer::setManifestJson(std::string json) { _impl->setManifest(std::move(json)); }
bool SampleServer::patchManifest(const std::string &jsonObject) { return _impl->patchManifest(jsonObject, origin()); }
void SampleServer::resetManifest() { _impl->resetManifest(); }

void SampleServer::setRawResponse(const std::string &path, int status, const std::string &contentType,
                                  const std::string &body)
{
    _impl->setRawResponse(path, status, contentType, body);
}
void SampleServer::clearRawResponses() { _impl->clearRawResponses(); }

// The folder in use, which is the built-in default when the option was empty.
std::string SampleServer::mediaDir() const { return _impl->mediaDir; }
std::string SampleServer::imagesDir() const { return _impl->imagesDir; }

} // namespace sample
