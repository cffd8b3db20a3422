#pragma once

// Connects the process-wide download engine to the platform: the documents
// folder, the connectivity monitor and the drive figures. Call once at start-up,
// before the first use of DownloadService::instance().
void installDownloadPlatform();
