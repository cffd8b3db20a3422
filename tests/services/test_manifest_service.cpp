/*
 * Takes the manifest service through a whole update: load the manifest, offer the release, show
 * the announcement, download the installer, check it, start it and exit. The manifest and
 * installer come from a local server, while a scripted presenter gives the user's answers and
 * records what it was shown. Process exit is replaced by a recording callback, so tests can look
 * at the state afterwards. The server and the API client are shared by all tests; init() builds
 * the service, preferences and presenter anew and clears requests and faults, and cleanup() puts
 * the default manifest back.
 */
#include "core/clock.h"
#include "core/console.h"
#include "data/api/site_api_service.h"
#include "data/local/preferences.h"
#include "sample_server.h"
#include "scripted_presenter.h"
#include "services/manifest_service.h"
#include "services/update_installer.h"

#include <QCoro/QCoroTask>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using Choice = ManifestPresenter::UpdateChoice;

namespace {

// Builds a manifest with the fixed version "1.3.0", which the download status texts repeat. The
// four texts are filled in by one arg() call, so a "%1" inside one of them is not replaced by
// another. Nothing is escaped: a quote or backslash in a text would break the JSON. The extra text
// goes after the announcement object and must begin with a comma.
std::string manifestJson(qint64 versionCode, const QString &downloadUrl, bool announcement = true,
                         const QString &announcementMessage = QStringLiteral("Chào mừng **bạn**"),
                         const QString &extra = QString())
{
    return QStringLiteral(R"({"version": "1.3.0", "version_code": %1, "download_url": "%2",)"
                          R"( "message": "Sửa lỗi", "announcement": {"enabled": %3, "title": "", "message": "%4"}%5})")
        .arg(versionCode)
        .arg(downloadUrl, announcement ? QStringLiteral("true") : QStringLiteral("false"), announcementMessage, extra)
        .toStdString();
}

} // namespace

class TestManifestService : public QObject
{
    Q_OBJECT

    sample::SampleServer server;
    ManualClock clock;
    // Built once in initTestCase(), because its settings depend only on the server's origin. It is
    // reached through the fetch callback given to each service.
    std::unique_ptr<SiteApiService> api;
    std::unique_ptr<QTemporaryDir> profile;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<ManifestService> service;
    ScriptedPresenter presenter;
    QStringList lines;
    QString installerUrl;
    // The number after "+" is the installed build, 2. The version codes in the tests are chosen
    // around it: 3 is newer, 2 is the same.
    QString productVersion = QStringLiteral("1.2.0+2");
    // Codes the service wanted to exit with. An empty list means that it did not try to exit.
    QList<int> exitCodes;
    QStringList started;

    QString manifestPath() const { return QString::fromStdString(server.origin()) + "/api/sites/phim/desktop-manifest"; }

    // Compares the path alone: the request also carries "?platform=windows", which is not part of
    // it.
    int manifestRequests() const
    {
        int count = 0;
        for (const auto &request : server.requests())
            count += request.path == "/api/sites/phim/desktop-manifest";
        return count;
    }

private slots:
    // The server must be running before its origin is read, since the settings and the default
    // manifest's installer address are built on it.
    void initTestCase()
    {
        QVERIFY(server.start());
        const QString origin = QString::fromStdString(server.origin());
        SiteApiService::Settings settings;
        settings.origin = origin;
        settings.baseUrl = origin + "/api/sites/phim";
        settings.manifestUrl = origin + "/api/sites/phim/desktop-manifest?platform=windows";
        api = std::make_unique<SiteApiService>(settings, clock);
        // The sample release's installer, as the default manifest names it.
        const ManifestDocument document = QCoro::waitFor(api->getAppManifest());
        installerUrl = AppManifest::fromJson(document.body.root()).downloadUrl;
        QVERIFY(installerUrl.startsWith(origin));
    }

    // The order matters: the service takes a raw pointer to the preferences, so they are created
    // first. Requests are cleared last, so that counts in a test start at zero.
    void init()
    {
        profile = std::make_unique<QTemporaryDir>();
        preferences = std::make_unique<Preferences>(profile->filePath("prefs.db"));
        presenter = ScriptedPresenter();
        lines.clear();
        exitCodes.clear();
        started.clear();
        Console::setSink([this](const QString &line) { lines << line; });
        ManifestService::Dependencies deps;
        // A coroutine lambda reads its captures from the closure object, which therefore has to
        // live until the call has finished; here the service's dependencies keep it. An error
        // thrown by fromJson reaches the service through co_await.
        deps.fetchManifest = [this]() -> QCoro::Task<AppManifest> {
            const ManifestDocument document = co_await api->getAppManifest();
            co_return AppManifest::fromJson(document.body.root());
        };
        deps.preferences = preferences.get();
        deps.productVersion = [this] { return productVersion; };
        // This folder is not created here. The update test finds its installer in it, so making
        // the folder is part of the download.
        deps.temporaryDir = [this] { return profile->filePath("tmp"); };
        // Hands the downloaded file to /bin/sh in place of running it directly. The result tells
        // whether the shell started, not how the script ended.
        deps.startDetached = [this](const QString &path) {
            started << path;
            return QProcess::startDetached(QStringLiteral("/bin/sh"), {path});
        };
        // Only notes the code. A real exit would end the test program.
        deps.exitProcess = [this](int code) { exitCodes << code; };
        service = std::make_unique<ManifestService>(std::move(deps));
        server.clearRequests();
        server.clearFaults();
    }

    // Tests that set no manifest of their own, such as the concurrent load, rely on the default
    // one being back.
    void cleanup()
    {
        Console::setSink({});
        server.resetManifest();
    }

    // The second call neither fetches nor shows anything again; reset() forgets both the manifest
    // and the fact that the check has run. The second offer also needs the unscripted answer to
    // leave "update_handled_version" unset, as a stored 3 would hold release 3 back.
    void oncePerRunUntilReset()
    {
        server.setManifestJson(manifestJson(3, installerUrl));
        QCoro::waitFor(service->checkAndShow(&presenter));
        QCoro::waitFor(service->checkAndShow(&presenter));
        QCOMPARE(presenter.offers.size(), 1);
        QCOMPARE(presenter.announcements.size(), 1);
        QCOMPARE(presenter.announcements.first().message, QStringLiteral("Chào mừng **bạn**"));
        QCOMPARE(manifestRequests(), 1);

        service->reset();
        QVERIFY(!service->manifest());
        QCoro::waitFor(service->checkAndShow(&presenter));
        QCOMPARE(presenter.offers.size(), 2);
        QCOMPARE(presenter.announcements.size(), 2);
        QCOMPARE(manifestRequests(), 2);
    }

    // Two conditions decide: the release must be newer than build 2, and it must not have been
    // answered already. Force lifts the second but not the first, so 5 answered as 5 is offered
    // when forced, while 2 is not. An answer to 4 does not hold back 5.
    void offerRules_data()
    {
        QTest::addColumn<qint64>("versionCode");
        QTest::addColumn<qint64>("handled"); // -1: nothing stored
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("offered");
        QTest::newRow("newer release") << qint64(3) << qint64(-1) << false << true;
        QTest::newRow("same build number") << qint64(2) << qint64(-1) << false << false;
        QTest::newRow("same build number, forced") << qint64(2) << qint64(-1) << true << false;
        QTest::newRow("no release") << qint64(0) << qint64(-1) << true << false;
        QTest::newRow("answered before") << qint64(5) << qint64(5) << false << false;
        QTest::newRow("answered before, forced") << qint64(5) << qint64(5) << true << true;
        QTest::newRow("older answer") << qint64(5) << qint64(4) << false << true;
    }

    void offerRules()
    {
        QFETCH(qint64, versionCode);
        QFETCH(qint64, handled);
        QFETCH(bool, force);
        QFETCH(bool, offered);
        // The -1 stands for an absent key, so the write is skipped; storing it would test a
        // different case.
        if (handled >= 0)
            QCoro::waitFor(preferences->setInt("update_handled_version", handled));
        server.setManifestJson(manifestJson(versionCode, installerUrl, false));
        QCoro::waitFor(service->checkAndShow(&presenter, force));
        QCOMPARE(presenter.offers.size(), offered ? 1 : 0);
    }

    // Dismissing leaves the release open for a later offer, whereas "Later" settles it. The second
    // check is forced, because this run has already made its check and an unforced one would do
    // nothing.
    void laterRecordsTheAnswerAndDismissingDoesNot()
    {
        server.setManifestJson(manifestJson(7, installerUrl, false));
        presenter.choices = {Choice::Dismissed};
        QCoro::waitFor(service->checkAndShow(&presenter));
        QVERIFY(!preferences->getInt("update_handled_version"));

        presenter.choices = {Choice::Later};
        QCoro::waitFor(service->checkAndShow(&presenter, true));
        QCOMPARE(preferences->getInt("update_handled_version"), 7);
    }

    void announcementRules()
    {
        // Version code 0 means no release, so an offer cannot get in the way of the announcement
        // check.
        server.setManifestJson(manifestJson(0, QString(), true, QString()));
        QCoro::waitFor(service->checkAndShow(&presenter));
        QVERIFY(presenter.announcements.isEmpty()); // enabled but empty: never shown

        presenter.mounted = false; // the screen closed meanwhile
        server.setManifestJson(manifestJson(3, installerUrl));
        // Without the reset the check would count as done for this run, and the empty lists would
        // prove nothing about the closed screen.
        service->reset();
        QCoro::waitFor(service->checkAndShow(&presenter));
        QVERIFY(presenter.offers.isEmpty() && presenter.announcements.isEmpty());
    }

    void failedLoadIsNotRemembered()
    {
        // The version is a number where text is required, so the answer arrives with status 200
        // and fails in parsing. The service logs this and the call still completes normally.
        server.setRawResponse("/api/sites/phim/desktop-manifest", 200, "application/json", R"({"version": 12})");
        QCoro::waitFor(service->checkAndShow(&presenter));
        QVERIFY(!service->manifest());
        QVERIFY(presenter.offers.isEmpty());
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.last().startsWith("[ManifestService] load manifest failed: "), qPrintable(lines.last()));

        server.clearRawResponses();
        server.setManifestJson(manifestJson(3, installerUrl, false));
        // No reset and no force here: a failed load leaves the once-per-run check open, so the
        // next call fetches again.
        QCoro::waitFor(service->checkAndShow(&presenter));
        QCOMPARE(presenter.offers.size(), 1);
    }

    void concurrentLoadsShareOneFetch()
    {
        sample::FaultRule slow;
        slow.pathPattern = "desktop-manifest";
        // Keeps the first fetch in flight while the second load begins. With an instant answer the
        // test could pass on the stored result and show nothing about sharing.
        slow.delayMs = 200;
        server.addFault(slow);
        // QCoro tasks start running when called, so both loads are under way before the first
        // wait.
        auto first = service->loadManifest();
        auto second = service->loadManifest();
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        QVERIFY(service->manifest());
        QCOMPARE(manifestRequests(), 1);
    }

    // A version without "+", or with something other than a number after it, counts as build 0.
    void buildNumber()
    {
        QCOMPARE(ManifestService::buildNumberOf("1.2.0+2"), 2);
        QCOMPARE(ManifestService::buildNumberOf("1.2.0"), 0);
        QCOMPARE(ManifestService::buildNumberOf("1.2.0+beta"), 0);
    }

    // The name is always "update_v" with the version code; the address only chooses between msi
    // and exe. The path has to end in ".msi", in upper or lower case, and everything else gives
    // exe. Query and fragment do not count: "setup.cmd?name=setup.msi" ends in cmd and gives exe,
    // while "setup.msi#..\..\victim.bat" ends in msi and gives msi.
    void installerFileName_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("exe") << "https://h/setup.exe" << "update_v7.exe";
        QTest::newRow("msi with query") << "https://h/x/setup.msi?token=1" << "update_v7.msi";
        QTest::newRow("upper-case msi") << "https://h/SETUP.MSI" << "update_v7.msi";
        QTest::newRow("no extension") << "https://h/download" << "update_v7.exe";
        QTest::newRow("dot in a folder") << "https://h/files.old/installer" << "update_v7.exe";
        QTest::newRow("trailing dot") << "https://h/setup." << "update_v7.exe";
        // Hostile addresses: the file is still an exe or msi directly in the folder.
        QTest::newRow("backslashes") << "https://h/a.x\\..\\..\\Users\\victim\\file" << "update_v7.exe";
        QTest::newRow("backslashes after msi") << "https://h/setup.msi\\..\\..\\evil" << "update_v7.exe";
        QTest::newRow("dot-dot") << "https://h/setup.exe/../../evil.sh" << "update_v7.exe";
        QTest::newRow("other type") << "https://h/setup.bat" << "update_v7.exe";
        QTest::newRow("query") << "https://h/setup.cmd?name=setup.msi" << "update_v7.exe";
        QTest::newRow("fragment") << "https://h/setup.msi#..\\..\\victim.bat" << "update_v7.msi";
        QTest::newRow("overlong") << "https://h/setup." + QString(300, QLatin1Char('x')) << "update_v7.exe";
    }

    // The whole path is compared, not just the name, so a result in another folder fails too. The
    // folder does not have to exist.
    void installerFileName()
    {
        QFETCH(QString, url);
        QFETCH(QString, fileName);
        const QString folder = profile->filePath("tmp");
        const std::optional<QString> target = UpdateInstaller::targetPath(folder, 7, url);
        QVERIFY(target);
        QCOMPARE(*target, QDir(folder).filePath(fileName));
    }

    // Plain http is accepted for the loopback names alone, and that exception is what lets the
    // tests here download from the local server. An address without a scheme is refused like a
    // file address.
    void installerAddressesAllowed_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("https") << "https://updates.example/setup.exe" << true;
        QTest::newRow("http remote") << "http://updates.example/setup.exe" << false;
        QTest::newRow("http loopback") << "http://127.0.0.1:8080/setup.exe" << true;
        QTest::newRow("http localhost") << "http://localhost/setup.exe" << true;
        QTest::newRow("file") << "file:///tmp/setup.exe" << false;
        QTest::newRow("garbage") << "setup.exe" << false;
    }

    void installerAddressesAllowed()
    {
        QFETCH(QString, url);
        QFETCH(bool, trusted);
        QCOMPARE(UpdateInstaller::isTrustedUrl(url), trusted);
    }

    void updateDownloadsRecordsAndLaunches()
    {
        server.setManifestJson(manifestJson(9, installerUrl, false));
        presenter.choices = {Choice::Update};
        QCoro::waitFor(service->checkAndShow(&presenter));
        // checkAndShow() returns while the download is still running, so the outcome is polled
        // for. Once the exit code is there, the steps before it are done and can be compared
        // directly.
        QTRY_COMPARE(exitCodes, QList<int>{0});
        QVERIFY(presenter.errors.isEmpty());
        QVERIFY(!presenter.progressOpen);
        // The release is recorded as handled on this path too, so version 9 is not offered again
        // without force.
        QCOMPARE(preferences->getInt("update_handled_version"), 9);
        const QString target = profile->filePath("tmp/update_v9.exe");
        QCOMPARE(started, QStringList{target});
        QVERIFY(QFile::exists(target));
        // First and last pin the ends of the sequence; the download text only has to occur between
        // them, as progress reports vary in number.
        QCOMPARE(presenter.statuses.first(), QStringLiteral("Đang chuẩn bị..."));
        QVERIFY(presenter.statuses.contains(QStringLiteral("Đang tải v1.3.0...")));
        QCOMPARE(presenter.statuses.last(), QStringLiteral("Đang mở trình cài đặt..."));
        // The server sends a length, so the byte counts show.
        static const QRegularExpression counts(QStringLiteral("^Đang tải: \\d+\\.\\d / \\d+\\.\\d MB$"));
        // One matching status is enough, for example "Đang tải: 0.1 / 0.4 MB". The expression is
        // static, so the lambda can use it without a capture.
        QVERIFY(std::any_of(presenter.statuses.begin(), presenter.statuses.end(),
                            [](const QString &status) { return counts.match(status).hasMatch(); }));
    }

    void sha256IsChecked_data()
    {
        QTest::addColumn<bool>("matches");
        QTest::newRow("matching digest") << true;
        QTest::newRow("wrong digest") << false;
    }

    void sha256IsChecked()
    {
        QFETCH(bool, matches);
        // The digest of the served installer, fetched the same way the service does.
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(installerUrl)));
        QTRY_VERIFY(reply->isFinished());
        QByteArray digest = QCryptographicHash::hash(reply->readAll(), QCryptographicHash::Sha256).toHex();
        reply->deleteLater();
        // Changes the first two hex digits and keeps the length, so the digest is well formed but
        // wrong: "3fa9..." becomes "00a9...". One that already starts with "00" gets "11", or it
        // would stay the same.
        if (!matches)
            digest.replace(0, 2, digest.startsWith("00") ? "11" : "00");

        server.setManifestJson(manifestJson(9, installerUrl, false, QString(),
                                            QStringLiteral(R"(, "sha256": "%1")").arg(QString::fromLatin1(digest))));
        presenter.choices = {Choice::Update};
        QCoro::waitFor(service->checkAndShow(&presenter));
        if (matches) {
            QTRY_COMPARE(exitCodes, QList<int>{0});
        } else {
            // A mismatch is found before the launch. The file is removed, nothing is started, and
            // the release stays unrecorded so that it can be offered again.
            QTRY_COMPARE(presenter.errors, QStringList{QStringLiteral("Không thể cài đặt bản cập nhật.")});
            QVERIFY(exitCodes.isEmpty() && started.isEmpty());
            QVERIFY(!preferences->getInt("update_handled_version"));
            QVERIFY(!QFile::exists(profile->filePath("tmp/update_v9.exe")));
        }
    }

    // A digest that is present but not text blocks the update, because the installer could not be
    // checked. The manifest stays loaded and its announcement is still shown.
    void unreadableSha256RefusesTheOfferOnly()
    {
        server.setManifestJson(manifestJson(9, installerUrl, true, QStringLiteral("Chào"), QStringLiteral(R"(, "sha256": 5)")));
        // Should the offer appear by mistake, this answer accepts it.
        presenter.choices = {Choice::Update};
        QCoro::waitFor(service->checkAndShow(&presenter));
        QVERIFY(presenter.offers.isEmpty());
        QCOMPARE(presenter.announcements.size(), 1);
        QVERIFY(lines.contains(QStringLiteral("[ManifestService] update not offered: \"sha256\" is not text")));
        QVERIFY(service->manifest());
    }

    void untrustedAddressTouchesNoFile_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("http remote") << "http://updates.example/setup.exe";
        QTest::newRow("file") << "file:///tmp/setup.exe";
        QTest::newRow("no scheme") << "setup.exe";
    }

    // The address is judged when the user accepts, before the target path is touched. The file
    // placed there has the very name release 9 would be saved under, so an early delete or open
    // for writing would show.
    void untrustedAddressTouchesNoFile()
    {
        QFETCH(QString, url);
        // A file of the user's where the installer would go: a refused address keeps it.
        QVERIFY(QDir().mkpath(profile->filePath("tmp")));
        const QString kept = profile->filePath("tmp/update_v9.exe");
        {
            // The inner block closes the file, so its content is on disk before the service runs.
            QFile file(kept);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("mine");
        }
        server.setManifestJson(manifestJson(9, url, false));
        presenter.choices = {Choice::Update};
        QCoro::waitFor(service->checkAndShow(&presenter));
        // The same message as for a wrong digest, not the one that asks the user to try again.
        QTRY_COMPARE(presenter.errors, QStringList{QStringLiteral("Không thể cài đặt bản cập nhật.")});
        QVERIFY(started.isEmpty());
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("mine"));
    }

    void hostileAddressStillSavesInsideTheTemporaryFolder()
    {
        // Trusted (loopback), but its fragment names another file type and climbs out.
        server.setManifestJson(manifestJson(9, installerUrl + "#/../../victim.bat", false));
        presenter.choices = {Choice::Update};
        QCoro::waitFor(service->checkAndShow(&presenter));
        QTRY_COMPARE(exitCodes, QList<int>{0});
        QCOMPARE(started, QStringList{profile->filePath("tmp/update_v9.exe")});
        QVERIFY(!QFile::exists(profile->filePath("victim.bat")));
        // The exact listing also catches a partial or second file left next to the installer.
        QCOMPARE(QDir(profile->filePath("tmp")).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 QStringList{"update_v9.exe"});
    }

    void downloadFailureShowsTheRetryMessage()
    {
        // The address itself is accepted, so the failure comes from the request. This case has its
        // own message, which invites another try, and the release stays unrecorded.
        server.setManifestJson(manifestJson(9, QString::fromStdString(server.origin()) + "/downloads/missing.exe", false));
        presenter.choices = {Choice::Update};
        QCoro::waitFor(service->checkAndShow(&presenter));
        QTRY_COMPARE(presenter.errors, QStringList{QStringLiteral("Tải cập nhật thất bại. Vui lòng thử lại.")});
        QVERIFY(!presenter.progressOpen);
        QVERIFY(!preferences->getInt("update_handled_version"));
    }

    void cancelEndsSilently()
    {
        sample::FaultRule slow;
        slow.pathPattern = "/downloads/";
        // At 200 bytes per second the download is still running when cancel() is called.
        slow.throttleBytesPerSecond = 200;
        server.addFault(slow);
        server.setManifestJson(manifestJson(9, installerUrl, false));
        presenter.choices = {Choice::Update};
        QCoro::waitFor(service->checkAndShow(&presenter));
        // Waits until the download has begun, so that cancel() interrupts a transfer and not the
        // preparation.
        QTRY_VERIFY(presenter.statuses.contains(QStringLiteral("Đang tải v1.3.0...")));
        presenter.installer->cancel();
        // Progress closes within cancel() itself, with no wait in between.
        QVERIFY(!presenter.progressOpen);
        // Gives the event loop time to deliver anything the aborted transfer still reports.
        // Without it a late error message or launch would go unnoticed.
        QTest::qWait(300);
        QVERIFY(presenter.errors.isEmpty());
        QVERIFY(exitCodes.isEmpty() && started.isEmpty());
        QVERIFY(!preferences->getInt("update_handled_version"));
    }
};

// Downloads, coroutine waits and the QTRY checks all depend on a running event loop; no window is
// needed, as the presenter is scripted.
QTEST_GUILESS_MAIN(TestManifestService)
#include "test_manifest_service.moc"
