#pragma once

// The player screen's window tests: the shared playback window, with the
// screen's ads coming from a manifest the test chooses and the window known to
// the window manager (full screen).

#include "playback_window.h"

#include "core/clock.h"
#include "data/dto/app_manifest.h"
#include "data/repository/video_repository.h"
#include "platform/window_manager.h"
#include "playback/player_request.h"
#include "player_screen_model.h"
#include "services/ad_service.h"
#include "navigation/navigator.h"
#include "video_surface.h"
#include "visible_text.h"

#include <QCoro/QCoroTask>

#include <optional>

struct PlayerFixture : PlaybackWindow
{
    // The manifest the screen's ad service reads (null: no manifest, no ads).
    std::optional<AppManifest> manifest;
    std::unique_ptr<AdService> ads;

    // Starts the server, points the program at it and opens the root; the
    // screen's ads come from `manifest`, its streams open without sound.
    bool start(QSize size = QSize(1300, 860))
    {
        if (!startServer())
            return false;
        ads = std::make_unique<AdService>([this]() -> const AppManifest * { return manifest ? &*manifest : nullptr; },
                                          Random::system(), Clock::system());
        PlaybackServices playback = services();
        playback.ads = ads.get();
        PlayerScreenModel::setServices(playback);
        if (!load(size.width(), size.height()))
            return false;
        WindowManager::instance().setWindow(view.get());
        return show();
    }

    void stop()
    {
        if (root)
            popToFirst();
        WindowManager::instance().setWindow(nullptr);
        close();
        PlayerScreenModel::setServices({});
    }

    // The manifest with the pre-roll rule firing every time (a short ad that
    // can be skipped after a second), or with ads off.
    void useAds(bool preroll)
    {
        server.resetManifest();
        if (preroll) {
            const std::string ad = "{\"id\":\"test\",\"video_url\":\"" + server.origin()
                                   + "/media/ads/preroll.mp4\",\"skip_after_seconds\":1,\"duration_seconds\":3}";
            server.patchManifest("{\"ads\":{\"enabled\":true,\"preroll_chance\":100,\"video_ads\":[" + ad + "]}}");
        } else {
            server.patchManifest("{\"ads\":{\"enabled\":false}}");
        }
        manifest = AppManifest::fromJson(QByteArray::fromStdString(server.manifestJson()));
    }

    static VideoDetailResponse detail(const QString &slug)
    {
        VideoRepository repository;
        return QCoro::waitFor(repository.getVideoDetail(slug));
    }

    // A request on the sample title "anh-trang-da-mat", server "hd" (MPEG-TS streams).
    static PlayerRequest sampleRequest(int index = 0)
    {
        const VideoDetailResponse answer = detail(QStringLiteral("anh-trang-da-mat"));
        PlayerRequest request;
        request.video = *answer.video;
        for (const ServerEpisode &server : answer.serverEpisodes)
            if (server.serverId == QLatin1String("hd"))
                request.server = server;
        request.initialIndex = index;
        return request;
    }

    PlayerScreenModel *model() const
    {
        QQuickItem *current = currentPage();
        return current ? current->property("model").value<PlayerScreenModel *>() : nullptr;
    }
};
