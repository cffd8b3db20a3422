// Reading catalogue answers into records, against simdjson's raw parse of the
// same bytes in the same run.
//
//   records/N    a list answer of N titles (30: one page; 1000: a long list)
//                parsed and read into VideoItem records, as the repository does
//   raw/N        simdjson DOM parse of the same bytes with a reused parser
//   cacheHit     getVideosRaw answered from the response cache, against raw/30
//
//   paired/N     records and raw alternating in one loop: the ratio it reports
//                is immune to load changes between separate runs
//
// The bodies are built from the sample catalogue's own list answers. Ratios are
// throughput ratios (raw time / records time); the headline is the lower of
// the two paired ratios.

#include "core/clock.h"
#include "data/api/site_api_service.h"
#include "data/dto/record_reading.h"
#include "data/dto/video_item.h"

#include "sample_server.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

SiteApiService *api = nullptr;
std::map<int, QByteArray> bodies; // title count → list answer

// Runs a task to its end on a local event loop; rethrows its failure.
template <class T>
T run(QCoro::Task<T> task)
{
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    auto runner = [&](QCoro::Task<T> inner) -> QCoro::Task<> {
        try {
            value.emplace(co_await std::move(inner));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner(std::move(task));
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    return std::move(*value);
}

// A list answer of `count` titles made of the catalogue's own compact items, repeated as needed.
QByteArray listBody(const std::vector<QByteArray> &items, int count)
{
    QByteArray body = "{\"success\":true,\"data\":{\"items\":[";
    for (int i = 0; i < count; ++i) {
        if (i)
            body += ',';
        body += items[std::size_t(i) % items.size()];
    }
    body += "],\"page\":1,\"limit\":" + QByteArray::number(count) + ",\"total_pages\":1,\"total\":"
            + QByteArray::number(count) + "}}";
    return body;
}

std::vector<QByteArray> catalogueItems()
{
    std::vector<QByteArray> items;
    for (int page = 1;; ++page) {
        const JsonBody body = run(api->getVideosRaw(100, {.page = page}));
        const JsonValue list = body.root().object("data").array("items");
        if (list.isAbsent() || list.size() == 0)
            break;
        for (const JsonValue &item : list.elements())
            items.push_back(item.toJson());
        if (list.size() < 100)
            break;
    }
    return items;
}

void records(benchmark::State &state)
{
    const QByteArray &body = bodies.at(int(state.range(0)));
    for (auto _ : state) {
        const JsonBody parsed = JsonBody::parse(body);
        QList<VideoItem> items = records::readList<VideoItem>(parsed.root().object("data"), "items");
        benchmark::DoNotOptimize(items);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}

// The document alone, as JsonBody makes it (a fresh document per answer).
void document(benchmark::State &state)
{
    const QByteArray &body = bodies.at(int(state.range(0)));
    for (auto _ : state) {
        JsonBody parsed = JsonBody::parse(body);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}

void raw(benchmark::State &state)
{
    const QByteArray &body = bodies.at(int(state.range(0)));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(body.constData(), std::size_t(body.size())).get(root))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * body.size());
}

// records and raw alternating on the same body, so that both see the same
// machine load; the counter is the throughput ratio raw time / records time.
void paired(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const QByteArray &body = bodies.at(int(state.range(0)));
    simdjson::dom::parser parser;
    Clock::duration rawTime{}, recordsTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        simdjson::dom::element root;
        if (parser.parse(body.constData(), std::size_t(body.size())).get(root))
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
        const auto parsed = Clock::now();
        {
            const JsonBody document = JsonBody::parse(body);
            QList<VideoItem> items = records::readList<VideoItem>(document.root().object("data"), "items");
            benchmark::DoNotOptimize(items);
        }
        const auto read = Clock::now();
        rawTime += parsed - start;
        recordsTime += read - parsed;
    }
    state.counters["ratio"] = double(rawTime.count()) / double(std::max<Clock::rep>(1, recordsTime.count()));
}

void cacheHit(benchmark::State &state)
{
    for (auto _ : state) {
        JsonBody body = run(api->getVideosRaw(30));
        benchmark::DoNotOptimize(body);
    }
}

BENCHMARK(records)->Arg(30)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(document)->Arg(30)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(raw)->Arg(30)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(paired)->Arg(30)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(cacheHit)->Unit(benchmark::kMicrosecond);

class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            _times[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
            if (const auto ratio = run.counters.find("ratio"); ratio != run.counters.end())
                _ratios[run.benchmark_name()].push_back(ratio->second.value);
        }
    }

    // Median time of a benchmark's repetitions (in its own unit), 0 when it did not run.
    double median(const std::string &name) const { return medianOf(_times, name); }
    double medianRatio(const std::string &name) const { return medianOf(_ratios, name); }

private:
    static double medianOf(const std::map<std::string, std::vector<double>> &values, const std::string &name)
    {
        const auto found = values.find(name);
        if (found == values.end() || found->second.empty())
            return 0;
        std::vector<double> sorted = found->second;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }

    std::map<std::string, std::vector<double>> _times;
    std::map<std::string, std::vector<double>> _ratios;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    sample::SampleServer catalogue;
    if (!catalogue.start()) {
        std::fprintf(stderr, "records: the sample catalogue did not start\n");
        return 1;
    }
    SiteApiService::Settings settings;
    settings.origin = QString::fromStdString(catalogue.origin());
    settings.baseUrl = settings.origin + QStringLiteral("/api/sites/phim");
    SiteApiService client(settings, Clock::system());
    api = &client;

    const std::vector<QByteArray> items = catalogueItems();
    if (items.empty()) {
        std::fprintf(stderr, "records: the sample catalogue listed no titles\n");
        return 1;
    }
    for (int count : {30, 1000})
        bodies[count] = listBody(items, count);
    run(client.getVideosRaw(30)); // fills the cache for cacheHit

    std::vector<char *> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    args.push_back(repetitions.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double raw30 = reporter.median("raw/30");
    const double raw1000 = reporter.median("raw/1000");
    const double records30 = reporter.median("records/30");
    const double records1000 = reporter.median("records/1000");
    const double hit = reporter.median("cacheHit");
    const double document30 = reporter.median("document/30");
    const double document1000 = reporter.median("document/1000");
    const double paired30 = reporter.medianRatio("paired/30");
    const double paired1000 = reporter.medianRatio("paired/1000");
    if (raw30 <= 0 || raw1000 <= 0 || records30 <= 0 || records1000 <= 0 || paired30 <= 0 || paired1000 <= 0) {
        std::fprintf(stderr, "records: a measurement is missing (filtered out or failed)\n");
        return 1;
    }
    std::printf("30 titles (%lld bytes): records %.1f us, raw parse %.1f us; alternating: records/raw %.2f\n",
                qint64(bodies[30].size()), records30, raw30, paired30);
    std::printf("1000 titles (%lld bytes): records %.1f us, raw parse %.1f us; alternating: records/raw %.2f\n",
                qint64(bodies[1000].size()), records1000, raw1000, paired1000);
    if (document30 > 0 && document1000 > 0)
        std::printf("of which the document alone: %.1f us (30), %.1f us (1000)\n", document30, document1000);
    if (hit > 0)
        std::printf("cache-hit getVideosRaw %.2f us = %.2f x the raw parse of its 30-title body\n", hit, hit / raw30);
    std::printf("records: records/raw %.2f\n", std::min(paired30, paired1000));
    return 0;
}
