#pragma once

#include "screens/main_shell/download_indicator.h"
#include "startup/desktop_analytics_observer.h"
#include "startup/startup_sequence.h"

class DownloadService;

// Connects the start-up sequence and the shell to the process-wide services:
// analytics (initialisation and page views) and the download engine (the
// shell's download indicator).
namespace ServiceWiring {

StartupHooks startupHooks();
DesktopAnalyticsObserver::Sink analyticsSink();
// The shell's view of a download engine: active while a task downloads or waits.
DownloadEngineHooks downloadHooks(DownloadService &engine);
// Points the shell's indicator at the process-wide engine.
void installDownloadIndicator();

} // namespace ServiceWiring
