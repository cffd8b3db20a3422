#pragma once

#include <QObject>
#include <QString>

// The observable state of an update download, shown by the progress dialog.
class UpdateProgress : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)

public:
    explicit UpdateProgress(QObject *parent = nullptr) : QObject(parent) {}

    double fraction() const { return _fraction; }
    QString status() const { return _status; }
    // The fraction as a whole percent with "%", or empty while it is 0 (indeterminate).
    QString percentText() const
    {
        return _fraction > 0 ? QString::number(int(_fraction * 100)) + QLatin1Char('%') : QString();
    }

    void setFraction(double fraction)
    {
        _fraction = fraction;
        emit changed();
    }
    void setStatus(const QString &status)
    {
        _status = status;
        emit changed();
    }

    // The dialog's "Hủy".
    Q_INVOKABLE void cancel() { emit cancelRequested(); }

signals:
    void changed();
    void cancelRequested();

private:
    double _fraction = 0.0;
    QString _status;
};
