// Store saves against their peer: one raw SQLite upsert of the same bytes into
// an identical database (WAL, synchronous=NORMAL) in the same run.
//
//   saveProgress  on a full 100-entry history (read, decode, change, encode, commit)
//   saveTasks     of a 200-task download list with one task changed, as the
//                 engine saves after each change (encode, commit); also with
//                 every task changed, against its own peer, for reference
//   getHistory    decoding the full history (reported, no peer)
//
// Each ratio is the median time of the save over the median time of its raw
// upsert; the headline is the larger of the two.

#include "data/local/download_store.h"
#include "data/local/preferences.h"
#include "data/local/watch_store.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

QTemporaryDir *folder = nullptr;

WatchEntry historyEntry(qint64 n)
{
    return WatchEntry({.videoId = 100'000 + n,
                       .videoSlug = QStringLiteral("chuyen-tinh-mua-he-%1").arg(n / 4),
                       .title = QStringLiteral("Chuyện Tình Mùa Hè %1").arg(n / 4),
                       .thumb = QStringLiteral("/uploads/movies/chuyen-tinh-mua-he-%1-poster.jpg").arg(n / 4),
                       .serverId = QStringLiteral("vietsub-1"),
                       .episodeSlug = QStringLiteral("tap-%1").arg(n),
                       .episodeName = QString::number(n % 40 + 1),
                       .positionMs = 1'234'000 + n,
                       .durationMs = 2'700'000,
                       .updatedAt = 1'760'000'000'000 + n,
                       .landscapeThumb = QStringLiteral("/uploads/movies/chuyen-tinh-mua-he-%1-thumb.jpg").arg(n / 4)});
}

QList<DownloadTask> taskList()
{
    QList<DownloadTask> tasks;
    for (int i = 0; i < 200; ++i) {
        const QString video = QStringLiteral("hoa-trong-gio-%1").arg(i / 3);
        const QString ep = QStringLiteral("tap-%1").arg(i % 3 + 1);
        tasks.push_back(DownloadTask{.id = DownloadTask::makeId(video, ep),
                                     .videoSlug = video,
                                     .videoTitle = QStringLiteral("Hoa Trong Gió %1").arg(i / 3),
                                     .thumb = "/uploads/movies/" + video + "-poster.jpg",
                                     .episodeSlug = ep,
                                     .episodeName = QString::number(i % 3 + 1),
                                     .m3u8Url = "https://stream.example.vn/hls/" + video + "/" + ep + "/index.m3u8",
                                     .serverName = QStringLiteral("Vietsub #1"),
                                     .status = DownloadStatus(i % 5),
                                     .progress = (i % 97) / 97.0,
                                     .totalSegments = 480,
                                     .downloadedSegments = i % 97 * 5,
                                     .downloadPath = "/home/user/Documents/downloads/" + video + "_" + ep,
                                     .totalBytes = qint64(i) * 3'456'789,
                                     .createdAt = 1'760'000'000'000 - i,
                                     .updatedAt = 1'760'000'000'000 + i});
    }
    return tasks;
}

// The peer: a bare connection with the same settings and one prepared upsert.
class RawUpsert
{
public:
    explicit RawUpsert(const QString &path)
    {
        check(sqlite3_open(QFile::encodeName(path).constData(), &_db));
        check(sqlite3_exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                                "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",
                           nullptr, nullptr, nullptr));
        check(sqlite3_prepare_v2(_db, "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                 -1, &_upsert, nullptr));
    }
    ~RawUpsert()
    {
        sqlite3_finalize(_upsert);
        sqlite3_close(_db);
    }

    void run(const char *key, const QByteArray &bytes)
    {
        sqlite3_bind_text(_upsert, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_text(_upsert, 2, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
        if (sqlite3_step(_upsert) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(_db));
        sqlite3_reset(_upsert);
    }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(_db));
    }
    sqlite3 *_db = nullptr;
    sqlite3_stmt *_upsert = nullptr;
};

QString freshPath(const char *name)
{
    static int counter = 0;
    return folder->filePath(QStringLiteral("%1-%2.db").arg(QLatin1String(name)).arg(++counter));
}

// A store whose history already holds 100 entries.
struct FullHistory
{
    Preferences prefs {freshPath("history")};
    WatchStore store {prefs};
    FullHistory()
    {
        for (qint64 n = 0; n < 100; ++n)
            QCoro::waitFor(store.saveProgress(historyEntry(n)));
    }
};

void BM_SaveProgress(benchmark::State &state)
{
    FullHistory history;
    qint64 n = 100;
    for (auto _ : state)
        QCoro::waitFor(history.store.saveProgress(historyEntry(n++)));
}

// The texts successive saves write. SQLite skips rewriting an overflow page
// whose content is unchanged, so the peer must cycle through real, changing texts.
std::vector<QByteArray> successiveHistories()
{
    FullHistory history;
    std::vector<QByteArray> texts;
    for (qint64 n = 100; n < 164; ++n) {
        QCoro::waitFor(history.store.saveProgress(historyEntry(n)));
        texts.push_back(*history.prefs.getUtf8(WatchStore::historyKey));
    }
    return texts;
}

std::vector<QByteArray> successiveTaskLists(bool allChanged)
{
    Preferences prefs(freshPath("task-texts"));
    DownloadStore store(prefs);
    QList<DownloadTask> tasks = taskList();
    std::vector<QByteArray> texts;
    for (qint64 n = 0; n < 64; ++n) {
        tasks[0].downloadedSegments = n;
        if (allChanged) {
            for (DownloadTask &task : tasks)
                task.updatedAt = n + 1;
        }
        QCoro::waitFor(store.saveTasks(tasks));
        texts.push_back(*prefs.getUtf8(DownloadStore::tasksKey));
    }
    return texts;
}

void runRawUpserts(benchmark::State &state, const char *key, const std::vector<QByteArray> &texts)
{
    RawUpsert raw(freshPath("raw"));
    size_t n = 0;
    for (auto _ : state)
        raw.run(key, texts[n++ % texts.size()]);
    state.counters["bytes"] = double(texts.front().size());
}

void BM_RawUpsertHistory(benchmark::State &state)
{
    runRawUpserts(state, "watch_history", successiveHistories());
}

void BM_SaveTasks(benchmark::State &state)
{
    Preferences prefs(freshPath("tasks"));
    DownloadStore store(prefs);
    QList<DownloadTask> tasks = taskList();
    qint64 n = 0;
    for (auto _ : state) {
        tasks[0].downloadedSegments = n++ % 64; // the engine saves after each change
        QCoro::waitFor(store.saveTasks(tasks));
    }
}

// Every task changed since the last save: the whole list is encoded again.
void BM_SaveTasksAllChanged(benchmark::State &state)
{
    Preferences prefs(freshPath("tasks-all"));
    DownloadStore store(prefs);
    QList<DownloadTask> tasks = taskList();
    qint64 n = 0;
    for (auto _ : state) {
        ++n;
        for (DownloadTask &task : tasks)
            task.updatedAt = n;
        QCoro::waitFor(store.saveTasks(tasks));
    }
}

void BM_RawUpsertTasks(benchmark::State &state)
{
    runRawUpserts(state, "download_tasks", successiveTaskLists(false));
}

void BM_RawUpsertTasksAllChanged(benchmark::State &state)
{
    runRawUpserts(state, "download_tasks", successiveTaskLists(true));
}

void BM_GetHistory(benchmark::State &state)
{
    FullHistory history;
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoro::waitFor(history.store.getHistory()));
}

// Prints as usual and keeps every repetition's time per iteration.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, std::vector<double>> times;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
    }

    double median(const std::string &name) const
    {
        const auto it = times.find(name);
        if (it == times.end() || it->second.empty())
            return 0.0;
        std::vector<double> sorted = it->second;
        std::sort(sorted.begin(), sorted.end());
        const size_t mid = sorted.size() / 2;
        return sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;

    // Repeated and interleaved so that load from other processes hits save and peer alike.
    std::vector<char *> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions.data(), interleave.data()});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());

    benchmark::RegisterBenchmark("saveProgress", BM_SaveProgress)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("rawUpsertHistory", BM_RawUpsertHistory)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("saveTasks", BM_SaveTasks)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("rawUpsertTasks", BM_RawUpsertTasks)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("saveTasksAllChanged", BM_SaveTasksAllChanged)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("rawUpsertTasksAllChanged", BM_RawUpsertTasksAllChanged)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("getHistory", BM_GetHistory)->Unit(benchmark::kMicrosecond);

    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double progressRaw = reporter.median("rawUpsertHistory");
    const double tasksRaw = reporter.median("rawUpsertTasks");
    if (progressRaw <= 0 || tasksRaw <= 0) {
        std::fprintf(stderr, "stores: peer not measured (filtered out or failed)\n");
        return 1;
    }
    const double progressRatio = reporter.median("saveProgress") / progressRaw;
    const double tasksRatio = reporter.median("saveTasks") / tasksRaw;
    std::printf("saveProgress (100 entries) %.1f us, raw upsert %.1f us: %.2f\n", reporter.median("saveProgress"),
                progressRaw, progressRatio);
    std::printf("saveTasks (200 tasks) %.1f us, raw upsert %.1f us: %.2f\n", reporter.median("saveTasks"), tasksRaw,
                tasksRatio);
    const double allChangedRaw = reporter.median("rawUpsertTasksAllChanged");
    std::printf("saveTasks, all 200 tasks changed, %.1f us, raw upsert %.1f us: %.2f\n",
                reporter.median("saveTasksAllChanged"), allChangedRaw,
                allChangedRaw > 0 ? reporter.median("saveTasksAllChanged") / allChangedRaw : 0.0);
    std::printf("getHistory (100 entries) %.1f us\n", reporter.median("getHistory"));
    std::printf("stores: save/raw %.2f\n", std::max(progressRatio, tasksRatio));
    return 0;
}
