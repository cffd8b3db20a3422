#pragma once

#include <QObject>

#include <QCoro/QCoroTask>

// The players consult this before opening a stream. No proxy configuration
// exists: it is initialised once and never becomes active.
class ProxyService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool initialized READ isInitialized NOTIFY changed)
    Q_PROPERTY(bool proxyActive READ isProxyActive NOTIFY changed)

public:
    static ProxyService &instance();

    QCoro::Task<void> init();
    // Runs init; completes with false (no proxy configuration is available).
    QCoro::Task<bool> fetchProxyConfig();
    // What the players await before each stream: completes at once.
    QCoro::Task<void> ready();

    bool isInitialized() const { return _initialized; }
    bool isProxyActive() const { return _proxyActive; }

signals:
    void changed();

private:
    ProxyService() = default;
    bool _initialized = false;
    bool _proxyActive = false;
    static ProxyService *_instance;
};
