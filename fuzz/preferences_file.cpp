// The preferences database file as found on disk at start: any bytes. The file
// is opened (and its stored lists read), or it is damaged and moved aside with
// every byte kept while the program starts with empty preferences, or it cannot
// be used and stays where it is.

#include "fuzz_targets.h"

#include "core/clock.h"
#include "core/console.h"
#include "data/local/download_store.h"
#include "data/local/preferences.h"
#include "data/local/watch_store.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace fuzz {

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void preferences_file(QByteArrayView input)
{
    static const Console::Sink quiet = Console::setSink([](const QString &) {});
    QTemporaryDir folder;
    require(folder.isValid(), "a temporary profile folder can be made");
    const QString path = folder.filePath(Preferences::fileName());
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly) && file.write(input.data(), input.size()) == input.size(),
                "the stored file can be written");
    }

    const ManualClock clock;
    Preferences preferences(path);
    const QStringList aside = QDir(folder.path()).entryList({Preferences::fileName() + QStringLiteral(".damaged-*")},
                                                           QDir::Files);
    if (aside.isEmpty()) {
        // Opened as it is: its lists read (or read as empty) like any stored list.
        // One that opens but cannot be used (a foreign table) stays in place with its pages
        // untouched; only SQLite's header may have taken the journal mode.
        if (!preferences.isPersistent())
            require(contents(path).mid(100) == input.toByteArray().mid(100),
                    "a file that cannot be used is left in place");
        DownloadStore downloads(preferences, clock);
        WatchStore watch(preferences, clock);
        (void)QCoro::waitFor(downloads.getTasks());
        (void)QCoro::waitFor(watch.getHistoryForDisplay());
        (void)QCoro::waitFor(watch.getWatchLater());
        return;
    }
    require(aside.size() == 1, "a damaged file is moved aside once");
    require(contents(folder.filePath(aside.first())) == input.toByteArray(), "a damaged file is kept byte for byte");
    require(preferences.isPersistent(), "after moving a damaged file aside the preferences start afresh");
}

} // namespace fuzz
