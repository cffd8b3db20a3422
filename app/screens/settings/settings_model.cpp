/*
 * Drives the settings screen: shows the installed and offered versions, runs the cache actions and
 * handles quitting. Process-wide hooks are copied into each model at construction, with gaps
 * filled by the real services, and the work then goes through that copy. Opening loads the
 * installed build number, and the first frame later starts the unforced manifest check. The slow
 * work runs in coroutines that hold a QPointer to the model and test it after suspending, because
 * the screen may close meanwhile. Apart from hardware decoding, state reaches QML through the
 * single `changed` signal.
 */
#include "settings_model.h"

#include "screen_manifest_presenter.h"
#include "settings_rich_text.h"

#include "core/console.h"
#include "data/api/site_api_service.h"
#include "data/local/player_preferences.h"
#include "playback/playback_services.h"
#include "platform/images/image_caches.h"
#include "services/manifest_service.h"
#include "theme/app_notify.h"
#include "widgets/manifest_dialogs/manifest_dialog_presenter.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QTimer>

#include <QCoro/QCoroTimer>

namespace {

// A function-local static, built on first use, so no other static's initialisation order matters.
SettingsModel::Hooks &hooks()
{
    static SettingsModel::Hooks current;
    return current;
}

// One turn of the event loop, so that a flag just set is drawn before the work.
QCoro::Task<void> nextTurn()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

} // namespace

// Affects just the models built afterwards, since each constructor takes its own copy.
void SettingsModel::setHooks(Hooks replacement)
{
    hooks() = std::move(replacement);
}

SettingsModel::SettingsModel(QObject *parent)
    : ScreenModel(parent)
    , _h(hooks())
{
    // Each piece not replaced is the process-wide one.
    if (!_h.manifest)
        _h.manifest = &ManifestService::instance();
    if (!_h.dialogs)
        _h.dialogs = &ManifestDialogPresenter::instance();
    if (!_h.clearResponseCache)
        _h.clearResponseCache = [] { SiteApiService::instance().clearCache(); };
    if (!_h.clearImageCaches)
        _h.clearImageCaches = [] { ImageCaches::clearAll(); };
    if (!_h.notify)
        _h.notify = [](const QString &message, bool success) {
            if (success)
                AppNotify::instance().success(message);
            else
                AppNotify::instance().error(message);
        };
    if (!_h.exitProcess)
        _h.exitProcess = [](int code) { QCoreApplication::exit(code); };
    // Needs `_h.dialogs` filled in above, because it is dereferenced here.
    _context = std::make_shared<ScreenManifestPresenter>(this, *_h.dialogs);
}

SettingsModel::~SettingsModel() = default;

// A missing manifest and a code of zero or below both give 0, which `hasUpdate` reads as no offer.
qint64 SettingsModel::remoteVersionCode() const
{
    const AppManifest *manifest = _h.manifest->manifest();
    return manifest && manifest->versionCode > 0 ? manifest->versionCode : 0;
}

QString SettingsModel::remoteVersion() const
{
    const AppManifest *manifest = _h.manifest->manifest();
    return manifest && manifest->versionCode >= 1 ? manifest->version : QString();
}

// With build 2 installed, remote 3 is an update, while remote 2, 1 or 0 is not.
bool SettingsModel::hasUpdate() const
{
    const qint64 remote = remoteVersionCode();
    return remote > 0 && _currentVersionCode < remote;
}

QString SettingsModel::appDescription() const
{
    const AppManifest *manifest = _h.manifest->manifest();
    return manifest ? manifest->appDescription : QString();
}

QString SettingsModel::descriptionHtml() const
{
    const QString text = appDescription();
    // `toHtml` wraps even empty text in a div, so the empty case is answered here to keep the
    // property empty.
    return text.isEmpty() ? QString() : SettingsRichText::toHtml(text);
}

void SettingsModel::_start()
{
    loadVersion();
}

void SettingsModel::watchFirstFrame(QQuickWindow *window)
{
    if (!window || _checkedAfterFirstFrame)
        return;
    // Set when connecting, not when the frame arrives, so a second call before the first frame
    // adds no second check.
    _checkedAfterFirstFrame = true;
    // frameSwapped comes from the render thread: the check runs queued, here.
    connect(window, &QQuickWindow::frameSwapped, this, [this] { runCheck(false); }, Qt::SingleShotConnection);
}

void SettingsModel::openUpdate()
{
    runCheck(true);
}

QCoro::Task<void> SettingsModel::loadVersion()
{
    QPointer<SettingsModel> self(this);
    // Until this answers, the property holds `kInitialVersionCode`.
    const qint64 code = co_await _h.manifest->currentVersionCode();
    if (!self)
        co_return;
    _currentVersionCode = int(code);
    emit changed();
}

QCoro::Task<void> SettingsModel::runCheck(bool force)
{
    QPointer<SettingsModel> self(this);
    // This copy keeps the presenter alive in the coroutine if the model is destroyed during the
    // check; its `isMounted` then turns false.
    const std::shared_ptr<ManifestPresenter> context = _context;
    try {
        co_await _h.manifest->checkAndShow(context.get(), force);
    } catch (const std::exception &e) {
        // The failure ends here as a log line, since the callers drop the task and would not see
        // an exception.
        Console::line(QStringLiteral("[Settings] manifest check failed: ") + QString::fromUtf8(e.what()));
    }
    if (self)
        emit changed(); // the manifest may have been loaded meanwhile
}

// Returns a reference so that `runCacheAction` can test, set and clear the flag of any action
// through one call.
bool &SettingsModel::_flag(CacheAction action)
{
    switch (action) {
    case CacheAction::Network: return _clearingNetwork;
    case CacheAction::Images: return _clearingImages;
    case CacheAction::All: break;
    }
    return _clearingAll;
}

// A QCoro task starts at once and runs on after its handle is dropped, so these return at the
// first suspension.
void SettingsModel::clearNetworkCache() { runCacheAction(CacheAction::Network); }
void SettingsModel::clearImageCache() { runCacheAction(CacheAction::Images); }
void SettingsModel::clearAllCaches() { runCacheAction(CacheAction::All); }

QCoro::Task<void> SettingsModel::runCacheAction(CacheAction action)
{
    if (_flag(action))
        co_return; // a tap while the action runs does nothing
    QPointer<SettingsModel> self(this);
    _flag(action) = true;
    emit changed();
    // A reference into the model, so it may be used after a suspension only once `self` has been
    // checked.
    const Hooks &hooks = _h;
    QString success;
    QString failure;
    switch (action) {
    case CacheAction::Network:
        success = QStringLiteral("Đã xóa cache Network");
        failure = QStringLiteral("Không thể xóa cache");
        break;
    case CacheAction::Images:
        success = QStringLiteral("Đã xóa cache ảnh");
        failure = QStringLiteral("Không thể xóa cache ảnh");
        break;
    case CacheAction::All:
        success = QStringLiteral("Đã xóa toàn bộ cache");
        failure = QStringLiteral("Không thể xóa cache");
        break;
    }
    bool ok = true;
    try {
        co_await nextTurn();
        if (!self)
            co_return;
        // The two conditions overlap on purpose: Network runs this block, Images the next one, and
        // All both. A throw skips whatever is left and is reported as a failure.
        if (action != CacheAction::Images) {
            hooks.clearResponseCache();
            hooks.manifest->reset();
        }
        if (action != CacheAction::Network)
            hooks.clearImageCaches();
    } catch (const std::exception &e) {
        ok = false;
        Console::line(QStringLiteral("[Settings] clearing caches failed: ") + QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return;
    hooks.notify(ok ? success : failure, ok);
    _flag(action) = false;
    // Besides the flag, this makes QML read the manifest's values again after the reset above.
    emit changed();
}

void SettingsModel::askExit()
{
    _exitDialogOpen = true;
    emit changed();
}

void SettingsModel::cancelExit()
{
    if (!_exitDialogOpen)
        return;
    _exitDialogOpen = false;
    emit changed();
}

void SettingsModel::confirmExit()
{
    if (!_exitDialogOpen)
        return;
    // The dialog is closed and announced before the exit hook, as the default one merely asks the
    // event loop to end and returns.
    _exitDialogOpen = false;
    emit changed();
    _h.exitProcess(0);
}

bool SettingsModel::hardwareDecoding() const { return PlayerPreferences::instance().hardwareDecoding(); }

void SettingsModel::setHardwareDecoding(bool on)
{
    // An unchanged value stops here, so nothing is stored, applied or signalled.
    if (on == hardwareDecoding())
        return;
    PlayerPreferences::instance().setHardwareDecoding(on);
    // Comes after the store, because the switch is applied from the preferences object.
    PlaybackServices::applyDecodingSwitch(PlayerPreferences::instance());
    emit hardwareDecodingChanged();
}
