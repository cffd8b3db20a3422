/*
 * Runs the clearing actions of the settings: the two watch lists after a confirmation dialog, the
 * caches at once. _open and closeDialog set which dialog shows, and runConfirm clears the list
 * belonging to it. The store, the cache clearing and the notices are reached through hooks, so
 * each can be replaced.
 */
#include "compact_settings_model.h"

#include "core/console.h"
#include "data/api/site_api_service.h"
#include "data/local/watch_store.h"
#include "platform/images/image_caches.h"
#include "theme/app_notify.h"

#include <QPointer>

namespace {

CompactSettingsModel::Hooks &hooks()
{
    static CompactSettingsModel::Hooks current;
    return current;
}

} // namespace

void CompactSettingsModel::setHooks(Hooks replacement)
{
    hooks() = std::move(replacement);
}

CompactSettingsModel::CompactSettingsModel(QObject *parent)
    : QObject(parent)
    , _h(hooks())
{
    // Only hooks left empty are filled, so a caller can replace one and keep the real services for
    // the rest.
    if (!_h.store)
        _h.store = &WatchStore::instance();
    if (!_h.clearTemporaryData)
        _h.clearTemporaryData = [] {
            SiteApiService::instance().clearCache();
            ImageCaches::clearAll();
        };
    if (!_h.notify)
        _h.notify = [](const QString &message, bool success) {
            if (success)
                AppNotify::instance().success(message);
            else
                AppNotify::instance().error(message);
        };
}

void CompactSettingsModel::_open(Dialog dialog)
{
    if (_dialog != None)
        return;
    _dialog = dialog;
    ++_dialogSerial;
    emit changed();
}

void CompactSettingsModel::closeDialog()
{
    if (_dialog == None)
        return;
    _dialog = None;
    emit changed();
}

void CompactSettingsModel::confirm()
{
    runConfirm();
}

QCoro::Task<void> CompactSettingsModel::runConfirm()
{
    // _busy is set below before the first co_await, so a second confirmation cannot start another
    // clear meanwhile.
    if (_dialog == None || _busy)
        co_return;
    // The model may be destroyed during the wait; self is checked before any member is touched
    // again.
    QPointer<CompactSettingsModel> self(this);
    const Dialog dialog = _dialog;
    const int serial = _dialogSerial;
    _busy = true;
    emit changed();
    QString error;
    try {
        if (dialog == History)
            co_await _h.store->clearHistory();
        else
            co_await _h.store->clearWatchLater();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    _busy = false;
    // The serial tells a reopened dialog from the confirmed one: if History was confirmed at
    // serial 1, closed and reopened as 2, this run leaves the new dialog open.
    const bool stillOpen = _dialog == dialog && _dialogSerial == serial;
    if (stillOpen)
        _dialog = None;
    emit changed();
    // A failure is logged even when the dialog has gone and no notice follows.
    if (!error.isEmpty())
        Console::line(QStringLiteral("[Settings] clearing a list failed: ") + error);
    if (!stillOpen)
        co_return; // the confirmation went meanwhile: nothing to close or say
    if (dialog == History)
        _h.notify(error.isEmpty() ? QStringLiteral("Đã xóa lịch sử") : QStringLiteral("Không thể xóa lịch sử"),
                  error.isEmpty());
    else
        _h.notify(error.isEmpty() ? QStringLiteral("Đã xóa danh sách xem sau")
                                  : QStringLiteral("Không thể xóa danh sách xem sau"),
                  error.isEmpty());
}

void CompactSettingsModel::clearTemporaryData()
{
    try {
        _h.clearTemporaryData();
        // Reached only if the clearing did not throw, so success is never announced for a failed
        // one.
        _h.notify(QStringLiteral("Đã xóa bộ nhớ đệm"), true);
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("[Settings] clearing caches failed: ") + QString::fromUtf8(e.what()));
        _h.notify(QStringLiteral("Không thể xóa bộ nhớ đệm"), false);
    }
}
