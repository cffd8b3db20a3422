/*
 * Exercises the watch history and watch-later lists that WatchStore keeps in a Preferences
 * database, along with the labels, image addresses and JSON of the entries in them. Tests reach
 * the store through its tasks, awaited with awaitTask, or first write raw JSON under its keys to
 * see how such data is read back. Folder, database and store are rebuilt for every test run, while
 * the origin is set once for all of them. The clock starts at kNow, so a default time can be
 * compared exactly. Table tests pair a _data slot that fills the rows with a slot that checks one
 * row at a time.
 */
#include "config/app_config.h"
#include "core/clock.h"
#include "data/dto/download_task.h"
#include "data/local/preferences.h"
#include "data/local/preferences_error.h"
#include "data/local/watch_store.h"
#include "store_test_support.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <limits>
#include <memory>

namespace {

// Start value of the manual clock, and so the updatedAt expected of an entry stored without a
// time.
constexpr qint64 kNow = 1'760'000'000'000;
// Has no trailing slash, so expected addresses supply their own: a stored "p.jpg" must come back
// as kOrigin + "/p.jpg".
const QString kOrigin = QStringLiteral("http://127.0.0.1:8765");

// Only the values that decide identity and order vary here. The fixed duration of 600'000 ms is
// ten minutes, and the episode name repeats the slug.
WatchEntry episode(const QString &video, const QString &ep, qint64 position, qint64 updatedAt)
{
    return WatchEntry({.videoId = 1,
                       .videoSlug = video,
                       .title = video.toUpper(),
                       .thumb = "http://img.test/" + video + ".jpg",
                       .serverId = "s1",
                       .episodeSlug = ep,
                       .episodeName = ep,
                       .positionMs = position,
                       .durationMs = 600'000,
                       .updatedAt = updatedAt});
}

// The title falls back to the slug. The thumb is a relative path, unlike the full address that
// episode() gives.
WatchLaterEntry later(const QString &video, qint64 addedAt, const QString &title = QString())
{
    return WatchLaterEntry({.videoId = 2, .videoSlug = video, .title = title.isEmpty() ? video : title, .thumb = "/p/" + video + ".jpg", .addedAt = addedAt});
}

// Gives "video/episode" for each entry in list order, so one comparison covers which entries exist
// and how they are sorted.
QStringList slugs(const QList<WatchEntry> &list)
{
    QStringList out;
    for (const WatchEntry &e : list)
        out << e.videoSlug() + "/" + e.episodeSlug();
    return out;
}

// The slug alone is enough here, because the watch-later list holds a title at most once.
QStringList slugs(const QList<WatchLaterEntry> &list)
{
    QStringList out;
    for (const WatchLaterEntry &e : list)
        out << e.videoSlug();
    return out;
}

} // namespace

class TestWatchStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> _folder;
    // Declared after the folder and before the store: members are destroyed in reverse order, so
    // the store goes before the database, and the database before its folder.
    std::unique_ptr<Preferences> _prefs;
    ManualClock _clock {kNow};
    std::unique_ptr<WatchStore> _store;

private slots:
    void initTestCase() { AppConfig::setOrigin(kOrigin); }

    // Qt Test calls this before each test function and again before each data row, so no row sees
    // entries saved by another.
    void init()
    {
        _folder = std::make_unique<TestFolder>();
        _prefs = std::make_unique<Preferences>(_folder->file("prefs.db"));
        _store = std::make_unique<WatchStore>(*_prefs, _clock);
    }

    void cleanup()
    {
        // Reverse order of init(): the store was built on *_prefs, and the database file lies in
        // the folder, so each object goes before the one it depends on.
        _store.reset();
        _prefs.reset();
        _folder.reset();
    }

    // The rows sit on both sides of the minute and hour limits. Milliseconds are cut off, not
    // rounded, so 59'999 gives 0:59. Minutes get a leading zero only once there are hours:
    // 3'723'000 ms is 3723 s, or 1 h 2 min 3 s, hence 1:02:03.
    void formatMs_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0:00";
        QTest::newRow("under a second short") << qint64(59'999) << "0:59";
        QTest::newRow("one minute") << qint64(60'000) << "1:00";
        QTest::newRow("minutes unpadded") << qint64(307'000) << "5:07";
        QTest::newRow("last second of the hour") << qint64(3'599'999) << "59:59";
        QTest::newRow("one hour") << qint64(3'600'000) << "1:00:00";
        QTest::newRow("hours pad minutes") << qint64(3'723'000) << "1:02:03";
        QTest::newRow("twelve hours") << qint64(43'200'000) << "12:00:00";
    }

    void formatMs()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(WatchEntry::formatMs(ms), text);
    }

    // The history label reads hexadecimal numbers; the download label does not.
    void episodeLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("historyLabel");
        QTest::addColumn<QString>("downloadLabel");
        QTest::newRow("empty") << "" << "Tập 1" << "Tập 1";
        // Whitespace alone is trimmed away first, so it gets the same default label as an empty
        // name.
        QTest::newRow("blank") << "  \t" << "Tập 1" << "Tập 1";
        QTest::newRow("number") << "12" << "Tập 12" << "Tập 12";
        QTest::newRow("number with spaces") << " 7 " << "Tập 7" << "Tập 7";
        QTest::newRow("signed") << "-3" << "Tập -3" << "Tập -3";
        QTest::newRow("already labelled") << "Tập 5" << "Tập 5" << "Tập 5";
        // The existing prefix is recognised whatever its case, accented letters included, and the
        // text is kept as written apart from the outer spaces.
        QTest::newRow("upper case, trimmed only") << "  TẬP 05 (Vietsub) " << "TẬP 05 (Vietsub)" << "TẬP 05 (Vietsub)";
        QTest::newRow("full stays") << "Full" << "Full" << "Full";
        // Only a name that is a number as a whole gets the prefix; digits on both sides of a dash
        // do not count.
        QTest::newRow("range stays") << "12-13" << "12-13" << "12-13";
        // The one row where the two labels differ. The history label adds the prefix but keeps the
        // text 0x1A rather than turning it into 26.
        QTest::newRow("hexadecimal") << "0x1A" << "Tập 0x1A" << "0x1A";
        QTest::newRow("bare 0x") << "0x" << "0x" << "0x";
        QTest::newRow("decimal point") << "1.5" << "1.5" << "1.5";
    }

    void episodeLabels()
    {
        QFETCH(QString, name);
        QFETCH(QString, historyLabel);
        QFETCH(QString, downloadLabel);
        QCOMPARE(WatchEntry({.episodeName = name}).episodeLabel(), historyLabel);
        DownloadTask task {.episodeName = name};
        QCOMPARE(task.episodeLabel(), downloadLabel);
    }

    void progressLabels_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("mostly");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<QString>("remainingLabel");
        QTest::addColumn<QString>("watchedLabel");
        // With no duration there is nothing to divide by, so the fraction is 0 and both time
        // labels are empty instead of showing 0:00.
        QTest::newRow("no duration") << qint64(5000) << qint64(0) << 0.0 << false << "0%" << qint64(0) << "" << "";
        // 187 / 3765 is about 0.0497, cut to 4%. What remains is 3765 - 187 = 3578 s, which is
        // 59:38.
        QTest::newRow("early") << qint64(187'000) << qint64(3'765'000) << 187.0 / 3765 << false << "4%"
                               << qint64(3'578'000) << "Còn 59:38" << "3:07 / 1:02:45";
        QTest::newRow("999 of 1000 is 99") << qint64(999) << qint64(1000) << 0.999 << true << "99%" << qint64(1)
                                           << "Còn 0:00" << "0:00 / 0:01";
        // In binary floating point 0.29 * 100 comes out just below 29, so cutting that product to
        // a whole number would show 28%. This row guards against it.
        QTest::newRow("29 of 100 is 29") << qint64(29'000) << qint64(100'000) << 0.29 << false << "29%"
                                         << qint64(71'000) << "Còn 1:11" << "0:29 / 1:40";
        // Together with the 29% row this brackets the "mostly watched" limit: it lies above 0.29
        // and not above 0.92.
        QTest::newRow("92 percent") << qint64(92'000) << qint64(100'000) << 0.92 << true << "92%" << qint64(8000)
                                    << "Còn 0:08" << "1:32 / 1:40";
        // The fraction is held at 1 and the remaining time at 0, while the watched label still
        // prints the position as given, 0:05 of 0:04.
        QTest::newRow("past the end") << qint64(5000) << qint64(4000) << 1.0 << true << "100%" << qint64(0)
                                      << "Còn 0:00" << "0:05 / 0:04";
        // A negative position counts as 0 for the fraction, and the remaining time is capped at
        // the full duration: 60'000, not 65'000.
        QTest::newRow("before the start") << qint64(-5000) << qint64(60'000) << 0.0 << false << "0%"
                                          << qint64(60'000) << "Còn 1:00" << "59:55 / 1:00";
    }

    void progressLabels()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        const WatchEntry e({.positionMs = position, .durationMs = duration});
        // QTEST compares with the named column of the current row. Doubles are compared with a
        // tolerance, so 187.0 / 3765 need not match to the last bit.
        QTEST(e.progressFraction(), "fraction");
        QTEST(e.isMostlyWatched(), "mostly");
        QTEST(e.percentLabel(), "percent");
        QTEST(e.remainingMs(), "remaining");
        QTEST(e.remainingLabel(), "remainingLabel");
        QTEST(e.watchedTimeLabel(), "watchedLabel");
    }

    void imageAddresses()
    {
        // The spaces around the landscape address are part of the test: they must be trimmed
        // before the address is recognised as a full one.
        const WatchEntry both({.thumb = "/uploads/p.jpg", .landscapeThumb = " https://image.tmdb.org/t/p/original/l.jpg "});
        QCOMPARE(both.posterDisplayUrl(), kOrigin + "/uploads/p.jpg");
        // The size part of a TMDB address changes from "original" to "w200"; the file name stays.
        QCOMPARE(both.heroDisplayUrl(), QStringLiteral("https://image.tmdb.org/t/p/w200/l.jpg"));
        // A landscape value of only spaces counts as missing, so the hero image falls back to the
        // poster, which also gains the slash it lacks.
        const WatchEntry posterOnly({.thumb = "p.jpg", .landscapeThumb = "  "});
        QCOMPARE(posterOnly.heroDisplayUrl(), kOrigin + "/p.jpg");
        QCOMPARE(WatchLaterEntry({.thumb = "/x.png"}).posterDisplayUrl(), kOrigin + "/x.png");
    }

    void toJsonKeepsKeyOrder()
    {
        const WatchEntry e({.videoId = 42, .videoSlug = "a", .title = "T \"q\"", .thumb = "t", .serverId = "s",
                            .episodeSlug = "e", .episodeName = "1", .positionMs = 5, .durationMs = 9,
                            .updatedAt = 7, .landscapeThumb = "l", .isShort = true});
        // Compared byte for byte, so key order, quote escaping and the absence of spaces all
        // count, not just equal content.
        QCOMPARE(e.toJson(), QByteArray("{\"videoId\":42,\"videoSlug\":\"a\",\"title\":\"T \\\"q\\\"\",\"thumb\":\"t\","
                                        "\"serverId\":\"s\",\"episodeSlug\":\"e\",\"episodeName\":\"1\","
                                        "\"positionMs\":5,\"durationMs\":9,\"updatedAt\":7,"
                                        "\"landscapeThumb\":\"l\",\"isShort\":true}"));
        // An empty landscapeThumb is written as "" rather than left out, and the relative thumb is
        // not resolved by toJson().
        QCOMPARE(later("v", 3).toJson(), QByteArray("{\"videoId\":2,\"videoSlug\":\"v\",\"title\":\"v\","
                                                     "\"thumb\":\"/p/v.jpg\",\"addedAt\":3,\"landscapeThumb\":\"\"}"));
    }

    // One stored element per row; "unreadable" rows make the whole list empty.
    void readingStoredHistory_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("videoId");
        QTest::addColumn<qint64>("positionMs");
        QTest::addColumn<qint64>("updatedAt");
        QTest::addColumn<bool>("isShort");
        QTest::newRow("empty object takes defaults") << QByteArray("{}") << true << qint64(0) << qint64(0) << kNow << false;
        // Cut towards zero: 1500.9 becomes 1500, not 1501.
        QTest::newRow("fractional position truncates") << QByteArray("{\"positionMs\":1500.9,\"updatedAt\":5}") << true
                                                       << qint64(0) << qint64(1500) << qint64(5) << false;
        QTest::newRow("nulls take defaults") << QByteArray("{\"videoId\":null,\"title\":null,\"updatedAt\":null}") << true
                                             << qint64(0) << qint64(0) << kNow << false;
        // 9007199254740993 is 2^53 + 1, which a double cannot hold. Parsing through double would
        // give ...992, so this row proves that integers are read as integers.
        QTest::newRow("int64 exact") << QByteArray("{\"videoId\":9007199254740993,\"updatedAt\":9223372036854775807}")
                                     << true << qint64(9007199254740993) << qint64(0)
                                     << std::numeric_limits<qint64>::max() << false;
        QTest::newRow("isShort true") << QByteArray("{\"isShort\":true}") << true << qint64(0) << qint64(0) << kNow << true;
        // For isShort a value of the wrong type simply reads as false; in the text and number
        // fields below it makes the list unreadable.
        QTest::newRow("isShort string is false") << QByteArray("{\"isShort\":\"true\"}") << true << qint64(0) << qint64(0)
                                                 << kNow << false;
        // In the unreadable rows the last four columns are fillers, since the test returns before
        // it looks at them.
        QTest::newRow("number for text") << QByteArray("{\"title\":5}") << false << qint64(0) << qint64(0) << kNow << false;
        QTest::newRow("text for number") << QByteArray("{\"positionMs\":\"5\"}") << false << qint64(0) << qint64(0) << kNow
                                         << false;
        QTest::newRow("element not an object") << QByteArray("5") << false << qint64(0) << qint64(0) << kNow << false;
    }

    void readingStoredHistory()
    {
        QFETCH(QByteArray, element);
        QFETCH(bool, readable);
        // A good element first: an unreadable element discards it too.
        const QByteArray good = episode("ok", "1", 1, 1).toJson();
        // Written straight to the preferences, because saveProgress() could not produce these
        // elements.
        awaitTask(_prefs->setUtf8(WatchStore::historyKey, "[" + good + "," + element + "]"));
        const QList<WatchEntry> history = awaitTask(_store->getHistory());
        if (!readable) {
            QVERIFY(history.isEmpty());
            return;
        }
        QCOMPARE(history.size(), 2);
        // getHistory() keeps the stored order: the good entry with time 1 stays ahead of a second
        // one dated kNow.
        QCOMPARE(history[0], episode("ok", "1", 1, 1));
        QTEST(history[1].videoId(), "videoId");
        QTEST(history[1].positionMs(), "positionMs");
        QTEST(history[1].updatedAt(), "updatedAt");
        QTEST(history[1].isShort(), "isShort");
    }

    void damagedListReadsEmptyUntilTheNextWrite_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("stored");
        // Three kinds of damage for each of the two keys make six rows: cut-off JSON, valid JSON
        // that is not an array, and no text at all.
        for (const QString &key : {WatchStore::historyKey, WatchStore::watchLaterKey}) {
            QTest::addRow("%s not JSON", qPrintable(key)) << key << QByteArray("[{\"videoSlug\":");
            QTest::addRow("%s object", qPrintable(key)) << key << QByteArray("{\"videoSlug\":\"a\"}");
            QTest::addRow("%s empty text", qPrintable(key)) << key << QByteArray("");
        }
    }

    void damagedListReadsEmptyUntilTheNextWrite()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, stored);
        awaitTask(_prefs->setUtf8(key, stored));
        // All readers are checked whichever key is damaged; the other list was never written in
        // this test, so it must be empty too.
        QVERIFY(awaitTask(_store->getHistory()).isEmpty());
        QVERIFY(awaitTask(_store->getHistoryForDisplay()).isEmpty());
        QVERIFY(awaitTask(_store->getWatchLater()).isEmpty());
        QVERIFY(!awaitTask(_store->isWatchLater("a")));
        QCOMPARE(_prefs->getUtf8(key), stored); // reading never rewrites

        // The first write replaces the damaged text with a list of just the new entry, so each
        // size below is 1.
        awaitTask(_store->saveProgress(episode("a", "1", 10, kNow)));
        awaitTask(_store->addWatchLater(later("a", kNow)));
        QCOMPARE(awaitTask(_store->getHistory()).size(), 1);
        QCOMPARE(awaitTask(_store->getWatchLater()).size(), 1);
    }

    void saveProgressKeepsOneEntryPerEpisodeNewestFirst()
    {
        awaitTask(_store->saveProgress(episode("a", "1", 10, 100)));
        awaitTask(_store->saveProgress(episode("b", "1", 10, 200)));
        awaitTask(_store->saveProgress(episode("a", "2", 10, 300)));
        // Same video and episode as the first save, so it replaces that entry and moves to the
        // front: a/2, b/1, a/1 becomes a/1, a/2, b/1.
        awaitTask(_store->saveProgress(episode("a", "1", 99, 400)));
        const QList<WatchEntry> history = awaitTask(_store->getHistory());
        QCOMPARE(slugs(history), (QStringList{"a/1", "a/2", "b/1"}));
        QCOMPARE(history[0].positionMs(), 99);

        // For display each title appears once, through its newest episode: a/1 at 400 hides a/2 at
        // 300.
        const QList<WatchEntry> display = awaitTask(_store->getHistoryForDisplay());
        QCOMPARE(slugs(display), (QStringList{"a/1", "b/1"}));

        // Removal goes by video, so both episodes of "a" disappear in one call.
        awaitTask(_store->removeHistory("a"));
        QCOMPARE(slugs(awaitTask(_store->getHistory())), QStringList{"b/1"});
        awaitTask(_store->removeHistory("not-there"));
        QCOMPARE(slugs(awaitTask(_store->getHistory())), QStringList{"b/1"});
        // Clearing removes the key itself instead of storing an empty list.
        awaitTask(_store->clearHistory());
        QVERIFY(!_prefs->containsKey(WatchStore::historyKey));
    }

    void saveProgressStoresResolvedImagesAndExactValues()
    {
        // Extreme numbers show that nothing is rounded or clamped on the way to disk and back.
        // updatedAt is 123 ms past the clock's time, so a store that put in its own time would
        // fail.
        const WatchEntry given({.videoId = std::numeric_limits<qint64>::max(), .videoSlug = "v", .title = "Tên phim",
                                .thumb = " /uploads/p.jpg", .serverId = "s", .episodeSlug = "e", .episodeName = "Tập 3",
                                .positionMs = std::numeric_limits<qint64>::min(), .durationMs = 0,
                                .updatedAt = 1'760'000'000'123, .landscapeThumb = "l.jpg", .isShort = true});
        awaitTask(_store->saveProgress(given));
        const QList<WatchEntry> history = awaitTask(_store->getHistory());
        QCOMPARE(history.size(), 1);
        // Saving resolves both image paths against the origin; copyWith() swaps in those two and
        // leaves the rest to be matched unchanged.
        QCOMPARE(history[0], given.copyWith(kOrigin + "/uploads/p.jpg", kOrigin + "/l.jpg"));
    }

    void listsAreCappedAtOneHundred()
    {
        // Runs from 0 to 100, one entry more than the cap, so the oldest, "0", must drop out of
        // each list.
        for (int i = 0; i < 101; ++i) {
            // One video with 101 episodes: the history cap counts episodes, not titles. The
            // watch-later list needs a new slug each time instead.
            awaitTask(_store->saveProgress(episode("v", QString::number(i), i, kNow + i)));
            awaitTask(_store->addWatchLater(later(QString::number(i), kNow + i)));
        }
        const QList<WatchEntry> history = awaitTask(_store->getHistory());
        QCOMPARE(history.size(), 100);
        QCOMPARE(history.first().episodeSlug(), "100");
        QCOMPARE(history.last().episodeSlug(), "1");
        const QList<WatchLaterEntry> list = awaitTask(_store->getWatchLater());
        QCOMPARE(list.size(), 100);
        QCOMPARE(list.first().videoSlug(), "100");
        QCOMPARE(list.last().videoSlug(), "1");
    }

    // Kept per title: the first met unless a later one is strictly newer; then
    // newest first. An entry without a time reads as "now".
    void historyForDisplayRule()
    {
        // For "a", the entry at 200 replaces the one at 100, and the second at 200 is only equal,
        // so a/2 stays. Then c at kNow comes before b at 300 and a at 200. Raw JSON is used
        // because saving one by one would already put the newest first.
        const QByteArray stored = "[" + episode("a", "1", 0, 100).toJson() + "," + episode("b", "1", 0, 300).toJson()
                                  + "," + episode("a", "2", 0, 200).toJson() + "," + episode("a", "3", 0, 200).toJson()
                                  + ",{\"videoSlug\":\"c\",\"episodeSlug\":\"9\"}]";
        awaitTask(_prefs->setUtf8(WatchStore::historyKey, stored));
        const QList<WatchEntry> display = awaitTask(_store->getHistoryForDisplay());
        QCOMPARE(slugs(display), (QStringList{"c/9", "b/1", "a/2"}));
        QCOMPARE(display[0].updatedAt(), kNow);
    }

    void watchLaterAddsOnlyNewTitles()
    {
        awaitTask(_store->addWatchLater(later("a", 100, "First")));
        awaitTask(_store->addWatchLater(later("b", 200)));
        // Keeps the raw bytes, so that even a rewrite with the same entries in another form would
        // be noticed.
        const QByteArray before = *_prefs->getUtf8(WatchStore::watchLaterKey);
        // Same slug with another title and a later time: the first entry must win on all counts,
        // keeping "First" and 100.
        awaitTask(_store->addWatchLater(later("a", 300, "Second")));
        QCOMPARE(*_prefs->getUtf8(WatchStore::watchLaterKey), before); // nothing written

        const QList<WatchLaterEntry> list = awaitTask(_store->getWatchLater());
        QCOMPARE(slugs(list), (QStringList{"b", "a"}));
        QCOMPARE(list[1].title(), "First");
        QCOMPARE(list[1].addedAt(), 100);
        QVERIFY(awaitTask(_store->isWatchLater("a")));
        // Slugs are compared with case.
        QVERIFY(!awaitTask(_store->isWatchLater("A")));

        awaitTask(_store->removeWatchLater("a"));
        awaitTask(_store->removeWatchLater("zzz"));
        QCOMPARE(slugs(awaitTask(_store->getWatchLater())), QStringList{"b"});
        awaitTask(_store->clearWatchLater());
        QVERIFY(!_prefs->containsKey(WatchStore::watchLaterKey));
    }

    // Changes started back to back, before any is awaited, all survive a restart.
    void changesIssuedBackToBackAreAllKept()
    {
        // The tasks are held in variables so that all five calls are made before the first wait.
        // The removal of "a" is issued last and must act on the list that already holds both
        // saves; handled out of order, it could lose b/1 or leave a/1 behind.
        QCoro::Task<void> first = _store->saveProgress(episode("a", "1", 1, 100));
        QCoro::Task<void> second = _store->saveProgress(episode("b", "1", 2, 200));
        QCoro::Task<void> third = _store->addWatchLater(later("a", 1));
        QCoro::Task<void> fourth = _store->addWatchLater(later("b", 2));
        QCoro::Task<void> fifth = _store->removeHistory("a");
        awaitTask(first);
        awaitTask(second);
        awaitTask(third);
        awaitTask(fourth);
        awaitTask(fifth);

        // A second Preferences on the same database file shows that the changes reached the disk,
        // not just the memory of the first one.
        Preferences reopened(_prefs->databasePath());
        WatchStore store(reopened, _clock);
        QCOMPARE(slugs(awaitTask(store.getHistory())), QStringList{"b/1"});
        QCOMPARE(slugs(awaitTask(store.getWatchLater())), (QStringList{"b", "a"}));
    }

    void preferencesFailureReachesTheCaller()
    {
        // A plain file takes the name that the next path uses as a folder, so "file/prefs.db"
        // cannot be created.
        writeAll(_folder->file("file"), "x");
        ConsoleCapture quiet;
        // Building the objects must not throw; the failure shows at the first write, as an
        // exception passed through the awaited task. Reading gives an empty list instead.
        Preferences broken(_folder->file("file/prefs.db"));
        WatchStore store(broken, _clock);
        QVERIFY_THROWS_EXCEPTION(PreferencesError, awaitTask(store.saveProgress(episode("a", "1", 1, 1))));
        QVERIFY_THROWS_EXCEPTION(PreferencesError, awaitTask(store.addWatchLater(later("a", 1))));
        QVERIFY(awaitTask(store.getHistory()).isEmpty());
    }
};

// Runs the slots under a QCoreApplication, without a GUI. The .moc include that follows is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestWatchStore)
#include "test_watch_store.moc"
