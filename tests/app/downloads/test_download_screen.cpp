// The downloads screen in a real window over the real download engine and the
// sample catalogue: every status with its actions, pause/resume/retry/delete from
// the screen, swipe and mouse delete, delete-all, the storage card, offline play.
#include "../app_window.h"
#include "../qml_support.h"

#include "data/local/download_store.h"
#include "navigation/screen_table.h"
#include "sample_server.h"
#include "screens/downloads/download_screen_model.h"
#include "services/download_service.h"

#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>

class TestDownloadScreen : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    AppWindow w;
    DriveSpace drive;      // what the drive query answers
    int driveQueries = 0;

    DownloadService &engine() { return DownloadService::instance(); }
    QString url(const QString &path) const { return QString::fromStdString(server.origin()) + path; }

    void enqueue(const QString &slug, const QString &path)
    {
        QCoro::waitFor(engine().enqueue(DownloadRequest{.videoSlug = slug,
                                                        .videoTitle = "Phim " + slug,
                                                        .thumb = "/images/" + slug + ".jpg",
                                                        .episodeSlug = "tap-1",
                                                        .episodeName = "1",
                                                        .m3u8Url = url(path),
                                                        .serverName = "Vietsub #1"}));
    }
    DownloadStatus status(const QString &slug)
    {
        const auto task = engine().getTask(slug, "tap-1");
        return task ? task->status : DownloadStatus(-1);
    }
    DownloadScreenModel *screen() const
    {
        return w.currentPage() ? w.currentPage()->property("model").value<DownloadScreenModel *>() : nullptr;
    }
    QQuickItem *row(const QString &slug) const { return w.item("taskRow_" + slug + "_tap-1"); }
    QQuickItem *in(QQuickItem *parent, const QString &name) const { return parent ? findItem(parent, name) : nullptr; }
    static bool shown(QQuickItem *item) { return item && item->isVisible(); }
    // The names of a row's visible action buttons, in order.
    QStringList actions(const QString &slug) const
    {
        QStringList names;
        if (QQuickItem *r = row(slug))
            for (const QString name : {"action_retry", "action_resume", "action_pause", "action_delete"})
                if (shown(in(r, name)))
                    names << name.mid(7);
        return names;
    }
    void openScreen()
    {
        w.click(w.item("actionItem3")); // the shell's "Tải xuống"
        QTRY_VERIFY(screen());
        AppWindow::settle();
        QTRY_VERIFY(!screen()->isLoadingStats());
    }
    void closeScreen()
    {
        Navigator::instance().popToFirst();
        AppWindow::settle();
    }
    void clearAll()
    {
        QCoro::waitFor(engine().deleteAll());
        QTRY_VERIFY(!engine().isBusy());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start());
        w.prepare(QString::fromStdString(server.origin()));
        DownloadService::setPlatform(DownloadService::Platform{
            .documentsDir = w.documents(),
            .connectivity = {},
            .driveSpace = [this](QString) -> QCoro::Task<DriveSpace> {
                ++driveQueries;
                co_return drive;
            },
        });
        QVERIFY(w.open(1300, 800));
        QCOMPARE(ScreenTable::route("downloads").component,
                 QUrl("qrc:/Tavelo/screens/downloads/DownloadScreen.qml"));
    }

    void cleanup()
    {
        server.clearFaults();
        closeScreen();
        clearAll();
    }

    void cleanupTestCase()
    {
        w.close();
    }

    // Empty: the card and the empty message, no "Xóa tất cả". The usage bar is red
    // only above 90 %; without drive figures only "Đã tải" shows.
    void emptyScreenAndStorageCard_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<bool>("driveShown");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QString>("shot");
        const qint64 gb = 1024LL * 1024 * 1024;
        QTest::newRow("95 % used") << 100 * gb << 5 * gb << true << true << "downloads-empty-storage-near-full";
        QTest::newRow("90 % used") << 100 * gb << 10 * gb << true << false << "downloads-empty";
        QTest::newRow("no drive figures") << 0LL << 0LL << false << false << "";
    }
    void emptyScreenAndStorageCard()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, free);
        QFETCH(bool, driveShown);
        QFETCH(bool, red);
        QFETCH(QString, shot);
        drive = {total, free};
        openScreen();
        QVERIFY(shown(w.item("emptyView")));
        QVERIFY(w.text("Chưa có video tải xuống"));
        QVERIFY(w.text("Nhấn nút tải trong trình phát video"));
        QVERIFY(!shown(w.item("deleteAllButton")));
        QVERIFY(w.text("Đã tải") && w.text("0 B"));
        QCOMPARE(shown(w.item("freeChip")), driveShown);
        QCOMPARE(shown(w.item("usageBar")), driveShown);
        if (driveShown) {
            QCOMPARE(w.item("usageBar")->property("color").value<QColor>(),
                     red ? AppTheme::instance().error() : AppTheme::instance().accent());
            QVERIFY(w.text("Tổng: 100.00 GB"));
            QVERIFY(w.text(DownloadTask::formatBytes(free)));
        }
        if (!shot.isEmpty()) {
            w.shot(shot + "-wide");
            w.resize(500, 800);
            w.shot(shot + "-narrow");
            w.resize(1300, 800);
        }

        // The refresh button and pull-to-refresh read the figures again.
        const int before = driveQueries;
        w.click(w.item("statsRefresh"));
        QTRY_COMPARE(driveQueries, before + 1);
        QTRY_VERIFY(!screen()->isLoadingStats());
        w.drag(w.item("taskList"), 0, 220);
        QTRY_COMPARE(driveQueries, before + 2);
    }

    // Every status: its label, its actions and its thin progress bar; then pause,
    // resume, retry and delete from the screen.
    void statusesAndActions()
    {
        drive = {};
        // Done, failed (the playlist answers 404 once), downloading slowly, queued behind it.
        enqueue("xong", "/media/hls/ts/index.m3u8");
        QTRY_COMPARE_WITH_TIMEOUT(status("xong"), DownloadStatus::completed, 20000);
        const int once = server.addFault({.pathPattern = "/media-root/hls/ts/index\\.m3u8$", .status = 404, .failNext = 1});
        enqueue("loi", "/media-root/hls/ts/index.m3u8");
        QTRY_COMPARE_WITH_TIMEOUT(status("loi"), DownloadStatus::failed, 10000);
        // Slow enough to still be downloading when paused below, with four segments in flight at
        // this rate each, on a loaded machine or under the sanitizers.
        const int slow = server.addFault({.pathPattern = "/media/hls/aes/seg", .throttleBytesPerSecond = 8000});
        enqueue("cham", "/media/hls/aes/index.m3u8");
        QTRY_VERIFY_WITH_TIMEOUT(engine().getTask("cham", "tap-1")->downloadedSegments >= 1, 20000);
        enqueue("cho", "/media/hls/ts/index.m3u8");
        enqueue("dung", "/media/hls/ts/index.m3u8");
        QCoro::waitFor(engine().pause("dung_tap-1"));
        QCOMPARE(status("cho"), DownloadStatus::queued);
        QCOMPARE(status("dung"), DownloadStatus::paused);

        openScreen();
        QVERIFY(shown(w.item("deleteAllButton")));
        QVERIFY(!shown(w.item("emptyView")));
        // Newest first.
        const QStringList order = {"dung", "cho", "cham", "loi", "xong"};
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(screen()->tasks()->rows()[i].id, order[i] + "_tap-1");

        struct Expect { QString slug; QString label; QStringList actions; bool bar; bool veil; };
        const QList<Expect> expected = {
            {"xong", "Hoàn thành", {"delete"}, false, true},
            {"loi", "Lỗi tải", {"retry"}, false, false},
            {"cho", "Đang chờ", {"pause"}, true, false},   // the bar even at 0 %
            {"dung", "Tạm dừng", {"resume", "delete"}, false, false},
        };
        for (const Expect &e : expected) {
            QQuickItem *r = row(e.slug);
            QVERIFY2(r, qPrintable(e.slug));
            QCOMPARE(in(r, "statusLabel")->property("text").toString(), e.label);
            QCOMPARE(actions(e.slug), e.actions);
            QCOMPARE(shown(in(r, "thinProgress")), e.bar);
            QCOMPARE(shown(in(r, "playVeil")), e.veil);
        }
        QVERIFY(in(row("cham"), "statusLabel")->property("text").toString().startsWith("Đang tải "));
        QCOMPARE(actions("cham"), QStringList{"pause"});
        QVERIFY(shown(in(row("cham"), "thinProgress")));
        // A size once bytes are counted.
        QVERIFY(w.text("Tập 1 · " + engine().getTask("xong", "tap-1")->sizeLabel()));
        w.shot("downloads-states-wide");
        w.resize(500, 800);
        w.shot("downloads-states-narrow");
        w.resize(1300, 800);

        // Pause the transfer: paused, keeping its bar at its progress, with resume and delete.
        w.click(in(row("cham"), "action_pause"));
        QTRY_COMPARE_WITH_TIMEOUT(status("cham"), DownloadStatus::paused, 10000);
        QTRY_COMPARE(actions("cham"), (QStringList{"resume", "delete"}));
        const double progress = engine().getTask("cham", "tap-1")->progress;
        QVERIFY(progress > 0 && progress < 1);
        QVERIFY(shown(in(row("cham"), "thinProgress")));
        QCOMPARE(in(row("cham"), "thinProgressFill")->width(), in(row("cham"), "thinProgress")->width() * progress);
        // The queue moved on to the queued task, which finishes.
        QTRY_COMPARE_WITH_TIMEOUT(status("cho"), DownloadStatus::completed, 20000);
        QTRY_COMPARE(actions("cho"), QStringList{"delete"});

        // Resume it from the screen; then retry the failed one, which now downloads.
        server.removeFault(slow);
        w.click(in(row("cham"), "action_resume"));
        QTRY_COMPARE_WITH_TIMEOUT(status("cham"), DownloadStatus::completed, 20000);
        server.removeFault(once);
        w.click(in(row("loi"), "action_retry"));
        QTRY_COMPARE_WITH_TIMEOUT(status("loi"), DownloadStatus::completed, 20000);
        QTRY_COMPARE(in(row("loi"), "statusLabel")->property("text").toString(), QString("Hoàn thành"));

        // Delete one: the confirmation names it; the figures are read after the folder is gone.
        const QString folder = engine().getTask("xong", "tap-1")->downloadPath;
        QVERIFY(QDir(folder).exists());
        w.click(in(row("xong"), "action_delete"));
        QTRY_VERIFY(shown(w.item("confirmDialog")));
        QVERIFY(w.text("Xóa video?"));
        QCOMPARE(w.item("confirmText")->property("text").toString(), QString("Xóa \"Phim xong - Tập 1\" khỏi danh sách tải?"));
        QSignalSpy stats(screen(), &DownloadScreenModel::statsChanged);
        w.click(w.item("confirmYes"));
        QTRY_VERIFY(!row("xong"));
        QTRY_VERIFY(!engine().getTask("xong", "tap-1"));
        QVERIFY(!QDir(folder).exists());
        QTRY_VERIFY(!screen()->isLoadingStats() && stats.count() >= 2);
        qint64 onDisk = 0;
        for (QDirIterator it(w.documents() + "/downloads", QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            onDisk += QFileInfo(it.next()).size();
        QCOMPARE(screen()->downloadLabel(), DownloadTask::formatBytes(onDisk));
    }

    // Swiping a downloading row: declined, it slides back and keeps transferring;
    // confirmed, it is cancelled and removed. The mouse's equivalents: the hover
    // button and the right-click menu.
    void swipeAndMouseDelete()
    {
        server.addFault({.pathPattern = "/media/hls/ts/seg", .throttleBytesPerSecond = 15000});
        enqueue("mot", "/media/hls/ts/index.m3u8");
        QTRY_COMPARE_WITH_TIMEOUT(status("mot"), DownloadStatus::downloading, 10000);
        enqueue("hai", "/media/hls/ts/index.m3u8");
        openScreen();

        QQuickItem *content = in(row("mot"), "rowContent");
        w.drag(content, -200);
        QTRY_VERIFY(shown(w.item("confirmDialog")));
        QVERIFY(content->x() < 0);
        QVERIFY(shown(in(row("mot"), "swipeStrip")));
        w.shot("downloads-swipe");
        w.click(w.item("confirmNo"));
        QTRY_COMPARE(content->x(), 0.0);
        QVERIFY(!shown(w.item("confirmDialog")));
        QCOMPARE(status("mot"), DownloadStatus::downloading);
        const qint64 segments = engine().getTask("mot", "tap-1")->downloadedSegments;
        QTRY_VERIFY_WITH_TIMEOUT(engine().getTask("mot", "tap-1")->downloadedSegments > segments, 10000);

        w.drag(in(row("mot"), "rowContent"), -200);
        QTRY_VERIFY(shown(w.item("confirmDialog")));
        w.click(w.item("confirmYes"));
        QTRY_VERIFY(!engine().getTask("mot", "tap-1"));
        QTRY_VERIFY(!row("mot"));
        QTRY_VERIFY(!QDir(w.documents() + "/downloads/mot_tap-1").exists());
        // The next queued task takes over.
        QTRY_COMPARE_WITH_TIMEOUT(status("hai"), DownloadStatus::downloading, 10000);

        // Hover shows a delete button on a row whose status has none.
        QTRY_VERIFY(row("hai"));
        QVERIFY(!shown(in(row("hai"), "hoverDelete")));
        w.hover(in(row("hai"), "thumb"));
        QTRY_VERIFY(shown(in(row("hai"), "hoverDelete")));
        w.shot("downloads-hover");
        w.hover(in(row("hai"), "hoverDelete")); // the pointer travels to the button, as a user's does
        QTest::qWait(50);
        QVERIFY(shown(in(row("hai"), "hoverDelete")));
        w.click(in(row("hai"), "hoverDelete"));
        QTRY_VERIFY(shown(w.item("confirmDialog")));
        QCOMPARE(w.item("confirmText")->property("text").toString(), QString("Xóa \"Phim hai - Tập 1\" khỏi danh sách tải?"));
        w.key(Qt::Key_Escape); // dismissed: no
        QTRY_VERIFY(!shown(w.item("confirmDialog")));
        QVERIFY(engine().getTask("hai", "tap-1"));
        QCOMPARE(Navigator::instance().depth(), 2); // Escape closed the dialog, not the screen

        // A right click opens the menu with "Xóa".
        w.click(in(row("hai"), "thumb"), Qt::RightButton);
        QTRY_VERIFY(shown(w.item("menuDelete")));
        w.click(w.item("menuDelete"));
        QTRY_VERIFY(shown(w.item("confirmDialog")));
        w.click(w.item("confirmYes"));
        QTRY_VERIFY(!engine().getTask("hai", "tap-1"));
        QTRY_VERIFY(shown(w.item("emptyView")));
    }

    // "Xóa tất cả": confirmed, every task and folder goes, then the figures are read.
    void deleteAll()
    {
        enqueue("a", "/media/hls/ts/index.m3u8");
        QTRY_COMPARE_WITH_TIMEOUT(status("a"), DownloadStatus::completed, 20000);
        server.addFault({.pathPattern = "/media/hls/aes/seg", .throttleBytesPerSecond = 30000});
        enqueue("b", "/media/hls/aes/index.m3u8");
        QTRY_COMPARE_WITH_TIMEOUT(status("b"), DownloadStatus::downloading, 10000);
        openScreen();
        QVERIFY(screen()->downloadLabel() != "0 B");

        w.click(w.item("deleteAllButton"));
        QTRY_VERIFY(shown(w.item("confirmDialog")));
        QVERIFY(w.text("Xóa tất cả?"));
        QVERIFY(w.text("Tất cả video đã tải sẽ bị xóa vĩnh viễn."));
        w.click(w.item("confirmNo"));
        QTRY_VERIFY(!shown(w.item("confirmDialog")));
        QCOMPARE(engine().tasks().size(), 2);

        w.click(w.item("deleteAllButton"));
        QTRY_VERIFY(shown(w.item("confirmDialog")));
        w.click(w.item("confirmYes"));
        QTRY_VERIFY(engine().tasks().isEmpty());
        QTRY_VERIFY(shown(w.item("emptyView")));
        QVERIFY(!shown(w.item("deleteAllButton")));
        QTRY_VERIFY(!screen()->isLoadingStats());
        QCOMPARE(screen()->downloadLabel(), QString("0 B"));
        QVERIFY(QDir(w.documents() + "/downloads").entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }

    // A finished row opens the offline player; with its playlist gone, a message instead.
    void playOffline()
    {
        enqueue("xem", "/media/hls/ts/index.m3u8");
        QTRY_COMPARE_WITH_TIMEOUT(status("xem"), DownloadStatus::completed, 20000);
        openScreen();
        w.click(in(row("xem"), "thumb"));
        QTRY_COMPARE(Navigator::instance().top()->screenId, QString("offline_player"));
        QCOMPARE(Navigator::instance().top()->properties.value("title").toString(), QString("Phim xem - Tập 1"));
        QCOMPARE(Navigator::instance().top()->properties.value("filePath").toString(),
                 engine().getTask("xem", "tap-1")->downloadPath + "/local.m3u8");
        AppWindow::settle();
        QVERIFY(Navigator::instance().maybePop());
        AppWindow::settle();

        QVERIFY(QFile::remove(engine().getTask("xem", "tap-1")->downloadPath + "/local.m3u8"));
        w.click(in(row("xem"), "thumb"));
        QTRY_VERIFY(shown(w.item("messageBar")));
        QVERIFY(w.text("Không tìm thấy file video"));
        QCOMPARE(Navigator::instance().top()->screenId, QString("downloads"));
        screen()->hideMessage(); // the 4 s timer's handler
        QVERIFY(!shown(w.item("messageBar")));
    }

    // The screen listens only while it is open.
    void listenerFollowsTheScreen()
    {
        openScreen();
        QPointer<DownloadScreenModel> model = screen();
        enqueue("nghe", "/media/hls/ts/index.m3u8");
        QTRY_VERIFY(row("nghe")); // shown through the listener alone
        closeScreen();
        QTRY_VERIFY(!model);
        // A notification after the screen closed reaches no dead listener.
        QCoro::waitFor(engine().cancel("nghe_tap-1"));
        QVERIFY(!engine().getTask("nghe", "tap-1"));
    }
};

QTEST_MAIN(TestDownloadScreen)
#include "test_download_screen.moc"
