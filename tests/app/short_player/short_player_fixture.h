#pragma once

// The short player's window tests and benchmark: the shared playback window,
// with the short dramas' first page from the browser's own model and the
// manifest's short ads chosen by the test.

#include "playback_window.h"

#include "data/api/site_api_service.h"
#include "data/local/watch_store.h"
#include "playback/player_route.h"
#include "services/manifest_service.h"
#include "short_drama_model.h"
#include "short_player_model.h"
#include "navigation/navigator.h"
#include "navigation/screen_table.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>

#include <optional>

struct ShortPlayerFixture : PlaybackWindow
{
    std::unique_ptr<ShortDramaModel> browser;

    using AppWindow::drag;
    using AppWindow::open;
    using AppWindow::wheel;

    bool start(QSize size = QSize(1300, 860))
    {
        if (!startServer())
            return false;
        useAds(std::nullopt);
        ShortPlayerModel::setServices(services());
        if (!open(size.width(), size.height()))
            return false;
        waitForTab(4); // the shell builds its tabs (the short drama tab loads too)
        browser = std::make_unique<ShortDramaModel>();
        QSignalSpy finished(browser.get(), &ShortDramaModel::loadFinished);
        browser->load();
        return (finished.size() > 0 || finished.wait(10000)) && browser->titles()->count() > 6;
    }

    void stop()
    {
        if (root)
            popToFirst();
        browser.reset();
        close();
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

    // Opens the feed on the browser's titles at `index`, its entrance over.
    ShortPlayerModel *open(int index)
    {
        const int before = int(ShortPlayerModel::instances().size());
        Navigator::instance().pushRoute(shortPlayerRoute(
            ShortFeedRequest{browser->titles()->items(), index, ShortFeedRequest::moreFrom(browser.get(), browser.get())}));
        if (!QTest::qWaitFor([&] { return ShortPlayerModel::instances().size() > before; }, 5000))
            return nullptr;
        waitIdle();
        return ShortPlayerModel::instances().last();
    }

    // A visible item of that name on screen (the pages repeat their own, and the
    // list keeps its neighbours' pages, visible but out of the window). By its
    // geometry: an empty text field's bounding rectangle is its text's, zero wide.
    QQuickItem *visibleItem(const QString &name) const
    {
        const QRectF window(QPointF(0, 0), QSizeF(view->size()));
        QList<QQuickItem *> pending{view->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *next = pending.takeFirst();
            if (next->objectName() == name && next->isVisible()
                && next->mapRectToScene(QRectF(0, 0, next->width(), next->height())).intersects(window))
                return next;
            pending.append(next->childItems());
        }
        return nullptr;
    }

    // One notch of the wheel over the middle of the window (down: negative).
    void wheel(int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        wheel(QPoint(view->width() / 2, view->height() / 2), angle, modifiers);
    }
    // A drag with the mouse from the middle of the window.
    void drag(int dx, int dy) { drag(view->contentItem(), dx, dy); }
};
