#pragma once

// Links the application's QML module into a test executable. Include from one
// source file per test.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TaveloPlugin)
