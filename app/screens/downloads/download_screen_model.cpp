/*
 * Backs the downloads screen: it mirrors the engine's task list into rows, shows storage figures
 * and carries out the task actions. The engine calls a listener on changes, and _refresh() then
 * syncs the rows from its full list. Deletion takes two steps: a request fills the confirm fields,
 * and answerConfirm() empties them and acts. Work that waits on the engine runs in coroutines that
 * check the model still exists before using it again.
 */
#include "download_screen_model.h"

#include "core/fire_and_forget.h"
#include "navigation/navigator.h"
#include "playback/player_route.h"
#include "services/download_service.h"

#include <QPointer>

DownloadScreenModel::DownloadScreenModel(QObject *parent) : DownloadScreenModel(DownloadService::instance(), parent) {}

DownloadScreenModel::DownloadScreenModel(DownloadService &engine, QObject *parent)
    : ScreenModel(parent), _engine(engine)
{
    _messageTimer.setSingleShot(true);
    _messageTimer.setInterval(kMessageMs);
    connect(&_messageTimer, &QTimer::timeout, this, &DownloadScreenModel::hideMessage);
    connect(&_rows, &DownloadTaskListModel::countChanged, this, &DownloadScreenModel::emptyChanged);
    // The callback holds a bare `this`, so the destructor must remove it; the engine has to
    // outlive this model.
    _listener = _engine.addListener([this] { _refresh(); });
}

DownloadScreenModel::~DownloadScreenModel()
{
    _engine.removeListener(_listener);
}

void DownloadScreenModel::_start()
{
    // The listener does not hear the load itself: read the list once it is there.
    QPointer<DownloadScreenModel> self(this);
    // A coroutine lambda must not capture here: the closure dies when _start() returns, while the
    // task may still be waiting. Parameters are kept in the coroutine's own frame.
    auto start = [](QPointer<DownloadScreenModel> self, DownloadService *engine) -> QCoro::Task<void> {
        co_await engine->ensureLoaded();
        if (self)
            self->_refresh();
    };
    // Shows what the engine already holds; the second refresh follows when its load is complete.
    _refresh();
    fireAndForget(start(self, &_engine), QStringLiteral("[DownloadScreen] load error: "));
    loadStats();
}

void DownloadScreenModel::_refresh()
{
    _rows.sync(_engine.tasks());
}

// ---- storage figures -------------------------------------------------------

QString DownloadScreenModel::downloadLabel() const
{
    return _stats ? _stats->downloadLabel() : QStringLiteral("0 B");
}

QString DownloadScreenModel::totalLabel() const
{
    return _stats ? QStringLiteral("Tổng: ") + _stats->deviceTotalLabel() : QString();
}

void DownloadScreenModel::loadStats()
{
    fireAndForget(loadStatsAsync(), QStringLiteral("[DownloadScreen] storage error: "));
}

QCoro::Task<void> DownloadScreenModel::loadStatsAsync()
{
    const auto ticket = _statsLoads.next(this);
    _loadingStats = true;
    emit statsChanged();
    std::optional<StorageStats> stats;
    try {
        stats = co_await _engine.getStorageStats();
    } catch (const std::exception &) {
        // The previous figures (or none) stay.
    }
    // An overtaken request leaves _loadingStats alone, so the flag stays set until the latest one
    // ends.
    if (!ticket)
        co_return;
    // After a failure `stats` is empty and the old figures remain, but the loading flag is still
    // cleared.
    if (stats)
        _stats = stats;
    _loadingStats = false;
    emit statsChanged();
}

// ---- task actions ----------------------------------------------------------

void DownloadScreenModel::pause(const QString &id)
{
    fireAndForget(_engine.pause(id), QStringLiteral("[DownloadScreen] pause error: "));
}

void DownloadScreenModel::resume(const QString &id)
{
    fireAndForget(_engine.resume(id), QStringLiteral("[DownloadScreen] resume error: "));
}

void DownloadScreenModel::retry(const QString &id)
{
    fireAndForget(_engine.retry(id), QStringLiteral("[DownloadScreen] retry error: "));
}

void DownloadScreenModel::requestDelete(const QString &id)
{
    const int row = _rows.indexOf(id);
    if (row < 0)
        return;
    const DownloadTask &task = _rows.rows()[row];
    _confirmKind = QStringLiteral("one");
    // The id is kept rather than the row number, since rows can move while the question is open.
    _confirmTaskId = id;
    _confirmTaskTitle = task.videoTitle + QStringLiteral(" - ") + task.episodeLabel();
    emit confirmChanged();
}

void DownloadScreenModel::requestDeleteAll()
{
    if (isEmpty())
        return;
    _confirmKind = QStringLiteral("all");
    _confirmTaskId.clear();
    _confirmTaskTitle.clear();
    emit confirmChanged();
}

QString DownloadScreenModel::confirmTitle() const
{
    // The kind is "one", "all" or empty. Empty means no question is open, and the three texts are
    // then empty too.
    if (_confirmKind == QLatin1String("one"))
        return QStringLiteral("Xóa video?");
    if (_confirmKind == QLatin1String("all"))
        return QStringLiteral("Xóa tất cả?");
    return {};
}

QString DownloadScreenModel::confirmText() const
{
    if (_confirmKind == QLatin1String("one"))
        return QStringLiteral("Xóa \"") + _confirmTaskTitle + QStringLiteral("\" khỏi danh sách tải?");
    if (_confirmKind == QLatin1String("all"))
        return QStringLiteral("Tất cả video đã tải sẽ bị xóa vĩnh viễn.");
    return {};
}

QString DownloadScreenModel::confirmButton() const
{
    if (_confirmKind == QLatin1String("one"))
        return QStringLiteral("Xóa");
    if (_confirmKind == QLatin1String("all"))
        return QStringLiteral("Xóa tất cả");
    return {};
}

void DownloadScreenModel::_closeConfirm()
{
    _confirmKind.clear();
    _confirmTaskId.clear();
    _confirmTaskTitle.clear();
    emit confirmChanged();
}

void DownloadScreenModel::answerConfirm(bool yes)
{
    // Copied first because _closeConfirm() clears both. A second answer finds an empty kind and
    // does nothing.
    const QString kind = _confirmKind;
    const QString id = _confirmTaskId;
    if (kind.isEmpty())
        return;
    _closeConfirm();
    if (kind == QLatin1String("one")) {
        if (yes)
            fireAndForget(deleteTask(id), QStringLiteral("[DownloadScreen] delete error: "));
        else
            emit deleteDeclined(id);
    } else if (yes) {
        // Declining "all" only closes the question; deleteDeclined is sent for a single task
        // alone.
        fireAndForget(deleteAll(), QStringLiteral("[DownloadScreen] delete error: "));
    }
}

QCoro::Task<void> DownloadScreenModel::deleteTask(QString id)
{
    QPointer<DownloadScreenModel> self(this);
    _rows.hide(id); // the row goes at once; the engine's removal follows
    // The figures are read once the folder is gone, not while it is being deleted.
    co_await _engine.cancel(id);
    if (self)
        co_await self->loadStatsAsync();
}

QCoro::Task<void> DownloadScreenModel::deleteAll()
{
    QPointer<DownloadScreenModel> self(this);
    // No row is hidden beforehand here, unlike in deleteTask().
    co_await _engine.deleteAll();
    if (self)
        co_await self->loadStatsAsync();
}

// ---- offline play ----------------------------------------------------------

void DownloadScreenModel::playOffline(const QString &id)
{
    fireAndForget(playOfflineAsync(id), QStringLiteral("[DownloadScreen] offline play error: "));
}

QCoro::Task<void> DownloadScreenModel::playOfflineAsync(QString id)
{
    // Only a finished download can be played; an unknown id or another status ends quietly.
    const int row = _rows.indexOf(id);
    if (row < 0 || _rows.rows()[row].status != DownloadStatus::completed)
        co_return;
    // A copy, as a sync during the wait below may change the rows and leave a reference dangling.
    const DownloadTask task = _rows.rows()[row];
    QPointer<DownloadScreenModel> self(this);
    const std::optional<QString> path = co_await _engine.getLocalM3u8Path(id);
    if (!self)
        co_return;
    // A task can be marked completed and still have no local playlist, so the user gets a message
    // instead of a player.
    if (!path) {
        _showMessage(QStringLiteral("Không tìm thấy file video"));
        co_return;
    }
    Navigator::instance().pushRoute(
        offlinePlayerRoute({task.videoTitle + QStringLiteral(" - ") + task.episodeLabel(), *path, task.videoSlug}));
}

void DownloadScreenModel::_showMessage(const QString &text)
{
    _message = text;
    emit messageChanged();
    // Starting a running timer begins its interval anew, so a second message gets its full time.
    _messageTimer.start();
}

void DownloadScreenModel::hideMessage()
{
    // Also reached before the timeout, so the pending timer is stopped lest it cut a later message
    // short.
    _messageTimer.stop();
    if (_message.isEmpty())
        return;
    _message.clear();
    emit messageChanged();
}
