// The players' download button: its state from the engine's task, and what a tap
// does against the real engine on the sample catalogue (a paused task resumes,
// a failed one is retried, each with a toast that says so).
#include "playback/download_button_state.h"
#include "sample_server.h"
#include "services/download/download_fixture.h"

#include <QTest>

namespace {

// Only status and progress vary between rows. Progress is a fraction, so 0.5 means 50 %.
DownloadTask taskWith(DownloadStatus status, double progress)
{
    // The id is the video slug and the episode slug joined by an underscore, the same form the
    // engine test looks tasks up by.
    DownloadTask task{.id = "phim_tap-1", .videoSlug = "phim", .videoTitle = "Phim", .thumb = "", .episodeSlug = "tap-1",
                      .episodeName = "1", .m3u8Url = "http://127.0.0.1/x.m3u8", .serverName = "Vietsub"};
    task.status = status;
    task.progress = progress;
    return task;
}

using Kind = DownloadButtonState::Kind;

} // namespace

// The two table-driven tests only compute values; the last test runs a download service against a
// local server.
class TestDownloadButton : public QObject
{
    Q_OBJECT

private slots:
    // Kinds travel as ints, and state() casts its result the same way before comparing.
    void state_data()
    {
        QTest::addColumn<std::optional<DownloadTask>>("task");
        QTest::addColumn<bool>("hasLink");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("indeterminate");
        QTest::addColumn<QString>("tooltip");

        // Typed to match the column: a bare std::nullopt would be stored as another type and
        // rejected.
        const std::optional<DownloadTask> none;
        QTest::newRow("no task, no HLS link: absent") << none << false << int(Kind::Hidden) << 0 << false << "";
        QTest::newRow("no task") << none << true << int(Kind::Download) << 0 << false << "Tải xuống";
        QTest::newRow("queued before any byte: indeterminate ring")
            << std::optional(taskWith(DownloadStatus::queued, 0)) << true << int(Kind::Active) << 0 << true << "";
        // The percentage is cut, not rounded: 0.379 gives 37, where rounding would give 38.
        QTest::newRow("downloading 37.9 %")
            << std::optional(taskWith(DownloadStatus::downloading, 0.379)) << true << int(Kind::Active) << 37 << false << "";
        // A finished task outweighs the missing link, which without a task would hide the button.
        QTest::newRow("completed, even without a link now")
            << std::optional(taskWith(DownloadStatus::completed, 1)) << false << int(Kind::Done) << 100 << false << "Đã tải";
        QTest::newRow("paused") << std::optional(taskWith(DownloadStatus::paused, 0.5)) << true << int(Kind::Paused) << 50
                                << false << "Tiếp tục tải (50%)";
        // A failed task keeps its progress, 0.25 giving 25, though the tooltip does not show it.
        QTest::newRow("failed") << std::optional(taskWith(DownloadStatus::failed, 0.25)) << true << int(Kind::Failed) << 25
                                << false << "Tải lỗi – Thử lại";
    }

    void state()
    {
        QFETCH(std::optional<DownloadTask>, task);
        QFETCH(bool, hasLink);
        QFETCH(int, kind);
        QFETCH(int, percent);
        QFETCH(bool, indeterminate);
        QFETCH(QString, tooltip);
        const auto state = DownloadButtonState::of(task, hasLink);
        QCOMPARE(int(state.kind), kind);
        QCOMPARE(state.percent, percent);
        QCOMPARE(state.indeterminate, indeterminate);
        QCOMPARE(state.tooltip, tooltip);
    }

    // Names are trimmed and matched whatever their case. A blank one falls back to episode 1, a
    // plain number gets the prefix, and a name that already has it is not prefixed twice.
    void episodeLabel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::newRow("blank") << "  " << "Tập 1";
        QTest::newRow("full in any case") << " FuLL " << "Tập Full";
        QTest::newRow("number") << "12" << "Tập 12";
        QTest::newRow("already labelled") << "Tập 5" << "Tập 5";
        QTest::newRow("range stays") << "12-13" << "12-13";
    }

    void episodeLabel()
    {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QCOMPARE(playbackEpisodeLabel(name), label);
    }

    // Taps against the real engine: new → queued; paused → resumed; failed → retried;
    // each toast names what really happened.
    void tapsDriveTheEngine()
    {
        // Declared before the fixture, so it is destroyed after it and still answers while the
        // service shuts down.
        sample::SampleServer server;
        QVERIFY(server.start());
        // Slows the segments only, to 40,000 bytes a second; playlists are not matched. At full
        // speed the download could finish before the test pauses it.
        server.addFault({.pathPattern = "/media/hls/ts/seg", .throttleBytesPerSecond = 40000}); // keeps it running
        DownloadFixture f;
        f.open();
        const QString origin = QString::fromStdString(server.origin());
        DownloadRequest request = DownloadFixture::request("phim", "tap-1", origin + "/media/hls/ts/index.m3u8");

        // Runs the event loop until the tap's coroutine ends, so the toast is final here.
        QString toast = QCoro::waitFor(tapDownloadButton(*f.service, request));
        QCOMPARE(toast, QStringLiteral("Đã thêm Tập 1 phim Phim phim vào danh sách tải!"));
        // The next tap must meet an active task, so the start is awaited first.
        QTRY_COMPARE(f.status("phim_tap-1"), DownloadStatus::downloading);
        // Active: a tap does nothing and says nothing.
        QCOMPARE(QCoro::waitFor(tapDownloadButton(*f.service, request)), QString());

        QCoro::waitFor(f.service->pause("phim_tap-1"));
        QTRY_COMPARE(f.status("phim_tap-1"), DownloadStatus::paused);
        // Feeds the engine's own task to the state function, tying it to what the table above
        // expects.
        QCOMPARE(int(DownloadButtonState::of(f.task("phim_tap-1"), true).kind), int(Kind::Paused));
        toast = QCoro::waitFor(tapDownloadButton(*f.service, request));
        QCOMPARE(toast, QStringLiteral("Tiếp tục tải Tập 1 phim Phim phim!"));
        // Either is right: the resumed task may still be waiting or may have started already.
        QVERIFY(f.status("phim_tap-1") == DownloadStatus::queued || f.status("phim_tap-1") == DownloadStatus::downloading);
        // Paused again so that the first task is not downloading while the second is tested.
        QCoro::waitFor(f.service->pause("phim_tap-1"));
        QTRY_COMPARE(f.status("phim_tap-1"), DownloadStatus::paused);

        // A playlist that answers 404 fails at once; the tap retries it.
        DownloadRequest broken = DownloadFixture::request("phim", "tap-2", origin + "/media/missing/index.m3u8");
        QCoro::waitFor(tapDownloadButton(*f.service, broken));
        QTRY_COMPARE(f.status("phim_tap-2"), DownloadStatus::failed);
        // Taken after the failure, when the first attempt's requests have been counted, so a
        // higher number shows the retry reaching the server.
        const int requestsBefore = int(server.requests().size());
        // The same request now finds a failed task, so the tap retries it instead of adding one.
        toast = QCoro::waitFor(tapDownloadButton(*f.service, broken));
        QCOMPARE(toast, QStringLiteral("Đang tải lại Tập 1 phim Phim phim!"));
        QTRY_VERIFY(int(server.requests().size()) > requestsBefore); // the playlist is asked for again
        // The address still answers 404, so the retry is expected to end in failure as well.
        QTRY_COMPARE(f.status("phim_tap-2"), DownloadStatus::failed);
    }
};

QTEST_GUILESS_MAIN(TestDownloadButton)
#include "test_download_button.moc"
