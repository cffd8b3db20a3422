#pragma once

// Drives the program's window as a user would, from home to the player and back:
// clicks a card on home, the first playable server on the detail screen, waits
// for the player's first drawn frame, and goes back with Escape. Shared by the
// journey's window test and `scripts/bench journey`.

#include "playback/player_request.h"
#include "player_screen_model.h"
#include "navigation/navigator.h"
#include "video_surface.h"
#include "widgets/find_item.h"
#include "../window_activation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWheelEvent>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <functional>

class JourneyDriver
{
public:
    explicit JourneyDriver(QQuickView &view) : _view(view) {}

    QQuickItem *currentPage() const
    {
        QQuickItem *stack = findItem(_view.rootObject(), QStringLiteral("navigator"));
        return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    }
    QQuickItem *onPage(const QString &name) const { return findItem(currentPage(), name); }

    PlayerScreenModel *player() const
    {
        QQuickItem *page = currentPage();
        return page && page->objectName() == QLatin1String("playerScreen")
                   ? page->property("model").value<PlayerScreenModel *>()
                   : nullptr;
    }

    static bool waitFor(const std::function<bool()> &condition, int ms) { return QTest::qWaitFor(condition, ms); }

    // The navigator drops input while a page enters or leaves, and under load that
    // lasts several times the transition's duration: a user's next click waits.
    bool idle() const
    {
        QQuickItem *stack = findItem(_view.rootObject(), QStringLiteral("navigator"));
        return stack && !stack->property("busy").toBool();
    }
    bool waitIdle(int ms = 10000) const { return waitFor([&] { return idle(); }, ms); }

    // Wheels the page (as a user would) until the item is well inside the window,
    // clear of the floating bar at the bottom, then clicks its centre; `clickedAt`,
    // when given, is started at the click itself (after the scrolling and waits).
    bool click(QQuickItem *target, QElapsedTimer *clickedAt = nullptr)
    {
        if (!target || !makeActive(_view) || !waitIdle())
            return false;
        const auto centre = [&] { return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)); };
        const qreal bottom = _view.height() - 150;
        for (int step = 0; step < 60 && (centre().y() > bottom || centre().y() < 60); ++step) {
            const QPoint at(_view.width() / 2, _view.height() / 2);
            const int delta = centre().y() > bottom ? -120 : 120;
            QWheelEvent wheel(at, _view.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&_view, &wheel);
            QTest::qWait(30);
        }
        QTest::qWait(100);
        if (!waitIdle())
            return false;
        const QPointF point = centre();
        if (point.y() > bottom || point.y() < 0 || point.x() < 0 || point.x() > _view.width())
            return false;
        if (clickedAt)
            clickedAt->start();
        QTest::mouseClick(&_view, Qt::LeftButton, Qt::NoModifier, point.toPoint());
        return true;
    }

    // Clicks an item where it is (dialogs and sheets over the page).
    bool tap(QQuickItem *target)
    {
        if (!target || !makeActive(_view) || !waitIdle())
            return false;
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&_view, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return true;
    }

    bool inView(QQuickItem *target) const
    {
        const QPointF c = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        return c.y() > 60 && c.y() < _view.height() - 150;
    }
    bool inViewBelow(QQuickItem *target) const
    {
        return target->mapToScene(QPointF(0, target->height() / 2)).y() >= _view.height() - 150;
    }

    bool pageIs(const QString &name) const
    {
        QQuickItem *page = currentPage();
        return page && page->objectName() == name && page->opacity() >= 1.0 && idle();
    }

    // Home: the first card of the latest titles (or of the ranking). Sections
    // below the fold are built as they come into view: the page is scrolled down
    // (the wheel, or the list itself when the wheel lands on a carousel) until one shows.
    bool openDetailFromHome(int timeoutMs = 20000)
    {
        QQuickItem *home = nullptr;
        if (!waitFor([&] { return (home = onPage("homePage")) != nullptr; }, timeoutMs))
            return false;
        const auto visibleCard = [&]() -> QQuickItem * {
            for (const char *name : {"latestCard0", "rankedCard0"})
                if (QQuickItem *card = onPage(QString::fromLatin1(name)); card && card->isVisible() && card->width() > 0)
                    return card;
            return nullptr;
        };
        QElapsedTimer waited;
        waited.start();
        QQuickItem *card = nullptr;
        while (!(card = visibleCard()) || !inView(card)) {
            if (waited.elapsed() > timeoutMs)
                return false;
            const qreal before = home->property("contentY").toReal();
            const qreal end = home->property("contentHeight").toReal() - home->height();
            if (!card || inViewBelow(card))
                home->setProperty("contentY", qMin(before + 240, qMax(end, before)));
            else
                home->setProperty("contentY", qMax(0.0, before - 240));
            QTest::qWait(60);
        }
        if (!click(card))
            return false;
        return waitFor([&] { return pageIs("videoDetailScreen") && onPage("serverCard0"); }, timeoutMs);
    }

    // Detail: the first server, which opens the player on its chosen episode.
    bool openPlayerFromDetail(QElapsedTimer *clickedAt = nullptr, int timeoutMs = 20000)
    {
        QQuickItem *server = onPage("serverCard0");
        QQuickItem *scroller = onPage("detailScroller");
        if (!server || !scroller || !waitFor([&] { return server->isVisible() && server->isEnabled(); }, timeoutMs))
            return false;
        for (int step = 0; step < 80 && !inView(server); ++step) {
            const qreal y = scroller->property("contentY").toReal();
            const qreal end = scroller->property("contentHeight").toReal() - scroller->height();
            scroller->setProperty("contentY", inViewBelow(server) ? qMin(y + 240, qMax(end, y)) : qMax(0.0, y - 240));
            QTest::qWait(40);
        }
        return click(server, clickedAt) && waitFor([&] { return player() != nullptr; }, timeoutMs);
    }

    // Milliseconds from `clicked` (a timer started at the click) until the player's
    // picture item has drawn a decoded frame; -1 when it does not in time.
    double waitForFirstFrame(const QElapsedTimer &clicked, int timeoutMs = 30000)
    {
        PlayerScreenModel *model = player();
        if (!model)
            return -1;
        double at = -1;
        QMetaObject::Connection watch;
        auto hook = [&] {
            auto *surface = findItem(currentPage(), QStringLiteral("playerView"))
                                ? findItem(currentPage(), QStringLiteral("playerView"))->findChild<VideoSurface *>()
                                : nullptr;
            if (surface && !watch)
                watch = QObject::connect(surface, &VideoSurface::frameRendered, surface,
                                         [&] { at = clicked.nsecsElapsed() / 1e6; });
            return at >= 0;
        };
        const bool ok = waitFor(hook, timeoutMs);
        QObject::disconnect(watch);
        return ok ? at : -1;
    }

    // The stream the player opened (for the peers of the benchmark).
    QString currentStream() const
    {
        PlayerScreenModel *model = player();
        if (!model)
            return {};
        const PlayerRequest request = model->request().value<PlayerRequest>();
        return request.server.serverData.value(model->currentIndex()).linkM3u8;
    }

    bool back(const QString &expectPage, int timeoutMs = 10000)
    {
        if (!waitIdle())
            return false;
        // Keys reach only the active window; another window on the display may have taken it.
        if (!makeActive(_view))
            return false;
        QTest::keyClick(&_view, Qt::Key_Escape);
        return waitFor([&] { return pageIs(expectPage); }, timeoutMs);
    }

private:
    QQuickView &_view;
};
