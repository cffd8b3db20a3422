#pragma once

// The process-wide services of a detail test on a sample catalogue of its own:
// the client, the preferences (watch store) in a scratch profile, and the
// manifest whose ad rules decide the poster ad.

#include "config/app_config.h"
#include "data/api/site_api_service.h"
#include "data/local/watch_store.h"
#include "data/repository/video_repository.h"
#include "sample_server.h"
#include "services/manifest_service.h"
#include "test_temp.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QTest>

#include <string>

class DetailFixture
{
public:
    sample::SampleServer server;
    QTemporaryDir profile{testTemplate(QStringLiteral("detail"))};

    // Call once, before any process-wide service exists.
    bool start()
    {
        if (!server.start() || !profile.isValid())
            return false;
        AppConfig::setOrigin(QString::fromStdString(server.origin()));
        AppConfig::setProfileDir(profile.path());
        return true;
    }

    // Serves the manifest with these ad members and loads it again.
    void setAds(const std::string &adsJson)
    {
        server.resetManifest();
        server.patchManifest("{\"ads\":" + adsJson + "}");
        ManifestService::instance().reset();
        QCoro::waitFor(ManifestService::instance().loadManifest());
    }
    // A poster ad at every detail screen.
    void posterAdsAlways() { setAds(R"({"enabled":true,"poster_interval":1,"poster_interval_seconds":0})"); }
    void adsOff() { setAds(R"({"enabled":false})"); }

    // The first title of a kind ("phim-bo" series, "phim-le" film) that has
    // everything a detail shows.
    static VideoItem titleOf(const QString &kind, int skip = 0)
    {
        VideoRepository repository;
        const VideoPage page = QCoro::waitFor(repository.getVideosFilteredPage(
            std::nullopt, QStringLiteral("latest"), kind, QStringLiteral("kind"), 1));
        for (const VideoItem &item : page.items) {
            const bool released = item.releaseStatus == QLatin1String("releasing")
                                  || item.releaseStatus == QLatin1String("completed");
            if (released && skip-- <= 0)
                return item;
        }
        return {};
    }

    int countRequests(const std::string &method, const std::string &pathPart) const
    {
        int count = 0;
        for (const auto &request : server.requests())
            if (request.method == method && request.path.find(pathPart) != std::string::npos)
                ++count;
        return count;
    }
};
