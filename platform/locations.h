#pragma once

#include <QString>

// Folder locators. The documents folder lives under the profile folder so that
// `--profile DIR` keeps every file of a run (preferences, downloads) together.
namespace Locations {

QString documentsDir();
QString temporaryDir();
// Caches that may be emptied at any time (the network image cache).
QString cacheDir();

} // namespace Locations
