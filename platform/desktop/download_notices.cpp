/*
 * Watches the download list and sends a desktop notification when a task's status turns to
 * completed or failed. start() records the statuses already there before it listens; _onChange()
 * compares each new list with that record and hands fresh endings to _notify(). The id in the
 * daemon's reply goes into _shown, which lets _onActionInvoked() tell our notifications from those
 * of other programs.
 */
#include "download_notices.h"

#include "core/console.h"
#include "services/download_service.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

bool ended(DownloadStatus status)
{
    return status == DownloadStatus::completed || status == DownloadStatus::failed;
}

} // namespace

DownloadNotices::DownloadNotices(DownloadService &downloads, QDBusConnection bus, Hooks hooks, QObject *parent)
    : QObject(parent), _downloads(downloads), _bus(std::move(bus)), _hooks(std::move(hooks))
{
    // Any sender: the signals come from the daemon's unique name.
    _bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(_onActionInvoked(uint, QString)));
    _bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this, SLOT(_onClosed(uint, uint)));
}

DownloadNotices::~DownloadNotices()
{
    // The listener captures this, so it must not outlive the object. -1 means start() never got as
    // far as adding one.
    if (_listener >= 0)
        _downloads.removeListener(_listener);
}

QCoro::Task<void> DownloadNotices::start()
{
    // The object may be destroyed while the list loads, so self is checked before any member is
    // touched. The _listener test stops a second start() from adding another listener.
    QPointer<DownloadNotices> self(this);
    co_await _downloads.ensureLoaded();
    if (!self || _listener >= 0)
        co_return;
    for (const DownloadTask &task : _downloads.tasks())
        _known.insert(task.id, task.status);
    _listener = _downloads.addListener([this] { _onChange(); });
}

QString DownloadNotices::bodyFor(const DownloadTask &task)
{
    const QString episode = task.episodeLabel();
    return episode.isEmpty() ? task.videoTitle : task.videoTitle + QStringLiteral(" - ") + episode;
}

void DownloadNotices::_onChange()
{
    QHash<QString, DownloadStatus> now;
    // Holds copies of the tasks, so sending does not depend on the service's list staying
    // unchanged.
    QList<std::pair<DownloadTask, bool>> toSend;
    for (const DownloadTask &task : _downloads.tasks()) {
        now.insert(task.id, task.status);
        const auto before = _known.constFind(task.id);
        // True when the status is the same as last time. Completed after completed is silent;
        // failed after a retry is announced again, and so is a task first seen already ended.
        const bool wasEnded = before != _known.constEnd() && *before == task.status;
        if (ended(task.status) && !wasEnded)
            toSend.append({task, task.status == DownloadStatus::completed});
    }
    // Replaced before anything is sent, so a change arriving during _notify() is compared with the
    // new state. Removed tasks drop out here too.
    _known = std::move(now);
    for (const auto &[task, completed] : toSend)
        _notify(task, completed);
}

void DownloadNotices::_notify(const DownloadTask &task, bool completed)
{
    // The ending is already recorded in _known, so a notice skipped here is not sent later.
    if (_hooks.alreadyShown && _hooks.alreadyShown())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("tavelo")},
                            {QStringLiteral("category"),
                             completed ? QStringLiteral("transfer.complete") : QStringLiteral("transfer.error")}};
    // Order and types must match the Notify signature, hence the explicit uint and int. Id 0
    // replaces no earlier notification, -1 leaves the timeout to the daemon, and the action list
    // pairs a key with its label.
    call << QStringLiteral("Tavelo") << uint(0) << QStringLiteral("tavelo")
         << QString::fromUtf8(completed ? kCompleted : kFailed) << bodyFor(task)
         << QStringList{QStringLiteral("default"), QString::fromUtf8(kOpenAction)} << hints << int(-1);
    // Asynchronous, so a slow daemon does not block the window. As a child of this object, the
    // watcher goes with it if the reply never comes.
    auto *watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *done) {
        done->deleteLater();
        const QDBusPendingReply<uint> reply = *done;
        if (reply.isError()) {
            // The console line appears once, while failedToSend() is emitted on each failure.
            if (!_reportedMissing)
                Console::line(QStringLiteral("[Notifications] not shown, no notification service: ")
                              + reply.error().message());
            _reportedMissing = true;
            emit failedToSend();
            return;
        }
        _shown.insert(reply.value());
        emit sent(reply.value());
    });
}

void DownloadNotices::_onActionInvoked(uint id, const QString &action)
{
    if (!_shown.contains(id) || action != QLatin1String("default"))
        return;
    if (_hooks.openDownloads)
        _hooks.openDownloads();
}

void DownloadNotices::_onClosed(uint id, uint)
{
    // Closing signals for other programs' ids arrive here as well; removing an id that is not in
    // the set does nothing.
    _shown.remove(id);
}
