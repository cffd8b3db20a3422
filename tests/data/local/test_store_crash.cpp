#include "data/local/download_store.h"
#include "data/local/preferences.h"
#include "data/local/watch_store.h"
#include "store_test_support.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <thread>

// The helper saves in a loop and prints each completed save; it is killed
// with SIGKILL at a random moment, and the reopened store must be valid and
// hold every save it printed.
class TestStoreCrash : public QObject
{
    Q_OBJECT

    struct Printed
    {
        qint64 lastHistory = -1;
        qint64 lastDownloads = -1;
        int lines = 0;
    };

    static void parse(const QByteArray &output, Printed &printed)
    {
        for (const QByteArray &line : output.split('\n')) {
            if (line.isEmpty())
                continue;
            ++printed.lines;
            const qint64 n = line.mid(2).toLongLong();
            if (line.startsWith("W "))
                printed.lastHistory = std::max(printed.lastHistory, n);
            else if (line.startsWith("D "))
                printed.lastDownloads = std::max(printed.lastDownloads, n);
        }
    }

private slots:
    void killedWriterLosesNoCompletedSave()
    {
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        qInfo("random seed %u", seed);

        TestFolder folder;
        const QString path = folder.file("prefs.db");
        qint64 storedHistory = -1;   // newest history save found in the store
        qint64 storedDownloads = -1; // sequence number of the stored download list

        for (int round = 0; round < 6; ++round) {
            QProcess child;
            child.setProgram(QStringLiteral(TAVELO_STORE_CRASH_HELPER));
            child.setArguments({path, QString::number(storedHistory + 1)});
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start();
            QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));

            // Kill after a random number of printed saves plus a random pause,
            // so that the kill lands anywhere in a save.
            const int killAfter = 1 + int(random.bounded(1500));
            Printed printed;
            QByteArray pending;
            QElapsedTimer waited;
            waited.start();
            while (printed.lines < killAfter && child.state() == QProcess::Running && waited.elapsed() < 60'000) {
                child.waitForReadyRead(1000);
                pending += child.readAllStandardOutput();
                const qsizetype cut = pending.lastIndexOf('\n') + 1;
                parse(pending.left(cut), printed);
                pending.remove(0, cut);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(2000)));
            QCOMPARE(child.state(), QProcess::Running);
            child.kill(); // SIGKILL to this child's id
            QVERIFY(child.waitForFinished(10'000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            pending += child.readAllStandardOutput();
            parse(pending, printed);
            const qint64 printedHistory = std::max(printed.lastHistory, storedHistory);
            const qint64 printedDownloads = std::max(printed.lastDownloads, storedDownloads);

            ConsoleCapture console;
            Preferences prefs(path);
            QVERIFY2(console.lines.isEmpty(), qPrintable(console.lines.join('\n')));

            // History: saves 0 … j with j the last printed or the one after it
            // (completed, killed before printing); newest first, capped at 100.
            const QList<WatchEntry> history = awaitTask(WatchStore(prefs).getHistory());
            QVERIFY(!history.isEmpty());
            const qint64 j = history.first().positionMs();
            QVERIFY2(j == printedHistory || j == printedHistory + 1,
                     qPrintable(QStringLiteral("round %1: store has %2, printed %3").arg(round).arg(j).arg(printedHistory)));
            QCOMPARE(history.size(), qsizetype(std::min<qint64>(100, j + 1)));
            for (qsizetype k = 0; k < history.size(); ++k) {
                QCOMPARE(history[k].episodeSlug(), QString::number(j - k));
                QCOMPARE(history[k].positionMs(), j - k);
            }

            // Download list: one whole list of one save.
            const QList<DownloadTask> tasks = awaitTask(DownloadStore(prefs).getTasks());
            if (printedDownloads < 0 && tasks.isEmpty()) {
                storedHistory = j;
                continue; // killed before the first list was saved
            }
            QVERIFY(!tasks.isEmpty());
            const qint64 s = tasks.first().downloadedSegments;
            QVERIFY2(s == printedDownloads || s == printedDownloads + 1,
                     qPrintable(QStringLiteral("round %1: list %2, printed %3").arg(round).arg(s).arg(printedDownloads)));
            QCOMPARE(tasks.size(), qsizetype(20 + s % 30));
            for (const DownloadTask &t : tasks) {
                QCOMPARE(t.downloadedSegments, s);
                QCOMPARE(t.totalBytes, s * 1024);
            }
            QVERIFY(s == j || s == j - 1); // the list is saved right after the history
            storedHistory = j;
            storedDownloads = s;
            qInfo("round %d: killed after %d lines; history at %lld, list at %lld", round, printed.lines, j, s);
        }
        QVERIFY(storedHistory > 0);
    }
};

QTEST_GUILESS_MAIN(TestStoreCrash)
#include "test_store_crash.moc"
