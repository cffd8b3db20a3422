#pragma once

// Emptying every picture cache of the process at once (the settings screens).
namespace ImageCaches {

// Drops the decoded pictures in memory (the network picture provider's and
// the toolkit's unused ones of every window), then removes the picture files
// of the disk cache. Pictures on screen stay until their item goes, but none
// is handed out again. Throws std::runtime_error naming the files that could
// not be removed.
void clearAll();

} // namespace ImageCaches
