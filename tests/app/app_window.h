#pragma once

// The application root in a real window over a fresh profile, for the window
// tests of the screens: finding items, clicks, hovers, drags and keys as a user
// makes them, waiting for the navigator and the shell's background tabs, and
// screenshots into $TAVELO_SCREENSHOT_DIR when it is set.

#include "config/app_config.h"
#include "data/api/site_api_service.h"
#include "navigation/navigator.h"
#include "navigation/screen_table.h"
#include "startup/app_root.h"
#include "test_temp.h"
#include "theme/app_theme.h"
#include "visible_text.h"
#include "widgets/find_item.h"
#include "window_activation.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

struct AppWindow
{
    QTemporaryDir profile{testTemplate("screen")};
    std::unique_ptr<QQuickView> view;
    std::unique_ptr<AppRoot> root;

    // Before any window exists: OpenGL for the video, the app's style and fonts, a fresh profile.
    void prepare(const QString &origin)
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        AppTheme::loadFonts();
        AppConfig::setProfileDir(profile.path());
        AppConfig::setOrigin(origin);
    }

    QString documents() const { return profile.path() + "/documents"; }

    bool open(int width, int height) { return load(width, height) && show(); }
    // The same in two steps, for a test that wires something to the loaded root
    // before the window first shows.
    bool load(int width, int height)
    {
        root.reset(); // an earlier root goes before its window
        view = std::make_unique<QQuickView>();
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(width, height);
        root = std::make_unique<AppRoot>(AppRoot::Options{});
        return root->load(*view);
    }
    bool show()
    {
        view->show();
        return QTest::qWaitForWindowExposed(view.get()) && makeActive(*view);
    }

    void close()
    {
        if (root && stack())
            popToFirst();
        root.reset();
        view.reset();
    }

    // Back to the shell, the page's exit over.
    void popToFirst()
    {
        Navigator::instance().popToFirst();
        QTRY_COMPARE_WITH_TIMEOUT(currentPage()->objectName(), QStringLiteral("mainShell"), 10000);
        waitIdle();
    }
    // Back one page (as the back key does), the exit over.
    void pop()
    {
        const int depth = Navigator::instance().depth();
        QVERIFY(Navigator::instance().maybePop());
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().depth(), depth - 1, 10000);
        waitIdle();
    }

    // The shell builds its other tabs in the background a while after the start.
    // A test that sets faults or delays on the server waits for the tab that asks
    // for the same data (its first requests then are over) before setting them.
    void waitForTab(int index, int settleMs = 1000)
    {
        const QString name = QStringLiteral("tab%1").arg(index);
        QTRY_VERIFY_WITH_TIMEOUT(findItem(view->rootObject(), name)
                                     && findItem(view->rootObject(), name)->property("status").toInt() == 1, // Loader.Ready
                                 15000);
        QTest::qWait(settleMs);
    }

    // Answers of an earlier case are not served from the cache.
    static void clearApiCache() { SiteApiService::instance().clearCache(); }

    QQuickItem *stack() const { return findItem(view->rootObject(), "navigator"); }
    QQuickItem *currentPage() const { return stack()->property("currentItem").value<QQuickItem *>(); }
    // A page's entrance or exit still running: the navigator takes no input then.
    bool navigatorBusy() const { return stack()->property("busy").toBool(); }
    void waitIdle() const { QTRY_VERIFY_WITH_TIMEOUT(!navigatorBusy(), 10000); }
    // Pushes a screen and waits for its page to be on top (objectName) and its entrance to be over.
    void pushScreen(const QString &screenId, const QString &pageName, const QVariantMap &properties = {})
    {
        pushRoute(ScreenTable::route(screenId, properties), pageName);
    }
    void pushRoute(const PageRoute &route, const QString &pageName)
    {
        activate();
        Navigator::instance().pushRoute(route);
        QTRY_COMPARE_WITH_TIMEOUT(currentPage()->objectName(), pageName, 10000);
        waitIdle();
    }
    template<typename T>
    T *pageModel() const { return currentPage()->findChild<T *>(); }

    // An item of the current page only.
    QQuickItem *pageItem(const QString &name) const { return findItem(currentPage(), name); }
    // An item of the current page, or else of the whole window (dialogs, menus, the toasts).
    QQuickItem *item(const QString &name) const
    {
        if (QQuickItem *found = findItem(currentPage(), name))
            return found;
        return findItem(view->contentItem(), name);
    }
    QQuickItem *text(const QString &text) const { return findVisibleText(view->contentItem(), text); }

    QPoint centre(QQuickItem *target) const
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    // Input waits for the navigator to be idle: it drops what comes during a
    // page's entrance or exit, which under load lasts longer than its duration.
    // A click also makes the window active, as a user's click does on a desktop.
    void click(QQuickItem *target, Qt::MouseButton button = Qt::LeftButton)
    {
        QVERIFY(target);
        activate();
        waitIdle();
        QTest::mouseClick(view.get(), button, Qt::NoModifier, centre(target));
    }
    // A click at a point of the target (its own coordinates).
    void clickAt(QQuickItem *target, QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        QVERIFY(target);
        activate();
        waitIdle();
        QTest::mouseClick(view.get(), button, Qt::NoModifier, target->mapToScene(at).toPoint());
    }
    void doubleClickAt(QQuickItem *target, QPointF at)
    {
        QVERIFY(target);
        activate();
        waitIdle();
        QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, target->mapToScene(at).toPoint());
    }
    void hover(QQuickItem *target)
    {
        QVERIFY(target);
        activate();
        waitIdle();
        QTest::mouseMove(view.get(), centre(target));
    }
    // A press, a drag of dx in steps, and a release.
    void drag(QQuickItem *target, int dx, int dy = 0)
    {
        QVERIFY(target);
        const QPoint start = centre(target);
        press(start);
        moveBy(start, QPoint(dx, dy));
        release(start + QPoint(dx, dy));
    }
    // The same in its parts, for a test that looks while the button is held.
    void press(QPoint at)
    {
        activate();
        waitIdle();
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // The held mouse from `from` by `by`, in steps a frame apart.
    void moveBy(QPoint from, QPoint by, int steps = 12)
    {
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(view.get(), from + QPoint(by.x() * i / steps, by.y() * i / steps));
            QTest::qWait(16);
        }
    }
    void release(QPoint at) { QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, at); }
    // One notch (120) or more of the wheel at a point of the window; negative
    // turns it towards the user (the page scrolls down).
    void wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        waitIdle();
        QWheelEvent event(QPointF(at), view->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.get(), &event);
    }
    // A key as the user types it into this window. Keys reach the focused item
    // of the active window only: the window is made active right before the key.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        waitIdle();
        activate();
        QTest::keyClick(view.get(), key, modifiers);
    }
    // A key held down: its press, `repeats` auto-repeated presses a typical
    // repeat rate apart, and its release.
    void keyHeld(Qt::Key key, int repeats, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        waitIdle();
        activate();
        for (int i = 0; i <= repeats; ++i) {
            if (i > 0)
                QTest::qWait(40);
            QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), i > 0);
            QCoreApplication::sendEvent(view.get(), &press);
        }
        QTest::keyRelease(view.get(), key, modifiers);
    }
    void type(const QString &text)
    {
        waitIdle();
        activate();
        for (const QChar c : text)
            QTest::keyClick(view.get(), c.toLatin1());
    }
    void activate() { QVERIFY(makeActive(*view)); }
    // The window at that size, laid out and drawn: views lay out their items
    // (a grid's cells) just before a frame, so a click right after a resize
    // would aim at where an item was.
    void resize(int width, int height)
    {
        view->resize(width, height);
        QTRY_COMPARE(view->rootObject()->width(), double(width));
        QSignalSpy drawn(view.get(), &QQuickWindow::frameSwapped);
        view->update();
        QVERIFY(drawn.wait(5000));
    }
    static void settle() { QTest::qWait(450); } // a page transition's nominal length

    // Saves what the window shows when screenshots are asked for.
    void shot(const QString &name, int waitMs = 600) const
    {
        const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        waitIdle(); // not half way through a page's entrance
        QTest::qWait(waitMs); // pictures and animations settle
        QDir().mkpath(dir);
        QVERIFY(view->grabWindow().save(dir + "/" + name + ".png"));
    }
};
