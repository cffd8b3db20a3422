#pragma once

// The application root in a real window on the sample catalogue, with a profile
// of its own, for the player screen's window tests and the journey. Streams open
// in real mpv (sound off); the controllers made are counted so that a test can
// see that none is left behind.

#include "config/app_config.h"
#include "core/clock.h"
#include "data/dto/app_manifest.h"
#include "data/repository/video_repository.h"
#include "platform/video/video_controller.h"
#include "platform/window_manager.h"
#include "playback/player_request.h"
#include "player_screen_model.h"
#include "sample_server.h"
#include "services/ad_service.h"
#include "startup/app_root.h"
#include "startup/navigator.h"
#include "test_temp.h"
#include "theme/app_theme.h"
#include "video_surface.h"
#include "widgets/find_item.h"
#include "../window_activation.h"
#include "visible_text.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

struct PlayerFixture
{
    sample::SampleServer server;
    QTemporaryDir profile{testTemplate("player")};
    std::unique_ptr<QQuickView> view;
    std::unique_ptr<AppRoot> root;
    // The manifest the screen's ad service reads (null: no manifest, no ads).
    std::optional<AppManifest> manifest;
    std::unique_ptr<AdService> ads;
    QList<QPointer<AbstractVideoController>> made;

    QString origin() const { return QString::fromStdString(server.origin()); }

    // Starts the server, points the program at it and opens the root. With
    // `ownServices`, the screen's ads come from `manifest` (tests choose), its
    // streams open without sound; otherwise only the sound is switched off.
    bool start(QSize size = QSize(1300, 860))
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        AppTheme::loadFonts();
        if (!server.start() || !profile.isValid())
            return false;
        AppConfig::setOrigin(origin());
        AppConfig::setProfileDir(profile.path());
        ads = std::make_unique<AdService>([this]() -> const AppManifest * { return manifest ? &*manifest : nullptr; },
                                          Random::system(), Clock::system());
        PlayerScreenModel::Services services;
        services.openVideo = [this](const QString &url) {
            VideoOptions options = VideoOptions::fromBackend();
            options.audioOutput = QStringLiteral("null");
            auto video = std::make_unique<VideoController>(options);
            video->pause();
            video->openUrl(url, {{"User-Agent", "Mozilla/5.0"}});
            made.append(video.get());
            return std::unique_ptr<AbstractVideoController>(std::move(video));
        };
        services.ads = ads.get();
        PlayerScreenModel::setServices(services);

        view = std::make_unique<QQuickView>();
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(size);
        root = std::make_unique<AppRoot>(AppRoot::Options{});
        if (!root->load(*view))
            return false;
        WindowManager::instance().setWindow(view.get());
        view->show();
        return QTest::qWaitForWindowExposed(view.get()) && makeActive(*view);
    }

    void stop()
    {
        Navigator::instance().popToFirst();
        QTest::qWait(400);
        WindowManager::instance().setWindow(nullptr);
        root.reset();
        view.reset();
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

    int aliveControllers() const
    {
        int alive = 0;
        for (const auto &video : made)
            alive += video ? 1 : 0;
        return alive;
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

    QQuickItem *page() const
    {
        auto *stack = findItem(view->rootObject(), QStringLiteral("navigator"));
        return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    }
    PlayerScreenModel *model() const
    {
        QQuickItem *current = page();
        return current ? current->property("model").value<PlayerScreenModel *>() : nullptr;
    }
    QQuickItem *item(const QString &name) const { return findItem(view->rootObject(), name); }
    QQuickItem *overlayItem(const QString &name) const { return findItem(view->contentItem(), name); }

    // Input waits for the navigator: it drops what comes while a page enters or
    // leaves, which under load lasts several times the transition's duration.
    void waitIdle() const
    {
        QTRY_VERIFY_WITH_TIMEOUT(!findItem(view->rootObject(), QStringLiteral("navigator"))->property("busy").toBool(),
                                 10000);
    }
    void click(QQuickItem *target, Qt::MouseButton button = Qt::LeftButton) const
    {
        QVERIFY2(target, "nothing to click");
        QVERIFY(makeActive(*view)); // as a user's click makes it on a desktop
        waitIdle();
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(view.get(), button, Qt::NoModifier, centre.toPoint());
    }

    // A key into this window; another test's window on a shared display may have
    // taken the activation, and keys reach the focused item only in the active one.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QVERIFY(makeActive(*view));
        QTest::keyClick(view.get(), key, modifiers);
    }

    void shot(const QString &name) const
    {
        if (const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            view->grabWindow().save(dir + "/" + name + ".png");
        }
    }
};
