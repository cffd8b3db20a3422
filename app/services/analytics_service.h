#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Clock;
class Preferences;
class QNetworkAccessManager;
class Random;

// Screen views sent to a GA4 property over the measurement protocol, with a
// persistent client id and a rolling 30-minute session kept in the preferences.
class AnalyticsService : public QObject
{
    Q_OBJECT

public:
    // Event parameters in order: names to texts ("ep.") or numbers ("epn.").
    using Parameters = std::vector<std::pair<QString, QVariant>>;

    struct Dependencies
    {
        Clock *clock = nullptr;
        Random *random = nullptr;
        // Origin of the collector; hits go to <origin>/g/collect.
        QString collectOrigin;
        // The store obtained by init (the real one by default).
        std::function<Preferences *()> preferences;
        QNetworkAccessManager *network = nullptr; // created when null
        // Language tag such as "vi-vn"; the system locale by default.
        QString languageTag;
    };

    explicit AnalyticsService(Dependencies dependencies, QObject *parent = nullptr);

    static AnalyticsService &instance();

    // Reads or creates the client id, reads the session count and rotates the
    // session. Throws when the preferences are unavailable.
    QCoro::Task<void> init(QString measurementId);

    // Fire and forget; never throws. Arguments are taken by value: the hit
    // outlives the caller's frame.
    QCoro::Task<void> logScreenView(QString screenName);
    QCoro::Task<void> logEvent(QString location, Parameters parameters, QString title);

    QString clientId() const { return _clientId; }
    QString sessionId() const { return _sessionId; }
    qint64 sessionCount() const { return _sessionCount; }

    static constexpr qint64 kSessionTimeoutSeconds = 1800;
    static constexpr qint64 kMaxEngagementMs = 60'000;
    static constexpr const char *kUserAgent =
        "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/126.0.0.0 Safari/537.36 Tavelo";

private:
    void _rotateSessionIfNeeded();
    static QString systemLanguageTag();

    Dependencies _deps;
    QNetworkAccessManager *_network = nullptr;
    Preferences *_preferences = nullptr;
    QString _measurementId;
    QString _clientId;
    QString _sessionId;
    qint64 _sessionCount = 1;
    bool _firstVisit = false;
    bool _sessionStart = false;
    qint64 _lastHitMs = 0;
};
