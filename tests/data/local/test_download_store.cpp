/*
 * Checks how download tasks are labelled, turned into JSON and kept as one list under a single
 * preferences key. Before each test or data row, init builds a new folder, a database in it and a
 * store on top, with a clock that stands still so that defaulted times can be compared exactly.
 * The label and JSON tests use DownloadTask and StorageStats values alone. The list tests save
 * through the store or put raw bytes under DownloadStore::tasksKey, then read them back with
 * getTasks.
 */
#include "core/clock.h"
#include "core/json.h"
#include "data/dto/download_task.h"
#include "data/dto/storage_stats.h"
#include "data/local/download_store.h"
#include "data/local/preferences.h"
#include "store_test_support.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <limits>
#include <memory>

namespace {

// No test moves the clock from this value. It does not fit in 32 bits, so a time cut down to an
// int would fail the comparisons too.
constexpr qint64 kNow = 1'760'000'000'000;

// Derives a task from n, which must not be negative. Three episodes share a video: 7 gives phim-2
// and tap-2, 8 gives phim-2 and tap-3. The id therefore differs for each n, and a lost or swapped
// list entry shows up in a comparison.
DownloadTask task(int n)
{
    const QString video = QStringLiteral("phim-%1").arg(n / 3);
    const QString ep = QStringLiteral("tap-%1").arg(n % 3 + 1);
    // The numbers are chosen to be hard to store: sevenths rarely have a short decimal form,
    // progress passes 1 from n = 8, and the shift takes totalBytes beyond 32 bits from n = 1. The
    // status cycles through all five values.
    return DownloadTask{.id = DownloadTask::makeId(video, ep),
                        .videoSlug = video,
                        .videoTitle = QStringLiteral("Phim số %1").arg(n),
                        .thumb = "/uploads/" + video + ".jpg",
                        .episodeSlug = ep,
                        .episodeName = QString::number(n % 3 + 1),
                        .m3u8Url = "http://127.0.0.1:1/hls/" + video + "/" + ep + "/index.m3u8",
                        .serverName = "Vietsub #1",
                        .status = DownloadStatus(n % 5),
                        .progress = n / 7.0,
                        .totalSegments = 300 + n,
                        .downloadedSegments = n,
                        .downloadPath = "/tmp/downloads/" + video + "_" + ep,
                        .totalBytes = qint64(n) << 33,
                        .createdAt = kNow - n,
                        .updatedAt = kNow + n};
}

} // namespace

class TestDownloadStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> _folder;
    std::unique_ptr<Preferences> _prefs;
    ManualClock _clock {kNow};
    // Declared after the preferences and the clock it is built on, so that it is also destroyed
    // before them.
    std::unique_ptr<DownloadStore> _store;

private slots:
    // Qt Test calls this before each test and each data row, so no stored list carries over from
    // one row to the next.
    void init()
    {
        _folder = std::make_unique<TestFolder>();
        _prefs = std::make_unique<Preferences>(_folder->file("prefs.db"));
        _store = std::make_unique<DownloadStore>(*_prefs, _clock);
    }

    // Takes things down in the reverse order of init: the store goes before the preferences it
    // uses, and the database is closed before its folder is deleted.
    void cleanup()
    {
        _store.reset();
        _prefs.reset();
        _folder.reset();
    }

    void formatBytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative") << qint64(-5) << "0 B";
        QTest::newRow("zero") << qint64(0) << "0 B";
        QTest::newRow("bytes") << qint64(1023) << "1023 B";
        QTest::newRow("one KB") << qint64(1024) << "1 KB";
        QTest::newRow("KB rounds") << qint64(1800) << "2 KB";
        // The unit is picked from the exact byte count before rounding. 1,048,575 is still below a
        // MB, and 1023.999 KB then rounds to 1024 KB instead of moving up to 1.0 MB.
        QTest::newRow("just under a MB") << qint64(1'048'575) << "1024 KB";
        QTest::newRow("one MB") << qint64(1'048'576) << "1.0 MB";
        QTest::newRow("MB one decimal") << qint64(1'572'864) << "1.5 MB";
        QTest::newRow("one GB") << qint64(1'073'741'824) << "1.00 GB";
        QTest::newRow("GB two decimals") << qint64(5'637'144'576) << "5.25 GB";
        // 2^63 - 1 divided by 2^30 is just under 2^33, which two decimals show as 8589934592.00.
        // There is no larger unit than GB.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "8589934592.00 GB";
    }

    void formatBytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(DownloadTask::formatBytes(bytes), text);
        const DownloadTask t {.totalBytes = bytes};
        // The two labels differ at zero and below: formatBytes gives "0 B", while sizeLabel stays
        // empty for a size that is not positive.
        QCOMPARE(t.sizeLabel(), bytes > 0 ? text : QString());
    }

    void statusLabel_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("progress");
        QTest::addColumn<QString>("label");
        QTest::newRow("queued") << 0 << 0.3 << "Đang chờ";
        QTest::newRow("downloading half") << 1 << 0.5 << "Đang tải 50%";
        QTest::newRow("downloading cuts the fraction") << 1 << 0.999 << "Đang tải 99%";
        // In doubles, 0.29 * 100 is 28.999999999999996, so plain truncation would show 28%.
        // Together with the 0.999 row, which must stay at 99%, this rules out both simple
        // truncation and rounding to nearest.
        QTest::newRow("downloading 29 of 100") << 1 << 29.0 / 100 << "Đang tải 29%";
        QTest::newRow("downloading out of range") << 1 << 1.7 << "Đang tải 100%";
        // NaN fails every ordered comparison and has no defined conversion to an integer, so it
        // needs its own path to 0%.
        QTest::newRow("downloading not a number") << 1 << std::numeric_limits<double>::quiet_NaN() << "Đang tải 0%";
        QTest::newRow("paused") << 2 << 0.5 << "Tạm dừng";
        QTest::newRow("completed") << 3 << 1.0 << "Hoàn thành";
        QTest::newRow("failed") << 4 << 0.1 << "Lỗi tải";
    }

    void statusLabel()
    {
        QFETCH(int, status);
        QFETCH(double, progress);
        QFETCH(QString, label);
        const DownloadTask t {.status = DownloadStatus(status), .progress = progress};
        QCOMPARE(t.statusLabel(), label);
    }

    void storageStats_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<double>("used");
        QTest::newRow("unknown drive") << qint64(0) << qint64(0) << 0.0;
        // The fraction is (total - free) / total, held within 0 and 1: here (100 - 250) / 100 is
        // -1.5 and becomes 0. With -5 free it is 1.05 and becomes 1. A total of 0 gives 0 without
        // dividing.
        QTest::newRow("free above total") << qint64(100) << qint64(250) << 0.0;
        QTest::newRow("quarter free") << qint64(100) << qint64(25) << 0.75;
        QTest::newRow("negative free") << qint64(100) << qint64(-5) << 1.0;
    }

    void storageStats()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, free);
        const StorageStats stats(2048, total, free);
        QTEST(stats.usedFraction(), "used");
        QCOMPARE(stats.downloadLabel(), "2 KB");
        QCOMPARE(stats.deviceTotalLabel(), DownloadTask::formatBytes(total));
        QCOMPARE(stats.deviceFreeLabel(), DownloadTask::formatBytes(free));
    }

    void toJsonKeysInOrder()
    {
        const DownloadTask t {.id = "abc_tap-1", .videoSlug = "abc", .videoTitle = "Phim", .thumb = "/t.jpg",
                              .episodeSlug = "tap-1", .episodeName = "1", .m3u8Url = "http://h/i.m3u8",
                              .serverName = "S", .status = DownloadStatus::paused, .progress = 1.0,
                              .totalSegments = 4, .downloadedSegments = 2, .downloadPath = "/d",
                              .totalBytes = 9, .createdAt = 11, .updatedAt = 12};
        QCOMPARE(DownloadTask::makeId("abc", "tap-1"), "abc_tap-1");
        // Compares the exact bytes, so key order, the lack of spaces, the status as a number and
        // the ".0" of a whole progress are all part of the format.
        QCOMPARE(t.toJson(), QByteArray("{\"id\":\"abc_tap-1\",\"videoSlug\":\"abc\",\"videoTitle\":\"Phim\","
                                        "\"thumb\":\"/t.jpg\",\"episodeSlug\":\"tap-1\",\"episodeName\":\"1\","
                                        "\"m3u8Url\":\"http://h/i.m3u8\",\"serverName\":\"S\",\"status\":2,"
                                        "\"progress\":1.0,\"totalSegments\":4,\"downloadedSegments\":2,"
                                        "\"downloadPath\":\"/d\",\"totalBytes\":9,\"createdAt\":11,\"updatedAt\":12}"));
    }

    void readingStoredTask_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("progress");
        QTest::addColumn<qint64>("segments");
        QTest::addColumn<qint64>("createdAt");
        QTest::newRow("empty object takes defaults") << QByteArray("{}") << true << 0 << 0.0 << qint64(0) << kNow;
        QTest::newRow("status above range") << QByteArray("{\"status\":9}") << true << 4 << 0.0 << qint64(0) << kNow;
        QTest::newRow("status below range") << QByteArray("{\"status\":-2}") << true << 0 << 0.0 << qint64(0) << kNow;
        // Fractions are cut, not rounded: 1.7 reads as status 1, and 12.9 segments below read as
        // 12.
        QTest::newRow("fractional status") << QByteArray("{\"status\":1.7}") << true << 1 << 0.0 << qint64(0) << kNow;
        QTest::newRow("integer progress, double count")
            << QByteArray("{\"progress\":1,\"totalSegments\":12.9,\"createdAt\":5}") << true << 0 << 1.0 << qint64(12)
            << qint64(5);
        QTest::newRow("nulls take defaults") << QByteArray("{\"status\":null,\"createdAt\":null,\"id\":null}") << true << 0
                                             << 0.0 << qint64(0) << kNow;
        // A number out of range is pulled back to the nearest status, but a value of the wrong
        // JSON type makes the task unreadable. The columns after false are only fillers, since the
        // test returns before it compares them.
        QTest::newRow("status as text") << QByteArray("{\"status\":\"1\"}") << false << 0 << 0.0 << qint64(0) << kNow;
        QTest::newRow("id as number") << QByteArray("{\"id\":7}") << false << 0 << 0.0 << qint64(0) << kNow;
        QTest::newRow("progress as bool") << QByteArray("{\"progress\":true}") << false << 0 << 0.0 << qint64(0) << kNow;
        QTest::newRow("element not an object") << QByteArray("[]") << false << 0 << 0.0 << qint64(0) << kNow;
    }

    void readingStoredTask()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        // The element under test follows a good one. This shows that a tolerated element leaves
        // its neighbour intact, and that an unreadable one empties the whole list instead of being
        // skipped.
        awaitTask(_prefs->setUtf8(DownloadStore::tasksKey, "[" + task(1).toJson() + "," + json + "]"));
        const QList<DownloadTask> tasks = awaitTask(_store->getTasks());
        if (!readable) {
            QVERIFY(tasks.isEmpty());
            return;
        }
        QCOMPARE(tasks.size(), 2);
        QCOMPARE(tasks[0], task(1));
        QTEST(int(tasks[1].status), "status");
        QTEST(tasks[1].progress, "progress");
        QTEST(tasks[1].totalSegments, "segments");
        QTEST(tasks[1].createdAt, "createdAt");
        // No row stores updatedAt, so it comes from the clock each time, even where createdAt is
        // given.
        QCOMPARE(tasks[1].updatedAt, kNow);
    }

    void damagedListReadsEmptyUntilReplaced_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("not JSON") << QByteArray("[{\"id\":\"a\"");
        QTest::newRow("object") << QByteArray("{\"id\":\"a\"}");
        QTest::newRow("element not an object") << QByteArray("[{\"id\":\"a\"},5]");
        QTest::newRow("empty text") << QByteArray("");
    }

    void damagedListReadsEmptyUntilReplaced()
    {
        QFETCH(QByteArray, stored);
        awaitTask(_prefs->setUtf8(DownloadStore::tasksKey, stored));
        QVERIFY(awaitTask(_store->getTasks()).isEmpty());
        // Reading must not repair or clear the key: the damaged bytes stay as they were until the
        // next save replaces them.
        QCOMPARE(_prefs->getUtf8(DownloadStore::tasksKey), stored);
        awaitTask(_store->saveTasks({task(3)}));
        QCOMPARE(awaitTask(_store->getTasks()), QList<DownloadTask>{task(3)});
    }

    // Every value, odd doubles and 64-bit extremes included, comes back equal
    // after a restart, in the saved order.
    void tasksRoundTripExactly()
    {
        QList<DownloadTask> tasks;
        for (int i = 0; i < 200; ++i)
            tasks << task(i);
        // This sum is 0.30000000000000004 and needs 17 significant digits to come back as the same
        // double.
        tasks[0].progress = 0.1 + 0.2;
        // A 64-bit extreme such as this one has no exact double, so the integer fields must not
        // pass through floating point on the way out or in.
        tasks[1].totalBytes = std::numeric_limits<qint64>::max();
        tasks[2].createdAt = std::numeric_limits<qint64>::min();
        tasks[3].videoTitle = QStringLiteral("Tên \"có\" ký tự \\ đặc biệt\n\t😀");
        QCOMPARE(DownloadTask::fromJson(JsonDocument::parse(tasks[3].toJson()).root(), _clock), tasks[3]);

        awaitTask(_store->saveTasks(tasks));
        // A second connection to the same file, opened while the first is still open, so the list
        // has to come from the database and not from what _prefs holds in memory.
        Preferences reopened(_prefs->databasePath());
        QCOMPARE(awaitTask(DownloadStore(reopened, _clock).getTasks()), tasks);

        // The engine changes tasks in place between saves: every change is written.
        tasks[5].progress = 0.75;
        tasks[6].status = DownloadStatus::failed;
        tasks[7].downloadPath = "/moved";
        tasks.move(9, 0);
        tasks.removeAt(50);
        awaitTask(_store->saveTasks(tasks));
        QCOMPARE(awaitTask(DownloadStore(*_prefs, _clock).getTasks()), tasks);

        // Saving no tasks stores an empty array; it does not remove the key.
        awaitTask(_store->saveTasks({}));
        QCOMPARE(_prefs->getUtf8(DownloadStore::tasksKey), QByteArray("[]"));
    }
};

// Runs the tests under a QCoreApplication, which gives awaitTask an event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestDownloadStore)
#include "test_download_store.moc"
