#pragma once

#include "data/dto/app_manifest.h"
#include "services/hls/download_http_client.h"
#include "services/manifest_presenter.h"
#include "services/rich_text.h"

#include <QObject>
#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class Preferences;

// Holds the desktop manifest for the run (loaded at most once at a time) and
// drives the update offer, the installer download and the announcement.
class ManifestService : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        // Fetches and reads the manifest; throws on any failure.
        std::function<QCoro::Task<AppManifest>()> fetchManifest;
        Preferences *preferences = nullptr;
        // The running program's product version, e.g. "1.2.0+2".
        std::function<QString()> productVersion;
        std::function<QString()> temporaryDir;
        // Starts the installer detached; false when it could not be started.
        std::function<bool(const QString &path)> startDetached;
        // Ends the process after the installer has started.
        std::function<void(int exitCode)> exitProcess;
    };

    explicit ManifestService(Dependencies dependencies, QObject *parent = nullptr);
    ~ManifestService() override;

    static ManifestService &instance();

    // Completes when a manifest is loaded or the load failed; never throws.
    QCoro::Task<void> loadManifest();
    const AppManifest *manifest() const { return _manifest ? &*_manifest : nullptr; }

    // Offers the update, then shows the announcement, at most once per run unless forced.
    QCoro::Task<void> checkAndShow(ManifestPresenter *context, bool force = false);
    QCoro::Task<qint64> currentVersionCode();
    void reset();

    static QList<RichTextRun> buildRichText(const QString &text) { return parseRichText(text); }
    // The build number after "+" in a product version; 0 when absent or not a number.
    static qint64 buildNumberOf(const QString &productVersion);

signals:
    void loadFinished();

private:
    QCoro::Task<void> _doLoadManifest();
    QCoro::Task<void> _checkUpdate(ManifestPresenter *context, AppManifest manifest, bool respectHandled);
    QCoro::Task<void> _showAnnouncement(ManifestPresenter *context, ManifestAnnouncement announcement);
    QCoro::Task<void> _downloadAndInstall(ManifestPresenter *context, AppManifest manifest);
    void _showError(ManifestPresenter *context, const QString &message);

    Dependencies _deps;
    std::unique_ptr<DownloadHttpClient> _installerClient;
    std::optional<AppManifest> _manifest;
    bool _shownThisRun = false;
    bool _loading = false;
    std::optional<qint64> _versionCode;
};
