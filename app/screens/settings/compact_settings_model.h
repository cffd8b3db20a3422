#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>

class WatchStore;

// The compact settings screen: clearing the watch history, the watch-later
// list (each behind a confirmation) and the temporary data.
class CompactSettingsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The open confirmation: None, History or WatchLater.
    Q_PROPERTY(int dialog READ dialog NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    enum Dialog { None, History, WatchLater };
    Q_ENUM(Dialog)

    struct Hooks
    {
        WatchStore *store = nullptr;
        // The pictures (memory and disk) and the catalogue answers; throws on failure.
        std::function<void()> clearTemporaryData;
        std::function<void(const QString &message, bool success)> notify;
    };
    static void setHooks(Hooks hooks);

    explicit CompactSettingsModel(QObject *parent = nullptr);

    int dialog() const { return _dialog; }
    bool busy() const { return _busy; }

    Q_INVOKABLE void askClearHistory() { _open(History); }
    Q_INVOKABLE void askClearWatchLater() { _open(WatchLater); }
    Q_INVOKABLE void closeDialog();
    // "Xóa" in the open confirmation.
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void clearTemporaryData();

    // The awaited form of confirm(), for tests.
    QCoro::Task<void> runConfirm();

signals:
    void changed();

private:
    void _open(Dialog dialog);

    Hooks _h;
    Dialog _dialog = None;
    int _dialogSerial = 0; // tells a reopened confirmation from the one a clear started in
    bool _busy = false;
};
