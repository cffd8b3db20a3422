#include "download_fixture.h"

#include "sample_server.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>

// The engine in a child process: killed in the middle of a transfer, or writing to a
// "full disk" (a file-size limit), and what the next run finds.
class TestDownloadProcess : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    QString media;

    QString url(const QString &path) const { return QString::fromStdString(server.origin()) + path; }

    QStringList requestedPaths() const
    {
        QStringList paths;
        for (const auto &record : server.requests())
            paths.append(QString::fromStdString(record.path));
        return DownloadFixture::playlistsFirst(paths);
    }

    QString benchSegment(int i) const { return media + QString("/hls/ts/seg_%1.ts").arg(i % 24, 3, 10, QChar('0')); }

    static void startChild(QProcess &child, const QStringList &args)
    {
        child.setProgram(QStringLiteral(DOWNLOAD_CHILD));
        child.setArguments(args);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        media = QString::fromStdString(server.mediaDir());
    }

    void killedMidTransferResumes()
    {
        DownloadFixture f;
        QVERIFY(f.profile.isValid());
        const QString folder = f.downloads() + "/child_1";
        sample::FaultRule slow;
        slow.pathPattern = "/bench/20/seg_8\\.ts$";
        slow.throttleBytesPerSecond = 8000;
        slow.failNext = 1;
        server.addFault(slow);

        QProcess child;
        startChild(child, {f.profile.path(), url("/media/bench/20.m3u8")});
        QVERIFY(child.waitForStarted());
        // Segment 8 is coming in slowly: its partial file has some bytes, and 7 before it is whole.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(folder + "/seg_8.ts.part").size() > 0
                                     && QFileInfo::exists(folder + "/seg_7.ts"), 20000);
        child.kill(); // SIGKILL
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(!QFileInfo::exists(folder + "/seg_8.ts"));
        QVERIFY(QFileInfo::exists(folder + "/seg_7.ts"));
        // Segments after 8 fetched while it was in flight are whole files, though uncounted.
        QStringList expected = {"/media/bench/20.m3u8"};
        for (int i = 6; i < 20; ++i) // whole files from 6 (the first not saved as counted) on are taken from disk
            if (!QFileInfo::exists(folder + QString("/seg_%1.ts").arg(i)))
                expected.append(QString("/media/bench/20/seg_%1.ts").arg(i));
        // Segment 8 is fetched again; the later ones fetched while it was slow (a slow segment
        // holds no place) are taken from disk, and those not yet whole are fetched.
        QVERIFY(expected.contains("/media/bench/20/seg_8.ts"));

        f.open();
        QCoro::waitFor(f.service->ensureLoaded());
        const DownloadTask reloaded = *f.task("child_1");
        QCOMPARE(reloaded.status, DownloadStatus::paused);
        QCOMPARE(reloaded.downloadedSegments, 6); // the last save was at segment index 5

        server.clearRequests();
        QCoro::waitFor(f.service->resume("child_1"));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("child_1"), DownloadStatus::completed, 20000);
        QCOMPARE(requestedPaths(), DownloadFixture::playlistsFirst(expected));

        qint64 total = 0;
        for (int i = 0; i < 20; ++i) {
            const QString path = folder + QString("/seg_%1.ts").arg(i);
            QCOMPARE(DownloadFixture::read(path), DownloadFixture::read(benchSegment(i)));
            total += QFileInfo(path).size();
        }
        QCOMPARE(f.task("child_1")->totalBytes, total);
        QVERIFY(!QFileInfo::exists(folder + "/seg_8.ts.part"));
    }

    // A full disk fails the task with the console line; the other task, its files and
    // the saved list stay intact, and a retry with room completes.
    void diskFull()
    {
        DownloadFixture f;
        f.open();
        QCoro::waitFor(f.service->enqueue(DownloadFixture::request("kept", "1", url("/media/hls/aes/index.m3u8"))));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("kept_1"), DownloadStatus::completed, 20000);
        const DownloadTask kept = *f.task("kept_1");
        f.close();

        QProcess child;
        startChild(child, {f.profile.path(), url("/media/hls/ts/index.m3u8"), QString::number(48 * 1024)});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.contains(QString("done %1").arg(int(DownloadStatus::failed))), qPrintable(lines.join('\n')));
        const QStringList errors = lines.filter(QRegularExpression("^\\[DownloadService\\] download error: .*seg_0\\.ts"));
        QCOMPARE(errors.size(), 1);
        QVERIFY(lines.filter("save error").isEmpty());

        f.open();
        QCoro::waitFor(f.service->ensureLoaded());
        QCOMPARE(f.status("child_1"), DownloadStatus::failed);
        QCOMPARE(f.task("child_1")->downloadedSegments, 0);
        QCOMPARE(*f.task("kept_1"), kept);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(DownloadFixture::read(kept.downloadPath + QString("/seg_%1.ts").arg(i)),
                     DownloadFixture::read(media + QString("/hls/aes/seg_%1.ts").arg(i, 3, 10, QChar('0'))));
        QCOMPARE(QDir(f.downloads() + "/child_1").entryList(QDir::Files | QDir::Hidden), QStringList());

        QCoro::waitFor(f.service->retry("child_1"));
        QTRY_COMPARE_WITH_TIMEOUT(f.status("child_1"), DownloadStatus::completed, 20000);
        QCOMPARE(DownloadFixture::read(f.downloads() + "/child_1/seg_0.ts"), DownloadFixture::read(media + "/hls/ts/seg_000.ts"));
    }
};

QTEST_GUILESS_MAIN(TestDownloadProcess)
#include "test_download_process.moc"
