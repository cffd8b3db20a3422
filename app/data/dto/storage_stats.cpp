#include "data/dto/storage_stats.h"

#include "data/dto/download_task.h"

#include <algorithm>

double StorageStats::usedFraction() const
{
    if (_deviceTotalBytes < 1)
        return 0.0;
    const double used = double(_deviceTotalBytes) - double(_deviceFreeBytes);
    return std::clamp(used / double(_deviceTotalBytes), 0.0, 1.0);
}

QString StorageStats::downloadLabel() const
{
    return DownloadTask::formatBytes(_downloadBytes);
}

QString StorageStats::deviceTotalLabel() const
{
    return DownloadTask::formatBytes(_deviceTotalBytes);
}

QString StorageStats::deviceFreeLabel() const
{
    return DownloadTask::formatBytes(_deviceFreeBytes);
}
