#pragma once

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <functional>

// How the shell reaches the download engine. Installed once the engine exists;
// without it the indicator stays off.
struct DownloadEngineHooks
{
    std::function<QCoro::Task<void>()> ensureLoaded;            // loads the saved tasks
    std::function<int(std::function<void()>)> addListener;      // returns a token
    std::function<void(int token)> removeListener;
    std::function<bool()> anyActive;                            // a task downloading or queued
};

// The shell's "downloads active" flag. It follows the engine's change
// notifications and signals only when the flag actually changes.
class DownloadIndicator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)

public:
    static void setEngineHooks(DownloadEngineHooks hooks);
    static const DownloadEngineHooks &engineHooks();

    explicit DownloadIndicator(QObject *parent = nullptr);
    ~DownloadIndicator() override;

    // Waits for the engine's saved list, starts listening and evaluates once.
    QCoro::Task<void> start();
    void evaluate();
    bool isActive() const { return _active; }

signals:
    void activeChanged();

private:
    bool _active = false;
    int _token = -1;
    DownloadEngineHooks _hooks;
};
