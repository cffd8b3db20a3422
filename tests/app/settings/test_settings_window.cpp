// The settings screens in a real window on the sample catalogue: opened from
// the shell's action and from "/settings", the update offer from the update
// row, clearing the pictures and the watch history by clicks, and quitting.
// Saves what they show into $TAVELO_SCREENSHOT_DIR when it is set.
#include "../app_window.h"
#include "../qml_support.h"

#include "settings_model.h"

#include "data/local/watch_store.h"
#include "navigation/navigator.h"
#include "platform/images/network_image_cache.h"
#include "platform/images/network_image_provider.h"
#include "sample_server.h"
#include "services/manifest_service.h"
#include "theme/app_notify.h"
#include "visible_text.h"
#include "widgets/find_item.h"
#include "widgets/manifest_dialogs/manifest_dialog_presenter.h"

#include <QDirIterator>
#include <QTest>

#include <algorithm>

namespace {

int fileCount(const QString &folder)
{
    int count = 0;
    for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext(); files.next())
        ++count;
    return count;
}

} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT

    sample::SampleServer _server;
    AppWindow w;
    QList<int> _exitCodes;

    QQuickItem *page() const { return w.currentPage(); }
    // An item anywhere in the window (the shell's actions too).
    QQuickItem *item(const char *name) const { return findItem(w.view->rootObject(), QString::fromLatin1(name)); }
    // Popups live in the window's overlay, outside the page.
    QQuickItem *popupItem(const char *name) const
    {
        for (QObject *object : w.view->rootObject()->findChildren<QObject *>(QString::fromLatin1(name)))
            if (auto *popup = object->property("contentItem").value<QQuickItem *>())
                return popup;
        return nullptr;
    }
    QObject *popup(const char *name) const { return w.view->rootObject()->findChild<QObject *>(QString::fromLatin1(name)); }

    void click(QQuickItem *target)
    {
        QVERIFY(target);
        QVERIFY(target->isVisible());
        w.click(target);
    }
    QQuickItem *findIn(QQuickItem *root, const char *name) const { return findItem(root, QString::fromLatin1(name)); }

    // The window at that width, saved when screenshots are asked for.
    void shoot(const QString &name, int width)
    {
        if (qEnvironmentVariableIsEmpty("TAVELO_SCREENSHOT_DIR"))
            return;
        w.resize(width, 820);
        w.shot(name, 500);
    }

    QString toast() const { return AppNotify::instance().message(); }

    static void collectPictures(QQuickItem *item, QList<QQuickItem *> &pictures)
    {
        if (item->inherits("QQuickImageBase"))
            pictures.append(item);
        for (QQuickItem *child : item->childItems())
            collectPictures(child, pictures);
    }

    // The shell has built its tabs and their pictures are in the cache: a
    // clearing then has nothing arriving after it.
    void waitForPictures()
    {
        w.waitForTab(4);
        const QString folder = NetworkImageCache::instance().directory();
        int before = -1;
        for (int i = 0; i < 30 && (fileCount(folder) == 0 || fileCount(folder) != before); ++i) {
            before = fileCount(folder);
            QTest::qWait(500);
        }
        QVERIFY(fileCount(folder) > 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_server.start());
        // A newer release with a description, so that the about card shows everything.
        QVERIFY(_server.patchManifest(R"({"version":"1.3.0","version_code":7,)"
                                      R"("app_description":"[lg]Tavelo Tv[/lg]\\nXem phim **miễn phí**, cập nhật mỗi ngày.\\n[sm]Nội dung do máy chủ cung cấp <không phải HTML>.[/sm]",)"
                                      R"("announcement":{"enabled":false}})"));
        // Its own preferences and caches: the test clears the history and the pictures.
        w.prepare(QString::fromStdString(_server.origin()));
        SettingsModel::setHooks({.exitProcess = [this](int code) { _exitCodes << code; }});
        QVERIFY(w.load(1300, 820));
        ManifestDialogPresenter::instance().setMounted(true);
        QVERIFY(w.show());
    }

    void cleanupTestCase()
    {
        SettingsModel::setHooks({});
        w.close();
    }

    void mainScreenFromTheShell()
    {
        // Home runs its own check after its first frame, which offers the newer
        // release (the offer comes once per run).
        QTRY_VERIFY_WITH_TIMEOUT(ManifestDialogPresenter::instance().updateOfferOpen(), 10000);
        ManifestDialogPresenter::instance().dismissUpdate();
        ManifestDialogPresenter::instance().closeAnnouncement();
        QTRY_VERIFY(!ManifestDialogPresenter::instance().updateOfferOpen());
        click(item("actionItem4")); // "Cài đặt"
        QTRY_COMPARE(page()->objectName(), QStringLiteral("settingsScreen"));
        w.waitIdle(); // the page transition

        // After its first frame the screen runs the manifest's check, which loads it when needed.
        QTRY_VERIFY(findIn(page(), "updateRow")->isVisible());
        QTRY_VERIFY(ManifestService::instance().manifest());
        ManifestDialogPresenter::instance().dismissUpdate();
        for (const char *expected : {"Cài đặt", "Tavelo Tv", "v1.2.0", "Mới: v1.3.0", "Cập nhật phiên bản v1.3.0",
                                     "Bộ nhớ đệm", "Xóa cache Network", "Xóa bộ nhớ đệm API", "Xóa cache ảnh",
                                     "Xóa bộ nhớ đệm hình ảnh đã tải", "Xóa toàn bộ cache hệ thống",
                                     "Xóa tất cả bộ nhớ đệm", "Khác", "Thoát ứng dụng"})
            QVERIFY2(findVisibleText(page(), QString::fromUtf8(expected)), expected);
        // The description: the app's own styles, server characters shown as they are.
        auto *description = findIn(page(), "appDescription");
        QVERIFY(description->isVisible());
        QVERIFY(description->property("text").toString().contains("&lt;không phải HTML&gt;"));
        shoot("settings-wide", 1300);
        shoot("settings-narrow", 500);

        // The update row offers the release again, whatever was answered.
        w.resize(1300, 820);
        click(findIn(page(), "updateRow"));
        QTRY_VERIFY(ManifestDialogPresenter::instance().updateOfferOpen());
        shoot("settings-update-offer-wide", 1300);
        ManifestDialogPresenter::instance().answerLater();
        QTRY_VERIFY(!ManifestDialogPresenter::instance().updateOfferOpen());
    }

    void clearingPicturesByClick()
    {
        // Pictures the shell's cards loaded are on disk and decoded in memory.
        waitForPictures();
        QTRY_VERIFY(fileCount(NetworkImageCache::instance().directory()) > 0);
        QTRY_VERIFY(DecodedImageCache::instance().count() > 0);
        // Every network picture in the window (cards, the slider's backdrop,
        // the ranking) loads through the picture provider, whose decoded
        // pictures the clearing drops; none through the toolkit's own cache.
        QList<QQuickItem *> pictures;
        collectPictures(w.view->contentItem(), pictures);
        QStringList direct;
        int provided = 0;
        for (QQuickItem *picture : std::as_const(pictures)) {
            const QUrl source = picture->property("source").toUrl();
            if (source.scheme().startsWith(QStringLiteral("http")))
                direct << source.toString();
            else if (source.scheme() == QStringLiteral("image"))
                ++provided;
        }
        QVERIFY2(direct.isEmpty(), qPrintable(direct.join('\n')));
        QVERIFY(provided > 0);
        auto *backdrop = findItem(w.view->rootObject(), QStringLiteral("featuredBackdrop"));
        QVERIFY(backdrop);
        QList<QQuickItem *> layers;
        collectPictures(backdrop, layers);
        QVERIFY(std::any_of(layers.cbegin(), layers.cend(), [](QQuickItem *layer) {
            return layer->property("source").toUrl().scheme() == QStringLiteral("image");
        }));
        click(findIn(page(), "clearImagesTile"));
        QTRY_COMPARE(toast(), QStringLiteral("Đã xóa cache ảnh"));
        QCOMPARE(fileCount(NetworkImageCache::instance().directory()), 0);
        QCOMPARE(DecodedImageCache::instance().count(), 0);
        QVERIFY(!findIn(page(), "clearImagesTile")->property("loading").toBool());
        shoot("settings-cleared-toast-wide", 1300);
    }

    void quitting()
    {
        click(findIn(page(), "exitTile"));
        QTRY_VERIFY(popup("exitDialog")->property("visible").toBool());
        shoot("settings-exit-dialog-narrow", 500);
        click(findItem(popupItem("exitDialog"), "exitCancel"));
        QTRY_VERIFY(!popup("exitDialog")->property("visible").toBool());
        QVERIFY(_exitCodes.isEmpty());

        // Escape closes the dialog, not the screen.
        click(findIn(page(), "exitTile"));
        QTRY_VERIFY(popup("exitDialog")->property("visible").toBool());
        w.key(Qt::Key_Escape);
        QTRY_VERIFY(!popup("exitDialog")->property("visible").toBool());
        w.waitIdle();
        QCOMPARE(page()->objectName(), QStringLiteral("settingsScreen"));

        click(findIn(page(), "exitTile"));
        QTRY_VERIFY(popup("exitDialog")->property("visible").toBool());
        click(findItem(popupItem("exitDialog"), "exitConfirm"));
        QTRY_COMPARE(_exitCodes, QList<int>{0});
        w.pop();
    }

    void compactScreenClearsTheHistory()
    {
        WatchStore &store = WatchStore::instance();
        QCoro::waitFor(store.saveProgress(WatchEntry({.videoId = 1, .videoSlug = "a", .title = "A",
                                                      .thumb = QString::fromStdString(_server.origin()) + "/images/thumbs/none.jpg", .serverId = "s1",
                                                      .episodeSlug = "tap-1", .episodeName = "Tập 1",
                                                      .positionMs = 1000, .durationMs = 600'000, .updatedAt = 1})));
        QVERIFY(Navigator::instance().pushNamed("/settings"));
        QTRY_COMPARE(page()->objectName(), QStringLiteral("compactSettingsScreen"));
        w.waitIdle(); // the page transition
        for (const char *expected : {"Cài đặt", "Thông tin ứng dụng", "Tavelo Tv", "Phiên bản 1.2.0", "Dữ liệu",
                                     "Xóa lịch sử xem", "Xóa danh sách xem sau", "Xóa bộ nhớ đệm",
                                     "Xóa hình ảnh và dữ liệu tạm", "Kết nối", "Máy chủ", "Đã kết nối"})
            QVERIFY2(findVisibleText(page(), QString::fromUtf8(expected)), expected);
        shoot("settings-compact-wide", 1300);
        shoot("settings-compact-narrow", 500);

        click(findIn(page(), "clearHistoryTile"));
        QTRY_VERIFY(popup("clearListDialog")->property("visible").toBool());
        QVERIFY(findVisibleText(popupItem("clearListDialog"), QStringLiteral("Bạn có chắc muốn xóa toàn bộ lịch sử xem?")));
        shoot("settings-compact-clear-dialog-narrow", 500);
        click(findItem(popupItem("clearListDialog"), "dialogConfirm"));
        QTRY_COMPARE(toast(), QStringLiteral("Đã xóa lịch sử"));
        QTRY_VERIFY(!popup("clearListDialog")->property("visible").toBool());
        QVERIFY(QCoro::waitFor(store.getHistory()).isEmpty());
    }

    void compactScreenByKeyboard()
    {
        // Tab reaches the tiles; Enter runs "Xóa bộ nhớ đệm", which says how it went.
        QTRY_COMPARE(page()->objectName(), QStringLiteral("compactSettingsScreen"));
        QQuickItem *tile = findIn(page(), "clearTemporaryTile");
        for (int i = 0; i < 12 && w.view->activeFocusItem() != tile; ++i)
            w.key(Qt::Key_Tab);
        QCOMPARE(w.view->activeFocusItem(), tile);
        w.key(Qt::Key_Return);
        QTRY_COMPARE(toast(), QStringLiteral("Đã xóa bộ nhớ đệm"));
        QCOMPARE(fileCount(NetworkImageCache::instance().directory()), 0);
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "test_settings_window.moc"
