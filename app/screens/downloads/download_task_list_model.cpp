/*
 * Keeps the rows behind a Qt list view and answers its role queries by turning a stored task into
 * texts, flags and action lists. New task lists come in through sync(), which edits the stored
 * rows step by step and signals those edits, so the view can follow without a reset. hide() takes
 * a row out ahead of the source list and leaves its id in a set that sync() consults, which keeps
 * the next list from bringing the row back.
 */
#include "download_task_list_model.h"

#include "data/dto/media_url.h"

namespace {

// Decides whether sync() has to tell the view about a kept row. A task field missing from this
// comparison can change without a dataChanged signal, which matters as soon as a role depends on
// it.
bool sameRow(const DownloadTask &a, const DownloadTask &b)
{
    return a.id == b.id && a.videoTitle == b.videoTitle && a.thumb == b.thumb && a.episodeName == b.episodeName
           && a.status == b.status && a.progress == b.progress && a.totalBytes == b.totalBytes;
}

QVariantMap action(const char *name, const QString &tooltip)
{
    return {{QStringLiteral("name"), QString::fromLatin1(name)}, {QStringLiteral("tooltip"), tooltip}};
}

} // namespace

DownloadTaskListModel::DownloadTaskListModel(QObject *parent) : QAbstractListModel(parent) {}

int DownloadTaskListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_rows.size());
}

QHash<int, QByteArray> DownloadTaskListModel::roleNames() const
{
    return {
        {IdRole, "taskId"},
        {VideoTitleRole, "videoTitle"},
        {ThumbUrlRole, "thumbUrl"},
        {SubtitleRole, "subtitle"},
        {StatusRole, "status"},
        {StatusKindRole, "statusKind"},
        {StatusLabelRole, "statusLabel"},
        {ProgressRole, "progress"},
        {ShowProgressRole, "showProgress"},
        {ActionsRole, "actions"},
        {HasDeleteActionRole, "hasDeleteAction"},
        {PlayableRole, "playable"},
    };
}

QVariant DownloadTaskListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= _rows.size())
        return {};
    const DownloadTask &task = _rows[index.row()];
    switch (role) {
    case IdRole:
        return task.id;
    case VideoTitleRole:
        return task.videoTitle;
    case ThumbUrlRole:
        return resolveMediaUrl(task.thumb);
    case SubtitleRole:
        return subtitle(task);
    case StatusRole:
        return int(task.status);
    case StatusKindRole:
        return statusKind(task.status);
    case StatusLabelRole:
        return task.statusLabel();
    case ProgressRole:
        return task.progress;
    case ShowProgressRole:
        return showsProgress(task);
    case ActionsRole:
        return actionsFor(task.status);
    case HasDeleteActionRole:
        // Has to agree with actionsFor(), which offers "delete" for these same two statuses.
        return task.status == DownloadStatus::paused || task.status == DownloadStatus::completed;
    case PlayableRole:
        return task.status == DownloadStatus::completed;
    default:
        return {};
    }
}

bool DownloadTaskListModel::showsProgress(const DownloadTask &task)
{
    // A queued task shows the bar even at 0. In the other states only a partial download does:
    // paused at 0.4 has a bar, paused at 0 or completed at 1.0 has none.
    return task.status == DownloadStatus::downloading || task.status == DownloadStatus::queued
           || (task.progress > 0.0 && task.progress < 1.0);
}

QVariantList DownloadTaskListModel::actionsFor(DownloadStatus status)
{
    switch (status) {
    case DownloadStatus::failed:
        return {action("retry", QStringLiteral("Thử lại"))};
    case DownloadStatus::paused:
        return {action("resume", QStringLiteral("Tiếp tục")), action("delete", QStringLiteral("Xóa"))};
    case DownloadStatus::downloading:
    case DownloadStatus::queued:
        return {action("pause", QStringLiteral("Tạm dừng"))};
    case DownloadStatus::completed:
        return {action("delete", QString())};
    }
    return {};
}

QString DownloadTaskListModel::statusKind(DownloadStatus status)
{
    switch (status) {
    case DownloadStatus::completed:
        return QStringLiteral("completed");
    case DownloadStatus::failed:
        return QStringLiteral("failed");
    case DownloadStatus::paused:
        return QStringLiteral("paused");
    case DownloadStatus::downloading:
    case DownloadStatus::queued:
        break;
    }
    return QStringLiteral("active");
}

QString DownloadTaskListModel::subtitle(const DownloadTask &task)
{
    return task.totalBytes > 0 ? task.episodeLabel() + QStringLiteral(" · ") + task.sizeLabel() : task.episodeLabel();
}

int DownloadTaskListModel::indexOf(const QString &id) const
{
    for (qsizetype i = 0; i < _rows.size(); ++i)
        if (_rows[i].id == id)
            return int(i);
    return -1;
}

void DownloadTaskListModel::hide(const QString &id)
{
    // Recorded before the lookup, so an id that has no row yet is also kept out of the next
    // sync().
    _hidden.insert(id);
    const int row = indexOf(id);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    _rows.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

// Rows A, B, C and a new list C, A, D: B is removed, C moves up to 0, A already sits at 1, and D
// is inserted at 2. The size is 3 before and after, so countChanged stays silent.
void DownloadTaskListModel::sync(const QList<DownloadTask> &tasks)
{
    QList<DownloadTask> wanted;
    QSet<QString> listed;
    for (const DownloadTask &task : tasks) {
        listed.insert(task.id);
        if (!_hidden.contains(task.id))
            wanted.append(task);
    }
    // The intersection needs the full list, not wanted: wanted already lacks the hidden ids and
    // would empty the set.
    _hidden.intersect(listed); // a hidden row the engine no longer lists is gone for good
    const qsizetype before = _rows.size();

    // Rows the engine dropped, from the back so the indexes stay valid.
    QSet<QString> wantedIds;
    for (const DownloadTask &task : wanted)
        wantedIds.insert(task.id);
    for (qsizetype i = _rows.size() - 1; i >= 0; --i) {
        if (!wantedIds.contains(_rows[i].id)) {
            beginRemoveRows({}, int(i), int(i));
            _rows.removeAt(i);
            endRemoveRows();
        }
    }
    // Then row by row: keep, move up or insert; a changed row is updated in place.
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const DownloadTask &task = wanted[i];
        if (i < _rows.size() && _rows[i].id == task.id) {
            if (!sameRow(_rows[i], task)) {
                _rows[i] = task;
                emit dataChanged(index(int(i)), index(int(i)));
            } else {
                // Copied without a signal, so the fields that sameRow() ignores stay current in
                // rows() while the view has nothing to redraw.
                _rows[i] = task;
            }
            continue;
        }
        const int from = indexOf(task.id);
        // Positions before i already match the list, so with unique ids an existing row is found
        // after i, and -1 means a new task. Since rows only move up, i itself is the destination
        // that beginMoveRows() expects.
        if (from > i) {
            beginMoveRows({}, from, from, {}, int(i));
            _rows.move(from, i);
            endMoveRows();
            _rows[i] = task;
            // The move signal covers the position only; the copied task may differ in content as
            // well.
            emit dataChanged(index(int(i)), index(int(i)));
        } else {
            beginInsertRows({}, int(i), int(i));
            _rows.insert(i, task);
            endInsertRows();
        }
    }
    if (_rows.size() != before)
        emit countChanged();
}
