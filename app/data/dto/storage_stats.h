#pragma once

#include <QMetaType>
#include <QString>

// Storage figures of the downloads screen, all in bytes. Immutable.
class StorageStats
{
    Q_GADGET
    Q_PROPERTY(qint64 downloadBytes READ downloadBytes CONSTANT)
    Q_PROPERTY(qint64 deviceTotalBytes READ deviceTotalBytes CONSTANT)
    Q_PROPERTY(qint64 deviceFreeBytes READ deviceFreeBytes CONSTANT)
    Q_PROPERTY(double usedFraction READ usedFraction CONSTANT)
    Q_PROPERTY(QString downloadLabel READ downloadLabel CONSTANT)
    Q_PROPERTY(QString deviceTotalLabel READ deviceTotalLabel CONSTANT)
    Q_PROPERTY(QString deviceFreeLabel READ deviceFreeLabel CONSTANT)

public:
    StorageStats() = default;
    // Drive figures are 0 when they cannot be read.
    StorageStats(qint64 downloadBytes, qint64 deviceTotalBytes, qint64 deviceFreeBytes)
        : _downloadBytes(downloadBytes), _deviceTotalBytes(deviceTotalBytes), _deviceFreeBytes(deviceFreeBytes)
    {
    }

    qint64 downloadBytes() const { return _downloadBytes; }     // every file under the downloads folder
    qint64 deviceTotalBytes() const { return _deviceTotalBytes; } // drive of the documents folder
    qint64 deviceFreeBytes() const { return _deviceFreeBytes; }

    // Share of the drive in use, 0.0 … 1.0 (0.0 when the size is unknown).
    double usedFraction() const;
    QString downloadLabel() const;
    QString deviceTotalLabel() const;
    QString deviceFreeLabel() const;

    bool operator==(const StorageStats &) const = default;

private:
    qint64 _downloadBytes = 0;
    qint64 _deviceTotalBytes = 0;
    qint64 _deviceFreeBytes = 0;
};

Q_DECLARE_METATYPE(StorageStats)
