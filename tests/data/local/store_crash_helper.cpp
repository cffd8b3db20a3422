// Child process of the crash test: saves progress and download lists in a
// tight loop, printing "W <n>" / "D <n>" once each save has completed, until
// it is killed.
//
// store_crash_helper DATABASE FIRST
//   history save n: episode "<n>" of title "video", positionMs n
//   download save n: 20 + n % 30 tasks, each with downloadedSegments n

#include "data/local/download_store.h"
#include "data/local/preferences.h"
#include "data/local/watch_store.h"
#include "store_test_support.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <unistd.h>

namespace {

void report(char kind, qint64 n)
{
    const QByteArray line = kind + (' ' + QByteArray::number(n)) + '\n';
    // One unbuffered write: a line is either out or not when the kill lands.
    if (::write(STDOUT_FILENO, line.constData(), size_t(line.size())) != line.size())
        std::exit(2);
}

QList<DownloadTask> taskList(qint64 n)
{
    QList<DownloadTask> tasks;
    for (qint64 i = 0; i < 20 + n % 30; ++i) {
        const QString video = QStringLiteral("phim-%1").arg(i);
        tasks.push_back(DownloadTask{.id = DownloadTask::makeId(video, "tap-1"),
                                     .videoSlug = video,
                                     .videoTitle = QStringLiteral("Phim %1").arg(i),
                                     .thumb = "/t.jpg",
                                     .episodeSlug = "tap-1",
                                     .episodeName = "1",
                                     .m3u8Url = "http://127.0.0.1:1/i.m3u8",
                                     .serverName = "S",
                                     .status = DownloadStatus::downloading,
                                     .progress = double(n % 1000) / 1000,
                                     .totalSegments = 1000,
                                     .downloadedSegments = n,
                                     .downloadPath = "/tmp/d/" + video,
                                     .totalBytes = n * 1024});
    }
    return tasks;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    Preferences prefs(QString::fromLocal8Bit(argv[1]));
    WatchStore watch(prefs);
    DownloadStore downloads(prefs);
    for (qint64 n = QByteArray(argv[2]).toLongLong();; ++n) {
        awaitTask(watch.saveProgress(WatchEntry({.videoId = n,
                                                      .videoSlug = "video",
                                                      .title = "Phim",
                                                      .thumb = "http://127.0.0.1:1/p.jpg",
                                                      .episodeSlug = QString::number(n),
                                                      .episodeName = QString::number(n),
                                                      .positionMs = n,
                                                      .durationMs = 3'600'000,
                                                      .updatedAt = n})));
        report('W', n);
        awaitTask(downloads.saveTasks(taskList(n)));
        report('D', n);
    }
}
