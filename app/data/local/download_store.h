#pragma once

#include "core/clock.h"
#include "data/dto/download_task.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

class Preferences;

// The persisted download list: the whole task list as one JSON array under
// the preferences key "download_tasks", in the engine's order. The stored text
// is the only state; an unreadable stored list reads as empty.
class DownloadStore
{
public:
    static DownloadStore &instance();
    explicit DownloadStore(Preferences &preferences, const Clock &clock = Clock::system());

    // A new list of the stored tasks.
    QCoro::Task<QList<DownloadTask>> getTasks();
    // Replaces the stored list; completes once it is committed (PreferencesError otherwise).
    QCoro::Task<void> saveTasks(QList<DownloadTask> tasks);

    static const QString tasksKey; // "download_tasks"

private:
    QByteArray _encode(const QList<DownloadTask> &tasks);

    static DownloadStore *_instance; // never released: lives until the process ends

    Preferences &_preferences;
    const Clock &_clock;

    // The encoded form of each task of the last save, by id. The engine saves
    // the whole list after every change to one task: the others are reused
    // rather than encoded again. Purely a memo of toJson: equal tasks encode
    // to equal text.
    struct Encoded
    {
        DownloadTask task;
        QByteArray json;
    };
    QHash<QString, Encoded> _encoded;
};
