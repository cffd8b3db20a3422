#pragma once

#include <QString>

// Server address settings and the other build settings, with the start-up
// arguments' overrides. Static: the program has one configuration.
class AppConfig
{
public:
    // Scheme and host of the catalogue server, no trailing slash.
    static QString origin();
    // origin() + "/api/sites/phim": every catalogue path is relative to it.
    static QString baseUrl();
    // The desktop manifest's address.
    static QString updateManifestUrl();

    // Where GA4 hits go (origin only; the path "/g/collect" is fixed).
    static QString ga4Origin();
    static QString ga4MeasurementId();

    // Folder of the preferences database and of the documents folder.
    static QString profileDir();

    static QString productVersion(); // "1.2.0+N"

    // Overrides from start-up arguments and tests. An empty text restores the build setting.
    static void setOrigin(const QString &origin);
    static void setGa4Origin(const QString &origin);
    static void setProfileDir(const QString &dir);
};
