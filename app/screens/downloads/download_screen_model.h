#pragma once

#include "core/load_generation.h"
#include "data/dto/storage_stats.h"
#include "download_task_list_model.h"
#include "navigation/screen_model.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

class DownloadService;

// The downloads screen: the engine's tasks as rows, the storage figures, the
// delete and delete-all confirmations, and offline play of a finished episode.
// It keeps no task state of its own: the rows follow the engine's listener, which
// is added when the screen opens (this model is created) and removed when it closes.
class DownloadScreenModel : public ScreenModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(DownloadTaskListModel *tasks READ tasks CONSTANT)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY emptyChanged)
    Q_PROPERTY(bool loadingStats READ isLoadingStats NOTIFY statsChanged)
    Q_PROPERTY(bool hasStats READ hasStats NOTIFY statsChanged)
    Q_PROPERTY(QString downloadLabel READ downloadLabel NOTIFY statsChanged)
    Q_PROPERTY(bool showDrive READ showDrive NOTIFY statsChanged)
    Q_PROPERTY(QString freeLabel READ freeLabel NOTIFY statsChanged)
    Q_PROPERTY(QString totalLabel READ totalLabel NOTIFY statsChanged)
    Q_PROPERTY(double usedFraction READ usedFraction NOTIFY statsChanged)
    Q_PROPERTY(bool usageCritical READ isUsageCritical NOTIFY statsChanged)
    // The open confirmation: "" (none), "one" or "all".
    Q_PROPERTY(QString confirmKind READ confirmKind NOTIFY confirmChanged)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY confirmChanged)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY confirmChanged)
    Q_PROPERTY(QString confirmButton READ confirmButton NOTIFY confirmChanged)
    Q_PROPERTY(QString confirmTaskId READ confirmTaskId NOTIFY confirmChanged)
    // The short message bar ("" when none).
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    static constexpr double kCriticalUsage = 0.9;
    static constexpr int kMessageMs = 4000;

    explicit DownloadScreenModel(QObject *parent = nullptr);
    // Tests: a given engine instead of the process-wide one.
    explicit DownloadScreenModel(DownloadService &engine, QObject *parent = nullptr);
    ~DownloadScreenModel() override;

    DownloadTaskListModel *tasks() { return &_rows; }
    bool isEmpty() const { return _rows.rowCount() == 0; }
    bool isLoadingStats() const { return _loadingStats; }
    bool hasStats() const { return _stats.has_value(); }
    QString downloadLabel() const;
    bool showDrive() const { return _stats && _stats->deviceTotalBytes() > 0; }
    QString freeLabel() const { return _stats ? _stats->deviceFreeLabel() : QString(); }
    QString totalLabel() const;
    double usedFraction() const { return _stats ? _stats->usedFraction() : 0.0; }
    bool isUsageCritical() const { return usedFraction() > kCriticalUsage; }
    QString confirmKind() const { return _confirmKind; }
    QString confirmTitle() const;
    QString confirmText() const;
    QString confirmButton() const;
    QString confirmTaskId() const { return _confirmTaskId; }
    QString message() const { return _message; }

    // Reads the figures again (opening, pull-to-refresh, the refresh button, after deletes).
    Q_INVOKABLE void loadStats();
    Q_INVOKABLE void pause(const QString &id);
    Q_INVOKABLE void resume(const QString &id);
    Q_INVOKABLE void retry(const QString &id);
    // Opens the delete confirmation for one task, or for all.
    Q_INVOKABLE void requestDelete(const QString &id);
    Q_INVOKABLE void requestDeleteAll();
    // The confirmation's answer; dismissing it counts as no.
    Q_INVOKABLE void answerConfirm(bool yes);
    // A click on a row: a finished episode opens in the offline player.
    Q_INVOKABLE void playOffline(const QString &id);

    // The awaited forms of the actions, for tests.
    QCoro::Task<void> loadStatsAsync();
    QCoro::Task<void> deleteTask(QString id);
    QCoro::Task<void> deleteAll();
    QCoro::Task<void> playOfflineAsync(QString id);

    void hideMessage();

signals:
    void emptyChanged();
    void statsChanged();
    void confirmChanged();
    void messageChanged();
    // A delete that was declined: the swiped row slides back.
    void deleteDeclined(const QString &id);

protected:
    // Opening: the list once the engine has loaded it, and the storage figures.
    void _start() override;

private:
    void _refresh();
    void _closeConfirm();
    void _showMessage(const QString &text);

    DownloadService &_engine;
    DownloadTaskListModel _rows;
    int _listener = -1;
    std::optional<StorageStats> _stats;
    bool _loadingStats = true;
    LoadGeneration _statsLoads;
    QString _confirmKind;
    QString _confirmTaskId;
    QString _confirmTaskTitle;
    QString _message;
    QTimer _messageTimer;
};
