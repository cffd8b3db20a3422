#include "services/download_service.h"

#include "config/app_config.h"
#include "core/console.h"
#include "core/fire_and_forget.h"
#include "data/local/download_store.h"
#include "services/hls/download_error.h"
#include "services/hls/task_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>

namespace {

const QString kLocalPlaylist = QStringLiteral("local.m3u8");
const QString kMasterTag = QStringLiteral("#EXT-X-STREAM-INF");
// With separate renditions, "local.m3u8" is a master naming the video playlist and
// each rendition's "local.m3u8" in its folder: "audio" for the default audio, then
// "audio_1", ... and "subs_0", ...
const QString kVideoPlaylist = QStringLiteral("video.m3u8");
const QString kAudioFolder = QStringLiteral("audio");
const QString kSubtitleFolder = QStringLiteral("subs_%1");

QString renditionFolder(const QList<hls::Rendition> &renditions, qsizetype index)
{
    int before = 0; // renditions of the same kind before this one
    for (qsizetype i = 0; i < index; ++i)
        before += renditions[i].kind == renditions[index].kind ? 1 : 0;
    if (renditions[index].kind == hls::Rendition::Kind::Subtitles)
        return kSubtitleFolder.arg(before);
    return before == 0 ? kAudioFolder : kAudioFolder + QLatin1Char('_') + QString::number(before);
}

DownloadService::Platform &installedPlatform()
{
    static DownloadService::Platform platform;
    return platform;
}

qint64 fileLength(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() ? info.size() : 0;
}

// One media playlist of a download: its text, its files and the folder they go to.
struct MediaFiles
{
    QString text;
    QString folder;
    QList<hls::Resource> segments;
    hls::SpecialFiles specialFiles;
    QString segmentExtension = QStringLiteral("ts");
};

// A media playlist with nothing to download cannot make a playable copy.
MediaFiles readMediaPlaylist(const QString &url, const QString &text, const QString &folder)
{
    const QString base = hls::baseUrl(url);
    MediaFiles files{text, folder, hls::parseSegments(text, base), hls::parseSpecialFiles(text, base)};
    if (files.segments.isEmpty() && hls::hasParts(text))
        throw PlaylistError(QStringLiteral("only low-latency parts, no whole segments: %1").arg(url));
    if (files.segments.isEmpty())
        throw PlaylistError(QStringLiteral("no segments in the playlist: %1").arg(url));
    return files;
}

void writeText(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw DownloadFileError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

void writeLocalPlaylist(const MediaFiles &playlist, const QString &name)
{
    writeText(playlist.folder + QLatin1Char('/') + name,
              hls::createLocalM3u8(playlist.text, playlist.specialFiles, playlist.segmentExtension));
}

} // namespace

DownloadService *DownloadService::_instance = nullptr;

void DownloadService::setPlatform(Platform platform)
{
    installedPlatform() = std::move(platform);
}

DownloadService &DownloadService::instance()
{
    if (!_instance) {
        const Platform &platform = installedPlatform();
        Dependencies deps;
        deps.store = &DownloadStore::instance();
        // Without an installed platform: the profile's documents folder, no
        // connectivity reports (never offline), no drive figures.
        deps.documentsDir = platform.documentsDir.isEmpty()
                                ? QDir(AppConfig::profileDir()).filePath(QStringLiteral("documents"))
                                : platform.documentsDir;
        deps.connectivity = platform.connectivity ? platform.connectivity() : nullptr;
        deps.driveSpace = platform.driveSpace;
        _instance = new DownloadService(std::move(deps));
    }
    return *_instance;
}

DownloadService::DownloadService(Dependencies dependencies, QObject *parent)
    : QObject(parent), _deps(std::move(dependencies)), _http(std::make_unique<DownloadHttpClient>(_deps.timeouts))
{
    Q_ASSERT(_deps.store);
    if (!_deps.clock)
        _deps.clock = &Clock::system();
}

DownloadService::~DownloadService()
{
    // The stopped transfer's ending must neither record a pause nor start another task.
    _tasks.clear();
    _pausingTaskId.reset();
    if (_handle)
        _handle->cancel(QStringLiteral("shutdown"));
}

QString DownloadService::downloadsDir() const
{
    return _deps.documentsDir + QStringLiteral("/downloads");
}

// ---- loading and the queue -------------------------------------------------

QCoro::Task<void> DownloadService::ensureLoaded()
{
    if (_loaded)
        co_return;
    if (_loading) {
        co_await qCoro(this, &DownloadService::loadFinished);
        co_return;
    }
    co_await _load();
}

QCoro::Task<void> DownloadService::_load()
{
    _loading = true;
    QList<DownloadTask> stored;
    try {
        stored = co_await _deps.store->getTasks();
    } catch (const std::exception &error) {
        Console::line(QStringLiteral("[DownloadService] load error: ") + QString::fromUtf8(error.what()));
    }
    _tasks.clear();
    for (DownloadTask &task : stored) {
        // The program ended while this one transferred; it waits for the user.
        if (task.status == DownloadStatus::downloading)
            task.status = DownloadStatus::paused;
        _tasks.append(std::make_shared<DownloadTask>(std::move(task)));
    }
    _loaded = true;
    _loading = false;
    emit loadFinished();
    _processQueue();
}

void DownloadService::_processQueue()
{
    if (_busy)
        return;
    const auto next = std::find_if(_tasks.cbegin(), _tasks.cend(),
                                   [](const TaskPtr &task) { return task->status == DownloadStatus::queued; });
    if (next == _tasks.cend())
        return;
    _busy = true;
    fireAndForget(_downloadTask(*next), QStringLiteral("[DownloadService] download error: "));
}

QCoro::Task<void> DownloadService::enqueue(DownloadRequest request)
{
    co_await ensureLoaded();
    const QString id = DownloadTask::makeId(request.videoSlug, request.episodeSlug);
    if (_find(id))
        co_return;
    const qint64 now = _deps.clock->nowMs();
    auto task = std::make_shared<DownloadTask>(DownloadTask{
        .id = id,
        .videoSlug = request.videoSlug,
        .videoTitle = request.videoTitle,
        .thumb = request.thumb,
        .episodeSlug = request.episodeSlug,
        .episodeName = request.episodeName,
        .m3u8Url = request.m3u8Url,
        .serverName = request.serverName,
        .createdAt = now,
        .updatedAt = now,
    });
    _tasks.prepend(task);
    co_await _save();
    _notify();
    _processQueue();
}

std::optional<DownloadTask> DownloadService::getTask(const QString &videoSlug, const QString &episodeSlug) const
{
    if (!_loaded)
        return std::nullopt;
    if (const TaskPtr task = _find(DownloadTask::makeId(videoSlug, episodeSlug)))
        return *task;
    return std::nullopt;
}

QList<DownloadTask> DownloadService::tasks() const
{
    QList<DownloadTask> copy;
    copy.reserve(_tasks.size());
    for (const TaskPtr &task : _tasks)
        copy.append(*task);
    return copy;
}

// ---- one transfer ----------------------------------------------------------

QCoro::Task<void> DownloadService::_downloadTask(TaskPtr task)
{
    const bool resuming = !task->downloadPath.isEmpty() && task->downloadedSegments > 0;
    // Current before the first save, so a pause or cancel during it already stops the transfer.
    auto handle = std::make_shared<CancellationHandle>();
    _handle = handle;
    // Connectivity matters only to a transfer (paused when the network goes,
    // resumed when it returns): the platform's monitor, with its system
    // libraries and bus connection, is followed from the first one on.
    if (!_watchingConnectivity && _deps.connectivity) {
        _watchingConnectivity = true;
        connect(_deps.connectivity, &ConnectivitySource::changed, this, &DownloadService::_onConnectivity);
        _deps.connectivity->start();
    }

    enum class Outcome { Completed, Paused, HttpFailure, OtherFailure };
    Outcome outcome = Outcome::OtherFailure;
    QString errorText;
    try {
        task->status = DownloadStatus::downloading;
        _touch(*task);
        co_await _save();
        _notify();
        outcome = (co_await _transfer(task, resuming, handle)) == Ending::Completed ? Outcome::Completed
                                                                                     : Outcome::Paused;
    } catch (const DownloadHttpError &error) {
        outcome = handle->isCancelled() || error.isCancellation() ? Outcome::Paused : Outcome::HttpFailure;
        errorText = QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        outcome = handle->isCancelled() ? Outcome::Paused : Outcome::OtherFailure;
        errorText = QString::fromUtf8(error.what());
    }

    switch (outcome) {
    case Outcome::Completed:
        break;
    case Outcome::Paused:
        co_await _handlePaused(task);
        break;
    case Outcome::OtherFailure:
        Console::line(QStringLiteral("[DownloadService] download error: ") + errorText);
        [[fallthrough]];
    case Outcome::HttpFailure:
        co_await _fail(task);
        break;
    }

    _busy = false;
    if (_handle == handle)
        _handle.reset();
    _processQueue();
}

// What one transfer downloads: its media playlists (the video's, then those of the
// variant's separate renditions, in order) and, behind a master playlist, the
// variant chosen.
struct DownloadService::Source
{
    QString folder;
    QList<MediaFiles> playlists;
    hls::Variant variant;
    QList<hls::Rendition> renditions;
};

QCoro::Task<DownloadService::Ending> DownloadService::_transfer(TaskPtr task, bool resuming,
                                                                CancellationHandlePtr handle)
{
    if (!_prepareFolder(*task))
        resuming = false; // counted segments do not live in the new folder
    const std::optional<Source> source = co_await _resolve(task, handle);
    if (!source)
        co_return Ending::Paused;
    QList<SegmentFile> segments = _listSegments(*source);
    const qint64 first = co_await _startCounting(task, segments.size(), resuming);
    if ((co_await _fetchExtras(*source, resuming, handle)) == Ending::Paused)
        co_return Ending::Paused;
    if ((co_await _fetchSegments(task, std::move(segments), first, resuming, handle)) == Ending::Paused)
        co_return Ending::Paused;
    _writePlaylists(*source);
    task->status = DownloadStatus::completed;
    task->progress = 1.0;
    _touch(*task);
    co_await _save();
    _notify();
    co_return Ending::Completed;
}

bool DownloadService::_prepareFolder(DownloadTask &task) const
{
    // Always a child of the downloads folder, whatever the stored list says.
    bool kept = true;
    if (task.downloadPath.isEmpty() || !TaskFolder::isTaskFolder(downloadsDir(), task.downloadPath)) {
        kept = task.downloadPath.isEmpty();
        task.downloadPath = TaskFolder::pathFor(downloadsDir(), task.id);
    }
    if (!QDir().mkpath(task.downloadPath))
        throw DownloadFileError(QStringLiteral("cannot create folder %1").arg(task.downloadPath));
    return kept;
}

QCoro::Task<std::optional<DownloadService::Source>> DownloadService::_resolve(TaskPtr task,
                                                                              CancellationHandlePtr handle)
{
    Source source;
    source.folder = task->downloadPath;
    QString text = co_await _fetchText(task->m3u8Url, handle);
    if (handle->isCancelled())
        co_return std::nullopt;
    QString playlistUrl = task->m3u8Url;
    QStringList renditionTexts;
    if (text.contains(kMasterTag)) {
        source.variant = hls::chooseVariant(text, task->m3u8Url);
        source.renditions = hls::variantRenditions(text, task->m3u8Url, source.variant);
        playlistUrl = source.variant.url;
        text = co_await _fetchText(playlistUrl, handle);
        // Still a master (no usable variant line, or a variant that is itself a master):
        // it has no segments, and its local playlist would point at files that never exist.
        if (!handle->isCancelled() && text.contains(kMasterTag))
            throw PlaylistError(QStringLiteral("no media playlist behind the master playlist: %1").arg(task->m3u8Url));
        // Separate renditions are part of the episode: without its audio the copy is
        // silent, without the others it lacks the choices the stream offers.
        for (const hls::Rendition &rendition : std::as_const(source.renditions)) {
            if (handle->isCancelled())
                break;
            renditionTexts.append(co_await _fetchText(rendition.url, handle));
            if (!handle->isCancelled() && renditionTexts.last().contains(kMasterTag))
                throw PlaylistError(QStringLiteral("the %1 rendition is not a media playlist: %2")
                                        .arg(rendition.kind == hls::Rendition::Kind::Audio ? QStringLiteral("audio")
                                                                                           : QStringLiteral("subtitle"),
                                             rendition.url));
        }
    }
    if (handle->isCancelled())
        co_return std::nullopt;

    source.playlists.append(readMediaPlaylist(playlistUrl, text, source.folder));
    for (qsizetype i = 0; i < source.renditions.size(); ++i) {
        MediaFiles files = readMediaPlaylist(source.renditions[i].url, renditionTexts[i],
                                             source.folder + QLatin1Char('/') + renditionFolder(source.renditions, i));
        if (source.renditions[i].kind == hls::Rendition::Kind::Subtitles)
            files.segmentExtension = QStringLiteral("vtt");
        source.playlists.append(std::move(files));
    }
    co_return source;
}

QList<DownloadService::SegmentFile> DownloadService::_listSegments(const Source &source) const
{
    QList<SegmentFile> segments;
    for (const MediaFiles &playlist : source.playlists) {
        if (!QDir().mkpath(playlist.folder))
            throw DownloadFileError(QStringLiteral("cannot create folder %1").arg(playlist.folder));
        for (qsizetype i = 0; i < playlist.segments.size(); ++i)
            segments.append({playlist.folder + QStringLiteral("/seg_%1.%2").arg(i).arg(playlist.segmentExtension),
                             playlist.segments[i]});
    }
    return segments;
}

QCoro::Task<qint64> DownloadService::_startCounting(TaskPtr task, qint64 count, bool resuming)
{
    task->totalSegments = count;
    qint64 first = 0;
    if (resuming) {
        first = std::clamp<qint64>(task->downloadedSegments, 0, count);
    } else {
        task->downloadedSegments = 0;
        task->totalBytes = 0;
    }
    co_await _save();
    _notify();
    co_return first;
}

QCoro::Task<DownloadService::Ending> DownloadService::_fetchExtras(const Source &source, bool resuming,
                                                                   CancellationHandlePtr handle)
{
    for (const MediaFiles &playlist : source.playlists) {
        for (const hls::SpecialFile &file : playlist.specialFiles) {
            if (handle->isCancelled())
                co_return Ending::Paused;
            const QString path = playlist.folder + QLatin1Char('/') + file.name;
            if (resuming && fileLength(path) > 0)
                continue;
            co_await _downloadFile(file.source.url, path, handle, file.source.range);
        }
    }
    co_return Ending::Completed;
}

void DownloadService::_writePlaylists(const Source &source) const
{
    if (source.renditions.isEmpty()) {
        writeLocalPlaylist(source.playlists[0], kLocalPlaylist);
        return;
    }
    QList<hls::LocalRendition> local;
    for (qsizetype i = 0; i < source.renditions.size(); ++i) {
        writeLocalPlaylist(source.playlists[i + 1], kLocalPlaylist);
        local.append({source.renditions[i], renditionFolder(source.renditions, i) + QLatin1Char('/') + kLocalPlaylist});
    }
    writeLocalPlaylist(source.playlists[0], kVideoPlaylist);
    writeText(source.folder + QLatin1Char('/') + kLocalPlaylist,
              hls::createLocalMaster(source.variant, local, kVideoPlaylist));
}

// Up to segmentsInFlight segments are fetched at once, each into its own file, and
// committed strictly in order (counters, progress, the save after every fifth, the
// notification): one done early waits, uncounted, for all before it, and its place
// goes at once to the next segment, so one slow answer does not hold the others back
// (at most a few windows of finished files wait for their turn). A failed segment
// ends the transfer only when its turn comes, so the counters stop where they would
// one by one; no further segment starts once one has failed. On a pause or a failure
// what is in flight is stopped and waited for, and the files of uncommitted segments
// are removed: a resume fetches from the first uncommitted one.
QCoro::Task<DownloadService::Ending> DownloadService::_fetchSegments(TaskPtr task, QList<SegmentFile> segments,
                                                                     qint64 first, bool resuming,
                                                                     CancellationHandlePtr handle)
{
    const qint64 count = segments.size();
    const qint64 window = std::max(1, _deps.segmentsInFlight);
    const qint64 lookahead = window * 4;
    // Stops the fetches in flight: with the transfer, or when the segment in turn has failed.
    const auto inFlight = std::make_shared<CancellationHandle>();
    connect(handle.get(), &CancellationHandle::cancelled, inFlight.get(),
            [stop = inFlight.get(), cause = handle.get()] { stop->cancel(cause->reason()); });
    if (handle->isCancelled())
        inFlight->cancel(handle->reason());

    std::deque<QCoro::Task<qint64>> fetches; // segments next … started - 1, in order
    qint64 next = first;                     // the segment whose turn it is
    qint64 started = first;
    qint64 running = 0;
    bool stopped = false; // a fetch has failed, or the transfer is ending: start nothing more
    bool filling = false;
    // Every fetch ends before this frame does (each is awaited below), so they may refer to it.
    std::function<void()> fill = [&] {
        if (filling)
            return; // a fetch that ended at once, inside the loop below: the loop goes on
        filling = true;
        while (!stopped && running < window && started < count && started - next < lookahead) {
            ++running;
            fetches.push_back(_fetchSegment(segments[started++], resuming, inFlight, [&](bool ok) {
                --running;
                stopped = stopped || !ok;
                fill();
            }));
        }
        filling = false;
    };

    Ending ending = Ending::Completed;
    std::exception_ptr error;
    try {
        while (next < count) {
            if (handle->isCancelled()) {
                ending = Ending::Paused;
                break;
            }
            fill();
            const qint64 size = co_await fetches.front();
            fetches.pop_front();
            const qint64 i = next++;
            task->totalBytes += size;
            task->downloadedSegments = i + 1;
            task->progress = double(i + 1) / double(count);
            _touch(*task);
            if (i % 5 == 0 || i == count - 1)
                co_await _save();
            _notify();
        }
    } catch (...) {
        error = std::current_exception();
    }

    stopped = true;
    if (!fetches.empty()) {
        inFlight->cancel(handle->isCancelled() ? handle->reason() : QStringLiteral("segment_failed"));
        for (QCoro::Task<qint64> &fetch : fetches) {
            try {
                co_await fetch;
            } catch (...) {
                // stopped on purpose; the error that ends the transfer is the one in turn
            }
        }
        for (qint64 i = next; i < started; ++i)
            QFile::remove(segments[i].first);
    }
    if (error)
        std::rethrow_exception(error);
    co_return ending;
}

QCoro::Task<qint64> DownloadService::_fetchSegment(SegmentFile segment, bool reuse, CancellationHandlePtr handle,
                                                   std::function<void(bool ok)> finished)
{
    const auto &[path, source] = segment;
    // A resumed transfer counts a whole file left by the run before (a ".part" is never one).
    if (reuse) {
        if (const qint64 size = fileLength(path); size > 0) {
            finished(true);
            co_return size;
        }
    }
    qint64 size = 0;
    try {
        size = co_await _downloadFile(source.url, path, handle, source.range);
    } catch (...) {
        finished(false);
        throw;
    }
    finished(true);
    co_return size;
}

QCoro::Task<QString> DownloadService::_fetchText(QString url, CancellationHandlePtr handle)
{
    QString text = co_await _http->getText(url, handle);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // An error page or a cut body would otherwise "complete" with no segments.
    if (!hls::isPlaylistText(text))
        throw PlaylistError(QStringLiteral("not an HLS playlist: %1").arg(url));
    co_return text;
}

QCoro::Task<qint64> DownloadService::_downloadFile(QString url, QString path, CancellationHandlePtr handle,
                                                   std::optional<ByteRange> range)
{
    for (int attempt = 0;; ++attempt) {
        if (handle && handle->isCancelled())
            throw DownloadHttpError(DownloadHttpError::Kind::Cancelled, QStringLiteral("GET %1: cancelled").arg(url));
        try {
            co_await _http->downloadToFile(url, path, handle, {}, range);
            co_return fileLength(path);
        } catch (const DownloadHttpError &error) {
            if ((handle && handle->isCancelled()) || error.isCancellation() || attempt == kAttempts - 1)
                throw;
        } catch (const std::exception &) {
            if ((handle && handle->isCancelled()) || attempt == kAttempts - 1)
                throw;
        }
        co_await _retryWait(attempt, handle);
    }
}

QCoro::Task<void> DownloadService::_retryWait(int attempt, CancellationHandlePtr handle)
{
    using namespace std::chrono;
    const auto wait = duration_cast<milliseconds>(seconds((attempt + 1) * 2) * _deps.retryWaitScale);
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer); // a minimum wait: coarse timers may fire early
    // A pause or cancel ends the wait at once; the next attempt then stops.
    QMetaObject::Connection wake;
    if (handle)
        wake = connect(handle.get(), &CancellationHandle::cancelled, &timer, [&timer] { timer.start(0); });
    timer.start(std::max<milliseconds>(wait, milliseconds(0)));
    co_await timer; // QCoro's timer awaiter: a signal awaiter on timeout() trips UBSan on its private tag
    disconnect(wake);
}

QCoro::Task<void> DownloadService::_handlePaused(TaskPtr task)
{
    // Stopped by cancel or deleteAll: the task is gone, nothing to record.
    if (_pausingTaskId != task->id)
        co_return;
    _pausingTaskId.reset();
    task->status = DownloadStatus::paused;
    _touch(*task);
    co_await _saveQuietly();
    _notify();
}

QCoro::Task<void> DownloadService::_fail(TaskPtr task)
{
    task->status = DownloadStatus::failed;
    _touch(*task);
    co_await _saveQuietly();
    _notify();
}

// ---- user operations -------------------------------------------------------

QCoro::Task<void> DownloadService::pause(QString id)
{
    co_await ensureLoaded();
    const TaskPtr task = _find(id);
    if (!task)
        co_return;
    if (task->status == DownloadStatus::downloading) {
        _pausingTaskId = id;
        if (_handle)
            _handle->cancel(QStringLiteral("user_pause"));
    } else if (task->status == DownloadStatus::queued) {
        task->status = DownloadStatus::paused;
        _touch(*task);
        co_await _save();
        _notify();
    }
}

QCoro::Task<void> DownloadService::resume(QString id)
{
    co_await _requeue(std::move(id), DownloadStatus::paused);
}

QCoro::Task<void> DownloadService::retry(QString id)
{
    co_await _requeue(std::move(id), DownloadStatus::failed);
}

QCoro::Task<void> DownloadService::_requeue(QString id, DownloadStatus from)
{
    co_await ensureLoaded();
    const TaskPtr task = _find(id);
    if (!task || task->status != from)
        co_return;
    task->status = DownloadStatus::queued;
    _touch(*task);
    co_await _save();
    _notify();
    _processQueue();
}

QCoro::Task<void> DownloadService::cancel(QString id)
{
    co_await ensureLoaded();
    const TaskPtr task = _find(id);
    if (!task)
        co_return;
    // Out of the list before the transfer sees the cancellation, so the queue
    // cannot pick it again and its ending records nothing.
    _tasks.removeOne(task);
    if (task->status == DownloadStatus::downloading && _handle)
        _handle->cancel(QStringLiteral("user_cancel"));
    _deleteDir(task->downloadPath);
    co_await _save();
    _notify();
}

QCoro::Task<void> DownloadService::deleteAll()
{
    co_await ensureLoaded();
    // Emptied first: the stopped transfer's ending must not start another task.
    const QList<TaskPtr> removed = std::exchange(_tasks, {});
    if (_handle)
        _handle->cancel(QStringLiteral("delete_all"));
    for (const TaskPtr &task : removed)
        _deleteDir(task->downloadPath);
    co_await _save();
    _notify();
}

void DownloadService::_deleteDir(const QString &path) const
{
    TaskFolder::removeConfined(downloadsDir(), path);
}

QCoro::Task<std::optional<QString>> DownloadService::getLocalM3u8Path(QString id)
{
    co_await ensureLoaded();
    const TaskPtr task = _find(id);
    if (!task || task->status != DownloadStatus::completed || !TaskFolder::isTaskFolder(downloadsDir(), task->downloadPath))
        co_return std::nullopt;
    const QString path = task->downloadPath + QLatin1Char('/') + kLocalPlaylist;
    if (!QFileInfo(path).isFile())
        co_return std::nullopt;
    co_return path;
}

QCoro::Task<StorageStats> DownloadService::getStorageStats()
{
    co_await ensureLoaded();
    qint64 downloadBytes = 0;
    if (QFileInfo(downloadsDir()).isDir()) {
        QDirIterator files(downloadsDir(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            files.next();
            downloadBytes += files.fileInfo().size();
        }
    }
    DriveSpace drive;
    if (_deps.driveSpace)
        drive = co_await _deps.driveSpace(_deps.documentsDir);
    co_return StorageStats(downloadBytes, drive.totalBytes, drive.freeBytes);
}

// ---- connectivity ----------------------------------------------------------

void DownloadService::_onConnectivity(const QStringList &kinds)
{
    const bool online = std::any_of(kinds.cbegin(), kinds.cend(),
                                    [](const QString &kind) { return kind != QLatin1String("none"); });
    if (online) {
        if (_networkPausedTaskId) {
            const QString id = *std::exchange(_networkPausedTaskId, std::nullopt);
            fireAndForget(resume(id), QStringLiteral("[DownloadService] resume error: "));
        }
        return;
    }
    // Only the transfer in progress is paused; queued tasks try and fail while offline.
    for (const TaskPtr &task : _tasks) {
        if (task->status == DownloadStatus::downloading) {
            _networkPausedTaskId = task->id;
            fireAndForget(pause(task->id), QStringLiteral("[DownloadService] pause error: "));
            return;
        }
    }
}

// ---- listeners and saving --------------------------------------------------

int DownloadService::addListener(std::function<void()> callback)
{
    const int token = _nextListenerToken++;
    _listeners.append({token, std::move(callback)});
    return token;
}

void DownloadService::removeListener(int token)
{
    for (qsizetype i = 0; i < _listeners.size(); ++i) {
        if (_listeners[i].first == token) {
            _listeners.removeAt(i);
            return;
        }
    }
}

void DownloadService::_notify()
{
    // A snapshot: a callback may add or remove listeners.
    const auto listeners = _listeners;
    for (const auto &listener : listeners)
        listener.second();
}

QCoro::Task<void> DownloadService::_save()
{
    co_await _deps.store->saveTasks(tasks());
}

QCoro::Task<void> DownloadService::_saveQuietly()
{
    try {
        co_await _save();
    } catch (const std::exception &error) {
        Console::line(QStringLiteral("[DownloadService] save error: ") + QString::fromUtf8(error.what()));
    }
}

void DownloadService::_touch(DownloadTask &task) const
{
    task.updatedAt = _deps.clock->nowMs();
}

DownloadService::TaskPtr DownloadService::_find(const QString &id) const
{
    for (const TaskPtr &task : _tasks)
        if (task->id == id)
            return task;
    return nullptr;
}
