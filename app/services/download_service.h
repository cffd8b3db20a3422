#pragma once

#include "core/clock.h"
#include "data/dto/download_task.h"
#include "data/dto/storage_stats.h"
#include "services/hls/cancellation_handle.h"
#include "services/hls/connectivity_source.h"
#include "services/hls/download_http_client.h"
#include "services/hls/drive_space.h"
#include "services/hls/playlist.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class DownloadStore;

// What a caller hands over to download one episode.
struct DownloadRequest
{
    QString videoSlug;
    QString videoTitle;
    QString thumb; // the title's thumb, or its poster when the thumb is empty
    QString episodeSlug;
    QString episodeName;
    QString m3u8Url;
    QString serverName;
};

// The HLS download engine: one task list, one task at a time (several of its segments
// in flight, counted strictly in order), files under
// <documents>/downloads/<task folder>, a local playlist "local.m3u8" written last.
// A separate audio rendition goes to the subfolder "audio", with a local playlist of
// its own; "local.m3u8" is then a master naming it and the video's "video.m3u8".
// Everything runs on the thread that owns the engine; listeners are called
// synchronously after every change. The process-wide engine is never destroyed;
// an engine built for a test is destroyed once it is idle (isBusy() false).
class DownloadService : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        DownloadStore *store = nullptr;
        QString documentsDir;                    // downloads go to documentsDir + "/downloads"
        ConnectivitySource *connectivity = nullptr; // none: never reports offline
        DriveSpaceQuery driveSpace;              // none: drive figures are 0
        double retryWaitScale = 1.0;             // tests shorten the 2…10 s retry waits
        DownloadTimeouts timeouts;               // 30 s connect, 60 s receive
        int segmentsInFlight = 4;                // segments of the task fetched at once (1: one by one)
        const Clock *clock = &Clock::system();
    };

    // How the process-wide engine reaches the platform; installed by the platform
    // layer before the first use of instance().
    struct Platform
    {
        QString documentsDir;
        std::function<ConnectivitySource *()> connectivity;
        DriveSpaceQuery driveSpace;
    };
    static void setPlatform(Platform platform);

    static DownloadService &instance();

    explicit DownloadService(Dependencies dependencies, QObject *parent = nullptr);
    ~DownloadService() override;

    // Loads the saved list once; a transfer cut by the end of the program is paused.
    QCoro::Task<void> ensureLoaded();

    QCoro::Task<void> enqueue(DownloadRequest request);
    std::optional<DownloadTask> getTask(const QString &videoSlug, const QString &episodeSlug) const;
    QList<DownloadTask> tasks() const; // a copy, in list order (newest first)

    QCoro::Task<void> pause(QString id);
    QCoro::Task<void> resume(QString id);
    QCoro::Task<void> retry(QString id);
    QCoro::Task<void> cancel(QString id);
    QCoro::Task<void> deleteAll();

    // The local playlist of a completed task whose file still exists.
    QCoro::Task<std::optional<QString>> getLocalM3u8Path(QString id);
    QCoro::Task<StorageStats> getStorageStats();

    // Callbacks run in registration order after every change. Returns a token for removeListener.
    int addListener(std::function<void()> callback);
    void removeListener(int token);

    bool isLoaded() const { return _loaded; }
    bool isBusy() const { return _busy; } // a task is transferring
    QString downloadsDir() const;

    // Retry waits of _downloadFile, before scaling: attempt n waits (n + 1) × 2 s.
    static constexpr int kAttempts = 6;

signals:
    void loadFinished(); // the one load has ended (waiters of ensureLoaded resume)

private:
    using TaskPtr = std::shared_ptr<DownloadTask>;

    QCoro::Task<void> _load();
    void _processQueue();
    QCoro::Task<void> _downloadTask(TaskPtr task);
    enum class Ending { Completed, Paused };
    // One task's transfer, in the steps below: the folder, the playlists (resolve),
    // the segment list, the extra files (keys, initialisation sections), the
    // segments, and the local playlists written last.
    QCoro::Task<Ending> _transfer(TaskPtr task, bool resuming, CancellationHandlePtr handle);
    struct Source;
    using SegmentFile = std::pair<QString, hls::Resource>; // local path → what it holds
    // Makes the task's folder; false when the task had to move to a new one.
    bool _prepareFolder(DownloadTask &task) const;
    // Fetches the playlist (and behind a master the variant's and the audio's); none when cancelled.
    QCoro::Task<std::optional<Source>> _resolve(TaskPtr task, CancellationHandlePtr handle);
    QList<SegmentFile> _listSegments(const Source &source) const;
    // Sets the task's counters for `count` segments; returns the first one to fetch.
    QCoro::Task<qint64> _startCounting(TaskPtr task, qint64 count, bool resuming);
    QCoro::Task<Ending> _fetchExtras(const Source &source, bool resuming, CancellationHandlePtr handle);
    void _writePlaylists(const Source &source) const;
    QCoro::Task<Ending> _fetchSegments(TaskPtr task, QList<SegmentFile> segments, qint64 first, bool resuming,
                                       CancellationHandlePtr handle);
    QCoro::Task<qint64> _fetchSegment(SegmentFile segment, bool reuse, CancellationHandlePtr handle,
                                      std::function<void(bool ok)> finished);
    QCoro::Task<QString> _fetchText(QString url, CancellationHandlePtr handle);
    QCoro::Task<qint64> _downloadFile(QString url, QString path, CancellationHandlePtr handle,
                                      std::optional<ByteRange> range = {});
    QCoro::Task<void> _retryWait(int attempt, CancellationHandlePtr handle);
    QCoro::Task<void> _handlePaused(TaskPtr task);
    QCoro::Task<void> _fail(TaskPtr task);
    QCoro::Task<void> _requeue(QString id, DownloadStatus from);
    void _deleteDir(const QString &path) const;
    void _onConnectivity(const QStringList &kinds);

    QCoro::Task<void> _save();
    QCoro::Task<void> _saveQuietly(); // for endings, where a failed save must not stop the queue
    void _notify();
    void _touch(DownloadTask &task) const;
    TaskPtr _find(const QString &id) const;

    Dependencies _deps;
    std::unique_ptr<DownloadHttpClient> _http;
    QList<std::pair<int, std::function<void()>>> _listeners;
    int _nextListenerToken = 0;
    CancellationHandlePtr _handle;
    bool _busy = false;
    QList<TaskPtr> _tasks;
    bool _loaded = false;
    bool _loading = false;
    std::optional<QString> _pausingTaskId;
    std::optional<QString> _networkPausedTaskId;
    bool _watchingConnectivity = false;

    static DownloadService *_instance; // never released: lives until the process ends
};
