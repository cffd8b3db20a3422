/*
 * Tests the key-value store on real SQLite files: values across a reopen, writes seen before they
 * complete, and start-up or writes that go wrong. A typical test opens a Preferences on a path in
 * its own TestFolder, writes, and then opens another one on the same path, so that the check reads
 * the file and not the first object's memory. Where start-up is expected to report something, a
 * ConsoleCapture is put in place before the Preferences is constructed, because the line is
 * printed during construction. Some tests change state of the whole process, such as SQLite's
 * default VFS, the file size limit or the profile folder, and put it back afterwards.
 */
#include "config/app_config.h"
#include "data/local/preferences.h"
#include "data/local/preferences_error.h"
#include "store_test_support.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <QScopeGuard>

#include <sqlite3.h>

#include <csignal>
#include <limits>
#include <sys/resource.h>

class TestPreferences : public QObject
{
    Q_OBJECT

private:
    // Makes SQLite's dot-file locking the default for the scope, as on a file
    // system without shared memory maps (some network and FUSE mounts): WAL is
    // refused there.
    static auto withoutWal()
    {
        // A null name asks for the current default VFS. The default holds for the whole process
        // and is used by each connection opened without naming a VFS, so the caller must keep the
        // returned guard in a variable for as long as the test opens databases.
        sqlite3_vfs *original = sqlite3_vfs_find(nullptr);
        sqlite3_vfs_register(sqlite3_vfs_find("unix-dotfile"), 1);
        return qScopeGuard([original] { sqlite3_vfs_register(original, 1); });
    }

    // Files in the folder whose name marks them as a kept damaged database.
    static QStringList damagedFiles(const QString &folder)
    {
        return QDir(folder).entryList({QStringLiteral("prefs.db.damaged-*")}, QDir::Files, QDir::Name);
    }

private slots:
    void valuesSurviveReopen()
    {
        TestFolder folder;
        const QString path = folder.file("prefs.db");
        {
            // The inner scope closes the database before the reopen below, so nothing can be
            // answered from this object's memory.
            Preferences prefs(path);
            QVERIFY(prefs.isPersistent());
            awaitTask(prefs.setString("title", QStringLiteral("Phim bộ Hàn Quốc — tập 12")));
            awaitTask(prefs.setInt("max", std::numeric_limits<qint64>::max()));
            awaitTask(prefs.setInt("min", std::numeric_limits<qint64>::min()));
            // An empty string is a stored value, unlike a removed key: it comes back as an empty
            // string and not as nullopt.
            awaitTask(prefs.setString("empty", QString()));
            awaitTask(prefs.setString("gone", "x"));
            awaitTask(prefs.remove("gone"));
            // The second write changes the kind of the value under the same key, so the integer
            // must be gone after the reopen and not linger beside the text.
            awaitTask(prefs.setInt("kind", 5));
            awaitTask(prefs.setString("kind", "now text"));
        }
        Preferences prefs(path);
        QCOMPARE(prefs.getString("title"), QStringLiteral("Phim bộ Hàn Quốc — tập 12"));
        QCOMPARE(prefs.getInt("max"), std::numeric_limits<qint64>::max());
        QCOMPARE(prefs.getInt("min"), std::numeric_limits<qint64>::min());
        QCOMPARE(prefs.getString("empty"), QString(""));
        QVERIFY(!prefs.containsKey("gone"));
        QCOMPARE(prefs.getString("gone"), std::nullopt);
        // A key holds one kind of value: the other kind reads as absent.
        QCOMPARE(prefs.getString("kind"), QStringLiteral("now text"));
        QCOMPARE(prefs.getInt("kind"), std::nullopt);
        QCOMPARE(prefs.getString("max"), std::nullopt);
    }

    // Without WAL the store falls back to a rollback journal, says so once, and
    // keeps its guarantees: every completed write is in the file, for a second
    // connection at once and after a reopen.
    void fileSystemWithoutWalUsesARollbackJournal()
    {
        // withoutWal registers whatever this lookup returns, so the VFS has to exist before it is
        // called.
        QVERIFY(sqlite3_vfs_find("unix-dotfile"));
        TestFolder folder;
        const QString path = folder.file("prefs.db");
        const auto restore = withoutWal();
        ConsoleCapture console;
        {
            Preferences prefs(path);
            QVERIFY(prefs.isPersistent());
            QCOMPARE(console.lines.size(), 1);
            QVERIFY2(console.lines[0].startsWith("[Preferences] WAL not available for " + path), qPrintable(console.lines[0]));
            QVERIFY2(console.lines[0].endsWith("; using a rollback journal"), qPrintable(console.lines[0]));
            awaitTask(prefs.setString("watch_history", QStringLiteral("[{\"title\":\"Tập 1\"}]")));
            awaitTask(prefs.setInt("ga4_sct", 3));
            awaitTask(prefs.setString("gone", "x"));
            awaitTask(prefs.remove("gone"));
            QVERIFY(!QFileInfo::exists(path + "-wal"));
            // Opened while the first connection is still live, so it finds only what has already
            // been committed to the file.
            Preferences second(path);
            QCOMPARE(second.getString("watch_history"), QStringLiteral("[{\"title\":\"Tập 1\"}]"));
            QCOMPARE(second.getInt("ga4_sct"), 3);
            QVERIFY(!second.containsKey("gone"));
        }
        QCOMPARE(readAll(path).at(18), char(1)); // the file's write version: 1 rollback journal, 2 WAL
        Preferences reopened(path);
        QCOMPARE(reopened.getInt("ga4_sct"), 3);
        QVERIFY(!QFileInfo::exists(path + "-journal"));
    }

    void writeIsVisibleBeforeItsTaskIsAwaited()
    {
        TestFolder folder;
        const QString path = folder.file("prefs.db");
        {
            Preferences prefs(path);
            // The call itself updates the view; the returned task only tells when the write has
            // reached the database. The tasks are kept in variables because they are awaited
            // later, through the awaitTask overload that takes a reference.
            QCoro::Task<void> first = prefs.setString("k", "one");
            QCOMPARE(prefs.getString("k"), QStringLiteral("one"));
            // A second write to a key whose first write has not been awaited. The reopen below
            // must find "two", so writes to one key have to land in the order of the calls.
            QCoro::Task<void> second = prefs.setString("k", "two");
            QCoro::Task<void> other = prefs.setInt("n", 7);
            QCOMPARE(prefs.getString("k"), QStringLiteral("two"));
            QCOMPARE(prefs.getInt("n"), 7);
            awaitTask(first);
            awaitTask(second);
            awaitTask(other);
        }
        Preferences prefs(path);
        QCOMPARE(prefs.getString("k"), QStringLiteral("two"));
        QCOMPARE(prefs.getInt("n"), 7);
    }

    void damagedDatabaseIsKeptAside_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("corrupt pages") << "pages";
        QTest::newRow("corrupt header") << "header";
    }

    void damagedDatabaseIsKeptAside()
    {
        QFETCH(QString, damage);
        TestFolder folder;
        const QString path = folder.file("prefs.db");
        if (damage == "garbage") {
            QByteArray bytes;
            // A fixed pattern, the same on each run. It starts with a zero byte, so it cannot pass
            // for the text that opens an SQLite file.
            for (int i = 0; i < 20000; ++i)
                bytes += char(i * 7919 % 251);
            writeAll(path, bytes);
        } else {
            {
                Preferences prefs(path);
                // 50 values of 1500 characters make at least 75,000 bytes, enough for the data to
                // spread well past the part that gets overwritten.
                for (int i = 0; i < 50; ++i)
                    awaitTask(prefs.setString(QStringLiteral("key%1").arg(i), QString(1500, QChar(u'a' + i % 26))));
            }
            // Closing the last connection checkpoints everything into the main file.
            QVERIFY(!QFileInfo::exists(path + "-wal"));
            QByteArray bytes = readAll(path);
            // The page damage ends at byte 16,384, so a file above 32,768 bytes is hit in its
            // middle and is not made longer by the replacement.
            QVERIFY(bytes.size() > 8 * 4096);
            // Overwrites bytes 4096 to 16,383 and leaves the start of the file intact, so the
            // header still looks right and the damage lies only in the content behind it.
            if (damage == "pages")
                bytes.replace(4096, 3 * 4096, QByteArray(3 * 4096, char(0xA5)));
            else
                bytes.replace(16, 8, QByteArray(8, char(0xFF)));
            writeAll(path, bytes);
        }
        const QByteArray damagedBytes = readAll(path);

        ConsoleCapture console;
        {
            Preferences prefs(path);
            QVERIFY(prefs.isPersistent());
            // The new database starts empty: even keys that might still be readable in the damaged
            // file are not carried over.
            QVERIFY(!prefs.containsKey("key1"));
            awaitTask(prefs.setString("fresh", "yes"));
        }
        QCOMPARE(console.lines.size(), 1);
        qInfo("%s", qPrintable(console.lines[0]));
        QVERIFY(!console.lines[0].contains(u'\n'));
        QVERIFY2(console.lines[0].startsWith("[Preferences] damaged database"), qPrintable(console.lines[0]));

        // The damaged file is kept beside, byte for byte, and named in the line.
        const QStringList kept = damagedFiles(folder.path());
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readAll(folder.file(kept[0])), damagedBytes);
        QVERIFY(console.lines[0].contains(kept[0]));

        // The fresh database works and a second start is quiet.
        Preferences reopened(path);
        QCOMPARE(reopened.getString("fresh"), QStringLiteral("yes"));
        // The capture is still active, so a second report from reopening would have raised the
        // count.
        QCOMPARE(console.lines.size(), 1);
    }

    void unopenableDatabaseStartsEmptyAndWritesFail()
    {
        TestFolder folder;
        // A plain file stands where the database's folder should be, so the path cannot be opened
        // or created, whatever rights the user running the test has.
        writeAll(folder.file("not-a-folder"), "x");
        const QString path = folder.file("not-a-folder/prefs.db");

        ConsoleCapture console;
        Preferences prefs(path);
        QCOMPARE(console.lines.size(), 1);
        QVERIFY2(console.lines[0].startsWith("[Preferences] cannot open"), qPrintable(console.lines[0]));
        QVERIFY(!prefs.isPersistent());
        QVERIFY_THROWS_EXCEPTION(PreferencesError, awaitTask(prefs.setString("k", "v")));
        // The failed write leaves no trace in the view either: a value that could not be stored
        // must not look as if it were set.
        QCOMPARE(prefs.getString("k"), std::nullopt);
        QCOMPARE(readAll(folder.file("not-a-folder")), QByteArray("x"));
    }

    // A disk that fills up: the write fails, and neither the view nor the file
    // loses the previous value.
    void fullDiskFailsTheWriteAndKeepsTheOldValue_data()
    {
        QTest::addColumn<bool>("wal");
        QTest::newRow("WAL") << true;
        QTest::newRow("rollback journal") << false;
    }

    void fullDiskFailsTheWriteAndKeepsTheOldValue()
    {
        QFETCH(bool, wal);
        // An optional, because the guard is wanted only in the rollback journal row. Declared
        // before prefs, it is destroyed after it, so the default VFS comes back once the
        // connection is closed.
        std::optional<decltype(withoutWal())> restore;
        if (!wal)
            restore.emplace(withoutWal());
        TestFolder folder;
        const QString path = folder.file("prefs.db");
        Preferences prefs(path);
        awaitTask(prefs.setString("history", "old"));

        // The file size limit makes writes past it fail with EFBIG, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit original {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &original), 0);
        rlimit small = original;
        // Only the soft limit is lowered, since a process may raise that again up to its hard
        // limit without special rights.
        small.rlim_cur = 256 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        bool failed = false;
        try {
            // 2^20 characters take 1,048,576 bytes in UTF-8, four times the limit of 262,144, so
            // the value cannot fit whether it goes to the WAL or to the main file.
            awaitTask(prefs.setString("history", QString(1 << 20, QChar(u'x'))));
        } catch (const PreferencesError &error) {
            failed = true;
            qInfo("%s", error.what());
            QVERIFY2(QString::fromUtf8(error.what()).contains("history"), error.what());
        }
        // Lifted before the checks below, which write and open databases again. The limit counts
        // for every file the process writes, not just this database.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &original), 0);
        std::signal(SIGXFSZ, SIG_DFL);

        QVERIFY(failed);
        // The view may show a new value before it is stored, so a failed write has to bring the
        // old one back.
        QCOMPARE(prefs.getString("history"), QStringLiteral("old"));
        awaitTask(prefs.setString("after", "ok")); // the store still works
        Preferences reopened(path); // a second connection sees only what was committed
        QCOMPARE(reopened.getString("history"), QStringLiteral("old"));
        QCOMPARE(reopened.getString("after"), QStringLiteral("ok"));
    }

    void instanceLivesInTheProfileFolder()
    {
        TestFolder folder;
        // Neither folder level exists yet, so a persistent store also shows that the missing
        // folders get created.
        const QString profile = folder.file("new/profile");
        // Must come before instance() is called, since the database path is expected to lie in
        // this folder.
        AppConfig::setProfileDir(profile);
        Preferences &prefs = Preferences::instance();
        QCOMPARE(QFileInfo(prefs.databasePath()).absolutePath(), QFileInfo(profile).absoluteFilePath());
        QVERIFY(prefs.isPersistent());
        awaitTask(prefs.setInt("ga4_sct", 3));
        // A separate connection on the same path, which shows that the shared instance really
        // writes to that file.
        QCOMPARE(Preferences(prefs.databasePath()).getInt("ga4_sct"), 3);
        QCOMPARE(&Preferences::instance(), &prefs);
        AppConfig::setProfileDir(QString());
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "test_preferences.moc"
