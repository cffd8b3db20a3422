// The stored download list, watch history and watch-later list as their stores
// read them from the preferences. The first byte picks the list (a letter from
// 'a'); the rest is the stored text. A damaged list reads as empty and stays
// stored as it was; a readable one, saved back, reads back the same.

#include "fuzz_targets.h"

#include "core/clock.h"
#include "data/local/download_store.h"
#include "data/local/json_list.h"
#include "data/local/preferences.h"
#include "data/local/watch_store.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <array>
#include <memory>

namespace fuzz {

namespace {

struct Profile
{
    QTemporaryDir folder;
    ManualClock clock;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<DownloadStore> downloads;
    std::unique_ptr<WatchStore> watch;

    Profile()
    {
        require(folder.isValid(), "a temporary profile folder can be made");
        preferences = std::make_unique<Preferences>(folder.filePath(Preferences::fileName()));
        require(preferences->isPersistent(), "the profile's preferences open");
        downloads = std::make_unique<DownloadStore>(*preferences, clock);
        watch = std::make_unique<WatchStore>(*preferences, clock);
    }
};

Profile &profile()
{
    static Profile instance;
    return instance;
}

template <class T>
T settle(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

void settle(QCoro::Task<void> &&task)
{
    QCoro::waitFor(std::move(task));
}

// What the downloads and library screens show of each stored record.
void show(const QList<DownloadTask> &tasks)
{
    for (const DownloadTask &task : tasks) {
        (void)task.statusLabel();
        (void)task.sizeLabel();
        (void)task.episodeLabel();
    }
}

void show(const QList<WatchEntry> &entries)
{
    for (const WatchEntry &entry : entries) {
        const int percent = entry.watchedPercent();
        require(percent >= 0 && percent <= 100, "a watched share is 0 to 100 %");
        (void)entry.percentLabel();
        (void)entry.remainingLabel();
        (void)entry.watchedTimeLabel();
        (void)entry.episodeLabel();
        (void)entry.heroDisplayUrl();
    }
}

void show(const QList<WatchLaterEntry> &) {}

// Stores the text, reads the list, saves it back and reads it again.
template <class Read, class Save>
void roundTrip(const QString &key, const QByteArray &stored, Read read, Save save)
{
    Preferences &preferences = *profile().preferences;
    settle(preferences.setUtf8(key, stored));
    const auto first = read();
    show(first);
    require(preferences.getUtf8(key) == stored, "reading a list never changes what is stored");
    if (first.isEmpty())
        return;
    const QByteArray saved = encodeJsonList(first);
    save(first);
    require(preferences.getUtf8(key) == saved, "a saved list is stored as encoded");
    const auto second = read();
    require(encodeJsonList(second) == saved, "a list saved back reads back the same");
}

void downloads(const QByteArray &stored)
{
    Profile &p = profile();
    roundTrip(
        DownloadStore::tasksKey, stored, [&] { return settle(p.downloads->getTasks()); },
        [&](const QList<DownloadTask> &tasks) { settle(p.downloads->saveTasks(tasks)); });
}

void history(const QByteArray &stored)
{
    Profile &p = profile();
    settle(p.preferences->setUtf8(WatchStore::historyKey, stored));
    const QList<WatchEntry> shown = settle(p.watch->getHistoryForDisplay());
    const QList<WatchEntry> all = settle(p.watch->getHistory());
    require(shown.size() <= all.size(), "the history shows at most one entry per stored episode");
    roundTrip(
        WatchStore::historyKey, stored, [&] { return settle(p.watch->getHistory()); },
        [&](const QList<WatchEntry> &entries) {
            // The store writes a whole list in this encoding after each change.
            settle(p.preferences->setUtf8(WatchStore::historyKey, encodeJsonList(entries)));
        });
}

void watchLater(const QByteArray &stored)
{
    Profile &p = profile();
    roundTrip(
        WatchStore::watchLaterKey, stored, [&] { return settle(p.watch->getWatchLater()); },
        [&](const QList<WatchLaterEntry> &entries) {
            settle(p.preferences->setUtf8(WatchStore::watchLaterKey, encodeJsonList(entries)));
        });
    const QList<WatchLaterEntry> list = settle(p.watch->getWatchLater());
    if (!list.isEmpty())
        (void)settle(p.watch->isWatchLater(list.first().videoSlug()));
}

constexpr std::array kLists{&downloads, &history, &watchLater};



} // namespace

void stores(QByteArrayView input)
{
    if (input.isEmpty())
        return;
    const auto list = kLists[std::size_t(quint8(input[0] - 'a')) % kLists.size()];
    list(input.sliced(1).toByteArray());
}

} // namespace fuzz
