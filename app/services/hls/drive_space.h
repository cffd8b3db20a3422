#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

// Size and free space of a drive, in bytes; 0 when they cannot be read.
struct DriveSpace
{
    qint64 totalBytes = 0;
    qint64 freeBytes = 0;
};

// Reads the figures of the drive that holds a folder. Never fails: an unreadable
// drive gives zeros.
using DriveSpaceQuery = std::function<QCoro::Task<DriveSpace>(QString folder)>;
