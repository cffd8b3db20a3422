#include "platform/locations.h"

#include "config/app_config.h"

#include <QDir>
#include <QStandardPaths>

QString Locations::documentsDir()
{
    return QDir(AppConfig::profileDir()).filePath(QStringLiteral("documents"));
}

QString Locations::temporaryDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

QString Locations::cacheDir()
{
    return QDir(AppConfig::profileDir()).filePath(QStringLiteral("cache"));
}
