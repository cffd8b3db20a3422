#include "services/manifest_service.h"

#include "config/app_config.h"
#include "core/console.h"
#include "core/fire_and_forget.h"
#include "data/api/site_api_service.h"
#include "data/local/preferences.h"
#include "services/hls/download_error.h"
#include "services/update_progress.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <QCoro/QCoroSignal>

namespace {

constexpr std::chrono::milliseconds kConnectTimeout{30'000};
constexpr std::chrono::milliseconds kReceiveTimeout{600'000};
constexpr double kBytesPerMegabyte = 1048576.0;

const QString kDownloadFailed = QStringLiteral("Tải cập nhật thất bại. Vui lòng thử lại.");
const QString kInstallFailed = QStringLiteral("Không thể cài đặt bản cập nhật.");

bool mounted(ManifestPresenter *context)
{
    return context && context->isMounted();
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / kBytesPerMegabyte, 'f', 1);
}

bool fileMatchesSha256(const QString &path, const QString &expectedHex)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return false;
    return QString::fromLatin1(hash.result().toHex()).compare(expectedHex.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

ManifestService::ManifestService(Dependencies dependencies, QObject *parent)
    : QObject(parent), _deps(std::move(dependencies))
{
    _installerClient = std::make_unique<DownloadHttpClient>(
        DownloadTimeouts{kConnectTimeout, kReceiveTimeout});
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
    if (_loading) {
        // Join the load in flight.
        co_await qCoro(this, &ManifestService::loadFinished);
        co_return;
    }
    co_await _doLoadManifest();
}

QCoro::Task<void> ManifestService::_doLoadManifest()
{
    _loading = true;
    try {
        AppManifest loaded = co_await _deps.fetchManifest();
        _manifest = std::move(loaded);
    } catch (const std::exception &error) {
        Console::line(QStringLiteral("[ManifestService] load manifest failed: ") + QString::fromUtf8(error.what()));
    }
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
    _shownThisRun = true;
    if (!mounted(context))
        co_return;
    // A copy: `reset` may drop the loaded manifest while a dialog is open.
    const AppManifest manifest = *_manifest;
    co_await _checkUpdate(context, manifest, !force);
    if (mounted(context) && manifest.announcement.enabled && !manifest.announcement.message.isEmpty())
        co_await _showAnnouncement(context, manifest.announcement);
}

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
    if (respectHandled) {
        const qint64 handled = _deps.preferences
                                   ? _deps.preferences->getInt(QString::fromLatin1(kHandledVersionKey)).value_or(0)
                                   : 0;
        if (handled >= manifest.versionCode)
            co_return;
    }
    if (!mounted(context))
        co_return;
    const ManifestPresenter::UpdateChoice choice = co_await context->showUpdateOffer(manifest);
    switch (choice) {
    case ManifestPresenter::UpdateChoice::Later:
        if (_deps.preferences)
            fireAndForget(_deps.preferences->setInt(QString::fromLatin1(kHandledVersionKey), manifest.versionCode),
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
    if (!_versionCode)
        _versionCode = buildNumberOf(_deps.productVersion());
    co_return *_versionCode;
}

void ManifestService::reset()
{
    _shownThisRun = false;
    _manifest.reset();
}

qint64 ManifestService::buildNumberOf(const QString &productVersion)
{
    const qsizetype plus = productVersion.indexOf(QLatin1Char('+'));
    if (plus < 0)
        return 0;
    bool ok = false;
    const qint64 number = productVersion.mid(plus + 1).toLongLong(&ok, 10);
    return ok ? number : 0;
}

QString ManifestService::_extensionFromUrl(const QString &url)
{
    const QString path = url.section(QLatin1Char('?'), 0, 0);
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot < 0 || dot < slash)
        return QStringLiteral("exe");
    const QString extension = path.mid(dot + 1);
    return extension.isEmpty() ? QStringLiteral("exe") : extension;
}

bool ManifestService::isTrustedInstallerUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    // Plain HTTP only from this machine (tests and the bundled sample catalogue).
    if (parsed.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(parsed.host());
    return !address.isNull() && address.isLoopback();
}

void ManifestService::_showError(ManifestPresenter *context, const QString &message)
{
    if (mounted(context))
        context->showError(message);
}

QCoro::Task<void> ManifestService::_downloadAndInstall(ManifestPresenter *context, AppManifest manifest)
{
    // The dialog's state; released when the flow ends, whichever way.
    std::unique_ptr<UpdateProgress> progress = std::make_unique<UpdateProgress>();
    progress->setStatus(QStringLiteral("Đang chuẩn bị..."));
    auto cancellation = std::make_shared<CancellationHandle>();
    bool progressOpen = false;

    auto closeProgress = [&] {
        if (progressOpen && mounted(context))
            context->closeUpdateProgress();
        progressOpen = false;
    };
    auto fail = [&](const QString &message) {
        closeProgress();
        _showError(context, message);
    };

    connect(progress.get(), &UpdateProgress::cancelRequested, progress.get(), [&] {
        cancellation->cancel(QStringLiteral("user_cancel"));
        closeProgress();
    });

    if (mounted(context)) {
        context->showUpdateProgress(progress.get());
        progressOpen = true;
    }

    const QString tempDir = _deps.temporaryDir();
    if (tempDir.isEmpty() || !QDir().mkpath(tempDir)) {
        fail(kInstallFailed);
        co_return;
    }
    const QString target = QDir(tempDir).filePath(QStringLiteral("update_v%1.%2")
                                                      .arg(manifest.versionCode)
                                                      .arg(_extensionFromUrl(manifest.downloadUrl)));
    if (QFile::exists(target) && !QFile::remove(target)) {
        fail(kInstallFailed);
        co_return;
    }
    if (!isTrustedInstallerUrl(manifest.downloadUrl)) {
        Console::line(QStringLiteral("[ManifestService] installer address refused (not HTTPS): ")
                      + manifest.downloadUrl);
        fail(kInstallFailed);
        co_return;
    }

    progress->setStatus(QStringLiteral("Đang tải v") + manifest.version + QStringLiteral("..."));
    auto onProgress = [&progress](qint64 received, qint64 total) {
        if (total <= 0)
            return;
        progress->setFraction(double(received) / double(total));
        progress->setStatus(QStringLiteral("Đang tải: ") + megabytes(received) + QStringLiteral(" / ")
                            + megabytes(total) + QStringLiteral(" MB"));
    };
    try {
        co_await _installerClient->downloadToFile(manifest.downloadUrl, target, cancellation, onProgress);
    } catch (const DownloadHttpError &error) {
        if (error.isCancellation())
            co_return; // "Hủy": the dialog is already closed
        Console::line(QStringLiteral("[ManifestService] update download failed: ") + QString::fromUtf8(error.what()));
        fail(kDownloadFailed);
        co_return;
    } catch (const std::exception &) {
        fail(kInstallFailed); // the file could not be written
        co_return;
    }
    if (!manifest.sha256.trimmed().isEmpty() && !fileMatchesSha256(target, manifest.sha256)) {
        Console::line(QStringLiteral("[ManifestService] installer refused: SHA-256 does not match the manifest"));
        QFile::remove(target);
        fail(kInstallFailed);
        co_return;
    }

    progress->setStatus(QStringLiteral("Đang mở trình cài đặt..."));
    progress->setFraction(1.0);
    try {
        if (_deps.preferences)
            co_await _deps.preferences->setInt(QString::fromLatin1(kHandledVersionKey), manifest.versionCode);
    } catch (const std::exception &) {
        fail(kInstallFailed);
        co_return;
    }
    closeProgress();
#ifndef Q_OS_WIN
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
#endif
    if (!_deps.startDetached(target)) {
        _showError(context, kInstallFailed);
        co_return;
    }
    _deps.exitProcess(0);
}
