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
// Runs the manifest check (update offer, then announcement) over the window
// after its first frame. The home screen takes this over once it exists.
void showManifestDialogsAfterFirstFrame(QQuickWindow &window);

} // namespace ServiceWiring
