/*
 * Holds the cloud options and refuses malformed ones. fromBuildSettings() collects them from
 * compile-time macros, and initializeApp() stores them once validate() has passed each field
 * through require().
 */
#include "platform/cloud_sdk.h"

#include "config/build_settings.h"

#include <QRegularExpression>

CloudSdk *CloudSdk::_instance = nullptr;

CloudOptions CloudOptions::fromBuildSettings()
{
    // Filled by position: the order must match the fields of CloudOptions. All are QString, so the
    // compiler would not notice two swapped values.
    return {QStringLiteral(TAVELO_CLOUD_API_KEY),     QStringLiteral(TAVELO_CLOUD_APP_ID),
            QStringLiteral(TAVELO_CLOUD_SENDER_ID),   QStringLiteral(TAVELO_CLOUD_PROJECT_ID),
            QStringLiteral(TAVELO_CLOUD_AUTH_DOMAIN), QStringLiteral(TAVELO_CLOUD_STORAGE_BUCKET),
            QStringLiteral(TAVELO_GA4_MEASUREMENT_ID)};
}

CloudSdk &CloudSdk::instance()
{
    if (!_instance)
        _instance = new CloudSdk();
    return *_instance;
}

namespace {
void require(const QString &value, const char *field, const QRegularExpression &pattern)
{
    // Emptiness is tested first to give it its own message, since the patterns would reject an
    // empty value as malformed.
    if (value.isEmpty())
        throw CloudSdkError(std::string(field) + " is empty");
    if (!pattern.match(value).hasMatch())
        throw CloudSdkError(std::string(field) + " is malformed: \"" + value.toStdString() + "\"");
}
} // namespace

void CloudSdk::validate(const CloudOptions &options)
{
    static const QRegularExpression token(QStringLiteral("^[A-Za-z0-9_-]+$"));
    // Four parts split by colons: "1:23:web:ab_1" passes, "1:23:Web:ab_1" fails on the capital
    // letter.
    static const QRegularExpression appId(QStringLiteral("^\\d+:\\d+:[a-z]+:[A-Za-z0-9_-]+$"));
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    static const QRegularExpression project(QStringLiteral("^[a-z0-9][a-z0-9-]*$"));
    // Needs at least one dot, so "localhost" is refused.
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    static const QRegularExpression measurement(QStringLiteral("^G-[A-Z0-9]+$"));
    require(options.apiKey, "apiKey", token);
    require(options.appId, "appId", appId);
    require(options.messagingSenderId, "messagingSenderId", digits);
    require(options.projectId, "projectId", project);
    require(options.authDomain, "authDomain", host);
    require(options.storageBucket, "storageBucket", host);
    require(options.measurementId, "measurementId", measurement);
}

void CloudSdk::initializeApp(const CloudOptions &options)
{
    // Throws before anything is assigned, so a failed call leaves the earlier options and the
    // initialised flag as they were.
    validate(options);
    _options = options;
    _initialized = true;
}
