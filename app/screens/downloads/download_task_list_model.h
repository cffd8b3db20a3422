#pragma once

#include "data/dto/download_task.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// The rows of the downloads screen: one per engine task, in the engine's order,
// keyed by the task id. sync() changes only what changed (a progress step updates
// one row), so a row keeps its delegate, its swipe and its hover through updates.
class DownloadTaskListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        VideoTitleRole,
        ThumbUrlRole,      // through the media address rule; "" when none
        SubtitleRole,      // episode label, then " · " and the size when there is one
        StatusRole,        // DownloadStatus as an integer
        StatusKindRole,    // "completed", "failed", "active" or "paused": icon and colours
        StatusLabelRole,
        ProgressRole,
        ShowProgressRole,  // the thin bar over the thumbnail
        ActionsRole,       // [{name, tooltip}] in order: "retry", "resume", "pause", "delete"
        HasDeleteActionRole,
        PlayableRole,      // a click plays it offline
    };

    explicit DownloadTaskListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Follows the engine's list. Rows hidden by hide() stay out until the engine drops them.
    void sync(const QList<DownloadTask> &tasks);
    // Takes a row out at once (a confirmed delete, before the engine has finished).
    void hide(const QString &id);

    const QList<DownloadTask> &rows() const { return _rows; }
    int indexOf(const QString &id) const;

    // The rules of a row, shared with the tests.
    static bool showsProgress(const DownloadTask &task);
    static QVariantList actionsFor(DownloadStatus status);
    static QString statusKind(DownloadStatus status);
    static QString subtitle(const DownloadTask &task);

signals:
    void countChanged();

private:
    QList<DownloadTask> _rows;
    QSet<QString> _hidden;
};
