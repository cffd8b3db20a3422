#include "platform/storage/download_platform.h"

#include "platform/connectivity/connectivity_monitor.h"
#include "platform/locations.h"
#include "platform/storage/drive_figures.h"
#include "services/download_service.h"

void installDownloadPlatform()
{
    DownloadService::setPlatform(DownloadService::Platform{
        .documentsDir = Locations::documentsDir(),
        .connectivity = [] { return static_cast<ConnectivitySource *>(&ConnectivityMonitor::instance()); },
        .driveSpace = [](QString folder) { return DriveFigures::query(std::move(folder)); },
    });
}
