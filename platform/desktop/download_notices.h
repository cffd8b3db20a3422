#pragma once

#include "data/dto/download_task.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QSet>

#include <QCoro/QCoroTask>

#include <functional>

class DownloadService;

// Desktop notifications (org.freedesktop.Notifications) when a download ends
// while the program runs: "Đã tải xong" or "Tải thất bại" with the title and
// the episode. A click on one (its default action) opens the downloads screen.
// Nothing is sent while the downloads screen is on screen in the active
// window: its row already shows the end. A bus without a notification service
// costs one console line.
class DownloadNotices : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kCompleted = "Đã tải xong";
    static constexpr const char *kFailed = "Tải thất bại";
    static constexpr const char *kOpenAction = "Mở Tải xuống";

    struct Hooks
    {
        // The downloads screen is on screen and the window is active.
        std::function<bool()> alreadyShown;
        // Raises the window on the downloads screen.
        std::function<void()> openDownloads;
    };

    DownloadNotices(DownloadService &downloads, QDBusConnection bus, Hooks hooks, QObject *parent = nullptr);
    ~DownloadNotices() override;

    // Follows the engine once its saved list is loaded (what ended before is not announced).
    QCoro::Task<void> start();

    // The notification's text for a task: the title and the episode label.
    static QString bodyFor(const DownloadTask &task);

signals:
    // A notification was shown (its id), or refused by the bus.
    void sent(uint id);
    void failedToSend();

private slots:
    void _onActionInvoked(uint id, const QString &action);
    void _onClosed(uint id, uint reason);

private:
    void _onChange();
    void _notify(const DownloadTask &task, bool completed);

    DownloadService &_downloads;
    QDBusConnection _bus;
    Hooks _hooks;
    int _listener = -1;
    QHash<QString, DownloadStatus> _known;
    QSet<uint> _shown;
    bool _reportedMissing = false;
};
