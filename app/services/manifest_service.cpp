/*
 * Loads the manifest, compares its version with the running build, and leads the user through the
 * update offer and then the announcement. checkAndShow drives the sequence: it waits for
 * loadManifest, works on its own copy of the result, and awaits each dialog in turn. An accepted
 * update runs as a separate coroutine, so the announcement does not wait for the download. The
 * screen can close during any wait, so the presenter is tested again before each dialog.
 */
#include "services/manifest_service.h"

#include "config/app_config.h"
#include "core/console.h"
#include "core/fire_and_forget.h"
#include "data/api/site_api_service.h"
#include "data/local/preferences.h"
#include "services/update_installer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <QCoro/QCoroSignal>

namespace {

constexpr std::chrono::milliseconds kConnectTimeout{30'000};
constexpr std::chrono::milliseconds kReceiveTimeout{600'000};

bool mounted(ManifestPresenter *context)
{
    return context && context->isMounted();
}

} // namespace

ManifestService::ManifestService(Dependencies dependencies, QObject *parent)
    : QObject(parent), _deps(std::move(dependencies))
{
    _installerClient = std::make_unique<DownloadHttpClient>(
        DownloadTimeouts{kConnectTimeout, kReceiveTimeout});
    // Hooks left empty get the real platform calls. fetchManifest has no default: calling it empty
    // throws, which the load treats as a failed fetch.
    if (!_deps.productVersion)
        _deps.productVersion = [] { return AppConfig::productVersion(); };
    if (!_deps.temporaryDir)
        _deps.temporaryDir = [] { return QStandardPaths::writableLocation(QStandardPaths::TempLocation); };
    if (!_deps.startDetached)
        _deps.startDetached = [](const QString &path) { return QProcess::startDetached(path, {}); };
    if (!_deps.exitProcess)
        _deps.exitProcess = [](int code) { QCoreApplication::exit(code); };
}

ManifestService::~ManifestService() = default;

ManifestService &ManifestService::instance()
{
    // Created on first use and never deleted, so its destructor does not run during static
    // teardown.
    static ManifestService *_instance = [] {
        Dependencies deps;
        deps.fetchManifest = []() -> QCoro::Task<AppManifest> {
            const ManifestDocument document = co_await SiteApiService::instance().getAppManifest();
            co_return AppManifest::fromJson(document.body.root());
        };
        deps.preferences = &Preferences::instance();
        return new ManifestService(std::move(deps));
    }();
    return *_instance;
}

QCoro::Task<void> ManifestService::loadManifest()
{
    if (_manifest)
        co_return;
    // loadFinished also follows a failed load, so a waiter must still test manifest() afterwards.
    if (_loading) {
        // Join the load in flight.
        co_await qCoro(this, &ManifestService::loadFinished);
        co_return;
    }
    co_await _doLoadManifest();
}

QCoro::Task<void> ManifestService::_doLoadManifest()
{
    // Set before the first suspension, so a call arriving during the fetch joins it instead of
    // starting a second one.
    _loading = true;
    try {
        AppManifest loaded = co_await _deps.fetchManifest();
        _manifest = std::move(loaded);
    } catch (const std::exception &error) {
        Console::line(QStringLiteral("[ManifestService] load manifest failed: ") + QString::fromUtf8(error.what()));
    }
    // Cleared before the signal, so a slot that calls loadManifest() after a failure starts a new
    // load rather than waiting for a signal already sent.
    _loading = false;
    emit loadFinished();
}

QCoro::Task<void> ManifestService::checkAndShow(ManifestPresenter *context, bool force)
{
    if (!force && _shownThisRun)
        co_return;
    co_await loadManifest();
    if (!_manifest)
        co_return;
    // Set only after a successful load: a failed one leaves the showing available for a later
    // call. A screen that closed meanwhile still uses it up.
    _shownThisRun = true;
    if (!mounted(context))
        co_return;
    // A copy: `reset` may drop the loaded manifest while a dialog is open.
    const AppManifest manifest = *_manifest;
    co_await _checkUpdate(context, manifest, !force);
    if (mounted(context) && manifest.announcement.enabled && !manifest.announcement.message.isEmpty())
        co_await _showAnnouncement(context, manifest.announcement);
}

// The manifest is taken by value so that the coroutine keeps its own copy across suspensions.
QCoro::Task<void> ManifestService::_checkUpdate(ManifestPresenter *context, AppManifest manifest, bool respectHandled)
{
    if (manifest.versionCode <= 0)
        co_return;
    const qint64 installed = co_await currentVersionCode();
    if (installed >= manifest.versionCode)
        co_return;
    if (manifest.sha256Unreadable) {
        Console::line(QStringLiteral("[ManifestService] update not offered: \"sha256\" is not text"));
        co_return;
    }
    // A version answered with Later stays quiet until a higher one appears: with 5 stored,
    // manifest 5 is skipped and 6 is offered. No stored answer counts as 0. A forced check skips
    // this test.
    if (respectHandled) {
        const QString key = QString::fromLatin1(UpdateInstaller::kHandledVersionKey);
        const qint64 handled = _deps.preferences ? _deps.preferences->getInt(key).value_or(0) : 0;
        if (handled >= manifest.versionCode)
            co_return;
    }
    if (!mounted(context))
        co_return;
    const ManifestPresenter::UpdateChoice choice = co_await context->showUpdateOffer(manifest);
    switch (choice) {
    // Later is the only answer recorded here, and the write is not awaited. After Dismissed, a
    // later run can offer the same version again.
    case ManifestPresenter::UpdateChoice::Later:
        if (_deps.preferences)
            fireAndForget(_deps.preferences->setInt(QString::fromLatin1(UpdateInstaller::kHandledVersionKey),
                                                    manifest.versionCode),
                          QStringLiteral("[ManifestService] could not record the update answer: "));
        break;
    case ManifestPresenter::UpdateChoice::Update:
        if (!manifest.downloadUrl.isEmpty())
            _downloadAndInstall(context, manifest); // not waited for
        break;
    case ManifestPresenter::UpdateChoice::Dismissed:
        break;
    }
}

QCoro::Task<void> ManifestService::_showAnnouncement(ManifestPresenter *context, ManifestAnnouncement announcement)
{
    if (!mounted(context))
        co_return;
    co_await context->showAnnouncement(announcement);
}

QCoro::Task<qint64> ManifestService::currentVersionCode()
{
    // Read once and kept; reset() leaves it alone because the running program's version does not
    // change.
    if (!_versionCode)
        _versionCode = buildNumberOf(_deps.productVersion());
    co_return *_versionCode;
}

// Makes the next checkAndShow load and show again. A fetch already in flight is not cancelled and
// still stores its result.
void ManifestService::reset()
{
    _shownThisRun = false;
    _manifest.reset();
}

// "1.2.0+2" gives 2, while "1.2.0" and "1.2.0+2b" give 0, which makes any positive manifest
// version count as newer.
qint64 ManifestService::buildNumberOf(const QString &productVersion)
{
    const qsizetype plus = productVersion.indexOf(QLatin1Char('+'));
    if (plus < 0)
        return 0;
    bool ok = false;
    const qint64 number = productVersion.mid(plus + 1).toLongLong(&ok, 10);
    return ok ? number : 0;
}

void ManifestService::_showError(ManifestPresenter *context, const QString &message)
{
    if (mounted(context))
        context->showError(message);
}

// The installer lives in this coroutine's frame until run() completes. It borrows the HTTP client
// and preferences, so both must outlast the download.
QCoro::Task<void> ManifestService::_downloadAndInstall(ManifestPresenter *context, AppManifest manifest)
{
    UpdateInstaller::Dependencies deps{_installerClient.get(), _deps.preferences, _deps.temporaryDir,
                                       _deps.startDetached, _deps.exitProcess};
    UpdateInstaller installer(std::move(deps), context, std::move(manifest));
    co_await installer.run();
}
