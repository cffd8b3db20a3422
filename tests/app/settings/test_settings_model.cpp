// The settings screens' logic: the description markup, the version and update
// offer read from the sample catalogue's manifest, the cache actions with
// their effects on the response cache, the manifest and the picture caches,
// and clearing the watch lists in a real store (also one whose writes fail).
#include "../qml_support.h"

#include "compact_settings_model.h"
#include "settings_model.h"
#include "settings_rich_text.h"

#include "config/app_config.h"
#include "data/api/site_api_service.h"
#include "data/local/player_preferences.h"
#include "data/local/preferences.h"
#include "data/local/watch_store.h"
#include "platform/images/image_caches.h"
#include "platform/images/network_image_cache.h"
#include "platform/images/network_image_provider.h"
#include "platform/video/video_controller.h"
#include "sample_server.h"
#include "services/manifest_service.h"
#include "services/scripted_presenter.h"
#include "test_temp.h"

#include <QDirIterator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroNetworkReply>

using Piece = SettingsRichText::Piece;
using Style = SettingsRichText::Style;
// Runs the settings models against a local server, preference files in a temporary folder and the
// process-wide caches, with hooks that record dialogs, toasts and exit codes instead of carrying
// them out. The hooks are static: a case sets them, then creates its model, and cleanup removes
// them because they point at objects of the case. init gives each case new preferences and a new
// manifest service. Tasks are driven to their end with QCoro::waitFor. The metatype declaration
// lets lists of pieces travel through a test data column.
Q_DECLARE_METATYPE(QList<Piece>)

namespace {

// Counts files in all subfolders and leaves the folders themselves out. A folder that does not
// exist yields 0, so a cleared cache passes whether its directory was emptied or removed.
int fileCount(const QString &folder)
{
    int count = 0;
    for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext(); files.next())
        ++count;
    return count;
}

Piece text(const QString &t, Style s = Style::Plain) { return {t, s, false}; }
// A break is a piece of its own, with no text and the last flag set; text() leaves that flag
// false.
const Piece lineBreak{QString(), Style::Plain, true};

// A watched episode one second (1000 ms) into ten minutes (600'000 ms). Only the slug and title
// vary; the video id is 1 each time.
WatchEntry episode(const QString &video)
{
    return WatchEntry({.videoId = 1, .videoSlug = video, .title = video, .thumb = "http://127.0.0.1:9/a.jpg",
                       .serverId = "s1", .episodeSlug = "tap-1", .episodeName = "Tập 1", .positionMs = 1000,
                       .durationMs = 600'000, .updatedAt = 1});
}

} // namespace

// The order of the members matters at the end: they are destroyed from the bottom up, so the
// manifest service goes before the preferences it points to, and both go before the temporary
// folder that holds the files.
class TestSettingsModel : public QObject
{
    Q_OBJECT

    sample::SampleServer _server;
    QTemporaryDir _folder{testTemplate("settings")};
    std::unique_ptr<Preferences> _prefs;
    std::unique_ptr<ManifestService> _manifest;
    // Shared by all cases and not emptied by init, so a case that records offers has to clear them
    // itself.
    ScriptedPresenter _dialogs;
    // Read through a callback when the service asks, so a case may change it after init has built
    // the service.
    QString _productVersion = QStringLiteral("1.2.0+1");
    // Each toast as its message and whether it reported success.
    QList<std::pair<QString, bool>> _toasts;

    int requestsTo(const std::string &path) const
    {
        int count = 0;
        for (const auto &request : _server.requests())
            count += request.path == path;
        return count;
    }

    // A settings model wired to this test's manifest service and toast list.
    std::unique_ptr<SettingsModel> makeModel(std::function<void()> clearImages = {})
    {
        SettingsModel::Hooks hooks;
        hooks.manifest = _manifest.get();
        hooks.dialogs = &_dialogs;
        // Left empty by default, in which case the model clears the real picture caches, as the
        // cache cases check. A case passes a throwing function to play a failure.
        hooks.clearImageCaches = std::move(clearImages);
        hooks.notify = [this](const QString &message, bool ok) { _toasts.append({message, ok}); };
        // QFAIL marks the case as failed but returns from this lambda alone, so the code that
        // called it carries on.
        hooks.exitProcess = [](int) { QFAIL("no exit expected"); };
        SettingsModel::setHooks(hooks);
        return std::make_unique<SettingsModel>();
    }

    // A picture fetched through the network image cache (a file on disk) and
    // one decoded picture in memory.
    void fillPictureCaches()
    {
        // Created without a parent, so the unique_ptr is the one owner.
        std::unique_ptr<QNetworkAccessManager> network(NetworkImageCache::instance().create(nullptr));
        const QUrl url(QString::fromStdString(_server.origin()) + "/images/logo.jpg");
        std::unique_ptr<QNetworkReply> reply(network->get(QNetworkRequest(url)));
        // Runs the event loop until the reply is done; the server needs that loop free to deliver
        // the picture.
        QCoro::waitFor(qCoro(reply.get()).waitForFinished());
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        reply.reset();
        network.reset(); // the disk cache writes its file when the reply goes
        // The pixels are never looked at, only the number of entries. The fixed key matters: the
        // network row of cacheActions leaves this entry behind, and inserting it again keeps the
        // count at 1.
        DecodedImageCache::instance().insert(QStringLiteral("logo"), QImage(8, 8, QImage::Format_RGB32));
        QVERIFY(fileCount(NetworkImageCache::instance().directory()) > 0);
        QCOMPARE(DecodedImageCache::instance().count(), 1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_folder.isValid());
        QVERIFY(_server.start());
        AppConfig::setOrigin(QString::fromStdString(_server.origin()));
        // Its own preferences and caches: the test clears them.
        AppConfig::setProfileDir(_folder.filePath("profile"));
    }

    void init()
    {
        _server.resetManifest();
        // Removes the 500 answer set by the "no manifest" row, which would otherwise hide the
        // manifests of later cases.
        _server.clearRawResponses();
        _toasts.clear();
        // Fresh preferences: no answer to an earlier offer is remembered.
        _manifest.reset();
        // The old service is dropped just before this, because it holds a plain pointer to the
        // preferences that this assignment destroys. The file name carries the function and the
        // row, as in "prefs-versionAndUpdate-same release.db", so rows do not share a file either.
        _prefs = std::make_unique<Preferences>(_folder.filePath(QStringLiteral("prefs-%1-%2.db")
                                                                    .arg(QTest::currentTestFunction())
                                                                    .arg(QTest::currentDataTag())));
        ManifestService::Dependencies deps;
        // A coroutine's captures live in the lambda object, not in its frame. This one captures
        // nothing, so it can be suspended without depending on the lambda's lifetime.
        deps.fetchManifest = []() -> QCoro::Task<AppManifest> {
            const ManifestDocument document = co_await SiteApiService::instance().getAppManifest();
            co_return AppManifest::fromJson(document.body.root());
        };
        deps.preferences = _prefs.get();
        deps.productVersion = [this] { return _productVersion; };
        _manifest = std::make_unique<ManifestService>(std::move(deps));
    }

    void cleanup()
    {
        // The hooks may point at a store or a list local to the case that just ended, so they must
        // be gone before another model is made.
        SettingsModel::setHooks({});
        CompactSettingsModel::setHooks({});
    }

    void richText_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QList<Piece>>("pieces");
        // In the C++ string "\\n" is a backslash followed by an n, the form that becomes a break
        // piece. The next row has a real newline character, which stays inside the text.
        QTest::newRow("escaped line break") << "A\\nB" << QList<Piece>{text("A"), lineBreak, text("B")};
        QTest::newRow("real line break stays in its piece") << "A\nB" << QList<Piece>{text("A\nB")};
        QTest::newRow("bold then small")
            << "x **B** y [sm]S[/sm]" << QList<Piece>{text("x "), text("B", Style::Bold), text(" y "), text("S", Style::Small)};
        QTest::newRow("large before bold wins")
            << "[lg]L[/lg] **B**" << QList<Piece>{text("L", Style::Large), text(" "), text("B", Style::Bold)};
        // The style continues over the break: one bold span becomes bold "a", a break, and bold
        // "b".
        QTest::newRow("escaped break inside a span")
            << "**a\\nb**" << QList<Piece>{text("a", Style::Bold), lineBreak, text("b", Style::Bold)};
        // Two breaks in a row yield two break pieces with no empty text piece between or before
        // them.
        QTest::newRow("empty parts add nothing") << "\\n\\nA" << QList<Piece>{lineBreak, lineBreak, text("A")};
        // A marker without its closing partner is kept as ordinary characters, and the whole text
        // stays one piece.
        QTest::newRow("lone markers stay plain") << "** [lg]x" << QList<Piece>{text("** [lg]x")};
        // Here both ** markers exist, but a real newline lies between them, so they do not pair
        // and remain in the text.
        QTest::newRow("markup never spans a real line break") << "**a\nb**" << QList<Piece>{text("**a\nb**")};
    }
    void richText()
    {
        QFETCH(QString, markup);
        QFETCH(QList<Piece>, pieces);
        QCOMPARE(SettingsRichText::parse(markup), pieces);
    }

    // The bold markers are still honoured while the text between them is escaped: "**<b>đậm</b>**"
    // becomes a bold span that shows the characters <b> and </b>. Escaping must therefore apply to
    // the text of the pieces and not to the finished HTML.
    void richTextEscapesServerText()
    {
        const QString html = SettingsRichText::toHtml(QStringLiteral("<img src=x> **<b>đậm</b>**"));
        QVERIFY(!html.contains("<img"));
        QVERIFY(html.contains("&lt;img src=x&gt;"));
        QVERIFY(html.contains("&lt;b&gt;đậm&lt;/b&gt;"));
        QVERIFY(html.contains("font-weight:700"));
    }

    // The release numbers decide, not the version names. The installed number follows the plus
    // sign: "1.2.0+1" is 1, so an announced 2 is an update, while "1.2.0+2" is level with it.
    // Without a plus sign the number is 0, so even 1.0.1 with code 1 is offered to an installed
    // 1.2.0. A code of 0 or below announces no release, and the remote version stays empty.
    void versionAndUpdate_data()
    {
        QTest::addColumn<QString>("manifest"); // "" = the server fails
        QTest::addColumn<QString>("installed");
        QTest::addColumn<bool>("hasUpdate");
        QTest::addColumn<QString>("remoteVersion");
        QTest::addColumn<QString>("description");
        const QString desc = QStringLiteral("Ứng dụng **xem phim**");
        QTest::newRow("no manifest") << "" << "1.2.0+1" << false << "" << "";
        QTest::newRow("newer release")
            << R"({"version":"1.3.0","version_code":2,"app_description":"Ứng dụng **xem phim**"})" << "1.2.0+1" << true
            << "1.3.0" << desc;
        // No update is due, yet the remote version is still filled in, so it cannot serve as the
        // sign of an update.
        QTest::newRow("same release") << R"({"version":"1.3.0","version_code":2})" << "1.2.0+2" << false << "1.3.0" << "";
        QTest::newRow("no release announced") << R"({"version":"1.3.0","version_code":0})" << "1.2.0+1" << false << "" << "";
        QTest::newRow("negative code") << R"({"version":"1.3.0","version_code":-4})" << "1.2.0+1" << false << "" << "";
        QTest::newRow("installed number unreadable counts as 0")
            << R"({"version":"1.0.1","version_code":1})" << "1.2.0" << true << "1.0.1" << "";
    }
    void versionAndUpdate()
    {
        QFETCH(QString, manifest);
        QFETCH(QString, installed);
        QFETCH(bool, hasUpdate);
        QFETCH(QString, remoteVersion);
        QFETCH(QString, description);
        if (manifest.isEmpty())
            _server.setRawResponse("/api/sites/phim/desktop-manifest", 500, "application/json", "{}");
        else
            _server.setManifestJson(manifest.toStdString());
        _productVersion = installed;

        auto model = makeModel();
        // This is the model's starting value and has nothing to do with the row's installed
        // version, which may be 0 or 1.
        QCOMPARE(model->currentVersionCode(), 2); // until the service answers
        QVERIFY(!model->hasUpdate());
        // The version is loaded before the check, and false means the check is not forced.
        QCoro::waitFor(model->loadVersion());
        QCoro::waitFor(model->runCheck(false));
        QCOMPARE(model->hasUpdate(), hasUpdate);
        QCOMPARE(model->remoteVersion(), remoteVersion);
        QCOMPARE(model->appDescription(), description);
        // The HTML must be empty exactly when the description is; an empty wrapper element would
        // break that.
        QCOMPARE(model->descriptionHtml().isEmpty(), description.isEmpty());
        // The build number after the plus sign is not shown. All rows install some form of 1.2.0,
        // so one expected text fits them all.
        QCOMPARE(model->versionText(), QStringLiteral("v1.2.0"));
        // The check without force offers the update once; the update row offers it again.
        QCOMPARE(_dialogs.offers.size(), hasUpdate ? 1 : 0);
        if (hasUpdate) {
            // The answer for the forced offer further down; the unforced check in between asks
            // nothing, so it does not use it up.
            _dialogs.choices = {ManifestPresenter::UpdateChoice::Later};
            QCoro::waitFor(model->runCheck(false));
            QCOMPARE(_dialogs.offers.size(), 1);
            QCoro::waitFor(model->runCheck(true));
            QCOMPARE(_dialogs.offers.size(), 2);
        }
        // The presenter outlives the row, and the next row expects its offers to start from zero.
        _dialogs.offers.clear();
        _dialogs.announcements.clear();
    }

    void closedScreenShowsNoDialog()
    {
        // Code 9 is above every installed number the earlier rows may have left in
        // _productVersion, so an open screen would be due an offer.
        _server.setManifestJson(R"({"version":"1.3.0","version_code":9})");
        auto model = makeModel();
        // A QCoro task starts running at once and returns at its first real wait, so the check is
        // already under way when the model is destroyed on the next line. From there on the
        // coroutine must not touch the model.
        QCoro::Task<void> check = model->runCheck(false);
        model.reset(); // closed before the manifest arrived
        QCoro::waitFor(std::move(check));
        QVERIFY(_dialogs.offers.isEmpty());
        QVERIFY(_manifest->manifest()); // loaded all the same, for the next screen
    }

    void cacheActions_data()
    {
        // The action travels as an int and is cast back in the test. The network and images
        // columns say which caches have to be empty afterwards.
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("network");
        QTest::addColumn<bool>("images");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("failure");
        QTest::newRow("network") << int(SettingsModel::CacheAction::Network) << true << false
                                 << "Đã xóa cache Network" << "Không thể xóa cache";
        QTest::newRow("images") << int(SettingsModel::CacheAction::Images) << false << true << "Đã xóa cache ảnh"
                                << "Không thể xóa cache ảnh";
        QTest::newRow("all") << int(SettingsModel::CacheAction::All) << true << true << "Đã xóa toàn bộ cache"
                             << "Không thể xóa cache";
    }
    // Fills all caches, runs one action, and then checks both what was cleared and what was left
    // alone. After that the same action runs with a failing step.
    void cacheActions()
    {
        QFETCH(int, action);
        QFETCH(bool, network);
        QFETCH(bool, images);
        QFETCH(QString, success);
        QFETCH(QString, failure);
        const auto kind = SettingsModel::CacheAction(action);

        // Filled caches: a catalogue answer, the manifest, pictures on disk and in memory.
        QCoro::waitFor(SiteApiService::instance().getYears());
        QVERIFY(SiteApiService::instance().cacheStore().count() > 0);
        QCoro::waitFor(_manifest->loadManifest());
        QVERIFY(_manifest->manifest());
        fillPictureCaches();

        auto model = makeModel();
        // Picks the getter of the busy flag that belongs to this action, so the same checks serve
        // all three rows.
        bool (SettingsModel::*flag)() const = kind == SettingsModel::CacheAction::Network ? &SettingsModel::clearingNetwork
                                              : kind == SettingsModel::CacheAction::Images ? &SettingsModel::clearingImages
                                                                                          : &SettingsModel::clearingAll;
        // Keeps the task instead of waiting for it, so the flag can be seen while the action is
        // suspended partway.
        QCoro::Task<void> running = model->runCacheAction(kind);
        // unique_ptr has no ->* operator, so the member pointer is applied to the raw pointer.
        QVERIFY((model.get()->*flag)());
        QCoro::waitFor(model->runCacheAction(kind)); // a second tap while it runs does nothing
        QCoro::waitFor(std::move(running));
        QVERIFY(!(model.get()->*flag)());
        // Exactly one toast, although the action was called twice: the second call must end
        // without a message of its own.
        QCOMPARE(_toasts, (QList<std::pair<QString, bool>>{{success, true}}));

        // Comparing with the column checks both directions: for "images" the response cache and
        // the manifest must survive, for "network" the pictures must.
        QCOMPARE(SiteApiService::instance().cacheStore().count() == 0, network);
        QCOMPARE(_manifest->manifest() == nullptr, network);
        QCOMPARE(fileCount(NetworkImageCache::instance().directory()) == 0, images);
        QCOMPARE(DecodedImageCache::instance().count() == 0, images);
        // The next catalogue call asks the server again only after a clear.
        _server.clearRequests();
        QCoro::waitFor(SiteApiService::instance().getYears());
        // After the images action the years still come from the cache, so the server sees 0
        // requests; after the other two it sees 1.
        QCOMPARE(requestsTo("/api/sites/phim/years"), network ? 1 : 0);

        // A failing step: the action's error toast, and the flag goes either way.
        _toasts.clear();
        // Takes the place of the step that clears the pictures, so it affects the images and the
        // all-caches actions.
        auto failing = makeModel([] { throw std::runtime_error("disk says no"); });
        if (kind == SettingsModel::CacheAction::Network) {
            // Nothing of the network action can fail short of the process; its
            // failure text is checked through the all-caches action.
            return;
        }
        // The exception must be caught inside the action; if it got out, waitFor would throw it
        // here.
        QCoro::waitFor(failing->runCacheAction(kind));
        QVERIFY(!(failing.get()->*flag)());
        QCOMPARE(_toasts, (QList<std::pair<QString, bool>>{{failure, false}}));
    }

    // "Giải mã phần cứng": on by default; turned off, the players made from then on
    // decode in software, and the choice holds for the next start.
    void hardwareDecodingSwitch()
    {
        auto model = makeModel();
        QVERIFY(model->hardwareDecoding());
        QCOMPARE(VideoOptions::fromBackend().hardwareDecoding, QString("auto-safe"));
        model->setHardwareDecoding(false);
        QVERIFY(!model->hardwareDecoding());
        // The options are a snapshot, so they are read again after each change of the switch.
        VideoOptions options = VideoOptions::fromBackend();
        // Null outputs let the player be created without a window or a sound device.
        options.videoOutput = options.audioOutput = "null";
        QCOMPARE(VideoController(options).propertyText("hwdec"), QString("no"));
        // Leaves time for the changed setting to reach the file before a second Preferences opens
        // it.
        QTest::qWait(100);
        // The switch writes to the process-wide preferences, not to this case's _prefs, so that
        // file is the one to open again.
        Preferences reopened(Preferences::instance().databasePath());
        QVERIFY(!PlayerPreferences(reopened).hardwareDecoding());

        // Also puts the shared setting back to its default for whatever runs later in this
        // process.
        model->setHardwareDecoding(true);
        options = VideoOptions::fromBackend();
        options.videoOutput = options.audioOutput = "null";
        QCOMPARE(VideoController(options).propertyText("hwdec"), QString("auto-safe"));
    }

    void exitAsksFirstAndEndsWithZero()
    {
        auto model = makeModel();
        QList<int> codes;
        SettingsModel::Hooks hooks;
        hooks.manifest = _manifest.get();
        hooks.dialogs = &_dialogs;
        // Records the code instead of ending the process, which would take the test run with it.
        hooks.exitProcess = [&codes](int code) { codes << code; };
        SettingsModel::setHooks(hooks);
        // A new model is made after the new hooks are in place; the first one was built with the
        // exit hook that fails the case.
        model = std::make_unique<SettingsModel>();
        model->askExit();
        QVERIFY(model->exitDialogOpen());
        model->cancelExit();
        QVERIFY(!model->exitDialogOpen());
        QVERIFY(codes.isEmpty());
        model->askExit();
        model->confirmExit();
        QVERIFY(!model->exitDialogOpen());
        // One entry with the value 0: cancelling added nothing, and confirming called the hook
        // once.
        QCOMPARE(codes, QList<int>{0});
    }

    void compactClearsTheLists()
    {
        Preferences prefs(_folder.filePath("lists.db"));
        WatchStore store(prefs);
        QCoro::waitFor(store.saveProgress(episode("a")));
        QCoro::waitFor(store.addWatchLater(WatchLaterEntry({.videoId = 2, .videoSlug = "b", .title = "B", .thumb = "/b.jpg", .addedAt = 1})));
        // The fields are the store, the function that clears pictures, and the toast function. The
        // middle one stays empty, as this case does not use it.
        CompactSettingsModel::setHooks({&store, {}, [this](const QString &m, bool ok) { _toasts.append({m, ok}); }});
        CompactSettingsModel model;

        model.askClearHistory();
        QCOMPARE(model.dialog(), int(CompactSettingsModel::History));
        // runConfirm takes no argument: the open dialog decides which list is cleared, so an ask
        // call has to come first.
        QCoro::waitFor(model.runConfirm());
        QCOMPARE(model.dialog(), int(CompactSettingsModel::None));
        QVERIFY(QCoro::waitFor(store.getHistory()).isEmpty());
        QCOMPARE(QCoro::waitFor(store.getWatchLater()).size(), 1); // only the history

        model.askClearWatchLater();
        QCoro::waitFor(model.runConfirm());
        QVERIFY(QCoro::waitFor(store.getWatchLater()).isEmpty());
        QCOMPARE(_toasts, (QList<std::pair<QString, bool>>{{"Đã xóa lịch sử", true}, {"Đã xóa danh sách xem sau", true}}));

        // Written through: a second store on the same file reads both lists empty.
        Preferences reopened(prefs.databasePath());
        // Reading through the first store could show its memory; a second one has to load the
        // lists from the file.
        WatchStore again(reopened);
        QVERIFY(QCoro::waitFor(again.getHistory()).isEmpty());
        QVERIFY(QCoro::waitFor(again.getWatchLater()).isEmpty());
    }

    void compactStoreFailureShowsAnError()
    {
        // Creates a plain file where the path below needs a folder, so the database
        // "blocker/prefs.db" cannot be created inside it.
        QFile blocker(_folder.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Preferences broken(_folder.filePath("blocker/prefs.db")); // cannot be opened: writes fail
        WatchStore store(broken);
        CompactSettingsModel::setHooks({&store, {}, [this](const QString &m, bool ok) { _toasts.append({m, ok}); }});
        CompactSettingsModel model;

        model.askClearHistory();
        QCoro::waitFor(model.runConfirm());
        model.askClearWatchLater();
        QCoro::waitFor(model.runConfirm());
        // A failed write still closes the dialog and ends the busy state, so the screen stays
        // usable.
        QCOMPARE(model.dialog(), int(CompactSettingsModel::None));
        QVERIFY(!model.busy());
        QCOMPARE(_toasts, (QList<std::pair<QString, bool>>{{"Không thể xóa lịch sử", false},
                                                           {"Không thể xóa danh sách xem sau", false}}));
    }

    void compactTemporaryDataReportsTheOutcome()
    {
        fillPictureCaches();
        QCoro::waitFor(SiteApiService::instance().getYears());
        // No store is given, because clearing temporary data does not involve the watch lists.
        CompactSettingsModel::setHooks({nullptr, {}, [this](const QString &m, bool ok) { _toasts.append({m, ok}); }});
        {
            CompactSettingsModel model;
            model.clearTemporaryData();
        }
        // Checked right after the call, without running the event loop, so clearTemporaryData has
        // to finish its work before it returns.
        QCOMPARE(fileCount(NetworkImageCache::instance().directory()), 0);
        QCOMPARE(DecodedImageCache::instance().count(), 0);
        QCOMPARE(SiteApiService::instance().cacheStore().count(), 0);

        // Set after the first model is gone, so the throwing function reaches the second one
        // alone.
        CompactSettingsModel::setHooks({nullptr, [] { throw std::runtime_error("disk says no"); },
                                        [this](const QString &m, bool ok) { _toasts.append({m, ok}); }});
        {
            CompactSettingsModel model;
            model.clearTemporaryData();
        }
        // The list was not emptied in between, so it holds the success of the first call followed
        // by the failure of the second.
        QCOMPARE(_toasts, (QList<std::pair<QString, bool>>{{"Đã xóa bộ nhớ đệm", true}, {"Không thể xóa bộ nhớ đệm", false}}));
    }
};

QTEST_MAIN(TestSettingsModel)
#include "test_settings_model.moc"
