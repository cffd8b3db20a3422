// A download engine in a process of its own, for tests that kill it mid-transfer or
// run it with a file-size limit (a full disk).
//
//   download_child PROFILE URL [FILE_SIZE_LIMIT_BYTES]
//
// Prints "segments N" after every change of the task, every console line, and
// "done <status index>" when the task has ended; then exits with 0.

#include "core/console.h"
#include "data/local/download_store.h"
#include "data/local/preferences.h"
#include "services/download_service.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString profile = args[1];
    const QString url = args[2];

    Console::setSink([](const QString &line) {
        std::fputs((line + "\n").toUtf8().constData(), stdout);
        std::fflush(stdout);
    });

    Preferences preferences(profile + "/prefs.sqlite");
    DownloadStore store(preferences);
    DownloadService::Dependencies deps;
    deps.store = &store;
    deps.documentsDir = profile + "/documents";
    deps.retryWaitScale = 0.01;
    DownloadService service(std::move(deps));

    if (args.size() > 3) {
        // Writing past the limit fails with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = args[3].toULongLong();
        const rlimit rl{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &rl) != 0)
            return 3;
    }

    const QString id = DownloadTask::makeId("child", "1");
    service.addListener([&] {
        for (const DownloadTask &task : service.tasks()) {
            if (task.id != id)
                continue;
            Console::line(QStringLiteral("segments %1").arg(task.downloadedSegments));
            if (task.status == DownloadStatus::completed || task.status == DownloadStatus::failed) {
                Console::line(QStringLiteral("done %1").arg(int(task.status)));
                QTimer::singleShot(0, &app, [&app] { app.exit(0); });
            }
        }
    });
    service.enqueue(DownloadRequest{.videoSlug = "child", .videoTitle = "Child", .thumb = "", .episodeSlug = "1",
                                    .episodeName = "1", .m3u8Url = url, .serverName = "s"});
    return app.exec();
}
