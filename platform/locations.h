#pragma once

#include <QString>

// Folder locators. The documents folder lives under the profile folder so that
// `--profile DIR` keeps every file of a run (preferences, downloads) together.
namespace Locations {

QString documentsDir();
QString temporaryDir();

} // namespace Locations
