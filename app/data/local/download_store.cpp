#include "data/local/download_store.h"

#include "core/json.h"
#include "data/local/json_list.h"
#include "data/local/preferences.h"

const QString DownloadStore::tasksKey = QStringLiteral("download_tasks");

DownloadStore *DownloadStore::_instance = nullptr;

DownloadStore &DownloadStore::instance()
{
    if (!_instance)
        _instance = new DownloadStore(Preferences::instance());
    return *_instance;
}

DownloadStore::DownloadStore(Preferences &preferences, const Clock &clock)
    : _preferences(preferences), _clock(clock)
{
}

QCoro::Task<QList<DownloadTask>> DownloadStore::getTasks()
{
    co_return decodeJsonList<DownloadTask>(_preferences.getUtf8(tasksKey), [this](const JsonValue &json) {
        return DownloadTask::fromJson(json, _clock);
    });
}

QByteArray DownloadStore::_encode(const QList<DownloadTask> &tasks)
{
    QHash<QString, Encoded> encoded;
    encoded.reserve(tasks.size());
    JsonWriter out;
    out.beginArray();
    for (const DownloadTask &task : tasks) {
        const auto previous = _encoded.constFind(task.id);
        if (previous != _encoded.constEnd() && previous->task == task) {
            out.raw(previous->json);
            encoded.insert(task.id, *previous);
        } else {
            QByteArray json = task.toJson();
            out.raw(json);
            encoded.insert(task.id, Encoded{task, std::move(json)});
        }
    }
    out.endArray();
    _encoded = std::move(encoded);
    return out.take();
}

QCoro::Task<void> DownloadStore::saveTasks(QList<DownloadTask> tasks)
{
    co_await _preferences.setUtf8(tasksKey, _encode(tasks));
}
