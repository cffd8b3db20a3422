#pragma once

#include "data/dto/app_manifest.h"
#include "services/hls/cancellation_handle.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class DownloadHttpClient;
class ManifestPresenter;
class Preferences;

// One update download, from choosing the installer's file to starting it, in
// named steps. The progress dialog observes it (fraction, status, "Hủy").
//
// Nothing on disk is touched before the installer's address is trusted, and the
// file is always "update_v<build>.<exe|msi>" directly inside the temporary folder.
class UpdateInstaller : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)

public:
    struct Dependencies
    {
        DownloadHttpClient *client = nullptr;
        Preferences *preferences = nullptr;
        std::function<QString()> temporaryDir;
        // Starts the installer detached; false when it could not be started.
        std::function<bool(const QString &path)> startDetached;
        // Ends the process after the installer has started.
        std::function<void(int exitCode)> exitProcess;
    };

    UpdateInstaller(Dependencies dependencies, ManifestPresenter *context, AppManifest manifest,
                    QObject *parent = nullptr);
    ~UpdateInstaller() override;

    // Opens the progress dialog and runs every step; ends the process on success.
    // Failures end in the error dialog, a cancel ends silently. Never throws.
    QCoro::Task<void> run();

    double fraction() const { return _fraction; }
    QString status() const { return _status; }
    // The fraction as a whole percent with "%", or empty while it is 0 (indeterminate).
    QString percentText() const;

    // The dialog's "Hủy": stops the download and closes the dialog.
    Q_INVOKABLE void cancel();

    // The installer's extension: "exe" or "msi" as the address's path ends
    // (query and fragment ignored, any case); "exe" for anything else.
    static QString extensionFromUrl(const QString &url);
    // Where the installer of build `versionCode` is saved; none when that path
    // would not lie directly inside `temporaryDir`.
    static std::optional<QString> targetPath(const QString &temporaryDir, qint64 versionCode, const QString &url);
    // Whether an installer may be fetched from this address and started:
    // https anywhere, plain http only from this machine.
    static bool isTrustedUrl(const QString &url);

    static constexpr const char *kHandledVersionKey = "update_handled_version";

signals:
    void changed();
    void cancelled();

protected:
    void setFraction(double fraction);
    void setStatus(const QString &status);

private:
    // Each step returns false when the flow has ended (error shown, or cancelled).
    std::optional<QString> _prepareTarget();
    QCoro::Task<bool> _download(const QString &target);
    bool _verify(const QString &target);
    QCoro::Task<void> _launch(const QString &target);

    void _closeProgress();
    void _fail(const QString &message);
    bool _mounted() const;

    Dependencies _deps;
    ManifestPresenter *_context;
    AppManifest _manifest;
    CancellationHandlePtr _cancellation;
    bool _progressOpen = false;
    double _fraction = 0.0;
    QString _status;
};
