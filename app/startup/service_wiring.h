#pragma once

#include "screens/main_shell/download_indicator.h"
#include "startup/desktop_analytics_observer.h"
#include "startup/startup_sequence.h"

class DownloadService;
class QQuickWindow;

// Connects the start-up sequence and the shell to the process-wide services:
// analytics (initialisation and page views) and the download engine (the
// shell's download indicator).
namespace ServiceWiring {

StartupHooks startupHooks();
DesktopAnalyticsObserver::Sink analyticsSink();
// The shell's view of a download engine: active while a task downloads or waits.
DownloadEngineHooks downloadHooks(DownloadService &engine);
// Connects the process-wide engine to the platform and points the shell's indicator at it.
void installDownloadIndicator();
// The manifest dialogs may open over this window while it exists. The home
// screen runs the check itself, after its first frame.
void mountManifestDialogs(QQuickWindow &window);

} // namespace ServiceWiring
