/*
 * Reads and rewrites two JSON lists held in the preferences, one of watched episodes and one of
 * saved titles. A change to a list decodes it, edits it in memory and writes the whole list back;
 * a clear drops the key instead. Queries use the same two read helpers and write nothing. New
 * items go in front, so the size cap cuts from the back, where the earliest saves are.
 */
#include "data/local/watch_store.h"

#include "data/dto/media_url.h"
#include "data/local/json_list.h"
#include "data/local/preferences.h"

#include <QHash>

#include <algorithm>

const QString WatchStore::historyKey = QStringLiteral("watch_history");
const QString WatchStore::watchLaterKey = QStringLiteral("watch_later");

WatchStore *WatchStore::_instance = nullptr;

WatchStore &WatchStore::instance()
{
    if (!_instance)
        _instance = new WatchStore(Preferences::instance());
    return *_instance;
}

WatchStore::WatchStore(Preferences &preferences, const Clock &clock) : _preferences(preferences), _clock(clock)
{
}

QList<WatchEntry> WatchStore::_readHistory() const
{
    return decodeJsonList<WatchEntry>(_preferences.getUtf8(historyKey),
                                      [this](const JsonValue &json) { return WatchEntry::fromJson(json, _clock); });
}

QList<WatchLaterEntry> WatchStore::_readWatchLater() const
{
    // An entry stored without "addedAt" takes the time of this read from the store's clock, not
    // the time it was saved.
    return decodeJsonList<WatchLaterEntry>(_preferences.getUtf8(watchLaterKey), [this](const JsonValue &json) {
        return WatchLaterEntry::fromJson(json, _clock);
    });
}

QCoro::Task<QList<WatchEntry>> WatchStore::getHistory()
{
    co_return _readHistory();
}

QCoro::Task<QList<WatchEntry>> WatchStore::getHistoryForDisplay()
{
    const QList<WatchEntry> history = _readHistory();
    // One entry per title: a later entry replaces the kept one only when strictly newer.
    QList<WatchEntry> kept;
    // Position in `kept` of each title seen so far. Replacing an entry in its slot keeps these
    // positions valid for the other titles.
    QHash<QString, qsizetype> indexBySlug;
    for (const WatchEntry &entry : history) {
        const auto it = indexBySlug.constFind(entry.videoSlug());
        if (it == indexBySlug.constEnd()) {
            indexBySlug.insert(entry.videoSlug(), kept.size());
            kept.push_back(entry);
        } else if (entry.updatedAt() > kept[*it].updatedAt()) {
            kept[*it] = entry;
        }
    }
    // Needed because a replacement stays in the slot of the entry it replaced: A at 5, B at 7, A
    // at 9 leaves A(9), B(7) in place, but B first with A second would be out of order. Equal
    // times keep their stored order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const WatchEntry &a, const WatchEntry &b) { return a.updatedAt() > b.updatedAt(); });
    co_return kept;
}

QCoro::Task<void> WatchStore::saveProgress(WatchEntry entry)
{
    const WatchEntry stored = entry.copyWith(resolveMediaUrl(entry.thumb()), resolveMediaUrl(entry.landscapeThumb()));
    QList<WatchEntry> history = _readHistory();
    // Both slugs must match, so other episodes of the title keep their entries. Removing before
    // the prepend keeps an episode from being listed twice.
    history.removeIf([&](const WatchEntry &old) {
        return old.videoSlug() == stored.videoSlug() && old.episodeSlug() == stored.episodeSlug();
    });
    history.prepend(stored);
    // A new episode on a full list makes 101 entries and the last is dropped; a repeated one was
    // removed above, so the size stays 100.
    if (history.size() > maxEntries)
        history.resize(maxEntries);
    // No suspension may come between the read above and this write, or another operation could
    // change the list in the gap and have its change overwritten.
    co_await _preferences.setUtf8(historyKey, encodeJsonList(history));
}

QCoro::Task<void> WatchStore::removeHistory(QString videoSlug)
{
    QList<WatchEntry> history = _readHistory();
    history.removeIf([&](const WatchEntry &old) { return old.videoSlug() == videoSlug; });
    co_await _preferences.setUtf8(historyKey, encodeJsonList(history));
}

QCoro::Task<void> WatchStore::clearHistory()
{
    co_await _preferences.remove(historyKey);
}

QCoro::Task<QList<WatchLaterEntry>> WatchStore::getWatchLater()
{
    co_return _readWatchLater();
}

QCoro::Task<bool> WatchStore::isWatchLater(QString videoSlug)
{
    const QList<WatchLaterEntry> list = _readWatchLater();
    co_return std::any_of(list.cbegin(), list.cend(),
                          [&](const WatchLaterEntry &entry) { return entry.videoSlug() == videoSlug; });
}

QCoro::Task<void> WatchStore::addWatchLater(WatchLaterEntry entry)
{
    QList<WatchLaterEntry> list = _readWatchLater();
    const bool listed = std::any_of(list.cbegin(), list.cend(), [&](const WatchLaterEntry &old) {
        return old.videoSlug() == entry.videoSlug();
    });
    // A listed title keeps its place and its old `addedAt`, and nothing is written.
    if (listed)
        co_return;
    list.prepend(entry);
    if (list.size() > maxEntries)
        list.resize(maxEntries);
    co_await _preferences.setUtf8(watchLaterKey, encodeJsonList(list));
}

QCoro::Task<void> WatchStore::removeWatchLater(QString videoSlug)
{
    QList<WatchLaterEntry> list = _readWatchLater();
    list.removeIf([&](const WatchLaterEntry &old) { return old.videoSlug() == videoSlug; });
    // Written even when no entry matched.
    co_await _preferences.setUtf8(watchLaterKey, encodeJsonList(list));
}

QCoro::Task<void> WatchStore::clearWatchLater()
{
    co_await _preferences.remove(watchLaterKey);
}
