#pragma once

#include "navigation/screen_model.h"
#include "services/manifest_presenter.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class ManifestService;


// The main settings screen: version and update offer from the manifest, the
// three cache actions with a loading flag each, and quitting.
class SettingsModel : public ScreenModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int currentVersionCode READ currentVersionCode NOTIFY changed)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY changed)
    Q_PROPERTY(QString remoteVersion READ remoteVersion NOTIFY changed)
    Q_PROPERTY(QString appDescription READ appDescription NOTIFY changed)
    Q_PROPERTY(QString descriptionHtml READ descriptionHtml NOTIFY changed)
    Q_PROPERTY(bool clearingNetwork READ clearingNetwork NOTIFY changed)
    Q_PROPERTY(bool clearingImages READ clearingImages NOTIFY changed)
    Q_PROPERTY(bool clearingAll READ clearingAll NOTIFY changed)
    Q_PROPERTY(bool exitDialogOpen READ exitDialogOpen NOTIFY changed)
    // "Giải mã phần cứng": whether players opened from now on may decode in hardware.
    Q_PROPERTY(bool hardwareDecoding READ hardwareDecoding WRITE setHardwareDecoding NOTIFY hardwareDecodingChanged)

public:
    // What the screen calls outside itself; each empty member takes the
    // process-wide piece. Tests replace them with setHooks().
    struct Hooks
    {
        ManifestService *manifest = nullptr;
        ManifestPresenter *dialogs = nullptr;
        std::function<void()> clearResponseCache;
        // Decoded pictures in memory, then the picture files; throw on failure.
        std::function<void()> clearImageCaches;
        std::function<void(const QString &message, bool success)> notify;
        std::function<void(int exitCode)> exitProcess;
    };
    static void setHooks(Hooks hooks);

    static constexpr int kInitialVersionCode = 2;

    explicit SettingsModel(QObject *parent = nullptr);
    ~SettingsModel() override;

    int currentVersionCode() const { return _currentVersionCode; }
    QString versionText() const { return QStringLiteral("v1.2.0"); }
    bool hasUpdate() const;
    QString remoteVersion() const;
    qint64 remoteVersionCode() const; // 0: none
    QString appDescription() const;
    QString descriptionHtml() const;
    bool clearingNetwork() const { return _clearingNetwork; }
    bool clearingImages() const { return _clearingImages; }
    bool clearingAll() const { return _clearingAll; }
    bool exitDialogOpen() const { return _exitDialogOpen; }
    bool hardwareDecoding() const;
    void setHardwareDecoding(bool on);

    Q_INVOKABLE void watchFirstFrame(QQuickWindow *window);
    // The update row: the offer again, whatever was answered before.
    Q_INVOKABLE void openUpdate();

    Q_INVOKABLE void clearNetworkCache();
    Q_INVOKABLE void clearImageCache();
    Q_INVOKABLE void clearAllCaches();

    Q_INVOKABLE void askExit();
    Q_INVOKABLE void cancelExit();
    Q_INVOKABLE void confirmExit();

    // The awaited forms, for tests.
    QCoro::Task<void> loadVersion();
    QCoro::Task<void> runCheck(bool force);
    enum class CacheAction { Network, Images, All };
    QCoro::Task<void> runCacheAction(CacheAction action);

signals:
    void hardwareDecodingChanged();
    void changed();

protected:
    // Opening: the installed build number. (After the screen's first frame,
    // `watchFirstFrame` runs the manifest's check without force.)
    void _start() override;

private:
    bool &_flag(CacheAction action);

    Hooks _h;
    int _currentVersionCode = kInitialVersionCode;
    bool _clearingNetwork = false;
    bool _clearingImages = false;
    bool _clearingAll = false;
    bool _exitDialogOpen = false;
    bool _checkedAfterFirstFrame = false;
    // The dialogs appear over this screen while it is open. Shared with the
    // checks in flight, which may outlive the screen.
    std::shared_ptr<ManifestPresenter> _context;
};
