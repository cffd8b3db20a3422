#pragma once

#include <QObject>
#include <QString>

#include <memory>

// Stops the requests of one transfer. Cancelling is final: requests in flight end
// at once and later requests with this handle fail before they start.
class CancellationHandle : public QObject
{
    Q_OBJECT

public:
    void cancel(const QString &reason)
    {
        if (_cancelled)
            return;
        _cancelled = true;
        _reason = reason;
        emit cancelled();
    }
    bool isCancelled() const { return _cancelled; }
    QString reason() const { return _reason; } // "user_pause", "user_cancel", "delete_all", ...

signals:
    void cancelled();

private:
    bool _cancelled = false;
    QString _reason;
};

using CancellationHandlePtr = std::shared_ptr<CancellationHandle>;
