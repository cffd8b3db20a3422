#pragma once

// A sample catalogue server on 127.0.0.1 and a catalogue client of its own
// (own cache, a clock the test moves, short time-outs) for client and
// repository tests.

#include "config/app_config.h"
#include "core/clock.h"
#include "data/api/site_api_service.h"

#include "sample_server.h"

#include <QString>
#include <QTcpServer>
#include <QTest>

#include <memory>
#include <string>

class SampleCatalogue
{
public:
    static constexpr auto kReceiveTimeout = std::chrono::milliseconds(400);
    static constexpr const char *kBasePath = "/api/sites/phim";

    bool start()
    {
        if (!server.start())
            return false;
        AppConfig::setOrigin(origin());
        resetClient();
        return true;
    }

    // A fresh client: empty cache, same server. Tests of large answers give it
    // more time, which a loaded machine needs to move half a megabyte.
    SiteApiService &resetClient(std::chrono::milliseconds receiveTimeout = kReceiveTimeout)
    {
        SiteApiService::Settings settings = SiteApiService::Settings::fromAppConfig();
        settings.receiveTimeout = receiveTimeout;
        settings.connectTimeout = std::chrono::milliseconds(2000);
        api = std::make_unique<SiteApiService>(settings, clock);
        return *api;
    }

    // Addresses of a loopback port that nothing listens on.
    static SiteApiService::Settings closedPortSettings()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        SiteApiService::Settings settings;
        settings.origin = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
        settings.baseUrl = settings.origin + QStringLiteral("/api/sites/phim");
        settings.manifestUrl = settings.origin + QStringLiteral("/api/sites/phim/desktop-manifest?platform=windows");
        settings.receiveTimeout = kReceiveTimeout;
        return settings;
    }

    QString origin() const { return QString::fromStdString(server.origin()); }

    // Requests whose decoded path is exactly this one (relative to the catalogue base
    // when it does not start with "/api").
    std::vector<sample::RequestRecord> requestsTo(const std::string &path) const
    {
        const std::string full = path.rfind("/api", 0) == 0 ? path : kBasePath + path;
        std::vector<sample::RequestRecord> found;
        for (const auto &record : server.requests()) {
            if (record.path == full)
                found.push_back(record);
        }
        return found;
    }

    int countTo(const std::string &path) const { return int(requestsTo(path).size()); }

    sample::SampleServer server;
    ManualClock clock;
    std::unique_ptr<SiteApiService> api;
};

// The decoded query of a request as "key=value&..." in the order sent.
inline QString paramsOf(const sample::RequestRecord &record)
{
    QStringList parts;
    for (const auto &[key, value] : record.params)
        parts << QString::fromStdString(key + "=" + value);
    return parts.join('&');
}
