#pragma once

#include "core/clock.h"
#include "data/local/watch_entry.h"
#include "data/local/watch_later_entry.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

class Preferences;

// The watch history (one entry per episode, newest save first) and the
// watch-later list (one entry per title, newest first), each kept as JSON text
// under its own preferences key and capped at 100 entries.
//
// No copy is kept here: every operation reads the list from the preferences,
// and a change is written back before the operation's first suspension, so
// operations issued back to back always see each other's result. Preferences
// write failures surface as PreferencesError from the awaited task.
class WatchStore
{
public:
    static constexpr qsizetype maxEntries = 100;

    static WatchStore &instance();
    explicit WatchStore(Preferences &preferences, const Clock &clock = Clock::system());

    // The stored history, newest save first.
    QCoro::Task<QList<WatchEntry>> getHistory();
    // One entry per title (its newest episode), newest first.
    QCoro::Task<QList<WatchEntry>> getHistoryForDisplay();
    // Stores the entry first, replacing the entry of the same episode; image
    // fields are stored resolved to absolute addresses.
    QCoro::Task<void> saveProgress(WatchEntry entry);
    // Removes every episode of the title (and writes the list even when none matched).
    QCoro::Task<void> removeHistory(QString videoSlug);
    QCoro::Task<void> clearHistory();

    QCoro::Task<QList<WatchLaterEntry>> getWatchLater();
    QCoro::Task<bool> isWatchLater(QString videoSlug);
    // Inserts first unless the title is already listed (then nothing changes).
    QCoro::Task<void> addWatchLater(WatchLaterEntry entry);
    QCoro::Task<void> removeWatchLater(QString videoSlug);
    QCoro::Task<void> clearWatchLater();

    static const QString historyKey;   // "watch_history"
    static const QString watchLaterKey; // "watch_later"

private:
    QList<WatchEntry> _readHistory() const;
    QList<WatchLaterEntry> _readWatchLater() const;

    static WatchStore *_instance; // never released: lives until the process ends

    Preferences &_preferences;
    const Clock &_clock;
};
