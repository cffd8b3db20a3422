#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Application-wide toasts. One message area for the whole window: a new toast
// dismisses the current one (exit animation only) and shows once it has left,
// so the newest always wins. Each toast stays kDisplayMs, then leaves.
class AppNotify : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString message READ message NOTIFY currentChanged)
    Q_PROPERTY(int type READ type NOTIFY currentChanged)
    Q_PROPERTY(int serial READ serial NOTIFY currentChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(int exitMs READ exitMs CONSTANT)

public:
    enum Type { Success, Error, Warning };
    Q_ENUM(Type)
    // Hidden: nothing shown; Showing: on screen (entering or resting); Leaving: exit animation.
    enum Phase { Hidden, Showing, Leaving };
    Q_ENUM(Phase)

    static constexpr int kDisplayMs = 3000;
    static constexpr int kExitMs = 220;

    // Not default-constructible, so that QML takes the one instance from create().
    explicit AppNotify(QObject *parent);
    static AppNotify &instance();
    static AppNotify *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void success(const QString &message) { show(message, Success); }
    Q_INVOKABLE void error(const QString &message) { show(message, Error); }
    Q_INVOKABLE void warning(const QString &message) { show(message, Warning); }
    Q_INVOKABLE void show(const QString &message, int type);

    QString message() const { return _message; }
    int type() const { return _type; }
    int serial() const { return _serial; }
    Phase phase() const { return _phase; }
    int exitMs() const { return kExitMs; }

    // Timer handlers, public so tests drive them instead of sleeping.
    void _onDisplayTimeout();
    void _onExitFinished();

    const QTimer &displayTimer() const { return _displayTimer; }
    const QTimer &exitTimer() const { return _exitTimer; }
    bool hasPending() const { return _hasPending; }

signals:
    void currentChanged();
    void phaseChanged();

private:
    void _present(const QString &message, int type);
    void _setPhase(Phase phase);

    static AppNotify *_instance;
    QString _message;
    int _type = Success;
    int _serial = 0;
    Phase _phase = Hidden;
    bool _hasPending = false;
    QString _pendingMessage;
    int _pendingType = Success;
    QTimer _displayTimer;
    QTimer _exitTimer;
};
