/*
 * Resolves the program's addresses, profile folder and version from build settings, three of which
 * can be overridden at run time. Each setter stores its text in a function-local static string,
 * and the getters read that string on each call, so an override affects later calls but not
 * addresses already handed out. No lock guards these strings.
 */
#include "config/app_config.h"

#include "config/build_settings.h"

#include <QStandardPaths>

namespace {

QString &originOverride()
{
    static QString value;
    return value;
}

QString &ga4OriginOverride()
{
    static QString value;
    return value;
}

QString &profileOverride()
{
    static QString value;
    return value;
}

// Callers append paths that begin with a slash, so "host//" must become "host" or the joined
// address would hold a double slash.
QString withoutTrailingSlashes(QString text)
{
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

} // namespace

QString AppConfig::origin()
{
    const QString &value = originOverride();
    return withoutTrailingSlashes(value.isEmpty() ? QStringLiteral(TAVELO_ORIGIN) : value);
}

QString AppConfig::baseUrl()
{
    return origin() + QStringLiteral("/api/sites/phim");
}

QString AppConfig::updateManifestUrl()
{
    return origin() + QStringLiteral("/api/sites/") + QStringLiteral("phim") + QStringLiteral("/")
           + QStringLiteral("desktop-manifest") + QStringLiteral("?platform=") + QStringLiteral("windows");
}

// The override wins, then the build setting; with both empty, hits go to origin(), including any
// override set there.
QString AppConfig::ga4Origin()
{
    const QString &value = ga4OriginOverride();
    if (!value.isEmpty())
        return withoutTrailingSlashes(value);
    const QString built = QStringLiteral(TAVELO_GA4_ORIGIN);
    return built.isEmpty() ? origin() : withoutTrailingSlashes(built);
}

QString AppConfig::ga4MeasurementId()
{
    return QStringLiteral(TAVELO_GA4_MEASUREMENT_ID);
}

QString AppConfig::profileDir()
{
    // An override is returned exactly as given, without slash trimming.
    const QString &value = profileOverride();
    if (!value.isEmpty())
        return value;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString AppConfig::productVersion()
{
    return QStringLiteral(TAVELO_PRODUCT_VERSION);
}

void AppConfig::setOrigin(const QString &origin)
{
    originOverride() = origin;
}

void AppConfig::setGa4Origin(const QString &origin)
{
    ga4OriginOverride() = origin;
}

void AppConfig::setProfileDir(const QString &dir)
{
    profileOverride() = dir;
}
