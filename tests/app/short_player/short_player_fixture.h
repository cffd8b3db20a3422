#pragma once

// The application root in a real window on the sample catalogue for the short
// player's window tests and benchmark: the short dramas' first page from the
// browser's own model, streams in real mpv without sound, and every player the
// feed makes counted, so that a test sees which are still alive.

#include "config/app_config.h"
#include "data/api/site_api_service.h"
#include "data/local/watch_store.h"
#include "platform/video/video_controller.h"
#include "sample_server.h"
#include "services/manifest_service.h"
#include "short_drama_model.h"
#include "short_player_model.h"
#include "startup/app_root.h"
#include "startup/navigator.h"
#include "startup/screen_table.h"
#include "test_temp.h"
#include "theme/app_theme.h"
#include "widgets/find_item.h"
#include "../window_activation.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

struct ShortPlayerFixture
{
    sample::SampleServer server;
    QTemporaryDir profile{testTemplate("short_player")};
    std::unique_ptr<QQuickView> view;
    std::unique_ptr<AppRoot> root;
    std::unique_ptr<ShortDramaModel> browser;
    QList<QPointer<AbstractVideoController>> made;

    QString origin() const { return QString::fromStdString(server.origin()); }

    bool start(QSize size = QSize(1300, 860))
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        AppTheme::loadFonts();
        if (!server.start() || !profile.isValid())
            return false;
        AppConfig::setOrigin(origin());
        AppConfig::setProfileDir(profile.path());
        useAds(std::nullopt);
        ShortPlayerModel::Services services;
        services.openVideo = [this](const QString &url) {
            VideoOptions options = VideoOptions::fromBackend();
            options.audioOutput = QStringLiteral("null");
            auto video = std::make_unique<VideoController>(options);
            video->pause();
            video->openUrl(url, {{"User-Agent", "Mozilla/5.0"}});
            made.append(video.get());
            return std::unique_ptr<AbstractVideoController>(std::move(video));
        };
        ShortPlayerModel::setServices(services);

        view = std::make_unique<QQuickView>();
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(size);
        root = std::make_unique<AppRoot>(AppRoot::Options{});
        if (!root->load(*view))
            return false;
        view->show();
        view->requestActivate();
        if (!QTest::qWaitForWindowActive(view.get()))
            return false;
        QTest::qWait(4000); // the shell builds its tabs (the short drama tab loads too)
        browser = std::make_unique<ShortDramaModel>();
        QSignalSpy finished(browser.get(), &ShortDramaModel::loadFinished);
        browser->load();
        return (finished.size() > 0 || finished.wait(10000)) && browser->titles()->count() > 6;
    }

    void stop()
    {
        Navigator::instance().popToFirst();
        QTest::qWait(400);
        browser.reset();
        root.reset();
        view.reset();
        ShortPlayerModel::setServices({});
    }

    // The manifest without an announcement; short ads off, or a short ad that
    // fires at every page change (skippable after a second, `seconds` long).
    void useAds(std::optional<int> seconds)
    {
        server.resetManifest();
        std::string ads = "{\"enabled\":false}";
        if (seconds) {
            ads = "{\"enabled\":true,\"preroll_chance\":0,\"poster_interval\":0,\"short_ad_chance\":100,"
                  "\"short_video_ads\":[{\"id\":\"short-test\",\"video_url\":\""
                  + server.origin() + "/media/ads/short.mp4\",\"skip_after_seconds\":1,\"duration_seconds\":"
                  + std::to_string(*seconds) + "}]}";
        }
        server.patchManifest("{\"announcement\":{\"enabled\":false},\"ads\":" + ads + "}");
        ManifestService::instance().reset();
        QCoro::waitFor(ManifestService::instance().loadManifest());
    }

    // Opens the feed on the browser's titles at `index`.
    ShortPlayerModel *open(int index)
    {
        const int before = int(ShortPlayerModel::instances().size());
        Navigator::instance().pushRoute(ScreenTable::route(
            QStringLiteral("short_player"),
            {{QStringLiteral("videos"), QVariant::fromValue<QObject *>(browser->titles())},
             {QStringLiteral("initialIndex"), index},
             {QStringLiteral("onLoadMore"), QVariant::fromValue<QObject *>(browser.get())}}));
        if (!QTest::qWaitFor([&] { return ShortPlayerModel::instances().size() > before; }, 5000))
            return nullptr;
        QTest::qWait(450); // the page transition
        return ShortPlayerModel::instances().last();
    }

    int alive() const
    {
        int count = 0;
        for (const auto &video : made)
            count += video ? 1 : 0;
        return count;
    }

    QQuickItem *page() const
    {
        auto *stack = findItem(view->rootObject(), QStringLiteral("navigator"));
        return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    }
    QQuickItem *item(const QString &name) const
    {
        if (QQuickItem *found = findItem(page(), name))
            return found;
        return findItem(view->contentItem(), name);
    }
    // A visible item of that name (the pages repeat their own).
    QQuickItem *visibleItem(const QString &name) const
    {
        QList<QQuickItem *> pending{view->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *next = pending.takeFirst();
            if (next->objectName() == name && next->isVisible())
                return next;
            pending.append(next->childItems());
        }
        return nullptr;
    }

    // A page's entrance or exit still running: the navigator takes no input then.
    void waitIdle() const
    {
        QQuickItem *stack = findItem(view->rootObject(), "navigator");
        QTRY_VERIFY_WITH_TIMEOUT(!stack || !stack->property("busy").toBool(), 10000);
    }

    void click(QQuickItem *target) const
    {
        QVERIFY2(target, "nothing to click");
        waitIdle();
        makeActive(*view);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        waitIdle();
        makeActive(*view);
        QTest::keyClick(view.get(), Qt::Key(key), modifiers);
    }
    // One notch of the wheel over the middle of the window (down: negative).
    void wheel(int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        const QPointF at(view->width() / 2.0, view->height() / 2.0);
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.get(), &event);
    }
    // A drag with the mouse from the middle of the window.
    void drag(int dx, int dy, int steps = 12, int stepMs = 16) const
    {
        const QPoint start(view->width() / 2, view->height() / 2);
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, start);
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(view.get(), start + QPoint(dx * i / steps, dy * i / steps));
            QTest::qWait(stepMs);
        }
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, start + QPoint(dx, dy));
    }

    void shot(const QString &name) const
    {
        const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QTest::qWait(300);
        QDir().mkpath(dir);
        view->grabWindow().save(dir + "/" + name + ".png");
    }
};
