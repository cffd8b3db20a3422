#pragma once

#include "startup/desktop_analytics_observer.h"
#include "startup/startup_sequence.h"

// Connects the start-up sequence and the shell to the process-wide services:
// analytics (initialisation and page views) and the download engine (the
// shell's download indicator).
namespace ServiceWiring {

StartupHooks startupHooks();
DesktopAnalyticsObserver::Sink analyticsSink();
void installDownloadIndicator();

} // namespace ServiceWiring
